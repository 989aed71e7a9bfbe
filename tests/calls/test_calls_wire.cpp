// Single calls against a recording HTTP peer: what each call function puts
// on the wire, what it makes of canned answers, and its failure paths.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <chrono>
#include <regex>

#include "AccountServiceClient.h"
#include "WireTestSupport.h"
#include "SyncServiceClient.h"
#include "SystemConfigServiceClient.h"
#include "UserInfoServiceClient.h"
#include "convert/Records.h"

using qk::test::CallsWire;
using qk::test::elementText;
using qk::test::elementTexts;
using qk::test::returnList;
using qk::test::Service;
using qk::test::SoapTestPeer;
using qk::test::t;

namespace {

namespace service {
using UserInfo = Service<UserInfoService::UserInfoServiceSoap11BindingProxy, UserInfoService::serviceDescription>;
using Account = Service<AccountService::AccountServiceImplServiceSoapBindingProxy, AccountService::serviceDescription>;
using Sync = Service<SyncService::SyncServiceSoap11BindingProxy, SyncService::serviceDescription>;
using SystemConfig =
    Service<SystemConfigService::SystemConfigServiceSoap11BindingProxy, SystemConfigService::serviceDescription>;
} // namespace service

} // namespace

// --- the call pattern ------------------------------------------------------

TEST_F(CallsWire, CreditsRequestAnswerAndUnchangedOutputWithoutReturn)
{
    using namespace UserInfoService;
    // The start value differs from the answer's 321.25, so the check after the call passes only if
    // the call wrote its output.
    double credits = 17.5;
    _ns1__getUserCreditsResponse r;
    double answer = 321.25;
    // The answer's value is an optional element and so a pointer: null leaves the element out. It
    // points at a local variable, which has to live until respond() has read it.
    r.return_ = &answer;
    respond<service::UserInfo>(r, "ns1:getUserCreditsResponse");
    // ASSERT rather than EXPECT: after a failed call the checks on the recorded request below
    // would say nothing useful.
    ASSERT_TRUE(calls.userInfoCall().getUserCredits("h1", credits));
    EXPECT_DOUBLE_EQ(321.25, credits);
    const auto sent = peer.lastRequest();
    EXPECT_EQ("/services/Any", sent.path());
    // The header is searched for the action rather than compared with it, so quotes or other text
    // around the action do not matter.
    EXPECT_NE(std::string::npos, sent.header("SOAPAction").find("urn:getUserCredits")) << sent.headers;
    EXPECT_EQ("h1", elementText(sent.body, "hrId"));

    // An ok answer without a value leaves the output alone.
    _ns1__getUserCreditsResponse empty;
    respond<service::UserInfo>(empty, "ns1:getUserCreditsResponse");
    // The first call wrote 321.25 here; without the reset an untouched output could not be told
    // from a repeated write.
    credits = 17.5;
    EXPECT_TRUE(calls.userInfoCall().getUserCredits("", credits));
    EXPECT_DOUBLE_EQ(17.5, credits);
    // elementText() gives two markers besides real text: "<empty>" for an element without text and
    // "<absent>" for no such element. Raw XML text cannot hold a bare "<", so neither marker can
    // be mistaken for content.
    EXPECT_EQ("<empty>", elementText(sentBody(), "hrId")) << "an empty text is sent, not left out";

    // getBalance, in contrast, gives 0 for a missing value.
    _ns1__getBalanceResponse noBalance;
    respond<service::UserInfo>(noBalance, "ns1:getBalanceResponse");
    // Any value but 0 serves here, as the check below has to see that the call overwrote it.
    double balance = 9;
    EXPECT_TRUE(calls.userInfoCall().getBalance("hr_demo", balance));
    EXPECT_EQ(0.0, balance);
}

// The outputs are declared inside the callback, so they start from known values whenever it runs
// and a write under one kind of failure cannot pass unseen under the next. One set of outputs
// serves the whole row of calls, checked at the end.
TEST_F(CallsWire, FailuresLeaveOutputsAndReportFalse)
{
    forEachFailure(1, [this] {
        double credits = 3;
        std::string companyId = "keep";
        int count = 8;
        std::string time = "keep";
        EXPECT_FALSE(calls.userInfoCall().getUserCredits("h1", credits));
        EXPECT_FALSE(calls.userInfoCall().getNewestTakeOfficeRecord("h1", companyId));
        EXPECT_FALSE(calls.userInfoCall().getSystemNoticeCount("h1", count));
        EXPECT_FALSE(calls.syncCall().getServerCurrTime(time));
        EXPECT_FALSE(calls.getHrClientSystemConfig());
        // Calls that return their value directly have no flag for a failure, so they give a
        // fallback: the default company id here, an empty text and 0 below. A caller cannot tell
        // such a fallback from a real answer of the same value.
        EXPECT_EQ(std::string(UserInfoCall::kDefaultQkCompanyId), calls.userInfoCall().getQkCompanyId("c1"));
        EXPECT_EQ("", calls.userInfoCall().findUserGroupAdminId("h1"));
        EXPECT_EQ(0, calls.userInfoCall().getPurchaseResumeCount("h1"));
        EXPECT_FALSE(calls.accountCall().sendActivateEmail("a", "b"));
        EXPECT_DOUBLE_EQ(3, credits);
        EXPECT_EQ("keep", companyId);
        EXPECT_EQ(8, count);
        EXPECT_EQ("keep", time);
    });
}

// Two time-outs are at work here: the server-time probe's own short one, measured by the clock,
// and the bindings' configured one, for which only the outcome is checked.
TEST_F(CallsWire, SilentServerTimesOut)
{
    peer.setMode(SoapTestPeer::Mode::Silent);
    // The server-time probe stops waiting after one second of silence.
    std::string time = "keep";
    // The steady clock does not jump when the system time is set, so the measured wait is real.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(calls.syncCall().getServerCurrTime(time));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ("keep", time);
    // Five seconds leave a slow machine ample room over the probe's one second, yet a probe that
    // waited much longer would still fail.
    EXPECT_LT(waited, std::chrono::seconds(5));

    // Every other call keeps the bindings' configured I/O time-out.
    withSilentPeer([&] {
        double credits = 4;
        EXPECT_FALSE(calls.userInfoCall().getUserCredits("h1", credits));
        EXPECT_DOUBLE_EQ(4, credits);
    });
}

// --- account ---------------------------------------------------------------

