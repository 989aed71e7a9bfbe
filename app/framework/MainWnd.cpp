#include "app/framework/MainWnd.h"

#include "app/framework/AppContext.h"
#include "app/framework/DesktopOpen.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/LoginWnd.h"
#include "app/framework/MainViewWidget.h"
#include "app/framework/Obj_Base.h"
#include "app/framework/Obj_UserDataLoading.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/StatusWidget.h"
#include "app/widgets/TitleWidget.h"
#include "app/widgets/DesktopLooks.h"
#include "app/widgets/ToolTips.h"
#include "app/widgets/ToolWidget.h"
#include "app/widgets/UpdateW.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "platform/AppDir.h"
#include "platform/ProcessControl.h"

#include <QApplication>
#include <QBitmap>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDesktopWidget>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextDocument>
#include <QSaveFile>
#include <QTimerEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace {
enum Job { JobCodeTables = 1, JobCompany = 2, JobAfterLogin = 3, JobStatus = 4, JobShareRecommendation = 5 };

// The recruiter's own setting: "1" while the window is maximised, kept
// for the next login.
const char* const kMaximisedKey = "mainWindowMaximized";

// The tray's brand text.
QString brandText()
{
    return QObject::tr("Ombrel");
}

// The launcher lays updates and starts the client again after a logout.
const char* const kLauncher = "Quorlent";

bool launcherStartable()
{
    const QFileInfo launcher(platform::programPath(QLatin1String(kLauncher)));
    return launcher.isFile() && launcher.isExecutable();
}

QString launcherMissingText()
{
    return QStringLiteral("程序文件夹中缺少Quorlent(软件的启动和更新程序),或它无法运行");
}
} // namespace

MainWnd::MainWnd(QWidget* parent) : QWidget(parent)
{
    QFont f = font();
    f.setFamily(QString::fromUtf8("微软雅黑"));
    setFont(f);
    companyLoaded = false;
    seenRenewals = DataCenterOpt::instance()->sessionRenewals();
    postJob(JobCodeTables);

    OnUpdate();
    if (exitCode >= 0)
        return;
    loggedIn = false;
    if (OnLogin() == 0) {
        finishEarly(0);
        return;
    }
    loggedIn = true;

    resize(935, 650);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    background = QStringLiteral(":/img/skin/main_bk_blue.png");

    titleBar = new TitleWidget(nullptr);
    connect(titleBar, &TitleWidget::OnMax, this, &MainWnd::OnMax);
    connect(titleBar, &TitleWidget::OnMin, this, &QWidget::showMinimized);
    connect(titleBar, &TitleWidget::OnClose, this, &MainWnd::OnClose);
    connect(titleBar, &TitleWidget::OnCustomService, this, &MainWnd::OnCustomService);
    connect(this, &MainWnd::refreshStatus_s, this, &MainWnd::refreshStatus);
    platformTimer.setInterval(1000);
    connect(&platformTimer, &QTimer::timeout, this, &MainWnd::followPlatform);

    auto* layout = new QVBoxLayout;
    layout->setSpacing(1);
    layout->setContentsMargins(1, 0, 1, 0);
    layout->addWidget(titleBar);
    toolBar = new ToolWidget(nullptr);
    layout->addWidget(toolBar);
    mainView = new MainViewWidget(nullptr);
    connect(mainView, &MainViewWidget::logout, this, &MainWnd::OnLogOut);
    connect(toolBar, &ToolWidget::HeadClicked, mainView, &MainViewWidget::HeadClicked);
    connect(toolBar, &ToolWidget::ToolClicked, mainView, &MainViewWidget::toolClicked);
    connect(toolBar, &ToolWidget::ToolClickedSpecial, mainView, &MainViewWidget::toolClickedSpecial);
    connect(mainView, &MainViewWidget::toolFocus, toolBar, &ToolWidget::ToolFocus);
    connect(mainView, &MainViewWidget::showTop, this, &MainWnd::OnShowTop);
    connect(mainView, &MainViewWidget::ObjMsg, this, &MainWnd::ObjMsg);
    connect(this, &MainWnd::shareRecommendation_s, mainView, &MainViewWidget::showShareRecommendation);
    layout->addWidget(mainView);
    statusBar = new StatusWidget(nullptr);
    layout->addWidget(statusBar);
    toolTips = new ToolTips(this);
    setLayout(layout);
    maximised = false;

    statusBar->VersionChange(version);
    setWindowTitle(tr("Talvane"));
    toolBar->clickTool(QStringLiteral("workbench"));
    showAfterLogin();
}

