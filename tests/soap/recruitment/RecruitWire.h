#pragma once
// What the wire tests of the recruitment bindings (applicant resumes,
// position pushes, updatable resumes, interview messages) share: the
// namespaces of hand-written XML, canned SOAP 1.2 answers and a proxy
// prepared for a recording peer.

#include <string>

#include "SoapTestPeer.h"
#include "soap/common/Binding.h"

namespace qk::test::recruit {

inline std::string pkg(const char *p) { return std::string("http://") + p + ".example.com/xsd"; }

/// Service namespaces (the element prefix of each binding).
inline const std::string kRecruitmentSvc = "http://impl.service.recruitment.hr.example.com";
inline const std::string kTalentpoolSvc = "http://impl.service.talentpool.hr.example.com";

/// Prefixes of hand-written XML: s the service, and one per schema package.
inline std::string handNamespaces(const std::string &service)
{
    return "xmlns:s=\"" + service + "\" xmlns:r=\"" + pkg("resume.vo.business.qk") + "\" xmlns:rc=\""
           + pkg("recruitment.vo.business.qk") + "\" xmlns:u=\"" + pkg("user.vo.business.qk") + "\" xmlns:po=\""
           + pkg("position.vo.business.qk") + "\" xmlns:pe=\"" + pkg("position.entity.business.qk")
           + "\" xmlns:sy=\"" + pkg("sychronous.vo.business.qk") + "\" xmlns:f=\"" + pkg("friend.vo.business.qk")
           + "\" xmlns:tp=\"" + pkg("talentpool.vo.business.qk") + "\" xmlns:l=\"" + pkg("logintrack.vo.business.qk")
           + "\" xmlns:m=\"http://manager.talentpool.hr.example.com/xsd\"";
}

/// A SOAP 1.2 answer holding the given body content.
inline void reply(SoapTestPeer &peer, const std::string &service, const std::string &body)
{
    peer.setReply(SoapTestPeer::envelope(body, 2, handNamespaces(service)), 200,
                  "application/soap+xml; charset=utf-8");
}

inline char *t(const char *s) { return const_cast<char *>(s); }
inline std::string str(const char *p) { return p ? std::string(p) : std::string("<null>"); }

/// A proxy of the binding under test, pointed at the peer's endpoint path.
template <class Proxy>
struct Binding
{
    Binding(SoapTestPeer &peer, const qk::soap::ServiceDescription &description, const std::string &path)
        : url(peer.url(path))
    {
        qk::soap::prepareProxy(proxy, description, url.c_str());
    }
    std::string why() { return qk::soap::errorText(&proxy); }
    std::string url;
    Proxy proxy;
};

} // namespace qk::test::recruit
