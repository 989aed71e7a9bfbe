#include "soap/common/Binding.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cerrno>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include <poll.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <tuple>

#include "envH.h"
#include "soap/common/Envelope.h"

namespace qk::soap {
namespace {

const char* const kEnv11 = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const kEnc11 = "http://schemas.xmlsoap.org/soap/encoding/";
const char* const kEnv12 = "http://www.w3.org/2003/05/soap-envelope";
const char* const kEnc12 = "http://www.w3.org/2003/05/soap-encoding";

struct Table
{
    std::deque<std::string> texts; // stable storage for the URIs
    std::vector<::Namespace> rows;
};

std::mutex g_tablesLock;
std::map<std::pair<std::string, std::string>, Table> g_tables;

std::mutex g_optionsLock;
BindingOptions g_options = builtinBindingOptions();

// The whole-call limit. The runtime's own time-outs bound each wait for the
// socket, so a server that sends a byte now and then could hold a call for
// ever; this per-context state bounds connect, send and receive together.
// The deadline is set when the connection opens (or, on a kept-alive
// connection, when the request goes out); every socket wait is then cut
// to what is left, and the runtime's transfer check counts from the start
// of the call instead of the start of each message.
using Clock = std::chrono::steady_clock;
const char kCallLimitId[] = "qk-call-limit";

struct CallLimit
{
    int seconds = 0; // 0: no whole-call limit
    bool armed = false;
    bool openedForCall = false;
    bool timedOut = false;
    bool requestSent = false;   // some of this call's request went out
    bool knownLong = false;     // its answer is known to take long (a raised limit)
    bool finishesAtEnd = false; // still goes when the program ends (its logout)
    bool stopped = false;       // ended by its thread's stop (StopCallsWhen)
    Clock::time_point deadline;
    std::time_t startedAt = 0;
    SOAP_SOCKET (*stockOpen)(struct ::soap*, const char*, const char*, int) = nullptr;
    int (*stockSend)(struct ::soap*, const char*, std::size_t) = nullptr;
    std::size_t (*stockRecv)(struct ::soap*, char*, std::size_t) = nullptr;
    int (*stockParse)(struct ::soap*) = nullptr;

    void arm()
    {
        armed = seconds > 0;
        timedOut = false;
        requestSent = false;
        deadline = Clock::now() + std::chrono::seconds(seconds);
        startedAt = std::time(nullptr);
    }
    long long remainingMicroseconds() const
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
    }
};

CallLimit* callLimit(struct ::soap* soap)
{
    return static_cast<CallLimit*>(soap_lookup_plugin(soap, kCallLimitId));
}

// The program is ending: what waits for the platform ends now, and nothing
// new goes, but for a call marked to finish (bounded).
std::atomic<bool> g_ending{false};

bool cutByEnd(const CallLimit* limit)
{
    return g_ending.load() && !(limit && limit->finishesAtEnd);
}

// The stop of the work this thread runs for (StopCallsWhen).
thread_local const std::function<bool()>* t_stop = nullptr;

bool stoppedHere(CallLimit* limit)
{
    if (!t_stop || !(*t_stop)())
        return false;
    if (limit)
        limit->stopped = true;
    return true;
}

long long configuredMicroseconds(int configured)
{
    return configured > 0 ? configured * 1000000LL : configured < 0 ? -static_cast<long long>(configured) : LLONG_MAX;
}

enum class Readiness { Ready, Expired, Ending, Stopped };

// Waits up to budgetUs for the socket to have something to read, in short
// slices so that the program's end cuts the wait.
Readiness waitReadable(struct ::soap* soap, CallLimit* limit, long long budgetUs)
{
    if (!soap_valid_socket(soap->socket))
        return Readiness::Ready;
    const Clock::time_point start = Clock::now();
    for (;;) {
        if (cutByEnd(limit))
            return Readiness::Ending;
        if (stoppedHere(limit))
            return Readiness::Stopped;
        const long long spent = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        if (budgetUs != LLONG_MAX && spent >= budgetUs)
            return Readiness::Expired;
        const long long leftMs = budgetUs == LLONG_MAX ? 100 : (budgetUs - spent + 999) / 1000;
        pollfd p{static_cast<int>(soap->socket), POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(leftMs, 100)));
        if (r > 0 || (r < 0 && errno != EINTR))
            return Readiness::Ready; // data, or an error the read itself tells
    }
}

// Whether the platform answers as it usually does, from every call of the
// process: a call waiting for its answer longer than its operation's
// usual time, or a call that ended without any answer, says it does not;
// any answer that comes says it does again.
struct Waiting
{
    Clock::time_point since; // the request's last byte out
    std::string operation;
    bool knownLong = false;
    bool answering = false;
    bool gateway = false;  // a gateway's error page came in place of the answer
    long long tookMs = -1; // the first byte's time, as counted in the usual times
};
std::mutex g_healthLock;
std::map<const struct ::soap*, Waiting> g_waiting;
std::map<std::string, std::deque<long long>> g_usualMs; // recent first-answer times per operation
Clock::time_point g_lastAnswer;
Clock::time_point g_lastMiss;
bool g_missed = false;
std::atomic<int> g_floorMs{3000};
constexpr std::size_t kUsualSamples = 9;

long long overdueAfterMs(const std::string& operation)
{
    const long long floor = g_floorMs.load();
    auto it = g_usualMs.find(operation);
    // An operation not seen yet gets a little more.
    if (it == g_usualMs.end() || it->second.empty())
        return 2 * floor;
    std::vector<long long> sorted(it->second.begin(), it->second.end());
    std::sort(sorted.begin(), sorted.end());
    return std::max(floor, 4 * sorted[sorted.size() / 2]);
}

void requestGoing(const struct ::soap* soap, const char* operation, bool knownLong)
{
    std::lock_guard<std::mutex> lock(g_healthLock);
    g_waiting[soap] = Waiting{Clock::now(), operation ? operation : "", knownLong, false};
}

