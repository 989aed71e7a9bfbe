#pragma once
#include "app/framework/PageContract.h"
#include "app/widgets/NormalMoveDlg.h"
#include "convert/SocialRecords.h"

#include <QPixmap>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QVector>

class QLabel;
class QPushButton;
class QWebView;

// The pop-up in the desktop's bottom right corner that announces chat
// messages (one row per sender, in the main pop-up) and the other social
// events (one child pop-up each).
class MsgWnd : public NormalMoveDlg
{
    Q_OBJECT
public:
    // What the pop-up's page offers the pop-up (its script object "msgShow").
    struct Contract : PageContract
    {
        Contract() : PageContract({}, "msgShow", {"msgShow.html"}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setMessage{this, "setMessage"};
        const PageFunction setValdidateFriendMessage{this, "setValdidateFriendMessage"};
        const PageFunction setData_addFrd{this, "setData_addFrd"};
        const PageFunction setData_frdReleasePos{this, "setData_frdReleasePos"};
    };
    static const Contract contract;

    MsgWnd(const QString& viewKey, QObject* scriptObject, QWidget* parent);
    ~MsgWnd() override;

    void addMessage(SocialActionParam item);
    void removeMessage(const QString& id);
    void removeAt(int i);
    // Everything that waits from that person goes (blocked).
    void removeAllOf(const QString& id);
    // The friend list read anew: a friend's notice (a friendship made, a
    // new position) of someone no longer a friend goes. A list asked for
    // before the notice came tells nothing of it: `askedAt` is
    // noticeCount() when the list was asked for.
    void keepFriendsOnly(const QVector<FriendRecord>& friends, quint64 askedAt);
    // How many notices have come so far in this run.
    static quint64 noticeCount();
    void refreshPage();
    void updateTrayNotice();
    // Shows it where notices stand (see noticePlace).
    void showPopup(bool slowly);
    void showIfHidden();
    void openNewest();

    const QVector<SocialActionParam>& pendingItems() const { return pending; }
    int itemIndex() const { return index; }
    QWebView* webView() const { return view; }

signals:
    void childClose(int iIndex);
    void socialAction(quint32 a, QStringList param);

public slots:
    void OnClose();
    void OnCloseChild(int iIndex);
    void OnSlowlyShow();
    void OnAutoHide();
    void obj2html_msgBox();
    void LoadFinished(bool bSucc);
    void showFriendInfo(QString p1);
    void showChatDlg(QString p1);
    void showChatGrpDlg(QString p1);
    void accept(QString p1);
    void refused(QString p1);
    void shareRsm();
    void showPos();
    void shareRsmToPos();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes its place and says whether it changed.
    bool place();
    void answerRequests(const QString& id, quint32 kind, bool withName);
    void callPage(const PageFunction& function, const QStringList& args);
    // Newest message last; each child pop-up knows its row.
    void sortPending();
    void share(bool toPosition);

    QPushButton* closeButton = nullptr;
    QWebView* view = nullptr;
    QLabel* label = nullptr;
    QPixmap background;
    QPoint shownPos;
    QPoint curPos;
    QTimer slideTimer;
    QObject* scriptObject = nullptr;
    int index = -1;
    quint64 cameAt = 0; // a child pop-up: noticeCount() when its notice came
    QVector<SocialActionParam> pending;
    QVector<SocialActionParam> closedItems;
    QString viewKey;
};
