// Lists the platform keeps, when the platform refuses them or its answer
// does not come: the page says which, in the platform's words for a
// refusal, and shows neither an empty list nor the rows of an earlier one.
#include "tests/pages/PageHarness.h"

#include "SoapTestPeer.h"
#include "app/framework/HtmlWidget.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "pages/sharing/Obj_FriendPosition.h"
#include "pages/social/Obj_Social.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/TestText.h"

#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

// The platform's refusal: a SOAP fault with its reason, in the SOAP version
// of the service's answers.
std::string refusal(int version)
{
    return SoapTestPeer::refusal("数据库维护中，暂时无法读取", version);
}

class RefusedLists : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    void route(const char* service, int version)
    {
        peer.setReply(refusal(version), 500);
        client.center()->config().setValue(u(service), QString::fromStdString(peer.url("/services/Any")));
    }

    OnlineClient client;
    QuietDialogs quiet;
    SoapTestPeer peer;
};

} // namespace

// A search of the friends' positions under a new keyword that the platform
// refuses leaves none of the earlier rows under it.
TEST_F(RefusedLists, ARefusedSearchOfFriendsPositionsShowsTheRefusalNotTheEarlierRows)
{
    PageView view(u("friendPosition"));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    ASSERT_TRUE(view.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));

    route("ApplicantResumeService", 2);
    ASSERT_TRUE(view.type(u("#keyword"), u("销售")));
    ASSERT_TRUE(view.clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(view.waitIdle());
    EXPECT_FALSE(peer.requests().empty());
    EXPECT_EQ(0, view.count(u("#list tr.row")));
    EXPECT_EQ(u("平台拒绝了读取好友发布的职位：数据库维护中，暂时无法读取"), view.text(u("#list tr.empty")));
    EXPECT_EQ(QString(), view.text(u("#summary")));
    EXPECT_TRUE(view.object<Obj_FriendPosition>()->positions().isEmpty()); // nothing to share to
}

// Each paged list of positions and the resume search, refused and then
// unanswered: said so, with no count of nothing.
TEST_F(RefusedLists, RefusedOrUnansweredListsAreSaidSoNotShownEmpty)
{
    struct Case
    {
        const char* view;
        const char* service;
        const char* what;
        const char* open; // a button that shows the list, else none
        int version;      // of the service's SOAP answers
    };
    const Case cases[] = {
        {"unReleasingPos", "ApplicantResumeService", "未发布的职位", nullptr, 2},
        {"recruitStatusCount", "ApplicantResumeService", "招聘统计", nullptr, 2},
        {"posTemplate", "PositionService", "职位模板", nullptr, 2},
        {"releasingPos", "ApplicantResumeService", "职位", nullptr, 2},
        {"systemMsg", "UserInfoService", "系统消息", nullptr, 2},
        {"mirtTradeRecord", "UserInfoService", "交易记录", nullptr, 2},
        {"shareRecord", "ShareResumeService", "分享记录", nullptr, 2},
        {"normalRelative", "PositionService", "联系人", nullptr, 2},
        {"pushPos", "ApplicantResumeService", "发布中的职位", nullptr, 2},
        {"notifyTemplate", "PositionService", "通知模板", nullptr, 2},
        {"relative", "PositionService", "联系人", nullptr, 2},
        {"rsmSearch", "SearchResumeService", "简历搜索的结果", "#btnSearch", 2},
        {"rsmSearch", "SearchResumeService", "保存的搜索器", "#btnManage", 2},
    };
    const struct
    {
        SoapTestPeer::Mode mode;
        const char* lead; // what the note begins with
    } answers[] = {{SoapTestPeer::Mode::Answer, "平台拒绝了读取%1：数据库维护中，暂时无法读取"},
                   {SoapTestPeer::Mode::Close, "平台没有应答，未能读取%1("}};
    for (const Case& c : cases) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(c.view) + " " + c.what
                         + (a.mode == SoapTestPeer::Mode::Close ? " unanswered" : ""));
            route(c.service, c.version);
            peer.setMode(a.mode);
            PageView view(u(c.view));
            ASSERT_TRUE(view.waitLoaded());
            ASSERT_TRUE(view.waitIdle());
            if (c.open) {
                ASSERT_TRUE(view.clickAndWait(u(c.open)));
                ASSERT_TRUE(view.waitLoaded() && view.waitIdle());
            }
            ASSERT_TRUE(view.waitFor(u("document.querySelectorAll('#list tr.empty').length > 0")));
            const QString note = view.text(u("#list tr.empty"));
            EXPECT_TRUE(note.startsWith(u(a.lead).arg(u(c.what)))) << note.toStdString();
            EXPECT_EQ(0, view.count(u("#list tr.row")));
            EXPECT_EQ(QString(), view.text(u("#summary")));
        }
    }
}