TEST_F(CallsWire, LoginOutcomes)
{
    using namespace AccountService;
    // One row for each outcome. The codes tell the refusals apart: 2 for no user, 3 for a wrong
    // account type or a missing id, 4 for "0" as activation. An empty activation passes, so it is
    // not treated like "0". "before" as the expected message means that a successful login leaves
    // the caller's text alone.
    struct Case
    {
        const char* name;
        const char* accountType;
        const char* id;
        const char* activated;
        bool withUser;
        bool ok;
        int code;
        const char* message;
    } cases[] = {
        {"logged in", "2", "a1", "1", true, true, 0, "before"},
        {"activation empty", "2", "a1", "", true, true, 0, "before"},
        {"no user", "2", "a1", "1", false, false, 2, "账号或密码错误!"},
        {"job seeker account", "1", "a1", "1", true, false, 3, "账号或密码错误!"},
        {"no id", "2", nullptr, "1", true, false, 3, "账号或密码错误!"},
        {"not activated", "2", "a1", "0", true, false, 4, "账号未激活!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The header name outlives a single call, so the first row's success would otherwise still
        // show in the refused rows, which expect no name.
        qk::soap::resetHeaderUserNameForTests();
        ns1__userVo user;
        // A null text, as in the "no id" row, stands for an element missing from the answer.
        user.id = t(c.id);
        user.accountType = t(c.accountType);
        user.activated = t(c.activated);
        user.accountName = t("hr \"demo\"");
        user.userId = t("u1");
        ns1__loginUserResponse r;
        // Without a return element the answer is still a well-formed response and no fault;
        // loginUser() itself turns it into code 2.
        r.return_ = c.withUser ? &user : nullptr;
        respond<service::Account>(r, "ns1:loginUserResponse");

        ClientInfoRecord client;
        client.id = "client-1";
        client.os = "Debian";
        UserRecord record;
        // The answer carries no nickname, so this old text shows whether the record was replaced
        // as a whole (it becomes empty) or left alone (it stays).
        record.nickname = "old";
        std::string message = "before";
        int code = -1;
        // The third argument is the user type and the fourth the account type, as the checks on
        // the request below show. Both are plain strings, so swapping them would compile.
        EXPECT_EQ(c.ok, calls.accountCall().loginUser("hr_demo", "pw", "1", "2", client, record, message, code));
        EXPECT_EQ(c.code, code);
        EXPECT_EQ(c.message, message);
        // A refused account is kept in the record; a missing one changes nothing.
        EXPECT_EQ(c.withUser ? "hr &quot;demo&quot;" : "", record.accountName);
        // The record is replaced and not merged: a field missing from the answer ends up empty,
        // even when the account is then refused.
        EXPECT_EQ(c.withUser ? "" : "old", record.nickname);
        const auto header = qk::soap::headerUserName();
        // The name goes into the header only once the login has passed its checks. In the "not
        // activated" row the record is filled, yet the header stays unset.
        EXPECT_EQ(c.ok, header != nullptr);
        if (header) {
            EXPECT_EQ("hr \"demo\"", *header) << "the header carries the plain name";
        }
    }
    // The login request: user name, password, types and the client without "os".
    const auto requests = peer.requests();
    // The peer's list grows over the whole loop, so entry 0 is the login of the first row. As that
    // row succeeds, entry 1 is its report.
    const std::string& login = requests.at(0).body;
    EXPECT_EQ("hr_demo", elementText(login, "username"));
    EXPECT_EQ("pw", elementText(login, "password"));
    EXPECT_EQ("2", elementText(login, "accountType"));
    EXPECT_EQ("1", elementText(login, "userType"));
    EXPECT_EQ("client-1", elementText(login, "id"));
    // The client record above did have an os, "Debian"; it is dropped on purpose and not for want
    // of a value.
    EXPECT_EQ("<absent>", elementText(login, "os"));
    EXPECT_EQ("<absent>", elementText(login, "token"));
    // A successful login is reported (the same peer stands in for both services).
    EXPECT_NE(std::string::npos, requests.at(1).body.find("loginSuccCallback"));
    EXPECT_EQ("client-1", elementText(requests.at(1).body, "ClientId"));
}

// A login the platform holds back after wrong passwords says how long to
// wait, whether the fault's detail is the bare seconds or, as standard
// servers write it, an element holding them; a reason for any other fault
// carries the platform's own words.
TEST_F(CallsWire, ALockedLoginSaysTheWaitWhereverTheDetailHoldsIt)
{
    // The wait is given in seconds in the answer and told in the unit that suits it: 30 stays 30
    // seconds, while 90 is one and a half minutes and is rounded up to 2, so nobody is told to
    // come back too early. The third row also has white space and a line break around the number,
    // and a prefix of its own on the element.
    const struct
    {
        const char* detail;
        const char* said;
    } cases[] = {
        {"30", "密码错误次数过多，登录已暂缓，请30秒后再试。"},
        {"<seconds>30</seconds>", "密码错误次数过多，登录已暂缓，请30秒后再试。"},
        {"<ns:wait xmlns:ns=\"urn:x\">\n  90\n</ns:wait>", "密码错误次数过多，登录已暂缓，请2分钟后再试。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        // The fault is written out by hand, since the detail has to take shapes that a typed
        // response would not give. Status 500 is what SOAP 1.1 over HTTP prescribes for a fault.
        peer.setReply(SoapTestPeer::envelope(std::string("<soapenv:Fault><faultcode>soapenv:Client</faultcode>"
                                                         "<faultstring>Login locked</faultstring><detail>")
                                             + c.detail + "</detail></soapenv:Fault>"),
                      500);
        ClientInfoRecord client;
        UserRecord record;
        // The wait reaches the login's caller through this message; the calls further down, which
        // have no such output, are read through lastCallFailure() instead.
        std::string message;
        int code = -1;
        EXPECT_FALSE(calls.accountCall().loginUser("hr_demo", "pw", "1", "2", client, record, message, code));
        EXPECT_EQ(c.said, message);
    }
    // The fault string and its detail are joined here, with the detail in brackets. The detail's
    // text is taken out of its child element and its entities are decoded: "&lt;22点&gt;" in the
    // answer reads as "<22点>" in the message.
    peer.setReply(SoapTestPeer::envelope("<soapenv:Fault><faultcode>soapenv:Server</faultcode>"
                                         "<faultstring>维护中</faultstring><detail><why>今晚 &lt;22点&gt; 恢复</why>"
                                         "</detail></soapenv:Fault>"),
                  500);
    double credits = 0;
    EXPECT_FALSE(calls.userInfoCall().getUserCredits("h1", credits));
    EXPECT_EQ(QStringLiteral("服务器报告了错误:维护中(今晚 <22点> 恢复)"), calls.lastCallFailure());
    // A developer's words are not the recruiter's: they stay in the log.
    peer.setReply(SoapTestPeer::envelope("<soapenv:Fault><faultcode>soapenv:Client</faultcode>"
                                         "<faultstring>Bad state in row 12</faultstring><detail>维护中</detail>"
                                         "</soapenv:Fault>"),
                  500);
    // Of the two texts in this fault only the Chinese detail is told, and it then follows the
    // colon directly, without the brackets it had behind a Chinese fault string.
    EXPECT_FALSE(calls.userInfoCall().getUserCredits("h1", credits));
    EXPECT_EQ(QStringLiteral("服务器报告了错误:维护中"), calls.lastCallFailure());
    peer.setReply(SoapTestPeer::envelope("<soapenv:Fault><faultcode>soapenv:Client</faultcode>"
                                         "<faultstring>Bad state in row 12</faultstring></soapenv:Fault>"),
                  500);
    // With nothing left to tell, the general sentence stands alone, without its colon.
    EXPECT_FALSE(calls.userInfoCall().getUserCredits("h1", credits));
    EXPECT_EQ(QStringLiteral("服务器报告了错误"), calls.lastCallFailure());
    // The platform's refusals known here are told in words; the fault
    // string itself stays as answered for whoever tells them apart.
    const struct
    {
        const char* code;
        const char* fault;
        const char* detail;
        const char* said;
    } known[] = {
        {"Client", "Not a resume of yours", "The resume is neither yours nor shared with you",
         "服务器报告了错误:无权使用该简历"},
        {"Client", "No such position of yours", "", "服务器报告了错误:该职位已不存在或不属于您"},
        {"Server", "The company could not be saved", "", "服务器报告了错误:公司信息未能写入，请稍后再试"},
        {"Client", "Not your data", "", "服务器报告了错误:该记录不属于您或已不存在，请刷新后再试"},
        {"Client", "Not logged in", "", "服务器报告了错误:登录已失效(可能已在别处登录或已退出)，请重新登录后再试"},
    };
    for (const auto& k : known) {
        SCOPED_TRACE(k.fault);
        peer.setReply(SoapTestPeer::envelope(std::string("<soapenv:Fault><faultcode>soapenv:") + k.code
                                             + "</faultcode><faultstring>" + k.fault + "</faultstring><detail>"
                                             + k.detail + "</detail></soapenv:Fault>"),
                      500);
        EXPECT_FALSE(calls.userInfoCall().getUserCredits("h1", credits));
        EXPECT_EQ(QString::fromUtf8(k.said), calls.lastCallFailure());
        // Code that has to react to a certain refusal should compare this text and not
        // lastCallFailure(), which is wording for the user.
        EXPECT_EQ(k.fault, calls.lastCallRefusal());
    }
}

// The session that a login's answer sets as its cookie travels as the
// cookie of every later request of every service, the login's report
// first. A new login ends it, whatever that login gives; logging out ends
// it. Only a plain token is taken into the request header.
TEST_F(CallsWire, TheLoginSessionTravelsWithEveryLaterCall)
{
    using namespace AccountService;
    // The answer is built as raw HTTP because a cookie is set in the response headers, which an
    // envelope alone cannot carry. With withUser false the answer has no user, and the login is
    // refused although the answer may still set a cookie.
    const auto login = [&](const char* setCookie, bool withUser) {
        ns1__userVo user;
        user.id = t("a1");
        user.accountType = t("2");
        user.activated = t("1");
        user.accountName = t("hr_demo");
        user.userId = t("u1");
        ns1__loginUserResponse r;
        r.return_ = withUser ? &user : nullptr;
        const std::string body = qk::test::answerEnvelope<service::Account::Proxy>(service::Account::description(), r,
                                                                                   "ns1:loginUserResponse");
        std::string raw = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\n";
        if (setCookie)
            raw += std::string("Set-Cookie: ") + setCookie + "\r\n";
        // The length is counted from the body's bytes, as it has to match for the client to read
        // the whole envelope. The blank line after the last header separates it from the body.
        raw += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        peer.setRawReply(raw);
        // Cleared right before the call, so that entry 0 of the peer's list is this login and
        // entry 1 its report, if one is sent.
        peer.clearRequests();
        UserRecord record;
        std::string message;
        int code = -1;
        return calls.accountCall().loginUser("hr_demo", "pw", "1", "2", ClientInfoRecord(), record, message, code);
    };
    // The two calls go to different services to show that the cookie is shared. Their results are
    // ignored, as the peer has no fitting answer set for them and the request headers alone
    // matter.
    const auto laterCookie = [&] {
        double credits = 0;
        peer.clearRequests();
        calls.userInfoCall().getUserCredits("u1", credits);
        std::string time;
        calls.syncCall().getServerCurrTime(time);
        const auto sent = peer.requests();
        EXPECT_EQ(2u, sent.size());
        const std::string cookie = sent.empty() ? "<none>" : sent.front().header("Cookie");
        for (const auto& r : sent)
            EXPECT_EQ(cookie, r.header("Cookie")) << "every service carries the same";
        return cookie;
    };

    // Path and HttpOnly are instructions to the client. The later requests send back just the name
    // and the value, up to the first semicolon.
    ASSERT_TRUE(login("QKSESSION=4f2a9c0d1e; Path=/; HttpOnly", true));
    const auto sent = peer.requests();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ("", sent[0].header("Cookie")) << "the login itself carries none";
    EXPECT_NE(std::string::npos, sent[1].body.find("loginSuccCallback"));
    EXPECT_EQ("QKSESSION=4f2a9c0d1e", sent[1].header("Cookie")) << "the login's report carries it";
    EXPECT_EQ("QKSESSION=4f2a9c0d1e", laterCookie());

    // A new login that is refused ends the last one's session.
    EXPECT_FALSE(login("QKSESSION=77aa; Path=/", false));
    EXPECT_EQ("", peer.requests().at(0).header("Cookie")) << "nor does a new login carry the old one";
    EXPECT_EQ("", laterCookie());

    // Other cookies are not the session; a value that is no plain token is
    // not taken.
    ASSERT_TRUE(login("JSESSIONID=abc; Path=/", true));
    EXPECT_EQ("", laterCookie());
    // The tab makes the value no plain token. It is dropped whole and not cut down to "ab", which
    // would be a session the server never gave.
    ASSERT_TRUE(login("QKSESSION=ab\tX-Injected: 1; Path=/", true));
    EXPECT_EQ("", laterCookie());

    // The logout is proved by its session alone: it carries no password.
    ASSERT_TRUE(login("QKSESSION=5e6f; Path=/", true));
    // The login before left its own requests in the list; after clearing, the logout has to be the
    // one and only entry.
    peer.clearRequests();
    peer.setReply(qk::test::answerEnvelope<service::Account::Proxy>(service::Account::description(),
                                                                    ns1__logoutResponse(), "ns1:logoutResponse"));
    // The password is still a parameter of logout(), so a recognisable one is passed and then
    // looked for in the request.
    calls.accountCall().logout("hr_demo", "secret-pw");
    ASSERT_EQ(1u, peer.requests().size());
    EXPECT_EQ("QKSESSION=5e6f", peer.requests().at(0).header("Cookie"));
    EXPECT_NE(std::string::npos, peer.requests().at(0).body.find("hr_demo"));
    EXPECT_EQ(std::string::npos, peer.requests().at(0).body.find("secret-pw"));
    // An element of this name would fail the check even when empty, a case the search for the
    // password would let through.
    EXPECT_EQ(std::string::npos, peer.requests().at(0).body.find("arg1"));

    // Logging out ends it.
    EXPECT_EQ("QKSESSION=5e6f", laterCookie());
    calls.clearUserNameHeader();
    EXPECT_EQ("", laterCookie());
}

// The device mark a right login's answer sets is kept with the settings,
// protected as the other secrets (never in clear in a file), and goes with
// the next logins of that account, of no other; a value that is no plain
// token is not taken.
TEST_F(CallsWire, TheDeviceMarkOfARightLoginGoesWithTheAccountsNextLogins)
{
    using namespace AccountService;
    // The result is the Cookie header of the login request itself, which leaves before the
    // answer's cookies are read. Thus a call shows what earlier logins left behind, and the effect
    // of its own setCookies shows only in a later one.
    const auto login = [&](const char* name, const char* setCookies) {
        ns1__userVo user;
        user.id = t("a1");
        user.accountType = t("2");
        user.activated = t("1");
        user.accountName = t(name);
        user.userId = t("u1");
        ns1__loginUserResponse r;
        r.return_ = &user;
        const std::string body = qk::test::answerEnvelope<service::Account::Proxy>(service::Account::description(), r,
                                                                                   "ns1:loginUserResponse");
        // setCookies holds whole header lines, so that one answer can set two cookies. It has to
        // be empty or end with a line break, because Content-Length follows directly.
        peer.setRawReply(std::string("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\n") + setCookies
                         + "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        peer.clearRequests();
        UserRecord record;
        std::string message;
        int code = -1;
        EXPECT_TRUE(calls.accountCall().loginUser(name, "pw", "1", "2", ClientInfoRecord(), record, message, code));
        return peer.requests().empty() ? std::string("<none>") : peer.requests().at(0).header("Cookie");
    };
    const std::string mark = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    EXPECT_EQ(
        "",
        login(
            "hr_demo",
            ("Set-Cookie: QKSESSION=5e6f; Path=/\r\nSet-Cookie: QKDEVICE=" + mark + "; Path=/; HttpOnly\r\n").c_str()))
        << "a first login holds none";
    // The mark goes alone: the session set by the login before is not sent along. This answer sets
    // no mark, and the next check shows that the old one is kept all the same.
    EXPECT_EQ("QKDEVICE=" + mark, login("hr_demo", "Set-Cookie: QKSESSION=5e70; Path=/\r\n"));
    // The account is found without regard to upper and lower case, so HR_Demo gets the mark stored
    // for hr_demo.
    EXPECT_EQ("QKDEVICE=" + mark, login("HR_Demo", "")) << "the same name, as typed otherwise";
    // Two things in one step: the request shows that hr_demo's mark does not go with hr_chen, and
    // the answer offers hr_chen a malformed mark for the next line to look for.
    EXPECT_EQ("", login("hr_chen", "Set-Cookie: QKDEVICE=ab\tX-Injected: 1; Path=/\r\n")) << "another account's";
    EXPECT_EQ("", login("hr_chen", "")) << "a value that is no token was not kept";
    // Reading the raw bytes of the files found under the application directory spares the test
    // from knowing which one holds the settings.
    QDirIterator files(appDir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains(QByteArray::fromStdString(mark))) << f.fileName().toStdString();
    }
}

// The head picture is stored under a file name taken from the answer's user id, so the id has to
// be a plain name. With any other id the login still succeeds but the picture is not stored.
TEST_F(CallsWire, LoginStoresThePlainNamedHeadPictureAndSurvivesAFailedReport)
{
    using namespace AccountService;
    // With the endpoint's address empty, the report after the login cannot be sent; the login's
    // own result must not depend on it.
    config.setValue(QStringLiteral("UserInfoService"), QString()); // the report fails
    // The zero byte in the middle is deliberate: code that took the picture for a C string would
    // store 4 bytes instead of 7.
    unsigned char png[] = {0x89, 'P', 'N', 'G', 0, 1, 2};
    xsd__base64Binary photo;
    // The binary type holds a pointer and a size and no copy, so the array has to outlive the
    // answers built from it.
    photo.__ptr = png;
    photo.__size = int(sizeof png);
    ns1__userInfoVo info;
    info.photo = &photo;
    info.name = t("王敏");
    ns1__userVo user;
    user.id = t("a1");
    user.accountType = t("2");
    user.activated = t("1");
    user.accountName = t("hr_demo");
    user.userInfoVo = &info;

    for (const char* userId : {"u-42", "../escape"}) {
        SCOPED_TRACE(userId);
        user.userId = t(userId);
        ns1__loginUserResponse r;
        r.return_ = &user;
        respond<service::Account>(r, "ns1:loginUserResponse");
        UserRecord record;
        // Shows whether the picture path was set: the first id has to replace it, the second has
        // to leave it as it is.
        record.userInfoVo.photo = "unchanged";
        std::string message;
        int code = -1;
        ASSERT_TRUE(
            calls.accountCall().loginUser("hr_demo", "pw", "1", "2", ClientInfoRecord(), record, message, code));
        EXPECT_EQ(0, code);
        EXPECT_EQ("王敏", record.userInfoVo.name);
        const bool plain = std::string(userId) == "u-42";
        const QString stored = appDir.filePath(QStringLiteral("downloads/head/u-42"));
        if (plain) {
            // Both sides are compared as clean paths, so a doubled separator or a "." in the
            // record's path makes no difference.
            EXPECT_EQ(stored.toStdString(),
                      QDir::cleanPath(QString::fromStdString(record.userInfoVo.photo)).toStdString());
            QFile f(stored);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(png), int(sizeof png)), f.readAll());
        } else {
            EXPECT_EQ("unchanged", record.userInfoVo.photo);
            // Taken from downloads/head, "../escape" would end in downloads/escape. The next line
            // looks one directory further up as well.
            EXPECT_FALSE(QFile::exists(appDir.filePath(QStringLiteral("downloads/escape"))));
            EXPECT_FALSE(QFile::exists(appDir.filePath(QStringLiteral("escape"))));
        }
        ASSERT_NE(nullptr, qk::soap::headerUserName());
        EXPECT_EQ("hr_demo", *qk::soap::headerUserName());
    }
}

