// Saving and loading whole resumes.
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include "tests/data/localdb/LocalDbFixture.h"

namespace {
// Forces every insert of a skill named "boom" to fail.
const char kFailingSkill[] = "CREATE TRIGGER fail_skill BEFORE INSERT ON JS_Skill WHEN NEW.skill_name = 'boom' "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END";
} // namespace

// Saves one resume with every kind of list filled, reads it back into an empty record, and then
// reads some columns directly with SQL. The second look is needed because a saver and a loader
// that made the same mistake would still agree with each other.
TEST_F(LocalDbTest, FullResumeRoundTrip)
{
    const ResumeRecord saved = makeFullResume("r1");
    ASSERT_TRUE(db->saveResume(saved, 3));

    ResumeRecord r;
    ASSERT_TRUE(db->loadResume("r1", r));
    EXPECT_EQ(r.id, "r1");
    EXPECT_EQ(r.resumeName, saved.resumeName);
    EXPECT_EQ(r.selfEvaluation, saved.selfEvaluation);
    EXPECT_EQ(r.keyWord, saved.keyWord);
    EXPECT_EQ(r.photoPath, saved.photoPath);
    EXPECT_EQ(r.email, saved.email);
    EXPECT_EQ(r.completeness, "85");
    EXPECT_EQ(r.hopeIndustry, saved.hopeIndustry);
    EXPECT_EQ(r.hopeProfessional, saved.hopeProfessional);
    EXPECT_EQ(r.workLocations, saved.workLocations);
    EXPECT_EQ(r.createTime, saved.createTime);
    EXPECT_EQ(r.lastModifyTime, saved.lastModifyTime);

    const JobSeekerRecord& js = r.jobSeekerVo;
    EXPECT_EQ(js.id, "js-r1");
    EXPECT_EQ(js.name, "张三");
    EXPECT_DOUBLE_EQ(js.high, 175.5);
    EXPECT_EQ(js.householdRegistrationIn, "110108");
    EXPECT_EQ(js.certNo, saved.jobSeekerVo.certNo);
    EXPECT_EQ(js.displayCert, "1");
    EXPECT_EQ(js.displayHomepage, "0");
    EXPECT_EQ(js.address, saved.jobSeekerVo.address);

    // Sizes are checked with ASSERT before an element is read: ASSERT leaves the test at a wrong
    // size, while EXPECT would go on and index past the end of the vector, which is undefined.
    ASSERT_EQ(r.certificates.size(), 2u);
    EXPECT_EQ(r.certificates[1].certName, "CET-6");
    EXPECT_EQ(r.certificates[0].localPath, "/httpd/cert/1.png");
    ASSERT_EQ(r.educationalExperiences.size(), 2u);
    EXPECT_EQ(r.educationalExperiences[1].education, "6");
    ASSERT_EQ(r.languageSkills.size(), 1u);
    EXPECT_EQ(r.languageSkills[0].listeningSpeaking, "2");
    ASSERT_EQ(r.trainExperiences.size(), 1u);
    EXPECT_EQ(r.trainExperiences[0].trainingOrganization, "某培训中心");
    ASSERT_EQ(r.others.size(), 1u);
    EXPECT_EQ(r.others[0].content, "篮球");
    ASSERT_EQ(r.projectExperiences.size(), 1u);
    EXPECT_EQ(r.projectExperiences[0].developTool, "Qt Creator");
    ASSERT_EQ(r.skills.size(), 1u);
    EXPECT_EQ(r.skills[0].skillKind, 3);
    EXPECT_EQ(r.skills[0].usedMonth, 12);
    ASSERT_EQ(r.workExperiences.size(), 2u);
    EXPECT_EQ(r.workExperiences[0].industryKind, 1);
    EXPECT_EQ(r.workExperiences[0].positionKind, 10);
    EXPECT_EQ(r.workExperiences[0].sumOfSubordinate, 4);
    EXPECT_EQ(r.workExperiences[0].positionDescription, "后端开发");
    // The current job is the one with the latest start date.
    EXPECT_EQ(r.workExperienceVo.id, "work-2-r1");
    ASSERT_EQ(r.expectIndustrys.size(), 1u);
    EXPECT_EQ(r.expectIndustrys[0].industryKind, 1);
    ASSERT_EQ(r.expectLocations.size(), 1u);
    ASSERT_EQ(r.expectProfessionals.size(), 1u);
    EXPECT_EQ(r.expectProfessionals[0].professionalKind, 10);

    // Stored forms: numbers as plain text, user columns from the login.
    EXPECT_EQ(scalar("SELECT high FROM JS_Job_Seeker WHERE id = 'js-r1'"), "175.5");
    EXPECT_EQ(scalar("SELECT used_month FROM JS_Skill WHERE res_id = 'r1'"), "12");
    // In SQL, || gives NULL as soon as one side is NULL, so the joined text also proves that both
    // columns are filled. The resume row is stamped with owner-0001 while the skill row checked
    // next carries hr-0001: the two tables take different ids from the same login.
    EXPECT_EQ(scalar("SELECT create_by || '/' || last_modify_by FROM JS_Resume WHERE id = 'r1'"),
              "owner-0001/owner-0001");
    EXPECT_EQ(scalar("SELECT create_by || '/' || del_flag FROM JS_Skill WHERE res_id = 'r1'"), "hr-0001/0");

    // Loading again into the same record doubles the lists.
    ASSERT_TRUE(db->loadResume("r1", r));
    // Two certificates from the first load and two from the second make four, so a caller that
    // reuses a record has to clear it before loading again.
    EXPECT_EQ(r.certificates.size(), 4u);
}

