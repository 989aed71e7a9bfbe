#pragma once
#include "app/framework/ObjMsgType.h"
#include "app/framework/PageActionLanes.h"
#include "app/framework/PageLoadRunner.h"
#include "app/framework/PageContract.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

class QWebView;
class QWebFrame;

// Base of every page object: the hooks of the page host, the calls into the
// page, and the script-visible slots every page can call. The two roads off
// the GUI thread are its helpers' own: startLoad for the page's data runs
// on the object's thread through its PageLoadRunner (its end is brought
// back to the GUI thread by ThreadEnd()), startAction and startBackground
// for what reaches the platform otherwise go to its PageActionLanes. What
// page objects share beyond that lives in modules of its own: InputChecks,
// CodeLists, CatalogueTrees, FileActions and PageText.
class Obj_Base : public QThread
{
    Q_OBJECT
public:
    // A page class passes its contract (a static member of the class).
    Obj_Base(const PageContract& contract, QObject* parent);
    // An object without a class contract: the script name only.
    Obj_Base(const QString& name, QObject* parent);
    ~Obj_Base() override;

    const PageContract& pageContract() const { return *m_contract; }

    // Hooks called by the page host (GUI thread).
    virtual void beforeExpose() {}
    virtual void pageLoaded() {}
    virtual void loadData(int) {}
    virtual void pageShown() {}
    virtual void pageHidden();
    // Application-wide notice (AppContext::notifyPageObjects); true = taken.
    virtual bool notify(int, void*) { return false; }
    // The recruiter closes the page's dialog (its close button, Escape):
    // false keeps it open. A page holding typed work asks first.
    virtual bool mayClose() { return true; }
    // The recruiter leaves the page's view (another screen, logging out,
    // quitting): true lets go at once. False holds the view: the page has
    // asked, and calls `then` itself once the recruiter's work is saved,
    // or never when the recruiter stays.
    virtual bool mayLeave(const std::function<void()>& then)
    {
        (void)then;
        return true;
    }

    // A load has been started and its results are not handed back yet
    // (GUI thread).
    bool loading() const { return m_loads.loading(); }

    // What startAction does with an action asked for while another of the
    // same object runs.
    using WhenBusy = PageActionLanes::WhenBusy;
    // An action has been started and its result is not taken over yet
    // (GUI thread); the same for the page's own background work.
    bool actionRunning() const { return m_actions.actionRunning(); }
    bool backgroundRunning() const { return m_actions.backgroundRunning(); }
    // Waits at most ms for every action of the program to end; false when
    // some still run (shutdown: the database closes after them).
    static bool waitForActions(int ms) { return PageActionLanes::waitForAll(ms); }

    // Asks a running worker to stop and waits for it (bounded, then logged
    // and waited on); a load waiting to run is dropped. The base's
    // destructor does it for every page class: a load's work sees only its
    // run, never the object (scripts/gui-thread-calls.py checks that no work
    // captures it). A class whose work still does stops it in its own
    // destructor until it no longer does; the page host stops the worker
    // before it deletes an object.
    void stopWorker() { m_loads.stop(); }

    // Calls into the page of the current view (GUI thread; nothing without
    // a view).
    void callDataLoading() { callPage(m_contract->dataLoading); }
    void callRestoreFocus() { callPage(m_contract->restoreFocus); }
    void callDataLoaded() { callPage(m_contract->dataLoaded); }
    // Calls a function of the current view's page with text arguments, each
    // passed as a script string (escaped); nothing without a view. A
    // function the contract does not declare for the page shown, or one the
    // page lacks, is reported as a script error.
    void callPage(const PageFunction& function, const QStringList& args = QStringList());
    // The same by name, for helpers that call the page by name (the name
    // must be declared in the contract with addNamed).
    void callPageNamed(const QString& function, const QStringList& args);
    // The same call as script text: a worker prepares it, the GUI thread
    // evaluates it later with evaluateScript.
    static QString pageCallText(const PageFunction& function, const QStringList& args);

    QWebView* curWebView() const { return views.value(curTag, nullptr); }
    QWebFrame* curFrame() const;
    QString getElementValue(const QString& id) const;
    void setElementValue(const QString& id, const QString& value);
    void setElementValue(const std::string& id, const std::string& value);

    // Page index -> the view that shows it; set by the page host.
    QMap<int, QWebView*> views;
    QString name;
    bool keepOnRelease = false;
    int curTag = 0;

