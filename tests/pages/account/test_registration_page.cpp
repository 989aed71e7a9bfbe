// The registration dialog ("register") opened from the login window,
// against the stand-in server: the form's checks, a taken name, and a new
// account that the login window then logs in with.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/LoginWnd.h"
#include "app/widgets/MsgBox.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_Register.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/TestText.h"
#include "ui_LoginWnd.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

struct Form
{
    QString user = u("newhr01");
    QString realName = u("李新");
    QString referrer;
    QString password = u("abc12345");
    QString again = u("abc12345");
    QString email = u("newhr01@mail.example.com");
    QString code; // "" : the number the page shows
    bool agree = true;
};

// Fills the form as a user types it and presses 注册.
void submit(const PageView& page, const Form& f)
{
    ASSERT_TRUE(page.type(u("#username"), f.user));
    ASSERT_TRUE(page.type(u("#realname"), f.realName));
    ASSERT_TRUE(page.type(u("#referrer"), f.referrer));
    ASSERT_TRUE(page.type(u("#password"), f.password));
    ASSERT_TRUE(page.type(u("#rpassword"), f.again));
    ASSERT_TRUE(page.type(u("#email"), f.email));
    ASSERT_TRUE(page.type(u("#yanzhen"), f.code.isNull() ? page.text(u("#validateNum")) : f.code));
    if (page.js(u("document.getElementById('agree').checked")).toBool() != f.agree) {
        ASSERT_TRUE(page.clickAndWait(u("#agree")));
    }
    ASSERT_TRUE(page.clickAndWait(u("#btnRegister")));
}

} // namespace

TEST(RegistrationPage, RefusedFormsSayWhyAndDrawANewNumber)
{
    OnlineClient client(OnlineClient::StartedOnly);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QuietDialogs quiet;
    PageView page(u("register"), QSize(520, 480));
    ASSERT_TRUE(page.waitLoaded());
    auto* reg = page.object<Obj_Register>();
    ASSERT_NE(nullptr, reg);
    // Always four digits, and the page shows the number the object checks.
    for (int i = 0; i < 50; ++i) {
        reg->getValidateNum();
        ASSERT_GE(reg->validateNum(), 1000);
        ASSERT_LE(reg->validateNum(), 9999);
    }
    EXPECT_EQ(QString::number(reg->validateNum()), page.text(u("#validateNum")));

    auto with = [](std::function<void(Form&)> change) {
        Form f;
        change(f);
        return f;
    };
    struct Case
    {
        const char* what;
        Form form;
        const char* message;
    };
    const Case cases[] = {
        {"no user name", with([](Form& f) { f.user.clear(); }), "用户名不能为空!"},
        {"user name starting with a digit", with([](Form& f) { f.user = u("1abcde"); }), "用户名必须以字符为开头!"},
        {"16 characters", with([](Form& f) { f.user = u("abcdefghijklmnop"); }), "用户名太长!"},
        {"four-character full name", with([](Form& f) { f.realName = u("欧阳小明"); }), "真实姓名太长!"},
        {"equal passwords breaking the rules", with([](Form& f) { f.password = f.again = u("abc"); }), "密码长度太短!"},
        {"passwords differ", with([](Form& f) { f.again = u("abc12346"); }), "两次密码输入不一致!"},
        {"bad e-mail", with([](Form& f) { f.email = u("newhr01@"); }), "电子邮箱输入有误!"},
        {"code with letters", with([](Form& f) { f.code = u("12ab"); }), "验证码输入有误!"},
        {"agreement not accepted", with([](Form& f) { f.agree = false; }), "您不同意个人会员服务协议吗?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MsgBox::clearShownBoxes();
        submit(page, c.form);
        EXPECT_EQ(QStringList{u(c.message)}, QuietDialogs::shownTexts());
        // A new number was drawn: the page empties the code typed.
        EXPECT_EQ(QString(), page.js(u("document.getElementById('yanzhen').value")).toString());
        EXPECT_EQ(QString::number(reg->validateNum()), page.text(u("#validateNum")));
    }
    // A 15-character name and a three-character full name pass the checks:
    // the server is asked (and the name is free, so it registers).
    EXPECT_EQ(QVariant(), client.serverValue(u("SELECT id FROM account WHERE account_name = 'abcdefghijklmno'")));
    MsgBox::clearShownBoxes();
    submit(page, with([](Form& f) {
               f.user = u("abcdefghijklmno");
               f.realName = u("欧阳明");
           }));
    // 真实姓名 is the account's real name (the header's), and its nickname.
    EXPECT_EQ(u("欧阳明|欧阳明"), client
                                      .serverValue(u("SELECT real_name || '|' || nick_name FROM account "
                                                     "WHERE account_name = 'abcdefghijklmno'"))
                                      .toString());
    EXPECT_FALSE(page.dialog()->isVisible());
}

TEST(RegistrationPage, TheAgreementOpensFromTheForm)
{
    OnlineClient client(OnlineClient::StartedOnly);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QuietDialogs quiet;
    PageView page(u("register"), QSize(520, 480));
    ASSERT_TRUE(page.waitLoaded());
    QString opened;
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        opened = dlg->widget()->viewKey;
        dlg->OnClose();
    });
    ASSERT_TRUE(page.clickAndWait(u("#service")));
    EXPECT_EQ(u("personService"), opened);
    EXPECT_TRUE(page.dialog()->isVisible());
}

