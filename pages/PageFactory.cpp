#include "pages/PageFactory.h"

#include "app/framework/AppContext.h"
#include "app/framework/PageContract.h"
#include "app/framework/Obj_UserDataLoading.h"
#include "pages/account/Obj_AddLinkman.h"
#include "pages/account/Obj_BaseInfo.h"
#include "pages/account/Obj_BuyRsmCfg.h"
#include "pages/account/Obj_ChangePwd.h"
#include "pages/account/Obj_CompanyInfo.h"
#include "pages/account/Obj_InterviewRecord.h"
#include "pages/account/Obj_InterviewToolTips.h"
#include "pages/account/Obj_Linkman.h"
#include "pages/account/Obj_Menu.h"
#include "pages/account/Obj_Mirt.h"
#include "pages/account/Obj_NoCompanyToolTips.h"
#include "pages/account/Obj_NormalNotify.h"
#include "pages/account/Obj_NormalRelative.h"
#include "pages/account/Obj_NotifyTemp.h"
#include "pages/account/Obj_Preview.h"
#include "pages/account/Obj_Register.h"
#include "pages/account/Obj_SaveCompanySucc.h"
#include "pages/account/Obj_SycRec.h"
#include "pages/account/Obj_SycRecRsm.h"
#include "pages/account/Obj_SysMsg.h"
#include "pages/account/Obj_WarmPrompt.h"
#include "pages/talentpool/Obj_AutoImportSet.h"
#include "pages/positions/Obj_AutoImportSetPos.h"
#include "pages/common/Obj_Normal.h"
#include "pages/common/Obj_OutOfView_dlg.h"
#include "pages/positions/Obj_Pos_ImportRsm.h"
#include "pages/positions/Obj_AddPosition.h"
#include "pages/positions/Obj_PosInfo.h"
#include "pages/positions/Obj_PosMgr.h"
#include "pages/positions/Obj_PositionTemplate.h"
#include "pages/positions/Obj_RecruitStatusCount.h"
#include "pages/positions/Obj_UnReleasePosition.h"
#include "pages/positions/Obj_PositionDesc.h"
#include "pages/positions/Obj_PositionLabelSel.h"
#include "pages/positions/Obj_PosSel.h"
#include "pages/positions/Obj_PushPosition.h"
#include "pages/positions/Obj_Test.h"
#include "pages/positions/Obj_ReReleasePosition.h"
#include "pages/positions/Obj_Retransmission.h"
#include "pages/positions/Obj_WorkBench.h"
#include "pages/positions/Obj_EnterNotify.h"
#include "pages/positions/Obj_InterviewNotify.h"
#include "pages/positions/Obj_RecruitStatus.h"
#include "pages/resumes/Obj_FavoriteSel.h"
#include "pages/resumes/Obj_Favorite_AllRsm.h"
#include "pages/resumes/Obj_Favorite_RsmCount.h"
#include "pages/resumes/Obj_RsmEdit.h"
#include "pages/resumes/Obj_RsmSearchMgr.h"
#include "pages/resumes/Obj_RsmShow.h"
#include "pages/sharing/Obj_CanShare.h"
#include "pages/sharing/Obj_CanShare_Dlg.h"
#include "pages/sharing/Obj_FriendPosition.h"
#include "pages/sharing/Obj_ShareRsmToFrd.h"
#include "pages/sharing/Obj_ShareRsm_SysRec.h"
#include "pages/sharing/Obj_Rec_Share_Rsm.h"
#include "pages/sharing/Obj_RsmShareMsg.h"
#include "pages/sharing/Obj_ShareDialogs.h"
#include "pages/sharing/Obj_ShareRecord.h"
#include "pages/sharing/Obj_TalentStock_RsmShare.h"
#include "pages/sharing/Obj_WebBindUnBind.h"
#include "pages/sharing/Obj_WebRelated.h"
#include "pages/social/ChatMain.h"
#include "pages/social/Obj_ChatHistory.h"
#include "pages/social/Obj_FriendInfo.h"
#include "pages/social/Obj_AddGroupMem.h"
#include "pages/social/Obj_CreateGroup.h"
#include "pages/social/Obj_GroupMgr.h"
#include "pages/social/Obj_GroupNty.h"
#include "pages/social/Obj_SearchFriend.h"
#include "pages/social/Obj_Social.h"
#include "pages/social/Obj_SocialSet.h"
#include "pages/talentpool/Obj_RsmMove.h"
#include "pages/talentpool/Obj_TalentAutoImportQuestion.h"
#include "pages/talentpool/Obj_TalentCreateTips.h"
#include "pages/talentpool/Obj_TalentStockSel.h"
#include "pages/talentpool/Obj_TalentStock_AllRsm.h"
#include "pages/talentpool/Obj_TalentStock_CanRefresh.h"
#include "pages/talentpool/Obj_TalentStock_ImportRsm.h"
#include "pages/talentpool/Obj_TalentStock_RsmCount.h"
#include "pages/talentpool/Obj_TalentStock_Share.h"

