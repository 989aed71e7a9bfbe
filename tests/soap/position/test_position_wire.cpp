// The position binding on the wire (SOAP 1.2): the requests of all 25
// operations compared element by element with hand-written XML, hand-
// written answers read into the right fields (publishing results,
// positions with welfare labels, templates, topics, contact pages, the
// automatic-import catalogue, booleans), failing peers and the namespace
// table.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WireChecks.h"
#include "PositionServiceClient.h"
#include "SoapTestPeer.h"

using namespace PositionService;
using qk::test::SoapTestPeer;
using qk::test::str;
using qk::test::t;

namespace {

// Namespace of the service's own elements, bound to the prefix s below. It is also spliced into
// the body of the FailingPeers test, so that test follows a change here. The namespace table at
// the end of the file holds the same address with corp.test in place of example.com, under the
// client's prefix ns1.
const std::string kSvc = "http://impl.service.recruitment.hr.example.com";
using qk::test::pkg;

// Builds the xmlns attributes for hand-written requests and answers. The prefixes belong to this
// file: the client's table binds the same namespaces to other names, s to ns1, sy to ns2, u to
// ns3, po to ns5, tp to ns6, l to ns8, r to ns11 and rc to ns12. A new schema package in any XML
// below needs its prefix added here first. Take care when copying XML from the applicant tests:
// there sy stands for the sychronous package, here for the system package.
std::string handNamespaces()
{
    return "xmlns:s=\"" + kSvc + "\" xmlns:rc=\"" + pkg("recruitment.vo.business.qk") + "\" xmlns:l=\""
           + pkg("logintrack.vo.business.qk") + "\" xmlns:u=\"" + pkg("user.vo.business.qk") + "\" xmlns:sy=\""
           + pkg("system.vo.business.qk") + "\" xmlns:r=\"" + pkg("resume.vo.business.qk") + "\" xmlns:po=\""
           + pkg("position.vo.business.qk") + "\" xmlns:tp=\"" + pkg("topic.vo.business.qk") + "\"";
}

// Sets the answer that the next call will read. The body holds just the response element, written
// with the prefixes of handNamespaces. It has to run before the call on the proxy, because the
// peer answers from what was set last.
void reply(SoapTestPeer& peer, const std::string& body)
{
    qk::test::replySoap12(peer, body, handNamespaces());
}


// Ties a client proxy to the test peer; the tests reach it as b.proxy and print b.why() when a
// call fails. gSOAP keeps the objects it reads from an answer in memory that belongs to the
// proxy's context, so a response must be examined while its Binding still exists. That is why each
// exchange below has a block of its own with the checks inside it.
struct Binding : qk::test::PeerBinding<PositionServiceSoap11BindingProxy>
{
    // The path names the Soap11 endpoint although the messages travel in SOAP 1.2 envelopes. The
    // name of the endpoint does not choose the envelope; the last test of this file pins the
    // version separately.
    explicit Binding(SoapTestPeer& peer)
        : PeerBinding(peer, serviceDescription(), "/hr/services/PositionService.PositionServiceHttpSoap11Endpoint/")
    {
    }
};

using Proxy = PositionServiceSoap11BindingProxy;

// Requests that name one thing by a text, as a table: the operation, its
// call and the element that carries the text.
template <class Req, class Resp>
std::function<int(Proxy&)> oneText(int (Proxy::*op)(Req*, Resp&), char* Req::*field, const char* value)
{
    // Captures by value, since the parameters of oneText are gone by the time the table runs the
    // function. For the text this copies the pointer and not the characters, so callers have to
    // pass something that lives as long as the table, such as the string literals used here.
    return [=](Proxy& p) {
        Req req;
        // The generated request members are plain char*, so the constness of the literal has to be
        // cast away. This holds as long as sending merely reads the text; nothing may write
        // through the member.
        req.*field = const_cast<char*>(value);
        Resp resp;
        // The request and the response are locals that vanish on return, and just the status code
        // leaves the function. These cases are about what is sent; how answers are read is the
        // matter of the later tests.
        return (p.*op)(&req, resp);
    };
}

// Each row gives the operation's name, a call that fills the request, and the XML expected for it.
// Members left null give no element, and elements appear in the order of the generated types,
// whatever the order of the assignments. A new operation therefore needs a row whose XML follows
// the type's order and not that of the code that fills it.
TEST(PositionWire, RequestsOfEveryOperation)
{
    // Optional numbers and booleans are pointers in the generated types, with null meaning that
    // the element is absent. The values need a variable to point at, and it has to outlive the
    // call. They stand outside the table because several rows borrow them by reference.
    int one = 1, two = 2, three = 3, thirty = 30;
    bool yes = true;
    const std::vector<qk::test::RequestCase<PositionServiceSoap11BindingProxy>> cases = {
        // One id each, under the name each operation gives it.
        {"releasePosition", oneText(&Proxy::releasePosition, &_ns1__releasePosition::id, "p1;p2"),
         "<s:releasePosition><s:id>p1;p2</s:id></s:releasePosition>"},
        {"pausePosition", oneText(&Proxy::pausePosition, &_ns1__pausePosition::id, "p1"),
         "<s:pausePosition><s:id>p1</s:id></s:pausePosition>"},
        {"endPosition", oneText(&Proxy::endPosition, &_ns1__endPosition::id, "p1"),
         "<s:endPosition><s:id>p1</s:id></s:endPosition>"},
        {"restorePosition", oneText(&Proxy::restorePosition, &_ns1__restorePosition::id, "p1"),
         "<s:restorePosition><s:id>p1</s:id></s:restorePosition>"},
        {"findPosition", oneText(&Proxy::findPosition, &_ns1__findPosition::relId, "p1"),
         "<s:findPosition><s:relId>p1</s:relId></s:findPosition>"},
        {"findTopicVoByPosId", oneText(&Proxy::findTopicVoByPosId, &_ns1__findTopicVoByPosId::relId, "p1"),
         "<s:findTopicVoByPosId><s:relId>p1</s:relId></s:findTopicVoByPosId>"},
        {"addPopularity", oneText(&Proxy::addPopularity, &_ns1__addPopularity::relId, "d1"),
         "<s:addPopularity><s:relId>d1</s:relId></s:addPopularity>"},
        {"delContactPerson", oneText(&Proxy::delContactPerson, &_ns1__delContactPerson::id, "k1"),
         "<s:delContactPerson><s:id>k1</s:id></s:delContactPerson>"},
        {"deleteInterviewInformTemplate",
         oneText(&Proxy::deleteInterviewInformTemplate, &_ns1__deleteInterviewInformTemplate::tId, "i1"),
         "<s:deleteInterviewInformTemplate><s:tId>i1</s:tId></s:deleteInterviewInformTemplate>"},
        {"getInterviewInformTemplate",
         oneText(&Proxy::getInterviewInformTemplate, &_ns1__getInterviewInformTemplate::id, "i1"),
         "<s:getInterviewInformTemplate><s:id>i1</s:id></s:getInterviewInformTemplate>"},
        {"getAutoImportPositionResumeCatalogVo",
         oneText(&Proxy::getAutoImportPositionResumeCatalogVo, &_ns1__getAutoImportPositionResumeCatalogVo::hrId, "c1"),
         "<s:getAutoImportPositionResumeCatalogVo><s:hrId>c1</s:hrId></s:getAutoImportPositionResumeCatalogVo>"},
        // The two deletions carry the owner first.
        {"deletePosition",
         [](Proxy& p) {
             // Both ids are texts, so swapping them would still compile and send a well-formed
             // message. The different values c1 and p1 make such a mix-up visible in the
             // comparison.
             _ns1__deletePosition req;
             req.hrId = t("c1");
             req.relId = t("p1");
             _ns1__deletePositionResponse resp;
             return p.deletePosition(&req, resp);
         },
         "<s:deletePosition><s:hrId>c1</s:hrId><s:relId>p1</s:relId></s:deletePosition>"},
        {"deletePositionTemplate",
         [](Proxy& p) {
             // Here the second element is called id, while deletePosition calls it relId. The
             // names come from the service's interface and cannot be made uniform on the client's
             // side.
             _ns1__deletePositionTemplate req;
             req.hrId = t("c1");
             req.id = t("m1");
             _ns1__deletePositionTemplateResponse resp;
             return p.deletePositionTemplate(&req, resp);
         },
         "<s:deletePositionTemplate><s:hrId>c1</s:hrId><s:id>m1</s:id></s:deletePositionTemplate>"},
        {"getInterviewInformTemplatesByHrId",
         [](Proxy& p) {
             // The type is a text member and not a number, so it is set directly and needs no
             // variable behind it. In the expected XML it looks the same as a number would.
             _ns1__getInterviewInformTemplatesByHrId req;
             req.hrId = t("h1");
             req.type = t("1");
             _ns1__getInterviewInformTemplatesByHrIdResponse resp;
             return p.getInterviewInformTemplatesByHrId(&req, resp);
         },
         "<s:getInterviewInformTemplatesByHrId><s:hrId>h1</s:hrId><s:type>1</s:type>"
         "</s:getInterviewInformTemplatesByHrId>"},
        {"getPositionWelfare",
         [](Proxy& p) {
             _ns1__getPositionWelfare req;
             req.companyId = t("c1");
             req.posId = t("p1");
             _ns1__getPositionWelfareResponse resp;
             return p.getPositionWelfare(&req, resp);
         },
         "<s:getPositionWelfare><s:companyId>c1</s:companyId><s:posId>p1</s:posId></s:getPositionWelfare>"},
        // Saving: the position with its labels and the search form's folder
        // name, the sites, their cookies (a null one left out), no MAC.
        {"savePosition",
         [&](Proxy& p) {
             // The two labels carry different members: the first a name and a mark, the second
             // just an id. The expected XML shows that an unset member leaves no trace, not even
             // an empty element. All these objects live on the stack and need to last just until
             // the call returns.
             ns3__LabelVo l1, l2;
             l1.name = t("五险一金");
             l1.isSelected = t("1");
             l2.id = t("lb2");
             ns3__LabelVo* labels[] = {&l1, &l2};
             ns12__PositionVo pos;
             // The members are assigned in a free order, but the expected XML runs cjolFolderName,
             // hrId, positionName, positionStatus, positionWelfares, recruitNum. This is the order
             // in which the type is written out.
             pos.hrId = t("c1");
             // Characters that mean something in XML: the angle brackets and the ampersand must
             // leave as entities, while double quotes may stand as they are inside element text.
             // The Chinese characters also check that the text passes as UTF-8.
             pos.positionName = t("C++ <桌面> & \"Qt\"");
             pos.recruitNum = &two;
             pos.cjolFolderName = t("研发");
             pos.positionStatus = t("1");
             // A list is a pair, a count and an array of pointers. The count has to equal the
             // length of the array, because the writer has no other way to find the end; a larger
             // count would make it read past the array.
             pos.__sizepositionWelfares = 2;
             pos.positionWelfares = labels;
             ns8__CookieVo c1;
             c1.name = t("sid");
             c1.value = t("v");
             c1.type = &one;
             // The null entry comes first on purpose. The count below is still 2, and the expected
             // XML has a single s:cookies element, so the writer has to step over the null and go
             // on to the next entry instead of stopping there.
             ns8__CookieVo* cookies[] = {nullptr, &c1};
             _ns1__savePosition req;
             req.positionVo = &pos;
             req.type = t("1,2");
             req.__sizecookies = 2;
             req.cookies = cookies;
             _ns1__savePositionResponse resp;
             return p.savePosition(&req, resp);
         },
         "<s:savePosition><s:positionVo xsi:type=\"rc:PositionVo\"><rc:cjolFolderName>研发</rc:cjolFolderName><rc:hrId>c1</rc:hrId>"
         "<rc:positionName>C++ &lt;桌面&gt; &amp; \"Qt\"</rc:positionName><rc:positionStatus>1</rc:positionStatus>"
         "<rc:positionWelfares xsi:type=\"u:LabelVo\"><u:isSelected>1</u:isSelected><u:name>五险一金</u:name></rc:positionWelfares>"
         "<rc:positionWelfares xsi:type=\"u:LabelVo\"><u:id>lb2</u:id></rc:positionWelfares><rc:recruitNum>2</rc:recruitNum>"
         "</s:positionVo><s:type>1,2</s:type>"
         "<s:cookies xsi:type=\"l:CookieVo\"><l:name>sid</l:name><l:type>1</l:type><l:value>v</l:value></s:cookies></s:savePosition>"},
        {"refreshPosition",
         [&](Proxy& p) {
             // With two real cookies the element s:cookies is simply repeated, without a wrapper
             // around the list, and macAdd follows after the last one. Each cookie has a name
             // alone, so neither type nor value is written.
             ns8__CookieVo c1, c2;
             c1.name = t("a");
             c2.name = t("b");
             ns8__CookieVo* cookies[] = {&c1, &c2};
             _ns1__refreshPosition req;
             // Several positions travel as one text joined by semicolons. For the binding this is
             // a single element, p1;p2, and not a list.
             req.id = t("p1;p2");
             req.__sizecookies = 2;
             req.cookies = cookies;
             req.macAdd = t("00-1A-2B");
             _ns1__refreshPositionResponse resp;
             return p.refreshPosition(&req, resp);
         },
         "<s:refreshPosition><s:id>p1;p2</s:id><s:cookies xsi:type=\"l:CookieVo\"><l:name>a</l:name></s:cookies>"
         "<s:cookies xsi:type=\"l:CookieVo\"><l:name>b</l:name></s:cookies><s:macAdd>00-1A-2B</s:macAdd></s:refreshPosition>"},
        {"reReleasePosition",
         [&](Proxy& p) {
             // The position goes first, the ids to release again second and the flag last. The
             // flag is a pointer to a bool: true is written as the word true, and a null pointer
             // would leave the element out altogether. Inside the position, effectiveDays precedes
             // hrId although it is assigned after it.
             ns12__PositionVo pos;
             pos.hrId = t("c1");
             pos.effectiveDays = &thirty;
             _ns1__reReleasePosition req;
             req.positionVo = &pos;
             req.relIds = t("p1;p2");
             req.flag = &yes;
             _ns1__reReleasePositionResponse resp;
             return p.reReleasePosition(&req, resp);
         },
         "<s:reReleasePosition><s:positionVo xsi:type=\"rc:PositionVo\"><rc:effectiveDays>30</rc:effectiveDays><rc:hrId>c1</rc:hrId>"
         "</s:positionVo><s:relIds>p1;p2</s:relIds><s:flag>true</s:flag></s:reReleasePosition>"},
        // As the client sends it: nothing at all.
        {"updatePosition",
         [](Proxy& p) {
             // Relies on the generated constructor setting the members to null. The expected
             // message is the bare element, so a member with any value, even an empty text, would
             // break the comparison.
             _ns1__updatePosition req;
             _ns1__updatePositionResponse resp;
             return p.updatePosition(&req, resp);
         },
         "<s:updatePosition/>"},
        {"saveOrUpdatePositionTemplate",
         [](Proxy& p) {
             ns12__PositionVo pos;
             pos.id = t("m1");
             // The line break has to arrive as a line break inside the element. The expected text
             // contains the same raw newline, so a client that dropped it or turned it into a
             // space would fail here.
             pos.positionDesc = t("line 1\nline 2");
             _ns1__saveOrUpdatePositionTemplate req;
             req.positionVo = &pos;
             _ns1__saveOrUpdatePositionTemplateResponse resp;
             return p.saveOrUpdatePositionTemplate(&req, resp);
         },
         "<s:saveOrUpdatePositionTemplate><s:positionVo xsi:type=\"rc:PositionVo\"><rc:id>m1</rc:id>"
         "<rc:positionDesc>line 1\nline 2</rc:positionDesc></s:positionVo></s:saveOrUpdatePositionTemplate>"},
        {"saveOrUpdate",
         [](Proxy& p) {
             // The contact's type belongs to the system package, hence the prefix sy, while the
             // element around it belongs to the service. The apostrophe in the name may stand
             // unescaped in element text.
             ns2__ContactPersonVo c;
             c.hrId = t("h1");
             c.name = t("O'Neil");
             c.mobile = t("139");
             _ns1__saveOrUpdate req;
             req.contactPersonVo = &c;
             _ns1__saveOrUpdateResponse resp;
             return p.saveOrUpdate(&req, resp);
         },
         "<s:saveOrUpdate><s:contactPersonVo xsi:type=\"sy:ContactPersonVo\"><sy:hrId>h1</sy:hrId><sy:mobile>139</sy:mobile>"
         "<sy:name>O'Neil</sy:name></s:contactPersonVo></s:saveOrUpdate>"},
        {"saveOrUpdateInterviewInformTemplate",
         [](Proxy& p) {
             // The braces around time and address are ordinary characters for the binding: the
             // text goes out exactly as set, with nothing filled in. In the expected XML content
             // comes before name, although name is assigned first.
             ns5__InterviewInformTemplateVo v;
             v.name = t("面试通知");
             v.content = t("请于{time}到{address}");
             v.type = t("1");
             _ns1__saveOrUpdateInterviewInformTemplate req;
             req.interviewInformTemplateVo = &v;
             _ns1__saveOrUpdateInterviewInformTemplateResponse resp;
             return p.saveOrUpdateInterviewInformTemplate(&req, resp);
         },
         "<s:saveOrUpdateInterviewInformTemplate><s:interviewInformTemplateVo xsi:type=\"po:InterviewInformTemplateVo\">"
         "<po:content>请于{time}到{address}</po:content><po:name>面试通知</po:name><po:type>1</po:type>"
         "</s:interviewInformTemplateVo></s:saveOrUpdateInterviewInformTemplate>"},
        // The catalogue with its positions; a null position is left out.
        {"saveAutoImportPositionResumeCatalog",
         [](Proxy& p) {
             ns12__PositionVo p1;
             p1.id = t("p1");
             // Here the null is the last entry, while savePosition has it first; together they
             // cover both ends of a list. The count includes the null, so 2 is set and one
             // r:positionVos element is expected.
             ns12__PositionVo* positions[] = {&p1, nullptr};
             ns11__AutoImportPositionResumeCatalogVo vo;
             vo.defaultCatalog = t("k1");
             vo.hrId = t("c1");
             vo.__sizepositionVos = 2;
             vo.positionVos = positions;
             _ns1__saveAutoImportPositionResumeCatalog req;
             req.vo = &vo;
             _ns1__saveAutoImportPositionResumeCatalogResponse resp;
             return p.saveAutoImportPositionResumeCatalog(&req, resp);
         },
         "<s:saveAutoImportPositionResumeCatalog><s:vo xsi:type=\"r:AutoImportPositionResumeCatalogVo\"><r:defaultCatalog>k1</r:defaultCatalog><r:hrId>c1</r:hrId>"
         "<r:positionVos xsi:type=\"rc:PositionVo\"><rc:id>p1</rc:id></r:positionVos></s:vo></s:saveAutoImportPositionResumeCatalog>"},
        {"getContactPersons",
         [&](Proxy& p) {
             // The total is a 64-bit number, unlike the page number and size. It is zero but has
             // an address, so the element totalCount is sent with 0: zero and absent are different
             // things on the wire.
             LONG64 total = 0;
             ns11__HrPageVo page;
             page.pageNo = &one;
             page.pageSize = &three;
             page.totalCount = &total;
             _ns1__getContactPersons req;
             req.hrId = t("h1");
             req.pageVo = &page;
             _ns1__getContactPersonsResponse resp;
             return p.getContactPersons(&req, resp);
         },
         "<s:getContactPersons><s:hrId>h1</s:hrId><s:pageVo xsi:type=\"r:HrPageVo\"><r:pageNo>1</r:pageNo><r:pageSize>3</r:pageSize>"
         "<r:totalCount>0</r:totalCount></s:pageVo></s:getContactPersons>"},
        {"getPositionTemplates",
         [&](Proxy& p) {
             // A negative page size has to pass unchanged as -1; the binding applies no range
             // check to it. This page sets no total, so unlike the one of getContactPersons it has
             // no totalCount element.
             int all = -1;
             ns11__SearcherConditionVo cond;
             cond.keyWord = t("C++");
             // Value objects nest: the searcher holds the condition by pointer, and both levels
             // name their own type in xsi:type. The condition must stay alive until the call is
             // over, since the searcher stores just its address.
             ns11__SearcherVo searcher;
             searcher.hrId = t("c1");
             searcher.searcherConditionVo = &cond;
             ns11__HrPageVo page;
             page.pageNo = &one;
             page.pageSize = &all;
             _ns1__getPositionTemplates req;
             req.searcher = &searcher;
             req.page = &page;
             _ns1__getPositionTemplatesResponse resp;
             return p.getPositionTemplates(&req, resp);
         },
         "<s:getPositionTemplates><s:searcher xsi:type=\"r:SearcherVo\"><r:hrId>c1</r:hrId><r:searcherConditionVo xsi:type=\"r:SearcherConditionVo\"><r:keyWord>C++</r:keyWord>"
         "</r:searcherConditionVo></s:searcher><s:page xsi:type=\"r:HrPageVo\"><r:pageNo>1</r:pageNo><r:pageSize>-1</r:pageSize></s:page>"
         "</s:getPositionTemplates>"},
    };
    // Must run inside this scope. Several rows hold references to the numbers and the flag
    // declared at the top of the test, so a table handed out of the test would refer to variables
    // that no longer exist.
    qk::test::expectRequests(serviceDescription(), "/hr/services/PositionService.PositionServiceHttpSoap11Endpoint/",
                             handNamespaces(), "s", cases);
}

// The SOAP 1.2 twin binding sends through its own wrappers the same
// messages, each nested value object naming its own type.
TEST(PositionWire, TwinBindingSendsTheSameMessages)
{
    using Twin = PositionServiceSoap12BindingProxy;
    // Two rows are enough to cover both shapes, a single text and a nested value object. The table
    // has its own type because its calls take the other proxy class, so the rows of the test above
    // cannot be reused as they are.
    const std::vector<qk::test::RequestCase<Twin>> cases = {
        {"addPopularity",
         [](Twin& p) {
             _ns1__addPopularity req;
             req.relId = t("d1");
             _ns1__addPopularityResponse resp;
             return p.addPopularity(&req, resp);
         },
         "<s:addPopularity><s:relId>d1</s:relId></s:addPopularity>"},
        {"saveOrUpdatePositionTemplate",
         [](Twin& p) {
             ns12__PositionVo pos;
             pos.id = t("m1");
             _ns1__saveOrUpdatePositionTemplate req;
             req.positionVo = &pos;
             _ns1__saveOrUpdatePositionTemplateResponse resp;
             return p.saveOrUpdatePositionTemplate(&req, resp);
         },
         "<s:saveOrUpdatePositionTemplate><s:positionVo xsi:type=\"rc:PositionVo\"><rc:id>m1</rc:id></s:positionVo>"
         "</s:saveOrUpdatePositionTemplate>"},
    };
    // The twin is run against the same path as the first binding, with the same namespaces, so a
    // difference in the result can come just from its own wrappers.
    qk::test::expectRequests(serviceDescription(), "/hr/services/PositionService.PositionServiceHttpSoap11Endpoint/",
                             handNamespaces(), "s", cases);
    // The twin's wrapper is a record of its own, with the request pointer.
    __ns15__addPopularity wrapper;
    // A new wrapper must not point at any request. The call stores the address of the caller's
    // request there; a stray initial value would be followed when the wrapper is written out.
    EXPECT_EQ(nullptr, wrapper.ns1__addPopularity);
    // gSOAP chooses how to read, write and create an object by its type id. If the wrappers of the
    // two bindings shared an id, one could be handled as the other.
    EXPECT_NE(SOAP_TYPE_PositionService___ns15__addPopularity, SOAP_TYPE_PositionService___ns14__addPopularity);
}

TEST(PositionWire, PublishingResultsPositionsAndTemplates)
{
    // One peer serves the whole test. Each step sets a new answer and then opens a new Binding, so
    // no response object and no error state is carried over from the step before.
    SoapTestPeer peer;
    // One result per site, a nil one counted, an unknown child between.
    reply(peer, "<s:savePositionResponse><s:return><l:posId>p9</l:posId><l:type>0</l:type></s:return>"
                "<s:return xsi:nil=\"true\"/><s:other><l:x/></s:other>"
                "<s:return><l:errorCode>E1</l:errorCode><l:errorMessage>登录失效</l:errorMessage>"
                "<l:type>2</l:type><l:webPosId>w7</l:webPosId></s:return></s:savePositionResponse>");
    {
        // The request stays empty in the reading tests, since the peer's answer is set beforehand
        // and does not depend on what is asked.
        Binding b(peer);
        _ns1__savePosition req;
        _ns1__savePositionResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.savePosition(&req, resp)) << b.why();
        // Two real results and the nil one make 3, while s:other adds nothing. The check is an
        // ASSERT because the lines below index the array and would read outside it with a smaller
        // count.
        ASSERT_EQ(3, resp.__sizereturn_);
        EXPECT_EQ("p9", str(resp.return_[0]->posId));
        EXPECT_EQ(0, *resp.return_[0]->type);
        // A nil result keeps its place as a null pointer, so the result after it stays at index 2.
        // Code that walks such a list has to test each entry before using it.
        EXPECT_EQ(nullptr, resp.return_[1]);
        EXPECT_EQ("登录失效", str(resp.return_[2]->errorMessage));
        EXPECT_EQ(2, *resp.return_[2]->type);
        EXPECT_EQ("w7", str(resp.return_[2]->webPosId));
    }
    reply(peer, "<s:savePositionResponse/>");
    {
        Binding b(peer);
        _ns1__savePosition req;
        _ns1__savePositionResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.savePosition(&req, resp)) << b.why();
        // An answer without any result is a success, not an error. The count is 0 and the array
        // itself is null, so a reader must go by the count and not touch the array.
        EXPECT_EQ(0, resp.__sizereturn_);
        EXPECT_EQ(nullptr, resp.return_);
    }
    // One position, children in reverse order, with its labels; an xsi:type
    // naming another class still gives a position.
    reply(
        peer,
        "<s:findPositionResponse><s:return xsi:type=\"r:ResumeVo\"><rc:zhaoPinPosId>z1</rc:zhaoPinPosId>"
        "<rc:recruitNum>3</rc:recruitNum><rc:positionWelfares xsi:type=\"u:LabelVo\"><u:name>双休</u:name></rc:positionWelfares>"
        "<rc:positionWelfares xsi:type=\"u:LabelVo\"><u:name>餐补</u:name></rc:positionWelfares>"
        "<rc:positionStatus>2</rc:positionStatus><rc:id>p1</rc:id><rc:cjolFolderName>研发</rc:cjolFolderName>"
        "</s:return><s:return><rc:id>second</rc:id></s:return></s:findPositionResponse>");
    {
        Binding b(peer);
        _ns1__findPosition req;
        _ns1__findPositionResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.findPosition(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        // The operation returns a single position, but the answer holds two. The first one is
        // kept: the id is p1 and not second.
        EXPECT_EQ("p1", str(resp.return_->id));
        EXPECT_EQ("2", str(resp.return_->positionStatus));
        EXPECT_EQ("z1", str(resp.return_->zhaoPinPosId));
        EXPECT_EQ("研发", str(resp.return_->cjolFolderName));
        EXPECT_EQ(3, *resp.return_->recruitNum);
        // A repeated element inside a value object is collected into an array with its own count,
        // in document order, so the second label is found at index 1.
        ASSERT_EQ(2, resp.return_->__sizepositionWelfares);
        EXPECT_EQ("餐补", str(resp.return_->positionWelfares[1]->name));
    }
    // Interview-notice templates, one and many.
    reply(peer, "<s:getInterviewInformTemplatesByHrIdResponse>"
                "<s:return><po:name>初试</po:name><po:type>1</po:type><po:content>a&lt;b</po:content></s:return>"
                "<s:return><po:id>i2</po:id></s:return></s:getInterviewInformTemplatesByHrIdResponse>");
    {
        Binding b(peer);
        _ns1__getInterviewInformTemplatesByHrId req;
        _ns1__getInterviewInformTemplatesByHrIdResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getInterviewInformTemplatesByHrId(&req, resp)) << b.why();
        // The same kind of template comes back here as a list, and from getInterviewInformTemplate
        // below as a single pointer. That is why this block checks a count and the next one a null
        // pointer.
        ASSERT_EQ(2, resp.__sizereturn_);
        EXPECT_EQ("初试", str(resp.return_[0]->name));
        EXPECT_EQ("a<b", str(resp.return_[0]->content));
        EXPECT_EQ("i2", str(resp.return_[1]->id));
    }
    reply(peer, "<s:getInterviewInformTemplateResponse><s:return><po:id>i1</po:id><po:hrId>h1</po:hrId></s:return>"
                "</s:getInterviewInformTemplateResponse>");
    {
        Binding b(peer);
        _ns1__getInterviewInformTemplate req;
        _ns1__getInterviewInformTemplateResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getInterviewInformTemplate(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        EXPECT_EQ("h1", str(resp.return_->hrId));
    }
    // A page of position templates and one of contact persons.
    reply(
        peer,
        "<s:getPositionTemplatesResponse><s:return><r:pageNo>1</r:pageNo>"
        "<r:positionVos xsi:type=\"rc:PositionVo\"><rc:id>m1</rc:id></r:positionVos><r:positionVos xsi:type=\"rc:PositionVo\"><rc:id>m2</rc:id></r:positionVos>"
        "<r:totalCount>2</r:totalCount></s:return></s:getPositionTemplatesResponse>");
    {
        Binding b(peer);
        _ns1__getPositionTemplates req;
        _ns1__getPositionTemplatesResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getPositionTemplates(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        // The page wraps its list: return_ is one object, and the count and the array sit inside
        // it. The null check has to come first, as an answer without return would leave nothing to
        // look into.
        ASSERT_EQ(2, resp.return_->__sizepositionVos);
        EXPECT_EQ("m2", str(resp.return_->positionVos[1]->id));
        EXPECT_EQ(2, *resp.return_->totalCount);
    }
    reply(peer, "<s:getContactPersonsResponse><s:return><r:contactPersonVos><sy:name>李</sy:name>"
                "<sy:qq>10001</sy:qq></r:contactPersonVos><r:pageSize>3</r:pageSize></s:return>"
                "</s:getContactPersonsResponse>");
    {
        Binding b(peer);
        _ns1__getContactPersons req;
        _ns1__getContactPersonsResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getContactPersons(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        ASSERT_EQ(1, resp.return_->__sizecontactPersonVos);
        EXPECT_EQ("10001", str(resp.return_->contactPersonVos[0]->qq));
        EXPECT_EQ(3, *resp.return_->pageSize);
        // The answer has a page size but no total, and the total stays null instead of becoming 0.
        // Callers have to check the pointer before they read a number from a page.
        EXPECT_EQ(nullptr, resp.return_->totalCount);
    }
}

TEST(PositionWire, TopicsLabelsCatalogueAndFlags)
{
    SoapTestPeer peer;
    // Topics: the post time stays text; an unknown child before topicId is
    // kept as literal XML, and (stock 2.8.124) only that child: the fields
    // after it are still read.
    reply(peer, "<s:findTopicVoByPosIdResponse>"
                "<s:return><tp:lastPostName>王</tp:lastPostName><tp:lastPostTime>2024-03-01 10:00</tp:lastPostTime>"
                "<tp:postNums>12</tp:postNums><tp:future>x</tp:future><tp:topicId>t1</tp:topicId>"
                "<tp:viewNums>99</tp:viewNums></s:return>"
                "<s:return><tp:topicId>t2</tp:topicId></s:return></s:findTopicVoByPosIdResponse>");
    {
        Binding b(peer);
        _ns1__findTopicVoByPosId req;
        _ns1__findTopicVoByPosIdResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.findTopicVoByPosId(&req, resp)) << b.why();
        ASSERT_EQ(2, resp.__sizereturn_);
        // The first topic mixes texts and numbers around the unknown element. postNums stands
        // before it, and topicId and viewNums after it, so the checks show that reading goes on
        // correctly on both sides.
        const ns6__TopicVo* topic = resp.return_[0];
        EXPECT_EQ("2024-03-01 10:00", str(topic->lastPostTime));
        EXPECT_EQ(12, *topic->postNums);
        EXPECT_EQ(99, *topic->viewNums);
        EXPECT_EQ("t1", str(topic->topicId));
        ASSERT_NE(nullptr, topic->__item);
        EXPECT_NE(std::string::npos, std::string(topic->__item).find("future"));
        EXPECT_EQ(nullptr, topic->topicTitle);
        EXPECT_EQ("t2", str(resp.return_[1]->topicId));
    }
    // A count that is no number fails the whole answer.
    reply(peer, "<s:findTopicVoByPosIdResponse><s:return><tp:postNums>many</tp:postNums></s:return>"
                "</s:findTopicVoByPosIdResponse>");
    {
        Binding b(peer);
        _ns1__findTopicVoByPosId req;
        _ns1__findTopicVoByPosIdResponse resp;
        // No count of topics is checked here, because the call has failed. The word many cannot be
        // read as a number, and SOAP_TYPE is reported for the whole call instead of a topic with a
        // missing number.
        EXPECT_EQ(SOAP_TYPE, b.proxy.findTopicVoByPosId(&req, resp));
    }
    reply(peer, "<s:getPositionWelfareResponse><s:return><u:id>l1</u:id><u:name>五险一金</u:name>"
                "<u:isSelected>1</u:isSelected></s:return><s:return><u:id>l2</u:id></s:return>"
                "</s:getPositionWelfareResponse>");
    {
        Binding b(peer);
        _ns1__getPositionWelfare req;
        _ns1__getPositionWelfareResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getPositionWelfare(&req, resp)) << b.why();
        // The labels are the type that savePosition sends inside a position, here returned
        // directly by the service. The second has an id alone; its other fields are simply absent
        // and do not make it invalid.
        ASSERT_EQ(2, resp.__sizereturn_);
        EXPECT_EQ("五险一金", str(resp.return_[0]->name));
        EXPECT_EQ("1", str(resp.return_[0]->isSelected));
        EXPECT_EQ("l2", str(resp.return_[1]->id));
    }
    reply(
        peer,
        "<s:getAutoImportPositionResumeCatalogVoResponse><s:return>"
        "<r:positionVos xsi:type=\"rc:PositionVo\"><rc:id>p1</rc:id></r:positionVos><r:defaultCatalog>k1\nk2</r:defaultCatalog>"
        "<r:positionVos xsi:type=\"rc:PositionVo\"><rc:id>p2</rc:id></r:positionVos><r:positionVos xsi:type=\"rc:PositionVo\"><rc:id>p3</rc:id></r:positionVos>"
        "</s:return></s:getAutoImportPositionResumeCatalogVoResponse>");
    {
        Binding b(peer);
        _ns1__getAutoImportPositionResumeCatalogVo req;
        _ns1__getAutoImportPositionResumeCatalogVoResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getAutoImportPositionResumeCatalogVo(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        EXPECT_EQ("k1\nk2", str(resp.return_->defaultCatalog));
        // The three positions do not stand together: defaultCatalog comes between the first and
        // the second. They still end up in one array in document order, so p3 is at index 2.
        ASSERT_EQ(3, resp.return_->__sizepositionVos);
        EXPECT_EQ("p3", str(resp.return_->positionVos[2]->id));
        EXPECT_EQ(nullptr, resp.return_->hrId);
    }
    // Boolean answers of the life-cycle operations.
    qk::test::expectFlagAnswers(
        {
            {"<s:return>true</s:return>", SOAP_OK, 1},
            {"<s:return>false</s:return><s:return>true</s:return>", SOAP_OK, 0},
            {"", SOAP_OK, -1},
            {"<s:return xsi:nil=\"true\"/>", SOAP_OK, -1},
            // Stock 2.8.124 reports a boolean without text as SOAP_EMPTY.
            {"<s:return></s:return>", SOAP_EMPTY, -1},
            {"<s:return xsi:type=\"xsd:string\">true</s:return>", SOAP_TYPE, -1},
        },
        [&](const std::string& content, int* value) {
            // Each row supplies the content of the response element, and the call reduces it to a
            // status and a number: 1 for true, 0 for false, -1 when no value arrived. The value is
            // copied out before the function returns, because resp.return_ points into memory that
            // goes away with the Binding. In the row with two values the first one, false, is
            // kept.
            reply(peer, "<s:releasePositionResponse>" + content + "</s:releasePositionResponse>");
            Binding b(peer);
            _ns1__releasePosition req;
            _ns1__releasePositionResponse resp;
            const int rc = b.proxy.releasePosition(&req, resp);
            *value = resp.return_ ? *resp.return_ : -1;
            return rc;
        });
}

TEST(PositionWire, FailingPeers)
{
    // The body is a complete, empty response that declares the prefix s itself, as it is passed
    // without handNamespaces. Being valid, it cannot be the cause of a failure that the helper
    // expects.
    qk::test::expectPeerFailures(serviceDescription(), &PositionServiceSoap11BindingProxy::findPosition,
                                 "/hr/services/PositionService.PositionServiceHttpSoap11Endpoint/",
                                 "<s:findPositionResponse xmlns:s=\"" + kSvc + "\"/>");
}

TEST(PositionWire, NamespaceTableUnderTheConfiguredDomain)
{
    PositionServiceSoap11BindingProxy proxy;
    // Prepares the proxy without any peer: this test makes no call and looks just at the table
    // that the preparation leaves behind.
    qk::test::prepareUnderDomain(proxy, serviceDescription());
    // Hides the two-argument pkg in a short form, so that every expected package name is built for
    // corp.test. The rest of the file uses pkg with one argument.
    auto p = [](const char* name) { return qk::test::pkg(name, "corp.test"); };
    const std::string svc = "http://impl.service.recruitment.hr.corp.test";
    // The rows stand in the table's order, in which ns1, the service itself, comes after ns14 and
    // before ns15. The two bindings have namespaces of their own below the service's address. The
    // numbers are particular to this client; the applicant client gives the same packages other
    // numbers.
    EXPECT_EQ(qk::test::soap12Table({
                  {"ns2", p("system.vo.business.qk"), ""},
                  {"ns3", p("user.vo.business.qk"), ""},
                  {"ns4", p("resume.entity.business.qk"), ""},
                  {"ns5", p("position.vo.business.qk"), ""},
                  {"ns6", p("topic.vo.business.qk"), ""},
                  {"ns7", p("sychronous.vo.business.qk"), ""},
                  {"ns8", p("logintrack.vo.business.qk"), ""},
                  {"ns9", p("favoritesCatalog.vo.business.qk"), ""},
                  {"ns10", p("entity.business.qk"), ""},
                  {"ns11", p("resume.vo.business.qk"), ""},
                  {"ns12", p("recruitment.vo.business.qk"), ""},
                  {"ns13", p("talentpool.vo.business.qk"), ""},
                  {"ns14", svc + "/PositionServiceSoap11Binding", ""},
                  {"ns1", svc, ""},
                  {"ns15", svc + "/PositionServiceSoap12Binding", ""},
              }),
              qk::test::namespaceRows(proxy));
    // In gSOAP version 2 stands for SOAP 1.2, although the proxy's class is named after Soap11.
    // With version 1 the client would write the older envelope.
    EXPECT_EQ(2, proxy.version);
}

} // namespace
