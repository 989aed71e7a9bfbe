// The account's tab pages with their page objects, logged in as hr_demo
// against the stand-in server: the currency page ("mirt"), the charge
// records ("mirtTradeRecord") and the system messages ("systemMsg").
#include "tests/pages/PageHarness.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_Mirt.h"
#include "pages/account/Obj_SycRec.h"
#include "pages/account/Obj_SysMsg.h"
#include "pages/sharing/Obj_RsmShareMsg.h"
#include "pages/sharing/Obj_ShareRecord.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/OpenedWebPages.h"
#include "tests/support/TestText.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QUrl>
#include <gtest/gtest.h>

using namespace qk::test;


namespace {
const char* const kHr = "h0000000-0000-4000-8000-000000000001";
const char* const kRecommendation = "m9700000-0000-4000-8000-000000000001";
const char* const kHostileNotice = "m9700000-0000-4000-8000-000000000003";

int messageType(const QSignalSpy& spy, int i)
{
    return spy.at(i).first().value<ObjMessage>().type();
}

int countOf(const QSignalSpy& spy, ObjMsgType type)
{
    int n = 0;
    for (int i = 0; i < spy.size(); ++i)
        n += messageType(spy, i) == type ? 1 : 0;
    return n;
}

class AccountPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        AppContext::instance().maximized = false;
    }
    void TearDown() override { AppContext::instance().maximized = false; }
    QString server(const QString& sql, const QVariantList& values = {}) const
    {
        return client.serverValue(sql, values).toString();
    }

    QuietDialogs quiet;
    OnlineClient client;
};
} // namespace

