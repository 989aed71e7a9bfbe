// The talent-pool, assessment-model and work-bench calls against the
// recording peer: the requests they send, what they make of canned answers,
// and their failures.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "TalentpoolServiceClient.h"
#include "VdManagerServiceClient.h"
#include "WireTestSupport.h"
#include "WorkBenchServiceClient.h"
#include "convert/Records.h"

using qk::test::CallsWire;
using qk::test::elementCount;
using qk::test::elementText;
using qk::test::elementTexts;
using qk::test::returnList;
using qk::test::sampleCatalog;
using qk::test::Service;
using qk::test::t;

namespace {

using Talentpool =
    Service<TalentpoolService::TalentpoolServiceSoap11BindingProxy, TalentpoolService::serviceDescription>;
using VdManager = Service<VdManagerService::VdManagerSoap11BindingProxy, VdManagerService::serviceDescription>;
using WorkBench = Service<WorkBenchService::WorkBenchServiceSoap11BindingProxy, WorkBenchService::serviceDescription>;

// Checks the shape only: "2024-03-01 09:05:00" matches, "2024-3-1 9:05" does not, and a month of
// 99 would still pass. The time stamps come from the moment of the call, so the tests can compare
// their form but not their value.
bool isDateTime(const std::string& text)
{
    return QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"))
        .match(QString::fromStdString(text))
        .hasMatch();
}

// Optional fields of the generated types are pointers, where null means the element is absent.
// These two give such fields something to point at, and at namespace scope they outlive every
// canned answer that refers to them.
bool g_true = true;
bool g_false = false;

} // namespace

// --- catalogues and the automatic import -----------------------------------------

