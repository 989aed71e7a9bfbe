/*
 * Lists the position templates ten or fifteen to a page and passes a chosen one on to the position
 * editor. The base class runs the load: it calls the static fetchPage on a worker thread and
 * rowText for a row's text, so neither may touch the object. The slots turn a row number from the
 * page back into an entry of records. Creating and editing then put a record into AppContext's
 * currentPosition before sending their message, while deleting runs as a background action and
 * ends in a message and a fresh list.
 */
#include "pages/positions/Obj_PositionTemplate.h"

#include "app/framework/AppContext.h"
#include "app/framework/FormatStr.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/Offline.h"
#include "pages/positions/PositionLists.h"
#include "pages/common/ListRows.h"
#include "pages/common/PagedLists.h"
#include "pages/common/Unanswered.h"

const Obj_PositionTemplate::Contract Obj_PositionTemplate::contract;

// The base holds setData by reference and setOffline by pointer, so both have to outlive the
// object; they belong to the static contract.
Obj_PositionTemplate::Obj_PositionTemplate()
    : Obj_PositionList(contract, contract.setData,
                       {&Obj_PositionTemplate::fetchPage, &Obj_PositionTemplate::rowText, &contract.setOffline,
                        "离线模式下无法查看职位模板，请在线登录后再试。", "职位模板"})
{
}

int Obj_PositionTemplate::fetchPage(ListRun& r)
{
    resizePages(r.paging, r.maximized ? 15 : 10);
    return DataCenterOpt::instance()->getPositionTemplates(r.condition, r.paging, r.records);
}

QString Obj_PositionTemplate::rowText(RowNames& names, const PositionRecord& p, qint64 number)
{
    FormatStr_ListLine line;
    line.addField(QStringLiteral("no"), QString::number(number), true);
    line.addField(QStringLiteral("templateName"), p.positionName, true);
    line.addField(QStringLiteral("releaseDistrict"), names.names(CodeDistrict, p.workLocations), true);
    line.addField(QStringLiteral("recruitNum"),
                  p.recruitNum < 1 ? QStringLiteral("不限") : QString::number(p.recruitNum), true);
    line.addField(QStringLiteral("createDate"), p.createTime, true);
    line.format();
    return line.text;
}

void Obj_PositionTemplate::createTemplate(QString p1)
{
    // An empty p1 skips the copy: the message below is still sent and currentPosition stays as it
    // was.
    if (!p1.isEmpty()) {
        const int i = rowIndex(p1, paging, records.size());
        if (i < 0)
            return;
        PositionRecord copy = records.at(i);
        // Without its two ids the copy no longer points to the stored template, so the editor
        // starts with a new position. editTemplate keeps them for the opposite reason.
        copy.posId.clear();
        copy.id.clear();
        // The new position is named as a position, not as the template.
        copy.positionName = positionNameOfTemplate(copy.positionName);
        AppContext::instance().currentPosition = copy;
    }
    emit ObjMsg(ObjMessage(OM_CreateFromTemplate));
    // The editor behind the dialog takes the template over.
    close();
}

void Obj_PositionTemplate::editTemplate(QString p1)
{
    const int i = rowIndex(p1, paging, records.size());
    if (i < 0)
        return;
    AppContext::instance().currentPosition = records.at(i);
    emit ObjMsg(ObjMessage(OM_EditPosition));
    close();
}

void Obj_PositionTemplate::showNoSelect()
{
    // Offline no list is shown to tick in: the templates are the platform's.
    if (workingOffline()) {
        MsgBox::showTip(QStringLiteral("离线模式下无法操作职位模板，请在线登录后再试。"));
        return;
    }
    MsgBox::showTip(QStringLiteral("请至少选择一个项目进行操作"));
}

void Obj_PositionTemplate::selOvermuch()
{
    MsgBox::showTip(QStringLiteral("只能选择一个作为创建模板！"));
}

void Obj_PositionTemplate::showOnlyOneSelect()
{
    MsgBox::showTip(QStringLiteral("只能编辑一个模板！"));
}

void Obj_PositionTemplate::deleteTemplate(QString p1)
{
    if (MsgBox::askYesNo(QStringLiteral("确定删除选中的职位模板吗?")) != 1)
        return;
    // The ids are collected from the shown rows before the action starts, since the worker works
    // on this struct alone. The result stays -1 until the call has returned.
    struct Run
    {
        QString ids;
        int result = -1;
    };
    startAction(
        Run{joinedPosIds(p1)}, [](Run& r) { r.result = DataCenterOpt::instance()->deletePositionTemplate(r.ids); },
        [this](Run& r, const QString&) {
            showChangeResult(r.result, QStringLiteral("模板删除成功!"), QStringLiteral("模板删除失败!"),
                             unansweredWriteText(QStringLiteral("删除"),
                                                 QStringLiteral("列表显示的是平台现有的模板，请稍后刷新查看"),
                                                 QStringLiteral("删除一次")));
        });
}

void Obj_PositionTemplate::searchpositionTemplate(QString p1, QString p2, QString p3)
{
    search(p1, p2, p3);
}
