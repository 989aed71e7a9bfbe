// Position notices and voice messages in the chat window, against the
// stand-in server, its file server and the loopback chat server: a sent
// notice kept per group and handed to the chat page once, the group's
// notices shown in its conversation, a notice posted from the notice dialog
// reaching another member through the chat server (and one of another
// member reaching this client), and voice messages played from the local
// mirror only.

#include "tests/pages/social/ChatFixture.h"

#include "StandinRecord.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/MainViewWidget.h"
#include "app/framework/PageText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/social/ChatMain.h"
#include "pages/social/Obj_ChatHistory.h"
#include "pages/social/ZQConn.h"
#include "platform/ProcessControl.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <gtest/gtest.h>

#include <memory>

using namespace qk::test;

namespace {

const QString kPosition = QStringLiteral("p0000000-0000-4000-8000-000000000001");

// Replaces a function of the chat page by one that only records its
// arguments (in "calls").
void recordCalls(const ChatDriver& chat, const QString& function)
{
    chat.js(QStringLiteral("window.calls = []; window.%1 = function () {"
                           " calls.push(Array.prototype.slice.call(arguments)); };")
                .arg(function));
}

QVariantList calls(const ChatDriver& chat)
{
    return chat.js(QStringLiteral("calls")).toList();
}

QStringList notice(const QString& groups, const QString& sender, int size = 10)
{
    QStringList items{groups,
                      u("p7"),
                      u("高级&lt;产品&gt;经理 R&amp;D"), // record text, page-safe
                      u("3"),
                      u("北京;上海"),
                      u("2024-04-01"),
                      u("greeting 你好 'x' \"y\" \\ a|b"),
                      sender,
                      QString(),
                      u("发送人")};
    while (items.size() < size)
        items << u("extra");
    return items.mid(0, size);
}

// The next notice dialog is answered as a user would: the first group
// picked, the text written and sent; then it closes. `sent` tells that it
// got as far as sending.
void answerNoticeDialog(const QString& content, std::shared_ptr<bool> sent = nullptr)
{
    HtmlWidgetModel::Seam::queueAction([content, sent](HtmlWidgetModel* dialog) {
        {
            PageView page(dialog->widget());
            if (page.waitLoaded() && page.waitFor(u("document.querySelectorAll('#groups .group').length > 0"))) {
                page.click(u("#groups .group input"));
                page.type(u("#content"), content);
                page.clickAndWait(u("#btnSend"));
                if (sent)
                    *sent = true;
            }
        }
        if (dialog->isVisible())
            dialog->OnClose();
    });
}

class GroupNoticeChat : public ChatSuite
{
protected:
    static void SetUpTestSuite()
    {
        s_files = new FileServer;
        startChat(new OnlineClient(OnlineClient::LoggedIn, u("hr_demo"), u("demo1234"), s_files));
    }
    static void TearDownTestSuite()
    {
        ChatSuite::TearDownTestSuite();
        delete s_files;
        s_files = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_files->ok());
        ChatSuite::SetUp();
    }
    void TearDown() override { platform::stopProgram(QStringLiteral("vidra_Player"), 1000, 2000); }

    // The window as the main view builds it, with its group list fetched.
    static std::unique_ptr<ChatMain> openWindow()
    {
        auto window = std::make_unique<ChatMain>(nullptr);
        window->show();
        waitUntil([&] { return !window->chatPageObject().groupList().isEmpty(); }, 60000);
        return window;
    }
    // The local history rows of one sender, in the order they were written.
    static QList<QStringList> rowsFrom(const QString& sender)
    {
        QList<QStringList> rows;
        const QStringList flat = s_client->localColumn(
            QStringLiteral("SELECT to_id || '\x1f' || to_name || '\x1f' || from_name || '\x1f' || detail || '\x1f' || "
                           "createtime || '\x1f' || msgType || personOrGroup || readFlag || delFlag "
                           "FROM chat_history WHERE from_id = ? ORDER BY rowid"),
            {sender});
        for (const QString& row : flat)
            rows << row.split(QChar(0x1f));
        return rows;
    }
    static QString playerPath() { return s_client->appDir().filePath(QStringLiteral("vidra_Player")); }

    static FileServer* s_files;
};
FileServer* GroupNoticeChat::s_files = nullptr;

