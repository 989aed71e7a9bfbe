// The stand-in server's dispatch by endpoint path, the registration of
// service handlers, the faults of operations no handler defines, and the
// creation of its database, run in-process.

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "InProcessStandin.h"
#include "Sample12ServiceClient.h"
#include "Sample12ServiceServer.h"
#include "SampleServiceClient.h"
#include "SampleServiceServer.h"
#include "standin/StandinRegistry.h"

QK_STANDIN_SERVICE(SampleService::SampleServiceSoap11BindingService, SampleService::serviceDescription,
                   "/hr/services/SampleService")
QK_STANDIN_SERVICE(Sample12Service::Sample12ServiceSoap12BindingService, Sample12Service::serviceDescription,
                   "/services/Sample12Service")
// Dispatch is shown without a login.
QK_STANDIN_OPEN_BEFORE_LOGIN(SampleService::serviceDescription, "ping", "echoResume")
QK_STANDIN_OPEN_BEFORE_LOGIN(Sample12Service::serviceDescription, "ping")

// A handler that reads the seeded database.
int SampleService::SampleServiceSoap11BindingService::ping(_ns1__ping* req, _ns1__pingResponse& resp)
{
    QSqlQuery q(qk::standin::database());
    q.prepare(QStringLiteral("SELECT real_name FROM account WHERE account_name = ?"));
    q.addBindValue(QString::fromUtf8(req->text ? req->text : ""));
    if (!q.exec() || !q.next())
        return soap_senderfault("no such account", nullptr);
    resp.return_ = soap_strdup(this, q.value(0).toString().toUtf8().constData());
    return SOAP_OK;
}

TEST(StandinDispatch, ServesRegisteredServicesByPath)
{
    qk::test::InProcessStandin server;
    ASSERT_TRUE(server.ok()) << server.error().toStdString();

    const std::string base = server.url("");
    {
        std::string url = base + "/hr/services/SampleService";
        SampleService::SampleServiceSoap11BindingProxy proxy;
        qk::soap::prepareProxy(proxy, SampleService::serviceDescription(), url.c_str());
        SampleService::_ns1__ping req;
        req.text = const_cast<char*>("hr_demo");
        SampleService::_ns1__pingResponse resp;
        ASSERT_EQ(SOAP_OK, proxy.ping(&req, resp)) << qk::soap::errorText(&proxy);
        ASSERT_NE(nullptr, resp.return_);
        EXPECT_STREQ("王敏", resp.return_);

        req.text = const_cast<char*>("nobody' OR '1'='1");
        EXPECT_NE(SOAP_OK, proxy.ping(&req, resp));
        EXPECT_NE(std::string::npos, qk::soap::errorText(&proxy).find("no such account"));

        // An operation that no handler defines answers with a fault.
        SampleService::_ns1__echoResume er;
        SampleService::_ns1__echoResumeResponse eresp;
        EXPECT_NE(SOAP_OK, proxy.echoResume(&er, eresp));
        EXPECT_NE(std::string::npos, qk::soap::errorText(&proxy).find("echoResume is not implemented"))
            << qk::soap::errorText(&proxy);
    }
    {
        std::string url = base + "/services/Sample12Service";
        Sample12Service::Sample12ServiceSoap12BindingProxy proxy;
        qk::soap::prepareProxy(proxy, Sample12Service::serviceDescription(), url.c_str());
        Sample12Service::_ns1__ping req;
        Sample12Service::_ns1__pingResponse resp;
        EXPECT_NE(SOAP_OK, proxy.ping(&req, resp));
        EXPECT_NE(std::string::npos, qk::soap::errorText(&proxy).find("ping is not implemented"));
    }
    {
        // The SOAP 1.1 service's path with the other binding's client: the
        // answer is in the wrong SOAP version and is refused.
        std::string url = base + "/hr/services/SampleService";
        Sample12Service::Sample12ServiceSoap12BindingProxy proxy;
        qk::soap::prepareProxy(proxy, Sample12Service::serviceDescription(), url.c_str());
        Sample12Service::_ns1__ping req;
        Sample12Service::_ns1__pingResponse resp;
        EXPECT_NE(SOAP_OK, proxy.ping(&req, resp));
    }
    auto paths = qk::standin::Registry::instance().paths();
    EXPECT_EQ("SampleService", paths["/hr/services/SampleService"]);
}

// A caller that keeps taking a long answer gets all of it, however long
// that takes altogether; the limit is for a pause. (The answer is far
// larger than what the sockets buffer, so the server sends it as the
// caller reads.)
TEST(StandinDispatch, ALongAnswerTakenSteadilyArrivesWhole)
{
    const std::size_t size = std::size_t(64) << 20;
    qk::standin::Registry::instance().add("/long", "Long", [size](const std::string&, const qk::soap::BindingOptions&) {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(size)
               + "\r\nConnection: close\r\n\r\n" + std::string(size, 'x');
    });
    qk::standin::ServerLimits limits;
    limits.answerSeconds = 2;
    qk::test::InProcessStandin server(limits);
    ASSERT_TRUE(server.ok()) << server.error().toStdString();

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    const int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(server.port()));
    ASSERT_EQ(0, ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr));
    const std::string request = "GET /long HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_EQ(ssize_t(request.size()), ::send(fd, request.data(), request.size(), MSG_NOSIGNAL));

    // Twice the limit in all, in steps of a tenth of it.
    std::size_t received = 0;
    std::size_t sinceRest = 0;
    char buffer[64 * 1024];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10000) != 1)
            break;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        received += std::size_t(n);
        sinceRest += std::size_t(n);
        if (sinceRest >= size / 40) {
            sinceRest = 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ::close(fd);
    EXPECT_GT(received, size) << "the whole answer, header and body";
}
