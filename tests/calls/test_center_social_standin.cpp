// The data center's sharing, chat, outside-site and notice operations end to
// end: DataCenterOpt with the real call layer, a real local database file
// and the stand-in server over loopback HTTP, with the seeded recruiters
// hr_demo, hr_chen and hr_zhou.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>


#include "CenterStandin.h"
#include "convert/Records.h"
#include "data/SharedHelpers.h"

namespace {

const char* const kDemoResume = "r0000000-0000-4000-8000-000000000001";
const char* const kDemoAccount = "a0000000-0000-4000-8000-000000000001";
const char* const kChenAccount = "a0000000-0000-4000-8000-000000000002";
const char* const kZhouAccount = "a0000000-0000-4000-8000-000000000003";
const char* const kRivalAccount = "a0000000-0000-4000-8000-000000000601";
const char* const kDemoPosition = "p0000000-0000-4000-8000-000000000001";

const qk::test::Endpoint kServices[] = {
    {"AccountInfo", "/common/services/AccountService"},
    {"UserInfoService", "/hr/services/UserInfoService.UserInfoServiceHttpSoap11Endpoint/"},
    {"SystemConfigService", "/hr/services/SystemConfigService.SystemConfigServiceHttpSoap11Endpoint/"},
    {"ShareResumeService", "/hr/services/ShareResumeService"},
    {"ChatService", "/hr/services/ChatService"},
    {"WebBindResumeService", "/hr/services/WebBindResumeService"},
    {"WebLoginService", "/hr_basicbusiness/services/WebLoginService"},
    {"RewardService", "/services/RewardService"},
    {"PackageConsumeDetailService", "/hr/services/PackageConsumeDetailService"},
};

// Everything the process writes to the debug output and to its error output
// while it lives.
class OutputCapture
{
public:
    OutputCapture()
    {
        s_messages = &m_messages;
        m_previous = qInstallMessageHandler(&OutputCapture::message);
        m_file.open();
        fflush(stderr);
        m_savedStderr = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~OutputCapture()
    {
        fflush(stderr);
        dup2(m_savedStderr, STDERR_FILENO);
        close(m_savedStderr);
        qInstallMessageHandler(m_previous);
        s_messages = nullptr;
    }
    QByteArray text()
    {
        fflush(stderr);
        QFile f(m_file.fileName());
        f.open(QIODevice::ReadOnly);
        QMutexLocker lock(&s_lock);
        return f.readAll() + m_messages.join(QLatin1Char('\n')).toUtf8();
    }

private:
    static void message(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        QMutexLocker lock(&s_lock);
        if (s_messages)
            s_messages->append(text);
    }
    static QStringList* s_messages;
    static QMutex s_lock;
    QStringList m_messages;
    QtMessageHandler m_previous = nullptr;
    QTemporaryFile m_file;
    int m_savedStderr = -1;
};
QStringList* OutputCapture::s_messages = nullptr;
QMutex OutputCapture::s_lock;

class CenterSocialStandin : public qk::test::CenterSuiteStandin
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(prepareAppDir(*s_server, QStringLiteral("version=1.0\n"), kServices));
        login("hr_demo", "demo1234");
    }

    // A data center of its own for one recruiter, logged in online.
    void login(const char* name, const char* password)
    {
        stopCenter();
        startOnline(name, password);
    }

    // 赵强 (hr_rival) is hr_demo's chat friend in the seed; this ends or
    // restores that friendship on the server.
    void setRivalFriendship(bool friends)
    {
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("poke"));
            db.setDatabaseName(s_server->databasePath());
            if (db.open()) {
                QSqlQuery query(db);
                query.prepare(QStringLiteral("UPDATE friend SET del_flag = ? WHERE (account_id = ? AND "
                                             "friend_account_id = ?) OR (account_id = ? AND friend_account_id = ?)"));
                for (const char* v : {friends ? "0" : "1", kDemoAccount, kRivalAccount, kRivalAccount, kDemoAccount})
                    query.addBindValue(QString::fromLatin1(v));
                ok = query.exec() && query.numRowsAffected() == 2;
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("poke"));
        ASSERT_TRUE(ok);
    }

    // Every file of the application folder that holds the text.
    QStringList filesHolding(const QByteArray& secret) const
    {
        QStringList found;
        for (QDirIterator it(app.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(secret))
                found << f.fileName();
        }
        return found;
    }
};

} // namespace

