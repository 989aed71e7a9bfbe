#pragma once
// Checks that the wire tests of several bindings share: the requests of a
// SOAP 1.2 binding against hand-written XML, the ways a peer can
// fail one call of a SOAP 1.2 binding (a server fault, an HTTP error, a
// SOAP 1.1 answer, a connection closed or left silent, a refused
// connection, an empty endpoint; each with the status that a stock gSOAP
// 2.8.124 binding returns), the boolean answers of an operation, and the
// namespace table that a binding has installed under a configured domain.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "SoapActionCheck.h"
#include "SoapTestPeer.h"
#include "services/WireXml.h"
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
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

/// The namespace of a value-object package ("resume.vo.business.qk") under
/// a domain, as the bindings' namespace tables spell it.
inline std::string pkg(const std::string& package, const std::string& domain = "example.com")
{
    return "http://" + package + "." + domain + "/xsd";
}

/// A text field of a generated class pointing at a literal.
inline char* t(const char* s)
{
    return const_cast<char*>(s);
}

/// A text field as a string; "<null>" when absent.
inline std::string str(const char* p)
{
    return p ? std::string(p) : std::string("<null>");
}

/// Answers every request with a SOAP 1.2 envelope around the body content,
/// whose prefixes `namespaces` declares.
inline void replySoap12(SoapTestPeer& peer, const std::string& body, const std::string& namespaces)
{
    peer.setReply(SoapTestPeer::envelope(body, 2, namespaces), 200, "application/soap+xml; charset=utf-8");
}

/// A binding of a service on a path of the peer.
template <class Proxy>
struct PeerBinding
{
    PeerBinding(SoapTestPeer& peer, const qk::soap::ServiceDescription& service, const std::string& path)
        : url(peer.url(path))
    {
        qk::soap::prepareProxy(proxy, service, url.c_str());
    }
    std::string why() { return qk::soap::errorText(&proxy); }
    std::string url;
    Proxy proxy;
};

/// One request as a test sends it: the operation, the call that sends it
/// through a binding, and the body content expected on the wire.
template <class Proxy>
struct RequestCase
{
    const char* op;
    std::function<int(Proxy&)> send;
    std::string xml;
};

/// Sends each request through a fresh binding on `path` of a peer that
/// answers with the operation's (empty) response element, and compares
/// the body element by element with the hand-written XML, whose prefixes
/// `namespaces` declares (`servicePrefix` being the service's). Each
/// request is a SOAP 1.2 one with the operation's action in its content
/// type and no SOAPAction field.
template <class Proxy>
void expectRequests(const qk::soap::ServiceDescription& service, const std::string& path, const std::string& namespaces,
                    const std::string& servicePrefix, const std::vector<RequestCase<Proxy>>& cases)
{
    SoapTestPeer peer;
    const std::string url = peer.url(path);
    for (const RequestCase<Proxy>& c : cases) {
        SCOPED_TRACE(c.op);
        peer.setReply(SoapTestPeer::envelope("<" + servicePrefix + ":" + c.op + "Response/>", 2, namespaces), 200,
                      "application/soap+xml; charset=utf-8");
        Proxy proxy;
        qk::soap::prepareProxy(proxy, service, url.c_str());
        ASSERT_EQ(SOAP_OK, c.send(proxy)) << qk::soap::errorText(&proxy);
        const SoapTestPeer::Request sent = peer.lastRequest();
        const std::string action = std::string("\"urn:") + c.op + "\"";
        EXPECT_EQ(expectedElements(c.xml, namespaces), bodyElements(sent.body)) << sent.body;
        EXPECT_EQ(path, sent.path());
        expectSoap12Action(sent, action);
        EXPECT_NE(std::string::npos, sent.body.find("http://www.w3.org/2003/05/soap-envelope"));
        EXPECT_FALSE(sent.header("Content-Length").empty());
    }
}

/// What one call reports: its status, the binding's error text, and
/// whether the response object still holds its defaults.
struct CallOutcome
{
    int status = 0;
    std::string error;
    bool responseUntouched = true;
};

