#pragma once

// Page-object messages ObjMsg(int, void*): numbers, parameters and owners.
//   null param: 11, 14-19, 22, 23, 25, 27-40, 43-50
//   the sending page object: 0, 1-10 (not read except 0)
//   new int pair freed by the receiver that handles it: 20 {dx,dy}, 21 {w,h}
//   new QString freed by the main window: 24; new QStringList: 26
//   int in the pointer's value: 41 (page index)
//   text kept by the sender (or null), copied by the receiver: 42
enum ObjMsgType
{
    OM_Register = 0,
    OM_ShowUserinfo = 1,
    OM_ShowCompanyInfo = 2,
    OM_ShowNrmLinkManSetting = 3,
    OM_ShowCatalogueSetting = 4,
    OM_ShowRecruitSetting = 5,
    OM_ShowBalance = 6,
    OM_ShowRecharge = 7,
    OM_ShowTransactionDetail = 8,
    OM_ShowSystemSetting = 9,
    OM_ShowModifyPwd = 10,
    OM_Logout = 11,
    OM_ViewPushPos = 14,
    OM_ViewReleasingPos = 15,
    OM_ViewRsmSearch = 16,
    OM_CreateFromTemplate = 17,
    OM_EditPosition = 18,
    OM_ViewAddPos = 19,
    OM_MoveBy = 20,
    OM_Resize = 21,
    OM_Close = 22,
    OM_SyncClosed = 23,
    OM_TrayTip = 24,
    OM_StartTimer = 25,
    OM_TrayPopup = 26,
    OM_Minimize = 27,
    OM_Hide = 28,
    OM_CenterShow = 29,
    OM_SearchResume = 30,
    OM_ViewRsmImport = 31,
    OM_AddPosition = 32,
    OM_ShowReleasingPos = 33,
    OM_ViewPausePos = 34,
    OM_ViewStopPos = 35,
    OM_ViewRsmCanRefresh = 36,
    OM_ViewSystemMsg = 37,
    OM_ViewMirt = 38,
    OM_ViewRecruitStatusCount = 39,
    OM_ViewTalentStockRsmCount = 40,
    OM_ShowPage = 41,
    OM_NewRecommendTip = 42,
    OM_UserDataReload = 43,
    OM_ViewRsmShare = 44,
    OM_ViewRecShareRsm = 45,
    OM_ViewTalentStock = 46,
    OM_ViewCanShare = 47,
    OM_ViewFriendPosition = 48,
    OM_ViewShareRecord = 49,
    OM_ViewWebRelated = 50
};

// The pair of ints carried by OM_MoveBy and OM_Resize.
struct ObjMsgPair
{
    int first = 0;
    int second = 0;
};
