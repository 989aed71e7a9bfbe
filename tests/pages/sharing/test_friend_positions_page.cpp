// Friends' positions ("friendPosition", Obj_FriendPosition) and the dialog
// that shares resumes to one of them ("shareRsm_sysRec",
// Obj_ShareRsm_SysRec), logged in as hr_demo against the stand-in server:
// the list, its search, the public page, and a share that reaches the
// friend.
#include "tests/pages/PageHarness.h"

#include "SoapTestPeer.h"
#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "data/center/DataCenterOpt.h"
#include "pages/sharing/Obj_FriendPosition.h"
#include "pages/sharing/Obj_ShareRsm_SysRec.h"
#include "tests/pages/sharing/RivalFriend.h"
#include "tests/support/TestText.h"

#include <QDate>
#include <QSignalSpy>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
// Closes a dialog however its action ends, so that no failure leaves it
// waiting for a person.
struct Closer
{
    HtmlWidgetModel* dialog;
    ~Closer() { dialog->OnClose(); }
};

const char* const kDemoHr = "h0000000-0000-4000-8000-000000000001";
const char* const kZhouHr = "h0000000-0000-4000-8000-000000000003";
const char* const kZhouCompany = "c0000000-0000-4000-8000-000000000802";
const char* const kTestPosition = "p0000000-0000-4000-8000-000000000803"; // 周杰's 测试开发工程师
const char* const kHostilePosition = "p0000000-0000-4000-8000-000000000805";

class FriendPositions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        client.center()->config().setValue(u("publicSiteUrl"), u("http://jobs.example"));
    }
    void open()
    {
        view.reset(new PageView(u("friendPosition")));
        ASSERT_TRUE(view->waitLoaded());
        ASSERT_TRUE(view->waitIdle());
        ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row, #list tr.empty').length > 0")));
    }
    // The open positions of hr_demo's recruiter friends, newest first.
    QStringList friendsOpenPositions(const QString& extra = QString(), const QVariantList& values = {}) const
    {
        QVariantList all{u(kDemoHr)};
        all += values;
        return client.serverColumn(u("SELECT p.id FROM recruit_friend rf JOIN account a ON a.hr_user_id = "
                                     "rf.friend_hr_id JOIN position p ON p.company_id = a.company_id "
                                     "WHERE rf.hr_id = ? AND p.state = '1' AND p.del_flag = '0' ")
                                       + extra + u(" ORDER BY p.release_time DESC, p.id"),
                                   all);
    }
    QStringList listedIds() const
    {
        QStringList ids;
        for (const FriendPositionRecord& p : view->object<Obj_FriendPosition>()->positions())
            ids << QString::fromStdString(p.positionVo.id);
        return ids;
    }
    int rowOf(const char* positionId) const { return listedIds().indexOf(u(positionId)); }

    OnlineClient client;
    QuietDialogs quiet;
    std::unique_ptr<PageView> view;
};
} // namespace

TEST_F(FriendPositions, ListsTheFriendsOpenPositionsAsText)
{
    open();
    const QStringList expected = friendsOpenPositions();
    ASSERT_GE(expected.size(), 4) << "陈静's, 周杰's and 赵强's open positions";
    EXPECT_EQ(expected, listedIds());
    EXPECT_EQ(expected.size(), view->count(u("#list tr.row")));
    EXPECT_EQ(u("共 %1 个职位").arg(expected.size()), view->text(u("#summary")));

    // Markup, quotes, a backslash and a line separator in a position's name
    // show as written and run nothing.
    const int hostile = rowOf(kHostilePosition);
    ASSERT_GE(hostile, 0);
    const QString name = view->texts(u("#list tr.row .pos")).value(hostile);
    EXPECT_EQ(client.serverValue(u("SELECT name FROM position WHERE id = ?"), {u(kHostilePosition)}).toString(), name);
    EXPECT_TRUE(name.contains(u("<script>window.hacked=1</script>")));
    EXPECT_TRUE(view->js(u("window.hacked === undefined")).toBool());

    // Details: the head count ("不限" without one) and the work place; the
    // release day.
    const QStringList details = view->texts(u("#list tr.row .details"));
    EXPECT_EQ(u("不限|上海市"), details.value(hostile));
    EXPECT_EQ(u("3人|深圳市"), details.value(rowOf(kTestPosition)));
    EXPECT_EQ(u("2024-03-03"), view->texts(u("#list tr.row td:nth-child(3)")).value(rowOf(kTestPosition)));

    // Friends' pictures come from the files the answer stored; the page can
    // load them.
    EXPECT_TRUE(view->waitFor(u("(function () { var all = document.querySelectorAll('#list img.head');"
                                "  for (var i = 0; i < all.length; i++)"
                                "    if (!all[i].complete || all[i].naturalWidth < 1) return false;"
                                "  return all.length > 0; })()")));
    EXPECT_TRUE(
        view->js(u("document.querySelector('#list img.head').getAttribute('src').indexOf('../downloads/') === 0"))
            .toBool());
}

