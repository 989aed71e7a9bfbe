// The messages about resumes shared with the recruiter ("rec_share_rsm",
// Obj_Rec_Share_Rsm) and the dialog with the resumes of one friend's share
// ("friendShareRec", Obj_RsmShareMsg), against the stand-in server: 陈静
// shared two resumes with hr_demo for a position, 周杰 one plainly; hr_demo
// shared two with 陈静.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/sharing/Obj_Rec_Share_Rsm.h"
#include "convert/OtherRecords.h"
#include "pages/common/ResumeRows.h"
#include "pages/sharing/Obj_RsmShareMsg.h"
#include "SoapTestPeer.h"
#include "data/center/ConfigOpt.h"
#include "pages/resumes/ResumeActions.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
const char* const kFromChen = "m0000000-0000-4000-8000-000000000802";
const char* const kFromZhou = "m0000000-0000-4000-8000-000000000803";
const char* const kZhouResume = "r0000000-0000-4000-8000-000000000803";
const char* const kSpare = "k5000000-0000-4000-8000-000000000007"; // 备用

struct Opened
{
    QString viewKey;
    QString heading;
    QStringList names;
};

class ReceivedShares : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    void TearDown() override
    {
        HtmlWidgetModel::Seam::clearQueue();
        HtmlWidgetModelEx::Seam::clearQueue();
    }
    QString readFlag(const char* id) const
    {
        return client.serverValue(u("SELECT read_flag FROM system_notice WHERE id = ?"), {u(id)}).toString();
    }
    // The next page dialog: its key and, for the friend's share, what it lists.
    static void recordNextDialog(Opened* out)
    {
        HtmlWidgetModel::Seam::queueAction([out](HtmlWidgetModel* dlg) {
            out->viewKey = dlg->widget()->viewKey;
            if (out->viewKey == u("friendShareRec")) {
                PageView shared(dlg->widget());
                ASSERT_TRUE(shared.waitLoaded());
                ASSERT_TRUE(shared.waitIdle());
                out->heading = shared.text(u("#shareDesc"));
                out->names = shared.texts(u("#list tr.row a.name"));
            } else if (out->viewKey == u("systemRecRsm")) {
                PageView shared(dlg->widget());
                ASSERT_TRUE(shared.waitLoaded());
                ASSERT_TRUE(shared.waitIdle());
                out->heading = shared.text(u("#summary"));
                out->names = shared.texts(u("#list tr.row a.open"));
            }
            dlg->OnClose();
        });
    }

    QuietDialogs quiet;
    OnlineClient client;
};
} // namespace

TEST_F(ReceivedShares, MessagesOpenInTheDialogOfTheirKindAndBecomeRead)
{
    PageView messages(u("rec_share_rsm"));
    ASSERT_TRUE(messages.waitLoaded());
    ASSERT_TRUE(messages.waitIdle());
    auto* obj = messages.object<Obj_Rec_Share_Rsm>();
    ASSERT_NE(nullptr, obj);
    // Newest first, both unread.
    ASSERT_EQ(2, messages.count(u("#list tr.row")));
    // Sharers by the names they have everywhere.
    EXPECT_EQ((QStringList{u("周杰"), u("陈静")}), messages.texts(u("#list tr.row .account")));
    EXPECT_EQ(2, messages.count(u("#list tr.row.unread")));
    EXPECT_EQ(u("周杰向您分享了1份简历"), messages.text(u("#list tr.row:nth-child(1) a.open")));

    // 周杰's plain share: the friend's share dialog with its resume; once
    // read, the header's unread count is read again at once.
    QSignalSpy sent(obj, &Obj_Base::ObjMsg);
    Opened opened;
    recordNextDialog(&opened);
    ASSERT_TRUE(messages.click(u("#list tr.row:nth-child(1) a.open")));
    EXPECT_EQ(u("friendShareRec"), opened.viewKey);
    EXPECT_EQ(u("好友 周杰 给你分享了1份简历!"), opened.heading);
    EXPECT_EQ(QStringList{u("孙丽")}, opened.names);
    ASSERT_TRUE(messages.waitIdle());
    EXPECT_EQ(u("1"), readFlag(kFromZhou));
    EXPECT_EQ(1, messages.count(u("#list tr.row.unread")));
    ASSERT_EQ(1, sent.size());
    EXPECT_EQ(int(OM_RefreshStatus), sent.first().first().value<ObjMessage>().type());

    // 陈静's share for a position: the recommendation dialog with the two
    // resumes she shared (hers, not hr_demo's), counted as listed.
    recordNextDialog(&opened);
    ASSERT_TRUE(messages.click(u("#list tr.row:nth-child(2) a.open")));
    EXPECT_EQ(u("systemRecRsm"), opened.viewKey);
    EXPECT_EQ((QStringList{u("王芳"), u("赵磊")}), opened.names);
    EXPECT_EQ(u("共 2 份"), opened.heading);
    ASSERT_TRUE(messages.waitIdle());
    EXPECT_EQ(u("1"), readFlag(kFromChen));
    EXPECT_EQ(0, messages.count(u("#list tr.row.unread")));

    // A message read before opens without a reload.
    recordNextDialog(&opened);
    obj->showDetail(u("1"));
    EXPECT_FALSE(obj->loading());
    // Row numbers that name no message open nothing.
    HtmlWidgetModel::Seam::queueAnswer(0);
    for (const char* row : {"0", "3", "x", ""})
        obj->showDetail(u(row));
    EXPECT_EQ(1, HtmlWidgetModel::Seam::pending());

    // "添加好友" asks the chat window for its friend search.
    QSignalSpy social(obj, &Obj_Base::socialAction);
    ASSERT_TRUE(messages.click(u("#btnAddFriend")));
    ASSERT_EQ(1, social.size());
    EXPECT_EQ(17u, social.at(0).at(0).toUInt());
    EXPECT_TRUE(social.at(0).at(1).toStringList().isEmpty());
}

