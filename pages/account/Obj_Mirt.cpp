#include "pages/account/Obj_Mirt.h"

#include "app/framework/AppContext.h"
#include "app/framework/FormatStr.h"
#include "app/widgets/MsgBox.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Obj_Normal.h"
#include "pages/common/ResumeRows.h"

namespace {
QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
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
        row.addField(QStringLiteral("credit"), twoDecimals(t.changeCredits), true);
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
        evaluateScript(r.recordScript);
        // The balance as the user record keeps it, read on this thread.
        const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord();
        const double balance = user ? user->user.balance : 0.0;
        callPage(contract.setData, {twoDecimals(r.credits), twoDecimals(balance), QStringLiteral("0.00"), r.rebateWay});
    });
}

void Obj_Mirt::readAll(LoadRun& run)
{
    DataCenterOpt* center = DataCenterOpt::instance();
    SearcherQueryParam paging;
    paging.pageNo = 1;
    paging.pageSize = 10;
    QVector<TransactionDetailRecord> records;
    center->findTransactionDetails(QString(), QString(), paging, records);
    run.recordScript = pageCallText(contract.setRecord, {transactionListText(paging, records)});
    run.credits = center->getUserCredits();
    center->getSystemNoticeCount();
    run.rebateWay = center->getRebateWay();
}

void Obj_Mirt::chargeMirt()
{
    openPlatformSitePage("accountSiteUrl", "http://account.quorlent.com", "/individual/admin/bank_chongZhi");
}

void Obj_Mirt::showWhatIsReward()
{
    openPlatformSitePage("recruitSiteUrl", "http://www.quorlent.com", "/QuorlentWeb_help/13.jsp");
}

void Obj_Mirt::buyBalance(QString p1)
{
    if (p1.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请输入资源点数量!"));
        return;
    }
    startAction(
        Change{p1, -1}, [](Change& c) { c.result = DataCenterOpt::instance()->purchaseCredits(c.value.toInt()); },
        [](Change& c, const QString&) {
            if (c.result == 0)
                MsgBox::showSuccess(QStringLiteral("购买资源点成功!"));
            else
                MsgBox::showTip(QStringLiteral("购买资源点失败!"));
        });
}

void Obj_Mirt::modifyMoneyType(QString p1)
{
    startAction(
        Change{p1, -1}, [](Change& c) { c.result = DataCenterOpt::instance()->updateRebateWay(c.value); },
        [](Change& c, const QString&) {
            if (c.result == 0)
                MsgBox::showSuccess(QStringLiteral("修改成功!"));
            else
                MsgBox::showTip(QStringLiteral("修改失败!"));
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
    paging.pageSize = AppContext::instance().maximized ? 15 : 10;
    ListRun run;
    run.startDate = startDate;
    run.endDate = endDate;
    run.paging = paging;
    // The rows and their paging change together when the read comes back.
    startLoad(
        std::move(run),
        [](ListRun& r) {
            DataCenterOpt::instance()->findTransactionDetails(r.startDate, r.endDate, r.paging, r.records);
        },
        [this](ListRun& r) {
            paging = r.paging;
            records = std::move(r.records);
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