void requestSending(const struct ::soap* soap)
{
    std::lock_guard<std::mutex> lock(g_healthLock);
    auto it = g_waiting.find(soap);
    if (it != g_waiting.end() && !it->second.answering)
        it->second.since = Clock::now();
}

void answerComing(const struct ::soap* soap)
{
    const Clock::time_point now = Clock::now();
    std::lock_guard<std::mutex> lock(g_healthLock);
    auto it = g_waiting.find(soap);
    // The rest of a gateway's page is no answer either.
    if (it != g_waiting.end() && it->second.gateway)
        return;
    g_lastAnswer = now;
    if (it == g_waiting.end() || it->second.answering)
        return;
    it->second.answering = true;
    if (it->second.knownLong)
        return;
    std::deque<long long>& usual = g_usualMs[it->second.operation];
    it->second.tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - it->second.since).count();
    usual.push_back(it->second.tookMs);
    while (usual.size() > kUsualSamples)
        usual.pop_front();
}

// The answer's status is a gateway's 502, 503 or 504: its bytes came from a
// proxy in front of the platform, which did not answer. They count as no
// answer, nor as the operation's usual time.
void gatewayAnswered(const struct ::soap* soap)
{
    std::lock_guard<std::mutex> lock(g_healthLock);
    auto it = g_waiting.find(soap);
    if (it != g_waiting.end()) {
        Waiting& w = it->second;
        if (w.tookMs >= 0) {
            std::deque<long long>& usual = g_usualMs[w.operation];
            auto sample = std::find(usual.rbegin(), usual.rend(), w.tookMs);
            if (sample != usual.rend())
                usual.erase(std::next(sample).base());
            w.tookMs = -1;
        }
        w.answering = true; // no longer waiting
        w.gateway = true;
    }
    g_lastMiss = Clock::now();
    g_missed = true;
}

// The call ended without a byte of answer (refused, cut, timed out).
void answerMissed(const struct ::soap* soap)
{
    std::lock_guard<std::mutex> lock(g_healthLock);
    auto it = soap ? g_waiting.find(soap) : g_waiting.end();
    if (it != g_waiting.end()) {
        const bool answering = it->second.answering;
        g_waiting.erase(it);
        if (answering)
            return;
    }
    g_lastMiss = Clock::now();
    g_missed = true;
}

void callGone(const struct ::soap* soap)
{
    std::lock_guard<std::mutex> lock(g_healthLock);
    g_waiting.erase(soap);
}

// A runtime time-out (seconds when > 0, microseconds when < 0, 0 none) cut
// to what is left of the call.
int narrowed(int configured, long long remainingUs)
{
    const long long configuredUs = configured > 0   ? configured * 1000000LL
                                   : configured < 0 ? -static_cast<long long>(configured)
                                                    : LLONG_MAX;
    const long long us = std::min(configuredUs, std::max(remainingUs, 1LL));
    if (us <= INT_MAX)
        return -static_cast<int>(us);
    return static_cast<int>(std::min<long long>((us + 999999) / 1000000, INT_MAX));
}

// Runs one socket step of an armed call with its waits cut to the deadline;
// the context's own settings are put back afterwards.
template <class Step>
auto limitedStep(struct ::soap* soap, CallLimit* limit, int ::soap::*timeout, Step step)
{
    const int savedTimeout = soap->*timeout;
    const int savedTransfer = soap->transfer_timeout;
    const ULONG64 savedStart = soap->start;
    soap->*timeout = narrowed(savedTimeout, limit->remainingMicroseconds());
    soap->transfer_timeout = limit->seconds;
    soap->start = static_cast<ULONG64>(limit->startedAt);
    auto result = step();
    soap->*timeout = savedTimeout;
    soap->transfer_timeout = savedTransfer;
    soap->start = savedStart;
    return result;
}

SOAP_SOCKET limitedOpen(struct ::soap* soap, const char* endpoint, const char* host, int port)
{
    CallLimit* limit = callLimit(soap);
    if (!limit || !limit->stockOpen) {
        soap->error = SOAP_TCP_ERROR;
        return SOAP_INVALID_SOCKET;
    }
    if (cutByEnd(limit) || stoppedHere(limit)) {
        soap->error = SOAP_TCP_ERROR;
        return SOAP_INVALID_SOCKET;
    }
    limit->arm();
    limit->openedForCall = true;
    if (!limit->armed)
        return limit->stockOpen(soap, endpoint, host, port);
    SOAP_SOCKET socket = limitedStep(soap, limit, &::soap::connect_timeout,
                                     [&] { return limit->stockOpen(soap, endpoint, host, port); });
    if (!soap_valid_socket(socket) && limit->remainingMicroseconds() <= 0)
        limit->timedOut = true;
    if (!soap_valid_socket(socket))
        answerMissed(nullptr);
    return socket;
}

int limitedSend(struct ::soap* soap, const char* data, std::size_t size)
{
    CallLimit* limit = callLimit(soap);
    if (!limit || !limit->stockSend)
        return soap->error = SOAP_EOF;
    if (cutByEnd(limit)) {
        soap->errnum = 0;
        answerMissed(soap);
        return SOAP_EOF;
    }
    if (stoppedHere(limit)) {
        // The platform did nothing wrong: its standing stays as it was.
        soap->errnum = 0;
        callGone(soap);
        return SOAP_EOF;
    }
    if (!limit->armed) {
        const int rc = limit->stockSend(soap, data, size);
        limit->requestSent = limit->requestSent || rc == SOAP_OK;
        rc == SOAP_OK ? requestSending(soap) : answerMissed(soap);
        return rc;
    }
    if (limit->remainingMicroseconds() <= 0) {
        limit->timedOut = true;
        soap->errnum = 0;
        answerMissed(soap);
        return SOAP_EOF;
    }
    const int rc = limitedStep(soap, limit, &::soap::send_timeout, [&] { return limit->stockSend(soap, data, size); });
    limit->requestSent = limit->requestSent || rc == SOAP_OK;
    if (rc != SOAP_OK && limit->remainingMicroseconds() <= 0)
        limit->timedOut = true;
    rc == SOAP_OK ? requestSending(soap) : answerMissed(soap);
    return rc;
}

