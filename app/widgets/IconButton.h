#pragma once
#include <QColor>
#include <QSize>
#include <QWidget>

class QLabel;

// A small icon followed by a text, clickable as a whole.
class IconButton : public QWidget
{
    Q_OBJECT
public:
    IconButton(const QString& iconPath, const QString& text, const QSize& size, bool handCursor,
               const QColor& textColor, QWidget* parent = nullptr);

    void setIcon(const QString& path);
    void setText(const QString& text);
    void setIconToolTip(const QString& tip);

    QLabel* iconLabel() const { return m_icon; }
    QLabel* textLabel() const { return m_text; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Wide enough for its text: a figure is never cut.
    void fitText();

    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
    int m_minWidth = 0;
};
