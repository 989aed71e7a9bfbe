#include "StandinProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace qk::test {

QString StandinProcess::programPath()
{
    return QDir(qEnvironmentVariable("QK_APP_BUILD_DIR")).filePath(QStringLiteral("standin_server"));
}

StandinProcess::StandinProcess(const QStringList& extraArgs, int timeoutMs, const QString& program)
    : m_extraArgs(extraArgs), m_program(program.isEmpty() ? programPath() : program)
{
    start(0, timeoutMs);
}

bool StandinProcess::restart(int timeoutMs)
{
    const int port = m_port;
    stop();
    m_port = 0;
    start(port, timeoutMs);
    return m_port == port;
}

void StandinProcess::start(int port, int timeoutMs)
{
    QStringList args;
    args << QStringLiteral("--port") << QString::number(port) << QStringLiteral("--db") << databasePath();
    args << m_extraArgs;
    m_process.start(m_program, args);
    if (!m_process.waitForStarted(timeoutMs))
        return;
    QByteArray out;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(100);
        out += m_process.readAllStandardOutput();
        int at = out.indexOf("listening on ");
        int eol = out.indexOf('\n', at);
        if (at >= 0 && eol > at) {
            m_port = out.mid(at + 13, eol - at - 13).trimmed().toInt();
            break;
        }
    }
}

StandinProcess::~StandinProcess()
{
    stop();
}

void StandinProcess::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
}

std::string StandinProcess::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

QString StandinProcess::endpointSettings() const
{
    QString out;
    const QRegularExpression re(QStringLiteral("QK_STANDIN_SERVICE\\(\\s*(\\w+)::\\w+\\s*,[^,]*,\\s*\"([^\"]+)\""));
    QDirIterator it(qEnvironmentVariable("QK_SOURCE_DIR") + QStringLiteral("/standin/handlers"),
                    {QStringLiteral("*.cpp")});
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        auto m = re.globalMatch(QString::fromUtf8(f.readAll()));
        while (m.hasNext()) {
            const auto match = m.next();
            QString name = match.captured(1);
            if (name == QLatin1String("AccountService"))
                name = QStringLiteral("AccountInfo");
            else if (name == QLatin1String("VdManagerService"))
                name = QStringLiteral("VdManager");
            out += name + QStringLiteral("=http://127.0.0.1:") + QString::number(m_port) + match.captured(2)
                   + QLatin1Char('\n');
        }
    }
    return out;
}

QByteArray StandinProcess::errorOutput()
{
    return m_process.readAllStandardError();
}

namespace {

const char* const kDemoOwner = "h0000000-0000-4000-8000-000000000001";

// "INSERT INTO table (columns) SELECT ..." copying the owner's first row by
// `order` once per number of the series, with some columns computed.
QString copyStatement(QSqlDatabase& db, const QString& table, const QString& order,
                      const QMap<QString, QString>& computed)
{
    QStringList columns, values;
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (q.next()) {
        const QString column = q.value(1).toString();
        columns << column;
        values << computed.value(column, column);
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM copy,"
                          " (SELECT * FROM %1 WHERE owner_id = '%4' ORDER BY %5 LIMIT 1)")
        .arg(table, columns.join(','), values.join(','), QLatin1String(kDemoOwner), order);
}

} // namespace

bool StandinProcess::growDemoPool(int resumes)
{
    const QString name = QStringLiteral("grow-%1").arg(quintptr(this));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        QSqlQuery q(db);
        int have = -1;
        if (db.open()
            && q.exec(QStringLiteral("SELECT count(DISTINCT r.resume_id) FROM talent_pool_relation r "
                                     "JOIN resume s ON s.id = r.resume_id AND s.del_flag = '0' "
                                     "WHERE r.owner_id = '%1' AND r.del_flag = '0'")
                          .arg(QLatin1String(kDemoOwner)))
            && q.next())
            have = q.value(0).toInt();
        const QString series =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %2),")
                .arg(have)
                .arg(resumes)
            + QStringLiteral(" copy(rid) AS (SELECT 'r0000000-0000-4000-9000-' || printf('%012d', i) FROM n) ");
        const QString rid = QStringLiteral("rid");
        ok = have >= 0 && have < resumes && db.transaction()
             && q.exec(series
                       + copyStatement(db, QStringLiteral("resume"), QStringLiteral("id"),
                                       {{QStringLiteral("id"), rid},
                                        {QStringLiteral("js_id"), QStringLiteral("'j' || substr(rid, 2)")}}))
             && q.exec(series
                       + copyStatement(db, QStringLiteral("catalog_resume"), QStringLiteral("resume_id"),
                                       {{QStringLiteral("resume_id"), rid}}))
             && q.exec(series
                       + copyStatement(db, QStringLiteral("talent_pool_relation"), QStringLiteral("id"),
                                       {{QStringLiteral("id"), QStringLiteral("'q' || substr(rid, 2)")},
                                        {QStringLiteral("resume_id"), rid}}));
        ok = ok ? db.commit() : (db.rollback(), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace qk::test
