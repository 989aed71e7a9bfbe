// The outside job sites' small dialogs that the fallback page object
// serves: the cjol department and folder choice ("cjol_pos_sel"), the
// zhaopin resume folder choice ("web_buyType1") and the 51job notice
// ("web_buyType3"), run as the resume actions run them, against the
// stand-in server's seeded site accounts.
#include "tests/pages/PageHarness.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Obj_Normal.h"
#include "pages/resumes/ResumeActions.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace qk::test;

namespace {

// The fixture gives each test its own client and fresh site bindings. A test queues an action that
// plays the user, then makes the blocking call that opens the dialog. Results are checked after
// that call returns, through locals the action filled in.
class SiteDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failure here ends SetUp, and GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        AppContext& ctx = AppContext::instance();
        // The bindings sit in a process-wide object, so cookies or account data left by one test
        // would otherwise decide how the next one's dialogs behave.
        ctx.cjolBinding = WebSiteState();
        ctx.zhaopinBinding = WebSiteState();
        ctx.qcwyBinding = WebSiteState();
        HtmlWidgetModelEx::Seam::setAutoAnswer(0);
    }
    void TearDown() override
    {
        // An action left over from a test that stopped early would otherwise be run on the first
        // dialog of the next test.
        HtmlWidgetModelEx::Seam::clearQueue();
        HtmlWidgetModelEx::Seam::clearAutoAnswer();
    }

    // The site's login cookies, as the accounts page keeps them: bound and
    // logged in (cjol with the check code it asks for).
    QVector<CookieRecord> loggedIn(int site, const QString& member, const QString& user, const QString& password)
    {
        DataCenterOpt* dc = client.center();
        QString answer, message;
        QVector<CookieRecord> cookies;
        EXPECT_EQ(dc->webBind(site, member, user, password, answer), 0) << answer.toStdString();
        QString code;
        // The first login goes out with an empty code. Result 8 means a check code is wanted: it
        // is read from the server's own table and the login repeated, which must then give 6.
        // Other first results are not compared here, so a failed login shows up as the empty
        // cookie list below.
        if (dc->webLogin(site, code, message, cookies) == 8) {
            code = client.serverValue(u("SELECT code FROM web_check_code WHERE site_type = ?"), {site}).toString();
            EXPECT_EQ(dc->webLogin(site, code, message, cookies), 6) << message.toStdString();
        }
        EXPECT_FALSE(cookies.isEmpty());
        return cookies;
    }

    // The record's webFrom picks the dialog: "1" for cjol, "2" for zhaopin, "3" for the 51job
    // notice.
    static ResumeRecord fromSite(const char* site)
    {
        ResumeRecord r;
        r.id = "92200000-0000-4000-8000-000000000001";
        r.webFrom = site;
        return r;
    }

    OnlineClient client;
    QuietDialogs quiet;
};

} // namespace

