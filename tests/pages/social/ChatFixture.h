#pragma once
// What the chat window tests share: the seeded accounts, a suite whose
// client talks to a loopback chat server, and another user's chat client
// (a chat link of its own in a page of its own, driven by script).

#include "tests/pages/PageHarness.h"
#include "tests/pages/social/ChatDriver.h"
#include "tests/support/ChatServer.h"
#include "tests/support/TestText.h"

#include "data/center/DataCenterOpt.h"
#include "pages/social/ChatMain.h"
#include "pages/social/ZQConn.h"

#include <QFile>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWebFrame>
#include <QWebPage>
#include <gtest/gtest.h>

namespace qk::test {

// The seeded recruiters (hr_demo logs in) and their group.
inline const QString kDemo = QStringLiteral("a0000000-0000-4000-8000-000000000001");
inline const QString kChen = QStringLiteral("a0000000-0000-4000-8000-000000000002");
inline const QString kZhou = QStringLiteral("a0000000-0000-4000-8000-000000000003");
inline const QString kGroup = QStringLiteral("171006120000821");
// How long a test waits for what the chat server must bring: as long as a
// loaded machine (or the thread sanitizer) may take; the test program's own
// time-out bounds the run.
inline constexpr int kChatWaitMs = 150000;

// A text as a single-quoted script string.
inline QString quoted(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    out.replace(QChar(0x2028), QLatin1String("\\u2028")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// Another user's chat client, online as `id` once its link has connected.
class ChatPeer
{
public:
    ChatPeer(const QString& page, const ChatServer& chat, const QString& id)
    {
        bool loaded = false;
        QObject::connect(&m_page, &QWebPage::loadFinished, [&loaded](bool) { loaded = true; });
        m_page.mainFrame()->load(QUrl::fromLocalFile(page));
        waitUntil([&] { return loaded && js(QStringLiteral("typeof start === 'function'")).toBool(); }, 60000);
        js(QStringLiteral("start(%1, %2, %3, %4)")
               .arg(quoted(chat.url()), quoted(chat.domain()), quoted(id), quoted(chat.credential(id))));
    }
    ~ChatPeer()
    {
        js(QStringLiteral("ChatLink.disconnect()"));
        waitUntil([] { return false; }, 200);
    }
    QVariant js(const QString& script) { return m_page.mainFrame()->evaluateJavaScript(script); }
    bool waitFor(const QString& condition, int ms = 15000)
    {
        return waitUntil([&] { return js(QStringLiteral("!!(") + condition + QLatin1Char(')')).toBool(); }, ms);
    }
    QVariantMap lastMessage() { return js(QStringLiteral("last('message')")).toMap(); }
    void say(const QString& to, const QString& text)
    {
        js(QStringLiteral("ChatLink.sendChat(%1, %2, 'txt')").arg(quoted(to), quoted(text)));
    }

private:
    QWebPage m_page;
};

// A suite of chat window tests: one client and one chat server for all of
// them. A suite starts them in its SetUpTestSuite with startChat().
class ChatSuite : public ::testing::Test
{
protected:
    // Takes the client, starts a chat server on its stand-in's accounts and
    // groups, points the client at it and gives it the page other users'
    // clients run in.
    static void startChat(OnlineClient* client)
    {
        s_client = client;
        if (!s_client->ok())
            return;
        s_chat = new ChatServer(s_client->server().databasePath());
        if (!s_chat->ok())
            return;
        ConfigOpt& config = s_client->center()->config();
        config.setValue(QStringLiteral("chatServerUrl"), s_chat->url());
        config.setValue(QStringLiteral("chatDomain"), s_chat->domain());
        QFile probe(TempAppDir::sourceDir() + QStringLiteral("/tests/pages/social/chatLinkProbe.html"));
        probe.open(QIODevice::ReadOnly);
        s_client->appDir().writeFile(QStringLiteral("html/chatLinkProbe.html"), probe.readAll());
    }
    static void TearDownTestSuite()
    {
        delete s_chat;
        delete s_client;
        s_chat = nullptr;
        s_client = nullptr;
    }
    // Each test starts without menus popping up and with the default state.
    void SetUp() override
    {
        ASSERT_TRUE(s_client->ok()) << s_client->error().toStdString();
        ASSERT_TRUE(s_chat && s_chat->ok()) << (s_chat ? s_chat->error().toStdString() : std::string());
        ChatMain::popMenus = false;
        s_client->center()->setPersonalConfig(QStringLiteral("zq_default_state"), QString());
    }

    static QString peerPage() { return s_client->appDir().filePath(QStringLiteral("html/chatLinkProbe.html")); }
    // The name a colleague goes by in the chat: the real name on file.
    static QString realName(const QString& accountId)
    {
        return s_client->serverValue(QStringLiteral("SELECT real_name FROM account WHERE id = ?"), {accountId})
            .toString();
    }
    static QString nickname(const QString& accountId)
    {
        return s_client->serverValue(QStringLiteral("SELECT nick_name FROM account WHERE id = ?"), {accountId})
            .toString();
    }
    // The chat window's actions on the platform have come back.
    static bool settle(ChatMain& window)
    {
        return waitUntil([&] { return !window.chatPageObject().actionRunning(); }, 60000);
    }
    // The window's chat page has loaded its chat link and, when asked, is online.
    static bool chatPageReady(ChatMain& window, bool online = true)
    {
        ChatDriver chat(window.connection()->view);
        return chat.waitFor(online ? QStringLiteral("typeof ChatLink === 'object' && ChatLink.isOnline()")
                                   : QStringLiteral("typeof ChatLink === 'object'"),
                            kChatWaitMs);
    }

    inline static OnlineClient* s_client = nullptr;
    inline static ChatServer* s_chat = nullptr;
};

} // namespace qk::test