TEST_F(AccountPages, TheCurrencyPageShowsTheAccountAndItsNewestTransactions)
{
    PageView page(u("mirt"));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(u("500.00"), page.text(u("#credits")));
    // The account's money, as the platform keeps it.
    EXPECT_EQ(u("1200.50"), page.text(u("#balance")));
    EXPECT_FALSE(page.visible(u("#offlineNote")));
    EXPECT_EQ(u("0.00"), page.text(u("#frozen")));
    EXPECT_EQ(u("2"), page.js(u("document.getElementById('rebateWay').value")).toString());
    EXPECT_EQ(u("共 11 笔"), page.text(u("#summary")));
    ASSERT_EQ(10, page.count(u("#list tr.row")));
    EXPECT_EQ((QStringList{u("1"), u("2024-03-07 08:45:00"), u("-10.00"), QString(), u("交换"), u("交换简历")}),
              page.texts(u("#list tr.row:nth-child(1) td")));
    // A fraction keeps its two decimals; numbers run on.
    EXPECT_EQ((QStringList{u("4"), u("2024-02-20 10:00:00"), u("12.50"), QString(), u("奖励"), u("推荐奖励")}),
              page.texts(u("#list tr.row:nth-child(4) td")));
    EXPECT_EQ(u("<b>\"奖励\"</b> \\ '说明'"), page.text(u("#list tr.row:nth-child(10) td:nth-child(6)")));

    // Buying: the amount is asked for and must be a whole number of points;
    // more than the money pays for is refused; a good one names its price
    // first, is paid from the balance and shows at once.
    ASSERT_TRUE(page.clickAndWait(u("#btnBuy")));
    for (const char* typed : {"abc", "-5", "1.5", "0"}) {
        ASSERT_TRUE(page.type(u("#amount"), u(typed)));
        ASSERT_TRUE(page.clickAndWait(u("#btnBuy")));
    }
    ASSERT_TRUE(page.type(u("#amount"), u("999999")));
    ASSERT_TRUE(page.clickAndWait(u("#btnBuy")));
    const QString notNumber = u("资源点数量应为正整数,请重新输入!");
    EXPECT_EQ((QStringList{u("请输入资源点数量!"), notNumber, notNumber, notNumber, notNumber,
                           u("账户余额不足:购买 999999 个资源点需要 99999.90 元,当前余额 1200.50 元。")}),
              QuietDialogs::shownTexts());
    EXPECT_EQ(u("500"), server(u("SELECT credits FROM account WHERE hr_user_id = ?"), {u(kHr)}));
    // Declined: nothing bought.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page.type(u("#amount"), u("30")));
    MsgBox::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(page.clickAndWait(u("#btnBuy")));
    EXPECT_EQ(QStringList{u("购买 30 个资源点需支付 3.00 元(当前余额 1200.50 元),确定购买吗?")},
              QuietDialogs::shownTexts());
    EXPECT_EQ(u("500"), server(u("SELECT credits FROM account WHERE hr_user_id = ?"), {u(kHr)}));
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page.clickAndWait(u("#btnBuy")));
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(u("购买资源点成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(u("530"), server(u("SELECT credits FROM account WHERE hr_user_id = ?"), {u(kHr)}));
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(u("530.00"), page.text(u("#credits")));
    EXPECT_EQ(u("1197.50"), page.text(u("#balance")));
    EXPECT_EQ(u("30.00"), page.text(u("#list tr.row:nth-child(1) td:nth-child(3)")));
    // The money it took shows in the money column.
    EXPECT_EQ(u("-3.00"), page.text(u("#list tr.row:nth-child(1) td:nth-child(4)")));
    EXPECT_EQ(u("购买积分，支付 3.00 元"), page.text(u("#list tr.row:nth-child(1) td:nth-child(6)")));
    // What an offline login shows next is what was last read.
    EXPECT_EQ(u("530"), client.localValue(u("SELECT credits FROM HR_User_Info WHERE id = ?"), {u(kHr)}).toString());
    EXPECT_EQ(u("1197.5"),
              client.localValue(u("SELECT balance FROM QK_Account_Info WHERE account_name = 'hr_demo'")).toString());

    // The rebate way goes to the server as chosen.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page.choose(u("#rebateWay"), u("1")));
    ASSERT_TRUE(page.clickAndWait(u("#btnRebate")));
    EXPECT_EQ(QStringList{u("修改成功!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(u("1"), server(u("SELECT rebate_way FROM rebate_way WHERE hr_user_id = ?"), {u(kHr)}));
}

TEST_F(AccountPages, TheCurrencyPageLeadsOnAndSaysWhatFailed)
{
    PageView page(u("mirt"));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    QSignalSpy messages(page.object(), &Obj_Base::ObjMsg);
    ASSERT_TRUE(page.clickAndWait(u("#btnMore")));
    ASSERT_EQ(1, messages.size());
    EXPECT_EQ(int(OM_ShowTransactionDetail), messageType(messages, 0));
    OpenedWebPages opened;
    ASSERT_TRUE(page.clickAndWait(u("#btnCharge")));
    ASSERT_TRUE(page.clickAndWait(u("#btnReward")));
    ASSERT_EQ(2, opened.urls.size());
    EXPECT_TRUE(opened.urls.at(0).endsWith(u("/individual/admin/bank_chongZhi"))) << opened.urls.at(0).toStdString();
    EXPECT_TRUE(opened.urls.at(1).endsWith(u("/QuorlentWeb_help/13.jsp"))) << opened.urls.at(1).toStdString();

    client.stopServer();
    ASSERT_TRUE(page.type(u("#amount"), u("10")));
    ASSERT_TRUE(page.clickAndWait(u("#btnBuy")));
    ASSERT_TRUE(page.clickAndWait(u("#btnRebate")));
    EXPECT_EQ((QStringList{u("网络不稳定,无法获取资源点价格,请稍后重试!"), u("修改失败!")}),
              QuietDialogs::shownTexts());
    // Shown again, the page still fills: the last credits known, and the
    // transactions not read are said to be so, not "none yet".
    page.object()->pageShown();
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(u("500.00"), page.text(u("#credits")));
    const QString note = page.text(u("#list tr.empty"));
    EXPECT_TRUE(note.contains(u("未能")) && note.contains(u("读取交易记录"))) << note.toStdString();
    EXPECT_EQ(QString(), page.text(u("#summary")));
    // The rebate way the platform did not give is not its default: the
    // account's choice read last stays, here and for an offline login.
    EXPECT_EQ(u("2"), page.js(u("document.getElementById('rebateWay').value")).toString());
    EXPECT_EQ(u("2"), client.center()->getPersonalConfig(u("rebateWay")));
}

// A purchase whose answer is lost after the platform took it (cut, or a
// gateway's 504 in its place) is told unknown, never failed; bought again as
// the page invites, it is bought and paid once.
TEST_F(AccountPages, APurchaseWhoseAnswerIsLostIsToldUnknownAndPaidOnce)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("UserInfoService"), relay);
    PageView page(u("mirt"));
    ASSERT_TRUE(page.waitLoaded() && page.waitIdle());
    const auto held = [&] {
        return server(u("SELECT a.credits || ' ' || p.balance FROM account a JOIN hr_profile p ON "
                        "p.hr_user_id = a.hr_user_id WHERE a.hr_user_id = ?"),
                      {u(kHr)});
    };
    ASSERT_EQ(u("500 1200.5"), held());
    for (const int gateway : {0, 504}) {
        SCOPED_TRACE(gateway);
        relay.answerDroppedWith(gateway);
        relay.dropAnswers(1, {"urn:purchaseCredits\""});
        ASSERT_TRUE(page.type(u("#amount"), u("10")));
        MsgBox::queueAnswer(MsgBtnYes);
        QSignalSpy asked(page.object(), &Obj_Base::ObjMsg);
        ASSERT_TRUE(page.clickAndWait(u("#btnBuy")));
        ASSERT_TRUE(page.waitIdle());
        EXPECT_TRUE(QuietDialogs::shownTexts().last().startsWith(u("平台没有应答，不知道是否已购买")))
            << QuietDialogs::shownTexts().last().toStdString();
        const QString bought = gateway ? u("520 1198.5") : u("510 1199.5");
        EXPECT_EQ(bought, held()) << "the platform took it";
        // The header's points follow at once, not at their next periodic read.
        EXPECT_EQ(1, countOf(asked, OM_RefreshStatus)) << "maybe bought";
        MsgBox::queueAnswer(MsgBtnYes);
        ASSERT_TRUE(page.clickAndWait(u("#btnBuy")));
        ASSERT_TRUE(page.waitIdle());
        EXPECT_EQ(u("购买资源点成功!"), QuietDialogs::shownTexts().last());
        EXPECT_EQ(bought, held()) << "bought and paid once";
        EXPECT_EQ(2, countOf(asked, OM_RefreshStatus)) << "bought";
    }
    EXPECT_EQ(2, relay.dropped());
}

// The balance kept from the last answer is no current one: money paid in on
// the web site since would make it refuse a purchase the account can pay.
TEST_F(AccountPages, ABalanceNotReadNowNeitherRefusesAPurchaseNorIsNamedAsCurrent)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("UserInfoService"), relay);
    PageView page(u("mirt"));
    ASSERT_TRUE(page.waitLoaded() && page.waitIdle());
    EXPECT_EQ(u("1200.50"), page.text(u("#balance")));
    ASSERT_TRUE(client.serverExec(u("UPDATE hr_profile SET balance = 2000 WHERE hr_user_id = ?"), {u(kHr)}));
    relay.dropAnswers(1000, {"urn:getBalance\""});
    ASSERT_TRUE(page.type(u("#amount"), u("15000")));
    ASSERT_TRUE(page.clickAndWait(u("#btnBuy")));
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(QStringList{u("网络不稳定,无法获取账户余额,请稍后重试!")}, QuietDialogs::shownTexts());
    EXPECT_GE(relay.dropped(), 1);
    // Read again, the balance is the platform's and the purchase is asked.
    relay.dropAnswers(0);
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(page.clickAndWait(u("#btnBuy")));
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(QStringList{u("购买 15000 个资源点需支付 1500.00 元(当前余额 2000.00 元),确定购买吗?")},
              QuietDialogs::shownTexts());
    EXPECT_EQ(u("500"), server(u("SELECT credits FROM account WHERE hr_user_id = ?"), {u(kHr)}));
}

