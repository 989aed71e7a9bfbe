// The call layer against the stand-in platform server over loopback HTTP:
// the data center's online login and a full two-way talent-pool
// synchronisation through DataCenterOpt with these calls registered, and the
// user information calls on the server's seed data.

#include <algorithm>
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>

#include <thread>
#include <vector>


#include "CenterStandin.h"
#include "StandinLogin.h"
#include "calls/CallSupport.h"
#include "convert/Records.h"
#include "data/center/ConfigOpt.h"
#include "data/localdb/LocalDbOpt.h"
#include "soap/common/Binding.h"
#include "soap/common/Envelope.h"
#include "tests/support/WaitUntil.h"

#include <atomic>

namespace {

const char* const kOwner = "h0000000-0000-4000-8000-000000000001";
const char* const kAccountPath = "/common/services/AccountService";
const char* const kUserInfoPath = "/hr/services/UserInfoService.UserInfoServiceHttpSoap11Endpoint/";
const char* const kConfigPath = "/hr/services/SystemConfigService.SystemConfigServiceHttpSoap11Endpoint/";
const char* const kSyncPath = "/hr/services/SyncService.SyncServiceHttpSoap11Endpoint/";

QVector<QString> g_progress;
void recordProgress(QObject*, int percent, const QString&, const QString& message)
{
    g_progress.append(QString::number(percent) + QLatin1Char(' ') + message);
}

class CallsStandin : public qk::test::CenterSuiteStandin
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(prepareAppDir(*s_server));
        writeSettings(url(kConfigPath));
        ASSERT_NO_FATAL_FAILURE(startCenter());
    }

    static QString url(const char* path) { return QString::fromStdString(s_server->url(path)); }

    void writeSettings(const QString& configEndpoint)
    {
        const QString ini = QStringLiteral("AccountInfo=%1\nUserInfoService=%2\nSystemConfigService=%3\n"
                                           "SyncService=%4\nversion=1.0\n")
                                .arg(url(kAccountPath), url(kUserInfoPath), configEndpoint, url(kSyncPath));
        ASSERT_TRUE(app.writeFile(QStringLiteral("ini/system.ini"), ini.toUtf8()));
    }

    int loginOnline(const char* name, const char* password, QString& message)
    {
        center->setLoginMode(LoginModeOnline);
        return center->login(QString::fromUtf8(name), QString::fromUtf8(password), message);
    }
};

} // namespace

TEST_F(CallsStandin, OnlineLoginThroughTheDataCenter)
{
    QString message;
    ASSERT_EQ(0, loginOnline("hr_demo", "demo1234", message)) << message.toStdString();
    const LoginUserRecord* login = center->loginUserRecord();
    ASSERT_NE(nullptr, login);
    EXPECT_EQ("hr_demo", login->user.accountName);
    EXPECT_EQ("2", login->user.accountType);
    EXPECT_EQ("王敏", login->user.userInfoVo.name);
    EXPECT_EQ("t0000000-0000-4000-8000-000000000001", login->user.companyId);
    EXPECT_EQ(kOwner, login->user.dataOwnerId);
    ASSERT_NE(nullptr, qk::soap::headerUserName());
    EXPECT_EQ("hr_demo", *qk::soap::headerUserName());
    EXPECT_TRUE(center->isOnlineUser());

    // The user's own figures come from the server now.
    EXPECT_DOUBLE_EQ(500, center->getUserCredits());
    EXPECT_EQ(0, center->checkServerConnection());

    // Shutting the data center down ends the login: no later request names the user.
    center->shutdown();
    EXPECT_EQ(nullptr, qk::soap::headerUserName());
}

TEST_F(CallsStandin, RefusedAndUnreachableLogins)
{
    QString message;
    EXPECT_EQ(2, loginOnline("hr_demo", "wrong", message));
    EXPECT_EQ(QStringLiteral("账号或密码错误!"), message);
    EXPECT_EQ(nullptr, qk::soap::headerUserName());

    // The configuration call is the reachability test of every login.
    center->shutdown();
    writeSettings(QStringLiteral("http://127.0.0.1:1/hr/services/SystemConfigService"));
    ASSERT_NO_FATAL_FAILURE(startCenter());
    EXPECT_EQ(-1, loginOnline("hr_demo", "demo1234", message));
    EXPECT_EQ(QStringLiteral(
                  "平台服务器连接异常!(无法连接服务器)在本机在线登录过的账号可以选择离线登录，使用本机保存的数据。"),
              message);
    EXPECT_EQ(nullptr, qk::soap::headerUserName());
}

