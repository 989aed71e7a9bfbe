#include "tests/support/ChatServer.h"

#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRandomGenerator>

namespace qk::test {

namespace {
// A chat password of the deployment's form: seven lower-case letters and
// six digits, new for every server.
QString newPassword()
{
    QString out;
    QRandomGenerator* random = QRandomGenerator::system();
    for (int i = 0; i < 7; ++i)
        out += QChar('a' + int(random->bounded(26)));
    for (int i = 0; i < 6; ++i)
        out += QChar('0' + int(random->bounded(10)));
    return out;
}
} // namespace

ChatServer::ChatServer(const QStringList& accountIds, const QString& standinDb) : m_password(newPassword())
{
    QStringList args{QStringLiteral(QK_CHAT_SERVER_SCRIPT), QStringLiteral("--dir"), m_dir.filePath("prosody")};
    for (const QString& id : accountIds)
        args << QStringLiteral("--account") << id;
    if (!standinDb.isEmpty())
        args << QStringLiteral("--accounts-db") << standinDb;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QK_CHAT_PWD"), m_password);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"), args);
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("chat server launcher did not start");
        return;
    }
    QByteArray out;
    waitUntil(
        [&] {
            m_process.waitForReadyRead(20);
            out += m_process.readAllStandardOutput();
            return out.contains('\n') || m_process.state() == QProcess::NotRunning;
        },
        30000);
    const QByteArray line = out.trimmed();
    if (!line.startsWith("listening on ")) {
        m_error = QStringLiteral("chat server did not start: ")
                  + QString::fromUtf8(m_process.readAllStandardError() + logs());
        stop();
        return;
    }
    m_port = line.mid(13).toInt();
}

ChatServer::~ChatServer()
{
    stop();
}

QString ChatServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/http-bind").arg(m_port);
}

QString ChatServer::domain() const
{
    return QStringLiteral("localhost");
}

QString ChatServer::settings() const
{
    return QStringLiteral("chatServerUrl=%1\nchatDomain=%2\nchatPassword=%3\n").arg(url(), domain(), m_password);
}

QByteArray ChatServer::logs() const
{
    QByteArray all;
    for (const char* name : {"prosody.out", "prosody.log", "prosody.err"}) {
        QFile f(m_dir.filePath(QStringLiteral("prosody/") + QLatin1String(name)));
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    return all;
}

void ChatServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The launcher stops Prosody on SIGTERM and waits for it.
    m_process.terminate();
    if (!m_process.waitForFinished(15000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

} // namespace qk::test
