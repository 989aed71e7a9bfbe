// The chat window's friend and group actions and its handling of social
// actions, against the stand-in server and the loopback chat server:
// deleting and blocking friends, leaving groups and removing members (the
// questions, the failures, and the stand-in's lists afterwards), the
// argument counts of the social actions, the social dialogs kept between
// openings, and a friend request that goes from one chat client to another
// and is accepted in the pop-up.

#include "tests/pages/social/ChatFixture.h"
#include "tests/pages/positions/RelayedPlatform.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/MainViewWidget.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/social/ChatMain.h"
#include "pages/social/SocialText.h"
#include "pages/social/ZQConn.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace qk::test;

namespace {

const QString kSub = QStringLiteral("a0000000-0000-4000-8000-000000000004");
// A group of hr_chen's in which hr_demo is a plain member (added per test).
const QString kChenGroup = QStringLiteral("171006120000990");

// A loopback port that nothing listens on: a call there reaches no platform.
int closedPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    const bool bound = s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
                       && ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) == 0;
    if (s >= 0)
        ::close(s);
    return bound ? ntohs(a.sin_port) : 0;
}

QAction* menuEntry(QMenu* menu, const char* text)
{
    for (QAction* action : menu->actions())
        if (action->text() == QString::fromUtf8(text))
            return action;
    return nullptr;
}

// Records the calls the window makes of the chat page's friend and member
// functions (the functions still run).
void spyOnChatPage(ChatDriver& chat)
{
    chat.js(QStringLiteral(
        "window.calls = [];"
        "['addFriend','agreeAddFriend','rejectAddFriend','deleteFriend','delGroupMember'].forEach(function (n) {"
        "  var f = window[n];"
        "  window[n] = function () { calls.push(n + '(' + Array.prototype.join.call(arguments, ',') + ')');"
        "                            return f.apply(null, arguments); };"
        "});"));
}

QStringList chatPageCalls(ChatDriver& chat)
{
    return chat.js(QStringLiteral("window.calls || []")).toStringList();
}

// In the friend search dialog: hr_sun looked up by name and asked to be a
// friend, as a user types and clicks it.
void askSunInSearch(HtmlWidgetModel* search)
{
    PageView page(search->widget());
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.type(u("#accountName"), u("Sun Lei")));
    ASSERT_TRUE(page.click(u("#btnSearch")));
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#users .user').length == 1")));
    ASSERT_TRUE(page.click(u("#users .user .add")));
}

class ChatActionsTest : public ChatSuite
{
protected:
    static void SetUpTestSuite() { startChat(new OnlineClient); }
    void SetUp() override
    {
        ChatSuite::SetUp();
        if (HasFatalFailure())
            return;
        // Each test starts from the seeded friends and groups.
        ASSERT_TRUE(s_client->serverExec(QStringLiteral("UPDATE friend SET del_flag = '0'")));
        ASSERT_TRUE(s_client->serverExec(
            QStringLiteral("DELETE FROM friend WHERE account_id = ? OR friend_account_id = ?"), {kSub, kSub}));
        ASSERT_TRUE(s_client->serverExec(QStringLiteral("DELETE FROM black_list")));
        ASSERT_TRUE(s_client->serverExec(
            QStringLiteral("DELETE FROM friend_request WHERE from_account_id = ? OR to_account_id = ?"), {kSub, kSub}));
        ASSERT_TRUE(
            s_client->serverExec(QStringLiteral("DELETE FROM chat_group_member WHERE group_id = ?"), {kChenGroup}));
        ASSERT_TRUE(s_client->serverExec(QStringLiteral("DELETE FROM chat_group WHERE id = ?"), {kChenGroup}));
        for (const QString& member : {kDemo, kChen, kZhou})
            ASSERT_TRUE(s_client->serverExec(
                QStringLiteral("INSERT OR IGNORE INTO chat_group_member (group_id, account_id, is_admin, join_time) "
                               "VALUES (?, ?, ?, '2024-03-10 09:00:00')"),
                {kGroup, member, member == kZhou ? 0 : 1}));
    }
    static bool friends(const QString& a, const QString& b)
    {
        return s_client
                   ->serverValue(QStringLiteral("SELECT count(*) FROM friend WHERE account_id = ? AND "
                                                "friend_account_id = ? AND del_flag = '0'"),
                                 {a, b})
                   .toInt()
               == 1;
    }
    static bool member(const QString& group, const QString& account)
    {
        return s_client
                   ->serverValue(QStringLiteral("SELECT count(*) FROM chat_group_member WHERE group_id = ? AND "
                                                "account_id = ?"),
                                 {group, account})
                   .toInt()
               == 1;
    }
    static void addChenGroup()
    {
        ASSERT_TRUE(s_client->serverExec(
            QStringLiteral("INSERT INTO chat_group (id, name, owner_account_id, create_time) VALUES (?, ?, ?, "
                           "'2024-03-12 09:00:00')"),
            {kChenGroup, u("陈的群"), kChen}));
        for (const QString& account : {kChen, kDemo})
            ASSERT_TRUE(s_client->serverExec(
                QStringLiteral("INSERT INTO chat_group_member (group_id, account_id, is_admin, join_time) "
                               "VALUES (?, ?, ?, '2024-03-12 09:00:00')"),
                {kChenGroup, account, account == kChen ? 1 : 0}));
    }
    // The window with its friend and group panes filled and its chat page online.
    static std::unique_ptr<ChatMain> openWindow(int friendRows = 3, int groupRows = 1)
    {
        auto window = std::make_unique<ChatMain>(nullptr);
        window->show();
        ChatDriver friendsPane(window->pane(1));
        ChatDriver groupsPane(window->pane(2));
        ChatDriver chat(window->connection()->view);
        EXPECT_TRUE(friendsPane.waitFor(
            QStringLiteral("document.querySelectorAll('#list .prow').length == %1").arg(friendRows)));
        EXPECT_TRUE(
            groupsPane.waitFor(QStringLiteral("document.querySelectorAll('#list .prow').length == %1").arg(groupRows)));
        EXPECT_TRUE(chatPageReady(*window));
        spyOnChatPage(chat);
        return window;
    }
    static int rows(QWebView* pane)
    {
        return ChatDriver(pane).js(QStringLiteral("document.querySelectorAll('#list .prow').length")).toInt();
    }
};

TEST_F(ChatActionsTest, DeletingAFriendAsksEndsTheFriendshipOnBothSidesAndTellsTheChat)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver friendsPane(window->pane(1));
    ChatDriver chat(window->connection()->view);
    QAction* remove = menuEntry(window->friendContextMenu(), "删除好友");
    ASSERT_NE(nullptr, remove);

    // Not "yes": nothing changes. The question names the friend as the list does.
    ASSERT_TRUE(friendsPane.rightClick(QStringLiteral("#list .prow[data-id='%1']").arg(kZhou)));
    const QString zhouName = friendsPane.text(QStringLiteral("#list .prow[data-id='%1'] .nm").arg(kZhou));
    ASSERT_FALSE(zhouName.isEmpty());
    const QString question = u("您确定要删除好友 %1 吗?").arg(zhouName);
    MsgBox::queueAnswer(MsgBtnNo);
    remove->trigger();
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(QStringList{question}, QuietDialogs::shownTexts());
    EXPECT_TRUE(friends(kDemo, kZhou));
    EXPECT_TRUE(chatPageCalls(chat).isEmpty());

    // The service refuses (not a friend): the failure, the chat not told.
    MsgBox::clearShownBoxes();
    window->showFriendMenu(kSub);
    MsgBox::queueAnswer(MsgBtnYes);
    remove->trigger();
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ((QStringList{u("您确定要删除此好友吗?"), u("删除失败!")}), QuietDialogs::shownTexts());
    EXPECT_TRUE(chatPageCalls(chat).isEmpty());

    // Yes: gone from both friend lists, the chat page told, the pane reloaded.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(friendsPane.rightClick(QStringLiteral("#list .prow[data-id='%1']").arg(kZhou)));
    MsgBox::queueAnswer(MsgBtnYes);
    remove->trigger();
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ((QStringList{question, u("删除成功!")}), QuietDialogs::shownTexts());
    EXPECT_FALSE(friends(kDemo, kZhou));
    EXPECT_FALSE(friends(kZhou, kDemo));
    EXPECT_EQ(QStringList{QStringLiteral("deleteFriend(%1,%2)").arg(kDemo, kZhou)}, chatPageCalls(chat));
    ASSERT_TRUE(friendsPane.waitFor(QStringLiteral("document.querySelectorAll('#list .prow').length == 2")));
    EXPECT_EQ(0, friendsPane.count(QStringLiteral("#list .prow[data-id='%1']").arg(kZhou)));
    const QVector<FriendRecord> left = window->chatPageObject().friendList();
    EXPECT_TRUE(std::none_of(left.begin(), left.end(),
                             [](const FriendRecord& f) { return f.accountId == kZhou.toStdString(); }));
}