TEST_F(GroupNoticeChat, ASentNoticeIsKeptPerGroupAndHandedToTheChatPageOnce)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ASSERT_FALSE(window->chatPageObject().groupList().isEmpty());
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window, false));
    recordCalls(chat, QStringLiteral("sendGroupNotice"));
    QSignalSpy actions(window.get(), &ChatMain::socialAction);

    // Lists of another size than ten change nothing at all.
    const struct
    {
        const char* sender;
        int size;
    } ignored[] = {{"s-nine", 9}, {"s-eleven", 11}, {"s-none", 0}};
    for (const auto& c : ignored) {
        window->OnGroupNtyRec(notice(kGroup, u(c.sender), c.size));
        EXPECT_TRUE(rowsFrom(u(c.sender)).isEmpty()) << c.sender;
    }
    EXPECT_TRUE(calls(chat).isEmpty());
    EXPECT_EQ(0, actions.size());

    // Two group ids with an empty part between them and a ";" at the end: two
    // rows per group, the notice first, the group's name where the list has
    // the group; the page is called once with the ids as they came.
    const QStringList sent = notice(kGroup + u(";;g2;"), u("s-two"));
    window->OnGroupNtyRec(sent);
    // The position's name as plain text, as members read it; a "|" or a
    // backslash in a field is escaped so that every field keeps its place.
    const QString head = u("<notice>高级<产品>经理 R&D|3|北京;上海|2024-04-01|");
    const QString stored = head + u("p7</notice>");
    const QString shown = head + u("greeting 你好 'x' \"y\" \\\\ a\\|b</notice>");
    const QList<QStringList> rows = rowsFrom(u("s-two"));
    ASSERT_EQ(4, rows.size());
    const struct
    {
        QString to, toName, detail;
    } expected[] = {{kGroup, u("招聘交流群"), stored},
                    {kGroup, u("招聘交流群"), sent.at(6)},
                    {u("g2"), QString(), stored},
                    {u("g2"), QString(), sent.at(6)}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(6, rows[i].size()) << i;
        EXPECT_EQ(expected[i].to, rows[i][0]) << i;
        EXPECT_EQ(expected[i].toName, rows[i][1]) << i;
        EXPECT_EQ(u("发送人"), rows[i][2]) << i;
        EXPECT_EQ(expected[i].detail, rows[i][3]) << i;
        // a read group row, not deleted: the notice kept as a notice, its content as text
        EXPECT_EQ(i % 2 == 0 ? u("notice210") : u("txt210"), rows[i][5]) << i;
        EXPECT_EQ(19, rows[i][4].size()) << i;
    }
    EXPECT_EQ(rows[0][4], rows[1][4]);
    EXPECT_EQ(rows[2][4], rows[3][4]);

    const QVariantList made = calls(chat);
    ASSERT_EQ(1, made.size());
    EXPECT_EQ((QVariantList{u("s-two"), shown, sent.at(6), kGroup + u(";;g2;")}), made.at(0).toList());
    ASSERT_EQ(1, actions.size());
    EXPECT_EQ(2u, actions.at(0).at(0).value<quint32>());
    EXPECT_TRUE(actions.at(0).at(1).toStringList().isEmpty());

    // The same list as a social action of kind 16 takes the same road.
    emit window->socialAction(16, notice(kGroup, u("s-action")));
    EXPECT_EQ(2, rowsFrom(u("s-action")).size());
    EXPECT_EQ(2, calls(chat).size());
}

