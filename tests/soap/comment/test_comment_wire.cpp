// The resume comment binding on the wire (SOAP 1.2, classes without a
// common root): requests compared element by element with hand-written
// XML, hand-written answers read into the right fields, failing peers and
// the namespace table.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CommentServiceClient.h"
#include "WireChecks.h"
#include "SoapTestPeer.h"

using namespace CommentService;
using qk::test::bodyElements;
using qk::test::expectedElements;
using qk::test::SoapTestPeer;
using qk::test::str;
using qk::test::t;

namespace {

const std::string kSvc = "http://impl.service.talentpool.hr.example.com";
const std::string kPool = "http://talentpool.vo.business.qk.example.com/xsd";
const std::string kPos = "http://position.vo.business.qk.example.com/xsd";

std::string handNamespaces()
{
    return "xmlns:c=\"" + kSvc + "\" xmlns:t=\"" + kPool + "\" xmlns:v=\"" + kPos + "\"";
}

void reply(SoapTestPeer& peer, const std::string& body)
{
    qk::test::replySoap12(peer, body, handNamespaces());
}


struct Binding : qk::test::PeerBinding<CommentServiceSoap11BindingProxy>
{
    explicit Binding(SoapTestPeer& peer)
        : PeerBinding(peer, serviceDescription(), "/hr/services/CommentService.CommentServiceHttpSoap11Endpoint/")
    {
    }
};

TEST(CommentWire, RequestsOfEveryOperation)
{
    int score = 4;
    unsigned char bytes[] = {0x89, 'P', 'N', 'G', 0};
    const std::vector<qk::test::RequestCase<CommentServiceSoap11BindingProxy>> cases = {
        // The evaluation goes out with its fields in the talent-pool
        // namespace and no xsi:type.
        {"saveCommentResume",
         [&](CommentServiceSoap11BindingProxy& p) {
             ns5__CommentResumeVo vo;
             vo.id = t("cm1");
             vo.hrId = t("h1");
             vo.resId = t("r1");
             vo.author = t("hr_demo");
             vo.content = t("沟通好 <b>\"强\"</b> & 'ok'");
             vo.attitude = t("5");
             vo.score = &score;
             _ns1__saveCommentResume req;
             req.commentResumeVo = &vo;
             _ns1__saveCommentResumeResponse resp;
             return p.saveCommentResume(&req, resp);
         },
         "<c:saveCommentResume><c:commentResumeVo><t:attitude>5</t:attitude><t:author>hr_demo</t:author>"
         "<t:content>沟通好 &lt;b&gt;\"强\"&lt;/b&gt; &amp; 'ok'</t:content><t:hrId>h1</t:hrId><t:id>cm1</t:id>"
         "<t:resId>r1</t:resId><t:score>4</t:score></c:commentResumeVo></c:saveCommentResume>"},
        {"deleteCommentResume",
         [&](CommentServiceSoap11BindingProxy& p) {
             ns5__CommentResumeVo vo;
             vo.id = t("cm1");
             vo.hrId = t("h1");
             _ns1__deleteCommentResume req;
             req.commentResumeVo = &vo;
             _ns1__deleteCommentResumeResponse resp;
             return p.deleteCommentResume(&req, resp);
         },
         "<c:deleteCommentResume><c:commentResumeVo><t:hrId>h1</t:hrId><t:id>cm1</t:id></c:commentResumeVo>"
         "</c:deleteCommentResume>"},
        // resId before hrId; an empty text is an empty element.
        {"getCommentResume",
         [&](CommentServiceSoap11BindingProxy& p) {
             _ns1__getCommentResume req;
             req.resId = t("r1");
             req.hrId = t("");
             _ns1__getCommentResumeResponse resp;
             return p.getCommentResume(&req, resp);
         },
         "<c:getCommentResume><c:resId>r1</c:resId><c:hrId/></c:getCommentResume>"},
        // As the client sends them: every field absent.
        {"getCommentArray",
         [&](CommentServiceSoap11BindingProxy& p) {
             _ns1__getCommentArray req;
             _ns1__getCommentArrayResponse resp;
             return p.getCommentArray(&req, resp);
         },
         "<c:getCommentArray/>"},
        {"saveNetComment",
         [&](CommentServiceSoap11BindingProxy& p) {
             _ns1__saveNetComment req;
             _ns1__saveNetCommentResponse resp;
             return p.saveNetComment(&req, resp);
         },
         "<c:saveNetComment/>"},
        {"saveNetComment",
         [&](CommentServiceSoap11BindingProxy& p) {
             xsd__base64Binary photo;
             photo.__ptr = bytes;
             photo.__size = sizeof bytes;
             ns5__NetCommentVo vo;
             vo.sresId = t("sr1");
             vo.photo = &photo;
             _ns1__saveNetComment req;
             req.netCommentVo = &vo;
             _ns1__saveNetCommentResponse resp;
             return p.saveNetComment(&req, resp);
         },
         "<c:saveNetComment><c:netCommentVo><t:photo>iVBORwA=</t:photo><t:sresId>sr1</t:sresId></c:netCommentVo>"
         "</c:saveNetComment>"},
        // One-way setters: the manager is an empty element without
        // xsi:type; without one the request element is empty.
        {"setCandidateReviewManager",
         [&](CommentServiceSoap11BindingProxy& p) {
             ns4__CandidateReviewManager m;
             _ns1__setCandidateReviewManager req;
             req.candidateReviewManager = &m;
             return p.setCandidateReviewManager(&req);
         },
         "<c:setCandidateReviewManager><c:candidateReviewManager/></c:setCandidateReviewManager>"},
        {"setCommentResumeManager",
         [&](CommentServiceSoap11BindingProxy& p) {
             ns3__CommentResumeManager m;
             _ns1__setCommentResumeManager req;
             req.commentResumeManager = &m;
             return p.setCommentResumeManager(&req);
         },
         "<c:setCommentResumeManager><c:commentResumeManager/></c:setCommentResumeManager>"},
        {"setGrantAccessManager",
         [&](CommentServiceSoap11BindingProxy& p) {
             ns6__GrantAccessManager m;
             _ns1__setGrantAccessManager req;
             req.grantAccessManager = &m;
             return p.setGrantAccessManager(&req);
         },
         "<c:setGrantAccessManager><c:grantAccessManager/></c:setGrantAccessManager>"},
        {"setNetCommentManager",
         [&](CommentServiceSoap11BindingProxy& p) {
             ns3__NetCommentManager m;
             _ns1__setNetCommentManager req;
             req.netCommentManager = &m;
             return p.setNetCommentManager(&req);
         },
         "<c:setNetCommentManager><c:netCommentManager/></c:setNetCommentManager>"},
        {"setNetCommentManager",
         [&](CommentServiceSoap11BindingProxy& p) {
             _ns1__setNetCommentManager req;
             return p.setNetCommentManager(&req);
         },
         "<c:setNetCommentManager/>"},
    };
    qk::test::expectRequests(serviceDescription(), "/hr/services/CommentService.CommentServiceHttpSoap11Endpoint/",
                             handNamespaces(), "c", cases);
}

TEST(CommentWire, AnswersAreReadIntoTheirFields)
{
    SoapTestPeer peer;
    // A resume's comments: the evaluations in order, candidate reviews,
    // an unknown child inside an evaluation skipped (these classes keep no
    // literal content), a repeated single field keeping its first value.
    reply(peer,
          "<c:getCommentResumeResponse><c:return>"
          "<t:commentResumeVos><t:id>cm1</t:id><t:future><t:x>1</t:x></t:future>"
          "<t:content>好 &amp; 稳</t:content><t:content>second</t:content><t:score>3</t:score></t:commentResumeVos>"
          "<t:candidateReviewVos><v:reviewLevel>A</v:reviewLevel></t:candidateReviewVos>"
          "<t:commentResumeVos><t:id>cm2</t:id></t:commentResumeVos>"
          "</c:return></c:getCommentResumeResponse>");
    {
        Binding b(peer);
        _ns1__getCommentResume req;
        _ns1__getCommentResumeResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getCommentResume(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        ASSERT_EQ(2, resp.return_->__sizecommentResumeVos);
        const ns5__CommentResumeVo* first = resp.return_->commentResumeVos[0];
        EXPECT_EQ("cm1", str(first->id));
        EXPECT_EQ("好 & 稳", str(first->content));
        ASSERT_NE(nullptr, first->score);
        EXPECT_EQ(3, *first->score);
        EXPECT_EQ("cm2", str(resp.return_->commentResumeVos[1]->id));
        ASSERT_EQ(1, resp.return_->__sizecandidateReviewVos);
        EXPECT_EQ("A", str(resp.return_->candidateReviewVos[0]->reviewLevel));
    }
    // A list answer: order kept, a nil entry counted; none at all.
    reply(peer, "<c:getCommentArrayResponse><c:return><t:id>a</t:id></c:return><c:return xsi:nil=\"true\"/>"
                "<c:noise/><c:return><t:id>c</t:id></c:return></c:getCommentArrayResponse>");
    {
        Binding b(peer);
        _ns1__getCommentArray req;
        _ns1__getCommentArrayResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getCommentArray(&req, resp)) << b.why();
        ASSERT_EQ(3, resp.__sizereturn_);
        EXPECT_EQ("a", str(resp.return_[0]->id));
        EXPECT_EQ(nullptr, resp.return_[1]);
        EXPECT_EQ("c", str(resp.return_[2]->id));
    }
    reply(peer, "<c:getCommentArrayResponse/>");
    {
        Binding b(peer);
        _ns1__getCommentArray req;
        _ns1__getCommentArrayResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getCommentArray(&req, resp)) << b.why();
        EXPECT_EQ(0, resp.__sizereturn_);
        EXPECT_EQ(nullptr, resp.return_);
    }
    // Boolean answers of a save.
    qk::test::expectFlagAnswers({{"<c:return>1</c:return>", SOAP_OK, 1},
                                 {"<c:return>false</c:return>", SOAP_OK, 0},
                                 {"", SOAP_OK, -1},
                                 {"<c:return>yes</c:return>", SOAP_TYPE, -1}},
                                [&](const std::string& content, int* value) {
                                    reply(peer,
                                          "<c:saveCommentResumeResponse>" + content + "</c:saveCommentResumeResponse>");
                                    Binding b(peer);
                                    _ns1__saveCommentResume req;
                                    _ns1__saveCommentResumeResponse resp;
                                    const int rc = b.proxy.saveCommentResume(&req, resp);
                                    *value = resp.return_ ? *resp.return_ : -1;
                                    return rc;
                                });
}

