// From an online login against the stand-in server to the main window with
// a synchronised talent pool of 1,000 resumes. Run with
// QT_QPA_PLATFORM=offscreen (or under Xvfb).
#include "bench/framework/BenchSupport.h"

namespace {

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
    QString dbPath() const { return dir.filePath(QStringLiteral("standin.db")); }

    // Copies the first seeded resume until the pool holds `count`.
    bool grow(int count)
    {
        bool ok = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("grow"));
            db.setDatabaseName(dbPath());
            ok = db.open();
            QSqlQuery q(db);
            ok = ok && q.exec(QStringLiteral("SELECT count(*) FROM resume")) && q.next();
            const int have = ok ? q.value(0).toInt() : 0;
            db.transaction();
            for (int i = have; ok && i < count; ++i) {
                const QString n = QString::number(i).rightJustified(12, QLatin1Char('0'));
                const QString rid = QStringLiteral("r0000000-0000-4000-9000-") + n;
                ok = q.exec(QStringLiteral(
                         "INSERT INTO resume SELECT '%1', 'j' || substr('%1', 2), resume_name, name, gender, birthday,"
                         " mobile_phone, email, max_edu, max_school, work_long, last_company, hope_professional,"
                         " hope_industry, work_locations, self_evaluation, source_from, owner_id, vo_xml,"
                         " create_time, last_modify_time, del_flag FROM resume ORDER BY id LIMIT 1").arg(rid))
                     && q.exec(QStringLiteral(
                         "INSERT INTO catalog_resume SELECT catalog_id, '%1', owner_id, create_time, del_flag"
                         " FROM catalog_resume ORDER BY resume_id LIMIT 1").arg(rid))
                     && q.exec(QStringLiteral(
                         "INSERT INTO talent_pool_relation SELECT 'q' || substr('%1', 2), catalog_id, '%1', owner_id,"
                         " tp_id, ir_id, create_time, last_modify_by, last_modify_by_name, last_modify_time, del_flag"
                         " FROM talent_pool_relation ORDER BY id LIMIT 1").arg(rid));
            }
            ok = db.commit() && ok;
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

// From the online login's click to the main window shown and the first
// synchronisation of a pool of 1,000 resumes finished (the time to the
// window alone is reported as the counter "shown_ms").
void BM_LoginToSynchronisedPool1000(benchmark::State& state)
{
    PoolServer server;
    if (!server.start()) {
        state.SkipWithError("stand-in server did not start");
        return;
    }
    server.stop();
    if (!server.grow(1000) || !server.start()) {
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
    Obj_UserDataLoading::lingerMs = 0;
    for (auto _ : state) {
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
        processUntil([&] { return window.isVisible() && window.syncDialog; });
        const double shown = timer.nsecsElapsed() / 1e6;
        bool done = false;
        QObject::connect(window.syncDialog->pageObject(), &Obj_Base::ObjMsg,
                         [&](const ObjMessage& message) { done = done || message.type() == OM_StartTimer; });
        processUntil([&] { return done; });
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        state.counters["shown_ms"] = shown;
        window.shutdownWindow();
    }
    center->setServiceCalls(nullptr);
    server.stop();
}
BENCHMARK(BM_LoginToSynchronisedPool1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);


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
