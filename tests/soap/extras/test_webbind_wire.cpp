// The outside-site binding service on the wire (SOAP 1.2): requests of
// every family compared element by element with hand-written XML (field
// orders and spellings that differ between operations), hand-written
// answers read into the service's own value objects and its copies of the
// shared ones, the two one-way operations, failures and the namespace table.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ExtrasWire.h"
#include "WebBindResumeServiceClient.h"

using namespace qk::test::extras;
using namespace WebBindResumeService;

namespace {

const char* const kPath = "/hr/services/WebBindResumeService.WebBindResumeServiceHttpSoap11Endpoint/";
using Sites = Binding<WebBindResumeServiceSoap11BindingProxy>;

std::string response(const std::string& op, const std::string& content = std::string())
{
    return answer(kSitesNs, "<s:" + op + "Response>" + content + "</s:" + op + "Response>");
}

/// Two cookies of a site login, pointing at the test's own texts.
struct Cookies
{
    Cookies()
    {
        session.name = t("JSESSIONID");
        session.value = t("abc\"123");
        session.type = &one;
        site.name = t("site");
        site.value = t("1");
        list[0] = &session;
        list[1] = &site;
    }
    int one = 1;
    ns5__CookieVo session, site;
    ns5__CookieVo* list[2];
};
const char* const kCookieXml =
    "<s:cookies xsi:type=\"lt:CookieVo\"><lt:name>JSESSIONID</lt:name><lt:type>1</lt:type>"
    "<lt:value>abc\"123</lt:value></s:cookies>"
    "<s:cookies xsi:type=\"lt:CookieVo\"><lt:name>site</lt:name><lt:value>1</lt:value></s:cookies>";

class WebBindWire : public ::testing::Test
{
protected:
    SoapTestPeer peer;
};

using Proxy = WebBindResumeServiceSoap11BindingProxy;
using Requests = std::vector<qk::test::RequestCase<Proxy>>;

void expectRequests(const Requests& cases)
{
    qk::test::expectRequests<Proxy>(serviceDescription(), kPath, handNamespaces(kSitesNs), "s", cases);
}

// ------------------------------------------------------------- requests

TEST(WebBindRequests, BindingFamily)
{
    expectRequests({
        {"webBind",
         [](Proxy& p) {
             int site = 3;
             _ns1__webBind req;
             req.hrId = t("h-1");
             req.type = &site;
             req.user = t("demo51");
             req.username = t("王敏");
             req.password = t("p&<w>");
             _ns1__webBindResponse resp;
             return p.webBind(&req, resp);
         },
         "<s:webBind><s:hrId>h-1</s:hrId><s:type>3</s:type><s:user>demo51</s:user><s:username>王敏</s:username>"
         "<s:password>p&amp;&lt;w&gt;</s:password></s:webBind>"},
        // All fields unset: the bare element; an empty text: an empty element.
        {"webUnBind",
         [](Proxy& p) {
             _ns1__webUnBind req;
             _ns1__webUnBindResponse resp;
             return p.webUnBind(&req, resp);
         },
         "<s:webUnBind/>"},
        {"getRelatedWebStatus",
         [](Proxy& p) {
             _ns1__getRelatedWebStatus req;
             req.hrId = t("");
             _ns1__getRelatedWebStatusResponse resp;
             return p.getRelatedWebStatus(&req, resp);
         },
         "<s:getRelatedWebStatus><s:hrId/></s:getRelatedWebStatus>"},
        // The account state: its cookie list is "cookieVos" and comes before
        // the site type.
        {"getUserinfo",
         [](Proxy& p) {
             Cookies c;
             int other = 0;
             _ns1__getUserinfo req;
             req.hrId = t("h-1");
             req.cookieVos = c.list;
             req.__sizecookieVos = 2;
             req.type = &other;
             req.macAdd = t("m");
             _ns1__getUserinfoResponse resp;
             return p.getUserinfo(&req, resp);
         },
         "<s:getUserinfo><s:hrId>h-1</s:hrId><s:cookieVos xsi:type=\"lt:CookieVo\"><lt:name>JSESSIONID</lt:name><lt:type>1</lt:type>"
         "<lt:value>abc\"123</lt:value></s:cookieVos><s:cookieVos xsi:type=\"lt:CookieVo\"><lt:name>site</lt:name><lt:value>1</lt:value>"
         "</s:cookieVos><s:type>0</s:type><s:macAdd>m</s:macAdd></s:getUserinfo>"},
        // Exception entries: "macadd" with a lower-case a; the entry to save.
        {"loadMyException",
         [](Proxy& p) {
             _ns1__loadMyException req;
             req.hrId = t("h-1");
             req.macadd = t("m");
             _ns1__loadMyExceptionResponse resp;
             return p.loadMyException(&req, resp);
         },
         "<s:loadMyException><s:hrId>h-1</s:hrId><s:macadd>m</s:macadd></s:loadMyException>"},
        {"deleteMyExceptionById",
         [](Proxy& p) {
             _ns1__deleteMyExceptionById req;
             req.eId = t("e-1");
             _ns1__deleteMyExceptionByIdResponse resp;
             return p.deleteMyExceptionById(&req, resp);
         },
         "<s:deleteMyExceptionById><s:eId>e-1</s:eId></s:deleteMyExceptionById>"},
        {"saveMyException",
         [](Proxy& p) {
             ns5__ExceptionVo vo;
             vo.hrId = t("h-1");
             vo.url = t("http://x/y?a=1&b=2");
             _ns1__saveMyException req;
             req.vo = &vo;
             _ns1__saveMyExceptionResponse resp;
             return p.saveMyException(&req, resp);
         },
         "<s:saveMyException><s:vo xsi:type=\"lt:ExceptionVo\"><lt:hrId>h-1</lt:hrId><lt:url>http://x/y?a=1&amp;b=2</lt:url></s:vo>"
         "</s:saveMyException>"},
    });
}

TEST(WebBindRequests, PositionFamily)
{
    auto several = [](int count) {
        return [count](Proxy& p) {
            int types[] = {7, 9};
            _ns1__sendPosToRelatedWeb req;
            req.hrId = t("h-1");
            req.type = types;
            req.__sizetype = count;
            _ns1__sendPosToRelatedWebResponse resp;
            return p.sendPosToRelatedWeb(&req, resp);
        };
    };
    expectRequests({
        // Departments: the cookies before the user id.
        {"getCjolDepartmentVos",
         [](Proxy& p) {
             Cookies c;
             _ns1__getCjolDepartmentVos req;
             req.cookies = c.list;
             req.__sizecookies = 2;
             req.hrId = t("h-1");
             req.macAdd = t("m");
             _ns1__getCjolDepartmentVosResponse resp;
             return p.getCjolDepartmentVos(&req, resp);
         },
         std::string("<s:getCjolDepartmentVos>") + kCookieXml
             + "<s:hrId>h-1</s:hrId><s:macAdd>m</s:macAdd></s:getCjolDepartmentVos>"},
        {"getRelatedWebPos",
         [](Proxy& p) {
             Cookies c;
             _ns1__getRelatedWebPos req;
             req.hrId = t("h-1");
             req.cookies = c.list;
             req.__sizecookies = 2;
             req.macAdd = t("m");
             _ns1__getRelatedWebPosResponse resp;
             return p.getRelatedWebPos(&req, resp);
         },
         std::string("<s:getRelatedWebPos><s:hrId>h-1</s:hrId>") + kCookieXml
             + "<s:macAdd>m</s:macAdd></s:getRelatedWebPos>"},
        // Several site types as repeated integers; none gives no element.
        {"sendPosToRelatedWeb", several(2),
         "<s:sendPosToRelatedWeb><s:hrId>h-1</s:hrId><s:type>7</s:type><s:type>9</s:type></s:sendPosToRelatedWeb>"},
        {"sendPosToRelatedWeb", several(0), "<s:sendPosToRelatedWeb><s:hrId>h-1</s:hrId></s:sendPosToRelatedWeb>"},
        // A position sent again: the folder name stands right after the
        // folder id; welfare labels are repeated; a null cookie entry writes
        // nothing; no machine address.
        {"sendPosToRelatedWebRedo",
         [](Proxy& p) {
             Cookies c;
             ns3__LabelVo label;
             label.name = t("五险一金");
             ns3__LabelVo* labels[] = {&label};
             ns8__PositionVo pos;
             pos.cjolDepartmentId = t("D01");
             pos.cjolFolderId = t("F011");
             pos.cjolFolderName = t("客户端开发");
             pos.cjolPosId = t("CJ-1");
             pos.id = t("p-1");
             pos.positionName = t("C++开发");
             pos.positionWelfares = labels;
             pos.__sizepositionWelfares = 1;
             ns5__CookieVo* withNull[] = {nullptr, c.list[0]};
             int site = 1;
             _ns1__sendPosToRelatedWebRedo req;
             req.hrId = t("h-1");
             req.positionVo = &pos;
             req.type = &site;
             req.cookies = withNull;
             req.__sizecookies = 2;
             _ns1__sendPosToRelatedWebRedoResponse resp;
             return p.sendPosToRelatedWebRedo(&req, resp);
         },
         "<s:sendPosToRelatedWebRedo><s:hrId>h-1</s:hrId><s:positionVo xsi:type=\"rc:PositionVo\">"
         "<rc:cjolDepartmentId>D01</rc:cjolDepartmentId><rc:cjolFolderId>F011</rc:cjolFolderId>"
         "<rc:cjolFolderName>客户端开发</rc:cjolFolderName><rc:cjolPosId>CJ-1</rc:cjolPosId>"
         "<rc:id>p-1</rc:id><rc:positionName>C++开发</rc:positionName>"
         "<rc:positionWelfares xsi:type=\"u:LabelVo\"><u:name>五险一金</u:name></rc:positionWelfares>"
         "</s:positionVo><s:type>1</s:type>"
         "<s:cookies xsi:type=\"lt:CookieVo\"><lt:name>JSESSIONID</lt:name><lt:type>1</lt:type>"
         "<lt:value>abc\"123</lt:value></s:cookies></s:sendPosToRelatedWebRedo>"},
    });
}

TEST(WebBindRequests, ResumeFamilyAndTheOneWayOperations)
{
    expectRequests({
        {"getResumeFolderString",
         [](Proxy& p) {
             Cookies c;
             _ns1__getResumeFolderString req;
             req.cookies = c.list;
             req.__sizecookies = 2;
             _ns1__getResumeFolderStringResponse resp;
             return p.getResumeFolderString(&req, resp);
         },
         std::string("<s:getResumeFolderString>") + kCookieXml + "</s:getResumeFolderString>"},
        {"getRelatedWebRsmByPos",
         [](Proxy& p) {
             Cookies c;
             _ns1__getRelatedWebRsmByPos req;
             req.hrId = t("h-1");
             req.posId = t("p-1");
             req.cookies = c.list;
             req.__sizecookies = 2;
             req.macAdd = t("m");
             _ns1__getRelatedWebRsmByPosResponse resp;
             return p.getRelatedWebRsmByPos(&req, resp);
         },
         std::string("<s:getRelatedWebRsmByPos><s:hrId>h-1</s:hrId><s:posId>p-1</s:posId>") + kCookieXml
             + "<s:macAdd>m</s:macAdd></s:getRelatedWebRsmByPos>"},
        // The search: the condition (with its own cookie list), then the
        // type as a text, then the machine address.
        {"searchWebResume",
         [](Proxy& p) {
             Cookies c;
             ns7__SearcherConditionVo cond;
             cond.keyWord = t("Qt & C++");
             cond.cookies = c.list;
             cond.__sizecookies = 1;
             _ns1__searchWebResume req;
             req.hrId = t("h-1");
             req.searcher = &cond;
             req.type = t("all");
             req.macAdd = t("m");
             _ns1__searchWebResumeResponse resp;
             return p.searchWebResume(&req, resp);
         },
         "<s:searchWebResume><s:hrId>h-1</s:hrId><s:searcher xsi:type=\"r:SearcherConditionVo\"><r:cookies xsi:type=\"lt:CookieVo\"><lt:name>JSESSIONID</lt:name>"
         "<lt:type>1</lt:type><lt:value>abc\"123</lt:value></r:cookies><r:keyWord>Qt &amp; C++</r:keyWord>"
         "</s:searcher><s:type>all</s:type><s:macAdd>m</s:macAdd></s:searchWebResume>"},
        // One-way: the library pull, which takes the plain HTTP reply.
        {"getRelatedWebRsmByLibary",
         [](Proxy& p) {
             Cookies c;
             int site = 2;
             _ns1__getRelatedWebRsmByLibary req;
             req.hrId = t("h-1");
             req.type = &site;
             req.cookies = c.list;
             req.__sizecookies = 2;
             req.macAdd = t("m");
             return p.getRelatedWebRsmByLibary(&req);
         },
         std::string("<s:getRelatedWebRsmByLibary><s:hrId>h-1</s:hrId><s:type>2</s:type>") + kCookieXml
             + "<s:macAdd>m</s:macAdd></s:getRelatedWebRsmByLibary>"},
        // getCities has no request element: an empty body named by its action.
        {"getCities", [](Proxy& p) { return p.getCities(); }, ""},
    });
}

// ---------------------------------------------------------------- answers

TEST_F(WebBindWire, StatusAccountAndExceptionAnswers)
{
    Sites b(serviceDescription(), peer.url(kPath));
    peer.setReply(response("getRelatedWebStatus", "<s:return><lt:zhaopinStatus>1</lt:zhaopinStatus></s:return>"));
    _ns1__getRelatedWebStatus status;
    _ns1__getRelatedWebStatusResponse got;
    ASSERT_EQ(SOAP_OK, b.proxy.getRelatedWebStatus(&status, got)) << b.why();
    ASSERT_NE(nullptr, got.return_);
    EXPECT_EQ(nullptr, got.return_->cjolStatus);
    EXPECT_EQ(nullptr, got.return_->wyJobStatus);
    ASSERT_NE(nullptr, got.return_->zhaopinStatus);
    EXPECT_EQ(1, *got.return_->zhaopinStatus);

    peer.setReply(response("getUserinfo",
                           "<s:return><lt:username>wangmin</lt:username><lt:accountValid>2025-12-31"
                           "</lt:accountValid><lt:type>3</lt:type><lt:surplusResume>240</lt:surplusResume>"
                           "<lt:extra>kept</lt:extra><lt:user>demo51</lt:user></s:return>"));
    _ns1__getUserinfo info;
    _ns1__getUserinfoResponse account;
    ASSERT_EQ(SOAP_OK, b.proxy.getUserinfo(&info, account)) << b.why();
    const ns5__RelatedUserInfoVo* a = account.return_;
    ASSERT_NE(nullptr, a);
    EXPECT_STREQ("wangmin", a->username);
    EXPECT_STREQ("2025-12-31", a->accountValid);
    EXPECT_STREQ("240", a->surplusResume);
    ASSERT_NE(nullptr, a->type);
    EXPECT_EQ(3, *a->type);
    EXPECT_EQ(nullptr, a->password);
    // Stock 2.8.124 keeps the first child no member takes, alone, as
    // literal XML and goes on reading members after it.
    EXPECT_NE(nullptr, std::strstr(str(a->__item).c_str(), "kept")) << str(a->__item);
    EXPECT_EQ(nullptr, std::strstr(str(a->__item).c_str(), "demo51")) << str(a->__item);
    EXPECT_STREQ("demo51", a->user);

    peer.setReply(response("loadMyException", "<s:return><lt:url>http://www.cjol.example.com/checkcode?token=t</lt:url>"
                                              "<lt:errorCode>-44</lt:errorCode><lt:id>e-1</lt:id><lt:type>1</lt:type>"
                                              "</s:return>"));
    _ns1__loadMyException load;
    _ns1__loadMyExceptionResponse entry;
    ASSERT_EQ(SOAP_OK, b.proxy.loadMyException(&load, entry)) << b.why();
    ASSERT_NE(nullptr, entry.return_);
    EXPECT_STREQ("e-1", entry.return_->id);
    EXPECT_STREQ("http://www.cjol.example.com/checkcode?token=t", entry.return_->url);
    EXPECT_EQ(-44, *entry.return_->errorCode);
    EXPECT_EQ(1, *entry.return_->type);
    EXPECT_EQ(nullptr, entry.return_->macAddress);

    // Texts and truth values: an empty text is not none; a second result
    // is skipped.
    struct Text
    {
        std::string content;
        const char* text;
    } texts[] = {{"<s:return>success</s:return>", "success"},
                 {"<s:return/>", ""},
                 {"", nullptr},
                 {"<s:return>用户名或密码错误</s:return><s:return>success</s:return>", "用户名或密码错误"}};
    for (const Text& t : texts) {
        peer.setReply(response("webBind", t.content));
        _ns1__webBind req;
        _ns1__webBindResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.webBind(&req, resp)) << t.content << ": " << b.why();
        EXPECT_EQ(str(t.text), str(resp.return_)) << t.content;
    }
    peer.setReply(response("deleteMyExceptionById", "<s:return>1</s:return>"));
    _ns1__deleteMyExceptionById del;
    _ns1__deleteMyExceptionByIdResponse deleted;
    ASSERT_EQ(SOAP_OK, b.proxy.deleteMyExceptionById(&del, deleted)) << b.why();
    ASSERT_NE(nullptr, deleted.return_);
    EXPECT_TRUE(*deleted.return_);
}

