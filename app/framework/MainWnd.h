#pragma once
#include "app/framework/ObjMsgType.h"
#include "app/framework/SmartAsynOpt.h"

#include <QPixmap>
#include <QPoint>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

class QAction;
class QMenu;
class HtmlWidgetModel;
class MainViewWidget;
class StatusWidget;
class TitleWidget;
class ToolTips;
class ToolWidget;

// The program's one top-level window. Its constructor runs the update
// check and the login; it shows itself once the login's follow-up work is
// done, then refreshes the status bar every six seconds.
class MainWnd : public QWidget
{
    Q_OBJECT
public:
    explicit MainWnd(QWidget* parent);
    ~MainWnd() override;

    void showAfterLogin();
    void createTrayIcon();
    void shutdownWindow();
    // Runs "update.sql" of the application folder line by line, then
    // deletes it. Returns the number of statements handed on.
    static int runUpdateScript();
    // The header's credits: offline they are those of the last online
    // login, and marked so.
    static QString creditsText(double credits, bool online);
    // Says that the server offers no validly signed update, once per offer.
    static void tellRefusedOfferOnce(const QByteArray& offer, const QString& why = QString());
    // Jobs of the window's queue (see the .cpp).
    void postJob(int kind);

    // Exit code the constructor asks for (-1: keep running). A start-up
    // that ends in the constructor (abandoned login, update) sets it and
    // quits; main() returns it.
    int exitCode = -1;

    QString background;
    bool maximised = false;
    QPoint savedPosition;
    TitleWidget* titleBar = nullptr;
    ToolWidget* toolBar = nullptr;
    MainViewWidget* mainView = nullptr;
    StatusWidget* statusBar = nullptr;
    HtmlWidgetModel* syncDialog = nullptr;
    ToolTips* toolTips = nullptr;
    QSystemTrayIcon* trayIcon = nullptr;
    QTimer toolTipTimer;
    QMenu* trayMenu = nullptr;
    QAction* offlineAction = nullptr;
    QAction* accountAction = nullptr;
    QAction* closeAction = nullptr;
    SmartAsynOpt jobs;
    // The status read has a queue of its own: a call that waits long for
    // the platform on `jobs` does not hold up what the status shows.
    SmartAsynOpt statusJobs;
    // Set by shutdownWindow: no job is posted or completed any more.
    bool shutDown = false;
    bool loggedIn = false;
    bool companyLoaded = false;
    QString version;
    QString newVersion; // the release the update check offered
    int statusTimer = 0;
    // Between two periodic reads of the header's figures.
    int statusIntervalMs = 6000;
    int seenRenewals = 0;
    bool toldEndedElsewhere = false;
    bool toldPasswordChanged = false;
    // The connection state the status bar shows, and whether the platform
    // answered as usual at the last look (every second, between the reads).
    uint shownNet = 0;
    bool platformAnswered = true;
    QTimer platformTimer;
    // Status reads that came back so far.
    int statusRefreshes = 0;
    bool statusWanted = false; // a read was asked for while one ran
    // The unread system messages the tool bar last showed.
    QString shownMsgCount;
    // The window's shape and background as last painted, for its size.
    QSize paintedSize;
    QString paintedBackground;
    QPixmap painted;

signals:
    void refreshStatus_s(uint iNetStatus, QString name, QString acPoint, QString msgCount, QString photoPath);
    // The platform's share recommendation, from the window's queue.
    void shareRecommendation_s(QString answer);

public slots:
    void OnMax();
    void OnClose();
    void OnLogOut();
    void OnShowTop();
    int OnLogin();
    void OnUpdate();
    void refreshStatus(uint iNetStatus, QString name, QString acPoint, QString msgCount, QString photoPath);
    void OnChangeLoginModel();
    void TrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void OnTimer_InitToolTip();
    void OnCustomService();
    void ObjMsg(const ObjMessage& message);

protected:
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The header from the login's own answers, before the first status
    // refresh.
    void showLoginStatus();
    // The status bar follows the platform between two status reads: it
    // says 网络不稳定 once a call waits past its usual time, and 已连接服务器
    // again as soon as an answer comes.
    void followPlatform();
    void showNet(uint net);
    static void jobWork(AsynOptParam* p);
    static void jobDone(AsynOptParam* p);
    void finishEarly(int code);
    // Reads the header's figures now (OM_RefreshStatus).
    void refreshStatusNow();
};
