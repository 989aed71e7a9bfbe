#include "convert/OtherRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/SocialRecords.h"
#include "data/SharedHelpers.h"
#include "data/center/ConfigOpt.h"
#include "data/localdb/LocalDbOpt.h"
#include "tests/data/center/DataCenterFixture.h"
#include "tests/data/center/FakeGroups.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

QString storedAccountPassword(const QString& dbFile, const QString& accountName)
{
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "probe");
        db.setDatabaseName(dbFile);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare("SELECT password FROM QK_Account_Info WHERE account_name = ?");
            q.addBindValue(accountName);
            if (q.exec() && q.next())
                value = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("probe");
    return value;
}

struct Report
{
    int percent;
    QString count;
    QString message;
};
QVector<Report> g_reports;
void recordReport(QObject*, int percent, const QString& count, const QString& message)
{
    g_reports.append({percent, count, message});
}

} // namespace

TEST(DataCenterStart, MissingDatabaseFailsWithItsMessage)
{
    TempAppDir app; // no database file, no settings
    FakeCalls calls;
    TestCenter center;
    center.setServiceCalls(&calls);
    EXPECT_EQ(center.init(), -1);
    EXPECT_EQ(center.getLastError(), QString::fromUtf8("本地数据库加载异常!"));
}

TEST_F(DataCenterTest, StartsWithoutSettingsAndWithTheServerDown)
{
    calls.configUp = false;
    restart(&calls);
    // Nothing asked of the platform at a start (on the GUI thread): the
    // login reads its configuration.
    EXPECT_EQ(calls.count("getHrClientSystemConfig"), 0);
    EXPECT_EQ(center->getConfigValue("UserInfoService"), "");
    EXPECT_EQ(center->getLoginMode(), LoginModeNone);

    // Without a server call layer at all start-up works too.
    restart(nullptr);
    EXPECT_EQ(center->getLoginMode(), LoginModeNone);
}

TEST_F(DataCenterTest, RemoteMethodsAreUnavailableBeforeLogin)
{
    calls.calls.clear();
    g_reports.clear();
    UserRecord user;
    CompanyRecord company;
    QVector<QString> paths;
    EXPECT_EQ(center->getLoginUser(), nullptr);
    EXPECT_EQ(center->getUserCredits(), 0);
    EXPECT_EQ(center->getSystemNoticeCount(), 0);
    EXPECT_EQ(center->saveUser(user), -1);
    EXPECT_EQ(center->modifyPassword("x"), -1);
    EXPECT_EQ(center->loadCompanyInfo(), -1);
    EXPECT_EQ(center->saveCompanyInfo(company), -1);
    EXPECT_EQ(center->getLastOfficeCompany("", company), -1);
    EXPECT_EQ(center->getQkCompanyId(), "");
    EXPECT_EQ(center->checkServerConnection(), 1);
    EXPECT_EQ(center->syncUserData(nullptr, recordReport), -1);
    EXPECT_EQ(center->getPrintDocument({}, paths), -1);
    EXPECT_EQ(center->getRecommendResumeMessage("2030-01-01"), "");
    EXPECT_FALSE(center->isGroupMemberUser());
    EXPECT_FALSE(center->isUnderGroupAdmin());
    EXPECT_TRUE(calls.calls.isEmpty()) << calls.calls.join(",").toStdString();
    EXPECT_TRUE(g_reports.isEmpty());
}