MainWnd::~MainWnd()
{
    jobs.stop();
    statusJobs.stop();
    delete syncDialog;
    syncDialog = nullptr;
}

void MainWnd::finishEarly(int code)
{
    exitCode = code;
}

void MainWnd::postJob(int kind)
{
    if (shutDown)
        return;
    auto* p = new AsynOptParam;
    p->job = &MainWnd::jobWork;
    p->completion = &MainWnd::jobDone;
    p->owner = this;
    p->data3 = kind;
    // The status timer starts once the company is loaded, not behind the
    // jobs queued after it.
    if (kind == JobStatus || kind == JobAfterLogin)
        statusJobs.post(p);
    else
        jobs.post(p);
}

void MainWnd::jobWork(AsynOptParam* p)
{
    auto* self = static_cast<MainWnd*>(p->owner);
    DataCenterOpt* dc = DataCenterOpt::instance();
    switch (p->data3) {
    case JobCodeTables: dc->loadCodeTables(); break;
    case JobCompany:
        dc->loadCompanyInfo();
        // The header's message count, read before the window shows: the
        // first status refresh may wait behind a large pool's
        // synchronisation.
        dc->getSystemNoticeCount();
        break;
    case JobShareRecommendation: emit self->shareRecommendation_s(MainViewWidget::shareRecommendation()); break;
    case JobStatus: {
        if (!dc->getLoginUser())
            break;
        // A copy: the GUI thread refreshes the credits and count meanwhile.
        UserInfoRecord info;
        int noticeCount = 0;
        if (!dc->loginUserStatus(info, noticeCount))
            break;
        const uint net = uint(dc->checkServerConnection());
        // Offline the platform's message count is not known, not 0.
        const QString notices = dc->getLoginMode() == LoginModeOnline ? QString::number(noticeCount)
                                                                      : QStringLiteral("-");
        emit self->refreshStatus_s(net, fromRecordTextToQString(info.name),
                                   creditsText(info.credits, dc->getLoginMode() == LoginModeOnline), notices,
                                   qk::toQString(info.photo));
        break;
    }
    default: break;
    }
}

void MainWnd::jobDone(AsynOptParam* p)
{
    auto* self = static_cast<MainWnd*>(p->owner);
    const int kind = p->data3;
    delete p;
    if (self->shutDown)
        return; // a job that ended after the window was shut down
    switch (kind) {
    case JobCodeTables: qDebug() << "load init succ"; break;
    case JobCompany:
        qDebug() << "load main succ";
        self->companyLoaded = true;
        self->showAfterLogin();
        self->postJob(JobAfterLogin);
        break;
    case JobAfterLogin:
        qDebug() << "load normal succ";
        self->statusTimer = self->startTimer(1);
        self->platformTimer.start();
        break;
    case JobStatus:
        // A platform that lost the session was logged in to again: what
        // waits here goes now.
        if (DataCenterOpt::instance()->sessionRenewals() != self->seenRenewals) {
            self->seenRenewals = DataCenterOpt::instance()->sessionRenewals();
            emit self->mainView->userDataReLoad();
        }
        // Asked for again while it ran: once more at once.
        if (self->statusWanted) {
            self->statusWanted = false;
            self->postJob(JobStatus);
        } else {
            self->statusTimer = self->startTimer(self->statusIntervalMs);
        }
        break;
    default: break;
    }
}

void MainWnd::refreshStatusNow()
{
    // Between two reads the timer waits: the read starts now instead. A
    // read running (or the first not yet started) is followed by one more.
    if (!isVisible())
        return;
    if (statusTimer == 0) {
        statusWanted = true;
        return;
    }
    killTimer(statusTimer);
    statusTimer = 0;
    postJob(JobStatus);
}

