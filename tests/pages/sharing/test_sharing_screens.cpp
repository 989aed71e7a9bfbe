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
// A logged-in client whose message boxes answer at once.
class SharingScreens : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }

    OnlineClient client;
    QuietDialogs quiet;
};

// Closes a dialog however its action ends, so that no failure leaves it
// waiting for a person.
struct Closer
{
    HtmlWidgetModel* dialog;
    ~Closer() { dialog->OnClose(); }
};

// Keeps the picture of a page once it has loaded and `ready` holds.
void keepWhen(PageView& page, const char* ready, const char* name)
{
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    ASSERT_TRUE(page.waitFor(u(ready)));
    keep(page, name);
}

// The next dialog keeps its picture (keepWhen) and closes; `shown` once
// the picture is kept.
void keepNextDialog(const char* ready, const char* name, bool& shown)
{
    HtmlWidgetModel::Seam::queueAction([ready, name, &shown](HtmlWidgetModel* dlg) {
        Closer closer{dlg};
        PageView page(dlg->widget());
        keepWhen(page, ready, name);
        shown = !::testing::Test::HasFatalFailure();
    });
}
} // namespace

TEST_F(SharingScreens, FriendPositionsAndTheShareDialogArePainted)
{
    PageView view(u("friendPosition"));
    keepWhen(view, "document.querySelectorAll('#list tr.row').length > 3", "friendPosition");
    ASSERT_FALSE(HasFatalFailure());

    bool shown = false;
    keepNextDialog("document.querySelectorAll('#rows tr.rsm').length > 1", "shareRsm_sysRec", shown);
    // 周杰's testing position, for which the pool has several resumes.
    int row = 0;
    while (row < view.object<Obj_FriendPosition>()->positions().size()
           && view.object<Obj_FriendPosition>()->positions().at(row).positionVo.id
                  != "p0000000-0000-4000-8000-000000000803")
        ++row;
    ASSERT_TRUE(view.click(u("#list tr.row:nth-child(%1) .share").arg(row + 1)));
    EXPECT_TRUE(shown);
}

TEST_F(SharingScreens, TheDaysShareableResumesAndTheirDialogArePainted)
{
    PageView view(u("canShare"));
    keepWhen(view, "document.querySelectorAll('.day').length > 0", "canShare");
    ASSERT_FALSE(HasFatalFailure());

    bool shown = false;
    keepNextDialog("document.querySelectorAll('#list tr.row').length > 0", "canShare_dlg", shown);
    ASSERT_TRUE(view.click(u(".day.today .pick")));
    EXPECT_TRUE(shown);
}

TEST_F(SharingScreens, SharingToAFriendsPositionsIsPainted)
{
    // Resumes shared to 陈静's positions before, so that each lists some.
    ASSERT_EQ(0, client.center()->shareResumesToFriend(
                     u("a0000000-0000-4000-8000-000000000002"),
                     u("p0000000-0000-4000-8000-000000000801:r0000000-0000-4000-8000-000000000001;"
                       "p0000000-0000-4000-8000-000000000802:r0000000-0000-4000-8000-000000000002,"
                       "r0000000-0000-4000-8000-000000000003;")));
    PageView view(u("shareRsmToFrd"));
    view.object<Obj_ShareRsmToFrd>()->setInputs({u("a0000000-0000-4000-8000-000000000002"), u("陈静"), QString()});
    ASSERT_TRUE(waitUntil([&] { return view.widget()->currentPage == Obj_ShareRsmToFrd::AllPositionsPage; }));
    keepWhen(view, "document.querySelectorAll('#rows tr.rsm').length == 3", "shareRsmToFrd");
}
