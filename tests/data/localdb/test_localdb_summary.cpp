// The pool summaries behind the list, the pool count and the statistics:
// after any sequence of writes they answer what the tables say, and files
// without them (older ones, or ones a script changed) are brought up.
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <random>

#include "convert/RecordText.h"
#include "tests/data/localdb/LocalDbFixture.h"

namespace {

// The catalogues the fixture files under hr-0001, asked about together; c9 stays out because it
// belongs to hr-0002.
const QStringList kOwnerCatalogs{"c1", "c2", "c3"};

// Each field takes its draw from the caller's generator, so a fixed seed gives the same resumes on
// every run. Adding, removing or reordering a draw here changes every later resume and random
// write of the test that shares the generator.
ResumeRecord pooledResume(const std::string& id, std::mt19937& rng)
{
    ResumeRecord r = makeResume(id, "name" + id);
    const char* workLong[] = {"0", "1", "3", "5", "77"};
    r.workLong = workLong[rng() % 5];
    r.sourceFrom = std::to_string(1 + rng() % 3);
    r.collectDate = "2024-01-0" + std::to_string(1 + rng() % 3) + " 00:00:00"; // many ties
    // Zero, one or two rows, so some resumes have no education at all and the education statistic
    // has to deal with them.
    const int educations = int(rng() % 3);
    for (int e = 0; e < educations; ++e) {
        EducationalExperienceRecord edu;
        // Built from the resume's id, as in r5-e0 and r5-e1, so that rows of different resumes
        // never collide and a resume saved again reuses its ids.
        edu.id = id + "-e" + std::to_string(e);
        edu.resId = id;
        edu.education = std::to_string(3 + rng() % 6);
        r.educationalExperiences.push_back(edu);
    }
    return r;
}

} // namespace

// Fixture for the summary tests: a test fills the catalogues, resumes and entries, changes them,
// and calls expectAnswersMatchTables after the changes. That check compares the store's answers
// with figures worked out from the tables, so a new kind of write needs no expected numbers of its
// own, just a call after it.
class SummaryTest : public LocalDbTest
{
protected:
    // The owner's catalogues c1..c3 and another owner's c9.
    void saveCatalogs()
    {
        ASSERT_TRUE(db->saveTalentCatalogs(
            {catalog("c1", "hr-0001"), catalog("c2", "hr-0001"), catalog("c3", "hr-0001"), catalog("c9", "hr-0002")}));
    }
    // Entries p0..p23 of resumes r0..r23 in c1..c3 in turn; every fourth
    // resume is also in c9.
    static QVector<TalentCatalogPoolRecord> entriesOfTheFirst24()
    {
        QVector<TalentCatalogPoolRecord> entries;
        // For i = 4 this gives p4, which puts r4 in c2 (1 + 4 % 3), and q4, which puts it in c9 as
        // well. The six multiples of four bring the total to 30 entries for 24 resumes, and those
        // six resumes are shared by the two owners.
        for (int i = 0; i < 24; ++i) {
            const std::string res = "r" + std::to_string(i);
            entries << poolEntry("p" + std::to_string(i), res, "c" + std::to_string(1 + i % 3));
            if (i % 4 == 0)
                entries << poolEntry("q" + std::to_string(i), res, "c9", "hr-0002", "别人");
        }
        return entries;
    }
    // Random writes of every kind on resumes r0..r29 and entries p0..p29.
    void randomWrites(std::mt19937& rng, int rounds)
    {
        // Results are left unchecked, since a write may well name a resume or entry that does not
        // exist. What counts is that the answers still agree with the tables afterwards.
        for (int round = 0; round < rounds; ++round) {
            // Thirty ids against the 24 filled in at first: r24 to r29 and p24 to p29 start out
            // absent, so the writes create as well as change. Entry and resume are drawn apart, so
            // a stored entry such as p5 can be given to r17 in another catalogue.
            const std::string res = "r" + std::to_string(rng() % 30), entry = "p" + std::to_string(rng() % 30);
            TalentCatalogPoolRecord p = poolEntry(entry, res, "c" + std::to_string(1 + rng() % 3));
            switch (rng() % 5) {
            case 0:
                p.opFlag = rng() % 2 ? 'D' : 'U';
                db->savePoolResume(p, 3);
                break;
            case 1: db->saveResume(pooledResume(res, rng), 3); break;
            case 2:
                db->movePoolResumes("hr-0001", {QString::fromStdString(res)}, QString::fromStdString(p.tcId), "t");
                break;
            case 3: db->deletePoolResumes("hr-0001", {QString::fromStdString(res)}, "t"); break;
            // Plain SQL that names the search row alone, leaving a pooled entry whose resume has
            // nothing to be listed by.
            case 4: exec("DELETE FROM JS_Resume_Simple WHERE id = ?", {QString::fromStdString(res)}); break;
            }
        }
    }

