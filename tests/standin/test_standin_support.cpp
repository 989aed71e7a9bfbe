// The helper set of the stand-in handlers, run through handlers of the
// sample services in-process: the logged-in user that the request's
// session proves and the owner check built on it, paging of a list with
// its totals,
// and the seed lookups that several services share.

#include <gtest/gtest.h>

#include <QSqlError>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "InProcessStandin.h"
#include "SampleServiceClient.h"
#include "SampleServiceServer.h"
#include "SampleVariantServiceClient.h"
#include "SampleVariantServiceServer.h"
#include "soap/common/Envelope.h"
#include "standin/HandlerSupport.h"
#include "standin/Sessions.h"
#include "standin/StandinDb.h"
#include "tests/support/TimeZoneOverride.h"

using namespace qk::standin;

QK_STANDIN_SERVICE(SampleService::SampleServiceSoap11BindingService, SampleService::serviceDescription,
                   "/services/SampleService")
QK_STANDIN_SERVICE(SampleVariantService::SampleVariantServiceSoap11BindingService,
                   SampleVariantService::serviceDescription, "/services/SampleVariantService")
// Paging is shown without a login.
QK_STANDIN_OPEN_BEFORE_LOGIN(SampleVariantService::serviceDescription, "echoPage")

namespace {

const char* const kHr = "h0000000-0000-4000-8000-000000000001";

} // namespace

// Answers "<header user>|<its HR id>|<may act for the HR id in text>".
int SampleService::SampleServiceSoap11BindingService::ping(_ns1__ping* req, _ns1__pingResponse& resp)
{
    const QString asked = toQString(req ? req->text : nullptr);
    resp.return_ = dup(this, requestUserName(this) + QLatin1Char('|') + requestHrId(this) + QLatin1Char('|')
                                 + (mayActFor(this, asked) ? QLatin1Char('1') : QLatin1Char('0')));
    return SOAP_OK;
}

// The demo HR user's resumes, one page as the request asks.
int SampleVariantService::SampleVariantServiceSoap11BindingService::echoPage(_ns1__echoPage* req,
                                                                             _ns1__echoPageResponse& resp)
{
    const Paging p = pagingOf(req ? req->page : nullptr);
    auto* page = soap_new_ns11__HrPageVo(this);
    const qint64 total = readPage<ns5__HrResumeVo>(
        this,
        // The three resumes of 01_seed.sql.
        {QStringLiteral("id, resume_name"),
         QStringLiteral("resume WHERE owner_id = ? AND del_flag = '0' AND id LIKE 'r0000000-%'"),
         QStringLiteral("id"),
         {QString::fromLatin1(kHr)}},
        p, &page->resumeVos, &page->__sizeresumeVos, [this](const QSqlQuery& q) {
            auto* r = soap_new_ns5__HrResumeVo(this);
            r->id = dupOrNull(this, q.value(0));
            r->resumeName = dupOrNull(this, q.value(1));
            return r;
        });
    setPaging(this, page, p, total);
    resp.return_ = page;
    return SOAP_OK;
}

namespace {

class StandinSupport : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.ok()) << server.error().toStdString(); }
    void TearDown() override { qk::soap::clearHeaderUserName(); }

    qk::test::InProcessStandin server;
};

TEST_F(StandinSupport, TheProvenUserDecidesForWhomARequestMayAct)
{
    struct Case
    {
        const char* session; // the account whose session the request carries; null: none
        const char* header;  // null: no header
        const char* actFor;
        const char* answer; // null: refused
    };
    const std::string other = "h0000000-0000-4000-8000-000000000002";
    const std::vector<Case> cases = {
        {nullptr, nullptr, kHr, nullptr}, // no session: acts for no one
        {nullptr, nullptr, "", nullptr},
        {nullptr, "hr_demo", kHr, nullptr}, // a header alone proves nothing
        {"hr_demo", "hr_demo", kHr, "hr_demo|h0000000-0000-4000-8000-000000000001|1"},
        {"hr_demo", nullptr, kHr, "hr_demo|h0000000-0000-4000-8000-000000000001|1"},
        {"hr_demo", "hr_demo", other.c_str(), "hr_demo|h0000000-0000-4000-8000-000000000001|0"},
        {"hr_demo", "hr_demo", "", "hr_demo|h0000000-0000-4000-8000-000000000001|0"},
        {"hr_demo", "hr_chen", kHr, nullptr}, // another user's header with the session
        {"hr_demo", "hr_demo' OR '1'='1", kHr, nullptr},
        {"nobody", "nobody", kHr, "nobody||0"}, // an account no longer there acts for no one
    };
    const std::string url = server.url("/services/SampleService");
    for (const Case& c : cases) {
        qk::soap::clearHeaderUserName();
        if (c.session)
            qk::soap::setSessionProof(issueSession(QString::fromUtf8(c.session)).toStdString());
        if (c.header)
            qk::soap::setHeaderUserName(c.header);
        SampleService::SampleServiceSoap11BindingProxy proxy;
        qk::soap::prepareProxy(proxy, SampleService::serviceDescription(), url.c_str());
        SampleService::_ns1__ping req;
        req.text = const_cast<char*>(c.actFor);
        int count = 7;
        req.count = &count; // a field after the header is still read
        SampleService::_ns1__pingResponse resp;
        const std::string what = std::string(c.session ? c.session : "(no session)") + " as "
                                 + (c.header ? c.header : "(no header)") + " for " + c.actFor;
        if (!c.answer) {
            EXPECT_EQ(SOAP_CLI_FAULT, proxy.ping(&req, resp)) << what;
            EXPECT_NE(std::string::npos, qk::soap::errorText(&proxy).find("Not logged in")) << what;
            continue;
        }
        ASSERT_EQ(SOAP_OK, proxy.ping(&req, resp)) << what << ": " << qk::soap::errorText(&proxy);
        ASSERT_NE(nullptr, resp.return_);
        EXPECT_STREQ(c.answer, resp.return_) << what;
    }
}