std::size_t limitedRecv(struct ::soap* soap, char* buffer, std::size_t size)
{
    CallLimit* limit = callLimit(soap);
    if (!limit || !limit->stockRecv)
        return 0;
    const long long budget = std::min(configuredMicroseconds(soap->recv_timeout),
                                      limit->armed ? std::max(limit->remainingMicroseconds(), 0LL) : LLONG_MAX);
    const Readiness ready = waitReadable(soap, limit, budget);
    if (ready == Readiness::Ending) {
        soap->errnum = 0;
        answerMissed(soap);
        return 0;
    }
    if (ready == Readiness::Stopped) {
        soap->errnum = 0;
        callGone(soap);
        return 0;
    }
    // The wait is over: the runtime's own read only tells how it ended.
    const int savedTimeout = soap->recv_timeout;
    if (ready == Readiness::Expired)
        soap->recv_timeout = -1;
    if (!limit->armed) {
        const std::size_t n = limit->stockRecv(soap, buffer, size);
        soap->recv_timeout = savedTimeout;
        n > 0 ? answerComing(soap) : answerMissed(soap);
        return n;
    }
    if (limit->remainingMicroseconds() <= 0) {
        soap->recv_timeout = savedTimeout;
        limit->timedOut = true;
        soap->errnum = 0;
        answerMissed(soap);
        return 0;
    }
    const std::size_t n = limitedStep(soap, limit, &::soap::recv_timeout,
                                      [&] { return limit->stockRecv(soap, buffer, size); });
    soap->recv_timeout = savedTimeout;
    if (n == 0 && limit->remainingMicroseconds() <= 0)
        limit->timedOut = true;
    n > 0 ? answerComing(soap) : answerMissed(soap);
    return n;
}

// The answer's HTTP header, read by the runtime's own parser: a gateway's
// status says the platform did not answer.
int limitedParse(struct ::soap* soap)
{
    CallLimit* limit = callLimit(soap);
    const int rc = limit && limit->stockParse ? limit->stockParse(soap) : SOAP_OK;
    if (limit && limit->requestSent && (soap->status == 502 || soap->status == 503 || soap->status == 504))
        gatewayAnswered(soap);
    return rc;
}

int copyCallLimit(struct ::soap*, struct soap_plugin* to, struct soap_plugin* from)
{
    to->data = new CallLimit(*static_cast<CallLimit*>(from->data));
    return SOAP_OK;
}

void deleteCallLimit(struct ::soap* soap, struct soap_plugin* plugin)
{
    callGone(soap);
    delete static_cast<CallLimit*>(plugin->data);
    plugin->data = nullptr;
}

int createCallLimit(struct ::soap* soap, struct soap_plugin* plugin, void*)
{
    auto* limit = new CallLimit;
    limit->stockOpen = soap->fopen;
    limit->stockSend = soap->fsend;
    limit->stockRecv = soap->frecv;
    limit->stockParse = soap->fparse;
    plugin->id = kCallLimitId;
    plugin->data = limit;
    plugin->fcopy = copyCallLimit;
    plugin->fdelete = deleteCallLimit;
    soap->fopen = limitedOpen;
    soap->fsend = limitedSend;
    soap->frecv = limitedRecv;
    soap->fparse = limitedParse;
    return SOAP_OK;
}

// The session a login hands out comes back in every later request: each
// request carries the process-wide session (Envelope.h) as its cookie, and
// the session cookie an answer sets is kept for the caller to take.
const char kSessionId[] = "qk-session";

// Every request carries a key of its own (HTTP field Idempotency-Key), so
// that the platform knows a second try of the same write for the first one
// and answers what that one did, doing nothing twice. The key is new for
// every request, but for the same request (the same bytes) tried again
// after a try that got no answer: that one's key goes again. The bytes are
// known from the runtime's counting pass, before the HTTP header goes.
struct RequestDigest
{
    std::uint64_t a = 1469598103934665603ULL; // two FNV-1a sums with different starts
    std::uint64_t b = 0x84222325cbf29ce4ULL;
    std::uint64_t size = 0;
    bool operator<(const RequestDigest& o) const { return std::tie(a, b, size) < std::tie(o.a, o.b, o.size); }
    void add(const char* data, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(data[i]);
            a = (a ^ c) * 1099511628211ULL;
            b = (b ^ c) * 0x100000001b3ULL + 0x9e3779b97f4a7c15ULL;
        }
        size += n;
    }
};

struct UnansweredKey
{
    std::string key;
    Clock::time_point since;
};
std::mutex g_keysLock;
std::map<RequestDigest, UnansweredKey> g_unanswered; // requests tried without an answer
// The platform keeps a write's answer a day; a key is sent again for less.
constexpr auto kKeyKept = std::chrono::hours(20);
constexpr std::size_t kKeysKept = 2000;
// The request this thread last kept a key for, so that a read back that
// finds that write done can let its key go (forgetLastUnansweredRequest).
struct KeptNote
{
    bool set = false;
    RequestDigest digest;
    std::string key;
};
thread_local KeptNote t_lastKept;