TEST_F(CallsWire, AutoImportSettingsGoOutPlainAndComeBackPageSafe)
{
    using namespace TalentpoolService;
    TalentpoolCall& pool = calls.talentpoolCall();
    bool yes = true;
    // The answer holds a pointer to its flag, not the flag itself, so the bool must still be alive
    // when the answer is handed to respond. Left unset, return_ stays null and the answer carries
    // no return element.
    _ns1__saveAutoImportResumeCatalogVoResponse saved;
    saved.return_ = &yes;

    // Off with no catalogues: the flag "0" and no catalogue entry.
    respond<Talentpool>(saved, "ns1:saveAutoImportResumeCatalogVoResponse");
    ASSERT_TRUE(pool.saveAutoImportResumeCatalogVo("h1", false, "/home/hr", {}));
    EXPECT_EQ("0", elementText(sentBody(), "autoImportFlag"));
    // "<absent>" is how elementText reports that no such element was sent, which keeps a missing
    // element apart from one that is present but empty.
    EXPECT_EQ("<absent>", elementText(sentBody(), "talentCatalogVos"));

    // On with two catalogues: record texts sent plain, the caller's list untouched.
    respond<Talentpool>(saved, "ns1:saveAutoImportResumeCatalogVoResponse");
    // Records hold page-safe text, with markup characters written as entities, while the service
    // expects plain text. The first name therefore stands for R&D "A" and has to be decoded on its
    // way out.
    const QVector<TalentCatalogRecord> watched = {sampleCatalog("c1", "R&amp;D &quot;A&quot;", "/home/hr/R&amp;D"),
                                                  sampleCatalog("c2", "销售", "/home/hr/销售")};
    const QVector<TalentCatalogRecord> before = watched;
    ASSERT_TRUE(pool.saveAutoImportResumeCatalogVo("h1", true, "/home/&lt;hr&gt;", watched));
    const std::string body = sentBody();
    EXPECT_EQ("1", elementText(body, "autoImportFlag"));
    EXPECT_EQ("/home/&lt;hr&gt;", elementText(body, "defaultCatalog")) << "sent plain: /home/<hr>";
    // Two encodings meet here. The record text R&amp;D &quot;A&quot; is decoded to R&D "A", then
    // the XML writer escapes the ampersand again but leaves quotes alone inside element text. Had
    // the decoding been skipped, the body would hold R&amp;amp;D. The whole vector is compared, so
    // order and number of entries count too.
    EXPECT_EQ((std::vector<std::string>{"R&amp;D \"A\"", "销售"}), elementTexts(body, "catalogName"));
    EXPECT_EQ((std::vector<std::string>{"/home/hr/R&amp;D", "/home/hr/销售"}), elementTexts(body, "localPath"));
    EXPECT_EQ((std::vector<std::string>{"c1", "c2"}), elementTexts(body, "id"));
    EXPECT_EQ("<absent>", elementText(body, "lastModifyTime"));
    EXPECT_EQ("<absent>", elementText(body, "opFlag"));
    EXPECT_EQ(before[0].catalogName, watched[0].catalogName);
    EXPECT_EQ(before[0].localPath, watched[0].localPath);

    // Reading: only "1" is on, texts come back page-safe, absent entries are
    // skipped, the list is appended to.
    ns16__TalentCatalogVo quoted, plain;
    quoted.id = t("c1");
    // A quote and a line break in one name: reading must turn R"D, newline, 2 into R&quot;D<br/>2,
    // since the text is later shown on a page.
    quoted.catalogName = t("R\"D\n2");
    quoted.localPath = t("/home/it's");
    plain.id = t("c2");
    ns16__TalentCatalogVo* list[] = {&quoted, nullptr, &plain};
    ns16__HrAutoImportResumeCatalogVo vo;
    vo.autoImportFlag = t("true");
    vo.defaultCatalog = t("/home/\"hr\"");
    // The size counts the null slot as well. Of the three slots only two hold an entry, so two
    // records are expected from this list.
    vo.__sizetalentCatalogVos = 3;
    vo.talentCatalogVos = list;
    _ns1__getAutoImportResumeCatalogVoResponse got;
    got.return_ = &vo;
    respond<Talentpool>(got, "ns1:getAutoImportResumeCatalogVoResponse");
    // The outputs start with values the answer should replace: true must become false and "keep"
    // must become the catalogue path, so a call that wrote nothing would be noticed.
    bool on = true;
    std::string defaultCatalog = "keep";
    // One row is there beforehand to tell appending from replacing: 1 old row plus 2 read rows
    // gives 3, and the new rows begin at index 1.
    QVector<TalentCatalogRecord> catalogs(1);
    ASSERT_TRUE(pool.getAutoImportResumeCatalogVo("h1", on, defaultCatalog, catalogs));
    EXPECT_FALSE(on) << "only \"1\" switches the import on";
    EXPECT_EQ("/home/&quot;hr&quot;", defaultCatalog);
    ASSERT_EQ(3, catalogs.size());
    EXPECT_EQ("R&quot;D<br/>2", catalogs[1].catalogName);
    EXPECT_EQ("/home/it&#039;s", catalogs[1].localPath);
    EXPECT_EQ("c2", catalogs[2].id);
    // The second entry was sent without a path, and an absent text arrives as an empty string.
    EXPECT_EQ("", catalogs[2].localPath);

    // "1" without a default catalogue: on, the default kept.
    vo.autoImportFlag = t("1");
    // got still points at vo, so changing vo in place and calling respond again is enough to can a
    // new answer.
    vo.defaultCatalog = nullptr;
    // The size alone decides how many entries go out; the pointer to the old list may stay set.
    vo.__sizetalentCatalogVos = 0;
    respond<Talentpool>(got, "ns1:getAutoImportResumeCatalogVoResponse");
    ASSERT_TRUE(pool.getAutoImportResumeCatalogVo("h1", on, defaultCatalog, catalogs));
    // The previous read left the flag false, so true here can only come from this answer.
    EXPECT_TRUE(on);
    EXPECT_EQ("/home/&quot;hr&quot;", defaultCatalog);
    EXPECT_EQ(3, catalogs.size());

    // No settings at all: false, nothing touched.
    _ns1__getAutoImportResumeCatalogVoResponse none;
    // A default-built response has a null return_. That is a failure for this call, unlike the
    // list calls further down, where a missing list simply means no rows.
    respond<Talentpool>(none, "ns1:getAutoImportResumeCatalogVoResponse");
    EXPECT_FALSE(pool.getAutoImportResumeCatalogVo("h1", on, defaultCatalog, catalogs));
    EXPECT_TRUE(on);
    EXPECT_EQ(3, catalogs.size());
}

