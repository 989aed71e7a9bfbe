#include "pages/account/Obj_SycRec.h"

#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/account/Obj_SycRecRsm.h"

const Obj_SycRec::Contract Obj_SycRec::contract;

Obj_SycRec::Obj_SycRec() : Obj_Base(contract, nullptr) {}

void Obj_SycRec::pageLoaded()
{
    loadData(0);
}

void Obj_SycRec::loadData(int)
{
    startLoad(
        EventsRun{messageId, {}},
        [](EventsRun& r) { DataCenterOpt::instance()->getSysRecommendResume(r.messageId, r.events); },
        [this](EventsRun& r) {
            // A read again that got none keeps the rows shown and their events.
            if (r.events.isEmpty())
                return;
            events = std::move(r.events);
            showEvents();
        });
}

void Obj_SycRec::showEvents()
{
    if (events.isEmpty())
        return;
    DataCenterOpt* center = DataCenterOpt::instance();
    FormatStr_List list;
    list.total = events.size();
    list.pageSize = 100;
    list.pageNo = 1;
    list.totalPages = 1;
    for (int i = 0; i < events.size(); ++i) {
        const SysRecommendResumeRecord& e = events.at(i);
        FormatStr_ListLine row;
        row.addField(QStringLiteral("no"), QString::number(i + 1), true);
        row.addField(QStringLiteral("positionName"), e.positionName, true);
        row.addField(QStringLiteral("totalNum"), QString::number(e.total), true);
        row.addField(QStringLiteral("onceNum"), QString::number(e.theCount), true);
        row.addField(QStringLiteral("releaseDistrict"),
                     center->getCodeNames(CodeDistrict, QString::fromStdString(e.workLocation)), true);
        row.addField(QStringLiteral("releaseDate"), e.startTime, true);
        row.addField(QStringLiteral("releaseEndDate"), e.endTime, true);
        row.format();
        list.rows << row.text;
    }
    list.format();
    callPage(contract.setData, {list.text});
}

void Obj_SycRec::showRecommendDetail(QString p1)
{
    const int n = p1.toInt();
    if (n < 1 || n > events.size())
        return;
    const SysRecommendResumeRecord& e = events.at(n - 1);
    PageDialog<Obj_SycRecRsm> dialog;
    auto* resumes = dialog.page();
    if (!resumes)
        return;
    Obj_SycRecRsm::Inputs inputs;
    inputs.relId = QString::fromStdString(e.relId);
    inputs.positionName = QString::fromStdString(e.positionName);
    inputs.eventId = QString::fromStdString(e.eventId);
    resumes->setInputs(inputs);
    dialog.execPage();
    // What was read or taken there changes the events' counts.
    loadData(0);
}