// A read's request carries no key: what it answers may change meanwhile,
// and a read done again does nothing twice. Reads are named so by the
// platform's schema.
bool readsOnly(const char* action)
{
    std::string operation = action ? action : "";
    if (operation.rfind("urn:", 0) == 0)
        operation.erase(0, 4);
    static const char* const kReads[] = {"get",   "query",  "find",  "search", "list", "check",   "is",
                                         "count", "load",   "print", "has",    "show", "read",    "select",
                                         "view",  "export", "exist", "echo",   "ping", "download"};
    for (const char* read : kReads) {
        const std::size_t n = std::strlen(read);
        if (operation.compare(0, n, read) == 0
            && (operation.size() == n || std::isupper(static_cast<unsigned char>(operation[n]))))
            return true;
    }
    return false;
}

std::string freshKey()
{
    static std::mutex lock;
    static std::random_device device;
    std::lock_guard<std::mutex> hold(lock);
    static const char hex[] = "0123456789abcdef";
    std::string key;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t r = device();
        for (int shift = 28; shift >= 0; shift -= 4)
            key += hex[(r >> shift) & 0xf];
    }
    return key;
}

struct SessionState
{
    RequestDigest digest;         // of the request being counted
    bool counted = false;         // its counting pass saw bytes
    RequestDigest sentDigest;     // of the request that went
    std::string requestKey;       // the key it carried
    std::string cookieLine;       // the header lines of the request being sent
    std::string received;         // the session the last answer set
    std::string receivedDevice;   // the device mark the last answer set
    std::string nextField;        // a further line for the next request only
    std::string receivedTag;      // the last answer's entity tag
    bool changes = false;         // the last answer said IM: changes
    bool keepsConnection = false; // the last answer said keep-alive
    int (*stockParseHeader)(struct ::soap*, const char*, const char*) = nullptr;
};

SessionState* sessionState(struct ::soap* soap)
{
    return static_cast<SessionState*>(soap_lookup_plugin(soap, kSessionId));
}

// "NAME=value; Path=/; HttpOnly": the value when the name is the one given.
std::string cookieValueOf(const char* setCookie, const char* cookie)
{
    const std::string text(setCookie);
    const std::string name = std::string(cookie) + "=";
    const std::size_t from = text.find_first_not_of(" \t");
    if (from == std::string::npos || text.compare(from, name.size(), name) != 0)
        return std::string();
    const std::size_t start = from + name.size();
    const std::size_t end = text.find(';', start);
    std::string value = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.pop_back();
    return value;
}

int sessionParseHeader(struct ::soap* soap, const char* key, const char* value)
{
    SessionState* state = sessionState(soap);

    if (state && key && value && !soap_tag_cmp(key, "Set-Cookie")) {
        const std::string session = cookieValueOf(value, kSessionCookie);
        if (!session.empty())
            state->received = session;
        const std::string device = cookieValueOf(value, kDeviceCookie);
        if (!device.empty())
            state->receivedDevice = device;
    }
    if (state && key && value && !soap_tag_cmp(key, "ETag"))
        state->receivedTag = value;
    if (state && key && value && !soap_tag_cmp(key, "IM"))
        state->changes = !soap_tag_cmp(value, "changes");
    if (state && key && value && !soap_tag_cmp(key, "Connection"))
        state->keepsConnection = !soap_tag_cmp(value, "keep-alive");
    return state && state->stockParseHeader ? state->stockParseHeader(soap, key, value) : SOAP_OK;
}

// Puts the current session into the request's header (or none), and the
// request's key.
void attachSession(struct ::soap* soap, const char* action)
{
    SessionState* state = sessionState(soap);
    if (!state)
        return;
    state->received.clear();
    state->receivedDevice.clear();
    state->receivedTag.clear();
    state->changes = false;
    state->keepsConnection = false;
    if (soap->http_extra_header == state->cookieLine.c_str())
        soap->http_extra_header = nullptr;
    state->cookieLine.clear();
    const std::string next = std::move(state->nextField);
    state->nextField.clear();
    const bool counted = state->counted;
    state->counted = false;
    state->sentDigest = state->digest;
    state->digest = RequestDigest();
    state->requestKey.clear();
    if (soap->http_extra_header)
        return;
    const std::shared_ptr<const std::string> session = sessionProof();
    if (session && !session->empty())
        state->cookieLine = std::string("Cookie: ") + kSessionCookie + "=" + *session;
    if (!next.empty())
        state->cookieLine += (state->cookieLine.empty() ? "" : "\r\n") + next;
    if (counted && !readsOnly(action)) {
        {
            std::lock_guard<std::mutex> lock(g_keysLock);
            auto it = g_unanswered.find(state->sentDigest);
            if (it != g_unanswered.end() && Clock::now() - it->second.since < kKeyKept)
                state->requestKey = it->second.key;
        }
        if (state->requestKey.empty())
            state->requestKey = freshKey();
        state->cookieLine += std::string(state->cookieLine.empty() ? "" : "\r\n") + kRequestKeyField + ": "
                             + state->requestKey;
    }
    if (!state->cookieLine.empty())
        soap->http_extra_header = state->cookieLine.c_str();
}

// The runtime's counting pass hands every byte of the request here before
// any of it goes; the real pass does not.
int countRequest(struct ::soap* soap, const char* data, std::size_t size)
{
    SessionState* state = sessionState(soap);
    if (!state || !(soap->mode & SOAP_IO_LENGTH))
        return SOAP_OK;
    // The first bytes of a message: a new request is counted.
    if (soap->count <= size) {
        state->digest = RequestDigest();
        state->counted = false;
    }
    state->digest.add(data, size);
    state->counted = true;
    return SOAP_OK;
}

int copySession(struct ::soap* soap, struct soap_plugin* to, struct soap_plugin* from)
{
    const auto* original = static_cast<SessionState*>(from->data);
    // The copy's header line would point into the original's state.
    if (soap->http_extra_header == original->cookieLine.c_str())
        soap->http_extra_header = nullptr;
    auto* copy = new SessionState(*original);
    copy->cookieLine.clear();
    copy->received.clear();
    copy->receivedDevice.clear();
    copy->nextField.clear();
    copy->receivedTag.clear();
    copy->changes = false;
    copy->counted = false;
    copy->requestKey.clear();
    to->data = copy;
    return SOAP_OK;
}

