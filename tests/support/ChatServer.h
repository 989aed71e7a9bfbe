#pragma once
// The platform's chat server for a test: Prosody on free loopback ports
// with a private configuration and data folder (standin/chat/chat_server.py),
// reading its accounts, their chat credentials and the groups from a
// stand-in server's database. Stopped, with its data, when the object goes
// away.
//
//   ChatServer chat(standin.databasePath());
//   ASSERT_TRUE(chat.ok()) << chat.error();
//   app.writeFile("ini/system.ini", endpoints + chat.settings());
//   peer.login(kChen, chat.credential(kChen));

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QVector>

#include <functional>
#include <memory>

namespace qk::test {

class ChatServer
{
public:
    explicit ChatServer(const QString& platformDb);
    ~ChatServer();
    ChatServer(const ChatServer&) = delete;
    ChatServer& operator=(const ChatServer&) = delete;

    bool ok() const { return m_port > 0; }
    QString error() const { return m_error; }
    int port() const { return m_port; }
    // The port of standard XMPP clients (c2s).
    int c2sPort() const { return m_c2sPort; }
    QString url() const;    // the BOSH address the chat page connects to
    QString domain() const; // the host part of every chat address
    // A fresh chat credential of the account, issued as the platform's
    // login issues one (the test plays the platform for another user).
    QString credential(const QString& accountId) const;
    // The client's settings lines for this server ("chatServerUrl",
    // "chatDomain").
    QString settings() const;
    // Prosody's folder: configuration, data, pid and log files.
    QString folder() const { return m_dir.path(); }
    // Everything Prosody and its launcher wrote to their logs so far.
    QByteArray logs() const;
    // Stops the server (its data stays until the object goes away).
    void stop();
    // Starts it again on the same ports and data after stop().
    bool restart();

    // A standard XMPP client (tests/support/xmpp_peer.py, Debian's
    // slixmpp) logged in as the account with the secret, running the
    // actions; what it printed, one map per line. The event loop runs
    // meanwhile; onLine, when given, hears each line as it is printed (so a
    // test can act once the peer has logged in).
    QVector<QVariantMap> peer(const QString& accountId, const QString& secret, const QStringList& actions,
                              int timeoutMs = 60000,
                              const std::function<void(const QVariantMap&)>& onLine = nullptr) const;
    // A client over BOSH (tests/support/bosh_client.py) that logs in and
    // then stops talking, as one that was killed; running once it said so.
    // readsArchive: it asked for its archive first, as the chat page does.
    std::unique_ptr<QProcess> silentBoshClient(const QString& accountId, const QString& secret,
                                               bool readsArchive = false) const;

private:
    bool start(int port);

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_platformDb;
    QString m_error;
    int m_port = 0;
    int m_c2sPort = 0;
};

} // namespace qk::test
