// The outside job-site calls (binding service and web login) against the
// recording peer: what they send, what they make of canned answers, and
// their failures.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "WebBindResumeServiceClient.h"
#include "WebLoginServiceClient.h"
#include "WireTestSupport.h"
#include "convert/Records.h"

using qk::test::CallsWire;
using qk::test::cookie;
using qk::test::elementCount;
using qk::test::elementText;
using qk::test::elementTexts;
using qk::test::returnList;
using qk::test::Service;
using qk::test::t;

namespace {

using WebBind =
    Service<WebBindResumeService::WebBindResumeServiceSoap11BindingProxy, WebBindResumeService::serviceDescription>;
using WebLogin = Service<WebLoginService::WebLoginServiceSoap11BindingProxy, WebLoginService::serviceDescription>;

// Cookies as the web login hands them on: page-safe texts.
const QVector<CookieRecord> kCookies = {cookie("JSESSIONID", "a&lt;b&quot;c", 1), cookie("site", "2", 0)};

int g_one = 1, g_two = 2, g_three = 3, g_minus44 = -44, g_ok = 200;
bool g_true = true;

} // namespace

// --- binding, status and exception entries -------------------------------------

TEST_F(CallsWire, BindingAnswersFollowTheSuccessRule)
{
    using namespace WebBindResumeService;
    WebBindResumeCall& web = calls.webBindResumeCall();
    const struct
    {
        const char* answer; // null: no return
        bool result;
        const char* text;
    } cases[] = {
        {"success", true, "success"},
        {"Success", false, "Success"},
        {"success ", false, "success "},
        {"密码\"错误\"\r\n", false, "密码&quot;错误&quot;<br/>"},
        {nullptr, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "<no return>");
        _ns1__webBindResponse bound;
        bound.return_ = t(c.answer);
        respond<WebBind>(bound, "ns1:webBindResponse");
        std::string answer;
        EXPECT_EQ(c.result, web.webBind("h1", 1, "demo_corp", "wangmin", "Cjol#2024", answer));
        EXPECT_EQ(c.text, answer);

        _ns1__webUnBindResponse unbound;
        unbound.return_ = t(c.answer);
        respond<WebBind>(unbound, "ns1:webUnBindResponse");
        answer.clear();
        EXPECT_EQ(c.result, web.webUnBind("h1", 0, answer));
        EXPECT_EQ(c.text, answer);
        EXPECT_EQ("h1", elementText(sentBody(), "hrId"));
        EXPECT_EQ("0", elementText(sentBody(), "type")) << "site 0 is sent too";
    }

    // The account texts go out plain, from copies: the caller's stay as they were.
    _ns1__webBindResponse bound;
    bound.return_ = t("success");
    respond<WebBind>(bound, "ns1:webBindResponse");
    const std::string member = "R&amp;D", user = "王敏", password = "p<a>ss\"1";
    std::string answer = "old";
    ASSERT_TRUE(web.webBind("h1", 3, member, user, password, answer));
    const std::string body = sentBody();
    EXPECT_EQ("3", elementText(body, "type"));
    EXPECT_EQ("R&amp;D", elementText(body, "user")) << "sent as R&D";
    EXPECT_EQ("王敏", elementText(body, "username"));
    EXPECT_NE(std::string::npos, body.find("p&lt;a&gt;ss")) << body;
    EXPECT_EQ("R&amp;D", member);
    EXPECT_EQ("p<a>ss\"1", password);
}

