// What the resume pages need of the platform, end to end: the data center
// with the real call layer against the stand-in server and its seed data.
// A whole resume with every section, contact details that an exchange
// makes visible (and pays for), the exchange filing resumes in the talent
// pool or making them candidates, searches and favourites by condition,
// saved searchers deleted together, and the seed's files on the file
// server. One server for the suite; the tests touch different resumes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <atomic>
#include <thread>
#include <vector>

#include "CenterStandin.h"
#include "SearchResumeServiceClient.h"
#include "convert/Records.h"

namespace {

// The account the tests sign in as hr_demo: the same id is hr_user_id in account, hr_id in
// resume_exchange and hrId in the direct service request, so points and exchanges are looked up
// under it.
const char* const kOwner = "h0000000-0000-4000-8000-000000000001";
// Seed data (standin/sql/50_talentpool.sql, 60_search.sql, 94_resume_pages.sql).
const char* const kZhaoMin = "r5000000-0000-4000-8000-000000000001";  // hr_demo's own, every section
const char* const kChenJing = "r0000000-0000-4000-8000-000000000601"; // the platform's pool
const char* const kFengXue = "r0000000-0000-4000-8000-000000000607";  // applied to the Java position
const char* const kJavaPosition = "p0000000-0000-4000-8000-000000000605";
const char* const kCppPosition = "p0000000-0000-4000-8000-000000000001";
const char* const kSpareCatalog = "k5000000-0000-4000-8000-000000000007"; // 备用
// A catalogue that is not hr_demo's. Filing into it is answered with the same words as for a
// catalogue that does not exist.
const char* const kRivalCatalog = "k5000000-0000-4000-8000-000000000021";

// A record with nothing but its id, enough for the exchange and the favourites calls, which find
// the resume on the server by it.
ResumeRecord resumeWithId(const char* id)
{
    ResumeRecord r;
    r.id = id;
    return r;
}

// The Chinese literals of this file are UTF-8 bytes; this turns them into QString for calls, SQL
// and comparisons.
QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// The fixture keeps one server process and one file directory for the whole suite, while the
// client is set up again before each test. Whatever a test changes on the server is therefore
// still there for the next one, which is why several tests put points, texts or applications back
// at their end.
class ResumePagesStandin : public qk::test::CenterStandin
{
protected:
    static void SetUpTestSuite()
    {
        // The order counts here: the directory must exist before the server, which gets its path
        // on the command line, and the photo must be in place before the server starts and lays
        // out its seed files.
        s_files = new QTemporaryDir;
        // A file the file server has already stays as it is.
        QDir(s_files->path()).mkpath(QStringLiteral("httpd/rsm/photo"));
        QFile kept(s_files->path() + QStringLiteral("/httpd/rsm/photo/chenjing.png"));
        if (kept.open(QIODevice::WriteOnly))
            kept.write("kept");
        // Closing writes out the buffered bytes, so the file is complete on disk when the server
        // process starts.
        kept.close();
        s_server = new qk::test::StandinProcess({QStringLiteral("--files"), s_files->path()});
    }
    static void TearDownTestSuite()
    {
        // The server goes first because it works in the directory; deleting the QTemporaryDir
        // removes the files from disk.
        delete s_server;
        delete s_files;
        s_server = nullptr;
        s_files = nullptr;
    }
    void SetUp() override
    {
        // A failed ASSERT inside a helper only returns from that helper. The wrapper makes it end
        // SetUp too, so the client is not started on a half-prepared directory. The settings with
        // the server's endpoints have to be written before startOnline, which signs in through
        // them.
        ASSERT_NO_FATAL_FAILURE(prepareAppDir(*s_server));
        ASSERT_TRUE(app.writeFile(QStringLiteral("ini/system.ini"),
                                  (QStringLiteral("version=1.0\n") + s_server->endpointSettings()).toUtf8()));
        ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    }

    // Reads one value straight from the server's SQLite file, past the client, so a test sees what
    // was really stored. It gives the first column of the first row. With no row, or when the
    // statement fails, the QVariant is invalid: toInt() makes that 0 and toString() an empty
    // string, while isValid() tells it from a stored value.
    QVariant serverValue(const QString& sql, const QVariantList& values = {})
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(s_server->databasePath());
        QVariant out;
        if (db.open()) {
            // The query lives only inside this block. It must be gone before removeDatabase, as Qt
            // complains about a connection still in use.
            QSqlQuery query(db);
            query.prepare(sql);
            for (const QVariant& v : values)
                query.addBindValue(v);
            if (query.exec() && query.next())
                out = query.value(0);
        }
        db.close();
        // Assigning an empty handle drops the last reference to the connection, so the name can be
        // removed here and added again by the next call.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
        return out;
    }
    // Changes the server's data behind its back, to set up a state or put one back. True means the
    // statement ran, not that a row matched: an UPDATE that finds nothing also returns true. The
    // connection is taken down in the same order as in serverValue.
    bool serverExec(const QString& sql, const QVariantList& values = {})
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("poke"));
        db.setDatabaseName(s_server->databasePath());
        bool ok = false;
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(sql);
            for (const QVariant& v : values)
                query.addBindValue(v);
            ok = query.exec();
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("poke"));
        return ok;
    }
    // Reads a whole resume through the client. With a position, the resume is asked for as an
    // application to it; the default empty one asks for the resume by itself. A failed call is
    // reported but does not end the test, and the record comes back as far as it was filled.
    ResumeRecord detail(const char* id, const char* position = "")
    {
        ResumeRecord out;
        EXPECT_EQ(0, center->getResumeDetail(q(id), q(position), QString(), QString(), {}, out));
        return out;
    }

    static qk::test::StandinProcess* s_server;
    static QTemporaryDir* s_files;
};

