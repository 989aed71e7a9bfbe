#include "standin/LoginGuard.h"

#include <QHash>

#include <chrono>
#include <mutex>

namespace qk::standin {
namespace {

using Clock = std::chrono::steady_clock;

struct Failures
{
    int count = 0;
    Clock::time_point last;
};

std::mutex g_lock;
QHash<QString, Failures> g_accounts;
QHash<std::uint32_t, Failures> g_addresses;
int g_lockSeconds = 300;
// Bounded: a flood of made-up names must not grow the table without end.
const int kMaxKept = 50000;

thread_local std::uint32_t t_address = 0;

// Seconds left of a lock of `limit` failures; 0 when none. Forgets
// failures older than the lock time.
template <class Table, class Key>
int secondsLeft(Table& table, const Key& key, int limit, Clock::time_point at)
{
    auto it = table.find(key);
    if (it == table.end())
        return 0;
    const auto since = std::chrono::duration_cast<std::chrono::seconds>(at - it->last).count();
    if (since >= g_lockSeconds) {
        table.erase(it);
        return 0;
    }
    return it->count >= limit ? int(g_lockSeconds - since) : 0;
}

template <class Table, class Key>
void count(Table& table, const Key& key, Clock::time_point at)
{
    if (table.size() >= kMaxKept && !table.contains(key)) {
        for (auto it = table.begin(); it != table.end();)
            it = at - it->last >= std::chrono::seconds(g_lockSeconds) ? table.erase(it) : std::next(it);
        if (table.size() >= kMaxKept)
            table.erase(table.begin());
    }
    Failures& f = table[key];
    if (f.count > 0 && at - f.last >= std::chrono::seconds(g_lockSeconds))
        f.count = 0;
    ++f.count;
    f.last = at;
}

} // namespace

int loginLockedFor(const QString& account, std::uint32_t address)
{
    const Clock::time_point at = Clock::now();
    std::lock_guard<std::mutex> lock(g_lock);
    const int byAccount = secondsLeft(g_accounts, account.toLower(), kAccountFailuresToLock, at);
    const int byAddress = secondsLeft(g_addresses, address, kAddressFailuresToLock, at);
    return std::max(byAccount, byAddress);
}

void noteLoginFailure(const QString& account, std::uint32_t address)
{
    const Clock::time_point at = Clock::now();
    std::lock_guard<std::mutex> lock(g_lock);
    count(g_accounts, account.toLower(), at);
    count(g_addresses, address, at);
}

void noteLoginSuccess(const QString& account)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_accounts.remove(account.toLower());
}

void setLoginLockSeconds(int seconds)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_lockSeconds = seconds < 0 ? 0 : seconds;
    g_accounts.clear();
    g_addresses.clear();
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
