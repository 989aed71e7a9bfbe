#pragma once
#include "app/framework/ObjMsgType.h"
#include "app/framework/SysMsgWnd.h"

#include <QStringList>
#include <QWidget>

class HtmlWidget;
class QTimerEvent;
class TabWidget;

// The main window's body below the tool bar: the tab bar with the page
// views, the account menu pop-up, the system message pop-up; and the hub
// every page object sends its messages to.
class MainViewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MainViewWidget(QWidget* parent);
    ~MainViewWidget() override;

    void updateUserStatus(const QString& name, const QString& photoPath);
    // The platform's note of today's resumes that fit friends' positions
    // (empty: none). It asks the platform, so it runs off the GUI thread.
    static QString shareRecommendation();
    // Shows that note in the system message pop-up (nothing for none).
    void showShareRecommendation(const QString& answer);

    HtmlWidget* menuView = nullptr;
    TabWidget* tabs = nullptr;
    SysMsgWnd sysMsgWnd;
    QWidget* chatMain = nullptr; // chat main window, when built
    int reloadTimerId = 0;
    // The name and head picture the chat window was last told of.
    bool statusTold = false;
    QString toldName, toldPhoto;

signals:
    void logout();
    void toolFocus(QString key);
    void userDataReLoad();
    void socialAction(quint32 a, QStringList param);
    void showTop();
    void ObjMsg(const ObjMessage& message);

public slots:
    void ObjMsgToW(const ObjMessage& message);
    void toolClicked(QString key);
    void tabClicked(QString key);
    void toolClickedSpecial(QString key);
    void HeadClicked();
    void showUserinfo();
    void showCompanyInfo();
    void showNrmLinkManSetting();
    void showCatalogueSetting();
    void showRecruitSetting();
    void showBalance();
    void showRecharge();
    void showTransactionDetail();
    void showSystemSetting();
    void showModifyPwd();

protected:
    void timerEvent(QTimerEvent* e) override;
};
