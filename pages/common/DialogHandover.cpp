#include "pages/common/DialogHandover.h"

#include "pages/common/Obj_Normal.h"
#include "pages/positions/Obj_PosSel.h"

void handOver(Obj_Base* page, const ResumeHandover& data)
{
    // Obj_PosSel ("posSel"), Obj_NormalNotify ("sendSimpleNotice"),
    // Obj_RsmShare ("rsmShareTck") and Obj_RecruitStatus
    // ("recruitStatusRecord") take their fields here once they are built.
    if (auto* choice = qobject_cast<Obj_PosSel*>(page)) {
        choice->resumes += data.resumes;
        choice->mode = data.selectMode;
        return;
    }
    if (auto* normal = qobject_cast<Obj_Normal*>(page)) {
        normal->handedOver.resumes += data.resumes;
        normal->handedOver.selectMode = data.selectMode;
        normal->handedOver.loadOnShow = data.loadOnShow;
    }
}

void handOver(Obj_Base* page, const ResumeEditHandover& data)
{
    // Obj_RsmEdit ("rsmEditPreview", "posRsmEdit") takes its fields here
    // once it is built.
    if (auto* normal = qobject_cast<Obj_Normal*>(page))
        normal->editHandedOver = data;
}

void takeBack(Obj_Base* page, ResumeEditHandover& data)
{
    if (auto* normal = qobject_cast<Obj_Normal*>(page)) {
        data.resume = normal->editHandedOver.resume;
        data.importedResumes = normal->editHandedOver.importedResumes;
        data.currentResumeIndex = normal->editHandedOver.currentResumeIndex;
    }
}
