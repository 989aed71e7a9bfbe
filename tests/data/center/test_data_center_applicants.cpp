// The data center's applicant, recruitment and notification operations
// over scripted groups: results, identifiers, the position-state filter,
// deletions with their last error, the taken-back status list and letters.

#include "convert/LoginUserRecord.h"
#include "tests/data/center/RecruitCenterFixture.h"

namespace {

class ApplicantCenterTest : public RecruitCenterTest
{
protected:
    void SetUp() override
    {
        RecruitCenterTest::SetUp();
        calls.applicant = &group;
        calls.interviewMessage = &interviews;
    }

    ExchangeResumeRecord outcome(const char* id, const char* status)
    {
        ExchangeResumeRecord r;
        r.resId = id;
        r.status = status;
        return r;
    }

    FakeApplicantCalls group;
    FakeInterviewMessageCalls interviews;
};

std::vector<CenterOperation> statusOperations()
{
    return {
        {"getPositionStaticsCount",
         [](DataCenterOpt& c) {
             PositionRecord p;
             return c.getPositionStaticsCount(p);
         },
         -1},
        {"setInterviewNum", [](DataCenterOpt& c) { return c.setInterviewNum(3); }, -1},
        {"getRecruitStatistic",
         [](DataCenterOpt& c) {
             SearcherRecord s;
             SearcherQueryParam page;
             QVector<PositionRecord> l;
             return c.getRecruitStatistic(s, page, l);
         },
         -1},
        {"getRecruitStatisticFile",
         [](DataCenterOpt& c) {
             SearcherRecord s;
             return c.getRecruitStatisticFile(s, "s.xls");
         },
         -1},
        {"getPositionListInfos",
         [](DataCenterOpt& c) {
             SearcherRecord s;
             SearcherQueryParam page;
             QVector<PositionRecord> l;
             return c.getPositionListInfos(s, page, 0, l);
         },
         -1},
        {"getPositionCandicateFile",
         [](DataCenterOpt& c) {
             SearcherConditionRecord cond;
             SearcherQueryParam page;
             return c.getPositionCandicateFile("p1", "10", cond, page, "c.xls");
         },
         -1},
        {"searchPositionResumes",
         [](DataCenterOpt& c) {
             SearcherConditionRecord cond;
             SearcherQueryParam page;
             QVector<ResumeRecord> l;
             return c.searchPositionResumes("p1", cond, page, l, false);
         },
         -1},
        {"searchCandidateResumes",
         [](DataCenterOpt& c) {
             SearcherConditionRecord cond;
             SearcherQueryParam page;
             QVector<ResumeRecord> l;
             return c.searchCandidateResumes("p1", "10", cond, page, l, true);
         },
         -1},
        {"getPendingInterviewResumeVos",
         [](DataCenterOpt& c) {
             QVector<InterviewResumeRecord> l;
             return c.getPendingInterviewResumeVos("2024-04-01", l);
         },
         1},
        {"getInterviewResumeVos",
         [](DataCenterOpt& c) {
             QVector<InterviewResumeRecord> l;
             return c.getInterviewResumeVos("2024-04-01", l);
         },
         1},
        {"searchFriendPositions",
         [](DataCenterOpt& c) {
             QVector<FriendPositionRecord> l;
             return c.searchFriendPositions("Qt", "", "", l);
         },
         1},
        {"getResumeDetail (position)",
         [](DataCenterOpt& c) {
             ResumeRecord r;
             return c.getResumeDetail("r1", "p1", "", "", {}, r);
         },
         -1},
        {"findResumeStatus",
         [](DataCenterOpt& c) {
             QVector<ResumeStatusRecord> l;
             return c.findResumeStatus("r1", l);
         },
         -1},
        {"getApplicantLog",
         [](DataCenterOpt& c) {
             QVector<ApplicantLogRecord> l;
             return c.getApplicantLog("p1", "r1", l);
         },
         -1},
        {"setRecruitStatus", [](DataCenterOpt& c) { return c.setRecruitStatus("p1", "r1", "", "10"); }, -1},
        {"updateBackRecruitStatus",
         [](DataCenterOpt& c) {
             QStringList l;
             return c.updateBackRecruitStatus("p1", "r1", l);
         },
         -1},
        {"setToARPositionCandidate", [](DataCenterOpt& c) { return c.setToARPositionCandidate("p1", "r1"); }, -1},
        {"deleteApplicantResume", [](DataCenterOpt& c) { return c.deleteApplicantResume("p1", "r1"); }, -1},
        {"deletePositionCandidate", [](DataCenterOpt& c) { return c.deletePositionCandidate("p1", "r1"); }, -1},
        {"importPositinResume",
         [](DataCenterOpt& c) {
             ImportJobRecord b;
             return c.importPositinResume("p1", "/f.doc", b);
         },
         -1},
        {"sendInterviewInform", [](DataCenterOpt& c) { return c.sendInterviewInform("p1", "r1", NoticeRecord()); }, -1},
        {"sendTheInterviewInform",
         [](DataCenterOpt& c) { return c.sendTheInterviewInform("p1", "r1", NoticeRecord()); }, -1},
        {"sendInJobInform", [](DataCenterOpt& c) { return c.sendInJobInform("p1", "r1", NoticeRecord()); }, -1},
        {"interviewLetter",
         [](DataCenterOpt& c) {
             QString l;
             return c.interviewLetter("p1", NoticeRecord(), l);
         },
         0},
        {"injobLetter",
         [](DataCenterOpt& c) {
             QString l;
             return c.injobLetter("p1", NoticeRecord(), l);
         },
         0},
        {"sendNotice", [](DataCenterOpt& c) { return c.sendNotice("r1", "1", "t", "c"); }, -1},
        {"transmitResumes", [](DataCenterOpt& c) { return c.transmitResumes("p1", "r1;r2", "a@b.c"); }, -1},
        {"transmitTheResumes", [](DataCenterOpt& c) { return c.transmitTheResumes("p1", "r1", "a@b.c"); }, -1},
        {"saveInterviewMessage", [](DataCenterOpt& c) { return c.saveInterviewMessage(InterviewMessageRecord()); }, 1},
    };
}

} // namespace

