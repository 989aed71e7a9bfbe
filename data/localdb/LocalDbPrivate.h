#pragma once
// Internals shared by the source files of LocalDbOpt.

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <map>
#include <memory>
#include <vector>
#include <mutex>
#include <string>

#include "convert/QtText.h"
#include "convert/Records.h"
#include "data/localdb/LocalDbOpt.h"
#include "data/localdb/TurnLock.h"
#include "data/localdb/WalCheckpointer.h"

class QSqlQueryModel;
struct sqlite3;
struct sqlite3_stmt;

namespace localdb {

// Pages are read from the mapped file in place: a page of a large pool
// touches pages all over the file, more than the page cache keeps, and
// each would be copied in again.
const qint64 kMappedBytes = qint64(1) << 30;

// A column's value as record text; NULL reads as "".
inline std::string textOf(const QVariant& v)
{
    return v.isNull() ? std::string() : qk::toStdString(v.toString());
}
// Text columns read as numbers: anything that is not a number gives 0.
inline int toInt(const QVariant& v)
{
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}
inline double toDouble(const QVariant& v)
{
    bool ok = false;
    const double n = v.toString().trimmed().toDouble(&ok);
    return ok ? n : 0.0;
}
// Numbers written as text: integers plain, fractions like printf's %g.
inline QString numText(int n)
{
    return QString::number(n);
}
inline QString numText(double d)
{
    return QString::number(d, 'g', 6);
}

// Adds the resume columns that files made before them lack; false when one
// could not be added.
bool addLaterColumns(QSqlDatabase& db);
// Installs the program's SQL functions on a new connection (qk_pairs: the
// pairs of neighbouring characters of a text, see search.sql).
void addFunctions(QSqlDatabase& db);
// The SQLite handle under a connection (null for another driver).
sqlite3* handleOf(QSqlDatabase& db);
// The pair token of a text of two characters (the token of its one pair).
QString pairToken(const QString& twoCharacters);
// UTF-8 text with its ASCII letters lowered (as LIKE compares them).
std::string asciiLower(const char* text, size_t size);
// "?, ?, ?" with n placeholders.
QString placeholders(int n);
// Ids out of a list text "'a','b'" (commas, optional single quotes).
QStringList splitQuotedIds(const QString& list);
// A LIKE pattern that matches `text` literally (escape character '\').
QString likeLiteral(const QString& text);

// The values of an "IN (...)" list and its marks. The list is padded with
// its last value to a power of two, so that lists of any length share a few
// cached statements; an empty list stays empty.
struct InList
{
    InList() = default;
    explicit InList(const QStringList& items);
    explicit InList(const QVector<QString>& items);
    QString marks;
    QVariantList values;
};

// One condition of a search on one column of the search row `s`: its SQL
// and the values it binds.
struct SearchPart
{
    QString column;
    QString sql;
    QVariantList values;
};

// A search with conditions as the search cache answers it.
struct SearchQuery
{
    QVector<SearchPart> parts;
    QStringList words; // the keyword's words, any of them (none: no keyword)
    InList catalogs;
    InList excluded;
    qint64 offset = 0;
    qint64 limit = -1; // -1: to the end
};

// The search rows in list order, in memory, with the pool set of each, the
// rows of each value of the columns that conditions name and the rows each
// keyword is found in; kept up to date from the rows that refreshes noted
// (LocalDbSearchCache.cpp).
class SearchCache
{
public:
    using Rows = QVector<QPair<QString, QString>>; // id, collectDate

