// The chat window against the stand-in server and the loopback chat server:
// the panes filled from the stand-in, a conversation with a seeded friend
// whose messages go both ways through the chat server (the friend's side a
// second chat link in its own page, driven by script), the message pop-up
// for a conversation that is not open, a group conversation, and what the
// window keeps in the local chat history.

#include "tests/pages/social/ChatFixture.h"

#include "SoapTestPeer.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "convert/QtText.h"
#include "pages/resumes/DetailDialogs.h"
#include "pages/resumes/Obj_RsmShow.h"
#include "pages/social/ChatMain.h"
#include "pages/social/ZQConn.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QLabel>
#include <QMenu>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace qk::test;
using qk::toQString;

namespace {

class ChatWindowTest : public ChatSuite
{
protected:
    static void SetUpTestSuite() { startChat(new OnlineClient); }

    // The window as the main view builds it, shown from its friend tool,
    // with its panes filled and its chat page online.
    static std::unique_ptr<ChatMain> openWindow()
    {
        auto window = std::make_unique<ChatMain>(nullptr);
        window->show();
        return window;
    }
};

TEST_F(ChatWindowTest, APersonConversationSendsAndReceivesThroughTheChatServer)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver friends(window->pane(1));
    ChatDriver chat(window->connection()->view);
    // The friends and groups of the stand-in, the user's name as title.
    ASSERT_TRUE(friends.waitFor(QStringLiteral("document.querySelectorAll('#list .prow').length == 3")));
    EXPECT_EQ(realName(kChen), friends.text(QStringLiteral("#list .prow[data-id='%1'] .nm").arg(kChen)));
    ChatDriver groups(window->pane(2));
    ASSERT_TRUE(groups.waitFor(QStringLiteral("document.querySelectorAll('#list .prow').length == 1")));
    EXPECT_EQ(u("招聘交流群"), groups.text(QStringLiteral("#list .prow .nm")));
    EXPECT_EQ(realName(kDemo), window->title());
    ASSERT_TRUE(chatPageReady(*window));

    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(QStringLiteral("last('status') === 'online'")));

    // A double click on the friend opens the conversation in the chat page.
    ASSERT_TRUE(friends.click(QStringLiteral("#list .prow[data-id='%1']").arg(kChen), true));
    ASSERT_TRUE(waitUntil([&] { return window->connection()->isVisible(); }, 60000));
    EXPECT_EQ(realName(kChen), chat.text(QStringLiteral("#title")));

    // Markup and quotes go out and come back as text.
    const QString hello = u("你好 <b>\"陈\"</b> & 'x'");
    ASSERT_TRUE(chat.type(QStringLiteral("#input"), hello));
    ASSERT_TRUE(chat.click(QStringLiteral("#btnSend")));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('message') === 1")));
    EXPECT_EQ(hello, chen.lastMessage().value("text").toString());
    EXPECT_EQ(kDemo, chen.lastMessage().value("from").toString());
    ASSERT_TRUE(chat.waitFor(QStringLiteral("document.querySelectorAll('#msgs .msg.mine').length == 1")));
    EXPECT_EQ(hello, chat.text(QStringLiteral("#msgs .msg.mine .bubble")));
    EXPECT_EQ(QString(), chat.js(QStringLiteral("document.getElementById('input').value")).toString());

    // The friend's reply shows in the open conversation, read.
    chen.say(kDemo, u("收到，谢谢"));
    ASSERT_TRUE(chat.waitFor(QStringLiteral("document.querySelectorAll('#msgs .msg:not(.mine)').length == 1")));
    EXPECT_EQ(u("收到，谢谢"), chat.text(QStringLiteral("#msgs .msg:not(.mine) .bubble")));
    EXPECT_TRUE(window->popup().pendingItems().isEmpty());

    // Both are in the local chat history, with their names.
    EXPECT_EQ(u("1"), s_client
                          ->localValue(QStringLiteral("SELECT readFlag || personOrGroup FROM chat_history "
                                                      "WHERE from_id = ? AND to_id = ? AND detail = ?"),
                                       {kDemo, kChen, hello})
                          .toString()
                          .left(1));
    EXPECT_EQ(realName(kChen), s_client
                                   ->localValue(QStringLiteral("SELECT from_name FROM chat_history WHERE "
                                                               "from_id = ? AND detail = ?"),
                                                {kChen, u("收到，谢谢")})
                                   .toString());
    EXPECT_EQ(
        u("1"),
        s_client->localValue(QStringLiteral("SELECT readFlag FROM chat_history WHERE detail = ?"), {u("收到，谢谢")})
            .toString());

    // Messages that show nothing (spaces, tabs, line and paragraph breaks,
    // invisible characters: the blank braille pattern, tag characters,
    // musical formatting controls, a lone combining mark) say so, inside
    // their own bubble, and keep their text; a mark on a letter is text.
    // (As script literals: a paragraph break ends no script string then.)
    const char* const blanks[] = {"'\\u00a0\\u3000 \\t'",
                                  "'\\u200b\\u200d\\ufeff'",
                                  "'\\u2028\\u2029\\u0085'",
                                  "'\\u202e'",
                                  "'\\u2800\\u2800'",
                                  "'\\udb40\\udc41\\udb40\\udc7f'",
                                  "'\\ud834\\udd73\\ud834\\udd7a'",
                                  "'\\u0301'",
                                  "'e\\u0301'"};
    for (const char* blank : blanks)
        chen.js(QStringLiteral("ChatLink.sendChat(%1, %2, 'txt')").arg(quoted(kDemo), QLatin1String(blank)));
    ASSERT_TRUE(chat.waitFor(QStringLiteral("document.querySelectorAll('#msgs .msg:not(.mine)').length == 10")));
    const QVariantList shown = chat.js(QStringLiteral("[].map.call(document.querySelectorAll('#msgs .msg:not(.mine) "
                                                      ".bubble'), function (b) { var m = b.querySelector('.blank-msg');"
                                                      " return m ? m.textContent : ''; })"))
                                   .toList();
    ASSERT_EQ(shown.size(), 10);
    EXPECT_EQ(shown.at(0).toString(), QString());
    for (int i = 1; i < 9; ++i)
        EXPECT_EQ(shown.at(i).toString(), u("（空白消息）")) << i;
    EXPECT_EQ(shown.at(9).toString(), QString());
    // The label paints nothing outside its bubble (over the message above,
    // or its own name and time).
    EXPECT_EQ(0, chat.js(QStringLiteral("[].filter.call(document.querySelectorAll('#msgs .blank-msg'), function (m) {"
                                        " var r = m.getBoundingClientRect(), b = m.parentNode.getBoundingClientRect();"
                                        " return r.top < b.top || r.bottom > b.bottom || r.left < b.left ||"
                                        " r.right > b.right; }).length"))
                     .toInt());

    // Closed, the next message is announced by the pop-up (it comes up, as
    // the settings say by default) and kept unread.
    ASSERT_TRUE(chat.click(QStringLiteral("#btnClose")));
    ASSERT_TRUE(waitUntil([&] { return !window->connection()->isVisible(); }, 60000));
    EXPECT_FALSE(window->popup().isVisible());
    chen.say(kDemo, u("明天 10 点面试？"));
    ASSERT_TRUE(waitUntil([&] { return window->popup().pendingItems().size() == 1; }, 60000));
    EXPECT_TRUE(window->popup().isVisible());
    const SocialActionParam item = window->popup().pendingItems().first();
    EXPECT_EQ(5, item.kind);
    EXPECT_EQ(kChen, item.key);
    EXPECT_EQ(u("1"), item.values.value("count"));
    EXPECT_TRUE(window->trayNoticeOn());
    ChatDriver popup(window->popup().webView());
    ASSERT_TRUE(popup.waitFor(QStringLiteral("document.querySelectorAll('#list .prow').length == 1")));
    EXPECT_EQ(u("明天 10 点面试？"), popup.text(QStringLiteral("#list .prow .sub")));
    EXPECT_EQ(u("0"), s_client
                          ->localValue(QStringLiteral("SELECT readFlag FROM chat_history WHERE detail = ?"),
                                       {u("明天 10 点面试？")})
                          .toString());
    // The recent conversations count it.
    ChatDriver sessions(window->pane(3));
    ASSERT_TRUE(sessions.waitFor(
        QStringLiteral("(function(){var r=document.querySelector(\"#list .prow[data-id='%1'] .badge\");"
                       "return r && r.textContent === '1';})()")
            .arg(kChen)));

    // Opening it from the pop-up shows the message and marks it read.
    window->popup().show();
    ASSERT_TRUE(popup.click(QStringLiteral("#list .prow")));
    ASSERT_TRUE(waitUntil([&] { return window->connection()->isVisible(); }, 60000));
    ASSERT_TRUE(chat.waitFor(QStringLiteral("document.querySelectorAll('#msgs .msg:not(.mine)').length == 11")));
    EXPECT_TRUE(window->popup().pendingItems().isEmpty());
    EXPECT_FALSE(window->trayNoticeOn());
    EXPECT_EQ(u("1"), s_client
                          ->localValue(QStringLiteral("SELECT readFlag FROM chat_history WHERE detail = ?"),
                                       {u("明天 10 点面试？")})
                          .toString());
}