TEST_F(ApplicantCenterTest, ResultsOfferedOfflineFailedAndDone)
{
    auto counters = [this] {
        return std::vector<int>{center->getExpiredPositionCount(), center->getPausePositionCount(),
                                center->getReleasePositionCount(), center->getNewApplicantResumesCount(),
                                center->getInterviewNum()};
    };
    for (const CenterOperation& op : statusOperations())
        EXPECT_EQ(-1, op.run(*center)) << op.name;
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 1}), counters());
    loginOnline();
    center->setLoginMode(LoginModeOffline);
    for (const CenterOperation& op : statusOperations())
        EXPECT_EQ(-1, op.run(*center)) << op.name;
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 1}), counters());
    EXPECT_TRUE(group.log.isEmpty()) << group.log.join(' ').toStdString();
    EXPECT_TRUE(interviews.log.isEmpty());

    center->setLoginMode(LoginModeOnline);
    for (const CenterOperation& op : statusOperations())
        EXPECT_EQ(0, op.run(*center)) << op.name;
    EXPECT_EQ((std::vector<int>{7, 7, 7, 7, 7}), counters());
    group.ok = false;
    interviews.ok = false;
    for (const CenterOperation& op : statusOperations())
        EXPECT_EQ(op.failed, op.run(*center)) << op.name;
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 1}), counters());
    calls.applicant = nullptr;
    calls.interviewMessage = nullptr;
    for (const CenterOperation& op : statusOperations())
        EXPECT_EQ(op.failed, op.run(*center)) << op.name;
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 1}), counters());
}

