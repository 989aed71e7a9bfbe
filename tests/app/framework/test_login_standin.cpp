// The login window against the stand-in platform server over loopback HTTP:
// online with the seeded demo account, then offline with what that login
// kept in the local database; online logins whose account call fails; an
// account locked after wrong passwords; and the logout, which ends the
// platform's session and the chat credential of the login.
#include "app/framework/LoginWnd.h"
#include "app/framework/MainViewWidget.h"
#include "app/widgets/MsgBox.h"
#include "calls/ServiceCallOpt.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "SoapTestPeer.h"
#include "StandinLogin.h"
#include "StandinProcess.h"
#include "soap/common/Envelope.h"
#include "tests/support/ChatServer.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"
#include "ui_LoginWnd.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

void login(LoginWnd& w, const QString& user, const QString& pwd, bool online)
{
    w.form()->txtUsername->setText(user);
    w.form()->txtPwd->setText(pwd);
    QTest::mouseClick(online ? w.form()->btnOnlineLogin : w.form()->btnOutlineLogin, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!w.isLoginRunning(), 30000);
}

// The settings that point the login's services at the stand-in server.
QByteArray standinEndpoints(const qk::test::StandinProcess& server)
{
    const auto url = [&](const char* path) { return QString::fromStdString(server.url(path)); };
    return QStringLiteral("AccountInfo=%1\nSystemConfigService=%2\nUserInfoService=%3\nSyncService=%4\n"
                          "PushPositionsService=%5\n")
        .arg(url("/common/services/AccountService"),
             url("/hr/services/SystemConfigService.SystemConfigServiceHttpSoap11Endpoint/"),
             url("/hr/services/UserInfoService.UserInfoServiceHttpSoap11Endpoint/"),
             url("/hr/services/SyncService.SyncServiceHttpSoap11Endpoint/"),
             url("/hr/services/PushPositionsService.PushPositionsServiceHttpSoap11Endpoint/"))
        .toUtf8();
}

// The data center with the real call layer, started against the stand-in.
class LoginStandin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok()) << server.errorOutput().toStdString();
        ASSERT_TRUE(app.copyFromBuild(QStringLiteral("qk_db_local.db")));
        ASSERT_TRUE(app.writeFile("ini/system.ini", standinEndpoints(server)));
        dc->setServiceCalls(&calls);
        ASSERT_EQ(dc->init(), 0);
    }
    void TearDown() override
    {
        dc->shutdown();
        dc->setServiceCalls(nullptr);
    }

    // After too many wrong passwords a login waits a few seconds at most.
    qk::test::StandinProcess server{QStringList{QStringLiteral("--login-lock"), QStringLiteral("8")}};
    TempAppDir app;
    DataCenterOpt* dc = DataCenterOpt::instance();
    ServiceCallOpt calls{dc->config(), dc->localFiles()};
};

// What the stand-in answers a request of the user information service
// that carries the session (and no user-name header).
std::string credits(const qk::test::StandinProcess& server, const std::string& session)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(server.port()));
    if (!socket.waitForConnected(5000))
        return std::string();
    const QByteArray body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
        "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><ns1:getUserCredits "
        "xmlns:ns1=\"http://user.service.business.qk\"><ns1:hrId>h0000000-0000-4000-8000-000000000001</ns1:hrId>"
        "</ns1:getUserCredits></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    const QByteArray request = "POST /hr/services/UserInfoService.UserInfoServiceHttpSoap11Endpoint/ HTTP/1.1\r\n"
                               "Host: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\n"
                               "SOAPAction: \"urn:getUserCredits\"\r\nCookie: "
                               + QByteArray(qk::soap::kSessionCookie) + "=" + QByteArray::fromStdString(session)
                               + "\r\nContent-Length: " + QByteArray::number(body.size())
                               + "\r\nConnection: close\r\n\r\n" + body;
    socket.write(request);
    QByteArray answer;
    waitUntil(
        [&] {
            socket.waitForReadyRead(20);
            answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        10000);
    return answer.toStdString();
}

