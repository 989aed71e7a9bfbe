#include "app/framework/SmartAsynOpt.h"

#include "app/framework/ThreadEndMark.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

namespace {
// Qt's locks and queues are not instrumented: ThreadSanitizer is told of
// the list's lock and of each job's hand-over to the GUI thread, so that
// it sees what they order. Nothing in other builds.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
void acquired(void* p)
{
    __tsan_acquire(p);
}
void released(void* p)
{
    __tsan_release(p);
}
#else
void acquired(void*) {}
void released(void*) {}
#endif

// QMutexLocker that tells the sanitizer.
class Locker
{
public:
    explicit Locker(QMutex* m) : m_locker(m), m_mutex(m) { acquired(m_mutex); }
    ~Locker()
    {
        if (m_locked)
            released(m_mutex);
    }
    void unlock()
    {
        released(m_mutex);
        m_locked = false;
        m_locker.unlock();
    }

private:
    QMutexLocker m_locker;
    QMutex* m_mutex;
    bool m_locked = true;
};
} // namespace

SmartAsynOpt::SmartAsynOpt() : QThread(nullptr)
{
    qRegisterMetaType<AsynOptParam*>("AsynOptParam*");
    connect(this, &SmartAsynOpt::OnExecuteEnd, this, &SmartAsynOpt::ExecuteEnd, Qt::AutoConnection);
}

SmartAsynOpt::~SmartAsynOpt()
{
    stop();
    threadEndSeen(this);
}

void SmartAsynOpt::deleteWhenFinished()
{
    if (!isRunning()) {
        delete this;
        return;
    }
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    markThreadEnd(this, m_endMark);
    // It may have ended before the connection was made.
    if (!isRunning())
        deleteLater();
}

void SmartAsynOpt::post(AsynOptParam* job)
{
    if (!job)
        return;
    Locker locker(&lock);
    jobs.append(job);
    if (m_active)
        return; // the current run will still look at the list
    m_active = true;
    locker.unlock();
    // A run that has just decided to end may not have returned yet; wait
    // for it so start() is not a no-op.
    QThread::wait();
    start(QThread::InheritPriority);
}

bool SmartAsynOpt::isIdle(AsynOptParam* job)
{
    Locker locker(&lock);
    if (!job)
        return !m_active;
    return !jobs.contains(job);
}

void SmartAsynOpt::stop()
{
    // The run ends by itself once the list is empty, so every queued job
    // still runs; a job is never cut off in the middle.
    for (;;) {
        QThread::wait();
        Locker locker(&lock);
        if (!m_active)
            return;
        // A post from another thread marked a run but has not started it.
        locker.unlock();
        QThread::msleep(1);
    }
}

bool SmartAsynOpt::stopWithin(int ms)
{
    {
        Locker locker(&lock);
        qDeleteAll(jobs);
        jobs.clear();
    }
    const QDeadlineTimer deadline(ms);
    for (;;) {
        if (!QThread::wait(deadline))
            return false;
        // The lock orders what the run did before it found the list empty.
        Locker locker(&lock);
        if (!m_active)
            return true;
        locker.unlock();
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
}

void SmartAsynOpt::ExecuteEnd(AsynOptParam* param)
{
    acquired(param);
    if (param && param->completion)
        param->completion(param);
}

void SmartAsynOpt::run()
{
    for (;;) {
        AsynOptParam* job = nullptr;
        {
            Locker locker(&lock);
            if (jobs.isEmpty()) {
                m_active = false;
                return;
            }
            job = jobs.takeFirst();
        }
        if (!job->job)
            continue; // nothing to run and nothing to complete
        job->job(job);
        released(job); // the completion takes it on the GUI thread
        emit OnExecuteEnd(job);
    }
}
