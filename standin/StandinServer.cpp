#include "standin/StandinServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/StepTrace.h"
#include "standin/HandlerSupport.h"
#include "standin/LoginGuard.h"
#include "standin/ResumeFiles.h"
#include "standin/SitePages.h"
#include "standin/StandinDb.h"
#include "standin/StandinRegistry.h"

namespace qk::standin {
namespace {

using Clock = std::chrono::steady_clock;

const char* const kSoap12Envelope = "http://www.w3.org/2003/05/soap-envelope";
const std::size_t kNone = std::string::npos;
// Answers at least this long give their memory back once sent.
const std::size_t kTrimAfterBytes = 8u << 20;

// Empties a buffer and hands its memory back: assigning an empty string
// would keep what the buffer had taken.
void freeBuffer(std::string& buffer)
{
    std::string().swap(buffer);
}

std::string plainAnswer(int status, const char* reason, const std::string& body)
{
    return "HTTP/1.1 " + std::to_string(status) + " " + reason
           + "\r\n"
             "Content-Type: text/plain; charset=utf-8\r\n"
             "Content-Length: "
           + std::to_string(body.size())
           + "\r\n"
             "Connection: close\r\n\r\n"
           + body;
}

// The answer to a request whose writes the database file did not keep (its
// commit failed: a full disk): a Receiver fault in the service's own SOAP
// version, so that nothing it would have answered is taken as done.
std::string notKeptAnswer(const std::string& path)
{
    const auto services = Registry::instance().services();
    const auto it = services.find(path);
    const bool soap12 = it != services.end() && it->second.description && it->second.description->soapVersion == 2;
    const std::string reason = "平台未能保存本次操作，请稍后再试";
    const std::string body =
        soap12
            ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
              "xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\"><SOAP-ENV:Body><SOAP-ENV:Fault>"
              "<SOAP-ENV:Code><SOAP-ENV:Value>SOAP-ENV:Receiver</SOAP-ENV:Value></SOAP-ENV:Code>"
              "<SOAP-ENV:Reason><SOAP-ENV:Text xml:lang=\"zh\">"
                  + reason + "</SOAP-ENV:Text></SOAP-ENV:Reason></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>\n"
            : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
              "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><SOAP-ENV:Fault>"
              "<faultcode>SOAP-ENV:Server</faultcode><faultstring>"
                  + reason + "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
    return std::string("HTTP/1.1 500 Internal Server Error\r\nContent-Type: ")
           + (soap12 ? "application/soap+xml" : "text/xml") + "; charset=utf-8\r\nContent-Length: "
           + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

bool sameText(const std::string& a, const char* b)
{
    return a.size() == std::strlen(b) && ::strncasecmp(a.data(), b, a.size()) == 0;
}

std::string trimmed(const std::string& s)
{
    std::size_t from = s.find_first_not_of(" \t\r");
    std::size_t to = s.find_last_not_of(" \t\r");
    return from == kNone ? std::string() : s.substr(from, to - from + 1);
}

// ---- a request on its way in --------------------------------------------

// What is known of a request while its bytes arrive. Each look goes on
// from where the last one stopped, so a request that comes a byte at a
// time costs no more than one that comes at once.
struct Arrival
{
    enum class Body { None, Length, Chunked, UntilEnd };

    std::size_t scanned = 0; // header bytes looked at for the empty line
    std::size_t headerEnd = kNone;
    std::string method;
    std::string path;
    Body body = Body::None;
    std::size_t length = 0;  // Body::Length
    std::size_t chunkAt = 0; // Body::Chunked: the next chunk's size line
    std::size_t end = kNone; // the whole request, once it is there
    int refuse = 0;          // a status to answer at once; -1: close without one
};

// Finds the empty line that ends the header ("\n\n" or "\n\r\n").
void findHeaderEnd(Arrival& a, const std::string& in)
{
    std::size_t from = a.scanned;
    for (;;) {
        const std::size_t nl = in.find('\n', from);
        if (nl == kNone) {
            a.scanned = in.size();
            return;
        }
        if (nl + 1 >= in.size() || (in[nl + 1] == '\r' && nl + 2 >= in.size())) {
            a.scanned = nl; // the next line has not come yet
            return;
        }
        if (in[nl + 1] == '\n') {
            a.headerEnd = nl + 2;
            return;
        }
        if (in[nl + 1] == '\r' && in[nl + 2] == '\n') {
            a.headerEnd = nl + 3;
            return;
        }
        from = nl + 1;
    }
}

// The request line and the fields that say how long the body is.
void readHeader(Arrival& a, const std::string& in, const ServerLimits& limits)
{
    std::size_t lineEnd = in.find('\n');
    const std::string line = trimmed(in.substr(0, lineEnd));
    const std::size_t s1 = line.find(' ');
    const std::size_t s2 = s1 == kNone ? kNone : line.find(' ', s1 + 1);
    if (s1 == kNone || s2 == kNone || s1 == 0) {
        a.refuse = -1;
        return;
    }
    a.method = line.substr(0, s1);
    a.path = line.substr(s1 + 1, s2 - s1 - 1);
    const std::size_t q = a.path.find('?');
    if (q != kNone)
        a.path.erase(q);

    bool chunked = false;
    bool hasLength = false;
    std::size_t length = 0;
    std::size_t at = lineEnd + 1;
    while (at < a.headerEnd) {
        const std::size_t nl = in.find('\n', at);
        const std::string field = in.substr(at, nl - at);
        at = nl + 1;
        const std::size_t colon = field.find(':');
        if (colon == kNone)
            continue;
        const std::string name = trimmed(field.substr(0, colon));
        const std::string value = trimmed(field.substr(colon + 1));
        if (sameText(name, "transfer-encoding")) {
            std::string lower = value;
            std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
            chunked = chunked || lower.find("chunked") != kNone;
        } else if (sameText(name, "content-length")) {
            if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != kNone) {
                a.refuse = 400;
                return;
            }
            const std::size_t n = std::stoull(value);
            if (hasLength && n != length) {
                a.refuse = 400;
                return;
            }
            hasLength = true;
            length = n;
        }
    }
    if (chunked) {
        a.body = Arrival::Body::Chunked;
        a.chunkAt = a.headerEnd;
    } else if (hasLength) {
        a.body = Arrival::Body::Length;
        a.length = length;
        if (length > limits.maxRequestBytes)
            a.refuse = 413;
    } else if (sameText(a.method, "POST") || sameText(a.method, "PUT")) {
        a.body = Arrival::Body::UntilEnd; // an old client: the body ends with the connection
    }
}

// Walks the chunks that have arrived; sets a.end after the last one.
void readChunks(Arrival& a, const std::string& in)
{
    for (;;) {
        const std::size_t nl = in.find('\n', a.chunkAt);
        if (nl == kNone) {
            if (in.size() - a.chunkAt > 1024)
                a.refuse = 400;
            return;
        }
        const std::string sizeLine = trimmed(in.substr(a.chunkAt, nl - a.chunkAt));
        const std::string digits = sizeLine.substr(0, sizeLine.find(';'));
        if (trimmed(digits).empty() || digits.size() > 15
            || digits.find_first_not_of("0123456789abcdefABCDEF") != kNone) {
            a.refuse = 400;
            return;
        }
        const std::size_t size = std::stoull(digits, nullptr, 16);
        if (size == 0) {
            // Trailer fields up to an empty line.
            std::size_t at = nl + 1;
            for (;;) {
                const std::size_t next = in.find('\n', at);
                if (next == kNone)
                    return;
                if (trimmed(in.substr(at, next - at)).empty()) {
                    a.end = next + 1;
                    return;
                }
                at = next + 1;
            }
        }
        const std::size_t dataEnd = nl + 1 + size;
        if (dataEnd + 1 > in.size())
            return;
        if (in[dataEnd] == '\n') {
            a.chunkAt = dataEnd + 1;
        } else if (in[dataEnd] == '\r') {
            if (dataEnd + 2 > in.size())
                return;
            a.chunkAt = dataEnd + 2;
        } else {
            a.refuse = 400;
            return;
        }
    }
}

// Looks at what has arrived; atEnd: the caller has closed its side.
void examine(Arrival& a, const std::string& in, bool atEnd, const ServerLimits& limits)
{
    if (a.headerEnd == kNone) {
        findHeaderEnd(a, in);
        if (a.headerEnd == kNone) {
            if (in.size() > limits.maxHeaderBytes)
                a.refuse = 431;
            else if (atEnd)
                a.refuse = in.empty() ? -1 : 400;
            return;
        }
        if (a.headerEnd > limits.maxHeaderBytes) {
            a.refuse = 431;
            return;
        }
        readHeader(a, in, limits);
        if (a.refuse)
            return;
    }
    if (in.size() - a.headerEnd > limits.maxRequestBytes + 64 * 1024) {
        a.refuse = 413;
        return;
    }
    switch (a.body) {
    case Arrival::Body::None: a.end = a.headerEnd; break;
    case Arrival::Body::Length:
        if (in.size() - a.headerEnd >= a.length)
            a.end = a.headerEnd + a.length;
        break;
    case Arrival::Body::Chunked: readChunks(a, in); break;
    case Arrival::Body::UntilEnd:
        if (atEnd)
            a.end = in.size();
        break;
    }
    if (a.end == kNone && !a.refuse && atEnd)
        a.refuse = 400; // the caller stopped sending before the request was whole
}

const char* reasonOf(int status)
{
    switch (status) {
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}

std::string refusal(int status)
{
    switch (status) {
    case 408: return plainAnswer(status, reasonOf(status), "the request did not arrive in time\n");
    case 413: return plainAnswer(status, reasonOf(status), "the request is too large\n");
    case 431: return plainAnswer(status, reasonOf(status), "the request header is too large\n");
    default: return plainAnswer(status, reasonOf(status), "the request is not a whole HTTP request\n");
    }
}

// ---- connections ---------------------------------------------------------

struct Connection
{
    enum class Phase { Reading, Working, Writing, Draining };

    int fd = -1;
    Phase phase = Phase::Reading;
    std::uint32_t client = 0; // the caller's address
    std::string in;
    std::size_t held = 0; // request bytes counted in the server's total
    Arrival arrival;
    std::string out;
    std::size_t sent = 0;
    Clock::time_point started;
    Clock::time_point lastByte;
    Clock::time_point deadline; // Writing and Draining
    bool askedToKeep = false;   // the request asked to keep the connection
    bool keepAfter = false;     // the answer keeps the connection for the next request
    bool kept = false;          // waiting for a further request on a kept connection
};

// The request's header asks in so many words to keep the connection (a
// caller that does not may read its answer up to the connection's end).
bool asksToKeep(const std::string& request, std::size_t headerEnd)
{
    std::string header = request.substr(0, headerEnd == kNone ? request.size() : headerEnd);
    std::transform(header.begin(), header.end(), header.begin(), ::tolower);
    return header.find("\nconnection: keep-alive") != kNone;
}

// The answer's header says the connection stays open.
bool keepsConnection(const std::string& answer)
{
    const std::size_t end = answer.find("\r\n\r\n");
    std::string header = answer.substr(0, end == kNone ? answer.size() : end);
    std::transform(header.begin(), header.end(), header.begin(), ::tolower);
    return header.find("\r\nconnection: keep-alive") != kNone;
}

struct Job
{
    std::uint64_t id = 0;
    std::string method;
    std::string path;
    std::string request;
    std::uint32_t client = 0; // the caller's address
};

// The serving threads: each takes the next request that has arrived and
// hands its answer back to the connection thread.
class Workers
{
public:
    Workers(int count, const qk::soap::BindingOptions& options) : m_options(options)
    {
        m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this] { serve(); });
    }
    ~Workers()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_stopping = true;
            m_jobs.clear();
        }
        m_ready.notify_all();
        for (std::thread& t : m_threads)
            t.join();
        if (m_wake >= 0)
            ::close(m_wake);
    }

    int wakeFd() const { return m_wake; }

    void add(Job job)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_jobs.push_back(std::move(job));
        }
        m_ready.notify_one();
    }

    std::vector<std::pair<std::uint64_t, std::string>> takeAnswers()
    {
        std::uint64_t count = 0;
        while (::read(m_wake, &count, sizeof count) > 0) {
        }
        std::lock_guard<std::mutex> lock(m_doneLock);
        return std::move(m_done);
    }

