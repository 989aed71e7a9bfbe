// A page action's road off the GUI thread (Obj_Base::startAction): the work
// on the action pool, never on the object's load thread; the result with the
// work's own last error back once on the GUI thread; a second action
// refused or queued; nothing for an object deleted meanwhile; and service
// calls made on the GUI thread reported (data/GuiThreadCalls.h).
#include "app/framework/Obj_Base.h"
#include "data/GuiThreadCalls.h"
#include "data/center/DataCenterOpt.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>

namespace {

// A gate a work waits at until the test opens it.
struct Gate
{
    std::atomic<bool> open{false};
    std::atomic<int> waiting{0};
    void pass()
    {
        ++waiting;
        while (!open)
            QThread::msleep(2);
    }
};

class ActionObj : public Obj_Base
{
    Q_OBJECT
public:
    ActionObj() : Obj_Base(QStringLiteral("action"), nullptr) {}

    struct Run
    {
        int input = 0;               // in
        Gate* gate = nullptr;        // in
        int output = 0;              // out
        QThread* thread = nullptr;   // out: where the work ran
        const char* error = nullptr; // in: set as the work's last error
    };
    bool act(int input, Gate* gate, const char* error = nullptr, WhenBusy whenBusy = WhenBusy::Refuse)
    {
        Run run;
        run.input = input;
        run.gate = gate;
        run.error = error;
        return startAction(
            run,
            [](Run& r) {
                r.thread = QThread::currentThread();
                if (r.gate)
                    r.gate->pass();
                if (r.error)
                    DataCenterOpt::instance()->setLastError(QString::fromUtf8(r.error));
                r.output = r.input * 10;
            },
            [this](Run& r, const QString& error) {
                EXPECT_TRUE(qk::onGuiThread());
                handed << r.output;
                errors << error;
                threads << r.thread;
            },
            whenBusy);
    }
    // A load, on the object's own thread.
    void load(Gate* gate)
    {
        startLoad(
            gate, [](Gate* g) { g->pass(); }, [this](Gate*) { ++loadsHanded; });
    }
    using Obj_Base::startAction;
    using Obj_Base::startBackground;

    QList<int> handed;
    QStringList errors;
    QList<QThread*> threads;
    int loadsHanded = 0;
};

bool idle(ActionObj& obj)
{
    return waitUntil([&] { return !obj.actionRunning() && !obj.loading() && !obj.isRunning(); }, 60000);
}

} // namespace

TEST(PageActions, TheResultAndTheWorksOwnErrorComeBackOnceOnTheGuiThread)
{
    ActionObj obj;
    DataCenterOpt::instance()->setLastError(QStringLiteral("the GUI thread's"));
    Gate gate;
    ASSERT_TRUE(obj.act(1, &gate, "服务器拒绝"));
    EXPECT_TRUE(obj.actionRunning());
    ASSERT_TRUE(waitUntil([&] { return gate.waiting == 1; }, 60000));
    // The GUI thread goes on while the work waits.
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    ASSERT_TRUE(waitUntil([&] { return fired; }, 60000));
    EXPECT_TRUE(obj.handed.isEmpty());
    gate.open = true;
    ASSERT_TRUE(idle(obj));
    EXPECT_EQ(obj.handed, QList<int>{10});
    EXPECT_EQ(obj.errors, QStringList{QStringLiteral("服务器拒绝")});
    // The work ran on neither the GUI thread nor the object's own.
    ASSERT_EQ(obj.threads.size(), 1);
    EXPECT_NE(obj.threads.first(), QCoreApplication::instance()->thread());
    EXPECT_NE(obj.threads.first(), static_cast<QThread*>(&obj));
    // The worker's error never reached the GUI thread's.
    EXPECT_EQ(DataCenterOpt::instance()->getLastError(), QStringLiteral("the GUI thread's"));

    // A later action on a reused worker starts without the earlier error.
    ASSERT_TRUE(obj.act(2, nullptr));
    ASSERT_TRUE(idle(obj));
    QCoreApplication::processEvents();
    EXPECT_EQ(obj.handed, (QList<int>{10, 20}));
    EXPECT_EQ(obj.errors, (QStringList{QStringLiteral("服务器拒绝"), QString()}));
}

