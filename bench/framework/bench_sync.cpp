// From an online login against the stand-in server to the main window with
// a synchronised talent pool ("ours"), for each pool size. Each iteration is
// one run of the program: a fresh local database, the login, the first
// synchronisation, and the application's event loop until the window shuts
// down. Run with QT_QPA_PLATFORM=offscreen (or under Xvfb).
//
// The reference is the store's floor: the rows that synchronisation stored,
// written by SQLite alone into a fresh copy of the shipped database
// (statements prepared once, one transaction per batch of resumes, triggers
// firing as they do for the program). "reference" times the resumes' rows
// alone, the pool relations laid beforehand untimed; "reference_with_relations"
// times the relations too (one transaction before the resumes), as the
// synchronisation writes both. Each reference is the median of
// kReferenceRuns runs.
//
// Environment:
//   QK_BENCH_SYNC_SIZES  resumes in the pool, comma-separated (default
//                        "1000,10000"); a table of both sides per size is
//                        printed at the end
#include "bench/framework/BenchSupport.h"
#include "bench/framework/PoolServer.h"
#include "data/center/DataCenterResumeFiles.h"
#include "data/center/TalentPoolSync.h"

#include "platform/StepTrace.h"

#include <sqlite3.h>

#include <map>
#include <optional>
#include <unordered_map>

namespace {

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

// The local database after the last synchronisation of each size, kept for
// the reference side.
std::map<int, QString> g_synced;

// From the online login's click to the first synchronisation of a pool of
// `count` resumes finished (the time to the main window alone is the
// counter "shown_ms"). The counters "client_cpu_s" and "server_cpu_s" are
// the CPU time of the whole client process (every thread) and of the
// stand-in server over the iteration.
void loginToSynchronisedPool(benchmark::State& state, int count)
{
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
            qk::stepTrace("bench: click");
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
        qk::stepTrace("bench: shown");
        double synced = 0, indexed = 0;
        // The end of the run shuts the window down, which ends the
        // application's event loop as it ends the program. The keyword
        // indexes of the run's rows are made after it: the time until they
        // are is told beside.
        QObject::connect(window.syncDialog->pageObject(), &Obj_Base::ObjMsg, &window, [&](const ObjMessage& message) {
            if (message.type() != OM_StartTimer || synced > 0)
                return;
            synced = timer.nsecsElapsed() / 1e9;
            qk::stepTrace("bench: synced");
            if (center->localDb().waitForSearchText(600 * 1000))
                indexed = timer.nsecsElapsed() / 1e9;
            qk::stepTrace("bench: indexed");
            window.shutdownWindow();
        });
        QCoreApplication::exec();
        state.SetIterationTime(synced);
        state.counters["shown_ms"] = shown;
        state.counters["indexed_ms"] = indexed * 1e3;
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
    if (!failed) {
        state.counters["resumes"] = count;
        const QString kept = g_appDir->filePath(QStringLiteral("synced-%1.db").arg(count));
        QFile::remove(kept);
        QFile::copy(g_appDir->filePath(QStringLiteral("qk_db_local.db")), kept);
        g_synced[count] = kept;
    }
    setResumeFileStore(nullptr);
    center->setServiceCalls(nullptr);
    server.stop();
}

// ---- the reference: SQLite alone writes the same rows ----------------------------------------------

// The tables a synchronised resume fills, with the resume each row belongs to.
const char* const kResumeTables[][2] = {
    {"JS_Resume", "id"},
    {"JS_Job_Seeker", "t.id"}, // a job seeker's row goes with the first resume naming it
    {"JS_Certificate", "res_id"},
    {"JS_Educational_Experience", "res_id"},
    {"JS_Language_Skill", "res_id"},
    {"JS_Other", "res_id"},
    {"JS_Project_Experience", "res_id"},
    {"JS_Skill", "res_id"},
    {"JS_Train_Experience", "res_id"},
    {"JS_Work_Experience", "res_id"},
    {"JS_Expect_Industry", "res_id"},
    {"JS_Expect_Locations", "res_id"},
    {"JS_Expect_Professional", "res_id"},
    {"JS_Resume_Simple", "id"},
};

using Value = std::optional<std::string>;
struct Row
{
    size_t table;
    std::vector<Value> values;
};

struct Stored
{
    std::vector<std::string> inserts;        // per table
    std::vector<std::vector<Row>> byResume;  // rows of each resume, in table order
    std::vector<std::string> poolStatements; // the pool relations and catalogues, copied first
};

bool readStored(const QString& path, Stored& out)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return false;
    std::map<std::string, size_t> resumes;
    // The job seekers' resumes, looked up in a map rather than by a
    // statement per row (JS_Resume has no index on js_id).
    std::unordered_map<std::string, std::string> resumeOfSeeker;
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT js_id, id FROM JS_Resume ORDER BY rowid", -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* js = sqlite3_column_text(st, 0);
            const unsigned char* id = sqlite3_column_text(st, 1);
            if (js && id)
                resumeOfSeeker.emplace(reinterpret_cast<const char*>(js), reinterpret_cast<const char*>(id));
        }
        sqlite3_finalize(st);
    }
    for (size_t t = 0; t < std::size(kResumeTables); ++t) {
        const bool seekers = std::string(kResumeTables[t][0]) == "JS_Job_Seeker";
        const std::string table = kResumeTables[t][0];
        sqlite3_stmt* st = nullptr;
        const std::string sql = "SELECT " + std::string(kResumeTables[t][1]) + ", t.* FROM " + table
                                + " t ORDER BY 1, t.rowid";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
        const int columns = sqlite3_column_count(st) - 1;
        std::string names, marks;
        for (int c = 1; c <= columns; ++c) {
            names += std::string(c > 1 ? "," : "") + "\"" + sqlite3_column_name(st, c) + "\"";
            marks += c > 1 ? ",?" : "?";
        }
        out.inserts.push_back("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")");
        while (sqlite3_step(st) == SQLITE_ROW) {
            const char* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (key && seekers) {
                const auto resume = resumeOfSeeker.find(key);
                key = resume == resumeOfSeeker.end() ? nullptr : resume->second.c_str();
            }
            if (!key)
                continue;
            auto at = resumes.emplace(key, resumes.size()).first;
            if (at->second >= out.byResume.size())
                out.byResume.resize(at->second + 1);
            Row row{t, {}};
            for (int c = 1; c <= columns; ++c) {
                const unsigned char* v = sqlite3_column_text(st, c);
                row.values.push_back(
                    v ? Value(std::string(reinterpret_cast<const char*>(v), size_t(sqlite3_column_bytes(st, c))))
                      : std::nullopt);
            }
            out.byResume[at->second].push_back(std::move(row));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return true;
}

// Writes the stored rows into `path` (a fresh copy of the shipped file whose
// pool relations are already there): one transaction per batch of resumes.
bool writeStored(const QString& path, const Stored& stored)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA temp_store=MEMORY", nullptr, nullptr,
                 nullptr);
    std::vector<sqlite3_stmt*> statements;
    bool ok = true;
    for (const std::string& sql : stored.inserts) {
        sqlite3_stmt* st = nullptr;
        ok = ok && sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK;
        statements.push_back(st);
    }
    for (size_t first = 0; ok && first < stored.byResume.size(); first += TalentPoolSync::kBatchRequests) {
        ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        const size_t end = std::min(stored.byResume.size(), first + TalentPoolSync::kBatchRequests);
        for (size_t r = first; ok && r < end; ++r) {
            for (const Row& row : stored.byResume[r]) {
                sqlite3_stmt* st = statements[row.table];
                for (size_t c = 0; c < row.values.size(); ++c) {
                    if (row.values[c])
                        sqlite3_bind_text(st, int(c + 1), row.values[c]->data(), int(row.values[c]->size()),
                                          SQLITE_STATIC);
                    else
                        sqlite3_bind_null(st, int(c + 1));
                }
                ok = sqlite3_step(st) == SQLITE_DONE;
                sqlite3_reset(st);
            }
        }
        ok = sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }
    for (sqlite3_stmt* st : statements)
        sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