TEST_F(LoginStandin, OnlineThenOffline)
{

    {
        LoginWnd w;
        w.show();
        MsgBox::clearShownBoxes();
        MsgBox::queueAnswer(MsgBtnOk);
        login(w, QStringLiteral("hr_demo"), QStringLiteral("wrong123"), true);
        EXPECT_EQ(w.loginResult, 2);
        ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
        EXPECT_EQ(MsgBox::shownBoxes()[0].title, QStringLiteral("错误"));
        EXPECT_FALSE(MsgBox::shownBoxes()[0].text.isEmpty());
        EXPECT_TRUE(w.isVisible());

        login(w, QStringLiteral("hr_demo"), QStringLiteral("demo1234"), true);
        EXPECT_EQ(w.loginResult, 1) << w.lastError().toStdString();
        EXPECT_FALSE(w.isVisible());
    }
    ASSERT_NE(dc->getLoginUser(), nullptr);

    // Offline: the server is not asked; the account kept by the online login
    // answers.
    dc->shutdown();
    dc->setServiceCalls(nullptr);
    ASSERT_EQ(dc->init(), 0);
    {
        LoginWnd w;
        w.show();
        MsgBox::clearShownBoxes();
        MsgBox::queueAnswer(MsgBtnOk);
        login(w, QStringLiteral("hr_demo"), QStringLiteral("wrong123"), false);
        EXPECT_EQ(w.loginResult, 5);
        login(w, QStringLiteral("hr_demo"), QStringLiteral("demo1234"), false);
        EXPECT_EQ(w.loginResult, 4);
        EXPECT_FALSE(w.isVisible());
    }
}

// The servers answer, but the account call itself fails: "网络不稳定!",
// code 2, and the user logged in before keeps his record and his name in
// the header of later requests.
// The share recommendation pops up at a login only when it is new since
// the last one: the same answer at the next login shows nothing.
TEST_F(LoginStandin, TheShareRecommendationPopsUpOnlyWhenItIsNew)
{
    const auto onServer = [&](const QString& sql) {
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("share-note"));
            db.setDatabaseName(server.databasePath());
            ok = db.open() && QSqlQuery(db).exec(sql);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("share-note"));
        return ok;
    };
    const auto loginAndAsk = [&] {
        dc->setLoginMode(LoginModeOnline);
        QString message;
        EXPECT_EQ(dc->login(QStringLiteral("hr_demo"), QStringLiteral("demo1234"), message), 0)
            << message.toStdString();
        return MainViewWidget::shareRecommendation();
    };
    const QString first = loginAndAsk();
    EXPECT_FALSE(first.isEmpty()) << "the seed's pool fits a friend's position";
    EXPECT_TRUE(loginAndAsk().isEmpty()) << "nothing new since the last login";
    // No fitting resume any more, then fitting again: that is new.
    ASSERT_TRUE(onServer(u("CREATE TABLE kept_wishes AS SELECT id, hope_professional FROM resume")));
    ASSERT_TRUE(onServer(u("UPDATE resume SET hope_professional = ''")));
    EXPECT_TRUE(loginAndAsk().isEmpty());
    ASSERT_TRUE(onServer(u("UPDATE resume SET hope_professional = (SELECT k.hope_professional FROM kept_wishes k "
                           "WHERE k.id = resume.id)")));
    EXPECT_EQ(first, loginAndAsk());
}

