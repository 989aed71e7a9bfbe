// Every request to a service of the stand-in server gets an HTTP answer:
// the operation's result, or a fault that names what was wrong. Sent as
// raw HTTP, the way another SOAP stack or a hand-made request would.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTcpSocket>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/FullDisk.h"
#include "StandinProcess.h"

namespace {

// The envelope's namespace is what tells SOAP 1.1 from SOAP 1.2. The tests use these two both to
// build requests and as texts to look for in an answer, which shows the version the server replied
// in.
const char* const kEnv11 = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const kEnv12 = "http://www.w3.org/2003/05/soap-envelope";
const char* const kUserInfo = "/hr/services/UserInfoService.UserInfoServiceHttpSoap11Endpoint/";
// The path's "Soap11" does not tell which version is spoken here: the tests below get results from
// this service and from kConfig with SOAP 1.2 envelopes, and VersionMismatch with SOAP 1.1 ones.
const char* const kSync = "/hr/services/SyncService.SyncServiceHttpSoap11Endpoint/";
const char* const kConfig = "/hr/services/SystemConfigService.SystemConfigServiceHttpSoap11Endpoint/";
const char* const kUserInfoNs = "http://impl.service.userinfo.hr.example.com";

// Wraps the body as it is, with no escaping, so the caller passes well-formed XML that declares
// its own prefixes. An empty body leaves an empty Body element, the form used for operations
// picked by their action. envNs may be any text, which lets a test send an envelope of no SOAP
// version.
QByteArray envelope(const char* envNs, const QByteArray& body)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") + envNs
           + "\"><SOAP-ENV:Body>" + body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// Posts the body (with the session cookie, when one is given) and reads
// until the server closes; empty when nothing came back in time (the
// server held the request without answering).
QByteArray post(int port, const char* path, const QByteArray& body, const QByteArray& action,
                const QByteArray& session = QByteArray())
{
    QTcpSocket s;
    // There is no event loop here: the blocking waitFor calls drive the socket. A failed
    // connection gives the same empty result as a server that stays silent.
    s.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    if (!s.waitForConnected(5000))
        return QByteArray();
    // Without a session the whole header line is left out, rather than sent with an empty value.
    const QByteArray cookie = session.isEmpty() ? QByteArray() : "Cookie: QKSESSION=" + session + "\r\n";
    // Content-Length counts bytes, which is what size() of a QByteArray gives, also for Chinese
    // text in UTF-8. "Connection: close" asks the server to close after its answer, and that close
    // is what ends the read loop below. An empty action is still sent, as a pair of quotes.
    QByteArray request = QByteArray("POST ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                         + "Content-Type: text/xml; charset=utf-8\r\n" + "SOAPAction: \"" + action + "\"\r\n" + cookie
                         + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
                         + body;
    // This only fills the socket's buffer; the bytes go out during the waits below.
    s.write(request);
    QByteArray answer;
    // Being shorter than that time-out, it makes a request the server sits on come back as "no
    // answer", before the server gives up on it by itself.
    QDeadlineTimer deadline(8000); // the server's own read time-out is 10 s
    // Each pass waits for what is left of the deadline, so the 8 seconds cover the whole answer
    // and do not start again with each piece. Once the server closes, the socket leaves
    // ConnectedState and the loop ends early.
    while (!deadline.hasExpired() && s.state() == QAbstractSocket::ConnectedState) {
        if (s.waitForReadyRead(int(deadline.remainingTime())))
            answer += s.readAll();
    }
    // Bytes that came in together with the close can still be in the buffer after the last wait
    // has returned false.
    return answer + s.readAll();
}

// One request and what its answer must look like. Rows are filled in by position, so the order of
// the fields matters; login comes last and has a default, so rows without a session just leave it
// off.
struct Case
{
    const char* what;
    const char* path;
    // The whole HTTP body, usually made by envelope(), but it may be something that is no envelope
    // at all.
    QByteArray body;
    QByteArray action;
    const char* status;             // start of the status line
    // Both lists are searched in the raw answer, so the status line and headers count as well as
    // the XML.
    std::vector<const char*> holds; // texts the answer contains
    std::vector<const char*> lacks; // texts it must not contain
    const char* login = nullptr;    // the account whose session the request carries
};

// The session that a login of the account hands out in its answer's cookie.
QByteArray sessionOf(int port, const char* account, const char* password)
{
    const QByteArray login = QByteArray("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") + kEnv11
                             + "\"><SOAP-ENV:Body><ns1:loginUser "
                               "xmlns:ns1=\"http://impl.account.business.service.qk.example.com/\"><username>"
                             + account + "</username><password>" + password
                             + "</password></ns1:loginUser></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    const QByteArray answer = post(port, "/common/services/AccountService", login, "");
    // For a header "Set-Cookie: QKSESSION=abc; Path=/" the prefix is 22 characters long, so from
    // points at "a" and the text up to the next ";" is "abc".
    const int at = answer.indexOf("Set-Cookie: QKSESSION=");
    // A refused login and a missing answer both end here, so callers check for an empty result
    // before they use the session.
    if (at < 0)
        return QByteArray();
    const int from = at + int(std::strlen("Set-Cookie: QKSESSION="));
    return answer.mid(from, answer.indexOf(';', from) - from);
}

// One server process serves the whole suite, so its database and sessions carry over from test to
// test. A test that changes the server's behaviour has to undo that, and the tests that fill a
// disk start a process of their own.
class StandinFaults : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { server = new qk::test::StandinProcess(); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    // The process is started once for the suite, but its failure is reported here, so each test
    // stops with the server's error output instead of running against nothing.
    void SetUp() override { ASSERT_TRUE(server->ok()) << server->errorOutput().constData(); }

    // Runs the cases in order, each with a connection of its own. A failed ASSERT leaves this
    // function and skips the remaining cases, but the calling test goes on after the call; a
    // failed EXPECT just moves on to the next check.
    void check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            QByteArray session;
            if (c.login) {
                // strcmp gives 0 for hr_chen, which selects the second password; any other account
                // gets the first. Each case logs in afresh, so a row with a login also uses up one
                // of the account's ten live sessions.
                session = sessionOf(server->port(), c.login, std::strcmp(c.login, "hr_chen") ? "demo1234" : "chen1234");
                ASSERT_FALSE(session.isEmpty()) << c.what << ": no login";
            }
            const QByteArray answer = post(server->port(), c.path, c.body, c.action, session);
            // Checked before the contents, since an empty answer would pass every "lacks" test.
            ASSERT_FALSE(answer.isEmpty()) << c.what << ": no answer";
            EXPECT_TRUE(answer.startsWith(c.status)) << c.what << ": " << answer.left(200).constData();
            for (const char* text : c.holds)
                EXPECT_TRUE(answer.contains(text)) << c.what << ": lacks " << text << "\n" << answer.constData();
            for (const char* text : c.lacks)
                EXPECT_FALSE(answer.contains(text)) << c.what << ": holds " << text << "\n" << answer.constData();
        }
    }

