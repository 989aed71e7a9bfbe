// A large account, the demo account's pool grown to N resumes on the
// stand-in server and already synchronised locally ("ours" is the client):
//
//   PeriodicPass/N/ours        the once-a-minute pass over an unchanged pool:
//                              wall time, the client's CPU (counter cpu_s)
//                              and that CPU as a share of a core over the
//                              minute (idle_pct)
//   PeriodicPass/N/reference   the floor of such a pass: one raw POST of the
//                              relation list, its bytes read and dropped
//   ComparingPass/N/ours       a pass after a local write (it compares the
//                              whole list and finds nothing to write), with
//                              a reader searching the pool's first page all
//                              along: its longest and median wait
//                              (reader_max_ms, reader_median_ms)
//   ComparingPass/N/reference  the same reader with no pass running
//   Login/N/ours               login to the main window shown (the login's
//                              pass runs behind it), and the pool's first
//                              page read right then (pool_page_ms)
//   Login/N/reference          the same for the seed account (a small pool)
//
// Run with QT_QPA_PLATFORM=offscreen (or under Xvfb).
//
// Environment:
//   QK_BENCH_LARGE_SIZES  pool sizes, comma-separated (default "100000")
//   QK_BENCH_DIR          where the grown server database and the
//                         synchronised local database of each size are kept
//                         between runs (default <temp>/qk_large_bench); the
//                         first run of a size synchronises it once
#include "bench/framework/BenchSupport.h"
#include "bench/framework/PoolServer.h"
#include "convert/SearchRecords.h"
#include "data/center/DataCenterResumeFiles.h"
#include "data/localdb/LocalDbOpt.h"
#include "soap/common/Envelope.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

namespace {

QString benchDir()
{
    const QString dir = qEnvironmentVariable("QK_BENCH_DIR", QDir::tempPath() + QStringLiteral("/qk_large_bench"));
    QDir().mkpath(dir);
    return dir;
}

QString localFile()
{
    return g_appDir->filePath(QStringLiteral("qk_db_local.db"));
}

bool layLocal(const QString& from)
{
    const QString file = localFile();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
    return QFile::copy(from, file);
}

void writeSettings(const PoolServer& server)
{
    QFile ini(g_appDir->filePath(QStringLiteral("ini/system.ini")));
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write(server.settings().toUtf8());
}

// The stand-in with the demo pool grown to `count` (0: the seed as it is),
// and the local database synchronised with it, both kept in benchDir().
struct Account
{
    int count = 0;
    PoolServer server;
    QString synced; // the synchronised local database
    QString error;

