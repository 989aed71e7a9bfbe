#pragma once
// What every call function shares: the settings and file store it works
// with, a binding that lives for one call, the result rules, the answer's
// entry arrays, the paging steps and the cookie array of a request.
//
// A call group names its service once, in its source file:
//
//     constexpr char kEndpointKey[] = "TalentpoolService";
//     using Proxy = TalentpoolServiceSoap11BindingProxy;
//     using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;
//
// and a call function fills its request and picks its result rule:
//
//     bool TalentpoolCall::getTalentCatalogFlag()
//     {
//         _ns1__getTalentCatalogFlag req;
//         return Call(m_context).ok(&Proxy::getTalentCatalogFlag, req);
//     }
//
// Every answer is gone when the Call object is: read it inside the callback
// of present()/read()/list(), or before a named Call goes out of scope.

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <QString>

#include <stdsoap2.h>

#include "convert/QtText.h"
#include "convert/RecordList.h"
#include "convert/SearchRecords.h"
#include "convert/SendText.h"
#include "data/GuiThreadCalls.h"
#include "data/center/CallFileStore.h"
#include "soap/common/Binding.h"

class CallSettings;
class CallFileStore;

namespace qk::calls {

/// Where the call functions find the settings and the local file store.
/// Both belong to the data center in the running client; tests pass their
/// own. Not owned.
struct CallContext
{
    CallSettings* settings = nullptr;
    CallFileStore* files = nullptr;

