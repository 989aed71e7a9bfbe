// What the chat window does for delivery, against the stand-in and the
// loopback chat server: the connection's state as it changes, a message
// sent while the server is down (not shown as delivered, not kept until
// the server has it), a quit that ends the session so that later messages
// wait on the server, a stranger's message kept when its pop-up is off,
// the members of an open group after adding, no chat text in the debug
// output, a flood of 500 messages shown in order while typing goes on, and
// a block.

#include "tests/pages/social/ChatFixture.h"
#include "tests/standin/StandinLogin.h"

#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/social/ChatMain.h"
#include "pages/social/ZQConn.h"
#include "SoapTestPeer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QMutex>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <signal.h>

using namespace qk::test;

namespace {

const QString kSub = QStringLiteral("a0000000-0000-4000-8000-000000000004");
// How long a test waits for what the chat server and the room must bring:
// as long as a loaded machine (or the thread sanitizer) may take; the test
// program's own time-out bounds the run.
constexpr int kServerWaitMs = 150000;
// What an own message says while the server may have it and has not said so.
const QString kUnsure = QStringLiteral("不知道是否已发出：连接恢复后确认");

class ChatDelivery : public ChatSuite
{
protected:
    static void SetUpTestSuite() { startChat(new OnlineClient); }

    static std::unique_ptr<ChatMain> openWindow()
    {
        auto window = std::make_unique<ChatMain>(nullptr);
        window->show();
        return window;
    }
    static QString jid(const QString& account) { return account + QStringLiteral("@localhost"); }
    // The conversation with the person is open in the chat page.
    static bool openConversation(ChatMain& window, const QString& id)
    {
        window.showChatDlg(id);
        if (!settle(window))
            return false;
        ChatDriver chat(window.connection()->view);
        return chat.waitFor(QStringLiteral("document.getElementById('title').textContent.length > 0"));
    }
    // A group of chen's with the recruiter and him as its members.
    static bool makeGroupWithTheUser(const QString& group, const QString& name)
    {
        bool made = s_client->serverExec(QStringLiteral("INSERT INTO chat_group (id, name, owner_account_id, "
                                                        "create_time) VALUES (?, ?, ?, '2024-04-01 09:00:00')"),
                                         {group, name, kChen});
        for (const QString& member : {kChen, kDemo})
            made = made
                   && s_client->serverExec(
                       QStringLiteral("INSERT INTO chat_group_member (group_id, account_id) VALUES (?, ?)"),
                       {group, member});
        return made;
    }
    static int kept(const QString& text)
    {
        return s_client->localValue(QStringLiteral("SELECT count(*) FROM chat_history WHERE detail = ?"), {text})
            .toInt();
    }
};

TEST_F(ChatDelivery, TheConnectionsStateShowsAndAMessageSentWhileTheServerIsDownIsNotDelivered)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    EXPECT_EQ(u("online"), window->chatState());
    EXPECT_TRUE(window->statusLook().contains(u("chatmain_status_online.png")));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
    ASSERT_TRUE(openConversation(*window, kChen));

    s_chat->stop();
    // Both windows say so within seconds, before anyone sends anything.
    ASSERT_TRUE(
        waitUntil([&] { return window->chatState() == u("unstable") || window->chatState() == u("retrying"); }, 40000));
    EXPECT_FALSE(window->statusLook().contains(u("chatmain_status_online.png")));
    EXPECT_TRUE(chat.text(u("#status")).contains(u("连接"))) << chat.text(u("#status")).toStdString();

    // A message typed now is never shown as delivered, and is kept nowhere
    // yet: it went towards the server, which may have it (the link cannot
    // tell), so it is told as not known to have gone.
    const QString text = u("服务器停了");
    ASSERT_TRUE(chat.type(u("#input"), text));
    ASSERT_TRUE(chat.click(u("#btnSend")));
    if (chat.waitFor(u("document.querySelectorAll('#msgs .msg.mine').length == 1"), 3000)) {
        EXPECT_TRUE(chat.waitFor(
            u("(document.querySelector('#msgs .msg.mine .state') || {}).textContent === %1").arg(quoted(kUnsure)),
            30000))
            << chat.text(u("#msgs .msg.mine .meta")).toStdString();
    } else {
        EXPECT_EQ(u("未连接聊天服务，消息没有发出"), chat.text(u("#status")));
        EXPECT_EQ(text, chat.js(u("document.getElementById('input').value")).toString());
    }
    EXPECT_EQ(0, kept(text));

    ASSERT_TRUE(s_chat->restart()) << s_chat->error().toStdString();
    ASSERT_TRUE(waitUntil([&] { return window->chatState() == u("online"); }, 60000));
    EXPECT_TRUE(window->statusLook().contains(u("chatmain_status_online.png")));
    EXPECT_EQ(u("已重新连接聊天服务"), chat.text(u("#status")));
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'"), 30000));
    if (chat.count(u("#msgs .msg.mine")) == 0) {
        ASSERT_TRUE(chat.click(u("#btnSend"))); // sent again by the user, as the page asked
    }
    // Sent once the server is back: delivered, kept once, received once.
    ASSERT_TRUE(chen.waitFor(u("texts().indexOf('服务器停了') >= 0"), 30000));
    EXPECT_TRUE(chat.waitFor(u("(document.querySelector('#msgs .msg.mine .state') || {}).textContent === '已送达'")));
    EXPECT_TRUE(waitUntil([&] { return kept(text) == 1; }, 60000));
    EXPECT_EQ(1, chen.js(u("texts().filter(function (t) { return t === '服务器停了'; }).length")).toInt());
}

// A message the chat server never acknowledged before the program quit is
// not lost: kept in the local store, shown as not known to have gone in its
// conversation at the next login, and sent once the server is there; then
// it is in the history, once, dated on both sides when the server took it
// (the time it was written is its sender's claim).
TEST_F(ChatDelivery, AMessageNotSentBeforeTheQuitGoesAtTheNextLoginDatedWhenTheServerTookIt)
{
    QuietDialogs quiet;
    const QString text = u("退出前没发出的");
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
    QDateTime written;
    {
        auto window = openWindow();
        ChatDriver chat(window->connection()->view);
        ASSERT_TRUE(chatPageReady(*window));
        ASSERT_TRUE(openConversation(*window, kChen));
        s_chat->stop();
        written = QDateTime::currentDateTime();
        ASSERT_TRUE(chat.type(u("#input"), text));
        ASSERT_TRUE(chat.click(u("#btnSend")));
        ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#msgs .msg.mine').length == 1"), 3000))
            << "the link had noticed the outage at once";
        ASSERT_TRUE(chat.waitFor(
            u("(document.querySelector('#msgs .msg.mine .state') || {}).textContent === %1").arg(quoted(kUnsure)),
            30000));
    } // the program quits
    EXPECT_TRUE(s_client->center()->getPersonalConfig(u("chat_unsent")).contains(text));
    EXPECT_EQ(0, kept(text));

    // The next login, the server still down: the conversation shows it as
    // not known to have gone (the quit may have come after the server took it).
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window, false));
    ASSERT_TRUE(openConversation(*window, kChen));
    ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#msgs .msg.mine').length == 1")));
    EXPECT_EQ(text, chat.text(u("#msgs .msg.mine .bubble")));
    EXPECT_EQ(kUnsure, chat.text(u("#msgs .msg.mine .state")));

    // The server is back: it goes, once, dated when the server took it.
    const QDateTime back = QDateTime::currentDateTime();
    ASSERT_TRUE(s_chat->restart()) << s_chat->error().toStdString();
    ASSERT_TRUE(chen.waitFor(u("texts().indexOf(%1) >= 0").arg(quoted(text)), 60000));
    EXPECT_TRUE(
        chat.waitFor(u("(document.querySelector('#msgs .msg.mine .state') || {}).textContent === '已送达'"), 30000));
    const QDateTime shown = QDateTime::fromString(chen.lastMessage().value("stamp").toString(),
                                                  u("yyyy-MM-dd hh:mm:ss"));
    EXPECT_GE(back.secsTo(shown), -1) << shown.toString().toStdString() << " written "
                                      << written.toString().toStdString();
    EXPECT_TRUE(waitUntil([&] { return kept(text) == 1; }, 30000));
    const QDateTime stored = QDateTime::fromString(
        s_client->localValue(u("SELECT createtime FROM chat_history WHERE detail = ?"), {text}).toString(),
        u("yyyy-MM-dd hh:mm:ss"));
    ASSERT_TRUE(stored.isValid());
    EXPECT_GE(back.secsTo(stored), -1) << stored.toString().toStdString();
    EXPECT_LE(qAbs(stored.secsTo(shown)), 1) << "one moment, one time on both sides";
    EXPECT_TRUE(waitUntil([&] { return s_client->center()->getPersonalConfig(u("chat_unsent")).isEmpty(); }, 10000));
    waitUntil([] { return false; }, 800);
    EXPECT_EQ(1, chen.js(u("texts().filter(function (t) { return t === %1; }).length").arg(quoted(text))).toInt());
}

