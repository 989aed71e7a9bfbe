// The resume update and interview message bindings on the wire (SOAP 1.2):
// their requests against hand-written XML (the one-way manager setter and
// its literal content included), the pairs and counts read back, the
// interview message without a common root, failing peers and the
// namespace tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterviewMessageServiceClient.h"
#include "RecruitWire.h"
#include "UpdatableResumeServiceClient.h"

using namespace qk::test::recruit;
using qk::test::bodyElements;
using qk::test::expectedElements;
using qk::test::SoapTestPeer;
using qk::test::str;
using qk::test::t;

namespace {

const char* const kUpdatablePath = "/hr/services/UpdatableResumeService.UpdatableResumeServiceHttpSoap11Endpoint/";
const char* const kInterviewPath = "/hr/services/InterviewMessageService.InterviewMessageServiceHttpSoap11Endpoint/";

struct Updatable : qk::test::PeerBinding<UpdatableResumeService::UpdatableResumeServiceSoap11BindingProxy>
{
    explicit Updatable(SoapTestPeer& peer)
        : PeerBinding(peer, UpdatableResumeService::serviceDescription(), kUpdatablePath)
    {
    }
};

struct Interview : qk::test::PeerBinding<InterviewMessageService::InterviewMessageServiceSoap11BindingProxy>
{
    explicit Interview(SoapTestPeer& peer)
        : PeerBinding(peer, InterviewMessageService::serviceDescription(), kInterviewPath)
    {
    }
};

void reply(SoapTestPeer& peer, const std::string& service, const std::string& body)
{
    qk::test::replySoap12(peer, body, handNamespaces(service));
}

TEST(UpdatableWire, Requests)
{
    using namespace UpdatableResumeService;
    SoapTestPeer peer;
    const std::string ns = handNamespaces(kTalentpoolSvc);
    auto expectSent = [&](const std::string& xml, const char* action) {
        const auto sent = peer.lastRequest();
        EXPECT_EQ(expectedElements(xml, ns), bodyElements(sent.body)) << sent.body;
        EXPECT_NE(std::string::npos, sent.header("Content-Type").find(std::string("action=\"urn:") + action + "\""));
    };
    {
        reply(peer, kTalentpoolSvc, "<s:getUpdatableResumeCountResponse/>");
        Updatable b(peer);
        _ns1__getUpdatableResumeCount req;
        req.hrId = t("h1");
        _ns1__getUpdatableResumeCountResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getUpdatableResumeCount(&req, resp)) << b.why();
        expectSent("<s:getUpdatableResumeCount><s:hrId>h1</s:hrId></s:getUpdatableResumeCount>",
                   "getUpdatableResumeCount");
    }
    {
        int one = 1, ten = 10;
        LONG64 total = 12, pages = 2;
        ns10__HrPageVo page;
        page.pageNo = &one;
        page.pageSize = &ten;
        page.totalCount = &total;
        page.totalPages = &pages;
        reply(peer, kTalentpoolSvc, "<s:getUpdatableResumeResponse/>");
        Updatable b(peer);
        _ns1__getUpdatableResume req;
        req.hrId = t("h1");
        req.pageVo = &page;
        _ns1__getUpdatableResumeResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getUpdatableResume(&req, resp)) << b.why();
        expectSent(
            "<s:getUpdatableResume><s:hrId>h1</s:hrId><s:pageVo xsi:type=\"r:HrPageVo\"><r:pageNo>1</r:pageNo><r:pageSize>10</r:pageSize>"
            "<r:totalCount>12</r:totalCount><r:totalPages>2</r:totalPages></s:pageVo></s:getUpdatableResume>",
            "getUpdatableResume");
    }
    // One entry per chosen pair, only its four ids; a null entry left out;
    // an empty list gives the bare element.
    {
        ns12__UpdatableResumeVo pair;
        pair.id = t("b1");
        pair.tprId = t("q1");
        pair.resId = t("r1");
        pair.targetResId = t("r7");
        ns12__UpdatableResumeVo* pairs[] = {&pair, nullptr};
        reply(peer, kTalentpoolSvc, "<s:updateResumeResponse/>");
        Updatable b(peer);
        _ns1__updateResume req;
        req.__sizeupdatableResumeVos = 2;
        req.updatableResumeVos = pairs;
        _ns1__updateResumeResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.updateResume(&req, resp)) << b.why();
        expectSent(
            "<s:updateResume><s:updatableResumeVos xsi:type=\"tp:UpdatableResumeVo\"><tp:id>b1</tp:id><tp:resId>r1</tp:resId>"
            "<tp:targetResId>r7</tp:targetResId><tp:tprId>q1</tp:tprId></s:updatableResumeVos>"
            "</s:updateResume>",
            "updateResume");
        _ns1__updateResume none;
        ASSERT_EQ(SOAP_OK, b.proxy.updateResume(&none, resp)) << b.why();
        expectSent("<s:updateResume/>", "updateResume");
    }
    // The one-way setter: the manager's literal content goes out unchanged
    // and the call ends at the empty HTTP answer.
    {
        ns2__UpdatableResumeManager manager;
        manager.__item = t("<limit>5</limit><note>a&amp;b</note>");
        peer.setReply("", 202, "text/plain");
        Updatable b(peer);
        _ns1__setUpdatableResumeManager req;
        req.updatableResumeManager = &manager;
        ASSERT_EQ(SOAP_OK, b.proxy.setUpdatableResumeManager(&req)) << b.why();
        const auto sent = peer.lastRequest();
        EXPECT_NE(std::string::npos, sent.body.find("<limit>5</limit><note>a&amp;b</note>")) << sent.body;
        const auto elements = bodyElements(sent.body);
        ASSERT_GE(elements.size(), 2u) << sent.body;
        EXPECT_EQ("1 {" + kTalentpoolSvc + "}setUpdatableResumeManager", elements[0]);
        EXPECT_EQ(0u, elements[1].find("2 {" + kTalentpoolSvc + "}updatableResumeManager")) << elements[1];
        EXPECT_NE(std::string::npos, sent.header("Content-Type").find("action=\"urn:setUpdatableResumeManager\""));
    }
}

