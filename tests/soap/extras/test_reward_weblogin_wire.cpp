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
using qk::test::bodyElements;
using qk::test::NamespaceRow;
using qk::test::namespaceRows;
using qk::test::SoapTestPeer;

namespace {

const char *const kRewardPath = "/services/RewardService.RewardServiceHttpSoap11Endpoint/";
const char *const kLoginPath = "/hr_basicbusiness/services/WebLoginService.WebLoginServiceHttpSoap11Endpoint/";

using Reward = Binding<RewardService::RewardServiceSoap11BindingProxy>;
using Login = Binding<WebLoginService::WebLoginServiceSoap11BindingProxy>;

// ----------------------------------------------------------------- rebate

TEST(RewardWire, RequestsOfTheThreeOperations)
{
    using namespace RewardService;
    SoapTestPeer peer;
    Reward b(serviceDescription(), peer.url(kRewardPath));

    peer.setReply(answer(kRewardNs, "<s:updateRebateWayResponse><s:return>true</s:return></s:updateRebateWayResponse>"));
    _ns1__updateRebateWay update;
    update.hrId = s("h-1");
    update.rebateWay = s("2");
    _ns1__updateRebateWayResponse updated;
    ASSERT_EQ(SOAP_OK, b.proxy.updateRebateWay(&update, updated)) << b.why();
    auto sent = peer.lastRequest();
    EXPECT_EQ(kRewardPath, sent.path());
    EXPECT_NE(std::string::npos, sent.header("Content-Type").find("action=\"urn:updateRebateWay\""));
    EXPECT_EQ(expected(kRewardNs, "<s:updateRebateWay><s:hrId>h-1</s:hrId><s:rebateWay>2</s:rebateWay>"
                                  "</s:updateRebateWay>"),
              bodyElements(sent.body));
    // Without a way the user id goes alone; nothing carries an xsi:type.
    update.rebateWay = nullptr;
    ASSERT_EQ(SOAP_OK, b.proxy.updateRebateWay(&update, updated)) << b.why();
    EXPECT_EQ(expected(kRewardNs, "<s:updateRebateWay><s:hrId>h-1</s:hrId></s:updateRebateWay>"),
              bodyElements(peer.lastRequest().body));

    peer.setReply(answer(kRewardNs, "<s:getRebateWayResponse/>"));
    _ns1__getRebateWay get;
    get.hrId = s("h-1");
    _ns1__getRebateWayResponse got;
    ASSERT_EQ(SOAP_OK, b.proxy.getRebateWay(&get, got)) << b.why();
    EXPECT_EQ(expected(kRewardNs, "<s:getRebateWay><s:hrId>h-1</s:hrId></s:getRebateWay>"),
              bodyElements(peer.lastRequest().body));

    // The one-way setter: an empty element, with or without the manager.
    peer.setReply("", 202);
    _ns1__setUserInfoManager set;
    ASSERT_EQ(SOAP_OK, b.proxy.setUserInfoManager(&set)) << b.why();
    EXPECT_EQ(expected(kRewardNs, "<s:setUserInfoManager/>"), bodyElements(peer.lastRequest().body));
    ns2__UserInfoManager manager;
    set.userInfoManager = &manager;
    ASSERT_EQ(SOAP_OK, b.proxy.setUserInfoManager(&set)) << b.why();
    EXPECT_EQ(expected(kRewardNs, "<s:setUserInfoManager><s:userInfoManager/></s:setUserInfoManager>"),
              bodyElements(peer.lastRequest().body));
    EXPECT_NE(std::string::npos, peer.lastRequest().header("Content-Type").find("action=\"urn:setUserInfoManager\""));
}

TEST(RewardWire, AnswersOfTheWayAndTheChange)
{
    using namespace RewardService;
    struct Way
    {
        std::string content;
        const char *way; // nullptr: none
    } ways[] = {
        {"<s:return>2</s:return>", "2"},
        {"<s:return></s:return>", ""}, // an empty way, not none
        {"<s:return/>", ""},
        {"", nullptr},
        {"<s:return xsi:nil=\"true\"/>", nullptr},
        {"<s:other>x</s:other><s:return>3</s:return><s:return>4</s:return>", "3"},
    };
    for (const Way &w : ways) {
        SoapTestPeer peer;
        peer.setReply(answer(kRewardNs, "<s:getRebateWayResponse>" + w.content + "</s:getRebateWayResponse>"));
        Reward b(serviceDescription(), peer.url(kRewardPath));
        _ns1__getRebateWay req;
        _ns1__getRebateWayResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getRebateWay(&req, resp)) << w.content << ": " << b.why();
        EXPECT_EQ(str(w.way), str(resp.return_)) << w.content;
    }

