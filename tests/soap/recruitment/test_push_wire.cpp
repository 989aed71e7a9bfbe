// The position push binding on the wire (SOAP 1.2): the requests of all
// twelve operations compared element by element with hand-written XML,
// the recommendation types and push results read back, the field families
// (texts, numbers, booleans, literal content, interleaved lists) as stock
// gSOAP reads them, failing peers and the namespace table.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PushPositionsServiceClient.h"
#include "RecruitWire.h"

using namespace PushPositionsService;
using namespace qk::test::recruit;
using qk::test::SoapTestPeer;
using qk::test::str;
using qk::test::t;

namespace {

using Proxy = PushPositionsServiceSoap11BindingProxy;
// The path names a Soap11 endpoint, yet the messages here are SOAP 1.2: answer() replies in that
// version and the namespace test expects it of the proxy.
const char* const kPath = "/hr/services/PushPositionsService.PushPositionsServiceHttpSoap11Endpoint/";

// Ties one proxy to the peer. The tests build one for each call inside a block of its own, because
// what a response points to lives in the gSOAP context of the proxy that read it: check the
// results before the block ends.
struct Push : qk::test::PeerBinding<Proxy>
{
    explicit Push(SoapTestPeer& peer) : PeerBinding(peer, serviceDescription(), kPath) {}
};

// Sets the peer's reply and has to run before the call that reads it. The body may use the
// hand-written prefixes (s for the service, rc, r, u, sy and f for the types) without declaring
// them, since handNamespaces supplies their declarations.
void answer(SoapTestPeer& peer, const std::string& body)
{
    qk::test::replySoap12(peer, body, handNamespaces(kRecruitmentSvc));
}

// Each entry gives an operation's name, a call that sends it and the body expected on the wire.
// Operations that take nothing but texts are built by texts() from member pointers and values in
// matching order; those with objects need a lambda. The expected order is that of the message
// type, not of the assignments: recommendPositionResume is given relId first and still sends hrId
// first.
TEST(PushWire, RequestsOfEveryOperation)
{
    int one = 1, ten = 10, two = 2;
    // Optional numbers are pointers: a null one sends no element, while a pointer to zero sends 0.
    // This one makes both page totals appear as 0 instead of being left out.
    LONG64 none = 0;
    ns12__PositionVo position;
    position.id = t("p1");
    position.positionName = t("C++ <开发>");
    position.recruitNum = &two;
    // An empty text is not a missing one: this member goes out as the bare cjolFolderName element,
    // while the members left null leave no trace in positionXml.
    position.cjolFolderName = t("");
    // Shared by applicationLetter and pushPosition, which send the same position. cjolFolderName
    // comes first although it was set last, and the angle brackets of the name are expected
    // escaped while the Chinese text stays as it is.
    const std::string positionXml = "<rc:cjolFolderName/><rc:id>p1</rc:id><rc:positionName>C++ &lt;开发&gt;"
                                    "</rc:positionName><rc:recruitNum>2</rc:recruitNum>";
    ns11__HrPageVo page;
    page.pageNo = &one;
    page.pageSize = &ten;
    page.totalCount = page.totalPages = &none;
    const std::string pageXml = "<r:pageNo>1</r:pageNo><r:pageSize>10</r:pageSize><r:totalCount>0</r:totalCount>"
                                "<r:totalPages>0</r:totalPages>";
    qk::test::expectRequests<Proxy>(
        serviceDescription(), kPath, handNamespaces(kRecruitmentSvc), "s",
        {
            {"getRecommendResumeMessage",
             texts(&Proxy::getRecommendResumeMessage,
                   {&_ns1__getRecommendResumeMessage::accId, &_ns1__getRecommendResumeMessage::date},
                   {"a1", "2024-04-01"}),
             "<s:getRecommendResumeMessage><s:accId>a1</s:accId><s:date>2024-04-01</s:date>"
             "</s:getRecommendResumeMessage>"},
            {"updateRecommend", texts(&Proxy::updateRecommend, {&_ns1__updateRecommend::recommendId}, {"e1"}),
             "<s:updateRecommend><s:recommendId>e1</s:recommendId></s:updateRecommend>"},
            {"applicationLetter",
             [&](Proxy& p) {
                 // The request only points to the position, which is declared outside the lambda
                 // and so still exists when the helper runs the call.
                 _ns1__applicationLetter req;
                 req.positionVo = &position;
                 _ns1__applicationLetterResponse resp;
                 return p.applicationLetter(&req, resp);
             },
             "<s:applicationLetter><s:positionVo xsi:type=\"rc:PositionVo\">" + positionXml
                 + "</s:positionVo></s:applicationLetter>"},
            {"getSysRecommendResume",
             texts(&Proxy::getSysRecommendResume, {&_ns1__getSysRecommendResume::receiveMessageId}, {"m1"}),
             "<s:getSysRecommendResume><s:receiveMessageId>m1</s:receiveMessageId></s:getSysRecommendResume>"},
            // Three ids in one text, nothing split or repeated.
            {"pushPosition",
             [&](Proxy& p) {
                 _ns1__pushPosition req;
                 req.positionVo = &position;
                 req.resIds = t("r1;r2;r3");
                 req.sendType = t("3");
                 _ns1__pushPositionResponse resp;
                 return p.pushPosition(&req, resp);
             },
             "<s:pushPosition><s:positionVo xsi:type=\"rc:PositionVo\">" + positionXml
                 + "</s:positionVo><s:resIds>r1;r2;r3</s:resIds><s:sendType>3</s:sendType></s:pushPosition>"},
            {"getRecommendFriendsAndPosition",
             texts(&Proxy::getRecommendFriendsAndPosition,
                   {&_ns1__getRecommendFriendsAndPosition::accId, &_ns1__getRecommendFriendsAndPosition::date},
                   {"a1", ""}),
             "<s:getRecommendFriendsAndPosition><s:accId>a1</s:accId><s:date/></s:getRecommendFriendsAndPosition>"},
            // The page goes last.
            {"getPushPositionResumes",
             [&](Proxy& p) {
                 // Searcher and condition are nested by pointer, so all three objects must live
                 // until the call returns. On the wire each nested object names its type in
                 // xsi:type; plain texts such as hrId do not.
                 ns11__SearcherConditionVo condition;
                 condition.keyWord = t("Qt");
                 ns11__SearcherVo searcher;
                 searcher.hrId = t("c1");
                 searcher.searcherConditionVo = &condition;
                 _ns1__getPushPositionResumes req;
                 req.posId = t("p1");
                 req.searcher = &searcher;
                 req.page = &page;
                 _ns1__getPushPositionResumesResponse resp;
                 return p.getPushPositionResumes(&req, resp);
             },
             "<s:getPushPositionResumes><s:posId>p1</s:posId><s:searcher xsi:type=\"r:SearcherVo\"><r:hrId>c1</r:hrId><r:searcherConditionVo xsi:type=\"r:SearcherConditionVo\">"
             "<r:keyWord>Qt</r:keyWord></r:searcherConditionVo></s:searcher><s:page xsi:type=\"r:HrPageVo\">"
                 + pageXml + "</s:page></s:getPushPositionResumes>"},
            {"deletePushResume",
             texts(&Proxy::deletePushResume, {&_ns1__deletePushResume::relId, &_ns1__deletePushResume::resId},
                   {"p1", "r1;r2"}),
             "<s:deletePushResume><s:relId>p1</s:relId><s:resId>r1;r2</s:resId></s:deletePushResume>"},
            {"recommendPositionResume",
             texts(&Proxy::recommendPositionResume,
                   {&_ns1__recommendPositionResume::relId, &_ns1__recommendPositionResume::hrId}, {"p1", "t1"}),
             "<s:recommendPositionResume><s:hrId>t1</s:hrId><s:relId>p1</s:relId></s:recommendPositionResume>"},
            // No texts set: the bare element.
            {"getDailyRecommendResumeBy", texts(&Proxy::getDailyRecommendResumeBy, {}, {}),
             "<s:getDailyRecommendResumeBy/>"},
            {"getHrResumeVos",
             texts(&Proxy::getHrResumeVos, {&_ns1__getHrResumeVos::hrId, &_ns1__getHrResumeVos::relId}, {"h1", "p1"}),
             "<s:getHrResumeVos><s:hrId>h1</s:hrId><s:relId>p1</s:relId></s:getHrResumeVos>"},
            {"getResume",
             [&](Proxy& p) {
                 // Here the page leads the message, unlike in getPushPositionResumes. The dates
                 // are plain texts and go out exactly as written.
                 _ns1__getResume req;
                 req.page = &page;
                 req.relId = t("p1");
                 req.eventId = t("e1");
                 req.startDate = t("2024-03-01");
                 req.endDate = t("2024-03-31");
                 _ns1__getResumeResponse resp;
                 return p.getResume(&req, resp);
             },
             "<s:getResume><s:page xsi:type=\"r:HrPageVo\">" + pageXml
                 + "</s:page><s:relId>p1</s:relId><s:eventId>e1</s:eventId><s:startDate>2024-03-01</s:startDate>"
                   "<s:endDate>2024-03-31</s:endDate></s:getResume>"},
        });
}

// One peer serves the whole test: every step replaces its reply, makes a new proxy and reads the
// answer with it. The replies are irregular on purpose (reversed order, nil entries, foreign
// elements between list items), so tidying the XML would remove what is tested.
TEST(PushWire, RecommendationsAndPushResults)
{
    SoapTestPeer peer;
    // A system recommendation with its eight fields in reverse order, the
    // numbers with blanks around them.
    answer(peer, "<s:getSysRecommendResumeResponse><s:return><rc:workLocation>北京</rc:workLocation>"
                 "<rc:total> 12 </rc:total><rc:theCount>3</rc:theCount><rc:startTime>2024-03-01</rc:startTime>"
                 "<rc:relId>p1</rc:relId><rc:positionName>C++</rc:positionName><rc:eventId>e1</rc:eventId>"
                 "<rc:endTime>2024-03-08</rc:endTime></s:return><s:return xsi:nil=\"true\"/>"
                 "</s:getSysRecommendResumeResponse>");
    {
        Push b(peer);
        _ns1__getSysRecommendResume req;
        _ns1__getSysRecommendResumeResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getSysRecommendResume(&req, resp)) << b.why();
        // The nil entry counts: it keeps its place in the list as a null pointer, so code that
        // walks such a list has to test each entry before using it.
        ASSERT_EQ(2, resp.__sizereturn_);
        const ns12__SysRecommendResumeVo* s = resp.return_[0];
        // Sent as 12 with a blank on either side; blanks around a number are dropped when it is
        // read.
        EXPECT_EQ(12, *s->total);
        EXPECT_EQ(3, *s->theCount);
        EXPECT_EQ("2024-03-01", str(s->startTime));
        EXPECT_EQ("2024-03-08", str(s->endTime));
        EXPECT_EQ("e1", str(s->eventId));
        EXPECT_EQ("北京", str(s->workLocation));
        EXPECT_EQ(nullptr, resp.return_[1]);
    }
    // A recommended friend: its resumes with a nil one, a friend picture.
    answer(peer, "<s:getRecommendFriendsAndPositionResponse><s:return>"
                 "<r:resumeVos><sy:id>r1</sy:id></r:resumeVos><r:positionVo><rc:id>p9</rc:id></r:positionVo>"
                 "<r:resumeVos xsi:nil=\"true\"/><r:friendInfoVo><f:nickName>赵</f:nickName>"
                 "<f:userInfoVo><u:photo>AAEC</u:photo></f:userInfoVo></r:friendInfoVo>"
                 "<r:resumeVos><sy:id>r3</sy:id></r:resumeVos></s:return>"
                 "<s:return/></s:getRecommendFriendsAndPositionResponse>");
    {
        Push b(peer);
        _ns1__getRecommendFriendsAndPosition req;
        _ns1__getRecommendFriendsAndPositionResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getRecommendFriendsAndPosition(&req, resp)) << b.why();
        ASSERT_EQ(2, resp.__sizereturn_);
        const ns11__RecommendFriendsAndPositionVo* e = resp.return_[0];
        // The three resumes stand apart in the reply, with the position and the friend between
        // them. They are still gathered into one list in document order, and the nil one holds
        // index 1 instead of moving r3 forward.
        ASSERT_EQ(3, e->__sizeresumeVos);
        EXPECT_EQ("r1", str(e->resumeVos[0]->id));
        EXPECT_EQ(nullptr, e->resumeVos[1]);
        EXPECT_EQ("r3", str(e->resumeVos[2]->id));
        EXPECT_EQ("p9", str(e->positionVo->id));
        // The picture travels as base64: four characters without padding make three bytes.
        EXPECT_EQ(3, e->friendInfoVo->userInfoVo->photo->__size);
        // The second entry was an empty element, not a nil one, so it is an object whose list has
        // the size 0 and a null array.
        EXPECT_EQ(0, resp.return_[1]->__sizeresumeVos);
        EXPECT_EQ(nullptr, resp.return_[1]->resumeVos);
    }
    // Push results and the daily recommendations with their positions.
    answer(peer, "<s:pushPositionResponse><s:return><u:resId>r1</u:resId><u:status>成功</u:status></s:return>"
                 "<s:other/><s:return><u:resId>r2</u:resId><u:status>失败</u:status>"
                 "<u:failureCause>已推送过该职位</u:failureCause></s:return></s:pushPositionResponse>");
    {
        Push b(peer);
        _ns1__pushPosition req;
        _ns1__pushPositionResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.pushPosition(&req, resp)) << b.why();
        // The foreign element between the two results is skipped without ending the list, so both
        // are read.
        ASSERT_EQ(2, resp.__sizereturn_);
        EXPECT_EQ("成功", str(resp.return_[0]->status));
        EXPECT_EQ("已推送过该职位", str(resp.return_[1]->failureCause));
    }
    answer(peer, "<s:getDailyRecommendResumeByResponse><s:return><sy:positionId>p1</sy:positionId>"
                 "<sy:positionName>C++ \"高级\"</sy:positionName></s:return></s:getDailyRecommendResumeByResponse>");
    {
        Push b(peer);
        _ns1__getDailyRecommendResumeBy req;
        _ns1__getDailyRecommendResumeByResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getDailyRecommendResumeBy(&req, resp)) << b.why();
        ASSERT_EQ(1, resp.__sizereturn_);
        EXPECT_EQ("C++ \"高级\"", str(resp.return_[0]->positionName));
    }
    // A page of pushed resumes without a page size.
    answer(peer, "<s:getPushPositionResumesResponse><s:return><r:totalCount>1</r:totalCount>"
                 "<r:resumeVos><sy:pushCount>2</sy:pushCount></r:resumeVos></s:return>"
                 "</s:getPushPositionResumesResponse>");
    {
        Push b(peer);
        _ns1__getPushPositionResumes req;
        _ns1__getPushPositionResumesResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getPushPositionResumes(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        // An element that the reply leaves out gives a null member, not a zero. Readers of the
        // page size have to allow for that.
        EXPECT_EQ(nullptr, resp.return_->pageSize);
        EXPECT_EQ(2, *resp.return_->resumeVos[0]->pushCount);
    }
    // Texts: the letter and the recommendation answer, empty and nil.
    answer(peer, "<s:applicationLetterResponse><s:return>您好&#xD;\n\"欢迎\"</s:return><s:return>second</s:return>"
                 "</s:applicationLetterResponse>");
    {
        Push b(peer);
        _ns1__applicationLetter req;
        _ns1__applicationLetterResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.applicationLetter(&req, resp)) << b.why();
        // The carriage return was sent as a character reference, which is why it survives; a
        // literal one would be turned into a line feed by XML line-end handling. Of the two return
        // elements the first is kept and the second ignored.
        EXPECT_EQ("您好\r\n\"欢迎\"", str(resp.return_));
    }
    // Pairs the answer's element with what str() makes of it: an empty element is an empty text, a
    // nil one a null pointer that shows as <null>. Callers can therefore tell "nothing to say"
    // from "no answer".
    const std::pair<const char*, const char*> recommended[] = {{"<s:return/>", ""},
                                                               {"<s:return xsi:nil=\"true\"/>", "<null>"}};
    for (const auto& r : recommended) {
        answer(peer,
               std::string("<s:recommendPositionResumeResponse>") + r.first + "</s:recommendPositionResumeResponse>");
        Push b(peer);
        _ns1__recommendPositionResume req;
        _ns1__recommendPositionResumeResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.recommendPositionResume(&req, resp)) << b.why();
        EXPECT_EQ(r.second, str(resp.return_)) << r.first;
    }
}