TEST(UpdatableWire, CountsAndPairs)
{
    using namespace UpdatableResumeService;
    SoapTestPeer peer;
    for (const char* content : {"", "<s:return xsi:nil=\"true\"/>"}) {
        reply(peer, kTalentpoolSvc,
              std::string("<s:getUpdatableResumeCountResponse>") + content + "</s:getUpdatableResumeCountResponse>");
        Updatable b(peer);
        _ns1__getUpdatableResumeCount req;
        _ns1__getUpdatableResumeCountResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getUpdatableResumeCount(&req, resp)) << b.why();
        EXPECT_EQ(nullptr, resp.return_) << content;
    }
    // Pairs: a complete one, a nil one, one without the newer resume; the
    // page has no job-site page states (an unknown child to this form).
    reply(
        peer, kTalentpoolSvc,
        "<s:getUpdatableResumeResponse><s:return><r:pageNo>1</r:pageNo><r:cjolVo><r:pageCount>3</r:pageCount></r:cjolVo>"
        "<r:updatableResumeVos><tp:tprId>q1</tp:tprId><tp:id>b1</tp:id>"
        "<tp:canUpdateResumeVo><sy:id>r7</sy:id><sy:resumeName>新&lt;版&gt;</sy:resumeName></tp:canUpdateResumeVo>"
        "<tp:needUpdateResumeVo><sy:id>r1</sy:id></tp:needUpdateResumeVo></r:updatableResumeVos>"
        "<r:updatableResumeVos xsi:nil=\"true\"/>"
        "<r:updatableResumeVos><tp:tprId>q2</tp:tprId><tp:needUpdateResumeVo><sy:id>r2</sy:id>"
        "</tp:needUpdateResumeVo></r:updatableResumeVos><r:totalCount>3</r:totalCount></s:return>"
        "</s:getUpdatableResumeResponse>");
    {
        Updatable b(peer);
        _ns1__getUpdatableResume req;
        _ns1__getUpdatableResumeResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getUpdatableResume(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        EXPECT_EQ(3, *resp.return_->totalCount);
        ASSERT_NE(nullptr, resp.return_->__item);
        EXPECT_NE(std::string::npos, std::string(resp.return_->__item).find("cjolVo"));
        ASSERT_EQ(3, resp.return_->__sizeupdatableResumeVos);
        const ns12__UpdatableResumeVo* first = resp.return_->updatableResumeVos[0];
        EXPECT_EQ("新<版>", str(first->canUpdateResumeVo->resumeName));
        EXPECT_EQ("r1", str(first->needUpdateResumeVo->id));
        EXPECT_EQ(nullptr, resp.return_->updatableResumeVos[1]);
        EXPECT_EQ(nullptr, resp.return_->updatableResumeVos[2]->canUpdateResumeVo);
    }
    reply(peer, kTalentpoolSvc, "<s:updateResumeResponse><s:return>true</s:return></s:updateResumeResponse>");
    {
        Updatable b(peer);
        _ns1__updateResume req;
        _ns1__updateResumeResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.updateResume(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        EXPECT_TRUE(*resp.return_);
    }
}

TEST(UpdatableWire, FailingPeersAndNamespaces)
{
    using namespace UpdatableResumeService;
    qk::test::expectPeerFailures(serviceDescription(),
                                 &UpdatableResumeServiceSoap11BindingProxy::getUpdatableResumeCount, kUpdatablePath,
                                 "<s:getUpdatableResumeCountResponse xmlns:s=\"" + kTalentpoolSvc + "\"/>");
    UpdatableResumeServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), "http://127.0.0.1:1/", qk::soap::builtinBindingOptions());
    EXPECT_EQ(qk::test::soap12Table({
                  {"ns2", pkg("manager.talentpool.hr"), ""},
                  {"ns3", pkg("system.vo.business.qk"), ""},
                  {"ns4", pkg("user.vo.business.qk"), ""},
                  {"ns5", pkg("resume.entity.business.qk"), ""},
                  {"ns6", pkg("position.vo.business.qk"), ""},
                  {"ns7", pkg("sychronous.vo.business.qk"), ""},
                  {"ns8", pkg("favoritesCatalog.vo.business.qk"), ""},
                  {"ns9", pkg("entity.business.qk"), ""},
                  {"ns10", pkg("resume.vo.business.qk"), ""},
                  {"ns11", pkg("recruitment.vo.business.qk"), ""},
                  {"ns12", pkg("talentpool.vo.business.qk"), ""},
                  {"ns13", kTalentpoolSvc + "/UpdatableResumeServiceSoap11Binding", ""},
                  {"ns1", kTalentpoolSvc, ""},
                  {"ns14", kTalentpoolSvc + "/UpdatableResumeServiceSoap12Binding", ""},
              }),
              qk::test::namespaceRows(proxy));
    EXPECT_EQ(2, proxy.version);
}

