// The outside job-site accounts ("webRelated" with Obj_WebRelated), its
// bind and unbind dialogs ("webBind", "webUnBind") and the check-code
// dialog ("checkCode"), logged in as hr_demo against the stand-in server,
// whose seeded site accounts stand in for the sites.
#include "tests/pages/PageHarness.h"

#include "app/framework/AppContext.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Obj_Normal.h"
#include "pages/sharing/Obj_WebBindUnBind.h"
#include "pages/sharing/Obj_WebRelated.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QLabel>
#include <QTest>
#include <QFile>
#include <QDate>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

const char* const kZhaopinAccount = "92000000-0000-4000-8000-000000000002";

class WebSites : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        AppContext& ctx = AppContext::instance();
        ctx.cjolBinding = WebSiteState();
        ctx.zhaopinBinding = WebSiteState();
        ctx.qcwyBinding = WebSiteState();
        // Dialogs a test does not drive close at once.
        HtmlWidgetModelEx::Seam::setAutoAnswer(0);
        Obj_WebRelated::pollIntervalMs = 60000;
    }
    void TearDown() override
    {
        HtmlWidgetModelEx::Seam::clearQueue();
        HtmlWidgetModelEx::Seam::clearAutoAnswer();
    }

    // The accounts page, loaded with its first pass done.
    std::unique_ptr<PageView> openAccounts()
    {
        auto page = std::make_unique<PageView>(u("webRelated"), QSize(640, 440));
        EXPECT_TRUE(page->waitLoaded());
        EXPECT_TRUE(page->waitIdle());
        return page;
    }

    // Binds through the page's dialog as a user: the typed account texts.
    static void queueBind(const QString& member, const QString& username, const QString& password,
                          QString* title = nullptr, QString* leftInPage = nullptr)
    {
        HtmlWidgetModelEx::Seam::queueAction([=](HtmlWidgetModelEx* dlg) {
            PageView bind(dlg->widget());
            ASSERT_TRUE(bind.waitLoaded());
            if (title)
                *title = bind.text(u("#title"));
            if (bind.visible(u("#member"))) {
                ASSERT_TRUE(bind.type(u("#member"), member));
            }
            ASSERT_TRUE(bind.type(u("#username"), username));
            ASSERT_TRUE(bind.type(u("#password"), password));
            ASSERT_TRUE(bind.click(u("#btnBind")));
            if (leftInPage)
                *leftInPage = bind.js(u("document.getElementById('password').value")).toString();
        });
    }

    QString state(PageView& page, const char* site) const { return page.text(u("#state_") + u(site)); }

    OnlineClient client;
    QuietDialogs quiet;
};

// Every file under the folder that holds the text.
QStringList filesHolding(const QString& dir, const QByteArray& text)
{
    QStringList found;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text))
            found << it.filePath();
    }
    return found;
}

} // namespace