TEST_F(DataCenterTest, OnlineLoginResults)
{
    struct Case
    {
        const char* name;
        bool configUp;
        int code;
        int expected;
        const char* message;
    };
    const Case cases[] = {
        {"configuration service down", false, 0, -1,
         "平台服务器连接异常!在本机在线登录过的账号可以选择离线登录，使用本机保存的数据。"},
        {"network failure", true, 2, 2, "网络不稳定!"},
        {"not a recruiter account", true, 3, 3, "账号或密码错误!"},
        {"not activated", true, 4, 4, "账号未激活!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCalls fake;
        fake.account = sampleAccount();
        fake.configUp = c.configUp;
        fake.loginCode = c.code;
        restart(&fake);
        fake.calls.clear();
        center->setLoginMode(LoginModeOnline);
        QString message;
        EXPECT_EQ(center->login("hr01", "pw", message), c.expected);
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        EXPECT_EQ(fake.count("accountLoginUser"), c.configUp ? 1 : 0);
        EXPECT_EQ(storedAccountPassword(app.filePath("qk_db_local.db"), "hr01"), "");
        if (c.code == 4) {
            // The refused answer's account receives the activation mail.
            EXPECT_EQ(center->sendActivateEmail(), 0);
            EXPECT_EQ(fake.activationId, "acc-00000000000000000001");
            EXPECT_EQ(fake.activationEmail, "hr01@example.com");
        }
    }
}

TEST_F(DataCenterTest, OnlineLoginFillsTheUserAndStoresOnlyAProtectedPassword)
{
    calls.loginMessage = "";
    loginOnline();
    const LoginUserRecord* rec = center->loginUserRecord();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->user.password, "right-pw");
    EXPECT_EQ(rec->user.companyId, "tor-1");  // newest take-office record
    EXPECT_EQ(rec->user.dataOwnerId, "hr-1"); // an ordinary user owns his data
    EXPECT_EQ(calls.loginName, "hr01");
    EXPECT_FALSE(center->isGroupMemberUser());
    EXPECT_FALSE(center->isUnderGroupAdmin());
    EXPECT_EQ(center->checkServerConnection(), 0);
    calls.serverTime.clear();
    EXPECT_EQ(center->checkServerConnection(), 2);

    // The recommendation message of the day, through the push group.
    EXPECT_EQ(center->getRecommendResumeMessage("2030-01-01"), "") << "no push group";
    FakePushCalls push;
    calls.pushPositions = &push;
    EXPECT_EQ(center->getRecommendResumeMessage("2030-01-01"), QString::fromUtf8("有3份推荐简历"));
    EXPECT_EQ(push.asked, QStringList{"getRecommendResumeMessage acc-00000000000000000001 2030-01-01"});
    push.up = false;
    EXPECT_EQ(center->getRecommendResumeMessage("2030-01-01"), "");
    calls.pushPositions = nullptr;

    // Logging out (the program's shutdown) drops the user-name header.
    EXPECT_EQ(center->shutdown(), 1);
    EXPECT_EQ(calls.headerClears, 1);

    const QString stored = storedAccountPassword(app.filePath("qk_db_local.db"), "hr01");
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("right-pw"));
}

TEST_F(DataCenterTest, GroupMemberDataBelongsToTheAdministrator)
{
    calls.account.userInfoVo.userType = "2";
    loginOnline();
    EXPECT_EQ(center->loginUserRecord()->user.dataOwnerId, "admin-hr");
    EXPECT_TRUE(center->isGroupMemberUser());
    EXPECT_TRUE(center->isUnderGroupAdmin());

    // Failed follow-up calls do not fail the login.
    FakeCalls failing;
    failing.account = calls.account;
    failing.groupAdminId.clear();
    failing.takeOfficeId.clear();
    restart(&failing);
    center->setLoginMode(LoginModeOnline);
    QString message;
    ASSERT_EQ(center->login("hr01", "pw", message), 0);
    EXPECT_EQ(center->loginUserRecord()->user.dataOwnerId, "");
    EXPECT_EQ(center->loginUserRecord()->user.companyId, "tor-from-answer");
}