    struct Change
    {
        const char *content;
        int rc;
        int value; // -1: none
    } changes[] = {
        {"<s:return>1</s:return>", SOAP_OK, 1},
        {"<s:return>false</s:return>", SOAP_OK, 0},
        {"", SOAP_OK, -1},
        {"<s:return>abc</s:return>", SOAP_TYPE, -1},
    };
    for (const Change &c : changes) {
        SoapTestPeer peer;
        peer.setReply(answer(kRewardNs, std::string("<s:updateRebateWayResponse>") + c.content
                                            + "</s:updateRebateWayResponse>"));
        Reward b(serviceDescription(), peer.url(kRewardPath));
        _ns1__updateRebateWay req;
        _ns1__updateRebateWayResponse resp;
        EXPECT_EQ(c.rc, b.proxy.updateRebateWay(&req, resp)) << c.content << ": " << b.why();
        if (c.rc != SOAP_OK)
            continue;
        if (c.value < 0) {
            EXPECT_EQ(nullptr, resp.return_) << c.content;
        } else {
            ASSERT_NE(nullptr, resp.return_) << c.content;
            EXPECT_EQ(c.value == 1, *resp.return_) << c.content;
        }
    }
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

TEST(WebLoginWire, CheckCodeAndLoginRequests)
{
    using namespace WebLoginService;
    SoapTestPeer peer;
    Login b(serviceDescription(), peer.url(kLoginPath));

    peer.setReply(answer(kSitesNs, "<s:getRelatedWebCheckCodeResponse><s:return>iVBORw0KGgo=</s:return>"
                                   "</s:getRelatedWebCheckCodeResponse>"));
    _ns1__getRelatedWebCheckCode code;
    code.url = s("http://www.cjol.example.com/checkcode?token=a&b=1");
    _ns1__getRelatedWebCheckCodeResponse picture;
    ASSERT_EQ(SOAP_OK, b.proxy.getRelatedWebCheckCode(&code, picture)) << b.why();
    auto sent = peer.lastRequest();
    EXPECT_EQ(kLoginPath, sent.path());
    EXPECT_NE(std::string::npos, sent.header("Content-Type").find("action=\"urn:getRelatedWebCheckCode\""));
    EXPECT_EQ(expected(kSitesNs, "<s:getRelatedWebCheckCode><s:url>http://www.cjol.example.com/checkcode?token=a&amp;b=1"
                                 "</s:url></s:getRelatedWebCheckCode>"),
              bodyElements(sent.body));
    ASSERT_NE(nullptr, picture.return_);
    ASSERT_EQ(8, picture.return_->__size);
    EXPECT_EQ(0, std::memcmp("\x89PNG\r\n\x1a\n", picture.return_->__ptr, 8));

    peer.setReply(answer(kSitesNs, "<s:loginResponse/>"));
    int site = 1;
    _ns1__login login;
    login.hrId = s("h-1");
    login.type = &site;
    login.macAdd = s("00:11:22:33:44:55");
    login.checkcode = s("验证 7K");
    _ns1__loginResponse result;
    ASSERT_EQ(SOAP_OK, b.proxy.login(&login, result)) << b.why();
    EXPECT_EQ(nullptr, result.return_);
    EXPECT_NE(std::string::npos, peer.lastRequest().header("Content-Type").find("action=\"urn:login\""));
    EXPECT_EQ(expected(kSitesNs, "<s:login><s:hrId>h-1</s:hrId><s:type>1</s:type><s:macAdd>00:11:22:33:44:55"
                                 "</s:macAdd><s:checkcode>验证 7K</s:checkcode></s:login>"),
              bodyElements(peer.lastRequest().body));
}

TEST(WebLoginWire, LoginResultsAndCheckCodePictures)
{
    using namespace WebLoginService;
    struct Case
    {
        std::string content;
        int rc;
        int code;                              // INT_MIN: none
        const char *message;                   // nullptr: none
        std::vector<std::string> cookies;      // "name=value/type", "<nil>"
    } cases[] = {
        {"<lt:cookies><lt:name>JSESSIONID</lt:name><lt:value>a\"b</lt:value><lt:type>1</lt:type></lt:cookies>"
         "<lt:returnCode>200</lt:returnCode>"
         "<lt:cookies xsi:nil=\"true\"/>"
         "<lt:returnMsg>登录成功</lt:returnMsg>"
         "<lt:cookies><lt:value>x</lt:value><lt:name>site</lt:name></lt:cookies>",
         SOAP_OK, 200, "登录成功", {"JSESSIONID=a\"b/1", "<nil>", "site=x/-"}},
        {"<lt:returnCode>200</lt:returnCode>", SOAP_OK, 200, nullptr, {}},
        {"<lt:returnCode>-44</lt:returnCode>", SOAP_OK, -44, nullptr, {}},
        {"<lt:returnMsg>未绑定\n该网站</lt:returnMsg>", SOAP_OK, INT_MIN, "未绑定\n该网站", {}},
        {"<lt:returnCode>ok</lt:returnCode>", SOAP_TYPE, INT_MIN, nullptr, {}},
        {"<lt:returnCode>99999999999</lt:returnCode>", SOAP_TYPE, INT_MIN, nullptr, {}},
    };
    for (const Case &c : cases) {
        SoapTestPeer peer;
        peer.setReply(answer(kSitesNs, "<s:loginResponse><s:return>" + c.content + "</s:return></s:loginResponse>"));
        Login b(serviceDescription(), peer.url(kLoginPath));
        _ns1__login req;
        _ns1__loginResponse resp;
        ASSERT_EQ(c.rc, b.proxy.login(&req, resp)) << c.content << ": " << b.why();
        if (c.rc != SOAP_OK)
            continue;
        const ns2__WebLoginResultVo *r = resp.return_;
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
            const ns2__CookieVo *k = r->cookies[i];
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
        const char *content;
        int bytes; // -1: none
    } pictures[] = {
        {"<s:return>R0lGODlh</s:return>", 6},
        {"<s:return></s:return>", 0},
        {"", -1},
    };
    for (const Picture &p : pictures) {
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

// Failing peers, and what a failure leaves readable: the fault's own text,
// never the check code or the site's cookies that the request carried.
TEST(RewardLoginWire, FailuresAndWhatTheErrorTextHolds)
{
    using namespace WebLoginService;
    const std::string fault = "<soapenv:Fault><soapenv:Code><soapenv:Value>soapenv:Sender</soapenv:Value>"
                              "</soapenv:Code><soapenv:Reason><soapenv:Text xml:lang=\"en\">site down</soapenv:Text>"
                              "</soapenv:Reason></soapenv:Fault>";
    struct Case
    {
        const char *what;
        std::function<std::string(SoapTestPeer &)> arrange; // the endpoint
        int rc;                                            // 0: any failure
    } cases[] = {
        {"fault",
         [&](SoapTestPeer &p) {
             p.setReply(answer(kSitesNs, fault), 400, "application/soap+xml; charset=utf-8");
             return p.url(kLoginPath);
         },
         SOAP_FAULT},
        {"other element",
         [](SoapTestPeer &p) {
             p.setReply(answer(kSitesNs, "<s:getRelatedWebCheckCodeResponse/>"));
             return p.url(kLoginPath);
         },
         200},
        {"SOAP 1.1",
         [](SoapTestPeer &p) {
             p.setReply(answer(kSitesNs, "<s:loginResponse/>", 1));
             return p.url(kLoginPath);
         },
         SOAP_TAG_MISMATCH},
        {"closed",
         [](SoapTestPeer &p) {
             p.setMode(SoapTestPeer::Mode::Close);
             return p.url(kLoginPath);
         },
         0},
        {"silent",
         [](SoapTestPeer &p) {
             p.setMode(SoapTestPeer::Mode::Silent);
             return p.url(kLoginPath);
         },
         0},
        {"refused", [](SoapTestPeer &) { return refusingUrl(kLoginPath); }, SOAP_TCP_ERROR},
        {"no endpoint", [](SoapTestPeer &) { return std::string(); }, SOAP_TCP_ERROR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SoapTestPeer peer;
        Login b(serviceDescription(), c.arrange(peer));
        b.proxy.recv_timeout = 1;
        int site = 2;
        _ns1__login req;
        req.hrId = s("h-1");
        req.type = &site;
        req.checkcode = s("SECRET-CODE-9");
        _ns1__loginResponse resp;
        const int rc = b.proxy.login(&req, resp);
        if (c.rc) {
            EXPECT_EQ(c.rc, rc) << b.why();
        } else {
            EXPECT_NE(SOAP_OK, rc);
        }
        EXPECT_EQ(nullptr, resp.return_);
        const std::string why = b.why();
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(std::string::npos, why.find("SECRET-CODE-9")) << why;
        if (c.rc == SOAP_FAULT) {
            EXPECT_NE(std::string::npos, why.find("site down")) << why;
        }
    }

    // The rebate binding fails the same way on a refused connection, for
    // both kinds of operation.
    Reward refused(RewardService::serviceDescription(), refusingUrl(kRewardPath));
    RewardService::_ns1__getRebateWay get;
    RewardService::_ns1__getRebateWayResponse got;
    EXPECT_EQ(SOAP_TCP_ERROR, refused.proxy.getRebateWay(&get, got));
    RewardService::_ns1__setUserInfoManager set;
    EXPECT_EQ(SOAP_TCP_ERROR, refused.proxy.setUserInfoManager(&set));
}

TEST(RewardLoginWire, NamespaceTablesUnderTheConfiguredDomain)
{
    qk::soap::BindingOptions options = qk::soap::builtinBindingOptions();
    options.domain = "corp.test";
    auto pkg = [](const char *p) { return std::string("http://") + p + ".corp.test/xsd"; };

    const std::string reward = "http://impl.service.userinfo.hr.corp.test";
    std::vector<NamespaceRow> wantReward = soap12Rows();
    wantReward.insert(wantReward.end(), {{"ns2", pkg("userinfo.manager.business.qk"), ""},
                                         {"ns3", reward + "/RewardServiceSoap11Binding", ""},
                                         {"ns1", reward, ""},
                                         {"ns4", reward + "/RewardServiceSoap12Binding", ""}});
    RewardService::RewardServiceSoap11BindingProxy r;
    qk::soap::prepareProxy(r, RewardService::serviceDescription(), "http://127.0.0.1:1/", options);
    EXPECT_EQ(wantReward, namespaceRows(r));
    EXPECT_EQ(2, r.version);

    const std::string login = "http://impl.service.logintrack.hr.corp.test";
    std::vector<NamespaceRow> wantLogin = soap12Rows();
    wantLogin.insert(wantLogin.end(), {{"ns2", pkg("logintrack.vo.business.qk"), ""},
                                       {"ns3", login + "/WebLoginServiceSoap11Binding", ""},
                                       {"ns1", login, ""},
                                       {"ns4", login + "/WebLoginServiceSoap12Binding", ""}});
    WebLoginService::WebLoginServiceSoap11BindingProxy l;
    qk::soap::prepareProxy(l, WebLoginService::serviceDescription(), "http://127.0.0.1:1/", options);
    EXPECT_EQ(wantLogin, namespaceRows(l));
    EXPECT_EQ(2, l.version);
}

} // namespace
