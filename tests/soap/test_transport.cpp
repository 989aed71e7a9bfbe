// Calls that cannot succeed end with a non-zero code and a readable error,
// without a crash and without waiting beyond the time-outs.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Sample12ServiceClient.h"
#include "SampleServiceClient.h"
#include "SoapTestPeer.h"
#include "SoapTestUtil.h"
#include "WireChecks.h"

using qk::test::SoapTestPeer;
using namespace SampleService;

namespace {

struct Call
{
    int rc = -1;
    std::string error;
    std::string result;
    double seconds = 0;
    bool missing = false; // qk::soap::answerMissing
};

Call ping(const std::string& url, const qk::soap::BindingOptions& options = qk::soap::defaultBindingOptions(),
          const char* text = "hi", const char* action = nullptr)
{
    SampleServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str(), options);
    _ns1__ping req;
    req.text = const_cast<char*>(text);
    _ns1__pingResponse resp;
    Call c;
    auto start = std::chrono::steady_clock::now();
    c.rc = proxy.ping(nullptr, action, &req, resp);
    c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    c.error = qk::soap::errorText(&proxy);
    c.missing = qk::soap::answerMissing(&proxy);
    qk::soap::settleRequestKey(&proxy); // as the call layer does after every call
    if (c.rc == SOAP_OK && resp.return_)
        c.result = resp.return_;
    return c;
}

std::string pingResponse(const std::string& ns = qk::test::sampleNs(), int version = 1)
{
    return SoapTestPeer::envelope(
        "<ns1:pingResponse xmlns:ns1=\"" + ns + "\"><ns1:return>pong</ns1:return></ns1:pingResponse>", version);
}

} // namespace

TEST(SoapTransport, BadAnswersFailReadably)
{
    const std::string good = pingResponse();
    struct Case
    {
        const char* what;
        std::string body;
        int status;
        const char* contentType;
        int rc; // 0: any non-zero code
    } cases[] = {
        // An answer without the expected element and without a fault ends
        // with the HTTP status as the code (stock runtime), 200 included.
        {"not XML", "this is not xml at all", 200, "text/plain", 0},
        {"empty body", "", 200, "text/xml", 0},
        {"truncated body", good.substr(0, good.size() / 2), 200, "text/xml", 0},
        {"unknown response element",
         SoapTestPeer::envelope(std::string("<ns1:otherResponse xmlns:ns1=\"") + qk::test::sampleNs()
                                + "\"><ns1:return>x</ns1:return></ns1:otherResponse>"),
         200, "text/xml", 200},
        {"wrong namespace", pingResponse("http://sample.service.business.qk.wrong.example.org"), 200, "text/xml", 200},
        {"HTTP error page", "<html><body>Internal error</body></html>", 500, "text/html", 500},
        {"HTTP not found", "no such service", 404, "text/plain", 404},
        {"number that does not convert",
         SoapTestPeer::envelope(std::string("<ns1:pingResponse xmlns:ns1=\"") + qk::test::sampleNs()
                                + "\"><ns1:return>pong</ns1:return><ns1:return>again</ns1:return></ns1:pingResponse>"),
         200, "text/xml", -1},
    };
    SoapTestPeer peer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.setReply(c.body, c.status, c.contentType);
        Call call = ping(peer.url());
        if (c.rc == -1) {
            // A repeated single element is not an error: the first one counts.
            EXPECT_EQ(SOAP_OK, call.rc) << call.error;
            EXPECT_EQ("pong", call.result);
            continue;
        }
        EXPECT_NE(SOAP_OK, call.rc);
        if (c.rc) {
            EXPECT_EQ(c.rc, call.rc) << call.error;
        }
        EXPECT_FALSE(call.error.empty());
        EXPECT_EQ(0u, call.error.find(qk::soap::errorCodeName(call.rc))) << call.error;
        EXPECT_LT(call.seconds, 5.0);
    }
}

