#include "standin/StandinServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "standin/StandinRegistry.h"

namespace qk::standin {
namespace {

const char* const kSoap12Envelope = "http://www.w3.org/2003/05/soap-envelope";

void sendAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

void reply(int fd, int status, const char* reason, const std::string& body)
{
    sendAll(fd, "HTTP/1.1 " + std::to_string(status) + " " + reason
                    + "\r\n"
                      "Content-Type: text/plain; charset=utf-8\r\n"
                      "Content-Length: "
                    + std::to_string(body.size())
                    + "\r\n"
                      "Connection: close\r\n\r\n"
                    + body);
}

// Looks at the request line without consuming it, so the service's own
// skeleton reads the whole request. Empty on time-out or a bad line.
std::string peekRequestLine(int fd)
{
    char buf[4096];
    for (int waited = 0; waited < 10000; waited += 20) {
        ssize_t n = ::recv(fd, buf, sizeof buf, MSG_PEEK);
        if (n <= 0)
            return std::string();
        std::string text(buf, size_t(n));
        auto eol = text.find("\r\n");
        if (eol != std::string::npos)
            return text.substr(0, eol);
        if (size_t(n) == sizeof buf)
            return std::string();
        ::usleep(20 * 1000); // the rest of the line is still on its way
    }
    return std::string();
}

QString g_fileRoot;
} // namespace

QString fileRoot()
{
    return g_fileRoot;
}
void setFileRoot(const QString& folder)
{
    g_fileRoot = folder;
}

StandinServer::StandinServer(const qk::soap::BindingOptions& options) : m_options(options) {}

StandinServer::~StandinServer()
{
    if (m_listen >= 0)
        ::close(m_listen);
}

bool StandinServer::listen(int port, QString* error)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(port));
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
        || ::listen(m_listen, 64) != 0) {
        if (error)
            *error = QString::fromUtf8("cannot listen on 127.0.0.1:%1: %2")
                         .arg(port)
                         .arg(QString::fromUtf8(std::strerror(errno)));
        return false;
    }
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    return true;
}

void StandinServer::run()
{
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0)
            continue;
        int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            continue;
        serveConnection(fd);
    }
}

void StandinServer::serveConnection(int fd)
{
    std::string line = peekRequestLine(fd);
    auto a = line.find(' ');
    auto b = line.find(' ', a == std::string::npos ? 0 : a + 1);
    if (a == std::string::npos || b == std::string::npos) {
        ::close(fd);
        return;
    }
    std::string method = line.substr(0, a);
    std::string path = line.substr(a + 1, b - a - 1);
    auto q = path.find('?');
    if (q != std::string::npos)
        path.erase(q);
    if (const ServeFunction* serve = Registry::instance().find(path)) {
        (*serve)(fd, m_options); // the skeleton closes the socket
        return;
    }
    if (method == "GET" && path == "/") {
        std::string list = "stand-in platform server\n";
        for (const auto& e : Registry::instance().paths())
            list += e.first + " " + e.second + "\n";
        reply(fd, 200, "OK", list);
    } else {
        reply(fd, 404, "Not Found", "no service at " + path + "\n");
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

int serveRequest(struct soap* soap, int (*route)(struct soap*))
{
    soap_begin(soap);
    if (soap_begin_recv(soap) || soap_envelope_begin_in(soap) || soap_recv_header(soap) || soap_body_begin_in(soap)) {
        // The runtime leaves a body that is no envelope of this binding's SOAP
        // version to the application (an HTTP status above SOAP_STOP) and
        // would close without an answer.
        if (soap->error >= SOAP_STOP) {
            // Answer in the binding's own SOAP version, whatever came in.
            const ::Namespace* table = soap->local_namespaces ? soap->local_namespaces : soap->namespaces;
            soap->version = table && table[0].ns && std::strcmp(table[0].ns, kSoap12Envelope) == 0 ? 2 : 1;
            const char* colon = std::strchr(soap->tag, ':');
            const char* local = colon ? colon + 1 : soap->tag;
            if (std::strcmp(local, "Envelope") == 0)
                soap->error = SOAP_VERSIONMISMATCH;
            else
                soap_sender_fault(soap, "The request is not a SOAP envelope", nullptr);
        }
        return soap_send_fault(soap);
    }
    if (route(soap) == SOAP_OK || soap->error == SOAP_OK || soap->error >= SOAP_STOP)
        return SOAP_OK;
    if (soap->error == SOAP_NO_METHOD && !*soap->tag) {
        // An empty body: say which SOAP action has no operation.
        const std::string why = std::string("No operation without a request element for SOAP action \"")
                                + (soap->action ? soap->action : "") + "\"";
        soap_sender_fault(soap, soap_strdup(soap, why.c_str()), nullptr);
    }
    return soap_send_fault(soap);
}

Registry& Registry::instance()
{
    static Registry registry;
    return registry;
}

void Registry::add(const std::string& path, const std::string& name, ServeFunction serve)
{
    m_entries[path] = Entry{name, std::move(serve)};
}

const ServeFunction* Registry::find(const std::string& path) const
{
    auto it = m_entries.find(path);
    return it == m_entries.end() ? nullptr : &it->second.serve;
}

std::map<std::string, std::string> Registry::paths() const
{
    std::map<std::string, std::string> out;
    for (const auto& e : m_entries)
        out[e.first] = e.second.name;
    return out;
}

} // namespace qk::standin