// The application folder ships the platform's addresses, one for every
// service the client calls; a settings file without them is rebuilt from
// them at start, and a login without an address names the settings as the
// cause instead of a broken connection.
TEST_F(CallsStandin, MissingSettingsAreRebuiltFromTheShippedOnesOrNamed)
{
    center->shutdown();
    ASSERT_TRUE(app.copyFromBuild(QStringLiteral("ini/system.default.ini")));
    auto keysOf = [](const QString& text) {
        QStringList keys;
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (!line.startsWith(QLatin1Char(';')) && line.contains(QLatin1Char('=')))
                keys << line.left(line.indexOf(QLatin1Char('=')));
        keys.removeDuplicates();
        keys.sort();
        return keys.join(QLatin1Char(' ')).toStdString();
    };
    QFile shipped(app.filePath(QStringLiteral("ini/system.default.ini")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // Every service's address, and the version the build records.
    EXPECT_EQ(keysOf(s_server->endpointSettings() + QStringLiteral("version=\n")),
              keysOf(QString::fromUtf8(shipped.readAll())));

    ASSERT_TRUE(QFile::remove(app.filePath(QStringLiteral("ini/system.ini"))));
    ASSERT_NO_FATAL_FAILURE(startCenter());
    EXPECT_TRUE(center->takeStartNotice().contains(QStringLiteral("已按程序自带的默认设置重建")));
    EXPECT_EQ(QStringLiteral("http://127.0.0.1:8080/common/services/AccountService"),
              center->config().getValue(QStringLiteral("AccountInfo")));

    center->shutdown();
    ASSERT_TRUE(app.writeFile(QStringLiteral("ini/system.ini"), "version=1.0\n"));
    ASSERT_NO_FATAL_FAILURE(startCenter());
    QString message;
    EXPECT_EQ(-1, loginOnline("hr_demo", "demo1234", message));
    EXPECT_TRUE(message.contains(QStringLiteral("ini/system.ini中没有平台的地址"))) << message.toStdString();
}

// A service without a line of its own is called at its default path on the
// platform's address (that of AccountInfo); an empty line still names no
// server, and the call fails at once.
TEST_F(CallsStandin, AServiceWithoutALineIsReachedAtThePlatformsAddress)
{
    center->shutdown();
    ASSERT_TRUE(app.writeFile(QStringLiteral("ini/system.ini"),
                              QStringLiteral("AccountInfo=%1\nversion=1.0\n").arg(url(kAccountPath)).toUtf8()));
    ASSERT_NO_FATAL_FAILURE(startCenter());
    QString message;
    ASSERT_EQ(0, loginOnline("hr_demo", "demo1234", message)) << message.toStdString();
    EXPECT_DOUBLE_EQ(500, center->getUserCredits());

    center->shutdown();
    ASSERT_TRUE(app.writeFile(
        QStringLiteral("ini/system.ini"),
        QStringLiteral("AccountInfo=%1\nSystemConfigService=\nversion=1.0\n").arg(url(kAccountPath)).toUtf8()));
    ASSERT_NO_FATAL_FAILURE(startCenter());
    EXPECT_EQ(-1, loginOnline("hr_demo", "demo1234", message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("平台服务器连接异常!设置文件ini/system.ini")))
        << message.toStdString();
}

TEST_F(CallsStandin, TalentPoolSynchronisesBothWays)
{
    QString message;
    ASSERT_EQ(0, loginOnline("hr_demo", "demo1234", message)) << message.toStdString();
    LocalDbOpt& db = center->localDb();
    const QString owner = QString::fromUtf8(kOwner);

    // A catalogue made on this machine only.
    TalentCatalogRecord local;
    local.catalogName = "本地 'new'";
    local.fatherCatalogId = "k0000000-0000-4000-8000-000000000001";
    ASSERT_EQ(0, center->saveTalentCatalog(local));
    ASSERT_FALSE(local.id.empty());
    EXPECT_EQ(19u, local.lastModifyTime.size()) << "stamped with the server's clock";

    g_progress.clear();
    ASSERT_EQ(0, center->syncUserData(nullptr, recordProgress));
    ASSERT_FALSE(g_progress.isEmpty());
    EXPECT_TRUE(g_progress.last().contains(QStringLiteral("一共同步了33份简历"))) << g_progress.last().toStdString();

    // Down: the server's catalogues, relations and resumes are local now.
    QVector<TalentCatalogRecord> localCatalogs;
    ASSERT_TRUE(db.queryTalentCatalogs(owner, localCatalogs, false));
    std::map<std::string, TalentCatalogRecord> catalogById;
    for (const auto& c : localCatalogs)
        catalogById[c.id] = c;
    for (const char* id : {"k0000000-0000-4000-8000-000000000001", "k0000000-0000-4000-8000-000000000002",
                           "k0000000-0000-4000-8000-000000000003"})
        EXPECT_EQ(1u, catalogById.count(id)) << id;
    std::map<std::string, TalentCatalogPoolRecord> relations;
    ASSERT_TRUE(db.queryPoolResumeMap(owner, relations, false));
    EXPECT_EQ(34u, relations.size()); // one seeded resume lies in two catalogues
    ResumeRecord resume;
    ASSERT_TRUE(db.loadResume(QStringLiteral("r0000000-0000-4000-8000-000000000001"), resume));
    EXPECT_FALSE(resume.resumeName.empty());

    // Up: the local catalogue reached the server.
    QVector<TalentCatalogRecord> serverCatalogs;
    ASSERT_TRUE(calls->syncCall().queryCatalogs(kOwner, serverCatalogs));
    const TalentCatalogRecord* uploaded = nullptr;
    for (const auto& c : serverCatalogs)
        if (c.id == local.id)
            uploaded = &c;
    ASSERT_NE(nullptr, uploaded);
    EXPECT_EQ("本地 &#039;new&#039;", uploaded->catalogName);
    // The platform stamps a catalogue it is sent with its own clock, which
    // may stand a second past the client's estimate: after the pass both
    // stores hold the platform's stamp.
    QVector<TalentCatalogRecord> afterPass;
    ASSERT_TRUE(db.queryTalentCatalogs(owner, afterPass, false));
    const auto stored = std::find_if(afterPass.begin(), afterPass.end(),
                                     [&](const TalentCatalogRecord& c) { return c.id == local.id; });
    ASSERT_NE(afterPass.end(), stored);
    EXPECT_EQ(stored->lastModifyTime, uploaded->lastModifyTime);

    // Second round: a relation moved here, newer than the server's, goes up;
    // a catalogue renamed by another client comes down.
    TalentCatalogPoolRecord moved = relations.begin()->second;
    moved.tcId = local.id;
    moved.lastModifyTime = "2030-01-01 00:00:00";
    moved.delFlag = "0";
    ASSERT_TRUE(db.savePoolResumes({moved}));
    TalentCatalogRecord renamed = catalogById["k0000000-0000-4000-8000-000000000002"];
    renamed.catalogName = "改名";
    renamed.lastModifyTime = "2030-01-02 00:00:00";
    renamed.lastModifyBy = "other-client";
    renamed.opFlag = 'U';
    ASSERT_TRUE(calls->syncCall().updateCatalogs(kOwner, {renamed}));

    ASSERT_EQ(0, center->syncUserData(nullptr, recordProgress));
    QVector<TalentCatalogPoolRecord> serverRelations;
    ASSERT_TRUE(calls->syncCall().queryResumeIdsList(kOwner, serverRelations));
    bool found = false;
    for (const auto& r : serverRelations) {
        if (r.id != moved.id)
            continue;
        found = true;
        EXPECT_EQ(local.id, r.tcId);
        EXPECT_EQ("2030-01-01 00:00:00", r.lastModifyTime);
    }
    EXPECT_TRUE(found);
    localCatalogs.clear();
    ASSERT_TRUE(db.queryTalentCatalogs(owner, localCatalogs, false));
    bool renamedLocally = false;
    for (const auto& c : localCatalogs)
        renamedLocally |= c.id == renamed.id && c.catalogName == "改名";
    EXPECT_TRUE(renamedLocally);
}

// A local copy of the root catalogue stamped later than the platform's
// (a platform that moved to a zone behind keeps its times as the same
// moments, so the copy's wall time reads later) goes up with its empty
// father: the platform takes it as the root, and the run completes.
TEST_F(CallsStandin, TheRootCatalogueSentBackStaysTheRoot)
{
    QString message;
    ASSERT_EQ(0, loginOnline("hr_demo", "demo1234", message)) << message.toStdString();
    ASSERT_EQ(0, center->syncUserData(nullptr, recordProgress));
    LocalDbOpt& db = center->localDb();
    const QString owner = QString::fromUtf8(kOwner);
    const std::string rootId = "k0000000-0000-4000-8000-000000000001";
    QVector<TalentCatalogRecord> localCatalogs;
    ASSERT_TRUE(db.queryTalentCatalogs(owner, localCatalogs, false));
    auto root = std::find_if(localCatalogs.begin(), localCatalogs.end(),
                             [&](const TalentCatalogRecord& c) { return c.id == rootId; });
    ASSERT_NE(localCatalogs.end(), root);
    ASSERT_TRUE(root->fatherCatalogId.empty());
    TalentCatalogRecord later = *root;
    later.lastModifyTime = "2030-01-01 08:00:00";
    ASSERT_TRUE(db.saveTalentCatalogs({later}));

    g_progress.clear();
    ASSERT_EQ(0, center->syncUserData(nullptr, recordProgress));
    ASSERT_FALSE(g_progress.isEmpty());
    EXPECT_FALSE(g_progress.last().contains(QStringLiteral("未能同步"))) << g_progress.last().toStdString();

    QVector<TalentCatalogRecord> serverCatalogs;
    ASSERT_TRUE(calls->syncCall().queryCatalogs(kOwner, serverCatalogs));
    const auto onServer = std::find_if(serverCatalogs.begin(), serverCatalogs.end(),
                                       [&](const TalentCatalogRecord& c) { return c.id == rootId; });
    ASSERT_NE(serverCatalogs.end(), onServer);
    EXPECT_EQ("2030-01-01 08:00:00", onServer->lastModifyTime);
    EXPECT_TRUE(onServer->fatherCatalogId.empty()) << onServer->fatherCatalogId;
    // Still the root: its children are live under it.
    TalentCatalogRecord child;
    child.catalogName = "根下";
    child.fatherCatalogId = rootId;
    EXPECT_EQ(0, center->saveTalentCatalog(child));
    g_progress.clear();
    ASSERT_EQ(0, center->syncUserData(nullptr, recordProgress));
    EXPECT_FALSE(g_progress.last().contains(QStringLiteral("未能同步"))) << g_progress.last().toStdString();
}

TEST_F(CallsStandin, UserInformationCallsOnTheSeedData)
{
    // The calls as the client makes them: after the login, which puts the
    // user's name into every later request.
    QString loginMessage;
    ASSERT_EQ(0, loginOnline("hr_demo", "demo1234", loginMessage)) << loginMessage.toStdString();
    UserInfoCall& info = calls->userInfoCall();
    std::string takeOffice;
    ASSERT_TRUE(info.getNewestTakeOfficeRecord(kOwner, takeOffice));
    EXPECT_EQ("t0000000-0000-4000-8000-000000000001", takeOffice);
    // The administrator of a member's group, asked by the member; another
    // user's is refused.
    EXPECT_EQ("", info.findUserGroupAdminId("h0000000-0000-4000-8000-000000000002"));
    ASSERT_TRUE(qk::test::loginAs(s_server->url("/"), "hr_chen"));
    EXPECT_EQ(kOwner, info.findUserGroupAdminId("h0000000-0000-4000-8000-000000000002"));
    QString relogin;
    ASSERT_EQ(0, loginOnline("hr_demo", "demo1234", relogin)) << relogin.toStdString();
    EXPECT_EQ("QK-10001", info.getQkCompanyId("c0000000-0000-4000-8000-000000000001"));

    CompanyRecord company;
    ASSERT_TRUE(info.getLastOfficeCompany(kOwner, company));
    EXPECT_EQ("示例科技有限公司", company.companyName);
    ASSERT_TRUE(info.getCompanyLabelVo(company.id, company.companyWelfares));
    ASSERT_FALSE(company.companyWelfares.empty());
    EXPECT_EQ("五险一金", company.companyWelfares[0].name);
    company.companyName = "新名字 &amp; 公司";
    ASSERT_TRUE(info.saveLastCompany(kOwner, company));
    CompanyRecord again;
    ASSERT_TRUE(info.getLastOfficeCompany(kOwner, again));
    EXPECT_EQ("新名字 &amp; 公司", again.companyName) << "stored plain, escaped once on the way back";

    double credits = -1;
    ASSERT_TRUE(info.getUserCredits(kOwner, credits));
    EXPECT_DOUBLE_EQ(500, credits);
    EXPECT_TRUE(info.purchaseCredits("hr_demo", 25));
    ASSERT_TRUE(info.getUserCredits(kOwner, credits));
    EXPECT_DOUBLE_EQ(525, credits);
    EXPECT_EQ(4, info.getPurchaseResumeCount(kOwner));

    SearcherQueryParam page;
    page.pageNo = 1;
    QVector<ReceiveMessageRecord> notices;
    ASSERT_TRUE(info.getSystemNotice(kOwner, "2024-03-01", "2024-03-06", page, notices));
    ASSERT_EQ(2, notices.size());
    EXPECT_EQ("简历交换邀请", notices[0].title);
    EXPECT_EQ(2, page.totalCount);
    int count = -1;
    ASSERT_TRUE(info.getSystemNoticeCount(kOwner, count));
    EXPECT_GE(count, 0);

    FriendNewPositionMessageRecord message;
    ASSERT_TRUE(info.getNewMessage(kOwner, message));
    EXPECT_EQ("赵强", message.friendName);

    SearcherQueryParam resumePage;
    resumePage.pageNo = 1;
    resumePage.pageSize = 10;
    QVector<ResumeRecord> exchanged(1); // appended to
    ASSERT_TRUE(info.findExcangeResumes(kOwner, resumePage, exchanged));
    EXPECT_EQ(33, resumePage.totalCount);
    ASSERT_EQ(11, exchanged.size()); // one before, a page of ten appended
    bool named = false;
    for (const ResumeRecord& r : exchanged)
        named |= r.resumeName == "刘洋的简历";
    EXPECT_TRUE(named);

    ExcangeResumeParameterRecord parameter;
    parameter.hrId = kOwner;
    parameter.resId = "r0000000-0000-4000-8000-000000000001;r-missing";
    QVector<ExchangeResumeRecord> results;
    ASSERT_TRUE(info.exchangeShareResumes(kOwner, parameter, {}, results));
    ASSERT_EQ(2, results.size());
    EXPECT_EQ("失败", results[1].status);
    EXPECT_EQ("简历不存在", results[1].failureCause);

    // The operations kept without a caller still go through.
    for (auto op :
         {&UserInfoCall::getUserBalanceCash, &UserInfoCall::checkCredits, &UserInfoCall::findCanSearch,
          &UserInfoCall::findPendingApplyPay, &UserInfoCall::findApplyPayDetail, &UserInfoCall::getGroupMemberArray})
        EXPECT_TRUE((info.*op)());
}

// The id the server gives the company reaches the data center's company and
// the caller's record.
TEST_F(CallsStandin, SavingTheCompanyKeepsTheServersId)
{
    QString message;
    ASSERT_EQ(0, loginOnline("hr_demo", "demo1234", message)) << message.toStdString();
    // As the main window does after the login: the pictures the company has
    // on the server are then not uploaded again.
    ASSERT_EQ(0, center->loadCompanyInfo());
    CompanyRecord company;
    ASSERT_TRUE(calls->userInfoCall().getLastOfficeCompany(kOwner, company));
    ASSERT_TRUE(calls->userInfoCall().getCompanyLabelVo(company.id, company.companyWelfares));
    const std::string serverId = company.id;
    ASSERT_FALSE(serverId.empty());
    company.id.clear();

    ASSERT_EQ(0, center->saveCompanyInfo(company));
    EXPECT_EQ(serverId, company.id);
    EXPECT_EQ(serverId, center->loginUserRecord()->company.id);
}

// The relation list read as it arrives: the relations of the whole list in
// its order, and a digest of the answer that the digest alone gives too,
// which stays while the list does and changes with it. Asked with the
// digest of the list it holds, the client is told the list is unchanged
// instead of being sent it (what it gets back is what it named, unread);
// a relation stored by a client, or a pool row another service writes,
// makes the list come again. A list longer than the client takes is
// refused and says why. Within KeepConnections the calls of a thread go
// over one kept connection.
TEST_F(CallsStandin, RelationListReadAsItArrivesWithItsDigest)
{
    QString message;
    ASSERT_EQ(0, loginOnline("hr_demo", "demo1234", message)) << message.toStdString();
    SyncCall& sync = calls->syncCall();
    QVector<TalentCatalogPoolRecord> whole;
    ASSERT_TRUE(sync.queryResumeIdsList(kOwner, whole));
    ASSERT_GT(whole.size(), 30);
    QVector<TalentCatalogPoolRecord> streamed;
    std::string digest;
    ASSERT_TRUE(sync.streamResumeIds(
        kOwner, [&](TalentCatalogPoolRecord& r) { streamed << r; }, &digest));
    ASSERT_EQ(streamed.size(), whole.size());
    for (int i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(streamed[i].id, whole[i].id);
        EXPECT_EQ(streamed[i].resId, whole[i].resId);
        EXPECT_EQ(streamed[i].lastModifyTime, whole[i].lastModifyTime);
        EXPECT_EQ(streamed[i].opFlag, whole[i].opFlag);
    }
    std::string unread;
    ASSERT_TRUE(sync.resumeIdsDigest(kOwner, std::string(), unread));
    EXPECT_EQ(unread, digest);
    ASSERT_GT(digest.size(), 32u) << "the body's digest and the list's tag";

    // Named with a body digest the list never had: only an answer that
    // sends no list gives it back as it was named.
    const std::string named = std::string(32, '\0') + digest.substr(32);
    std::string told;
    ASSERT_TRUE(sync.resumeIdsDigest(kOwner, named, told)) << calls->lastCallFailure().toStdString();
    EXPECT_EQ(told, named);

    TalentCatalogPoolRecord changed = whole.first();
    changed.lastModifyTime = "2031-01-01 00:00:00";
    changed.delFlag = "0";
    ASSERT_TRUE(sync.updateResumes(kOwner, {changed}));
    std::string after;
    ASSERT_TRUE(sync.resumeIdsDigest(kOwner, named, after));
    EXPECT_NE(after, digest);
    EXPECT_NE(after.substr(0, 32), named.substr(0, 32)) << "the changed list came whole";

    // A pool row that another service wrote becomes a relation of the list.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pool-row"));
        db.setDatabaseName(s_server->databasePath());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO catalog_resume (catalog_id, resume_id, owner_id, create_time) "
                                          "SELECT c.catalog_id, r.id, c.owner_id, '2031-01-02 00:00:00' "
                                          "FROM catalog_resume c, resume r WHERE c.owner_id = '%1' "
                                          "AND r.id NOT IN (SELECT resume_id FROM catalog_resume WHERE "
                                          "catalog_id = c.catalog_id) LIMIT 1")
                               .arg(QLatin1String(kOwner))))
            << q.lastError().text().toStdString();
        ASSERT_EQ(q.numRowsAffected(), 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pool-row"));
    std::string adopted;
    ASSERT_TRUE(sync.resumeIdsDigest(kOwner, after, adopted));
    EXPECT_NE(adopted.substr(0, 32), after.substr(0, 32));
    QVector<TalentCatalogPoolRecord> grown;
    ASSERT_TRUE(sync.queryResumeIdsList(kOwner, grown));
    EXPECT_EQ(grown.size(), whole.size() + 1);
    after = adopted;

    SyncCall::relationLimit = size_t(whole.size() - 1);
    int taken = 0;
    EXPECT_FALSE(sync.streamResumeIds(kOwner, [&](TalentCatalogPoolRecord&) { ++taken; }));
    SyncCall::relationLimit = SyncCall::kMaxRelations;
    EXPECT_EQ(taken, whole.size() - 1);
    EXPECT_EQ(calls->lastCallFailure(), QString::fromUtf8("服务器发来的数据超出了可接收的上限"));

    const auto localPort = [](struct soap* soap) {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        return getsockname(soap->socket, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? ntohs(address.sin_port)
                                                                                              : 0;
    };
    {
        qk::calls::KeepConnections keep;
        int port = 0;
        for (int i = 0; i < 3; ++i) {
            QVector<TalentCatalogRecord> catalogs;
            ASSERT_TRUE(sync.queryCatalogs(kOwner, catalogs)) << calls->lastCallFailure().toStdString();
            ASSERT_TRUE(sync.resumeIdsDigest(kOwner, after, after)) << calls->lastCallFailure().toStdString();
            QVector<TalentCatalogPoolRecord> relations;
            ASSERT_TRUE(sync.streamResumeIds(kOwner, [&](TalentCatalogPoolRecord& r) { relations << r; }));
            EXPECT_EQ(relations.size(), whole.size() + 1);
            const auto* kept = qk::calls::detail::keptBindings();
            ASSERT_EQ(kept->size(), 1u);
            const int now = localPort(kept->front().context);
            EXPECT_NE(now, 0);
            if (port) {
                EXPECT_EQ(now, port) << "the same connection";
            }
            port = now;
        }
    }
    EXPECT_EQ(qk::calls::detail::keptBindings(), nullptr);
}

// A holder of the list's tag who takes changes is told the list is
// unchanged, or sent only what changed since (removed relations as
// deleted); a tag the platform never gave brings the whole list.
TEST_F(CallsStandin, RelationChangesSinceTheHeldTag)
{
    QString message;
    ASSERT_EQ(0, loginOnline("hr_demo", "demo1234", message)) << message.toStdString();
    SyncCall& sync = calls->syncCall();
    using Answer = SyncCall::ListAnswer;
    QVector<TalentCatalogPoolRecord> got;
    const auto collect = [&](TalentCatalogPoolRecord& r) { got << r; };
    std::string held;
    ASSERT_EQ(sync.streamResumeIdsSince(kOwner, std::string(), collect, &held), Answer::Whole);
    const QVector<TalentCatalogPoolRecord> whole = got;
    ASSERT_GT(whole.size(), 30);
    ASSERT_GT(held.size(), 32u);

    got.clear();
    std::string now;
    bool toldChanges = true;
    EXPECT_EQ(sync.streamResumeIdsSince(kOwner, held, collect, &now, [&](bool c) { toldChanges = c; }),
              Answer::Unchanged);
    EXPECT_TRUE(got.isEmpty());
    EXPECT_EQ(now, held);

    // One relation changed, another replaced by a relation of the same
    // catalogue and resume under a new id.
    TalentCatalogPoolRecord changed = whole[0];
    changed.lastModifyTime = "2032-01-01 00:00:00";
    changed.delFlag = "0";
    TalentCatalogPoolRecord replaced = whole[1];
    replaced.id = "q9999999-0000-4000-9000-000000000001";
    replaced.lastModifyTime = "2032-01-01 00:00:00";
    replaced.delFlag = "0";
    ASSERT_TRUE(sync.updateResumes(kOwner, {changed, replaced}));
    ASSERT_EQ(sync.streamResumeIdsSince(kOwner, held, collect, &now, [&](bool c) { toldChanges = c; }),
              Answer::Changes);
    EXPECT_TRUE(toldChanges);
    std::map<std::string, TalentCatalogPoolRecord> byId;
    for (const auto& r : got)
        byId[r.id] = r;
    EXPECT_EQ(byId.size(), 3u);
    EXPECT_EQ(byId[changed.id].lastModifyTime, "2032-01-01 00:00:00");
    EXPECT_EQ(byId[replaced.id].opFlag, 'U');
    EXPECT_EQ(byId[whole[1].id].opFlag, 'D') << "the relation it replaced, gone";
    EXPECT_EQ(byId[whole[1].id].resId, whole[1].resId);
    EXPECT_NE(now, held);

    // From the new tag: nothing changed since.
    got.clear();
    std::string later;
    EXPECT_EQ(sync.streamResumeIdsSince(kOwner, now, collect, &later), Answer::Unchanged);

    // A tag of no list of this platform: the whole list, told as such.
    got.clear();
    const std::string foreign = std::string(32, '\0') + "\"0123abcd-1\"";
    EXPECT_EQ(sync.streamResumeIdsSince(kOwner, foreign, collect, &later, [&](bool c) { toldChanges = c; }),
              Answer::Whole);
    EXPECT_FALSE(toldChanges);
    EXPECT_EQ(got.size(), whole.size());
}

// Answers longer than the runtime's buffer, read whole or only for their
// digest, leave a kept connection ready for the next call. (Last: it grows
// the suite's pool.)
TEST_F(CallsStandin, LongAnswersLeaveAKeptConnectionReady)
{
    QString message;
    ASSERT_EQ(0, loginOnline("hr_demo", "demo1234", message)) << message.toStdString();
    ASSERT_TRUE(s_server->growDemoPool(2000));
    SyncCall& sync = calls->syncCall();
    qk::calls::KeepConnections keep;
    std::string first;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QVector<TalentCatalogRecord> catalogs;
        ASSERT_TRUE(sync.queryCatalogs(kOwner, catalogs)) << calls->lastCallFailure().toStdString();
        std::string unread, read;
        ASSERT_TRUE(sync.resumeIdsDigest(kOwner, std::string(), unread)) << calls->lastCallFailure().toStdString();
        int n = 0;
        ASSERT_TRUE(sync.streamResumeIds(
            kOwner, [&](TalentCatalogPoolRecord&) { ++n; }, &read))
            << calls->lastCallFailure().toStdString();
        EXPECT_GE(n, 2000);
        EXPECT_EQ(read, unread);
        if (i == 0)
            first = read;
        EXPECT_EQ(read, first);
    }
}

