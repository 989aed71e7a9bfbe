// The login window against the stand-in platform server over loopback HTTP:
// online with the seeded demo account, then offline with what that login
// kept in the local database; and online logins whose account call fails.
#include "app/framework/LoginWnd.h"
#include "app/widgets/MsgBox.h"
#include "calls/ServiceCallOpt.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "SoapTestPeer.h"
#include "StandinProcess.h"
#include "tests/support/TempAppDir.h"
#include "ui_LoginWnd.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

void login(LoginWnd& w, const QString& user, const QString& pwd, bool online)
{
    w.form()->txtUsername->setText(user);
    w.form()->txtPwd->setText(pwd);
    QTest::mouseClick(online ? w.form()->btnOnlineLogin : w.form()->btnOutlineLogin, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!w.isLoginRunning(), 30000);
}

// The settings that point the login's services at the stand-in server.
QByteArray standinEndpoints(const qk::test::StandinProcess& server)
{
    const auto url = [&](const char* path) { return QString::fromStdString(server.url(path)); };
    return QStringLiteral("AccountInfo=%1\nSystemConfigService=%2\nUserInfoService=%3\nSyncService=%4\n")
        .arg(url("/common/services/AccountService"),
             url("/hr/services/SystemConfigService.SystemConfigServiceHttpSoap11Endpoint/"),
             url("/hr/services/UserInfoService.UserInfoServiceHttpSoap11Endpoint/"),
             url("/hr/services/SyncService.SyncServiceHttpSoap11Endpoint/"))
        .toUtf8();
}

// The data center with the real call layer, started against the stand-in.
class LoginStandin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok()) << server.errorOutput().toStdString();
        ASSERT_TRUE(app.copyFromBuild(QStringLiteral("qk_db_local.db")));
        ASSERT_TRUE(app.writeFile("ini/system.ini", standinEndpoints(server)));
        dc->setServiceCalls(&calls);
        ASSERT_EQ(dc->init(), 0);
    }
    void TearDown() override
    {
        dc->shutdown();
        dc->setServiceCalls(nullptr);
    }

    qk::test::StandinProcess server;
    TempAppDir app;
    DataCenterOpt* dc = DataCenterOpt::instance();
    ServiceCallOpt calls{dc->config(), dc->localFiles()};
};

TEST_F(LoginStandin, OnlineThenOffline)
{

    {
        LoginWnd w;
        w.show();
        MsgBox::clearShownBoxes();
        MsgBox::queueAnswer(MsgBtnOk);
        login(w, QStringLiteral("hr_demo"), QStringLiteral("wrong123"), true);
        EXPECT_EQ(w.loginResult, 2);
        ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
        EXPECT_EQ(MsgBox::shownBoxes()[0].title, QStringLiteral("错误"));
        EXPECT_FALSE(MsgBox::shownBoxes()[0].text.isEmpty());
        EXPECT_TRUE(w.isVisible());

        login(w, QStringLiteral("hr_demo"), QStringLiteral("demo1234"), true);
        EXPECT_EQ(w.loginResult, 1) << w.lastError().toStdString();
        EXPECT_FALSE(w.isVisible());
    }
    ASSERT_NE(dc->getLoginUser(), nullptr);

    // Offline: the server is not asked; the account kept by the online login
    // answers.
    dc->shutdown();
    dc->setServiceCalls(nullptr);
    ASSERT_EQ(dc->init(), 0);
    {
        LoginWnd w;
        w.show();
        MsgBox::clearShownBoxes();
        MsgBox::queueAnswer(MsgBtnOk);
        login(w, QStringLiteral("hr_demo"), QStringLiteral("wrong123"), false);
        EXPECT_EQ(w.loginResult, 5);
        login(w, QStringLiteral("hr_demo"), QStringLiteral("demo1234"), false);
        EXPECT_EQ(w.loginResult, 4);
        EXPECT_FALSE(w.isVisible());
    }
}

// The servers answer, but the account call itself fails: "网络不稳定!",
// code 2, and the user logged in before keeps his record and his name in
// the header of later requests.
TEST_F(LoginStandin, FailedAccountCallKeepsTheUserRecord)
{
    dc->setLoginMode(LoginModeOnline);
    QString message;
    ASSERT_EQ(dc->login(QStringLiteral("hr_demo"), QStringLiteral("demo1234"), message), 0) << message.toStdString();
    ASSERT_NE(dc->loginUserRecord(), nullptr);
    const UserRecord before = dc->loginUserRecord()->user;
    ASSERT_FALSE(before.id.empty());

    qk::test::SoapTestPeer peer;
    peer.setReply(qk::test::SoapTestPeer::envelope("<soapenv:Fault><faultcode>soapenv:Server</faultcode>"
                                                   "<faultstring>broken</faultstring></soapenv:Fault>"),
                  500);
    struct Case
    {
        const char* what;
        qk::test::SoapTestPeer::Mode mode;
        std::string endpoint;
    };
    const Case cases[] = {
        {"server fault", qk::test::SoapTestPeer::Mode::Answer, peer.url()},
        {"closed without an answer", qk::test::SoapTestPeer::Mode::Close, peer.url()},
        {"connection refused", qk::test::SoapTestPeer::Mode::Answer, "http://127.0.0.1:1/services/Account"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.setMode(c.mode);
        peer.clearRequests();
        dc->config().setValue(QStringLiteral("AccountInfo"), QString::fromStdString(c.endpoint));
        message = QStringLiteral("keep");
        EXPECT_EQ(dc->login(QStringLiteral("hr_other"), QStringLiteral("other-pw"), message), 2);
        EXPECT_EQ(message, QString::fromUtf8("网络不稳定!"));
        const UserRecord& now = dc->loginUserRecord()->user;
        EXPECT_EQ(now.id, before.id);
        EXPECT_EQ(now.accountName, before.accountName);
        EXPECT_EQ(now.password, "demo1234");
        EXPECT_EQ(now.userInfoVo.id, before.userInfoVo.id);
        EXPECT_EQ(now.dataOwnerId, before.dataOwnerId);
        EXPECT_EQ(now.companyId, before.companyId);
        if (c.endpoint == peer.url()) {
            ASSERT_EQ(peer.requests().size(), 1u);
            const std::string body = peer.lastRequest().body;
            EXPECT_NE(body.find("hr_other"), std::string::npos);                     // the typed name went out
            EXPECT_NE(body.find(">" + before.accountName + "<"), std::string::npos); // in the header
        }
    }
}

} // namespace
