// The data center's sharing, user information, chat and outside-site
// operations over scripted call groups: their guards and result values,
// the identifiers they fill in, the kept counters and the web login's
// results.

#include "convert/PositionRecords.h"
#include "data/SharedHelpers.h"
#include "data/localdb/LocalDbOpt.h"
#include "tests/data/center/DataCenterFixture.h"
#include "tests/data/center/FakeSocialCalls.h"

#include <climits>
#include <functional>

namespace {

constexpr int kKeptCount = INT_MIN; // a counter: its failed value is the last good count

struct Operation
{
    const char* name;
    std::function<int(DataCenterOpt&)> run;
    int notAvailable;
    int failed;
};

const QVector<CookieRecord> kNoCookies;

std::vector<Operation> operations()
{
    static SearcherQueryParam page;
    static QVector<ResumeRecord> resumes;
    static QVector<ShareFriendResumeRecord> shares;
    static FriendsPositionRecord friendPositions;
    static FriendNewPositionMessageRecord message;
    static QVector<ReceiveMessageRecord> notices;
    static QVector<TransactionDetailRecord> details;
    static QVector<FriendRecord> friends;
    static FriendInfoRecord profile;
    static QVector<UserRecord> users;
    static QVector<ChatGroupRecord> groups;
    static ChatGroupRecord group;
    static QVector<GroupNoticeRecord> groupNotices;
    static QString text;
    static QMap<QString, int> status;
    static RelatedUserInfoRecord siteAccount;
    static QVector<CookieRecord> cookies;
    static QVector<CjolDepartmentRecord> departments;
    static QVector<PositionRecord> positions;
    static PosAndMsgRecord sent;
    static SearcherConditionRecord condition;
    static MyExceptionRecord entry;
    const QStringList four = {QStringLiteral("n"), QStringLiteral("c"), QStringLiteral("i"), QStringLiteral("a")};
    using D = DataCenterOpt;
    return {
        // sharing
        {"getShareResumeRecordCount", [](D& d) { return d.getShareResumeRecordCount(); }, 0, kKeptCount},
        {"getShareFriendResumeRecordCount", [](D& d) { return d.getShareFriendResumeRecordCount(); }, 0, kKeptCount},
        {"getCanShareResumeCount", [](D& d) { return d.getCanShareResumeCount(); }, 0, kKeptCount},
        {"shareResumes", [](D& d) { return d.shareResumes("r1;"); }, 0, 0},
        {"shareAccountResumes", [](D& d) { return d.shareAccountResumes("r1", "a1", ""); }, 1, 1},
        {"getShareAccResume", [](D& d) { return d.getShareAccResume("m1", page, resumes); }, 1, 1},
        {"shareResumesToFriend", [](D& d) { return d.shareResumesToFriend("a2", "p1:r1;"); }, -1, 1},
        {"getPositionAndResumesBy", [](D& d) { return d.getPositionAndResumesBy("", "rel", friendPositions); }, -1, 1},
        {"getFriendsPositionVoBy", [](D& d) { return d.getFriendsPositionVoBy("a2", friendPositions); }, -1, 1},
        {"getPositionAndResumeVoBy", [](D& d) { return d.getPositionAndResumeVoBy("m1", friendPositions); }, -1, 1},
        {"getShareRecordVos", [](D& d) { return d.getShareRecordVos("", "", "", page, shares); }, -1, 1},
        {"getShareResumeRecordVos", [](D& d) { return d.getShareResumeRecordVos("", "", "", page, shares); }, -1, 1},
        // user information, rewards and packages
        {"getNewMessage", [](D& d) { return d.getNewMessage(message); }, -1, 1},
        {"deleteSystemNotice", [](D& d) { return d.deleteSystemNotice("n1"); }, -1, -1},
        {"modifyReadFlag", [](D& d) { return d.modifyReadFlag("n1"); }, -1, -1},
        {"findTransactionDetails", [](D& d) { return d.findTransactionDetails("", "", page, details); }, -1, -1},
        {"purchaseCredits", [](D& d) { return d.purchaseCredits(10); }, -1, -1},
        {"getPurchaseResumeCount", [](D& d) { return d.getPurchaseResumeCount(); }, 0, 0},
        {"getAutoImportResumeFlag", [](D& d) { return int(d.getAutoImportResumeFlag()); }, 0, 0},
        {"findExcangeResumes", [](D& d) { return d.findExcangeResumes(1, page, resumes); }, -1, -1},
        {"updateRebateWay", [](D& d) { return d.updateRebateWay("2"); }, -1, -1},
        {"isExportExcelService", [](D& d) { return int(d.isExportExcelService()); }, 0, 0},
        {"isVipResumeService", [](D& d) { return d.isVipResumeService(); }, -1, 1},
        {"isEvaluation", [](D& d) { return d.isEvaluation(); }, -1, 1},
        // chat
        {"findFriendByUser", [](D& d) { return d.findFriendByUser(friends); }, -1, 1},
        {"findFriendInfoById", [](D& d) { return d.findFriendInfoById("a2", profile); }, -1, 1},
        {"saveFriendRelationShip", [](D& d) { return d.saveFriendRelationShip("a2"); }, -1, 1},
        {"sendAddFriendNotice", [](D& d) { return d.sendAddFriendNotice("a2"); }, -1, 1},
        {"deleteFriend", [](D& d) { return d.deleteFriend("a2"); }, -1, 1},
        {"addBlackList", [](D& d) { return d.addBlackList("a2"); }, -1, 1},
        {"inviteFriendByEmailorPhone", [](D& d) { return d.inviteFriendByEmailorPhone("e", "p"); }, -1, 1},
        {"findUserBy", [four](D& d) { return d.findUserBy(four, users); }, -1, 1},
        {"getChatGroupList", [](D& d) { return d.getChatGroupList(groups); }, -1, 1},
        {"getChatGroupVoByGroId", [](D& d) { return d.getChatGroupVoByGroId("g1", group); }, -1, 1},
        {"createChatGroup", [](D& d) { return d.createChatGroup("g1", "n", {}); }, -1, 1},
        {"updateGroupDetail", [](D& d) { return d.updateGroupDetail("g1", "", "n", {}); }, -1, 1},
        {"addUsersToChatGroup", [](D& d) { return d.addUsersToChatGroup("g1", {"a2"}); }, -1, 1},
        {"deleteChatGroupUser", [](D& d) { return d.deleteChatGroupUser("g1", "a2"); }, -1, 1},
        {"deleteChatGroupByGroId", [](D& d) { return d.deleteChatGroupByGroId("g1"); }, -1, 1},
        {"getGroupNoticeVos", [](D& d) { return d.getGroupNoticeVos("g1", groupNotices); }, -1, 1},
        {"sendGroupPosNotice", [](D& d) { return d.sendGroupPosNotice("g1", "c", "p1"); }, -1, 1},
        // outside job sites
        {"webBind", [](D& d) { return d.webBind(1, "m", "u", "p", text); }, -1, 1},
        {"webUnBind", [](D& d) { return d.webUnBind(1, text); }, -1, 1},
        {"getRelatedWebStatus", [](D& d) { return d.getRelatedWebStatus(status); }, -1, 1},
        {"getUserinfo", [](D& d) { return d.getUserinfo(1, kNoCookies, siteAccount); }, -1, 1},
        {"getRelatedWebCheckCode", [](D& d) { return d.getRelatedWebCheckCode(1, "u", text); }, -1, 1},
        {"webLogin", [](D& d) { return d.webLogin(1, "", text, cookies); }, -1, 10},
        {"getRelatedWebPos", [](D& d) { return d.getRelatedWebPos(kNoCookies, positions); }, -1, 1},
        {"getRelatedWebRsm", [](D& d) { return d.getRelatedWebRsm(kNoCookies, text); }, -1, 1},
        {"getRelatedWebRsmByPos", [](D& d) { return d.getRelatedWebRsmByPos("p1", kNoCookies, text); }, -1, 1},
        {"getRelatedWebRsmByLibary", [](D& d) { return d.getRelatedWebRsmByLibary(2, kNoCookies); }, -1, 1},
        {"getResumeFolderString", [](D& d) { return d.getResumeFolderString(kNoCookies, text); }, -1, 1},
        {"getCjolDepartmentVos", [](D& d) { return d.getCjolDepartmentVos(kNoCookies, departments); }, -1, 1},
        {"sendPosToRelatedWebRedo",
         [](D& d) { return d.sendPosToRelatedWebRedo(PositionRecord(), 1, kNoCookies, sent); }, -1, 1},
        {"searchWebResume", [](D& d) { return d.searchWebResume(kNoCookies, condition, page, 1, resumes); }, -1, 1},
        {"loadMyException", [](D& d) { return d.loadMyException(entry); }, -1, 1},
        {"deleteMyExceptionById", [](D& d) { return d.deleteMyExceptionById("e1"); }, -1, 1},
    };
}

class SocialCenterTest : public DataCenterTest
{
protected:
    FakeShareResumeCalls share;
    FakeUserInfoCalls info;
    FakeChatCalls chat;
    FakeWebBindResumeCalls web;
    FakeWebLoginCalls login;
    FakeRewardCalls reward;
    FakePackageCalls package;

