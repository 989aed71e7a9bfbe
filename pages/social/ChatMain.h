#pragma once
#include "app/framework/PageContract.h"
#include "app/widgets/NormalMoveDlg.h"
#include "pages/social/ChatContactActions.h"
#include "pages/social/ChatConversations.h"
#include "pages/social/ChatDialogs.h"
#include "pages/social/ChatTrayNotice.h"
#include "pages/social/MsgWnd.h"
#include "pages/social/Obj_Social.h"

#include <QByteArray>
#include <QPixmap>
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWebFrame;
class QWebView;
class ZQConn;

// The chat main window: the friend, group, conversation and search panes,
// the user's picture, name and chat status, and the hidden chat page that
// carries the messages. Built once, hidden, after an online login. The
// panes' scripts, the chat page object and the menus call its slots; the
// work behind them is done by its parts: the conversations on the chat page
// (ChatConversations), friend and group changes (ChatContactActions), the
// social dialogs (ChatDialogs) and the tray notice (ChatTrayNotice).
class ChatMain : public NormalMoveDlg
{
    Q_OBJECT
public:
    // What the four pane pages offer the chat page object (their script
    // object is this window, "social").
    struct PaneContract : PageContract
    {
        PaneContract()
            : PageContract({}, "social",
                           {"friendlst.html", "groupList.html", "chatSessionList.html", "searchfriendLst.html"})
        {
        }
        const PageFunction setData{this, "setData"};
        // Why the platform's friends or groups are not listed.
        const PageFunction setNote{this, "setNote", {0, 1, 3}};
    };
    static const PaneContract paneContract;

    explicit ChatMain(QWidget* parent = nullptr);
    ~ChatMain() override;

    // The pane views: 1 friends, 2 groups, 3 conversations, 4 search.
    QWebView* pane(int index) const;
    QWebFrame* paneFrame(int index) const;
    int shownPane() const { return currentPane; }
    int lastPane() const { return previousPane; }
    QString statusLook() const;
    // The chat connection's state as the chat page last told it, shown by
    // the status button (picture and tip).
    QString chatState() const { return linkState; }
    void showChatState(const QString& state, const QString& cause = QString());

    QString title() const;
    ZQConn* connection() const { return chatConn; }
    ChatConversations& openConversations() { return conversations; }
    Obj_Social& chatPageObject() { return chatObject; }
    MsgWnd& popup() { return msgShow; }
    QSystemTrayIcon* tray() const { return trayNotice.icon(); }
    bool trayNoticeOn() const { return trayNotice.on(); }
    // The kept dialog of a social view; null before its first opening.
    HtmlWidgetModel* pageDialog(const QString& viewKey) const { return dialogs.pageDialog(viewKey); }
    // The tray notice's timers: the blink and the check for the cursor.
    QTimer& trayBlinkTimer() { return trayNotice.blink(); }
    QTimer& trayMouseTimer() { return trayNotice.mouseCheck(); }
    QString selection() const { return QString::fromUtf8(selectedId); }
    QString selectedMember() const { return QString::fromUtf8(selectedMemberId); }
    QString selectedMemberLabel() const { return QString::fromUtf8(selectedMemberName); }
    // The menus a pane page pops up (their actions are the items).
    QMenu* friendContextMenu() const { return friendMenu; }
    QMenu* groupContextMenu() const { return groupMenu; }
    QMenu* memberContextMenu() const { return memberMenu; }
    QMenu* statusContextMenu() const { return statusMenu; }
    // Pop-up menus open without waiting; tests keep them shut.
    static bool popMenus;

    QByteArray selectedId;
    QByteArray selectedMemberId;
    QByteArray selectedMemberName;

signals:
    void socialAction(quint32 a, QStringList param);

public slots:
    void socialAction__(quint32 a, QStringList param);
    void populateJavaScriptWindowObject1();
    void populateJavaScriptWindowObject2();
    void populateJavaScriptWindowObject3();
    void populateJavaScriptWindowObject4();
    void LoadFinished1(bool bSucc);
    void LoadFinished2(bool bSucc);
    void LoadFinished3(bool bSucc);
    void LoadFinished4(bool bSucc);
    void showFriendList();
    void showChatSession();
    void showGroupList();
    void showFriendMenu(QString p1);
    void showGroupListMenu(QString p1);
    void showGrpContextMenu(QString p1, QString p2, QString p3);
    void closeSearch();
    void ShowFriendInfo(QString p1);
    void createChatGroup();
    void showChatDlg(QString p2);
    void showChatGrpDlg(QString p1);
    void LoadGroupNtyRec(QString p1);
    void OnGroupNtyRec(QStringList lst);
    void OnClose();
    void OnMiniSize();
    void OnPopMenu();
    void OnSetLine();
    void OnSetOutLine();
    void OnSetHide();
    void OnSetBusying();
    void OnSendMsg_f();
    void OnShareRsm_f();
    void OnLook_f();
    void OnMsgHis_f();
    void OnDelFriend_f();
    void OnShield_f();
    void OnSendMsg_G();
    void OnSendNotice_G();
    void OnSendGroupNty(QString positionId);
    void OnAddMember_G();
    void OnMsgHis_G();
    void OnGroupMgr_G();
    void OnExit_G();
    void OnDelFromGroup();
    void OnAddFriend();
    void OnSet();
    void OnShowSearch();
    void OnCloseSearch();
    void OnSearchTextChange(QString text);

protected:
    void paintEvent(QPaintEvent* e) override;
    // Placed at its first showing where it covers none of the main
    // window's title buttons.
    void showEvent(QShowEvent* e) override;

private:
    void switchPane(int index);
    void setStatusLook(const char* picture);
    void popUp(QMenu* menu);
    // Whether the user is the group's admin (its owner), by the groups as last read.
    bool adminOf(const QString& groupId) const;

    QLabel* titleLabel = nullptr;
    QPixmap background;
    QMenu* statusMenu = nullptr;
    QMenu* friendMenu = nullptr;
    QMenu* groupMenu = nullptr;
    QMenu* memberMenu = nullptr;
    QPushButton* statusButton = nullptr;
    MsgWnd msgShow;
    int currentPane = 0;
    int previousPane = 0;
    Obj_Social chatObject;
    ChatConversations conversations{chatObject, msgShow};
    ChatContactActions contacts{chatObject, msgShow};
    ChatDialogs dialogs{chatObject};
    ChatTrayNotice trayNotice{msgShow};
    ZQConn* chatConn = nullptr;
    bool placed = false;
    QString linkState;
    QString refusal; // what the last refusal said

    QPushButton* miniButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* searchButton = nullptr;
    QPushButton* headButton = nullptr;
    QPushButton* addFriendButton = nullptr;
    QPushButton* settingsButton = nullptr;
    QGroupBox* searchBox = nullptr;
    QLineEdit* searchEdit = nullptr;
    QWebView* panes[4] = {nullptr, nullptr, nullptr, nullptr};
};