// A message to a resume's person: sent while she is offline, delivered
// once her own client logs in and acknowledges it; one to a person whose
// account the platform no longer has says that it did not go.
TEST_F(ChatDelivery, AMessageToAJobSeekerShowsSentUntilHerClientHasItAndOneNobodyTakesSaysSo)
{
    const QString lvLin = QStringLiteral("j5000000-0000-4000-8000-000000000021");
    const QString shiYu = QStringLiteral("j5000000-0000-4000-8000-000000000022");
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ASSERT_TRUE(openConversation(*window, lvLin));
    EXPECT_EQ(u("吕琳"), chat.text(u("#title")));
    const QString state = u("(document.querySelector('#msgs .msg.mine .state') || {}).textContent");
    ASSERT_TRUE(chat.type(u("#input"), u("吕女士您好，简历已收到")));
    ASSERT_TRUE(chat.click(u("#btnSend")));
    ASSERT_TRUE(chat.waitFor(state + u(" === '已发出'"))) << chat.text(u("#msgs")).toStdString();
    waitUntil([] { return false; }, 2000);
    EXPECT_EQ(u("已发出"), chat.js(state).toString());
    const QString id = chat.js(u("document.querySelector('#msgs .msg.mine').getAttribute('data-msg')")).toString();
    ASSERT_FALSE(id.isEmpty());

    // She logs in at the platform and her client acknowledges what was kept.
    const LoginAnswer her = loginAnswer(s_client->server().url("/common/services/AccountService"), "13700000021");
    ASSERT_FALSE(her.chatCredential.empty());
    s_chat->peer(
        lvLin, QString::fromStdString(her.chatCredential),
        {u("await"), id, u("30"), u("raw"),
         u("<message to='%1' id='r-%2'><received xmlns='urn:xmpp:receipts' id='%2'/></message>").arg(jid(kDemo), id),
         u("wait"), u("0.5")});
    EXPECT_TRUE(chat.waitFor(state + u(" === '已送达'"))) << chat.js(state).toString().toStdString();

    // An account the platform has closed: the server turns the message away.
    ASSERT_TRUE(s_client->serverExec(u("UPDATE account SET del_flag = '1' WHERE id = ?"), {shiYu}));
    ASSERT_TRUE(openConversation(*window, shiYu));
    ASSERT_TRUE(chat.type(u("#input"), u("施先生您好")));
    ASSERT_TRUE(chat.click(u("#btnSend")));
    EXPECT_TRUE(chat.waitFor(state + u(" === '未送达：对方无法接收消息'"))) << chat.js(state).toString().toStdString();
    waitUntil([] { return false; }, 1000);
    EXPECT_EQ(u("未送达：对方无法接收消息"), chat.js(state).toString());
    s_client->serverExec(u("UPDATE account SET del_flag = '0' WHERE id = ?"), {shiYu});
}

TEST_F(ChatDelivery, AQuitEndsTheSessionSoALaterMessageWaitsOnTheServer)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ASSERT_TRUE(chatPageReady(*window));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
    // The program quits: the chat window and its chat page go.
    window.reset();

    // Sent right after: no session of the user is left to take it, so the
    // server keeps it for the next login; the sender hears of the delivery
    // only then.
    const QString text = u("quit-then-offline-check");
    const QString id = chen.js(u("ChatLink.sendChat(%1, %2, 'txt')").arg(quoted(kDemo), quoted(text))).toString();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(chen.waitFor(u("last('sent') === %1").arg(quoted(id))));
    QFile kept(s_chat->folder() + u("/prosody/data/localhost/offline/") + QString(kDemo).replace(u("-"), u("%2d"))
               + u(".list"));
    ASSERT_TRUE(waitUntil([&] { return kept.exists(); }, 60000)) << kept.fileName().toStdString();
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains(text.toUtf8()));
    kept.close();

    // And the next login brings it, with the server's time.
    EXPECT_EQ(0, chen.js(u("count('delivered')")).toInt());
    auto again = openWindow();
    ASSERT_TRUE(chatPageReady(*again));
    EXPECT_TRUE(waitUntil([&] { return ChatDelivery::kept(text) == 1; }, 30000));
    EXPECT_TRUE(chen.waitFor(u("last('delivered') === %1").arg(quoted(id)), 30000));
}

TEST_F(ChatDelivery, AStrangersMessageIsKeptWhenItsPopUpIsOffAndANoticeFromAPersonIsText)
{
    QuietDialogs quiet;
    s_client->center()->setPersonalConfig(u("tempchatting_msg"), u("0"));
    auto window = openWindow();
    ASSERT_TRUE(chatPageReady(*window));
    const QString text = u("<notice>假公告|1|北京|2024-04-03|来自陌生人</notice>");
    s_chat->peer(kSub, s_chat->credential(kSub), {u("send"), jid(kDemo), text});
    ASSERT_TRUE(waitUntil([&] { return kept(text) == 1; }, 30000));
    EXPECT_TRUE(window->popup().pendingItems().isEmpty());
    EXPECT_FALSE(window->popup().isVisible());
    EXPECT_EQ(u("0"), s_client->localValue(u("SELECT readFlag FROM chat_history WHERE detail = ?"), {text}).toString());
    // Opened, it shows as the text it is: no card.
    ASSERT_TRUE(openConversation(*window, kSub));
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#msgs .msg').length == 1")));
    EXPECT_EQ(0, chat.count(u("#msgs .notice-card")));
    EXPECT_EQ(text, chat.text(u("#msgs .msg .bubble")));
    s_client->center()->setPersonalConfig(u("tempchatting_msg"), QString());
}

TEST_F(ChatDelivery, NoChatTextReachesTheDebugOutput)
{
    static QMutex lock;
    static QStringList printed;
    {
        QMutexLocker hold(&lock);
        printed.clear();
    }
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        QMutexLocker hold(&lock);
        printed << m;
    });
    QuietDialogs quiet;
    {
        auto window = openWindow();
        ChatDriver chat(window->connection()->view);
        ASSERT_TRUE(chatPageReady(*window));
        ChatPeer chen(peerPage(), *s_chat, kChen);
        ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
        ASSERT_TRUE(openConversation(*window, kChen));
        ASSERT_TRUE(chat.type(u("#input"), u("发出去的秘密")));
        ASSERT_TRUE(chat.click(u("#btnSend")));
        ASSERT_TRUE(chen.waitFor(u("count('message') === 1")));
        chen.say(kDemo, u("收到的秘密"));
        ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#msgs .msg:not(.mine)').length >= 1")));
        window->connection()->hide();
        chen.say(kDemo, u("没打开时的秘密"));
        ASSERT_TRUE(waitUntil([&] { return kept(u("没打开时的秘密")) == 1; }, 30000));
    }
    qInstallMessageHandler(before);
    QMutexLocker hold(&lock);
    EXPECT_FALSE(printed.isEmpty());
    for (const QString& line : printed) {
        EXPECT_FALSE(line.contains(u("秘密"))) << line.toStdString();
    }
}

TEST_F(ChatDelivery, AnOpenGroupConversationListsTheMembersAdded)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    window->showChatGrpDlg(kGroup);
    ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#side .prow').length == 3")));
    EXPECT_EQ(u("3 位成员"), chat.text(u("#head .count")));
    // Another member added on the platform: the dialog's report, as the
    // member-adding dialog sends it.
    ASSERT_TRUE(
        s_client->serverExec(u("INSERT INTO chat_group_member (group_id, account_id) VALUES (?, ?)"), {kGroup, kSub}));
    emit window->socialAction(19, {kGroup, QString(), kSub});
    ASSERT_TRUE(settle(*window));
    ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#side .prow').length == 4")));
    EXPECT_EQ(u("4 位成员"), chat.text(u("#head .count")));
    EXPECT_TRUE(chat.text(u("#side")).contains(u("孙磊")));
    ASSERT_TRUE(
        s_client->serverExec(u("DELETE FROM chat_group_member WHERE group_id = ? AND account_id = ?"), {kGroup, kSub}));
}

// Another member renames the group and removes a member at the platform:
// his client's word through the room brings the new name and members into
// this recruiter's open conversation and group list at once.
TEST_F(ChatDelivery, AnotherMembersChangeOfAGroupShowsAtOnce)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ChatDriver groups(window->pane(2));
    ASSERT_TRUE(chatPageReady(*window));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
    window->showChatGrpDlg(kGroup);
    ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#side .prow').length == 3")));
    ASSERT_TRUE(s_client->serverExec(u("UPDATE chat_group SET name = '改名后的群' WHERE id = ?"), {kGroup}));
    ASSERT_TRUE(s_client->serverExec(u("DELETE FROM chat_group_member WHERE group_id = ? AND account_id = ?"),
                                     {kGroup, kZhou}));
    chen.js(u("ChatLink.groupChanged(%1)").arg(quoted(kGroup)));
    const bool renamed = chat.waitFor(u("document.getElementById('title').textContent === '改名后的群'"), 20000);
    const bool counted = chat.waitFor(u("document.querySelectorAll('#side .prow').length == 2"));
    const bool listed = groups.waitFor(u("document.body.textContent.indexOf('改名后的群') >= 0"));
    s_client->serverExec(u("UPDATE chat_group SET name = '招聘交流群' WHERE id = ?"), {kGroup});
    s_client->serverExec(u("INSERT INTO chat_group_member (group_id, account_id, is_admin, join_time) "
                           "VALUES (?, ?, 0, '2024-03-11 09:00:00')"),
                         {kGroup, kZhou});
    EXPECT_TRUE(renamed) << chat.text(u("#title")).toStdString();
    EXPECT_TRUE(counted);
    EXPECT_EQ(u("2 位成员"), chat.text(u("#head .count")));
    EXPECT_TRUE(listed);
}

