// The resume search binding on the wire (SOAP 1.2): every request compared
// element by element with hand-written XML, hand-written answers read into
// the right fields (the resume forms with their suffix, pages, searchers,
// weights, booleans and counts), failing peers, and the namespace table.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WireChecks.h"
#include "SearchResumeServiceClient.h"
#include "SoapTestPeer.h"

using namespace SearchResumeService;
using qk::test::SoapTestPeer;
using qk::test::str;
using qk::test::t;

namespace {

// The namespace that handNamespaces() binds to the prefix s. FailingPeers also uses it directly,
// because its answer declares the prefix itself.
const std::string kSvc = "http://impl.service.resume.hr.example.com";
using qk::test::pkg;

/// Prefixes of the hand-written XML; they differ from the binding's own on
/// purpose, so only namespaces can match.
std::string handNamespaces()
{
    // A prefix used in the XML below has to be declared here, or the parser rejects the text as an
    // undeclared prefix. The prefix xsi is left out because expectedElements() declares it on its
    // own Body element.
    return "xmlns:s=\"" + kSvc + "\" xmlns:r=\"" + pkg("resume.vo.business.qk") + "\" xmlns:l=\""
           + pkg("logintrack.vo.business.qk") + "\" xmlns:y=\"" + pkg("sychronous.vo.business.qk") + "\" xmlns:q=\""
           + pkg("search.vo.business.qk") + "\" xmlns:e=\"" + pkg("resume.entity.business.qk") + "\" xmlns:b=\""
           + pkg("entity.business.qk") + "\" xmlns:p=\"" + pkg("position.vo.business.qk") + "\" xmlns:rc=\""
           + pkg("recruitment.vo.business.qk") + "\" xmlns:tp=\"" + pkg("talentpool.vo.business.qk") + "\"";
}

// Lets the answers below use the prefixes s, r, y and the rest without declaring them. In these
// tests the answer is set before the call that should receive it.
void reply(SoapTestPeer& peer, const std::string& body)
{
    qk::test::replySoap12(peer, body, handNamespaces());
}

// Joins a proxy to the peer that answers it. What a call reads into its response lives in memory
// managed by the proxy's gSOAP context, so the tests look at a response while its Binding still
// exists.
struct Binding : qk::test::PeerBinding<SearchResumeServiceSoap11BindingProxy>
{
    // The same endpoint path is spelled out again for expectRequests() and expectPeerFailures(),
    // so a change of path has to be made in all three places.
    explicit Binding(SoapTestPeer& peer)
        : PeerBinding(peer, serviceDescription(),
                      "/hr/services/SearchResumeService.SearchResumeServiceHttpSoap11Endpoint/")
    {
    }
};

// Search text typed by a user: quotes, LIKE wildcards, SQL and markup.
const char* const kHostile = "O'Brien \"C++\" 100%_x <b>bold</b> & '; DROP TABLE resume; --";
// The same text as XML element content. The markup characters and the ampersand become entities,
// while quotes and apostrophes may stand as they are outside an attribute.
const char* const kHostileXml = "O'Brien \"C++\" 100%_x &lt;b&gt;bold&lt;/b&gt; &amp; '; DROP TABLE resume; --";

// A case holds the operation name, a function that fills and sends the request, and the expected
// body content. The request structures live on the stack of that function and are linked by plain
// pointers, so the call has to finish before it returns.
TEST(SearchWire, RequestsOfEveryOperation)
{
    // Optional numbers and flags are passed as pointers, where null means absent. These variables
    // are captured by reference and shared between cases, so they have to outlive the table and
    // keep their values.
    int one = 1, ten = 10, minusOne = -1, two = 2, three = 3;
    // The page totals of HrPageVo are 64-bit, whereas WebPageVo takes a plain int for its
    // totalCount. That is why the value 10 comes from an int and 40 from a LONG64.
    LONG64 zero = 0, forty = 40;
    bool no = false;
    // The order matters at one point: the check after the table sends cases[0] again and relies on
    // it being the search with the hostile key word.
    const std::vector<qk::test::RequestCase<SearchResumeServiceSoap11BindingProxy>> cases = {
        {"searchSystemResume",
         [&](SearchResumeServiceSoap11BindingProxy& p) {
             ns7__CookieVo c1, c2;
             c1.name = t("JSESSIONID");
             c1.value = t("abc");
             c1.type = &one;
             c2.name = t("uid");
             c2.value = t("7");
             c2.type = &three;
             ns7__CookieVo* cookies[] = {&c1, nullptr, &c2}; // a null entry writes nothing
             // The fields are set in a different order from the one expected on the wire, where
             // the members of the condition are alphabetical: cookies, education, hrId, keyWord,
             // macAdd, type, workLongMin.
             ns10__SearcherConditionVo cond;
             cond.hrId = t("h1");
             cond.keyWord = t(kHostile);
             cond.education = t("3");
             cond.workLongMin = &two;
             cond.macAdd = t("00-1A-2B");
             cond.type = t("1;2;");
             // The count covers the array slots, including the null one. Three slots therefore
             // give two cookies elements.
             cond.__sizecookies = 3;
             cond.cookies = cookies;
             // The two site pages fill different members, so the expected XML shows that what is
             // written depends on the members set: currentPage and totalCount for one, removeNum
             // alone for the other.
             ns10__WebPageVo local, zhaopin;
             local.currentPage = &two;
             local.totalCount = &ten;
             zhaopin.removeNum = &three;
             ns10__HrPageVo page;
             page.pageNo = &one;
             page.pageSize = &ten;
             page.totalCount = &forty;
             // A pointer to zero is a value, not an absence: it has to appear as a totalPages
             // element holding 0.
             page.totalPages = &zero;
             page.localVo = &local;
             page.zhaopinVo = &zhaopin;
             _ns1__searchSystemResume req;
             req.condition = &cond;
             req.page = &page;
             // All three flags point to the same false. They still have to be written, since
             // leaving out a false flag would make it look unset to the service.
             req.isSearch = req.isSetWeight = req.withWeights = &no;
             // The response is needed for the call but not examined here; reading answers is
             // covered by the later tests.
             _ns1__searchSystemResumeResponse resp;
             return p.searchSystemResume(&req, resp);
         },
         std::string(
             "<s:searchSystemResume><s:condition xsi:type=\"r:SearcherConditionVo\">"
             "<r:cookies xsi:type=\"l:CookieVo\"><l:name>JSESSIONID</l:name><l:type>1</l:type><l:value>abc</l:value></r:cookies>"
             "<r:cookies xsi:type=\"l:CookieVo\"><l:name>uid</l:name><l:type>3</l:type><l:value>7</l:value></r:cookies>"
             "<r:education>3</r:education><r:hrId>h1</r:hrId><r:keyWord>")
             + kHostileXml
             + "</r:keyWord><r:macAdd>00-1A-2B</r:macAdd><r:type>1;2;</r:type><r:workLongMin>2</r:workLongMin>"
               "</s:condition><s:page xsi:type=\"r:HrPageVo\">"
               "<r:localVo xsi:type=\"r:WebPageVo\"><r:currentPage>2</r:currentPage><r:totalCount>10</r:totalCount></r:localVo>"
               "<r:pageNo>1</r:pageNo><r:pageSize>10</r:pageSize><r:totalCount>40</r:totalCount>"
               "<r:totalPages>0</r:totalPages><r:zhaopinVo xsi:type=\"r:WebPageVo\"><r:removeNum>3</r:removeNum></r:zhaopinVo></s:page>"
               "<s:isSearch>false</s:isSearch><s:isSetWeight>false</s:isSetWeight>"
               "<s:withWeights>false</s:withWeights></s:searchSystemResume>"},
        {"searchHunterResume",
         [&](SearchResumeServiceSoap11BindingProxy& p) {
             ns10__SearcherConditionVo cond;
             cond.hrId = t("h1");
             // A negative number is sent as it stands, giving ageMax -1, and is not taken for an
             // unset field.
             cond.ageMax = &minusOne;
             ns10__HrPageVo page;
             page.pageNo = &one;
             page.pageSize = &ten;
             _ns1__searchHunterResume req;
             req.condition = &cond;
             req.page = &page;
             req.isSearch = &no;
             _ns1__searchHunterResumeResponse resp;
             return p.searchHunterResume(&req, resp);
         },
         "<s:searchHunterResume><s:condition xsi:type=\"r:SearcherConditionVo\"><r:ageMax>-1</r:ageMax><r:hrId>h1</r:hrId></s:condition>"
         "<s:page xsi:type=\"r:HrPageVo\"><r:pageNo>1</r:pageNo><r:pageSize>10</r:pageSize></s:page>"
         "<s:isSearch>false</s:isSearch></s:searchHunterResume>"},
        {"searchSystemResumeByApp",
         [&](SearchResumeServiceSoap11BindingProxy& p) {
             ns10__SearcherConditionVo cond;
             // A name outside ASCII has to arrive as the same character.
             cond.name = t("张");
             _ns1__searchSystemResumeByApp req;
             req.condition = &cond;
             _ns1__searchSystemResumeByAppResponse resp;
             return p.searchSystemResumeByApp(&req, resp);
         },
         "<s:searchSystemResumeByApp><s:condition xsi:type=\"r:SearcherConditionVo\"><r:name>张</r:name></s:condition></s:searchSystemResumeByApp>"},
        // Not alphabetical: hrId, resId, webFrom, cookies, suffix.
        {"getResumeVoById",
         [&](SearchResumeServiceSoap11BindingProxy& p) {
             // The second cookie has an empty value and neither has a type. The expected XML
             // therefore holds an empty value element for it and no type element for either
             // cookie.
             ns7__CookieVo c1, c2;
             c1.name = t("a");
             c1.value = t("1");
             c2.name = t("b");
             c2.value = t("");
             ns7__CookieVo* cookies[] = {&c1, &c2};
             _ns1__getResumeVoById req;
             req.hrId = t("h1");
             req.resId = t("r1");
             req.webFrom = t("2");
             req.__sizecookies = 2;
             req.cookies = cookies;
             // The ampersand is part of the text, so it has to travel as an entity and not as the
             // start of one named id.
             req.suffix = t("&id=9");
             _ns1__getResumeVoByIdResponse resp;
             return p.getResumeVoById(&req, resp);
         },
         "<s:getResumeVoById><s:hrId>h1</s:hrId><s:resId>r1</s:resId><s:webFrom>2</s:webFrom>"
         "<s:cookies xsi:type=\"l:CookieVo\"><l:name>a</l:name><l:value>1</l:value></s:cookies>"
         "<s:cookies xsi:type=\"l:CookieVo\"><l:name>b</l:name><l:value/></s:cookies>"
         "<s:suffix>&amp;id=9</s:suffix></s:getResumeVoById>"},
        // A null text is left out; an empty one is an empty element. A
        // list with a count but no array writes nothing.
        {"getResumeVoById",
         [&](SearchResumeServiceSoap11BindingProxy& p) {
             // The members not set here, the cookies array among them, have to start out null. The
             // case depends on the request type initialising its own pointers.
             _ns1__getResumeVoById req;
             req.resId = t("r1");
             req.__sizecookies = 3;
             req.suffix = t("");
             _ns1__getResumeVoByIdResponse resp;
             return p.getResumeVoById(&req, resp);
         },
         "<s:getResumeVoById><s:resId>r1</s:resId><s:suffix/></s:getResumeVoById>"},
        {"saveOrUpdateSearcher",
         [&](SearchResumeServiceSoap11BindingProxy& p) {
             ns10__SearcherConditionVo cond;
             cond.keyWord = t("Qt");
             cond.education = t("2");
             // The searcher wraps the condition, so this case covers a typed structure inside
             // another. The nested condition goes between id and searcherName on the wire,
             // although it is assigned last.
             ns10__SearcherVo searcher;
             searcher.id = t("s1");
             searcher.hrId = t("h1");
             searcher.searcherName = t("桌面 \"开发\"");
             searcher.searcherConditionVo = &cond;
             _ns1__saveOrUpdateSearcher req;
             req.searcherVo = &searcher;
             _ns1__saveOrUpdateSearcherResponse resp;
             return p.saveOrUpdateSearcher(&req, resp);
         },
         "<s:saveOrUpdateSearcher><s:searcherVo xsi:type=\"r:SearcherVo\"><r:hrId>h1</r:hrId><r:id>s1</r:id>"
         "<r:searcherConditionVo xsi:type=\"r:SearcherConditionVo\"><r:education>2</r:education><r:keyWord>Qt</r:keyWord></r:searcherConditionVo>"
         "<r:searcherName>桌面 \"开发\"</r:searcherName></s:searcherVo></s:saveOrUpdateSearcher>"},
        {"getAllSearcher",
         [&](SearchResumeServiceSoap11BindingProxy& p) {
             ns10__SearcherVo filter;
             filter.hrId = t("h1");
             ns10__HrPageVo page;
             page.pageNo = &one;
             // The page size -1 passes through unchanged, and the two zero totals are written as
             // elements, because their pointers are set.
             page.pageSize = &minusOne;
             page.totalCount = &zero;
             page.totalPages = &zero;
             _ns1__getAllSearcher req;
             req.vo = &filter;
             req.page = &page;
             _ns1__getAllSearcherResponse resp;
             return p.getAllSearcher(&req, resp);
         },
         "<s:getAllSearcher><s:vo xsi:type=\"r:SearcherVo\"><r:hrId>h1</r:hrId></s:vo><s:page xsi:type=\"r:HrPageVo\"><r:pageNo>1</r:pageNo>"
         "<r:pageSize>-1</r:pageSize><r:totalCount>0</r:totalCount><r:totalPages>0</r:totalPages></s:page>"
         "</s:getAllSearcher>"},
        {"getBySearcherId",
         [&](SearchResumeServiceSoap11BindingProxy& p) {
             _ns1__getBySearcherId req;
             req.searcherId = t("s1");
             _ns1__getBySearcherIdResponse resp;
             return p.getBySearcherId(&req, resp);
         },
         "<s:getBySearcherId><s:searcherId>s1</s:searcherId></s:getBySearcherId>"},
        {"deleteSearcher",
         [&](SearchResumeServiceSoap11BindingProxy& p) {
             _ns1__deleteSearcher req;
             req.searcherId = t("s1");
             _ns1__deleteSearcherResponse resp;
             return p.deleteSearcher(&req, resp);
         },
         "<s:deleteSearcher><s:searcherId>s1</s:searcherId></s:deleteSearcher>"},
        {"countNewSystemResume",
         [&](SearchResumeServiceSoap11BindingProxy& p) {
             ns10__SearcherConditionVo cond;
             cond.hrId = t("h1");
             _ns1__countNewSystemResume req;
             req.condition = &cond;
             _ns1__countNewSystemResumeResponse resp;
             return p.countNewSystemResume(&req, resp);
         },
         "<s:countNewSystemResume><s:condition xsi:type=\"r:SearcherConditionVo\"><r:hrId>h1</r:hrId></s:condition></s:countNewSystemResume>"},
        {"getResumePhoto",
         [&](SearchResumeServiceSoap11BindingProxy& p) {
             _ns1__getResumePhoto req;
             req.resId = t("r1");
             _ns1__getResumePhotoResponse resp;
             return p.getResumePhoto(&req, resp);
         },
         "<s:getResumePhoto><s:resId>r1</s:resId></s:getResumePhoto>"},
        {"updateIndex",
         [&](SearchResumeServiceSoap11BindingProxy& p) {
             _ns1__updateIndex req;
             req.resId = t("r1");
             _ns1__updateIndexResponse resp;
             return p.updateIndex(&req, resp);
         },
         "<s:updateIndex><s:resId>r1</s:resId></s:updateIndex>"},
        // As the client sends it: no owner, so a bare element.
        {"getSearchWeight",
         [&](SearchResumeServiceSoap11BindingProxy& p) {
             _ns1__getSearchWeight req;
             _ns1__getSearchWeightResponse resp;
             return p.getSearchWeight(&req, resp);
         },
         "<s:getSearchWeight/>"},
        // The weights come before the owner; a null weight writes nothing.
        {"setSearchWeight",
         [&](SearchResumeServiceSoap11BindingProxy& p) {
             // The first weight has an item and a number, the second just an id. The missing
             // members produce no elements, so the second weight is expected to hold its id alone.
             ns12__SearchWeightVo w1, w2;
             w1.weightItem = t("keyWord");
             w1.weight = &ten;
             w2.id = t("w2");
             ns12__SearchWeightVo* weights[] = {&w1, nullptr, &w2};
             _ns1__setSearchWeight req;
             // As with the cookies, the count includes the null slot: three slots, two weights
             // elements.
             req.__sizeweights = 3;
             req.weights = weights;
             req.hrId = t("h1");
             _ns1__setSearchWeightResponse resp;
             return p.setSearchWeight(&req, resp);
         },
         "<s:setSearchWeight><s:weights xsi:type=\"q:SearchWeightVo\"><q:weight>10</q:weight><q:weightItem>keyWord</q:weightItem></s:weights>"
         "<s:weights xsi:type=\"q:SearchWeightVo\"><q:id>w2</q:id></s:weights><s:hrId>h1</s:hrId></s:setSearchWeight>"},
    };
    // The argument "s" is the prefix that handNamespaces() binds to the service namespace, so the
    // two have to change together.
    qk::test::expectRequests(serviceDescription(),
                             "/hr/services/SearchResumeService.SearchResumeServiceHttpSoap11Endpoint/",
                             handNamespaces(), "s", cases);
    // User text is escaped on the wire: no markup of its own reaches it.
    SoapTestPeer peer;
    // This second look works on the raw body text. A parser turns entities back into characters,
    // so a comparison of parsed elements does not show how the text was escaped.
    Binding b(peer);
    // An empty response element is enough for the call to succeed; the interest here is in the
    // request.
    reply(peer, "<s:searchSystemResumeResponse/>");
    // Without this stop a failed call would let the checks below run on a body that may not hold
    // the request.
    ASSERT_EQ(SOAP_OK, cases[0].send(b.proxy)) << b.why();
    const std::string body = peer.lastRequest().body;
    // The key word contains a bold tag typed by the user. Its literal form must not occur in the
    // body, and the next check makes sure that the text was escaped and not dropped.
    EXPECT_EQ(std::string::npos, body.find("<b>"));
    EXPECT_NE(std::string::npos, body.find("&lt;b&gt;bold&lt;/b&gt; &amp; "));
}

// The page of a search: paging numbers, site pages, resumes in the search
// form with their suffix, a nil entry, interleaved unknown children.
TEST(SearchWire, SearchPageIsReadIntoItsFields)
{
    SoapTestPeer peer;
    // Most children carry no xsi:type while zhaopinVo does, so the reader has to cope with both.
    // The resumeVos elements are also not adjacent: an unknown element with a child of its own
    // stands before the last one.
    reply(peer, ("<s:searchSystemResumeResponse><s:return>"
                 "<r:cjolVo><r:currentPage>2</r:currentPage><r:totalCount>40</r:totalCount></r:cjolVo>"
                 "<r:pageNo>1</r:pageNo><r:pageSize>10</r:pageSize>"
                 "<r:resumeVos><y:id>r1</y:id><y:subsidiesOrGrants>none</y:subsidiesOrGrants>"
                 "<y:suffix>a=&quot;1&quot;&amp;b=2</y:suffix><y:template>t</y:template>"
                 "<y:weightGrade>2.5</y:weightGrade><y:transmitNum>7</y:transmitNum>"
                 "<y:candidateReviewVo><p:content>first</p:content></y:candidateReviewVo>"
                 "<y:candidateReviewVo><p:content>second</p:content></y:candidateReviewVo>"
                 "<y:interviewMessageVo><rc:id>m1</rc:id></y:interviewMessageVo>"
                 "<y:commentResumeVos><tp:score>4</tp:score></y:commentResumeVos>"
                 "<y:interviewMessageVo><rc:id>m2</rc:id></y:interviewMessageVo><y:qq>5</y:qq></r:resumeVos>"
                 "<r:resumeVos xsi:nil=\"true\"/>"
                 "<r:unknown><r:deep>skipped</r:deep></r:unknown>"
                 "<r:resumeVos><y:id>r2</y:id></r:resumeVos>"
                 "<r:totalCount>12</r:totalCount><r:totalPages>2</r:totalPages>"
                 "<r:zhaopinVo xsi:type=\"r:WebPageVo\"><r:removeNum>3</r:removeNum></r:zhaopinVo>"
                 "</s:return></s:searchSystemResumeResponse>"));
    Binding b(peer);
    // The request stays empty because the peer's answer is fixed beforehand and does not depend on
    // it.
    _ns1__searchSystemResume req;
    _ns1__searchSystemResumeResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.searchSystemResume(&req, resp)) << b.why();
    const ns10__HrPageVo* page = resp.return_;
    ASSERT_NE(nullptr, page);
    // The numbers are pointers, so they are checked before they are read. ASSERT leaves the test
    // at once, where an EXPECT would go on to dereference null.
    ASSERT_TRUE(page->pageNo && page->pageSize && page->totalCount && page->totalPages);
    EXPECT_EQ(1, *page->pageNo);
    EXPECT_EQ(10, *page->pageSize);
    // The answer holds two totals of the same name: 12 on the page itself and 40 inside cjolVo.
    // Checking both shows that the nested one does not overwrite the outer one.
    EXPECT_EQ(12, *page->totalCount);
    EXPECT_EQ(2, *page->totalPages);
    ASSERT_NE(nullptr, page->cjolVo);
    EXPECT_EQ(2, *page->cjolVo->currentPage);
    EXPECT_EQ(40, *page->cjolVo->totalCount);
    // The site page came without removeNum, so the member has to stay null although its neighbours
    // were filled.
    EXPECT_EQ(nullptr, page->cjolVo->removeNum);
    ASSERT_NE(nullptr, page->zhaopinVo);
    EXPECT_EQ(3, *page->zhaopinVo->removeNum);
    // Site pages missing from the answer stay null, so a caller has to test the pointer before
    // using one.
    EXPECT_EQ(nullptr, page->localVo);
    EXPECT_EQ(nullptr, page->wyJobVo);

