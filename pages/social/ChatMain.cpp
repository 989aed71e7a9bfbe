/*
 * Builds the narrow social window and routes what happens in it. Four web panes (friends, groups,
 * sessions, search) call its methods through the script object "social"; menu choices act on the
 * ids those calls stored. Actions travel as a number with a string list: the socialAction signal
 * reaches the chat object first and then socialAction__, which passes the work to conversations,
 * contacts, dialogs or the tray notice. The chat page itself lives in a separate dialog, chatConn,
 * whose connection state comes back through showChatState. The destructor takes these parts down
 * in a fixed order.
 */
#include "pages/social/ChatMain.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/PageContract.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/social/SocialText.h"
#include "pages/social/ZQConn.h"
#include "platform/AppDir.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QGuiApplication>
#include <QCursor>
#include <QDesktopWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <algorithm>


const ChatMain::PaneContract ChatMain::paneContract;
// Shared by all instances: while false, popUp shows no menu, though the show...Menu methods still
// store their selection.
bool ChatMain::popMenus = true;

namespace {

// Why the chat server refused this login's credential, and what to do:
// newer logins of the account took its place, the login has ended, the
// account is closed, or the server does not know the credential.
QString refusedText(const QString& cause)
{
    if (cause == QLatin1String("superseded"))
        return QString::fromUtf8("您的账号在别处登录，聊天已断开。请退出登录后重新登录，再继续收发消息。");
    if (cause == QLatin1String("ended"))
        return QString::fromUtf8("本次登录已结束，聊天已断开。请重新登录，再继续收发消息。");
    if (cause == QLatin1String("closed"))
        return QString::fromUtf8("您的账号已停用，聊天已断开。如有疑问，请联系管理员。");
    // An empty or unknown cause ends here too, so a refusal always has a text to show.
    return QString::fromUtf8("聊天服务不认可本次登录，聊天已断开。请退出登录后重新登录；如仍无法连接，请联系管理员。");
}
const char* const kMenuStyle = "QMenu::item{}QMenu::item:selected{background-color:#d8a36d;}";

// The name becomes the Qt object name, not a caption. Name and style are read as Latin-1, so both
// must stay plain ASCII to come through unchanged.
QPushButton* makeButton(QWidget* parent, const char* name, const QRect& geometry, const char* style)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setStyleSheet(QString::fromLatin1(style));
    return button;
}

} // namespace