// The outgoing and the incoming text rules meet here: records hold text escaped for the page,
// requests carry it plain, and answers are escaped again when they are read.
TEST_F(CallsWire, RegistrationPasswordAndHeaderOnLaterRequests)
{
    using namespace AccountService;
    UserRecord user;
    user.accountName = "new_hr";
    user.password = "p&amp;w"; // page text from an earlier answer goes out plain
    user.viewNumber = -1;
    user.userInfoVo.email = "a@b.c";
    // Kept for the comparison after the call, since the escaped password has to be decoded for
    // sending without changing the caller's own record.
    const UserRecord before = user;

    ns1__soapException ex;
    // The answer reports success through this number: "0" makes the call return true, and "2"
    // further down makes it return false.
    ex.errorNumber = t("0");
    ex.errorMessage = t("ok 'fine'");
    ns1__registerUserResponse r;
    r.return_ = &ex;
    respond<service::Account>(r, "ns1:registerUserResponse");
    SoapExceptionRecord error;
    EXPECT_TRUE(calls.accountCall().registerUser(user, error));
    EXPECT_EQ("ok &#039;fine&#039;", error.errorMessage);
    EXPECT_EQ(before.password, user.password) << "the caller's record is not touched";
    const std::string body = sentBody();
    EXPECT_EQ("new_hr", elementText(body, "accountName"));
    // The body is raw XML, so the plain "&" appears once escaped. Had the record's text been sent
    // as it stands, "p&amp;amp;w" would be found here.
    EXPECT_EQ("p&amp;w", elementText(body, "password")) << "sent as the plain text p&w";
    EXPECT_EQ("-1", elementText(body, "viewNumber"));
    EXPECT_EQ("false", elementText(body, "enabled"));
    EXPECT_EQ((std::vector<std::string>{"<empty>", "a@b.c"}), elementTexts(body, "email"))
        << "the account's own address, then the user information's";
    EXPECT_EQ("<absent>", elementText(body, "photo"));

    // r still points at ex, so changing ex changes the next answer. respond() has to be called
    // again, as the peer holds the envelope made from the earlier state.
    ex.errorNumber = t("2");
    respond<service::Account>(r, "ns1:registerUserResponse");
    EXPECT_FALSE(calls.accountCall().registerUser(user, error));
    // The error record is filled on a refusal too, so the caller can tell why the call returned
    // false.
    EXPECT_EQ("2", error.errorNumber);

    // After a login every request carries the account name in its header.
    qk::soap::setHeaderUserName("hr_demo");
    ns1__modifyPasswordResponse changed;
    changed.return_ = true;
    respond<service::Account>(changed, "ns1:modifyPasswordResponse");
    EXPECT_TRUE(calls.accountCall().modifyPassword(user, "新密码"));
    EXPECT_EQ("新密码", elementText(sentBody(), "newPassword"));
    // The user passed in is named new_hr, so hr_demo can only come from the request header.
    EXPECT_EQ("hr_demo", elementText(sentBody(), "username"));
    // Here the answer's flag is a plain bool and not a pointer: it is always present, and the call
    // returns it as it is.
    changed.return_ = false;
    respond<service::Account>(changed, "ns1:modifyPasswordResponse");
    EXPECT_FALSE(calls.accountCall().modifyPassword(user, "x"));
}

