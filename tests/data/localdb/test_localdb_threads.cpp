// Use of one database object from several threads at once.
#include <QSqlDatabase>
#include <atomic>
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

// A long reading of the pool (the synchronisation's comparison) gives the
// lock up after each slice: a page search that came while a slice was being
// read goes next, instead of waiting for the whole reading.
TEST_F(LocalDbTest, APageSearchWaitingOnALongPoolReadingGoesAtTheEndOfTheSlice)
{
    ASSERT_TRUE(db->saveTalentCatalogs({catalog("c1", "owner-0001", 'U')}));
    ASSERT_TRUE(db->saveResumes({makeResume("r1", "张三"), makeResume("r2", "李四")}));
    ASSERT_TRUE(db->savePoolResumes(
        {poolEntry("p1", "r1", "c1", "hr-0001", "王敏"), poolEntry("p2", "r2", "c1", "hr-0001", "王敏")}));
    // The second entry far down the table: a reading of many slices.
    exec("UPDATE HR_Talent_Pool_Resume SET rowid = 60000 WHERE id = 'p2'");

    const auto search = [&](QVector<ResumeRecord>& found) {
        SearcherConditionRecord c;
        c.hrId = "hr-0001";
        SearcherQueryParam page;
        page.pageSize = 20;
        return db->searchResumes({QStringLiteral("c1")}, c, page, found);
    };
    for (const bool comparison : {true, false}) {
        SCOPED_TRACE(comparison ? "entry states" : "resumes to fetch");
        std::atomic<bool> searched{false};
        QVector<ResumeRecord> found;
        std::thread reader;
        int slices = 0;
        bool searchedBySecondSlice = false;
        LocalDbOpt::sliceEndSeam() = [&] {
            if (++slices == 1) {
                // The search comes while the first slice holds the lock.
                reader = std::thread([&] {
                    search(found);
                    searched = true;
                });
                while (db->lockWaiters() == 0)
                    std::this_thread::yield();
            } else if (slices == 2) {
                searchedBySecondSlice = searched;
            }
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
        EXPECT_TRUE(searchedBySecondSlice);
        EXPECT_EQ(found.size(), 2);
    }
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