// A fresh copy of the shipped file.
bool freshShipped(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    if (!QFile::copy(QStringLiteral(QK_BUILD_APP_DIR "/qk_db_local.db"), path))
        return false;
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// Copies the synchronised file's catalogues and pool relations into `path`
// (one transaction, their triggers firing).
bool copyRelations(const QString& synced, const QString& path)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK;
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA temp_store=MEMORY", nullptr, nullptr,
                 nullptr);
    const std::string attach = "ATTACH DATABASE '" + synced.toStdString() + "' AS s";
    ok = ok && sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // The shipped file's columns: the client adds later ones when it opens.
    const auto copied = [db](const char* table) {
        std::string columns;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, ("PRAGMA main.table_info(" + std::string(table) + ")").c_str(), -1, &st, nullptr)
            == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                columns += (columns.empty() ? "\"" : ", \"")
                           + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + "\"";
        sqlite3_finalize(st);
        return "DELETE FROM " + std::string(table) + "; INSERT INTO " + table + " (" + columns + ") SELECT " + columns
               + " FROM s." + table + "; ";
    };
    ok = ok
         && sqlite3_exec(db,
                         ("BEGIN; " + copied("HR_Talent_Catalog") + copied("HR_Talent_Pool_Resume") + "COMMIT").c_str(),
                         nullptr, nullptr, nullptr)
                == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "laying the reference database: %s\n", db ? sqlite3_errmsg(db) : "cannot open");
    sqlite3_close(db);
    return ok;
}

