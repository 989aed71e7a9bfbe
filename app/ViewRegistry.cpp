#include "app/ViewRegistry.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

namespace {

// Child elements' tag name -> text; a later element of one tag name wins.
void addChildTexts(const QDomElement& parent, ViewAttrMap& map)
{
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement()) {
            const QDomElement e = n.toElement();
            map.insert(e.tagName(), e.text());
        }
    }
}

} // namespace

bool ViewRegistry::load(const QString& path, const std::function<void(const QString&)>& log)
{
    m_views.clear();
    m_lists.clear();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        log("read html cfg fail");
        return false;
    }
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (!doc.setContent(&file, false, &message, &line, &column)) {
        log(QString("xml setcontent fail: %1 %2 %3").arg(message).arg(line).arg(column));
        file.close();
        return false;
    }
    file.close();

    const QDomElement root = doc.documentElement();
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QString name = node.nodeName();
        if (name.isEmpty() || !node.isElement())
            continue;
        if (name == "ViewLst") {
            for (QDomNode v = node.firstChild(); !v.isNull(); v = v.nextSibling()) {
                if (!v.isElement())
                    continue;
                const QDomElement view = v.toElement();
                const QString key = view.attribute("key");
                if (key.isEmpty())
                    continue;
                ViewAttrMap attrs;
                const QString type = view.attribute("type");
                attrs.insert("type", type);
                if (type != "1") {
                    attrs.insert("width", view.attribute("width"));
                    attrs.insert("height", view.attribute("height"));
                }
                addChildTexts(view, attrs);
                m_views.insert(key, attrs);
            }
        } else {
            ViewItemList entries;
            for (QDomNode v = node.firstChild(); !v.isNull(); v = v.nextSibling()) {
                if (!v.isElement())
                    continue;
                const QDomElement entry = v.toElement();
                const QString key = entry.attribute("key");
                if (key.isEmpty())
                    continue;
                ViewAttrMap attrs;
                addChildTexts(entry, attrs);
                entries.append(qMakePair(key, attrs));
            }
            m_lists.append(qMakePair(name, entries));
        }
    }
    return true;
}

ViewAttrMap ViewRegistry::viewAttributes(const QString& key) const
{
    return m_views.value(key);
}

QString ViewRegistry::viewHtml(const QString& key) const
{
    return m_views.value(key).value("html");
}

bool ViewRegistry::getItemList(const QString& name, ViewItemList& out) const
{
    for (const auto& list : m_lists) {
        if (list.first == name) {
            out = list.second;
            return true;
        }
    }
    return false;
}
