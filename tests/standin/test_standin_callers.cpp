// The stand-in server with many callers at once, over raw sockets: callers
// that send nothing, stop half-way or send a byte a second hold only their
// own connection, get a time-out answer when their limit passes, and never
// keep another caller from logging in; requests that are not whole HTTP
// requests, or too large, are refused at once.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "StandinProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kAccount = "/common/services/AccountService";
const char* const kUserInfo = "/hr/services/UserInfoService.UserInfoServiceHttpSoap11Endpoint/";

const std::string kLogin = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                           "<SOAP-ENV:Body><ns1:loginUser "
                           "xmlns:ns1=\"http://impl.account.business.service.qk.example.com/\">"
                           "<username>hr_demo</username><password>demo1234</password>"
                           "</ns1:loginUser></SOAP-ENV:Body></SOAP-ENV:Envelope>";
const std::string kEmpty11 = "<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
                             "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                             "<SOAP-ENV:Body></SOAP-ENV:Body></SOAP-ENV:Envelope>";

std::string postHead(const char* path, std::size_t length, const std::string& extra = std::string())
{
    return std::string("POST ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\n"
           + extra + "Content-Length: " + std::to_string(length) + "\r\n\r\n";
}

int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(port));
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
        return fd;
    if (fd >= 0)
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

// What the server sends until it closes, or until ms have passed.
std::string readAnswer(int fd, int ms)
{
    std::string out;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return out;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(left)) <= 0)
            continue;
        char buffer[16 * 1024];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return out;
        out.append(buffer, std::size_t(n));
    }
}

