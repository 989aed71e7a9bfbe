/*
 * Drives the login window through its own edits and buttons while a scripted fake stands in for
 * the data center's service calls. The fixture sets up one application directory, one fake and the
 * DataCenterOpt singleton for the whole suite, so settings, saved accounts and the login mode
 * carry over from test to test. A login runs as a job on another thread, and its completion comes
 * back through the event loop, so tests poll instead of checking right after the click. Message
 * boxes and modal dialogs take their answers from queues, which must be filled before the click or
 * login that brings the box up.
 */
#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/LoginWnd.h"
#include "app/framework/Obj_Base.h"
#include "app/widgets/DesktopLooks.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"
#include "data/center/DataCenterOpt.h"
#include "tests/data/center/FakeCalls.h"
#include "tests/support/TempAppDir.h"
#include "ui_LoginWnd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>

namespace {

// The service layer of the data center, scripted; a login can be held
// until the test lets it go.
struct HoldingCalls : FakeCalls
{
    // Atomic because the test's thread sets it while the login job's thread reads it.
    std::atomic<bool> hold{false};
    // Gets one permit for each held login that has reached the service. Tests use it both ways: a
    // permit proves that a login got in, a missing one that no further login did.
    QSemaphore entered;
    QSemaphore release;
    QSemaphore left; // a held login has read what the test set up
    // The flag is read once on entry, so clearing hold later does not free a login that already
    // waits; that takes a permit on release.
    bool accountLoginUser(const QString& userName, const QString& password, const QString& a, const QString& b,
                          const ClientInfoRecord& client, UserRecord& user, QString& message, int& code) override
    {
        if (!hold)
            return FakeCalls::accountLoginUser(userName, password, a, b, client, user, message, code);
        // Signalled before blocking: the test waits for this permit before it gives the one on
        // release, so the reverse order would leave both threads waiting for each other.
        entered.release();
        release.acquire();
        // The scripted answer is worked out after the wait, so account and loginCode count as they
        // stand at the release, not at the click. The test must leave them alone until left has
        // its permit.
        const bool ok = FakeCalls::accountLoginUser(userName, password, a, b, client, user, message, code);
        left.release();
        return ok;
    }
};

// userId and userInfoVo.id carry the same value, so the account and its user record belong
// together. SetUp assigns a new copy, which undoes what an earlier test or login changed in the
// fake's account.
UserRecord account()
{
    UserRecord a;
    a.id = "acc-00000000000000000001";
    a.accountName = "hr01";
    a.accountType = "2";
    a.activated = "1";
    a.email = "hr01@example.com";
    a.userId = "hr-1";
    a.userInfoVo.id = "hr-1";
    a.userInfoVo.userType = "1";
    return a;
}

class LoginWndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The directory and its database copy come first and the fake is installed before init(),
        // so that the data center starts on this directory and with the scripted service.
        app = new TempAppDir;
        ASSERT_TRUE(app->copyFromBuild(QStringLiteral("qk_db_local.db")));
        calls = new HoldingCalls;
        DataCenterOpt::instance()->setServiceCalls(calls);
        ASSERT_EQ(DataCenterOpt::instance()->init(), 0);
    }
    static void TearDownTestSuite()
    {
        // The data center shuts down while the fake and the directory still exist. The pointer is
        // then cleared before the fake is deleted, so the singleton is not left with a dangling
        // one.
        DataCenterOpt::instance()->shutdown();
        DataCenterOpt::instance()->setServiceCalls(nullptr);
        delete calls;
        delete app;
    }
    // Resets the boxes, the queued answers and the fake's login script, but not the data center's
    // settings, login mode or local database. A test that depends on one of those sets it first.
    void SetUp() override
    {
        MsgBox::clearShownBoxes();
        MsgBox::Seam::clearQueue();
        calls->account = account();
        calls->loginCode = 0;
        calls->hold = false;
    }
    // An answer still queued means that a box the test expected never came up, so this check
    // covers the missing boxes for all tests of the fixture.
    void TearDown() override { EXPECT_EQ(MsgBox::Seam::pending(), 0); }

    // Types the account into a shown window and presses a login button;
    // returns once the job has completed.
    static void login(LoginWnd& w, const QString& user, const QString& pwd, bool online)
    {
        w.form()->txtUsername->setText(user);
        w.form()->txtPwd->setText(pwd);
        QTest::mouseClick(online ? w.form()->btnOnlineLogin : w.form()->btnOutlineLogin, Qt::LeftButton);
        // The wait runs the event loop, which delivers the job's completion and any box it shows.
        // The answer to such a box must therefore be queued before login() is called.
        QTRY_VERIFY_WITH_TIMEOUT(!w.isLoginRunning(), 10000);
    }

    // isVisible() is also false for a child of a hidden window, so this holds only while the
    // window itself is open, not after a login has closed it.
    static bool inputShown(LoginWnd& w)
    {
        return w.form()->txtUsername->isVisible() && w.form()->btnOnlineLogin->isVisible()
               && !w.form()->label_6->isVisible();
    }

    static TempAppDir* app;
    static HoldingCalls* calls;
};

