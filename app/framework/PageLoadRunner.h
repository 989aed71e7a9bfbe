#pragma once
#include <QMetaObject>

#include <atomic>
#include <functional>
#include <memory>

class DataCenterOpt;
class Obj_Base;

// The loads of one page object (Obj_Base::startLoad): one at a time on the
// object's own thread, a later one superseding one not handed back yet,
// the results handed back once on the GUI thread, and a cooperative stop.
// The page object owns its runner and is the thread; its run() is run().
// GUI thread, but for run() and stopRequested() on the object's thread.
class PageLoadRunner
{
public:
    using StopFlag = std::function<bool()>;

    explicit PageLoadRunner(Obj_Base& page);
    ~PageLoadRunner();
    PageLoadRunner(const PageLoadRunner&) = delete;
    PageLoadRunner& operator=(const PageLoadRunner&) = delete;

    // Starts a load: the page is told dataLoading, the work runs on the
    // thread once the one before it has ended, done runs on the GUI thread
    // unless a later load came meanwhile. Nothing while page work is shut
    // down (shutDownAll).
    void start(std::function<void(const StopFlag&)> work, std::function<void()> done);
    // A load has been started and its results are not handed back yet.
    bool loading() const { return m_lastLoad != m_handedLoad; }
    // In a load's work: it was superseded or the object is being released.
    bool stopRequested() const;
    // Asks a running load to stop, its platform calls with it, and waits
    // for it (bounded, then logged and waited on); a load waiting to run is
    // dropped.
    void stop();

    // The body of the page object's thread.
    void run();
    // The thread has ended its run (its ThreadEnd, on the GUI thread).
    void threadEnded();

    // How long stop() waits for a load that was asked to stop.
    static int stopWaitMs;
    // Program-wide, at shutdown: no load starts any more, every running
    // one is asked to stop and is waited for until the deadline (ms from
    // now). False when some still run.
    static bool shutDownAll(int ms);
    // Loads may start again (a new start-up).
    static void reopenAll();
    // Some page object's thread still runs.
    static bool anyRunning();

private:
    struct Job
    {
        std::function<void(const StopFlag&)> work;
        std::function<void()> done;
        quint64 number = 0;
        std::atomic<bool> stop{false};
    };
    void startPending();
    void askToStop();

    Obj_Base& m_page;
    DataCenterOpt& m_center; // its calls stop with a load
    // GUI thread only, but for m_job->stop and what the thread reads of
    // m_job while it runs (set before the thread starts, reset after its
    // end was handed back).
    std::shared_ptr<Job> m_job;     // on the thread
    std::shared_ptr<Job> m_pending; // waits for the thread
    quint64 m_lastLoad = 0;         // the latest load started
    quint64 m_handedLoad = 0;       // the latest load handed back
    // The thread's end, for ThreadSanitizer (see ThreadEndMark.h).
    QMetaObject::Connection m_endMark;
};
