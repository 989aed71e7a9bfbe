/*
 * Counts the resumes of the chosen catalogues by one statistic and hands the page the result as
 * list text. The click slots set the selection or the kind and end in pageShown, which fills a
 * CountRun; count works through that run, and takeCount moves its results into the members and
 * calls the page. count is static and reads no member, so whatever it needs must be put into the
 * run first. When catalogues were deleted it may replace the selection, and chosenAgain tells
 * takeCount to adopt the new one.
 */
#include "pages/talentpool/Obj_TalentStock_RsmCount.h"

#include "app/framework/AppContext.h"
#include "app/framework/CatalogueTrees.h"
#include "app/framework/FormatStr.h"
#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"

#include <algorithm>

using qk::toQString;

const Obj_TalentStock_RsmCount::Contract Obj_TalentStock_RsmCount::contract;

Obj_TalentStock_RsmCount::Obj_TalentStock_RsmCount() : Obj_Base(contract, nullptr) {}

void Obj_TalentStock_RsmCount::pageShown()
{
    CountRun run;
    run.selected = selectedCatalogIds;
    run.includeSub = includeSubCatalogs;
    run.current = currentCatalogId;
    run.kind = statsKind;
    startLoad(std::move(run), &Obj_TalentStock_RsmCount::count, [this](CountRun& r) { takeCount(r); });
}

// Queued, so the recount starts from the event loop of this object's thread and not inside the
// notifying call. The page may be gone by then, hence the test of curWebView in the queued part.
// The base class gets every notice, this kind included.
bool Obj_TalentStock_RsmCount::notify(int kind, void* arg)
{
    if (kind == NoticePoolSynchronised)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!curWebView())
                    return;
                // The whole pool stays the whole pool, new catalogues too.
                const bool wholePool = includeSubCatalogs
                                       && std::any_of(catalogList.begin(), catalogList.end(), [&](const auto& c) {
                                              return toQString(c.id) == currentCatalogId && c.fatherCatalogId.empty();
                                          });
                // An empty selection makes count gather the ids of all catalogues afresh. With the
                // old ids kept, a catalogue added by the synchronisation would be missing from the
                // total.
                if (wholePool)
                    selectedCatalogIds.clear();
                pageShown();
            },
            Qt::QueuedConnection);
    return Obj_Base::notify(kind, arg);
}

void Obj_TalentStock_RsmCount::count(CountRun& run)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    // On failure catalogsRead stays false, and takeCount then keeps the tree, the selection and
    // the texts of the last good count.
    if (dc->getLocalTalentCatalogs(run.catalogs) != ResultOk)
        return;
    run.catalogsRead = true;
    // Taken before the deleted ids are removed: afterwards an empty selection could mean either
    // that nothing was chosen or that all of it is gone, and the two are handled differently
    // below.
    const bool chosen = !run.selected.isEmpty();
    // Catalogues deleted since they were chosen count no more.
    run.selected.erase(std::remove_if(run.selected.begin(), run.selected.end(),
                                      [&](const QString& id) {
                                          return std::none_of(
                                              run.catalogs.begin(), run.catalogs.end(),
                                              [&](const TalentCatalogRecord& c) { return toQString(c.id) == id; });
                                      }),
                       run.selected.end());
    if (run.selected.isEmpty() && chosen && !run.includeSub) {
        // The one counted alone went: the tree shows the top one chosen,
        // and it counts alone too.
        run.chosenAgain = true;
        for (const TalentCatalogRecord& c : run.catalogs) {
            if (c.fatherCatalogId.empty()) {
                run.current = toQString(c.id);
                run.selected = {run.current};
                break;
            }
        }
    } else if (run.selected.isEmpty()) {
        // The first statistic covers the whole pool.
        run.chosenAgain = true;
        // Also reached when a selection with subcatalogues has vanished completely. Setting
        // includeSub keeps the flag in step with the ids, which now cover every catalogue.
        run.includeSub = true;
        for (const TalentCatalogRecord& c : run.catalogs) {
            run.selected.append(toQString(c.id));
            if (c.fatherCatalogId.empty())
                run.current = toQString(c.id);
        }
    }
    QVector<StatItemRecord> entries;
    switch (run.kind) {
    case 0: dc->getLocalStatsBySource(run.selected, entries); break;
    case 1: dc->getLocalStatsByEducation(run.selected, entries); break;
    case 2: dc->getLocalStatsByWorkLong(run.selected, entries); break;
    default: return;
    }
    // Levels and ranges in the order of their code list ("2年" before
    // "10年以上"), not as their texts sort.
    const CodeKind listKind = run.kind == 1 ? CodeEducation : run.kind == 2 ? CodeWorkYears : CodeResumeSource;
    // The order the codes are stored in (the picker's list puts longer
    // names first).
    QVector<CodeItem*> codes;
    dc->getCodeList(listKind, codes);
    // Sorts only this local vector of pointers, by id; the code items themselves are not changed.
    std::sort(codes.begin(), codes.end(), [](const CodeItem* a, const CodeItem* b) { return a->id < b->id; });
    QStringList order;
    for (const CodeItem* c : qAsConst(codes))
        order << c->name;
    // The rank is the position of the entry's name in the code list. A name not found there gets
    // order.size(), one past the last position, and so goes to the end.
    const auto rank = [&](const StatItemRecord& e) {
        const int at = order.indexOf(toQString(e.name));
        return at < 0 ? order.size() : at;
    };
    // Stable, so entries of equal rank, such as several names unknown to the code list, keep the
    // order the data center gave them.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const StatItemRecord& a, const StatItemRecord& b) { return rank(a) < rank(b); });
    int total = 0;
    for (const StatItemRecord& e : entries)
        total += e.count;
    FormatStr_TotalList list;
    list.total = total;
    for (const StatItemRecord& e : entries) {
        FormatStr_ListLine row;
        row.addField(QStringLiteral("name"), e.name, true);
        // Share of the total with two decimals: counts of 1 and 2 make a total of 3 and give 33.33
        // and 66.67. Each row is rounded by itself, so the column need not add up to exactly 100.
        // Without entries the loop does not run and nothing is divided.
        row.addField(QStringLiteral("percent"), QString::asprintf("%.02f", double(e.count) / total * 100.0), false);
        row.addField(QStringLiteral("num"), QString::number(e.count), false);
        row.format();
        list.rows << row.text;
    }
    list.format();
    run.statsText = list.text;
}

