#include "pages/positions/Obj_Pos_ImportRsm.h"

#include "app/framework/HtmlWidgetModel.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/resumes/Obj_RsmEdit.h"

#include <QDebug>

using qk::toQString;

namespace {

DataCenterOpt& center()
{
    return *DataCenterOpt::instance();
}

} // namespace

const Obj_Pos_ImportRsm::Contract Obj_Pos_ImportRsm::contract;

Obj_Pos_ImportRsm::Obj_Pos_ImportRsm() : Obj_ResumeImport(contract) {}

void Obj_Pos_ImportRsm::preStep()
{
    showPage(ChoosePage);
}

void Obj_Pos_ImportRsm::continueAdd()
{
    showPage(ChoosePage);
}

void Obj_Pos_ImportRsm::nextStep()
{
    switch (curTag) {
    case ChoosePage:
        if (!onlineForImport())
            return;
        showPage(FilesPage);
        return;
    case FilesPage:
        if (!filesChosen())
            return;
        showPage(RunPage);
        return;
    case RunPage: showPage(ResultPage); return;
    case ResultPage:
        // A new import begins; the last results stay until it runs.
        selectedFiles.clear();
        importJob.resumeRecordVos.clear();
        importedResumes.clear();
        showPage(ChoosePage);
        return;
    default: showPage(ChoosePage); return;
    }
}

void Obj_Pos_ImportRsm::pageLoaded()
{
    // Every opening of the dialog starts afresh.
    if (curTag != ChoosePage)
        return;
    selectedFiles.clear();
    importResults.clear();
    importJob.resumeRecordVos.clear();
    importedResumes.clear();
}

void Obj_Pos_ImportRsm::pageShown()
{
    switch (curTag) {
    case FilesPage: sendChosenFiles(); return;
    case RunPage: startRun(); return;
    case ResultPage: sendResults(importJob.resumeRecordVos.size()); return;
    default: return;
    }
}

void Obj_Pos_ImportRsm::loadData(int)
{
    // An import run is never superseded.
    if (loading() || curTag != RunPage)
        return;
    ImportRun run;
    run.files = selectedFiles;
    run.positionId = toQString(position.id);
    run.folder = importRunFolder();
    if (const LoginUserRecord* user = center().getLoginUser())
        run.hrId = user->user.userInfoVo.id;
    startLoad(
        std::move(run), [this](ImportRun& r) { runImport(r); },
        [this](ImportRun& r) {
            importResults = r.results;
            importJob = r.job;
            importedResumes = r.resumes;
            m_results.importedAny = m_results.importedAny || r.importedAny;
            if (curTag == RunPage)
                nextStep();
        });
}

void Obj_Pos_ImportRsm::runImport(ImportRun& run)
{
    qDebug() << "import begin";
    emit ProgressFile(0);
    // A file that does not arrive is left out of the run without a row.
    const QMap<QString, QString> uploaded = uploadRun(run.files, run.folder,
                                                      [](const QString&, const ImportFileEntry&) {});
    if (!uploaded.isEmpty() && !stopRequested()) {
        center().importPositinResume(run.positionId, run.folder, run.job);
        for (ImportResumeResultRecord& r : run.job.resumeRecordVos) {
            if (r.importState)
                run.importedAny = true;
            const QString serverPath = fromRecordTextToQString(r.fileName);
            ImportFailureRecord row;
            row.hrId = run.hrId;
            row.sourceFrom = r.sourceFrom;
            row.importTime = r.importTime;
            row.file = r.fileName;
            row.localFile = toRecordText(uploaded.value(serverPath));
            row.reason = r.description;
            bool ok = false;
            row.fileSize = toQString(r.fileSize).toDouble(&ok);
            if (!ok)
                row.fileSize = 0;
            row.importState = r.importState;
            row.stateText = r.description;
            run.results.append(row);
            r.resumeVo.resumeName = toRecordText(importBaseName(serverPath));
            run.resumes.append(r);
        }
    }
    qDebug() << "import end";
}

void Obj_Pos_ImportRsm::editResume(QString p1)
{
    PageDialog<Obj_RsmEdit> dialog("posRsmEdit");
    auto* editor = dialog.page();
    if (!editor || importedResumes.isEmpty())
        return;
    int index = p1.toInt() - 1;
    if (index < 0 || index >= importedResumes.size())
        index = 0;
    Obj_RsmEdit::Inputs handover;
    handover.currentResumeIndex = index;
    handover.editMode = 2;
    handover.importedResumes = importedResumes;
    handover.resume = importedResumes.at(index).resumeVo; // the one the editor starts with
    handover.positionId = toQString(position.id);
    handover.sourceFiles = selectedFiles.keys();
    editor->setInputs(handover);
    dialog.execPage();
    Obj_RsmEdit::Results back = editor->results();
    if (back.currentResumeIndex >= 0 && back.currentResumeIndex < back.importedResumes.size())
        back.importedResumes[back.currentResumeIndex].resumeVo = back.resume;
    importedResumes = back.importedResumes;
}
