#include "pages/positions/Obj_PositionList.h"

#include "app/framework/AppContext.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/positions/PositionLists.h"
#include "pages/common/ListRows.h"
#include "pages/common/Offline.h"
#include "pages/common/PagedLists.h"

Obj_PositionList::Obj_PositionList(const PageContract& contract, const PageFunction& setData, Lister lister)
    : Obj_Base(contract, nullptr), m_setData(setData), m_lister(lister)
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
    const Lister lister = m_lister;
    const PageFunction* setData = &m_setData;
    startLoad(
        std::move(run), [lister, setData](ListRun& r) { loadPage(r, lister, *setData); },
        [this](ListRun& r) { takePage(r); });
}

void Obj_PositionList::takePage(ListRun& r)
{
    records = std::move(r.records);
    paging = r.paging;
    scriptText = r.script;
    evaluateScript(scriptText);
}

void Obj_PositionList::loadPage(ListRun& run, const Lister& lister, const PageFunction& setData)
{
    if (lister.offline && workingOffline()) {
        run.script = pageCallText(*lister.offline, {QString::fromUtf8(lister.offlineNote)});
        return;
    }
    int read = lister.fetchPage(run);
    // A page past the end (rows gone since it was shown) shows the last.
    if (read == ResultOk && pastTheLastPage(run.paging, run.records.size()))
        read = lister.fetchPage(run);
    // A list the platform did not give is not an empty one.
    if (read != ResultOk && lister.offline && lister.what) {
        run.records.clear();
        run.script = pageCallText(*lister.offline, {listNotReadNote(QString::fromUtf8(lister.what))});
        return;
    }
    const QStringList rows = buildRows(run.records, rowNumber(run.paging, 0), lister.row);
    run.script = pageCallText(setData, {pageListText(run.paging, rows)});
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

void Obj_PositionList::showChange(bool ok, const QString& success, const QString& failure)
{
    if (!ok) {
        MsgBox::showTip(failure);
        return;
    }
    MsgBox::showSuccess(success);
    paging.pageNo = 1;
    loadData(0);
}

void Obj_PositionList::showChangeResult(int result, const QString& success, const QString& failure,
                                        const QString& unknown)
{
    if (result != ResultUnanswered) {
        showChange(result == ResultOk, success, failure);
        return;
    }
    MsgBox::showTip(unknown.isEmpty() ? unknownChangeText() : unknown);
    paging.pageNo = 1;
    loadData(0);
}

void Obj_PositionList::withWholePosition(int row,
                                         std::function<void(const PositionRecord&, const PositionReadGaps&)> then,
                                         bool forEdit)
{
    if (row < 0 || row >= records.size())
        return;
    struct Run
    {
        PositionRecord listed;
        PositionRecord whole;
        bool read = false;
        PositionReadGaps gaps;
    };
    startAction(
        Run{records.at(row), PositionRecord(), false, {}},
        [](Run& r) { r.whole = wholePosition(r.listed, &r.read, &r.gaps); },
        [then, forEdit](Run& r, const QString&) {
            if (forEdit && !r.read) {
                MsgBox::showTip(positionNotReadText());
                return;
            }
            then(r.whole, r.gaps);
        });
}