TEST_F(CenterSocialStandin, TwoRecruitersShareAResumeAndEachSeesTheRecord)
{
    // hr_demo shares one of the pool's resumes with hr_chen.
    const int quota = center->getCanShareResumeCount();
    ASSERT_GT(quota, 0);
    ASSERT_EQ(0, center->shareAccountResumes(kDemoResume, kChenAccount, QString()));
    EXPECT_EQ(quota - 1, center->getCanShareResumeCount());
    ASSERT_NO_FATAL_FAILURE(setRivalFriendship(false));
    EXPECT_EQ(1, center->shareAccountResumes(kDemoResume, kRivalAccount, QString())) << "not a friend";
    ASSERT_NO_FATAL_FAILURE(setRivalFriendship(true));

    const QString today = currentDateString();
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = 10;
    QVector<ShareFriendResumeRecord> sent;
    ASSERT_EQ(0, center->getShareRecordVos(today, today, QString(), page, sent));
    ASSERT_EQ(1, sent.size()) << "today's share of the sender";
    const std::string msgId = sent[0].msgId;
    EXPECT_EQ(1, sent[0].resNum);
    EXPECT_EQ(1, page.totalCount);

    // hr_chen sees it among the shares received, with the sender's picture,
    // and opens its resume.
    login("hr_chen", "chen1234");
    QVector<ShareFriendResumeRecord> received;
    SearcherQueryParam inbox;
    inbox.pageNo = 1;
    inbox.pageSize = 50;
    ASSERT_EQ(0, center->getShareResumeRecordVos(today, today, QString(), inbox, received));
    const auto it = std::find_if(received.begin(), received.end(),
                                 [&](const ShareFriendResumeRecord& r) { return r.msgId == msgId; });
    ASSERT_NE(received.end(), it) << "the receiver sees the same share";
    EXPECT_EQ("hr_demo", it->shareAccountName);
    // The sender's picture, stored under the message id.
    EXPECT_EQ(app.filePath(QStringLiteral("downloads/head/") + QString::fromStdString(msgId)).toStdString(),
              fromRecordText(it->photo));
    QFile picture(QString::fromStdString(fromRecordText(it->photo)));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_TRUE(picture.readAll().startsWith("\x89PNG"));
    SearcherQueryParam resumesPage;
    resumesPage.pageNo = 1;
    resumesPage.pageSize = 10;
    QVector<ResumeRecord> resumes;
    ASSERT_EQ(0, center->getShareAccResume(QString::fromStdString(msgId), resumesPage, resumes));
    ASSERT_EQ(1, resumes.size());
    EXPECT_EQ(kDemoResume, resumes[0].id);
    EXPECT_GE(center->getShareFriendResumeRecordCount(), 1);

    // It is a received share for hr_chen, not one of hr_chen's own records.
    QVector<ShareFriendResumeRecord> chenSent;
    SearcherQueryParam chenPage;
    chenPage.pageNo = 1;
    chenPage.pageSize = 10;
    ASSERT_EQ(0, center->getShareRecordVos(today, today, QString(), chenPage, chenSent));
    EXPECT_TRUE(std::none_of(chenSent.begin(), chenSent.end(),
                             [&](const ShareFriendResumeRecord& r) { return r.msgId == msgId; }));
}

