#include "app/framework/SmartAsynOpt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <vector>

namespace {

struct Recorder
{
    std::mutex m;
    std::vector<int> ran;       // job order on the queue's thread
    std::vector<int> completed; // completion order on the GUI thread
    std::vector<bool> completedOnGui;
    QThread* jobThread = nullptr;
    QSemaphore* gate = nullptr; // when set, each job waits on it
};

void recordJob(AsynOptParam* p)
{
    auto* r = static_cast<Recorder*>(p->owner);
    if (r->gate)
        r->gate->acquire();
    std::lock_guard<std::mutex> g(r->m);
    r->ran.push_back(p->data1);
    r->jobThread = QThread::currentThread();
}

void recordCompletion(AsynOptParam* p)
{
    auto* r = static_cast<Recorder*>(p->owner);
    r->completed.push_back(p->data1);
    r->completedOnGui.push_back(QThread::currentThread() == qApp->thread());
    delete p;
}

AsynOptParam* makeJob(Recorder* r, int n)
{
    auto* p = new AsynOptParam;
    p->job = recordJob;
    p->completion = recordCompletion;
    p->owner = r;
    p->data1 = n;
    return p;
}

bool waitFor(const std::function<bool()>& cond, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace

TEST(SmartAsynOpt, RunsJobsInOrderAndCompletesOnGuiThread)
{
    Recorder r;
    SmartAsynOpt q;
    for (int i = 1; i <= 3; ++i)
        q.post(makeJob(&r, i));
    ASSERT_TRUE(waitFor([&] { return r.completed.size() == 3; }));
    EXPECT_EQ(r.ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.completed, (std::vector<int>{1, 2, 3}));
    for (bool onGui : r.completedOnGui)
        EXPECT_TRUE(onGui);
    EXPECT_NE(r.jobThread, qApp->thread());
}

TEST(SmartAsynOpt, IdleStateFollowsTheRunNotTheCompletions)
{
    Recorder r;
    QSemaphore gate;
    r.gate = &gate;
    SmartAsynOpt q;
    AsynOptParam never;
    EXPECT_TRUE(q.isIdle());
    EXPECT_TRUE(q.isIdle(&never));

    AsynOptParam* first = makeJob(&r, 1);
    AsynOptParam* second = makeJob(&r, 2);
    q.post(first);
    q.post(second);
    EXPECT_FALSE(q.isIdle());
    // The first job is taken by the thread (blocked on the gate), the
    // second one is still waiting.
    ASSERT_TRUE(waitFor([&] { return q.isIdle(first); }));
    EXPECT_FALSE(q.isIdle(second));

    gate.release(2);
    // Idle once the run has ended, without processing the GUI events that
    // carry the completions.
    QElapsedTimer t;
    t.start();
    while (!q.isIdle() && t.elapsed() < 5000)
        QThread::msleep(1);
    EXPECT_TRUE(q.isIdle());
    EXPECT_TRUE(r.completed.empty());
    ASSERT_TRUE(waitFor([&] { return r.completed.size() == 2; }));
}

TEST(SmartAsynOpt, PostsRacingTheEndOfARunAreNeverLost)
{
    // Each job is posted right after the previous one finished, which hits
    // the moment a run decides to end again and again.
    Recorder r;
    SmartAsynOpt q;
    const int n = 300;
    for (int i = 0; i < n; ++i) {
        q.post(makeJob(&r, i));
        while (true) {
            std::lock_guard<std::mutex> g(r.m);
            if (int(r.ran.size()) == i + 1)
                break;
        }
    }
    ASSERT_TRUE(waitFor([&] { return int(r.completed.size()) == n; }));
    EXPECT_TRUE(q.isIdle());
}

TEST(SmartAsynOpt, DestructionDrainsQueueAndDropsPendingCompletions)
{
    Recorder r;
    QSemaphore gate;
    r.gate = &gate;
    std::vector<AsynOptParam*> posted;
    {
        SmartAsynOpt q;
        for (int i = 1; i <= 3; ++i) {
            posted.push_back(makeJob(&r, i));
            q.post(posted.back());
        }
        gate.release(3);
        // ~SmartAsynOpt waits until all three have run.
    }
    EXPECT_EQ(r.ran, (std::vector<int>{1, 2, 3}));
    // Completions still queued for the destroyed queue never run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(r.completed.empty());
    for (AsynOptParam* p : posted)
        delete p;
}

TEST(SmartAsynOpt, DeleteWhenFinishedLeavesARunningQueueUntilItsRunHasEnded)
{
    Recorder r;
    QSemaphore gate;
    r.gate = &gate;
    QPointer<SmartAsynOpt> running = new SmartAsynOpt;
    running->post(makeJob(&r, 1));
    running->post(makeJob(&r, 2));
    // Returns at once although the first job is still blocked.
    running->deleteWhenFinished();
    QCoreApplication::processEvents();
    ASSERT_FALSE(running.isNull());
    gate.release(2);
    ASSERT_TRUE(waitFor([&] { return running.isNull(); }));
    // Every job ran and the completions came before the queue went away.
    EXPECT_EQ(r.ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.completed, (std::vector<int>{1, 2}));

    // A queue that is not running goes at once.
    QPointer<SmartAsynOpt> idle = new SmartAsynOpt;
    idle->deleteWhenFinished();
    EXPECT_TRUE(idle.isNull());
}

TEST(SmartAsynOpt, RecordsWithoutJobOrCompletionAreSkipped)
{
    Recorder r;
    SmartAsynOpt q;
    auto* noJob = new AsynOptParam;
    noJob->completion = recordCompletion;
    noJob->owner = &r;
    noJob->data1 = 99;
    auto* noCompletion = new AsynOptParam;
    noCompletion->job = recordJob;
    noCompletion->owner = &r;
    noCompletion->data1 = 7;
    q.post(noJob);
    q.post(noCompletion);
    q.post(makeJob(&r, 8));
    ASSERT_TRUE(waitFor([&] { return r.completed.size() == 1; }));
    EXPECT_EQ(r.ran, (std::vector<int>{7, 8}));
    EXPECT_EQ(r.completed, (std::vector<int>{8}));
    delete noJob;
    delete noCompletion;
}

TEST(SmartAsynOpt, AStopAtShutdownDropsWaitingJobsAndWaitsForTheRunningOneWithinItsBound)
{
    Recorder r;
    QSemaphore gate;
    r.gate = &gate;
    SmartAsynOpt q;
    AsynOptParam* first = makeJob(&r, 1);
    q.post(first);
    for (int i = 2; i <= 3; ++i)
        q.post(makeJob(&r, i));
    // The first job holds the run; the bound runs out while it works.
    ASSERT_TRUE(waitFor([&] { return q.isIdle(first); }));
    EXPECT_FALSE(q.stopWithin(20));
    gate.release(3);
    EXPECT_TRUE(q.stopWithin(60000));
    EXPECT_TRUE(q.isIdle());
    // Only the job that was running ran; those waiting went unrun.
    EXPECT_EQ(r.ran, std::vector<int>{1});
}
