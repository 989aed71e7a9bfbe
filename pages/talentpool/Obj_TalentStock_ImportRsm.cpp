/*
 * Leads through the import of resumes into a catalogue: choosing, running, results, the list of
 * earlier imports and an editor for what was imported. curTag says which page is shown and decides
 * what nextStep(), pageShown() and loadData() do. The editor works directly on the entry of
 * importedResumes at currentResumeIndex, and m_opened with m_openedTexts remembers how that entry
 * was opened. Ways out of the editor pass through leaveEditor(), which may hold the move back in
 * m_afterSave until saveResume() has finished.
 */
#include "pages/talentpool/Obj_TalentStock_ImportRsm.h"

#include "app/framework/CatalogueTrees.h"
#include "app/framework/CodeLists.h"
#include "app/framework/DesktopOpen.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/common/ResumeImportSteps.h"
#include "pages/resumes/Obj_RsmEdit.h"
#include "pages/resumes/PoolResumeEditing.h"
#include "pages/common/ListRows.h"
#include "pages/common/Offline.h"
#include "pages/talentpool/Obj_AutoImportSet.h"

#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <QWebFrame>
#include <QSet>

using qk::toQString;
using qk::toStdString;

namespace {

DataCenterOpt& center()
{
    return *DataCenterOpt::instance();
}

} // namespace

Obj_TalentStock_ImportRsm::Contract::Contract()
    : ImportContract({"rsmImport"}, "talentStock_ImportRsm",
                     {"rsmImportCatalog.html", "rsmImportChoose.html", "rsmImportFiles.html", "rsmImportRun.html",
                      "rsmImportResult.html", "rsmImportFailure.html", "rsmImportEditor.html"},
                     FilesPage)
{
    // The editor calls its page functions by name through callPageNamed(); they are declared here
    // for the editor page alone.
    addNamed(ResumeSectionEditor::pageFunctions(), {EditorPage});
}

const Obj_TalentStock_ImportRsm::Contract Obj_TalentStock_ImportRsm::contract;

Obj_TalentStock_ImportRsm::Obj_TalentStock_ImportRsm()
    : Obj_ResumeImport(contract),
      m_editor([this](const QString& function, const QStringList& args) { callPageNamed(function, args); })
{
    // The editor's sections are those of the entry shown.
    m_editor.currentResume = [this] { return currentResume(); };
}

// ---- steps ---------------------------------------------------------------------

void Obj_TalentStock_ImportRsm::back()
{
    // The function passed on may run much later, after a save, when this object may be gone;
    // QPointer is then null. It calls back() afresh, and this time leaveEditor() finds nothing
    // changed and lets it through.
    QPointer<Obj_TalentStock_ImportRsm> self(this);
    if (!leaveEditor([self] {
            if (self)
                self->back();
        }))
        return;
    // Reached at once when there is nothing to save, or on the second call after the save.
    showPage(ResultPage);
}

void Obj_TalentStock_ImportRsm::nextStep()
{
    switch (curTag) {
    case CatalogPage:
        if (!onlineForImport())
            return;
        // Both are needed: pageShown() empties the list when the catalogues cannot be read, and an
        // id from before is not enough then.
        if (catalogList.isEmpty() || selectedCatalogId.isEmpty()) {
            MsgBox::showTip(QStringLiteral("请选择导入的目录!"));
            return;
        }
        showPage(ChoosePage);
        return;
    case ChoosePage: showPage(FilesPage); return;
    case ResultPage:
        selectedFiles.clear(); // a new import begins
        showPage(CatalogPage);
        return;
    default:
        // The remaining pages are left to the shared import steps; if those do not handle the
        // step, the import returns to its beginning.
        if (!importStep())
            showPage(CatalogPage);
        return;
    }
}

void Obj_TalentStock_ImportRsm::showTabFailureRecord()
{
    QPointer<Obj_TalentStock_ImportRsm> self(this);
    if (!leaveEditor([self] {
            if (self)
                self->showTabFailureRecord();
        }))
        return;
    // Noted before showPage() and after leaveEditor() has agreed, so that showTabImportResume()
    // returns to the page that was really left.
    returnPage = curTag;
    showPage(FailurePage);
}

void Obj_TalentStock_ImportRsm::showTabImportResume()
{
    showPage(returnPage);
}

