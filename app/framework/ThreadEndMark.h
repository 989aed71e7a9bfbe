#pragma once
#include <QMetaObject>
#include <QThread>

// The end of a QThread, for ThreadSanitizer. Qt passes finished() to its
// receivers on the ending thread (a queued receiver makes Qt read the
// thread object) and then flags the thread as stopped, all under Qt's own
// locks, which the sanitizer cannot see (Qt is not instrumented). The mark
// is a direct receiver of finished() connected after the others, so it
// comes after their hand-over; whoever has seen the thread stopped (wait,
// isRunning) calls threadEndSeen before touching or deleting the object.
// Nothing in other builds.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);

// Connects the mark again as the last receiver of finished() (`mark` holds
// the previous one). Call it before start() and after connecting another
// receiver to finished().
inline void markThreadEnd(QThread* thread, QMetaObject::Connection& mark)
{
    QObject::disconnect(mark);
    // Nothing captured: the receiver's own data would be shared with the
    // ending thread and freed on disconnection, under Qt's locks again.
    mark = QObject::connect(
        thread, &QThread::finished, thread, [] { __tsan_release(QThread::currentThread()); }, Qt::DirectConnection);
}

inline void threadEndSeen(QThread* thread)
{
    __tsan_acquire(thread);
}
#else
inline void markThreadEnd(QThread*, QMetaObject::Connection&) {}
inline void threadEndSeen(QThread*) {}
#endif