TEST_F(GroupNoticeChat, AGroupConversationShowsTheGroupsNoticesOldestFirst)
{
    QuietDialogs quiet;
    // Besides the seeded notice of 陈静: one without a position (number open)
    // and one for a position with district codes and no number, both later.
    ASSERT_TRUE(s_client->serverExec(
        u("INSERT INTO position (id, company_id, hr_id, name, kind, work_location, salary, head_count, education, "
          "work_long, description, state, release_time, refresh_time, end_time, create_time) "
          "SELECT 'p-notice-1', company_id, hr_id, '产品<助理>', kind, '110000;310000', salary, 0, education, "
          "work_long, description, state, release_time, refresh_time, end_time, create_time "
          "FROM position WHERE id = ?"),
        {kPosition}));
    ASSERT_TRUE(s_client->serverExec(u("INSERT INTO group_notice (id, group_id, account_id, content, rel_id, "
                                       "notice_time) VALUES ('gn-2', ?, ?, ?, NULL, '2024-03-16 10:00:00'), "
                                       "('gn-3', ?, ?, ?, 'p-notice-1', '2024-03-17 10:00:00')"),
                                     {kGroup, kDemo, u("第二条 \"通知\" <b>x</b>"), kGroup, kZhou, u("第三条")}));
    const QString districts = s_client->center()->getCodeNames(CodeDistrict, u("110000;310000"));
    ASSERT_FALSE(districts.isEmpty());
    ASSERT_FALSE(districts.contains(u("110000")));

    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window, false));

    // In the page: one card per notice beside the members, record texts as text.
    window->showChatGrpDlg(kGroup);
    ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#side .notice-card').length == 3")));
    EXPECT_EQ(u("远航人力招聘高级产品经理，欢迎推荐 <简历>！"),
              chat.js(u("document.querySelectorAll('#side .notice-card .nt-text')[0].textContent")).toString());
    EXPECT_EQ(0, chat.count(u("#side b")));
    EXPECT_EQ(u("第二条 \"通知\" <b>x</b>"),
              chat.js(u("document.querySelectorAll('#side .notice-card .nt-text')[1].textContent")).toString());
    EXPECT_EQ(u("职位公告：产品<助理>"),
              chat.js(u("document.querySelectorAll('#side .notice-card .nt-title')[2].textContent")).toString());

    // What the page is handed: the service's newest-first list reversed.
    recordCalls(chat, u("addNotictData"));
    window->LoadGroupNtyRec(kGroup);
    ASSERT_TRUE(settle(*window));
    QVariantList made = calls(chat);
    ASSERT_EQ(1, made.size());
    const QVariantList args = made.at(0).toList();
    ASSERT_EQ(2, args.size());
    EXPECT_EQ(kGroup, args.at(0).toString());
    const QVariantMap list = chat.js(u("qk.parse(calls[0][1])")).toMap();
    EXPECT_EQ(3, list.value(u("total")).toInt());
    const QVariantList rows = list.value(u("rows")).toList();
    ASSERT_EQ(3, rows.size());
    const struct
    {
        QString date, account, position, recruitNum, district, posId;
    } expected[] = {
        {u("2024-03-15 10:00:00"), kChen, u("高级产品经理"), u("1"), QString(),
         u("p0000000-0000-4000-8000-000000000801")},
        {u("2024-03-16 10:00:00"), kDemo, QString(), u("不限"), QString(), QString()},
        {u("2024-03-17 10:00:00"), kZhou, u("产品&lt;助理&gt;"), u("不限"), districts, u("p-notice-1")},
    };
    for (int i = 0; i < 3; ++i) {
        const QVariantMap row = rows.at(i).toMap();
        EXPECT_EQ(expected[i].date, row.value(u("createDate")).toString()) << i;
        EXPECT_EQ(expected[i].account, row.value(u("accountId")).toString()) << i;
        EXPECT_EQ(expected[i].position, row.value(u("position")).toString()) << i;
        EXPECT_EQ(expected[i].recruitNum, row.value(u("recruitNum")).toString()) << i;
        EXPECT_EQ(expected[i].posId, row.value(u("posId")).toString()) << i;
        if (i == 2) {
            EXPECT_EQ(expected[i].district, row.value(u("district")).toString());
        }
        EXPECT_FALSE(row.value(u("createBy")).toString().isEmpty()) << i;
        // A picture is a local file, never a server address.
        const QString image = row.value(u("image")).toString();
        EXPECT_TRUE(image.isEmpty() || image.startsWith(u("../")) || image.startsWith(u("file:///")))
            << image.toStdString();
    }
    EXPECT_EQ(u("第二条 &quot;通知&quot; &lt;b&gt;x&lt;/b&gt;"), rows.at(1).toMap().value(u("content")).toString());

    // A group without notices: total 0, no rows.
    recordCalls(chat, u("addNotictData"));
    window->LoadGroupNtyRec(u("999"));
    ASSERT_TRUE(settle(*window));
    made = calls(chat);
    ASSERT_EQ(1, made.size());
    EXPECT_EQ((QVariantList{u("999"), u("{total:0,rows:[]}")}), made.at(0).toList());

    // The notices stay, as the platform keeps every notice: taken away,
    // their row numbers would go to the next notices, which the group's
    // room (counting rows) could then take for told.
}

