#include "pages/social/ChatMain.h"

#include "app/framework/AppContext.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/PageContract.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/LoginUserRecord.h"
#include "convert/RecordText.h"
#include "convert/SearchRecords.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/social/Obj_AddGroupMem.h"
#include "pages/social/Obj_ChatHistory.h"
#include "pages/social/Obj_CreateGroup.h"
#include "pages/social/Obj_FriendInfo.h"
#include "pages/social/Obj_GroupMgr.h"
#include "pages/social/Obj_GroupNty.h"
#include "pages/social/Obj_SearchFriend.h"
#include "pages/social/Obj_SocialSet.h"
#include "pages/social/ChatRecords.h"
#include "pages/social/SocialText.h"
#include "pages/social/ZQConn.h"
#include "platform/AppDir.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QDesktopWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>


const ChatMain::PaneContract ChatMain::paneContract;
bool ChatMain::popMenus = true;
bool ChatMain::blinkPhase = true;

namespace {

const char* const kMenuStyle = "QMenu::item{}QMenu::item:selected{background-color:#d8a36d;}";

// A conversation asked for is shown in front, also when its window was
// open already behind another one (a resume's 在线沟通 again).
void bringForward(QWidget* window)
{
    window->showNormal();
    window->raise();
    window->activateWindow();
}

QPushButton* makeButton(QWidget* parent, const char* name, const QRect& geometry, const char* style)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setStyleSheet(QString::fromLatin1(style));
    return button;
}

QString loginUserId()
{
    const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord();
    return user ? qk::toQString(user->user.id) : QString();
}

QString quotedList(const QStringList& rows)
{
    return QLatin1Char('[') + rows.join(QLatin1Char(',')) + QLatin1Char(']');
}

// A group's members as the chat page lists them (a list of rows), under
// the one name each goes by; photos gets each member's picture.
QString memberListText(const ChatGroupRecord& group, QMap<QString, QString>* photos)
{
    QStringList members;
    for (const FriendRecord& m : group.members) {
        const QString photo = social::memberPortrait(m);
        if (photos)
            (*photos)[qk::toQString(m.accountId)] = photo;
        FormatStr_ListLine row;
        row.addField(QStringLiteral("photo"), photo, true);
        row.addField(QStringLiteral("memberName"), social::displayName(m), true);
        row.addField(QStringLiteral("memberId"), m.accountId, true);
        row.format();
        members << row.text;
    }
    return quotedList(members);
}