void MainWnd::timerEvent(QTimerEvent* e)
{
    if (statusTimer == 0 || e->timerId() != statusTimer)
        return;
    postJob(JobStatus);
    killTimer(statusTimer);
    statusTimer = 0;
}

int MainWnd::OnLogin()
{
    LoginWnd login(nullptr);
    login.exec();
    const int result = login.loginResult;
    if (result == 1 || result == 4)
        postJob(JobCompany);
    return result;
}

void MainWnd::OnUpdate()
{
    const QString dir = platform::appDirPath();
    // The launcher has no window: what it could not lay it leaves here.
    // It has just refused a package: this start goes on with what is
    // installed, the next one tries again.
    QString refusal;
    QFile note(dir + QStringLiteral("/update_error.txt"));
    if (note.open(QIODevice::ReadOnly)) {
        refusal = QString::fromUtf8(note.read(4096)).trimmed();
        note.close();
        note.remove();
    }
    int result = 0;
    if (!refusal.isEmpty()) {
        qDebug() << "update refused by the launcher";
        MsgBox::showTip(refusal);
    } else {
        UpdateW dlg(nullptr);
        dlg.beginAndExec();
        result = dlg.updateResult;
        newVersion = dlg.newVersion;
        if (result == 4)
            tellRefusedOfferOnce(dlg.refusedOffer, dlg.refusedWhy);
        else if (result == 5)
            MsgBox::showTip(QStringLiteral("同一程序文件夹中的另一个客户端正在检查或下载更新,这次启动不检查更新。"));
    }
    // What is installed, as the launcher recorded it.
    QString installed;
    DataCenterOpt::instance()->getSetting(SettingVersion, installed);
    version = installed.trimmed();
    if (QFile::exists(dir + QStringLiteral("/Quorlent_update"))) {
        QFile::remove(dir + QStringLiteral("/Quorlent"));
        QFile::rename(dir + QStringLiteral("/Quorlent_update"), dir + QStringLiteral("/Quorlent"));
    }
    if (result == 3) {
        const int answer = MsgBox::showTip(QString::fromUtf8("  重大版本更新！\r\n请点击确定下载安装最新版本。"));
        if (answer == MsgBtnOk)
            desktop::openWebAddress(
                QUrl(DataCenterOpt::instance()->getConfigValue(QStringLiteral("hr_pc_software_download_url")).trimmed(),
                     QUrl::StrictMode),
                QStringLiteral("软件下载地址"));
        finishEarly(0);
        return;
    }
    if (result == 1) {
        // The launcher lays the package and records its version; until then
        // the installed version stays what it is.
        if (platform::startDetached(QLatin1String(kLauncher), QStringList())) {
            finishEarly(0);
            return;
        }
        // The checked package stays in the folder (the next start does not
        // fetch it again); this one goes on with what is installed.
        const QString text = QStringLiteral(
                                 "%1,已下载的新版本%2无法安装,当前仍使用版本%3。\n请从软件下载页面重新安装软件。")
                                 .arg(launcherMissingText(), newVersion,
                                      version.isEmpty() ? QStringLiteral("(未知)") : version);
        qDebug().noquote() << "update launcher cannot be started:" << text;
        MsgBox::showTip(text);
    }
    runUpdateScript();
}

void MainWnd::tellRefusedOfferOnce(const QByteArray& offer, const QString& why)
{
    // The same refused offer (and fault) at every start is told once.
    const QString mark = platform::appDirPath() + QStringLiteral("/update_refused_offer");
    QFile told(mark);
    if (!offer.isEmpty() && told.open(QIODevice::ReadOnly) && told.read(64) == offer.toHex())
        return;
    told.close();
    MsgBox::showTip(
        why.isEmpty() ? QStringLiteral("服务器上没有有效的更新(更新文件的签名无法验证),当前仍使用原来的版本。") : why);
    QSaveFile write(mark);
    if (write.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        write.write(offer.toHex());
        write.commit();
    }
}