TEST_F(WebBindWire, DepartmentPositionAndResumeLists)
{
    Sites b(serviceDescription(), peer.url(kPath));
    // Folders interleaved with the code and name, one nil; a department
    // without folders.
    peer.setReply(
        response("getCjolDepartmentVos",
                 "<s:return><p:cjolPosFolderVos><p:code>F1</p:code><p:name>开发</p:name></p:cjolPosFolderVos>"
                 "<p:code>D1</p:code><p:cjolPosFolderVos xsi:nil=\"true\"/><p:name>研发部 &amp; 测试</p:name>"
                 "<p:cjolPosFolderVos><p:name>测试</p:name><p:code>F2</p:code></p:cjolPosFolderVos></s:return>"
                 "<s:return><p:code>D2</p:code><p:name>市场部</p:name></s:return>"));
    _ns1__getCjolDepartmentVos dep;
    _ns1__getCjolDepartmentVosResponse deps;
    ASSERT_EQ(SOAP_OK, b.proxy.getCjolDepartmentVos(&dep, deps)) << b.why();
    ASSERT_EQ(2, deps.__sizereturn_);
    const ns2__CjolDepartmentVo* d = deps.return_[0];
    EXPECT_STREQ("D1", d->code);
    EXPECT_STREQ("研发部 & 测试", d->name);
    ASSERT_EQ(3, d->__sizecjolPosFolderVos);
    EXPECT_STREQ("F1", d->cjolPosFolderVos[0]->code);
    EXPECT_EQ(nullptr, d->cjolPosFolderVos[1]);
    EXPECT_STREQ("F2", d->cjolPosFolderVos[2]->code);
    EXPECT_EQ(0, deps.return_[1]->__sizecjolPosFolderVos);
    EXPECT_EQ(nullptr, deps.return_[1]->cjolPosFolderVos);

    // Positions: none, then three in document order with the folder name.
    peer.setReply(response("getRelatedWebPos"));
    _ns1__getRelatedWebPos pos;
    _ns1__getRelatedWebPosResponse positions;
    ASSERT_EQ(SOAP_OK, b.proxy.getRelatedWebPos(&pos, positions)) << b.why();
    EXPECT_EQ(0, positions.__sizereturn_);
    EXPECT_EQ(nullptr, positions.return_);
    peer.setReply(
        response("getRelatedWebPos",
                 "<s:return><rc:positionName>一</rc:positionName><rc:cjolFolderName>开发</rc:cjolFolderName>"
                 "<rc:recruitNum>2</rc:recruitNum></s:return>"
                 "<s:return><rc:positionName>二</rc:positionName></s:return>"
                 "<s:return xsi:type=\"rc:PositionVo\"><rc:positionName>三</rc:positionName>"
                 "<rc:positionWelfares xsi:type=\"u:LabelVo\"><u:name>双休</u:name></rc:positionWelfares></s:return>"));
    ASSERT_EQ(SOAP_OK, b.proxy.getRelatedWebPos(&pos, positions)) << b.why();
    ASSERT_EQ(3, positions.__sizereturn_);
    EXPECT_STREQ("一", positions.return_[0]->positionName);
    EXPECT_STREQ("开发", positions.return_[0]->cjolFolderName);
    EXPECT_EQ(2, *positions.return_[0]->recruitNum);
    EXPECT_STREQ("三", positions.return_[2]->positionName);
    ASSERT_EQ(1, positions.return_[2]->__sizepositionWelfares);
    EXPECT_STREQ("双休", positions.return_[2]->positionWelfares[0]->name);

    // Resumes of the bound sites: the full shared resume, with its site
    // ids, awards and search record.
    peer.setReply(response(
        "searchWebResume",
        "<s:return><r:resumeName>赵磊的简历</r:resumeName><r:webFrom>1</r:webFrom><r:webResumeId>CJR-1</r:webResumeId>"
        "<r:awardsInfoVos><r:awardsname>优秀员工</r:awardsname></r:awardsInfoVos>"
        "<r:searchResume><re:name>赵磊</re:name><e:id>sr-1</e:id></r:searchResume>"
        "<r:jobSeekerVo><r:name>赵磊</r:name><r:company>丁公司</r:company></r:jobSeekerVo></s:return>"
        "<s:return xsi:nil=\"true\"/>"));
    _ns1__searchWebResume search;
    _ns1__searchWebResumeResponse found;
    ASSERT_EQ(SOAP_OK, b.proxy.searchWebResume(&search, found)) << b.why();
    ASSERT_EQ(2, found.__sizereturn_);
    const ns7__ResumeVo* r = found.return_[0];
    EXPECT_STREQ("赵磊的简历", r->resumeName);
    EXPECT_STREQ("1", r->webFrom);
    EXPECT_STREQ("CJR-1", r->webResumeId);
    ASSERT_EQ(1, r->__sizeawardsInfoVos);
    EXPECT_STREQ("优秀员工", r->awardsInfoVos[0]->awardsname);
    ASSERT_NE(nullptr, r->searchResume);
    EXPECT_STREQ("赵磊", r->searchResume->name);
    EXPECT_STREQ("sr-1", r->searchResume->id);
    ASSERT_NE(nullptr, r->jobSeekerVo);
    EXPECT_STREQ("丁公司", r->jobSeekerVo->company);
    EXPECT_EQ(nullptr, found.return_[1]);

    // The outcome of a position sent again.
    peer.setReply(response("sendPosToRelatedWebRedo",
                           "<s:return><lt:errorCode>2</lt:errorCode><lt:errorMessage>请选择职位夹</lt:errorMessage>"
                           "<lt:posId>p-1</lt:posId><lt:type>1</lt:type></s:return>"));
    _ns1__sendPosToRelatedWebRedo redo;
    _ns1__sendPosToRelatedWebRedoResponse outcome;
    ASSERT_EQ(SOAP_OK, b.proxy.sendPosToRelatedWebRedo(&redo, outcome)) << b.why();
    ASSERT_NE(nullptr, outcome.return_);
    EXPECT_STREQ("2", outcome.return_->errorCode);
    EXPECT_STREQ("请选择职位夹", outcome.return_->errorMessage);
    EXPECT_EQ(nullptr, outcome.return_->webPosId);
}

