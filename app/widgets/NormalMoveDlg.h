#pragma once
#include <QDialog>
#include <QPoint>

// A frameless dialog that can be dragged with the left mouse button.
class NormalMoveDlg : public QDialog
{
    Q_OBJECT
public:
    explicit NormalMoveDlg(QWidget* parent = nullptr);

    bool isDragging() const { return m_drag; }
    QPoint pressPos() const { return m_pressPos; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

    bool m_drag = false;
    QPoint m_pressPos;
};