TEST_F(WebSites, BindLogInPullAndUnbind)
{
    // An account in its term (one past it downloads nothing).
    ASSERT_TRUE(client.serverExec(u("UPDATE web_site_account SET account_valid = '2099-06-30' WHERE id = ?"),
                                  {u(kZhaopinAccount)}));
    auto page = openAccounts();
    for (const char* site : {"cjol", "zhaopin", "51job"}) {
        EXPECT_EQ(state(*page, site), u("未绑定")) << site;
        EXPECT_TRUE(page->visible(u("#bind_") + u(site)));
        EXPECT_FALSE(page->visible(u("#unbind_") + u(site)));
    }

    // Empty fields and a wrong password each say what is wrong; the form
    // stays open with what was typed (but the password), nothing changes.
    const struct
    {
        const char* site;
        const char* member;
        const char* username;
        const char* password;
        const char* message;
    } refused[] = {
        {"cjol", "", "wangmin", "Cjol#2024", "请输入会员名!"},
        {"zhaopin", "", " ", "Zp#2024", "请输入用户名!"},
        {"zhaopin", "", "demo_zp", "", "请输入密码!"},
        {"zhaopin", "", "demo_zp", "wrong", "关联失败,用户名或密码错误!"},
        {"51job", "demo51", "wangmin51", "wrong", "关联失败,用户名或密码错误!"},
    };
    for (const auto& c : refused) {
        QString keptName, keptPassword = u("?");
        bool open = false;
        HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
            PageView bind(dlg->widget());
            ASSERT_TRUE(bind.waitLoaded());
            if (bind.visible(u("#member"))) {
                ASSERT_TRUE(bind.type(u("#member"), u(c.member)));
            }
            ASSERT_TRUE(bind.type(u("#username"), u(c.username)));
            ASSERT_TRUE(bind.type(u("#password"), u(c.password)));
            ASSERT_TRUE(bind.clickAndWait(u("#btnBind")));
            open = dlg->isVisible();
            keptName = bind.js(u("qk.$('username').value")).toString();
            keptPassword = bind.js(u("qk.$('password').value")).toString();
            ASSERT_TRUE(bind.click(u("#btnCancel")));
        });
        ASSERT_TRUE(page->click(u("#bind_") + u(c.site)));
        EXPECT_EQ(QuietDialogs::shownTexts().last(), u(c.message)) << c.site << c.message;
        EXPECT_TRUE(open) << c.message;
        EXPECT_EQ(keptName, u(c.username)) << c.message;
        EXPECT_TRUE(keptPassword.isEmpty()) << c.message;
        EXPECT_EQ(state(*page, c.site), u("未绑定"));
    }
    EXPECT_EQ(client.serverValue(u("SELECT COUNT(*) FROM web_bind")).toInt(), 0);
    EXPECT_FALSE(AppContext::instance().zhaopinBinding.related);
    // Closed without binding: nothing either.
    HtmlWidgetModelEx::Seam::queueAction([](HtmlWidgetModelEx* dlg) {
        PageView bind(dlg->widget());
        ASSERT_TRUE(bind.waitLoaded());
        ASSERT_TRUE(bind.click(u("#btnCancel")));
    });
    ASSERT_TRUE(page->click(u("#bind_zhaopin")));
    EXPECT_EQ(client.serverValue(u("SELECT COUNT(*) FROM web_bind")).toInt(), 0);

    // The right account: bound on the server, logged in at once, the
    // account shown; the password stays nowhere on this side.
    QString title, left = u("?");
    queueBind(QString(), u("demo_zp"), u("Zp#2024"), &title, &left);
    ASSERT_TRUE(page->click(u("#bind_zhaopin")));
    EXPECT_EQ(title, u("绑定智联招聘账号"));
    EXPECT_TRUE(left.isEmpty());
    EXPECT_EQ(client.serverValue(u("SELECT username FROM web_bind WHERE site_type = 2")).toString(), u("demo_zp"));
    ASSERT_TRUE(page->waitFor(u("document.getElementById('state_zhaopin').textContent == '已登录'")));
    ASSERT_TRUE(page->waitIdle());
    const QString info = page->text(u("#info_zhaopin"));
    for (const char* fact : {"demo_zp", "2099-06-30", "45", "155"})
        EXPECT_TRUE(info.contains(u(fact))) << info.toStdString();
    EXPECT_TRUE(page->visible(u("#pull_zhaopin")));
    EXPECT_FALSE(page->visible(u("#bind_zhaopin")));
    const WebSiteState& zhaopin = AppContext::instance().zhaopinBinding;
    EXPECT_TRUE(zhaopin.related);
    EXPECT_FALSE(zhaopin.cookies.isEmpty());
    EXPECT_EQ(zhaopin.account.username, "demo_zp");
    EXPECT_TRUE(zhaopin.account.password.empty());
    EXPECT_EQ(state(*page, "cjol"), u("未绑定"));
    EXPECT_TRUE(filesHolding(client.appDir().path(), "Zp#2024").isEmpty());
    keepScreenshot(page->grab(), u("web_related"));
    EXPECT_GT(distinctColours(page->grab()), 8);

    // The library pull: the server takes the site's library resumes; a
    // second request before the first has run only says it is on its way.
    auto* accounts = page->object<Obj_WebRelated>();
    ASSERT_NE(accounts, nullptr);
    accounts->downloadRsm(u("zhaopin"));
    accounts->downloadRsm(u("zhaopin"));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("正在同步简历,请稍候!"));
    ASSERT_TRUE(waitUntil([&] {
        return client
                   .serverValue(u("SELECT COUNT(*) FROM web_resume WHERE site_account_id = ? AND web_pos_id IS NULL "
                                  "AND fetched_hr_id IS NOT NULL"),
                                {u(kZhaopinAccount)})
                   .toInt()
               == 1;
    }));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_TRUE(waitUntil([] { return QuietDialogs::shownTexts().last() == u("已请平台同步智联招聘的简历库!"); }));
    // Logging in again says how it went.
    ASSERT_TRUE(page->click(u("#login_zhaopin")));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_TRUE(waitUntil([] { return QuietDialogs::shownTexts().last() == u("智联招聘登录成功!"); }));
    EXPECT_EQ(state(*page, "zhaopin"), u("已登录"));

    // Unbinding asks first, then drops the binding.
    QString question;
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        PageView unbind(dlg->widget());
        ASSERT_TRUE(unbind.waitLoaded());
        question = unbind.text(u("#question"));
        ASSERT_TRUE(unbind.click(u("#btnUnBind")));
    });
    ASSERT_TRUE(page->click(u("#unbind_zhaopin")));
    EXPECT_TRUE(question.contains(u("智联招聘"))) << question.toStdString();
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("解除关联成功!"));
    EXPECT_EQ(state(*page, "zhaopin"), u("未绑定"));
    EXPECT_FALSE(zhaopin.related);
    EXPECT_EQ(client.serverValue(u("SELECT COUNT(*) FROM web_bind")).toInt(), 0);

    // The server gone: a login ends refused, an unbind fails in its dialog,
    // and the page stays as it was.
    queueBind(u("demo51"), u("wangmin51"), u("Qc#2024"));
    ASSERT_TRUE(page->click(u("#bind_51job")));
    ASSERT_TRUE(page->waitFor(u("document.getElementById('state_51job').textContent == '已登录'")));
    ASSERT_TRUE(page->waitIdle());
    client.stopServer();
    ASSERT_TRUE(page->click(u("#login_51job")));
    ASSERT_TRUE(page->waitFor(u("document.getElementById('state_51job').textContent == '登录失败'"), 30000));
    ASSERT_TRUE(page->waitIdle(30000));
    EXPECT_FALSE(page->text(u("#info_51job")).isEmpty());
    EXPECT_TRUE(waitUntil([] { return QuietDialogs::shownTexts().last().startsWith(u("前程无忧登录失败")); }))
        << QuietDialogs::shownTexts().last().toStdString();
    HtmlWidgetModelEx::Seam::queueAction([](HtmlWidgetModelEx* dlg) {
        PageView unbind(dlg->widget());
        ASSERT_TRUE(unbind.waitLoaded());
        ASSERT_TRUE(unbind.click(u("#btnUnBind")));
    });
    ASSERT_TRUE(page->click(u("#unbind_51job")));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("解除关联失败!"));
    EXPECT_EQ(state(*page, "51job"), u("登录失败"));
    EXPECT_TRUE(AppContext::instance().qcwyBinding.related);
}

