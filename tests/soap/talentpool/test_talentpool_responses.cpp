// Answers of the talent-pool binding, written by hand, read into the right
// fields: optional booleans, arrays with nil entries and strangers between
// them, the talent pool's own resume and position forms inside pages and
// import records (the shared types' extra elements land in __item), the
// record value objects, the any-typed import result, literal manager
// content, faults, refused, closed and silent peers, one-way replies, and
// the run-time namespace table.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "TalentpoolWire.h"
#include "WireChecks.h"

using namespace TalentpoolService;
using qk::test::SoapTestPeer;
using qk::test::talentpool::answer;
using qk::test::talentpool::Binding;
using qk::test::talentpool::s;

namespace {

// A missing string becomes the text "<null>", because building a std::string from a null pointer
// is undefined behaviour. A comparison with an absent field then fails with a readable message
// instead of ending the run. It also keeps "absent" apart from an empty text, which stays "".
std::string str(const char* p)
{
    return p ? std::string(p) : std::string("<null>");
}

// Shared by the tests that talk to a peer. GoogleTest builds a new fixture for each test, so a
// reply, status or mode set on the peer in one test does not reach the next.
class Responses : public ::testing::Test
{
protected:
    /// A fresh binding whose peer answers with the given body content.
    Binding& reply(const std::string& body, int status = 200)
    {
        // The reply belongs to the one shared peer, not to the binding that is returned. A test
        // therefore makes its call before it prepares the next reply; the later reply would
        // otherwise answer the earlier binding.
        peer.setReply(answer(body), status);
        bindings.push_back(std::make_unique<Binding>(peer.url("/hr/services/TalentpoolService")));
        // The reference stays good when later calls grow the vector: a reallocation moves the
        // unique_ptrs, not the bindings they own.
        return *bindings.back();
    }