    // The three entries are r1, the nil one and r2. The unknown element between them is skipped
    // with its content and adds no entry.
    ASSERT_EQ(3, page->__sizeresumeVos);
    // A nil element keeps its slot as a null pointer, so r2 stays at index 2. Code that walks this
    // array has to expect null entries.
    EXPECT_EQ(nullptr, page->resumeVos[1]);
    const ns6__HrResumeVo* r = page->resumeVos[0];
    ASSERT_NE(nullptr, r);
    EXPECT_EQ("r1", str(r->id));
    EXPECT_EQ("none", str(r->subsidiesOrGrants));
    // The entities in the answer are decoded once: the quotes and the ampersand come back as plain
    // characters.
    EXPECT_EQ("a=\"1\"&b=2", str(r->suffix));
    // The member has a trailing underscore because template is a C++ keyword, as is return in the
    // response types. The element names on the wire have none.
    EXPECT_EQ("t", str(r->template_));
    ASSERT_NE(nullptr, r->weightGrade);
    EXPECT_DOUBLE_EQ(2.5, *r->weightGrade);
    ASSERT_NE(nullptr, r->transmitNum);
    EXPECT_EQ(7, *r->transmitNum);
    EXPECT_EQ(nullptr, r->pushCount); // absent stays absent, not 0
    // A repeatable child is collected into an array in document order, with its count in the
    // matching size member.
    ASSERT_EQ(2, r->__sizecandidateReviewVo);
    EXPECT_EQ("first", str(r->candidateReviewVo[0]->content));
    EXPECT_EQ("second", str(r->candidateReviewVo[1]->content));
    ASSERT_NE(nullptr, r->interviewMessageVo);
    // Two interviewMessageVo elements were sent, but this member holds a single one. The first,
    // m1, has to win, and the second must not replace it.
    EXPECT_EQ("m1", str(r->interviewMessageVo->id));
    // This element stood between the two interviewMessageVo elements and still has to be found.
    ASSERT_EQ(1, r->__sizecommentResumeVos);
    EXPECT_EQ(4, *r->commentResumeVos[0]->score);
    // A second single child is kept as literal XML; the children after it
    // are still read.
    ASSERT_NE(nullptr, r->__item);
    EXPECT_NE(std::string::npos, std::string(r->__item).find("m2"));
    EXPECT_EQ("5", str(r->qq));
    EXPECT_EQ("r2", str(page->resumeVos[2]->id));
    EXPECT_EQ(nullptr, page->resumeVos[2]->suffix); // a peer without the suffix is read as well
}