// A recruiter without friends is told so, not shown a list loading for
// ever; one who loses his last friend sees the list empty.
TEST_F(ChatActionsTest, AnEmptyFriendListShowsAsEmpty)
{
    QuietDialogs quiet;
    struct FriendsBack
    {
        ~FriendsBack()
        {
            s_client->serverExec(
                QStringLiteral("UPDATE friend SET del_flag = '0' WHERE account_id = ? AND del_flag = '9'"), {kDemo});
        }
    } back;
    ASSERT_TRUE(s_client->serverExec(
        QStringLiteral("UPDATE friend SET del_flag = '9' WHERE account_id = ? AND del_flag = '0'"), {kDemo}));
    auto window = openWindow(0);
    ChatDriver friendsPane(window->pane(1));
    const QString shown = QStringLiteral("(function () { var e = document.querySelector('#list .empty');"
                                         " return (e ? e.textContent : '') + '|' +"
                                         " document.querySelectorAll('#list .prow').length; })()");
    EXPECT_TRUE(friendsPane.waitFor(shown + QStringLiteral(" === '还没有好友|0'")))
        << friendsPane.js(shown).toString().toStdString();

    ASSERT_TRUE(s_client->serverExec(
        QStringLiteral("UPDATE friend SET del_flag = '0' WHERE account_id = ? AND friend_account_id = ?"),
        {kDemo, kChen}));
    emit window->socialAction(0, QStringList());
    ASSERT_TRUE(friendsPane.waitFor(shown + QStringLiteral(" === '|1'")))
        << friendsPane.js(shown).toString().toStdString();
    ASSERT_TRUE(s_client->serverExec(
        QStringLiteral("UPDATE friend SET del_flag = '9' WHERE account_id = ? AND friend_account_id = ?"),
        {kDemo, kChen}));
    emit window->socialAction(0, QStringList());
    EXPECT_TRUE(friendsPane.waitFor(shown + QStringLiteral(" === '还没有好友|0'")))
        << friendsPane.js(shown).toString().toStdString();
}

// A friend whose name holds characters that record text escapes is named
// in the questions as written.
TEST_F(ChatActionsTest, TheQuestionsNameTheFriendAsWritten)
{
    QuietDialogs quiet;
    const QString name = u("O'Neil & <Co>");
    const QString before = s_client->serverValue(u("SELECT real_name FROM account WHERE id = ?"), {kZhou}).toString();
    ASSERT_TRUE(s_client->serverExec(u("UPDATE account SET real_name = ? WHERE id = ?"), {name, kZhou}));
    social::forgetProfiles();
    {
        auto window = openWindow();
        for (const char* entry : {"删除好友", "屏蔽TA"}) {
            QAction* action = menuEntry(window->friendContextMenu(), entry);
            ASSERT_NE(nullptr, action);
            window->showFriendMenu(kZhou);
            MsgBox::queueAnswer(MsgBtnNo);
            action->trigger();
            ASSERT_TRUE(settle(*window));
        }
        const QStringList asked = QuietDialogs::shownTexts();
        ASSERT_EQ(2, asked.size());
        EXPECT_EQ(u("您确定要删除好友 %1 吗?").arg(name).toStdString(), asked.at(0).toStdString());
        EXPECT_TRUE(asked.at(1).startsWith(u("确定屏蔽 %1 吗?").arg(name))) << asked.at(1).toStdString();
        EXPECT_TRUE(friends(kDemo, kZhou));
    }
    ASSERT_TRUE(s_client->serverExec(u("UPDATE account SET real_name = ? WHERE id = ?"), {before, kZhou}));
    social::forgetProfiles();
}

// Blocking asks first and says that it lasts (nothing here lifts it); no
// leaves the friend as he is.
TEST_F(ChatActionsTest, BlockingAFriendAsksFirstAndPutsItOnTheBlackList)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    QAction* block = menuEntry(window->friendContextMenu(), "屏蔽TA");
    ASSERT_NE(nullptr, block);
    const auto blocked = [&] {
        return s_client
            ->serverValue(QStringLiteral("SELECT count(*) FROM black_list WHERE owner_account_id = ? AND "
                                         "blocked_account_id = ?"),
                          {kDemo, kChen})
            .toInt();
    };
    ChatDriver friendsPane(window->pane(1));
    ASSERT_TRUE(
        friendsPane.waitFor(QStringLiteral("!!document.querySelector(\"#list .prow[data-id='%1']\")").arg(kChen)));
    const QString chenName = friendsPane.text(QStringLiteral("#list .prow[data-id='%1'] .nm").arg(kChen));
    window->showFriendMenu(kChen);
    MsgBox::queueAnswer(MsgBtnNo);
    block->trigger();
    ASSERT_TRUE(settle(*window));
    ASSERT_EQ(1, QuietDialogs::shownTexts().size());
    const QString question = QuietDialogs::shownTexts().first();
    EXPECT_TRUE(question.startsWith(u("确定屏蔽 %1 吗?").arg(chenName)) && question.contains(u("不能解除")))
        << question.toStdString();
    EXPECT_EQ(0, blocked());

    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(MsgBtnYes);
    block->trigger();
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ((QStringList{question, u("屏蔽成功!")}), QuietDialogs::shownTexts());
    EXPECT_EQ(1, blocked());
    EXPECT_TRUE(chatPageCalls(chat).isEmpty());

    // The service refuses the user's own id.
    MsgBox::clearShownBoxes();
    window->showFriendMenu(kDemo);
    MsgBox::queueAnswer(MsgBtnYes);
    block->trigger();
    ASSERT_TRUE(settle(*window));
    ASSERT_EQ(2, QuietDialogs::shownTexts().size());
    EXPECT_TRUE(QuietDialogs::shownTexts().first().startsWith(u("确定屏蔽TA吗?"))) << "not a friend: not named";
    EXPECT_EQ(u("屏蔽失败!"), QuietDialogs::shownTexts().last());
}

// What the pop-up offers for a friend goes when that no longer stands: a
// block takes everything of that person (the new-position notice offering
// 分享简历, the chat row); a friendship ended at the platform takes the
// friend's notices once the friend list is read again, but not a notice
// that came after that list was asked for.
TEST_F(ChatActionsTest, AFriendsNoticesGoWithTheFriendshipOrABlock)
{
    QuietDialogs quiet;
    auto window = openWindow();
    MsgWnd& popup = window->popup();
    const auto notice = [&](int kind, const QString& id, const QString& name) {
        SocialActionParam item;
        item.kind = kind;
        item.key = id;
        item.values = {{u("name"), name}, {u("frdid"), id}};
        if (kind == 7)
            item.values.insert({{u("posname"), u("C++开发工程师")}, {u("posid"), u("p1")}, {u("comid"), u("c1")}});
        if (kind == 5)
            item.values.insert({{u("type"), u("1")},
                                {u("count"), u("1")},
                                {u("detail"), u("在吗")},
                                {u("time"), u("2024-05-01 10:00:00")}});
        popup.addMessage(item);
        return popup.pendingItems().last().view;
    };
    const auto pendingOf = [&](const QString& id) {
        QList<int> kinds;
        for (const SocialActionParam& item : popup.pendingItems())
            if (item.key == id)
                kinds << item.kind;
        std::sort(kinds.begin(), kinds.end());
        return kinds;
    };
    const QPointer<QWidget> chenPosition = notice(7, kChen, u("陈静"));
    notice(5, kChen, u("陈静"));
    notice(7, kZhou, u("周杰"));
    notice(6, kZhou, u("周杰"));
    ASSERT_TRUE(chenPosition && chenPosition->isVisible());
    ASSERT_EQ((QList<int>{5, 7}), pendingOf(kChen));

    // Blocked (answering yes to whatever is asked first).
    MsgBox::Seam::setAutoAnswer(MsgBtnYes);
    window->showFriendMenu(kChen);
    menuEntry(window->friendContextMenu(), "屏蔽TA")->trigger();
    ASSERT_TRUE(settle(*window));
    MsgBox::Seam::setAutoAnswer(MsgBtnOk);
    EXPECT_TRUE(QuietDialogs::shownTexts().contains(u("屏蔽成功!")));
    EXPECT_EQ(QList<int>(), pendingOf(kChen));
    EXPECT_TRUE(!chenPosition || !chenPosition->isVisible());
    EXPECT_EQ((QList<int>{6, 7}), pendingOf(kZhou));

    // The friendship ended at the platform; the list is read again (as the
    // chat server's hint asks), and a friendship notice comes meanwhile.
    ASSERT_TRUE(s_client->serverExec(
        QStringLiteral("UPDATE friend SET del_flag = '1' WHERE (account_id = ? AND friend_account_id = ?) OR "
                       "(account_id = ? AND friend_account_id = ?)"),
        {kDemo, kZhou, kZhou, kDemo}));
    // The block's own reading of the lists is over first.
    ASSERT_TRUE(waitUntil([&] { return !window->chatPageObject().loading(); }, 60000));
    window->chatPageObject().socialAction(0, QStringList());
    ASSERT_TRUE(window->chatPageObject().loading());
    const QPointer<QWidget> later = notice(6, kZhou, u("周杰"));
    ASSERT_TRUE(waitUntil([&] { return pendingOf(kZhou) == QList<int>{6}; }, 60000)) << pendingOf(kZhou).size();
    EXPECT_TRUE(later && later->isVisible());
    // Read again once more, the list still without him: that one goes too.
    window->chatPageObject().socialAction(0, QStringList());
    EXPECT_TRUE(waitUntil([&] { return pendingOf(kZhou).isEmpty(); }, 60000));
}

