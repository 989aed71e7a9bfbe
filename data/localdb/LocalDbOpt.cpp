#include "data/localdb/LocalDbOpt.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <functional>
#include <sqlite3.h>
#include <unordered_map>

#include "data/SharedHelpers.h"
#include "data/localdb/LocalDbPrivate.h"
#include "platform/AppDir.h"
#include "platform/PrivateFiles.h"

using namespace localdb;

namespace {

std::atomic<quint64> g_nextRegistryId{1};

// Each thread's connections, one per database object (by registry id). When
// the thread ends the holders close their connections.
struct ThreadConns
{
    ~ThreadConns();
    std::unordered_map<quint64, std::unique_ptr<ThreadConn>> map;
};
thread_local ThreadConns t_conns;
// Set once this thread's holders are gone (the main thread's go before the
// static objects, which may still close a database object): trivially
// destructible, so it can still be read then.
thread_local bool t_connsGone = false;

ThreadConns::~ThreadConns()
{
    t_connsGone = true;
    map.clear();
}

const char kMainConnection[] = "connSQLite";
const int kBusyTimeoutMs = 5000;

// SQLite's result code of this thread's last failed write, so that a caller
// can name its cause.
thread_local int t_lastFailure = 0;

void noteFailure(int code)
{
    if (code != 0 && code != SQLITE_DONE && code != SQLITE_ROW)
        t_lastFailure = code & 0xff;
}

// A full disk fails the growth of the write-ahead log or of its index as
// an I/O error (or a plain error, as the driver passes it on), not as
// SQLITE_FULL: with next to no room left beside the database, the disk is
// the cause.
void noteFullDisk(const QString& databasePath)
{
    constexpr qint64 kNearlyFull = 4 << 20;
    const int code = t_lastFailure;
    if (code == 0 || code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_FULL || databasePath.isEmpty())
        return;
    const QStorageInfo disk(QFileInfo(databasePath).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < kNearlyFull)
        t_lastFailure = SQLITE_FULL;
}

void noteFailure(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    noteFailure(ok ? code : SQLITE_ERROR);
}

void bindAll(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
}

} // namespace

// ---- helpers ----------------------------------------------------------------------

namespace localdb {

QString placeholders(int n)
{
    QString s;
    s.reserve(n * 3);
    for (int i = 0; i < n; ++i)
        s += (i ? QStringLiteral(",?") : QStringLiteral("?"));
    return s;
}

QStringList splitQuotedIds(const QString& list)
{
    QStringList ids;
    for (QString part : list.split(QLatin1Char(','))) {
        part = part.trimmed();
        if (part.size() >= 2 && part.startsWith(QLatin1Char('\'')) && part.endsWith(QLatin1Char('\'')))
            part = part.mid(1, part.size() - 2);
        if (!part.isEmpty())
            ids << part;
    }
    return ids;
}

QString likeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

InList::InList(const QStringList& items) : InList(items.toVector()) {}

InList::InList(const QVector<QString>& items)
{
    if (items.isEmpty())
        return;
    int n = 1;
    while (n < items.size())
        n *= 2;
    values.reserve(n);
    for (const QString& s : items)
        values << s;
    while (values.size() < n)
        values << items.last();
    marks = placeholders(n);
}

ThreadConn::~ThreadConn()
{
    qDeleteAll(statements);
    statements.clear();
    for (sqlite3_stmt* st : rowStatements)
        sqlite3_finalize(st);
    rowStatements.clear();
    delete query;
    delete model;
    if (db.isValid())
        db.close();
    db = QSqlDatabase();
    if (!name.isEmpty())
        QSqlDatabase::removeDatabase(name);
}

} // namespace localdb

// ---- SqlReplaceRow ------------------------------------------------------------------

// Values are kept as the UTF-8 bytes they are written as; an empty field is
// stored as empty text, never as NULL.
void SqlReplaceRow::setValue(const QString& column, const std::string& value)
{
    m_columns << column;
    m_values.emplace_back(value.data(), int(value.size()));
}