    static qk::test::StandinProcess* server;
};

// The static member is declared in the class without inline, so it needs this one definition.
qk::test::StandinProcess* StandinFaults::server = nullptr;

TEST_F(StandinFaults, UnknownOperationsGetAClientFault)
{
    // Starts with a space so that it can follow an element's name directly.
    const QByteArray ns = QByteArray(" xmlns:x=\"urn:x\"");
    const QByteArray own = QByteArray(" xmlns:ns1=\"") + kUserInfoNs + "\"";
    // The same mistake is reported by version: SOAP 1.1 gives status 500 with the code Client,
    // SOAP 1.2 gives 400 with Sender. The fault has to name what was asked for, which is the
    // element, or the action when the body is empty. The "lacks" texts name operations these
    // services do have, so an unknown request must not be handed to one of them.
    check({
        {"unknown element, SOAP 1.1",
         kUserInfo,
         envelope(kEnv11, "<x:foo" + ns + "><a>1</a></x:foo>"),
         "",
         "HTTP/1.1 500",
         {"SOAP-ENV:Client", "x:foo"},
         {"getSystemAuthority"}},
        {"unknown empty element, SOAP 1.1",
         kUserInfo,
         envelope(kEnv11, "<x:foo" + ns + "/>"),
         "",
         "HTTP/1.1 500",
         {"SOAP-ENV:Client", "x:foo"},
         {}},
        {"unknown operation in the service's namespace",
         kUserInfo,
         envelope(kEnv11, "<ns1:noSuchOperation" + own + "/>"),
         "",
         "HTTP/1.1 500",
         {"SOAP-ENV:Client", "noSuchOperation"},
         {}},
        {"empty body, unknown action",
         kUserInfo,
         envelope(kEnv11, ""),
         "urn:noSuchOperation",
         "HTTP/1.1 500",
         {"SOAP-ENV:Client", "urn:noSuchOperation"},
         {"getSystemAuthority"}},
        {"unknown element, SOAP 1.2",
         kSync,
         envelope(kEnv12, "<x:foo" + ns + ">a</x:foo>"),
         "",
         "HTTP/1.1 400",
         {"SOAP-ENV:Sender", "x:foo"},
         {"getServerCurrTimeResponse"}},
        {"unknown empty element, SOAP 1.2",
         kSync,
         envelope(kEnv12, "<x:foo" + ns + "/>"),
         "",
         "HTTP/1.1 400",
         {"SOAP-ENV:Sender", "x:foo"},
         {}},
        {"not a SOAP envelope",
         kUserInfo,
         "<hello/>",
         "",
         "HTTP/1.1 500",
         {"SOAP-ENV:Client", "not a SOAP envelope"},
         {}},
    });
}