qk::test::StandinProcess* ResumePagesStandin::s_server = nullptr;
QTemporaryDir* ResumePagesStandin::s_files = nullptr;

} // namespace

TEST_F(ResumePagesStandin, OwnResumeComesWithEverySection)
{
    const ResumeRecord r = detail(kZhaoMin);
    EXPECT_EQ("QK2024030001", r.resumeNo);
    EXPECT_EQ("1", r.workKind);
    EXPECT_EQ("7", r.salaryExpectations);
    EXPECT_EQ("3", r.dutyTime);
    EXPECT_EQ("rsm/photo/zhaomin.png", r.photoPath);
    EXPECT_EQ("/httpd/rsm/source/赵敏简历.html", r.filePath);
    // The person, contact included: the resume is hr_demo's own.
    EXPECT_EQ("13700000001", r.jobSeekerVo.mobilePhone);
    EXPECT_EQ("110108199203140022", r.jobSeekerVo.certNo);
    EXPECT_EQ("110108", r.jobSeekerVo.nowAddress);
    EXPECT_EQ("1", r.jobSeekerVo.married);
    EXPECT_DOUBLE_EQ(165.0, r.jobSeekerVo.high);
    // Every list.
    EXPECT_EQ(2u, r.workExperiences.size());
    EXPECT_EQ(510110, r.workExperiences[0].positionKind);
    EXPECT_EQ(2u, r.projectExperiences.size());
    EXPECT_EQ(2u, r.educationalExperiences.size());
    EXPECT_EQ("10003", r.educationalExperienceVo.schoolName);
    // ASSERT, because the next line takes the second entry, which a shorter list would not have.
    ASSERT_EQ(3u, r.trainExperiences.size());
    // An entry with isShow "0" is still delivered and counts among the three; the flag travels
    // with it.
    EXPECT_EQ("0", r.trainExperiences[1].isShow);
    EXPECT_EQ(2u, r.languageSkills.size());
    ASSERT_EQ(3u, r.skills.size());
    EXPECT_EQ(243401, r.skills[0].skillKind);
    EXPECT_EQ(2u, r.certificates.size());
    EXPECT_EQ(2u, r.others.size());
    EXPECT_EQ(2u, r.expectLocations.size());
    ASSERT_EQ(2u, r.expectIndustrys.size());
    EXPECT_EQ(5001, r.expectIndustrys[0].industryKind);
    EXPECT_EQ(2u, r.expectProfessionals.size());
    ASSERT_EQ(1u, r.appendixVos.size());
    EXPECT_EQ("8", r.appendixVos[0].appendixType);
    EXPECT_EQ("rsm/media/zhaomin-intro.wav", r.appendixVos[0].url_);
    EXPECT_EQ(2u, r.resumeImages.size());
    // hr_demo's own evaluations.
    EXPECT_EQ(2u, r.commentResumeVos.size());
}