void SqlReplaceRow::setValue(const QString& column, const char* value)
{
    m_columns << column;
    m_values.emplace_back(value ? value : "");
}

void SqlReplaceRow::setValue(const QString& column, const QString& value)
{
    m_columns << column;
    m_values.push_back(value.toUtf8());
}

QVariantList SqlReplaceRow::values() const
{
    QVariantList out;
    for (const QByteArray& v : m_values)
        out << QString::fromUtf8(v);
    return out;
}

QString SqlReplaceRow::toSql() const
{
    if (m_columns.isEmpty())
        return QString();
    // The rows of a table mostly name the same columns in the same order
    // (a synchronisation writes thousands): the last text of each table is
    // kept.
    thread_local QHash<QString, QPair<QStringList, QString>> last;
    const auto known = last.constFind(m_table);
    if (known != last.cend() && known->first == m_columns)
        return known->second;
    // A search row keeps its row id when it is written again: the search's
    // memory is kept by row id, and ids that grew with every save would
    // outgrow it however few rows there are.
    const int keyAt = m_table == QLatin1String("JS_Resume_Simple") ? m_columns.indexOf(QStringLiteral("id")) : -1;
    // One buffer, no intermediate lists.
    QString sql;
    sql.reserve(80 + m_table.size() * 2 + m_columns.size() * 26);
    sql += QLatin1String("REPLACE INTO ");
    sql += m_table;
    sql += QLatin1String(" (");
    if (keyAt >= 0)
        sql += QLatin1String("rowid,");
    for (int i = 0; i < m_columns.size(); ++i) {
        if (i)
            sql += QLatin1Char(',');
        sql += QLatin1Char('"');
        sql += m_columns.at(i);
        sql += QLatin1Char('"');
    }
    sql += QLatin1String(") VALUES (");
    if (keyAt >= 0) {
        // Numbered, so that the key's value serves twice; no row yet gives
        // NULL, and SQLite gives a new id.
        sql += QStringLiteral("(SELECT rowid FROM %1 WHERE id = ?%2)").arg(m_table).arg(keyAt + 1);
        for (int i = 0; i < m_columns.size(); ++i)
            sql += QStringLiteral(",?%1").arg(i + 1);
    } else {
        for (int i = 0; i < m_columns.size(); ++i)
            sql += i ? QLatin1String(",?") : QLatin1String("?");
    }
    sql += QLatin1Char(')');
    last.insert(m_table, qMakePair(m_columns, sql));
    return sql;
}

// ---- connections ----------------------------------------------------------------------

ThreadConn* LocalDbOpt::Impl::conn()
{
    bool isOpen = false;
    quint64 generation = 0;
    {
        std::lock_guard<std::mutex> g(registry->m);
        isOpen = registry->open;
        generation = registry->generation;
    }
    if (t_connsGone)
        return nullptr;
    auto& conns = t_conns.map;
    auto it = conns.find(registry->id);
    if (!isOpen) {
        if (it != conns.end())
            conns.erase(it);
        return nullptr;
    }
    if (it != conns.end()) {
        if (it->second->generation == generation)
            return it->second.get();
        conns.erase(it);
    }
    int n = 0;
    {
        std::lock_guard<std::mutex> g(registry->m);
        n = ++registry->counter;
    }
    return openThreadConn(QStringLiteral("%1-%2-%3").arg(QLatin1String(kMainConnection)).arg(registry->id).arg(n));
}

void LocalDbOpt::mapPages(bool mapped)
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    ThreadConn* c = d->conn();
    if (!c)
        return;
    // No map at all lets go of the old one; a new one maps pages as they
    // are read.
    QSqlQuery pragma(c->db);
    pragma.exec(QStringLiteral("PRAGMA mmap_size=%1").arg(mapped ? kMappedBytes : 0));
}