TEST_F(AccountPages, OfflineTheCurrencyPageShowsWhatWasKeptAndBuysNothing)
{
    client.center()->setLoginMode(LoginModeOffline);
    PageView page(u("mirt"));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    // The points and the money of the last online login, said to be so.
    EXPECT_EQ(u("500.00"), page.text(u("#credits")));
    EXPECT_EQ(u("1200.50"), page.text(u("#balance")));
    EXPECT_TRUE(page.visible(u("#offlineNote")));
    EXPECT_TRUE(page.text(u("#offlineNote")).startsWith(u("离线模式")));
    // Neither the transactions nor the rebate way are at hand: none is
    // made up.
    EXPECT_EQ(u("离线模式下无法查看交易记录，请在线登录后再试。"), page.text(u("#list tr.empty")));
    EXPECT_EQ(QString(), page.text(u("#summary")));
    EXPECT_EQ(QString(), page.js(u("document.getElementById('rebateWay').value")).toString());
    OpenedWebPages opened;
    ASSERT_TRUE(page.type(u("#amount"), u("10")));
    ASSERT_TRUE(page.click(u("#btnBuy")));
    ASSERT_TRUE(page.click(u("#btnRebate")));
    ASSERT_TRUE(page.click(u("#btnCharge")));
    EXPECT_EQ((QStringList{u("离线模式下无法购买资源点!"), u("离线模式下无法修改返利方式!"), u("离线模式下无法充值!")}),
              QuietDialogs::shownTexts());
    EXPECT_TRUE(opened.urls.isEmpty());
}

