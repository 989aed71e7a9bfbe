// The applicant resume, position push, resume update and interview message
// services against the stand-in server over loopback HTTP, through the
// generated proxies: a seeded applicant taken from application to hire
// with notices sent, its history and the statistics following each step,
// an updatable resume refreshed, a position pushed; the counters, lists,
// files, forwards, deletions and recommendations; and another company's
// data refused. Each test starts its own server on a fresh database.

#include <gtest/gtest.h>

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ApplicantResumeServiceClient.h"
#include "InterviewMessageServiceClient.h"
#include "PushPositionsServiceClient.h"
#include "StandinProcess.h"
#include "StandinSession.h"
#include "SyncServiceClient.h"
#include "UpdatableResumeServiceClient.h"
#include "convert/RecordText.h"
#include "soap/common/Envelope.h"

using qk::test::StandinProcess;

namespace {

// Seed data (standin/sql/01_seed.sql, 60_search.sql, 62_position.sql and
// 70_applicant.sql to 72_updatable.sql).
const char* const kCompany = "c0000000-0000-4000-8000-000000000001";
// This id, kAccount and kTakeOffice belong to the logged-in recruiter and are not interchangeable:
// operations on friends and daily recommendations take the account id, most others the HR user id,
// and those about a company accept the take-office id as well.
const char* const kHr = "h0000000-0000-4000-8000-000000000001";
const char* const kAccount = "a0000000-0000-4000-8000-000000000001";
const char* const kTakeOffice = "t0000000-0000-4000-8000-000000000001";
// The second company's ids serve the refusal test, which asks for its data while logged in as the
// first company's recruiter.
const char* const kRivalCompany = "c0000000-0000-4000-8000-000000000601";
const char* const kRivalHr = "h0000000-0000-4000-8000-000000000601";
const char* const kCppPosition = "p0000000-0000-4000-8000-000000000001";
const char* const kJavaPosition = "p0000000-0000-4000-8000-000000000605";
const char* const kFrontEndPosition = "p0000000-0000-4000-8000-000000000606";
const char* const kRivalPosition = "p0000000-0000-4000-8000-000000000661";
// At the Java position: 冯雪 applied, 韩梅 is a candidate, 高峰 was hired.
const char* const kApplied = "r0000000-0000-4000-8000-000000000607";
// An application has an id of its own, apart from those of the resume and the position. The
// interview messages refer to it as pcId.
const char* const kApplication = "y7000000-0000-4000-8000-000000060500";
const char* const kCandidate = "r0000000-0000-4000-8000-000000000608";
// This resume also has a later seeded hire at another position, which the move in the counters
// test relies on.
const char* const kHired = "r0000000-0000-4000-8000-000000000612";

// The number must have three digits, as nothing is padded: 610 completes the last group to
// 000000000610, while a shorter one would give an id that is too short and matches no row.
std::string resumeId(int n)
{
    return "r0000000-0000-4000-8000-000000000" + std::to_string(n);
}
// The generated request members are char* without const. The cast lets literals be assigned to
// them; sending a request only reads the text.
char* t(const char* s)
{
    return const_cast<char*>(s);
}
// Points into the string's own buffer and copies nothing, so the pointer is good only while that
// string lives and stays unchanged.
char* t(const std::string& s)
{
    return const_cast<char*>(s.c_str());
}
// Keeps a null pointer apart from an empty text, so a comparison with "" fails when the server
// sent nil or nothing.
std::string str(const char* p)
{
    return p ? std::string(p) : std::string("<null>");
}
// The local date of the machine that runs the test. Year, month and day are written in that order
// with leading zeros, so comparing two such texts compares the dates.
std::string today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// One proxy of a service on the server (its description and endpoint
// path); every call goes out as the account that the test logged in (the
// user-name header and the session of its login).
template <class Proxy, const qk::soap::ServiceDescription& (*Describe)(), const char* Path>
struct Client : qk::test::ReusedProxy<Proxy>
{
    // The server's address is known only at run time, so it is joined with the path here; service
    // and path are fixed by the template arguments.
    explicit Client(StandinProcess& server) : qk::test::ReusedProxy<Proxy>(server.url(Path), Describe()) {}
};

// Arrays and not pavement for literals: a template argument may point to an object with static
// storage, such as these arrays, but not to a string literal directly.
constexpr char kApplicantPath[] = "/hr/services/ApplicantResumeService.ApplicantResumeServiceHttpSoap11Endpoint/";
constexpr char kPushPath[] = "/hr/services/PushPositionsService.PushPositionsServiceHttpSoap11Endpoint/";
constexpr char kUpdatablePath[] = "/hr/services/UpdatableResumeService.UpdatableResumeServiceHttpSoap11Endpoint/";
constexpr char kInterviewPath[] = "/hr/services/InterviewMessageService.InterviewMessageServiceHttpSoap11Endpoint/";
using Applicant = Client<ApplicantResumeService::ApplicantResumeServiceSoap11BindingProxy,
                         &ApplicantResumeService::serviceDescription, kApplicantPath>;
using Push = Client<PushPositionsService::PushPositionsServiceSoap11BindingProxy,
                    &PushPositionsService::serviceDescription, kPushPath>;
using Updatable = Client<UpdatableResumeService::UpdatableResumeServiceSoap11BindingProxy,
                         &UpdatableResumeService::serviceDescription, kUpdatablePath>;
using Interview = Client<InterviewMessageService::InterviewMessageServiceSoap11BindingProxy,
                         &InterviewMessageService::serviceDescription, kInterviewPath>;

// The server is a member, so every test gets a new process and database before SetUp runs and
// loses them after TearDown. Tests may change any row without disturbing one another.
class RecruitmentStandin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so a server that did not
        // start is reported once, with its own error output, and not as a row of failed calls.
        ASSERT_TRUE(server.ok()) << server.errorOutput().constData();
        ASSERT_TRUE(qk::test::loginAs(server.url("/"), "hr_demo"));
    }
    // The user name sent in the header outlives a single test, so it is reset here; otherwise the
    // next test would begin with the name of this one's login.
    void TearDown() override { qk::soap::resetHeaderUserNameForTests(); }

    StandinProcess server;
};

namespace ars = ApplicantResumeService;

// ---- applicant service calls, as the call layer makes them --------------

bool setStage(Applicant& a, const char* position, const char* resume, const char* stage, const char* reason = "")
{
    ars::_ns1__setRecruitStatus req;
    req.hrId = t(kHr);
    req.relId = t(position);
    req.resId = t(resume);
    req.recruitStatus = t(stage);
    req.eliminatedReason = t(reason);
    ars::_ns1__setRecruitStatusResponse resp;
    // A refused stage is still a successful call: the refusal is the false in the answer. A failed
    // call is therefore reported here, while refusals are left for the caller to check.
    EXPECT_EQ(SOAP_OK, a.next().setRecruitStatus(&req, resp)) << a.why();
    return resp.return_ && *resp.return_;
}

// The page of a position's applications ("" for the applied) or
// candidates of one stage: resume ids with their application ids.
std::vector<std::pair<std::string, std::string>> listed(Applicant& a, const char* position, const char* stage,
                                                        const char* company = kCompany)
{
    // Page size 50 is meant to hold the whole list, since only the first page is read and a resume
    // beyond it would count as not listed.
    int one = 1, size = 50;
    LONG64 zero = 0;
    ars::ns12__HrPageVo page;
    page.pageNo = &one;
    page.pageSize = &size;
    page.totalCount = page.totalPages = &zero;
    ars::ns12__SearcherConditionVo condition;
    // The field is called hrId but receives the company id here. The last test shows that the
    // recruiter's own ids are accepted in its place.
    condition.hrId = t(company);
    bool no = false;
    std::vector<std::pair<std::string, std::string>> out;
    ars::ns12__HrPageVo* answer = nullptr;
    // A null stage asks for the applications not yet taken further; a text such as "0" or "91"
    // asks for the candidates at that stage. The two lists come from different operations with
    // different request types, which is why the branches repeat their code.
    if (!stage) {
        ars::_ns1__searchPositionResumes req;
        req.posId = t(position);
        req.condition = &condition;
        req.page = &page;
        // The flags are optional pointers, so one false can serve all four; left null they would
        // not be sent.
        req.isSearch = req.isSetWeight = req.withWeights = req.isCache = &no;
        // Made in the proxy's gSOAP context and not on the stack, so the page it leads to can
        // still be read after this branch has ended.
        auto* resp = soap_new__ns1__searchPositionResumesResponse(&a.proxy);
        EXPECT_EQ(SOAP_OK, a.next().searchPositionResumes(&req, *resp)) << a.why();
        answer = resp->return_;
    } else {
        ars::_ns1__searchCandidateResumes req;
        req.posId = t(position);
        req.condition = &condition;
        req.page = &page;
        req.isSearch = req.isSetWeight = req.withWeights = req.isCache = &no;
        req.recruitStatus = t(stage);
        auto* resp = soap_new__ns1__searchCandidateResumesResponse(&a.proxy);
        EXPECT_EQ(SOAP_OK, a.next().searchCandidateResumes(&req, *resp)) << a.why();
        answer = resp->return_;
    }
    // An answer without a page counts as an empty list, so a check that a resume is absent passes
    // for it too; a failed call is reported above.
    if (!answer)
        return out;
    // The ids are copied into strings, so the result holds no pointers into the proxy's memory and
    // can be compared after further calls.
    for (int i = 0; i < answer->__sizeresumeVos; ++i)
        out.emplace_back(str(answer->resumeVos[i]->id), str(answer->resumeVos[i]->applicantResumeId));
    return out;
}

bool listedHas(const std::vector<std::pair<std::string, std::string>>& list, const std::string& resume)
{
    for (const auto& e : list)
        if (e.first == resume)
            return true;
    return false;
}

// The statistics of one position: applications, interviews, hires, rate.
struct Figures
{
    // -1 means that the position was not in the answer, which differs from a position that is
    // there with the figure 0.
    int applications = -1, interviews = -1, hired = -1, rate = -1;
};

// Asks for the company's statistics and picks one position from the page, so every call shows the
// state at that moment. The first 50 positions are searched; one that is not among them leaves all
// four figures at -1.
Figures figuresOf(Applicant& a, const char* position)
{
    int one = 1, size = 50;
    ars::ns12__HrPageVo page;
    page.pageNo = &one;
    page.pageSize = &size;
    ars::ns12__SearcherVo searcher;
    searcher.hrId = t(kCompany);
    ars::_ns1__getRecruitStatistic req;
    req.searcherVo = &searcher;
    req.pageVo = &page;
    auto* resp = soap_new__ns1__getRecruitStatisticResponse(&a.proxy);
    EXPECT_EQ(SOAP_OK, a.next().getRecruitStatistic(&req, *resp)) << a.why();
    Figures f;
    for (int i = 0; resp->return_ && i < resp->return_->__sizepositionVos; ++i) {
        const ars::ns13__PositionVo* p = resp->return_->positionVos[i];
        if (str(p->id) == position) {
            f.applications = *p->applicantResumeNums;
            f.interviews = *p->interviewNums;
            f.hired = *p->injobNums;
            // Whole percent of the planned places that are filled: 1 hire of 3 gives 33, 2 of 3
            // give 67, so the server rounds to the nearest.
            f.rate = *p->completionRate;
        }
    }
    return f;
}

// The stages of an application's history, oldest first.
std::vector<std::string> historyOf(Applicant& a, const char* position, const char* resume,
                                   std::vector<std::string>* descriptions = nullptr)
{
    ars::_ns1__getApplicantLog req;
    req.relId = t(position);
    req.resId = t(resume);
    auto* resp = soap_new__ns1__getApplicantLogResponse(&a.proxy);
    EXPECT_EQ(SOAP_OK, a.next().getApplicantLog(&req, *resp)) << a.why();
    std::vector<std::string> stages;
    for (int i = 0; i < resp->__sizereturn_; ++i) {
        stages.push_back(str(resp->return_[i]->applicantStatus));
        // Filled in step with the stages, so the same index in both lists is the same history
        // entry. The list is appended to and not cleared, so callers pass an empty one.
        if (descriptions)
            descriptions->push_back(str(resp->return_[i]->description));
    }
    return stages;
}

