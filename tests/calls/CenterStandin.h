#pragma once
// The data center end to end against the stand-in server: a temporary
// application folder with the shipped local database and a system.ini that
// points services at the server, and a data center of the test's own with
// the real call layer.

#include <gtest/gtest.h>

#include <QString>

#include <memory>

#include "StandinProcess.h"
#include "calls/ServiceCallOpt.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "soap/common/Envelope.h"
#include "tests/support/TempAppDir.h"

namespace qk::test {

/// A service's settings key and its path on the stand-in server.
struct Endpoint
{
    const char* key;
    const char* path;
};

class CenterStandin : public ::testing::Test
{
protected:
    // A data center of its own per test.
    struct Center : DataCenterOpt
    {
    };

    /// Copies the shipped local database into the application folder.
    void prepareAppDir(StandinProcess& server)
    {
        ASSERT_TRUE(server.ok()) << server.errorOutput().constData();
        qk::soap::resetHeaderUserNameForTests();
        ASSERT_TRUE(app.copyFromBuild(QStringLiteral("qk_db_local.db")));
    }
    /// The same, and a system.ini of `head`, then each endpoint on `server`.
    template <class Endpoints>
    void prepareAppDir(StandinProcess& server, QString head, const Endpoints& endpoints)
    {
        ASSERT_NO_FATAL_FAILURE(prepareAppDir(server));
        for (const Endpoint& e : endpoints)
            head += QStringLiteral("%1=%2\n").arg(QLatin1String(e.key), QString::fromStdString(server.url(e.path)));
        ASSERT_TRUE(app.writeFile(QStringLiteral("ini/system.ini"), head.toUtf8()));
    }

    /// A fresh data center with the real call layer, initialised.
    void startCenter()
    {
        center.reset(new Center);
        calls.reset(new ServiceCallOpt(center->config(), center->localFiles()));
        center->setServiceCalls(calls.get());
        ASSERT_EQ(0, center->init());
    }

    /// A fresh data center, logged in online.
    void startOnline(const char* name, const char* password)
    {
        ASSERT_NO_FATAL_FAILURE(startCenter());
        center->setLoginMode(LoginModeOnline);
        QString message;
        ASSERT_EQ(0, center->login(QString::fromUtf8(name), QString::fromUtf8(password), message))
            << message.toStdString();
    }

    /// Shuts the data center down and forgets the requests' user name.
    void stopCenter()
    {
        if (center)
            center->shutdown();
        center.reset();
        calls.reset();
        qk::soap::resetHeaderUserNameForTests();
    }

    void TearDown() override { stopCenter(); }

    TempAppDir app;
    std::unique_ptr<Center> center;
    std::unique_ptr<ServiceCallOpt> calls;
};

/// CenterStandin on one stand-in server per test suite.
class CenterSuiteStandin : public CenterStandin
{
public:
    static void SetUpTestSuite() { s_server = new StandinProcess(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

protected:
    inline static StandinProcess* s_server = nullptr;
};

} // namespace qk::test