ThreadConn* LocalDbOpt::Impl::openThreadConn(const QString& name)
{
    QString path, driver;
    quint64 generation = 0;
    {
        std::lock_guard<std::mutex> g(registry->m);
        path = registry->path;
        driver = registry->driver;
        generation = registry->generation;
    }
    auto c = std::make_unique<ThreadConn>();
    c->registry = registry;
    c->generation = generation;
    c->name = name;
    c->db = QSqlDatabase::addDatabase(driver, name);
    c->db.setDatabaseName(path);
    c->db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!c->db.open())
        return nullptr; // the holder's destructor removes the connection again
    addFunctions(c->db);
    c->handle = handleOf(c->db);
    {
        QSqlQuery pragma(c->db);
        pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // Savepoint journals (each saved resume has its savepoint) and the
        // refresh's sorts stay in memory instead of spilling into files.
        pragma.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
        pragma.exec(QStringLiteral("PRAGMA mmap_size=%1").arg(kMappedBytes));
    }
    checkpointer.attach(c->handle);
    c->query = new QSqlQuery(c->db);
    c->model = new QSqlQueryModel;
    if (t_connsGone)
        return nullptr;
    ThreadConn* raw = c.get();
    t_conns.map[registry->id] = std::move(c);
    return raw;
}

void LocalDbOpt::Impl::dropThreadConn()
{
    if (!t_connsGone)
        t_conns.map.erase(registry->id);
}

QSqlQuery* LocalDbOpt::Impl::run(const QString& sql, const QVariantList& values)
{
    ThreadConn* c = conn();
    if (!c)
        return nullptr;
    QSqlQuery* q = c->statements.value(sql, nullptr);
    if (!q) {
        q = new QSqlQuery(c->db);
        q->setForwardOnly(true);
        if (!q->prepare(sql)) {
            noteFailure(q->lastError());
            delete q;
            return nullptr;
        }
        c->statements.insert(sql, q);
    }
    bindAll(*q, values);
    if (!q->exec()) {
        noteFailure(q->lastError());
        q->finish();
        return nullptr;
    }
    return q;
}

bool LocalDbOpt::Impl::execRow(const QString& sql, const QVariantList& values)
{
    ThreadConn* c = conn();
    if (!c)
        return false;
    if (!c->handle)
        return exec(sql, values);
    sqlite3_stmt* st = c->rowStatements.value(sql, nullptr);
    if (!st) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(c->handle, text.constData(), text.size(), SQLITE_PREPARE_PERSISTENT, &st, nullptr)
                != SQLITE_OK
            || !st) {
            sqlite3_finalize(st);
            return false;
        }
        c->rowStatements.insert(sql, st);
    }
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        if (v.isNull()) {
            sqlite3_bind_null(st, i + 1);
        } else {
            const QByteArray bytes = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        }
    }
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    noteFailure(rc);
    return rc == SQLITE_DONE;
}

sqlite3_stmt* LocalDbOpt::Impl::rawStatement(const QString& sql)
{
    ThreadConn* c = conn();
    if (!c || !c->handle)
        return nullptr;
    sqlite3_stmt* st = c->rowStatements.value(sql, nullptr);
    if (!st) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(c->handle, text.constData(), text.size(), SQLITE_PREPARE_PERSISTENT, &st, nullptr)
                != SQLITE_OK
            || !st) {
            sqlite3_finalize(st);
            return nullptr;
        }
        c->rowStatements.insert(sql, st);
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return st;
}

bool LocalDbOpt::Impl::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery* q = run(sql, values);
    if (!q)
        return false;
    q->finish();
    return true;
}

// ---- object ----------------------------------------------------------------------------

LocalDbOpt::LocalDbOpt() : d(new Impl)
{
    d->owner = this;
    d->registry = std::make_shared<Registry>();
    d->registry->id = g_nextRegistryId.fetch_add(1);
}