// Removed from a group, the recruiter's next message there says he is no
// longer a member of it, and offers to send it again or delete it, also
// after a restart; deleted, it is gone from the conversation.
TEST_F(ChatDelivery, AMessageToAGroupTheUserWasRemovedFromSaysSoAndCanBeDeleted)
{
    QuietDialogs quiet;
    const QString group = u("171006129990001");
    ASSERT_TRUE(makeGroupWithTheUser(group, u("被移出的群")));
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    window->showChatGrpDlg(group);
    ASSERT_TRUE(chat.waitFor(u("ChatLink.isGroupPresent(%1)").arg(quoted(group)), kServerWaitMs));
    ASSERT_TRUE(
        s_client->serverExec(u("DELETE FROM chat_group_member WHERE group_id = ? AND account_id = ?"), {group, kDemo}));
    ASSERT_TRUE(chat.waitFor(u("!ChatLink.isGroupWanted(%1)").arg(quoted(group)), kServerWaitMs));
    EXPECT_TRUE(
        chat.waitFor(u("document.querySelector('#head .count').textContent === '您已不是该群成员'"), kServerWaitMs))
        << chat.text(u("#head .count")).toStdString();
    // Out of the group, he sees its members no more (himself neither).
    EXPECT_EQ(0, chat.count(u("#side .prow")));

    ASSERT_TRUE(chat.type(u("#input"), u("我还在群里吗")));
    ASSERT_TRUE(chat.click(u("#btnSend")));
    const QString state = u("(document.querySelector('#msgs .msg.mine .state') || {}).textContent");
    EXPECT_TRUE(chat.waitFor(state + u(" === '未送达：您已不是该群成员'"), kServerWaitMs))
        << chat.js(state).toString().toStdString();
    EXPECT_EQ(u("重发 删除"), chat.text(u("#msgs .msg.mine .redo")));
    // Kept with its cause after a restart.
    window.reset();
    EXPECT_EQ(0, kept(u("我还在群里吗"))) << "not in the history as sent";
    window = openWindow();
    ChatDriver again(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    window->showChatGrpDlg(group);
    ASSERT_TRUE(again.waitFor(u("document.querySelectorAll('#msgs .msg.mine').length === 1"), kServerWaitMs));
    EXPECT_EQ(u("未送达：您已不是该群成员"), again.text(u("#msgs .msg.mine .state")));
    ASSERT_TRUE(again.click(u("#msgs .msg.mine .redo a:last-child")));
    EXPECT_TRUE(again.waitFor(u("document.querySelectorAll('#msgs .msg.mine').length === 0"), kServerWaitMs));
    s_client->serverExec(u("DELETE FROM chat_group_member WHERE group_id = ?"), {group});
    s_client->serverExec(u("DELETE FROM chat_group WHERE id = ?"), {group});
}

// The platform's group list, read again for another cause (here the room's
// notice of a change), may leave out a group the user was removed from
// before the room itself has put him out. Leaving its room then, he hears
// nothing from the room: the open conversation says he is out all the same,
// and once, the list read again after that telling nothing more.
TEST_F(ChatDelivery, AGroupThePlatformsListDropsBeforeItsRoomSpeaksSaysTheUserIsOutOnce)
{
    QuietDialogs quiet;
    const QString group = u("171006129990003");
    ASSERT_TRUE(makeGroupWithTheUser(group, u("先不列出的群")));
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    window->showChatGrpDlg(group);
    ASSERT_TRUE(chat.waitFor(u("ChatLink.isGroupPresent(%1)").arg(quoted(group)), kServerWaitMs));
    ASSERT_TRUE(chat.waitFor(u("document.querySelector('#head .count').textContent === '2 位成员'"), kServerWaitMs));
    chat.js(u("window.lefts = 0; window.lists = 0;"
              "(function (H, g, listed) {"
              " var left = H.groupLeft; H.groupLeft = function (id) { if (id === g) { lefts++; } left(id); };"
              " setGroups = function (ids) { lists++; listed(ids); };"
              "}(chatLinkParts.base.L.handlers, %1, setGroups));")
                .arg(quoted(group)));
    ASSERT_TRUE(
        s_client->serverExec(u("DELETE FROM chat_group_member WHERE group_id = ? AND account_id = ?"), {group, kDemo}));
    chat.js(u("chatLinkParts.base.L.handlers.groupChanged(%1)").arg(quoted(group)));
    ASSERT_TRUE(chat.waitFor(u("lists >= 1 && !ChatLink.isGroupWanted(%1)").arg(quoted(group)), kServerWaitMs));
    EXPECT_EQ(u("您已不是该群成员"), chat.text(u("#head .count")));
    EXPECT_EQ(0, chat.count(u("#side .prow")));
    // Told, the page has the list read again: it tells nothing more.
    ASSERT_TRUE(chat.waitFor(u("lists >= 2"), kServerWaitMs));
    EXPECT_EQ(1, chat.js(u("lefts")).toInt());
    s_client->serverExec(u("DELETE FROM chat_group_member WHERE group_id = ?"), {group});
    s_client->serverExec(u("DELETE FROM chat_group WHERE id = ?"), {group});
}

// A group message an earlier run could not send, refused by the room now
// (the user is no member any more), with its conversation not open: the
// server's acknowledgement does not put it in the history as sent; it
// stays set aside with its cause and shows 未送达 with 重发 and 删除.
TEST_F(ChatDelivery, AGroupMessageOfAnEarlierRunTheRoomRefusesStaysAsideWithItsConversationClosed)
{
    QuietDialogs quiet;
    const QString group = u("171006129990002");
    ASSERT_TRUE(s_client->serverExec(u("INSERT INTO chat_group (id, name, owner_account_id, create_time) "
                                       "VALUES (?, '已不在的群', ?, '2024-04-01 09:00:00')"),
                                     {group, kChen}));
    ASSERT_TRUE(
        s_client->serverExec(u("INSERT INTO chat_group_member (group_id, account_id) VALUES (?, ?)"), {group, kChen}));
    const QString time = QDateTime::currentDateTime().addSecs(-600).toString(u("yyyy-MM-dd hh:mm:ss"));
    const QString text = u("上次没发出的群消息");
    s_client->center()->setPersonalConfig(
        u("chat_unsent"),
        u("[{\"id\":\"old-group-1\",\"toId\":\"%1\",\"toName\":\"\",\"fromId\":\"%2\",\"fromName\":\"\","
          "\"detail\":\"%3\",\"createtime\":\"%4\",\"msgType\":\"txt\",\"personOrGroup\":\"2\"}]")
            .arg(group, kDemo, text, time));
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    EXPECT_TRUE(waitUntil(
        [&] { return s_client->center()->getPersonalConfig(u("chat_unsent")).contains(u("\"aside\":\"notMember\"")); },
        kServerWaitMs))
        << s_client->center()->getPersonalConfig(u("chat_unsent")).toStdString();
    // The server's acknowledgement may come before the room's refusal or
    // after it: either way the room's word is what counts.
    chat.js(u("chatLinkParts.base.L.handlers.sent('old-group-1')"));
    EXPECT_EQ(0, kept(text)) << "not in the history as sent";
    window.reset();
    EXPECT_TRUE(s_client->center()->getPersonalConfig(u("chat_unsent")).contains(u("old-group-1")));
    EXPECT_EQ(0, kept(text));
    s_client->center()->setPersonalConfig(u("chat_unsent"), QString());
    s_client->serverExec(u("DELETE FROM chat_group_member WHERE group_id = ?"), {group});
    s_client->serverExec(u("DELETE FROM chat_group WHERE id = ?"), {group});
}

// The group's members were read for its conversation before the room put
// the user out, and the conversation is drawn only after the room said so
// (a slow platform): it still says he is no member.
TEST_F(ChatDelivery, AGroupConversationDrawnAfterTheRoomPutTheUserOutSaysSo)
{
    QuietDialogs quiet;
    const QString group = u("171006129990002");
    ASSERT_TRUE(makeGroupWithTheUser(group, u("晚到的群")));
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ASSERT_TRUE(chat.waitFor(u("ChatLink.isGroupPresent(%1)").arg(quoted(group)), kServerWaitMs));
    // The conversation as the platform had it, held back on its way to the page.
    chat.js(u("window.heldDivs = []; window.drawDiv = createChatDiv;"
              "createChatDiv = function (text) { heldDivs.push(text); };"));
    window->showChatGrpDlg(group);
    ASSERT_TRUE(chat.waitFor(u("heldDivs.length === 1"), kServerWaitMs));
    ASSERT_TRUE(
        s_client->serverExec(u("DELETE FROM chat_group_member WHERE group_id = ? AND account_id = ?"), {group, kDemo}));
    ASSERT_TRUE(chat.waitFor(u("!ChatLink.isGroupWanted(%1)").arg(quoted(group)), kServerWaitMs));
    chat.js(u("createChatDiv = drawDiv; createChatDiv(heldDivs[0]);"));
    EXPECT_EQ(u("您已不是该群成员"), chat.text(u("#head .count")));
    EXPECT_EQ(0, chat.count(u("#side .prow")));
    s_client->serverExec(u("DELETE FROM chat_group_member WHERE group_id = ?"), {group});
    s_client->serverExec(u("DELETE FROM chat_group WHERE id = ?"), {group});
}

TEST_F(ChatDelivery, FiveHundredMessagesShowInOrderWhileTypingGoesOn)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
    ASSERT_TRUE(openConversation(*window, kChen));
    const int before = chat.count(u("#msgs .msg:not(.mine)"));

    chen.js(u("for (var i = 1; i <= 500; i++) { ChatLink.sendChat('%1', '第' + i + '条', 'txt'); }").arg(kDemo));
    // Typing goes on meanwhile: nothing typed is lost.
    QString typed;
    for (int i = 0; i < 10; ++i) {
        const QString part = QStringLiteral("字%1").arg(i);
        ASSERT_TRUE(chat.type(u("#input"), part));
        typed += part;
        waitUntil([] { return false; }, 150);
    }
    ASSERT_TRUE(
        chat.waitFor(u("document.querySelectorAll('#msgs .msg:not(.mine)').length == %1").arg(before + 500), 180000))
        << chat.count(u("#msgs .msg:not(.mine)"));
    EXPECT_EQ(typed, chat.js(u("document.getElementById('input').value")).toString());
    const QStringList shown = chat.texts(u("#msgs .msg:not(.mine) .bubble")).mid(before);
    ASSERT_EQ(500, shown.size());
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(QStringLiteral("第%1条").arg(i + 1), shown.at(i)) << i;
    EXPECT_EQ(
        500,
        s_client->localValue(u("SELECT count(*) FROM chat_history WHERE from_id = ? AND detail LIKE '第%条'"), {kChen})
            .toInt());
}