    // Declared before the bindings, so it is destroyed after them and outlives the proxies
    // connected to it.
    SoapTestPeer peer;
    // Owns the bindings until the test ends. What gSOAP reads into a response is allocated in the
    // context of the proxy that read it, so the binding has to live as long as the test still
    // looks at the response's pointers.
    std::vector<std::unique_ptr<Binding>> bindings;
};

TEST_F(Responses, OptionalBooleanAnswers)
{
    // One body content with the expected result code and value. The value has three states, as the
    // field is a pointer: -1 stands for a null pointer, 0 for false and 1 for true. It counts only
    // where rc is SOAP_OK, so the -1 beside SOAP_TYPE is never compared.
    struct Case
    {
        std::string content;
        int rc;
        int value; // -1 absent
    } cases[] = {
        {"", SOAP_OK, -1},
        {"<tp:return>true</tp:return>", SOAP_OK, 1},
        {"<tp:return>1</tp:return>", SOAP_OK, 1},
        {"<tp:return>false</tp:return>", SOAP_OK, 0},
        {"<tp:return xsi:nil=\"true\"/>", SOAP_OK, -1},
        // The first of two counts; the second is skipped.
        {"<tp:return>0</tp:return><tp:return>true</tp:return>", SOAP_OK, 0},
        {"<tp:unknown><tp:deep>x</tp:deep></tp:unknown><tp:return>true</tp:return>", SOAP_OK, 1},
        {"<tp:return>yes</tp:return>", SOAP_TYPE, -1},
    };
    for (const Case& c : cases) {
        Binding& b = reply("<tp:createTalentCatalogResponse>" + c.content + "</tp:createTalentCatalogResponse>");
        // Request and response are made anew in the loop, so a pointer set by one case cannot pass
        // for the result of the next.
        _ns1__createTalentCatalog req;
        _ns1__createTalentCatalogResponse resp;
        // A non-fatal check, so the remaining cases still run when one fails. The text "yes" is
        // not among the spellings of an XML Schema boolean and has to end as SOAP_TYPE rather than
        // as false.
        EXPECT_EQ(c.rc, b.proxy.createTalentCatalog(&req, resp)) << c.content << ": " << b.why();
        if (c.rc != SOAP_OK)
            continue;
        // An absent element and a nil one both arrive here with -1: neither may turn into a false
        // value.
        if (c.value < 0) {
            EXPECT_EQ(nullptr, resp.return_) << c.content;
        } else {
            // Fatal, since the next line dereferences the pointer.
            ASSERT_NE(nullptr, resp.return_) << c.content;
            EXPECT_EQ(c.value == 1, *resp.return_) << c.content;
        }
    }
}

TEST_F(Responses, ArraysKeepDocumentOrderCountNilEntriesAndSkipStrangers)
{
    // Three tp:return elements, the second nil, with a stranger before the third. The nil entry
    // takes a place in the array and the stranger takes none, so the expected indexes are 0 for
    // education, 1 for null and 2 for the entry with the image.
    Binding& stats = reply("<tp:getTalentpoolStatsResponse>"
                           "<tp:return><tv:education>2</tv:education><tv:educationName>本科</tv:educationName>"
                           "<tv:typeCounts>12</tv:typeCounts><tv:type>education</tv:type></tp:return>"
                           "<tp:return xsi:nil=\"true\"/>"
                           "<tp:stray><tp:x>1</tp:x></tp:stray>"
                           "<tp:return><tv:sourceFrom>1</tv:sourceFrom><tv:typeCounts>30</tv:typeCounts>"
                           "<tv:images>UE5H</tv:images></tp:return>"
                           "</tp:getTalentpoolStatsResponse>");
    _ns1__getTalentpoolStats statsReq;
    _ns1__getTalentpoolStatsResponse statsResp;
    ASSERT_EQ(SOAP_OK, stats.proxy.getTalentpoolStats(&statsReq, statsResp)) << stats.why();
    // Fatal because the lines below index the array up to 2; a shorter one would be read past its
    // end.
    ASSERT_EQ(3, statsResp.__sizereturn_);
    ASSERT_NE(nullptr, statsResp.return_[0]);
    EXPECT_EQ("本科", str(statsResp.return_[0]->educationName));
    ASSERT_NE(nullptr, statsResp.return_[0]->typeCounts);
    EXPECT_EQ(12, *statsResp.return_[0]->typeCounts);
    // A nil entry is a null pointer in its own slot, so code that walks such an array has to test
    // the entries before using them.
    EXPECT_EQ(nullptr, statsResp.return_[1]);
    ASSERT_NE(nullptr, statsResp.return_[2]);
    EXPECT_EQ(30, *statsResp.return_[2]->typeCounts);
    ASSERT_NE(nullptr, statsResp.return_[2]->images);
    // The base64 text is stored decoded, as bytes with a length and not as a C string. The string
    // is built from __ptr and __size for that reason: four base64 characters without padding give
    // three bytes.
    EXPECT_EQ("PNG", std::string(reinterpret_cast<char*>(statsResp.return_[2]->images->__ptr),
                                 size_t(statsResp.return_[2]->images->__size)));

    // The applicant log's "operator", twenty entries in order.
    std::string logs;
    // The index goes into the id, a-0 to a-19, so a lost, doubled or swapped entry shows up in the
    // comparison below and not only in the count.
    for (int i = 0; i < 20; ++i)
        logs += "<tp:return><rc:arId>a-" + std::to_string(i)
                + "</rc:arId><rc:operator>王敏</rc:operator>"
                  "<rc:position>C++ \"开发\"</rc:position></tp:return>";
    Binding& log = reply("<tp:findApplicantLogByTprIdResponse>" + logs + "</tp:findApplicantLogByTprIdResponse>");
    _ns1__findApplicantLogByTprId logReq;
    _ns1__findApplicantLogByTprIdResponse logResp;
    ASSERT_EQ(SOAP_OK, log.proxy.findApplicantLogByTprId(&logReq, logResp)) << log.why();
    ASSERT_EQ(20, logResp.__sizereturn_);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ("a-" + std::to_string(i), str(logResp.return_[i]->arId));
    // "operator" is a C++ keyword, so the generated member carries a trailing underscore, as
    // return_ does.
    EXPECT_EQ("王敏", str(logResp.return_[19]->operator_));
    EXPECT_EQ("C++ \"开发\"", str(logResp.return_[0]->position));

    // The second entry has its failureCause ahead of resId and status, while the first has none,
    // so the text must end up in entry 1 and not in entry 0.
    Binding& save = reply("<tp:saveToTalentPoolResponse>"
                          "<tp:return><uv:resId>r-1</uv:resId><uv:status>1</uv:status></tp:return>"
                          "<tp:return><uv:failureCause>已存在</uv:failureCause><uv:resId>r-2</uv:resId>"
                          "<uv:status>0</uv:status></tp:return></tp:saveToTalentPoolResponse>");
    _ns1__saveToTalentPool saveReq;
    _ns1__saveToTalentPoolResponse saveResp;
    ASSERT_EQ(SOAP_OK, save.proxy.saveToTalentPool(&saveReq, saveResp)) << save.why();
    ASSERT_EQ(2, saveResp.__sizereturn_);
    EXPECT_EQ("已存在", str(saveResp.return_[1]->failureCause));

    // No entries: a count of 0 and no array.
    Binding& none = reply("<tp:getImportFailureRecordToHrResponse/>");
    // The response element is there but empty. That is a success with nothing in it, not an error,
    // so callers have to check the count before they touch the array.
    _ns1__getImportFailureRecordToHr noneReq;
    _ns1__getImportFailureRecordToHrResponse noneResp;
    ASSERT_EQ(SOAP_OK, none.proxy.getImportFailureRecordToHr(&noneReq, noneResp)) << none.why();
    EXPECT_EQ(0, noneResp.__sizereturn_);
    EXPECT_EQ(nullptr, noneResp.return_);
}

// A page of the talent pool holds the service's own HR resume and
// position forms; elements that only the shared types have go into the
// object's __item when nothing took one before, and are skipped otherwise.
TEST_F(Responses, PagesHoldThePoolFormsOfResumeAndPosition)
{
    // The resume's two candidateReviewVo elements are split by other members and still have to be
    // gathered into one array. Two elements unknown to the pool form, webFrom and then
    // webResumeId, compete for the single __item. One of the welfares names its type and the other
    // does not.
    Binding& b = reply(
        "<tp:getTalentCatalogResumesWithPageResponse><tp:return>"
        "<rv:pageNo>1</rv:pageNo><rv:totalCount>41</rv:totalCount>"
        "<rv:resumeVos><sy:id>r-1</sy:id><sy:webFrom>51job</sy:webFrom><sy:webResumeId>w-1</sy:webResumeId>"
        "<sy:candidateReviewVo><pv:id>cr-1</pv:id></sy:candidateReviewVo>"
        "<sy:resumeName>张伟的简历</sy:resumeName><sy:weightGrade>0.75</sy:weightGrade>"
        "<sy:candidateReviewVo><pv:id>cr-2</pv:id></sy:candidateReviewVo>"
        "<sy:jobSeekerVo><rv:name>张伟</rv:name><rv:resumes><rv:id>r-1</rv:id></rv:resumes></sy:jobSeekerVo>"
        "</rv:resumeVos>"
        "<rv:positionVos><rc:positionName>C++开发</rc:positionName><rc:sourceFrom>cjol</rc:sourceFrom>"
        "<rc:fristInterviewCount>0</rc:fristInterviewCount>"
        "<rc:positionWelfares xsi:type=\"uv:LabelVo\"><uv:name>五险一金</uv:name></rc:positionWelfares>"
        "<rc:positionWelfares><uv:name>双休</uv:name></rc:positionWelfares></rv:positionVos>"
        "<rv:talentCatalogVos><tv:id>k-1</tv:id><tv:catalogName>研发</tv:catalogName></rv:talentCatalogVos>"
        "</tp:return></tp:getTalentCatalogResumesWithPageResponse>");
    _ns1__getTalentCatalogResumesWithPage req;
    _ns1__getTalentCatalogResumesWithPageResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.getTalentCatalogResumesWithPage(&req, resp)) << b.why();
    ASSERT_NE(nullptr, resp.return_);
    // Bound only after the null check above; the references to the first resume and position
    // likewise follow a check of their counts.
    const ns10__HrPageVo& page = *resp.return_;
    ASSERT_NE(nullptr, page.totalCount);
    EXPECT_EQ(41, *page.totalCount);

