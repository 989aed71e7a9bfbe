#pragma once

// A value passed to another thread through a queued signal: Qt's event
// queue is not instrumented, so ThreadSanitizer is told that a copy is
// complete (the emitting thread) and that it is read or destroyed (the
// receiving thread). Nothing in other builds.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);

class HandOverMark
{
public:
    HandOverMark() = default;
    HandOverMark(const HandOverMark&) { __tsan_release(this); }
    HandOverMark& operator=(const HandOverMark&)
    {
        __tsan_release(this);
        return *this;
    }
    ~HandOverMark() { seen(); }
    void seen() const { __tsan_acquire(const_cast<HandOverMark*>(this)); }
};
#else
class HandOverMark
{
public:
    void seen() const {}
};
#endif
