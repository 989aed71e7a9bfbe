#include "app/widgets/NormalButton.h"
#include "app/widgets/WidgetResources.h"

#include <QMouseEvent>
#include <QPainter>

NormalButton::NormalButton(const QString& picture, const QVector<int>& states, const QString& toolTip, QWidget* parent)
    : QPushButton(parent), m_states(states)
{
    initWidgetResources();
    QPixmap pm(picture);
    m_pictures.append(pm);
    m_frameWidth = states.isEmpty() ? pm.width() : pm.width() / states.size();
    m_frameHeight = pm.height();
    init(toolTip);
}

NormalButton::NormalButton(const QVector<QString>& pictures, const QVector<int>& states, const QString& toolTip,
                           QWidget* parent)
    : QPushButton(parent), m_states(states)
{
    initWidgetResources();
    for (const QString& path : pictures) {
        QPixmap pm(path);
        m_pictures.append(pm);
        m_frameWidth = pm.width();
        m_frameHeight = pm.height();
    }
    init(toolTip);
}

void NormalButton::init(const QString& toolTip)
{
    setFlat(true);
    setFixedSize(m_frameWidth, m_frameHeight);
    setToolTip(toolTip);
    setCursor(Qt::PointingHandCursor);
}

void NormalButton::setImage(const QString& path)
{
    if (m_pictures.isEmpty())
        return;
    QPixmap pm(path);
    m_pictures[0] = pm;
    m_frameWidth = m_states.isEmpty() ? pm.width() : pm.width() / m_states.size();
    m_frameHeight = pm.height();
    setFixedSize(m_frameWidth, m_frameHeight);
    update();
}

QPixmap NormalButton::currentPixmap() const
{
    if (m_pictures.isEmpty())
        return QPixmap();
    const int i = m_states.indexOf(m_state);
    if (m_pictures.size() == 1) {
        const QPixmap& strip = m_pictures.first();
        // A state missing from the list shows the second frame of the strip;
        // a strip that has no second frame keeps its first.
        int x = (i >= 0) ? i * m_frameWidth : m_frameWidth;
        if (x + m_frameWidth > strip.width())
            x = 0;
        return strip.copy(x, 0, m_frameWidth, m_frameHeight);
    }
    // One picture per state: a state without a picture (the hover state of
    // the normal/pressed pairs) shows the normal picture.
    return i >= 0 && i < m_pictures.size() ? m_pictures.at(i) : m_pictures.first();
}

void NormalButton::mousePressEvent(QMouseEvent*)
{
    m_state = StatePressed;
    update();
}

void NormalButton::mouseReleaseEvent(QMouseEvent* e)
{
    m_state = StateHover;
    if (QRect(0, 0, width(), height()).contains(e->pos()))
        emit clicked();
    update();
}

void NormalButton::enterEvent(QEvent*)
{
    m_state = StateHover;
    update();
}

void NormalButton::leaveEvent(QEvent*)
{
    m_state = StateNormal;
    update();
}

void NormalButton::paintEvent(QPaintEvent*)
{
    if (m_pictures.isEmpty())
        return;
    QPainter p(this);
    p.drawPixmap(rect(), currentPixmap());
}

NormalButtonEx::NormalButtonEx(const QVector<QString>& pictures, const QVector<int>& states, const QString& text,
                               const QString& toolTip, QWidget* parent)
    : NormalButton(pictures, states, toolTip, parent), m_text(text)
{
    setText(text);
}

void NormalButtonEx::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

void NormalButtonEx::setMark(int mark)
{
    m_mark = mark;
    connect(this, &QPushButton::clicked, this, QOverload<>::of(&NormalButtonEx::clickEx));
}

void NormalButtonEx::clickEx()
{
    emit clickEx(m_mark);
}

void NormalButtonEx::paintEvent(QPaintEvent* e)
{
    NormalButton::paintEvent(e);
    QPainter p(this);
    p.setPen(m_textColor);
    p.drawText(rect(), m_align, m_text);
}
