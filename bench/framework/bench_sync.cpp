// From an online login against the stand-in server to the main window with
// a synchronised talent pool of 1,000 and of 10,000 resumes. Each iteration
// is one run of the program: a fresh local database, the login, the first
// synchronisation, and the application's event loop until the window shuts
// down. Run with QT_QPA_PLATFORM=offscreen (or under Xvfb).
#include "bench/framework/BenchSupport.h"
#include "data/center/DataCenterResumeFiles.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

double cpuSecondsOfThisProcess()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec)
           + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// User and system time of another process, from /proc/<pid>/stat.
double cpuSecondsOf(qint64 pid)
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

// The seeded account the benchmark logs in with: its HR user id.
const char* const kOwner = "h0000000-0000-4000-8000-000000000001";

// The stand-in server with a talent pool of `count` resumes.
struct PoolServer
{
    QTemporaryDir dir;
    QProcess process;
    int port = 0;

    bool start()
    {
        process.start(QStringLiteral(QK_BUILD_APP_DIR "/standin_server"),
                      {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), dbPath()});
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
    QString dbPath() const { return dir.filePath(QStringLiteral("standin.db")); }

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

    QString settings() const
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
                out += name + QStringLiteral("=http://127.0.0.1:") + QString::number(port) + match.captured(2)
                       + QLatin1Char('\n');
            }
        }
        return out;
    }
};

// The local database as shipped: nothing synchronised yet.
bool freshLocalDatabase()
{
    const QString file = g_appDir->filePath(QStringLiteral("qk_db_local.db"));
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
    return QFile::copy(QStringLiteral(QK_BUILD_APP_DIR "/qk_db_local.db"), file);
}

// Resumes and live pool relations the local database holds.
std::pair<int, int> localPool()
{
    std::pair<int, int> counts{-1, -1};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(g_appDir->filePath(QStringLiteral("qk_db_local.db")));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*) FROM JS_Resume")) && q.next())
                counts.first = q.value(0).toInt();
            if (q.exec(QStringLiteral("SELECT count(DISTINCT res_id) FROM HR_Talent_Pool_Resume WHERE del_flag = '0'"))
                && q.next())
                counts.second = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return counts;
}

// From the online login's click to the first synchronisation of a pool of
// range(0) resumes finished (the time to the main window alone is the
// counter "shown_ms"). The counters "client_cpu_s" and "server_cpu_s" are
// the CPU time of the whole client process (every thread) and of the
// stand-in server over the iteration.
void BM_LoginToSynchronisedPool(benchmark::State& state)
{
    const int count = int(state.range(0));
    PoolServer server;
    if (!server.start()) {
        state.SkipWithError("stand-in server did not start");
        return;
    }
    server.stop();
    if (!server.grow(count) || !server.start()) {
        state.SkipWithError("could not grow the stand-in pool");
        return;
    }
    QFile ini(g_appDir->filePath(QStringLiteral("ini/system.ini")));
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write(server.settings().toUtf8());
    ini.close();
    DataCenterOpt* center = DataCenterOpt::instance();
    ServiceCallOpt calls(center->config(), center->localFiles());
    center->setServiceCalls(&calls);
    DataCenterResumeFiles resumeFiles(*center);
    setResumeFileStore(&resumeFiles);
    Obj_UserDataLoading::lingerMs = 0;
    bool failed = false;
    for (auto _ : state) {
        if (!freshLocalDatabase()) {
            state.SkipWithError("could not lay a fresh local database");
            failed = true;
            break;
        }
        const double clientCpu = cpuSecondsOfThisProcess();
        const double serverCpu = server.cpuSeconds();
        AppContext::instance().init();
        QElapsedTimer timer;
        UpdateW::Seam::queueAnswer(0);
        LoginWnd::Seam::queueAction([&](LoginWnd* w) {
            w->findChild<QLineEdit*>(QStringLiteral("txtUsername"))->setText(QStringLiteral("hr_demo"));
            w->findChild<QLineEdit*>(QStringLiteral("txtPwd"))->setText(QStringLiteral("demo1234"));
            timer.start();
            w->findChild<QPushButton*>(QStringLiteral("btnOnlineLogin"))->click();
        });
        MainWnd window(nullptr);
        processUntil([&] { return window.exitCode >= 0 || (window.isVisible() && window.syncDialog); });
        if (window.exitCode >= 0) {
            state.SkipWithError("the login did not reach the main window");
            failed = true;
            break;
        }
        const double shown = timer.nsecsElapsed() / 1e6;
        double synced = 0;
        // The end of the run shuts the window down, which ends the
        // application's event loop as it ends the program.
        QObject::connect(window.syncDialog->pageObject(), &Obj_Base::ObjMsg, &window, [&](const ObjMessage& message) {
            if (message.type() != OM_StartTimer || synced > 0)
                return;
            synced = timer.nsecsElapsed() / 1e9;
            window.shutdownWindow();
        });
        QCoreApplication::exec();
        state.SetIterationTime(synced);
        state.counters["shown_ms"] = shown;
        state.counters["client_cpu_s"] = cpuSecondsOfThisProcess() - clientCpu;
        state.counters["server_cpu_s"] = server.cpuSeconds() - serverCpu;
        const std::pair<int, int> pool = localPool();
        if (pool.first != count || pool.second != count) {
            state.SkipWithError(QStringLiteral("%1 resumes and %2 pool entries arrived of %3")
                                    .arg(pool.first)
                                    .arg(pool.second)
                                    .arg(count)
                                    .toUtf8()
                                    .constData());
            failed = true;
            break;
        }
    }
    if (!failed)
        state.counters["resumes"] = count;
    setResumeFileStore(nullptr);
    center->setServiceCalls(nullptr);
    server.stop();
}
BENCHMARK(BM_LoginToSynchronisedPool)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initWidgetResources();
    installPageFactory();
    prepareAppDir();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_appDir;
    return 0;
}
