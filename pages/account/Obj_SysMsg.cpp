#include "pages/account/Obj_SysMsg.h"

#include "app/framework/AppContext.h"
#include "app/framework/FormatStr.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/SystemMessages.h"
#include "pages/common/Offline.h"
#include "pages/common/PagedLists.h"
#include "pages/common/ResumeRows.h"
#include "pages/common/Unanswered.h"
#include "pages/sharing/ColleagueCards.h"

const Obj_SysMsg::Contract Obj_SysMsg::contract;

Obj_SysMsg::Obj_SysMsg() : Obj_Base(contract, nullptr)
{
    paging.pageNo = 1;
}

void Obj_SysMsg::pageShown()
{
    startListLoad();
}

bool Obj_SysMsg::notify(int kind, void* arg)
{
    if (kind == NoticeSystemMessages && curFrame())
        startListLoad();
    return Obj_Base::notify(kind, arg);
}

void Obj_SysMsg::startListLoad()
{
    ListRun run;
    run.startDate = startDate;
    run.endDate = endDate;
    run.paging = paging;
    resizePages(run.paging, AppContext::instance().maximized ? 15 : 10);
    run.notices = notices;
    // The list and its paging change together, on the GUI thread, when the
    // read is handed back: the slots never see a list half replaced. A
    // later request supersedes one still running.
    startLoad(std::move(run), &Obj_SysMsg::readList, [this](ListRun& r) {
        paging = r.paging;
        notices = std::move(r.notices);
        evaluateScript(r.script);
    });
}

void Obj_SysMsg::readList(ListRun& run)
{
    // The messages are the platform's: offline the list says so instead of
    // "none".
    if (workingOffline()) {
        run.script = pageCallText(contract.setOffline,
                                  {QStringLiteral("离线模式下无法查看系统消息，请在线登录后再试。")});
        return;
    }
    int read = DataCenterOpt::instance()->getSystemNotice(run.startDate, run.endDate, run.paging, run.notices);
    // A page past the end (messages gone since it was shown) shows the last.
    if (read == ResultOk && pastTheLastPage(run.paging, run.notices.size()))
        read = DataCenterOpt::instance()->getSystemNotice(run.startDate, run.endDate, run.paging, run.notices);
    // A list the platform did not give is not an empty one.
    if (read != ResultOk) {
        run.notices.clear();
        run.script = pageCallText(contract.setOffline, {listNotReadNote(QStringLiteral("系统消息"))});
        return;
    }
    // Senders are named as everywhere else.
    QStringList senders;
    for (const ReceiveMessageRecord& m : qAsConst(run.notices))
        senders << QString::fromStdString(m.sendAccountId);
    learnColleagueNames(senders);
    FormatStr_List list;
    list.total = int(run.paging.totalCount);
    list.pageSize = run.paging.pageSize;
    list.pageNo = run.paging.pageNo;
    list.totalPages = int(run.paging.totalPages);
    const int first = firstRowNumber(run.paging.pageNo, run.paging.pageSize);
    for (int i = 0; i < run.notices.size(); ++i) {
        const ReceiveMessageRecord& m = run.notices.at(i);
        FormatStr_ListLine row;
        row.addField(QStringLiteral("no"), QString::number(first + i), true);
        row.addField(QStringLiteral("account"),
                     qk::colleagueNameOf(m.sendAccountId, std::string(), std::string(), m.sendAccountName), true);
        row.addField(QStringLiteral("mark"), m.readFlag, true);
        row.addField(QStringLiteral("title"), m.title, true);
        row.addField(QStringLiteral("sendTime"), m.receiveTime, true);
        row.format();
        list.rows << row.text;
    }
    list.format();
    run.script = pageCallText(contract.setData, {list.text});
}

void Obj_SysMsg::searchsystemMsg(QString p1, QString p2)
{
    if (!p1.isEmpty() && !p2.isEmpty() && p2 < p1) {
        MsgBox::showTip(QStringLiteral("日期范围设置有误!"));
        return;
    }
    startDate = p1;
    endDate = p2;
    paging.pageNo = 1;
    startListLoad();
}

void Obj_SysMsg::goToPage(QString p1)
{
    paging.pageNo = p1.toInt();
    startListLoad();
}

const ReceiveMessageRecord* Obj_SysMsg::noticeOfRow(const QString& row) const
{
    const QVector<int> index = pageRowIndexes(row, paging.pageNo, paging.pageSize, notices.size());
    return index.isEmpty() ? nullptr : &notices.at(index.first());
}

void Obj_SysMsg::markRead(const ReceiveMessageRecord& notice)
{
    if (notice.readFlag == "1")
        return;
    // Queued: a mark asked for while a deletion runs still happens.
    startAction(
        QString::fromStdString(notice.id), [](QString& id) { DataCenterOpt::instance()->modifyReadFlag(id); },
        [this](QString&, const QString&) {
            startListLoad();
            // The header's unread count follows the list at once.
            emit ObjMsg(OM_RefreshStatus);
        },
        WhenBusy::Queue);
}

void Obj_SysMsg::showDetail(QString p1)
{
    const ReceiveMessageRecord* found = noticeOfRow(p1);
    if (!found)
        return;
    // A copy: the reload after the dialog replaces the list.
    const ReceiveMessageRecord notice = *found;
    openSystemMessage(this, notice);
    // Whatever it opened, the recruiter has seen it.
    markRead(notice);
}

void Obj_SysMsg::deleteMsg(QString p1)
{
    QStringList ids;
    for (const QString& part : p1.split(QLatin1Char(';'))) {
        if (const ReceiveMessageRecord* notice = noticeOfRow(part))
            ids << QString::fromStdString(notice->id);
    }
    // Nothing ticked: nothing to ask about.
    if (ids.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请先勾选要删除的消息!"));
        return;
    }
    if (MsgBox::askYesNo(QStringLiteral("确定删除选中的消息吗?")) != MsgBtnYes)
        return;
    struct Deletion
    {
        QString ids;     // in
        int result = -1; // out
    };
    startAction(
        Deletion{ids.join(QLatin1Char(';')), -1},
        [](Deletion& d) { d.result = DataCenterOpt::instance()->deleteSystemNotice(d.ids); },
        [this](Deletion& d, const QString&) {
            if (d.result == 0) {
                MsgBox::showSuccess(QStringLiteral("删除成功!"));
                paging.pageNo = 1;
                startListLoad();
            } else if (d.result == ResultUnanswered) {
                // The list read again shows what the platform holds.
                MsgBox::showTip(unansweredWriteText(QStringLiteral("删除"), QStringLiteral("请查看刷新后的列表"),
                                                    QStringLiteral("删除一次")));
                startListLoad();
            } else {
                MsgBox::showTip(QStringLiteral("删除失败!"));
            }
        });
}
