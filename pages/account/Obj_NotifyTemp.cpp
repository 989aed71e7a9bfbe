#include "pages/account/Obj_NotifyTemp.h"

#include "app/framework/FormatStr.h"
#include "convert/RecordText.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/common/Unanswered.h"

const Obj_NotifyTemp::Contract Obj_NotifyTemp::contract;

Obj_NotifyTemp::Obj_NotifyTemp() : Obj_Base(contract, nullptr) {}

void Obj_NotifyTemp::pageLoaded()
{
    loadData(0);
}

void Obj_NotifyTemp::loadData(int)
{
    ListRun run;
    run.type = m_templateType;
    // A reload after a save supersedes a load still running: the list shown
    // is always the one read after the change.
    startLoad(std::move(run), &Obj_NotifyTemp::readList, [this](ListRun& r) {
        templates = std::move(r.found);
        evaluateScript(r.script);
    });
}

void Obj_NotifyTemp::readList(ListRun& run)
{
    // Templates the platform did not give are not "none yet".
    if (DataCenterOpt::instance()->getInterviewInformTemplatesByHrId(run.type, run.found) != ResultOk) {
        run.found.clear();
        run.script = pageCallText(contract.setTemplateNote,
                                  {workingOffline() ? QStringLiteral("离线模式下无法查看通知模板，请在线登录后再试。")
                                                    : listNotReadNote(QStringLiteral("通知模板"))});
        return;
    }
    FormatStr_List list;
    list.total = run.found.size();
    list.pageSize = run.found.size();
    list.pageNo = 1;
    list.totalPages = 1;
    for (const InterviewInformTemplateRecord& t : run.found) {
        FormatStr_ListLine row;
        row.addField(QStringLiteral("id"), t.id, true);
        row.addField(QStringLiteral("name"), t.name, true);
        row.format();
        list.rows << row.text;
    }
    list.format();
    run.script = pageCallText(contract.setTemplateList, {list.text});
}

void Obj_NotifyTemp::editTemplate(QString p1)
{
    const std::string id = p1.toStdString();
    for (const InterviewInformTemplateRecord& t : templates) {
        if (t.id == id) {
            callPage(contract.setTemplateById, {QString::fromStdString(t.name), QString::fromStdString(t.content)});
            return;
        }
    }
}

void Obj_NotifyTemp::delTempLate(QString p1)
{
    if (MsgBox::askYesNo(QStringLiteral("确定删除这个模板吗?")) != MsgBtnYes)
        return;
    ChangeRun run;
    run.record.id = p1.toStdString();
    startAction(
        run,
        [](ChangeRun& r) {
            r.result = DataCenterOpt::instance()->deleteInterviewInformTemplate(QString::fromStdString(r.record.id));
        },
        [this](ChangeRun& r, const QString&) {
            if (r.result == 0) {
                MsgBox::showSuccess(QStringLiteral("模板删除成功!"));
                loadData(0);
            } else if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(
                    QStringLiteral("删除"), QStringLiteral("列表显示的是平台现有的模板"), QStringLiteral("删除一次")));
                loadData(0);
            } else {
                MsgBox::showTip(QStringLiteral("模板删除失败!"));
            }
        });
}

void Obj_NotifyTemp::saveOrUpdateTemplate(QString p1, QString p2, QString p3, QString p4)
{
    if (p2.isEmpty()) {
        MsgBox::showTip(QStringLiteral("模板名称不能为空!"));
        return;
    }
    if (p3.isEmpty()) {
        MsgBox::showTip(QStringLiteral("模板内容不能为空!"));
        return;
    }
    ChangeRun run;
    run.record.id = p1.toStdString();
    run.record.name = toRecordText(p2);
    run.record.content = toRecordText(p3);
    run.record.type = p4.toStdString();
    startAction(
        run, [](ChangeRun& r) { r.result = DataCenterOpt::instance()->saveOrUpdateInterviewInformTemplate(r.record); },
        [this](ChangeRun& r, const QString&) {
            if (r.result == 0) {
                MsgBox::showSuccess(QStringLiteral("保存成功!"));
                // A new one saved: the form is free for the next.
                if (r.record.id.empty())
                    callPage(contract.startNew);
                loadData(0);
            } else if (r.result == ResultCallFailed) {
                // Deleted meanwhile (another window): the list reads again.
                MsgBox::showTip(QStringLiteral("该模板已被删除!"));
                loadData(0);
            } else if (r.result == ResultUnanswered) {
                // The form keeps it, to be saved again.
                MsgBox::showTip(unansweredWriteText(
                    QStringLiteral("保存"), QStringLiteral("列表显示的是平台现有的模板"), QStringLiteral("保存一次")));
                loadData(0);
            } else {
                MsgBox::showTip(QStringLiteral("保存失败!"));
            }
        });
}