    /// The endpoint setting as UTF-8; empty when the key is absent. Read
    /// afresh for every call.
    std::string endpoint(const char* key) const;
    /// Whether the settings have a line for the key (an empty one too).
    bool hasEndpoint(const char* key) const;
};

/// Why the last call of this thread that failed did fail: a reason for the
/// user ("无法连接服务器", ...) and the runtime's own words for the log.
struct CallFailure
{
    QString reason;
    std::string detail;
    // The request went out and no answer came: what it asked may be done.
    bool unanswered = false;
    // The platform was never reached (no connection): nothing was asked.
    bool unreached = false;
    // The platform ended this login's session for newer logins of the
    // account: it is not renewed by itself.
    bool endedElsewhere = false;
    // The platform had already done what the call asked, and did nothing
    // again (a notice already sent).
    bool alreadyDone = false;
    // The work that made the call was asked to stop, and the call with it
    // (qk::soap::StopCallsWhen): nobody waits for its outcome, which is
    // unknown when its request went (unanswered).
    bool stopped = false;
    // The platform refused the call: its fault string and detail, as it
    // answered them (empty for any other failure).
    std::string refusal;
    std::string refusalDetail;
    // The call was answered (a false flag too): a write it asked for was
    // refused, not lost on the way.
    bool answered = false;
};
CallFailure lastFailure();
/// Notes the failure of the call the context has just made.
void noteFailure(struct ::soap* soap);
/// Notes a failure found by the call function itself (an answer refused).
void noteFailure(const QString& reason, const std::string& detail);
/// Notes that the call the context has just made was answered.
void noteAnswered();

/// How the platform refused the session of a failed call.
enum class SessionRefusal {
    None,
    Unknown,           // never issued, expired, or lost when the platform restarted
    EndedByNewerLogins // made room for newer logins of the account
};
SessionRefusal sessionRefusalOf(struct ::soap* soap);

/// What a renewal of the session did.
enum class Renewal {
    Renewed,
    Refused, // the platform answered and refused the login
    NoAnswer
};
/// The data center's login again with what the recruiter logged in with;
/// an empty function: no renewal.
void setSessionRenewal(std::function<Renewal()> renew);
/// For a call refused because the platform no longer knows the session it
/// carried (`refused`): one renewal for all calls that carried it, one at a
/// time; true when a live session is in place for one retry. A session
/// whose renewal was refused is not renewed again, nor one the platform
/// ended for newer logins (until a new renewal is set at the recruiter's
/// next login), even once the platform no longer knows it. An empty `refused` is a
/// call that went out while another call's renewal had the session away:
/// it waits for that renewal and retries on what it left.
bool renewRefusedSession(const std::string& refused);
/// While one lives on a thread, its calls renew no session (a logout).
class NoSessionRenewal
{
public:
    NoSessionRenewal();
    ~NoSessionRenewal();
    NoSessionRenewal(const NoSessionRenewal&) = delete;
    NoSessionRenewal& operator=(const NoSessionRenewal&) = delete;
};
namespace detail {
// Whether this thread's calls may renew a session (not inside a renewal or
// a logout).
bool mayRenewSession();
// The session this thread's next call carries, when renewal is allowed.
std::string renewableSession();
} // namespace detail

/// While one lives on a thread, the calls of that thread keep their
/// connection open for the next call to the same service and endpoint
/// (HTTP keep-alive); the connections close when the last one goes.
class KeepConnections
{
public:
    KeepConnections();
    ~KeepConnections();
    KeepConnections(const KeepConnections&) = delete;
    KeepConnections& operator=(const KeepConnections&) = delete;
};

namespace detail {
// A binding kept for the next call of this thread.
struct KeptBinding
{
    std::string endpoint;
    const std::type_info* type = nullptr;
    void* proxy = nullptr;
    void (*destroy)(void*) = nullptr;
    struct ::soap* context = nullptr; // the proxy's runtime context
};
// This thread's kept bindings; null while no KeepConnections lives on it.
std::vector<KeptBinding>* keptBindings();
// Frees what the last call read and keeps the connection when the server
// agreed to keep it.
void endKeptCall(struct ::soap* soap);
void keepAlive(struct ::soap* soap);
} // namespace detail

/// One service binding for the length of one call: endpoint text, proxy and
/// every deserialised answer go away together when it is destroyed. The
/// runtime context is large, so it lives on the heap. Inside
/// KeepConnections the proxy and its connection are kept for the thread's
/// next call instead. Made on the GUI thread, it is reported
/// (data/GuiThreadCalls.h).
template <class Proxy>
class Binding
{
public:
    Binding(const CallContext& context, const char* endpointKey, const qk::soap::ServiceDescription& service)
        : m_endpoint(context.hasEndpoint(endpointKey)
                         ? context.endpoint(endpointKey)
                         // No line for the service: its default path at the platform's address.
                         : qk::soap::effectiveEndpoint(service, nullptr, qk::soap::defaultBindingOptions()))
    {
        qk::checkServiceCallThread(endpointKey);
        if (std::vector<detail::KeptBinding>* kept = detail::keptBindings()) {
            for (auto it = kept->begin(); it != kept->end(); ++it) {
                if (*it->type == typeid(Proxy) && it->endpoint == m_endpoint) {
                    m_proxy.reset(static_cast<Proxy*>(it->proxy));
                    kept->erase(it);
                    break;
                }
            }
        }
        if (!m_proxy)
            m_proxy.reset(new Proxy);
        qk::soap::prepareProxy(*m_proxy, service, m_endpoint.c_str());
        if (detail::keptBindings())
            detail::keepAlive(m_proxy.get());
    }
    ~Binding()
    {
        std::vector<detail::KeptBinding>* kept = detail::keptBindings();
        if (!kept || !m_proxy)
            return;
        detail::endKeptCall(m_proxy.get());
        struct ::soap* context = m_proxy.get();
        kept->push_back(
            {m_endpoint, &typeid(Proxy), m_proxy.release(), [](void* p) { delete static_cast<Proxy*>(p); }, context});
    }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    Proxy* operator->() { return m_proxy.get(); }
    Proxy& operator*() { return *m_proxy; }

private:
    std::string m_endpoint; // declared first: outlives the proxy
    std::unique_ptr<Proxy> m_proxy;
};

/// A generated operation with a request element, and one without.
template <class Proxy, class Request, class Response>
using Operation = int (Proxy::*)(const char*, const char*, Request*, Response&);
template <class Proxy, class Response>
using NoInputOperation = int (Proxy::*)(const char*, const char*, Response&);
/// A one-way operation: the request, then the server's empty acknowledgement.
template <class Proxy, class Request>
using OneWayOperation = int (Proxy::*)(const char*, const char*, Request*);

/// An answer's boolean `return`: optional in most services, required in the
/// account service's.
inline bool isTrue(bool flag)
{
    return flag;
}
inline bool isTrue(const bool* flag)
{
    return flag && *flag;
}

/// The present entries of an answer's array (`__size<name>`, `<name>`), in
/// order; absent (null) entries and a null array are skipped.
template <class Vo>
class Entries
{
public:
    Entries(int size, Vo* const* array) : m_array(array), m_size(array && size > 0 ? size : 0) {}

    class iterator
    {
    public:
        iterator(Vo* const* at, Vo* const* end) : m_at(at), m_end(end) { skipAbsent(); }
        const Vo* operator*() const { return *m_at; }
        iterator& operator++()
        {
            ++m_at;
            skipAbsent();
            return *this;
        }
        bool operator!=(const iterator& other) const { return m_at != other.m_at; }

