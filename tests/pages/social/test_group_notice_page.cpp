// The group notice dialog against the stand-in: the position and the
// user's groups shown, a notice sent to a chosen group reaching its
// members, and a send that fails.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/social/Obj_GroupNty.h"
#include "tests/support/TestText.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

// The id of the one group that SetUp expects the service to list. The tests use it to look up the
// stored rows and to check the group the signal names, so it must match the seed data.
const char* const kGroup = "171006120000821";
const char* const kPosition = "p0000000-0000-4000-8000-000000000001";

// Both dialog tests start from a logged-in client and a loaded dialog. Members are destroyed in
// reverse order, so the page view goes before the dialog it wraps, and the dialog before the
// client. Keep that order when adding members.
class GroupNotice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use notice and
        // page without checking them again.
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        QVector<ChatGroupRecord> groups;
        ASSERT_EQ(0, client.center()->getChatGroupList(groups));
        // With exactly one group, the selector '#groups .group input' used below can only mean
        // that group's input.
        ASSERT_EQ(1, groups.size());
        notice = dialog.pageObject<Obj_GroupNty>();
        ASSERT_NE(nullptr, notice);
        // The position and groups are handed over before show(), so they are in place when the
        // page is waited for.
        notice->setInputs({u(kPosition), groups});
        page = std::make_unique<PageView>(dialog.widget());
        dialog.show();
        ASSERT_TRUE(page->waitLoaded());
    }
    // Reads from the server's table who got a message with exactly this text in the group. Sorting
    // by account id makes the list comparable, and without DISTINCT a message delivered twice to
    // one member would show up as a repeated id.
    QStringList receivers(const QString& content) const
    {
        return client.serverColumn(u("SELECT to_account_id FROM chat_record WHERE group_id = ? AND detail = ? "
                                     "ORDER BY to_account_id"),
                                   {u(kGroup), content});
    }

    QuietDialogs quiet;
    OnlineClient client;
    HtmlWidgetModel dialog{u("sendGroupNotice"), nullptr};
    Obj_GroupNty* notice = nullptr;
    std::unique_ptr<PageView> page;
};

} // namespace

