// Outside job sites against the stand-in server, through the generated
// proxies as a client would call them: bind a seeded site account, log in
// to the site (with the check code the site asks for), read the account,
// its departments, positions and resumes, publish a position, pull resumes,
// unbind; refusals on the way; and no site password or session cookie in
// the server's store or output.

#include <gtest/gtest.h>

#include <climits>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <set>
#include <string>
#include <vector>

#include "ExtrasStandin.h"
#include "WebBindResumeServiceClient.h"
#include "WebLoginServiceClient.h"

using namespace qk::test::extras;

namespace {

const char* const kHr = "h0000000-0000-4000-8000-000000000001";
const char* const kMac = "00-16-3E-11-22-33";
const char* const kSitesPath = "/hr/services/WebBindResumeService.WebBindResumeServiceHttpSoap11Endpoint/";
const char* const kLoginPath = "/hr_basicbusiness/services/WebLoginService.WebLoginServiceHttpSoap11Endpoint/";
// Seeded site accounts (sql/92_webbind.sql).
const char* const kCjolPassword = "Cjol#2024";
const char* const kZhaopinPassword = "Zp#2024";
enum Site { Cjol = 1, Zhaopin = 2, Job51 = 3 };

/// Bindings of the two services on the stand-in's endpoint paths.
struct Sites : On<WebBindResumeService::WebBindResumeServiceSoap11BindingProxy>
{
    Sites() : On(WebBindResumeService::serviceDescription(), kSitesPath) {}
};
struct Login : On<WebLoginService::WebLoginServiceSoap11BindingProxy>
{
    Login() : On(WebLoginService::serviceDescription(), kLoginPath) {}
};

/// The client's copy of the site's login cookies, sent with later calls.
struct CookieJar
{
    struct Cookie
    {
        std::string name, value;
        int type = 0;
    };
    std::vector<Cookie> cookies;

    /// The cookies as request entries, living in the binding's context.
    WebBindResumeService::ns5__CookieVo** entries(struct soap* soap, int* size) const
    {
        *size = int(cookies.size());
        auto** out = static_cast<WebBindResumeService::ns5__CookieVo**>(
            soap_malloc(soap, (cookies.size() + 1) * sizeof(WebBindResumeService::ns5__CookieVo*)));
        for (size_t i = 0; i < cookies.size(); ++i) {
            out[i] = WebBindResumeService::soap_new_ns5__CookieVo(soap);
            out[i]->name = soap_strdup(soap, cookies[i].name.c_str());
            out[i]->value = soap_strdup(soap, cookies[i].value.c_str());
            out[i]->type = static_cast<int*>(soap_malloc(soap, sizeof(int)));
            *out[i]->type = cookies[i].type;
        }
        return out;
    }
};

class OutsideSites : public ExtrasStandinTest
{
protected:
    static std::string bind(int site, const char* member, const char* username, const char* password,
                            const char* hrId = kHr)
    {
        using namespace WebBindResumeService;
        Sites b;
        _ns1__webBind req;
        req.hrId = t(hrId);
        req.type = &site;
        req.user = t(member);
        req.username = t(username);
        req.password = t(password);
        _ns1__webBindResponse resp;
        const int rc = b.proxy.webBind(&req, resp);
        return rc == SOAP_OK ? str(resp.return_) : "failed " + b.why();
    }

    static std::string unbind(int site)
    {
        using namespace WebBindResumeService;
        Sites b;
        _ns1__webUnBind req;
        req.hrId = t(kHr);
        req.type = &site;
        _ns1__webUnBindResponse resp;
        EXPECT_EQ(SOAP_OK, b.proxy.webUnBind(&req, resp)) << b.why();
        return str(resp.return_);
    }

    /// "cjol=1 zhaopin=0 51job=0" as the server reports the sites.
    static std::string status()
    {
        using namespace WebBindResumeService;
        Sites b;
        _ns1__getRelatedWebStatus req;
        req.hrId = t(kHr);
        _ns1__getRelatedWebStatusResponse resp;
        EXPECT_EQ(SOAP_OK, b.proxy.getRelatedWebStatus(&req, resp)) << b.why();
        if (!resp.return_)
            return "none";
        auto v = [](const int* p) { return p ? std::to_string(*p) : std::string("-"); };
        return "cjol=" + v(resp.return_->cjolStatus) + " zhaopin=" + v(resp.return_->zhaopinStatus)
               + " 51job=" + v(resp.return_->wyJobStatus);
    }

