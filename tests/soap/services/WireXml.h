#pragma once
// Element-by-element view of a SOAP body for wire tests: every element
// below the Body as one line "<depth> {namespace}local [xsi:type={ns}T]
// [nil] = text", prefixes resolved, so a hand-written expectation compares
// with what the binding sent whatever prefixes either side chose.

#include <QMap>
#include <QString>
#include <QXmlStreamReader>
#include <string>
#include <tuple>
#include <vector>

#include "stdsoap2.h"

namespace qk::test {

inline std::vector<std::string> bodyElements(const std::string& xml)
{
    static const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    std::vector<std::string> out;
    QXmlStreamReader r(QByteArray::fromStdString(xml));
    std::vector<QMap<QString, QString>> scopes{{}};
    std::vector<long> open; // line of each open element (-1 outside the body)
    int depth = 0, bodyDepth = -1;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            QMap<QString, QString> scope = scopes.back();
            for (const auto& d : r.namespaceDeclarations())
                scope[d.prefix().toString()] = d.namespaceUri().toString();
            scopes.push_back(scope);
            if (bodyDepth < 0) {
                if (r.name() == QLatin1String("Body"))
                    bodyDepth = depth;
                open.push_back(-1);
                continue;
            }
            std::string line = std::to_string(depth - bodyDepth) + " {" + r.namespaceUri().toString().toStdString()
                               + "}" + r.name().toString().toStdString();
            const auto attrs = r.attributes();
            if (attrs.hasAttribute(xsi, QStringLiteral("type"))) {
                const QString qn = attrs.value(xsi, QStringLiteral("type")).toString();
                const int colon = qn.indexOf(QLatin1Char(':'));
                line += " xsi:type={" + scope.value(colon < 0 ? QString() : qn.left(colon)).toStdString() + "}"
                        + qn.mid(colon + 1).toStdString();
            }
            if (attrs.value(xsi, QStringLiteral("nil")) == QLatin1String("true"))
                line += " nil";
            out.push_back(line);
            open.push_back(long(out.size()) - 1);
        } else if (r.isCharacters() && !r.isWhitespace() && !open.empty() && open.back() >= 0) {
            out[size_t(open.back())] += " = " + r.text().toString().toStdString();
        } else if (r.isEndElement()) {
            --depth;
            open.pop_back();
            scopes.pop_back();
            if (bodyDepth >= 0 && depth < bodyDepth)
                break;
        }
    }
    if (r.hasError())
        out.push_back("XML error: " + r.errorString().toStdString());
    return out;
}

/// The expectation: hand-written body content, parsed the same way;
/// `namespaces` adds xmlns declarations for the content's prefixes.
inline std::vector<std::string> expectedElements(const std::string& content, const std::string& namespaces = {})
{
    return bodyElements("<Body xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                        + namespaces + ">" + content + "</Body>");
}

/// The namespace table installed on a context: prefix, URI and input
/// pattern of each row, in order.
using NamespaceRow = std::tuple<std::string, std::string, std::string>;
inline std::vector<NamespaceRow> namespaceRows(const struct soap& context)
{
    std::vector<NamespaceRow> rows;
    for (const Namespace* n = context.namespaces; n && n->id; ++n)
        rows.emplace_back(n->id, n->ns ? n->ns : "", n->in ? n->in : "");
    return rows;
}

} // namespace qk::test
