// The rebate and web login bindings on the wire (SOAP 1.2, classes without
// a common base): requests compared element by element with hand-written
// XML, hand-written answers, the empty user-information manager of the
// one-way setter, the login result with its cookies, failures and the
// namespace tables.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ExtrasWire.h"
#include "RewardServiceClient.h"
#include "WebLoginServiceClient.h"

using namespace qk::test::extras;

namespace {

const char* const kRewardPath = "/services/RewardService.RewardServiceHttpSoap11Endpoint/";
const char* const kLoginPath = "/hr_basicbusiness/services/WebLoginService.WebLoginServiceHttpSoap11Endpoint/";

using Reward = Binding<RewardService::RewardServiceSoap11BindingProxy>;
using Login = Binding<WebLoginService::WebLoginServiceSoap11BindingProxy>;

// ----------------------------------------------------------------- rebate

// Without a way the user id goes alone; the one-way setter sends an empty
// element, with or without its manager (which has no members).
TEST(RewardWire, RequestsOfTheThreeOperations)
{
    using namespace RewardService;
    using Proxy = RewardServiceSoap11BindingProxy;
    auto update = [](const char* way) {
        return [way](Proxy& p) {
            _ns1__updateRebateWay req;
            req.hrId = t("h-1");
            req.rebateWay = t(way);
            _ns1__updateRebateWayResponse resp;
            return p.updateRebateWay(&req, resp);
        };
    };
    auto set = [](bool withManager) {
        return [withManager](Proxy& p) {
            ns2__UserInfoManager manager;
            _ns1__setUserInfoManager req;
            req.userInfoManager = withManager ? &manager : nullptr;
            return p.setUserInfoManager(&req);
        };
    };
    qk::test::expectRequests<Proxy>(
        serviceDescription(), kRewardPath, handNamespaces(kRewardNs), "s",
        {{"updateRebateWay", update("2"),
          "<s:updateRebateWay><s:hrId>h-1</s:hrId><s:rebateWay>2</s:rebateWay></s:updateRebateWay>"},
         {"updateRebateWay", update(nullptr), "<s:updateRebateWay><s:hrId>h-1</s:hrId></s:updateRebateWay>"},
         {"getRebateWay",
          [](Proxy& p) {
              _ns1__getRebateWay req;
              req.hrId = t("h-1");
              _ns1__getRebateWayResponse resp;
              return p.getRebateWay(&req, resp);
          },
          "<s:getRebateWay><s:hrId>h-1</s:hrId></s:getRebateWay>"},
         {"setUserInfoManager", set(false), "<s:setUserInfoManager/>"},
         {"setUserInfoManager", set(true), "<s:setUserInfoManager><s:userInfoManager/></s:setUserInfoManager>"}});
}

TEST(RewardWire, AnswersOfTheWayAndTheChange)
{
    using namespace RewardService;
    struct Way
    {
        std::string content;
        const char* way; // nullptr: none
    } ways[] = {
        {"<s:return>2</s:return>", "2"},
        {"<s:return></s:return>", ""}, // an empty way, not none
        {"<s:return/>", ""},
        {"", nullptr},
        {"<s:return xsi:nil=\"true\"/>", nullptr},
        {"<s:other>x</s:other><s:return>3</s:return><s:return>4</s:return>", "3"},
    };
    for (const Way& w : ways) {
        SoapTestPeer peer;
        peer.setReply(answer(kRewardNs, "<s:getRebateWayResponse>" + w.content + "</s:getRebateWayResponse>"));
        Reward b(serviceDescription(), peer.url(kRewardPath));
        _ns1__getRebateWay req;
        _ns1__getRebateWayResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getRebateWay(&req, resp)) << w.content << ": " << b.why();
        EXPECT_EQ(str(w.way), str(resp.return_)) << w.content;
    }