// The conversation's records for the chat page: its unread messages, then
// the user's own that the chat server has not taken yet (they show as not
// sent until it has).
QString conversationRecords(Obj_Social& chat, const QString& id, const QString& ownId,
                            const std::function<QString(const ChatHistoryRecord&)>& photoOf)
{
    QVector<ChatHistoryRecord> unread;
    DataCenterOpt::instance()->getUnreadChatRecords(id, ownId, unread);
    QStringList records;
    for (const ChatHistoryRecord& r : unread)
        records << social::chatRecordRow(r, photoOf(r));
    FriendInfoRecord self;
    if (const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord())
        self.userInfoVo.photo = user->user.userInfoVo.photo;
    const QString ownPicture = social::profilePortrait(self);
    for (const auto& pending : chat.unsentIn(id))
        records << social::chatRecordRow(pending.second, ownPicture, pending.first);
    return quotedList(records);
}

} // namespace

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
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);

    connect(miniButton, &QPushButton::clicked, this, &ChatMain::OnMiniSize);
    connect(closeButton, &QPushButton::clicked, this, &ChatMain::OnClose);
    connect(searchButton, &QPushButton::clicked, this, &ChatMain::OnShowSearch);
    connect(addFriendButton, &QPushButton::clicked, this, &ChatMain::OnAddFriend);
    connect(settingsButton, &QPushButton::clicked, this, &ChatMain::OnSet);
    connect(closeSearchButton, &QPushButton::clicked, this, &ChatMain::OnCloseSearch);
    connect(searchEdit, &QLineEdit::textChanged, this, &ChatMain::OnSearchTextChange);

    connect(this, &ChatMain::socialAction, &chatObject, &Obj_Social::socialAction);
    connect(this, &ChatMain::socialAction, this, &ChatMain::socialAction__);
    connect(&msgShow, &MsgWnd::socialAction, &chatObject, &Obj_Social::socialAction);
    connect(&msgShow, &MsgWnd::socialAction, this, &ChatMain::socialAction__);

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

    chatConn = new ZQConn(QStringLiteral("chatDialog"), 833, 510, &chatObject);
    chatObject.views[0] = chatConn->view;
    chatConn->hide();
    chatObject.setOwner(this);

    const QString base = platform::appDirPath() + QStringLiteral("/html/");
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
        connect(view->page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this, exposers[i]);
        connect(view->page()->mainFrame(), &QWebFrame::loadFinished, this, loaded[i]);
        view->load(QUrl::fromLocalFile(base + AppContext::instance().viewHtml(QString::fromLatin1(keys[i]))));
    }

    switchPane(1);
    trayIcon = new QSystemTrayIcon(this);
    connect(&blinkTimer, &QTimer::timeout, this, &ChatMain::OnTrayShow);
    connect(&mouseCheckTimer, &QTimer::timeout, this, &ChatMain::OnMouseCheck);
    connect(trayIcon, &QSystemTrayIcon::activated, this, &ChatMain::TrayIconActivated);

    move(QApplication::desktop()->width() - width(), 50);
    QString state = DataCenterOpt::instance()->getPersonalConfig(QStringLiteral("zq_default_state"));
    setStatusLook(state.isEmpty() || state == QLatin1String("0") ? "chatmain_status_online.png"
                                                                 : "chatmain_status_outline.png");
}

ChatMain::~ChatMain()
{
    for (HtmlWidgetModel* dialog : qAsConst(pageDialogs))
        delete dialog;
    pageDialogs.clear();
    trayIcon->hide();
    chatObject.stopWorker();
    // The chat page logs out as its dialog goes.
    delete chatConn;
    chatConn = nullptr;
    chatObject.views.clear();
    delete statusMenu;
    delete friendMenu;
    delete groupMenu;
    delete memberMenu;
}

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
    statusButton->setStyleSheet(
        QStringLiteral("QPushButton {border-image: url(:/img/social/%1);}").arg(QString::fromLatin1(picture)));
}

void ChatMain::populateJavaScriptWindowObject1()
{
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

void ChatMain::LoadFinished1(bool bSucc)
{
    if (!bSucc)
        return;
    emit socialAction(0, QStringList());
    const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord();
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
    if (index == currentPane)
        return;
    previousPane = currentPane;
    currentPane = index;
    for (QWebView* view : panes)
        view->hide();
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
    if (popMenus)
        menu->popup(QCursor::pos());
}

void ChatMain::showFriendMenu(QString p1)
{
    selectedId = p1.toUtf8();
    popUp(friendMenu);
}

void ChatMain::showGroupListMenu(QString p1)
{
    selectedId = p1.toUtf8();
    popUp(groupMenu);
}

void ChatMain::showGrpContextMenu(QString p1, QString p2, QString p3)
{
    selectedMemberId = p1.toUtf8();
    selectedMemberName = p2.toUtf8();
    selectedId = p3.toUtf8();
    popUp(memberMenu);
}

void ChatMain::OnPopMenu()
{
    popUp(statusMenu);
}

void ChatMain::OnSetLine()
{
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
    hide();
}

void ChatMain::OnMiniSize()
{
    hide();
}

void ChatMain::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(QRect(0, 0, width(), height()), background);
}

// --- conversations ------------------------------------------------------------------