TEST_F(DataCenterTest, OfflineLoginAgainstTheAccountSavedOnline)
{
    loginOnline();
    FakeCalls offlineCalls;
    restart(&offlineCalls);
    offlineCalls.calls.clear();
    center->setLoginMode(LoginModeOffline);

    QString message = "untouched";
    EXPECT_EQ(center->login("hr01", "wrong-pw", message), -1);
    EXPECT_EQ(message, QString::fromUtf8("用户名或密码错误!"));
    EXPECT_EQ(center->login("nobody", "right-pw", message), -1);

    message = "untouched";
    ASSERT_EQ(center->login("hr01", "right-pw", message), 0);
    EXPECT_EQ(message, "untouched");
    const LoginUserRecord* rec = center->getLoginUser();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->user.accountName, "hr01");
    EXPECT_EQ(rec->user.userInfoVo.id, "hr-1");

    // Offline: every remote method is unavailable and calls nothing; local
    // methods work.
    g_reports.clear();
    UserRecord user = rec->user;
    QVector<QString> paths;
    EXPECT_EQ(center->getUserCredits(), 0);
    EXPECT_EQ(center->saveUser(user), -1);
    EXPECT_EQ(center->modifyPassword("n"), -1);
    EXPECT_EQ(center->checkServerConnection(), 1);
    EXPECT_EQ(center->syncUserData(nullptr, recordReport), -1);
    EXPECT_EQ(center->getPrintDocument({}, paths), -1);
    EXPECT_EQ(center->getQkCompanyId(), "");
    EXPECT_EQ(center->getRecommendResumeMessage("2030-01-01"), "");
    EXPECT_EQ(center->loadCompanyInfo(), 0);
    EXPECT_TRUE(offlineCalls.calls.isEmpty()) << offlineCalls.calls.join(",").toStdString();
    EXPECT_TRUE(g_reports.isEmpty());
    EXPECT_EQ(center->setPersonalConfig("chatState", "away"), 0);
    EXPECT_EQ(center->getPersonalConfig("chatState"), "away");
}

TEST_F(DataCenterTest, CountersKeepTheirLastGoodValue)
{
    loginOnline();
    EXPECT_EQ(center->getUserCredits(), 0); // the fake's balance
    calls.credits = 7.5;
    calls.notices = 3;
    LoginUserRecord* rec = center->getLoginUser();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->user.userInfoVo.credits, 7.5);
    EXPECT_EQ(rec->noticeCount, 3);
    calls.countersUp = false;
    EXPECT_EQ(center->getUserCredits(), 7.5);
    EXPECT_EQ(center->getSystemNoticeCount(), 3);
}

TEST_F(DataCenterTest, RegistrationAndTheLastError)
{
    calls.registerAnswer.errorNumber = "0";
    calls.registerAnswer.uri = "http://activate/x";
    QString answer = "old";
    EXPECT_EQ(center->registerUser("new01", "Nick", "pw", "n@example.com", "ref", answer), 0);
    EXPECT_EQ(answer, "http://activate/x");
    EXPECT_EQ(calls.registered.accountType, "2");
    EXPECT_EQ(calls.registered.userInfoVo.userType, "1");
    EXPECT_EQ(calls.registered.userInfoVo.email, "n@example.com");

    calls.registerAnswer.errorNumber = "17";
    calls.registerAnswer.errorMessage = "账号已存在";
    EXPECT_EQ(center->registerUser("new01", "Nick", "pw", "n@example.com", "", answer), -1);
    EXPECT_EQ(answer, "");
    EXPECT_EQ(center->getLastError(), QString::fromUtf8("账号已存在"));

    calls.registerReached = false;
    EXPECT_EQ(center->registerUser("new02", "N", "pw", "e", "", answer), -1);
    EXPECT_EQ(center->getLastError(), QString::fromUtf8("注册失败!"));

    // A later success does not clear the message.
    calls.registerReached = true;
    calls.registerAnswer.errorNumber = "0";
    EXPECT_EQ(center->registerUser("new03", "N", "pw", "e", "", answer), 0);
    EXPECT_EQ(center->getLastError(), QString::fromUtf8("注册失败!"));
}

