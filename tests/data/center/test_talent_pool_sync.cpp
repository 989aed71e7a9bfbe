// The talent-pool merge on its own: the scripted call layer against a real
// local database file.

#include "app/framework/ThreadEndMark.h"
#include "data/center/TalentPoolSync.h"
#include "data/localdb/LocalDbOpt.h"
#include "tests/data/center/FakeCalls.h"
#include "tests/data/center/PoolRecords.h"
#include "tests/support/TempAppDir.h"

#include <QFile>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <set>

#include <gtest/gtest.h>

namespace {

class TalentPoolSyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.copyFromBuild("qk_db_local.db"));
        ASSERT_TRUE(db.open());
        db.setCurrentUser({"acc-1", "hr-1", "hr-1"});
    }
    void TearDown() override { db.close(); }

    // A pool of `count` relations on the server ("q0001" .. to "r0001" ..)
    // whose resumes the server answers.
    void serverPool(int count)
    {
        for (int i = 1; i <= count; ++i) {
            const std::string n = QString::number(i).rightJustified(4, '0').toStdString();
            const std::string q = "q" + n, r = "r" + n;
            calls.serverRelations[q] = relation(q.c_str(), r.c_str(), "2021-01-01 00:00:00", "2020-01-01 00:00:00");
            calls.serverResumes[r] = {resume(r.c_str())};
        }
    }

    // The resumes of the server's pool that the local database holds.
    QStringList localResumeIds()
    {
        QStringList ids;
        for (const auto& entry : calls.serverResumes) {
            ResumeRecord r;
            if (db.loadResumeBase(QString::fromStdString(entry.first), r))
                ids << QString::fromStdString(entry.first);
        }
        return ids;
    }

    TempAppDir app;
    LocalDbOpt db;
    FakeCalls calls;
};

struct Report
{
    int percent;
    QString count;
    QString message;
};

} // namespace

// A deletion on either side travels with the newer copy, for catalogues and
// relations alike.
TEST_F(TalentPoolSyncTest, DeletionsFollowTheNewerCopy)
{
    struct Case
    {
        const char* id;
        const char* localTime;
        char localFlag;
        const char* serverTime;
        char serverFlag;
        bool deletedAfter;
        bool sent;
    } cases[] = {
        {"1", "2021-01-01 00:00:00", 'U', "2022-01-01 00:00:00", 'D', true, false},  // deleted there later
        {"2", "2023-01-01 00:00:00", 'U', "2022-01-01 00:00:00", 'D', false, true},  // changed here later
        {"3", "2021-01-01 00:00:00", 'D', "2022-01-01 00:00:00", 'U', false, false}, // restored there later
        {"4", "2023-01-01 00:00:00", 'D', "2022-01-01 00:00:00", 'U', true, true},   // deleted here later
    };
    QVector<TalentCatalogRecord> localCatalogList;
    QVector<TalentCatalogPoolRecord> localRelations;
    QStringList sentCatalogs, sentRelations;
    for (const Case& c : cases) {
        const std::string k = std::string("k") + c.id, q = std::string("q") + c.id, r = std::string("r") + c.id;
        localCatalogList.append(catalog(k.c_str(), "here", c.localTime, c.localFlag));
        calls.serverCatalogs.append(catalog(k.c_str(), "there", c.serverTime, c.serverFlag));
        localRelations.append(relation(q.c_str(), r.c_str(), c.localTime, "", c.localFlag));
        calls.serverRelations[q] = relation(q.c_str(), r.c_str(), c.serverTime, "", c.serverFlag);
        if (c.sent) {
            const QString flag = QChar(c.localFlag);
            sentCatalogs << QString::fromStdString(k) + ":" + flag;
            sentRelations << QString::fromStdString(q) + ":" + flag;
        }
    }
    db.saveTalentCatalogs(localCatalogList);
    db.savePoolResumes(localRelations);

    TalentPoolSync(&calls, db, "hr-1", nullptr).run();

    EXPECT_EQ(ids(calls.sentCatalogs), sentCatalogs);
    EXPECT_EQ(ids(calls.sentRelations), sentRelations);
    const auto catalogsAfter = localCatalogs(db);
    std::map<std::string, TalentCatalogPoolRecord> relationsAfter;
    db.queryPoolResumeMap("hr-1", relationsAfter, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const char* expected = c.deletedAfter ? "1" : "0";
        const QString k = QStringLiteral("k") + c.id;
        ASSERT_TRUE(catalogsAfter.contains(k));
        EXPECT_EQ(catalogsAfter.value(k).delFlag, expected);
        EXPECT_EQ(catalogsAfter.value(k).catalogName, c.sent ? "here" : "there");
        const std::string q = std::string("q") + c.id;
        ASSERT_EQ(relationsAfter.count(q), 1u);
        EXPECT_EQ(relationsAfter[q].delFlag, expected);
    }
}