TEST(InterviewWire, RequestsAndAnswers)
{
    using namespace InterviewMessageService;
    SoapTestPeer peer;
    const std::string ns = handNamespaces(kRecruitmentSvc);
    // The message carries no xsi:type of its own; an empty text is sent as
    // an empty element, a null one left out.
    {
        ns2__InterviewMessageVo m;
        m.pcId = t("y1");
        m.interviewedFlag = t("0");
        m.unInterviewReason = t("临时\"出差\"");
        m.eliminatedReason = t("");
        reply(peer, kRecruitmentSvc, "<s:saveInterviewMessageResponse/>");
        Interview b(peer);
        _ns1__saveInterviewMessage req;
        req.interviewMessageVo = &m;
        _ns1__saveInterviewMessageResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.saveInterviewMessage(&req, resp)) << b.why();
        const auto sent = peer.lastRequest();
        EXPECT_EQ(expectedElements("<s:saveInterviewMessage><s:interviewMessageVo><rc:eliminatedReason/>"
                                   "<rc:interviewedFlag>0</rc:interviewedFlag><rc:pcId>y1</rc:pcId>"
                                   "<rc:unInterviewReason>临时\"出差\"</rc:unInterviewReason>"
                                   "</s:interviewMessageVo></s:saveInterviewMessage>",
                                   ns),
                  bodyElements(sent.body))
            << sent.body;
        EXPECT_NE(std::string::npos, sent.header("Content-Type").find("action=\"urn:saveInterviewMessage\""));
        _ns1__saveInterviewMessage empty;
        ASSERT_EQ(SOAP_OK, b.proxy.saveInterviewMessage(&empty, resp)) << b.why();
        EXPECT_EQ(expectedElements("<s:saveInterviewMessage/>", ns), bodyElements(peer.lastRequest().body));
    }
    {
        reply(peer, kRecruitmentSvc, "<s:getInterviewMessageResponse/>");
        Interview b(peer);
        _ns1__getInterviewMessage req;
        req.hrId = t("h1");
        req.resId = t("r1");
        _ns1__getInterviewMessageResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getInterviewMessage(&req, resp)) << b.why();
        EXPECT_EQ(expectedElements("<s:getInterviewMessage><s:resId>r1</s:resId><s:hrId>h1</s:hrId>"
                                   "</s:getInterviewMessage>",
                                   ns),
                  bodyElements(peer.lastRequest().body));
        EXPECT_EQ(nullptr, resp.return_);
    }
    // Fields in any order, the first of two kept; without a common root an
    // unknown element is skipped and the fields after it are still read.
    reply(peer, kRecruitmentSvc,
          "<s:getInterviewMessageResponse><s:return><rc:unInterviewReason>堵车</rc:unInterviewReason>"
          "<rc:future><x/></rc:future><rc:pcId>y1</rc:pcId><rc:pcId>y2</rc:pcId>"
          "<rc:interviewTime>2024-04-01 10:00</rc:interviewTime></s:return></s:getInterviewMessageResponse>");
    {
        Interview b(peer);
        _ns1__getInterviewMessage req;
        _ns1__getInterviewMessageResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getInterviewMessage(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        EXPECT_EQ("y1", str(resp.return_->pcId));
        EXPECT_EQ("堵车", str(resp.return_->unInterviewReason));
        EXPECT_EQ("2024-04-01 10:00", str(resp.return_->interviewTime));
        EXPECT_EQ(nullptr, resp.return_->id);
    }
    qk::test::expectFlagAnswers({{"<s:return>true</s:return>", SOAP_OK, 1},
                                 {"<s:return>1</s:return>", SOAP_OK, 1},
                                 {"<s:return>false</s:return>", SOAP_OK, 0},
                                 {"<s:return>0</s:return>", SOAP_OK, 0},
                                 {"", SOAP_OK, -1},
                                 {"<s:return xsi:nil=\"true\"/>", SOAP_OK, -1},
                                 {"<s:return>yes</s:return>", SOAP_TYPE, -1}},
                                [&](const std::string& content, int* value) {
                                    reply(peer, kRecruitmentSvc,
                                          "<s:saveInterviewMessageResponse>" + content
                                              + "</s:saveInterviewMessageResponse>");
                                    Interview b(peer);
                                    _ns1__saveInterviewMessage req;
                                    _ns1__saveInterviewMessageResponse resp;
                                    const int status = b.proxy.saveInterviewMessage(&req, resp);
                                    *value = resp.return_ ? int(*resp.return_) : -1;
                                    return status;
                                });
}

