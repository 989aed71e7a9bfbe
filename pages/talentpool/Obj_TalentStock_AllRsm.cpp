/*
 * Shows the talent pool as a paged list, offers the advanced search and acts on the ticked
 * resumes. pageLoaded() sends code lists and rights to the page, pageShown() starts the load, and
 * loadList() turns a search into script text for the page. The actions get their records from
 * resumesOfRows(). Print, export and delete run through startAction(): its first function works on
 * a run of its own and fills the out fields, its second tells the user. Actions that need the
 * platform ask refusedPlatformAction() first.
 */
#include "pages/talentpool/Obj_TalentStock_AllRsm.h"
#include "platform/StepTrace.h"

#include "app/framework/CatalogueTrees.h"
#include "app/framework/CodeLists.h"
#include "app/framework/FileActions.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/InputChecks.h"
#include "app/framework/PageText.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/account/Obj_NormalNotify.h"
#include "pages/common/Obj_Normal.h"
#include "pages/common/Offline.h"
#include "pages/sharing/Obj_ShareDialogs.h"
#include "pages/positions/Obj_PosSel.h"
#include "pages/positions/Obj_RecruitStatus.h"
#include "pages/common/ListRows.h"
#include "pages/common/PagedLists.h"
#include "pages/common/ResumeRows.h"
#include "platform/AppDir.h"
#include "pages/talentpool/Obj_TalentCreateTips.h"
#include "pages/talentpool/Obj_AutoImportSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using qk::toQString;
using qk::toStdString;