    private:
        void skipAbsent()
        {
            while (m_at != m_end && !*m_at)
                ++m_at;
        }
        Vo* const* m_at;
        Vo* const* m_end;
    };
    iterator begin() const { return iterator(m_array, m_array + m_size); }
    iterator end() const { return iterator(m_array + m_size, m_array + m_size); }

private:
    Vo* const* m_array;
    int m_size;
};

template <class Vo>
Entries<Vo> entries(int size, Vo* const* array)
{
    return Entries<Vo>(size, array);
}

/// Appends one record per present entry, each a freshly constructed record
/// filled in place by convert(Record&, const Vo*); the list grows once.
/// Works on QVector and std::vector; the list is not cleared first.
template <class List, class Vo, class Convert>
void appendRecords(List& out, int size, Vo* const* array, Convert convert)
{
    qk::appendConverted(out, size, array, convert);
}

/// The binding of one service, keyed by its endpoint setting and its
/// description, for one call. The helpers run one operation each and apply
/// one result rule; every answer is read after the operation returned and
/// before the binding goes.
template <class Proxy, const char* EndpointKey, const qk::soap::ServiceDescription& (*Describe)()>
class Call : public Binding<Proxy>
{
public:
    explicit Call(const CallContext& context) : Binding<Proxy>(context, EndpointKey, Describe()) {}

    /// Call ok; the answer stays readable while this object lives.
    /// A call the platform refused for a session it no longer knows goes
    /// once more after the session was renewed.
    template <class Request, class Response>
    bool run(Operation<Proxy, Request, Response> op, Request& request, Response& response)
    {
        return ended(renewing([&] { return ((**this).*op)(nullptr, nullptr, &request, response); }));
    }
    template <class Response>
    bool run(NoInputOperation<Proxy, Response> op, Response& response)
    {
        return ended(renewing([&] { return ((**this).*op)(nullptr, nullptr, response); }));
    }
    /// Sent and acknowledged.
    template <class Request>
    bool send(OneWayOperation<Proxy, Request> op, Request& request)
    {
        return ended(renewing([&] { return ((**this).*op)(nullptr, nullptr, &request); }));
    }

    /// Call ok; the answer is not read.
    template <class Request, class Response>
    bool ok(Operation<Proxy, Request, Response> op, Request& request)
    {
        Response response;
        return run(op, request, response);
    }

    /// Answer flag: call ok, the boolean `return` present and true.
    template <class Request, class Response>
    bool flag(Operation<Proxy, Request, Response> op, Request& request)
    {
        Response response;
        const bool ok = run(op, request, response);
        return ok && isTrue(response.return_);
    }

    /// Answer present: call ok and `return` present.
    template <class Request, class Response>
    bool present(Operation<Proxy, Request, Response> op, Request& request)
    {
        Response response;
        const bool ok = run(op, request, response);
        return ok && response.return_;
    }
    /// Answer present; then onReturn(response.return_), never null.
    template <class Request, class Response, class OnReturn>
    bool present(Operation<Proxy, Request, Response> op, Request& request, OnReturn onReturn)
    {
        Response response;
        if (!run(op, request, response) || !response.return_)
            return false;
        onReturn(response.return_);
        return true;
    }

    /// Call ok; then onAnswer(const Response&) reads the whole answer.
    template <class Request, class Response, class OnAnswer>
    bool read(Operation<Proxy, Request, Response> op, Request& request, OnAnswer onAnswer)
    {
        Response response;
        if (!run(op, request, response))
            return false;
        onAnswer(static_cast<const Response&>(response));
        return true;
    }

    /// Call ok; then the present entries of the answer's `return` array are
    /// converted and appended to out (see appendRecords).
    template <class Request, class Response, class List, class Convert>
    bool list(Operation<Proxy, Request, Response> op, Request& request, List& out, Convert convert)
    {
        Response response;
        if (!run(op, request, response))
            return false;
        appendRecords(out, response.__sizereturn_, response.return_, convert);
        return true;
    }

