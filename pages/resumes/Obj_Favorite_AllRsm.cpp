#include "pages/resumes/Obj_Favorite_AllRsm.h"

#include "app/framework/CodeLists.h"
#include "app/framework/FileActions.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/InputChecks.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/Offline.h"
#include "pages/common/PagedLists.h"
#include "pages/common/ResumeRows.h"
#include "pages/common/Unanswered.h"
#include "pages/resumes/Obj_Favorite_RsmCount.h"
#include "pages/resumes/ResumeActions.h"

using qk::toQString;
using qk::toStdString;

namespace {
DataCenterOpt* center()
{
    return DataCenterOpt::instance();
}

// Whether the condition leaves out some of a catalogue's resumes: any
// criterion of the search forms away from its neutral value.
bool narrows(const SearcherConditionRecord& c)
{
    const SearcherConditionRecord n;
    return c.ageMax != n.ageMax || c.ageMin != n.ageMin || c.workLongMax != n.workLongMax
           || c.workLongMin != n.workLongMin || c.collectEndDate != n.collectEndDate
           || c.collectStartDate != n.collectStartDate || c.updateEndDate != n.updateEndDate
           || c.updateStartDate != n.updateStartDate || c.education != n.education || c.gender != n.gender
           || c.hasComment != n.hasComment || c.hopeIndustry != n.hopeIndustry
           || c.hopeProfessional != n.hopeProfessional || c.hopeSalary != n.hopeSalary
           || c.hopeWorkCitys != n.hopeWorkCitys || c.householdRegistrationIn != n.householdRegistrationIn
           || c.isOverseas != n.isOverseas || c.keyWord != n.keyWord || c.languageKind != n.languageKind
           || c.lastCompany != n.lastCompany || c.nowAddress != n.nowAddress || c.nowIndustry != n.nowIndustry
           || c.nowProfessional != n.nowProfessional || c.position != n.position || c.professional != n.professional
           || c.professionalName != n.professionalName || c.resumeMark != n.resumeMark || c.resumeNo != n.resumeNo
           || c.name != n.name || c.skillLevel != n.skillLevel || c.workKind != n.workKind;
}

} // namespace

const Obj_Favorite_AllRsm::Contract Obj_Favorite_AllRsm::contract;

Obj_Favorite_AllRsm::Obj_Favorite_AllRsm() : Obj_CatalogResumeList(contract, &Obj_Favorite_AllRsm::loadList) {}

void Obj_Favorite_AllRsm::pageLoaded()
{
    if (onSearchPage()) {
        callPage(contract.setSearchCodes,
                 {getCodeComboString(CodeEducation, QString()), getCodeComboString(CodeLanguage, QString()),
                  getCodeComboString(CodeLanguageLevel, QString()), getCodeComboString(CodeWorkKind, QString()),
                  getCodeComboString(CodeSalary, QString())});
    } else {
        callPage(contract.setEducation, {getCodeComboString(CodeEducation, QString())});
    }
}

void Obj_Favorite_AllRsm::pageShown()
{
    if (onSearchPage())
        return;
    // Nothing chosen yet, or the chosen catalogue was deleted: every
    // catalogue, the last top-level one shown as chosen.
    startListLoad(true, searchPending || resumeList.isEmpty());
    searchPending = false;
}

// Where a kept resume came from: the outside site it was kept from, else
// the resume's own source. The statistics by source group it the same way.
QString Obj_Favorite_AllRsm::sourceOf(const ResumeRecord& r)
{
    return resumeSourceName(r);
}