TEST_F(CenterSocialStandin, ResumesSharedForAFriendsPositionArriveByPosition)
{
    // hr_chen shares two pool resumes for one of hr_demo's positions.
    login("hr_chen", "chen1234");
    const QString demoAccount = QStringLiteral("a0000000-0000-4000-8000-000000000001");
    const QString positionResumes = QStringLiteral("%1:r0000000-0000-4000-8000-000000000801,"
                                                   "r0000000-0000-4000-8000-000000000802;")
                                        .arg(QLatin1String(kDemoPosition));
    ASSERT_EQ(0, center->shareResumesToFriend(demoAccount, positionResumes));
    FriendsPositionRecord forPosition;
    ASSERT_EQ(0, center->getPositionAndResumesBy(QStringLiteral("not read"), kDemoPosition, forPosition));
    EXPECT_EQ(demoAccount.toStdString(), forPosition.accountId);
    ASSERT_EQ(1u, forPosition.positionAndResumesVos.size());
    EXPECT_EQ(kDemoPosition, forPosition.positionAndResumesVos[0].positionVo.id);
    EXPECT_EQ(2u, forPosition.positionAndResumesVos[0].resumeVos.size()) << "what hr_chen shared for it";

    // hr_demo finds the message and opens it by position.
    login("hr_demo", "demo1234");
    const QString today = currentDateString();
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = 50;
    QVector<ShareFriendResumeRecord> received;
    ASSERT_EQ(0, center->getShareResumeRecordVos(today, today, QStringLiteral("hr_chen"), page, received));
    ASSERT_FALSE(received.isEmpty());
    const ShareFriendResumeRecord& message = received.front();
    EXPECT_EQ(kDemoPosition, message.relId);
    FriendsPositionRecord fromChen;
    ASSERT_EQ(0, center->getPositionAndResumeVoBy(QString::fromStdString(message.msgId), fromChen));
    EXPECT_EQ(kChenAccount, fromChen.accountId);
    EXPECT_EQ("Chen Jing", fromChen.nikeName);
    ASSERT_EQ(1u, fromChen.positionAndResumesVos.size());
    const auto& entry = fromChen.positionAndResumesVos[0];
    EXPECT_EQ(kDemoPosition, entry.positionVo.id);
    ASSERT_EQ(2u, entry.resumeVos.size());
    EXPECT_EQ("r0000000-0000-4000-8000-000000000801", entry.resumeVos[0].id);
    EXPECT_EQ(2, fromChen.shareCount);
    // The friend's picture, a head picture file named after the account.
    EXPECT_EQ(app.filePath(QStringLiteral("downloads/head/") + QLatin1String(kChenAccount)).toStdString(),
              fromRecordText(fromChen.photo));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(fromRecordText(fromChen.photo))));

    // hr_chen's open positions as hr_demo sees them.
    FriendsPositionRecord chenPositions;
    ASSERT_EQ(0, center->getFriendsPositionVoBy(kChenAccount, chenPositions));
    EXPECT_GE(chenPositions.positionAndResumesVos.size(), 2u);
}