TEST_F(GroupNoticeChat, ANoticePostedForAPositionReachesTheOtherMembers)
{
    QuietDialogs quiet;
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ASSERT_TRUE(chat.waitFor(QStringLiteral("ChatLink.isGroupWanted('%1')").arg(kGroup)));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));
    chen.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(kGroup)));
    ASSERT_TRUE(chen.waitFor(u("count('groupPresent') === 1")));
    window->showChatGrpDlg(kGroup);
    ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#side .notice-card').length >= 1")));

    // The position page's road: the notice dialog for the position, a group
    // picked and a text written, sent.
    const QString content = u("急招 <C++> \"工程师\" & 'x'");
    auto done = std::make_shared<bool>(false);
    answerNoticeDialog(content, done);
    emit window->socialAction(15, {kPosition});
    HtmlWidgetModel::Seam::clearQueue();
    ASSERT_TRUE(*done);
    EXPECT_EQ(QStringList{u("发送成功!")}, QuietDialogs::shownTexts());

    // The other member's client gets it from the group's room, as the
    // platform accepted it, once. (Only this notice counts: the room may
    // still be telling one an earlier test wrote into the platform.)
    const QString mine = u("(function () { var out = [];"
                           "  for (var i = 0; i < events.length; i++) {"
                           "    var d = events[i].data;"
                           "    if (events[i].kind === 'message' && d.notice && d.notice.content === %1) out.push(d); }"
                           "  return out; })()")
                             .arg(quoted(content));
    ASSERT_TRUE(chen.waitFor(mine + u(".length === 1")));
    const QVariantList gotList = chen.js(mine).toList();
    ASSERT_EQ(1, gotList.size());
    const QVariantMap got = gotList.at(0).toMap();
    EXPECT_TRUE(got.value(u("group")).toBool());
    EXPECT_EQ(kGroup, got.value(u("to")).toString());
    EXPECT_EQ(kDemo, got.value(u("from")).toString());
    EXPECT_EQ(u("notice"), got.value(u("kind")).toString());
    const QVariantMap card = got.value(u("notice")).toMap();
    EXPECT_EQ(u("C++开发工程师"), card.value(u("position")).toString());
    EXPECT_EQ(u("2"), card.value(u("recruitNum")).toString());
    EXPECT_FALSE(card.value(u("date")).toString().isEmpty()) << "a notice has its date";
    EXPECT_EQ(content, card.value(u("content")).toString());
    EXPECT_TRUE(got.value(u("text")).toString().contains(content));

    // Kept here as the notice (with the position id) and its content; shown
    // in the open conversation as a card, once.
    const QStringList details = s_client->localColumn(
        u("SELECT detail FROM chat_history WHERE from_id = ? AND to_id = ? ORDER BY rowid DESC LIMIT 2"),
        {kDemo, kGroup});
    ASSERT_EQ(2, details.size());
    EXPECT_EQ(content, details.at(0));
    EXPECT_TRUE(details.at(1).startsWith(u("<notice>C++开发工程师|2|")));
    EXPECT_TRUE(details.at(1).endsWith(u("|") + kPosition + u("</notice>")));
    const auto cardTexts = [&chat](const char* selector) {
        return chat.texts(u(selector) + u(" .notice-card .nt-text"));
    };
    ASSERT_TRUE(chat.waitFor(
        u("(function () { var n = 0, t = document.querySelectorAll('#msgs .msg.mine .notice-card .nt-text');"
          "  for (var i = 0; i < t.length; i++) if (t[i].textContent === %1) n++; return n >= 1; })()")
            .arg(quoted(content))));
    EXPECT_EQ(1, cardTexts("#msgs .msg.mine").count(content));
    // The side pane lists it at once, newest last, as the platform has it.
    ASSERT_TRUE(chat.waitFor(u("(function () { var t = document.querySelectorAll('#side .notice-card .nt-text');"
                               "  return t.length > 0 && t[t.length - 1].textContent === %1; })()")
                                 .arg(quoted(content))));
    EXPECT_EQ(1, cardTexts("#side").count(content));

    // Another member's notice, as the platform accepted it, for a position
    // whose name holds a "|", arrives from the room in the open
    // conversation as a card whose fields stay apart, each shown once as
    // written; it is kept as a notice.
    ASSERT_TRUE(s_client->serverExec(
        u("INSERT INTO position (id, company_id, hr_id, name, kind, work_location, salary, head_count, education, "
          "work_long, description, state, release_time, refresh_time, end_time, create_time) "
          "SELECT 'p-pipe', company_id, hr_id, '销售|客服 &lt;主管&gt;', kind, work_location, salary, head_count, "
          "education, work_long, description, state, release_time, refresh_time, end_time, create_time "
          "FROM position WHERE id = ?"),
        {kPosition}));
    const QString theirs = u("来自陈的公告 & \"欢迎\" a|b &lt;c&gt;");
    ASSERT_TRUE(s_client->serverExec(u("INSERT INTO group_notice (id, group_id, account_id, content, rel_id, "
                                       "notice_time) VALUES ('gn-room-1', ?, ?, ?, 'p-pipe', '2024-04-02 08:00:00')"),
                                     {kGroup, kChen, theirs}));
    // Their card: the one whose text is theirs.
    const QString theirCard =
        u("(function () { var c = document.querySelectorAll('#msgs .msg:not(.mine) .notice-card');"
          "  for (var i = 0; i < c.length; i++)"
          "    if (c[i].querySelector('.nt-text').textContent === %1) return c[i];"
          "  return null; })()")
            .arg(quoted(theirs));
    ASSERT_TRUE(chat.waitFor(theirCard, 20000));
    EXPECT_EQ(1, cardTexts("#msgs .msg:not(.mine)").count(theirs));
    EXPECT_EQ(u("职位公告：销售|客服 &lt;主管&gt;"),
              chat.js(theirCard + u(".querySelector('.nt-title').textContent")).toString());
    EXPECT_EQ(u("招聘人数：2　工作地点：北京市|发布日期：2024-04-02"),
              chat.js(u("Array.prototype.map.call(%1.querySelectorAll('.nt-meta'), function (e) {"
                        " return e.textContent; }).join('|')")
                          .arg(theirCard))
                  .toString());
    // The side pane lists it too, at once (in the order of the notices'
    // dates: this one is dated earlier).
    chat.waitFor(u("(function () { var t = document.querySelectorAll('#side .notice-card .nt-text');"
                   "  for (var i = 0; i < t.length; i++) if (t[i].textContent === %1) return true;"
                   "  return false; })()")
                     .arg(quoted(theirs)));
    EXPECT_EQ(1, cardTexts("#side").count(theirs)) << cardTexts("#side").join(u(" / ")).toStdString();
    EXPECT_EQ(u("2notice"),
              s_client
                  ->localValue(u("SELECT personOrGroup || msgType FROM chat_history WHERE from_id = ? AND to_id = ? "
                                 "AND detail LIKE '%来自陈的公告%'"),
                               {kChen, kGroup})
                  .toString());

    // A member's own notice element, or a text that looks like a notice,
    // is the member's text: no card.
    const QString lookalike = u("<notice>假|1|北京|2024-04-03|伪造</notice>");
    s_chat->peer(kChen, s_chat->credential(kChen),
                 {u("join"), kGroup + u("@conference.localhost"), kChen, u("raw"),
                  u("<message to='%1@conference.localhost' type='groupchat' id='fake-1'><body>%2</body>"
                    "<notice xmlns='urn:qk:chat' sender='%3' position='假职位' content='伪造'/></message>")
                      .arg(kGroup, u("成员的公告"), kChen),
                  u("wait"), u("0.5")});
    chen.js(QStringLiteral("ChatLink.sendGroup(%1, %2, 'txt')").arg(quoted(kGroup), quoted(lookalike)));
    ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#msgs .msg:not(.mine) .bubble:not(.notice)').length == 2")));
    EXPECT_EQ((QStringList{u("成员的公告"), lookalike}), chat.texts(u("#msgs .msg:not(.mine) .bubble:not(.notice)")));
    // Every other member's card is a notice the platform accepted: theirs
    // (and at most the one an earlier test wrote, told late by the room).
    QStringList cards = cardTexts("#msgs .msg:not(.mine)");
    cards.removeAll(u("第三条"));
    EXPECT_EQ(QStringList{theirs}, cards);
}