void Obj_Favorite_AllRsm::loadList(ListRun& run, const StopFlag& stop)
{
    DataCenterOpt* dc = center();
    // The favourites live on the platform only: offline there is no list
    // to show, and the page says why rather than that none is kept.
    if (workingOffline()) {
        run.script = pageCallText(contract.setOffline,
                                  {QStringLiteral("离线模式下无法查看收藏夹，请在线登录后再试。")});
        return;
    }
    resizePages(run.paging, run.maximized ? 15 : 10);
    const int read = run.catalogIds.isEmpty()
                         ? ResultOk
                         : dc->searchFavoritesResumes(run.catalogIds, run.includeSub, run.condition, run.paging,
                                                      run.resumes, false);
    if (stop())
        return;
    // A list the platform did not give is not an empty catalogue, nor the
    // count of the one before.
    if (read != ResultOk) {
        run.resumes.clear();
        run.script = pageCallText(contract.setOffline, {listNotReadNote(QStringLiteral("收藏的简历"))});
        return;
    }
    QStringList rows;
    const int first = firstRowNumber(run.paging.pageNo, run.paging.pageSize);
    for (int i = 0; i < run.resumes.size(); ++i) {
        const ResumeRecord& r = run.resumes[i];
        const JobSeekerRecord& js = r.jobSeekerVo;
        const EducationalExperienceRecord& edu = r.educationalExperienceVo;
        const WorkExperienceRecord& work = r.workExperienceVo;
        const QString schools = dc->getCodeNames(CodeSchool, toQString(edu.schoolName));
        const QString education = dc->getCodeNames(CodeEducation, toQString(edu.education));
        FormatStr_ListLine row;
        row.addField(QStringLiteral("no"), QString::number(first + i), true);
        row.addField(QStringLiteral("source"), sourceOf(r), true);
        row.addField(QStringLiteral("name"), js.name, true);
        row.addField(QStringLiteral("gender"), personGender(js.gender), true);
        row.addField(QStringLiteral("age"), yearsUntilNow(toQString(js.birthday)), true);
        row.addField(QStringLiteral("nowAddress"), dc->getCodeNames(CodeDistrict, toQString(js.nowAddress)), true);
        row.addField(QStringLiteral("worklong"), dc->getCodeNames(CodeWorkYears, toQString(r.workLong)), true);
        row.addField(QStringLiteral("collectdate"), dayOf(r.collectDate), true);
        row.addField(QStringLiteral("headimg"), QStringLiteral("../downloads/default/hr_head.png"), true);
        row.addField(QStringLiteral("schoolname"), schools, true);
        row.addField(QStringLiteral("education"), education, true);
        QString educational = schools;
        if (!edu.schoolName.empty())
            educational += QLatin1Char('|') + education + QLatin1Char('|') + toQString(edu.professional)
                           + QLatin1Char('|') + periodText(edu.startDate, edu.endDate);
        row.addField(QStringLiteral("educational"), educational, true);
        row.addField(QStringLiteral("selfEvaluation"), evaluationLine(r.selfEvaluation), true);
        QString workText;
        if (!work.companyName.empty()) {
            const QString position =
                work.positionKind == -1
                    ? toQString(work.position)
                    : dc->getCodeNames(CodePosition,
                                       QStringLiteral("%1:%2").arg(work.positionKind).arg(toQString(work.position)));
            workText = periodText(work.startDate, work.endDate) + QLatin1Char('|') + toQString(work.companyName)
                       + QLatin1Char('|') + toQString(work.department) + QLatin1Char('|') + position;
        }
        row.addField(QStringLiteral("work"), workText, true);
        row.format();
        rows << row.text;
    }
    // No row under a search: the page says that none matches, not that the
    // catalogue is empty.
    run.script = pageCallText(contract.setData, {listText(run.paging, rows),
                                                 narrows(run.condition) ? QStringLiteral("1") : QStringLiteral("0")});
}

// --- search ------------------------------------------------------------------

void Obj_Favorite_AllRsm::searchByKeyword(QString p1)
{
    simpleCondition.reset();
    simpleCondition.keyWord = toRecordText(p1);
    search(simpleCondition);
}

void Obj_Favorite_AllRsm::simpleSearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6,
                                       QString p7, QString p8, QString p9, QString p10)
{
    writeCompactForm(p1, p2, simpleCondition.updateStartDate, p3, simpleCondition.updateEndDate, p4, p5, p6, p7, p8, p9,
                     p10);
    if (checkSearcherCondition(simpleCondition))
        search(simpleCondition);
}