    ASSERT_EQ(1, page.__sizeresumeVos);
    const ns8__HrResumeVo& r = *page.resumeVos[0];
    EXPECT_EQ("r-1", str(r.id));
    EXPECT_EQ("张伟的简历", str(r.resumeName));
    // The reviews cr-1 and cr-2 have resumeName and weightGrade between them; a reader that closed
    // the array at the first other element would lose cr-2.
    ASSERT_EQ(2, r.__sizecandidateReviewVo);
    EXPECT_EQ("cr-2", str(r.candidateReviewVo[1]->id));
    ASSERT_NE(nullptr, r.weightGrade);
    EXPECT_DOUBLE_EQ(0.75, *r.weightGrade);
    ASSERT_NE(nullptr, r.__item);
    // webFrom comes first and is stored as text, so "51job" can be found in it. When webResumeId
    // follows, __item is already taken and "w-1" is dropped. Only a search works here, as the
    // stored text includes the element's markup.
    EXPECT_NE(nullptr, std::strstr(r.__item, "51job")) << r.__item;
    EXPECT_EQ(nullptr, std::strstr(r.__item, "w-1")) << r.__item;
    ASSERT_NE(nullptr, r.jobSeekerVo);
    ASSERT_EQ(1, r.jobSeekerVo->__sizeresumes);
    // The same id r-1 appears on the outer resume and on this nested one, but they are separate
    // objects of different classes: the outer is read from the sy names, the inner from the rv
    // names.
    EXPECT_EQ("r-1", str(r.jobSeekerVo->resumes[0]->id)); // the pool's ResumeVo inside

    ASSERT_EQ(1, page.__sizepositionVos);
    const ns11__PositionVo& p = *page.positionVos[0];
    EXPECT_EQ("C++开发", str(p.positionName));
    ASSERT_NE(nullptr, p.fristInterviewCount);
    // A count of 0 that was sent is a pointer to 0, while pushCount, which was not sent, is a null
    // pointer. Testing the value alone would mix the two up.
    EXPECT_EQ(0, *p.fristInterviewCount);
    EXPECT_EQ(nullptr, p.pushCount);
    ASSERT_NE(nullptr, p.__item);
    // sourceFrom is the position's only stranger, so it takes this object's own __item; the
    // resume's __item does not matter to it.
    EXPECT_NE(nullptr, std::strstr(p.__item, "cjol")) << p.__item;
    // Both entries count, whether or not they carry an xsi:type: the attribute here names the
    // class the array holds anyway.
    ASSERT_EQ(2, p.__sizepositionWelfares);
    EXPECT_EQ("双休", str(p.positionWelfares[1]->name));

    ASSERT_EQ(1, page.__sizetalentCatalogVos);
    EXPECT_EQ("研发", str(page.talentCatalogVos[0]->catalogName));
}

