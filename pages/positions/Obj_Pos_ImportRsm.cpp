#include "pages/positions/Obj_Pos_ImportRsm.h"

#include "app/framework/HtmlWidgetModel.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "pages/resumes/Obj_RsmEdit.h"

using qk::toQString;

const Obj_Pos_ImportRsm::Contract Obj_Pos_ImportRsm::contract;

Obj_Pos_ImportRsm::Obj_Pos_ImportRsm() : Obj_ResumeImport(contract) {}

void Obj_Pos_ImportRsm::nextStep()
{
    switch (curTag) {
    case ChoosePage:
        if (!onlineForImport())
            return;
        showPage(FilesPage);
        return;
    case ResultPage:
        // A new import begins; the last results stay until it runs.
        selectedFiles.clear();
        importJob.resumeRecordVos.clear();
        importedResumes.clear();
        showPage(ChoosePage);
        return;
    default:
        if (!importStep())
            showPage(ChoosePage);
        return;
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

void Obj_Pos_ImportRsm::loadData(int)
{
    startImport(ResumeImportRun::Into::Position, toQString(position.id));
}

void Obj_Pos_ImportRsm::importFinished(const ResumeImportRun& run)
{
    m_results.importedAny = m_results.importedAny || run.importedCount() > 0;
}

void Obj_Pos_ImportRsm::editResume(QString p1)
{
    PageDialog<Obj_RsmEdit> dialog("posRsmEdit");
    auto* editor = dialog.page();
    // A row without a resume (a failed file) opens the first that has one.
    const int index = editableImportEntry(importedResumes, resumeOfRow(p1));
    if (!editor || index < 0)
        return;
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
