// The stand-in server stays available: an import converts its files
// without holding the database's one write slot, and hundreds of held
// connections and large bodies on their way in keep no other caller from
// logging in. The tests hold the load and check that the other callers get
// through while it lasts; the deadlines are generous, not measurements, and
// the server's own time limits are set beyond them, so that on a slow
// machine nothing held is let go by the clock before the checks are done.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "StandinLogin.h"
#include "StandinProcess.h"
#include "TalentpoolServiceClient.h"
#include "soap/common/Binding.h"
#include "soap/common/Envelope.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kAccount = "/common/services/AccountService";
const char* const kPool = "/hr/services/TalentpoolService.TalentpoolServiceHttpSoap11Endpoint/";
const char* const kHr = "h0000000-0000-4000-8000-000000000001";  // hr_demo
const char* const kRnd = "k0000000-0000-4000-8000-000000000002"; // hr_demo's 研发

const std::string kLogin = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                           "<SOAP-ENV:Body><ns1:loginUser "
                           "xmlns:ns1=\"http://impl.account.business.service.qk.example.com/\">"
                           "<username>hr_demo</username><password>demo1234</password>"
                           "</ns1:loginUser></SOAP-ENV:Body></SOAP-ENV:Envelope>";

// A connection to the server from one of the loopback addresses (each is a
// caller of its own to the server); blocking or not.
int connectFrom(const char* from, int port, bool blocking)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
    if (fd < 0)
        return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0
        && (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 || errno == EINPROGRESS))
        return fd;
    ::close(fd);
    return -1;
}

bool sendAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// One login from 127.0.0.1, connection included; the answer, or what came
// before the deadline.
std::string login(int port, int ms)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    const auto left = [&] {
        return int(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
    };
    const int fd = connectFrom("127.0.0.1", port, false);
    if (fd < 0)
        return std::string();
    pollfd p{fd, POLLOUT, 0};
    std::string out;
    if (::poll(&p, 1, left()) == 1 && (p.revents & POLLOUT)) {
        const std::string request = std::string("POST ") + kAccount
                                    + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\n"
                                      "Content-Length: "
                                    + std::to_string(kLogin.size()) + "\r\n\r\n" + kLogin;
        std::size_t done = 0;
        while (done < request.size() && left() > 0) {
            const ssize_t n = ::send(fd, request.data() + done, request.size() - done, MSG_NOSIGNAL);
            if (n > 0)
                done += std::size_t(n);
            else if (errno != EAGAIN)
                break;
        }
        while (left() > 0) {
            pollfd in{fd, POLLIN, 0};
            if (::poll(&in, 1, left()) <= 0)
                continue;
            char buffer[16 * 1024];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            out.append(buffer, std::size_t(n));
        }
    }
    ::close(fd);
    return out;
}

// Connections opened and kept open without a byte sent, from one address,
// until the test ends; closed() counts those the server closed.
class HeldConnections
{
public:
    HeldConnections(const char* from, int port, int count)
    {
        for (int i = 0; i < count; ++i) {
            const int fd = connectFrom(from, port, false);
            if (fd >= 0)
                m_fds.push_back(fd);
        }
    }
    ~HeldConnections()
    {
        for (int fd : m_fds)
            ::close(fd);
    }
    int opened() const { return int(m_fds.size()); }
    // Waits (at most ms) until the server has taken every one of them;
    // how many it has taken (a connection it closed again counts).
    int waitTaken(int ms) const
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            std::vector<pollfd> polled;
            for (int fd : m_fds)
                polled.push_back({fd, POLLOUT, 0});
            ::poll(polled.data(), polled.size(), 0);
            int taken = 0;
            for (const pollfd& p : polled)
                taken += (p.revents & (POLLOUT | POLLHUP | POLLERR)) ? 1 : 0;
            if (taken == opened() || Clock::now() >= deadline)
                return taken;
            QThread::msleep(50);
        }
    }
    int closed() const
    {
        std::vector<pollfd> polled;
        for (int fd : m_fds)
            polled.push_back({fd, POLLIN, 0});
        ::poll(polled.data(), polled.size(), 0);
        int n = 0;
        for (const pollfd& p : polled)
            n += (p.revents & (POLLIN | POLLHUP | POLLERR)) ? 1 : 0;
        return n;
    }

private:
    std::vector<int> m_fds;
};

// Where the senders of large bodies wait for each other: every body is
// on its way in at once, however the machine schedules their threads.
class Meeting
{
public:
    explicit Meeting(int expected) : m_left(expected) {}
    // Waits until all have come (or stop is set, or a generous limit passes).
    void arriveAndWait(const std::atomic<bool>& stop)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (--m_left <= 0)
            m_all.notify_all();
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(120);
        while (m_left > 0 && !stop && Clock::now() < deadline)
            m_all.wait_for(lock, std::chrono::milliseconds(100));
    }