void Obj_TalentStock_ImportRsm::selTalLogId(QString p1)
{
    selectedCatalogId = p1;
}

void Obj_TalentStock_ImportRsm::autoImportSet()
{
    PageDialog<Obj_AutoImportSet> dialog;
    dialog.execPage();
}

void Obj_TalentStock_ImportRsm::showToolTips(bool bHide)
{
    // False changes nothing. Once "1" is stored, pageLoaded() no longer asks the page to show the
    // tips.
    if (bHide)
        center().setPersonalConfig(QStringLiteral("hideAutoImportTips"), QStringLiteral("1"));
}

// ---- hooks ---------------------------------------------------------------------

void Obj_TalentStock_ImportRsm::pageLoaded()
{
    if (curTag == CatalogPage) {
        if (center().getPersonalConfig(QStringLiteral("hideAutoImportTips")) != QLatin1String("1"))
            callPage(contract.showToolTips, {QStringLiteral("1")});
    } else if (curTag == FailurePage) {
        callPage(contract.setDataStatus, {getCodeComboString(CodeImportResult, QString())});
    }
}

void Obj_TalentStock_ImportRsm::pageShown()
{
    switch (curTag) {
    case CatalogPage: {
        // An import goes to the platform first: offline the first step says
        // so instead of offering a catalogue and 下一步.
        callPage(contract.setOffline,
                 {workingOffline() ? QStringLiteral("离线模式下无法导入简历，请在线登录后再试。") : QString()});
        // Emptied before the read, so that a failed read leaves no old catalogues for nextStep()
        // to accept.
        catalogList.clear();
        if (center().getLocalTalentCatalogs(catalogList) != ResultOk)
            return;
        callPage(contract.setTalentlog, {formatCodeTree(catalogList)});
        // No selection counts as known, since there is nothing to drop. With "7" selected,
        // catalogues 3 and 7 keep it, while 3 and 5 clear it and nextStep() asks for a catalogue
        // again.
        bool known = selectedCatalogId.isEmpty();
        for (const TalentCatalogRecord& c : qAsConst(catalogList))
            known = known || toQString(c.id) == selectedCatalogId;
        if (!known)
            selectedCatalogId.clear();
        return;
    }
    case FailurePage:
        // Read again each time: an import since (here or the work bench's)
        // has added records.
        loadData(0);
        return;
    case EditorPage:
        // The list marks the current entry, then the form is filled; the opened state is read from
        // the form and so comes last.
        writeResumeList();
        refreshEditor();
        // Back to the resume left open (its changes kept): what it was
        // opened as still counts.
        if (m_openedIndex != currentResumeIndex)
            takeOpenedState();
        return;
    default: Obj_ResumeImport::pageShown(); return;
    }
}

void Obj_TalentStock_ImportRsm::loadData(int)
{
    // An import run or a failure list load is never superseded.
    if (loading())
        return;
    // The page decides what is loaded: the run page starts the import, the failure page reads the
    // records, and on other pages nothing happens.
    if (curTag == RunPage) {
        startImport(ResumeImportRun::Into::Catalogue, selectedCatalogId);
    } else if (curTag == FailurePage) {
        FailureRun run;
        // The search values are copied into the run, so the loading function, which is static,
        // needs no members.
        run.name = searchResumeName;
        run.startTime = searchStartTime;
        run.endTime = searchEndTime;
        run.status = searchStatus;
        startLoad(std::move(run), &Obj_TalentStock_ImportRsm::loadFailureRecords, [this](FailureRun& r) {
            // Records and resume ids are stored together because they are read by the same index.
            // The script is run only if the failure page is still shown; the user may have moved
            // on during the load.
            failureRecords = r.records;
            failureResumeIds = r.resumeIds;
            if (curTag == FailurePage)
                evaluateScript(r.script);
        });
    }
}

// ---- results and failure records --------------------------------------------------------

void Obj_TalentStock_ImportRsm::search(QString p1, QString p2, QString p3, QString p4)
{
    // The dates are compared as text, which follows the calendar only for a fixed-width form with
    // the year first: "2024-05-02" comes before "2024-05-10". An empty start or end leaves that
    // side open, and equal days are allowed.
    if (!p2.isEmpty() && !p3.isEmpty() && p3 < p2) {
        MsgBox::showTip(QStringLiteral("日期范围设置有误!"));
        return;
    }
    searchResumeName = p1;
    searchStartTime = p2;
    searchEndTime = p3;
    // The page's "-1" stands for no choice of status and becomes an empty filter.
    searchStatus = p4 == QLatin1String("-1") ? QString() : p4;
    loadData(0);
}

