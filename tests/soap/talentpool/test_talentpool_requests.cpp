// Requests of the talent-pool binding, per operation family, compared
// element by element with XML written by hand from the element tables:
// order, namespaces, left-out unset fields, arrays with null entries, the
// service's narrower forms of the shared types and the literal managers.
// Then every one of the 51 operations is sent once with its action.
// Every nested value object names its own type in xsi:type.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TalentpoolWire.h"

using namespace TalentpoolService;
using qk::test::bodyElements;
using qk::test::SoapTestPeer;
using qk::test::talentpool::answer;
using qk::test::talentpool::Binding;
using qk::test::talentpool::expected;
using qk::test::talentpool::Operation;
using qk::test::talentpool::s;

namespace {

using Proxy = TalentpoolServiceSoap11BindingProxy;

// What the peer saw of one call, copied out so that it can be checked after the proxy is gone. rc
// starts at -1, so a call that was not run cannot pass for SOAP_OK, which is 0.
struct Sent
{
    int rc = -1;
    std::string action;
    std::string path;
    std::string contentType;
    std::vector<std::string> body;
};

// Google Test builds a new fixture object for every test, so each family starts with its own peer
// and no requests left over from another family.
class Requests : public ::testing::Test
{
protected:
    /// Runs one call against the peer, which answers with an empty
    /// response element of the operation.
    Sent send(const std::string& op, const std::function<int(Proxy&)>& call)
    {
        // Clearing first means that the request read back below can come from this call alone and
        // not from an earlier one in the same test.
        peer.clearRequests();
        peer.setReply(answer("<tp:" + op + "Response/>"));
        // The binding is local and ends with this function. gSOAP ties what it reads to the
        // context that read it, so the tests judge the copied Sent and do not follow pointers
        // inside the response objects.
        Binding b(peer.url("/hr/services/TalentpoolService.TalentpoolServiceHttpSoap11Endpoint/"));
        Sent out;
        // The call runs here, before send returns, so lambdas may capture the test's locals by
        // reference.
        out.rc = call(b.proxy);
        const auto req = peer.lastRequest();
        out.action = req.header("SOAPAction");
        out.path = req.path();
        out.contentType = req.header("Content-Type");
        out.body = bodyElements(req.body);
        return out;
    }

