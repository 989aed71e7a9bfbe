// The friend-adding dialog against the stand-in: searching users, the
// social actions its rows send, and invitations.
#include "tests/pages/PageHarness.h"
#include "tests/pages/positions/RelayedPlatform.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidgetModel.h"
#include "convert/SocialRecords.h"
#include "data/center/DataCenterOpt.h"
#include "pages/social/Obj_SearchFriend.h"
#include "app/widgets/NormalButton.h"
#include "app/widgets/SelBox.h"
#include "tests/support/TestText.h"

#include <QTest>

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

const char* const kChen = "a0000000-0000-4000-8000-000000000002";
const char* const kSub = "a0000000-0000-4000-8000-000000000004";

class SearchFriend : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    // Types the criteria and clicks the search button.
    static bool search(PageView& page, const QString& account, const QString& company)
    {
        return page.type(u("#accountName"), account) && page.type(u("#companyName"), company)
               && page.click(u("#btnSearch")) && page.waitIdle();
    }
    QString invitations() const
    {
        return client
            .serverColumn(u("SELECT ifnull(email, '') || '|' || ifnull(phone, '') FROM friend_invitation "
                            "ORDER BY create_time, rowid"))
            .join(u(";"));
    }
    QuietDialogs quiet;
    OnlineClient client;
};

} // namespace

TEST_F(SearchFriend, FoundUsersAreListedAndTheirButtonsSendSocialActions)
{
    const QString hostile = u("<i>陈</i> 'q\" \\ \u2028x");
    // Found users go by their real names (the one naming rule).
    ASSERT_TRUE(client.serverExec(u("UPDATE account SET real_name = ? WHERE id = ?"), {hostile, u(kChen)}));
    PageView page(u("searchFriend"), QSize(640, 460));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    auto* finder = page.object<Obj_SearchFriend>();
    ASSERT_NE(nullptr, finder);
    // With no criteria every other user is found.
    EXPECT_LE(2, page.count(u("#users .user")));

    ASSERT_TRUE(search(page, u("hr_chen"), u("远航")));
    ASSERT_EQ(1, page.count(u("#users .user")));
    EXPECT_EQ(hostile.trimmed(), page.text(u("#users .user .name")));
    EXPECT_EQ(u("远航人力资源有限公司"), page.text(u("#users .user .small")));
    EXPECT_FALSE(page.js(u("document.querySelector('#users img').getAttribute('src')")).toString().isEmpty());

    // 陈静 is a friend already: marked so, offered no request, and asking
    // anyway says so and sends nothing.
    EXPECT_EQ(0, page.count(u("#users .user a.add")));
    EXPECT_EQ(u("已是好友"), page.text(u("#users .user .isFriend")));
    QSignalSpy actions(finder, &Obj_Base::socialAction);
    finder->addFriend(u("0"));
    EXPECT_EQ(QStringList{u("已是好友")}, QuietDialogs::shownTexts());
    ASSERT_TRUE(page.click(u("#users .user a.info")));
    ASSERT_TRUE(page.click(u("#users .user a.chat")));
    // Row numbers out of range do nothing; a text that is no number is row 0.
    finder->addFriend(u("1"));
    finder->chatWithFriend(u("-1"));
    finder->viewFriendInfo(u("abc"));
    ASSERT_EQ(3, actions.size());
    const quint32 kinds[] = {10, 7, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kinds[i], actions.at(i).at(0).value<quint32>()) << i;
        EXPECT_EQ(QStringList{u(kChen)}, actions.at(i).at(1).toStringList()) << i;
    }

    // Someone who is no friend yet is offered the request, which goes on
    // with his name as the record holds it, escaped for pages.
    ASSERT_TRUE(client.serverExec(u("UPDATE account SET real_name = ? WHERE id = ?"), {hostile, u(kSub)}));
    ASSERT_TRUE(search(page, u("hr_sub"), QString()));
    ASSERT_EQ(1, page.count(u("#users .user a.add")));
    EXPECT_EQ(0, page.count(u("#users .user .isFriend")));
    ASSERT_TRUE(page.click(u("#users .user a.add")));
    ASSERT_EQ(4, actions.size());
    EXPECT_EQ(4u, actions.at(3).at(0).value<quint32>());
    EXPECT_EQ((QStringList{u(kSub), u("&lt;i&gt;陈&lt;/i&gt; &#039;q&quot; \\ \u2028x")}),
              actions.at(3).at(1).toStringList());

    // Nobody found: the list says so and the old rows are gone.
    ASSERT_TRUE(search(page, u("nobody-by-this-name"), QString()));
    EXPECT_EQ(0, page.count(u("#users .user")));
    EXPECT_EQ(u("没有找到符合条件的用户"), page.text(u("#users .empty")));
    finder->addFriend(u("0"));
    EXPECT_EQ(4, actions.size());

    // A name typed with the escapes of page text is looked for as typed.
    const QString typed = u("猎头") + escapes();
    ASSERT_TRUE(client.serverExec(u("UPDATE account SET real_name = ? WHERE id = ?"), {typed, u(kSub)}));
    ASSERT_TRUE(search(page, typed, QString()));
    EXPECT_EQ(1, page.count(u("#users .user")));
    EXPECT_EQ(typed.trimmed(), page.text(u("#users .user .name")));
}