TEST_F(DataCenterTest, SavingTheUserAndChangingThePassword)
{
    loginOnline();
    UserRecord edited = center->loginUserRecord()->user;
    edited.nickname = "Renamed";
    edited.password.clear(); // pages do not carry the password
    edited.dataOwnerId.clear();

    calls.saveUserAnswer.errorNumber = "1";
    EXPECT_EQ(center->saveUser(edited), -1);
    EXPECT_EQ(center->getLastError(), QString::fromUtf8("保存失败!"));

    calls.saveUserAnswer.errorNumber = "0";
    ASSERT_EQ(center->saveUser(edited), 0);
    const UserRecord& user = center->loginUserRecord()->user;
    EXPECT_EQ(user.nickname, "Renamed");
    EXPECT_EQ(user.password, "right-pw");
    EXPECT_EQ(user.dataOwnerId, "hr-1");

    calls.modifyOk = false;
    EXPECT_EQ(center->modifyPassword("new-pw"), -1);
    calls.modifyOk = true;
    ASSERT_EQ(center->modifyPassword("new-pw"), 0);
    EXPECT_EQ(calls.modifyOldPassword, "right-pw");

    // The local account row follows the change.
    FakeCalls none;
    restart(&none);
    center->setLoginMode(LoginModeOffline);
    QString message;
    EXPECT_EQ(center->login("hr01", "right-pw", message), -1);
    EXPECT_EQ(center->login("hr01", "new-pw", message), 0);
}

TEST_F(DataCenterTest, SaveTalentCatalogTakesItsTimeFromThePlatformsClock)
{
    TalentCatalogRecord c;
    c.catalogName = "Engineers";
    EXPECT_EQ(center->saveTalentCatalog(c), -1); // no user yet

    FakeTalentpoolCalls talentpool;
    calls.talentpool = &talentpool;
    loginOnline();
    // The clock read at the login: a platform that tells no time now is not asked.
    calls.serverTime.clear();
    const int asked = calls.count("getServerCurrTime");
    ASSERT_EQ(center->saveTalentCatalog(c), 0);
    EXPECT_EQ(c.id.size(), 38u);
    EXPECT_TRUE(onFakePlatformClock(c.lastModifyTime)) << c.lastModifyTime;
    EXPECT_EQ(c.hrId, "hr-1");
    EXPECT_EQ(c.lastModifyBy, "hr-1");
    ASSERT_EQ(talentpool.createdCatalogs.size(), 1);
    EXPECT_EQ(talentpool.createdCatalogs[0].id, c.id);

    // An existing catalogue keeps its data.
    TalentCatalogRecord d;
    d.catalogName = "Sales";
    ASSERT_EQ(center->saveTalentCatalog(d), 0);
    EXPECT_TRUE(onFakePlatformClock(d.lastModifyTime)) << d.lastModifyTime;
    const std::string keptId = c.id, first = c.lastModifyTime;
    c.catalogName = "Engineers (all)";
    ASSERT_EQ(center->saveTalentCatalog(c), 0);
    EXPECT_EQ(c.id, keptId);
    // A change carries the time it was made, so a later synchronisation keeps it.
    EXPECT_TRUE(onFakePlatformClock(c.lastModifyTime)) << c.lastModifyTime;
    EXPECT_GE(c.lastModifyTime, first);
    EXPECT_EQ(calls.count("getServerCurrTime"), asked);

    QVector<TalentCatalogRecord> local;
    center->localDb().queryTalentCatalogs("hr-1", local, true);
    int found = 0;
    for (const TalentCatalogRecord& r : local)
        if (r.id == keptId && r.catalogName == "Engineers (all)")
            ++found;
    EXPECT_EQ(found, 1);
}

