#pragma once
// Wire helpers for the talent-pool service tests: the service's namespaces
// under short prefixes of our own (so only namespaces can match the
// binding's), hand-written envelopes, and a binding aimed at a test peer.

#include <functional>
#include <string>

#include "SoapTestPeer.h"
#include "TalentpoolServiceClient.h"
#include "services/WireXml.h"
#include "soap/common/Binding.h"

namespace qk::test::talentpool {

inline std::string serviceNs()
{
    return "http://impl.service.talentpool.hr.example.com";
}
inline std::string packageNs(const std::string& package)
{
    return "http://" + package + ".example.com/xsd";
}

/// xmlns declarations of every namespace the service uses.
inline std::string handNamespaces()
{
    const std::pair<const char*, const char*> rows[] = {
        {"tp", nullptr},
        {"mt", "manager.talentpool.hr"},
        {"sv", "system.vo.business.qk"},
        {"uv", "user.vo.business.qk"},
        {"pv", "position.vo.business.qk"},
        {"om", "om.manager.business.qk"},
        {"sm", "sychronous.manager.business.qk"},
        {"sy", "sychronous.vo.business.qk"},
        {"fc", "favoritesCatalog.vo.business.qk"},
        {"rv", "resume.vo.business.qk"},
        {"rc", "recruitment.vo.business.qk"},
        {"rm", "resume.manager.business.qk"},
        {"mu", "manager.userinfo.hr"},
        {"mr", "manager.resume.hr"},
        {"mi", "manager.resumeimport.hr"},
        {"tv", "talentpool.vo.business.qk"},
        {"mc", "manager.recruitment.hr"},
    };
    std::string out;
    for (const auto& r : rows)
        out += std::string(out.empty() ? "" : " ") + "xmlns:" + r.first + "=\""
               + (r.second ? packageNs(r.second) : serviceNs()) + "\"";
    return out;
}

/// A SOAP 1.1 answer around hand-written body content.
inline std::string answer(const std::string& body, int soapVersion = 1)
{
    return SoapTestPeer::envelope(body, soapVersion, handNamespaces());
}

/// Hand-written body content as body lines, for comparing with a request.
inline std::vector<std::string> expected(const std::string& body)
{
    return bodyElements(answer(body));
}

/// A binding as the call layer builds it, aimed at a URL.
struct Binding
{
    explicit Binding(const std::string& url) : endpoint(url)
    {
        qk::soap::prepareProxy(proxy, TalentpoolService::serviceDescription(), endpoint.c_str());
    }
    std::string why() { return qk::soap::errorText(&proxy); }
    std::string endpoint;
    TalentpoolService::TalentpoolServiceSoap11BindingProxy proxy;
};

/// Shorthand for request fields that point at literals.
inline char* s(const char* text)
{
    return const_cast<char*>(text);
}

/// One operation called with a request whose fields are all unset (and,
/// for a request-response operation, a fresh response), through the
/// binding and through its SOAP 1.2 twin.
struct Operation
{
    const char* name;
    bool oneWay;
    std::function<int(TalentpoolService::TalentpoolServiceSoap11BindingProxy&)> call;
    std::function<int(TalentpoolService::TalentpoolServiceSoap12BindingProxy&)> twin;
};

} // namespace qk::test::talentpool

#define QK_TP_REQUEST_RESPONSE(op)                                                                                     \
    ::qk::test::talentpool::Operation                                                                                  \
    {                                                                                                                  \
#op, false,                                                                                                    \
            [](TalentpoolService::TalentpoolServiceSoap11BindingProxy& p) {                                            \
                TalentpoolService::_ns1__##op req;                                                                     \
                TalentpoolService::_ns1__##op##Response resp;                                                          \
                return p.op(&req, resp);                                                                               \
            },                                                                                                         \
            [](TalentpoolService::TalentpoolServiceSoap12BindingProxy& p) {                                            \
                TalentpoolService::_ns1__##op req;                                                                     \
                TalentpoolService::_ns1__##op##Response resp;                                                          \
                return p.op(&req, resp);                                                                               \
            }       \
    }
#define QK_TP_ONE_WAY(op)                                                                                              \
    ::qk::test::talentpool::Operation                                                                                  \
    {                                                                                                                  \
#op, true,                                                                                                     \
            [](TalentpoolService::TalentpoolServiceSoap11BindingProxy& p) {                                            \
                TalentpoolService::_ns1__##op req;                                                                     \
                return p.op(&req);                                                                                     \
            },                                                                                                         \
            [](TalentpoolService::TalentpoolServiceSoap12BindingProxy& p) {                                            \
                TalentpoolService::_ns1__##op req;                                                                     \
                return p.op(&req);                                                                                     \
            }       \
    }
