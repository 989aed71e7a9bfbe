#include "app/widgets/DesktopLooks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

const char* const kNoticeRest = "qkNoticeRest";
const char* const kNoticeAnchored = "qkNoticeAnchored";

// A page's own menu being answered, on screen (empty: none).
QRect& pageMenu()
{
    static QRect menu;
    return menu;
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
        // The main window or the chat window moved: the notices stand anew
        // beside them (or in the corner they left).
        if ((type == QEvent::Move || type == QEvent::Resize) && watched->isWidgetType()
            && (watched->inherits("MainWnd") || watched->inherits("ChatMain"))
            && static_cast<QWidget*>(watched)->isWindow()) {
            restackLater();
            return false;
        }
        if ((type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate)
            || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow())
            return false;
        if (isNotice(w)) {
            // Shown while a modal dialog runs: it answers all the same.
            if (type == QEvent::Show)
                standOver(w, QApplication::activeModalWidget());
            // Gone, it leaves room: the others settle into the corner; come,
            // it may have been placed beside others about to move.
            if (type == QEvent::Hide || type == QEvent::Show)
                restackLater();
            return false;
        }
        // A menu or a question being answered: no notice stays over it, and
        // they come back once it has gone.
        if ((w->windowType() == Qt::Popup || w->windowModality() != Qt::NonModal) && type != QEvent::WindowActivate)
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
            if (isNotice(w) && w->isVisible() && !w->isMinimized())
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

bool isNotice(const QWidget* window)
{
    return window->property(kNoticeRest).isValid();
}

namespace {

bool isMainWindow(const QWidget* w)
{
    return w->inherits("MainWnd");
}

// A menu or a modal dialog: what the recruiter is answering.
bool isBeingAnswered(const QWidget* w)
{
    return w->windowType() == Qt::Popup || w->windowModality() != Qt::NonModal;
}

} // namespace

bool noticePlaceFree(const QWidget* notice, const QRect& place, const QRect& area)
{
    if (!area.contains(place))
        return false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == notice || !w->isVisible())
            continue;
        if (isNotice(w)
                ? w->property(kNoticeRest).toRect().intersects(place)
                : !w->isMinimized() && (isMainWindow(w) || isBeingAnswered(w)) && w->frameGeometry().intersects(place))
            return false;
    }
    return true;
}

QPoint noticePlace(const QWidget* notice, const QSize& size)
{
    const QRect area = workArea();
    // Beside the chat window (its lists and buttons stay in sight), above
    // the other notices of that corner, and below the main window's title
    // buttons; left of them where the column is full.
    const QRect popups = popupArea();
    QPoint start = popups.bottomRight() - QPoint(size.width() - 1, size.height() - 1);
    // Beside the chat window only where it stands at the desktop's right
    // edge; one that stands further in leaves the corner to the notices.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("ChatMain") && w->isVisible() && !w->isMinimized()
            && w->frameGeometry().right() >= area.right() - 8 && w->frameGeometry().intersects(QRect(start, size)))
            start.setX(std::max(area.left(), std::min(start.x(), w->frameGeometry().left() - size.width())));
    }
    QVector<QRect> rests;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == notice || !w->isVisible())
            continue;
        if (isNotice(w)) {
            rests << w->property(kNoticeRest).toRect();
        } else if (!w->isMinimized() && isBeingAnswered(w)) {
            // The menu or the question the recruiter is answering.
            rests << w->frameGeometry();
        } else if (!w->isMinimized() && isMainWindow(w)) {
            // The window's 最小化, 最大化 and 关闭 stay in sight.
            const QRect frame = w->frameGeometry();
            rests << QRect(frame.right() - 170, frame.top(), 171, 32);
        }
    }
    if (!pageMenu().isEmpty())
        rests << pageMenu();
    QRect place(start, size);
    while (place.left() >= area.left()) {
        int columnLeft = place.left();
        bool moved = true;
        while (moved && place.top() >= area.top()) {
            moved = false;
            for (const QRect& other : rests) {
                if (other.intersects(place)) {
                    place.moveBottom(other.top() - 1);
                    columnLeft = std::min(columnLeft, other.left());
                    moved = true;
                }
            }
        }
        if (place.top() >= area.top())
            return place.topLeft();
        place.moveTopLeft(QPoint(columnLeft - size.width(), start.y()));
    }
    return start;
}

QRect popupArea()
{
    QRect area = workArea();
    // The widest notice's column (the synchronisation's dialog) at the
    // right-hand edge.
    const QRect column(area.right() - (kWidestNotice - 1), area.top(), kWidestNotice, area.height());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->inherits("MainWnd") || !w->isVisible() || w->isMinimized())
            continue;
        const QRect main = w->frameGeometry();
        if (main.intersects(column))
            area.setBottom(std::min(area.bottom(), std::max(area.top() + 200, main.bottom() - kPopupClearance)));
    }
    return area;
}

namespace {

// Whether a notice at `rest` stands over another notice or over what the
// recruiter is answering, or off the desktop.
bool covers(const QWidget* notice, const QRect& rest)
{
    if (!workArea().contains(rest) || pageMenu().intersects(rest))
        return true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == notice || !w->isVisible())
            continue;
        if (isNotice(w) ? w->property(kNoticeRest).toRect().intersects(rest)
                        : !w->isMinimized() && isBeingAnswered(w) && w->frameGeometry().intersects(rest))
            return true;
    }
    return false;
}

} // namespace

namespace {

// One pass of restackNotices(); whether a notice moved.
bool restackOnce()
{
    // The lowest first, so that each settles as low in the corner as the
    // ones before it leave room for. One still sliding into place, or one
    // standing at a place of its own (a bubble above its tray icon),
    // stays.
    QVector<QWidget*> notices;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (isNotice(w) && w->isVisible() && !w->property(kNoticeAnchored).toBool()
            && w->pos() == w->property(kNoticeRest).toRect().topLeft())
            notices << w;
    }
    bool moved = false;
    std::stable_sort(notices.begin(), notices.end(), [](QWidget* a, QWidget* b) {
        const QRect ra = a->property(kNoticeRest).toRect(), rb = b->property(kNoticeRest).toRect();
        return ra.bottom() != rb.bottom() ? ra.bottom() > rb.bottom() : ra.right() > rb.right();
    });
    for (QWidget* n : qAsConst(notices)) {
        const QRect rest = n->property(kNoticeRest).toRect();
        const QPoint at = noticePlace(n, rest.size());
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