private:
    void serve()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(m_lock);
                m_ready.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                if (m_stopping)
                    break;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            setRequestAddress(job.client);
            qk::stepTrace("standin: serves", job.path.c_str());
            std::string answer = answerRequest(job.method, job.path, job.request, m_options);
            qk::stepTrace("standin: answered", job.path.c_str());
            {
                std::lock_guard<std::mutex> lock(m_doneLock);
                m_done.emplace_back(job.id, std::move(answer));
            }
            const std::uint64_t one = 1;
            [[maybe_unused]] ssize_t n = ::write(m_wake, &one, sizeof one);
        }
        closeThreadDatabase();
    }

    qk::soap::BindingOptions m_options;
    int m_wake = -1;
    std::vector<std::thread> m_threads;
    std::mutex m_lock;
    std::condition_variable m_ready;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::mutex m_doneLock;
    std::vector<std::pair<std::uint64_t, std::string>> m_done;
};

// ---- a request through a service's skeleton -----------------------------

// The skeleton reads the request from memory and writes its answer there,
// so that a serving thread never waits for a caller.
struct Buffers
{
    const std::string* in = nullptr;
    std::size_t at = 0;
    std::string out;
};
thread_local Buffers* t_buffers = nullptr;

std::size_t bufferRecv(struct soap*, char* data, std::size_t size)
{
    Buffers* b = t_buffers;
    if (!b)
        return 0;
    const std::size_t n = std::min(size, b->in->size() - b->at);
    std::memcpy(data, b->in->data() + b->at, n);
    b->at += n;
    return n;
}

