#pragma once
// The stand-in platform server: every registered service on its endpoint
// path, on one loopback port, one request at a time.

#include <QString>
#include <atomic>

#include "soap/common/Binding.h"

namespace qk::standin {

class StandinServer
{
public:
    explicit StandinServer(const qk::soap::BindingOptions& options);
    ~StandinServer();

    /// Binds 127.0.0.1:port (0 picks a free port). False with a message on failure.
    bool listen(int port, QString* error);
    int port() const { return m_port; }
    /// Serves until stop() is called (from a signal handler or another thread).
    void run();
    void stop() { m_stop = true; }

private:
    void serveConnection(int socket);

    qk::soap::BindingOptions m_options;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
};

} // namespace qk::standin
