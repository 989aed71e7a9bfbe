#include "standin/Sessions.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <utility>

#include "soap/common/Envelope.h"

#include "standin/HandlerSupport.h"
#include "standin/StandinRegistry.h"

namespace qk::standin {
namespace {

using Clock = std::chrono::steady_clock;

struct Session
{
    QString account;
    Clock::time_point lastUse;
    bool chatOnly = false;
};

// Bounded per account: a login of an account that holds the most ends
// that account's least recently used session. The whole table is bounded
// too: when it is full, the session used least recently of all goes (an
// idle one of an account that is not logging in), so that no login is
// refused for other accounts' sessions.
int g_maxSessions = 200000;

std::mutex g_lock;
QHash<QString, Session> g_sessions;                      // by the token's hash
QHash<QString, QStringList> g_byAccount;                 // the hashes of each account's sessions
std::set<std::pair<Clock::time_point, QString>> g_byUse; // every session by its last use
int g_idleSeconds = 24 * 3600;
// Sessions that made room for newer logins of their account, remembered
// (bounded, oldest forgotten first) so that their holder learns why.
constexpr int kEndedKept = kEndedSessionsKept;
QSet<QString> g_ended;
std::deque<QString> g_endedOrder;
// Sessions that ended by themselves (idle, or given up for a full table)
// and whose records issued with them are not ended yet.
QStringList g_lapsed;

void rememberEnded(const QString& key)
{
    if (g_ended.contains(key))
        return;
    g_ended.insert(key);
    g_endedOrder.push_back(key);
    while (int(g_endedOrder.size()) > kEndedKept) {
        g_ended.remove(g_endedOrder.front());
        g_endedOrder.pop_front();
    }
}

bool expired(const Session& s, Clock::time_point at)
{
    return at - s.lastUse >= std::chrono::seconds(g_idleSeconds);
}

void forget(const QString& key)
{
    auto it = g_sessions.find(key);
    if (it == g_sessions.end())
        return;
    auto own = g_byAccount.find(it.value().account);
    if (own != g_byAccount.end()) {
        own.value().removeOne(key);
        if (own.value().isEmpty())
            g_byAccount.erase(own);
    }
    g_byUse.erase({it.value().lastUse, key});
    g_sessions.erase(it);
}

void used(Session& s, const QString& key, Clock::time_point at)
{
    g_byUse.erase({s.lastUse, key});
    s.lastUse = at;
    g_byUse.insert({at, key});
}

// What makes room for one more session of the account besides `newest`
// (the session being settled, which stays): its own expired and, at its
// limit, least recently used sessions; then, while the table holds more
// than it may, the sessions used least recently of all.
SessionRoom planRoom(const QString& account, Clock::time_point at, const QString& newest)
{
    SessionRoom room;
    QStringList left;
    for (const QString& key : g_byAccount.value(account)) {
        if (key == newest)
            continue;
        if (expired(g_sessions.value(key), at))
            room.lapsed.append(key);
        else
            left.append(key);
    }
    while (left.size() >= kMaxSessionsPerAccount) {
        QString oldest = left.first();
        for (const QString& key : left)
            if (g_sessions.value(key).lastUse < g_sessions.value(oldest).lastUse)
                oldest = key;
        room.ended.append(oldest);
        left.removeOne(oldest);
    }
    int count = g_sessions.size() - room.lapsed.size() - room.ended.size();
    for (auto it = g_byUse.begin(); count > g_maxSessions && it != g_byUse.end() && it->second != newest; ++it) {
        if (room.ended.contains(it->second) || room.lapsed.contains(it->second))
            continue;
        room.lapsed.append(it->second);
        --count;
    }
    return room;
}

QString hashOf(const QString& token)
{
    return saltedHash(QString(), token);
}

} // namespace

QString openSession(const QString& accountName, bool chatOnly)
{
    const QString token = randomHex(32);
    const Clock::time_point at = Clock::now();
    const QString key = hashOf(token);
    std::lock_guard<std::mutex> lock(g_lock);
    g_sessions.insert(key, Session{accountName, at, chatOnly});
    g_byAccount[accountName].append(key);
    g_byUse.insert({at, key});
    return token;
}

SessionRoom roomFor(const QString& token)
{
    const QString key = hashOf(token);
    const Clock::time_point at = Clock::now();
    std::lock_guard<std::mutex> lock(g_lock);
    auto it = g_sessions.find(key);
    if (it == g_sessions.end())
        return SessionRoom();
    return planRoom(it.value().account, at, key);
}

void makeRoom(const SessionRoom& room)
{
    std::lock_guard<std::mutex> lock(g_lock);
    for (const QString& key : room.ended) {
        if (!g_sessions.contains(key))
            continue;
        forget(key);
        rememberEnded(key);
    }
    for (const QString& key : room.lapsed) {
        if (!g_sessions.contains(key))
            continue;
        forget(key);
        g_lapsed.append(key);
    }
}

void settleSession(const QString& token, QStringList* ended)
{
    const SessionRoom room = roomFor(token);
    makeRoom(room);
    if (ended)
        *ended += room.ended;
}

QString issueSession(const QString& accountName, bool chatOnly, QStringList* ended)
{
    const QString token = openSession(accountName, chatOnly);
    settleSession(token, ended);
    return token;
}

void rememberEndedSessions(const QStringList& keys)
{
    std::lock_guard<std::mutex> lock(g_lock);
    for (const QString& key : keys)
        rememberEnded(key);
}

QString sessionAccount(const QString& token, bool* chatOnly, bool* endedByNewerLogins)
{
    if (endedByNewerLogins)
        *endedByNewerLogins = false;
    if (token.isEmpty())
        return QString();
    const QString key = hashOf(token);
    const Clock::time_point at = Clock::now();
    std::lock_guard<std::mutex> lock(g_lock);
    auto it = g_sessions.find(key);
    if (it == g_sessions.end()) {
        if (endedByNewerLogins)
            *endedByNewerLogins = g_ended.contains(key);
        return QString();
    }
    if (expired(it.value(), at)) {
        forget(key);
        g_lapsed.append(key);
        return QString();
    }
    used(it.value(), key, at);
    if (chatOnly)
        *chatOnly = it.value().chatOnly;
    return it.value().account;
}

void endSession(const QString& token)
{
    if (token.isEmpty())
        return;
    const QString key = hashOf(token);
    std::lock_guard<std::mutex> lock(g_lock);
    forget(key);
}

QString sessionKey(const QString& token)
{
    return token.isEmpty() ? QString() : hashOf(token);
}

void setSessionIdleSeconds(int seconds)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_idleSeconds = seconds < 0 ? 0 : seconds;
}