    qk::test::expectFlagAnswers(
        {{"<s:return>1</s:return>", SOAP_OK, 1},
         {"<s:return>false</s:return>", SOAP_OK, 0},
         {"", SOAP_OK, -1},
         {"<s:return>abc</s:return>", SOAP_TYPE, -1}},
        [](const std::string& content, int* value) {
            SoapTestPeer peer;
            peer.setReply(answer(kRewardNs, "<s:updateRebateWayResponse>" + content + "</s:updateRebateWayResponse>"));
            Reward b(serviceDescription(), peer.url(kRewardPath));
            _ns1__updateRebateWay req;
            _ns1__updateRebateWayResponse resp;
            const int rc = b.proxy.updateRebateWay(&req, resp);
            *value = resp.return_ ? int(*resp.return_) : -1;
            return rc;
        });
}

// A server reading the one-way message: the manager has no members, so
// whatever it holds is skipped.
TEST(RewardWire, ManagerWithoutMembersSkipsItsContent)
{
    using namespace RewardService;
    SoapTestPeer peer;
    peer.setReply(answer(kRewardNs, "<s:setUserInfoManager><s:userInfoManager><um:a><um:b>1</um:b></um:a>"
                                    "</s:userInfoManager></s:setUserInfoManager>"));
    Reward b(serviceDescription(), peer.url(kRewardPath));
    _ns1__setUserInfoManager none;
    ASSERT_EQ(SOAP_OK, b.proxy.send_setUserInfoManager(&none)) << b.why();
    __ns3__setUserInfoManager got;
    ASSERT_EQ(SOAP_OK, b.proxy.recv_setUserInfoManager(got)) << b.why();
    ASSERT_NE(nullptr, got.ns1__setUserInfoManager);
    EXPECT_NE(nullptr, got.ns1__setUserInfoManager->userInfoManager);
}

// ------------------------------------------------------------- web login

// The check code travels as UTF-8 text; nothing names an account or a
// password.
TEST(WebLoginWire, CheckCodeAndLoginRequests)
{
    using namespace WebLoginService;
    using Proxy = WebLoginServiceSoap11BindingProxy;
    qk::test::expectRequests<Proxy>(
        serviceDescription(), kLoginPath, handNamespaces(kSitesNs), "s",
        {{"getRelatedWebCheckCode",
          [](Proxy& p) {
              _ns1__getRelatedWebCheckCode req;
              req.url = t("http://www.cjol.example.com/checkcode?token=a&b=1");
              _ns1__getRelatedWebCheckCodeResponse resp;
              return p.getRelatedWebCheckCode(&req, resp);
          },
          "<s:getRelatedWebCheckCode><s:url>http://www.cjol.example.com/checkcode?token=a&amp;b=1</s:url>"
          "</s:getRelatedWebCheckCode>"},
         {"login",
          [](Proxy& p) {
              int site = 1;
              _ns1__login req;
              req.hrId = t("h-1");
              req.type = &site;
              req.macAdd = t("00:11:22:33:44:55");
              req.checkcode = t("验证 7K");
              _ns1__loginResponse resp;
              return p.login(&req, resp);
          },
          "<s:login><s:hrId>h-1</s:hrId><s:type>1</s:type><s:macAdd>00:11:22:33:44:55</s:macAdd>"
          "<s:checkcode>验证 7K</s:checkcode></s:login>"}});
}

