/*
 * A press stores the grab point, and moves with the left button held shift the window until that
 * point is under the cursor again.
 */
#include "app/widgets/NormalMoveDlg.h"
#include "app/widgets/WidgetResources.h"

#include <QMouseEvent>

NormalMoveDlg::NormalMoveDlg(QWidget* parent) : QDialog(parent)
{
    initWidgetResources();
}

void NormalMoveDlg::mousePressEvent(QMouseEvent* e)
{
    m_pressPos = e->pos();
    m_drag = true;
}

void NormalMoveDlg::mouseReleaseEvent(QMouseEvent*)
{
    m_drag = false;
}

void NormalMoveDlg::mouseMoveEvent(QMouseEvent* e)
{
    if ((e->buttons() & Qt::LeftButton) && m_drag)
        move(pos() + (e->pos() - m_pressPos));
}
