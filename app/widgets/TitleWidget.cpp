#include "app/widgets/TitleWidget.h"
#include "app/widgets/NormalButton.h"
#include "app/widgets/WidgetResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
// The buttons stand in the rightmost pixels of the bar; no drag starts there.
constexpr int kButtonZone = 170;
const QVector<int> kThreeStates{0, 1, 2};
} // namespace

TitleWidget::TitleWidget(QWidget* parent) : QWidget(parent)
{
    initWidgetResources();
    m_min = new NormalButton(QStringLiteral(":/img/btn/btn_sys_minimize.png"), kThreeStates, tr("最小化"));
    m_max = new NormalButton(QStringLiteral(":/img/btn/btn_sys_maximize.png"), kThreeStates, tr("最大化"));
    m_close = new NormalButton(QStringLiteral(":/img/btn/btn_sys_close.png"), kThreeStates, tr("关闭"));
    connect(m_min, &QPushButton::clicked, this, &TitleWidget::OnMin);
    connect(m_max, &QPushButton::clicked, this, &TitleWidget::OnMax);
    connect(m_close, &QPushButton::clicked, this, &TitleWidget::OnClose);

    auto* title = new QLabel;
    const QPixmap pm(QStringLiteral(":/img/title_p.png"));
    title->setPixmap(pm);
    title->setFixedSize(pm.size());

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(5, 1, 1, 0);
    layout->addWidget(title);
    layout->addStretch();
    layout->addWidget(m_min, 0, Qt::AlignTop);
    layout->addWidget(m_max, 0, Qt::AlignTop);
    layout->addWidget(m_close, 0, Qt::AlignTop);
    setFixedHeight(25);
}

void TitleWidget::setMaxButtonState(bool maximized)
{
    m_max->setImage(maximized ? QStringLiteral(":/img/btn/btn_sys_restore.png")
                              : QStringLiteral(":/img/btn/btn_sys_maximize.png"));
}

void TitleWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->pos().x() + kButtonZone <= width() - 1) {
        m_press = e->pos();
        m_dragging = true;
    }
}

void TitleWidget::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void TitleWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    // Maximising is done only through the maximise button.
}

void TitleWidget::mouseMoveEvent(QMouseEvent* e)
{
    QWidget* win = parentWidget();
    if (win && (e->buttons() & Qt::LeftButton) && m_dragging)
        win->move(win->pos() + e->pos() - m_press);
}