TEST_F(WebSites, ASiteThatWantsACheckCodeAsksForIt)
{
    auto page = openAccounts();
    // cjol asks for a code at every login. The first code typed is wrong:
    // the site asks again, and the second one logs in.
    queueBind(u("demo_corp"), u("wangmin"), u("Cjol#2024"));
    QStringList titles;
    QString firstPicture, secondPicture;
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        PageView ask(dlg->widget());
        ASSERT_TRUE(ask.waitLoaded());
        ASSERT_TRUE(ask.waitIdle());
        titles << ask.text(u("#title"));
        firstPicture = ask.js(u("document.getElementById('picture').src")).toString();
        // Another picture on request.
        ASSERT_TRUE(ask.click(u("#btnReload")));
        ASSERT_TRUE(ask.waitFor(u("document.getElementById('picture').src != '%1'").arg(firstPicture)));
        ASSERT_TRUE(ask.waitIdle());
        secondPicture = ask.js(u("document.getElementById('picture').src")).toString();
        ASSERT_TRUE(ask.type(u("#code"), u("0000")));
        ASSERT_TRUE(ask.click(u("#btnSure")));
    });
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        PageView ask(dlg->widget());
        ASSERT_TRUE(ask.waitLoaded());
        ASSERT_TRUE(ask.waitIdle());
        titles << ask.text(u("#title"));
        const QString code = client.serverValue(u("SELECT code FROM web_check_code WHERE site_type = 1")).toString();
        ASSERT_FALSE(code.isEmpty());
        ASSERT_TRUE(ask.type(u("#code"), code.toLower()));
        ask.press(Qt::Key_Return);
    });
    ASSERT_TRUE(page->click(u("#bind_cjol")));
    ASSERT_TRUE(page->waitFor(u("document.getElementById('state_cjol').textContent == '已登录'"), 20000));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(titles, (QStringList{u("登录中国人才热线需要验证码"), u("登录中国人才热线需要验证码")}));
    // The wrong code was said to be wrong.
    EXPECT_TRUE(QuietDialogs::shownTexts().contains(u("中国人才热线验证码错误,请重新输入!")))
        << QuietDialogs::shownTexts().join(u("|")).toStdString();
    EXPECT_TRUE(firstPicture.startsWith(u("data:image/svg+xml;base64,"))) << firstPicture.left(40).toStdString();
    EXPECT_NE(firstPicture, secondPicture);
    EXPECT_TRUE(page->text(u("#info_cjol")).contains(u("wangmin")));
    EXPECT_EQ(HtmlWidgetModelEx::Seam::pending(), 0);
    // Both requests were taken off the server.
    EXPECT_EQ(client.serverValue(u("SELECT COUNT(*) FROM web_exception WHERE del_flag = '0'")).toInt(), 0);
    EXPECT_EQ(client.serverValue(u("SELECT COUNT(*) FROM web_exception WHERE del_flag = '1'")).toInt(), 2);
    EXPECT_EQ(AppContext::instance().cjolBinding.site.url, "");

    // The next online login on this machine logs in without a check code:
    // the site knows the device now, and no check-code window comes up.
    page.reset();
    AppContext::instance().cjolBinding = WebSiteState();
    bool asked = false;
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        asked = true;
        dlg->OnClose();
    });
    page = openAccounts();
    ASSERT_TRUE(page->waitFor(u("document.getElementById('state_cjol').textContent == '已登录'"), 20000));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_FALSE(asked);
    EXPECT_EQ(client.serverValue(u("SELECT COUNT(*) FROM web_exception WHERE del_flag = '0'")).toInt(), 0);
}

