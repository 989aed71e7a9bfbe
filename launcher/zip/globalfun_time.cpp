#include "launcher/zip/globalfun_time.h"

#include <QEventLoop>
#include <QTimer>

void waitWithEvents(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    // A timer on the monotonic clock: no end lost at midnight, no busy loop.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::AllEvents);
}
