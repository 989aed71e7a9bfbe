#pragma once
// What the wire tests of the resume sharing, favourites and chat bindings
// share beyond WireChecks.h: the namespaces of hand-written XML, canned
// answers of either SOAP version, and a service's own namespace rows.

#include <string>
#include <vector>

#include "SoapTestPeer.h"
#include "WireChecks.h"

namespace qk::test::social {

using qk::test::NamespaceRow;
using qk::test::soap11Table;
using qk::test::str;
using qk::test::t;

using qk::test::pkg;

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

/// A service's own rows of its namespace table, from "prefix uri" lines
/// (no input patterns).
inline std::vector<NamespaceRow> ownRows(const std::vector<std::string>& lines)
{
    std::vector<NamespaceRow> rows;
    for (const std::string& line : lines) {
        const size_t space = line.find(' ');
        rows.emplace_back(line.substr(0, space), line.substr(space + 1), "");
    }
    return rows;
}

} // namespace qk::test::social
