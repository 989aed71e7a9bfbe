#include "app/widgets/DesktopLooks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QScreen>
#include <QTranslator>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include <xcb/xcb.h>

namespace {
int& compositesOverride()
{
    static int value = -1;
    return value;
}

QRect& workAreaOverride()
{
    static QRect area;
    return area;
}

} // namespace

// A compositing manager owns the selection "_NET_WM_CM_S<screen>".
bool x11CompositingManagerRuns()
{
    int screen = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screen);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
    bool owned = false;
    if (atom) {
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            c, xcb_get_selection_owner(c, atom->atom), nullptr);
        owned = owner && owner->owner != XCB_NONE;
        std::free(owner);
        std::free(atom);
    }
    xcb_disconnect(c);
    return owned;
}

namespace {

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
} // namespace

QTranslator* installQtTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qt_zh_CN"), QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

bool desktopComposites()
{
    if (compositesOverride() >= 0)
        return compositesOverride() != 0;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        static const bool composed = x11CompositingManagerRuns();
        return composed;
    }
    return true;
}

void setDesktopCompositesForTest(int composites)
{
    compositesOverride() = composites;
}

void setTranslucentWhenComposited(QWidget* window)
{
    const bool translucent = desktopComposites();
    window->setAttribute(Qt::WA_TranslucentBackground, translucent);
    // Opaque, the corners show the window's own background.
    window->setAutoFillBackground(!translucent);
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRect workArea()
{
    if (!workAreaOverride().isEmpty())
        return workAreaOverride();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void setWorkAreaForTest(const QRect& area)
{
    workAreaOverride() = area;
}
namespace {

const char* const kNoticeRest = "qkNoticeRest";
const char* const kNoticeAnchored = "qkNoticeAnchored";
// Set while a notice waits out of sight for room; its number in the queue.
const char* const kNoticeWaiting = "qkNoticeWaiting";

// A page's own menu being answered, on screen (empty: none).
QRect& pageMenu()
{
    static QRect menu;
    return menu;
}

// The window of the client last brought to the front, notices aside.
QPointer<QWidget>& lastActivated()
{
    static QPointer<QWidget> window;
    return window;
}

// Presses of a key or a mouse button on the client's windows, counted.
quint64& inputs()
{
    static quint64 count = 0;
    return count;
}

// The dialogs opened, the latest last, each with the count of presses it
// opened after. A window system may leave the focus where it was (none at
// all runs on a bare X server), or give it to the window clicked only after
// the click opened the dialog: the latest one still in sight that never had
// the focus is the one the recruiter turns to, until a window is brought to
// the front by a press made after it opened. One that had the focus is
// worked in while it has it, as any window.
struct Opened
{
    QPointer<QWidget> dialog;
    quint64 after;
    bool focused = false;
};
QVector<Opened>& openedDialogs()
{
    static QVector<Opened> opened;
    return opened;
}

// Drops the opened dialogs that `gone` names, and those deleted; whether
// any went.
template <class Gone>
bool dropOpened(Gone gone)
{
    QVector<Opened>& opened = openedDialogs();
    const int before = opened.size();
    opened.erase(std::remove_if(opened.begin(), opened.end(), [&](const Opened& o) { return !o.dialog || gone(o); }),
                 opened.end());
    return opened.size() != before;
}

bool isMainWindow(const QWidget* w)
{
    return w->inherits("MainWnd");
}

// A menu or a modal dialog: what the recruiter is answering.
bool isBeingAnswered(const QWidget* w)
{
    return w->windowType() == Qt::Popup || w->windowModality() != Qt::NonModal;
}

// A dialog of the client the recruiter may work in (a page dialog, the
// chat windows). Not the main window: it fills the screen, and only its
// bars stay clear.
bool mayBeWorkedIn(const QWidget* w)
{
    return w && w->isWindow() && w->inherits("QDialog") && w->isVisible() && !w->isMinimized() && !isNotice(w)
           && !isMainWindow(w);
}

// The dialog the recruiter works in: the client's active window, or the one
// last active while a notice (clicked) or another program has the focus.
QWidget* workedIn()
{
    const QVector<Opened>& opened = openedDialogs();
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
        if (!it->focused && mayBeWorkedIn(it->dialog))
            return it->dialog;
    }
    QWidget* active = QApplication::activeWindow();
    if (active && !isNotice(active))
        return mayBeWorkedIn(active) ? active : nullptr;
    QWidget* last = lastActivated();
    return mayBeWorkedIn(last) ? last : nullptr;
}

// The main window's bars no notice covers: the title bar with the tool bar
// below it, and the bottom band (the lists' pager with its 跳转 and the
// status bar), each across the whole window.
QVector<QRect> mainWindowBars(const QWidget* main)
{
    const QRect frame = main->frameGeometry();
    int top = 32;
    for (QWidget* child : main->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->inherits("ToolWidget") && child->isVisible())
            top = std::max(top, child->mapTo(main, QPoint(0, child->height())).y());
    }
    top += main->geometry().top() - frame.top();
    return {QRect(frame.left(), frame.top(), frame.width(), top),
            QRect(frame.left(), frame.bottom() - kPopupClearance + 1, frame.width(), kPopupClearance)};
}

// What a notice keeps clear of: the other notices in sight, a menu or a
// question being answered, the main window's bars and the dialog the
// recruiter works in.
QVector<QRect> keptClear(const QWidget* notice)
{
    QVector<QRect> kept;
    const QWidget* worked = workedIn();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == notice || !w->isVisible())
            continue;
        if (isNotice(w)) {
            if (!isNoticeWaiting(w))
                kept << w->property(kNoticeRest).toRect();
        } else if (w->isMinimized()) {
            continue;
        } else if (isBeingAnswered(w) || w == worked) {
            kept << w->frameGeometry();
        } else if (isMainWindow(w)) {
            kept << mainWindowBars(w);
        }
    }
    if (!pageMenu().isEmpty())
        kept << pageMenu();
    return kept;
}

