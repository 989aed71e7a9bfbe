#pragma once
// What the wire tests of the resume sharing, favourites and chat bindings
// share: the namespaces of hand-written XML, canned answers, a proxy
// prepared for a recording peer, and the installed namespace table.

#include <string>
#include <vector>

#include "SoapTestPeer.h"
#include "soap/common/Binding.h"
#include "stdsoap2.h"

namespace qk::test::social {

inline std::string pkg(const char* p, const char* domain = "example.com")
{
    return std::string("http://") + p + "." + domain + "/xsd";
}

inline const std::string kShareSvc = "http://impl.service.talentpool.hr.example.com";
inline const std::string kFavoritesSvc = "http://impl.service.favoritesCatalog.hr.example.com";
inline const std::string kChatSvc = "http://impl.service.zq.hr.example.com";

/// Prefixes of hand-written XML, chosen apart from the bindings' own so
/// that only namespaces can match: s the service, one per schema package.
inline std::string handNamespaces(const std::string& service)
{
    return "xmlns:s=\"" + service + "\" xmlns:r=\"" + pkg("resume.vo.business.qk") + "\" xmlns:sy=\""
           + pkg("sychronous.vo.business.qk") + "\" xmlns:tp=\"" + pkg("talentpool.vo.business.qk") + "\" xmlns:c=\""
           + pkg("common.vo.business.qk") + "\" xmlns:rc=\"" + pkg("recruitment.vo.business.qk") + "\" xmlns:u=\""
           + pkg("user.vo.business.qk") + "\" xmlns:g=\"" + pkg("comandgroup.vo.business.qk") + "\" xmlns:fc=\""
           + pkg("favoritesCatalog.vo.business.qk") + "\" xmlns:l=\"" + pkg("logintrack.vo.business.qk")
           + "\" xmlns:f=\"" + pkg("friend.vo.business.qk") + "\" xmlns:zq=\"" + pkg("vo.zq.hr") + "\"";
}

/// An answer of the given SOAP version holding the body content.
inline void reply(SoapTestPeer& peer, const std::string& service, const std::string& body, int version)
{
    peer.setReply(SoapTestPeer::envelope(body, version, handNamespaces(service)), 200,
                  version == 2 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8");
}

inline char* t(const char* s)
{
    return const_cast<char*>(s);
}
inline std::string str(const char* p)
{
    return p ? std::string(p) : std::string("<null>");
}

/// A proxy of the binding under test, pointed at the peer's endpoint path.
template <class Proxy>
struct Binding
{
    Binding(SoapTestPeer& peer, const qk::soap::ServiceDescription& description, const std::string& path)
        : url(peer.url(path))
    {
        qk::soap::prepareProxy(proxy, description, url.c_str());
    }
    std::string why() { return qk::soap::errorText(&proxy); }
    std::string url;
    Proxy proxy;
};

/// The installed namespace table as "prefix uri" lines.
inline std::vector<std::string> namespacesOf(const struct soap& ctx)
{
    std::vector<std::string> out;
    for (const Namespace* n = ctx.namespaces; n && n->id; ++n)
        out.push_back(std::string(n->id) + " " + (n->ns ? n->ns : ""));
    return out;
}

/// The namespace lines of a table that begins with the four standard rows
/// of the SOAP version, then the given rows.
inline std::vector<std::string> tableOf(int version, const std::vector<std::string>& rows)
{
    std::vector<std::string> out;
    if (version == 2)
        out = {"SOAP-ENV http://www.w3.org/2003/05/soap-envelope", "SOAP-ENC http://www.w3.org/2003/05/soap-encoding"};
    else
        out = {"SOAP-ENV http://schemas.xmlsoap.org/soap/envelope/",
               "SOAP-ENC http://schemas.xmlsoap.org/soap/encoding/"};
    out.push_back("xsi http://www.w3.org/2001/XMLSchema-instance");
    out.push_back("xsd http://www.w3.org/2001/XMLSchema");
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

} // namespace qk::test::social
