#pragma once
// Shared pieces of the call-layer tests: a ServiceCallOpt over its own
// settings and file store in a temporary application folder, and canned
// answers written by the generated serializers themselves.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "../support/TempAppDir.h"
#include "SoapTestPeer.h"
#include "calls/ServiceCallOpt.h"
#include "data/center/ConfigOpt.h"
#include "data/center/LocalFileOpt.h"
#include "soap/common/Binding.h"
#include "soap/common/Envelope.h"

namespace qk::test {

inline const char* const kEndpointKeys[] = {"UserInfoService",
                                            "AccountInfo",
                                            "SystemConfigService",
                                            "SyncService",
                                            "PositionService",
                                            "ApplicantResumeService",
                                            "PushPositionsService",
                                            "InterviewMessageService",
                                            "RewardService",
                                            "PrintService",
                                            "PackageConsumeDetailService"};

/// A whole SOAP envelope holding one answer element, written with the
/// service's own namespace table and SOAP version.
template <class Proxy, class Response>
std::string answerEnvelope(const qk::soap::ServiceDescription& service, const Response& response,
                           const char* tag)
{
    Proxy p;
    qk::soap::prepareProxy(p, service, "http://127.0.0.1:1/");
    std::ostringstream out;
    p.os = &out;
    soap_begin_send(&p);
    response.soap_serialize(&p);
    soap_envelope_begin_out(&p);
    soap_body_begin_out(&p);
    response.soap_put(&p, tag, nullptr);
    soap_body_end_out(&p);
    soap_envelope_end_out(&p);
    soap_end_send(&p);
    p.os = nullptr;
    return out.str();
}

inline char* t(const char* s) { return const_cast<char*>(s); }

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

// Whether the body holds an element <name>, with or without content.
inline bool hasElement(const std::string& body, const std::string& name)
{
    return std::regex_search(body, std::regex("<(?:[A-Za-z0-9_]+:)?" + name + "[\\s/>]"));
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

class CallsFixture : public ::testing::Test
{
protected:
    CallsFixture() : calls(config, files) {}
    void SetUp() override { qk::soap::resetHeaderUserNameForTests(); }
    void TearDown() override { qk::soap::resetHeaderUserNameForTests(); }

    void pointEveryServiceAt(const std::string& url)
    {
        for (const char* key : kEndpointKeys)
            config.setValue(QString::fromUtf8(key), QString::fromStdString(url));
    }

    TempAppDir appDir;
    ConfigOpt config;
    LocalFileOpt files;
    ServiceCallOpt calls;
};

/// CallsFixture with every service pointed at a recording peer.
class CallsWireFixture : public CallsFixture
{
protected:
    void SetUp() override
    {
        CallsFixture::SetUp();
        pointEveryServiceAt(peer.url("/services/Any"));
    }
    std::string sentBody() { return peer.lastRequest().body; }

    // The next answer of the peer: one response element of a service.
    template <class Svc, class Response>
    void respond(const Response& r, const char* tag)
    {
        peer.setReply(answerEnvelope<typename Svc::Proxy>(Svc::description(), r, tag));
    }

    // Runs probe(mode) with the service's endpoint at a peer answering a
    // fault, at a refused port, empty, and at a silent peer (1 s I/O
    // time-out); only the fault and the silence reach the peer.
    template <class Probe>
    void probeFailures(const char* endpointKey, Probe probe)
    {
        const std::string peerUrl = peer.url("/services/Any");
        const struct
        {
            const char* name;
            std::string endpoint;
            bool reachesServer;
        } modes[] = {
            {"fault", peerUrl, true},
            {"refused", "http://127.0.0.1:1/services/Any", false},
            {"empty endpoint", "", false},
        };
        peer.setReply(SoapTestPeer::envelope("<soapenv:Fault><faultcode>soapenv:Server</faultcode>"
                                             "<faultstring>broken</faultstring></soapenv:Fault>"),
                      500);
        for (const auto& mode : modes) {
            peer.clearRequests();
            config.setValue(QString::fromUtf8(endpointKey), QString::fromStdString(mode.endpoint));
            probe(mode.name);
            EXPECT_EQ(mode.reachesServer, !peer.requests().empty()) << mode.name;
        }
        config.setValue(QString::fromUtf8(endpointKey), QString::fromStdString(peerUrl));
        peer.setMode(SoapTestPeer::Mode::Silent);
        auto options = qk::soap::defaultBindingOptions();
        const auto saved = options;
        options.ioTimeoutSeconds = 1;
        qk::soap::setDefaultBindingOptions(options);
        probe("silent");
        qk::soap::setDefaultBindingOptions(saved);
        peer.setMode(SoapTestPeer::Mode::Answer);
    }

    SoapTestPeer peer;
};

/// The boolean answers the wire tests hand out.
inline const bool kTrue = true;
inline const bool kFalse = false;

/// CallsWireFixture for one service: the next answer of the peer is one
/// operation's response element, or its boolean `return` (true, false or
/// none for a null flag).
template <class Svc>
class ServiceWireFixture : public CallsWireFixture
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
