#pragma once
// A generated proxy set up for a test that makes many calls on it against
// the stand-in server, as the logged-in client would make them one binding
// per call: each call carries the user-name block of the account.

#include <string>

#include "soap/common/Binding.h"
#include "soap/common/Envelope.h"
#include "stdsoap2.h"

namespace qk::test {

/// Prepares the proxy for the endpoint and names the account in the
/// header of every later request (until resetHeaderUserNameForTests).
template <class Proxy>
void prepareSessionProxy(Proxy &proxy, const qk::soap::ServiceDescription &service, const char *endpoint,
                         const std::string &accountName)
{
    qk::soap::prepareProxy(proxy, service, endpoint);
    // A header read from an answer would replace the user-name block in the
    // next request on the same binding; the client never reuses one.
    proxy.fheader = [](struct soap *soap) {
        soap->header = nullptr;
        return SOAP_OK;
    };
    qk::soap::setHeaderUserName(accountName);
}

} // namespace qk::test