TEST(WebLoginWire, LoginResultsAndCheckCodePictures)
{
    using namespace WebLoginService;
    struct Case
    {
        std::string content;
        int rc;
        int code;                         // INT_MIN: none
        const char* message;              // nullptr: none
        std::vector<std::string> cookies; // "name=value/type", "<nil>"
    } cases[] = {
        {"<lt:cookies><lt:name>JSESSIONID</lt:name><lt:value>a\"b</lt:value><lt:type>1</lt:type></lt:cookies>"
         "<lt:returnCode>200</lt:returnCode>"
         "<lt:cookies xsi:nil=\"true\"/>"
         "<lt:returnMsg>登录成功</lt:returnMsg>"
         "<lt:cookies><lt:value>x</lt:value><lt:name>site</lt:name></lt:cookies>",
         SOAP_OK,
         200,
         "登录成功",
         {"JSESSIONID=a\"b/1", "<nil>", "site=x/-"}},
        {"<lt:returnCode>200</lt:returnCode>", SOAP_OK, 200, nullptr, {}},
        {"<lt:returnCode>-44</lt:returnCode>", SOAP_OK, -44, nullptr, {}},
        {"<lt:returnMsg>未绑定\n该网站</lt:returnMsg>", SOAP_OK, INT_MIN, "未绑定\n该网站", {}},
        {"<lt:returnCode>ok</lt:returnCode>", SOAP_TYPE, INT_MIN, nullptr, {}},
        {"<lt:returnCode>99999999999</lt:returnCode>", SOAP_TYPE, INT_MIN, nullptr, {}},
    };
    for (const Case& c : cases) {
        SoapTestPeer peer;
        peer.setReply(answer(kSitesNs, "<s:loginResponse><s:return>" + c.content + "</s:return></s:loginResponse>"));
        Login b(serviceDescription(), peer.url(kLoginPath));
        _ns1__login req;
        _ns1__loginResponse resp;
        ASSERT_EQ(c.rc, b.proxy.login(&req, resp)) << c.content << ": " << b.why();
        if (c.rc != SOAP_OK)
            continue;
        const ns2__WebLoginResultVo* r = resp.return_;
        ASSERT_NE(nullptr, r) << c.content;
        if (c.code == INT_MIN) {
            EXPECT_EQ(nullptr, r->returnCode) << c.content;
        } else {
            ASSERT_NE(nullptr, r->returnCode) << c.content;
            EXPECT_EQ(c.code, *r->returnCode) << c.content;
        }
        EXPECT_EQ(str(c.message), str(r->returnMsg));
        std::vector<std::string> cookies;
        for (int i = 0; i < r->__sizecookies; ++i) {
            const ns2__CookieVo* k = r->cookies[i];
            cookies.push_back(!k ? "<nil>"
                                 : str(k->name) + "=" + str(k->value) + "/"
                                       + (k->type ? std::to_string(*k->type) : std::string("-")));
        }
        EXPECT_EQ(c.cookies, cookies) << c.content;
        if (c.cookies.empty()) {
            EXPECT_EQ(nullptr, r->cookies);
        }
    }

    struct Picture
    {
        const char* content;
        int bytes; // -1: none
    } pictures[] = {
        {"<s:return>iVBORw0KGgo=</s:return>", 8},
        {"<s:return>R0lGODlh</s:return>", 6},
        {"<s:return></s:return>", 0},
        {"", -1},
    };
    for (const Picture& p : pictures) {
        SoapTestPeer peer;
        peer.setReply(answer(kSitesNs, std::string("<s:getRelatedWebCheckCodeResponse>") + p.content
                                           + "</s:getRelatedWebCheckCodeResponse>"));
        Login b(serviceDescription(), peer.url(kLoginPath));
        _ns1__getRelatedWebCheckCode req;
        _ns1__getRelatedWebCheckCodeResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getRelatedWebCheckCode(&req, resp)) << p.content << ": " << b.why();
        if (p.bytes < 0) {
            EXPECT_EQ(nullptr, resp.return_);
        } else {
            ASSERT_NE(nullptr, resp.return_) << p.content;
            EXPECT_EQ(p.bytes, resp.return_->__size) << p.content;
        }
    }
}

// ------------------------------------------------------ shared behaviours

// Failing peers, each with the status stock gSOAP 2.8.124 gives, for both
// bindings; the one-way setter on a refused connection.
TEST(RewardLoginWire, FailingPeers)
{
    qk::test::expectPeerFailures(WebLoginService::serviceDescription(),
                                 &WebLoginService::WebLoginServiceSoap11BindingProxy::login, kLoginPath,
                                 "<s:loginResponse xmlns:s=\"" + kSitesNs + "\"/>");
    qk::test::expectPeerFailures(RewardService::serviceDescription(),
                                 &RewardService::RewardServiceSoap11BindingProxy::getRebateWay, kRewardPath,
                                 "<s:getRebateWayResponse xmlns:s=\"" + kRewardNs + "\"/>");
    Reward refused(RewardService::serviceDescription(), refusingUrl(kRewardPath));
    RewardService::_ns1__setUserInfoManager set;
    EXPECT_EQ(SOAP_TCP_ERROR, refused.proxy.setUserInfoManager(&set));
}