TEST_F(CallsWire, CatalogueRequestsAndAnswerFlags)
{
    using namespace TalentpoolService;
    TalentpoolCall& pool = calls.talentpoolCall();
    bool yes = true, no = false;
    // The three states an optional boolean answer can have. Absent counts as a refusal just like
    // false, so only an explicit true makes the checked operations return true.
    const struct
    {
        const char* name;
        bool* value;
        bool result;
    } answers[] = {{"absent", nullptr, false}, {"false", &no, false}, {"true", &yes, true}};
    for (const auto& a : answers) {
        // Adds the row's name to the message of any check that fails in this pass, since the same
        // lines run for all three rows.
        SCOPED_TRACE(a.name);
        _ns1__createTalentCatalogResponse created;
        created.return_ = a.value;
        respond<Talentpool>(created, "ns1:createTalentCatalogResponse");
        // The record carries a local path, yet this request must leave it out. The automatic
        // import request sends the same field, so the two must not share one rule for which
        // catalogue fields go out.
        const TalentCatalogRecord c = sampleCatalog("c1", "A &amp; B", "/not/sent");
        EXPECT_EQ(a.result, pool.createTalentCatalog(c));
        // A copy of the create request's body, kept for several checks. It has to be fetched again
        // after the next call, as is done after the delete below.
        std::string body = sentBody();
        EXPECT_EQ("A &amp; B", elementText(body, "catalogName")) << "sent plain: A & B";
        EXPECT_EQ("parent", elementText(body, "fatherCatalogId"));
        for (const char* absent : {"localPath", "lastModifyTime", "lastModifyBy", "opFlag"})
            EXPECT_EQ("<absent>", elementText(body, absent)) << absent;

        _ns1__deleteTalentCatalogByIdResponse deleted;
        deleted.return_ = a.value;
        respond<Talentpool>(deleted, "ns1:deleteTalentCatalogByIdResponse");
        EXPECT_EQ(a.result, pool.deleteTalentCatalogById("h1", "c1"));
        body = sentBody();
        EXPECT_EQ("true", elementText(body, "flag")) << "always with what lies in it";
        EXPECT_EQ("c1", elementText(body, "catalogId"));

        _ns1__deleteAutoImportResumeCatalogResponse unwatched;
        unwatched.return_ = a.value;
        respond<Talentpool>(unwatched, "ns1:deleteAutoImportResumeCatalogResponse");
        EXPECT_EQ(a.result, pool.deleteAutoImportResumeCatalog("h1", "c2"));
        EXPECT_EQ("c2", elementText(sentBody(), "catalogId"));

        _ns1__findTalentPoolResumeResponse found;
        found.return_ = a.value;
        respond<Talentpool>(found, "ns1:findTalentPoolResumeResponse");
        EXPECT_EQ(a.result, pool.findTalentPoolResume("h1", "r1"));
        EXPECT_EQ("r1", elementText(sentBody(), "resId"));

        // The catalogue flag is a plain call: true whatever the answer holds.
        _ns1__getTalentCatalogFlagResponse flag;
        // Even null and false give true here, because the call reports only that the exchange
        // succeeded.
        flag.return_ = a.value;
        respond<Talentpool>(flag, "ns1:getTalentCatalogFlagResponse");
        EXPECT_TRUE(pool.getTalentCatalogFlag());
        EXPECT_EQ("<absent>", elementText(sentBody(), "catalogId"));
    }
}

// --- resumes in catalogues -----------------------------------------------------------

