#pragma once
#include <QPoint>
#include <QWidget>

class NormalButton;

// The bar at the top of the frameless main window: title picture, minimise,
// maximise and close buttons; dragging left of the buttons moves the window.
class TitleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TitleWidget(QWidget* parent = nullptr);

    void setMaxButtonState(bool maximized);

    NormalButton* minButton() const { return m_min; }
    NormalButton* maxButton() const { return m_max; }
    NormalButton* closeButton() const { return m_close; }
    bool isDragging() const { return m_dragging; }

signals:
    void OnMin();
    void OnMax();
    void OnClose();
    void OnCustomService();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    NormalButton* m_min = nullptr;
    NormalButton* m_max = nullptr;
    NormalButton* m_close = nullptr;
    QPoint m_press;
    bool m_dragging = false;
};