TEST(CommentWire, FailingPeers)
{
    qk::test::expectPeerFailures(serviceDescription(), &CommentServiceSoap11BindingProxy::saveCommentResume,
                                 "/hr/services/CommentService.CommentServiceHttpSoap11Endpoint/",
                                 "<c:saveCommentResumeResponse xmlns:c=\"" + kSvc
                                     + "\"><c:return>true</c:return></c:saveCommentResumeResponse>");
}

// A one-way call reads only the HTTP reply to its message: accepted or
// empty, or any content under 2xx, is success; any other status is the
// error. A fault sent back at 400 or 500 is that status, with the fault's
// text readable.
TEST(CommentWire, OneWayRepliesToASentMessage)
{
    const std::string fault12 =
        "<soapenv:Fault><soapenv:Code><soapenv:Value>soapenv:Receiver</soapenv:Value></soapenv:Code>"
        "<soapenv:Reason><soapenv:Text xml:lang=\"en\">manager locked</soapenv:Text></soapenv:Reason></soapenv:Fault>";
    struct Case
    {
        const char* what;
        int status;
        std::string body;
        int rc;
        std::string reason;
    } cases[] = {
        {"accepted", 202, "", SOAP_OK, ""},
        {"empty OK", 200, "", SOAP_OK, ""},
        {"content under 2xx", 200, SoapTestPeer::envelope("<c:setNetCommentManagerResponse/>", 2, handNamespaces()),
         SOAP_OK, ""},
        {"fault at 500", 500, SoapTestPeer::envelope(fault12, 2), 500, "manager locked"},
        {"fault at 400", 400, SoapTestPeer::envelope(fault12, 2), 400, "manager locked"},
        {"error page at 500", 500, "<html>busy</html>", 500, ""},
        {"not found", 404, "", 404, ""},
    };
    SoapTestPeer peer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.setReply(c.body, c.status, c.body.empty() ? "text/plain" : "application/soap+xml; charset=utf-8");
        Binding b(peer);
        ns3__NetCommentManager m;
        _ns1__setNetCommentManager req;
        req.netCommentManager = &m;
        EXPECT_EQ(c.rc, b.proxy.setNetCommentManager(&req)) << b.why();
        if (!c.reason.empty()) {
            EXPECT_EQ(c.reason, qk::soap::faultReason(&b.proxy));
            EXPECT_NE(std::string::npos, b.why().find(c.reason)) << b.why();
        }
        EXPECT_FALSE(soap_valid_socket(b.proxy.socket)) << "the reply ends the exchange";
    }

    // The send half alone does not wait for a reply: against a peer that
    // never answers it is done once the message is out, and the connection
    // stays open until the binding closes it.
    peer.setMode(SoapTestPeer::Mode::Silent);
    peer.clearRequests();
    Binding b(peer);
    _ns1__setNetCommentManager req;
    ASSERT_EQ(SOAP_OK, b.proxy.send_setNetCommentManager(&req)) << b.why();
    EXPECT_TRUE(soap_valid_socket(b.proxy.socket));
    EXPECT_EQ(SOAP_OK, b.proxy.soap_close_socket());
    EXPECT_FALSE(soap_valid_socket(b.proxy.socket));
    peer.setReply("", 202, "text/plain");
    for (int i = 0; i < 100 && peer.requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(expectedElements("<c:setNetCommentManager/>", handNamespaces()), bodyElements(peer.lastRequest().body));
    // Sent and acknowledged in two steps.
    ASSERT_EQ(SOAP_OK, b.proxy.send_setNetCommentManager(&req)) << b.why();
    EXPECT_EQ(SOAP_OK, b.proxy.recv_setNetCommentManager_empty_response()) << b.why();
}

