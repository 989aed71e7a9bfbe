#include "app/AppContext.h"

#include "platform/AppDir.h"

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
    return m_registry.load(platform::appDirPath() + "/ini/ui.xml",
                           [this](const QString& line) { log(line); });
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
