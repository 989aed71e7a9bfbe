#pragma once
// The user-name header block that every request carries after a login.

#include <memory>
#include <string>

namespace qk::soap {

/// Sets the account name that every later request's header carries. Called
/// after each successful login; nothing clears it.
void setHeaderUserName(const std::string& utf8Name);

/// The current name, or null before the first login. The returned text
/// never changes; a later login publishes a new one.
std::shared_ptr<const std::string> headerUserName();

/// Namespace URI bound to the "headerNS" prefix of the header block.
void setHeaderNamespace(const std::string& uri);
std::string headerNamespace();

/// Back to "no login yet": later requests carry no header at all.
void clearHeaderUserName();
/// The same, under the name the tests use.
void resetHeaderUserNameForTests();

} // namespace qk::soap
