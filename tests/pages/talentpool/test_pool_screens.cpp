// The talent pool's screens in the real main window under a virtual X
// server, with the stand-in server's seed data: each is painted, not
// blank, and kept as a picture under the build tree
// (tests/screenshots/*.png).
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/MainViewWidget.h"
#include "app/framework/MainWnd.h"
#include "app/framework/Obj_Base.h"
#include "tests/support/Screens.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace qk::test;

// One login and one window serve all the steps, so their order matters: each step starts from the
// screen the last one left. A picture is taken only after a script condition has shown that the
// page has its data.
TEST(PoolScreens, EveryScreenOfTheTalentPoolIsPainted)
{
    ScreenLogin login;
    ASSERT_TRUE(login.open()) << login.error();
    MainWnd& window = login.window();
    // The synchronisation has brought the pool down when the list fills.
    clickTool(window, "talent");
    HtmlWidget* poolWidget = viewOf(window, "talentStock");
    ASSERT_NE(nullptr, poolWidget);
    PageView pool(poolWidget);
    ASSERT_TRUE(pool.waitLoaded());
    ASSERT_TRUE(waitUntil(
        [&] {
            // Asked again on every try: a list read while the synchronisation is still running
            // would stay short of the 33 resumes, however long the test waited.
            pool.object()->loadData(0);
            return pool.waitIdle() && pool.text(u("#summary")) == u("共 33 份简历");
        },
        30000));
    ASSERT_TRUE(pool.waitFor(u(kImagesDone)));
    keep(&window, "talent_pool");

    // The move dialog over the list.
    ASSERT_TRUE(pool.click(u("#list tr.row:nth-child(1) td.check input")));
    ASSERT_TRUE(pool.click(u("#list tr.row:nth-child(2) td.check input")));
    // Queued before the click on #btnMove that opens the dialog. The checks inside are EXPECT, not
    // ASSERT: a failed ASSERT would leave the lambda before OnClose and the dialog would stay
    // open.
    HtmlWidgetModel::Seam::queueAction([](HtmlWidgetModel* dlg) {
        PageView move(dlg->widget());
        EXPECT_TRUE(move.waitLoaded());
        // The two rows ticked above, and no others, must reach the dialog.
        EXPECT_TRUE(move.waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
        keep(dlg, "move_dialog");
        dlg->OnClose();
    });
    ASSERT_TRUE(pool.click(u("#btnMove")));

    ASSERT_TRUE(pool.click(u("#btnAdvanced")));
    // The search page loads in the same view, so the wait for loading is repeated; its code lists
    // fill later still.
    ASSERT_TRUE(pool.waitLoaded());
    ASSERT_TRUE(pool.waitFor(u("document.getElementById('hopeSalary').options.length > 1")));
    keep(&window, "talent_pool_search");
    ASSERT_TRUE(pool.click(u("#btnBack")));

    struct Tab
    {
        const char* key;
        const char* ready;
        const char* name;
    };
    for (const Tab& tab :
         {Tab{"talentStockRsmCount", "document.querySelectorAll('#stats .row').length > 3", "talent_pool_statistics"},
          Tab{"rsmCanRefresh", "document.querySelectorAll('#list tr.row').length == 2", "refreshable_resumes"},
          Tab{"rsmShare", "document.querySelectorAll('#tree .node').length > 3", "shareable_pool"}}) {
        // Compared as text, since == on two const char* compares addresses. This tab sits under
        // another tool, so it comes last, after the two reached from the talent tool.
        if (QLatin1String(tab.key) == QLatin1String("rsmShare"))
            clickTool(window, "share");
        clickTab(window, tab.key);
        HtmlWidget* w = viewOf(window, tab.key);
        ASSERT_NE(nullptr, w) << tab.key;
        PageView view(w);
        ASSERT_TRUE(view.waitLoaded()) << tab.key;
        ASSERT_TRUE(view.waitFor(u(tab.ready))) << tab.key;
        ASSERT_TRUE(view.waitIdle()) << tab.key;
        if (QLatin1String(tab.key) == QLatin1String("rsmShare")) {
            // At first the list holds the top catalogue's own resumes alone; the tick adds those
            // of the catalogues below and starts another read.
            ASSERT_TRUE(view.click(u("#withSub")));
            ASSERT_TRUE(view.waitIdle());
        }
        ASSERT_TRUE(view.waitFor(u(kImagesDone)));
        keep(&window, tab.name);
    }

    // The small dialogs as they open.
    for (const char* key : {"talentStockSel", "talentCreateTips", "talentAutoImportQuestion"}) {
        // A new dialog for each round, destroyed at its end; the key names both the page and the
        // picture.
        HtmlWidgetModel dialog(u(key), nullptr);
        dialog.show();
        PageView view(dialog.widget());
        ASSERT_TRUE(view.waitLoaded()) << key;
        if (QLatin1String(key) == QLatin1String("talentStockSel")) {
            ASSERT_TRUE(view.waitFor(u("document.querySelectorAll('#tree .node').length > 3")));
        }
        keep(&dialog, key);
    }
    window.shutdownWindow();
}
