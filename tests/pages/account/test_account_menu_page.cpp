// The account menu ("menu") and the change-password dialog ("pwdModify"),
// logged in as hr_demo against the stand-in server; the menu's requests go
// through the main view as in the running client.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/MainViewWidget.h"
#include "app/widgets/MsgBox.h"
#include "convert/LoginUserRecord.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_ChangePwd.h"
#include "pages/account/Obj_Menu.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/TestText.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

// Runs f on a dialog the client opened; the dialog is closed afterwards
// whatever f did, so that a failed check never leaves a modal loop open.
void drive(HtmlWidgetModel* dlg, const std::function<void(PageView&)>& f)
{
    {
        PageView page(dlg->widget());
        if (page.waitLoaded())
            f(page);
        else
            ADD_FAILURE() << "the dialog's page did not load";
    }
    if (dlg->isVisible())
        dlg->OnClose();
}

class AccountMenu : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    QString storedHash() const
    {
        return client.serverValue(u("SELECT password_hash FROM account WHERE account_name = 'hr_demo'")).toString();
    }
    QuietDialogs quiet;
    OnlineClient client;
};

} // namespace

TEST_F(AccountMenu, ShowsTheUserAndTurnsEachEntryIntoItsRequest)
{
    PageView menu(u("menu"), QSize(200, 370));
    ASSERT_TRUE(menu.waitLoaded());
    auto* obj = menu.object<Obj_Menu>();
    ASSERT_NE(nullptr, obj);
    const QString unread =
        client
            .serverValue(u("SELECT count(*) FROM system_notice WHERE receive_account_id = ? AND read_flag = '0' "
                           "AND del_flag = '0'"),
                         {u("h0000000-0000-4000-8000-000000000001")})
            .toString();
    EXPECT_EQ(u("hr_demo"), menu.text(u("#accountName")));
    // The real name on file, not the pinyin nickname.
    EXPECT_EQ(u("王敏"), menu.text(u("#nickname")));
    EXPECT_EQ(unread, menu.text(u("#notices")));
    EXPECT_EQ(u("500.00"), menu.text(u("#credits")));
    // The points by their name: the money balance is another figure.
    EXPECT_EQ(u("资源点 500.00"), menu.text(u("#creditsLine")));
    // The head picture the platform keeps for the account, named after its user id.
    EXPECT_TRUE(menu.js(u("document.getElementById('head').getAttribute('src')"))
                    .toString()
                    .startsWith(u("../downloads/head/h0000000-0000-4000-8000-000000000001")));

    // A name with quotes and marks shows as it was typed, as the header
    // shows it, not as the record's escaped text.
    {
        UserRecord saved = DataCenterOpt::instance()->loginUserRecord()->user;
        saved.userInfoVo.name = toRecordText(u("O'Li&<b>"));
        ASSERT_EQ(0, client.center()->saveUser(saved));
        obj->pageShown();
        ASSERT_TRUE(menu.waitIdle());
        EXPECT_EQ(u("O'Li&<b>"), menu.text(u("#nickname")));
    }

    // Every showing reads the points and the money again, each under its
    // own name: two decimals always.
    for (const auto& c : {std::make_pair("12.5", "12.50"), std::make_pair("300", "300.00")}) {
        ASSERT_TRUE(client.serverExec(
            u("UPDATE account SET credits = %1 WHERE account_name = 'hr_demo'").arg(QLatin1String(c.first))));
        ASSERT_TRUE(client.serverExec(u("UPDATE hr_profile SET balance = 1200.1 WHERE hr_user_id = "
                                        "'h0000000-0000-4000-8000-000000000001'")));
        obj->pageShown();
        ASSERT_TRUE(menu.waitIdle());
        EXPECT_EQ(u("资源点 %1").arg(u(c.second)), menu.text(u("#creditsLine")));
        EXPECT_EQ(u("余额 1200.10 元"), menu.text(u("#balanceLine")));
    }

    // Offline the platform's message count is not known: never 0; the
    // points and the money are the last login's, and say so, as the header
    // does.
    client.center()->setLoginMode(LoginModeOffline);
    obj->pageShown();
    ASSERT_TRUE(menu.waitIdle());
    EXPECT_EQ(u("-"), menu.text(u("#notices")));
    EXPECT_EQ(u("资源点 300.00(上次)"), menu.text(u("#creditsLine")));
    EXPECT_EQ(u("余额 1200.10(上次) 元"), menu.text(u("#balanceLine")));
    client.center()->setLoginMode(LoginModeOnline);
    obj->pageShown();
    ASSERT_TRUE(menu.waitIdle());
    EXPECT_EQ(unread, menu.text(u("#notices")));

    QSignalSpy sent(obj, &Obj_Base::ObjMsg);
    const std::pair<const char*, int> entries[] = {
        {"#mUserinfo", OM_ShowUserinfo}, {"#mCompany", OM_ShowCompanyInfo}, {"#mLinkman", OM_ShowNrmLinkManSetting},
        {"#mBalance", OM_ShowBalance},   {"#mRecharge", OM_ShowRecharge},   {"#mTrade", OM_ShowTransactionDetail},
        {"#mPwd", OM_ShowModifyPwd},     {"#mLogout", OM_Logout},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.first);
        sent.clear();
        ASSERT_TRUE(menu.clickAndWait(u(e.first)));
        ASSERT_EQ(1, sent.size());
        EXPECT_EQ(e.second, sent.at(0).at(0).value<ObjMessage>().type());
    }
}

