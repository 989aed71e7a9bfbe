// Use of one database object from several threads at once.
#include <QSqlDatabase>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "tests/data/localdb/LocalDbFixture.h"

namespace {
int connectionCount()
{
    int n = 0;
    for (const QString& name : QSqlDatabase::connectionNames())
        n += name.startsWith("connSQLite") ? 1 : 0;
    return n;
}
} // namespace

TEST_F(LocalDbTest, TwoThreadsSaveSearchAndBatchAtOnce)
{
    ASSERT_TRUE(db->saveTalentCatalogs({}));
    const int before = connectionCount();
    std::atomic<int> failures{0};
    std::atomic<int> peakConnections{0};

    // One thread writes resumes one by one and reads them back ...
    std::thread single([&] {
        for (int i = 0; i < 40; ++i) {
            const std::string id = "s" + std::to_string(i);
            if (!db->saveResume(makeFullResume(id), 3))
                ++failures;
            if (!db->savePoolResume(poolEntry("ps" + std::to_string(i), id, "c1"), 3))
                ++failures;
            ResumeRecord r;
            if (!db->loadResume(QString::fromStdString(id), r) || r.certificates.size() != 2)
                ++failures;
            peakConnections = std::max(peakConnections.load(), connectionCount());
        }
    });
    // ... while the other writes batches inside transactions and searches.
    std::thread batches([&] {
        for (int b = 0; b < 4; ++b) {
            QVector<ResumeRecord> list;
            QVector<TalentCatalogPoolRecord> entries;
            for (int i = 0; i < 10; ++i) {
                const std::string id = "b" + std::to_string(b * 10 + i);
                list << makeFullResume(id);
                entries << poolEntry("pb" + std::to_string(b * 10 + i), id, "c1");
            }
            db->saveResumes(list);
            db->savePoolResumes(entries);
            SearcherConditionRecord c;
            c.keyWord = "Spring";
            SearcherQueryParam page;
            page.pageSize = 5;
            QVector<ResumeRecord> found;
            db->searchResumes({"c1"}, c, page, found);
            if (page.totalCount > 0 && found.isEmpty())
                ++failures;
        }
    });
    single.join();
    batches.join();

    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Resume"), "80");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Certificate"), "160");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM HR_Talent_Pool_Resume"), "80");
    // Each thread had a connection of its own, released when it ended.
    EXPECT_GT(peakConnections.load(), before);
    EXPECT_EQ(connectionCount(), before);
}