TEST(InterviewWire, FailingPeersAndNamespaces)
{
    using namespace InterviewMessageService;
    qk::test::expectPeerFailures(serviceDescription(), &InterviewMessageServiceSoap11BindingProxy::saveInterviewMessage,
                                 kInterviewPath,
                                 "<s:saveInterviewMessageResponse xmlns:s=\"" + kRecruitmentSvc + "\"/>");
    InterviewMessageServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), "http://127.0.0.1:1/", qk::soap::builtinBindingOptions());
    EXPECT_EQ(qk::test::soap12Table({
                  {"ns2", pkg("recruitment.vo.business.qk"), ""},
                  {"ns3", kRecruitmentSvc + "/InterviewMessageServiceSoap11Binding", ""},
                  {"ns1", kRecruitmentSvc, ""},
                  {"ns4", kRecruitmentSvc + "/InterviewMessageServiceSoap12Binding", ""},
              }),
              qk::test::namespaceRows(proxy));
    EXPECT_EQ(2, proxy.version);
}

// The SOAP 1.2 twin binding (ns4) sends through its own wrappers, to the
// default endpoint when given none, the same message as the first: the
// message without a type of its own.
TEST(InterviewWire, TwinBindingSendsTheSameMessage)
{
    using namespace InterviewMessageService;
    ns2__InterviewMessageVo m;
    m.pcId = t("y1");
    m.interviewedFlag = t("1");
    qk::test::expectTwinSendsAlike<InterviewMessageServiceSoap11BindingProxy,
                                   InterviewMessageServiceSoap12BindingProxy>(
        serviceDescription(),
        SoapTestPeer::envelope(
            "<s:saveInterviewMessageResponse><s:return>true</s:return></s:saveInterviewMessageResponse>", 2,
            handNamespaces(kRecruitmentSvc)),
        200, [&](auto& proxy) {
            _ns1__saveInterviewMessage req;
            req.interviewMessageVo = &m;
            _ns1__saveInterviewMessageResponse resp;
            const int rc = proxy.saveInterviewMessage(&req, resp);
            return rc == SOAP_OK && !(resp.return_ && *resp.return_) ? SOAP_NO_DATA : rc;
        });
}

} // namespace