// An incoming one-way message is read into its operation's wrapper: the
// request element, its manager (whatever it holds is skipped), or none.
TEST(CommentWire, IncomingOneWayMessageIsReadIntoItsWrapper)
{
    struct Case
    {
        const char* body;
        int rc;
        bool request; // the wrapper points at a request read
        bool manager; // the request holds a manager
    } cases[] = {
        {"<c:setGrantAccessManager><c:grantAccessManager><t:x a=\"1\">skipped<t:y/></t:x></c:grantAccessManager>"
         "</c:setGrantAccessManager>",
         SOAP_OK, true, true},
        {"<c:setGrantAccessManager><c:grantAccessManager/></c:setGrantAccessManager>", SOAP_OK, true, true},
        {"<c:setGrantAccessManager><c:grantAccessManager xsi:nil=\"true\"/></c:setGrantAccessManager>", SOAP_OK, true,
         false},
        {"<c:setGrantAccessManager/>", SOAP_OK, true, false},
        // Another operation's element: no such method.
        {"<c:saveNetComment><c:netCommentVo><t:sresId>sr1</t:sresId></c:netCommentVo></c:saveNetComment>",
         SOAP_NO_METHOD, false, false},
        {"", SOAP_NO_TAG, false, false},
    };
    SoapTestPeer peer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        reply(peer, c.body);
        Binding b(peer);
        _ns1__setGrantAccessManager out;
        ASSERT_EQ(SOAP_OK, b.proxy.send_setGrantAccessManager(&out)) << b.why();
        __ns7__setGrantAccessManager got;
        EXPECT_EQ(c.rc, b.proxy.recv_setGrantAccessManager(got)) << b.why();
        ASSERT_EQ(c.request, got.ns1__setGrantAccessManager != nullptr);
        if (c.request) {
            EXPECT_EQ(c.manager, got.ns1__setGrantAccessManager->grantAccessManager != nullptr);
        }
    }

    // The comment service's own manager: its children skipped, the object read.
    reply(peer, "<c:setNetCommentManager><c:netCommentManager><t:anything>1</t:anything>text</c:netCommentManager>"
                "</c:setNetCommentManager>");
    Binding b(peer);
    _ns1__setNetCommentManager out;
    ASSERT_EQ(SOAP_OK, b.proxy.send_setNetCommentManager(&out)) << b.why();
    __ns7__setNetCommentManager got;
    ASSERT_EQ(SOAP_OK, b.proxy.recv_setNetCommentManager(got)) << b.why();
    ASSERT_NE(nullptr, got.ns1__setNetCommentManager);
    ASSERT_NE(nullptr, got.ns1__setNetCommentManager->netCommentManager);
    EXPECT_EQ(SOAP_TYPE_CommentService_ns3__NetCommentManager,
              got.ns1__setNetCommentManager->netCommentManager->soap_type());
}