// Characters in the order they stand on screen, left to right, of the
// first element the selector finds.
QString visualOrder(const ChatDriver& page, const QString& selector)
{
    return page
        .js(QStringLiteral(
                "(function () { var el = document.querySelector(%1); var items = [];"
                " var walk = document.createTreeWalker(el, NodeFilter.SHOW_TEXT, null, false), n;"
                " while ((n = walk.nextNode())) { for (var i = 0; i < n.nodeValue.length; i++) {"
                "  var r = document.createRange(); r.setStart(n, i); r.setEnd(n, i + 1);"
                "  var b = r.getBoundingClientRect(); if (b.width > 0) { items.push([b.left, n.nodeValue.charAt(i)]); } } }"
                " items.sort(function (a, b) { return a[0] - b[0]; });"
                " return items.map(function (x) { return x[1]; }).join(''); })()")
                .arg(quoted(selector)))
        .toString();
}

// Whatever kind a person gives a message, it shows as it was sent, in the
// conversation and in its history; a direction override in one message
// turns no characters around ("\u202Egnp.exe" does not read "exe.png").
TEST_F(ChatWindowTest, EveryMessageShowsAsSentInADirectionOfItsOwn)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(QStringLiteral("last('status') === 'online'")));
    window->showChatDlg(kChen);
    ASSERT_TRUE(chat.waitFor(QStringLiteral("document.getElementById('title').textContent.length > 0")));
    const int before = chat.count(QStringLiteral("#msgs .msg:not(.mine)"));

    const QString entities = u("&lt;b&gt;粗体&lt;/b&gt; <i>斜</i> &amp;amp; \"引号\"");
    const QString spoof = QChar(0x202E) + u("gnp.exe");
    const struct
    {
        const char* kind;
        QString text;
    } sent[] = {{"html", entities}, {"rich", entities}, {"txt", spoof}};
    for (const auto& m : sent)
        chen.js(QStringLiteral("ChatLink.sendChat(%1, %2, %3)").arg(quoted(kDemo), quoted(m.text), quoted(u(m.kind))));
    ASSERT_TRUE(chat.waitFor(
        QStringLiteral("document.querySelectorAll('#msgs .msg:not(.mine)').length == %1").arg(before + 3)));
    const QStringList shown = chat.texts(QStringLiteral("#msgs .msg:not(.mine) .bubble")).mid(before);
    EXPECT_EQ((QStringList{entities, entities, spoof}), shown);
    EXPECT_EQ(u("gnp.exe"), visualOrder(chat, QStringLiteral("#msgs .msg:last-child .bubble")));

    // The history shows them so too.
    window->showFriendMenu(kChen);
    window->OnMsgHis_f();
    HtmlWidgetModel* history = window->pageDialog(QStringLiteral("chatRecord"));
    ASSERT_NE(nullptr, history);
    PageView page(history->widget());
    ASSERT_TRUE(page.waitLoaded());
    ChatDriver records(page.view());
    ASSERT_TRUE(records.waitFor(QStringLiteral("document.querySelectorAll('#records .msg').length >= 3")));
    const QStringList listed = records.texts(QStringLiteral("#records .msg .content")).mid(0, 3); // newest first
    EXPECT_EQ((QStringList{spoof, entities, entities}), listed);
    EXPECT_EQ(u("gnp.exe"), visualOrder(records, QStringLiteral("#records .msg .content")));
    history->OnClose();
}

