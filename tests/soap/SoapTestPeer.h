#pragma once
// A recording HTTP peer on 127.0.0.1 for single-call SOAP tests: it answers
// every request with a canned reply and keeps what it received.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qk::test {

class SoapTestPeer
{
public:
    enum class Mode {
        Answer,   // send the canned reply
        Close,    // read the request, then close without a reply
        Silent,   // read the request and never answer (until stopped or
                  // another mode or reply is set)
        RawReply, // send rawReply bytes as they stand (no HTTP framing added)
        Trickle,  // send the canned reply one byte at a time, a pause between
                  // bytes, so that no single read waits long (until stopped)
    };

    struct Request
    {
        std::string requestLine; // "POST /path HTTP/1.1"
        std::string headers;     // all header lines
        std::string body;
        std::string path() const;
        std::string header(const std::string& name) const; // case-insensitive
    };

    SoapTestPeer();
    ~SoapTestPeer();
    SoapTestPeer(const SoapTestPeer&) = delete;
    SoapTestPeer& operator=(const SoapTestPeer&) = delete;

    int port() const { return m_port; }
    /// "http://127.0.0.1:<port><path>"
    std::string url(const std::string& path = "/services/Test") const;

    /// Canned reply: HTTP status, content type and body.
    void setReply(const std::string& body, int status = 200,
                  const std::string& contentType = "text/xml; charset=utf-8");
    /// A complete SOAP envelope (1.1 or 1.2) around the given body content.
    static std::string envelope(const std::string& bodyContent, int soapVersion = 1,
                                const std::string& extraNamespaces = std::string(),
                                const std::string& header = std::string());
    /// The platform's refusal with its reason: a Receiver (1.2) or Server
    /// (1.1) fault, in the SOAP version of the service's answers.
    static std::string refusal(const std::string& reason, int soapVersion = 1);
    void setRawReply(const std::string& bytes);
    void setMode(Mode mode);
    /// Pause between two bytes of a trickled reply.
    void setTrickleInterval(int milliseconds);

    std::vector<Request> requests() const;
    Request lastRequest() const; // empty when none arrived
    void clearRequests();

private:
    void run();
    void serve(int fd);

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<Request> m_requests;
    std::string m_body;
    int m_status = 200;
    std::string m_contentType = "text/xml; charset=utf-8";
    std::string m_raw;
    Mode m_mode = Mode::Answer;
    int m_trickleMs = 200;
};

} // namespace qk::test