void ChatMain::showChatDlg(QString p2)
{
    const QString me = loginUserId();
    if (p2.isEmpty() || p2 == me)
        return;
    // The person's profile and a recruiter's latest positions come from the
    // platform, off the GUI thread; the conversation opens once they are in.
    struct Run
    {
        QString peer;
        FriendInfoRecord profile;
        QVector<PositionRecord> positions;
    };
    chatObject.startAction(
        Run{p2, {}, {}},
        [](Run& r) {
            r.profile = social::profileOf(r.peer);
            if (!r.profile.jobSeekerVo.id.empty() || r.profile.userInfoVo.id.empty())
                return;
            SearcherRecord searcher;
            searcher.hrId = r.profile.userInfoVo.id;
            SearcherQueryParam page;
            page.pageNo = 1;
            page.pageSize = 4;
            DataCenterOpt::instance()->getPositionListInfos(searcher, page, 2, r.positions);
        },
        [this](Run& r, const QString&) { openPersonConversation(r.peer, r.profile, r.positions); },
        Obj_Base::WhenBusy::Queue);
}

void ChatMain::openPersonConversation(const QString& p2, const FriendInfoRecord& profile,
                                      const QVector<PositionRecord>& positions)
{
    DataCenterOpt* center = DataCenterOpt::instance();
    const bool seeker = !profile.jobSeekerVo.id.empty();
    const QString picture = social::profilePortrait(profile);
    FormatStr_ListLine text;
    text.addField(QStringLiteral("chatType"), QStringLiteral("1"), true);
    text.addField(QStringLiteral("accountType"), seeker ? QStringLiteral("3") : QStringLiteral("2"), true);
    if (!seeker)
        text.addField(QStringLiteral("comId"), profile.comId, true);
    text.addField(QStringLiteral("imgPath"), picture, true);
    text.addField(QStringLiteral("chatName"), social::displayName(profile), true);
    text.addField(QStringLiteral("chatId"), p2, true);
    if (seeker) {
        const JobSeekerRecord& js = profile.jobSeekerVo;
        const EducationalExperienceRecord& edu = profile.educationalExperienceVo;
        FormatStr_ListLine person;
        person.addField(QStringLiteral("position"), profile.position, true);
        person.addField(QStringLiteral("realName"), js.name, true);
        person.addField(QStringLiteral("gender"), QString::fromUtf8(js.gender == "1" ? "男" : "女"), true);
        person.addField(QStringLiteral("age"), yearsUntilNow(qk::toQString(js.birthday)), true);
        person.addField(QStringLiteral("household"),
                        center->getCodeName(CodeDistrict, qk::toQString(js.householdRegistrationIn)), true);
        person.addField(QStringLiteral("education"), center->getCodeName(CodeEducation, qk::toQString(edu.education)),
                        true);
        person.addField(QStringLiteral("worklong"),
                        center->getCodeNames(CodeWorkYears, qk::toQString(profile.worklong)), true);
        person.addField(QStringLiteral("school"), center->getCodeName(CodeSchool, qk::toQString(edu.schoolName)), true);
        person.addField(QStringLiteral("major"), center->getCodeName(CodeMajor, qk::toQString(edu.professional)), true);
        person.addField(QStringLiteral("nowAddress"), center->getCodeName(CodeDistrict, qk::toQString(js.nowAddress)),
                        true);
        person.addField(QStringLiteral("resId"), profile.resId, true);
        person.format();
        text.addField(QStringLiteral("jobseeker"), person.text, false);
    } else {
        FormatStr_ListLine info;
        info.addField(QStringLiteral("company"), profile.comName, true);
        info.addField(QStringLiteral("logo"), social::companyLogo(profile.companyLogo), true);
        info.addField(QStringLiteral("nature"), center->getCodeNames(CodeCompanyNature, qk::toQString(profile.nature)),
                      true);
        info.addField(QStringLiteral("sacle"), center->getCodeNames(CodeCompanyScale, qk::toQString(profile.scale)),
                      true);
        info.addField(QStringLiteral("industry"), center->getCodeName(CodeIndustry, qk::toQString(profile.industry)),
                      true);
        info.addField(QStringLiteral("address"),
                      center->getCodeName(CodeDistrict, qk::toQString(profile.companyAddress)), true);
        info.format();
        text.addField(QStringLiteral("userinfo"), info.text, false);

        QStringList rows;
        for (int i = 0; i < positions.size() && i < 2; ++i) {
            FormatStr_ListLine row;
            row.addField(QStringLiteral("posId"), positions[i].id, true);
            row.addField(QStringLiteral("posName"), positions[i].positionName, true);
            row.format();
            rows << row.text;
        }
        text.addField(QStringLiteral("positions"), quotedList(rows), false);
    }
    text.addField(
        QStringLiteral("record"),
        conversationRecords(chatObject, p2, loginUserId(), [&picture](const ChatHistoryRecord&) { return picture; }),
        false);
    text.format();

    chatObject.callChatPage(Obj_Social::contract.createChatDiv, {text.text});
    bringForward(chatConn);
    msgShow.removeMessage(p2);
    emit socialAction(2, QStringList());
}