// A recruiter selects a message's text with the mouse and copies it.
TEST_F(ChatWindowTest, AMessagesTextIsSelectedWithTheMouseAndCopied)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(QStringLiteral("last('status') === 'online'")));
    window->showChatDlg(kChen);
    ASSERT_TRUE(chat.waitFor(QStringLiteral("document.getElementById('title').textContent.length > 0")));
    const QString text = u("13800138000");
    chen.say(kDemo, text);
    ASSERT_TRUE(chat.waitFor(QStringLiteral("(function(){var b=document.querySelectorAll('#msgs .msg .bubble');"
                                            "return b.length && b[b.length-1].textContent === %1;})()")
                                 .arg(quoted(text))));
    QApplication::clipboard()->clear();
    ASSERT_TRUE(chat.click(QStringLiteral("#msgs .msg:last-child .bubble"), true)); // a word: a double click
    EXPECT_EQ(text, window->connection()->view->page()->selectedText());
    QTest::keyClick(window->connection()->view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(text, QApplication::clipboard()->text());
}

TEST_F(ChatWindowTest, AGroupConversationReachesTheOtherMembers)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver groups(window->pane(2));
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ASSERT_TRUE(chat.waitFor(QStringLiteral("ChatLink.isGroupWanted('%1')").arg(kGroup)));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(QStringLiteral("last('status') === 'online'")));
    chen.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(kGroup)));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('groupPresent') === 1")));

    window->showGroupList();
    ASSERT_TRUE(groups.waitFor(QStringLiteral("document.querySelectorAll('#list .prow').length == 1")));
    ASSERT_TRUE(groups.click(QStringLiteral("#list .prow[data-id='%1']").arg(kGroup), true));
    ASSERT_TRUE(waitUntil([&] { return window->connection()->isVisible(); }, 60000));
    EXPECT_EQ(u("招聘交流群"), chat.text(QStringLiteral("#title")));
    // The members, and the owner may add more.
    EXPECT_EQ(3, chat.count(QStringLiteral("#side .prow")));
    EXPECT_EQ(u("添加成员"), chat.text(QStringLiteral("#head a:nth-of-type(2)")));

    ASSERT_TRUE(chat.type(QStringLiteral("#input"), u("大家好")));
    ASSERT_TRUE(chat.click(QStringLiteral("#btnSend")));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('message') === 1")));
    EXPECT_TRUE(chen.lastMessage().value("group").toBool());
    EXPECT_EQ(u("大家好"), chen.lastMessage().value("text").toString());

    chen.js(QStringLiteral("ChatLink.sendGroup(%1, '欢迎', 'txt')").arg(quoted(kGroup)));
    ASSERT_TRUE(chat.waitFor(QStringLiteral("document.querySelectorAll('#msgs .msg:not(.mine)').length == 1")));
    EXPECT_EQ(u("欢迎"), chat.text(QStringLiteral("#msgs .msg:not(.mine) .bubble")));
    EXPECT_EQ(u("招聘交流群"),
              s_client
                  ->localValue(QStringLiteral("SELECT to_name FROM chat_history WHERE to_id = ? AND detail = ?"),
                               {kGroup, u("欢迎")})
                  .toString());
    // The own message is kept once the server has it.
    EXPECT_TRUE(waitUntil(
        [&] {
            return s_client
                       ->localValue(QStringLiteral("SELECT personOrGroup FROM chat_history WHERE detail = ?"),
                                    {u("大家好")})
                       .toString()
                   == u("2");
        },
        10000));
}

TEST_F(ChatWindowTest, PanesSearchAndStatusFollowTheButtonsAndMenus)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ASSERT_TRUE(chatPageReady(*window));
    EXPECT_EQ(1, window->shownPane());
    EXPECT_TRUE(window->statusLook().contains(QStringLiteral("chatmain_status_online.png")));

    // The search opened from the group list returns to it; its text starts empty.
    ChatDriver friends(window->pane(1));
    ASSERT_TRUE(friends.waitFor(QStringLiteral("document.querySelectorAll('#list .prow').length == 3")));
    ASSERT_TRUE(friends.click(QStringLiteral("#tab1")));
    EXPECT_EQ(2, window->shownPane());
    window->showGroupList();
    EXPECT_EQ(1, window->lastPane());
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_3")), Qt::LeftButton);
    EXPECT_EQ(4, window->shownPane());
    EXPECT_TRUE(window->pane(4)->isVisible());
    ChatDriver search(window->pane(4));
    ASSERT_TRUE(search.waitFor(QStringLiteral("document.querySelectorAll('#list .prow').length == 3")));
    ASSERT_TRUE(search.type(QStringLiteral("#key"), realName(kZhou)));
    ASSERT_TRUE(search.waitFor(QStringLiteral("document.querySelectorAll('#list .prow').length == 1")));
    EXPECT_EQ(kZhou,
              search.js(QStringLiteral("document.querySelector('#list .prow').getAttribute('data-id')")).toString());
    ASSERT_TRUE(search.click(QStringLiteral("#btnClose")));
    EXPECT_EQ(2, window->shownPane());
    EXPECT_TRUE(window->pane(2)->isVisible());
    EXPECT_FALSE(window->pane(4)->isVisible());

    // A member's menu keeps member and group; a friend's menu then replaces only the id.
    window->showGrpContextMenu(kChen, u("陈"), kGroup);
    window->showFriendMenu(kZhou);
    EXPECT_EQ(kChen, window->selectedMember());
    EXPECT_EQ(u("陈"), window->selectedMemberLabel());
    EXPECT_EQ(kZhou, window->selection());
    // Right-clicking a friend row selects it for the friend menu.
    ASSERT_TRUE(friends.rightClick(QStringLiteral("#list .prow[data-id='%1']").arg(kChen)));
    EXPECT_TRUE(waitUntil([&] { return window->selection() == kChen; }, 10000)) << window->selection().toStdString();

    // Offline and online again from the status menu; hidden and busy only look.
    ChatDriver chat(window->connection()->view);
    window->statusContextMenu()->actions().at(1)->trigger();
    EXPECT_TRUE(window->statusLook().contains(QStringLiteral("chatmain_status_outline.png")));
    ASSERT_TRUE(chat.waitFor(QStringLiteral("!ChatLink.isOnline()")));
    window->OnSetBusying();
    EXPECT_FALSE(window->connection()->isLoggedIn());
    window->statusContextMenu()->actions().at(0)->trigger();
    ASSERT_TRUE(chat.waitFor(QStringLiteral("ChatLink.isOnline()")));
    window->OnSetHide();
    EXPECT_TRUE(window->statusLook().contains(QStringLiteral("chatmain_status_hide.png")));
    EXPECT_TRUE(window->connection()->isLoggedIn());

    // Closing hides the window; shown again it keeps its pane.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_2")), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    window->show();
    EXPECT_EQ(2, window->shownPane());
}

