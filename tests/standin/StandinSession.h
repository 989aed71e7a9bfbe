#pragma once
// Tests that talk to the stand-in server through a generated proxy as the
// logged-in client does: one server per test suite, one proxy per test,
// every request naming the demo account in its user-name block and carrying
// the session of its login.

#include <gtest/gtest.h>

#include <string>

#include "StandinLogin.h"
#include "StandinProcess.h"
#include "soap/common/Binding.h"
#include "soap/common/Envelope.h"
#include "stdsoap2.h"

namespace qk::test {

/// Prepares the proxy for the endpoint and logs the account in: every
/// later request names it and carries its session (until
/// resetHeaderUserNameForTests).
template <class Proxy>
void prepareSessionProxy(Proxy& proxy, const qk::soap::ServiceDescription& service, const char* endpoint,
                         const std::string& accountName)
{
    qk::soap::prepareProxy(proxy, service, endpoint);
    // A header read from an answer would replace the user-name block in the
    // next request on the same binding; the client makes one binding per
    // call, the tests many calls on one.
    proxy.fheader = [](struct soap* soap) {
        soap->header = nullptr;
        return SOAP_OK;
    };
    std::string why;
    ASSERT_TRUE(loginAs(endpoint, accountName, &why)) << why;
}

/// A proxy built as the call layer builds one and reused by a test for
/// many calls: next() gives it without the header block of an earlier
/// answer (the stand-in's answers carry the request's header back, and a
/// proxy sends a header it holds in place of the user-name block).
template <class Proxy>
struct ReusedProxy
{
    ReusedProxy(const std::string& url, const qk::soap::ServiceDescription& description) : endpoint(url)
    {
        qk::soap::prepareProxy(proxy, description, endpoint.c_str());
    }
    Proxy& next()
    {
        proxy.soap_noheader();
        return proxy;
    }
    std::string why() { return qk::soap::errorText(&proxy); }
    std::string endpoint;
    Proxy proxy;
};

/// Fixture base: one server per test suite; the user-name header is reset
/// after each test.
class StandinSuiteTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { server = new StandinProcess(); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    inline static StandinProcess* server = nullptr;

protected:
    void SetUp() override { ASSERT_TRUE(server->ok()) << server->errorOutput().constData(); }
    void TearDown() override { qk::soap::resetHeaderUserNameForTests(); }
};

/// Fixture base: the server, and `proxy` on the service's endpoint path
/// logged in as hr_demo.
template <class Proxy>
class StandinSessionTest : public StandinSuiteTest
{
protected:
    StandinSessionTest(const qk::soap::ServiceDescription& (*service)(), const char* path)
        : m_service(service), m_path(path)
    {
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandinSuiteTest::SetUp());
        endpoint = server->url(m_path);
        prepareSessionProxy(proxy, m_service(), endpoint.c_str(), "hr_demo");
    }
    std::string why() { return qk::soap::errorText(&proxy); }

    std::string endpoint;
    Proxy proxy;

private:
    const qk::soap::ServiceDescription& (*m_service)();
    const char* m_path;
};

} // namespace qk::test