// A notice as the dialogs fill it: the recruiter's texts as typed.
struct Notice
{
    // The request object points into this object's own members (officeTime, idCard, noPhotos,
    // docs), so a Notice has to stay where it was built: a copy's pointers would still lead to the
    // original. The address is not copied either, so it must outlive the notice; the tests pass
    // literals.
    explicit Notice(const std::string& when, const char* address) : officeTime(when)
    {
        vo.address = t(address);
        vo.officeTime = t(officeTime);
        vo.sendType = t("3");
        vo.contact = t("王敏");
        vo.mobilephone = t("13800000001");
        vo.telephone = t("010-12345678");
        vo.hasCompanyProfile = t("0");
        vo.hasPositionProfile = t("0");
        // These are sent as empty elements and not left out, because an empty text and a null
        // pointer differ on the wire.
        vo.emailId = vo.id = vo.noticeKind = vo.pcId = vo.shortMsgId = vo.station = vo.templateId = t("");
        idCard.doucments = t("1");
        idCard.healthProof = idCard.id = idCard.notId = idCard.photo = t("");
        idCard.photoNum = &noPhotos;
        docs[0] = &idCard;
        vo.__sizecarryDocumentVo = 1;
        vo.carryDocumentVo = docs;
    }
    std::string officeTime;
    int noPhotos = -1;
    ars::ns9__CarryDocumentVo idCard;
    // gSOAP takes a list as a count and an array of pointers. The array has to exist as long as
    // the request, which is why it is a member and not a local of the constructor.
    ars::ns9__CarryDocumentVo* docs[1];
    ars::ns5__NoticeVo vo;
};

// One application is carried through all its stages, and each block starts from the state the one
// before it left. Moving, adding or removing a step changes the history and the figures expected
// at the end.
TEST_F(RecruitmentStandin, AnApplicantGoesFromApplicationToHire)
{
    Applicant a(server);
    // Read before anything changes, to check the seeded figures on which the later ones build:
    // interviews go from 4 to 5 and hires from 1 to 2.
    const Figures before = figuresOf(a, kJavaPosition);
    EXPECT_EQ(6, before.applications);
    EXPECT_EQ(4, before.interviews);
    EXPECT_EQ(1, before.hired);
    EXPECT_EQ(33, before.rate); // 1 of 3 planned

    // The application is listed among the applied, not yet opened.
    const auto applied = listed(a, kJavaPosition, nullptr);
    ASSERT_TRUE(listedHas(applied, kApplied));
    for (const auto& e : applied) {
        if (e.first == kApplied) {
            EXPECT_EQ(kApplication, e.second);
        }
    }
    ars::_ns1__getNewApplicantResumesCount count;
    count.hrId = t(kCompany);
    // Two responses, so that the count before opening the resume can be compared with the one
    // after it.
    ars::_ns1__getNewApplicantResumesCountResponse newBefore, newAfter;
    ASSERT_EQ(SOAP_OK, a.next().getNewApplicantResumesCount(&count, newBefore)) << a.why();
    {
        // Reading the resume is itself the step under test: it marks the application as opened,
        // and so the count of new ones drops by exactly one.
        ars::_ns1__getPositionResume req;
        req.relId = t(kJavaPosition);
        req.resId = t(kApplied);
        req.torId = t(kCompany);
        ars::_ns1__getPositionResumeResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().getPositionResume(&req, resp)) << a.why();
        ASSERT_NE(nullptr, resp.return_);
        EXPECT_EQ("冯雪", str(resp.return_->jobSeekerVo->name));
        // -1 is the stage of an application that nobody has acted on; the history begins with the
        // same value.
        EXPECT_EQ("-1", str(resp.return_->recruitmentStatus));
        EXPECT_EQ(kApplication, str(resp.return_->applicantResumeId));
    }
    ASSERT_EQ(SOAP_OK, a.next().getNewApplicantResumesCount(&count, newAfter)) << a.why();
    EXPECT_EQ(*newBefore.return_ - 1, *newAfter.return_) << "opened";

    // Made a candidate: it leaves the applied list for the candidates'.
    {
        ars::_ns1__setToARPositionCandidate req;
        req.hrId = t(kHr);
        req.relId = t(kJavaPosition);
        req.resId = t(kApplied);
        ars::_ns1__setToARPositionCandidateResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().setToARPositionCandidate(&req, resp)) << a.why();
        ASSERT_TRUE(resp.return_ && *resp.return_);
    }
    // Both lists are asked, because either check alone would miss a resume that stays in the first
    // list or gets lost between the two.
    EXPECT_FALSE(listedHas(listed(a, kJavaPosition, nullptr), kApplied));
    const auto candidates = listed(a, kJavaPosition, "0");
    EXPECT_TRUE(listedHas(candidates, kApplied));
    EXPECT_TRUE(listedHas(candidates, kCandidate));

    // The interview: its letter previewed (the recruiter's address in it as
    // typed, which pages show only through the page-safe rule), the notice
    // sent, the interview on the day's list.
    // At the day's first minute: held by now, whatever the hour the test runs.
    const std::string when = today() + " 00:00";
    // The markup in the address shows where escaping happens: the server returns it unchanged in
    // the letter, and pageSafeText has to disarm it before display.
    Notice interview(when, "示例路1号<script>alert(1)</script>");
    {
        ars::_ns1__interviewLetter req;
        req.hrId = t(kHr);
        req.relId = t(kJavaPosition);
        req.noticeVo = &interview.vo;
        ars::_ns1__interviewLetterResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().interviewLetter(&req, resp)) << a.why();
        // A null answer becomes an empty text, so the checks below fail with a message instead of
        // crashing.
        const QString letter = QString::fromUtf8(resp.return_ ? resp.return_ : "");
        EXPECT_TRUE(letter.contains(QStringLiteral("Java开发工程师"))) << letter.toStdString();
        EXPECT_TRUE(letter.contains(QString::fromStdString(when)));
        EXPECT_TRUE(letter.contains(QStringLiteral("身份证")));
        EXPECT_TRUE(letter.contains(QStringLiteral("<script>")));
        const QString page = pageSafeText(letter);
        // Looks for the opening bracket and name without the closing bracket, so a tag with
        // attributes would be caught as well.
        EXPECT_FALSE(page.contains(QLatin1Char('<') + QStringLiteral("script"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("&lt;script&gt;")));
        EXPECT_FALSE(page.contains(QLatin1Char('\n')));
    }
    {
        // Sends the very notice that was previewed, now with the resume it is for; the preview
        // needed none.
        ars::_ns1__sendInterviewInform req;
        req.hrId = t(kHr);
        req.relId = t(kJavaPosition);
        req.noticeVo = &interview.vo;
        req.resId = t(kApplied);
        ars::_ns1__sendInterviewInformResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().sendInterviewInform(&req, resp)) << a.why();
        ASSERT_TRUE(resp.return_ && *resp.return_);
    }
    {
        ars::_ns1__getInterviewResumeVos req;
        req.hrId = t(kCompany);
        req.date = t(today());
        ars::_ns1__getInterviewResumeVosResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().getInterviewResumeVos(&req, resp)) << a.why();
        bool found = false;
        // The day's list may hold other interviews, so the right one is found by its application
        // id, and the flag makes the test fail if it is missing rather than pass with nothing
        // checked.
        for (int i = 0; i < resp.__sizereturn_; ++i) {
            const ars::ns13__InterviewResumeVo* e = resp.return_[i];
            if (e && e->interviewMessageVo && str(e->interviewMessageVo->pcId) == kApplication) {
                found = true;
                EXPECT_EQ(when, str(e->interviewMessageVo->interviewTime));
                // Already "0" although no outcome was saved, as the interview's time has passed;
                // the history later words a saved "0" as 已面试.
                EXPECT_EQ("0", str(e->interviewMessageVo->interviewedFlag));
                EXPECT_EQ(kApplied, str(e->resumeVo->id));
                EXPECT_EQ("10", str(e->resumeVo->recruitStatus)) << "invited, in the first round";
                EXPECT_EQ(kJavaPosition, str(e->positionVo->id));
            }
        }
        EXPECT_TRUE(found);
    }

    // Two interview rounds, the outcome recorded, the entry notice, hired.
    EXPECT_TRUE(setStage(a, kJavaPosition, kApplied, "10"));
    // The round before was already reached through the notice, and setting it again was accepted
    // too. Both calls add a history entry, so "10" appears three times there.
    EXPECT_TRUE(setStage(a, kJavaPosition, kApplied, "11"));
    {
        Interview im(server);
        // Only the application id and the flag are filled in. The time is left null on purpose, to
        // show that a field not sent keeps its stored value.
        InterviewMessageService::ns2__InterviewMessageVo m;
        m.pcId = t(kApplication);
        m.interviewedFlag = t("0");
        InterviewMessageService::_ns1__saveInterviewMessage req;
        req.interviewMessageVo = &m;
        InterviewMessageService::_ns1__saveInterviewMessageResponse resp;
        ASSERT_EQ(SOAP_OK, im.next().saveInterviewMessage(&req, resp)) << im.why();
        ASSERT_TRUE(resp.return_ && *resp.return_);
        InterviewMessageService::_ns1__getInterviewMessage get;
        get.resId = t(kApplied);
        get.hrId = t(kHr);
        InterviewMessageService::_ns1__getInterviewMessageResponse got;
        ASSERT_EQ(SOAP_OK, im.next().getInterviewMessage(&get, got)) << im.why();
        ASSERT_NE(nullptr, got.return_);
        EXPECT_EQ("0", str(got.return_->interviewedFlag));
        EXPECT_EQ(when, str(got.return_->interviewTime)) << "kept when not sent";
    }
    // The entry notice has its own time and plain address; like the first it is previewed and then
    // sent.
    Notice entry(today() + " 09:00", "示例路1号");
    {
        ars::_ns1__injobLetter req;
        req.hrId = t(kHr);
        req.relId = t(kJavaPosition);
        req.noticeVo = &entry.vo;
        ars::_ns1__injobLetterResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().injobLetter(&req, resp)) << a.why();
        EXPECT_NE(std::string::npos, str(resp.return_).find("报到入职"));
        ars::_ns1__sendInJobInform send;
        send.hrId = t(kHr);
        send.relId = t(kJavaPosition);
        send.noticeVo = &entry.vo;
        send.resId = t(kApplied);
        ars::_ns1__sendInJobInformResponse sent;
        ASSERT_EQ(SOAP_OK, a.next().sendInJobInform(&send, sent)) << a.why();
        ASSERT_TRUE(sent.return_ && *sent.return_);
    }
    // The last forward step. The refusal that follows must leave no trace: the history checked
    // below ends with this "91".
    EXPECT_TRUE(setStage(a, kJavaPosition, kApplied, "91"));
    // Hired is final: no other stage until it is rolled back.
    EXPECT_FALSE(setStage(a, kJavaPosition, kApplied, "90", "改变主意"));

    // The next reads show it: the stage, the history, the statistics.
    {
        ars::_ns1__findResumeStatus req;
        req.hrId = t(kHr);
        req.resId = t(kApplied);
        ars::_ns1__findResumeStatusResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().findResumeStatus(&req, resp)) << a.why();
        // The seeded resume applied to four of the company's positions.
        ASSERT_EQ(4, resp.__sizereturn_);
        // A stage belongs to an application, not to a resume: one of the four rows has moved to
        // "91", while the same resume still has "-1" at the others. The counter makes sure that
        // the row was there at all.
        int java = 0;
        for (int i = 0; i < resp.__sizereturn_; ++i)
            if (str(resp.return_[i]->relId) == kJavaPosition) {
                ++java;
                EXPECT_EQ("91", str(resp.return_[i]->recruitStatus));
                EXPECT_EQ("Java开发工程师", str(resp.return_[i]->positionName));
                EXPECT_EQ("王敏", str(resp.return_[i]->hrName));
            } else {
                EXPECT_EQ("-1", str(resp.return_[i]->recruitStatus));
            }
        EXPECT_EQ(1, java);
    }
    EXPECT_TRUE(listedHas(listed(a, kJavaPosition, "91"), kApplied));
    std::vector<std::string> descriptions;
    // The notice takes the candidate into the first round.
    EXPECT_EQ((std::vector<std::string>{"-1", "0", "10", "10", "10", "11", "11", "11", "91"}),
              historyOf(a, kJavaPosition, kApplied, &descriptions));
    // The nine entries in order: applied, made a candidate, first round, interview notice, first
    // round set again, second round, outcome recorded, entry notice, hired. Actions that leave the
    // stage alone are logged with the current one, so "11" appears three times. The size is
    // checked before the entries are indexed.
    ASSERT_EQ(9u, descriptions.size());
    EXPECT_EQ("设为候选人", descriptions[1]);
    EXPECT_EQ("进入初试", descriptions[2]);
    EXPECT_EQ("发送面试通知：" + when, descriptions[3]);
    EXPECT_EQ("面试记录：已面试", descriptions[6]);
    EXPECT_EQ("录用入职", descriptions[8]);
    // Applications stay at 6, since a candidate still counts as one. One more interview and one
    // more hire give 5 and 2, and 2 of 3 planned makes 67 percent.
    const Figures after = figuresOf(a, kJavaPosition);
    EXPECT_EQ(6, after.applications);
    EXPECT_EQ(5, after.interviews);
    EXPECT_EQ(2, after.hired);
    EXPECT_EQ(67, after.rate);

    // Rolled back one stage: the answer names it, and the figures follow.
    {
        ars::_ns1__updateBackRecruitStatus req;
        req.relId = t(kJavaPosition);
        req.resId = t(kApplied);
        ars::_ns1__updateBackRecruitStatusResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().updateBackRecruitStatus(&req, resp)) << a.why();
        // The answer is the stage that holds after the step back, here the second round that
        // preceded the hire.
        EXPECT_EQ("11", str(resp.return_));
    }
    // The hire no longer counts, so the figure returns to the seeded 1 and does not stay at the
    // highest value reached.
    EXPECT_EQ(1, figuresOf(a, kJavaPosition).hired);
    EXPECT_TRUE(listedHas(listed(a, kJavaPosition, "11"), kApplied));
}

