#include "pages/resumes/Obj_Favorite_RsmCount.h"

#include "app/framework/CatalogueTrees.h"
#include "app/framework/FormatStr.h"
#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"

using qk::toQString;

const Obj_Favorite_RsmCount::Contract Obj_Favorite_RsmCount::contract;

Obj_Favorite_RsmCount::Obj_Favorite_RsmCount() : Obj_Base(contract, nullptr) {}

void Obj_Favorite_RsmCount::pageShown()
{
    // A count under way is superseded by this one.
    CountRun run;
    run.ids = catalogIds;
    run.kind = statsKind;
    startLoad(std::move(run), &Obj_Favorite_RsmCount::count, [this](CountRun& r) { takeCount(r); });
}

void Obj_Favorite_RsmCount::count(CountRun& run)
{
    // The favourites live on the platform only: offline there is nothing
    // to count, and the dialog says why rather than that none is kept.
    if (workingOffline()) {
        run.offline = true;
        return;
    }
    // The tree as it is now: a catalogue made or deleted meanwhile shows.
    DataCenterOpt::instance()->getCachedFavoritesCatalogs(run.catalogs);
    if (run.ids.isEmpty()) {
        // The first count: every catalogue, the last top-level one chosen.
        run.firstRun = true;
        run.includeChildren = true;
        for (const TalentCatalogRecord& c : run.catalogs) {
            run.ids.append(toQString(c.id));
            if (c.fatherCatalogId.empty())
                run.current = toQString(c.id);
        }
    }
    DataCenterOpt* dc = DataCenterOpt::instance();
    QVector<StatItemRecord> groups;
    int read = ResultOk;
    switch (run.kind) {
    case 0: read = dc->getFavoritesStatsType1(run.ids, groups); break;
    case 1: read = dc->getFavoritesStatsType2(run.ids, groups); break;
    case 2: read = dc->getFavoritesStatsType3(run.ids, groups); break;
    default: break;
    }
    // Counts the platform did not give are not counts of none.
    if (read != ResultOk && !run.ids.isEmpty()) {
        run.failure = listNotReadNote(QStringLiteral("收藏夹统计"));
        return;
    }
    int total = 0;
    for (const StatItemRecord& g : groups)
        total += g.count;
    FormatStr_TotalList list;
    list.total = total;
    for (const StatItemRecord& g : groups) {
        FormatStr_ListLine row;
        row.addField(QStringLiteral("name"), g.name, true);
        // No resumes at all: every share is 0.
        const float percent = total ? float(g.count) / float(total) * 100.0f : 0.0f;
        row.addField(QStringLiteral("percent"), QString::asprintf("%.0f", double(percent)), false);
        row.addField(QStringLiteral("num"), QString::number(g.count), false);
        row.format();
        list.rows << row.text;
    }
    list.format();
    run.text = list.text;
}

void Obj_Favorite_RsmCount::takeCount(const CountRun& run)
{
    if (run.offline) {
        callPage(contract.setOffline, {QStringLiteral("离线模式下无法查看收藏夹统计，请在线登录后再试。")});
        return;
    }
    catalogs = run.catalogs;
    treeText = formatCodeTree(catalogs);
    callPage(contract.setTalentlog, {treeText});
    if (run.firstRun && catalogIds.isEmpty()) {
        catalogIds = run.ids;
        includeChildren = run.includeChildren;
        currentCatalogId = run.current;
    }
    if (!run.failure.isEmpty()) {
        callPage(contract.setOffline, {run.failure});
        return;
    }
    switch (run.kind) {
    case 0: sourceText = run.text; break;
    case 1: educationText = run.text; break;
    case 2: workLongText = run.text; break;
    default: break;
    }
    switch (run.kind) {
    case 0: callPage(contract.setSourceFormStatic, {sourceText}); break;
    case 1: callPage(contract.setEducationStatic, {educationText}); break;
    case 2: callPage(contract.setWorklongStatic, {workLongText}); break;
    default: break;
    }
}

void Obj_Favorite_RsmCount::selTalLog(QString p1)
{
    if (p1 == currentCatalogId)
        return;
    catalogIds = {p1};
    currentCatalogId = p1;
    if (includeChildren) {
        QStringList ids;
        collectChildCodes(p1, catalogs, ids);
        catalogIds += ids.toVector();
    }
    pageShown();
}

void Obj_Favorite_RsmCount::selAllTalLog(QString p1)
{
    includeChildren = p1.toInt() != 0;
    catalogIds = {currentCatalogId};
    if (includeChildren) {
        QStringList ids;
        collectChildCodes(currentCatalogId, catalogs, ids);
        catalogIds += ids.toVector();
    }
    pageShown();
}

void Obj_Favorite_RsmCount::clickSouceForm()
{
    statsKind = 0;
    pageShown();
}

void Obj_Favorite_RsmCount::clickEdu()
{
    statsKind = 1;
    pageShown();
}

void Obj_Favorite_RsmCount::clickWorkYear()
{
    statsKind = 2;
    pageShown();
}
