// Talent-pool entries, catalogues, their queries and the statistics.
#include "tests/data/localdb/LocalDbFixture.h"
#include "tests/support/DatabaseHolder.h"

#include "tests/support/FullDisk.h"

#include <QFile>
#include <QTemporaryDir>

class PoolTest : public LocalDbTest
{
protected:
    void SetUp() override
    {
        LocalDbTest::SetUp();
        // Owner hr-0001 with catalogues c1, c2; another owner with c9.
        ASSERT_TRUE(
            db->saveTalentCatalogs({catalog("c1", "hr-0001"), catalog("c2", "hr-0001"), catalog("c9", "hr-other")}));
        for (const char* id : {"r1", "r2", "r3"})
            ASSERT_TRUE(db->saveResume(makeResume(id, "name"), 3));
        ASSERT_TRUE(
            db->savePoolResumes({poolEntry("p1", "r1", "c1"), poolEntry("p2", "r2", "c1"), poolEntry("p3", "r3", "c2"),
                                 poolEntry("p4", "r1", "c2"), poolEntry("p9", "r3", "c9", "hr-other", "别人")}));
    }
};

TEST_F(PoolTest, MoveDeleteRestoreAndExists)
{
    // Moving touches only the user's existing entries and creates none.
    ASSERT_TRUE(db->movePoolResumes("hr-0001", {"r2", "r-none"}, "c2", "2024-05-05 05:05:05"));
    EXPECT_EQ(rows("SELECT tc_id, create_time, del_flag FROM HR_Talent_Pool_Resume WHERE id = 'p2'"),
              QStringList{"c2|2024-05-05 05:05:05|0"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM HR_Talent_Pool_Resume"), "5");

    // Deleting keeps the catalogue; restoring the catalogue revives it.
    ASSERT_TRUE(db->deletePoolResumes("hr-0001", {"r3"}, "2024-06-06 06:06:06"));
    EXPECT_EQ(rows("SELECT tc_id, del_flag FROM HR_Talent_Pool_Resume WHERE id = 'p3'"), QStringList{"c2|1"});
    EXPECT_EQ(scalar("SELECT del_flag FROM HR_Talent_Pool_Resume WHERE id = 'p9'"), "0") << "other user's entry";
    EXPECT_FALSE(db->existsPoolResume("hr-0001", "r3"));
    EXPECT_TRUE(db->existsPoolResume("hr-other", "r3"));
    ASSERT_TRUE(db->restoreCatalogPoolResumes("c2"));
    EXPECT_TRUE(db->existsPoolResume("hr-0001", "r3"));

    // Moving a deleted entry makes it live in the new catalogue.
    ASSERT_TRUE(db->deletePoolResumes("hr-0001", {"r3"}, "t"));
    ASSERT_TRUE(db->movePoolResumes("hr-0001", {"r3"}, "c1", "t2"));
    EXPECT_EQ(rows("SELECT tc_id, del_flag FROM HR_Talent_Pool_Resume WHERE id = 'p3'"), QStringList{"c1|0"});

    // An empty list changes nothing; ids are values, never SQL.
    EXPECT_TRUE(db->deletePoolResumes("hr-0001", {}, "t"));
    EXPECT_TRUE(db->deletePoolResumes("hr-0001", {"r1') OR ('1'='1"}, "t"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM HR_Talent_Pool_Resume WHERE del_flag = '1'"), "0");

    ASSERT_TRUE(db->updatePoolResumeResId("p1", "r-new"));
    EXPECT_EQ(scalar("SELECT res_id FROM HR_Talent_Pool_Resume WHERE id = 'p1'"), "r-new");

    QString name = "n", entry = "e";
    EXPECT_TRUE(db->queryPoolResumeCreatorName("hr-0001", "r2", name, entry));
    EXPECT_EQ(name, "王经理");
    EXPECT_EQ(entry, "p2");
    EXPECT_FALSE(db->queryPoolResumeCreatorName("hr-0001", "r9", name, entry));
    EXPECT_EQ(entry, "p2");
}

// r1 lies in c1 (p1) and c2 (p4): moved, one entry goes to the target and
// the other is deleted where it was, whichever catalogue is the target.
TEST_F(PoolTest, AResumeInTwoCataloguesMovesAsOneEntry)
{
    ASSERT_TRUE(db->saveTalentCatalogs({catalog("c3", "hr-0001")}));
    const struct
    {
        const char* target;
        QStringList entries; // id|catalogue|del_flag, every entry of r1
    } cases[] = {
        {"c2", {"p1|c1|1", "p4|c2|0"}}, // already in the target: that entry stays
        {"c3", {"p1|c3|0", "p4|c2|1"}}, // a third catalogue: the first live entry goes
        {"c1", {"p1|c1|0", "p4|c2|1"}}, // and back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        exec("UPDATE HR_Talent_Pool_Resume SET tc_id = CASE id WHEN 'p1' THEN 'c1' ELSE 'c2' END, del_flag = '0', "
             "create_time = 't0' WHERE res_id = 'r1'");
        ASSERT_TRUE(db->movePoolResumes("hr-0001", {"r1", "r2"}, c.target, "2024-07-07 07:07:07"));
        EXPECT_EQ(rows("SELECT id, tc_id, del_flag FROM HR_Talent_Pool_Resume WHERE res_id = 'r1' ORDER BY id"),
                  c.entries);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HR_Talent_Pool_Resume WHERE tc_id = '%1' "
                                        "AND del_flag = '0' AND res_id IN ('r1', 'r2')")
                             .arg(QLatin1String(c.target))),
                  "2");
        // Both entries carry the move's time: the platform hears of both.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM HR_Talent_Pool_Resume WHERE res_id = 'r1' "
                         "AND create_time = '2024-07-07 07:07:07'"),
                  "2");
    }
    EXPECT_EQ(db->countHrPoolResumes("hr-0001"), 3);
}