// Three rounds: another department picked through askSiteChoice, the preselected entries confirmed
// on a dialog opened directly, and a call without cookies. The later rounds rely on the login made
// at the start.
TEST_F(SiteDialogs, CjolDepartmentAndFolder)
{
    AppContext::instance().cjolBinding.cookies = loggedIn(1, u("demo_corp"), u("wangmin"), u("Cjol#2024"));
    QStringList departments, firstFolders, secondFolders;
    // Queued before the call, because askSiteChoice returns only once the dialog is done. A failed
    // ASSERT in here leaves just the lambda, not the test, so the checks after the call are still
    // needed.
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        PageView pick(dlg->widget());
        ASSERT_TRUE(pick.waitLoaded());
        ASSERT_TRUE(pick.waitIdle());
        departments = pick.texts(u("#department option"));
        firstFolders = pick.texts(u("#folder option"));
        ASSERT_TRUE(pick.choose(u("#department"), u("D02")));
        // The folder list follows the department. Reading it before F021 has arrived could still
        // give the folders of the first department.
        ASSERT_TRUE(pick.waitFor(u("document.getElementById('folder').value == 'F021'")));
        secondFolders = pick.texts(u("#folder option"));
        keepScreenshot(pick.grab(), u("cjol_pos_sel"));
        EXPECT_GT(distinctColours(pick.grab()), 8);
        ASSERT_TRUE(pick.click(u("#btnSure")));
    });
    QString posFolder, resumeFolder;
    QVector<CookieRecord> cookies;
    EXPECT_TRUE(ResumeActions::askSiteChoice(fromSite("1"), posFolder, resumeFolder, &cookies));
    // The ampersand in the second name shows that site text reaches the page unescaped once and
    // not as an entity.
    EXPECT_EQ(departments, (QStringList{u("研发部"), u("市场部 & 销售")}));
    EXPECT_EQ(firstFolders, (QStringList{u("客户端开发"), u("测试")}));
    EXPECT_EQ(secondFolders, QStringList{u("华南销售")});
    // What comes back is the folder's code, not the name shown in the list.
    EXPECT_EQ(posFolder, u("F021"));
    EXPECT_EQ(cookies.size(), AppContext::instance().cjolBinding.cookies.size());

    // The three answers as the opener reads them.
    HtmlWidgetModelEx dialog(u("cjol_pos_sel"), nullptr);
    auto* pick = dialog.pageObject<Obj_Normal>();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->kind(), 2);
    // Nothing is chosen this time, so the button confirms what the page preselects: the first
    // department and its first folder.
    HtmlWidgetModelEx::Seam::queueAction([](HtmlWidgetModelEx* dlg) {
        PageView page(dlg->widget());
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.waitIdle());
        ASSERT_TRUE(page.click(u("#btnSure")));
    });
    dialog.execPage();
    // The order is department code, folder code, folder name.
    EXPECT_EQ(pick->answers(), (QStringList{u("D01"), u("F011"), u("客户端开发")}));

    // Not logged in on cjol: the dialog says so and closes without answers.
    AppContext::instance().cjolBinding.cookies.clear();
    // No click here: the action only waits for the dialog to go away by itself.
    HtmlWidgetModelEx::Seam::queueAction([](HtmlWidgetModelEx* dlg) {
        PageView page(dlg->widget());
        EXPECT_TRUE(waitUntil([&] { return !dlg->isVisible(); }));
    });
    // Still holds F021 from the first round; emptied so that the check below proves the failed
    // call wrote nothing.
    posFolder.clear();
    EXPECT_FALSE(ResumeActions::askSiteChoice(fromSite("1"), posFolder, resumeFolder, nullptr));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("获取中国人才热线职位夹失败!"));
    EXPECT_TRUE(posFolder.isEmpty());
}

TEST_F(SiteDialogs, ZhaopinResumeFolder)
{
    AppContext::instance().zhaopinBinding.cookies = loggedIn(2, QString(), u("demo_zp"), u("Zp#2024"));
    QStringList folders;
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        PageView pick(dlg->widget());
        ASSERT_TRUE(pick.waitLoaded());
        // The folders are filled in after the page has loaded, so a loaded page alone may still
        // have an empty list.
        ASSERT_TRUE(pick.waitFor(u("document.querySelectorAll('#folder option').length > 0")));
        ASSERT_TRUE(pick.waitIdle());
        folders = pick.texts(u("#folder option"));
        EXPECT_FALSE(pick.visible(u("#loading")));
        keepScreenshot(pick.grab(), u("web_buy_type1"));
        ASSERT_TRUE(pick.choose(u("#folder"), u("12")));
        ASSERT_TRUE(pick.click(u("#btnSure")));
    });
    QString posFolder, resumeFolder;
    EXPECT_TRUE(ResumeActions::askSiteChoice(fromSite("2"), posFolder, resumeFolder, nullptr));
    EXPECT_EQ(folders, (QStringList{u("应聘简历"), u("我的收藏")}));
    // The zhaopin choice arrives in resumeFolder, where cjol's arrives in posFolder.
    EXPECT_EQ(resumeFolder, u("12"));

    // Refused (the server's words) or not answered at all: the message,
    // then the dialog closes and the save stops.
    struct Case
    {
        bool serverUp;
        QString message;
    };
    // The order matters: the server is stopped in the second pass and not started again, so the
    // case that needs its reply has to run first.
    for (const Case& c : {Case{true, u("未登录该网站")}, Case{false, u("获取简历夹失败!")}}) {
        AppContext::instance().zhaopinBinding.cookies.clear();
        if (!c.serverUp)
            client.stopServer();
        HtmlWidgetModelEx::Seam::queueAction([](HtmlWidgetModelEx* dlg) {
            PageView page(dlg->widget());
            // The longer limit leaves room for a call to a stopped server to give up.
            EXPECT_TRUE(waitUntil([&] { return !dlg->isVisible(); }, 30000));
        });
        resumeFolder.clear();
        EXPECT_FALSE(ResumeActions::askSiteChoice(fromSite("2"), posFolder, resumeFolder, nullptr));
        EXPECT_EQ(QuietDialogs::shownTexts().last(), c.message);
        EXPECT_TRUE(resumeFolder.isEmpty());
    }
}

