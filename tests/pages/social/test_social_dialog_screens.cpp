// The chat's dialogs painted under a virtual X server with the stand-in's
// seed data: settings, a friend's profile, the friend search, group
// creation, member adding and group management; each not blank, kept under the build tree
// (tests/screenshots/*.png).
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidgetModel.h"
#include "pages/social/Obj_AddGroupMem.h"
#include "pages/social/Obj_CreateGroup.h"
#include "pages/social/Obj_FriendInfo.h"
#include "pages/social/Obj_GroupMgr.h"
#include "tests/support/Screens.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace qk::test;

namespace {

// Sets just the fields these dialogs are given here; the rest of the record keeps its defaults.
FriendRecord friendOf(const char* id, const char* name)
{
    FriendRecord f;
    f.accountId = id;
    f.nickName = name;
    f.accountType = "2";
    return f;
}

// Grabs the dialog once its page's pictures have loaded (they are local
// files, the file server's among them as local copies).
void keepDialog(const PageView& page, QWidget* dialog, const char* name)
{
    // A failed ASSERT leaves only this helper, not the calling test, so the later dialogs are
    // still painted. The name in the message tells which one failed.
    ASSERT_TRUE(page.waitFor(u(kImagesDone))) << name;
    keep(dialog, name, 20);
}

} // namespace

// One server and one login serve all the dialogs. Each block's braces destroy its dialog and page
// view before the next is opened, so a new dialog belongs in a block of its own.
TEST(SocialScreens, TheChatDialogsArePainted)
{
    FileServer files;
    QuietDialogs quiet;
    OnlineClient client(OnlineClient::LoggedIn, u("hr_demo"), u("demo1234"), &files);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    {
        PageView page(u("setting"), QSize(420, 260));
        ASSERT_TRUE(page.waitLoaded());
        keepDialog(page, page.dialog(), "chat_settings");
    }
    {
        PageView page(u("searchFriend"), QSize(640, 460));
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.waitIdle());
        // An empty result would still paint as a window, so at least one found user is required
        // before the picture is taken.
        ASSERT_LE(1, page.count(u("#users .user")));
        keepDialog(page, page.dialog(), "friend_search");
    }
    {
        HtmlWidgetModel dialog(u("friendInfo"), nullptr);
        dialog.pageObject<Obj_FriendInfo>()->setAccountId(u("a0000000-0000-4000-8000-000000000002"));
        PageView page(dialog.widget());
        dialog.show();
        ASSERT_TRUE(page.waitLoaded());
        // A loaded page does not yet mean the profile has arrived, so the wait is for the name
        // itself to appear in the page.
        ASSERT_TRUE(page.waitFor(u("qk.$('nickname').textContent == '陈静'")));
        keepDialog(page, &dialog, "friend_profile");
    }
    {
        HtmlWidgetModel dialog(u("groupManage"), nullptr);
        dialog.pageObject<Obj_GroupMgr>()->setGroupId(u("171006120000821"));
        PageView page(dialog.widget());
        dialog.show();
        ASSERT_TRUE(page.waitLoaded());
        // Waits for the full member list, since a grab straight after loading could catch it empty
        // or half filled.
        ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#members .member').length == 3")));
        keepDialog(page, &dialog, "group_manage");
    }
    // Shared by the next two dialogs, which treat the same two friends differently: group creation
    // lists both, member adding only one.
    const QVector<FriendRecord> friends{friendOf("a0000000-0000-4000-8000-000000000002", "Chen Jing"),
                                        friendOf("a0000000-0000-4000-8000-000000000004", "Sub")};
    {
        HtmlWidgetModel dialog(u("creatGroup"), nullptr);
        dialog.pageObject<Obj_CreateGroup>()->setInputs({friends, QString()});
        PageView page(dialog.widget());
        dialog.show();
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_EQ(2, page.count(u("#friends .friend")));
        keepDialog(page, &dialog, "group_create");
    }
    {
        HtmlWidgetModel dialog(u("addGroupMember"), nullptr);
        dialog.pageObject<Obj_AddGroupMem>()->setInputs({friends, QString(), u("171006120000821")});
        PageView page(dialog.widget());
        dialog.show();
        ASSERT_TRUE(page.waitLoaded());
        // One of the two is left out for this group. The account ending in 0002 already receives
        // this group's messages in the group notice test, while the one ending in 0004 does not.
        ASSERT_EQ(1, page.count(u("#friends .friend")));
        keepDialog(page, &dialog, "group_add_member");
    }
}