// Covers a single import record with a resume inside it, then a batch result with a list of
// records. In both, known members, strangers and nil entries are mixed so that the order of
// elements cannot help the reader.
TEST_F(Responses, ImportAnswersCarryThePoolResume)
{
    // The three skills are spread over the resume with id, webFrom, awards and flags between them,
    // and the middle one is nil. The expected array is therefore C++, null, Qt.
    Binding& b = reply("<tp:saveResumeByImportResponse><tp:return>"
                       "<rv:importState>false</rv:importState><rv:description>简历已存在</rv:description>"
                       "<rv:resumeVo><rv:skills><rv:skillName>C++</rv:skillName></rv:skills><rv:id>r-9</rv:id>"
                       "<rv:webFrom>zhaopin</rv:webFrom>"
                       "<rv:skills xsi:nil=\"true\"/><rv:awardsInfoVos><rv:name>x</rv:name></rv:awardsInfoVos>"
                       "<rv:candidateFlags xsi:type=\"tv:TalentCatalogVo\"><tv:id>k-5</tv:id></rv:candidateFlags>"
                       "<rv:skills><rv:skillName>Qt</rv:skillName></rv:skills><rv:template>3</rv:template>"
                       "<rv:delFlag>0</rv:delFlag></rv:resumeVo>"
                       "<rv:tprId>q-9</rv:tprId></tp:return></tp:saveResumeByImportResponse>");
    _ns1__saveResumeByImport req;
    _ns1__saveResumeByImportResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.saveResumeByImport(&req, resp)) << b.why();
    ASSERT_NE(nullptr, resp.return_);
    const ns10__ImportResumeRecordVo& rec = *resp.return_;
    ASSERT_NE(nullptr, rec.importState);
    // The pointer must be set and its value false; a null pointer would mean that the state was
    // not sent.
    EXPECT_FALSE(*rec.importState);
    EXPECT_EQ("简历已存在", str(rec.description));
    EXPECT_EQ("q-9", str(rec.tprId));
    ASSERT_NE(nullptr, rec.resumeVo);
    const ns10__ResumeVo& r = *rec.resumeVo;
    EXPECT_EQ("r-9", str(r.id));
    // "template" is another C++ keyword with an underscore added to the member. The field is text,
    // so the 3 is compared as a string, unlike delFlag, which is read as a number.
    EXPECT_EQ("3", str(r.template_));
    ASSERT_NE(nullptr, r.delFlag);
    EXPECT_EQ(0, *r.delFlag);
    ASSERT_EQ(3, r.__sizeskills);
    EXPECT_EQ("C++", str(r.skills[0]->skillName));
    EXPECT_EQ(nullptr, r.skills[1]);
    EXPECT_EQ("Qt", str(r.skills[2]->skillName));
    // webFrom is not a member of the pool form: kept whole in __item; the
    // awards, the second stranger, are skipped.
    ASSERT_NE(nullptr, r.__item);
    EXPECT_NE(nullptr, std::strstr(r.__item, "zhaopin")) << r.__item;
    EXPECT_EQ(nullptr, std::strstr(r.__item, "awardsInfoVos")) << r.__item;
    // An any-typed member takes the class its xsi:type names.
    ASSERT_NE(nullptr, r.candidateFlags);
    // The member is declared with a base class. dynamic_cast gives null when the object is of
    // another class, so this proves which class was built; a static_cast would accept any object.
    auto* flags = dynamic_cast<ns16__TalentCatalogVo*>(r.candidateFlags);
    ASSERT_NE(nullptr, flags);
    EXPECT_EQ("k-5", str(flags->id));

    // The batch leaves out the length element and writes one importState as 1 and not as true. The
    // second of the two records is nil.
    Binding& batch = reply("<tp:importResumeCatalogResponse><tp:return>"
                           "<rv:count>3</rv:count><rv:failNum>1</rv:failNum><rv:flag>true</rv:flag>"
                           "<rv:irId>ir-1</rv:irId>"
                           "<rv:resumeRecordVos><rv:fileName>a.doc</rv:fileName><rv:importState>1</rv:importState>"
                           "</rv:resumeRecordVos><rv:resumeRecordVos xsi:nil=\"true\"/>"
                           "<rv:successNum>2</rv:successNum></tp:return></tp:importResumeCatalogResponse>");
    _ns1__importResumeCatalog batchReq;
    _ns1__importResumeCatalogResponse batchResp;
    ASSERT_EQ(SOAP_OK, batch.proxy.importResumeCatalog(&batchReq, batchResp)) << batch.why();
    ASSERT_NE(nullptr, batchResp.return_);
    EXPECT_EQ(3, *batchResp.return_->count);
    // Not in the answer, so it stays null and is not set to 0.
    EXPECT_EQ(nullptr, batchResp.return_->length);
    ASSERT_EQ(2, batchResp.return_->__sizeresumeRecordVos);
    EXPECT_EQ("a.doc", str(batchResp.return_->resumeRecordVos[0]->fileName));
    EXPECT_EQ(nullptr, batchResp.return_->resumeRecordVos[1]);
}