// Resumes loaded together read every table in a few statements; what they
// read of odd stored values (NULL, numbers with spaces, texts that are no
// number) is what each part's own loader reads.
TEST_F(LocalDbTest, ResumesLoadedTogetherReadStoredValuesAsEachPartsLoader)
{
    ASSERT_TRUE(db->saveResume(makeFullResume("r1"), 3));
    // Spaces count differently by field: completeness is text in the record and must come back as
    // " 90 " with both spaces, while the height below is parsed, so ' 180.25 ' must come back as
    // 180.25.
    exec("UPDATE JS_Resume SET resume_name = NULL, completeness = ' 90 ' WHERE id = 'r1'");
    exec("UPDATE JS_Job_Seeker SET high = ' 180.25 ', name = NULL WHERE id = 'js-r1'");
    // The condition is on the resume, so both of its jobs get these values and the loop further
    // down can expect the same from each one: ' 7 ' reads as 7, 'x' as 0 and the NULL company as
    // an empty text.
    exec("UPDATE JS_Work_Experience SET sum_of_subordinate = ' 7 ', position_kind = 'x', company_name = NULL "
         "WHERE res_id = 'r1'");
    // The record holds whole months, and '12.5' is not cut down to 12: it counts as no number and
    // reads as 0.
    exec("UPDATE JS_Skill SET used_month = '12.5' WHERE res_id = 'r1'");

    ResumeRecord together;
    ASSERT_TRUE(db->loadResume("r1", together));
    ResumeRecord parts;
    // The base loader has to come first: loadJobSeeker is handed no id, only the record, and finds
    // the person through what the base loader has put there. The other two loaders get the resume
    // id themselves.
    ASSERT_TRUE(db->loadResumeBase("r1", parts));
    db->loadJobSeeker(parts);
    db->loadWorkExperiences("r1", parts);
    db->loadSkills("r1", parts);

    for (const ResumeRecord* r : {&together, &parts}) {
        SCOPED_TRACE(r == &together ? "together" : "each part");
        EXPECT_EQ(r->resumeName, "");
        EXPECT_EQ(r->completeness, " 90 ");
        EXPECT_EQ(r->jobSeekerVo.name, "");
        EXPECT_DOUBLE_EQ(r->jobSeekerVo.high, 180.25);
        ASSERT_EQ(r->workExperiences.size(), 2u);
        for (const WorkExperienceRecord& w : r->workExperiences) {
            EXPECT_EQ(w.sumOfSubordinate, 7);
            EXPECT_EQ(w.positionKind, 0);
            EXPECT_EQ(w.companyName, "");
        }
        ASSERT_EQ(r->skills.size(), 1u);
        EXPECT_EQ(r->skills[0].usedMonth, 0);
        EXPECT_EQ(r->skills[0].skillKind, 3);
    }
    EXPECT_EQ(together.workExperienceVo.id, parts.workExperienceVo.id);
}