// Two stories in one test. A pair of old and new resumes is applied and checked through another
// service; then a position is pushed, listed, taken back and its letter read. The second part does
// not build on the first.
TEST_F(RecruitmentStandin, AnUpdatableResumeIsRefreshedAndAPositionPushed)
{
    namespace urs = UpdatableResumeService;
    Updatable u(server);
    urs::_ns1__getUpdatableResumeCount count;
    count.hrId = t(kHr);
    urs::_ns1__getUpdatableResumeCountResponse before;
    ASSERT_EQ(SOAP_OK, u.next().getUpdatableResumeCount(&count, before)) << u.why();
    ASSERT_NE(nullptr, before.return_);
    EXPECT_EQ(2, *before.return_);

    int one = 1, ten = 10;
    urs::ns10__HrPageVo page;
    page.pageNo = &one;
    page.pageSize = &ten;
    urs::_ns1__getUpdatableResume list;
    list.hrId = t(kHr);
    list.pageVo = &page;
    urs::_ns1__getUpdatableResumeResponse pairs;
    ASSERT_EQ(SOAP_OK, u.next().getUpdatableResume(&list, pairs)) << u.why();
    // Size and total are both 2 because the page has room for all pairs. The ASSERT protects the
    // indexing that follows.
    ASSERT_TRUE(pairs.return_ && pairs.return_->__sizeupdatableResumeVos == 2);
    EXPECT_EQ(2, *pairs.return_->totalCount);
    const urs::ns12__UpdatableResumeVo* pair = pairs.return_->updatableResumeVos[0];
    EXPECT_EQ("b7000000-0000-4000-8000-000000000001", str(pair->id));
    EXPECT_EQ("r0000000-0000-4000-8000-000000000001", str(pair->needUpdateResumeVo->id));
    EXPECT_EQ("张伟的简历（2024版）", str(pair->canUpdateResumeVo->resumeName));

    // Apply the first pair with the ids the client sends.
    urs::ns12__UpdatableResumeVo apply;
    // Only the four ids are sent back, not the two nested resumes that came with the pair. They
    // are pointers into the earlier answer, which has to stay in memory until the calls below are
    // done.
    apply.id = pair->id;
    apply.tprId = pair->tprId;
    apply.resId = pair->resId;
    apply.targetResId = pair->targetResId;
    urs::ns12__UpdatableResumeVo* applied[] = {&apply};
    urs::_ns1__updateResume req;
    req.__sizeupdatableResumeVos = 1;
    req.updatableResumeVos = applied;
    urs::_ns1__updateResumeResponse resp;
    ASSERT_EQ(SOAP_OK, u.next().updateResume(&req, resp)) << u.why();
    ASSERT_TRUE(resp.return_ && *resp.return_);
    // Applied once only.
    ASSERT_EQ(SOAP_OK, u.next().updateResume(&req, resp)) << u.why();
    // The same request again is a successful call with the answer false: the pair is used up after
    // its first use.
    EXPECT_FALSE(resp.return_ && *resp.return_);
    urs::_ns1__getUpdatableResumeCountResponse after;
    ASSERT_EQ(SOAP_OK, u.next().getUpdatableResumeCount(&count, after)) << u.why();
    EXPECT_EQ(1, *after.return_);

    // The talent-pool entry now holds the newer resume.
    {
        SyncService::SyncServiceSoap11BindingProxy sync;
        const std::string url = server.url("/hr/services/SyncService.SyncServiceHttpSoap11Endpoint/");
        // One call does not need the Client wrapper, so the proxy is prepared by hand. Asking a
        // different service shows that the change reached the stored pool entry and not just the
        // answer of the updating service.
        qk::soap::prepareProxy(sync, SyncService::serviceDescription(), url.c_str());
        char* tprs[] = {t("q0000000-0000-4000-8000-000000000001")};
        SyncService::_ns1__queryHrResumeByTprIds q;
        q.tprIds = tprs;
        q.__sizetprIds = 1;
        q.hrId = t(kHr);
        SyncService::_ns1__queryHrResumeByTprIdsResponse got;
        ASSERT_EQ(SOAP_OK, sync.queryHrResumeByTprIds(&q, got)) << qk::soap::errorText(&sync);
        ASSERT_EQ(1, got.__sizereturn_);
        // The entry is found by its own id, which did not change; only the resume behind it is
        // new. The pair named r0000000-0000-4000-8000-000000000001 as the one to update.
        EXPECT_EQ("r7000000-0000-4000-8000-000000000001", str(got.return_[0]->resumeVo->id));
    }

    // Push the C++ position to three job seekers: one new, one pushed
    // before, one unknown.
    namespace pps = PushPositionsService;
    Push p(server);
    pps::ns12__PositionVo position;
    position.id = t(kCppPosition);
    // The order matters: the results come back one for each id in the order sent, so index 0 is
    // the new one, 1 the one pushed before and 2 the unknown one.
    const std::string ids = resumeId(610) + ";" + resumeId(609) + ";no-such-resume";
    pps::_ns1__pushPosition push;
    push.positionVo = &position;
    push.resIds = t(ids);
    push.sendType = t("1");
    pps::_ns1__pushPositionResponse pushed;
    ASSERT_EQ(SOAP_OK, p.next().pushPosition(&push, pushed)) << p.why();
    // One bad id does not fail the others or the call; each failure is told in its own entry, with
    // a cause.
    ASSERT_EQ(3, pushed.__sizereturn_);
    EXPECT_EQ("成功", str(pushed.return_[0]->status));
    EXPECT_EQ("失败", str(pushed.return_[1]->status));
    EXPECT_EQ("已推送过该职位", str(pushed.return_[1]->failureCause));
    EXPECT_EQ("简历不存在", str(pushed.return_[2]->failureCause));

    // Asks the server anew each time it is called, so it can be used before and after the
    // deletion. It returns copies of the ids.
    auto pushedResumes = [&] {
        int first = 1, many = 50;
        pps::ns11__HrPageVo pageVo;
        pageVo.pageNo = &first;
        pageVo.pageSize = &many;
        pps::_ns1__getPushPositionResumes r;
        r.posId = t(kCppPosition);
        r.page = &pageVo;
        auto* got = soap_new__ns1__getPushPositionResumesResponse(&p.proxy);
        EXPECT_EQ(SOAP_OK, p.next().getPushPositionResumes(&r, *got)) << p.why();
        std::vector<std::string> out;
        for (int i = 0; got->return_ && i < got->return_->__sizeresumeVos; ++i)
            out.push_back(str(got->return_->resumeVos[i]->id));
        return out;
    };
    auto has = [](const std::vector<std::string>& v, const std::string& id) {
        return std::find(v.begin(), v.end(), id) != v.end();
    };
    // The pushes only: the earlier one and the new one. The platform's two
    // recommendations for the position are not pushes, and a push is no
    // recommendation.
    const auto listedNow = pushedResumes();
    // The order is checked as well: the resume just pushed comes before the one pushed earlier.
    EXPECT_EQ((std::vector<std::string>{resumeId(610), resumeId(609)}), listedNow);
    EXPECT_FALSE(has(listedNow, resumeId(602)));
    EXPECT_FALSE(has(listedNow, resumeId(612)));
    {
        // The opposite view of the same position: this operation lists the recommended resumes, so
        // 602 and 612 are here and the pushed 610 is not.
        pps::_ns1__getHrResumeVos all;
        all.hrId = t(kHr);
        all.relId = t(kCppPosition);
        pps::_ns1__getHrResumeVosResponse recommended;
        ASSERT_EQ(SOAP_OK, p.next().getHrResumeVos(&all, recommended)) << p.why();
        std::vector<std::string> ids;
        for (int i = 0; i < recommended.__sizereturn_; ++i)
            ids.push_back(str(recommended.return_[i]->id));
        EXPECT_TRUE(has(ids, resumeId(602)) && has(ids, resumeId(612)));
        EXPECT_FALSE(has(ids, resumeId(610)));
    }
    // Taking a push back leaves a recommendation of the same resume alone.
    {
        pps::_ns1__deletePushResume del;
        del.relId = t(kCppPosition);
        // Kept in a named string, because the request holds only a pointer to its text until the
        // call is made.
        const std::string recommendedOnly = resumeId(602);
        del.resId = t(recommendedOnly);
        pps::_ns1__deletePushResumeResponse deleted;
        ASSERT_EQ(SOAP_OK, p.next().deletePushResume(&del, deleted)) << p.why();
        ASSERT_EQ(1, deleted.__sizereturn_);
        // The call succeeds and the refusal is in the entry. The resume is linked to the position,
        // but by a recommendation and not by a push.
        EXPECT_EQ("失败", str(deleted.return_[0]->status));
    }
    // Now a resume that really was pushed. Together with the refusal above this shows that the
    // kind of link decides, not the mere presence of one.
    pps::_ns1__deletePushResume del;
    del.relId = t(kCppPosition);
    const std::string gone = resumeId(610);
    del.resId = t(gone);
    pps::_ns1__deletePushResumeResponse deleted;
    ASSERT_EQ(SOAP_OK, p.next().deletePushResume(&del, deleted)) << p.why();
    ASSERT_EQ(1, deleted.__sizereturn_);
    EXPECT_EQ("成功", str(deleted.return_[0]->status));
    EXPECT_FALSE(has(pushedResumes(), resumeId(610)));

    // The letter that goes with the position.
    pps::_ns1__applicationLetter letter;
    letter.positionVo = &position;
    pps::_ns1__applicationLetterResponse text;
    ASSERT_EQ(SOAP_OK, p.next().applicationLetter(&letter, text)) << p.why();
    EXPECT_NE(std::string::npos, str(text.return_).find("示例科技有限公司正在招聘“C++开发工程师”"));
}