private:
    std::mutex m_lock;
    std::condition_variable m_all;
    int m_left;
};

// A request whose chunked body keeps coming, up to `bytes`, from its own
// address; what the server answered, once it has. With a meeting, the
// sender stops short of its last chunks until every sender of the meeting
// has come as far (or has been answered).
class LargeBody
{
public:
    // Chunked, or (untilClose) with no length, ending with the connection.
    LargeBody(const char* from, int port, std::size_t bytes, Meeting* meeting = nullptr, bool untilClose = false)
        : m_untilClose(untilClose)
    {
        m_thread = std::thread([this, from, port, bytes, meeting] { send(from, port, bytes, meeting); });
    }
    ~LargeBody()
    {
        m_stop = true;
        m_thread.join();
    }
    std::string answer()
    {
        m_thread.join();
        m_thread = std::thread([] {});
        return m_answer;
    }

private:
    void send(const char* from, int port, std::size_t bytes, Meeting* meeting)
    {
        const int fd = connectFrom(from, port, true);
        const std::size_t meetAt = bytes > (2 << 20) ? bytes - (2 << 20) : 0;
        bool met = !meeting;
        const auto meet = [&] {
            if (!met)
                meeting->arriveAndWait(m_stop);
            met = true;
        };
        if (fd < 0) {
            meet();
            return;
        }
        std::string head = std::string("POST ") + kAccount
                           + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\n"
                           + (m_untilClose ? "\r\n" : "Transfer-Encoding: chunked\r\n\r\n");
        const std::string chunk = m_untilClose ? std::string(0x10000, 'x')
                                               : "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
        bool sending = sendAll(fd, head);
        for (std::size_t sent = 0; sending && sent < bytes && !m_stop; sent += 0x10000) {
            if (sent >= meetAt)
                meet();
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 0) > 0)
                break; // answered (refused) before the end
            sending = sendAll(fd, chunk);
        }
        meet();
        if (sending && !m_stop) {
            if (m_untilClose)
                ::shutdown(fd, SHUT_WR);
            else
                sendAll(fd, "0\r\n\r\n");
        }
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(120);
        while (!m_stop && Clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            m_answer.append(buffer, std::size_t(n));
        }
        ::close(fd);
    }

    const bool m_untilClose;
    std::atomic<bool> m_stop{false};
    std::string m_answer;
    std::thread m_thread;
};

void allowManyFiles()
{
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, 8192);
    ::setrlimit(RLIMIT_NOFILE, &files);
}

bool startsWith(const std::string& text, const char* start)
{
    return text.compare(0, std::strlen(start), start) == 0;
}

// Time-outs long enough that a held connection is only closed to make
// room, never by its time.
QStringList patientTimeouts()
{
    return {QStringLiteral("--header-timeout"),  QStringLiteral("600"),
            QStringLiteral("--read-timeout"),    QStringLiteral("600"),
            QStringLiteral("--request-timeout"), QStringLiteral("600")};
}

} // namespace

// A thousand connections held open from two addresses (one of them the
// address the logins come from), more than the server takes at once (and
// more than its listen queue holds besides), and
// eight bodies of 12 MB on their way in, together more than it holds: the
// logins of another caller go through all the while, and the largest
// bodies are refused although each is within the limit of one request.
TEST(StandinLoad, HeldConnectionsAndLargeBodiesKeepNoOneOut)
{
    allowManyFiles();
    qk::test::StandinProcess server(patientTimeouts());
    ASSERT_TRUE(server.ok()) << server.errorOutput().constData();
    const int port = server.port();

    HeldConnections sameAddress("127.0.0.1", port, 500);
    HeldConnections otherAddress("127.0.0.2", port, 500);
    // All eight on their way in at once: each stops 2 MB short of its end
    // until the others have come as far, so that the server, reading what
    // they sent, holds more than it may together, whatever the order the
    // machine runs them in.
    const std::vector<const char*> senders = {"127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6",
                                              "127.0.0.7", "127.0.0.8", "127.0.0.9", "127.0.0.10"};
    Meeting meeting(int(senders.size()));
    std::vector<std::unique_ptr<LargeBody>> bodies;
    for (const char* from : senders)
        bodies.push_back(std::make_unique<LargeBody>(from, port, std::size_t(12) << 20, &meeting));
    ASSERT_EQ(500, sameAddress.opened());
    ASSERT_EQ(500, otherAddress.opened());
    // Every caller is taken, however many hold on.
    EXPECT_EQ(500, sameAddress.waitTaken(120000));
    EXPECT_EQ(500, otherAddress.waitTaken(120000));

    for (int i = 0; i < 10; ++i) {
        const std::string answer = login(port, 60000);
        EXPECT_TRUE(startsWith(answer, "HTTP/1.1 200")) << "login " << i << ": " << answer.substr(0, 200);
        EXPECT_NE(std::string::npos, answer.find("<accountName>hr_demo</accountName>")) << "login " << i;
    }
    EXPECT_GT(sameAddress.closed() + otherAddress.closed(), 0) << "the server made room by closing held ones";

    int refused = 0;
    for (auto& body : bodies)
        refused += startsWith(body->answer(), "HTTP/1.1 413") ? 1 : 0;
    EXPECT_GE(refused, 1) << "more than the server holds together came in";
    EXPECT_LT(refused, 8) << "the ones that fit are read whole";
}

