// The chat transport: two chat page links (html/js/chatLink.js over the
// build's strophe.js), in two offscreen web views, logged in as two seeded
// recruiters, talk through the loopback chat server: person messages both
// ways, a group notice to a group room, a message kept for a user who is
// offline, a friend request, and a wrong password refused, with no chat
// secret in the server's logs or the pages' consoles.

#include "tests/support/ChatServer.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>
#include <QVariantMap>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <memory>

using qk::test::ChatServer;

namespace {

const QString kDemo = QStringLiteral("a0000000-0000-4000-8000-000000000001");
const QString kChen = QStringLiteral("a0000000-0000-4000-8000-000000000002");
const QString kZhou = QStringLiteral("a0000000-0000-4000-8000-000000000003");
const QString kGroup = QStringLiteral("171006120000821");

QString quoted(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    out.replace(QChar(0x2028), QLatin1String("\\u2028")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// A page that keeps what its scripts write to the console.
class ConsolePage : public QWebPage
{
public:
    QStringList lines;

protected:
    void javaScriptConsoleMessage(const QString& message, int, const QString&) override { lines << message; }
};

// One chat page's link in its own web view.
class LinkView
{
public:
    explicit LinkView(const QString& page)
    {
        m_view.setPage(m_page);
        bool loaded = false;
        QObject::connect(m_page, &QWebPage::loadFinished, [&loaded](bool) { loaded = true; });
        m_view.load(QUrl::fromLocalFile(page));
        waitUntil([&] { return loaded; }, 10000);
    }

    // The chat page's client logs out when its program closes it.
    ~LinkView()
    {
        js(QStringLiteral("ChatLink.disconnect()"));
        waitUntil([] { return false; }, 200);
    }

    QVariant js(const QString& script) const { return m_page->mainFrame()->evaluateJavaScript(script); }
    bool waitFor(const QString& condition, int ms = 10000) const
    {
        return waitUntil([&] { return js(QStringLiteral("!!(") + condition + QLatin1Char(')')).toBool(); }, ms);
    }
    void start(const ChatServer& chat, const QString& id, const QString& password) const
    {
        js(QStringLiteral("start(%1, %2, %3, %4)")
               .arg(quoted(chat.url()), quoted(chat.domain()), quoted(id), quoted(password)));
    }
    bool waitOnline() const { return waitFor(QStringLiteral("last('status') === 'online'")); }
    QVariantMap last(const QString& kind) const { return js(QStringLiteral("last(%1)").arg(quoted(kind))).toMap(); }
    int count(const QString& kind) const { return js(QStringLiteral("count(%1)").arg(quoted(kind))).toInt(); }
    QStringList console() const { return m_page->lines; }

private:
    QWebView m_view;
    ConsolePage* m_page = new ConsolePage; // owned by the view
};

class ChatLinkTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_app = new TempAppDir;
        s_app->copyFromBuild(QStringLiteral("html/js"));
        QFile probe(TempAppDir::sourceDir() + QStringLiteral("/tests/pages/social/chatLinkProbe.html"));
        probe.open(QIODevice::ReadOnly);
        s_app->writeFile(QStringLiteral("html/chatLinkProbe.html"), probe.readAll());
        s_chat = new ChatServer({kDemo, kChen, kZhou});
    }
    static void TearDownTestSuite()
    {
        delete s_chat;
        delete s_app;
    }
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(s_app->filePath(QStringLiteral("html/js/strophe.js"))))
            << "the build copies strophe.js into the application folder";
        ASSERT_TRUE(s_chat->ok()) << s_chat->error().toStdString();
    }
    static QString page() { return s_app->filePath(QStringLiteral("html/chatLinkProbe.html")); }

    static TempAppDir* s_app;
    static ChatServer* s_chat;
};
TempAppDir* ChatLinkTest::s_app = nullptr;
ChatServer* ChatLinkTest::s_chat = nullptr;