    bool prepare()
    {
        const QString tag = count ? QString::number(count) : QStringLiteral("seed");
        const QString serverCopy = benchDir() + QStringLiteral("/standin-%1.db").arg(tag);
        synced = benchDir() + QStringLiteral("/local-%1.db").arg(tag);
        if (QFile::exists(serverCopy) && QFile::exists(synced)) {
            QFile::copy(serverCopy, server.dbPath());
            if (!server.start())
                return fail("the stand-in did not start");
            writeSettings(server);
            return true;
        }
        std::fprintf(stderr, "preparing a pool of %s resumes (once) ...\n", tag.toUtf8().constData());
        if (!server.start())
            return fail("the stand-in did not start");
        server.stop();
        if (count && !server.grow(count))
            return fail("could not grow the pool");
        QFile::remove(serverCopy);
        QFile::copy(server.dbPath(), serverCopy);
        if (!server.start())
            return fail("the stand-in did not start");
        writeSettings(server);
        // The first synchronisation, through the data center.
        if (!freshLocalDatabase())
            return fail("no fresh local database");
        DataCenterOpt* center = DataCenterOpt::instance();
        AppContext::instance().init();
        center->setLoginMode(LoginModeOnline);
        QString message;
        if (center->login(QStringLiteral("hr_demo"), QStringLiteral("demo1234"), message) != 0)
            return fail("login refused: " + message);
        int result = 1;
        for (int attempt = 0; attempt < 3 && result != 0; ++attempt)
            result = center->syncUserData(nullptr, nullptr);
        AppContext::instance().shutdown();
        if (result != 0)
            return fail("the first synchronisation did not complete");
        QFile::remove(synced);
        return QFile::copy(localFile(), synced) || fail("could not keep the synchronised database");
    }
    bool fail(const QString& why)
    {
        error = why;
        return false;
    }
    ~Account() { server.stop(); }
};

std::map<int, std::unique_ptr<Account>> g_accounts;

Account* account(benchmark::State& state, int count)
{
    auto& a = g_accounts[count];
    if (!a) {
        a = std::make_unique<Account>();
        a->count = count;
        if (!a->prepare())
            state.SkipWithError(a->error.toUtf8().constData());
    }
    if (!a->error.isEmpty())
        return nullptr;
    // Each account's stand-in runs all along; the client goes to this one's
    // (the seed account's reference after a larger pool would otherwise
    // log in to the larger pool and synchronise all of it).
    writeSettings(a->server);
    return a.get();
}

// Why the last synchronisation did not complete, as its log says.
QString whyNot()
{
    const DataCenterOpt::SyncSummary summary = DataCenterOpt::instance()->lastSyncSummary();
    return summary.message + QLatin1Char(' ') + summary.details.join(QStringLiteral("; "));
}

// Logged in online through the data center on a copy of the synchronised
// database, with the login's own (comparing) pass done.
bool loginDirectly(Account& a)
{
    if (!layLocal(a.synced))
        return false;
    AppContext::instance().init();
    DataCenterOpt* center = DataCenterOpt::instance();
    center->setLoginMode(LoginModeOnline);
    QString message;
    return center->login(QStringLiteral("hr_demo"), QStringLiteral("demo1234"), message) == 0
           && center->syncUserData(nullptr, nullptr) == 0;
}

// The pool's first page, as the talent-pool list reads it.
bool poolPage(LocalDbOpt& db)
{
    QVector<TalentCatalogRecord> catalogs;
    db.queryTalentCatalogs(QString::fromLatin1(kOwner), catalogs, false);
    QVector<QString> ids;
    for (const TalentCatalogRecord& c : catalogs)
        ids << QString::fromStdString(c.id);
    SearcherConditionRecord condition;
    condition.hrId = kOwner;
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = 20;
    QVector<ResumeRecord> rows;
    return db.searchResumes(ids, condition, page, rows);
}

void periodicPass(benchmark::State& state, int count)
{
    Account* a = account(state, count);
    if (!a)
        return;
    DataCenterOpt* center = DataCenterOpt::instance();
    // Two passes: the login's compares, the next finds its own writes' mark.
    if (!loginDirectly(*a) || center->syncUserData(nullptr, nullptr) != 0) {
        state.SkipWithError(("could not log in and synchronise: " + center->getLastError()).toUtf8().constData());
        AppContext::instance().shutdown();
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const double before = cpuSecondsOfThisProcess();
        QElapsedTimer timer;
        timer.start();
        const int result = center->syncUserData(nullptr, nullptr);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        cpu += cpuSecondsOfThisProcess() - before;
        if (result != 0) {
            state.SkipWithError(("the pass did not complete: " + whyNot()).toUtf8().constData());
            break;
        }
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["idle_pct"] = benchmark::Counter(cpu / 60.0 * 100.0, benchmark::Counter::kAvgIterations);
    AppContext::instance().shutdown();
}

size_t dropAnswer(char*, size_t size, size_t n, void* count)
{
    *static_cast<size_t*>(count) += size * n;
    return size * n;
}

void rawRelationList(benchmark::State& state, int count)
{
    Account* a = account(state, count);
    if (!a)
        return;
    const std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                             "xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\" "
                             "xmlns:ns1=\"http://impl.service.sychronous.hr.example.com\"><SOAP-ENV:Body>"
                             "<ns1:queryResumeIds><ns1:hrId>"
                             + std::string(kOwner)
                             + "</ns1:hrId></ns1:queryResumeIds></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    const std::string url = "http://127.0.0.1:" + std::to_string(a->server.port)
                            + "/hr/services/SyncService.SyncServiceHttpSoap11Endpoint/";
    // The session of a login, as the client sends it.
    if (!loginDirectly(*a)) {
        state.SkipWithError("the login failed");
        return;
    }
    const auto session = qk::soap::sessionProof();
    const std::string cookie = std::string("Cookie: ") + qk::soap::kSessionCookie + "="
                               + (session ? *session : std::string());
    double cpu = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const double before = cpuSecondsOfThisProcess();
        QElapsedTimer timer;
        timer.start();
        CURL* curl = curl_easy_init();
        curl_slist* headers = curl_slist_append(
            nullptr, "Content-Type: application/soap+xml; charset=utf-8; action=\"urn:queryResumeIds\"");
        headers = curl_slist_append(headers, cookie.c_str());
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, dropAnswer);
        bytes = 0;
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &bytes);
        const bool ok = curl_easy_perform(curl) == CURLE_OK;
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        cpu += cpuSecondsOfThisProcess() - before;
        if (!ok || bytes < size_t(count) * 100) {
            state.SkipWithError("the raw list did not come");
            break;
        }
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["idle_pct"] = benchmark::Counter(cpu / 60.0 * 100.0, benchmark::Counter::kAvgIterations);
    state.counters["answer_mb"] = double(bytes) / 1e6;
    AppContext::instance().shutdown();
}

