// Position editor: its templates (the chooser, the manager, filling the form from one, saving the form as one).
#include "pages/positions/Obj_AddPosition.h"

#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/common/Unanswered.h"
#include "pages/positions/PositionLists.h"

using qk::toQString;

void Obj_AddPosition::fillTemplates()
{
    FormatStr_MultiItem items;
    items.names << QStringLiteral("请选择职位模板");
    items.keys << QStringLiteral("-1");
    for (int i = 0; i < templates.size(); ++i) {
        items.names << toQString(templates.at(i).positionName);
        items.keys << QString::number(i);
    }
    items.format();
    callPage(contract.setPositionTemplate, {items.text, templatesNote});
}

void Obj_AddPosition::manageTemplates()
{
    {
        HtmlWidgetModel dialog(QStringLiteral("posTemplate"), nullptr);
        dialog.execPage();
    }
    if (curTag != 0)
        return;
    // The chooser lists the templates as they are now; one chosen there
    // fills the form.
    loadPage0(takePending());
}

void Obj_AddPosition::changePositionTemplate(QString p1)
{
    if (!DataCenterOpt::instance()->loginUserRecord())
        return;
    bool ok = false;
    const int n = p1.toInt(&ok);
    if (ok && n >= 0 && n < templates.size()) {
        position = templates.at(n);
        position.id.clear();
        position.posId.clear();
        position.positionName = positionNameOfTemplate(position.positionName);
    } else {
        position.reset();
    }
    position.positionWelfares.assign(defaultWelfares.begin(), defaultWelfares.end());
    fillPage();
}

void Obj_AddPosition::savePositionTemplate(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6,
                                           QString p7)
{
    storePage2(p1, p2, p3, p4, p5, p6, p7);
    if (refusedOffline(QStringLiteral("保存职位模板")))
        return;
    if (!contactChecks(p4, p5, p6, p7))
        return;
    // A saved or released position becomes a new template: the template is
    // a copy without the position's id and state, and the form goes on
    // editing the position itself (发布 then updates it, never a copy).
    SaveRun run;
    run.op = SaveRun::Template;
    run.position = position;
    const bool ofPosition = !position.positionStatus.empty();
    if (ofPosition) {
        run.position.id.clear();
        run.position.posId.clear();
        run.position.positionStatus.clear();
    }
    // One template per name: another of the same name is replaced only
    // when the recruiter says so.
    struct Lookup
    {
        SaveRun run;                      // in
        QVector<PositionRecord> existing; // out
        int result = -1;                  // out
    };
    Lookup lookup;
    lookup.run = std::move(run);
    startAction(
        std::move(lookup),
        [](Lookup& l) { l.result = DataCenterOpt::instance()->getCachedPositionTemplates(l.existing); },
        [this, ofPosition](Lookup& l, const QString&) {
            const QString name = fromRecordTextToQString(l.run.position.positionName).trimmed();
            for (const PositionRecord& t : qAsConst(l.existing)) {
                if (t.id == l.run.position.id || fromRecordTextToQString(t.positionName).trimmed() != name)
                    continue;
                if (MsgBox::askYesNo(QStringLiteral("已有名为“%1”的职位模板，要用现在的内容替换它吗?").arg(name))
                    != MsgBtnYes)
                    return;
                // A template renamed to this name: it takes the other's
                // place, and is not kept under its old name beside it.
                if (!l.run.position.id.empty() && !ofPosition)
                    l.run.renamedFrom = toQString(l.run.position.id);
                l.run.position.id = t.id;
                l.run.position.posId = t.posId;
                break;
            }
            startSave(std::move(l.run), [this, ofPosition](SaveRun& r, const QString&) {
                if (r.result == ResultUnanswered) {
                    // The templates are read again when the chooser shows.
                    MsgBox::showTip(unansweredWriteText(
                        QStringLiteral("保存"), QStringLiteral("请稍后在职位模板中查看"), QStringLiteral("保存一次")));
                    return;
                }
                if (r.result != 0) {
                    MsgBox::showTip(QStringLiteral("职位模板保存失败!"));
                    return;
                }
                if (!ofPosition)
                    position = std::move(r.position);
                // The wizard stays where it was; the chooser reads the
                // templates again when its page shows.
                MsgBox::showSuccess(QStringLiteral("职位模板保存成功!"));
            });
        });
}
