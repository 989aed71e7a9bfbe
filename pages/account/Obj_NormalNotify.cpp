#include "pages/account/Obj_NormalNotify.h"

#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/account/Obj_NotifyTemp.h"
#include "convert/RecordText.h"
#include "pages/common/Unanswered.h"

const Obj_NormalNotify::Contract Obj_NormalNotify::contract;

namespace {
// The template type of simple notices.
const char kNoticeTemplates[] = "0";
} // namespace

Obj_NormalNotify::Obj_NormalNotify() : Obj_Base(contract, nullptr) {}

void Obj_NormalNotify::pageLoaded()
{
    loadData(0);
    loadTemplates();
}

void Obj_NormalNotify::loadData(int)
{
    FormatStr_TotalList list;
    list.total = receivers.size();
    for (int i = 0; i < receivers.size(); ++i) {
        FormatStr_ListLine row;
        row.addField(QStringLiteral("no"), QString::number(i + 1), true);
        row.addField(QStringLiteral("name"), receivers.at(i).jobSeekerVo.name, true);
        row.format();
        list.rows << row.text;
    }
    list.format();
    callPage(contract.setData, {list.text, QStringLiteral("0")});
}

void Obj_NormalNotify::loadTemplates()
{
    InterviewInformTemplateRecord placeholder;
    placeholder.name = "-请选择通知模板-";
    struct Run
    {
        QVector<InterviewInformTemplateRecord> found;
        QString failure; // why the platform's templates are not offered
    };
    Run first;
    first.found.append(std::move(placeholder));
    startLoad(
        std::move(first),
        [](Run& r) {
            const int placeholders = r.found.size();
            if (DataCenterOpt::instance()->getInterviewInformTemplatesByHrId(QLatin1String(kNoticeTemplates), r.found)
                != ResultOk) {
                r.found.resize(placeholders);
                r.failure = listNotReadNote(QStringLiteral("通知模板"));
            }
        },
        [this](Run& r) {
            templates = std::move(r.found);
            templatesNote = r.failure;
            showTemplates();
        });
}

void Obj_NormalNotify::showTemplates()
{
    FormatStr_List list;
    list.total = templates.size();
    list.pageSize = templates.size();
    list.pageNo = 1;
    list.totalPages = 1;
    for (int i = 0; i < templates.size(); ++i) {
        FormatStr_ListLine row;
        row.addField(QStringLiteral("id"), QString::number(i), true);
        row.addField(QStringLiteral("name"), templates.at(i).name, true);
        row.format();
        list.rows << row.text;
    }
    list.format();
    callPage(contract.setDataTemp, {list.text, templatesNote});
}

QString Obj_NormalNotify::changeTemplate(QString p1)
{
    const int n = p1.toInt();
    if (n < 0 || n >= templates.size())
        return QString();
    return QString::fromStdString(templates.at(n).content);
}

void Obj_NormalNotify::simpleNoticeTempSet()
{
    PageDialog<Obj_NotifyTemp> dialog;
    auto* editor = dialog.page();
    if (!editor)
        return;
    editor->setTemplateType(QLatin1String(kNoticeTemplates));
    dialog.execPage();
    loadTemplates();
}

void Obj_NormalNotify::confirm(QString p1, QString p2, QString p3, QString p4, QString p5)
{
    resumeIds.clear();
    QStringList ids;
    for (const QString& part : p1.split(QLatin1Char(';'))) {
        const int n = part.toInt();
        if (n >= 1 && n <= receivers.size())
            ids << QString::fromStdString(receivers.at(n - 1).id);
    }
    resumeIds = ids.join(QLatin1Char(';'));
    if (p1.isEmpty() || resumeIds.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请选择需要通知的对象!"));
        return;
    }
    const bool noFirst = p2.toInt() == -1;
    const bool noSecond = p3.toInt() == -1;
    if (noFirst && noSecond) {
        MsgBox::showTip(QStringLiteral("请至少选择一种发送方式!"));
        return;
    }
    const QString sendType = noFirst ? QStringLiteral("2") : noSecond ? QStringLiteral("1") : QStringLiteral("3");
    if (p4.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请输入通知标题!"));
        return;
    }
    if (p5.isEmpty()) {
        MsgBox::showTip(QStringLiteral("通知内容不能为空!"));
        return;
    }
    struct Send
    {
        QString resumeIds, sendType, title, text; // in
        int result = -1;                          // out
    };
    startAction(
        Send{resumeIds, sendType, pageSafeText(p4), pageSafeText(p5), -1}, // record text, as the request takes it
        [](Send& s) { s.result = DataCenterOpt::instance()->sendNotice(s.resumeIds, s.sendType, s.title, s.text); },
        [this](Send& s, const QString&) {
            if (s.result == 0) {
                MsgBox::showSuccess(QStringLiteral("通知成功!"));
                close();
            } else if (s.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("发出通知"), QStringLiteral("请稍后查看"),
                                                    QStringLiteral("发送一次")));
            } else {
                MsgBox::showTip(QStringLiteral("通知失败"));
            }
        });
}