// A serving thread keeps its service context from one request to the next;
// the HTTP header fields of each request (its session cookie) are read for
// that request alone. Requests served one after another on one thread each
// answer for their own caller (a kept context whose header reader stayed
// chained to the one of the request before called itself for ever).
TEST(StandinKeptContext, EachRequestReadsItsOwnHeaderFields)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(openDatabase(dir.filePath(QStringLiteral("s.db")), &error)) << error.toStdString();
    const ServeFunction* serve = Registry::instance().find("/services/SampleService");
    ASSERT_NE(nullptr, serve);
    const std::string demo = issueSession(QStringLiteral("hr_demo")).toStdString();
    const std::string chen = issueSession(QStringLiteral("hr_chen")).toStdString();
    const auto request = [](const std::string& cookie) {
        const std::string body = std::string(
                                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                                     "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                                     "<ns1:ping xmlns:ns1=\"http://sample.service.business.qk.example.com\"><ns1:text>")
                                 + kHr + "</ns1:text></ns1:ping></SOAP-ENV:Body></SOAP-ENV:Envelope>";
        return "POST /services/SampleService HTTP/1.1\r\nHost: 127.0.0.1\r\n"
               "Content-Type: text/xml; charset=utf-8\r\nSOAPAction: \"urn:ping\"\r\n"
               + (cookie.empty() ? std::string() : "Cookie: " + cookie + "\r\n")
               + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    struct Case
    {
        std::string cookie;
        const char* answer; // the ping's answer; null: refused
    };
    const std::string demoAnswer = std::string("hr_demo|") + kHr + "|1";
    const std::vector<Case> cases = {
        {"QKSESSION=" + demo, demoAnswer.c_str()},
        {"", nullptr}, // the session before is not this request's
        {"theme=dark; QKSESSION=" + chen + "; lang=zh", "hr_chen|"},
        {"QKSESSION=" + demo, demoAnswer.c_str()},
        {"QKSESSION=unknown", nullptr},
    };
    // On a thread of its own, so that a request that never comes back
    // fails the test instead of hanging it.
    auto served = std::async(std::launch::async, [&] {
        std::vector<std::string> answers;
        for (const Case& c : cases)
            answers.push_back((*serve)(request(c.cookie), qk::soap::defaultBindingOptions()));
        closeThreadDatabase();
        return answers;
    });
    if (served.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        std::fprintf(stderr, "a request on a thread that served one before never came back\n");
        std::_Exit(1); // the stuck thread cannot be joined
    }
    const std::vector<std::string> answers = served.get();
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string& a = answers[i];
        const std::string what = "request " + std::to_string(i + 1) + " (" + cases[i].cookie + ")";
        if (!cases[i].answer) {
            EXPECT_NE(std::string::npos, a.find("Not logged in")) << what << ": " << a;
            EXPECT_EQ(std::string::npos, a.find("|1<")) << what;
        } else {
            EXPECT_NE(std::string::npos, a.find(std::string("return>") + cases[i].answer)) << what << ": " << a;
        }
    }
    closeDatabase();
}

TEST_F(StandinSupport, PagesCarryTheirRowsAndTotals)
{
    struct Case
    {
        int pageNo, pageSize; // 0: not asked
        std::vector<std::string> ids;
        int answeredNo, answeredSize;
        LONG64 pages;
        bool hasPre, hasNext;
    };
    const std::string r = "r0000000-0000-4000-8000-00000000000";
    const std::vector<Case> cases = {
        {0, 0, {r + "1", r + "2", r + "3"}, 1, 10, 1, false, false}, // defaults
        {1, 2, {r + "1", r + "2"}, 1, 2, 2, false, true},
        {2, 2, {r + "3"}, 2, 2, 2, true, false},
        {5, 2, {}, 5, 2, 2, true, false}, // past the end: no rows
        {1, 100000, {r + "1", r + "2", r + "3"}, 1, 1000, 1, false, false},
        {-3, -1, {r + "1", r + "2", r + "3"}, 1, 10, 1, false, false},
    };
    const std::string url = server.url("/services/SampleVariantService");
    for (const Case& c : cases) {
        SampleVariantService::SampleVariantServiceSoap11BindingProxy proxy;
        qk::soap::prepareProxy(proxy, SampleVariantService::serviceDescription(), url.c_str());
        SampleVariantService::ns11__HrPageVo asked;
        int no = c.pageNo, size = c.pageSize;
        asked.pageNo = c.pageNo ? &no : nullptr;
        asked.pageSize = c.pageSize ? &size : nullptr;
        SampleVariantService::_ns1__echoPage req;
        req.page = &asked;
        SampleVariantService::_ns1__echoPageResponse resp;
        ASSERT_EQ(SOAP_OK, proxy.echoPage(&req, resp)) << qk::soap::errorText(&proxy);
        const auto* page = resp.return_;
        ASSERT_NE(nullptr, page);
        const std::string at = "page " + std::to_string(c.pageNo) + " of " + std::to_string(c.pageSize);
        std::vector<std::string> ids;
        for (int i = 0; i < page->__sizeresumeVos; ++i)
            ids.push_back(page->resumeVos[i]->id);
        EXPECT_EQ(c.ids, ids) << at;
        ASSERT_TRUE(page->totalCount && page->totalPages && page->pageNo && page->pageSize) << at;
        EXPECT_EQ(3, *page->totalCount) << at;
        EXPECT_EQ(c.pages, *page->totalPages) << at;
        EXPECT_EQ(c.answeredNo, *page->pageNo) << at;
        EXPECT_EQ(c.answeredSize, *page->pageSize) << at;
        EXPECT_EQ(c.hasPre, *page->hasPre) << at;
        EXPECT_EQ(c.hasNext, *page->hasNext) << at;
    }
}

