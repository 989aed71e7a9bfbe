#pragma once
// Calls of the account service (endpoint setting "AccountInfo"): login,
// registration and password.

#include <string>

#include "calls/CallSupport.h"

struct UserRecord;
struct ClientInfoRecord;
struct SoapExceptionRecord;
class UserInfoCall;

class AccountCall
{
public:
    AccountCall(const qk::calls::CallContext& context, UserInfoCall& userInfo)
        : m_context(context), m_userInfo(userInfo)
    {
    }

    /// Login codes: 0 logged in; 2 the call failed ("网络不稳定!"), the
    /// answer holds no user, or the platform locked the account after too
    /// many wrong passwords (how long it stays locked); 3 not an HR account
    /// or no id; 4 not activated ("账号未激活!"). On success the head picture
    /// is stored, the login is reported and the SOAP user-name header
    /// carries the account name.
    bool loginUser(const std::string& username, const std::string& password, const std::string& userType,
                   const std::string& accountType, const ClientInfoRecord& client, UserRecord& user,
                   std::string& message, int& code);
    /// Ends the platform's session of the login (and the chat credential
    /// issued with it); the name and password prove the account. True when
    /// the platform says so.
    bool logout(const std::string& username, const std::string& password);
    bool registerUser(const UserRecord& user, SoapExceptionRecord& error);
    bool modifyPassword(const UserRecord& user, const std::string& newPassword);
    /// Whether the platform takes the password for the account (no login,
    /// no session): *right set on an answer.
    bool validateUser(const std::string& username, const std::string& password, bool* right);
    bool sendActivateEmail(const std::string& accountId, const std::string& accountEmail);
    bool findUserByEmail(const std::string& email, const std::string& accountType);
    // The same look-up telling a failed call (false) from an answer (found).
    bool findUserByEmail(const std::string& email, const std::string& accountType, bool& found);

private:
    const qk::calls::CallContext& m_context;
    UserInfoCall& m_userInfo;
};