LocalDbOpt::~LocalDbOpt()
{
    closeConnection();
    // The indexer finds the file closed at its next slice; it is waited
    // for here, where the lock is free for it.
    {
        std::lock_guard<std::mutex> g(d->textIndexer.m);
        d->textIndexer.stopping = true;
    }
    d->textIndexer.wake.notify_all();
    if (d->textIndexer.thread.joinable())
        d->textIndexer.thread.join();
    for (auto* list : d->codeTypeLists) {
        qDeleteAll(*list);
        delete list;
    }
    auto freeTree = [](QVector<CodeItem*>& items) {
        std::function<void(QVector<CodeItem*>&)> rec = [&](QVector<CodeItem*>& v) {
            for (CodeItem* i : v) {
                rec(i->children);
                delete i;
            }
            v.clear();
        };
        rec(items);
    };
    freeTree(d->itSkillCodes);
    freeTree(d->labelCodes);
    freeTree(d->majorCodes);
    freeTree(d->positionCodes);
    freeTree(d->districtCodes);
    freeTree(d->schoolCodes);
    freeTree(d->industryCodes);
}

localdb::TurnLock& LocalDbOpt::mutex() const
{
    return d->mutex;
}

int LocalDbOpt::lockWaiters() const
{
    return d->mutex.waiting();
}

std::function<void(int)>& LocalDbOpt::sliceEndSeam()
{
    static std::function<void(int)> seam;
    return seam;
}

std::function<void(const char*)>& LocalDbOpt::textSliceSeam()
{
    static std::function<void(const char*)> seam;
    return seam;
}

bool LocalDbOpt::open(const QString& version)
{
    return openFile(platform::appDirPath() + QStringLiteral("/qk_db_local.db"), version);
}

bool LocalDbOpt::openFile(const QString& path, const QString& version)
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    prepareOpen();
    const bool opened = openConnection(path, QStringLiteral("QSQLITE"));
    if (!opened)
        return false;
    // The layout check reads through the file (a large pool's search rows
    // and their index): mapped, all it read would stay in the program's
    // memory from the start on, twice what the program later holds.
    const auto checkLayout = [this] {
        mapPages(false);
        d->ensureSearchLayout();
        mapPages(true);
    };
    if (loadClientRecord()) {
        checkLayout();
        return opened;
    }
    d->client.ipNo = qk::toStdString(localHostAddress());
    d->client.physicalIp = qk::toStdString(firstMacAddress());
    d->client.os = qk::toStdString(windowsVersionString());
    d->client.id = qk::toStdString(createUuidString());
    d->client.setupTime = qk::toStdString(currentDateTimeString());
    d->client.version = qk::toStdString(version);
    if (saveClientRecord(d->client)) {
        checkLayout();
        return true;
    }
    // Not our database (no registration table) or not writable.
    closeConnection();
    return false;
}

QString LocalDbOpt::rebuildMarkerPath(const QString& databasePath)
{
    return databasePath + QStringLiteral(".rebuilding");
}

namespace {
// Runs the statements of a script held in the resources.
bool runScript(sqlite3* db, const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray sql = file.readAll();
    char* error = nullptr;
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) == SQLITE_OK;
    sqlite3_free(error);
    return ok;
}
} // namespace

bool LocalDbOpt::isDamaged(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    bool damaged = false;
    if (rc == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(check);
            if (rc == SQLITE_ROW) {
                const unsigned char* answer = sqlite3_column_text(check, 0);
                damaged = !answer || qstrcmp(reinterpret_cast<const char*>(answer), "ok") != 0;
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(check);
    }
    const int code = rc & 0xff;
    damaged = damaged || code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    sqlite3_close(db);
    return damaged;
}

QString LocalDbOpt::setAsideAndRecreate(const QString& path)
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    closeConnection();
    const QFileInfo info(path);
    if (!info.isFile())
        return QString();
    const QString kept = QStringLiteral("%1.damaged-%2")
                             .arg(info.absoluteFilePath(),
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    if (QFileInfo::exists(kept) || !QFile::rename(info.absoluteFilePath(), kept))
        return QString();
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        const QString from = info.absoluteFilePath() + QLatin1String(journal);
        if (QFileInfo::exists(from))
            QFile::rename(from, kept + QLatin1String(journal));
    }
    // Made beside the place and renamed into it: never half a database.
    const QString building = info.absoluteFilePath() + QStringLiteral(".building");
    QFile::remove(building);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(building.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
              == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const char* script : {":/localdb/schema.sql", ":/localdb/search.sql", ":/localdb/seed.sql"})
        ok = ok && runScript(db, QString::fromLatin1(script));
    ok = ok && sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    QFile::remove(building + QStringLiteral("-wal"));
    QFile::remove(building + QStringLiteral("-shm"));
    if (!ok || !QFile::rename(building, info.absoluteFilePath())) {
        QFile::remove(building);
        return QString();
    }
    platform::makeDatabasePrivate(info.absoluteFilePath());
    QFile marker(rebuildMarkerPath(info.absoluteFilePath()));
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        marker.write(QFileInfo(kept).fileName().toUtf8());
    return kept;
}