// The lookups read the seed data directly, on the thread that opened it.
TEST(StandinSeedLookups, AnswerFromTheSeedData)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(openDatabase(dir.filePath(QStringLiteral("s.db")), &error)) << error.toStdString();
    const QString hr = QString::fromLatin1(kHr);
    const QString resume = QStringLiteral("r0000000-0000-4000-8000-000000000001");

    EXPECT_TRUE(isLiveHr(hr));
    EXPECT_FALSE(isLiveHr(QString()));
    EXPECT_FALSE(isLiveHr(QStringLiteral("nobody")));
    EXPECT_EQ(hr, hrIdOfAccount(QStringLiteral("hr_demo")));
    EXPECT_TRUE(hrIdOfAccount(QStringLiteral("nobody")).isEmpty());
    EXPECT_EQ(QStringLiteral("c0000000-0000-4000-8000-000000000001"), companyOfHr(hr));

    EXPECT_TRUE(ownsRow("resume", "owner_id", resume, hr));
    EXPECT_FALSE(ownsRow("resume", "owner_id", resume, QStringLiteral("someone-else")));
    EXPECT_TRUE(ownsRow("talent_catalog", "owner_id", QStringLiteral("k0000000-0000-4000-8000-000000000002"), hr));
    EXPECT_FALSE(ownsRow("resume", "owner_id", QString(), QString()));

    // A resume in the owner's pool, found by resume and by relation; a
    // deleted relation or resume, or another owner, finds nothing.
    PoolEntry byResume;
    ASSERT_TRUE(poolEntryByResume(hr, resume, &byResume));
    EXPECT_EQ(resume, byResume.relation.value(2).toString());
    EXPECT_EQ(resume, byResume.resume.value(0).toString());
    EXPECT_EQ(QStringLiteral("张伟"), byResume.resume.value(3).toString());
    const QString relation = byResume.relation.value(0).toString();
    PoolEntry byRelation;
    ASSERT_TRUE(poolEntryByRelation(hr, relation, &byRelation));
    EXPECT_EQ(resume, byRelation.resume.value(0).toString());

    PoolEntry none;
    EXPECT_FALSE(poolEntryByResume(QStringLiteral("someone-else"), resume, &none));
    EXPECT_EQ(1, changed(QStringLiteral("UPDATE talent_pool_relation SET del_flag = '1' WHERE id = ?"), {relation}));
    EXPECT_FALSE(poolEntryByRelation(hr, relation, &none));
    EXPECT_FALSE(poolEntryByResume(hr, resume, &none));
    EXPECT_EQ(1, changed(QStringLiteral("UPDATE talent_pool_relation SET del_flag = '0' WHERE id = ?"), {relation}));
    EXPECT_EQ(1, changed(QStringLiteral("UPDATE resume SET del_flag = '1' WHERE id = ?"), {resume}));
    EXPECT_FALSE(poolEntryByResume(hr, resume, &none));

    closeDatabase();
}

// Statements are prepared once and kept: a kept statement leaves no read or
// write open behind it (another connection can write the file at once), a
// lookup nested in a read of the same text answers for itself, and a
// database opened again answers from its own file.
TEST(StandinStatements, KeptStatementsLeaveTheFileFree)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(openDatabase(dir.filePath(QStringLiteral("s.db")), &error)) << error.toStdString();
    const QString name = QStringLiteral("SELECT account_name FROM account WHERE hr_user_id = ?");
    const QString hr = QString::fromLatin1(kHr);
    ASSERT_EQ(QStringLiteral("hr_demo"), scalar(name, {hr}).toString());
    ASSERT_EQ(1, changed(QStringLiteral("UPDATE account SET account_name = ? WHERE hr_user_id = ?"),
                         {QStringLiteral("hr_renamed"), hr}));
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(dir.filePath(QStringLiteral("s.db")));
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT account_name FROM account WHERE hr_user_id = '%1'").arg(hr)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(QStringLiteral("hr_renamed"), q.value(0).toString()); // the update is committed
        q.finish();
        EXPECT_TRUE(
            q.exec(QStringLiteral("UPDATE account SET account_name = 'hr_other' WHERE hr_user_id = '%1'").arg(hr)))
            << q.lastError().text().toStdString(); // and nothing holds a lock
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    EXPECT_EQ(QStringLiteral("hr_other"), scalar(name, {hr}).toString());

    // Each row of the outer read looks up the next row with the same text;
    // the outer read still walks every row.
    const QString next = QStringLiteral("SELECT hr_user_id FROM account WHERE hr_user_id > ? ORDER BY hr_user_id");
    std::vector<QString*> pairs = rows<QString>(next, {QStringLiteral("")}, [&](const QSqlQuery& q) {
        const QString id = q.value(0).toString();
        return new QString(id + QLatin1Char('>') + scalar(next, {id}).toString());
    });
    ASSERT_EQ(scalar(QStringLiteral("SELECT count(*) FROM account")).toUInt(), pairs.size());
    ASSERT_GE(pairs.size(), 2u);
    for (size_t i = 0; i < pairs.size(); ++i) {
        const QString id = pairs[i]->section(QLatin1Char('>'), 0, 0);
        const QString after = i + 1 < pairs.size() ? pairs[i + 1]->section(QLatin1Char('>'), 0, 0) : QString();
        EXPECT_EQ(id + QLatin1Char('>') + after, *pairs[i]);
    }
    qDeleteAll(pairs);
    closeDatabase();

    QTemporaryDir again;
    ASSERT_TRUE(openDatabase(again.filePath(QStringLiteral("s.db")), &error)) << error.toStdString();
    EXPECT_EQ(QStringLiteral("hr_demo"), scalar(name, {hr}).toString());
    closeDatabase();
}

