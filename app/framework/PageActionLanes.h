#pragma once
#include <QList>
#include <QtGlobal>
#include <QString>

#include <functional>
#include <memory>

class Obj_Base;

// The actions of one page object (Obj_Base::startAction, startBackground):
// their work on the program's action workers, their result with the work's
// own last error back once on the GUI thread. Two lanes: the user's actions
// (the page is told busy while they run; one asked for meanwhile is refused
// or queued) and the page's own background work (in order, never busy).
// The page object owns its lanes. GUI thread.
class PageActionLanes
{
public:
    enum class WhenBusy { Refuse, Queue };

    explicit PageActionLanes(Obj_Base& page);
    ~PageActionLanes();
    PageActionLanes(const PageActionLanes&) = delete;
    PageActionLanes& operator=(const PageActionLanes&) = delete;

    // False (nothing happens) when refused, or while page work is shut
    // down (shutDownAll).
    bool queue(std::function<void()> work, std::function<void(const QString&)> done, WhenBusy whenBusy,
               bool background);
    bool actionRunning() const { return m_user.running; }
    bool backgroundRunning() const { return m_background.running; }

    // Program-wide: waits at most ms for every action to end; false when
    // some still run.
    static bool waitForAll(int ms);
    // At shutdown: no action starts any more, those running are waited for
    // as waitForAll does; one ending later neither hands its result back
    // nor starts what waited behind it.
    static bool shutDownAll(int ms);
    // Actions may start again (a new start-up).
    static void reopenAll();

private:
    struct Action;
    struct Lane
    {
        bool running = false;
        QList<std::shared_ptr<Action>> waiting; // queued, in order
    };
    Lane& laneOf(const Action& action);
    void run(std::shared_ptr<Action> action);
    void finished(const std::shared_ptr<Action>& action);
    void clearBusy();

    Obj_Base& m_page;
    const quint64 m_id;
    Lane m_user;
    Lane m_background;
};