// The friendship ends while the share dialog of that friend's notice runs:
// the notice goes, and closing the dialog takes no other notice with it.
TEST_F(ChatActionsTest, ANoticeThatGoesWhileItsShareDialogRunsTakesNoOtherWithIt)
{
    QuietDialogs quiet;
    auto window = openWindow();
    MsgWnd& popup = window->popup();
    for (const QString& id : {kZhou, kChen}) {
        SocialActionParam item;
        item.kind = 7;
        item.key = id;
        item.values = {{u("name"), realName(id)},
                       {u("frdid"), id},
                       {u("posname"), u("C++开发工程师")},
                       {u("posid"), u("p1")},
                       {u("comid"), u("c1")}};
        popup.addMessage(item);
    }
    auto* zhou = qobject_cast<MsgWnd*>(popup.pendingItems().at(0).view.data());
    ASSERT_NE(zhou, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !window->chatPageObject().loading(); }, 60000));
    bool ran = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dialog) {
        ran = true;
        EXPECT_TRUE(s_client->serverExec(
            QStringLiteral(
                "UPDATE friend SET del_flag = '1' WHERE account_id IN (?, ?) AND friend_account_id IN (?, ?)"),
            {kDemo, kZhou, kDemo, kZhou}));
        window->chatPageObject().socialAction(0, QStringList());
        EXPECT_TRUE(waitUntil([&] { return popup.pendingItems().size() == 1; }, 60000));
        dialog->OnClose();
    });
    zhou->shareRsmToPos();
    HtmlWidgetModel::Seam::clearQueue();
    EXPECT_TRUE(ran);
    ASSERT_EQ(1, popup.pendingItems().size());
    EXPECT_EQ(kChen, popup.pendingItems().at(0).key);
}

