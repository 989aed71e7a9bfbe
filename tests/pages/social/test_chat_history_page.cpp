// The chat history dialog with messages in the client's local history and
// the profiles from the stand-in: a person's and a group's conversation,
// the search of one conversation (another starts without it), deleting a
// conversation, and the pictures from the file server.
#include "tests/pages/PageHarness.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/pages/social/ChatPeople.h"

#include "SoapTestPeer.h"

#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/SocialRecords.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "pages/social/Obj_ChatHistory.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace qk::test;

namespace {

const char* const kMe = "a0000000-0000-4000-8000-000000000001";
const char* const kChen = "a0000000-0000-4000-8000-000000000002";
const char* const kGroup = "171006120000821";

ChatHistoryRecord message(const char* from, const char* to, const QString& text, const char* time,
                          const char* kind = "1", const char* type = "txt")
{
    ChatHistoryRecord m;
    m.fromId = from;
    m.fromName = std::string(from).substr(std::string(from).size() - 1);
    m.toId = to;
    m.detail = text.toStdString();
    m.createtime = time;
    m.msgType = type;
    m.personOrGroup = kind;
    m.readFlag = "1";
    m.delFlag = "0";
    return m;
}

class ChatHistory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        DataCenterOpt* dc = client.center();
        ASSERT_EQ(0, dc->saveChatRecord(message(kChen, kMe, hostile, "2024-03-21 11:05:00")));
        ASSERT_EQ(0, dc->saveChatRecord(message(kMe, kChen, u("收到，谢谢"), "2024-03-21 11:10:00")));
        ASSERT_EQ(0, dc->saveChatRecord(message(kChen, kGroup, u("群里好"), "2024-03-21 12:00:00", "2")));
        ASSERT_EQ(0, dc->saveChatRecord(message("a0000000-0000-4000-8000-000000000009", kGroup, u("我已退群"),
                                                "2024-03-21 12:05:00", "2")));
        history = dialog.pageObject<Obj_ChatHistory>();
        ASSERT_NE(nullptr, history);
    }
    void open(const char* owner, const char* peer)
    {
        history->setConversation(u(owner), u(peer));
        if (!page) {
            page = std::make_unique<PageView>(dialog.widget());
            dialog.show();
            ASSERT_TRUE(page->waitLoaded());
        } else {
            history->loadRecords();
            ASSERT_TRUE(page->waitIdle());
        }
    }
    QStringList photos() const
    {
        return page
            ->js(u("Array.prototype.map.call(document.querySelectorAll('#records .msg img'), "
                   "function (i) { return i.getAttribute('src'); }).join('|')"))
            .toString()
            .split(u("|"));
    }

    const QString hostile = u("你好 <b>x</b> 'q\" \\\n第二行");
    QuietDialogs quiet;
    OnlineClient client;
    HtmlWidgetModel dialog{u("chatRecord"), nullptr};
    Obj_ChatHistory* history = nullptr;
    std::unique_ptr<PageView> page;
};

} // namespace

TEST_F(ChatHistory, APersonsConversationNewestFirstSearchedAndDeleted)
{
    open(kMe, kChen);
    // The person goes by the real name on file.
    EXPECT_EQ(u("陈静"), page->text(u("#session .name")));
    EXPECT_EQ((QStringList{u("收到，谢谢"), hostile}), page->texts(u("#records .content")));
    // Only the user's own message is marked as such; each side has its picture.
    EXPECT_EQ(1, page->count(u("#records .msg.mine")));
    const QStringList pictures = photos();
    ASSERT_EQ(2, pictures.size());
    EXPECT_NE(pictures.at(0), pictures.at(1));

    ASSERT_TRUE(page->type(u("#keyword"), u("收到")));
    ASSERT_TRUE(page->clickAndWait(u("#btnSearch")));
    EXPECT_EQ(QStringList{u("收到，谢谢")}, page->texts(u("#records .content")));
    // Another conversation starts without the search word.
    open(kGroup, "");
    EXPECT_EQ(2, page->count(u("#records .msg")));
    EXPECT_EQ(QString(), page->js(u("qk.$('keyword').value")).toString());

    open(kMe, kChen);
    EXPECT_EQ(2, page->count(u("#records .msg")));
    // Asked first, naming what goes: "no" keeps every message.
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(page->clickAndWait(u("#btnDelete")));
    ASSERT_EQ(1, MsgBox::shownBoxes().size());
    EXPECT_EQ(u("您确定要删除与陈静的全部聊天记录吗？删除后无法恢复。"), MsgBox::shownBoxes().at(0).text);
    EXPECT_EQ(2, page->count(u("#records .msg")));
    QVector<ChatHistoryRecord> kept;
    client.center()->searchChatHistory(u(kMe), u(kChen), kept, u("1"), QString());
    EXPECT_EQ(2, kept.size());
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page->clickAndWait(u("#btnDelete")));
    EXPECT_EQ(u("没有聊天记录"), page->text(u("#records .empty")));
    // The group's messages are another conversation and stay.
    open(kGroup, "");
    EXPECT_EQ(2, page->count(u("#records .msg")));
}