TEST_F(LoginStandin, FailedAccountCallKeepsTheUserRecord)
{
    dc->setLoginMode(LoginModeOnline);
    QString message;
    ASSERT_EQ(dc->login(QStringLiteral("hr_demo"), QStringLiteral("demo1234"), message), 0) << message.toStdString();
    ASSERT_NE(dc->loginUserRecord(), nullptr);
    const UserRecord before = dc->loginUserRecord()->user;
    ASSERT_FALSE(before.id.empty());

    qk::test::SoapTestPeer peer;
    peer.setReply(qk::test::SoapTestPeer::envelope("<soapenv:Fault><faultcode>soapenv:Server</faultcode>"
                                                   "<faultstring>broken</faultstring></soapenv:Fault>"),
                  500);
    struct Case
    {
        const char* what;
        qk::test::SoapTestPeer::Mode mode;
        std::string endpoint;
    };
    const Case cases[] = {
        {"server fault", qk::test::SoapTestPeer::Mode::Answer, peer.url()},
        {"closed without an answer", qk::test::SoapTestPeer::Mode::Close, peer.url()},
        {"connection refused", qk::test::SoapTestPeer::Mode::Answer, "http://127.0.0.1:1/services/Account"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.setMode(c.mode);
        peer.clearRequests();
        dc->config().setValue(QStringLiteral("AccountInfo"), QString::fromStdString(c.endpoint));
        message = QStringLiteral("keep");
        EXPECT_EQ(dc->login(QStringLiteral("hr_other"), QStringLiteral("other-pw"), message), 2);
        EXPECT_EQ(message, QString::fromUtf8("网络不稳定!"));
        const UserRecord& now = dc->loginUserRecord()->user;
        EXPECT_EQ(now.id, before.id);
        EXPECT_EQ(now.accountName, before.accountName);
        EXPECT_EQ(now.password, "demo1234");
        EXPECT_EQ(now.userInfoVo.id, before.userInfoVo.id);
        EXPECT_EQ(now.dataOwnerId, before.dataOwnerId);
        EXPECT_EQ(now.companyId, before.companyId);
        if (c.endpoint == peer.url()) {
            ASSERT_EQ(peer.requests().size(), 1u);
            const std::string body = peer.lastRequest().body;
            EXPECT_NE(body.find("hr_other"), std::string::npos);                     // the typed name went out
            EXPECT_NE(body.find(">" + before.accountName + "<"), std::string::npos); // in the header
        }
    }
}

// Wrong passwords slow the account's logins (the platform says how long
// the next one must wait): a login that comes too soon, even with the
// right password, is refused with a message that says so; once the wait
// has passed the right password logs in.
TEST_F(LoginStandin, GuessingSlowsTheLoginAndTheLoginWindowSaysForHowLong)
{
    dc->setLoginMode(LoginModeOnline);
    for (int i = 0; i < 5; ++i) {
        QString message;
        EXPECT_EQ(2, dc->login(QStringLiteral("hr_demo"), QStringLiteral("guess%1").arg(i), message));
        EXPECT_EQ(message, QStringLiteral("账号或密码错误!")) << i;
    }
    QElapsedTimer sinceLast;
    sinceLast.start();
    LoginWnd w;
    w.show();
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(MsgBtnOk);
    login(w, QStringLiteral("hr_demo"), QStringLiteral("demo1234"), true);
    EXPECT_EQ(w.loginResult, 2);
    ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
    EXPECT_EQ(MsgBox::shownBoxes()[0].title, QStringLiteral("错误"));
    const QRegularExpressionMatch said = QRegularExpression(
                                             QStringLiteral("^密码错误次数过多，登录已暂缓，请([1-5])秒后再试。$"))
                                             .match(MsgBox::shownBoxes()[0].text);
    EXPECT_TRUE(said.hasMatch()) << MsgBox::shownBoxes()[0].text.toStdString();
    EXPECT_TRUE(w.isVisible());

    // The wait the window named has passed: the right password works.
    const int seconds = said.hasMatch() ? said.captured(1).toInt() : 5;
    waitUntil([&] { return sinceLast.elapsed() > seconds * 1000 + 500; }, 20000);
    MsgBox::clearShownBoxes();
    login(w, QStringLiteral("hr_demo"), QStringLiteral("demo1234"), true);
    EXPECT_EQ(w.loginResult, 1) << w.lastError().toStdString();
    EXPECT_TRUE(MsgBox::shownBoxes().isEmpty());
}

// The client's logout (and quit: both end the data layer) ends what the
// login opened at the platform: the session of its cookie, and the chat
// credential issued with it, whose open chat session closes too.
TEST_F(LoginStandin, LoggingOutEndsThePlatformSessionAndTheChatCredential)
{
    dc->setLoginMode(LoginModeOnline);
    QString message;
    ASSERT_EQ(dc->login(QStringLiteral("hr_demo"), QStringLiteral("demo1234"), message), 0) << message.toStdString();
    const std::shared_ptr<const std::string> proof = qk::soap::sessionProof();
    ASSERT_TRUE(proof && !proof->empty());
    const std::string session = *proof;
    const QString chatCredential = QString::fromStdString(dc->loginUserRecord()->user.chatToken);
    ASSERT_FALSE(chatCredential.isEmpty());
    EXPECT_EQ(std::string::npos, credits(server, session).find("Not logged in")) << "a live session is answered";

    qk::test::ChatServer chat(server.databasePath());
    ASSERT_TRUE(chat.ok()) << chat.error().toStdString();
    const QString demo = QStringLiteral("a0000000-0000-4000-8000-000000000001");
    // A chat session of that login, open while the user logs out: the
    // logout once the session is in.
    const QVector<QVariantMap> open = chat.peer(
        demo, chatCredential, {QStringLiteral("wait"), QStringLiteral("30")}, 60000, [&](const QVariantMap& line) {
            if (line.value(QStringLiteral("login")).toString() == QLatin1String("ok"))
                dc->shutdown();
        });
    ASSERT_FALSE(open.isEmpty());
    EXPECT_EQ(open.first().value(QStringLiteral("login")).toString(), QStringLiteral("ok"));
    bool closed = false;
    for (const QVariantMap& line : open)
        closed = closed || line.value(QStringLiteral("closed")).toBool();
    EXPECT_TRUE(closed) << "the open chat session stays after the logout";

    EXPECT_NE(std::string::npos, credits(server, session).find("Not logged in"));
    const QVector<QVariantMap> again = chat.peer(demo, chatCredential, {});
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(again.first().value(QStringLiteral("login")).toString(), QStringLiteral("failed"));
}

// Later logins of the same account (another device, anyone with the
// password) that end no session of it (it holds ten) end no chat session
// open with an earlier login's credential: it lasts as long as its login.
// Its session logs in with it again after a broken connection.
TEST_F(LoginStandin, LaterLoginsOfTheAccountLeaveItsOpenChatSessionOpen)
{
    const std::string url = server.url("/common/services/AccountService");
    const qk::test::LoginAnswer first = qk::test::loginAnswer(url, "hr_demo");
    ASSERT_FALSE(first.chatCredential.empty());
    const QString credential = QString::fromStdString(first.chatCredential);
    qk::test::ChatServer chat(server.databasePath());
    ASSERT_TRUE(chat.ok()) << chat.error().toStdString();
    const QString demo = QStringLiteral("a0000000-0000-4000-8000-000000000001");
    int later = 0;
    // The later logins once the session is in; it stays a while after them.
    const QVector<QVariantMap> open = chat.peer(
        demo, credential, {QStringLiteral("wait"), QStringLiteral("8")}, 60000, [&](const QVariantMap& line) {
            if (line.value(QStringLiteral("login")).toString() != QLatin1String("ok"))
                return;
            for (int i = 0; i < 6; ++i)
                later += qk::test::loginAnswer(url, "hr_demo").chatCredential.empty() ? 0 : 1;
        });
    EXPECT_EQ(6, later);
    ASSERT_FALSE(open.isEmpty());
    EXPECT_EQ(open.first().value(QStringLiteral("login")).toString(), QStringLiteral("ok"));
    for (const QVariantMap& line : open)
        EXPECT_FALSE(line.value(QStringLiteral("closed")).toBool()) << "later logins ended the open chat session";
    const QVector<QVariantMap> again = chat.peer(demo, credential, {});
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(again.first().value(QStringLiteral("login")).toString(), QStringLiteral("ok"));
}

} // namespace