// --- user information --------------------------------------------------------

TEST_F(CallsWire, SaveUserSendsThePictureFileOrNothing)
{
    using namespace UserInfoService;
    ns6__SoapException ex;
    ex.errorNumber = t("0");
    _ns1__saveUserResponse r;
    r.return_ = &ex;
    // One answer serves all three rows, as the cases differ only in what is sent.
    respond<service::UserInfo>(r, "ns1:saveUserResponse");
    ASSERT_TRUE(appDir.writeFile(QStringLiteral("pic.jpg"), QByteArray("JPEG")));

    // No path leaves the element out, while a path without a file sends it empty; the save
    // succeeds either way. For the real file, the four bytes "JPEG" are one group of three,
    // "SlBF", and a single byte, "Rw==", in base64.
    struct Case
    {
        const char* name;
        QString path;
        std::string photo;
    } cases[] = {
        {"no path", QString(), "<absent>"},
        {"missing file", appDir.filePath(QStringLiteral("none.jpg")), "<empty>"},
        {"file", appDir.filePath(QStringLiteral("pic.jpg")), "SlBFRw=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserRecord user;
        user.userInfoVo.photo = c.path.toStdString();
        user.userInfoVo.name = "王敏";
        SoapExceptionRecord error;
        EXPECT_TRUE(calls.userInfoCall().saveUser(user, error));
        EXPECT_EQ("0", error.errorNumber);
        const auto photos = elementTexts(sentBody(), "photo");
        // The last photo element is the one compared. back() must not be called on an empty list,
        // so the marker stands in when no element was sent.
        EXPECT_EQ(c.photo, photos.empty() ? "<absent>" : photos.back());
        EXPECT_EQ("王敏", elementText(sentBody(), "name"));
    }
}

TEST_F(CallsWire, CompanySaveSendsWelfaresAndTakesOnlyTheId)
{
    using namespace UserInfoService;
    _ns1__saveLastCompanyResponse r;
    // The operation answers with the id as a bare text, so there is nothing else in it that could
    // update the record.
    r.return_ = t("c-new");
    respond<service::UserInfo>(r, "ns1:saveLastCompanyResponse");
    CompanyRecord company;
    company.companyName = "示例 &amp; 公司";
    for (const char* name : {"五险一金", "双休"}) {
        LabelRecord l;
        l.name = name;
        company.companyWelfares.push_back(l);
    }
    ASSERT_TRUE(calls.userInfoCall().saveLastCompany("h1", company));
    EXPECT_EQ("c-new", company.id);
    // The name goes out decoded, but the caller's record keeps its page form.
    EXPECT_EQ("示例 &amp; 公司", company.companyName);
    const std::string body = sentBody();
    EXPECT_EQ((std::vector<std::string>{"五险一金", "双休"}), elementTexts(body, "name"));
    // Unset fields are not treated alike: city is left out altogether, homepage goes out as an
    // empty element.
    EXPECT_EQ("<absent>", elementText(body, "city"));
    EXPECT_EQ("<empty>", elementText(body, "homepage"));

    // Without labels no welfare element is sent; an answer without id fails.
    company.companyWelfares.clear();
    _ns1__saveLastCompanyResponse none;
    respond<service::UserInfo>(none, "ns1:saveLastCompanyResponse");
    EXPECT_FALSE(calls.userInfoCall().saveLastCompany("h1", company));
    // The failed save leaves the id of the earlier one in place, so the record can be saved again
    // under it.
    EXPECT_EQ("c-new", company.id);
    EXPECT_EQ("<absent>", elementText(sentBody(), "companyWelfares"));
}

TEST_F(CallsWire, ListsSkipAbsentEntriesAndAppend)
{
    using namespace UserInfoService;
    ns4__LabelVo a, b;
    a.name = t("带 \"引号\"");
    b.name = t("第二");
    // The empty entry stands between two real ones, so a reader that stopped at the first gap
    // would miss the second label.
    ns4__LabelVo* entries[] = {&a, nullptr, &b};
    _ns1__getCompanyLabelVoResponse r;
    returnList(r, entries);
    respond<service::UserInfo>(r, "ns1:getCompanyLabelVoResponse");
    // One label is there beforehand: with the two real entries of the answer the list has to hold
    // 1 + 2 = 3.
    std::vector<LabelRecord> labels(1);
    labels[0].name = "already";
    ASSERT_TRUE(calls.userInfoCall().getCompanyLabelVo("c1", labels));
    ASSERT_EQ(3u, labels.size());
    EXPECT_EQ("already", labels[0].name);
    EXPECT_EQ("带 &quot;引号&quot;", labels[1].name);
    EXPECT_EQ("第二", labels[2].name);
}

TEST_F(CallsWire, PagedNoticesAndTransactions)
{
    using namespace UserInfoService;
    // Ok without a page: true, list emptied, the empty-page rule applied.
    _ns1__getSystemNoticeResponse none;
    respond<service::UserInfo>(none, "ns1:getSystemNoticeResponse");
    SearcherQueryParam page;
    // These values are the request as well as the place for the result: page 3 is sent, then
    // overwritten from the answer.
    page.pageNo = 3;
    page.pageSize = 10;
    page.totalPages = 4;
    // Two stale notices, which a successful answer without a page has to remove.
    QVector<ReceiveMessageRecord> notices(2);
    ASSERT_TRUE(calls.userInfoCall().getSystemNotice("h1", "2024-01-01", "", page, notices));
    EXPECT_TRUE(notices.isEmpty());
    // The empty-page rule sets the page number and the number of pages to 0 but leaves the page
    // size, here 10, as the caller chose it.
    EXPECT_EQ(0, page.pageNo);
    EXPECT_EQ(0, page.totalPages);
    EXPECT_EQ(10, page.pageSize);
    const std::string body = sentBody();
    // The request still shows 3, so the rule is applied after sending.
    EXPECT_EQ("3", elementText(body, "pageNo"));
    EXPECT_EQ("<empty>", elementText(body, "endDate"));
    EXPECT_EQ("<absent>", elementText(body, "orderBy"));

    // A page with notices.
    ns4__ReceiveMessageVo m;
    m.title = t("标题\r\n第二行");
    ns4__ReceiveMessageVo* list[] = {nullptr, &m};
    ns15__PageVo answer;
    int no = 1, size = 10;
    LONG64 total = 1, pages = 1;
    answer.pageNo = &no;
    answer.pageSize = &size;
    answer.totalCount = &total;
    answer.totalPages = &pages;
    // The count covers the empty entry too: two entries are announced and one notice is expected.
    answer.__sizereceiveMessages = 2;
    answer.receiveMessages = list;
    _ns1__getSystemNoticeResponse full;
    full.return_ = &answer;
    respond<service::UserInfo>(full, "ns1:getSystemNoticeResponse");
    ASSERT_TRUE(calls.userInfoCall().getSystemNotice("h1", "", "", page, notices));
    ASSERT_EQ(1, notices.size());
    // The pair "\r\n" gives a single line break, not two.
    EXPECT_EQ("标题<br/>第二行", notices[0].title);
    EXPECT_EQ(0, notices[0].relTotal);
    EXPECT_EQ(1, page.pageNo);
    EXPECT_EQ(1, page.totalCount);

    // A failed call keeps the list but still applies the empty-page rule.
    peer.setReply("nonsense", 500, "text/plain");
    SearcherQueryParam empty;
    empty.pageNo = 5;
    EXPECT_FALSE(calls.userInfoCall().getSystemNotice("h1", "", "", empty, notices));
    EXPECT_EQ(1, notices.size());
    // The page numbers are reset even though the call failed, so a caller who wants to repeat the
    // request has to keep the number itself.
    EXPECT_EQ(0, empty.pageNo);

    // Transactions: a page with totalCount 0 and pageNo 3 ends at page 0;
    // an answer without a page fails and adds nothing.
    ns11__HrPageVo hrPage;
    int three = 3;
    LONG64 zero = 0;
    // Page 3 of nothing contradicts itself; the total of 0 decides, and the page number ends at 0.
    hrPage.pageNo = &three;
    hrPage.totalCount = &zero;
    _ns1__findTransactionDetailsResponse tx;
    tx.return_ = &hrPage;
    respond<service::UserInfo>(tx, "ns1:findTransactionDetailsResponse");
    QVector<TransactionDetailRecord> details;
    SearcherQueryParam txPage;
    ASSERT_TRUE(calls.userInfoCall().findTransactionDetails("h1", "a", "b", txPage, details));
    EXPECT_EQ(0, txPage.pageNo);
    EXPECT_EQ(0, txPage.pageSize) << "an absent number counts as 0";
    EXPECT_EQ("<empty>", elementText(sentBody(), "transationType"));
    _ns1__findTransactionDetailsResponse noPage;
    respond<service::UserInfo>(noPage, "ns1:findTransactionDetailsResponse");
    // getSystemNotice() above takes a missing page for an empty result and returns true. This call
    // takes it for a failure, so the two must not be handled alike.
    EXPECT_FALSE(calls.userInfoCall().findTransactionDetails("h1", "a", "b", txPage, details));
    EXPECT_TRUE(details.isEmpty());
}

TEST_F(CallsWire, ExchangeSendsCookiesAndKeepsRefusals)
{
    using namespace UserInfoService;
    ns4__ExchangeResumeVo ok, refused;
    ok.resId = t("r1");
    ok.status = t("1");
    refused.resId = t("r2");
    refused.status = t("0");
    // A refused entry is part of a successful answer: it has to reach the results with its cause,
    // the line break turned into page markup.
    refused.failureCause = t("不存在\n已删除");
    ns4__ExchangeResumeVo* list[] = {&ok, nullptr, &refused};
    _ns1__exchangeShareResumesResponse r;
    returnList(r, list);
    respond<service::UserInfo>(r, "ns1:exchangeShareResumesResponse");

    ExcangeResumeParameterRecord parameter;
    parameter.resId = "r1;r2";
    QVector<CookieRecord> cookies(2);
    // The fields are the name, the value and the type, in this order. The values have a space and
    // non-Latin characters to show that such text leaves the caller's list unchanged.
    cookies[0] = {"sid", "v 1", 0};
    cookies[1] = {"lang", "中文", 3};
    const QVector<CookieRecord> before = cookies;
    QVector<ExchangeResumeRecord> results;
    ASSERT_TRUE(calls.userInfoCall().exchangeShareResumes("parent-1", parameter, cookies, results));
    ASSERT_EQ(2, results.size());
    EXPECT_EQ("不存在<br/>已删除", results[1].failureCause);
    EXPECT_EQ(before.size(), cookies.size());
    EXPECT_EQ(before[1].value, cookies[1].value);
    const std::string body = sentBody();
    EXPECT_EQ("parent-1", elementText(body, "parentHrId"));
    EXPECT_EQ("r1;r2", elementText(body, "resId"));
    EXPECT_EQ((std::vector<std::string>{"sid", "lang"}), elementTexts(body, "name"));
    EXPECT_EQ((std::vector<std::string>{"0", "3"}), elementTexts(body, "type"));

    // The peer gives the same answer once more, so the two results from before become 2 + 2 = 4. A
    // caller who wants just the new results has to clear the list first.
    ASSERT_TRUE(calls.userInfoCall().exchangeShareResumes("p", parameter, {}, results));
    EXPECT_EQ("<absent>", elementText(sentBody(), "cookies"));
    EXPECT_EQ(4, results.size()) << "results are appended";
}

TEST_F(CallsWire, FlagsAndUnusedOperations)
{
    using namespace UserInfoService;
    // Answer flag against answer present, read from the same answers.
    bool no = false, yes = true;
    // The row with a present "false" is the one that separates the two rules: replyInvitation()
    // returns true for it, deleteSystemNotice() returns false.
    const struct
    {
        bool* value;
        bool flag;
        bool present;
    } answers[] = {{nullptr, false, false}, {&no, false, true}, {&yes, true, true}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.value ? (*a.value ? "true" : "false") : "absent");
        _ns1__replyInvitationResponse reply;
        reply.return_ = a.value;
        respond<service::UserInfo>(reply, "ns1:replyInvitationResponse");
        EXPECT_EQ(a.present, calls.userInfoCall().replyInvitation("a", "m", "1")) << "present, whatever its value";
        _ns1__deleteSystemNoticeResponse del;
        del.return_ = a.value;
        respond<service::UserInfo>(del, "ns1:deleteSystemNoticeResponse");
        EXPECT_EQ(a.flag, calls.userInfoCall().deleteSystemNotice("m"));
    }

    int zero = 0;
    _ns1__getBalanceCreditsRateResponse rate;
    rate.return_ = &zero;
    respond<service::UserInfo>(rate, "ns1:getBalanceCreditsRateResponse");
    int unanswered = -1;
    // A rate of 0 is present in the answer but counts as none: the call fails and leaves the
    // output at -1.
    EXPECT_FALSE(calls.userInfoCall().getBalanceCreditsRate(unanswered));
    EXPECT_EQ(-1, unanswered);

    // The kept-but-unused operations send every field absent.
    _ns1__applyPayResponse any;
    respond<service::UserInfo>(any, "ns1:applyPayResponse");
    // The answer has no value either, so for this operation an answer without a fault is enough.
    EXPECT_TRUE(calls.userInfoCall().applyPay());
    EXPECT_EQ("<absent>", elementText(sentBody(), "applyHrId"));
    EXPECT_EQ("<absent>", elementText(sentBody(), "amount"));

    // A new message: none in the answer leaves the record alone.
    _ns1__getNewMessageResponse nothing;
    respond<service::UserInfo>(nothing, "ns1:getNewMessageResponse");
    FriendNewPositionMessageRecord message;
    message.friendName = "keep";
    // True means here that the answer arrived, not that there was a message; the caller has to
    // look at the record for that.
    EXPECT_TRUE(calls.userInfoCall().getNewMessage("h1", message));
    EXPECT_EQ("keep", message.friendName);
}

