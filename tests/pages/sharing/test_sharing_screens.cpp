// The screens of sharing resumes to friends' positions painted under a
// virtual X server with the stand-in server's seed data, kept as
// tests/screenshots/<view>.png.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "data/center/DataCenterOpt.h"
#include "pages/sharing/Obj_CanShare.h"
#include "pages/sharing/Obj_FriendPosition.h"
#include "pages/sharing/Obj_ShareRsmToFrd.h"
#include "tests/support/Screens.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

using namespace qk::test;

namespace {
// Closes a dialog however its action ends, so that no failure leaves it
// waiting for a person.
struct Closer
{
    HtmlWidgetModel* dialog;
    ~Closer() { dialog->OnClose(); }
};
} // namespace

TEST(SharingScreens, FriendPositionsAndTheShareDialogArePainted)
{
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QuietDialogs quiet;
    PageView view(u("friendPosition"));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    ASSERT_TRUE(view.waitFor(u("document.querySelectorAll('#list tr.row').length > 3")));
    keep(view, "friendPosition");

    bool shown = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        Closer closer{dlg};
        PageView share(dlg->widget());
        ASSERT_TRUE(share.waitLoaded());
        ASSERT_TRUE(share.waitIdle());
        ASSERT_TRUE(share.waitFor(u("document.querySelectorAll('#rows tr.rsm').length > 1")));
        keep(share, "shareRsm_sysRec");
        shown = true;
    });
    // 周杰's testing position, for which the pool has several resumes.
    int row = 0;
    while (row < view.object<Obj_FriendPosition>()->positions().size()
           && view.object<Obj_FriendPosition>()->positions().at(row).positionVo.id
                  != "p0000000-0000-4000-8000-000000000803")
        ++row;
    ASSERT_TRUE(view.click(u("#list tr.row:nth-child(%1) .share").arg(row + 1)));
    EXPECT_TRUE(shown);
}

TEST(SharingScreens, TheDaysShareableResumesAndTheirDialogArePainted)
{
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QuietDialogs quiet;
    PageView view(u("canShare"));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    ASSERT_TRUE(view.waitFor(u("document.querySelectorAll('.day').length > 0")));
    keep(view, "canShare");

    bool shown = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        Closer closer{dlg};
        PageView share(dlg->widget());
        ASSERT_TRUE(share.waitLoaded());
        ASSERT_TRUE(share.waitIdle());
        ASSERT_TRUE(share.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
        keep(share, "canShare_dlg");
        shown = true;
    });
    ASSERT_TRUE(view.click(u(".day.today .pick")));
    EXPECT_TRUE(shown);
}

TEST(SharingScreens, SharingToAFriendsPositionsIsPainted)
{
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QuietDialogs quiet;
    // Resumes shared to 陈静's positions before, so that each lists some.
    ASSERT_EQ(0, client.center()->shareResumesToFriend(
                     u("a0000000-0000-4000-8000-000000000002"),
                     u("p0000000-0000-4000-8000-000000000801:r0000000-0000-4000-8000-000000000001;"
                       "p0000000-0000-4000-8000-000000000802:r0000000-0000-4000-8000-000000000002,"
                       "r0000000-0000-4000-8000-000000000003;")));
    PageView view(u("shareRsmToFrd"));
    view.object<Obj_ShareRsmToFrd>()->setInputs({u("a0000000-0000-4000-8000-000000000002"), u("陈静"), QString()});
    ASSERT_TRUE(waitUntil([&] { return view.widget()->currentPage == Obj_ShareRsmToFrd::AllPositionsPage; }));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    ASSERT_TRUE(view.waitFor(u("document.querySelectorAll('#rows tr.rsm').length == 3")));
    keep(view, "shareRsmToFrd");
}
