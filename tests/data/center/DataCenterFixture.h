#pragma once
#include "convert/AccountRecords.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "tests/data/center/FakeCalls.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <memory>

// A time in the pool's text ("yyyy-MM-dd hh:mm:ss") on the platform's clock
// as FakeCalls tells it at the login (FakeCalls::serverTime), read since.
inline bool onFakePlatformClock(const std::string& text)
{
    const QString pattern = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime told = QDateTime::fromString(QStringLiteral("2030-01-02 03:04:05"), pattern);
    const QDateTime at = QDateTime::fromString(QString::fromStdString(text), pattern);
    return text.size() == 19 && at.isValid() && told.secsTo(at) >= 0 && told.secsTo(at) < 120;
}

// A data center of its own per test (the process-wide one stays untouched).
struct TestCenter : DataCenterOpt
{
};

inline UserRecord sampleAccount()
{
    UserRecord a;
    a.id = "acc-00000000000000000001";
    a.accountName = "hr01";
    a.accountType = "2";
    a.activated = "1";
    a.email = "hr01@example.com";
    a.companyId = "tor-from-answer";
    a.userId = "hr-1"; // the account names its HR user
    a.userInfoVo.id = "hr-1";
    a.userInfoVo.userType = "1";
    a.userInfoVo.credits = 5;
    return a;
}

// Application folder with the shipped database and a started data center.
class DataCenterTest : public ::testing::Test
{
protected:
    TempAppDir app;
    FakeCalls calls;
    std::unique_ptr<TestCenter> center;

    void SetUp() override
    {
        ASSERT_TRUE(app.copyFromBuild("qk_db_local.db"));
        calls.account = sampleAccount();
        center = startCenter(&calls);
        ASSERT_TRUE(center);
    }

    std::unique_ptr<TestCenter> startCenter(DataCenterCalls* withCalls)
    {
        std::unique_ptr<TestCenter> c(new TestCenter);
        c->setServiceCalls(withCalls);
        if (c->init() != 0)
            return nullptr;
        return c;
    }

    // Restarts the data center as the program would after a shutdown.
    void restart(DataCenterCalls* withCalls)
    {
        center->shutdown();
        center.reset();
        center = startCenter(withCalls);
        ASSERT_TRUE(center);
    }

    void loginOnline()
    {
        center->setLoginMode(LoginModeOnline);
        QString message;
        ASSERT_EQ(center->login("hr01", "right-pw", message), 0);
    }
};