TEST(RewardLoginWire, NamespaceTablesUnderTheConfiguredDomain)
{
    auto pkg = [](const char* p) { return qk::test::pkg(p, "corp.test"); };

    const std::string reward = "http://impl.service.userinfo.hr.corp.test";
    const std::vector<NamespaceRow> wantReward = qk::test::soap12Table(
        {{"ns2", pkg("userinfo.manager.business.qk"), ""},
         {"ns3", reward + "/RewardServiceSoap11Binding", ""},
         {"ns1", reward, ""},
         {"ns4", reward + "/RewardServiceSoap12Binding", ""}});
    RewardService::RewardServiceSoap11BindingProxy r;
    qk::test::prepareUnderDomain(r, RewardService::serviceDescription());
    EXPECT_EQ(wantReward, namespaceRows(r));
    EXPECT_EQ(2, r.version);

    const std::string login = "http://impl.service.logintrack.hr.corp.test";
    const std::vector<NamespaceRow> wantLogin = qk::test::soap12Table(
        {{"ns2", pkg("logintrack.vo.business.qk"), ""},
         {"ns3", login + "/WebLoginServiceSoap11Binding", ""},
         {"ns1", login, ""},
         {"ns4", login + "/WebLoginServiceSoap12Binding", ""}});
    WebLoginService::WebLoginServiceSoap11BindingProxy l;
    qk::test::prepareUnderDomain(l, WebLoginService::serviceDescription());
    EXPECT_EQ(wantLogin, namespaceRows(l));
    EXPECT_EQ(2, l.version);
}

// Each service's SOAP 1.2 twin binding (rebate ns4, web login ns4) sends
// through its own wrappers, to the default endpoint when given none, the
// same messages as the first, the rebate's one-way setter included.
TEST(RewardLoginWire, TwinBindingsSendTheSameMessages)
{
    {
        using namespace RewardService;
        qk::test::expectTwinSendsAlike<RewardServiceSoap11BindingProxy, RewardServiceSoap12BindingProxy>(
            serviceDescription(),
            answer(kRewardNs, "<s:updateRebateWayResponse><s:return>true</s:return></s:updateRebateWayResponse>"), 200,
            [](auto& proxy) {
                _ns1__updateRebateWay req;
                req.hrId = t("h-1");
                req.rebateWay = t("2");
                _ns1__updateRebateWayResponse resp;
                const int rc = proxy.updateRebateWay(&req, resp);
                return rc == SOAP_OK && !(resp.return_ && *resp.return_) ? SOAP_NO_DATA : rc;
            });
        qk::test::expectTwinSendsAlike<RewardServiceSoap11BindingProxy, RewardServiceSoap12BindingProxy>(
            serviceDescription(), "", 202, [](auto& proxy) {
                ns2__UserInfoManager manager;
                _ns1__setUserInfoManager req;
                req.userInfoManager = &manager;
                return proxy.setUserInfoManager(&req);
            });
    }
    {
        using namespace WebLoginService;
        qk::test::expectTwinSendsAlike<WebLoginServiceSoap11BindingProxy, WebLoginServiceSoap12BindingProxy>(
            serviceDescription(), answer(kSitesNs, "<s:loginResponse/>"), 200, [](auto& proxy) {
                int site = 1;
                _ns1__login req;
                req.hrId = t("h-1");
                req.type = &site;
                req.macAdd = t("00-11");
                req.checkcode = t("ab12");
                _ns1__loginResponse resp;
                return proxy.login(&req, resp);
            });
    }
}

} // namespace
