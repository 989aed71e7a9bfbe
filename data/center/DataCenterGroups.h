#pragma once
// The data center's way to a call group: null without a registered call
// layer or while the group is missing, which counts as a failed call.

#include "data/center/DataCenterCalls.h"

#include <QStringList>
#include <QVector>

#include <string>

template <class Group>
Group* callGroup(DataCenterCalls* calls, Group* (DataCenterCalls::*accessor)())
{
    return calls ? (calls->*accessor)() : nullptr;
}

// A status from a call's outcome: 0, or the method's value for a failed call.
inline int callStatus(bool ok, int failed)
{
    return ok ? 0 : failed;
}

// Record ids as one request text, joined with ";" in list order, and as the
// local list that the pool updates match.
template <class Record>
std::string joinedIds(const QVector<Record>& records, std::string Record::*field, QStringList* local = nullptr)
{
    std::string joined;
    for (const Record& r : records) {
        if (!joined.empty() || &r != &records.front())
            joined += ';';
        joined += r.*field;
        if (local)
            local->append(QString::fromStdString(r.*field));
    }
    return joined;
}
