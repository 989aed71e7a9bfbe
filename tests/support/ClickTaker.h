#pragma once
// Who takes a click at a point of the screen, as the X server routes it:
// the client's top-level window that the server finds there (a window that
// lets clicks through has no input area for it), and the widget of that
// window under the point. Needs a real X server (the XVFB tests).

#include <QApplication>
#include <QPoint>
#include <QRectF>
#include <QVariant>
#include <QTest>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QWidget>
#include <QWindow>

namespace qk::test {

inline QWidget* windowTakingClickAt(const QPoint& global)
{
    QCoreApplication::processEvents();
    return QApplication::topLevelAt(global);
}

inline QWidget* widgetTakingClickAt(const QPoint& global)
{
    QWidget* top = windowTakingClickAt(global);
    if (!top)
        return nullptr;
    QWidget* w = top->childAt(top->mapFromGlobal(global));
    return w ? w : top;
}

// Clicks where the server sends a click at that point, through the window's
// own input handling (a window a modal dialog blocks takes nothing); the
// widget under the point, null when no window of this client is there.
inline QWidget* clickAt(const QPoint& global)
{
    QWidget* w = widgetTakingClickAt(global);
    if (!w)
        return nullptr;
    QWindow* window = w->window()->windowHandle();
    const QPoint at = window->mapFromGlobal(global);
    QTest::mouseMove(window, at);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    return w;
}

// The middle of a page element on the screen, as the page lays it out now;
// a null point when the page lacks it.
inline QPoint elementOnScreen(QWebView* view, const QString& selector)
{
    QWebElement el = view->page()->mainFrame()->findFirstElement(selector);
    if (el.isNull())
        return QPoint();
    const QVariantList box = el.evaluateJavaScript(
                                   QStringLiteral("(function (r) { return [r.left, r.top, r.width, r.height]; })"
                                                  "(this.getBoundingClientRect())"))
                                 .toList();
    if (box.size() != 4)
        return QPoint();
    const QRectF r(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
    return view->mapToGlobal(r.center().toPoint());
}

} // namespace qk::test