// Follows one resume of the platform's pool from hidden contact to visible contact, then to
// candidate, and reads the points after both exchanges to show that only the first one costs.
TEST_F(ResumePagesStandin, ExchangeShowsTheContactFilesTheResumeAndCostsAPointOnce)
{
    ResumeRecord before = detail(kChenJing);
    EXPECT_TRUE(before.jobSeekerVo.mobilePhone.empty());
    EXPECT_TRUE(before.jobSeekerVo.certNo.empty());
    EXPECT_EQ("1", before.isShareResume);
    EXPECT_EQ(1u, before.netCommentVos.size());
    EXPECT_EQ(2u, before.workExperiences.size()) << "the sections show before the exchange";

    // The balance is read, not assumed, because other tests set it to values of their own. What
    // counts is the difference: points - 1 after the first exchange, and still points - 1 after
    // the second.
    const int points = serverValue(q("SELECT credits FROM account WHERE hr_user_id = ?"), {q(kOwner)}).toInt();
    QVector<OptResultItem> results;
    ASSERT_EQ(0,
              center->exchangeShareResumesToTalentPool({before}, q(kSpareCatalog), QString(), QString(), {}, results));
    ASSERT_EQ(1, results.size());
    EXPECT_TRUE(results[0].success);
    EXPECT_EQ(points - 1, serverValue(q("SELECT credits FROM account WHERE hr_user_id = ?"), {q(kOwner)}).toInt());
    // The count must be exactly 1: the resume is filed, and filed only once, among the rows not
    // marked deleted.
    EXPECT_EQ(1, serverValue(q("SELECT count(*) FROM catalog_resume WHERE catalog_id = ? AND resume_id = ? "
                               "AND del_flag = '0'"),
                             {q(kSpareCatalog), q(kChenJing)})
                     .toInt());
    // The contact shows only when the resume is read again; the record fetched before the exchange
    // stays without it.
    const ResumeRecord after = detail(kChenJing);
    EXPECT_EQ("13700000601", after.jobSeekerVo.mobilePhone);
    EXPECT_EQ("110105199204180044", after.jobSeekerVo.certNo);

    // Seen resumes cost nothing again; as candidates of a position they
    // become its candidates.
    results.clear();
    ASSERT_EQ(0, center->exchangeShareResumesAsCandidates(q(kCppPosition), {after}, QString(), QString(), {}, results));
    EXPECT_EQ(points - 1, serverValue(q("SELECT credits FROM account WHERE hr_user_id = ?"), {q(kOwner)}).toInt());
    // Compared as text on purpose: a missing application would give an empty string, which differs
    // from "0", whereas toInt() would make both of them 0.
    EXPECT_EQ(q("0"), serverValue(q("SELECT recruit_status FROM applicant WHERE position_id = ? AND resume_id = ? "
                                    "AND del_flag = '0'"),
                                  {q(kCppPosition), q(kChenJing)})
                          .toString());

    // Eliminated or hired there, it stays so and the result says why.
    const struct
    {
        const char* stage;
        const char* said;
    } finals[] = {{"90", "在此职位已被淘汰"}, {"91", "在此职位已录用入职"}};
    // The stage is written directly into the database, then the same exchange is tried again. In
    // the first round the row stands at 90 and must still be 90 afterwards, in the second likewise
    // with 91. The application stays at 91 on the shared server, so later tests can meet this
    // resume at the C++ position.
    for (const auto& f : finals) {
        ASSERT_TRUE(serverExec(q("UPDATE applicant SET recruit_status = ? WHERE position_id = ? AND resume_id = ?"),
                               {q(f.stage), q(kCppPosition), q(kChenJing)}));
        results.clear();
        // The call returns 1 when it was carried out but refused at least one resume; the reason
        // is in that resume's result. A call that fails as a whole returns -1 and leaves its
        // reason in getLastError().
        EXPECT_EQ(
            1, center->exchangeShareResumesAsCandidates(q(kCppPosition), {after}, QString(), QString(), {}, results));
        ASSERT_EQ(1, results.size());
        EXPECT_FALSE(results[0].success);
        EXPECT_EQ(q(f.said), results[0].message);
        EXPECT_EQ(q(f.stage), serverValue(q("SELECT recruit_status FROM applicant WHERE position_id = ? AND "
                                            "resume_id = ? AND del_flag = '0'"),
                                          {q(kCppPosition), q(kChenJing)})
                                  .toString());
    }
}

// A resume from the search made a candidate where it never applied: its
// history names the search (not another position it is at), and it has no
// step to go back to, which the step back says.
TEST_F(ResumePagesStandin, ACandidateFromTheSearchNamesItAndHasNoStepBack)
{
    const QString gaoFeng = q("r0000000-0000-4000-8000-000000000612"); // hired at four other positions
    const ResumeRecord resume = detail("r0000000-0000-4000-8000-000000000612");
    QVector<OptResultItem> results;
    ASSERT_EQ(0,
              center->exchangeShareResumesAsCandidates(q(kCppPosition), {resume}, QString(), QString(), {}, results));
    const QString application =
        serverValue(q("SELECT id FROM applicant WHERE position_id = ? AND resume_id = ? AND del_flag = '0'"),
                    {q(kCppPosition), gaoFeng})
            .toString();
    // The id is the key of all the checks below, so without an application there is nothing left
    // to test.
    ASSERT_FALSE(application.isEmpty());
    EXPECT_EQ(q("从简历搜索设为候选人"),
              serverValue(q("SELECT description FROM applicant_log WHERE applicant_id = ?"), {application}).toString());

    // Filled beforehand, so that the check after the call can tell a list left alone from one that
    // was emptied or overwritten.
    QStringList reached = {q("kept")};
    EXPECT_EQ(-1, center->updateBackRecruitStatus(q(kCppPosition), gaoFeng, reached));
    EXPECT_EQ(QStringList{q("kept")}, reached);
    EXPECT_TRUE(center->getLastError().contains(q("没有可回退的上一步"))) << center->getLastError().toStdString();
    EXPECT_EQ(q("0"), serverValue(q("SELECT recruit_status FROM applicant WHERE id = ?"), {application}).toString());
    // Still the single entry from becoming a candidate: the refused step back adds nothing to the
    // history. It also means the description read above came from the only row there is.
    EXPECT_EQ(1, serverValue(q("SELECT count(*) FROM applicant_log WHERE applicant_id = ?"), {application}).toInt());
    // The suite's server is shared: the position's lists as they were.
    EXPECT_TRUE(serverExec(q("UPDATE applicant SET del_flag = '1' WHERE id = ?"), {application}));
}

