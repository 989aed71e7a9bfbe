/*
 * Shows chat messages and requests in small pop-ups, with one class playing two roles. The main
 * window, whose index is below 0, keeps the whole pending list, draws the unread rows (kind 5) on
 * its page and reports the newest to the tray; an item of another kind gets a child window holding
 * a copy of that one item. A child's index is its place in the main list, so the list is
 * renumbered after a sort or a removal. Page clicks call slots, which emit socialAction for the
 * work and childClose for the removal.
 */
#include "pages/social/MsgWnd.h"

#include "app/framework/AppContext.h"
#include "app/framework/DesktopOpen.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/Obj_Base.h"
#include "app/framework/PageContract.h"
#include "app/framework/PageText.h"
#include "app/widgets/DesktopLooks.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/sharing/Obj_ShareRsmToFrd.h"
#include "platform/AppDir.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QUrl>
#include <QWebFrame>
#include <QWebView>

#include <algorithm>

const MsgWnd::Contract MsgWnd::contract;

namespace {

// Shared by all windows and only counting up, so that a notice's number tells whether it came
// before or after a given moment.
quint64 notices = 0;

// Compares the times as text, which is time order only while they share one fixed-width form with
// the largest unit first. An item without a time sorts to the front.
bool msgTimeLessThan(const SocialActionParam& a, const SocialActionParam& b)
{
    return a.values.value(QStringLiteral("time")) < b.values.value(QStringLiteral("time"));
}

} // namespace

MsgWnd::MsgWnd(const QString& key, QObject* object, QWidget* parent)
    : NormalMoveDlg(parent), scriptObject(object), viewKey(key)
{
    setObjectName(QStringLiteral("MsgWnd"));
    resize(304, 276);
    setWindowTitle(QStringLiteral("消息"));
    closeButton = new QPushButton(this);
    closeButton->setObjectName(QStringLiteral("pushButton"));
    closeButton->setGeometry(273, 8, 24, 22);
    closeButton->setCursor(Qt::PointingHandCursor);
    view = new QWebView(this);
    view->setObjectName(QStringLiteral("webView"));
    view->setGeometry(10, 40, 280, 225);
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(10, 5, 81, 21);
    label->setFont(QFont(QString::fromUtf8("微软雅黑"), 12));
    // The title band of the background names the pop-up.
    label->setText(windowTitle());
    label->setStyleSheet(QStringLiteral("color: white;"));

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The window then shows only what paintEvent draws; on Windows this needs the frameless flag
    // set above.
    setAttribute(Qt::WA_TranslucentBackground);
    background.load(QStringLiteral(":/img/social/msgWnd_bk.png"));
    connect(closeButton, &QPushButton::clicked, this, &MsgWnd::OnClose);
    closeButton->setStyleSheet(
        QStringLiteral("QPushButton {border-image: url(:/img/social/msgWnd_close_n.png);}"
                       "QPushButton:hover {border-image: url(:/img/social/msgWnd_close_f.png);}"));

    // QRect's right() and bottom() name the last pixel inside, hence the + 1. With a work area
    // 1920 wide starting at 0, x is 1919 + 1 - 304 = 1616, and the top edge lies just below the
    // area.
    const QRect area = workArea();
    curPos = QPoint(area.right() + 1 - width(), area.bottom() + 1);
    move(curPos);

    connect(&slideTimer, &QTimer::timeout, this, &MsgWnd::OnSlowlyShow);
    // The parent is known here only as a QWidget, so the slot is connected by name. A child's
    // close thus reaches the main window's list, while the main window handles its own signal.
    if (parent)
        connect(this, SIGNAL(childClose(int)), parent, SLOT(OnCloseChild(int)));
    else
        connect(this, &MsgWnd::childClose, this, &MsgWnd::OnCloseChild);

    view->setObjectName(QStringLiteral("webView2"));
    view->setAcceptDrops(false);
    view->setLayoutDirection(Qt::LeftToRight);
    view->setAutoFillBackground(false);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    PageScripts::watch(view->page());
    connect(view->page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this, &MsgWnd::obj2html_msgBox);
    connect(view->page()->mainFrame(), &QWebFrame::loadFinished, this, &MsgWnd::LoadFinished);
    view->load(QUrl::fromLocalFile(platform::appDirPath() + QStringLiteral("/html/")
                                   + AppContext::instance().viewHtml(viewKey)));
}

