// The stand-in server's dispatch by endpoint path, the registration of
// service handlers, the faults of operations no handler defines, and the
// creation of its database, run in-process.

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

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