/// Runs one operation of a binding against every failing peer. `op` is the
/// operation's short form; `responseElement` its response element with its
/// namespace declared (sent in a SOAP 1.1 envelope, which must be refused
/// although it names the right element).
template <class Proxy, class Req, class Resp>
void expectPeerFailures(const qk::soap::ServiceDescription& service, int (Proxy::*op)(Req*, Resp&),
                        const std::string& path, const std::string& responseElement)
{
    auto call = [&](const std::string& endpoint, const qk::soap::BindingOptions& options) {
        Proxy proxy;
        qk::soap::prepareProxy(proxy, service, endpoint.c_str(), options);
        Req req;
        Resp resp;
        CallOutcome out;
        out.status = (proxy.*op)(&req, resp);
        out.error = qk::soap::errorText(&proxy);
        out.responseUntouched = resp.return_ == nullptr;
        return out;
    };
    qk::soap::BindingOptions quick = qk::soap::defaultBindingOptions();
    quick.ioTimeoutSeconds = 1;
    const std::string fault12 =
        "<soapenv:Fault><soapenv:Code><soapenv:Value>soapenv:Receiver</soapenv:Value></soapenv:Code>"
        "<soapenv:Reason><soapenv:Text xml:lang=\"en\">index down</soapenv:Text></soapenv:Reason></soapenv:Fault>";
    struct Case
    {
        const char* what;
        std::function<std::string(SoapTestPeer&)> arrange; // returns the endpoint
        int status;                                        // 0: any failure
        const char* inError;
    } cases[] = {
        // Stock 2.8.124 reports a fault written with another prefix than
        // "SOAP-ENV" as SOAP_FAULT, whatever its code.
        {"server fault",
         [&](SoapTestPeer& p) {
             p.setReply(SoapTestPeer::envelope(fault12, 2), 500, "application/soap+xml; charset=utf-8");
             return p.url(path);
         },
         SOAP_FAULT, "index down"},
        {"HTTP 404",
         [&](SoapTestPeer& p) {
             p.setReply("no such service", 404, "text/plain");
             return p.url(path);
         },
         404, ""},
        {"SOAP 1.1 answer",
         [&](SoapTestPeer& p) {
             p.setReply(SoapTestPeer::envelope(responseElement, 1));
             return p.url(path);
         },
         0, ""},
        {"closed without answer",
         [&](SoapTestPeer& p) {
             p.setMode(SoapTestPeer::Mode::Close);
             return p.url(path);
         },
         0, ""},
        {"silent peer",
         [&](SoapTestPeer& p) {
             p.setMode(SoapTestPeer::Mode::Silent);
             return p.url(path);
         },
         0, ""},
        {"refused connection", [&](SoapTestPeer&) { return "http://127.0.0.1:" + std::to_string(closedPort()) + path; },
         SOAP_TCP_ERROR, "SOAP_TCP_ERROR"},
        {"empty endpoint", [&](SoapTestPeer&) { return std::string(); }, SOAP_TCP_ERROR, "endpoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoapTestPeer peer;
        const std::string endpoint = c.arrange(peer);
        const CallOutcome out = call(endpoint, quick);
        if (c.status) {
            EXPECT_EQ(c.status, out.status) << out.error;
        } else {
            EXPECT_NE(SOAP_OK, out.status) << out.error;
        }
        EXPECT_FALSE(out.error.empty());
        EXPECT_NE(std::string::npos, out.error.find(c.inError)) << out.error;
        EXPECT_TRUE(out.responseUntouched);
    }
}

/// One boolean answer: the content of the response element, the status it
/// gives and the value read (-1: absent).
struct FlagAnswer
{
    const char* content;
    int status;
    int value;
};

/// Answers a boolean operation with each content (`call` sets the answer,
/// calls, and gives back the status and the value read, -1 when absent).
inline void expectFlagAnswers(const std::vector<FlagAnswer>& answers,
                              const std::function<int(const std::string& content, int* value)>& call)
{
    for (const FlagAnswer& a : answers) {
        SCOPED_TRACE(a.content);
        int value = -2;
        EXPECT_EQ(a.status, call(a.content, &value));
        if (a.status == SOAP_OK) {
            EXPECT_EQ(a.value, value);
        }
    }
}

/// Prepares a binding under another platform domain, for its namespace
/// table (nothing listens on the endpoint).
template <class Proxy>
void prepareUnderDomain(Proxy& proxy, const qk::soap::ServiceDescription& service, const char* domain = "corp.test")
{
    qk::soap::BindingOptions options = qk::soap::builtinBindingOptions();
    options.domain = domain;
    qk::soap::prepareProxy(proxy, service, "http://127.0.0.1:1/", options);
}

/// A namespace table: the envelope rows, the schema rows, then a
/// service's own.
inline std::vector<NamespaceRow> tableOf(std::vector<NamespaceRow> rows, const std::vector<NamespaceRow>& serviceRows)
{
    rows.emplace_back("xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance");
    rows.emplace_back("xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema");
    rows.insert(rows.end(), serviceRows.begin(), serviceRows.end());
    return rows;
}

/// A SOAP 1.1 service's table: its envelope rows also accept the SOAP 1.2
/// namespaces.
inline std::vector<NamespaceRow> soap11Table(const std::vector<NamespaceRow>& serviceRows)
{
    return tableOf({{"SOAP-ENV", "http://schemas.xmlsoap.org/soap/envelope/", "http://www.w3.org/*/soap-envelope"},
                    {"SOAP-ENC", "http://schemas.xmlsoap.org/soap/encoding/", "http://www.w3.org/*/soap-encoding"}},
                   serviceRows);
}

/// A SOAP 1.2 service's table.
inline std::vector<NamespaceRow> soap12Table(const std::vector<NamespaceRow>& serviceRows)
{
    return tableOf({{"SOAP-ENV", "http://www.w3.org/2003/05/soap-envelope", ""},
                    {"SOAP-ENC", "http://www.w3.org/2003/05/soap-encoding", ""}},
                   serviceRows);
}

/// A service's SOAP 1.2 twin binding sends a call as its first binding
/// does. `send` (callable with either proxy, answering the call's status)
/// goes through each binding given no endpoint, against a peer answering
/// `reply` with `status`: both post to the service's default path on the
/// service host, with the same Body (the twin's wrapper writes no element
/// of its own) and the same content type and action.
template <class First, class Twin, class Send>
void expectTwinSendsAlike(const qk::soap::ServiceDescription& service, const std::string& reply, int status, Send send)
{
    ASSERT_NE(nullptr, service.defaultPath);
    SoapTestPeer peer;
    peer.setReply(reply, status,
                  service.soapVersion == 2 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8");
    qk::soap::BindingOptions options = qk::soap::defaultBindingOptions();
    const std::string root = peer.url("/");
    options.serviceHost = root.substr(0, root.size() - 1);
    First first;
    qk::soap::prepareProxy(first, service, nullptr, options);
    ASSERT_EQ(SOAP_OK, send(first)) << qk::soap::errorText(&first);
    const SoapTestPeer::Request viaFirst = peer.lastRequest();
    Twin twin;
    qk::soap::prepareProxy(twin, service, nullptr, options);
    ASSERT_EQ(SOAP_OK, send(twin)) << qk::soap::errorText(&twin);
    const SoapTestPeer::Request viaTwin = peer.lastRequest();
    EXPECT_EQ(peer.requests().size(), 2u);
    EXPECT_EQ(service.defaultPath, viaFirst.path());
    EXPECT_EQ(viaFirst.path(), viaTwin.path());
    EXPECT_EQ(bodyElements(viaFirst.body), bodyElements(viaTwin.body)) << viaTwin.body;
    EXPECT_EQ(viaFirst.header("Content-Type"), viaTwin.header("Content-Type"));
    EXPECT_EQ(viaFirst.header("SOAPAction"), viaTwin.header("SOAPAction"));
    if (service.soapVersion == 2) {
        EXPECT_FALSE(hasHeaderField(viaTwin, "SOAPAction")) << viaTwin.headers;
    }
}

} // namespace qk::test
