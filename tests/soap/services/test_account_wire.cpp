// Account service on the wire: requests written from the element tables
// by hand and compared element by element, and hand-written answers read
// into the right fields.

#include <gtest/gtest.h>

#include "AccountServiceClient.h"
#include "soap/common/Envelope.h"
#include "SoapTestPeer.h"
#include "WireXml.h"

using namespace AccountService;
using qk::test::bodyElements;
using qk::test::expectedElements;
using qk::test::SoapTestPeer;

namespace {

// Ties both directions together: answer() declares this namespace as ns1 for replies, and the
// expected requests bind it to the prefix a.
const std::string kNs = "http://impl.account.business.service.qk.example.com/";

// Request fields are plain char*, so literals need their const cast away. The text must not be
// written through the result, since changing a string literal is undefined behaviour.
char* t(const char* s)
{
    return const_cast<char*>(s);
}

// Keeps the endpoint text next to the proxy that is handed a bare pointer to it. Members are built
// in declaration order and destroyed in reverse, so with url first the text exists before
// prepareProxy runs and outlasts the proxy.
struct Binding
{
    explicit Binding(SoapTestPeer& peer) : url(peer.url("/common/services/AccountService"))
    {
        qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
    }
    std::string url;
    AccountServiceImplServiceSoapBindingProxy proxy;
};

// Wraps the content in an envelope that declares the prefix ns1, so the test answers can write
// ns1: names without declaring them. Version 1 is the default; a 2 asks for the SOAP 1.2 envelope.
std::string answer(const std::string& content, int version = 1)
{
    return SoapTestPeer::envelope(content, version, "xmlns:ns1=\"" + kNs + "\"");
}

} // namespace

TEST(AccountWire, LoginRequestIsUnqualifiedWithEmptyAction)
{
    SoapTestPeer peer;
    // The reply has to be in place before the call. An empty response element is enough here,
    // because this test looks at the request.
    peer.setReply(answer("<ns1:loginUserResponse/>"));
    Binding b(peer);
    ns1__clientVo client;
    client.id = t("cli-1");
    client.ipNo = t("192.168.1.20");
    client.physicalIp = t("00:11:22:33:44:55");
    client.setupTime = t("2024-01-02 03:04:05");
    client.version = t("");
    ns1__loginUser req;
    req.username = t("hr_demo");
    // Holds the three characters XML must escape; the expected body below carries them as
    // p&lt;&amp;&gt;w.
    req.password = t("p<&>w");
    req.accountType = t("2");
    req.userType = t("1");
    // Set after userType, yet expected before it on the wire: the order of elements comes from the
    // service's tables and not from the order of assignment.
    req.clientVo = &client;
    ns1__loginUserResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.loginUser(&req, resp)) << qk::soap::errorText(&b.proxy);

    const auto sent = peer.lastRequest();
    // The expected value is two quote characters, so the header must be present and hold a quoted
    // empty action; a missing header would not match.
    EXPECT_EQ("\"\"", sent.header("SOAPAction"));
    EXPECT_NE(std::string::npos, sent.header("Content-Type").find("text/xml"));
    EXPECT_NE(std::string::npos, sent.body.find("http://schemas.xmlsoap.org/soap/envelope/"));
    // os and token are absent; the empty version is an empty element.
    EXPECT_EQ(expectedElements("<a:loginUser xmlns:a=\"" + kNs
                               + "\">"
                                 "<username>hr_demo</username><password>p&lt;&amp;&gt;w</password>"
                                 "<accountType>2</accountType>"
                                 "<clientVo><id>cli-1</id><ipNo>192.168.1.20</ipNo>"
                                 "<physicalIp>00:11:22:33:44:55</physicalIp>"
                                 "<setupTime>2024-01-02 03:04:05</setupTime><version></version></clientVo>"
                                 "<userType>1</userType></a:loginUser>"),
              bodyElements(sent.body));
}

