#include "app/framework/Obj_Base.h"

#include "app/framework/AppContext.h"
#include "app/framework/CodeLists.h"
#include "app/framework/FileActions.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HandOverMark.h"
#include "app/framework/PageText.h"
#include "app/framework/ThreadEndMark.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/GuiThreadCalls.h"
#include "data/center/DataCenterOpt.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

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
} // namespace

QString Obj_Base::lastImportFilePath = QStringLiteral("/");
int Obj_Base::stopWaitMs = 10000;

Obj_Base::Obj_Base(const QString& name_, QObject* parent) : Obj_Base(*new PageContract(name_), parent)
{
    m_ownContract.reset(const_cast<PageContract*>(m_contract));
}

Obj_Base::Obj_Base(const PageContract& contract, QObject* parent)
    : QThread(parent), name(contract.scriptName), m_contract(&contract)
{
    // Messages reach the hub from worker threads too, queued.
    static const int messageType = qRegisterMetaType<ObjMessage>();
    Q_UNUSED(messageType);
    lastImportFilePath = QStringLiteral("/");
    if (QWidget* hub = AppContext::instance().hub()) {
        connect(this, SIGNAL(ObjMsg(ObjMessage)), hub, SLOT(ObjMsgToW(ObjMessage)));
        connect(this, SIGNAL(socialAction(quint32, QStringList)), hub, SIGNAL(socialAction(quint32, QStringList)));
    }
    connect(this, &Obj_Base::ThreadEnd, this, &Obj_Base::onThreadEnd, Qt::AutoConnection);
}

Obj_Base::~Obj_Base()
{
    stopWorker();
}

void Obj_Base::stopWorker()
{
    m_pending.reset();
    if (m_job)
        m_job->stop = true;
    if (!isRunning()) {
        threadEndSeen(this);
        return;
    }
    // Never terminate: the work may hold the database lock. Ask it to stop,
    // give it time, and only then wait for it to come back.
    requestInterruption();
    if (!wait(stopWaitMs)) {
        AppContext::instance().log(QString::fromUtf8("page object \"%1\" still working at release, waiting").arg(name));
        wait();
    }
    threadEndSeen(this);
}

void Obj_Base::startJob(std::function<void(const StopFlag&)> work, std::function<void()> done)
{
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->done = std::move(done);
    job->number = ++m_lastLoad;
    if (m_job)
        m_job->stop = true; // superseded: its results will be dropped
    m_pending = job;        // an earlier one still waiting never runs
    callDataLoading();
    startPending();
}

void Obj_Base::startPending()
{
    if (!m_pending || m_job)
        return; // the end of the running one starts it
    if (isRunning()) {
        // The thread of the last load is still on its way out (it has sent
        // ThreadEnd): try again shortly instead of waiting for it.
        QTimer::singleShot(1, this, &Obj_Base::startPending);
        return;
    }
    m_job = std::move(m_pending);
    markThreadEnd(this, m_endMark); // after receivers connected meanwhile
    start(QThread::InheritPriority);
}

bool Obj_Base::stopRequested() const
{
    return isInterruptionRequested() || (m_job && m_job->stop);
}

void Obj_Base::run()
{
    if (m_job && !m_job->stop) {
        const std::shared_ptr<Job> job = m_job;
        job->work([this, job] { return job->stop || isInterruptionRequested(); });
    }
    handedOver(m_job.get());
    emit ThreadEnd();
    // Whoever sees the thread stopped may delete the object; the receivers
    // of finished() are covered by the end mark (see startPending).
    handedOver(this);
}

void Obj_Base::onThreadEnd()
{
    // Never waits for the thread: it only has to return from run().
    takenOver(m_job.get());
    std::shared_ptr<Job> job = std::move(m_job);
    m_job.reset();
    if (job && job->number == m_lastLoad && !job->stop) {
        m_handedLoad = job->number;
        qk::PageInCharge inCharge(this);
        job->done();
        if (!loading())
            callDataLoaded();
        ThreadRunEnd();
    } else if (job && job->number == m_lastLoad) {
        m_handedLoad = job->number; // stopped at release: nothing to take
    }
    startPending();
}

// --- actions ---------------------------------------------------------------------

struct Obj_Base::Action
{
    std::function<void()> work;
    std::function<void(const QString&)> done;
    bool background = false;
    QString error; // the work's last error, written before the hand-back
};