TEST_F(CenterSocialStandin, OutsideSiteBoundLoggedInReadAndUnbound)
{
    QString answer;
    EXPECT_EQ(1, center->webBind(1, "demo_corp", "wangmin", "wrong", answer));
    EXPECT_EQ(QStringLiteral("用户名或密码错误"), answer) << "the refusal is handed back";
    ASSERT_EQ(0, center->webBind(1, "demo_corp", "wangmin", "Cjol#2024", answer));
    EXPECT_EQ(QStringLiteral("success"), answer);
    QMap<QString, int> status;
    ASSERT_EQ(0, center->getRelatedWebStatus(status));
    EXPECT_EQ(1, status.value(QStringLiteral("cjol")));
    EXPECT_EQ(0, status.value(QStringLiteral("zhaopin")));

    // The site wants a check code: the login files an entry whose address
    // names the picture; the picture holds the code.
    QString message;
    QVector<CookieRecord> cookies;
    EXPECT_EQ(8, center->webLogin(1, QString(), message, cookies));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(cookies.isEmpty());
    MyExceptionRecord entry;
    ASSERT_EQ(0, center->loadMyException(entry));
    EXPECT_EQ(-44, entry.errorCode);
    EXPECT_EQ(1, entry.type);
    QString picture;
    ASSERT_EQ(0, center->getRelatedWebCheckCode(1, QString::fromStdString(fromRecordText(entry.url)), picture));
    QFile svg(QString::fromStdString(fromRecordText(picture.toStdString())));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly)) << picture.toStdString();
    EXPECT_TRUE(svg.fileName().startsWith(app.filePath(QStringLiteral("downloads/temp/"))));
    const auto code =
        QRegularExpression(QStringLiteral(">([0-9A-Z]{4})</text>")).match(QString::fromUtf8(svg.readAll()));
    ASSERT_TRUE(code.hasMatch());
    ASSERT_EQ(6, center->webLogin(1, code.captured(1), message, cookies));
    ASSERT_FALSE(cookies.isEmpty());
    EXPECT_EQ(0, center->deleteMyExceptionById(QString::fromStdString(entry.id)));
    EXPECT_EQ(1, center->loadMyException(entry)) << "the entry is gone";

    // What the bound account holds.
    RelatedUserInfoRecord account;
    ASSERT_EQ(0, center->getUserinfo(1, cookies, account));
    EXPECT_EQ("wangmin", account.username);
    EXPECT_EQ("380", account.surplusResume);
    EXPECT_EQ("", account.password) << "the site account's password never comes back";
    QVector<CjolDepartmentRecord> departments;
    ASSERT_EQ(0, center->getCjolDepartmentVos(cookies, departments));
    ASSERT_EQ(2, departments.size());
    EXPECT_EQ("市场部 &amp; 销售", departments[1].name);
    EXPECT_EQ(2u, departments[0].cjolPosFolderVos.size());
    QVector<PositionRecord> sitePositions;
    EXPECT_EQ(0, center->getRelatedWebPos(cookies, sitePositions));
    ASSERT_EQ(1, sitePositions.size());
    EXPECT_EQ("C++开发工程师", sitePositions[0].positionName);
    EXPECT_EQ("CJ-7001", sitePositions[0].cjolPosId);
    EXPECT_EQ(0, center->getRelatedWebRsm(cookies, answer));
    EXPECT_EQ(QStringLiteral("success"), answer);
    EXPECT_EQ(1, center->getRelatedWebRsmByPos(QStringLiteral("no-such-position"), cookies, answer));
    EXPECT_EQ(QStringLiteral("职位不存在"), answer);

    // A position sent to the site: refused without a folder, taken with one.
    PositionRecord position;
    position.id = kDemoPosition;
    position.positionName = "C++开发工程师";
    PosAndMsgRecord sent;
    EXPECT_EQ(1, center->sendPosToRelatedWebRedo(position, 1, cookies, sent));
    EXPECT_EQ("2", sent.errorCode);
    position.cjolDepartmentId = departments[0].code;
    position.cjolFolderId = departments[0].cjolPosFolderVos[0].code;
    ASSERT_EQ(0, center->sendPosToRelatedWebRedo(position, 1, cookies, sent));
    EXPECT_EQ("", sent.errorCode);
    EXPECT_FALSE(sent.webPosId.empty());

    // Unbinding ends the site's sessions.
    ASSERT_EQ(0, center->webUnBind(1, answer));
    ASSERT_EQ(0, center->getRelatedWebStatus(status));
    EXPECT_EQ(0, status.value(QStringLiteral("cjol")));
    EXPECT_EQ(1, center->getCjolDepartmentVos(cookies, departments)) << "the old cookies open nothing";
    EXPECT_EQ(1, center->webUnBind(1, answer));
    EXPECT_EQ(QStringLiteral("未绑定该网站"), answer);
}

TEST_F(CenterSocialStandin, BoundSitesResumesAndTheSiteSearch)
{
    QString answer;
    ASSERT_EQ(0, center->webBind(2, QString(), "demo_zp", "Zp#2024", answer));
    QString message;
    QVector<CookieRecord> cookies;
    ASSERT_EQ(6, center->webLogin(2, QString(), message, cookies)) << "this site asks for no check code";
    QString folders;
    ASSERT_EQ(0, center->getResumeFolderString(cookies, folders));
    EXPECT_EQ(QStringLiteral("11:应聘简历;12:我的收藏"), folders);
    EXPECT_EQ(0, center->getRelatedWebRsmByLibary(2, cookies));

    SearcherConditionRecord condition;
    condition.keyWord = "&quot;Selenium&quot;";
    SearcherQueryParam page;
    page.pageNo = 3;
    page.pageSize = 20;
    QVector<ResumeRecord> found;
    ASSERT_EQ(0, center->searchWebResume(cookies, condition, page, 2, found));
    ASSERT_EQ(1, found.size()) << "the key word goes out plain";
    EXPECT_EQ("孙悦", found[0].jobSeekerVo.name);
    EXPECT_EQ(1, page.pageNo);
    EXPECT_EQ(1, page.totalCount);
    EXPECT_EQ(1, page.totalPages);

    // Another site's login says it is not bound.
    EXPECT_EQ(7, center->webLogin(3, QString(), message, cookies));
    EXPECT_TRUE(cookies.isEmpty());
    ASSERT_EQ(0, center->webUnBind(2, answer));
}

