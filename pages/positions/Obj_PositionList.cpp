#include "pages/positions/Obj_PositionList.h"

#include "app/framework/AppContext.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "pages/positions/PositionLists.h"
#include "pages/common/ListRows.h"

Obj_PositionList::Obj_PositionList(const PageContract& contract, const PageFunction& setData)
    : Obj_Base(contract, nullptr), m_setData(setData)
{
    paging.pageNo = 1;
}

void Obj_PositionList::pageShown()
{
    // Fetched at every showing, so that changes made elsewhere show.
    loadData(0);
}

void Obj_PositionList::loadData(int)
{
    ListRun run;
    run.condition = condition;
    run.paging = paging;
    run.maximized = AppContext::instance().maximized;
    startLoad(
        std::move(run), [this](ListRun& r) { loadPage(r); },
        [this](ListRun& r) {
            records = std::move(r.records);
            paging = r.paging;
            scriptText = r.script;
            evaluateScript(scriptText);
        });
}

void Obj_PositionList::loadPage(ListRun& run)
{
    fetch(run);
    const QStringList rows = buildRows(
        run.records, rowNumber(run.paging, 0),
        [this](RowNames& names, const PositionRecord& p, qint64 number) { return row(names, p, number); });
    run.script = pageCallText(m_setData, {pageListText(run.paging, rows)});
}

void Obj_PositionList::goToPage(QString p1)
{
    paging.pageNo = p1.toInt();
    loadData(0);
}

void Obj_PositionList::search(const QString& from, const QString& to, const QString& name)
{
    if (!acceptDateRange(from, to))
        return;
    condition.createTimeStart = toRecordText(from);
    condition.createTimeEnd = toRecordText(to);
    condition.searcherName = toRecordText(name);
    paging.pageNo = 1;
    loadData(0);
}

QVector<int> Obj_PositionList::rowsOf(const QString& numbers) const
{
    return rowIndexes(numbers, paging, records.size());
}

QString Obj_PositionList::joinedPosIds(const QString& numbers) const
{
    QStringList ids;
    for (int i : rowsOf(numbers)) {
        const PositionRecord& p = records.at(i);
        ids << qk::toQString(p.posId.empty() ? p.id : p.posId);
    }
    return ids.join(QLatin1Char(';'));
}
