// The shared header and fault handling: the user-name block on requests,
// skipped response headers, fault codes of both SOAP versions.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

#include "Sample12ServiceClient.h"
#include "SampleServiceClient.h"
#include "SoapTestPeer.h"
#include "SoapTestUtil.h"
#include "soap/common/Binding.h"
#include "soap/common/Envelope.h"

using qk::test::SoapTestPeer;
using namespace SampleService;

namespace {

std::string pingResponse(const std::string& header = std::string(), int version = 1)
{
    return SoapTestPeer::envelope("<ns1:pingResponse><ns1:return>pong</ns1:return></ns1:pingResponse>", version,
                                  qk::test::sampleNamespaces(), header);
}

struct Call
{
    int rc = -1;
    std::string error;
    std::string result;
};

Call ping(SoapTestPeer& peer, const char* text = "hi")
{
    std::string url = peer.url();
    SampleServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
    _ns1__ping req;
    req.text = const_cast<char*>(text);
    _ns1__pingResponse resp;
    Call c;
    c.rc = proxy.ping(&req, resp);
    c.error = qk::soap::errorText(&proxy);
    if (c.rc == SOAP_OK && resp.return_)
        c.result = resp.return_;
    return c;
}

class Envelope : public ::testing::Test
{
protected:
    void SetUp() override { qk::soap::resetHeaderUserNameForTests(); }
    void TearDown() override { qk::soap::resetHeaderUserNameForTests(); }
    SoapTestPeer peer;
};

} // namespace

TEST_F(Envelope, NoHeaderBeforeLogin)
{
    peer.setReply(pingResponse());
    Call c = ping(peer);
    ASSERT_EQ(SOAP_OK, c.rc) << c.error;
    EXPECT_EQ("pong", c.result);
    const std::string body = peer.lastRequest().body;
    EXPECT_EQ(std::string::npos, body.find("Header")) << body;
    EXPECT_EQ("\"urn:ping\"", peer.lastRequest().header("SOAPAction"));
}

TEST_F(Envelope, HeaderCarriesTheEscapedUserName)
{
    peer.setReply(pingResponse());
    struct Case
    {
        std::string name;
        std::string expected;
    } cases[] = {
        {"hr_demo", ">hr_demo<"},
        {"a&b<c>d", ">a&amp;b&lt;c&gt;d<"},
        {"\xE7\x8E\x8B\xE6\x95\x8F", ">\xE7\x8E\x8B\xE6\x95\x8F<"}, // UTF-8 passes unchanged
        {"", "></headerNS:username>"},
        {std::string(5000, 'x') + "END", std::string(5000, 'x') + "END<"},
    };
    for (const Case& c : cases) {
        qk::soap::setHeaderUserName(c.name);
        Call call = ping(peer);
        ASSERT_EQ(SOAP_OK, call.rc) << call.error;
        const std::string body = peer.lastRequest().body;
        const std::string open = "<headerNS:username xmlns:headerNS=\"" + qk::soap::headerNamespace() + "\"";
        EXPECT_EQ(1, qk::test::countOf(body, "<SOAP-ENV:Header>")) << body;
        EXPECT_NE(std::string::npos, body.find(open)) << body;
        EXPECT_NE(std::string::npos, body.find(c.expected)) << body.substr(0, 600);
        EXPECT_LT(body.find("</SOAP-ENV:Header>"), body.find("<SOAP-ENV:Body>"));
    }
}

TEST_F(Envelope, HeaderNamespaceIsASetting)
{
    const std::string before = qk::soap::headerNamespace();
    qk::soap::setHeaderNamespace("http://header.elsewhere.example.org");
    qk::soap::setHeaderUserName("u");
    peer.setReply(pingResponse());
    Call call = ping(peer);
    qk::soap::setHeaderNamespace(before);
    ASSERT_EQ(SOAP_OK, call.rc) << call.error;
    EXPECT_NE(std::string::npos,
              peer.lastRequest().body.find("xmlns:headerNS=\"http://header.elsewhere.example.org\""));
}