// Whether anything (data or the end) has come from the server yet.
bool heardFrom(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

// One request, sent whole; the answer, or what came within ms.
std::string exchange(int port, const std::string& request, int ms)
{
    const int fd = connectTo(port);
    if (fd < 0)
        return std::string();
    std::string answer = sendAll(fd, request) ? readAnswer(fd, ms) : std::string();
    ::close(fd);
    return answer;
}

bool startsWith(const std::string& text, const char* start)
{
    return text.compare(0, std::strlen(start), start) == 0;
}

class StandinCallers : public ::testing::Test
{
protected:
    // Short limits, so that the time-outs come within the test: a pause of
    // 3 s, or 6 s for the whole request.
    static void SetUpTestSuite()
    {
        server = new qk::test::StandinProcess({QStringLiteral("--read-timeout"), QStringLiteral("3"),
                                               QStringLiteral("--request-timeout"), QStringLiteral("6")});
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(server->ok()) << server->errorOutput().constData(); }

    inline static qk::test::StandinProcess* server = nullptr;
};

namespace {

// Callers that hold the server's attention without finishing a request:
// silent ones (more than the server has serving threads), one whose header
// promises more envelope than ever comes, and a whole login sent one byte
// a second.
struct SlowAndSilent
{
    std::vector<int> silent;
    int truncated = -1;
    int slow = -1;
    std::atomic<bool> stop{false};
    std::thread dripping;

    explicit SlowAndSilent(int port)
    {
        for (int i = 0; i < 12; ++i)
            silent.push_back(connectTo(port));
        truncated = connectTo(port);
        if (truncated >= 0)
            sendAll(truncated, postHead(kAccount, kLogin.size()) + kLogin.substr(0, 100));
        slow = connectTo(port);
        dripping = std::thread([this] {
            const std::string request = postHead(kAccount, kLogin.size()) + kLogin;
            for (char c : request) {
                if (stop || !sendAll(slow, std::string(1, c)))
                    return;
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
        });
    }
    ~SlowAndSilent()
    {
        stop = true;
        dripping.join();
        for (int fd : silent)
            ::close(fd);
        ::close(truncated);
        ::close(slow);
    }
    bool connected() const
    {
        return truncated >= 0 && slow >= 0 && std::all_of(silent.begin(), silent.end(), [](int fd) { return fd >= 0; });
    }
};

} // namespace

// Another caller logs in while they hold on. The server's own time limits
// are set far beyond the test, so that they all still hold on when the
// login is answered, however slow the machine; the deadline is generous.
TEST(StandinCallersHolding, SlowAndSilentCallersDoNotHoldOthers)
{
    qk::test::StandinProcess server({QStringLiteral("--header-timeout"), QStringLiteral("600"),
                                     QStringLiteral("--read-timeout"), QStringLiteral("600"),
                                     QStringLiteral("--request-timeout"), QStringLiteral("600")});
    ASSERT_TRUE(server.ok()) << server.errorOutput().constData();
    SlowAndSilent holding(server.port());
    ASSERT_TRUE(holding.connected());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // a few of the slow caller's bytes

    const std::string login = exchange(server.port(), postHead(kAccount, kLogin.size()) + kLogin, 60000);
    ASSERT_TRUE(startsWith(login, "HTTP/1.1 200")) << login.substr(0, 300);
    EXPECT_NE(std::string::npos, login.find("<accountName>hr_demo</accountName>")) << login.substr(0, 300);
    EXPECT_FALSE(heardFrom(holding.slow)) << "the slow caller is still sending";
    EXPECT_FALSE(heardFrom(holding.truncated)) << "the truncated envelope still waits";
    for (int fd : holding.silent)
        EXPECT_FALSE(heardFrom(fd)) << "a silent caller still waits";
}

// Each of them is answered with a time-out when its limit passes: a pause
// too long, or the whole request taking too long. The deadline is generous:
// it only ends the wait for a server that never answers.
TEST_F(StandinCallers, SlowAndSilentCallersAreTimedOut)
{
    SlowAndSilent holding(server->port());
    ASSERT_TRUE(holding.connected());
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    const auto left = [&] {
        return int(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
    };
    for (int fd : holding.silent)
        EXPECT_TRUE(startsWith(readAnswer(fd, left()), "HTTP/1.1 408")) << "silent caller";
    EXPECT_TRUE(startsWith(readAnswer(holding.truncated, left()), "HTTP/1.1 408")) << "truncated envelope";
    const std::string slowAnswer = readAnswer(holding.slow, left());
    EXPECT_TRUE(startsWith(slowAnswer, "HTTP/1.1 408")) << "slow caller: " << slowAnswer;
}

// How a request is framed does not matter, only that it is whole: a body
// in chunks, or a request that comes in small pieces.
TEST_F(StandinCallers, WholeRequestsInAnyFraming)
{
    const int port = server->port();
    // The session of a login, which the request carries as the client does.
    const std::string login = exchange(port, postHead(kAccount, kLogin.size()) + kLogin, 5000);
    const std::size_t cookie = login.find("Set-Cookie: ");
    ASSERT_NE(std::string::npos, cookie) << login.substr(0, 300);
    const std::string session = login.substr(cookie + 12, login.find(';', cookie) - cookie - 12);
    std::string chunked = std::string("POST ") + kUserInfo
                          + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\n"
                            "SOAPAction: \"urn:getBalanceCreditsRate\"\r\nCookie: "
                          + session + "\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (std::size_t at = 0; at < kEmpty11.size(); at += 40) {
        const std::string piece = kEmpty11.substr(at, 40);
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        chunked += size + piece + "\r\n";
    }
    chunked += "0\r\n\r\n";
    const std::string a = exchange(port, chunked, 5000);
    EXPECT_TRUE(startsWith(a, "HTTP/1.1 200")) << a.substr(0, 300);
    EXPECT_NE(std::string::npos, a.find(">10<")) << a;

    const std::string request = postHead(kAccount, kLogin.size()) + kLogin;
    const int fd = connectTo(port);
    ASSERT_GE(fd, 0);
    for (std::size_t at = 0; at < request.size(); at += 7) {
        ASSERT_TRUE(sendAll(fd, request.substr(at, 7)));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string b = readAnswer(fd, 5000);
    ::close(fd);
    EXPECT_TRUE(startsWith(b, "HTTP/1.1 200")) << b.substr(0, 300);
    EXPECT_NE(std::string::npos, b.find("<accountName>hr_demo</accountName>"));
}

// What is no whole HTTP request, or larger than any request of the client,
// is refused at once and the connection closed.
TEST_F(StandinCallers, RefusesBrokenAndOversizedRequests)
{
    struct Case
    {
        const char* what;
        std::string request;
        bool halfClose; // the caller closes its side after sending
        const char* status;
    };
    const std::string bigField = "X-Filler: " + std::string(70 * 1024, 'a') + "\r\n";
    const std::vector<Case> cases = {
        {"header without end, too long", "POST / HTTP/1.1\r\n" + bigField, false, "HTTP/1.1 431"},
        {"body longer than any request", postHead(kAccount, std::size_t(1) << 30), false, "HTTP/1.1 413"},
        {"body of 60 MB, before a byte of it", postHead(kAccount, std::size_t(60) << 20), false, "HTTP/1.1 413"},
        {"body a byte above the largest request", postHead(kAccount, (std::size_t(16) << 20) + 1), false,
         "HTTP/1.1 413"},
        {"length that is no number", "POST / HTTP/1.1\r\nContent-Length: 12x\r\n\r\n", false, "HTTP/1.1 400"},
        {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", false, "HTTP/1.1 400"},
        {"chunk size that is no number",
         std::string("POST ") + kAccount + " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n", false,
         "HTTP/1.1 400"},
        {"caller stops before the body is whole", postHead(kAccount, 500) + "<a/>", true, "HTTP/1.1 400"},
    };
    for (const Case& c : cases) {
        const int fd = connectTo(server->port());
        ASSERT_GE(fd, 0) << c.what;
        sendAll(fd, c.request);
        if (c.halfClose)
            ::shutdown(fd, SHUT_WR);
        // Long before the 3 s pause limit.
        const std::string answer = readAnswer(fd, 2000);
        ::close(fd);
        EXPECT_TRUE(startsWith(answer, c.status)) << c.what << ": " << answer.substr(0, 200);
    }
}

} // namespace
