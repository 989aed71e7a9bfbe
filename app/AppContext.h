#pragma once
#include "app/LogModule.h"
#include "app/ViewRegistry.h"

#include <QString>

// The one process-wide object that windows, pages and page objects share.
class AppContext
{
public:
    static AppContext& instance();

    void log(const QString& text);

    // View registry "ini/ui.xml" of the application folder.
    bool loadViewConfig();
    ViewAttrMap viewAttributes(const QString& key) const;
    QString viewHtml(const QString& key) const;
    bool getItemList(const QString& name, ViewItemList& out) const;

    LogModule& logModule() { return m_log; }

private:
    AppContext() = default;
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    ViewRegistry m_registry;
    LogModule m_log;
};