// A file from when an application kept one interview row in all (pc_id
// unique) is opened with its rows kept and takes a second round.
TEST(StandinStatements, AFileWithOneInterviewPerApplicationTakesRounds)
{
    QTemporaryDir dir;
    QString error;
    const QString file = dir.filePath(QStringLiteral("s.db"));
    ASSERT_TRUE(openDatabase(file, &error)) << error.toStdString();
    const int rows = scalar(QStringLiteral("SELECT count(*) FROM interview_message")).toInt();
    ASSERT_GT(rows, 0);
    closeDatabase();
    {
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        old.setDatabaseName(file);
        ASSERT_TRUE(old.open());
        QSqlQuery q(old);
        for (const char* sql :
             {"CREATE TABLE m (id TEXT PRIMARY KEY, pc_id TEXT NOT NULL UNIQUE REFERENCES applicant(id), "
              "interview_time TEXT, interviewed_flag TEXT NOT NULL DEFAULT '0', eliminated_reason TEXT, "
              "un_interview_reason TEXT, outcome_time TEXT)",
              "INSERT INTO m SELECT * FROM interview_message", "DROP TABLE interview_message",
              "ALTER TABLE m RENAME TO interview_message"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().text().toStdString();
        q.finish();
        old.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    ASSERT_TRUE(openDatabase(file, &error)) << error.toStdString();
    EXPECT_EQ(rows, scalar(QStringLiteral("SELECT count(*) FROM interview_message")).toInt());
    const QString pc = scalar(QStringLiteral("SELECT pc_id FROM interview_message LIMIT 1")).toString();
    EXPECT_EQ(1, changed(QStringLiteral("INSERT INTO interview_message (id, pc_id) VALUES ('second-round', ?)"), {pc}));
    EXPECT_EQ(2, scalar(QStringLiteral("SELECT count(*) FROM interview_message WHERE pc_id = ?"), {pc}).toInt());
    closeDatabase();
}

// Interview times are kept in one form, so that they sort as they fall:
// typed ones as they come in, and those an earlier run kept as typed when
// the file is opened.
TEST(StandinStatements, InterviewTimesAreKeptInOneForm)
{
    const struct
    {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"2026-12-21 9:30", "2026-12-21 09:30"},
        {"2026-1-5 9:5", "2026-01-05 09:05"},
        {"2026-12-21 14:30", "2026-12-21 14:30"},
        {"2024-03-27 11:00:00", "2024-03-27 11:00:00"},
        {" 2026-12-21  9:30 ", "2026-12-21 09:30"},
        {"2026-12-21", "2026-12-21"},
        {"2026-02-30 9:30", "2026-02-30 9:30"},
        {"明天上午 9:30", "明天上午 9:30"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.kept), keptInterviewTime(QString::fromUtf8(c.typed))) << c.typed;

    QTemporaryDir dir;
    QString error;
    const QString file = dir.filePath(QStringLiteral("s.db"));
    ASSERT_TRUE(openDatabase(file, &error)) << error.toStdString();
    const QString pc = scalar(QStringLiteral("SELECT pc_id FROM interview_message LIMIT 1")).toString();
    ASSERT_FALSE(pc.isEmpty());
    for (const char* typed : {"2030-05-06 9:30", "2030-05-06 10:00", "明天上午"})
        ASSERT_EQ(1, changed(QStringLiteral("INSERT INTO interview_message (id, pc_id, interview_time) "
                                            "VALUES (?, ?, ?)"),
                             {QStringLiteral("typed-%1").arg(QString::fromUtf8(typed)), pc, QString::fromUtf8(typed)}));
    closeDatabase();
    ASSERT_TRUE(openDatabase(file, &error)) << error.toStdString();
    QStringList times;
    QSqlQuery q(database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT interview_time FROM interview_message WHERE id LIKE 'typed-%' "
                                      "ORDER BY interview_time")));
    while (q.next())
        times << q.value(0).toString();
    EXPECT_EQ(times, (QStringList{"2030-05-06 09:30", "2030-05-06 10:00", QStringLiteral("明天上午")}));
    q.finish();
    closeDatabase();
}