TEST_F(AccountPages, OfflineTheCurrencyPageShowsTheRebateWayLastReadOnline)
{
    {
        // Online the account's choice is read: the seed's 资源返利.
        PageView page(u("mirt"));
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.waitIdle());
        ASSERT_EQ(u("2"), page.js(u("document.getElementById('rebateWay').value")).toString());
    }
    client.center()->setLoginMode(LoginModeOffline);
    PageView page(u("mirt"));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(u("2"), page.js(u("document.getElementById('rebateWay').value")).toString());
}

// Every row that moved money shows it in the money column: a payment from
// the money balance (a text message push) with no points, a points purchase
// with the points it brought and the yuan it took.
TEST_F(AccountPages, AMoneyPaymentShowsInTheMoneyColumn)
{
    ASSERT_TRUE(client.serverExec(u("INSERT INTO transaction_detail (id, hr_user_id, change_credits, remark, "
                                    "trade_time, trade_way) VALUES ('td-sms', 'h0000000-0000-4000-8000-000000000001', "
                                    "-0.1, '短信推送职位', '2099-01-01 10:00:00', '5'), ('td-buy', "
                                    "'h0000000-0000-4000-8000-000000000001', 10, '购买积分，支付 1.00 元', "
                                    "'2099-01-01 09:00:00', '1')")));
    PageView page(u("mirtTradeRecord"));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ((QStringList{u("1"), u("2099-01-01 10:00:00"), QString(), u("-0.10"), u("余额支付"), u("短信推送职位")}),
              page.texts(u("#list tr.row:nth-child(1) td")));
    const QStringList bought = page.texts(u("#list tr.row:nth-child(2) td"));
    EXPECT_EQ(u("10.00"), bought.value(2));
    EXPECT_EQ(u("-1.00"), bought.value(3));
    // A row that moved no money leaves the cell empty.
    EXPECT_EQ(QString(), page.text(u("#list tr.row:nth-child(3) td:nth-child(4)")));
}