namespace {

// A data center logged in to a stand-in of its own, which the test restarts
// or logs in to elsewhere.
class SessionLossStandin : public qk::test::CenterStandin
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(prepareAppDir(server));
        ASSERT_TRUE(app.writeFile(QStringLiteral("ini/system.ini"),
                                  (server.endpointSettings() + QStringLiteral("version=1.0\n")).toUtf8()));
        ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    }

    // Several calls at once, as the window's jobs and pages make them.
    std::vector<int> checksAtOnce(int count)
    {
        std::vector<int> results(count, -1);
        std::vector<std::thread> threads;
        for (int i = 0; i < count; ++i)
            threads.emplace_back([this, &results, i] { results[i] = center->checkServerConnection(); });
        for (std::thread& t : threads)
            t.join();
        return results;
    }

    qk::test::StandinProcess server;
};

} // namespace

// The platform restarted on the same database has forgotten every session:
// the client logs in again by itself, once for all the calls that were
// refused together, and they and the synchronisation pass go through.
TEST_F(SessionLossStandin, RestartedPlatformIsLoggedInToAgainOnce)
{
    const std::string before = *qk::soap::sessionProof();
    ASSERT_TRUE(server.restart()) << server.errorOutput().constData();
    for (int result : checksAtOnce(6))
        EXPECT_EQ(0, result) << "a call after the restart";
    EXPECT_EQ(1, center->sessionRenewals());
    ASSERT_NE(nullptr, qk::soap::sessionProof());
    EXPECT_NE(before, *qk::soap::sessionProof());
    EXPECT_EQ(0, center->syncUserData(nullptr, nullptr)) << center->getLastError().toStdString();

    // Restarted again: renewed again, as each lost session is renewed once.
    ASSERT_TRUE(server.restart()) << server.errorOutput().constData();
    EXPECT_EQ(0, center->checkServerConnection());
    EXPECT_EQ(2, center->sessionRenewals());
}

