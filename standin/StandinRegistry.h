#pragma once
// Registration of the services that the stand-in server answers. Each
// service's handlers live in their own file under standin/handlers/, which
// defines the operations of the generated <Binding>Service class and
// registers the class on its endpoint path:
//
//   #include "UserInfoServiceServer.h"
//   #include "standin/HandlerSupport.h"
//   QK_STANDIN_SERVICE(UserInfoService::UserInfoServiceSoap11BindingService,
//                      UserInfoService::serviceDescription,
//                      "/hr/services/UserInfoService")
//   int UserInfoService::UserInfoServiceSoap11BindingService::getUserCredits(...)
//   { ... qk::standin::scalar(...) ... }
//
// Operations a file does not define answer with a fault; a request for an
// operation the service does not have gets a Client fault.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QString>

#include "soap/common/Binding.h"
#include "standin/RequestAnswers.h"
#include "stdsoap2.h"

class QSqlDatabase;

namespace qk::standin {

/// Answers one whole HTTP request (as it arrived) with a service's
/// skeleton: the answer's bytes, HTTP status line and header included.
using ServeFunction = std::function<std::string(const std::string& request, const qk::soap::BindingOptions&)>;

/// What the registry knows of a service beyond its path.
struct ServiceInfo
{
    std::string name;
    const qk::soap::ServiceDescription* description = nullptr;
    std::vector<std::string> operations; // every operation of its binding
};

class Registry
{
public:
    static Registry& instance();
    void add(const std::string& path, const std::string& name, ServeFunction serve);
    const ServeFunction* find(const std::string& path) const;
    std::map<std::string, std::string> paths() const; // path -> service name

    /// The service's description and operations, by path.
    void describe(const std::string& path, const ServiceInfo& info);
    std::map<std::string, ServiceInfo> services() const;
    /// Whether the service's binding has that operation.
    bool hasOperation(const std::string& service, const std::string& operation) const;