TEST(AccountWire, RegistrationAndPasswordRequests)
{
    SoapTestPeer peer;
    Binding b(peer);

    ns1__userInfoVo info;
    info.email = t("new@mail.example.com");
    info.userType = t("1");
    info.name = t("");
    // The null sits in the middle on purpose: writing has to go on past it, so that admin still
    // follows hr.
    char* roles[] = {t("hr"), nullptr, t("admin")};
    ns1__userVo user;
    user.accountName = t("new_hr");
    user.accountType = t("2");
    user.nickname = t("");
    user.password = t("s3cret");
    user.referenceId = t("");
    user.roleNames = roles;
    // Counts array slots, the null one included. Three slots therefore give two roleNames
    // elements.
    user.__sizeroleNames = 3;
    user.userInfoVo = &info;

    peer.setReply(answer("<ns1:registerUserResponse/>"));
    ns1__registerUser reg;
    // The request borrows user, which in turn points at info and roles. These locals have to stay
    // alive and unchanged until the second call below has been compared.
    reg.userVo = &user;
    ns1__registerUserResponse regResp;
    ASSERT_EQ(SOAP_OK, b.proxy.registerUser(&reg, regResp)) << qk::soap::errorText(&b.proxy);
    // Fields in schema order; the null role is left out, the others are
    // siblings in array order.
    const std::string userXml = "<accountName>new_hr</accountName><accountType>2</accountType>"
                                "<nickname></nickname><password>s3cret</password><referenceId></referenceId>"
                                "<roleNames>hr</roleNames><roleNames>admin</roleNames>"
                                "<userInfoVo><email>new@mail.example.com</email><name></name>"
                                "<userType>1</userType></userInfoVo>";
    EXPECT_EQ(
        expectedElements("<a:registerUser xmlns:a=\"" + kNs + "\"><userVo>" + userXml + "</userVo></a:registerUser>"),
        bodyElements(peer.lastRequest().body));

    // Replaces the first reply. The same user record goes out again, so userXml serves both
    // comparisons and the wrapper and newPassword are what differs.
    peer.setReply(answer("<ns1:modifyPasswordResponse><return>true</return></ns1:modifyPasswordResponse>"));
    ns1__modifyPassword mod;
    mod.userVo = &user;
    mod.newPassword = t("n3w");
    ns1__modifyPasswordResponse modResp;
    ASSERT_EQ(SOAP_OK, b.proxy.modifyPassword(&mod, modResp));
    EXPECT_TRUE(modResp.return_);
    EXPECT_EQ(expectedElements("<a:modifyPassword xmlns:a=\"" + kNs + "\"><userVo>" + userXml
                               + "</userVo><newPassword>n3w</newPassword></a:modifyPassword>"),
              bodyElements(peer.lastRequest().body));
}

TEST(AccountWire, LoginAnswerIsReadIntoTheUserRecordFields)
{
    SoapTestPeer peer;
    // Children out of schema order, an unknown child, a repeated field, a
    // job seeker with two resumes and a head picture ("PNG" in base64).
    peer.setReply(answer(
        "<ns1:loginUserResponse><return>"
        "<userId>u-7</userId><accountName>hr_demo</accountName><unknown><deep>x</deep></unknown>"
        "<accountType>2</accountType><activated>1</activated><id>a-1</id><id>ignored</id>"
        "<enabled>true</enabled><viewNumber>12</viewNumber><roleNames>r1</roleNames><roleNames>r2</roleNames>"
        "<userInfoVo><name>王敏</name><photo>UE5H</photo><workLong>6</workLong><credits>12.5</credits></userInfoVo>"
        "<jobSeekerVo><name>js</name><resumes><id>r1</id><voskelResId>v1</voskelResId><delFlag>1</delFlag></resumes>"
        "<resumes><id>r2</id><skills><skillName>C++</skillName><usedMonth>30</usedMonth></skills></resumes></jobSeekerVo>"
        "</return></ns1:loginUserResponse>"));
    Binding b(peer);
    // Left without fields: the peer sends back the reply set above whatever the request holds.
    ns1__loginUser req;
    ns1__loginUserResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.loginUser(&req, resp)) << qk::soap::errorText(&b.proxy);
    ASSERT_NE(nullptr, resp.return_);
    // The record was allocated while reading the answer and belongs to the proxy's context, so u
    // and the pointers inside it are good as long as b exists.
    const ns1__userVo& u = *resp.return_;
    EXPECT_STREQ("hr_demo", u.accountName);
    EXPECT_STREQ("2", u.accountType);
    EXPECT_STREQ("1", u.activated);
    // Two id elements were sent, a-1 and then ignored. The first one counts and the repeat is
    // dropped.
    EXPECT_STREQ("a-1", u.id);
    EXPECT_STREQ("u-7", u.userId);
    EXPECT_EQ(nullptr, u.balance); // absent: the login records 0
    // Optional scalars are held by pointer, which keeps a missing element apart from false or 0.
    // The pointer has to be checked before it is followed.
    ASSERT_NE(nullptr, u.enabled);
    EXPECT_TRUE(*u.enabled);
    ASSERT_NE(nullptr, u.viewNumber);
    EXPECT_EQ(12, *u.viewNumber);
    // The two roleNames siblings are gathered into one array in document order, so index 1 holds
    // r2.
    ASSERT_EQ(2, u.__sizeroleNames);
    EXPECT_STREQ("r2", u.roleNames[1]);
    ASSERT_NE(nullptr, u.userInfoVo);
    EXPECT_STREQ("王敏", u.userInfoVo->name);
    // UE5H decodes to the three bytes P, N and G. The data is a pointer with a length, so the
    // string is built from __size and does not rely on a terminating zero.
    ASSERT_NE(nullptr, u.userInfoVo->photo);
    EXPECT_EQ(std::string("PNG"),
              std::string(reinterpret_cast<char*>(u.userInfoVo->photo->__ptr), size_t(u.userInfoVo->photo->__size)));
    ASSERT_NE(nullptr, u.userInfoVo->credits);
    EXPECT_DOUBLE_EQ(12.5, *u.userInfoVo->credits);
    ASSERT_NE(nullptr, u.jobSeekerVo);
    ASSERT_EQ(2, u.jobSeekerVo->__sizeresumes);
    EXPECT_STREQ("v1", u.jobSeekerVo->resumes[0]->voskelResId);
    ASSERT_NE(nullptr, u.jobSeekerVo->resumes[0]->delFlag);
    EXPECT_EQ(1, *u.jobSeekerVo->resumes[0]->delFlag);
    // The skills belong to the second resume, so they must be found under index 1, which shows
    // that nested arrays stay with their own parent.
    ASSERT_EQ(1, u.jobSeekerVo->resumes[1]->__sizeskills);
    EXPECT_STREQ("C++", u.jobSeekerVo->resumes[1]->skills[0]->skillName);
}

