#pragma once
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <functional>

using ViewAttrMap = QMap<QString, QString>;
using ViewItem = QPair<QString, ViewAttrMap>; // entry key, child texts
using ViewItemList = QList<ViewItem>;

// The view registry "ini/ui.xml": views by key and named lists (tools, tab
// groups) in file order. Read once at start-up by the application context.
class ViewRegistry
{
public:
    // The client's registry: the one AppContext::loadViewConfig reads and
    // the windows and page hosts look views up in.
    static ViewRegistry& shared();

    // Reads the file; on any failure logs one line and leaves the registry
    // empty. True when the file was read and parsed.
    bool load(const QString& path, const std::function<void(const QString&)>& log);

    ViewAttrMap viewAttributes(const QString& key) const;
    QString viewHtml(const QString& key) const;
    // Copies the first list called name into out; false (out untouched)
    // when there is no such list.
    bool getItemList(const QString& name, ViewItemList& out) const;

    QMap<QString, ViewAttrMap> views() const { return m_views; }
    QList<QPair<QString, ViewItemList>> lists() const { return m_lists; }

private:
    QMap<QString, ViewAttrMap> m_views;
    QList<QPair<QString, ViewItemList>> m_lists;
};
