#include "pages/positions/Obj_UnReleasePosition.h"

#include "app/framework/AppContext.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/FormatStr.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/positions/PositionLists.h"
#include "pages/common/ListRows.h"

const Obj_UnReleasePosition::Contract Obj_UnReleasePosition::contract;

Obj_UnReleasePosition::Obj_UnReleasePosition() : Obj_PositionList(contract, contract.setData) {}

void Obj_UnReleasePosition::fetch(ListRun& r)
{
    DataCenterOpt::instance()->getPositionListInfos(r.condition, r.paging, 1, r.records);
}

QString Obj_UnReleasePosition::row(RowNames& names, const PositionRecord& p, qint64 number)
{
    FormatStr_ListLine line;
    line.addField(QStringLiteral("no"), QString::number(number), true);
    line.addField(QStringLiteral("positionName"), p.positionName, true);
    line.addField(QStringLiteral("releaseDistrict"), names.names(CodeDistrict, p.workLocations), true);
    line.addField(QStringLiteral("createDate"), p.createTime, true);
    line.format();
    return line.text;
}

void Obj_UnReleasePosition::releasePosition(QString p1)
{
    if (DataCenterOpt::instance()->releasePosition(joinedPosIds(p1)) == 0) {
        MsgBox::showSuccess(QStringLiteral("职位发布成功!"));
        paging.pageNo = 1;
        loadData(0);
    } else {
        MsgBox::showTip(QStringLiteral("职位发布失败!"));
    }
}

void Obj_UnReleasePosition::deletePosition(QString p1)
{
    if (MsgBox::askYesNo(QStringLiteral("确定删除选中的职位吗?")) != 1)
        return;
    if (DataCenterOpt::instance()->deletePosition(joinedPosIds(p1)) == 0) {
        MsgBox::showSuccess(QStringLiteral("职位删除成功!"));
        paging.pageNo = 1;
        loadData(0);
    } else {
        MsgBox::showTip(QStringLiteral("职位删除失败!"));
    }
}

void Obj_UnReleasePosition::editPosition(QString p1)
{
    const int i = rowIndex(p1, paging, records.size());
    if (i < 0)
        return;
    // Each edit fetches the position afresh, so the hand-over carries each
    // label once.
    AppContext::instance().currentPosition = wholePosition(records.at(i));
    emit ObjMsg(ObjMessage(OM_EditPosition));
}

void Obj_UnReleasePosition::showOnlyOneSelect()
{
    MsgBox::showTip(QStringLiteral("只能编辑一个职位！"));
}

void Obj_UnReleasePosition::showNoSelect()
{
    MsgBox::showTip(QStringLiteral("请至少选择一个项目进行操作!"));
}

void Obj_UnReleasePosition::searchUnReleasePosition(QString p1, QString p2, QString p3)
{
    search(p1, p2, p3);
}

void Obj_UnReleasePosition::showPositionDetail(QString p1)
{
    const int i = rowIndex(p1, paging, records.size());
    if (i >= 0)
        showPositionInfo(wholePosition(records.at(i)));
}
