#include "pages/PageFactory.h"

#include "app/framework/AppContext.h"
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

Obj_Base* createNormalPageObject(const QString& viewKey)
{
    auto* obj = new Obj_Normal(Obj_Normal::contractFor(viewKey));
    if (viewKey == QLatin1String("checkCode"))
        obj->setKind(1);
    else if (viewKey == QLatin1String("cjol_pos_sel"))
        obj->setKind(2);
    return obj;
}

Obj_Base* createFromTable(AppContext& ctx, const QString& viewKey, const PageFactoryRow* rows, int count)
{
    const PageFactoryRow* row = nullptr;
    for (int i = 0; i < count; ++i) {
        if (viewKey == QLatin1String(rows[i].key)) {
            row = &rows[i];
            break;
        }
    }
    if (!row || !row->make) {
        Obj_Base* obj = createNormalPageObject(viewKey);
        ctx.registerPageObject(viewKey, obj, false);
        return obj;
    }
    if (row->singleInstance) {
        Obj_Base* obj = ctx.registeredPageObject(viewKey);
        if (!obj) {
            obj = row->make();
            ctx.registerPageObject(viewKey, obj, false);
        }
        if (row->apply)
            row->apply(obj);
        return obj;
    }
    Obj_Base* obj = row->make();
    if (row->apply)
        row->apply(obj);
    ctx.registerPageObject(viewKey, obj, true);
    return obj;
}