TEST_F(AccountPages, ChargeRecordsArePagedAndLimitedToDates)
{
    PageView page(u("mirtTradeRecord"));
    auto* records = page.object<Obj_MirtRec>();
    ASSERT_NE(nullptr, records);
    ASSERT_TRUE(page.waitLoaded());
    EXPECT_EQ(u("共 11 笔"), page.text(u("#summary")));
    ASSERT_EQ(10, page.count(u("#list tr.row")));
    ASSERT_TRUE(page.clickAndWait(u("#pager a.next")));
    EXPECT_EQ((QStringList{u("11"), u("2024-02-06 10:00:00"), u("50.00"), QString(), u("充值"), u("购买积分")}),
              page.texts(u("#list tr.row td")));

    // A reversed range is refused and the list stays; a range narrows it.
    ASSERT_TRUE(page.type(u("#dateFrom"), u("2024-02-15")));
    ASSERT_TRUE(page.type(u("#dateTo"), u("2024-02-01")));
    ASSERT_TRUE(page.clickAndWait(u("#btnSearch")));
    EXPECT_EQ(QStringList{u("日期范围设置有误!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(u("11"), page.text(u("#list tr.row td")));
    ASSERT_TRUE(page.type(u("#dateFrom"), u("2024-02-01")));
    ASSERT_TRUE(page.type(u("#dateTo"), u("2024-02-15")));
    ASSERT_TRUE(page.clickAndWait(u("#btnSearch")));
    EXPECT_EQ(u("共 5 笔"), page.text(u("#summary")));
    EXPECT_EQ((QStringList{u("1"), u("2"), u("3"), u("4"), u("5")}), page.texts(u("#list tr.row td:nth-child(1)")));

    // Shown again with the main window maximised: the same search, fifteen
    // to a page; an open range shows them all on one page.
    AppContext::instance().maximized = true;
    records->searchChargeRecord(QString(), QString());
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(15, records->pageState().pageSize);
    EXPECT_EQ(11, page.count(u("#list tr.row")));
    records->searchChargeRecord(u("2024-02-01"), u("2024-02-01"));
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(u("没有交易记录"), page.text(u("#list tr.empty")));
    records->pageShown();
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(u("共 0 笔"), page.text(u("#summary")));
}

TEST_F(AccountPages, SystemMessagesArePagedDeletedAndSearched)
{
    PageView page(u("systemMsg"));
    auto* messages = page.object<Obj_SysMsg>();
    ASSERT_NE(nullptr, messages);
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    const int total = client
                          .serverValue(u("SELECT count(*) FROM system_notice WHERE receive_account_id = ? "
                                         "AND del_flag = '0'"),
                                       {u(kHr)})
                          .toInt();
    EXPECT_EQ(u("共 %1 条消息").arg(total), page.text(u("#summary")));
    ASSERT_EQ(10, page.count(u("#list tr.row")));
    // Hostile text shows as written and runs nothing.
    const QString hostile = server(u("SELECT title FROM system_notice WHERE id = ?"), {u(kHostileNotice)});
    EXPECT_TRUE(page.texts(u("#list tr.row a.open")).contains(hostile));
    EXPECT_TRUE(page.texts(u("#list tr.row td:nth-child(2)")).contains(u("<i>平台</i>")));

    // Page two numbers its rows on; a number of page one names nothing there.
    ASSERT_TRUE(page.clickAndWait(u("#pager a.next")));
    ASSERT_TRUE(page.waitIdle());
    ASSERT_EQ(total - 10, page.count(u("#list tr.row")));
    EXPECT_EQ(u("11"), page.js(u("document.querySelector('#list tr.row').getAttribute('data-no')")).toString());
    const QString eleventh = QString::fromStdString(messages->noticeList().at(0).id);

    // Deleting: "no" keeps; rows 11 and 3 (not on this page) with an empty
    // part delete the eleventh only, and the list goes back to page one.
    MsgBox::Seam::queueAnswer(MsgBtnNo);
    messages->deleteMsg(u("11;;3"));
    EXPECT_EQ(u("0"), server(u("SELECT del_flag FROM system_notice WHERE id = ?"), {eleventh}));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page.clickAndWait(u("#list tr.row:nth-child(1) td.check input")));
    MsgBox::Seam::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page.clickAndWait(u("#btnDelete")));
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ((QStringList{u("确定删除选中的消息吗?"), u("删除成功!")}), QuietDialogs::shownTexts());
    EXPECT_EQ(u("1"), server(u("SELECT del_flag FROM system_notice WHERE id = ?"), {eleventh}));
    EXPECT_EQ(1, messages->pageState().pageNo);
    EXPECT_EQ(u("共 %1 条消息").arg(total - 1), page.text(u("#summary")));
    // Nothing ticked, or only rows not on the page: it says so and asks
    // nothing; the server is not called.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page.clickAndWait(u("#btnDelete")));
    messages->deleteMsg(u("40"));
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ((QStringList{u("请先勾选要删除的消息!"), u("请先勾选要删除的消息!")}), QuietDialogs::shownTexts());
    EXPECT_EQ(u("共 %1 条消息").arg(total - 1), page.text(u("#summary")));

    // Dates: reversed is refused; April holds the account's six.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page.type(u("#dateFrom"), u("2024-04-30")));
    ASSERT_TRUE(page.type(u("#dateTo"), u("2024-04-01")));
    ASSERT_TRUE(page.clickAndWait(u("#btnSearch")));
    EXPECT_EQ(QStringList{u("日期范围设置有误!")}, QuietDialogs::shownTexts());
    ASSERT_TRUE(page.type(u("#dateFrom"), u("2024-04-01")));
    ASSERT_TRUE(page.type(u("#dateTo"), u("2024-04-30")));
    ASSERT_TRUE(page.clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(6, page.count(u("#list tr.row")));

    // The main window maximised: fifteen to a page at the next load.
    AppContext::instance().maximized = true;
    messages->searchsystemMsg(QString(), QString());
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(15, messages->pageState().pageSize);
    EXPECT_EQ(total - 1, page.count(u("#list tr.row")));

    // The answer lost after the platform deleted it: unknown, never failed,
    // and the list read again leaves the message out.
    {
        ConfigOpt& config = client.center()->config();
        const QString endpoint = config.getValue(u("UserInfoService"));
        DelayingProxy relay{client.server().port(), 0};
        ASSERT_TRUE(relay.ok());
        routeThrough(config, u("UserInfoService"), relay);
        relay.dropAnswers(1, {"urn:deleteSystemNotice\""});
        MsgBox::clearShownBoxes();
        ASSERT_TRUE(page.clickAndWait(u("#list tr.row:nth-child(1) td.check input")));
        MsgBox::Seam::queueAnswer(MsgBtnYes);
        ASSERT_TRUE(page.clickAndWait(u("#btnDelete")));
        ASSERT_TRUE(page.waitFor(u("document.getElementById('summary').textContent == '共 %1 条消息'").arg(total - 2)));
        config.setValue(u("UserInfoService"), endpoint);
        EXPECT_EQ(1, relay.dropped());
        EXPECT_EQ(u("平台没有应答，不知道是否已删除；请查看刷新后的列表，再删除一次不会重复。"),
                  QuietDialogs::shownTexts().value(1));
    }
}

// Shown again on its second page of ten with the main window maximised,
// a list shows the page of fifteen that holds the rows shown, not an empty
// one past the end; rows gone since, the last page.
TEST_F(AccountPages, ALaterPageStaysWithinTheListWhenItsPagesChange)
{
    const struct
    {
        const char* key;
        const char* table; // the rows on the server, and whose they are
        const char* owner;
    } lists[] = {{"mirtTradeRecord", "transaction_detail", "hr_user_id"},
                 {"systemMsg", "system_notice", "receive_account_id"}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.key);
        AppContext::instance().maximized = false;
        PageView page(u(list.key));
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.waitIdle());
        ASSERT_TRUE(page.clickAndWait(u("#pager a.next")));
        ASSERT_TRUE(page.waitIdle());
        ASSERT_EQ(u("2 / 2 页"), page.text(u("#pager .at")));
        const QString first = page.text(u("#list tr.row"));

        AppContext::instance().maximized = true;
        page.object<Obj_Base>()->pageShown();
        ASSERT_TRUE(page.waitIdle());
        EXPECT_EQ(u("1 / 1 页"), page.text(u("#pager .at")));
        EXPECT_EQ(first, page.text(u("#list tr.row:nth-child(11)")));

        // Back to pages of ten on the second; then all but ten rows go.
        AppContext::instance().maximized = false;
        ASSERT_TRUE(QMetaObject::invokeMethod(page.object<Obj_Base>(), "goToPage", Q_ARG(QString, u("2"))));
        ASSERT_TRUE(page.waitIdle());
        ASSERT_EQ(u("2 / 2 页"), page.text(u("#pager .at")));
        const QString owned = u("%1 = '%2'").arg(QLatin1String(list.owner), u(kHr));
        ASSERT_TRUE(client.serverExec(
            u("DELETE FROM %1 WHERE %2 AND id NOT IN (SELECT id FROM %1 WHERE %2 ORDER BY id LIMIT 10)")
                .arg(u(list.table), owned)));
        page.object<Obj_Base>()->pageShown();
        ASSERT_TRUE(page.waitIdle());
        EXPECT_EQ(u("1 / 1 页"), page.text(u("#pager .at")));
        EXPECT_EQ(10, page.count(u("#list tr.row")));
    }
}