TEST_F(PoolTest, PoolCountHoldsLiveResumesOnce)
{
    // r1 lies in two catalogues and counts once.
    EXPECT_EQ(db->countHrPoolResumes("hr-0001"), 3);
    // A removed entry no longer counts.
    ASSERT_TRUE(db->deletePoolResumes("hr-0001", {"r3"}, "t"));
    EXPECT_EQ(db->countHrPoolResumes("hr-0001"), 2);
    // r1 is still in c2 after leaving c1.
    exec("UPDATE HR_Talent_Pool_Resume SET del_flag = '1' WHERE id = 'p1'");
    EXPECT_EQ(db->countHrPoolResumes("hr-0001"), 2);
    EXPECT_EQ(db->countHrPoolResumes("hr-other"), 1);
    EXPECT_EQ(db->countHrPoolResumes("nobody"), 0);
}

TEST_F(PoolTest, DeletingACatalogueRemovesItsEntriesForGood)
{
    ASSERT_TRUE(db->deletePoolResumes("hr-0001", {"r2"}, "t")); // removed earlier by the user
    // What deleting a catalogue does: restore its entries, save it deleted.
    ASSERT_TRUE(db->restoreCatalogPoolResumes("c1"));
    ASSERT_TRUE(db->saveTalentCatalog(catalog("c1", "hr-0001", 'D'), 3));
    EXPECT_EQ(scalar("SELECT del_flag FROM HR_Talent_Catalog WHERE id = 'c1'"), "1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM HR_Talent_Pool_Resume WHERE tc_id = 'c1' AND del_flag = '0'"), "0");
    EXPECT_FALSE(db->existsPoolResume("hr-0001", "r2"));
    EXPECT_EQ(db->countHrPoolResumes("hr-0001"), 2); // r1 and r3 through c2

    // Any other flag writes a live catalogue; mode 0 revives; 1 and 2 do nothing.
    ASSERT_TRUE(db->saveTalentCatalog(catalog("c1", "hr-0001", 'X'), 3));
    EXPECT_EQ(scalar("SELECT del_flag FROM HR_Talent_Catalog WHERE id = 'c1'"), "0");
    exec("UPDATE HR_Talent_Catalog SET del_flag = '1', catalog_name = 'kept' WHERE id = 'c2'");
    ASSERT_TRUE(db->saveTalentCatalog(catalog("c2", "hr-0001"), 0));
    EXPECT_EQ(scalar("SELECT del_flag || catalog_name FROM HR_Talent_Catalog WHERE id = 'c2'"), "0kept");
    EXPECT_FALSE(db->saveTalentCatalog(catalog("c3", "hr-0001"), 1));
    EXPECT_FALSE(db->savePoolResume(poolEntry("p5", "r1", "c3"), 2));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM HR_Talent_Catalog WHERE id = 'c3'"), "0");
    EXPECT_TRUE(db->saveTalentCatalogs({}));
}