// 在线沟通 in the resume window of a pool resume: the conversation and the
// person's card show her as the resume does, though the chat service has no
// card of her account.
TEST_F(ChatWindowTest, AConversationFromAResumeNamesThePersonAsTheResumeDoes)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ASSERT_TRUE(chatPageReady(*window));
    ResumeRecord lvLin;
    lvLin.id = "r5000000-0000-4000-8000-000000000021";
    showResumeDetail(lvLin);
    ASSERT_NE(nullptr, resumeDetailWindow());
    PageView detail(resumeDetailWindow()->widget());
    ASSERT_TRUE(detail.waitLoaded());
    ASSERT_TRUE(detail.waitFor(u("document.getElementById('name').textContent != ''")));
    auto* shown = detail.object<Obj_RsmShow>();
    ASSERT_NE(nullptr, shown);
    ASSERT_TRUE(shown->bought);
    ASSERT_FALSE(shown->resume.accountId.empty());
    // As the main view relays it.
    QObject::connect(shown, &Obj_Base::socialAction, window.get(), &ChatMain::socialAction);
    ASSERT_TRUE(detail.js(u("document.getElementById('btnChat').hidden")).toBool() == false);
    ASSERT_TRUE(detail.click(u("#btnChat")));
    ASSERT_TRUE(waitUntil([&] { return window->connection()->isVisible(); }, 60000));
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chat.waitFor(QStringLiteral("document.getElementById('title').textContent != ''")));
    EXPECT_EQ(u("吕琳"), chat.text(QStringLiteral("#title")));

    // 在线沟通 again while the resume window is in front brings the open
    // conversation before it.
    resumeDetailWindow()->raise();
    resumeDetailWindow()->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == resumeDetailWindow(); }, 5000));
    ASSERT_TRUE(detail.click(u("#btnChat")));
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window->connection(); }, 5000));

    // Her card, as 查看资料 shows it: a job seeker, by the resume's data.
    window->ShowFriendInfo(toQString(shown->resume.accountId));
    HtmlWidgetModel* profile = window->pageDialog(QStringLiteral("friendInfo"));
    ASSERT_NE(nullptr, profile);
    {
        PageView card(profile->widget());
        ASSERT_TRUE(card.waitLoaded());
        ASSERT_TRUE(card.waitFor(u("qk.$('details').textContent != ''")));
        EXPECT_EQ(u("求职者"), card.text(u("#kind")));
        const QString details = card.text(u("#details"));
        EXPECT_TRUE(details.contains(u("吕琳"))) << details.toStdString();
        EXPECT_TRUE(details.contains(u("西安交通大学"))) << details.toStdString();
        profile->OnClose();
    }
    resumeDetailWindow()->OnClose();
}

TEST_F(ChatWindowTest, StartingOfflineLogsNothingIn)
{
    s_client->center()->setPersonalConfig(QStringLiteral("zq_default_state"), QStringLiteral("1"));
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chat.waitFor(QStringLiteral("typeof ChatLink === 'object'")));
    EXPECT_TRUE(window->statusLook().contains(QStringLiteral("chatmain_status_outline.png")));
    waitUntil([] { return false; }, 500);
    EXPECT_FALSE(window->connection()->isLoggedIn());
    EXPECT_FALSE(chat.js(QStringLiteral("ChatLink.isOnline()")).toBool());
}

} // namespace

