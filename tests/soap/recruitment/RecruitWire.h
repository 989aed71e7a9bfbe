#pragma once
// What the wire tests of the recruitment bindings (applicant resumes,
// position pushes, updatable resumes, interview messages) share beyond
// WireChecks.h: the namespaces of their hand-written XML.

#include <functional>
#include <string>
#include <vector>

#include "WireChecks.h"

namespace qk::test::recruit {

using qk::test::pkg;

/// Service namespaces (the element prefix of each binding).
inline const std::string kRecruitmentSvc = "http://impl.service.recruitment.hr.example.com";
inline const std::string kTalentpoolSvc = "http://impl.service.talentpool.hr.example.com";

/// Prefixes of hand-written XML: s the service, and one per schema package.
inline std::string handNamespaces(const std::string& service)
{
    return "xmlns:s=\"" + service + "\" xmlns:r=\"" + pkg("resume.vo.business.qk") + "\" xmlns:rc=\""
           + pkg("recruitment.vo.business.qk") + "\" xmlns:u=\"" + pkg("user.vo.business.qk") + "\" xmlns:po=\""
           + pkg("position.vo.business.qk") + "\" xmlns:pe=\"" + pkg("position.entity.business.qk") + "\" xmlns:sy=\""
           + pkg("sychronous.vo.business.qk") + "\" xmlns:f=\"" + pkg("friend.vo.business.qk") + "\" xmlns:tp=\""
           + pkg("talentpool.vo.business.qk") + "\" xmlns:l=\"" + pkg("logintrack.vo.business.qk") + "\"";
}

/// A request that carries texts only, for a table of requests: the
/// operation and its texts in member order.
template <class Proxy, class Req, class Resp>
std::function<int(Proxy&)> texts(int (Proxy::*op)(Req*, Resp&), std::vector<char * Req::*> fields,
                                 std::vector<const char*> values)
{
    return [=](Proxy& p) {
        Req req;
        for (size_t i = 0; i < fields.size(); ++i)
            req.*fields[i] = const_cast<char*>(values[i]);
        Resp resp;
        return (p.*op)(&req, resp);
    };
}

} // namespace qk::test::recruit