    /// Logs in to a site; returns the code (INT_MIN without one) and fills
    /// the jar on success.
    static int login(int site, const char* checkCode, CookieJar* jar, std::string* message = nullptr,
                     const char* mac = kMac)
    {
        using namespace WebLoginService;
        Login b;
        _ns1__login req;
        req.hrId = t(kHr);
        req.type = &site;
        req.macAdd = t(mac);
        req.checkcode = t(checkCode);
        _ns1__loginResponse resp;
        EXPECT_EQ(SOAP_OK, b.proxy.login(&req, resp)) << b.why();
        if (!resp.return_)
            return INT_MIN;
        if (message)
            *message = str(resp.return_->returnMsg);
        const int code = resp.return_->returnCode ? *resp.return_->returnCode : INT_MIN;
        if (code == 200 && jar) {
            jar->cookies.clear();
            for (int i = 0; i < resp.return_->__sizecookies; ++i)
                if (const ns2__CookieVo* c = resp.return_->cookies[i])
                    jar->cookies.push_back({str(c->name), str(c->value), c->type ? *c->type : 0});
        }
        return code;
    }

    /// The waiting exception entry: "type/errorCode/url", its id in *id.
    static std::string loadException(std::string* id)
    {
        using namespace WebBindResumeService;
        Sites b;
        _ns1__loadMyException req;
        req.hrId = t(kHr);
        req.macadd = t(kMac);
        _ns1__loadMyExceptionResponse resp;
        EXPECT_EQ(SOAP_OK, b.proxy.loadMyException(&req, resp)) << b.why();
        if (!resp.return_)
            return "none";
        *id = str(resp.return_->id);
        const ns5__ExceptionVo* e = resp.return_;
        return std::to_string(e->type ? *e->type : 0) + "/" + std::to_string(e->errorCode ? *e->errorCode : 0) + "/"
               + str(e->url);
    }

    static bool deleteException(const std::string& id)
    {
        using namespace WebBindResumeService;
        Sites b;
        _ns1__deleteMyExceptionById req;
        req.eId = t(id.c_str());
        _ns1__deleteMyExceptionByIdResponse resp;
        EXPECT_EQ(SOAP_OK, b.proxy.deleteMyExceptionById(&req, resp)) << b.why();
        return resp.return_ && *resp.return_;
    }

    /// The code shown in the check-code picture at that address; empty
    /// when no picture came.
    static std::string checkCodeOf(const std::string& url)
    {
        using namespace WebLoginService;
        Login b;
        _ns1__getRelatedWebCheckCode req;
        req.url = t(url.c_str());
        _ns1__getRelatedWebCheckCodeResponse resp;
        EXPECT_EQ(SOAP_OK, b.proxy.getRelatedWebCheckCode(&req, resp)) << b.why();
        if (!resp.return_ || resp.return_->__size <= 0)
            return std::string();
        const QString svg = QString::fromUtf8(reinterpret_cast<const char*>(resp.return_->__ptr), resp.return_->__size);
        EXPECT_TRUE(svg.startsWith(QStringLiteral("<svg"))) << svg.toStdString();
        const auto m = QRegularExpression(QStringLiteral(">([A-Z0-9]{4})</text>")).match(svg);
        return m.hasMatch() ? m.captured(1).toStdString() : std::string();
    }

