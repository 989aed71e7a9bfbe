/*
 * Accepts, serves and cleans up on a single service object in a background thread, so requests
 * share that object's state instead of working on copies. The port is fixed before the constructor
 * returns.
 */
#pragma once
// Runs a generated service skeleton on 127.0.0.1 (ephemeral port) in a
// thread, one request after another, until destroyed.

#include <atomic>
#include <string>
#include <thread>

#include "soap/common/Binding.h"
#include "stdsoap2.h"

namespace qk::test {

template <class Service>
class SampleServer
{
public:
    explicit SampleServer(const qk::soap::ServiceDescription& description)
    {
        qk::soap::prepareBinding(&m_master, description);
        m_master.bind_flags = SO_REUSEADDR;
        m_master.accept_timeout = -100000; // 100 ms, to notice the stop flag
        // Positive values are seconds: a client that stalls holds a read or write for 5 s, not
        // forever, so the destructor's join can end.
        m_master.recv_timeout = m_master.send_timeout = 5;
        // After a failed bind the port stays 0 and no thread starts, hence the joinable() test in
        // the destructor.
        if (!soap_valid_socket(m_master.bind("127.0.0.1", 0, 16)))
            return;
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        ::getsockname(m_master.master, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
        m_thread = std::thread([this] {
            while (!m_stop) {
                if (!soap_valid_socket(m_master.accept()))
                    continue;
                m_master.serve();
                // Frees the data of this request, which would otherwise pile up on the shared
                // object.
                m_master.destroy();
            }
        });
    }
    ~SampleServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int port() const { return m_port; }
    std::string url(const std::string& path = "/services/Sample") const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    Service m_master;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace qk::test
