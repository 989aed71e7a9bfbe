// The assessment page ("test" with Obj_Test): the company's ability models
// from the stand-in's assessment service, the quiz link of the one chosen
// and the address of the test results.
#include "tests/pages/PageHarness.h"

#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/positions/Obj_Test.h"
#include "tests/support/OpenedWebPages.h"
#include "tests/support/TestText.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QWebFrame>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
const char* const kSite = "http://assess.example.com";
} // namespace

TEST(AssessmentPage, ModelsGiveTheirQuizLinkToOpenOrCopy)
{
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QuietDialogs quiet;
    OpenedWebPages opened;
    client.center()->loadCompanyInfo(); // as the main window does after the login
    // The settings' site address; a model name with markup and quotes.
    client.center()->config().setValue(u("testSiteUrl"), u(kSite));
    ASSERT_TRUE(client.serverExec(u("UPDATE ability_model SET model_name = ? WHERE id = ?"),
                                  {u("<i>管理</i>\"潜质'\\模型"), u("am500000-0000-4000-8000-000000000004")}));

    PageView view(u("test"));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    ASSERT_TRUE(view.waitFor(u("qk.$('models').options.length > 1")));
    auto* test = view.object<Obj_Test>();
    ASSERT_TRUE(test);

    // "please choose", then the company's four models in their order.
    EXPECT_EQ(view.texts(u("#models option")), (QStringList{u("-请选择-"), u("通用能力模型"), u("技术研发岗位模型"),
                                                            u("销售岗位模型"), u("<i>管理</i>\"潜质'\\模型")}));
    EXPECT_EQ(view.js(u("[].map.call(qk.$('models').options, function (o) { return o.value; }).join(',')")).toString(),
              u("-1,0,1,2,3"));
    // The results of the company on the site, by its id there.
    EXPECT_EQ(u("%1/testsearch/testResultSearch.jsp?companyId=QK-10001").arg(u(kSite)), view.text(u("#resultUrl")));
    EXPECT_FALSE(view.visible(u("#noTest")));

    // Nothing chosen: both buttons say so.
    for (const char* button : {"#btnOpen", "#btnCopy"}) {
        MsgBox::clearShownBoxes();
        ASSERT_TRUE(view.click(u(button)));
        EXPECT_EQ(QStringList{u("请先选择模型!")}, QuietDialogs::shownTexts()) << button;
    }
    EXPECT_TRUE(opened.urls.isEmpty());

    // The second model: its id and company in the link.
    const QString link = u("%1/quiz/examineAction!regUserToVoskel.action?modelId=am500000-0000-4000-8000-"
                           "000000000002&companyId=c0000000-0000-4000-8000-000000000001")
                             .arg(u(kSite));
    ASSERT_TRUE(view.choose(u("#models"), u("1")));
    EXPECT_EQ(link, test->link);
    ASSERT_TRUE(view.click(u("#btnOpen")));
    EXPECT_EQ(QStringList{link}, opened.urls);
    ASSERT_TRUE(view.click(u("#btnCopy")));
    EXPECT_EQ(link, QGuiApplication::clipboard()->text());

    // Back to "please choose": the link is forgotten.
    ASSERT_TRUE(view.choose(u("#models"), u("-1")));
    EXPECT_TRUE(test->link.isEmpty());
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(view.click(u("#btnOpen")));
    EXPECT_EQ(QStringList{u("请先选择模型!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(1, opened.urls.size());

    // Loaded again, the object keeps what it fetched: the same list.
    ASSERT_TRUE(client.serverExec(u("DELETE FROM ability_model")));
    view.frame()->evaluateJavaScript(u("location.reload()"));
    ASSERT_TRUE(view.waitFor(u("qk.$('models').options.length > 1")));
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(5, view.js(u("qk.$('models').options.length")).toInt());
    EXPECT_EQ(4, test->models.size());
}

TEST(AssessmentPage, OfflineThePageSaysTheServiceNeedsAnOnlineLogin)
{
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QuietDialogs quiet;
    client.center()->setLoginMode(LoginModeOffline);
    PageView view(u("test"));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    ASSERT_TRUE(view.waitFor(u("!qk.$('noTest').hasAttribute('hidden')")));
    EXPECT_FALSE(view.visible(u("#results")));
    EXPECT_EQ(1, view.js(u("qk.$('models').options.length")).toInt());
    EXPECT_TRUE(view.object<Obj_Test>()->models.isEmpty());
}

TEST(AssessmentPage, AFailedModelRequestLeavesOnlyThePleaseChooseEntry)
{
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QuietDialogs quiet;
    client.center()->config().setValue(u("testSiteUrl"), u(kSite));
    client.stopServer();
    PageView view(u("test"));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    ASSERT_TRUE(view.waitFor(u("qk.$('resultUrl').textContent.length > 0")));
    EXPECT_FALSE(view.visible(u("#noTest")));
    EXPECT_EQ(view.texts(u("#models option")), QStringList{u("-请选择-")});
    EXPECT_TRUE(view.text(u("#resultUrl")).contains(u("/testsearch/testResultSearch.jsp?companyId=")));
}

// Without the site's address (or with one that is no web address) the page
// names no bare path: it says the address is missing, and copying the quiz
// link says why instead of copying a path.
TEST(AssessmentPage, WithoutTheSitesAddressNothingPointsNowhere)
{
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QuietDialogs quiet;
    OpenedWebPages opened;
    client.center()->loadCompanyInfo(); // as the main window does after the login
    for (const char* site : {"", "assess.example.com"}) {
        client.center()->config().setValue(u("testSiteUrl"), u(site));
        QGuiApplication::clipboard()->setText(u("before"));
        PageView view(u("test"));
        ASSERT_TRUE(view.waitLoaded());
        ASSERT_TRUE(view.waitIdle());
        ASSERT_TRUE(view.waitFor(u("qk.$('models').options.length > 1")));
        EXPECT_EQ(u("没有设置测评网站地址，暂时无法查看本公司的测评结果。"), view.text(u("#resultUrl"))) << site;
        EXPECT_FALSE(view.visible(u("#resultHint"))) << site;
        ASSERT_TRUE(view.choose(u("#models"), u("1")));
        for (const char* button : {"#btnOpen", "#btnCopy"}) {
            MsgBox::clearShownBoxes();
            ASSERT_TRUE(view.click(u(button)));
            ASSERT_EQ(1, QuietDialogs::shownTexts().size()) << site << button;
            EXPECT_TRUE(QuietDialogs::shownTexts().first().contains(u("测评网站地址"))) << site << button;
            // Said in words: a recruiter is never shown the setting's key.
            EXPECT_FALSE(QuietDialogs::shownTexts().first().contains(u("testSiteUrl"))) << site << button;
        }
        EXPECT_EQ(u("before"), QGuiApplication::clipboard()->text()) << site;
        EXPECT_TRUE(opened.urls.isEmpty()) << site;
    }
}