// The order matters in places: widgets exist before they are connected, the signal routes stand
// before a pane is loaded, and the chat dialog is made before conversations receives it. Pane
// signals are connected before load() so that the first page load is not missed.
ChatMain::ChatMain(QWidget* parent) : NormalMoveDlg(parent), msgShow(QStringLiteral("msgShow"), nullptr, nullptr)
{
    setObjectName(QStringLiteral("ChatMain"));
    resize(302, 718);
    setWindowIcon(QIcon(QStringLiteral(":/img/Quorlent.ico")));
    setWindowTitle(QString::fromUtf8("社交"));

    miniButton = makeButton(this, "pushButton", QRect(242, 11, 24, 22),
                            "QPushButton {border-image: url(:/img/social/chatmain_mini_n.png);}"
                            "QPushButton:hover {border-image: url(:/img/social/chatmain_mini_f.png);}");
    closeButton = makeButton(this, "pushButton_2", QRect(266, 11, 24, 22),
                             "QPushButton {border-image: url(:/img/social/chatmain_close_n.png);}"
                             "QPushButton:hover {border-image: url(:/img/social/chatmain_close_f.png);}");
    for (QPushButton* b : {miniButton, closeButton}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setIconSize(QSize(24, 22));
    }
    searchButton = makeButton(this, "pushButton_3", QRect(11, 120, 280, 30),
                              "QPushButton {border-image: url(:/img/social/chatmain_search_bk.png);}");
    searchButton->setCursor(Qt::IBeamCursor);
    // Panes 0 to 2 start below the search button, at 150, and the search pane at 120, but all end
    // at the same height: 150 + 515 = 120 + 545 = 665.
    for (int i = 0; i < 4; ++i) {
        panes[i] = new QWebView(this);
        panes[i]->setGeometry(i == 3 ? QRect(11, 120, 280, 545) : QRect(11, 150, 280, 515));
    }
    headButton = makeButton(this, "pushButton_4", QRect(30, 45, 60, 60),
                            "QPushButton {border-image: url(:/img/defaulthead.png);}");
    auto* caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("label"));
    caption->setGeometry(13, 13, 43, 20);
    caption->setPixmap(QPixmap(QStringLiteral(":/img/social/chatmain_txt.png")));
    addFriendButton = makeButton(this, "pushButton_5", QRect(100, 75, 54, 22),
                                 "QPushButton {border-image: url(:/img/social/chatmain_addfriend_n.png);}"
                                 "QPushButton:hover {border-image: url(:/img/social/chatmain_addfriend_f.png);}");
    addFriendButton->setCursor(Qt::PointingHandCursor);
    auto* titleHolder = new QWidget(this);
    titleHolder->setObjectName(QStringLiteral("horizontalLayoutWidget"));
    titleHolder->setGeometry(100, 50, 91, 21);
    auto* titleLayout = new QHBoxLayout(titleHolder);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout"));
    titleLayout->setContentsMargins(0, 0, 0, 0);
    settingsButton = makeButton(this, "pushButton_6", QRect(20, 678, 14, 16),
                                "QPushButton {border-image: url(:/img/social/chatmain_set_n.png);}");
    settingsButton->setCursor(Qt::PointingHandCursor);
    // Created after the panes, so it is stacked above the search pane, which starts at the same
    // height. The edit field and its close button are children and show or hide with it.
    searchBox = new QGroupBox(this);
    searchBox->setObjectName(QStringLiteral("groupBox"));
    searchBox->setGeometry(11, 120, 280, 30);
    searchBox->setStyleSheet(QStringLiteral("QGroupBox {border: none;}"));
    auto* searchBack = new QLabel(searchBox);
    searchBack->setObjectName(QStringLiteral("label_2"));
    searchBack->setGeometry(0, 0, 280, 30);
    searchBack->setPixmap(QPixmap(QStringLiteral(":/img/social/chatmain_search_editbk.png")));
    searchEdit = new QLineEdit(searchBox);
    searchEdit->setObjectName(QStringLiteral("lineEdit"));
    searchEdit->setGeometry(0, 0, 250, 29);
    searchEdit->setFont(QFont(QString(), 12));
    searchEdit->setFrame(false);
    auto* closeSearchButton = makeButton(
        searchBox, "pushButton_7", QRect(254, 7, 16, 16),
        "QPushButton {border-image: url(:/img/social/chatmain_search_editclose.png);}");
    closeSearchButton->setCursor(Qt::PointingHandCursor);
    const char* paneNames[4] = {"web_friend", "web_group", "web_history", "web_search"};

    QFont face = font();
    face.setFamily(QString::fromUtf8("微软雅黑"));
    setFont(face);
    background.load(QStringLiteral(":/img/social/chatmain_bk.png"));
    // A frameless tool window that stays on top has no system frame, so the window draws its own
    // background and buttons; the translucent attribute lets transparent parts of the picture show
    // what lies behind.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);

    connect(miniButton, &QPushButton::clicked, this, &ChatMain::OnMiniSize);
    connect(closeButton, &QPushButton::clicked, this, &ChatMain::OnClose);
    connect(searchButton, &QPushButton::clicked, this, &ChatMain::OnShowSearch);
    connect(addFriendButton, &QPushButton::clicked, this, &ChatMain::OnAddFriend);
    connect(settingsButton, &QPushButton::clicked, this, &ChatMain::OnSet);
    connect(closeSearchButton, &QPushButton::clicked, this, &ChatMain::OnCloseSearch);
    connect(searchEdit, &QLineEdit::textChanged, this, &ChatMain::OnSearchTextChange);

    // Slots run in the order of connection, so the chat object gets each action before this window
    // reacts to it. The message popup is wired to the same two receivers directly, without passing
    // through this window's signal.
    connect(this, &ChatMain::socialAction, &chatObject, &Obj_Social::socialAction);
    connect(this, &ChatMain::socialAction, this, &ChatMain::socialAction__);
    connect(&msgShow, &MsgWnd::socialAction, &chatObject, &Obj_Social::socialAction);
    connect(&msgShow, &MsgWnd::socialAction, this, &ChatMain::socialAction__);
    // These three feed this window's own signal, so their actions reach both receivers above.
    // Connecting them to the receivers as well would deliver each action twice.
    connect(&conversations, &ChatConversations::socialAction, this, &ChatMain::socialAction);
    connect(&contacts, &ChatContactActions::socialAction, this, &ChatMain::socialAction);
    connect(&dialogs, &ChatDialogs::socialAction, this, &ChatMain::socialAction);

    titleLayout->setSpacing(10);
    titleLabel = new QLabel(QStringLiteral("Ombrel"));
    // The user's name as registered: shown as typed, never as markup.
    titleLabel->setTextFormat(Qt::PlainText);
    QFont titleFont = titleLabel->font();
    titleFont.setPointSize(12);
    titleFont.setWeight(75);
    titleLabel->setFont(titleFont);
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::white);
    titleLabel->setPalette(palette);
    // The same palette is used again for the search field, now with dark gray text; the title
    // keeps the copy it was given before.
    palette.setColor(QPalette::Text, Qt::darkGray);
    searchEdit->setPalette(palette);
    titleLayout->addWidget(titleLabel);

    statusButton = new QPushButton;
    statusButton->setCursor(Qt::PointingHandCursor);
    statusButton->setFixedSize(14, 14);
    setStatusLook("chatmain_status_online.png");
    connect(statusButton, &QPushButton::clicked, this, &ChatMain::OnPopMenu);
    titleLayout->addWidget(statusButton);
    titleLayout->setSizeConstraint(QLayout::SetFixedSize);

    OnCloseSearch();

    // Builds a menu from label and slot pairs; a null label gives a separator. The actions belong
    // to this window, but the menu has no parent and is deleted in the destructor.
    auto menu = [this](std::initializer_list<std::pair<const char*, void (ChatMain::*)()>> items) {
        auto* m = new QMenu;
        m->setStyleSheet(QString::fromLatin1(kMenuStyle));
        for (const auto& item : items) {
            if (!item.first) {
                m->addSeparator();
                continue;
            }
            auto* action = new QAction(QString::fromUtf8(item.first), this);
            connect(action, &QAction::triggered, this, item.second);
            m->addAction(action);
        }
        return m;
    };
    statusMenu = menu({{"我在线上", &ChatMain::OnSetLine}, {"离线", &ChatMain::OnSetOutLine}});
    // The icons go by position, so the online entry must stay first and the offline entry second.
    statusMenu->actions().at(0)->setIcon(QIcon(QStringLiteral(":/img/social/chatmain_status_online.png")));
    statusMenu->actions().at(1)->setIcon(QIcon(QStringLiteral(":/img/social/chatmain_status_outline.png")));
    friendMenu = menu({{"发送消息", &ChatMain::OnSendMsg_f},
                       {"分享简历", &ChatMain::OnShareRsm_f},
                       {"查看资料", &ChatMain::OnLook_f},
                       {"消息记录", &ChatMain::OnMsgHis_f},
                       {nullptr, nullptr},
                       {"删除好友", &ChatMain::OnDelFriend_f},
                       {"屏蔽TA", &ChatMain::OnShield_f}});
    groupMenu = menu({{"发送消息", &ChatMain::OnSendMsg_G},
                      {"添加成员", &ChatMain::OnAddMember_G},
                      {"消息记录", &ChatMain::OnMsgHis_G},
                      {nullptr, nullptr},
                      {"群管理", &ChatMain::OnGroupMgr_G},
                      {"退出群", &ChatMain::OnExit_G}});
    memberMenu = menu({{"从本群中删除", &ChatMain::OnDelFromGroup}});
    msgShow.hide();

    // The chat object must know its web view before anything calls the page, so the view is
    // registered as views[0] as soon as the dialog exists. The destructor deletes the dialog
    // explicitly.
    chatConn = new ZQConn(QStringLiteral("chatDialog"), 833, 510, &chatObject);
    chatObject.views[0] = chatConn->view;
    chatConn->hide();
    chatObject.setOwner(this);
    conversations.setChatDialog(chatConn);
    // Asked with the other pages before a quit or a logout (typed text).
    AppContext::instance().registerPageObject(QStringLiteral("chatWindow"), &chatObject, false);

    const QString base = platform::appDirPath() + QStringLiteral("/html/");
    // These arrays and paneNames run in parallel: index i describes pane i + 1. For example, index
    // 1 is groupList, web_group, populateJavaScriptWindowObject2 and LoadFinished2. A reordering
    // has to touch all of them.
    const char* keys[4] = {"friendlst", "groupList", "chatSessionList", "searchfriendLst"};
    void (ChatMain::*exposers[4])() = {
        &ChatMain::populateJavaScriptWindowObject1, &ChatMain::populateJavaScriptWindowObject2,
        &ChatMain::populateJavaScriptWindowObject3, &ChatMain::populateJavaScriptWindowObject4};
    void (ChatMain::*loaded[4])(bool) = {&ChatMain::LoadFinished1, &ChatMain::LoadFinished2, &ChatMain::LoadFinished3,
                                         &ChatMain::LoadFinished4};
    for (int i = 0; i < 4; ++i) {
        QWebView* view = panes[i];
        view->setObjectName(QString::fromLatin1(paneNames[i]));
        view->setAcceptDrops(false);
        view->setLayoutDirection(Qt::LeftToRight);
        view->setAutoFillBackground(false);
        view->setContextMenuPolicy(Qt::NoContextMenu);
        PageScripts::watch(view->page());
        // WebKit clears the script window object whenever a page is loaded anew, and added objects
        // go with it. Adding "social" on this signal puts it back before the page's own scripts
        // run.
        connect(view->page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this, exposers[i]);
        connect(view->page()->mainFrame(), &QWebFrame::loadFinished, this, loaded[i]);
        view->load(QUrl::fromLocalFile(base + AppContext::instance().viewHtml(QString::fromLatin1(keys[i]))));
    }

    switchPane(1);

    move(QApplication::desktop()->width() - width(), 50);
    // Only the button's look is set from the stored state: empty or "0" looks online, any other
    // value offline. No login or logout is started here.
    QString state = DataCenterOpt::instance()->getPersonalConfig(QStringLiteral("zq_default_state"));
    setStatusLook(state.isEmpty() || state == QLatin1String("0") ? "chatmain_status_online.png"
                                                                 : "chatmain_status_outline.png");
}