// The question names a group whose name holds characters that record text
// escapes as it is written.
TEST_F(ChatHistory, TheDeleteQuestionNamesTheGroupAsWritten)
{
    const QString name = u("\"猎头\" & <伙伴>");
    const QString before = client.serverValue(u("SELECT name FROM chat_group WHERE id = ?"), {u(kGroup)}).toString();
    ASSERT_TRUE(client.serverExec(u("UPDATE chat_group SET name = ? WHERE id = ?"), {name, u(kGroup)}));
    open(kGroup, "");
    EXPECT_EQ(name, page->text(u("#session .name")));
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(page->clickAndWait(u("#btnDelete")));
    ASSERT_EQ(1, MsgBox::shownBoxes().size());
    EXPECT_EQ(u("您确定要删除群“%1”的全部聊天记录吗？删除后无法恢复。").arg(name).toStdString(),
              MsgBox::shownBoxes().at(0).text.toStdString());
    EXPECT_EQ(2, page->count(u("#records .msg")));
    ASSERT_TRUE(client.serverExec(u("UPDATE chat_group SET name = ? WHERE id = ?"), {before, u(kGroup)}));
}

// A peer's line far longer than the chat sends shows cut, with a way to
// open it whole, and it wraps: the page neither blanks nor widens.
TEST_F(ChatHistory, AVeryLongLineShowsCutAndWrappedAndHidesNothing)
{
    const QString longLine = QString(200000, QLatin1Char('a'));
    ASSERT_EQ(0, client.center()->saveChatRecord(message(kChen, kMe, longLine, "2024-03-21 11:20:00")));
    open(kMe, kChen);
    const QStringList shown = page->texts(u("#records .content"));
    ASSERT_EQ(3, shown.size());
    EXPECT_TRUE(shown.at(0).startsWith(QString(5000, QLatin1Char('a')) + u("…"))) << shown.at(0).size();
    EXPECT_LT(shown.at(0).size(), 5100);
    EXPECT_EQ(u("显示全部（共200000字）"), page->text(u("#records .content .cut")));
    EXPECT_EQ(u("收到，谢谢"), shown.at(1));
    EXPECT_EQ(hostile, shown.at(2));
    const QString sideways = u("(function(){var b=document.getElementById('records');"
                               "return Math.max(b.scrollWidth - b.clientWidth,"
                               " document.body.scrollWidth - document.body.clientWidth);})()");
    EXPECT_LE(page->js(sideways).toInt(), 0);
    ASSERT_TRUE(page->click(u("#records .content .cut a")));
    EXPECT_EQ(200000, page->js(u("document.querySelector('#records .content').textContent.length")).toInt());
    EXPECT_EQ(0, page->count(u("#records .content .cut")));
    EXPECT_LE(page->js(sideways).toInt(), 0);
}

// A message within the character bound but of thousands of lines shows its
// first lines, bounded by its height, with 显示全部: the older message
// behind it is in sight; opened, it shows whole.
TEST_F(ChatHistory, AMessageOfManyLinesShowsItsFirstLinesWithShowAll)
{
    QString lines;
    for (int i = 0; i < 2490; ++i)
        lines += u("行\n");
    ASSERT_EQ(0, client.center()->saveChatRecord(message(kChen, kMe, lines, "2024-03-21 11:20:00")));
    open(kMe, kChen);
    ASSERT_EQ(3, page->count(u("#records .content")));
    const QString heights = u("[].map.call(document.querySelectorAll('#records .content'), function (c) {"
                              " return c.offsetHeight; }).join(' ')");
    // Newest first: the tall one, then the two before it.
    const QStringList shown = page->js(heights).toString().split(u(" "));
    EXPECT_LE(shown.value(0).toInt(), 240 + 30) << shown.join(u(" ")).toStdString();
    EXPECT_EQ(u("显示全部"), page->text(u("#records .content .cut")));
    const QString gap = u("(function () { var m = document.querySelectorAll('#records .msg');"
                          " return m[1].offsetTop - m[0].offsetTop; })()");
    EXPECT_LE(page->js(gap).toInt(), 400) << "the message after it stays near";
    ASSERT_TRUE(page->click(u("#records .content .cut a")));
    EXPECT_GT(page->js(u("document.querySelector('#records .content').offsetHeight")).toInt(), 2000);
    EXPECT_EQ(0, page->count(u("#records .content .cut")));
}