TempAppDir* LoginWndTest::app = nullptr;
HoldingCalls* LoginWndTest::calls = nullptr;

TEST_F(LoginWndTest, InputChecksStopBeforeAnyJob)
{
    // A known starting mode, so that the check after the loop shows that no refused input went as
    // far as setting one.
    DataCenterOpt::instance()->setLoginMode(LoginModeNone);
    struct Case
    {
        QString user;
        QString pwd;
        QString message;
    };
    // Each row pairs one bad value with an otherwise usable one. "1abc" is as long as the accepted
    // "hr01", so its refusal comes from the leading digit; "abc", one shorter, is refused for its
    // length.
    const QList<Case> cases = {
        {"", "abc123", "用户名不能为空!"},
        {"1abc", "abc123", "用户名必须以字符为开头!"},
        {"abc", "abc123", "用户名长度太短!"},
        {"hr01", "", "密码不能为空!"},
        {"hr01", "abc-123", "密码只能是数字,字母混合排列!"},
        {"hr01", "abc12", "密码长度太短!"},
        {"hr01", "abcdefgh12345", "密码太长!"},
    };
    LoginWnd w;
    w.show();
    for (const Case& c : cases) {
        MsgBox::clearShownBoxes();
        MsgBox::queueAnswer(MsgBtnOk);
        w.form()->txtUsername->setText(c.user);
        w.form()->txtPwd->setText(c.pwd);
        QTest::mouseClick(w.form()->btnOutlineLogin, Qt::LeftButton);
        // Exactly one box, even for the empty name, which would be too short as well: the checks
        // stop at the first one that fails.
        ASSERT_EQ(MsgBox::shownBoxes().size(), 1) << c.message.toStdString();
        EXPECT_EQ(MsgBox::shownBoxes()[0].title, QStringLiteral("温馨提示"));
        EXPECT_EQ(MsgBox::shownBoxes()[0].text, c.message);
        EXPECT_FALSE(w.isLoginRunning());
        EXPECT_TRUE(inputShown(w));
    }
    EXPECT_EQ(DataCenterOpt::instance()->getLoginMode(), LoginModeNone);

    // The edits take at most 15 characters.
    w.form()->txtUsername->clear();
    // Seventeen letters are typed, a to q; the last two, p and q, are dropped.
    QTest::keyClicks(w.form()->txtUsername, QStringLiteral("abcdefghijklmnopq"));
    EXPECT_EQ(w.form()->txtUsername->text(), QStringLiteral("abcdefghijklmno"));
}