// Children still pending are deleted by Qt with their parent; this loop frees the one closed last.
MsgWnd::~MsgWnd()
{
    for (SocialActionParam& item : closedItems)
        delete item.view.data();
    closedItems.clear();
}

// Unread messages of one sender or group are merged into a single row with the counts added, so 2
// waiting and 3 new give 5. Other items get a window of their own and are shown at once.
void MsgWnd::addMessage(SocialActionParam item)
{
    // The answer to a request (accepted, or refused) takes the place of the
    // notice that said to wait for it.
    if (item.kind == 6 || (item.kind == 2 && !item.values.contains(QStringLiteral("awaitsAnswer")))) {
        // Runs backwards because removeAt() moves the later items down by one.
        for (int i = pending.size() - 1; i >= 0; --i) {
            if (pending[i].kind == 2 && pending[i].key == item.key
                && pending[i].values.contains(QStringLiteral("awaitsAnswer")))
                removeAt(i);
        }
    }
    if (item.kind == 5) {
        for (SocialActionParam& found : pending) {
            if (found.kind != 5 || found.key != item.key)
                continue;
            found.values[QStringLiteral("detail")] = item.values.value(QStringLiteral("detail"));
            found.values[QStringLiteral("time")] = item.values.value(QStringLiteral("time"));
            const int sum = found.values.value(QStringLiteral("count")).toInt()
                            + item.values.value(QStringLiteral("count")).toInt();
            found.values[QStringLiteral("count")] = QString::number(sum);
            // For a type other than "1" the name and picture follow the latest message; for type
            // "1" those of the first one stay.
            if (found.values.value(QStringLiteral("type")) != QLatin1String("1")) {
                found.values[QStringLiteral("name")] = item.values.value(QStringLiteral("name"));
                found.values[QStringLiteral("headpath")] = item.values.value(QStringLiteral("headpath"));
            }
            // The merged row is now the newest of its sender: the order,
            // the tray and a double click follow it.
            sortPending();
            refreshPage();
            updateTrayNotice();
            // The sort may have moved the rows, so the loop must not go on with its reference.
            return;
        }
        pending.append(item);
        sortPending();
    } else {
        // Friend-added and new-position notices answer their own page.
        QObject* object = (item.kind == 6 || item.kind == 7) ? nullptr : this;
        auto* child = new MsgWnd(viewKey, object, this);
        // The size before the append is the place the item is about to take.
        child->index = pending.size();
        child->cameAt = ++notices;
        SocialActionParam own = item;
        own.view = nullptr;
        child->pending.append(own);
        item.view = child;
        pending.append(item);
        child->showPopup(false);
    }
    refreshPage();
    updateTrayNotice();
}

// The stable sort keeps items with equal times in the order they came. Each child must learn its
// new index, because its close button reports the item by that number.
void MsgWnd::sortPending()
{
    std::stable_sort(pending.begin(), pending.end(), msgTimeLessThan);
    for (int i = 0; i < pending.size(); ++i) {
        if (auto* child = qobject_cast<MsgWnd*>(pending[i].view.data()))
            child->index = i;
    }
}

void MsgWnd::callPage(const PageFunction& function, const QStringList& args)
{
    PageScripts::evaluate(view->page()->mainFrame(), Obj_Base::pageCallText(function, args));
}

// Takes the first item with this key whatever its kind; removeAllOf() takes every one.
void MsgWnd::removeMessage(const QString& id)
{
    for (int i = 0; i < pending.size(); ++i) {
        if (pending[i].key == id) {
            removeAt(i);
            return;
        }
    }
}