// --- system configuration -----------------------------------------------------

TEST_F(CallsWire, OnlyAllowedConfigurationEntriesBecomeSettings)
{
    using namespace SystemConfigService;
    const std::string newUrl = peer.url("/moved/UserInfoService");
    // The entries cover the ways one can go wrong: a name that is not taken, a missing name, a
    // missing value, a name that comes twice and an empty entry in between.
    ns2__SystemConfigVo skipped, endpoint, secret, unknown, noName, noValue, first, second;
    skipped.configName = t("posNotice");
    skipped.configValue = t("0");
    endpoint.configName = t("UserInfoService");
    endpoint.configValue = t(newUrl.c_str());
    secret.configName = t("clientSecret");
    secret.configValue = t("stolen");
    unknown.configName = t("someKey");
    unknown.configValue = t("y");
    noName.configValue = t("orphan");
    noValue.configName = t("hr_pc_software_download_url");
    first.configName = t("ftpFileServerPath");
    first.configValue = t("/first");
    second.configName = t("ftpFileServerPath");
    second.configValue = t("/httpd/files");
    ns2__SystemConfigVo* list[] = {&skipped, nullptr, &endpoint, &secret, &unknown, &noName, &noValue, &first, &second};
    _ns1__getHrClientSystemConfigResponse r;
    returnList(r, list);
    respond<service::SystemConfig>(r, "ns1:getHrClientSystemConfigResponse");
    // Each setting gets a value of its own that differs from the answer's, so a setting that was
    // overwritten can be told from one that was kept.
    config.setValue(QStringLiteral("posNotice"), QStringLiteral("1"));
    config.setValue(QStringLiteral("someKey"), QStringLiteral("x"));
    config.setValue(QStringLiteral("clientSecret"), QStringLiteral("mine"));
    config.setValue(QStringLiteral("hr_pc_software_download_url"), QStringLiteral("http://old/"));
    // Read back from the settings and not written out, as the address is the one under which the
    // peer was set up.
    const QString endpointBefore = config.getValue(QStringLiteral("UserInfoService"));
    ASSERT_TRUE(calls.getHrClientSystemConfig());

    // Allowed names take the answer's value, the later of two wins, an
    // absent value empties the setting.
    EXPECT_EQ(QStringLiteral("/httpd/files"), config.getValue(QStringLiteral("ftpFileServerPath")));
    EXPECT_EQ(QString(), config.getValue(QStringLiteral("hr_pc_software_download_url")));
    // Everything else stays as it was.
    EXPECT_EQ(QStringLiteral("1"), config.getValue(QStringLiteral("posNotice")));
    EXPECT_EQ(QStringLiteral("x"), config.getValue(QStringLiteral("someKey")));
    EXPECT_EQ(QStringLiteral("mine"), config.getValue(QStringLiteral("clientSecret")));
    // The entry without a name must not end up as a setting under an empty name.
    EXPECT_EQ(QString(), config.getValue(QString()));
    EXPECT_EQ(endpointBefore, config.getValue(QStringLiteral("UserInfoService")));

    // The next user information call still goes to the configured endpoint.
    double credits = 0;
    // The result is ignored, since the peer still holds the configuration answer; just the path of
    // the request counts.
    calls.userInfoCall().getUserCredits("h1", credits);
    EXPECT_NE("/moved/UserInfoService", peer.lastRequest().path());
}

