#pragma once
// The user-name header block that every request carries after a login,
// and the session that proves it.

#include <memory>
#include <string>

namespace qk::soap {

/// Sets the account name that every later request's header carries. Called
/// after each successful login; nothing clears it.
void setHeaderUserName(const std::string& utf8Name);

/// The current name, or null before the first login. The returned text
/// never changes; a later login publishes a new one.
std::shared_ptr<const std::string> headerUserName();

/// Namespace URI bound to the "headerNS" prefix of the header block.
void setHeaderNamespace(const std::string& uri);
std::string headerNamespace();

/// The HTTP cookie that carries the session the platform issued at login.
inline constexpr char kSessionCookie[] = "QKSESSION";
/// The HTTP cookie of the device mark the platform gives a client at a
/// right login: the client sends it with its later logins of the account,
/// and is slowed by its own failed passwords only.
inline constexpr char kDeviceCookie[] = "QKDEVICE";

/// The fault strings the platform refuses a request with when its session
/// does not prove the caller: one it does not know (never issued, expired,
/// or lost when the platform restarted), or one it ended to make room for
/// newer logins of the same account.
inline constexpr char kNotLoggedInFault[] = "Not logged in";
inline constexpr char kSessionEndedFault[] = "Session ended by newer logins";
/// The fault string of a request the platform had already done as asked (a
/// notice already sent by the channels it names): nothing was done again.
inline constexpr char kAlreadySentFault[] = "Already sent";
/// The fault strings of a friend request the platform does not take: the
/// account asked for as many friends as a day allows (detail: that
/// bound), or the one asked turned the account's last request down and it
/// was made less than a day ago (detail: the time from which it may ask
/// him again).
inline constexpr char kFriendRequestsPerDayFault[] = "Too many friend requests";
inline constexpr char kAskedAgainTooSoonFault[] = "Asked again too soon";
/// The fault strings of an interview's outcome the platform does not
/// record, each with its detail: the round's time has not come by the
/// platform's clock (detail: that time), the candidate is out or hired
/// (detail: the stage's code), the time is before the application
/// (detail: its day), or another time is given for a round whose time has
/// come, which keeps it (detail: that time).
inline constexpr char kRoundStillToComeFault[] = "Round still to come";
inline constexpr char kStageDecidedFault[] = "Out or hired";
inline constexpr char kBeforeApplicationFault[] = "Before the application";
inline constexpr char kRoundTimeCameFault[] = "Round time came";

/// Sets the session (the cookie's value) that every later request of every
/// binding carries: the proof that the header's name is the caller's own.
/// A value that is not a plain token is refused (nothing is stored). The
/// value is a secret: never logged.
void setSessionProof(const std::string& value);
/// The current session, or null when there is none.
std::shared_ptr<const std::string> sessionProof();
/// Forgets the session (a new login begins, or the user logged out).
void clearSessionProof();

/// Back to "no login yet": later requests carry no header and no session.
void clearHeaderUserName();
/// The same, under the name the tests use.
void resetHeaderUserNameForTests();

} // namespace qk::soap