TEST(PageActions, ASecondActionIsRefusedOrQueuedAndALoadRunsBesideIt)
{
    ActionObj obj;
    Gate first;
    ASSERT_TRUE(obj.act(1, &first));
    ASSERT_TRUE(waitUntil([&] { return first.waiting == 1; }, 60000));

    // Refused: nothing runs, nothing comes back.
    EXPECT_FALSE(obj.act(2, nullptr));
    // Queued: it runs after the first, in order.
    EXPECT_TRUE(obj.act(3, nullptr, nullptr, Obj_Base::WhenBusy::Queue));
    EXPECT_TRUE(obj.act(4, nullptr, nullptr, Obj_Base::WhenBusy::Queue));

    // A load meanwhile runs on the object's thread and is not held up.
    Gate loadGate;
    loadGate.open = true;
    obj.load(&loadGate);
    ASSERT_TRUE(waitUntil([&] { return obj.loadsHanded == 1; }, 60000));
    EXPECT_TRUE(obj.actionRunning());
    EXPECT_TRUE(obj.handed.isEmpty());

    first.open = true;
    ASSERT_TRUE(idle(obj));
    EXPECT_EQ(obj.handed, (QList<int>{10, 30, 40}));
}

TEST(PageActions, AnObjectDeletedWhileItsActionRunsNeverSeesTheResult)
{
    auto* obj = new ActionObj;
    Gate gate;
    int taken = 0;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(obj->startAction(
            &gate, [](Gate* g) { g->pass(); }, [&](Gate*, const QString&) { ++taken; }, Obj_Base::WhenBusy::Queue));
    }
    ASSERT_TRUE(waitUntil([&] { return gate.waiting == 1; }, 60000));
    delete obj; // nothing waits for the worker
    gate.open = true;
    ASSERT_TRUE(Obj_Base::waitForActions(10000));
    QCoreApplication::processEvents(); // the hand-back finds no object
    QCoreApplication::processEvents();
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(gate.waiting.load(), 1) << "the queued one went with its object";
}

TEST(PageActions, BackgroundWorkRunsInOrderBesideTheUsersActions)
{
    ActionObj obj;
    Gate userGate, backgroundGate;
    QList<int> order;
    ASSERT_TRUE(obj.act(1, &userGate));
    for (int n : {10, 20}) {
        obj.startBackground(
            n,
            [&backgroundGate, n](int&) {
                if (n == 10)
                    backgroundGate.pass();
            },
            [&](int& m, const QString&) { order << m; });
    }
    // Neither holds the other up; the page is busy for the user's only.
    ASSERT_TRUE(waitUntil([&] { return userGate.waiting == 1 && backgroundGate.waiting == 1; }, 60000));
    EXPECT_TRUE(obj.backgroundRunning());
    userGate.open = true;
    ASSERT_TRUE(waitUntil([&] { return !obj.actionRunning(); }, 60000));
    EXPECT_EQ(obj.handed, QList<int>{10});
    EXPECT_TRUE(obj.backgroundRunning());
    EXPECT_TRUE(obj.act(2, nullptr)) << "background work never refuses a click";
    backgroundGate.open = true;
    ASSERT_TRUE(waitUntil([&] { return !obj.backgroundRunning() && !obj.actionRunning(); }, 60000));
    EXPECT_EQ(order, (QList<int>{10, 20}));
}

TEST(PageActions, ADoneMayStartTheNextAction)
{
    ActionObj obj;
    QList<int> order;
    auto chain = [&](int n) {
        obj.startAction(
            n, [](int&) {},
            [&](int& m, const QString&) {
                order << m;
                if (m < 3) {
                    EXPECT_TRUE(obj.startAction(
                        m + 1, [](int&) {}, [&](int& k, const QString&) { order << k; }));
                }
            });
    };
    chain(1);
    ASSERT_TRUE(idle(obj));
    EXPECT_EQ(order, (QList<int>{1, 2}));
}

TEST(GuiThreadCalls, AServiceCallOnTheGuiThreadIsReportedWithThePageInChargeUnlessAllowed)
{
    QStringList reported;
    const auto before = qk::setGuiThreadCallHook(
        [&](const QString& what, const QString& page) { reported << what + QLatin1Char('/') + page; });
    qk::checkServiceCallThread("UserInfoService");
    {
        ActionObj page;
        qk::PageInCharge inCharge(&page);
        qk::checkServiceCallThread("AccountService");
        {
            qk::GuiThreadCallsAllowed allowed("a test");
            qk::checkServiceCallThread("ChatService");
        }
    }
    qk::checkServiceCallThread("SyncService");
    // Off the GUI thread nothing is reported.
    QThread* worker = QThread::create([] { qk::checkServiceCallThread("PositionService"); });
    worker->start();
    worker->wait();
    delete worker;
    qk::setGuiThreadCallHook(before);
    EXPECT_EQ(reported, (QStringList{QStringLiteral("UserInfoService/"), QStringLiteral("AccountService/ActionObj"),
                                     QStringLiteral("SyncService/")}));
}

#include "test_page_actions.moc"