TEST_F(CallsWire, DeletingAndMovingResumesSendTheJoinedIds)
{
    using namespace TalentpoolService;
    TalentpoolCall& pool = calls.talentpoolCall();
    bool yes = true;
    _ns1__deleteResumesResponse deleted;
    deleted.return_ = &yes;
    respond<Talentpool>(deleted, "ns1:deleteResumesResponse");
    ASSERT_TRUE(pool.deleteResumes("h1", "r1;r2;r3", "cli-1"));
    // The ids travel as one text in one element; the call neither splits the list nor changes the
    // separators.
    EXPECT_EQ("r1;r2;r3", elementText(sentBody(), "resIds"));
    EXPECT_EQ("cli-1", elementText(sentBody(), "cliId"));
    EXPECT_EQ("h1", elementText(sentBody(), "hrId"));

    _ns1__moveResumesResponse moved;
    // Nothing sets return_ in this answer, so the exchange itself succeeds while the move is still
    // reported as not done.
    respond<Talentpool>(moved, "ns1:moveResumesResponse");
    EXPECT_FALSE(pool.moveResumes("h1", "r1", "target")) << "an answer without return";
    EXPECT_EQ("r1", elementText(sentBody(), "resIds"));
    EXPECT_EQ("target", elementText(sentBody(), "targetCatalogId"));

    // The operations kept without a caller send their requests empty.
    _ns1__existResumesResponse exist;
    respond<Talentpool>(exist, "ns1:existResumesResponse");
    // The answer has no return value either, but this call ignores its content and so gives true,
    // the opposite of moveResumes just above.
    EXPECT_TRUE(pool.existResumes());
    EXPECT_EQ("<absent>", elementText(sentBody(), "hrId"));
    _ns1__saveToTalentPoolResponse saved;
    respond<Talentpool>(saved, "ns1:saveToTalentPoolResponse");
    EXPECT_TRUE(pool.saveToTalentPool());
    EXPECT_EQ("<absent>", elementText(sentBody(), "resIds"));
    _ns1__searchShareTalentpoolResumesResponse shared;
    respond<Talentpool>(shared, "ns1:searchShareTalentpoolResumesResponse");
    EXPECT_TRUE(pool.searchShareTalentpoolResumes());
    EXPECT_EQ("<absent>", elementText(sentBody(), "conditionVo"));
    // All six members need the same signature, because auto deduces a single pointer-to-member
    // type from the list. An operation with other parameters cannot be added here and needs its
    // own check.
    for (auto op : {&TalentpoolCall::saveCommentResume, &TalentpoolCall::getCommentResume,
                    &TalentpoolCall::queryInauguralRecord, &TalentpoolCall::saveInauguralRecord,
                    &TalentpoolCall::queryInauguralHistoryRecordVo, &TalentpoolCall::updateIsLocked}) {
        // Any well-formed answer element will do: the answer is not read.
        _ns1__existResumesResponse any;
        respond<Talentpool>(any, "ns1:existResumesResponse");
        // Forgets the requests of earlier calls, so that the count of one below belongs to this
        // operation alone.
        peer.clearRequests();
        (pool.*op)();
        ASSERT_EQ(1u, peer.requests().size());
        // One list of field names serves all six operations: each must leave out not only its own
        // fields but the others' too.
        for (const char* field : {"hrId", "resId", "commentResumeVo", "inauguralRecordVo", "clientId", "logGroup"})
            EXPECT_EQ("<absent>", elementText(sentBody(), field)) << field;
    }
}

// --- resume import -------------------------------------------------------------------