TEST_F(ChatHistory, AGroupsConversationShowsMembersPictures)
{
    open(kGroup, "");
    EXPECT_EQ(u("招聘交流群"), page->text(u("#session .name")));
    EXPECT_EQ((QStringList{u("我已退群"), u("群里好")}), page->texts(u("#records .content")));
    const QStringList pictures = photos();
    ASSERT_EQ(2, pictures.size());
    // A sender who is no member has no picture.
    EXPECT_EQ(QString(), pictures.at(0));
    EXPECT_FALSE(pictures.at(1).isEmpty());
    EXPECT_EQ(0, page->count(u("#records .msg.mine")));
}

// A group the platform refuses or whose answer is lost: said so where its
// name goes, not shown as a group without name or members; its messages
// kept here still show, each with the default picture, and deleting them
// asks about "this group".
TEST_F(ChatHistory, AGroupThePlatformDoesNotGiveIsSaidSoAndItsMessagesShow)
{
    ConfigOpt& config = client.center()->config();
    const QString endpoint = config.getValue(u("ChatService"));
    SoapTestPeer peer;
    peer.setReply(SoapTestPeer::refusal("数据库维护中，暂时无法读取", 2), 500);
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    const struct
    {
        bool refused;
        const char* lead;
    } cases[] = {{true, "平台拒绝了读取群资料：数据库维护中，暂时无法读取"}, {false, "平台没有应答，未能读取群资料("}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lead);
        if (c.refused) {
            config.setValue(u("ChatService"), QString::fromStdString(peer.url("/services/ChatService")));
        } else {
            config.setValue(u("ChatService"), endpoint);
            routeThrough(config, u("ChatService"), relay);
            relay.dropAnswers(1, {"urn:getChatGroupVoByGroId\""});
        }
        open(kGroup, "");
        const QString note = page->text(u("#session .note"));
        EXPECT_TRUE(note.startsWith(u(c.lead))) << note.toStdString();
        EXPECT_EQ(0, page->count(u("#session .name")));
        EXPECT_EQ((QStringList{u("我已退群"), u("群里好")}), page->texts(u("#records .content")));
        EXPECT_EQ((QStringList{u("../downloads/default/hr_head.png"), u("../downloads/default/hr_head.png")}),
                  photos());
        MsgBox::clearShownBoxes();
        MsgBox::queueAnswer(MsgBtnNo);
        ASSERT_TRUE(page->clickAndWait(u("#btnDelete")));
        ASSERT_EQ(1, MsgBox::shownBoxes().size());
        EXPECT_EQ(u("您确定要删除这个群的全部聊天记录吗？删除后无法恢复。"), MsgBox::shownBoxes().at(0).text);
        EXPECT_EQ(2, page->count(u("#records .msg")));
    }
    EXPECT_EQ(1, relay.dropped());
    // Read again, the group shows by its name.
    config.setValue(u("ChatService"), endpoint);
    history->loadRecords();
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(u("招聘交流群"), page->text(u("#session .name")));
    EXPECT_EQ(0, page->count(u("#session .note")));
}

