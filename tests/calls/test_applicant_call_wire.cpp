// The applicant resume service's calls against a recording peer: what each
// puts on the wire, what it makes of canned answers, and how it fails.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ApplicantResumeServiceClient.h"
#include "WireTestSupport.h"
#include "convert/Records.h"

using namespace ApplicantResumeService;
using qk::test::elementCount;
using qk::test::elementText;
using qk::test::elementTexts;
using qk::test::kFalse;
using qk::test::kTrue;
using qk::test::returnList;
using qk::test::t;

namespace {

using ApplicantSvc = qk::test::Service<ApplicantResumeServiceSoap11BindingProxy, serviceDescription>;

// Fixture for one service: each test builds a response object, hands it to `answer` or
// `answerFlag` as the peer's next reply, makes the call through `applicant()` and then reads the
// request back with `sentBody()`. The base SetUp has already pointed the endpoint settings at the
// peer, so the calls take the normal path through settings, serializer and HTTP.
class ApplicantWire : public qk::test::ServiceWire<ApplicantSvc>
{
protected:
    ApplicantResumeCall& applicant() { return calls.applicantResumeCall(); }
    QByteArray tempFile(const char* name)
    {
        QFile f(appDir.filePath(QStringLiteral("downloads/temp/")) + QString::fromUtf8(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
};

// One document line of a notification, with the two fields the wire check looks for. The photo
// count is taken as given, negative numbers included.
NoticeListItemRecord document(const char* kind, int photos)
{
    NoticeListItemRecord d;
    d.doucments = kind;
    d.photoNum = photos;
    return d;
}

} // namespace

// --- resumes of a position --------------------------------------------------------------

TEST_F(ApplicantWire, PositionResumeListsSendTheirFlagsAndPageAndAppend)
{
    // The application id of the first resume holds a quote and a line break, so a conversion to
    // page-safe text shows up in the result.
    ns6__HrResumeVo first, second;
    first.id = t("r1");
    first.applicantResumeId = t("a'1\nx");
    second.id = t("r2");
    // The null in the middle stands for an absent item: the result must close the gap and not hold
    // a blank record there.
    ns6__HrResumeVo* items[] = {&first, nullptr, &second};
    // The generated page holds pointers to its numbers, where null means no element. These locals
    // must therefore live until `answer` has serialized the page.
    int one = 1, ten = 10;
    LONG64 total = 2, pages = 1;
    ns12__HrPageVo page;
    page.pageNo = &one;
    page.pageSize = &ten;
    page.totalCount = &total;
    page.totalPages = &pages;
    // The size counts array slots, the null one included: three slots give two resumes.
    page.__sizeresumeVos = 3;
    page.resumeVos = items;

    // The key word is in its page form, as callers hold it. The copy kept beside it shows later
    // that turning it into plain text for the request did not touch the caller's record.
    SearcherConditionRecord condition;
    condition.keyWord = "C&amp;C++";
    const SearcherConditionRecord conditionBefore = condition;

    _ns1__searchPositionResumesResponse applicants;
    applicants.return_ = &page;
    answer(applicants, "searchPositionResumes");
    SearcherQueryParam paging;
    paging.pageNo = 1;
    // Starts with one blank record, so appending gives 1 + 2 = 3 and the first answered resume
    // sits at index 1. A replaced list would have size 2.
    QVector<ResumeRecord> resumes(1);
    // The last argument goes out as `isSearch`; the three other flags in the request stay false
    // here.
    ASSERT_TRUE(applicant().searchPositionResumes("p1", condition, paging, resumes, true));
    ASSERT_EQ(3, resumes.size()) << "appended, the absent item skipped";
    EXPECT_EQ("r1", resumes[1].id);
    EXPECT_EQ("", resumes[1].applicantResumeId) << "only candidates carry their application";
    // The caller's paging takes over the answer's total, which was 2.
    EXPECT_EQ(2, paging.totalCount);
    std::string body = sentBody();
    EXPECT_EQ("p1", elementText(body, "posId"));
    // The body is compared as raw XML, where a plain & reads &amp;. Sending the page form
    // unchanged would have given &amp;amp; here.
    EXPECT_EQ("C&amp;C++", elementText(body, "keyWord")) << "sent as C&C++";
    EXPECT_EQ("true", elementText(body, "isSearch"));
    EXPECT_EQ("false", elementText(body, "isSetWeight"));
    EXPECT_EQ("false", elementText(body, "withWeights"));
    EXPECT_EQ("false", elementText(body, "isCache"));
    EXPECT_EQ(conditionBefore.keyWord, condition.keyWord);

    // The same page under the candidate operation, so the difference in the result comes from the
    // call and not from the data: here the application id is filled in, with the quote as &#039;
    // and the line break as <br/>.
    _ns1__searchCandidateResumesResponse candidates;
    candidates.return_ = &page;
    answer(candidates, "searchCandidateResumes");
    QVector<ResumeRecord> found;
    ASSERT_TRUE(applicant().searchCandidateResumes("p1", "10", condition, paging, found, false));
    ASSERT_EQ(2, found.size());
    EXPECT_EQ("a&#039;1<br/>x", found[0].applicantResumeId);
    body = sentBody();
    EXPECT_EQ("10", elementText(body, "recruitStatus"));
    EXPECT_EQ("false", elementText(body, "isSearch"));

    // A numbered page without candidates is no page; the total stays.
    page.__sizeresumeVos = 0;
    // The answer now says page 1 with a total of 5 but holds no resumes. Page number and page
    // count must drop to 0 while the total becomes 5.
    LONG64 five = 5;
    page.totalCount = &five;
    answer(candidates, "searchCandidateResumes");
    QVector<ResumeRecord> none;
    ASSERT_TRUE(applicant().searchCandidateResumes("p1", "10", condition, paging, none, false));
    EXPECT_EQ(0, paging.pageNo);
    EXPECT_EQ(0, paging.totalPages);
    EXPECT_EQ(5, paging.totalCount);

    // An answer page of an empty list; a failed search keeps a full page.
    LONG64 zero = 0;
    // A page number of 3 with a total of 0: the number in the answer must not survive when there
    // is nothing to page through.
    int three = 3;
    page.totalCount = &zero;
    page.pageNo = &three;
    answer(applicants, "searchPositionResumes");
    ASSERT_TRUE(applicant().searchPositionResumes("p1", condition, paging, none, false));
    EXPECT_EQ(0, paging.pageNo);
    EXPECT_EQ(0, paging.totalPages);
    // A 500 reply whose body is no SOAP envelope makes the call fail. The paging is set to
    // non-zero values first, because after the previous step it held zeros and a reset would go
    // unnoticed.
    peer.setReply("no", 500);
    paging.pageNo = 2;
    paging.totalCount = 8;
    paging.totalPages = 4;
    EXPECT_FALSE(applicant().searchPositionResumes("p1", condition, paging, none, false));
    EXPECT_EQ(2, paging.pageNo);
    EXPECT_EQ(4, paging.totalPages);
}

// A single resume comes back with its name made page-safe but its account id untouched. An answer
// without a resume still counts as success, so the return value alone does not tell whether the
// record was filled.
TEST_F(ApplicantWire, OneApplicantsResumeWithTheAccountOrNothing)
{
    ns6__HrResumeVo vo;
    vo.id = t("r1");
    vo.resumeName = t("Java \"开发\"");
    vo.accountId = t("acc'1");
    _ns1__getPositionResumeResponse r;
    r.return_ = &vo;
    answer(r, "getPositionResume");
    ResumeRecord resume;
    ASSERT_TRUE(applicant().getPositionResume("tor", "p1", "r1", resume));
    EXPECT_EQ("Java &quot;开发&quot;", resume.resumeName);
    EXPECT_EQ("acc'1", resume.accountId) << "as received";
    const std::string body = sentBody();
    // The three ids are all different strings, so two swapped arguments would show up in these
    // checks.
    EXPECT_EQ("p1", elementText(body, "relId"));
    EXPECT_EQ("r1", elementText(body, "resId"));
    EXPECT_EQ("tor", elementText(body, "torId"));

    // `return_` stays null, so the answer has no resume in it. The record is filled beforehand to
    // show that it is left alone and not cleared.
    _ns1__getPositionResumeResponse none;
    answer(none, "getPositionResume");
    ResumeRecord kept;
    kept.resumeName = "keep";
    EXPECT_TRUE(applicant().getPositionResume("tor", "p1", "r1", kept));
    EXPECT_EQ("keep", kept.resumeName);
}

// Runs two file exports through the same three steps: a normal name, a name that climbs out of the
// folder, and an answer without a file.
TEST_F(ApplicantWire, ExportedFilesLandUnderTheirPlainNameOnly)
{
    // The zero byte inside the data matters: code that treated the content as a C string would
    // stop after four bytes, while the stored file must hold all six.
    unsigned char bytes[] = {'P', 'K', 3, 4, 0, 9};
    xsd__base64Binary file;
    file.__ptr = bytes;
    file.__size = int(sizeof bytes);
    const QByteArray expected(reinterpret_cast<const char*>(bytes), int(sizeof bytes));

    SearcherConditionRecord condition;
    SearcherQueryParam paging;
    // Page 2 of 50 with a total of 0 are values the calls might be tempted to adjust for an
    // export; the checks after the loop show that they don't reach the caller's object.
    paging.pageNo = 2;
    paging.pageSize = 50;
    paging.totalCount = 0;
    SearcherRecord searcher;
    searcher.searcherName = "统计 &amp; 分析";

    // One export operation: `answer` sets the peer's reply with the given file, null for none, and
    // `fetch` makes the call with a target file name and returns its result.
    struct Export
    {
        const char* name;
        std::function<void(xsd__base64Binary*)> answer;
        std::function<bool(const std::string&)> fetch;
    };
    // The lambdas capture by reference, so the condition, paging and searcher above must outlive
    // this list. Both calls in a table entry work on those same objects.
    const std::vector<Export> exports = {
        {"candidates",
         [&](xsd__base64Binary* f) {
             _ns1__getPositionCandicateFileResponse r;
             r.return_ = f;
             answer(r, "getPositionCandicateFile");
         },
         [&](const std::string& n) { return applicant().getPositionCandicateFile("p1", "11", condition, paging, n); }},
        {"statistics",
         [&](xsd__base64Binary* f) {
             _ns1__getRecruitStatisticFileResponse r;
             r.return_ = f;
             answer(r, "getRecruitStatisticFile");
         },
         [&](const std::string& n) { return applicant().getRecruitStatisticFile(searcher, n); }},
    };
    for (const Export& e : exports) {
        SCOPED_TRACE(e.name);
        // A name with a space and non-ASCII letters is still a plain name and must be kept as it
        // is, for example "candidates 名单.xls".
        const std::string name = std::string(e.name) + " 名单.xls";
        e.answer(&file);
        ASSERT_TRUE(e.fetch(name));
        EXPECT_EQ(expected, tempFile(name.c_str()));
        // A name that would leave the folder writes nothing.
        e.answer(&file);
        // Files go to downloads/temp, so "../outside.xls" would end up as downloads/outside.xls,
        // the path checked next. The reply holds a valid file here, which leaves the name as the
        // reason for the refusal.
        EXPECT_FALSE(e.fetch("../outside.xls"));
        EXPECT_FALSE(QFile::exists(appDir.filePath(QStringLiteral("downloads/outside.xls"))));
        // An answer without a file.
        e.answer(nullptr);
        EXPECT_FALSE(e.fetch("empty.xls"));
        EXPECT_EQ("<none>", tempFile("empty.xls"));
    }
    // The caller's page and searcher are left as they were.
    EXPECT_EQ(2, paging.pageNo);
    EXPECT_EQ(50, paging.pageSize);
    EXPECT_EQ("统计 &amp; 分析", searcher.searcherName);
    // The last request is the statistics export from the end of the loop, so it holds the
    // searcher. The last match is taken because the searcher's condition, written earlier in the
    // body, has an element of the same name.
    EXPECT_EQ("统计 &amp; 分析", elementTexts(sentBody(), "searcherName").back()) << "sent as 统计 & 分析";
}

// Each entry of an interview list has an optional message, position and resume. Both list
// operations must give the same records, replace the caller's list and keep it when the call
// fails.
TEST_F(ApplicantWire, InterviewListsAreRebuiltFromTheirParts)
{
    ns13__InterviewMessageVo message;
    message.interviewTime = t("2024-04-02 10:00");
    ns13__PositionVo position;
    position.positionName = t("测试工程师");
    ns12__ResumeVo resume;
    resume.id = t("r9");
    resume.recruitStatus = t("10");
    // The two entries complement each other: the first has message and position but no resume, the
    // second just a resume. A part that leaked from one entry into the next would show at once.
    ns13__InterviewResumeVo noResume, full;
    noResume.interviewMessageVo = &message;
    noResume.positionVo = &position;
    full.resumeVo = &resume;
    ns13__InterviewResumeVo* entries[] = {&noResume, nullptr, &full};

    // The same steps for the pending and the held interviews; `fetch` and `respondWith` choose the
    // matching operation, so call and answer can't drift apart.
    for (bool pending : {true, false}) {
        SCOPED_TRACE(pending ? "pending" : "held");
        auto fetch = [&](QVector<InterviewResumeRecord>& out) {
            return pending ? applicant().getPendingInterviewResumeVos("tor", "2024-04-01", out)
                           : applicant().getInterviewResumeVos("tor", "2024-04-01", out);
        };
        // A size of 0 goes with a null array, which is how an empty list is answered.
        auto respondWith = [&](int size) {
            if (pending) {
                _ns1__getPendingInterviewResumeVosResponse r;
                r.__sizereturn_ = size;
                r.return_ = size ? entries : nullptr;
                answer(r, "getPendingInterviewResumeVos");
            } else {
                _ns1__getInterviewResumeVosResponse r;
                r.__sizereturn_ = size;
                r.return_ = size ? entries : nullptr;
                answer(r, "getInterviewResumeVos");
            }
        };
        // Four blank records go in and two come out. Appending would have given six.
        QVector<InterviewResumeRecord> list(4);
        respondWith(3);
        ASSERT_TRUE(fetch(list));
        ASSERT_EQ(2, list.size()) << "replaced";
        EXPECT_EQ("2024-04-02 10:00", list[0].interviewMessageVo.interviewTime);
        EXPECT_EQ("测试工程师", list[0].positionVo.positionName);
        EXPECT_EQ("", list[0].resumeVo.id);
        // The second entry has no position, so its record must keep the default of -1 and not the
        // values of the entry before it.
        EXPECT_EQ(-1, list[1].positionVo.recruitNum) << "a newly constructed position";
        EXPECT_EQ("r9", list[1].resumeVo.id);
        // The status has a different field name in the record than on the wire: `recruitStatus` is
        // read into `recruitmentStatus`.
        EXPECT_EQ("10", list[1].resumeVo.recruitmentStatus);
        EXPECT_EQ("tor", elementText(sentBody(), "hrId"));
        EXPECT_EQ("2024-04-01", elementText(sentBody(), "date"));

        // An empty list is a successful answer and clears what the list held from the step before.
        respondWith(0);
        ASSERT_TRUE(fetch(list));
        EXPECT_TRUE(list.isEmpty());

        // One record is put in first, so that a list left alone (size 1) differs from a cleared
        // one (size 0).
        list.resize(1);
        peer.setReply("no", 500);
        EXPECT_FALSE(fetch(list));
        EXPECT_EQ(1, list.size());
    }
}

// An import answers with a summary and one record per file. The checks follow counters, flags,
// texts and ids into the batch record and show what becomes of the parts an answer leaves out.
TEST_F(ApplicantWire, ImportIntoAPositionCountsAndStampsEachFile)
{
    int count = 2, ok = 1, failed = 1;
    bool flag = true;
    bool imported = true;
    ns12__ResumeVo resume;
    resume.resumeName = t("张三的简历");
    // File `a` was imported and has a resume and an id; file `b` failed and has just a name and a
    // description, so its other fields take the path for absent values.
    ns12__ImportResumeRecordVo a, b;
    a.fileName = t("张三.doc");
    a.importState = &imported;
    a.resumeVo = &resume;
    a.tprId = t("tp'1");
    b.fileName = t("坏文件.doc");
    b.description = t("无法识别");
    ns12__ImportResumeRecordVo* files[] = {&a, nullptr, &b};
    ns12__ImportResumeResultVo result;
    result.count = &count;
    result.successNum = &ok;
    result.failNum = &failed;
    result.flag = &flag;
    result.irId = t("ir-7");
    result.__sizeresumeRecordVos = 3;
    result.resumeRecordVos = files;
    _ns1__importPositinResumeResponse r;
    r.return_ = &result;
    answer(r, "importPositinResume");

    ImportJobRecord batch;
    // Preset to 99 although the answer has no such counter: the expected 0 shows that the batch is
    // overwritten and old numbers don't shine through.
    batch.maxImportNum = 99;
    ASSERT_TRUE(applicant().importPositinResume("p1", "/uploads/张三.doc", batch));
    EXPECT_EQ("/uploads/张三.doc", elementText(sentBody(), "filePath"));
    EXPECT_EQ(2, batch.count);
    EXPECT_EQ(1, batch.successNum);
    EXPECT_EQ(0, batch.maxImportNum) << "absent counters are 0";
    EXPECT_TRUE(batch.flag);
    EXPECT_EQ("ir-7", batch.irId);
    // Three slots with a null in the middle leave two records, in the order of the answer.
    ASSERT_EQ(2u, batch.resumeRecordVos.size());
    EXPECT_TRUE(batch.resumeRecordVos[0].importState);
    EXPECT_EQ("张三的简历", batch.resumeRecordVos[0].resumeVo.resumeName);
    EXPECT_EQ("tp'1", batch.resumeRecordVos[0].tprId) << "sent back later, so kept as received";
    EXPECT_EQ("无法识别", batch.resumeRecordVos[1].description);
    // The answer sets no time for either file, so the call itself must have stamped it. 19 is the
    // length of a text such as "2024-04-02 10:00:00".
    for (const ImportResumeResultRecord& f : batch.resumeRecordVos)
        EXPECT_EQ(19u, f.importTime.size()) << f.importTime;

    // Unlike a missing resume, a missing import result makes the call fail. The batch from the
    // first call keeps its two files.
    _ns1__importPositinResumeResponse none;
    answer(none, "importPositinResume");
    EXPECT_FALSE(applicant().importPositinResume("p1", "x", batch));
    EXPECT_EQ(2u, batch.resumeRecordVos.size());
}

// --- candidates, deletions and forwarding ----------------------------------------------------

TEST_F(ApplicantWire, DeletionsAppendTheirOutcomesAndForwardsReadTheAnswerFlag)
{
    // One success and one failure with a cause, used for the deletions and again for saving to the
    // talent pool.
    ns3__ExchangeResumeVo done, failed;
    done.resId = t("r1");
    done.status = t("成功");
    failed.resId = t("r2");
    failed.status = t("失败");
    failed.failureCause = t("已入职");
    ns3__ExchangeResumeVo* outcomes[] = {&done, nullptr, &failed};

    // Declared outside the loop on purpose: both rounds write to the same list, so 2 + 2 = 4
    // outcomes show that the call appends.
    QVector<ExchangeResumeRecord> results;
    _ns1__deletePositionCandidateResponse candidates;
    returnList(candidates, outcomes);
    for (int round = 0; round < 2; ++round) {
        answer(candidates, "deletePositionCandidate");
        ASSERT_TRUE(applicant().deletePositionCandidate("p1", "r1;r2", results));
    }
    ASSERT_EQ(4, results.size()) << "the second call's behind the first's";
    // Index 1 is the failed outcome of the first round, still in its place after the second.
    EXPECT_EQ("已入职", results[1].failureCause);
    EXPECT_EQ("r1;r2", elementText(sentBody(), "resId"));

    // An answer without outcomes is a success that adds nothing, so the list is still empty when
    // `saveToTalentPool` uses it below and ends up with two entries.
    _ns1__deleteApplicantResumeResponse none;
    answer(none, "deleteApplicantResume");
    QVector<ExchangeResumeRecord> empty;
    EXPECT_TRUE(applicant().deleteApplicantResume("p1", "r1", empty));
    EXPECT_TRUE(empty.isEmpty());
    _ns1__saveToTalentPoolResponse saved;
    returnList(saved, outcomes);
    answer(saved, "saveToTalentPool");
    EXPECT_TRUE(applicant().saveToTalentPool("h1", "r1", "k1", "cli", empty));
    EXPECT_EQ(2, empty.size());
    EXPECT_EQ("k1", elementText(sentBody(), "catalogId"));

    // Both forwards read the answer flag: a refused forward is not done.
    answerFlag<_ns1__transmitTheResumesResponse>("transmitTheResumes", &kTrue);
    // The three answers to this forward cover true, false and no flag at all. True alone makes the
    // call return true; a missing flag counts as a refusal even though the request itself went
    // through.
    EXPECT_TRUE(applicant().transmitTheResumes("h1", "p1", "r1", "a@b.c"));
    EXPECT_EQ("h1", elementText(sentBody(), "hrId"));
    answerFlag<_ns1__transmitTheResumesResponse>("transmitTheResumes", &kFalse);
    EXPECT_FALSE(applicant().transmitTheResumes("h1", "p1", "r1", "a@b.c"));
    answerFlag<_ns1__transmitTheResumesResponse>("transmitTheResumes", nullptr);
    EXPECT_FALSE(applicant().transmitTheResumes("h1", "p1", "r1", "a@b.c"));
    answerFlag<_ns1__transmitResumesResponse>("transmitResumes", &kFalse);
    EXPECT_FALSE(applicant().transmitResumes("p1", "r1;r2", "a@b.c;c@d.e"));
    // The addresses go out as one text, joined by semicolons; the call does not split them.
    EXPECT_EQ("a@b.c;c@d.e", elementText(sentBody(), "emails"));
    answerFlag<_ns1__setToARPositionCandidateResponse>("setToARPositionCandidate", nullptr);
    // The peer did answer here, but without a flag, and that is not enough for success.
    EXPECT_FALSE(applicant().setToARPositionCandidate("owner", "p1", "r1"));
    answerFlag<_ns1__setToARPositionCandidateResponse>("setToARPositionCandidate", &kTrue);
    EXPECT_TRUE(applicant().setToARPositionCandidate("owner", "p1", "r1"));
    EXPECT_EQ("owner", elementText(sentBody(), "hrId"));
    answerFlag<_ns1__setToPositionCandidateResponse>("setToPositionCandidate", &kTrue);
    EXPECT_TRUE(applicant().setToPositionCandidate("p1", "r1;r2"));
    EXPECT_EQ("r1;r2", elementText(sentBody(), "resIds"));

    // Operations nothing calls send their element with no field.
    const struct
    {
        // `answer` prepares an empty response element for the operation, `call` sends the request
        // without arguments.
        const char* op;
        std::function<void()> answer;
        std::function<bool()> call;
    } unused[] = {
        {"searchCandidateResumesWith",
         [&] { answer(_ns1__searchCandidateResumesWithResponse(), "searchCandidateResumesWith"); },
         [&] { return applicant().searchCandidateResumesWith(); }},
        {"setToPushPositionCandidate",
         [&] { answer(_ns1__setToPushPositionCandidateResponse(), "setToPushPositionCandidate"); },
         [&] { return applicant().setToPushPositionCandidate(); }},
        {"setOtherInterviewInform", [&] { answer(_ns1__setOtherInterviewInformResponse(), "setOtherInterviewInform"); },
         [&] { return applicant().setOtherInterviewInform(); }},
    };
    // These calls return true on an empty answer, as there is no flag to read. The operation's
    // element must be in the body, but none of the usual id elements.
    for (const auto& u : unused) {
        u.answer();
        EXPECT_TRUE(u.call()) << u.op;
        // `elementCount` wants a space, slash or bracket after the name, so a longer operation
        // name that starts the same way is not counted for a shorter one.
        EXPECT_NE(0u, elementCount(sentBody(), u.op)) << u.op;
        EXPECT_EQ(0u, elementCount(sentBody(), "relId")) << u.op;
        EXPECT_EQ(0u, elementCount(sentBody(), "posId")) << u.op;
        EXPECT_EQ(0u, elementCount(sentBody(), "hrId")) << u.op;
    }
}

// --- recruitment status, history and counters --------------------------------------------------

TEST_F(ApplicantWire, StatusHistoryAndCounters)
{
    answerFlag<_ns1__setRecruitStatusResponse>("setRecruitStatus", &kTrue);
    // Holds the page form of an ampersand. The body shows the same text because XML escapes the
    // plain & again, so the check proves one level of escaping and not two.
    const std::string reason = "经验不足&amp;期望过高";
    ASSERT_TRUE(applicant().setRecruitStatus("h1", "p1", "r1", reason, "90"));
    std::string body = sentBody();
    EXPECT_EQ("经验不足&amp;期望过高", elementText(body, "eliminatedReason")) << "sent as 经验不足&期望过高";
    EXPECT_EQ("90", elementText(body, "recruitStatus"));
    EXPECT_EQ("经验不足&amp;期望过高", reason);
    // No flag in the answer means the status was not set, here with an empty reason as well.
    answerFlag<_ns1__setRecruitStatusResponse>("setRecruitStatus", nullptr);
    EXPECT_FALSE(applicant().setRecruitStatus("h1", "p1", "r1", "", "10"));

    _ns1__updateBackRecruitStatusResponse back;
    back.return_ = t("10;11;");
    answer(back, "updateBackRecruitStatus");
    // Starts with other text, so "10;11;" must come from the answer. The second answer has no
    // text: the call still succeeds and leaves the string as it was.
    std::string answerText = "old";
    ASSERT_TRUE(applicant().updateBackRecruitStatus("p1", "r1", answerText));
    EXPECT_EQ("10;11;", answerText);
    _ns1__updateBackRecruitStatusResponse noBack;
    answer(noBack, "updateBackRecruitStatus");
    EXPECT_TRUE(applicant().updateBackRecruitStatus("p1", "r1", answerText));
    EXPECT_EQ("10;11;", answerText);

    ns13__ResumeStatusVo status;
    status.positionName = t("运维工程师");
    // Here the null comes first, so skipping must also work before any record has been added.
    ns13__ResumeStatusVo* statuses[] = {nullptr, &status};
    _ns1__findResumeStatusResponse sr;
    returnList(sr, statuses);
    answer(sr, "findResumeStatus");
    QVector<ResumeStatusRecord> found;
    ASSERT_TRUE(applicant().findResumeStatus("h1", "r1", found));
    ASSERT_EQ(1, found.size());
    body = sentBody();
    // Compares where the first `resId` and `hrId` tags stand in the body, because the order of the
    // elements is part of the request and the values alone would not show it.
    EXPECT_LT(body.find("resId>"), body.find("hrId>")) << "resId goes before hrId: " << body;

    // The step does name a position, so the empty one expected below comes from the conversion and
    // not from missing data.
    ns13__ApplicantLogVo step;
    step.applicantStatus = t("10");
    step.position = t("测试工程师");
    ns13__ApplicantLogVo* steps[] = {&step};
    _ns1__getApplicantLogResponse lr;
    returnList(lr, steps);
    answer(lr, "getApplicantLog");
    QVector<ApplicantLogRecord> log;
    ASSERT_TRUE(applicant().getApplicantLog("p1", "r1", log));
    ASSERT_EQ(1, log.size());
    EXPECT_EQ("10", log[0].applicantStatus);
    EXPECT_EQ("", log[0].position) << "the position stays empty";

    answerFlag<_ns1__setInterviewNumResponse>("setInterviewNum", &kTrue);
    EXPECT_TRUE(applicant().setInterviewNum("h1", 6));
    EXPECT_EQ("6", elementText(sentBody(), "interviewNum"));

    // Counters: the number answered; without one 0, the interview number 1,
    // the released positions unknown (-1).
    struct Counter
    {
        // `answer` replies with a number, or with none for null; `absent` is what the call must
        // return when it has no number to go by.
        const char* op;
        std::function<void(int*)> answer;
        std::function<int()> call;
        int absent;
    };
    // The fallback differs by operation: 1 for the interview number, -1 for released positions and
    // 0 for the other three.
    const std::vector<Counter> counters = {
        {"getInterviewNum",
         [&](int* v) {
             _ns1__getInterviewNumResponse r;
             r.return_ = v;
             answer(r, "getInterviewNum");
         },
         [&] { return applicant().getInterviewNum("h1"); }, 1},
        {"getReleasePositionCount",
         [&](int* v) {
             _ns1__getReleasePositionCountResponse r;
             r.return_ = v;
             answer(r, "getReleasePositionCount");
         },
         [&] { return applicant().getReleasePositionCount("h1"); }, -1},
        {"getPausePositionCount",
         [&](int* v) {
             _ns1__getPausePositionCountResponse r;
             r.return_ = v;
             answer(r, "getPausePositionCount");
         },
         [&] { return applicant().getPausePositionCount("h1"); }, 0},
        {"getExpiredPositionCount",
         [&](int* v) {
             _ns1__getExpiredPositionCountResponse r;
             r.return_ = v;
             answer(r, "getExpiredPositionCount");
         },
         [&] { return applicant().getExpiredPositionCount("h1"); }, 0},
        {"getNewApplicantResumesCount",
         [&](int* v) {
             _ns1__getNewApplicantResumesCountResponse r;
             r.return_ = v;
             answer(r, "getNewApplicantResumesCount");
         },
         [&] { return applicant().getNewApplicantResumesCount("h1"); }, 0},
    };
    for (const Counter& c : counters) {
        SCOPED_TRACE(c.op);
        // An answered 0 must not be taken for a missing number. For `getInterviewNum` a 0 in the
        // answer gives 0, while no number gives 1.
        int eight = 8, zero = 0;
        c.answer(&eight);
        EXPECT_EQ(8, c.call());
        c.answer(&zero);
        EXPECT_EQ(0, c.call()) << "an answered 0";
        c.answer(nullptr);
        EXPECT_EQ(c.absent, c.call());
        // A failed call gives the same fallback as an answer without a number. These methods
        // return the count itself, so there is no separate success value.
        peer.setReply("no", 500);
        EXPECT_EQ(c.absent, c.call());
    }

    ns13__PositionVo figures;
    int interviews = 4;
    figures.interviewNums = &interviews;
    _ns1__getPositionStaticsCountResponse fr;
    fr.return_ = &figures;
    answer(fr, "getPositionStaticsCount");
    PositionRecord statistics;
    ASSERT_TRUE(applicant().getPositionStaticsCount("tor", statistics));
    EXPECT_EQ(4, statistics.interviewNums);
    _ns1__getPositionStaticsCountResponse noFigures;
    answer(noFigures, "getPositionStaticsCount");
    // Changed from 4 to 9 so that the next check can tell a record left alone from one still
    // filled by the first answer or reset to a default.
    statistics.interviewNums = 9;
    EXPECT_TRUE(applicant().getPositionStaticsCount("tor", statistics));
    EXPECT_EQ(9, statistics.interviewNums);
}

// --- position lists and friends' positions ------------------------------------------------------

TEST_F(ApplicantWire, PositionListsLeaveTheSearcherAndFollowThePage)
{
    // Two positions around a null slot, answered by both list operations below through the same
    // page object.
    ns13__PositionVo a, b;
    a.positionName = t("A");
    b.positionName = t("B");
    ns13__PositionVo* items[] = {&a, nullptr, &b};
    // The answer names page 4 but has no total. A missing total counts as 0, and with a total of 0
    // page number and page count are reset, so the 4 does not reach the caller.
    int four = 4;
    ns12__HrPageVo page;
    page.pageNo = &four;
    page.__sizepositionVos = 3;
    page.positionVos = items;

    SearcherRecord searcher;
    searcher.hrId = "tor";
    searcher.searcherName = "我的 &quot;搜索&quot;";
    searcher.searcherConditionVo.keyWord = "运维";
    // Kept to compare with at the end: the calls turn page texts into plain ones for the request,
    // and that must happen on a copy.
    const SearcherRecord before = searcher;

    _ns1__getPositionListInfosResponse lr;
    lr.return_ = &page;
    answer(lr, "getPositionListInfos");
    SearcherQueryParam paging;
    // Preset so that the reset to 0 is visible; a fresh object might have held 0 anyway.
    paging.totalPages = 3;
    QVector<PositionRecord> positions;
    ASSERT_TRUE(applicant().getPositionListInfos(searcher, paging, "2", positions));
    ASSERT_EQ(2, positions.size());
    EXPECT_EQ("B", positions[1].positionName);
    EXPECT_EQ(0, paging.totalCount) << "no total in the answer";
    EXPECT_EQ(0, paging.pageNo);
    EXPECT_EQ(0, paging.totalPages);
    std::string body = sentBody();
    EXPECT_EQ("2", elementText(body, "positionStatus"));
    EXPECT_EQ("我的 \"搜索\"", elementTexts(body, "searcherName").back()) << "the searcher's, after its condition's";
    EXPECT_EQ("运维", elementText(body, "keyWord"));

    _ns1__getRecruitStatisticResponse sr;
    sr.return_ = &page;
    answer(sr, "getRecruitStatistic");
    ASSERT_TRUE(applicant().getRecruitStatistic(searcher, paging, positions));
    // The second operation appends to the list of the first: 2 + 2 = 4.
    EXPECT_EQ(4, positions.size());
    body = sentBody();
    // The searcher and the page travel as elements of their own in this request.
    EXPECT_NE(0u, elementCount(body, "searcherVo"));
    EXPECT_NE(0u, elementCount(body, "pageVo"));
    EXPECT_EQ(before.searcherName, searcher.searcherName);
    EXPECT_EQ(before.hrId, searcher.hrId);
    EXPECT_EQ(before.searcherConditionVo.keyWord, searcher.searcherConditionVo.keyWord);
}

TEST_F(ApplicantWire, FriendsPositionsStoreOnlyPlainNamedPictures)
{
    // The bytes stand in for a picture. The test compares them one to one with the stored file, so
    // no complete image is needed.
    unsigned char png[] = {0x89, 'P', 'N', 'G'};
    xsd__base64Binary photo;
    photo.__ptr = png;
    photo.__size = int(sizeof png);
    // Three friends for three cases: a plain id with a picture, an id that climbs out of the
    // folder with the same picture, and a plain id without one.
    ns3__UserInfoVo withPhoto, badId, noPhoto;
    withPhoto.id = t("u-1");
    withPhoto.name = t("李雷");
    withPhoto.photo = &photo;
    badId.id = t("../u-2");
    badId.photo = &photo;
    noPhoto.id = t("u-3");
    ns8__FriendInfoVo f1, f2, f3;
    f1.nickName = t("雷");
    f1.userInfoVo = &withPhoto;
    f2.userInfoVo = &badId;
    f3.userInfoVo = &noPhoto;
    ns13__PositionVo pos;
    pos.positionName = t("前端");
    // The first three entries have a friend and no position, the fourth a position and no friend.
    ns13__FriendPositionVo e1, e2, e3, e4;
    e1.friendInfoVo = &f1;
    e2.friendInfoVo = &f2;
    e3.friendInfoVo = &f3;
    e4.positionVo = &pos;
    ns13__FriendPositionVo* entries[] = {&e1, &e2, nullptr, &e3, &e4};
    _ns1__searchFriendPositionsResponse r;
    returnList(r, entries);
    answer(r, "searchFriendPositions");

    const std::string key = "前端&amp;设计";
    // Starts with three blank records. Four afterwards means replaced, where appending would have
    // given seven.
    QVector<FriendPositionRecord> list(3);
    ASSERT_TRUE(applicant().searchFriendPositions("h1", key, "2024-01-01", "", list));
    ASSERT_EQ(4, list.size()) << "replaced, the absent entry skipped";
    EXPECT_EQ("李雷", list[0].friendInfoVo.userInfoVo.name);
    // The record holds the path of the stored file, named after the user id. Both sides are
    // compared as cleaned text, since the same path can be spelled in more than one way.
    EXPECT_EQ(appDir.filePath(QStringLiteral("downloads/head/u-1")).toStdString(),
              QDir::cleanPath(QString::fromStdString(list[0].friendInfoVo.userInfoVo.photo)).toStdString());
    QFile stored(appDir.filePath(QStringLiteral("downloads/head/u-1")));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(png), 4), stored.readAll());
    // The entry itself stays in the list; it just has no picture path. From downloads/head the id
    // "../u-2" would lead to downloads/u-2, which must not exist.
    EXPECT_EQ("", list[1].friendInfoVo.userInfoVo.photo);
    EXPECT_FALSE(QFile::exists(appDir.filePath(QStringLiteral("downloads/u-2"))));
    EXPECT_EQ("", list[2].friendInfoVo.userInfoVo.photo);
    EXPECT_FALSE(QFile::exists(appDir.filePath(QStringLiteral("downloads/head/u-3"))));
    // No friend in the answer gives an empty friend record, not the data of the entry before.
    EXPECT_EQ("", list[3].friendInfoVo.nickName);
    EXPECT_EQ("前端", list[3].positionVo.positionName);
    EXPECT_EQ("前端&amp;设计", elementText(sentBody(), "keyWord")) << "sent as 前端&设计";
    // An empty end date is sent as an empty element and not left out.
    EXPECT_EQ("<empty>", elementText(sentBody(), "endDate"));
    EXPECT_EQ("前端&amp;设计", key);