// Every request that failed, whatever its phase, makes the run incomplete
// and is named in its closing message.
TEST_F(TalentPoolSyncTest, LostRequestsAreReported)
{
    struct Case
    {
        const char* name;
        std::function<void(FakeCalls&)> fault;
        const char* message;
    } cases[] = {
        {"nothing lost", [](FakeCalls&) {}, "同步完成,此次一共同步了2份简历!"},
        {"catalogues not fetched", [](FakeCalls& c) { c.catalogsUp = false; },
         "同步未完成,此次同步了2份简历,未能同步:目录数据!"},
        {"catalogues not taken", [](FakeCalls& c) { c.catalogsTaken = false; },
         "同步未完成,此次同步了2份简历,未能同步:目录数据!"},
        {"relations not fetched", [](FakeCalls& c) { c.relationsUp = false; },
         "同步未完成,此次同步了1份简历,未能同步:目录简历关系!"},
        {"relations not taken", [](FakeCalls& c) { c.relationsTaken = false; },
         "同步未完成,此次同步了2份简历,未能同步:目录简历关系!"},
        {"a resume not answered", [](FakeCalls& c) { c.failingResumeIds = QStringList{"r0002"}; },
         "同步未完成,此次同步了1份简历,未能同步:1份简历!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = app.filePath(QStringLiteral("%1.db").arg(c.name));
        ASSERT_TRUE(QFile::copy(TempAppDir::buildAppDir() + "/qk_db_local.db", file));
        LocalDbOpt local;
        ASSERT_TRUE(local.openFile(file));
        local.setCurrentUser({"acc-1", "hr-1", "hr-1"});
        // A catalogue and a relation that only this side changed, so both
        // kinds are sent.
        local.saveTalentCatalogs({catalog("k-mine", "mine", "2021-01-01 00:00:00")});
        local.savePoolResumes({relation("q-mine", "r-mine", "2030-01-01 00:00:00", "")});
        FakeCalls server;
        server.serverRelations["q-mine"] = relation("q-mine", "r-mine", "2021-01-01 00:00:00", "");
        server.serverRelations["q0002"] = relation("q0002", "r0002", "2021-01-01 00:00:00", "");
        server.serverResumes["r-mine"] = {resume("r-mine")};
        server.serverResumes["r0002"] = {resume("r0002")};
        c.fault(server);

        QVector<Report> reports;
        const TalentPoolSync::Outcome outcome =
            TalentPoolSync(&server, local, "hr-1", [&](int percent, const QString& count, const QString& message) {
                reports.append({percent, count, message});
            }).run();

        EXPECT_EQ(outcome.complete(), std::string(c.name) == "nothing lost");
        EXPECT_EQ(outcome.message(), QString::fromUtf8(c.message));
        ASSERT_FALSE(reports.isEmpty());
        EXPECT_EQ(reports.last().percent, 100);
        EXPECT_EQ(reports.last().message, QString::fromUtf8(c.message));
        // Only a complete run announces its count.
        EXPECT_EQ(reports.last().count, outcome.complete() ? "2" : "");
        local.close();
    }
}

// A server that goes away part-way: the resumes saved before stay saved,
// their batch's reports keep their order, the rest is reported missing and
// the next run fetches exactly that.
TEST_F(TalentPoolSyncTest, ServerLostPartWayThroughTheResumes)
{
    const int total = TalentPoolSync::kBatchRequests * 2 + 50;
    const int answered = TalentPoolSync::kBatchRequests + 40;
    serverPool(total);
    for (int i = answered + 1; i <= total; ++i)
        calls.failingResumeIds << QString("r%1").arg(i, 4, 10, QChar('0'));

    QVector<Report> reports;
    const auto record = [&](int percent, const QString& count, const QString& message) {
        reports.append({percent, count, message});
    };
    TalentPoolSync::Outcome outcome = TalentPoolSync(&calls, db, "hr-1", record).run();
    EXPECT_FALSE(outcome.complete());
    EXPECT_EQ(outcome.resumesSaved, answered);
    EXPECT_EQ(
        outcome.message(),
        QString::fromUtf8("同步未完成,此次同步了%1份简历,未能同步:%2份简历!").arg(answered).arg(total - answered));
    EXPECT_EQ(localResumeIds().size(), answered);

    // One report per request, in request order, each with the resumes saved
    // up to it.
    QStringList counts;
    for (const Report& r : reports) {
        if (r.message.startsWith(QString::fromUtf8("正在同步简历数据")))
            counts << r.count;
    }
    ASSERT_EQ(counts.size(), total + 1);
    for (int k = 0; k <= total; ++k)
        EXPECT_EQ(counts[k], QString("%1/%2").arg(std::min(k, answered)).arg(total)) << k;

    calls.failingResumeIds.clear();
    calls.requestedResumeIds.clear();
    outcome = TalentPoolSync(&calls, db, "hr-1", nullptr).run();
    EXPECT_TRUE(outcome.complete());
    EXPECT_EQ(outcome.resumesSaved, total - answered);
    EXPECT_EQ(calls.requestedResumeIds.size(), total - answered);
    EXPECT_EQ(localResumeIds().size(), total);
}

// Records that arrive without their key are refused: nothing of them is
// stored, no request names an empty id, and the run says it is incomplete.
TEST_F(TalentPoolSyncTest, RecordsWithoutTheirKeyAreRefused)
{
    serverPool(1);
    calls.serverCatalogs = {catalog("", "", ""), catalog("k1", "kept", "2021-01-01 00:00:00")};
    calls.serverRelations[""] = relation("", "", "", "");
    calls.serverRelations["q-nores"] = relation("q-nores", "", "2021-01-01 00:00:00", "");
    calls.serverRelations["q0009"] = relation("q0009", "r0009", "2021-01-01 00:00:00", "");
    calls.serverResumes["r0009"] = {resume("")};
    // A relation stored before, whose resume id is empty, and a live local
    // relation the server's (broken) list does not name.
    db.savePoolResumes(
        {relation("q-old", "", "2021-01-01 00:00:00", ""), relation("q-here", "r-here", "2021-01-01 00:00:00", "")});

    const TalentPoolSync::Outcome outcome = TalentPoolSync(&calls, db, "hr-1", nullptr).run();

    EXPECT_TRUE(outcome.catalogsLost);
    EXPECT_TRUE(outcome.relationsLost);
    EXPECT_EQ(outcome.resumesToFetch - outcome.resumesSaved, 1); // r0009 came back without its id
    EXPECT_FALSE(calls.requestedResumeIds.contains(""));
    const auto catalogs = localCatalogs(db);
    EXPECT_FALSE(catalogs.contains(""));
    EXPECT_TRUE(catalogs.contains("k1"));
    std::map<std::string, TalentCatalogPoolRecord> relations;
    db.queryPoolResumeMap("hr-1", relations, true);
    EXPECT_EQ(relations.count(""), 0u);
    EXPECT_EQ(relations.count("q-nores"), 0u);
    // A list with refused records proves nothing about what the server dropped.
    ASSERT_EQ(relations.count("q-here"), 1u);
    EXPECT_EQ(relations["q-here"].delFlag, "0");
    EXPECT_EQ(localResumeIds(), QStringList{"r0001"});
}

namespace {

// Resume requests that take a while, some longer than others, so that
// answers come back out of order; counts the requests in flight.
struct SlowCalls : FakeCalls
{
    std::atomic<int> inFlight{0};
    std::atomic<int> most{0};
    bool syncQueryResumeById(const QString& owner, const QStringList& ids, QVector<ResumeRecord>& out) override
    {
        const int now = ++inFlight;
        for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        QThread::usleep(300 + 700 * (qHash(ids.value(0)) % 4));
        const bool ok = FakeCalls::syncQueryResumeById(owner, ids, out);
        --inFlight;
        return ok;
    }
};

} // namespace

// Several requests in flight at once change nothing a run gives: the same
// resumes saved, every failed one reported and fetched by the next run, one
// progress report per request in request order, counts that only grow.
TEST_F(TalentPoolSyncTest, RequestsInFlightKeepWhatTheRunGives)
{
    const int total = TalentPoolSync::kBatchRequests * 2 + 37;
    SlowCalls server;
    QStringList failing;
    for (int i = 1; i <= total; ++i) {
        const std::string n = QString::number(i).rightJustified(4, '0').toStdString();
        const std::string q = "q" + n, r = "r" + n;
        server.serverRelations[q] = relation(q.c_str(), r.c_str(), "2021-01-01 00:00:00", "2020-02-03 00:00:00");
        server.serverResumes[r] = {resume(r.c_str())};
        if (i % 29 == 0)
            failing << QString::fromStdString(r);
    }
    server.failingResumeIds = failing;

    QVector<Report> reports;
    const TalentPoolSync::Outcome outcome =
        TalentPoolSync(&server, db, "hr-1", [&](int percent, const QString& count, const QString& message) {
            reports.append({percent, count, message});
        }).run();

    EXPECT_GT(server.most.load(), 1);
    EXPECT_LE(server.most.load(), TalentPoolSync::kInFlight);
    EXPECT_EQ(outcome.resumesToFetch, total);
    EXPECT_EQ(outcome.resumesSaved, total - failing.size());
    EXPECT_EQ(outcome.message(), QString::fromUtf8("同步未完成,此次同步了%1份简历,未能同步:%2份简历!")
                                     .arg(total - failing.size())
                                     .arg(failing.size()));
    for (int i = 1; i <= total; ++i) {
        const QString id = QString("r%1").arg(i, 4, 10, QChar('0'));
        ResumeRecord r;
        EXPECT_EQ(db.loadResumeBase(id, r), !failing.contains(id)) << id.toStdString();
    }

    // One report per request after the first, each counting at most one
    // more saved resume, the percent never going back; then the last.
    QVector<Report> steps;
    for (const Report& r : reports) {
        if (r.message.startsWith(QString::fromUtf8("正在同步简历数据")))
            steps << r;
    }
    ASSERT_EQ(steps.size(), total + 1);
    int saved = 0, unchanged = 0;
    for (int k = 1; k <= total; ++k) {
        const int now = steps[k].count.section('/', 0, 0).toInt();
        EXPECT_TRUE(now == saved || now == saved + 1) << k;
        unchanged += now == saved;
        saved = now;
        EXPECT_EQ(steps[k].count.section('/', 1), QString::number(total));
        EXPECT_GE(steps[k].percent, steps[k - 1].percent) << k;
        EXPECT_EQ(steps[k].percent, int(double(100.0f / float(total)) * k)) << k;
    }
    EXPECT_EQ(saved, total - failing.size());
    EXPECT_EQ(unchanged, failing.size());
    EXPECT_EQ(reports.last().percent, 100);

    // The next run asks for exactly the failed ones.
    server.failingResumeIds.clear();
    server.requestedResumeIds.clear();
    const TalentPoolSync::Outcome again = TalentPoolSync(&server, db, "hr-1", nullptr).run();
    EXPECT_TRUE(again.complete());
    QStringList requested = server.requestedResumeIds;
    requested.sort();
    EXPECT_EQ(requested, failing);
}

// The synchronisation has no cancel of its own: a stop request to the
// thread that runs it (what closing the dialog or the program sends) lets
// the run end as before, with every request answered, saved and reported,
// and none left in flight.
TEST_F(TalentPoolSyncTest, StopRequestLetsTheRunEndWhole)
{
    const int total = TalentPoolSync::kBatchRequests + 60;
    SlowCalls server;
    for (int i = 1; i <= total; ++i) {
        const std::string n = QString::number(i).rightJustified(4, '0').toStdString();
        const std::string q = "q" + n, r = "r" + n;
        server.serverRelations[q] = relation(q.c_str(), r.c_str(), "2021-01-01 00:00:00", "2020-02-03 00:00:00");
        server.serverResumes[r] = {resume(r.c_str())};
    }
    std::atomic<int> reports{0};
    TalentPoolSync::Outcome outcome;
    QThread* worker = QThread::create([&] {
        outcome = TalentPoolSync(&server, db, "hr-1", [&](int, const QString&, const QString&) { ++reports; }).run();
    });
    QMetaObject::Connection endMark;
    markThreadEnd(worker, endMark);
    worker->start();
    while (reports < 20 && !worker->isFinished())
        QThread::msleep(1);
    worker->requestInterruption();
    ASSERT_TRUE(worker->wait(60000));
    threadEndSeen(worker);
    delete worker;

    EXPECT_TRUE(outcome.complete());
    EXPECT_EQ(outcome.resumesSaved, total);
    EXPECT_EQ(server.inFlight.load(), 0);
    EXPECT_EQ(reports.load(), 6 + 1 + total + 1);
    EXPECT_EQ(server.requestedResumeIds.size(), total);
}

// A run compares only what changed and writes only what differs: once the
// server's list and the store are as the last complete run left them, the
// next run reads the list's digest and nothing else; a local or a server
// change makes the next run compare again, and it writes the one change.
TEST_F(TalentPoolSyncTest, AnUnchangedPoolIsLeftAlone)
{
    serverPool(50);
    calls.digests = true;
    TalentPoolSync::Memo memo;
    const auto runOnce = [&] { return TalentPoolSync(&calls, db, "hr-1", nullptr, &memo).run(); };

    const TalentPoolSync::Outcome first = runOnce();
    ASSERT_TRUE(first.complete()) << first.message().toStdString();
    EXPECT_EQ(first.resumesSaved, 50);
    EXPECT_EQ(first.relationsWritten, 50);

    // The first run's own writes are no news: the next run reads no list.
    quint64 mark = db.poolWriteMark();
    calls.calls.clear();
    const TalentPoolSync::Outcome third = runOnce();
    EXPECT_TRUE(third.complete());
    EXPECT_TRUE(third.unchanged);
    EXPECT_EQ(calls.count("resumeIdsDigest"), 1);
    EXPECT_EQ(calls.count("queryResumeIds"), 0);
    EXPECT_EQ(calls.count("queryResumeById"), 0);
    EXPECT_EQ(db.poolWriteMark(), mark);
    EXPECT_EQ(third.message(), QString::fromUtf8("同步完成,此次一共同步了0份简历!"));

    // Moved here later than the server's copy: sent, nothing written here.
    TalentCatalogPoolRecord moved = calls.serverRelations["q0001"];
    moved.tcId = "c2";
    moved.lastModifyTime = "2022-06-01 00:00:00";
    ASSERT_TRUE(db.savePoolResumes({moved}));
    mark = db.poolWriteMark();
    calls.calls.clear();
    const TalentPoolSync::Outcome fourth = runOnce();
    EXPECT_FALSE(fourth.unchanged);
    EXPECT_EQ(calls.count("queryResumeIds"), 1);
    ASSERT_EQ(calls.sentRelations.size(), 1);
    EXPECT_EQ(calls.sentRelations[0].tcId, "c2");
    EXPECT_EQ(fourth.relationsWritten, 0);
    EXPECT_EQ(db.poolWriteMark(), mark);

    // Changed on the server, its time equal to the local one: the tie goes
    // to the server, and only that row is written.
    calls.serverRelations["q0001"] = moved;
    calls.serverRelations["q0002"].tcId = "c3";
    calls.sentRelations.clear();
    const TalentPoolSync::Outcome fifth = runOnce();
    EXPECT_FALSE(fifth.unchanged);
    EXPECT_TRUE(calls.sentRelations.isEmpty());
    EXPECT_EQ(fifth.relationsWritten, 1);
    std::map<std::string, TalentCatalogPoolRecord> after;
    db.queryPoolResumeMap("hr-1", after, true);
    EXPECT_EQ(after["q0002"].tcId, "c3");
    EXPECT_EQ(after["q0001"].tcId, "c2");

    // Nothing written here since, and the list as the last run read it.
    EXPECT_TRUE(runOnce().unchanged);

    // Written here but not to the platform (its list as it was): the whole
    // list is compared, and the newer local copy goes up.
    TalentCatalogPoolRecord local = calls.serverRelations["q0003"];
    local.tcId = "c2";
    local.lastModifyTime = "2030-01-01 00:00:00";
    ASSERT_TRUE(db.savePoolResumes({local}));
    calls.calls.clear();
    calls.sentRelations.clear();
    const TalentPoolSync::Outcome sixth = runOnce();
    EXPECT_FALSE(sixth.unchanged);
    EXPECT_EQ(calls.count("queryResumeIds"), 1);
    ASSERT_EQ(calls.sentRelations.size(), 1);
    EXPECT_EQ(calls.sentRelations[0].id, "q0003");
}

namespace {

// Runs `during` once while the list's digest is asked for: a write made
// here while a run reads the list.
struct WritingCalls : FakeCalls
{
    std::function<void()> during;
    bool syncResumeIdsDigest(const QString& owner, const QByteArray& known, QByteArray& digest) override
    {
        if (during) {
            const std::function<void()> write = std::move(during);
            during = nullptr;
            write();
        }
        return FakeCalls::syncResumeIdsDigest(owner, known, digest);
    }
};

} // namespace

// The store keeps what the last complete run compared, for the run of a
// later session (a memo of its own): unchanged, that run reads no list. A
// write here that no run compared yet, made while a run read the list or
// between two runs, leaves the next session's run nothing to trust: it
// compares the whole list, and the write goes up.
TEST_F(TalentPoolSyncTest, ALaterSessionTrustsTheStoreOnlyWhenNothingWasWrittenHereSince)
{
    WritingCalls writing;
    writing.digests = true;
    serverPool(20);
    writing.serverRelations = calls.serverRelations;
    writing.serverResumes = calls.serverResumes;
    const auto session = [&] {
        TalentPoolSync::Memo memo;
        writing.calls.clear();
        writing.sentRelations.clear();
        return TalentPoolSync(&writing, db, "hr-1", nullptr, &memo).run();
    };
    const auto moved = [&](const char* id, const char* catalogue) {
        TalentCatalogPoolRecord r = writing.serverRelations[id];
        r.tcId = catalogue;
        r.lastModifyTime = "2030-01-01 00:00:00";
        return r;
    };
    ASSERT_TRUE(session().complete());
    EXPECT_EQ(writing.count("queryResumeIds"), 1);

    const TalentPoolSync::Outcome unchanged = session();
    EXPECT_TRUE(unchanged.complete());
    EXPECT_TRUE(unchanged.unchanged);
    EXPECT_FALSE(unchanged.wholeList);
    EXPECT_EQ(writing.count("queryResumeIds"), 0);

    struct Case
    {
        const char* what;
        const char* id;
        bool duringTheRun;
    };
    for (const Case& c :
         {Case{"while a run reads the list", "q0001", true}, Case{"between two runs", "q0002", false}}) {
        SCOPED_TRACE(c.what);
        const TalentCatalogPoolRecord local = moved(c.id, "c2");
        if (c.duringTheRun) {
            writing.during = [&] { ASSERT_TRUE(db.savePoolResumes({local})); };
            // This run read the list before the write: it has nothing to send.
            EXPECT_TRUE(session().complete());
            EXPECT_TRUE(writing.sentRelations.isEmpty());
        } else {
            ASSERT_TRUE(db.savePoolResumes({local}));
        }
        // The session ends; the next one compares the whole list.
        const TalentPoolSync::Outcome next = session();
        EXPECT_TRUE(next.complete());
        EXPECT_TRUE(next.wholeList);
        EXPECT_EQ(writing.count("queryResumeIds"), 1);
        // (The fake platform keeps its copy: what went before goes again.)
        EXPECT_TRUE(std::any_of(writing.sentRelations.begin(), writing.sentRelations.end(),
                                [&](const TalentCatalogPoolRecord& r) { return r.id == c.id && r.tcId == "c2"; }));
        // And the one after it trusts the store again.
        EXPECT_TRUE(session().unchanged);
    }
}

namespace {

// Answers a request for several ids in reverse order, and with one
// resume's copy that lacks its id when that resume is among them.
struct ReorderingCalls : FakeCalls
{
    QString keyless;
    bool syncQueryResumeById(const QString& owner, const QStringList& ids, QVector<ResumeRecord>& out) override
    {
        QVector<ResumeRecord> got;
        if (!FakeCalls::syncQueryResumeById(owner, ids, got))
            return false;
        for (ResumeRecord& r : got)
            if (QString::fromStdString(r.id) == keyless)
                r.id.clear();
        std::reverse(got.begin(), got.end());
        out += got;
        return true;
    }
};

} // namespace

// Several ids go in one request; whatever the answers and the local saves
// do, the run keeps what requests of one id each would give: every other
// resume of a failed request or a failed save stored whole with its own
// collect date, only the failed ones missing, reported, and fetched by the
// next run.
TEST_F(TalentPoolSyncTest, ResumesAskedForTogetherAreKeptOneByOne)
{
    const int total = TalentPoolSync::kIdsPerRequest * 3 + 7;
    const auto name = [](int i) { return QString("r%1").arg(i, 4, 10, QChar('0')); };
    struct Case
    {
        const char* what;
        int failing;   // the request for it fails
        int keyless;   // its copy comes without its id
        int unsavable; // the local database refuses it
    } cases[] = {
        {"a failed request", TalentPoolSync::kIdsPerRequest + 3, 0, 0},
        {"an answer with a resume without its id", 0, TalentPoolSync::kIdsPerRequest * 2 + 1, 0},
        {"a save refused in the middle of a batch", 0, 0, TalentPoolSync::kIdsPerRequest + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = app.filePath(QStringLiteral("%1.db").arg(c.what));
        ASSERT_TRUE(QFile::copy(TempAppDir::buildAppDir() + "/qk_db_local.db", file));
        LocalDbOpt local;
        ASSERT_TRUE(local.openFile(file));
        local.setCurrentUser({"acc-1", "hr-1", "hr-1"});
        ReorderingCalls server;
        for (int i = 1; i <= total; ++i) {
            const std::string r = name(i).toStdString(), q = "q" + r.substr(1);
            const std::string day = QString("2020-01-%1 00:00:00").arg(i % 28 + 1, 2, 10, QChar('0')).toStdString();
            server.serverRelations[q] = relation(q.c_str(), r.c_str(), "2021-01-01 00:00:00", day.c_str());
            ResumeRecord one = resume(r.c_str());
            one.workExperiences.resize(1);
            one.workExperiences[0].id = "w-" + r;
            one.workExperiences[0].resId = r;
            one.workExperiences[0].companyName = "company of " + r;
            server.serverResumes[r] = {one};
        }
        const QString broken = name(c.failing + c.keyless + c.unsavable);
        if (c.failing)
            server.failingResumeIds << broken;
        if (c.keyless)
            server.keyless = broken;
        if (c.unsavable) {
            ASSERT_TRUE(local.execSql(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON JS_Work_Experience "
                                                     "WHEN NEW.res_id = '%1' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                          .arg(broken)));
        }

        const TalentPoolSync::Outcome outcome = TalentPoolSync(&server, local, "hr-1", nullptr).run();
        EXPECT_EQ(outcome.resumesToFetch, total);
        EXPECT_EQ(outcome.resumesSaved, total - 1);
        EXPECT_TRUE(outcome.message().startsWith(
            QString::fromUtf8("同步未完成,此次同步了%1份简历,未能同步:1份简历").arg(total - 1)))
            << outcome.message().toStdString();
        for (int i = 1; i <= total; ++i) {
            SCOPED_TRACE(name(i).toStdString());
            ResumeRecord r;
            const bool here = local.loadResume(name(i), r);
            EXPECT_EQ(here, name(i) != broken);
            if (!here)
                continue;
            EXPECT_EQ(r.jobSeekerVo.id, "js-" + name(i).toStdString());
            ASSERT_EQ(r.workExperiences.size(), 1u);
            EXPECT_EQ(r.workExperiences[0].companyName, "company of " + name(i).toStdString());
        }
        std::map<std::string, std::string> dates;
        {
            QSqlQuery q;
            ASSERT_TRUE(local.execQuery(QStringLiteral("SELECT id, collectDate FROM JS_Resume_Simple"), {}, q));
            while (q.next())
                dates[q.value(0).toString().toStdString()] = q.value(1).toString().toStdString();
        }
        EXPECT_EQ(dates.size(), size_t(total - 1));
        for (const auto& d : dates)
            EXPECT_EQ(d.second, server.serverRelations["q" + d.first.substr(1)].createTime.substr(0, 10)) << d.first;

        // Mended, the next run asks for the one left and nothing else.
        server.failingResumeIds.clear();
        server.keyless.clear();
        local.execSql(QStringLiteral("DROP TRIGGER IF EXISTS temp.refuse"));
        server.requestedResumeIds.clear();
        const TalentPoolSync::Outcome again = TalentPoolSync(&server, local, "hr-1", nullptr).run();
        EXPECT_TRUE(again.complete()) << again.message().toStdString();
        EXPECT_EQ(server.requestedResumeIds, QStringList{broken});
        ResumeRecord mended;
        EXPECT_TRUE(local.loadResume(broken, mended));
        local.close();
    }
}

// The search follows the saved resumes in larger steps than the batches,
// yet a search made while the run goes on, from another thread, finds
// exactly the resumes stored so far, as the pool's list counts them; once
// the run has ended nothing is left for a reader to bring up to date.
TEST_F(TalentPoolSyncTest, SearchesDuringAndAfterARunFindEveryStoredResume)
{
    const int total = TalentPoolSync::kRefreshResumes + TalentPoolSync::kBatchRequests * 2 + 37;
    serverPool(total);
    struct Seen
    {
        qint64 stored, listed, found;
        int pending; // search rows written and not yet in the full-text index
    };
    const auto look = [&] {
        return std::async(std::launch::async,
                          [&] {
                              const auto count = [&](const char* sql) {
                                  QSqlQuery q;
                                  return db.execQuery(QString::fromLatin1(sql), {}, q) && q.next() ? q.value(0).toInt()
                                                                                                   : -1;
                              };
                              Seen s{count("SELECT count(*) FROM JS_Resume"), 0, 0,
                                     count("SELECT count(*) FROM QK_Search_Text_Changed")};
                              for (const char* keyword : {"", "resume"}) {
                                  SearcherConditionRecord c;
                                  c.hrId = "hr-1";
                                  c.keyWord = keyword;
                                  SearcherQueryParam page;
                                  page.pageNo = 1;
                                  page.pageSize = 10;
                                  QVector<ResumeRecord> rows;
                                  EXPECT_TRUE(db.searchResumes({"c1"}, c, page, rows));
                                  (*keyword ? s.found : s.listed) = page.totalCount;
                              }
                              return s;
                          })
            .get();
    };
    QVector<Seen> during;
    QString last;
    const TalentPoolSync::Outcome outcome =
        TalentPoolSync(&calls, db, "hr-1", [&](int, const QString& count, const QString& message) {
            // Every 50 resumes saved, between two batches.
            if (!message.startsWith(QString::fromUtf8("正在同步简历数据")) || count == last)
                return;
            last = count;
            const int saved = count.section('/', 0, 0).toInt();
            if (saved > 0 && saved % 50 == 0)
                during << look();
        }).run();
    ASSERT_TRUE(outcome.complete());
    ASSERT_GE(during.size(), total / 50);
    for (const Seen& s : during) {
        EXPECT_EQ(s.listed, s.stored);
        EXPECT_EQ(s.found, s.stored);
        // The run carries what each slice stored into the summaries before
        // committing it (its keyword indexes come after the run), so a
        // search between batches has nothing left to carry on its thread.
        EXPECT_EQ(s.pending, 0);
    }
    const Seen after = look();
    EXPECT_EQ(after.stored, total);
    EXPECT_EQ(after.pending, 0);
    EXPECT_EQ(after.listed, total);
    EXPECT_EQ(after.found, total);
    // The same once the keyword indexes are made.
    ASSERT_TRUE(db.waitForSearchText(120 * 1000));
    EXPECT_EQ(look().found, total);
}

namespace {

// A platform that keeps what it is sent, as the real one does.
struct KeepingCalls : FakeCalls
{
    bool syncUpdateCatalogs(const QVector<TalentCatalogRecord>& c) override
    {
        if (!FakeCalls::syncUpdateCatalogs(c))
            return false;
        for (const TalentCatalogRecord& sent : c) {
            const auto at = std::find_if(serverCatalogs.begin(), serverCatalogs.end(),
                                         [&](const TalentCatalogRecord& k) { return k.id == sent.id; });
            if (at == serverCatalogs.end())
                serverCatalogs.append(sent);
            else
                *at = sent;
        }
        return true;
    }
    bool syncUpdateResumes(const QString& owner, const QVector<TalentCatalogPoolRecord>& r) override
    {
        if (!FakeCalls::syncUpdateResumes(owner, r))
            return false;
        for (TalentCatalogPoolRecord sent : r) {
            sent.delFlag = sent.opFlag == 'D' ? "1" : "0";
            serverRelations[sent.id] = sent;
        }
        return true;
    }
};

// A platform that answers, and refuses every list naming a catalogue or a
// resume this account may no longer change.
struct RefusingCalls : KeepingCalls
{
    std::set<std::string> refusedCatalogs, refusedResumes;
    bool syncUpdateCatalogs(const QVector<TalentCatalogRecord>& c) override
    {
        if (std::any_of(c.begin(), c.end(), [&](const TalentCatalogRecord& r) { return refusedCatalogs.count(r.id); }))
            return false;
        return KeepingCalls::syncUpdateCatalogs(c);
    }
    bool syncUpdateResumes(const QString& owner, const QVector<TalentCatalogPoolRecord>& r) override
    {
        if (std::any_of(r.begin(), r.end(), [&](const TalentCatalogPoolRecord& p) {
                return p.opFlag != 'D' && refusedResumes.count(p.resId);
            }))
            return false;
        return KeepingCalls::syncUpdateResumes(owner, r);
    }
    bool lastCallAnswered() const override { return true; }
};

} // namespace

// A catalogue deleted here while the platform renamed it later comes back
// with the resumes it held. A pass that cannot settle that (the store
// refuses to give them back, or the platform's catalogues do not come)
// says it is not complete and takes nothing off the platform; the next
// pass gives them back here too.
TEST_F(TalentPoolSyncTest, ACatalogueRevivedByThePlatformKeepsItsResumesThoughAPassCouldNotSettleIt)
{
    struct Case
    {
        const char* name;
        const char* refusal; // a trigger the store has for the first pass
        bool catalogsUp;
    } cases[] = {
        {"the store refuses their return",
         "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON HR_Talent_Pool_Resume WHEN OLD.del_flag = '1' AND "
         "NEW.del_flag = '0' BEGIN SELECT RAISE(ABORT, 'refused'); END",
         true},
        {"the catalogues do not come", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = app.filePath(QStringLiteral("%1.db").arg(c.name));
        ASSERT_TRUE(QFile::copy(TempAppDir::buildAppDir() + "/qk_db_local.db", file));
        LocalDbOpt local;
        ASSERT_TRUE(local.openFile(file));
        local.setCurrentUser({"acc-1", "hr-1", "hr-1"});
        KeepingCalls platform;
        const TalentCatalogRecord shared = catalog("c1", "here", "2021-01-01 00:00:00");
        const TalentCatalogPoolRecord entry = relation("q1", "r1", "2021-01-01 00:00:00", "2021-01-01 00:00:00");
        ASSERT_TRUE(local.saveTalentCatalogs({shared}));
        ASSERT_TRUE(local.savePoolResumes({entry}));
        platform.serverCatalogs = {catalog("c1", "there", "2023-01-01 00:00:00")};
        platform.serverRelations["q1"] = entry;
        platform.serverResumes["r1"] = {resume("r1")};
        // Deleted here (as the data center deletes one offline) before the
        // platform's rename.
        TalentCatalogRecord deleted = shared;
        deleted.opFlag = 'D';
        deleted.lastModifyTime = "2022-01-01 00:00:00";
        ASSERT_TRUE(local.writeTogether([&] {
            return local.notePendingCatalog("hr-1", deleted)
                   && local.deleteCatalogPoolResumes("c1", "2022-01-01 00:00:00")
                   && local.saveTalentCatalog(deleted, 3);
        }));
        if (c.refusal) {
            ASSERT_TRUE(local.execSql(QString::fromLatin1(c.refusal)));
        }
        platform.catalogsUp = c.catalogsUp;

        const TalentPoolSync::Outcome first = TalentPoolSync(&platform, local, "hr-1", nullptr).run();
        EXPECT_FALSE(first.complete()) << first.message().toStdString();
        EXPECT_EQ(platform.serverRelations["q1"].opFlag, 'U') << "the platform keeps the catalogue's resume";

        local.execSql(QStringLiteral("DROP TRIGGER IF EXISTS temp.refuse"));
        platform.catalogsUp = true;
        const TalentPoolSync::Outcome mended = TalentPoolSync(&platform, local, "hr-1", nullptr).run();
        EXPECT_TRUE(mended.complete()) << mended.message().toStdString();
        EXPECT_EQ(platform.serverRelations["q1"].opFlag, 'U');
        std::map<std::string, TalentCatalogPoolRecord> rows;
        local.queryPoolResumeMap("hr-1", rows, true);
        EXPECT_EQ(rows["q1"].delFlag, "0");
        EXPECT_EQ(rows["q1"].tcId, "c1");
        EXPECT_EQ(localCatalogs(local).value("c1").catalogName, "there");
        EXPECT_EQ(localCatalogs(local).value("c1").delFlag, "0");
        local.close();
    }
}

// A catalogue deleted here takes its resumes off the platform too: a pass
// that sends the deletion but does not get that far (the relation list
// does not come) leaves the rest to the next pass, which takes them, says
// nothing of them and keeps none in 我的人才库.
TEST_F(TalentPoolSyncTest, ACatalogueDeletionCutAfterItsCatalogueTakesItsResumesAtTheNextPass)
{
    KeepingCalls platform;
    TalentCatalogRecord top = catalog("c0", "我的人才库", "2021-01-01 00:00:00");
    TalentCatalogRecord doomed = catalog("c1", "销售", "2021-01-01 00:00:00");
    doomed.fatherCatalogId = "c0";
    const TalentCatalogPoolRecord entry = relation("q1", "r1", "2021-01-01 00:00:00", "2021-01-01 00:00:00");
    ASSERT_TRUE(db.saveTalentCatalogs({top, doomed}));
    ASSERT_TRUE(db.savePoolResumes({entry}));
    ASSERT_TRUE(db.saveResumes({resume("r1")}));
    platform.serverCatalogs = {top, doomed};
    platform.serverRelations["q1"] = entry;
    platform.serverResumes["r1"] = {resume("r1")};
    doomed.opFlag = 'D';
    doomed.lastModifyTime = "2022-01-01 00:00:00";
    ASSERT_TRUE(db.writeTogether([&] {
        return db.notePendingCatalog("hr-1", doomed) && db.deleteCatalogPoolResumes("c1", "2022-01-01 00:00:00")
               && db.saveTalentCatalog(doomed, 3);
    }));

    platform.relationsUp = false;
    const TalentPoolSync::Outcome cut = TalentPoolSync(&platform, db, "hr-1", nullptr).run();
    EXPECT_FALSE(cut.complete());
    EXPECT_EQ(cut.changesSettled, 0) << cut.message().toStdString();

    platform.relationsUp = true;
    const TalentPoolSync::Outcome next = TalentPoolSync(&platform, db, "hr-1", nullptr).run();
    EXPECT_TRUE(next.complete()) << next.message().toStdString();
    EXPECT_TRUE(next.conflicts.isEmpty()) << next.conflictReport().toStdString();
    EXPECT_EQ(next.changesSettled, 1);
    EXPECT_EQ(platform.serverRelations["q1"].opFlag, 'D') << platform.serverRelations["q1"].tcId;
    std::map<std::string, TalentCatalogPoolRecord> rows;
    db.queryPoolResumeMap("hr-1", rows, true);
    for (const auto& [id, row] : rows)
        EXPECT_EQ(row.delFlag, "1") << id << " in " << row.tcId;
}

// A catalogue the platform deleted with its resume, renamed here later,
// goes up again with its resume: a pass cut after the catalogue (the
// relation list does not come) leaves the resume to the next pass, which
// gives it back on the platform instead of taking it here too.
TEST_F(TalentPoolSyncTest, ACatalogueRenamedHereAfterThePlatformDeletedItKeepsItsResumeThoughAPassWasCut)
{
    KeepingCalls platform;
    TalentCatalogRecord top = catalog("c0", "我的人才库", "2021-01-01 00:00:00");
    TalentCatalogRecord kept = catalog("c1", "销售", "2021-01-01 00:00:00");
    kept.fatherCatalogId = "c0";
    const TalentCatalogPoolRecord entry = relation("q1", "r1", "2021-01-01 00:00:00", "2021-01-01 00:00:00");
    ASSERT_TRUE(db.saveTalentCatalogs({top, kept}));
    ASSERT_TRUE(db.savePoolResumes({entry}));
    ASSERT_TRUE(db.saveResumes({resume("r1")}));
    // Deleted on the platform with its resume, then renamed here.
    TalentCatalogRecord gone = kept;
    gone.opFlag = 'D';
    gone.delFlag = "1";
    gone.lastModifyTime = "2022-01-01 00:00:00";
    platform.serverCatalogs = {top, gone};
    platform.serverRelations["q1"] = relation("q1", "r1", "2022-01-01 00:00:00", "2022-01-01 00:00:00", 'D');
    platform.serverResumes["r1"] = {resume("r1")};
    TalentCatalogRecord renamed = kept;
    renamed.catalogName = "销售二部";
    renamed.lastModifyTime = "2023-01-01 00:00:00";
    ASSERT_TRUE(
        db.writeTogether([&] { return db.notePendingCatalog("hr-1", renamed) && db.saveTalentCatalog(renamed, 3); }));

    platform.relationsUp = false;
    const TalentPoolSync::Outcome cut = TalentPoolSync(&platform, db, "hr-1", nullptr).run();
    EXPECT_FALSE(cut.complete());
    ASSERT_EQ(platform.serverCatalogs.value(1).catalogName, "销售二部") << "the catalogue went up";

    platform.relationsUp = true;
    const TalentPoolSync::Outcome next = TalentPoolSync(&platform, db, "hr-1", nullptr).run();
    EXPECT_TRUE(next.complete()) << next.message().toStdString();
    EXPECT_EQ(platform.serverRelations["q1"].opFlag, 'U') << "given back on the platform";
    EXPECT_EQ(platform.serverRelations["q1"].tcId, "c1");
    std::map<std::string, TalentCatalogPoolRecord> rows;
    db.queryPoolResumeMap("hr-1", rows, true);
    EXPECT_EQ(rows["q1"].delFlag, "0");
    EXPECT_EQ(rows["q1"].tcId, "c1");
}

// What a pass says of a resume names it as the store holds it after the
// pass: one the platform put into a catalogue deleted here is kept, fetched
// by the same pass, and named by the name it came with.
TEST_F(TalentPoolSyncTest, ALineNamesAResumeThePassFetched)
{
    TalentCatalogRecord top = catalog("c0", "我的人才库", "2021-01-01 00:00:00");
    TalentCatalogRecord doomed = catalog("c1", "销售", "2021-01-01 00:00:00");
    doomed.fatherCatalogId = "c0";
    ASSERT_TRUE(db.saveTalentCatalogs({top, doomed}));
    calls.serverCatalogs = {top, doomed};
    doomed.opFlag = 'D';
    doomed.lastModifyTime = "2022-01-01 00:00:00";
    ASSERT_TRUE(
        db.writeTogether([&] { return db.notePendingCatalog("hr-1", doomed) && db.saveTalentCatalog(doomed, 3); }));
    // Put there on the platform after the deletion, never held here.
    calls.serverRelations["q9"] = relation("q9", "r9", "2023-01-01 00:00:00", "2023-01-01 00:00:00");
    ResumeRecord fresh = resume("r9");
    fresh.jobSeekerVo.name = "张小北";
    calls.serverResumes["r9"] = {fresh};

    const TalentPoolSync::Outcome outcome = TalentPoolSync(&calls, db, "hr-1", nullptr).run();
    ASSERT_TRUE(outcome.complete()) << outcome.message().toStdString();
    ASSERT_EQ(outcome.conflicts.size(), 1) << outcome.conflictReport().toStdString();
    EXPECT_TRUE(outcome.conflicts.front().contains(QString::fromUtf8("简历「张小北」")))
        << outcome.conflicts.front().toStdString();
    EXPECT_TRUE(outcome.message().contains(QString::fromUtf8("张小北"))) << outcome.message().toStdString();
}

// A resume changed on the platform touches its relations there: one that
// stood in a catalogue deleted here, and was changed after the deletion,
// still goes with the catalogue, unsaid; one the platform put into it
// after the deletion is kept in 我的人才库 and said.
TEST_F(TalentPoolSyncTest, AResumeChangedOnThePlatformAfterItsCatalogueWasDeletedHereGoesWithIt)
{
    KeepingCalls platform;
    TalentCatalogRecord top = catalog("c0", "我的人才库", "2021-01-01 00:00:00");
    TalentCatalogRecord doomed = catalog("c1", "销售", "2021-01-01 00:00:00");
    doomed.fatherCatalogId = "c0";
    const TalentCatalogPoolRecord stood = relation("q1", "r1", "2021-01-01 00:00:00", "2021-01-01 00:00:00");
    ASSERT_TRUE(db.saveTalentCatalogs({top, doomed}));
    ASSERT_TRUE(db.savePoolResumes({stood}));
    ASSERT_TRUE(db.saveResumes({resume("r1")}));
    platform.serverCatalogs = {top, doomed};
    doomed.opFlag = 'D';
    doomed.lastModifyTime = "2022-01-01 00:00:00";
    ASSERT_TRUE(db.writeTogether([&] {
        return db.notePendingCatalog("hr-1", doomed) && db.deleteCatalogPoolResumes("c1", "2022-01-01 00:00:00")
               && db.saveTalentCatalog(doomed, 3);
    }));
    // On the platform: r1 edited in 2023, r2 put into the catalogue then.
    TalentCatalogPoolRecord touched = stood;
    touched.lastModifyTime = "2023-01-01 00:00:00";
    platform.serverRelations["q1"] = touched;
    platform.serverRelations["q2"] = relation("q2", "r2", "2023-01-01 00:00:00", "2023-01-01 00:00:00");
    platform.serverResumes["r1"] = {resume("r1")};
    platform.serverResumes["r2"] = {resume("r2")};

    const TalentPoolSync::Outcome outcome = TalentPoolSync(&platform, db, "hr-1", nullptr).run();
    ASSERT_TRUE(outcome.complete()) << outcome.message().toStdString();
    EXPECT_EQ(platform.serverRelations["q1"].opFlag, 'D') << platform.serverRelations["q1"].tcId;
    EXPECT_EQ(platform.serverRelations["q2"].opFlag, 'U');
    EXPECT_EQ(platform.serverRelations["q2"].tcId, "c0");
    ASSERT_EQ(outcome.conflicts.size(), 1) << outcome.conflictReport().toStdString();
    EXPECT_TRUE(outcome.conflicts.front().contains(QString::fromUtf8("简历「r2」")))
        << outcome.conflictReport().toStdString();
    std::map<std::string, TalentCatalogPoolRecord> rows;
    db.queryPoolResumeMap("hr-1", rows, true);
    EXPECT_EQ(rows["q1"].delFlag, "1") << rows["q1"].tcId;
    EXPECT_EQ(rows["q2"].delFlag, "0");
    EXPECT_EQ(rows["q2"].tcId, "c0");
}

// A catalogue the platform deleted with the one below it, renamed here
// later: the one below stays deleted and is named with the resume its
// deletion took, though the pass's catalogues did not go up (the deletion
// is taken here all the same), and only once.
TEST_F(TalentPoolSyncTest, TheChildOfARevivedFatherIsNamedWithItsResumesThoughTheCataloguesDidNotGoUp)
{
    KeepingCalls platform;
    TalentCatalogRecord top = catalog("c0", "我的人才库", "2021-01-01 00:00:00");
    TalentCatalogRecord father = catalog("c1", "上级", "2021-01-01 00:00:00");
    father.fatherCatalogId = "c0";
    TalentCatalogRecord child = catalog("c2", "下级", "2021-01-01 00:00:00");
    child.fatherCatalogId = "c1";
    ASSERT_TRUE(db.saveTalentCatalogs({top, father, child}));
    TalentCatalogPoolRecord held = relation("q2", "r2", "2021-01-01 00:00:00", "2021-01-01 00:00:00");
    held.tcId = "c2";
    ASSERT_TRUE(db.savePoolResumes({held}));
    ResumeRecord heldResume = resume("r2");
    heldResume.jobSeekerVo.name = "李下级";
    ASSERT_TRUE(db.saveResumes({heldResume}));
    // Both deleted on the platform, the resume with them; then the father
    // renamed here.
    TalentCatalogRecord fatherGone = father, childGone = child;
    for (TalentCatalogRecord* gone : {&fatherGone, &childGone}) {
        gone->opFlag = 'D';
        gone->delFlag = "1";
        gone->lastModifyTime = "2022-01-01 00:00:00";
    }
    platform.serverCatalogs = {top, fatherGone, childGone};
    TalentCatalogPoolRecord taken = relation("q2", "r2", "2022-01-01 00:00:00", "2022-01-01 00:00:00", 'D');
    taken.tcId = "c2";
    platform.serverRelations["q2"] = taken;
    platform.serverResumes["r2"] = {heldResume};
    TalentCatalogRecord renamed = father;
    renamed.catalogName = "上级改名";
    renamed.lastModifyTime = "2023-01-01 00:00:00";
    ASSERT_TRUE(
        db.writeTogether([&] { return db.notePendingCatalog("hr-1", renamed) && db.saveTalentCatalog(renamed, 3); }));
    const auto childLine = [](const TalentPoolSync::Outcome& o) {
        const auto at = std::find_if(o.conflicts.begin(), o.conflicts.end(),
                                     [](const QString& l) { return l.startsWith(QString::fromUtf8("目录「下级」")); });
        return at == o.conflicts.end() ? QString() : *at;
    };

    platform.catalogsTaken = false;
    const TalentPoolSync::Outcome cut = TalentPoolSync(&platform, db, "hr-1", nullptr).run();
    EXPECT_FALSE(cut.complete());
    const QString line = childLine(cut);
    EXPECT_TRUE(line.contains(QString::fromUtf8("仍已删除")) && line.contains(QString::fromUtf8("李下级")))
        << cut.conflictReport().toStdString();

    // The father's own change waited: said by the pass that took it, once.
    const auto fatherLines = [](const TalentPoolSync::Outcome& o) {
        return int(std::count_if(o.conflicts.begin(), o.conflicts.end(),
                                 [](const QString& l) { return l.startsWith(QString::fromUtf8("目录「上级」")); }));
    };
    EXPECT_EQ(fatherLines(cut), 0) << cut.conflictReport().toStdString();

    platform.catalogsTaken = true;
    const TalentPoolSync::Outcome next = TalentPoolSync(&platform, db, "hr-1", nullptr).run();
    EXPECT_TRUE(next.complete()) << next.message().toStdString();
    EXPECT_TRUE(childLine(next).isEmpty()) << next.conflictReport().toStdString();
    EXPECT_EQ(fatherLines(next), 1) << next.conflictReport().toStdString();
    EXPECT_EQ(platform.serverCatalogs.value(1).catalogName, "上级改名");
}

// A catalogue change the platform refuses is said once, as refused: the
// pass takes back what it told of the same catalogue (a suffix that keeps
// it apart from a sibling, a move out from under a deleted father), and
// names the change by what the recruiter did.
TEST_F(TalentPoolSyncTest, ARefusedCatalogueChangeIsNotAlsoToldAsMovedOrRenamed)
{
    struct Case
    {
        const char* name;
        const char* newName;   // renamed here to
        const char* father;    // moved here under
        const char* withdrawn; // what the pass must not say
        const char* said;      // what it says of the change here
    } cases[] = {
        {"a rename to a sibling's name", "乙", "c0", "乙(2)", "改名为「乙」"},
        {"a move under a father the platform deleted", "甲", "c3", "已删除;目录留在", "移动了它"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.close();
        QFile::remove(app.filePath("qk_db_local.db"));
        ASSERT_TRUE(app.copyFromBuild("qk_db_local.db"));
        ASSERT_TRUE(db.open());
        db.setCurrentUser({"acc-1", "hr-1", "hr-1"});
        RefusingCalls platform;
        TalentCatalogRecord top = catalog("c0", "我的人才库", "2021-01-01 00:00:00");
        TalentCatalogRecord mine = catalog("c1", "甲", "2021-01-01 00:00:00");
        TalentCatalogRecord other = catalog("c3", "丙", "2021-01-01 00:00:00");
        mine.fatherCatalogId = other.fatherCatalogId = "c0";
        ASSERT_TRUE(db.saveTalentCatalogs({top, mine, other}));
        // On the platform: a sibling 乙 made, 丙 deleted; 甲 no longer this
        // account's to change.
        TalentCatalogRecord sibling = catalog("c2", "乙", "2022-01-01 00:00:00");
        sibling.fatherCatalogId = "c0";
        TalentCatalogRecord otherGone = other;
        otherGone.opFlag = 'D';
        otherGone.delFlag = "1";
        otherGone.lastModifyTime = "2022-01-01 00:00:00";
        platform.serverCatalogs = {top, mine, sibling, otherGone};
        platform.refusedCatalogs = {"c1"};
        TalentCatalogRecord changed = mine;
        changed.catalogName = c.newName;
        changed.fatherCatalogId = c.father;
        changed.lastModifyTime = "2023-01-01 00:00:00";
        ASSERT_TRUE(db.writeTogether(
            [&] { return db.notePendingCatalog("hr-1", changed) && db.saveTalentCatalog(changed, 3); }));

        const TalentPoolSync::Outcome outcome = TalentPoolSync(&platform, db, "hr-1", nullptr).run();
        EXPECT_TRUE(outcome.complete()) << outcome.message().toStdString();
        const QString said = outcome.conflicts.join(QLatin1Char('\n'));
        EXPECT_EQ(outcome.conflicts.size(), 1) << said.toStdString();
        EXPECT_TRUE(said.startsWith(QString::fromUtf8("目录「甲」")) && said.contains(QString::fromUtf8("平台拒绝"))
                    && said.contains(QString::fromUtf8(c.said)))
            << said.toStdString();
        EXPECT_FALSE(said.contains(QString::fromUtf8(c.withdrawn))) << said.toStdString();
        EXPECT_FALSE(outcome.message().contains(QString::fromUtf8(c.withdrawn))) << outcome.message().toStdString();
        const TalentCatalogRecord kept = localCatalogs(db).value("c1");
        EXPECT_EQ(kept.catalogName, "甲");
        EXPECT_EQ(kept.fatherCatalogId, "c0");

        const TalentPoolSync::Outcome next = TalentPoolSync(&platform, db, "hr-1", nullptr).run();
        EXPECT_TRUE(next.complete()) << next.message().toStdString();
        EXPECT_TRUE(next.conflicts.isEmpty()) << next.conflictReport().toStdString();
    }
}

// A relation a pass settles that the platform refuses (its resume taken
// down there meanwhile) is said as refused and settled as the platform
// leaves it: one the platform put into a catalogue deleted here is not
// kept in 我的人才库 against it, one a deletion there took stays out of the
// catalogue brought back here. The pass is complete, and so is the next,
// with nothing left to say.
TEST_F(TalentPoolSyncTest, ARelationThePlatformRefusesAtSettlingIsSaidAndSettled)
{
    struct Case
    {
        const char* name;
        bool deletedHere; // else deleted on the platform and renamed here later
    } cases[] = {
        {"put by the platform into a catalogue deleted here", true},
        {"taken by a deletion on the platform undone here", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.close();
        QFile::remove(app.filePath("qk_db_local.db"));
        ASSERT_TRUE(app.copyFromBuild("qk_db_local.db"));
        ASSERT_TRUE(db.open());
        db.setCurrentUser({"acc-1", "hr-1", "hr-1"});
        RefusingCalls platform;
        TalentCatalogRecord top = catalog("c0", "我的人才库", "2021-01-01 00:00:00");
        TalentCatalogRecord shared = catalog("c1", "销售", "2021-01-01 00:00:00");
        shared.fatherCatalogId = "c0";
        ASSERT_TRUE(db.saveTalentCatalogs({top, shared}));
        ResumeRecord held = resume("r2");
        held.jobSeekerVo.name = "王撤下";
        ASSERT_TRUE(db.saveResumes({held}));
        platform.serverResumes["r2"] = {held};
        platform.refusedResumes = {"r2"};
        if (c.deletedHere) {
            platform.serverCatalogs = {top, shared};
            TalentCatalogRecord doomed = shared;
            doomed.opFlag = 'D';
            doomed.lastModifyTime = "2022-01-01 00:00:00";
            ASSERT_TRUE(db.writeTogether([&] {
                return db.notePendingCatalog("hr-1", doomed) && db.deleteCatalogPoolResumes("c1", "2022-01-01 00:00:00")
                       && db.saveTalentCatalog(doomed, 3);
            }));
            platform.serverRelations["q2"] = relation("q2", "r2", "2023-01-01 00:00:00", "2023-01-01 00:00:00");
        } else {
            ASSERT_TRUE(db.savePoolResumes({relation("q2", "r2", "2021-01-01 00:00:00", "2021-01-01 00:00:00")}));
            TalentCatalogRecord gone = shared;
            gone.opFlag = 'D';
            gone.delFlag = "1";
            gone.lastModifyTime = "2022-01-01 00:00:00";
            platform.serverCatalogs = {top, gone};
            platform.serverRelations["q2"] = relation("q2", "r2", "2022-01-01 00:00:00", "2022-01-01 00:00:00", 'D');
            TalentCatalogRecord renamed = shared;
            renamed.catalogName = "销售二部";
            renamed.lastModifyTime = "2023-01-01 00:00:00";
            ASSERT_TRUE(db.writeTogether(
                [&] { return db.notePendingCatalog("hr-1", renamed) && db.saveTalentCatalog(renamed, 3); }));
        }

        const TalentPoolSync::Outcome outcome = TalentPoolSync(&platform, db, "hr-1", nullptr).run();
        EXPECT_TRUE(outcome.complete()) << outcome.message().toStdString();
        const QString said = outcome.conflicts.join(QLatin1Char('\n'));
        EXPECT_TRUE(said.contains(QString::fromUtf8("王撤下")) && said.contains(QString::fromUtf8("平台拒绝")))
            << said.toStdString();
        EXPECT_FALSE(said.contains(QString::fromUtf8("随目录回来")) || said.contains(QString::fromUtf8("简历留在")))
            << said.toStdString();
        EXPECT_EQ(platform.serverRelations["q2"].opFlag, 'D') << platform.serverRelations["q2"].tcId;
        std::map<std::string, TalentCatalogPoolRecord> rows;
        db.queryPoolResumeMap("hr-1", rows, true);
        for (const auto& [id, row] : rows)
            EXPECT_EQ(row.delFlag, "1") << id << " in " << row.tcId;

        const TalentPoolSync::Outcome next = TalentPoolSync(&platform, db, "hr-1", nullptr).run();
        EXPECT_TRUE(next.complete()) << next.message().toStdString();
        EXPECT_TRUE(next.conflicts.isEmpty()) << next.conflictReport().toStdString();
    }
}

// A resume the platform put into a catalogue (a purchase made there, say)
// before the recruiter, offline since, deleted it here goes with the
// catalogue as one that stood there, and is named: it never showed here,
// so its name is read from the platform's pool before the pass takes it
// out; a placeholder says whether that read got no answer or the pool no
// longer held it.
TEST_F(TalentPoolSyncTest, AResumeThePlatformPutIntoACatalogueDeletedHereIsNamedWithTheDeletion)
{
    struct Case
    {
        const char* what;
        bool touched; // the platform saved the catalogue again where it stood
        int platform; // 0: holds the resume, 1: the read fails, 2: no longer holds it
        const char* shown;
    };
    const Case cases[] = {
        {"untouched there", false, 0, "「李平台」"},
        {"saved again there", true, 0, "「李平台」"},
        {"read not answered", false, 1, "「(暂未读到名字的简历)」"},
        {"gone from the pool there", false, 2, "「(平台人才库中已没有的简历)」"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.close();
        QFile::remove(app.filePath("qk_db_local.db"));
        ASSERT_TRUE(app.copyFromBuild("qk_db_local.db"));
        ASSERT_TRUE(db.open());
        db.setCurrentUser({"acc-1", "hr-1", "hr-1"});
        KeepingCalls platform;
        TalentCatalogRecord top = catalog("c0", "我的人才库", "2021-01-01 00:00:00");
        TalentCatalogRecord doomed = catalog("c1", "销售", "2021-01-01 00:00:00");
        doomed.fatherCatalogId = "c0";
        const TalentCatalogPoolRecord seen = relation("q1", "r1", "2021-01-01 00:00:00", "2021-01-01 00:00:00");
        ASSERT_TRUE(db.saveTalentCatalogs({top, doomed}));
        ASSERT_TRUE(db.savePoolResumes({seen}));
        ASSERT_TRUE(db.saveResumes({resume("r1")}));
        platform.serverCatalogs = {top, doomed};
        if (c.touched)
            platform.serverCatalogs[1].lastModifyTime = "2021-06-01 00:00:00";
        platform.serverRelations["q1"] = seen;
        platform.serverRelations["q2"] = relation("q2", "r2", "2021-06-01 00:00:00", "2021-06-01 00:00:00");
        platform.serverResumes["r1"] = {resume("r1")};
        ResumeRecord unseen = resume("r2");
        unseen.jobSeekerVo.name = "李平台";
        if (c.platform != 2)
            platform.serverResumes["r2"] = {unseen};
        if (c.platform == 1)
            platform.failingResumeIds << "r2";
        TalentCatalogRecord gone = doomed;
        gone.opFlag = 'D';
        gone.lastModifyTime = "2022-01-01 00:00:00";
        ASSERT_TRUE(db.writeTogether([&] {
            return db.notePendingCatalog("hr-1", gone) && db.deleteCatalogPoolResumes("c1", "2022-01-01 00:00:00")
                   && db.saveTalentCatalog(gone, 3);
        }));

        const TalentPoolSync::Outcome outcome = TalentPoolSync(&platform, db, "hr-1", nullptr).run();
        ASSERT_TRUE(outcome.complete()) << outcome.message().toStdString();
        EXPECT_EQ(platform.serverRelations["q1"].opFlag, 'D');
        EXPECT_EQ(platform.serverRelations["q2"].opFlag, 'D');
        ASSERT_EQ(outcome.conflicts.size(), 1) << outcome.conflictReport().toStdString();
        const QString line = outcome.conflicts.front();
        EXPECT_TRUE(line.startsWith(QString::fromUtf8("目录「销售」")) && line.contains(QString::fromUtf8("平台上放进"))
                    && line.contains(QString::fromUtf8("1份")))
            << line.toStdString();
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.shown))) << line.toStdString();
        EXPECT_FALSE(line.contains(QString::fromUtf8("r1"))) << "the one held here was seen going";
        EXPECT_FALSE(line.contains(QString::fromUtf8("移动了它"))) << line.toStdString();
        // Read once, for that resume alone.
        EXPECT_EQ(platform.requestedResumeIds, QStringList{"r2"});

        // A pass with nothing to name reads no resume.
        platform.requestedResumeIds.clear();
        const TalentPoolSync::Outcome next = TalentPoolSync(&platform, db, "hr-1", nullptr).run();
        EXPECT_TRUE(next.complete()) << next.message().toStdString();
        EXPECT_TRUE(next.conflicts.isEmpty()) << next.conflictReport().toStdString();
        EXPECT_TRUE(platform.requestedResumeIds.isEmpty()) << platform.requestedResumeIds.join(',').toStdString();
    }
}