TEST_F(StandinFaults, AnEnvelopeOfTheOtherVersionGetsVersionMismatch)
{
    // The envelope's namespace decides before the operation does. The configuration row shows it:
    // an empty body is answered with 200 by the same service when its envelope is SOAP 1.2, as a
    // later test checks.
    check({
        {"SOAP 1.1 to the synchronisation service",
         kSync,
         envelope(kEnv11, "<ns1:queryCatalogs xmlns:ns1=\"http://impl.service.sychronous.hr.example.com\"/>"),
         "",
         "HTTP/1.1 500",
         {"VersionMismatch"},
         {}},
        {"SOAP 1.1 to the configuration service",
         kConfig,
         envelope(kEnv11, ""),
         "urn:getHrClientSystemConfig",
         "HTTP/1.1 500",
         {"VersionMismatch"},
         {}},
        {"unknown envelope namespace",
         kSync,
         envelope("urn:not-soap", ""),
         "",
         "HTTP/1.1 500",
         {"VersionMismatch"},
         {}},
    });
}

// SOAP 1.2 at the services that speak SOAP 1.1 only: refused whole, in a
// SOAP 1.1 envelope, before any operation runs. A service with a SOAP 1.2
// binding takes SOAP 1.2.
TEST_F(StandinFaults, SoapOneTwoAtASoapOneOneServiceGetsVersionMismatch)
{
    // Also sent to services that do not own this operation. That does not matter here, because the
    // version is refused before the body is looked at.
    const QByteArray credits = QByteArray("<ns1:getUserCredits xmlns:ns1=\"") + kUserInfoNs
                               + "\"><hrId>hr-0001</hrId></ns1:getUserCredits>";
    const struct
    {
        const char* what;
        const char* path;
        QByteArray body;
    } services[] = {
        {"account", "/common/services/AccountService",
         "<ns1:loginUser xmlns:ns1=\"http://impl.account.business.service.qk.example.com/\">"
         "<username>hr_demo</username><password>demo1234</password></ns1:loginUser>"},
        {"user information", kUserInfo, credits},
        {"user information, short path", "/hr/services/UserInfoService", credits},
        {"talent pool", "/hr/services/TalentpoolService.TalentpoolServiceHttpSoap11Endpoint/", credits},
        {"resume sharing", "/hr/services/ShareResumeService.ShareResumeServiceHttpSoap11Endpoint/", credits},
        {"assessment models", "/services/VdManagerService.VdManagerHttpSoap11Endpoint/",
         "<ns2:getModelListByCompanyId xmlns:ns2=\"http://example.com/services/messages/vd\">"
         "<ns2:companyId>1</ns2:companyId></ns2:getModelListByCompanyId>"},
    };
    std::vector<Case> cases;
    // These rows carry no session and still expect VersionMismatch, not the "Not logged in" fault,
    // so the version is checked ahead of the login. The fault must come in the SOAP 1.1 namespace
    // with no trace of the 1.2 one, and "Response" or "accountName" would show that an operation
    // had run.
    for (const auto& s : services)
        cases.push_back({s.what,
                         s.path,
                         envelope(kEnv12, s.body),
                         "urn:getUserCredits",
                         "HTTP/1.1 500",
                         {"VersionMismatch", kEnv11},
                         {kEnv12, "Response", "accountName"}});
    // The counterpart: here SOAP 1.2 is accepted and the operation really runs, so this row needs
    // a login, unlike those above.
    cases.push_back({"SOAP 1.2 to the synchronisation service",
                     kSync,
                     envelope(kEnv12, ""),
                     "urn:getServerCurrTime",
                     "HTTP/1.1 200",
                     {"getServerCurrTimeResponse", kEnv12},
                     {"VersionMismatch"},
                     "hr_demo"});
    check(cases);
}