// A login on another thread replaces the name while requests are written:
// every request carries one whole name, old or new.
TEST_F(Envelope, NameSwapsAreAtomicForConcurrentRequests)
{
    const std::string a(300, 'a'), b(300, 'b');
    qk::soap::setHeaderUserName(a);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; !stop; ++i)
            qk::soap::setHeaderUserName(i % 2 ? a : b);
    });
    for (int i = 0; i < 300; ++i) {
        soap ctx;
        soap_init(&ctx);
        ctx.version = 1;
        std::ostringstream out;
        ctx.os = &out;
        soap_begin_send(&ctx);
        ASSERT_EQ(SOAP_OK, soap_putheader(&ctx));
        soap_end_send(&ctx);
        const std::string s = out.str();
        const bool whole = s.find(">" + a + "<") != std::string::npos || s.find(">" + b + "<") != std::string::npos;
        EXPECT_TRUE(whole) << s;
        soap_end(&ctx);
        soap_done(&ctx);
    }
    stop = true;
    writer.join();
}

TEST_F(Envelope, ResponseHeaderBlocksAreSkipped)
{
    peer.setReply(pingResponse("<soapenv:Header><x:Session xmlns:x=\"urn:other\"><x:id>7</x:id></x:Session>"
                               "<headerNS:username xmlns:headerNS=\"urn:h\">echo</headerNS:username>"
                               "</soapenv:Header>"));
    Call c = ping(peer);
    ASSERT_EQ(SOAP_OK, c.rc) << c.error;
    EXPECT_EQ("pong", c.result);
}

// A binding used again after an answer that had a header (as the stand-in
// and other servers echo one) still names the user in every request.
TEST_F(Envelope, ReusedBindingKeepsNamingTheUser)
{
    qk::soap::setHeaderUserName("hr_demo");
    peer.setReply(pingResponse("<soapenv:Header></soapenv:Header>"));
    std::string url = peer.url();
    SampleServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
    for (int i = 0; i < 3; ++i) {
        _ns1__ping req;
        req.text = const_cast<char*>("hi");
        _ns1__pingResponse resp;
        ASSERT_EQ(SOAP_OK, proxy.ping(&req, resp)) << qk::soap::errorText(&proxy);
        const std::string body = peer.lastRequest().body;
        EXPECT_NE(std::string::npos, body.find(">hr_demo</headerNS:username>")) << "request " << i << ": " << body;
    }
}

TEST_F(Envelope, MustUnderstandHeaderFailsTheCall)
{
    peer.setReply(pingResponse("<soapenv:Header><x:Session xmlns:x=\"urn:other\" soapenv:mustUnderstand=\"1\">"
                               "7</x:Session></soapenv:Header>"));
    Call c = ping(peer);
    EXPECT_EQ(SOAP_MUSTUNDERSTAND, c.rc) << c.error;
    EXPECT_NE(std::string::npos, c.error.find("SOAP_MUSTUNDERSTAND"));
}

