#pragma once
// The stand-in platform server: every registered service on its endpoint
// path, on one loopback port, many callers at once.
//
// One thread takes connections and moves bytes: it reads each request
// whole (within time limits) and writes each answer, never waiting for any
// one caller. A bounded pool of serving threads runs the requests that
// have arrived, each with its own database connection (see StandinDb.h),
// so a slow or silent caller holds nothing but its own connection.
//
// Held connections and large bodies cannot keep others out: a new caller
// is always taken, and when one address, or all callers together, hold as
// many connections as allowed, the connection of theirs that has been
// silent longest is closed to make room; when the requests on their way in
// hold more bytes than allowed together, the largest is refused.

#include <QString>

#include <atomic>
#include <cstddef>

#include "soap/common/Binding.h"

namespace qk::standin {

struct ServerLimits
{
    int workers = 0;                // serving threads; 0: by the machine's cores (4 to 8)
    int headerSeconds = 10;         // a request's header must have arrived within this
    int requestSeconds = 30;        // ... the whole request within this
    int idleSeconds = 10;           // ... and without a pause longer than this
    int answerSeconds = 30;         // a caller must take some of its answer within this
    int maxConnections = 512;       // all callers together
    int maxClientConnections = 128; // from one address
    std::size_t maxHeaderBytes = 64 * 1024;
    // The largest request a client sends: a 10 MB resume file as base64
    // with its record. A longer one is refused before its body is read.
    std::size_t maxRequestBytes = 16 * 1024 * 1024;
    std::size_t maxBufferedBytes = 64 * 1024 * 1024; // requests arriving or served, together
    std::size_t readBytesPerTurn = 1024 * 1024;      // from one caller before the others' turn
};

class StandinServer
{
public:
    explicit StandinServer(const qk::soap::BindingOptions& options, const ServerLimits& limits = ServerLimits());
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    /// Binds 127.0.0.1:port (0 picks a free port). False with a message on failure.
    bool listen(int port, QString* error);
    int port() const { return m_port; }
    /// Serves until stop() is called (from a signal handler or another
    /// thread); the serving threads start and end with it.
    void run();
    void stop() { m_stop = true; }

private:
    qk::soap::BindingOptions m_options;
    ServerLimits m_limits;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
};

/// The answer of the server to one whole HTTP request (request line,
/// header and body) for that path, as the serving threads make it.
std::string answerRequest(const std::string& method, const std::string& path, const std::string& request,
                          const qk::soap::BindingOptions& options);

} // namespace qk::standin