void Obj_Favorite_AllRsm::supersearch2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6,
                                       QString p7, QString p8, QString p9)
{
    if (!onSearchPage())
        return;
    SearcherConditionRecord& c = advancedCondition;
    c.keyWord = toRecordText(p1);
    c.resumeNo = toRecordText(p2);
    c.skillLevel = toRecordText(p3);
    c.name = toRecordText(p4);
    c.gender = toRecordText(p5);
    c.isOverseas = toRecordText(p6);
    c.lastCompany = toRecordText(p7);
    c.workKind = toRecordText(p8);
    c.hopeSalary = toRecordText(p9);
    if (!checkSearcherCondition(c))
        return;
    searchCondition = c;
    paging.pageNo = 1;
    searchPending = true;
    emit ObjMsg(ShowPage{0});
}

// --- catalogues ----------------------------------------------------------------

void Obj_Favorite_AllRsm::selFavorLogId(QString p1)
{
    selTalLogId(p1);
}

void Obj_Favorite_AllRsm::showStatistics()
{
    PageDialog<Obj_Favorite_RsmCount> dialog;
    dialog.execPage();
}

// --- rows ----------------------------------------------------------------------

void Obj_Favorite_AllRsm::showNoSelect()
{
    // Offline there is no list to tick in: the favourites are the platform's.
    if (workingOffline()) {
        MsgBox::showTip(QStringLiteral("离线模式下无法操作收藏夹，请在线登录后再试。"));
        return;
    }
    MsgBox::showTip(QStringLiteral("请选择需要操作的简历!"));
}

void Obj_Favorite_AllRsm::setCandicate(QString p1)
{
    ResumeActions::setCandicate(resumesOfRows(p1), false);
}

void Obj_Favorite_AllRsm::saveTalentlog(QString p1)
{
    ResumeActions::PoolSave run;
    if (!ResumeActions::askPoolSave(resumesOfRows(p1), false, false, run))
        return;
    startAction(std::move(run), &ResumeActions::runPoolSave, [this](ResumeActions::PoolSave& r, const QString& error) {
        ResumeActions::reportPoolSave(r, error, this, false);
    });
}

namespace {
struct ResumesRun
{
    QVector<ResumeRecord> resumes;
    QVector<QString> files; // out: the print's documents
    int result = -1;        // out
};
} // namespace

void Obj_Favorite_AllRsm::printResume(QString p1)
{
    startAction(
        ResumesRun{resumesOfRows(p1), {}, -1},
        [](ResumesRun& r) { r.result = center()->getPrintDocument(r.resumes, r.files); },
        [](ResumesRun& r, const QString&) {
            if (r.result != ResultOk) {
                MsgBox::showTip(printDocumentFailure(r.result, QStringLiteral("打印")));
                return;
            }
            if (!r.files.isEmpty())
                printFile(r.files.first());
        });
}

void Obj_Favorite_AllRsm::deleteResume(QString p1)
{
    if (MsgBox::askYesNo(tr("确定删除选中的简历吗?")) != 1)
        return;
    startAction(
        ResumesRun{resumesOfRows(p1), {}, -1},
        [](ResumesRun& r) { r.result = center()->deleteFavoritesResumes(r.resumes); },
        [this](ResumesRun& r, const QString&) {
            // Unknown: the list read again shows what the platform holds.
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("删除"), QStringLiteral("请查看刷新后的列表"),
                                                    QStringLiteral("删除一次")));
                loadData(0);
                return;
            }
            if (r.result != ResultOk) {
                MsgBox::showTip(QStringLiteral("网络不稳定,请稍后重试!"));
                return;
            }
            MsgBox::showSuccess(QStringLiteral("删除成功!"));
            loadData(0);
        });
}

void Obj_Favorite_AllRsm::moveResume(QString p1)
{
    moveRowsToCatalog(p1, 1);
}
