/*
 * Lists the pool resumes that can be shared, by catalogue or by search, and shares the rows the
 * user picks. Searches fill simpleCondition and hand it to the base class's search; loadList
 * queries the data center for a run and turns the resumes into a script call for the page.
 * shareResume does its platform call in an action of its own, reports the outcome and reloads the
 * list.
 */
#include "pages/talentpool/Obj_TalentStock_Share.h"

#include "app/framework/CodeLists.h"
#include "app/framework/FormatStr.h"
#include "app/framework/InputChecks.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/ListRows.h"
#include "pages/common/Offline.h"
#include "pages/common/PagedLists.h"
#include "pages/common/ResumeRows.h"
#include "pages/common/Unanswered.h"

using qk::toQString;
using qk::toStdString;

const Obj_TalentStock_Share::Contract Obj_TalentStock_Share::contract;

Obj_TalentStock_Share::Obj_TalentStock_Share() : Obj_CatalogResumeList(contract, &Obj_TalentStock_Share::loadList) {}

void Obj_TalentStock_Share::pageLoaded()
{
    // Both pages share this object but have different forms: the search page needs five code lists
    // for its fields, the other one only education.
    if (onSearchPage()) {
        callPage(contract.setData,
                 {getCodeComboString(CodeEducation, QString()), getCodeComboString(CodeLanguage, QString()),
                  getCodeComboString(CodeLanguageLevel, QString()), getCodeComboString(CodeWorkKind, QString()),
                  getCodeComboString(CodeSalary, QString())});
    } else {
        callPage(contract.setEducation, {getCodeComboString(CodeEducation, QString())});
    }
}

void Obj_TalentStock_Share::pageShown()
{
    // Nothing chosen yet: the pool's top catalogue.
    if (!onSearchPage())
        reloadTreeAndList();
}

void Obj_TalentStock_Share::loadList(ListRun& run, const StopFlag& stop)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    // The page size must be settled before the query, which pages by it, and before the row
    // numbers are worked out from it.
    resizePages(run.paging, run.maximized ? 15 : 10);
    dc->searchShareableTalentPoolResumes(run.catalogIds, QString(), run.condition, run.paging, run.resumes);
    // A stopped run returns without a script, sparing the work of building rows.
    if (stop())
        return;
    const int first = firstRowNumber(run.paging.pageNo, run.paging.pageSize);
    // Records hold codes for work years, school and education; names turns them into the texts
    // shown. School and education both come from the entry that highestEducation picks.
    const QStringList rows = buildRows(run.resumes, first, [](RowNames& names, ResumeRecord& r, int number) {
        FormatStr_ListLine row;
        addPersonFields(row, number, r);
        row.addField(QStringLiteral("mobilephone"), r.mobilePhone, true);
        row.addField(QStringLiteral("worklong"), names.names(CodeWorkYears, r.workLong), true);
        row.addField(QStringLiteral("importdate"), dayOf(r.importDate), true);
        row.addField(QStringLiteral("collectdate"), dayOf(r.collectDate), true);
        row.addField(QStringLiteral("schoolname"), names.names(CodeSchool, highestEducation(r).schoolName), true);
        row.addField(QStringLiteral("education"), names.names(CodeEducation, highestEducation(r).education), true);
        row.format();
        return row.text;
    });
    run.script = pageCallText(contract.setData, {listText(run.paging, rows)});
}

void Obj_TalentStock_Share::searchByKeyword(QString p1)
{
    // The condition is shared with simpleSearch, so fields left from an earlier form would
    // silently narrow a keyword search.
    simpleCondition.reset();
    simpleCondition.keyWord = toRecordText(p1);
    search(simpleCondition);
}

void Obj_TalentStock_Share::simpleSearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6,
                                         QString p7, QString p8, QString p9, QString p10)
{
    writeCompactForm(p1, p2, simpleCondition.updateStartDate, p3, simpleCondition.updateEndDate, p4, p5, p6, p7, p8, p9,
                     p10);
    // The form is already written into simpleCondition when it is checked; a refused one stays
    // there but starts no search.
    if (checkSearcherCondition(simpleCondition))
        search(simpleCondition);
}

// Returns the text to show, or an empty string if the name is acceptable. The record is ignored,
// so the same rules hold for every catalogue. Blanks are trimmed only for the empty test; the
// length test counts them, and a name of exactly kMaxCatalogNameLength passes.
QString Obj_TalentStock_Share::catalogNameRefusal(const TalentCatalogRecord&, const QString& name) const
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("目录名不能为空！");
    // The platform keeps no longer name.
    if (name.size() > kMaxCatalogNameLength)
        return QStringLiteral("目录名称不能超过%1个字!").arg(kMaxCatalogNameLength);
    return QString();
}

void Obj_TalentStock_Share::showNoSelect()
{
    MsgBox::showWarning(QStringLiteral("请选择所需共享的简历!"));
}

void Obj_TalentStock_Share::shareResume(QString p1)
{
    if (refusedOffline(QStringLiteral("共享简历")))
        return;
    if (p1.isEmpty()) {
        showNoSelect();
        return;
    }
    // Row picks are resolved to records here, before the action starts, so the worker gets plain
    // ids and a count and does not touch the list.
    const QVector<ResumeRecord> picked = resumesOfRows(p1);
    QString ids;
    // Every id is followed by a semicolon, the last one too: ids 12 and 15 become "12;15;".
    for (const ResumeRecord& r : picked)
        ids += toQString(r.id) + QLatin1Char(';');
    struct Share
    {
        QString ids;             // in
        int count = 0;           // in
        int shared = 0;          // out
        bool unanswered = false; // out
        bool unreached = false;  // out: nothing reached the platform
    };
    startAction(
        Share{ids, int(picked.size()), 0},
        [](Share& r) {
            DataCenterOpt* dc = DataCenterOpt::instance();
            r.shared = dc->shareResumes(r.ids, &r.unanswered);
            // Read directly after the share call, since it describes the last call made. It counts
            // only if nothing was shared and the request was not left unanswered.
            r.unreached = r.shared == 0 && !r.unanswered && dc->lastCallUnreached();
        },
        [this](Share& r, const QString&) {
            const int n = r.count;
            // The order matters: in the first two cases shared says nothing reliable about single
            // resumes, so they must be ruled out before the numbers are compared. With 5 picked
            // and 3 shared the last branch reports 3 successes and 2 failures.
            if (r.unreached)
                // Nothing was asked: no resume was found shared by others.
                MsgBox::showTip(QStringLiteral("共享失败：暂时无法连接平台，请稍后再试!"));
            else if (r.unanswered)
                MsgBox::showTip(unansweredWriteText(QStringLiteral("共享"), QStringLiteral("请查看刷新后的列表"),
                                                    QStringLiteral("共享一次")));
            else if (r.shared == n)
                MsgBox::showSuccess(QStringLiteral("共享成功!"));
            else
                MsgBox::showTip(QStringLiteral("共享%1份简历,成功%2份,失败%3份!\n可能您共享的简历是别人共享过的简历!")
                                    .arg(n)
                                    .arg(r.shared)
                                    .arg(n - r.shared));
            // Reloads after every outcome; the unanswered message sends the user to this refreshed
            // list to see what went through.
            loadData(0);
        });
}