    // No array in the answer means no positions: the call succeeds and the four old entries go.
    _ns1__searchFriendPositionsResponse none;
    answer(none, "searchFriendPositions");
    ASSERT_TRUE(applicant().searchFriendPositions("h1", "", "", "", list));
    EXPECT_TRUE(list.isEmpty());
}

// --- interview and entry notifications -----------------------------------------------------------

TEST_F(ApplicantWire, NotificationsCarryTheirDocumentsFromACopy)
{
    NoticeRecord notice;
    notice.address = "北京市 &quot;示例&quot; 路1号";
    notice.contact = "王敏";
    notice.officeTime = "2024-04-08 09:00";
    const NoticeRecord before = notice;

    // `send` makes the call with the shared notice, `answer` sets the flag of the reply, null for
    // none.
    struct Inform
    {
        const char* op;
        std::function<bool()> send;
        std::function<void(const bool*)> answer;
    };
    // The lambdas hold `notice` by reference. The loop changes its documents between calls, and a
    // captured copy would keep sending the notice as it was here.
    const std::vector<Inform> informs = {
        {"sendInterviewInform", [&] { return applicant().sendInterviewInform("h1", "p1", "r1", notice); },
         [&](const bool* f) { answerFlag<_ns1__sendInterviewInformResponse>("sendInterviewInform", f); }},
        {"sendTheInterviewInform", [&] { return applicant().sendTheInterviewInform("h1", "p1", "r1", notice); },
         [&](const bool* f) { answerFlag<_ns1__sendTheInterviewInformResponse>("sendTheInterviewInform", f); }},
        {"sendInJobInform", [&] { return applicant().sendInJobInform("h1", "p1", "r1", notice); },
         [&](const bool* f) { answerFlag<_ns1__sendInJobInformResponse>("sendInJobInform", f); }},
    };
    for (const Inform& i : informs) {
        SCOPED_TRACE(i.op);
        // The pass before left three documents in the shared notice, so it must be emptied before
        // the case without documents.
        notice.carryDocumentVo.clear();
        i.answer(&kTrue);
        ASSERT_TRUE(i.send());
        std::string body = sentBody();
        EXPECT_EQ(0u, elementCount(body, "carryDocumentVo"));
        EXPECT_EQ("北京市 \"示例\" 路1号", elementText(body, "address"));
        EXPECT_EQ("r1", elementText(body, "resId"));

        // Counts of 0 and -1 must arrive as they are: neither may drop the document or be replaced
        // by a default.
        notice.carryDocumentVo = {document("1", 2), document("3", 0), document("4", -1)};
        i.answer(&kFalse);
        EXPECT_FALSE(i.send());
        body = sentBody();
        // The documents keep their order, and each kind stays in step with its photo count in the
        // list below.
        EXPECT_EQ((std::vector<std::string>{"1", "3", "4"}), elementTexts(body, "doucments"));
        EXPECT_EQ((std::vector<std::string>{"2", "0", "-1"}), elementTexts(body, "photoNum"));
        i.answer(nullptr);
        EXPECT_FALSE(i.send());
    }
    EXPECT_EQ(before.address, notice.address);
    EXPECT_EQ(before.contact, notice.contact);

    // Letters come back page-safe; none leaves the text alone.
    _ns1__interviewLetterResponse lr;
    // Covers three conversions at once: quotes and angle brackets become entities, and the pair
    // \r\n becomes a single <br/>, not two.
    lr.return_ = t("请\"准时\"到场\r\n<b>谢谢</b>");
    answer(lr, "interviewLetter");
    std::string letter = "old";
    ASSERT_TRUE(applicant().interviewLetter("h1", "p1", notice, letter));
    EXPECT_EQ("请&quot;准时&quot;到场<br/>&lt;b&gt;谢谢&lt;/b&gt;", letter);
    EXPECT_EQ("p1", elementText(sentBody(), "relId"));
    // A letter is asked for by user and position, so the request must not name a resume.
    EXPECT_EQ(0u, elementCount(sentBody(), "resId"));
    _ns1__injobLetterResponse none;
    answer(none, "injobLetter");
    // Without a letter in the answer the call fails, and the text from `interviewLetter` stays in
    // the string.
    EXPECT_FALSE(applicant().injobLetter("h1", "p1", notice, letter));
    EXPECT_EQ("请&quot;准时&quot;到场<br/>&lt;b&gt;谢谢&lt;/b&gt;", letter);

    answerFlag<_ns1__sendNoticeResponse>("sendNotice", &kTrue);
    const std::string title = "面试 &amp; 安排";
    ASSERT_TRUE(applicant().sendNotice("h1", "r1", "3", title, "第一行<br/>第二行"));
    EXPECT_EQ("面试 &amp; 安排", elementText(sentBody(), "title")) << "sent as 面试 & 安排";
    // Page text goes the other way here: the <br/> of the argument is sent as a line break.
    EXPECT_EQ("第一行\n第二行", elementText(sentBody(), "content"));
    EXPECT_EQ("3", elementText(sentBody(), "sendType"));
    EXPECT_EQ("面试 &amp; 安排", title);
}

// --- failures ------------------------------------------------------------------------------------

TEST_F(ApplicantWire, FailedCallsReportFalseAndLeaveTheOutputs)
{
    // Runs once for each kind of failure. Its objects are created inside, so no pass sees what an
    // earlier one left, and they are filled first so that a change would be noticed.
    auto probe = [this] {
        SearcherConditionRecord condition;
        SearcherQueryParam paging;
        paging.totalCount = 4;
        paging.pageNo = 2;
        QVector<ResumeRecord> resumes(1);
        EXPECT_FALSE(applicant().searchPositionResumes("p", condition, paging, resumes, false));
        EXPECT_EQ(1, resumes.size());
        EXPECT_EQ(2, paging.pageNo);
        std::string letter = "keep";
        EXPECT_FALSE(applicant().interviewLetter("h", "p", NoticeRecord(), letter));
        EXPECT_EQ("keep", letter);
        QVector<ExchangeResumeRecord> results;
        EXPECT_FALSE(applicant().deleteApplicantResume("p", "r", results));
        EXPECT_TRUE(results.isEmpty());
        // Calls that return a number report a failure through their fallback, 1 here and -1 in the
        // next line.
        EXPECT_EQ(1, applicant().getInterviewNum("h"));
        EXPECT_EQ(-1, applicant().getReleasePositionCount("h"));
        EXPECT_FALSE(applicant().getRecruitStatisticFile(SearcherRecord(), "f.xls"));
        // A failed export must not leave a file, not even an empty one.
        EXPECT_EQ("<none>", tempFile("f.xls"));
    };
    // The 2 selects the SOAP 1.2 form of the fault. This goes before the silent peer:
    // `forEachFailure` points the endpoints back at the peer when done, while `withSilentPeer`
    // leaves the peer in its silent mode.
    forEachFailure(2, probe);
    withSilentPeer(probe);
}