    SearchCache();
    ~SearchCache();
    // The total and the page's rows of the query, as the tables would give
    // them; false when it cannot tell (then the caller reads the tables).
    bool answer(LocalDbOpt::Impl* d, const SearchQuery& q, qint64& total, Rows& rows);
    void forget();
    // Up to date with the tables, and, when `column` is given, that
    // column's values read (LocalDbOpt::warmSearch); false when the cache
    // is not used or cannot tell.
    bool warm(LocalDbOpt::Impl* d, const QString& column = QString());
    // Brought up to the rows that the refreshes noted, when it is built
    // and nothing is left uncommitted: called by the writes that refresh,
    // so that the next search finds it current.
    void follow(LocalDbOpt::Impl* d);
    // Lets go of the file: the connections of the cache's own are closed.
    void closeReaders();

private:
    struct Column;
    // Up to date with the tables: built, or brought up from noted rows.
    bool current(LocalDbOpt::Impl* d);
    bool build(LocalDbOpt::Impl* d);
    bool readOrder(LocalDbOpt::Impl* d);
    struct Placed;
    // Brings the sets up to the rows noted (`rows`: search rows written;
    // `keys`: resumes whose pool entries changed); false when all is to be
    // read again.
    bool update(LocalDbOpt::Impl* d, const std::vector<qint64>& rows, const QStringList& keys);
    // Room in the arrays for row ids below `rows`; false for far more ids
    // than rows.
    bool grow(size_t rows);
    // The list order with the `moving` rows (bits by row id) taken out and
    // those of them still there, `placed`, put back where they belong;
    // false when it cannot tell (the order is read again then).
    bool placeRows(LocalDbOpt::Impl* d, std::vector<Placed>& placed, const std::vector<quint64>& moving);
    const Column* column(LocalDbOpt::Impl* d, const QString& name);
    quint16 valueId(Column& c, sqlite3_stmt* st, int column);
    void setValue(Column& c, sqlite3_stmt* st, qint64 rowid, int column);
    void clearValue(Column& c, qint64 rowid);
    void setSetOf(qint64 rowid, int set);
    const std::vector<quint64>* wordRows(LocalDbOpt::Impl* d, const QString& word);
    // The rows that `sql` (a MATCH of `match`) gives, into bits; a large
    // index in row-id ranges at once, the others on readers of the cache's
    // own. False when a read failed.
    bool readMatches(LocalDbOpt::Impl* d, const QString& sql, const QByteArray& match, std::vector<quint64>& bits);
    bool openReaders(LocalDbOpt::Impl* d, size_t count);

    bool m_built = false;
    quint64 m_generation = ~quint64(0);
    size_t m_rows = 0;           // row ids the arrays hold
    std::vector<qint64> m_order; // row ids in list order
    std::vector<int> m_setOf;    // pool set by row id, -1 none
    std::map<QString, Column> m_columns;
    std::map<QString, std::vector<quint64>> m_words; // row ids, as bits
    std::vector<QString> m_wordOrder;                // oldest first
    // The rows of the pool sets of the last search (by set id, the sets
    // taken), as bits; kept up to date with each row's set.
    std::vector<char> m_poolSets;
    std::vector<quint64> m_poolBits;
    // Read-only connections to the file of the registry's generation.
    std::vector<sqlite3*> m_readers;
    quint64 m_readersGeneration = 0;
};

// Which connections exist for one database object; shared with the
// per-thread connection holders so that a thread that ends after the object
// was closed (or destroyed) finds out and only cleans up its own handle.
struct Registry
{
    std::mutex m;
    quint64 id = 0;
    bool open = false;
    quint64 generation = 0;
    QString path;
    QString driver;
    int counter = 0;
};

// One thread's connection to the file, with its shared query and model and
// a cache of prepared statements.
struct ThreadConn
{
    ~ThreadConn();
    std::weak_ptr<Registry> registry;
    quint64 generation = 0;
    QString name;
    QSqlDatabase db;
    QSqlQuery* query = nullptr;
    QSqlQueryModel* model = nullptr;
    QHash<QString, QSqlQuery*> statements;
    // The connection's SQLite handle, and its statements of saved rows
    // (prepared once, values bound as UTF-8).
    sqlite3* handle = nullptr;
    QHash<QString, sqlite3_stmt*> rowStatements;
    int transactionDepth = 0;
};

} // namespace localdb