// The platform answers a wrong password or an unknown name with a response
// element that has no "return" (or a nil one): the call succeeds and there
// is no user.
TEST(AccountWire, WrongPasswordAnswerHasNoUser)
{
    for (const char* content :
         {"<ns1:loginUserResponse/>", "<ns1:loginUserResponse><return xsi:nil=\"true\"/></ns1:loginUserResponse>"}) {
        // A new peer and proxy for each form, so nothing read from the first answer can be taken
        // for the second.
        SoapTestPeer peer;
        peer.setReply(answer(content));
        Binding b(peer);
        ns1__loginUser req;
        req.username = t("hr_demo");
        req.password = t("wrong");
        ns1__loginUserResponse resp;
        EXPECT_EQ(SOAP_OK, b.proxy.loginUser(&req, resp)) << content;
        EXPECT_EQ(nullptr, resp.return_) << content;
    }
}

TEST(AccountWire, TruthValueAnswersAndFaults)
{
    // One answer with the code the call must return. The value is compared just for SOAP_OK rows.
    // Of two return elements the first counts, so false followed by true reads as false, and yes
    // is no XML boolean, which gives SOAP_TYPE.
    struct Case
    {
        std::string body;
        int version;
        int rc;
        bool value;
    } cases[] = {
        {"<ns1:modifyPasswordResponse/>", 1, SOAP_OK, false},
        {"<ns1:modifyPasswordResponse><return>1</return></ns1:modifyPasswordResponse>", 1, SOAP_OK, true},
        {"<ns1:modifyPasswordResponse><return>false</return><return>true</return></ns1:modifyPasswordResponse>", 1,
         SOAP_OK, false},
        {"<ns1:modifyPasswordResponse><return>yes</return></ns1:modifyPasswordResponse>", 1, SOAP_TYPE, false},
        // The account binding also takes an answer in a SOAP 1.2 envelope.
        {"<ns1:modifyPasswordResponse><return>true</return></ns1:modifyPasswordResponse>", 2, SOAP_OK, true},
        // Stock runtime: a fault whose code is not under the prefix SOAP-ENV
        // ends as SOAP_FAULT, and an answer of another element as the HTTP
        // status code.
        {"<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>down</faultstring></soapenv:Fault>", 1,
         SOAP_FAULT, false},
        {"<ns1:somethingElse/>", 1, 200, false},
    };
    for (const auto& c : cases) {
        SoapTestPeer peer;
        // A SOAP 1.1 fault travels over HTTP with status 500, other answers with 200. That 200 is
        // what the last row expects back as the result code, so changing the status here changes
        // that row too.
        peer.setReply(answer(c.body, c.version), c.body.find("Fault") != std::string::npos ? 500 : 200);
        Binding b(peer);
        ns1__modifyPassword req;
        ns1__modifyPasswordResponse resp;
        EXPECT_EQ(c.rc, b.proxy.modifyPassword(&req, resp)) << c.body << ": " << qk::soap::errorText(&b.proxy);
        if (c.rc == SOAP_OK) {
            EXPECT_EQ(c.value, resp.return_) << c.body;
        }
        if (c.rc == SOAP_FAULT) {
            EXPECT_STREQ("down", b.proxy.soap_fault_string());
        }
    }
}

