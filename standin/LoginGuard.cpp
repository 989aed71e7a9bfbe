#include "standin/LoginGuard.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace qk::standin {
namespace {

using Clock = std::chrono::steady_clock;

struct Failures
{
    int count = 0;
    Clock::time_point last;
};

std::mutex g_lock;
QHash<QString, Failures> g_keys;            // failures from addresses unknown to the key
QHash<std::uint32_t, Failures> g_addresses; // failures at real keys from an address unknown to them
QHash<std::uint32_t, Failures> g_networks;  // the same of a network, at keys none of its addresses owns
// What each address aimed its failures at: one key, or several (a spray).
// An address's and a network's counts hold only the addresses whose
// failures make them up, and those not at the one key that was all they
// tried (the account's own count does that), so that neither one guess at
// an account nor a spray from elsewhere keeps its owner out.
struct Aim
{
    QString key;
    bool several = false;
    Clock::time_point last;
};
QHash<std::uint32_t, Aim> g_addressAims; // failures counted for the address
QHash<std::uint32_t, Aim> g_networkAims; // those of them counted for its network too
// Failures at names that are no account's, apart: guessing them guesses
// nobody's password, so they slow only the network's further made-up
// names, and a flood of them pushes out none of the real keys' counts.
QHash<QString, Failures> g_madeUpKeys;
QHash<std::uint32_t, Failures> g_madeUpNetworks;
// A site's account is guessed through the binding by logged-in recruiters:
// its failures count by the recruiter (at the key, and at every site's) and
// by the network that made them. A recruiter without failures of his own
// stands for himself, as a device mark does, so nobody else's binding waits
// for them, not even behind the guesser's address.
QHash<QString, Failures> g_siteCallers;    // by key and recruiter
QHash<QString, Failures> g_siteCallerAll;  // by recruiter, at every site's account
QHash<QString, Failures> g_siteNetworks;   // by key and network
QHash<QString, Failures> g_knownFailures;  // failures of a key from an address known to it
QHash<QString, Clock::time_point> g_known; // key and address of a right password, when
QHash<QString, QStringList> g_knownOf;     // each key's known pairs, oldest first
std::set<std::pair<Clock::time_point, QString>> g_knownByAge;

struct Device
{
    QString key;
    Clock::time_point issued;
};
// Marks given and given up while the lock was held, for the store.
struct MarkChange
{
    QString hash, key; // key empty: given up
    qint64 issued = 0;
};
std::vector<MarkChange> g_markChanges;
DeviceMarkStore g_markStore;
QHash<QString, Device> g_devices;          // by the mark's hash
QHash<QString, QStringList> g_devicesOf;   // each key's marks' hashes, oldest first
QHash<QString, Failures> g_deviceFailures; // by the mark's hash
std::set<std::pair<Clock::time_point, QString>> g_devicesByAge;
int g_lockSeconds = 300;
// Bounded: a flood of made-up names must not grow the tables without end.
const int kMaxKept = 50000;
// How long an address stays known to a key after its last right password.
const std::chrono::hours kKnownFor(24 * kDeviceMarkDays);

thread_local std::uint32_t t_address = 0;

std::chrono::seconds forgetAfter()
{
    return std::chrono::seconds(12 * std::max(g_lockSeconds, 1));
}

QString pairKey(const QString& key, std::uint32_t address)
{
    return QString::number(address) + QLatin1Char(' ') + key;
}

// Takes an entry out of its key's list, and the list once it is empty.
void dropOwned(QHash<QString, QStringList>& lists, const QString& key, const QString& entry)
{
    auto own = lists.find(key);
    if (own == lists.end())
        return;
    own.value().removeOne(entry);
    if (own.value().isEmpty())
        lists.erase(own);
}

// By value: callers pass the entry of the age list this erases.
void forgetKnown(QString pair)
{
    auto it = g_known.find(pair);
    if (it == g_known.end())
        return;
    g_knownByAge.erase({it.value(), pair});
    dropOwned(g_knownOf, pair.section(QLatin1Char(' '), 1, -1), pair);
    g_knownFailures.remove(pair);
    g_known.erase(it);
}

bool isKnown(const QString& pair, Clock::time_point at)
{
    auto it = g_known.find(pair);
    if (it == g_known.end())
        return false;
    if (at - it.value() >= kKnownFor) {
        forgetKnown(pair);
        return false;
    }
    return true;
}

QString markHash(const QString& mark)
{
    return QString::fromLatin1(QCryptographicHash::hash(mark.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The hash of the mark when it is a live mark of the key; empty otherwise.
QString deviceOf(const QString& key, const QString& mark, Clock::time_point at)
{
    if (mark.isEmpty() || mark.size() > 128)
        return QString();
    const QString hash = markHash(mark);
    auto it = g_devices.find(hash);
    if (it == g_devices.end() || it->key != key)
        return QString();
    if (at - it->issued >= kKnownFor)
        return QString();
    return hash;
}

// By value, as forgetKnown.
void forgetDevice(QString hash)
{
    auto it = g_devices.find(hash);
    if (it == g_devices.end())
        return;
    g_devicesByAge.erase({it->issued, hash});
    dropOwned(g_devicesOf, it->key, hash);
    g_deviceFailures.remove(hash);
    g_devices.erase(it);
    if (g_markStore.dropped)
        g_markChanges.push_back({hash, QString(), 0});
}

// Hands the marks given and given up to the store, outside the lock.
void tellMarkStore()
{
    std::vector<MarkChange> changes;
    DeviceMarkStore store;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        changes.swap(g_markChanges);
        store = g_markStore;
    }
    for (const MarkChange& c : changes) {
        if (c.key.isEmpty() && store.dropped)
            store.dropped(c.hash);
        else if (!c.key.isEmpty() && store.kept)
            store.kept(c.hash, c.key, c.issued);
    }
}

// An account's oldest mark makes room for its newest; the oldest of all
// when every place is taken.
void addDevice(const QString& hash, const QString& key, Clock::time_point at)
{
    while (g_devicesOf.value(key).size() >= kDevicesPerAccount)
        forgetDevice(g_devicesOf.value(key).first());
    while (g_devices.size() >= kMaxKept && !g_devicesByAge.empty())
        forgetDevice(g_devicesByAge.begin()->second);
    g_devices.insert(hash, Device{key, at});
    g_devicesOf[key].append(hash);
    g_devicesByAge.insert({at, hash});
}

QString newDevice(const QString& key, Clock::time_point at)
{
    QString mark;
    for (int i = 0; i < 4; ++i)
        mark += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    const QString hash = markHash(mark);
    addDevice(hash, key, at);
    if (g_markStore.kept)
        g_markChanges.push_back({hash, key, QDateTime::currentSecsSinceEpoch()});
    return mark;
}

// Seconds still to wait after the failures in the table for the key; 0
// when none. Forgets failures that have been quiet long enough.
template <class Table, class Key>
int secondsLeft(Table& table, const Key& key, int freeFailures, Clock::time_point at)
{
    auto it = table.find(key);
    if (it == table.end())
        return 0;
    if (at - it->last >= forgetAfter()) {
        table.erase(it);
        return 0;
    }
    if (it->count < freeFailures)
        return 0;
    const int doublings = std::min(it->count - freeFailures, 16);
    const qint64 wait = std::min<qint64>(qint64(kFirstWaitSeconds) << doublings, g_lockSeconds);
    const qint64 since = std::chrono::duration_cast<std::chrono::seconds>(at - it->last).count();
    return since >= wait ? 0 : int(wait - since);
}

// Whether the table holds failures for the key that are not forgotten yet.
template <class Table, class Key>
bool failedLately(Table& table, const Key& key, Clock::time_point at)
{
    auto it = table.find(key);
    if (it == table.end())
        return false;
    if (at - it->last >= forgetAfter()) {
        table.erase(it);
        return false;
    }
    return true;
}

// A full table makes room for a new key: what was forgotten goes, else
// the first entry.
template <class Table, class Key>
void makeRoom(Table& table, const Key& key, Clock::time_point at)
{
    if (table.size() >= kMaxKept && !table.contains(key)) {
        for (auto it = table.begin(); it != table.end();)
            it = at - it->last >= forgetAfter() ? table.erase(it) : std::next(it);
        if (table.size() >= kMaxKept)
            table.erase(table.begin());
    }
}

template <class Table, class Key>
void count(Table& table, const Key& key, Clock::time_point at)
{
    makeRoom(table, key, at);
    Failures& f = table[key];
    if (f.count > 0 && at - f.last >= forgetAfter())
        f.count = 0;
    ++f.count;
    f.last = at;
}

} // namespace

QString foldedAccountName(const QString& name)
{
    // Decomposed first: a mark that composes with its letter ("u" and
    // U+0323) would otherwise make a letter of its own.
    const QVector<uint> points = name.normalized(QString::NormalizationForm_KD).toUcs4();
    QString kept;
    kept.reserve(points.size());
    for (const uint c : points) {
        const QChar::Category category = QChar::category(c);
        // Fillers that show nothing though they count as letters.
        const bool filler = c == 0x115f || c == 0x1160 || c == 0x3164 || c == 0xffa0;
        if (category == QChar::Other_Format || category == QChar::Other_Control || category == QChar::Mark_NonSpacing
            || category == QChar::Mark_Enclosing || QChar::isSpace(c) || filler)
            continue;
        kept += QString::fromUcs4(&c, 1);
    }
    return kept.toCaseFolded().normalized(QString::NormalizationForm_KC);
}

QString accountKey(const QString& storedAccountName)
{
    return QStringLiteral("a:") + storedAccountName;
}

QString unknownNameKey(const QString& name)
{
    return QStringLiteral("u:") + foldedAccountName(name);
}

QString siteKey(int siteType, const QString& userName)
{
    return QStringLiteral("s:%1:").arg(siteType) + foldedAccountName(userName);
}

std::uint32_t networkOf(std::uint32_t address)
{
    return (address >> 24) == 127 ? 0x7f000000u : (address & 0xffffff00u);
}

namespace {

bool isMadeUp(const QString& key)
{
    return key.startsWith(QLatin1String("u:"));
}

// The wait of a made-up name's check: its own failures, its network's at
// made-up names, and its network's at real keys (a network held for
// guessing real accounts tries no names meanwhile).
int madeUpWait(const QString& key, std::uint32_t network, Clock::time_point at)
{
    return std::max({key.isEmpty() ? 0 : secondsLeft(g_madeUpKeys, key, kAccountFreeFailures, at),
                     secondsLeft(g_madeUpNetworks, network, kNetworkFreeFailures, at),
                     secondsLeft(g_networks, network, kNetworkFreeFailures, at)});
}

// Notes a failure of the address at the key in its aims.
void aim(QHash<std::uint32_t, Aim>& table, std::uint32_t address, const QString& key, Clock::time_point at)
{
    makeRoom(table, address, at);
    Aim& a = table[address];
    if (a.key.isEmpty() || at - a.last >= forgetAfter())
        a = Aim{key, false, at};
    else if (a.key != key)
        a.several = true;
    a.last = at;
}

// Whether the address's failures lately (those of the table) went beyond
// the key: at other keys, or at several.
bool sprayedBeyond(QHash<std::uint32_t, Aim>& table, std::uint32_t address, const QString& key, Clock::time_point at)
{
    auto it = table.find(address);
    if (it == table.end())
        return false;
    if (at - it->last >= forgetAfter()) {
        table.erase(it);
        return false;
    }
    return it->several || it->key != key;
}

// Whether one of the key's known addresses (where its password was right,
// or where it was registered) lies in the network: guessing there at it
// guesses an account of the network's own.
bool ownedByNetwork(const QString& key, std::uint32_t network)
{
    for (const QString& pair : g_knownOf.value(key))
        if (networkOf(pair.section(QLatin1Char(' '), 0, 0).toUInt()) == network)
            return true;
    return false;
}

// The wait of a check without a mark in good standing. The account's own
// count holds it from every address it does not know. An address's and a
// network's count slow the spray itself: the addresses whose failures make
// them up, at every account but the one that was all such an address
// tried; never another address, whatever accounts the spray named.
int marklessWait(const QString& key, const QString& pair, std::uint32_t address, Clock::time_point at)
{
    if (isKnown(pair, at))
        return secondsLeft(g_knownFailures, pair, kKnownAddressFreeFailures, at);
    int wait = secondsLeft(g_keys, key, kAccountFreeFailures, at);
    if (sprayedBeyond(g_addressAims, address, key, at))
        wait = std::max(wait, secondsLeft(g_addresses, address, kAddressFreeFailures, at));
    if (sprayedBeyond(g_networkAims, address, key, at))
        wait = std::max(wait, secondsLeft(g_networks, networkOf(address), kNetworkFreeFailures, at));
    return wait;
}

// A mark stands for its holder while its own failures let it check now;
// a mark that must wait (its copy guessing in other hands, perhaps) is
// judged as no mark, so its owner's client is not kept out by them.
bool inGoodStanding(const QString& held, Clock::time_point at)
{
    return !held.isEmpty() && secondsLeft(g_deviceFailures, held, kDeviceFreeFailures, at) == 0;
}

} // namespace

int passwordWaitFor(const QString& key, std::uint32_t address, const QString& device)
{
    const Clock::time_point at = Clock::now();
    const QString pair = pairKey(key, address);
    std::lock_guard<std::mutex> lock(g_lock);
    if (isMadeUp(key))
        return madeUpWait(key, networkOf(address), at);
    const QString held = deviceOf(key, device, at);
    if (inGoodStanding(held, at))
        return 0;
    return marklessWait(key, pair, address, at);
}

void notePasswordFailure(const QString& key, std::uint32_t address, const QString& device)
{
    const Clock::time_point at = Clock::now();
    const QString pair = pairKey(key, address);
    std::lock_guard<std::mutex> lock(g_lock);
    if (isMadeUp(key)) {
        count(g_madeUpKeys, key, at);
        count(g_madeUpNetworks, networkOf(address), at);
        return;
    }
    // A mark's failures are the account's as well: its holder is slowed by
    // its own, and a copy in other hands guesses no more than anyone.
    const QString held = deviceOf(key, device, at);
    if (!held.isEmpty())
        count(g_deviceFailures, held, at);
    if (isKnown(pair, at)) {
        count(g_knownFailures, pair, at);
        return;
    }
    const std::uint32_t network = networkOf(address);
    count(g_keys, key, at);
    count(g_addresses, address, at);
    aim(g_addressAims, address, key, at);
    if (ownedByNetwork(key, network))
        return;
    count(g_networks, network, at);
    aim(g_networkAims, address, key, at);
}

namespace {
QString callerKey(const QString& key, const QString& caller)
{
    return caller + QLatin1Char(' ') + key;
}
} // namespace

int siteBindWaitFor(const QString& key, std::uint32_t address, const QString& caller)
{
    const Clock::time_point at = Clock::now();
    std::lock_guard<std::mutex> lock(g_lock);
    // Never failed lately: his check goes ahead, whoever guesses around him.
    if (!failedLately(g_siteCallerAll, caller, at))
        return 0;
    const int own = std::max(secondsLeft(g_siteCallers, callerKey(key, caller), kAccountFreeFailures, at),
                             secondsLeft(g_siteCallerAll, caller, kAddressFreeFailures, at));
    int wait = std::max(own, secondsLeft(g_siteNetworks, pairKey(key, networkOf(address)), kAccountFreeFailures, at));
    if (sprayedBeyond(g_addressAims, address, key, at))
        wait = std::max(wait, secondsLeft(g_addresses, address, kAddressFreeFailures, at));
    if (sprayedBeyond(g_networkAims, address, key, at))
        wait = std::max(wait, secondsLeft(g_networks, networkOf(address), kNetworkFreeFailures, at));
    return wait;
}

void noteSiteBindFailure(const QString& key, std::uint32_t address, const QString& caller)
{
    const Clock::time_point at = Clock::now();
    std::lock_guard<std::mutex> lock(g_lock);
    count(g_siteCallers, callerKey(key, caller), at);
    count(g_siteCallerAll, caller, at);
    const std::uint32_t network = networkOf(address);
    count(g_siteNetworks, pairKey(key, network), at);
    count(g_addresses, address, at);
    aim(g_addressAims, address, key, at);
    if (ownedByNetwork(key, network))
        return;
    count(g_networks, network, at);
    aim(g_networkAims, address, key, at);
}

void noteSiteBindSuccess(const QString& key, std::uint32_t address, const QString& caller)
{
    {
        std::lock_guard<std::mutex> lock(g_lock);
        g_siteCallers.remove(callerKey(key, caller));
    }
    notePasswordSuccess(key, address, QString(), false);
}

int madeUpNameWaitFor(std::uint32_t address)
{
    const Clock::time_point at = Clock::now();
    std::lock_guard<std::mutex> lock(g_lock);
    return madeUpWait(QString(), networkOf(address), at);
}

void noteMadeUpNameFailure(std::uint32_t address)
{
    const Clock::time_point at = Clock::now();
    std::lock_guard<std::mutex> lock(g_lock);
    count(g_madeUpNetworks, networkOf(address), at);
}

namespace {
QString noteSuccess(const QString& key, std::uint32_t address, const QString& device, bool giveMark)
{
    const Clock::time_point at = Clock::now();
    const QString pair = pairKey(key, address);
    std::lock_guard<std::mutex> lock(g_lock);
    QString held = deviceOf(key, device, at);
    QString issued;
    // A mark that failed since its last right login may have been copied:
    // the owner's login takes it back and gives a new one, so that the
    // copy is worth nothing from now on.
    if (!held.isEmpty() && giveMark && g_deviceFailures.contains(held)) {
        forgetDevice(held);
        issued = newDevice(key, at);
        held = markHash(issued);
    } else if (held.isEmpty() && giveMark) {
        issued = newDevice(key, at);
    } else {
        g_deviceFailures.remove(held);
    }
    // The address, known again: the account's oldest address makes room
    // for it (the oldest of all when every place is taken). The failures
    // from the address stay when the login was a mark holder's: others
    // there (a shared network) are not let off by the owner's logins.
    const Failures kept = held.isEmpty() ? Failures() : g_knownFailures.value(pair);
    forgetKnown(pair);
    if (kept.count > 0)
        g_knownFailures.insert(pair, kept);
    while (g_knownOf.value(key).size() >= kKnownAddressesPerAccount)
        forgetKnown(g_knownOf.value(key).first());
    while (g_known.size() >= kMaxKept && !g_knownByAge.empty())
        forgetKnown(g_knownByAge.begin()->second);
    g_known.insert(pair, at);
    g_knownOf[key].append(pair);
    g_knownByAge.insert({at, pair});
    return issued;
}
} // namespace

QString notePasswordSuccess(const QString& key, std::uint32_t address, const QString& device, bool giveMark)
{
    const QString issued = noteSuccess(key, address, device, giveMark);
    tellMarkStore();
    return issued;
}

void setDeviceMarkStore(DeviceMarkStore store)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_markStore = store;
}

void restoreDeviceMark(const QString& hash, const QString& key, qint64 issued)
{
    const Clock::time_point at = Clock::now();
    const qint64 age = std::max<qint64>(QDateTime::currentSecsSinceEpoch() - issued, 0);
    const Clock::time_point when = at - std::chrono::seconds(age);
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (hash.isEmpty() || key.isEmpty() || g_devices.contains(hash) || at - when >= kKnownFor)
            return;
        addDevice(hash, key, when);
    }
    tellMarkStore();
}