TEST_F(AccountPages, OpeningAMessageShowsItsDialogAndMarksItRead)
{
    ASSERT_TRUE(client.serverExec(u("UPDATE system_notice SET read_flag = '0' WHERE id = ?"), {u(kRecommendation)}));
    PageView page(u("systemMsg"));
    auto* messages = page.object<Obj_SysMsg>();
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    auto rowOf = [&](const char* id) {
        for (int i = 0; i < messages->noticeList().size(); ++i)
            if (messages->noticeList().at(i).id == id)
                return i + 1;
        return 0;
    };
    auto cell = [&](const char* id, int column) {
        return page.text(u("#list tr.row:nth-child(%1) td:nth-child(%2)").arg(rowOf(id)).arg(column));
    };
    ASSERT_GT(rowOf(kRecommendation), 0);
    EXPECT_EQ(u("未读"), cell(kRecommendation, 3));

    // A recommendation: its events, then marked read and listed again.
    QString view, firstEvent;
    int events = 0;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView rec(dlg->widget());
        ASSERT_TRUE(rec.waitLoaded());
        view = dlg->widget()->viewKey;
        events = rec.count(u("#list tr.row"));
        firstEvent = rec.texts(u("#list tr.row:nth-child(1) td")).join(u("|"));
        dlg->OnClose();
    });
    QSignalSpy asked(page.object(), &Obj_Base::ObjMsg);
    ASSERT_TRUE(page.clickAndWait(u("#list tr.row:nth-child(%1) a.open").arg(rowOf(kRecommendation))));
    ASSERT_TRUE(page.waitIdle());
    // The header's unread count is read again at once, not at its next
    // periodic read.
    EXPECT_EQ(1, countOf(asked, OM_RefreshStatus));
    EXPECT_EQ(u("systemRec"), view);
    EXPECT_EQ(2, events);
    EXPECT_EQ(u("运维工程师|北京市|2024-04-03 至 2024-04-10|2|2"), firstEvent);
    EXPECT_EQ(u("1"), server(u("SELECT read_flag FROM system_notice WHERE id = ?"), {u(kRecommendation)}));
    EXPECT_EQ(u("已读"), cell(kRecommendation, 3));

    // A read one opens its dialog again and is not marked again.
    int opened = 0;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        ++opened;
        dlg->OnClose();
    });
    const QString viewed = server(u("SELECT view_time FROM system_notice WHERE id = ?"), {u(kRecommendation)});
    messages->showDetail(QString::number(rowOf(kRecommendation)));
    EXPECT_EQ(1, opened);
    EXPECT_FALSE(messages->loading());
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(1, countOf(asked, OM_RefreshStatus));

    // A friend's share of two resumes: the share record's detail; of one
    // resume: the message. Both read afterwards.
    const char* const twoShared = "m0000000-0000-4000-8000-000000000802";
    const char* const oneShared = "m0000000-0000-4000-8000-000000000803";
    QStringList views;
    bool detailClass = false, messageClass = false;
    for (int i = 0; i < 2; ++i)
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            views << dlg->widget()->viewKey;
            detailClass = detailClass || qobject_cast<Obj_ShareRecord*>(dlg->pageObject());
            messageClass = messageClass || qobject_cast<Obj_RsmShareMsg*>(dlg->pageObject());
            dlg->OnClose();
        });
    messages->showDetail(QString::number(rowOf(twoShared)));
    messages->showDetail(QString::number(rowOf(oneShared)));
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ((QStringList{u("shareRecordDetail"), u("friendShareRec")}), views);
    EXPECT_TRUE(detailClass);
    EXPECT_TRUE(messageClass);
    EXPECT_EQ(u("1"), server(u("SELECT read_flag FROM system_notice WHERE id = ?"), {u(twoShared)}));
    EXPECT_EQ(u("1"), server(u("SELECT read_flag FROM system_notice WHERE id = ?"), {u(oneShared)}));

    // Shareable resumes lead to their view; a plain notice shows itself, as
    // text; a row that names no message does nothing.
    QSignalSpy sent(page.object(), &Obj_Base::ObjMsg);
    MsgBox::clearShownBoxes();
    messages->showDetail(QString::number(rowOf("m9700000-0000-4000-8000-000000000002")));
    messages->showDetail(QString::number(rowOf(kHostileNotice)));
    messages->showDetail(u("99"));
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(1, countOf(sent, OM_ViewCanShare));
    EXPECT_EQ(sent.size(), countOf(sent, OM_ViewCanShare) + countOf(sent, OM_RefreshStatus));
    const QList<MsgBoxRecord> boxes = MsgBox::shownBoxes();
    ASSERT_EQ(1, boxes.size());
    EXPECT_EQ(server(u("SELECT title FROM system_notice WHERE id = ?"), {u(kHostileNotice)}), boxes[0].title);
    EXPECT_TRUE(boxes[0].text.startsWith(u("系统维护通知。"))) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(u("<i>平台</i>"))) << boxes[0].text.toStdString();
    EXPECT_EQ(viewed, server(u("SELECT view_time FROM system_notice WHERE id = ?"), {u(kRecommendation)}));
}

