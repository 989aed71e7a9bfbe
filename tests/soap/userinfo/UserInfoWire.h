/*
 * Builds SOAP 1.1 envelopes as strings and turns received ones into lines that a test can compare.
 * The namespace helpers feed the declarations that handEnvelope puts on the root element, so body
 * content can use those prefixes without declaring them. In the other direction, bodyElements
 * walks the XML once with a stream reader and reports what lies below Body in document order.
 * Binding joins a client proxy to the URL it calls.
 */
#pragma once
// Wire helpers for the user information service tests: a SOAP body seen
// element by element ("<depth> {namespace}local [type={ns}T] [nil] = text",
// prefixes resolved), the service's namespaces for hand-written XML, and a
// binding pointed at a test peer.

#include <QMap>
#include <QString>
#include <QXmlStreamReader>
#include <string>
#include <vector>

#include "UserInfoServiceClient.h"
#include "soap/common/Binding.h"

namespace qk::test::userinfo {

inline std::string serviceNs()
{
    return "http://impl.service.userinfo.hr.example.com";
}
inline std::string packageNs(const std::string& package)
{
    return "http://" + package + ".example.com/xsd";
}

/// xmlns declarations for hand-written envelopes. The prefixes differ on
/// purpose from the binding's own, so only namespaces can match.
inline std::string handNamespaces()
{
    return "xmlns:u=\"" + serviceNs() + "\" xmlns:usr=\"" + packageNs("user.vo.business.qk") + "\" xmlns:pg=\""
           + packageNs("common.vo.business.qk") + "\" xmlns:rv=\"" + packageNs("resume.vo.business.qk")
           + "\" xmlns:lt=\"" + packageNs("logintrack.vo.business.qk") + "\" xmlns:grp=\""
           + packageNs("comandgroup.vo.business.qk") + "\" xmlns:ent=\"" + packageNs("entity.business.qk")
           + "\" xmlns:sys=\"" + packageNs("system.entity.business.qk") + "\" xmlns:ue=\""
           + packageNs("user.entity.business.qk") + "\" xmlns:exc=\"" + packageNs("exception.qk") + "\" xmlns:fr=\""
           + packageNs("friend.vo.business.qk") + "\" xmlns:re=\"" + packageNs("resume.entity.business.qk") + "\"";
}

/// A SOAP 1.1 envelope around hand-written body content.
inline std::string handEnvelope(const std::string& body)
{
    // The body is inserted unescaped, so it must already be well-formed markup.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           + handNamespaces() + "><soapenv:Body>" + body + "</soapenv:Body></soapenv:Envelope>";
}

inline std::vector<std::string> bodyElements(const std::string& xml)
{
    static const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    std::vector<std::string> out;
    QXmlStreamReader r(QByteArray::fromStdString(xml));
    // Prefixes in force per open element, innermost last. The reader resolves element names
    // itself, but an xsi:type value is plain text whose prefix has to be looked up here. The empty
    // first entry gives the root something to copy.
    std::vector<QMap<QString, QString>> scopes{{}};
    // For each open element, the index of its line in out, or -1 when it has none.
    std::vector<long> open;
    int depth = 0, bodyDepth = -1;
    QString text;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            QMap<QString, QString> scope = scopes.back();
            for (const auto& d : r.namespaceDeclarations())
                scope[d.prefix().toString()] = d.namespaceUri().toString();
            scopes.push_back(scope);
            text.clear();
            // Body and whatever lies outside it get no line. With Body at depth 2, its direct
            // child at depth 3 is reported as 1.
            if (bodyDepth < 0 || depth <= bodyDepth) {
                if (r.name() == QLatin1String("Body"))
                    bodyDepth = depth;
                open.push_back(-1);
                continue;
            }
            std::string line = std::to_string(depth - bodyDepth) + " {" + r.namespaceUri().toString().toStdString()
                               + "}" + r.name().toString().toStdString();
            const auto attrs = r.attributes();
            if (attrs.hasAttribute(xsi, QStringLiteral("type"))) {
                const QString t = attrs.value(xsi, QStringLiteral("type")).toString();
                // Without a colon the prefix is empty, which selects the default namespace, and
                // mid(0) keeps the whole name.
                const int colon = t.indexOf(QLatin1Char(':'));
                const QString prefix = colon < 0 ? QString() : t.left(colon);
                line += " type={" + scope.value(prefix).toStdString() + "}" + t.mid(colon + 1).toStdString();
            }
            if (attrs.value(xsi, QStringLiteral("nil")) == QLatin1String("true"))
                line += " nil";
            open.push_back(static_cast<long>(out.size()));
            out.push_back(line);
        } else if (r.isCharacters()) {
            text += r.text();
        } else if (r.isEndElement()) {
            // If the element's line is still the last one, no child was added after it. For a
            // parent at index 0 with a child at 1, the parent ends with 0 != 1 and gets no text.
            const long at = open.back();
            open.pop_back();
            scopes.pop_back();
            --depth;
            // Text only for elements without children.
            if (at >= 0 && at == static_cast<long>(out.size()) - 1)
                out[at] += " = " + text.toStdString();
            text.clear();
        }
    }
    // A parse error also ends the loop; the extra line keeps a broken document from passing for a
    // shorter one.
    if (r.hasError())
        out.push_back("XML error: " + r.errorString().toStdString());
    return out;
}

/// A binding as the call layer builds it, aimed at a URL.
struct Binding
{
    explicit Binding(const std::string& url) : endpoint(url)
    {
        qk::soap::prepareProxy(proxy, UserInfoService::serviceDescription(), endpoint.c_str());
    }
    // Declared before proxy, so the text behind the pointer given to prepareProxy is destroyed
    // after it.
    std::string endpoint;
    UserInfoService::UserInfoServiceSoap11BindingProxy proxy;
};

} // namespace qk::test::userinfo