TEST_F(ChatActionsTest, LeavingAGroupAndManagingOneOfSomeoneElse)
{
    ASSERT_NO_FATAL_FAILURE(addChenGroup());
    QuietDialogs quiet;
    auto window = openWindow(3, 2);
    ChatDriver groupsPane(window->pane(2));
    ChatDriver chat(window->connection()->view);
    QAction* leave = menuEntry(window->groupContextMenu(), "退出群");
    QAction* manage = menuEntry(window->groupContextMenu(), "群管理");
    ASSERT_NE(nullptr, leave);
    ASSERT_NE(nullptr, manage);

    // Only the owner manages a group, or removes one of its members: the
    // others are not offered it.
    window->showGroupListMenu(kGroup);
    EXPECT_TRUE(manage->isVisible());
    window->showChatGrpDlg(kChenGroup);
    const QString chenRow = QStringLiteral("#side .prow[data-id='%1']").arg(kChen);
    ASSERT_TRUE(chat.waitFor(QStringLiteral("!!document.querySelector(\"%1\")").arg(chenRow)));
    ASSERT_TRUE(chat.rightClick(chenRow));
    EXPECT_EQ(kGroup, window->selection()) << "no member menu in a group of someone else";
    window->showGrpContextMenu(kChen, u("陈静"), kChenGroup);
    menuEntry(window->memberContextMenu(), "从本群中删除")->trigger();
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(QStringList(), QuietDialogs::shownTexts());
    EXPECT_TRUE(member(kChenGroup, kChen));
    window->showGroupListMenu(kChenGroup);
    EXPECT_FALSE(manage->isVisible());
    HtmlWidgetModel::Seam::queueAnswer(0);
    manage->trigger();
    EXPECT_EQ(QStringList{u("您不是管理员,没有权限进行此项操作!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(1, HtmlWidgetModel::Seam::pending()) << "no management dialog";
    HtmlWidgetModel::Seam::clearQueue();

    // Not "yes": still a member.
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(MsgBtnNo);
    leave->trigger();
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(QStringList{u("您确定要退出群“陈的群”吗?")}, QuietDialogs::shownTexts());
    EXPECT_TRUE(member(kChenGroup, kDemo));

    // The owner cannot leave the group it owns.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(groupsPane.rightClick(QStringLiteral("#list .prow[data-id='%1']").arg(kGroup)));
    ASSERT_EQ(kGroup, window->selection());
    MsgBox::queueAnswer(MsgBtnYes);
    leave->trigger();
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ((QStringList{u("您确定要退出群“招聘交流群”吗?"), u("退群失败!")}), QuietDialogs::shownTexts());
    EXPECT_TRUE(member(kGroup, kDemo));

    // A member leaves: gone from the group and from the group list.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(groupsPane.rightClick(QStringLiteral("#list .prow[data-id='%1']").arg(kChenGroup)));
    MsgBox::queueAnswer(MsgBtnYes);
    leave->trigger();
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ((QStringList{u("您确定要退出群“陈的群”吗?"), u("您已成功退出此群!")}), QuietDialogs::shownTexts());
    EXPECT_FALSE(member(kChenGroup, kDemo));
    EXPECT_TRUE(member(kChenGroup, kChen));
    ASSERT_TRUE(groupsPane.waitFor(QStringLiteral("document.querySelectorAll('#list .prow').length == 1")));
    EXPECT_EQ(0, groupsPane.count(QStringLiteral("#list .prow[data-id='%1']").arg(kChenGroup)));
    EXPECT_TRUE(chatPageCalls(chat).isEmpty());
}

// A group list the platform did not give keeps the groups as they were:
// the chat page stays in their rooms, so nothing said there goes unseen.
TEST_F(ChatActionsTest, AGroupListThePlatformDidNotGiveKeepsTheGroupsAndTheirRooms)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ASSERT_TRUE(chat.waitFor(QStringLiteral("ChatLink.isGroupWanted('%1')").arg(kGroup), kChatWaitMs));
    auto& social = window->chatPageObject();
    ASSERT_TRUE(waitUntil([&] { return !social.loading() && !social.groupList().isEmpty(); }, kChatWaitMs));
    const int groups = social.groupList().size();
    ConfigOpt& config = s_client->center()->config();
    const QString endpoint = config.getValue(QStringLiteral("ChatService"));
    DelayingProxy relay{s_client->server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(config, QStringLiteral("ChatService"), relay);
    relay.dropAnswers(1, {"urn:getChatGroupList\""});
    social.socialAction(1, QStringList());
    ASSERT_TRUE(waitUntil([&] { return relay.dropped() == 1 && !social.loading(); }, kChatWaitMs));
    config.setValue(QStringLiteral("ChatService"), endpoint);
    EXPECT_EQ(groups, social.groupList().size());
    EXPECT_TRUE(chat.js(QStringLiteral("ChatLink.isGroupWanted('%1')").arg(kGroup)).toBool());
}

// A friend or group change whose answer is lost after the platform made it,
// and the answer of the read that would show it done too, is told unknown,
// never failed: the chat page is told nothing, the lists
// are read again and show what the platform holds; done again, the platform
// answers the first try's answer.
TEST_F(ChatActionsTest, AChangeWhoseAnswerIsLostIsToldUnknownAndTheListsShowThePlatforms)
{
    ASSERT_NO_FATAL_FAILURE(addChenGroup());
    QuietDialogs quiet;
    auto window = openWindow(3, 2);
    ChatDriver friendsPane(window->pane(1));
    ChatDriver groupsPane(window->pane(2));
    ChatDriver chat(window->connection()->view);
    DelayingProxy relay{s_client->server().port(), 0};
    ASSERT_TRUE(relay.ok());
    RoutedThrough routed(s_client->center()->config(), QStringLiteral("ChatService"), relay);
    const QString row = QStringLiteral("#list .prow[data-id='%1']");
    const struct
    {
        const char* what;
        const char* operation;
        const char* readBack;      // the read that would show it done: its answer lost too
        std::function<void()> act; // the recruiter's question answered yes
        QString told;
        QString again;              // done again
        std::function<bool()> done; // at the platform
        ChatDriver* pane;           // the list read again, without
        QString gone;               // this row
    } changes[] = {
        {"delete a friend", "urn:deleteFriend\"", "urn:findFriendByUser\"",
         [&] {
             window->showFriendMenu(kZhou);
             MsgBox::queueAnswer(MsgBtnYes);
             menuEntry(window->friendContextMenu(), "删除好友")->trigger();
         },
         u("平台没有应答，不知道是否已删除好友；请稍后在好友列表中查看，再删除一次不会重复。"), u("删除成功!"),
         [] { return !friends(kDemo, kZhou) && !friends(kZhou, kDemo); }, &friendsPane, row.arg(kZhou)},
        {"block", "urn:addBlackList\"", "urn:findFriendByUser\"",
         [&] {
             window->showFriendMenu(kChen);
             MsgBox::queueAnswer(MsgBtnYes);
             menuEntry(window->friendContextMenu(), "屏蔽TA")->trigger();
         },
         u("平台没有应答，不知道是否已屏蔽；请稍后在好友列表中查看，再屏蔽一次不会重复。"), u("屏蔽成功!"),
         [] { return !friends(kDemo, kChen); }, &friendsPane, row.arg(kChen)},
        {"leave a group", "urn:deleteChatGroupUser\"", "urn:getChatGroupList\"",
         [&] {
             window->showGroupListMenu(kChenGroup);
             MsgBox::queueAnswer(MsgBtnYes);
             menuEntry(window->groupContextMenu(), "退出群")->trigger();
         },
         u("平台没有应答，不知道是否已退出此群；请稍后在群列表中查看，再退出一次不会重复。"), u("您已成功退出此群!"),
         [] { return !member(kChenGroup, kDemo); }, &groupsPane, row.arg(kChenGroup)},
        {"remove a member", "urn:deleteChatGroupUser\"", "urn:getChatGroupVoByGroId\"",
         [&] {
             window->showGrpContextMenu(kZhou, u("周杰"), kGroup);
             MsgBox::queueAnswer(MsgBtnYes);
             menuEntry(window->memberContextMenu(), "从本群中删除")->trigger();
         },
         u("平台没有应答，不知道是否已将TA从本群中删除；请稍后在群成员中查看，再删除一次不会重复。"), u("删除成功!"),
         [] { return !member(kGroup, kZhou); }, nullptr, QString()},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        MsgBox::clearShownBoxes();
        // The lists the last row's change read again have come first: a
        // read of theirs would take the read back's drop.
        ASSERT_TRUE(waitUntil(
            [&] { return !window->chatPageObject().actionRunning() && !window->chatPageObject().loading(); }, 60000));
        const int dropped = relay.dropped();
        relay.dropAnswersInTurn({c.operation, c.readBack});
        c.act();
        ASSERT_TRUE(settle(*window));
        ASSERT_EQ(dropped + 2, relay.dropped());
        ASSERT_EQ(2, QuietDialogs::shownTexts().size());
        EXPECT_EQ(c.told.toStdString(), QuietDialogs::shownTexts().last().toStdString());
        EXPECT_TRUE(c.done()) << "the platform made it";
        EXPECT_TRUE(chatPageCalls(chat).isEmpty()) << "nothing told as done";
        if (c.pane) {
            EXPECT_TRUE(c.pane->waitFor(QStringLiteral("!document.querySelector(\"%1\")").arg(c.gone))) << "read again";
        }
        MsgBox::clearShownBoxes();
        c.act();
        ASSERT_TRUE(settle(*window));
        EXPECT_EQ(c.again.toStdString(), QuietDialogs::shownTexts().value(1).toStdString()) << "done again";
        chat.js(QStringLiteral("window.calls.length = 0"));
    }
}

// The same changes with only the change's answer lost: the read back shows
// them done, and they are told done as with their answer, the lists read
// again.
TEST_F(ChatActionsTest, AChangeWhoseAnswerIsLostButReadBackAsDoneIsToldDone)
{
    ASSERT_NO_FATAL_FAILURE(addChenGroup());
    QuietDialogs quiet;
    auto window = openWindow(3, 2);
    ChatDriver friendsPane(window->pane(1));
    ChatDriver groupsPane(window->pane(2));
    ChatDriver chat(window->connection()->view);
    DelayingProxy relay{s_client->server().port(), 0};
    ASSERT_TRUE(relay.ok());
    RoutedThrough routed(s_client->center()->config(), QStringLiteral("ChatService"), relay);
    const QString row = QStringLiteral("#list .prow[data-id='%1']");
    const struct
    {
        const char* what;
        const char* operation;
        std::function<void()> act; // the recruiter's question answered yes
        QString told;
        std::function<bool()> done; // at the platform
        ChatDriver* pane;           // the list read again, without
        QString gone;               // this row
    } changes[] = {
        {"delete a friend", "urn:deleteFriend\"",
         [&] {
             window->showFriendMenu(kZhou);
             MsgBox::queueAnswer(MsgBtnYes);
             menuEntry(window->friendContextMenu(), "删除好友")->trigger();
         },
         u("删除成功!"), [] { return !friends(kDemo, kZhou) && !friends(kZhou, kDemo); }, &friendsPane, row.arg(kZhou)},
        {"block", "urn:addBlackList\"",
         [&] {
             window->showFriendMenu(kChen);
             MsgBox::queueAnswer(MsgBtnYes);
             menuEntry(window->friendContextMenu(), "屏蔽TA")->trigger();
         },
         u("屏蔽成功!"), [] { return !friends(kDemo, kChen); }, &friendsPane, row.arg(kChen)},
        {"leave a group", "urn:deleteChatGroupUser\"",
         [&] {
             window->showGroupListMenu(kChenGroup);
             MsgBox::queueAnswer(MsgBtnYes);
             menuEntry(window->groupContextMenu(), "退出群")->trigger();
         },
         u("您已成功退出此群!"), [] { return !member(kChenGroup, kDemo); }, &groupsPane, row.arg(kChenGroup)},
        {"remove a member", "urn:deleteChatGroupUser\"",
         [&] {
             window->showGrpContextMenu(kZhou, u("周杰"), kGroup);
             MsgBox::queueAnswer(MsgBtnYes);
             menuEntry(window->memberContextMenu(), "从本群中删除")->trigger();
         },
         u("删除成功!"), [] { return !member(kGroup, kZhou); }, nullptr, QString()},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        MsgBox::clearShownBoxes();
        const int dropped = relay.dropped();
        relay.dropAnswers(1, {c.operation});
        c.act();
        ASSERT_TRUE(settle(*window));
        ASSERT_EQ(dropped + 1, relay.dropped());
        ASSERT_EQ(2, QuietDialogs::shownTexts().size());
        EXPECT_EQ(c.told.toStdString(), QuietDialogs::shownTexts().last().toStdString());
        EXPECT_TRUE(c.done());
        if (c.pane) {
            EXPECT_TRUE(c.pane->waitFor(QStringLiteral("!document.querySelector(\"%1\")").arg(c.gone))) << "read again";
        }
    }
    // The chat hears of the deleted friend and the removed member as of any.
    EXPECT_TRUE(chatPageCalls(chat).contains(QStringLiteral("deleteFriend(%1,%2)").arg(kDemo, kZhou)));
    EXPECT_TRUE(chatPageCalls(chat).contains(QStringLiteral("delGroupMember(%1,%2)").arg(kGroup, kZhou)));
}

TEST_F(ChatActionsTest, RemovingAMemberTakesItOutOfTheGroupAndItsRoom)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    QAction* remove = menuEntry(window->memberContextMenu(), "从本群中删除");
    ASSERT_NE(nullptr, remove);
    ChatPeer zhou(peerPage(), *s_chat, kZhou);
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("last('status') === 'online'")));
    zhou.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(kGroup)));
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("count('groupPresent') === 1")));

    // The group's conversation is open with its members.
    window->showChatGrpDlg(kGroup);
    ASSERT_TRUE(chat.waitFor(QStringLiteral("document.querySelectorAll('#side .prow').length == 3")));

    // One's own row: refused before any question.
    window->showGrpContextMenu(kDemo, nickname(kDemo), kGroup);
    remove->trigger();
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(QStringList{u("不能删除自己!")}, QuietDialogs::shownTexts());
    EXPECT_TRUE(member(kGroup, kDemo));

    // The question names the member; not "yes" keeps it.
    MsgBox::clearShownBoxes();
    window->showGrpContextMenu(kZhou, u("周杰"), kGroup);
    MsgBox::queueAnswer(MsgBtnNo);
    remove->trigger();
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(QStringList{u("您确定将 周杰 从本群中删除吗?")}, QuietDialogs::shownTexts());
    EXPECT_TRUE(member(kGroup, kZhou));

    // The page hands the name as record text; the question names it as written.
    MsgBox::clearShownBoxes();
    window->showGrpContextMenu(kZhou, u("陈&amp;李 &quot;A&quot; &#039;b&#039;"), kGroup);
    MsgBox::queueAnswer(MsgBtnNo);
    remove->trigger();
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(QStringList{u("您确定将 陈&李 \"A\" 'b' 从本群中删除吗?")}, QuietDialogs::shownTexts());
    EXPECT_TRUE(member(kGroup, kZhou));
    // A name with a tag is words too: the question is plain text.
    MsgBox::clearShownBoxes();
    window->showGrpContextMenu(kZhou, u("&lt;b&gt;粗&lt;/b&gt;"), kGroup);
    MsgBox::queueAnswer(MsgBtnNo);
    remove->trigger();
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(QStringList{u("您确定将 <b>粗</b> 从本群中删除吗?")}, QuietDialogs::shownTexts());
    ASSERT_EQ(1, MsgBox::shownBoxes().size());
    EXPECT_TRUE(MsgBox::shownBoxes().first().plain);

    // Someone who is not a member: the service refuses.
    MsgBox::clearShownBoxes();
    window->showGrpContextMenu(kSub, u("Sun Lei"), kGroup);
    MsgBox::queueAnswer(MsgBtnYes);
    remove->trigger();
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ((QStringList{u("您确定将 Sun Lei 从本群中删除吗?"), u("删除失败!")}), QuietDialogs::shownTexts());
    EXPECT_TRUE(chatPageCalls(chat).isEmpty());

    // Yes: out of the group, its client out of the room, the list reloaded.
    MsgBox::clearShownBoxes();
    QSignalSpy actions(window.get(), &ChatMain::socialAction);
    window->showGrpContextMenu(kZhou, u("周杰"), kGroup);
    MsgBox::queueAnswer(MsgBtnYes);
    remove->trigger();
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ((QStringList{u("您确定将 周杰 从本群中删除吗?"), u("删除成功!")}), QuietDialogs::shownTexts());
    EXPECT_FALSE(member(kGroup, kZhou));
    EXPECT_EQ(QStringList{QStringLiteral("delGroupMember(%1,%2)").arg(kGroup, kZhou)}, chatPageCalls(chat));
    EXPECT_EQ(2, chat.count(QStringLiteral("#side .prow")));
    EXPECT_EQ(0, chat.count(QStringLiteral("#side .prow[data-id='%1']").arg(kZhou)));
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("count('groupLeft') === 1")));
    EXPECT_EQ(kGroup, zhou.js(QStringLiteral("last('groupLeft')")).toString());
    int reloads = 0;
    for (const QList<QVariant>& a : actions)
        reloads += a.at(0).toUInt() == 1;
    // Once for the removal, and once for each word of the room that the
    // group changed: the room may find the removal itself (someone else
    // made it read the platform first) and then still answer this client's
    // own word, so two words can come.
    EXPECT_GE(reloads, 1) << "the group list reloads";
    EXPECT_LE(reloads, 3);
}