int bufferSend(struct soap*, const char* data, std::size_t size)
{
    if (t_buffers)
        t_buffers->out.append(data, size);
    return SOAP_OK;
}

int keepOpen(struct soap*)
{
    return SOAP_OK;
}

// The runtime writes an HTTP header only for a context with a socket, and
// before a fault it checks that the socket takes data. Each serving thread
// gives it one end of a socket pair of its own that nothing is ever sent
// on; the bytes go through the buffers.
struct StandInSocket
{
    int ends[2] = {-1, -1};
    StandInSocket() { ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends); }
    ~StandInSocket()
    {
        for (int fd : ends)
            if (fd >= 0)
                ::close(fd);
    }
};
thread_local StandInSocket t_socket;

QString g_fileRoot;

} // namespace

QString fileRoot()
{
    return g_fileRoot;
}
void setFileRoot(const QString& folder)
{
    g_fileRoot = folder;
}

StandinServer::StandinServer(const qk::soap::BindingOptions& options, const ServerLimits& limits)
    : m_options(options), m_limits(limits)
{
}

StandinServer::~StandinServer()
{
    if (m_listen >= 0)
        ::close(m_listen);
}

bool StandinServer::listen(int port, QString* error)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(port));
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
        || ::listen(m_listen, 128) != 0) {
        if (error)
            *error = QString::fromUtf8("cannot listen on 127.0.0.1:%1: %2")
                         .arg(port)
                         .arg(QString::fromUtf8(std::strerror(errno)));
        return false;
    }
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    return true;
}

