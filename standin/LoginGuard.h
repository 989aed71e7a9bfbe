#pragma once
// Password guessing at the stand-in's login is stopped: after a few failed
// logins of one account, or somewhat more from one address, within the
// lock time, further logins of that account (from that address) are
// refused until the lock time has passed since the last failure. The
// right password after that works again. Kept in memory, like sessions.

#include <QString>

#include <cstdint>

namespace qk::standin {

/// Failed logins that lock an account, and an address.
constexpr int kAccountFailuresToLock = 5;
constexpr int kAddressFailuresToLock = 20;

/// Seconds a login of the account from the address must wait; 0 when it
/// may go ahead.
int loginLockedFor(const QString& account, std::uint32_t address);
/// Counts a wrong password (or an unknown account) of the account from the address.
void noteLoginFailure(const QString& account, std::uint32_t address);
/// A right password: the account's failures are forgotten (the address's
/// stay until they are older than the lock time).
void noteLoginSuccess(const QString& account);
/// How long a lock lasts (default 300 seconds); forgets every failure.
void setLoginLockSeconds(int seconds);

/// The address of the caller of the request being served on this thread
/// (IPv4, host order; 0 when unknown), set by the serving thread.
std::uint32_t requestAddress();
void setRequestAddress(std::uint32_t address);

} // namespace qk::standin