// --- synchronisation ----------------------------------------------------------

TEST_F(CallsWire, CatalogueAndRelationAnswers)
{
    using namespace SyncService;
    // The server time: an ok answer without the time is no answer.
    _ns1__getServerCurrTimeResponse noTime;
    respond<service::Sync>(noTime, "ns1:getServerCurrTimeResponse");
    std::string time = "keep";
    // Unlike getUserCredits(), where a missing value is still a success, this call fails without
    // the time.
    EXPECT_FALSE(calls.syncCall().getServerCurrTime(time));
    EXPECT_EQ("keep", time);
    _ns1__getServerCurrTimeResponse now;
    now.return_ = t("2025-01-02 03:04:05");
    respond<service::Sync>(now, "ns1:getServerCurrTimeResponse");
    ASSERT_TRUE(calls.syncCall().getServerCurrTime(time));
    EXPECT_EQ("2025-01-02 03:04:05", time);

    // The first catalogue has an operation flag and the second has none, which gives 'D' and the
    // zero character. Code that reads the flag has to expect that character.
    ns4__TalentCatalogVo deleted, plain;
    deleted.id = t("c1");
    deleted.opFlag = t("D");
    deleted.lastModifyTime = t("2024-03-01 10:20:30");
    deleted.localPath = t("/ignored");
    plain.id = t("c2");
    plain.catalogName = t("O'Neil");
    ns4__TalentCatalogVo* catalogs[] = {&deleted, nullptr, &plain};
    _ns1__queryCatalogsResponse r;
    returnList(r, catalogs);
    respond<service::Sync>(r, "ns1:queryCatalogsResponse");
    QVector<TalentCatalogRecord> got;
    ASSERT_TRUE(calls.syncCall().queryCatalogs("h1", got));
    ASSERT_EQ(2, got.size());
    EXPECT_EQ('D', got[0].opFlag);
    EXPECT_EQ("2024-03-01 10:20:30", got[0].lastModifyTime);
    // The local path is not taken over from the server's answer, although the answer did carry
    // one.
    EXPECT_EQ("", got[0].localPath);
    EXPECT_EQ('\0', got[1].opFlag);
    EXPECT_EQ("O&#039;Neil", got[1].catalogName);

    _ns1__queryCatalogsResponse empty;
    respond<service::Sync>(empty, "ns1:queryCatalogsResponse");
    // An answer without entries is a success that adds nothing, so the two catalogues from before
    // remain.
    EXPECT_TRUE(calls.syncCall().queryCatalogs("h1", got));
    EXPECT_EQ(2, got.size());

    // Relations: the later of two with one id wins; a missing modifier is the caller.
    ns4__TalentCatalogPoolVo a, b, c;
    a.id = t("p1");
    a.resId = t("first");
    a.delFlag = t("U");
    b.id = t("p1");
    b.resId = t("second");
    b.lastModifyBy = t("someone");
    c.id = t("p0");
    c.resId = t("third");
    c.delFlag = t("D");
    ns4__TalentCatalogPoolVo* pool[] = {&a, &b, &c};
    _ns1__queryResumeIdsResponse rr;
    returnList(rr, pool);
    respond<service::Sync>(rr, "ns1:queryResumeIdsResponse");
    std::map<std::string, TalentCatalogPoolRecord> byId;
    ASSERT_TRUE(calls.syncCall().queryResumeIds("h1", byId));
    // The size is checked before the lookups below, because operator[] of a map adds an entry for
    // a missing key.
    ASSERT_EQ(2u, byId.size());
    EXPECT_EQ("second", byId["p1"].resId);
    EXPECT_EQ("someone", byId["p1"].lastModifyBy);
    // The relation's deletion flag arrives as delFlag but is put into opFlag, and the record's own
    // delFlag stays empty.
    EXPECT_EQ('D', byId["p0"].opFlag);
    EXPECT_EQ("h1", byId["p0"].lastModifyBy);
    EXPECT_EQ("", byId["p0"].delFlag);
    QVector<TalentCatalogPoolRecord> list;
    ASSERT_TRUE(calls.syncCall().queryResumeIdsList("h1", list));
    // The same answer read as a list keeps both records of p1, in the order received; only the map
    // merges them.
    ASSERT_EQ(3, list.size());
    EXPECT_EQ("first", list[0].resId);
}