// A call whose request went is answered only when the platform's answer
// came: a gateway's 502, 503 or 504 page (no SOAP body) says it did not,
// as a cut connection does; a fault or another status is the platform's.
TEST(SoapTransport, AGatewaysErrorIsNoAnswer)
{
    const std::string fault = SoapTestPeer::envelope(
        "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>refused</faultstring></SOAP-ENV:Fault>");
    const struct
    {
        const char* what;
        SoapTestPeer::Mode mode;
        std::string body;
        int status;
        const char* contentType;
        bool missing;
    } cases[] = {
        {"bad gateway page", SoapTestPeer::Mode::Answer, "<html><body>502 Bad Gateway</body></html>", 502, "text/html",
         true},
        {"unavailable, no body", SoapTestPeer::Mode::Answer, "", 503, "text/plain", true},
        {"gateway time-out page", SoapTestPeer::Mode::Answer, "<html><body>504 Gateway Time-out</body></html>", 504,
         "text/html", true},
        {"cut after the request", SoapTestPeer::Mode::Close, "", 200, "text/xml", true},
        {"the platform's fault", SoapTestPeer::Mode::Answer, fault, 500, "text/xml; charset=utf-8", false},
        {"not found", SoapTestPeer::Mode::Answer, "no such service", 404, "text/plain", false},
        {"the answer", SoapTestPeer::Mode::Answer, pingResponse(), 200, "text/xml; charset=utf-8", false},
    };
    SoapTestPeer peer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        peer.setReply(c.body, c.status, c.contentType);
        peer.setMode(c.mode);
        const Call call = ping(peer.url());
        EXPECT_EQ(c.missing, call.missing) << call.error;
    }
}

// Every write carries a key of its own; the same write tried again after
// a try that got no answer carries that try's key, until an answer comes:
// the platform then knows it for the same write. A read carries none.
TEST(SoapTransport, AWriteTriedAgainAfterNoAnswerCarriesItsKey)
{
    qk::soap::forgetRequestKeysForTests();
    SoapTestPeer peer;
    const auto keyOf = [&](const char* text, bool answered, const char* action = "urn:saveText") {
        peer.setReply(pingResponse());
        peer.setMode(answered ? SoapTestPeer::Mode::Answer : SoapTestPeer::Mode::Close);
        const Call call = ping(peer.url(), qk::soap::defaultBindingOptions(), text, action);
        EXPECT_EQ(!answered, call.missing) << call.error;
        return peer.lastRequest().header(qk::soap::kRequestKeyField);
    };
    const std::string first = keyOf("hi", false);
    EXPECT_EQ(32u, first.size()) << first;
    EXPECT_EQ(first, keyOf("hi", false)) << "tried again without an answer";
    const std::string other = keyOf("another", true);
    EXPECT_NE(first, other) << "another request has a key of its own";
    EXPECT_EQ(first, keyOf("hi", true)) << "tried again, answered at last";
    const std::string after = keyOf("hi", true);
    EXPECT_NE(first, after) << "the same request once more after its answer is a new one";
    EXPECT_NE(after, keyOf("hi", true));
    EXPECT_TRUE(peer.lastRequest().body.find("Idempotency") == std::string::npos) << "the envelope stays as it was";
    EXPECT_EQ("", keyOf("hi", false, "urn:getText")) << "a read";
    EXPECT_EQ("", keyOf("hi", true, "urn:getText"));
}