TEST(RegistrationPage, ATakenNameIsRefusedByTheServer)
{
    OnlineClient client(OnlineClient::StartedOnly);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QuietDialogs quiet;
    PageView page(u("register"), QSize(520, 480));
    ASSERT_TRUE(page.waitLoaded());
    auto* reg = page.object<Obj_Register>();
    Form taken;
    taken.user = u("hr_demo");
    submit(page, taken);
    ASSERT_EQ(1, MsgBox::shownBoxes().size());
    EXPECT_EQ(u("该账号已被注册!"), MsgBox::shownBoxes().at(0).text);
    EXPECT_EQ(int(MsgIconError), MsgBox::shownBoxes().at(0).icon);
    EXPECT_TRUE(reg->userName().isEmpty());
    EXPECT_TRUE(page.dialog()->isVisible());
    EXPECT_EQ(QString(), page.js(u("document.getElementById('yanzhen').value")).toString());
    EXPECT_EQ(u("1"), client.serverValue(u("SELECT count(*) FROM account WHERE account_name = 'hr_demo'")).toString());

    // Without the server the data center's own message is shown.
    client.stopServer();
    MsgBox::clearShownBoxes();
    submit(page, Form());
    EXPECT_EQ(QStringList{u("注册失败!")}, QuietDialogs::shownTexts());
    EXPECT_TRUE(page.dialog()->isVisible());
}

// A registration whose answer is lost is read back with a password check:
// found, it is registered; not found either, the form says it may be, and
// to try logging in. Never that it failed, and never a second account.
TEST(RegistrationPage, ARegistrationWhoseAnswerIsLostIsReadBackOrToldMaybe)
{
    OnlineClient client(OnlineClient::StartedOnly);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QuietDialogs quiet;
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("AccountInfo"), relay);
    const struct
    {
        const char* user;
        int drops; // the registration's answer, and the check's
        const char* said;
        bool open; // the form stays
    } cases[] = {
        {"lostreg01", 1, "      注册成功!\n请前往注册邮箱激活此账号.", false},
        {"lostreg02", 2, "平台没有应答，不知道是否已注册；请用这个账号登录试试，再注册一次不会重复。", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        MsgBox::clearShownBoxes();
        PageView page(u("register"), QSize(520, 480));
        ASSERT_TRUE(page.waitLoaded());
        relay.dropAnswers(c.drops, {"<ns1:registerUser", "<ns1:validateUser"});
        Form f;
        f.user = u(c.user);
        f.email = u(c.user) + u("@mail.example.com");
        submit(page, f);
        ASSERT_TRUE(waitUntil([&] { return !QuietDialogs::shownTexts().isEmpty(); }, 30000));
        EXPECT_EQ(QStringList{u(c.said)}, QuietDialogs::shownTexts());
        EXPECT_EQ(c.open, page.dialog()->isVisible());
        EXPECT_EQ(u("1"),
                  client.serverValue(u("SELECT count(*) FROM account WHERE account_name = ?"), {u(c.user)}).toString());
    }
    EXPECT_EQ(3, relay.dropped());
}

TEST(RegistrationPage, ANewUserRegistersFromTheLoginWindowAndLogsIn)
{
    OnlineClient client(OnlineClient::StartedOnly);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QuietDialogs quiet;
    LoginWnd login;
    login.show();
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView page(dlg->widget());
        ASSERT_TRUE(page.waitLoaded());
        submit(page, Form());
    });
    QTest::mouseClick(login.form()->btnRegister, Qt::LeftButton);
    EXPECT_EQ(QStringList{u("      注册成功!\n请前往注册邮箱激活此账号.")}, QuietDialogs::shownTexts());
    // The server keeps the account with its password as a salted hash only.
    EXPECT_EQ(u("newhr01@mail.example.com"),
              client.serverValue(u("SELECT email FROM account WHERE account_name = 'newhr01'")).toString());
    EXPECT_NE(u("abc12345"),
              client.serverValue(u("SELECT password_hash FROM account WHERE account_name = 'newhr01'")).toString());
    EXPECT_EQ(u("newhr01"), login.form()->txtUsername->text());
    EXPECT_EQ(u("abc12345"), login.form()->txtPwd->text());

    // And logs in with it.
    QTest::mouseClick(login.form()->btnOnlineLogin, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !login.isLoginRunning(); }, 60000));
    EXPECT_EQ(1, login.loginResult) << QuietDialogs::shownTexts().join(u(" / ")).toStdString();
    const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord();
    ASSERT_NE(nullptr, user);
    EXPECT_EQ("newhr01", user->user.accountName);
}