struct LocalDbOpt::Impl
{
    mutable localdb::TurnLock mutex;
    std::shared_ptr<localdb::Registry> registry;
    // Every connection of the object leaves its log copies to this.
    localdb::WalCheckpointer checkpointer;
    ClientInfoRecord client;
    LocalDbUser user;
    bool hasUser = false;

    QVector<CodeItem*> industryCodes;
    QVector<CodeItem*> schoolCodes;
    QVector<CodeItem*> districtCodes;
    QVector<CodeItem*> positionCodes;
    QVector<CodeItem*> majorCodes;
    QVector<CodeItem*> labelCodes;
    QVector<CodeItem*> itSkillCodes;
    QMap<QString, QVector<CodeItem*>*> codeTypeLists;
    std::atomic<quint64> codeNameTrips{0};
    // While a batch of resumes is saved: the names of code lists already
    // looked up in it, by kind and list (the code tables do not change
    // while the batch holds the lock).
    QHash<QPair<int, QString>, QString>* codeNamesMemo = nullptr;
    // Writes to the pool entries, catalogues and resume rows (poolWriteMark).
    std::atomic<quint64> poolWrites{0};
    // Those made outside a synchronisation run (keepSyncMemo).
    std::atomic<quint64> localPoolWrites{0};
    void notePoolWrite();
    // Pool entry writes made outside a synchronisation (takePoolWrites).
    std::mutex journalMutex;
    LocalDbOpt::PoolWrites journal;
    void noteAllEntries();
    void noteEntry(const std::string& id);
    void noteEntryResumes(const QStringList& resIds);

    // The file has every object of the search layout (search.sql) and its
    // derived rows are current; otherwise the pool count, the statistics
    // and the search read the base tables directly.
    bool searchReady = false;
    // Brings this thread's file up to the search layout: creates what is
    // missing, turns older search rows into plain text once and rebuilds
    // the derived rows. Sets searchReady; false when the file could not be
    // brought up (read-only, not ours).
    bool ensureSearchLayout();
    // Brings the pool summaries and the full-text index up to date with the
    // rows that writes noted; true when they are current (false leaves the
    // caller to read the base tables).
    bool refreshSearchData();
    // Numbers the search rows closely again when their ids lie far beyond
    // their count, before a rebuild that makes the full-text entries and
    // text pointers from the rows; true when they are close (or were made
    // so). An opened file has them numbered later, in slices
    // (LocalDbOpt::compactSearchRows).
    bool compactSearchRowIds();
    // The search rows of the open file are known to be numbered closely.
    bool searchRowsSettled = false;
    // Marks of deferSearchRefresh and of leaveSearchTextForLater held now
    // (under the lock).
    int searchRefreshDeferred = 0;
    int searchTextDeferred = 0;
    // Marks of leaveNewEntriesForTheirResumes held now (under the lock),
    // and whether the file has the table the entries wait in.
    int entriesWaitMarks = 0;
    bool entriesCanWait = false;
    // The full-text indexes and the pair counters lag behind the search
    // rows (QK_Search_Text_Lag holds rows): a keyword is then matched on
    // the rows themselves, and the indexer's thread catches them up. Read
    // from the file at each refresh (another program may have left it so).
    bool searchTextLags = false;
    // Once the indexes are made, the pair counters are counted again a
    // slice of resumes at a time (QK_Search_Text_Lag holds -1): until then
    // a two-character keyword is counted on its rows. The last resume
    // counted so far by this object (the counting goes on from there).
    bool searchPairsLag = false;
    QString pairsCountedTo;
    // Brings the indexes up to a slice of the lagging rows, or, with none
    // left, the pair counters up to a slice of the resumes; the slice's
    // step trace name, "" with nothing left to do, null when it failed.
    // Under the lock.
    const char* catchUpSearchTextSlice(int rows);
    // The indexer's thread: started the first time the indexes lag, woken
    // when they lag again, stopped with the object.
    struct TextIndexer
    {
        std::mutex m;
        std::condition_variable wake;
        bool due = false;
        bool warm = false; // warmSearch first
        bool stopping = false;
        bool busy = false; // catching up (or woken to)
        std::thread thread;
    };
    TextIndexer textIndexer;
    LocalDbOpt* owner = nullptr;
    // Wakes the indexer (starting its thread first) once no mark holds the
    // indexes back. Under the lock.
    void indexSearchTextLater();
    // Wakes it (under textIndexer.m).
    void wakeTextIndexer();
    void runTextIndexer();
    // Grows when the search rows may all have changed (another file, a
    // rebuilt layout, a maintainer's statement); the search cache is built
    // again then. What a refresh carries it notes instead: the search rows
    // and the pool entries' resumes it touched, read again by the next
    // search (too many of them, and the cache is built again).
    quint64 searchGeneration = 0;
    void noteSearchChange() { ++searchGeneration; }
    std::vector<qint64> searchRowsNoted;
    QStringList searchKeysNoted;
    bool searchRowsOverflow = false;
    localdb::SearchCache searchCache;
    // Totals of the pool summary that every page of the list reads, kept
    // while the file stays as this thread's connection last read it
    // (LocalDbSearch.cpp).
    struct KeptTotals
    {
        QString connection;
        qint64 dataVersion = -1, changes = -1;
        quint64 generation = 0;
        QHash<QString, qint64> listed; // listed resumes of a catalogue list
        qint64 allListed = -1, allUndated = -1;
    };
    KeptTotals keptTotals;