// ------------------------------------------------------------- failures

// Failing peers, each with the status stock gSOAP 2.8.124 gives; what the
// error text of a failed call holds is the runtime's and the fault's, never
// the site password or the cookies that the request carried.
TEST_F(WebBindWire, FailuresLeaveNoSecretInTheErrorText)
{
    qk::test::expectPeerFailures(serviceDescription(), &Proxy::webBind, kPath,
                                 "<s:webBindResponse xmlns:s=\"" + kSitesNs + "\"/>");

    const std::string fault = "<soapenv:Fault><soapenv:Code><soapenv:Value>soapenv:Receiver</soapenv:Value>"
                              "</soapenv:Code><soapenv:Reason><soapenv:Text xml:lang=\"en\">bind refused</soapenv:Text>"
                              "</soapenv:Reason></soapenv:Fault>";
    struct Case
    {
        const char* what;
        std::string reply;
        int rc;
    } cases[] = {
        {"fault", answer(kSitesNs, fault), SOAP_FAULT},
        // Stock: another element is reported with the HTTP status (200).
        {"other element", response("webUnBind"), 200},
        {"envelope element inside", response("webBind", "<soapenv:Body/>"), SOAP_TAG_MISMATCH},
        {"SOAP 1.1", answer(kSitesNs, "<s:webBindResponse/>", 1), SOAP_TAG_MISMATCH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.setReply(c.reply, c.rc == SOAP_FAULT ? 500 : 200, "application/soap+xml; charset=utf-8");
        Sites b(serviceDescription(), peer.url(kPath));
        int site = 1;
        _ns1__webBind req;
        req.hrId = t("h-1");
        req.type = &site;
        req.username = t("wangmin");
        req.password = t("Site-Pass-42");
        _ns1__webBindResponse resp;
        EXPECT_EQ(c.rc, b.proxy.webBind(&req, resp)) << b.why();
        EXPECT_EQ(nullptr, resp.return_);
        EXPECT_EQ(std::string::npos, b.why().find("Site-Pass-42")) << b.why();

        Cookies cookies;
        _ns1__getUserinfo info;
        info.cookieVos = cookies.list;
        info.__sizecookieVos = 2;
        _ns1__getUserinfoResponse account;
        EXPECT_NE(SOAP_OK, b.proxy.getUserinfo(&info, account));
        EXPECT_EQ(std::string::npos, b.why().find("abc\"123")) << b.why();
        if (c.rc == SOAP_FAULT) {
            EXPECT_STREQ("bind refused", b.proxy.soap_fault_string());
        }
    }

    // One-way calls: only the HTTP reply counts.
    struct Reply
    {
        int status;
        int rc;
    } replies[] = {{202, SOAP_OK}, {200, SOAP_OK}, {503, 503}};
    for (const Reply& r : replies) {
        peer.setReply("", r.status, "text/plain");
        Sites b(serviceDescription(), peer.url(kPath));
        _ns1__getRelatedWebRsmByLibary req;
        EXPECT_EQ(r.rc, b.proxy.getRelatedWebRsmByLibary(&req)) << r.status;
    }
    Sites refused(serviceDescription(), refusingUrl(kPath));
    _ns1__getRelatedWebRsmByLibary pull;
    EXPECT_EQ(SOAP_TCP_ERROR, refused.proxy.getRelatedWebRsmByLibary(&pull));
}

// The receive forms of the one-way operations, which only a server would
// use.
TEST_F(WebBindWire, OneWayReceiveForms)
{
    peer.setReply(
        answer(kSitesNs,
               "<s:getRelatedWebRsmByLibary><s:hrId>h-1</s:hrId><s:type>3</s:type>"
               "<s:cookies xsi:type=\"lt:CookieVo\"><lt:value>v</lt:value></s:cookies></s:getRelatedWebRsmByLibary>"));
    Sites b(serviceDescription(), peer.url(kPath));
    _ns1__getRelatedWebRsmByLibary none;
    ASSERT_EQ(SOAP_OK, b.proxy.send_getRelatedWebRsmByLibary(&none)) << b.why();
    __ns9__getRelatedWebRsmByLibary got;
    ASSERT_EQ(SOAP_OK, b.proxy.recv_getRelatedWebRsmByLibary(got)) << b.why();
    ASSERT_NE(nullptr, got.ns1__getRelatedWebRsmByLibary);
    EXPECT_STREQ("h-1", got.ns1__getRelatedWebRsmByLibary->hrId);
    EXPECT_EQ(3, *got.ns1__getRelatedWebRsmByLibary->type);
    ASSERT_EQ(1, got.ns1__getRelatedWebRsmByLibary->__sizecookies);
    EXPECT_STREQ("v", got.ns1__getRelatedWebRsmByLibary->cookies[0]->value);

    // Stock 2.8.124: getCities has no request element, so its receive form
    // reads any body, empty or not, as the message (never "no method").
    for (const char* body : {"", "<s:webBind/>"}) {
        peer.setReply(answer(kSitesNs, body));
        Sites cities(serviceDescription(), peer.url(kPath));
        ASSERT_EQ(SOAP_OK, cities.proxy.send_getCities()) << cities.why();
        __ns9__getCities got;
        EXPECT_EQ(SOAP_OK, cities.proxy.recv_getCities(got)) << body << ": " << cities.why();
    }
}

TEST(WebBindNamespaces, TableFollowsTheServiceOrderUnderTheConfiguredDomain)
{
    auto pkg = [](const char* p) { return qk::test::pkg(p, "corp.test"); };
    const std::string svc = "http://impl.service.logintrack.hr.corp.test";
    const std::vector<NamespaceRow> want = qk::test::soap12Table(
        {{"ns2", pkg("position.vo.business.qk"), ""},
         {"ns3", pkg("user.vo.business.qk"), ""},
         {"ns4", pkg("resume.entity.business.qk"), ""},
         {"ns5", pkg("logintrack.vo.business.qk"), ""},
         {"ns6", pkg("entity.business.qk"), ""},
         {"ns7", pkg("resume.vo.business.qk"), ""},
         {"ns8", pkg("recruitment.vo.business.qk"), ""},
         {"ns10", svc + "/WebBindResumeServiceSoap12Binding", ""},
         {"ns1", svc, ""},
         {"ns9", svc + "/WebBindResumeServiceSoap11Binding", ""}});
    WebBindResumeServiceSoap11BindingProxy proxy;
    qk::test::prepareUnderDomain(proxy, serviceDescription());
    EXPECT_EQ(want, namespaceRows(proxy));
    EXPECT_EQ(2, proxy.version);

    // Stock type ids: hashed negative numbers of this service's namespace.
    EXPECT_LT(SOAP_TYPE_WebBindResumeService_ns5__ExceptionVo, 0);
    EXPECT_LT(SOAP_TYPE_WebBindResumeService__ns1__webBind, 0);
}

// The SOAP 1.2 twin binding (ns10) sends through its own wrappers, to the
// default endpoint when given none, the same messages as the first: an
// exception record naming its type, and both one-way operations, the one
// without a request element included.
TEST(WebBindNamespaces, TwinBindingSendsTheSameMessages)
{
    qk::test::expectTwinSendsAlike<Proxy, WebBindResumeServiceSoap12BindingProxy>(
        serviceDescription(),
        answer(kSitesNs, "<s:saveMyExceptionResponse><s:return>true</s:return></s:saveMyExceptionResponse>"), 200,
        [](auto& proxy) {
            ns5__ExceptionVo vo;
            vo.hrId = t("h-1");
            vo.url = t("http://x/y?a=1&b=2");
            _ns1__saveMyException req;
            req.vo = &vo;
            _ns1__saveMyExceptionResponse resp;
            const int rc = proxy.saveMyException(&req, resp);
            return rc == SOAP_OK && !(resp.return_ && *resp.return_) ? SOAP_NO_DATA : rc;
        });
    qk::test::expectTwinSendsAlike<Proxy, WebBindResumeServiceSoap12BindingProxy>(
        serviceDescription(), "", 202, [](auto& proxy) {
            int site = 2;
            _ns1__getRelatedWebRsmByLibary req;
            req.hrId = t("h-1");
            req.type = &site;
            return proxy.getRelatedWebRsmByLibary(&req);
        });
    qk::test::expectTwinSendsAlike<Proxy, WebBindResumeServiceSoap12BindingProxy>(
        serviceDescription(), "", 202, [](auto& proxy) { return proxy.getCities(); });
}

} // namespace