// Every removal goes through here, so the list, the child indexes, the page and the tray stay in
// step. An index out of range is ignored.
void MsgWnd::removeAt(int i)
{
    if (i < 0 || i >= pending.size())
        return;
    // A removed window is only hidden at first and deleted at the next removal, because the call
    // may come from that window's own slot, such as its OnClose().
    for (SocialActionParam& item : closedItems)
        delete item.view.data();
    closedItems.clear();
    if (QWidget* popup = pending[i].view.data()) {
        popup->hide();
        popup->close();
    }
    closedItems.append(pending[i]);
    pending.remove(i);
    // After item 1 of three is removed, the child at 2 becomes 1; with its old number, its close
    // button would miss its item.
    for (int k = 0; k < pending.size(); ++k) {
        if (auto* child = qobject_cast<MsgWnd*>(pending[k].view.data()))
            child->index = k;
    }
    refreshPage();
    updateTrayNotice();
}

void MsgWnd::removeAllOf(const QString& id)
{
    for (int i = pending.size() - 1; i >= 0; --i) {
        if (pending[i].key == id)
            removeAt(i);
    }
}

// Drops the notices of kinds 6 and 7 whose person is not in the list. Those that came after the
// list was asked for stay, since it may not know the new friend yet: with askedAt 4, notice 4 is
// checked and notice 5 is kept.
void MsgWnd::keepFriendsOnly(const QVector<FriendRecord>& list, quint64 askedAt)
{
    QSet<QString> friends;
    for (const FriendRecord& f : list)
        friends.insert(QString::fromStdString(f.accountId));
    for (int i = pending.size() - 1; i >= 0; --i) {
        const SocialActionParam& item = pending[i];
        if (item.kind != 6 && item.kind != 7)
            continue;
        const auto* child = qobject_cast<const MsgWnd*>(item.view.data());
        if (child && child->cameAt <= askedAt && !friends.contains(item.key))
            removeAt(i);
    }
}

// The highest cameAt given so far, on the same scale as askedAt in keepFriendsOnly().
quint64 MsgWnd::noticeCount()
{
    return notices;
}

void MsgWnd::refreshPage()
{
    // The main window fills its list here without showing itself; a child fills in its one item
    // and then shows.
    if (index < 0) {
        if (pending.isEmpty()) {
            hide();
            return;
        }
        FormatStr_TotalList list;
        list.total = pending.size();
        for (const SocialActionParam& item : pending) {
            if (item.kind != 5)
                continue;
            const auto& v = item.values;
            const bool group = v.value(QStringLiteral("type")) == QLatin1String("2");
            const QString text = toPageText(QStringLiteral("txt"), v.value(QStringLiteral("detail")));
            FormatStr_ListLine row;
            row.addField(QStringLiteral("id"), item.key, true);
            row.addField(QStringLiteral("portrait"), v.value(QStringLiteral("headpath")), true);
            row.addField(QStringLiteral("name"), v.value(QStringLiteral("name")), true);
            if (!group)
                row.addField(QStringLiteral("accountType"), v.value(QStringLiteral("accountType")), true);
            row.addField(QStringLiteral("type"), v.value(QStringLiteral("type")), true);
            row.addField(QStringLiteral("lastPost"),
                         group ? QStringLiteral("%1: %2").arg(v.value(QStringLiteral("groupname")), text) : text, true);
            row.addField(QStringLiteral("lastPostTime"), v.value(QStringLiteral("time")), true);
            row.addField(QStringLiteral("unread"), QString::number(v.value(QStringLiteral("count")).toInt()), false);
            row.format();
            list.rows << row.text;
        }
        list.format();
        callPage(contract.setData, {list.text});
        return;
    }
    if (pending.size() != 1) {
        qDebug() << "msg show error";
        return;
    }
    const SocialActionParam& item = pending.first();
    const auto& v = item.values;
    switch (item.kind) {
    case 2:
    case 4: callPage(contract.setMessage, {v.value(QStringLiteral("txt"))}); break;
    case 3:
        callPage(contract.setValdidateFriendMessage,
                 {item.key, v.value(QStringLiteral("name")), QString::fromUtf8("希望添加您为好友")});
        break;
    case 6: callPage(contract.setData_addFrd, {v.value(QStringLiteral("name"))}); break;
    case 7:
        callPage(contract.setData_frdReleasePos, {v.value(QStringLiteral("name")), v.value(QStringLiteral("posname"))});
        break;
    default: return;
    }
    showPopup(false);
}