// Messages for a conversation that is open in the chat window but not the
// one shown are all kept: its row is marked with their number, and shown
// it lists them in the order they came (one claiming an hour ago, after
// the sender's newer ones, goes after them), read; opened again from
// elsewhere it adds none twice.
TEST_F(ChatDelivery, AnOpenConversationNotShownGetsEveryMessageInTimeOrderWithAnUnreadMark)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
    ASSERT_TRUE(openConversation(*window, kChen));
    ASSERT_TRUE(openConversation(*window, kZhou));
    const QString chenRow = u("#convs .prow[data-id='%1']").arg(kChen);
    const QString badge =
        u("(function(){var b=document.querySelector(\"%1 .badge\");return b?b.textContent:'';})()").arg(chenRow);
    const int before = chat.count(u("#msgs .msg"));

    chen.js(u("for (var i = 1; i <= 40; i++) { ChatLink.sendChat('%1', '未选中的第' + i + '条', 'txt'); }").arg(kDemo));
    ASSERT_TRUE(chat.waitFor(badge + u(" === '40'"), 60000)) << chat.js(badge).toString().toStdString();
    // Then one claiming it was written an hour ago, from the outside client.
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    s_chat->peer(kChen, s_chat->credential(kChen),
                 {u("raw"), u("<message to='%1@localhost' type='chat' id='late-1'><body>一小时前写的</body>"
                              "<delay xmlns='urn:xmpp:delay' stamp='%2'/></message>")
                                .arg(kDemo, hourAgo.toString(u("yyyy-MM-ddThh:mm:ssZ")))});
    ASSERT_TRUE(chat.waitFor(badge + u(" === '41'"), 60000)) << chat.js(badge).toString().toStdString();
    EXPECT_EQ(before, chat.count(u("#msgs .msg"))) << "the conversation shown stays as it was";
    EXPECT_TRUE(window->popup().pendingItems().isEmpty()) << "the chat window marks them itself";

    ASSERT_TRUE(chat.click(chenRow));
    ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#msgs .msg:not(.mine)').length == 41")))
        << chat.count(u("#msgs .msg:not(.mine)"));
    QStringList expected;
    for (int i = 1; i <= 40; ++i)
        expected << u("未选中的第%1条").arg(i);
    expected << u("一小时前写的");
    EXPECT_EQ(expected, chat.texts(u("#msgs .msg:not(.mine) .bubble")));
    EXPECT_EQ(QString(), chat.js(badge).toString());
    EXPECT_EQ(0, s_client
                     ->localValue(u("SELECT count(*) FROM chat_history WHERE from_id = ? AND readFlag = '0' AND "
                                    "(detail LIKE '未选中的第%' OR detail = '一小时前写的')"),
                                  {kChen})
                     .toInt());

    // Opened again from the recent conversations: nothing twice.
    emit window->socialAction(8, {kChen});
    ASSERT_TRUE(settle(*window));
    waitUntil([] { return false; }, 500);
    EXPECT_EQ(expected, chat.texts(u("#msgs .msg:not(.mine) .bubble")));
}

// A message the sender sends again with the id it had (the server took
// it, the acknowledgement was lost) is kept and shown once: in the same
// connection, and at the next login, when the server hands on the copy it
// kept meanwhile.
TEST_F(ChatDelivery, AMessageSentAgainWithItsIdIsKeptAndShownOnceAcrossLogins)
{
    QuietDialogs quiet;
    const QString text = u("重发的同一条");
    const QString stanza =
        u("<message to='%1' type='chat' id='again-1'><body>%2</body></message>").arg(jid(kDemo), text);
    {
        auto window = openWindow();
        ASSERT_TRUE(chatPageReady(*window));
        s_chat->peer(kChen, s_chat->credential(kChen), {u("raw"), stanza, u("raw"), stanza});
        ASSERT_TRUE(waitUntil([&] { return kept(text) == 1; }, 30000));
    } // the program quits
    // Sent again while the user is away: the server keeps the copy.
    s_chat->peer(kChen, s_chat->credential(kChen), {u("raw"), stanza, u("send"), jid(kDemo), u("重发之后的一条")});
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ASSERT_TRUE(waitUntil([&] { return kept(u("重发之后的一条")) == 1; }, 30000));
    EXPECT_EQ(1, kept(text));
    ASSERT_TRUE(openConversation(*window, kChen));
    ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#msgs .msg').length > 0")));
    EXPECT_EQ(1, chat.texts(u("#msgs .msg:not(.mine) .bubble")).count(text));

    // A client that numbers its messages anew each session: an old id with
    // a new text is a new message.
    window.reset();
    const QString other = u("编号相同的新消息");
    s_chat->peer(
        kChen, s_chat->credential(kChen),
        {u("raw"), u("<message to='%1' type='chat' id='again-1'><body>%2</body></message>").arg(jid(kDemo), other)});
    auto third = openWindow();
    ASSERT_TRUE(chatPageReady(*third));
    EXPECT_TRUE(waitUntil([&] { return kept(other) == 1; }, 30000));
    EXPECT_EQ(1, kept(text));
}

// A message's time is the server's, never one its sender claims: a delay
// stamp of 2020 written without a sender, in the server's name (which the
// server drops) or in the server's name spelt in other capitals (which it
// keeps, so it is the sender's), live or kept for the user while he was
// offline, dates nothing; each is stored and shown at the time the server
// took it.
TEST_F(ChatDelivery, AMessageIsDatedByTheServerNeverByTheTimeItsSenderClaims)
{
    QuietDialogs quiet;
    const QString text = u("号称2020年写的");
    const auto claimed = [&](const QString& id, const QString& from) {
        return u("<message to='%1' type='chat' id='%2'><body>%3</body>"
                 "<delay xmlns='urn:xmpp:delay'%4 stamp='2020-01-01T08:00:00Z'/></message>")
            .arg(jid(kDemo), id, text, from);
    };
    const QString before = QDateTime::currentDateTime().addSecs(-2).toString(u("yyyy-MM-dd hh:mm:ss"));
    {
        auto window = openWindow();
        ASSERT_TRUE(chatPageReady(*window));
        s_chat->peer(kSub, s_chat->credential(kSub),
                     {u("raw"), claimed(u("claim-1"), QString()), u("raw"),
                      claimed(u("claim-2"), u(" from='localhost'")), u("raw"),
                      claimed(u("claim-3"), u(" from='LocalHost'"))});
        ASSERT_TRUE(waitUntil([&] { return kept(text) == 3; }, kServerWaitMs)) << kept(text);
    } // the program quits: the next ones wait on the server
    s_chat->peer(kSub, s_chat->credential(kSub),
                 {u("raw"), claimed(u("claim-4"), QString()), u("raw"), claimed(u("claim-5"), u(" from='LocalHost'"))});
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ASSERT_TRUE(waitUntil([&] { return kept(text) == 5; }, kServerWaitMs)) << kept(text);
    const QString after = QDateTime::currentDateTime().addSecs(2).toString(u("yyyy-MM-dd hh:mm:ss"));
    EXPECT_EQ(0, s_client
                     ->localValue(u("SELECT count(*) FROM chat_history WHERE detail = ? AND (createtime < ? OR "
                                    "createtime > ?)"),
                                  {text, before, after})
                     .toInt())
        << s_client->localValue(u("SELECT group_concat(createtime, ' / ') FROM chat_history WHERE detail = ?"), {text})
               .toString()
               .toStdString();
    ASSERT_TRUE(openConversation(*window, kSub));
    ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#msgs .msg').length >= 5")));
    EXPECT_FALSE(chat.text(u("#msgs")).contains(u("2020-"))) << chat.text(u("#msgs")).toStdString();
}