void Obj_TalentStock_ImportRsm::loadFailureRecords(FailureRun& run)
{
    // Records the platform did not give are not "no records".
    if (center().getImportFailureRecordToHr(pageSafeText(run.name), run.startTime, run.endTime, run.status, run.records)
        != ResultOk) {
        // Nothing half read is passed on. The resume ids have not been filled yet, so both lists
        // are empty together.
        run.records.clear();
        run.script = pageCallText(contract.setFailureNote,
                                  {workingOffline() ? QStringLiteral("离线模式下无法查看导入记录，请在线登录后再试。")
                                                    : listNotReadNote(QStringLiteral("导入记录"))});
        return;
    }
    // A file this client imported into the pool leads to its resume while
    // the resume is still there: that record offers 编辑.
    for (const ImportFailureRecord& r : qAsConst(run.records)) {
        const QString file = fromRecordTextToQString(r.file);
        // The file path leads to a stored setting that holds the resume's id; without a path there
        // is no key to ask for.
        const QString id = file.isEmpty() ? QString() : center().getPersonalConfig(importedResumeKey(file));
        // One entry is added for each record, empty when there is no resume to open. Skipping
        // those would shift the ids against the rows: row 3 reads entry 2.
        run.resumeIds << (!id.isEmpty() && center().inLocalTalentPool(id) ? id : QString());
    }
    FormatStr_List list;
    // The records are shown as one page, so the page size equals the total and the page count is
    // 1.
    list.total = list.pageSize = run.records.size();
    list.pageNo = list.totalPages = 1;
    const QVector<QString>& ids = run.resumeIds;
    list.rows = buildRows(run.records, 1, [&ids](RowNames& names, const ImportFailureRecord& r, int number) {
        FormatStr_ListLine line;
        line.addField(QStringLiteral("edit"),
                      ids.value(number - 1).isEmpty() ? QStringLiteral("0") : QStringLiteral("1"), true);
        line.addField(QStringLiteral("no"), QString::number(number), true);
        line.addField(QStringLiteral("filename"), r.localFile.empty() ? r.file : r.localFile, true);
        line.addField(QStringLiteral("filesize"), recordFileSizeText(r.fileSize), true);
        line.addField(QStringLiteral("importDate"), r.importTime, true);
        // The reason "0" is success and gets its text here; other values are looked up among the
        // import results.
        line.addField(QStringLiteral("status"),
                      r.reason == "0" ? QStringLiteral("成功") : names.names(CodeImportResult, r.reason), true);
        line.format();
        return line.text;
    });
    list.format();
    run.script = pageCallText(contract.setFailureList, {list.text});
}

void Obj_TalentStock_ImportRsm::showResumeDetail(QString p1)
{
    if (p1.isEmpty())
        return;
    // The page counts rows from 1: "3" gives index 2. Text that is no number becomes 0, then -1,
    // and is turned away by the range test.
    const int n = p1.toInt() - 1;
    if (n < 0 || n >= failureRecords.size())
        return;
    const ImportFailureRecord record = failureRecords.at(n);
    // The record's own localFile is the server's word: only the path this
    // client kept when it uploaded the file is opened from the disk.
    const QString serverPath = fromRecordTextToQString(record.file);
    const QString local = serverPath.isEmpty() ? QString() : center().getPersonalConfig(importedFileKey(serverPath));
    // A file that has been moved or deleted since the import is fetched from the platform instead.
    if (!local.isEmpty() && QFileInfo::exists(local)) {
        desktop::openDocument(local, desktop::Origin::ChosenHere);
        return;
    }
    struct Download
    {
        QString serverPath;
        QString path;    // out
        int result = -1; // out
    };
    startAction(
        Download{serverPath, QString(), -1},
        [](Download& d) { d.result = center().downloadFile(d.serverPath, d.path, TransferResumeFile, nullptr); },
        [](Download& d, const QString&) {
            if (d.result != 0) {
                MsgBox::showTip(QStringLiteral("文件下载失败!"));
                return;
            }
            // Opened without Origin::ChosenHere, because this file came from the server and was
            // not picked on this computer.
            desktop::openDocument(d.path);
        });
}

