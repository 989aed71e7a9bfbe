#pragma once
// The stand-in server loop on a thread of the test program, with its own
// fresh database, serving the handlers that the test program registers.
// The database connection belongs to the serving thread.

#include <QString>
#include <QTemporaryDir>

#include <future>
#include <string>
#include <thread>

#include "soap/common/Binding.h"
#include "standin/StandinDb.h"
#include "standin/StandinServer.h"

namespace qk::test {

class InProcessStandin
{
public:
    explicit InProcessStandin(const qk::standin::ServerLimits& limits = qk::standin::ServerLimits())
        : m_server(qk::soap::defaultBindingOptions(), limits)
    {
        if (!m_server.listen(0, &m_error))
            return;
        std::promise<bool> opened;
        std::future<bool> ready = opened.get_future();
        m_loop = std::thread([this, &opened] {
            const bool ok = qk::standin::openDatabase(databasePath(), &m_error);
            opened.set_value(ok);
            if (ok)
                m_server.run();
            qk::standin::closeDatabase();
        });
        m_ok = ready.get();
    }
    ~InProcessStandin()
    {
        m_server.stop();
        if (m_loop.joinable())
            m_loop.join();
    }

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    int port() const { return m_server.port(); }
    QString databasePath() const { return m_dir.filePath(QStringLiteral("s.db")); }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port()) + path; }

private:
    QTemporaryDir m_dir;
    QString m_error;
    qk::standin::StandinServer m_server;
    std::thread m_loop;
    bool m_ok = false;
};

} // namespace qk::test