// The most memory the process has taken, in kB (its high-water mark).
long peakKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Bodies that say no length, chunked or ending with the connection, are
// held within the server's bound together as any others: many large ones
// at once raise what the server takes by little more than the bound, each
// is refused, and a login goes through after them.
TEST(StandinLoad, BodiesWithoutALengthStayWithinTheBoundTogether)
{
    allowManyFiles();
    qk::test::StandinProcess server(patientTimeouts());
    ASSERT_TRUE(server.ok()) << server.errorOutput().constData();
    ASSERT_TRUE(startsWith(login(server.port(), 60000), "HTTP/1.1 200"));
    const long before = peakKb(server.pid());
    ASSERT_GT(before, 0);
    std::vector<std::string> senders;
    for (int i = 0; i < 32; ++i)
        senders.push_back("127.0.1." + std::to_string(i + 1));
    std::vector<std::unique_ptr<LargeBody>> bodies;
    for (int i = 0; i < 32; ++i)
        bodies.push_back(std::make_unique<LargeBody>(senders[std::size_t(i)].c_str(), server.port(),
                                                     std::size_t(24) << 20, nullptr, i % 4 != 0));
    int refused = 0;
    for (auto& body : bodies)
        refused += startsWith(body->answer(), "HTTP/1.1 413") ? 1 : 0;
    EXPECT_EQ(32, refused) << "each is larger than one request may be";
    const long grown = peakKb(server.pid()) - before;
    EXPECT_LT(grown, 96 * 1024) << "kB above what the server took before (its bound: 64 MB)";
    EXPECT_TRUE(startsWith(login(server.port(), 60000), "HTTP/1.1 200"));
}

// One request and its whole answer on a kept connection (blocking), or// One request and its whole answer on a kept
// connection (blocking), or what came before the deadline.
std::string exchange(int fd, int ms)
{
    const std::string request = std::string("POST ") + kAccount
                                + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n"
                                  "Content-Type: text/xml; charset=utf-8\r\nContent-Length: "
                                + std::to_string(kLogin.size()) + "\r\n\r\n" + kLogin;
    if (!sendAll(fd, request))
        return std::string();
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    std::string out;
    while (Clock::now() < deadline) {
        const std::size_t end = out.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::string head = out.substr(0, end);
            std::transform(head.begin(), head.end(), head.begin(), ::tolower);
            const std::size_t at = head.find("content-length:");
            if (at != std::string::npos && out.size() >= end + 4 + std::stoul(head.substr(at + 15)))
                return out;
        }
        pollfd in{fd, POLLIN, 0};
        if (::poll(&in, 1, 100) <= 0)
            continue;
        char buffer[16 * 1024];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        out.append(buffer, std::size_t(n));
    }
    return out;
}

// Six hundred connections that send nothing, from the address a client
// works from: the client's kept connection, which served its login, serves
// its next request, and twenty logins of its own go through meanwhile.
TEST(StandinLoad, SilentConnectionsPushOutNoCallersKeptConnection)
{
    allowManyFiles();
    qk::test::StandinProcess server(patientTimeouts());
    ASSERT_TRUE(server.ok()) << server.errorOutput().constData();
    const int port = server.port();
    const int kept = connectFrom("127.0.0.1", port, true);
    ASSERT_GE(kept, 0);
    const std::string first = exchange(kept, 60000);
    ASSERT_TRUE(startsWith(first, "HTTP/1.1 200")) << first.substr(0, 200);

    std::vector<std::unique_ptr<HeldConnections>> flood;
    for (int i = 0; i < 6; ++i) {
        flood.push_back(std::make_unique<HeldConnections>("127.0.0.1", port, 100));
        EXPECT_EQ(100, flood.back()->waitTaken(120000));
    }
    int through = 0;
    for (int i = 0; i < 20; ++i)
        through += startsWith(login(port, 60000), "HTTP/1.1 200") ? 1 : 0;
    EXPECT_EQ(20, through);
    const std::string second = exchange(kept, 60000);
    EXPECT_TRUE(startsWith(second, "HTTP/1.1 200")) << "the kept connection: " << second.substr(0, 200);
    EXPECT_NE(std::string::npos, second.find("<accountName>hr_demo</accountName>"));
    ::close(kept);
}