bool meetsAny(const QVector<QRect>& kept, const QRect& place)
{
    return std::any_of(kept.begin(), kept.end(), [&](const QRect& r) { return r.intersects(place); });
}

// The corner a notice of that size starts from: the desktop's lower right
// corner, or beside the chat window where it stands at the desktop's right
// edge (its lists and buttons stay in sight).
QPoint cornerOf(const QSize& size)
{
    const QRect area = workArea();
    QPoint start = area.bottomRight() - QPoint(size.width() - 1, size.height() - 1);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("ChatMain") && w->isVisible() && !w->isMinimized()
            && w->frameGeometry().right() >= area.right() - 8 && w->frameGeometry().intersects(QRect(start, size)))
            start.setX(std::max(area.left(), std::min(start.x(), w->frameGeometry().left() - size.width())));
    }
    return start;
}

// The free place nearest the corner: the column furthest right that has
// room, as low in it as there is room; none when the desktop has no room.
bool freePlace(const QWidget* notice, const QSize& size, QPoint* at)
{
    const QRect area = workArea();
    const QPoint start = cornerOf(size);
    const QVector<QRect> kept = keptClear(notice);
    // A place nearest the corner touches the corner's edges or what it
    // keeps clear of.
    QVector<int> xs{start.x()}, ys{start.y()};
    for (const QRect& r : kept) {
        xs << r.left() - size.width();
        ys << r.top() - size.height();
    }
    const auto order = [](QVector<int>& v, int low, int high) {
        v.erase(std::remove_if(v.begin(), v.end(), [&](int c) { return c < low || c > high; }), v.end());
        std::sort(v.begin(), v.end(), std::greater<int>());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    order(xs, area.left(), start.x());
    order(ys, area.top(), start.y());
    for (int x : qAsConst(xs)) {
        for (int y : qAsConst(ys)) {
            const QRect place(QPoint(x, y), size);
            if (area.contains(place) && !meetsAny(kept, place)) {
                *at = place.topLeft();
                return true;
            }
        }
    }
    return false;
}

// Whether a notice at `rest` stands over what it keeps clear of, or off
// the desktop.
bool covers(const QWidget* notice, const QRect& rest)
{
    return !workArea().contains(rest) || meetsAny(keptClear(notice), rest);
}

int& waitingCount()
{
    static int count = 0;
    return count;
}

// Out of sight until room comes: the window stays shown for its owner
// (its × and its timers mean the same), but the desktop does not show it.
// Before the window shows, or while it is hidden.
void markWaiting(QWidget* notice)
{
    notice->setAttribute(Qt::WA_DontShowOnScreen, true);
    notice->setProperty(kNoticeWaiting, ++waitingCount());
}

// A notice in sight goes out of sight.
void startWaiting(QWidget* notice)
{
    notice->hide();
    markWaiting(notice);
    notice->show();
}

void endWaiting(QWidget* notice, const QPoint& at)
{
    notice->setProperty(kNoticeWaiting, QVariant());
    notice->setProperty(kNoticeRest, QRect(at, notice->property(kNoticeRest).toRect().size()));
    notice->move(at);
    notice->hide();
    notice->setAttribute(Qt::WA_DontShowOnScreen, false);
    notice->show();
}

// Keeps the notices usable whatever the client's other windows do: one that
// is shown or brought to the front has the notices on screen come up over
// it again (no notice hides under the chat window, a page dialog or the
// main window), and while a modal dialog runs the notices stand as its
// transient windows, so that it does not block their × and buttons.
class NoticeGuard : public QObject
{
public:
    static void watch()
    {
        static NoticeGuard* guard = nullptr;
        if (!guard && qApp) {
            guard = new NoticeGuard;
            guard->setParent(qApp);
            qApp->installEventFilter(guard);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Each press reaches its window once.
        if ((type == QEvent::MouseButtonPress || type == QEvent::KeyPress) && watched->isWindowType()) {
            ++inputs();
            // A click in another of the client's windows (not a notice, a
            // menu or a question) turns the recruiter to it, whether or not
            // it takes the focus: the dialogs opened before are no longer
            // the ones worked in.
            if (type == QEvent::MouseButtonPress)
                turnedTo(static_cast<QWindow*>(watched));
        }
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        // The main window, the chat window or the dialog being worked in
        // moved: the notices stand anew beside them (or in the corner they
        // left).
        if (type == QEvent::Move || type == QEvent::Resize) {
            if (!isNotice(w) && (isMainWindow(w) || w->inherits("ChatMain") || w == workedIn()))
                restackLater();
            return false;
        }
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate)
            return false;
        if (isNotice(w)) {
            if (type == QEvent::Show) {
                // Shown while a modal dialog runs: it answers all the same.
                standOver(w, QApplication::activeModalWidget());
                // No room anywhere: it waits out of sight (it shows after
                // this event).
                const QRect rest = w->property(kNoticeRest).toRect();
                QPoint at;
                if (!isNoticeWaiting(w) && !w->property(kNoticeAnchored).toBool() && covers(w, rest)
                    && !freePlace(w, rest.size(), &at))
                    markWaiting(w);
            } else if (type == QEvent::Hide && isNoticeWaiting(w)) {
                // Closed by its owner while waiting: gone, and shown in
                // sight when it comes again.
                w->setProperty(kNoticeWaiting, QVariant());
                w->setAttribute(Qt::WA_DontShowOnScreen, false);
            }
            // Gone, it leaves room: the others settle into the corner; come,
            // it may have been placed beside others about to move.
            if (type == QEvent::Hide || type == QEvent::Show)
                restackLater();
            return false;
        }
        // The recruiter turned to another window: the notices keep off it,
        // and come back over the one left.
        if (type == QEvent::WindowActivate) {
            lastActivated() = w;
            for (Opened& o : openedDialogs()) {
                if (o.dialog == w)
                    o.focused = true;
            }
            dropOpened([w](const Opened& o) { return o.after < inputs() || (o.focused && o.dialog != w); });
            restackLater();
        }
        if (type == QEvent::Show && w->inherits("QDialog") && !isMainWindow(w) && !isBeingAnswered(w)
            && !w->testAttribute(Qt::WA_DontShowOnScreen)) {
            dropOpened([w](const Opened& o) { return o.dialog == w; });
            openedDialogs().append({w, inputs()});
        }
        // A menu, a question or a dialog worked in comes or goes: no notice
        // stays over it, and they come back once it has gone.
        if (w->windowType() != Qt::ToolTip && type != QEvent::WindowActivate)
            restackLater();
        // Menus and tool tips close by themselves.
        if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return false;
        if (w->windowModality() != Qt::NonModal && type != QEvent::WindowActivate) {
            // Before the dialog's modality takes hold (it shows after this
            // event), or once it has ended (the next one runs, if any).
            QWidget* modal = type == QEvent::Show ? w : QApplication::activeModalWidget();
            for (QWidget* n : QApplication::topLevelWidgets()) {
                if (isNotice(n))
                    standOver(n, modal);
            }
        }
        if (type != QEvent::Hide) {
            // The window is mapped after its show event: raised then.
            QMetaObject::invokeMethod(
                this, [] { raiseNotices(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void turnedTo(QWindow* window)
    {
        QWidget* clicked = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() == window)
                clicked = w;
        }
        if (!clicked || isNotice(clicked) || isBeingAnswered(clicked))
            return;
        if (dropOpened([clicked](const Opened& o) { return o.dialog != clicked && o.after < inputs(); }))
            restackLater();
    }

    // After the event: the window is mapped (or gone) by then.
    void restackLater()
    {
        if (restackQueued)
            return;
        restackQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                restackQueued = false;
                restackNotices();
            },
            Qt::QueuedConnection);
    }
    bool restackQueued = false;

    static void standOver(QWidget* notice, QWidget* modal)
    {
        QWindow* window = notice->windowHandle();
        if (!window || modal == notice)
            return;
        QWindow* over = modal ? modal->windowHandle() : nullptr;
        if (!over && notice->parentWidget())
            over = notice->parentWidget()->window()->windowHandle();
        if (window->transientParent() != over)
            window->setTransientParent(over);
    }

    static void raiseNotices()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (isNotice(w) && w->isVisible() && !w->isMinimized() && !isNoticeWaiting(w))
                w->raise();
        }
    }
};

} // namespace