bool LocalDbOpt::openConnection(const QString& path, const QString& driver)
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    closeConnection();
    // A missing file is an error: opening it would create an empty database.
    const QFileInfo info(path);
    if (!info.isFile() || !QSqlDatabase::isDriverAvailable(driver))
        return false;
    // The account's password hash and the candidates' contacts: the file, the
    // journals the engine makes beside it (they take its mode) and the
    // folder are the owner's alone.
    platform::makeDatabasePrivate(info.absoluteFilePath());
    {
        std::lock_guard<std::mutex> g(d->registry->m);
        d->registry->path = info.absoluteFilePath();
        d->registry->driver = driver;
        d->registry->open = true;
        ++d->registry->generation;
    }
    d->searchRowsSettled = false;
    d->checkpointer.setPath(info.absoluteFilePath());
    const QString name = QSqlDatabase::contains(QLatin1String(kMainConnection))
                             ? QStringLiteral("%1-%2-main").arg(QLatin1String(kMainConnection)).arg(d->registry->id)
                             : QString::fromLatin1(kMainConnection);
    d->notePoolWrite();
    {
        std::lock_guard<std::mutex> journal(d->journalMutex);
        d->journal.opened = true;
    }
    ThreadConn* c = d->openThreadConn(name);
    // A file that is not a database (or is damaged) fails on its first read.
    bool valid = false;
    if (c) {
        QSqlQuery probe(c->db);
        valid = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && probe.next();
    }
    if (!valid || !addLaterColumns(c->db)) {
        closeConnection();
        return false;
    }
    return true;
}

bool LocalDbOpt::closeConnection()
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    // What the log holds goes into the file, and the log is emptied: the
    // file alone is then the whole database, whatever is done with it next
    // (copied, or a log of another run put beside it).
    d->searchCache.closeReaders();
    if (isOpen()) {
        if (ThreadConn* c = d->conn()) {
            for (QSqlQuery* q : c->statements)
                q->finish(); // a read left open would keep the log
            QSqlQuery checkpoint(c->db);
            checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
    }
    {
        std::lock_guard<std::mutex> g(d->registry->m);
        d->registry->open = false;
        ++d->registry->generation;
    }
    d->checkpointer.setPath(QString());
    // Other threads drop their (now stale) connections on their next call
    // or when they end.
    d->dropThreadConn();
    return true;
}

bool LocalDbOpt::close()
{
    return closeConnection();
}

bool LocalDbOpt::isOpen() const
{
    std::lock_guard<std::mutex> g(d->registry->m);
    return d->registry->open;
}

QString LocalDbOpt::filePath() const
{
    std::lock_guard<std::mutex> g(d->registry->m);
    return d->registry->path;
}

// ---- registration -----------------------------------------------------------------------

bool LocalDbOpt::loadClientRecord()
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    bool found = false;
    d->select(QStringLiteral("SELECT ip_no, physical_ip, os, id, setup_time, version FROM QK_Client "
                             "WHERE del_flag = '0'"),
              {}, [&](QSqlQuery& q) {
                  if (found)
                      return;
                  found = true;
                  d->client.ipNo = textOf(q.value(0));
                  d->client.physicalIp = textOf(q.value(1));
                  d->client.os = textOf(q.value(2));
                  d->client.id = textOf(q.value(3));
                  d->client.setupTime = textOf(q.value(4));
                  d->client.version = textOf(q.value(5));
              });
    return found;
}

