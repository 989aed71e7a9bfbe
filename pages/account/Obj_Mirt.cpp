#include "pages/account/Obj_Mirt.h"

#include "app/framework/AppContext.h"
#include "app/framework/FormatStr.h"
#include "app/widgets/MsgBox.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Obj_Normal.h"
#include "pages/common/Offline.h"
#include "pages/common/PagedLists.h"
#include "pages/common/ResumeRows.h"
#include "pages/common/Unanswered.h"

#include <QRegularExpression>

namespace {
QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

// What a points row paid from the money balance: the platform writes a
// purchase's price into its remark only ("购买积分，支付 1.00 元"); none, "".
QString paidMoney(const std::string& remark)
{
    static const QRegularExpression paid(QStringLiteral("支付\\s*([0-9]+(?:\\.[0-9]+)?)\\s*元"));
    const QRegularExpressionMatch m = paid.match(QString::fromStdString(remark));
    return m.hasMatch() ? twoDecimals(-m.captured(1).toDouble()) : QString();
}
} // namespace

QString transactionListText(const SearcherQueryParam& paging, const QVector<TransactionDetailRecord>& records)
{
    FormatStr_List list;
    list.total = int(paging.totalCount);
    list.pageSize = paging.pageSize;
    list.pageNo = paging.pageNo;
    list.totalPages = int(paging.totalPages);
    const int first = firstRowNumber(paging.pageNo, paging.pageSize);
    for (int i = 0; i < records.size(); ++i) {
        const TransactionDetailRecord& t = records.at(i);
        FormatStr_ListLine row;
        row.addField(QStringLiteral("no"), QString::number(first + i), true);
        row.addField(QStringLiteral("date"), t.tradeTime, true);
        // A payment from the money balance ("5") carries its yuan where
        // the others carry points: shown in the money column.
        const bool money = t.tradeWay == "5";
        row.addField(QStringLiteral("credit"), money ? QString() : twoDecimals(t.changeCredits), true);
        row.addField(QStringLiteral("money"), money ? twoDecimals(t.changeCredits) : paidMoney(t.remark), true);
        row.addField(QStringLiteral("type"), t.tradeWay, true);
        row.addField(QStringLiteral("comment"), t.remark, true);
        row.format();
        list.rows << row.text;
    }
    list.format();
    return list.text;
}

const Obj_Mirt::Contract Obj_Mirt::contract;

Obj_Mirt::Obj_Mirt() : Obj_Base(contract, nullptr) {}

void Obj_Mirt::pageShown()
{
    // Shown again while a read runs: that read's values are the newest.
    if (loading())
        return;
    startLoad(LoadRun(), &Obj_Mirt::readAll, [this](LoadRun& r) {
        if (!r.recordScript.isEmpty())
            evaluateScript(r.recordScript);
        else if (!r.recordNote.isEmpty())
            callPage(contract.setRecordNote, {r.recordNote});
        callPage(contract.setData,
                 {twoDecimals(r.credits), twoDecimals(r.balance), QStringLiteral("0.00"), r.rebateWay});
        callPage(contract.setOffline,
                 {r.online ? QString()
                           : QStringLiteral("离线模式：资源点和账户余额为上次在线时的数据，交易记录需要在线查看。")});
    });
}

void Obj_Mirt::readAll(LoadRun& run)
{
    DataCenterOpt* center = DataCenterOpt::instance();
    run.online = center->getLoginMode() == LoginModeOnline;
    if (run.online) {
        SearcherQueryParam paging;
        paging.pageNo = 1;
        paging.pageSize = 10;
        QVector<TransactionDetailRecord> records;
        // A list the platform did not give is not an empty one.
        if (center->findTransactionDetails(QString(), QString(), paging, records) == ResultOk)
            run.recordScript = pageCallText(contract.setRecord, {transactionListText(paging, records)});
        else
            run.recordNote = listNotReadNote(QStringLiteral("交易记录"));
        run.credits = center->getUserCredits();
        run.balance = center->getAccountBalance();
        // A way the platform did not give is not its default: the one
        // read last stays, shown and kept.
        if (center->readRebateWay(run.rebateWay) == ResultOk)
            center->setPersonalConfig(QStringLiteral("rebateWay"), run.rebateWay);
        else
            run.rebateWay = center->getPersonalConfig(QStringLiteral("rebateWay"));
    } else {
        // What this machine kept from the last online login; the platform's
        // default rebate way would pass for the account's choice, so the one
        // read at the last online login is shown, or none.
        if (const LoginUserRecord* user = center->loginUserRecord()) {
            run.credits = user->user.userInfoVo.credits;
            run.balance = user->user.balance;
        }
        run.rebateWay = center->getPersonalConfig(QStringLiteral("rebateWay"));
    }
    center->getSystemNoticeCount();
}

void Obj_Mirt::chargeMirt()
{
    if (refusedOffline(QStringLiteral("充值")))
        return;
    openPlatformSitePage("accountSiteUrl", "http://account.quorlent.com", "/individual/admin/bank_chongZhi");
}

void Obj_Mirt::showWhatIsReward()
{
    openPlatformSitePage("recruitSiteUrl", "http://www.quorlent.com", "/QuorlentWeb_help/13.jsp");
}