    // Everything the summaries serve, compared with the tables.
    void expectAnswersMatchTables(const std::string& step, bool summaries = true)
    {
        // Puts the step's name in each failure below, as the same checks run after many different
        // writes.
        SCOPED_TRACE(step);
        // Reading brings the summaries up to date: one per pooled resume,
        // whose set is the list of its live entries' catalogues; every
        // set's catalogue rows count its members.
        EXPECT_GE(db->countHrPoolResumes("hr-0001"), 0);
        // Callers pass false while entries wait for their resumes, or when the file has no summary
        // tables. The QK_ tables are then incomplete or absent, but the answers further down must
        // be right all the same.
        if (summaries) {
            // COUNT(DISTINCT) skips NULL, so entries without a resume id are folded into one key,
            // the empty blob. Entries of r1, r1 and NULL therefore call for two summaries.
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Resume"),
                      scalar("SELECT COUNT(DISTINCT ifnull(res_id, x'')) FROM HR_Talent_Pool_Resume "
                             "WHERE del_flag = '0' AND tc_id IS NOT NULL"));
            // The set is a sorted JSON array that keeps duplicates: two live entries in c2 give
            // ["c2","c2"]. The LEFT JOIN keeps a summary whose set row is missing, and IS NOT then
            // counts its NULL members as a mismatch, where <> would let it pass. nullif turns the
            // empty blob back into the NULL of the entry.
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Resume r LEFT JOIN QK_Pool_Set s ON s.id = r.set_id "
                             "WHERE s.members IS NOT (SELECT json_group_array(tc_id) FROM (SELECT tc_id FROM "
                             "HR_Talent_Pool_Resume WHERE res_id IS nullif(r.res_key, x'') AND del_flag = '0' "
                             "AND tc_id IS NOT NULL ORDER BY tc_id))"),
                      "0");
            // Members ["c1","c2","c2"] must have the rows c1:1 and c2:2. Both sides are put in
            // catalogue order before they are joined into text, and a set with no members gives
            // NULL on both sides, which IS NOT takes as equal.
            EXPECT_EQ(
                scalar("SELECT COUNT(*) FROM QK_Pool_Set s WHERE (SELECT group_concat(tc_id || ':' || entries) "
                       "FROM (SELECT tc_id, entries FROM QK_Pool_Set_Catalog WHERE set_id = s.id ORDER BY tc_id)) "
                       "IS NOT (SELECT group_concat(value || ':' || n) FROM (SELECT value, COUNT(*) AS n "
                       "FROM json_each(s.members) GROUP BY value ORDER BY value))"),
                "0");
            // Each set's pair counters count its listed resumes whose
            // search text holds the pair (counters left at zero aside).
            const QString kept = QStringLiteral("SELECT set_id, pair, n FROM QK_Pool_Pair_Count WHERE n <> 0");
            // qk_pairs is not one of SQLite's own functions, so this has to run on a connection
            // that has it registered. CROSS JOIN makes SQLite read the summaries first and look up
            // each one's search row, instead of choosing the order itself.
            const QString counted = QStringLiteral(
                "SELECT r.set_id, j.value, COUNT(*) FROM QK_Pool_Resume r CROSS JOIN JS_Resume_Simple x "
                "ON x.id = r.res_key, json_each(qk_pairs(x.\"desc\")) j WHERE r.listed GROUP BY r.set_id, j.value");
            // EXCEPT looks one way, hence the two queries. This one finds counters that are wrong
            // or have no resume behind them, the next finds pairs that lack a counter; a count of
            // 2 where 3 is due shows up in both.
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (%1 EXCEPT %2)").arg(kept, counted)), "0");
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (%1 EXCEPT %2)").arg(counted, kept)), "0");
        }
        EXPECT_EQ(db->countHrPoolResumes("hr-0001"), referencePoolCount("hr-0001"));
        EXPECT_EQ(db->countHrPoolResumes("hr-0002"), referencePoolCount("hr-0002"));
        // The mixed lists matter most: as first filled, c1 and c9 share r0 and r12, and c2 and c9
        // share r4 and r16. Adding up the figures of single catalogues counts such resumes twice,
        // which the lists without c9 would not reveal at that point.
        for (const QStringList& catalogs : {kOwnerCatalogs, QStringList{"c1"}, QStringList{"c2"}, QStringList{"c3"},
                                            QStringList{"c9"}, QStringList{"c1", "c9"}, QStringList{"c2", "c9"}}) {
            const QVector<QString> ids = catalogs.toVector();
            QVector<StatItemRecord> items;
            db->statPoolResumesByWorkLong(ids, items);
            EXPECT_EQ(statMap(items), referenceStat("work_long", catalogs)) << catalogs.join(',').toStdString();
            // Emptied between the statistics so that figures of the one before cannot pass for the
            // next.
            items.clear();
            db->statPoolResumesBySource(ids, items);
            EXPECT_EQ(statMap(items), referenceStat("source_from", catalogs)) << catalogs.join(',').toStdString();
            items.clear();
            db->statPoolResumesByEducation(ids, items);
            EXPECT_EQ(statMap(items), referenceStat("education", catalogs)) << catalogs.join(',').toStdString();
            // The list counts every search row and shows those whose resume loads.
            qint64 total = -1;
            SearcherConditionRecord c;
            c.hrId = "hr-0001";
            // Pages of four cut through runs of equal collection dates, so an order that is not
            // settled among ties would show a resume twice or lose one between pages. The total
            // starts at -1, a value no list size can equal, so it has to be filled in.
            EXPECT_EQ(allPages(ids, c, 4, &total), referenceList(catalogs, "s.id IN (SELECT id FROM JS_Resume)"))
                << catalogs.join(',').toStdString();
            // Compared without the JS_Resume condition used for the rows: a search row whose
            // resume is gone still counts here, so the total may exceed the number of resumes
            // shown.
            EXPECT_EQ(total, referenceList(catalogs).size()) << catalogs.join(',').toStdString();
        }
    }
};