// A renewal the platform refuses (the password was changed meanwhile) is not
// tried again for every call: the calls fail as refused, said as a password
// changed elsewhere (never as an unstable network), and no login storm
// follows.
TEST_F(SessionLossStandin, RefusedRenewalIsNotTriedAgain)
{
    center->loginUserRecord()->user.password = "changed-elsewhere";
    ASSERT_TRUE(server.restart()) << server.errorOutput().constData();
    for (int result : checksAtOnce(4))
        EXPECT_EQ(5, result);
    EXPECT_EQ(5, center->checkServerConnection());
    EXPECT_TRUE(center->passwordChangedElsewhere());
    EXPECT_EQ(0, center->sessionRenewals());
}

// Ten newer logins of the account elsewhere end this client's session: the
// platform says so apart from a session it does not know, the client does not
// log in again over the newer login, and says what happened.
TEST_F(SessionLossStandin, SessionEndedByNewerLoginsIsToldAndNotRenewed)
{
    const std::string own = *qk::soap::sessionProof();
    const std::string url = server.url(kAccountPath);
    for (int i = 0; i < 10; ++i)
        ASSERT_FALSE(qk::test::sessionOf(url, "hr_demo").empty());
    EXPECT_EQ(3, center->checkServerConnection());
    EXPECT_EQ(0, center->sessionRenewals());
    EXPECT_EQ(own, *qk::soap::sessionProof()) << "no login of its own over the newer ones";
    EXPECT_EQ(1, center->syncUserData(nullptr, nullptr));
    EXPECT_TRUE(center->getLastError().contains(QStringLiteral("您的账号在别处登录")))
        << center->getLastError().toStdString();
}