// Joining a group is news only from the group's room, when the platform
// made the user a member, and the group is named as the platform has it: a
// member's invitation through the room, with a text of its own, is none.
TEST_F(ChatActionsTest, JoiningAGroupIsToldByItsRoomWithThePlatformsNameNeverByAMember)
{
    QuietDialogs quiet;
    auto window = openWindow();
    auto joined = [&window] {
        QStringList out;
        for (const SocialActionParam& item : window->popup().pendingItems()) {
            if (item.kind == 4)
                out << item.key;
        }
        return out;
    };
    const QString invitation = u("<message to='%1@conference.localhost'><x xmlns='http://jabber.org/protocol/muc#user'>"
                                 "<invite to='%2@localhost'><reason>【系统】&amp;lt;b&amp;gt;您已加入VIP群</reason>"
                                 "</invite></x></message>")
                                   .arg(kGroup, kDemo);
    s_chat->peer(kChen, s_chat->credential(kChen), {u("raw"), invitation, u("wait"), u("1.5")});
    waitUntil([] { return false; }, 1000);
    EXPECT_TRUE(joined().isEmpty());

    // The platform makes a group of 陈静's with the user in it; her client
    // asks the room to look (as the member dialogs do).
    const QString group = u("171006129990001");
    ASSERT_TRUE(s_client->serverExec(
        u("INSERT INTO chat_group (id, name, owner_account_id, create_time) VALUES (?, ?, ?, '2024-04-01 09:00:00')"),
        {group, u("猎头<合作>&群"), kChen}));
    for (const QString& account : {kChen, kDemo})
        ASSERT_TRUE(s_client->serverExec(u("INSERT INTO chat_group_member (group_id, account_id) VALUES (?, ?)"),
                                         {group, account}));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
    chen.js(u("ChatLink.inviteToGroup(%1, [%2])").arg(quoted(group), quoted(kDemo)));
    ASSERT_TRUE(waitUntil([&] { return joined() == QStringList{group}; }, 30000))
        << joined().join(u(",")).toStdString();
    for (const SocialActionParam& item : window->popup().pendingItems()) {
        auto* popup = item.kind == 4 ? qobject_cast<MsgWnd*>(item.view.data()) : nullptr;
        if (!popup)
            continue;
        ChatDriver page(popup->webView());
        EXPECT_TRUE(page.waitFor(u("document.querySelector('.pop-text')")));
        EXPECT_EQ(u("您已加入群猎头<合作>&群!"), page.text(u(".pop-text")));
    }
    // The group list follows.
    EXPECT_TRUE(ChatDriver(window->pane(2)).waitFor(u("document.querySelectorAll('#list .prow').length == 2")));
    s_client->serverExec(u("DELETE FROM chat_group_member WHERE group_id = ?"), {group});
    s_client->serverExec(u("DELETE FROM chat_group WHERE id = ?"), {group});
}

// What each kind does with too few or too many arguments, and with the
// right number: the chat page calls and the pop-up items it leads to.
TEST_F(ChatActionsTest, SocialActionsActOnlyWithTheirNumberOfArguments)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    MsgWnd& popup = window->popup();

    struct Case
    {
        quint32 kind;
        QStringList args;
        QStringList calls;  // of the chat page
        int popupKind = -1; // of the item added, -1 none
    };
    const QString name = u("Sun Lei");
    const Case cases[] = {
        {0, {kSub, name}, {}},
        {3, {kSub}, {}},
        {4, {kSub}, {}},
        {4, {kSub, name, u("x")}, {}},
        {4, {kSub, name}, {QStringLiteral("addFriend(%1)").arg(kSub)}, 2},
        {6, {kSub, name}, {}},
        {6, {kSub}, {QStringLiteral("rejectAddFriend(%1)").arg(kSub)}},
        {18, {kChen, u("陈静"), u("产品经理"), u("p1")}, {}},
        {18, {kChen, u("陈静"), u("产品经理"), u("p1"), u("c1"), u("x")}, {}},
        {18, {kChen, u("陈静"), u("产品经理"), u("p1"), u("c1")}, {}, 7},
        {19, {kSub, name}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1 with %2 arguments").arg(c.kind).arg(c.args.size()).toStdString());
        chat.js(QStringLiteral("window.calls = []"));
        const int before = popup.pendingItems().size();
        emit window->socialAction(c.kind, c.args);
        // A friend request goes through the chat once the platform holds it.
        ASSERT_TRUE(settle(*window));
        EXPECT_EQ(c.calls, chatPageCalls(chat));
        if (c.popupKind < 0) {
            EXPECT_EQ(before, popup.pendingItems().size());
            continue;
        }
        ASSERT_EQ(before + 1, popup.pendingItems().size());
        const SocialActionParam& item = popup.pendingItems().last();
        EXPECT_EQ(c.popupKind, item.kind);
        EXPECT_EQ(c.args.at(0), item.key);
        EXPECT_NE(nullptr, item.view.data()) << "shown in a pop-up of its own";
    }
    const SocialActionParam& sent = popup.pendingItems().at(0);
    EXPECT_EQ(u("已发送添加请求,请等待验证通知!"), sent.values.value(QStringLiteral("txt")));
    const SocialActionParam& released = popup.pendingItems().at(1);
    EXPECT_EQ(u("陈静"), released.values.value(QStringLiteral("name")));
    EXPECT_EQ(kChen, released.values.value(QStringLiteral("frdid")));
    EXPECT_EQ(u("产品经理"), released.values.value(QStringLiteral("posname")));
    EXPECT_EQ(u("p1"), released.values.value(QStringLiteral("posid")));
    EXPECT_EQ(u("c1"), released.values.value(QStringLiteral("comid")));

    // Opening a conversation or a profile wants exactly one id.
    emit window->socialAction(7, {kChen, kZhou});
    emit window->socialAction(8, {});
    emit window->socialAction(10, {kChen, kZhou});
    EXPECT_FALSE(window->connection()->isVisible());
    EXPECT_EQ(nullptr, window->pageDialog(QStringLiteral("friendInfo")));
    emit window->socialAction(8, {kChen});
    ASSERT_TRUE(settle(*window));
    EXPECT_TRUE(window->connection()->isVisible());

    // The tray notice starts only with a picture and a tip.
    emit window->socialAction(13, {QStringLiteral(":/img/toolBtn7.png")});
    EXPECT_FALSE(window->trayNoticeOn());
    emit window->socialAction(13, {QStringLiteral(":/img/toolBtn7.png"), u("您收到来自 x 的消息!")});
    EXPECT_TRUE(window->trayNoticeOn());
    emit window->socialAction(14, {});
    EXPECT_FALSE(window->trayNoticeOn());

    // A position notice wants exactly one position.
    HtmlWidgetModel::Seam::queueAnswer(0);
    emit window->socialAction(15, {u("p1"), u("p2")});
    EXPECT_EQ(1, HtmlWidgetModel::Seam::pending());
    emit window->socialAction(15, {u("p1")});
    EXPECT_EQ(0, HtmlWidgetModel::Seam::pending());

    // The name and the picture fall back to the user's and the default.
    auto* head = window->findChild<QPushButton*>(QStringLiteral("pushButton_4"));
    emit window->socialAction(12, {u("别名")});
    EXPECT_EQ(u("别名"), window->title());
    emit window->socialAction(12, {QString()});
    EXPECT_EQ(realName(kDemo), window->title());
    emit window->socialAction(12, {u("别名"), u("多余")});
    EXPECT_EQ(realName(kDemo), window->title());
    // A name is shown as typed: markup in it is no format.
    emit window->socialAction(12, {u("粗")});
    QLabel* title = nullptr;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->text() == u("粗"))
            title = label;
    ASSERT_NE(nullptr, title);
    const int plainWidth = title->sizeHint().width();
    emit window->socialAction(12, {u("<b>粗</b>")});
    EXPECT_EQ(u("<b>粗</b>"), window->title());
    EXPECT_GT(title->sizeHint().width(), plainWidth * 3);
    emit window->socialAction(11, {QStringLiteral(":/img/toolBtn7.png")});
    EXPECT_TRUE(head->styleSheet().contains(QStringLiteral("url(:/img/toolBtn7.png)")));
    emit window->socialAction(11, {QString()});
    EXPECT_TRUE(head->styleSheet().contains(QStringLiteral("url(:/img/defaulthead.png)")));
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());
}