int MainWnd::runUpdateScript()
{
    // Only the application folder's script runs, never one from the
    // working folder.
    QFile file(platform::appDirPath() + QStringLiteral("/update.sql"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    int count = 0;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        const int nul = line.indexOf('\0');
        if (nul >= 0)
            line.truncate(nul);
        const QString statement = QString::fromUtf8(line);
        if (statement.trimmed().isEmpty())
            continue;
        DataCenterOpt::instance()->execScriptStatement(statement);
        ++count;
    }
    file.close();
    file.remove();
    return count;
}

void MainWnd::showAfterLogin()
{
    if (!loggedIn || !companyLoaded)
        return;
    showLoginStatus();
    show();
    // The window comes back as the recruiter left it at the last logout.
    if (!maximised && DataCenterOpt::instance()->getPersonalConfig(QLatin1String(kMaximisedKey)) == QLatin1String("1"))
        OnMax();
    createTrayIcon();
    auto* sync = new PageDialog<Obj_UserDataLoading>();
    syncDialog = sync;
    syncDialog->hide();
    // It comes up by itself while the recruiter works: a notice, above the
    // window's pager.
    syncDialog->standAsNoticeOf(this);
    if (Obj_UserDataLoading* obj = sync->page())
        connect(mainView, &MainViewWidget::userDataReLoad, obj, &Obj_UserDataLoading::ReLoad);
    connect(&toolTipTimer, &QTimer::timeout, this, &MainWnd::OnTimer_InitToolTip, Qt::UniqueConnection);
    DataCenterOpt* dc = DataCenterOpt::instance();
    // The record as the login and the company job left it: the credits and
    // the message count come with the status job, off this thread.
    const LoginUserRecord* user = dc->loginUserRecord();
    if (dc->getLoginMode() == LoginModeOnline && user && user->company.id.empty()) {
        HtmlWidgetModel tip(QStringLiteral("noCompanyToolTips"), nullptr);
        tip.execPage();
    }
    // The platform may take its time over it (a large pool): the window
    // is there meanwhile, the note comes when it is ready.
    postJob(JobShareRecommendation);
}

void MainWnd::createTrayIcon()
{
    const QIcon icon(QStringLiteral(":/img/Quorlent.ico"));
    setWindowIcon(icon);
    trayIcon = new QSystemTrayIcon(icon, this);
    trayIcon->setToolTip(brandText());
    offlineAction = new QAction(QString::fromUtf8("切换为离线登录 (&I)"), this);
    connect(offlineAction, &QAction::triggered, this, &MainWnd::OnChangeLoginModel);
    accountAction = new QAction(QString::fromUtf8("更改账户 (&X)"), this);
    connect(accountAction, &QAction::triggered, this, [this] { OnLogin(); });
    closeAction = new QAction(QString::fromUtf8("关闭 (&R)"), this);
    connect(closeAction, &QAction::triggered, this, &MainWnd::OnClose);
    trayMenu = new QMenu(this);
    trayMenu->addAction(offlineAction);
    trayMenu->addAction(accountAction);
    trayMenu->addAction(closeAction);
    trayIcon->setVisible(true);
    connect(trayIcon, &QSystemTrayIcon::activated, this, &MainWnd::TrayIconActivated);
}

void MainWnd::followPlatform()
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    if (shutDown || dc->getLoginMode() != LoginModeOnline)
        return;
    const bool answering = dc->platformAnswering();
    if (answering == platformAnswered)
        return;
    platformAnswered = answering;
    // Ended elsewhere, closed or its password changed: an answer changes
    // nothing of that.
    if (shownNet == 3 || shownNet == 4 || shownNet == 5)
        return;
    showNet(answering ? 0 : 2);
    // What the platform says now, without waiting for the next read.
    if (answering)
        refreshStatusNow();
}

void MainWnd::showNet(uint net)
{
    shownNet = net;
    statusBar->NetStatusChange(net);
}