TEST_F(ReceivedShares, TheKindOfAMessageChoosesItsDialog)
{
    // 陈静's message made to span two positions, 周杰's a recommendation.
    ASSERT_TRUE(client.serverExec(
        u("UPDATE share_message_resume SET position_id = NULL WHERE msg_id = ? AND sort_no = 2"), {u(kFromChen)}));
    ASSERT_TRUE(client.serverExec(u("UPDATE share_message SET msg_kind = '9' WHERE id = ?"), {u(kFromZhou)}));
    PageView messages(u("rec_share_rsm"));
    ASSERT_TRUE(messages.waitLoaded());
    ASSERT_TRUE(messages.waitIdle());
    struct Case
    {
        const char* row;
        const char* view;
        const char* msgId;
    };
    const Case cases[] = {{"1", "systemRec", kFromZhou}, {"2", "shareRecordDetail", kFromChen}};
    for (const Case& c : cases) {
        QString opened;
        QString detailDate;
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            opened = dlg->widget()->viewKey;
            if (opened == u("shareRecordDetail")) {
                PageView detail(dlg->widget());
                EXPECT_TRUE(detail.waitLoaded());
                EXPECT_TRUE(detail.waitIdle());
                detailDate = detail.text(u("#date"));
                EXPECT_EQ(2, detail.count(u("#rows tr.pos")));
            }
            dlg->OnClose();
        });
        messages.object<Obj_Rec_Share_Rsm>()->showDetail(u(c.row));
        EXPECT_EQ(u(c.view), opened) << c.row;
        ASSERT_TRUE(messages.waitIdle());
        EXPECT_EQ(u("1"), readFlag(c.msgId)) << c.row;
        if (opened == u("shareRecordDetail")) {
            EXPECT_EQ(u("2024-03-21 11:00:00"), detailDate);
        }
    }
}

