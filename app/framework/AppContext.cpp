/*
 * Starts and stops the services that pages share, and passes notices and leave requests to the
 * registered page objects. init() reopens page work, reads the view registry and starts the data
 * center; shutdown() ends page work first, then empties the object map, then stops the data layer
 * that the work uses. Views live in ViewRegistry::shared(), while the page-object map belongs to
 * this object and is reached under m_pageObjectLock.
 */
#include "app/framework/AppContext.h"

#include "app/framework/Obj_Base.h"
#include "app/framework/PageActionLanes.h"
#include "app/framework/PageLoadRunner.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "platform/AppDir.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPointer>

AppContext& AppContext::instance()
{
    static AppContext context;
    return context;
}

void AppContext::log(const QString& text)
{
    m_log.write(text);
}

bool AppContext::init()
{
    // Page work may start again after an earlier shutdown.
    PageLoadRunner::reopenAll();
    PageActionLanes::reopenAll();
    // A missing registry is only logged; one that is there but refused
    // would leave every window without its pages: said, and no start.
    const QString registry = platform::appDirPath() + QStringLiteral("/ini/ui.xml");
    if (!loadViewConfig() && QFileInfo::exists(registry)) {
        MsgBox::showTip(QStringLiteral("界面配置文件(ini/ui.xml)已损坏,请重新安装程序!"));
        return false;
    }
    DataCenterOpt* dc = DataCenterOpt::instance();
    if (dc->init() == ResultOk) {
        // A notice from a successful start is shown without stopping it; only a result other than
        // ResultOk makes init() fail here.
        const QString notice = dc->takeStartNotice();
        if (!notice.isEmpty())
            MsgBox::showTip(notice);
        return true;
    }
    MsgBox::showTip(dc->getLastError());
    return false;
}

// In milliseconds, for both waits of shutdown() together rather than for each.
int AppContext::shutdownWaitMs = 10000;

bool AppContext::shutdown()
{
    // No page work starts any more; loads still running are asked to stop,
    // and they and the actions still calling end before the data layer goes,
    // within a bound. A thread that may hold the database lock is never
    // terminated.
    const QDeadlineTimer bound(shutdownWaitMs);
    // Both waits draw on the one deadline: if the loads take 7000 of 10000 ms, the actions get
    // about 3000. Once it has passed, remainingTime() gives 0.
    PageLoadRunner::shutDownAll(int(bound.remainingTime()));
    if (!PageActionLanes::shutDownAll(int(bound.remainingTime())))
        log(QStringLiteral("page actions still running at shutdown"));
    {
        QMutexLocker locker(&m_pageObjectLock);
        // Drops the pointers only; the objects are deleted by their owners.
        m_pageObjects.clear();
    }
    DataCenterOpt::instance()->shutdown();
    // True even when the wait ran out; pageWorkEnded() tells whether work is still running.
    return true;
}

bool AppContext::pageWorkEnded()
{
    return !PageLoadRunner::anyRunning() && PageActionLanes::waitForAll(0);
}

bool AppContext::loadViewConfig()
{
    return ViewRegistry::shared().load(platform::appDirPath() + "/ini/ui.xml",
                                       [this](const QString& line) { log(line); });
}

ViewAttrMap AppContext::viewAttributes(const QString& key) const
{
    return ViewRegistry::shared().viewAttributes(key);
}

QString AppContext::viewHtml(const QString& key) const
{
    return ViewRegistry::shared().viewHtml(key);
}

bool AppContext::getItemList(const QString& name, ViewItemList& out) const
{
    return ViewRegistry::shared().getItemList(name, out);
}

Obj_Base* AppContext::createPageObject(const QString& viewKey, int pageIndex)
{
    Q_UNUSED(pageIndex);
    if (!m_factory) {
        log(QString::fromUtf8("no page factory for ") + viewKey);
        return nullptr;
    }
    // Adds nothing to the map by itself; an object is found by key only after registerPageObject.
    return m_factory(*this, viewKey);
}

void AppContext::removePageObject(const QString& viewKey)
{
    QMutexLocker locker(&m_pageObjectLock);
    m_pageObjects.remove(viewKey);
}

Obj_Base* AppContext::registeredPageObject(const QString& viewKey)
{
    QMutexLocker locker(&m_pageObjectLock);
    return m_pageObjects.value(viewKey, nullptr);
}

void AppContext::registerPageObject(const QString& viewKey, Obj_Base* obj, bool onlyIfAbsent)
{
    QMutexLocker locker(&m_pageObjectLock);
    // An entry holding a null pointer does not count as existing and is replaced.
    if (onlyIfAbsent && m_pageObjects.value(viewKey, nullptr))
        return;
    m_pageObjects.insert(viewKey, obj);
}

bool AppContext::notifyPageObjects(int kind, void* payload)
{
    // Held while each notify() runs, and the mutex is not recursive: a page object must not
    // register, remove or look up page objects from inside notify() on the same thread. The lock
    // also keeps the iterator valid.
    QMutexLocker locker(&m_pageObjectLock);
    for (auto it = m_pageObjects.constBegin(); it != m_pageObjects.constEnd(); ++it) {
        if (it.value() && it.value()->notify(kind, payload))
            return true;
    }
    return false;
}

bool AppContext::pageObjectsMayLeave(const std::function<void()>& then)
{
    // Asking shows a box: the registry is not held meanwhile.
    QList<QPointer<Obj_Base>> objects;
    {
        QMutexLocker locker(&m_pageObjectLock);
        for (Obj_Base* obj : qAsConst(m_pageObjects))
            if (obj)
                objects << obj;
    }
    for (const QPointer<Obj_Base>& obj : qAsConst(objects)) {
        // An object deleted while an earlier one was showing its box has turned null in its
        // QPointer and is skipped. Objects after the first refusal are not asked.
        if (obj && !obj->mayLeave(then))
            return false;
    }
    return true;
}

int AppContext::pageObjectCount()
{
    QMutexLocker locker(&m_pageObjectLock);
    return m_pageObjects.size();
}

void AppContext::ensureRsmSharePageObject()
{
    // The look-up has released the lock by the time the factory runs, so the factory may register
    // the object it builds.
    if (!registeredPageObject(QStringLiteral("rsmShare_")))
        createPageObject(QStringLiteral("rsmShare_"), 0);
}