void Obj_TalentStock_ImportRsm::editRecordResume(QString p1)
{
    const int n = p1.toInt() - 1;
    // An empty id marks a record without a resume in the local pool, the same test that decides
    // the row's "edit" field.
    if (n < 0 || n >= failureResumeIds.size() || failureResumeIds.at(n).isEmpty())
        return;
    // The editor saves to the platform.
    if (refusedOffline(QStringLiteral("编辑简历")))
        return;
    PoolResumeEdit edit;
    edit.resumeId = failureResumeIds.at(n);
    edit.fetch = true;
    // The preparation runs as the action's work; the editor is opened in the closing function,
    // once that is finished.
    startAction(std::move(edit), &preparePoolResumeEdit,
                [](PoolResumeEdit& e, const QString&) { execPoolResumeEdit(e); });
}

// ---- the editor -------------------------------------------------------------------

bool Obj_TalentStock_ImportRsm::deletedFromPool(int index) const
{
    if (index < 0 || index >= importedResumes.size())
        return false;
    // An entry counts as deleted when it was imported, has an id, was not noted in notKeptHere,
    // and is absent from the local pool. A failed import is therefore not taken for a deletion.
    const ImportResumeResultRecord& r = importedResumes.at(index);
    // One the local store could not keep is on the platform, not deleted.
    return r.importState && !r.resumeVo.id.empty() && !notKeptHere.contains(toQString(r.resumeVo.id))
           && !center().inLocalTalentPool(toQString(r.resumeVo.id));
}

QSet<int> Obj_TalentStock_ImportRsm::removedRows() const
{
    QSet<int> rows;
    // Rows and entries differ by an offset: if firstResumeRow() is 4, entry 2 stands in row 6.
    for (int i = 0; i < importedResumes.size(); ++i) {
        if (deletedFromPool(i))
            rows.insert(firstResumeRow() + i);
    }
    return rows;
}

// Gives null for no selection, an index past the end or an entry without a resume. The pointer
// leads into importedResumes itself, so edits through it change the entry, and it must be fetched
// again after the list has changed.
ResumeRecord* Obj_TalentStock_ImportRsm::currentResume()
{
    if (currentResumeIndex < 0 || currentResumeIndex >= importedResumes.size()
        || !holdsImportedResume(importedResumes.at(currentResumeIndex)))
        return nullptr;
    return &importedResumes[currentResumeIndex].resumeVo;
}

void Obj_TalentStock_ImportRsm::editResume(QString p1)
{
    // A row without a resume (a failed file) opens the first that has one.
    const int index = editableImportEntry(importedResumes, resumeOfRow(p1));
    if (index < 0)
        return;
    currentResumeIndex = index;
    // Forces pageShown() to take the opened state anew, even if the same resume is opened a second
    // time.
    m_openedIndex = -1;
    showPage(EditorPage);
}

void Obj_TalentStock_ImportRsm::writeResumeList()
{
    callPage(contract.setResumeList, {importEntryListText(importedResumes, 0),
                                      currentResumeIndex == -1 ? QString() : QString::number(currentResumeIndex)});
}

void Obj_TalentStock_ImportRsm::refreshEditor()
{
    // The pointer is renewed at each refresh, as the entry may have changed or moved; without a
    // resume the form is left undrawn.
    m_editor.resume = currentResume();
    if (m_editor.resume)
        m_editor.refresh();
}

void Obj_TalentStock_ImportRsm::selectResume(QString p1)
{
    const std::string id = toStdString(p1);
    for (int i = 0; i < importedResumes.size(); ++i) {
        if (importedResumes.at(i).resumeVo.id != id)
            continue;
        // A click on the resume already open, or on an entry that holds none, changes nothing and
        // asks nothing.
        if (i == currentResumeIndex || !holdsImportedResume(importedResumes.at(i)))
            return;
        QPointer<Obj_TalentStock_ImportRsm> self(this);
        if (!leaveEditor([self, p1] {
                if (self)
                    self->selectResume(p1);
            })) {
            // The list marks the resume still open.
            writeResumeList();
            return;
        }
        // The order matters: the index selects the resume, the refresh fills the form with it, and
        // takeOpenedState() then reads that form back.
        currentResumeIndex = i;
        refreshEditor();
        takeOpenedState();
        return;
    }
    // No entry has this id; the form is drawn again from the resume still current.
    refreshEditor();
}