// The platform keeps its times as wall times of its zone: opened in another
// zone, a file's times become the same moments in the new one (with or
// without seconds, as typed into a notice, in any table), while dates
// alone, the history's UTC order, times with a zone and other texts stay as
// they are. A file that does not say its zone
// was written in this one.
TEST(StandinStatements, TimesWrittenInAnotherZoneReadAsTheMomentsTheyWere)
{
    TimeZoneOverride zone;
    QTemporaryDir dir;
    QString error;
    const QString file = dir.filePath(QStringLiteral("s.db"));
    zone.set("Asia/Shanghai");
    ASSERT_TRUE(openDatabase(file, &error)) << error.toStdString();
    ASSERT_TRUE(QSqlQuery(database()).exec(QStringLiteral("CREATE TABLE kept_times (id TEXT, t TEXT)")));
    for (const char* row :
         {"'seconds', '2026-12-28 16:05:09'", "'minutes', '2026-12-28 07:30'", "'typed', '2026-12-28 9:5'",
          "'day', '2026-12-28'", "'text', '2026-12-28 16:05 面试'", "'iso', '2026-12-28T16:05:09Z'", "'none', NULL"})
        ASSERT_EQ(1, changed(QStringLiteral("INSERT INTO kept_times VALUES (%1)").arg(QString::fromUtf8(row))));
    const QString log = scalar(QStringLiteral("SELECT id FROM applicant_log LIMIT 1")).toString();
    ASSERT_FALSE(log.isEmpty());
    ASSERT_EQ(1, changed(QStringLiteral("UPDATE applicant_log SET create_time = '2026-12-28 16:00:00', "
                                        "happened_at = '2026-12-28 08:00:00' WHERE id = ?"),
                         {log}));
    // A notice's history line names its time in its text; a deadline kept
    // as its day's midnight is a day.
    const QString notice =
        scalar(QStringLiteral("SELECT id FROM applicant_log WHERE id <> ? LIMIT 1"), {log}).toString();
    ASSERT_EQ(1, changed(QStringLiteral("UPDATE applicant_log SET description = ? WHERE id = ?"),
                         {QStringLiteral("发送面试通知：2026-12-30 15:00"), notice}));
    const QString position = scalar(QStringLiteral("SELECT id FROM position LIMIT 1")).toString();
    ASSERT_EQ(1, changed(QStringLiteral("UPDATE position SET end_time = '2024-06-14 00:00:00', "
                                        "release_time = '2024-03-14 09:00:00' WHERE id = ?"),
                         {position}));
    closeDatabase();
    const auto times = [] {
        QStringList out;
        QSqlQuery q(database());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT IFNULL(t, '-') FROM kept_times ORDER BY rowid")));
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    const auto history = [&] {
        return scalar(QStringLiteral("SELECT create_time || '|' || happened_at FROM applicant_log WHERE id = ?"), {log})
            .toString();
    };

    zone.set("UTC");
    ASSERT_TRUE(openDatabase(file, &error)) << error.toStdString();
    EXPECT_EQ(times(), (QStringList{QStringLiteral("2026-12-28 08:05:09"), QStringLiteral("2026-12-27 23:30"),
                                    QStringLiteral("2026-12-28 01:05"), QStringLiteral("2026-12-28"),
                                    QStringLiteral("2026-12-28 16:05 面试"), QStringLiteral("2026-12-28T16:05:09Z"),
                                    QStringLiteral("-")}));
    EXPECT_EQ(QStringLiteral("2026-12-28 08:00:00|2026-12-28 08:00:00"), history());
    EXPECT_EQ(QStringLiteral("发送面试通知：2026-12-30 07:00"),
              scalar(QStringLiteral("SELECT description FROM applicant_log WHERE id = ?"), {notice}).toString());
    EXPECT_EQ(QStringLiteral("2024-06-14 00:00:00|2024-03-14 01:00:00"),
              scalar(QStringLiteral("SELECT end_time || '|' || release_time FROM position WHERE id = ?"), {position})
                  .toString());
    closeDatabase();
    // Opened again in the same zone: nothing moves.
    ASSERT_TRUE(openDatabase(file, &error)) << error.toStdString();
    EXPECT_EQ(QStringLiteral("2026-12-28 08:05:09"), times().value(0));
    // A file from before the zone was kept: its times are this zone's.
    ASSERT_TRUE(QSqlQuery(database()).exec(QStringLiteral("DROP TABLE platform_zone")));
    closeDatabase();
    zone.set("Asia/Shanghai");
    ASSERT_TRUE(openDatabase(file, &error)) << error.toStdString();
    EXPECT_EQ(QStringLiteral("2026-12-28 08:05:09"), times().value(0));
    closeDatabase();
}

// A time inside a text moves with the platform's zone as the columns' do:
// a letter names its notice's time (as typed, with or without seconds),
// history lines name theirs (with the year or without), a stored document's
// elements theirs, at midnight too. Days kept as times (a package's first
// and last second, a certificate's date) and a recruiter's own words stay. A file that earlier runs moved
// without the texts reads its lines and letters as their notices read.
TEST(StandinStatements, TextsNamingATimeMoveWithThePlatformsZone)
{
    TimeZoneOverride zone;
    QTemporaryDir dir;
    QString error;
    const QString file = dir.filePath(QStringLiteral("s.db"));
    zone.set("Asia/Shanghai");
    ASSERT_TRUE(openDatabase(file, &error)) << error.toStdString();
    QSqlQuery app(database());
    ASSERT_TRUE(app.exec(QStringLiteral("SELECT id, position_id, resume_id FROM applicant LIMIT 2")));
    QStringList applications, positions, resumes;
    while (app.next()) {
        applications << app.value(0).toString();
        positions << app.value(1).toString();
        resumes << app.value(2).toString();
    }
    app.finish();
    ASSERT_EQ(2, applications.size());
    const auto notice = [&](const QString& id, int at, const QString& kind, const QString& officeTime,
                            const QVariant& content, const QString& sent) {
        return changed(QStringLiteral("INSERT INTO applicant_notice (id, hr_id, position_id, resume_id, notice_kind, "
                                      "content, office_time, create_time) VALUES (?, 'h', ?, ?, ?, ?, ?, ?)"),
                       {id, positions[at], resumes[at], kind, content,
                        officeTime.isEmpty() ? QVariant() : QVariant(officeTime), sent});
    };
    const auto line = [&](const QString& id, int at, const QString& text, const QString& written) {
        return changed(QStringLiteral("INSERT INTO applicant_log (id, applicant_id, applicant_status, description, "
                                      "create_time) VALUES (?, ?, '10', ?, ?)"),
                       {id, applications[at], text, written});
    };
    ASSERT_EQ(1, notice(QStringLiteral("typed"), 0, QStringLiteral("1"), QStringLiteral("2026-12-30 9:30"),
                        QStringLiteral("现邀请您于2026-12-30 9:30到示例路1号参加面试。"),
                        QStringLiteral("2026-12-29 10:31:33")));
    ASSERT_EQ(1, notice(QStringLiteral("seconds"), 0, QStringLiteral("2"), QStringLiteral("2027-01-04 09:00:00"),
                        QStringLiteral("请于2027-01-04 09:00:00到人事部报到入职。"),
                        QStringLiteral("2026-12-29 10:40:00")));
    ASSERT_EQ(1, notice(QStringLiteral("midnight"), 0, QStringLiteral("1"), QStringLiteral("2027-01-05 00:00"),
                        QStringLiteral("请于2027-01-05 00:00到场。"), QStringLiteral("2026-12-29 10:50:00")));
    ASSERT_EQ(1, notice(QStringLiteral("plain"), 0, QStringLiteral("3"), QString(),
                        QStringLiteral("明天 2026-12-30 15:00 请准时到场"), QStringLiteral("2026-12-29 11:00:00")));
    ASSERT_EQ(1, line(QStringLiteral("l-typed"), 0, QStringLiteral("发送面试通知：2026-12-30 9:30"),
                      QStringLiteral("2026-12-29 10:31:33")));
    ASSERT_EQ(1, line(QStringLiteral("l-day"), 0, QStringLiteral("安排面试：3月9日 03:00"),
                      QStringLiteral("2024-03-07 09:30:00")));
    ASSERT_EQ(1, line(QStringLiteral("l-year"), 0, QStringLiteral("安排面试：1月2日 15:00"),
                      QStringLiteral("2026-12-30 09:30:00")));
    ASSERT_TRUE(
        QSqlQuery(database()).exec(QStringLiteral("CREATE TABLE kept_documents (id TEXT, vo_xml TEXT, note TEXT)")));
    ASSERT_EQ(1,
              changed(QStringLiteral("INSERT INTO kept_documents VALUES ('resume', ?, '<b>2024-03-01 09:00</b>')"),
                      {QStringLiteral("<resume><createTime>2024-03-01 09:00:00</createTime><lastModifyTime>2024-03-02 "
                                      "00:00:00</lastModifyTime><appendixVos>"
                                      "<uploadTime>2024-03-01 09:40</uploadTime></appendixVos><certificates>"
                                      "<getDate>2012-06-15 00:00:00</getDate></certificates>"
                                      "<content>2024-03-01 09:00:00 获奖</content></resume>")}));
    ASSERT_EQ(1, changed(QStringLiteral("INSERT INTO pkg_service_package (id, hr_user_id, kind, start_time, end_time) "
                                        "VALUES ('days', 'h', '1', '2024-06-01 00:00:00', '2024-06-30 23:59:59')")));
    closeDatabase();

    const auto value = [](const QString& sql, const QString& id) { return scalar(sql, {id}).toString().toStdString(); };
    const QString letter = QStringLiteral("SELECT office_time || '|' || content FROM applicant_notice WHERE id = ?");
    const QString description = QStringLiteral("SELECT description FROM applicant_log WHERE id = ?");
    zone.set("UTC");
    const std::string opened =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    ASSERT_TRUE(openDatabase(file, &error)) << error.toStdString();
    // The pool rows its moved resumes touched read the present, as it is now.
    const std::string touched =
        scalar(QStringLiteral("SELECT max(last_modify_time) FROM talent_pool_relation")).toString().toStdString();
    EXPECT_GE(touched, opened);
    // (A row touched again in the same second reads a second later.)
    EXPECT_LE(touched,
              QDateTime::currentDateTime().addSecs(60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
    EXPECT_EQ(std::string("2026-12-30 01:30|现邀请您于2026-12-30 01:30到示例路1号参加面试。"),
              value(letter, QStringLiteral("typed")));
    EXPECT_EQ(std::string("2027-01-04 01:00:00|请于2027-01-04 01:00:00到人事部报到入职。"),
              value(letter, QStringLiteral("seconds")));
    EXPECT_EQ(std::string("2027-01-04 16:00|请于2027-01-04 16:00到场。"), value(letter, QStringLiteral("midnight")))
        << "a moment at midnight is a moment";
    EXPECT_EQ(std::string("明天 2026-12-30 15:00 请准时到场"),
              value(QStringLiteral("SELECT content FROM applicant_notice WHERE id = ?"), QStringLiteral("plain")));
    EXPECT_EQ(std::string("发送面试通知：2026-12-30 01:30"), value(description, QStringLiteral("l-typed")));
    EXPECT_EQ(std::string("安排面试：3月8日 19:00"), value(description, QStringLiteral("l-day")));
    EXPECT_EQ(std::string("安排面试：1月2日 07:00"), value(description, QStringLiteral("l-year")));
    EXPECT_EQ(std::string("<resume><createTime>2024-03-01 01:00:00</createTime><lastModifyTime>2024-03-01 "
                          "16:00:00</lastModifyTime><appendixVos>"
                          "<uploadTime>2024-03-01 01:40</uploadTime></appendixVos><certificates>"
                          "<getDate>2012-06-15 00:00:00</getDate></certificates>"
                          "<content>2024-03-01 09:00:00 获奖</content></resume>"),
              value(QStringLiteral("SELECT vo_xml FROM kept_documents WHERE id = ?"), QStringLiteral("resume")));
    EXPECT_EQ(std::string("<b>2024-03-01 09:00</b>"),
              value(QStringLiteral("SELECT note FROM kept_documents WHERE id = ?"), QStringLiteral("resume")))
        << "a text of someone's own is no stored document";
    EXPECT_EQ(std::string("2024-06-01 00:00:00|2024-06-30 23:59:59"),
              value(QStringLiteral("SELECT start_time || '|' || end_time FROM pkg_service_package WHERE id = ?"),
                    QStringLiteral("days")));

    // As earlier runs left a move: the notice at 07:00, its line and
    // letter still at 15:00 (written in the same request). A letter whose
    // template names no {time} is the recruiter's words; a line without
    // its notice, and one whose notice names its time, stay.
    ASSERT_EQ(1, changed(QStringLiteral("INSERT INTO interview_template (id, hr_id, content) VALUES ('fixed', 'h', "
                                        "'请于2026-12-30 15:00到场')")));
    ASSERT_EQ(1, notice(QStringLiteral("left"), 1, QStringLiteral("1"), QStringLiteral("2026-12-30 07:00"),
                        QStringLiteral("您好！\n现邀请您于2026-12-30 15:00到示例路1号参加面试。\n示例公司"),
                        QStringLiteral("2026-12-29 02:31:33")));
    ASSERT_EQ(1, notice(QStringLiteral("template"), 1, QStringLiteral("1"), QStringLiteral("2026-12-30 07:00"),
                        QStringLiteral("请于2026-12-30 15:00到场"), QStringLiteral("2026-12-29 05:00:00")));
    ASSERT_EQ(1, changed(QStringLiteral("UPDATE applicant_notice SET template_id = 'fixed' WHERE id = 'template'")));
    ASSERT_EQ(1, line(QStringLiteral("l-left"), 1, QStringLiteral("发送面试通知：2026-12-30 15:00"),
                      QStringLiteral("2026-12-29 02:31:34")));
    ASSERT_EQ(1, line(QStringLiteral("l-alone"), 1, QStringLiteral("发送面试通知：2026-12-31 15:00"),
                      QStringLiteral("2026-12-29 03:00:00")));
    closeDatabase();
    ASSERT_TRUE(openDatabase(file, &error)) << error.toStdString();
    EXPECT_EQ(std::string("2026-12-30 07:00|您好！\n现邀请您于2026-12-30 07:00到示例路1号参加面试。\n示例公司"),
              value(letter, QStringLiteral("left")));
    EXPECT_EQ(std::string("发送面试通知：2026-12-30 07:00"), value(description, QStringLiteral("l-left")));
    EXPECT_EQ(std::string("2026-12-30 07:00|请于2026-12-30 15:00到场"), value(letter, QStringLiteral("template")));
    EXPECT_EQ(std::string("发送面试通知：2026-12-31 15:00"), value(description, QStringLiteral("l-alone")));
    EXPECT_EQ(std::string("发送面试通知：2026-12-30 01:30"), value(description, QStringLiteral("l-typed")));
    // A time in the hour this system's new zone skips moves all the same.
    ASSERT_EQ(1, changed(QStringLiteral("INSERT INTO kept_documents VALUES ('gap', NULL, '2024-03-10 02:30:00')")));
    closeDatabase();
    zone.set("America/New_York");
    ASSERT_TRUE(openDatabase(file, &error)) << error.toStdString();
    EXPECT_EQ(std::string("2024-03-09 21:30:00"),
              value(QStringLiteral("SELECT note FROM kept_documents WHERE id = ?"), QStringLiteral("gap")));
    closeDatabase();
}

// Rows read straight from SQLite give what the driver gives: texts as
// stored (empty is not NULL), numbers and bytes as values; a kept reader
// leaves the file free, a nested read of the same text answers for itself,
// a statement that writes is refused, and the database closes (and opens
// again) with readers kept.
TEST(StandinStatements, RowsReadWhatTheDriverReads)
{
    QTemporaryDir dir;
    QString error;
    const QString file = dir.filePath(QStringLiteral("s.db"));
    ASSERT_TRUE(openDatabase(file, &error)) << error.toStdString();
    ASSERT_TRUE(
        QSqlQuery(database()).exec(QStringLiteral("CREATE TABLE t (id TEXT PRIMARY KEY, a TEXT, n INTEGER, b BLOB)")));
    const QByteArray bytes("\x00\x01\xff", 3);
    ASSERT_EQ(1, changed(QStringLiteral("INSERT INTO t VALUES ('1', '', 7, ?)"), {bytes}));
    ASSERT_EQ(1, changed(QStringLiteral("INSERT INTO t VALUES ('2', NULL, NULL, NULL)")));
    ASSERT_EQ(1, changed(QStringLiteral("INSERT INTO t VALUES ('3', '张伟 <&>', 0, NULL)")));
    const QString all = QStringLiteral("SELECT id, a, n, b FROM t WHERE id >= ? ORDER BY id");

    int seen = 0;
    {
        QSqlQuery q(database());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT id, a, n, b FROM t ORDER BY id")));
        Rows rows(all, {QStringLiteral("1")});
        ASSERT_TRUE(rows.ok());
        while (rows.next()) {
            ASSERT_TRUE(q.next());
            ++seen;
            const TextRow kept(rows);
            for (int c = 0; c < 4; ++c) {
                SCOPED_TRACE(testing::Message() << "row " << seen << " column " << c);
                EXPECT_EQ(q.value(c), rows.value(c));
                EXPECT_EQ(q.value(c), kept.value(c));
                EXPECT_EQ(q.value(c).isNull(), kept.text(c) == nullptr);
                if (c < 3 && !q.value(c).isNull()) {
                    EXPECT_EQ(q.value(c).toString().toStdString(), std::string(kept.text(c)));
                }
            }
            // The same text inside: a statement of its own.
            Rows inner(all, {rows.value(0)});
            ASSERT_TRUE(inner.ok());
            ASSERT_TRUE(inner.next());
            EXPECT_EQ(rows.value(0), inner.value(0));
        }
        EXPECT_FALSE(rows.failed());
        EXPECT_FALSE(q.next());
    }
    EXPECT_EQ(3, seen);
    EXPECT_FALSE(Rows(QStringLiteral("DELETE FROM t")).ok());
    EXPECT_EQ(3, scalar(QStringLiteral("SELECT count(*) FROM t")).toInt());
    {
        // A kept reader holds no read open: another connection writes at once.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(file);
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        ASSERT_TRUE(other.open());
        QSqlQuery w(other);
        EXPECT_TRUE(w.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) && w.next() && w.value(0).toInt() == 0);
        EXPECT_TRUE(w.exec(QStringLiteral("DELETE FROM t WHERE id = '2'"))) << w.lastError().text().toStdString();
        w.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    closeDatabase();

    QTemporaryDir again;
    ASSERT_TRUE(openDatabase(again.filePath(QStringLiteral("s.db")), &error)) << error.toStdString();
    {
        Rows fresh(QStringLiteral("SELECT count(*) FROM t"));
        EXPECT_FALSE(fresh.ok()); // the other file has no such table
        Rows accounts(QStringLiteral("SELECT count(*) FROM account"));
        ASSERT_TRUE(accounts.ok() && accounts.next());
        EXPECT_GT(accounts.value(0).toInt(), 0);
    }
    closeDatabase();
}

} // namespace

// One account logging in over and over ends only its own oldest sessions:
// every other account's live session stays, and the account keeps its
// newest few.
TEST(StandinSessions, ManyLoginsOfOneAccountEndNoOtherAccountsSession)
{
    const QString demo = issueSession(QStringLiteral("hr_demo"));
    std::vector<QString> chen;
    for (int i = 0; i < 20500; ++i)
        chen.push_back(issueSession(QStringLiteral("hr_chen")));
    EXPECT_EQ(QStringLiteral("hr_demo"), sessionAccount(demo));
    int live = 0;
    for (const QString& token : chen)
        live += sessionAccount(token).isEmpty() ? 0 : 1;
    EXPECT_EQ(kMaxSessionsPerAccount, live);
    EXPECT_EQ(QStringLiteral("hr_chen"), sessionAccount(chen.back())) << "the newest one";
    EXPECT_TRUE(sessionAccount(chen.front()).isEmpty()) << "the oldest one";
    endSession(demo);
    for (const QString& token : chen)
        endSession(token);
}

// A session that made room for newer logins of its account is told apart
// from one the server does not know (forged, logged out, or given up by a
// full table for other accounts' logins): its holder must not log in again
// by itself.
TEST(StandinSessions, SessionEndedForNewerLoginsIsToldApart)
{
    bool ended = true;
    const QString oldest = issueSession(QStringLiteral("hr_zhou"));
    std::vector<QString> newer;
    for (int i = 0; i < kMaxSessionsPerAccount; ++i)
        newer.push_back(issueSession(QStringLiteral("hr_zhou")));
    EXPECT_TRUE(sessionAccount(oldest, nullptr, &ended).isEmpty());
    EXPECT_TRUE(ended) << "ended for newer logins";
    EXPECT_EQ(QStringLiteral("hr_zhou"), sessionAccount(newer.back(), nullptr, &ended));
    EXPECT_FALSE(ended);

    const QString loggedOut = newer.back();
    endSession(loggedOut);
    struct Case
    {
        const char* what;
        QString token;
    };
    setMaxSessions(2);
    const QString lru = issueSession(QStringLiteral("hr_sub"));
    issueSession(QStringLiteral("hr_rival"));
    issueSession(QStringLiteral("hr_rival2"));
    for (const Case& c : {Case{"forged", QStringLiteral("0123456789abcdef0123456789abcdef")},
                          Case{"logged out", loggedOut}, Case{"given up by a full table", lru}}) {
        ended = true;
        EXPECT_TRUE(sessionAccount(c.token, nullptr, &ended).isEmpty()) << c.what;
        EXPECT_FALSE(ended) << c.what;
    }
    setMaxSessions(200000);
}
