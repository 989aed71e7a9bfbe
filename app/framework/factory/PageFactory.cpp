#include "app/framework/factory/PageFactory.h"

#include "app/AppContext.h"
#include "app/framework/Obj_Base.h"
#include "app/framework/SysMsgWnd.h"
#include "app/framework/factory/PageClasses.h"   // generated: the built classes

Obj_Base* createNormalPageObject(const QString& viewKey)
{
    int kind = 0;
    if (viewKey == QLatin1String("checkCode"))
        kind = 1;
    else if (viewKey == QLatin1String("cjol_pos_sel"))
        kind = 2;
    return qkMakeNormal(kind);
}

Obj_Base* createFromTable(AppContext& ctx, const QString& viewKey,
                          const PageFactoryRow* rows, int count)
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

// Values the factory writes into the objects of some keys.
void applyReleasing(Obj_Base* o) { qkSetPosMgrState(o, 2); }
void applyPaused(Obj_Base* o) { qkSetPosMgrState(o, 3); }
void applyStopped(Obj_Base* o) { qkSetPosMgrState(o, 4); }
void applyVip(Obj_Base* o) { qkSetRsmSearchVip(o, true); }
void applyShareDetail(Obj_Base* o) { qkSetShareRecordDetail(o, true); }

const PageFactoryRow kTable[] = {
    {"baseInfo", false, QK_MAKER(Obj_BaseInfo), nullptr},
    {"companyIntro", false, QK_MAKER(Obj_CompanyInfo), nullptr},
    {"register", false, QK_MAKER(Obj_Register), nullptr},
    {"pwdModify", false, QK_MAKER(Obj_ChangePwd), nullptr},
    {"menu", false, QK_MAKER(Obj_Menu), nullptr},
    {"normalRelative", false, QK_MAKER(Obj_NormalRelative), nullptr},
    {"workbench", false, QK_MAKER(Obj_WorkBench), nullptr},
    {"addpos", true, QK_MAKER(Obj_AddPosition), nullptr},
    {"unReleasingPos", false, QK_MAKER(Obj_UnReleasePosition), nullptr},
    {"posKeySel", false, QK_MAKER(Obj_PositionLabelSel), nullptr},
    {"postDesc", false, QK_MAKER(Obj_PositionDesc), nullptr},
    {"releasingPos", true, QK_MAKER(Obj_PosMgr), applyReleasing},
    {"pausePos", true, QK_MAKER(Obj_PosMgr), applyPaused},
    {"stopPos", true, QK_MAKER(Obj_PosMgr), applyStopped},
    {"posTemplate", false, QK_MAKER(Obj_PositionTemplate), nullptr},
    {"pushPos", true, QK_MAKER(Obj_PushPosition), nullptr},
    {"recruitStatusCount", false, QK_MAKER(Obj_RecruitStatusCount), nullptr},
    {"rsmRetransmission", false, QK_MAKER(Obj_Retransmission), nullptr},
    {"reReleasingPos", false, QK_MAKER(Obj_ReReleasePosition), nullptr},
    {"relative", false, QK_MAKER(Obj_Linkman), nullptr},
    {"relativeAdd", false, QK_MAKER(Obj_AddLinkman), nullptr},
    {"interviewNotify", false, QK_MAKER(Obj_InterviewNotify), nullptr},
    {"sendSimpleNotice", false, QK_MAKER(Obj_NormalNotify), nullptr},
    {"interviewNotifyTemplate", false, QK_MAKER(Obj_NotifyTemp), nullptr},
    {"notifyTemplate", false, QK_MAKER(Obj_NotifyTemp), nullptr},
    {"talentStockSel", false, QK_MAKER(Obj_TalentStockSel), nullptr},
    {"enterNotify", false, QK_MAKER(Obj_EnterNotify), nullptr},
    {"favouriteSel", false, QK_MAKER(Obj_FavoriteSel), nullptr},
    {"favouriteRsm", true, QK_MAKER(Obj_Favorite_AllRsm), nullptr},
    {"favouriteRsmCount", false, QK_MAKER(Obj_Favorite_RsmCount), nullptr},
    {"recruitStatusRecord", false, QK_MAKER(Obj_RecruitStatus), nullptr},
    {"rsmSearch", true, QK_MAKER(Obj_RsmSearchMgr), nullptr},
    {"vip_rsmSearch", true, QK_MAKER(Obj_RsmSearchMgr), applyVip},
    {"rsmImport", true, QK_MAKER(Obj_TalentStock_ImportRsm), nullptr},
    {"posImport", true, QK_MAKER(Obj_Pos_ImportRsm), nullptr},
    {"talentStock", true, QK_MAKER(Obj_TalentStock_AllRsm), nullptr},
    {"rsmMove", false, QK_MAKER(Obj_RsmMove), nullptr},
    {"rsmShare", true, QK_MAKER(Obj_TalentStock_Share), nullptr},
    {"rsmCanRefresh", false, QK_MAKER(Obj_TalentStock_CanRefresh), nullptr},
    {"talentStockRsmCount", false, QK_MAKER(Obj_TalentStock_RsmCount), nullptr},
    {"posInfo", true, QK_MAKER(Obj_PosInfo), nullptr},
    {"test", false, QK_MAKER(Obj_Test), nullptr},
    {"warmPrompt", false, QK_MAKER(Obj_WarmPrompt), nullptr},
    {"mirt", false, QK_MAKER(Obj_Mirt), nullptr},
    {"mirtTradeRecord", false, QK_MAKER(Obj_MirtRec), nullptr},
    {"systemMsg", false, QK_MAKER(Obj_SysMsg), nullptr},
    {"imagePreview", false, QK_MAKER(Obj_Preview), nullptr},
    {"rsmDetail", false, QK_MAKER(Obj_RsmShow), nullptr},
    {"rsmPreview", false, QK_MAKER(Obj_RsmShow), nullptr},
    {"posSel", false, QK_MAKER(Obj_PosSel), nullptr},
    {"netOptRst", false, QK_MAKER(Obj_DataOptRst), nullptr},
    {"rsmSync", false, QK_MAKER(Obj_UserDataLoading), nullptr},
    {"systemRec", false, QK_MAKER(Obj_SycRec), nullptr},
    {"systemRecRsm", false, QK_MAKER(Obj_SycRecRsm), nullptr},
    {"rsmEditPreview", false, QK_MAKER(Obj_RsmEdit), nullptr},
    {"posRsmEdit", false, QK_MAKER(Obj_RsmEdit), nullptr},
    {"friendInfo", false, QK_MAKER(Obj_FriendInfo), nullptr},
    {"searchFriend", false, QK_MAKER(Obj_SearchFriend), nullptr},
    {"creatGroup", false, QK_MAKER(Obj_CreateGroup), nullptr},
    {"addGroupMember", false, QK_MAKER(Obj_AddGroupMem), nullptr},
    {"setting", false, QK_MAKER(Obj_SocialSet), nullptr},
    {"chatRecord", false, QK_MAKER(Obj_ChatHistory), nullptr},
    {"rsmJsChat", false, QK_MAKER(Obj_BuyRsmCfg), nullptr},
    {"rsmShareTck", false, QK_MAKER(Obj_RsmShare), nullptr},
    {"friendShareRec", false, QK_MAKER(Obj_RsmShareMsg), nullptr},
    {"sendGroupNotice", false, QK_MAKER(Obj_GroupNty), nullptr},
    {"rsmShare_", true, QK_MAKER(Obj_TalentStock_RsmShare), nullptr},
    {"groupManage", false, QK_MAKER(Obj_GroupMgr), nullptr},
    {"autoImportSet", true, QK_MAKER(Obj_AutoImportSet), nullptr},
    {"autoImportSet_pos", false, QK_MAKER(Obj_AutoImportSetPos), nullptr},
    {"talentAutoImportQuestion", false, QK_MAKER(Obj_TalentAutoImportQuestion), nullptr},
    {"talentCreateTips", false, QK_MAKER(Obj_TalentCreateTips), nullptr},
    {"rec_share_rsm", false, QK_MAKER(Obj_Rec_Share_Rsm), nullptr},
    {"canShare", false, QK_MAKER(Obj_CanShare), nullptr},
    {"friendPosition", false, QK_MAKER(Obj_FriendPosition), nullptr},
    {"shareRsm", false, QK_MAKER(Obj_ShareRsm), nullptr},
    {"shareRsm_sysRec", false, QK_MAKER(Obj_ShareRsm_SysRec), nullptr},
    {"canShare_dlg", false, QK_MAKER(Obj_CanShare_Dlg), nullptr},
    {"interviewComm", false, QK_MAKER(Obj_InterviewComm), nullptr},
    {"interviewRecord", false, QK_MAKER(Obj_InterviewRecord), nullptr},
    {"outOfView_dlg", false, QK_MAKER(Obj_OutOfView_dlg), nullptr},
    {"noCompanyToolTips", false, QK_MAKER(Obj_NoCompanyToolTips), nullptr},
    {"noCompanyToolTips2", false, QK_MAKER(Obj_NoCompanyToolTips), nullptr},
    {"saveCompanySucc", false, QK_MAKER(Obj_SaveCompanySucc), nullptr},
    {"interviewToolTips", false, QK_MAKER(Obj_InterviewToolTips), nullptr},
    {"shareRst", false, QK_MAKER(Obj_ShareRst), nullptr},
    {"shareRecord", false, QK_MAKER(Obj_ShareRecord), nullptr},
    {"shareRecordDetail", false, QK_MAKER(Obj_ShareRecord), applyShareDetail},
    {"shareRsmToFrd", true, QK_MAKER(Obj_ShareRsmToFrd), nullptr},
    {"webRelated", false, QK_MAKER(Obj_WebRelated), nullptr},
    {"webBind", false, QK_MAKER(Obj_WebBindUnBind), nullptr},
    {"webUnBind", false, QK_MAKER(Obj_WebBindUnBind), nullptr},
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
    SysMsgWnd::setRecommendKey = &qkSetSycRecKey;
}
