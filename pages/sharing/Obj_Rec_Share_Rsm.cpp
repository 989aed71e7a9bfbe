#include "pages/sharing/Obj_Rec_Share_Rsm.h"

#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/QtText.h"
#include "convert/SocialRecords.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_SycRec.h"
#include "pages/account/Obj_SycRecRsm.h"
#include "pages/common/Offline.h"
#include "pages/common/PagedLists.h"
#include "pages/common/ResumeRows.h"
#include "pages/common/Unanswered.h"
#include "pages/sharing/ColleagueCards.h"
#include "pages/sharing/Obj_RsmShareMsg.h"
#include "pages/sharing/Obj_ShareRecord.h"
#include "convert/RecordText.h"

#include <QSet>

using qk::toQString;

const Obj_Rec_Share_Rsm::Contract Obj_Rec_Share_Rsm::contract;

Obj_Rec_Share_Rsm::Obj_Rec_Share_Rsm() : Obj_Base(contract, nullptr)
{
    query.pageNo = 1;
    query.pageSize = 10;
}

void Obj_Rec_Share_Rsm::pageLoaded()
{
    startLoading();
}

void Obj_Rec_Share_Rsm::pageShown()
{
    startLoading();
}

void Obj_Rec_Share_Rsm::startLoading()
{
    LoadRun run;
    run.startTime = startTime;
    run.endTime = endTime;
    run.sendAccountName = sendAccountName;
    run.query = query;
    startLoad(std::move(run), &Obj_Rec_Share_Rsm::load, [this](LoadRun& r) {
        shareRecords = std::move(r.records);
        query = r.query;
        evaluateScript(r.script);
    });
}


void Obj_Rec_Share_Rsm::load(LoadRun& run)
{
    // The shares are the platform's: offline the list says so instead of
    // "none".
    if (workingOffline()) {
        run.script = pageCallText(contract.setOffline,
                                  {QStringLiteral("离线模式下无法查看收到的分享，请在线登录后再试。")});
        return;
    }
    DataCenterOpt* center = DataCenterOpt::instance();
    const QString sender = pageSafeText(run.sendAccountName);
    int read = center->getShareResumeRecordVos(run.startTime, run.endTime, sender, run.query, run.records);
    // A page past the end (records gone since it was shown) shows the last.
    if (read == ResultOk && pastTheLastPage(run.query, run.records.size()))
        read = center->getShareResumeRecordVos(run.startTime, run.endTime, sender, run.query, run.records);
    // A list the platform did not give is not an empty one, nor the count
    // of the one before.
    if (read != ResultOk) {
        run.records.clear();
        run.script = pageCallText(contract.setOffline, {listNotReadNote(QStringLiteral("收到的分享"))});
        return;
    }
    // Sharers are named as everywhere else.
    QVector<std::pair<std::string, std::string>> sharers;
    for (const ShareFriendResumeRecord& r : qAsConst(run.records))
        sharers.append({r.shareNickName, r.shareAccountName});
    learnColleagueNamesByNick(sharers);
    FormatStr_List list;
    list.total = int(run.query.totalCount);
    list.pageSize = run.query.pageSize;
    list.pageNo = run.query.pageNo;
    list.totalPages = int(run.query.totalPages);
    const int first = firstRowNumber(run.query.pageNo, run.query.pageSize);
    for (int i = 0; i < run.records.size(); ++i) {
        const ShareFriendResumeRecord& r = run.records.at(i);
        FormatStr_ListLine row;
        row.addField(QStringLiteral("no"), QString::number(first + i), true);
        row.addField(QStringLiteral("account"),
                     qk::colleagueNameOf(std::string(), std::string(), r.shareNickName, r.shareAccountName), true);
        row.addField(QStringLiteral("image"),
                     r.photo.empty() ? QStringLiteral("../downloads/default/hr_head.png")
                                     : toLocalFileUrl(toQString(r.photo)),
                     true);
        row.addField(QStringLiteral("mark"), r.readFlag, true);
        row.addField(QStringLiteral("context"), r.content, true);
        row.addField(QStringLiteral("countRsm"), QString::number(r.resNum), true);
        row.addField(QStringLiteral("sendTime"), r.shareTime, true);
        row.format();
        list.rows << row.text;
    }
    list.format();
    run.script = pageCallText(contract.setData, {list.text});
}