TEST_F(AccountPages, EveryKindOfMessageOpensSomethingAndIsThenRead)
{
    // The seeded unread ones: a welcome (kind 1) and an exchange
    // invitation (kind 2), and the shareable resumes' notice made unread.
    const char* const welcome = "m0000000-0000-4000-8000-000000000001";
    const char* const invitation = "m0000000-0000-4000-8000-000000000002";
    const char* const canShare = "m9700000-0000-4000-8000-000000000002";
    ASSERT_TRUE(client.serverExec(u("UPDATE system_notice SET read_flag = '0' WHERE id = ?"), {u(canShare)}));
    PageView page(u("systemMsg"));
    auto* messages = page.object<Obj_SysMsg>();
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    auto rowOf = [&](const char* id) {
        for (int i = 0; i < messages->noticeList().size(); ++i)
            if (messages->noticeList().at(i).id == id)
                return i + 1;
        return 0;
    };
    struct Case
    {
        const char* id;
        const char* boxTitle; // null: no box
        const char* boxText;
    };
    const Case cases[] = {
        {welcome, "欢迎使用", "欢迎使用招聘客户端。"},
        {invitation, "简历交换邀请", "赵强邀请您交换简历。"},
        {canShare, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        for (int n = 1; rowOf(c.id) == 0 && n <= 3; ++n) {
            messages->goToPage(QString::number(n));
            ASSERT_TRUE(page.waitIdle());
        }
        const int row = rowOf(c.id);
        ASSERT_GT(row, 0) << c.id;
        const QString state = u("#list tr.row:nth-child(%1) td:nth-child(3)").arg(row);
        EXPECT_EQ(u("未读"), page.text(state)) << c.id;
        MsgBox::clearShownBoxes();
        QSignalSpy sent(page.object(), &Obj_Base::ObjMsg);
        ASSERT_TRUE(page.clickAndWait(u("#list tr.row:nth-child(%1) a.open").arg(row)));
        ASSERT_TRUE(page.waitIdle());
        const QList<MsgBoxRecord> boxes = MsgBox::shownBoxes();
        if (c.boxTitle) {
            ASSERT_EQ(1, boxes.size()) << c.id;
            EXPECT_EQ(u(c.boxTitle), boxes[0].title);
            EXPECT_TRUE(boxes[0].text.startsWith(u(c.boxText))) << boxes[0].text.toStdString();
            EXPECT_EQ(0, countOf(sent, OM_ViewCanShare));
        } else {
            EXPECT_TRUE(boxes.isEmpty());
            EXPECT_EQ(1, countOf(sent, OM_ViewCanShare));
        }
        // Each read has the header's unread count read again at once.
        EXPECT_EQ(1, countOf(sent, OM_RefreshStatus)) << c.id;
        EXPECT_EQ(sent.size(), countOf(sent, OM_ViewCanShare) + countOf(sent, OM_RefreshStatus)) << c.id;
        EXPECT_EQ(u("1"), server(u("SELECT read_flag FROM system_notice WHERE id = ?"), {u(c.id)})) << c.id;
        EXPECT_EQ(u("已读"), page.text(u("#list tr.row:nth-child(%1) td:nth-child(3)").arg(rowOf(c.id)))) << c.id;
    }
}

TEST_F(AccountPages, TheMessageListFollowsTheUnreadCount)
{
    PageView page(u("systemMsg"));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    const QString before = page.text(u("#summary"));
    ASSERT_TRUE(client.serverExec(
        u("INSERT INTO system_notice (id, receive_account_id, title, content, msg_kind, send_account_id, "
          "send_account_name, send_id, receive_time, read_flag) VALUES ('m0000000-0000-4000-8000-000000000778', "
          "?, '系统维护', '今晚十点系统维护。', '1', 'system', '系统', 'system', '2099-01-01 09:00:00', '0')"),
        {u(kHr)}));
    // The main window's count changed: the list shown is read again.
    AppContext::instance().notifyPageObjects(NoticeSystemMessages, nullptr);
    ASSERT_TRUE(page.waitFor(u("document.getElementById('summary').textContent !== '%1'").arg(before)));
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(u("系统维护"), page.text(u("#list tr.row:nth-child(1) a.open")));
}

TEST_F(AccountPages, AMessagesPageClosedWhileReadingGoesQuietly)
{
    for (int i = 0; i < 3; ++i) {
        PageView page(u("systemMsg"));
        ASSERT_TRUE(page.waitLoaded(20000));
        page.object()->pageShown();
    }
    PageView page(u("mirt"));
    ASSERT_TRUE(page.waitLoaded());
}

TEST(SystemMessages, AShareNamesItsSenderByTheRealNameOnBothSides)
{
    // Each receiver's messages of friends' shares: the list and the opened
    // share name the sender as everywhere else, never by account name,
    // though no page had met the sender before.
    struct Case
    {
        const char* account;
        const char* password;
        const char* message;
        const char* sender;
        const char* heading; // the opened share of one resume; null: of several
    };
    const Case cases[] = {
        {"hr_demo", "demo1234", "m0000000-0000-4000-8000-000000000803", "周杰", "好友 周杰 给你分享了1份简历!"},
        {"hr_demo", "demo1234", "m0000000-0000-4000-8000-000000000802", "陈静", nullptr},
        {"hr_chen", "chen1234", "m0000000-0000-4000-8000-000000000801", "王敏", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        QuietDialogs quiet;
        OnlineClient client(OnlineClient::LoggedIn, u(c.account), u(c.password));
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        PageView page(u("systemMsg"));
        auto* messages = page.object<Obj_SysMsg>();
        ASSERT_NE(nullptr, messages);
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.waitIdle());
        int row = 0;
        for (int i = 0; i < messages->noticeList().size(); ++i)
            if (messages->noticeList().at(i).id == c.message)
                row = i + 1;
        ASSERT_GT(row, 0);
        EXPECT_EQ(u(c.sender), page.text(u("#list tr.row:nth-child(%1) td:nth-child(2)").arg(row)));
        if (!c.heading)
            continue;
        QString heading;
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            PageView shared(dlg->widget());
            EXPECT_TRUE(shared.waitLoaded());
            EXPECT_TRUE(shared.waitIdle());
            heading = shared.text(u("#shareDesc"));
            dlg->OnClose();
        });
        messages->showDetail(QString::number(row));
        ASSERT_TRUE(page.waitIdle());
        EXPECT_EQ(u(c.heading), heading);
    }
}
