#pragma once
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

// The notice bubble above the tray icon: a few lines in a speech bubble that
// hides itself when they have been shown long enough to be read (6 seconds
// for three lines or fewer, 2 seconds a line for more, at most a minute),
// counted from the last list shown.
class ToolTips : public QWidget
{
    Q_OBJECT
public:
    explicit ToolTips(QWidget* parent = nullptr);

    // Shows the lines above the tray icon at `trayAnchor` (null: no tray
    // that says where it is) where that place is free.
    void showLines(const QPoint& trayAnchor, const QStringList& lines);
    // How long a bubble of that many lines stays.
    static int showMillis(int lines);

    QLabel* label = nullptr;
    QPushButton* closeButton = nullptr;
    int bubbleWidth = 50;
    int bubbleHeight = 50;
    bool dragging = false;
    QPoint dragOffset;
    QTimer hideTimer;

public slots:
    void onClose();
    void autoHide();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};