namespace {
DataCenterOpt* center()
{
    return DataCenterOpt::instance();
}

// Writes a copy of source next to target and puts it in target's place
// once it is complete; on any failure target stays as it was.
bool replaceWithCopy(const QString& source, const QString& target)
{
    QFile in(source);
    // A folder as target is refused before anything is opened for writing.
    if (QFileInfo(target).isDir() || !in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    // Without the fallback, open() fails where no temporary file can be made beside the target.
    // With it, QSaveFile could write straight into the old file, and a broken copy would destroy
    // it.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    QByteArray chunk;
    // Copies in pieces of 65536 bytes, so a large document is not held in memory whole: 150000
    // bytes go as 65536, 65536 and 18928. read() gives an empty array at the end and also on an
    // error, so the loop's end alone does not prove a whole copy.
    while (!(chunk = in.read(1 << 16)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            // After cancelWriting() the commit() below returns false, so a short write is reported
            // as a failure and the target is kept.
            out.cancelWriting();
            break;
        }
    }
    // The read error is tested first: after one, commit() is not called, and the QSaveFile drops
    // its temporary file when it is destroyed.
    return in.error() == QFileDevice::NoError && out.commit();
}
} // namespace

const Obj_TalentStock_AllRsm::Contract Obj_TalentStock_AllRsm::contract;

// The base class is given loadList() as the function that does the list's loading.
Obj_TalentStock_AllRsm::Obj_TalentStock_AllRsm() : Obj_CatalogResumeList(contract, &Obj_TalentStock_AllRsm::loadList) {}

void Obj_TalentStock_AllRsm::pageLoaded()
{
    DataCenterOpt* dc = center();
    // The search page needs the code lists for its form and nothing of the list page's set-up,
    // hence the early return.
    if (onSearchPage()) {
        callPage(contract.setSearchCodes,
                 {getCodeComboString(CodeEducation, QString()), getCodeComboString(CodeLanguage, QString()),
                  getCodeComboString(CodeLanguageLevel, QString()), getCodeComboString(CodeWorkKind, QString()),
                  getCodeComboString(CodeSalary, QString())});
        return;
    }
    // Says "0" for an empty pool here; pageShown() says "1" once the pool has resumes, so a pool
    // filled later is noticed at the next showing.
    if (dc->getTalentPoolResumeCount() == 0)
        callPage(contract.showData, {QStringLiteral("0")});
    callPage(contract.showPrintResume,
             {dc->getLoginMode() == LoginModeOnline ? QStringLiteral("1") : QStringLiteral("0")});
    if (dc->isUnderGroupAdmin())
        callPage(contract.hideDelMoveBtn);
    callPage(contract.setEducation, {getCodeComboString(CodeEducation, QString())});
}

void Obj_TalentStock_AllRsm::pageShown()
{
    if (onSearchPage())
        return;
    DataCenterOpt* dc = center();
    if (dc->getTalentPoolResumeCount() != 0)
        callPage(contract.showData, {QStringLiteral("1")});
    if (dc->isUnderGroupAdmin())
        callPage(contract.forbidRightClick);
    // First showing, or after a deletion: the whole pool.
    reloadTreeAndList();
}

// Static on purpose of its inputs: it works from the run, the stop flag and the data center, not
// from members of the page object, and leaves its result in run.script.
void Obj_TalentStock_AllRsm::loadList(ListRun& run, const StopFlag& stop)
{
    DataCenterOpt* dc = center();
    // Twenty rows a page in a maximized window, ten otherwise. This comes before the search
    // because the search, the row numbers and the list text all read run.paging.
    resizePages(run.paging, run.maximized ? 20 : 10);
    // The one row builder serves both passes: readRowNames() gets it while the search has the
    // found resumes at hand, buildRows() gets it for the final text. A field added here therefore
    // takes part in both, and its names must come through the names argument to do so.
    const auto rowOf = [](RowNames& names, ResumeRecord& r, int number) {
        const JobSeekerRecord& js = r.jobSeekerVo;
        const EducationalExperienceRecord& edu = highestEducation(r);
        // Looked up once and used twice, in the row's own fields and in the combined education
        // line.
        const QString schools = names.names(CodeSchool, edu.schoolName);
        const QString education = names.names(CodeEducation, edu.education);
        FormatStr_ListLine row;
        addPersonFields(row, number, r);
        row.addField(QStringLiteral("nowAddress"), names.namesOrText(CodeDistrict, js.nowAddress), true);
        row.addField(QStringLiteral("household"), names.name(CodeDistrict, js.householdRegistrationIn), true);
        row.addField(QStringLiteral("mobilephone"), r.mobilePhone, true);
        row.addField(QStringLiteral("worklong"), names.names(CodeWorkYears, r.workLong), true);
        row.addField(QStringLiteral("importdate"), dayOf(r.importDate), true);
        row.addField(QStringLiteral("collectdate"), dayOf(r.collectDate), true);
        row.addField(QStringLiteral("modifyBy"), r.affiliatedPeople, true);
        row.addField(QStringLiteral("nearlypos"), r.positionName, true);
        row.addField(QStringLiteral("comm"), r.commentResumeVo.content, true);
        row.addField(QStringLiteral("recruitstatus"), names.names(CodeRecruitStatus, r.recruitmentStatus), true);
        row.addField(QStringLiteral("headimg"), QStringLiteral("../downloads/default/hr_head.png"), true);
        row.addField(QStringLiteral("schoolname"), schools, true);
        row.addField(QStringLiteral("education"), education, true);
        row.addField(QStringLiteral("major"), names.namesOrText(CodeMajor, edu.professional), true);
        row.addField(QStringLiteral("educational"), educationLine(r, schools, education), true);
        row.addField(QStringLiteral("selfEvaluation"), evaluationLine(r.selfEvaluation), true);
        row.addField(QStringLiteral("work"), workLine(names, r), true);
        row.format();
        return row.text;
    };
    // The names are read at the search's turn of the store: a search while
    // a synchronisation writes waits for one of its slices, not two. The
    // recruitment states come from the platform after it, so their whole
    // (short) list is read there too.
    RowNames names;
    names.askAll(CodeRecruitStatus);
    dc->searchTalentPoolResumes(
        run.catalogIds, QString(), run.condition, run.paging, run.resumes, [&](QVector<ResumeRecord>& found) {
            readRowNames(names, found, firstRowNumber(run.paging.pageNo, run.paging.pageSize), rowOf);
        });
    qk::stepTrace("pool: searched");
    // A stopped run ends before its rows are built and leaves run.script as it was.
    if (stop())
        return;
    const int first = firstRowNumber(run.paging.pageNo, run.paging.pageSize);
    const QStringList rows = buildRows(run.resumes, first, rowOf, names);
    qk::stepTrace("pool: rows built");
    // Both calls travel in one script, so the rows and the note about an advanced search ("1") or
    // none ("0") reach the page together. Group members get their rows through setData2.
    run.script = pageCallText(dc->isGroupMemberUser() ? contract.setData2 : contract.setData,
                              {listText(run.paging, rows)})
                 + pageCallText(contract.showSearchNote, {run.advanced ? QStringLiteral("1") : QStringLiteral("0")});
}

// --- search ------------------------------------------------------------------

void Obj_TalentStock_AllRsm::searchByKeyword(QString p1, QString p2)
{
    // Emptied first, so that dates or codes left by an earlier simpleSearch() do not narrow a
    // search by keyword and name.
    simpleCondition.reset();
    simpleCondition.keyWord = toRecordText(p1);
    simpleCondition.createByName = toRecordText(p2);
    search(simpleCondition);
}

void Obj_TalentStock_AllRsm::simpleSearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6,
                                          QString p7, QString p8, QString p9, QString p10)
{
    writeCompactForm(p1, p2, simpleCondition.collectStartDate, p3, simpleCondition.collectEndDate, p4, p5, p6, p7, p8,
                     p9, p10);
    // A condition that the check turns down starts no search.
    if (checkSearcherCondition(simpleCondition))
        search(simpleCondition);
}