// The message that a typed code was wrong is closed before the site's next
// code window comes: it never stands behind it, nor stays once a right code
// logged in.
TEST_F(WebSites, AWrongCodeIsSaidBeforeTheNextCodeWindow)
{
    auto page = openAccounts();
    queueBind(u("demo_corp"), u("wangmin"), u("Cjol#2024"));
    bool boxOpen = false, boxOpenAtSecondWindow = false;
    QString boxText;
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        PageView ask(dlg->widget());
        ASSERT_TRUE(ask.waitLoaded());
        ASSERT_TRUE(ask.waitIdle());
        // The box of what the wrong code led to stays until the page has
        // done what it does meanwhile.
        MsgBox::queueAction([&](MsgBox* box) {
            boxOpen = true;
            boxText = box->textLabel()->text();
            page->waitIdle();
            QCoreApplication::processEvents();
            boxOpen = false;
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        });
        ASSERT_TRUE(ask.type(u("#code"), u("0000")));
        ASSERT_TRUE(ask.click(u("#btnSure")));
    });
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        boxOpenAtSecondWindow = boxOpen;
        PageView ask(dlg->widget());
        ASSERT_TRUE(ask.waitLoaded());
        ASSERT_TRUE(ask.waitIdle());
        const QString code = client.serverValue(u("SELECT code FROM web_check_code WHERE site_type = 1")).toString();
        ASSERT_TRUE(ask.type(u("#code"), code));
        ask.press(Qt::Key_Return);
    });
    ASSERT_TRUE(page->click(u("#bind_cjol")));
    ASSERT_TRUE(page->waitFor(u("document.getElementById('state_cjol').textContent == '已登录'"), 20000));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(u("中国人才热线验证码错误,请重新输入!"), boxText);
    EXPECT_FALSE(boxOpenAtSecondWindow);
    EXPECT_FALSE(boxOpen);
    EXPECT_EQ(HtmlWidgetModelEx::Seam::pending(), 0);
    EXPECT_EQ(MsgBox::Seam::pending(), 0);
}