// Ended for newer logins, then the platform restarts on its database: the
// client still says the account is in use elsewhere and logs in to nothing
// by itself, whether the platform kept that it ended the session or, keeping
// it only in memory, calls it unknown now.
TEST_F(SessionLossStandin, SessionEndedByNewerLoginsStaysEndedAcrossARestart)
{
    const std::string own = *qk::soap::sessionProof();
    const std::string url = server.url(kAccountPath);
    for (int i = 0; i < 10; ++i)
        ASSERT_FALSE(qk::test::sessionOf(url, "hr_demo").empty());
    ASSERT_EQ(3, center->checkServerConnection());
    for (const bool forgotten : {false, true}) {
        SCOPED_TRACE(forgotten ? "the platform forgot the ended session" : "the platform kept it");
        if (forgotten) {
            server.stop();
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ended"));
            db.setDatabaseName(server.databasePath());
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM session_ended"))) << q.lastError().text().toStdString();
            q.finish();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("ended"));
        }
        ASSERT_TRUE(server.restart()) << server.errorOutput().constData();
        // What the platform itself answered this thread's last call.
        EXPECT_EQ(3, center->checkServerConnection());
        EXPECT_NE(forgotten, qk::calls::lastFailure().detail.find(qk::soap::kSessionEndedFault) != std::string::npos)
            << qk::calls::lastFailure().detail;
        for (int result : checksAtOnce(4))
            EXPECT_EQ(3, result);
        EXPECT_EQ(0, center->sessionRenewals());
        EXPECT_EQ(own, *qk::soap::sessionProof()) << "no login of its own over the newer ones";
    }
}