namespace {

// A chat window closed while its pages still load (a logout right after
// the login) cuts them off: none of their scripts runs without the script
// files it needs, and the chat page does not log in.
TEST_F(ChatWindowTest, AWindowClosedWhileItsPagesLoadRunsNoneOfTheirScripts)
{
    QuietDialogs quiet;
    for (int i = 0; i < 3; ++i) {
        auto window = openWindow();
        QCoreApplication::processEvents();
        window.reset();
        waitUntil([] { return false; }, 300);
        EXPECT_EQ(QStringList(), takeScriptErrors()) << i;
    }
}

TEST_F(ChatWindowTest, PopUpNoticesLeaveWhenAnsweredOrShared)
{
    QuietDialogs quiet;
    auto window = openWindow();
    MsgWnd& popup = window->popup();
    QSignalSpy actions(&popup, &MsgWnd::socialAction);
    // Two requests of one user are answered together.
    for (int i = 0; i < 2; ++i) {
        SocialActionParam request;
        request.kind = 3;
        request.key = kZhou;
        request.values[QStringLiteral("name")] = u("Zhou Jie");
        popup.addMessage(request);
    }
    ASSERT_EQ(2, popup.pendingItems().size());
    EXPECT_NE(nullptr, popup.pendingItems().at(1).view.data());
    actions.clear();
    popup.accept(kZhou);
    EXPECT_TRUE(popup.pendingItems().isEmpty());
    int accepted = 0;
    for (const QList<QVariant>& a : actions)
        if (a.at(0).toUInt() == 5 && a.at(1).toStringList() == QStringList{kZhou, u("Zhou Jie")})
            ++accepted;
    EXPECT_EQ(2, accepted);

    // A friend-added notice leaves once its share dialog is closed, shared or not.
    SocialActionParam added;
    added.kind = 6;
    added.key = kChen;
    added.values[QStringLiteral("name")] = u("Chen Jing");
    added.values[QStringLiteral("frdid")] = kChen;
    popup.addMessage(added);
    auto* notice = qobject_cast<MsgWnd*>(popup.pendingItems().at(0).view.data());
    ASSERT_NE(nullptr, notice);
    bool opened = false;
    HtmlWidgetModel::Seam::queueAction([&opened](HtmlWidgetModel* dialog) {
        opened = true;
        dialog->OnClose();
    });
    notice->shareRsm();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(popup.pendingItems().isEmpty());
}

// Answering a friend request in its pop-up, by a click on 接受 or 拒绝,
// closes that request only: the pop-up of unread messages stays, with its
// row, and so does another person's request.
TEST_F(ChatWindowTest, AnsweringARequestInItsPopUpClosesThatOneOnly)
{
    QuietDialogs quiet;
    auto window = openWindow();
    MsgWnd& popup = window->popup();
    SocialActionParam message;
    message.kind = 5;
    message.key = kChen;
    message.values = {{u("time"), u("2024-05-01 12:00:00")},
                      {u("msgType"), u("txt")},
                      {u("detail"), u("还没读的")},
                      {u("type"), u("1")},
                      {u("count"), u("1")},
                      {u("name"), u("陈静")}};
    popup.addMessage(message);
    popup.showIfHidden();
    ChatDriver messages(popup.webView());
    ASSERT_TRUE(messages.waitFor(u("!!document.querySelector(\"#list [data-id='%1']\")").arg(kChen)));
    // 周杰's is accepted, then a stranger's refused.
    const QString stranger = u("a0000000-0000-4000-8000-000000000004");
    for (const QString& who : {kZhou, stranger}) {
        SocialActionParam request;
        request.kind = 3;
        request.key = who;
        request.values[u("name")] = who == kZhou ? u("周杰") : u("张伟");
        popup.addMessage(request);
    }
    for (const char* button : {"#btnAccept", "#btnRefuse"}) {
        const auto request = std::find_if(popup.pendingItems().begin(), popup.pendingItems().end(),
                                          [](const SocialActionParam& item) { return item.kind == 3; });
        ASSERT_NE(popup.pendingItems().end(), request);
        const QString who = request->key;
        auto* child = qobject_cast<MsgWnd*>(request->view.data());
        ASSERT_NE(nullptr, child);
        ChatDriver answer(child->webView());
        ASSERT_TRUE(answer.waitFor(u("!!document.querySelector('%1')").arg(QString::fromLatin1(button))));
        ASSERT_TRUE(answer.click(QString::fromLatin1(button)));
        ASSERT_TRUE(waitUntil([&] {
            return std::none_of(popup.pendingItems().begin(), popup.pendingItems().end(),
                                [&](const SocialActionParam& item) { return item.kind == 3 && item.key == who; });
        }));
        EXPECT_TRUE(popup.isVisible()) << button << ": the unread messages' pop-up stays";
        EXPECT_EQ(1, std::count_if(popup.pendingItems().begin(), popup.pendingItems().end(),
                                   [](const SocialActionParam& item) { return item.kind == 5; }))
            << button;
    }
    EXPECT_EQ(1, popup.pendingItems().size());
    EXPECT_TRUE(messages.waitFor(u("!!document.querySelector(\"#list [data-id='%1']\")").arg(kChen)));
}

} // namespace

namespace {

// A text from a friend to the user, as the store keeps one already read.
ChatHistoryRecord readText(const QString& from, const char* name, const char* detail, const char* time)
{
    ChatHistoryRecord m;
    m.fromId = from.toStdString();
    m.fromName = name;
    m.toId = kDemo.toStdString();
    m.detail = detail;
    m.createtime = time;
    m.msgType = "txt";
    m.personOrGroup = "1";
    m.readFlag = "1";
    m.delFlag = "0";
    return m;
}

QAction* menuEntry(QMenu* menu, const char* text)
{
    for (QAction* action : menu->actions())
        if (action->text() == QString::fromUtf8(text))
            return action;
    return nullptr;
}

TEST_F(ChatWindowTest, MenuEntriesOpenTheDialogsForTheirRowAndConversation)
{
    QuietDialogs quiet;
    ASSERT_EQ(0, s_client->center()->saveChatRecord(readText(kChen, "Chen", "简历看过了", "2024-03-22 09:00:00")));
    auto window = openWindow();
    ChatDriver friends(window->pane(1));
    ASSERT_TRUE(friends.waitFor(QStringLiteral("document.querySelectorAll('#list .prow').length == 3")));
    ASSERT_TRUE(waitUntil([&] { return !window->chatPageObject().groupList().isEmpty(); }, 60000));

    // A modal dialog (group management) runs through the seam.
    auto run = [](QAction* entry, const QString& ready, const QString& script) {
        auto result = std::make_shared<QString>();
        HtmlWidgetModel::Seam::queueAction([result, ready, script](HtmlWidgetModel* dialog) {
            {
                PageView page(dialog->widget());
                *result = page.waitLoaded() && page.waitFor(ready) ? page.js(script).toString()
                                                                   : QStringLiteral("<not ready>");
            }
            dialog->OnClose();
        });
        if (entry)
            entry->trigger();
        HtmlWidgetModel::Seam::clearQueue();
        return *result;
    };
    // A kept dialog shows without waiting; it is read, then closed.
    auto runKept = [&window](QAction* entry, const QString& viewKey, const QString& ready, const QString& script) {
        if (entry)
            entry->trigger();
        HtmlWidgetModel* dialog = window->pageDialog(viewKey);
        if (!dialog || !dialog->isVisible())
            return QStringLiteral("<not shown>");
        QString result;
        {
            PageView page(dialog->widget());
            result = page.waitLoaded() && page.waitFor(ready) ? page.js(script).toString()
                                                              : QStringLiteral("<not ready>");
        }
        dialog->OnClose();
        return result;
    };

    // The friend row's profile entry shows that friend, whichever row came
    // before, headed by the name on file.
    ASSERT_TRUE(friends.rightClick(QStringLiteral("#list .prow[data-id='%1']").arg(kZhou)));
    EXPECT_EQ(u("周杰"), runKept(menuEntry(window->friendContextMenu(), "查看资料"), QStringLiteral("friendInfo"),
                                 u("qk.$('nickname').textContent === '周杰'"), u("qk.$('nickname').textContent")));
    ASSERT_TRUE(friends.rightClick(QStringLiteral("#list .prow[data-id='%1']").arg(kChen)));
    EXPECT_EQ(u("陈静"), runKept(menuEntry(window->friendContextMenu(), "查看资料"), QStringLiteral("friendInfo"),
                                 u("qk.$('nickname').textContent === '陈静'"), u("qk.$('nickname').textContent")));

    // Its history entry shows the stored messages of that conversation.
    EXPECT_TRUE(runKept(menuEntry(window->friendContextMenu(), "消息记录"), QStringLiteral("chatRecord"),
                        u("document.querySelectorAll('#records .msg, #records .empty').length > 0"),
                        u("qk.$('records').textContent"))
                    .contains(u("简历看过了")));

    // Group management from the group menu shows that group to its owner.
    window->showGroupListMenu(kGroup);
    EXPECT_EQ(u("招聘交流群"), run(menuEntry(window->groupContextMenu(), "群管理"), u("qk.$('groupName').value !== ''"),
                                   u("qk.$('groupName').value")));
    // A group the list does not hold opens nothing.
    window->showGroupListMenu(u("999"));
    EXPECT_EQ(QString(), run(menuEntry(window->groupContextMenu(), "群管理"), u("true"), u("'x'")));
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());