namespace {
// The program's action workers. Never destroyed: its destructor would wait
// for a call without end; shutdown waits for it, bounded (waitForActions).
QThreadPool& actionPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(4);
        return p;
    }();
    return *pool;
}
} // namespace

bool Obj_Base::waitForActions(int ms)
{
    return actionPool().waitForDone(ms);
}

Obj_Base::Lane& Obj_Base::laneOf(const Action& action)
{
    return action.background ? m_backgroundLane : m_userLane;
}

bool Obj_Base::queueAction(std::function<void()> work, std::function<void(const QString&)> done, WhenBusy whenBusy,
                           bool background)
{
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
        runAction(std::move(action));
    return true;
}

void Obj_Base::runAction(std::shared_ptr<Action> action)
{
    laneOf(*action).running = true;
    if (!action->background)
        callPage(m_contract->actionBusy);
    // What goes to the worker and comes back. Only the GUI thread looks at
    // the pointer; the worker carries it back. Qt's queues are not seen by
    // the thread sanitizer: the mark, copied last, announces each copy and
    // is read first on the other side.
    struct Hand
    {
        std::shared_ptr<Action> action;
        QPointer<Obj_Base> self;
        HandOverMark mark;
    };
    actionPool().start([work = Hand{std::move(action), QPointer<Obj_Base>(this), {}}] {
        work.mark.seen();
        DataCenterOpt* center = DataCenterOpt::instance();
        center->setLastError(QString()); // what an earlier action left on this thread
        work.action->work();
        work.action->error = center->getLastError();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [back = work] {
                back.mark.seen();
                if (back.self)
                    back.self->actionFinished(back.action);
            },
            Qt::QueuedConnection);
    });
}

void Obj_Base::actionFinished(const std::shared_ptr<Action>& action)
{
    Lane& lane = laneOf(*action);
    lane.running = false; // done may start the next one itself
    QPointer<Obj_Base> self(this);
    {
        qk::PageInCharge inCharge(this);
        action->done(action->error);
    }
    if (!self || lane.running)
        return;
    if (!lane.waiting.isEmpty())
        runAction(lane.waiting.takeFirst());
    else if (!action->background)
        clearBusy();
}

void Obj_Base::clearBusy()
{
    // Every page of the object: its done may have shown another page than
    // the one marked busy.
    const QString call = QStringLiteral("if (typeof actionDone === 'function') ")
                         + pageCallText(m_contract->actionDone, {});
    for (QWebView* view : views) {
        if (view && view->page())
            view->page()->mainFrame()->evaluateJavaScript(call);
    }
}

// --- hooks and the page --------------------------------------------------------------

void Obj_Base::pageHidden()
{
    qDebug().noquote() << "\"" + name + "\" hide";
}

bool Obj_Base::notify(int, void*)
{
    return false;
}

QWebView* Obj_Base::curWebView() const
{
    return views.value(curTag, nullptr);
}

QWebFrame* Obj_Base::curFrame() const
{
    QWebView* view = curWebView();
    return view ? view->page()->mainFrame() : nullptr;
}

void Obj_Base::evaluateScript(const QString& script)
{
    QWebFrame* frame = curFrame();
    // A page still loading has not defined its functions: the call waits
    // for the load, so what it shows is not lost. Later calls wait behind
    // it, so they keep their order.
    if (frame && (hasHeldScripts(frame) || PageScripts::stillLoading(frame))) {
        if (!hasHeldScripts(frame)) {
            // Whichever host loads it: the page dialogs, the chat's own.
            auto watch = std::make_shared<QMetaObject::Connection>();
            *watch = connect(frame, &QWebFrame::loadFinished, this, [this, frame, watch](bool ok) {
                disconnect(*watch);
                qk::PageInCharge inCharge(this);
                frameLoaded(frame, ok);
            });
            // Asked from inside the load's end, the call would wait for a
            // signal already on its way out: the page is looked at again.
            QTimer::singleShot(0, this, [this, frame = QPointer<QWebFrame>(frame)] { releaseWhenLoaded(frame); });
        }
        m_heldScripts.append(HeldScript{frame, script});
        return;
    }
    PageScripts::evaluate(frame, script);
}

void Obj_Base::releaseWhenLoaded(QWebFrame* frame)
{
    if (!frame || !hasHeldScripts(frame))
        return;
    if (PageScripts::stillLoading(frame)) {
        QTimer::singleShot(50, this, [this, frame = QPointer<QWebFrame>(frame)] { releaseWhenLoaded(frame); });
        return;
    }
    qk::PageInCharge inCharge(this);
    frameLoaded(frame, true);
}