// The main window keeps an accounts list of its own behind the one the
// recruiter opens; both poll the platform. The list in front asks for the
// codes alone: the wrong code's message closes before the next code window,
// which the same list opens, and the list in front shows the login.
TEST_F(WebSites, TheListInFrontAsksForTheCodesWhileAnotherStandsBehind)
{
    Obj_WebRelated::pollIntervalMs = 100;
    auto behind = openAccounts();
    auto page = openAccounts();
    queueBind(u("demo_corp"), u("wangmin"), u("Cjol#2024"));
    bool boxOpen = false, boxOpenAtSecondWindow = false;
    QString boxText;
    const auto requestWaits = [this] {
        return client.serverValue(u("SELECT COUNT(*) FROM web_exception WHERE del_flag = '0'")).toInt() > 0;
    };
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        PageView ask(dlg->widget());
        ASSERT_TRUE(ask.waitLoaded());
        ASSERT_TRUE(ask.waitIdle());
        // The platform's next request for a code is taken by a poll while
        // the message stands.
        MsgBox::queueAction([&](MsgBox* box) {
            boxOpen = true;
            boxText = box->textLabel()->text();
            EXPECT_TRUE(waitUntil([&] { return !requestWaits(); }));
            QCoreApplication::processEvents();
            boxOpen = false;
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        });
        ASSERT_TRUE(ask.type(u("#code"), u("0000")));
        ASSERT_TRUE(ask.click(u("#btnSure")));
    });
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        boxOpenAtSecondWindow = boxOpen;
        PageView ask(dlg->widget());
        ASSERT_TRUE(ask.waitLoaded());
        ASSERT_TRUE(ask.waitIdle());
        const QString code = client.serverValue(u("SELECT code FROM web_check_code WHERE site_type = 1")).toString();
        ASSERT_TRUE(ask.type(u("#code"), code));
        ask.press(Qt::Key_Return);
    });
    ASSERT_TRUE(page->click(u("#bind_cjol")));
    EXPECT_TRUE(page->waitFor(u("document.getElementById('state_cjol').textContent == '已登录'"), 20000))
        << state(*page, "cjol").toStdString();
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(u("中国人才热线验证码错误,请重新输入!"), boxText);
    EXPECT_FALSE(boxOpenAtSecondWindow);
    EXPECT_FALSE(boxOpen);
    EXPECT_EQ(HtmlWidgetModelEx::Seam::pending(), 0);
    EXPECT_EQ(MsgBox::Seam::pending(), 0);
}

TEST_F(WebSites, ThePollAsksForRequestsFiledMeanwhile)
{
    Obj_WebRelated::pollIntervalMs = 100;
    QString answer;
    ASSERT_EQ(client.center()->webBind(2, QString(), u("demo_zp"), u("Zp#2024"), answer), 0);
    auto page = openAccounts();
    ASSERT_TRUE(page->waitFor(u("document.getElementById('state_zhaopin').textContent == '已登录'")));
    const QString hrId = client.serverValue(u("SELECT hr_user_id FROM web_bind")).toString();
    // One entry of an unknown kind, then a check-code request for zhaopin:
    // the first is only deleted, the second asked for; closing the
    // question queues no login.
    int asked = 0;
    QString site;
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        ++asked;
        PageView ask(dlg->widget());
        ASSERT_TRUE(ask.waitLoaded());
        ASSERT_TRUE(ask.waitIdle());
        site = ask.text(u("#title"));
        ASSERT_TRUE(ask.click(u("#btnCancel")));
    });
    for (const auto& [id, type] : {std::pair<const char*, int>{"e-unknown", 9}, {"e-zhaopin", 2}}) {
        ASSERT_TRUE(
            client.serverExec(u("INSERT INTO web_exception (id, hr_user_id, type, error_code, url, create_time) "
                                "VALUES (?, ?, ?, -44, 'http://www.zhaopin.example.com/checkcode?token=none', "
                                "datetime('now'))"),
                              {u(id), hrId, type}));
    }
    ASSERT_TRUE(waitUntil(
        [&] { return client.serverValue(u("SELECT COUNT(*) FROM web_exception WHERE del_flag = '0'")).toInt() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return asked == 1; }));
    EXPECT_EQ(site, u("登录智联招聘需要验证码"));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(state(*page, "zhaopin"), u("已登录"));
    EXPECT_TRUE(AppContext::instance().zhaopinBinding.site.url.empty());
    EXPECT_TRUE(AppContext::instance().zhaopinBinding.checkCode.isEmpty());
}