TEST_F(RecruitmentStandin, CountersListsFilesForwardsAndDeletions)
{
    Applicant a(server);
    // Takes the operation as a member pointer. The parentheses around a.next().*op are required,
    // because a call binds more tightly than the .* operator. A missing answer becomes -1, which
    // no count can be.
    auto counter = [&](int (ars::ApplicantResumeServiceSoap11BindingProxy::*op)(
                       ars::_ns1__getReleasePositionCount*, ars::_ns1__getReleasePositionCountResponse&)) {
        ars::_ns1__getReleasePositionCount req;
        req.hrId = t(kCompany);
        ars::_ns1__getReleasePositionCountResponse resp;
        EXPECT_EQ(SOAP_OK, (a.next().*op)(&req, resp)) << a.why();
        return resp.return_ ? *resp.return_ : -1;
    };
    EXPECT_EQ(4, counter(&ars::ApplicantResumeServiceSoap11BindingProxy::getReleasePositionCount));
    {
        ars::_ns1__getPausePositionCount req;
        req.hrId = t(kCompany);
        ars::_ns1__getPausePositionCountResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().getPausePositionCount(&req, resp)) << a.why();
        EXPECT_EQ(2, *resp.return_);
        ars::_ns1__getExpiredPositionCount ended;
        ended.hrId = t(kCompany);
        ars::_ns1__getExpiredPositionCountResponse endedResp;
        ASSERT_EQ(SOAP_OK, a.next().getExpiredPositionCount(&ended, endedResp)) << a.why();
        // Only a lower bound is checked, unlike the exact numbers of released and paused positions
        // above.
        EXPECT_GE(*endedResp.return_, 2);
    }

    // Position lists by state, page by page.
    auto positions = [&](const char* state, int pageNo, int pageSize, LONG64* total) {
        ars::ns12__SearcherVo searcher;
        searcher.hrId = t(kCompany);
        ars::ns12__HrPageVo page;
        page.pageNo = &pageNo;
        page.pageSize = &pageSize;
        ars::_ns1__getPositionListInfos req;
        req.searcher = &searcher;
        req.positionStatus = t(state);
        req.page = &page;
        auto* resp = soap_new__ns1__getPositionListInfosResponse(&a.proxy);
        EXPECT_EQ(SOAP_OK, a.next().getPositionListInfos(&req, *resp)) << a.why();
        *total = resp->return_ && resp->return_->totalCount ? *resp->return_->totalCount : -1;
        return resp->return_ ? resp->return_->__sizepositionVos : -1;
    };
    LONG64 total = 0;
    // Page 2 with three rows to a page holds rows 4 to 6 of 11, so it is full; only the fourth
    // page would be short, with two rows.
    EXPECT_EQ(3, positions("-1", 2, 3, &total));
    EXPECT_EQ(11, total); // the company's live positions
    // The state "1" gives as many rows as the counter of released positions above, and "2" as many
    // as that of paused ones.
    EXPECT_EQ(4, positions("1", 1, 20, &total));
    EXPECT_EQ(2, positions("2", 1, 20, &total));

    // The candidate list of a stage and the statistics as files.
    {
        ars::_ns1__getPositionCandicateFile req;
        req.posId = t(kJavaPosition);
        req.recruitStatus = t("91");
        ars::_ns1__getPositionCandicateFileResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().getPositionCandicateFile(&req, resp)) << a.why();
        ASSERT_NE(nullptr, resp.return_);
        // The file is a counted block of bytes without a closing zero, so its size has to be
        // passed along.
        const std::string file(reinterpret_cast<const char*>(resp.return_->__ptr), resp.return_->__size);
        // A spreadsheet file (comma-separated, UTF-8 with its mark) that
        // names the codes.
        EXPECT_EQ(0u, file.find("\xEF\xBB\xBF\"姓名\",")) << file;
        EXPECT_NE(std::string::npos, file.find("\"高峰\",")) << file;
        EXPECT_NE(std::string::npos, file.find("\"入职\",")) << file;
        // This applicant has applied but was not hired, so a file for stage "91" must not list it.
        // It would appear if the stage were ignored.
        EXPECT_EQ(std::string::npos, file.find("冯雪")) << file;
    }
    {
        ars::ns12__SearcherVo searcher;
        searcher.hrId = t(kCompany);
        ars::_ns1__getRecruitStatisticFile req;
        req.searcherVo = &searcher;
        ars::_ns1__getRecruitStatisticFileResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().getRecruitStatisticFile(&req, resp)) << a.why();
        ASSERT_NE(nullptr, resp.return_);
        const std::string file(reinterpret_cast<const char*>(resp.return_->__ptr), resp.return_->__size);
        // One row checked as a whole: planned 3, applications 6, interviews 4 and hires 1, the
        // same figures that the statistics call gives for this position on fresh seed data.
        EXPECT_NE(std::string::npos,
                  file.find("\"Java开发工程师\",\"2024-03-12 09:00:00\",\"招聘中\",\"3\",\"6\",\"4\",\"1\""))
            << file;
        EXPECT_EQ(std::string::npos, file.find("测试工程师")) << "never released";
    }

    // The interview number, set and read back.
    {
        ars::_ns1__getInterviewNum get;
        get.hrId = t(kHr);
        ars::_ns1__getInterviewNumResponse num;
        ASSERT_EQ(SOAP_OK, a.next().getInterviewNum(&get, num)) << a.why();
        EXPECT_EQ(2, *num.return_);
        int three = 3;
        // The new value differs from the seeded 2, so reading 3 afterwards can only come from this
        // call.
        ars::_ns1__setInterviewNum set;
        set.hrId = t(kHr);
        set.interviewNum = &three;
        ars::_ns1__setInterviewNumResponse ok;
        ASSERT_EQ(SOAP_OK, a.next().setInterviewNum(&set, ok)) << a.why();
        EXPECT_TRUE(*ok.return_);
        ASSERT_EQ(SOAP_OK, a.next().getInterviewNum(&get, num)) << a.why();
        EXPECT_EQ(3, *num.return_);
    }
    // Tomorrow's seeded interview is pending; the others are rounds gone by
    // that nobody recorded.
    {
        ars::_ns1__getPendingInterviewResumeVos req;
        req.hrId = t(kCompany);
        req.date = t(today());
        ars::_ns1__getPendingInterviewResumeVosResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().getPendingInterviewResumeVos(&req, resp)) << a.why();
        int ahead = 0;
        for (int i = 0; i < resp.__sizereturn_; ++i) {
            // The first ten characters are the date. Both sides have the same fixed-width form, so
            // the text comparison below orders them by day.
            const std::string when = str(resp.return_[i]->interviewMessageVo->interviewTime).substr(0, 10);
            if (when < today()) {
                continue;
            }
            ++ahead;
            EXPECT_EQ("y7000000-0000-4000-8000-000000060602", str(resp.return_[i]->interviewMessageVo->pcId));
            EXPECT_EQ(kFrontEndPosition, str(resp.return_[i]->positionVo->id));
        }
        // Without this count the loop would pass on a list that has no interview from today on.
        EXPECT_EQ(1, ahead);
    }

    // Forwards to contact persons: every address must be one.
    {
        ars::_ns1__transmitResumes req;
        req.relId = t(kJavaPosition);
        req.resIds = t(kCandidate);
        req.emails = t("lihua@company.example.com;hr_demo@company.example.com");
        ars::_ns1__transmitResumesResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().transmitResumes(&req, resp)) << a.why();
        EXPECT_TRUE(*resp.return_);
        // One bad address refuses the whole forward, including the good address beside it, and
        // nothing is logged for it: further down the entry before the last is still the first
        // forward.
        req.emails = t("lihua@company.example.com;not an address");
        ASSERT_EQ(SOAP_OK, a.next().transmitResumes(&req, resp)) << a.why();
        EXPECT_FALSE(*resp.return_);
        // The sibling operation for a single resume, with a resId in place of the list and the
        // recruiter's id added.
        ars::_ns1__transmitTheResumes other;
        other.relId = t(kCppPosition);
        other.resId = t("r0000000-0000-4000-8000-000000000003");
        other.emails = t("lihua@company.example.com");
        other.hrId = t(kHr);
        ars::_ns1__transmitTheResumesResponse otherResp;
        ASSERT_EQ(SOAP_OK, a.next().transmitTheResumes(&other, otherResp)) << a.why();
        EXPECT_TRUE(*otherResp.return_);
    }
    // An interview arranged by other means.
    {
        ars::_ns1__setOtherInterviewInform req;
        req.hrId = t(kHr);
        req.relId = t(kJavaPosition);
        req.resId = t(kCandidate);
        ars::_ns1__setOtherInterviewInformResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().setOtherInterviewInform(&req, resp)) << a.why();
        EXPECT_TRUE(*resp.return_);
        // Every member is null here. The server answers false and raises no fault, and since resp
        // is used again this false replaces the earlier true.
        ars::_ns1__setOtherInterviewInform empty;
        ASSERT_EQ(SOAP_OK, a.next().setOtherInterviewInform(&empty, resp)) << a.why();
        EXPECT_FALSE(*resp.return_);
    }
    std::vector<std::string> descriptions;
    historyOf(a, kJavaPosition, kCandidate, &descriptions);
    ASSERT_FALSE(descriptions.empty());
    // The size is needed before the next check: with fewer than two entries, size() - 2 would wrap
    // around to a huge index.
    ASSERT_GE(descriptions.size(), 2u);
    EXPECT_EQ("转发给：lihua@company.example.com;hr_demo@company.example.com", descriptions[descriptions.size() - 2]);
    EXPECT_EQ("已另行通知面试", descriptions.back());

    // Deletions: each list deletes only its own kind of application.
    {
        // One id of each kind in one request: the first is still just applied, the second a
        // candidate by now. The deletion works entry by entry, so the first goes and the second
        // stays, ready to be deleted by the operation for candidates.
        const std::string both = std::string(kApplied) + ";" + kCandidate;
        ars::_ns1__deleteApplicantResume req;
        req.relId = t(kJavaPosition);
        req.resId = t(both);
        ars::_ns1__deleteApplicantResumeResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().deleteApplicantResume(&req, resp)) << a.why();
        ASSERT_EQ(2, resp.__sizereturn_);
        EXPECT_EQ("成功", str(resp.return_[0]->status));
        EXPECT_EQ("失败", str(resp.return_[1]->status));
        EXPECT_EQ("不是该职位的应聘简历", str(resp.return_[1]->failureCause));
        ars::_ns1__deletePositionCandidate cand;
        cand.relId = t(kJavaPosition);
        cand.resId = t(kCandidate);
        ars::_ns1__deletePositionCandidateResponse candResp;
        ASSERT_EQ(SOAP_OK, a.next().deletePositionCandidate(&cand, candResp)) << a.why();
        ASSERT_EQ(1, candResp.__sizereturn_);
        EXPECT_EQ("成功", str(candResp.return_[0]->status));
    }
    EXPECT_FALSE(listedHas(listed(a, kJavaPosition, nullptr), kApplied));
    EXPECT_FALSE(listedHas(listed(a, kJavaPosition, "0"), kCandidate));
    // Both deletions count: 6 seeded applications less the applied one and the candidate.
    EXPECT_EQ(4, figuresOf(a, kJavaPosition).applications);

    // A move: a resume of another position becomes a candidate here.
    {
        // The hired resume is moved to a position it never applied to. Its history there therefore
        // starts at "0", with no "-1" before it.
        ars::_ns1__setToARPositionCandidate req;
        req.hrId = t(kHr);
        req.relId = t(kFrontEndPosition);
        req.resId = t(kHired);
        ars::_ns1__setToARPositionCandidateResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().setToARPositionCandidate(&req, resp)) << a.why();
        EXPECT_TRUE(*resp.return_);
        std::vector<std::string> moved;
        EXPECT_EQ(std::vector<std::string>{"0"}, historyOf(a, kFrontEndPosition, kHired, &moved));
        // From the position it reached last (the seeded hire at 客服专员).
        EXPECT_EQ("从职位“客服专员”转为候选人", moved.at(0));
    }

    // Resumes recommended for a position become its candidates; others not.
    {
        ars::_ns1__setToPushPositionCandidate req;
        req.relId = t(kCppPosition);
        // Resume 602 is linked to the position by a recommendation, as the push test shows. 603 is
        // not, and the same call refuses it with false.
        const std::string recommended = resumeId(602);
        req.resIds = t(recommended);
        ars::_ns1__setToPushPositionCandidateResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().setToPushPositionCandidate(&req, resp)) << a.why();
        EXPECT_TRUE(*resp.return_);
        EXPECT_TRUE(listedHas(listed(a, kCppPosition, "0"), recommended));
        const std::string never = resumeId(603);
        req.resIds = t(never);
        ASSERT_EQ(SOAP_OK, a.next().setToPushPositionCandidate(&req, resp)) << a.why();
        EXPECT_FALSE(*resp.return_);
    }
    // A plain notice needs a title and a content.
    {
        ars::_ns1__sendNotice req;
        req.hrId = t(kHr);
        req.resId = t(kHired);
        req.sendType = t("2");
        req.title = t("到岗安排");
        req.content = t("请于周一报到。");
        ars::_ns1__sendNoticeResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().sendNotice(&req, resp)) << a.why();
        EXPECT_TRUE(*resp.return_);
        // A single blank counts as no title. The content from before is still set, so the title
        // alone causes the refusal.
        req.title = t(" ");
        ASSERT_EQ(SOAP_OK, a.next().sendNotice(&req, resp)) << a.why();
        EXPECT_FALSE(*resp.return_);
    }
    // An import names a folder of the file server, never a local path; one
    // that holds no upload imports nothing.
    {
        ars::_ns1__importPositinResume req;
        req.relId = t(kJavaPosition);
        req.filePath = t("/import/2024-4-1(9-5-7-12)/");
        ars::_ns1__importPositinResumeResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().importPositinResume(&req, resp)) << a.why();
        ASSERT_NE(nullptr, resp.return_);
        EXPECT_FALSE(*resp.return_->flag);
        // A folder without an upload is no error: the call succeeds and reports that nothing was
        // imported.
        EXPECT_EQ(0, *resp.return_->successNum);
        // One path climbs out with dots, one lies outside the import folder and one goes a level
        // deeper than allowed. These are refused with a fault, unlike the well-formed path above,
        // which only finds nothing.
        for (const char* path : {"/import/../etc/", "/etc/passwd", "/import/a/b/"}) {
            req.filePath = t(path);
            EXPECT_NE(SOAP_OK, a.next().importPositinResume(&req, resp)) << path;
        }
    }
}

