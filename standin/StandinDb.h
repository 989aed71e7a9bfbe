#pragma once
// The stand-in server's own SQLite file: created from the SQL scripts under
// standin/sql/ (schema and seed data, in file-name order) when it is new.
//
// Requests are served by several threads at once. Each thread has its own
// connection to the file (WAL, so readers never wait for the writer) and
// its own prepared statements. A request runs in a RequestScope: it reads
// in a transaction of its own, alongside other readers; the first statement
// that writes makes it the one writer (one at a time, in the order they
// come), and the whole request commits at its end. A request whose reads
// may have missed a write committed meanwhile (by another request, or by
// another program such as the file server) is told to run again as a
// writer from the start (conflicted()), so every request sees and leaves
// the data as if requests had been served one after another. Its answer
// goes only once commit() said the request's writes are kept.

#include <QString>

#include <functional>

class QByteArray;
class QSqlQuery;
struct sqlite3_stmt;

namespace qk::standin {

/// Opens (and when new, creates and seeds) the database file on the calling
/// thread; other threads connect to the same file on first use. False with
/// a message on failure.
bool openDatabase(const QString& path, QString* error);
/// Closes the calling thread's connection and forgets the file.
void closeDatabase();
/// Closes the calling thread's connection (a serving thread before it ends).
void closeThreadDatabase();

/// An interview time as the platform keeps it, "yyyy-MM-dd hh:mm" (with
/// ":ss" when seconds came), so that times sort and compare as they fall
/// whatever digits the recruiter typed ("9:30" before "14:30"); a text that
/// names no time of day (a date alone, anything else) is kept as it came.
QString keptInterviewTime(const QString& time);

/// The calling thread's statement of that text, prepared on first use and
/// kept until its connection closes (HandlerSupport's Statement uses it);
/// null when it does not prepare or too many texts are kept already.
QSqlQuery* preparedStatement(const QString& sql);

/// The calling thread's SQLite statement of that text for reading, prepared
/// on first use and kept until its connection closes, reset and ready to
/// bind; null when it does not prepare, would write or the request must run
/// again (HandlerSupport's Rows uses it). While the kept one is being read,
/// a statement of its own, which the caller finalizes (*own set). Reading
/// straight from SQLite spares a large list the driver's per-row work.
sqlite3_stmt* preparedRead(const QByteArray& sql, bool* own);

/// Whether a prepared statement may run now: inside a request, one that
/// writes first makes the request the writer. False when the request must
/// run again (its reads may be out of date); nothing more of it runs then.
bool mayRun(const QSqlQuery& prepared);
/// What mayRun does for a statement that writes (a transaction about to
/// begin). Always true outside a request.
bool beginWriting();
/// After a statement that failed: when SQLite refused its write because
/// another program (the file server) wrote to the file since the request
/// began reading, the request must run again as a writer (conflicted()).
void noteFailedStatement(const QSqlQuery& query);

/// One request's use of the database on the calling thread (see above).
class RequestScope
{
public:
    /// asWriter: the writer from the start (a request that runs again).
    explicit RequestScope(bool asWriter);
    ~RequestScope();
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;

    /// Whether the request met a write committed after it began reading:
    /// nothing it did was kept, and it must run again as a writer.
    bool conflicted() const;
    /// Ends the request's transaction: true when what it wrote is kept (or
    /// it wrote nothing). False when the file refused the commit (a full
    /// disk): nothing of it is kept, and its answer must not go.
    bool commit();
};

/// Inside a request: what to undo outside the database (a session issued
/// in memory) when the request's writes are not kept, rolled back or run
/// again. Nothing outside a request.
void onRollback(std::function<void()> undo);
/// Inside a request: what to do outside the database only once the
/// request's writes are kept (sessions a login ends to make room), run in
/// order right after the commit; dropped when they are not kept. Outside a
/// request it runs at once.
void onCommit(std::function<void()> done);
/// Whether the current request has written to the database (it became the
/// writer).
bool requestWrites();
/// How many requests have become the writer so far (tests read it).
quint64 writingRequests();

} // namespace qk::standin
