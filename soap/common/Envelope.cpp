#include "soap/common/Envelope.h"

#include <mutex>

#include "stdsoap2.h"

// The stock header writer of the generated envelope module is compiled
// under this name (see soap/CMakeLists.txt) and used for a set header object.
SOAP_FMAC3 int SOAP_FMAC4 qk_soap_stock_putheader(struct soap* soap);

namespace qk::soap {
namespace {

std::mutex g_lock;
std::shared_ptr<const std::string> g_userName;
std::shared_ptr<const std::string> g_session;
std::string g_headerNamespace = QK_SOAP_DEFAULT_HEADER_NS;

} // namespace

void setHeaderUserName(const std::string& utf8Name)
{
    auto copy = std::make_shared<const std::string>(utf8Name);
    std::lock_guard<std::mutex> lock(g_lock);
    g_userName = std::move(copy);
}

std::shared_ptr<const std::string> headerUserName()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_userName;
}

void setSessionProof(const std::string& value)
{
    // Only token characters: the value goes into an HTTP header line.
    if (value.empty() || value.size() > 256
        || value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~")
               != std::string::npos)
        return;
    auto copy = std::make_shared<const std::string>(value);
    std::lock_guard<std::mutex> lock(g_lock);
    g_session = std::move(copy);
}

std::shared_ptr<const std::string> sessionProof()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_session;
}

void clearSessionProof()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_session.reset();
}

void clearHeaderUserName()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_userName.reset();
    g_session.reset();
}

void resetHeaderUserNameForTests()
{
    clearHeaderUserName();
}

void setHeaderNamespace(const std::string& uri)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_headerNamespace = uri;
}

std::string headerNamespace()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_headerNamespace;
}

} // namespace qk::soap

// Default namespace table the runtime library needs; every binding installs
// its own table (qk::soap::prepareBinding).
SOAP_NMAC struct Namespace namespaces[] = {
    {"SOAP-ENV", "http://schemas.xmlsoap.org/soap/envelope/", "http://www.w3.org/*/soap-envelope", nullptr},
    {"SOAP-ENC", "http://schemas.xmlsoap.org/soap/encoding/", "http://www.w3.org/*/soap-encoding", nullptr},
    {"xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance", nullptr},
    {"xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

// Writes the request header: the user-name block once a login has set a
// name, otherwise a set header object as the stock module does, otherwise
// nothing at all. The name comes first: a binding used again after an
// answer that had a header holds that header's (empty) object, and the
// requests after it must still say whose they are.
SOAP_FMAC3 int SOAP_FMAC4 soap_putheader(struct soap* soap)
{
    std::shared_ptr<const std::string> name;
    std::string uri;
    {
        std::lock_guard<std::mutex> lock(qk::soap::g_lock);
        name = qk::soap::g_userName;
        uri = qk::soap::g_headerNamespace;
    }
    if (!name || !soap->version)
        return soap->header ? qk_soap_stock_putheader(soap) : SOAP_OK;
    soap->part = SOAP_IN_HEADER;
    if (soap_element_begin_out(soap, "SOAP-ENV:Header", 0, nullptr)
        || soap_element(soap, "headerNS:username", 0, nullptr) || soap_attribute(soap, "xmlns:headerNS", uri.c_str())
        || soap_element_start_end_out(soap, nullptr) || soap_string_out(soap, name->c_str(), 0)
        || soap_element_end_out(soap, "headerNS:username") || soap_element_end_out(soap, "SOAP-ENV:Header"))
        return soap->error;
    soap->part = SOAP_END_HEADER;
    return SOAP_OK;
}
