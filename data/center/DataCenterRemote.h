#pragma once
// What the remote operations of the data center share: the logged-in
// user's identifiers copied for one operation (the state lock is never
// held across a call), the call group an operation uses, and the status of
// a call's outcome.

#include <QString>

#include <string>

#include "convert/AccountRecords.h"
#include "convert/QtText.h"
#include "data/center/DataCenterCalls.h"
#include "data/center/DataCenterOpt.h"

// The identifiers of the logged-in user at the moment of one operation.
struct RemoteUser
{
    bool online = false;      // a user is logged in and the mode is online
    std::string hrId;         // the HR user id
    std::string takeOfficeId; // the newest take-office record (positions and company data)
    std::string dataOwnerId;  // under whom the account's data is kept
    std::string companyId;    // the user's company record
    UserRecord user;          // the whole user record
};

namespace qk::center {

/// A group of the call layer, or null without one.
template <class Group>
Group* group(DataCenterCalls* calls, Group* (DataCenterCalls::*accessor)())
{
    return calls ? (calls->*accessor)() : nullptr;
}

/// 0 for a successful call, otherwise the operation's failed value.
inline int status(bool ok, int failed = ResultNotOnline)
{
    return ok ? ResultOk : failed;
}

/// Page text as UTF-8 for a call.
inline std::string utf8(const QString& text)
{
    return qk::toStdString(text);
}

} // namespace qk::center
