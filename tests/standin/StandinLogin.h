#pragma once
// Logging in at the stand-in server as the client does: the account's name
// in the user-name header and the session its login handed out in the
// cookie of every later request, of every binding. A header alone proves
// nothing to the server.

#include <string>

namespace qk::test {

/// The password of a seeded account (hr_demo, hr_chen, hr_zhou, hr_rival,
/// hr_sub, and the job seekers 吕琳 13700000021 and 张伟 13900000001); empty
/// for any other.
std::string seededPassword(const std::string& account);

/// What a login answered: the account's id, HR id and type, the chat
/// credential and the upload identity's secret it issued, and the session
/// its cookie handed out (each empty when absent). Changes nothing that
/// later requests carry.
struct LoginAnswer
{
    bool answered = false; // an account came back
    std::string accountId, hrId, accountType, chatCredential, uploadSecret, session;
};
LoginAnswer loginAnswer(const std::string& url, const std::string& account,
                        const std::string& password = std::string());

/// Logs the account in at the stand-in server that `url` points into (any
/// of its endpoints) with its seeded password, or the password given. Every
/// later request carries its name and session (until another login or
/// resetHeaderUserNameForTests). False, with the reason in why, when the
/// login fails.
bool loginAs(const std::string& url, const std::string& account, std::string* why = nullptr,
             const std::string& password = std::string());

/// The session of a fresh login of the account at that server, without
/// changing what later requests carry; empty when the login fails.
std::string sessionOf(const std::string& url, const std::string& account);

/// Logs out the login whose session is given, as its client does; true
/// when the server ended that session. What later requests carry stays.
bool logoutOf(const std::string& url, const std::string& account, const std::string& session);

/// "http://host:port" of an address.
std::string serverOf(const std::string& url);

} // namespace qk::test