// A reader searching the pool's first page on a thread of its own until
// told to stop; its waits in milliseconds.
struct Reader
{
    std::atomic<bool> stop{false};
    std::vector<double> waits;
    std::thread thread;

    void start(LocalDbOpt& db)
    {
        thread = std::thread([this, &db] {
            while (!stop) {
                QElapsedTimer t;
                t.start();
                poolPage(db);
                waits.push_back(t.nsecsElapsed() / 1e6);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    void end(benchmark::State& state)
    {
        stop = true;
        thread.join();
        std::sort(waits.begin(), waits.end());
        state.counters["reader_max_ms"] = waits.empty() ? -1 : waits.back();
        state.counters["reader_median_ms"] = waits.empty() ? -1 : waits[waits.size() / 2];
        state.counters["reader_pages"] = double(waits.size());
    }
};

void comparingPass(benchmark::State& state, int count, bool pass)
{
    Account* a = account(state, count);
    if (!a)
        return;
    DataCenterOpt* center = DataCenterOpt::instance();
    if (!loginDirectly(*a)) {
        state.SkipWithError(
            ("could not log in and synchronise: " + center->getLastError() + QLatin1Char(' ') + whyNot())
                .toUtf8()
                .constData());
        AppContext::instance().shutdown();
        return;
    }
    LocalDbOpt& db = center->localDb();
    std::map<std::string, TalentCatalogPoolRecord> one;
    Reader reader;
    double cpu = 0;
    poolPage(db);
    reader.start(db);
    for (auto _ : state) {
        state.PauseTiming();
        // A write the pass finds nothing in: the same row again.
        QVector<TalentCatalogPoolRecord> rows;
        db.queryPoolEntries({QStringLiteral("q0000000-0000-4000-9000-000000000100")}, rows);
        if (!rows.isEmpty())
            db.savePoolResumes(rows);
        state.ResumeTiming();
        const double before = cpuSecondsOfThisProcess();
        QElapsedTimer timer;
        timer.start();
        if (pass && center->syncUserData(nullptr, nullptr) != 0) {
            state.SkipWithError(("the pass did not complete: " + whyNot()).toUtf8().constData());
            break;
        }
        if (!pass)
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        cpu += cpuSecondsOfThisProcess() - before;
    }
    reader.end(state);
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    AppContext::instance().shutdown();
}

// Login through the login window to the main window shown; the pool's first
// page read at once, while the login's pass runs.
void loginToMainWindow(benchmark::State& state, int count)
{
    Account* a = account(state, count);
    if (!a)
        return;
    DataCenterResumeFiles resumeFiles(*DataCenterOpt::instance());
    setResumeFileStore(&resumeFiles);
    Obj_UserDataLoading::lingerMs = 0;
    double page = 0, passEnd = 0;
    for (auto _ : state) {
        if (!layLocal(a->synced)) {
            state.SkipWithError("could not lay the local database");
            break;
        }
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
        // The end of the login's pass is watched from the moment its dialog
        // exists: a short pass may end before the main window shows.
        bool ended = false;
        bool watching = false;
        const auto watch = [&] {
            if (watching || !window.syncDialog)
                return;
            watching = true;
            QObject::connect(window.syncDialog->pageObject(), &Obj_Base::ObjMsg, &window, [&](const ObjMessage& m) {
                if (m.type() != OM_StartTimer || ended)
                    return;
                ended = true;
                passEnd += timer.nsecsElapsed() / 1e9;
            });
        };
        processUntil([&] {
            watch();
            return window.exitCode >= 0 || (window.isVisible() && window.syncDialog);
        });
        if (window.exitCode >= 0) {
            state.SkipWithError(
                ("the login did not reach the main window: " + DataCenterOpt::instance()->getLastError())
                    .toUtf8()
                    .constData());
            break;
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        QElapsedTimer pageTimer;
        pageTimer.start();
        poolPage(DataCenterOpt::instance()->localDb());
        page += pageTimer.nsecsElapsed() / 1e6;
        // The login's pass ends before the window is shut down. The shutdown
        // quits the application's event loop; it runs inside that loop, as
        // in the program, so that the quit ends it instead of the next
        // login window's loop.
        processUntil([&] { return ended; });
        QTimer::singleShot(0, &window, [&window] { window.shutdownWindow(); });
        QCoreApplication::exec();
    }
    state.counters["pool_page_ms"] = benchmark::Counter(page, benchmark::Counter::kAvgIterations);
    state.counters["pass_end_s"] = benchmark::Counter(passEnd, benchmark::Counter::kAvgIterations);
    setResumeFileStore(nullptr);
}

std::vector<int> sizes()
{
    std::vector<int> out;
    for (const QString& part :
         qEnvironmentVariable("QK_BENCH_LARGE_SIZES", QStringLiteral("100000")).split(',', Qt::SkipEmptyParts))
        if (part.trimmed().toInt() > 0)
            out.push_back(part.trimmed().toInt());
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initWidgetResources();
    installPageFactory();
    prepareAppDir();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    DataCenterOpt* center = DataCenterOpt::instance();
    ServiceCallOpt calls(center->config(), center->localFiles());
    center->setServiceCalls(&calls);
    const auto add = [](const std::string& name, auto fn, int iterations) {
        benchmark::RegisterBenchmark(name.c_str(), fn)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    };
    for (int n : sizes()) {
        const std::string s = std::to_string(n);
        add(
            "PeriodicPass/" + s + "/ours", [n](benchmark::State& st) { periodicPass(st, n); }, 5);
        add(
            "PeriodicPass/" + s + "/reference", [n](benchmark::State& st) { rawRelationList(st, n); }, 5);
        add(
            "ComparingPass/" + s + "/ours", [n](benchmark::State& st) { comparingPass(st, n, true); }, 3);
        add(
            "ComparingPass/" + s + "/reference", [n](benchmark::State& st) { comparingPass(st, n, false); }, 3);
        add(
            "Login/" + s + "/ours", [n](benchmark::State& st) { loginToMainWindow(st, n); }, 3);
        add(
            "Login/" + s + "/reference", [](benchmark::State& st) { loginToMainWindow(st, 0); }, 3);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    center->setServiceCalls(nullptr);
    g_accounts.clear();
    delete g_appDir;
    return 0;
}