// Operations act only for the caller that a login proved: the request
// carries the session of its login, and its user-name header, if any,
// names that session's account. A header alone proves nothing, and a
// proven caller still acts only for itself.
TEST_F(StandinFaults, OnlyTheProvenUserIsActedFor)
{
    // Builds a SOAP 1.1 envelope with the user-name header. A null user leaves the header out
    // altogether, which is a different case from a header naming an unknown user.
    const auto as = [](const char* user, const QByteArray& body) {
        QByteArray header;
        if (user)
            header = QByteArray("<SOAP-ENV:Header><headerNS:username xmlns:headerNS=\"http://www.example.com\">") + user
                     + "</headerNS:username></SOAP-ENV:Header>";
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") + kEnv11
               + "\">" + header + "<SOAP-ENV:Body>" + body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    };
    // Asks to act for hr_demo's id on a resume that does not exist. The operation repeats the
    // resume's id in its result, so "r-missing" in an answer shows that it ran, and its absence
    // that the request was stopped earlier.
    const QByteArray exchange =
        QByteArray("<ns1:exchangeShareResumes xmlns:ns1=\"") + kUserInfoNs
        + "\" xmlns:ns4=\"http://user.vo.business.qk.example.com/xsd\">"
          "<ns1:excangeResumeParameterVo><ns4:hrId>h0000000-0000-4000-8000-000000000001</ns4:hrId>"
          "<ns4:resId>r-missing</ns4:resId></ns1:excangeResumeParameterVo>"
          "</ns1:exchangeShareResumes>";
    const char* const kModels = "/services/VdManagerService.VdManagerHttpSoap11Endpoint/";
    // The company is that of hr_demo. A recruiter of another company gets no fault for it but a
    // normal response without any modelInfoList.
    const QByteArray models = "<ns2:getModelListByCompanyId xmlns:ns2=\"http://example.com/services/messages/vd\">"
                              "<ns2:companyId>c0000000-0000-4000-8000-000000000001</ns2:companyId>"
                              "</ns2:getModelListByCompanyId>";
    const char* const kNotLoggedIn = "Not logged in";
    // The rows vary the header, the session and the id in the body independently. With hr_chen's
    // session, a header naming hr_demo is refused as not logged in. With header and session both
    // hr_chen, the caller is proven but the body's id is hr_demo's, so a Client fault is still
    // expected, without fixing its text. With hr_demo's session the header may be missing.
    check({
        {"no header, no session",
         kUserInfo,
         as(nullptr, exchange),
         "urn:exchangeShareResumes",
         "HTTP/1.1 500",
         {"SOAP-ENV:Client", kNotLoggedIn},
         {"Response", "r-missing"}},
        {"the user's name alone",
         kUserInfo,
         as("hr_demo", exchange),
         "urn:exchangeShareResumes",
         "HTTP/1.1 500",
         {"SOAP-ENV:Client", kNotLoggedIn},
         {"Response", "r-missing"}},
        {"another user's name alone",
         kUserInfo,
         as("hr_chen", exchange),
         "urn:exchangeShareResumes",
         "HTTP/1.1 500",
         {"SOAP-ENV:Client", kNotLoggedIn},
         {"Response", "r-missing"}},
        {"an unknown user",
         kUserInfo,
         as("nobody", exchange),
         "urn:exchangeShareResumes",
         "HTTP/1.1 500",
         {"SOAP-ENV:Client", kNotLoggedIn},
         {"Response", "r-missing"}},
        {"the user's name with another user's session",
         kUserInfo,
         as("hr_demo", exchange),
         "urn:exchangeShareResumes",
         "HTTP/1.1 500",
         {"SOAP-ENV:Client", kNotLoggedIn},
         {"Response", "r-missing"},
         "hr_chen"},
        {"another proven user acting for the user",
         kUserInfo,
         as("hr_chen", exchange),
         "urn:exchangeShareResumes",
         "HTTP/1.1 500",
         {"SOAP-ENV:Client"},
         {"Response", "r-missing"},
         "hr_chen"},
        {"the proven user",
         kUserInfo,
         as("hr_demo", exchange),
         "urn:exchangeShareResumes",
         "HTTP/1.1 200",
         {"exchangeShareResumesResponse", "r-missing"},
         {"Fault"},
         "hr_demo"},
        {"the proven user, its session without a header",
         kUserInfo,
         as(nullptr, exchange),
         "urn:exchangeShareResumes",
         "HTTP/1.1 200",
         {"exchangeShareResumesResponse", "r-missing"},
         {"Fault"},
         "hr_demo"},
        {"a company's models without a session",
         kModels,
         as("hr_demo", models),
         "urn:getModelListByCompanyId",
         "HTTP/1.1 500",
         {"SOAP-ENV:Client", kNotLoggedIn},
         {"modelInfoList"}},
        {"a company's models for another company's recruiter",
         kModels,
         as("hr_chen", models),
         "urn:getModelListByCompanyId",
         "HTTP/1.1 200",
         {"getModelListByCompanyIdResponse"},
         {"modelInfoList"},
         "hr_chen"},
        {"a company's models for its recruiter",
         kModels,
         as("hr_demo", models),
         "urn:getModelListByCompanyId",
         "HTTP/1.1 200",
         {"modelInfoList", "am500000-0000-4000-8000-000000000001"},
         {"Fault"},
         "hr_demo"},
        {"an operation on nobody's data, without a session",
         kUserInfo,
         as(nullptr, ""),
         "urn:getBalanceCreditsRate",
         "HTTP/1.1 500",
         {"SOAP-ENV:Client", kNotLoggedIn},
         {"getBalanceCreditsRateResponse"}},
        {"an operation on nobody's data, for any proven user",
         kUserInfo,
         as(nullptr, ""),
         "urn:getBalanceCreditsRate",
         "HTTP/1.1 200",
         {"getBalanceCreditsRateResponse"},
         {"Fault"},
         "hr_chen"},
    });

    // A session the server never issued proves nothing either.
    const QByteArray forged = post(server->port(), kUserInfo, as("hr_demo", exchange), "urn:exchangeShareResumes",
                                   "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
    // A Case can only carry a session that a login gave out, so this request goes through post
    // directly. The header names a real account, which leaves the made-up session as the reason
    // for the refusal.
    EXPECT_TRUE(forged.startsWith("HTTP/1.1 500")) << forged.constData();
    EXPECT_TRUE(forged.contains(kNotLoggedIn)) << forged.constData();
}

// Operations without a request element are picked by their SOAP action,
// and also answer when a caller writes their element (for a logged-in
// caller; an empty body without an action is not one of those open before
// login).
TEST_F(StandinFaults, OperationsWithoutARequestElementArePickedByAction)
{
    const QByteArray own = QByteArray(" xmlns:ns1=\"") + kUserInfoNs + "\"";
    // The texts ">10<" include the brackets so that 10 has to be an element's whole value; a bare
    // "10" would also be found in 100 or in a header. The last row gives neither element nor
    // action, and works because its service has a single operation to choose.
    check({
        {"by action",
         kUserInfo,
         envelope(kEnv11, ""),
         "urn:getBalanceCreditsRate",
         "HTTP/1.1 200",
         {"getBalanceCreditsRateResponse", ">10<"},
         {},
         "hr_demo"},
        {"by its element",
         kUserInfo,
         envelope(kEnv11, "<ns1:getBalanceCreditsRate" + own + "/>"),
         "",
         "HTTP/1.1 200",
         {"getBalanceCreditsRateResponse", ">10<"},
         {},
         "hr_demo"},
        {"an operation the stand-in leaves out",
         kUserInfo,
         envelope(kEnv11, ""),
         "urn:getSystemAuthority",
         "HTTP/1.1 500",
         {"getSystemAuthority is not implemented"},
         {},
         "hr_demo"},
        {"the only one, without an action",
         kConfig,
         envelope(kEnv12, ""),
         "",
         "HTTP/1.1 200",
         {"getHrClientSystemConfigResponse", "ftpFileServerPath"},
         {},
         "hr_demo"},
    });
}

// A login whose chat or upload identity cannot be filed is refused, with
// no session handed out, rather than answered as a whole login that fails
// at the first message or file; once the store takes them again, it goes
// through. The refused one takes nothing either: no device mark, and no
// place of the account's ten live sessions (none of them ends).
TEST_F(StandinFaults, ALoginThatCannotFileItsIdentitiesIsRefused)
{
    // Makes inserts into one table fail, or work again. The trigger is stored in the database
    // file, so it also acts on the server's connection, in another process, while the table and
    // its rows stay as they are. Table names cannot be bound as SQL parameters, so they are put
    // into the text.
    const auto refuse = [](const char* table, bool on) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refuse"));
        db.setDatabaseName(server->databasePath());
        bool done = db.open();
        if (done) {
            QSqlQuery q(db);
            done = on ? q.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 "
                                              "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                   .arg(QLatin1String(table)))
                      : q.exec(QStringLiteral("DROP TRIGGER refuse_%1").arg(QLatin1String(table)));
        }
        // The query has gone with its block and this drops the last handle, so the connection can
        // be removed and its name used again by the next call.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("refuse"));
        return done;
    };
    // This operation answers only for a logged-in caller, so its response element shows that the
    // session still counts. No answer at all is taken as not live.
    const auto live = [](const QByteArray& session) {
        return post(server->port(), kSync, envelope(kEnv12, ""), "urn:getServerCurrTime", session)
            .contains("getServerCurrTimeResponse");
    };
    // Each table is blocked on its own, so that a failure to file either identity is enough to
    // refuse the login.
    for (const char* table : {"upload_credential", "chat_credential"}) {
        SCOPED_TRACE(table);
        std::vector<QByteArray> sessions; // the account's ten, its other PCs
        // Ten logins fill the account's limit and push out whatever sessions earlier tests left,
        // so sessions.front() is now the oldest live one.
        for (int i = 0; i < 10; ++i)
            sessions.push_back(sessionOf(server->port(), "hr_demo", "demo1234"));
        ASSERT_TRUE(live(sessions.front()));
        ASSERT_TRUE(refuse(table, true));
        const QByteArray login = envelope(kEnv11, "<ns1:loginUser xmlns:ns1=\"http://impl.account.business.service.qk."
                                                  "example.com/\"><username>hr_demo</username><password>demo1234"
                                                  "</password></ns1:loginUser>");
        // Posted directly rather than through sessionOf, because the fault's text and both cookies
        // have to be checked.
        const QByteArray refused = post(server->port(), "/common/services/AccountService", login, "");
        EXPECT_TRUE(refused.startsWith("HTTP/1.1 500")) << refused.left(300).constData();
        EXPECT_TRUE(refused.contains("try again")) << refused.constData();
        EXPECT_FALSE(refused.contains("QKSESSION=")) << refused.constData();
        EXPECT_FALSE(refused.contains("QKDEVICE=")) << refused.constData();
        int ended = 0;
        for (const QByteArray& s : sessions)
            ended += !live(s);
        EXPECT_EQ(0, ended) << "sessions ended by the refused login";
        // Has to come before the next login, and also keeps the shared server usable for the tests
        // that follow.
        ASSERT_TRUE(refuse(table, false));
        const QByteArray session = sessionOf(server->port(), "hr_demo", "demo1234");
        EXPECT_FALSE(session.isEmpty());
        // The eleventh login takes the place of the oldest, sessions[0], while sessions[1] stays.
        // This shows that the limit was really reached, so the count of 0 above means something.
        EXPECT_FALSE(live(sessions.front())) << "a whole login still makes room";
        EXPECT_TRUE(live(sessions.at(1)));
    }
}