// A write whose outcome a read back made known lets its key go: the same
// bytes later are a new request with a key of its own. Only this thread's
// last kept key goes; the others stay, and a read without an answer
// between leaves nothing to let go.
TEST(SoapTransport, AForgottenKeyIsNotSentAgainAndTheOthersStay)
{
    qk::soap::forgetRequestKeysForTests();
    SoapTestPeer peer;
    const auto keyOf = [&](const char* text, bool answered, const char* action = "urn:saveText") {
        peer.setReply(pingResponse());
        peer.setMode(answered ? SoapTestPeer::Mode::Answer : SoapTestPeer::Mode::Close);
        const Call call = ping(peer.url(), qk::soap::defaultBindingOptions(), text, action);
        EXPECT_EQ(!answered, call.missing) << call.error;
        return peer.lastRequest().header(qk::soap::kRequestKeyField);
    };
    const std::string kept = keyOf("kept", false);
    const std::string removed = keyOf("remove him", false);
    EXPECT_EQ("", keyOf("who is there", true, "urn:getText")) << "the read back";
    qk::soap::forgetLastUnansweredRequest();
    std::string again = keyOf("remove him", false);
    EXPECT_EQ(32u, again.size());
    EXPECT_NE(removed, again) << "forgotten: made again on purpose, a new request";
    EXPECT_EQ(kept, keyOf("kept", false)) << "another write's key stays";

    // The note is this thread's: another one has none to let go, unless it
    // is handed the note taken here.
    std::thread([] { qk::soap::forgetLastUnansweredRequest(); }).join();
    EXPECT_EQ(again, keyOf("remove him", false));
    const std::shared_ptr<const void> note = qk::soap::lastUnansweredRequest();
    ASSERT_NE(nullptr, note);
    std::thread([&note] { qk::soap::forgetUnansweredRequest(note); }).join();
    const std::string handedOver = keyOf("remove him", false);
    EXPECT_NE(again, handedOver) << "let go from the other thread";
    EXPECT_EQ(kept, keyOf("kept", false)) << "another write's key stays";
    again = keyOf("remove him", false);
    EXPECT_EQ(handedOver, again);
    // A read back without an answer of its own settles nothing.
    EXPECT_EQ("", keyOf("who is there", false, "urn:getText"));
    qk::soap::forgetLastUnansweredRequest();
    EXPECT_EQ(again, keyOf("remove him", false));
    // Forgotten once; the next forgetting has nothing left to take.
    qk::soap::forgetLastUnansweredRequest();
    qk::soap::forgetLastUnansweredRequest();
    EXPECT_EQ(kept, keyOf("kept", true));
    EXPECT_NE(again, keyOf("remove him", true));
}

TEST(SoapTransport, ConnectionProblems)
{
    // Refused connection.
    Call refused = ping("http://127.0.0.1:" + std::to_string(qk::test::closedPort()) + "/services/Sample");
    EXPECT_EQ(SOAP_TCP_ERROR, refused.rc) << refused.error;
    EXPECT_NE(std::string::npos, refused.error.find("SOAP_TCP_ERROR")) << refused.error;

    // Connection closed without an answer.
    SoapTestPeer peer;
    peer.setMode(SoapTestPeer::Mode::Close);
    Call closed = ping(peer.url());
    EXPECT_NE(SOAP_OK, closed.rc);
    EXPECT_FALSE(closed.error.empty());

    // A peer that never answers: the receive time-out ends the call.
    peer.setMode(SoapTestPeer::Mode::Silent);
    qk::soap::BindingOptions quick = qk::soap::defaultBindingOptions();
    quick.ioTimeoutSeconds = 1;
    Call silent = ping(peer.url(), quick);
    EXPECT_NE(SOAP_OK, silent.rc);
    EXPECT_FALSE(silent.error.empty());
    EXPECT_GE(silent.seconds, 0.9);
    EXPECT_LT(silent.seconds, 5.0);
}

// A server that sends a byte now and then never lets a single read wait
// long; the whole-call limit still ends the call.
TEST(SoapTransport, TricklingServerIsCutAtTheCallLimit)
{
    SoapTestPeer peer;
    // Trickled whole, this answer would take about half a minute.
    peer.setReply(SoapTestPeer::envelope(std::string(1200, ' ') + "<ns1:pingResponse xmlns:ns1=\""
                                         + qk::test::sampleNs()
                                         + "\"><ns1:return>pong</ns1:return></ns1:pingResponse>"));
    peer.setMode(SoapTestPeer::Mode::Trickle);
    peer.setTrickleInterval(20);

    struct Case
    {
        const char* what;
        int io;
        int call;
    } cases[] = {
        {"explicit call limit", 60, 1},
        {"call limit defaults to the I/O time-out", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qk::soap::BindingOptions options = qk::soap::defaultBindingOptions();
        options.ioTimeoutSeconds = c.io;
        options.callTimeoutSeconds = c.call;
        Call cut = ping(peer.url(), options);
        EXPECT_NE(SOAP_OK, cut.rc);
        EXPECT_EQ("", cut.result);
        EXPECT_NE(std::string::npos, cut.error.find("call time-out")) << cut.error;
    }
}

// The limit counts from the start of each call, not from the first one.
TEST(SoapTransport, CallLimitRestartsWithEveryCall)
{
    SoapTestPeer peer;
    peer.setReply(pingResponse());
    qk::soap::BindingOptions options = qk::soap::defaultBindingOptions();
    options.callTimeoutSeconds = 2;
    SampleServiceSoap11BindingProxy proxy;
    const std::string url = peer.url();
    qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str(), options);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round)
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        _ns1__ping req;
        req.text = const_cast<char*>("hi");
        _ns1__pingResponse resp;
        ASSERT_EQ(SOAP_OK, proxy.ping(&req, resp)) << qk::soap::errorText(&proxy);
        ASSERT_NE(nullptr, resp.return_);
        EXPECT_STREQ("pong", resp.return_);
    }
}

