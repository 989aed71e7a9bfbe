#include "app/widgets/ToolWidget.h"
#include "app/ViewRegistry.h"
#include "app/widgets/IconButton.h"
#include "app/widgets/StatusWidget.h"
#include "app/widgets/WidgetResources.h"
#include "data/center/DataCenterOpt.h"

#include <QBitmap>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int kHoverAlpha = 30;
constexpr int kPressedAlpha = 70;
constexpr int kFocusAlpha = 50;
} // namespace

ToolButton::ToolButton(const QString& picture, const QString& title, QWidget* parent) : QWidget(parent), m_title(title)
{
    initWidgetResources();
    auto* pic = new QLabel;
    const QPixmap pm(picture);
    pic->setPixmap(pm);
    pic->setFixedSize(pm.size());
    auto* caption = new QLabel(title);
    QPalette pal = caption->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    caption->setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pic, 0, Qt::AlignHCenter);
    layout->addWidget(caption, 0, Qt::AlignHCenter);

    setBackgroundAlpha(0);
    setAutoFillBackground(true);
    setFixedSize(80, 80);
    setCursor(Qt::PointingHandCursor);
}

void ToolButton::setBackgroundAlpha(int alpha)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 255, alpha));
    setPalette(pal);
}

int ToolButton::backgroundAlpha() const
{
    return palette().color(QPalette::Window).alpha();
}

void ToolButton::setFocused(bool focused)
{
    m_restAlpha = focused ? kFocusAlpha : 0;
    setBackgroundAlpha(m_restAlpha);
}

void ToolButton::mousePressEvent(QMouseEvent*)
{
    setBackgroundAlpha(kPressedAlpha);
}

void ToolButton::mouseReleaseEvent(QMouseEvent*)
{
    setBackgroundAlpha(kHoverAlpha);
    emit ToolClicked(toolName);
}

void ToolButton::enterEvent(QEvent*)
{
    setBackgroundAlpha(kHoverAlpha);
}

void ToolButton::leaveEvent(QEvent*)
{
    setBackgroundAlpha(m_restAlpha);
}

void ToolButton::paintEvent(QPaintEvent*)
{
    QBitmap mask(size());
    mask.fill(Qt::color0);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    p.drawRoundedRect(rect(), 5, 5);
    p.end();
    setMask(mask);
}

ToolWidget::ToolWidget(QWidget* parent) : QWidget(parent)
{
    initWidgetResources();
    m_account = new AccountInfoWidget;
    connect(m_account, &AccountInfoWidget::HeadClicked, this, &ToolWidget::HeadClicked);
    connect(m_account, &AccountInfoWidget::Clicked, this, &ToolWidget::ToolClicked);

    DataCenterOpt* dc = DataCenterOpt::instance();
    const bool group = dc && dc->isGroupMemberUser();
    ViewItemList tools;
    ViewRegistry::shared().getItemList(group ? QStringLiteral("toolLst_company") : QStringLiteral("toolLst_normal"),
                                       tools);
    for (const ViewItem& entry : tools) {
        auto* b = new ToolButton(entry.second.value(QStringLiteral("img")),
                                 entry.second.value(QStringLiteral("title")));
        b->toolName = entry.first;
        m_tools.append(b);
        if (entry.first == QLatin1String("friend"))
            connect(b, QOverload<const QString&>::of(&ToolButton::ToolClicked), this, &ToolWidget::ToolClickedSpecial);
        else
            connect(b, QOverload<const QString&>::of(&ToolButton::ToolClicked), this, &ToolWidget::ToolClicked);
    }
    connect(this, &ToolWidget::ToolClicked, this, &ToolWidget::ToolFocus);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(15);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_account, 0, Qt::AlignLeft);
    for (ToolButton* b : m_tools)
        layout->addWidget(b);
    layout->addStretch(2);
    setFixedHeight(80);
}

void ToolWidget::ToolFocus(const QString& key)
{
    for (ToolButton* b : m_tools)
        b->setFocused(b->toolName == key);
}

void ToolWidget::clickTool(const QString& key)
{
    emit ToolClicked(key);
}

void ToolWidget::setUserName(const QString& name)
{
    m_account->baseInfoButton()->setText(name);
    m_account->fitTexts();
}

void ToolWidget::setAcPoint(const QString& points)
{
    m_account->balanceButton()->setText(points);
    m_account->fitTexts();
    // Offline the figure is that of the last online login (MainWnd marks it).
    m_account->balanceButton()->textLabel()->setToolTip(points.endsWith(QStringLiteral("(上次)"))
                                                            ? QStringLiteral("离线模式：资源点为上次在线登录时的数据")
                                                            : QString());
}

void ToolWidget::setMsgCount(const QString& count)
{
    m_account->messageButton()->setText(count);
    m_account->fitTexts();
}

void ToolWidget::setPhoto(const QString& path)
{
    m_account->setPhoto(path);
}
