#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "data/localdb/LocalDbOpt.h"
#include "data/localdb/WalCheckpointer.h"
#include "tests/support/TempAppDir.h"

namespace {

// How many frames of the log are copied into the file: the wal-index's
// "nBackfill" (after its two 48-byte headers, in the machine's byte order).
quint32 framesCopied(const QString& path)
{
    QFile shm(path + QStringLiteral("-shm"));
    if (!shm.open(QIODevice::ReadOnly) || !shm.seek(96))
        return 0;
    quint32 n = 0;
    const QByteArray bytes = shm.read(4);
    if (bytes.size() == 4)
        std::memcpy(&n, bytes.constData(), 4);
    return n;
}

int logFrames(const QString& path, int pageSize)
{
    const qint64 size = QFileInfo(path + QStringLiteral("-wal")).size();
    return size > 32 ? int((size - 32) / (pageSize + 24)) : 0;
}

// One transaction writing about `pages` new pages.
bool writePages(sqlite3* db, int pages)
{
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t (x) VALUES (zeroblob(400))", -1, &st, nullptr);
    bool ok = st != nullptr;
    for (int i = 0; ok && i < pages; ++i) {
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

// Whether any of this process's open files is `path`.
bool processHolds(const QString& path)
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == path)
            return true;
    return false;
}

} // namespace

// A connection attached to the checkpointer never copies its log on
// commit while the log is short: the checkpointer's thread does. Without
// that thread (no file for it) a committing connection copies once the log
// reaches the bound, so the log never grows without end. Letting go of the
// file closes the thread's connection.
TEST(WalCheckpointer, CopiesTheLogOffTheCommittingThreadAndKeepsItBounded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QFileInfo(dir.filePath(QStringLiteral("wal.db"))).absoluteFilePath();
    const int pageSize = 512;
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer,
                           "PRAGMA page_size=512; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                           "CREATE TABLE t (x BLOB)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        localdb::WalCheckpointer checkpointer;
        checkpointer.attach(writer);

        // No file for the thread: nothing is copied below the bound...
        for (int written = 0; written < localdb::WalCheckpointer::kMostPages - 2 * localdb::WalCheckpointer::kPages;
             written += localdb::WalCheckpointer::kPages)
            ASSERT_TRUE(writePages(writer, localdb::WalCheckpointer::kPages));
        EXPECT_EQ(framesCopied(path), 0u);
        EXPECT_GT(logFrames(path, pageSize), localdb::WalCheckpointer::kPages);
        EXPECT_EQ(checkpointer.copies(), 0);
        // ...and the commit that reaches it copies the log itself.
        for (int i = 0; i < 4 && framesCopied(path) == 0; ++i)
            ASSERT_TRUE(writePages(writer, localdb::WalCheckpointer::kPages));
        EXPECT_GT(framesCopied(path), 0u);
        EXPECT_LE(logFrames(path, pageSize),
                  localdb::WalCheckpointer::kMostPages + 2 * localdb::WalCheckpointer::kPages);

        // With the file: the thread copies what the commits leave.
        checkpointer.setPath(path);
        ASSERT_TRUE(writePages(writer, 2 * localdb::WalCheckpointer::kPages));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (checkpointer.copies() == 0 && std::chrono::steady_clock::now() < deadline)
            QThread::msleep(5);
        EXPECT_GE(checkpointer.copies(), 1);
        EXPECT_GT(framesCopied(path), 0u);
        EXPECT_TRUE(processHolds(path)); // the writer's and the thread's

        checkpointer.setPath(QString());
    }
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(writer, "SELECT count(*) FROM t", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_GT(sqlite3_column_int(count, 0), localdb::WalCheckpointer::kMostPages);
    sqlite3_finalize(count);
    sqlite3_close(writer);
    EXPECT_FALSE(processHolds(path));
}

// The database object's connections use it: a long run of writes leaves
// the copying to the thread, and closing the object lets go of the file.
TEST(WalCheckpointer, TheDatabaseObjectLetsGoOfItsFileOnClose)
{
    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild(QStringLiteral("qk_db_local.db")));
    const QString path = QFileInfo(dir.filePath(QStringLiteral("qk_db_local.db"))).absoluteFilePath();
    LocalDbOpt db;
    ASSERT_TRUE(db.openFile(path));
    ASSERT_TRUE(db.execSql(QStringLiteral("CREATE TABLE scratch (x BLOB)"), {}));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(db.beginTransaction());
        for (int j = 0; j < 1200; ++j)
            ASSERT_TRUE(db.execSql(QStringLiteral("INSERT INTO scratch (x) VALUES (zeroblob(4000))"), {}));
        ASSERT_TRUE(db.commit());
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (framesCopied(path) == 0 && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(5);
    EXPECT_GT(framesCopied(path), 0u);
    db.close();
    EXPECT_FALSE(processHolds(path));
}

// Closing the database object leaves the whole database in its file, even
// while another thread still holds a connection to it: the log is copied
// in and emptied, so the file copied alone (or beside some other log)
// still has the rows written last.
TEST(WalCheckpointer, ClosingLeavesTheWholeDatabaseInTheFile)
{
    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild(QStringLiteral("qk_db_local.db")));
    const QString path = QFileInfo(dir.filePath(QStringLiteral("qk_db_local.db"))).absoluteFilePath();
    LocalDbOpt db;
    ASSERT_TRUE(db.openFile(path));
    ASSERT_TRUE(db.execSql(QStringLiteral("CREATE TABLE scratch (x TEXT)"), {}));
    ASSERT_TRUE(db.execSql(QStringLiteral("INSERT INTO scratch VALUES ('main')"), {}));
    std::mutex m;
    std::condition_variable cv;
    bool written = false, closed = false;
    std::thread worker([&] {
        const bool ok = db.execSql(QStringLiteral("INSERT INTO scratch VALUES ('worker')"), {});
        std::unique_lock<std::mutex> lock(m);
        written = true;
        cv.notify_all();
        cv.wait(lock, [&] { return closed; });
        EXPECT_TRUE(ok);
    });
    {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return written; });
    }
    db.close();
    // The worker's connection is still open: copy the file alone.
    const QString copy = dir.filePath(QStringLiteral("copy.db"));
    ASSERT_TRUE(QFile::copy(path, copy));
    {
        std::lock_guard<std::mutex> lock(m);
        closed = true;
        cv.notify_all();
    }
    worker.join();
    EXPECT_EQ(0, QFileInfo(path + QStringLiteral("-wal")).size());
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(copy.toUtf8().constData(), &reader), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT group_concat(x, ',') FROM scratch", -1, &rows, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(rows), SQLITE_ROW);
    EXPECT_STREQ("main,worker", reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
    sqlite3_finalize(rows);
    sqlite3_close(reader);
}