TEST_F(ChatActionsTest, AcceptingARequestTheServiceRefusesSaysSoAndTellsTheRequesterNothing)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    // The requester has blocked the user since: the service refuses.
    ASSERT_TRUE(s_client->serverExec(
        QStringLiteral("INSERT INTO black_list (owner_account_id, blocked_account_id) VALUES (?, ?)"), {kSub, kDemo}));
    QSignalSpy actions(window.get(), &ChatMain::socialAction);
    emit window->socialAction(5, {kSub});
    EXPECT_TRUE(chatPageCalls(chat).isEmpty()) << "one argument: nothing";
    emit window->socialAction(5, {kSub, u("Sun Lei")});
    ASSERT_TRUE(settle(*window));
    EXPECT_TRUE(chatPageCalls(chat).isEmpty()) << "no acceptance that made nothing";
    EXPECT_EQ(QStringList{u("未能加为好友：这个好友请求已不能接受!")}, QuietDialogs::shownTexts());
    EXPECT_FALSE(friends(kDemo, kSub));
    int reloads = 0;
    for (const QList<QVariant>& a : actions)
        reloads += a.at(0).toUInt() == 0 && a.at(1).toStringList().isEmpty();
    EXPECT_EQ(1, reloads) << "the friend list reloads";

    // A platform that could not be reached refused nothing.
    ConfigOpt& config = s_client->center()->config();
    const QString endpoint = config.getValue(QStringLiteral("ChatService"));
    const int port = closedPort();
    ASSERT_NE(0, port);
    config.setValue(QStringLiteral("ChatService"), u("http://127.0.0.1:%1/hr/services/ChatService").arg(port));
    MsgBox::clearShownBoxes();
    emit window->socialAction(5, {kSub, u("Sun Lei")});
    ASSERT_TRUE(settle(*window));
    config.setValue(QStringLiteral("ChatService"), endpoint);
    EXPECT_TRUE(chatPageCalls(chat).isEmpty());
    EXPECT_EQ(QStringList{u("未能加为好友：暂时无法连接平台，请稍后再试!")}, QuietDialogs::shownTexts());
}

TEST_F(ChatActionsTest, SocialDialogsAreKeptBetweenOpeningsAndShowTheNewSubject)
{
    QuietDialogs quiet;
    for (const auto& row : {std::make_pair(kChen, u("陈：简历看过了")), std::make_pair(kGroup, u("群：明天开会"))}) {
        ChatHistoryRecord m;
        m.fromId = kChen.toStdString();
        m.fromName = "Chen";
        m.toId = (row.first == kGroup ? kGroup : kDemo).toStdString();
        m.detail = row.second.toStdString();
        m.createtime = "2024-03-22 09:00:00";
        m.msgType = "txt";
        m.personOrGroup = row.first == kGroup ? "2" : "1";
        m.readFlag = "1";
        m.delFlag = "0";
        ASSERT_EQ(0, s_client->center()->saveChatRecord(m));
    }
    auto window = openWindow();

    // History of a friend, closed, then of a group: the same dialog, the group's records.
    window->showFriendMenu(kChen);
    menuEntry(window->friendContextMenu(), "消息记录")->trigger();
    HtmlWidgetModel* history = window->pageDialog(QStringLiteral("chatRecord"));
    ASSERT_NE(nullptr, history);
    EXPECT_TRUE(history->isVisible());
    EXPECT_FALSE(history->isModal());
    {
        PageView page(history->widget());
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.waitFor(u("qk.$('records').textContent.indexOf('陈：简历看过了') >= 0")));
        history->OnClose();
        EXPECT_FALSE(history->isVisible());
        window->showGroupListMenu(kGroup);
        menuEntry(window->groupContextMenu(), "消息记录")->trigger();
        EXPECT_EQ(history, window->pageDialog(QStringLiteral("chatRecord")));
        EXPECT_TRUE(history->isVisible());
        ASSERT_TRUE(page.waitFor(u("qk.$('records').textContent.indexOf('群：明天开会') >= 0")));
        EXPECT_FALSE(page.text(u("#records")).contains(u("陈：简历看过了")));
        // Shown again, it closes again.
        history->OnClose();
        EXPECT_FALSE(history->isVisible());
    }

    // A profile open for one person switches to another asked for meanwhile.
    window->ShowFriendInfo(kChen);
    HtmlWidgetModel* profile = window->pageDialog(QStringLiteral("friendInfo"));
    ASSERT_NE(nullptr, profile);
    {
        PageView page(profile->widget());
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.waitFor(QStringLiteral("qk.$('nickname').textContent === '陈静'")));
        emit window->socialAction(10, {kZhou});
        EXPECT_EQ(profile, window->pageDialog(QStringLiteral("friendInfo")));
        ASSERT_TRUE(page.waitFor(QStringLiteral("qk.$('nickname').textContent === '周杰'")));
    }

    // The friend search, opened twice, sends one request per click.
    ChatDriver chat(window->connection()->view);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_5")), Qt::LeftButton);
    HtmlWidgetModel* search = window->pageDialog(QStringLiteral("searchFriend"));
    ASSERT_NE(nullptr, search);
    search->OnClose();
    window->OnAddFriend();
    EXPECT_EQ(search, window->pageDialog(QStringLiteral("searchFriend")));
    EXPECT_TRUE(search->isVisible());
    ASSERT_NO_FATAL_FAILURE(askSunInSearch(search));
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(QStringList{QStringLiteral("addFriend(%1)").arg(kSub)}, chatPageCalls(chat));
    EXPECT_EQ(1, window->popup().pendingItems().size());
}

// As the client runs, the main view relays every page's social actions to
// the chat window: a kept dialog's request still goes out once.
TEST_F(ChatActionsTest, InTheMainViewAKeptDialogsRequestGoesOutOnce)
{
    QuietDialogs quiet;
    MainViewWidget view(nullptr);
    auto* window = qobject_cast<ChatMain*>(view.chatMain);
    ASSERT_NE(nullptr, window);
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    spyOnChatPage(chat);

    emit view.socialAction(17, {});
    HtmlWidgetModel* search = window->pageDialog(QStringLiteral("searchFriend"));
    ASSERT_NE(nullptr, search);
    search->OnClose();
    emit view.socialAction(17, {});
    EXPECT_EQ(search, window->pageDialog(QStringLiteral("searchFriend")));
    ASSERT_NO_FATAL_FAILURE(askSunInSearch(search));
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(QStringList{QStringLiteral("addFriend(%1)").arg(kSub)}, chatPageCalls(chat));
    EXPECT_EQ(1, window->popup().pendingItems().size());
}