TEST_F(PoolTest, PoolEntrySaveKeepsTheRecordsAuthor)
{
    TalentCatalogPoolRecord p = poolEntry("p1", "r1", "c1", "hr-x", "赵");
    p.lastModifyTime = "2023-03-03 03:03:03";
    p.opFlag = 'D';
    p.irId = "ir-1";
    ASSERT_TRUE(db->savePoolResume(p, 3));
    EXPECT_EQ(rows("SELECT create_by, create_by_name, create_time, del_flag, ir_id, tp_id FROM HR_Talent_Pool_Resume "
                   "WHERE id = 'p1'"),
              QStringList{"hr-x|赵|2023-03-03 03:03:03|1|ir-1|tp-p1"});
    // Mode 0 revives without touching the other columns.
    ASSERT_TRUE(db->savePoolResume(poolEntry("p1", "zz", "zz"), 0));
    EXPECT_EQ(rows("SELECT res_id, tc_id, del_flag FROM HR_Talent_Pool_Resume WHERE id = 'p1'"),
              QStringList{"r1|c1|0"});
}

TEST_F(PoolTest, CatalogueAndEntryQueries)
{
    exec("UPDATE HR_Talent_Catalog SET del_flag = '1' WHERE id = 'c2'");
    QVector<TalentCatalogRecord> cats{catalog("kept", "x")};
    ASSERT_TRUE(db->queryTalentCatalogs("hr-0001", cats, false));
    ASSERT_EQ(cats.size(), 2);
    EXPECT_EQ(cats[0].id, "kept");
    EXPECT_EQ(cats[1].id, "c1");
    EXPECT_EQ(cats[1].opFlag, 'U');
    cats.clear();
    ASSERT_TRUE(db->queryTalentCatalogs("hr-0001", cats, true));
    ASSERT_EQ(cats.size(), 2);
    for (const auto& c : cats)
        if (c.id == "c2") {
            EXPECT_EQ(c.delFlag, "1");
            EXPECT_EQ(c.opFlag, 'D');
        }

    exec("UPDATE HR_Talent_Pool_Resume SET del_flag = '1' WHERE id = 'p4'");
    QVector<TalentCatalogPoolRecord> list;
    ASSERT_TRUE(db->queryPoolResumeList("hr-0001", list, false));
    EXPECT_EQ(list.size(), 3);
    std::map<std::string, TalentCatalogPoolRecord> map;
    map["p4"].resId = "stale";
    ASSERT_TRUE(db->queryPoolResumeMap("hr-0001", map, true));
    ASSERT_EQ(map.size(), 4u);
    EXPECT_EQ(map["p4"].resId, "r1");
    EXPECT_EQ(map["p4"].opFlag, 'D');
    EXPECT_EQ(map["p4"].tpId, "tp-p4");

    // Lookups by a quoted id list bind every id on its own.
    list.clear();
    ASSERT_TRUE(db->queryPoolResumesByIds("'p1','p4','p9', 'x'' OR ''1''=''1'", list));
    ASSERT_EQ(list.size(), 2); // p4 is deleted
    cats.clear();
    ASSERT_TRUE(db->queryTalentCatalogsByIds("'c2','c9'", cats));
    EXPECT_EQ(cats.size(), 2);
    ImportRecord ir;
    ir.id = "ir1";
    ir.hrId = "hr-0001";
    ir.importNum = "3";
    ir.importTime = "2024-01-01 00:00:00";
    ASSERT_TRUE(db->saveImportRecord(ir, 3));
    QVector<ImportRecordRow> imports;
    ASSERT_TRUE(db->queryImportRecordsByIds("'ir1'", imports));
    ASSERT_EQ(imports.size(), 1);
    EXPECT_EQ(imports[0].importNum, "3");
    TalentPoolRecord tp;
    tp.id = "tp1";
    tp.tcId = "c1";
    tp.tdId = "td";
    tp.putInTime = "2024";
    ASSERT_TRUE(db->saveTalentPoolRecord(tp, 3));
    QVector<TalentPoolRecordRow> tps;
    ASSERT_TRUE(db->queryTalentPoolRecordsByIds("'tp1'", tps));
    ASSERT_EQ(tps.size(), 1);
    EXPECT_EQ(tps[0].tdId, "td");
    EXPECT_EQ(scalar("SELECT create_by FROM HR_Talent_Pool_Record"), "hr-0001");
    InauguralHistoryRecord ih;
    ih.id = "ih1";
    ih.inauguralStatus = "1";
    ASSERT_TRUE(db->saveInauguralHistoryRecord(ih, 3));
    EXPECT_EQ(scalar("SELECT inaugural_status || create_by FROM HR_Inaugural_History_Record"), "1hr-0001");
}

