// The account, system configuration and synchronisation services against
// the stand-in server over loopback HTTP: real password checks, the client
// switches, and a talent pool of a few hundred resumes synchronised both ways.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <arpa/inet.h>
#include <map>
#include <netinet/in.h>
#include <set>
#include <sys/socket.h>
#include <unistd.h>

#include "AccountServiceClient.h"
#include "StandinLogin.h"
#include "soap/common/Envelope.h"
#include "StandinProcess.h"
#include "SyncServiceClient.h"
#include "SystemConfigServiceClient.h"
#include "TalentpoolServiceClient.h"
#include "soap/sysconfig/ConfigKeys.h"

using qk::test::StandinProcess;

namespace {

// The user id of hr_demo, as the login test checks. Requests name it as hrId, and the tests log in
// as hr_demo before using it.
const char* const kOwner = "h0000000-0000-4000-8000-000000000001";
const char* const kOther = "h0000000-0000-4000-8000-000000000002"; // hr_chen
const char* const kAccountPath = "/common/services/AccountService";
const char* const kSyncPath = "/hr/services/SyncService.SyncServiceHttpSoap11Endpoint/";

// Same cast as the generated request types need elsewhere: literals go into char* fields and must
// not be written through them.
char* t(const char* s)
{
    return const_cast<char*>(s);
}

// Account reads this when it is built, so it must be set first: the fixture does so before each of
// its tests, and the tests that start a server of their own set it themselves.
std::string g_accountUrl; // the running server's account endpoint

// One server process serves the whole suite, so what a test stores is still there for the next:
// the registered account, uploaded resumes, changed relations. Expected counts depend on that
// state, so a new test that adds or removes relations can change what a later one finds.
class StandinServices : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_server = new StandinProcess(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    // A failed ASSERT in SetUp makes gtest skip the test body, so a server that did not start is
    // reported with its own output and no calls are tried against it.
    void SetUp() override
    {
        ASSERT_TRUE(s_server->ok()) << s_server->errorOutput().constData();
        g_accountUrl = url(kAccountPath);
    }
    // The header name outlives proxies and tests, so it is cleared here to let the next test start
    // without one.
    void TearDown() override { qk::soap::resetHeaderUserNameForTests(); }

    static std::string url(const char* path) { return s_server->url(path); }
    static StandinProcess* s_server;
};

StandinProcess* StandinServices::s_server = nullptr;

// An account client on the current server. The endpoint string is declared before the proxy and so
// outlives it. A user returned by login() lives in this proxy's context, so the Account has to be
// kept while the user is read.
struct Account
{
    Account() : endpoint(g_accountUrl)
    {
        qk::soap::prepareProxy(proxy, AccountService::serviceDescription(), endpoint.c_str());
    }
    std::string endpoint;
    AccountService::AccountServiceImplServiceSoapBindingProxy proxy;

    // The logged-in user, or null for a refused login; rc < 0 on a failed call.
    const AccountService::ns1__userVo* login(const char* name, const char* password, int* rc = nullptr)
    {
        AccountService::ns1__loginUser req;
        req.username = t(name);
        req.password = t(password);
        req.accountType = t("2");
        req.userType = t("1");
        // Allocated in the proxy's context, so the response is still there after this method
        // returns and goes when the proxy does.
        auto* resp = soap_new_ns1__loginUserResponse(&proxy);
        const int r = proxy.loginUser(&req, *resp);
        // A refused login and a failed call both return null. The code handed out here tells them
        // apart: SOAP_OK with null is a refusal.
        if (rc)
            *rc = r;
        return r == SOAP_OK ? resp->return_ : nullptr;
    }
};

// Like Account, but given its address by the caller, which lets the same type talk to the shared
// server and to one started inside a test.
struct Sync
{
    explicit Sync(const std::string& url) : endpoint(url)
    {
        qk::soap::prepareProxy(proxy, SyncService::serviceDescription(), endpoint.c_str());
    }
    std::string endpoint;
    SyncService::SyncServiceSoap11BindingProxy proxy;
};

} // namespace

TEST_F(StandinServices, LoginChecksThePasswordAgainstTheStore)
{
    // A name and password pair with the expected verdict. The row with SQL quoting must be treated
    // as an ordinary name that matches no account.
    struct Case
    {
        const char* name;
        const char* password;
        bool accepted;
    } cases[] = {
        {"hr_demo", "demo1234", true},
        {"hr_demo", "demo12345", false},
        {"hr_demo", "", false},
        // A name is compared folded: HR_DEMO is hr_demo.
        {"HR_DEMO", "demo1234", true},
        {"HR_DEMO", "x", false},
        {"nobody", "demo1234", false},
        {"hr_demo' OR '1'='1", "x' OR '1'='1", false},
    };
    for (const auto& c : cases) {
        Account a;
        // Starts as a value other than SOAP_OK, so the check below passes just when login() has
        // stored a successful code.
        int rc = -1;
        const auto* user = a.login(c.name, c.password, &rc);
        // A refusal is an ordinary answer without a user, as the platform gives.
        ASSERT_EQ(SOAP_OK, rc) << c.name << ": " << qk::soap::errorText(&a.proxy);
        EXPECT_EQ(c.accepted, user != nullptr) << c.name << "/" << c.password;
        // Refused rows have no record to look at. The accepted ones must show the same stored
        // account, so the row that logs in as HR_DEMO still gets the name hr_demo back.
        if (!user)
            continue;
        EXPECT_STREQ("hr_demo", user->accountName);
        EXPECT_STREQ("2", user->accountType);
        EXPECT_STREQ("1", user->activated);
        EXPECT_STREQ(kOwner, user->userId);
        EXPECT_EQ(nullptr, user->password); // the store has no password to give back
        // The account's money; its resource points are the credits.
        ASSERT_NE(nullptr, user->balance);
        EXPECT_DOUBLE_EQ(1200.5, *user->balance);
        ASSERT_NE(nullptr, user->userInfoVo);
        ASSERT_NE(nullptr, user->userInfoVo->credits);
        EXPECT_DOUBLE_EQ(500, *user->userInfoVo->credits);
        ASSERT_NE(nullptr, user->userInfoVo);
        EXPECT_STREQ("示例科技有限公司", user->userInfoVo->companyName);
        EXPECT_STREQ("王敏", user->userInfoVo->name);
    }
}