void StandinServer::run()
{
    // Request buffers of a megabyte or more are mapped on their own and
    // handed back when freed: the bound on what is held together is then
    // what the program takes, not what a heap grown by buffers that came
    // and went keeps.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const int threads = m_limits.workers > 0 ? m_limits.workers
                                             : std::clamp(int(std::thread::hardware_concurrency()), 4, 8);
    Workers workers(threads, m_options);
    std::map<std::uint64_t, Connection> connections;
    std::map<std::uint32_t, int> perClient; // connections by the caller's address
    std::size_t buffered = 0;               // request bytes held, all connections
    std::uint64_t nextId = 1;
    const auto seconds = [](int s) { return std::chrono::seconds(std::max(s, 1)); };

    // A request's bytes stop counting once it has been answered or dropped.
    auto release = [&](Connection& c) {
        buffered -= c.held;
        c.held = 0;
    };
    auto drop = [&](std::map<std::uint64_t, Connection>::iterator it) {
        release(it->second);
        ::close(it->second.fd);
        auto client = perClient.find(it->second.client);
        if (client != perClient.end() && --client->second <= 0)
            perClient.erase(client);
        return connections.erase(it);
    };
    // The connection that has been silent longest among those still
    // sending a request (of one address, or of all); end() when none.
    // A connection that has not sent a byte: a caller that served a
    // request on its connection, or is sending one, goes after these.
    const auto silent = [](const Connection& c) {
        return c.phase == Connection::Phase::Reading && !c.kept && c.in.empty();
    };
    auto idlest = [&](const std::uint32_t* client, bool silentOnly = false) {
        auto found = connections.end();
        for (int pass = 0; pass < 2 && found == connections.end(); ++pass) {
            for (auto it = connections.begin(); it != connections.end(); ++it) {
                const Connection& c = it->second;
                if (c.phase != Connection::Phase::Reading || (client && c.client != *client))
                    continue;
                if (pass == 0 && !silent(c))
                    continue;
                if (found == connections.end() || c.lastByte < found->second.lastByte)
                    found = it;
            }
            if (silentOnly)
                break;
        }
        return found;
    };
    // Sends what the socket takes now; true when all is sent.
    // Sends what the caller takes now. A caller that keeps taking its answer
    // keeps its time: a long answer (a large pool's relation list) read by
    // a busy client takes longer than the limit, which is for a pause.
    auto push = [this, seconds](Connection& c) {
        const Clock::time_point now = Clock::now();
        while (c.sent < c.out.size()) {
            const ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
            if (n > 0) {
                c.sent += std::size_t(n);
                c.deadline = now + seconds(m_limits.answerSeconds);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                return false;
            c.sent = c.out.size(); // the caller is gone: nothing more to send
        }
        return true;
    };
    auto startWriting = [&](Connection& c, std::string answer, Clock::time_point now) {
        release(c);
        c.phase = Connection::Phase::Writing;
        freeBuffer(c.in);
        c.keepAfter = c.askedToKeep && keepsConnection(answer);
        c.askedToKeep = false;
        c.out = std::move(answer);
        c.sent = 0;
        c.deadline = now + seconds(m_limits.answerSeconds);
    };
    // After the answer: no more to send; what the caller still sends is
    // read and dropped for a moment, so that closing does not reset the
    // connection before the caller has read the answer.
    auto finishWriting = [&](Connection& c, Clock::time_point now) {
        // A long answer (a large pool's relation list) was built from many
        // small pieces, all free now: the program hands their pages back
        // instead of keeping the size of its largest answer for good.
        if (c.out.size() >= kTrimAfterBytes) {
            freeBuffer(c.out);
            malloc_trim(0);
        }
        if (c.keepAfter) {
            // A kept connection waits for the caller's next request.
            c.phase = Connection::Phase::Reading;
            c.arrival = Arrival();
            freeBuffer(c.out);
            freeBuffer(c.in);
            c.kept = true;
            c.started = c.lastByte = now;
            return;
        }
        ::shutdown(c.fd, SHUT_WR);
        c.phase = Connection::Phase::Draining;
        freeBuffer(c.out);
        c.deadline = now + std::chrono::seconds(1);
    };
    auto refuse = [&](Connection& c, int status, Clock::time_point now) {
        startWriting(c, refusal(status), now);
        if (push(c))
            finishWriting(c, now);
    };
    auto took = [&](Connection& c, Clock::time_point now, bool atEnd) {
        Arrival& a = c.arrival;
        examine(a, c.in, atEnd, m_limits);
        if (a.refuse < 0)
            return false;
        if (a.refuse > 0) {
            startWriting(c, refusal(a.refuse), now);
            return true;
        }
        if (a.end != kNone) {
            c.in.resize(a.end);
            c.phase = Connection::Phase::Working;
            return true;
        }
        return true;
    };
    // A new caller is always taken: room is made by closing the idlest
    // connection of its own address when that holds its share, and of the
    // address that holds most when all places are taken.
    auto admit = [&](int fd, std::uint32_t client, Clock::time_point now) {
        // One address holds a few connections that sent nothing yet: more
        // of them push out its own oldest silent one, never a caller's
        // kept connection or request.
        int silentOfClient = 0;
        for (const auto& entry : connections)
            silentOfClient += entry.second.client == client && silent(entry.second) ? 1 : 0;
        if (silentOfClient >= m_limits.maxClientSilentConnections) {
            auto victim = idlest(&client, true);
            if (victim != connections.end())
                drop(victim);
        }
        if (perClient[client] >= m_limits.maxClientConnections) {
            auto victim = idlest(&client);
            if (victim == connections.end()) {
                ::close(fd);
                return;
            }
            drop(victim);
        }
        if (int(connections.size()) >= m_limits.maxConnections) {
            auto most = std::max_element(perClient.begin(), perClient.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
            auto victim = most == perClient.end() ? connections.end() : idlest(&most->first);
            if (victim == connections.end())
                victim = idlest(nullptr);
            if (victim == connections.end()) {
                ::close(fd);
                return;
            }
            drop(victim);
        }
        Connection& c = connections[nextId++];
        c.fd = fd;
        c.client = client;
        c.started = c.lastByte = now;
        ++perClient[client];
    };

    std::vector<pollfd> fds;
    std::vector<std::uint64_t> ids;
    while (!m_stop) {
        fds.clear();
        ids.clear();
        fds.push_back({workers.wakeFd(), POLLIN, 0});
        ids.push_back(0);
        fds.push_back({m_listen, POLLIN, 0});
        ids.push_back(0);
        const std::size_t firstConnection = fds.size();
        Clock::time_point next = Clock::now() + std::chrono::milliseconds(200);
        for (const auto& [id, c] : connections) {
            short events = 0;
            switch (c.phase) {
            case Connection::Phase::Reading:
                events = POLLIN;
                next = std::min(
                    {next, c.started + seconds(m_limits.requestSeconds), c.lastByte + seconds(m_limits.idleSeconds)});
                if (c.arrival.headerEnd == kNone)
                    next = std::min(next, c.started + seconds(m_limits.headerSeconds));
                break;
            case Connection::Phase::Writing:
                events = POLLOUT;
                next = std::min(next, c.deadline);
                break;
            case Connection::Phase::Draining:
                events = POLLIN;
                next = std::min(next, c.deadline);
                break;
            case Connection::Phase::Working: continue; // its hang-up is seen when the answer goes out
            }
            fds.push_back({c.fd, events, 0});
            ids.push_back(id);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        const int ready = ::poll(fds.data(), fds.size(), int(std::clamp<long long>(wait + 1, 0, 200)));
        if (ready < 0 && errno != EINTR)
            break;
        const Clock::time_point now = Clock::now();

        if (fds[0].revents & POLLIN) {
            for (auto& [id, answer] : workers.takeAnswers()) {
                auto it = connections.find(id);
                if (it == connections.end())
                    continue;
                qk::stepTrace("standin: answer out");
                startWriting(it->second, std::move(answer), now);
                if (push(it->second))
                    finishWriting(it->second, now);
            }
        }
        if (fds[1].revents & POLLIN) {
            // A bounded number per turn, so that the callers already here
            // are served too.
            for (int taken = 0; taken < 256; ++taken) {
                sockaddr_in peer{};
                socklen_t len = sizeof peer;
                const int fd = ::accept4(m_listen, reinterpret_cast<sockaddr*>(&peer), &len,
                                         SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0)
                    break;
                admit(fd, ntohl(peer.sin_addr.s_addr), now);
            }
        }
        // The most a request still arriving needs to grow its buffer this
        // turn, and which one: it waits until that fits with all held.
        std::size_t wanted = 0;
        std::uint64_t wanter = 0;
        for (std::size_t i = firstConnection; i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            auto it = connections.find(ids[i]);
            if (it == connections.end())
                continue;
            Connection& c = it->second;
            if (c.phase == Connection::Phase::Reading) {
                bool atEnd = false;
                bool failed = false;
                std::size_t turn = 0;
                char buffer[64 * 1024];
                while (turn < m_limits.readBytesPerTurn) {
                    // A buffer grows to twice its size, the old one copied
                    // meanwhile: both must fit with all that is held.
                    if (c.in.capacity() - c.in.size() < sizeof buffer) {
                        const std::size_t grown = std::max(c.in.size() + sizeof buffer, 2 * c.in.capacity());
                        if (buffered + grown > m_limits.maxBufferedBytes) {
                            if (grown > wanted) {
                                wanted = grown;
                                wanter = it->first;
                            }
                            break;
                        }
                    }
                    const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
                    if (n > 0) {
                        if (c.kept && c.in.empty())
                            c.started = now; // the next request's time starts with its first byte
                        // A request holds what its buffer takes, not what has
                        // arrived: a body of no stated length (chunked, or
                        // until the connection ends) grows as it comes.
                        c.in.append(buffer, std::size_t(n));
                        buffered = buffered - c.held + c.in.capacity();
                        c.held = c.in.capacity();
                        turn += std::size_t(n);
                        c.lastByte = now;
                        if (c.in.size() > m_limits.maxHeaderBytes + m_limits.maxRequestBytes + 128 * 1024)
                            break; // examine() refuses it
                        continue;
                    }
                    if (n == 0)
                        atEnd = true;
                    else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                        failed = true;
                    break;
                }
                if (failed || !took(c, now, atEnd)) {
                    drop(it);
                    continue;
                }
                if (c.phase == Connection::Phase::Working) {
                    c.askedToKeep = asksToKeep(c.in, c.arrival.headerEnd);
                    qk::stepTrace("standin: request in", c.arrival.path.c_str());
                    workers.add(Job{it->first, c.arrival.method, c.arrival.path, std::move(c.in), c.client});
                    c.in = std::string();
                } else if (c.phase == Connection::Phase::Writing && push(c)) {
                    finishWriting(c, now);
                }
            } else if (c.phase == Connection::Phase::Writing) {
                if (push(c))
                    finishWriting(c, now);
            } else if (c.phase == Connection::Phase::Draining) {
                char buffer[16 * 1024];
                ssize_t n;
                while ((n = ::recv(c.fd, buffer, sizeof buffer, 0)) > 0) {
                }
                if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                    drop(it);
            }
        }
        // Too many bytes held together, or wanted by a request that is
        // still arriving: the largest request still arriving is refused,
        // until the rest fits.
        while (buffered + wanted > m_limits.maxBufferedBytes) {
            auto largest = connections.end();
            for (auto it = connections.begin(); it != connections.end(); ++it) {
                if (it->second.phase == Connection::Phase::Reading
                    && (largest == connections.end() || it->second.held > largest->second.held))
                    largest = it;
            }
            if (largest == connections.end() || largest->second.held == 0)
                break; // what is held is being served; it goes with its answers
            if (largest->first == wanter)
                wanted = 0;
            refuse(largest->second, 413, now);
        }
        // Time limits: a request that has not arrived whole gets 408; an
        // answer the caller does not take, and a caller that does not
        // close, are dropped.
        for (auto it = connections.begin(); it != connections.end();) {
            Connection& c = it->second;
            if (c.phase == Connection::Phase::Reading && c.kept && c.in.empty()) {
                // A kept connection that no further request came on.
                if (now >= c.lastByte + seconds(m_limits.idleSeconds)) {
                    it = drop(it);
                    continue;
                }
            } else if (c.phase == Connection::Phase::Reading
                       && (now >= c.started + seconds(m_limits.requestSeconds)
                           || now >= c.lastByte + seconds(m_limits.idleSeconds)
                           || (c.arrival.headerEnd == kNone && now >= c.started + seconds(m_limits.headerSeconds)))) {
                refuse(c, 408, now);
            } else if ((c.phase == Connection::Phase::Writing || c.phase == Connection::Phase::Draining)
                       && now >= c.deadline) {
                it = drop(it);
                continue;
            }
            ++it;
        }
    }
    for (auto it = connections.begin(); it != connections.end();)
        it = drop(it);
}

std::string answerRequest(const std::string& method, const std::string& path, const std::string& request,
                          const qk::soap::BindingOptions& options)
{
    if (const ServeFunction* serve = Registry::instance().find(path)) {
        // What a request reads of positions is what their end dates left.
        endPositionsPastTheirEndDate();
        ConvertedTexts converted; // for both runs
        {
            RequestScope reader(false);
            std::string answer = (*serve)(request, options);
            if (!reader.conflicted())
                return reader.commit() ? answer : notKeptAnswer(path);
        }
        // Its reads may have missed a write that came in between: once
        // more, as the one writer from the start.
        RequestScope writer(true);
        std::string answer = (*serve)(request, options);
        return writer.commit() ? answer : notKeptAnswer(path);
    }
    std::string site;
    if (method == "GET" && answerSitePage(path, &site))
        return site;
    if (method == "GET" && path == "/") {
        std::string list = "stand-in platform server\n";
        for (const auto& e : Registry::instance().paths())
            list += e.first + " " + e.second + "\n";
        return plainAnswer(200, "OK", list);
    }
    return plainAnswer(404, "Not Found", "no service at " + path + "\n");
}

std::string serveBuffered(struct soap* soap, const std::string& request, int (*route)(struct soap*))
{
    Buffers buffers;
    buffers.in = &request;
    Buffers* outer = t_buffers;
    t_buffers = &buffers;
    soap->socket = t_socket.ends[0];
    // A caller that asks to keep its connection gets the answer that says so.
    soap_set_imode(soap, SOAP_IO_KEEPALIVE);
    soap_set_omode(soap, SOAP_IO_KEEPALIVE);
    soap->frecv = bufferRecv;
    soap->fsend = bufferSend;
    soap->fclose = keepOpen;
    soap->fpoll = keepOpen;
    serveRequest(soap, route);
    // A field an operation added to its answer's header is this answer's.
    soap->http_extra_header = nullptr;
    soap_destroy(soap);
    soap_end(soap);
    soap->socket = SOAP_INVALID_SOCKET; // never closed by the context
    t_buffers = outer;
    return std::move(buffers.out);
}

int serveRequest(struct soap* soap, int (*route)(struct soap*))
{
    soap_begin(soap);
    // As the runtime's own serving loop does for a context that may keep
    // its connection; the request's header may still close it.
    if (soap->imode & SOAP_IO_KEEPALIVE)
        soap->keep_alive = 1;
    const bool envelopeRead = soap_begin_recv(soap) == SOAP_OK && soap_envelope_begin_in(soap) == SOAP_OK;
    const int ownVersion = soap->namespaces && soap->namespaces[0].ns
                                   && std::strcmp(soap->namespaces[0].ns, kSoap12Envelope) == 0
                               ? 2
                               : 1;
    if (envelopeRead && soap->version != ownVersion) {
        // The runtime reads a SOAP 1.2 envelope at a SOAP 1.1 binding too
        // (its table accepts either for answers). A service answers only
        // its own version: VersionMismatch, in its own envelope (SOAP 1.1
        // section 4.4), without the request's namespace URIs.
        for (::Namespace* p = soap->local_namespaces; p && p->id; ++p) {
            if (p->out) {
                SOAP_FREE(soap, p->out);
                p->out = nullptr;
            }
        }
        soap->version = ownVersion;
        soap->error = SOAP_VERSIONMISMATCH;
        return soap_send_fault(soap);
    }
    if (!envelopeRead || soap_recv_header(soap) || soap_body_begin_in(soap)) {
        // The runtime leaves a body that is no envelope of this binding's SOAP
        // version to the application (an HTTP status above SOAP_STOP) and
        // would close without an answer.
        if (soap->error >= SOAP_STOP) {
            // Answer in the binding's own SOAP version, whatever came in.
            const ::Namespace* table = soap->local_namespaces ? soap->local_namespaces : soap->namespaces;
            soap->version = table && table[0].ns && std::strcmp(table[0].ns, kSoap12Envelope) == 0 ? 2 : 1;
            const char* colon = std::strchr(soap->tag, ':');
            const char* local = colon ? colon + 1 : soap->tag;
            if (std::strcmp(local, "Envelope") == 0)
                soap->error = SOAP_VERSIONMISMATCH;
            else
                soap_sender_fault(soap, "The request is not a SOAP envelope", nullptr);
        }
        return soap_send_fault(soap);
    }
    if (route(soap) == SOAP_OK || soap->error == SOAP_OK || soap->error >= SOAP_STOP)
        return SOAP_OK;
    if (soap->error == SOAP_NO_METHOD && !*soap->tag) {
        // An empty body: say which SOAP action has no operation.
        const std::string why = std::string("No operation without a request element for SOAP action \"")
                                + (soap->action ? soap->action : "") + "\"";
        soap_sender_fault(soap, soap_strdup(soap, why.c_str()), nullptr);
    }
    return soap_send_fault(soap);
}

Registry& Registry::instance()
{
    static Registry registry;
    return registry;
}

void Registry::add(const std::string& path, const std::string& name, ServeFunction serve)
{
    m_entries[path] = Entry{name, std::move(serve)};
}

const ServeFunction* Registry::find(const std::string& path) const
{
    auto it = m_entries.find(path);
    return it == m_entries.end() ? nullptr : &it->second.serve;
}

std::map<std::string, std::string> Registry::paths() const
{
    std::map<std::string, std::string> out;
    for (const auto& e : m_entries)
        out[e.first] = e.second.name;
    return out;
}

} // namespace qk::standin