bool LocalDbOpt::saveClientRecord(const ClientInfoRecord& record)
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    SqlReplaceRow row(QStringLiteral("QK_Client"));
    row.setValue(QStringLiteral("id"), record.id);
    row.setValue(QStringLiteral("ip_no"), record.ipNo);
    row.setValue(QStringLiteral("physical_ip"), record.physicalIp);
    row.setValue(QStringLiteral("os"), record.os);
    row.setValue(QStringLiteral("setup_time"), record.setupTime);
    row.setValue(QStringLiteral("version"), record.version);
    row.setValue(QStringLiteral("create_by"), QStringLiteral(""));
    row.setValue(QStringLiteral("create_time"), currentDateTimeString());
    row.setValue(QStringLiteral("del_flag"), QStringLiteral("0"));
    return execSql(row);
}

ClientInfoRecord LocalDbOpt::clientRecord() const
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    return d->client;
}

// ---- statements ---------------------------------------------------------------------------

bool LocalDbOpt::execScriptStatement(const QString& statement)
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    ThreadConn* c = d->conn();
    if (!c)
        return false;
    QSqlQuery q(c->db);
    const bool ok = q.exec(statement);
    q.finish();
    d->notePoolWrite();
    d->noteAllEntries();
    // A maintainer's statement may drop or rebuild a table and its
    // triggers; what the file kept for the next synchronisation goes.
    QSqlQuery forget(c->db);
    forget.exec(QStringLiteral("DELETE FROM QK_Sync_Memo"));
    forget.finish();
    addLaterColumns(c->db);
    d->ensureSearchLayout();
    return ok;
}

bool LocalDbOpt::execSql(const QString& statement, const QVariantList& values)
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    if (statement.isEmpty())
        return false;
    return d->exec(statement, values);
}

bool LocalDbOpt::Impl::stepRaw(sqlite3_stmt* st)
{
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    noteFailure(rc);
    return rc == SQLITE_DONE;
}

bool LocalDbOpt::execSql(const SqlReplaceRow& row)
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    if (row.isEmpty())
        return false;
    const QString sql = row.toSql();
    ThreadConn* c = d->conn();
    if (!c || !c->handle)
        return d->exec(sql, row.values());
    sqlite3_stmt* st = d->rawStatement(sql);
    if (!st)
        return false;
    const std::vector<QByteArray>& values = row.utf8Values();
    for (size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(st, int(i) + 1, values[i].constData(), values[i].size(), SQLITE_STATIC);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    noteFailure(rc);
    return rc == SQLITE_DONE;
}

bool LocalDbOpt::execQuery(const QString& statement, const QVariantList& values, QSqlQuery& query)
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    ThreadConn* c = d->conn();
    if (!c) {
        query = QSqlQuery();
        return false;
    }
    query = QSqlQuery(c->db);
    if (!query.prepare(statement))
        return false;
    bindAll(query, values);
    return query.exec();
}

bool LocalDbOpt::execMemberQuery(const QString& statement, const QVariantList& values)
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    ThreadConn* c = d->conn();
    if (!c || !c->query)
        return false;
    if (!c->query->prepare(statement))
        return false;
    bindAll(*c->query, values);
    return c->query->exec();
}

QSqlQueryModel* LocalDbOpt::queryModel(const QString& statement, const QVariantList& values)
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    ThreadConn* c = d->conn();
    if (!c || !c->query || !c->model)
        return nullptr;
    if (!execMemberQuery(statement, values)) {
        c->model->clear();
        return c->model;
    }
    c->model->setQuery(*c->query);
    while (c->model->canFetchMore())
        c->model->fetchMore();
    return c->model;
}

// A transaction keeps the object's lock until it ends, so that no other
// thread's statement runs (or waits on the file lock) in between.
bool LocalDbOpt::beginTransaction()
{
    d->mutex.lock();
    ThreadConn* c = d->conn();
    if (c && c->db.transaction()) {
        ++c->transactionDepth;
        return true;
    }
    // Within a transaction a begin fails by design: no cause to note.
    if (c && c->transactionDepth == 0)
        noteFailure(c->db.lastError());
    d->mutex.unlock();
    return false;
}