TEST_F(PoolTest, ResumesToFetchAreThoseNotLastModifiedByTheOwner)
{
    // r1..r3 were saved by owner-0001; entries are created by hr-0001.
    exec("UPDATE JS_Resume SET last_modify_by = 'hr-0001' WHERE id = 'r1'");
    ASSERT_TRUE(db->savePoolResume(poolEntry("p7", "r-missing", "c1"), 3));
    QVector<QString> ids{"already"};
    ASSERT_TRUE(db->queryPoolResumeIdsNotModifiedBy("hr-0001", &ids));
    std::sort(ids.begin() + 1, ids.end());
    EXPECT_EQ(ids, (QVector<QString>{"already", "r-missing", "r2", "r3"}));
}

// A change kept here remembers where the resume (or catalogue) stood before
// its first change, its last change, and survives a reopening; a pass that
// settled it forgets it unless it changed again meanwhile.
TEST_F(PoolTest, PendingChangesKeepTheirFirstBaseAndOutliveASettlingOfAnOlderOne)
{
    ASSERT_TRUE(db->notePendingResumes("hr-0001", "hr-0001", {"r1"}, "M", "c2", "2024-05-05 05:05:05"));
    ASSERT_TRUE(db->movePoolResumes("hr-0001", {"r1"}, "c2", "2024-05-05 05:05:05"));
    ASSERT_TRUE(db->notePendingResumes("hr-0001", "hr-0001", {"r1"}, "D", QString(), "2024-05-05 05:06:00"));
    ASSERT_TRUE(db->deletePoolResumes("hr-0001", {"r1"}, "2024-05-05 05:06:00"));
    TalentCatalogRecord renamed = catalog("c1", "hr-0001");
    renamed.catalogName = "改过的名字";
    renamed.lastModifyTime = "2024-05-05 05:07:00";
    ASSERT_TRUE(db->notePendingCatalog("hr-0001", renamed));
    db.reset();
    db = std::make_unique<LocalDbOpt>();
    ASSERT_TRUE(db->open(QStringLiteral("2.1.0.5")));
    db->setCurrentUser(user);

    QVector<LocalDbOpt::PendingPoolChange> pending;
    ASSERT_TRUE(db->queryPendingPoolChanges("hr-0001", pending));
    ASSERT_EQ(2, pending.size());
    EXPECT_EQ('C', pending[0].kind);
    EXPECT_EQ(QStringLiteral("c1"), pending[0].id);
    EXPECT_EQ(QString::fromStdString(catalog("c1", "hr-0001").lastModifyTime), pending[0].base);
    EXPECT_EQ(QString::fromStdString(catalog("c1", "hr-0001").catalogName), pending[0].baseName);
    EXPECT_EQ('R', pending[1].kind);
    EXPECT_EQ(QStringLiteral("D"), pending[1].op);
    EXPECT_EQ(QStringLiteral("2024-05-05 05:06:00"), pending[1].time);
    EXPECT_EQ(QStringLiteral("c1,c2"), pending[1].base) << "where it was before the move";
    QVector<LocalDbOpt::PendingPoolChange> other;
    ASSERT_TRUE(db->queryPendingPoolChanges("hr-other", other));
    EXPECT_TRUE(other.isEmpty());

    // Moved again while a pass settled the delete: the move still waits.
    const LocalDbOpt::PendingPoolChange settled = pending[1];
    ASSERT_TRUE(db->notePendingResumes("hr-0001", "hr-0001", {"r1"}, "M", "c1", "2024-05-05 05:08:00"));
    ASSERT_TRUE(db->forgetPendingPoolChanges({settled, pending[0]}));
    pending.clear();
    ASSERT_TRUE(db->queryPendingPoolChanges("hr-0001", pending));
    ASSERT_EQ(1, pending.size());
    EXPECT_EQ(QStringLiteral("M"), pending[0].op);
    EXPECT_EQ(QStringLiteral("c1,c2"), pending[0].base);
    ASSERT_TRUE(db->forgetPendingPoolChanges('R', {"r1"}));
    pending.clear();
    ASSERT_TRUE(db->queryPendingPoolChanges("hr-0001", pending));
    EXPECT_TRUE(pending.isEmpty());
}

