/*
 * Plays the server side of HTTP for SOAP client tests: one background thread takes a connection,
 * reads a request, records it and then answers, stalls or hangs up as the current mode says. The
 * test thread sets reply and mode and reads the recorded requests while that thread runs, so both
 * go through m_lock. m_wake cuts short the waits of a connection that is being held open.
 * Connections are served strictly in turn, so a held one keeps later clients waiting in the listen
 * queue.
 */
#include "SoapTestPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace qk::test {
namespace {

std::string lower(std::string s)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

const char* reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 202: return "Accepted";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

void sendAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has gone into an error return; without it SIGPIPE could end the whole test process.
        ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

} // namespace

std::string SoapTestPeer::Request::path() const
{
    auto a = requestLine.find(' ');
    auto b = requestLine.find(' ', a + 1);
    if (a == std::string::npos || b == std::string::npos)
        return std::string();
    // The target is what stands between the first two spaces: "POST /a HTTP/1.1" has them at 4 and
    // 7, which gives "/a". A line with fewer than two spaces gives an empty string.
    return requestLine.substr(a + 1, b - a - 1);
}

std::string SoapTestPeer::Request::header(const std::string& name) const
{
    const std::string key = lower(name) + ":";
    size_t pos = 0;
    while (pos < headers.size()) {
        size_t end = headers.find("\r\n", pos);
        if (end == std::string::npos)
            end = headers.size();
        std::string line = headers.substr(pos, end - pos);
        // The colon is part of the key, so "Content" does not match "Content-Type: text/xml". The
        // first matching field wins, and an empty field gives the same empty string as an absent
        // one.
        if (lower(line.substr(0, key.size())) == key) {
            std::string v = line.substr(key.size());
            v.erase(0, v.find_first_not_of(" \t"));
            return v;
        }
        pos = end + 2;
    }
    return std::string();
}

SoapTestPeer::SoapTestPeer()
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listen < 0)
        throw std::runtime_error("socket failed");
    int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname() below reads back which one it was.
    addr.sin_port = 0;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 16) != 0)
        throw std::runtime_error("bind/listen failed");
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Started last, once the socket listens and the port is stored. A client may connect at once,
    // since the listen queue holds it until the thread gets there.
    m_thread = std::thread([this] { run(); });
}

SoapTestPeer::~SoapTestPeer()
{
    m_stop = true;
    m_wake.notify_all();
    // The thread polls m_listen, so it has to end before the descriptor is closed.
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_listen);
}

std::string SoapTestPeer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void SoapTestPeer::setReply(const std::string& body, int status, const std::string& contentType)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_body = body;
    m_status = status;
    m_contentType = contentType;
    // Setting a reply also returns the peer to Answer, so a test that wants this reply trickled
    // calls setMode() after setReply().
    m_mode = Mode::Answer;
    m_wake.notify_all();
}

std::string SoapTestPeer::envelope(const std::string& bodyContent, int soapVersion, const std::string& extraNamespaces,
                                   const std::string& header)
{
    const char* env = soapVersion == 2 ? "http://www.w3.org/2003/05/soap-envelope"
                                       : "http://schemas.xmlsoap.org/soap/envelope/";
    // All parts are inserted as they are, without escaping: extraNamespaces holds complete xmlns
    // attributes and header a complete header element. The soapenv prefix is bound for either
    // version, so bodyContent can use it for both.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + "<soapenv:Envelope xmlns:soapenv=\"" + env + "\""
           + " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           + " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"" + (extraNamespaces.empty() ? "" : " ") + extraNamespaces
           + ">" + header + "<soapenv:Body>" + bodyContent + "</soapenv:Body></soapenv:Envelope>";
}

std::string SoapTestPeer::refusal(const std::string& reason, int soapVersion)
{
    // The two versions lay out a fault differently: nested Code and Reason elements in 1.2, plain
    // faultcode and faultstring in 1.1.
    if (soapVersion == 2)
        return envelope("<soapenv:Fault><soapenv:Code><soapenv:Value>soapenv:Receiver</soapenv:Value></soapenv:Code>"
                        "<soapenv:Reason><soapenv:Text xml:lang=\"zh\">"
                            + reason + "</soapenv:Text></soapenv:Reason></soapenv:Fault>",
                        2);
    return envelope("<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>" + reason
                    + "</faultstring></soapenv:Fault>");
}

void SoapTestPeer::setRawReply(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_raw = bytes;
    m_mode = Mode::RawReply;
}

void SoapTestPeer::setMode(Mode mode)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_mode = mode;
    }
    m_wake.notify_all(); // a silent connection ends with its mode
}

