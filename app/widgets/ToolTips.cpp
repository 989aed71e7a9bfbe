#include "app/widgets/ToolTips.h"

#include "app/widgets/DesktopLooks.h"
#include "app/widgets/WidgetResources.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

ToolTips::ToolTips(QWidget* parent) : QWidget(parent)
{
    initWidgetResources();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setTranslucentWhenComposited(this);

    label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    closeButton = new QPushButton(this);
    closeButton->setIcon(QIcon(QStringLiteral(":/img/tooltip_close.png")));
    closeButton->setIconSize(QSize(11, 11));
    closeButton->setFixedSize(11, 11);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setAttribute(Qt::WA_MouseTracking);
    closeButton->setAutoFillBackground(true);
    connect(closeButton, &QPushButton::clicked, this, &ToolTips::onClose);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(10, 3, 10, 20);
    layout->addWidget(closeButton, 0, Qt::AlignRight);
    layout->addWidget(label);
    layout->addStretch();

    hideTimer.setTimerType(Qt::PreciseTimer);
    connect(&hideTimer, &QTimer::timeout, this, &ToolTips::autoHide);
    hide();
}

void ToolTips::showLines(const QPoint& trayAnchor, const QStringList& lines)
{
    const QFontMetrics fm(label->font());
    int wmax = 0;
    for (const QString& line : lines)
        wmax = qMax(wmax, fm.horizontalAdvance(line));
    const int n = lines.size();
    const int h = fm.height() * n + fm.lineSpacing() * (n - 1);
    label->setFixedSize(wmax, h);
    label->setText(lines.join(QLatin1Char('\n')));

    bubbleWidth = wmax + 20;
    bubbleHeight = h + closeButton->height() + 33;
    setFixedSize(bubbleWidth, bubbleHeight);
    // Above the tray icon where that place is free; otherwise where notices
    // stand (see noticePlace).
    const QSize size(bubbleWidth, bubbleHeight);
    bool free = false;
    QPoint at;
    if (!trayAnchor.isNull()) {
        const QScreen* screen = QGuiApplication::screenAt(trayAnchor);
        const QRect area = !screen || screen == QGuiApplication::primaryScreen() ? workArea()
                                                                                 : screen->availableGeometry();
        at = QPoint(trayAnchor.x() - int(0.9 * bubbleWidth), trayAnchor.y() - 5 - bubbleHeight);
        // On screen whatever the anchor: a bubble outside it tells nobody.
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() + 1 - bubbleWidth)));
        at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() + 1 - bubbleHeight)));
        free = noticePlaceFree(this, QRect(at, size), area);
    }
    if (!free)
        at = noticePlace(this, size);
    setNoticeAnchored(this, free);
    setNoticeRest(this, QRect(at, size));
    move(at);
    // The lines shown now are read from now on: a bubble that replaces one
    // still up does not go with the first one's time.
    hideTimer.start(showMillis(n));
    show();
}

int ToolTips::showMillis(int lines)
{
    return qBound(6000, 2000 * lines, 60000);
}

void ToolTips::onClose()
{
    hide();
}

void ToolTips::autoHide()
{
    hide();
    hideTimer.stop();
}

void ToolTips::mousePressEvent(QMouseEvent* e)
{
    dragging = true;
    dragOffset = e->pos();
}

void ToolTips::mouseReleaseEvent(QMouseEvent*)
{
    dragging = false;
}

void ToolTips::mouseMoveEvent(QMouseEvent* e)
{
    if ((e->buttons() & Qt::LeftButton) && dragging)
        move(pos() + (e->pos() - dragOffset));
}

void ToolTips::paintEvent(QPaintEvent*)
{
    const qreal W = bubbleWidth;
    const qreal H = bubbleHeight;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, H - 1);
    g.setColorAt(0, QColor(247, 247, 250));
    g.setColorAt(0.5, QColor(240, 242, 247));
    g.setColorAt(1, QColor(233, 233, 242));
    p.setBrush(g);
    p.setPen(Qt::black);
    const QPolygonF bubble({QPointF(0, 0), QPointF(0, H - 11), QPointF(0.75 * W, H - 11), QPointF(0.9 * W, H + 2),
                            QPointF(0.82 * W, H - 11), QPointF(W - 1, H - 11), QPointF(W - 1, 0), QPointF(0, 0)});
    p.drawPolygon(bubble, Qt::OddEvenFill);
}
