#pragma once
// The platform's chat server for a test: Prosody on a free loopback port
// with a private configuration and data folder (standin/chat/chat_server.py),
// the named accounts registered with one chat password made for this
// server. Stopped, with its data, when the object goes away.
//
//   ChatServer chat({kDemoAccount, kChenAccount});
//   ASSERT_TRUE(chat.ok()) << chat.error();
//   app.writeFile("ini/system.ini", endpoints + chat.settings());

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace qk::test {

class ChatServer
{
public:
    // accountIds: the platform account ids to register; standinDb: a
    // stand-in database file whose live accounts are registered too.
    explicit ChatServer(const QStringList& accountIds, const QString& standinDb = QString());
    ~ChatServer();
    ChatServer(const ChatServer&) = delete;
    ChatServer& operator=(const ChatServer&) = delete;

    bool ok() const { return m_port > 0; }
    QString error() const { return m_error; }
    int port() const { return m_port; }
    QString url() const;    // the BOSH address the chat page connects to
    QString domain() const; // the host part of every chat address
    QString password() const { return m_password; }
    // The client's settings lines for this server ("chatServerUrl",
    // "chatDomain", "chatPassword").
    QString settings() const;
    // Prosody's folder: configuration, data, pid and log files.
    QString folder() const { return m_dir.path(); }
    // Everything Prosody and its launcher wrote to their logs so far.
    QByteArray logs() const;
    // Stops the server (its data stays until the object goes away).
    void stop();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_password;
    QString m_error;
    int m_port = 0;
};

} // namespace qk::test