namespace {
class PausedPlatform : public SessionLossStandin
{
protected:
    void TearDown() override
    {
        ::kill(pid_t(server.pid()), SIGCONT);
        qk::soap::setOverdueFloorForTests(3000);
    }
};
} // namespace

// Whether the platform answers follows it within its usual answer time:
// paused, a call waiting past it says so while it still waits, and the
// answer after the pause says it answers again; stopped, the first refused
// call says so, and back on its port, the first answer.
TEST_F(PausedPlatform, WhetherThePlatformAnswersFollowsItWithinItsUsualTime)
{
    qk::soap::forgetAnswerTimesForTests();
    qk::soap::setOverdueFloorForTests(300);
    for (int i = 0; i < 3; ++i)
        center->getSystemNoticeCount();
    ASSERT_TRUE(center->platformAnswering());

    ASSERT_EQ(0, ::kill(pid_t(server.pid()), SIGSTOP));
    std::atomic<bool> done{false};
    std::thread call([&] {
        center->getSystemNoticeCount();
        done = true;
    });
    EXPECT_TRUE(waitUntil([&] { return !center->platformAnswering(); }, 30000));
    EXPECT_FALSE(done) << "told while the call still waits";
    ASSERT_EQ(0, ::kill(pid_t(server.pid()), SIGCONT));
    call.join();
    EXPECT_TRUE(center->platformAnswering());

    server.stop();
    EXPECT_EQ(2, center->checkServerConnection());
    EXPECT_FALSE(center->platformAnswering());
    ASSERT_TRUE(server.restart()) << server.errorOutput().constData();
    EXPECT_EQ(0, center->checkServerConnection());
    EXPECT_TRUE(center->platformAnswering());
}