// One resume by id: the HR resume with its person, whose resumes are the
// search form of the resume, holding the search form of the entity.
TEST(SearchWire, ResumeByIdCarriesTheSearchFormsInside)
{
    SoapTestPeer peer;
    // The name suffix occurs at three depths in three namespaces, with the values x, the escaped
    // tag and es. A reader that mixed up levels or namespaces would put one of them into the wrong
    // structure.
    reply(
        peer,
        ("<s:getResumeVoByIdResponse><s:return>"
         "<y:accountId>acc-9</y:accountId><y:suffix>x</y:suffix>"
         "<y:jobSeekerVo><r:name>张伟</r:name>"
         "<r:resumes><r:workLong>8</r:workLong><r:suffix>&lt;s&gt;</r:suffix><r:subsidiesOrGrants>g</r:subsidiesOrGrants>"
         "<r:searchResume><e:workLong>8</e:workLong><e:suffix>es</e:suffix><e:name>张伟</e:name>"
         "<b:createTime>2024-02-01T08:30:00Z</b:createTime><b:id>sr1</b:id></r:searchResume>"
         "</r:resumes></y:jobSeekerVo>"
         "</s:return></s:getResumeVoByIdResponse>"));
    Binding b(peer);
    _ns1__getResumeVoById req;
    _ns1__getResumeVoByIdResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.getResumeVoById(&req, resp)) << b.why();
    ASSERT_NE(nullptr, resp.return_);
    EXPECT_EQ("acc-9", str(resp.return_->accountId));
    EXPECT_EQ("x", str(resp.return_->suffix));
    const ns10__JobSeekerVo* js = resp.return_->jobSeekerVo;
    ASSERT_NE(nullptr, js);
    EXPECT_EQ("张伟", str(js->name));
    ASSERT_EQ(1, js->__sizeresumes);
    const ns10__ResumeVo* res = js->resumes[0];
    // The suffix was sent as escaped text, so it has to come back as the three characters of a tag
    // and not be read as a child element.
    EXPECT_EQ("<s>", str(res->suffix));
    EXPECT_EQ("g", str(res->subsidiesOrGrants));
    // Here workLong is text and is compared as a string, unlike the numeric workLongMin and
    // workLongMax of the search condition.
    EXPECT_EQ("8", str(res->workLong));
    const ns4__SearchResume* sr = res->searchResume;
    ASSERT_NE(nullptr, sr);
    // The id and createTime come from the namespace with prefix b, while name, suffix and workLong
    // come from the one with prefix e. Both sets end up in the same SearchResume structure.
    EXPECT_EQ("sr1", str(sr->id));
    EXPECT_EQ("张伟", str(sr->name));
    EXPECT_EQ("es", str(sr->suffix));
    EXPECT_EQ("8", str(sr->workLong));
    ASSERT_NE(nullptr, sr->createTime);
    // 2024-02-01 00:00 UTC is 1706745600, and 8 hours 30 minutes add 30600, which gives
    // 1706776200. The Z in the answer marks UTC, so the result must not shift with the time zone
    // of the machine running the test.
    EXPECT_EQ(1706776200, static_cast<long long>(*sr->createTime));
    // A time missing from the answer stays null and does not turn into the start of the epoch.
    EXPECT_EQ(nullptr, sr->lastModifyTime);
}