TEST_F(LocalDbTest, TransactionOfOneThreadHoldsOffTheOther)
{
    ASSERT_TRUE(db->beginTransaction());
    ASSERT_TRUE(db->savePersonCfg("u", "k", "inside"));
    std::atomic<bool> done{false};
    std::thread other([&] {
        db->savePersonCfg("u", "k", "after"); // waits for the commit
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(done.load());
    EXPECT_EQ(db->queryPersonCfgValue("u", "k"), "inside");
    ASSERT_TRUE(db->commit());
    other.join();
    EXPECT_EQ(db->queryPersonCfgValue("u", "k"), "after");
}

// The synchronisation's long readings of the pool hold nothing a page's
// search needs: a search made while such a reading is parked in its middle
// completes meanwhile.
TEST_F(LocalDbTest, APageSearchCompletesWhileALongPoolReadingIsParked)
{
    ASSERT_TRUE(db->saveTalentCatalogs({catalog("c1", "owner-0001", 'U')}));
    ASSERT_TRUE(db->saveResumes({makeResume("r1", "张三"), makeResume("r2", "李四")}));
    ASSERT_TRUE(db->savePoolResumes(
        {poolEntry("p1", "r1", "c1", "hr-0001", "王敏"), poolEntry("p2", "r2", "c1", "hr-0001", "王敏")}));
    // The second entry far down the table: a reading of many slices.
    exec("UPDATE HR_Talent_Pool_Resume SET rowid = 60000 WHERE id = 'p2'");

    for (const bool comparison : {true, false}) {
        SCOPED_TRACE(comparison ? "entry states" : "resumes to fetch");
        QVector<ResumeRecord> found;
        std::promise<void> searched;
        std::thread reader;
        int slices = 0;
        bool searchedWhileParked = false;
        LocalDbOpt::sliceEndSeam() = [&](int) {
            if (++slices != 1)
                return;
            reader = std::thread([&] {
                SearcherConditionRecord c;
                c.hrId = "hr-0001";
                SearcherQueryParam page;
                page.pageSize = 20;
                db->searchResumes({QStringLiteral("c1")}, c, page, found);
                searched.set_value();
            });
            // A search blocked by the reading would wait for ever: after a
            // generous bound the reading goes on and lets it finish.
            searchedWhileParked = searched.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        };
        bool read = false;
        if (comparison) {
            std::vector<PoolEntryState> states;
            read = db->queryPoolEntryStates(QStringLiteral("hr-0001"), states) && states.size() == 2;
        } else {
            QVector<QString> ids;
            read = db->queryPoolResumeIdsNotModifiedBy(QStringLiteral("hr-0001"), &ids) && ids.size() == 2;
        }
        LocalDbOpt::sliceEndSeam() = nullptr;
        reader.join();
        EXPECT_TRUE(read);
        EXPECT_GT(slices, 2);
        EXPECT_TRUE(searchedWhileParked);
        EXPECT_EQ(found.size(), 2);
    }
}

// A slice of the long pool readings costs the same however large the pool:
// a reading walking every entry of the creator at each slice grows with
// the square of the pool (seconds of CPU for each pass at 300,000).
TEST_F(LocalDbTest, ASliceOfAPoolReadingCostsTheSameInAPoolFourTimesLarger)
{
    // Entries of the creator with, between them, a colleague's.
    const auto grow = [&](int from, int to) {
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                            "INSERT INTO HR_Talent_Pool_Resume (id, res_id, tc_id, create_by, del_flag) "
                            "SELECT 'p' || i, 'r' || i, 'c1', CASE WHEN i % 4 = 0 THEN 'hr-0002' ELSE 'hr-0001' END, "
                            "'0' FROM n"),
             {from, to});
    };
    const auto mostSteps = [&](bool comparison, int* entries) {
        int most = 0;
        LocalDbOpt::sliceEndSeam() = [&](int steps) { most = std::max(most, steps); };
        if (comparison) {
            std::vector<PoolEntryState> states;
            EXPECT_TRUE(db->queryPoolEntryStates(QStringLiteral("hr-0001"), states));
            *entries = int(states.size());
        } else {
            QVector<QString> ids;
            EXPECT_TRUE(db->queryPoolResumeIdsNotModifiedBy(QStringLiteral("hr-0001"), &ids));
            *entries = ids.size();
        }
        LocalDbOpt::sliceEndSeam() = nullptr;
        return most;
    };
    grow(1, 8192);
    int small[2], large[2], entries = 0;
    for (const bool comparison : {true, false}) {
        small[comparison] = mostSteps(comparison, &entries);
        EXPECT_EQ(entries, 6144);
    }
    grow(8193, 32768);
    for (const bool comparison : {true, false}) {
        SCOPED_TRACE(comparison ? "entry states" : "resumes to fetch");
        large[comparison] = mostSteps(comparison, &entries);
        EXPECT_EQ(entries, 24576);
        EXPECT_GT(small[comparison], 0);
        EXPECT_LT(large[comparison], small[comparison] * 3 / 2)
            << "steps of the costliest slice: " << small[comparison] << " → " << large[comparison];
    }
}

// A search made while a synchronisation's batch of resumes is written waits
// for a slice of it, not the whole batch: the batch commits what it holds
// and lets the search go first, which finds every resume committed so far
// and nothing else; the batch then goes on and stores all of them. The
// slice is cut for the search however short it is yet (a slice indexed as
// it ends costs its indexing for every resume written in it).
TEST_F(LocalDbTest, ASearchWaitingForABatchGoesAfterASliceOfIt)
{
    const int total = 30; // under one indexed slice
    const qint64 slice = LocalDbOpt::batchSliceSeam();
    const qint64 kHour = qint64(3600) * 1000 * 1000 * 1000;
    for (const qint64 seam : {qint64(0), kHour}) {
        SCOPED_TRACE(seam);
        const std::string round = seam ? "long" : "none";
        const std::string catalogId = "c-" + round;
        ASSERT_TRUE(db->saveTalentCatalogs({catalog(catalogId, "owner-0001", 'U')}));
        QVector<TalentCatalogPoolRecord> entries;
        QVector<ResumeRecord> resumes;
        for (int i = 0; i < total; ++i) {
            const std::string id = round + "-b" + std::to_string(i);
            entries << poolEntry("p" + id, id, catalogId);
            resumes << makeResume(id, "张三");
        }
        ASSERT_TRUE(db->savePoolResumes(entries));
        QVector<const ResumeRecord*> batch;
        for (const ResumeRecord& r : resumes)
            batch << &r;
        LocalDbOpt::batchSliceSeam() = seam;

        // The batch waits for the lock first, the search after it.
        QVector<bool> saved;
        std::atomic<int> step{0};
        std::thread writer([&] {
            const std::shared_ptr<void> synchronising = db->writeAsSynchronisation();
            const std::shared_ptr<void> deferred = db->deferSearchRefresh();
            step = 1;
            while (step != 2)
                std::this_thread::yield();
            saved = db->saveResumeBatch(batch);
        });
        while (step != 1)
            std::this_thread::yield();
        db->mutex().lock();
        step = 2;
        while (db->lockWaiters() == 0)
            std::this_thread::yield();
        qint64 stored = -1, listed = -1;
        const auto look = [&] {
            // Counted and searched in one hold of the lock.
            std::lock_guard<localdb::TurnLock> lock(db->mutex());
            stored = scalar(QStringLiteral("SELECT COUNT(*) FROM JS_Resume WHERE id LIKE '%1-%'")
                                .arg(QString::fromStdString(round)))
                         .toLongLong();
            SearcherConditionRecord c;
            c.hrId = "hr-0001";
            SearcherQueryParam page;
            page.pageSize = 10;
            QVector<ResumeRecord> found;
            db->searchResumes({QString::fromStdString(catalogId)}, c, page, found);
            listed = page.totalCount;
        };
        std::thread searcher(look);
        while (db->lockWaiters() < 2)
            std::this_thread::yield();
        db->mutex().unlock();
        searcher.join();
        writer.join();
        LocalDbOpt::batchSliceSeam() = slice;

        EXPECT_GT(stored, 0);
        EXPECT_LT(stored, total);
        EXPECT_EQ(listed, stored);
        EXPECT_EQ(saved, QVector<bool>(total, true));
        look();
        EXPECT_EQ(stored, total);
        EXPECT_EQ(listed, total);
    }
}