TEST_F(CenterSocialStandin, SitePasswordsAndCookiesNeverReachOutputOrFiles)
{
    OutputCapture output;
    QString answer, message;
    QVector<CookieRecord> cookies;
    ASSERT_EQ(0, center->webBind(3, "demo51", "wangmin51", "Qc#2024", answer));
    ASSERT_EQ(6, center->webLogin(3, QString(), message, cookies));
    RelatedUserInfoRecord account;
    ASSERT_EQ(0, center->getUserinfo(3, cookies, account));
    EXPECT_EQ(1, center->webBind(3, "demo51", "wangmin51", "Qc#2025-wrong", answer));
    center->webUnBind(3, answer);
    center->shutdown();

    ASSERT_FALSE(cookies.isEmpty());
    QVector<QByteArray> secrets{"Qc#2024", "Qc#2025-wrong"};
    for (const CookieRecord& c : cookies)
        if (c.value.size() > 8) {
            secrets << QByteArray::fromStdString(fromRecordText(c.value));
        }
    ASSERT_GE(secrets.size(), 3) << "the session cookie";
    const QByteArray written = output.text() + s_server->errorOutput();
    for (const QByteArray& secret : secrets) {
        EXPECT_FALSE(written.contains(secret)) << secret.constData();
        EXPECT_EQ(QStringList(), filesHolding(secret)) << secret.constData();
    }
}

TEST_F(CenterSocialStandin, ChatGroupCreatedMembersAddedNoticeSentAndRead)
{
    // hr_demo's friends, and a group of its own with one of them.
    QVector<FriendRecord> friends;
    ASSERT_EQ(0, center->findFriendByUser(friends));
    QStringList friendIds;
    for (const FriendRecord& f : friends)
        friendIds << QString::fromStdString(f.accountId);
    EXPECT_TRUE(friendIds.contains(kChenAccount));
    EXPECT_TRUE(friendIds.contains(kZhouAccount));

    const QString groupId = QString::number(QDateTime::currentMSecsSinceEpoch()).right(13) + QStringLiteral("01");
    ASSERT_EQ(0, center->createChatGroup(groupId, QStringLiteral("招聘&交流"), {kChenAccount}));
    EXPECT_EQ(1, center->createChatGroup(groupId, QStringLiteral("again"), {})) << "the id is taken";
    ASSERT_EQ(0, center->addUsersToChatGroup(groupId, {kZhouAccount}));
    ChatGroupRecord group;
    ASSERT_EQ(0, center->getChatGroupVoByGroId(groupId, group));
    EXPECT_EQ("招聘&amp;交流", group.groupName);
    QStringList members;
    for (const FriendRecord& m : group.members)
        members << QString::fromStdString(m.accountId);
    members.sort();
    EXPECT_EQ((QStringList{QStringLiteral("a0000000-0000-4000-8000-000000000001"), kChenAccount, kZhouAccount}),
              members);

    // A position notice sent to the group, and read by a member.
    ASSERT_EQ(0, center->sendGroupPosNotice(groupId, QStringLiteral("急招 <C++> 工程师"), kDemoPosition));
    login("hr_zhou", "zhou1234");
    QVector<ChatGroupRecord> zhouGroups;
    ASSERT_EQ(0, center->getChatGroupList(zhouGroups));
    EXPECT_TRUE(std::any_of(zhouGroups.begin(), zhouGroups.end(),
                            [&](const ChatGroupRecord& g) { return g.id == groupId.toStdString(); }));
    QVector<GroupNoticeRecord> notices;
    ASSERT_EQ(0, center->getGroupNoticeVos(groupId, notices));
    ASSERT_EQ(1, notices.size());
    EXPECT_EQ("急招 &lt;C++&gt; 工程师", notices[0].content);
    EXPECT_EQ(kDemoPosition, notices[0].relId);
    EXPECT_EQ("a0000000-0000-4000-8000-000000000001", notices[0].accountId);
    EXPECT_FALSE(notices[0].userInfoVo.id.empty()) << "the sender's information";

    // The seeded group's picture path gets the file server's base, as the
    // login's client configuration set it.
    const auto seeded = std::find_if(zhouGroups.begin(), zhouGroups.end(),
                                     [](const ChatGroupRecord& g) { return g.id == "171006120000821"; });
    ASSERT_NE(zhouGroups.end(), seeded);
    const std::string base = center->getConfigValue(QStringLiteral("ftpFileServerPath")).toStdString();
    EXPECT_FALSE(base.empty());
    EXPECT_EQ(base + "/upload/group/cg821.png", seeded->logo);
}