void deleteSession(struct ::soap*, struct soap_plugin* plugin)
{
    delete static_cast<SessionState*>(plugin->data);
    plugin->data = nullptr;
}

int createSession(struct ::soap* soap, struct soap_plugin* plugin, void*)
{
    auto* state = new SessionState;
    state->stockParseHeader = soap->fparsehdr;
    plugin->id = kSessionId;
    plugin->data = state;
    plugin->fcopy = copySession;
    plugin->fdelete = deleteSession;
    soap->fparsehdr = sessionParseHeader;
    return SOAP_OK;
}

// The runtime's own HTTP request writer, kept to chain to it.
std::atomic<int (*)(struct ::soap*, const char*, const char*, int, const char*, const char*, ULONG64)> g_stockPost{
    nullptr};

// With an empty or host-less endpoint the runtime would talk to standard
// input and output; fail the call at once instead. A request on a kept-alive
// connection starts a new call here, as no connection was opened for it.
int guardedPost(struct ::soap* soap, const char* endpoint, const char* host, int port, const char* path,
                const char* action, ULONG64 count)
{
    if (!host || !*host) {
        return soap_set_sender_error(soap, "No service endpoint",
                                     endpoint && *endpoint ? "The service endpoint has no host"
                                                           : "The service endpoint is empty",
                                     SOAP_TCP_ERROR);
    }
    if (cutByEnd(callLimit(soap)))
        return soap_set_sender_error(soap, "Program ending", "The program is ending: no call goes", SOAP_TCP_ERROR);
    if (stoppedHere(callLimit(soap)))
        return soap_set_sender_error(soap, "Stopped", "The work that made the call was stopped", SOAP_TCP_ERROR);
    bool knownLong = false;
    if (CallLimit* limit = callLimit(soap)) {
        if (!limit->openedForCall)
            limit->arm();
        limit->openedForCall = false;
        knownLong = limit->knownLong;
    }
    requestGoing(soap, action && *action ? action : path, knownLong);
    attachSession(soap, action);
    auto stock = g_stockPost.load();
    if (!stock)
        return soap->error = SOAP_TCP_ERROR;
    return stock(soap, endpoint, host, port, path, action, count);
}

// The runtime's own header-line writer, kept to chain to it.
std::atomic<int (*)(struct ::soap*, const char*, const char*)> g_stockPostHeader{nullptr};

// SOAP 1.2 carries the action in the content type only; the runtime would
// send the SOAP 1.1 header as well.
int versionedPostHeader(struct ::soap* soap, const char* key, const char* value)
{
    if (soap->version == 2 && key && !soap_tag_cmp(key, "SOAPAction"))
        return SOAP_OK;
    auto stock = g_stockPostHeader.load();
    return stock ? stock(soap, key, value) : SOAP_OK;
}

std::string replaceDomain(const char* uri, const std::string& domain)
{
    std::string out(uri);
    const std::string key = "{domain}";
    for (std::size_t at = out.find(key); at != std::string::npos; at = out.find(key, at)) {
        out.replace(at, key.size(), domain);
        at += domain.size();
    }
    return out;
}

} // namespace

BindingOptions builtinBindingOptions()
{
    BindingOptions o;
    o.domain = QK_SOAP_DEFAULT_DOMAIN;
    o.headerNamespace = QK_SOAP_DEFAULT_HEADER_NS;
    o.serviceHost = QK_SOAP_DEFAULT_SERVICE_HOST;
    return o;
}

void setDefaultBindingOptions(const BindingOptions& options)
{
    {
        std::lock_guard<std::mutex> lock(g_optionsLock);
        g_options = options;
    }
    setHeaderNamespace(options.headerNamespace);
}

BindingOptions defaultBindingOptions()
{
    std::lock_guard<std::mutex> lock(g_optionsLock);
    return g_options;
}

const ::Namespace* namespaceTable(const ServiceDescription& service, const std::string& domain)
{
    std::lock_guard<std::mutex> lock(g_tablesLock);
    Table& t = g_tables[{service.name, domain}];
    if (!t.rows.empty())
        return t.rows.data();
    auto keep = [&t](const std::string& s) {
        t.texts.push_back(s);
        return t.texts.back().c_str();
    };
    if (service.soapVersion == 2) {
        // No input pattern: an answer in a SOAP 1.1 envelope is refused.
        t.rows.push_back({"SOAP-ENV", kEnv12, nullptr, nullptr});
        t.rows.push_back({"SOAP-ENC", kEnc12, nullptr, nullptr});
    } else {
        t.rows.push_back({"SOAP-ENV", kEnv11, "http://www.w3.org/*/soap-envelope", nullptr});
        t.rows.push_back({"SOAP-ENC", kEnc11, "http://www.w3.org/*/soap-encoding", nullptr});
    }
    t.rows.push_back(
        {"xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance", nullptr});
    t.rows.push_back({"xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema", nullptr});
    for (std::size_t i = 0; i < service.count; ++i)
        t.rows.push_back(
            {keep(service.rows[i].prefix), keep(replaceDomain(service.rows[i].uri, domain)), nullptr, nullptr});
    t.rows.push_back({nullptr, nullptr, nullptr, nullptr});
    return t.rows.data();
}