// A search for users that the platform refuses finds nobody: said so, not
// "没有找到符合条件的用户".
TEST_F(RefusedLists, ARefusedSearchForUsersSaysSo)
{
    PageView view(u("searchFriend"));
    ASSERT_TRUE(view.waitLoaded());
    route("ChatService", 2);
    view.js(u("qk.obj('searchFriend').search('hr', '', '', '')"));
    ASSERT_TRUE(view.waitFor(u("document.querySelectorAll('#users .empty').length > 0")));
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(u("平台拒绝了读取符合条件的用户：数据库维护中，暂时无法读取"), view.text(u("#users .empty")));
    EXPECT_FALSE(peer.requests().empty());
}

// The work bench's blocks of the platform's lists say that the platform
// refused them, not that there are none today.
TEST_F(RefusedLists, TheWorkBenchsRefusedBlocksSaySo)
{
    for (const char* service : {"PushPositionsService", "ApplicantResumeService", "UserInfoService"})
        route(service, 2);
    PageView view(u("workbench"));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    const struct
    {
        const char* box;
        const char* what;
    } blocks[] = {{"#rec", "今天推荐的简历"}, {"#friendPos", "好友发布的职位"}, {"#sysmsg", "系统消息"}};
    for (const auto& b : blocks) {
        SCOPED_TRACE(b.box);
        ASSERT_TRUE(view.waitFor(u("document.querySelector('%1').textContent.indexOf('平台拒绝') >= 0").arg(u(b.box))))
            << view.text(u(b.box)).toStdString();
        EXPECT_EQ(u("平台拒绝了读取%1：数据库维护中，暂时无法读取").arg(u(b.what)), view.text(u(b.box)));
    }
}

// The import records of the pool, refused: said so, not "no records".
TEST_F(RefusedLists, RefusedImportRecordsSaySo)
{
    PageView view(u("rsmImport"));
    ASSERT_TRUE(view.waitLoaded());
    route("TalentpoolService", 2);
    view.showPage(5);
    ASSERT_TRUE(waitUntil([&] { return view.widget()->currentPage == 5; }) && view.waitLoaded());
    ASSERT_TRUE(view.waitFor(u("document.querySelectorAll('#list tr.empty').length > 0")));
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(u("平台拒绝了读取导入记录：数据库维护中，暂时无法读取"), view.text(u("#list tr.empty")));
}

// Lists that are not paged tables, refused and then unanswered: each place
// says why its rows are missing, and offers none of them.
TEST_F(RefusedLists, RefusedOrUnansweredPickersAndPanelsAreSaidSo)
{
    struct Case
    {
        const char* view;
        const char* service;
        const char* what;
        int page;         // shown before looking, else -1
        const char* note; // where the page says why
        const char* rows; // what the list would offer
        int version;      // of the service's SOAP answers
    };
    const Case cases[] = {
        {"canShare", "PushPositionsService", "可分享简历", -1, "#note", ".day", 2},
        {"canShare", "ChatService", "好友", -1, "#note", ".day", 2},
        {"test", "VdManager", "测评模型", -1, "#modelNote", "#models option:not([value='-1'])", 1},
        {"addpos", "PositionService", "职位模板", -1, "#templateNote", "#template option:not([value='-1'])", 2},
        {"addpos", "PositionService", "公司的福利标签", 2, "#welfares", "#welfares input", 2},
        {"rsmShareTck", "ChatService", "可以分享简历的好友", -1, "#friends", ".friend", 2},
        {"sendSimpleNotice", "PositionService", "通知模板", -1, "#templateNote", "#template option:not(:first-child)",
         2},
        {"interviewNotify", "PositionService", "通知模板", -1, "#templateNote", "#template option:not(:first-child)",
         2},
        {"shareRsm", "ChatService", "可以分享简历的好友", -1, "#none", ".friend", 2},
        {"rsmShare_", "ChatService", "可以分享简历的好友", -1, "#friends", ".friend", 2},
    };
    const struct
    {
        SoapTestPeer::Mode mode;
        const char* lead;
    } answers[] = {{SoapTestPeer::Mode::Answer, "平台拒绝了读取%1：数据库维护中，暂时无法读取"},
                   {SoapTestPeer::Mode::Close, "平台没有应答，未能读取%1("}};
    client.center()->loadCompanyInfo(); // as the main window does after the login: a position needs it
    for (const Case& c : cases) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(c.view) + " " + c.what
                         + (a.mode == SoapTestPeer::Mode::Close ? " unanswered" : ""));
            route(c.service, c.version);
            peer.setMode(a.mode);
            PageView view(u(c.view));
            ASSERT_TRUE(view.waitLoaded());
            ASSERT_TRUE(view.waitIdle());
            if (c.page >= 0) {
                view.showPage(c.page);
                ASSERT_TRUE(view.waitLoaded() && view.waitIdle());
            }
            ASSERT_TRUE(
                view.waitFor(u("document.querySelector(\"%1\").textContent.indexOf('平台') >= 0").arg(u(c.note))))
                << view.text(u(c.note)).toStdString();
            const QString note = view.text(u(c.note));
            EXPECT_TRUE(note.startsWith(u(a.lead).arg(u(c.what)))) << note.toStdString();
            EXPECT_EQ(0, view.js(u("document.querySelectorAll(\"%1\").length").arg(u(c.rows))).toInt());
        }
    }
}