bool LocalDbOpt::commit()
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    ThreadConn* c = d->conn();
    if (!c || c->transactionDepth == 0)
        return false;
    // What the transaction wrote reaches the search summaries with it,
    // unless a long run of writes defers that.
    if (d->searchRefreshDeferred == 0)
        d->refreshSearchData();
    bool ok = c->db.commit();
    if (!ok) {
        noteFailure(c->db.lastError());
        c->db.rollback(); // never leave the write lock behind
    }
    --c->transactionDepth;
    // The search's memory follows what was committed, so that the next
    // search waits for none of it.
    if (ok && d->searchRefreshDeferred == 0)
        d->searchCache.follow(d.get());
    d->mutex.unlock();
    return ok;
}

bool LocalDbOpt::rollback()
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    ThreadConn* c = d->conn();
    if (!c || c->transactionDepth == 0)
        return false;
    const bool ok = c->db.rollback();
    --c->transactionDepth;
    d->mutex.unlock();
    return ok;
}

LocalDbOpt::Failure LocalDbOpt::lastFailure()
{
    switch (t_lastFailure) {
    case 0: return Failure::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Failure::Busy;
    case SQLITE_FULL: return Failure::Full;
    default: return Failure::Other;
    }
}

bool LocalDbOpt::writeTogether(const std::function<bool()>& steps)
{
    t_lastFailure = 0;
    bool written = beginTransaction();
    if (written && !steps()) {
        rollback();
        written = false;
    } else if (written) {
        written = commit();
    }
    if (!written)
        noteFullDisk(filePath());
    return written;
}

namespace {
// A mark counted in `marks` while it is held; when the last one goes, the
// search data are brought up to what was written meanwhile (the refresh
// wakes the indexer when the indexes lag).
std::shared_ptr<void> heldSearchMark(LocalDbOpt::Impl* impl, int LocalDbOpt::Impl::*marks)
{
    std::lock_guard<localdb::TurnLock> lock(impl->mutex);
    ++(impl->*marks);
    return std::shared_ptr<void>(nullptr, [impl, marks](void*) {
        std::lock_guard<localdb::TurnLock> lock(impl->mutex);
        if (--(impl->*marks) == 0 && impl->refreshSearchData())
            impl->searchCache.follow(impl);
    });
}
} // namespace

std::shared_ptr<void> LocalDbOpt::deferSearchRefresh()
{
    return heldSearchMark(d.get(), &Impl::searchRefreshDeferred);
}

std::shared_ptr<void> LocalDbOpt::leaveSearchTextForLater()
{
    return heldSearchMark(d.get(), &Impl::searchTextDeferred);
}

std::shared_ptr<void> LocalDbOpt::leaveNewEntriesForTheirResumes()
{
    return heldSearchMark(d.get(), &Impl::entriesWaitMarks);
}

bool LocalDbOpt::waitForSearchText(int ms)
{
    {
        // Wakes the indexer when they lag.
        std::lock_guard<localdb::TurnLock> lock(d->mutex);
        if (!d->refreshSearchData())
            return false;
    }
    Impl::TextIndexer& x = d->textIndexer;
    std::unique_lock<std::mutex> g(x.m);
    if (!x.wake.wait_for(g, std::chrono::milliseconds(ms), [&] { return !x.busy || x.stopping; }))
        return false;
    g.unlock();
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    return d->refreshSearchData() && !d->searchTextLags && !d->searchPairsLag;
}

bool LocalDbOpt::refreshSearch()
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    if (!d->refreshSearchData())
        return false;
    d->searchCache.follow(d.get());
    return true;
}

// ---- logged-in user ------------------------------------------------------------------------

void LocalDbOpt::setCurrentUser(const LocalDbUser& user)
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    d->user = user;
    d->hasUser = true;
}

void LocalDbOpt::clearCurrentUser()
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    d->user = LocalDbUser();
    d->hasUser = false;
}

LocalDbUser LocalDbOpt::currentUser() const
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    return d->user;
}

bool LocalDbOpt::hasCurrentUser() const
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    return d->hasUser;
}
