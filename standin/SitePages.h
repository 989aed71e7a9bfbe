#pragma once
// The platform's public site, as far as the client opens it: a plain page
// for each released position (/findPosAndCom/<company>/<position>.html)
// and one for each company with its released positions
// (/findPosAndCom/<company>.html).

#include <string>

namespace qk::standin {

/// The whole HTTP answer to a GET of that path (a query after "?" is left
/// aside) when the path is one of the site's pages: the page, or a page that
/// says the position or company is not (or no longer) on the site. False for
/// any other path.
bool answerSitePage(const std::string& path, std::string* answer);

} // namespace qk::standin
