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
#include <map>
#include <memory>
#include <string>

#include <QString>

#include "soap/common/Binding.h"
#include "stdsoap2.h"

class QSqlDatabase;

namespace qk::standin {

/// Answers one whole HTTP request (as it arrived) with a service's
/// skeleton: the answer's bytes, HTTP status line and header included.
using ServeFunction = std::function<std::string(const std::string& request, const qk::soap::BindingOptions&)>;

class Registry
{
public:
    static Registry& instance();
    void add(const std::string& path, const std::string& name, ServeFunction serve);
    const ServeFunction* find(const std::string& path) const;
    std::map<std::string, std::string> paths() const; // path -> service name

private:
    struct Entry
    {
        std::string name;
        ServeFunction serve;
    };
    std::map<std::string, Entry> m_entries;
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

/// The user that a request's user-name header names (see HandlerSupport.h).
struct RequestUser
{
    std::string headerNamespace;
    QString name;
};

/// Makes the context note the user-name header of the request it reads.
void watchRequestUser(struct soap* soap, RequestUser* user);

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
                                     RequestUser user{options.headerNamespace, QString()};
                                     watchRequestUser(&service, &user);
                                     service.recv_timeout = 10;
                                     service.send_timeout = 10;
                                     std::string answer = serveBuffered(&service, request, [](struct soap* soap) {
                                         return routeRequest(static_cast<Service*>(soap));
                                     });
                                     service.user = nullptr;
                                     return answer;
                                 });
    }
};

} // namespace qk::standin

#define QK_STANDIN_CAT2(a, b) a##b
#define QK_STANDIN_CAT(a, b) QK_STANDIN_CAT2(a, b)
#define QK_STANDIN_SERVICE(ServiceClass, descriptionFunction, path)                                                    \
    static ::qk::standin::Registration<ServiceClass> QK_STANDIN_CAT(qkStandinRegistration,                             \
                                                                    __LINE__)(&descriptionFunction, path);