TEST(SoapTransport, EmptyEndpointFailsAtOnce)
{
    for (const char* endpoint : {"", "   ", "http://"}) {
        SCOPED_TRACE(endpoint);
        testing::internal::CaptureStdout();
        Call c = ping(endpoint);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(SOAP_TCP_ERROR, c.rc);
        EXPECT_NE(std::string::npos, c.error.find("endpoint")) << c.error;
        EXPECT_TRUE(out.empty()) << out; // nothing went to standard output
        EXPECT_LT(c.seconds, 1.0);
    }
}

TEST(SoapTransport, TimeoutsComeFromTheOptions)
{
    soap ctx;
    soap_init(&ctx);
    qk::soap::prepareBinding(&ctx, serviceDescription(), qk::soap::builtinBindingOptions());
    EXPECT_EQ(10, ctx.connect_timeout);
    EXPECT_EQ(60, ctx.send_timeout);
    EXPECT_EQ(60, ctx.recv_timeout);
    qk::soap::BindingOptions o = qk::soap::builtinBindingOptions();
    o.connectTimeoutSeconds = 3;
    o.ioTimeoutSeconds = 7;
    qk::soap::prepareBinding(&ctx, serviceDescription(), o);
    EXPECT_EQ(3, ctx.connect_timeout);
    EXPECT_EQ(7, ctx.send_timeout);
    EXPECT_EQ(7, ctx.recv_timeout);
    EXPECT_TRUE(ctx.imode & SOAP_C_UTFSTRING);
    soap_done(&ctx);
}

TEST(SoapTransport, Soap12ServiceRefusesSoap11Answers)
{
    SoapTestPeer peer;
    auto call12 = [&]() {
        std::string url = peer.url();
        Sample12Service::Sample12ServiceSoap12BindingProxy proxy;
        qk::soap::prepareProxy(proxy, Sample12Service::serviceDescription(), url.c_str());
        Sample12Service::_ns1__ping req;
        Sample12Service::_ns1__pingResponse resp;
        Call c;
        c.rc = proxy.ping(&req, resp);
        c.error = qk::soap::errorText(&proxy);
        if (c.rc == SOAP_OK && resp.return_)
            c.result = resp.return_;
        return c;
    };
    peer.setReply(pingResponse(qk::test::sampleNs(), 2), 200, "application/soap+xml; charset=utf-8");
    Call ok = call12();
    ASSERT_EQ(SOAP_OK, ok.rc) << ok.error;
    EXPECT_EQ("pong", ok.result);
    EXPECT_NE(std::string::npos, peer.lastRequest().body.find("http://www.w3.org/2003/05/soap-envelope"));

    peer.setReply(pingResponse(qk::test::sampleNs(), 1));
    Call refused = call12();
    EXPECT_NE(SOAP_OK, refused.rc);
    EXPECT_FALSE(refused.error.empty());
}

// The namespace domain is a setting: requests use it and answers must use it.
TEST(SoapTransport, NamespaceDomainIsASetting)
{
    SoapTestPeer peer;
    qk::soap::BindingOptions other = qk::soap::defaultBindingOptions();
    other.domain = "platform.example.org";
    peer.setReply(pingResponse("http://sample.service.business.qk.platform.example.org"));
    Call c = ping(peer.url(), other);
    ASSERT_EQ(SOAP_OK, c.rc) << c.error;
    EXPECT_NE(std::string::npos,
              peer.lastRequest().body.find("\"http://sample.service.business.qk.platform.example.org\""));
    EXPECT_EQ(std::string::npos, peer.lastRequest().body.find("example.com"));

    peer.setReply(pingResponse()); // answer in the built-in domain
    Call wrong = ping(peer.url(), other);
    EXPECT_EQ(200, wrong.rc) << wrong.error;
    EXPECT_NE(std::string::npos, wrong.error.find("neither")) << wrong.error;
}