TEST_F(CallsWire, ImportedCatalogueGivesCountersAndStampedFiles)
{
    using namespace TalentpoolService;
    TalentpoolCall& pool = calls.talentpoolCall();
    // The answer is a chain of pointers: result to file records, record to resume, resume to
    // person. Every link is a local here and must stay alive as long as answers are built from it.
    ns10__JobSeekerVo person;
    person.name = t("张\"伟\"");
    ns10__ResumeVo resume;
    resume.id = t("r1");
    resume.resumeName = t("张伟's");
    resume.jobSeekerVo = &person;
    ns10__ImportResumeRecordVo good, refused;
    good.fileName = t("/import/x/张伟.doc");
    good.importState = &g_true;
    good.resumeVo = &resume;
    good.tprId = t("q1");
    good.description = t("导入成功");
    // This record gets no state, relation id or resume, to show what the reader puts in place of
    // each.
    refused.fileName = t("/import/x/scan.jpg");
    refused.description = t("无法识别的简历格式");
    ns10__ImportResumeRecordVo* files[] = {&good, nullptr, &refused};
    int count = 3, success = 1;
    // The answer's failure counter and flag are left null on purpose; the checks below expect 0
    // and false for them.
    ns10__ImportResumeResultVo result;
    result.count = &count;
    result.successNum = &success;
    result.irId = t("batch-1");
    result.__sizeresumeRecordVos = 3;
    result.resumeRecordVos = files;
    _ns1__importResumeCatalogResponse r;
    r.return_ = &result;
    respond<Talentpool>(r, "ns1:importResumeCatalogResponse");

    ImportJobRecord batch;
    // A stale 9 shows that an absent counter is overwritten with 0 rather than skipped, and the
    // one record already present shows that files are appended.
    batch.failNum = 9;
    batch.resumeRecordVos.resize(1);
    ASSERT_TRUE(pool.importResumeCatalog("h1", "c1", "/import/x/", "cli-1", batch));
    const std::string body = sentBody();
    EXPECT_EQ("/import/x/", elementText(body, "filePath"));
    EXPECT_EQ("c1", elementText(body, "id"));
    EXPECT_EQ("cli-1", elementText(body, "cliId"));
    EXPECT_EQ(3, batch.count);
    EXPECT_EQ(1, batch.successNum);
    EXPECT_EQ(0, batch.failNum) << "an absent counter is 0";
    EXPECT_FALSE(batch.flag);
    EXPECT_EQ("batch-1", batch.irId);
    ASSERT_EQ(3u, batch.resumeRecordVos.size()) << "appended, the absent entry skipped";
    // Index 0 is the record put in before the call, so the first file read is at index 1 and the
    // refused one at index 2.
    const ImportResumeResultRecord& first = batch.resumeRecordVos[1];
    EXPECT_TRUE(first.importState);
    EXPECT_EQ("q1", first.tprId);
    EXPECT_EQ("r1", first.resumeVo.id);
    EXPECT_EQ("张&quot;伟&quot;", first.resumeVo.jobSeekerVo.name);
    // The canned answer sets neither an import time nor a collection date, so both stamps must
    // have been filled in by the call.
    EXPECT_TRUE(isDateTime(first.importTime)) << first.importTime;
    EXPECT_TRUE(isDateTime(first.resumeVo.collectDate)) << first.resumeVo.collectDate;
    const ImportResumeResultRecord& second = batch.resumeRecordVos[2];
    EXPECT_FALSE(second.importState) << "absent state is false";
    EXPECT_EQ("无法识别的简历格式", second.description);
    // Without a resume in the answer, the record keeps an empty one, so callers tell the two cases
    // apart by the empty id.
    EXPECT_TRUE(second.resumeVo.id.empty());

    // Counters without files: true, the batch id kept.
    result.__sizeresumeRecordVos = 0;
    // A different id makes the check meaningful: with "batch-1" in both answers, keeping the id
    // and replacing it would look the same.
    result.irId = t("batch-2");
    respond<Talentpool>(r, "ns1:importResumeCatalogResponse");
    ASSERT_TRUE(pool.importResumeCatalog("h1", "c1", "/import/y/", "cli-1", batch));
    EXPECT_EQ("batch-1", batch.irId);
    EXPECT_EQ(3u, batch.resumeRecordVos.size());

    // No result: false, the batch untouched.
    _ns1__importResumeCatalogResponse nothing;
    respond<Talentpool>(nothing, "ns1:importResumeCatalogResponse");
    // The earlier calls left 3 here. With 42, neither a leftover counter nor a reset to 0 could
    // pass for an untouched batch.
    batch.count = 42;
    EXPECT_FALSE(pool.importResumeCatalog("h1", "c1", "/import/z/", "cli-1", batch));
    EXPECT_EQ(42, batch.count);
}

