// Preloaded into the ThreadSanitizer test runs. The system Qt is not built
// for ThreadSanitizer: QMutex::lock/unlock run inside libQt5Core, so the
// hand-overs a QMutex orders are invisible and every value passed under one
// looks like a race. These wrappers call Qt's own functions and tell the
// sanitizer that the lock was taken or given back.
#include <QMutex>

#include <dlfcn.h>

extern "C" void __tsan_acquire(void* addr) __attribute__((weak));
extern "C" void __tsan_release(void* addr) __attribute__((weak));

namespace {

template <typename F>
F next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto qtLock = next<void (*)(QMutex*)>("_ZN6QMutex4lockEv");
    qtLock(this);
    if (__tsan_acquire)
        __tsan_acquire(this);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto qtTryLock = next<bool (*)(QMutex*, int)>("_ZN6QMutex7tryLockEi");
    const bool locked = qtTryLock(this, timeout);
    if (locked && __tsan_acquire)
        __tsan_acquire(this);
    return locked;
}

void QMutex::unlock() noexcept
{
    static const auto qtUnlock = next<void (*)(QMutex*)>("_ZN6QMutex6unlockEv");
    if (__tsan_release)
        __tsan_release(this);
    qtUnlock(this);
}