// --- catalogues ----------------------------------------------------------------

void Obj_TalentStock_AllRsm::afterCreate(bool saved)
{
    // A catalogue that was not made gets no folder.
    if (saved && center()->getPersonalConfig(QStringLiteral("isAutoCreateLocalDir")) != QLatin1String("1")) {
        // Follows the stored value, not the fact of an answer: Obj_TalentCreateTips stores "1" or
        // "0", and with "0" the tip is shown again after the next catalogue.
        PageDialog<Obj_TalentCreateTips> tips;
        tips.execPage();
    }
}

// --- resume actions -----------------------------------------------------------------

void Obj_TalentStock_AllRsm::showNoSelect()
{
    // As every resume list says it.
    MsgBox::showTip(QStringLiteral("请选择需要操作的简历!"));
}

void Obj_TalentStock_AllRsm::showOnlyOneSelect()
{
    MsgBox::showTip(tr("只能导出单份简历！"));
}

// The work part shared by export and print. value(0) gives an empty string when the call succeeds
// but returns no document, so both callers test fetched and use result just to word the failure.
void Obj_TalentStock_AllRsm::fetchPrintDocument(PrintRun& run)
{
    QVector<QString> files;
    run.result = center()->getPrintDocument(run.resumes, files);
    if (run.result == ResultOk)
        run.fetched = files.value(0);
}