TEST_F(CallsWire, SavedImportSendsTheResumeInItsImportForm)
{
    using namespace TalentpoolService;
    TalentpoolCall& pool = calls.talentpoolCall();
    ImportResumeResultRecord result;
    // An alias into result, so everything filled in below becomes part of the record that is sent.
    ResumeRecord& resume = result.resumeVo;
    resume.id = "r1";
    resume.resumeName = "O&#039;Neil &amp; co";
    resume.jobSeekerVo.name = "O&#039;Neil";
    // Two entries show that the list goes out as repeated elements, in the order of the record.
    resume.workExperiences.resize(2);
    resume.workExperiences[0].companyName = "A";
    resume.workExperiences[1].companyName = "B";
    resume.skills.resize(1);
    resume.skills[0].skillName = "C++";
    resume.certificates.resize(1);
    resume.certificates[0].certName = "PMP";
    // Set before the call because the first answer brings no relation id; the existing one must
    // then survive.
    result.tprId = "tp-given";
    // Taken before the call, which writes to result, so that the resume's texts can be compared
    // afterwards.
    const ImportResumeResultRecord before = result;

    ns10__ImportResumeRecordVo answer;
    answer.importState = &g_false;
    answer.description = t("简历已存在");
    answer.fileName = t("/import/x/a.doc");
    _ns1__saveResumeByImportResponse r;
    r.return_ = &answer;
    respond<Talentpool>(r, "ns1:saveResumeByImportResponse");
    ASSERT_TRUE(pool.saveResumeByImport("h1", "c1", "rel-1", "batch-1", result));
    const std::string body = sentBody();
    EXPECT_EQ("3", elementText(body, "template")) << "the import form, whatever the record holds";
    // The record's O&#039;Neil &amp; co is decoded to O'Neil & co; in the XML the apostrophe stays
    // as it is and the ampersand is escaped once.
    EXPECT_EQ("O'Neil &amp; co", elementText(body, "resumeName")) << "sent plain: O'Neil & co";
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), elementTexts(body, "companyName"));
    EXPECT_EQ(2u, elementCount(body, "workExperiences"));
    EXPECT_EQ(1u, elementCount(body, "skills"));
    // The certificates the editor shows go too.
    EXPECT_EQ(1u, elementCount(body, "certificates"));
    EXPECT_EQ("PMP", elementText(body, "certName"));
    EXPECT_EQ(1u, elementCount(body, "jobSeekerVo"));
    // Parts of the resume the record leaves empty must produce no element at all, not even an
    // empty one.
    for (const char* absent : {"educationalExperiences", "appendixVos", "resumeImages", "practiceInSchools",
                               "educationalExperienceVo", "workExperienceVo"})
        EXPECT_EQ(0u, elementCount(body, absent)) << absent;
    EXPECT_EQ("O'Neil", elementText(body, "name"));
    // The first entry spells out std::pair so that the type of the list can be deduced; the bare
    // braces after it depend on that.
    for (const auto& [field, value] : {std::pair{"tcId", "c1"}, {"relId", "rel-1"}, {"irId", "batch-1"}})
        EXPECT_EQ(value, elementText(body, field)) << field;
    // A refusal is an answer: true, with the state and the reason.
    EXPECT_FALSE(result.importState);
    EXPECT_EQ("简历已存在", result.description);
    EXPECT_EQ("/import/x/a.doc", result.fileName);
    EXPECT_EQ("tp-given", result.tprId) << "no relation in the answer";
    EXPECT_EQ(before.resumeVo.resumeName, result.resumeVo.resumeName) << "the record's texts stay page-safe";

    // Taken: the relation id comes back.
    answer.importState = &g_true;
    // An id in the answer replaces the one in the record: "tp-given" gives way to "q9", whereas
    // the answer without an id left it alone.
    answer.tprId = t("q9");
    respond<Talentpool>(r, "ns1:saveResumeByImportResponse");
    ASSERT_TRUE(pool.saveResumeByImport("h1", "c1", "rel-1", "batch-1", result));
    EXPECT_TRUE(result.importState);
    EXPECT_EQ("q9", result.tprId);

    // No answer record: false, the record as it was.
    _ns1__saveResumeByImportResponse nothing;
    respond<Talentpool>(nothing, "ns1:saveResumeByImportResponse");
    EXPECT_FALSE(pool.saveResumeByImport("h1", "c1", "rel-1", "batch-1", result));
    // Since "q9" came from the previous answer, finding it here shows that a missing answer record
    // does not clear the field.
    EXPECT_EQ("q9", result.tprId);
}