TEST_F(ReceivedShares, SearchAndDelete)
{
    PageView messages(u("rec_share_rsm"));
    ASSERT_TRUE(messages.waitLoaded());
    ASSERT_TRUE(messages.waitIdle());
    auto* obj = messages.object<Obj_Rec_Share_Rsm>();

    ASSERT_TRUE(messages.type(u("#dateFrom"), u("2024-03-22")));
    ASSERT_TRUE(messages.type(u("#dateTo"), u("2024-03-21")));
    ASSERT_TRUE(messages.click(u("#btnSearch")));
    EXPECT_EQ(QStringList{u("日期范围设置有误!")}, QuietDialogs::shownTexts());
    EXPECT_FALSE(obj->loading());
    EXPECT_EQ(2, messages.count(u("#list tr.row")));

    MsgBox::clearShownBoxes();
    ASSERT_TRUE(messages.type(u("#dateTo"), u("2024-03-22")));
    ASSERT_TRUE(messages.click(u("#btnSearch")));
    ASSERT_TRUE(messages.waitIdle());
    EXPECT_EQ(QStringList{u("周杰")}, messages.texts(u("#list tr.row .account")));
    ASSERT_TRUE(messages.type(u("#dateFrom"), QString()));
    ASSERT_TRUE(messages.type(u("#dateTo"), QString()));
    ASSERT_TRUE(messages.type(u("#sender"), u("hr_chen")));
    ASSERT_TRUE(messages.click(u("#btnSearch")));
    ASSERT_TRUE(messages.waitIdle());
    EXPECT_EQ(QStringList{u("陈静")}, messages.texts(u("#list tr.row .account")));
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());

    // Deleting the ticked messages, after the question.
    obj->search(QString(), QString(), QString());
    ASSERT_TRUE(messages.waitIdle());
    ASSERT_EQ(2, messages.count(u("#list tr.row")));
    messages.js(u("list.table.checkAll(true)"));
    MsgBox::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(messages.click(u("#btnDelete")));
    EXPECT_EQ(u("0"),
              client.serverValue(u("SELECT del_flag FROM system_notice WHERE id = ?"), {u(kFromZhou)}).toString());
    EXPECT_EQ(2, messages.count(u("#list tr.row")));
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(messages.click(u("#btnDelete")));
    ASSERT_TRUE(messages.waitIdle());
    EXPECT_EQ((QStringList{u("确定删除选中的记录吗?"), u("删除成功!")}), QuietDialogs::shownTexts());
    EXPECT_EQ(u("1"),
              client
                  .serverValue(u("SELECT group_concat(DISTINCT del_flag) FROM system_notice WHERE id IN (?, ?)"),
                               {u(kFromChen), u(kFromZhou)})
                  .toString());
    EXPECT_EQ(1, messages.count(u("#list tr.empty")));

    // Only row numbers that name nothing: the request goes all the same and fails.
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(MsgBtnYes);
    obj->deleteMsg(u("5"));
    ASSERT_TRUE(messages.waitIdle());
    EXPECT_EQ((QStringList{u("确定删除选中的记录吗?"), u("删除失败!")}), QuietDialogs::shownTexts());

    // A dialog of its own: its title bar closes it.
    ASSERT_TRUE(messages.click(u("#dlgBar .close")));
    EXPECT_FALSE(messages.dialog()->isVisible());
}

// The shares are the platform's: offline, refused or unanswered the list
// says so, with no count, instead of 没有收到分享的简历 or the rows before.
TEST_F(ReceivedShares, AListNotReadFromThePlatformIsSaidSoNotShownEmpty)
{
    PageView messages(u("rec_share_rsm"));
    ASSERT_TRUE(messages.waitLoaded());
    ASSERT_TRUE(messages.waitIdle());
    ASSERT_EQ(2, messages.count(u("#list tr.row")));
    auto* obj = messages.object<Obj_Rec_Share_Rsm>();

    SoapTestPeer peer;
    peer.setReply(SoapTestPeer::refusal("数据库维护中，暂时无法读取", 2), 500);
    client.center()->config().setValue(u("ShareResumeService"), QString::fromStdString(peer.url("/services/Any")));
    const struct
    {
        SoapTestPeer::Mode mode;
        const char* note;
    } answers[] = {{SoapTestPeer::Mode::Answer, "平台拒绝了读取收到的分享：数据库维护中，暂时无法读取"},
                   {SoapTestPeer::Mode::Close, "平台没有应答，未能读取收到的分享("}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.note);
        peer.setMode(a.mode);
        obj->search(QString(), QString(), QString());
        ASSERT_TRUE(messages.waitIdle());
        EXPECT_TRUE(messages.text(u("#list tr.empty")).startsWith(u(a.note)))
            << messages.text(u("#list tr.empty")).toStdString();
        EXPECT_EQ(0, messages.count(u("#list tr.row")));
        EXPECT_EQ(QString(), messages.text(u("#summary")));
        EXPECT_TRUE(obj->shareRecords.isEmpty()) << "no row to open or delete";
    }

    client.center()->setLoginMode(LoginModeOffline);
    obj->search(QString(), QString(), QString());
    ASSERT_TRUE(messages.waitIdle());
    EXPECT_EQ(u("离线模式下无法查看收到的分享，请在线登录后再试。"), messages.text(u("#list tr.empty")));
    EXPECT_EQ(QString(), messages.text(u("#summary")));
}