    // A position announced to the groups opens the notice with the user's groups.
    auto notice = std::make_shared<QString>();
    HtmlWidgetModel::Seam::queueAction([notice](HtmlWidgetModel* dialog) {
        {
            PageView page(dialog->widget());
            if (page.waitLoaded() && page.waitFor(u("document.querySelectorAll('#groups .group').length > 0")))
                *notice = page.text(u("#groups .group .name"));
        }
        dialog->OnClose();
    });
    emit window->socialAction(15, {u("p0000000-0000-4000-8000-000000000001")});
    HtmlWidgetModel::Seam::clearQueue();
    EXPECT_EQ(u("招聘交流群"), *notice);
}

// Quitting or logging out with a message typed and not sent: the recruiter
// is asked first, and "no" keeps the window and its text; nothing typed,
// nothing is asked.
TEST_F(ChatWindowTest, LeavingWithAnUnsentMessageAsksFirst)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    window->showChatDlg(kChen);
    ASSERT_TRUE(chat.waitFor(QStringLiteral("document.getElementById('title').textContent.length > 0")));
    bool wentOn = false;
    MsgBox::clearShownBoxes();
    EXPECT_TRUE(AppContext::instance().pageObjectsMayLeave([&] { wentOn = true; }));
    EXPECT_TRUE(MsgBox::shownBoxes().isEmpty());

    ASSERT_TRUE(chat.type(QStringLiteral("#input"), u("还没发出去的话")));
    MsgBox::queueAnswer(MsgBtnNo);
    EXPECT_FALSE(AppContext::instance().pageObjectsMayLeave([&] { wentOn = true; }));
    ASSERT_EQ(1, MsgBox::shownBoxes().size());
    EXPECT_EQ(u("聊天窗口中还有未发送的消息，离开后将丢失。确定离开吗？"), MsgBox::shownBoxes().at(0).text);
    EXPECT_EQ(u("还没发出去的话"), chat.js(QStringLiteral("document.getElementById('input').value")).toString());
    MsgBox::queueAnswer(MsgBtnYes);
    EXPECT_TRUE(AppContext::instance().pageObjectsMayLeave([&] { wentOn = true; }));
    EXPECT_FALSE(wentOn);
}

// Each conversation of the window keeps what is typed for it: switching
// to another in the window's list, closing the window and opening it
// again bring back each one's own draft, and 发送 posts only what was
// typed for the conversation shown. Leaving asks also for a draft in a
// conversation not shown.
TEST_F(ChatWindowTest, EachConversationKeepsItsOwnDraftAndSendsNoOther)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ASSERT_TRUE(chat.waitFor(QStringLiteral("ChatLink.isGroupWanted('%1')").arg(kGroup)));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ChatPeer zhou(peerPage(), *s_chat, kZhou);
    ASSERT_TRUE(chen.waitFor(QStringLiteral("last('status') === 'online'")));
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("last('status') === 'online'")));
    zhou.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(kGroup)));
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("count('groupPresent') === 1")));
    const QString box = QStringLiteral("document.getElementById('input').value");
    const QString title = QStringLiteral("document.getElementById('title').textContent");
    const QString chenRow = QStringLiteral("#convs .prow[data-id='%1']").arg(kChen);
    const QString groupRow = QStringLiteral("#convs .prow[data-id='%1']").arg(kGroup);

    window->showChatGrpDlg(kGroup);
    ASSERT_TRUE(chat.waitFor(title + QStringLiteral(" === '招聘交流群'")));
    window->showChatDlg(kChen);
    ASSERT_TRUE(settle(*window));
    ASSERT_TRUE(chat.waitFor(title + QStringLiteral(" === %1").arg(quoted(realName(kChen)))));
    const QString forChen = u("只给陈静的话");
    ASSERT_TRUE(chat.type(QStringLiteral("#input"), forChen));

    // Another conversation in the window's list: its own box, empty; 发送
    // there posts nothing.
    ASSERT_TRUE(chat.click(groupRow));
    ASSERT_TRUE(chat.waitFor(title + QStringLiteral(" === '招聘交流群'")));
    EXPECT_EQ(QString(), chat.js(box).toString());
    ASSERT_TRUE(chat.click(QStringLiteral("#btnSend")));
    const QString forGroup = u("群里的草稿");
    ASSERT_TRUE(chat.type(QStringLiteral("#input"), forGroup));

    ASSERT_TRUE(chat.click(chenRow));
    ASSERT_TRUE(chat.waitFor(title + QStringLiteral(" === %1").arg(quoted(realName(kChen)))));
    EXPECT_EQ(forChen, chat.js(box).toString());
    // Closed and opened again: still each one's own.
    ASSERT_TRUE(chat.click(QStringLiteral("#btnClose")));
    ASSERT_TRUE(waitUntil([&] { return !window->connection()->isVisible(); }, 10000));
    window->showChatGrpDlg(kGroup);
    ASSERT_TRUE(chat.waitFor(title + QStringLiteral(" === '招聘交流群'")));
    EXPECT_EQ(forGroup, chat.js(box).toString());
    ASSERT_TRUE(chat.click(chenRow));
    ASSERT_TRUE(chat.waitFor(title + QStringLiteral(" === %1").arg(quoted(realName(kChen)))));
    EXPECT_EQ(forChen, chat.js(box).toString());

    ASSERT_TRUE(chat.click(QStringLiteral("#btnSend")));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("texts().indexOf(%1) >= 0").arg(quoted(forChen))));
    EXPECT_EQ(QString(), chat.js(box).toString());
    // The group's draft waits in its own box and is asked about at leaving.
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(MsgBtnNo);
    EXPECT_FALSE(AppContext::instance().pageObjectsMayLeave([] {}));
    EXPECT_EQ(1, MsgBox::shownBoxes().size());
    ASSERT_TRUE(chat.click(groupRow));
    ASSERT_TRUE(chat.waitFor(title + QStringLiteral(" === '招聘交流群'")));
    EXPECT_EQ(forGroup, chat.js(box).toString());

    // Nothing typed for one conversation reached another.
    waitUntil([] { return false; }, 1000);
    EXPECT_EQ(QStringList(), zhou.js(QStringLiteral("texts()")).toStringList());
    EXPECT_EQ(0, s_client
                     ->localValue(QStringLiteral("SELECT count(*) FROM chat_history WHERE to_id = ? AND detail = ?"),
                                  {kGroup, forChen})
                     .toInt());
    EXPECT_TRUE(waitUntil(
        [&] {
            return s_client->localValue(QStringLiteral("SELECT count(*) FROM chat_history WHERE detail = ?"), {forChen})
                       .toInt()
                   == 1;
        },
        10000));
    chat.js(QStringLiteral("document.getElementById('input').value = ''; "
                           "document.getElementById('input').dispatchEvent(new Event('input'))"));
}

