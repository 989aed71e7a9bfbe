#pragma once
#include <QLabel>

// A label that reports clicks.
class QLabelEx : public QLabel
{
    Q_OBJECT
public:
    QLabelEx();
    explicit QLabelEx(const QString& text);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};