// Placement happens on the first show only, so a window the user has moved stays where it was put
// when it is hidden and shown again.
void ChatMain::showEvent(QShowEvent* e)
{
    if (!placed) {
        placed = true;
        // At the desktop's right edge, below the main window's title
        // buttons where it would cover them (a main window not maximised).
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        // QRect::right() is the last pixel inside, hence the + 1. With an area 1920 wide starting
        // at 0, the window, 302 wide, gets x = 1919 + 1 - 302 = 1618.
        QRect at(QPoint(area.right() + 1 - width(), area.top() + 50), size());
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The main window is found by its class name through the meta-object, so this code
            // needs no header of it. Hidden and minimised windows cover nothing and are passed
            // over.
            if (!w->inherits("MainWnd") || !w->isVisible() || w->isMinimized())
                continue;
            const QRect main = w->frameGeometry();
            // The title buttons are taken as the rightmost 171 by 32 pixels of the frame. With the
            // frame's right at 1699 and top at 40, they span x 1529 to 1699 and y 40 to 71; a
            // window at 1618, 50 overlaps them and moves down to 71 + 4 = 75.
            const QRect buttons(main.right() - 170, main.top(), 171, 32);
            if (!at.intersects(buttons))
                continue;
            at.moveTop(buttons.bottom() + 4);
            if (at.bottom() > area.bottom()) // no room below: beside them instead
                at.moveTopRight(QPoint(buttons.left() - 4, area.top() + 50));
        }
        move(at.topLeft());
    }
    QWidget::showEvent(e);
}