// The SOAP 1.2 twin binding has its own wrappers and proxy: it sends the
// same Body, one-way messages included.
TEST(CommentWire, TwinBindingSendsTheSameMessages)
{
    SoapTestPeer peer;
    reply(peer, "<c:saveCommentResumeResponse><c:return>true</c:return></c:saveCommentResumeResponse>");
    qk::test::PeerBinding<CommentServiceSoap12BindingProxy> twin(
        peer, serviceDescription(), "/hr/services/CommentService.CommentServiceHttpSoap11Endpoint/");
    ns5__CommentResumeVo vo;
    vo.id = t("cm1");
    _ns1__saveCommentResume req;
    req.commentResumeVo = &vo;
    _ns1__saveCommentResumeResponse resp;
    ASSERT_EQ(SOAP_OK, twin.proxy.saveCommentResume(&req, resp)) << twin.why();
    ASSERT_NE(nullptr, resp.return_);
    EXPECT_TRUE(*resp.return_);
    EXPECT_EQ(expectedElements("<c:saveCommentResume><c:commentResumeVo><t:id>cm1</t:id></c:commentResumeVo>"
                               "</c:saveCommentResume>",
                               handNamespaces()),
              bodyElements(peer.lastRequest().body));

    peer.setReply("", 202, "text/plain");
    _ns1__setGrantAccessManager grant;
    ASSERT_EQ(SOAP_OK, twin.proxy.setGrantAccessManager(&grant)) << twin.why();
    EXPECT_EQ(expectedElements("<c:setGrantAccessManager/>", handNamespaces()), bodyElements(peer.lastRequest().body));

    // The wrapper writes no element of its own, only the request's.
    struct soap* ctx = soap_new1(SOAP_XML_DEFAULTNS);
    qk::soap::prepareBinding(ctx, serviceDescription());
    std::ostringstream out;
    ctx->os = &out;
    __ns8__setGrantAccessManager wrapper;
    wrapper.ns1__setGrantAccessManager = &grant;
    ASSERT_EQ(SOAP_OK, soap_begin_send(ctx));
    ASSERT_EQ(SOAP_OK, soap_put___ns8__setGrantAccessManager(ctx, &wrapper, nullptr, nullptr));
    ASSERT_EQ(SOAP_OK, soap_end_send(ctx));
    EXPECT_NE(std::string::npos, out.str().find("setGrantAccessManager")) << out.str();
    EXPECT_EQ(std::string::npos, out.str().find("ns8:")) << out.str();
    soap_destroy(ctx);
    soap_end(ctx);
    soap_free(ctx);
}