// The field families as stock gSOAP 2.8.124 reads them, on the service's
// own recommendation type and boolean answer.
TEST(PushWire, FieldFamilies)
{
    SoapTestPeer peer;
    // The value counts only for rows that expect SOAP_OK; the zeros of the others are fillers. Of
    // the failing rows, 12abc has text after its digits, 4294967296 is 2 to the power 32 and does
    // not fit an int, and a declared string type is refused even though its content is a number. A
    // declared short is accepted for an int.
    struct Number
    {
        const char* element;
        int status;
        int value;
    } numbers[] = {
        {"<rc:total> 12 </rc:total>", SOAP_OK, 12},
        {"<rc:total xsi:type=\"xsd:short\">7</rc:total>", SOAP_OK, 7},
        {"<rc:total>12abc</rc:total>", SOAP_TYPE, 0},
        {"<rc:total>4294967296</rc:total>", SOAP_TYPE, 0},
        {"<rc:total xsi:type=\"xsd:string\">1</rc:total>", SOAP_TYPE, 0},
        // Stock: an int element without text is SOAP_EMPTY.
        {"<rc:total></rc:total>", SOAP_EMPTY, 0},
    };
    for (const Number& n : numbers) {
        SCOPED_TRACE(n.element);
        answer(peer, std::string("<s:getSysRecommendResumeResponse><s:return>") + n.element
                         + "</s:return></s:getSysRecommendResumeResponse>");
        Push b(peer);
        _ns1__getSysRecommendResume req;
        _ns1__getSysRecommendResumeResponse resp;
        // A wrong status ends the test here, before the total is dereferenced below.
        ASSERT_EQ(n.status, b.proxy.getSysRecommendResume(&req, resp)) << b.why();
        if (n.status == SOAP_OK) {
            EXPECT_EQ(n.value, *resp.return_[0]->total);
        }
    }
    // Texts take any xsi:type; an unknown element between the fields goes
    // verbatim into the literal member and the fields after it are read; a
    // second one is skipped; a second total is skipped too.
    answer(peer, "<s:getSysRecommendResumeResponse><s:return><rc:relId xsi:type=\"xsd:int\">p1</rc:relId>"
                 "<rc:future a=\"1\"><x>y</x></rc:future><rc:startTime/><rc:more/>"
                 "<rc:total>1</rc:total><rc:total>2</rc:total><rc:workLocation>上海</rc:workLocation></s:return>"
                 "</s:getSysRecommendResumeResponse>");
    {
        Push b(peer);
        _ns1__getSysRecommendResume req;
        _ns1__getSysRecommendResumeResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getSysRecommendResume(&req, resp)) << b.why();
        const ns12__SysRecommendResumeVo* s = resp.return_[0];
        EXPECT_EQ("p1", str(s->relId));
        EXPECT_EQ("", str(s->startTime));
        // The reply holds the totals 1 and 2; the first one read stays.
        EXPECT_EQ(1, *s->total);
        EXPECT_EQ("上海", str(s->workLocation));
        // Checked first because building a std::string from a null pointer is undefined.
        ASSERT_NE(nullptr, s->__item);
        const std::string item = s->__item;
        EXPECT_NE(std::string::npos, item.find("future")) << item;
        EXPECT_NE(std::string::npos, item.find("<x>y</x>")) << item;
        // The literal member holds one element, the first unknown one, so the later one must not
        // show up in it.
        EXPECT_EQ(std::string::npos, item.find("more")) << item;
    }
    // Each row gives the content of the answer, the expected status and the expected value: 1 for
    // true, 0 for false, -1 for no boolean. Spelling matters: +1 reads as true, but True with a
    // capital and the number 2 are type errors.
    qk::test::expectFlagAnswers({{"<s:return>true</s:return>", SOAP_OK, 1},
                                 {"<s:return>0</s:return>", SOAP_OK, 0},
                                 {"<s:return>+1</s:return>", SOAP_OK, 1},
                                 {"<s:return xsi:nil=\"true\"/>", SOAP_OK, -1},
                                 {"<s:return>True</s:return>", SOAP_TYPE, -1},
                                 {"<s:return>2</s:return>", SOAP_TYPE, -1}},
                                [&](const std::string& content, int* value) {
                                    answer(peer,
                                           "<s:updateRecommendResponse>" + content + "</s:updateRecommendResponse>");
                                    Push b(peer);
                                    _ns1__updateRecommend req;
                                    _ns1__updateRecommendResponse resp;
                                    // A null return_ becomes -1 both for a nil answer and for one
                                    // that failed to parse; only the status tells the two apart,
                                    // so the caller needs both.
                                    const int status = b.proxy.updateRecommend(&req, resp);
                                    *value = resp.return_ ? int(*resp.return_) : -1;
                                    return status;
                                });
    // An element of the envelope namespace among a message's fields is
    // refused, not skipped.
    answer(peer, "<s:updateRecommendResponse><soapenv:Fault/><s:return>true</s:return></s:updateRecommendResponse>");
    {
        Push b(peer);
        _ns1__updateRecommend req;
        _ns1__updateRecommendResponse resp;
        // Just a failure is required, not a particular code.
        EXPECT_NE(SOAP_OK, b.proxy.updateRecommend(&req, resp));
    }
}

