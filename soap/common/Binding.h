#pragma once
// Run-time setup of a generated service binding: namespace table, SOAP
// version, time-outs, UTF-8 text mode and the empty-endpoint guard.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

struct soap;
struct Namespace;

namespace qk::soap {

/// One prefix of a service's namespace table. The URI may contain
/// "{domain}", replaced by the platform domain setting.
struct NamespaceTemplate
{
    const char* prefix;
    const char* uri;
};

/// Written by the generator for every service (<Ns>Namespaces.h).
struct ServiceDescription
{
    const char* name;
    int soapVersion; // 1 or 2
    const NamespaceTemplate* rows;
    std::size_t count;
    // Path of the service's default endpoint on the service host, taken
    // when a binding is given no endpoint; null when the service has none.
    const char* defaultPath = nullptr;
};

struct BindingOptions
{
    std::string domain;          // platform domain of the schema namespaces
    std::string headerNamespace; // URI of the user-name header block
    // Scheme, host and port ("http://host:8080") that a service's default
    // path is taken on; empty: a binding given no endpoint has none.
    std::string serviceHost;
    int connectTimeoutSeconds = 10;
    int ioTimeoutSeconds = 60;  // each wait to send or receive
    int callTimeoutSeconds = 0; // the whole call, connect to answer; 0: ioTimeoutSeconds
    // Most entries of one array an answer may bring (the runtime's own
    // default); calls that read longer lists raise it for themselves.
    std::size_t maxOccurs = 100000;
};

/// Built-in defaults (domain and header namespace from the build).
BindingOptions builtinBindingOptions();

/// Process-wide options that prepareBinding uses when given none. Setting
/// them also sets the header namespace of the envelope module.
void setDefaultBindingOptions(const BindingOptions& options);
BindingOptions defaultBindingOptions();

/// Installs the service's namespace table (resolved for options.domain),
/// the time-outs, UTF-8 string mode and the endpoint guard on a context.
/// A client call ends within the whole-call limit whatever the server does.
/// SOAP 1.2 services accept only SOAP 1.2 envelopes in answers, and their
/// requests carry the action in the content type only (no SOAPAction field).
void prepareBinding(struct ::soap* soap, const ServiceDescription& service, const BindingOptions& options);
void prepareBinding(struct ::soap* soap, const ServiceDescription& service);

/// Changes the whole-call limit of a prepared context (seconds; 0: each
/// wait keeps its own limit only), for calls whose answers are known to be
/// long.
void setCallLimit(struct ::soap* soap, int seconds);

/// Whether the platform answers as it usually does, from every call of the
/// process: false while a call has waited for the first byte of its answer
/// longer than its operation usually takes (four times its recent median,
/// 3 s at least; twice that for an operation not seen yet; never for a call
/// whose limit was raised for a long answer), and after a call that ended
/// without any answer until an answer comes. Cheap: the window asks it
/// every second.
bool platformAnswering();
/// The program is ending (true): every call waiting for the platform ends
/// at once, unanswered, and every new one fails without going, but for a
/// call marked below. False: calls go again.
void endCallsForProgramEnd(bool ending);
/// This call still goes while the program ends, within `seconds` whole
/// (the login's logout).
void finishAtProgramEnd(struct ::soap* soap, int seconds);
/// While one lives on a thread, that thread's calls end as soon as stop()
/// is true: a call waiting for the platform ends at once, unanswered, and
/// no new one goes (the work that made them was asked to stop). Calls of
/// other threads and whether the platform answers are left as they are.
/// Made and destroyed on the same thread; stop() is asked on it.
class StopCallsWhen
{
public:
    explicit StopCallsWhen(std::function<bool()> stop);
    ~StopCallsWhen();
    StopCallsWhen(const StopCallsWhen&) = delete;
    StopCallsWhen& operator=(const StopCallsWhen&) = delete;

private:
    std::function<bool()> m_stop;
    const std::function<bool()>* m_outer;
};
/// True when the context's last call was ended by its thread's stop.
bool callStopped(struct ::soap* soap);
/// This call's answer may take long whatever the platform's state (a
/// large pool's summary): its wait is not counted above.
void expectLongAnswer(struct ::soap* soap);
/// The 3 s above, for tests.
void setOverdueFloorForTests(int ms);
/// Forgets the answer times learnt and the calls waiting, for tests.
void forgetAnswerTimesForTests();

/// The resolved namespace table of a service for a domain; it stays valid
/// for the whole run (tables are built once per service and domain).
const ::Namespace* namespaceTable(const ServiceDescription& service, const std::string& domain);

/// The endpoint a binding given `endpoint` posts to: that text (an empty
/// one too: the call then fails at once), or, when it is null, the
/// service's default path on options.serviceHost; empty when there is no
/// service host. The text stays valid for the whole run.
const char* effectiveEndpoint(const ServiceDescription& service, const char* endpoint, const BindingOptions& options);

/// Sets up a generated proxy (which derives from struct soap) and its
/// endpoint. The endpoint text must outlive the proxy's calls.
template <class Proxy>
void prepareProxy(Proxy& proxy, const ServiceDescription& service, const char* endpoint, const BindingOptions& options)
{
    proxy.soap_endpoint = effectiveEndpoint(service, endpoint, options);
    prepareBinding(&proxy, service, options);
}

template <class Proxy>
void prepareProxy(Proxy& proxy, const ServiceDescription& service, const char* endpoint)
{
    prepareProxy(proxy, service, endpoint, defaultBindingOptions());
}

/// Reads the HTTP reply to a sent one-way message. Accepted or empty, or
/// any content under 2xx, is success; any other status is the error. A
/// SOAP fault sent back at 400 or 500 is read, so that the call's error
/// keeps that status and its fault string (faultReason, errorText).
int recvEmptyResponse(struct ::soap* soap);

/// Name of a runtime error code ("SOAP_TAG_MISMATCH", "HTTP 404", ...).
std::string errorCodeName(int code);

/// The session (Envelope.h) that the context's last answer set as its
/// cookie; empty when it set none. Every request of a prepared context
/// carries the current session as its cookie.
std::string receivedSessionCookie(struct ::soap* soap);
/// The device mark (cookie kDeviceCookie) that the last answer set; empty
/// when none.
std::string receivedDeviceCookie(struct ::soap* soap);

/// A field ("Name: value") for the header of the context's next request
/// only, beside its session cookie.
void addNextRequestField(struct ::soap* soap, const std::string& field);

/// The entity tag (ETag field) of the context's last answer; empty when it
/// had none.
std::string receivedEntityTag(struct ::soap* soap);

/// The context's last answer was a list of changes (IM: changes) in place
/// of the whole resource.
bool answerIsChanges(struct ::soap* soap);

/// The context's last answer said that its connection stays open
/// (Connection: keep-alive).
bool answerKeepsConnection(struct ::soap* soap);

/// True when the context's last call was cut by the whole-call limit.
bool callTimedOut(struct ::soap* soap);

/// True when the context's last call failed after its request had gone
/// out, without the server's answer (cut, timed out, unreadable, or a
/// gateway's 502, 503 or 504): the server may have done what it was asked.
bool answerMissing(struct ::soap* soap);

/// The HTTP field of the key every request carries: new for every request
/// but a second try of one that went without an answer (the same bytes,
/// within a day), which carries that one's key again. The platform answers
/// a write tried again under its key with the first try's answer and does
/// nothing twice.
inline constexpr char kRequestKeyField[] = "Idempotency-Key";
/// The key the context's last request carried; empty when it carried none.
std::string requestKey(struct ::soap* soap);
/// After a call: a request that went without an answer (answerMissing)
/// keeps its key for its next try; one that was answered forgets it; one
/// that did not go leaves it as it was.
void settleRequestKey(struct ::soap* soap);
/// Forgets the key this thread last kept for a request without an answer,
/// once its outcome is known (a read back found it done): the same bytes
/// sent again are a new request then, which the platform carries out. Reads
/// answered meanwhile leave the note; a read without an answer drops it.
void forgetLastUnansweredRequest();
/// That note itself, taken on the thread whose request it names, so that a
/// read back on another thread can let the key go (null: no note).
std::shared_ptr<const void> lastUnansweredRequest();
/// Forgets the key of the request a note taken so names, as
/// forgetLastUnansweredRequest does on its own thread.
void forgetUnansweredRequest(const std::shared_ptr<const void>& note);
/// Forgets the keys kept for requests tried again, for tests.
void forgetRequestKeysForTests();

/// The reason and the detail text of the fault that the context's last
/// answer held (either SOAP version's elements); empty without one.
std::string faultReason(struct ::soap* soap);
std::string faultDetail(struct ::soap* soap);

/// Lets one call of a prepared context wait longer than the settings'
/// limits (an operation whose server works for minutes before it answers):
/// the whole call and each wait to receive get at least `seconds`.
void allowLongerCall(struct ::soap* soap, int seconds);

/// One readable line for the context's last error: code name, fault string
/// and detail. Empty when the context holds no error.
std::string errorText(struct ::soap* soap);

} // namespace qk::soap