TEST_F(LoginWndTest, OnlineFailureThenSuccessAndRemembering)
{
    // The flag outlives a test, so it is set before the window exists: the constructor reads it,
    // as the checks ahead of show() demonstrate.
    DataCenterOpt::instance()->setSetting(SettingRememberUser, QStringLiteral("0"));
    {
        LoginWnd w;
        EXPECT_FALSE(w.form()->checkBox->isChecked());
        EXPECT_TRUE(w.form()->txtUsername->text().isEmpty());
        w.show();

        calls->loginCode = 3; // refused
        MsgBox::queueAnswer(MsgBtnOk);
        login(w, QStringLiteral("hr01"), QStringLiteral("wrongpw1"), true);
        // The outcomes these tests pin down: 0 closed without a login, 1 online login, 2 refused
        // online, 3 account not activated, 4 offline login, 5 refused offline. They differ from
        // the service's own codes; here code 3 becomes result 2.
        EXPECT_EQ(w.loginResult, 2);
        ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
        EXPECT_EQ(MsgBox::shownBoxes()[0].title, QStringLiteral("错误"));
        EXPECT_EQ(MsgBox::shownBoxes()[0].text, QStringLiteral("账号或密码错误!"));
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(inputShown(w));
        EXPECT_EQ(w.form()->txtPwd->text(), QStringLiteral("wrongpw1"));

        // A failed login leaves the remembered values alone.
        QString remember;
        DataCenterOpt::instance()->getSetting(SettingRememberUser, remember);
        EXPECT_EQ(remember, QStringLiteral("0"));

        calls->loginCode = 0;
        // The tick takes effect with the successful login that follows; the window built in the
        // next block finds the name and password stored.
        w.form()->checkBox->setChecked(true);
        login(w, QStringLiteral("hr01"), QStringLiteral("rightpw1"), true);
        EXPECT_EQ(w.loginResult, 1);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(DataCenterOpt::instance()->getLoginMode(), LoginModeOnline);
    }
    {
        LoginWnd next; // the next start
        EXPECT_TRUE(next.form()->checkBox->isChecked());
        EXPECT_EQ(next.form()->txtUsername->text(), QStringLiteral("hr01"));
        EXPECT_EQ(next.form()->txtPwd->text(), QStringLiteral("rightpw1"));
        next.show();
        // Clearing the tick has to be followed by a successful login as well, since that is what
        // writes the flag back to "0".
        next.form()->checkBox->setChecked(false);
        login(next, QStringLiteral("hr01"), QStringLiteral("rightpw1"), true);
        EXPECT_EQ(next.loginResult, 1);
    }
    // Never shown, because filling the edits is the constructor's work. They stay empty although
    // the name is still stored, so it is the flag that decides.
    LoginWnd third;
    EXPECT_FALSE(third.form()->checkBox->isChecked());
    EXPECT_TRUE(third.form()->txtUsername->text().isEmpty());
    QString user;
    DataCenterOpt::instance()->getSetting(SettingUser, user);
    EXPECT_EQ(user, QStringLiteral("hr01")); // kept, only the flag went to "0"
}

