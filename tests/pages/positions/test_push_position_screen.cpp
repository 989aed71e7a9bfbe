// The push page's steps painted under a virtual X server with the stand-in
// server's seed data, kept as tests/screenshots/pushPos-*.png, and the
// assessment page as tests/screenshots/test.png.
#include "tests/pages/PageHarness.h"

#include "app/widgets/MsgBox.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/MainWnd.h"
#include "data/center/DataCenterOpt.h"
#include "pages/positions/Obj_PushPosition.h"
#include "tests/support/Screens.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace qk::test;

// One run through the whole push, where each step works on what the one before left behind: the
// ticked position, then two ticked resumes, then the contact fields. The ASSERT checks end the
// test at the first step that fails, since later clicks would have nothing to act on.
TEST(PushPositionScreen, EachStepIsPainted)
{
    // Locals are destroyed in reverse order, so the client declared first outlives the view that
    // is opened on it.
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
    // Rows and tree nodes are both waited for, because the clicks below need two rows and the
    // picture should show the tree filled.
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

    // Queued before the click, as the question comes up in answer to it.
    MsgBox::queueAnswer(MsgBtnYes); // the price asked
    ASSERT_TRUE(view.click(u("#btnSms")));
    ASSERT_TRUE(onPage(view, 5));
    // One position was ticked and two resumes, so exactly two result rows are expected.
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
    // A list with a single option does not count as filled; the choice below waits for at least
    // two.
    ASSERT_TRUE(view.waitFor(u("qk.$('models').options.length > 1")));
    ASSERT_TRUE(view.choose(u("#models"), u("0")));
    keep(view, "test");
}

TEST(PushPositionScreen, TheWorkBenchAndThePositionManagerOpenThePushPage)
{
    ScreenLogin login;
    ASSERT_TRUE(login.open()) << login.error();
    MainWnd& window = login.window();

    // The work bench's button.
    HtmlWidget* bench = waitForView(window, "workbench", 20000);
    // The pointer is checked before a PageView is built on it, and a null ends the test here.
    ASSERT_NE(nullptr, bench);
    PageView home(bench);
    ASSERT_TRUE(home.waitLoaded());
    ASSERT_TRUE(home.click(u("#lnkPush")));
    HtmlWidget* push = waitForView(window, "pushPos");
    ASSERT_NE(nullptr, push);
    PageView page(push);
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_NE(nullptr, page.object<Obj_PushPosition>());
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    keep(page, "pushPos-tab");

    // From there to the released positions and back through the position
    // manager's pushed resumes of a position.
    ASSERT_TRUE(page.click(u("#btnReleasing")));
    HtmlWidget* released = waitForView(window, "releasingPos");
    ASSERT_NE(nullptr, released);
    PageView manager(released);
    ASSERT_TRUE(manager.waitLoaded());
    ASSERT_TRUE(manager.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    ASSERT_TRUE(manager.waitIdle());
    const QStringList names = manager.texts(u("#list tr.row td:nth-child(2)"));
    // indexOf counts from 0 and nth-child from 1, hence the added one: a name at index 2 gives
    // nth-child(3). A missing name gives -1 + 1 = 0, a selector that matches no row.
    const QString cpp = u("#list tr.row:nth-child(%1)").arg(names.indexOf(u("C++开发工程师")) + 1);
    ASSERT_TRUE(manager.click(cpp + u(" td:nth-child(5) a")));
    ASSERT_TRUE(onPage(manager, 3));
    ASSERT_TRUE(manager.click(u("#btnPushPos")));
    // Comparing with the pointer kept from the work bench step demands that same view again; a
    // second push view in its place would not pass.
    ASSERT_TRUE(waitUntil([&] { return viewOf(window, "pushPos", true) == push; }, 60000));
    // Checked once without waiting, so the released positions view must be gone by the time the
    // push view is found.
    EXPECT_EQ(nullptr, viewOf(window, "releasingPos", true));
}