TEST_F(ApplicantCenterTest, EachRequestCarriesTheIdentifierItNeeds)
{
    loginOnline();
    SearcherConditionRecord condition;
    condition.hrId = "someone";
    SearcherQueryParam page;
    QVector<ResumeRecord> resumes;
    QVector<InterviewResumeRecord> interviewList;
    QVector<FriendPositionRecord> friends;
    QVector<ResumeStatusRecord> statuses;
    SearcherRecord searcher;
    PositionRecord statistics;
    ResumeRecord resume;

    center->searchPositionResumes("p1", condition, page, resumes, true);
    center->searchCandidateResumes("p1", "91", condition, page, resumes, false);
    center->getPendingInterviewResumeVos("2024-04-01", interviewList);
    center->getRecruitStatisticFile(searcher, "统计.xls");
    center->getPositionStaticsCount(statistics);
    center->getReleasePositionCount();
    center->getInterviewNum();
    center->setInterviewNum(5);
    center->searchFriendPositions("Qt", "2024-01-01", "2024-12-31", friends);
    center->findResumeStatus("r1", statuses);
    center->setRecruitStatus("p1", "r1", "不合适", "90");
    center->setToARPositionCandidate("p1", "r1");
    center->sendInterviewInform("p1", "r1", NoticeRecord());
    center->sendNotice("r1", "2", "标题", "内容");
    center->transmitTheResumes("p1", "r1", "a@b.c");
    center->getResumeDetail("r1", "p1", "", "", {}, resume);

    const QStringList expected = {
        "applicants(p1,tor-1,search)",
        "candidates(p1,91,tor-1)",
        "pendingInterviews(tor-1,2024-04-01)",
        "statisticFile(tor-1,统计.xls)",
        "statistics(tor-1)",
        "released(tor-1)",
        "interviewNum(hr-1)",
        "setInterviewNum(hr-1,5)",
        "friendPositions(hr-1,Qt,2024-01-01,2024-12-31)",
        "findStatus(hr-1,r1)",
        "status(hr-1,p1,r1,不合适,90)",
        "candidate(owner-1,p1,r1)",
        "interviewInform(hr-1,p1,r1)",
        "notice(hr-1,r1,2,标题,内容)",
        "transmitThe(hr-1,p1,r1,a@b.c)",
        "positionResume(tor-1,p1,r1)",
    };
    EXPECT_EQ(expected, group.log);
    EXPECT_EQ("tor-1", condition.hrId) << "written into the caller's condition";
    EXPECT_EQ("tor-1", searcher.hrId);
}

TEST_F(ApplicantCenterTest, StatisticsCountersAreZeroedEvenWithoutAUser)
{
    PositionRecord statistics;
    statistics.planRecruitNums = 9;
    statistics.interviewNums = 9;
    statistics.injobNums = 9;
    statistics.recruitNum = 9;
    EXPECT_EQ(-1, center->getPositionStaticsCount(statistics));
    EXPECT_EQ(0, statistics.planRecruitNums);
    EXPECT_EQ(0, statistics.interviewNums);
    EXPECT_EQ(0, statistics.injobNums);
    EXPECT_EQ(9, statistics.recruitNum) << "only the five recruitment counters";
    loginOnline();
    ASSERT_EQ(0, center->getPositionStaticsCount(statistics));
    EXPECT_EQ(4, statistics.interviewNums);
}

TEST_F(ApplicantCenterTest, PositionListsFilterByStateAndFollowAnotherRecruitersCompany)
{
    loginOnline();
    const struct
    {
        int kind;
        const char* sent;
    } states[] = {{0, "-1"}, {1, "0"}, {2, "1"}, {3, "2"}, {4, "3"}, {7, ""}, {-1, ""}};
    for (const auto& s : states) {
        SearcherRecord searcher;
        SearcherQueryParam page;
        QVector<PositionRecord> positions;
        ASSERT_EQ(0, center->getPositionListInfos(searcher, page, s.kind, positions));
        EXPECT_EQ(QString("positions(tor-1,%1)").arg(s.sent), group.log.last()) << s.kind;
    }

    // Another recruiter's positions: his take-office company when the
    // server names one, else his own id as given.
    calls.takeOfficeId = "tor-other";
    SearcherRecord other;
    other.hrId = "hr-other";
    SearcherQueryParam page;
    QVector<PositionRecord> positions;
    ASSERT_EQ(0, center->getPositionListInfos(other, page, 2, positions));
    EXPECT_EQ("positions(tor-other,1)", group.log.last());
    calls.takeOfficeId.clear();
    other.hrId = "hr-other";
    ASSERT_EQ(0, center->getPositionListInfos(other, page, 2, positions));
    EXPECT_EQ("positions(hr-other,1)", group.log.last());
}

