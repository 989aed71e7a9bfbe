#pragma once
// The call-layer tests against the recording peer: what a body holds, canned
// answers of a service, and the ways a call can fail.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "CallTestSupport.h"
#include "SoapTestPeer.h"
#include "convert/SearchRecords.h"

namespace qk::test {

// The text of every element <name> in a body, whatever its prefix; "<absent>"
// when there is none, "<empty>" for an empty one.
inline std::vector<std::string> elementTexts(const std::string& body, const std::string& name)
{
    std::vector<std::string> out;
    const std::regex re("<(?:[A-Za-z0-9_]+:)?" + name + "(?:\\s[^>]*)?(/>|>([^<]*)</)");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1] == "/>" || (*it)[2].length() == 0 ? "<empty>" : (*it)[2].str());
    return out;
}
inline std::string elementText(const std::string& body, const std::string& name)
{
    const auto all = elementTexts(body, name);
    return all.empty() ? "<absent>" : all.front();
}

// How many elements <name> a body holds, with or without children.
inline size_t elementCount(const std::string& body, const std::string& name)
{
    const std::regex re("<(?:[A-Za-z0-9_]+:)?" + name + "[\\s/>]");
    return size_t(std::distance(std::sregex_iterator(body.begin(), body.end(), re), std::sregex_iterator()));
}

// A catalogue record as a page holds it (texts page-safe).
inline TalentCatalogRecord sampleCatalog(const char* id, const char* name, const char* localPath = "")
{
    TalentCatalogRecord c;
    c.id = id;
    c.catalogName = name;
    c.fatherCatalogId = "parent";
    c.hrId = "h1";
    c.localPath = localPath;
    c.lastModifyTime = "2024-01-01 00:00:00";
    return c;
}

// A cookie as a web login hands it on.
inline CookieRecord cookie(const char* name, const char* value, int type)
{
    CookieRecord c;
    c.name = name;
    c.value = value;
    c.type = type;
    return c;
}

// A service the tests answer for: its binding and its description.
template <class P, const qk::soap::ServiceDescription& (*Describe)()>
struct Service
{
    using Proxy = P;
    static const qk::soap::ServiceDescription& description() { return Describe(); }
};

// Points an answer's `return` array at a fixed list (entries may be null).
template <class Response, class Vo, size_t N>
void returnList(Response& r, Vo* (&list)[N])
{
    r.__sizereturn_ = int(N);
    r.return_ = list;
}

class CallsWire : public CallsFixture
{
protected:
    void SetUp() override
    {
        CallsFixture::SetUp();
        pointEveryServiceAt(peer.url("/services/Any"));
    }
    std::string sentBody() { return peer.lastRequest().body; }

    // The next answer of the peer: one response element of a service.
    template <class Service, class Response>
    void respond(const Response& r, const char* tag)
    {
        peer.setReply(answerEnvelope<typename Service::Proxy>(Service::description(), r, tag));
    }

    // Runs probe once for each way a call fails: a server fault (in the
    // service's SOAP version), a refused connection, an empty endpoint and
    // no endpoint setting; only the fault reaches the peer.
    template <class Probe>
    void forEachFailure(int soapVersion, Probe probe)
    {
        const std::string peerUrl = peer.url("/services/Any");
        const struct
        {
            const char* name;
            const char* endpoint; // null: no setting
            bool reachesServer;
        } modes[] = {
            {"fault", peerUrl.c_str(), true},
            {"refused", "http://127.0.0.1:1/services/Any", false},
            {"empty endpoint", "", false},
            {"no endpoint setting", nullptr, false},
        };
        const std::string fault = soapVersion == 2
                                      ? SoapTestPeer::envelope(
                                          "<soapenv:Fault><soapenv:Code><soapenv:Value>soapenv:Receiver"
                                          "</soapenv:Value></soapenv:Code><soapenv:Reason><soapenv:Text "
                                          "xml:lang=\"en\">broken</soapenv:Text></soapenv:Reason>"
                                          "</soapenv:Fault>",
                                          2)
                                      : SoapTestPeer::envelope("<soapenv:Fault><faultcode>soapenv:Server</faultcode>"
                                                               "<faultstring>broken</faultstring></soapenv:Fault>");
        peer.setReply(fault, 500);
        for (const auto& mode : modes) {
            SCOPED_TRACE(mode.name);
            peer.clearRequests();
            for (const char* key : kEndpointKeys)
                config.setValue(QString::fromUtf8(key), mode.endpoint ? QString::fromUtf8(mode.endpoint) : QString());
            probe();
            EXPECT_EQ(mode.reachesServer, !peer.requests().empty());
        }
        pointEveryServiceAt(peerUrl);
    }

    // Runs probe against a peer that accepts and never answers, with the
    // bindings' I/O time-out at one second.
    template <class Probe>
    void withSilentPeer(Probe probe)
    {
        auto options = qk::soap::defaultBindingOptions();
        const auto saved = options;
        options.ioTimeoutSeconds = 1;
        qk::soap::setDefaultBindingOptions(options);
        peer.setMode(SoapTestPeer::Mode::Silent);
        probe();
        qk::soap::setDefaultBindingOptions(saved);
    }

    SoapTestPeer peer;
};

/// The boolean answers the wire tests hand out.
inline const bool kTrue = true;
inline const bool kFalse = false;

/// CallsWire for one service: the next answer of the peer is one
/// operation's response element, or its boolean `return` (true, false or
/// none for a null flag).
template <class Svc>
class ServiceWire : public CallsWire
{
protected:
    template <class Response>
    void answer(const Response& r, const char* operation)
    {
        respond<Svc>(r, (std::string("ns1:") + operation + "Response").c_str());
    }
    template <class Response>
    void answerFlag(const char* operation, const bool* flag)
    {
        Response r;
        r.return_ = const_cast<bool*>(flag);
        answer(r, operation);
    }
};

} // namespace qk::test