// `withRelations`: the pool relations are written in the timed part too
// (the synchronisation writes them as well); else they are laid untimed.
void storeFloor(benchmark::State& state, int count, bool withRelations)
{
    const auto synced = g_synced.find(count);
    Stored stored;
    if (synced == g_synced.end() || !readStored(synced->second, stored)) {
        state.SkipWithError("no synchronised database of this size (run ours first)");
        return;
    }
    const QString path = g_appDir->filePath(QStringLiteral("floor.db"));
    for (auto _ : state) {
        state.PauseTiming();
        const bool laid = freshShipped(path) && (withRelations || copyRelations(synced->second, path));
        state.ResumeTiming();
        if (!laid) {
            state.SkipWithError("could not lay the reference database");
            break;
        }
        QElapsedTimer timer;
        timer.start();
        if (withRelations && !copyRelations(synced->second, path)) {
            state.SkipWithError("writing the pool relations failed");
            break;
        }
        if (!writeStored(path, stored)) {
            state.SkipWithError("writing the rows failed");
            break;
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    state.counters["resumes"] = double(stored.byResume.size());
}

// The reference's time varies by up to half between two runs of the same
// writes on a busy machine: its median of a few runs is what ours is set
// against (ours runs once, as a recruiter's first synchronisation does).
constexpr int kReferenceRuns = 5;

// Medians of the repetitions (or the single runs), in seconds.
class TableReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                times[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
                for (const char* counter : {"shown_ms", "indexed_ms"}) {
                    const auto found = r.counters.find(counter);
                    if (found != r.counters.end())
                        counters[counter][r.run_name.function_name].push_back(found->second.value);
                }
            } else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double ms(const std::string& name) const
    {
        auto median = medians.find(name);
        if (median != medians.end())
            return median->second;
        auto it = times.find(name);
        if (it == times.end() || it->second.empty())
            return -1;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    // The median of a counter of the single runs ("shown_ms": the time to
    // the main window, "indexed_ms": to the keyword indexes made).
    double counter(const char* counter, const std::string& name) const
    {
        const auto of = counters.find(counter);
        if (of == counters.end())
            return -1;
        auto it = of->second.find(name);
        if (it == of->second.end() || it->second.empty())
            return -1;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, std::map<std::string, std::vector<double>>> counters;
    std::map<std::string, double> medians;
};

std::vector<int> syncSizes()
{
    std::vector<int> sizes;
    const QString text = qEnvironmentVariable("QK_BENCH_SYNC_SIZES", QStringLiteral("1000,10000"));
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (part.trimmed().toInt() > 0)
            sizes.push_back(part.trimmed().toInt());
    return sizes;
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
    const std::vector<int> sizes = syncSizes();
    for (int count : sizes) {
        // The reference reads what ours stored, so it runs after it.
        const std::string base = "FirstSynchronisation/" + std::to_string(count);
        benchmark::RegisterBenchmark((base + "/ours").c_str(),
                                     [count](benchmark::State& s) { loginToSynchronisedPool(s, count); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark((base + "/reference").c_str(),
                                     [count](benchmark::State& s) { storeFloor(s, count, false); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(kReferenceRuns);
        benchmark::RegisterBenchmark((base + "/reference_with_relations").c_str(),
                                     [count](benchmark::State& s) { storeFloor(s, count, true); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(kReferenceRuns);
    }
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Sizes side by side, milliseconds (median of the repetitions). "ours"
    // runs from the login's click, so it holds the login; "from the window"
    // leaves out what comes before the main window shows, as the
    // synchronisation starts. The first reference writes the resumes' rows
    // alone (the pool relations laid untimed), the second the relations too,
    // as the synchronisation does. The last column is from the click to the
    // keyword indexes of the run's rows made, after the run.
    std::printf("\n| resumes | ours (login to synchronised) | ours from the window | reference (resume rows) | "
                "ours / reference | reference with relations | ours / reference with relations | from the "
                "window / reference with relations | keyword indexes made |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (int count : sizes) {
        const std::string base = "FirstSynchronisation/" + std::to_string(count);
        const double ours = reporter.ms(base + "/ours"), reference = reporter.ms(base + "/reference"),
                     withRelations = reporter.ms(base + "/reference_with_relations");
        const double shown = reporter.counter("shown_ms", base + "/ours");
        const double indexed = reporter.counter("indexed_ms", base + "/ours");
        const double fromWindow = ours > 0 && shown >= 0 ? ours - shown : -1.0;
        const auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : -1.0; };
        std::printf("| %d | %.0f | %.0f | %.0f | %.2f | %.0f | %.2f | %.2f | %.0f |\n", count, ours, fromWindow,
                    reference, ratio(ours, reference), withRelations, ratio(ours, withRelations),
                    ratio(fromWindow, withRelations), indexed);
    }
    delete g_appDir;
    return 0;
}