TEST_F(LocalDbTest, StatisticsByWorkYearsSourceAndEducation)
{
    ASSERT_TRUE(db->saveTalentCatalogs({catalog("c1", "hr-0001"), catalog("c2", "hr-0001")}));
    // 30 resumes, each in c1; the first 10 also in c2.
    QVector<TalentCatalogPoolRecord> entries;
    for (int i = 0; i < 30; ++i) {
        const std::string id = "s" + std::to_string(i);
        ResumeRecord r = makeResume(id, "n");
        r.workLong = i < 20 ? "3" : "10";
        r.sourceFrom = i % 2 ? "1" : "2";
        if (i < 12) {
            EducationalExperienceRecord a, b;
            a.id = id + "-a";
            a.resId = id;
            a.education = "5";
            b.id = id + "-b";
            b.resId = id;
            b.education = i < 4 ? "6" : "4";
            r.educationalExperiences = {a, b};
        }
        ASSERT_TRUE(db->saveResume(r, 3));
        entries << poolEntry("e" + std::to_string(i), id, "c1");
        if (i < 10)
            entries << poolEntry("f" + std::to_string(i), id, "c2");
    }
    ASSERT_TRUE(db->savePoolResumes(entries));
    // Not counted by any statistic: a deleted resume and one of state 0.
    exec("UPDATE JS_Resume SET del_flag = '1' WHERE id = 's0'");
    exec("UPDATE JS_Resume SET state = '0' WHERE id = 's1'");
    // Work years are years: 18, 20 and 77 lie in "10年以上", 4 in "3-4年";
    // none or a value without a range is "其他".
    exec("UPDATE JS_Resume SET work_long = '77' WHERE id = 's2'");
    exec("UPDATE JS_Resume SET work_long = '4' WHERE id = 's3'");
    exec("UPDATE JS_Resume SET work_long = NULL WHERE id = 's4'");
    exec("UPDATE JS_Resume SET work_long = 'abc' WHERE id = 's5'");
    exec("UPDATE JS_Resume SET work_long = '18' WHERE id = 's20'");
    exec("UPDATE JS_Resume SET work_long = '20' WHERE id = 's21'");

    auto asMap = [](const QVector<StatItemRecord>& items) {
        std::map<std::string, int> m;
        for (const auto& i : items) {
            EXPECT_EQ(i.value1, 0);
            EXPECT_EQ(i.value2, 0);
            m[i.name] += i.count;
        }
        return m;
    };
    // Each statistic counts the same 28 resumes (s2..s29), a resume in both
    // catalogues once.
    const QVector<QString> both{"c1", "c2"};
    QVector<StatItemRecord> items;
    ASSERT_TRUE(db->statPoolResumesByWorkLong(both, items));
    EXPECT_EQ(asMap(items), (std::map<std::string, int>{{"3-4年", 15}, {"10年以上", 11}, {"其他", 2}}));
    items.clear();
    ASSERT_TRUE(db->statPoolResumesBySource(both, items));
    EXPECT_EQ(asMap(items), (std::map<std::string, int>{{"手工录入", 14}, {"文件导入", 14}}));

    // Education: the highest level of each counted resume; those without
    // education rows are "其他".
    items.clear();
    ASSERT_TRUE(db->statPoolResumesByEducation(both, items));
    EXPECT_EQ(asMap(items), (std::map<std::string, int>{{"硕士", 2}, {"本科", 8}, {"其他", 18}}));

    // A list that already holds "其他" gets the remainder added there.
    items.clear();
    StatItemRecord pre;
    pre.name = "其他";
    pre.count = 1;
    items << pre;
    ASSERT_TRUE(db->statPoolResumesByEducation({"c1"}, items));
    EXPECT_EQ(asMap(items), (std::map<std::string, int>{{"硕士", 2}, {"本科", 8}, {"其他", 19}}));
    EXPECT_EQ(items.size(), 3);

    items = {pre};
    EXPECT_FALSE(db->statPoolResumesByWorkLong({}, items));
    EXPECT_FALSE(db->statPoolResumesByEducation({}, items));
    EXPECT_EQ(items.size(), 1);
    EXPECT_TRUE(db->statPoolResumesByEducation({"empty"}, items));
    EXPECT_EQ(items.size(), 1);
}