    // Start folder of the resume-import file dialogs; reset to "/" by every
    // page object's construction.
    static QString lastImportFilePath;

signals:
    void ObjMsg(const ObjMessage& message);
    void ThreadEnd();
    void socialAction(quint32 a, QStringList param);

public slots:
    // After a load's results were handed back (GUI thread).
    virtual void ThreadRunEnd() {}
    void onmousemove(QString p1, QString p2);
    void close() { emit ObjMsg(OM_Close); }
    void small() { emit ObjMsg(OM_Minimize); }
    void hide() { emit ObjMsg(OM_Hide); }
    void showError(QString p1);
    QString selectImagePath();
    QString uploadfile(QString p1);
    QString showCommonCode(QString p1, QString p2, QString p3);
    QString getComboxFormatString(QString typeName);

protected:
    // The one road for a page's data (PageLoadRunner). `run` holds the
    // inputs, copied in by the caller on the GUI thread; `work(run)` runs on
    // this object's thread and writes the results into run; `done(run)`
    // takes them over on the GUI thread, once, unless a later load
    // superseded it. The page is told dataLoading() and dataLoaded(). A
    // work that also takes a `const StopFlag& stop` may ask stop() between
    // its steps (true: superseded or the object is being released). A work
    // sees only its run, never the object, so the base's destructor can
    // stop it for every page class.
    using StopFlag = PageLoadRunner::StopFlag;
    template <class Run, class Work, class Done>
    void startLoad(Run run, Work work, Done done)
    {
        auto shared = std::make_shared<Run>(std::move(run));
        m_loads.start(
            [shared, work](const StopFlag& stop) {
                if constexpr (std::is_invocable_v<Work&, Run&, const StopFlag&>)
                    work(*shared, stop);
                else
                    work(*shared);
            },
            [shared, done] { done(*shared); });
    }
    // In a load's work: it was superseded or the object is being released.
    bool stopRequested() const { return m_loads.stopRequested(); }

    // The one road for a page action that calls the platform
    // (PageActionLanes). The slot asks its questions and checks its input
    // first, then copies what the call needs into `run`; `work(run)` runs on
    // the program's action workers (never this object's thread) and sees
    // only its run. `done(run, error)` takes the result over on the GUI
    // thread, once, with the work's own last error of the data center (""
    // when it set none). The page is told actionBusy while actions run and
    // actionDone after the last. Another action asked for meanwhile is
    // refused (false) or, with WhenBusy::Queue, runs after it. An object
    // deleted while its action runs never sees the result.
    template <class Run, class Work, class Done>
    bool startAction(Run run, Work work, Done done, WhenBusy whenBusy = WhenBusy::Refuse)
    {
        auto shared = std::make_shared<Run>(std::move(run));
        return m_actions.queue([shared, work] { work(*shared); },
                               [shared, done](const QString& error) { done(*shared, error); }, whenBusy, false);
    }
    // Work the page starts on its own (a timer's poll, an automatic import)
    // rather than for a click: as startAction, but one at a time in the
    // order started, beside the user's actions (neither holds up the other)
    // and without marking the page busy.
    template <class Run, class Work, class Done>
    void startBackground(Run run, Work work, Done done)
    {
        auto shared = std::make_shared<Run>(std::move(run));
        m_actions.queue([shared, work] { work(*shared); },
                        [shared, done](const QString& error) { done(*shared, error); }, WhenBusy::Queue, true);
    }

    void run() override { m_loads.run(); }

    // Evaluates script text in the current view's main frame; what it
    // throws is reported as a script error.
    void evaluateScript(const QString& script);

private:
    PageLoadRunner m_loads;
    PageActionLanes m_actions;

    void checkDeclared(const QString& function);
    // Calls made while their page was still loading, for the frame.
    struct HeldScript
    {
        QPointer<QWebFrame> frame;
        QString script;
    };
    QList<HeldScript> m_heldScripts;
    bool hasHeldScripts(QWebFrame* frame) const;
    // The frame has loaded (or failed to): the calls held for it run in
    // their order, or are dropped with a failed load.
    void frameLoaded(QWebFrame* frame, bool ok);
    // The same once the frame's page is no longer being read.
    void releaseWhenLoaded(QWebFrame* frame);

    std::unique_ptr<PageContract> m_ownContract;
    const PageContract* m_contract;
};
