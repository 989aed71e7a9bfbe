// The home page painted under a virtual X server with the stand-in
// server's seed data, kept as tests/screenshots/workbench.png.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/MainWnd.h"
#include "tests/support/Screens.h"
#include "tests/support/TestText.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace qk::test;

TEST(WorkBenchScreen, HomePageIsPainted)
{
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QuietDialogs quiet;
    PageView view(u("workbench"));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    ASSERT_TRUE(view.waitFor(u("document.querySelectorAll('#today tr.row').length > 0 && "
                               "document.querySelectorAll('#sysmsg .item').length > 0")));
    const QImage shot = view.grab();
    const QString path = keepScreenshot(shot, u("workbench"));
    EXPECT_GT(distinctColours(shot), 40) << "looks blank: " << path.toStdString();
}

// A notice that reaches the platform while the client runs: the tool bar's
// count of unread messages takes it up, and the home page's list of system
// messages with it.
TEST(WorkBenchScreen, TheMessageListFollowsTheUnreadCount)
{
    ScreenLogin login;
    ASSERT_TRUE(login.open()) << login.error();
    HtmlWidget* bench = waitForView(login.window(), "workbench");
    ASSERT_NE(nullptr, bench);
    PageView page(bench);
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#sysmsg .item').length > 0")));
    ASSERT_TRUE(login.client().serverExec(
        u("INSERT INTO system_notice (id, receive_account_id, title, content, msg_kind, send_account_id, "
          "send_account_name, send_id, receive_time, read_flag) VALUES ('m0000000-0000-4000-8000-000000000777', "
          "'h0000000-0000-4000-8000-000000000001', '系统维护', '今晚十点系统维护。', '1', 'system', '系统', "
          "'system', ?, '0')"),
        {QDateTime::currentDateTime().toString(u("yyyy-MM-dd hh:mm:ss"))}));
    EXPECT_TRUE(page.waitFor(u("qk.$('sysmsg').textContent.indexOf('今晚十点系统维护。') >= 0"), 30000))
        << page.text(u("#sysmsg")).toStdString();
}