// A share is a message sent: the other side closing his account takes it
// off neither side's list, and the counts the work bench shows are those
// of the lists they open.
TEST_F(ReceivedShares, AClosedAccountTakesNoShareOffEitherSidesList)
{
    ASSERT_TRUE(client.serverExec(u("UPDATE account SET del_flag = '1' WHERE account_name IN ('hr_chen', 'hr_zhou')")));
    PageView messages(u("rec_share_rsm"));
    ASSERT_TRUE(messages.waitLoaded());
    ASSERT_TRUE(messages.waitIdle());
    EXPECT_EQ((QStringList{u("周杰向您分享了1份简历"), u("陈静为您的职位“C++开发工程师”分享了2份简历")}),
              messages.texts(u("#list tr.row a.open")));
    EXPECT_EQ(u("共 2 条消息"), messages.text(u("#summary")));
    EXPECT_EQ(messages.count(u("#list tr.row.unread")), client.center()->getShareFriendResumeRecordCount());

    PageView sent(u("shareRecord"));
    ASSERT_TRUE(sent.waitLoaded());
    ASSERT_TRUE(sent.waitIdle());
    EXPECT_EQ(1, sent.count(u("#list tr.row")));
    EXPECT_EQ(u("共 1 条分享记录"), sent.text(u("#summary")));
    EXPECT_EQ(1, client.center()->getShareResumeRecordCount());
}

TEST_F(ReceivedShares, AFriendsResumeIsKeptInTheTalentPool)
{
    PageView shared(u("friendShareRec"));
    auto* obj = shared.object<Obj_RsmShareMsg>();
    ASSERT_NE(nullptr, obj);
    obj->setInputs({u(kFromZhou), u("Zhou Jie")});
    ASSERT_TRUE(shared.waitLoaded());
    ASSERT_TRUE(shared.waitIdle());
    ASSERT_EQ(1, shared.count(u("#list tr.row")));

    // Nothing ticked: the page says so; no picker opens.
    ASSERT_TRUE(shared.click(u("#btnTalent")));
    EXPECT_EQ(QStringList{u("请选择需要操作的简历!")}, QuietDialogs::shownTexts());
    for (const char* rows : {"", ";;", "2"})
        obj->saveTalentlog(u(rows));
    EXPECT_EQ(0, HtmlWidgetModel::Seam::pending());

    // The catalogue picker, then the save; the dialog closes.
    MsgBox::clearShownBoxes();
    QString pickerKey;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        pickerKey = dlg->widget()->viewKey;
        PageView picker(dlg->widget());
        ASSERT_TRUE(picker.waitLoaded());
        ASSERT_TRUE(picker.waitFor(u("document.querySelectorAll('#tree .node').length > 1")));
        ASSERT_TRUE(picker.click(u("#tree .node[data-id='%1']").arg(QLatin1String(kSpare))));
        ASSERT_TRUE(picker.click(u("#btnOk")));
    });
    ASSERT_TRUE(shared.click(u("#list tr.row td.check input")));
    // A friend's resume is taken over for a point: the price first, and the
    // charge is a line of the transactions.
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(shared.clickAndWait(u("#btnTalent")));
    EXPECT_EQ(u("talentStockSel"), pickerKey);
    EXPECT_EQ(
        (QStringList{u("保存到人才库将扣除 1 个资源点(每份未获取联系方式的简历 1 个),当前资源点 500 个。\n确定继续吗?"),
                     u("保存成功!")}),
        QuietDialogs::shownTexts());
    EXPECT_EQ(u("-1"), client
                           .serverValue(u("SELECT change_credits FROM transaction_detail WHERE remark LIKE "
                                          "'交换简历%' ORDER BY trade_time DESC LIMIT 1"))
                           .toString());
    EXPECT_EQ(u(kSpare),
              client
                  .serverValue(u("SELECT catalog_id FROM catalog_resume WHERE resume_id = ? AND del_flag = '0'"),
                               {u(kZhouResume)})
                  .toString());
    EXPECT_FALSE(shared.dialog()->isVisible());
}