TEST_F(CallsWire, StatusMapHoldsTheReportedSitesOnly)
{
    using namespace WebBindResumeService;
    WebBindResumeCall& web = calls.webBindResumeCall();
    ns5__WebUserStatusVo only;
    only.zhaopinStatus = &g_one;
    _ns1__getRelatedWebStatusResponse r;
    r.return_ = &only;
    respond<WebBind>(r, "ns1:getRelatedWebStatusResponse");
    QMap<QString, int> status{{QStringLiteral("old"), 9}};
    ASSERT_TRUE(web.getRelatedWebStatus("h1", status));
    EXPECT_EQ((QMap<QString, int>{{QStringLiteral("zhaopin"), 1}}), status);

    ns5__WebUserStatusVo all;
    all.cjolStatus = &g_one;
    all.wyJobStatus = &g_two;
    all.zhaopinStatus = &g_three;
    r.return_ = &all;
    respond<WebBind>(r, "ns1:getRelatedWebStatusResponse");
    ASSERT_TRUE(web.getRelatedWebStatus("h1", status));
    EXPECT_EQ(
        (QMap<QString, int>{{QStringLiteral("cjol"), 1}, {QStringLiteral("51job"), 2}, {QStringLiteral("zhaopin"), 3}}),
        status);

    // No answer object: true and empty; a failed call: false and empty.
    _ns1__getRelatedWebStatusResponse none;
    respond<WebBind>(none, "ns1:getRelatedWebStatusResponse");
    EXPECT_TRUE(web.getRelatedWebStatus("h1", status));
    EXPECT_TRUE(status.isEmpty());
    status.insert(QStringLiteral("cjol"), 1);
    peer.setReply("not xml", 500);
    EXPECT_FALSE(web.getRelatedWebStatus("h1", status));
    EXPECT_TRUE(status.isEmpty());
}

TEST_F(CallsWire, SiteAccountStateSendsCookiesPlainAndTheMachineAddress)
{
    using namespace WebBindResumeService;
    WebBindResumeCall& web = calls.webBindResumeCall();
    ns5__RelatedUserInfoVo vo;
    vo.accountValid = t("2025-12-31");
    vo.surplusResume = t("380");
    vo.user = t("demo_corp");
    vo.username = t("wang'min");
    _ns1__getUserinfoResponse r;
    r.return_ = &vo;
    respond<WebBind>(r, "ns1:getUserinfoResponse");
    RelatedUserInfoRecord info;
    info.type = 7;
    const QVector<CookieRecord> before = kCookies;
    ASSERT_TRUE(web.getUserinfo("h1", 1, "00-11-22", kCookies, info));
    const std::string body = sentBody();
    EXPECT_EQ((std::vector<std::string>{"JSESSIONID", "site"}), elementTexts(body, "name"));
    EXPECT_EQ("a&lt;b\"c", elementText(body, "value")) << "the page-safe value goes out as a<b\"c";
    EXPECT_EQ((std::vector<std::string>{"1", "0", "1"}), elementTexts(body, "type")) << "cookie types, then the site";
    EXPECT_EQ("00-11-22", elementText(body, "macAdd"));
    EXPECT_EQ(before[0].value, kCookies[0].value);
    EXPECT_EQ("380", info.surplusResume);
    EXPECT_EQ("wang&#039;min", info.username);
    EXPECT_EQ(0, info.type) << "an absent site reads as 0";

    // No cookies: no cookie element, the address still sent; no answer
    // object leaves the record.
    _ns1__getUserinfoResponse none;
    respond<WebBind>(none, "ns1:getUserinfoResponse");
    ASSERT_TRUE(web.getUserinfo("h1", 2, "00-11-22", {}, info));
    EXPECT_EQ(0u, elementCount(sentBody(), "cookieVos"));
    EXPECT_EQ("00-11-22", elementText(sentBody(), "macAdd"));
    EXPECT_EQ("380", info.surplusResume);
}