void Obj_Mirt::buyBalance(QString p1)
{
    const QString typed = p1.trimmed();
    if (typed.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请输入资源点数量!"));
        return;
    }
    // A whole number of points, digits only: "abc", "-5" and "1.5" are no amount.
    bool number = !typed.contains(QRegularExpression(QStringLiteral("[^0-9]")));
    const int amount = number ? typed.toInt(&number) : 0;
    if (!number || amount <= 0) {
        MsgBox::showTip(QStringLiteral("资源点数量应为正整数,请重新输入!"));
        return;
    }
    if (refusedOffline(QStringLiteral("购买资源点")))
        return;
    // The price first: points are paid from the account's money at the
    // platform's rate.
    struct Purchase
    {
        int amount = 0;
        int rate = 0;
        double balance = 0;
        bool balanceRead = false;
        int result = -1;
    };
    startAction(
        Purchase{amount},
        [](Purchase& p) {
            DataCenterOpt* center = DataCenterOpt::instance();
            p.rate = center->getBalanceCreditsRate();
            p.balance = center->getAccountBalance(&p.balanceRead);
        },
        [this](Purchase& p, const QString&) {
            if (p.rate <= 0) {
                MsgBox::showTip(QStringLiteral("网络不稳定,无法获取资源点价格,请稍后重试!"));
                return;
            }
            // The balance kept from an earlier answer may be old (money
            // paid in on the web site since): it neither refuses nor is
            // named as the current one.
            if (!p.balanceRead) {
                MsgBox::showTip(QStringLiteral("网络不稳定,无法获取账户余额,请稍后重试!"));
                return;
            }
            const double price = double(p.amount) / p.rate;
            if (price > p.balance + 0.005) {
                MsgBox::showTip(QStringLiteral("账户余额不足:购买 %1 个资源点需要 %2 元,当前余额 %3 元。")
                                    .arg(p.amount)
                                    .arg(twoDecimals(price), twoDecimals(p.balance)));
                return;
            }
            if (MsgBox::askYesNo(QStringLiteral("购买 %1 个资源点需支付 %2 元(当前余额 %3 元),确定购买吗?")
                                     .arg(p.amount)
                                     .arg(twoDecimals(price), twoDecimals(p.balance)))
                != 1)
                return;
            startAction(
                p, [](Purchase& q) { q.result = DataCenterOpt::instance()->purchaseCredits(q.amount); },
                [this](Purchase& q, const QString&) {
                    // Bought, or maybe bought: the header's points follow at once.
                    if (q.result == 0 || q.result == ResultUnanswered)
                        emit ObjMsg(ObjMessage(OM_RefreshStatus));
                    if (q.result == ResultUnanswered) {
                        MsgBox::showTip(unansweredWriteText(QStringLiteral("购买"),
                                                            QStringLiteral("请稍后查看资源点和账户余额"),
                                                            QStringLiteral("购买同样数量")));
                        // What the platform shows now.
                        pageShown();
                        return;
                    }
                    if (q.result != 0) {
                        MsgBox::showTip(QStringLiteral("购买资源点失败!"));
                        return;
                    }
                    MsgBox::showSuccess(QStringLiteral("购买资源点成功!"));
                    // The new points, balance and transaction at once.
                    pageShown();
                },
                WhenBusy::Queue);
        });
}

void Obj_Mirt::modifyMoneyType(QString p1)
{
    if (refusedOffline(QStringLiteral("修改返利方式")))
        return;
    startAction(
        Change{p1, -1}, [](Change& c) { c.result = DataCenterOpt::instance()->updateRebateWay(c.value); },
        [](Change& c, const QString&) {
            if (c.result == 0) {
                DataCenterOpt::instance()->setPersonalConfig(QStringLiteral("rebateWay"), c.value);
                MsgBox::showSuccess(QStringLiteral("修改成功!"));
            } else if (c.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("修改"), QStringLiteral("请稍后再打开本页查看"),
                                                    QStringLiteral("修改一次")));
            } else {
                MsgBox::showTip(QStringLiteral("修改失败!"));
            }
        });
}

void Obj_Mirt::showMoreDetail()
{
    emit ObjMsg(OM_ShowTransactionDetail);
}

const Obj_MirtRec::Contract Obj_MirtRec::contract;

Obj_MirtRec::Obj_MirtRec() : Obj_Base(contract, nullptr)
{
    paging.pageNo = 1;
}

void Obj_MirtRec::pageShown()
{
    loadData(0);
}

void Obj_MirtRec::loadData(int)
{
    // The transactions are the platform's: offline the list says so
    // instead of "none".
    if (workingOffline()) {
        callPage(contract.setOffline, {QStringLiteral("离线模式下无法查看交易记录，请在线登录后再试。")});
        return;
    }
    resizePages(paging, AppContext::instance().maximized ? 15 : 10);
    ListRun run;
    run.startDate = startDate;
    run.endDate = endDate;
    run.paging = paging;
    // The rows and their paging change together when the read comes back.
    startLoad(
        std::move(run),
        [](ListRun& r) {
            DataCenterOpt* center = DataCenterOpt::instance();
            int read = center->findTransactionDetails(r.startDate, r.endDate, r.paging, r.records);
            if (read == ResultOk && pastTheLastPage(r.paging, r.records.size()))
                read = center->findTransactionDetails(r.startDate, r.endDate, r.paging, r.records);
            if (read != ResultOk) {
                r.records.clear();
                r.failure = listNotReadNote(QStringLiteral("交易记录"));
            }
        },
        [this](ListRun& r) {
            paging = r.paging;
            records = std::move(r.records);
            // A list the platform did not give is not an empty one.
            if (!r.failure.isEmpty())
                callPage(contract.setOffline, {r.failure});
            else
                callPage(contract.setData, {transactionListText(paging, records)});
        });
}

void Obj_MirtRec::searchChargeRecord(QString p1, QString p2)
{
    if (!p1.isEmpty() && !p2.isEmpty() && p2 < p1) {
        MsgBox::showTip(QStringLiteral("日期范围设置有误!"));
        return;
    }
    startDate = p1;
    endDate = p2;
    paging.pageNo = 1;
    loadData(0);
}

void Obj_MirtRec::goToPage(QString p1)
{
    paging.pageNo = p1.toInt();
    loadData(0);
}