void Obj_TalentStock_RsmCount::takeCount(const CountRun& run)
{
    if (run.catalogsRead) {
        catalogList = run.catalogs;
        catalogTreeText = formatCodeTree(catalogList);
        // Otherwise the members stay as the user set them. Ids that count dropped as deleted may
        // remain here; each count drops them again from its own copy.
        if (selectedCatalogIds.isEmpty() || run.chosenAgain) {
            // The run made the selection (the first, or in place of one
            // deleted).
            selectedCatalogIds = run.selected;
            includeSubCatalogs = run.includeSub;
            currentCatalogId = run.current;
        }
        // Stored by the kind that was counted, while the page call below goes by the kind now
        // open, so a text never lands under another statistic.
        switch (run.kind) {
        case 0: sourceStatsText = run.statsText; break;
        case 1: educationStatsText = run.statsText; break;
        case 2: workLongStatsText = run.statsText; break;
        default: break;
        }
    }
    callPage(contract.setTalentlog, {catalogTreeText});
    switch (statsKind) {
    case 0: callPage(contract.setSourceFormStatic, {sourceStatsText}); break;
    case 1: callPage(contract.setEducationStatic, {educationStatsText}); break;
    case 2: callPage(contract.setWorklongStatic, {workLongStatsText}); break;
    default: break;
    }
}

// The chosen id comes first, followed by what collectChildCodes finds below it if subcatalogues
// count too. It searches catalogList, the tree of the last successful count, so the ids match the
// tree the page shows.
void Obj_TalentStock_RsmCount::select(const QString& id)
{
    QStringList ids{id};
    if (includeSubCatalogs)
        collectChildCodes(id, catalogList, ids);
    selectedCatalogIds = ids.toVector();
    pageShown();
}

void Obj_TalentStock_RsmCount::selAllTalLog(QString p1)
{
    // "0", an empty text or one that is no number switches subcatalogues off, as toInt gives 0 for
    // them. The selection is then rebuilt around the current catalogue.
    includeSubCatalogs = p1.toInt() != 0;
    select(currentCatalogId);
}

void Obj_TalentStock_RsmCount::selTalLog(QString p1)
{
    // A click on the catalogue already chosen starts no new count.
    if (p1 == currentCatalogId)
        return;
    currentCatalogId = p1;
    select(p1);
}

void Obj_TalentStock_RsmCount::clickSouceForm()
{
    statsKind = 0;
    pageShown();
}

void Obj_TalentStock_RsmCount::clickEdu()
{
    statsKind = 1;
    pageShown();
}

void Obj_TalentStock_RsmCount::clickWorkYear()
{
    statsKind = 2;
    pageShown();
}