TEST_F(CallsWire, ExceptionEntryCountsOnlyWithAnAddress)
{
    using namespace WebBindResumeService;
    WebBindResumeCall& web = calls.webBindResumeCall();
    ns5__ExceptionVo vo;
    vo.id = t("e1");
    vo.errorCode = &g_minus44;
    vo.type = &g_one;
    _ns1__loadMyExceptionResponse r;
    r.return_ = &vo;
    for (const char* url : {static_cast<const char*>(nullptr), ""}) {
        vo.url = t(url);
        respond<WebBind>(r, "ns1:loadMyExceptionResponse");
        MyExceptionRecord entry;
        EXPECT_FALSE(web.loadMyException("h1", "mac", entry));
        EXPECT_EQ("e1", entry.id) << "the fields are kept all the same";
        EXPECT_EQ(-44, entry.errorCode);
    }
    EXPECT_EQ("mac", elementText(sentBody(), "macadd"));
    vo.url = t("http://cjol.example/checkcode?token=a&b");
    respond<WebBind>(r, "ns1:loadMyExceptionResponse");
    MyExceptionRecord entry;
    ASSERT_TRUE(web.loadMyException("h1", "mac", entry));
    EXPECT_EQ("http://cjol.example/checkcode?token=a&amp;b", entry.url);

    _ns1__deleteMyExceptionByIdResponse deleted;
    respond<WebBind>(deleted, "ns1:deleteMyExceptionByIdResponse");
    EXPECT_FALSE(web.deleteMyExceptionById("e1")) << "no answer";
    deleted.return_ = &g_true;
    respond<WebBind>(deleted, "ns1:deleteMyExceptionByIdResponse");
    EXPECT_TRUE(web.deleteMyExceptionById("e1"));
    EXPECT_EQ("e1", elementText(sentBody(), "eId"));
}

// --- positions and departments ---------------------------------------------

TEST_F(CallsWire, SitePositionsAndCjolDepartments)
{
    using namespace WebBindResumeService;
    WebBindResumeCall& web = calls.webBindResumeCall();
    _ns1__getRelatedWebPosResponse none;
    respond<WebBind>(none, "ns1:getRelatedWebPosResponse");
    QVector<PositionRecord> fetched;
    EXPECT_FALSE(web.getRelatedWebPos("h1", "mac", kCookies, fetched));
    EXPECT_TRUE(fetched.isEmpty());
    // The positions the sites hold come back, appended to what the caller
    // had.
    ns8__PositionVo position;
    position.positionName = t("测试 & 运维");
    position.zhaoPinPosId = t("ZP-1");
    ns8__PositionVo* positions[] = {&position};
    _ns1__getRelatedWebPosResponse one;
    returnList(one, positions);
    respond<WebBind>(one, "ns1:getRelatedWebPosResponse");
    fetched.resize(1);
    EXPECT_TRUE(web.getRelatedWebPos("h1", "mac", kCookies, fetched));
    ASSERT_EQ(2, fetched.size());
    EXPECT_EQ("测试 &amp; 运维", fetched[1].positionName);
    EXPECT_EQ("ZP-1", fetched[1].zhaoPinPosId);

    // Two departments, the second with three folders of which one is absent.
    ns2__CjolPosFolderVo f1, f2;
    f1.code = t("F1");
    f1.name = t("客户端");
    f2.code = t("F2");
    f2.name = t("it's");
    ns2__CjolPosFolderVo* folders[] = {&f1, nullptr, &f2};
    ns2__CjolDepartmentVo d1, d2;
    d1.code = t("D1");
    d2.code = t("D2");
    d2.name = t("市场部 & 销售");
    d2.__sizecjolPosFolderVos = 3;
    d2.cjolPosFolderVos = folders;
    ns2__CjolDepartmentVo* departments[] = {&d1, &d2};
    _ns1__getCjolDepartmentVosResponse r;
    returnList(r, departments);
    QVector<CjolDepartmentRecord> list;
    for (int round = 1; round <= 2; ++round) {
        respond<WebBind>(r, "ns1:getCjolDepartmentVosResponse");
        ASSERT_TRUE(web.getCjolDepartmentVos("h1", "mac", kCookies, list));
        ASSERT_EQ(2 * round, list.size()) << "appended, not replaced";
    }
    EXPECT_EQ("", list[0].name);
    EXPECT_TRUE(list[0].cjolPosFolderVos.empty());
    EXPECT_EQ("市场部 &amp; 销售", list[1].name);
    ASSERT_EQ(2u, list[1].cjolPosFolderVos.size());
    EXPECT_EQ("F2", list[1].cjolPosFolderVos[1].code);
    EXPECT_EQ("it&#039;s", list[1].cjolPosFolderVos[1].name);

    _ns1__getCjolDepartmentVosResponse empty;
    respond<WebBind>(empty, "ns1:getCjolDepartmentVosResponse");
    EXPECT_FALSE(web.getCjolDepartmentVos("h1", "mac", kCookies, list));
    EXPECT_EQ(4, list.size());
}