void prepareBinding(struct ::soap* soap, const ServiceDescription& service, const BindingOptions& options)
{
    soap_set_namespaces(soap, namespaceTable(service, options.domain));
    soap_set_imode(soap, SOAP_C_UTFSTRING);
    soap_set_omode(soap, SOAP_C_UTFSTRING);
    soap->connect_timeout = options.connectTimeoutSeconds;
    soap->send_timeout = options.ioTimeoutSeconds;
    soap->recv_timeout = options.ioTimeoutSeconds;
    soap->maxoccurs = options.maxOccurs;
    // The runtime would pin both socket buffers at 64 KB, so a long answer
    // comes in 64 KB at a time; the system sizes them to the traffic.
    soap->rcvbuf = 0;
    soap->sndbuf = 0;
    CallLimit* limit = callLimit(soap);
    if (!limit && soap_register_plugin_arg(soap, createCallLimit, nullptr) == SOAP_OK)
        limit = callLimit(soap);
    if (limit) {
        limit->seconds = std::max(0, options.callTimeoutSeconds > 0 ? options.callTimeoutSeconds
                                                                    : options.ioTimeoutSeconds);
        limit->knownLong = false;
        limit->finishesAtEnd = false;
        limit->stopped = false;
    }
    if (!sessionState(soap))
        soap_register_plugin_arg(soap, createSession, nullptr);
    soap->fpreparesend = countRequest;
    if (soap->fpost != guardedPost) {
        auto expected = decltype(g_stockPost.load()){nullptr};
        g_stockPost.compare_exchange_strong(expected, soap->fpost);
        soap->fpost = guardedPost;
    }
    if (soap->fposthdr != versionedPostHeader) {
        auto expected = decltype(g_stockPostHeader.load()){nullptr};
        g_stockPostHeader.compare_exchange_strong(expected, soap->fposthdr);
        soap->fposthdr = versionedPostHeader;
    }
}

void allowLongerCall(struct ::soap* soap, int seconds)
{
    if (!soap || seconds <= 0)
        return;
    if (soap->recv_timeout > 0 && soap->recv_timeout < seconds)
        soap->recv_timeout = seconds;
    if (CallLimit* limit = callLimit(soap)) {
        if (limit->seconds > 0 && limit->seconds < seconds)
            limit->seconds = seconds;
        limit->knownLong = true;
    }
}

void setCallLimit(struct ::soap* soap, int seconds)
{
    if (CallLimit* limit = callLimit(soap)) {
        limit->knownLong = limit->knownLong || seconds == 0 || seconds > limit->seconds;
        limit->seconds = std::max(0, seconds);
    }
}

void endCallsForProgramEnd(bool ending)
{
    g_ending = ending;
}

void finishAtProgramEnd(struct ::soap* soap, int seconds)
{
    if (CallLimit* limit = soap ? callLimit(soap) : nullptr) {
        limit->finishesAtEnd = true;
        limit->seconds = std::max(1, seconds);
    }
}

StopCallsWhen::StopCallsWhen(std::function<bool()> stop) : m_stop(std::move(stop)), m_outer(t_stop)
{
    if (m_stop)
        t_stop = &m_stop;
}

StopCallsWhen::~StopCallsWhen()
{
    t_stop = m_outer;
}

bool callStopped(struct ::soap* soap)
{
    const CallLimit* limit = soap ? callLimit(soap) : nullptr;
    return limit && limit->stopped;
}

void expectLongAnswer(struct ::soap* soap)
{
    if (CallLimit* limit = soap ? callLimit(soap) : nullptr)
        limit->knownLong = true;
}

bool platformAnswering()
{
    const Clock::time_point now = Clock::now();
    std::lock_guard<std::mutex> lock(g_healthLock);
    for (const auto& w : g_waiting) {
        if (w.second.answering || w.second.knownLong)
            continue;
        if (now - w.second.since > std::chrono::milliseconds(overdueAfterMs(w.second.operation)))
            return false;
    }
    return !g_missed || g_lastAnswer > g_lastMiss;
}

void setOverdueFloorForTests(int ms)
{
    g_floorMs = std::max(1, ms);
}

void forgetAnswerTimesForTests()
{
    std::lock_guard<std::mutex> lock(g_healthLock);
    g_waiting.clear();
    g_usualMs.clear();
    g_missed = false;
}

void prepareBinding(struct ::soap* soap, const ServiceDescription& service)
{
    prepareBinding(soap, service, defaultBindingOptions());
}

std::string errorCodeName(int code)
{
    switch (code) {
#define QK_CODE(c)                                                                                                     \
    case c: return #c;
        QK_CODE(SOAP_OK)
        QK_CODE(SOAP_CLI_FAULT)
        QK_CODE(SOAP_SVR_FAULT)
        QK_CODE(SOAP_TAG_MISMATCH)
        QK_CODE(SOAP_TYPE)
        QK_CODE(SOAP_SYNTAX_ERROR)
        QK_CODE(SOAP_NO_TAG)
        QK_CODE(SOAP_IOB)
        QK_CODE(SOAP_MUSTUNDERSTAND)
        QK_CODE(SOAP_NAMESPACE)
        QK_CODE(SOAP_USER_ERROR)
        QK_CODE(SOAP_FATAL_ERROR)
        QK_CODE(SOAP_FAULT)
        QK_CODE(SOAP_NO_METHOD)
        QK_CODE(SOAP_NO_DATA)
        QK_CODE(SOAP_GET_METHOD)
        QK_CODE(SOAP_PUT_METHOD)
        QK_CODE(SOAP_PATCH_METHOD)
        QK_CODE(SOAP_DEL_METHOD)
        QK_CODE(SOAP_HTTP_METHOD)
        QK_CODE(SOAP_EOM)
        QK_CODE(SOAP_MOE)
        QK_CODE(SOAP_SSL_ERROR)
        QK_CODE(SOAP_PLUGIN_ERROR)
        QK_CODE(SOAP_DIME_ERROR)
        QK_CODE(SOAP_MIME_ERROR)
        QK_CODE(SOAP_ZLIB_ERROR)
        QK_CODE(SOAP_TCP_ERROR)
        QK_CODE(SOAP_HTTP_ERROR)
        QK_CODE(SOAP_EOF)
        QK_CODE(SOAP_REQUIRED)
        QK_CODE(SOAP_PROHIBITED)
        QK_CODE(SOAP_OCCURS)
        QK_CODE(SOAP_LENGTH)
        QK_CODE(SOAP_LEVEL)
        QK_CODE(SOAP_FD_EXCEEDED)
        QK_CODE(SOAP_UTF_ERROR)
        QK_CODE(SOAP_VERSIONMISMATCH)
        QK_CODE(SOAP_DUPLICATE_ID)
        QK_CODE(SOAP_MISSING_ID)
        QK_CODE(SOAP_HREF)
        QK_CODE(SOAP_UDP_ERROR)
        QK_CODE(SOAP_EMPTY)
#undef QK_CODE
    default: break;
    }
    if (code >= 200 && code < 300)
        return "HTTP " + std::to_string(code) + " (the answer holds neither the expected element nor a fault)";
    if (code >= 100 && code < 600)
        return "HTTP " + std::to_string(code);
    return "SOAP error " + std::to_string(code);
}

