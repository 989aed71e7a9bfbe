#pragma once
// What the wire tests of the recruitment bindings (applicant resumes,
// position pushes, updatable resumes, interview messages) share beyond
// WireChecks.h: the namespaces of their hand-written XML.

#include <string>

#include "WireChecks.h"

namespace qk::test::recruit {

inline std::string pkg(const char* p)
{
    return std::string("http://") + p + ".example.com/xsd";
}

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

} // namespace qk::test::recruit
