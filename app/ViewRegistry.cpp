/*
 * Reads an XML file into two stores, views by key and named lists in file order, and answers
 * look-ups from them. load() empties both, measures the nesting with a stream reader, and only
 * then lets the DOM parser build the tree whose top-level children it sorts into the stores.
 * Nothing here takes a lock, so load() must not run while another thread looks something up.
 */
#include "app/ViewRegistry.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QXmlStreamReader>

namespace {

// The registry is a few levels deep; the DOM parser recurses once per level
// and a hostile file thousands of levels deep would exhaust the stack.
constexpr int kMaxDepth = 256;

// The place where the nesting first goes past kMaxDepth, read without
// recursion; false when it never does (other faults are left to the DOM
// parser, which reports them).
bool tooDeep(const QByteArray& xml, int* line, int* column)
{
    QXmlStreamReader reader(xml);
    int depth = 0;
    // atEnd() also turns true on a reader error, so malformed input ends the loop instead of
    // spinning.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // The root element is level 1: 256 nested elements pass, and the start tag of the 257th
        // stops the scan.
        if (token == QXmlStreamReader::StartElement && ++depth > kMaxDepth) {
            *line = int(reader.lineNumber());
            *column = int(reader.columnNumber());
            return true;
        }
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return false;
}

// Child elements' tag name -> text; a later element of one tag name wins.
void addChildTexts(const QDomElement& parent, ViewAttrMap& map)
{
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement()) {
            const QDomElement e = n.toElement();
            // text() joins the text of all descendants: an element "a" holding "x" and a child
            // holding "y" is stored as "a" -> "xy".
            map.insert(e.tagName(), e.text());
        }
    }
}

} // namespace

ViewRegistry& ViewRegistry::shared()
{
    static ViewRegistry registry;
    return registry;
}

bool ViewRegistry::load(const QString& path, const std::function<void(const QString&)>& log)
{
    // Lists are appended further down, so without this a second load would keep the old ones in
    // front of the new.
    m_views.clear();
    m_lists.clear();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        log("read html cfg fail");
        return false;
    }
    const QByteArray xml = file.readAll();
    file.close();
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (tooDeep(xml, &line, &column)) {
        log(QString("xml setcontent fail: elements nested deeper than %1 levels %2 %3")
                .arg(kMaxDepth)
                .arg(line)
                .arg(column));
        return false;
    }
    // The false turns namespace processing off, so a prefix stays part of the tag names compared
    // below.
    if (!doc.setContent(xml, false, &message, &line, &column)) {
        log(QString("xml setcontent fail: %1 %2 %3").arg(message).arg(line).arg(column));
        return false;
    }

    const QDomElement root = doc.documentElement();
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QString name = node.nodeName();
        if (name.isEmpty() || !node.isElement())
            continue;
        // This one tag name holds the views; any other element below the root is a list, and its
        // tag is the list's name.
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
                // For the other types a missing width or height is stored as an empty string; for
                // type "1" the key is not there at all unless a child element supplies it.
                if (type != "1") {
                    attrs.insert("width", view.attribute("width"));
                    attrs.insert("height", view.attribute("height"));
                }
                // Runs after the attributes, so a child element called "type", "width" or "height"
                // replaces the attribute's value.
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
                // Unlike views, where the last one of a key wins, entries with the same key all
                // stay, in file order.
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
    // An unknown key and a view without an "html" child both give an empty string.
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