// A logged-in account past its term says so beside its facts; one still
// in its term shows no such warning.
TEST_F(WebSites, AnExpiredAccountIsSaidToBeExpired)
{
    const auto validUntil = [&](const QDate& day) {
        return client.serverExec(u("UPDATE web_site_account SET account_valid = ? WHERE id = ?"),
                                 {day.toString(u("yyyy-MM-dd")), u(kZhaopinAccount)});
    };
    const QDate yesterday = QDate::currentDate().addDays(-1);
    ASSERT_TRUE(validUntil(yesterday));
    auto page = openAccounts();
    queueBind(QString(), u("demo_zp"), u("Zp#2024"));
    ASSERT_TRUE(page->click(u("#bind_zhaopin")));
    ASSERT_TRUE(page->waitFor(u("document.getElementById('state_zhaopin').textContent == '已登录'")));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->visible(u("#expired_zhaopin")));
    const QString warning = page->text(u("#expired_zhaopin"));
    EXPECT_TRUE(warning.contains(u("已过期")) && warning.contains(yesterday.toString(u("yyyy-MM-dd"))))
        << warning.toStdString();
    // 同步简历库 is refused with the card's reason; nor does the platform
    // pull the library of an account past its term when asked directly.
    const auto fetched = [&] {
        return client
            .serverValue(u("SELECT count(*) FROM web_resume WHERE site_account_id = ? AND fetched_hr_id IS NOT NULL"),
                         {u(kZhaopinAccount)})
            .toInt();
    };
    const int fetchedBefore = fetched();
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->clickAndWait(u("#pull_zhaopin")));
    EXPECT_EQ(QStringList{u("智联招聘账号已过期（有效期至 %1），登录后也不能发布职位或下载简历，请先到该网站续期。")
                              .arg(yesterday.toString(u("yyyy-MM-dd")))},
              QuietDialogs::shownTexts());
    EXPECT_EQ(0, client.center()->getRelatedWebRsmByLibary(2, AppContext::instance().zhaopinBinding.cookies));
    EXPECT_EQ(fetchedBefore, fetched());

    // Renewed on the site: logged in again, no warning.
    ASSERT_TRUE(validUntil(QDate::currentDate().addYears(1)));
    ASSERT_TRUE(page->click(u("#login_zhaopin")));
    ASSERT_TRUE(page->waitFor(u("document.getElementById('state_zhaopin').textContent == '已登录'")));
    EXPECT_TRUE(page->waitFor(u("!document.getElementById('expired_zhaopin')")))
        << page->text(u("#info_zhaopin")).toStdString();
    EXPECT_EQ(0, client.center()->getRelatedWebRsmByLibary(2, AppContext::instance().zhaopinBinding.cookies));
    EXPECT_GT(fetched(), fetchedBefore) << "in its term the library is pulled";
}

