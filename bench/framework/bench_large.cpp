// A large account, the demo account's pool grown to N resumes on the
// stand-in server and already synchronised locally ("ours" is the client):
//
//   PeriodicPass/N/ours        the once-a-minute pass over an unchanged pool:
//                              wall time, the client's CPU (counter cpu_s)
//                              and that CPU as a share of a core over the
//                              minute (idle_pct)
//   PeriodicPass/N/reference   the floor of such a pass: one raw POST of the
//                              relation list, its bytes read and dropped
//   LoginPass/N/unchanged      a login and its pass after a logout, on the
//                              local database the last session left, the
//                              pool unchanged since: what it costs the
//                              platform, and whether it read the whole
//                              relation list (whole_list, 0 or 1)
//   LoginPass/N/changed        the same after one resume changed on the
//                              platform between the two sessions
//   LoginPass/N/unproven       the same after another program wrote to the
//                              local database (it reads the whole list)
//   ComparingPass/N/ours       a pass after a local write (it compares the
//                              whole list and finds nothing to write), with
//                              a reader searching the pool's first page all
//                              along: its longest and median wait
//                              (reader_max_ms, reader_median_ms)
//   ComparingPass/N/reference  the same reader with no pass running
//   Login/N/ours               login to the main window shown (the login's
//                              pass runs behind it), and the pool's first
//                              page read right then (pool_page_ms)
//   Login/N/reference          the same for the seed account (a small pool);
//                              both with the time from the click to the
//                              account in the header (header_s), and what
//                              the window's login cost the platform, to
//                              its last answer: CPU of a login that finds
//                              nothing changed (platform_cpu_s), of the
//                              first on this platform (platform_first_cpu_s),
//                              bytes sent (platform_mb) and the platform's
//                              memory after the logins (platform_after_mb)
//   Login/N/changed            the same with 100 of the pool's resumes changed
//                              on the platform before each login but the
//                              first (platform_cpu_s: those logins); run
//                              last of its size, the platform keeps them
//   Login/N/newday             the same as Login/N/ours with the platform's
//                              clock a day further on before each login:
//                              each is the first of a new day, the client
//                              asking that day's recommendation line and
//                              lists (platform_cpu_s: those logins but the
//                              first); run before Login/N/changed, the
//                              platform's clock stays ahead
//   Login/N/newposition        the same as Login/N/newday with one friend's
//                              position opening and another one ending on
//                              each new day (platform_cpu_s: those logins
//                              but the first)
//   FirstSearch/N/ours         the pool's 查询 with a keyword and two
//                              filters, first of a session (a new login)
//   FirstSearch/N/reference    the same search again in that session
//   FirstSearch/N/later        the same after that search with another
//                              keyword (张) in that session
//   SearchOnScreen/N/ours      the talent-pool screen's filtered 查询 (a
//                              keyword and work years), first of a session:
//                              from the click to the new rows painted, and
//                              its two parts: to the rows in the page
//                              (rows_ms) and from them to the paint
//                              (paint_ms)
//   SearchOnScreen/N/reference the same click again in that session
//   SearchOnScreen/N/later     the same click after a search with another
//                              keyword (张) in that session
//   DeepPageOnScreen/N/ours    the same screen's jump to the middle page of
//                              the list (typed into the pager, 跳转), the
//                              first of a session
//   DeepPageOnScreen/N/reference  the same after a jump to another deep
//                              page in that session
//   Keyword/N/例, Keyword/N/张  查询 with a keyword of one character alone,
//                              the first of a session, its first page
//   Keyword/N/示例大学          the same with a keyword of four (reference)
//   Keyword/N/例/later          例 after another keyword (张) in that session
//   FirstSearch/N/changed, SearchOnScreen/N/changed, DeepPageOnScreen/N/changed,
//   Keyword/N/<keyword>/changed the first clicks above after a login whose
//                              pass brought 100 resumes changed on the
//                              platform (run last of their size)
//                              The first clicks give their longest and
//                              median (max_ms, median_ms) and the client's
//                              peak memory from the login to the click
//                              (peak_rss_mb, peak_anon_mb, peak_file_mb).
//   Idle/N/ours, Idle/seed/ours  an idle client after login: the CPU of its
//                              GUI thread (idle_gui_pct) and of the whole
//                              process (idle_all_pct), share of a core
//   Idle/seed/reference        the same for a plain window (the floor)
//   SyncThenPass/N/ours        a first synchronisation into a fresh local
//                              database and the pass after it: the peak
//                              memory of each (sync_peak_mb, pass_peak_mb)
//                              beside the logged-in client's (base_mb), and
//                              what the pass after costs the platform
//                              (pass_s, pass_platform_cpu_s, pass_platform_mb)
//   SearchDuringSyncOnScreen/N/ours  the talent-pool screen of the logged-in
//                              client (maximised) and its filtered 查询
//                              clicked while the window's periodic pass
//                              writes 100 resumes changed on the platform:
//                              from the click to the new rows painted
//                              (search_ms, the longest search_max_ms), the
//                              longest the GUI thread's event loop was held
//                              over the pass and the refresh after it
//                              (gap_max_ms, a 5 ms timer's late tick;
//                              gap_at_ms when it ended), the share of clicks
//                              made while the batch was being written
//                              (during), the batch (batch_ms, first resume
//                              row to the commit after the last) and the
//                              pass (pass_s); the rows in the page alone
//                              (rows_ms, the longest rows_max_ms)
//   SearchAfterSyncBatchOnScreen/N/ours  the same click made after that
//                              batch has committed, while the pass's work
//                              after its last slice runs on (the search
//                              made ready again): 0, 80, 160, 240 and 320 ms
//                              after the commit in turn
//                              (click_after_ms, their mean)
//   SearchDuringSyncOnScreen/N/reference  the same click with no pass running
//                              (its gap over the click and a second after)
//   ChangedPass/N/relation     the pass after one resume moved to another
//                              catalogue here and on the platform
//   ChangedPass/N/resume       the pass after one resume changed on the
//                              platform (its name, as another client's save
//                              writes it): whether the new name is in the
//                              local pool after the pass (arrived, 0 or 1)
//                              Both beside PeriodicPass/N/reference (the
//                              whole list) in the same run.
//
// The passes also give the platform's CPU (platform_cpu_s) and what it sent
// (platform_mb), the platform's memory before the first pass and after the
// last (platform_start_mb, platform_after_mb), and the client's peak memory
// (peak_rss_mb; its heap and mapped-file parts peak_anon_mb and
// peak_file_mb).
//
// Run with QT_QPA_PLATFORM=offscreen (or under Xvfb; SearchDuringSyncOnScreen
// is meant for Xvfb, QT_QPA_PLATFORM=xcb, where the window paints as on a
// screen).
//
// Environment:
//   QK_BENCH_LARGE_SIZES  pool sizes, comma-separated (default "100000")
//   QK_BENCH_IDLE_SECONDS how long an idle client is watched (default 60)
//   QK_BENCH_CLICK_LOG    a file each first click's time is appended to
//                         (benchmark name and ms), to see all of them
//   QK_STEP_TRACE         "1" or a file: time stamps along a click's path
//                         (the client's and the stand-in's steps)
//   QK_BENCH_DIR          where the grown server database and the
//                         synchronised local database of each size are kept
//                         between runs (default <temp>/qk_large_bench); the
//                         first run of a size synchronises it once, and
//                         again when the local layout has changed since
#include "bench/framework/BenchSupport.h"
#include "bench/framework/PoolServer.h"
#include "convert/SearchRecords.h"
#include "data/center/DataCenterResumeFiles.h"
#include "data/localdb/LocalDbOpt.h"
#include "app/widgets/IconButton.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/MainViewWidget.h"
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QLabel>
#include <QTimer>
#include "app/widgets/StatusWidget.h"
#include "app/widgets/ToolWidget.h"
#include "soap/common/Envelope.h"
#include "platform/StepTrace.h"