// Searches from the end, since the list is sorted by time and the newest unread row gives the tip.
// Action 13 carries the picture and the tip; without an unread row, action 14 goes out and the
// window hides.
void MsgWnd::updateTrayNotice()
{
    for (int i = pending.size() - 1; i >= 0; --i) {
        const SocialActionParam& item = pending[i];
        if (item.kind != 5)
            continue;
        // The names are record text; the tip is plain.
        const auto named = [&item](const char* key) {
            return fromRecordTextToQString(item.values.value(QString::fromLatin1(key)).toStdString());
        };
        const QString text = item.values.value(QStringLiteral("type")) == QLatin1String("2")
                                 ? QString::fromUtf8("您收到来自群 %1 的消息!").arg(named("groupname"))
                                 : QString::fromUtf8("您收到来自 %1 的消息!").arg(named("name"));
        emit socialAction(13, QStringList{QStringLiteral(":/img/toolBtn7.png"), text});
        return;
    }
    emit socialAction(14, QStringList());
    hide();
}

// Returns whether the resting place changed, so that eventFilter() moves the window only when
// needed.
bool MsgWnd::place()
{
    const QPoint at = noticePlace(this, size());
    const bool changed = at != shownPos;
    shownPos = at;
    setNoticeRest(this, QRect(shownPos, size()));
    // It stands anew when the main window or the chat window moves, is
    // maximised or minimised, or the chat window comes up beside it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("MainWnd") || w->inherits("ChatMain"))
            w->installEventFilter(this);
    }
    return changed;
}

bool MsgWnd::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        if (isVisible() && (watched->inherits("MainWnd") || watched->inherits("ChatMain")) && place()) {
            // Rising, it goes on rising to the new place.
            curPos = slideTimer.isActive() ? QPoint(shownPos.x(), std::max(curPos.y(), shownPos.y())) : shownPos;
            move(curPos);
        }
        break;
    default: break;
    }
    return NormalMoveDlg::eventFilter(watched, event);
}

void MsgWnd::showPopup(bool slowly)
{
    // Placed at each showing: the main window may have been maximised or
    // moved meanwhile, and its pager stays clear.
    const bool wasShown = isVisible();
    place();
    if (slowly) {
        // Rises from below its place, or goes on rising.
        curPos = QPoint(shownPos.x(), wasShown ? std::max(pos().y(), shownPos.y()) : shownPos.y() + height());
        move(curPos);
        slideTimer.start(200);
    } else {
        slideTimer.stop();
        curPos = shownPos;
        move(curPos);
    }
    setVisible(true);
}

// The check matters for a window still rising: showPopup(false) would stop the slide and jump to
// the end.
void MsgWnd::showIfHidden()
{
    if (!isVisible())
        showPopup(false);
}

// An unread row opens its chat, by action 9 for type "2" and action 8 otherwise, and is then
// removed. Any other item only has its window shown and stays pending.
void MsgWnd::openNewest()
{
    if (pending.isEmpty())
        return;
    const int last = pending.size() - 1;
    const SocialActionParam item = pending[last];
    if (item.kind != 5) {
        if (auto* child = qobject_cast<MsgWnd*>(item.view.data()))
            child->showPopup(false);
        return;
    }
    if (item.values.value(QStringLiteral("type")) == QLatin1String("2"))
        emit socialAction(9, QStringList{item.key});
    else
        emit socialAction(8, QStringList{item.key});
    emit childClose(last);
}

// Closing the main window only hides it: the unread rows stay, and the tray notice is sent again
// for them. Closing a child removes its item from the main list.
void MsgWnd::OnClose()
{
    hide();
    if (index < 0)
        updateTrayNotice();
    else
        emit childClose(index);
}

void MsgWnd::OnCloseChild(int iIndex)
{
    if (index >= 0 || iIndex < 0 || iIndex >= pending.size())
        return;
    removeAt(iIndex);
}

// Moves up 20 pixels per tick and snaps at the end. With a height of 276 and a resting place at
// 700 it starts at 976, reaches 696 after 14 ticks, and the 15th sets it to 700 and stops the
// timer.
void MsgWnd::OnSlowlyShow()
{
    // Towards where it rests now (it may have waited for room elsewhere).
    shownPos = noticeRest(this).topLeft();
    if (curPos.y() > shownPos.y()) {
        curPos.ry() -= 20;
        move(curPos);
    } else {
        slideTimer.stop();
        curPos = shownPos;
        move(curPos);
    }
}

