/*
 * Lists the positions that were saved but not released, and releases, deletes, edits or shows
 * those picked on the page. Obj_PositionList runs the list with the fetch and row functions given
 * to it here. The slots get the page's selection as text and resolve it against the records and
 * paging of the list on show; changes then run as actions whose outcome goes to showChangeResult.
 */
#include "pages/positions/Obj_UnReleasePosition.h"

#include "app/framework/AppContext.h"
#include "pages/common/Offline.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/FormatStr.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/positions/PositionLists.h"
#include "pages/common/ListRows.h"

const Obj_UnReleasePosition::Contract Obj_UnReleasePosition::contract;

// The two functions are static and work only on their arguments, as fetchPage runs on a worker
// thread. The contract is static too, so the pointer to setOffline stays valid.
Obj_UnReleasePosition::Obj_UnReleasePosition()
    : Obj_PositionList(contract, contract.setData,
                       {&Obj_UnReleasePosition::fetchPage, &Obj_UnReleasePosition::rowText, &contract.setOffline,
                        "离线模式下无法查看职位，请在线登录后再试。", "未发布的职位"})
{
}

int Obj_UnReleasePosition::fetchPage(ListRun& r)
{
    return DataCenterOpt::instance()->getPositionListInfos(r.condition, r.paging, 1, r.records);
}

QString Obj_UnReleasePosition::rowText(RowNames& names, const PositionRecord& p, qint64 number)
{
    FormatStr_ListLine line;
    line.addField(QStringLiteral("no"), QString::number(number), true);
    line.addField(QStringLiteral("positionName"), p.positionName, true);
    line.addField(QStringLiteral("releaseDistrict"), names.names(CodeDistrict, p.workLocations), true);
    line.addField(QStringLiteral("createDate"), p.createTime, true);
    line.format();
    return line.text;
}

namespace {
struct IdsRun
{
    QString ids;
    int result = -1;
};
} // namespace

void Obj_UnReleasePosition::releasePosition(QString p1)
{
    // The ids are joined before the action starts, so the worker needs only the text, and a list
    // that changes meanwhile does not alter which positions are released.
    startAction(
        IdsRun{joinedPosIds(p1)}, [](IdsRun& r) { r.result = DataCenterOpt::instance()->releasePosition(r.ids); },
        [this](IdsRun& r, const QString&) {
            showChangeResult(r.result, QStringLiteral("职位发布成功!"), QStringLiteral("职位发布失败!"));
        });
}

void Obj_UnReleasePosition::deletePosition(QString p1)
{
    // A position saved but never released may hold applications too
    // (imported into it, or set from the resume search).
    QVector<PositionRecord> chosen;
    for (int i : rowIndexes(p1, paging, records.size()))
        chosen.append(records.at(i));
    // Filled in by positionDeleteQuestion and needed again for the success text. The callback
    // holds it by value, since it may run after this slot has returned.
    int total = 0;
    // Only the answer 1 goes on; any other leaves the positions alone.
    if (MsgBox::askYesNo(positionDeleteQuestion(chosen, &total)) != 1)
        return;
    startAction(
        IdsRun{joinedPosIds(p1)}, [](IdsRun& r) { r.result = DataCenterOpt::instance()->deletePosition(r.ids); },
        [this, total](IdsRun& r, const QString&) {
            showChangeResult(r.result, positionsDeletedText(total), QStringLiteral("职位删除失败!"));
        });
}

void Obj_UnReleasePosition::editPosition(QString p1)
{
    // Each edit fetches the position afresh, so the hand-over carries each
    // label once.
    withWholePosition(
        rowIndex(p1, paging, records.size()),
        [this](const PositionRecord& whole, const PositionReadGaps&) {
            // The position is stored before the message is emitted: the message names only the
            // edit, so its receiver has to find the position in AppContext already.
            AppContext::instance().currentPosition = whole;
            emit ObjMsg(ObjMessage(OM_EditPosition));
        },
        true);
}

void Obj_UnReleasePosition::showOnlyOneSelect()
{
    MsgBox::showTip(QStringLiteral("只能编辑一个职位！"));
}

void Obj_UnReleasePosition::showNoSelect()
{
    // Offline no list is shown to tick in: the positions are the platform's.
    if (workingOffline()) {
        MsgBox::showTip(QStringLiteral("离线模式下无法操作职位，请在线登录后再试。"));
        return;
    }
    MsgBox::showTip(QStringLiteral("请至少选择一个项目进行操作!"));
}

void Obj_UnReleasePosition::searchUnReleasePosition(QString p1, QString p2, QString p3)
{
    search(p1, p2, p3);
}

void Obj_UnReleasePosition::showPositionDetail(QString p1)
{
    // The gaps of the read go on to the window along with the position, whereas editPosition
    // leaves them unused.
    withWholePosition(rowIndex(p1, paging, records.size()),
                      [](const PositionRecord& whole, const PositionReadGaps& gaps) { showPositionInfo(whole, gaps); });
}