#include <QVariant>

Obj_Base* createFromTable(AppContext& ctx, const QString& viewKey, const QVector<PageFactoryRow>& rows)
{
    const PageFactoryRow* row = nullptr;
    for (const PageFactoryRow& candidate : rows) {
        if (candidate.key == viewKey) {
            row = &candidate;
            break;
        }
    }
    if (!row) {
        Obj_Base* obj = new Obj_Normal(Obj_Normal::contract);
        ctx.registerPageObject(viewKey, obj, false);
        return obj;
    }
    if (!row->make)
        return nullptr;
    if (row->singleInstance) {
        Obj_Base* obj = ctx.registeredPageObject(viewKey);
        if (!obj) {
            obj = row->make();
            ctx.registerPageObject(viewKey, obj, false);
        }
        if (row->apply)
            row->apply(obj, row->keyIndex);
        return obj;
    }
    Obj_Base* obj = row->make();
    if (row->apply)
        row->apply(obj, row->keyIndex);
    ctx.registerPageObject(viewKey, obj, !row->replaces);
    return obj;
}

QVector<PageFactoryRow> pageFactoryRows(const QVector<PageClassRow>& classes, const QStringList& hostedKeys)
{
    QVector<PageFactoryRow> rows;
    for (const PageClassRow& c : classes) {
        for (int i = 0; i < c.contract->viewKeys.size(); ++i)
            rows.append({c.contract->viewKeys.at(i), c.singleInstance, c.make, c.apply, i, c.replaces});
    }
    for (const QString& key : hostedKeys)
        rows.append({key, false, nullptr, nullptr, 0});
    return rows;
}

