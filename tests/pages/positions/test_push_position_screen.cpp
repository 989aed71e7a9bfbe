// The push page's steps painted under a virtual X server with the stand-in
// server's seed data, kept as tests/screenshots/pushPos-*.png, and the
// assessment page as tests/screenshots/test.png.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "data/center/DataCenterOpt.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace qk::test;

namespace {
void keep(const PageView& view, const char* name)
{
    const QImage shot = view.grab();
    const QString path = keepScreenshot(shot, u(name));
    EXPECT_GT(distinctColours(shot), 40) << "looks blank: " << path.toStdString();
}

bool onPage(PageView& view, int n)
{
    return waitUntil([&] { return view.widget()->currentPage == n; }, 10000) && view.waitLoaded() && view.waitIdle();
}
} // namespace

TEST(PushPositionScreen, EachStepIsPainted)
{
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QuietDialogs quiet;
    PageView view(u("pushPos"));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    ASSERT_TRUE(view.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    keep(view, "pushPos-positions");

    ASSERT_TRUE(view.click(u("#list tr.row:nth-child(1) td.check input")));
    ASSERT_TRUE(view.click(u("#btnNext")));
    ASSERT_TRUE(onPage(view, 1));
    ASSERT_TRUE(view.waitFor(u("document.querySelectorAll('#list tr.row').length > 0 && "
                               "document.querySelectorAll('#tree .node').length > 0")));
    ASSERT_TRUE(view.click(u("#list tr.row:nth-child(1) td.check input")));
    ASSERT_TRUE(view.click(u("#list tr.row:nth-child(2) td.check input")));
    keep(view, "pushPos-resumes");

    ASSERT_TRUE(view.click(u("#btnNext")));
    ASSERT_TRUE(onPage(view, 3));
    for (const auto& field : {std::make_pair("#contactPerson", "王经理"), std::make_pair("#mobilePhone", "18612345678"),
                              std::make_pair("#areaCode", "010"), std::make_pair("#phoneNumber", "88886666"),
                              std::make_pair("#email", "hr@example.com")})
        ASSERT_TRUE(view.type(u(field.first), u(field.second)));
    ASSERT_TRUE(view.click(u("#btnNext")));
    ASSERT_TRUE(onPage(view, 4));
    ASSERT_TRUE(view.waitFor(u("qk.$('letter').textContent.length > 0")));
    keep(view, "pushPos-letter");

    ASSERT_TRUE(view.click(u("#btnSms")));
    ASSERT_TRUE(onPage(view, 5));
    ASSERT_TRUE(view.waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    keep(view, "pushPos-result");
}

TEST(PushPositionScreen, AssessmentPageIsPainted)
{
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QuietDialogs quiet;
    client.center()->loadCompanyInfo();
    PageView view(u("test"));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    ASSERT_TRUE(view.waitFor(u("qk.$('models').options.length > 1")));
    ASSERT_TRUE(view.choose(u("#models"), u("0")));
    keep(view, "test");
}
