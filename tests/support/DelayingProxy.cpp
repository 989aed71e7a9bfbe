/*
 * Relays connections from one loopback port to another and can delay them, hold requests back,
 * swallow answers and count the operations that requests name. One thread accepts, and each
 * connection then has its own thread in relay() until it closes. The drop and hold rules are set
 * from outside and used up by the relay threads, so m_lock guards them together with the counts by
 * operation and the list of threads. The accept and relay loops watch m_stop, which the destructor
 * sets before joining them.
 */
#include "tests/support/DelayingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace qk::test {

namespace {
// The longest a poll waits before its loop looks at m_stop again.
const int kPollMs = 50;

// The caller owns the returned descriptor; -1 means there is no connection.
int connectTo(int port)
{
    // SOCK_CLOEXEC keeps the socket out of programs the test starts; a copy there would hold the
    // connection open after it is closed here.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Passes what is there from one socket to the other; false once the
// sending side has closed or failed.
bool pass(int from, int to, std::string* seen = nullptr)
{
    char buffer[16384];
    const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
    if (n <= 0)
        return false;
    if (seen && seen->size() < 65536)
        seen->append(buffer, size_t(n));
    // send() may take only part of the bytes. MSG_NOSIGNAL makes writing to a closed connection an
    // error return, where SIGPIPE would by default end the whole test program.
    for (ssize_t sent = 0; sent < n;) {
        const ssize_t w = ::send(to, buffer + sent, size_t(n - sent), MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        sent += w;
    }
    return true;
}
} // namespace

// If a socket call fails, m_port is not set here and no thread starts. Otherwise clients can
// connect as soon as this returns, since the system queues them until they are accepted.
DelayingProxy::DelayingProxy(int upstreamPort, int delayMs) : m_upstreamPort(upstreamPort), m_delayMs(delayMs)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0)
        return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // Port 0 lets the system pick a free port, which getsockname() then reads back.
    addr.sin_port = 0;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 16) != 0
        || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &size) != 0)
        return;
    m_port = ntohs(addr.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

DelayingProxy::~DelayingProxy()
{
    m_stop = true;
    // The acceptor goes first, so that no relay is added after the list has been taken.
    if (m_acceptor.joinable())
        m_acceptor.join();
    std::vector<std::thread> relays;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        // The relays are joined outside the lock: one still running may need m_lock to finish, and
        // joining it with the lock held would never end.
        relays.swap(m_relays);
    }
    for (std::thread& t : relays)
        t.join();
    if (m_listen >= 0)
        ::close(m_listen);
}

QString DelayingProxy::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

void DelayingProxy::acceptLoop()
{
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0)
            continue;
        const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        std::lock_guard<std::mutex> locker(m_lock);
        // The new thread owns client and closes it. Ended threads stay in the list until the
        // destructor joins them.
        m_relays.emplace_back([this, client] { relay(client); });
    }
}

// Replaces the earlier rule and its remaining count. With no operations named, any request
// matches.
void DelayingProxy::dropAnswers(int count, std::vector<std::string> operations)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_dropOnly = std::move(operations);
    m_drops = count;
}

void DelayingProxy::dropAnswersInTurn(std::vector<std::string> operations)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_dropTurn = std::move(operations);
}

// A match uses up part of the rule, so relay() asks only once per connection. While the turn list
// has entries, the count of dropAnswers() is not looked at. With A and B listed, a request for B
// passes first, then one for A is dropped, and only then one for B.
bool DelayingProxy::dropsThis(const std::string& request)
{
    std::lock_guard<std::mutex> locker(m_lock);
    if (!m_dropTurn.empty()) {
        // This is a plain text search, so a name also matches inside a longer one.
        if (request.find(m_dropTurn.front()) == std::string::npos)
            return false;
        m_dropTurn.erase(m_dropTurn.begin());
        return true;
    }
    if (m_drops <= 0)
        return false;
    bool named = m_dropOnly.empty();
    for (const std::string& op : m_dropOnly)
        named = named || request.find(op) != std::string::npos;
    if (named)
        --m_drops;
    return named;
}

void DelayingProxy::holdRequests(int count, std::vector<std::string> operations)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_holdOnly = std::move(operations);
    // A release given for earlier requests must not let the new ones through.
    m_released = false;
    m_holds = count;
}

// Counts the match in m_held and uses up one hold, so this too is asked once per connection.
bool DelayingProxy::holdsThis(const std::string& request)
{
    std::lock_guard<std::mutex> locker(m_lock);
    if (m_holds <= 0)
        return false;
    bool named = m_holdOnly.empty();
    for (const std::string& op : m_holdOnly)
        named = named || request.find(op) != std::string::npos;
    if (named) {
        --m_holds;
        ++m_held;
    }
    return named;
}

int DelayingProxy::requestsOf(const std::string& operation) const
{
    std::lock_guard<std::mutex> locker(m_lock);
    const auto it = m_operations.find(operation);
    return it == m_operations.end() ? 0 : it->second;
}

