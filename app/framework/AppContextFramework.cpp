// The parts of the application context that need the data layer, the
// message box and page objects: start-up check, shutdown, notices to page
// objects. They build with the framework, which every caller links.
#include "app/AppContext.h"
#include "app/framework/Obj_Base.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"

#include <QMutexLocker>

bool AppContext::init()
{
    loadViewConfig(); // an unreadable registry is only logged
    DataCenterOpt* dc = DataCenterOpt::instance();
    if (dc->init() == ResultOk)
        return true;
    MsgBox::showTip(dc->getLastError());
    return false;
}

bool AppContext::shutdown()
{
    {
        QMutexLocker locker(&m_pageObjectLock);
        m_pageObjects.clear();
    }
    DataCenterOpt::instance()->shutdown();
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