// A resume of the talent pool made a candidate: its history names the pool,
// not the search.
TEST_F(ResumePagesStandin, ACandidateFromThePoolNamesThePool)
{
    const QString pooled = q("r5000000-0000-4000-8000-000000000008");
    // Counts deleted applications as well, as there is no condition on del_flag. The application
    // found further down can then only come from this exchange, and so can its history.
    ASSERT_EQ(0, serverValue(q("SELECT count(*) FROM applicant WHERE position_id = ? AND resume_id = ?"),
                             {q(kCppPosition), pooled})
                     .toInt());
    QVector<OptResultItem> results;
    ASSERT_EQ(0, center->exchangeShareResumesAsCandidates(q(kCppPosition),
                                                          {detail("r5000000-0000-4000-8000-000000000008")}, QString(),
                                                          QString(), {}, results));
    const QString application =
        serverValue(q("SELECT id FROM applicant WHERE position_id = ? AND resume_id = ? AND del_flag = '0'"),
                    {q(kCppPosition), pooled})
            .toString();
    EXPECT_EQ(q("从人才库推荐"),
              serverValue(q("SELECT description FROM applicant_log WHERE applicant_id = ?"), {application}).toString());
    EXPECT_TRUE(serverExec(q("UPDATE applicant SET del_flag = '1' WHERE id = ?"), {application}));
}

// Resumes of the Java position's applications made its candidates through
// the exchange: only the application that moves costs a point; those that
// are candidates already or further along stay as they are, cost nothing
// and say so. One point is enough for the batch.
TEST_F(ResumePagesStandin, ExchangeAsCandidatesChargesOnlyWhatChanges)
{
    // The expected outcome of a batch of four: the stage before, the stage after and the message.
    // Only the first row changes, from -1 to 0; the other three keep stages 0, 10 and 11.
    const struct
    {
        const char* id;
        const char* stageBefore;
        const char* stageAfter;
        const char* said; // "" for success
    } cases[] = {
        {"r0000000-0000-4000-8000-000000000607", "-1", "0", ""},                                // 冯雪, applied
        {"r0000000-0000-4000-8000-000000000608", "0", "0", "已是此职位的候选人，状态未改变"},   // 韩梅
        {"r0000000-0000-4000-8000-000000000609", "10", "10", "在此职位已进入初试，状态未改变"}, // 杨帆
        {"r0000000-0000-4000-8000-000000000610", "11", "11", "在此职位已进入复试，状态未改变"}, // 何丽
    };
    const auto stage = [&](const char* id) {
        return serverValue(q("SELECT recruit_status FROM applicant WHERE position_id = ? AND resume_id = ? AND "
                             "del_flag = '0'"),
                           {q(kJavaPosition), q(id)})
            .toString();
    };
    QVector<ResumeRecord> resumes;
    for (const auto& c : cases) {
        // The starting stages are checked first, since the server is shared: if they differ, the
        // test stops here instead of failing later with misleading results.
        ASSERT_EQ(q(c.stageBefore), stage(c.id)) << c.id;
        resumes << resumeWithId(c.id);
    }
    // One point for four resumes. If one of the three unchanged applications were charged as well,
    // the point could not cover the batch.
    ASSERT_TRUE(serverExec(q("UPDATE account SET credits = 1 WHERE hr_user_id = ?"), {q(kOwner)}));
    QVector<OptResultItem> results;
    // The return value is 1 although three resumes are refused: it says that something was
    // refused, not how many.
    EXPECT_EQ(1, center->exchangeShareResumesAsCandidates(q(kJavaPosition), resumes, QString(), QString(), {}, results))
        << center->getLastError().toStdString();
    ASSERT_EQ(4, results.size());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].id);
        // An empty text in the table means success, so the first character being zero is the
        // expected value of the success flag. The results stand in the order of the resumes passed
        // in, which lets one index serve both lists.
        EXPECT_EQ(!*cases[i].said, results[i].success);
        if (*cases[i].said) {
            EXPECT_EQ(q(cases[i].said), results[i].message);
        }
        EXPECT_EQ(q(cases[i].stageAfter), stage(cases[i].id));
        // Only the application that moved leaves a record of an exchange; a refused one must not,
        // or it would pass for a resume already paid for.
        EXPECT_EQ(i == 0 ? 1 : 0,
                  serverValue(q("SELECT count(*) FROM resume_exchange WHERE hr_id = ? AND resume_id = ?"),
                              {q(kOwner), q(cases[i].id)})
                      .toInt());
    }
    // One point less one charge leaves 0. The next line then fills the account again, because the
    // tests that follow need points to exchange.
    EXPECT_EQ(0, serverValue(q("SELECT credits FROM account WHERE hr_user_id = ?"), {q(kOwner)}).toInt());
    ASSERT_TRUE(serverExec(q("UPDATE account SET credits = 500 WHERE hr_user_id = ?"), {q(kOwner)}));
}