// Records the answer gives without their key (elements in a namespace the
// schema does not name read as empty) are refused, and the answer with them;
// no request names an empty id.
TEST_F(CallsWire, AnswersWithRecordsLackingTheirKeyAreRefused)
{
    using namespace SyncService;
    // The catalogue's elements in another namespace than the schema's.
    ns4__TalentCatalogVo good;
    good.id = t("c1");
    good.catalogName = t("kept");
    ns4__TalentCatalogVo* catalogs[] = {&good};
    _ns1__queryCatalogsResponse r;
    returnList(r, catalogs);
    // The envelope is made as text and not sent at once, so that its namespace can be changed
    // below.
    std::string envelope = qk::test::answerEnvelope<service::Sync::Proxy>(service::Sync::description(), r,
                                                                          "ns1:queryCatalogsResponse");
    // The replacement below relies on this prefix. If the serializer chose another one, nothing
    // would be replaced and the answer would stay readable.
    ASSERT_NE(std::string::npos, envelope.find("<ns4:id>")) << envelope;
    // The group keeps the slash of closing tags: "<ns4:id>" becomes "<elsewhere:id>" and
    // "</ns4:id>" becomes "</elsewhere:id>".
    envelope = std::regex_replace(envelope, std::regex("<(/?)ns4:"), "<$1elsewhere:");
    // The new prefix has to be declared as well; otherwise the envelope could be refused for an
    // unknown prefix and not for its empty records.
    envelope = std::regex_replace(envelope, std::regex("<SOAP-ENV:Envelope "),
                                  "<SOAP-ENV:Envelope xmlns:elsewhere=\"urn:elsewhere\" ");
    peer.setReply(envelope);
    QVector<TalentCatalogRecord> got(1);
    EXPECT_FALSE(calls.syncCall().queryCatalogs("h1", got));
    EXPECT_EQ(1, got.size()) << "left as it was";

    // A relation without its resume, beside a whole one.
    ns4__TalentCatalogPoolVo whole, noResume;
    whole.id = t("p1");
    whole.resId = t("r1");
    // One record without its resume is enough to refuse the answer: the whole relation beside it
    // is not handed over either, so a caller never works on part of an answer.
    noResume.id = t("p2");
    ns4__TalentCatalogPoolVo* pool[] = {&whole, &noResume};
    _ns1__queryResumeIdsResponse rr;
    returnList(rr, pool);
    respond<service::Sync>(rr, "ns1:queryResumeIdsResponse");
    std::map<std::string, TalentCatalogPoolRecord> byId;
    EXPECT_FALSE(calls.syncCall().queryResumeIds("h1", byId));
    EXPECT_TRUE(byId.empty());

    // A resume without its id.
    ns5__ResumeVo nameless;
    nameless.resumeName = t("who");
    ns7__SyncResumeVo entry;
    entry.resumeVo = &nameless;
    ns7__SyncResumeVo* entries[] = {&entry};
    _ns1__queryResumeByIdResponse rb;
    returnList(rb, entries);
    respond<service::Sync>(rb, "ns1:queryResumeByIdResponse");
    QVector<ResumeRecord> resumes;
    EXPECT_FALSE(calls.syncCall().queryResumeById("h1", {"r1"}, resumes));
    EXPECT_TRUE(resumes.isEmpty());

    peer.clearRequests();
    // The valid id beside the empty one does not save the call: it fails before anything is sent.
    EXPECT_FALSE(calls.syncCall().queryResumeById("h1", {"r1", ""}, resumes));
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(CallsWire, CatalogueAndRelationRequests)
{
    using namespace SyncService;
    bool yes = true;
    _ns1__updateCatalogsResponse done;
    done.return_ = &yes;
    respond<service::Sync>(done, "ns1:updateCatalogsResponse");
    QVector<TalentCatalogRecord> catalogs(2);
    catalogs[0].id = "c1";
    catalogs[0].catalogName = "A &amp; B";
    catalogs[0].localPath = "/home/x";
    // This catalogue states its operation; the second leaves it unset and goes out with "U".
    catalogs[0].opFlag = 'C';
    catalogs[1].id = "c2";
    catalogs[1].lastModifyTime = "2024-03-01 10:20:30";
    const QVector<TalentCatalogRecord> before = catalogs;
    ASSERT_TRUE(calls.syncCall().updateCatalogs("h1", catalogs));
    std::string body = sentBody();
    EXPECT_EQ((std::vector<std::string>{"C", "U"}), elementTexts(body, "opFlag"));
    EXPECT_EQ("<absent>", elementText(body, "localPath"));
    // A text sent without decoding would read "A &amp;amp; B" in the raw body.
    EXPECT_EQ("A &amp; B", elementText(body, "catalogName")) << "sent plain: A & B";
    EXPECT_EQ((std::vector<std::string>{"<empty>", "<empty>"}), elementTexts(body, "hrId"))
        << "each catalogue's own, not the caller's user id";
    EXPECT_EQ(before[0].catalogName, catalogs[0].catalogName);
    EXPECT_EQ(before[0].localPath, catalogs[0].localPath);

    _ns1__updateResumesResponse sent;
    sent.return_ = &yes;
    respond<service::Sync>(sent, "ns1:updateResumesResponse");
    QVector<TalentCatalogPoolRecord> relations(1);
    relations[0].id = "p1";
    relations[0].resId = "r1";
    // The deletion flag is sent from delFlag, while opFlag, set to 'D' just below, stays out of
    // the request. On reading, queryResumeIds() fills them the other way round, so a record read
    // there cannot simply be sent back.
    relations[0].delFlag = "1";
    relations[0].opFlag = 'D';
    relations[0].createTime = "2024-01-01";
    relations[0].lastModifyByName = "name";
    ASSERT_TRUE(calls.syncCall().updateResumes("h1", relations));
    body = sentBody();
    // The relation alone: a resume sent with it would replace the stored one.
    EXPECT_EQ((std::vector<std::string>{"p1"}), elementTexts(body, "id"));
    EXPECT_EQ("r1", elementText(body, "resId"));
    EXPECT_EQ(0u, qk::test::elementCount(body, "resumeVo"));
    EXPECT_EQ("1", elementText(body, "delFlag"));
    EXPECT_EQ("<absent>", elementText(body, "createTime"));
    EXPECT_EQ("<absent>", elementText(body, "lastModifyByName"));
    EXPECT_EQ("<absent>", elementText(body, "opFlag"));

    bool no = false;
    sent.return_ = &no;
    respond<service::Sync>(sent, "ns1:updateResumesResponse");
    // The answer arrived without a fault but says false, and the call passes that on.
    EXPECT_FALSE(calls.syncCall().updateResumes("h1", relations));

    // No ids, no request.
    peer.clearRequests();
    QVector<ResumeRecord> resumes;
    EXPECT_FALSE(calls.syncCall().queryResumeById("h1", {}, resumes));
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(CallsWire, RecruitmentStateOfLocalResumes)
{
    using namespace SyncService;
    ns4__CommentResumeVo comment;
    comment.content = t("好");
    ns4__CommentResumeVo* comments[] = {&comment};
    ns7__HrResumeVo withComment, without;
    withComment.id = t("r1");
    withComment.recruitmentStatus = t("面试'中");
    withComment.positionName = t("Dev's lead");
    // The list's length is set by hand beside its pointer; without it the comment would not be
    // written into the answer.
    withComment.__sizecommentResumeVos = 1;
    withComment.commentResumeVos = comments;
    without.id = t("r2");
    without.recruitmentStatus = t("3");
    ns7__SyncHrResumeVo e1, e2, noResume;
    e1.resumeVo = &withComment;
    // This entry has no resume in it and stands before the one for r2, so it has to be skipped
    // without ending the loop.
    e2.resumeVo = &without;
    ns7__SyncHrResumeVo* list[] = {&e1, &noResume, &e2};
    _ns1__queryHrResumeByTprIdsResponse r;
    returnList(r, list);
    respond<service::Sync>(r, "ns1:queryHrResumeByTprIdsResponse");

    // The four resumes cover a match, a second record with the same id, a match without a comment
    // and an id the answer does not name.
    QVector<ResumeRecord> resumes(4);
    resumes[0].id = "r1";
    resumes[0].tprId = "t1";
    resumes[1].id = "r1";
    resumes[1].tprId = "t2";
    resumes[2].id = "r2";
    resumes[2].tprId = "t3";
    resumes[2].commentResumeVo.content = "keep";
    resumes[3].id = "r9";
    resumes[3].recruitmentStatus = "untouched";
    calls.syncCall().queryHrResumeByTprIds("h1", resumes);
    // The status keeps its apostrophe, whereas the position name on the next line is escaped for
    // the page.
    EXPECT_EQ("面试'中", resumes[0].recruitmentStatus) << "as received";
    EXPECT_EQ("Dev&#039;s lead", resumes[0].positionName);
    EXPECT_EQ("好", resumes[0].commentResumeVo.content);
    EXPECT_EQ("", resumes[1].recruitmentStatus) << "only the first record of an id";
    EXPECT_EQ("3", resumes[2].recruitmentStatus);
    // An answer without a comment does not erase the one already stored.
    EXPECT_EQ("keep", resumes[2].commentResumeVo.content);
    EXPECT_EQ("untouched", resumes[3].recruitmentStatus);
    // One element goes out for each resume, in their order, and the fourth, which has no such id,
    // is sent as an empty one.
    EXPECT_EQ((std::vector<std::string>{"t1", "t2", "t3", "<empty>"}), elementTexts(sentBody(), "tprIds"));
}