TEST_F(FriendPositions, AFriendshipThatEndedTakesHisPositionsAway)
{
    // 赵强 is a recruiter friend and a chat friend: his position is listed.
    const QString rivalPosition = u("p7000000-0000-4000-8000-000000000661");
    open();
    ASSERT_TRUE(listedIds().contains(rivalPosition));

    // Removed as a friend (a block ends the friendship too): a fresh search
    // and a new list leave him out; the other friends stay.
    ASSERT_NO_FATAL_FAILURE(setRivalFriendship(client, false));
    ASSERT_TRUE(view->click(u("#btnSearch")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_FALSE(listedIds().contains(rivalPosition));
    EXPECT_EQ(friendsOpenPositions(u("AND a.hr_user_id <> ?"), {u("h0000000-0000-4000-8000-000000000601")}),
              listedIds());
    EXPECT_FALSE(listedIds().isEmpty());
    open();
    EXPECT_FALSE(listedIds().contains(rivalPosition));

    // The work bench's friends' newest positions ask the same platform.
    QVector<FriendPositionRecord> newest;
    ASSERT_EQ(0, client.center()->searchFriendPositions(QString(), QString(), QString(), newest));
    for (const FriendPositionRecord& p : newest)
        EXPECT_NE(rivalPosition.toStdString(), p.positionVo.id);
    EXPECT_FALSE(newest.isEmpty());
}

TEST_F(FriendPositions, SearchNarrowsByKeyWordAndReleaseDates)
{
    open();
    ASSERT_TRUE(view->type(u("#keyword"), u("数据")));
    ASSERT_TRUE(view->click(u("#btnSearch")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(QStringList{u("数据分析师")}, view->texts(u("#list tr.row .pos")));

    // The dates are kept with the key word; a position released outside
    // them is not listed.
    ASSERT_TRUE(view->type(u("#keyword"), QString()));
    ASSERT_TRUE(view->type(u("#dateFrom"), u("2024-03-02")));
    ASSERT_TRUE(view->type(u("#dateTo"), u("2024-03-03")));
    ASSERT_TRUE(view->click(u("#btnSearch")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(friendsOpenPositions(u("AND substr(p.release_time, 1, 10) BETWEEN ? AND ?"),
                                   {u("2024-03-02"), u("2024-03-03")}),
              listedIds());
    EXPECT_EQ(2, view->count(u("#list tr.row")));

    // An end before the start is refused and the list stays.
    ASSERT_TRUE(view->type(u("#dateFrom"), u("2024-03-05")));
    ASSERT_TRUE(view->click(u("#btnSearch")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(QStringList{u("日期范围设置有误!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(2, view->count(u("#list tr.row")));

    // Nothing found says so.
    ASSERT_TRUE(view->type(u("#dateFrom"), QString()));
    ASSERT_TRUE(view->type(u("#dateTo"), QString()));
    ASSERT_TRUE(view->type(u("#keyword"), u("没有这种职位")));
    ASSERT_TRUE(view->click(u("#btnSearch")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(0, view->count(u("#list tr.row")));
    EXPECT_EQ(u("没有找到好友发布的职位"), view->text(u("#list tr.empty")));
}

// A search that reaches no platform says so where the rows would be; the
// rows of the search before are not its rows.
TEST_F(FriendPositions, AFailedSearchSaysSoAndShowsNoEarlierRows)
{
    open();
    ASSERT_GT(view->count(u("#list tr.row")), 0);
    client.stopServer();
    ASSERT_TRUE(view->type(u("#keyword"), u("数据")));
    ASSERT_TRUE(view->click(u("#btnSearch")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(0, view->count(u("#list tr.row")));
    EXPECT_TRUE(view->text(u("#list tr.empty")).startsWith(u("未能从平台读取好友发布的职位(")))
        << view->text(u("#list tr.empty")).toStdString();
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty()) << "said on the page, not in a box";
}

TEST_F(FriendPositions, ClosedWhileItsListLoadsLeavesNothingBehind)
{
    open();
    // A search starts a load; the page goes before its answer.
    view->object<Obj_FriendPosition>()->search(QString(), QString(), u("数据"));
    ASSERT_TRUE(view->object()->loading());
    view.reset();
    // The next page works as ever.
    open();
    EXPECT_GT(view->count(u("#list tr.row")), 0);
}

TEST_F(FriendPositions, PositionNameOpensItsPublicPage)
{
    open();
    OpenedUrls opened;
    const int row = rowOf(kTestPosition);
    ASSERT_GE(row, 0);
    // Without the site's address nothing is opened, and the message says
    // what is missing in words.
    client.center()->config().setValue(u("publicSiteUrl"), QString());
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(%1) .pos").arg(row + 1)));
    EXPECT_TRUE(opened.webAddresses.isEmpty());
    EXPECT_EQ(QStringList{u("没有设置平台网站地址,无法打开此页面!请联系管理员设置网站地址。")},
              QuietDialogs::shownTexts());

    client.center()->config().setValue(u("publicSiteUrl"), u("http://jobs.example"));
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(%1) .pos").arg(row + 1)));
    ASSERT_EQ(1, opened.webAddresses.size());
    EXPECT_EQ(u("/findPosAndCom/%1/%2.html").arg(u(kZhouCompany), u(kTestPosition)),
              opened.webAddresses.first().path());
    opened.webAddresses.clear();

    // With the platform's own site, as the run command sets it, the
    // address opened is the position's page.
    client.center()->config().setValue(u("publicSiteUrl"), u("http://127.0.0.1:%1").arg(client.server().port()));
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(%1) .pos").arg(row + 1)));
    ASSERT_EQ(1, opened.webAddresses.size());
    const QUrl site = opened.webAddresses.first();
    QTcpSocket http;
    http.connectToHost(site.host(), quint16(site.port()));
    ASSERT_TRUE(http.waitForConnected(5000));
    http.write("GET " + site.path(QUrl::FullyEncoded).toUtf8()
               + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    while (http.waitForReadyRead(10000))
        answer += http.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.constData();
    EXPECT_TRUE(QString::fromUtf8(answer).contains(u("<h1>测试开发工程师</h1>"))) << answer.constData();

    // Ids from the page cannot leave their path segments.
    auto* object = view->object<Obj_FriendPosition>();
    object->showPosition(u("x/../../admin?y=1#z"), u("c/.."));
    ASSERT_EQ(2, opened.webAddresses.size());
    const QUrl odd = opened.webAddresses.at(1);
    EXPECT_TRUE(odd.query().isEmpty());
    EXPECT_TRUE(odd.fragment().isEmpty());
    EXPECT_TRUE(odd.path(QUrl::FullyEncoded).startsWith(u("/findPosAndCom/c%2F..")));
}

TEST_F(FriendPositions, SharesChosenResumesToAFriendsPositionAndTheFriendSeesThem)
{
    open();
    const int row = rowOf(kTestPosition);
    ASSERT_GE(row, 0);
    QStringList sharedIds;
    QStringList resultViews;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        Closer closer{dlg};
        PageView share(dlg->widget());
        ASSERT_TRUE(share.waitLoaded());
        ASSERT_TRUE(share.waitIdle());
        ASSERT_TRUE(share.waitFor(u("document.querySelectorAll('#rows tr.pos').length == 1")));
        auto* object = share.object<Obj_ShareRsm_SysRec>();
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(u("周杰"), share.text(u("#friend .name")));
        EXPECT_EQ(u("测试开发工程师"), share.text(u("#rows tr.pos .name")));
        // The user's own pool resumes for testing work.
        const int listed = object->resumes().size();
        ASSERT_GE(listed, 2);
        EXPECT_EQ(listed, share.count(u("#rows tr.rsm")));
        for (const ResumeRecord& r : object->resumes())
            EXPECT_EQ(1, client
                             .serverValue(u("SELECT count(*) FROM catalog_resume WHERE owner_id = ? AND "
                                            "resume_id = ? AND del_flag = '0'"),
                                          {u(kDemoHr), QString::fromStdString(r.id)})
                             .toInt());

        // Nothing ticked: said so, nothing sent.
        ASSERT_TRUE(share.click(u("#btnShare")));
        EXPECT_EQ(QStringList{u("请选择需要分享的简历!")}, QuietDialogs::shownTexts());

        // The first and the third ticked; the result dialog follows.
        ASSERT_TRUE(share.click(u("#rows tr.rsm:nth-of-type(2) td.check input")));
        ASSERT_TRUE(share.click(u("#rows tr.rsm:nth-of-type(4) td.check input")));
        sharedIds << QString::fromStdString(object->resumes().at(0).id)
                  << QString::fromStdString(object->resumes().at(2).id);
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* result) {
            Closer closeResult{result};
            resultViews << result->widget()->viewKey;
            PageView told(result->widget());
            ASSERT_TRUE(told.waitLoaded());
            ASSERT_TRUE(told.waitFor(u("!document.getElementById('done').hidden")));
            EXPECT_EQ(u("周杰"), told.text(u("#friend")));
            EXPECT_EQ(u("2"), told.text(u("#count")));
        });
        ASSERT_TRUE(share.clickAndWait(u("#btnShare")));
        EXPECT_EQ(QStringList{u("shareRst")}, resultViews);
        EXPECT_TRUE(dlg->isVisible()) << "the dialog stays open";
        ASSERT_TRUE(share.click(u("#btnCancel")));
    });
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(%1) .share").arg(row + 1)));
    EXPECT_EQ(0, HtmlWidgetModel::Seam::pending());
    ASSERT_EQ(2, sharedIds.size());

    // On the server: one message to 周杰 for his position, with the two.
    const QString message = client
                                .serverValue(u("SELECT id FROM share_message WHERE send_hr_id = ? AND "
                                               "receive_hr_id = ? AND rel_id = ?"),
                                             {u(kDemoHr), u(kZhouHr), u(kTestPosition)})
                                .toString();
    ASSERT_FALSE(message.isEmpty());
    EXPECT_EQ(sharedIds, client.serverColumn(u("SELECT resume_id FROM share_message_resume WHERE msg_id = ? "
                                               "ORDER BY sort_no"),
                                             {message}));

    // 周杰 logs in and finds it among the shares he received.
    QString answer;
    ASSERT_EQ(0, client.center()->login(u("hr_zhou"), u("zhou1234"), answer)) << answer.toStdString();
    const QString today = QDate::currentDate().toString(u("yyyy-MM-dd"));
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = 20;
    QVector<ShareFriendResumeRecord> received;
    ASSERT_EQ(0, client.center()->getShareResumeRecordVos(today, today, u("hr_demo"), page, received));
    ASSERT_EQ(1, received.size());
    EXPECT_EQ(message.toStdString(), received.first().msgId);
    EXPECT_EQ(sharedIds.join(u(";")).toStdString(), received.first().resIds);
}

TEST_F(FriendPositions, ShareDialogRefusalsAndLinks)
{
    open();
    const int row = rowOf(kTestPosition);
    ASSERT_GE(row, 0);
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        Closer closer{dlg};
        PageView share(dlg->widget());
        ASSERT_TRUE(share.waitLoaded());
        ASSERT_TRUE(share.waitIdle());
        auto* object = share.object<Obj_ShareRsm_SysRec>();
        ASSERT_NE(nullptr, object);
        ASSERT_GE(object->resumes().size(), 1);

        // The server refuses (the day's quota is used up): the result says so.
        ASSERT_TRUE(client.serverExec(u("UPDATE standin_meta SET value = '0' WHERE key = 'daily_share_quota'")));
        QStringList resultViews;
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* result) {
            Closer closeResult{result};
            resultViews << result->widget()->viewKey;
            PageView told(result->widget());
            ASSERT_TRUE(told.waitLoaded());
            EXPECT_TRUE(told.waitFor(u("!document.getElementById('failed').hidden")));
            EXPECT_FALSE(told.visible(u("#done")));
        });
        ASSERT_TRUE(share.click(u("#rows tr.rsm td.check input")));
        ASSERT_TRUE(share.clickAndWait(u("#btnShare")));
        EXPECT_EQ(QStringList{u("shareRst")}, resultViews);
        EXPECT_EQ(
            0,
            client.serverValue(u("SELECT count(*) FROM share_message WHERE rel_id = ?"), {u(kTestPosition)}).toInt());

        // The position's public page, whatever row the page names.
        OpenedUrls opened;
        object->showPos(7);
        ASSERT_EQ(1, opened.webAddresses.size());
        EXPECT_EQ(u("/findPosAndCom/%1/%2.html").arg(u(kZhouCompany), u(kTestPosition)),
                  opened.webAddresses.first().path());

        // Rows outside the list open nothing.
        object->showRsm(-1);
        object->showRsm(object->resumes().size());

        // To the sharing wizard with this friend chosen: the dialog closes.
        QSignalSpy messages(object, &Obj_Base::ObjMsg);
        ASSERT_TRUE(share.click(u("#btnPool")));
        ASSERT_EQ(2, messages.count()) << "the view to show, then the dialog's close";
        EXPECT_EQ(int(OM_ViewRsmShare), messages.at(0).at(0).value<ObjMessage>().type());
        EXPECT_EQ(int(OM_Close), messages.at(1).at(0).value<ObjMessage>().type());
        EXPECT_FALSE(dlg->isVisible());
    });
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(%1) .share").arg(row + 1)));
    EXPECT_EQ(0, HtmlWidgetModel::Seam::pending());
}

// The resumes recommended for a friend's position that the platform
// refuses to give are said so under the position, not "none recommended".
TEST_F(FriendPositions, RecommendedResumesThePlatformRefusesAreSaidSo)
{
    open();
    const int row = rowOf(kTestPosition);
    ASSERT_GE(row, 0);
    qk::test::SoapTestPeer peer;
    peer.setReply(qk::test::SoapTestPeer::refusal("数据库维护中，暂时无法读取", 2), 500);
    client.center()->config().setValue(u("PushPositionsService"), QString::fromStdString(peer.url("/services/Any")));
    QString note;
    bool shown = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        Closer closer{dlg};
        PageView share(dlg->widget());
        ASSERT_TRUE(share.waitLoaded());
        ASSERT_TRUE(share.waitIdle());
        ASSERT_TRUE(share.waitFor(u("!document.getElementById('none').hidden")));
        shown = share.count(u("#rows tr.pos")) == 1 && share.count(u("#rows tr.rsm")) == 0;
        note = share.text(u("#none"));
    });
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(%1) .share").arg(row + 1)));
    EXPECT_TRUE(shown);
    EXPECT_EQ(u("平台拒绝了读取为这个职位推荐的简历：数据库维护中，暂时无法读取"), note);
}