    void registerGroups()
    {
        calls.reward = &reward;
        calls.package = &package;
        calls.shareResume = &share;
        calls.userInfo = &info;
        calls.chat = &chat;
        calls.webBindResume = &web;
        calls.webLogin = &login;
    }
    void setUp(bool up)
    {
        for (FakeGroup* g : std::initializer_list<FakeGroup*>{&share, &info, &chat, &web, &login, &reward, &package})
            g->up = up;
    }
    int groupCalls() const
    {
        return share.calls.size() + info.calls.size() + chat.calls.size() + web.calls.size() + login.calls.size()
               + reward.calls.size() + package.calls.size();
    }
    std::string mac() { return center->localDb().clientRecord().physicalIp; }
};

} // namespace

TEST_F(SocialCenterTest, GuardsAndFailedCallsGiveEachOperationsValues)
{
    registerGroups();
    const auto ops = operations();

    // No user yet, then a user in offline mode: nothing reaches a call.
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "no user");
        if (offline) {
            loginOnline();
            center->setLoginMode(LoginModeOffline);
        }
        for (const Operation& op : ops)
            EXPECT_EQ(op.notAvailable, op.run(*center)) << op.name;
        SearcherQueryParam page;
        QVector<ReceiveMessageRecord> notices;
        EXPECT_EQ(offline ? 1 : -1, center->getSystemNotice("", "", page, notices));
        EXPECT_EQ(QStringLiteral("1"), center->getRebateWay());
        EXPECT_EQ(0, groupCalls());
    }

    // Online, with every call failing, then with no call groups at all.
    center->setLoginMode(LoginModeOnline);
    for (const bool registered : {true, false}) {
        SCOPED_TRACE(registered ? "failing calls" : "no call groups");
        setUp(false);
        if (!registered) {
            calls.shareResume = nullptr;
            calls.userInfo = nullptr;
            calls.chat = nullptr;
            calls.webBindResume = nullptr;
            calls.webLogin = nullptr;
            calls.reward = nullptr;
            calls.package = nullptr;
        }
        for (const Operation& op : ops) {
            if (op.failed != kKeptCount) {
                EXPECT_EQ(op.failed, op.run(*center)) << op.name;
            }
        }
        SearcherQueryParam page;
        QVector<ReceiveMessageRecord> notices;
        EXPECT_EQ(1, center->getSystemNotice("", "", page, notices));
        EXPECT_EQ(QStringLiteral("1"), center->getRebateWay());
    }

    // Good calls: 0 (true for the truth values), the numbers as answered.
    registerGroups();
    setUp(true);
    info.autoImport = true;
    info.purchased = 4;
    share.shared = 2;
    for (const Operation& op : ops) {
        if (op.failed == kKeptCount || QByteArray(op.name) == "webLogin")
            continue;
        const QByteArray name(op.name);
        int expected = 0;
        if (name == "getAutoImportResumeFlag")
            expected = 1;
        else if (name == "getPurchaseResumeCount")
            expected = 4;
        else if (name == "shareResumes")
            expected = 2;
        else if (name == "isExportExcelService")
            expected = 1;
        EXPECT_EQ(expected, op.run(*center)) << op.name;
    }
    QString message;
    QVector<CookieRecord> cookies;
    EXPECT_EQ(6, center->webLogin(1, "", message, cookies));
    EXPECT_EQ(QStringLiteral("2"), center->getRebateWay());

    // The account without the paid services: 1, and false for the export.
    package.has = false;
    EXPECT_EQ(1, center->isVipResumeService());
    EXPECT_EQ(1, center->isEvaluation());
    EXPECT_FALSE(center->isExportExcelService());
}

