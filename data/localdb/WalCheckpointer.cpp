#include "data/localdb/WalCheckpointer.h"

#include <sqlite3.h>
#include "platform/StepTrace.h"

namespace localdb {

WalCheckpointer::WalCheckpointer() : m_thread([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void WalCheckpointer::setPath(const QString& path)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy; });
    if (path == m_path)
        return;
    m_path = path;
    m_due = false;
    // Closed here, not on the thread, so that the old file is let go of
    // before the caller goes on with it.
    if (m_handle) {
        sqlite3_close_v2(m_handle);
        m_handle = nullptr;
    }
}

void WalCheckpointer::attach(sqlite3* connection)
{
    if (connection)
        sqlite3_wal_hook(connection, &WalCheckpointer::walHook, this);
}

int WalCheckpointer::walHook(void* self, sqlite3* connection, const char* schema, int pages)
{
    auto* me = static_cast<WalCheckpointer*>(self);
    if (pages >= kMostPages) {
        // What SQLite's own hook does; a copy that could not be made is
        // tried again at the next commit.
        qk::stepTrace("wal: commit copies itself");
        sqlite3_wal_checkpoint_v2(connection, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        qk::stepTrace("wal: copied");
        return SQLITE_OK;
    }
    if (pages >= kPages) {
        {
            std::lock_guard<std::mutex> lock(me->m_mutex);
            me->m_due = true;
        }
        me->m_changed.notify_all();
    }
    return SQLITE_OK;
}

void WalCheckpointer::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_due; });
        if (m_stopping)
            break;
        m_due = false;
        if (m_path.isEmpty())
            continue;
        m_busy = true;
        if (!m_handle) {
            const QByteArray path = m_path.toUtf8();
            // The connection finds the log on its first reading; a
            // checkpoint before that copies nothing.
            if (sqlite3_open_v2(path.constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
                || sqlite3_exec(m_handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr)
                       != SQLITE_OK) {
                sqlite3_close_v2(m_handle);
                m_handle = nullptr;
            }
        }
        sqlite3* handle = m_handle;
        lock.unlock();
        // Passive: never waits for the writers or readers of the file; what
        // is left goes with the next copy.
        if (handle
            && sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
            m_copies.fetch_add(1);
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
    if (m_handle) {
        sqlite3_close_v2(m_handle);
        m_handle = nullptr;
    }
}

} // namespace localdb