// Chat times read by the platform's clock, as every other time, whatever
// zone this machine is in: here the platform's wall clock is 8 hours
// behind this machine's. A message received and one sent are stored and
// shown at the platform's time of the moment the server took them.
TEST_F(ChatDelivery, ChatTimesReadByThePlatformsClockInWhateverZoneThisMachineIs)
{
    QuietDialogs quiet;
    const auto platformTime = [] { return QDateTime::currentDateTime().addSecs(-8 * 3600); };
    const QString format = u("yyyy-MM-dd hh:mm:ss");
    struct PlatformClock
    {
        ~PlatformClock()
        {
            s_client->center()->notePlatformTime(QDateTime::currentDateTime().toString(u("yyyy-MM-dd hh:mm:ss")));
        }
    } putBack;
    s_client->center()->notePlatformTime(platformTime().toString(format));
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
    ASSERT_TRUE(openConversation(*window, kChen));
    const QString before = platformTime().addSecs(-2).toString(format);
    const QString theirs = u("按平台时钟收到的"), mine = u("按平台时钟发出的");
    chen.js(u("ChatLink.sendChat('%1', %2, 'txt')").arg(kDemo, quoted(theirs)));
    ASSERT_TRUE(chat.type(u("#input"), mine));
    ASSERT_TRUE(chat.click(u("#btnSend")));
    ASSERT_TRUE(waitUntil([&] { return kept(theirs) == 1 && kept(mine) == 1; }, kServerWaitMs));
    const QString after = platformTime().addSecs(2).toString(format);
    for (const QString& text : {theirs, mine}) {
        const QString stored =
            s_client->localValue(u("SELECT createtime FROM chat_history WHERE detail = ?"), {text}).toString();
        EXPECT_TRUE(before <= stored && stored <= after)
            << text.toStdString() << " at " << stored.toStdString() << ", the platform's " << before.toStdString();
    }
    for (const QString& text : {theirs, mine}) {
        const QString meta =
            chat.js(u("[].filter.call(document.querySelectorAll('#msgs .msg'), function (m) {"
                      " return m.querySelector('.bubble').textContent === %1; })"
                      ".map(function (m) { return m.querySelector('.meta').textContent; }).join(' / ')")
                        .arg(quoted(text)))
                .toString();
        const QString at = QRegularExpression(u("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d")).match(meta).captured(0);
        EXPECT_TRUE(before <= at && at <= after) << meta.toStdString() << ", the platform's " << before.toStdString();
    }
}

// One moment, one time: an own message, to a person and to a group,
// shows and is kept at the server's time of it, the second its receiver
// is shown, even with this machine's clock 37 seconds off the platform's
// (its offset says so): until the server has it, the bubble reads this
// clock, corrected by the offset.
TEST_F(ChatDelivery, AnOwnMessageShowsAndIsKeptAtTheSecondItsReceiverSees)
{
    QuietDialogs quiet;
    const QString format = u("yyyy-MM-dd hh:mm:ss");
    struct PlatformClock
    {
        ~PlatformClock()
        {
            s_client->center()->notePlatformTime(QDateTime::currentDateTime().toString(u("yyyy-MM-dd hh:mm:ss")));
        }
    } putBack;
    s_client->center()->notePlatformTime(QDateTime::currentDateTime().addSecs(37).toString(format));
    const QString group = u("171006129990007");
    ASSERT_TRUE(makeGroupWithTheUser(group, u("对时的群")));
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
    chen.js(u("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(chen.waitFor(u("count('groupPresent') === 1"), kServerWaitMs));
    const auto shownAt = [&](const QString& text) {
        const QString meta =
            chat.js(u("[].filter.call(document.querySelectorAll('#msgs .msg.mine'), function (m) {"
                      " return m.querySelector('.bubble').textContent === %1; })"
                      ".map(function (m) { return m.querySelector('.meta').textContent; }).join(' / ')")
                        .arg(quoted(text)))
                .toString();
        return QRegularExpression(u("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d")).match(meta).captured(0);
    };
    const QString toPerson = u("对时的私聊"), toGroup = u("对时的群聊");
    ASSERT_TRUE(openConversation(*window, kChen));
    ASSERT_TRUE(chat.type(u("#input"), toPerson));
    ASSERT_TRUE(chat.click(u("#btnSend")));
    window->showChatGrpDlg(group);
    ASSERT_TRUE(chat.waitFor(u("ChatLink.isGroupPresent(%1)").arg(quoted(group)), kServerWaitMs));
    ASSERT_TRUE(chat.waitFor(u("document.getElementById('title').textContent === '对时的群'")));
    ASSERT_TRUE(chat.type(u("#input"), toGroup));
    ASSERT_TRUE(chat.click(u("#btnSend")));
    ASSERT_TRUE(
        chen.waitFor(u("texts().indexOf(%1) >= 0 && texts().indexOf(%2) >= 0").arg(quoted(toPerson), quoted(toGroup)),
                     kServerWaitMs));
    ASSERT_TRUE(waitUntil([&] { return kept(toPerson) == 1 && kept(toGroup) == 1; }, kServerWaitMs));
    const QVariantMap received =
        chen.js(u("(function () { var out = {}; events.forEach(function (e) {"
                  " if (e.kind === 'message') { out[e.data.text] = e.data.stamp; } }); return out; })()"))
            .toMap();
    EXPECT_EQ(
        1, s_client->localValue(u("SELECT count(*) FROM chat_history WHERE detail = ? AND to_id = ?"), {toGroup, group})
               .toInt());
    for (const QString& text : {toPerson, toGroup}) {
        const QString theirs = received.value(text).toString();
        ASSERT_FALSE(theirs.isEmpty()) << text.toStdString();
        EXPECT_EQ(theirs.toStdString(),
                  s_client->localValue(u("SELECT createtime FROM chat_history WHERE detail = ?"), {text})
                      .toString()
                      .toStdString())
            << text.toStdString() << ": kept at another time than its receiver's";
    }
    EXPECT_EQ(received.value(toGroup).toString().toStdString(), shownAt(toGroup).toStdString())
        << chat.text(u("#msgs")).toStdString();
    ASSERT_TRUE(openConversation(*window, kChen));
    EXPECT_EQ(received.value(toPerson).toString().toStdString(), shownAt(toPerson).toStdString());
    s_client->serverExec(u("DELETE FROM chat_group_member WHERE group_id = ?"), {group});
    s_client->serverExec(u("DELETE FROM chat_group WHERE id = ?"), {group});
}

// The login's chat credential revoked while its session is open: the
// session ends, and the user is told so and what to do, once.
TEST_F(ChatDelivery, ASessionTheServerEndsSaysSoAndWhatToDo)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    // As the platform's logout does it (the credentials are kept aside for
    // the next tests).
    const QString revoke = u("INSERT INTO chat_credential_revoked (secret_hash, revoke_time) "
                             "SELECT secret_hash, '2099-01-01T00:00:00' FROM chat_credential WHERE account_id = ?");
    ASSERT_TRUE(s_client->serverExec(revoke, {kDemo}));
    ASSERT_TRUE(
        s_client->serverExec(u("UPDATE chat_credential SET account_id = 'aside' WHERE account_id = ?"), {kDemo}));
    ASSERT_TRUE(chat.waitFor(u("document.getElementById('status').textContent.indexOf('本次登录已结束') === 0"), 60000))
        << chat.text(u("#status")).toStdString();
    ASSERT_TRUE(waitUntil([] { return !QuietDialogs::shownTexts().isEmpty(); }, 10000));
    EXPECT_EQ(1, QuietDialogs::shownTexts().size()) << QuietDialogs::shownTexts().join(u(" / ")).toStdString();
    EXPECT_TRUE(QuietDialogs::shownTexts().value(0).startsWith(u("本次登录已结束")));
    EXPECT_TRUE(QuietDialogs::shownTexts().value(0).contains(u("重新登录")));
    EXPECT_FALSE(chat.js(u("ChatLink.isOnline()")).toBool());
    window.reset();
    ASSERT_TRUE(s_client->serverExec(u("DELETE FROM chat_credential_revoked"), {}));
    ASSERT_TRUE(
        s_client->serverExec(u("UPDATE chat_credential SET account_id = ? WHERE account_id = 'aside'"), {kDemo}));
}

// A platform restart ends the login's chat credential with its session:
// the chat link's next connection (here after a restart of the chat
// server) goes with the renewed login's credential, whether a call renewed
// the session before it or the chat server's refusal has it renewed. The
// chat stays on and nobody is told to log in again.
TEST_F(ChatDelivery, AfterAPlatformRestartTheChatGoesOnWithTheRenewedLogin)
{
    for (const bool renewedFirst : {true, false}) {
        SCOPED_TRACE(renewedFirst ? "a call renewed the session first" : "nothing renewed the session yet");
        QuietDialogs quiet;
        auto window = openWindow();
        ChatDriver chat(window->connection()->view);
        ASSERT_TRUE(chatPageReady(*window));
        DataCenterOpt* center = s_client->center();
        const int renewals = center->sessionRenewals();
        const QString before = center->chatCredential();
        ASSERT_TRUE(s_client->server().restart());
        if (renewedFirst) {
            ASSERT_EQ(0, center->checkServerConnection());
            ASSERT_EQ(renewals + 1, center->sessionRenewals());
        }
        s_chat->stop();
        ASSERT_TRUE(waitUntil([&] { return window->chatState() != u("online"); }, 60000));
        ASSERT_TRUE(s_chat->restart()) << s_chat->error().toStdString();
        ASSERT_TRUE(waitUntil([&] { return window->chatState() == u("online"); }, 60000))
            << window->chatState().toStdString() << " " << chat.text(u("#status")).toStdString();
        EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty()) << QuietDialogs::shownTexts().join(u(" / ")).toStdString();
        EXPECT_EQ(renewals + 1, center->sessionRenewals()) << "renewed once";
        EXPECT_NE(before, center->chatCredential());
        // The renewed login chats.
        ChatPeer chen(peerPage(), *s_chat, kChen);
        ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
        const QString text = renewedFirst ? u("重启之后一") : u("重启之后二");
        chen.say(kDemo, text);
        EXPECT_TRUE(waitUntil([&] { return kept(text) == 1; }, 30000));
    }
}