    /// Operations that a caller reaches before it logs in (login,
    /// registration, password help, the client switches): they need no
    /// session. Every other operation answers only a proven caller.
    void openBeforeLogin(const std::string& service, std::initializer_list<const char*> operations);
    bool isOpenBeforeLogin(const std::string& service, const std::string& operation) const;
    std::set<std::string> openBeforeLogin(const std::string& service) const;

private:
    struct Entry
    {
        std::string name;
        ServeFunction serve;
    };
    std::map<std::string, Entry> m_entries;
    std::map<std::string, ServiceInfo> m_services;
    std::map<std::string, std::set<std::string>> m_operations; // by service name
    std::map<std::string, std::set<std::string>> m_open;
};

/// Serves the one request of a connection on a prepared context: reads the
/// envelope, hands the body to route (the binding's routeRequest) and
/// answers with the result or a fault that names what was wrong: a Client
/// fault for an unknown operation or a body that is not SOAP, VersionMismatch
/// for an envelope of another SOAP version.
int serveRequest(struct soap* soap, int (*route)(struct soap*));

/// serveRequest on a prepared context that reads the request from memory
/// and writes its answer there; returns the answer.
std::string serveBuffered(struct soap* soap, const std::string& request, int (*route)(struct soap*));

/// The stand-in's database: the calling thread's own connection to it
/// (requests are served on several threads at once, see StandinDb.h).
QSqlDatabase database();

/// The file server's folder (what clients upload, such as resume files to
/// import); empty when the server was started without one.
QString fileRoot();
void setFileRoot(const QString& folder);

/// The caller of a request (see HandlerSupport.h): the user its header
/// names, the session its cookie carries, and once admitted the proven
/// account.
struct RequestUser
{
    std::string headerNamespace;
    std::string service;
    QString name;                         // the header's name; after admitCaller the proven account or empty
    QString session;                      // the session cookie's value
    QString issued;                       // a session this request issued (login), for its answer's cookie
    QString device;                       // the device mark cookie's value
    QString issuedDevice;                 // a device mark this request issued (a right login), for its answer's cookie
    QString ifNoneMatch;                  // the request's If-None-Match field: the tags of what the caller holds
    QString acceptIm;                     // the request's A-IM field: the forms of an answer the caller takes
    QString requestKey;                   // the request's Idempotency-Key field: the same write tried again carries it
    bool proven = false;                  // admitted to an operation by its session (not one open before login)
    const std::string* request = nullptr; // the whole request as it arrived
    std::string replay;                   // the answer this request had before (RequestAnswers.h)
    int (*nextParseHeader)(struct soap*, const char*, const char*) = nullptr;
};

/// Makes the context note the user-name header and the session cookie of
/// the request it reads.
void watchRequestUser(struct soap* soap, RequestUser* user);

/// Admits the request to its operation (the body's element, or the SOAP
/// action of an empty body): an operation open before login always, with
/// the caller proven or nobody; any other of the binding only when the
/// request's session is live and its header, if any, names the session's
/// account. Otherwise sets a Client fault and returns false. A request for
/// no operation of the binding goes on to get the dispatch's own fault.
bool admitCaller(struct soap* soap);

/// The answer with the session cookie of a login added to its HTTP header
/// (and the device mark cookie, when one was issued).
std::string withSessionCookie(std::string answer, const QString& session, const QString& device = QString());

template <class Service>
struct Registration
{
    Registration(const qk::soap::ServiceDescription& (*description)(), const char* path)
    {
        Registry::instance().add(path, description().name,
                                 [description](const std::string& request, const qk::soap::BindingOptions& options) {
                                     // Each serving thread keeps its context of the service: a
                                     // context is large, and serveBuffered empties it after
                                     // every request.
                                     thread_local std::unique_ptr<Service> kept;
                                     if (!kept)
                                         kept.reset(new Service);
                                     Service& service = *kept;
                                     qk::soap::prepareBinding(&service, description(), options);
                                     // Answers carry no request key: their bytes need no digest.
                                     service.fpreparesend = nullptr;
                                     RequestUser user;
                                     user.headerNamespace = options.headerNamespace;
                                     user.service = description().name;
                                     watchRequestUser(&service, &user);
                                     service.recv_timeout = 10;
                                     service.send_timeout = 10;
                                     user.request = &request;
                                     std::string answer = serveBuffered(&service, request, [](struct soap* soap) {
                                         if (!admitCaller(soap))
                                             return soap->error;
                                         // The same write tried again: its first answer, nothing done twice.
                                         if (takeKeptAnswer(soap))
                                             return int(SOAP_OK);
                                         return routeRequest(static_cast<Service*>(soap));
                                     });
                                     if (!user.replay.empty())
                                         answer = std::move(user.replay);
                                     else if (!user.issued.isEmpty() || !user.issuedDevice.isEmpty())
                                         answer = withSessionCookie(std::move(answer), user.issued, user.issuedDevice);
                                     else
                                         keepAnswerOf(&service, answer);
                                     // The kept context goes back to its own header parser.
                                     service.fparsehdr = user.nextParseHeader;
                                     service.user = nullptr;
                                     return answer;
                                 });
        ServiceInfo info;
        info.name = description().name;
        info.description = &description();
        for (const char* const* op = operationNames(static_cast<const Service*>(nullptr)); op && *op; ++op)
            info.operations.push_back(*op);
        Registry::instance().describe(path, info);
    }
};

} // namespace qk::standin

#define QK_STANDIN_CAT2(a, b) a##b
#define QK_STANDIN_CAT(a, b) QK_STANDIN_CAT2(a, b)
#define QK_STANDIN_SERVICE(ServiceClass, descriptionFunction, path)                                                    \
    static ::qk::standin::Registration<ServiceClass> QK_STANDIN_CAT(qkStandinRegistration,                             \
                                                                    __LINE__)(&descriptionFunction, path);

namespace qk::standin {
struct OpenBeforeLogin
{
    OpenBeforeLogin(const qk::soap::ServiceDescription& (*description)(), std::initializer_list<const char*> operations)
    {
        Registry::instance().openBeforeLogin(description().name, operations);
    }
};
} // namespace qk::standin

/// The operations of a service that answer before login (no session).
#define QK_STANDIN_OPEN_BEFORE_LOGIN(descriptionFunction, ...)                                                         \
    static ::qk::standin::OpenBeforeLogin QK_STANDIN_CAT(qkStandinOpen, __LINE__)(&descriptionFunction, {__VA_ARGS__});