// An import whose files take long to convert (the conversion tool waits
// until the test lets it go) does not hold up another write: a new
// catalogue is stored meanwhile. Then the import finishes with its
// results, each file converted once although the import had to run again
// after that write.
TEST(StandinImport, ConvertingFilesHoldsUpNoOtherWrite)
{
    QTemporaryDir app;
    QTemporaryDir files;
    QTemporaryDir marks;
    const QString program = app.filePath(QStringLiteral("standin_server"));
    ASSERT_TRUE(QFile::copy(qk::test::StandinProcess::programPath(), program));
    QFile tool(app.filePath(QStringLiteral("tool")));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    const QByteArray mark = QFile::encodeName(marks.path());
    tool.write("#!/bin/sh\n"
               "echo \"$2\" >> '"
               + mark
               + "/calls'\n"
                 "n=0\n"
                 "while [ ! -e '"
               + mark
               + "/release' ] && [ $n -lt 6000 ]; do sleep 0.1; n=$((n+1)); done\n"
                 "name=$(basename \"$2\" .docx)\n"
                 "printf '<html><body><p>姓名：%s 手机：1390000%s</p></body></html>' \"$name\" \"$n\" > \"$3\"\n");
    tool.close();
    ASSERT_TRUE(tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The recruiter's own upload folder, where his file identity puts the run.
    const QString run = QStringLiteral("users/") + QLatin1String(kHr) + QStringLiteral("/import/batch/");
    ASSERT_TRUE(QDir().mkpath(files.filePath(run)));
    for (const char* name : {"林一.docx", "林二.docx"}) {
        QFile f(files.filePath(run + QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK\x03\x04"); // a zip archive, as a word-processor file is
    }
    qk::test::StandinProcess server({QStringLiteral("--files"), files.path()}, 60000, program);
    ASSERT_TRUE(server.ok()) << server.errorOutput().constData();
    const std::string url = server.url(kPool);
    std::string why;
    ASSERT_TRUE(qk::test::loginAs(url, "hr_demo", &why)) << why;

    std::atomic<bool> imported{false};
    int success = -1;
    std::thread import([&] {
        TalentpoolService::TalentpoolServiceSoap11BindingProxy proxy;
        qk::soap::prepareProxy(proxy, TalentpoolService::serviceDescription(), url.c_str());
        proxy.recv_timeout = 120;
        TalentpoolService::_ns1__importResumeCatalog req;
        std::string folder = "/import/batch/", catalog = kRnd, hr = kHr;
        req.filePath = &folder[0];
        req.id = &catalog[0];
        req.hrId = &hr[0];
        TalentpoolService::_ns1__importResumeCatalogResponse resp;
        if (proxy.importResumeCatalog(&req, resp) == SOAP_OK && resp.return_ && resp.return_->successNum)
            success = *resp.return_->successNum;
        imported = true;
    });
    struct Release
    {
        QString path;
        std::thread& thread;
        ~Release()
        {
            QFile(path).open(QIODevice::WriteOnly);
            if (thread.joinable())
                thread.join();
        }
    } release{marks.filePath(QStringLiteral("release")), import};

    // The conversion has begun and waits.
    for (int i = 0; i < 2400 && !QFileInfo::exists(marks.filePath(QStringLiteral("calls"))); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(marks.filePath(QStringLiteral("calls"))));

    // Another write is stored meanwhile.
    TalentpoolService::TalentpoolServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, TalentpoolService::serviceDescription(), url.c_str());
    proxy.recv_timeout = 120;
    TalentpoolService::ns16__TalentCatalogVo catalog;
    std::string name = "新目录", father = kRnd, hr = kHr;
    catalog.catalogName = &name[0];
    catalog.fatherCatalogId = &father[0];
    catalog.hrId = &hr[0];
    TalentpoolService::_ns1__createTalentCatalog create;
    create.talentCatalogVo = &catalog;
    TalentpoolService::_ns1__createTalentCatalogResponse created;
    ASSERT_EQ(SOAP_OK, proxy.createTalentCatalog(&create, created)) << qk::soap::errorText(&proxy);
    EXPECT_TRUE(created.return_ && *created.return_);
    EXPECT_FALSE(imported) << "the import still waits for its conversions";

    QFile(marks.filePath(QStringLiteral("release"))).open(QIODevice::WriteOnly);
    import.join();
    EXPECT_EQ(2, success);
    QFile calls(marks.filePath(QStringLiteral("calls")));
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
    EXPECT_EQ(2, calls.readAll().count('\n')) << "each file converted once";
    qk::soap::resetHeaderUserNameForTests();
}