// Runs five answers through separate bindings, all kept by the fixture, so the earlier responses
// stay readable while the later ones arrive.
TEST_F(Responses, RecordValueObjects)
{
    // The automatic-import setting with three catalogues, one of them nil.
    Binding& setting = reply(
        "<tp:getAutoImportResumeCatalogVoResponse><tp:return>"
        "<tv:talentCatalogVos><tv:id>k-1</tv:id><tv:localPath>/home/hr/in</tv:localPath></tv:talentCatalogVos>"
        "<tv:autoImportFlag>1</tv:autoImportFlag>"
        "<tv:talentCatalogVos xsi:nil=\"true\"/>"
        "<tv:talentCatalogVos><tv:id>k-3</tv:id><tv:catalogName>销售 \"华南\"</tv:catalogName></tv:talentCatalogVos>"
        "<tv:defaultCatalog>k-1</tv:defaultCatalog>"
        "</tp:return></tp:getAutoImportResumeCatalogVoResponse>");
    _ns1__getAutoImportResumeCatalogVo settingReq;
    _ns1__getAutoImportResumeCatalogVoResponse settingResp;
    ASSERT_EQ(SOAP_OK, setting.proxy.getAutoImportResumeCatalogVo(&settingReq, settingResp)) << setting.why();
    ASSERT_NE(nullptr, settingResp.return_);
    const ns16__HrAutoImportResumeCatalogVo& v = *settingResp.return_;
    // The flag is text in this object: "1" is kept as written and is not turned into a boolean.
    EXPECT_EQ("1", str(v.autoImportFlag));
    EXPECT_EQ("k-1", str(v.defaultCatalog));
    EXPECT_EQ(nullptr, v.hrId);
    // The list is broken up by autoImportFlag and has a nil in the middle: k-1, null, k-3.
    // Counting only the entries with content would give 2.
    ASSERT_EQ(3, v.__sizetalentCatalogVos);
    EXPECT_EQ("/home/hr/in", str(v.talentCatalogVos[0]->localPath));
    EXPECT_EQ(nullptr, v.talentCatalogVos[1]);
    EXPECT_EQ("销售 \"华南\"", str(v.talentCatalogVos[2]->catalogName));

    // Failure records: the size is a double; absent stays absent.
    Binding& failures = reply(
        "<tp:getImportFailureRecordToHrResponse>"
        "<tp:return><tv:file>a.doc</tv:file><tv:fileSize>1536.5</tv:fileSize><tv:reason>格式错误</tv:reason></tp:return>"
        "<tp:return><tv:file>b.pdf</tv:file></tp:return>"
        "</tp:getImportFailureRecordToHrResponse>");
    _ns1__getImportFailureRecordToHr failReq;
    _ns1__getImportFailureRecordToHrResponse failResp;
    ASSERT_EQ(SOAP_OK, failures.proxy.getImportFailureRecordToHr(&failReq, failResp)) << failures.why();
    ASSERT_EQ(2, failResp.__sizereturn_);
    // The first record has a size and the second has none, so the optional number is a pointer
    // here as well.
    ASSERT_NE(nullptr, failResp.return_[0]->fileSize);
    EXPECT_DOUBLE_EQ(1536.5, *failResp.return_[0]->fileSize);
    EXPECT_EQ(nullptr, failResp.return_[1]->fileSize);

    // The check result spells "resID"; "resId" is a stranger kept in __item.
    Binding& verify = reply("<tp:saveInauguralRecordResponse>"
                            "<tp:return><uv:resId>r-1</uv:resId><uv:result>true</uv:result>"
                            "<uv:verifiyLocked>false</uv:verifiyLocked><uv:lastDay>2024-05-01</uv:lastDay></tp:return>"
                            "<tp:return><uv:resID>r-2</uv:resID><uv:result>0</uv:result></tp:return>"
                            "</tp:saveInauguralRecordResponse>");
    _ns1__saveInauguralRecord verifyReq;
    _ns1__saveInauguralRecordResponse verifyResp;
    ASSERT_EQ(SOAP_OK, verify.proxy.saveInauguralRecord(&verifyReq, verifyResp)) << verify.why();
    ASSERT_EQ(2, verifyResp.__sizereturn_);
    // The id r-1 must not slip into the member through its similar name; it can be found only in
    // __item, as the next checks show.
    EXPECT_EQ(nullptr, verifyResp.return_[0]->resID);
    ASSERT_NE(nullptr, verifyResp.return_[0]->__item);
    EXPECT_NE(nullptr, std::strstr(verifyResp.return_[0]->__item, "r-1"));
    ASSERT_NE(nullptr, verifyResp.return_[0]->verifiyLocked);
    EXPECT_FALSE(*verifyResp.return_[0]->verifiyLocked);
    EXPECT_EQ("r-2", str(verifyResp.return_[1]->resID));
    // The boolean is accepted as 0 here and as the word "false" in the entry before; both read as
    // false.
    EXPECT_FALSE(*verifyResp.return_[1]->result);

    // Entry history: the second entry nil; an empty comment answer is an
    // object with nothing in it.
    Binding& history = reply("<tp:queryInauguralHistoryRecordVoResponse>"
                             "<tp:return><tv:purchaser>甲公司</tv:purchaser><tv:resId>r-1</tv:resId></tp:return>"
                             "<tp:return xsi:nil=\"true\"/></tp:queryInauguralHistoryRecordVoResponse>");
    _ns1__queryInauguralHistoryRecordVo historyReq;
    _ns1__queryInauguralHistoryRecordVoResponse historyResp;
    ASSERT_EQ(SOAP_OK, history.proxy.queryInauguralHistoryRecordVo(&historyReq, historyResp)) << history.why();
    ASSERT_EQ(2, historyResp.__sizereturn_);
    EXPECT_EQ("甲公司", str(historyResp.return_[0]->purchaser));
    EXPECT_EQ(nullptr, historyResp.return_[1]);

    // The return element is present without children, so the object exists and its two arrays
    // count 0. This differs from an answer without any return element, where return_ itself is
    // null.
    Binding& comment = reply("<tp:getCommentResumeResponse><tp:return/></tp:getCommentResumeResponse>");
    _ns1__getCommentResume commentReq;
    _ns1__getCommentResumeResponse commentResp;
    ASSERT_EQ(SOAP_OK, comment.proxy.getCommentResume(&commentReq, commentResp)) << comment.why();
    ASSERT_NE(nullptr, commentResp.return_);
    EXPECT_EQ(0, commentResp.return_->__sizecommentResumeVos);
    EXPECT_EQ(0, commentResp.return_->__sizecandidateReviewVos);
}