void setNoticeRest(QWidget* notice, const QRect& rest)
{
    notice->setProperty(kNoticeRest, rest);
    // It comes up beside the recruiter's work, which keeps the focus.
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    NoticeGuard::watch();
    // Whatever came up since, it comes up over it.
    notice->raise();
}

QRect noticeRest(const QWidget* notice)
{
    return notice->property(kNoticeRest).toRect();
}

bool isNotice(const QWidget* window)
{
    return window->property(kNoticeRest).isValid();
}

bool isNoticeWaiting(const QWidget* notice)
{
    return notice->property(kNoticeWaiting).isValid();
}

bool noticePlaceFree(const QWidget* notice, const QRect& place, const QRect& area)
{
    if (!area.contains(place) || meetsAny(keptClear(notice), place))
        return false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != notice && w->isVisible() && !w->isMinimized() && isMainWindow(w)
            && w->frameGeometry().intersects(place))
            return false;
    }
    return true;
}

QPoint noticePlace(const QWidget* notice, const QSize& size)
{
    QPoint at;
    if (freePlace(notice, size, &at))
        return at;
    // No room: shown there, it waits out of sight until room comes.
    return cornerOf(size);
}

namespace {

// One pass of restackNotices(); whether a notice moved.
bool restackOnce()
{
    // The lowest first, so that each settles as low in the corner as the
    // ones before it leave room for. One still sliding into place, or one
    // standing at a place of its own (a bubble above its tray icon),
    // stays.
    QVector<QWidget*> notices, waiting;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!isNotice(w) || !w->isVisible() || w->property(kNoticeAnchored).toBool())
            continue;
        if (isNoticeWaiting(w))
            waiting << w;
        else if (w->pos() == noticeRest(w).topLeft())
            notices << w;
    }
    bool moved = false;
    std::stable_sort(notices.begin(), notices.end(), [](QWidget* a, QWidget* b) {
        const QRect ra = noticeRest(a), rb = noticeRest(b);
        return ra.bottom() != rb.bottom() ? ra.bottom() > rb.bottom() : ra.right() > rb.right();
    });
    for (QWidget* n : qAsConst(notices)) {
        const QRect rest = noticeRest(n);
        QPoint at;
        if (!freePlace(n, rest.size(), &at)) {
            // Over what it keeps clear of, and no room elsewhere: it waits.
            if (covers(n, rest)) {
                startWaiting(n);
                moved = true;
            }
            continue;
        }
        // It moves off what it covers, or into room that came nearer the
        // corner (a column further right, or lower in its own); any other
        // place is no reason to move.
        const bool better = at.x() > rest.x() || (at.x() == rest.x() && at.y() > rest.y());
        if (at == rest.topLeft() || (!better && !covers(n, rest)))
            continue;
        n->setProperty(kNoticeRest, QRect(at, rest.size()));
        n->move(at);
        moved = true;
    }
    // Those waiting come in the order they came, as room comes.
    std::stable_sort(waiting.begin(), waiting.end(), [](QWidget* a, QWidget* b) {
        return a->property(kNoticeWaiting).toInt() < b->property(kNoticeWaiting).toInt();
    });
    for (QWidget* n : qAsConst(waiting)) {
        QPoint at;
        if (!freePlace(n, noticeRest(n).size(), &at))
            break;
        endWaiting(n, at);
        moved = true;
    }
    return moved;
}

} // namespace

void restackNotices()
{
    // A notice that moved may leave room for one placed before it.
    for (int pass = 0; pass < 4 && restackOnce(); ++pass) {
    }
}

void setNoticeAnchored(QWidget* notice, bool anchored)
{
    notice->setProperty(kNoticeAnchored, anchored);
}

void keepNoticesOff(const QRect& menu)
{
    if (pageMenu() == menu)
        return;
    pageMenu() = menu;
    restackNotices();
}