    /// list() for records known by a key: when a converted record lacks its
    /// key (hasKey(record) false) the whole answer is refused: false, out
    /// left as it was. Elements in a namespace the schema does not name read
    /// as empty records, and an answer holding one is not to be trusted.
    template <class Request, class Response, class List, class Convert, class HasKey>
    bool keyedList(Operation<Proxy, Request, Response> op, Request& request, List& out, Convert convert, HasKey hasKey)
    {
        List received;
        if (!list(op, request, received, convert))
            return false;
        for (const auto& record : received) {
            if (!hasKey(record)) {
                noteFailure(QStringLiteral("服务器发来的数据不完整"), "an answer's record lacks its key");
                return false;
            }
        }
        qk::appendMoved(out, received);
        return true;
    }

private:
    template <class Attempt>
    int renewing(Attempt attempt)
    {
        const bool mayRenew = detail::mayRenewSession();
        const std::string carried = detail::renewableSession();
        const int rc = attempt();
        if (rc == SOAP_OK || !mayRenew || sessionRefusalOf(&**this) != SessionRefusal::Unknown)
            return rc;
        if (!renewRefusedSession(carried))
            return rc;
        return attempt();
    }
    bool ended(int rc)
    {
        if (rc != SOAP_OK) {
            noteFailure(&**this);
        } else {
            qk::soap::settleRequestKey(&**this);
            noteAnswered();
        }
        return rc == SOAP_OK;
    }
};

/// Value objects a call function allocates for a request list, freed with
/// the list. data()/size() are what the request's array and count take.
template <class Vo>
class RequestList
{
public:
    Vo* add()
    {
        m_objects.emplace_back(new Vo);
        m_pointers.push_back(m_objects.back().get());
        return m_pointers.back();
    }
    Vo** data() { return m_pointers.empty() ? nullptr : m_pointers.data(); }
    int size() const { return int(m_pointers.size()); }

private:
    std::vector<std::unique_ptr<Vo>> m_objects;
    std::vector<Vo*> m_pointers;
};

/// A text sent from a private copy of the caller's, decoded from page-safe
/// form (convert/SendText.h); the caller's string stays as it is.
class RequestText
{
public:
    explicit RequestText(const std::string& text) : m_copy(text), m_text(toRequestText(m_copy)) {}
    RequestText(const RequestText&) = delete;
    RequestText& operator=(const RequestText&) = delete;
    char* get() const { return m_text; }

private:
    std::string m_copy;
    char* m_text;
};

/// A request's cookie array, built from a private copy of the caller's list:
/// name and value as plain UTF-8 (the cookies came in page-safe), type always
/// sent.
template <class CookieVo>
class CookieArray
{
public:
    template <class List>
    explicit CookieArray(const List& cookies) : m_copy(cookies.begin(), cookies.end())
    {
        for (CookieRecord& c : m_copy) {
            CookieVo* vo = m_list.add();
            vo->name = toRequestText(c.name);
            vo->value = toRequestText(c.value);
            vo->type = &c.type;
        }
    }
    CookieVo** data() { return m_list.data(); }
    int size() const { return m_list.size(); }

private:
    std::vector<CookieRecord> m_copy;
    RequestList<CookieVo> m_list;
};

/// Paging steps 1 and 2: the request's page points into a private copy.
template <class PageVo>
void pointPageAt(PageVo& vo, SearcherQueryParam& copy)
{
    vo.pageNo = &copy.pageNo;
    vo.pageSize = &copy.pageSize;
    vo.totalCount = reinterpret_cast<decltype(vo.totalCount)>(&copy.totalCount);
    vo.totalPages = reinterpret_cast<decltype(vo.totalPages)>(&copy.totalPages);
    static_assert(sizeof(*vo.totalCount) == sizeof(copy.totalCount), "64-bit page counters");
}

/// Paging steps 1 and 2 in one: the page value object of a request and the
/// private copy of the caller's page it points into.
template <class PageVo>
struct PageRequest
{
    explicit PageRequest(const SearcherQueryParam& page) : copy(page) { pointPageAt(vo, copy); }
    PageRequest(const PageRequest&) = delete;
    PageRequest& operator=(const PageRequest&) = delete;

    SearcherQueryParam copy;
    PageVo vo;
};

/// Paging step 3: the answer's page numbers (absent ones as 0).
template <class PageVo>
void copyPageBack(const PageVo& vo, SearcherQueryParam& page)
{
    page.pageNo = vo.pageNo ? *vo.pageNo : 0;
    page.pageSize = vo.pageSize ? *vo.pageSize : 0;
    page.totalCount = vo.totalCount ? *vo.totalCount : 0;
    page.totalPages = vo.totalPages ? *vo.totalPages : 0;
}

/// Paging step 4: an empty list has no page.
inline void applyEmptyPageRule(SearcherQueryParam& page)
{
    if (page.totalCount == 0) {
        page.pageNo = 0;
        page.totalPages = 0;
    }
}

/// Answer texts handed out as they were received (UTF-8, not escaped).
inline std::string receivedText(const char* text)
{
    return qk::toStdString(text);
}

/// Stores the bytes of a file that came in an answer under a name taken from
/// the answer (a record text, decoded first) in the folder of the kind; path
/// gets what the store then reports for the name, as record text. Without a
/// store, or when the name is not one plain file name, nothing is written
/// and path keeps its value.
void storeAnswerFile(const CallContext& context, const unsigned char* bytes, int size, const std::string& name,
                     SavedFileKind kind, std::string& path);
/// The same for an answer's base64 field; nothing happens when it is absent.
template <class Binary>
void storeAnswerFile(const CallContext& context, const Binary* file, const std::string& name, SavedFileKind kind,
                     std::string& path)
{
    if (file)
        storeAnswerFile(context, file->__ptr, file->__size, name, kind, path);
}

} // namespace qk::calls