// The import result is any-typed: its xsi:type picks the class; without
// one (or with a name the service does not know) a plain any-type value
// keeps the content as literal XML.
TEST_F(Responses, AnyTypedImportResult)
{
    Binding& typed = reply("<tp:findImportResultResponse><tp:return xsi:type=\"rv:ImportResumeResultVo\">"
                           "<rv:count>7</rv:count></tp:return></tp:findImportResultResponse>");
    _ns1__findImportResult req;
    _ns1__findImportResultResponse resp;
    ASSERT_EQ(SOAP_OK, typed.proxy.findImportResult(&req, resp)) << typed.why();
    ASSERT_NE(nullptr, resp.return_);
    // soap_type() is virtual and tells the class really built, although return_ is declared as the
    // base type.
    EXPECT_EQ(SOAP_TYPE_TalentpoolService_ns10__ImportResumeResultVo, resp.return_->soap_type());
    auto* result = dynamic_cast<ns10__ImportResumeResultVo*>(resp.return_);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(7, *result->count);

    // The first round has no xsi:type at all. The second names a type whose prefix is declared in
    // the same tag, so the XML is well formed and only the type is unknown. Both must succeed and
    // fall back to the plain value.
    for (const char* attr : {"", " xsi:type=\"other:Thing\" xmlns:other=\"urn:other\""}) {
        Binding& plain = reply(std::string("<tp:findImportResultResponse><tp:return") + attr
                               + "><rv:count>7</rv:count></tp:return></tp:findImportResultResponse>");
        ASSERT_EQ(SOAP_OK, plain.proxy.findImportResult(&req, resp)) << attr << ": " << plain.why();
        ASSERT_NE(nullptr, resp.return_) << attr;
        EXPECT_EQ(SOAP_TYPE_TalentpoolService_xsd__anyType, resp.return_->soap_type()) << attr;
        ASSERT_NE(nullptr, resp.return_->__item) << attr;
        EXPECT_NE(nullptr, std::strstr(resp.return_->__item, "7")) << attr;
    }
}

// A one-way request read back by the receive form: the manager keeps its
// content unparsed; an empty manager is an empty text, a nil one none. An
// empty body is "no tag"; another operation's element is no such method.
TEST_F(Responses, OneWayReceiveKeepsManagerContentLiteral)
{
    // The body is a request used as an answer, since the receive form reads a request element. The
    // cases differ in what the manager holds: child elements, nothing, nil, or no matching request
    // at all.
    struct Case
    {
        std::string body;
        int rc;
        const char* item; // nullptr: no manager; "<null>": manager without content
    } cases[] = {
        {"<tp:setTalentCatalogManager><tp:talentCatalogManager><mt:a x=\"1\">b &amp; c</mt:a><mt:d/>"
         "</tp:talentCatalogManager></tp:setTalentCatalogManager>",
         SOAP_OK, "b &amp; c"},
        {"<tp:setTalentCatalogManager><tp:talentCatalogManager></tp:talentCatalogManager></tp:setTalentCatalogManager>",
         SOAP_OK, ""},
        {"<tp:setTalentCatalogManager><tp:talentCatalogManager xsi:nil=\"true\"/></tp:setTalentCatalogManager>",
         SOAP_OK, nullptr},
        {"<tp:setResumeManager/>", SOAP_NO_METHOD, nullptr},
        {"", SOAP_NO_TAG, nullptr},
    };
    for (const Case& c : cases) {
        Binding& b = reply(c.body);
        _ns1__setTalentCatalogManager req;
        // Sending comes first because it opens the connection on which the peer's answer is then
        // received.
        ASSERT_EQ(SOAP_OK, b.proxy.send_setTalentCatalogManager(&req)) << b.why();
        __ns18__setTalentCatalogManager got;
        EXPECT_EQ(c.rc, b.proxy.recv_setTalentCatalogManager(got)) << c.body << ": " << b.why();
        if (c.rc != SOAP_OK) {
            // A failed receive must leave no request behind, so that the result code and the
            // pointer agree.
            EXPECT_EQ(nullptr, got.ns1__setTalentCatalogManager) << c.body;
            continue;
        }
        ASSERT_NE(nullptr, got.ns1__setTalentCatalogManager) << c.body;
        ns2__TalentCatalogManager* m = got.ns1__setTalentCatalogManager->talentCatalogManager;
        // For a nil manager the request object exists and only the manager inside it is null,
        // which is why the request is checked before this.
        if (!c.item) {
            EXPECT_EQ(nullptr, m) << c.body;
            continue;
        }
        ASSERT_NE(nullptr, m) << c.body;
        ASSERT_NE(nullptr, m->__item) << c.body;
        // Text is searched for, as the stored content has the markup around it. The entity must
        // still be spelled "&amp;", which shows that the content was not unescaped. An empty
        // expectation has to match exactly, because a search for an empty string succeeds in any
        // text.
        if (*c.item)
            EXPECT_NE(nullptr, std::strstr(m->__item, c.item)) << m->__item;
        else
            EXPECT_STREQ("", m->__item);
    }
}

