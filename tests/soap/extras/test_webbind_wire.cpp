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
using qk::test::bodyElements;
using qk::test::NamespaceRow;
using qk::test::namespaceRows;
using qk::test::SoapTestPeer;

namespace {

const char *const kPath = "/hr/services/WebBindResumeService.WebBindResumeServiceHttpSoap11Endpoint/";
using Sites = Binding<WebBindResumeServiceSoap11BindingProxy>;

std::string response(const std::string &op, const std::string &content = std::string())
{
    return answer(kSitesNs, "<s:" + op + "Response>" + content + "</s:" + op + "Response>");
}

/// Two cookies of a site login, pointing at the test's own texts.
struct Cookies
{
    Cookies()
    {
        session.name = s("JSESSIONID");
        session.value = s("abc\"123");
        session.type = &one;
        site.name = s("site");
        site.value = s("1");
        list[0] = &session;
        list[1] = &site;
    }
    int one = 1;
    ns5__CookieVo session, site;
    ns5__CookieVo *list[2];
};
const char *const kCookieXml = "<s:cookies><lt:name>JSESSIONID</lt:name><lt:type>1</lt:type>"
                               "<lt:value>abc\"123</lt:value></s:cookies>"
                               "<s:cookies><lt:name>site</lt:name><lt:value>1</lt:value></s:cookies>";

class WebBindWire : public ::testing::Test
{
protected:
    /// Calls one operation against the peer, answering with the given
    /// response; returns the request's body lines.
    std::vector<std::string> sent(const std::string &reply, const std::function<int(Sites &)> &call)
    {
        peer.setReply(reply, reply.empty() ? 202 : 200);
        Sites b(serviceDescription(), peer.url(kPath));
        EXPECT_EQ(SOAP_OK, call(b)) << b.why();
        return bodyElements(peer.lastRequest().body);
    }
    SoapTestPeer peer;
};

// ------------------------------------------------------------- requests

TEST_F(WebBindWire, BindingFamilyRequests)
{
    int site = 3;
    EXPECT_EQ(expected(kSitesNs, "<s:webBind><s:hrId>h-1</s:hrId><s:type>3</s:type><s:user>demo51</s:user>"
                                 "<s:username>王敏</s:username><s:password>p&amp;&lt;w&gt;</s:password></s:webBind>"),
              sent(response("webBind"), [&](Sites &b) {
                  _ns1__webBind req;
                  req.hrId = s("h-1");
                  req.type = &site;
                  req.user = s("demo51");
                  req.username = s("王敏");
                  req.password = s("p&<w>");
                  _ns1__webBindResponse resp;
                  return b.proxy.webBind(&req, resp);
              }));
    EXPECT_NE(std::string::npos, peer.lastRequest().header("Content-Type").find("action=\"urn:webBind\""));

    // All fields unset: the bare element.
    EXPECT_EQ(expected(kSitesNs, "<s:webUnBind/>"), sent(response("webUnBind"), [](Sites &b) {
                  _ns1__webUnBind req;
                  _ns1__webUnBindResponse resp;
                  return b.proxy.webUnBind(&req, resp);
              }));
    EXPECT_EQ(expected(kSitesNs, "<s:getRelatedWebStatus><s:hrId/></s:getRelatedWebStatus>"),
              sent(response("getRelatedWebStatus"), [](Sites &b) {
                  _ns1__getRelatedWebStatus req;
                  req.hrId = s("");
                  _ns1__getRelatedWebStatusResponse resp;
                  return b.proxy.getRelatedWebStatus(&req, resp);
              }));

    // The account state: its cookie list is "cookieVos" and comes before
    // the site type.
    Cookies c;
    EXPECT_EQ(expected(kSitesNs, "<s:getUserinfo><s:hrId>h-1</s:hrId>"
                                 "<s:cookieVos><lt:name>JSESSIONID</lt:name><lt:type>1</lt:type>"
                                 "<lt:value>abc\"123</lt:value></s:cookieVos>"
                                 "<s:cookieVos><lt:name>site</lt:name><lt:value>1</lt:value></s:cookieVos>"
                                 "<s:type>0</s:type><s:macAdd>m</s:macAdd></s:getUserinfo>"),
              sent(response("getUserinfo"), [&](Sites &b) {
                  int other = 0;
                  _ns1__getUserinfo req;
                  req.hrId = s("h-1");
                  req.cookieVos = c.list;
                  req.__sizecookieVos = 2;
                  req.type = &other;
                  req.macAdd = s("m");
                  _ns1__getUserinfoResponse resp;
                  return b.proxy.getUserinfo(&req, resp);
              }));

    // Exception entries: "macadd" with a lower-case a; the entry to save.
    EXPECT_EQ(expected(kSitesNs, "<s:loadMyException><s:hrId>h-1</s:hrId><s:macadd>m</s:macadd></s:loadMyException>"),
              sent(response("loadMyException"), [](Sites &b) {
                  _ns1__loadMyException req;
                  req.hrId = s("h-1");
                  req.macadd = s("m");
                  _ns1__loadMyExceptionResponse resp;
                  return b.proxy.loadMyException(&req, resp);
              }));
    EXPECT_EQ(expected(kSitesNs, "<s:deleteMyExceptionById><s:eId>e-1</s:eId></s:deleteMyExceptionById>"),
              sent(response("deleteMyExceptionById"), [](Sites &b) {
                  _ns1__deleteMyExceptionById req;
                  req.eId = s("e-1");
                  _ns1__deleteMyExceptionByIdResponse resp;
                  return b.proxy.deleteMyExceptionById(&req, resp);
              }));
    EXPECT_EQ(expected(kSitesNs, "<s:saveMyException><s:vo><lt:hrId>h-1</lt:hrId><lt:url>http://x/y?a=1&amp;b=2</lt:url>"
                                 "</s:vo></s:saveMyException>"),
              sent(response("saveMyException"), [](Sites &b) {
                  ns5__ExceptionVo vo;
                  vo.hrId = s("h-1");
                  vo.url = s("http://x/y?a=1&b=2");
                  _ns1__saveMyException req;
                  req.vo = &vo;
                  _ns1__saveMyExceptionResponse resp;
                  return b.proxy.saveMyException(&req, resp);
              }));
}

TEST_F(WebBindWire, PositionFamilyRequests)
{
    Cookies c;
    // Departments: the cookies before the user id.
    EXPECT_EQ(expected(kSitesNs, std::string("<s:getCjolDepartmentVos>") + kCookieXml
                                     + "<s:hrId>h-1</s:hrId><s:macAdd>m</s:macAdd></s:getCjolDepartmentVos>"),
              sent(response("getCjolDepartmentVos"), [&](Sites &b) {
                  _ns1__getCjolDepartmentVos req;
                  req.cookies = c.list;
                  req.__sizecookies = 2;
                  req.hrId = s("h-1");
                  req.macAdd = s("m");
                  _ns1__getCjolDepartmentVosResponse resp;
                  return b.proxy.getCjolDepartmentVos(&req, resp);
              }));
    EXPECT_EQ(expected(kSitesNs, std::string("<s:getRelatedWebPos><s:hrId>h-1</s:hrId>") + kCookieXml
                                     + "<s:macAdd>m</s:macAdd></s:getRelatedWebPos>"),
              sent(response("getRelatedWebPos"), [&](Sites &b) {
                  _ns1__getRelatedWebPos req;
                  req.hrId = s("h-1");
                  req.cookies = c.list;
                  req.__sizecookies = 2;
                  req.macAdd = s("m");
                  _ns1__getRelatedWebPosResponse resp;
                  return b.proxy.getRelatedWebPos(&req, resp);
              }));

    // Several site types as repeated integers; none gives no element.
    int types[] = {7, 9};
    for (int n : {2, 0}) {
        const std::string list = n ? "<s:type>7</s:type><s:type>9</s:type>" : "";
        EXPECT_EQ(expected(kSitesNs, "<s:sendPosToRelatedWeb><s:hrId>h-1</s:hrId>" + list + "</s:sendPosToRelatedWeb>"),
                  sent(response("sendPosToRelatedWeb"), [&](Sites &b) {
                      _ns1__sendPosToRelatedWeb req;
                      req.hrId = s("h-1");
                      req.type = types;
                      req.__sizetype = n;
                      _ns1__sendPosToRelatedWebResponse resp;
                      return b.proxy.sendPosToRelatedWeb(&req, resp);
                  }));
    }

    // A position sent again: the folder name stands right after the folder
    // id; welfare labels are repeated; a null cookie entry writes nothing;
    // no machine address.
    ns3__LabelVo label;
    label.name = s("五险一金");
    ns3__LabelVo *labels[] = {&label};
    ns8__PositionVo pos;
    pos.cjolDepartmentId = s("D01");
    pos.cjolFolderId = s("F011");
    pos.cjolFolderName = s("客户端开发");
    pos.cjolPosId = s("CJ-1");
    pos.id = s("p-1");
    pos.positionName = s("C++开发");
    pos.positionWelfares = labels;
    pos.__sizepositionWelfares = 1;
    ns5__CookieVo *withNull[] = {nullptr, c.list[0]};
    int site = 1;
    EXPECT_EQ(expected(kSitesNs, "<s:sendPosToRelatedWebRedo><s:hrId>h-1</s:hrId><s:positionVo>"
                                 "<rc:cjolDepartmentId>D01</rc:cjolDepartmentId><rc:cjolFolderId>F011</rc:cjolFolderId>"
                                 "<rc:cjolFolderName>客户端开发</rc:cjolFolderName><rc:cjolPosId>CJ-1</rc:cjolPosId>"
                                 "<rc:id>p-1</rc:id><rc:positionName>C++开发</rc:positionName>"
                                 "<rc:positionWelfares><u:name>五险一金</u:name></rc:positionWelfares>"
                                 "</s:positionVo><s:type>1</s:type>"
                                 "<s:cookies><lt:name>JSESSIONID</lt:name><lt:type>1</lt:type>"
                                 "<lt:value>abc\"123</lt:value></s:cookies></s:sendPosToRelatedWebRedo>"),
              sent(response("sendPosToRelatedWebRedo"), [&](Sites &b) {
                  _ns1__sendPosToRelatedWebRedo req;
                  req.hrId = s("h-1");
                  req.positionVo = &pos;
                  req.type = &site;
                  req.cookies = withNull;
                  req.__sizecookies = 2;
                  _ns1__sendPosToRelatedWebRedoResponse resp;
                  return b.proxy.sendPosToRelatedWebRedo(&req, resp);
              }));
}

TEST_F(WebBindWire, ResumeFamilyRequestsAndTheOneWayOperations)
{
    Cookies c;
    EXPECT_EQ(expected(kSitesNs, std::string("<s:getResumeFolderString>") + kCookieXml + "</s:getResumeFolderString>"),
              sent(response("getResumeFolderString"), [&](Sites &b) {
                  _ns1__getResumeFolderString req;
                  req.cookies = c.list;
                  req.__sizecookies = 2;
                  _ns1__getResumeFolderStringResponse resp;
                  return b.proxy.getResumeFolderString(&req, resp);
              }));
    EXPECT_EQ(expected(kSitesNs, std::string("<s:getRelatedWebRsmByPos><s:hrId>h-1</s:hrId><s:posId>p-1</s:posId>")
                                     + kCookieXml + "<s:macAdd>m</s:macAdd></s:getRelatedWebRsmByPos>"),
              sent(response("getRelatedWebRsmByPos"), [&](Sites &b) {
                  _ns1__getRelatedWebRsmByPos req;
                  req.hrId = s("h-1");
                  req.posId = s("p-1");
                  req.cookies = c.list;
                  req.__sizecookies = 2;
                  req.macAdd = s("m");
                  _ns1__getRelatedWebRsmByPosResponse resp;
                  return b.proxy.getRelatedWebRsmByPos(&req, resp);
              }));
    // The search: the condition (with its own cookie list), then the type
    // as a text, then the machine address.
    ns7__SearcherConditionVo cond;
    cond.keyWord = s("Qt & C++");
    cond.cookies = c.list;
    cond.__sizecookies = 1;
    EXPECT_EQ(expected(kSitesNs, "<s:searchWebResume><s:hrId>h-1</s:hrId><s:searcher>"
                                 "<r:cookies><lt:name>JSESSIONID</lt:name><lt:type>1</lt:type>"
                                 "<lt:value>abc\"123</lt:value></r:cookies><r:keyWord>Qt &amp; C++</r:keyWord>"
                                 "</s:searcher><s:type>all</s:type><s:macAdd>m</s:macAdd></s:searchWebResume>"),
              sent(response("searchWebResume"), [&](Sites &b) {
                  _ns1__searchWebResume req;
                  req.hrId = s("h-1");
                  req.searcher = &cond;
                  req.type = s("all");
                  req.macAdd = s("m");
                  _ns1__searchWebResumeResponse resp;
                  return b.proxy.searchWebResume(&req, resp);
              }));

    // One-way: the library pull, acknowledged with 202 and no content.
    int site = 2;
    EXPECT_EQ(expected(kSitesNs, std::string("<s:getRelatedWebRsmByLibary><s:hrId>h-1</s:hrId><s:type>2</s:type>")
                                     + kCookieXml + "<s:macAdd>m</s:macAdd></s:getRelatedWebRsmByLibary>"),
              sent("", [&](Sites &b) {
                  _ns1__getRelatedWebRsmByLibary req;
                  req.hrId = s("h-1");
                  req.type = &site;
                  req.cookies = c.list;
                  req.__sizecookies = 2;
                  req.macAdd = s("m");
                  return b.proxy.getRelatedWebRsmByLibary(&req);
              }));
    EXPECT_NE(std::string::npos,
              peer.lastRequest().header("Content-Type").find("action=\"urn:getRelatedWebRsmByLibary\""));

    // getCities has no request element: an empty body named by its action.
    EXPECT_TRUE(sent("", [](Sites &b) { return b.proxy.getCities(); }).empty());
    EXPECT_NE(std::string::npos, peer.lastRequest().header("Content-Type").find("action=\"urn:getCities\""));
    EXPECT_NE(std::string::npos, peer.lastRequest().body.find("Body"));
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

    peer.setReply(response("getUserinfo", "<s:return><lt:username>wangmin</lt:username><lt:accountValid>2025-12-31"
                                          "</lt:accountValid><lt:type>3</lt:type><lt:surplusResume>240</lt:surplusResume>"
                                          "<lt:extra>kept</lt:extra><lt:user>demo51</lt:user></s:return>"));
    _ns1__getUserinfo info;
    _ns1__getUserinfoResponse account;
    ASSERT_EQ(SOAP_OK, b.proxy.getUserinfo(&info, account)) << b.why();
    const ns5__RelatedUserInfoVo *a = account.return_;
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
        const char *text;
    } texts[] = {{"<s:return>success</s:return>", "success"},
                 {"<s:return/>", ""},
                 {"", nullptr},
                 {"<s:return>用户名或密码错误</s:return><s:return>success</s:return>", "用户名或密码错误"}};
    for (const Text &t : texts) {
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
    peer.setReply(response("getCjolDepartmentVos",
                           "<s:return><p:cjolPosFolderVos><p:code>F1</p:code><p:name>开发</p:name></p:cjolPosFolderVos>"
                           "<p:code>D1</p:code><p:cjolPosFolderVos xsi:nil=\"true\"/><p:name>研发部 &amp; 测试</p:name>"
                           "<p:cjolPosFolderVos><p:name>测试</p:name><p:code>F2</p:code></p:cjolPosFolderVos></s:return>"
                           "<s:return><p:code>D2</p:code><p:name>市场部</p:name></s:return>"));
    _ns1__getCjolDepartmentVos dep;
    _ns1__getCjolDepartmentVosResponse deps;
    ASSERT_EQ(SOAP_OK, b.proxy.getCjolDepartmentVos(&dep, deps)) << b.why();
    ASSERT_EQ(2, deps.__sizereturn_);
    const ns2__CjolDepartmentVo *d = deps.return_[0];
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
    peer.setReply(response("getRelatedWebPos",
                           "<s:return><rc:positionName>一</rc:positionName><rc:cjolFolderName>开发</rc:cjolFolderName>"
                           "<rc:recruitNum>2</rc:recruitNum></s:return>"
                           "<s:return><rc:positionName>二</rc:positionName></s:return>"
                           "<s:return xsi:type=\"rc:PositionVo\"><rc:positionName>三</rc:positionName>"
                           "<rc:positionWelfares><u:name>双休</u:name></rc:positionWelfares></s:return>"));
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
    const ns7__ResumeVo *r = found.return_[0];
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

TEST_F(WebBindWire, FailuresLeaveNoSecretInTheErrorText)
{
    const std::string fault = "<soapenv:Fault><soapenv:Code><soapenv:Value>soapenv:Receiver</soapenv:Value>"
                              "</soapenv:Code><soapenv:Reason><soapenv:Text xml:lang=\"en\">bind refused</soapenv:Text>"
                              "</soapenv:Reason></soapenv:Fault>";
    struct Case
    {
        const char *what;
        std::function<std::string(SoapTestPeer &)> arrange; // the endpoint
        int rc;                                            // 0: any failure
    } cases[] = {
        {"fault",
         [&](SoapTestPeer &p) {
             p.setReply(answer(kSitesNs, fault), 500, "application/soap+xml; charset=utf-8");
             return p.url(kPath);
         },
         SOAP_FAULT},
        {"other element",
         [](SoapTestPeer &p) {
             p.setReply(response("webUnBind"));
             return p.url(kPath);
         },
         200},
        {"envelope element inside",
         [](SoapTestPeer &p) {
             p.setReply(response("webBind", "<soapenv:Body/>"));
             return p.url(kPath);
         },
         SOAP_TAG_MISMATCH},
        {"SOAP 1.1",
         [](SoapTestPeer &p) {
             p.setReply(answer(kSitesNs, "<s:webBindResponse/>", 1));
             return p.url(kPath);
         },
         SOAP_TAG_MISMATCH},
        {"HTTP 404",
         [](SoapTestPeer &p) {
             p.setReply("no such service", 404, "text/plain");
             return p.url(kPath);
         },
         404},
        {"closed",
         [](SoapTestPeer &p) {
             p.setMode(SoapTestPeer::Mode::Close);
             return p.url(kPath);
         },
         0},
        {"silent",
         [](SoapTestPeer &p) {
             p.setMode(SoapTestPeer::Mode::Silent);
             return p.url(kPath);
         },
         0},
        {"refused", [](SoapTestPeer &) { return refusingUrl(kPath); }, SOAP_TCP_ERROR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SoapTestPeer failing;
        Sites b(serviceDescription(), c.arrange(failing));
        b.proxy.recv_timeout = 1;
        int site = 1;
        _ns1__webBind req;
        req.hrId = s("h-1");
        req.type = &site;
        req.username = s("wangmin");
        req.password = s("Site-Pass-42");
        _ns1__webBindResponse resp;
        const int rc = b.proxy.webBind(&req, resp);
        if (c.rc) {
            EXPECT_EQ(c.rc, rc) << b.why();
        } else {
            EXPECT_NE(SOAP_OK, rc);
        }
        EXPECT_EQ(nullptr, resp.return_);
        const std::string why = b.why();
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(std::string::npos, why.find("Site-Pass-42")) << why;
        if (c.rc == SOAP_FAULT) {
            EXPECT_STREQ("bind refused", b.proxy.soap_fault_string());
        }
    }

    // One-way calls: only the HTTP reply counts.
    struct Reply
    {
        std::string body;
        int status;
        int rc;
    } replies[] = {{"", 202, SOAP_OK}, {"", 200, SOAP_OK}, {"busy", 503, 503}};
    for (const Reply &r : replies) {
        SoapTestPeer oneWay;
        oneWay.setReply(r.body, r.status, "text/plain");
        Sites b(serviceDescription(), oneWay.url(kPath));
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
    peer.setReply(answer(kSitesNs, "<s:getRelatedWebRsmByLibary><s:hrId>h-1</s:hrId><s:type>3</s:type>"
                                   "<s:cookies><lt:value>v</lt:value></s:cookies></s:getRelatedWebRsmByLibary>"));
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
    for (const char *body : {"", "<s:webBind/>"}) {
        peer.setReply(answer(kSitesNs, body));
        Sites cities(serviceDescription(), peer.url(kPath));
        ASSERT_EQ(SOAP_OK, cities.proxy.send_getCities()) << cities.why();
        __ns9__getCities got;
        EXPECT_EQ(SOAP_OK, cities.proxy.recv_getCities(got)) << body << ": " << cities.why();
    }
}

TEST(WebBindNamespaces, TableFollowsTheServiceOrderUnderTheConfiguredDomain)
{
    qk::soap::BindingOptions options = qk::soap::builtinBindingOptions();
    options.domain = "corp.test";
    auto pkg = [](const char *p) { return std::string("http://") + p + ".corp.test/xsd"; };
    const std::string svc = "http://impl.service.logintrack.hr.corp.test";
    std::vector<NamespaceRow> want = soap12Rows();
    want.insert(want.end(), {{"ns2", pkg("position.vo.business.qk"), ""},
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
    qk::soap::prepareProxy(proxy, serviceDescription(), "http://127.0.0.1:1/", options);
    EXPECT_EQ(want, namespaceRows(proxy));
    EXPECT_EQ(2, proxy.version);

    // Stock type ids: hashed negative numbers of this service's namespace.
    EXPECT_LT(SOAP_TYPE_WebBindResumeService_ns5__ExceptionVo, 0);
    EXPECT_LT(SOAP_TYPE_WebBindResumeService__ns1__webBind, 0);
}

} // namespace