void ChatMain::showChatGrpDlg(QString p1)
{
    // The group and its members as the platform has them now.
    struct Run
    {
        QString id;
        ChatGroupRecord group;
        QString members;
        QMap<QString, QString> photos;
    };
    chatObject.startAction(
        Run{p1, {}, {}, {}},
        [](Run& r) {
            DataCenterOpt::instance()->getChatGroupVoByGroId(r.id, r.group);
            r.members = memberListText(r.group, &r.photos);
        },
        [this](Run& r, const QString&) {
            const ChatGroupRecord& group = r.group;
            FormatStr_ListLine text;
            text.addField(QStringLiteral("chatType"), QStringLiteral("2"), true);
            text.addField(QStringLiteral("accountType"), QStringLiteral("2"), true);
            text.addField(QStringLiteral("imgPath"), social::groupLogo(group.logo), true);
            text.addField(QStringLiteral("chatName"), group.groupName, true);
            text.addField(QStringLiteral("chatId"), r.id, true);
            text.addField(QStringLiteral("isAdmin"),
                          qk::toQString(group.owner) == loginUserId() ? QStringLiteral("1") : QStringLiteral("0"),
                          true);
            const QMap<QString, QString>& photos = r.photos;
            text.addField(QStringLiteral("group"), r.members, false);
            text.addField(QStringLiteral("record"),
                          conversationRecords(chatObject, r.id, QString(),
                                              [&photos](const ChatHistoryRecord& record) {
                                                  return photos.value(qk::toQString(record.fromId));
                                              }),
                          false);
            text.format();

            chatObject.callChatPage(Obj_Social::contract.createChatDiv, {text.text});
            bringForward(chatConn);
            msgShow.removeMessage(r.id);
            LoadGroupNtyRec(r.id);
            emit socialAction(2, QStringList());
        },
        Obj_Base::WhenBusy::Queue);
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
    const QVector<ChatGroupRecord> groups = chatObject.groupList();
    openView<Obj_GroupNty>([&](HtmlWidgetModel& dialog) {
        auto* notice = dialog.pageObject<Obj_GroupNty>();
        if (!notice)
            return false;
        notice->setInputs({positionId, groups});
        return true;
    });
}