// A logout or quit while the chat server does not answer: the session's
// end waits for no answer for long, and the next login finds the server
// again.
TEST_F(ChatDelivery, EndingTheSessionWhileTheServerDoesNotAnswerIsBounded)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ASSERT_TRUE(chatPageReady(*window));
    QFile pidFile(s_chat->folder() + u("/prosody/prosody.pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t prosody = pid_t(pidFile.readAll().trimmed().toInt());
    ASSERT_GT(prosody, 0);
    ASSERT_EQ(0, ::kill(prosody, SIGSTOP));
    // The end waits for an answer 1.5 s at most; should it wait on, the
    // server answers again after ten (a wait for the connection's own
    // time-out took half a minute).
    std::atomic<bool> resumed{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 100 && !resumed; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!resumed.exchange(true))
            ::kill(prosody, SIGCONT);
    });
    window->connection()->endSession();
    const bool beforeTheServerAnswered = !resumed.exchange(true);
    ::kill(prosody, SIGCONT);
    watchdog.join();
    EXPECT_TRUE(beforeTheServerAnswered) << "the session's end waited for the server";
    window.reset();
    auto again = openWindow();
    EXPECT_TRUE(chatPageReady(*again));
}

// The session's end is the page's own end request, posted to the chat
// server's address; the server's answer ends the wait.
TEST_F(ChatDelivery, EndingTheSessionPostsThePagesEndRequestToTheChatServer)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ASSERT_TRUE(chatPageReady(*window));
    qk::test::SoapTestPeer peer;
    peer.setReply("<body xmlns='http://jabber.org/protocol/httpbind' type='terminate'/>");
    ConfigOpt& config = s_client->center()->config();
    config.setValue(u("chatServerUrl"), QString::fromStdString(peer.url("/http-bind?x=1")));
    window->connection()->endSession();
    config.setValue(u("chatServerUrl"), s_chat->url());
    const qk::test::SoapTestPeer::Request sent = peer.lastRequest();
    EXPECT_EQ("POST /http-bind?x=1 HTTP/1.1", sent.requestLine);
    EXPECT_EQ("127.0.0.1:" + std::to_string(peer.port()), sent.header("Host"));
    EXPECT_EQ(0u, sent.header("Content-Type").find("text/xml; charset=utf-8"));
    EXPECT_NE(std::string::npos, sent.body.find("type='terminate'")) << sent.body;
    EXPECT_EQ(std::to_string(sent.body.size()), sent.header("Content-Length"));
    window.reset();
}

// A person message the server turns away for a block stays turned away,
// whether the server's acknowledgement comes before the refusal or after
// it: never in the history as sent, kept aside across a restart, with
// only the buttons that can work (none to send again to a person the user
// blocked).
TEST_F(ChatDelivery, AMessageRefusedForABlockStaysRefusedAcrossARestart)
{
    QuietDialogs quiet;
    // The blocks go at the end, whatever happened: the suite goes on.
    struct Unblock
    {
        ~Unblock()
        {
            for (const QString& who : {kZhou, kDemo})
                s_chat->peer(who, s_chat->credential(who),
                             {u("raw"), u("<iq type='set' id='u1'><unblock xmlns='urn:xmpp:blocking'/></iq>"),
                              u("wait"), u("1")});
            s_client->center()->setPersonalConfig(u("chat_unsent"), QString());
        }
    } unblock;
    const QString blockDemo =
        u("<iq type='set' id='b1'><block xmlns='urn:xmpp:blocking'><item jid='%1'/></block></iq>").arg(jid(kDemo));
    s_chat->peer(kZhou, s_chat->credential(kZhou), {u("raw"), blockDemo, u("wait"), u("1")});
    const QString mine = u("document.querySelectorAll('#msgs .msg.mine').length");
    const QString states = u("[].map.call(document.querySelectorAll('#msgs .msg.mine'), function (m) {"
                             " return m.querySelector('.bubble').textContent + '|' + m.querySelector('.state')"
                             ".textContent + '|' + (m.querySelector('.redo') || {}).textContent; }).join(' / ')");
    const QString k1 = u("被屏蔽时K1"), k3 = u("被屏蔽时K3"), k5 = u("屏蔽了对方K5");
    {
        auto window = openWindow();
        ChatDriver chat(window->connection()->view);
        ASSERT_TRUE(chatPageReady(*window));
        ASSERT_TRUE(openConversation(*window, kZhou));
        ASSERT_TRUE(chat.type(u("#input"), k1));
        ASSERT_TRUE(chat.click(u("#btnSend")));
        ASSERT_TRUE(chat.waitFor(u("(document.querySelector('#msgs .msg.mine .state') || {}).textContent === "
                                   "'未送达：对方无法接收消息'"),
                                 kServerWaitMs))
            << chat.js(states).toString().toStdString();
        // The server's acknowledgement first, then its refusal.
        chat.js(u("(function (H) { var refused = H.refused; H.refused = function (id, cause) {"
                  " H.sent(id); refused(id, cause); }; }(chatLinkParts.base.L.handlers))"));
        ASSERT_TRUE(chat.type(u("#input"), k3));
        ASSERT_TRUE(chat.click(u("#btnSend")));
        ASSERT_TRUE(
            chat.waitFor(u("document.querySelectorAll('#msgs .msg.mine .state.refused').length === 2"), kServerWaitMs))
            << chat.js(states).toString().toStdString();
        // A late acknowledgement of the first changes nothing either.
        chat.js(u("chatLinkParts.base.L.handlers.sent(document.querySelector('#msgs .msg.mine')"
                  ".getAttribute('data-msg'))"));

        // To a person the user blocked: it can never go.
        ASSERT_TRUE(chat.js(u("ChatLink.block(%1)").arg(quoted(kChen))).toBool());
        ASSERT_TRUE(openConversation(*window, kChen));
        ASSERT_TRUE(chat.type(u("#input"), k5));
        ASSERT_TRUE(chat.click(u("#btnSend")));
        ASSERT_TRUE(chat.waitFor(u("(document.querySelector('#msgs .msg.mine .state') || {}).textContent === "
                                   "'未送达：您已屏蔽对方'"),
                                 kServerWaitMs))
            << chat.js(states).toString().toStdString();
        EXPECT_EQ(u("删除"), chat.text(u("#msgs .msg.mine .redo")));
        ASSERT_TRUE(waitUntil(
            [&] { return s_client->center()->getPersonalConfig(u("chat_unsent")).count(u("\"aside\"")) == 3; },
            kServerWaitMs))
            << s_client->center()->getPersonalConfig(u("chat_unsent")).toStdString();
    } // the program quits
    for (const QString& text : {k1, k3, k5})
        EXPECT_EQ(0, kept(text)) << text.toStdString() << ": not in the history as sent";

    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ASSERT_TRUE(openConversation(*window, kZhou));
    ASSERT_TRUE(chat.waitFor(mine + u(" === 2"))) << chat.js(states).toString().toStdString();
    EXPECT_EQ(u("%1|未送达：对方无法接收消息|重发 删除 / %2|未送达：对方无法接收消息|重发 删除").arg(k1, k3),
              chat.js(states).toString());
    ASSERT_TRUE(openConversation(*window, kChen));
    ASSERT_TRUE(chat.waitFor(mine + u(" === 1"))) << chat.js(states).toString().toStdString();
    EXPECT_EQ(u("%1|未送达：您已屏蔽对方|删除").arg(k5), chat.js(states).toString());
    ASSERT_TRUE(chat.click(u("#msgs .msg.mine .redo a")));
    EXPECT_TRUE(chat.waitFor(mine + u(" === 0")));
    for (const QString& text : {k1, k3, k5})
        EXPECT_EQ(0, kept(text)) << text.toStdString();

    window.reset();
}

