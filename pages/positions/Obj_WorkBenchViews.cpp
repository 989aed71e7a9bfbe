// The work bench's links to the other screens: each asks the main window
// for its view, and a few set the view up as the link promises.
#include "pages/positions/Obj_WorkBench.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidgetModel.h"
#include "pages/positions/Obj_PosMgr.h"
#include "pages/resumes/Obj_RsmSearchMgr.h"

void Obj_WorkBench::view(ObjMsgType type)
{
    emit ObjMsg(ObjMessage(type));
}

void Obj_WorkBench::viewApplyResume()
{
    viewReleasingPosition();
}
void Obj_WorkBench::viewUpdateResume()
{
    view(OM_ViewRsmCanRefresh);
}
void Obj_WorkBench::viewSysMsg()
{
    view(OM_ViewSystemMsg);
}
void Obj_WorkBench::rechargeBalance()
{
    view(OM_ViewMirt);
}
void Obj_WorkBench::searchResume()
{
    view(OM_SearchResume);
}
void Obj_WorkBench::viewNewSystemResumes()
{
    view(OM_SearchResume);
    if (auto* search = qobject_cast<Obj_RsmSearchMgr*>(
            AppContext::instance().registeredPageObject(QStringLiteral("rsmSearch"))))
        search->showNewResumes();
}
void Obj_WorkBench::pushPosition()
{
    view(OM_ViewPushPos);
}
void Obj_WorkBench::viewRecruitStatus()
{
    view(OM_ViewRecruitStatusCount);
}
void Obj_WorkBench::viewResumeStatics()
{
    view(OM_ViewTalentStockRsmCount);
}
void Obj_WorkBench::viewReleasingPosition()
{
    view(OM_ShowReleasingPos);
    // The list of positions, not the resumes of the position last opened
    // there.
    if (auto* manager = qobject_cast<Obj_PosMgr*>(
            AppContext::instance().registeredPageObject(QStringLiteral("releasingPos"))))
        manager->backPos();
}
void Obj_WorkBench::viewStopPosition()
{
    view(OM_ViewPausePos);
}
void Obj_WorkBench::viewToEndPosition()
{
    view(OM_ViewStopPos);
}
void Obj_WorkBench::viewToRec_share_rsm()
{
    view(OM_ViewRecShareRsm);
}
void Obj_WorkBench::viewToTalentStock()
{
    view(OM_ViewTalentStock);
}
void Obj_WorkBench::viewToCanShare()
{
    view(OM_ViewCanShare);
}
void Obj_WorkBench::viewToFriendPosition()
{
    view(OM_ViewFriendPosition);
}
void Obj_WorkBench::viewToEditCompany()
{
    view(OM_ShowCompanyInfo);
}
void Obj_WorkBench::viewToAddpos()
{
    view(OM_AddPosition);
}
void Obj_WorkBench::viewToImport()
{
    view(OM_ViewRsmImport);
}
void Obj_WorkBench::viewToShareRecord()
{
    view(OM_ViewShareRecord);
}

void Obj_WorkBench::viewTest()
{
    HtmlWidgetModel dialog(QStringLiteral("test"), nullptr);
    dialog.execPage();
}

void Obj_WorkBench::viewToAddFrd()
{
    // The chat window's add-friend action.
    emit socialAction(17, QStringList());
}