// A friend request that the platform answered no to is the friend's
// side; one that found no platform to go to is no answer of anyone's, and
// is told apart (the page says the platform could not be reached).
TEST_F(CenterSocialStandin, AFriendRequestThatReachedNoPlatformIsNotThePlatformsNo)
{
    // 周 is hr_demo's friend already: the platform takes no request.
    EXPECT_EQ(1, center->sendAddFriendNotice(QString::fromUtf8(kZhouAccount)));

    // A loopback port that nothing listens on.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    ASSERT_EQ(0, ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a));
    ASSERT_EQ(0, ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size));
    ::close(s);
    const QString chat = center->config().getValue(QStringLiteral("ChatService"));
    center->config().setValue(QStringLiteral("ChatService"),
                              QStringLiteral("http://127.0.0.1:%1/hr/services/ChatService").arg(ntohs(a.sin_port)));
    EXPECT_EQ(int(ResultNotOnline), center->sendAddFriendNotice(QString::fromUtf8(kZhouAccount)))
        << "told as the friend's side refusing";
    center->config().setValue(QStringLiteral("ChatService"), chat);
}

TEST_F(CenterSocialStandin, UsersFoundAndFriendProfiles)
{
    QVector<UserRecord> users;
    EXPECT_EQ(-1, center->findUserBy({QStringLiteral("hr_zhou")}, users));
    ASSERT_EQ(0, center->findUserBy({QStringLiteral("hr_zhou"), QString(), QString(), QString()}, users));
    ASSERT_EQ(1, users.size());
    EXPECT_EQ(kZhouAccount, users[0].id);
    FriendInfoRecord profile;
    ASSERT_EQ(0, center->findFriendInfoById(kChenAccount, profile));
    EXPECT_EQ(kChenAccount, profile.accountId);
    EXPECT_FALSE(profile.comName.empty());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(fromRecordText(profile.userInfoVo.photo))));
}

TEST_F(CenterSocialStandin, RebateWayAndPaidServices)
{
    const QString way = center->getRebateWay();
    const QString other = way == QStringLiteral("2") ? QStringLiteral("1") : QStringLiteral("2");
    ASSERT_EQ(0, center->updateRebateWay(other));
    EXPECT_EQ(other, center->getRebateWay());
    EXPECT_EQ(-1, center->updateRebateWay(QStringLiteral("no-such-way")));
    EXPECT_EQ(other, center->getRebateWay());
    // The seeded packages: export and VIP resumes running, the assessment ended.
    EXPECT_TRUE(center->isExportExcelService());
    EXPECT_EQ(0, center->isVipResumeService());
    EXPECT_EQ(1, center->isEvaluation());
    center->setLoginMode(LoginModeOffline);
    EXPECT_EQ(QStringLiteral("1"), center->getRebateWay());
    EXPECT_EQ(-1, center->isVipResumeService());
}

TEST_F(CenterSocialStandin, SystemNoticesAndTheUsersOwnFigures)
{
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = 20;
    QVector<ReceiveMessageRecord> notices;
    ASSERT_EQ(0, center->getSystemNotice(QString(), QString(), page, notices));
    ASSERT_FALSE(notices.isEmpty());
    const int before = notices.size();
    const QString first = QString::fromStdString(notices[0].id);
    EXPECT_EQ(0, center->modifyReadFlag(first));
    EXPECT_EQ(0, center->deleteSystemNotice(first));
    ASSERT_EQ(0, center->getSystemNotice(QString(), QString(), page, notices));
    EXPECT_EQ(before - 1, notices.size()) << "the list is replaced, without the deleted notice";

    center->setLoginMode(LoginModeOffline);
    EXPECT_EQ(1, center->getSystemNotice(QString(), QString(), page, notices));
    EXPECT_EQ(0, center->getPurchaseResumeCount());
    center->setLoginMode(LoginModeOnline);
    EXPECT_GE(center->getPurchaseResumeCount(), 0);
    QVector<TransactionDetailRecord> details;
    EXPECT_EQ(0, center->findTransactionDetails(QString(), QString(), page, details));
}