// hr_demo asks hr_sun (not a friend) through the chat page; hr_sun's client
// gets the request. hr_sun asks back; hr_demo's pop-up shows the request,
// accepting it makes them friends on both sides and tells hr_sun's client.
TEST_F(ChatActionsTest, AFriendRequestGoesToTheOtherClientAndIsAcceptedInThePopUp)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver friendsPane(window->pane(1));
    ChatPeer sun(peerPage(), *s_chat, kSub);
    ASSERT_TRUE(sun.waitFor(QStringLiteral("last('status') === 'online'"), kChatWaitMs));

    window->OnAddFriend();
    HtmlWidgetModel* search = window->pageDialog(QStringLiteral("searchFriend"));
    ASSERT_NE(nullptr, search);
    ASSERT_NO_FATAL_FAILURE(askSunInSearch(search));
    ASSERT_TRUE(sun.waitFor(QStringLiteral("count('friendRequest') === 1"), kChatWaitMs));
    EXPECT_EQ(kDemo, sun.js(QStringLiteral("last('friendRequest')")).toString());
    ASSERT_EQ(1, window->popup().pendingItems().size());
    EXPECT_EQ(2, window->popup().pendingItems().at(0).kind);
    // The platform knows the request: hr_sun's acceptance would find it.
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(1, s_client
                     ->serverValue(QStringLiteral("SELECT count(*) FROM friend_request WHERE from_account_id = ? "
                                                  "AND to_account_id = ? AND state = '0'"),
                                   {kDemo, kSub})
                     .toInt());

    // hr_sun's request reaches hr_demo's pop-up, where it is accepted. His
    // chat page alone asks, so the platform's copy, which his client
    // sends with it, is written here; without it the acceptance is refused.
    ASSERT_TRUE(s_client->serverExec(
        QStringLiteral("INSERT INTO friend_request (id, from_account_id, to_account_id, state, create_time) "
                       "VALUES ('fr-sun-demo', ?, ?, '0', '2024-03-22 09:00:00')"),
        {kSub, kDemo}));
    sun.js(QStringLiteral("ChatLink.requestFriend(%1)").arg(quoted(kDemo)));
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto& items = window->popup().pendingItems();
            return std::any_of(items.begin(), items.end(), [](const SocialActionParam& i) { return i.kind == 3; });
        },
        kChatWaitMs));
    QWidget* requestView = nullptr;
    for (const SocialActionParam& item : window->popup().pendingItems())
        if (item.kind == 3)
            requestView = item.view.data();
    auto* request = qobject_cast<MsgWnd*>(requestView);
    ASSERT_NE(nullptr, request);
    EXPECT_EQ(kSub, request->pendingItems().at(0).key);
    EXPECT_EQ(u("孙磊"), request->pendingItems().at(0).values.value(QStringLiteral("name")));
    ChatDriver notice(request->webView());
    ASSERT_TRUE(notice.waitFor(QStringLiteral("document.getElementById('btnAccept')"), kChatWaitMs));
    ASSERT_TRUE(notice.click(QStringLiteral("#btnAccept")));
    ASSERT_TRUE(settle(*window));

    EXPECT_TRUE(friends(kDemo, kSub));
    EXPECT_TRUE(friends(kSub, kDemo));
    ASSERT_TRUE(sun.waitFor(QStringLiteral("count('friendAccepted') === 1"), kChatWaitMs));
    EXPECT_EQ(kDemo, sun.js(QStringLiteral("last('friendAccepted')")).toString());
    ASSERT_TRUE(
        friendsPane.waitFor(QStringLiteral("document.querySelectorAll('#list .prow').length == 4"), kChatWaitMs));
    EXPECT_EQ(u("孙磊"), friendsPane.text(QStringLiteral("#list .prow[data-id='%1'] .nm").arg(kSub)));
}

// A refusal goes both ways: hr_sun's request refused in hr_demo's pop-up
// waits no more at the platform and hr_sun's client hears of it (not as an
// ended friendship); hr_demo's own request refused by hr_sun's client is
// said in hr_demo's pop-up, by name.
TEST_F(ChatActionsTest, ARefusedFriendRequestEndsAtThePlatformAndIsToldToTheRequester)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatPeer sun(peerPage(), *s_chat, kSub);
    ASSERT_TRUE(sun.waitFor(QStringLiteral("last('status') === 'online'")));
    // No subscription left from an earlier test's friendship.
    sun.js(QStringLiteral("ChatLink.removeFriend(%1)").arg(quoted(kDemo)));
    const auto waiting = [&](const QString& from, const QString& to, const char* state) {
        return s_client
            ->serverValue(QStringLiteral("SELECT count(*) FROM friend_request WHERE from_account_id = ? AND "
                                         "to_account_id = ? AND state = ?"),
                          {from, to, QString::fromLatin1(state)})
            .toInt();
    };
    const auto kindOf = [&](int kind) -> const SocialActionParam* {
        for (const SocialActionParam& item : window->popup().pendingItems())
            if (item.kind == kind)
                return &item;
        return nullptr;
    };

    // hr_sun asks (his client records it at the platform first); hr_demo refuses.
    ASSERT_TRUE(s_client->serverExec(
        QStringLiteral("INSERT INTO friend_request (id, from_account_id, to_account_id, state, create_time) "
                       "VALUES ('fr-sun-demo', ?, ?, '0', '2024-03-22 09:00:00')"),
        {kSub, kDemo}));
    sun.js(QStringLiteral("ChatLink.requestFriend(%1)").arg(quoted(kDemo)));
    ASSERT_TRUE(waitUntil([&] { return kindOf(3) != nullptr; }, 15000));
    auto* request = qobject_cast<MsgWnd*>(kindOf(3)->view.data());
    ASSERT_NE(nullptr, request);
    ChatDriver notice(request->webView());
    ASSERT_TRUE(notice.waitFor(QStringLiteral("document.getElementById('btnRefuse')")));
    ASSERT_TRUE(notice.click(QStringLiteral("#btnRefuse")));
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(0, waiting(kSub, kDemo, "0"));
    EXPECT_EQ(1, waiting(kSub, kDemo, "2"));
    EXPECT_FALSE(friends(kDemo, kSub));
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty()) << QuietDialogs::shownTexts().join(u(" ")).toStdString();
    EXPECT_TRUE(sun.waitFor(QStringLiteral("count('friendRefused') === 1")));
    EXPECT_EQ(kDemo, sun.js(QStringLiteral("last('friendRefused')")).toString());
    EXPECT_EQ(0, sun.js(QStringLiteral("count('friendRemoved')")).toInt());

    // hr_demo asks; hr_sun turns it down (at the platform first, as his
    // client does; the chat passes a refusal the platform holds only).
    emit window->socialAction(4, {kSub, QString()});
    ASSERT_TRUE(settle(*window));
    ASSERT_TRUE(sun.waitFor(QStringLiteral("count('friendRequest') === 1")));
    for (int i = window->popup().pendingItems().size(); i > 0; --i)
        window->popup().removeMessage(kSub);
    ASSERT_EQ(nullptr, kindOf(2));
    ASSERT_TRUE(s_client->serverExec(QStringLiteral("UPDATE friend_request SET state = '2' WHERE from_account_id = ? "
                                                    "AND to_account_id = ? AND state = '0'"),
                                     {kDemo, kSub}));
    sun.js(QStringLiteral("ChatLink.rejectFriend(%1)").arg(quoted(kDemo)));
    ASSERT_TRUE(waitUntil([&] { return kindOf(2) != nullptr; }, 15000));
    EXPECT_EQ(kSub, kindOf(2)->key);
    EXPECT_EQ(u("孙磊 拒绝了您的好友请求。"), kindOf(2)->values.value(QStringLiteral("txt")));
    EXPECT_NE(nullptr, kindOf(2)->view.data()) << "shown in a pop-up of its own";
}

// The notice that says to wait for the answer goes once the answer came:
// the new friend's notice (or a refusal) takes its place.
TEST_F(ChatActionsTest, TheWaitForAFriendsAnswerGoesOnceTheAnswerCame)
{
    QuietDialogs quiet;
    // No answer left of an earlier test's requests.
    ASSERT_TRUE(
        s_client->serverExec(QStringLiteral("DELETE FROM friend_request WHERE (from_account_id = ? AND "
                                            "to_account_id = ?) OR (from_account_id = ? AND to_account_id = ?)"),
                             {kDemo, kSub, kSub, kDemo}));
    auto window = openWindow();
    ChatPeer sun(peerPage(), *s_chat, kSub);
    ASSERT_TRUE(sun.waitFor(QStringLiteral("last('status') === 'online'")));
    const QString waitText = u("已发送添加请求,请等待验证通知!");
    const auto kinds = [&] {
        QStringList out;
        for (const SocialActionParam& item : window->popup().pendingItems())
            if (item.key == kSub)
                out << QString::number(item.kind) + u(":") + item.values.value(QStringLiteral("txt"));
        return out;
    };
    emit window->socialAction(4, {kSub, QString()});
    ASSERT_TRUE(settle(*window));
    ASSERT_TRUE(sun.waitFor(QStringLiteral("count('friendRequest') === 1")));
    ASSERT_EQ(QStringList{u("2:") + waitText}, kinds());
    // hr_sun accepts: his client has the platform make the friendship
    // first, then tells the chat.
    ASSERT_TRUE(s_client->serverExec(QStringLiteral("UPDATE friend_request SET state = '1' WHERE from_account_id = ? "
                                                    "AND to_account_id = ? AND state = '0'"),
                                     {kDemo, kSub}));
    for (const auto& pair : {QVariantList{kDemo, kSub}, QVariantList{kSub, kDemo}})
        ASSERT_TRUE(s_client->serverExec(QStringLiteral("INSERT OR REPLACE INTO friend (account_id, friend_account_id, "
                                                        "create_time, del_flag) VALUES (?, ?, '2024-03-22 09:00:00', "
                                                        "'0')"),
                                         pair));
    sun.js(QStringLiteral("ChatLink.acceptFriend(%1)").arg(quoted(kDemo)));
    ASSERT_TRUE(waitUntil([&] { return kinds().contains(u("6:")); }, 15000)) << kinds().join(u("|")).toStdString();
    EXPECT_EQ(QStringList{u("6:")}, kinds());
    sun.js(QStringLiteral("ChatLink.removeFriend(%1)").arg(quoted(kDemo)));
    s_client->serverExec(QStringLiteral("DELETE FROM friend WHERE (account_id = ? AND friend_account_id = ?) OR "
                                        "(account_id = ? AND friend_account_id = ?)"),
                         {kDemo, kSub, kSub, kDemo});
    window->popup().removeAllOf(kSub);
}