// The refusal of a text too long goes with that text: once it is
// shortened to the bound, sent, or another conversation is shown; it says
// nothing under any other conversation.
TEST_F(ChatWindowTest, TheRefusalOfATextTooLongGoesWithItsText)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    const QString title = QStringLiteral("document.getElementById('title').textContent");
    window->showChatGrpDlg(kGroup);
    ASSERT_TRUE(chat.waitFor(title + QStringLiteral(" === '招聘交流群'")));
    window->showChatDlg(kChen);
    ASSERT_TRUE(settle(*window));
    ASSERT_TRUE(chat.waitFor(title + QStringLiteral(" === %1").arg(quoted(realName(kChen)))));
    const auto typed = [&](const QString& text) {
        chat.js(QStringLiteral("var box = document.getElementById('input'); box.value = %1;"
                               "box.dispatchEvent(new Event('input'));")
                    .arg(quoted(text)));
    };
    const QString refused = u("消息太长，没有发出：最多5000字，这条有5001字");
    struct Step
    {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"shortened", [&] { typed(QString(5000, QLatin1Char('x'))); }},
        {"sent",
         [&] {
             typed(QString(5000, QLatin1Char('y')));
             ASSERT_TRUE(chat.click(QStringLiteral("#btnSend")));
         }},
        {"another conversation shown",
         [&] {
             ASSERT_TRUE(chat.click(QStringLiteral("#convs .prow[data-id='%1']").arg(kGroup)));
             ASSERT_TRUE(chat.waitFor(title + QStringLiteral(" === '招聘交流群'")));
         }},
    };
    for (const Step& step : steps) {
        window->showChatDlg(kChen);
        ASSERT_TRUE(chat.waitFor(title + QStringLiteral(" === %1").arg(quoted(realName(kChen)))));
        typed(QString(5001, QLatin1Char('z')));
        ASSERT_TRUE(chat.click(QStringLiteral("#btnSend")));
        ASSERT_EQ(refused, chat.text(QStringLiteral("#status"))) << step.what;
        step.act();
        EXPECT_EQ(QString(), chat.text(QStringLiteral("#status"))) << step.what;
    }
}

// Each window of the chat is named for what it is, as a task bar shows it.
TEST_F(ChatWindowTest, EachChatWindowIsNamedForWhatItIs)
{
    QuietDialogs quiet;
    auto window = openWindow();
    EXPECT_EQ(u("社交"), window->windowTitle());
    EXPECT_EQ(u("聊天"), window->connection()->windowTitle());
    for (const char* key : {"chatRecord", "searchFriend"}) {
        HtmlWidgetModel dialog{QString::fromLatin1(key), nullptr};
        EXPECT_EQ(QString::fromUtf8(std::string(key) == "chatRecord" ? "聊天记录" : "添加好友"), dialog.windowTitle());
    }
}

// The caption picture in the window's corner was a blank bubble: it shows
// a mark of its own inside, not one flat colour.
TEST_F(ChatWindowTest, TheCaptionPictureIsAChatBubbleNotABlankBox)
{
    QuietDialogs quiet;
    auto window = openWindow();
    auto* caption = window->findChild<QLabel*>(u("label"));
    ASSERT_NE(nullptr, caption);
    const QImage picture = caption->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(picture.isNull());
    QSet<QRgb> opaque;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb px = picture.pixel(x, y);
            if (qAlpha(px) > 200)
                opaque.insert(px & 0xffffff);
        }
    }
    EXPECT_GT(opaque.size(), 1);
}

} // namespace