TEST_F(DataCenterTest, SettingsThroughTheDataCenter)
{
    app.writeFile("ini/system.ini", "version=2.1.0\nupdatebagpath=/pkg/update.zip\nversionfilepath=/pkg/v.txt\n");
    restart(&calls);
    struct Case
    {
        int id;
        const char* value;
        const char* expected; // what getSetting gives afterwards
    };
    const Case cases[] = {
        {SettingRememberUser, "1", "1"},
        {SettingUser, "hr01", "hr01"},
        {SettingPwd, "remembered pw", "remembered pw"},
        {SettingShowWarmPrompt, "0", "0"},
        {SettingVersion, "2.2.0", "2.2.0"},
        {SettingUpdateBagPath, "/elsewhere", "/pkg/update.zip"}, // read-only
        {SettingVersionFilePath, "/elsewhere", "/pkg/v.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(center->setSetting(c.id, c.value), 0);
        QString out;
        EXPECT_EQ(center->getSetting(c.id, out), 0);
        EXPECT_EQ(out, QString::fromUtf8(c.expected));
    }
    QString out = "unchanged";
    EXPECT_EQ(center->getSetting(12, out), 0);
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(center->setSetting(12, "x"), 0);

    EXPECT_EQ(center->shutdown(), 1);
    QFile dat(app.filePath("ini/user.dat"));
    ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
    EXPECT_FALSE(dat.readAll().contains("remembered pw"));
    restart(&calls);
    for (const Case& c : cases) {
        QString value;
        center->getSetting(c.id, value);
        EXPECT_EQ(value, QString::fromUtf8(c.expected));
    }
}

TEST_F(DataCenterTest, CodeNamesAndCodeLists)
{
    const CodeKind marriage = CodeMarriage; // QK_Code type "1006": 1 未婚, 2 已婚
    struct Case
    {
        const char* codes;
        const char* names;
        const char* pairs;
    };
    const Case cases[] = {
        {"1;;2", "未婚;已婚", "1|未婚;2|已婚"},
        {"1;", "未婚;", "1|未婚;"},
        {";1", "未婚", "1|未婚"},
        {"", "", ""},
        {"1;99", "未婚;99", "1|未婚;|99"},
        // Page-safe texts: the ";" of a character reference is not a separator.
        {"示例&#039;;大学", "示例&#039;;大学", "|示例&#039;;|大学"},
        {"&amp;;1", "&amp;;未婚", "|&amp;;1|未婚"},
        {"a&#x27;;&b;1", "a&#x27;;&b;未婚", "|a&#x27;;|&b;1|未婚"},
        {"R&D;1", "R&D;未婚", "|R&D;1|未婚"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes);
        EXPECT_EQ(center->getCodeNames(marriage, c.codes), QString::fromUtf8(c.names));
        EXPECT_EQ(center->getCodeNamePairs(marriage, c.codes), QString::fromUtf8(c.pairs));
    }
    EXPECT_EQ(center->getCodeName(marriage, ""), "");

    QVector<CodeItem*> list;
    EXPECT_EQ(center->getCodeList(marriage, list), 0);
    EXPECT_FALSE(list.isEmpty());
    QVector<CodeItem*> none;
    EXPECT_EQ(center->getCodeList(CodeKind(9999), none), -1);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(center->getLastError(), "DataOpt_Error");
    EXPECT_EQ(center->loadCodeTables(), 0);

    QString typeName, name;
    EXPECT_EQ(center->findCode("1006", "2", typeName, name), 0);
    EXPECT_EQ(name, QString::fromUtf8("已婚"));
    EXPECT_EQ(typeName, QString::fromUtf8("婚姻状况"));
}

TEST_F(DataCenterTest, LocalOperationsNeedingAUser)
{
    const QString person(20, QLatin1Char('p'));
    const QString group(19, QLatin1Char('g'));
    EXPECT_FALSE(center->isResumeReadRecently("r1"));
    EXPECT_EQ(center->saveResumeReadFlag("r1"), -1);
    EXPECT_EQ(center->setPersonalConfig("k", "v"), -1);
    EXPECT_EQ(center->getPersonalConfig("k"), "");
    EXPECT_EQ(center->deleteChatHistory(person), -1);
    EXPECT_EQ(center->deleteChatHistory(group), 0);

    loginOnline();
    EXPECT_FALSE(center->isResumeReadRecently(""));
    EXPECT_FALSE(center->isResumeReadRecently("r1"));
    EXPECT_EQ(center->saveResumeReadFlag("r1"), 0);
    EXPECT_TRUE(center->isResumeReadRecently("r1"));
    EXPECT_EQ(center->deleteChatHistory(person), 0);
    EXPECT_EQ(center->setPersonalConfig("autoImport", "1"), 0);
    EXPECT_EQ(center->getPersonalConfig("autoImport"), "1");
}

TEST_F(DataCenterTest, ImportMarksChatAndScriptStatements)
{
    EXPECT_FALSE(center->findImportTempData("/in/box", "cv.doc"));
    EXPECT_EQ(center->saveImportTempData("/in/box", "cv.doc"), 0);
    EXPECT_TRUE(center->findImportTempData("/in/box", "cv.doc"));
    EXPECT_FALSE(center->findImportTempData("/other", "cv.doc"));
    // A mark is for its own path only, not for every path it begins.
    EXPECT_FALSE(center->findImportTempData("/in/box", "cv.do"));
    EXPECT_EQ(center->saveImportTempData("/in/box", "a_b%.docx"), 0);
    EXPECT_FALSE(center->findImportTempData("/in/box", "a_b%.doc"));
    EXPECT_FALSE(center->findImportTempData("/in/box", "aXb%.docx"));
    // A file marked is known by its content under another path (its folder
    // renamed), for its own target only; another file is not.
    QTemporaryDir folders;
    ASSERT_TRUE(folders.isValid());
    const auto write = [&](const QString& name, const QByteArray& data) {
        QFile f(folders.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    };
    ASSERT_TRUE(write("a.htm", "<p>甲</p>") && write("b.htm", "<p>乙</p>"));
    EXPECT_EQ(center->saveImportTempData("k1", folders.filePath("a.htm")), 0);
    ASSERT_TRUE(QDir(folders.path()).mkdir("moved"));
    ASSERT_TRUE(QFile::rename(folders.filePath("a.htm"), folders.filePath("moved/a.htm")));
    EXPECT_TRUE(center->findImportTempData("k1", folders.filePath("moved/a.htm")));
    EXPECT_FALSE(center->findImportTempData("k2", folders.filePath("moved/a.htm")));
    EXPECT_FALSE(center->findImportTempData("k1", folders.filePath("b.htm")));

    ChatHistoryRecord m;
    m.fromId = "a";
    m.toId = "b";
    m.detail = "hello 'there'";
    m.createtime = "2030-01-01 10:00:00";
    m.msgType = "1";
    m.personOrGroup = "1";
    m.readFlag = "0";
    m.delFlag = "0";
    EXPECT_EQ(center->saveChatRecord(m), 0);
    QVector<ChatHistoryRecord> found;
    EXPECT_EQ(center->searchChatHistory("a", "b", found, "1", "there"), 0);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].detail, "hello 'there'");

    EXPECT_EQ(center->execScriptStatement("CREATE TABLE IF NOT EXISTS upd_probe (x TEXT)"), 0);
    EXPECT_EQ(center->execScriptStatement("THIS IS NOT SQL"), -1);
}

// The platform's time read at a connection check moves the date that ages
// count to: a machine clock days ahead of the platform makes no one older.
TEST_F(DataCenterTest, AgesCountToThePlatformsDate)
{
    const QDateTime platform = QDateTime::currentDateTime().addDays(-3);
    center->notePlatformTime(platform.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    EXPECT_EQ(platformDate(), platform.date());
    const QString birthday = platform.date().addDays(1).addYears(-30).toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(yearsSinceDate(birthday), QStringLiteral("29"));
    center->notePlatformTime(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    EXPECT_EQ(yearsSinceDate(birthday), QStringLiteral("30"));
}