// A sent position notice: two rows per group in the local history (the
// notice with the position id, then its content), then the chat page sends
// it to the groups.
void ChatMain::OnGroupNtyRec(QStringList lst)
{
    if (lst.size() != 10)
        return;
    // The position's name and date come as page-safe record texts; the notice
    // goes to the other members and into the history as plain text, like
    // every other message, so that no one sees "&amp;" for "&".
    const QString name = plainText(lst[2]);
    const QString date = plainText(lst[5]);
    const QString stored = social::noticeText({name, lst[3], lst[4], date, lst[1]});
    const QString shown = social::noticeText({name, lst[3], lst[4], date, lst[6]});
    const QVector<ChatGroupRecord> groups = chatObject.groupList();
    DataCenterOpt* center = DataCenterOpt::instance();
    for (const QString& groupId : lst[0].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        ChatHistoryRecord row;
        row.toId = groupId.toStdString();
        const auto group = std::find_if(groups.begin(), groups.end(), [&groupId](const ChatGroupRecord& g) {
            return qk::toQString(g.id) == groupId;
        });
        if (group != groups.end())
            row.toName = group->groupName;
        row.fromId = lst[7].toStdString();
        row.fromName = lst[9].toStdString();
        row.createtime = currentDateTimeString().toStdString();
        row.msgType = "notice";
        row.personOrGroup = "2";
        row.readFlag = "1";
        row.delFlag = "0";
        row.detail = stored.toStdString();
        center->saveChatRecord(row);
        row.msgType = "txt";
        row.detail = lst[6].toStdString();
        center->saveChatRecord(row);
    }
    chatObject.callChatPage(Obj_Social::contract.sendGroupNotice, {lst[7], shown, lst[6], lst[0]});
    emit socialAction(2, QStringList());
}

// The group's position notices, oldest of the service's list last in, for
// the open group conversation.
void ChatMain::LoadGroupNtyRec(QString p1)
{
    struct Run
    {
        QString id;
        QVector<GroupNoticeRecord> notices;
    };
    chatObject.startAction(
        Run{p1, {}}, [](Run& r) { DataCenterOpt::instance()->getGroupNoticeVos(r.id, r.notices); },
        [this](Run& r, const QString&) {
            DataCenterOpt* center = DataCenterOpt::instance();
            FormatStr_TotalList list;
            list.total = r.notices.size();
            for (int i = r.notices.size() - 1; i >= 0; --i) {
                const GroupNoticeRecord& n = r.notices[i];
                FormatStr_ListLine row;
                row.addField(QStringLiteral("posId"), n.relId, true);
                row.addField(QStringLiteral("image"), toLocalFileUrl(qk::toQString(n.userInfoVo.photo)), true);
                row.addField(QStringLiteral("content"), n.content, true);
                row.addField(QStringLiteral("createBy"), n.userInfoVo.name, true);
                row.addField(QStringLiteral("position"), n.positionName, true);
                row.addField(QStringLiteral("recruitNum"),
                             n.recruitNum > 0 ? QString::number(n.recruitNum) : QStringLiteral("不限"), true);
                row.addField(QStringLiteral("district"), center->getCodeNames(CodeDistrict, qk::toQString(n.district)),
                             true);
                row.addField(QStringLiteral("createDate"), n.noticeTime, true);
                row.addField(QStringLiteral("accountId"), n.accountId, true);
                row.format();
                list.rows << row.text;
            }
            list.format();
            chatObject.callChatPage(Obj_Social::contract.addNotictData, {r.id, list.text});
        },
        Obj_Base::WhenBusy::Queue);
}

// --- social actions -----------------------------------------------------------------