    /// Logs in to cjol through its check code, as the client's pages do.
    static CookieJar cjolLogin()
    {
        CookieJar jar;
        EXPECT_EQ(-44, login(Cjol, "", &jar));
        std::string id;
        const std::string entry = loadException(&id);
        EXPECT_TRUE(deleteException(id));
        const std::string code = checkCodeOf(entry.substr(entry.find("http")));
        EXPECT_EQ(200, login(Cjol, QString::fromStdString(code).toLower().toUtf8().constData(), &jar));
        return jar;
    }
};

TEST_F(OutsideSites, BindingChecksTheSiteAccount)
{
    EXPECT_EQ("cjol=0 zhaopin=0 51job=0", status());
    struct Case
    {
        int site;
        const char* member;
        const char* username;
        const char* password;
        const char* answer;
    } cases[] = {
        {Cjol, "demo_corp", "wangmin", "wrong", "用户名或密码错误"},
        {Cjol, "other_corp", "wangmin", kCjolPassword, "用户名或密码错误"},
        {Cjol, "demo_corp", "wangmin", "", "请输入用户名和密码"},
        {Cjol, "demo_corp", "wangmin' OR '1'='1", kCjolPassword, "用户名或密码错误"},
        {9, "demo_corp", "wangmin", kCjolPassword, "不支持的网站"},
        {Zhaopin, "demo_corp", "demo_zp", "zp#2024", "用户名或密码错误"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.answer, bind(c.site, c.member, c.username, c.password)) << c.site << " " << c.username;
    EXPECT_EQ("cjol=0 zhaopin=0 51job=0", status());

    // Only the header's own user may bind: not for another (or unknown)
    // user, not as another user, not without a header.
    EXPECT_EQ(0u, bind(Cjol, "demo_corp", "wangmin", kCjolPassword, "h-unknown").rfind("failed", 0));
    qk::soap::setHeaderUserName("nobody");
    EXPECT_EQ(0u, bind(Cjol, "demo_corp", "wangmin", kCjolPassword).rfind("failed", 0));
    qk::soap::resetHeaderUserNameForTests();
    EXPECT_EQ(0u, bind(Cjol, "demo_corp", "wangmin", kCjolPassword).rfind("failed", 0));
    ASSERT_TRUE(qk::test::loginAs(server->url("/"), "hr_demo"));
    EXPECT_EQ("cjol=0 zhaopin=0 51job=0", status());

    // Not bound: the web login refuses with -55.
    std::string message;
    EXPECT_EQ(-55, login(Zhaopin, "", nullptr, &message));
    EXPECT_EQ("未绑定该网站账号", message);
    EXPECT_EQ("未绑定该网站", unbind(Zhaopin));
}

// The whole road of a site that asks for a check code: bind, log in, read
// the account, departments, positions and resumes, publish, pull, unbind.
TEST_F(OutsideSites, BindLogInReadAndUnbindCjol)
{
    using namespace WebBindResumeService;
    ASSERT_EQ("success", bind(Cjol, "demo_corp", "wangmin", kCjolPassword));
    EXPECT_EQ("cjol=1 zhaopin=0 51job=0", status());

    // The first login asks for a check code through an exception entry; a
    // wrong code asks again with a new entry.
    CookieJar jar;
    std::string message;
    EXPECT_EQ(-44, login(Cjol, "", &jar, &message));
    EXPECT_EQ("请输入验证码", message);
    EXPECT_TRUE(jar.cookies.empty());
    std::string firstId;
    const std::string first = loadException(&firstId);
    EXPECT_EQ(0u, first.find("1/-44/http://www.cjol.example.com/checkcode?token=")) << first;
    EXPECT_FALSE(checkCodeOf(first.substr(first.find("http"))).empty());
    EXPECT_EQ(-44, login(Cjol, "0000", &jar, &message));
    EXPECT_EQ("验证码错误", message);
    EXPECT_TRUE(deleteException(firstId));
    EXPECT_FALSE(deleteException(firstId));
    std::string secondId;
    const std::string second = loadException(&secondId);
    ASSERT_NE("none", second);
    EXPECT_NE(firstId, secondId);
    EXPECT_TRUE(deleteException(secondId));
    EXPECT_EQ("none", loadException(&secondId));
    // Each fetch of the picture shows a new code; the last one counts.
    const std::string url = second.substr(second.find("http"));
    checkCodeOf(url);
    const std::string code = checkCodeOf(url);
    ASSERT_EQ(4u, code.size());
    EXPECT_EQ(200, login(Cjol, QString::fromStdString(code).toLower().toUtf8().constData(), &jar, &message));
    EXPECT_EQ("登录成功", message);
    ASSERT_EQ(2u, jar.cookies.size());
    EXPECT_EQ("JSESSIONID", jar.cookies[0].name);
    EXPECT_EQ(32u, jar.cookies[0].value.size());
    // A code is good once: another machine is asked for a new one. The
    // machine let in is known to the site from now on and asked no more.
    EXPECT_EQ(-44, login(Cjol, code.c_str(), nullptr, nullptr, "00-16-3E-99-88-77"));
    loadException(&secondId);
    deleteException(secondId);
    EXPECT_EQ(200, login(Cjol, "", nullptr, &message));
    EXPECT_EQ("登录成功", message);

    Sites b;
    // The account as the site reports it, without its password.
    {
        _ns1__getUserinfo req;
        req.hrId = t(kHr);
        req.cookieVos = jar.entries(&b.proxy, &req.__sizecookieVos);
        int site = Cjol;
        req.type = &site;
        req.macAdd = t(kMac);
        _ns1__getUserinfoResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getUserinfo(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        EXPECT_STREQ("wangmin", resp.return_->username);
        EXPECT_STREQ("demo_corp", resp.return_->user);
        EXPECT_STREQ("2025-12-31", resp.return_->accountValid);
        EXPECT_STREQ("380", resp.return_->surplusResume);
        EXPECT_EQ(1, *resp.return_->type);
        EXPECT_EQ(nullptr, resp.return_->password);
        // Another site's type with these cookies: no account.
        site = Zhaopin;
        ASSERT_EQ(SOAP_OK, b.proxy.getUserinfo(&req, resp)) << b.why();
        EXPECT_EQ(nullptr, resp.return_);
    }
    // Departments with their position folders.
    {
        _ns1__getCjolDepartmentVos req;
        req.cookies = jar.entries(&b.proxy, &req.__sizecookies);
        req.hrId = t(kHr);
        req.macAdd = t(kMac);
        _ns1__getCjolDepartmentVosResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getCjolDepartmentVos(&req, resp)) << b.why();
        std::vector<std::string> got;
        for (int i = 0; i < resp.__sizereturn_; ++i) {
            std::string d = str(resp.return_[i]->code) + " " + str(resp.return_[i]->name) + ":";
            for (int j = 0; j < resp.return_[i]->__sizecjolPosFolderVos; ++j)
                d += " " + str(resp.return_[i]->cjolPosFolderVos[j]->code) + "="
                     + str(resp.return_[i]->cjolPosFolderVos[j]->name);
            got.push_back(d);
        }
        EXPECT_EQ(
            (std::vector<std::string>{"D01 研发部: F011=客户端开发 F012=测试", "D02 市场部 & 销售: F021=华南销售"}),
            got);
    }
    auto positions = [&]() {
        _ns1__getRelatedWebPos req;
        req.hrId = t(kHr);
        req.cookies = jar.entries(&b.proxy, &req.__sizecookies);
        req.macAdd = t(kMac);
        _ns1__getRelatedWebPosResponse resp;
        EXPECT_EQ(SOAP_OK, b.proxy.getRelatedWebPos(&req, resp)) << b.why();
        std::vector<std::string> got;
        for (int i = 0; i < resp.__sizereturn_; ++i)
            got.push_back(str(resp.return_[i]->cjolPosId) + " " + str(resp.return_[i]->positionName) + " "
                          + str(resp.return_[i]->cjolFolderName));
        return got;
    };
    EXPECT_EQ((std::vector<std::string>{"CJ-7001 C++开发工程师 客户端开发"}), positions());

    // Publishing a platform position: refused without a folder of this
    // account or without a name; accepted once, then published again in
    // place.
    std::string webPosId;
    auto publish = [&](const char* name, const char* department, const char* folder, bool withCookies) {
        ns8__PositionVo pos;
        pos.id = t("p0000000-0000-4000-8000-000000000002");
        pos.positionName = t(name);
        pos.cjolDepartmentId = t(department);
        pos.cjolFolderId = t(folder);
        _ns1__sendPosToRelatedWebRedo req;
        req.hrId = t(kHr);
        req.positionVo = &pos;
        int site = Cjol;
        req.type = &site;
        if (withCookies)
            req.cookies = jar.entries(&b.proxy, &req.__sizecookies);
        _ns1__sendPosToRelatedWebRedoResponse resp;
        EXPECT_EQ(SOAP_OK, b.proxy.sendPosToRelatedWebRedo(&req, resp)) << b.why();
        if (!resp.return_)
            return std::string("none");
        webPosId = str(resp.return_->webPosId);
        return resp.return_->errorCode ? str(resp.return_->errorCode) + " " + str(resp.return_->errorMessage)
                                       : "ok " + str(resp.return_->posId);
    };
    EXPECT_EQ("2 请选择职位夹", publish("销售经理", "D01", "F021", true));
    EXPECT_EQ("1 职位名称不能为空", publish(" ", "D02", "F021", true));
    EXPECT_EQ("-1 未登录该网站", publish("销售经理", "D02", "F021", false));
    EXPECT_EQ("ok p0000000-0000-4000-8000-000000000002", publish("销售经理", "D02", "F021", true));
    const std::string published = webPosId;
    EXPECT_FALSE(published.empty());
    EXPECT_EQ("ok p0000000-0000-4000-8000-000000000002", publish("大客户销售经理", "D02", "F021", true));
    EXPECT_EQ(published, webPosId);
    EXPECT_EQ((std::vector<std::string>{"CJ-7001 C++开发工程师 客户端开发", published + " 大客户销售经理 华南销售"}),
              positions());

    // The site's resumes: searched, then pulled.
    {
        ns7__SearcherConditionVo cond;
        cond.keyWord = t("Qt");
        _ns1__searchWebResume req;
        req.hrId = t(kHr);
        req.cookies = jar.entries(&b.proxy, &req.__sizecookies);
        req.searcher = &cond;
        req.macAdd = t(kMac);
        _ns1__searchWebResumeResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.searchWebResume(&req, resp)) << b.why();
        ASSERT_EQ(1, resp.__sizereturn_);
        const ns7__ResumeVo* r = resp.return_[0];
        EXPECT_STREQ("赵磊的简历", r->resumeName);
        EXPECT_STREQ("1", r->webFrom);
        EXPECT_STREQ("CJR-1001", r->webResumeId);
        ASSERT_NE(nullptr, r->jobSeekerVo);
        EXPECT_STREQ("赵磊", r->jobSeekerVo->name);
        // "0" for gender and education, as a client's fresh condition has
        // them, asks for any.
        cond.gender = t("0");
        cond.education = t("0");
        ASSERT_EQ(SOAP_OK, b.proxy.searchWebResume(&req, resp)) << b.why();
        EXPECT_EQ(1, resp.__sizereturn_);
        cond.gender = t("女");
        ASSERT_EQ(SOAP_OK, b.proxy.searchWebResume(&req, resp)) << b.why();
        EXPECT_EQ(0, resp.__sizereturn_);
        cond.gender = nullptr;
        cond.education = nullptr;
        // Wildcards in the key word are plain text.
        cond.keyWord = t("%");
        ASSERT_EQ(SOAP_OK, b.proxy.searchWebResume(&req, resp)) << b.why();
        EXPECT_EQ(0, resp.__sizereturn_);
    }
    auto pull = [&](const char* posId) {
        _ns1__getRelatedWebRsmByPos req;
        req.hrId = t(kHr);
        req.posId = t(posId);
        req.cookies = jar.entries(&b.proxy, &req.__sizecookies);
        req.macAdd = t(kMac);
        _ns1__getRelatedWebRsmByPosResponse resp;
        EXPECT_EQ(SOAP_OK, b.proxy.getRelatedWebRsmByPos(&req, resp)) << b.why();
        return str(resp.return_);
    };
    EXPECT_EQ("success", pull("p0000000-0000-4000-8000-000000000001"));
    EXPECT_EQ("success", pull("CJ-7001"));
    EXPECT_EQ("职位不存在", pull("p-unknown"));
    {
        _ns1__getRelatedWebRsm req;
        req.hrId = t(kHr);
        req.cookies = jar.entries(&b.proxy, &req.__sizecookies);
        req.macAdd = t(kMac);
        _ns1__getRelatedWebRsmResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getRelatedWebRsm(&req, resp)) << b.why();
        EXPECT_STREQ("success", resp.return_);
        _ns1__getRelatedWebRsmByLibary lib;
        lib.hrId = t(kHr);
        int site = Cjol;
        lib.type = &site;
        lib.cookies = req.cookies;
        lib.__sizecookies = req.__sizecookies;
        lib.macAdd = t(kMac);
        EXPECT_EQ(SOAP_OK, b.proxy.getRelatedWebRsmByLibary(&lib)) << b.why();
    }