    // Protected, so the tests can also go past send: the manager tests read the raw body and the
    // last test drives the peer directly.
    SoapTestPeer peer;
};

TEST_F(Requests, CatalogueFamily)
{
    // createTalentCatalog carries the catalogue whole; markup is escaped,
    // an empty text is an empty element, unset fields are left out.
    ns16__TalentCatalogVo catalog;
    // Members are set in the order that suits the test; the writer follows its own element order.
    // In the expected XML of this file the members of a value object come alphabetically, here
    // catalogName, fatherCatalogId, hrId and id.
    catalog.catalogName = s("研发 <R&D>");
    catalog.fatherCatalogId = s("");
    catalog.hrId = s("h-1");
    catalog.id = s("k-9");
    _ns1__createTalentCatalog create;
    create.talentCatalogVo = &catalog;
    _ns1__createTalentCatalogResponse createResp;
    Sent sent = send("createTalentCatalog", [&](Proxy& p) { return p.createTalentCatalog(&create, createResp); });
    // Fatal, because after a failed call there may be no request worth comparing.
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ("\"urn:createTalentCatalog\"", sent.action);
    EXPECT_EQ("/hr/services/TalentpoolService.TalentpoolServiceHttpSoap11Endpoint/", sent.path);
    EXPECT_NE(std::string::npos, sent.contentType.find("text/xml")) << sent.contentType;
    // The wrapper element belongs to the service namespace tp, while the members inside belong to
    // the value object's namespace tv. The xsi:type is a qualified name too, so its prefix matters
    // as much as those of the elements.
    EXPECT_EQ(expected("<tp:createTalentCatalog><tp:talentCatalogVo xsi:type=\"tv:TalentCatalogVo\">"
                       "<tv:catalogName>研发 &lt;R&amp;D&gt;</tv:catalogName><tv:fatherCatalogId></tv:fatherCatalogId>"
                       "<tv:hrId>h-1</tv:hrId><tv:id>k-9</tv:id></tp:talentCatalogVo></tp:createTalentCatalog>"),
              sent.body);

    // No catalogue: the request element alone.
    create.talentCatalogVo = nullptr;
    // The same request object is sent again with just the pointer cleared. The whole element
    // vanishes, in contrast to the empty fatherCatalogId text above, which still wrote an element.
    sent = send("createTalentCatalog", [&](Proxy& p) { return p.createTalentCatalog(&create, createResp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ(expected("<tp:createTalentCatalog/>"), sent.body);

    // Shared by address with this request and the statistics request at the end, so its value has
    // to stay true until then.
    bool yes = true;
    _ns1__deleteTalentCatalogById del;
    del.hrId = s("h-1");
    del.catalogId = s("k-9");
    del.flag = &yes;
    _ns1__deleteTalentCatalogByIdResponse delResp;
    sent = send("deleteTalentCatalogById", [&](Proxy& p) { return p.deleteTalentCatalogById(&del, delResp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ(expected("<tp:deleteTalentCatalogById><tp:hrId>h-1</tp:hrId><tp:catalogId>k-9</tp:catalogId>"
                       "<tp:flag>true</tp:flag></tp:deleteTalentCatalogById>"),
              sent.body);

    // hrId first, flag last; the page carries only its paging fields in
    // the talent pool's shorter form.
    ns10__HrPageVo page;
    // Paging numbers are optional and passed by address; both locals must live until the call is
    // done. Fields of the page that stay null do not appear in the XML.
    int pageNo = 2, pageSize = 15;
    page.pageNo = &pageNo;
    page.pageSize = &pageSize;
    // Set last but written first, since orderBy comes before pageNo and pageSize in the element
    // order.
    page.orderBy = s("createTime");
    // A pointer to false is still a set value and writes the element with the text false. Leaving
    // the pointer null would drop the element, which the service could tell apart.
    bool no = false;
    _ns1__getTalentCatalogResumesWithPage list;
    list.hrId = s("h-1");
    list.catalogId = s("k-2");
    list.pageVo = &page;
    list.flag = &no;
    _ns1__getTalentCatalogResumesWithPageResponse listResp;
    sent = send("getTalentCatalogResumesWithPage",
                [&](Proxy& p) { return p.getTalentCatalogResumesWithPage(&list, listResp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    // Two orders meet here. The operation's own parameters keep the order of its declaration,
    // hrId, catalogId, pageVo and flag, while the fields inside the page follow the page type's
    // order.
    EXPECT_EQ(expected("<tp:getTalentCatalogResumesWithPage><tp:hrId>h-1</tp:hrId><tp:catalogId>k-2</tp:catalogId>"
                       "<tp:pageVo xsi:type=\"rv:HrPageVo\"><rv:orderBy>createTime</rv:orderBy><rv:pageNo>2</rv:pageNo>"
                       "<rv:pageSize>15</rv:pageSize></tp:pageVo><tp:flag>false</tp:flag>"
                       "</tp:getTalentCatalogResumesWithPage>"),
              sent.body);

    // This operation has no value object, so its three parameters stand directly under the request
    // element and none carries an xsi:type.
    _ns1__getTalentpoolStats stats;
    stats.hrId = s("h-1");
    stats.type = s("education");
    stats.flag = &yes;
    _ns1__getTalentpoolStatsResponse statsResp;
    sent = send("getTalentpoolStats", [&](Proxy& p) { return p.getTalentpoolStats(&stats, statsResp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ(expected("<tp:getTalentpoolStats><tp:hrId>h-1</tp:hrId><tp:type>education</tp:type>"
                       "<tp:flag>true</tp:flag></tp:getTalentpoolStats>"),
              sent.body);
}

TEST_F(Requests, ResumeFamily)
{
    // The joined ids travel as one text.
    _ns1__moveResumes move;
    // The binding does not split the ids. A caller joins them with semicolons, and three ids still
    // make a single resIds element.
    move.hrId = s("h-1");
    move.resIds = s("r-1;r-2;r-3");
    move.targetCatalogId = s("k-3");
    _ns1__moveResumesResponse moveResp;
    Sent sent = send("moveResumes", [&](Proxy& p) { return p.moveResumes(&move, moveResp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ("\"urn:moveResumes\"", sent.action);
    EXPECT_EQ(expected("<tp:moveResumes><tp:hrId>h-1</tp:hrId><tp:resIds>r-1;r-2;r-3</tp:resIds>"
                       "<tp:targetCatalogId>k-3</tp:targetCatalogId></tp:moveResumes>"),
              sent.body);

    // Every member null: the bare element.
    _ns1__moveResumes none;
    // The response object is handed over a second time; what counts here is the request, which has
    // no children left.
    sent = send("moveResumes", [&](Proxy& p) { return p.moveResumes(&none, moveResp); });
    EXPECT_EQ(expected("<tp:moveResumes/>"), sent.body);

    _ns1__deleteResumes del;
    del.hrId = s("h-1");
    del.resIds = s("r-1");
    // This operation calls the client id cliId. The entry-record operations further down use
    // clientId for their own member, and the names are not interchangeable on the wire.
    del.cliId = s("cli-7");
    _ns1__deleteResumesResponse delResp;
    sent = send("deleteResumes", [&](Proxy& p) { return p.deleteResumes(&del, delResp); });
    EXPECT_EQ(expected("<tp:deleteResumes><tp:hrId>h-1</tp:hrId><tp:resIds>r-1</tp:resIds>"
                       "<tp:cliId>cli-7</tp:cliId></tp:deleteResumes>"),
              sent.body);

    // The import save carries the talent pool's own resume form: the
    // template text, the job seeker and the part lists; a null list entry
    // writes nothing.
    ns10__WorkExperienceVo w1, w2;
    // The two entries fill different fields, so the expected XML shows that unset fields are
    // dropped per entry and not for the list as a whole.
    w1.companyName = s("甲公司");
    w1.startDate = s("2015-07");
    int kind = 3;
    w2.companyName = s("乙公司");
    w2.positionKind = &kind;
    // The hole in the middle is deliberate. The writer must step over it and go on to the third
    // slot, not stop at the first null.
    ns10__WorkExperienceVo* works[] = {&w1, nullptr, &w2};
    ns10__JobSeekerVo js;
    js.name = s("张伟");
    js.gender = s("男");
    ns10__ResumeVo resume;
    resume.resumeName = s("张伟的简历");
    resume.jobSeekerVo = &js;
    // The count is that of the slots, including the null one: 3 slots give 2 elements. A count of
    // 2 would lose the second job, and one above 3 would read past the array.
    resume.__sizeworkExperiences = 3;
    resume.workExperiences = works;
    // The member has a trailing underscore because template is a C++ keyword. On the wire the
    // element is plain template.
    resume.template_ = s("3");
    _ns1__saveResumeByImport save;
    save.resumeVo = &resume;
    save.hrId = s("h-1");
    save.tcId = s("k-2");
    // An empty text is not the same as null: relId is expected as an empty element between tcId
    // and irId.
    save.relId = s("");
    save.irId = s("ir-1");
    _ns1__saveResumeByImportResponse saveResp;
    sent = send("saveResumeByImport", [&](Proxy& p) { return p.saveResumeByImport(&save, saveResp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    // Follow the nesting to see the order: the whole resume comes first, and inside it
    // jobSeekerVo, resumeName, template and then the repeated workExperiences, although the test
    // fills them differently. After the resume come the four plain ids. The job seeker and each
    // work entry name their own type as well as the resume.
    EXPECT_EQ(
        expected(
            "<tp:saveResumeByImport><tp:resumeVo xsi:type=\"rv:ResumeVo\">"
            "<rv:jobSeekerVo xsi:type=\"rv:JobSeekerVo\"><rv:gender>男</rv:gender><rv:name>张伟</rv:name></rv:jobSeekerVo>"
            "<rv:resumeName>张伟的简历</rv:resumeName><rv:template>3</rv:template>"
            "<rv:workExperiences xsi:type=\"rv:WorkExperienceVo\"><rv:companyName>甲公司</rv:companyName>"
            "<rv:startDate>2015-07</rv:startDate></rv:workExperiences>"
            "<rv:workExperiences xsi:type=\"rv:WorkExperienceVo\"><rv:companyName>乙公司</rv:companyName>"
            "<rv:positionKind>3</rv:positionKind></rv:workExperiences>"
            "</tp:resumeVo><tp:hrId>h-1</tp:hrId><tp:tcId>k-2</tp:tcId><tp:relId></tp:relId>"
            "<tp:irId>ir-1</tp:irId></tp:saveResumeByImport>"),
        sent.body);

    // The search condition in the talent pool's form; a null page is
    // left out; the three switches follow in order.
    ns10__SearcherConditionVo cond;
    // The condition's optional numbers have different widths, int for the age and short for
    // withHigher. The locals must match the member types exactly, since their addresses are
    // stored.
    int ageMin = 25;
    short higher = 1;
    cond.ageMin = &ageMin;
    // Callers pass plain text with a bare ampersand. The writer escapes it, so escaping it
    // beforehand would send the escape itself as part of the keyword.
    cond.keyWord = s("C++ & Qt");
    cond.withHigher = &higher;
    // Three switches share two locals. isSetWeight points to false and is still expected in the
    // XML, because a set pointer is what makes the element appear.
    bool t = true, f = false;
    _ns1__searchTalentpoolResumes search;
    // No page is assigned, so its pointer stays null and conditionVo is followed directly by
    // isSearch.
    search.hrId = s("h-1");
    search.conditionVo = &cond;
    search.isSearch = &t;
    search.isSetWeight = &f;
    search.withWeights = &t;
    _ns1__searchTalentpoolResumesResponse searchResp;
    sent = send("searchTalentpoolResumes", [&](Proxy& p) { return p.searchTalentpoolResumes(&search, searchResp); });
    EXPECT_EQ(
        expected(
            "<tp:searchTalentpoolResumes><tp:hrId>h-1</tp:hrId><tp:conditionVo xsi:type=\"rv:SearcherConditionVo\">"
            "<rv:ageMin>25</rv:ageMin><rv:keyWord>C++ &amp; Qt</rv:keyWord>"
            "<rv:withHigher>1</rv:withHigher></tp:conditionVo>"
            "<tp:isSearch>true</tp:isSearch><tp:isSetWeight>false</tp:isSetWeight>"
            "<tp:withWeights>true</tp:withWeights></tp:searchTalentpoolResumes>"),
        sent.body);
}

TEST_F(Requests, ImportFamily)
{
    _ns1__importResumeCatalog import;
    import.filePath = s("/upload/h-1/batch.zip");
    import.id = s("k-2");
    import.hrId = s("h-1");
    import.cliId = s("cli-7");
    _ns1__importResumeCatalogResponse importResp;
    Sent sent = send("importResumeCatalog", [&](Proxy& p) { return p.importResumeCatalog(&import, importResp); });
    // Parameters of an operation keep their declared order, here filePath, id, hrId and cliId.
    // That is not alphabetical, unlike the members of the value objects in these tests.
    EXPECT_EQ(expected("<tp:importResumeCatalog><tp:filePath>/upload/h-1/batch.zip</tp:filePath><tp:id>k-2</tp:id>"
                       "<tp:hrId>h-1</tp:hrId><tp:cliId>cli-7</tp:cliId></tp:importResumeCatalog>"),
              sent.body);

    // The one-by-one import: an index of 0 is written.
    int index = 0;
    // Just two members are set. resIndex is a pointer, so index 0, the first entry of a zero-based
    // list, can be sent and is not mistaken for a missing value.
    _ns1__importOneResumeCatalog one;
    one.id = s("k-2");
    one.resIndex = &index;
    _ns1__importOneResumeCatalogResponse oneResp;
    sent = send("importOneResumeCatalog", [&](Proxy& p) { return p.importOneResumeCatalog(&one, oneResp); });
    EXPECT_EQ(expected("<tp:importOneResumeCatalog><tp:id>k-2</tp:id><tp:resIndex>0</tp:resIndex>"
                       "</tp:importOneResumeCatalog>"),
              sent.body);

    // Failure records: one vo per record, a null entry writes nothing, a
    // size of 0 is written.
    double zero = 0, size = 20480.5;
    // The two records cover both ends of the size: a zero that must not be dropped and is written
    // as 0 without decimals, and 20480.5, which a double holds exactly and so comes out as the
    // same digits.
    ns16__ImportFailureRecordVo a, b;
    a.file = s("简历1.doc");
    a.fileSize = &zero;
    a.hrId = s("h-1");
    a.reason = s("无法识别");
    b.file = s("b.pdf");
    b.fileSize = &size;
    // The backslashes are doubled for C++ alone. The text in memory and on the wire has single
    // ones, and XML needs no escape for them.
    b.localFile = s("C:\\resumes\\b.pdf");
    ns16__ImportFailureRecordVo* failures[] = {&a, nullptr, &b};
    _ns1__saveImportFailureRecord fail;
    // Three slots with one null inside, so two vo elements are expected. The list sits directly in
    // the request here, not in a value object, and so its elements are in the tp namespace.
    fail.__sizevo = 3;
    fail.vo = failures;
    _ns1__saveImportFailureRecordResponse failResp;
    sent = send("saveImportFailureRecord", [&](Proxy& p) { return p.saveImportFailureRecord(&fail, failResp); });
    EXPECT_EQ(
        expected(
            "<tp:saveImportFailureRecord>"
            "<tp:vo xsi:type=\"tv:ImportFailureRecordVo\"><tv:file>简历1.doc</tv:file><tv:fileSize>0</tv:fileSize><tv:hrId>h-1</tv:hrId>"
            "<tv:reason>无法识别</tv:reason></tp:vo>"
            "<tp:vo xsi:type=\"tv:ImportFailureRecordVo\"><tv:file>b.pdf</tv:file><tv:fileSize>20480.5</tv:fileSize>"
            "<tv:localFile>C:\\resumes\\b.pdf</tv:localFile></tp:vo>"
            "</tp:saveImportFailureRecord>"),
        sent.body);

    // A count without entries, or entries with a count of 0: no vo at all.
    fail.vo = nullptr;
    // The count is still 3 at this point while the array is null. The writer must test the pointer
    // before it loops, or it would read from address 0.
    sent = send("saveImportFailureRecord", [&](Proxy& p) { return p.saveImportFailureRecord(&fail, failResp); });
    EXPECT_EQ(expected("<tp:saveImportFailureRecord/>"), sent.body);
    fail.vo = failures;
    // The opposite case: the array is back, but the count rules and nothing is written. Both
    // halves are needed for a list to appear.
    fail.__sizevo = 0;
    sent = send("saveImportFailureRecord", [&](Proxy& p) { return p.saveImportFailureRecord(&fail, failResp); });
    EXPECT_EQ(expected("<tp:saveImportFailureRecord/>"), sent.body);

    _ns1__getImportFailureRecordToHr list;
    list.hrId = s("h-1");
    list.resumeName = s("张");
    list.startTime = s("2024-01-01");
    list.endTime = s("2024-12-31");
    // The empty status is expected as an element with no text. Left null, it would be missing from
    // the request.
    list.status = s("");
    _ns1__getImportFailureRecordToHrResponse listResp;
    sent = send("getImportFailureRecordToHr", [&](Proxy& p) { return p.getImportFailureRecordToHr(&list, listResp); });
    EXPECT_EQ(expected("<tp:getImportFailureRecordToHr><tp:hrId>h-1</tp:hrId><tp:resumeName>张</tp:resumeName>"
                       "<tp:startTime>2024-01-01</tp:startTime><tp:endTime>2024-12-31</tp:endTime>"
                       "<tp:status></tp:status></tp:getImportFailureRecordToHr>"),
              sent.body);

    // The automatic-import setting with one catalogue per watched folder.
    ns16__TalentCatalogVo c1, c2;
    // The two catalogues differ on purpose: the first has a name, the second does not, so its
    // element starts directly with the id.
    c1.catalogName = s("研发");
    c1.id = s("k-2");
    c1.localPath = s("/home/hr/简历/研发");
    c2.id = s("k-3");
    c2.localPath = s("D:\\in");
    ns16__TalentCatalogVo* catalogs[] = {&c1, &c2};
    ns16__HrAutoImportResumeCatalogVo setting;
    setting.autoImportFlag = s("1");
    setting.defaultCatalog = s("k-2");
    setting.hrId = s("h-1");
    // The count again belongs to the array pointer in the next statement and has to equal its two
    // slots.
    setting.__sizetalentCatalogVos = 2;
    setting.talentCatalogVos = catalogs;
    _ns1__saveAutoImportResumeCatalogVo saveSetting;
    // Nothing is copied when the request is put together. It points to the setting, which points
    // to the array, which points to the two catalogues, so all of these locals have to stay alive
    // until the call returns.
    saveSetting.vo = &setting;
    _ns1__saveAutoImportResumeCatalogVoResponse saveSettingResp;
    sent = send("saveAutoImportResumeCatalogVo",
                [&](Proxy& p) { return p.saveAutoImportResumeCatalogVo(&saveSetting, saveSettingResp); });
    // The outer vo is qualified by the service namespace and its members by tv. The repeated
    // catalogues follow the plain fields, and each repeats its xsi:type, so a reader can pick the
    // class entry by entry.
    EXPECT_EQ(
        expected(
            "<tp:saveAutoImportResumeCatalogVo><tp:vo xsi:type=\"tv:HrAutoImportResumeCatalogVo\"><tv:autoImportFlag>1</tv:autoImportFlag>"
            "<tv:defaultCatalog>k-2</tv:defaultCatalog><tv:hrId>h-1</tv:hrId>"
            "<tv:talentCatalogVos xsi:type=\"tv:TalentCatalogVo\"><tv:catalogName>研发</tv:catalogName><tv:id>k-2</tv:id>"
            "<tv:localPath>/home/hr/简历/研发</tv:localPath></tv:talentCatalogVos>"
            "<tv:talentCatalogVos xsi:type=\"tv:TalentCatalogVo\"><tv:id>k-3</tv:id><tv:localPath>D:\\in</tv:localPath>"
            "</tv:talentCatalogVos></tp:vo></tp:saveAutoImportResumeCatalogVo>"),
        sent.body);
}

TEST_F(Requests, EntryCommentAndLogFamily)
{
    // Entry records repeat, then the client id (clientId, not cliId).
    ns4__InauguralRecordVo r1, r2;
    // resId is assigned first in both records but is expected last, after the status and lock
    // fields, because the writer goes by the type's element order.
    r1.resId = s("r-1");
    r1.inauguralStatus = s("1");
    r1.isLocked = s("0");
    r2.resId = s("r-2");
    r2.lockStartDate = s("2024-04-01");
    ns4__InauguralRecordVo* records[] = {&r1, &r2};
    _ns1__saveInauguralRecord save;
    save.__sizeinauguralRecordVo = 2;
    save.inauguralRecordVo = records;
    // The client id applies to the whole request, not to one record, and is written once after the
    // repeated records.
    save.clientId = s("cli-7");
    _ns1__saveInauguralRecordResponse saveResp;
    Sent sent = send("saveInauguralRecord", [&](Proxy& p) { return p.saveInauguralRecord(&save, saveResp); });
    EXPECT_EQ(
        expected(
            "<tp:saveInauguralRecord>"
            "<tp:inauguralRecordVo xsi:type=\"uv:InauguralRecordVo\"><uv:inauguralStatus>1</uv:inauguralStatus><uv:isLocked>0</uv:isLocked>"
            "<uv:resId>r-1</uv:resId></tp:inauguralRecordVo>"
            "<tp:inauguralRecordVo xsi:type=\"uv:InauguralRecordVo\"><uv:lockStartDate>2024-04-01</uv:lockStartDate>"
            "<uv:resId>r-2</uv:resId></tp:inauguralRecordVo>"
            "<tp:clientId>cli-7</tp:clientId></tp:saveInauguralRecord>"),
        sent.body);

    // A count of 0 with entries: only the client id.
    save.__sizeinauguralRecordVo = 0;
    _ns1__updateIsLockedResponse lockResp;
    // The count of this request is not set and stays at its initial 0. The records attached below
    // are therefore ignored, and the client id is the one child expected.
    _ns1__updateIsLocked lock;
    lock.inauguralRecordVo = records;
    lock.clientId = s("cli-7");
    sent = send("updateIsLocked", [&](Proxy& p) { return p.updateIsLocked(&lock, lockResp); });
    EXPECT_EQ(expected("<tp:updateIsLocked><tp:clientId>cli-7</tp:clientId></tp:updateIsLocked>"), sent.body);

    // The resume id before the user id; a null log group is left out.
    _ns1__queryInauguralHistoryRecordVo history;
    history.resId = s("r-1");
    history.hrId = s("h-1");
    _ns1__queryInauguralHistoryRecordVoResponse historyResp;
    sent = send("queryInauguralHistoryRecordVo",
                [&](Proxy& p) { return p.queryInauguralHistoryRecordVo(&history, historyResp); });
    EXPECT_EQ(expected("<tp:queryInauguralHistoryRecordVo><tp:resId>r-1</tp:resId><tp:hrId>h-1</tp:hrId>"
                       "</tp:queryInauguralHistoryRecordVo>"),
              sent.body);
    int group = 2;
    // The same request as before with one more member, so the added logGroup element is the sole
    // difference between the two expected bodies.
    history.logGroup = &group;
    sent = send("queryInauguralHistoryRecordVo",
                [&](Proxy& p) { return p.queryInauguralHistoryRecordVo(&history, historyResp); });
    EXPECT_EQ(expected("<tp:queryInauguralHistoryRecordVo><tp:resId>r-1</tp:resId><tp:hrId>h-1</tp:hrId>"
                       "<tp:logGroup>2</tp:logGroup></tp:queryInauguralHistoryRecordVo>"),
              sent.body);

    int score = 4;
    ns16__CommentResumeVo comment;
    // The line break and the quotation marks must arrive as part of the text. Quotation marks need
    // escaping in attributes but not in element content, so the expected XML can hold them as they
    // are.
    comment.content = s("沟通能力强\n\"推荐\"");
    comment.resId = s("r-1");
    comment.score = &score;
    _ns1__saveCommentResume saveComment;
    saveComment.commentResumeVo = &comment;
    _ns1__saveCommentResumeResponse saveCommentResp;
    sent = send("saveCommentResume", [&](Proxy& p) { return p.saveCommentResume(&saveComment, saveCommentResp); });
    EXPECT_EQ(
        expected(
            "<tp:saveCommentResume><tp:commentResumeVo xsi:type=\"tv:CommentResumeVo\"><tv:content>沟通能力强\n\"推荐\"</tv:content>"
            "<tv:resId>r-1</tv:resId><tv:score>4</tv:score></tp:commentResumeVo></tp:saveCommentResume>"),
        sent.body);

    _ns1__findApplicantLogByTprId log;
    log.tprId = s("q-1");
    _ns1__findApplicantLogByTprIdResponse logResp;
    sent = send("findApplicantLogByTprId", [&](Proxy& p) { return p.findApplicantLogByTprId(&log, logResp); });
    EXPECT_EQ(expected("<tp:findApplicantLogByTprId><tp:tprId>q-1</tp:tprId></tp:findApplicantLogByTprId>"), sent.body);
}

// One-way managers: the counted manager writes only what is set; the
// element-less ones carry their literal content as it stands, markup and
// all, under their own xsi:type; a null manager leaves the request element
// bare. The child of setInauguralHistoryRecordManagerImpl carries "Impl".
TEST_F(Requests, ManagerFamily)
{
    // The counterpart of send for operations without an answer: the peer replies with status 202
    // and an empty body. The action is checked here for all callers. It uses EXPECT because the
    // fatal ASSERT macros return without a value, which a lambda returning Sent does not allow.
    // path and contentType are left empty.
    auto oneWay = [&](const std::string& op, const std::function<int(Proxy&)>& call) {
        peer.clearRequests();
        peer.setReply("", 202);
        Binding b(peer.url("/hr/services/TalentpoolService"));
        Sent out;
        out.rc = call(b.proxy);
        const auto req = peer.lastRequest();
        out.action = req.header("SOAPAction");
        out.body = bodyElements(req.body);
        EXPECT_EQ("\"urn:" + op + "\"", out.action);
        return out;
    };

    // The total is a 64-bit number passed by address; LONG64 is gSOAP's name for that type, and
    // the local must match it.
    LONG64 five = 5;
    ns12__ResumeManager counted;
    counted.resumeTotal = &five;
    _ns1__setResumeManager setCounted;
    setCounted.resumeManager = &counted;
    Sent sent = oneWay("setResumeManager", [&](Proxy& p) { return p.setResumeManager(&setCounted); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ(
        expected(
            "<tp:setResumeManager><tp:resumeManager xsi:type=\"rm:ResumeManager\"><rm:resumeTotal>5</rm:resumeTotal>"
            "</tp:resumeManager></tp:setResumeManager>"),
        sent.body);

    // Its manager pointer is null, which gives the bare request element. Compare the last case of
    // this test, where an existing but empty manager does write its element.
    _ns1__setTalentCatalogManager bare;
    sent = oneWay("setTalentCatalogManager", [&](Proxy& p) { return p.setTalentCatalogManager(&bare); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ(expected("<tp:setTalentCatalogManager/>"), sent.body);

    // __item is copied into the message as markup, without escaping. The text must therefore be
    // well-formed already: the ampersand below is written in its escaped form, and a bare one
    // would break the whole request.
    ns2__TalentCatalogManager literal;
    // The literal uses the binding's own prefix for the manager namespace.
    literal.__item = s("<ns2:limit>20</ns2:limit><ns2:note>a &amp; b</ns2:note>");
    _ns1__setTalentCatalogManager withContent;
    withContent.talentCatalogManager = &literal;
    sent = oneWay("setTalentCatalogManager", [&](Proxy& p) { return p.setTalentCatalogManager(&withContent); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    // The raw text is needed as well as the parsed form, to show that the literal went out
    // character for character. The peer still holds this request, because the lambda clears the
    // list before a call and not after it.
    const std::string raw = peer.lastRequest().body;
    EXPECT_NE(std::string::npos, raw.find("<ns2:limit>20</ns2:limit><ns2:note>a &amp; b</ns2:note>")) << raw;
    // Stock writer: the manager names its own type, as the platform's do.
    EXPECT_EQ(expected("<tp:setTalentCatalogManager><tp:talentCatalogManager xsi:type=\"mt:TalentCatalogManager\">"
                       "<mt:limit>20</mt:limit><mt:note>a &amp; b</mt:note></tp:talentCatalogManager>"
                       "</tp:setTalentCatalogManager>"),
              sent.body);

    // __item stays unset here, so the manager is an empty element with nothing but its type. The
    // element name ends in Impl while the type name does not, and the expected XML keeps the two
    // apart.
    ns2__InauguralHistoryRecordManager history;
    _ns1__setInauguralHistoryRecordManagerImpl setHistory;
    setHistory.inauguralHistoryRecordManagerImpl = &history;
    sent = oneWay("setInauguralHistoryRecordManagerImpl",
                  [&](Proxy& p) { return p.setInauguralHistoryRecordManagerImpl(&setHistory); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ(expected("<tp:setInauguralHistoryRecordManagerImpl><tp:inauguralHistoryRecordManagerImpl "
                       "xsi:type=\"mt:InauguralHistoryRecordManager\"/></tp:setInauguralHistoryRecordManagerImpl>"),
              sent.body);
}

// In the order of the binding's methods.
const std::vector<Operation>& operations()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. An entry holds the operation's name, its one-way flag and one call for each of the
    // two bindings. The macro has to fit the operation: it decides which reply the loop below
    // prepares.
    static const std::vector<Operation> all = {
        QK_TP_ONE_WAY(setImportResumeManager),
        QK_TP_ONE_WAY(setSystemImportResumeManager),
        QK_TP_REQUEST_RESPONSE(importResumeHeadhunter),
        QK_TP_ONE_WAY(setResumeManager),
        QK_TP_ONE_WAY(setSearcherConditionManager),
        QK_TP_REQUEST_RESPONSE(searchTalentpoolResumes),
        QK_TP_ONE_WAY(setCandidateReviewManager),
        QK_TP_REQUEST_RESPONSE(searchShareTalentpoolResumes),
        QK_TP_REQUEST_RESPONSE(importResumeCatalog),
        QK_TP_REQUEST_RESPONSE(getTalentCatalog),
        QK_TP_ONE_WAY(setInauguralRecordManager),
        QK_TP_REQUEST_RESPONSE(getTalentpoolStats),
        QK_TP_REQUEST_RESPONSE(getAutoImportResumeCatalogVo),
        QK_TP_REQUEST_RESPONSE(findTalentPoolResume),
        QK_TP_ONE_WAY(setTalentPoolResumeManager),
        QK_TP_REQUEST_RESPONSE(deleteTalentCatalogById),
        QK_TP_REQUEST_RESPONSE(findImportResult),
        QK_TP_ONE_WAY(setCommentResumeManager),
        QK_TP_ONE_WAY(setImportResumeRecordManager),
        QK_TP_REQUEST_RESPONSE(saveCommentResume),
        QK_TP_REQUEST_RESPONSE(getTalentCatalogListAll),
        QK_TP_ONE_WAY(setGrantAccessManager),
        QK_TP_REQUEST_RESPONSE(getAllTalentCatalogResumesWithPage),
        QK_TP_ONE_WAY(setImportRecordManager),
        QK_TP_REQUEST_RESPONSE(exportTalentCatalogSearchResumes),
        QK_TP_REQUEST_RESPONSE(getTalentCatalogFlag),
        QK_TP_ONE_WAY(setInauguralHistoryRecordManagerImpl),
        QK_TP_REQUEST_RESPONSE(modifyTalentCatalog),
        QK_TP_REQUEST_RESPONSE(saveResumeByImport),
        QK_TP_REQUEST_RESPONSE(saveImportFailureRecord),
        QK_TP_ONE_WAY(setOperationLogManager),
        QK_TP_REQUEST_RESPONSE(getCommentResume),
        QK_TP_REQUEST_RESPONSE(saveAutoImportResumeCatalogVo),
        QK_TP_REQUEST_RESPONSE(deleteAutoImportResumeCatalog),
        QK_TP_REQUEST_RESPONSE(getImportFailureRecordToHr),
        QK_TP_REQUEST_RESPONSE(queryInauguralRecord),
        QK_TP_REQUEST_RESPONSE(existResumes),
        QK_TP_REQUEST_RESPONSE(moveResumes),
        QK_TP_REQUEST_RESPONSE(importResumeSystem),
        QK_TP_REQUEST_RESPONSE(updateIsLocked),
        QK_TP_REQUEST_RESPONSE(saveToTalentPool),
        QK_TP_REQUEST_RESPONSE(getTalentCatalogResumesWithPage),
        QK_TP_ONE_WAY(setTalentCatalogManager),
        QK_TP_REQUEST_RESPONSE(queryInauguralHistoryRecordVo),
        QK_TP_REQUEST_RESPONSE(getTalentCatalogList),
        QK_TP_ONE_WAY(setImportFailureRecordManager),
        QK_TP_REQUEST_RESPONSE(createTalentCatalog),
        QK_TP_REQUEST_RESPONSE(importOneResumeCatalog),
        QK_TP_REQUEST_RESPONSE(findApplicantLogByTprId),
        QK_TP_REQUEST_RESPONSE(deleteResumes),
        QK_TP_REQUEST_RESPONSE(saveInauguralRecord),
    };
    return all;
}

// Every operation goes out as one POST with "urn:<operation>" and a body
// that holds exactly its request element; request-response operations
// read their (empty) response element, one-way operations take an HTTP 202
// without content. The SOAP 1.2 twin binding's wrappers send the same.
TEST_F(Requests, EveryOperationIsSentWithItsAction)
{
    int oneWay = 0;
    for (const Operation& op : operations()) {
        // Adds 1 for a one-way operation and 0 otherwise. It stands outside the twin loop, so an
        // operation is counted once although it is sent twice.
        oneWay += op.oneWay;
        // Two rounds per operation, so 51 operations make 102 exchanges.
        for (bool twin : {false, true}) {
            // Makes the count of one request below refer to this round alone.
            peer.clearRequests();
            // The reply must fit the kind of call: a request-response operation given an empty 202
            // would find no response element to read.
            if (op.oneWay)
                peer.setReply("", 202);
            else
                peer.setReply(answer(std::string("<tp:") + op.name + "Response/>"));
            // Added to the checks as a label, since a bare mismatch inside a double loop would not
            // tell which operation or binding failed.
            const std::string what = std::string(op.name) + (twin ? " (twin)" : "");
            Binding b(peer.url("/hr/services/TalentpoolService"));
            TalentpoolServiceSoap12BindingProxy twinProxy;
            // Both proxies are prepared in each round and one of them is used. The twin borrows
            // the address text held by b, which is declared first and therefore destroyed later.
            qk::soap::prepareProxy(twinProxy, serviceDescription(), b.endpoint.c_str());
            if (twin)
                EXPECT_EQ(SOAP_OK, op.twin(twinProxy)) << what << ": " << qk::soap::errorText(&twinProxy);
            else
                EXPECT_EQ(SOAP_OK, op.call(b.proxy)) << what << ": " << b.why();
            const auto reqs = peer.requests();
            // Fatal, because the checks below index the first request. It also catches a call that
            // posts twice, for example by repeating itself.
            ASSERT_EQ(1u, reqs.size()) << what;
            // The same header is expected in both rounds. A SOAPAction header is the SOAP 1.1 way,
            // so the twin speaks 1.1 here in spite of the Soap12 in its class name.
            EXPECT_EQ(std::string("\"urn:") + op.name + "\"", reqs[0].header("SOAPAction")) << what;
            EXPECT_EQ("POST /hr/services/TalentpoolService HTTP/1.1", reqs[0].requestLine) << what;
            // The prepared calls set no members, so a bare element is right for all operations,
            // and any default value slipping into a request would show up here.
            EXPECT_EQ(expected(std::string("<tp:") + op.name + "/>"), bodyElements(reqs[0].body)) << what;
        }
    }
    // These totals guard the list itself: 15 one-way and 36 request-response operations make 51.
    // Without them a dropped entry would go unnoticed, as the loop would just run fewer rounds.
    // Adding an operation means changing the numbers too.
    EXPECT_EQ(15, oneWay);
    EXPECT_EQ(51u, operations().size());
}

} // namespace