// Last: the block stays with the chat server for the rest of the suite.
// The blocked person's client is told at once that the friendship ended
// (the platform ended it): it reads its friend list again.
TEST_F(ChatDelivery, ABlockedFriendLeavesTheListAndIsHeardNoMore)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver friends(window->pane(1));
    ASSERT_TRUE(chatPageReady(*window));
    ChatPeer zhou(peerPage(), *s_chat, kZhou);
    ASSERT_TRUE(zhou.waitFor(u("last('status') === 'online'")));
    ASSERT_TRUE(friends.waitFor(u("document.querySelector(\"#list .prow[data-id='%1']\")").arg(kZhou)));
    // His client is there: what it sent came.
    zhou.js(u("ChatLink.sendChat(%1, '屏蔽之前', 'txt')").arg(quoted(kDemo)));
    ASSERT_TRUE(waitUntil([&] { return kept(u("屏蔽之前")) == 1; }, 30000));
    window->showFriendMenu(kZhou);
    MsgBox::queueAnswer(MsgBtnYes); // blocking is asked first
    window->OnShield_f();
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(u("屏蔽成功!"), QuietDialogs::shownTexts().last());
    EXPECT_TRUE(friends.waitFor(u("!document.querySelector(\"#list .prow[data-id='%1']\")").arg(kZhou)));
    EXPECT_TRUE(zhou.waitFor(
        u("events.some(function (e) { return e.kind === 'friendRemoved' && e.data === %1; })").arg(quoted(kDemo)),
        5000))
        << "the blocked person's client was not told: "
        << zhou.js(u("JSON.stringify(events)")).toString().toStdString();

    const QString text = u("屏蔽之后");
    s_chat->peer(kZhou, s_chat->credential(kZhou), {u("send"), jid(kDemo), text});
    s_chat->peer(kChen, s_chat->credential(kChen), {u("send"), jid(kDemo), u("没有屏蔽的人")});
    ASSERT_TRUE(waitUntil([&] { return kept(u("没有屏蔽的人")) == 1; }, 30000));
    waitUntil([] { return false; }, 500);
    EXPECT_EQ(0, kept(text));
    for (const SocialActionParam& item : window->popup().pendingItems())
        EXPECT_NE(kZhou, item.key);
}

// Esc in the message box, and control characters pasted into it, put
// nothing into the message: it goes, and so does the next one.
TEST_F(ChatDelivery, EscInTheMessageBoxPutsNothingInTheMessageAndBlocksNoChat)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
    ASSERT_TRUE(openConversation(*window, kChen));
    ASSERT_TRUE(chat.type(u("#input"), u("按了Esc")));
    QTest::keyClick(window->connection()->view, Qt::Key_Escape);
    QTest::keyClick(window->connection()->view, Qt::Key_Escape);
    const QString value = chat.js(u("document.getElementById('input').value")).toString();
    for (const QChar c : value)
        EXPECT_TRUE(c >= QChar(0x20)) << c.unicode();
    ASSERT_TRUE(chat.click(u("#btnSend")));
    ASSERT_TRUE(chen.waitFor(u("texts().indexOf('按了Esc') >= 0"), 30000));

    // Pasted: the box keeps none of them.
    chat.js(u("var box = document.getElementById('input'); box.value = '粘\\u001b贴\\u0000的\\uffff';"
              "box.dispatchEvent(new Event('input'));"));
    EXPECT_EQ(u("粘贴的"), chat.js(u("document.getElementById('input').value")).toString());
    ASSERT_TRUE(chat.click(u("#btnSend")));
    ASSERT_TRUE(chen.waitFor(u("texts().indexOf('粘贴的') >= 0"), 30000));
    EXPECT_TRUE(chat.waitFor(u("document.querySelectorAll('#msgs .msg.mine .state.delivered').length === 2"), 30000))
        << chat.text(u("#msgs")).toStdString();
}

// What was stored always shows: a message far longer than any this client
// sends (kept before the bound, 200,000 characters in one unbroken line)
// and the line after it show in the conversation after a restart, the
// long one cut at the bound with a way to show it whole; nothing scrolls
// sideways, cut or whole.
TEST_F(ChatDelivery, AMessageTooLongToShowWholeShowsCutAndHidesNothing)
{
    QuietDialogs quiet;
    const int bound = 5000;
    auto row = [](const QString& text, const char* time) {
        ChatHistoryRecord m;
        m.fromId = kChen.toStdString();
        m.toId = kDemo.toStdString();
        m.detail = text.toStdString();
        m.createtime = time;
        m.msgType = "txt";
        m.personOrGroup = "1";
        m.readFlag = "0";
        m.delFlag = "0";
        return m;
    };
    const QString longLine = QString(200000, QLatin1Char('a'));
    ASSERT_EQ(0, s_client->center()->saveChatRecord(row(longLine, "2024-03-21 11:20:00")));
    ASSERT_EQ(0, s_client->center()->saveChatRecord(row(u("长消息之后的一条"), "2024-03-21 11:21:00")));
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window, false));
    EXPECT_EQ(bound, chat.js(u("ChatLink.maxChars")).toInt());
    ASSERT_TRUE(openConversation(*window, kChen));
    ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#msgs .msg').length >= 2")));
    const QStringList shown = chat.texts(u("#msgs .msg .bubble"));
    ASSERT_EQ(2, shown.size());
    EXPECT_TRUE(shown.at(0).startsWith(QString(bound, QLatin1Char('a')) + u("…"))) << shown.at(0).size();
    EXPECT_EQ(u("显示全部（共200000字）"), chat.text(u("#msgs .msg .bubble .cut")));
    EXPECT_EQ(u("长消息之后的一条"), shown.at(1));
    const QString sideways = u("(function(){var b=document.getElementById('msgs');"
                               "return b.scrollWidth - b.clientWidth;})()");
    EXPECT_LE(chat.js(sideways).toInt(), 0);

    ASSERT_TRUE(chat.click(u("#msgs .msg .bubble .cut a")));
    ASSERT_TRUE(chat.waitFor(u("document.querySelector('#msgs .msg .bubble').textContent.length === 200000")));
    EXPECT_EQ(0, chat.count(u("#msgs .msg .bubble .cut")));
    EXPECT_LE(chat.js(sideways).toInt(), 0);
}

// A message within the character bound but of 2,490 lines shows its first
// lines in its conversation, bounded by its height, with 显示全部: the
// messages around it stay in sight; opened, it shows whole.
TEST_F(ChatDelivery, AMessageOfManyLinesShowsItsFirstLinesWithShowAll)
{
    QuietDialogs quiet;
    QString lines;
    for (int i = 0; i < 2490; ++i)
        lines += u("行\n");
    lines += u("最后一行");
    ChatHistoryRecord tall;
    tall.fromId = kChen.toStdString();
    tall.toId = kDemo.toStdString();
    tall.detail = lines.toStdString();
    tall.createtime = "2024-03-22 11:20:00";
    tall.msgType = "txt";
    tall.personOrGroup = "1";
    tall.readFlag = "0"; // unread: the conversation shows it when opened
    tall.delFlag = "0";
    ASSERT_EQ(0, s_client->center()->saveChatRecord(tall));
    tall.detail = "多行消息之后的一条";
    tall.createtime = "2024-03-22 11:21:00";
    ASSERT_EQ(0, s_client->center()->saveChatRecord(tall));
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window, false));
    ASSERT_TRUE(openConversation(*window, kChen));
    const QString row = u("[].filter.call(document.querySelectorAll('#msgs .msg'), function (m) {"
                          " return m.querySelector('.bubble').textContent.indexOf('最后一行') >= 0; })[0]");
    ASSERT_TRUE(chat.waitFor(u("!!") + row));
    const QString height = row + u(".querySelector('.bubble').offsetHeight");
    EXPECT_LE(chat.js(height).toInt(), 240 + 40) << "pixels beyond the bound: " << chat.js(height).toInt() - 240;
    EXPECT_EQ(u("显示全部"), chat.js(row + u(".querySelector('.cut').textContent")).toString());
    chat.js(row + u(".querySelector('.cut a').id = 'tallCut'"));
    ASSERT_TRUE(chat.click(u("#tallCut")));
    EXPECT_GT(chat.js(height).toInt(), 2000);
    EXPECT_TRUE(chat.js(row + u(".querySelector('.cut') === null")).toBool());

    // One that comes while the conversation is shown, the same.
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
    chen.js(u("ChatLink.sendChat(%1, %2, 'txt')")
                .arg(quoted(kDemo), quoted(QString(lines).replace(u("最后一行"), u("现场的最后一行")))));
    const QString live = u("[].filter.call(document.querySelectorAll('#msgs .msg'), function (m) {"
                           " return m.querySelector('.bubble').textContent.indexOf('现场的最后一行') >= 0; })[0]");
    ASSERT_TRUE(chat.waitFor(u("!!") + live + u(" && !!") + live + u(".querySelector('.cut')"), kServerWaitMs));
    EXPECT_LE(chat.js(live + u(".querySelector('.bubble').offsetHeight")).toInt(), 240 + 40);
}

