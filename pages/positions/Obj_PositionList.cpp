#include "pages/positions/Obj_PositionList.h"

#include "app/framework/AppContext.h"
#include "convert/QtText.h"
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
    if (isRunning())
        return;
    run = ListRun();
    run.taken = false;
    run.condition = condition;
    run.paging = paging;
    run.maximized = AppContext::instance().maximized;
    start(QThread::InheritPriority);
    callDataLoading();
}

void Obj_PositionList::threadWork()
{
    fetch(run);
    const QStringList rows = buildRows(
        run.records, rowNumber(run.paging, 0),
        [this](RowNames& names, const PositionRecord& p, qint64 number) { return row(names, p, number); });
    run.script = pageCallText(m_setData, {pageListText(run.paging, rows)});
}

void Obj_PositionList::ThreadRunEnd()
{
    if (!run.taken) {
        run.taken = true;
        records = std::move(run.records);
        paging = run.paging;
        scriptText = run.script;
        evaluateScript(scriptText);
    }
    callDataLoaded();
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
    condition.createTimeStart = qk::toStdString(from);
    condition.createTimeEnd = qk::toStdString(to);
    condition.searcherName = qk::toStdString(name);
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
