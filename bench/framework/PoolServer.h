#pragma once
// The stand-in server with a grown talent pool, CPU time of processes, and
// the shipped local database laid afresh: shared by the benchmarks that log
// in online against the stand-in.
#include "bench/framework/BenchSupport.h"

#include <QSaveFile>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace benchsupport {

inline double cpuSecondsOfThisProcess()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec)
           + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// User and system time of another process, from /proc/<pid>/stat.
inline double cpuSecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which ends with the last ')'.
    const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (f.size() < 13)
        return 0;
    return (f[11].toDouble() + f[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// A relay in a process of its own between the client and the stand-in
// that counts the bytes the stand-in sends (its sockets' bytes are not in
// its /proc io counters). sent() asks for the count so far.
class ByteRelay
{
public:
    bool start(int target)
    {
        static const char* const script = R"(
import socket, sys, threading
total = [0]
lock = threading.Lock()
def pipe(a, b, count):
    try:
        while True:
            data = a.recv(1 << 16)
            if not data:
                break
            if count:
                with lock:
                    total[0] += len(data)
            b.sendall(data)
    except OSError:
        pass
    for s in (a, b):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
def serve(listener, target):
    while True:
        c, _ = listener.accept()
        u = socket.create_connection(("127.0.0.1", target))
        threading.Thread(target=pipe, args=(c, u, False), daemon=True).start()
        threading.Thread(target=pipe, args=(u, c, True), daemon=True).start()
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(64)
threading.Thread(target=serve, args=(listener, int(sys.argv[1])), daemon=True).start()
print(listener.getsockname()[1], flush=True)
for line in sys.stdin:
    with lock:
        print(line.strip(), total[0], flush=True)
)";
        m_process.start(QStringLiteral("python3"),
                        {QStringLiteral("-c"), QString::fromUtf8(script), QString::number(target)});
        if (!m_process.waitForStarted(5000) || !m_process.waitForReadyRead(10000))
            return false;
        port = m_process.readLine().trimmed().toInt();
        return port > 0;
    }
    // Each question is numbered and its answer found by its number: an
    // answer late under load is not taken for the next one's.
    double sent()
    {
        const QByteArray asked = QByteArray::number(++m_asked);
        m_process.write(asked + '\n');
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            while (m_process.canReadLine()) {
                const QList<QByteArray> answer = m_process.readLine().trimmed().split(' ');
                if (answer.size() == 2 && answer[0] == asked)
                    return answer[1].toDouble();
            }
            m_process.waitForReadyRead(1000);
        }
        return 0;
    }
    ~ByteRelay()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port = 0;

private:
    QProcess m_process;
    int m_asked = 0;
};