TEST_F(CallsWire, PositionSentAgainWithWelfaresAndRefusals)
{
    using namespace WebBindResumeService;
    WebBindResumeCall& web = calls.webBindResumeCall();
    PositionRecord position;
    position.id = "p1";
    position.positionName = "C++&amp;Qt";
    position.cjolFolderId = "F011";

    ns5__PosAndMsgVo taken;
    taken.posId = t("p1");
    taken.webPosId = t("W1");
    _ns1__sendPosToRelatedWebRedoResponse r;
    r.return_ = &taken;
    respond<WebBind>(r, "ns1:sendPosToRelatedWebRedoResponse");
    PosAndMsgRecord result;
    ASSERT_TRUE(web.sendPosToRelatedWebRedo("h1", position, 1, kCookies, result));
    std::string body = sentBody();
    EXPECT_EQ("C++&amp;Qt", elementText(body, "positionName")) << "sent plain: C++&Qt";
    EXPECT_EQ(0u, elementCount(body, "positionWelfares"));
    EXPECT_EQ("<absent>", elementText(body, "macAdd"));
    EXPECT_EQ("W1", result.webPosId);
    EXPECT_EQ("C++&amp;Qt", position.positionName);

    LabelRecord welfare;
    welfare.name = "五险一金";
    position.positionWelfares = {welfare, welfare};
    ns5__PosAndMsgVo refused;
    refused.errorCode = t("2");
    refused.errorMessage = t("请选择职位夹");
    r.return_ = &refused;
    respond<WebBind>(r, "ns1:sendPosToRelatedWebRedoResponse");
    EXPECT_FALSE(web.sendPosToRelatedWebRedo("h1", position, 1, kCookies, result));
    EXPECT_EQ(2u, elementCount(sentBody(), "positionWelfares"));
    EXPECT_EQ("2", result.errorCode);
    EXPECT_EQ("请选择职位夹", result.errorMessage);

    _ns1__sendPosToRelatedWebRedoResponse none;
    respond<WebBind>(none, "ns1:sendPosToRelatedWebRedoResponse");
    EXPECT_FALSE(web.sendPosToRelatedWebRedo("h1", position, 1, kCookies, result));
    EXPECT_EQ("2", result.errorCode) << "no answer leaves the outcome";
}

// --- resumes of the bound sites ------------------------------------------------

