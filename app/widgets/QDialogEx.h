#pragma once
#include <QDialog>
#include <QPoint>

// A frameless dialog moved by dragging its inside and resized by dragging its
// edges and corners; a right-button press closes it.
class QDialogEx : public QDialog
{
    Q_OBJECT
public:
    enum Region { Top = 0, Bottom, Left, Right, TopLeft, BottomLeft, BottomRight, TopRight, Inside };

    explicit QDialogEx(QWidget* parent = nullptr);

    void updateRegion(const QPoint& globalPos);
    int region() const { return m_region; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

    bool m_enabled = true;
    bool m_leftPressed = false;
    QPoint m_dragOffset;
    int m_region = Inside;
};