int Obj_Rec_Share_Rsm::rowIndex(const QString& number) const
{
    const QVector<int> rows = pageRowIndexes(number, query.pageNo, query.pageSize, shareRecords.size());
    return rows.size() == 1 ? rows.first() : -1;
}

void Obj_Rec_Share_Rsm::showDetail(QString p1)
{
    const int i = rowIndex(p1);
    if (i < 0)
        return;
    const ShareFriendResumeRecord message = shareRecords.at(i);
    const int kind = toQString(message.msgKind).toInt();
    if (kind == 9) {
        PageDialog<Obj_SycRec> dialog;
        if (auto* rec = dialog.page())
            rec->setInputs({toQString(message.msgId)});
        dialog.execPage();
    } else if (kind == 22 && message.relTotal > 1) {
        PageDialog<Obj_ShareRecord> dialog("shareRecordDetail");
        if (auto* detail = dialog.page())
            detail->setInputs({toQString(message.msgId), toQString(message.shareTime)});
        dialog.execPage();
    } else if (kind == 22 && !message.relId.empty()) {
        PageDialog<Obj_SycRecRsm> dialog;
        if (auto* rec = dialog.page())
            rec->setInputs(
                {toQString(message.relId), toQString(message.positionName), toQString(message.resIds), QString()});
        dialog.execPage();
    } else if (kind == 22) {
        PageDialog<Obj_RsmShareMsg> dialog;
        if (auto* shared = dialog.page())
            shared->setInputs({toQString(message.msgId),
                               toQString(qk::colleagueNameOf(std::string(), std::string(), message.shareNickName,
                                                             message.shareAccountName))});
        dialog.execPage();
    } else {
        return;
    }
    if (message.readFlag != "1") {
        struct MarkRead
        {
            QString msgId;
        };
        startAction(
            MarkRead{toQString(message.msgId)}, [](MarkRead& m) { DataCenterOpt::instance()->modifyReadFlag(m.msgId); },
            [this](MarkRead&, const QString&) {
                startLoading();
                // The header's unread count follows the read at once.
                emit ObjMsg(OM_RefreshStatus);
            },
            WhenBusy::Queue);
    }
}

void Obj_Rec_Share_Rsm::search(QString p1, QString p2, QString p3)
{
    if (!p1.isEmpty() && !p2.isEmpty() && p2 < p1) {
        MsgBox::showTip(QStringLiteral("日期范围设置有误!"));
        return;
    }
    query.pageNo = 1;
    startTime = p1;
    endTime = p2;
    sendAccountName = p3;
    startLoading();
}

void Obj_Rec_Share_Rsm::goToPage(QString p1)
{
    query.pageNo = p1.toInt();
    startLoading();
}

void Obj_Rec_Share_Rsm::deleteMsg(QString p1)
{
    if (MsgBox::askYesNo(QStringLiteral("确定删除选中的记录吗?")) != 1)
        return;
    const QStringList parts = p1.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return;
    QStringList ids;
    for (const QString& part : parts) {
        const int i = rowIndex(part);
        if (i >= 0)
            ids << toQString(shareRecords.at(i).msgId);
    }
    struct Delete
    {
        QString ids;     // in
        int result = -1; // out
    };
    startAction(
        Delete{ids.join(QLatin1Char(';')), -1},
        [](Delete& d) { d.result = DataCenterOpt::instance()->deleteSystemNotice(d.ids); },
        [this](Delete& d, const QString&) {
            // Unknown: the list read again shows what the platform holds.
            if (d.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("删除"), QStringLiteral("请查看刷新后的列表"),
                                                    QStringLiteral("删除一次")));
                startLoading();
                return;
            }
            if (d.result != ResultOk) {
                MsgBox::showTip(QStringLiteral("删除失败!"));
                return;
            }
            MsgBox::showSuccess(QStringLiteral("删除成功!"));
            query.pageNo = 1;
            startLoading();
        });
}

void Obj_Rec_Share_Rsm::addFrd()
{
    emit socialAction(17, QStringList());
}
