// The resume comment binding on the wire (SOAP 1.2, classes without a
// common root): requests compared element by element with hand-written
// XML, hand-written answers read into the right fields, failing peers and
// the namespace table.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CommentServiceClient.h"
#include "WireChecks.h"
#include "SoapTestPeer.h"

using namespace CommentService;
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
