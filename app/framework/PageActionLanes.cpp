#include "app/framework/PageActionLanes.h"

#include "app/framework/HandOverMark.h"
#include "app/framework/Obj_Base.h"
#include "data/GuiThreadCalls.h"
#include "data/center/DataCenterOpt.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QThreadPool>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

struct PageActionLanes::Action
{
    std::function<void()> work;
    std::function<void(const QString&)> done;
    bool background = false;
    QString error; // the work's last error, written before the hand-back
};

namespace {
// The program's action workers. Never destroyed: its destructor would wait
// for a call without end; shutdown waits for it, bounded (waitForAll).
QThreadPool& actionPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(4);
        return p;
    }();
    return *pool;
}
bool shutDown = false; // GUI thread

// The lanes alive now, by a number never used twice: a result coming back
// finds its lanes here, or none when its page is gone. Only the GUI thread
// looks; the worker carries the number, never a guard of the page, whose
// reference counts Qt changes out of the sanitizer's sight.
QHash<quint64, PageActionLanes*>& liveLanes()
{
    static QHash<quint64, PageActionLanes*> lanes;
    return lanes;
}
quint64 lastLanesId = 0;
} // namespace

PageActionLanes::PageActionLanes(Obj_Base& page) : m_page(page), m_id(++lastLanesId)
{
    liveLanes().insert(m_id, this);
}

PageActionLanes::~PageActionLanes()
{
    liveLanes().remove(m_id);
}

bool PageActionLanes::waitForAll(int ms)
{
    return actionPool().waitForDone(ms);
}

bool PageActionLanes::shutDownAll(int ms)
{
    shutDown = true;
    return waitForAll(ms);
}

void PageActionLanes::reopenAll()
{
    shutDown = false;
}

PageActionLanes::Lane& PageActionLanes::laneOf(const Action& action)
{
    return action.background ? m_background : m_user;
}

bool PageActionLanes::queue(std::function<void()> work, std::function<void(const QString&)> done, WhenBusy whenBusy,
                            bool background)
{
    if (shutDown)
        return false;
    auto action = std::make_shared<Action>();
    action->work = std::move(work);
    action->done = std::move(done);
    action->background = background;
    Lane& lane = laneOf(*action);
    if (lane.running && whenBusy == WhenBusy::Refuse)
        return false;
    if (lane.running)
        lane.waiting.append(std::move(action));
    else
        run(std::move(action));
    return true;
}

void PageActionLanes::run(std::shared_ptr<Action> action)
{
    laneOf(*action).running = true;
    if (!action->background)
        m_page.callPage(m_page.pageContract().actionBusy);
    // What goes to the worker and comes back. Only the GUI thread looks up
    // the lanes; the worker carries their number back. Qt's queues are not
    // seen by the thread sanitizer: the mark, copied last, announces each
    // copy and is read first on the other side.
    struct Hand
    {
        std::shared_ptr<Action> action;
        quint64 lanes; // the lanes live as long as their page
        HandOverMark mark;
    };
    actionPool().start([work = Hand{std::move(action), m_id, {}}] {
        work.mark.seen();
        DataCenterOpt* center = DataCenterOpt::instance();
        center->setLastError(QString()); // what an earlier action left on this thread
        work.action->work();
        work.action->error = center->getLastError();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [back = work] {
                back.mark.seen();
                if (PageActionLanes* lanes = liveLanes().value(back.lanes))
                    lanes->finished(back.action);
            },
            Qt::QueuedConnection);
    });
}

void PageActionLanes::finished(const std::shared_ptr<Action>& action)
{
    Lane& lane = laneOf(*action);
    lane.running = false; // done may start the next one itself
    if (shutDown) {
        // Ended after the shutdown's wait: its result would reach a data
        // layer that is gone, and what waited never starts.
        lane.waiting.clear();
        return;
    }
    QPointer<Obj_Base> page(&m_page);
    {
        qk::PageInCharge inCharge(&m_page);
        action->done(action->error);
    }
    if (!page || lane.running)
        return;
    if (!lane.waiting.isEmpty())
        run(lane.waiting.takeFirst());
    else if (!action->background)
        clearBusy();
}

void PageActionLanes::clearBusy()
{
    // Every page of the object: its done may have shown another page than
    // the one marked busy.
    const QString call = QStringLiteral("if (typeof actionDone === 'function') ")
                         + Obj_Base::pageCallText(m_page.pageContract().actionDone, {});
    for (QWebView* view : m_page.views) {
        if (view && view->page())
            view->page()->mainFrame()->evaluateJavaScript(call);
    }
}