int sessionIdleSeconds()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_idleSeconds;
}

void setMaxSessions(int sessions)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_maxSessions = std::max(sessions, 1);
    while (g_sessions.size() > g_maxSessions && !g_byUse.empty()) {
        g_lapsed.append(g_byUse.begin()->second);
        forget(g_byUse.begin()->second);
    }
}

QStringList takeLapsedSessions()
{
    const Clock::time_point at = Clock::now();
    std::lock_guard<std::mutex> lock(g_lock);
    // The least recently used go first: the rest are younger.
    while (!g_byUse.empty() && expired(g_sessions.value(g_byUse.begin()->second), at)) {
        const QString key = g_byUse.begin()->second;
        forget(key);
        g_lapsed.append(key);
    }
    QStringList out;
    out.swap(g_lapsed);
    return out;
}

} // namespace qk::standin

// ---- admission -------------------------------------------------------------

namespace qk::standin {
namespace {

using qk::soap::kNotLoggedInFault;
using qk::soap::kSessionEndedFault;

// The operation a request asks for: its body element's local name, or for
// an empty body the one its SOAP action names ("urn:<operation>").
std::string operationOf(struct soap* soap)
{
    (void)soap_peek_element(soap);
    if (soap->tag[0]) {
        const char* colon = std::strchr(soap->tag, ':');
        return colon ? colon + 1 : soap->tag;
    }
    std::string action = soap->action ? soap->action : "";
    if (action.rfind("urn:", 0) == 0)
        action.erase(0, 4);
    return action;
}

} // namespace

bool admitCaller(struct soap* soap)
{
    auto* user = static_cast<RequestUser*>(soap->user);
    if (!user)
        return soap_sender_fault(soap, kNotLoggedInFault, nullptr), false;
    bool chatOnly = false;
    bool ended = false;
    const QString proven = sessionAccount(user->session, &chatOnly, &ended);
    // What sessions that ended by themselves issued ends before anything
    // else is answered.
    settleLapsedSessions();
    const bool proof = !proven.isEmpty() && (user->name.isEmpty() || user->name == proven);
    const std::string operation = operationOf(soap);
    // An empty body without an action goes to a binding's only operation
    // without a request element: that one is not open.
    if (!operation.empty() && !Registry::instance().hasOperation(user->service, operation)) {
        user->name.clear();
        return true; // the dispatch answers that there is no such operation
    }
    if (Registry::instance().isOpenBeforeLogin(user->service, operation)) {
        user->name = proof ? proven : QString();
        return true;
    }
    if (!proof || chatOnly) {
        // A header without its session, or with another account's, proves
        // nothing; a job seeker's chat login proves her to no recruiter's service.
        user->name.clear();
        if (ended) {
            // Its holder must not log in again by itself: that would end
            // the newer login in turn.
            soap_sender_fault(soap, kSessionEndedFault,
                              "This session made room for newer logins of its account; log in again to go on");
            return false;
        }
        soap_sender_fault(soap, kNotLoggedInFault,
                          "The request carries no live session of the user it names; log in first");
        return false;
    }
    user->name = proven;
    user->proven = true;
    return true;
}

std::string withSessionCookie(std::string answer, const QString& session, const QString& device)
{
    const std::size_t lineEnd = answer.find("\r\n");
    if (lineEnd == std::string::npos || answer.rfind("HTTP/", 0) != 0)
        return answer;
    std::string fields;
    if (!session.isEmpty())
        fields += std::string("Set-Cookie: ") + qk::soap::kSessionCookie + "=" + session.toLatin1().toStdString()
                  + "; Path=/; HttpOnly\r\n";
    if (!device.isEmpty())
        fields += std::string("Set-Cookie: ") + qk::soap::kDeviceCookie + "=" + device.toLatin1().toStdString()
                  + "; Path=/; HttpOnly\r\n";
    answer.insert(lineEnd + 2, fields);
    return answer;
}

void Registry::describe(const std::string& path, const ServiceInfo& info)
{
    m_services[path] = info;
    m_operations[info.name].insert(info.operations.begin(), info.operations.end());
}

bool Registry::hasOperation(const std::string& service, const std::string& operation) const
{
    auto it = m_operations.find(service);
    return it != m_operations.end() && it->second.count(operation) > 0;
}

std::map<std::string, ServiceInfo> Registry::services() const
{
    return m_services;
}

void Registry::openBeforeLogin(const std::string& service, std::initializer_list<const char*> operations)
{
    for (const char* op : operations)
        m_open[service].insert(op);
}

bool Registry::isOpenBeforeLogin(const std::string& service, const std::string& operation) const
{
    auto it = m_open.find(service);
    return it != m_open.end() && it->second.count(operation) > 0;
}

std::set<std::string> Registry::openBeforeLogin(const std::string& service) const
{
    auto it = m_open.find(service);
    return it == m_open.end() ? std::set<std::string>() : it->second;
}

} // namespace qk::standin