std::string receivedSessionCookie(struct ::soap* soap)
{
    const SessionState* state = soap ? sessionState(soap) : nullptr;
    return state ? state->received : std::string();
}

std::string receivedDeviceCookie(struct ::soap* soap)
{
    const SessionState* state = soap ? sessionState(soap) : nullptr;
    return state ? state->receivedDevice : std::string();
}

void addNextRequestField(struct ::soap* soap, const std::string& field)
{
    if (SessionState* state = soap ? sessionState(soap) : nullptr)
        state->nextField = field;
}

std::string receivedEntityTag(struct ::soap* soap)
{
    const SessionState* state = soap ? sessionState(soap) : nullptr;
    return state ? state->receivedTag : std::string();
}

bool answerIsChanges(struct ::soap* soap)
{
    const SessionState* state = soap ? sessionState(soap) : nullptr;
    return state && state->changes;
}

bool answerKeepsConnection(struct ::soap* soap)
{
    const SessionState* state = soap ? sessionState(soap) : nullptr;
    return state && state->keepsConnection;
}

bool callTimedOut(struct ::soap* soap)
{
    const CallLimit* limit = soap ? callLimit(soap) : nullptr;
    return limit && limit->timedOut;
}

bool answerMissing(struct ::soap* soap)
{
    const CallLimit* limit = soap ? callLimit(soap) : nullptr;
    if (!limit || !limit->requestSent || soap->error == SOAP_OK)
        return false;
    // A fault or an HTTP status is the server's answer: it said what it did.
    // A gateway's 502, 503 or 504 (the runtime reads no SOAP body at those)
    // says only that the platform's answer did not come.
    const int e = soap->error;
    if (e == 502 || e == 503 || e == 504)
        return true;
    return !(e == SOAP_FAULT || e == SOAP_CLI_FAULT || e == SOAP_SVR_FAULT || (e >= 300 && e < 600));
}

std::string requestKey(struct ::soap* soap)
{
    const SessionState* state = soap ? sessionState(soap) : nullptr;
    return state ? state->requestKey : std::string();
}

void settleRequestKey(struct ::soap* soap)
{
    SessionState* state = soap ? sessionState(soap) : nullptr;
    const CallLimit* limit = soap ? callLimit(soap) : nullptr;
    if (!state || !limit || !limit->requestSent)
        return; // nothing went: a key kept for it stays
    if (state->requestKey.empty()) {
        // A read: an answered one leaves the note; one that got no answer
        // ends the call that noted, whose read back then cannot be trusted.
        if (answerMissing(soap))
            t_lastKept = KeptNote();
        return;
    }
    std::lock_guard<std::mutex> lock(g_keysLock);
    if (!answerMissing(soap)) {
        g_unanswered.erase(state->sentDigest);
        if (t_lastKept.set && !(t_lastKept.digest < state->sentDigest) && !(state->sentDigest < t_lastKept.digest))
            t_lastKept = KeptNote();
        return;
    }
    const Clock::time_point now = Clock::now();
    for (auto it = g_unanswered.begin(); it != g_unanswered.end();)
        it = now - it->second.since >= kKeyKept ? g_unanswered.erase(it) : std::next(it);
    if (g_unanswered.size() >= kKeysKept)
        g_unanswered.erase(g_unanswered.begin());
    // A key kept already for these bytes stays.
    const auto kept = g_unanswered.emplace(state->sentDigest, UnansweredKey{state->requestKey, now}).first;
    t_lastKept = KeptNote{true, state->sentDigest, kept->second.key};
}

namespace {

void forgetKept(const KeptNote& note)
{
    std::lock_guard<std::mutex> lock(g_keysLock);
    auto it = g_unanswered.find(note.digest);
    // Another thread's try of the same bytes may have kept a key since.
    if (it != g_unanswered.end() && it->second.key == note.key)
        g_unanswered.erase(it);
}

} // namespace

void forgetLastUnansweredRequest()
{
    if (!t_lastKept.set)
        return;
    forgetKept(t_lastKept);
    t_lastKept = KeptNote();
}

std::shared_ptr<const void> lastUnansweredRequest()
{
    if (!t_lastKept.set)
        return nullptr;
    return std::make_shared<const KeptNote>(t_lastKept);
}

void forgetUnansweredRequest(const std::shared_ptr<const void>& note)
{
    if (const auto* kept = static_cast<const KeptNote*>(note.get()))
        forgetKept(*kept);
}

void forgetRequestKeysForTests()
{
    std::lock_guard<std::mutex> lock(g_keysLock);
    g_unanswered.clear();
}

const char* effectiveEndpoint(const ServiceDescription& service, const char* endpoint, const BindingOptions& options)
{
    // An endpoint text, even an empty one, is the caller's choice.
    if (endpoint)
        return endpoint;
    if (!service.defaultPath || options.serviceHost.empty())
        return "";
    std::string host = options.serviceHost;
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    // Kept for the whole run, as the proxy only points at it.
    static std::mutex lock;
    static std::set<std::string> endpoints;
    std::lock_guard<std::mutex> hold(lock);
    return endpoints.insert(host + service.defaultPath).first->c_str();
}