TEST_F(ResumePagesStandin, ExchangeRefusals)
{
    const ResumeRecord pool = resumeWithId("r0000000-0000-4000-8000-000000000603");
    QVector<OptResultItem> results;
    // Another owner's catalogue, or a resume that is nobody's to exchange.
    EXPECT_EQ(1, center->exchangeShareResumesToTalentPool({pool, resumeWithId("r0000000-0000-4000-8000-000000000661")},
                                                          q(kRivalCatalog), QString(), QString(), {}, results));
    ASSERT_EQ(2, results.size());
    EXPECT_FALSE(results[0].success);
    EXPECT_EQ(q("人才库目录不存在"), results[0].message);
    EXPECT_EQ(q("简历不存在"), results[1].message);
    // No row at all is expected, which serverValue reports as an invalid QVariant: the refused
    // exchange was not recorded.
    EXPECT_FALSE(serverValue(q("SELECT 1 FROM resume_exchange WHERE resume_id = ?"), {QString::fromStdString(pool.id)})
                     .isValid());

    // No points left: the platform's one answer, which the client words as
    // its own message.
    ASSERT_TRUE(serverExec(q("UPDATE account SET credits = 0 WHERE hr_user_id = ?"), {q(kOwner)}));
    results.clear();
    // Unlike the refusals above, missing points fail the call as a whole: it returns -1 and the
    // reason is read from getLastError(), not from the results.
    EXPECT_EQ(-1,
              center->exchangeShareResumesToTalentPool({pool}, q(kSpareCatalog), QString(), QString(), {}, results));
    EXPECT_EQ(q("资源点不足,请及时充值!"), center->getLastError());
    ASSERT_TRUE(serverExec(q("UPDATE account SET credits = 500 WHERE hr_user_id = ?"), {q(kOwner)}));
}

TEST_F(ResumePagesStandin, ApplicantComesWithItsSectionsAndTextsAsWritten)
{
    // The position is passed along, so the resume is read as the application to it.
    const ResumeRecord r = detail(kFengXue, kJavaPosition);
    EXPECT_FALSE(r.accountId.empty());
    ASSERT_EQ(1u, r.projectExperiences.size());
    // Page-safe record text: markup and quotes as text, nothing lost.
    EXPECT_EQ("&lt;script&gt;alert(&quot;项目&quot;)&lt;/script&gt;", r.projectExperiences[0].projectName);
    EXPECT_NE(std::string::npos,
              r.projectExperiences[0].projectDesc.find("&lt;img src=x onerror=&quot;alert(1)&quot;&gt;"));
    // U+2028 is a line separator that older JavaScript engines take as the end of a line inside a
    // string literal. It has to arrive as the character itself, neither dropped nor replaced.
    EXPECT_NE(std::string::npos, r.projectExperiences[0].projectDesc.find("\u2028"));
    EXPECT_EQ(1u, r.certificates.size());
}

TEST_F(ResumePagesStandin, SearchesTakeTheCodeKeysOfThePickers)
{
    SearcherConditionRecord c;
    // Two codes joined by a colon, as the picker hands them over; the search must take this form
    // as it is.
    c.position = "510110:1002"; // C/C++开发工程师
    c.hopeWorkCitys = "110000";
    SearcherQueryParam page;
    page.pageNo = 1;
    QVector<ResumeRecord> found;
    ASSERT_EQ(0, center->searchSystemResume(c, page, found));
    QStringList names;
    for (const ResumeRecord& r : found)
        names << QString::fromStdString(r.jobSeekerVo.name);
    // The order of the rows is not under test. Sorting goes by UTF-16 code unit, so the expected
    // names have to be written in that order: U+5B59, U+9648, U+9AD8 for their first characters.
    names.sort();
    EXPECT_EQ((QStringList{q("孙磊"), q("陈静"), q("高峰")}), names);
    // The rows carry the latest job and highest education of the whole resume.
    for (const ResumeRecord& r : found) {
        EXPECT_FALSE(r.workExperienceVo.companyName.empty()) << r.id;
        EXPECT_FALSE(r.educationalExperienceVo.schoolName.empty()) << r.id;
    }
}