TEST_F(RecruitmentStandin, RecommendationsAndFriendsPositions)
{
    namespace pps = PushPositionsService;
    Push p(server);
    {
        pps::_ns1__getSysRecommendResume req;
        req.receiveMessageId = t("m7000000-0000-4000-8000-000000000001");
        pps::_ns1__getSysRecommendResumeResponse resp;
        ASSERT_EQ(SOAP_OK, p.next().getSysRecommendResume(&req, resp)) << p.why();
        // One system message can announce several events, each with its own number of resumes. The
        // first event's id is used again below to fetch the resumes it counts.
        ASSERT_EQ(2, resp.__sizereturn_);
        EXPECT_EQ("e7000000-0000-4000-8000-000000000001", str(resp.return_[0]->eventId));
        EXPECT_EQ(kCppPosition, str(resp.return_[0]->relId));
        EXPECT_EQ(2, *resp.return_[0]->total);
        EXPECT_EQ(1, *resp.return_[1]->total);
    }
    {
        int one = 1, ten = 10;
        pps::ns11__HrPageVo page;
        page.pageNo = &one;
        page.pageSize = &ten;
        pps::_ns1__getResume req;
        req.page = &page;
        req.relId = t(kCppPosition);
        req.eventId = t("e7000000-0000-4000-8000-000000000001");
        pps::_ns1__getResumeResponse resp;
        ASSERT_EQ(SOAP_OK, p.next().getResume(&req, resp)) << p.why();
        ASSERT_NE(nullptr, resp.return_);
        // The same 2 that the event gave as its total.
        EXPECT_EQ(2, *resp.return_->totalCount);
        // The platform's resumes, never exchanged: no contact, and the row says so.
        for (int i = 0; i < resp.return_->__sizeresumeVos; ++i) {
            const auto* vo = resp.return_->resumeVos[i];
            // Null, not empty: the contact is left out of the answer. The next check also guards
            // the nested seeker before its e-mail is read.
            EXPECT_EQ(nullptr, vo->mobilePhone) << str(vo->id);
            ASSERT_NE(nullptr, vo->jobSeekerVo);
            EXPECT_EQ(nullptr, vo->jobSeekerVo->email) << str(vo->id);
            EXPECT_EQ("0", str(vo->isShowContact)) << str(vo->id);
        }
        pps::_ns1__getHrResumeVos all;
        all.hrId = t(kHr);
        all.relId = t(kCppPosition);
        pps::_ns1__getHrResumeVosResponse allResp;
        ASSERT_EQ(SOAP_OK, p.next().getHrResumeVos(&all, allResp)) << p.why();
        // Asked by position instead of by event, the resumes recommended for it are again two.
        EXPECT_EQ(2, allResp.__sizereturn_);
    }
    {
        pps::_ns1__getDailyRecommendResumeBy req;
        req.accId = t(kAccount);
        req.date = t(today());
        pps::_ns1__getDailyRecommendResumeByResponse resp;
        ASSERT_EQ(SOAP_OK, p.next().getDailyRecommendResumeBy(&req, resp)) << p.why();
        ASSERT_EQ(3, resp.__sizereturn_);
        for (int i = 0; i < resp.__sizereturn_; ++i) {
            EXPECT_FALSE(str(resp.return_[i]->positionName).empty());
            // The daily list withholds the telephone number in the same way as the resumes of an
            // event.
            EXPECT_EQ(nullptr, resp.return_[i]->mobilePhone) << str(resp.return_[i]->id);
        }
    }
    {
        pps::_ns1__updateRecommend req;
        req.recommendId = t("e7000000-0000-4000-8000-000000000001");
        pps::_ns1__updateRecommendResponse resp;
        ASSERT_EQ(SOAP_OK, p.next().updateRecommend(&req, resp)) << p.why();
        EXPECT_TRUE(*resp.return_);
        req.recommendId = t("e7000000-0000-4000-8000-000000000661");
        ASSERT_EQ(SOAP_OK, p.next().updateRecommend(&req, resp)) << p.why();
        EXPECT_FALSE(*resp.return_) << "another company's event";
    }
    // Asking for recommendations: the fitting resumes of the pool and of the
    // company not linked to the position yet become a new event, once.
    {
        // Called before and after the request; the difference between the two lists is what the
        // new event must count.
        auto recommended = [&] {
            pps::_ns1__getHrResumeVos all;
            all.hrId = t(kHr);
            all.relId = t(kJavaPosition);
            pps::_ns1__getHrResumeVosResponse allResp;
            EXPECT_EQ(SOAP_OK, p.next().getHrResumeVos(&all, allResp)) << p.why();
            std::vector<std::string> ids;
            for (int i = 0; i < allResp.__sizereturn_; ++i)
                ids.push_back(str(allResp.return_[i]->id));
            return ids;
        };
        const auto before = recommended();
        pps::_ns1__recommendPositionResume req;
        // The request names the recruiter by the take-office id, while the list above is asked for
        // with the HR user id; both mean the same user.
        req.hrId = t(kTakeOffice);
        req.relId = t(kJavaPosition);
        pps::_ns1__recommendPositionResumeResponse resp;
        ASSERT_EQ(SOAP_OK, p.next().recommendPositionResume(&req, resp)) << p.why();
        const auto after = recommended();
        ASSERT_GT(after.size(), before.size());
        // The answer names the system message that announces the event, as
        // the recommendation pop-up opens it.
        const std::string message = str(resp.return_);
        ASSERT_FALSE(message.empty());
        {
            pps::_ns1__getSysRecommendResume events;
            events.receiveMessageId = t(message);
            pps::_ns1__getSysRecommendResumeResponse eventsResp;
            ASSERT_EQ(SOAP_OK, p.next().getSysRecommendResume(&events, eventsResp)) << p.why();
            ASSERT_EQ(1, eventsResp.__sizereturn_);
            EXPECT_EQ(kJavaPosition, str(eventsResp.return_[0]->relId));
            ASSERT_NE(nullptr, eventsResp.return_[0]->total);
            // The announced total has to equal the growth of the list: if it went from no resumes
            // to five, the event must say 5.
            EXPECT_EQ(int(after.size() - before.size()), *eventsResp.return_[0]->total);
        }
        EXPECT_NE(after.end(), std::find(after.begin(), after.end(), resumeId(604))) << "吴昊 hopes for Java";
        ASSERT_EQ(SOAP_OK, p.next().recommendPositionResume(&req, resp)) << p.why();
        // The first request linked all fitting resumes to the position, so the second finds none
        // left. It makes no event and answers with an empty text, not with a null one.
        EXPECT_EQ("", str(resp.return_));
    }
    // A friend's position that the recruiter's own pool fits.
    {
        pps::_ns1__getRecommendFriendsAndPosition req;
        req.accId = t(kAccount);
        req.date = t(today());
        pps::_ns1__getRecommendFriendsAndPositionResponse resp;
        ASSERT_EQ(SOAP_OK, p.next().getRecommendFriendsAndPosition(&req, resp)) << p.why();
        ASSERT_EQ(1, resp.__sizereturn_);
        const pps::ns11__RecommendFriendsAndPositionVo* e = resp.return_[0];
        EXPECT_EQ("Zhao Qiang", str(e->friendInfoVo->nickName));
        EXPECT_EQ("另一家招聘公司", str(e->friendInfoVo->comName));
        EXPECT_EQ("p7000000-0000-4000-8000-000000000661", str(e->positionVo->id));
        // The pool's resumes hoping for C++ work, 张伟 among them.
        ASSERT_GE(e->__sizeresumeVos, 1);
        // The pool may hold further fitting resumes, so one known resume is looked for and the
        // exact number is left open here.
        bool zhangWei = false;
        for (int i = 0; i < e->__sizeresumeVos; ++i)
            zhangWei = zhangWei || str(e->resumeVos[i]->jobSeekerVo->name) == "张伟";
        EXPECT_TRUE(zhangWei);
        // The line asked for next has to state this very number, so the list and the text must
        // agree on what fits.
        const int fitting = e->__sizeresumeVos;
        pps::_ns1__getRecommendResumeMessage message;
        message.accId = t(kAccount);
        message.date = t(today());
        pps::_ns1__getRecommendResumeMessageResponse text;
        ASSERT_EQ(SOAP_OK, p.next().getRecommendResumeMessage(&message, text)) << p.why();
        EXPECT_EQ("您有" + std::to_string(fitting) + "份简历符合好友发布的招聘要求", str(text.return_));
    }
    {
        Applicant a(server);
        // The same friend's offers, reached by a keyword through the applicant service. Empty
        // dates do not keep the position from being found.
        ars::_ns1__searchFriendPositions req;
        req.hrId = t(kHr);
        req.keyWord = t("C++");
        req.startDate = t("");
        req.endDate = t("");
        ars::_ns1__searchFriendPositionsResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().searchFriendPositions(&req, resp)) << a.why();
        ASSERT_EQ(1, resp.__sizereturn_);
        EXPECT_EQ("C++开发工程师", str(resp.return_[0]->positionVo->positionName));
        EXPECT_EQ("hr_rival", str(resp.return_[0]->friendInfoVo->userInfoVo->accountName));
    }
}