// A friend's resume kept in the pool from the share's dialog, whose answer
// was lost after the platform kept it: the dialog stays, and its row shows
// the contact bought; the next action names no price again.
TEST_F(ReceivedShares, AFriendsResumeKeptWithoutAnAnswerShowsBoughtOnItsRow)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("UserInfoService"), relay);
    PageView shared(u("friendShareRec"));
    auto* obj = shared.object<Obj_RsmShareMsg>();
    ASSERT_NE(nullptr, obj);
    obj->setInputs({u(kFromZhou), u("Zhou Jie")});
    ASSERT_TRUE(shared.waitLoaded());
    ASSERT_TRUE(shared.waitIdle());
    ASSERT_EQ(1, obj->resumes.size());
    ASSERT_EQ(1, ResumeActions::exchangePrice(obj->resumes)) << "not bought yet";

    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView picker(dlg->widget());
        ASSERT_TRUE(picker.waitLoaded());
        ASSERT_TRUE(picker.waitFor(u("document.querySelectorAll('#tree .node').length > 1")));
        ASSERT_TRUE(picker.click(u("#tree .node[data-id='%1']").arg(QLatin1String(kSpare))));
        ASSERT_TRUE(picker.click(u("#btnOk")));
    });
    ASSERT_TRUE(shared.click(u("#list tr.row td.check input")));
    relay.dropAnswers(1, {"urn:exchangeShareResumes\""});
    MsgBox::queueAnswer(MsgBtnYes); // the price
    ASSERT_TRUE(shared.clickAndWait(u("#btnTalent")));
    ASSERT_TRUE(shared.waitIdle());
    EXPECT_EQ(1, relay.dropped());
    EXPECT_TRUE(QuietDialogs::shownTexts().last().startsWith(u("平台没有应答")))
        << QuietDialogs::shownTexts().last().toStdString();
    EXPECT_EQ(u(kSpare),
              client
                  .serverValue(u("SELECT catalog_id FROM catalog_resume WHERE resume_id = ? AND del_flag = '0'"),
                               {u(kZhouResume)})
                  .toString())
        << "kept";
    ASSERT_TRUE(shared.dialog()->isVisible());

    // The row, without opening the share again.
    EXPECT_TRUE(waitUntil([&] {
        return obj->resumes.size() == 1 && !obj->resumes.first().jobSeekerVo.mobilePhone.empty();
    })) << "the row still without its contact";
    ASSERT_TRUE(shared.waitIdle());
    EXPECT_EQ(0, ResumeActions::exchangePrice(obj->resumes));
}

// A friend's resume kept in the pool came by 好友分享 for its receiver: in
// the share's rows, in the pool the synchronisation brings here and so in
// 人才库统计, and kept as a favourite in its list and 收藏夹统计 alike. The
// sharer's resume keeps its own source.
TEST_F(ReceivedShares, AFriendsResumeCountsUnderTheFriendsShareWhereverItIsKept)
{
    DataCenterOpt* center = client.center();
    SearcherQueryParam rows;
    rows.pageNo = 1;
    rows.pageSize = 10;
    QVector<ResumeRecord> shared;
    ASSERT_EQ(0, center->getShareAccResume(u(kFromZhou), rows, shared));
    ASSERT_EQ(1, shared.size());
    EXPECT_EQ("5", shared[0].sourceFrom);
    QVector<OptResultItem> items;
    ASSERT_EQ(0, center->exchangeShareResumesToTalentPool(shared, u(kSpare), QString(), QString(), {}, items));
    ASSERT_EQ(0, center->syncUserData(nullptr, nullptr)) << center->getLastError().toStdString();
    EXPECT_EQ(u("5"),
              client.localValue(u("SELECT source_from FROM JS_Resume WHERE id = ?"), {u(kZhouResume)}).toString());
    EXPECT_EQ(u("3"),
              client.serverValue(u("SELECT source_from FROM resume WHERE id = ?"), {u(kZhouResume)}).toString());

    // 备用 holds that resume alone.
    PageView stats(u("talentStockRsmCount"));
    ASSERT_TRUE(stats.waitLoaded());
    ASSERT_TRUE(stats.waitFor(u("document.querySelectorAll('#stats .row').length > 0")));
    ASSERT_TRUE(stats.waitIdle());
    ASSERT_TRUE(stats.click(u("#tree .node[data-id='%1']").arg(QLatin1String(kSpare))));
    ASSERT_TRUE(stats.waitIdle());
    EXPECT_EQ(QStringList{u("好友分享")}, stats.texts(u("#stats .name")));
    EXPECT_EQ(u("共 1 份简历"), stats.text(u("#total")));
    // The resume window's 招聘状态 names it so too.
    ResumeRecord whole;
    ASSERT_EQ(0, center->getResumeDetail(u(kZhouResume), QString(), QString(), QString(), {}, whole));
    EXPECT_EQ(u("好友分享"), resumeSourceName(whole));

    TalentCatalogRecord favourites;
    favourites.catalogName = "好友的简历";
    ASSERT_EQ(0, center->saveFavoritesCatalog(favourites));
    ASSERT_EQ(0, center->saveToFavoritesFolder(shared, QString::fromStdString(favourites.id), {}, items));
    SearcherConditionRecord condition;
    SearcherQueryParam page;
    page.pageSize = 10;
    QVector<ResumeRecord> kept;
    ASSERT_EQ(
        0, center->searchFavoritesResumes({QString::fromStdString(favourites.id)}, false, condition, page, kept, true));
    ASSERT_EQ(1, kept.size());
    EXPECT_EQ(u("好友分享"), resumeSourceName(kept[0]));
    QVector<StatItemRecord> bySource;
    ASSERT_EQ(0, center->getFavoritesStatsType1({QString::fromStdString(favourites.id)}, bySource));
    ASSERT_EQ(1, bySource.size());
    EXPECT_EQ("好友分享", bySource[0].name);
}