void MainWnd::refreshStatus(uint iNetStatus, QString name, QString acPoint, QString msgCount, QString photoPath)
{
    ++statusRefreshes;
    // The probe may be answered while another call waits past its time.
    platformAnswered = DataCenterOpt::instance()->platformAnswering();
    if (iNetStatus == 0 && !platformAnswered)
        iNetStatus = 2;
    showNet(iNetStatus);
    // Newer logins of the account ended this one at the platform: said once,
    // with what to do (the client does not log in again over them).
    if (iNetStatus == 3 && !toldEndedElsewhere) {
        toldEndedElsewhere = true;
        MsgBox::showTip(QStringLiteral("您的账号在别处登录，本次登录已与平台断开。请退出登录后重新登录，再继续工作。"));
    }
    // The platform refused the session's renewal for its password.
    if (iNetStatus == 5 && !toldPasswordChanged) {
        toldPasswordChanged = true;
        MsgBox::showTip(QStringLiteral("密码已在别处修改，请重新登录"));
    }
    toolBar->setUserName(name);
    toolBar->setAcPoint(acPoint);
    toolBar->setMsgCount(msgCount);
    // The lists of system messages follow the count the tool bar shows; the
    // first count too, since a list read before it may lack a message that
    // arrived meanwhile.
    if (msgCount != shownMsgCount) {
        shownMsgCount = msgCount;
        AppContext::instance().notifyPageObjects(NoticeSystemMessages, nullptr);
    }
    toolBar->setPhoto(photoPath);
    mainView->updateUserStatus(name, photoPath);
}

QString MainWnd::creditsText(double credits, bool online)
{
    const QString figure = QString::number(credits, 'f', 2);
    return online ? figure : figure + QStringLiteral("(上次)");
}

void MainWnd::showLoginStatus()
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    UserInfoRecord info;
    int noticeCount = 0;
    if (!dc->loginUserStatus(info, noticeCount))
        return;
    // Online the login has just reached the platform; offline the message
    // count is not known. The pages and the chat window hear of the status
    // from the first refresh on, once they are there.
    const bool online = dc->getLoginMode() == LoginModeOnline;
    showNet(online ? 0 : 1);
    toolBar->setUserName(fromRecordTextToQString(info.name));
    toolBar->setAcPoint(creditsText(info.credits, online));
    toolBar->setMsgCount(online ? QString::number(noticeCount) : QStringLiteral("-"));
    toolBar->setPhoto(qk::toQString(info.photo));
}

void MainWnd::OnChangeLoginModel() {}

void MainWnd::TrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick)
        showNormal();
}

void MainWnd::OnTimer_InitToolTip()
{
    toolTipTimer.stop();
    if (trayIcon)
        trayIcon->setToolTip(brandText());
}

void MainWnd::OnCustomService()
{
    HtmlWidgetModelEx dlg(QStringLiteral("lineService"), nullptr);
    dlg.execPage();
}

void MainWnd::ObjMsg(const ObjMessage& message)
{
    if (const TrayTip* tip = message.data<TrayTip>()) {
        // The tip is plain text (names as the recruiter typed them): one
        // that Qt would take for markup is shown as the text it is.
        if (trayIcon)
            trayIcon->setToolTip(Qt::mightBeRichText(tip->text) ? Qt::convertFromPlainText(tip->text) : tip->text);
    } else if (message.type() == OM_StartTimer) {
        toolTipTimer.start(6000);
    } else if (message.type() == OM_RefreshStatus) {
        refreshStatusNow();
    } else if (const TrayPopup* popup = message.data<TrayPopup>()) {
        if (!popup->lines.isEmpty() && toolTips) {
            // Without a tray (or one that does not tell where it is) the
            // bubble stands where notices stand.
            const QPoint anchor = trayIcon && trayIcon->geometry().isValid() && !trayIcon->geometry().isEmpty()
                                      ? trayIcon->geometry().topLeft()
                                      : QPoint();
            toolTips->showLines(anchor, popup->lines);
        }
    }
}

