/*
 * Two phases share m_region. While the left button is up, a move classifies the cursor position
 * through updateRegion and sets the matching cursor shape. A left press then acts on the region
 * found last: an edge or corner grabs the mouse for resizing, the inside records an offset for
 * moving. The handlers leave the region alone until the release, so a drag keeps its kind however
 * far the cursor goes.
 */
#include "app/widgets/QDialogEx.h"
#include "app/widgets/WidgetResources.h"

#include <QMouseEvent>

namespace {
constexpr int kBand = 3;
}

QDialogEx::QDialogEx(QWidget* parent) : QDialog(parent)
{
    initWidgetResources();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // Without tracking, moves arrive only while a button is held, and updateRegion would not run
    // on hover.
    setAttribute(Qt::WA_MouseTracking);
}

void QDialogEx::updateRegion(const QPoint& g)
{
    const QPoint tl = mapToGlobal(QPoint(0, 0));
    const QPoint br = mapToGlobal(QPoint(width() - 1, height() - 1));
    // The bands lie inside the window. At x 200 and 100 pixels wide, left covers 200 to 202 and
    // right 297 to 299.
    const bool left = g.x() >= tl.x() && g.x() <= tl.x() + kBand - 1;
    const bool right = g.x() >= br.x() - (kBand - 1) && g.x() <= br.x();
    const bool top = g.y() >= tl.y() && g.y() <= tl.y() + kBand - 1;
    const bool bottom = g.y() >= br.y() - (kBand - 1) && g.y() <= br.y();

    Qt::CursorShape shape = Qt::ArrowCursor;
    // Corners are tested before edges, since a corner point also lies in two edge bands.
    if (left && top) {
        m_region = TopLeft;
        shape = Qt::SizeFDiagCursor;
    } else if (right && bottom) {
        m_region = BottomRight;
        shape = Qt::SizeFDiagCursor;
    } else if (left && bottom) {
        m_region = BottomLeft;
        shape = Qt::SizeBDiagCursor;
    } else if (right && top) {
        m_region = TopRight;
        shape = Qt::SizeBDiagCursor;
    } else if (left) {
        m_region = Left;
        shape = Qt::SizeHorCursor;
    } else if (right) {
        m_region = Right;
        shape = Qt::SizeHorCursor;
    } else if (top) {
        m_region = Top;
        shape = Qt::SizeVerCursor;
    } else if (bottom) {
        m_region = Bottom;
        shape = Qt::SizeVerCursor;
    } else {
        m_region = Inside;
        shape = Qt::ArrowCursor;
    }
    setCursor(shape);
}

void QDialogEx::mousePressEvent(QMouseEvent* e)
{
    if (!m_enabled)
        return;
    switch (e->button()) {
    case Qt::LeftButton:
        m_leftPressed = true;
        if (m_region != Inside)
            grabMouse();
        else
            m_dragOffset = e->globalPos() - frameGeometry().topLeft();
        break;
    case Qt::RightButton: close(); break;
    default: QDialog::mousePressEvent(e);
    }
}

void QDialogEx::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_enabled || e->button() != Qt::LeftButton)
        return;
    m_leftPressed = false;
    if (m_region != Inside) {
        releaseMouse();
        setCursor(Qt::ArrowCursor);
    }
}

void QDialogEx::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_enabled)
        return;
    const QPoint p = e->globalPos();
    if (!m_leftPressed) {
        updateRegion(p);
        return;
    }
    if (m_region == Inside) {
        // With the window at (100, 100) and a press at (130, 140), the offset is (30, 40); a move
        // to (150, 150) puts the window at (120, 110).
        move(p - m_dragOffset);
        return;
    }
    const QPoint tl = mapToGlobal(QPoint(0, 0));
    const QPoint br = mapToGlobal(QPoint(width() - 1, height() - 1));
    QRect r(tl, br);
    switch (m_region) {
    // A top edge that would leave too little height is not moved, so r keeps the current one.
    case Top:
        if (br.y() - p.y() > minimumHeight())
            r.setTop(p.y());
        break;
    case Bottom: r.setBottom(p.y() - 1); break;
    case Left:
        if (br.x() - p.x() > minimumWidth())
            r.setLeft(p.x());
        break;
    case Right: r.setRight(p.x() - 1); break;
    case TopLeft:
        if (br.x() - p.x() > minimumWidth())
            r.setLeft(p.x());
        if (br.y() - p.y() > minimumHeight())
            r.setTop(p.y());
        break;
    case BottomLeft:
        r.setLeft(p.x());
        r.setBottom(p.y() - 1);
        break;
    case BottomRight:
        r.setRight(p.x() - 1);
        r.setBottom(p.y() - 1);
        break;
    case TopRight:
        r.setTop(p.y());
        r.setRight(p.x() - 1);
        break;
    default: break;
    }
    setGeometry(r);
}
