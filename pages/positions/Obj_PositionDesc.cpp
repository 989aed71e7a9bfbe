#include "pages/positions/Obj_PositionDesc.h"

#include "app/framework/FormatStr.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/positions/PositionLists.h"

const Obj_PositionDesc::Contract Obj_PositionDesc::contract;

Obj_PositionDesc::Obj_PositionDesc() : Obj_Base(contract, nullptr)
{
    paging.pageNo = 1;
}

void Obj_PositionDesc::searchPositionDesc(QString p1)
{
    searcher.searcherName = toRecordText(p1);
    paging.pageNo = 1;
    paging.pageSize = 10;
    struct Run
    {
        SearcherRecord searcher;
        SearcherQueryParam paging;
        QVector<PositionRecord> results;
        QString failure; // out: why there are no results to show
    };
    startLoad(
        Run{searcher, paging, {}, {}},
        [](Run& r) {
            if (DataCenterOpt::instance()->getPositionListInfos(r.searcher, r.paging, 0, r.results) != ResultOk) {
                r.results.clear();
                r.failure = listNotReadNote(QStringLiteral("参考职位描述"));
            }
        },
        [this](Run& r) { showResults(std::move(r.results), r.failure); });
}

void Obj_PositionDesc::showResults(QVector<PositionRecord> found, const QString& failure)
{
    results = std::move(found);
    FormatStr_TotalList list;
    list.total = results.size();
    for (int i = 0; i < results.size(); ++i) {
        const PositionRecord& p = results.at(i);
        FormatStr_ListLine line;
        line.addField(QStringLiteral("no"), QString::number(i + 1), true);
        line.addField(QStringLiteral("positionName"), p.positionName, true);
        // Uses counted so far; a description never used has none.
        line.addField(QStringLiteral("popularity"), QString::number(qMax(0, p.popularity)), true);
        line.addField(QStringLiteral("positionDesc"), lineBreaksAsHtml(p.positionDesc), true);
        line.format();
        list.rows << line.text;
    }
    list.format();
    // A search that did not run is not one that found nothing.
    callPage(contract.setData, {list.text, failure});
}

void Obj_PositionDesc::usePositionDesc(QString p1)
{
    const int n = p1.toInt();
    if (n < 1 || n > results.size()) {
        close();
        return;
    }
    chosenDesc = qk::toQString(results.at(n - 1).positionDesc);
    // The use is counted before the picker closes.
    struct Run
    {
        QString id;
    };
    startAction(
        Run{qk::toQString(results.at(n - 1).id)}, [](Run& r) { DataCenterOpt::instance()->addPopularity(r.id); },
        [this](Run&, const QString&) { close(); });
}