// A worker asked to stop while the platform is silent: its own call ends
// at once, said to be stopped, and its next call does not go; another
// thread's call waits on and takes its answer, and the platform is not said
// to be silent for the stopped one.
TEST_F(PausedPlatform, AStoppedWorkersCallEndsAndNoOtherThreadsCall)
{
    qk::soap::forgetAnswerTimesForTests();
    qk::soap::setOverdueFloorForTests(300);
    ASSERT_EQ(0, ::kill(pid_t(server.pid()), SIGSTOP));
    std::atomic<bool> stop{false};
    std::atomic<int> asked{0};
    std::atomic<bool> stoppedDone{false};
    std::atomic<bool> otherDone{false};
    int nextResult = -1;
    bool saidStopped = false, saidUnanswered = false, nextStopped = false, nextUnanswered = true;
    bool otherStopped = true, otherUnanswered = true;
    QString reason, nextReason;
    // Both wait for the platform as long as their limit lets them (not the
    // short probe of checkServerConnection).
    std::thread other([&] {
        center->getSystemNoticeCount();
        otherStopped = center->lastPlatformCallStopped();
        otherUnanswered = center->serviceCalls()->lastCallUnanswered();
        otherDone = true;
    });
    ASSERT_TRUE(waitUntil([&] { return !center->platformAnswering(); }, 30000)) << "the other call waits";
    std::thread stopped([&] {
        const std::shared_ptr<void> cut = center->stopPlatformCallsWhen([&] {
            ++asked;
            return stop.load();
        });
        center->getSystemNoticeCount();
        saidStopped = center->lastPlatformCallStopped();
        saidUnanswered = center->serviceCalls()->lastCallUnanswered();
        reason = center->lastCallReason();
        nextResult = center->checkServerConnection();
        nextStopped = center->lastPlatformCallStopped();
        nextUnanswered = center->serviceCalls()->lastCallUnanswered();
        nextReason = center->lastCallReason();
        stoppedDone = true;
    });
    // Asked again and again: the call has gone out and waits for its answer.
    ASSERT_TRUE(waitUntil([&] { return asked.load() >= 10; }, 30000));
    stop = true;
    EXPECT_TRUE(waitUntil([&] { return stoppedDone.load(); }, 30000));
    EXPECT_FALSE(otherDone) << "the other thread's call was cut too";
    ASSERT_EQ(0, ::kill(pid_t(server.pid()), SIGCONT));
    other.join();
    stopped.join();
    EXPECT_TRUE(saidStopped);
    // Its request went: what it asked is unknown, never called off.
    EXPECT_TRUE(saidUnanswered);
    EXPECT_EQ(QStringLiteral("操作已中止，不知道平台是否已执行"), reason);
    EXPECT_EQ(2, nextResult);
    EXPECT_TRUE(nextStopped);
    EXPECT_FALSE(nextUnanswered) << "nothing of the next call went";
    EXPECT_EQ(QStringLiteral("操作已取消"), nextReason);
    EXPECT_FALSE(otherStopped);
    EXPECT_FALSE(otherUnanswered) << "the other call took its answer";
    EXPECT_TRUE(center->platformAnswering());
    // Without the stop, this thread's calls go as ever.
    EXPECT_EQ(0, center->checkServerConnection());
    EXPECT_FALSE(center->lastPlatformCallStopped());
}