#include <curl/curl.h>
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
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

// A copy of `from` in the application folder, on the disk before it is
// used: the write-back of a fresh copy of a large pool's file (a gigabyte)
// would otherwise still run at the first click, and the reads that miss
// the cache then, the client's and the platform's, wait for the disk
// behind it; a program's database was written long before its login.
bool layLocal(const QString& from)
{
    const QString file = localFile();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
    if (!QFile::copy(from, file))
        return false;
    QFile copy(file);
    return copy.open(QIODevice::ReadWrite) && ::fdatasync(copy.handle()) == 0;
}

// The search layout of a database file (its user_version; -1 unreadable).
int layoutOf(const QString& file)
{
    int version = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("layout"));
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery q(db);
        if (db.open() && q.exec(QStringLiteral("PRAGMA user_version")) && q.next())
            version = q.value(0).toInt();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("layout"));
    return version;
}

void writeSettings(const PoolServer& server, int relay = 0)
{
    QFile ini(g_appDir->filePath(QStringLiteral("ini/system.ini")));
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write(server.settings(relay).toUtf8());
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
        // A kept database of another layout would be brought up at every
        // login, and its searches would read the index as brought up: it
        // is synchronised again.
        if (QFile::exists(serverCopy) && QFile::exists(synced)
            && layoutOf(synced) == layoutOf(QStringLiteral(QK_BUILD_APP_DIR "/qk_db_local.db"))) {
            QFile::copy(serverCopy, server.dbPath());
            server.settle();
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
        server.settle();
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

// The largest memory figures of a benchmark's iterations (MB).
struct Peaks
{
    double peak = 0, anon = 0, file = 0;
    void add(PeakMemory& m)
    {
        peak = std::max(peak, m.peakMb());
        anon = std::max(anon, m.anonMb());
        file = std::max(file, m.fileMb());
    }
    void report(benchmark::State& state) const
    {
        state.counters["peak_rss_mb"] = peak;
        state.counters["peak_anon_mb"] = anon;
        state.counters["peak_file_mb"] = file;
    }
};

// `rows` of the pool's resumes changed on the platform, as another client's
// saves write them (their names, and the wish the recommendation line
// counts); each call gives them names of their own. The platform keeps them.
bool changePlatformRows(const Account& a, int rows)
{
    static int round = 0;
    ++round;
    return a.server.change(QStringLiteral("UPDATE resume SET resume_name = '登录前改过的简历%1', vo_xml = NULL, "
                                          "hope_professional = CASE WHEN hope_professional = '行政' "
                                          "THEN '510110:1002' ELSE '行政' END WHERE id BETWEEN "
                                          "'r0000000-0000-4000-9000-000000001000' AND "
                                          "'r0000000-0000-4000-9000-%2'")
                               .arg(round)
                               .arg(1000 + rows - 1, 12, 10, QLatin1Char('0')));
}

// On the platform's day `daysAhead` on, one of two friend's positions
// (each fitting resumes of the pool the other does not) opens that day and
// the other waits for a later day: the recommendation line's positions
// differ from the day before's.
bool openFriendsPosition(const Account& a, int daysAhead)
{
    const QString day = QDate::currentDate().addDays(daysAhead).toString(Qt::ISODate);
    for (int i = 0; i < 2; ++i) {
        const QString id = QStringLiteral("p7000000-0000-4000-8000-00000000076%1").arg(i);
        a.server.change(QStringLiteral("INSERT OR IGNORE INTO position (id, company_id, hr_id, name, kind, state, "
                                       "release_time) VALUES ('%1', 'c0000000-0000-4000-8000-000000000601', "
                                       "'h0000000-0000-4000-8000-000000000601', '开发岗位%2', '%3', '1', "
                                       "'2099-01-01 00:00:00')")
                            .arg(id)
                            .arg(i)
                            .arg(i ? QStringLiteral("510110:1006") : QStringLiteral("510111:1101")));
        const QString released = i == daysAhead % 2 ? day + QStringLiteral(" 00:00:01")
                                                    : QStringLiteral("2099-01-01 00:00:00");
        if (!a.server.change(
                QStringLiteral("UPDATE position SET release_time = '%1' WHERE id = '%2'").arg(released, id)))
            return false;
    }
    return true;
}

// The first clicks of sessions, one by one: their longest (max_ms) and
// median (median_ms) beside the mean the benchmark reports, and each one
// written to the file QK_BENCH_CLICK_LOG names, if any.
std::string g_running; // the benchmark that runs

struct Clicks
{
    std::vector<double> ms;
    void add(double clickMs)
    {
        ms.push_back(clickMs);
        const QString log = qEnvironmentVariable("QK_BENCH_CLICK_LOG");
        if (log.isEmpty())
            return;
        QFile f(log);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append))
            f.write(QStringLiteral("%1 %2\n").arg(QString::fromStdString(g_running)).arg(clickMs, 0, 'f', 2).toUtf8());
    }
    void report(benchmark::State& state) const
    {
        if (ms.empty())
            return;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        state.counters["max_ms"] = sorted.back();
        state.counters["median_ms"] = sorted[sorted.size() / 2];
    }
};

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

// The ids of the demo account's catalogues, as the talent-pool list takes
// them.
QVector<QString> ownerCatalogIds(LocalDbOpt& db)
{
    QVector<TalentCatalogRecord> catalogs;
    db.queryTalentCatalogs(QString::fromLatin1(kOwner), catalogs, false);
    QVector<QString> ids;
    for (const TalentCatalogRecord& c : catalogs)
        ids << QString::fromStdString(c.id);
    return ids;
}

// The pool's first page, as the talent-pool list reads it.
bool poolPage(LocalDbOpt& db)
{
    const QVector<QString> ids = ownerCatalogIds(db);
    SearcherConditionRecord condition;
    condition.hrId = kOwner;
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = 20;
    QVector<ResumeRecord> rows;
    return db.searchResumes(ids, condition, page, rows);
}

// Passes timed one by one through the counting relay: this process's and
// the platform's CPU, what the platform sent, the memory peaks.
struct TimedPasses
{
    Account& account;
    ByteRelay& relay;
    double cpu = 0, platformCpu = 0, platformBytes = 0;
    Peaks peaks = {};

    // One pass, its time the iteration's; false (the state told) if it
    // did not complete.
    bool run(benchmark::State& state)
    {
        const double before = cpuSecondsOfThisProcess();
        const double platformBefore = account.server.cpuSeconds();
        const double sentBefore = relay.sent();
        PeakMemory memory;
        QElapsedTimer timer;
        timer.start();
        const int result = DataCenterOpt::instance()->syncUserData(nullptr, nullptr);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        cpu += cpuSecondsOfThisProcess() - before;
        memory.stop();
        peaks.add(memory);
        platformCpu += account.server.cpuSeconds() - platformBefore;
        platformBytes += relay.sent() - sentBefore;
        if (result != 0)
            state.SkipWithError(("the pass did not complete: " + whyNot()).toUtf8().constData());
        return result == 0;
    }
    void report(benchmark::State& state) const
    {
        state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
        state.counters["platform_cpu_s"] = benchmark::Counter(platformCpu, benchmark::Counter::kAvgIterations);
        state.counters["platform_mb"] = benchmark::Counter(platformBytes / 1e6, benchmark::Counter::kAvgIterations);
    }
    // After the passes: the platform's memory once it settled, the peaks,
    // and the client shut down with the settings back on the platform.
    void finish(benchmark::State& state) const
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        state.counters["platform_after_mb"] = account.server.rssMb();
        peaks.report(state);
        AppContext::instance().shutdown();
        writeSettings(account.server);
    }
};

