// The confirmation before a chat with the job seeker of a resume not yet
// taken over ("rsmJsChat"), with its page object, as the resume detail
// runs it.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "pages/account/Obj_BuyRsmCfg.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace qk::test;

TEST(BuyConfirmation, TheAnswersAreKeptForTheOpener)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    struct Case
    {
        bool tick;
        const char* button;
        bool answered;
        const char* showAgain;
    };
    const Case cases[] = {
        {true, "#btnOk", true, "0"},
        {false, "#btnOk", true, "1"},
        {true, "#btnCancel", false, "1"},
        {false, "#dlgBar .close", false, "1"},
    };
    for (const Case& c : cases) {
        HtmlWidgetModel dialog(u("rsmJsChat"), nullptr);
        auto* confirm = dialog.pageObject<Obj_BuyRsmCfg>();
        ASSERT_NE(nullptr, confirm);
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            PageView page(dlg->widget());
            ASSERT_TRUE(page.waitLoaded());
            if (c.tick) {
                ASSERT_TRUE(page.click(u("#noMore")));
            }
            ASSERT_TRUE(page.click(u(c.button)));
            EXPECT_FALSE(dlg->isVisible());
        });
        dialog.execPage();
        EXPECT_EQ(c.answered, confirm->results().answered) << c.button << c.tick;
        EXPECT_EQ(u(c.showAgain), confirm->results().showAgain) << c.button << c.tick;
    }
    // A page that sends anything but "1" asks again next time.
    PageView page(u("rsmJsChat"));
    ASSERT_TRUE(page.waitLoaded());
    page.object<Obj_BuyRsmCfg>()->buyResume(u("yes"));
    EXPECT_EQ(u("1"), page.object<Obj_BuyRsmCfg>()->results().showAgain);
}
