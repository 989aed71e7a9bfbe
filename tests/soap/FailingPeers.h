#pragma once
// The ways a peer can fail one call of a SOAP 1.2 binding, for wire tests:
// a server fault, an HTTP error, a SOAP 1.1 answer, a connection closed or
// left silent, a refused connection and an empty endpoint. Each case gives
// the status that a stock gSOAP 2.8.124 binding returns.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "SoapTestPeer.h"
#include "soap/common/Binding.h"
#include "stdsoap2.h"

namespace qk::test {

/// A loopback port that nothing listens on (bound, then released).
inline int closedPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

/// What one call reports: its status, the binding's error text, and
/// whether the response object still holds what it held before the call.
struct CallOutcome
{
    int status = 0;
    std::string error;
    bool responseUntouched = true;
};

/// One call of the binding under test against an endpoint, with options.
using OneCall = std::function<CallOutcome(const std::string &endpoint, const qk::soap::BindingOptions &options)>;

/// Runs the call against every failing peer. `responseElement` is the
/// operation's response element with its namespace declared (used for the
/// SOAP 1.1 answer, which must be refused although it names the right
/// element).
inline void expectPeerFailures(const std::string &path, const std::string &responseElement, const OneCall &call)
{
    qk::soap::BindingOptions quick = qk::soap::defaultBindingOptions();
    quick.ioTimeoutSeconds = 1;
    const std::string fault12 =
        "<soapenv:Fault><soapenv:Code><soapenv:Value>soapenv:Receiver</soapenv:Value></soapenv:Code>"
        "<soapenv:Reason><soapenv:Text xml:lang=\"en\">index down</soapenv:Text></soapenv:Reason></soapenv:Fault>";
    struct Case
    {
        const char *what;
        std::function<std::string(SoapTestPeer &)> arrange; // returns the endpoint
        int status;                                         // 0: any failure
        const char *inError;
    } cases[] = {
        // Stock 2.8.124 reports a fault written with another prefix than
        // "SOAP-ENV" as SOAP_FAULT, whatever its code.
        {"server fault",
         [&](SoapTestPeer &p) {
             p.setReply(SoapTestPeer::envelope(fault12, 2), 500, "application/soap+xml; charset=utf-8");
             return p.url(path);
         },
         SOAP_FAULT, "index down"},
        {"HTTP 404",
         [&](SoapTestPeer &p) {
             p.setReply("no such service", 404, "text/plain");
             return p.url(path);
         },
         404, ""},
        // A SOAP 1.1 envelope is not read as an answer of this binding.
        {"SOAP 1.1 answer",
         [&](SoapTestPeer &p) {
             p.setReply(SoapTestPeer::envelope(responseElement, 1));
             return p.url(path);
         },
         0, ""},
        {"closed without answer",
         [&](SoapTestPeer &p) {
             p.setMode(SoapTestPeer::Mode::Close);
             return p.url(path);
         },
         0, ""},
        {"silent peer",
         [&](SoapTestPeer &p) {
             p.setMode(SoapTestPeer::Mode::Silent);
             return p.url(path);
         },
         0, ""},
        {"refused connection",
         [&](SoapTestPeer &) { return "http://127.0.0.1:" + std::to_string(closedPort()) + path; }, SOAP_TCP_ERROR,
         "SOAP_TCP_ERROR"},
        {"empty endpoint", [&](SoapTestPeer &) { return std::string(); }, SOAP_TCP_ERROR, "endpoint"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SoapTestPeer peer;
        const std::string endpoint = c.arrange(peer);
        const CallOutcome out = call(endpoint, quick);
        if (c.status)
            EXPECT_EQ(c.status, out.status) << out.error;
        else
            EXPECT_NE(SOAP_OK, out.status) << out.error;
        EXPECT_FALSE(out.error.empty());
        EXPECT_NE(std::string::npos, out.error.find(c.inError)) << out.error;
        EXPECT_TRUE(out.responseUntouched);
    }
}

} // namespace qk::test