// The order is deliberate: the chat object is unregistered first, then the kept dialogs, the
// worker and the chat dialog go, all while the members they use still exist. Members are destroyed
// only after this body ends.
ChatMain::~ChatMain()
{
    // Removed only if the entry is still this window's object, so a registration made since by
    // another window is left in place.
    if (AppContext::instance().registeredPageObject(QStringLiteral("chatWindow")) == &chatObject)
        AppContext::instance().removePageObject(QStringLiteral("chatWindow"));
    dialogs.closeAll();
    trayNotice.hide();
    chatObject.stopWorker();
    // The chat page logs out as its dialog goes.
    delete chatConn;
    chatConn = nullptr;
    // Panes still loading are cut off quietly.
    for (QWebView* view : panes) {
        if (view)
            PageScripts::retire(view->page(), this);
    }
    // The list held the chat dialog's view, which must not be reached through it once that dialog
    // is deleted.
    chatObject.views.clear();
    // The menus were made without a parent, so nothing else deletes them.
    delete statusMenu;
    delete friendMenu;
    delete groupMenu;
    delete memberMenu;
}

// Panes are numbered from 1 here but stored from 0; any number outside 1 to 4 gives null, which
// callers use as "no pane".
QWebView* ChatMain::pane(int index) const
{
    return index >= 1 && index <= 4 ? panes[index - 1] : nullptr;
}

