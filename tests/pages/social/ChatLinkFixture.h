#pragma once
// The chat link tests' fixture: chat page links (html/js/chatLink.js over
// the build's strophe.js) in offscreen web views, against the stand-in and
// the loopback chat server that one test program shares.

#include "tests/standin/StandinLogin.h"
#include "tests/standin/StandinProcess.h"
#include "tests/support/ChatServer.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <iostream>
#include <memory>


namespace chatlink {

using qk::test::ChatServer;
using qk::test::StandinProcess;


const QString kDemo = QStringLiteral("a0000000-0000-4000-8000-000000000001");
const QString kChen = QStringLiteral("a0000000-0000-4000-8000-000000000002");
const QString kZhou = QStringLiteral("a0000000-0000-4000-8000-000000000003");
const QString kGroup = QStringLiteral("171006120000821");
const QString kSub = QStringLiteral("a0000000-0000-4000-8000-000000000004");
const QString kPosition = QStringLiteral("p0000000-0000-4000-8000-000000000001");

inline QString u(const char* text)
{
    return QString::fromUtf8(text);
}

inline QString quoted(const QString& text)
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
        waitUntil([&] { return loaded; }, 60000);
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
        const bool ok = waitUntil([&] { return js(QStringLiteral("!!(") + condition + QLatin1Char(')')).toBool(); },
                                  ms);
        if (!ok)
            std::cerr << "waiting for " << condition.toStdString()
                      << "\nevents: " << js(QStringLiteral("JSON.stringify(events)")).toString().toStdString()
                      << "\nconsole: " << m_page->lines.join(QLatin1Char('\n')).toStdString() << std::endl;
        return ok;
    }
    // marks: what an earlier login kept; unsent: the messages it did not get out.
    void start(const ChatServer& chat, const QString& id, const QString& password, const QString& marks = QString(),
               const QString& unsent = QString()) const
    {
        js(QStringLiteral("start(%1, %2, %3, %4, %5, %6)")
               .arg(quoted(chat.url()), quoted(chat.domain()), quoted(id), quoted(password), quoted(marks),
                    quoted(unsent)));
    }
    // What the link asked to keep for the next login.
    QString marks() const { return js(QStringLiteral("marks || ''")).toString(); }
    QStringList texts() const { return js(QStringLiteral("texts()")).toStringList(); }
    bool waitOnline() const
    {
        const bool ok = waitFor(QStringLiteral("last('status') === 'online'"));
        if (!ok)
            ADD_FAILURE() << "not online; events: "
                          << js(QStringLiteral("JSON.stringify(events)")).toString().toStdString()
                          << "\nconsole: " << m_page->lines.join(QLatin1Char('\n')).toStdString();
        return ok;
    }
    // Online, and the server has taken the link's presence: the catch-up
    // asked after it has its answer. A hint the server sends only to an
    // available client (a room's headline) reaches it from then on.
    bool waitAvailable() const
    {
        return waitOnline() && waitFor(QStringLiteral("chatLinkParts.base.L.catchingUp === 0"));
    }
    QVariantMap last(const QString& kind) const { return js(QStringLiteral("last(%1)").arg(quoted(kind))).toMap(); }
    int count(const QString& kind) const { return js(QStringLiteral("count(%1)").arg(quoted(kind))).toInt(); }
    // The server has handled all the link sent so far, and all it sent the
    // link before has arrived: the answer to a ping sent now has come.
    bool waitHandled() const
    {
        const int ping = js(QStringLiteral(
                                "window.pings = (window.pings || 0) + 1; (function (n) {"
                                " var L = chatLinkParts.base.L;"
                                " L.conn.sendIQ($iq({ type: 'get', to: Strophe.getDomainFromJid(L.conn.jid) })"
                                ".c('ping', { xmlns: 'urn:xmpp:ping' }), function () { window.pong = n; });"
                                " }(window.pings)); window.pings"))
                             .toInt();
        return waitFor(QStringLiteral("window.pong === %1").arg(ping));
    }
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
        s_standin = new StandinProcess;
        s_chat = new ChatServer(s_standin->databasePath());
    }
    static void TearDownTestSuite()
    {
        delete s_chat;
        delete s_standin;
        delete s_app;
    }
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(s_app->filePath(QStringLiteral("html/js/strophe.js"))))
            << "the build copies strophe.js into the application folder";
        ASSERT_TRUE(s_chat->ok()) << s_chat->error().toStdString();
    }
    static QString page() { return s_app->filePath(QStringLiteral("html/chatLinkProbe.html")); }
    // The platform's side of a test: a statement on the stand-in's data.
    static bool platform(const QString& sql, const QVariantList& values = {})
    {
        const QString name = QStringLiteral("platform-%1").arg(++s_statements);
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(s_standin->databasePath());
            if (db.open()) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("PRAGMA busy_timeout = 10000"));
                q.prepare(sql);
                for (const QVariant& v : values)
                    q.addBindValue(v);
                ok = q.exec();
            }
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }
    // A new group of the platform with these members (the first owns it).
    static QString newGroup(const QStringList& members)
    {
        const QString id = QStringLiteral("17100612%1").arg(++s_groups, 7, 10, QLatin1Char('0'));
        platform(QStringLiteral("INSERT INTO chat_group (id, name, owner_account_id, create_time) "
                                "VALUES (?, '新的群', ?, '2024-04-01 09:00:00')"),
                 {id, members.value(0)});
        for (const QString& m : members)
            addMember(id, m);
        return id;
    }
    // The platform makes the account a member now (its join time, as its
    // handlers write it).
    static bool addMember(const QString& group, const QString& account)
    {
        return platform(QStringLiteral("INSERT INTO chat_group_member (group_id, account_id, join_time, joined_ms) "
                                       "VALUES (?, ?, datetime('now', 'localtime'), "
                                       "CAST((julianday('now') - 2440587.5) * 86400000.0 AS INTEGER))"),
                        {group, account});
    }
    // The chat server's archives, read without a lock: its SQLite driver
    // waits for no reader, so a commit that met a reader's lock failed and
    // left its transaction, and its lock, open until the next write (an
    // empty room makes none). The reads are retried, so a page caught in
    // the middle of a write only delays the answer.
    static void openArchives(QSqlDatabase& db, const ChatServer* server = nullptr)
    {
        const QUrl file = QUrl::fromLocalFile((server ? server : s_chat)->folder()
                                              + QStringLiteral("/prosody/data/archives.sqlite"));
        db.setDatabaseName(file.toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    }
    // How many rows of the room's archive in the chat server's store hold
    // the text (read from the file: the chat server looks at no member list).
    static int archivedInRoom(const QString& group, const QString& text) { return archived(text, group); }
    // How many rows of the chat server's archives (every user's and room's,
    // or the room's alone) hold the text.
    static int archived(const QString& text, const QString& group = QString(), const ChatServer* server = nullptr)
    {
        int found = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("archived"));
            openArchives(db, server);
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT count(*) FROM prosodyarchive WHERE instr(value, ?) > 0 AND (? = '' "
                                         "OR (store = 'muc_log' AND lower(user) = ?))"));
                q.addBindValue(text);
                q.addBindValue(group.isNull() ? QString(u("")) : group);
                q.addBindValue(group.isNull() ? QString(u("")) : group);
                if (q.exec() && q.next())
                    found = q.value(0).toInt();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("archived"));
        return found;
    }
    static QString room(const QString& group) { return group + QStringLiteral("@conference.localhost"); }
    static QString jid(const QString& account) { return account + QStringLiteral("@localhost"); }
    static void pause(int ms)
    {
        waitUntil([] { return false; }, ms);
    }

    inline static TempAppDir* s_app = nullptr;
    inline static StandinProcess* s_standin = nullptr;
    inline static ChatServer* s_chat = nullptr;
    inline static int s_statements = 0;
    inline static int s_groups = 0;
};

} // namespace chatlink