TEST_F(ChatLinkTest, PersonMessagesGoBothWaysWithTheirTextAndKind)
{
    LinkView demo(page()), chen(page());
    demo.start(*s_chat, kDemo, s_chat->password());
    chen.start(*s_chat, kChen, s_chat->password());
    ASSERT_TRUE(demo.waitOnline());
    ASSERT_TRUE(chen.waitOnline());

    // Markup, quotes, a backslash, a line break and U+2028 arrive as sent.
    const QString hostile = QStringLiteral("你好 <b>\"x\"</b> & 'y' \\ end\nline") + QChar(0x2028)
                            + QStringLiteral("z");
    demo.js(QStringLiteral("ChatLink.sendChat(%1, %2, 'txt')").arg(quoted(kChen), quoted(hostile)));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('message') === 1")));
    QVariantMap got = chen.last(QStringLiteral("message"));
    EXPECT_EQ(got.value("from").toString(), kDemo);
    EXPECT_EQ(got.value("to").toString(), kChen);
    EXPECT_FALSE(got.value("group").toBool());
    EXPECT_EQ(got.value("text").toString(), hostile);
    EXPECT_EQ(got.value("kind").toString(), QStringLiteral("txt"));

    chen.js(QStringLiteral("ChatLink.sendChat(%1, '/httpd/temp/voice01.amr', 'audio')").arg(quoted(kDemo)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') === 1")));
    got = demo.last(QStringLiteral("message"));
    EXPECT_EQ(got.value("from").toString(), kChen);
    EXPECT_EQ(got.value("text").toString(), QStringLiteral("/httpd/temp/voice01.amr"));
    EXPECT_EQ(got.value("kind").toString(), QStringLiteral("audio"));
}

TEST_F(ChatLinkTest, AGroupNoticeReachesTheOtherMembersOfTheGroupOnly)
{
    LinkView demo(page()), chen(page()), zhou(page());
    demo.start(*s_chat, kDemo, s_chat->password());
    chen.start(*s_chat, kChen, s_chat->password());
    zhou.start(*s_chat, kZhou, s_chat->password());
    ASSERT_TRUE(demo.waitOnline() && chen.waitOnline() && zhou.waitOnline());
    // 周杰 is not in this group: the others are.
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(kGroup)));
    chen.js(QStringLiteral("ChatLink.setGroups([%1, ''])").arg(quoted(kGroup)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('groupPresent') === 1")));

    const QString notice = QStringLiteral("<notice>高级产品经理|2|上海|2024-04-01|欢迎推荐</notice>");
    demo.js(QStringLiteral("ChatLink.sendGroup(%1, %2, 'txt')").arg(quoted(kGroup), quoted(notice)));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('message') === 1")));
    const QVariantMap got = chen.last(QStringLiteral("message"));
    EXPECT_TRUE(got.value("group").toBool());
    EXPECT_EQ(got.value("to").toString(), kGroup);
    EXPECT_EQ(got.value("from").toString(), kDemo);
    EXPECT_EQ(got.value("text").toString(), notice);

    // A reply in the group: the sender does not get its own message back.
    chen.js(QStringLiteral("ChatLink.sendGroup(%1, '收到', 'txt')").arg(quoted(kGroup)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') === 1")));
    EXPECT_EQ(demo.last(QStringLiteral("message")).value("text").toString(), QStringLiteral("收到"));
    waitUntil([] { return false; }, 500);
    EXPECT_EQ(chen.count(QStringLiteral("message")), 1);
    EXPECT_EQ(zhou.count(QStringLiteral("message")), 0);

    // Leaving the group (the list no longer names it) ends its messages.
    chen.js(QStringLiteral("ChatLink.setGroups([])"));
    waitUntil([] { return false; }, 300);
    demo.js(QStringLiteral("ChatLink.sendGroup(%1, '还在吗', 'txt')").arg(quoted(kGroup)));
    waitUntil([] { return false; }, 800);
    EXPECT_EQ(chen.count(QStringLiteral("message")), 1);
}

TEST_F(ChatLinkTest, AMessageToAUserWhoIsOfflineArrivesAtTheNextLogin)
{
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->password());
    ASSERT_TRUE(demo.waitOnline());
    demo.js(QStringLiteral("ChatLink.sendChat(%1, '明天面试', 'txt')").arg(quoted(kZhou)));
    waitUntil([] { return false; }, 300);

    LinkView zhou(page());
    zhou.start(*s_chat, kZhou, s_chat->password());
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("count('message') === 1")));
    EXPECT_EQ(zhou.last(QStringLiteral("message")).value("text").toString(), QStringLiteral("明天面试"));
    EXPECT_EQ(zhou.last(QStringLiteral("message")).value("from").toString(), kDemo);
}

TEST_F(ChatLinkTest, AFriendRequestAndItsAcceptanceReachThePeers)
{
    LinkView zhou(page()), chen(page());
    zhou.start(*s_chat, kZhou, s_chat->password());
    chen.start(*s_chat, kChen, s_chat->password());
    ASSERT_TRUE(zhou.waitOnline() && chen.waitOnline());
    zhou.js(QStringLiteral("ChatLink.requestFriend(%1)").arg(quoted(kChen)));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('friendRequest') === 1")));
    EXPECT_EQ(chen.js(QStringLiteral("last('friendRequest')")).toString(), kZhou);
    chen.js(QStringLiteral("ChatLink.acceptFriend(%1)").arg(quoted(kZhou)));
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("count('friendAccepted') === 1")));
    EXPECT_EQ(zhou.js(QStringLiteral("last('friendAccepted')")).toString(), kChen);

    // Being told of a group: the invitation names the group and its sender.
    chen.js(QStringLiteral("ChatLink.inviteToGroup(%1, '招聘交流群', [%2])").arg(quoted(kGroup), quoted(kZhou)));
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("count('groupJoined') === 1")));
    const QVariantMap joined = zhou.last(QStringLiteral("groupJoined"));
    EXPECT_EQ(joined.value("group").toString(), kGroup);
    EXPECT_EQ(joined.value("name").toString(), QStringLiteral("招聘交流群"));
    EXPECT_EQ(joined.value("from").toString(), kChen);
}

TEST_F(ChatLinkTest, AWrongPasswordIsRefusedAndNoSecretReachesALog)
{
    LinkView demo(page());
    demo.start(*s_chat, kDemo, QStringLiteral("wrongpw000000"));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('status') === 'refused'")));
    EXPECT_FALSE(demo.js(QStringLiteral("ChatLink.isOnline()")).toBool());
    demo.start(*s_chat, kDemo, s_chat->password());
    ASSERT_TRUE(demo.waitOnline());
    demo.js(QStringLiteral("ChatLink.disconnect()"));

    const QByteArray logs = s_chat->logs();
    EXPECT_FALSE(logs.isEmpty());
    EXPECT_FALSE(logs.contains(s_chat->password().toUtf8()));
    EXPECT_FALSE(logs.contains("wrongpw000000"));
    EXPECT_FALSE(demo.console().join('\n').contains(s_chat->password()));
}

} // namespace
