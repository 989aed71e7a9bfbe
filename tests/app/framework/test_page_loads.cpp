// The one road for a page object's background work (Obj_Base::startLoad):
// inputs copied in, the work off the GUI thread with a cooperative stop,
// the results handed back once on the GUI thread, a superseded load's
// results dropped, and no wait on the worker.
#include "app/framework/Obj_Base.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>

namespace {

class LoadObj : public Obj_Base
{
public:
    LoadObj() : Obj_Base(QStringLiteral("load"), nullptr) {}

    struct Run
    {
        int input = 0;
        int output = 0;
    };
    // A load of `input`; a blocking one works until released or stopped.
    void load(int input, bool block)
    {
        Run run;
        run.input = input;
        startLoad(
            run,
            [this, block](Run& r) {
                started << r.input;
                ++working;
                while (block && !release && !stopRequested())
                    QThread::msleep(2);
                if (stopRequested())
                    ++stopped;
                r.output = r.input * 10;
            },
            [this](Run& r) { handed << r.output; });
    }

    QList<int> started; // written by the worker, read after it ended
    std::atomic<int> working{0};
    std::atomic<bool> release{false};
    std::atomic<int> stopped{0};
    QList<int> handed; // GUI thread
};

bool idle(LoadObj& obj)
{
    return waitUntil([&] { return !obj.loading() && !obj.isRunning(); }, 60000);
}

} // namespace

TEST(PageLoads, TheLatestLoadIsHandedBackOnceAndEarlierOnesAreDropped)
{
    LoadObj obj;
    obj.load(1, true);
    ASSERT_TRUE(waitUntil([&] { return obj.working == 1; }, 60000));
    EXPECT_TRUE(obj.loading());
    // The GUI thread goes on while the worker works: a timer fires.
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    ASSERT_TRUE(waitUntil([&] { return fired; }, 60000));

    // Two more loads: the running one is asked to stop, the waiting one is
    // replaced before it runs, the last one runs and is the only result.
    obj.load(2, false);
    obj.load(3, false);
    ASSERT_TRUE(idle(obj));
    EXPECT_EQ(obj.started, (QList<int>{1, 3}));
    EXPECT_EQ(obj.stopped.load(), 1);
    EXPECT_EQ(obj.handed, QList<int>{30});

    // One load alone runs to its end and is handed back once.
    obj.load(4, false);
    ASSERT_TRUE(idle(obj));
    QCoreApplication::processEvents();
    EXPECT_EQ(obj.handed, (QList<int>{30, 40}));
}

TEST(PageLoads, ReleaseStopsTheWorkAndNothingIsHandedBack)
{
    auto* obj = new LoadObj;
    obj->load(1, true);
    ASSERT_TRUE(waitUntil([&] { return obj->working == 1; }, 60000));
    obj->stopWorker();
    EXPECT_FALSE(obj->isRunning());
    EXPECT_EQ(obj->stopped.load(), 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(obj->handed.isEmpty());
    delete obj;
    QCoreApplication::processEvents(); // a posted end of the deleted object goes nowhere
}