void MainWnd::OnMax()
{
    if (maximised) {
        move(savedPosition);
        resize(935, 650);
        maximised = false;
    } else {
        savedPosition = pos();
        setGeometry(workArea());
        maximised = true;
    }
    AppContext::instance().maximized = maximised;
    DataCenterOpt::instance()->setPersonalConfig(QLatin1String(kMaximisedKey),
                                                 maximised ? QStringLiteral("1") : QStringLiteral("0"));
    titleBar->setMaxButtonState(maximised);
    AppContext::instance().notifyPageObjects(NoticeWindowResized, nullptr);
}

void MainWnd::OnShowTop()
{
    showNormal();
    raise();
}

void MainWnd::OnClose()
{
    if (MsgBox::askExit(tr("您确定退出吗?")) != 4)
        return;
    // Typed work a page holds is saved or dropped first, as the recruiter
    // answers; a page that saves first goes on by itself.
    QPointer<MainWnd> self(this);
    if (AppContext::instance().pageObjectsMayLeave([self] {
            if (self && !self->shutDown)
                self->shutdownWindow();
        }))
        shutdownWindow();
}

void MainWnd::shutdownWindow()
{
    shutDown = true;
    platformTimer.stop();
    if (statusTimer) {
        killTimer(statusTimer);
        statusTimer = 0;
    }
    delete trayIcon;
    trayIcon = nullptr;
    delete trayMenu;
    trayMenu = nullptr;
    // Every window of the session goes at once (the chat window, its
    // pop-ups), not when the program has ended.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            w->hide();
    }
    hide();
    // Nothing waits for a silent platform any more: what was written here
    // stays in the local store for the next start.
    DataCenterOpt::instance()->endPlatformCalls();
    // The pages' and the window's background work ends before the data
    // layer goes (and the service layer after it), within a bound.
    AppContext& context = AppContext::instance();
    context.notifyPageObjects(NoticeShutdown, nullptr);
    const QDeadlineTimer bound(AppContext::shutdownWaitMs);
    if (!jobs.stopWithin(int(bound.remainingTime())) || !statusJobs.stopWithin(int(bound.remainingTime())))
        context.log(QStringLiteral("main window job still running at shutdown"));
    context.shutdown();
    QCoreApplication::quit();
}

void MainWnd::OnLogOut()
{
    if (MsgBox::askYesNo(tr("确定要退出登录吗?")) != 1)
        return;
    QPointer<MainWnd> self(this);
    const auto logOut = [self] {
        if (!self || self->shutDown)
            return;
        // Said while the window can still say it: the client itself brings
        // the login window back then.
        if (!launcherStartable())
            MsgBox::showTip(launcherMissingText()
                            + QStringLiteral(",登录窗口将直接打开,软件不能再更新。\n"
                                             "请从软件下载页面重新安装软件。"));
        self->shutdownWindow();
        if (!platform::startDetached(QLatin1String(kLauncher), QStringList())
            && !platform::startDetached(QStringLiteral("Main"), {QStringLiteral("no")}))
            qDebug() << "no client could be started after the logout";
    };
    if (AppContext::instance().pageObjectsMayLeave(logOut))
        logOut();
}

void MainWnd::paintEvent(QPaintEvent*)
{
    // The shape and the scaled background are made once per size: every
    // change of a label in the window paints the window behind it.
    if (paintedSize != size() || paintedBackground != background) {
        paintedSize = size();
        paintedBackground = background;
        QBitmap mask(size());
        mask.clear();
        {
            QPainter mp(&mask);
            mp.setBrush(Qt::color1);
            mp.setPen(Qt::NoPen);
            mp.drawRoundedRect(QRect(QPoint(0, 0), size()), 3, 3, Qt::AbsoluteSize);
        }
        setMask(mask);
        painted = QPixmap(size());
        painted.fill(Qt::white);
        QPainter pp(&painted);
        pp.setRenderHint(QPainter::Antialiasing, true);
        QPixmap bg(background);
        if (!bg.isNull())
            pp.setBrush(QBrush(bg.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        pp.setPen(Qt::NoPen);
        pp.drawRoundedRect(QRect(QPoint(0, 0), size()), 3, 3, Qt::AbsoluteSize);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, painted);
}