// A recruiter's conversation whose positions the platform refuses or does
// not answer says why beside it, not a side without positions.
TEST_F(ChatWindowTest, ARecruitersPositionsThePlatformDoesNotGiveAreSaidSo)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    SoapTestPeer peer;
    peer.setReply(SoapTestPeer::refusal("数据库维护中，暂时无法读取", 2), 500);
    ConfigOpt& config = s_client->center()->config();
    const QString endpoint = config.getValue(u("ApplicantResumeService"));
    config.setValue(u("ApplicantResumeService"), QString::fromStdString(peer.url("/services/Any")));
    const struct
    {
        QString who;
        SoapTestPeer::Mode mode;
        const char* lead;
    } cases[] = {{kChen, SoapTestPeer::Mode::Answer, "平台拒绝了读取对方发布的职位：数据库维护中，暂时无法读取"},
                 {kZhou, SoapTestPeer::Mode::Close, "平台没有应答，未能读取对方发布的职位("}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lead);
        peer.setMode(c.mode);
        window->showChatDlg(c.who);
        EXPECT_TRUE(chat.waitFor(u("(function (n) { return n !== null && n.textContent.indexOf(%1) === 0; })"
                                   "(document.querySelector('#side .positions-note'))")
                                     .arg(quoted(u(c.lead))),
                                 kChatWaitMs))
            << chat.text(u("#side")).toStdString();
        EXPECT_EQ(0, chat.count(u("#side .prow .nm")));
    }
    config.setValue(u("ApplicantResumeService"), endpoint);
}

// A group conversation whose members the platform refuses or does not
// answer says so under the group's name, not "0 位成员".
TEST_F(ChatWindowTest, AGroupsMembersThePlatformDoesNotGiveAreSaidSo)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ASSERT_TRUE(waitUntil([&] { return !window->chatPageObject().groupList().isEmpty(); }, kChatWaitMs));
    SoapTestPeer peer;
    peer.setReply(SoapTestPeer::refusal("数据库维护中，暂时无法读取", 2), 500);
    ConfigOpt& config = s_client->center()->config();
    const QString endpoint = config.getValue(u("ChatService"));
    config.setValue(u("ChatService"), QString::fromStdString(peer.url("/services/Any")));
    const struct
    {
        SoapTestPeer::Mode mode;
        const char* lead;
    } cases[] = {{SoapTestPeer::Mode::Answer, "平台拒绝了读取群成员：数据库维护中，暂时无法读取"},
                 {SoapTestPeer::Mode::Close, "平台没有应答，未能读取群成员("}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lead);
        peer.setMode(c.mode);
        window->showChatGrpDlg(kGroup);
        EXPECT_TRUE(chat.waitFor(u("(function (n) { return n !== null && n.textContent.indexOf(%1) === 0; })"
                                   "(document.querySelector('#head .count'))")
                                     .arg(quoted(u(c.lead))),
                                 kChatWaitMs))
            << chat.text(u("#head")).toStdString();
        EXPECT_EQ(u("招聘交流群"), chat.text(u("#head b")));
    }
    config.setValue(u("ChatService"), endpoint);
}

// A conversation's history deleted in its dialog leaves the recent
// conversations at once, as it left the local store.
TEST_F(ChatWindowTest, ADeletedHistoryLeavesTheRecentConversations)
{
    QuietDialogs quiet;
    ASSERT_EQ(0, s_client->center()->saveChatRecord(readText(kZhou, "Zhou", "周五面谈", "2024-03-23 09:00:00")));
    auto window = openWindow();
    ChatDriver sessions(window->pane(3));
    const QString row = QStringLiteral("!!document.querySelector(\"#list .prow[data-id='%1']\")").arg(kZhou);
    ASSERT_TRUE(sessions.waitFor(row));
    window->showFriendMenu(kZhou);
    window->OnMsgHis_f();
    HtmlWidgetModel* history = window->pageDialog(QStringLiteral("chatRecord"));
    ASSERT_NE(nullptr, history);
    PageView page(history->widget());
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#records .msg').length >= 1")));
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page.clickAndWait(u("#btnDelete")));
    EXPECT_EQ(u("没有聊天记录"), page.text(u("#records .empty")));
    EXPECT_TRUE(sessions.waitFor(QStringLiteral("!(") + row + QLatin1Char(')')));
    history->OnClose();
}

// A group's name that holds markup, quotes or escapes shows as written in
// the open conversation's title, its head and its row, when opened and
// when the platform renames it while it is open.
TEST_F(ChatWindowTest, AGroupsNameShowsAsWrittenWhenOpenedAndRenamed)
{
    QuietDialogs quiet;
    const QString names[] = {u("<img src=x onerror=\"window.hacked=1\">群"), u("O'Neil & \"Co\" &amp; &lt;b&gt;"),
                             u("</script><script>window.hacked=2</script>"), u("\u202e名 😀 \\' \\")};
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(QStringLiteral("last('status') === 'online'")));
    const auto shows = [&](const QString& name) {
        const QString title = u("document.getElementById('title').textContent === %1").arg(quoted(name));
        if (!chat.waitFor(title, 20000))
            return ::testing::AssertionFailure() << "title: " << chat.text(u("#title")).toStdString();
        if (chat.text(u("#head b")) != name)
            return ::testing::AssertionFailure() << "head: " << chat.text(u("#head b")).toStdString();
        if (chat.text(u("#convs .prow .nm")) != name)
            return ::testing::AssertionFailure() << "row: " << chat.text(u("#convs .prow .nm")).toStdString();
        if (chat.count(u("#title *, #head b *, #convs .nm *")) != 0 || chat.js(u("window.hacked")).isValid())
            return ::testing::AssertionFailure() << "markup taken as markup";
        return ::testing::AssertionSuccess();
    };
    ASSERT_TRUE(s_client->serverExec(u("UPDATE chat_group SET name = ? WHERE id = ?"), {names[0], kGroup}));
    window->showChatGrpDlg(kGroup);
    EXPECT_TRUE(shows(names[0])) << names[0].toStdString();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(s_client->serverExec(u("UPDATE chat_group SET name = ? WHERE id = ?"), {name, kGroup}));
        chen.js(u("ChatLink.groupChanged(%1)").arg(quoted(kGroup)));
        EXPECT_TRUE(shows(name));
    }
    // The renamed conversation still sends.
    ASSERT_TRUE(chat.type(QStringLiteral("#input"), u("改名后")));
    ASSERT_TRUE(chat.click(QStringLiteral("#btnSend")));
    EXPECT_TRUE(chat.waitFor(u("document.querySelectorAll('#msgs .msg.mine').length >= 1")));
    s_client->serverExec(u("UPDATE chat_group SET name = '招聘交流群' WHERE id = ?"), {kGroup});
}