TEST_F(StandinServices, RegistrationPasswordChangeAndLogout)
{
    // One password has a blank and a non-ASCII character, the other the characters XML escapes.
    // Both have to reach the server unchanged, or the later logins with them would fail.
    const char* first = "first pass 一";
    const char* second = "second-pass<&>";
    using namespace AccountService;
    {
        Account a;
        ns1__userInfoVo info;
        info.email = t("new_hr@mail.example.com");
        info.userType = t("1");
        ns1__userVo user;
        user.accountName = t("new_hr");
        user.accountType = t("2");
        user.password = t(first);
        user.nickname = t("新人");
        user.userInfoVo = &info;
        // The same request is sent twice. The call itself succeeds both times and the outcome is
        // in errorNumber: 0 for the new account, 2 once the name exists.
        ns1__registerUser req;
        req.userVo = &user;
        for (const char* expected : {"0", "2"}) { // the second time the name is taken
            ns1__registerUserResponse resp;
            ASSERT_EQ(SOAP_OK, a.proxy.registerUser(&req, resp)) << qk::soap::errorText(&a.proxy);
            ASSERT_NE(nullptr, resp.return_);
            EXPECT_STREQ(expected, resp.return_->errorNumber);
        }
    }
    {
        Account a;
        // Logging in with the registered password shows that it was stored, and the record must
        // bring back the email and nickname given at registration.
        const auto* user = a.login("new_hr", first);
        ASSERT_NE(nullptr, user);
        EXPECT_STREQ("new_hr@mail.example.com", user->email);
        EXPECT_STREQ("新人", user->nickname);
    }
    // The logged-in user changes its own password.
    auto changePassword = [first](const char* old, const char* now) {
        // Logs in with the first password whatever old password is then tried, so the session is
        // valid and the refusal comes from the request itself. It works as long as first is the
        // current password, so the successful change has to be the last use of this helper.
        EXPECT_TRUE(qk::test::loginAs(g_accountUrl, "new_hr", nullptr, first));
        Account a;
        ns1__userVo user;
        user.accountName = t("new_hr");
        user.password = t(old);
        ns1__modifyPassword req;
        req.userVo = &user;
        req.newPassword = t(now);
        ns1__modifyPasswordResponse resp;
        EXPECT_EQ(SOAP_OK, a.proxy.modifyPassword(&req, resp));
        return resp.return_;
    };
    // Refusals first: a wrong old password, then an empty new one. Neither may change anything,
    // since the third call still has to succeed with first as the old password.
    EXPECT_FALSE(changePassword("wrong", second));
    EXPECT_FALSE(changePassword(first, ""));
    EXPECT_TRUE(changePassword(first, second));
    // The temporary Account lives until the end of the statement, which is enough for comparing
    // the pointer with null. The old password is refused and the new one accepted.
    EXPECT_EQ(nullptr, Account().login("new_hr", first));
    EXPECT_NE(nullptr, Account().login("new_hr", second));

    auto logout = [](const char* password) {
        Account a;
        ns1__logout req;
        req.arg0 = t("new_hr");
        req.arg1 = t(password);
        ns1__logoutResponse resp;
        EXPECT_EQ(SOAP_OK, a.proxy.logout(&req, resp));
        return resp.return_;
    };
    // The login's session proves the logout, whatever password comes with it.
    EXPECT_TRUE(logout("wrong"));
    // Depends on the call before it: that logout ended the session, so even the right password
    // gets false now.
    EXPECT_FALSE(logout(second)) << "that session has ended";

    // Neither the store nor the server's output holds a password in clear.
    QFile db(s_server->databasePath());
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    // The raw bytes of the database file and the server's output are joined, so one search per
    // password covers both places.
    const QByteArray bytes = db.readAll() + s_server->errorOutput();
    for (const char* secret : {first, second, "demo1234"})
        EXPECT_FALSE(bytes.contains(secret)) << secret;
}

TEST_F(StandinServices, ConfigurationEntriesAreServed)
{
    using namespace SystemConfigService;
    // Needs a name of its own because the proxy is given a pointer into it; a temporary string
    // would be gone after prepareProxy returned.
    const std::string endpoint = url("/hr/services/SystemConfigService.SystemConfigServiceHttpSoap11Endpoint/");
    SystemConfigServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), endpoint.c_str());
    _ns1__getHrClientSystemConfigResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.getHrClientSystemConfig(resp)) << qk::soap::errorText(&proxy);
    // Counts the entries of each kind. Together with the check that an entry belongs to one of the
    // kinds, the totals below tell whether as many came as the client's key tables list.
    int switches = 0, settable = 0;
    for (int i = 0; i < resp.__sizereturn_; ++i) {
        ASSERT_NE(nullptr, resp.return_[i]);
        ASSERT_NE(nullptr, resp.return_[i]->configValue);
        const char* name = resp.return_[i]->configName;
        // The predicate's result counts as 0 or 1, so adding it up gives the number of matching
        // entries.
        switches += qk::sysconfig::isClientSwitch(name);
        settable += qk::sysconfig::maySetSetting(name);
        EXPECT_TRUE(qk::sysconfig::isClientSwitch(name) || qk::sysconfig::maySetSetting(name)) << name;
    }
    EXPECT_EQ(int(std::size(qk::sysconfig::kClientSwitchKeys)), switches);
    EXPECT_EQ(int(std::size(qk::sysconfig::kSettableKeys)), settable);
}

namespace {

// One HTTP request to the stand-in as any caller writes it; the whole
// answer (status line, header and body).
std::string post(int port, const std::string& path, const std::string& header, const std::string& body)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (fd >= 0)
            ::close(fd);
        return std::string();
    }
    // Connection: close asks the server to end the connection after its answer, which is what lets
    // the loop below read to the end without interpreting a length. Content-Length counts bytes,
    // as std::string::size does.
    const std::string request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + header
                                + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[8192];
    // Appends whatever arrives, in pieces of up to 8192 bytes. A result of 0 means the server has
    // closed, a negative one an error; both end the loop and keep what was read so far.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, size_t(n));
    ::close(fd);
    return answer;
}

// What a binding's description says of its operations: each message's
// parts (name -> element), the parts each operation's input and output
// bodies name, the elements each schema declares, and the namespaces.
struct Description
{
    // Message name to part name to element, the element still written with its prefix as in the
    // document. Resolving it takes the prefixes map below.
    std::map<QString, std::map<QString, QString>> messages;
    std::map<QString, std::pair<QString, QString>> operationMessages; // portType op -> input, output message
    // One entry per body element and not per operation, so an operation with an input and an
    // output body is listed twice.
    std::vector<std::pair<QString, QString>> bodyParts;               // (binding op, parts named)
    std::map<QString, QString> soapActions;
    std::set<QString> elements; // "{namespace}name"
    // Taken from the root element alone; a prefix declared further down is not found here.
    std::map<QString, QString> prefixes;
    // Stays false if the file cannot be opened, the XML is broken or no message was found. Test it
    // before relying on the maps.
    bool read = false;
};

// Reads the document in a single pass and keeps the context in a few variables: the depth, the
// child of the root it is in, and the latest message and operation. Local names repeat at
// different levels, so most branches check the section or the depth as well.
Description describe(const QString& path)
{
    Description d;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return d;
    QXmlStreamReader xml(&file);
    QString message, operation, schemaNamespace, section;
    // depth counts the open elements, so the root is at 1. A schemaDepth of -1 means that no
    // schema is open.
    int depth = 0, schemaDepth = -1;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // Compared before depth is lowered: at this point depth is still the level of the
            // element being closed, so equality means that the schema itself ends.
            if (depth == schemaDepth)
                schemaDepth = -1;
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const QString name = xml.name().toString();
        const QXmlStreamAttributes a = xml.attributes();
        if (depth == 1) {
            for (const QXmlStreamNamespaceDeclaration& ns : xml.namespaceDeclarations())
                d.prefixes[ns.prefix().toString()] = ns.namespaceUri().toString();
        }
        // A child of the root opens a new section, such as message, portType or binding, and the
        // deeper elements are judged by it.
        if (depth == 2)
            section = name;
        if (name == QLatin1String("schema")) {
            schemaNamespace = a.value(QLatin1String("targetNamespace")).toString();
            // Remembers the schema's level, so that the next branch takes just its direct
            // children. With the schema at depth 3, an element at depth 4 is recorded, while one
            // nested in a type at depth 6 is not.
            schemaDepth = depth;
        } else if (name == QLatin1String("element") && schemaDepth >= 0 && depth == schemaDepth + 1) {
            d.elements.insert(QLatin1Char('{') + schemaNamespace + QLatin1Char('}')
                              + a.value(QLatin1String("name")).toString());
        } else if (section == QLatin1String("message") && name == QLatin1String("message")) {
            message = a.value(QLatin1String("name")).toString();
            // Subscripting creates the entry, so a message without parts is known too and can be
            // told from one that is not declared.
            d.messages[message];
        } else if (section == QLatin1String("message") && name == QLatin1String("part")) {
            d.messages[message][a.value(QLatin1String("name")).toString()] =
                a.value(QLatin1String("element")).toString();
        } else if (name == QLatin1String("operation") && depth == 3) {
            // Depth 3 is the operation directly under a portType or binding. Its name is kept for
            // the input, output and body elements that follow inside it.
            operation = a.value(QLatin1String("name")).toString();
        } else if (section == QLatin1String("portType")
                   && (name == QLatin1String("input") || name == QLatin1String("output"))) {
            // Cuts the prefix off the reference: tns:m becomes m, the form under which messages
            // are stored.
            const QString m = a.value(QLatin1String("message")).toString().section(QLatin1Char(':'), -1);
            (name == QLatin1String("input") ? d.operationMessages[operation].first
                                            : d.operationMessages[operation].second) = m;
        } else if (section == QLatin1String("binding") && name == QLatin1String("body")) {
            d.bodyParts.emplace_back(operation, a.value(QLatin1String("parts")).toString());
        } else if (section == QLatin1String("binding") && name == QLatin1String("operation") && depth == 4) {
            // At depth 4 this is the SOAP extension element inside the operation. It has the same
            // local name as its parent, and the depth is what tells the two apart.
            d.soapActions[operation] = a.value(QLatin1String("soapAction")).toString();
        }
    }
    d.read = !xml.hasError() && !d.messages.empty();
    return d;
}

} // namespace