void SoapTestPeer::setTrickleInterval(int milliseconds)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_trickleMs = milliseconds;
}

std::vector<SoapTestPeer::Request> SoapTestPeer::requests() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

SoapTestPeer::Request SoapTestPeer::lastRequest() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests.empty() ? Request() : m_requests.back();
}

void SoapTestPeer::clearRequests()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_requests.clear();
}

void SoapTestPeer::run()
{
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        // The 50 ms limit lets the loop see m_stop even when no client ever connects.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            continue;
        serve(fd);
        ::close(fd);
    }
}

// Reads one HTTP request (Content-Length or chunked body), records it and
// answers according to the mode.
void SoapTestPeer::serve(int fd)
{
    std::string data;
    auto readMore = [&]() {
        pollfd p{fd, POLLIN, 0};
        // Waits up to about 5 s for more bytes, in 50 ms slices so that a stop is noticed. False
        // means that the client closed, failed or stayed quiet, or that the peer is stopping.
        for (int waited = 0; waited < 5000 && !m_stop; waited += 50) {
            if (::poll(&p, 1, 50) > 0) {
                char buf[8192];
                ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n <= 0)
                    return false;
                data.append(buf, size_t(n));
                return true;
            }
        }
        return false;
    };
    size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
        if (!readMore())
            return;
    Request req;
    size_t firstEnd = data.find("\r\n");
    req.requestLine = data.substr(0, firstEnd);
    // The extra 2 keeps the line end of the last field, so every header line ends in CRLF.
    req.headers = data.substr(firstEnd + 2, headerEnd - firstEnd - 2 + 2);
    std::string rest = data.substr(headerEnd + 4);
    std::string length = req.header("Content-Length");
    if (!length.empty()) {
        size_t want = std::stoul(length);
        data = rest;
        // If the client stops early, the request is still recorded, with the part of the body that
        // came.
        while (data.size() < want)
            if (!readMore())
                break;
        req.body = data.substr(0, want);
    } else if (lower(req.header("Transfer-Encoding")).find("chunked") != std::string::npos) {
        data = rest;
        size_t pos = 0;
        for (;;) {
            size_t eol;
            while ((eol = data.find("\r\n", pos)) == std::string::npos)
                if (!readMore())
                    goto done;
            size_t size = std::stoul(data.substr(pos, eol - pos), nullptr, 16);
            // A chunk is complete with its size line, data and closing CRLF. For "5\r\nhello\r\n"
            // at pos 0, eol is 1, so 1+2+5+2 = 10 bytes are needed, the data starts at 3 and the
            // next chunk at 10.
            while (data.size() < eol + 2 + size + 2)
                if (!readMore())
                    goto done;
            if (size == 0)
                break;
            req.body += data.substr(eol + 2, size);
            pos = eol + 2 + size + 2;
        }
    }
done:
    Mode mode;
    std::string reply;
    int trickleMs;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Recorded before any answer goes out, so a client that has its reply finds its request in
        // requests(). Mode and reply are copied under the same lock; later setter calls do not
        // alter this answer.
        m_requests.push_back(req);
        mode = m_mode;
        trickleMs = m_trickleMs;
        if (mode == Mode::RawReply) {
            reply = m_raw;
        } else {
            reply = "HTTP/1.1 " + std::to_string(m_status) + " " + reason(m_status) + "\r\n"
                    + "Content-Type: " + m_contentType + "\r\n" + "Content-Length: " + std::to_string(m_body.size())
                    + "\r\n" + "Connection: close\r\n\r\n" + m_body;
        }
    }
    if (mode == Mode::Close)
        return;
    if (mode == Mode::Silent) {
        std::unique_lock<std::mutex> lock(m_lock);
        // The wait releases m_lock, so setters still get in. When it ends the connection is closed
        // without an answer, even if the new mode is Answer.
        m_wake.wait(lock, [this] { return m_stop.load() || m_mode != Mode::Silent; });
        return;
    }
    if (mode == Mode::Trickle) {
        // Ends when the reply is out, the client has gone or the peer stops.
        for (size_t i = 0; i < reply.size() && !m_stop; ++i) {
            if (::send(fd, reply.data() + i, 1, MSG_NOSIGNAL) != 1)
                return;
            std::unique_lock<std::mutex> lock(m_lock);
            // Only a stop shortens the pause between bytes; a wake-up from setReply() or setMode()
            // fails the predicate and the wait goes on.
            m_wake.wait_for(lock, std::chrono::milliseconds(trickleMs), [this] { return m_stop.load(); });
        }
        return;
    }
    sendAll(fd, reply);
    ::shutdown(fd, SHUT_WR);
}

} // namespace qk::test
