#pragma once
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace qk::test {

// Counts the paints a widget gets: a window that paints while a slow call
// runs has not been blocked by it.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace qk::test