QWebFrame* ChatMain::paneFrame(int index) const
{
    QWebView* view = pane(index);
    return view ? view->page()->mainFrame() : nullptr;
}

QString ChatMain::statusLook() const
{
    return statusButton->styleSheet();
}

QString ChatMain::title() const
{
    return titleLabel->text();
}

void ChatMain::setStatusLook(const char* picture)
{
    // The argument is a file name under the social image folder. The whole style sheet is
    // replaced, and statusLook returns exactly this text.
    statusButton->setStyleSheet(
        QStringLiteral("QPushButton {border-image: url(:/img/social/%1);}").arg(QString::fromLatin1(picture)));
}

void ChatMain::populateJavaScriptWindowObject1()
{
    // Makes this window callable from the pane's scripts under the name the pages use; the same
    // name serves all four panes.
    paneFrame(1)->addToJavaScriptWindowObject(QStringLiteral("social"), this);
}
void ChatMain::populateJavaScriptWindowObject2()
{
    paneFrame(2)->addToJavaScriptWindowObject(QStringLiteral("social"), this);
}
void ChatMain::populateJavaScriptWindowObject3()
{
    paneFrame(3)->addToJavaScriptWindowObject(QStringLiteral("social"), this);
}
void ChatMain::populateJavaScriptWindowObject4()
{
    paneFrame(4)->addToJavaScriptWindowObject(QStringLiteral("social"), this);
}

// A failed load asks for nothing. Action 0 has no case in socialAction__, so it is meant for the
// chat object, while 11 and 12 also set the head picture and the title here.
void ChatMain::LoadFinished1(bool bSucc)
{
    if (!bSucc)
        return;
    emit socialAction(0, QStringList());
    const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord();
    // Without a login record an empty string is sent, not an empty list: action 11 then falls back
    // to the default picture, and action 12 looks the name up again.
    emit socialAction(11, QStringList{user ? qk::toQString(user->user.userInfoVo.photo) : QString()});
    emit socialAction(
        12, QStringList{user ? fromRecordTextToQString(qk::colleagueName(user->user.userInfoVo)) : QString()});
}
void ChatMain::LoadFinished2(bool bSucc)
{
    if (bSucc)
        emit socialAction(1, QStringList());
}
void ChatMain::LoadFinished3(bool bSucc)
{
    if (bSucc)
        emit socialAction(2, QStringList());
}
void ChatMain::LoadFinished4(bool) {}

