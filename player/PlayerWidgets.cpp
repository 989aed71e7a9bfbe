/*
 * Implements the player's title bar, status bar, seek bar and text button. The widgets hold no
 * playback state: clicks leave as signals, and the window answers through setters that change
 * pictures, tooltips and text. Dragging is the exception, as the title bar moves its parent window
 * directly. Pictures come from a compiled-in resource, which the bars' constructors register
 * before they build their buttons.
 */
#include "player/PlayerWidgets.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that has to be found at
// global scope.
static void registerSkin()
{
    Q_INIT_RESOURCE(skin);
}

namespace player {
namespace {

// Every button of the player has one picture for all its states.
const QVector<int> kOneState{0};
// Width of the title bar's button strip.
constexpr int kButtonStrip = 90;

} // namespace

void initSkin()
{
    // The static's initialiser runs once, on the first call; later calls only pass over it.
    static const bool done = (registerSkin(), true);
    Q_UNUSED(done);
}

TitleWidget::TitleWidget(QWidget* parent) : QWidget(parent)
{
    initSkin();
    m_minBtn = new NormalButton(QStringLiteral(":/skin/min.png"), kOneState, tr("最小化"));
    connect(m_minBtn, &QPushButton::clicked, this, &TitleWidget::OnMin);
    m_maxBtn = new NormalButton(QStringLiteral(":/skin/max.png"), kOneState, tr("最大化"));
    connect(m_maxBtn, &QPushButton::clicked, this, &TitleWidget::OnMax);
    m_closeBtn = new NormalButton(QStringLiteral(":/skin/close.png"), kOneState, tr("关闭"));
    connect(m_closeBtn, &QPushButton::clicked, this, &TitleWidget::OnClose);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 1, 0, 3);
    layout->addStretch();
    for (NormalButton* b : {m_minBtn, m_maxBtn, m_closeBtn})
        layout->addWidget(b, 0, Qt::AlignTop);
}

void TitleWidget::setMaxButtonState(bool maximised)
{
    // The picture shows what a click will do next, so a maximised window gets the restore picture.
    m_maxBtn->setImage(maximised ? QStringLiteral(":/skin/restore.png") : QStringLiteral(":/skin/max.png"));
    m_maxBtn->setToolTip(maximised ? QString::fromUtf8("还原") : QString::fromUtf8("最大化"));
}

bool TitleWidget::inDragArea(const QPoint& pos) const
{
    // The last 90 pixels are excluded: in a bar 863 wide, x up to 772 drags and 773 onwards
    // belongs to the buttons.
    return pos.x() + kButtonStrip <= width() - 1;
}

void TitleWidget::mousePressEvent(QMouseEvent* e)
{
    if (!inDragArea(e->pos()))
        return;
    // Kept in the bar's own coordinates, as the move handler compares it with positions of the
    // same kind.
    m_pressPos = e->pos();
    m_dragging = true;
}

void TitleWidget::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void TitleWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (inDragArea(e->pos()))
        emit OnMax();
}

void TitleWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton) || !m_dragging)
        return;
    // Looked up at the first drag, not in the constructor, because the bar may be created without
    // a parent and receive one from a layout later.
    if (!m_window)
        m_window = parentWidget();
    // The bar travels with the window, so the difference is what is still to be moved: pressed at
    // x 100 and now at 130, the window goes 30 to the right and the pointer is over 100 again.
    if (m_window)
        m_window->move(m_window->pos() + e->pos() - m_pressPos);
}

StatusWidget::StatusWidget(QWidget* parent) : QWidget(parent)
{
    initSkin();
    // Until the first state arrives the button shows the pause picture.
    m_playBtn = new NormalButton(QStringLiteral(":/skin/pause.png"), kOneState, tr("播放"));
    connect(m_playBtn, &QPushButton::clicked, this, &StatusWidget::OnPlay);

    m_timeLabel = new QLabel(QStringLiteral("00:00/00:00"));
    QPalette pal = m_timeLabel->palette();
    pal.setColor(QPalette::WindowText, QColor(85, 130, 187, 255));
    m_timeLabel->setPalette(pal);
    QFont font;
    font.setPointSize(12);
    m_timeLabel->setFont(font);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(15, 0, 0, 0);
    layout->addWidget(m_playBtn, 0, Qt::AlignVCenter);
    layout->addWidget(m_timeLabel, 0, Qt::AlignVCenter);
    layout->addStretch();
}

void StatusWidget::setPlayState(bool playing)
{
    // As with the maximise button, the picture names the next action: pause while playing, play
    // while paused or ended.
    m_playBtn->setImage(playing ? QStringLiteral(":/skin/pause.png") : QStringLiteral(":/skin/play.png"));
    m_playBtn->setToolTip(playing ? QString::fromUtf8("暂停") : QString::fromUtf8("播放"));
    update();
}

void StatusWidget::setTimeText(const QString& text)
{
    m_timeLabel->setText(text);
}

QProgressBarEx::QProgressBarEx(QWidget* parent) : QProgressBar(parent) {}

void QProgressBarEx::mousePressEvent(QMouseEvent*)
{
    // The base handler is not called, so the press stays accepted and does not pass on to the
    // parent; the seek itself waits for the release.
    qDebug() << "click down";
}

void QProgressBarEx::mouseReleaseEvent(QMouseEvent* e)
{
    // Not clamped: a release beside the bar asks for a place before the
    // start or past the end, which the player takes as it comes.
    const QPoint pos = mapFromGlobal(e->globalPos());
    // Integer percentage of the width: x 431 in a bar of 863 gives 49. A bar without width reports
    // 0 instead of dividing by zero.
    emit gotoProgress(width() > 0 ? pos.x() * 100 / width() : 0);
}

NormalButtonEx::NormalButtonEx(const QString& picture, const QVector<int>& states, const QString& text,
                               const QString& toolTip, QWidget* parent)
    : NormalButton(picture, states, toolTip, parent), m_text(text)
{
    setText(text);
}

NormalButtonEx::NormalButtonEx(const QVector<QString>& pictures, const QVector<int>& states, const QString& text,
                               const QString& toolTip, QWidget* parent)
    : NormalButton(pictures, states, toolTip, parent), m_text(text)
{
    setText(text);
}

void NormalButtonEx::paintEvent(QPaintEvent* e)
{
    // The base class paints the picture first; the text drawn afterwards lies on top of it.
    NormalButton::paintEvent(e);
    QPainter p(this);
    p.setPen(QColor(0, 0, 0, 255));
    p.drawText(rect(), m_align, m_text);
}

} // namespace player
