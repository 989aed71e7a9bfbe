// The sharing screens in the real main window under a virtual X server,
// with the stand-in server's seed data: each is painted, not blank, and
// kept as a picture under the build tree (tests/screenshots/*.png).
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/MainWnd.h"
#include "pages/sharing/Obj_RsmShareMsg.h"
#include "pages/sharing/Obj_ShareDialogs.h"
#include "tests/support/Screens.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace qk::test;

// One login and one main window serve the whole run, and the order matters: the share sent through
// the wizard is one of the records counted afterwards. The remaining dialogs are opened directly,
// without going through the window's tabs.
TEST(ShareScreens, EveryScreenOfSharingIsPainted)
{
    ScreenLogin login;
    ASSERT_TRUE(login.open()) << login.error();
    MainWnd& window = login.window();

    // The wizard, step by step.
    clickTool(window, "share");
    clickTab(window, "rsmShare_");
    HtmlWidget* wizardWidget = viewOf(window, "rsmShare_");
    ASSERT_NE(nullptr, wizardWidget);
    PageView wizard(wizardWidget);
    ASSERT_TRUE(wizard.waitLoaded());
    ASSERT_TRUE(wizard.waitFor(u("document.querySelectorAll('.friend').length == 3")));
    ASSERT_TRUE(wizard.click(u(".friend")));
    // The friends' pictures load on their own time; a screenshot taken earlier could lack them.
    ASSERT_TRUE(wizard.waitFor(u(kImagesDone)));
    keep(&window, "share_wizard_friends");
    ASSERT_TRUE(wizard.click(u("#btnNext")));
    // The wizard swaps pages inside the same widget, so the page number is awaited first and
    // loading after it. Otherwise the wait could be met by the page being left.
    ASSERT_TRUE(waitUntil([&] { return wizardWidget->currentPage == 1; }, 60000));
    ASSERT_TRUE(wizard.waitLoaded());
    ASSERT_TRUE(wizard.waitFor(u("document.querySelectorAll('#list tr.row').length > 3")));
    ASSERT_TRUE(wizard.waitIdle());
    // Nothing else is ticked by the test, and the result page must then report a count of 1.
    ASSERT_TRUE(wizard.click(u("#list tr.row:nth-child(2) td.check input")));
    keep(&window, "share_wizard_resumes");
    ASSERT_TRUE(wizard.click(u("#btnShare")));
    ASSERT_TRUE(waitUntil([&] { return wizardWidget->currentPage == 2; }, 60000));
    ASSERT_TRUE(wizard.waitLoaded());
    ASSERT_TRUE(wizard.waitFor(u("qk.$('count').textContent == '1'")));
    keep(&window, "share_wizard_result");

    // The records of the shares sent, and one share's detail.
    clickTab(window, "shareRecord");
    HtmlWidget* recordsWidget = viewOf(window, "shareRecord");
    ASSERT_NE(nullptr, recordsWidget);
    PageView records(recordsWidget);
    ASSERT_TRUE(records.waitLoaded());
    // The seeded share to 陈静 and the one just sent by the wizard make two rows.
    ASSERT_TRUE(records.waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    ASSERT_TRUE(records.waitFor(u(kImagesDone)));
    keep(&window, "share_records");
    // Queued before the click, because the detail dialog runs inside the click and the test cannot
    // go on until it closes. The checks are EXPECT on purpose: a failed ASSERT would return from
    // the lambda before OnClose is reached.
    HtmlWidgetModel::Seam::queueAction([](HtmlWidgetModel* dlg) {
        PageView detail(dlg->widget());
        EXPECT_TRUE(detail.waitLoaded());
        EXPECT_TRUE(detail.waitFor(u("document.querySelectorAll('#rows tr.row').length > 0")));
        EXPECT_TRUE(detail.waitFor(u(kImagesDone)));
        keep(dlg, "share_record_detail");
        dlg->OnClose();
    });
    // The newest share is listed first, so row 2 is the seeded one.
    ASSERT_TRUE(records.click(u("#list tr.row:nth-child(2) a.detail")));

    // The messages about shares received, and a friend's share.
    {
        // Shown with show(), so control returns at once and the test can drive the page itself.
        // The braces destroy the dialog before the next one is built.
        HtmlWidgetModel dialog(u("rec_share_rsm"), nullptr);
        dialog.show();
        PageView messages(dialog.widget());
        ASSERT_TRUE(messages.waitLoaded());
        ASSERT_TRUE(messages.waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
        ASSERT_TRUE(messages.waitFor(u(kImagesDone)));
        keep(&dialog, "received_shares");
    }
    {
        HtmlWidgetModel dialog(u("friendShareRec"), nullptr);
        // The inputs, a message id and the friend's name, go to the page object before the dialog
        // is shown.
        dialog.pageObject<Obj_RsmShareMsg>()->setInputs({u("m0000000-0000-4000-8000-000000000802"), u("Chen Jing")});
        dialog.show();
        PageView shared(dialog.widget());
        ASSERT_TRUE(shared.waitLoaded());
        ASSERT_TRUE(shared.waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
        keep(&dialog, "friend_share");
    }
    {
        HtmlWidgetModel dialog(u("rsmShareTck"), nullptr);
        ResumeRecord r;
        r.id = "r5000000-0000-4000-8000-000000000001";
        r.jobSeekerVo.name = "张伟";
        // The outer braces build the inputs and the inner ones a list holding the single record.
        dialog.pageObject<Obj_RsmShare>()->setInputs({{r}});
        dialog.show();
        PageView share(dialog.widget());
        ASSERT_TRUE(share.waitLoaded());
        ASSERT_TRUE(share.waitFor(u("document.querySelectorAll('.friend').length == 3")));
        ASSERT_TRUE(share.waitFor(u(kImagesDone)));
        keep(&dialog, "share_dialog");
    }
    {
        // The resume window's share: nobody comes ticked.
        HtmlWidgetModel dialog(u("shareRsm"), nullptr);
        // Takes just the resume's id, where the dialog above needed a record with a name to list.
        dialog.pageObject<Obj_ShareRsm>()->setInputs({u("r5000000-0000-4000-8000-000000000001")});
        dialog.show();
        PageView share(dialog.widget());
        ASSERT_TRUE(share.waitLoaded());
        ASSERT_TRUE(share.waitFor(u("document.querySelectorAll('.friend').length == 3")));
        ASSERT_TRUE(share.waitFor(u(kImagesDone)));
        EXPECT_EQ(0, share.count(u(".friend.checked")));
        keep(&dialog, "share_resume_dialog");
    }
    // Comes last, when the dialogs above have already been destroyed at the end of their blocks.
    window.shutdownWindow();
}