    // Loads resumes as LocalDbOpt::loadResume does, records[i] with
    // resIds[i], reading each table once for all of them; the answer tells
    // for each whether its JS_Resume row exists.
    QVector<bool> loadResumes(const QStringList& resIds, const QVector<ResumeRecord*>& records);

    // This thread's connection; opened on first use, null while the
    // database is not open or the file cannot be opened from this thread.
    localdb::ThreadConn* conn();
    localdb::ThreadConn* openThreadConn(const QString& name);
    void dropThreadConn();

    // A cached prepared statement of this thread with the values bound and
    // executed; null when the database is not open or the statement failed.
    // The caller walks the rows and must finish() it (use Finisher).
    QSqlQuery* run(const QString& sql, const QVariantList& values);
    // Changing statement through the cache; true when it executed.
    bool exec(const QString& sql, const QVariantList& values);
    // A saved row's statement (text values) straight on the SQLite handle,
    // prepared once per thread; true when it executed.
    bool execRow(const QString& sql, const QVariantList& values);
    // A select of this thread straight on the SQLite handle, prepared once
    // and reset for the caller; null without a handle or when it does not
    // prepare.
    sqlite3_stmt* rawStatement(const QString& sql);
    // Runs a statement of rawStatement whose values are bound, resets it
    // and notes a failure's cause; true when it executed.
    bool stepRaw(sqlite3_stmt* st);
    // Every row of a select, handed to fn(query) in order; false when the
    // statement could not run.
    template <class F>
    bool select(const QString& sql, const QVariantList& values, F&& fn)
    {
        QSqlQuery* q = run(sql, values);
        if (!q)
            return false;
        while (q->next())
            fn(*q);
        q->finish();
        return true;
    }
    // Every row of `sql` (with "%1" for the marks of an id list) for the
    // ids, a slice of them at a time; rows of one id come from one slice.
    // `leading` are the values bound before the list.
    template <class F>
    void selectByIds(const QString& sql, const QStringList& ids, F&& fn, const QVariantList& leading = {})
    {
        const int perStatement = 512;
        for (int i = 0; i < ids.size(); i += perStatement) {
            const localdb::InList in(ids.mid(i, perStatement));
            select(sql.arg(in.marks), leading + in.values, fn);
        }
    }
};