// A binding given no endpoint posts to the service's default path on the
// configured service host; an empty endpoint is not replaced by it, and
// with no service host a binding given none fails at once, before any
// connection.
TEST(CommentWire, DefaultEndpointOnTheServiceHost)
{
    SoapTestPeer peer;
    reply(peer, "<c:deleteCommentResumeResponse><c:return>true</c:return></c:deleteCommentResumeResponse>");
    qk::soap::BindingOptions options = qk::soap::defaultBindingOptions();
    const std::string url = peer.url("/");
    options.serviceHost = url.substr(0, url.size() - 1);
    {
        CommentServiceSoap11BindingProxy proxy;
        qk::soap::prepareProxy(proxy, serviceDescription(), nullptr, options);
        _ns1__deleteCommentResume req;
        _ns1__deleteCommentResumeResponse resp;
        ASSERT_EQ(SOAP_OK, proxy.deleteCommentResume(&req, resp)) << qk::soap::errorText(&proxy);
        EXPECT_EQ("/hr/services/CommentService.CommentServiceHttpSoap11Endpoint/", peer.lastRequest().path());
        qk::test::expectSoap12Action(peer.lastRequest(), "\"urn:deleteCommentResume\"");
    }

    peer.clearRequests();
    {
        CommentServiceSoap11BindingProxy empty;
        qk::soap::prepareProxy(empty, serviceDescription(), "", options);
        _ns1__deleteCommentResume req;
        _ns1__deleteCommentResumeResponse resp;
        EXPECT_NE(SOAP_OK, empty.deleteCommentResume(&req, resp));
        EXPECT_NE(std::string::npos, qk::soap::errorText(&empty).find("The service endpoint is empty"))
            << qk::soap::errorText(&empty);
        EXPECT_TRUE(peer.requests().empty());
    }

    options.serviceHost.clear();
    CommentServiceSoap11BindingProxy none;
    qk::soap::prepareProxy(none, serviceDescription(), nullptr, options);
    _ns1__deleteCommentResume req;
    _ns1__deleteCommentResumeResponse resp;
    EXPECT_NE(SOAP_OK, none.deleteCommentResume(&req, resp));
    EXPECT_NE(std::string::npos, qk::soap::errorText(&none).find("No service endpoint")) << qk::soap::errorText(&none);
    EXPECT_TRUE(peer.requests().empty());
}

TEST(CommentWire, NamespaceTableUnderTheConfiguredDomain)
{
    CommentServiceSoap11BindingProxy proxy;
    qk::test::prepareUnderDomain(proxy, serviceDescription());
    const std::string svc = "http://impl.service.talentpool.hr.corp.test";
    EXPECT_EQ(qk::test::soap12Table({
                  {"ns2", "http://position.vo.business.qk.corp.test/xsd", ""},
                  // The manager packages carry no "business" segment.
                  {"ns3", "http://manager.talentpool.hr.corp.test/xsd", ""},
                  {"ns4", "http://manager.recruitment.hr.corp.test/xsd", ""},
                  {"ns5", "http://talentpool.vo.business.qk.corp.test/xsd", ""},
                  {"ns6", "http://manager.userinfo.hr.corp.test/xsd", ""},
                  {"ns7", svc + "/CommentServiceSoap11Binding", ""},
                  {"ns1", svc, ""},
                  {"ns8", svc + "/CommentServiceSoap12Binding", ""},
              }),
              qk::test::namespaceRows(proxy));
    EXPECT_EQ(2, proxy.version);
}

} // namespace
