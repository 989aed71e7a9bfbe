#include "pages/common/DialogHandover.h"

#include "pages/common/Obj_Normal.h"
#include "pages/positions/Obj_PosSel.h"
#include "pages/resumes/Obj_RsmEdit.h"

void handOver(Obj_Base* page, const ResumeHandover& data)
{
    // Obj_PosSel ("posSel"), Obj_NormalNotify ("sendSimpleNotice"),
    // Obj_RsmShare ("rsmShareTck") and Obj_RecruitStatus
    // ("recruitStatusRecord") take their fields here once they are built.
    if (auto* choice = qobject_cast<Obj_PosSel*>(page)) {
        choice->resumes += data.resumes;
        choice->mode = data.selectMode;
        choice->cjolFolderId = data.posFolder;
        choice->buyType = data.resumeFolder;
        return;
    }
    if (auto* normal = qobject_cast<Obj_Normal*>(page)) {
        normal->handedOver.resumes += data.resumes;
        normal->handedOver.selectMode = data.selectMode;
        normal->handedOver.loadOnShow = data.loadOnShow;
        normal->handedOver.posFolder = data.posFolder;
        normal->handedOver.resumeFolder = data.resumeFolder;
        normal->handedOver.position = data.position;
        normal->handedOver.fromPosition = data.fromPosition;
    }
}

PositionRecord chosenPosition(Obj_Base* page)
{
    // The fallback object has no choice.
    auto* choice = qobject_cast<Obj_PosSel*>(page);
    return choice ? choice->position : PositionRecord();
}

void handOver(Obj_Base* page, const ResumeEditHandover& data)
{
    if (auto* editor = qobject_cast<Obj_RsmEdit*>(page)) {
        editor->resume = data.resume;
        editor->hostWidth = data.dialogWidth;
        editor->hostHeight = data.dialogHeight;
        editor->tcId = data.catalogId;
        editor->tprId = data.tprId;
        editor->irId = data.irId;
        editor->sourcePath = data.localFilePath;
        editor->editMode = data.editMode;
        editor->sourceFiles = data.sourceFiles;
        editor->importRecords = data.importedResumes;
        editor->currentIndex = data.currentResumeIndex;
        editor->relId = data.positionId;
        return;
    }
    if (auto* normal = qobject_cast<Obj_Normal*>(page))
        normal->editHandedOver = data;
}

void takeBack(Obj_Base* page, ResumeEditHandover& data)
{
    if (auto* editor = qobject_cast<Obj_RsmEdit*>(page)) {
        data.resume = editor->resume;
        data.currentResumeIndex = editor->currentIndex;
        data.importedResumes = editor->importRecords;
        return;
    }
    if (auto* normal = qobject_cast<Obj_Normal*>(page)) {
        data.resume = normal->editHandedOver.resume;
        data.importedResumes = normal->editHandedOver.importedResumes;
        data.currentResumeIndex = normal->editHandedOver.currentResumeIndex;
    }
}