TEST_F(SocialCenterTest, OperationsFillInTheUsersIdentifiers)
{
    registerGroups();
    loginOnline();
    const std::string hr = "hr-1", account = "acc-00000000000000000001", today = currentDateString().toStdString();
    SearcherQueryParam page;
    QVector<ShareFriendResumeRecord> shares;
    FriendsPositionRecord friendPositions;
    center->shareAccountResumes("r1;r2", "a2;a3", "rel9");
    center->getCanShareResumeCount();
    center->getShareRecordVos("2024-01-01", "2024-12-31", "C++", page, shares);
    center->getShareResumeRecordVos("s", "e", "hr_chen", page, shares);
    center->getPositionAndResumesBy("not read", "rel9", friendPositions);
    EXPECT_EQ((QStringList{QString::fromStdString("shareAccountResumes r1;r2 a2;a3 " + hr + " rel9"),
                           QString::fromStdString("getCanShareResumeCount " + account + " " + today),
                           QString::fromStdString("getShareRecordVos " + hr + " 2024-01-01 2024-12-31 C++"),
                           QString::fromStdString("getShareResumeRecordVos s e hr_chen " + account),
                           QString::fromStdString("getPositionAndResumesBy " + hr + " rel9")}),
              share.calls);

    center->updateRebateWay("2");
    center->isExportExcelService();
    center->isVipResumeService();
    EXPECT_EQ(QStringList{QString::fromStdString("updateRebateWay " + hr + " 2")}, reward.calls);
    const std::string owner = center->loginUserRecord()->user.dataOwnerId;
    ASSERT_FALSE(owner.empty());
    EXPECT_EQ((QStringList{QString::fromStdString("isExportExcelService " + owner),
                           QString::fromStdString("isVipResumeService " + hr)}),
              package.calls)
        << "the export service is the data owner's";

    center->purchaseCredits(30);
    QVector<ReceiveMessageRecord> notices;
    center->getSystemNotice("2024-01-01", "2024-02-01", page, notices);
    EXPECT_EQ((QStringList{QStringLiteral("purchaseCredits hr01 30"),
                           QString::fromStdString("getSystemNotice " + hr + " 2024-01-01 2024-02-01")}),
              info.calls);

    QVector<UserRecord> users;
    center->findUserBy({QStringLiteral("hr_zhou"), QStringLiteral("星河"), QString(), QStringLiteral("上海")}, users);
    center->inviteFriendByEmailorPhone("x@example.com", "");
    center->createChatGroup("g1", "交流", {QStringLiteral("a2"), QStringLiteral("a3")});
    center->sendGroupPosNotice("g1;g2", "急招", "p1");
    EXPECT_EQ((QStringList{QString::fromStdString("findUserBy " + account + " hr_zhou 星河  上海"),
                           QString::fromStdString("inviteFriendByEmailorPhone " + hr + " x@example.com "),
                           QString::fromStdString("createChatGroup " + account + " g1 交流 a2,a3"),
                           QString::fromStdString("sendGroupPosNotice " + account + " g1;g2 急招 p1")}),
              chat.calls);

    // A search with another count of texts calls nothing.
    EXPECT_EQ(-1, center->findUserBy({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, users));
    EXPECT_EQ(4, chat.calls.size());

    QString answer;
    QVector<CookieRecord> cookies;
    SearcherConditionRecord condition;
    RelatedUserInfoRecord siteAccount;
    PosAndMsgRecord sent;
    QVector<ResumeRecord> resumes;
    center->webBind(3, "demo51", "wangmin51", "Qc#2024", answer);
    center->getUserinfo(2, cookies, siteAccount);
    center->sendPosToRelatedWebRedo(PositionRecord(), 1, cookies, sent);
    center->searchWebResume(cookies, condition, page, 2, resumes);
    EXPECT_EQ((QStringList{QString::fromStdString("webBind " + hr + " 3 demo51 wangmin51 Qc#2024"),
                           QString::fromStdString("getUserinfo " + hr + " 2 " + mac()),
                           QString::fromStdString("sendPosToRelatedWebRedo " + hr + "  1"),
                           QString::fromStdString("searchWebResume " + mac() + " " + hr + " 2")}),
              web.calls);
    EXPECT_EQ(hr, condition.hrId) << "the search condition names the user";
    center->webLogin(1, "AB12", answer, cookies);
    EXPECT_EQ(QStringList{QString::fromStdString("login " + hr + " 1 " + mac() + " AB12")}, login.calls);
}

TEST_F(SocialCenterTest, SharingCountersKeepTheirLastGoodValue)
{
    registerGroups();
    loginOnline();
    share.count = 6;
    EXPECT_EQ(6, center->getShareResumeRecordCount());
    EXPECT_EQ(6, center->getShareFriendResumeRecordCount());
    EXPECT_EQ(6, center->getCanShareResumeCount());
    share.up = false;
    share.count = 9;
    EXPECT_EQ(6, center->getShareResumeRecordCount());
    EXPECT_EQ(6, center->getCanShareResumeCount());
    center->setLoginMode(LoginModeOffline);
    EXPECT_EQ(0, center->getCanShareResumeCount()) << "not online: 0, the kept value stays";
    center->setLoginMode(LoginModeOnline);
    EXPECT_EQ(6, center->getCanShareResumeCount());
    share.up = true;
    EXPECT_EQ(9, center->getShareFriendResumeRecordCount());
}

TEST_F(SocialCenterTest, WebLoginResultsAndAnswerTexts)
{
    registerGroups();
    loginOnline();
    const struct
    {
        const char* name;
        bool up;
        bool accepted;
        int code;
        int result;
        const char* message;
    } cases[] = {
        {"logged in", true, true, 0, 6, "keep"},
        {"check code wanted", true, false, -44, 8, "请输入验证码"},
        {"not bound", true, false, -55, 7, "未绑定该网站账号"},
        {"other refusal", true, false, -1, 10, "不支持的网站"},
        {"refusal without a code", true, false, 0, 10, "维护中"},
        {"failed call", false, false, 0, 10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        login.up = c.up;
        login.accepted = c.accepted;
        login.code = c.code;
        login.message = c.message;
        QString message = QStringLiteral("keep");
        QVector<CookieRecord> cookies(2);
        EXPECT_EQ(c.result, center->webLogin(1, "", message, cookies));
        EXPECT_EQ(QString::fromUtf8(c.message), message);
        EXPECT_EQ(c.accepted ? 1 : 0, cookies.size());
    }

    // Binding answers come back in both outcomes; the folder text and the
    // check-code picture only with a good call.
    web.answer = "用户名或密码错误";
    web.folders = "11:应聘简历";
    login.picture = "/tmp/code";
    QString answer, folders = QStringLiteral("keep"), picture = QStringLiteral("keep");
    web.up = false;
    login.up = false;
    EXPECT_EQ(1, center->webBind(1, "m", "u", "p", answer));
    EXPECT_EQ(QStringLiteral("用户名或密码错误"), answer);
    EXPECT_EQ(1, center->getResumeFolderString(kNoCookies, folders));
    EXPECT_EQ(1, center->getRelatedWebCheckCode(1, "u", picture));
    EXPECT_EQ(QStringLiteral("keep"), folders);
    EXPECT_EQ(QStringLiteral("keep"), picture);
    web.up = login.up = true;
    web.answer = "success";
    EXPECT_EQ(0, center->getRelatedWebRsmByPos("p1", kNoCookies, answer));
    EXPECT_EQ(QStringLiteral("success"), answer);
    EXPECT_EQ(0, center->getResumeFolderString(kNoCookies, folders));
    EXPECT_EQ(0, center->getRelatedWebCheckCode(1, "u", picture));
    EXPECT_EQ(QStringLiteral("11:应聘简历"), folders);
    EXPECT_EQ(QStringLiteral("/tmp/code"), picture);
}

TEST_F(SocialCenterTest, ShareableSearchAsksForTheSharedResumesInEitherMode)
{
    registerGroups();
    loginOnline();
    center->setLoginMode(LoginModeOffline);
    share.sharedIds = {"r1", "r2"};
    SearcherConditionRecord condition;
    SearcherQueryParam page;
    QVector<ResumeRecord> out;
    EXPECT_EQ(0, center->searchShareableTalentPoolResumes({QStringLiteral("c1")}, QString(), condition, page, out));
    EXPECT_EQ(QStringList{QStringLiteral("getHasSharedResumes hr-1")}, share.calls);
    EXPECT_EQ("'r1','r2'", condition.excludedResumeIds);
}