void ChatMain::switchPane(int index)
{
    // Leaving early keeps previousPane intact. From pane 2, opening search gives previous 2 and
    // current 4; opening search again changes nothing, so closing it still returns to pane 2.
    if (index == currentPane)
        return;
    previousPane = currentPane;
    currentPane = index;
    for (QWebView* view : panes)
        view->hide();
    // All panes are hidden first, so at most one shows; a number without a pane leaves them all
    // hidden.
    if (QWebView* view = pane(index))
        view->show();
}

void ChatMain::showFriendList()
{
    switchPane(1);
}
void ChatMain::showGroupList()
{
    switchPane(2);
}
void ChatMain::showChatSession()
{
    switchPane(3);
}

void ChatMain::OnShowSearch()
{
    searchBox->show();
    // Search starts with an empty field each time it is opened.
    searchEdit->clear();
    searchButton->hide();
    switchPane(4);
}

void ChatMain::OnCloseSearch()
{
    searchBox->hide();
    searchButton->show();
    switchPane(previousPane);
}

void ChatMain::closeSearch()
{
    OnCloseSearch();
}

void ChatMain::OnSearchTextChange(QString) {}

void ChatMain::popUp(QMenu* menu)
{
    // popup() returns at once and the choice arrives later as a slot call. That is why callers
    // store the selected ids in fields before coming here.
    if (popMenus)
        menu->popup(QCursor::pos());
}

void ChatMain::showFriendMenu(QString p1)
{
    // Friends and groups share selectedId; the menu opened last decides which kind of id it holds.
    // It is kept as UTF-8 and turned back with fromUtf8 in the slots.
    selectedId = p1.toUtf8();
    popUp(friendMenu);
}

bool ChatMain::adminOf(const QString& groupId) const
{
    // Judged by the chat object's current group list, so a group not in it counts as not
    // administered. The local copy makes both iterators belong to the same list.
    const QVector<ChatGroupRecord> groups = chatObject.groupList();
    return std::any_of(groups.begin(), groups.end(), [&](const ChatGroupRecord& g) {
        return qk::toQString(g.id) == groupId && qk::toQString(g.owner) == social::loginUserId();
    });
}

void ChatMain::showGroupListMenu(QString p1)
{
    selectedId = p1.toUtf8();
    // The admin's actions are offered to the admin only.
    for (QAction* action : groupMenu->actions())
        if (action->text() == QString::fromUtf8("群管理"))
            action->setVisible(adminOf(p1));
    popUp(groupMenu);
}

void ChatMain::showGrpContextMenu(QString p1, QString p2, QString p3)
{
    // Only the admin removes members.
    selectedMemberId.clear();
    if (!adminOf(p3))
        return;
    selectedMemberId = p1.toUtf8();
    selectedMemberName = p2.toUtf8();
    // The third argument is the group; it replaces any friend or group id selected before, and
    // OnDelFromGroup reads it together with the member id.
    selectedId = p3.toUtf8();
    popUp(memberMenu);
}

void ChatMain::OnPopMenu()
{
    popUp(statusMenu);
}

void ChatMain::OnSetLine()
{
    // The look changes at once, ahead of the connection's answer; showChatState sets it again with
    // each state that is reported.
    setStatusLook("chatmain_status_online.png");
    chatConn->OnLogin();
}

void ChatMain::OnSetOutLine()
{
    setStatusLook("chatmain_status_outline.png");
    chatConn->OnLogout();
}

void ChatMain::OnSetHide()
{
    setStatusLook("chatmain_status_hide.png");
}

void ChatMain::OnSetBusying()
{
    setStatusLook("chatmain_status_busy.png");
}

void ChatMain::OnClose()
{
    // Closing only hides the window: the panes, the chat dialog and its connection stay alive, as
    // with minimising.
    hide();
}

void ChatMain::OnMiniSize()
{
    hide();
}

