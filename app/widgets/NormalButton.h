#pragma once
#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QVector>

// A push button drawn entirely from pictures: either one strip holding one
// frame per state, or one picture per state. Position i of the state list
// says which button state frame (or picture) i shows.
class NormalButton : public QPushButton
{
    Q_OBJECT
public:
    enum State { StateNormal = 0, StateHover = 1, StatePressed = 2 };

    NormalButton(const QString& picture, const QVector<int>& states, const QString& toolTip, QWidget* parent = nullptr);
    NormalButton(const QVector<QString>& pictures, const QVector<int>& states, const QString& toolTip,
                 QWidget* parent = nullptr);

    void setImage(const QString& path);

    int state() const { return m_state; }
    int frameWidth() const { return m_frameWidth; }
    int frameHeight() const { return m_frameHeight; }
    // The pixmap that painting uses in the current state (null when none).
    QPixmap currentPixmap() const;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void init(const QString& toolTip);

    QVector<QPixmap> m_pictures;
    QVector<int> m_states;
    int m_state = StateNormal;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};

// A NormalButton with a text drawn over the picture and a numeric mark sent
// with its click.
class NormalButtonEx : public NormalButton
{
    Q_OBJECT
public:
    NormalButtonEx(const QVector<QString>& pictures, const QVector<int>& states, const QString& text,
                   const QString& toolTip, QWidget* parent = nullptr);

    void setTextColor(const QColor& color);
    void setMark(int mark);

    QColor textColor() const { return m_textColor; }
    int mark() const { return m_mark; }

signals:
    void clickEx(int iMark);

protected:
    void paintEvent(QPaintEvent* e) override;

private slots:
    void clickEx();

private:
    QString m_text;
    int m_align = Qt::AlignHCenter | Qt::AlignVCenter;
    QColor m_textColor = QColor(0, 0, 0, 255);
    int m_mark = 0;
};