// Fills the pool, then runs a list of named writes on the same database with a full check after
// each, and ends with a burst of random ones.
TEST_F(SummaryTest, AnswersFollowEveryKindOfWrite)
{
    std::mt19937 rng(7);
    saveCatalogs();
    for (int i = 0; i < 24; ++i)
        ASSERT_TRUE(db->saveResume(pooledResume("r" + std::to_string(i), rng), 3));
    ASSERT_TRUE(db->savePoolResumes(entriesOfTheFirst24()));
    expectAnswersMatchTables("filled");

    // Each write of the application (and a few of a maintainer), then a
    // round of random ones of every kind.
    struct Step
    {
        // Handed to the check as its trace, so a failure tells which write came before it.
        const char* what;
        std::function<void()> run;
    };
    // The order is part of the test, as each step works on what the earlier ones left: c3 has to
    // be deleted before it can be revived. The lambdas hold rng by reference, so a step that draws
    // from it also shifts the random writes at the end.
    const std::vector<Step> steps = {
        {"entry moved",
         [&] {
             // r1 starts in c2 and really moves, while r2 is already in c3, so the move also
             // covers an entry whose catalogue stays the same.
             db->movePoolResumes("hr-0001", {"r1", "r2"}, "c3", "t");
         }},
        {"entries deleted",
         [&] {
             // r4 has a second entry in c9. The deletion is asked for hr-0001, and the check
             // afterwards covers hr-0002's answers too.
             db->deletePoolResumes("hr-0001", {"r4", "r5", "r6"}, "t");
         }},
        {"catalogue restored", [&] { db->restoreCatalogPoolResumes("c2"); }},
        {"catalogue deleted",
         [&] {
             // Two writes with no check between them, so the summaries have to be right after both
             // together.
             db->restoreCatalogPoolResumes("c3");
             db->saveTalentCatalog(catalog("c3", "hr-0001", 'D'), 3);
         }},
        {"catalogue revived", [&] { db->saveTalentCatalog(catalog("c3", "hr-0001"), 0); }},
        {"entry replaced onto another resume", [&] { db->savePoolResume(poolEntry("p7", "r8", "c1"), 3); }},
        {"entry pointed at a new resume id", [&] { db->updatePoolResumeResId("p9", "r-none"); }},
        {"second entry in the same catalogue", [&] { db->savePoolResume(poolEntry("p10b", "r10", "c2"), 3); }},
        {"entry without resume id", [&] { exec("INSERT INTO HR_Talent_Pool_Resume (id, tc_id) VALUES ('pn', 'c1')"); }},
        {"entry without catalogue",
         [&] { exec("INSERT INTO HR_Talent_Pool_Resume (id, res_id) VALUES ('pt', 'r3')"); }},
        {"resume saved again", [&] { db->saveResume(pooledResume("r11", rng), 3); }},
        {"resume row deleted", [&] { exec("DELETE FROM JS_Resume WHERE id = 'r12'"); }},
        {"resume row marked deleted", [&] { exec("UPDATE JS_Resume SET del_flag = '1' WHERE id = 'r13'"); }},
        {"resume state changed", [&] { exec("UPDATE JS_Resume SET state = '0' WHERE id = 'r14'"); }},
        {"resume row renamed", [&] { exec("UPDATE JS_Resume SET id = 'r15x' WHERE id = 'r15'"); }},
        {"search row deleted", [&] { exec("DELETE FROM JS_Resume_Simple WHERE id = 'r16'"); }},
        {"search row collected later",
         [&] { exec("UPDATE JS_Resume_Simple SET collectDate = '2030' WHERE id = 'r17'"); }},
        {"education changed", [&] { exec("UPDATE JS_Educational_Experience SET education = '9'"); }},
        {"education rows cleared", [&] { db->deleteResumeDetails("r18"); }},
        {"entries deleted outright", [&] { exec("DELETE FROM HR_Talent_Pool_Resume WHERE tc_id = 'c9'"); }},
    };
    // Checking after every step ties a failure to the first write that caused it; later steps may
    // then fail as well, since nothing is reset between them.
    for (const Step& s : steps) {
        s.run();
        expectAnswersMatchTables(s.what);
    }
    // A single check follows all sixty rounds, so a failure does not name the round. The fixed
    // seed makes it repeatable, and fewer rounds can narrow it down.
    randomWrites(rng, 60);
    expectAnswersMatchTables("random writes");
}