// Offline the pickers of the platform's lists said 「未能从平台读取…，请稍后
// 再试」 as if the platform had failed: they name the offline mode and the
// way to the list.
TEST_F(RefusedLists, OfflinePickersSayTheyNeedAnOnlineLogin)
{
    const struct
    {
        const char* view;
        const char* what;
        int page;
        const char* note;
    } cases[] = {
        {"addpos", "职位模板", -1, "#templateNote"},
        {"addpos", "公司的福利标签", 2, "#welfares"},
    };
    client.center()->loadCompanyInfo();
    client.center()->setLoginMode(LoginModeOffline);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.what);
        PageView view(u(c.view));
        ASSERT_TRUE(view.waitLoaded());
        ASSERT_TRUE(view.waitIdle());
        if (c.page >= 0) {
            view.showPage(c.page);
            ASSERT_TRUE(view.waitLoaded() && view.waitIdle());
        }
        ASSERT_TRUE(
            view.waitFor(u("document.querySelector(\"%1\").textContent.indexOf('%2') >= 0").arg(u(c.note), u(c.what))))
            << view.text(u(c.note)).toStdString();
        EXPECT_EQ(view.text(u(c.note)).trimmed().toStdString(),
                  u("离线模式下无法读取%1，请在线登录后再试。").arg(u(c.what)).toStdString());
    }
}

// The chat window's friends, search and groups panes, when the platform
// refuses their list or does not answer: why, in place of 正在加载… or
// 还没有好友.
TEST_F(RefusedLists, TheChatPanesSayWhyTheirFriendsOrGroupsAreMissing)
{
    const struct
    {
        const char* page;
        bool groups;
        const char* what;
    } panes[] = {
        {"friendlst.html", false, "好友"}, {"searchfriendLst.html", false, "好友"}, {"groupList.html", true, "群组"}};
    const struct
    {
        SoapTestPeer::Mode mode;
        const char* lead;
    } answers[] = {{SoapTestPeer::Mode::Answer, "平台拒绝了读取%1：数据库维护中，暂时无法读取"},
                   {SoapTestPeer::Mode::Close, "平台没有应答，未能读取%1("}};
    route("ChatService", 2);
    for (const auto& p : panes) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(p.page) + (a.mode == SoapTestPeer::Mode::Close ? " unanswered" : ""));
            peer.setMode(a.mode);
            QVector<FriendRecord> friends;
            QVector<ChatGroupRecord> groups;
            bool fetched = true;
            const QString script = p.groups ? Obj_Social::buildGroupListText(groups, fetched)
                                            : Obj_Social::buildFriendListText(friends, fetched);
            EXPECT_FALSE(fetched);
            QWebPage page;
            bool loaded = false;
            QObject::connect(&page, &QWebPage::loadFinished, [&loaded](bool) { loaded = true; });
            page.mainFrame()->load(QUrl::fromLocalFile(TempAppDir::sourceDir() + u("/html/") + QLatin1String(p.page)));
            ASSERT_TRUE(waitUntil([&] { return loaded; }));
            page.mainFrame()->evaluateJavaScript(script);
            const QString shown =
                page.mainFrame()->evaluateJavaScript(u("document.getElementById('list').textContent")).toString();
            EXPECT_TRUE(shown.startsWith(u(a.lead).arg(u(p.what)))) << shown.toStdString();
        }
    }
}