    // Unbinding ends the site's sessions.
    EXPECT_EQ("success", unbind(Cjol));
    EXPECT_EQ("cjol=0 zhaopin=0 51job=0", status());
    EXPECT_EQ((std::vector<std::string>{}), positions());
    EXPECT_EQ("未登录该网站", pull("CJ-7001"));
    EXPECT_EQ("未绑定该网站", unbind(Cjol));
    EXPECT_EQ(-55, login(Cjol, "", nullptr));
}

// A site without check code logs in at once; its resume folders.
TEST_F(OutsideSites, ZhaopinLogsInAtOnceAndListsItsFolders)
{
    using namespace WebBindResumeService;
    ASSERT_EQ("success", bind(Zhaopin, "", "demo_zp", kZhaopinPassword));
    CookieJar jar;
    ASSERT_EQ(200, login(Zhaopin, "", &jar));
    std::string none;
    EXPECT_EQ("none", loadException(&none));

    Sites b;
    _ns1__getResumeFolderString req;
    req.cookies = jar.entries(&b.proxy, &req.__sizecookies);
    _ns1__getResumeFolderStringResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.getResumeFolderString(&req, resp)) << b.why();
    EXPECT_STREQ("11:应聘简历;12:我的收藏", resp.return_);
    // A made-up session cookie opens nothing.
    CookieJar forged{{{"JSESSIONID", std::string(32, 'a'), 1}}};
    req.cookies = forged.entries(&b.proxy, &req.__sizecookies);
    ASSERT_EQ(SOAP_OK, b.proxy.getResumeFolderString(&req, resp)) << b.why();
    EXPECT_STREQ("未登录该网站", resp.return_);

    // Searching with a condition on gender and education.
    ns7__SearcherConditionVo cond;
    cond.gender = t("男");
    cond.education = t("大专");
    _ns1__searchWebResume search;
    search.hrId = t(kHr);
    search.cookies = jar.entries(&b.proxy, &search.__sizecookies);
    search.searcher = &cond;
    _ns1__searchWebResumeResponse found;
    ASSERT_EQ(SOAP_OK, b.proxy.searchWebResume(&search, found)) << b.why();
    ASSERT_EQ(1, found.__sizereturn_);
    EXPECT_STREQ("周强的简历", found.return_[0]->resumeName);
    EXPECT_STREQ("2", found.return_[0]->webFrom);
    EXPECT_EQ("success", unbind(Zhaopin));
}

