/*
 * Decides whether a service call about to be made is reported. Calls off the GUI thread or inside
 * an allowance return at once; others go to the hook, or to the log without one. Page and
 * allowance marks are unlocked because the GUI thread alone touches them, and their scopes must
 * end in reverse order.
 */
#include "data/GuiThreadCalls.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QtGlobal>

namespace qk {

namespace {
QMutex g_hookLock;
GuiThreadCallHook& hook()
{
    static GuiThreadCallHook h;
    return h;
}
// GUI thread only. The page in charge may go while it is (a page that
// closes itself): the pointer forgets it then.
int g_allowed = 0;
QPointer<QObject> g_inCharge;
} // namespace

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void checkServiceCallThread(const char* what)
{
    if (!onGuiThread() || g_allowed > 0)
        return;
    const QString text = QString::fromLatin1(what);
    const QString page = g_inCharge ? QString::fromLatin1(g_inCharge->metaObject()->className()) : QString();
    GuiThreadCallHook h;
    {
        // Copied under the lock but run after its release, so a hook may itself call
        // setGuiThreadCallHook without deadlock.
        QMutexLocker locker(&g_hookLock);
        h = hook();
    }
    if (h)
        h(text, page);
    else
        qWarning("service call on the GUI thread: %s%s%s", qPrintable(text), page.isEmpty() ? "" : " by ",
                 qPrintable(page));
}

GuiThreadCallHook setGuiThreadCallHook(GuiThreadCallHook next)
{
    QMutexLocker locker(&g_hookLock);
    GuiThreadCallHook before = std::move(hook());
    hook() = std::move(next);
    return before;
}

PageInCharge::PageInCharge(const QObject* page)
{
    if (!onGuiThread())
        return;
    m_marked = true;
    // Kept as a QPointer: an outer page deleted meanwhile is restored as null.
    m_before = g_inCharge;
    g_inCharge = const_cast<QObject*>(page);
}

PageInCharge::~PageInCharge()
{
    if (m_marked)
        g_inCharge = m_before;
}

GuiThreadCallsAllowed::GuiThreadCallsAllowed(const char* reason) : m_reason(reason)
{
    if (onGuiThread())
        ++g_allowed;
    else
        m_reason = nullptr; // another thread needs no allowance
}

GuiThreadCallsAllowed::~GuiThreadCallsAllowed()
{
    // A non-null reason marks a counted allowance, so GUI-thread callers must pass one.
    if (m_reason)
        --g_allowed;
}

} // namespace qk