// Failure records cross the same text border in both directions: page-safe to plain when saved,
// plain to page-safe when read.
TEST_F(CallsWire, ImportFailureRecordsBothWays)
{
    using namespace TalentpoolService;
    TalentpoolCall& pool = calls.talentpoolCall();
    bool yes = true;
    _ns1__saveImportFailureRecordResponse saved;
    saved.return_ = &yes;
    respond<Talentpool>(saved, "ns1:saveImportFailureRecordResponse");
    QVector<ImportFailureRecord> failures(2);
    failures[0].file = "/import/x/&lt;1&gt;.doc";
    failures[0].reason = "12";
    failures[0].fileSize = 12.5;
    failures[1].file = "/import/x/b.doc";
    // QVector shares its data until one copy is written to, and writing through failures detaches
    // it, so this copy keeps the texts from before the call.
    const QVector<ImportFailureRecord> before = failures;
    ASSERT_TRUE(pool.saveImportFailureRecord(failures));
    EXPECT_EQ((std::vector<std::string>{"/import/x/&lt;1&gt;.doc", "/import/x/b.doc"}),
              elementTexts(sentBody(), "file"));
    EXPECT_EQ("12.5", elementText(sentBody(), "fileSize"));
    EXPECT_EQ(before[0].file, failures[0].file);

    ns16__ImportFailureRecordVo one;
    one.file = t("/import/x/\"a\".doc");
    double size = 33;
    one.fileSize = &size;
    // The gap comes first this time, so the one real record must still land in row 0.
    ns16__ImportFailureRecordVo* list[] = {nullptr, &one};
    _ns1__getImportFailureRecordToHrResponse got;
    returnList(got, list);
    respond<Talentpool>(got, "ns1:getImportFailureRecordToHrResponse");
    QVector<ImportFailureRecord> rows;
    // Search texts follow the same rule as records: the page-safe name is decoded before it is
    // sent. The four filters are adjacent strings of the same kind, so a swapped pair would
    // compile; the checks on startTime and status catch that.
    ASSERT_TRUE(pool.getImportFailureRecordToHr("h1", "张&amp;伟", "2024-03-01", "2024-03-31", "2", rows));
    const std::string body = sentBody();
    EXPECT_EQ("张&amp;伟", elementText(body, "resumeName")) << "sent plain as UTF-8: 张&伟";
    EXPECT_EQ("2024-03-01", elementText(body, "startTime"));
    EXPECT_EQ("2", elementText(body, "status"));
    ASSERT_EQ(1, rows.size());
    EXPECT_EQ("/import/x/&quot;a&quot;.doc", rows[0].file);
    EXPECT_DOUBLE_EQ(33, rows[0].fileSize);

    _ns1__getImportFailureRecordToHrResponse none;
    respond<Talentpool>(none, "ns1:getImportFailureRecordToHrResponse");
    // Empty filters are accepted, and an answer without a list is a success with no rows: true,
    // and the one row read before stays.
    EXPECT_TRUE(pool.getImportFailureRecordToHr("h1", "", "", "", "", rows));
    EXPECT_EQ(1, rows.size());
}

// --- applicant logs ------------------------------------------------------------------

TEST_F(CallsWire, ApplicantLogsInOrderWithThePositionPageSafe)
{
    using namespace TalentpoolService;
    ns11__ApplicantLogVo first, third;
    first.arId = t("a1");
    // The carriage return and line feed together must become a single <br/>, not two, and the
    // quotes become entities.
    first.position = t("\"C++\" lead\r\nsenior");
    first.operator_ = t("王敏");
    third.arId = t("a3");
    ns11__ApplicantLogVo* list[] = {&first, nullptr, &third};
    _ns1__findApplicantLogByTprIdResponse r;
    returnList(r, list);
    respond<Talentpool>(r, "ns1:findApplicantLogByTprIdResponse");
    QVector<ApplicantLogRecord> logs;
    ASSERT_TRUE(calls.talentpoolCall().findApplicantLogByTprId("q1", logs));
    EXPECT_EQ("q1", elementText(sentBody(), "tprId"));
    // Three slots with one null give two logs. The order is kept, so the entry with id "a3" moves
    // up to index 1.
    ASSERT_EQ(2, logs.size());
    EXPECT_EQ("&quot;C++&quot; lead<br/>senior", logs[0].position);
    EXPECT_EQ("王敏", logs[0].operator_);
    EXPECT_EQ("a3", logs[1].arId);
    EXPECT_EQ("", logs[1].position);

    _ns1__findApplicantLogByTprIdResponse none;
    respond<Talentpool>(none, "ns1:findApplicantLogByTprIdResponse");
    EXPECT_TRUE(calls.talentpoolCall().findApplicantLogByTprId("q1", logs));
    // Calling again with the same vector adds to it, so a caller that wants a fresh list has to
    // clear it first.
    EXPECT_EQ(2, logs.size());
}

// --- assessment models and the work bench ------------------------------------------

