#include "app/framework/PageLoadRunner.h"

#include "app/framework/AppContext.h"
#include "app/framework/Obj_Base.h"
#include "app/framework/ThreadEndMark.h"
#include "data/GuiThreadCalls.h"
#include "data/center/DataCenterOpt.h"

#include <QDeadlineTimer>
#include <QList>
#include <QTimer>

namespace {
// The end of a run reaches the GUI thread through Qt's event queue, whose
// locks ThreadSanitizer does not see (Qt is not instrumented): the hand-over
// of a job is announced to it. Nothing in other builds.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
void handedOver(void* job)
{
    __tsan_release(job);
}
void takenOver(void* job)
{
    __tsan_acquire(job);
}
#else
void handedOver(void*) {}
void takenOver(void*) {}
#endif

// Every runner of the program, for the shutdown (GUI thread).
QList<PageLoadRunner*>& runners()
{
    static QList<PageLoadRunner*> all;
    return all;
}
bool shutDown = false;
} // namespace

int PageLoadRunner::stopWaitMs = 10000;

// The data center is taken here, on the GUI thread: a load's thread must
// never be the one that makes it.
PageLoadRunner::PageLoadRunner(Obj_Base& page) : m_page(page), m_center(*DataCenterOpt::instance())
{
    runners().append(this);
}

PageLoadRunner::~PageLoadRunner()
{
    runners().removeOne(this);
}

void PageLoadRunner::askToStop()
{
    m_pending.reset();
    if (m_job)
        m_job->stop = true;
    if (m_page.isRunning())
        m_page.requestInterruption();
}

void PageLoadRunner::stop()
{
    askToStop();
    if (!m_page.isRunning()) {
        threadEndSeen(&m_page);
        return;
    }
    // Never terminate: the work may hold the database lock. Ask it to stop,
    // give it time, and only then wait for it to come back.
    if (!m_page.wait(stopWaitMs)) {
        AppContext::instance().log(
            QString::fromUtf8("page object \"%1\" still working at release, waiting").arg(m_page.name));
        m_page.wait();
    }
    threadEndSeen(&m_page);
}

bool PageLoadRunner::shutDownAll(int ms)
{
    shutDown = true;
    const QList<PageLoadRunner*> all = runners();
    for (PageLoadRunner* runner : all)
        runner->askToStop();
    const QDeadlineTimer deadline(ms);
    bool ended = true;
    for (PageLoadRunner* runner : all) {
        if (runner->m_page.wait(deadline)) {
            threadEndSeen(&runner->m_page);
        } else {
            AppContext::instance().log(
                QString::fromUtf8("page object \"%1\" still working at shutdown").arg(runner->m_page.name));
            ended = false;
        }
    }
    return ended;
}

void PageLoadRunner::reopenAll()
{
    shutDown = false;
}

bool PageLoadRunner::anyRunning()
{
    for (PageLoadRunner* runner : runners())
        if (runner->m_page.isRunning())
            return true;
    return false;
}

void PageLoadRunner::start(std::function<void(const StopFlag&)> work, std::function<void()> done)
{
    if (shutDown)
        return;
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->done = std::move(done);
    job->number = ++m_lastLoad;
    if (m_job)
        m_job->stop = true; // superseded: its results will be dropped
    m_pending = job;        // an earlier one still waiting never runs
    m_page.callDataLoading();
    startPending();
}

void PageLoadRunner::startPending()
{
    if (!m_pending || m_job)
        return; // the end of the running one starts it
    if (m_page.isRunning()) {
        // The thread of the last load is still on its way out (it has sent
        // ThreadEnd): try again shortly instead of waiting for it.
        QTimer::singleShot(1, &m_page, [this] { startPending(); });
        return;
    }
    m_job = std::move(m_pending);
    markThreadEnd(&m_page, m_endMark); // after receivers connected meanwhile
    m_page.start(QThread::InheritPriority);
}

bool PageLoadRunner::stopRequested() const
{
    return m_page.isInterruptionRequested() || (m_job && m_job->stop);
}

void PageLoadRunner::run()
{
    if (m_job && !m_job->stop) {
        const std::shared_ptr<Job> job = m_job;
        QThread& thread = m_page;
        const StopFlag stop = [&thread, job] { return job->stop || thread.isInterruptionRequested(); };
        // The stop cuts the load's own platform calls too: a release never
        // waits for the platform.
        const std::shared_ptr<void> cut = m_center.stopPlatformCallsWhen(stop);
        job->work(stop);
    }
    handedOver(m_job.get());
    emit m_page.ThreadEnd();
    // Whoever sees the thread stopped may delete the object; the receivers
    // of finished() are covered by the end mark (see startPending).
    handedOver(&m_page);
}

void PageLoadRunner::threadEnded()
{
    // Never waits for the thread: it only has to return from run().
    takenOver(m_job.get());
    std::shared_ptr<Job> job = std::move(m_job);
    m_job.reset();
    if (job && job->number == m_lastLoad && !job->stop) {
        m_handedLoad = job->number;
        qk::PageInCharge inCharge(&m_page);
        job->done();
        if (!loading())
            m_page.callDataLoaded();
        m_page.ThreadRunEnd();
    } else if (job && job->number == m_lastLoad) {
        m_handedLoad = job->number; // stopped at release: nothing to take
    }
    startPending();
}