// One operation stands for the binding here. Its good reply is an empty response element, which
// declares the prefix s itself because it does not pass through answer().
TEST(PushWire, FailingPeers)
{
    qk::test::expectPeerFailures(serviceDescription(), &Proxy::getHrResumeVos, kPath,
                                 "<s:getHrResumeVosResponse xmlns:s=\"" + kRecruitmentSvc + "\"/>");
}

TEST(PushWire, NamespaceTable)
{
    Proxy proxy;
    // No call is made, so nothing has to listen at this address; preparing the proxy is enough to
    // give it its namespace table and SOAP version.
    qk::soap::prepareProxy(proxy, serviceDescription(), "http://127.0.0.1:1/", qk::soap::builtinBindingOptions());
    EXPECT_EQ(qk::test::soap12Table({
                  {"ns2", pkg("system.vo.business.qk"), ""},
                  {"ns3", pkg("user.vo.business.qk"), ""},
                  {"ns4", pkg("resume.entity.business.qk"), ""},
                  {"ns5", pkg("position.vo.business.qk"), ""},
                  {"ns6", pkg("sychronous.vo.business.qk"), ""},
                  {"ns7", pkg("logintrack.vo.business.qk"), ""},
                  {"ns8", pkg("friend.vo.business.qk"), ""},
                  {"ns9", pkg("favoritesCatalog.vo.business.qk"), ""},
                  {"ns10", pkg("entity.business.qk"), ""},
                  {"ns11", pkg("resume.vo.business.qk"), ""},
                  {"ns12", pkg("recruitment.vo.business.qk"), ""},
                  {"ns13", pkg("talentpool.vo.business.qk"), ""},
                  {"ns14", kRecruitmentSvc + "/PushPositionsServiceSoap11Binding", ""},
                  {"ns1", kRecruitmentSvc, ""},
                  {"ns15", kRecruitmentSvc + "/PushPositionsServiceSoap12Binding", ""},
              }),
              qk::test::namespaceRows(proxy));
    // gSOAP's number for SOAP 1.2; 1 would be SOAP 1.1.
    EXPECT_EQ(2, proxy.version);
}

// The SOAP 1.2 twin binding (ns15) sends through its own wrappers, to the
// default endpoint when given none, the same message as the first, the
// position naming its type.
TEST(PushWire, TwinBindingSendsTheSameMessage)
{
    ns12__PositionVo position;
    position.id = t("p1");
    position.positionName = t("开发");
    // The lambda runs once for each of two unrelated proxy classes, hence its auto parameter. Both
    // get the same canned reply, with HTTP status 200.
    qk::test::expectTwinSendsAlike<Proxy, PushPositionsServiceSoap12BindingProxy>(
        serviceDescription(),
        SoapTestPeer::envelope("<s:applicationLetterResponse><s:return>您好</s:return></s:applicationLetterResponse>",
                               2, handNamespaces(kRecruitmentSvc)),
        200, [&](auto& proxy) {
            _ns1__applicationLetter req;
            req.positionVo = &position;
            _ns1__applicationLetterResponse resp;
            const int rc = proxy.applicationLetter(&req, resp);
            // The helper sees only the returned code, so a call that succeeds but brings the wrong
            // letter is turned into SOAP_NO_DATA to make it fail.
            return rc == SOAP_OK && str(resp.return_) != "您好" ? SOAP_NO_DATA : rc;
        });
}

} // namespace
