// The login window against the stand-in platform server over loopback HTTP:
// online with the seeded demo account, then offline with what that login
// kept in the local database.
#include "app/framework/LoginWnd.h"
#include "app/widgets/MsgBox.h"
#include "calls/ServiceCallOpt.h"
#include "data/center/DataCenterOpt.h"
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
    QTest::mouseClick(online ? w.form()->btnOnlineLogin : w.form()->btnOutlineLogin,
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!w.isLoginRunning(), 30000);
}

TEST(LoginStandin, OnlineThenOffline)
{
    qk::test::StandinProcess server;
    ASSERT_TRUE(server.ok()) << server.errorOutput().toStdString();
    TempAppDir app;
    ASSERT_TRUE(app.copyFromBuild(QStringLiteral("qk_db_local.db")));
    const auto url = [&](const char* path) { return QString::fromStdString(server.url(path)); };
    const QString ini = QStringLiteral("AccountInfo=%1\nSystemConfigService=%2\nUserInfoService=%3\nSyncService=%4\n")
                            .arg(url("/common/services/AccountService"),
                                 url("/hr/services/SystemConfigService.SystemConfigServiceHttpSoap11Endpoint/"),
                                 url("/hr/services/UserInfoService.UserInfoServiceHttpSoap11Endpoint/"),
                                 url("/hr/services/SyncService.SyncServiceHttpSoap11Endpoint/"));
    ASSERT_TRUE(app.writeFile("ini/system.ini", ini.toUtf8()));

    DataCenterOpt* dc = DataCenterOpt::instance();
    ServiceCallOpt calls(dc->config(), dc->localFiles());
    dc->setServiceCalls(&calls);
    ASSERT_EQ(dc->init(), 0);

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
    dc->shutdown();
}

} // namespace