// Counts each complete action from the offset on and returns where the next scan starts. The
// prefix has 12 characters: after action="urn:Get", 16 long, "Get" is counted and 4 returned. That
// is late enough not to count it twice and early enough to catch a prefix split between two reads.
size_t DelayingProxy::countOperations(const std::string& request, size_t from)
{
    static const std::string action = "action=\"urn:";
    for (;;) {
        const size_t at = request.find(action, from);
        const size_t end = at == std::string::npos ? at : request.find('"', at + action.size());
        if (end == std::string::npos)
            // An action cut off: scanned again with the bytes after it.
            return at == std::string::npos ? (request.size() > action.size() ? request.size() - action.size() : 0) : at;
        std::lock_guard<std::mutex> locker(m_lock);
        ++m_operations[request.substr(at + action.size(), end - at - action.size())];
        from = end;
    }
}

void DelayingProxy::relay(int client)
{
    // The request's first bytes, then the wait, then the server.
    pollfd first{client, POLLIN, 0};
    while (!m_stop && ::poll(&first, 1, kPollMs) == 0) {
    }
    if (m_stop) {
        ::close(client);
        return;
    }
    // Goes up once per connection, however many requests follow on it.
    ++m_requests;
    // The delay runs from the first bytes, which stay unread meanwhile. It is slept in short steps
    // so that m_stop can end it early.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_delayMs);
    while (!m_stop && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int server = m_stop ? -1 : connectTo(m_upstreamPort);
    if (server < 0) {
        ::close(client);
        return;
    }
    // Whether this answer is dropped is decided once the server answers,
    // by the request it answers; whether the request is held, once its
    // header has come.
    std::string request;
    std::string waiting; // the request's bytes not passed on yet
    // Where countOperations() goes on, so that no action is counted twice as the request grows.
    size_t scanned = 0;
    bool decided = false, drop = false;
    bool holdDecided = false, hold = false, callerGone = false;
    pollfd both[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    bool open = true;
    const auto passWaiting = [&] {
        for (size_t sent = 0; sent < waiting.size();) {
            const ssize_t w = ::send(server, waiting.data() + sent, waiting.size() - sent, MSG_NOSIGNAL);
            if (w <= 0)
                return false;
            sent += size_t(w);
        }
        waiting.clear();
        return true;
    };
    while (open && !m_stop) {
        // Nothing reaches the server before the hold is decided; a held request then stays in
        // waiting until m_released is set.
        if (holdDecided && (!hold || m_released) && !waiting.empty())
            open = passWaiting();
        // poll() skips an entry whose descriptor is negative.
        if (callerGone && waiting.empty() && (!hold || m_released))
            both[0].fd = -1; // only the server's answer (or end) is waited for now
        if (!open || ::poll(both, 2, kPollMs) <= 0)
            continue;
        if (both[0].fd >= 0 && (both[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buffer[16384];
            const ssize_t n = callerGone ? 0 : ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                // A held request goes on once released, its caller gone.
                callerGone = true;
                if (hold && !m_released)
                    ++m_heldCallersGone;
                if (!hold || m_released)
                    open = waiting.empty() ? false : passWaiting();
                // A closed connection would make each poll return at once, and the caller would be
                // counted as gone again and again.
                both[0].fd = -1;
                if (!hold)
                    open = false;
            } else {
                request.append(buffer, size_t(n));
                waiting.append(buffer, size_t(n));
                scanned = countOperations(request, scanned);
                // The text is tested after every read, since the header may arrive in several
                // pieces.
                if (!holdDecided
                    && (request.find("action=\"urn:") != std::string::npos
                        || request.find("\r\n\r\n") != std::string::npos)) {
                    holdDecided = true;
                    hold = holdsThis(request);
                }
            }
        }
        // A server that closes without answering also comes this way.
        if (open && (both[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            if (!decided) {
                decided = true;
                drop = dropsThis(request);
            }
            if (drop) {
                // The server has done the work once it answers.
                char buffer[16384];
                ::recv(server, buffer, sizeof buffer, 0);
                ++m_dropped;
                // With a status set, the caller gets an error page in place of the answer; with 0
                // the connection just closes.
                if (const int status = m_gatewayStatus.load()) {
                    const std::string page = "<html><body><h1>" + std::to_string(status)
                                             + " Gateway error</h1></body></html>";
                    // Content-Length must match the page: for status 502 it is 52 bytes.
                    const std::string answer = "HTTP/1.1 " + std::to_string(status)
                                               + " Gateway error\r\nContent-Type: text/html\r\nContent-Length: "
                                               + std::to_string(page.size()) + "\r\nConnection: close\r\n\r\n" + page;
                    ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
                }
                open = false;
            } else if (callerGone) {
                // The answer to a released request whose caller has gone is read and discarded
                // until the server closes.
                char buffer[16384];
                open = ::recv(server, buffer, sizeof buffer, 0) > 0;
            } else {
                open = pass(server, client);
            }
        }
    }
    ::close(server);
    ::close(client);
}

} // namespace qk::test