// A write the store cannot take tells why: the database held by another
// program (BEGIN EXCLUSIVE), or no room for it (the file may not grow).
TEST_F(PoolTest, AWriteTheStoreCannotTakeNamesItsCause)
{
    const auto move = [&] {
        return db->writeTogether([&] { return db->movePoolResumes("hr-0001", {"r2"}, "c2", "t"); });
    };
    {
        qk::test::DatabaseHolder holder;
        ASSERT_TRUE(holder.hold(dir->filePath("qk_db_local.db"))) << holder.errors();
        EXPECT_FALSE(move());
        EXPECT_EQ(LocalDbOpt::lastFailure(), LocalDbOpt::Failure::Busy);
        ASSERT_TRUE(holder.release());
    }
    EXPECT_TRUE(move());
    EXPECT_EQ(LocalDbOpt::lastFailure(), LocalDbOpt::Failure::None);
    EXPECT_EQ(scalar("SELECT tc_id FROM HR_Talent_Pool_Resume WHERE id = 'p2'"), "c2");

    const QString pages = scalar("PRAGMA page_count");
    exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    EXPECT_FALSE(db->writeTogether([&] {
        return db->execSql("CREATE TABLE filler(x)") && db->execSql("INSERT INTO filler VALUES (randomblob(1000000))");
    }));
    EXPECT_EQ(LocalDbOpt::lastFailure(), LocalDbOpt::Failure::Full);
}

// A disk that fills up under the store: the engine meets it growing its log
// or the log's index, which it reports as an I/O error, not as a full
// database; the cause is still the disk.
TEST_F(PoolTest, AWriteOnAFullDiskNamesTheDisk)
{
    QTemporaryDir place;
    ASSERT_TRUE(place.isValid());
    qk::test::FullDisk disk(place.filePath(QStringLiteral("small")));
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString file = place.filePath(QStringLiteral("small/qk_db_local.db"));
    ASSERT_TRUE(db->closeConnection());
    ASSERT_TRUE(QFile::copy(dir->filePath("qk_db_local.db"), file));
    ASSERT_TRUE(db->openFile(file, QStringLiteral("2.1.0.5")));
    disk.fill();
    EXPECT_FALSE(db->writeTogether([&] {
        return db->execSql("CREATE TABLE filler(x)") && db->execSql("INSERT INTO filler VALUES (randomblob(1000000))");
    }));
    EXPECT_EQ(LocalDbOpt::lastFailure(), LocalDbOpt::Failure::Full);
    db->closeConnection();
}