TEST_F(CallsWire, FolderTextAndResumeFetches)
{
    using namespace WebBindResumeService;
    WebBindResumeCall& web = calls.webBindResumeCall();
    _ns1__getResumeFolderStringResponse folders;
    respond<WebBind>(folders, "ns1:getResumeFolderStringResponse");
    std::string text = "keep";
    EXPECT_TRUE(web.getResumeFolderString(kCookies, text));
    EXPECT_EQ("keep", text);
    EXPECT_EQ("<absent>", elementText(sentBody(), "hrId"));
    folders.return_ = t("11:应聘简历;12:\"收藏\"");
    respond<WebBind>(folders, "ns1:getResumeFolderStringResponse");
    EXPECT_TRUE(web.getResumeFolderString(kCookies, text));
    EXPECT_EQ("11:应聘简历;12:&quot;收藏&quot;", text);

    _ns1__getRelatedWebRsmByPosResponse byPos;
    byPos.return_ = t("success");
    respond<WebBind>(byPos, "ns1:getRelatedWebRsmByPosResponse");
    std::string answer;
    EXPECT_TRUE(web.getRelatedWebRsmByPos("h1", "p1", "mac", kCookies, answer));
    EXPECT_EQ("p1", elementText(sentBody(), "posId"));
    byPos.return_ = t("职位'不存在'");
    respond<WebBind>(byPos, "ns1:getRelatedWebRsmByPosResponse");
    EXPECT_FALSE(web.getRelatedWebRsmByPos("h1", "p1", "mac", kCookies, answer));
    EXPECT_EQ("职位&#039;不存在&#039;", answer);

    _ns1__getRelatedWebRsmResponse all;
    all.return_ = t("success");
    respond<WebBind>(all, "ns1:getRelatedWebRsmResponse");
    EXPECT_TRUE(web.getRelatedWebRsm("h1", kCookies, "mac", answer));
    EXPECT_EQ("success", answer);

    // The library is one-way: an empty acknowledgement is success.
    peer.setReply("", 202);
    EXPECT_TRUE(web.getRelatedWebRsmByLibary("h1", 2, "mac", kCookies));
    EXPECT_EQ("2", elementText(sentBody(), "type")) << "the site, before the cookies";
    config.setValue(QStringLiteral("WebBindResumeService"), QStringLiteral("http://127.0.0.1:1/services/Any"));
    EXPECT_FALSE(web.getRelatedWebRsmByLibary("h1", 2, "mac", kCookies));
}

TEST_F(CallsWire, SiteSearchMakesOnePageOfEverythingFound)
{
    using namespace WebBindResumeService;
    WebBindResumeCall& web = calls.webBindResumeCall();
    SearcherConditionRecord condition;
    condition.hrId = "h1";
    condition.keyWord = "C&amp;C++";
    ns7__ResumeVo r1, r2, r3;
    r1.id = t("r1");
    r2.id = t("r2");
    r3.id = t("r3");
    ns7__ResumeVo* three[] = {&r1, nullptr, &r2, &r3};
    _ns1__searchWebResumeResponse found;
    returnList(found, three);

    respond<WebBind>(found, "ns1:searchWebResumeResponse");
    SearcherQueryParam page;
    page.pageNo = 4;
    page.pageSize = 20;
    QVector<ResumeRecord> resumes;
    ASSERT_TRUE(web.searchWebResume(kCookies, "mac", condition, page, "1", resumes));
    const std::string body = sentBody();
    EXPECT_EQ("h1", elementText(body, "hrId"));
    EXPECT_EQ("C&amp;C++", elementText(body, "keyWord")) << "sent plain: C&C++";
    EXPECT_EQ("mac", elementText(body, "macAdd"));
    EXPECT_EQ("C&amp;C++", condition.keyWord);
    ASSERT_EQ(3, resumes.size());
    EXPECT_EQ("r3", resumes[2].id);
    EXPECT_EQ(1, page.pageNo);
    EXPECT_EQ(3, page.pageSize);
    EXPECT_EQ(3, page.totalCount);
    EXPECT_EQ(1, page.totalPages);

    // Into a list that holds two records: the page covers all five.
    respond<WebBind>(found, "ns1:searchWebResumeResponse");
    resumes.resize(2);
    ASSERT_TRUE(web.searchWebResume(kCookies, "mac", condition, page, "1", resumes));
    EXPECT_EQ(5, page.pageSize);
    EXPECT_EQ(5, page.totalCount);

    // Nothing found: true, no page.
    _ns1__searchWebResumeResponse none;
    respond<WebBind>(none, "ns1:searchWebResumeResponse");
    SearcherQueryParam empty;
    empty.pageNo = 3;
    empty.totalPages = 2;
    QVector<ResumeRecord> nothing;
    ASSERT_TRUE(web.searchWebResume(kCookies, "mac", condition, empty, "1", nothing));
    EXPECT_TRUE(nothing.isEmpty());
    EXPECT_EQ(0, empty.pageNo);
    EXPECT_EQ(0, empty.totalPages);
}

