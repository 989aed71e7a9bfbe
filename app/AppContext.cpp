/*
 * Forwards logging to the log module and view look-ups to the registry member, and keeps a locked
 * map from view key to page object. loadViewConfig fills the registry that the look-ups read, so
 * they find nothing before it has run. Creating and registering are separate steps:
 * createPageObject calls the factory and does not touch the map itself.
 */
#include "app/AppContext.h"

#include "platform/AppDir.h"

#include <QMutexLocker>

AppContext& AppContext::instance()
{
    static AppContext context;
    return context;
}

void AppContext::log(const QString& text)
{
    m_log.write(text);
}

bool AppContext::loadViewConfig()
{
    return m_registry.load(platform::appDirPath() + "/ini/ui.xml", [this](const QString& line) { log(line); });
}

ViewAttrMap AppContext::viewAttributes(const QString& key) const
{
    return m_registry.viewAttributes(key);
}

QString AppContext::viewHtml(const QString& key) const
{
    return m_registry.viewHtml(key);
}

bool AppContext::getItemList(const QString& name, ViewItemList& out) const
{
    return m_registry.getItemList(name, out);
}

Obj_Base* AppContext::createPageObject(const QString& viewKey, int pageIndex)
{
    Q_UNUSED(pageIndex);
    if (!m_factory) {
        log(QString::fromUtf8("no page factory for ") + viewKey);
        return nullptr;
    }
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
    // A key stored with a null pointer counts as absent here, so it is overwritten even with
    // onlyIfAbsent.
    if (onlyIfAbsent && m_pageObjects.value(viewKey, nullptr))
        return;
    m_pageObjects.insert(viewKey, obj);
}

int AppContext::pageObjectCount()
{
    QMutexLocker locker(&m_pageObjectLock);
    return m_pageObjects.size();
}

void AppContext::ensureRsmSharePageObject()
{
    // The look-up gives the lock back before the factory runs, so a factory that registers its new
    // object can take it again.
    if (!registeredPageObject(QStringLiteral("rsmShare_")))
        createPageObject(QStringLiteral("rsmShare_"), 0);
}