// One peer serves several answers in turn. For each of them the answer is set first, then a new
// Binding makes the call, so no state of an earlier proxy can carry over.
TEST(SearchWire, SearchersWeightsFlagsAndCounts)
{
    SoapTestPeer peer;
    // Saved searchers with their conditions and cookies.
    reply(
        peer,
        ("<s:getAllSearcherResponse><s:return><r:pageNo>1</r:pageNo><r:pageSize>-1</r:pageSize>"
         "<r:searcherVos><r:id>s1</r:id><r:searcherName>C++ 北京</r:searcherName>"
         "<r:searcherConditionVo xsi:type=\"r:SearcherConditionVo\"><r:keyWord>C++</r:keyWord><r:workLongMax>5</r:workLongMax>"
         "<r:cookies xsi:type=\"l:CookieVo\"><l:name>n</l:name><l:type>2</l:type></r:cookies></r:searcherConditionVo></r:searcherVos>"
         "<r:searcherVos><r:id>s2</r:id></r:searcherVos><r:totalCount>2</r:totalCount>"
         "</s:return></s:getAllSearcherResponse>"));
    {
        Binding b(peer);
        _ns1__getAllSearcher req;
        _ns1__getAllSearcherResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getAllSearcher(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        ASSERT_EQ(2, resp.return_->__sizesearcherVos);
        const ns10__SearcherVo* s = resp.return_->searcherVos[0];
        EXPECT_EQ("C++ 北京", str(s->searcherName));
        ASSERT_NE(nullptr, s->searcherConditionVo);
        EXPECT_EQ("C++", str(s->searcherConditionVo->keyWord));
        // In this answer workLongMax comes before cookies, while the requests write cookies first.
        // The reader has to accept the children in either order.
        EXPECT_EQ(5, *s->searcherConditionVo->workLongMax);
        ASSERT_EQ(1, s->searcherConditionVo->__sizecookies);
        EXPECT_EQ(2, *s->searcherConditionVo->cookies[0]->type);
        EXPECT_EQ(2, *resp.return_->totalCount);
        // The answer gave totalCount but no totalPages, so one is read as 2 and the other stays
        // null.
        EXPECT_EQ(nullptr, resp.return_->totalPages);
    }
    // Weights: every "return" in order, other children between them skipped.
    reply(peer, ("<s:getSearchWeightResponse><s:return><q:weight>30</q:weight><q:weightName>a</q:weightName>"
                 "</s:return><s:noise/><s:return><q:id>w2</q:id></s:return><s:return xsi:nil=\"true\"/>"
                 "</s:getSearchWeightResponse>"));
    {
        Binding b(peer);
        _ns1__getSearchWeight req;
        _ns1__getSearchWeightResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getSearchWeight(&req, resp)) << b.why();
        // Two weights and one nil element make three entries; the noise element between them is
        // not counted.
        ASSERT_EQ(3, resp.__sizereturn_);
        EXPECT_EQ(30, *resp.return_[0]->weight);
        EXPECT_EQ("a", str(resp.return_[0]->weightName));
        EXPECT_EQ("w2", str(resp.return_[1]->id));
        // As with the resumes, a nil entry takes up a slot and is null, here at the end of the
        // list.
        EXPECT_EQ(nullptr, resp.return_[2]);
    }
    // An answer without any weights is a success, not an error. The list then has count 0 and a
    // null array, so a loop over it has to be governed by the count.
    reply(peer, "<s:getSearchWeightResponse/>");
    {
        Binding b(peer);
        _ns1__getSearchWeight req;
        _ns1__getSearchWeightResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getSearchWeight(&req, resp)) << b.why();
        EXPECT_EQ(0, resp.__sizereturn_);
        EXPECT_EQ(nullptr, resp.return_);
    }
    // Boolean answers: value, absence, nil, a repeated one, and text that
    // is no boolean.
    qk::test::expectFlagAnswers(
        {
            {"<s:return>true</s:return>", SOAP_OK, 1},
            {"<s:return>0</s:return>", SOAP_OK, 0},
            {"<s:return>1</s:return><s:return>false</s:return>", SOAP_OK, 1},
            {"", SOAP_OK, -1},
            {"<s:return xsi:nil=\"true\"/>", SOAP_OK, -1},
            {"<s:other>1</s:other><s:return>false</s:return>", SOAP_OK, 0},
            {"<s:return>yes</s:return>", SOAP_TYPE, -1},
        },
        [&](const std::string& content, int* value) {
            // The fragments from the table become the content of the response element. In the
            // table, -1 stands for a flag that was not filled in, which keeps it apart from a
            // plain false.
            reply(peer, "<s:deleteSearcherResponse>" + content + "</s:deleteSearcherResponse>");
            Binding b(peer);
            _ns1__deleteSearcher req;
            _ns1__deleteSearcherResponse resp;
            // The result code is kept while the flag is copied out, because the response is not to
            // be used once this Binding is gone. With "1" followed by "false" the copied value is
            // 1: the first answer counts. With "yes" the call gives SOAP_TYPE and the flag stays
            // null.
            const int rc = b.proxy.deleteSearcher(&req, resp);
            *value = resp.return_ ? *resp.return_ : -1;
            return rc;
        });
    // The count of new resumes, and a count that is no number.
    reply(peer, "<s:countNewSystemResumeResponse><s:return>42</s:return></s:countNewSystemResumeResponse>");
    {
        Binding b(peer);
        _ns1__countNewSystemResume req;
        _ns1__countNewSystemResumeResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.countNewSystemResume(&req, resp)) << b.why();
        // The count is optional too, so its presence is checked before its value.
        ASSERT_NE(nullptr, resp.return_);
        EXPECT_EQ(42, *resp.return_);
    }
    reply(peer, "<s:countNewSystemResumeResponse><s:return>many</s:return></s:countNewSystemResumeResponse>");
    {
        Binding b(peer);
        _ns1__countNewSystemResume req;
        _ns1__countNewSystemResumeResponse resp;
        // Text that is no number has to fail the call with SOAP_TYPE, so that a caller cannot
        // mistake it for a count of 0.
        EXPECT_EQ(SOAP_TYPE, b.proxy.countNewSystemResume(&req, resp));
    }
}

