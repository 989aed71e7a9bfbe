// The account's screens in the real main window under a virtual X server,
// with the stand-in server's seed data: the menu under the head picture
// and the pages it leads to, the password dialog, and the registration
// dialog; each painted, not blank, and kept under the build tree
// (tests/screenshots/*.png).
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/MainViewWidget.h"
#include "app/framework/MainWnd.h"
#include "data/center/DataCenterOpt.h"
#include "tests/support/Screens.h"
#include "tests/support/TestText.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qk::test;

// One window serves the whole test: HeadClicked brings up the menu view, and a single PageView on
// that view clicks each item. The three pages are pictured after their seed data has arrived, not
// merely after loading.
TEST(AccountScreens, TheMenuAndThePagesItOpensArePainted)
{
    FileServer files;
    QuietDialogs quiet;
    OnlineClient client(OnlineClient::StartedOnly, u("hr_demo"), u("demo1234"), &files);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    queueLogin();
    MainWnd window(nullptr);
    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }, 60000));
    auto* mainView = window.findChild<MainViewWidget*>();
    ASSERT_NE(nullptr, mainView);

    mainView->HeadClicked();
    PageView menu(mainView->menuView);
    ASSERT_TRUE(menu.waitLoaded());
    ASSERT_TRUE(menu.waitFor(u("document.getElementById('accountName').textContent == 'hr_demo'")));
    keep(mainView->menuView, "account_menu", 20);

    struct Entry
    {
        const char* item;
        const char* view;
        // A script condition on the page's data, not just its elements: baseInfo counts as ready
        // when nickname holds 王敏, not when the field exists.
        const char* ready;
        const char* shot;
    };
    const Entry entries[] = {
        {"#mCompany", "companyIntro", "document.getElementById('welfares').querySelectorAll('input').length == 3",
         "company_info"},
        {"#mUserinfo", "baseInfo", "document.getElementById('nickname').value == '王敏'", "base_info"},
        {"#mLinkman", "normalRelative", "document.querySelectorAll('#list tr.row').length == 3", "contact_persons"},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.view);
        mainView->HeadClicked();
        ASSERT_TRUE(menu.click(u(e.item)));
        HtmlWidget* shown = nullptr;
        // The lambda stores each lookup in shown, so once the wait succeeds the pointer is not
        // null.
        ASSERT_TRUE(waitUntil([&] { return (shown = viewOf(window, e.view)) != nullptr; }, 60000));
        PageView page(shown);
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.waitFor(u(e.ready)));
        QTest::qWait(200);
        keep(&window, e.shot);
    }

    // Queued ahead of the click on #mPwd, because the pending count is read right after that click
    // with no wait between.
    HtmlWidgetModel::Seam::queueAction([](HtmlWidgetModel* dlg) {
        {
            PageView page(dlg->widget());
            // A plain if, since an ASSERT would return from the lambda before OnClose and leave
            // the dialog open.
            if (page.waitLoaded())
                keep(dlg, "password_change", 20);
        }
        dlg->OnClose();
    });
    mainView->HeadClicked();
    ASSERT_TRUE(menu.click(u("#mPwd")));
    // Zero pending shows that a dialog did open and took the queued action.
    EXPECT_EQ(0, HtmlWidgetModel::Seam::pending());
}

TEST(AccountScreens, TheRegistrationDialogIsPainted)
{
    QuietDialogs quiet;
    OnlineClient client(OnlineClient::StartedOnly);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    PageView page(u("register"), QSize(520, 480));
    ASSERT_TRUE(page.waitLoaded());
    // Four characters must stand in the field before the picture is taken.
    ASSERT_EQ(4, page.text(u("#validateNum")).size());
    keep(page.dialog(), "registration", 20);
}
