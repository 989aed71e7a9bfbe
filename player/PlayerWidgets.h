#pragma once
#include "app/widgets/NormalButton.h"

#include <QLabel>
#include <QPoint>
#include <QProgressBar>
#include <QWidget>

// The player's own bars and buttons. They share their names with the
// client's widgets but not their looks or behaviour, hence the namespace.
namespace player {

// Registers the player's pictures (":/skin/..."); safe to call repeatedly.
void initSkin();

// Title bar: drag area, double click to maximise, minimise / maximise /
// close buttons at the right.
class TitleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TitleWidget(QWidget* parent = nullptr);

    void setMaxButtonState(bool maximised);

    NormalButton* minButton() const { return m_minBtn; }
    NormalButton* maxButton() const { return m_maxBtn; }
    NormalButton* closeButton() const { return m_closeBtn; }

signals:
    void OnMin();
    void OnMax();
    void OnClose();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    // The buttons' strip at the right takes no part in dragging.
    bool inDragArea(const QPoint& pos) const;

    QPoint m_pressPos;
    bool m_dragging = false;
    QWidget* m_window = nullptr;
    NormalButton* m_minBtn = nullptr;
    NormalButton* m_maxBtn = nullptr;
    NormalButton* m_closeBtn = nullptr;
};

// Status bar: play/pause button and the time text.
class StatusWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StatusWidget(QWidget* parent = nullptr);

    void setPlayState(bool playing);
    void setTimeText(const QString& text);

    NormalButton* playButton() const { return m_playBtn; }
    QLabel* timeLabel() const { return m_timeLabel; }

signals:
    void OnPlay();

private:
    NormalButton* m_playBtn = nullptr;
    QLabel* m_timeLabel = nullptr;
};

// Seek bar: a click asks for the place under the pointer, in per cent; the
// window moves the bar itself.
class QProgressBarEx : public QProgressBar
{
    Q_OBJECT
public:
    explicit QProgressBarEx(QWidget* parent = nullptr);

signals:
    void gotoProgress(int progress);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A picture button with a text drawn over it.
class NormalButtonEx : public NormalButton
{
    Q_OBJECT
public:
    NormalButtonEx(const QString& picture, const QVector<int>& states, const QString& text, const QString& toolTip,
                   QWidget* parent = nullptr);
    NormalButtonEx(const QVector<QString>& pictures, const QVector<int>& states, const QString& text,
                   const QString& toolTip, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_text;
    int m_align = Qt::AlignHCenter | Qt::AlignVCenter;
};

} // namespace player