// The platform closes the account while its chat is open: the chat
// server's refusal makes the connection check behind the status bar say so
// (账号已停用, not 已连接服务器), and the main window is asked to read it now.
TEST_F(ChatActionsTest, AClosedAccountIsSaidByTheStatusCheckAtOnce)
{
    QuietDialogs quiet;
    auto window = openWindow();
    DataCenterOpt* center = s_client->center();
    ASSERT_EQ(0, center->checkServerConnection());
    QSignalSpy asked(&window->chatPageObject(), &Obj_Base::ObjMsg);
    ASSERT_TRUE(s_client->serverExec(QStringLiteral("UPDATE account SET del_flag = '1' WHERE id = ?"), {kDemo}));
    const bool told = waitUntil(
        [] {
            const QStringList texts = QuietDialogs::shownTexts();
            return std::any_of(texts.begin(), texts.end(),
                               [](const QString& t) { return t.startsWith(u("您的账号已停用")); });
        },
        30000);
    ASSERT_TRUE(s_client->serverExec(QStringLiteral("UPDATE account SET del_flag = '0' WHERE id = ?"), {kDemo}));
    ASSERT_TRUE(told);
    EXPECT_EQ(4, center->checkServerConnection());
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const QList<QVariant>& a) {
        return a.at(0).value<ObjMessage>().type() == OM_RefreshStatus;
    }));
    // Until the next login.
    center->noteAccountClosed(false);
}

// Someone the user blocked: a friend request to him says why, and the
// platform keeps none that his acceptance could take for a friendship.
TEST_F(ChatActionsTest, AFriendRequestThatCannotMakeAFriendshipSaysWhyAndGoesNowhere)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatPeer sun(peerPage(), *s_chat, kSub);
    ASSERT_TRUE(sun.waitFor(QStringLiteral("last('status') === 'online'")));
    ASSERT_TRUE(chatPageReady(*window));
    ASSERT_TRUE(s_client->serverExec(QStringLiteral("INSERT INTO black_list (owner_account_id, blocked_account_id, "
                                                    "create_time) VALUES (?, ?, '2024-03-22 09:00:00')"),
                                     {kDemo, kSub}));
    const auto requests = [&](const QString& from, const QString& to) {
        return s_client
            ->serverValue(QStringLiteral("SELECT count(*) FROM friend_request WHERE from_account_id = ? AND "
                                         "to_account_id = ? AND state = '0'"),
                          {from, to})
            .toInt();
    };

    // Blocked before this run: the platform takes no request, and says so.
    emit window->socialAction(4, {kSub, QString()});
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(QStringList{u("好友请求未能发出：对方目前无法加为好友!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(0, requests(kDemo, kSub));
    // Nor does a pop-up say it was sent.
    EXPECT_TRUE(window->popup().pendingItems().isEmpty());
    window->popup().removeMessage(kSub);
    // Blocked in this run: said at once.
    MsgBox::clearShownBoxes();
    window->showFriendMenu(kSub);
    MsgBox::queueAnswer(MsgBtnYes);
    menuEntry(window->friendContextMenu(), "屏蔽TA")->trigger();
    ASSERT_TRUE(settle(*window));
    MsgBox::clearShownBoxes();
    emit window->socialAction(4, {kSub, QString()});
    ASSERT_TRUE(settle(*window));
    // No step the client does not have is promised.
    EXPECT_EQ(QStringList{u("您已屏蔽对方，不能加为好友!")}, QuietDialogs::shownTexts());
    EXPECT_TRUE(window->popup().pendingItems().isEmpty());

    s_client->serverExec(QStringLiteral("DELETE FROM black_list WHERE owner_account_id = ? AND blocked_account_id = ?"),
                         {kDemo, kSub});
}

// Friend requests are bounded at the platform, and the asker is told the
// bound: an account makes 20 requests a day, and asks one who turned its
// request down again a day after that request at the soonest. A request
// past either goes nowhere and no pop-up says it was sent; a day on, it goes.
TEST_F(ChatActionsTest, FriendRequestsAreBoundedAndTheAskerIsToldTheBound)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ASSERT_TRUE(chatPageReady(*window));
    const QString format = u("yyyy-MM-dd hh:mm:ss");
    const QString hourAgo = QDateTime::currentDateTime().addSecs(-3600).toString(format);
    const QString dayAndHourAgo = QDateTime::currentDateTime().addSecs(-25 * 3600).toString(format);
    ASSERT_TRUE(s_client->serverExec(
        QStringLiteral("DELETE FROM friend_request WHERE from_account_id = ? AND to_account_id = ?"), {kDemo, kSub}));
    const auto waiting = [&] {
        return s_client
            ->serverValue(QStringLiteral("SELECT count(*) FROM friend_request WHERE from_account_id = ? AND "
                                         "to_account_id = ? AND state = '0'"),
                          {kDemo, kSub})
            .toInt();
    };
    const auto ask = [&] {
        MsgBox::clearShownBoxes();
        for (int i = window->popup().pendingItems().size(); i > 0; --i)
            window->popup().removeMessage(kSub);
        emit window->socialAction(4, {kSub, QString()});
        return settle(*window);
    };

    // Twenty requests made within the day: the next one is not taken.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(s_client->serverExec(
            QStringLiteral("INSERT INTO friend_request (id, from_account_id, to_account_id, state, create_time) "
                           "VALUES (?, ?, ?, '1', ?)"),
            {u("fr-bound-%1").arg(i), kDemo, u("b0000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')),
             hourAgo}));
    ASSERT_TRUE(ask());
    EXPECT_EQ(QStringList{u("好友请求未能发出：每个账号一天之内最多发出20个好友请求，请明天再试!")},
              QuietDialogs::shownTexts());
    EXPECT_EQ(0, waiting());
    EXPECT_TRUE(window->popup().pendingItems().isEmpty());

    // A day on they count no more; a refusal an hour ago holds the next request to him.
    ASSERT_TRUE(s_client->serverExec(QStringLiteral("UPDATE friend_request SET create_time = ? WHERE id LIKE "
                                                    "'fr-bound-%'"),
                                     {dayAndHourAgo}));
    ASSERT_TRUE(s_client->serverExec(
        QStringLiteral("INSERT INTO friend_request (id, from_account_id, to_account_id, state, create_time) "
                       "VALUES ('fr-bound-refused', ?, ?, '2', ?)"),
        {kDemo, kSub, hourAgo}));
    ASSERT_TRUE(ask());
    // To the minute, rounded up.
    const QDateTime dayAfter = QDateTime::fromString(hourAgo, format).addDays(1);
    const QString inADay = dayAfter.addSecs(dayAfter.time().second() > 0 ? 60 - dayAfter.time().second() : 0)
                               .toString(u("yyyy-MM-dd hh:mm"));
    EXPECT_EQ(
        QStringList{
            u("好友请求未能发出：对方拒绝过您的好友请求，被拒绝后一天内不能再次请求，请于%1以后再试!").arg(inADay)},
        QuietDialogs::shownTexts());
    EXPECT_EQ(0, waiting());

    // A day after the refused request, he may be asked again.
    ASSERT_TRUE(s_client->serverExec(
        QStringLiteral("UPDATE friend_request SET create_time = ? WHERE id = 'fr-bound-refused'"), {dayAndHourAgo}));
    ASSERT_TRUE(ask());
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty()) << QuietDialogs::shownTexts().join(u(" ")).toStdString();
    EXPECT_EQ(1, waiting());

    s_client->serverExec(QStringLiteral("DELETE FROM friend_request WHERE id LIKE 'fr-bound-%' OR "
                                        "(from_account_id = ? AND to_account_id = ?)"),
                         {kDemo, kSub});
}

} // namespace