// A write stopped while the platform is silent may still be carried out,
// and it is: its worker is told the outcome is unknown, never that it
// failed, and its read-back settles nothing.
TEST_F(PausedPlatform, AStoppedWriteIsUnknownAndMayStillLand)
{
    const QString id = QStringLiteral("p0000000-0000-4000-8000-000000000001");
    PositionRecord before;
    ASSERT_EQ(0, center->findPosition(id, before));
    ASSERT_NE("3", before.positionStatus);
    qk::soap::forgetAnswerTimesForTests();
    qk::soap::setOverdueFloorForTests(300);
    ASSERT_EQ(0, ::kill(pid_t(server.pid()), SIGSTOP));
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    int result = -1;
    std::thread worker([&] {
        const std::shared_ptr<void> cut = center->stopPlatformCallsWhen([&] { return stop.load(); });
        result = center->endPosition(id);
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return !center->platformAnswering(); }, 30000)) << "the write waits";
    stop = true;
    EXPECT_TRUE(waitUntil([&] { return done.load(); }, 30000));
    ASSERT_EQ(0, ::kill(pid_t(server.pid()), SIGCONT));
    worker.join();
    EXPECT_EQ(int(ResultUnanswered), result);
    EXPECT_TRUE(waitUntil(
        [&] {
            PositionRecord now;
            return center->findPosition(id, now) == 0 && now.positionStatus == "3";
        },
        30000))
        << "the stopped write did land";
}

// Quitting with the platform paused: the call waiting for it ends at once,
// unanswered, nothing new goes, and the logout gives up within its own
// bound, well within the I/O time-out: nothing keeps the program alive.
TEST_F(PausedPlatform, AtTheProgramsEndNothingWaitsForASilentPlatform)
{
    qk::soap::forgetAnswerTimesForTests();
    qk::soap::setOverdueFloorForTests(300);
    ASSERT_EQ(0, ::kill(pid_t(server.pid()), SIGSTOP));
    std::atomic<bool> done{false};
    std::atomic<bool> unanswered{false};
    std::thread call([&] {
        center->getSystemNoticeCount();
        unanswered = qk::calls::lastFailure().unanswered;
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return !center->platformAnswering(); }, 30000)) << "the call waits";
    center->endPlatformCalls();
    EXPECT_TRUE(waitUntil([&] { return done.load(); }, 30000));
    EXPECT_TRUE(unanswered) << "it may have reached the platform";
    EXPECT_EQ(2, center->checkServerConnection()) << "nothing new goes";

    std::atomic<bool> shut{false};
    std::thread end([&] {
        center->shutdown();
        shut = true;
    });
    EXPECT_TRUE(waitUntil([&] { return shut.load(); }, 30000));
    if (!done || !shut)
        ::kill(pid_t(server.pid()), SIGCONT);
    call.join();
    end.join();
}
