#pragma once
// Wire helpers for the print, package consumption, rebate, web login and
// outside-site binding services: their namespaces under short prefixes of
// our own (so only namespaces can match the binding's), SOAP 1.2 answers
// around hand-written content, and a binding as the call layer builds it.
// The checks shared with other bindings' tests are in WireChecks.h.

#include <string>
#include <vector>

#include "SoapTestPeer.h"
#include "WireChecks.h"
#include "services/WireXml.h"
#include "soap/common/Binding.h"

namespace qk::test::extras {

using qk::test::bodyElements;
using qk::test::NamespaceRow;
using qk::test::namespaceRows;
using qk::test::SoapTestPeer;
using qk::test::str;
using qk::test::t;

using qk::test::pkg;
inline const std::string kPrintNs = "http://impl.service.resume.hr.example.com";
inline const std::string kPackageNs = "http://impl.service.subscribe.hr.example.com";
inline const std::string kRewardNs = "http://impl.service.userinfo.hr.example.com";
inline const std::string kSitesNs = "http://impl.service.logintrack.hr.example.com";

/// xmlns declarations: "s" the service's message namespace, "r" resumes,
/// "u" users, "m" resume managers, "g" group messages, "k" package records,
/// "um" user-information managers, "lt" login tracks, "p" positions,
/// "rc" recruitment, "re" resume entities, "e" entities.
inline std::string handNamespaces(const std::string& serviceNs)
{
    const std::pair<const char*, const char*> rows[] = {
        {"r", "resume.vo.business.qk"},      {"u", "user.vo.business.qk"},     {"m", "resume.manager.business.qk"},
        {"g", "comandgroup.vo.business.qk"}, {"k", "manager.subscribe.hr"},    {"um", "userinfo.manager.business.qk"},
        {"lt", "logintrack.vo.business.qk"}, {"p", "position.vo.business.qk"}, {"rc", "recruitment.vo.business.qk"},
        {"re", "resume.entity.business.qk"}, {"e", "entity.business.qk"},
    };
    std::string out = "xmlns:s=\"" + serviceNs + "\"";
    for (const auto& r : rows)
        out += std::string(" xmlns:") + r.first + "=\"" + pkg(r.second) + "\"";
    return out;
}

/// A SOAP 1.2 answer (1.1 with version 1) around hand-written content.
inline std::string answer(const std::string& serviceNs, const std::string& body, int version = 2)
{
    return SoapTestPeer::envelope(body, version, handNamespaces(serviceNs));
}

/// Hand-written request content as body lines.
inline std::vector<std::string> expected(const std::string& serviceNs, const std::string& body)
{
    return expectedElements(body, handNamespaces(serviceNs));
}

/// A binding as the call layer builds it, aimed at a URL.
template <class Proxy>
struct Binding
{
    Binding(const qk::soap::ServiceDescription& service, const std::string& url) : endpoint(url)
    {
        qk::soap::prepareProxy(proxy, service, endpoint.c_str());
    }
    std::string why() { return qk::soap::errorText(&proxy); }
    std::string endpoint;
    Proxy proxy;
};

/// A loopback URL on a port that refuses connections.
inline std::string refusingUrl(const std::string& path)
{
    return "http://127.0.0.1:" + std::to_string(closedPort()) + path;
}

} // namespace qk::test::extras