// A synchronisation writes a new pool's entries before their resumes: each
// entry's summary waits for its resume, the answers meanwhile are what the
// tables say, and whatever still waits is summarised when the mark goes, or
// at the next open after a run cut short.
TEST_F(SummaryTest, EntriesWrittenBeforeTheirResumesAreSummarisedWhenTheResumesCome)
{
    std::mt19937 rng(11);
    saveCatalogs();
    // One resume already here, summarised as usual.
    ASSERT_TRUE(db->saveResume(pooledResume("r0", rng), 3));
    // Held for its lifetime, not its value: new entries wait as long as this pointer lives, so it
    // must be kept in a variable until the reset further down.
    std::shared_ptr<void> mark = db->leaveNewEntriesForTheirResumes();
    ASSERT_TRUE(db->savePoolResumes(entriesOfTheFirst24()));
    expectAnswersMatchTables("entries before their resumes", false);
    // One row per resume, not per entry: 24 resumes less r0, which is already stored, make 23,
    // although five of them also have an entry in c9.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Waiting"), "23");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Resume"), "1");

    // Resumes come as the synchronisation brings them (batches, the
    // refresh deferred), one alone, and a waiting entry is deleted.
    std::vector<ResumeRecord> batch;
    for (int i = 1; i <= 11; ++i)
        batch.push_back(pooledResume("r" + std::to_string(i), rng));
    // Takes addresses inside batch, so it is filled after the last push_back; a growing vector
    // would move the records and leave these pointers dangling.
    QVector<const ResumeRecord*> records;
    for (const ResumeRecord& r : batch)
        records << &r;
    {
        // The inner scope ends the deferral before r12 is saved, so that the single save goes the
        // ordinary way.
        std::shared_ptr<void> deferred = db->deferSearchRefresh();
        EXPECT_FALSE(db->saveResumeBatch(records).contains(false));
    }
    ASSERT_TRUE(db->saveResume(pooledResume("r12", rng), 3));
    ASSERT_TRUE(db->deletePoolResumes("hr-0001", {"r20"}, "t"));
    expectAnswersMatchTables("half the resumes here", false);
    // r0 from the start, r1 to r11 from the batch and r12 on its own.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Resume"), "13");
    // r20 is still expected, because the deletion was for hr-0001 and q20 keeps the resume in
    // hr-0002's c9. Sorting as text works here since all these ids have two digits.
    EXPECT_EQ(scalar("SELECT group_concat(res_key) FROM (SELECT res_key FROM QK_Pool_Waiting ORDER BY res_key)"),
              "r13,r14,r15,r16,r17,r18,r19,r20,r21,r22,r23");

    // Writes of every kind meanwhile.
    randomWrites(rng, 40);
    expectAnswersMatchTables("random writes while entries wait", false);
    mark.reset();
    // The summary tables are compared again from here on. Entries whose resume never came must
    // have a summary too, as the count goes by entries and not by stored resumes.
    expectAnswersMatchTables("the mark let go");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Waiting"), "0");

    // A run cut short leaves entries waiting in the file; the next open
    // summarises them.
    mark = db->leaveNewEntriesForTheirResumes();
    // No resume r40 or r41 is ever saved, so nothing but the end of the mark or an open can take
    // these two out of the waiting table.
    ASSERT_TRUE(db->savePoolResumes({poolEntry("p40", "r40", "c1"), poolEntry("p41", "r41", "c2")}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Waiting"), "2");
    // Closed with the mark still held, so its release cannot have done the work that the next open
    // is tested for.
    db->close();
    {
        LocalDbOpt again;
        ASSERT_TRUE(again.open());
        // Declared after the store object, so the query is destroyed before the connection it
        // reads from.
        QSqlQuery q;
        ASSERT_TRUE(again.execQuery("SELECT (SELECT COUNT(*) FROM QK_Pool_Waiting), "
                                    "(SELECT COUNT(*) FROM QK_Pool_Resume WHERE res_key IN ('r40', 'r41'))",
                                    {}, q)
                    && q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
        EXPECT_EQ(q.value(1).toInt(), 2);
    }
    ASSERT_TRUE(db->open());
    // Let go only now, after the file was closed and opened again, when no entry is waiting any
    // more.
    mark.reset();
    expectAnswersMatchTables("opened after a run cut short");
}

// A connection of another program replaces rows without firing delete
// triggers; the entries it moves still leave the summaries right.
TEST_F(SummaryTest, ReplacingThroughAnotherConnection)
{
    ASSERT_TRUE(db->saveTalentCatalogs({catalog("c1", "hr-0001"), catalog("c2", "hr-0001")}));
    std::mt19937 rng(3);
    for (const char* id : {"a", "b"})
        ASSERT_TRUE(db->saveResume(pooledResume(id, rng), 3));
    ASSERT_TRUE(db->savePoolResumes({poolEntry("pa", "a", "c1"), poolEntry("pb", "b", "c2")}));
    {
        // The handle and its query live in a scope of their own because Qt wants no copy of a
        // connection in use when removeDatabase is called.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(db->filePath());
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        // Moves pa from resume a to b. SQLite fires delete triggers for a replaced row only with
        // recursive_triggers on, so the old row goes unannounced. Afterwards a must have no
        // summary left, and b must have the set ["c1","c2"].
        ASSERT_TRUE(q.exec("REPLACE INTO HR_Talent_Pool_Resume (id, res_id, tc_id, del_flag) "
                           "VALUES ('pa', 'b', 'c1', '0')"));
        // Names two columns, so the others of b's search row fall back to their defaults and the
        // text its pair counters were made from is gone.
        ASSERT_TRUE(q.exec("REPLACE INTO JS_Resume_Simple (id, collectDate) VALUES ('b', '2025')"));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    expectAnswersMatchTables("replaced elsewhere");
}

namespace {

// The search layout taken off a copy of the shipped file, as files made
// before it look, with a resume stored the way they stored it.
void makeOlderFile(const QString& path)
{
    QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
    raw.setDatabaseName(path);
    ASSERT_TRUE(raw.open());
    {
        QSqlQuery q(raw);
        QStringList drops;
        // GLOB minds upper and lower case, which is why both spellings of the prefix are asked
        // for.
        ASSERT_TRUE(q.exec("SELECT type, name FROM sqlite_master WHERE name GLOB 'qk_*' "
                           "OR name GLOB 'QK_Pool_*' OR name IN ('JS_Resume_Simple_Text', "
                           "'JS_Resume_Simple_Pairs', 'idx_hr_pool_res_live', 'idx_js_simple_order')"));
        // The names are gathered first and dropped afterwards, since SQLite refuses to drop a
        // table while a SELECT on the same connection is still being read.
        while (q.next())
            if (!q.value(1).toString().startsWith("JS_Resume_Simple_Text_")
                && !q.value(1).toString().startsWith("JS_Resume_Simple_Pairs_")
                && !q.value(1).toString().startsWith("sqlite_"))
                drops << QStringLiteral("DROP %1 IF EXISTS %2").arg(q.value(0).toString(), q.value(1).toString());
        // Dropping a table takes its indexes and triggers along, and these may come later in the
        // list; IF EXISTS lets their own DROP pass.
        for (const QString& d : drops)
            ASSERT_TRUE(q.exec(d)) << d.toStdString();
        // One statement per call, because Qt's SQLite driver does not run several in one exec. The
        // texts hold HTML entities and a <br/>, and version 0 marks the file as one still to be
        // brought up.
        for (const char* sql : {
                 "CREATE INDEX idx_hr_pool_resume ON HR_Talent_Pool_Resume (res_id)",
                 "CREATE INDEX idx_js_simple_collect ON JS_Resume_Simple (collectDate)",
                 "PRAGMA user_version = 0",
                 "INSERT INTO HR_Talent_Catalog (id, hr_id, del_flag) VALUES ('c1', 'hr-0001', '0')",
                 "INSERT INTO JS_Resume (id, resume_name, work_long, source_from, del_flag, state) "
                 "VALUES ('old', 'R&amp;D', '3', '1', '0', '1')",
                 "INSERT INTO JS_Educational_Experience (id, res_id, education) VALUES ('old-e', 'old', '5')",
                 "INSERT INTO JS_Resume_Simple (id, name, lastcompanyname, collectDate, \"desc\") VALUES "
                 "('old', '张&amp;三', '&lt;Acme&gt;', '2020-01-01', 'R&amp;D|张&amp;三|a<br/>b|&quot;q&quot;')",
                 "INSERT INTO HR_Talent_Pool_Resume (id, res_id, tc_id, create_by, del_flag) "
                 "VALUES ('p-old', 'old', 'c1', 'hr-0001', '0')",
             })
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
    }
    raw.close();
    // Gives up the last handle to the connection, which removeDatabase would otherwise report as
    // still in use.
    raw = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("older"));
}

} // namespace

// A file whose version says 4 but that lacks the "counted" counters (some
// files reached 4 without them) has them made at open.
TEST_F(SummaryTest, AFileAtFourWithoutTheCountedCountersIsBroughtUp)
{
    std::mt19937 rng(11);
    ASSERT_TRUE(db->saveTalentCatalogs({catalog("c1", "hr-0001"), catalog("c2", "hr-0001")}));
    QVector<TalentCatalogPoolRecord> entries;
    for (int i = 0; i < 6; ++i) {
        const std::string res = "r" + std::to_string(i);
        ASSERT_TRUE(db->saveResume(pooledResume(res, rng), 3));
        entries << poolEntry("p" + std::to_string(i), res, "c" + std::to_string(1 + i % 2));
    }
    ASSERT_TRUE(db->savePoolResumes(entries));
    // Reading the count brings the summaries up to date first, so the counters deleted next are
    // all that is missing from the file.
    EXPECT_GE(db->countHrPoolResumes("hr-0001"), 0);
    exec("DELETE FROM QK_Pool_Count WHERE kind = 'counted'");
    // Set back by hand so that the next open takes the file for one at version 4 and has to notice
    // the missing rows.
    exec("PRAGMA user_version = 4");
    const QString path = db->filePath();
    db->close();
    // A new object, so nothing remembered from the earlier open can hide the gap. The current user
    // has to be set again for the same reason.
    db = std::make_unique<LocalDbOpt>();
    ASSERT_TRUE(db->openFile(path));
    db->setCurrentUser(user);
    expectAnswersMatchTables("opened");
}

// Turns the file into an old one, opens it, and compares its schema with that of a new file; then
// it tests the converted texts, the statistics, the search and a later write, and opens the file
// once more.
TEST_F(SummaryTest, OlderFileIsBroughtUpAtOpen)
{
    const QString path = db->filePath();
    db->close();
    makeOlderFile(path);

    db = std::make_unique<LocalDbOpt>();
    ASSERT_TRUE(db->open());
    db->setCurrentUser(user);
    EXPECT_EQ(scalar("PRAGMA user_version"), "7");
    // The same tables, indexes and triggers as a new file.
    const QString objects = QStringLiteral("SELECT type || ' ' || name FROM sqlite_master ORDER BY 1");
    {
        QTemporaryDir shipped;
        const QString copy = shipped.filePath(QStringLiteral("new.db"));
        ASSERT_TRUE(QFile::copy(TempAppDir::buildAppDir() + QStringLiteral("/qk_db_local.db"), copy));
        // QFile::copy carries the permissions over, so a copy of a read-only file could not be
        // opened for writing without this.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        LocalDbOpt fresh;
        ASSERT_TRUE(fresh.openFile(copy));
        QSqlQuery q;
        ASSERT_TRUE(fresh.execQuery(objects, {}, q));
        QStringList expected;
        while (q.next())
            expected << q.value(0).toString();
        q.finish();
        EXPECT_EQ(rows(objects), expected);
    }
    // Its search row now holds what the user reads.
    EXPECT_EQ(rows("SELECT name, lastcompanyname, \"desc\" FROM JS_Resume_Simple WHERE id = 'old'"),
              QStringList{"张&三|<Acme>|R&D|张&三|a\nb|\"q\""});
    EXPECT_EQ(db->countHrPoolResumes("hr-0001"), 1);
    QVector<StatItemRecord> items;
    ASSERT_TRUE(db->statPoolResumesByEducation({"c1"}, items));
    // The code '5' stored in old-e comes back under its label.
    EXPECT_EQ(statMap(items), (std::map<std::string, int>{{"本科", 1}}));

    struct Case
    {
        const char* what;
        std::function<void(SearcherConditionRecord&)> set;
    };
    // Typed as a user would write them. R&D, "q" and <Acme> do not occur in the stored R&amp;D,
    // &quot;q&quot; and &lt;Acme&gt;, so these are found only if the search goes by the converted
    // text. The last case sets no condition and must find the resume too.
    const Case finds[] = {
        {"keyword", [](auto& c) { c.keyWord = "R&D"; }},
        {"keyword with a quote", [](auto& c) { c.keyWord = "\"q\""; }},
        {"name", [](auto& c) { c.name = "张&"; }},
        {"company", [](auto& c) { c.lastCompany = "<Acme>"; }},
        {"nothing", [](auto&) {}},
    };
    for (const Case& c : finds) {
        SearcherConditionRecord condition;
        c.set(condition);
        SearcherQueryParam page;
        QVector<ResumeRecord> out;
        EXPECT_TRUE(db->searchResumes({"c1"}, condition, page, out)) << c.what;
        EXPECT_EQ(out.size(), 1) << c.what;
    }

    // Writes keep the new summaries current; the next open changes nothing.
    ASSERT_TRUE(db->savePoolResume(poolEntry("p-new", "old", "c1"), 3));
    EXPECT_EQ(db->countHrPoolResumes("hr-0001"), referencePoolCount("hr-0001"));
    db->close();
    LocalDbOpt again;
    ASSERT_TRUE(again.open());
    QSqlQuery q;
    ASSERT_TRUE(again.execQuery("SELECT \"desc\" FROM JS_Resume_Simple WHERE id = 'old'", {}, q) && q.next());
    EXPECT_EQ(q.value(0).toString(), "R&D|张&三|a\nb|\"q\"") << "decoded once only";
}

TEST_F(SummaryTest, ScriptThatDropsPartOfTheLayoutIsRepaired)
{
    ASSERT_TRUE(db->saveTalentCatalogs({catalog("c1", "hr-0001")}));
    // The trigger is there again as soon as the statement returns, without the file being opened
    // anew.
    ASSERT_TRUE(db->execScriptStatement("DROP TRIGGER qk_pool_entry_added"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'qk_pool_entry_added'"), "1");
    ASSERT_TRUE(db->execScriptStatement("DROP TABLE JS_Resume_Simple_Text"));
    std::mt19937 rng(1);
    ASSERT_TRUE(db->saveResume(pooledResume("a", rng), 3));
    ASSERT_TRUE(db->savePoolResume(poolEntry("pa", "a", "c1"), 3));
    expectAnswersMatchTables("after repair");
    SearcherConditionRecord c;
    // The name pooledResume gives to id a, which was saved after the text table had been dropped.
    c.keyWord = "namea";
    SearcherQueryParam page;
    QVector<ResumeRecord> out;
    EXPECT_TRUE(db->searchResumes({"c1"}, c, page, out));
}

// A file the layout cannot be added to (here a foreign table stands where a
// summary table would go) still opens and answers from its tables.
TEST_F(SummaryTest, FileWithoutTheLayoutAnswersFromItsTables)
{
    const QString path = db->filePath();
    db->close();
    makeOlderFile(path);
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("clash"));
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        // Takes the name of a summary table but has a single column x, so creating the real one
        // fails partway through the layout.
        ASSERT_TRUE(q.exec("CREATE TABLE QK_Pool_Refresh (x)"));
        q.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("clash"));

    db = std::make_unique<LocalDbOpt>();
    ASSERT_TRUE(db->open());
    db->setCurrentUser(user);
    // The version stays at 0 and QK_Pool_Count is absent, so a failed upgrade leaves none of its
    // steps behind and the file still counts as an old one.
    EXPECT_EQ(scalar("PRAGMA user_version"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'QK_Pool_Count'"), "0") << "nothing half done";
    // c1 is left out because makeOlderFile has already stored it, along with the resume old, which
    // the reference figures below include.
    ASSERT_TRUE(db->saveTalentCatalogs({catalog("c2", "hr-0001"), catalog("c3", "hr-0001")}));
    std::mt19937 rng(5);
    QVector<TalentCatalogPoolRecord> entries;
    for (int i = 0; i < 12; ++i) {
        const std::string id = "r" + std::to_string(i);
        ASSERT_TRUE(db->saveResume(pooledResume(id, rng), 3));
        entries << poolEntry("p" + std::to_string(i), id, "c" + std::to_string(1 + i % 3));
    }
    ASSERT_TRUE(db->savePoolResumes(entries));
    // False because there are no summary tables to compare; counts, statistics and lists are still
    // held against the tables.
    expectAnswersMatchTables("without the layout", false);
}