TEST(SearchWire, FailingPeers)
{
    // The operation is handed over as a member pointer. The answer declares its own prefix because
    // it does not go through reply(), which would supply the declarations.
    qk::test::expectPeerFailures(serviceDescription(), &SearchResumeServiceSoap11BindingProxy::searchHunterResume,
                                 "/hr/services/SearchResumeService.SearchResumeServiceHttpSoap11Endpoint/",
                                 "<s:searchHunterResumeResponse xmlns:s=\"" + kSvc + "\"/>");
}

// The namespace table in the service's order under the configured
// platform domain; the first row makes the binding speak SOAP 1.2.
TEST(SearchWire, NamespaceTableUnderTheConfiguredDomain)
{
    // No peer is needed, since the test inspects the proxy's context and makes no call.
    SearchResumeServiceSoap11BindingProxy proxy;
    // This has to run before the table is read, as the expected URIs carry the domain set up here.
    qk::test::prepareUnderDomain(proxy, serviceDescription());
    // A domain other than the one in kSvc is used, so a URI with the usual domain fixed in it
    // would show up as a difference.
    auto p = [](const char* name) { return qk::test::pkg(name, "corp.test"); };
    const std::string svc = "http://impl.service.resume.hr.corp.test";
    // The rows are compared in order, and ns1 stands between ns14 and ns15. The prefixes belong to
    // the generated type names: ns7__CookieVo needs the logintrack row and ns10__HrPageVo the
    // resume one. The empty third column means no input pattern, since namespaceRows() turns a
    // null pattern into an empty string.
    EXPECT_EQ(qk::test::soap12Table({
                  {"ns2", p("system.vo.business.qk"), ""},
                  {"ns3", p("user.vo.business.qk"), ""},
                  {"ns4", p("resume.entity.business.qk"), ""},
                  {"ns5", p("position.vo.business.qk"), ""},
                  {"ns6", p("sychronous.vo.business.qk"), ""},
                  {"ns7", p("logintrack.vo.business.qk"), ""},
                  {"ns8", p("favoritesCatalog.vo.business.qk"), ""},
                  {"ns9", p("entity.business.qk"), ""},
                  {"ns10", p("resume.vo.business.qk"), ""},
                  {"ns11", p("recruitment.vo.business.qk"), ""},
                  {"ns12", p("search.vo.business.qk"), ""},
                  {"ns13", p("talentpool.vo.business.qk"), ""},
                  {"ns14", svc + "/SearchResumeServiceSoap11Binding", ""},
                  {"ns1", svc, ""},
                  {"ns15", svc + "/SearchResumeServiceSoap12Binding", ""},
              }),
              qk::test::namespaceRows(proxy));
    // In gSOAP the version number 2 stands for SOAP 1.2 and 1 for SOAP 1.1, whatever the class
    // name says.
    EXPECT_EQ(2, proxy.version);
}

} // namespace