TEST_F(GroupNoticeChat, InTheMainViewANoticeIsKeptAndSentOnce)
{
    QuietDialogs quiet;
    // As the client runs: the main view builds the chat window and relays
    // the pages' social actions to it.
    MainViewWidget view(nullptr);
    auto* window = qobject_cast<ChatMain*>(view.chatMain);
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(waitUntil([&] { return !window->chatPageObject().groupList().isEmpty(); }, 60000));
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window, false));
    recordCalls(chat, u("sendGroupNotice"));

    const QString content = u("只发一次");
    answerNoticeDialog(content);
    emit view.socialAction(15, {kPosition});
    HtmlWidgetModel::Seam::clearQueue();
    EXPECT_EQ(QStringList{u("发送成功!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(1, calls(chat).size());
    EXPECT_EQ(1, s_client->localValue(u("SELECT count(*) FROM chat_history WHERE detail = ?"), {content}).toInt());
}

TEST_F(GroupNoticeChat, AVoiceMessageIsFetchedWhenPlayedAndOnlyAnAudioFile)
{
    QuietDialogs quiet;
    ASSERT_TRUE(standin::install(u(QK_STANDIN_V1), playerPath()));
    const QString appDir = s_client->appDir().path();
    const QString local = appDir + u("/downloads/temp/rsm/media/zhaomin-intro.wav");
    QFile::remove(local);
    auto window = openWindow();
    ChatDriver chat(window->connection()->view);
    ASSERT_TRUE(chatPageReady(*window));
    ChatPeer chen(peerPage(), *s_chat, kChen);
    ASSERT_TRUE(chen.waitFor(u("last('status') === 'online'")));

    // A voice message in the open conversation: nothing is fetched until
    // it is played; a click fetches and plays it.
    window->showChatDlg(kChen);
    ASSERT_TRUE(waitUntil([&] { return window->connection()->isVisible(); }, 60000));
    const QString serverPath = toFileServerPath(u("rsm/media/zhaomin-intro.wav"));
    chen.js(QStringLiteral("ChatLink.sendChat(%1, %2, 'audio')").arg(quoted(kDemo), quoted(serverPath)));
    ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#msgs a.voice').length == 1")));
    EXPECT_FALSE(QFile::exists(local));
    ASSERT_TRUE(chat.click(u("#msgs a.voice")));
    QStringList started = standin::waitForRecords(playerPath(), 1);
    ASSERT_EQ(1, started.size());
    QStringList args = standin::argumentsOf(started.first());
    ASSERT_GE(args.size(), 2);
    const QString fetched = QFileInfo(local).canonicalFilePath();
    EXPECT_EQ(fetched, args.at(0));
    EXPECT_EQ(u("2"), args.at(1));

    // The chat history lists it the same way.
    {
        HtmlWidgetModel dialog(u("chatRecord"), nullptr);
        auto* history = dialog.pageObject<Obj_ChatHistory>();
        ASSERT_NE(nullptr, history);
        history->setConversation(kDemo, kChen);
        PageView page(dialog.widget());
        dialog.show();
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#records a.voice').length >= 1")));
        ASSERT_TRUE(page.click(u("#records a.voice")));
        started = standin::waitForRecords(playerPath(), 2);
        ASSERT_EQ(2, started.size());
        EXPECT_EQ(fetched, standin::argumentsOf(started.at(1)).value(0));
        dialog.OnClose();
    }

    // A "voice message" that names a picture (or anything but an audio file
    // under the server's folders, or a local file) is neither fetched nor
    // played.
    const QString picture = toFileServerPath(u("head/demo.png"));
    chen.js(QStringLiteral("ChatLink.sendChat(%1, %2, 'audio')").arg(quoted(kDemo), quoted(picture)));
    ASSERT_TRUE(chat.waitFor(u("document.querySelectorAll('#msgs a.voice').length == 2")));
    ASSERT_TRUE(chat.click(u("#msgs .msg:last-child a.voice")));
    EXPECT_EQ(u("语音消息无法播放"), chat.text(u("#status")));
    const char* const hostile[] = {
        "",
        "/etc/passwd",
        "file:///etc/passwd",
        "../downloads/temp/rsm/media/zhaomin-intro.wav",
        "javascript:alert(1)",
        "http://127.0.0.1/httpd/rsm/media/zhaomin-intro.wav",
        "/httpd/../ini/system.wav",
        "/httpd/rsm/media/../../../ini/system.wav",
        "/httpd/rsm/media/zhaomin-intro.wav.png",
        "/httpd\\rsm\\media\\zhaomin-intro.wav",
    };
    for (const char* path : hostile)
        EXPECT_FALSE(window->chatPageObject().playVoice(u(path))) << path;
    EXPECT_FALSE(window->chatPageObject().playVoice(picture));
    EXPECT_FALSE(QFile::exists(appDir + u("/downloads/temp/head/demo.png")));
    EXPECT_EQ(2, standin::records(playerPath()).size());

    // The audio file by its server path plays.
    EXPECT_TRUE(window->chatPageObject().playVoice(serverPath));
    EXPECT_EQ(3, standin::waitForRecords(playerPath(), 3).size());
}

} // namespace