void ChatMain::socialAction__(quint32 a, QStringList param)
{
    const int count = param.size();
    const QString first = param.value(0);
    switch (a) {
    case 4:
        if (count == 2) {
            chatObject.callChatPage(Obj_Social::contract.addFriend, {first});
            SocialActionParam sent;
            sent.kind = 2;
            sent.key = first;
            sent.values[QStringLiteral("txt")] = QString::fromUtf8("已发送添加请求,请等待验证通知!");
            msgShow.addMessage(sent);
        }
        break;
    case 5:
        if (count == 2) {
            chatObject.callChatPage(Obj_Social::contract.agreeAddFriend, {first});
            // The chat service may already know the friendship; the list
            // is read again either way.
            struct Run
            {
                QString id;
            };
            chatObject.startAction(
                Run{first}, [](Run& r) { DataCenterOpt::instance()->saveFriendRelationShip(r.id); },
                [this](Run&, const QString&) { emit socialAction(0, QStringList()); }, Obj_Base::WhenBusy::Queue);
        }
        break;
    case 6:
        if (count == 1)
            chatObject.callChatPage(Obj_Social::contract.rejectAddFriend, {first});
        break;
    case 7:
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
        const QString url = count == 1 && !first.isEmpty() ? first : QStringLiteral(":/img/defaulthead.png");
        headButton->setStyleSheet(QStringLiteral("QPushButton {border-image: url(%1);}").arg(url));
        break;
    }
    case 12: {
        QString name = count == 1 ? first : QString();
        if (name.isEmpty()) {
            if (const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord())
                name = fromRecordTextToQString(qk::colleagueName(user->user.userInfoVo));
        }
        titleLabel->setText(name);
        break;
    }
    case 13:
        if (count == 2)
            startTrayNotice(first, param.at(1));
        break;
    case 14: stopTrayNotice(); break;
    case 15:
        if (count == 1)
            OnSendGroupNty(first);
        break;
    case 16: OnGroupNtyRec(param); break;
    case 17: OnAddFriend(); break;
    case 18:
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
        // The platform made a group or added members: its room tells them,
        // and a conversation of the group that is open lists them.
        if (count == 3) {
            struct Run
            {
                QString id, name, members;
                ChatGroupRecord group;
                bool known = false;
                QString memberText;
            };
            chatObject.startAction(
                Run{first, param.at(1), param.at(2)},
                [](Run& r) {
                    r.known = DataCenterOpt::instance()->getChatGroupVoByGroId(r.id, r.group) == 0;
                    if (r.known)
                        r.memberText = memberListText(r.group, nullptr);
                },
                [this](Run& r, const QString&) {
                    const QString name = r.name.isEmpty() ? qk::toQString(r.group.groupName) : r.name;
                    chatObject.callChatPage(Obj_Social::contract.inviteToGroup, {r.id, name, r.members});
                    if (r.known)
                        chatObject.callChatPage(Obj_Social::contract.setGroupMembers, {r.id, r.memberText});
                },
                Obj_Base::WhenBusy::Queue);
        }
        break;
    default: break;
    }
}

void ChatMain::showChatState(const QString& state)
{
    linkState = state;
    if (state == QLatin1String("online")) {
        setStatusLook("chatmain_status_online.png");
        statusButton->setToolTip(QString::fromUtf8("在线"));
    } else if (state == QLatin1String("offline") || state == QLatin1String("refused")) {
        setStatusLook("chatmain_status_outline.png");
        statusButton->setToolTip(state == QLatin1String("refused") ? QString::fromUtf8("聊天服务拒绝了登录")
                                                                   : QString::fromUtf8("离线"));
    } else {
        setStatusLook("chatmain_status_busy.png");
        statusButton->setToolTip(state == QLatin1String("connecting")
                                     ? QString::fromUtf8("正在连接聊天服务…")
                                     : QString::fromUtf8("与聊天服务的连接断开，正在重连…"));
    }
}

void ChatMain::relaySocialActions(Obj_Base* object)
{
    // Every page object reaches this window through the main view when there
    // is one; a second road would carry each action twice (a group notice
    // sent twice).
    if (object && !AppContext::instance().hub())
        connect(object, &Obj_Base::socialAction, this, &ChatMain::socialAction);
}

void ChatMain::openKeptDialog(const QString& viewKey, HtmlWidgetModel* (*make)(),
                              const std::function<void(Obj_Base*)>& prepare,
                              const std::function<void(Obj_Base*)>& refresh, bool inputsAfterShow)
{
    HtmlWidgetModel* dialog = pageDialogs.value(viewKey);
    const bool kept = dialog != nullptr;
    if (!dialog) {
        dialog = make();
        // Once per dialog: the object lives as long as the dialog.
        relaySocialActions(dialog->pageObject());
    }
    Obj_Base* object = dialog->pageObject();
    if (prepare && object && !inputsAfterShow)
        prepare(object);
    dialog->allowCloseAgain();
    dialog->showNormal();
    if (prepare && object && inputsAfterShow)
        prepare(object);
    if (!kept)
        pageDialogs.insert(viewKey, dialog);
    else if (refresh && object)
        refresh(object);
}

