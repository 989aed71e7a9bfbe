/*
 * Runs the chat server and its clients as Python child processes of the test. The constructor
 * starts the launcher and waits for the line that announces its port; the BOSH address comes from
 * that port, while standard clients use the c2s port read from a file in the server's folder.
 * credential() writes straight into the platform database, where only a hash is kept, so the
 * secret it returns is the one copy to log in with. A failed start leaves the port at 0 and a
 * message in m_error.
 */
#include "tests/support/ChatServer.h"

#include "tests/support/WaitUntil.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace qk::test {

// The result of start() shows only through ok() and error(). With 0 no port is asked for, so the
// launcher picks one.
ChatServer::ChatServer(const QString& platformDb) : m_platformDb(platformDb)
{
    start(0);
}

ChatServer::~ChatServer()
{
    stop();
}

// True once the launcher has announced its port. Each failure sets m_port to 0, which makes ok()
// false.
bool ChatServer::start(int port)
{
    QStringList args{QStringLiteral(QK_CHAT_SERVER_SCRIPT), QStringLiteral("--dir"), m_dir.filePath("prosody"),
                     QStringLiteral("--platform-db"), m_platformDb};
    if (port > 0)
        args << QStringLiteral("--port") << QString::number(port);
    // Standard output is searched for the announcement, so errors must not mix into it; they are
    // kept for the message below.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"), args);
    if (!m_process.waitForStarted(60000)) {
        m_error = QStringLiteral("chat server launcher did not start");
        m_port = 0;
        return false;
    }
    // The line may come in pieces, so it is gathered here. A timeout and an early exit are both
    // judged by the text gathered.
    QByteArray out;
    waitUntil(
        [&] {
            m_process.waitForReadyRead(20);
            out += m_process.readAllStandardOutput();
            return out.contains('\n') || m_process.state() == QProcess::NotRunning;
        },
        // Generous: the launcher gives a slow Prosody two minutes and ends
        // at once when it cannot start it.
        150000);
    const QByteArray line = out.trimmed();
    if (!line.startsWith("listening on ")) {
        m_error = QStringLiteral("chat server did not start: ")
                  + QString::fromUtf8(m_process.readAllStandardError() + logs());
        m_port = 0;
        stop();
        return false;
    }
    // "listening on " is 13 characters long, so "listening on 5280" gives 5280.
    m_port = line.mid(13).toInt();
    // Without this file m_c2sPort keeps its earlier value, 0 on a first start, and the start still
    // succeeds.
    QFile c2s(m_dir.filePath(QStringLiteral("prosody/c2s.port")));
    if (c2s.open(QIODevice::ReadOnly))
        m_c2sPort = c2s.readAll().trimmed().toInt();
    return true;
}

// stop() leaves m_port alone, so the same port is asked for again. After a failed start it is 0
// and the launcher picks a new one.
bool ChatServer::restart()
{
    const int port = m_port;
    stop();
    return start(port);
}

QString ChatServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/http-bind").arg(m_port);
}

QString ChatServer::domain() const
{
    return QStringLiteral("localhost");
}

// Empty when the database could not be opened or the row not written. Each call adds a row and
// leaves earlier ones in place.
QString ChatServer::credential(const QString& accountId) const
{
    // Qt keeps connections by name for the whole program, so each call needs a name of its own.
    static std::atomic<int> count{0};
    QByteArray raw(24, Qt::Uninitialized);
    // The 24 bytes are filled as six 32-bit words and make a secret of 48 hex characters.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), raw.size() / 4);
    const QString secret = QString::fromLatin1(raw.toHex());
    const QString name = QStringLiteral("chat-credential-%1").arg(++count);
    bool ok = false;
    {
        // This handle and the query must be gone before removeDatabase(), hence the inner block.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_platformDb);
        if (db.open()) {
            QSqlQuery q(db);
            // Waits up to ten seconds for another program's lock instead of failing at once.
            q.exec(QStringLiteral("PRAGMA busy_timeout = 10000"));
            q.prepare(QStringLiteral("INSERT INTO chat_credential (account_id, secret_hash, issue_time) "
                                     "VALUES (?, ?, ?)"));
            q.addBindValue(accountId);
            // The hash covers the 48 hex characters, not the 24 raw bytes.
            q.addBindValue(
                QString::fromLatin1(QCryptographicHash::hash(secret.toLatin1(), QCryptographicHash::Sha256).toHex()));
            q.addBindValue(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            ok = q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok ? secret : QString();
}

QString ChatServer::settings() const
{
    return QStringLiteral("chatServerUrl=%1\nchatDomain=%2\n").arg(url(), domain());
}

// Files that cannot be opened are left out, so this also serves a start that failed early.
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

QVector<QVariantMap> ChatServer::peer(const QString& accountId, const QString& secret, const QStringList& actions,
                                      int timeoutMs, const std::function<void(const QVariantMap&)>& onLine) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QK_PEER_SECRET"), secret);
    p.setProcessEnvironment(env);
    // The timeout is passed in seconds: 1500 ms becomes 1.5.
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral(QK_XMPP_PEER_SCRIPT), QStringLiteral("--port"), QString::number(m_c2sPort),
                        QStringLiteral("--jid"), accountId + QLatin1Char('@') + domain(), QStringLiteral("--timeout"),
                        QString::number(timeoutMs / 1000.0)}
                + actions);
    QVector<QVariantMap> out;
    QByteArray pending;
    // Whole lines as they come; the last one once the peer has ended.
    const auto take = [&](bool ended) {
        pending += p.readAllStandardOutput();
        int end;
        // A piece without a line end stays in pending until the rest comes; once the peer has
        // ended it counts as a line itself.
        while ((end = pending.indexOf('\n')) >= 0 || (ended && !pending.isEmpty())) {
            const QByteArray line = end >= 0 ? pending.left(end) : pending;
            pending.remove(0, end >= 0 ? end + 1 : pending.size());
            const QJsonDocument doc = QJsonDocument::fromJson(line);
            // Output that is not a JSON object is dropped and never reaches onLine.
            if (!doc.isObject())
                continue;
            out << doc.object().toVariantMap();
            if (onLine)
                onLine(out.last());
        }
    };
    // The peer keeps to the time itself (it says so); a little more here
    // for it to end and print that.
    waitUntil(
        [&] {
            // waitForFinished() is also false for a process that had already ended or never
            // started, hence the look at the state.
            const bool ended = p.waitForFinished(20) || p.state() == QProcess::NotRunning;
            take(false);
            return ended;
        },
        timeoutMs + 10000);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }
    take(true);
    return out;
}

// The caller owns the process, and destroying it kills the client. Null when its output did not
// begin with "ready".
std::unique_ptr<QProcess> ChatServer::silentBoshClient(const QString& accountId, const QString& secret,
                                                       bool readsArchive) const
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QK_PEER_SECRET"), secret);
    p->setProcessEnvironment(env);
    QStringList args{QStringLiteral(QK_BOSH_CLIENT_SCRIPT), url(), accountId + QLatin1Char('@') + domain()};
    if (readsArchive)
        args << QStringLiteral("--archive");
    p->start(QStringLiteral("/usr/bin/python3"), args);
    QByteArray said;
    waitUntil(
        [&] {
            p->waitForReadyRead(20);
            said += p->readAllStandardOutput();
            return said.contains('\n') || p->state() == QProcess::NotRunning;
        },
        20000);
    if (!said.startsWith("ready"))
        return nullptr;
    return p;
}

// Does nothing when no process runs, so it can be called repeatedly.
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
