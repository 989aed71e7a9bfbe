// The parts of the application context that need page objects and the data
// layer: start-up check, shutdown, notices to page objects.
#include "app/AppContext.h"
#include "app/framework/Obj_Base.h"
#include "app/widgets/MsgBox.h"

#ifdef QK_HAVE_DATACENTER
#include "data/center/DataCenterOpt.h"
#endif

#include <QMutexLocker>

bool AppContext::init()
{
    loadViewConfig();   // an unreadable registry is only logged
#ifdef QK_HAVE_DATACENTER
    DataCenterOpt* dc = DataCenterOpt::instance();
    if (dc->init() == 0)
        return true;
    MsgBox::showTip(dc->getLastError());
    return false;
#else
    return true;
#endif
}

bool AppContext::shutdown()
{
    {
        QMutexLocker locker(&m_pageObjectLock);
        m_pageObjects.clear();
    }
#ifdef QK_HAVE_DATACENTER
    DataCenterOpt::instance()->shutdown();
#endif
    return true;
}

bool AppContext::notifyPageObjects(int kind, void* payload)
{
    QMutexLocker locker(&m_pageObjectLock);
    for (auto it = m_pageObjects.constBegin(); it != m_pageObjects.constEnd(); ++it) {
        if (it.value() && it.value()->notify(kind, payload))
            return true;
    }
    return false;
}

void AppContext::ensureRsmSharePageObject()
{
    if (!registeredPageObject(QStringLiteral("rsmShare_")))
        createPageObject(QStringLiteral("rsmShare_"), 0);
}