TEST_F(SearchFriend, InvitationsNeedAnAddressAndReportTheOutcome)
{
    PageView page(u("searchFriend"), QSize(640, 460));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    struct Case
    {
        const char* email;
        const char* phone;
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        {"", "", "请输入邀请好友的手机号码或者邮箱!", ""},
        {"", "13900000009", "邀请成功!", "|13900000009"},
        {"li@example.com", "", "邀请成功!", "|13900000009;li@example.com|"},
        {"not-an-address", "", "邀请失败!", "|13900000009;li@example.com|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        QuietDialogs fresh;
        ASSERT_TRUE(page.type(u("#email"), u(c.email)));
        ASSERT_TRUE(page.type(u("#phone"), u(c.phone)));
        ASSERT_TRUE(page.clickAndWait(u("#btnInvite")));
        EXPECT_EQ(QStringList{u(c.shown)}, QuietDialogs::shownTexts());
        EXPECT_EQ(u(c.stored), invitations());
        EXPECT_TRUE(page.dialog()->isVisible());
    }
}

TEST_F(SearchFriend, TheResultTextKeepsTheServiceOrder)
{
    QVector<UserRecord> users(2);
    users[0].nickname = "甲";
    users[0].userInfoVo.companyName = "A";
    users[1].nickname = "乙";
    EXPECT_EQ(u("{rows:[{companyname:'A',image:'../downloads/default/hr_head.png',name:'甲',no:'0'},"
                "{companyname:'',image:'../downloads/default/hr_head.png',name:'乙',no:'1'}]}"),
              Obj_SearchFriend::resultText(users));
    EXPECT_EQ(u("{rows:[]}"), Obj_SearchFriend::resultText({}));
}

// The open list follows the friendships as they change: a friend read
// anew (a request accepted) is offered no request, one no longer a friend
// is; a recruiter the user blocked is not found at all, as one who blocked
// him is not.
TEST_F(SearchFriend, TheOpenListFollowsTheFriendshipsAndLeavesOutThoseBlocked)
{
    PageView page(u("searchFriend"), QSize(640, 460));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    ASSERT_TRUE(search(page, u("hr_sub"), QString()));
    ASSERT_EQ(1, page.count(u("#users .user a.add")));
    FriendRecord sub;
    sub.accountId = kSub;
    QVector<FriendRecord> friends{sub};
    AppContext::instance().notifyPageObjects(NoticeFriendList, &friends);
    EXPECT_TRUE(page.waitFor(u("document.querySelectorAll('#users .user .isFriend').length === 1")));
    EXPECT_EQ(0, page.count(u("#users .user a.add")));
    friends.clear();
    AppContext::instance().notifyPageObjects(NoticeFriendList, &friends);
    EXPECT_TRUE(page.waitFor(u("document.querySelectorAll('#users .user a.add').length === 1")));

    ASSERT_TRUE(client.serverExec(u("INSERT INTO black_list (owner_account_id, blocked_account_id, create_time) "
                                    "VALUES (?, ?, '2024-05-01 09:00:00')"),
                                  {u("a0000000-0000-4000-8000-000000000001"), u(kSub)}));
    ASSERT_TRUE(search(page, u("hr_sub"), QString()));
    EXPECT_EQ(0, page.count(u("#users .user")));
}

// The users found, and the user's friends not read (the answer cut, or a
// gateway's page in its place): said so, and nobody is offered a request,
// since a friend already could be; the friend list read anew shows them,
// a friend marked so.
TEST_F(SearchFriend, WithTheFriendsNotReadNobodyIsOfferedARequestUntilTheyAre)
{
    PageView page(u("searchFriend"), QSize(640, 460));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    auto* finder = page.object<Obj_SearchFriend>();
    ASSERT_NE(nullptr, finder);
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("ChatService"), relay);
    for (const int gateway : {0, 504}) {
        SCOPED_TRACE(gateway ? "a gateway's page" : "cut");
        relay.answerDroppedWith(gateway);
        const int dropped = relay.dropped();
        relay.dropAnswers(1, {"urn:findFriendByUser\""});
        ASSERT_TRUE(search(page, u("hr_chen"), QString()));
        EXPECT_EQ(dropped + 1, relay.dropped());
        EXPECT_EQ(0, page.count(u("#users .user")));
        const QString note = page.text(u("#users"));
        EXPECT_TRUE(note.startsWith(u("平台没有应答，未能读取好友("))) << note.toStdString();
        QSignalSpy actions(finder, &Obj_Base::socialAction);
        const int shown = QuietDialogs::shownTexts().size();
        finder->addFriend(u("0"));
        EXPECT_EQ(QStringList{u("未能读取好友，不知道对方是否已是好友，请稍后再试。")},
                  QuietDialogs::shownTexts().mid(shown));
        EXPECT_EQ(0, actions.size());
    }
    // The chat window's friend list, read anew: 陈静 is a friend.
    FriendRecord chen;
    chen.accountId = kChen;
    QVector<FriendRecord> friends{chen};
    AppContext::instance().notifyPageObjects(NoticeFriendList, &friends);
    EXPECT_TRUE(page.waitFor(u("document.querySelectorAll('#users .user .isFriend').length === 1")));
    EXPECT_EQ(0, page.count(u("#users .user a.add")));
}

// An industry chosen in its picker finds the users of the companies of
// that industry.
TEST_F(SearchFriend, AnIndustryChosenFindsItsCompaniesUsers)
{
    PageView page(u("searchFriend"), QSize(640, 460));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    SelBox::Seam::queueAction([](SelBox* box) {
        box->preselect(u("5005:505")); // 专业服务/咨询: 远航人力资源有限公司
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(page.clickAndWait(u("#industry")));
    EXPECT_EQ(u("专业服务/咨询"), page.js(u("qk.$('industry').value")).toString());
    ASSERT_TRUE(search(page, QString(), QString()));
    EXPECT_EQ(QStringList{u("远航人力资源有限公司")}, page.texts(u("#users .user .small")));
}
