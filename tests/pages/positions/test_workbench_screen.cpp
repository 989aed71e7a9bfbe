// The home page painted under a virtual X server with the stand-in
// server's seed data, kept as tests/screenshots/workbench.png.
#include "tests/pages/PageHarness.h"

#include "tests/support/TestText.h"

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