// With the platform's disk full, its commit fails: what a request did is
// not kept, and its answer is a fault, never the success it had made. A
// login then hands out no session. Every write answered as done is kept.
TEST_F(StandinFaults, AWriteTheDiskCannotKeepIsAnsweredAsAFault)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("disk"));
    // 24 << 20 is 24 MiB, which has to hold the newly created database before the rest is filled.
    qk::test::FullDisk disk(folder, 24 << 20);
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a small file system";
    const QString db = folder + QStringLiteral("/standin.db");
    // Declared after the disk, so it is destroyed before it.
    qk::test::StandinProcess full({QStringLiteral("--db"), db});
    ASSERT_TRUE(full.ok()) << full.errorOutput().constData();
    // Taken while there is still room, since a login on the full disk gives no session and the
    // writes below need one.
    const QByteArray session = sessionOf(full.port(), "hr_demo", "demo1234");
    ASSERT_FALSE(session.isEmpty());
    disk.fill();

    const char* const talentpool = "/hr/services/TalentpoolService.TalentpoolServiceHttpSoap11Endpoint/";
    const auto create = [&](const QByteArray& name) {
        return post(full.port(), talentpool,
                    envelope(kEnv11, "<ns1:createTalentCatalog xmlns:ns1=\"http://impl.service.talentpool.hr."
                                     "example.com\" xmlns:ns16=\"http://talentpool.vo.business.qk.example.com/xsd\">"
                                     "<ns1:talentCatalogVo><ns16:catalogName>"
                                         + name
                                         + "</ns16:catalogName><ns16:hrId>h0000000-0000-4000-8000-000000000001"
                                           "</ns16:hrId></ns1:talentCatalogVo></ns1:createTalentCatalog>"),
                    "urn:createTalentCatalog", session);
    };
    QList<QByteArray> answeredDone;
    QByteArray refused;
    // A full disk need not stop the very next write, as a database file can have free space inside
    // it. So catalogs are created until the first one is refused, with 3000 as the limit against
    // an endless run.
    for (int i = 0; i < 3000 && refused.isEmpty(); ++i) {
        // The number makes each name unique, and the common start lets the query below find them
        // again.
        const QByteArray name = "满盘" + QByteArray::number(i) + QByteArray(20, 'x');
        const QByteArray answer = create(name);
        ASSERT_FALSE(answer.isEmpty()) << "no answer at " << i;
        // Both the status and the result must say yes. A 200 with another result ends the loop as
        // refused and then fails the status check below.
        if (answer.startsWith("HTTP/1.1 200") && answer.contains(">true<"))
            answeredDone << name;
        else
            refused = answer;
    }
    EXPECT_FALSE(refused.isEmpty()) << "every write answered done on a full disk";
    if (!refused.isEmpty()) {
        EXPECT_TRUE(refused.startsWith("HTTP/1.1 500")) << refused.constData();
        EXPECT_TRUE(refused.contains(":Fault>")) << refused.constData();
    }

    const QByteArray login = post(full.port(), "/common/services/AccountService",
                                  envelope(kEnv11, "<ns1:loginUser xmlns:ns1=\"http://impl.account.business.service.qk."
                                                   "example.com/\"><username>hr_demo</username><password>demo1234"
                                                   "</password></ns1:loginUser>"),
                                  "");
    EXPECT_TRUE(login.startsWith("HTTP/1.1 500")) << login.left(300).constData();
    EXPECT_FALSE(login.contains("QKSESSION=")) << "a session that was never kept";

    // The server is stopped before the file is opened here, so what is read is what the file kept
    // and not something the process still held.
    disk.emptied();
    full.stop();
    QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("full"));
    check.setDatabaseName(db);
    ASSERT_TRUE(check.open());
    {
        QSqlQuery q(check);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT name FROM talent_catalog WHERE name LIKE '满盘%'")));
        QList<QByteArray> kept;
        while (q.next())
            kept << q.value(0).toString().toUtf8();
        // Checks both directions. No name answered as done may be missing, and since the names are
        // unique, equal counts then mean nothing else was stored: 5 answered and 6 kept would show
        // that the refused one got in.
        int lost = 0;
        for (const QByteArray& name : answeredDone)
            lost += kept.contains(name) ? 0 : 1;
        EXPECT_EQ(0, lost) << "answered done and not kept, of " << answeredDone.size();
        EXPECT_EQ(answeredDone.size(), kept.size()) << "kept what was answered as failed";
    }
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("full"));
}

