#pragma once
// Password guessing at the stand-in is slowed, and nobody can lock anyone
// out: after a few failed password checks of one account each further
// check of it must wait, twice as long after each failure (5 s, 10 s,
// 20 s ... up to the longest wait). One address's failures, and one
// network's at accounts none of its addresses owns, slow the spray itself
// the same way: the addresses that made them, at every account but the
// one that was all such an address tried. Another address is never kept
// out by them, whatever accounts they named, so that one guess at an
// account, or a spray over all of them, holds no owner out. A check that
// arrives early is refused unread and does not count. A right password
// gives the client a device mark (a random secret it keeps with its
// settings and sends with its later logins of the account): its holder is
// slowed by its own failures only, whatever others do from anywhere. A
// mark's failures count for the account as well, so a copy in other hands
// guesses no more than a stranger; a mark that must wait for its own
// failures stands for nobody (its checks are judged as any other), and the
// owner's next right login with it takes it back and gives a new one. An
// address that logged in to the account (or registered it) is a hint
// only: checks from it share a count of their own, apart from the rest of
// the world's. Failures at names that are no account's are kept apart:
// they slow that network's further made-up names only, never a login to a
// real account.
// Kept in memory, like sessions; bounded per account, an account's oldest
// marks and addresses going first.
//
// The same counts guard every operation that checks a password (login,
// validation, password change, a web site's binding, whose caller is a
// logged-in recruiter and counts as such); a key names what is guessed: an
// account (accountKey) or a web site's account (siteKey).

#include <QString>

#include <cstdint>

namespace qk::standin {

/// Failed checks before each further one waits: of one account (from
/// addresses that never logged in to it), of one address and of one
/// network (for the addresses that failed, beyond their only account),
/// and of one account from an address that logged in to it before.
constexpr int kAccountFreeFailures = 5;
constexpr int kAddressFreeFailures = 10;
constexpr int kNetworkFreeFailures = 20;
constexpr int kKnownAddressFreeFailures = 5;
/// Failed checks of a device mark's holder before each further one waits.
constexpr int kDeviceFreeFailures = 5;
/// Days a device mark, and an address known to an account, last.
constexpr int kDeviceMarkDays = 30;
/// Device marks and known addresses kept per account.
constexpr int kDevicesPerAccount = 10;
constexpr int kKnownAddressesPerAccount = 20;
/// The first wait; each further failure doubles it up to the longest.
constexpr int kFirstWaitSeconds = 5;
/// Names longer than this are no account's (the client takes 20): they
/// are refused before anything is kept of them.
constexpr int kMaxAccountNameLength = 64;

/// An account name as names are compared: compatibility forms (full-width
/// letters) as their plain letters, case folded, invisible characters
/// (zero-width, format and control characters, spaces) and combining marks
/// (taken off their letters first) dropped. Two names that fold alike are
/// one name.
QString foldedAccountName(const QString& name);

/// The key of a stored account (by its exact stored name): its failures
/// are its own, whatever spelling named it.
QString accountKey(const QString& storedAccountName);
/// The key of a name that no account has (by its folded form).
QString unknownNameKey(const QString& name);
QString siteKey(int siteType, const QString& userName);

/// The network an address counts in: IPv4 /24, all of 127/8 as one.
std::uint32_t networkOf(std::uint32_t address);

/// Seconds a check of the key from the address (by the holder of the
/// device mark, when given) must wait; 0 when it may go ahead.
int passwordWaitFor(const QString& key, std::uint32_t address, const QString& device = QString());
/// Counts a wrong password (or an unknown account) for the key from the
/// address: for the device mark's holder only, when it holds one of the key
/// in good standing; an unknown account's apart from the real ones'.
void notePasswordFailure(const QString& key, std::uint32_t address, const QString& device = QString());
/// A web site's binding is asked by a recruiter the platform logged in, who
/// stands for himself as a device mark's holder does: while he has no
/// failures of his own at sites' accounts his check goes ahead, whatever
/// others guessed from anywhere, his very address included. Once he failed,
/// he waits for his own failures at the account (five) and at every site's
/// (ten), from anywhere, and for those of his network at it and a spray of
/// his address or network, as a login without a mark does (the recruiter,
/// not the address, is what a right password makes known).
int siteBindWaitFor(const QString& key, std::uint32_t address, const QString& caller);
/// Counts a wrong password at a site's account, for the recruiter asking and
/// for the caller's network.
void noteSiteBindFailure(const QString& key, std::uint32_t address, const QString& caller);
/// A right password at a site's account: the recruiter's own failures at it
/// are forgotten, and his network owns it for the spray counts.
void noteSiteBindSuccess(const QString& key, std::uint32_t address, const QString& caller);
/// Seconds a check of a name no account can have (an over-long one) from
/// the address must wait: as long as a made-up name's.
int madeUpNameWaitFor(std::uint32_t address);
/// Counts a failure at a name no account can have, for its network's
/// made-up names only.
void noteMadeUpNameFailure(std::uint32_t address);
/// A right password: the holder's own failures for the key are forgotten,
/// and the address is known to the key from now on. Returns a new device
/// mark for the client when one is to be given (a login) and it holds none
/// of the key, or holds one that failed since (which is taken back); empty
/// otherwise.
QString notePasswordSuccess(const QString& key, std::uint32_t address, const QString& device = QString(),
                            bool giveMark = true);
/// The longest wait (default 300 seconds); failures are forgotten twelve
/// of these after the last one. Forgets every failure, known address and
/// address look-up.
void setLoginLockSeconds(int seconds);

/// What keeps device marks beyond a restart (the platform's database):
/// told of each mark given (its hash, its key and when, in seconds since
/// the epoch) and of each taken back or given up. Called outside the
/// guard's lock.
struct DeviceMarkStore
{
    void (*kept)(const QString& hash, const QString& key, qint64 issued) = nullptr;
    void (*dropped)(const QString& hash) = nullptr;
};
void setDeviceMarkStore(DeviceMarkStore store);
/// A mark given before a restart, as the store kept it: its holder is
/// judged by its own failures again (they start from none).
void restoreDeviceMark(const QString& hash, const QString& key, qint64 issued);

/// A new account: the address that registered it is known to it, as after
/// a right password (its registrant chose that password).
void noteRegistered(const QString& key, std::uint32_t address);

/// Accounts one network (as networkOf counts it) may register in an hour.
constexpr int kRegistrationsPerNetworkHour = 20;
/// Whether a registration from the address may go ahead now; counts it
/// when it may.
bool mayRegisterFrom(std::uint32_t address);
/// Sets the number of registrations per network and hour (tests), and
/// forgets those counted.
void setRegistrationsPerHour(int registrations);

/// Addresses one logged-in account may ask about (whether one is
/// registered) in an hour.
constexpr int kAddressLookUpsPerAccountHour = 20;
/// Whether the account may ask about an address now; counts it when it may.
bool mayLookUpAddress(const QString& accountName);

/// The address of the caller of the request being served on this thread
/// (IPv4, host order; 0 when unknown), set by the serving thread.
std::uint32_t requestAddress();
void setRequestAddress(std::uint32_t address);

} // namespace qk::standin