// The main window's line on friends' positions that the pool fits, as the
// platform answers it on `date`.
std::string recommendationLine(Push& p, const std::string& date)
{
    namespace pps = PushPositionsService;
    pps::_ns1__getRecommendResumeMessage req;
    req.accId = t(kAccount);
    req.date = t(date);
    pps::_ns1__getRecommendResumeMessageResponse resp;
    EXPECT_EQ(SOAP_OK, p.next().getRecommendResumeMessage(&req, resp)) << p.why();
    // Where nothing fits the expected answer is an empty text. A null one would show as <null> and
    // fail the comparison.
    return str(resp.return_);
}

// What the line says of `n` fitting resumes: nothing when none fit.
std::string lineSaying(long long n)
{
    // Zero has no sentence of its own: the result is then empty, as the server's answer is. Two,
    // for example, gives 您有2份简历符合好友发布的招聘要求.
    return n ? "您有" + std::to_string(n) + "份简历符合好友发布的招聘要求" : std::string();
}

// The platform's database on a connection of the test's own, beside the
// server's; the connection goes with it.
struct PlatformRows
{
    // Sets the connection up without opening it, since a constructor cannot end a test; each test
    // opens it and checks the result.
    explicit PlatformRows(const QString& path)
    {
        db.setDatabaseName(path);
        // The server works on the same file at the same time. With the timeout SQLite waits up to
        // ten seconds for a lock instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    }
    ~PlatformRows()
    {
        // The order matters to Qt: a connection may only be removed by name when no handle to it
        // is left, so the member is closed and then replaced by an empty one first. Queries on it
        // have to be gone too, which holds when they are declared after this object.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnection);
    }
    // A copy would share the connection and remove it a second time.
    PlatformRows(const PlatformRows&) = delete;
    PlatformRows& operator=(const PlatformRows&) = delete;

    // A single fixed name, so only one of these objects may exist at a time; adding a second under
    // the same name would replace the first one's connection.
    static inline const QString kConnection = QStringLiteral("platform-rows");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
};

// The main window's line on friends' positions that the pool fits follows
// every change it depends on, whichever way the row changed: a wish, the
// pool, a share for the position, the position itself.
TEST_F(RecruitmentStandin, TheRecommendationLineFollowsWhatItCounts)
{
    namespace pps = PushPositionsService;
    // The rows are changed directly in the file, past the server's operations. The line can only
    // be right if the server notices changes it did not make itself.
    Push p(server);
    const auto line = [&] { return recommendationLine(p, today()); };
    std::vector<std::string> fitting;
    QString position;
    {
        pps::_ns1__getRecommendFriendsAndPosition req;
        req.accId = t(kAccount);
        req.date = t(today());
        pps::_ns1__getRecommendFriendsAndPositionResponse resp;
        ASSERT_EQ(SOAP_OK, p.next().getRecommendFriendsAndPosition(&req, resp)) << p.why();
        ASSERT_EQ(1, resp.__sizereturn_);
        // Position and resumes are taken from the server's own answer, so the changes below hit
        // exactly what the line counts.
        position = QString::fromStdString(str(resp.return_[0]->positionVo->id));
        for (int i = 0; i < resp.return_[0]->__sizeresumeVos; ++i)
            fitting.push_back(str(resp.return_[0]->resumeVos[i]->id));
    }
    // The expected numbers below all start from two, and both entries are indexed next.
    ASSERT_EQ(fitting.size(), 2u);
    EXPECT_EQ(lineSaying(2), line());
    EXPECT_EQ(lineSaying(2), line()) << "asked again, unchanged";

    const QString first = QString::fromStdString(fitting[0]);
    const QString second = QString::fromStdString(fitting[1]);
    // One change, the values for its placeholders in order, and how many resumes the line must
    // count afterwards.
    struct Change
    {
        const char* what;
        QString sql;
        QVariantList values;
        size_t fitting;
    };
    // The rows build on one another and may not be reordered. From 2 the count goes to 1, 2, 0, 2,
    // 1, 0, 1 and 0. The position's kind is spoilt by an added x and restored by cutting one
    // character off, so its original value need not be known here. After the second resume has
    // left the pool only the first remains, and sharing it brings the count to zero.
    const Change changes[] = {
        {"a resume hopes for other work",
         QStringLiteral("UPDATE resume SET hope_professional = '行政' WHERE id = ?"),
         {first},
         1},
        {"it hopes for the work again",
         QStringLiteral("UPDATE resume SET hope_professional = 'C++' WHERE id = ?"),
         {first},
         2},
        {"the position asks for other work",
         QStringLiteral("UPDATE position SET name = '会计', kind = kind || 'x' WHERE id = ?"),
         {position},
         0},
        {"it asks for the work again",
         QStringLiteral("UPDATE position SET name = 'C++开发工程师', kind = substr(kind, 1, length(kind) - 1) "
                        "WHERE id = ?"),
         {position},
         2},
        {"a resume leaves the pool",
         QStringLiteral("UPDATE catalog_resume SET del_flag = '1' WHERE resume_id = ?"),
         {second},
         1},
        {"the friendship that shows the position ends",
         QStringLiteral("UPDATE friend SET del_flag = '2' WHERE account_id = ? AND del_flag = '0'"),
         {QString::fromLatin1(kAccount)},
         0},
        {"it is made again",
         QStringLiteral("UPDATE friend SET del_flag = '0' WHERE account_id = ? AND del_flag = '2'"),
         {QString::fromLatin1(kAccount)},
         1},
        {"the other is shared for the position",
         QStringLiteral("INSERT INTO share_message_resume (msg_id, resume_id, position_id) SELECT id, ?, ? "
                        "FROM share_message WHERE send_hr_id = ? AND del_flag = '0' LIMIT 1"),
         {first, position, QString::fromLatin1(kHr)},
         0},
    };
    {
        PlatformRows rows(server.databasePath());
        QSqlDatabase& db = rows.db;
        ASSERT_TRUE(db.open());
        for (const Change& c : changes) {
            SCOPED_TRACE(c.what);
            QSqlQuery q(db);
            ASSERT_TRUE(q.prepare(c.sql)) << q.lastError().text().toStdString();
            for (const QVariant& v : c.values)
                q.addBindValue(v);
            // No transaction is opened, so SQLite commits each statement by itself and the server
            // sees the change at its next request.
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            // A statement that matches no row would leave the line as it was, and the rows that
            // expect a new number would fail for a misleading reason.
            ASSERT_GT(q.numRowsAffected(), 0);
            EXPECT_EQ(lineSaying(c.fitting), line());
        }
    }
}

// A new day counts the pool again only when what the day changes moved: a
// friend's position that ends or starts. The line kept from the day before
// is marked, so that an answer without a count shows as the mark.
TEST_F(RecruitmentStandin, ANewDayCountsThePoolOnlyWhenItsPositionsChanged)
{
    Push p(server);
    const auto line = [&](const std::string& date) { return recommendationLine(p, date); };
    const QDate day = QDate::currentDate();
    const std::string thisDay = day.toString(Qt::ISODate).toStdString();
    const std::string tomorrow = day.addDays(1).toString(Qt::ISODate).toStdString();
    // Asking for today also makes the server store its line. The marks below need that stored row,
    // and the text is compared once more at the end.
    const std::string counted = line(thisDay);
    ASSERT_FALSE(counted.empty());

    {
        PlatformRows rows(server.databasePath());
        QSqlDatabase& db = rows.db;
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // ASSERT can only be used in a function that returns nothing. In a lambda it leaves just
        // the lambda, with the failure recorded for the test.
        const auto run = [&](const QString& sql) {
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            ASSERT_GT(q.numRowsAffected(), 0) << sql.toStdString();
            // Ends the statement, so that this connection holds nothing open while the server is
            // asked for its line.
            q.finish();
        };
        // The server would not write this text itself, so its appearance in an answer proves that
        // the stored line was used.
        run(QStringLiteral("UPDATE recommend_line SET answer = 'kept' WHERE hr_id = '%1'").arg(QLatin1String(kHr)));
        EXPECT_EQ("kept", line(tomorrow)) << "the same positions, the same pool: nothing to count";
        // The friend's position ends today: tomorrow has none of it.
        run(QStringLiteral(
                "UPDATE position SET end_time = '%1 18:00:00' WHERE id = 'p7000000-0000-4000-8000-000000000661'")
                .arg(QString::fromStdString(thisDay)));
        // The mark is gone: the set of positions for that day differs from the stored one, so the
        // line was worked out again and came out empty.
        EXPECT_EQ("", line(tomorrow));
        // No line is kept as well: marked, it is what the next day answers.
        run(QStringLiteral("UPDATE recommend_line SET answer = 'none kept' WHERE hr_id = '%1'")
                .arg(QLatin1String(kHr)));
        // Like tomorrow, this day has no fitting position, so an empty result was stored and could
        // be reused; the new mark shows that it was.
        EXPECT_EQ("none kept", line(day.addDays(2).toString(Qt::ISODate).toStdString()));
        // Going back to today brings the position back, so the mark must not be answered; the
        // result is the text first counted.
        EXPECT_EQ(counted, line(thisDay));
    }
}

// A day on which friends' positions open or end counts the pool no more:
// the count kept of the kept position's wish is marked, and the line
// follows the mark by what came and went (one new position fits resumes
// no other does, one fits the same as the kept one, then the kept one
// ends). A count of the whole pool agrees once the mark is taken away.
TEST_F(RecruitmentStandin, ADayOnWhichPositionsOpenOrEndCountsOnlyWhatTheyMove)
{
    Push p(server);
    const QDate day = QDate::currentDate();
    const auto on = [&](int days) {
        return recommendationLine(p, day.addDays(days).toString(Qt::ISODate).toStdString());
    };
    // This first request stores the line and the count for the kept position's wish, which the
    // next statement alters.
    ASSERT_EQ(lineSaying(2), on(0));
    // Stays open for the whole test, and the query declared after it is destroyed before it, as
    // removing the connection requires.
    PlatformRows rows(server.databasePath());
    QSqlDatabase& db = rows.db;
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    const auto run = [&](const QString& sql) {
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
        q.finish();
    };
    const QString hr = QString::fromLatin1(kHr);
    // Adds 1000 to the stored count, a number the pool cannot reach. Any answer above 1000 was
    // built on the stored count; a fresh count of the pool would lose the surplus.
    run(QStringLiteral("UPDATE recommend_hope SET n = n + 1000 WHERE owner_id = '%1' AND hope = '510110:1002'")
            .arg(hr));
    // Tomorrow a friend's position for four other resumes opens, and one
    // for the same two as the kept one.
    const QString tomorrow = day.addDays(1).toString(Qt::ISODate);
    // The first new position has a wish of its own, which four resumes share. The second has the
    // wish of the kept position, so its two resumes must not be counted twice. The last three
    // digits of each id go into the name to tell them apart.
    for (const auto& [id, kind] : {std::pair{"p7000000-0000-4000-8000-000000000662", "510110:1006"},
                                   std::pair{"p7000000-0000-4000-8000-000000000663", "510110:1002"}})
        run(QStringLiteral("INSERT INTO position (id, company_id, hr_id, name, kind, state, release_time, end_time) "
                           "VALUES ('%1', 'c0000000-0000-4000-8000-000000000601', "
                           "'h0000000-0000-4000-8000-000000000601', '开发岗位%2', '%3', '1', '%4 09:00:00', NULL)")
                .arg(QLatin1String(id), QString::fromLatin1(id).right(3), QLatin1String(kind), tomorrow));
    // 1000 of the mark, the two resumes that fitted already and the four new ones make 1006. The
    // second new position adds nothing.
    EXPECT_EQ(lineSaying(1006), on(1)) << "the kept count and the four that only the new one fits";
    // The day after, the kept position and the one for the four have ended.
    run(QStringLiteral("UPDATE position SET end_time = '%1 18:00:00' WHERE id IN "
                       "('p7000000-0000-4000-8000-000000000661', 'p7000000-0000-4000-8000-000000000662')")
            .arg(tomorrow));
    // The four leave with their position. The marked 1002 stays, although the position it was
    // first counted for has ended, because the other new one has the same wish and no end.
    EXPECT_EQ(lineSaying(1002), on(2)) << "the two still fit the one that stays";
    // Without a stored number the server has to count the whole pool again, which also replaces
    // the marked count.
    run(QStringLiteral("UPDATE recommend_line SET fitting = NULL WHERE hr_id = '%1'").arg(hr));
    EXPECT_EQ(lineSaying(2), on(2)) << "as the whole pool counts";
}

// A hundred pool rows changed, of every kind that moves the count, are
// counted into the line kept (equal to a count of the whole pool), and
// one changed resume does not count the pool again: a kept count that is
// marked stays marked, moved by that resume alone. A file from before the
// count was kept is counted afresh and followed from then on.
TEST_F(RecruitmentStandin, AChangedPoolCountsOnlyTheRowsThatChanged)
{
    // Done before anything is asked, so that the first line already counts the enlarged pool.
    ASSERT_TRUE(server.growDemoPool(300));
    Push p(server);
    const auto line = [&] { return recommendationLine(p, today()); };
    // Copies of the pool's first resume (it fits), by number.
    const auto copies = [](const char* column, int from, int to) {
        // Pads both numbers to twelve digits. The ids then all have the same length, and BETWEEN
        // on text picks the same rows as it would on numbers, both ends included: 100 to 124 is 25
        // rows.
        return QStringLiteral("%1 BETWEEN 'r0000000-0000-4000-9000-%2' AND 'r0000000-0000-4000-9000-%3'")
            .arg(QLatin1String(column))
            .arg(from, 12, 10, QLatin1Char('0'))
            .arg(to, 12, 10, QLatin1Char('0'));
    };
    const QString hr = QString::fromLatin1(kHr);
    const QString rival = QString::fromLatin1(kRivalHr);
    // Carries its own SQL quotes, so the statements below insert it without adding any.
    const QString catalog = QStringLiteral("'k0000000-0000-4000-8000-000000000002'");
    // Here a row states by how much the count moves, not the count itself, because the size of the
    // grown pool is read at run time.
    struct Change
    {
        const char* what;
        QStringList sql;
        int moves;
    };
    // The number ranges do not overlap, except where a row takes back the one before it, so each
    // copy changes in one known way and the moves can be added up. All together they lower the
    // count by 50. Several rows expect 0 or undo themselves, to show that a touched row is not by
    // itself a changed count.
    const Change changes[] = {
        {"resumes wish for other work",
         {QStringLiteral("UPDATE resume SET hope_professional = '行政' WHERE %1").arg(copies("id", 100, 124))},
         -25},
        {"resumes of the pool come to wish for the work",
         {QStringLiteral("UPDATE resume SET hope_professional = 'C++开发工程师' WHERE id BETWEEN "
                         "'r5000000-0000-4000-8000-000000000014' AND 'r5000000-0000-4000-8000-000000000017'")},
         4},
        {"a wish changed and changed back",
         {QStringLiteral("UPDATE resume SET hope_professional = '行政' WHERE %1").arg(copies("id", 125, 134)),
          QStringLiteral("UPDATE resume SET hope_professional = '510110:1002' WHERE %1").arg(copies("id", 125, 134))},
         0},
        {"resumes saved again as they were",
         {QStringLiteral("UPDATE resume SET hope_professional = hope_professional, del_flag = del_flag, "
                         "last_modify_time = '2026-01-02 00:00:00' WHERE %1")
              .arg(copies("id", 135, 144))},
         0},
        {"resumes leave the pool",
         {QStringLiteral("UPDATE catalog_resume SET del_flag = '1' WHERE %1").arg(copies("resume_id", 145, 154))},
         -10},
        {"resumes are deleted",
         {QStringLiteral("UPDATE resume SET del_flag = '1' WHERE %1").arg(copies("id", 155, 164))},
         -10},
        {"resumes go to another owner",
         {QStringLiteral("UPDATE resume SET owner_id = '%1' WHERE %2").arg(rival, copies("id", 165, 169))},
         -5},
        {"and come back",
         {QStringLiteral("UPDATE resume SET owner_id = '%1' WHERE %2").arg(hr, copies("id", 165, 169))},
         5},
        {"pool rows are removed",
         {QStringLiteral("DELETE FROM catalog_resume WHERE %1").arg(copies("resume_id", 170, 174))},
         -5},
        {"and put back",
         {QStringLiteral("INSERT INTO catalog_resume (catalog_id, resume_id, owner_id, create_time) SELECT %1, id, "
                         "'%2', '2026-01-02 00:00:00' FROM resume WHERE %3")
              .arg(catalog, hr, copies("id", 170, 174))},
         5},
        {"pool rows are replaced by removed ones",
         {QStringLiteral("INSERT OR REPLACE INTO catalog_resume (catalog_id, resume_id, owner_id, create_time, "
                         "del_flag) SELECT %1, id, '%2', '2026-01-02 00:00:00', '1' FROM resume WHERE %3")
              .arg(catalog, hr, copies("id", 175, 179))},
         -5},
        {"resume rows are gone", {QStringLiteral("DELETE FROM resume WHERE %1").arg(copies("id", 180, 184))}, -5},
        {"a new resume joins the pool",
         {QStringLiteral("INSERT INTO resume (id, name, hope_professional, owner_id) VALUES "
                         "('r0000000-0000-4000-a000-000000000001', '新来的', 'C++', '%1')")
              .arg(hr),
          QStringLiteral("INSERT INTO catalog_resume (catalog_id, resume_id, owner_id, create_time) VALUES "
                         "(%1, 'r0000000-0000-4000-a000-000000000001', '%2', '2026-01-02 00:00:00')")
              .arg(catalog, hr)},
         1},
    };
    {
        PlatformRows rows(server.databasePath());
        QSqlDatabase& db = rows.db;
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        const auto run = [&](const QString& sql) {
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
            q.finish();
        };
        // Returns a number, so it has to use EXPECT: ASSERT would need a function without a
        // result.
        const auto value = [&](const QString& sql) {
            EXPECT_TRUE(q.exec(sql) && q.next()) << q.lastError().text().toStdString();
            const int v = q.value(0).toInt();
            q.finish();
            return v;
        };
        // Run before a request, this removes the stored number and forces a count of the whole
        // pool, against which the step-by-step count is compared.
        const QString wholeCount =
            QStringLiteral("UPDATE recommend_line SET fitting = NULL WHERE hr_id = '%1'").arg(hr);
        // Counts the noted changes that have not yet been worked into the stored number for this
        // owner.
        const QString pending = QStringLiteral("SELECT count(*) FROM recommend_pending WHERE owner_id = '%1'").arg(hr);
        const std::string first = line();
        run(wholeCount);
        // Incremental and whole count must agree before the first change, or every later
        // comparison would start from a wrong number.
        ASSERT_EQ(first, line());
        int fitting = value(QStringLiteral("SELECT fitting FROM recommend_line WHERE hr_id = '%1'").arg(hr));
        ASSERT_EQ(lineSaying(fitting), first);
        // Makes sure that the copies really are in the pool and fit; with a small pool the ranges
        // below would hit rows that do not count.
        ASSERT_GT(fitting, 250);
        for (const Change& c : changes) {
            SCOPED_TRACE(c.what);
            // All statements of a row run before the line is asked for, so a wish that changed and
            // changed back is seen by the server as one batch.
            for (const QString& sql : c.sql)
                run(sql);
            fitting += c.moves;
            // Asked twice in each round. This first answer comes from the noted changes; after
            // they are seen to be used up, the second is a full count. The round after it thus
            // starts from a verified number, and an error cannot be carried along.
            EXPECT_EQ(lineSaying(fitting), line());
            EXPECT_EQ(0, value(pending)) << "counted in";
            run(wholeCount);
            EXPECT_EQ(lineSaying(fitting), line()) << "as the whole pool counts";
        }

        // Marked, a count taken from the whole pool would show.
        run(QStringLiteral("UPDATE recommend_hope SET n = n + 1000 WHERE owner_id = '%1' AND hope = '510110:1002'")
                .arg(hr));
        // Altering the stored count is not a change to the pool, so the finished line is still
        // answered and the mark stays hidden.
        EXPECT_EQ(lineSaying(fitting), line()) << "nothing changed: the line kept";
        run(QStringLiteral("UPDATE resume SET hope_professional = '行政' WHERE %1").arg(copies("id", 200, 200)));
        // Now one resume has changed: the marked count is used and lowered by one. A count of the
        // whole pool would give fitting - 1, without the thousand.
        EXPECT_EQ(lineSaying(fitting + 1000 - 1), line());
        run(QStringLiteral("UPDATE resume SET hope_professional = 'C++' WHERE %1").arg(copies("id", 200, 200)));
        // The same resume comes back with a differently worded wish and is counted again, so the
        // number returns to the marked value.
        EXPECT_EQ(lineSaying(fitting + 1000), line());

        // A file from before: its line without a count, no notes.
        run(QStringLiteral("UPDATE recommend_hope SET n = n - 1000 WHERE owner_id = '%1' AND hope = '510110:1002'")
                .arg(hr));
        // Stopped first, so that no server uses the tables while they are dropped and replaced.
        server.stop();
        // Builds the older layout: a line table without the fitting column, holding a line with
        // the text old, and no table of pending changes.
        for (const char* sql :
             {"DROP TABLE recommend_pending", "DROP TABLE recommend_line",
              "CREATE TABLE recommend_line (hr_id TEXT PRIMARY KEY, basis TEXT NOT NULL, answer TEXT NOT NULL)",
              "INSERT INTO recommend_line (hr_id, basis, answer) VALUES "
              "('h0000000-0000-4000-8000-000000000001', 'x', 'old')"})
            run(QString::fromUtf8(sql));
        // The test's own connection is closed as well, so the server finds the file unused when it
        // starts on it.
        db.close();
        ASSERT_TRUE(server.restart());
        // The restarted process needs a new login before calls are made again.
        ASSERT_TRUE(qk::test::loginAs(server.url("/"), "hr_demo"));
        ASSERT_TRUE(db.open());
        // Neither the old text nor a missing column may show: the server has to bring the file up
        // to date and count again.
        EXPECT_EQ(lineSaying(fitting), line());
        run(QStringLiteral("UPDATE resume SET hope_professional = '行政' WHERE %1").arg(copies("id", 201, 210)));
        // Copies 201 to 210 are ten rows, none of them changed before. The count follows them, so
        // changes are being noted again in the upgraded file.
        EXPECT_EQ(lineSaying(fitting - 10), line());
    }
}

// Refusals come as Sender faults (SOAP_CLI_FAULT), or as a false answer
// or a failed entry where the operation answers so.
TEST_F(RecruitmentStandin, AnotherCompanysDataIsRefused)
{
    Applicant a(server);
    // Positions and applications of the second company.
    EXPECT_FALSE(setStage(a, kRivalPosition, "r0000000-0000-4000-8000-000000000661", "0"));
    {
        ars::_ns1__getApplicantLog req;
        req.relId = t(kRivalPosition);
        req.resId = t("r0000000-0000-4000-8000-000000000661");
        ars::_ns1__getApplicantLogResponse resp;
        // Reading another company's history is a fault, but deleting there is a normal answer with
        // a failed entry, and counting its positions a normal answer without a value. The checks
        // keep these three forms apart, because callers must handle each differently.
        EXPECT_EQ(SOAP_CLI_FAULT, a.next().getApplicantLog(&req, resp));
        ars::_ns1__deleteApplicantResume del;
        del.relId = t(kRivalPosition);
        del.resId = t("r0000000-0000-4000-8000-000000000661");
        ars::_ns1__deleteApplicantResumeResponse delResp;
        ASSERT_EQ(SOAP_OK, a.next().deleteApplicantResume(&del, delResp)) << a.why();
        ASSERT_EQ(1, delResp.__sizereturn_);
        EXPECT_EQ("失败", str(delResp.return_[0]->status));
        ars::_ns1__getReleasePositionCount count;
        count.hrId = t(kRivalCompany);
        ars::_ns1__getReleasePositionCountResponse countResp;
        ASSERT_EQ(SOAP_OK, a.next().getReleasePositionCount(&count, countResp)) << a.why();
        EXPECT_EQ(nullptr, countResp.return_);
    }
    // A request that names another user than its header's.
    {
        ars::_ns1__setRecruitStatus req;
        // Position and resume are the first company's own, so only the recruiter's id, which is
        // not that of the logged-in user, can cause the refusal.
        req.hrId = t(kRivalHr);
        req.relId = t(kJavaPosition);
        req.resId = t(kApplied);
        req.recruitStatus = t("0");
        ars::_ns1__setRecruitStatusResponse resp;
        ASSERT_EQ(SOAP_OK, a.next().setRecruitStatus(&req, resp)) << a.why();
        EXPECT_FALSE(*resp.return_);
        ars::_ns1__getInterviewNum num;
        num.hrId = t(kRivalHr);
        ars::_ns1__getInterviewNumResponse numResp;
        EXPECT_EQ(SOAP_CLI_FAULT, a.next().getInterviewNum(&num, numResp));
    }
    // The second company's updatable pair, pushes, recommendations and
    // interview outcomes.
    {
        namespace urs = UpdatableResumeService;
        Updatable u(server);
        urs::ns12__UpdatableResumeVo pair;
        // Nothing but the id is sent; it names an existing pair of the other company, and the
        // answer is false.
        pair.id = t("b7000000-0000-4000-8000-000000000661");
        urs::ns12__UpdatableResumeVo* pairs[] = {&pair};
        urs::_ns1__updateResume req;
        req.__sizeupdatableResumeVos = 1;
        req.updatableResumeVos = pairs;
        urs::_ns1__updateResumeResponse resp;
        ASSERT_EQ(SOAP_OK, u.next().updateResume(&req, resp)) << u.why();
        EXPECT_FALSE(*resp.return_);
    }
    {
        namespace pps = PushPositionsService;
        Push p(server);
        pps::ns12__PositionVo position;
        // Here the position is the foreign part, so even the one resume given gets a failed entry.
        position.id = t(kRivalPosition);
        pps::_ns1__pushPosition push;
        push.positionVo = &position;
        push.resIds = t("r0000000-0000-4000-8000-000000000601");
        push.sendType = t("1");
        pps::_ns1__pushPositionResponse pushed;
        ASSERT_EQ(SOAP_OK, p.next().pushPosition(&push, pushed)) << p.why();
        ASSERT_EQ(1, pushed.__sizereturn_);
        EXPECT_EQ("失败", str(pushed.return_[0]->status));
        pps::_ns1__getSysRecommendResume sys;
        sys.receiveMessageId = t("m7000000-0000-4000-8000-000000000661");
        pps::_ns1__getSysRecommendResumeResponse sysResp;
        EXPECT_EQ(SOAP_CLI_FAULT, p.next().getSysRecommendResume(&sys, sysResp));
    }
    {
        Interview im(server);
        InterviewMessageService::ns2__InterviewMessageVo m;
        // The application id belongs to the second company. The answer is false and not a fault,
        // as for the stage above.
        m.pcId = t("y7000000-0000-4000-8000-000000066100");
        m.interviewedFlag = t("1");
        InterviewMessageService::_ns1__saveInterviewMessage req;
        req.interviewMessageVo = &m;
        InterviewMessageService::_ns1__saveInterviewMessageResponse resp;
        ASSERT_EQ(SOAP_OK, im.next().saveInterviewMessage(&req, resp)) << im.why();
        EXPECT_FALSE(*resp.return_);
    }
    // The second company's recruiter sees its own position's applications
    // and not the first company's.
    ASSERT_TRUE(qk::test::loginAs(server.url("/"), "hr_rival"));
    // The same proxy object is used again: the account comes from the latest login and not from
    // the proxy. What was refused before is now listed.
    EXPECT_TRUE(listedHas(listed(a, kRivalPosition, nullptr, kRivalCompany), "r0000000-0000-4000-8000-000000000661"));
    {
        ars::_ns1__searchPositionResumes req;
        req.posId = t(kJavaPosition);
        ars::_ns1__searchPositionResumesResponse resp;
        // With the roles exchanged the first company's position is refused, so the border holds in
        // both directions. No page may come along with the fault.
        EXPECT_EQ(SOAP_CLI_FAULT, a.next().searchPositionResumes(&req, resp));
        EXPECT_EQ(nullptr, resp.return_);
    }
}

} // namespace