void Obj_TalentStock_AllRsm::exportResume(QString p1)
{
    QString target = FileChooser::saveFileName(tr("请输入导出的文件名"), QStringLiteral("."),
                                               QStringLiteral("PDF 文件 (*.PDF)"));
    // An empty name means that no file was chosen; nothing is fetched then.
    if (target.isEmpty())
        return;
    // A name typed without its kind is a PDF document still.
    if (QFileInfo(target).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        target += QStringLiteral(".pdf");
    PrintRun run;
    run.resumes = resumesOfRows(p1);
    // The target is captured by value, so the closing function does not depend on the locals of
    // exportResume().
    startAction(std::move(run), &Obj_TalentStock_AllRsm::fetchPrintDocument, [target](PrintRun& r, const QString&) {
        if (r.fetched.isEmpty()) {
            MsgBox::showTip(printDocumentFailure(r.result, QStringLiteral("导出")));
            return;
        }
        // The chosen name is the user's answer to replace a file of that
        // name; it is replaced only by a whole copy.
        const bool saved = replaceWithCopy(r.fetched, target);
        // The fetched document is an intermediate copy. It is removed whether or not the export
        // worked, and so only after replaceWithCopy() has read it.
        QFile::remove(r.fetched);
        if (!saved) {
            MsgBox::showTip(QStringLiteral("简历导出失败!"));
            return;
        }
        MsgBox::showSuccess(QStringLiteral("简历导出成功!"));
    });
}

void Obj_TalentStock_AllRsm::printResume(QString p1)
{
    PrintRun run;
    run.resumes = resumesOfRows(p1);
    startAction(std::move(run), &Obj_TalentStock_AllRsm::fetchPrintDocument, [](PrintRun& r, const QString&) {
        if (r.fetched.isEmpty()) {
            MsgBox::showTip(printDocumentFailure(r.result, QStringLiteral("打印")));
            return;
        }
        // Unlike the export, nothing is removed here; the file is handed on to printFile().
        printFile(r.fetched);
    });
}

void Obj_TalentStock_AllRsm::deleteResume(QString p1)
{
    // Any answer but 1, such as a closed box, leaves the resumes alone.
    if (MsgBox::askYesNo(tr("确定删除选中的简历吗?")) != 1)
        return;
    struct Delete
    {
        // The records are collected before the action starts, so a list reloaded meanwhile does
        // not change what is deleted.
        QVector<ResumeRecord> doomed;
        int result = -1;    // out
        QString localCause; // out
    };
    startAction(
        Delete{resumesOfRows(p1), -1, QString()},
        [](Delete& d) {
            d.result = center()->deleteTalentPoolResumes(d.doomed);
            // Read inside the work part, directly after the call that failed, so that the cause
            // belongs to this deletion and not to later work on the store.
            if (d.result == ResultLocalStoreFailed)
                d.localCause = DataCenterOpt::localStoreFailure();
        },
        [this](Delete& d, const QString&) {
            // A true answer means the result has been dealt with: the list is read again and no
            // second message follows.
            if (toldKeptHere(d.result, QStringLiteral("删除"))) {
                loadData(0);
                return;
            }
            const QString local = localFailureNotice(d.result, QStringLiteral("删除"), d.localCause);
            // The notice about the local store, when there is one, takes the place of the general
            // failure text. The list is not reloaded after a failure.
            if (d.result != ResultOk) {
                MsgBox::showTip(local.isEmpty() ? QStringLiteral("删除失败!") : local);
                return;
            }
            MsgBox::showSuccess(QStringLiteral("删除成功!"));
            loadData(0);
        });
}

void Obj_TalentStock_AllRsm::moveResume(QString p1)
{
    moveRowsToCatalog(p1, 0);
}

// True tells the caller to stop, and the user has then been told why. The offline test comes
// first: asking for a tick would be pointless when the action could not run anyway.
bool Obj_TalentStock_AllRsm::refusedPlatformAction(const QString& action, const QString& rows)
{
    if (refusedOffline(action))
        return true;
    if (rows.isEmpty()) {
        showNoSelect();
        return true;
    }
    return false;
}

void Obj_TalentStock_AllRsm::setCandicate(QString p1)
{
    if (refusedPlatformAction(QStringLiteral("设为候选人"), p1))
        return;
    PageDialog<Obj_PosSel> dialog;
    // The page belongs to the dialog, which lives to the end of this method; that is why results()
    // can still be read after execPage().
    auto* choice = dialog.page();
    if (!choice)
        return;
    // Inputs are handed over before execPage(), since that call returns when the dialog is
    // finished.
    choice->setInputs({resumesOfRows(p1), 0, QString(), QString()});
    dialog.execPage();
    // The rows show their new recruitment state at once.
    if (choice->results().placed)
        loadData(0);
}

void Obj_TalentStock_AllRsm::sendNotice(QString p1)
{
    if (refusedPlatformAction(QStringLiteral("发送通知"), p1))
        return;
    PageDialog<Obj_NormalNotify> dialog;
    if (auto* notice = dialog.page())
        notice->setInputs({resumesOfRows(p1)});
    dialog.execPage();
}

void Obj_TalentStock_AllRsm::shareResume(QString p1)
{
    if (refusedPlatformAction(QStringLiteral("分享简历"), p1))
        return;
    PageDialog<Obj_RsmShare> dialog;
    if (auto* share = dialog.page())
        share->setInputs({resumesOfRows(p1)});
    dialog.execPage();
}

void Obj_TalentStock_AllRsm::showRecrutic(QString p1)
{
    const QVector<ResumeRecord> rows = resumesOfRows(p1);
    // The history is that of one resume; none or several ticked rows open nothing.
    if (rows.size() != 1)
        return;
    // The resume's history in the pool: no position of its own here.
    PageDialog<Obj_RecruitStatus> dialog;
    if (auto* status = dialog.page())
        status->setInputs({rows.first(), QString(), false});
    dialog.execPage();
}

void Obj_TalentStock_AllRsm::setAutoImport()
{
    PageDialog<Obj_AutoImportSet> dialog;
    dialog.execPage();
}

void Obj_TalentStock_AllRsm::toViewImport()
{
    // Sends a message only; the change of view is left to whoever receives ObjMsg.
    emit ObjMsg(OM_ViewRsmImport);
}