TEST_F(SiteDialogs, QcwyNoticeCanBeHiddenForGood)
{
    DataCenterOpt* dc = client.center();
    // Queues one dialog's worth of clicks, so it is called once before each askSiteChoice. The
    // inner lambda copies the list because it runs after this one has returned, when the reference
    // parameter is gone.
    auto answer = [](const QStringList& clicks) {
        HtmlWidgetModelEx::Seam::queueAction([clicks](HtmlWidgetModelEx* dlg) {
            PageView notice(dlg->widget());
            ASSERT_TRUE(notice.waitLoaded());
            EXPECT_TRUE(notice.text(u(".dlg-text")).contains(u("前程无忧")));
            keepScreenshot(notice.grab(), u("web_buy_type3"));
            for (const QString& c : clicks)
                ASSERT_TRUE(notice.click(c));
        });
    };
    QString posFolder, resumeFolder;
    // Cancelled: the save stops.
    answer({u("#btnCancel")});
    EXPECT_FALSE(ResumeActions::askSiteChoice(fromSite("3"), posFolder, resumeFolder, nullptr));
    // Went on without ticking the box: nothing is kept, it asks again.
    answer({u("#btnSure")});
    EXPECT_TRUE(ResumeActions::askSiteChoice(fromSite("3"), posFolder, resumeFolder, nullptr));
    EXPECT_TRUE(dc->getPersonalConfig(u("hideqcwyBuyTips")).isEmpty());
    // Ticked twice back and forth, then on: "0" is what the box says last.
    answer({u("#hide"), u("#hide"), u("#btnSure")});
    EXPECT_TRUE(ResumeActions::askSiteChoice(fromSite("3"), posFolder, resumeFolder, nullptr));
    // An untouched box stores nothing, while one ticked and unticked stores "0". Neither hides the
    // notice, as the next round still gets its dialog; only "1" does.
    EXPECT_EQ(dc->getPersonalConfig(u("hideqcwyBuyTips")), u("0"));
    answer({u("#hide"), u("#btnSure")});
    EXPECT_TRUE(ResumeActions::askSiteChoice(fromSite("3"), posFolder, resumeFolder, nullptr));
    EXPECT_EQ(dc->getPersonalConfig(u("hideqcwyBuyTips")), u("1"));
    // Hidden now: no dialog at all.
    HtmlWidgetModelEx::Seam::clearAutoAnswer();
    EXPECT_TRUE(ResumeActions::askSiteChoice(fromSite("3"), posFolder, resumeFolder, nullptr));
    EXPECT_EQ(HtmlWidgetModelEx::Seam::pending(), 0);
}

// Needs no server or dialog: the slots are called straight on the page object. Kinds 1 and 6 keep
// a single answer, kind 2 only the full three, and kind 0 none.
TEST(SiteDialogKinds, SlotsActOnlyInTheirKinds)
{
    // (kind, call) -> the answers left; 0: nothing.
    struct Case
    {
        int kind;
        std::function<void(Obj_Normal&)> call;
        QStringList answers;
    };
    const Case cases[] = {
        {1, [](Obj_Normal& o) { o.sure(u("ab12")); }, {u("ab12")}},
        {6, [](Obj_Normal& o) { o.sure(u("11")); }, {u("11")}},
        {2, [](Obj_Normal& o) { o.sure(u("x")); }, {}},
        {1, [](Obj_Normal& o) { o.sure(u("a"), u("b"), u("c")); }, {}},
        {2, [](Obj_Normal& o) { o.sure(u("a"), u("b"), u("c")); }, {u("a"), u("b"), u("c")}},
        {0, [](Obj_Normal& o) { o.sure(); }, {}},
        {6, [](Obj_Normal& o) { o.sel(true), o.sure(); }, {}},
        {0, [](Obj_Normal& o) { o.getWebPos(), o.toViewAddPos(); }, {}},
    };
    for (const Case& c : cases) {
        // A new object for each case, so answers kept by an earlier one cannot pass for this
        // one's.
        Obj_Normal page;
        page.setKind(c.kind);
        c.call(page);
        EXPECT_EQ(page.answers(), c.answers) << c.kind;
    }
}