// A one-way call waits for the HTTP reply only: accepted, empty, or any
// content under 2xx succeed. Any other status is the error instead of
// success, and a fault sent back with it keeps its text.
TEST_F(Responses, OneWayReplies)
{
    // The bodies are sent exactly as listed. The cases that need an envelope call answer()
    // themselves, and the others go without one, which the fixture's reply() could not do as it
    // wraps whatever it is given.
    struct Case
    {
        std::string body;
        int status;
        int rc;
        const char* reason;
    } cases[] = {
        {"", 202, SOAP_OK, ""},
        {"", 200, SOAP_OK, ""},
        {answer("<tp:anything/>"), 200, SOAP_OK, ""},
        {answer("<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>pool locked</faultstring>"
                "</soapenv:Fault>"),
         500, 500, "pool locked"},
        {"not found", 404, 404, ""},
    };
    for (const Case& c : cases) {
        peer.setReply(c.body, c.status);
        // Made by hand for the same reason; it lives for one round, so no connection is carried
        // over from one status to the next.
        Binding b(peer.url("/hr/services/TalentpoolService"));
        _ns1__setOperationLogManager req;
        // For the failures the result is the HTTP status itself, 500 or 404, even when the body
        // holds a fault.
        EXPECT_EQ(c.rc, b.proxy.setOperationLogManager(&req)) << c.status << " " << c.body << ": " << b.why();
        // The reason is compared only where one is listed. The 404 case has a plain body with no
        // fault, so just its code is checked.
        if (*c.reason) {
            EXPECT_EQ(c.reason, qk::soap::faultReason(&b.proxy)) << c.status;
        }
    }
}

TEST_F(Responses, FaultsAndBrokenPeers)
{
    // One request and one response serve all the calls below. The peer's mode is changed only at
    // the end, because after that it no longer gives the replies set before.
    _ns1__deleteResumes req;
    _ns1__deleteResumesResponse resp;

    // A server fault: stock 2.8.124 ends a fault under a prefix other than
    // "SOAP-ENV" as SOAP_FAULT; its texts stay readable.
    Binding& fault = reply("<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>pool locked</faultstring>"
                           "<detail><tp:why>audit</tp:why></detail></soapenv:Fault>",
                           500);
    EXPECT_EQ(SOAP_FAULT, fault.proxy.deleteResumes(&req, resp));
    EXPECT_STREQ("pool locked", fault.proxy.soap_fault_string());
    // Fatal because strstr must not be given a null pointer.
    ASSERT_NE(nullptr, fault.proxy.soap_fault_detail());
    EXPECT_NE(nullptr, std::strstr(fault.proxy.soap_fault_detail(), "audit"));
    EXPECT_EQ(nullptr, resp.return_);

    // Another element than the response: stock gives the HTTP status (200)
    // with a client fault code, not the tag error.
    Binding& other = reply("<tp:moveResumesResponse><tp:return>true</tp:return></tp:moveResumesResponse>");
    EXPECT_EQ(200, other.proxy.deleteResumes(&req, resp));
    // soap_faultcode() returns the address of the fault code pointer, hence the dereference.
    EXPECT_STREQ("SOAP-ENV:Client", *soap_faultcode(&other.proxy));

    // An unknown element after the response is skipped (stock SOAP 1.1).
    Binding& trailing = reply("<tp:deleteResumesResponse><tp:return>true</tp:return></tp:deleteResumesResponse>"
                              "<tp:stray><tp:x/></tp:stray>");
    ASSERT_EQ(SOAP_OK, trailing.proxy.deleteResumes(&req, resp)) << trailing.why();
    EXPECT_TRUE(*resp.return_);

    // An answer in a SOAP 1.2 envelope is understood too.
    peer.setReply(answer("<tp:deleteResumesResponse><tp:return>1</tp:return></tp:deleteResumesResponse>", 2));
    // Not made through reply(), which wraps the content in the default envelope and would replace
    // the SOAP 1.2 answer just set.
    Binding twelve(peer.url());
    ASSERT_EQ(SOAP_OK, twelve.proxy.deleteResumes(&req, resp)) << twelve.why();
    EXPECT_TRUE(*resp.return_);

    // HTTP errors without a SOAP body.
    Binding& missing = reply("", 404);
    peer.setReply("no such service", 404, "text/plain");
    EXPECT_EQ(404, missing.proxy.deleteResumes(&req, resp));

    // A peer that closes without answering, and one that never answers
    // (the binding's receive time-out shortened to one second).
    peer.setMode(SoapTestPeer::Mode::Close);
    Binding closed(peer.url());
    // Any error will do here and for the silent peer below; what matters is that the call does not
    // report success.
    EXPECT_NE(SOAP_OK, closed.proxy.deleteResumes(&req, resp));
    peer.setMode(SoapTestPeer::Mode::Silent);
    Binding silent(peer.url());
    // A positive value counts seconds. It is set on this binding alone and before the call, as the
    // peer will not end the wait by itself.
    silent.proxy.recv_timeout = 1;
    EXPECT_NE(SOAP_OK, silent.proxy.deleteResumes(&req, resp));
}

