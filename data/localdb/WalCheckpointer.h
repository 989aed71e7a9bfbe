#pragma once
// Copies the pages of a database's write-ahead log back into the file on a
// thread of its own. SQLite does that copy (and its fsync) on the thread
// whose commit made the log long enough, so a long run of writes (a first
// synchronisation) kept stopping for the disk; connections attached here
// only note that a copy is due.

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

namespace localdb {

class WalCheckpointer
{
public:
    /// A copy is due once the log holds this many pages (SQLite's own
    /// default); past kMostPages a commit copies itself, so the log stays
    /// bounded when this thread cannot keep up.
    static constexpr int kPages = 1000;
    static constexpr int kMostPages = 16 * kPages;

    WalCheckpointer();
    /// Finishes a copy under way, then stops.
    ~WalCheckpointer();

    /// The file copied from now on (empty: none). A copy of the previous
    /// file under way is finished first and its connection closed.
    void setPath(const QString& path);
    /// Commits on this connection (to the current file) leave the copy to
    /// this object's thread.
    void attach(sqlite3* connection);
    /// Copies done on the thread so far.
    int copies() const { return m_copies.load(); }

private:
    static int walHook(void* self, sqlite3* connection, const char* schema, int pages);
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    QString m_path;
    bool m_due = false;
    bool m_busy = false;
    bool m_stopping = false;
    sqlite3* m_handle = nullptr;
    std::atomic<int> m_copies{0};
    std::thread m_thread;
};

} // namespace localdb