TEST_F(ResumePagesStandin, FormConditionsNarrowTheListsAndAProvinceFindsItsCities)
{
    // Where the platform's people live and are registered, from their
    // kept whole resume (陈静, 冯雪) or their coded profile (the others).
    struct Case
    {
        const char* what;
        // A pointer to a member lets one table and one loop fill any text field of the condition;
        // each case sets just that field and leaves the others at their defaults.
        std::string SearcherConditionRecord::*field;
        const char* code;
        QStringList names;
    };
    // The two places are matched differently. For the address, 110000 also finds people whose code
    // is a district such as 110108, and 440000 finds those in 440100. For the registration, 110000
    // finds only the one registered under that very code, not the one under 110105. Part of a
    // code, such as 11, finds nobody.
    const Case cases[] = {
        {"lives in Beijing (its districts)",
         &SearcherConditionRecord::nowAddress,
         "110000",
         {q("冯雪"), q("孙磊"), q("陈静"), q("高峰")}},
        {"lives in Haidian", &SearcherConditionRecord::nowAddress, "110108", {q("冯雪"), q("孙磊")}},
        {"lives in Guangdong (its cities)", &SearcherConditionRecord::nowAddress, "440000", {q("吴昊"), q("罗军")}},
        {"lives in Guangzhou", &SearcherConditionRecord::nowAddress, "440100", {q("吴昊"), q("罗军")}},
        {"lives in Shanghai", &SearcherConditionRecord::nowAddress, "310000", {}},
        {"part of a code", &SearcherConditionRecord::nowAddress, "11", {}},
        {"registered in Chaoyang", &SearcherConditionRecord::householdRegistrationIn, "110105", {q("孙磊")}},
        {"registered in Beijing itself", &SearcherConditionRecord::householdRegistrationIn, "110000", {q("陈静")}},
        {"registered in Hangzhou", &SearcherConditionRecord::householdRegistrationIn, "330100", {q("冯雪")}},
        // The other conditions the forms send, from the kept whole resume.
        {"resume number", &SearcherConditionRecord::resumeNo, "2024040601", {q("陈静")}},
        {"part-time work wished", &SearcherConditionRecord::workKind, "3", {q("冯雪")}},
        {"evaluated", &SearcherConditionRecord::hasComment, "1", {q("冯雪"), q("陈静")}},
        // A key word finds the name of a wished position kept as its code.
        {"wishes mobile work", &SearcherConditionRecord::keyWord, "移动开发", {q("冯雪")}},
    };
    for (const Case& t : cases) {
        SearcherConditionRecord c;
        // The member access binds tighter than the pointer to member, so this reads t.field first
        // and then sets that field of c.
        c.*t.field = t.code;
        SearcherQueryParam page;
        page.pageNo = 1;
        page.pageSize = 50;
        QVector<ResumeRecord> found;
        const int rc = center->searchSystemResume(c, page, found);
        // A search that finds nobody may return something other than 0, which the cases with an
        // empty list of names allow for; with rows found, the call must have succeeded.
        EXPECT_TRUE(rc == 0 || found.isEmpty()) << t.what;
        QStringList names;
        for (const ResumeRecord& r : found) {
            names << QString::fromStdString(r.jobSeekerVo.name);
            // The rows show the place that matched.
            if (t.field == &SearcherConditionRecord::nowAddress) {
                // rfind with position 0 only looks at the beginning, so a result of 0 means
                // "starts with". For 110108 the prefix is 11, and the row's address must begin
                // with it.
                EXPECT_EQ(0u, r.jobSeekerVo.nowAddress.rfind(std::string(t.code).substr(0, 2), 0))
                    << t.what << ": " << r.jobSeekerVo.nowAddress;
            }
        }
        names.sort();
        EXPECT_EQ(t.names, names) << t.what;
    }

    // The same condition narrows a position's candidates: 赵敏 by her whole
    // resume, 孙磊 by his profile (and 陈静 once another test made her a
    // candidate); the others live elsewhere or nowhere known.
    SearcherConditionRecord beijing;
    beijing.nowAddress = "110000";
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = 50;
    QVector<ResumeRecord> candidates;
    // The table above searched the platform's resumes; this runs the address condition through the
    // other search, over the candidates of one position.
    ASSERT_EQ(0, center->searchCandidateResumes(q(kCppPosition), QString(), beijing, page, candidates, true));
    QStringList names;
    for (const ResumeRecord& r : candidates)
        names << QString::fromStdString(r.jobSeekerVo.name);
    // Whether this name is present depends on the exchange test having run before; taking it out
    // makes the expected list hold in any order.
    names.removeAll(q("陈静"));
    names.sort();
    EXPECT_EQ((QStringList{q("孙磊"), q("赵敏")}), names);
}

TEST_F(ResumePagesStandin, OverseasExperienceIsAJobAbroadNotAnEducation)
{
    // 冯雪 worked abroad; 陈静 only studied abroad.
    const QString work = q("<isOverseas>0</isOverseas><workDesc>"),
                  study = q("<isOverseas>0</isOverseas><professionalDesc>");
    // SQL replace changes every occurrence in the resume, turning >0< into >1< in front of
    // workDesc. QString::replace works in place, hence the copy of the constant.
    ASSERT_TRUE(serverExec(q("UPDATE resume SET vo_xml = replace(vo_xml, ?, ?) WHERE id = ?"),
                           {work, QString(work).replace(q(">0<"), q(">1<")), q(kFengXue)}));
    ASSERT_TRUE(serverExec(q("UPDATE resume SET vo_xml = replace(vo_xml, ?, ?) WHERE id = ?"),
                           {study, QString(study).replace(q(">0<"), q(">1<")), q(kChenJing)}));
    auto namesOf = [this](const char* overseas) {
        SearcherConditionRecord c;
        c.isOverseas = overseas;
        SearcherQueryParam page;
        page.pageNo = 1;
        page.pageSize = 50;
        QVector<ResumeRecord> found;
        center->searchSystemResume(c, page, found);
        QStringList names;
        for (const ResumeRecord& r : found)
            names << QString::fromStdString(r.jobSeekerVo.name);
        return names;
    };
    // The other resume has the flag set too, but on an education; if the search looked at the flag
    // wherever it stands, two names would come back here.
    EXPECT_EQ(QStringList{q("冯雪")}, namesOf("1"));
    const QStringList home = namesOf("2");
    EXPECT_FALSE(home.contains(q("冯雪")));
    EXPECT_TRUE(home.contains(q("陈静")));
    EXPECT_TRUE(home.contains(q("孙磊"))) << "a resume without a kept whole one has no job abroad";
    // Swapping the two texts puts the flags back to 0, as the resumes are shared with the other
    // tests.
    ASSERT_TRUE(serverExec(q("UPDATE resume SET vo_xml = replace(vo_xml, ?, ?) WHERE id = ?"),
                           {QString(work).replace(q(">0<"), q(">1<")), work, q(kFengXue)}));
    ASSERT_TRUE(serverExec(q("UPDATE resume SET vo_xml = replace(vo_xml, ?, ?) WHERE id = ?"),
                           {QString(study).replace(q(">0<"), q(">1<")), study, q(kChenJing)}));
}