// A message set aside stays with its sender: one an older client kept
// longer than the bound never goes, and the one behind it goes at once
// (without the characters XML forbids that the older client kept); the
// set-aside one shows 未送达 with 重新编辑 and 删除 in its conversation,
// also after a restart, until its text goes back into the box.
TEST_F(ChatDelivery, AMessageSetAsideStaysWithItsSenderAndHoldsUpNoOther)
{
    QuietDialogs quiet;
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
    const QString time = QDateTime::currentDateTime().addSecs(-600).toString(u("yyyy-MM-dd hh:mm:ss"));
    const QString entry = u("{\"id\":\"%1\",\"toId\":\"%2\",\"toName\":\"\",\"fromId\":\"%3\",\"fromName\":\"\","
                            "\"detail\":\"%4\",\"createtime\":\"%5\",\"msgType\":\"txt\",\"personOrGroup\":\"1\"}");
    const QString tooLong = QString(5001, QLatin1Char('b'));
    s_client->center()->setPersonalConfig(
        u("chat_unsent"), u("[%1,%2]").arg(entry.arg(u("old-long-1"), kChen, kDemo, tooLong, time),
                                           entry.arg(u("old-esc-1"), kChen, kDemo, u("\\u001b在长消息后面"), time)));
    const QString mine = u("document.querySelectorAll('#msgs .msg.mine').length");
    const QString state = u("(document.querySelector('#msgs .msg.mine .state') || {}).textContent");
    {
        auto window = openWindow();
        ChatDriver chat(window->connection()->view);
        ASSERT_TRUE(chatPageReady(*window));
        ASSERT_TRUE(chen.waitFor(u("texts().indexOf('在长消息后面') >= 0"), 20000));
        EXPECT_TRUE(waitUntil([&] { return kept(u("在长消息后面")) == 1; }, 20000)) << "stored without the Esc";
        ASSERT_TRUE(openConversation(*window, kChen));
        ASSERT_TRUE(chat.waitFor(mine + u(" === 1")));
        EXPECT_TRUE(chat.waitFor(state + u(" === '未送达：消息超过5000字'")))
            << chat.js(state).toString().toStdString();
        EXPECT_EQ(u("重新编辑 删除"), chat.text(u("#msgs .msg.mine .redo")));
    } // the program quits
    EXPECT_FALSE(chen.js(u("texts().some(function (t) { return t.length > 5000; })")).toBool());
    EXPECT_TRUE(s_client->center()->getPersonalConfig(u("chat_unsent")).contains(u("old-long-1")));

    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ASSERT_TRUE(openConversation(*window, kChen));
    ASSERT_TRUE(chat.waitFor(mine + u(" === 1")));
    EXPECT_EQ(tooLong.left(10), chat.text(u("#msgs .msg.mine .bubble")).left(10));
    EXPECT_TRUE(chat.waitFor(state + u(" === '未送达：消息超过5000字'"))) << chat.js(state).toString().toStdString();
    EXPECT_EQ(u("重新编辑 删除"), chat.text(u("#msgs .msg.mine .redo")));
    // 重新编辑 puts its text back into the box, to be shortened, and takes
    // it out of the conversation and the store.
    ASSERT_TRUE(chat.click(u("#msgs .msg.mine .redo a:first-child")));
    EXPECT_TRUE(chat.waitFor(mine + u(" === 0")));
    EXPECT_EQ(tooLong, chat.js(u("document.getElementById('input').value")).toString());
    EXPECT_EQ(u("已超出1字，最多5000字"), chat.text(u("#count")));
    EXPECT_TRUE(waitUntil([&] { return s_client->center()->getPersonalConfig(u("chat_unsent")).isEmpty(); }, 10000));
    EXPECT_EQ(0, kept(tooLong));
}

// A message whose acknowledgement the connection took with it (the server
// had it, its receiver got it): while the connection is away it is told
// as not known to have gone, never as not delivered. Set aside after a
// second such drop, 重发 sends it again as that message, so its receiver
// still has it once, and it is in the history once.
TEST_F(ChatDelivery, AMessageWhoseAcknowledgementIsLostIsToldUnknownAndReachesItsReceiverOnce)
{
    QuietDialogs quiet;
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
    // No receipt from chen: only the server's acknowledgement could settle it.
    chen.js(
        u("window.plainReceipt = chatLinkParts.send.sendReceipt; chatLinkParts.send.sendReceipt = function () {};"));
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ASSERT_TRUE(openConversation(*window, kChen));
    // The acknowledgement is never asked for, as if each one were lost: on
    // this connection and on those that come after it.
    chat.js(u("window.holdAcks = true; function holdingAcks(send) { return function (e) {"
              " var el = e && e.tree ? e.tree() : e;"
              " if (window.holdAcks && el && el.nodeName === 'r') { return; }"
              " return send.apply(this, arguments); }; }"
              " Strophe.Connection.prototype.send = holdingAcks(Strophe.Connection.prototype.send);"
              " chatLinkParts.base.L.conn.send = holdingAcks(chatLinkParts.base.L.conn.send);"));
    const QString text = u("应答丢了的一条");
    const QString state = u("(document.querySelector('#msgs .msg.mine .state') || {}).textContent");
    const auto received = [&] {
        return chen.js(u("texts().filter(function (t) { return t === %1; }).length").arg(quoted(text))).toInt();
    };
    ASSERT_TRUE(chat.type(u("#input"), text));
    ASSERT_TRUE(chat.click(u("#btnSend")));
    ASSERT_TRUE(chen.waitFor(u("texts().indexOf(%1) >= 0").arg(quoted(text)), 30000));
    EXPECT_EQ(u("发送中…"), chat.js(state).toString());

    s_chat->stop();
    EXPECT_TRUE(chat.waitFor(state + u(" === %1").arg(quoted(kUnsure)), 60000))
        << chat.js(state).toString().toStdString();
    ASSERT_TRUE(s_chat->restart()) << s_chat->error().toStdString();
    ASSERT_TRUE(waitUntil([&] { return window->chatState() == u("online"); }, 60000));
    // Sent again with its id at the reconnection, and on its way alone
    // when this connection ends too: set aside.
    ASSERT_TRUE(chat.waitFor(u("chatLinkParts.base.L.unacked.length === 1 && "
                               "chatLinkParts.base.L.unacked[0].sentAt > 0")));
    s_chat->stop();
    ASSERT_TRUE(chat.waitFor(state + u(" === '连接多次断开，不知道是否已发出'"), 60000))
        << chat.js(state).toString().toStdString();
    EXPECT_EQ(u("重发 删除"), chat.text(u("#msgs .msg.mine .redo")));
    EXPECT_EQ(0, kept(text));

    chat.js(u("window.holdAcks = false"));
    chen.js(u("chatLinkParts.send.sendReceipt = window.plainReceipt"));
    ASSERT_TRUE(s_chat->restart()) << s_chat->error().toStdString();
    ASSERT_TRUE(waitUntil([&] { return window->chatState() == u("online"); }, 60000));
    ASSERT_TRUE(chat.click(u("#msgs .msg.mine .redo a:first-child")));
    EXPECT_TRUE(chat.waitFor(state + u(" === '已送达'"), kServerWaitMs)) << chat.js(state).toString().toStdString();
    EXPECT_EQ(1, chat.count(u("#msgs .msg.mine")));
    EXPECT_TRUE(waitUntil([&] { return kept(text) == 1; }, 30000));
    EXPECT_TRUE(waitUntil([&] { return s_client->center()->getPersonalConfig(u("chat_unsent")).isEmpty(); }, 10000));
    EXPECT_EQ(1, received());
}

} // namespace