void ChatMain::ShowFriendInfo(QString p1)
{
    openKept<Obj_FriendInfo>(
        [&p1](Obj_Base* object) {
            if (auto* info = qobject_cast<Obj_FriendInfo*>(object))
                info->setAccountId(p1);
        },
        [](Obj_Base* object) { object->loadData(0); });
}

void ChatMain::createChatGroup()
{
    openKept<Obj_CreateGroup>(
        [this](Obj_Base* object) {
            if (auto* create = qobject_cast<Obj_CreateGroup*>(object))
                create->setInputs({chatObject.friendList(), chatObject.token()});
        },
        [](Obj_Base* object) { object->loadData(0); });
}

void ChatMain::OnShareRsm_f()
{
    chatObject.shareResume(QString::fromUtf8(selectedId));
}

void ChatMain::OnLook_f()
{
    ShowFriendInfo(QString::fromUtf8(selectedId));
}

void ChatMain::openHistory(const QString& owner, const QString& peer)
{
    openKept<Obj_ChatHistory>(
        [&owner, &peer](Obj_Base* object) {
            if (auto* history = qobject_cast<Obj_ChatHistory*>(object))
                history->setConversation(owner, peer);
        },
        [](Obj_Base* object) {
            if (auto* history = qobject_cast<Obj_ChatHistory*>(object))
                history->loadRecords();
        });
}

void ChatMain::OnMsgHis_f()
{
    openHistory(loginUserId(), QString::fromUtf8(selectedId));
}

void ChatMain::OnMsgHis_G()
{
    // A group's history is kept under the group's id, with no peer.
    openHistory(QString::fromUtf8(selectedId), QString());
}

void ChatMain::OnDelFriend_f()
{
    if (MsgBox::askYesNo(QCoreApplication::translate("ChatMain", "您确定要删除此好友吗?")) != MsgBtnYes)
        return;
    struct Run
    {
        QString friendId;
        int result = -1;
    };
    chatObject.startAction(
        Run{QString::fromUtf8(selectedId)},
        [](Run& r) { r.result = DataCenterOpt::instance()->deleteFriend(r.friendId); },
        [this](Run& r, const QString&) {
            if (r.result != 0) {
                MsgBox::showTip(QString::fromUtf8("删除失败!"));
                return;
            }
            chatObject.callChatPage(Obj_Social::contract.deleteFriend, {loginUserId(), r.friendId});
            MsgBox::showSuccess(QString::fromUtf8("删除成功!"));
            emit socialAction(0, QStringList());
        },
        Obj_Base::WhenBusy::Queue);
}

void ChatMain::OnShield_f()
{
    struct Run
    {
        QString id;
        int result = -1;
    };
    chatObject.startAction(
        Run{QString::fromUtf8(selectedId)}, [](Run& r) { r.result = DataCenterOpt::instance()->addBlackList(r.id); },
        [this](Run& r, const QString&) {
            if (r.result != 0) {
                MsgBox::showTip(QString::fromUtf8("屏蔽失败!"));
                return;
            }
            // The chat server blocks the person too, and nothing of theirs waits here.
            chatObject.addBlocked(r.id);
            msgShow.removeMessage(r.id);
            MsgBox::showSuccess(QString::fromUtf8("屏蔽成功!"));
            emit socialAction(0, QStringList());
        },
        Obj_Base::WhenBusy::Queue);
}

void ChatMain::OnAddMember_G()
{
    const QString group = QString::fromUtf8(selectedId);
    openKept<Obj_AddGroupMem>(
        [this, &group](Obj_Base* object) {
            if (auto* add = qobject_cast<Obj_AddGroupMem*>(object))
                add->setInputs({chatObject.friendList(), chatObject.token(), group});
        },
        [](Obj_Base* object) { object->pageLoaded(); }, true);
}