TEST_F(WebSites, HostileAccountTextsShowAsText)
{
    auto page = openAccounts();
    // The site's account is known by a name with the escapes of page text:
    // the bind finds it only when the name goes out as typed.
    const QString name = u("zp<b>\"x'\\") + escapes();
    ASSERT_TRUE(client.serverExec(u("UPDATE web_site_account SET username = ? WHERE id = ?"),
                                  {name, u("92000000-0000-4000-8000-000000000004")}));
    queueBind(QString(), name, u("Zp#hostile"));
    ASSERT_TRUE(page->click(u("#bind_zhaopin")));
    ASSERT_TRUE(page->waitFor(u("document.getElementById('state_zhaopin').textContent == '已登录'")));
    ASSERT_TRUE(page->waitIdle());
    const QString info = page->text(u("#info_zhaopin"));
    EXPECT_TRUE(info.contains(name)) << info.toStdString();
    EXPECT_TRUE(info.contains(u("<script>window.bad=1</script>\u2028末"))) << info.toStdString();
    EXPECT_TRUE(info.contains(u("<i>9</i>")));
    EXPECT_EQ(page->count(u("#info_zhaopin b, #info_zhaopin i, #info_zhaopin script")), 0);
    EXPECT_FALSE(page->js(u("window.bad === 1")).toBool());
    // The site got the account texts as typed.
    EXPECT_EQ(name, client.serverValue(u("SELECT username FROM web_bind WHERE site_type = 2")).toString());
}

TEST_F(WebSites, TheNoSiteNoticeLeadsHere)
{
    // The position manager's notice when no site is bound: its button
    // opens this page, where a site is bound at once.
    PageView notice(u("unRelatedAny"), QSize(400, 200));
    ASSERT_TRUE(notice.waitLoaded());
    bool real = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView accounts(dlg->widget());
        ASSERT_TRUE(accounts.waitLoaded());
        ASSERT_TRUE(accounts.waitIdle());
        real = accounts.object<Obj_WebRelated>() != nullptr;
        queueBind(QString(), u("demo_zp"), u("Zp#2024"));
        ASSERT_TRUE(accounts.click(u("#bind_zhaopin")));
        ASSERT_TRUE(accounts.waitFor(u("document.getElementById('state_zhaopin').textContent == '已登录'")));
        ASSERT_TRUE(accounts.waitIdle());
        dlg->OnClose();
    });
    ASSERT_TRUE(notice.click(u("#btnBind")));
    EXPECT_TRUE(real);
    EXPECT_TRUE(AppContext::instance().zhaopinBinding.related);
    EXPECT_TRUE(notice.dialog()->isClosedOnce());
}

TEST_F(WebSites, ALoginEndingAfterTheSiteWasUnboundIsNotShown)
{
    QString answer;
    ASSERT_EQ(client.center()->webBind(2, QString(), u("demo_zp"), u("Zp#2024"), answer), 0);
    auto page = openAccounts();
    ASSERT_TRUE(page->waitFor(u("document.getElementById('state_zhaopin').textContent == '已登录'")));
    auto* accounts = page->object<Obj_WebRelated>();
    accounts->login(u("zhaopin"));
    EXPECT_EQ(state(*page, "zhaopin"), u("正在登录…"));
    AppContext::instance().zhaopinBinding.related = false; // unbound while the login runs
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(state(*page, "zhaopin"), u("正在登录…"));
    // Its cookies are still the site's newest.
    EXPECT_FALSE(AppContext::instance().zhaopinBinding.cookies.isEmpty());
}

TEST_F(WebSites, APageClosedWhileItsWorkRunsLeavesTheStateWhole)
{
    Obj_WebRelated::pollIntervalMs = 1;
    QString answer;
    ASSERT_EQ(client.center()->webBind(2, QString(), u("demo_zp"), u("Zp#2024"), answer), 0);
    for (int i = 0; i < 3; ++i) {
        // Gone at once: a login, a pull and a poll on their way.
        PageView page(u("webRelated"), QSize(640, 440));
        ASSERT_TRUE(page.waitLoaded());
        auto* accounts = page.object<Obj_WebRelated>();
        ASSERT_NE(accounts, nullptr);
        accounts->login(u("zhaopin"));
        accounts->downloadRsm(u("zhaopin"));
        EXPECT_TRUE(accounts->loading());
    }
    // What the next page finds is whole.
    auto page = openAccounts();
    ASSERT_TRUE(page->waitFor(u("document.getElementById('state_zhaopin').textContent == '已登录'")));
    EXPECT_TRUE(AppContext::instance().zhaopinBinding.related);
}