TEST_F(AccountMenu, ChangesThePasswordThroughTheMenuAndLogsOut)
{
    MainViewWidget mainView(nullptr);
    QSignalSpy loggedOut(&mainView, &MainViewWidget::logout);
    PageView menu(u("menu"), QSize(200, 370));
    ASSERT_TRUE(menu.waitLoaded());
    const QString before = storedHash();

    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        drive(dlg, [&](PageView& page) {
            ASSERT_NE(nullptr, page.object<Obj_ChangePwd>());
            struct Case
            {
                const char *old, *fresh, *again, *message;
            };
            // The current password is checked before any rule on the new one.
            const Case refused[] = {
                {"wrong123", "abc", "abc", "请输入正确的原有密码!"},
                {"demo1234", "", "", "密码不能为空!"},
                {"demo1234", "abc 1234", "abc 1234", "密码只能是数字,字母混合排列!"},
                {"demo1234", "abc12", "abc12", "密码长度太短!"},
                {"demo1234", "abcdefgh12345", "abcdefgh12345", "密码太长!"},
                {"demo1234", "abc12345", "abc12346", "两次密码输入不一致!"},
            };
            for (const Case& c : refused) {
                SCOPED_TRACE(c.message);
                MsgBox::clearShownBoxes();
                ASSERT_TRUE(page.type(u("#oldPwd"), u(c.old)));
                ASSERT_TRUE(page.type(u("#newPwd"), u(c.fresh)));
                ASSERT_TRUE(page.type(u("#newPwd2"), u(c.again)));
                ASSERT_TRUE(page.clickAndWait(u("#btnOk")));
                EXPECT_EQ(QStringList{u(c.message)}, QuietDialogs::shownTexts());
                EXPECT_TRUE(dlg->isVisible());
            }
            EXPECT_EQ(before, storedHash());
            MsgBox::clearShownBoxes();
            ASSERT_TRUE(page.type(u("#oldPwd"), u("demo1234")));
            ASSERT_TRUE(page.type(u("#newPwd"), u("fresh2024")));
            ASSERT_TRUE(page.type(u("#newPwd2"), u("fresh2024")));
            page.press(Qt::Key_Return);
            ASSERT_TRUE(page.waitIdle());
            EXPECT_EQ(QStringList{u("密码修改成功!")}, QuietDialogs::shownTexts());
            EXPECT_FALSE(dlg->isVisible());
        });
    });
    ASSERT_TRUE(menu.clickAndWait(u("#mPwd")));
    EXPECT_EQ(0, HtmlWidgetModel::Seam::pending());
    EXPECT_NE(before, storedHash());
    EXPECT_EQ("fresh2024", DataCenterOpt::instance()->loginUserRecord()->user.password);

    // The next change compares with the new password; the same password
    // again is a valid new one.
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        drive(dlg, [&](PageView& page) {
            auto* pwd = page.object<Obj_ChangePwd>();
            MsgBox::clearShownBoxes();
            pwd->confirm(u("demo1234"), u("fresh2024"), u("fresh2024"));
            EXPECT_EQ(QStringList{u("请输入正确的原有密码!")}, QuietDialogs::shownTexts());
            MsgBox::clearShownBoxes();
            pwd->confirm(u("fresh2024"), u("fresh2024"), u("fresh2024"));
            ASSERT_TRUE(page.waitIdle());
            EXPECT_EQ(QStringList{u("密码修改成功!")}, QuietDialogs::shownTexts());
        });
    });
    ASSERT_TRUE(menu.clickAndWait(u("#mPwd")));

    // Without the server the change fails and nothing changes here.
    client.stopServer();
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        drive(dlg, [&](PageView& page) {
            MsgBox::clearShownBoxes();
            page.object<Obj_ChangePwd>()->confirm(u("fresh2024"), u("later2024"), u("later2024"));
            ASSERT_TRUE(page.waitIdle());
            EXPECT_EQ(QStringList{u("密码修改失败!")}, QuietDialogs::shownTexts());
            EXPECT_TRUE(dlg->isVisible());
        });
    });
    ASSERT_TRUE(menu.clickAndWait(u("#mPwd")));
    EXPECT_EQ("fresh2024", DataCenterOpt::instance()->loginUserRecord()->user.password);

    EXPECT_EQ(0, loggedOut.size());
    // Logging out reads as such, not as deleting the account.
    EXPECT_EQ(u("退出登录"), menu.text(u("#mLogout")));
    ASSERT_TRUE(menu.clickAndWait(u("#mLogout")));
    EXPECT_EQ(1, loggedOut.size());
}