// Logged in through the counting relay, with the login's pass and the
// next (which finds its own writes' mark) done.
bool logInThroughRelay(benchmark::State& state, Account& a, ByteRelay& relay)
{
    if (!relay.start(a.server.port)) {
        state.SkipWithError("the relay did not start");
        return false;
    }
    writeSettings(a.server, relay.port);
    DataCenterOpt* center = DataCenterOpt::instance();
    if (!loginDirectly(a) || center->syncUserData(nullptr, nullptr) != 0) {
        state.SkipWithError(("could not log in and synchronise: " + center->getLastError()).toUtf8().constData());
        AppContext::instance().shutdown();
        return false;
    }
    return true;
}

void periodicPass(benchmark::State& state, int count)
{
    Account* a = account(state, count);
    if (!a)
        return;
    // What the platform sends goes through a counting relay.
    ByteRelay relay;
    if (!logInThroughRelay(state, *a, relay))
        return;
    TimedPasses passes{*a, relay};
    state.counters["platform_start_mb"] = a->server.rssMb();
    for (auto _ : state) {
        if (!passes.run(state))
            break;
    }
    passes.report(state);
    state.counters["idle_pct"] = benchmark::Counter(passes.cpu / 60.0 * 100.0, benchmark::Counter::kAvgIterations);
    passes.finish(state);
}

// One resume of the grown pool, its relation and its catalogue's sibling.
const char* const kChangedResume = "r0000000-0000-4000-9000-000000000100";

// The pass after one change: a resume moved here and on the platform
// (`resume` false), or a resume's name changed on the platform.
void changedPass(benchmark::State& state, int count, bool resume)
{
    Account* a = account(state, count);
    if (!a)
        return;
    DataCenterOpt* center = DataCenterOpt::instance();
    ByteRelay relay;
    if (!logInThroughRelay(state, *a, relay))
        return;
    QVector<TalentCatalogRecord> catalogs;
    center->localDb().queryTalentCatalogs(QString::fromLatin1(kOwner), catalogs, false);
    if (catalogs.size() < 2) {
        state.SkipWithError("fewer than two catalogues");
        AppContext::instance().shutdown();
        return;
    }
    ResumeRecord moved;
    moved.id = kChangedResume;
    TimedPasses passes{*a, relay};
    double arrived = 0;
    state.counters["platform_start_mb"] = a->server.rssMb();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        const QString name = QStringLiteral("改过的简历%1").arg(round);
        bool done = false;
        if (resume)
            done = a->server.change(
                QStringLiteral("UPDATE resume SET resume_name = '%1', vo_xml = NULL WHERE id = '%2'")
                    .arg(name, QLatin1String(kChangedResume)));
        else
            done = center->moveTalentPoolResumes({moved}, QString::fromStdString(catalogs[round % 2].id)) == 0;
        if (!done) {
            state.SkipWithError("the change was not made");
            break;
        }
        state.ResumeTiming();
        if (!passes.run(state))
            break;
        state.PauseTiming();
        ResumeRecord local;
        if (resume && center->localDb().loadResume(QString::fromLatin1(kChangedResume), local)
            && QString::fromStdString(local.resumeName) == name)
            ++arrived;
        state.ResumeTiming();
    }
    passes.report(state);
    if (resume)
        state.counters["arrived"] = benchmark::Counter(arrived, benchmark::Counter::kAvgIterations);
    passes.finish(state);
}

// What happened between two sessions: nothing, one resume's name changed
// on the platform, or another program wrote to the local database (the
// store then proves nothing).
enum class Between { Nothing, PlatformChange, LocalWriteByHand };

// Another program's write to the local database: a pool entry written as
// it was.
bool writeByHand()
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("by-hand"));
        db.setDatabaseName(localFile());
        QSqlQuery q(db);
        ok = db.open()
             && q.exec(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = del_flag "
                                      "WHERE rowid = (SELECT min(rowid) FROM HR_Talent_Pool_Resume)"));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("by-hand"));
    return ok;
}

// A login and its pass after a logout, on the local database the last
// session left (its passes done), after `between`.
void loginPass(benchmark::State& state, int count, Between between)
{
    const bool change = between == Between::PlatformChange;
    Account* a = account(state, count);
    if (!a)
        return;
    DataCenterOpt* center = DataCenterOpt::instance();
    ByteRelay relay;
    if (!logInThroughRelay(state, *a, relay))
        return;
    AppContext::instance().shutdown();
    double cpu = 0, platformCpu = 0, platformBytes = 0, whole = 0;
    Peaks peaks;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        if (change
            && !a->server.change(
                QStringLiteral("UPDATE resume SET resume_name = '%1', vo_xml = NULL WHERE id = '%2'")
                    .arg(QStringLiteral("登录前改过的简历%1").arg(round), QLatin1String(kChangedResume)))) {
            state.SkipWithError("the change was not made");
            break;
        }
        if (between == Between::LocalWriteByHand && !writeByHand()) {
            state.SkipWithError("the local database was not written");
            break;
        }
        state.ResumeTiming();
        const double before = cpuSecondsOfThisProcess();
        const double platformBefore = a->server.cpuSeconds();
        const double sentBefore = relay.sent();
        PeakMemory memory;
        QElapsedTimer timer;
        timer.start();
        AppContext::instance().init();
        center->setLoginMode(LoginModeOnline);
        QString message;
        const bool ok = center->login(QStringLiteral("hr_demo"), QStringLiteral("demo1234"), message) == 0
                        && center->syncUserData(nullptr, nullptr) == 0;
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        cpu += cpuSecondsOfThisProcess() - before;
        memory.stop();
        peaks.add(memory);
        platformCpu += a->server.cpuSeconds() - platformBefore;
        platformBytes += relay.sent() - sentBefore;
        whole += center->lastSyncSummary().wholeList ? 1 : 0;
        state.PauseTiming();
        const QString why = message + QLatin1Char(' ') + whyNot();
        AppContext::instance().shutdown();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(("the login or its pass did not complete: " + why).toUtf8().constData());
            break;
        }
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["platform_cpu_s"] = benchmark::Counter(platformCpu, benchmark::Counter::kAvgIterations);
    state.counters["platform_mb"] = benchmark::Counter(platformBytes / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["whole_list"] = benchmark::Counter(whole, benchmark::Counter::kAvgIterations);
    peaks.report(state);
    writeSettings(a->server);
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
    double cpu = 0, platformCpu = 0, platformBytes = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const double before = cpuSecondsOfThisProcess();
        const double platformBefore = a->server.cpuSeconds();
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
        platformCpu += a->server.cpuSeconds() - platformBefore;
        platformBytes += double(bytes);
        if (!ok || bytes < size_t(count) * 100) {
            state.SkipWithError("the raw list did not come");
            break;
        }
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["idle_pct"] = benchmark::Counter(cpu / 60.0 * 100.0, benchmark::Counter::kAvgIterations);
    state.counters["answer_mb"] = double(bytes) / 1e6;
    state.counters["platform_cpu_s"] = benchmark::Counter(platformCpu, benchmark::Counter::kAvgIterations);
    state.counters["platform_mb"] = benchmark::Counter(platformBytes / 1e6, benchmark::Counter::kAvgIterations);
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
    Reader reader;
    Peaks peaks;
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
        PeakMemory memory;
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
        memory.stop();
        peaks.add(memory);
    }
    reader.end(state);
    peaks.report(state);
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    AppContext::instance().shutdown();
}

// The header names the account: its name in place of the placeholder.
bool headerShown(const MainWnd& window)
{
    return window.toolBar
           && window.toolBar->accountPanel()->baseInfoButton()->textLabel()->text() != QString::fromUtf8("正在加载...");
}