TEST(AccountWire, RegistrationAnswer)
{
    SoapTestPeer peer;
    peer.setReply(answer("<ns1:registerUserResponse><return><uri></uri><errorNumber>0</errorNumber>"
                         "<errorMessage>ok &amp; done</errorMessage></return></ns1:registerUserResponse>"));
    Binding b(peer);
    ns1__registerUser req;
    ns1__registerUserResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.registerUser(&req, resp));
    ASSERT_NE(nullptr, resp.return_);
    EXPECT_STREQ("0", resp.return_->errorNumber);
    EXPECT_STREQ("ok & done", resp.return_->errorMessage);
    // The pointer is checked before the text because the two cases differ: uri was sent empty and
    // gives an empty string, while errorType was not sent and stays null.
    ASSERT_NE(nullptr, resp.return_->uri);
    EXPECT_STREQ("", resp.return_->uri); // empty element: empty text, not absent
    EXPECT_EQ(nullptr, resp.return_->errorType);
}

// Before the first login no account request carries the user-name header;
// after it every one does.
TEST(AccountWire, UserNameHeaderAfterLogin)
{
    // The user name is state of the whole process and not of one proxy. An earlier test may have
    // set it, so it is cleared before the first call and again at the end.
    qk::soap::resetHeaderUserNameForTests();
    SoapTestPeer peer;
    peer.setReply(answer("<ns1:logoutResponse><return>true</return></ns1:logoutResponse>"));
    Binding b(peer);
    ns1__logout req;
    ns1__logoutResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.logout(&req, resp));
    // Searching for the bare word finds a header element under whatever prefix the envelope uses.
    EXPECT_EQ(std::string::npos, peer.lastRequest().body.find("Header")) << peer.lastRequest().body;

    // Set after the proxy was prepared and followed by a call on that same proxy, so the name has
    // to be picked up when a request is sent.
    qk::soap::setHeaderUserName("王敏<hr>");
    ASSERT_EQ(SOAP_OK, b.proxy.logout(&req, resp));
    const std::string body = peer.lastRequest().body;
    // The name must arrive escaped, with < and > as entities. The search leaves the element's
    // prefix open and checks the value and the element name apart.
    EXPECT_NE(std::string::npos, body.find(">王敏&lt;hr&gt;</")) << body;
    EXPECT_NE(std::string::npos, body.find(":username")) << body;
    qk::soap::resetHeaderUserNameForTests();
}

// Elements after the response element in a SOAP 1.1 body do not disturb
// the answer.
TEST(AccountWire, ElementsAfterTheResponse)
{
    struct Case
    {
        const char* after;
        int rc;
    } cases[] = {
        {"", SOAP_OK},
        {"<ns1:userVo><id>extra</id></ns1:userVo>", SOAP_OK},
        {"<other xsi:type=\"ns1:soapException\"><uri>u</uri></other>", SOAP_OK},
        // Stock runtime: an element of no known type there is skipped too.
        {"<ns1:unknownThing/>", SOAP_OK},
    };
    for (const auto& c : cases) {
        SoapTestPeer peer;
        // The extra element is appended behind the response element, so the two become siblings in
        // the body.
        peer.setReply(answer(std::string("<ns1:logoutResponse><return>true</return></ns1:logoutResponse>") + c.after));
        Binding b(peer);
        ns1__logout req;
        ns1__logoutResponse resp;
        EXPECT_EQ(c.rc, b.proxy.logout(&req, resp)) << c.after << ": " << qk::soap::errorText(&b.proxy);
        // Besides the result code, the value read before the extra element must have survived.
        EXPECT_TRUE(resp.return_) << c.after;
    }
}