void ChatMain::OnGroupMgr_G()
{
    const QString id = QString::fromUtf8(selectedId);
    const QVector<ChatGroupRecord> groups = chatObject.groupList();
    const auto group = std::find_if(groups.begin(), groups.end(),
                                    [&id](const ChatGroupRecord& g) { return qk::toQString(g.id) == id; });
    // A group the list has not brought yet: nothing to manage.
    if (group == groups.end())
        return;
    if (qk::toQString(group->owner) != loginUserId()) {
        MsgBox::showTip(QString::fromUtf8("您不是管理员,没有权限进行此项操作!"));
        return;
    }
    openView<Obj_GroupMgr>([&id](HtmlWidgetModel& dialog) {
        auto* manager = dialog.pageObject<Obj_GroupMgr>();
        if (!manager)
            return false;
        manager->setGroupId(id);
        return true;
    });
}

void ChatMain::OnExit_G()
{
    if (MsgBox::askYesNo(QCoreApplication::translate("ChatMain", "您确定要退出此群吗?")) != MsgBtnYes)
        return;
    struct Run
    {
        QString group;
        QString member;
        int result = -1;
    };
    chatObject.startAction(
        Run{QString::fromUtf8(selectedId), loginUserId()},
        [](Run& r) { r.result = DataCenterOpt::instance()->deleteChatGroupUser(r.group, r.member); },
        [this](Run& r, const QString&) {
            if (r.result != 0) {
                MsgBox::showTip(QString::fromUtf8("退群失败!"));
                return;
            }
            MsgBox::showSuccess(QString::fromUtf8("您已成功退出此群!"));
            emit socialAction(1, QStringList());
        },
        Obj_Base::WhenBusy::Queue);
}

void ChatMain::OnDelFromGroup()
{
    const QString member = QString::fromUtf8(selectedMemberId);
    if (member == loginUserId()) {
        MsgBox::showTip(QString::fromUtf8("不能删除自己!"));
        return;
    }
    // The page hands the member's name as record text; the question shows it as written.
    if (MsgBox::askYesNo(QString::fromUtf8("您确定将 %1 从本群中删除吗?")
                             .arg(fromRecordTextToQString(selectedMemberName.toStdString())),
                         Qt::PlainText)
        != MsgBtnYes)
        return;
    struct Run
    {
        QString group;
        QString member;
        int result = -1;
    };
    chatObject.startAction(
        Run{QString::fromUtf8(selectedId), member},
        [](Run& r) { r.result = DataCenterOpt::instance()->deleteChatGroupUser(r.group, r.member); },
        [this](Run& r, const QString&) {
            if (r.result != 0) {
                MsgBox::showTip(QString::fromUtf8("删除失败!"));
                return;
            }
            MsgBox::showSuccess(QString::fromUtf8("删除成功!"));
            chatObject.callChatPage(Obj_Social::contract.delGroupMember, {r.group, r.member});
            emit socialAction(1, QStringList());
        },
        Obj_Base::WhenBusy::Queue);
}

void ChatMain::OnAddFriend()
{
    openKept<Obj_SearchFriend>({}, {});
}

void ChatMain::OnSet()
{
    openKept<Obj_SocialSet>({}, {});
}

// --- the tray notice ----------------------------------------------------------------

void ChatMain::startTrayNotice(const QString& path, const QString& tip)
{
    trayIconPath = path;
    trayIcon->setToolTip(tip);
    blinkTimer.start(500);
    mouseCheckTimer.start(100);
}

void ChatMain::stopTrayNotice()
{
    trayIcon->hide();
    blinkTimer.stop();
    mouseCheckTimer.stop();
}

void ChatMain::OnTrayShow()
{
    trayIcon->setIcon(blinkPhase ? QIcon() : QIcon(trayIconPath));
    trayIcon->setVisible(true);
    blinkPhase = !blinkPhase;
}

void ChatMain::OnMouseCheck()
{
    if (trayIcon->geometry().contains(QCursor::pos())) {
        mouseCheckTimer.stop();
        qDebug() << "mouse enter";
        msgShow.showIfHidden();
    }
}

void ChatMain::TrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick)
        msgShow.openNewest();
}