// The client names the company by the user's take-office id (or HR user
// id); every company-keyed operation answers for it as for the company id.
TEST_F(RecruitmentStandin, CompanyOperationsAcceptTheIdsTheClientSends)
{
    Applicant a(server);
    struct Answers
    {
        // -1 stands for "no answer" and differs from a count of zero, so a refused company is not
        // taken for one without positions.
        int released = -1, paused = -1, newApplicants = -1, plan = -1, positions = -1, statistics = -1;
        size_t interviews = 0;
        bool applicants = false, resume = false;
    };
    // Makes the same calls for any id. Failures are kept as the starting values and not reported,
    // because for another company's id they are the expected result.
    auto answersFor = [&](const char* id) {
        Answers out;
        ars::_ns1__getReleasePositionCount released;
        released.hrId = t(id);
        ars::_ns1__getReleasePositionCountResponse releasedResp;
        if (a.next().getReleasePositionCount(&released, releasedResp) == SOAP_OK && releasedResp.return_)
            out.released = *releasedResp.return_;
        ars::_ns1__getPausePositionCount paused;
        paused.hrId = t(id);
        ars::_ns1__getPausePositionCountResponse pausedResp;
        if (a.next().getPausePositionCount(&paused, pausedResp) == SOAP_OK && pausedResp.return_)
            out.paused = *pausedResp.return_;
        ars::_ns1__getNewApplicantResumesCount fresh;
        fresh.hrId = t(id);
        ars::_ns1__getNewApplicantResumesCountResponse freshResp;
        if (a.next().getNewApplicantResumesCount(&fresh, freshResp) == SOAP_OK && freshResp.return_)
            out.newApplicants = *freshResp.return_;
        ars::_ns1__getPositionStaticsCount totals;
        totals.hrId = t(id);
        ars::_ns1__getPositionStaticsCountResponse totalsResp;
        if (a.next().getPositionStaticsCount(&totals, totalsResp) == SOAP_OK && totalsResp.return_)
            out.plan = *totalsResp.return_->planRecruitNums;
        // Used for both the position list and the statistics. No page is given with either, and
        // just the totals are read.
        ars::ns12__SearcherVo searcher;
        searcher.hrId = t(id);
        ars::_ns1__getPositionListInfos list;
        list.searcher = &searcher;
        list.positionStatus = t("-1");
        ars::_ns1__getPositionListInfosResponse listResp;
        if (a.next().getPositionListInfos(&list, listResp) == SOAP_OK && listResp.return_)
            out.positions = int(*listResp.return_->totalCount);
        ars::_ns1__getRecruitStatistic stats;
        stats.searcherVo = &searcher;
        ars::_ns1__getRecruitStatisticResponse statsResp;
        if (a.next().getRecruitStatistic(&stats, statsResp) == SOAP_OK && statsResp.return_)
            out.statistics = int(*statsResp.return_->totalCount);
        ars::_ns1__getInterviewResumeVos day;
        day.hrId = t(id);
        const std::string date = today();
        day.date = t(date);
        ars::_ns1__getInterviewResumeVosResponse dayResp;
        if (a.next().getInterviewResumeVos(&day, dayResp) == SOAP_OK)
            out.interviews = size_t(dayResp.__sizereturn_);
        // The id goes into the condition, while the position stays that of the first company. The
        // result is true only for exactly one resume, the one still in the applied list.
        ars::ns12__SearcherConditionVo condition;
        condition.hrId = t(id);
        ars::_ns1__searchPositionResumes applicants;
        applicants.posId = t(kJavaPosition);
        applicants.condition = &condition;
        ars::_ns1__searchPositionResumesResponse applicantsResp;
        out.applicants = a.next().searchPositionResumes(&applicants, applicantsResp) == SOAP_OK
                         && applicantsResp.return_ && applicantsResp.return_->__sizeresumeVos == 1;
        ars::_ns1__getPositionResume one;
        // Here the id travels as torId; the seeded candidate is asked for, so a resume must come
        // back.
        one.relId = t(kJavaPosition);
        one.resId = t(kCandidate);
        one.torId = t(id);
        ars::_ns1__getPositionResumeResponse oneResp;
        out.resume = a.next().getPositionResume(&one, oneResp) == SOAP_OK && oneResp.return_;
        return out;
    };
    // The reference for the comparison. Several of its values are checked against fixed numbers,
    // because otherwise answers that all failed alike, -1 with -1, would count as equal.
    const Answers byCompany = answersFor(kCompany);
    EXPECT_EQ(4, byCompany.released);
    EXPECT_EQ(11, byCompany.positions);
    EXPECT_EQ(1u, byCompany.interviews) << "one interview is today";
    EXPECT_TRUE(byCompany.applicants);
    EXPECT_TRUE(byCompany.resume);
    // Each of the two ids must give the same results as the company id, so an operation that
    // understands just one of them is found here, and the trace names the id.
    for (const char* id : {kTakeOffice, kHr}) {
        SCOPED_TRACE(id);
        const Answers other = answersFor(id);
        EXPECT_EQ(byCompany.released, other.released);
        EXPECT_EQ(byCompany.paused, other.paused);
        EXPECT_EQ(byCompany.newApplicants, other.newApplicants);
        EXPECT_EQ(byCompany.plan, other.plan);
        EXPECT_EQ(byCompany.positions, other.positions);
        EXPECT_EQ(byCompany.statistics, other.statistics);
        EXPECT_EQ(byCompany.interviews, other.interviews);
        EXPECT_TRUE(other.applicants);
        EXPECT_TRUE(other.resume);
    }
    // Another company's take-office id answers nothing of this one's.
    const Answers rival = answersFor("t0000000-0000-4000-8000-000000000601");
    // No count at all is expected, not even zero: the counter and the position list give nothing
    // for an id outside the user's company.
    EXPECT_EQ(-1, rival.released);
    EXPECT_EQ(-1, rival.positions);
    EXPECT_FALSE(rival.applicants);
}
