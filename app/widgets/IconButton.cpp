#include "app/widgets/IconButton.h"
#include "app/widgets/WidgetResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

IconButton::IconButton(const QString& iconPath, const QString& text, const QSize& size, bool handCursor,
                       const QColor& textColor, QWidget* parent)
    : QWidget(parent)
{
    initWidgetResources();
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!iconPath.isEmpty()) {
        m_icon = new QLabel;
        QPixmap pm(iconPath);
        m_icon->setPixmap(pm);
        m_icon->setFixedSize(pm.size());
        layout->addWidget(m_icon);
    }
    m_text = new QLabel(text);
    // Names and counts from the platform: shown as they are, never as markup.
    m_text->setTextFormat(Qt::PlainText);
    QPalette pal = m_text->palette();
    pal.setColor(QPalette::WindowText, textColor);
    m_text->setPalette(pal);
    layout->addWidget(m_text);
    if (handCursor)
        setCursor(Qt::PointingHandCursor);
    setFixedSize(size);
    m_minWidth = size.width();
    fitText();
    QPalette own = palette();
    own.setColor(QPalette::Window, Qt::white);
    setPalette(own);
}

void IconButton::setIcon(const QString& path)
{
    if (m_icon)
        m_icon->setPixmap(QPixmap(path));
}

void IconButton::setText(const QString& text)
{
    m_text->setText(text);
    fitText();
}

void IconButton::fitText()
{
    const int icon = m_icon ? m_icon->width() + layout()->spacing() : 0;
    const int needed = icon + m_text->fontMetrics().horizontalAdvance(m_text->text()) + 2;
    setFixedWidth(std::max(m_minWidth, needed));
}

void IconButton::setIconToolTip(const QString& tip)
{
    if (m_icon)
        m_icon->setToolTip(tip);
}

void IconButton::mouseReleaseEvent(QMouseEvent*)
{
    emit clicked();
}