void ChatMain::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The picture is scaled to the window's current size, so it fills the window whatever its own
    // dimensions.
    p.drawPixmap(QRect(0, 0, width(), height()), background);
}

// --- conversations (ChatConversations) ----------------------------------------------

void ChatMain::showChatDlg(QString p2)
{
    conversations.openPerson(p2);
}

void ChatMain::showChatGrpDlg(QString p1)
{
    conversations.openGroup(p1);
}

void ChatMain::OnSendMsg_f()
{
    showChatDlg(QString::fromUtf8(selectedId));
}

void ChatMain::OnSendMsg_G()
{
    showChatGrpDlg(QString::fromUtf8(selectedId));
}

void ChatMain::OnSendNotice_G() {}

void ChatMain::OnSendGroupNty(QString positionId)
{
    // Runs modally, so this returns only once the notice dialog is closed or could not be
    // prepared.
    dialogs.openGroupNotice(positionId);
}

void ChatMain::OnGroupNtyRec(QStringList lst)
{
    conversations.recordGroupNotice(lst);
}

void ChatMain::LoadGroupNtyRec(QString p1)
{
    conversations.loadGroupNotices(p1);
}

// --- social actions -----------------------------------------------------------------

void ChatMain::socialAction__(quint32 a, QStringList param)
{
    // Each action checks its own number of values and is ignored when that differs: action 9 with
    // one id opens the group, with none or two it does nothing here. Unknown numbers fall through
    // to the default, as the chat object may handle them.
    const int count = param.size();
    const QString first = param.value(0);
    switch (a) {
    case 4:
        // Two values are required, but only the first is used here.
        if (count == 2)
            contacts.askFriend(first);
        break;
    case 5:
        if (count == 2)
            contacts.agreeFriend(first);
        break;
    case 6:
        if (count == 1)
            contacts.rejectFriend(first);
        break;
    case 7:
    // Both actions open the person's conversation in the same way.
    case 8:
        if (count == 1)
            showChatDlg(first);
        break;
    case 9:
        if (count == 1)
            showChatGrpDlg(first);
        break;
    case 10:
        if (count == 1)
            ShowFriendInfo(first);
        break;
    case 11: {
        // A missing or empty picture address gives the default head instead of a blank button.
        const QString url = count == 1 && !first.isEmpty() ? first : QStringLiteral(":/img/defaulthead.png");
        headButton->setStyleSheet(QStringLiteral("QPushButton {border-image: url(%1);}").arg(url));
        break;
    }
    case 12: {
        QString name = count == 1 ? first : QString();
        // An empty name is looked up in the login record; if there is no record either, the title
        // becomes empty.
        if (name.isEmpty()) {
            if (const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord())
                name = fromRecordTextToQString(qk::colleagueName(user->user.userInfoVo));
        }
        titleLabel->setText(name);
        break;
    }
    case 13:
        if (count == 2)
            trayNotice.start(first, param.at(1));
        break;
    case 14: trayNotice.stop(); break;
    case 15:
        if (count == 1)
            OnSendGroupNty(first);
        break;
    case 16: OnGroupNtyRec(param); break;
    case 17: OnAddFriend(); break;
    case 18:
        // The five values are friend id, name, position name, position id and company id, in this
        // order. The friend id is used twice, as the message's key and as its frdid value.
        if (count == 5) {
            SocialActionParam released;
            released.kind = 7;
            released.key = first;
            released.values[QStringLiteral("name")] = param.at(1);
            released.values[QStringLiteral("frdid")] = first;
            released.values[QStringLiteral("posname")] = param.at(2);
            released.values[QStringLiteral("posid")] = param.at(3);
            released.values[QStringLiteral("comid")] = param.at(4);
            msgShow.addMessage(released);
        }
        break;
    case 19:
        if (count == 3)
            conversations.membersAdded(first, param.at(1), param.at(2));
        break;
    case 20:
        // The user changed the group at the platform: its room tells the
        // other members, and its open conversation here follows.
        if (count == 1) {
            // Both steps use the same group id and need exactly one value.
            chatObject.callChatPage(Obj_Social::contract.tellGroupChanged, {first});
            conversations.refreshGroup(first);
        }
        break;
    default: break;
    }
}