// The runtime maps a received fault code to its error code only when the
// server's envelope prefix is "SOAP-ENV"; with any other prefix (the
// platform's servers write "soapenv") every fault ends as SOAP_FAULT. That is
// stock behaviour and kept; the fault code itself is in the error text.
TEST_F(Envelope, FaultCodesOfBothVersions)
{
    struct Case
    {
        const char* what;
        int version;
        std::string fault;
        int rcSoapenv; // envelope prefix "soapenv"
        int rcSoapEnv; // envelope prefix "SOAP-ENV"
        const char* text;
        const char* code;
    } cases[] = {
        {"1.1 client", 1,
         "<soapenv:Fault><faultcode>soapenv:Client</faultcode><faultstring>bad input</faultstring></soapenv:Fault>",
         SOAP_FAULT, SOAP_CLI_FAULT, "bad input", "SOAP-ENV:Client"},
        {"1.1 server with detail", 1,
         "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>it broke</faultstring>"
         "<detail><e:Trace xmlns:e=\"urn:e\">at line 3</e:Trace></detail></soapenv:Fault>",
         SOAP_FAULT, SOAP_SVR_FAULT, "it broke", "SOAP-ENV:Server"},
        {"1.1 other code", 1,
         "<soapenv:Fault><faultcode>x:Custom</faultcode><faultstring>custom</faultstring></soapenv:Fault>", SOAP_FAULT,
         SOAP_FAULT, "custom", "Custom"},
        {"1.1 two faultstrings keep the first", 1,
         "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>first</faultstring>"
         "<faultstring>second</faultstring></soapenv:Fault>",
         SOAP_FAULT, SOAP_SVR_FAULT, "first", "SOAP-ENV:Server"},
        {"1.2 receiver", 2,
         "<soapenv:Fault><soapenv:Code><soapenv:Value>soapenv:Receiver</soapenv:Value></soapenv:Code>"
         "<soapenv:Reason><soapenv:Text xml:lang=\"en\">down</soapenv:Text></soapenv:Reason></soapenv:Fault>",
         SOAP_FAULT, SOAP_SVR_FAULT, "down", "SOAP-ENV:Receiver"},
        {"1.2 sender", 2,
         "<soapenv:Fault><soapenv:Code><soapenv:Value>soapenv:Sender</soapenv:Value></soapenv:Code>"
         "<soapenv:Reason><soapenv:Text xml:lang=\"en\">no</soapenv:Text></soapenv:Reason></soapenv:Fault>",
         SOAP_FAULT, SOAP_CLI_FAULT, "no", "SOAP-ENV:Sender"},
        {"1.1 children in a 1.2 envelope", 2,
         "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>mixed</faultstring></soapenv:Fault>",
         SOAP_SVR_FAULT, SOAP_SVR_FAULT, "mixed", "SOAP-ENV:Server"},
    };
    for (const Case& c : cases) {
        for (int prefixed = 0; prefixed < 2; ++prefixed) {
            SCOPED_TRACE(std::string(c.what) + (prefixed ? " (SOAP-ENV)" : " (soapenv)"));
            std::string reply = SoapTestPeer::envelope(c.fault, c.version);
            if (prefixed) {
                for (auto at = reply.find("soapenv"); at != std::string::npos; at = reply.find("soapenv", at))
                    reply.replace(at, 7, "SOAP-ENV");
            }
            peer.setReply(reply, 500);
            Call call;
            if (c.version == 1) {
                call = ping(peer);
            } else {
                std::string url = peer.url();
                Sample12Service::Sample12ServiceSoap12BindingProxy proxy;
                qk::soap::prepareProxy(proxy, Sample12Service::serviceDescription(), url.c_str());
                Sample12Service::_ns1__ping req;
                Sample12Service::_ns1__pingResponse resp;
                call.rc = proxy.ping(&req, resp);
                call.error = qk::soap::errorText(&proxy);
            }
            const int expected = prefixed ? c.rcSoapEnv : c.rcSoapenv;
            EXPECT_EQ(expected, call.rc) << call.error;
            EXPECT_NE(std::string::npos, call.error.find(c.text)) << call.error;
            EXPECT_NE(std::string::npos, call.error.find(c.code)) << call.error;
            EXPECT_EQ(0u, call.error.find(qk::soap::errorCodeName(expected))) << call.error;
        }
    }
}

// The first child of a detail that no type describes is kept as markup.
TEST_F(Envelope, UnknownDetailChildIsKeptVerbatim)
{
    peer.setReply(SoapTestPeer::envelope(
                      "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>x</faultstring>"
                      "<detail><e:Trace xmlns:e=\"urn:e\">at line 3</e:Trace><e:More xmlns:e=\"urn:e\"/></detail>"
                      "</soapenv:Fault>"),
                  500);
    std::string url = peer.url();
    SampleServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
    _ns1__ping req;
    _ns1__pingResponse resp;
    ASSERT_EQ(SOAP_FAULT, proxy.ping(&req, resp)); // stock code for a "soapenv" fault
    const char* detail = soap_fault_detail(&proxy);
    ASSERT_NE(nullptr, detail);
    EXPECT_NE(nullptr, std::strstr(detail, "at line 3")) << detail;
    EXPECT_EQ(nullptr, std::strstr(detail, "More")) << detail;
}

// Under SOAP 1.1 the subcode slot is the code's own slot.
TEST(EnvelopeFaults, SubcodeReplacesCodeUnderSoap11)
{
    soap ctx;
    soap_init(&ctx);
    ctx.version = 1;
    EXPECT_EQ(soap_faultcode(&ctx), soap_faultsubcode(&ctx));
    *soap_faultsubcode(&ctx) = const_cast<char*>("SOAP-ENV:Sub");
    EXPECT_STREQ("SOAP-ENV:Sub", *soap_faultcode(&ctx));
    ctx.version = 2;
    soap_end(&ctx);
    ctx.fault = nullptr;
    EXPECT_NE(soap_faultcode(&ctx), soap_faultsubcode(&ctx));
    soap_end(&ctx);
    soap_done(&ctx);
}