bool Obj_Base::hasHeldScripts(QWebFrame* frame) const
{
    for (const HeldScript& held : m_heldScripts)
        if (held.frame == frame)
            return true;
    return false;
}

void Obj_Base::frameLoaded(QWebFrame* frame, bool ok)
{
    QStringList scripts;
    for (int i = 0; i < m_heldScripts.size();) {
        const HeldScript& held = m_heldScripts.at(i);
        if (held.frame.isNull() || held.frame == frame) {
            if (held.frame == frame)
                scripts << held.script;
            m_heldScripts.removeAt(i);
        } else {
            ++i;
        }
    }
    if (!ok)
        return;
    for (const QString& script : scripts)
        PageScripts::evaluate(frame, script);
}

void Obj_Base::callDataLoading()
{
    callPage(m_contract->dataLoading);
}

void Obj_Base::callRestoreFocus()
{
    callPage(m_contract->restoreFocus);
}

void Obj_Base::callDataLoaded()
{
    callPage(m_contract->dataLoaded);
}

void Obj_Base::checkDeclared(const QString& function)
{
    if (!m_contract->find(function, curTag))
        PageScripts::scriptError(
            QStringLiteral("\"%1\" calls %2, not declared for its page %3").arg(name, function).arg(curTag));
}

void Obj_Base::callPage(const PageFunction& function, const QStringList& args)
{
    if (!curFrame())
        return;
    checkDeclared(function.name);
    evaluateScript(pageCallText(function, args));
}

void Obj_Base::callPageNamed(const QString& function, const QStringList& args)
{
    if (!curFrame())
        return;
    checkDeclared(function);
    FormatStr_Cmd cmd(function, nullptr);
    cmd.args = args;
    cmd.format();
    evaluateScript(cmd.text);
}

QString Obj_Base::pageCallText(const PageFunction& function, const QStringList& args)
{
    FormatStr_Cmd cmd(function.name, nullptr);
    cmd.args = args;
    cmd.format();
    return cmd.text;
}

QString Obj_Base::getElementValue(const QString& id) const
{
    QWebFrame* frame = curFrame();
    if (!frame)
        return QString();
    QWebElement el = frame->documentElement().findFirst(QStringLiteral("#") + id);
    if (el.isNull())
        return QString();
    return el.evaluateJavaScript(QStringLiteral("this.value")).toString();
}

void Obj_Base::setElementValue(const QString& id, const QString& value)
{
    QWebFrame* frame = curFrame();
    if (!frame)
        return;
    QWebElement el = frame->documentElement().findFirst(QStringLiteral("#") + id);
    if (el.isNull())
        return;
    el.setAttribute(QStringLiteral("value"), value);
    // A field the user has typed in shows its typed text, not the
    // attribute: the new value must show all the same.
    el.evaluateJavaScript(QStringLiteral("if (this.tagName === 'INPUT') this.value = this.getAttribute('value');"));
}

void Obj_Base::setElementValue(const std::string& id, const std::string& value)
{
    setElementValue(qk::toQString(id), qk::toQString(value));
}

void Obj_Base::onmousemove(QString p1, QString p2)
{
    const int dx = p1.toInt();
    const int dy = p2.toInt();
    if (dx < -50 || dx > 50 || dy < -50 || dy > 50)
        return;
    emit ObjMsg(MoveBy{dx, dy});
}

void Obj_Base::close()
{
    emit ObjMsg(OM_Close);
}
void Obj_Base::small()
{
    emit ObjMsg(OM_Minimize);
}
void Obj_Base::hide()
{
    emit ObjMsg(OM_Hide);
}

void Obj_Base::showError(QString p1)
{
    MsgBox::showTip(p1);
}

QString Obj_Base::selectImagePath()
{
    return chooseImageFile();
}

QString Obj_Base::uploadfile(QString p1)
{
    if (p1.isEmpty())
        return QString();
    return uploadToFileServer(p1);
}

QString Obj_Base::showCommonCode(QString p1, QString p2, QString p3)
{
    return pickCommonCodes(p1, p2, p3);
}

QString Obj_Base::getComboxFormatString(QString typeName)
{
    return codeComboJson(typeName);
}