TEST_F(LoginWndTest, AccountNotActivatedOffersTheMail)
{
    // One window serves all three rounds, so after each refusal it must be back in its input state
    // and accept another login.
    LoginWnd w;
    w.show();
    calls->loginCode = 4;
    // Declined, sent, and sent without an answer: each says what happened.
    const struct
    {
        int answer;
        bool unanswered;
        // Null when no second box is expected; this one field decides how many answers are queued
        // and how many boxes are counted.
        const char* said; // after the question
    } cases[] = {
        {MsgBtnNo, false, nullptr},
        {MsgBtnYes, false, "激活邮件已发送，请前往注册邮箱激活此账号。"},
        {MsgBtnYes, true, "平台没有应答，不知道是否已发送激活邮件；请稍后查看注册邮箱，没有收到再发送一次。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said ? c.said : "declined");
        calls->activationUnanswered = c.unanswered;
        // The fake's counter keeps running through the rounds, so the difference is compared, not
        // the total.
        const int mailsBefore = calls->count("accountSendActivateEmail");
        MsgBox::clearShownBoxes();
        // Answers are queued in the order the boxes appear: first the one for the question, then
        // OK for the report. Queued without a report to take it, that OK would be left over.
        MsgBox::queueAnswer(c.answer);
        if (c.said)
            MsgBox::queueAnswer(MsgBtnOk);
        login(w, QStringLiteral("hr01"), QStringLiteral("rightpw1"), true);
        EXPECT_EQ(w.loginResult, 3);
        ASSERT_EQ(MsgBox::shownBoxes().size(), c.said ? 2 : 1);
        EXPECT_EQ(MsgBox::shownBoxes()[0].text, QStringLiteral("   账号未激活!\n是否重新发送激活邮件?"));
        if (c.said) {
            EXPECT_EQ(MsgBox::shownBoxes()[1].text, QString::fromUtf8(c.said));
        }
        // A mail whose answer never came still counts as one call: both Yes rows expect 1, the
        // declined one 0.
        EXPECT_EQ(calls->count("accountSendActivateEmail") - mailsBefore, c.answer == MsgBtnYes ? 1 : 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(inputShown(w));
    }
}

// An account that never logged in online here has nothing to log in to
// offline: the recruiter is told to log in online once, not that the
// password is wrong.
TEST_F(LoginWndTest, OfflineBeforeAnyOnlineLoginAsksForAnOnlineOne)
{
    LoginWnd w;
    w.show();
    MsgBox::queueAnswer(MsgBtnOk);
    login(w, QStringLiteral("hr_elsewhere"), QStringLiteral("rightpw1"), false);
    // The same result as for a wrong offline password, so the box's text is what tells the two
    // cases apart.
    EXPECT_EQ(w.loginResult, 5);
    ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
    EXPECT_EQ(MsgBox::shownBoxes()[0].text,
              QStringLiteral("该账号还没有在本机在线登录过,请先在线登录一次,之后才能离线登录。"));
    EXPECT_TRUE(inputShown(w));
}

TEST_F(LoginWndTest, OfflineAgainstTheLocalDatabase)
{
    {
        // Saves the account within this test, which therefore does not depend on another test
        // having logged in before it. The block closes this window before the offline one is
        // built.
        LoginWnd online; // an online login keeps the account for offline use
        online.show();
        login(online, QStringLiteral("hr01"), QStringLiteral("rightpw1"), true);
        ASSERT_EQ(online.loginResult, 1);
    }
    // Taken after the online login, so an unchanged count at the end covers both offline attempts,
    // the refused and the accepted one.
    const int callsBefore = calls->count("accountLoginUser");
    LoginWnd w;
    w.show();
    MsgBox::queueAnswer(MsgBtnOk);
    login(w, QStringLiteral("hr01"), QStringLiteral("wrongpw1"), false);
    EXPECT_EQ(w.loginResult, 5);
    ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
    EXPECT_EQ(MsgBox::shownBoxes()[0].text, QStringLiteral("用户名或密码错误!"));
    EXPECT_TRUE(inputShown(w));

    login(w, QStringLiteral("hr01"), QStringLiteral("rightpw1"), false);
    EXPECT_EQ(w.loginResult, 4);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(DataCenterOpt::instance()->getLoginMode(), LoginModeOffline);
    EXPECT_EQ(calls->count("accountLoginUser"), callsBefore); // no server asked
}

TEST_F(LoginWndTest, ExecEndsWithItsResult)
{
    // Through the modal loop: Escape, the close button, a successful login.
    struct Case
    {
        const char* name;
        LoginWnd::Seam::Action act;
        int result;
    };
    const QList<Case> cases = {
        {"escape", [](LoginWnd* w) { QTest::keyClick(w, Qt::Key_Escape); }, 0},
        {"close", [](LoginWnd* w) { QTest::mouseClick(w->closeBtn(), Qt::LeftButton); }, 0},
        {"login", [](LoginWnd* w) { login(*w, QStringLiteral("hr01"), QStringLiteral("rightpw1"), true); }, 1},
    };
    for (const Case& c : cases) {
        LoginWnd w;
        // Queued before exec(), which does not return until the window has closed; the action then
        // runs inside the modal loop.
        LoginWnd::Seam::queueAction(c.act);
        w.exec();
        EXPECT_EQ(w.loginResult, c.result) << c.name;
        EXPECT_FALSE(w.isVisible()) << c.name;
    }
    LoginWnd answered;
    // A queued answer ends exec() with that result without any input, which lets other code get
    // past the login window.
    LoginWnd::Seam::queueAnswer(4);
    answered.exec();
    EXPECT_EQ(answered.loginResult, 4);
}

TEST_F(LoginWndTest, ClosingDuringALoginNeitherWaitsNorHearsFromTheJob)
{
    calls->hold = true;
    // The counter is shared by all login windows, so only its growth from here on says anything
    // about this one.
    const int framesBefore = LoginWnd::progressFrameCount();
    // On the heap, so that the test can delete the window while its job is still blocked.
    auto* w = new LoginWnd;
    w->show();
    w->form()->txtUsername->setText(QStringLiteral("hr01"));
    w->form()->txtPwd->setText(QStringLiteral("rightpw1"));
    QTest::mouseClick(w->form()->btnOnlineLogin, Qt::LeftButton);
    // Blocks this thread without running its event loop; the job still gets in because it runs on
    // another thread.
    ASSERT_TRUE(calls->entered.tryAcquire(1, 60000));

    // Progress state: inputs hidden, the animation turning.
    EXPECT_FALSE(w->form()->txtUsername->isVisible());
    EXPECT_TRUE(w->form()->label_6->isVisible());
    EXPECT_TRUE(w->form()->label_7->isVisible());
    EXPECT_TRUE(w->form()->label->isVisible());
    // Two further frames, as a single one would not show that the picture changes.
    QTRY_VERIFY_WITH_TIMEOUT(LoginWnd::progressFrameCount() >= framesBefore + 2, 60000);
    // The counter is one ahead of the frame on show, and the strip holds five frames side by side,
    // 57 pixels wide each. With a count of 7 the frame is 6 % 5 = 1, cut from x = 57. No events
    // run between the wait and the comparison, so the label cannot turn further meanwhile.
    const int shownFrame = (LoginWnd::progressFrameCount() - 1) % 5;
    const QImage expect = QPixmap(QStringLiteral(":/img/logining.png"))
                              .copy(57 * shownFrame, 0, 57, 57)
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(w->form()->label_6->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32), expect);

    // A second click while the job runs is refused.
    QTest::mouseClick(w->form()->btnOnlineLogin, Qt::LeftButton);
    // The first login's permit was taken above, so another one within 200 ms would mean that a
    // second login had reached the service.
    EXPECT_FALSE(calls->entered.tryAcquire(1, 200));

    QTest::mouseClick(w->closeBtn(), Qt::LeftButton);
    EXPECT_EQ(w->loginResult, 0);
    EXPECT_FALSE(w->isVisible());
    QElapsedTimer clock;
    clock.start();
    // The permit on release has not been given yet, so a destructor that waited for the job would
    // never return.
    delete w; // the job is still held inside the login
    EXPECT_LT(clock.elapsed(), 1000);

    calls->hold = false;
    calls->release.release();
    // The job ends later; its completion must not reach the deleted window.
    // The next test's set-up waits until it no longer reads the account.
    ASSERT_TRUE(calls->left.tryAcquire(1, 60000));
    // Runs the event loop, so a completion posted to this thread is delivered now, while the test
    // can still notice its effect.
    QTest::qWait(300);
    EXPECT_EQ(MsgBox::shownBoxes().size(), 0);
}

TEST_F(LoginWndTest, RegistrationFillsTheEdits)
{
    LoginWnd w;
    const RegisteredAccount account{QStringLiteral("newhr01"), QStringLiteral("secret12")};
    w.ObjMsg(OM_ShowUserinfo);
    w.ObjMsg(OM_Register); // without the account
    EXPECT_TRUE(w.form()->txtUsername->text().isEmpty());
    // The account travels as the message's own parameter; the bare OM_Register above carries none
    // and leaves the edits empty.
    w.ObjMsg(account);
    EXPECT_EQ(w.form()->txtUsername->text(), QStringLiteral("newhr01"));
    EXPECT_EQ(w.form()->txtPwd->text(), QStringLiteral("secret12"));

    // The same through the registration dialog, from its page object.
    w.show();
    // The factory belongs to the application-wide context, so it is put back after the click for
    // the tests that follow.
    const auto saved = AppContext::instance().pageFactory();
    AppContext::instance().setPageFactory(
        [](AppContext&, const QString& key) -> Obj_Base* { return new Obj_Base(key, nullptr); });
    // Queued before the click, because the click does not return until the dialog is closed. The
    // action emits the page's message while the dialog is open, and the new values replace those
    // set above.
    HtmlWidgetModel::Seam::queueAction([](HtmlWidgetModel* d) {
        ASSERT_NE(d->pageObject(), nullptr);
        emit d->pageObject()->ObjMsg(RegisteredAccount{QStringLiteral("newhr02"), QStringLiteral("secret34")});
        d->OnClose();
    });
    QTest::mouseClick(w.form()->btnRegister, Qt::LeftButton);
    AppContext::instance().setPageFactory(saved);
    EXPECT_EQ(w.form()->txtUsername->text(), QStringLiteral("newhr02"));
    EXPECT_EQ(w.form()->txtPwd->text(), QStringLiteral("secret34"));
}

TEST_F(LoginWndTest, RegisterAndForgottenPasswordOpenTheirPages)
{
    LoginWnd w;
    w.show();
    QString opened;
    // Capturing by reference is sound here, since the action runs during the click below, while
    // opened is still in scope.
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* d) {
        opened = d->widget()->viewKey;
        d->OnClose();
    });
    QTest::mouseClick(w.form()->btnRegister, Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("register"));
    // The page's own title bar is the only one: a frameless dialog.
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* d) {
        opened = d->widget()->viewKey;
        d->OnClose();
    });
    QTest::mouseClick(w.form()->btnForgetPwd, Qt::LeftButton);
    // opened still held "register" before this click, so the new key proves that the second action
    // ran.
    EXPECT_EQ(opened, QStringLiteral("getpwd"));
    EXPECT_EQ(HtmlWidgetModel::Seam::pending() + HtmlWidgetModelEx::Seam::pending(), 0);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(LoginWndTest, FormAndFlags)
{
    LoginWnd w;
    EXPECT_EQ(w.size(), QSize(541, 307));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Talvane登录"));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(w.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(w.form()->txtPwd->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.form()->label_4->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    // The links are readable (4.5:1) on the background under them.
    const QImage bg(QStringLiteral(":/img/skin/login_bk_blue.png"));
    ASSERT_FALSE(bg.isNull());
    for (QPushButton* link : {w.form()->btnRegister, w.form()->btnForgetPwd}) {
        const QColor ink = link->palette().color(QPalette::ButtonText);
        // The link's geometry is used directly as picture coordinates and clipped to the picture,
        // so that no pixel outside it is read.
        const QRect r = link->geometry() & bg.rect();
        ASSERT_FALSE(r.isEmpty());
        // 21:1 is the highest contrast there is, black on white, so the first sampled pixel can
        // only lower or equal it.
        double worst = 21;
        // Samples every second pixel both ways and keeps the lowest ratio: one poorly contrasting
        // spot under the link is enough to fail, however good the average is.
        for (int y = r.top(); y <= r.bottom(); y += 2)
            for (int x = r.left(); x <= r.right(); x += 2)
                worst = std::min(worst, contrastRatio(ink, bg.pixelColor(x, y)));
        EXPECT_GE(worst, 4.5) << link->objectName().toStdString();
    }
    EXPECT_EQ(w.closeBtn()->size(), QSize(46, 18));
    // Tab order from the user name on.
    EXPECT_EQ(w.form()->txtUsername->nextInFocusChain(), w.form()->txtPwd);
    EXPECT_EQ(w.form()->checkBox->nextInFocusChain(), w.form()->btnOnlineLogin);
}

} // namespace