// Records the starting point for editorChanged() and for dropping changes. keepEdits() carries the
// form's values into the resume, so the resume is copied before, its texts are read after, and the
// copy is put back last. Call it when the form already shows the current resume.
void Obj_TalentStock_ImportRsm::takeOpenedState()
{
    ResumeRecord* resume = currentResume();
    QWebFrame* frame = curTag == EditorPage ? curFrame() : nullptr;
    if (!resume || !frame) {
        // -1 means that no opened state is held; editorChanged() then reports no change.
        m_openedIndex = -1;
        return;
    }
    // What the untouched form gives back (a school by its name, say),
    // taken from the page itself; the resume stays as it came.
    m_opened = *resume;
    // The typeof test turns the call into nothing on a page that does not define keepEdits().
    frame->evaluateJavaScript(QStringLiteral("typeof keepEdits === 'function' && keepEdits()"));
    m_openedTexts = m_editor.shownTexts();
    *resume = m_opened;
    m_openedIndex = currentResumeIndex;
}

bool Obj_TalentStock_ImportRsm::editorChanged()
{
    // Without an opened state for exactly this resume there is nothing to compare with, so no
    // question is asked.
    if (curTag != EditorPage || m_openedIndex < 0 || m_openedIndex != currentResumeIndex || !currentResume())
        return false;
    // Brings what was typed into the resume, so the comparison sees it. The resume keeps these
    // values afterwards; leaveEditor() restores m_opened if they are to be dropped.
    if (QWebFrame* frame = curFrame())
        frame->evaluateJavaScript(QStringLiteral("typeof keepEdits === 'function' && keepEdits()"));
    return m_editor.shownTexts() != m_openedTexts;
}

