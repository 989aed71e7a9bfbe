/*
 * A release of any mouse button is reported as clicked.
 */
#include "app/widgets/QLabelEx.h"

QLabelEx::QLabelEx()
{
    setCursor(Qt::PointingHandCursor);
}

QLabelEx::QLabelEx(const QString& text) : QLabel(text) {}

void QLabelEx::mouseReleaseEvent(QMouseEvent*)
{
    emit clicked();
}