// --- web login and check code ----------------------------------------------------

TEST_F(CallsWire, WebLoginCookiesAndRefusals)
{
    using namespace WebLoginService;
    WebLoginCall& login = calls.webLoginCall();
    ns2__CookieVo c1, c3;
    c1.name = t("JSESSIONID");
    c1.value = t("v\"1");
    c1.type = &g_one;
    c3.name = t("site");
    c3.value = t("1");
    ns2__CookieVo* cookieList[] = {&c1, nullptr, &c3};
    ns2__WebLoginResultVo accepted;
    accepted.returnCode = &g_ok;
    accepted.__sizecookies = 3;
    accepted.cookies = cookieList;
    _ns1__loginResponse r;
    r.return_ = &accepted;
    respond<WebLogin>(r, "ns1:loginResponse");
    std::string message = "keep";
    int code = 5;
    QVector<CookieRecord> cookies = {cookie("old", "x", 0)};
    ASSERT_TRUE(login.login("h1", 1, "mac", "AB&amp;C", message, code, cookies));
    const std::string body = sentBody();
    EXPECT_EQ("1", elementText(body, "type"));
    EXPECT_EQ("mac", elementText(body, "macAdd"));
    EXPECT_EQ("AB&amp;C", elementText(body, "checkcode")) << "sent plain: AB&C";
    ASSERT_EQ(2, cookies.size()) << "replaced, the absent cookie skipped";
    EXPECT_EQ("v&quot;1", cookies[0].value);
    EXPECT_EQ(1, cookies[0].type);
    EXPECT_EQ(0, cookies[1].type);
    EXPECT_EQ("keep", message);
    EXPECT_EQ(5, code);

    const struct
    {
        const char* name;
        int* returnCode;
        const char* returnMsg;
        int code;
        const char* message;
    } refusals[] = {
        {"check code wanted", &g_minus44, nullptr, -44, ""},
        {"no code", nullptr, "网站\"维护\"", 5, "网站&quot;维护&quot;"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        ns2__WebLoginResultVo refused;
        refused.returnCode = c.returnCode;
        refused.returnMsg = t(c.returnMsg);
        r.return_ = &refused;
        respond<WebLogin>(r, "ns1:loginResponse");
        message = "keep";
        code = 5;
        EXPECT_FALSE(login.login("h1", 1, "mac", "", message, code, cookies));
        EXPECT_EQ(c.code, code);
        EXPECT_EQ(c.message, message);
        EXPECT_TRUE(cookies.isEmpty());
    }

    // A failed call: message and code kept, the cookies cleared.
    cookies = {cookie("old", "x", 0)};
    peer.setReply("not xml", 500);
    message = "keep";
    EXPECT_FALSE(login.login("h1", 1, "mac", "", message, code, cookies));
    EXPECT_EQ("keep", message);
    EXPECT_EQ(5, code);
    EXPECT_TRUE(cookies.isEmpty());
}

TEST_F(CallsWire, CheckCodePicturesLandInNewTempFiles)
{
    using namespace WebLoginService;
    WebLoginCall& login = calls.webLoginCall();
    unsigned char bytes[] = {'<', 's', 'v', 'g', '/', '>'};
    xsd__base64Binary picture;
    _ns1__getRelatedWebCheckCodeResponse r;
    r.return_ = &picture;

    // No bytes: false, no file.
    respond<WebLogin>(r, "ns1:getRelatedWebCheckCodeResponse");
    std::string path = "keep";
    EXPECT_FALSE(login.getRelatedWebCheckCode("h1", 1, "http://cjol.example/checkcode?token=t", path));
    EXPECT_EQ("keep", path);
    EXPECT_EQ("http://cjol.example/checkcode?token=t", elementText(sentBody(), "url"));
    EXPECT_EQ("<absent>", elementText(sentBody(), "hrId"));
    const QDir temp(appDir.filePath(QStringLiteral("downloads/temp")));
    EXPECT_TRUE(temp.entryList(QDir::Files).isEmpty());

    picture.__ptr = bytes;
    picture.__size = sizeof bytes;
    std::string paths[2];
    for (std::string& p : paths) {
        respond<WebLogin>(r, "ns1:getRelatedWebCheckCodeResponse");
        ASSERT_TRUE(login.getRelatedWebCheckCode("h1", 1, "u", p));
        QFile f(QString::fromStdString(p));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p;
        EXPECT_EQ(QByteArray("<svg/>"), f.readAll());
        EXPECT_EQ(temp.absolutePath(), QFileInfo(f).absolutePath());
    }
    EXPECT_NE(paths[0], paths[1]);
}

// --- failures ---------------------------------------------------------------------

TEST_F(CallsWire, OutsideSiteCallsFailWithoutTouchingTheirOutputs)
{
    WebBindResumeCall& web = calls.webBindResumeCall();
    WebLoginCall& login = calls.webLoginCall();
    auto probe = [&] {
        std::string answer = "keep";
        EXPECT_FALSE(web.webBind("h1", 1, "u", "n", "p", answer));
        EXPECT_FALSE(web.webUnBind("h1", 1, answer));
        EXPECT_EQ("keep", answer);
        RelatedUserInfoRecord info;
        info.user = "keep";
        EXPECT_FALSE(web.getUserinfo("h1", 1, "mac", kCookies, info));
        EXPECT_EQ("keep", info.user);
        MyExceptionRecord entry;
        EXPECT_FALSE(web.loadMyException("h1", "mac", entry));
        EXPECT_FALSE(web.deleteMyExceptionById("e1"));
        QVector<PositionRecord> fetched;
        EXPECT_FALSE(web.getRelatedWebPos("h1", "mac", kCookies, fetched));
        QVector<CjolDepartmentRecord> departments(1);
        EXPECT_FALSE(web.getCjolDepartmentVos("h1", "mac", kCookies, departments));
        EXPECT_EQ(1, departments.size());
        PosAndMsgRecord result;
        result.errorCode = "keep";
        EXPECT_FALSE(web.sendPosToRelatedWebRedo("h1", PositionRecord(), 1, kCookies, result));
        EXPECT_EQ("keep", result.errorCode);
        EXPECT_FALSE(web.getResumeFolderString(kCookies, answer));
        EXPECT_FALSE(web.getRelatedWebRsm("h1", kCookies, "mac", answer));
        EXPECT_EQ("keep", answer);
        SearcherQueryParam page;
        page.pageNo = 2;
        page.pageSize = 10;
        QVector<ResumeRecord> resumes;
        EXPECT_FALSE(web.searchWebResume(kCookies, "mac", SearcherConditionRecord(), page, "1", resumes));
        EXPECT_EQ(0, page.pageNo) << "no rows, no page";
        EXPECT_EQ(10, page.pageSize);
        std::string path = "keep";
        EXPECT_FALSE(login.getRelatedWebCheckCode("h1", 1, "u", path));
        EXPECT_EQ("keep", path);
    };
    forEachFailure(2, probe);
    withSilentPeer([&] {
        QVector<CookieRecord> cookies = kCookies;
        std::string message = "keep";
        int code = 1;
        EXPECT_FALSE(login.login("h1", 1, "mac", "", message, code, cookies));
        EXPECT_TRUE(cookies.isEmpty());
        EXPECT_FALSE(web.getRelatedWebRsmByLibary("h1", 1, "mac", kCookies));
    });
}