TEST_F(ReceivedShares, FavouritesPickerCancelledSavesNothing)
{
    PageView shared(u("friendShareRec"));
    auto* obj = shared.object<Obj_RsmShareMsg>();
    obj->setInputs({u(kFromChen), u("Chen Jing")});
    ASSERT_TRUE(shared.waitLoaded());
    ASSERT_TRUE(shared.waitIdle());
    EXPECT_EQ(u("好友 Chen Jing 给你分享了2份简历!"), shared.text(u("#shareDesc")));
    ASSERT_EQ(2, shared.count(u("#list tr.row")));

    QString pickerKey;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        pickerKey = dlg->widget()->viewKey;
        dlg->OnClose();
    });
    shared.js(u("list.table.checkAll(true)"));
    ASSERT_TRUE(shared.click(u("#btnFavorite")));
    EXPECT_EQ(u("favouriteSel"), pickerKey);
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());
    EXPECT_TRUE(shared.dialog()->isVisible());

    // A resume opens in the resume dialog by its row number.
    QString detailKey;
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        detailKey = dlg->widget()->viewKey;
        dlg->OnClose();
    });
    ASSERT_TRUE(shared.click(u("#list tr.row:nth-child(2) a.name")));
    EXPECT_EQ(u("rsmDetail"), detailKey);
}

// The friend's own client sees what hr_demo shared.
TEST(ReceivedByTheFriend, TheFriendSeesTheShareAndItsResumes)
{
    QuietDialogs quiet;
    OnlineClient chen(OnlineClient::LoggedIn, u("hr_chen"), u("chen1234"));
    ASSERT_TRUE(chen.ok()) << chen.error().toStdString();
    // hr_demo shares one more resume with her.
    PageView messages(u("rec_share_rsm"));
    ASSERT_TRUE(messages.waitLoaded());
    ASSERT_TRUE(messages.waitIdle());
    ASSERT_EQ(1, messages.count(u("#list tr.row")));
    EXPECT_EQ(u("王敏"), messages.text(u("#list tr.row .account")));

    Opened opened;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        opened.viewKey = dlg->widget()->viewKey;
        PageView shared(dlg->widget());
        ASSERT_TRUE(shared.waitLoaded());
        ASSERT_TRUE(shared.waitIdle());
        opened.heading = shared.text(u("#shareDesc"));
        opened.names = shared.texts(u("#list tr.row a.name"));
        // Every row with the major and where the person lives, by name.
        for (int row = 1; row <= 2; ++row)
            for (int column : {8, 9})
                opened.names << shared.text(u("#list tr.row:nth-child(%1) td:nth-child(%2)").arg(row).arg(column));
        dlg->OnClose();
    });
    ASSERT_TRUE(messages.click(u("#list tr.row a.open")));
    EXPECT_EQ(u("friendShareRec"), opened.viewKey);
    EXPECT_EQ((QStringList{u("张伟"), u("李娜"), u("计算机科学与技术"), u("海淀区"), u("软件工程"), u("徐汇区")}),
              opened.names);
    EXPECT_EQ(u("好友 王敏 给你分享了2份简历!"), opened.heading);
}