// The same id is saved three times with changing lists. A save in mode 3 must drop the part rows
// stored before and write what the record holds now; merging would leave behind the certificate,
// skill and location taken out here.
TEST_F(LocalDbTest, ResaveReplacesEveryPartListIncludingCertificates)
{
    ResumeRecord r = makeFullResume("r1");
    ASSERT_TRUE(db->saveResume(r, 3));
    r.certificates.pop_back();
    r.skills.clear();
    r.expectLocations.clear();
    r.resumeName = "second";
    ASSERT_TRUE(db->saveResume(r, 3));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Resume WHERE id = 'r1'"), "1");
    EXPECT_EQ(scalar("SELECT resume_name FROM JS_Resume WHERE id = 'r1'"), "second");
    EXPECT_EQ(rows("SELECT id FROM JS_Certificate WHERE res_id = 'r1'"), QStringList{"cert-1-r1"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Skill WHERE res_id = 'r1'"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Expect_Locations WHERE res_id = 'r1'"), "0");

    // All lists empty: only the resume, person and search rows remain.
    ResumeRecord bare = makeResume("r1", "张三");
    ASSERT_TRUE(db->saveResume(bare, 3));
    for (const char* t : {"JS_Certificate", "JS_Educational_Experience", "JS_Language_Skill", "JS_Other",
                          "JS_Project_Experience", "JS_Skill", "JS_Train_Experience", "JS_Work_Experience",
                          "JS_Expect_Industry", "JS_Expect_Locations", "JS_Expect_Professional"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE res_id = 'r1'").arg(t)), "0") << t;
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Resume_Simple WHERE id = 'r1'"), "1");
}

// The trigger's ABORT takes back just the failing insert and leaves an open transaction open, so
// undoing the rows written earlier in the same save is up to saveResume. That is why the checks
// also look at tables other than the skills.
TEST_F(LocalDbTest, FailedSaveLeavesNoHalfWrittenResume)
{
    const ResumeRecord good = makeFullResume("r1");
    ASSERT_TRUE(db->saveResume(good, 3));
    exec(kFailingSkill);

    ResumeRecord bad = makeFullResume("r1");
    bad.resumeName = "changed";
    // An emptied list makes a half save visible: had the deletion of the old certificates survived
    // the failure, the load below would find none instead of two.
    bad.certificates.clear();
    bad.skills[0].skillName = "boom";
    EXPECT_FALSE(db->saveResume(bad, 3));

    // The earlier version is intact: name, certificates and skills.
    ResumeRecord r;
    ASSERT_TRUE(db->loadResume("r1", r));
    EXPECT_EQ(r.resumeName, good.resumeName);
    EXPECT_EQ(r.certificates.size(), 2u);
    ASSERT_EQ(r.skills.size(), 1u);
    EXPECT_EQ(r.skills[0].skillName, "C++");

    // A new resume that fails leaves nothing at all.
    ResumeRecord fresh = makeFullResume("r2");
    fresh.skills[0].skillName = "boom";
    EXPECT_FALSE(db->saveResume(fresh, 3));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Resume WHERE id = 'r2'"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Work_Experience WHERE res_id = 'r2'"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Resume_Simple WHERE id = 'r2'"), "0");

    // In a batch the failing resume is skipped and the others are kept.
    ResumeRecord ok3 = makeFullResume("r3");
    ResumeRecord ok4 = makeFullResume("r4");
    // The failing resume stands in the middle, so one before it and one after it must get through.
    // The call still returns true; that r2 was left out shows only in the rows.
    EXPECT_TRUE(db->saveResumes({ok3, fresh, ok4}));
    EXPECT_EQ(rows("SELECT id FROM JS_Resume ORDER BY id"), (QStringList{"r1", "r3", "r4"}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Skill WHERE res_id = 'r2'"), "0");
}

TEST_F(LocalDbTest, SaveModes)
{
    ResumeRecord r = makeFullResume("r1");
    EXPECT_FALSE(db->saveResume(r, 5));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Resume"), "0");
    EXPECT_FALSE(db->saveSkill(r.skills[0], 1));
    // The search row is the exception: every mode but 0 writes it.
    EXPECT_TRUE(db->saveResumeSimple(r, 5));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Resume_Simple"), "1");

    ASSERT_TRUE(db->saveResume(r, 3));
    // Changed directly in the table, so the record r still holds its old name. When the save in
    // mode 0 leaves 'kept' standing, it shows that this mode resets the deletion flags without
    // writing the record's name back.
    exec("UPDATE JS_Resume SET del_flag = '1', resume_name = 'kept'");
    exec("UPDATE JS_Skill SET del_flag = '1'");
    exec("UPDATE JS_Resume_Simple SET del_flag = '1'");
    ASSERT_TRUE(db->saveResume(r, 0));
    EXPECT_EQ(scalar("SELECT del_flag || resume_name FROM JS_Resume"), "0kept");
    EXPECT_EQ(scalar("SELECT del_flag FROM JS_Skill"), "0");
    EXPECT_EQ(scalar("SELECT del_flag FROM JS_Resume_Simple"), "0");
    // Mode 0 of a row that does not exist still runs.
    EXPECT_TRUE(db->saveResume(makeResume("nope", "x"), 0));

    // Without a logged-in user nothing is stamped or written.
    db->clearCurrentUser();
    EXPECT_FALSE(db->saveResume(makeFullResume("r9"), 3));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Resume WHERE id = 'r9'"), "0");
}

TEST_F(LocalDbTest, SearchRowIsDerivedFromTheResume)
{
    ResumeRecord r = makeFullResume("r1");
    ASSERT_TRUE(db->saveResume(r, 3));
    // The helper gives one text for each row with the columns joined by '|', so the sixteen
    // columns selected here must stand in the same order as the sixteen fields of the expected
    // text.
    const QStringList row = rows("SELECT rsm_no, has_comment, work_long, now_address, professional, education, "
                                 "position, industry, house_address, isoversea, lastcompanyname, name, "
                                 "expect_worknature, expect_salary, collectDate, importDate FROM JS_Resume_Simple");
    ASSERT_EQ(row.size(), 1);
    // Each job adds its own kind:code pair and repeats are kept, so two jobs of position 10:1001
    // give "10:1001;10:1001;". The closing semicolon is part of the value.
    EXPECT_EQ(row[0], "NO-r1|1|5|440305|080901;080902;|6|10:1001;10:1001;|1:101;1:101;|110108|1|乙公司|张三|1|7|"
                      "2024-03-01 10:00:00|2024-03-01 09:00:00");
    const QString desc = scalar("SELECT \"desc\" FROM JS_Resume_Simple");
    // The word desc is a keyword in SQL and must be quoted as a column name. Its text has twelve
    // fields known by position, so a changed order breaks the indexes below. Codes and names stand
    // side by side: field 2 holds 440305 and field 3 a district's name, and a keyword can hit
    // either.
    const QStringList parts = desc.split('|');
    ASSERT_EQ(parts.size(), 12) << desc.toStdString();
    EXPECT_EQ(parts[0], QString::fromStdString(r.resumeName));
    EXPECT_EQ(parts[1], "张三");
    EXPECT_EQ(parts[2], "440305");
    EXPECT_EQ(parts[3], "南山区");
    EXPECT_EQ(parts[4], "计算机/互联网/通信;计算机软件");
    EXPECT_EQ(parts[5], "Java开发工程师");
    EXPECT_EQ(parts[6], "海淀区;南山区");
    EXPECT_EQ(parts[8], "硕士");
    EXPECT_EQ(parts[9], "清华大学");
    EXPECT_EQ(parts[10], "乙公司");

    ResumeRecord bare = makeResume("r2", "李四");
    ASSERT_TRUE(db->saveResume(bare, 3));
    // Without jobs or comments the derived columns still get defined values: 0 for comments, empty
    // texts for position, industry and company, and 2 for work abroad, which makes the five fields
    // of "0|||2|".
    EXPECT_EQ(rows("SELECT has_comment, position, industry, isoversea, lastcompanyname FROM JS_Resume_Simple "
                   "WHERE id = 'r2'"),
              QStringList{"0|||2|"});
    EXPECT_EQ(scalar("SELECT \"desc\" FROM JS_Resume_Simple WHERE id = 'r2'").count('|'), 11);
}

// Start dates are compared as plain text. In the first case w1 and w2 tie at 2012-07 and the first
// of them wins; in the last, "2012-07-01" beats "2012-07"; and when each date is empty there is no
// current job at all.
TEST_F(LocalDbTest, CurrentJobIsTheFirstWithTheLatestStartDate)
{
    struct Case
    {
        std::vector<std::string> starts;
        std::string expected;
    };
    const Case cases[] = {
        {{"2009-03", "2012-07", "2012-07"}, "w1"},
        {{"", "", ""}, ""},
        {{"2012-07", "2012-07-01", "2012"}, "w1"}, // a longer text sorts after its prefix
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string id = "cj" + std::to_string(n++);
        ResumeRecord r = makeResume(id, "x");
        for (size_t i = 0; i < c.starts.size(); ++i) {
            WorkExperienceRecord w;
            w.id = id + "-w" + std::to_string(i);
            w.resId = id;
            w.startDate = c.starts[i];
            r.workExperiences.push_back(w);
        }
        ASSERT_TRUE(db->saveResume(r, 3));
        ResumeRecord loaded;
        ASSERT_TRUE(db->loadResume(QString::fromStdString(id), loaded));
        EXPECT_EQ(loaded.workExperienceVo.id, c.expected.empty() ? "" : id + "-" + c.expected) << id;
    }
}

TEST_F(LocalDbTest, LoadingAMissingResume)
{
    ResumeRecord r;
    r.resumeName = "untouched";
    EXPECT_FALSE(db->loadResume("none", r));
    EXPECT_EQ(r.resumeName, "untouched");
    // Written by SQL because the record's height is a number and could not carry 'tall'. Columns
    // not named here stay NULL or at their default, and the load must still succeed, giving 0.0
    // for a text that is no number.
    exec("INSERT INTO JS_Job_Seeker (id, high) VALUES ('js-x', 'tall')");
    exec("INSERT INTO JS_Resume (id, js_id) VALUES ('x', 'js-x')");
    ASSERT_TRUE(db->loadResume("x", r));
    EXPECT_DOUBLE_EQ(r.jobSeekerVo.high, 0.0);
}

// A batch writes what saving its resumes one by one writes: parts of a
// resume saved before replaced, a resume that comes twice stored once as
// its later copy, a failing one left out and reported; in the caller's
// transaction or in its own, written whole at once or, when a resume fails,
// again one resume at a time.
TEST_F(LocalDbTest, BatchSaveWritesWhatSingleSavesWrite)
{
    LocalDbOpt single;
    const QString copy = dir->filePath(QStringLiteral("single.db"));
    ASSERT_TRUE(QFile::copy(TempAppDir::buildAppDir() + QStringLiteral("/qk_db_local.db"), copy));
    // QFile::copy also takes over the permissions of the source, which may be read-only; without
    // write access the saves would fail.
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(single.openFile(copy));
    single.setCurrentUser(user);

    ResumeRecord before = makeFullResume("r1");
    ResumeRecord again = makeFullResume("r1");
    again.certificates.pop_back();
    again.resumeName = "again";
    ResumeRecord second = makeFullResume("r2");
    ResumeRecord secondLater = makeFullResume("r2");
    secondLater.skills[0].skillName = "Qt";
    secondLater.workExperiences.pop_back();
    ResumeRecord failing = makeFullResume("r5");
    failing.skills[0].skillName = "boom";
    const ResumeRecord fresh = makeFullResume("r6");
    ResumeRecord third = makeFullResume("r2");
    third.resumeName = "third";
    third.educationalExperiences.pop_back();
    const ResumeRecord another = makeFullResume("r7");
    // Both stores get r1 first, so the batch has stored parts to replace: again has one
    // certificate fewer, and the row left from before must go. The trigger then stays in both
    // stores for all rounds.
    for (LocalDbOpt* target : {db.get(), &single}) {
        ASSERT_TRUE(target->saveResume(before, 3));
        QSqlQuery q;
        ASSERT_TRUE(target->execQuery(kFailingSkill, {}, q));
    }

    const auto contents = [](LocalDbOpt& target) {
        QStringList out;
        for (const char* sql : {"SELECT id || ':' || resume_name FROM JS_Resume ORDER BY id",
                                "SELECT id || ':' || \"desc\" FROM JS_Resume_Simple ORDER BY id",
                                "SELECT 'cert ' || id FROM JS_Certificate ORDER BY id",
                                "SELECT 'skill ' || id || skill_name FROM JS_Skill ORDER BY id",
                                "SELECT 'work ' || id FROM JS_Work_Experience ORDER BY id",
                                "SELECT 'edu ' || id FROM JS_Educational_Experience ORDER BY id",
                                "SELECT 'seeker ' || id FROM JS_Job_Seeker ORDER BY id"}) {
            QSqlQuery q;
            EXPECT_TRUE(target.execQuery(QString::fromUtf8(sql), {}, q));
            while (q.next())
                out << q.value(0).toString();
        }
        // Every column of the resume's own rows (the seeker's audit times
        // are the clock's).
        for (const char* table : {"JS_Resume", "JS_Job_Seeker", "JS_Resume_Simple"}) {
            QSqlQuery q;
            EXPECT_TRUE(
                target.execQuery(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(table)), {}, q));
            while (q.next()) {
                QStringList row{QLatin1String(table)};
                for (int i = 0; i < q.record().count(); ++i) {
                    const QString column = q.record().fieldName(i);
                    if (QLatin1String(table) == QLatin1String("JS_Job_Seeker")
                        && column.endsWith(QLatin1String("_time")))
                        continue;
                    row << column + QLatin1Char('=') + q.value(i).toString();
                }
                out << row.join(QLatin1Char(' '));
            }
        }
        return out;
    };
    struct Round
    {
        const char* what;
        bool inCallersTransaction;
        QVector<const ResumeRecord*> batch;
        QVector<bool> saved;
    };
    // The rounds build on one another, as the stores are not reset between them. In the first, r2
    // comes as second and later as secondLater: both report true, but only the later copy may
    // remain. r5 is reported false and the entries after it still go in. In the last, r7 comes
    // twice, unchanged.
    const Round rounds[] = {
        {"in the caller's transaction",
         true,
         {&again, &second, &failing, &secondLater, &fresh},
         {true, true, false, true, true}},
        {"a failing resume: again one at a time", false, {&failing, &third, &again}, {false, true, true}},
        {"all at once", false, {&another, &fresh, &another}, {true, true, true}},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.what);
        if (round.inCallersTransaction) {
            ASSERT_TRUE(db->beginTransaction());
        }
        // As a synchronisation calls it: each resume's own rows made ready beforehand.
        std::vector<PreparedResumeRows> ready;
        for (const ResumeRecord* r : round.batch)
            ready.push_back(LocalDbOpt::prepareResumeRows(*r));
        // Pointers are taken in a second loop, once ready has its final size: push_back may move
        // the elements to new memory, which would leave pointers taken earlier dangling.
        QVector<PreparedResumeRows*> prepared;
        for (PreparedResumeRows& p : ready)
            prepared << &p;
        EXPECT_EQ(db->saveResumeBatch(round.batch, prepared), round.saved);
        if (round.inCallersTransaction) {
            ASSERT_TRUE(db->commit());
        }
        // The single saves share one transaction, with r5 failing among them in the first two
        // rounds. Their results are not looked at; what counts is that the commit keeps the
        // others, so that both stores end with the same rows.
        ASSERT_TRUE(single.beginTransaction());
        for (const ResumeRecord* r : round.batch)
            single.saveResume(*r, 3);
        ASSERT_TRUE(single.commit());
        const QStringList batchRows = contents(*db);
        EXPECT_EQ(batchRows, contents(single));
        // Comparing the stores would also pass if both were wrong in the same way, so two facts
        // are fixed by literals: r1 has its new name, and r5 appears in no row that contents()
        // reads.
        EXPECT_TRUE(batchRows.contains("r1:again"));
        EXPECT_FALSE(batchRows.join(' ').contains("r5"));
    }
    EXPECT_TRUE(contents(*db).contains("r2:third"));
    single.close();
}