// The service descriptions the build writes tell an outside caller a
// request the platform serves: every part a binding's body names is in its
// operation's message, every part's element is declared, and the
// operations that take no request data are answered in the described form
// (an empty request element) as well as in the client's (an empty body).
TEST_F(StandinServices, TheDescriptionsNameRequestsThePlatformServes)
{
    // The hand-written requests do not go through a client proxy, so the session is fetched here
    // and sent as a cookie further down.
    const std::string session = qk::test::sessionOf(g_accountUrl, "hr_demo");
    ASSERT_FALSE(session.empty());
    // One operation without request data per service. service and binding give the path of the
    // description file, path the address to post to, and soap12 the envelope and headers to use.
    const struct
    {
        const char* service;
        const char* binding;
        const char* path;
        bool soap12;
        const char* operation;
    } cases[] = {
        {"SyncService", "SyncServiceSoap11Binding", kSyncPath, true, "getServerCurrTime"},
        {"SystemConfigService", "SystemConfigServiceSoap11Binding",
         "/hr/services/SystemConfigService.SystemConfigServiceHttpSoap11Endpoint/", true, "getHrClientSystemConfig"},
        {"UserInfoService", "UserInfoServiceSoap11Binding",
         "/hr/services/UserInfoService.UserInfoServiceHttpSoap11Endpoint/", false, "getBalanceCreditsRate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // The first row, for example, reads SyncService/SyncServiceSoap11Binding.wsdl below the
        // generated directory.
        const Description d = describe(QStringLiteral(QK_SOAP_GEN_DIR "/%1/%2.wsdl").arg(c.service, c.binding));
        ASSERT_TRUE(d.read);
        // Covers the operations of the whole binding and not just the one in the row. Each list of
        // parts is checked against both messages of its operation, so the part names have to exist
        // in the input and in the output.
        for (const auto& [operation, parts] : d.bodyParts) {
            const auto messages = d.operationMessages.find(operation);
            ASSERT_NE(messages, d.operationMessages.end()) << operation.toStdString();
            for (const QString& m : {messages->second.first, messages->second.second}) {
                const auto message = d.messages.find(m);
                ASSERT_NE(message, d.messages.end()) << m.toStdString();
                for (const QString& part : parts.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    EXPECT_TRUE(message->second.count(part))
                        << operation.toStdString() << " names part " << part.toStdString() << " of " << m.toStdString();
                for (const auto& [part, element] : message->second) {
                    // Turns prefix:name into {namespace}name, the form the declared elements are
                    // stored in. An unknown prefix gives an empty namespace, so the lookup is made
                    // for {}name.
                    const QString uri = d.prefixes.count(element.section(QLatin1Char(':'), 0, 0))
                                            ? d.prefixes.at(element.section(QLatin1Char(':'), 0, 0))
                                            : QString();
                    EXPECT_TRUE(d.elements.count(QLatin1Char('{') + uri + QLatin1Char('}')
                                                 + element.section(QLatin1Char(':'), 1)))
                        << m.toStdString() << " part " << part.toStdString() << ": " << element.toStdString();
                }
            }
        }
        // The request as the description has it, and as the client sends it.
        const auto input = d.messages.at(d.operationMessages.at(QString::fromUtf8(c.operation)).first);
        // The next line takes the first part as the whole request, which is right just when there
        // is exactly one.
        ASSERT_EQ(1u, input.size());
        const QString element = input.begin()->second;
        const std::string uri = d.prefixes.at(element.section(QLatin1Char(':'), 0, 0)).toStdString();
        const std::string local = element.section(QLatin1Char(':'), 1).toStdString();
        // The element must be named like its operation, because the answer is looked for below as
        // this name followed by Response.
        EXPECT_EQ(c.operation, local);
        const std::string action = d.soapActions.at(QString::fromUtf8(c.operation)).toStdString();
        const std::string envelope = c.soap12 ? "http://www.w3.org/2003/05/soap-envelope"
                                              : "http://schemas.xmlsoap.org/soap/envelope/";
        std::string header = "Cookie: " + std::string(qk::soap::kSessionCookie) + "=" + session + "\r\n";
        // The two SOAP versions carry the action in different places: 1.2 as a parameter of
        // Content-Type, 1.1 in a SOAPAction header of its own.
        header += c.soap12 ? "Content-Type: application/soap+xml; charset=utf-8; action=\"" + action + "\"\r\n"
                           : "Content-Type: text/xml; charset=utf-8\r\nSOAPAction: \"" + action + "\"\r\n";
        // Two bodies for the same operation: the empty request element of the description, and
        // nothing at all as the client sends it.
        for (const std::string& request : {"<q:" + local + " xmlns:q=\"" + uri + "\"/>", std::string()}) {
            SCOPED_TRACE(request.empty() ? "an empty body" : request);
            const std::string answer = post(s_server->port(), c.path, header,
                                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><e:Envelope xmlns:e=\""
                                                + envelope + "\"><e:Body>" + request + "</e:Body></e:Envelope>");
            // Matches a start or end tag under whatever prefix the server chose. A self-closing
            // response element would not match, so the answer has to carry content or at least an
            // end tag.
            EXPECT_NE(std::string::npos, answer.find(":" + local + "Response>")) << answer.substr(0, 2000);
            EXPECT_EQ(std::string::npos, answer.find("Fault")) << answer.substr(0, 2000);
        }
    }
}

// What one client stores, another client of the same owner reads back:
// catalogues and relations with their modification times, then every
// resume one request at a time, as the data center downloads them.
TEST_F(StandinServices, TalentPoolSynchronisesBothWays)
{
    using namespace SyncService;
    const std::string endpoint = url(kSyncPath);
    // Sent as three batches of a hundred. The ids below are padded to three digits, rs-000 to
    // rs-299, and later checks name some of them literally.
    const int kResumes = 300;
    // Relations the seed gives the owner: three of the first catalogues and
    // 31 of the talent pool's own seed (one resume lies in two catalogues).
    const int kSeededRelations = 34;
    // The requests below name kOwner as hrId, so the session has to be that of hr_demo.
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_demo"));

    {
        Sync s(endpoint);
        _ns1__getServerCurrTimeResponse now;
        ASSERT_EQ(SOAP_OK, s.proxy.getServerCurrTime(now)) << qk::soap::errorText(&s.proxy);
        ASSERT_NE(nullptr, now.return_);
        EXPECT_TRUE(
            QDateTime::fromString(QString::fromUtf8(now.return_), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());
    }

    // Client A: a new catalogue, a deleted one, and three hundred resumes.
    {
        // This block ends client A before client B starts. What B reads has been through the
        // server and cannot be left over from A's memory.
        Sync s(endpoint);
        ns4__TalentCatalogVo made, gone;
        made.id = t("k-import");
        made.catalogName = t("导入 & 筛选");
        made.fatherCatalogId = t("k0000000-0000-4000-8000-000000000001");
        made.hrId = t(kOwner);
        made.lastModifyTime = t("2025-01-01 08:00:00");
        // C marks a new catalogue and D a deleted one. Reading back gives U for the first and D
        // for the second, so the flag sent is not simply echoed.
        made.opFlag = t("C");
        gone.id = t("k0000000-0000-4000-8000-000000000003");
        gone.catalogName = t("销售");
        gone.hrId = t(kOwner);
        gone.lastModifyTime = t("2025-01-01 08:30:00");
        gone.opFlag = t("D");
        // A deleted catalogue goes with the one below it (华南区).
        ns4__TalentCatalogVo below = gone;
        // The copy above took over the owner, the time and the flag D; what follows changes just
        // the id, the name and the parent. The struct holds pointers, so both records share those
        // texts.
        below.id = t("k5000000-0000-4000-8000-000000000004");
        below.catalogName = t("华南区");
        below.fatherCatalogId = t("k0000000-0000-4000-8000-000000000003");
        ns4__TalentCatalogVo* cats[] = {&made, &gone, &below};
        _ns1__updateCatalogs uc;
        uc.catalogs = cats;
        uc.__sizecatalogs = 3;
        _ns1__updateCatalogsResponse ucr;
        ASSERT_EQ(SOAP_OK, s.proxy.updateCatalogs(&uc, ucr)) << qk::soap::errorText(&s.proxy);
        // The result is an optional boolean held by pointer. A missing answer and a false one both
        // count as failure.
        ASSERT_TRUE(ucr.return_ && *ucr.return_);

        // Batch 0 takes resumes 0 to 99, batch 1 those from 100 to 199 and batch 2 the rest up to
        // 299.
        for (int batch = 0; batch < 3; ++batch) {
            std::vector<ns7__SyncResumeVo*> entries;
            for (int i = batch * kResumes / 3; i < (batch + 1) * kResumes / 3; ++i) {
                // Whatever is allocated below belongs to this proxy's context. It stays valid
                // while the vector of pointers is sent and is released with the proxy.
                struct soap* c = &s.proxy;
                // The UTF-8 bytes are a temporary that ends with the statement, so a copy has to
                // be made in the context for the field to point at.
                auto text = [c](const QString& v) { return soap_strdup(c, v.toUtf8().constData()); };
                auto* r = soap_new_ns5__ResumeVo(c);
                r->id = text(QStringLiteral("rs-%1").arg(i, 3, 10, QLatin1Char('0')));
                r->resumeName = text(QStringLiteral("简历 %1 <C++>").arg(i));
                // The minutes repeat after sixty: resume 123 gets 123 % 60 = 3 and so 09:03:00,
                // the time checked for rel-123 further down.
                r->lastModifyTime = text(QStringLiteral("2025-01-02 09:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')));
                r->jobSeekerVo = soap_new_ns5__JobSeekerVo(c);
                r->jobSeekerVo->name = text(QStringLiteral("求职者%1").arg(i));
                r->__sizeskills = 2;
                // soap_malloc returns uninitialised memory, so both slots have to be filled, as
                // the loop does, before the resume is sent.
                r->skills = static_cast<ns5__SkillVo**>(soap_malloc(c, 2 * sizeof(void*)));
                for (int k = 0; k < 2; ++k) {
                    r->skills[k] = soap_new_ns5__SkillVo(c);
                    r->skills[k]->skillName = text(QStringLiteral("skill-%1-%2").arg(i).arg(k));
                }
                r->__sizeworkExperiences = 1;
                r->workExperiences = static_cast<ns5__WorkExperienceVo**>(soap_malloc(c, sizeof(void*)));
                r->workExperiences[0] = soap_new_ns5__WorkExperienceVo(c);
                r->workExperiences[0]->companyName = text(QStringLiteral("公司%1").arg(i));
                auto* rel = soap_new_ns4__TalentCatalogPoolVo(c);
                rel->id = text(QStringLiteral("rel-%1").arg(i, 3, 10, QLatin1Char('0')));
                // Points at the resume's own id text and does not copy it, which works because
                // both records live in the same context. The relation takes its modification time
                // the same way.
                rel->resId = r->id;
                rel->tcId = made.id;
                rel->lastModifyTime = r->lastModifyTime;
                rel->delFlag = text(QStringLiteral("U"));
                auto* e = soap_new_ns7__SyncResumeVo(c);
                e->resumeVo = r;
                e->talentCatalogPoolVo = rel;
                entries.push_back(e);
            }
            _ns1__updateResumes ur;
            ur.hrId = t(kOwner);
            // Hands out the vector's buffer, so entries may not grow or go away before the call
            // has returned.
            ur.resumes = entries.data();
            ur.__sizeresumes = int(entries.size());
            _ns1__updateResumesResponse urr;
            ASSERT_EQ(SOAP_OK, s.proxy.updateResumes(&ur, urr)) << qk::soap::errorText(&s.proxy);
            ASSERT_TRUE(urr.return_ && *urr.return_) << "batch " << batch;
        }
    }

    // Client B reads catalogues and relations.
    Sync b(endpoint);
    _ns1__queryCatalogs qc;
    qc.hrId = t(kOwner);
    _ns1__queryCatalogsResponse cats;
    ASSERT_EQ(SOAP_OK, b.proxy.queryCatalogs(&qc, cats)) << qk::soap::errorText(&b.proxy);
    // Keyed by id, so an id sent twice would take one place and the count below would come out
    // different.
    std::map<std::string, const ns4__TalentCatalogVo*> byId;
    for (int i = 0; i < cats.__sizereturn_; ++i)
        byId[cats.return_[i]->id] = cats.return_[i];
    ASSERT_EQ(12u, byId.size()); // the eleven seeded catalogues and k-import
    EXPECT_STREQ("导入 & 筛选", byId["k-import"]->catalogName);
    // The modification time is the one client A sent, not the time at which the server stored the
    // catalogue.
    EXPECT_STREQ("2025-01-01 08:00:00", byId["k-import"]->lastModifyTime);
    EXPECT_STREQ("U", byId["k-import"]->opFlag);
    EXPECT_STREQ("D", byId["k0000000-0000-4000-8000-000000000003"]->opFlag);
    EXPECT_STREQ("2025-01-01 08:30:00", byId["k0000000-0000-4000-8000-000000000003"]->lastModifyTime);
    EXPECT_STREQ("D", byId["k5000000-0000-4000-8000-000000000004"]->opFlag);
    EXPECT_STREQ("U", byId["k0000000-0000-4000-8000-000000000002"]->opFlag);

    _ns1__queryResumeIds qr;
    qr.hrId = t(kOwner);
    _ns1__queryResumeIdsResponse rels;
    ASSERT_EQ(SOAP_OK, b.proxy.queryResumeIds(&qr, rels)) << qk::soap::errorText(&b.proxy);
    // 300 uploaded relations and 34 seeded ones make 334.
    ASSERT_EQ(kResumes + kSeededRelations, rels.__sizereturn_);
    std::vector<std::string> resumeIds;
    for (int i = 0; i < rels.__sizereturn_; ++i) {
        const auto* r = rels.return_[i];
        // The loop compares and copies these texts, so a missing one has to end the test here.
        ASSERT_TRUE(r->id && r->resId && r->tcId && r->lastModifyTime && r->delFlag);
        if (!strcmp(r->id, "rel-123")) {
            EXPECT_STREQ("rs-123", r->resId);
            EXPECT_STREQ("k-import", r->tcId);
            EXPECT_STREQ("2025-01-02 09:03:00", r->lastModifyTime);
            EXPECT_STREQ(kOwner, r->tpId);
        }
        // Collects one id per relation. A resume that lies in two catalogues appears twice and is
        // fetched twice, which is why the totals at the end count relations.
        resumeIds.push_back(r->resId);
    }

    // Every resume, one request each; stored ones come back whole, seeded
    // ones from their headline columns.
    int whole = 0, seeded = 0;
    for (const auto& id : resumeIds) {
        // A new proxy in each round makes every resume a separate request, and its memory goes at
        // the end of the round, so hundreds of answers do not pile up.
        Sync one(endpoint);
        char* ids[] = {t(id.c_str())};
        _ns1__queryResumeById q;
        q.hrId = t(kOwner);
        q.resId = ids;
        q.__sizeresId = 1;
        _ns1__queryResumeByIdResponse got;
        ASSERT_EQ(SOAP_OK, one.proxy.queryResumeById(&q, got)) << id << ": " << qk::soap::errorText(&one.proxy);
        ASSERT_EQ(1, got.__sizereturn_) << id;
        const ns5__ResumeVo* r = got.return_[0]->resumeVo;
        ASSERT_NE(nullptr, r) << id;
        ASSERT_NE(nullptr, got.return_[0]->talentCatalogPoolVo);
        // The relation in the answer must belong to the resume asked for, and the resume itself
        // must carry the same id.
        EXPECT_STREQ(id.c_str(), got.return_[0]->talentCatalogPoolVo->resId);
        EXPECT_STREQ(id.c_str(), r->id);
        ASSERT_NE(nullptr, r->jobSeekerVo);
        // rfind with position 0 matches at the start of the text only, so this picks out the
        // uploaded ids.
        if (id.rfind("rs-", 0) == 0) {
            // The number behind rs- brings back the loop index of the upload: rs-007 gives 7, and
            // from it the expected name, skills and company are built again.
            const int n = std::stoi(id.substr(3));
            EXPECT_EQ(QStringLiteral("简历 %1 <C++>").arg(n), QString::fromUtf8(r->resumeName));
            EXPECT_EQ(QStringLiteral("求职者%1").arg(n), QString::fromUtf8(r->jobSeekerVo->name));
            ASSERT_EQ(2, r->__sizeskills);
            EXPECT_EQ(QStringLiteral("skill-%1-1").arg(n), QString::fromUtf8(r->skills[1]->skillName));
            ASSERT_EQ(1, r->__sizeworkExperiences);
            EXPECT_EQ(QStringLiteral("公司%1").arg(n), QString::fromUtf8(r->workExperiences[0]->companyName));
            ++whole;
        } else {
            // Nothing was uploaded for a seeded resume, so the test asks just for a resume name
            // and a person's name to be present.
            EXPECT_NE(nullptr, r->resumeName);
            EXPECT_NE(nullptr, r->jobSeekerVo->name);
            ++seeded;
        }
    }
    // The two counts add up to the whole list, so no relation was passed over.
    EXPECT_EQ(kResumes, whole);
    EXPECT_EQ(kSeededRelations, seeded);

    // The platform's other services see the new resumes in their catalogue:
    // the pool that searches, shares and deletions read holds them too.
    {
        TalentpoolService::TalentpoolServiceSoap11BindingProxy pool;
        const std::string poolUrl = url("/hr/services/TalentpoolService.TalentpoolServiceHttpSoap11Endpoint/");
        qk::soap::prepareProxy(pool, TalentpoolService::serviceDescription(), poolUrl.c_str());
        // One resume from each batch: the first of batch 0, one from the middle and the last of
        // batch 2.
        for (const char* id : {"rs-000", "rs-123", "rs-299"}) {
            TalentpoolService::_ns1__findTalentPoolResume find;
            find.hrId = t(kOwner);
            find.resId = t(id);
            TalentpoolService::_ns1__findTalentPoolResumeResponse found;
            ASSERT_EQ(SOAP_OK, pool.findTalentPoolResume(&find, found)) << qk::soap::errorText(&pool);
            EXPECT_TRUE(found.return_ && *found.return_) << id << " uploaded into k-import, not in the pool";
        }
        // Asks about the catalogue as a whole, where the calls above asked for single resumes.
        TalentpoolService::_ns1__existResumes any;
        any.hrId = t(kOwner);
        any.catalogId = t("k-import");
        TalentpoolService::_ns1__existResumesResponse held;
        ASSERT_EQ(SOAP_OK, pool.existResumes(&any, held)) << qk::soap::errorText(&pool);
        EXPECT_TRUE(held.return_ && *held.return_) << "k-import holds nothing for the pool";
    }

    // The HR resumes of two relations: a seeded one with its application,
    // and a stored one; an unknown relation id gives nothing.
    {
        char* tprs[] = {t("q0000000-0000-4000-8000-000000000001"), t("rel-007"), t("no-such-relation")};
        _ns1__queryHrResumeByTprIds q;
        // These are relation ids, not resume ids: rel-007 has to lead to the resume rs-007.
        q.tprIds = tprs;
        q.__sizetprIds = 3;
        q.hrId = t(kOwner);
        _ns1__queryHrResumeByTprIdsResponse got;
        ASSERT_EQ(SOAP_OK, b.proxy.queryHrResumeByTprIds(&q, got)) << qk::soap::errorText(&b.proxy);
        // Three ids were asked for and two are known. The unknown one leaves no empty entry, and
        // the others keep the order of the request, so index 0 is the seeded resume.
        ASSERT_EQ(2, got.__sizereturn_);
        const ns7__HrResumeVo* seededHr = got.return_[0]->resumeVo;
        ASSERT_NE(nullptr, seededHr);
        EXPECT_STREQ("r0000000-0000-4000-8000-000000000001", seededHr->id);
        EXPECT_STREQ("C++开发工程师", seededHr->positionName);
        EXPECT_STREQ("-1", seededHr->recruitmentStatus); // applied
        const ns7__HrResumeVo* stored = got.return_[1]->resumeVo;
        ASSERT_NE(nullptr, stored);
        EXPECT_STREQ("rs-007", stored->id);
        EXPECT_STREQ("rel-007", stored->trId);
        // The uploaded resume has no application to take a position from, so the field is missing,
        // while the skills still come back with the resume.
        EXPECT_EQ(nullptr, stored->positionName);
        ASSERT_EQ(2, stored->__sizeskills);
        EXPECT_STREQ("skill-7-0", stored->skills[0]->skillName);
    }

    // Another owner sees none of them, and may not ask in this owner's name.
    {
        // b was made under the first login and is used again. Its next calls must count as
        // hr_chen's, so the session has to follow the latest login and not the proxy.
        ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_chen"));
        char* ids[] = {t("rs-001"), t("r0000000-0000-4000-8000-000000000001")};
        _ns1__queryResumeById q;
        // With its own id the other owner gets a proper answer with no rows. With the first
        // owner's id, further down, the same request has to end in a fault.
        q.hrId = t(kOther);
        q.resId = ids;
        q.__sizeresId = 2;
        _ns1__queryResumeByIdResponse got;
        ASSERT_EQ(SOAP_OK, b.proxy.queryResumeById(&q, got));
        EXPECT_EQ(0, got.__sizereturn_);
        q.hrId = t(kOwner);
        _ns1__queryResumeByIdResponse refused;
        EXPECT_EQ(SOAP_CLI_FAULT, b.proxy.queryResumeById(&q, refused));
        EXPECT_EQ(0, refused.__sizereturn_);
        ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_demo"));
    }
}

TEST_F(StandinServices, RelationChangesAndBadBatches)
{
    using namespace SyncService;
    const std::string endpoint = url(kSyncPath);
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_demo"));
    // Sends one or two relations without any resume attached. The array has both entries, but
    // __sizeresumes is 1 when the second argument is null, so the empty entry is not sent.
    auto update = [&](ns4__TalentCatalogPoolVo* a, ns4__TalentCatalogPoolVo* b2) {
        Sync s(endpoint);
        ns7__SyncResumeVo e1, e2;
        e1.talentCatalogPoolVo = a;
        e2.talentCatalogPoolVo = b2;
        ns7__SyncResumeVo* entries[] = {&e1, &e2};
        _ns1__updateResumes ur;
        ur.hrId = t(kOwner);
        ur.resumes = entries;
        ur.__sizeresumes = b2 ? 2 : 1;
        _ns1__updateResumesResponse urr;
        EXPECT_EQ(SOAP_OK, s.proxy.updateResumes(&ur, urr));
        // True just when the answer is there and says so. A refused batch arrives as an ordinary
        // answer, which is why the call itself is expected to succeed.
        return urr.return_ && *urr.return_;
    };
    // Stores the first seeded resume under the given relation. A null name leaves a resume with
    // nothing but its id, and deleted adds the flag D to the relation. The owner goes out as hrId
    // and has to match the login in force.
    auto store = [&](const char* owner, const char* relationId, const char* resumeName, bool deleted = false) {
        Sync s(endpoint);
        ns5__ResumeVo r;
        r.id = t("r0000000-0000-4000-8000-000000000001");
        r.resumeName = resumeName ? t(resumeName) : nullptr;
        ns4__TalentCatalogPoolVo rel;
        rel.id = t(relationId);
        rel.resId = r.id;
        rel.tcId = t("k0000000-0000-4000-8000-000000000002");
        // Without the deletion the flag is left null, so a relation sent that way says nothing
        // about its state.
        rel.delFlag = deleted ? t("D") : nullptr;
        ns7__SyncResumeVo e;
        e.resumeVo = &r;
        e.talentCatalogPoolVo = &rel;
        ns7__SyncResumeVo* entries[] = {&e};
        _ns1__updateResumes ur;
        ur.hrId = t(owner);
        ur.resumes = entries;
        ur.__sizeresumes = 1;
        _ns1__updateResumesResponse urr;
        EXPECT_EQ(SOAP_OK, s.proxy.updateResumes(&ur, urr));
        return urr.return_ && *urr.return_;
    };
    // The resume as a client fetches it: name, person, mobile, work years.
    auto resumeText = [&]() -> std::string {
        Sync s(endpoint);
        char* ids[] = {t("r0000000-0000-4000-8000-000000000001")};
        _ns1__queryResumeById q;
        q.hrId = t(kOwner);
        q.resId = ids;
        q.__sizeresId = 1;
        _ns1__queryResumeByIdResponse got;
        EXPECT_EQ(SOAP_OK, s.proxy.queryResumeById(&q, got));
        // One word stands for both an empty answer and an entry without a resume, so the callers
        // can compare a single string.
        if (got.__sizereturn_ != 1 || !got.return_[0]->resumeVo)
            return "none";
        const ns5__ResumeVo* r = got.return_[0]->resumeVo;
        // A missing field shows as a dash, so the four positions in the text stay the same.
        const auto text = [](const char* v) { return std::string(v ? v : "-"); };
        return text(r->resumeName) + " " + text(r->jobSeekerVo ? r->jobSeekerVo->name : nullptr) + " "
               + text(r->mobilePhone) + " " + text(r->workLong);
    };
    auto resumeName = [&]() { return resumeText().substr(0, resumeText().find(' ')); };
    // A resume that applications refer to is updated in place by its owner,
    // with what it holds: what it lacks stays as stored, and one of nothing
    // but its id (what older clients sent with every relation) changes
    // nothing. Another owner cannot overwrite it.
    EXPECT_EQ("张伟的简历 张伟 13900000001 8", resumeText());
    // The steps from here on build on each other. The new name stays stored, and the later
    // expectations repeat it to show that a resume sent with only its id has not wiped it.
    EXPECT_TRUE(store(kOwner, "q0000000-0000-4000-8000-000000000001", "张伟的新简历"));
    // Just the name was sent, so person, mobile number and work years must still be the seeded
    // ones.
    EXPECT_EQ("张伟的新简历 张伟 13900000001 8", resumeText());
    EXPECT_TRUE(store(kOwner, "q0000000-0000-4000-8000-000000000001", nullptr));
    EXPECT_EQ("张伟的新简历 张伟 13900000001 8", resumeText());
    // Nor with the deletion of its relation; the deleted relation reads
    // nothing, and the resume is whole when it is in the pool again.
    EXPECT_TRUE(store(kOwner, "q0000000-0000-4000-8000-000000000001", nullptr, true));
    EXPECT_EQ("none", resumeText());
    EXPECT_TRUE(store(kOwner, "q0000000-0000-4000-8000-000000000001", nullptr));
    EXPECT_EQ("张伟的新简历 张伟 13900000001 8", resumeText());
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_chen"));
    // The owner and the login agree here, so the refusal has to come from the resume belonging to
    // somebody else. The name is read again afterwards under the first owner's login.
    EXPECT_FALSE(store(kOther, "q-other", "taken over"));
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_demo"));
    EXPECT_EQ("张伟的新简历", resumeName());

    // Looks a relation up in the owner's full list and returns its flag, time and catalogue as one
    // string, or none if the id is not listed.
    auto relation = [&](const char* id) -> std::string {
        Sync s(endpoint);
        _ns1__queryResumeIds qr;
        qr.hrId = t(kOwner);
        _ns1__queryResumeIdsResponse rels;
        EXPECT_EQ(SOAP_OK, s.proxy.queryResumeIds(&qr, rels));
        for (int i = 0; i < rels.__sizereturn_; ++i)
            if (!strcmp(rels.return_[i]->id, id))
                return std::string(rels.return_[i]->delFlag) + " " + rels.return_[i]->lastModifyTime + " "
                       + rels.return_[i]->tcId;
        return "none";
    };

    // Another owner cannot take over a catalogue.
    {
        ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_chen"));
        Sync s(endpoint);
        ns4__TalentCatalogVo c;
        // This catalogue belongs to the first owner; hrId below names the second, who is logged
        // in.
        c.id = t("k0000000-0000-4000-8000-000000000002");
        c.catalogName = t("taken over");
        c.hrId = t(kOther);
        ns4__TalentCatalogVo* cats[] = {&c};
        _ns1__updateCatalogs uc;
        uc.catalogs = cats;
        uc.__sizecatalogs = 1;
        _ns1__updateCatalogsResponse ucr;
        ASSERT_EQ(SOAP_OK, s.proxy.updateCatalogs(&uc, ucr));
        // The refusal is an answer holding false and not a fault or a missing value, so the
        // pointer is checked before it is followed.
        ASSERT_NE(nullptr, ucr.return_);
        EXPECT_FALSE(*ucr.return_);
        ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_demo"));
    }

    // A seeded relation deleted by a client, with the client's time.
    ns4__TalentCatalogPoolVo del;
    del.id = t("q0000000-0000-4000-8000-000000000002");
    del.resId = t("r0000000-0000-4000-8000-000000000002");
    del.tcId = t("k0000000-0000-4000-8000-000000000002");
    del.lastModifyTime = t("2025-03-03 03:03:03");
    del.delFlag = t("D");
    ASSERT_TRUE(update(&del, nullptr));
    // The deleted relation stays in the list under the flag D, with the time the client gave and
    // its catalogue unchanged.
    EXPECT_EQ("D 2025-03-03 03:03:03 k0000000-0000-4000-8000-000000000002", relation(del.id));

    // A batch with one bad entry (no catalogue) stores nothing.
    ns4__TalentCatalogPoolVo good, bad;
    good.id = t("rel-new");
    good.resId = t("r0000000-0000-4000-8000-000000000003");
    good.tcId = t("k0000000-0000-4000-8000-000000000002");
    // tcId is never set on this one, and that alone makes it the bad entry.
    bad.id = t("rel-bad");
    bad.resId = t("r0000000-0000-4000-8000-000000000003");
    EXPECT_FALSE(update(&good, &bad));
    // The good entry came first in the batch and still must not be stored: a batch is taken whole
    // or not at all.
    EXPECT_EQ("none", relation("rel-new"));
    // The same entry is accepted by itself, so it was its companion that made the batch fail.
    EXPECT_TRUE(update(&good, nullptr));
    // Compares just the beginning. No time was sent with this relation, so the rest of the string
    // cannot be known in advance.
    EXPECT_EQ(0u, relation("rel-new").rfind("U ", 0));
}

// The relation list and the pool's resumes say exactly what the tables hold:
// the list in the order of the relation ids, a NULL column as a missing
// field and an empty one as an empty field, a deleted relation as "D", each
// resume's headline and photo from its own row; a catalogue entry another
// service filed gets its relation once.
TEST(StandinSyncAnswers, ListAndResumesSayWhatTheTablesHold)
{
    using namespace SyncService;
    // A server of its own, because the test edits the tables behind the service's back and
    // compares complete lists. On the shared server it would disturb the other tests and be
    // disturbed by them.
    StandinProcess server;
    ASSERT_TRUE(server.ok()) << server.errorOutput().constData();
    const std::string endpoint = server.url(kSyncPath);
    g_accountUrl = server.url(kAccountPath);
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_demo"));
    const QString owner = QString::fromLatin1(kOwner);
    {
        // Database and query live in an inner block because Qt wants no object using a connection
        // when removeDatabase is called, which happens after the block.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tables"));
        db.setDatabaseName(server.databasePath());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The statements prepare the cases to compare: a filled ir_id with an empty name, a
        // deleted relation whose name needs escaping, a resume with an empty email and no photo or
        // birthday, and a resume filed in a catalogue without a relation. Each has to change
        // exactly one row, so a seed that no longer fits shows up here.
        for (const QString& sql : {
                 QStringLiteral("UPDATE talent_pool_relation SET ir_id = 'ir-1', last_modify_by_name = '' "
                                "WHERE id = 'q0000000-0000-4000-8000-000000000001'"),
                 QStringLiteral("UPDATE talent_pool_relation SET del_flag = '1', last_modify_by_name = '陈 <&>' "
                                "WHERE id = 'q0000000-0000-4000-8000-000000000002'"),
                 QStringLiteral("UPDATE resume SET email = '', photo = NULL, birthday = NULL "
                                "WHERE id = 'r0000000-0000-4000-8000-000000000001'"),
                 QStringLiteral("INSERT INTO catalog_resume (catalog_id, resume_id, owner_id, create_time, del_flag) "
                                "SELECT 'k0000000-0000-4000-8000-000000000002', id, owner_id, NULL, '0' FROM resume "
                                "WHERE owner_id = '%1' AND id NOT IN (SELECT resume_id FROM catalog_resume "
                                "WHERE catalog_id = 'k0000000-0000-4000-8000-000000000002') LIMIT 1")
                     .arg(owner),
             })
            ASSERT_TRUE(q.exec(sql) && q.numRowsAffected() == 1) << sql.toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tables"));

    // Compares a field with its column and keeps absent apart from empty: a NULL column requires a
    // null pointer, while an empty column requires a pointer to empty text.
    auto same = [](const char* got, const QVariant& column) {
        if (column.isNull())
            return got == nullptr;
        return got && QString::fromUtf8(got) == column.toString();
    };
    // Asks the service for the list, then reads the table directly and compares them row by row.
    // It returns the number of rows and, when given a vector, collects the resume ids in list
    // order.
    auto listed = [&](std::vector<std::string>* resumes) {
        Sync s(endpoint);
        _ns1__queryResumeIds qr;
        qr.hrId = t(kOwner);
        _ns1__queryResumeIdsResponse rels;
        EXPECT_EQ(SOAP_OK, s.proxy.queryResumeIds(&qr, rels)) << qk::soap::errorText(&s.proxy);
        // Opened after the request on purpose. Listing creates the relation for a resume that was
        // merely filed in a catalogue, so a table read earlier would be one row short.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tables"));
        db.setDatabaseName(server.databasePath());
        EXPECT_TRUE(db.open());
        int rows = 0;
        {
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT id, catalog_id, resume_id, tp_id, ir_id, create_time, "
                                              "last_modify_by, last_modify_by_name, last_modify_time, del_flag "
                                              "FROM talent_pool_relation WHERE owner_id = '%1'")
                                   .arg(owner)));
            // The map sorts by relation id, which is the order the service has to use. That is why
            // the query needs no ORDER BY and the two sides can be walked together.
            std::map<std::string, std::vector<QVariant>> byId;
            while (q.next()) {
                std::vector<QVariant>& row = byId[q.value(0).toString().toStdString()];
                // Ten is the number of columns in the SELECT, and the indexes 0 to 9 below follow
                // its order. A change to the query has to be carried through in both places.
                for (int c = 0; c < 10; ++c)
                    row.push_back(q.value(c));
            }
            rows = int(byId.size());
            EXPECT_EQ(rows, rels.__sizereturn_);
            auto expected = byId.begin();
            // Stops at the shorter side, so a difference in length, already reported above, does
            // not lead past the end of either.
            for (int i = 0; i < rels.__sizereturn_ && expected != byId.end(); ++i, ++expected) {
                const ns4__TalentCatalogPoolVo* r = rels.return_[i];
                const std::vector<QVariant>& c = expected->second;
                SCOPED_TRACE(expected->first);
                EXPECT_TRUE(same(r->id, c[0]));
                EXPECT_TRUE(same(r->tcId, c[1]));
                EXPECT_TRUE(same(r->resId, c[2]));
                EXPECT_TRUE(same(r->tpId, c[3]));
                EXPECT_TRUE(same(r->irId, c[4]));
                EXPECT_TRUE(same(r->createTime, c[5]));
                EXPECT_TRUE(same(r->lastModifyBy, c[6]));
                EXPECT_TRUE(same(r->lastModifyByName, c[7]));
                EXPECT_TRUE(same(r->lastModifyTime, c[8]));
                // The table holds the deletion as 1, the service tells it as D, and other values
                // read as U.
                EXPECT_STREQ(c[9].toString() == QLatin1String("1") ? "D" : "U", r->delFlag);
                if (resumes)
                    resumes->push_back(r->resId);
            }
        }
        db.close();
        QSqlDatabase::removeDatabase(QStringLiteral("tables"));
        return rows;
    };
    std::vector<std::string> resumes;
    const int first = listed(&resumes);
    // The 34 seeded relations and the one made for the filed resume give 35.
    EXPECT_GE(first, 35); // the seed's and the entry filed since
    // Listing again must give the same number. The relation made the first time is found and not
    // made once more.
    EXPECT_EQ(first, listed(nullptr));

    // Every seeded resume in one request; their rows as the expectation.
    std::vector<char*> ids;
    // The pointers lead into the strings in resumes, so that vector must stay unchanged until the
    // request has been sent.
    for (const std::string& id : resumes)
        ids.push_back(const_cast<char*>(id.c_str()));
    Sync s(endpoint);
    _ns1__queryResumeById q;
    q.hrId = t(kOwner);
    q.resId = ids.data();
    q.__sizeresId = int(ids.size());
    _ns1__queryResumeByIdResponse got;
    ASSERT_EQ(SOAP_OK, s.proxy.queryResumeById(&q, got)) << qk::soap::errorText(&s.proxy);
    // The connection name can be used again because listed() removed its own before returning.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tables"));
    db.setDatabaseName(server.databasePath());
    ASSERT_TRUE(db.open());
    {
        int seeded = 0, photos = 0;
        QSqlQuery row(db);
        for (int i = 0; i < got.__sizereturn_; ++i) {
            const ns5__ResumeVo* r = got.return_[i]->resumeVo;
            // The rest of the loop follows these pointers, so a gap in the answer has to end the
            // test at this point.
            ASSERT_TRUE(r && r->id && r->jobSeekerVo);
            SCOPED_TRACE(r->id);
            // Fourteen columns, read below by position from 0 to 13. Adding one in the middle
            // shifts the numbers after it.
            ASSERT_TRUE(row.exec(QStringLiteral("SELECT resume_name, name, birthday, mobile_phone, email, max_edu, "
                                                "work_long, hope_industry, self_evaluation, source_from, "
                                                "create_time, last_modify_time, photo, vo_xml FROM resume "
                                                "WHERE id = '%1'")
                                     .arg(QString::fromUtf8(r->id)))
                        && row.next());
            // vo_xml is filled for a resume stored whole, and such a resume does not come from the
            // headline columns compared here.
            if (!row.value(13).isNull())
                continue; // a whole stored resume: its own test
            ++seeded;
            EXPECT_TRUE(same(r->resumeName, row.value(0)));
            EXPECT_TRUE(same(r->jobSeekerVo->name, row.value(1)));
            EXPECT_TRUE(same(r->jobSeekerVo->birthday, row.value(2)));
            EXPECT_TRUE(same(r->mobilePhone, row.value(3)));
            EXPECT_TRUE(same(r->email, row.value(4)));
            EXPECT_TRUE(same(r->maxEdu, row.value(5)));
            EXPECT_TRUE(same(r->workLong, row.value(6)));
            EXPECT_TRUE(same(r->hopeIndustry, row.value(7)));
            EXPECT_TRUE(same(r->selfEvaluation, row.value(8)));
            EXPECT_TRUE(same(r->sourceFrom, row.value(9)));
            EXPECT_TRUE(same(r->createTime, row.value(10)));
            EXPECT_TRUE(same(r->lastModifyTime, row.value(11)));
            // A NULL column and an empty one both convert to an empty array, so both mean no
            // photo.
            const QByteArray photo = row.value(12).toByteArray();
            // Checks both directions at once: no photo in the row means none in the answer, and a
            // photo in the row has to arrive.
            ASSERT_EQ(photo.isEmpty(), r->photo == nullptr);
            if (r->photo) {
                ++photos;
                // The photo is binary, so it is compared by pointer and length; as C text it would
                // end at its first zero byte.
                EXPECT_EQ(photo, QByteArray(reinterpret_cast<const char*>(r->photo->__ptr), r->photo->__size));
                EXPECT_STREQ("1", r->hasPhoto);
            } else {
                EXPECT_STREQ("0", r->hasPhoto);
            }
        }
        EXPECT_GE(seeded, 30);
        // Guards against an empty comparison. At least one photo must have been compared, and
        // since one was cleared above there have to be fewer photos than resumes.
        EXPECT_GE(photos, 1);
        EXPECT_LT(photos, seeded); // the one without
    }
    db.close();
    QSqlDatabase::removeDatabase(QStringLiteral("tables"));
}

// A test's clock file puts the time the platform tells ahead by the seconds
// it holds, read again whenever it changes; no file, or no number in it,
// and the platform tells this machine's time.
TEST(StandinSyncAnswers, TheClockFileMovesThePlatformsTime)
{
    using namespace SyncService;
    // Declared before the server and therefore destroyed after it, so the clock file's directory
    // is there for as long as the server runs.
    QTemporaryDir dir;
    // Builds the path and creates no file. The server starts with the option pointing at nothing,
    // which is the first case checked.
    const QString clock = dir.filePath(QStringLiteral("clock"));
    StandinProcess server({QStringLiteral("--clock-file"), clock});
    ASSERT_TRUE(server.ok()) << server.errorOutput().constData();
    const std::string endpoint = server.url(kSyncPath);
    g_accountUrl = server.url(kAccountPath);
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_demo"));
    // The number of seconds the platform's time is ahead of this machine's, negative when it is
    // behind. The text has no time zone and is parsed as local time, the same as the current time
    // it is compared with.
    const auto ahead = [&]() -> qint64 {
        Sync s(endpoint);
        _ns1__getServerCurrTimeResponse told;
        if (s.proxy.getServerCurrTime(told) != SOAP_OK || !told.return_)
            return -1;
        const QDateTime at = QDateTime::fromString(QString::fromUtf8(told.return_),
                                                   QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return at.isValid() ? QDateTime::currentDateTime().secsTo(at) : -1;
    };
    // QSaveFile writes to a temporary file and renames it over the target on commit, so the server
    // cannot read a half-written number.
    const auto write = [&](const QByteArray& text) {
        QSaveFile file(clock);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
    };
    // Allows five seconds either way, because the told time has whole seconds and the call itself
    // takes a moment.
    EXPECT_NEAR(0, ahead(), 5) << "no file yet";
    // The rows run in order against one file. A valid number follows the word to show that the
    // offset comes back, and it also leaves a file for the null row to remove. A number far too
    // large counts as no number and gives 0.
    const struct
    {
        const char* text; // null: the file removed
        qint64 seconds;
    } cases[] = {
        {"86400", 86400}, {"172800\n", 172800}, {"-3600", -3600},      {"tomorrow", 0},
        {"86400", 86400}, {nullptr, 0},         {"99999999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(removed)");
        // A failed write or removal ends the test, since the following check would then measure
        // the previous row's file.
        ASSERT_TRUE(c.text ? write(c.text) : QFile::remove(clock));
        EXPECT_NEAR(c.seconds, ahead(), 5);
    }
    // Rewritten in place, to the same length.
    ASSERT_TRUE(write("86400"));
    EXPECT_NEAR(86400, ahead(), 5);
    // Unlike the write helper, this empties and refills the existing file without putting a new
    // one in its place, and the text again has five characters.
    QFile inPlace(clock);
    ASSERT_TRUE(inPlace.open(QIODevice::WriteOnly | QIODevice::Truncate) && inPlace.write("86401") == 5);
    // Closing flushes the buffered text to the file, so it has to come before the platform is
    // asked for its time.
    inPlace.close();
    EXPECT_NEAR(86401, ahead(), 5);
}
