#include "pages/positions/Obj_WorkBench.h"

#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"

#include <QMutexLocker>

const Obj_WorkBench::Contract Obj_WorkBench::contract;

Obj_WorkBench::Obj_WorkBench() : Obj_Base(contract, nullptr)
{
    // Emitted once a pass of the feeds is handed back (GUI thread).
    connect(this, &Obj_WorkBench::dataRefresh_s, this, &Obj_WorkBench::dataRefresh);
}

Obj_WorkBench::~Obj_WorkBench()
{
    stopWorker();
}

void Obj_WorkBench::pageLoaded()
{
    requestFeeds(WF_Counts);
}

void Obj_WorkBench::pageShown()
{
    requestFeeds(WF_Counts);
    startWork();
}

void Obj_WorkBench::requestFeeds(int bits)
{
    refreshMask.fetch_or(bits);
}

void Obj_WorkBench::startWork()
{
    // The feeds asked for so far go into this pass; a later request starts
    // another pass, which supersedes this one.
    FeedRun run;
    run.mask = refreshMask.exchange(0);
    if (!run.mask)
        return;
    startLoad(std::move(run), &Obj_WorkBench::buildFeeds, [this](FeedRun& r) {
        if (r.mask & WF_Counts) {
            hasReleasedPositions = r.releasedPositions;
            {
                QMutexLocker lock(&textLock);
                scriptTexts[0] = r.countsScript;
            }
            emit dataRefresh_s(0);
        }
    });
}

void Obj_WorkBench::buildFeeds(FeedRun& run)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    if (run.mask & WF_Counts) {
        const int counts[] = {dc->getReleasePositionCount(), dc->getShareFriendResumeRecordCount(),
                              dc->countNewSystemResume(),    dc->getTalentPoolResumeCount(),
                              dc->getCanShareResumeCount(),  dc->getShareResumeRecordCount()};
        run.releasedPositions = counts[0] > 0;
        QStringList args;
        for (int n : counts)
            args << (n == -1 ? QString() : QString::number(n));
        run.countsScript = pageCallText(contract.setData, args);
    }
}

void Obj_WorkBench::dataRefresh(int iIndex)
{
    if (iIndex < 0 || iIndex >= FeedCount)
        return;
    QString script;
    {
        QMutexLocker lock(&textLock);
        script = scriptTexts[iIndex];
    }
    evaluateScript(script);
}

void Obj_WorkBench::updateHint()
{
    LoginUserRecord* user = DataCenterOpt::instance()->getLoginUser();
    if (!user || user->company.id.empty()) {
        callPage(contract.showNoCompany);
        return;
    }
    if (!listsLoaded)
        return;
    if (!hasReleasedPositions) {
        callPage(contract.showNoPos);
        return;
    }
    switch (focusTab) {
    case 0:
    case 1:
        // The interview lists are not built yet: nothing to show in them.
        callPage(contract.showNoRsm);
        break;
    case 2: callPage(contract.showData); break;
    default: break;
    }
}

void Obj_WorkBench::viewFocus(int iIndex)
{
    if (iIndex < 0 || iIndex > 3)
        return;
    focusTab = iIndex;
    updateHint();
}

void Obj_WorkBench::view(ObjMsgType type)
{
    emit ObjMsg(ObjMessage(type));
}

void Obj_WorkBench::viewApplyResume()
{
    view(OM_ShowReleasingPos);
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

void Obj_WorkBench::viewToAddFrd()
{
    // The chat window's add-friend action.
    emit socialAction(17, QStringList());
}