TEST_F(ResumePagesStandin, FavouritesSearchTakesTheFormsConditions)
{
    // A catalogue of the test's own with a few of the platform's resumes.
    TalentCatalogRecord mine;
    mine.catalogName = "条件搜索";
    // Saving fills in the id of the new catalogue, which the calls below need. A catalogue of its
    // own keeps the row counts free of what other tests store.
    ASSERT_EQ(0, center->saveFavoritesCatalog(mine));
    QVector<ResumeRecord> keep;
    // The three digits complete the last group of the id: nine zeros and 602 make its twelve
    // places.
    for (const char* n : {"602", "603", "608", "610", "611"})
        keep << resumeWithId(("r0000000-0000-4000-8000-000000000" + std::string(n)).c_str());
    QVector<OptResultItem> results;
    ASSERT_EQ(0, center->saveToFavoritesFolder(keep, QString::fromStdString(mine.id), {}, results));
    const QVector<QString> catalog{QString::fromStdString(mine.id)};
    struct Case
    {
        const char* what;
        // Some cases set two fields and one sets none, so each brings a function instead of a
        // field and a value. Lambdas without captures convert to this plain pointer.
        void (*set)(SearcherConditionRecord&);
        int rows;
    };
    // The number of rows out of the five kept. The two dates check both ends of the period: kept
    // since 2000-01-01 gives all 5, kept up to 1999-12-31 gives 0.
    const Case cases[] = {
        {"everything kept", [](SearcherConditionRecord&) {}, 5},
        {"keyword", [](SearcherConditionRecord& c) { c.keyWord = "大客户"; }, 1},
        {"master or higher",
         [](SearcherConditionRecord& c) {
             c.education = "6";
             c.withHigher = 1;
         },
         2},
        {"women", [](SearcherConditionRecord& c) { c.gender = "2"; }, 3},
        {"ten years of work or more", [](SearcherConditionRecord& c) { c.workLongMin = 10; }, 2},
        {"kept today", [](SearcherConditionRecord& c) { c.collectStartDate = "2000-01-01"; }, 5},
        {"kept before 2000", [](SearcherConditionRecord& c) { c.collectEndDate = "1999-12-31"; }, 0},
        {"lives in Beijing", [](SearcherConditionRecord& c) { c.nowAddress = "110000"; }, 1},
        {"registered in Guangzhou", [](SearcherConditionRecord& c) { c.householdRegistrationIn = "440100"; }, 1},
    };
    for (const Case& t : cases) {
        SearcherConditionRecord c;
        t.set(c);
        SearcherQueryParam page;
        page.pageNo = 1;
        page.pageSize = 20;
        QVector<ResumeRecord> rows;
        ASSERT_EQ(0, center->searchFavoritesResumes(catalog, true, c, page, rows, true)) << t.what;
        EXPECT_EQ(t.rows, rows.size()) << t.what;
    }
}

// Ids are deleted as one list joined with semicolons, and a single one that may not be deleted
// must stop the whole list.
TEST_F(ResumePagesStandin, SearchersGoTogetherOrNotAtAll)
{
    for (const char* name : {"一起删除甲", "一起删除乙"}) {
        SearcherRecord s;
        s.searcherName = name;
        ASSERT_EQ(0, center->saveOrUpdateSearcher(s));
    }
    // The ids are looked up on the server by name, which is why the two names must not occur among
    // the other searchers.
    auto idOf = [&](const char* name) {
        return serverValue(q("SELECT id FROM searcher WHERE name = ?"), {q(name)}).toString();
    };
    const QString a = idOf("一起删除甲");
    const QString b = idOf("一起删除乙");
    const QString rivals = q("s0000000-0000-4000-8000-000000000661");
    // A deleted searcher keeps its row and only changes del_flag. A missing row gives an empty
    // text and so does not count as live either.
    auto live = [&](const QString& id) {
        return serverValue(q("SELECT del_flag FROM searcher WHERE id = ?"), {id}).toString() == QLatin1String("0");
    };
    ASSERT_FALSE(a.isEmpty());
    // The caller's own searcher stands first and the other owner's second. Deleting one after the
    // other would already have removed the first before meeting the refusal, so its being live
    // afterwards shows that nothing was done.
    EXPECT_NE(0, center->deleteSearcher(a + QLatin1Char(';') + rivals));
    EXPECT_TRUE(live(a));
    EXPECT_TRUE(live(rivals));
    EXPECT_EQ(0, center->deleteSearcher(a + QLatin1Char(';') + b));
    EXPECT_FALSE(live(a));
    EXPECT_FALSE(live(b));
}