namespace {

// The fault a server sent back to a one-way message at 400 or 500; the
// call keeps that status as its error.
void readOneWayFault(struct ::soap* soap, int status)
{
    soap->error = SOAP_OK;
    if (!soap_envelope_begin_in(soap) && !soap_recv_header(soap) && !soap_body_begin_in(soap))
        (void)soap_recv_fault(soap, 1);
    soap->error = status;
}

} // namespace

int recvEmptyResponse(struct ::soap* soap)
{
    soap->error = SOAP_OK;
    if (soap_begin_recv(soap) == SOAP_OK) {
        if (soap->status == 400 || soap->status == 500) {
            readOneWayFault(soap, soap->status);
        } else if (!soap_http_skip_body(soap)) {
            (void)soap_end_recv(soap);
        }
    } else if (soap->error == SOAP_NO_DATA || (soap->error >= 200 && soap->error < 300)) {
        // Accepted, or OK without content.
        soap->error = SOAP_OK;
    } else if (soap->error == 400 || soap->error == 500) {
        readOneWayFault(soap, soap->error);
    }
    return soap_closesock(soap);
}

std::string faultReason(struct ::soap* soap)
{
    const SOAP_ENV__Fault* f = soap ? soap->fault : nullptr;
    const char* reason = !f ? nullptr
                         : f->SOAP_ENV__Reason && f->SOAP_ENV__Reason->SOAP_ENV__Text
                             ? f->SOAP_ENV__Reason->SOAP_ENV__Text
                             : f->faultstring;
    return reason ? std::string(reason) : std::string();
}

namespace {

// The text of literal XML: what its elements hold, tags left out and the
// five predefined entities and character references decoded, white space
// at both ends trimmed.
std::string textOf(const std::string& xml)
{
    std::string text;
    for (size_t i = 0; i < xml.size();) {
        if (xml[i] == '<') {
            const size_t end = xml.find('>', i);
            if (end == std::string::npos)
                break;
            i = end + 1;
            continue;
        }
        if (xml[i] == '&') {
            const size_t end = xml.find(';', i);
            const std::string name = end == std::string::npos ? std::string() : xml.substr(i + 1, end - i - 1);
            static const std::pair<const char*, char> named[] = {
                {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
            bool done = false;
            for (const auto& n : named) {
                if (name == n.first) {
                    text += n.second;
                    done = true;
                }
            }
            if (!done && name.size() > 1 && name[0] == '#') {
                const bool hex = name[1] == 'x' || name[1] == 'X';
                char* stop = nullptr;
                const unsigned long code = std::strtoul(name.c_str() + (hex ? 2 : 1), &stop, hex ? 16 : 10);
                if (stop && *stop == '\0' && code > 0 && code < 0x110000) {
                    // UTF-8 of the code point.
                    if (code < 0x80) {
                        text += char(code);
                    } else if (code < 0x800) {
                        text += char(0xC0 | (code >> 6));
                        text += char(0x80 | (code & 0x3F));
                    } else if (code < 0x10000) {
                        text += char(0xE0 | (code >> 12));
                        text += char(0x80 | ((code >> 6) & 0x3F));
                        text += char(0x80 | (code & 0x3F));
                    } else {
                        text += char(0xF0 | (code >> 18));
                        text += char(0x80 | ((code >> 12) & 0x3F));
                        text += char(0x80 | ((code >> 6) & 0x3F));
                        text += char(0x80 | (code & 0x3F));
                    }
                    done = true;
                }
            }
            if (done) {
                i = end + 1;
                continue;
            }
        }
        text += xml[i++];
    }
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::string faultDetail(struct ::soap* soap)
{
    const SOAP_ENV__Fault* f = soap ? soap->fault : nullptr;
    const char* detail = !f                                                  ? nullptr
                         : f->detail && f->detail->__any                     ? f->detail->__any
                         : f->SOAP_ENV__Detail && f->SOAP_ENV__Detail->__any ? f->SOAP_ENV__Detail->__any
                                                                             : nullptr;
    // Standard servers wrap the detail in an element of their own: its
    // text is what was said.
    return detail ? textOf(detail) : std::string();
}

std::string errorText(struct ::soap* soap)
{
    if (!soap || soap->error == SOAP_OK)
        return std::string();
    std::string text = errorCodeName(soap->error);
    if (callTimedOut(soap)) {
        const CallLimit* limit = callLimit(soap);
        return text + ": call time-out: the call did not end within " + std::to_string(limit->seconds) + " s";
    }
    // A fault may carry the elements of either SOAP version, whatever the
    // envelope's; take what is there.
    const SOAP_ENV__Fault* f = soap->fault;
    const char* code = nullptr;
    const char* reason = nullptr;
    const char* detail = nullptr;
    if (f) {
        code = f->SOAP_ENV__Code && f->SOAP_ENV__Code->SOAP_ENV__Value ? f->SOAP_ENV__Code->SOAP_ENV__Value
                                                                       : f->faultcode;
        reason = f->SOAP_ENV__Reason && f->SOAP_ENV__Reason->SOAP_ENV__Text ? f->SOAP_ENV__Reason->SOAP_ENV__Text
                                                                            : f->faultstring;
        if (f->detail && f->detail->__any)
            detail = f->detail->__any;
        else if (f->SOAP_ENV__Detail && f->SOAP_ENV__Detail->__any)
            detail = f->SOAP_ENV__Detail->__any;
    }
    if (code && *code)
        text += std::string(" [") + code + "]";
    if (reason && *reason)
        text += std::string(": ") + reason;
    if (detail && *detail)
        text += std::string(" (") + detail + ")";
    return text;
}

} // namespace qk::soap