// A resume of a synchronisation's batch that fails leaves only itself out,
// and the batch still leaves none of the others for a search to index: the
// batch written again resume by resume indexes what it wrote too.
TEST_F(LocalDbTest, ABatchWithAFailingResumeLeavesNothingToIndex)
{
    const int total = 40;
    const int failing = 35; // in the batch's second slice
    ASSERT_TRUE(db->saveTalentCatalogs({catalog("c1", "owner-0001", 'U')}));
    QVector<TalentCatalogPoolRecord> entries;
    QVector<ResumeRecord> resumes;
    for (int i = 0; i < total; ++i) {
        const std::string id = "b" + std::to_string(i);
        entries << poolEntry("p" + id, id, "c1");
        resumes << makeResume(id, "张三");
    }
    ASSERT_TRUE(db->savePoolResumes(entries));
    exec(QStringLiteral("CREATE TRIGGER fail_one BEFORE INSERT ON JS_Resume WHEN NEW.id = 'b%1' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")
             .arg(failing));
    QVector<const ResumeRecord*> batch;
    for (const ResumeRecord& r : resumes)
        batch << &r;
    const std::shared_ptr<void> synchronising = db->writeAsSynchronisation();
    const std::shared_ptr<void> deferred = db->deferSearchRefresh();
    QVector<bool> expected(total, true);
    expected[failing] = false;
    EXPECT_EQ(db->saveResumeBatch(batch), expected);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Search_Text_Changed").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Changed").toInt(), 0);
    SearcherConditionRecord c;
    c.hrId = "hr-0001";
    SearcherQueryParam page;
    page.pageSize = 10;
    QVector<ResumeRecord> found;
    db->searchResumes({QStringLiteral("c1")}, c, page, found);
    EXPECT_EQ(page.totalCount, total - 1);
}

// The store's lock goes to the threads waiting for it in turn: a thread
// that lets it go and takes it again at once (one short write transaction
// after another) comes after a thread that waited meanwhile.
TEST_F(LocalDbTest, TheLockGoesToAWaitingThreadBeforeTheOneThatLetItGo)
{
    db->mutex().lock();
    bool tookIt = false; // written under the lock
    std::thread other([&] {
        std::lock_guard<localdb::TurnLock> lock(db->mutex());
        tookIt = true;
    });
    while (db->lockWaiters() == 0)
        std::this_thread::yield();
    db->mutex().unlock();
    db->mutex().lock();
    EXPECT_TRUE(tookIt);
    db->mutex().unlock();
    other.join();
}

TEST_F(LocalDbTest, ClosingWhileAnotherThreadHasAConnection)
{
    std::atomic<int> stage{0};
    std::atomic<bool> afterClose{true};
    std::thread worker([&] {
        db->savePersonCfg("u", "k", "1");
        stage = 1;
        while (stage.load() != 2)
            std::this_thread::yield();
        afterClose = db->savePersonCfg("u", "k", "2");
    });
    while (stage.load() != 1)
        std::this_thread::yield();
    db->close();
    stage = 2;
    worker.join();
    EXPECT_FALSE(afterClose.load());
    EXPECT_FALSE(db->isOpen());
}

// The data center keeps its database object in a static singleton: it is
// destroyed after this thread's connection holders at program exit, which
// must end cleanly (the test program's exit status shows it).
TEST(LocalDbLifetime, ObjectHeldUntilProgramExit)
{
    static TempAppDir dir;
    static LocalDbOpt db;
    ASSERT_TRUE(dir.copyFromBuild("qk_db_local.db"));
    ASSERT_TRUE(db.open());
    EXPECT_TRUE(db.savePersonCfg("u", "k", "v"));
}