TEST(ChatHistoryPictures, TheGroupsLogoAndAJobSeekersPhotoShowFromLocalCopies)
{
    FileServer files;
    QuietDialogs quiet;
    OnlineClient client(OnlineClient::LoggedIn, u("hr_demo"), u("demo1234"), &files);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    const QString seeker = u("a0000000-0000-4000-8000-000000000981");
    ASSERT_TRUE(addJobSeeker(client, seeker, u("赵敏"), u("rsm/photo/zhaomin.png")));
    ASSERT_TRUE(client.serverExec(u("INSERT INTO chat_group_member (group_id, account_id) VALUES (?, ?)"),
                                  {u(kGroup), seeker}));
    const QByteArray seekerId = seeker.toUtf8();
    ASSERT_EQ(0, client.center()->saveChatRecord(
                     message(seekerId.constData(), kGroup, u("求职者来了"), "2024-03-21 12:10:00", "2")));

    HtmlWidgetModel dialog(u("chatRecord"), nullptr);
    auto* history = dialog.pageObject<Obj_ChatHistory>();
    ASSERT_NE(nullptr, history);
    history->setConversation(u(kGroup), QString());
    PageView page(dialog.widget());
    dialog.show();
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#records .msg').length == 1 && Array.prototype.every.call("
                               "document.images, function (i) { return i.complete; })")));
    EXPECT_EQ(u("../downloads/temp/upload/group/cg821.png"),
              page.js(u("qk.$('session').querySelector('img').getAttribute('src')")).toString());
    EXPECT_EQ(u("../downloads/temp/rsm/photo/zhaomin.png"),
              page.js(u("document.querySelector('#records .msg img').getAttribute('src')")).toString());
    EXPECT_EQ(0, page.js(u("Array.prototype.filter.call(document.images, function (i) { "
                           "return i.naturalWidth === 0; }).length"))
                     .toInt());
}

// Position notices kept in a group's history (kept as notices: they came
// through the group's notice road) show as cards, never as their message
// code: the user's own stored copy (the position's id last, its content in
// the row after it) without the id, another member's with its content;
// hostile texts in them show as text and run nothing. A person's text
// that looks like a notice is text.
TEST_F(ChatHistory, AGroupsPositionNoticesShowAsCards)
{
    DataCenterOpt* dc = client.center();
    const QString ownHead = u("<notice>高级<产品>经理 R&D|3|北京;上海|2024-04-01|");
    ASSERT_EQ(
        0, dc->saveChatRecord(message(kMe, kGroup, ownHead + u("p7</notice>"), "2024-04-01 09:00:00", "2", "notice")));
    ASSERT_EQ(0, dc->saveChatRecord(message(kMe, kGroup, u("欢迎推荐"), "2024-04-01 09:00:00", "2")));
    const QString hostileContent = u("<img src=x onerror=\"window.ran=1\"> & \"欢迎\" | 第二段");
    ASSERT_EQ(0, dc->saveChatRecord(message(kChen, kGroup,
                                            u("<notice><script>window.ran=2</script>远程|5|北京|2024-04-02|")
                                                + hostileContent + u("</notice>"),
                                            "2024-04-02 09:00:00", "2", "notice")));
    open(kGroup, "");
    ASSERT_EQ(5, page->count(u("#records .msg")));
    const QString shown = page->js(u("qk.$('records').textContent")).toString();
    EXPECT_FALSE(shown.contains(u("<notice>"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(u("</notice>"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(u("p7"))) << shown.toStdString();

    ASSERT_EQ(2, page->count(u("#records .notice-card")));
    EXPECT_EQ((QStringList{u("职位公告：<script>window.ran=2</script>远程"), u("职位公告：高级<产品>经理 R&D")}),
              page->texts(u("#records .notice-card .nt-title")));
    EXPECT_EQ((QStringList{u("招聘人数：5　工作地点：北京"), u("发布日期：2024-04-02"),
                           u("招聘人数：3　工作地点：北京;上海"), u("发布日期：2024-04-01")}),
              page->texts(u("#records .notice-card .nt-meta")));
    // Only the other member's card has a content line; the user's content is
    // the plain message after the notice.
    EXPECT_EQ(QStringList{hostileContent}, page->texts(u("#records .notice-card .nt-text")));
    EXPECT_EQ((QStringList{u("欢迎推荐"), u("我已退群"), u("群里好")}), page->texts(u("#records .content")));
    EXPECT_EQ(0, page->count(u("#records .notice-card img, #records .notice-card script")));
    EXPECT_FALSE(page->js(u("'ran' in window")).toBool());

    // A person's message that looks like a notice shows as the text it is.
    const QString lookalike = u("<notice>测试|1|北京|2024-04-03|说明</notice>");
    ASSERT_EQ(0, dc->saveChatRecord(message(kChen, kMe, lookalike, "2024-04-03 09:00:00")));
    open(kMe, kChen);
    EXPECT_EQ(0, page->count(u("#records .notice-card")));
    EXPECT_EQ(lookalike, page->texts(u("#records .content")).value(0));
}