namespace {

template <class Page>
Obj_Base* make()
{
    return new Page;
}

enum Instances { Many, Single };

// A page class with the view keys of its contract.
template <class Page>
PageClassRow page(Instances instances = Many, void (*apply)(Obj_Base*, int) = nullptr)
{
    return {&Page::contract, make<Page>, instances == Single, apply};
}

// The keys that share a class tell it which of them it serves.
void listStateOfKey(Obj_Base* o, int keyIndex) // releasingPos 2, pausePos 3, stopPos 4
{
    if (auto* p = qobject_cast<Obj_PosMgr*>(o))
        p->setListState(2 + keyIndex);
}
void vipOfKey(Obj_Base* o, int keyIndex) // rsmSearch, vip_rsmSearch
{
    if (auto* p = qobject_cast<Obj_RsmSearchMgr*>(o))
        p->setVip(keyIndex == 1);
}
void detailOfKey(Obj_Base* o, int keyIndex) // shareRecord, shareRecordDetail
{
    if (auto* p = qobject_cast<Obj_ShareRecord*>(o))
        p->setDetailMode(keyIndex == 1);
}

// The plain pages and the outside job sites' small dialogs (Obj_Normal),
// each with the contract of its page and its kind; an opener sets kinds 6
// and 7.
Obj_Base* makePlain()
{
    return new Obj_Normal(Obj_Normal::contract);
}
Obj_Base* makeCheckCode()
{
    auto* obj = new Obj_Normal(Obj_Normal::checkCodeContract);
    obj->setKind(1);
    return obj;
}
Obj_Base* makeCjolPositionChoice()
{
    auto* obj = new Obj_Normal(Obj_Normal::cjolPosContract);
    obj->setKind(2);
    return obj;
}
Obj_Base* makeFolderChoice()
{
    return new Obj_Normal(Obj_Normal::folderContract);
}

// Every page class; its rows are the view keys of its contract.
QVector<PageClassRow> pageClasses()
{
    return {
        page<Obj_BaseInfo>(),
        page<Obj_CompanyInfo>(),
        page<Obj_Register>(),
        page<Obj_ChangePwd>(),
        page<Obj_Menu>(),
        page<Obj_NormalRelative>(),
        page<Obj_WorkBench>(),
        page<Obj_AddPosition>(Single),
        page<Obj_UnReleasePosition>(),
        page<Obj_PositionLabelSel>(),
        page<Obj_PositionDesc>(),
        page<Obj_PosMgr>(Single, listStateOfKey),
        page<Obj_PositionTemplate>(),
        page<Obj_PushPosition>(Single),
        page<Obj_RecruitStatusCount>(),
        page<Obj_Retransmission>(),
        page<Obj_ReReleasePosition>(),
        page<Obj_Linkman>(),
        page<Obj_AddLinkman>(),
        page<Obj_InterviewNotify>(),
        page<Obj_NormalNotify>(),
        page<Obj_NotifyTemp>(),
        page<Obj_TalentStockSel>(),
        page<Obj_EnterNotify>(),
        page<Obj_FavoriteSel>(),
        page<Obj_Favorite_AllRsm>(Single),
        page<Obj_Favorite_RsmCount>(),
        page<Obj_RecruitStatus>(),
        page<Obj_RsmSearchMgr>(Single, vipOfKey),
        page<Obj_TalentStock_ImportRsm>(Single),
        page<Obj_Pos_ImportRsm>(Single),
        page<Obj_TalentStock_AllRsm>(Single),
        page<Obj_RsmMove>(),
        page<Obj_TalentStock_Share>(Single),
        page<Obj_TalentStock_CanRefresh>(),
        page<Obj_TalentStock_RsmCount>(),
        page<Obj_PosInfo>(Single),
        page<Obj_Test>(),
        page<Obj_WarmPrompt>(),
        page<Obj_Mirt>(),
        page<Obj_MirtRec>(),
        page<Obj_SysMsg>(),
        page<Obj_Preview>(),
        page<Obj_RsmShow>(),
        page<Obj_PosSel>(),
        page<Obj_DataOptRst>(),
        page<Obj_UserDataLoading>(),
        page<Obj_SycRec>(),
        page<Obj_SycRecRsm>(),
        page<Obj_RsmEdit>(),
        page<Obj_FriendInfo>(),
        page<Obj_SearchFriend>(),
        page<Obj_CreateGroup>(),
        page<Obj_AddGroupMem>(),
        page<Obj_SocialSet>(),
        page<Obj_ChatHistory>(),
        page<Obj_BuyRsmCfg>(),
        page<Obj_RsmShare>(),
        page<Obj_RsmShareMsg>(),
        page<Obj_GroupNty>(),
        page<Obj_TalentStock_RsmShare>(Single),
        page<Obj_GroupMgr>(),
        page<Obj_AutoImportSet>(Single),
        page<Obj_AutoImportSetPos>(),
        page<Obj_TalentAutoImportQuestion>(),
        page<Obj_TalentCreateTips>(),
        page<Obj_Rec_Share_Rsm>(),
        page<Obj_CanShare>(),
        page<Obj_FriendPosition>(),
        page<Obj_ShareRsm>(),
        page<Obj_ShareRsm_SysRec>(),
        page<Obj_CanShare_Dlg>(),
        page<Obj_InterviewComm>(),
        page<Obj_InterviewRecord>(),
        page<Obj_OutOfView_dlg>(),
        page<Obj_NoCompanyToolTips>(),
        page<Obj_SaveCompanySucc>(),
        page<Obj_InterviewToolTips>(),
        page<Obj_ShareRst>(),
        page<Obj_ShareRecord>(Many, detailOfKey),
        page<Obj_ShareRsmToFrd>(Single),
        page<Obj_WebRelated>(),
        page<Obj_WebBindUnBind>(),
        // The chat page's object lives with the chat window; the row states its contract.
        page<Obj_Social>(),
        {&Obj_Normal::contract, makePlain, false, nullptr, true},
        {&Obj_Normal::checkCodeContract, makeCheckCode, false, nullptr, true},
        {&Obj_Normal::cjolPosContract, makeCjolPositionChoice, false, nullptr, true},
        {&Obj_Normal::folderContract, makeFolderChoice, false, nullptr, true},
    };
}

// The chat window's panes and pop-up: the chat window hosts their objects.
const char* const kHostedViews[] = {"friendlst", "groupList", "chatSessionList", "searchfriendLst", "msgShow"};

Obj_Base* createByTable(AppContext& ctx, const QString& viewKey)
{
    return createFromTable(ctx, viewKey, pageFactoryTable());
}

} // namespace

const QVector<PageFactoryRow>& pageFactoryTable()
{
    static const QVector<PageFactoryRow> rows = [] {
        QStringList hosted;
        for (const char* key : kHostedViews)
            hosted << QString::fromLatin1(key);
        return pageFactoryRows(pageClasses(), hosted);
    }();
    return rows;
}

void installPageFactory()
{
    AppContext::instance().setPageFactory(&createByTable);
    AppContext::instance().setChatWindowFactory([]() -> QWidget* { return new ChatMain(nullptr); });
}