TEST_F(WebSites, CheckCodeDialogWithoutARequestOrAPicture)
{
    struct Case
    {
        QStringList arguments;
        bool closes;
        QString picture;
    };
    const Case cases[] = {
        {{}, true, QString()},
        {{u("cjol")}, true, QString()},
        // An address that names no waiting code: the stand-in picture.
        {{u("cjol"), u("http://www.cjol.example.com/checkcode?token=none")}, false, u("images/yanzheng.jpg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u(",")).toStdString());
        bool closed = false;
        QString picture;
        HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
            PageView ask(dlg->widget());
            ASSERT_TRUE(ask.waitLoaded());
            if (c.closes) {
                closed = waitUntil([&] { return !dlg->isVisible(); });
                return;
            }
            ASSERT_TRUE(ask.waitIdle());
            picture = ask.js(u("document.getElementById('picture').src")).toString();
            EXPECT_FALSE(ask.visible(u("#loading")));
            ASSERT_TRUE(ask.click(u("#btnCancel")));
        });
        HtmlWidgetModelEx dialog(u("checkCode"), nullptr);
        auto* ask = dialog.pageObject<Obj_Normal>();
        ASSERT_NE(ask, nullptr);
        ask->setArguments(c.arguments);
        dialog.execPage();
        EXPECT_EQ(closed, c.closes);
        EXPECT_TRUE(picture.endsWith(c.picture)) << picture.toStdString();
        EXPECT_TRUE(ask->answers().isEmpty());
    }
}

// A binding, a login and an unbinding whose answers are lost after the
// platform made them: each is told unknown, never failed, and the rows,
// read again, show what the platform holds.
TEST_F(WebSites, ABindingALoginAndAnUnbindingWhoseAnswersAreLostAreToldUnknown)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("WebBindResumeService"), relay);
    routeThrough(client.center()->config(), u("WebLoginService"), relay);
    auto page = openAccounts();
    ASSERT_EQ(state(*page, "zhaopin"), u("未绑定"));

    relay.dropAnswers(1, {"urn:webBind\""});
    queueBind(QString(), u("demo_zp"), u("Zp#2024"));
    ASSERT_TRUE(page->click(u("#bind_zhaopin")));
    EXPECT_EQ(u("平台没有应答，不知道是否已关联；请稍后查看关联状态，再关联一次不会重复。"),
              QuietDialogs::shownTexts().last());
    EXPECT_EQ(1, client.serverValue(u("SELECT COUNT(*) FROM web_bind WHERE site_type = 2")).toInt());
    // Read again: bound, and logged in as a bound site is.
    ASSERT_TRUE(page->waitFor(u("document.getElementById('state_zhaopin').textContent == '已登录'")));
    ASSERT_TRUE(page->waitIdle());

    relay.dropAnswers(1, {"urn:login\""});
    ASSERT_TRUE(page->click(u("#login_zhaopin")));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_TRUE(waitUntil([] {
        return QuietDialogs::shownTexts().last() == u("智联招聘：平台没有应答，不知道是否已登录；请稍后再登录。");
    })) << QuietDialogs::shownTexts().last().toStdString();

    relay.dropAnswers(1, {"urn:webUnBind\""});
    HtmlWidgetModelEx::Seam::queueAction([](HtmlWidgetModelEx* dlg) {
        PageView unbind(dlg->widget());
        ASSERT_TRUE(unbind.waitLoaded());
        ASSERT_TRUE(unbind.click(u("#btnUnBind")));
    });
    ASSERT_TRUE(page->click(u("#unbind_zhaopin")));
    EXPECT_EQ(u("平台没有应答，不知道是否已解除关联；请稍后查看关联状态，再解除一次不会重复。"),
              QuietDialogs::shownTexts().last());
    EXPECT_EQ(0, client.serverValue(u("SELECT COUNT(*) FROM web_bind WHERE site_type = 2")).toInt());
    ASSERT_TRUE(page->waitFor(u("document.getElementById('state_zhaopin').textContent == '未绑定'")));
    EXPECT_EQ(3, relay.dropped());
}