TEST_F(ResumePagesStandin, SeedFilesAreOnTheFileServer)
{
    const QString root = s_files->path();
    QFile wav(root + QStringLiteral("/httpd/rsm/media/zhaomin-intro.wav"));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    const QByteArray bytes = wav.readAll();
    EXPECT_TRUE(bytes.startsWith("RIFF"));
    // In a WAV file "RIFF" is followed by four bytes of size, so "WAVE" starts at offset 8 and the
    // "fmt " chunk right after it: eight bytes in one comparison.
    EXPECT_EQ(QByteArray("WAVEfmt "), bytes.mid(8, 8));
    EXPECT_GT(bytes.size(), 10000);
    QFile photo(root + QStringLiteral("/httpd/rsm/photo/zhaomin.png"));
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    // The first bytes of the PNG signature. The hex escape ends before the P, which is not a hex
    // digit.
    EXPECT_TRUE(photo.readAll().startsWith("\x89PNG"));
    EXPECT_TRUE(QFile::exists(root + q("/httpd/rsm/source/赵敏简历.html")));
    QFile kept(root + QStringLiteral("/httpd/rsm/photo/chenjing.png"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // SetUpTestSuite wrote these four bytes before the server started; had the seed been laid over
    // the file, a picture would stand here.
    EXPECT_EQ(QByteArray("kept"), kept.readAll());
}
// Runs the client's synchronisation and then opens the client's own local database, to see that
// the lists inside a resume arrive there and not just its main row.
TEST_F(ResumePagesStandin, WholeResumesSynchroniseIntoThePool)
{
    ASSERT_EQ(0, center->syncUserData(nullptr, [](QObject*, int, const QString&, const QString&) {}))
        << center->getLastError().toStdString();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("local"));
    db.setDatabaseName(app.filePath(QStringLiteral("qk_db_local.db")));
    ASSERT_TRUE(db.open());
    // Returns -1 when the statement fails, so that a missing table or column is not taken for a
    // count of 0. The query is local to the lambda and gone before the connection is removed
    // below.
    auto count = [&](const char* sql) {
        QSqlQuery query(db);
        query.prepare(QString::fromUtf8(sql));
        query.addBindValue(q(kZhaoMin));
        return query.exec() && query.next() ? query.value(0).toInt() : -1;
    };
    // The same two jobs and three skills that OwnResumeComesWithEverySection reads from the
    // server.
    EXPECT_EQ(2, count("SELECT count(*) FROM JS_Work_Experience WHERE res_id = ? AND del_flag = '0'"));
    EXPECT_EQ(3, count("SELECT count(*) FROM JS_Skill WHERE res_id = ? AND del_flag = '0'"));
    EXPECT_EQ(1, count("SELECT count(*) FROM JS_Resume WHERE id = ? AND has_photo = '1'")) << "the row's picture stays";
    // The same order as in serverValue: close, drop the handle, then remove the connection by
    // name.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("local"));
}

// Whole resumes are read back on every serving thread at once: each caller
// gets its own answers whole.
TEST_F(ResumePagesStandin, WholeResumesReadOnManyThreadsAtOnce)
{
    const std::string url = s_server->url("/hr/services/SearchResumeService");
    // Wrong answers are only counted in the threads and judged once at the end; the counter is
    // atomic because six threads add to it.
    std::atomic<int> wrong{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < 6; ++c) {
        // The loop variable is captured by value, since it changes while the threads are already
        // running. The address and the counter are captured by reference and outlive the threads,
        // which are joined below.
        callers.emplace_back([&, c] {
            // One proxy for each thread: it holds a gSOAP context, which must not be used by two
            // threads at once.
            SearchResumeService::SearchResumeServiceSoap11BindingProxy proxy;
            qk::soap::prepareProxy(proxy, SearchResumeService::serviceDescription(), url.c_str());
            const char* ids[] = {kZhaoMin, kChenJing, kFengXue};
            // The expected number of jobs, in the order of the ids above.
            const int works[] = {2, 2, 1};
            for (int i = 0; i < 15; ++i) {
                // Shifts the start by thread, so neighbours ask for different resumes: thread 0
                // goes 0, 1, 2 and thread 1 goes 1, 2, 0. An answer mixed up between callers then
                // shows in the id or the number of jobs.
                const int which = (c + i) % 3;
                SearchResumeService::_ns1__getResumeVoById req;
                // The generated request has plain char pointers for text; the casts only fit the
                // constants to that type.
                req.hrId = const_cast<char*>(kOwner);
                req.resId = const_cast<char*>(ids[which]);
                SearchResumeService::_ns1__getResumeVoByIdResponse resp;
                // The order of the conditions matters: the answer's pointer is looked at only
                // after the call succeeded, and the id is compared only once it is known not to be
                // null.
                if (proxy.getResumeVoById(&req, resp) != SOAP_OK || !resp.return_
                    || resp.return_->__sizeworkExperiences != works[which] || !resp.return_->id
                    || std::string(resp.return_->id) != ids[which])
                    ++wrong;
                // Frees what the call deserialised, including what resp points to, so the checks
                // must come before it. Without it the answers of all 15 rounds would pile up until
                // the proxy goes.
                proxy.destroy();
            }
        });
    }
    // Waiting for all of them makes the final count complete; a std::thread destroyed without join
    // or detach ends the program.
    for (std::thread& t : callers)
        t.join();
    EXPECT_EQ(0, wrong.load());
}