TEST_F(AccountMenu, ANewPasswordLogsIn)
{
    PageView pwd(u("pwdModify"), QSize(420, 300));
    ASSERT_TRUE(pwd.waitLoaded());
    pwd.object<Obj_ChangePwd>()->confirm(u("demo1234"), u("other777"), u("other777"));
    ASSERT_TRUE(pwd.waitIdle());
    ASSERT_EQ(QStringList{u("密码修改成功!")}, QuietDialogs::shownTexts());
    QString message;
    EXPECT_NE(0, client.center()->login(u("hr_demo"), u("demo1234"), message));
    EXPECT_EQ(0, client.center()->login(u("hr_demo"), u("other777"), message)) << message.toStdString();
}

// A change whose answer is lost, and its read back's too, may have landed:
// told unknown, never failed, with the dialog left for the same change
// again, which the platform answers as the first one and does once.
TEST_F(AccountMenu, APasswordChangeWhoseAnswerIsLostIsToldUnknown)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("AccountInfo"), relay);
    PageView pwd(u("pwdModify"), QSize(420, 300));
    ASSERT_TRUE(pwd.waitLoaded());
    const QString before = storedHash();
    relay.dropAnswers(2, {"<ns1:modifyPassword", "<ns1:validateUser"});
    pwd.object<Obj_ChangePwd>()->confirm(u("demo1234"), u("other777"), u("other777"));
    ASSERT_TRUE(pwd.waitIdle());
    ASSERT_EQ(1, QuietDialogs::shownTexts().size());
    EXPECT_TRUE(QuietDialogs::shownTexts().at(0).startsWith(u("平台没有应答，不知道是否已修改")))
        << QuietDialogs::shownTexts().at(0).toStdString();
    EXPECT_TRUE(pwd.dialog()->isVisible());
    EXPECT_EQ(2, relay.dropped());
    const QString changed = storedHash();
    EXPECT_NE(before, changed) << "the platform took it";

    MsgBox::clearShownBoxes();
    pwd.object<Obj_ChangePwd>()->confirm(u("demo1234"), u("other777"), u("other777"));
    ASSERT_TRUE(pwd.waitIdle());
    EXPECT_EQ(QStringList{u("密码修改成功!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(changed, storedHash());
    EXPECT_EQ("other777", DataCenterOpt::instance()->loginUserRecord()->user.password);
}