TEST_F(ApplicantCenterTest, DeletionsReportTheirSplitInTheLastError)
{
    // Without any user the last error is left alone.
    center->setLastError("earlier");
    EXPECT_EQ(-1, center->deleteApplicantResume("p1", "r1"));
    EXPECT_EQ("earlier", center->getLastError());

    loginOnline();
    const struct
    {
        const char* name;
        QVector<ExchangeResumeRecord> answer;
        bool callOk;
        int result;
        const char* error; // null: the last error stays "earlier"
    } cases[] = {
        {"nothing answered", {}, true, 0, nullptr},
        {"all done", {outcome("r1", "成功"), outcome("r2", "成功")}, true, 0, nullptr},
        {"one of three failed",
         {outcome("r1", "成功"), outcome("r2", "失败"), outcome("r3", "成功")},
         true,
         -1,
         "删除成功2份,删除失败1份"},
        {"all failed", {outcome("r1", "失败"), outcome("r2", "失败")}, true, -1, "删除失败"},
        {"call failed", {}, false, -1, "删除失败"},
    };
    for (const auto& c : cases) {
        for (bool candidates : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (candidates ? " (candidates)" : " (applicants)"));
            center->setLastError("earlier");
            group.deletions = c.answer;
            group.ok = c.callOk;
            const int result = candidates ? center->deletePositionCandidate("p1", "r1;r2;r3")
                                          : center->deleteApplicantResume("p1", "r1;r2;r3");
            EXPECT_EQ(c.result, result);
            EXPECT_EQ(c.error ? QString::fromUtf8(c.error) : QStringLiteral("earlier"), center->getLastError());
            EXPECT_EQ(QString("%1(p1,r1;r2;r3)").arg(candidates ? "deleteCandidate" : "deleteApplicant"),
                      group.log.last());
        }
    }

    // Logged in but offline: refused with "删除失败", nothing called.
    group.ok = true;
    const int before = group.log.size();
    center->setLoginMode(LoginModeOffline);
    center->setLastError("earlier");
    EXPECT_EQ(-1, center->deletePositionCandidate("p1", "r1"));
    EXPECT_EQ(QString::fromUtf8("删除失败"), center->getLastError());
    EXPECT_EQ(before, group.log.size());
}

TEST_F(ApplicantCenterTest, TakenBackStatusesAndLetters)
{
    loginOnline();
    const struct
    {
        const char* answer;
        QStringList parts;
    } answers[] = {
        {"10;11;", {"10", "11"}},
        {"10;;91", {"10", "", "91"}},
        {"90", {"90"}},
    };
    for (const auto& a : answers) {
        group.backAnswer = a.answer;
        QStringList parts = {"old"};
        ASSERT_EQ(0, center->updateBackRecruitStatus("p1", "r1", parts));
        EXPECT_EQ(a.parts, parts) << a.answer;
    }
    // An answer naming no step: the platform went back nowhere, and says why.
    group.backAnswer = "";
    QStringList untouched = {"old"};
    EXPECT_EQ(-1, center->updateBackRecruitStatus("p1", "r1", untouched));
    EXPECT_EQ(QStringList{"old"}, untouched);
    EXPECT_TRUE(center->getLastError().contains(QStringLiteral("没有可回退的上一步")))
        << center->getLastError().toStdString();
    group.ok = false;
    QStringList kept = {"old"};
    EXPECT_EQ(-1, center->updateBackRecruitStatus("p1", "r1", kept));
    EXPECT_EQ(QStringList{"old"}, kept);

    // Letters: 0 either way; the text only from a successful call.
    QString letter = "before";
    EXPECT_EQ(0, center->interviewLetter("p1", NoticeRecord(), letter));
    EXPECT_EQ("before", letter);
    group.ok = true;
    EXPECT_EQ(0, center->injobLetter("p1", NoticeRecord(), letter));
    EXPECT_EQ("<p>letter</p>", letter);
    EXPECT_EQ("injobLetter(hr-1,p1)", group.log.last());
}

TEST_F(ApplicantCenterTest, PrintDocumentsOfTheChosenResumes)
{
    FakePrintCalls print;
    calls.print = &print;
    QVector<ResumeRecord> resumes(3);
    resumes[0].id = "r1";
    resumes[1].id = "r2";
    resumes[2].id = "r3";
    QVector<QString> paths;
    EXPECT_EQ(-1, center->getPrintDocument(resumes, paths));
    loginOnline();
    ASSERT_EQ(0, center->getPrintDocument(resumes, paths));
    EXPECT_EQ(QStringList{"print(r1;r2;r3)"}, print.log);
    EXPECT_EQ(1, paths.size());
    print.ok = false;
    EXPECT_EQ(1, center->getPrintDocument(resumes, paths));
    // Answered, but no document: none of them may be printed.
    print.answersWithoutDocument = true;
    EXPECT_EQ(2, center->getPrintDocument(resumes, paths));
    calls.print = nullptr;
    EXPECT_EQ(1, center->getPrintDocument(resumes, paths));
    EXPECT_EQ(1, paths.size());
}