// True lets the caller go on at once. False means stay: the user cancelled, the check refused, a
// save is running, or one has just been started. Only in that last case is then kept, to be run
// after the save succeeds, so callers must return on false.
bool Obj_TalentStock_ImportRsm::leaveEditor(const std::function<void()>& then)
{
    if (curTag != EditorPage)
        return true;
    // A save under way: its end says how it went; the recruiter goes then.
    if (actionRunning())
        return false;
    if (!editorChanged())
        return true;
    // The answer is the button's position: 0 saves, 1 drops the changes, and 2 or anything else
    // stays in the editor.
    const int answer = MsgBox::askChoice(QStringLiteral("简历已修改,是否保存?"),
                                         {QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")},
                                         MsgIconQuestion);
    if (answer == 1) {
        // Dropped: the resume and its form as they were opened.
        if (ResumeRecord* resume = currentResume())
            *resume = m_opened;
        refreshEditor();
        return true;
    }
    if (answer == 0) {
        // Checked as 保存简历 checks; the road taken goes on once saved.
        QWebFrame* frame = curFrame();
        // A form that does not pass saveAll() starts no save and keeps no continuation.
        if (frame && frame->evaluateJavaScript(QStringLiteral("rsmEditor.saveAll()")).toBool()) {
            // Set before saveResume(), which takes it over at its start.
            m_afterSave = then;
            saveResume();
        }
    }
    return false;
}

bool Obj_TalentStock_ImportRsm::mayLeave(const std::function<void()>& then)
{
    return leaveEditor(then);
}

// The argument is not used; the preview shows the resume open in the editor.
void Obj_TalentStock_ImportRsm::previewResume(QString)
{
    PageDialog<Obj_RsmEdit> dialog;
    auto* editor = dialog.page();
    ResumeRecord* resume = currentResume();
    if (!editor || !resume)
        return;
    const ImportResumeResultRecord& entry = importedResumes.at(currentResumeIndex);
    Obj_RsmEdit::Inputs handover;
    handover.dialogWidth = dialog.width();
    handover.dialogHeight = dialog.height();
    handover.resume = *resume;
    handover.catalogId = selectedCatalogId;
    handover.tprId = toQString(entry.tprId);
    // An entry without an irId of its own uses that of the import job, as saveResume() does too.
    handover.irId = toQString(entry.irId.empty() ? importJob.irId : entry.irId);
    // The entry knows its file by name; the full path is looked up among the files chosen for this
    // import. If none matches, no preview is opened.
    handover.localFilePath = chosenFileOf(fromRecordTextToQString(entry.fileName), selectedFiles.keys());
    if (handover.localFilePath.isEmpty())
        return;
    editor->setInputs(handover);
    dialog.execPage();
    // Copied while the dialog, and with it the editor page, still exists.
    const Obj_RsmEdit::Results back = editor->results();
    *currentResume() = back.resume;
    // Changes made in the preview come back even when unsaved. The opened state then stays as it
    // was, so they count as changes and leaveEditor() asks about them.
    refreshEditor();
    // Saved beside its source: that is what the resume now is.
    if (back.saved)
        takeOpenedState();
}

void Obj_TalentStock_ImportRsm::saveResume()
{
    ResumeRecord* resume = currentResume();
    // A road out waits for this save only while it runs.
    std::function<void()> then = std::move(m_afterSave);
    // A moved-from std::function has no defined content, so it is emptied explicitly. The early
    // returns below thus drop the way out: a refused save does not lead off the page.
    m_afterSave = nullptr;
    // A resume deleted from the pool while the editor was open is not saved again.
    if (resume && deletedFromPool(currentResumeIndex)) {
        MsgBox::showTip(QStringLiteral("该简历已从人才库删除,不能保存!"));
        return;
    }
    if (!resume) {
        MsgBox::showTip(QStringLiteral("简历保存失败!"));
        return;
    }
    struct Save
    {
        QString catalogId, tprId, irId;
        ResumeRecord resume; // in and out
        // Remembers which entry is being saved, because another may be current when the answer
        // arrives.
        int index = -1;
        QString error; // out
        int result = -1;
    };
    // Put back just before the start, so that the closing function finds it; if the action does
    // not start, it is dropped again below.
    m_afterSave = then;
    const bool started = startAction(
        Save{selectedCatalogId, toQString(importedResumes.at(currentResumeIndex).tprId),
             toQString(importedResumes.at(currentResumeIndex).irId.empty()
                           ? importJob.irId
                           : importedResumes.at(currentResumeIndex).irId),
             *resume, currentResumeIndex, QString(), -1},
        [](Save& r) {
            // The call may change the resume and works on the run's copy; the entry itself is
            // written in the closing function.
            r.result = center().saveResumeByImport(r.catalogId, QString(), r.tprId, r.irId, r.error, r.resume);
        },
        [this](Save& r, const QString&) {
            // The saved record as the save left it, while that resume is still the one edited.
            if (r.index == currentResumeIndex && currentResume())
                *currentResume() = r.resume;
            // Zero is success. An unanswered save has an unknown outcome and gets its own text,
            // while other results show the error from the save or, if that is empty, a general
            // one.
            if (r.result == 0) {
                // The list names the resume as saved.
                if (r.index >= 0 && r.index < importedResumes.size())
                    importedResumes[r.index].resumeVo.resumeName = r.resume.resumeName;
                writeResumeList();
                // The form shows the resume as stored, and that is what
                // it now was opened as.
                if (r.index == currentResumeIndex) {
                    // Refreshed first, then read back as the opened state. The continued way out
                    // calls leaveEditor() again, and because of this it finds no change and does
                    // not ask twice.
                    refreshEditor();
                    takeOpenedState();
                }
                MsgBox::showSuccess(QStringLiteral("简历保存成功!"));
            } else if (r.result == ResultUnanswered) {
                MsgBox::showTip(unknownSaveText(r.resume));
            } else {
                MsgBox::showTip(r.error.isEmpty() ? QStringLiteral("简历保存失败!") : r.error);
            }
            // Taken out whatever the result: after a failed or unanswered save the user stays in
            // the editor, and an old way out must not follow a later save.
            std::function<void()> after = std::move(m_afterSave);
            m_afterSave = nullptr;
            // The road out goes on after this answer has been handled.
            if (r.result == 0 && after)
                QMetaObject::invokeMethod(this, after, Qt::QueuedConnection);
        });
    // Without a running action no closing function would clear it, and a later save would carry
    // the user away unexpectedly.
    if (!started)
        m_afterSave = nullptr;
}