// This process's memory: the peak resident size since the last reset, and
// the largest anonymous (heap) and file-backed (mapped files) parts seen by
// a sampler meanwhile, in MB.
class PeakMemory
{
public:
    PeakMemory()
    {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly))
            reset.write("5");
        m_thread = std::thread([this] {
            while (!m_stop) {
                sample();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~PeakMemory() { stop(); }
    void stop()
    {
        if (m_thread.joinable()) {
            m_stop = true;
            m_thread.join();
            sample();
        }
    }
    double peakMb() { return field("VmHWM:"); }
    double anonMb() const { return m_anon; }
    double fileMb() const { return m_file; }

private:
    static double field(const char* name, const QByteArray& status)
    {
        const int at = status.indexOf(name);
        if (at < 0)
            return 0;
        const int end = status.indexOf('\n', at);
        return status.mid(at + int(qstrlen(name)), end - at - int(qstrlen(name)))
                   .trimmed()
                   .split(' ')
                   .value(0)
                   .toDouble()
               / 1024.0;
    }
    static QByteArray status()
    {
        QFile f(QStringLiteral("/proc/self/status"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    double field(const char* name) { return field(name, status()); }
    void sample()
    {
        const QByteArray s = status();
        m_anon = std::max(m_anon.load(), field("RssAnon:", s));
        m_file = std::max(m_file.load(), field("RssFile:", s));
    }
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_anon{0}, m_file{0};
};

// The seeded account the benchmarks log in with: its HR user id.
inline const char* const kOwner = "h0000000-0000-4000-8000-000000000001";

// The stand-in server with a talent pool of `count` resumes.
struct PoolServer
{
    QTemporaryDir dir;
    QProcess process;
    int port = 0;

    bool start()
    {
        process.start(QStringLiteral(QK_BUILD_APP_DIR "/standin_server"),
                      {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), dbPath(),
                       QStringLiteral("--clock-file"), dir.filePath(QStringLiteral("clock"))});
        if (!process.waitForStarted(5000))
            return false;
        QElapsedTimer t;
        t.start();
        while (port == 0 && t.elapsed() < 10000) {
            process.waitForReadyRead(50);
            const auto m = QRegularExpression(QStringLiteral("listening on (\\d+)"))
                               .match(QString::fromUtf8(process.readAllStandardOutput()));
            if (m.hasMatch())
                port = m.captured(1).toInt();
        }
        return port > 0;
    }
    void stop()
    {
        process.terminate();
        process.waitForFinished(5000);
        port = 0;
    }
    double cpuSeconds() const { return cpuSecondsOf(process.processId()); }
    // Its resident memory now (MB).
    double rssMb() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        return 0;
    }
    // A statement run on its database beside it, as another client's
    // request would change it.
    bool change(const QString& sql) const
    {
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("change"));
            db.setDatabaseName(dbPath());
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            QSqlQuery q(db);
            ok = db.open() && q.exec(sql) && q.numRowsAffected() > 0;
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("change"));
        return ok;
    }
    QString dbPath() const { return dir.filePath(QStringLiteral("standin.db")); }
    // The platform's clock `days` ahead of this machine's from now on (it
    // reads its clock file again when the file changes).
    bool setDaysAhead(int days) const
    {
        QSaveFile clock(dir.filePath(QStringLiteral("clock")));
        return clock.open(QIODevice::WriteOnly) && clock.write(QByteArray::number(qint64(days) * 86400)) > 0
               && clock.commit();
    }

    // "INSERT INTO table (columns) SELECT ..." copying the first row by
    // `order` once per series number, with some columns computed instead.
    static QString copyStatement(QSqlDatabase& db, const QString& table, const QString& order,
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
            .arg(table, columns.join(','), values.join(','), QLatin1String(kOwner), order);
    }

    // The resumes the server hands the owner: those of the owner's live
    // relations that are live themselves.
    static int poolSize(QSqlDatabase& db)
    {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SELECT count(DISTINCT r.resume_id) FROM talent_pool_relation r"
                                     " JOIN resume s ON s.id = r.resume_id AND s.del_flag = '0'"
                                     " WHERE r.owner_id = '%1' AND r.del_flag = '0'")
                          .arg(QLatin1String(kOwner)))
                       && q.next()
                   ? q.value(0).toInt()
                   : -1;
    }

    // Copies the owner's first resume until the owner's pool holds `count`:
    // one statement per table over a series of numbers.
    bool grow(int count)
    {
        bool ok = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("grow"));
            db.setDatabaseName(dbPath());
            ok = db.open();
            QSqlQuery q(db);
            const int have = ok ? poolSize(db) : -1;
            ok = have >= 0;
            const QString series =
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %2),")
                    .arg(have)
                    .arg(count)
                + QStringLiteral(" copy(rid) AS (SELECT 'r0000000-0000-4000-9000-' || printf('%012d', i) FROM n) ");
            const QString rid = QStringLiteral("rid");
            ok = ok && have < count && db.transaction()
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
            ok = ok && poolSize(db) == count;
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("grow"));
        return ok;
    }

    // Forgets the pool rows noted for adoption that already have their
    // relation (as the copies of grow() do): a platform adopts them once,
    // at the first list asked after they came, and a bench that starts from
    // a kept copy would time that adoption at every run.
    void settle() const
    {
        change(QStringLiteral("DELETE FROM pool_row_pending WHERE EXISTS (SELECT 1 FROM talent_pool_relation t "
                              "WHERE t.catalog_id = pool_row_pending.catalog_id "
                              "AND t.resume_id = pool_row_pending.resume_id)"));
    }

    // The endpoint settings, at the stand-in's port or another (a relay's).
    QString settings(int at = 0) const
    {
        QString out;
        const QRegularExpression re(QStringLiteral("QK_STANDIN_SERVICE\\(\\s*(\\w+)::\\w+\\s*,[^,]*,\\s*\"([^\"]+)\""));
        QDirIterator it(QStringLiteral(QK_SOURCE_DIR "/standin/handlers"), {QStringLiteral("*.cpp")});
        while (it.hasNext()) {
            QFile f(it.next());
            f.open(QIODevice::ReadOnly);
            auto m = re.globalMatch(QString::fromUtf8(f.readAll()));
            while (m.hasNext()) {
                const auto match = m.next();
                QString name = match.captured(1);
                if (name == QLatin1String("AccountService"))
                    name = QStringLiteral("AccountInfo");
                out += name + QStringLiteral("=http://127.0.0.1:") + QString::number(at ? at : port) + match.captured(2)
                       + QLatin1Char('\n');
            }
        }
        return out;
    }
};

// The local database as shipped: nothing synchronised yet.
inline bool freshLocalDatabase()
{
    const QString file = g_appDir->filePath(QStringLiteral("qk_db_local.db"));
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
    return QFile::copy(QStringLiteral(QK_BUILD_APP_DIR "/qk_db_local.db"), file);
}

} // namespace benchsupport