// The server keeps site passwords and session cookies only as hashes and
// never writes them out.
TEST_F(OutsideSites, NoSitePasswordOrCookieInTheStoreOrOutput)
{
    ASSERT_EQ("success", bind(Cjol, "demo_corp", "wangmin", kCjolPassword));
    ASSERT_EQ("success", bind(Zhaopin, "", "demo_zp", kZhaopinPassword));
    CookieJar cjol = cjolLogin();
    CookieJar zhaopin;
    ASSERT_EQ(200, login(Zhaopin, "", &zhaopin));
    ASSERT_FALSE(cjol.cookies.empty());
    std::set<std::string> secrets{kCjolPassword, kZhaopinPassword, cjol.cookies[0].value, zhaopin.cookies[0].value};

    QFile db(server->databasePath());
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    QByteArray bytes = db.readAll();
    QFile wal(server->databasePath() + QStringLiteral("-wal"));
    if (wal.open(QIODevice::ReadOnly))
        bytes += wal.readAll();
    bytes += server->errorOutput();
    for (const std::string& secret : secrets)
        EXPECT_FALSE(bytes.contains(QByteArray::fromStdString(secret))) << secret;
    EXPECT_EQ("success", unbind(Cjol));
    EXPECT_EQ("success", unbind(Zhaopin));
}

} // namespace