namespace {

template <class Page>
Obj_Base* make()
{
    return new Page;
}

template <class Setter>
struct SetterClass;
template <class Page, class Value>
struct SetterClass<void (Page::*)(Value)>
{
    using type = Page;
};

// A value the factory writes into the object of a key on every request,
// through a typed setter of the key's page class (the fallback Obj_Normal
// keeps it while the class is to come): set<&Obj_PosMgr::setListState, 2>.
template <auto setter, auto value>
void set(Obj_Base* o)
{
    using Page = typename SetterClass<decltype(setter)>::type;
    if (auto* page = qobject_cast<Page*>(o))
        (page->*setter)(value);
}

// One row per view key. A row names its page class once the class is built
// (its header included above); until then the key builds the fallback
// Obj_Normal and the comment names the class to come.
const PageFactoryRow kTable[] = {
    {"baseInfo", false, make<Obj_BaseInfo>, nullptr},
    {"companyIntro", false, make<Obj_CompanyInfo>, nullptr},
    {"register", false, make<Obj_Register>, nullptr},
    {"pwdModify", false, make<Obj_ChangePwd>, nullptr},
    {"menu", false, make<Obj_Menu>, nullptr},
    {"normalRelative", false, make<Obj_NormalRelative>, nullptr},
    {"workbench", false, make<Obj_WorkBench>, nullptr},
    {"addpos", true, make<Obj_AddPosition>, nullptr},
    {"unReleasingPos", false, make<Obj_UnReleasePosition>, nullptr},
    {"posKeySel", false, make<Obj_PositionLabelSel>, nullptr},
    {"postDesc", false, make<Obj_PositionDesc>, nullptr},
    {"releasingPos", true, make<Obj_PosMgr>, set<&Obj_PosMgr::setListState, 2>},
    {"pausePos", true, make<Obj_PosMgr>, set<&Obj_PosMgr::setListState, 3>},
    {"stopPos", true, make<Obj_PosMgr>, set<&Obj_PosMgr::setListState, 4>},
    {"posTemplate", false, make<Obj_PositionTemplate>, nullptr},
    {"pushPos", true, make<Obj_PushPosition>, nullptr},
    {"recruitStatusCount", false, make<Obj_RecruitStatusCount>, nullptr},
    {"rsmRetransmission", false, make<Obj_Retransmission>, nullptr},
    {"reReleasingPos", false, make<Obj_ReReleasePosition>, nullptr},
    {"relative", false, make<Obj_Linkman>, nullptr},
    {"relativeAdd", false, make<Obj_AddLinkman>, nullptr},
    {"interviewNotify", false, make<Obj_InterviewNotify>, nullptr},
    {"sendSimpleNotice", false, make<Obj_NormalNotify>, nullptr},
    {"interviewNotifyTemplate", false, make<Obj_NotifyTemp>, nullptr},
    {"notifyTemplate", false, make<Obj_NotifyTemp>, nullptr},
    {"talentStockSel", false, make<Obj_TalentStockSel>, nullptr},
    {"enterNotify", false, make<Obj_EnterNotify>, nullptr},
    {"favouriteSel", false, make<Obj_FavoriteSel>, nullptr},
    {"favouriteRsm", true, make<Obj_Favorite_AllRsm>, nullptr},
    {"favouriteRsmCount", false, make<Obj_Favorite_RsmCount>, nullptr},
    {"recruitStatusRecord", false, make<Obj_RecruitStatus>, nullptr},
    {"rsmSearch", true, make<Obj_RsmSearchMgr>, nullptr},
    {"vip_rsmSearch", true, make<Obj_RsmSearchMgr>, set<&Obj_RsmSearchMgr::setVip, true>},
    {"rsmImport", true, make<Obj_TalentStock_ImportRsm>, nullptr},
    {"posImport", true, make<Obj_Pos_ImportRsm>, nullptr},
    {"talentStock", true, make<Obj_TalentStock_AllRsm>, nullptr},
    {"rsmMove", false, make<Obj_RsmMove>, nullptr},
    {"rsmShare", true, make<Obj_TalentStock_Share>, nullptr},
    {"rsmCanRefresh", false, make<Obj_TalentStock_CanRefresh>, nullptr},
    {"talentStockRsmCount", false, make<Obj_TalentStock_RsmCount>, nullptr},
    {"posInfo", true, make<Obj_PosInfo>, nullptr},
    {"test", false, make<Obj_Test>, nullptr},
    {"warmPrompt", false, make<Obj_WarmPrompt>, nullptr},
    {"mirt", false, make<Obj_Mirt>, nullptr},
    {"mirtTradeRecord", false, make<Obj_MirtRec>, nullptr},
    {"systemMsg", false, make<Obj_SysMsg>, nullptr},
    {"imagePreview", false, make<Obj_Preview>, nullptr},
    {"rsmDetail", false, make<Obj_RsmShow>, nullptr},
    {"rsmPreview", false, make<Obj_RsmShow>, nullptr},
    {"posSel", false, make<Obj_PosSel>, nullptr},
    {"netOptRst", false, make<Obj_DataOptRst>, nullptr},
    {"rsmSync", false, make<Obj_UserDataLoading>, nullptr},
    {"systemRec", false, make<Obj_SycRec>, nullptr},
    {"systemRecRsm", false, make<Obj_SycRecRsm>, nullptr},
    {"rsmEditPreview", false, make<Obj_RsmEdit>, nullptr},
    {"posRsmEdit", false, make<Obj_RsmEdit>, nullptr},
    {"friendInfo", false, make<Obj_FriendInfo>, nullptr},
    {"searchFriend", false, make<Obj_SearchFriend>, nullptr},
    {"creatGroup", false, nullptr, nullptr},     // Obj_CreateGroup
    {"addGroupMember", false, nullptr, nullptr}, // Obj_AddGroupMem
    {"setting", false, make<Obj_SocialSet>, nullptr},
    {"chatRecord", false, make<Obj_ChatHistory>, nullptr},
    {"rsmJsChat", false, make<Obj_BuyRsmCfg>, nullptr},
    {"rsmShareTck", false, make<Obj_RsmShare>, nullptr},
    {"friendShareRec", false, make<Obj_RsmShareMsg>, nullptr},
    {"sendGroupNotice", false, make<Obj_GroupNty>, nullptr},
    {"rsmShare_", true, make<Obj_TalentStock_RsmShare>, nullptr},
    {"groupManage", false, make<Obj_GroupMgr>, nullptr},
    {"autoImportSet", true, make<Obj_AutoImportSet>, nullptr},
    {"autoImportSet_pos", false, make<Obj_AutoImportSetPos>, nullptr},
    {"talentAutoImportQuestion", false, make<Obj_TalentAutoImportQuestion>, nullptr},
    {"talentCreateTips", false, make<Obj_TalentCreateTips>, nullptr},
    {"rec_share_rsm", false, make<Obj_Rec_Share_Rsm>, nullptr},
    {"canShare", false, make<Obj_CanShare>, nullptr},
    {"friendPosition", false, make<Obj_FriendPosition>, nullptr},
    {"shareRsm", false, make<Obj_ShareRsm>, nullptr},
    {"shareRsm_sysRec", false, make<Obj_ShareRsm_SysRec>, nullptr},
    {"canShare_dlg", false, make<Obj_CanShare_Dlg>, nullptr},
    {"interviewComm", false, make<Obj_InterviewComm>, nullptr},
    {"interviewRecord", false, make<Obj_InterviewRecord>, nullptr},
    {"outOfView_dlg", false, make<Obj_OutOfView_dlg>, nullptr},
    {"noCompanyToolTips", false, make<Obj_NoCompanyToolTips>, nullptr},
    {"noCompanyToolTips2", false, make<Obj_NoCompanyToolTips>, nullptr},
    {"saveCompanySucc", false, make<Obj_SaveCompanySucc>, nullptr},
    {"interviewToolTips", false, make<Obj_InterviewToolTips>, nullptr},
    {"shareRst", false, make<Obj_ShareRst>, nullptr},
    {"shareRecord", false, make<Obj_ShareRecord>, nullptr},
    {"shareRecordDetail", false, make<Obj_ShareRecord>, set<&Obj_ShareRecord::setDetailMode, true>},
    {"shareRsmToFrd", true, make<Obj_ShareRsmToFrd>, nullptr},
    {"webRelated", false, make<Obj_WebRelated>, nullptr},
    {"webBind", false, make<Obj_WebBindUnBind>, nullptr},
    {"webUnBind", false, make<Obj_WebBindUnBind>, nullptr},
    // The chat page's object lives with the chat window; the row states its contract.
    {"chatDialog", false, make<Obj_Social>, nullptr},
};

Obj_Base* createByTable(AppContext& ctx, const QString& viewKey)
{
    return createFromTable(ctx, viewKey, kTable, int(sizeof(kTable) / sizeof(kTable[0])));
}

} // namespace

const PageFactoryRow* pageFactoryTable(int* count)
{
    if (count)
        *count = int(sizeof(kTable) / sizeof(kTable[0]));
    return kTable;
}

QStringList pageFactoryFallbackKeys()
{
    QStringList keys;
    for (const PageFactoryRow& row : kTable) {
        if (!row.make)
            keys << QString::fromUtf8(row.key);
    }
    return keys;
}

void installPageFactory()
{
    AppContext::instance().setPageFactory(&createByTable);
    AppContext::instance().setChatWindowFactory([]() -> QWidget* { return new ChatMain(nullptr); });
}