TEST_F(CallsWire, AbilityModelsAndWorkBench)
{
    using namespace VdManagerService;
    ns3__AbilityModelVo a, c;
    a.modelId = t("m1");
    a.modelName = t("沟通 & 协作");
    c.modelId = t("m3");
    ns3__AbilityModelVo* list[] = {&a, nullptr, &c};
    _ns2__getModelListByCompanyIdResponse r;
    // This response carries its list directly instead of under return_, so size and pointer are
    // set by hand here where other tests use returnList.
    r.__sizemodelInfoList = 3;
    r.modelInfoList = list;
    respond<VdManager>(r, "ns2:getModelListByCompanyIdResponse");
    QVector<AbilityModelRecord> models;
    ASSERT_TRUE(calls.vdManagerCall().getModelListByCompanyId("co-1", models));
    EXPECT_EQ("co-1", elementText(sentBody(), "companyId"));
    // Searched for as a part of the header, so quotes around the action do not matter.
    EXPECT_NE(std::string::npos, peer.lastRequest().header("SOAPAction").find("urn:getModelListByCompanyId"));
    ASSERT_EQ(2, models.size());
    // The plain ampersand from the service is encoded for the page, as with the talent-pool texts.
    EXPECT_EQ("沟通 &amp; 协作", models[0].modelName);
    EXPECT_EQ("m3", models[1].modelId);

    _ns2__getModelListByCompanyIdResponse none;
    respond<VdManager>(none, "ns2:getModelListByCompanyIdResponse");
    EXPECT_TRUE(calls.vdManagerCall().getModelListByCompanyId("co-1", models));
    EXPECT_EQ(2, models.size());

    using namespace WorkBenchService;
    // From here on both service namespaces are open in this scope. The unqualified response names
    // stay clear because those used from the first begin with _ns2__ and those from this one with
    // _ns1__.
    _ns1__findShareTalentPoolResponse found;
    respond<WorkBench>(found, "ns1:findShareTalentPoolResponse");
    // Neither work-bench call reads its answer: a response with nothing set still gives true, and
    // the requests go out without fields.
    EXPECT_TRUE(calls.workBenchCall().findShareTalentPool());
    EXPECT_EQ("<absent>", elementText(sentBody(), "hrId"));
    _ns1__shareTalentPoolResponse shared;
    respond<WorkBench>(shared, "ns1:shareTalentPoolResponse");
    EXPECT_TRUE(calls.workBenchCall().shareTalentPool());
    EXPECT_EQ("<absent>", elementText(sentBody(), "canAccessIds"));
}

// --- failures ------------------------------------------------------------------------

TEST_F(CallsWire, PoolCallsFailWithoutTouchingTheirOutputs)
{
    // Run again for each kind of failure. Everything the calls write to is local to the lambda, so
    // no run sees the outputs of another, and the call objects are asked for anew each time.
    const auto probe = [this] {
        TalentpoolCall& pool = calls.talentpoolCall();
        // Outputs start with recognisable values, not defaults, so that both an overwrite and a
        // reset would show.
        bool on = true;
        std::string defaultCatalog = "keep";
        QVector<TalentCatalogRecord> catalogs(1);
        EXPECT_FALSE(pool.getAutoImportResumeCatalogVo("h1", on, defaultCatalog, catalogs));
        EXPECT_TRUE(on);
        EXPECT_EQ("keep", defaultCatalog);
        EXPECT_EQ(1, catalogs.size());
        ImportJobRecord batch;
        // A successful import fills the batch id, so "keep" surviving shows that the failed call
        // stopped before writing its result.
        batch.irId = "keep";
        EXPECT_FALSE(pool.importResumeCatalog("h1", "c1", "/import/", "cli", batch));
        EXPECT_EQ("keep", batch.irId);
        QVector<ImportFailureRecord> failures(1);
        EXPECT_FALSE(pool.getImportFailureRecordToHr("h1", "", "", "", "", failures));
        EXPECT_EQ(1, failures.size());
        QVector<ApplicantLogRecord> logs;
        EXPECT_FALSE(pool.findApplicantLogByTprId("q1", logs));
        EXPECT_TRUE(logs.isEmpty());
        EXPECT_FALSE(pool.moveResumes("h1", "r1", "c2"));
        // This call returns true for any well-formed answer, so false here shows that calls which
        // ignore the content still report a failed exchange.
        EXPECT_FALSE(pool.existResumes());
        QVector<AbilityModelRecord> models;
        EXPECT_FALSE(calls.vdManagerCall().getModelListByCompanyId("co", models));
        EXPECT_TRUE(models.isEmpty());
        EXPECT_FALSE(calls.workBenchCall().findShareTalentPool());
    };
    forEachFailure(1, probe);
    // Covers saveResumeByImport, which probe leaves out, and repeats the model list call. On
    // success the import would overwrite the description with the service's reason, so "keep" is
    // the sign that nothing was written.
    withSilentPeer([this] {
        ImportResumeResultRecord result;
        result.description = "keep";
        EXPECT_FALSE(calls.talentpoolCall().saveResumeByImport("h1", "c1", "", "", result));
        EXPECT_EQ("keep", result.description);
        QVector<AbilityModelRecord> models;
        EXPECT_FALSE(calls.vdManagerCall().getModelListByCompanyId("co", models));
    });
}