// A login on a full disk is not kept, and so takes nobody's place: the
// account's other ten sessions (its other PCs) stay live, and once the disk
// has room again a login that is kept makes room as ever.
TEST_F(StandinFaults, ALoginTheDiskCannotKeepLogsNobodyOut)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("disk"));
    qk::test::FullDisk disk(folder, 24 << 20);
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a small file system";
    qk::test::StandinProcess full({QStringLiteral("--db"), folder + QStringLiteral("/standin.db")});
    ASSERT_TRUE(full.ok()) << full.errorOutput().constData();
    const auto live = [&](const QByteArray& session) {
        return post(full.port(), kSync, envelope(kEnv12, ""), "urn:getServerCurrTime", session)
            .contains("getServerCurrTimeResponse");
    };
    std::vector<QByteArray> sessions;
    // Fills the account's limit before the disk is full, so that any further login would need to
    // end one of these.
    for (int i = 0; i < 10; ++i) {
        sessions.push_back(sessionOf(full.port(), "hr_demo", "demo1234"));
        ASSERT_FALSE(sessions.back().isEmpty());
    }
    disk.fill();
    const QByteArray login = envelope(kEnv11, "<ns1:loginUser xmlns:ns1=\"http://impl.account.business.service.qk."
                                              "example.com/\"><username>hr_demo</username><password>demo1234"
                                              "</password></ns1:loginUser>");
    // Repeated so that a login which wrongly took a place would show up more than once in the
    // count below.
    for (int i = 0; i < 3; ++i) {
        const QByteArray refused = post(full.port(), "/common/services/AccountService", login, "");
        EXPECT_TRUE(refused.startsWith("HTTP/1.1 500")) << refused.left(300).constData();
        EXPECT_FALSE(refused.contains("QKSESSION=")) << refused.constData();
    }
    int ended = 0;
    // Asked while the disk is still full, so a request that only reads has to be answered in that
    // state too.
    for (const QByteArray& s : sessions)
        ended += live(s) ? 0 : 1;
    EXPECT_EQ(0, ended) << "sessions ended by logins that were not kept";

    disk.emptied();
    EXPECT_FALSE(sessionOf(full.port(), "hr_demo", "demo1234").isEmpty());
    // The first login that is kept is the eleventh session, so the oldest one ends and the second
    // stays, just as without the refused logins in between.
    EXPECT_FALSE(live(sessions.front())) << "a login that is kept still makes room";
    EXPECT_TRUE(live(sessions.at(1)));
    full.stop();
}

} // namespace