TEST_F(GroupNotice, ANoticeSentToAGroupReachesItsMembers)
{
    EXPECT_EQ(u("C++开发工程师"), page->text(u("#positionName")));
    EXPECT_EQ(u("2"), page->text(u("#recruitNum")));
    EXPECT_EQ(u("招聘交流群"), page->text(u("#groups .group .name")));

    // Markup, both kinds of quotes and a backslash are mixed in, because the text passes through
    // the page, the request and the database. It is compared unchanged at each end: the stored
    // notice, the chat records and the signal.
    const QString content = u("急招 <C++> \"工程师\" \\ 'x'") + escapes();
    ASSERT_TRUE(page->click(u("#groups .group input")));
    ASSERT_TRUE(page->type(u("#content"), content));
    // A spy records only what is emitted after it is made, so it has to exist before the click.
    QSignalSpy actions(notice, &Obj_Base::socialAction);
    ASSERT_TRUE(page->clickAndWait(u("#btnSend")));

    EXPECT_EQ(QStringList{u("发送成功!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(content, client
                           .serverValue(u("SELECT content FROM group_notice WHERE group_id = ? AND rel_id = ? "
                                          "ORDER BY notice_time DESC LIMIT 1"),
                                        {u(kGroup), u(kPosition)})
                           .toString());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. The account ending in 0001, which the signal carries at index 7, is not among the
    // receivers.
    EXPECT_EQ((QStringList{u("a0000000-0000-4000-8000-000000000002"), u("a0000000-0000-4000-8000-000000000003")}),
              receivers(content));
    ASSERT_EQ(1, actions.size());
    EXPECT_EQ(16u, actions.at(0).at(0).value<quint32>());
    const QStringList sent = actions.at(0).at(1).toStringList();
    ASSERT_EQ(10, sent.size());
    EXPECT_EQ(u(kGroup), sent.at(0));
    EXPECT_EQ(u(kPosition), sent.at(1));
    EXPECT_EQ(u("C++开发工程师"), sent.at(2));
    EXPECT_EQ(u("2"), sent.at(3));
    EXPECT_EQ(content, sent.at(6));
    EXPECT_EQ(u("a0000000-0000-4000-8000-000000000001"), sent.at(7));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(GroupNotice, AFailedSendKeepsTheDialogAndCanBeRepeated)
{
    QSignalSpy actions(notice, &Obj_Base::socialAction);
    // No group chosen: the service refuses, which is no network fault.
    ASSERT_TRUE(page->type(u("#content"), u("通知")));
    ASSERT_TRUE(page->clickAndWait(u("#btnSend")));
    EXPECT_EQ(QStringList{u("发送失败!")}, QuietDialogs::shownTexts());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(0, actions.size());
    // The second try, with the group, goes through.
    ASSERT_TRUE(page->click(u("#groups .group input")));
    // The text is not typed again, so this also shows that the refused send left it in the page.
    ASSERT_TRUE(page->clickAndWait(u("#btnSend")));
    EXPECT_EQ(1, actions.size());
    EXPECT_EQ(2, receivers(u("通知")).size());
    // No platform to go to: the network is named.
    dialog.show();
    ASSERT_TRUE(page->waitLoaded());
    client.stopServer();
    // Shown texts pile up over the test, so the earlier refusal and success are cleared to leave
    // only the network message for the comparison.
    MsgBox::clearShownBoxes();
    // Sets the state outright instead of clicking, so the group is chosen whatever state the input
    // was left in.
    page->js(u("document.querySelector('#groups .group input').checked = true"));
    ASSERT_TRUE(page->type(u("#content"), u("再通知")));
    ASSERT_TRUE(page->clickAndWait(u("#btnSend")));
    EXPECT_EQ(QStringList{u("发送失败,请检查网络是否畅通!")}, QuietDialogs::shownTexts());
    EXPECT_TRUE(dialog.isVisible());
}

TEST(GroupNoticeText, GroupsWithoutLogoAndNoGroupsAtAll)
{
    // A record with only id and name set has an empty logo, for which the text names
    // images/group_default.png.
    QVector<ChatGroupRecord> groups(1);
    groups[0].id = "g1";
    groups[0].groupName = "群";
    EXPECT_EQ(u("{total:1,rows:[{no:'g1',groupName:'群',logo:'images/group_default.png'}]}"),
              Obj_GroupNty::groupListText(groups));
    EXPECT_EQ(u("{total:0,rows:[]}"), Obj_GroupNty::groupListText({}));
}

// The group's logo lies on the file server: the dialog shows its local copy,
// and the default picture for a logo the server does not have.
TEST(GroupNoticePictures, GroupLogosShowFromLocalCopies)
{
    // Declared before the client, which is given its address, so that it outlives the client.
    FileServer files;
    QuietDialogs quiet;
    OnlineClient client(OnlineClient::LoggedIn, u("hr_demo"), u("demo1234"), &files);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QVector<ChatGroupRecord> groups;
    ASSERT_EQ(0, client.center()->getChatGroupList(groups));
    ASSERT_EQ(1, groups.size());
    ChatGroupRecord missing = groups.at(0);
    missing.id = "171006120000999";
    missing.groupName = "没有图的群";
    // Lengthening a real logo address keeps it pointing at the same place but names a picture that
    // is not there.
    missing.logo += "-missing.png";
    groups.append(missing);

    HtmlWidgetModel dialog(u("sendGroupNotice"), nullptr);
    auto* notice = dialog.pageObject<Obj_GroupNty>();
    ASSERT_NE(nullptr, notice);
    notice->setInputs({u(kPosition), groups});
    PageView page(dialog.widget());
    dialog.show();
    ASSERT_TRUE(page.waitLoaded());
    // The row count is needed too, since every() is true for a page with no images yet. A picture
    // that failed to load also counts as complete, so the widths are checked separately below.
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#groups .group').length == 2 && "
                               "Array.prototype.every.call(document.images, function (i) { return i.complete; })")));
    // getAttribute returns the path as written in the page, not the resolved address. The paths
    // come back as one string joined by '|' and are split again here.
    EXPECT_EQ((QStringList{u("../downloads/temp/upload/group/cg821.png"), u("images/group_default.png")}),
              page.js(u("Array.prototype.map.call(document.querySelectorAll('#groups img'), "
                        "function (i) { return i.getAttribute('src'); }).join('|')"))
                  .toString()
                  .split(u("|")));
    EXPECT_EQ(0, page.js(u("Array.prototype.filter.call(document.images, function (i) { "
                           "return i.naturalWidth === 0; }).length"))
                     .toInt());
}