void MsgWnd::OnAutoHide() {}

// The page's window object is cleared with each load, so the script object has to be added again
// every time.
void MsgWnd::obj2html_msgBox()
{
    view->page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("msgShow"),
                                                           scriptObject ? scriptObject : this);
}

void MsgWnd::LoadFinished(bool bSucc)
{
    // Items that came before the page was ready are drawn now.
    if (bSucc)
        refreshPage();
}

// Meant for the main window, where childClose leads straight to OnCloseChild(). The removal has to
// happen within the emit: if it were queued, the loop would meet the same item again without end.
void MsgWnd::answerRequests(const QString& id, quint32 kind, bool withName)
{
    // The request's own pop-up goes; the list of unread messages stays.
    for (int i = 0; i < pending.size();) {
        const SocialActionParam& item = pending[i];
        if (item.kind == 3 && item.key == id) {
            // The arguments are copied out before childClose, after which the item reference is no
            // longer valid.
            QStringList args{id};
            if (withName)
                args << item.values.value(QStringLiteral("name"));
            emit socialAction(kind, args);
            emit childClose(i); // removes it: the next one moves to i
            continue;
        }
        ++i;
    }
}

void MsgWnd::accept(QString p1)
{
    answerRequests(p1, 5, true);
}

void MsgWnd::refused(QString p1)
{
    answerRequests(p1, 6, false);
}

// The request stays pending, so it can still be accepted or refused afterwards.
void MsgWnd::showFriendInfo(QString p1)
{
    for (const SocialActionParam& item : pending) {
        if (item.kind == 3 && item.key == p1)
            emit socialAction(10, QStringList{p1});
    }
}

// Does nothing for an id without an unread row. It returns right after the removal, which
// invalidates the loop over pending.
void MsgWnd::showChatDlg(QString p1)
{
    for (const SocialActionParam& item : pending) {
        if (item.kind == 5 && item.key == p1) {
            emit socialAction(8, QStringList{p1});
            removeMessage(p1);
            return;
        }
    }
}

void MsgWnd::showChatGrpDlg(QString p1)
{
    for (const SocialActionParam& item : pending) {
        if (item.kind == 5 && item.key == p1) {
            emit socialAction(9, QStringList{p1});
            removeMessage(p1);
            return;
        }
    }
}

void MsgWnd::showPos()
{
    // Runs in a child, whose list holds exactly its own notice.
    if (pending.size() != 1)
        return;
    const auto& v = pending.first().values;
    desktop::openSitePage(
        desktop::publicPositionPage(v.value(QStringLiteral("comid")), v.value(QStringLiteral("posid"))));
}

// Hides the notice while the dialog is open and closes it for good afterwards. The position's id
// is passed on only when toPosition is set; otherwise that input is empty.
void MsgWnd::share(bool toPosition)
{
    if (pending.size() != 1) {
        qDebug() << "msg shareRsm error";
        return;
    }
    hide();
    const auto& v = pending.first().values;
    PageDialog<Obj_ShareRsmToFrd> dialog;
    auto* page = dialog.page();
    if (!page)
        return; // nothing to share with: the notice stays pending
    page->setInputs({v.value(QStringLiteral("frdid")), v.value(QStringLiteral("name")),
                     toPosition ? v.value(QStringLiteral("posid")) : QString()});
    // execPage() runs an event loop in which this window may be removed or even deleted, so the
    // pointer has to be tested before any member is used.
    QPointer<MsgWnd> self(this);
    dialog.execPage();
    // Its notice may have gone meanwhile (the friendship ended): then there
    // is nothing left to close.
    const auto* main = qobject_cast<MsgWnd*>(parentWidget());
    // A removed child keeps its old index, which may now name another item or none; comparing the
    // view keeps that other notice from being closed.
    if (!self || (main && main->pending.value(index).view != this))
        return;
    OnClose();
}

void MsgWnd::shareRsm()
{
    share(false);
}

void MsgWnd::shareRsmToPos()
{
    share(true);
}

void MsgWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(rect(), background);
}
