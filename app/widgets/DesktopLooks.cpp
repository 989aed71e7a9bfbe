#include "app/widgets/DesktopLooks.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>
#include <QVariant>
#include <QVector>
#include <QWidget>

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

void setNoticeRest(QWidget* notice, const QRect& rest)
{
    notice->setProperty(kNoticeRest, rest);
}

QPoint noticePlace(const QWidget* notice, const QSize& size, const QWidget* clearOf, bool* takesClicks)
{
    const QRect area = workArea();
    QVector<QRect> taken;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == notice || !w->isVisible() || w->isMinimized())
            continue;
        if (clearOf ? w == clearOf->window() : w->inherits("MainWnd"))
            taken << w->frameGeometry();
        else if (w->property(kNoticeRest).isValid())
            taken << w->property(kNoticeRest).toRect();
    }
    const auto free = [&](const QRect& place) {
        return std::none_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(place); });
    };
    const QPoint corners[] = {area.bottomRight() - QPoint(size.width() - 1, size.height() - 1),
                              QPoint(area.left(), area.bottom() - size.height() + 1),
                              QPoint(area.right() - size.width() + 1, area.top()), area.topLeft()};
    for (const QPoint& corner : corners) {
        if (free(QRect(corner, size))) {
            *takesClicks = true;
            return corner;
        }
    }
    // Over the main window, taking no clicks: above the other notices of
    // that corner, so that none hides another's close button.
    *takesClicks = false;
    const QRect popups = popupArea();
    const QPoint start = popups.bottomRight() - QPoint(size.width() - 1, size.height() - 1);
    QRect place(start, size);
    bool moved = true;
    while (moved && place.top() >= area.top()) {
        moved = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == notice || !w->isVisible() || !w->property(kNoticeRest).isValid())
                continue;
            const QRect other = w->property(kNoticeRest).toRect();
            if (other.intersects(place)) {
                place.moveBottom(other.top() - 1);
                moved = true;
            }
        }
    }
    return place.top() >= area.top() ? place.topLeft() : start;
}

QRect popupArea()
{
    QRect area = workArea();
    // The widest pop-up's column at the right-hand edge.
    const QRect column(area.right() - 320, area.top(), 321, area.height());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->inherits("MainWnd") || !w->isVisible() || w->isMinimized())
            continue;
        const QRect main = w->frameGeometry();
        if (main.intersects(column))
            area.setBottom(std::min(area.bottom(), std::max(area.top() + 200, main.bottom() - kPopupClearance)));
    }
    return area;
}