// Finds a port on which nothing listens by letting the system choose one and then giving it back,
// so the test depends on no fixed number.
TEST(TalentpoolRefused, NothingListensOnThePort)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0, which asks the system for any free port when the socket is bound.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a));
    socklen_t len = sizeof a;
    // Reads back the address with the port that was chosen; without this the structure would still
    // say 0.
    ASSERT_EQ(0, ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len));
    // The port is stored in network byte order and must be converted before it is written into the
    // URL as a number.
    const int port = ntohs(a.sin_port);
    ::close(fd); // bound, never listened, released: connections are refused
    Binding b("http://127.0.0.1:" + std::to_string(port) + "/hr/services/TalentpoolService");
    _ns1__moveResumes req;
    _ns1__moveResumesResponse resp;
    EXPECT_EQ(SOAP_TCP_ERROR, b.proxy.moveResumes(&req, resp));
    _ns1__setImportRecordManager oneWay;
    // A one-way call also has to connect before it can send, so a refused connection is reported
    // here too and is not lost for want of an answer.
    EXPECT_EQ(SOAP_TCP_ERROR, b.proxy.setImportRecordManager(&oneWay));

    // Without an endpoint nothing is sent and the call fails at once.
    Binding none("");
    EXPECT_EQ(SOAP_TCP_ERROR, none.proxy.moveResumes(&req, resp));
}

// The table installed on the binding: 23 rows in the service's order,
// every package and the service namespace under the configured domain.
TEST(TalentpoolNamespaces, TableFollowsTheServiceOrderUnderTheConfiguredDomain)
{
    // The bare proxy is enough: the table is looked at in memory and no call is made.
    TalentpoolServiceSoap11BindingProxy proxy;
    qk::test::prepareUnderDomain(proxy, serviceDescription());
    // Fixes the domain for all the package rows. It has to be the same domain that ends the
    // service namespace below, or the two groups of rows would disagree.
    auto pkg = [](const char* p) { return qk::test::pkg(p, "corp.test"); };
    const std::string svc = "http://impl.service.talentpool.hr.corp.test";
    // The list holds 19 rows, and soap11Table() supplies the other four of the 23. The order is
    // part of the expectation, as vectors are compared element by element: ns1 stands between ns18
    // and ns19, not at the front.
    const std::vector<qk::test::NamespaceRow> want = qk::test::soap11Table({
        {"ns2", pkg("manager.talentpool.hr"), ""},
        {"ns3", pkg("system.vo.business.qk"), ""},
        {"ns4", pkg("user.vo.business.qk"), ""},
        {"ns5", pkg("position.vo.business.qk"), ""},
        {"ns6", pkg("om.manager.business.qk"), ""},
        {"ns7", pkg("sychronous.manager.business.qk"), ""},
        {"ns8", pkg("sychronous.vo.business.qk"), ""},
        {"ns9", pkg("favoritesCatalog.vo.business.qk"), ""},
        {"ns10", pkg("resume.vo.business.qk"), ""},
        {"ns11", pkg("recruitment.vo.business.qk"), ""},
        {"ns12", pkg("resume.manager.business.qk"), ""},
        {"ns13", pkg("manager.userinfo.hr"), ""},
        {"ns14", pkg("manager.resume.hr"), ""},
        {"ns15", pkg("manager.resumeimport.hr"), ""},
        {"ns16", pkg("talentpool.vo.business.qk"), ""},
        {"ns17", pkg("manager.recruitment.hr"), ""},
        {"ns18", svc + "/TalentpoolServiceSoap11Binding", ""},
        {"ns1", svc, ""},
        {"ns19", svc + "/TalentpoolServiceSoap12Binding", ""},
    });
    EXPECT_EQ(want, qk::test::namespaceRows(proxy));
    // gSOAP numbers the SOAP versions, and 1 is SOAP 1.1, in line with the binding's class.
    EXPECT_EQ(1, proxy.version);
}

// Stock soapcpp2: the factory is TalentpoolService_instantiate over hashed
// negative type ids; objects made by it carry their context and go with it.
TEST(TalentpoolTypes, ObjectsMadeByTypeIdHaveDefaultsAndGoWithTheContext)
{
    TalentpoolServiceSoap11BindingProxy proxy;
    // The endpoint is only a placeholder to prepare the proxy with; this test never connects.
    qk::soap::prepareProxy(proxy, serviceDescription(), "http://127.0.0.1:1/");
    EXPECT_LT(SOAP_TYPE_TalentpoolService__ns1__moveResumes, 0);
    size_t size = 0;
    // The factory returns an untyped pointer, so the cast is right only while the type id and the
    // class named here match. The last argument receives the object's size, which is compared with
    // sizeof below.
    auto* move = static_cast<_ns1__moveResumes*>(
        TalentpoolService_instantiate(&proxy, SOAP_TYPE_TalentpoolService__ns1__moveResumes, nullptr, nullptr, &size));
    ASSERT_NE(nullptr, move);
    EXPECT_EQ(sizeof(_ns1__moveResumes), size);
    EXPECT_EQ(nullptr, move->resIds);
    EXPECT_EQ(&proxy, move->soap);
    EXPECT_EQ(SOAP_TYPE_TalentpoolService__ns1__moveResumes, move->soap_type());

    // An id that belongs to no type gives null instead of an object. The size argument may be null
    // when the caller does not need it.
    EXPECT_EQ(nullptr, TalentpoolService_instantiate(&proxy, 0, nullptr, nullptr, nullptr));

    // Deletes the objects the context manages, so "move" dangles from here on and must not be used
    // again.
    proxy.destroy();
    // clist is the context's list of managed objects; null means that nothing made by the factory
    // is left in it.
    EXPECT_EQ(nullptr, proxy.clist);
}

} // namespace