// Login through the login window to the main window shown; the pool's first
// page read at once, while the login's pass runs. With `changedRows`, that
// many of the pool's resumes change on the platform before each login but
// the first (their names, and the wish the recommendation line counts).
// With `newDay`, the platform's clock moves a day on before each login;
// with `positionOpens` as well, on each new day one of two friend's
// positions opens and the other one ends (released on a later day).
void loginToMainWindow(benchmark::State& state, int count, int changedRows = 0, bool newDay = false,
                       bool positionOpens = false)
{
    Account* a = account(state, count);
    if (!a)
        return;
    // What the platform sends goes through a counting relay.
    ByteRelay relay;
    if (!relay.start(a->server.port)) {
        state.SkipWithError("the relay did not start");
        return;
    }
    writeSettings(a->server, relay.port);
    DataCenterResumeFiles resumeFiles(*DataCenterOpt::instance());
    setResumeFileStore(&resumeFiles);
    Obj_UserDataLoading::lingerMs = 0;
    double page = 0, passEnd = 0, header = 0, platformCpu = 0, platformFirstCpu = 0, platformBytes = 0;
    int logins = 0;
    // Days on past those a run without positions opening takes.
    int daysAhead = positionOpens ? 10 : 0;
    for (auto _ : state) {
        if (!layLocal(a->synced)) {
            state.SkipWithError("could not lay the local database");
            break;
        }
        if (newDay && !a->server.setDaysAhead(++daysAhead)) {
            state.SkipWithError("the platform's clock was not moved on");
            break;
        }
        if (changedRows > 0 && logins > 0 && !changePlatformRows(*a, changedRows)) {
            state.SkipWithError("the change was not made");
            break;
        }
        if (positionOpens && !openFriendsPosition(*a, daysAhead)) {
            state.SkipWithError("the friend's position was not opened");
            break;
        }
        AppContext::instance().init();
        QElapsedTimer timer;
        double platformBefore = 0, sentBefore = 0;
        UpdateW::Seam::queueAnswer(0);
        LoginWnd::Seam::queueAction([&](LoginWnd* w) {
            w->findChild<QLineEdit*>(QStringLiteral("txtUsername"))->setText(QStringLiteral("hr_demo"));
            w->findChild<QLineEdit*>(QStringLiteral("txtPwd"))->setText(QStringLiteral("demo1234"));
            timer.start();
            platformBefore = a->server.cpuSeconds();
            sentBefore = relay.sent();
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
        // From the click to the account's name, credits and message count
        // in the header.
        bool headed = false;
        const auto watchHeader = [&] {
            if (!headed && headerShown(window)) {
                headed = true;
                header += timer.nsecsElapsed() / 1e9;
            }
        };
        processUntil([&] {
            watch();
            watchHeader();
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
        // The client's day is the platform's, as its clock told at the login.
        if (newDay && DataCenterOpt::instance()->platformToday() != QDate::currentDate().addDays(daysAhead)) {
            state.SkipWithError("the client did not take the platform's new day");
            break;
        }
        QElapsedTimer pageTimer;
        pageTimer.start();
        poolPage(DataCenterOpt::instance()->localDb());
        page += pageTimer.nsecsElapsed() / 1e6;
        // The login's pass ends before the window is shut down. The shutdown
        // quits the application's event loop; it runs inside that loop, as
        // in the program, so that the quit ends it instead of the next
        // login window's loop.
        processUntil([&] {
            watchHeader();
            return ended && headed;
        });
        // What the window's login asks besides (the work bench's counters,
        // the notices) is done once the platform has been quiet a while.
        double lastCpu = a->server.cpuSeconds(), lastSent = relay.sent();
        QElapsedTimer quiet;
        quiet.start();
        processUntil([&] {
            if (quiet.elapsed() < 1500)
                return false;
            const double cpuNow = a->server.cpuSeconds(), sentNow = relay.sent();
            const bool still = cpuNow - lastCpu < 0.01 && sentNow == lastSent;
            lastCpu = cpuNow;
            lastSent = sentNow;
            quiet.restart();
            return still;
        });
        // The first login has the platform count this pool once; the
        // others find nothing changed.
        (logins++ == 0 ? platformFirstCpu : platformCpu) += lastCpu - platformBefore;
        platformBytes += lastSent - sentBefore;
        QTimer::singleShot(0, &window, [&window] { window.shutdownWindow(); });
        QCoreApplication::exec();
    }
    state.counters["pool_page_ms"] = benchmark::Counter(page, benchmark::Counter::kAvgIterations);
    state.counters["pass_end_s"] = benchmark::Counter(passEnd, benchmark::Counter::kAvgIterations);
    state.counters["header_s"] = benchmark::Counter(header, benchmark::Counter::kAvgIterations);
    state.counters["platform_cpu_s"] = logins > 1 ? platformCpu / (logins - 1) : platformFirstCpu;
    state.counters["platform_first_cpu_s"] = platformFirstCpu;
    // What the platform holds after these logins (a scan's leftovers in its
    // threads' heaps showed here, growing with every login).
    state.counters["platform_after_mb"] = a->server.rssMb();
    state.counters["platform_mb"] = benchmark::Counter(platformBytes / 1e6, benchmark::Counter::kAvgIterations);
    setResumeFileStore(nullptr);
    writeSettings(a->server);
}

// CPU seconds of this process's GUI (main) thread.
double guiThreadCpuSeconds()
{
    const qint64 pid = QCoreApplication::applicationPid();
    QFile stat(QStringLiteral("/proc/%1/task/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return f.size() < 13 ? 0 : (f[11].toDouble() + f[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

int idleSeconds()
{
    return qEnvironmentVariableIntValue("QK_BENCH_IDLE_SECONDS") > 0
               ? qEnvironmentVariableIntValue("QK_BENCH_IDLE_SECONDS")
               : 60;
}

// The CPU that the GUI thread (idle_gui_pct) and the whole process
// (idle_all_pct) use over idleSeconds() of the event loop, as a share of
// one core, while `idle` stands.
template <class Idle>
void measureIdle(benchmark::State& state, Idle&& idle)
{
    const double gui = guiThreadCpuSeconds();
    const double all = cpuSecondsOfThisProcess();
    QElapsedTimer timer;
    timer.start();
    QTimer::singleShot(idleSeconds() * 1000, qApp, [] { QCoreApplication::exit(0); });
    idle();
    const double seconds = timer.nsecsElapsed() / 1e9;
    state.SetIterationTime(seconds);
    state.counters["idle_gui_pct"] = (guiThreadCpuSeconds() - gui) / seconds * 100.0;
    state.counters["idle_all_pct"] = (cpuSecondsOfThisProcess() - all) / seconds * 100.0;
}

// An idle client: logged in through the login window, the login's pass
// ended, then nothing done for a while.
void idleClient(benchmark::State& state, int count)
{
    Account* a = account(state, count);
    if (!a)
        return;
    DataCenterResumeFiles resumeFiles(*DataCenterOpt::instance());
    setResumeFileStore(&resumeFiles);
    Obj_UserDataLoading::lingerMs = 0;
    for (auto _ : state) {
        if (!layLocal(a->synced)) {
            state.SkipWithError("could not lay the local database");
            break;
        }
        AppContext::instance().init();
        UpdateW::Seam::queueAnswer(0);
        LoginWnd::Seam::queueAction([&](LoginWnd* w) {
            w->findChild<QLineEdit*>(QStringLiteral("txtUsername"))->setText(QStringLiteral("hr_demo"));
            w->findChild<QLineEdit*>(QStringLiteral("txtPwd"))->setText(QStringLiteral("demo1234"));
            w->findChild<QPushButton*>(QStringLiteral("btnOnlineLogin"))->click();
        });
        MainWnd window(nullptr);
        bool ended = false;
        processUntil([&] { return window.exitCode >= 0 || (window.isVisible() && window.syncDialog); });
        if (window.exitCode >= 0) {
            state.SkipWithError("the login did not reach the main window");
            break;
        }
        QObject::connect(window.syncDialog->pageObject(), &Obj_Base::ObjMsg, &window, [&](const ObjMessage& m) {
            if (m.type() == OM_StartTimer)
                ended = true;
        });
        processUntil([&] { return ended; });
        // The pages' own loads after login settle first.
        QElapsedTimer settle;
        settle.start();
        processUntil([&] { return settle.elapsed() > 5000; });
        measureIdle(state, [] { QCoreApplication::exec(); });
        QTimer::singleShot(0, &window, [&window] { window.shutdownWindow(); });
        QCoreApplication::exec();
    }
    setResumeFileStore(nullptr);
}

// The floor: a plain window of the same size shown for as long.
void idleFloor(benchmark::State& state)
{
    for (auto _ : state) {
        QWidget window;
        window.resize(935, 650);
        window.show();
        measureIdle(state, [] { QCoreApplication::exec(); });
    }
}

// The talent pool's 查询 with `condition`, a page of `pageSize`, the first
// search of a session (a new login, its pass done) or, with `again`, the
// same search again in that session (found: the count).
void timedSearch(benchmark::State& state, int count, const SearcherConditionRecord& condition, int pageSize, bool again,
                 const char* keywordBefore = nullptr, int changedRows = 0)
{
    Account* a = account(state, count);
    if (!a)
        return;
    DataCenterOpt* center = DataCenterOpt::instance();
    double total = 0;
    Clicks clicks;
    Peaks peaks;
    for (auto _ : state) {
        state.PauseTiming();
        if (changedRows > 0 && !changePlatformRows(*a, changedRows)) {
            state.SkipWithError("the change was not made");
            break;
        }
        PeakMemory memory;
        if (!loginDirectly(*a)) {
            state.SkipWithError("could not log in and synchronise");
            break;
        }
        const QVector<QString> ids = ownerCatalogIds(center->localDb());
        const auto search = [&] {
            SearcherConditionRecord asked = condition;
            SearcherQueryParam page;
            page.pageNo = 1;
            page.pageSize = pageSize;
            QVector<ResumeRecord> rows;
            center->searchTalentPoolResumes(ids, QString(), asked, page, rows);
            return page.totalCount;
        };
        if (again)
            search();
        if (keywordBefore) {
            SearcherConditionRecord other = condition;
            other.keyWord = keywordBefore;
            SearcherQueryParam page;
            page.pageNo = 1;
            page.pageSize = pageSize;
            QVector<ResumeRecord> rows;
            center->searchTalentPoolResumes(ids, QString(), other, page, rows);
        }
        state.ResumeTiming();
        qk::stepTrace("bench: search");
        QElapsedTimer timer;
        timer.start();
        total = search();
        qk::stepTrace("bench: searched");
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        state.PauseTiming();
        clicks.add(timer.nsecsElapsed() / 1e6);
        memory.stop();
        peaks.add(memory);
        AppContext::instance().shutdown();
        state.ResumeTiming();
    }
    state.counters["found"] = total;
    clicks.report(state);
    peaks.report(state);
}

// The talent pool's 查询 with a keyword and two filters: the first search of
// a session and, as the reference, the same search again in that session.
void firstSearch(benchmark::State& state, int count, bool again, const char* keywordBefore = nullptr,
                 int changedRows = 0)
{
    SearcherConditionRecord condition;
    // The grown pool's resumes are copies of one: a school of it, its
    // gender and its work years.
    condition.keyWord = "示例大学";
    condition.gender = "1";
    condition.workLongMin = 5;
    condition.workLongMax = 10;
    timedSearch(state, count, condition, 10, again, keywordBefore, changedRows);
}

// Counts the paints of a widget.
struct PaintCount : QObject
{
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// What a recruiter clicks on the talent-pool screen: the filtered 查询 (a
// keyword and work years), or a page number typed into the pager and 跳转
// (deep: the middle of the list; `other` another one nearby).
enum class ScreenClick { Search, DeepPage };

QString clickScript(ScreenClick click, bool other)
{
    if (click == ScreenClick::Search)
        return QStringLiteral("document.getElementById('keyword').value = '%1';"
                              "document.getElementById('workMin').value = '5';"
                              "document.getElementById('workMax').value = '10';"
                              "document.getElementById('btnFilterSearch').click();")
            .arg(other ? QStringLiteral("张") : QStringLiteral("示例大学"));
    // The pager says "x / y 页".
    return QStringLiteral("var at = document.querySelector('#pager .at').textContent.split('/');"
                          "var pages = parseInt(at[1], 10);"
                          "document.querySelector('#pager .goto').value = String(Math.floor(pages / 2) + %1);"
                          "document.querySelector('#pager .go').click();")
        .arg(other ? 7 : 0);
}

// The click as a recruiter makes it, timed from the click to the new rows
// in the page (rows_ms) and from those to the first paint after them
// (paint_ms): the first of a session (a new login, its pass done), or, as
// the reference, after a click once in that session (`other`: a search
// with another keyword, or another deep page; else the same click). A
// click whose rows or paint do not come within a minute ends the benchmark
// saying which was late.
void clickOnScreen(benchmark::State& state, int count, ScreenClick kind, bool again, bool other = true,
                   int changedRows = 0)
{
    Account* a = account(state, count);
    if (!a)
        return;
    DataCenterResumeFiles resumeFiles(*DataCenterOpt::instance());
    setResumeFileStore(&resumeFiles);
    double found = 0, rowsMs = 0, paintMs = 0;
    Clicks clicks;
    Peaks peaks;
    for (auto _ : state) {
        state.PauseTiming();
        if (changedRows > 0 && !changePlatformRows(*a, changedRows)) {
            state.SkipWithError("the change was not made");
            break;
        }
        PeakMemory memory;
        if (!loginDirectly(*a)) {
            state.SkipWithError("could not log in and synchronise");
            break;
        }
        QString late;
        {
            HtmlWidget pool(QStringLiteral("talentStock"), true, nullptr);
            pool.resize(930, 490);
            pool.show();
            const auto page = [&]() -> HtmlPage* {
                return pool.currentPage < pool.pages.size() ? pool.pages.at(pool.currentPage) : nullptr;
            };
            const auto js = [&](const QString& script) {
                HtmlPage* p = page();
                return p && p->view ? p->view->page()->mainFrame()->evaluateJavaScript(script) : QVariant();
            };
            const auto idle = [&] {
                HtmlPage* p = page();
                return p && p->loaded && p->pageObject && !p->pageObject->loading() && !p->pageObject->isRunning()
                       && !p->pageObject->actionRunning()
                       && js(QStringLiteral("document.querySelectorAll('#list tr.row').length > 0 "
                                            "&& !document.querySelector('.veil:not([hidden])')"))
                              .toBool();
            };
            QElapsedTimer waited;
            waited.start();
            processUntil([&] { return idle() || waited.elapsed() > 120000; });
            if (!idle())
                late = QStringLiteral("the screen's first rows");
            PaintCount paints;
            if (late.isEmpty())
                page()->view->installEventFilter(&paints);
            // The click; its rows and paint times (ms), or why not.
            const auto click = [&](bool other, double* rows, double* painted) -> QString {
                // The rows shown now are marked: the new ones come without.
                js(QStringLiteral("(function () { var rows = document.querySelectorAll('#list tr.row');"
                                  "  for (var i = 0; i < rows.length; i++) rows[i].setAttribute('data-seen', '1');"
                                  "  %1 })()")
                       .arg(clickScript(kind, other)));
                qk::stepTrace("bench: clicked");
                QElapsedTimer t;
                t.start();
                const int before = paints.paints;
                qint64 shownAt = -1, paintedAt = -1;
                int paintsAtShown = 0;
                processUntil([&] {
                    if (shownAt < 0
                        && js(QStringLiteral("document.querySelectorAll('#list tr.row').length > 0 "
                                             "&& !document.querySelector('#list tr.row[data-seen]')"))
                               .toBool()) {
                        shownAt = t.nsecsElapsed();
                        paintsAtShown = paints.paints;
                        qk::stepTrace("bench: rows seen");
                        // A paint since the click may have shown the rows
                        // already, the view idle after it: one more is
                        // asked for, so the wait ends with a paint that
                        // shows them.
                        if (paints.paints > before)
                            page()->view->update();
                    }
                    if (shownAt >= 0 && paints.paints > std::max(paintsAtShown, before)) {
                        paintedAt = t.nsecsElapsed();
                        qk::stepTrace("bench: painted");
                    }
                    return paintedAt >= 0 || t.elapsed() > 60000;
                });
                if (shownAt < 0)
                    return QStringLiteral("the rows did not come within 60 s");
                if (paintedAt < 0)
                    return QStringLiteral("the rows came after %1 ms but were not painted within 60 s")
                        .arg(shownAt / 1e6);
                if (rows)
                    *rows = shownAt / 1e6;
                if (painted)
                    *painted = (paintedAt - shownAt) / 1e6;
                return QString();
            };
            if (late.isEmpty() && again) {
                late = click(other, nullptr, nullptr);
                processUntil([&] { return idle(); });
            }
            double rows = 0, painted = 0;
            state.ResumeTiming();
            QElapsedTimer timer;
            timer.start();
            if (late.isEmpty())
                late = click(false, &rows, &painted);
            state.SetIterationTime(timer.nsecsElapsed() / 1e9);
            state.PauseTiming();
            if (late.isEmpty())
                clicks.add(timer.nsecsElapsed() / 1e6);
            rowsMs += rows;
            paintMs += painted;
            found = js(QStringLiteral("document.querySelectorAll('#list tr.row').length")).toDouble();
            processUntil([&] { return idle() || !late.isEmpty(); });
        }
        memory.stop();
        peaks.add(memory);
        AppContext::instance().shutdown();
        state.ResumeTiming();
        if (!late.isEmpty()) {
            state.SkipWithError(late.toUtf8().constData());
            break;
        }
    }
    state.counters["rows_shown"] = found;
    state.counters["rows_ms"] = benchmark::Counter(rowsMs, benchmark::Counter::kAvgIterations);
    state.counters["paint_ms"] = benchmark::Counter(paintMs, benchmark::Counter::kAvgIterations);
    clicks.report(state);
    peaks.report(state);
    setResumeFileStore(nullptr);
}

// The talent pool's 查询 with a keyword alone, its first page, first of a
// session: one character (例, 张) beside four (示例大学).
void keywordSearch(benchmark::State& state, int count, const char* keyword, const char* before = nullptr,
                   int changedRows = 0)
{
    SearcherConditionRecord condition;
    condition.keyWord = keyword;
    timedSearch(state, count, condition, 20, false, before, changedRows);
}

// The first synchronisation of the pool into a fresh local database and
// the pass after it in the same session, as after a first login: the peak
// memory of each beside the logged-in client's before them (base_mb).
void syncThenPass(benchmark::State& state, int count)
{
    Account* a = account(state, count);
    if (!a)
        return;
    DataCenterOpt* center = DataCenterOpt::instance();
    ByteRelay relay;
    if (!relay.start(a->server.port)) {
        state.SkipWithError("the relay did not start");
        return;
    }
    writeSettings(a->server, relay.port);
    for (auto _ : state) {
        if (!freshLocalDatabase()) {
            state.SkipWithError("no fresh local database");
            break;
        }
        AppContext::instance().init();
        center->setLoginMode(LoginModeOnline);
        QString message;
        if (center->login(QStringLiteral("hr_demo"), QStringLiteral("demo1234"), message) != 0) {
            state.SkipWithError("login refused");
            break;
        }
        PeakMemory base;
        base.stop();
        state.counters["base_mb"] = base.peakMb();
        QElapsedTimer timer;
        timer.start();
        PeakMemory sync;
        const int synced = center->syncUserData(nullptr, nullptr);
        sync.stop();
        state.counters["sync_peak_mb"] = sync.peakMb();
        state.counters["sync_anon_mb"] = sync.anonMb();
        state.counters["sync_file_mb"] = sync.fileMb();
        const double platformBefore = a->server.cpuSeconds();
        const double sentBefore = relay.sent();
        QElapsedTimer passTimer;
        passTimer.start();
        PeakMemory pass;
        const int passed = center->syncUserData(nullptr, nullptr);
        pass.stop();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        state.counters["pass_s"] = passTimer.nsecsElapsed() / 1e9;
        state.counters["pass_platform_cpu_s"] = a->server.cpuSeconds() - platformBefore;
        state.counters["pass_platform_mb"] = (relay.sent() - sentBefore) / 1e6;
        state.counters["pass_peak_mb"] = pass.peakMb();
        state.counters["pass_anon_mb"] = pass.anonMb();
        state.counters["pass_file_mb"] = pass.fileMb();
        AppContext::instance().shutdown();
        if (synced != 0 || passed != 0) {
            state.SkipWithError(("a run did not complete: " + whyNot()).toUtf8().constData());
            break;
        }
    }
    writeSettings(a->server);
}

// The local store's statements, watched on every connection it opens: the
// writing of the pool's resumes by a pass, from its first resume row to the
// commit after the last of those expected.
struct BatchWatch
{
    std::atomic<bool> armed{false};
    std::atomic<int> written{0};
    std::atomic<int> expected{0};
    std::atomic<qint64> firstAt{-1}, endAt{-1};

    static qint64 now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void arm(int rows)
    {
        written = 0;
        expected = rows;
        firstAt = -1;
        endAt = -1;
        armed = true;
    }
    bool writing() const { return firstAt >= 0 && endAt < 0; }
};

BatchWatch g_batch;

int watchStatement(unsigned, void*, void* statement, void*)
{
    if (!g_batch.armed)
        return 0;
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (!sql)
        return 0;
    if (std::strncmp(sql, "REPLACE INTO JS_Resume (", 24) == 0) {
        if (g_batch.written++ == 0)
            g_batch.firstAt = BatchWatch::now();
    } else if (g_batch.endAt < 0 && g_batch.written >= g_batch.expected && std::strncmp(sql, "COMMIT", 6) == 0) {
        g_batch.endAt = BatchWatch::now();
    }
    return 0;
}

int watchConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, watchStatement, nullptr);
    return SQLITE_OK;
}

// The longest interval between two ticks of a 5 ms timer of the GUI
// thread while it runs (a tick that comes late is the event loop held),
// and when it ended, from the start (ms).
struct LoopGaps
{
    QTimer timer;
    qint64 started = 0, last = 0;
    double longest = 0, longestAt = 0;

    void start()
    {
        started = last = BatchWatch::now();
        longest = longestAt = 0;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        timer.start();
    }
    void tick()
    {
        const qint64 t = BatchWatch::now();
        const double gap = (t - last) / 1e6;
        if (gap > longest) {
            longest = gap;
            longestAt = (t - started) / 1e6;
        }
        last = t;
    }
    void stop()
    {
        tick();
        timer.stop();
        timer.disconnect();
    }
};

// The talent-pool screen of the logged-in client (its window maximised) and
// its filtered 查询 clicked while the pass that writes 100 resumes changed
// on the platform is writing them (`sync`), the pass started as the
// window's periodic one is; or, as the reference, the same click with no
// pass running. Counters: click to the new rows painted (search_ms), the
// longest the GUI thread's event loop was held over the whole pass and the
// refresh after it, or over the click and the seconds after it
// (gap_max_ms, and gap_at_ms: when it ended, from the start), the share of
// clicks made while the batch was being written (during), the batch's
// length (batch_ms) and the pass's (pass_s).
void searchDuringSyncOnScreen(benchmark::State& state, int count, bool sync, bool afterBatch = false)
{
    Account* a = account(state, count);
    if (!a)
        return;
    DataCenterResumeFiles resumeFiles(*DataCenterOpt::instance());
    setResumeFileStore(&resumeFiles);
    Obj_UserDataLoading::lingerMs = 0;
    const int kChanged = 100;
    double searchMs = 0, searchMax = 0, gapMax = 0, gapAt = 0, during = 0, batchMs = 0, passS = 0, clickAfterMs = 0;
    double rowsMs = 0, rowsMax = 0;
    int round = 0;
    // Each session logs in on the store the last one left.
    if (!layLocal(a->synced)) {
        state.SkipWithError("could not lay the local database");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        AppContext::instance().init();
        UpdateW::Seam::queueAnswer(0);
        LoginWnd::Seam::queueAction([&](LoginWnd* w) {
            w->findChild<QLineEdit*>(QStringLiteral("txtUsername"))->setText(QStringLiteral("hr_demo"));
            w->findChild<QLineEdit*>(QStringLiteral("txtPwd"))->setText(QStringLiteral("demo1234"));
            w->findChild<QPushButton*>(QStringLiteral("btnOnlineLogin"))->click();
        });
        QString late;
        {
            MainWnd window(nullptr);
            processUntil([&] { return window.exitCode >= 0 || (window.isVisible() && window.syncDialog); });
            if (window.exitCode >= 0) {
                state.SkipWithError("the login did not reach the main window");
                break;
            }
            int passesEnded = 0;
            QObject::connect(window.syncDialog->pageObject(), &Obj_Base::ObjMsg, &window,
                             [&](const ObjMessage& m) { passesEnded += m.type() == OM_StartTimer; });
            if (!window.maximised)
                window.OnMax();
            window.toolBar->clickTool(QStringLiteral("talent"));
            HtmlWidget* pool = nullptr;
            const auto page = [&]() -> HtmlPage* {
                if (!pool)
                    for (HtmlWidget* w : window.findChildren<HtmlWidget*>())
                        if (w->viewKey == QLatin1String("talentStock") && w->isVisible())
                            pool = w;
                return pool && pool->currentPage < pool->pages.size() ? pool->pages.at(pool->currentPage) : nullptr;
            };
            const auto js = [&](const QString& script) {
                HtmlPage* p = page();
                return p && p->view ? p->view->page()->mainFrame()->evaluateJavaScript(script) : QVariant();
            };
            const auto idle = [&] {
                HtmlPage* p = page();
                return p && p->loaded && p->pageObject && !p->pageObject->loading() && !p->pageObject->isRunning()
                       && !p->pageObject->actionRunning()
                       && js(QStringLiteral("document.querySelectorAll('#list tr.row').length > 0 "
                                            "&& !document.querySelector('.veil:not([hidden])')"))
                              .toBool();
            };
            QElapsedTimer waited;
            waited.start();
            // The login's pass ended and the screen shows its first rows.
            processUntil([&] { return (passesEnded > 0 && idle()) || waited.elapsed() > 180000; });
            if (!(passesEnded > 0 && idle()))
                late = QStringLiteral("the login's pass or the screen's first rows");
            // What the login asked besides settles.
            QElapsedTimer settle;
            settle.start();
            processUntil([&] { return settle.elapsed() > 2000; });
            if (late.isEmpty() && sync
                && !a->server.change(QStringLiteral("UPDATE resume SET resume_name = '批写时改过的简历%1', "
                                                    "vo_xml = NULL WHERE id BETWEEN "
                                                    "'r0000000-0000-4000-9000-000000001000' AND "
                                                    "'r0000000-0000-4000-9000-%2'")
                                         .arg(round)
                                         .arg(1000 + kChanged - 1, 12, 10, QLatin1Char('0'))))
                late = QStringLiteral("the change was not made");
            PaintCount paints;
            if (late.isEmpty())
                page()->view->installEventFilter(&paints);
            LoopGaps gaps;
            qint64 clickAt = -1, shownAt = -1, paintedAt = -1;
            int paintsAtShown = 0, paintsBefore = 0;
            const auto click = [&] {
                js(QStringLiteral("(function () { var rows = document.querySelectorAll('#list tr.row');"
                                  "  for (var i = 0; i < rows.length; i++) rows[i].setAttribute('data-seen', '1');"
                                  "  %1 })()")
                       .arg(clickScript(ScreenClick::Search, false)));
                clickAt = BatchWatch::now();
                paintsBefore = paints.paints;
            };
            // The new rows in the page, then painted.
            const auto shownAndPainted = [&] {
                if (shownAt < 0
                    && js(QStringLiteral("document.querySelectorAll('#list tr.row').length > 0 "
                                         "&& !document.querySelector('#list tr.row[data-seen]')"))
                           .toBool()) {
                    shownAt = BatchWatch::now();
                    paintsAtShown = paints.paints;
                }
                if (shownAt >= 0 && paintedAt < 0 && paints.paints > std::max(paintsAtShown, paintsBefore))
                    paintedAt = BatchWatch::now();
                return paintedAt >= 0;
            };
            const int endedBefore = passesEnded;
            qint64 passStart = 0;
            if (late.isEmpty()) {
                state.ResumeTiming();
                gaps.start();
                if (sync) {
                    g_batch.arm(kChanged);
                    passStart = BatchWatch::now();
                    emit window.mainView->userDataReLoad();
                    waited.restart();
                    processUntil([&] {
                        return (afterBatch ? g_batch.endAt >= 0 : g_batch.firstAt >= 0) || passesEnded > endedBefore
                               || waited.elapsed() > 120000;
                    });
                    if (g_batch.firstAt < 0 || (afterBatch && g_batch.endAt < 0))
                        late = QStringLiteral("the pass wrote no resume");
                    // The clicks spread over the work the pass does after
                    // its batch: 0, 80, ... 320 ms after the commit.
                    const qint64 clickWhen = g_batch.endAt + qint64((round - 1) % 5) * 80 * 1000 * 1000;
                    if (afterBatch && late.isEmpty())
                        processUntil([&] { return BatchWatch::now() >= clickWhen; });
                }
                if (late.isEmpty()) {
                    click();
                    if (sync)
                        during += g_batch.writing() ? 1 : 0;
                    waited.restart();
                    processUntil([&] { return shownAndPainted() || waited.elapsed() > 60000; });
                    if (paintedAt < 0)
                        late = QStringLiteral("the rows did not come or were not painted within 60 s");
                }
                // The pass's end and the refresh after it, or as long again
                // with nothing running.
                waited.restart();
                processUntil([&] {
                    return !late.isEmpty() || waited.elapsed() > 180000
                           || ((!sync || passesEnded > endedBefore) && idle());
                });
                if (sync && passesEnded > endedBefore)
                    passS += (BatchWatch::now() - passStart) / 1e9;
                settle.restart();
                processUntil([&] { return settle.elapsed() > 1000 && idle(); });
                gaps.stop();
                state.SetIterationTime(paintedAt > 0 ? (paintedAt - clickAt) / 1e9 : 0);
                state.PauseTiming();
            }
            g_batch.armed = false;
            if (late.isEmpty()) {
                searchMs += (paintedAt - clickAt) / 1e6;
                searchMax = std::max(searchMax, (paintedAt - clickAt) / 1e6);
                rowsMs += (shownAt - clickAt) / 1e6;
                rowsMax = std::max(rowsMax, (shownAt - clickAt) / 1e6);
                gapMax = std::max(gapMax, gaps.longest);
                if (gaps.longest >= gapMax)
                    gapAt = gaps.longestAt;
                if (sync) {
                    batchMs += (g_batch.endAt - g_batch.firstAt) / 1e6;
                    clickAfterMs += (clickAt - (afterBatch ? g_batch.endAt : g_batch.firstAt)) / 1e6;
                }
            }
            QTimer::singleShot(0, &window, [&window] { window.shutdownWindow(); });
            QCoreApplication::exec();
        }
        state.ResumeTiming();
        if (!late.isEmpty()) {
            state.SkipWithError(late.toUtf8().constData());
            break;
        }
    }
    state.counters["search_ms"] = benchmark::Counter(searchMs, benchmark::Counter::kAvgIterations);
    state.counters["search_max_ms"] = searchMax;
    state.counters["rows_ms"] = benchmark::Counter(rowsMs, benchmark::Counter::kAvgIterations);
    state.counters["rows_max_ms"] = rowsMax;
    state.counters["gap_max_ms"] = gapMax;
    state.counters["gap_at_ms"] = gapAt;
    if (sync) {
        state.counters["during"] = benchmark::Counter(during, benchmark::Counter::kAvgIterations);
        state.counters["batch_ms"] = benchmark::Counter(batchMs, benchmark::Counter::kAvgIterations);
        state.counters["click_after_ms"] = benchmark::Counter(clickAfterMs, benchmark::Counter::kAvgIterations);
        state.counters["pass_s"] = benchmark::Counter(passS, benchmark::Counter::kAvgIterations);
    }
    setResumeFileStore(nullptr);
    writeSettings(a->server);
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
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
    DataCenterOpt* center = DataCenterOpt::instance();
    ServiceCallOpt calls(center->config(), center->localFiles());
    center->setServiceCalls(&calls);
    const auto add = [](const std::string& name, auto fn, int iterations) {
        benchmark::RegisterBenchmark(name.c_str(),
                                     [name, fn](benchmark::State& st) {
                                         g_running = name;
                                         fn(st);
                                     })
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
            "ChangedPass/" + s + "/relation", [n](benchmark::State& st) { changedPass(st, n, false); }, 3);
        add(
            "ChangedPass/" + s + "/resume", [n](benchmark::State& st) { changedPass(st, n, true); }, 3);
        add(
            "LoginPass/" + s + "/unchanged", [n](benchmark::State& st) { loginPass(st, n, Between::Nothing); }, 3);
        add(
            "LoginPass/" + s + "/changed", [n](benchmark::State& st) { loginPass(st, n, Between::PlatformChange); }, 3);
        add(
            "LoginPass/" + s + "/unproven", [n](benchmark::State& st) { loginPass(st, n, Between::LocalWriteByHand); },
            3);
        add(
            "ComparingPass/" + s + "/ours", [n](benchmark::State& st) { comparingPass(st, n, true); }, 3);
        add(
            "ComparingPass/" + s + "/reference", [n](benchmark::State& st) { comparingPass(st, n, false); }, 3);
        add(
            "Login/" + s + "/ours", [n](benchmark::State& st) { loginToMainWindow(st, n); }, 6);
        add(
            "Login/" + s + "/reference", [](benchmark::State& st) { loginToMainWindow(st, 0); }, 3);
        add(
            "FirstSearch/" + s + "/ours", [n](benchmark::State& st) { firstSearch(st, n, false); }, 3);
        add(
            "FirstSearch/" + s + "/reference", [n](benchmark::State& st) { firstSearch(st, n, true); }, 3);
        add(
            "FirstSearch/" + s + "/later", [n](benchmark::State& st) { firstSearch(st, n, false, "张"); }, 3);
        add(
            "SearchOnScreen/" + s + "/ours",
            [n](benchmark::State& st) { clickOnScreen(st, n, ScreenClick::Search, false); }, 3);
        add(
            "SearchOnScreen/" + s + "/reference",
            [n](benchmark::State& st) { clickOnScreen(st, n, ScreenClick::Search, true, false); }, 3);
        add(
            "SearchOnScreen/" + s + "/later",
            [n](benchmark::State& st) { clickOnScreen(st, n, ScreenClick::Search, true, true); }, 3);
        add(
            "DeepPageOnScreen/" + s + "/ours",
            [n](benchmark::State& st) { clickOnScreen(st, n, ScreenClick::DeepPage, false); }, 3);
        add(
            "DeepPageOnScreen/" + s + "/reference",
            [n](benchmark::State& st) { clickOnScreen(st, n, ScreenClick::DeepPage, true); }, 3);
        for (const char* keyword : {"例", "张", "示例大学"})
            add(
                "Keyword/" + s + "/" + keyword, [n, keyword](benchmark::State& st) { keywordSearch(st, n, keyword); },
                3);
        add(
            "Keyword/" + s + "/例/later", [n](benchmark::State& st) { keywordSearch(st, n, "例", "张"); }, 3);
        add(
            "Idle/" + s + "/ours", [n](benchmark::State& st) { idleClient(st, n); }, 1);
        add(
            "SyncThenPass/" + s + "/ours", [n](benchmark::State& st) { syncThenPass(st, n); }, 1);
        // Near the end: the platform's clock stays ahead.
        add(
            "Login/" + s + "/newday", [n](benchmark::State& st) { loginToMainWindow(st, n, 0, true); }, 4);
        add(
            "Login/" + s + "/newposition", [n](benchmark::State& st) { loginToMainWindow(st, n, 0, true, true); }, 4);
        // The platform keeps the changes these make.
        add(
            "SearchDuringSyncOnScreen/" + s + "/reference",
            [n](benchmark::State& st) { searchDuringSyncOnScreen(st, n, false); }, 3);
        add(
            "SearchDuringSyncOnScreen/" + s + "/ours",
            [n](benchmark::State& st) { searchDuringSyncOnScreen(st, n, true); }, 5);
        add(
            "SearchAfterSyncBatchOnScreen/" + s + "/ours",
            [n](benchmark::State& st) { searchDuringSyncOnScreen(st, n, true, true); }, 5);
        // Last: the platform keeps the changes.
        add(
            "Login/" + s + "/changed", [n](benchmark::State& st) { loginToMainWindow(st, n, 100); }, 4);
        // The first clicks after a login whose pass brought 100 changed
        // resumes.
        add(
            "FirstSearch/" + s + "/changed", [n](benchmark::State& st) { firstSearch(st, n, false, nullptr, 100); }, 3);
        add(
            "SearchOnScreen/" + s + "/changed",
            [n](benchmark::State& st) { clickOnScreen(st, n, ScreenClick::Search, false, true, 100); }, 3);
        add(
            "DeepPageOnScreen/" + s + "/changed",
            [n](benchmark::State& st) { clickOnScreen(st, n, ScreenClick::DeepPage, false, true, 100); }, 3);
        for (const char* keyword : {"例", "张", "示例大学"})
            add(
                "Keyword/" + s + "/" + keyword + "/changed",
                [n, keyword](benchmark::State& st) { keywordSearch(st, n, keyword, nullptr, 100); }, 3);
    }
    add(
        "Idle/seed/ours", [](benchmark::State& st) { idleClient(st, 0); }, 1);
    add("Idle/seed/reference", idleFloor, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    center->setServiceCalls(nullptr);
    g_accounts.clear();
    delete g_appDir;
    return 0;
}