// Keeps the last state in linkState to tell a new refusal from a repeated one. Refused then
// offline stays "refused", so another refusal right after gives no second warning; a state such as
// "connecting" in between resets this, and the next refusal warns again.
void ChatMain::showChatState(const QString& state, const QString& cause)
{
    if (state == QLatin1String("refused") && linkState != state) {
        // The chat server no longer takes this login's credential: the
        // user hears it once, why, and what to do (after the page's call).
        refusal = refusedText(cause);
        // The text is copied into the lambda, so a later change of refusal cannot alter it. With
        // this window as the context object, the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [text = refusal] { MsgBox::showWarning(text); });
    }
    // Gone offline after a refusal, the button still says why.
    const bool refused = state == QLatin1String("refused")
                         || (state == QLatin1String("offline") && linkState == QLatin1String("refused"));
    linkState = refused ? QStringLiteral("refused") : state;
    if (state == QLatin1String("online")) {
        setStatusLook("chatmain_status_online.png");
        statusButton->setToolTip(QString::fromUtf8("在线"));
    } else if (state == QLatin1String("offline") || state == QLatin1String("refused")) {
        setStatusLook("chatmain_status_outline.png");
        statusButton->setToolTip(refused ? refusal : QString::fromUtf8("离线"));
    } else {
        // Any state other than online, offline and refused looks busy; only the tooltip tells a
        // first connection from a reconnection.
        setStatusLook("chatmain_status_busy.png");
        statusButton->setToolTip(state == QLatin1String("connecting")
                                     ? QString::fromUtf8("正在连接聊天服务…")
                                     : QString::fromUtf8("与聊天服务的连接断开，正在重连…"));
    }
}

// --- dialogs and contact changes (ChatDialogs, ChatContactActions) ------------------

void ChatMain::ShowFriendInfo(QString p1)
{
    dialogs.openFriendInfo(p1);
}

void ChatMain::createChatGroup()
{
    dialogs.openCreateGroup();
}

void ChatMain::OnShareRsm_f()
{
    chatObject.shareResume(QString::fromUtf8(selectedId));
}

void ChatMain::OnLook_f()
{
    ShowFriendInfo(QString::fromUtf8(selectedId));
}

void ChatMain::OnMsgHis_f()
{
    // A person's history needs both ids, the user as owner and the friend as peer.
    dialogs.openHistory(social::loginUserId(), QString::fromUtf8(selectedId));
}

void ChatMain::OnMsgHis_G()
{
    // A group's history is kept under the group's id, with no peer.
    dialogs.openHistory(QString::fromUtf8(selectedId), QString());
}

void ChatMain::OnDelFriend_f()
{
    contacts.deleteFriend(QString::fromUtf8(selectedId));
}

void ChatMain::OnShield_f()
{
    contacts.block(QString::fromUtf8(selectedId));
}

void ChatMain::OnAddMember_G()
{
    dialogs.openAddMember(QString::fromUtf8(selectedId));
}

void ChatMain::OnGroupMgr_G()
{
    // The owner check is made again inside openGroupManager, so hiding the menu entry is not the
    // only guard.
    dialogs.openGroupManager(QString::fromUtf8(selectedId));
}

void ChatMain::OnExit_G()
{
    contacts.leaveGroup(QString::fromUtf8(selectedId));
}

void ChatMain::OnDelFromGroup()
{
    // Empty when no member was selected or the last request came from someone who is not the
    // group's admin.
    if (selectedMemberId.isEmpty())
        return;
    contacts.removeMember(QString::fromUtf8(selectedId), QString::fromUtf8(selectedMemberId), selectedMemberName);
}

void ChatMain::OnAddFriend()
{
    // Reached from the button and from social action 17 alike; the same kept dialog is shown
    // again.
    dialogs.openSearchFriend();
}

void ChatMain::OnSet()
{
    dialogs.openSettings();
}
