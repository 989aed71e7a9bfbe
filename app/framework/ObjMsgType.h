#pragma once
#include "app/framework/HandOverMark.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <variant>

// Page-object messages: what a page object asks of the windows around it
// through its signal ObjMsg. Receivers in routing order: the main view (the
// hub), the hosting page dialog, the page host; the main view passes what it
// does not handle on to the main window.
enum ObjMsgType {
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
    OM_ViewWebRelated = 50,
    // The header's figures (balance, unread messages) changed: the main
    // window reads them again now, not at its next periodic read.
    OM_RefreshStatus = 51
};

// The data of the kinds that carry some, one type per kind. The message
// holds it by value: nobody frees anything, and a message queued from a
// worker thread carries its own copy.
struct RegisteredAccount // OM_Register: fills the login form
{
    QString userName;
    QString password;
};
struct MoveBy // OM_MoveBy: move the page dialog by this step
{
    int dx = 0;
    int dy = 0;
};
struct PageSize // OM_Resize: fit the page dialog to a page of this size
{
    int width = 0;
    int height = 0;
};
struct TrayTip // OM_TrayTip: the tray icon's tool tip
{
    QString text;
};
struct TrayPopup // OM_TrayPopup: lines of the tray pop-up
{
    QStringList lines;
};
struct ShowPage // OM_ShowPage: the page of the sender's view to show
{
    int index = 0;
};
struct RecommendTip // OM_NewRecommendTip: the recommendation key
{
    QString key;
};

// One message: its number and, for the kinds above, their data. A message
// of such a kind without its data is ignored by its receiver. Numbers
// without a kind (12, 13, above 51) pass through the routing unchanged.
class ObjMessage
{
public:
    ObjMessage() = default;
    ObjMessage(ObjMsgType type) : m_type(type) {}
    explicit ObjMessage(int type) : m_type(type) {}
    ObjMessage(RegisteredAccount data) : m_type(OM_Register), m_data(std::move(data)) {}
    ObjMessage(MoveBy data) : m_type(OM_MoveBy), m_data(data) {}
    ObjMessage(PageSize data) : m_type(OM_Resize), m_data(data) {}
    ObjMessage(TrayTip data) : m_type(OM_TrayTip), m_data(std::move(data)) {}
    ObjMessage(TrayPopup data) : m_type(OM_TrayPopup), m_data(std::move(data)) {}
    ObjMessage(ShowPage data) : m_type(OM_ShowPage), m_data(data) {}
    ObjMessage(RecommendTip data) : m_type(OM_NewRecommendTip), m_data(std::move(data)) {}
    // A copy reads a message that may have been handed over: it sees the
    // hand-over first (type() does), then copies the data.
    ObjMessage(const ObjMessage& other) : m_type(other.type()), m_data(other.m_data), m_handOver(other.m_handOver) {}
    ObjMessage& operator=(const ObjMessage& other)
    {
        m_type = other.type();
        m_data = other.m_data;
        m_handOver = other.m_handOver;
        return *this;
    }

    int type() const
    {
        m_handOver.seen();
        return m_type;
    }
    // The data when the message carries a T, else null.
    template <class T>
    const T* data() const
    {
        m_handOver.seen();
        return std::get_if<T>(&m_data);
    }

private:
    int m_type = -1;
    std::variant<std::monostate, RegisteredAccount, MoveBy, PageSize, TrayTip, TrayPopup, ShowPage, RecommendTip>
        m_data;
    // Last, so that a copy is marked complete after its data.
    HandOverMark m_handOver;
};

Q_DECLARE_METATYPE(ObjMessage)