void noteRegistered(const QString& key, std::uint32_t address)
{
    notePasswordSuccess(key, address, QString(), false);
}

namespace {
struct HourlyCount
{
    int count = 0;
    Clock::time_point since;
};
QHash<std::uint32_t, HourlyCount> g_registrations; // by network
QHash<QString, HourlyCount> g_lookUps;             // address look-ups, by account
int g_registrationsPerHour = kRegistrationsPerNetworkHour;
} // namespace

void setLoginLockSeconds(int seconds)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_lockSeconds = seconds < 0 ? 0 : seconds;
    g_keys.clear();
    g_siteCallers.clear();
    g_siteCallerAll.clear();
    g_siteNetworks.clear();
    g_addresses.clear();
    g_networks.clear();
    g_addressAims.clear();
    g_networkAims.clear();
    g_madeUpKeys.clear();
    g_madeUpNetworks.clear();
    g_lookUps.clear();
    g_knownFailures.clear();
    g_known.clear();
    g_knownOf.clear();
    g_knownByAge.clear();
    g_devices.clear();
    g_devicesOf.clear();
    g_deviceFailures.clear();
    g_devicesByAge.clear();
    g_markChanges.clear();
}

bool mayRegisterFrom(std::uint32_t address)
{
    const Clock::time_point at = Clock::now();
    const std::uint32_t network = networkOf(address);
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_registrations.size() >= kMaxKept && !g_registrations.contains(network)) {
        for (auto it = g_registrations.begin(); it != g_registrations.end();)
            it = at - it->since >= std::chrono::hours(1) ? g_registrations.erase(it) : std::next(it);
        if (g_registrations.size() >= kMaxKept)
            return false;
    }
    HourlyCount& r = g_registrations[network];
    if (r.count == 0 || at - r.since >= std::chrono::hours(1))
        r = HourlyCount{0, at};
    if (r.count >= g_registrationsPerHour)
        return false;
    ++r.count;
    return true;
}

bool mayLookUpAddress(const QString& accountName)
{
    const Clock::time_point at = Clock::now();
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_lookUps.size() >= kMaxKept && !g_lookUps.contains(accountName)) {
        for (auto it = g_lookUps.begin(); it != g_lookUps.end();)
            it = at - it->since >= std::chrono::hours(1) ? g_lookUps.erase(it) : std::next(it);
        if (g_lookUps.size() >= kMaxKept)
            return false;
    }
    HourlyCount& r = g_lookUps[accountName];
    if (r.count == 0 || at - r.since >= std::chrono::hours(1))
        r = HourlyCount{0, at};
    if (r.count >= kAddressLookUpsPerAccountHour)
        return false;
    ++r.count;
    return true;
}

void setRegistrationsPerHour(int registrations)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_registrationsPerHour = std::max(registrations, 0);
    g_registrations.clear();
}

std::uint32_t requestAddress()
{
    return t_address;
}

void setRequestAddress(std::uint32_t address)
{
    t_address = address;
}

} // namespace qk::standin
