// The local search's answers from memory: the search rows in list order,
// the pool set of each, the rows of each value of the columns that
// conditions name and the rows each keyword is found in. A search with
// conditions is answered and counted by intersecting row sets (bits by row
// id) instead of visiting its candidate rows; the keyword's rows come from
// the full-text indexes, which match exactly as LIKE does.
//
// Everything but the list order is kept by row id. The rows a refresh
// touched are noted (LocalDbOpt::Impl::refreshSearchData) and read again at
// the next search: each leaves and enters the sets as it is now (a kept
// keyword checked on its text as LIKE checks it), and those whose search row
// changed leave the list order and go back in after the row that comes just
// before them, found in the order's index. Rows past the arrays make them
// larger. Many of them, or another file, and the whole is read again.
#include <QSqlQuery>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <thread>
#include <unordered_map>

#include "data/localdb/LocalDbPrivate.h"
#include "platform/StepTrace.h"

namespace localdb {

namespace {

// A column of more values than this is not kept: its conditions are read
// from the tables (names, dates, free texts).
const size_t kMaxValues = 4096;
// Keyword row sets kept at once.
const size_t kMaxWords = 16;

std::atomic<bool> g_used{true};
std::atomic<quint64> g_answers{0};
// A keyword found in most rows of a large pool costs its index's reader
// tens of nanoseconds a row: from this many rows on it is read in ranges
// at once, in so many (0: one per core, at most kMaxParts).
std::atomic<qint64> g_splitFrom{65536};
std::atomic<int> g_splitParts{0};
std::atomic<quint64> g_rangedReads{0};
const int kMaxParts = 8;
// Ranges of a keyword's read to each thread (see readMatches).
const size_t kRangesPerPart = 4;
// The whole of the rows or of their list order read again.
std::atomic<quint64> g_wholeReads{0};

int partsFor(size_t rows)
{
    if (qint64(rows) < g_splitFrom)
        return 1;
    if (g_splitParts > 0)
        return g_splitParts;
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(kMaxParts)));
}

// The rows of a MATCH statement's range as bits; false when it failed.
bool readRows(sqlite3_stmt* st, size_t rows, std::vector<quint64>& bits)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const qint64 rowid = sqlite3_column_int64(st, 0);
        if (rowid >= 0 && size_t(rowid) < rows)
            bits[size_t(rowid) / 64] |= quint64(1) << (rowid % 64);
    }
    return rc == SQLITE_DONE;
}

std::string valueKey(sqlite3_stmt* st, int column)
{
    const int type = sqlite3_column_type(st, column);
    std::string key(1, char('0' + type));
    if (type == SQLITE_NULL)
        return key;
    const char* bytes = type == SQLITE_BLOB ? static_cast<const char*>(sqlite3_column_blob(st, column))
                                            : reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    key.append(bytes ? bytes : "", size_t(sqlite3_column_bytes(st, column)));
    return key;
}

QString columnString(sqlite3_stmt* st, int column)
{
    const unsigned char* text = sqlite3_column_text(st, column);
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text), sqlite3_column_bytes(st, column)) : QString();
}

// Bytes that contain `word` as LIKE finds it: ASCII letters in any case.
bool containsWord(const std::string& loweredText, const std::string& loweredWord)
{
    return loweredText.find(loweredWord) != std::string::npos;
}

} // namespace

// SQLite's order of two values (BINARY): NULL, numbers, texts byte by
// byte, blobs.
int compareValues(sqlite3_stmt* a, int i, sqlite3_stmt* b, int j)
{
    const auto rank = [](int type) {
        return type == SQLITE_NULL                              ? 0
               : type == SQLITE_INTEGER || type == SQLITE_FLOAT ? 1
               : type == SQLITE_TEXT                            ? 2
                                                                : 3;
    };
    const int ra = rank(sqlite3_column_type(a, i)), rb = rank(sqlite3_column_type(b, j));
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 0)
        return 0;
    if (ra == 1) {
        const double x = sqlite3_column_double(a, i), y = sqlite3_column_double(b, j);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const void* x = ra == 2 ? static_cast<const void*>(sqlite3_column_text(a, i)) : sqlite3_column_blob(a, i);
    const void* y = ra == 2 ? static_cast<const void*>(sqlite3_column_text(b, j)) : sqlite3_column_blob(b, j);
    const int nx = sqlite3_column_bytes(a, i), ny = sqlite3_column_bytes(b, j);
    const int c = std::memcmp(x ? x : "", y ? y : "", size_t(std::min(nx, ny)));
    return c ? c : nx < ny ? -1 : nx > ny ? 1 : 0;
}

// Where a pool summary row (collect_date, res_key) lies against a search
// row (collectDate, id) in the list order: > 0 before it, 0 the same.
int compareKeys(sqlite3_stmt* pool, sqlite3_stmt* list)
{
    const int c = compareValues(pool, 0, list, 1);
    return c ? c : compareValues(pool, 1, list, 2);
}

namespace {

const quint16 kNoValue = 0xFFFF;

// Row ids of one value: sorted ids while few, bits by row id once they take
// less room than the ids would.
class RowSet
{
public:
    size_t size() const { return m_count; }
    bool dense() const { return !m_bits.empty(); }

    // Room for row ids up to `rows`.
    void grow(size_t rows)
    {
        if (dense())
            m_bits.resize((rows + 63) / 64, 0);
    }
    void makeDense(size_t rows)
    {
        if (dense())
            return;
        m_bits.assign((rows + 63) / 64, 0);
        for (quint32 r : m_ids)
            m_bits[r / 64] |= quint64(1) << (r % 64);
        m_ids = std::vector<quint32>();
    }
    void add(quint32 r, size_t rows)
    {
        if (dense()) {
            quint64& w = m_bits[r / 64];
            const quint64 bit = quint64(1) << (r % 64);
            m_count += (w & bit) ? 0 : 1;
            w |= bit;
            return;
        }
        const auto at = std::lower_bound(m_ids.begin(), m_ids.end(), r);
        if (at != m_ids.end() && *at == r)
            return;
        m_ids.insert(at, r);
        ++m_count;
        if (m_count > std::max<size_t>(rows / 32, 64))
            makeDense(rows);
    }
    void remove(quint32 r)
    {
        if (dense()) {
            quint64& w = m_bits[r / 64];
            const quint64 bit = quint64(1) << (r % 64);
            m_count -= (w & bit) ? 1 : 0;
            w &= ~bit;
            return;
        }
        const auto at = std::lower_bound(m_ids.begin(), m_ids.end(), r);
        if (at != m_ids.end() && *at == r) {
            m_ids.erase(at);
            --m_count;
        }
    }
    // A row of the set; -1 when it is empty.
    qint64 any() const
    {
        if (!m_count)
            return -1;
        if (!dense())
            return m_ids.front();
        for (size_t i = 0; i < m_bits.size(); ++i)
            if (m_bits[i])
                return qint64(i * 64 + size_t(__builtin_ctzll(m_bits[i])));
        return -1;
    }
    void orInto(std::vector<quint64>& bits) const
    {
        if (dense()) {
            const size_t n = std::min(bits.size(), m_bits.size());
            for (size_t i = 0; i < n; ++i)
                bits[i] |= m_bits[i];
        } else {
            for (quint32 r : m_ids)
                if (r / 64 < bits.size())
                    bits[r / 64] |= quint64(1) << (r % 64);
        }
    }

private:
    size_t m_count = 0;
    std::vector<quint32> m_ids;
    std::vector<quint64> m_bits;
};

void andInto(std::vector<quint64>& bits, const std::vector<quint64>& other)
{
    const size_t n = std::min(bits.size(), other.size());
    for (size_t i = 0; i < n; ++i)
        bits[i] &= other[i];
    for (size_t i = n; i < bits.size(); ++i)
        bits[i] = 0;
}

bool hasBit(const std::vector<quint64>& bits, qint64 r)
{
    return bits[size_t(r) / 64] & (quint64(1) << (r % 64));
}

} // namespace

struct SearchCache::Column
{
    bool usable = false;
    std::vector<quint16> valueOf;                 // by row id, kNoValue none
    std::vector<RowSet> rowsOf;                   // by value id
    std::unordered_map<std::string, quint16> ids; // value -> id
};

SearchCache::SearchCache() = default;

SearchCache::~SearchCache()
{
    closeReaders();
}

void SearchCache::closeReaders()
{
    for (sqlite3* db : m_readers)
        sqlite3_close_v2(db);
    m_readers.clear();
}

bool SearchCache::openReaders(LocalDbOpt::Impl* d, size_t count)
{
    QString path;
    quint64 generation = 0;
    {
        std::lock_guard<std::mutex> g(d->registry->m);
        if (!d->registry->open)
            return false;
        path = d->registry->path;
        generation = d->registry->generation;
    }
    if (generation != m_readersGeneration)
        closeReaders();
    m_readersGeneration = generation;
    const QByteArray file = path.toUtf8();
    while (m_readers.size() < count) {
        sqlite3* db = nullptr;
        // Opened as the file's other connections are (it has their log);
        // nothing is written through it.
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            return false;
        }
        sqlite3_busy_timeout(db, 5000);
        const QByteArray pragmas =
            QStringLiteral("PRAGMA query_only = 1; PRAGMA mmap_size = %1").arg(kMappedBytes).toLatin1();
        sqlite3_exec(db, pragmas.constData(), nullptr, nullptr, nullptr);
        m_readers.push_back(db);
    }
    return true;
}

bool SearchCache::readMatches(LocalDbOpt::Impl* d, const QString& sql, const QByteArray& match,
                              std::vector<quint64>& bits)
{
    int parts = partsFor(m_rows);
    // The other connections see what is committed: a search inside a
    // transaction of this thread's reads it all itself.
    ThreadConn* own = d->conn();
    if (parts > 1 && (!own || !own->handle || !sqlite3_get_autocommit(own->handle) || !openReaders(d, parts - 1)))
        parts = 1;
    if (parts == 1) {
        sqlite3_stmt* st = d->rawStatement(sql);
        if (!st)
            return false;
        sqlite3_bind_text(st, 1, match.constData(), match.size(), SQLITE_STATIC);
        const bool read = readRows(st, m_rows, bits);
        sqlite3_reset(st);
        return read;
    }
    // Ranges of whole words of bits, several to a thread: each range sets
    // bits of its own, and each thread takes the next range left, so that
    // a thread the machine holds back leaves its share to the others
    // instead of holding up the search.
    const QString ranged = sql + QStringLiteral(" AND rowid >= ? AND rowid < ?");
    const QByteArray rangedText = ranged.toUtf8();
    const size_t words = bits.size();
    const size_t ranges = size_t(parts) * kRangesPerPart;
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    const auto readRanges = [&](sqlite3_stmt* st) {
        qk::stepTrace("cache: ranges start");
        for (size_t range; (range = next++) < ranges && !failed;) {
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, match.constData(), match.size(), SQLITE_STATIC);
            sqlite3_bind_int64(st, 2, qint64(words * range / ranges) * 64);
            sqlite3_bind_int64(st, 3, qint64(words * (range + 1) / ranges) * 64);
            if (!readRows(st, m_rows, bits))
                failed = true;
        }
        sqlite3_reset(st);
        qk::stepTrace("cache: ranges end");
    };
    std::vector<std::thread> others;
    for (int part = 1; part < parts; ++part) {
        sqlite3* db = m_readers[size_t(part - 1)];
        others.emplace_back([&, db] {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, rangedText.constData(), rangedText.size(), &st, nullptr) == SQLITE_OK && st)
                readRanges(st);
            else
                failed = true;
            sqlite3_finalize(st);
        });
    }
    if (sqlite3_stmt* st = d->rawStatement(ranged))
        readRanges(st);
    else
        failed = true;
    for (std::thread& t : others)
        t.join();
    ++g_rangedReads;
    return !failed && next >= ranges;
}

void SearchCache::forget()
{
    m_built = false;
    m_order.clear();
    m_setOf.clear();
    m_columns.clear();
    m_words.clear();
    m_wordOrder.clear();
    m_poolSets.clear();
    m_poolBits.clear();
}

void SearchCache::setSetOf(qint64 rowid, int set)
{
    m_setOf[size_t(rowid)] = set;
    if (m_poolBits.empty())
        return;
    quint64& w = m_poolBits[size_t(rowid) / 64];
    const quint64 bit = quint64(1) << (rowid % 64);
    const bool in = set >= 0 && size_t(set) < m_poolSets.size() && m_poolSets[size_t(set)];
    w = in ? w | bit : w & ~bit;
}

bool SearchCache::build(LocalDbOpt::Impl* d)
{
    forget();
    ++g_wholeReads;
    sqlite3_stmt* st = d->rawStatement(QStringLiteral("SELECT ifnull(MAX(rowid), 0), COUNT(*) FROM JS_Resume_Simple"));
    if (!st || sqlite3_step(st) != SQLITE_ROW)
        return false;
    const qint64 maxRowid = sqlite3_column_int64(st, 0);
    const qint64 rows = sqlite3_column_int64(st, 1);
    sqlite3_reset(st);
    // Data by row id in arrays; a file of far more ids than rows is read
    // from the tables.
    if (maxRowid > 4 * rows + 4096 || maxRowid > (qint64(1) << 28))
        return false;
    // Room for the rows that saves add (each saved resume's search row
    // comes back with a new id), so that they are added to the sets rather
    // than all being read again.
    m_rows = size_t(maxRowid) + 1 + std::max<size_t>(4096, size_t(maxRowid) / 16);
    m_setOf.assign(m_rows, -1);
    m_order.reserve(size_t(rows));
    // The list order, and beside it, read in step, the listed resumes of
    // the pool summary in the same order with their sets.
    sqlite3_stmt* list = d->rawStatement(
        QStringLiteral("SELECT rowid, collectDate, id FROM JS_Resume_Simple INDEXED BY idx_js_simple_order "
                       "ORDER BY collectDate DESC, id DESC"));
    sqlite3_stmt* pool = list ? d->rawStatement(
                             QStringLiteral("SELECT collect_date, res_key, set_id FROM QK_Pool_Resume "
                                            "INDEXED BY idx_qk_pool_resume_order WHERE listed = 1 "
                                            "ORDER BY collect_date DESC, res_key DESC"))
                              : nullptr;
    if (!pool)
        return false;
    int poolRc = sqlite3_step(pool);
    int rc;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        const qint64 rowid = sqlite3_column_int64(list, 0);
        if (rowid < 0 || size_t(rowid) >= m_rows)
            continue;
        m_order.push_back(rowid);
        // Pool rows before this one in the order have no search row.
        int c = 1;
        while (poolRc == SQLITE_ROW && (c = compareKeys(pool, list)) > 0)
            poolRc = sqlite3_step(pool);
        if (poolRc == SQLITE_ROW && c == 0)
            m_setOf[size_t(rowid)] = int(sqlite3_column_int64(pool, 2));
    }
    sqlite3_reset(list);
    sqlite3_reset(pool);
    if (rc != SQLITE_DONE || (poolRc != SQLITE_ROW && poolRc != SQLITE_DONE))
        return false;
    m_built = true;
    return true;
}

bool SearchCache::readOrder(LocalDbOpt::Impl* d)
{
    ++g_wholeReads;
    m_order.clear();
    sqlite3_stmt* st = d->rawStatement(QStringLiteral(
        "SELECT rowid FROM JS_Resume_Simple INDEXED BY idx_js_simple_order ORDER BY collectDate DESC, id DESC"));
    if (!st)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const qint64 rowid = sqlite3_column_int64(st, 0);
        if (rowid < 0 || size_t(rowid) >= m_rows)
            return false; // a row past the arrays: all is read again
        m_order.push_back(rowid);
    }
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}

const SearchCache::Column* SearchCache::column(LocalDbOpt::Impl* d, const QString& name)
{
    auto found = m_columns.find(name);
    if (found != m_columns.end())
        return found->second.usable ? &found->second : nullptr;
    Column& c = m_columns[name];
    static const QStringList indexed = {"gender",    "education",   "work_long",         "age",
                                        "isoversea", "has_comment", "expect_worknature", "expect_salary"};
    sqlite3_stmt* st = d->rawStatement(
        QStringLiteral("SELECT rowid, %1 FROM JS_Resume_Simple%2")
            .arg(name, indexed.contains(name) ? QStringLiteral(" INDEXED BY idx_js_simple_filters") : QString()));
    if (!st)
        return nullptr;
    // The value of each row first, then the rows of each value in row
    // order (the index gives them in its own order).
    c.valueOf.assign(m_rows, kNoValue);
    c.usable = true;
    while (c.usable && sqlite3_step(st) == SQLITE_ROW) {
        const qint64 rowid = sqlite3_column_int64(st, 0);
        if (rowid < 0 || size_t(rowid) >= m_rows)
            continue;
        const quint16 id = valueId(c, st, 1);
        if (id != kNoValue)
            c.valueOf[size_t(rowid)] = id;
    }
    sqlite3_reset(st);
    if (!c.usable)
        return nullptr;
    std::vector<size_t> counts(c.ids.size(), 0);
    for (quint16 v : c.valueOf)
        if (v != kNoValue)
            ++counts[v];
    c.rowsOf.assign(c.ids.size(), RowSet());
    for (size_t v = 0; v < counts.size(); ++v)
        if (counts[v] > std::max<size_t>(m_rows / 32, 64))
            c.rowsOf[v].makeDense(m_rows);
    for (size_t r = 0; r < m_rows; ++r)
        if (c.valueOf[r] != kNoValue)
            c.rowsOf[c.valueOf[r]].add(quint32(r), m_rows);
    return &c;
}

quint16 SearchCache::valueId(Column& c, sqlite3_stmt* st, int column)
{
    auto id = c.ids.emplace(valueKey(st, column), quint16(c.ids.size()));
    if (id.second && c.ids.size() > kMaxValues) {
        c.usable = false;
        c.valueOf = std::vector<quint16>();
        c.rowsOf = std::vector<RowSet>();
        c.ids.clear();
        return kNoValue;
    }
    return id.first->second;
}

void SearchCache::setValue(Column& c, sqlite3_stmt* st, qint64 rowid, int column)
{
    if (!c.usable || rowid < 0 || size_t(rowid) >= m_rows)
        return;
    const quint16 id = valueId(c, st, column);
    if (id == kNoValue)
        return;
    const quint16 old = c.valueOf[size_t(rowid)];
    if (old == id)
        return;
    if (old != kNoValue)
        c.rowsOf[old].remove(quint32(rowid));
    if (c.rowsOf.size() <= id)
        c.rowsOf.resize(size_t(id) + 1);
    c.rowsOf[id].add(quint32(rowid), m_rows);
    c.valueOf[size_t(rowid)] = id;
}

void SearchCache::clearValue(Column& c, qint64 rowid)
{
    if (!c.usable || rowid < 0 || size_t(rowid) >= m_rows)
        return;
    const quint16 old = c.valueOf[size_t(rowid)];
    if (old != kNoValue)
        c.rowsOf[old].remove(quint32(rowid));
    c.valueOf[size_t(rowid)] = kNoValue;
}

const std::vector<quint64>* SearchCache::wordRows(LocalDbOpt::Impl* d, const QString& word)
{
    auto found = m_words.find(word);
    if (found != m_words.end())
        return &found->second;
    const int length = word.toUcs4().size();
    if (length < 1)
        return nullptr;
    QString sql, match;
    if (length <= 2) {
        // One character: its own token.
        sql = QStringLiteral("SELECT rowid FROM JS_Resume_Simple_Pairs WHERE JS_Resume_Simple_Pairs MATCH ?");
        match = pairToken(word) + (length == 1 ? QStringLiteral("00") : QString());
    } else {
        const QByteArray bytes = word.toUtf8();
        match = QString::fromStdString(asciiLower(bytes.constData(), size_t(bytes.size())));
        match = QLatin1Char('"') + match.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
        sql = QStringLiteral("SELECT rowid FROM JS_Resume_Simple_Text WHERE JS_Resume_Simple_Text MATCH ?");
    }
    std::vector<quint64> bits((m_rows + 63) / 64, 0);
    if (!readMatches(d, sql, match.toUtf8(), bits))
        return nullptr;
    if (m_wordOrder.size() >= kMaxWords) {
        m_words.erase(m_wordOrder.front());
        m_wordOrder.erase(m_wordOrder.begin());
    }
    m_wordOrder.push_back(word);
    return &(m_words[word] = std::move(bits));
}

namespace {

// A value of the list order's columns as SQLite orders it (BINARY): its
// class (NULL, text, blob; numbers are not kept) and its bytes.
struct OrderValue
{
    int type = SQLITE_NULL;
    std::string bytes;
};

OrderValue orderValue(sqlite3_stmt* st, int column)
{
    OrderValue v;
    v.type = sqlite3_column_type(st, column);
    if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) {
        const void* bytes = v.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, column))
                                                  : sqlite3_column_blob(st, column);
        v.bytes.assign(bytes ? static_cast<const char*>(bytes) : "", size_t(sqlite3_column_bytes(st, column)));
    }
    return v;
}

int compareOrderValues(const OrderValue& a, const OrderValue& b)
{
    const auto rank = [](int type) { return type == SQLITE_NULL ? 0 : type == SQLITE_TEXT ? 2 : 3; };
    if (rank(a.type) != rank(b.type))
        return rank(a.type) < rank(b.type) ? -1 : 1;
    return a.bytes.compare(b.bytes);
}

void bindOrderValue(sqlite3_stmt* st, int at, const OrderValue& v)
{
    if (v.type == SQLITE_TEXT)
        sqlite3_bind_text(st, at, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
    else if (v.type == SQLITE_BLOB)
        sqlite3_bind_blob(st, at, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
    else
        sqlite3_bind_null(st, at);
}

} // namespace

// A search row that goes back into the list order, with its place's key.
struct SearchCache::Placed
{
    qint64 rowid = -1;
    OrderValue date, id;
};

bool SearchCache::grow(size_t rows)
{
    if (rows <= m_rows)
        return true;
    // As build() would take them: not far more ids than rows.
    if (rows > 4 * m_order.size() + 4096 || rows > (size_t(1) << 28))
        return false;
    m_rows = rows + std::max<size_t>(4096, rows / 16);
    const size_t words = (m_rows + 63) / 64;
    m_setOf.resize(m_rows, -1);
    for (auto& c : m_columns) {
        if (!c.second.usable)
            continue;
        c.second.valueOf.resize(m_rows, kNoValue);
        for (RowSet& set : c.second.rowsOf)
            set.grow(m_rows);
    }
    for (auto& w : m_words)
        w.second.resize(words, 0);
    if (!m_poolBits.empty())
        m_poolBits.resize(words, 0);
    return true;
}

bool SearchCache::placeRows(LocalDbOpt::Impl* d, std::vector<Placed>& placed, const std::vector<quint64>& moving)
{
    // Numbers are not kept as the index orders them: the order is read.
    for (const Placed& p : placed)
        if ((p.date.type != SQLITE_NULL && p.date.type != SQLITE_TEXT && p.date.type != SQLITE_BLOB)
            || (p.id.type != SQLITE_TEXT && p.id.type != SQLITE_BLOB))
            return false;
    // In list order: newest first, equal dates by id, descending.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        const int c = compareOrderValues(a.date, b.date);
        return (c ? c : compareOrderValues(a.id, b.id)) > 0;
    });
    std::unordered_map<qint64, size_t> placedAt;
    for (size_t i = 0; i < placed.size(); ++i)
        placedAt.emplace(placed[i].rowid, i);
    // The row just before each in the list (the least key above its own),
    // -1 for none; one that goes back in itself lends its own. Undated rows
    // come last: above one, a greater id undated, else the least date.
    const QString first = QStringLiteral("SELECT rowid FROM JS_Resume_Simple INDEXED BY idx_js_simple_order WHERE ");
    const QString last = QStringLiteral(" ORDER BY collectDate, id LIMIT 1");
    const QString above = first + QStringLiteral("(collectDate, id) > (?1, ?2)") + last;
    const QString undated = first + QStringLiteral("collectDate IS NULL AND id > ?2") + last;
    const QString leastDated = first + QStringLiteral("collectDate IS NOT NULL") + last;
    std::vector<qint64> before(placed.size(), -1);
    std::vector<quint64> wanted(moving.size(), 0);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        qint64 row = -1;
        const bool dated = p.date.type != SQLITE_NULL;
        const QString* const tries[] = {dated ? &above : &undated, dated ? nullptr : &leastDated};
        for (const QString* sql : tries) {
            if (!sql || row >= 0)
                break;
            sqlite3_stmt* st = d->rawStatement(*sql);
            if (!st)
                return false;
            if (sql == &above)
                bindOrderValue(st, 1, p.date);
            if (sql != &leastDated)
                bindOrderValue(st, 2, p.id);
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_ROW)
                row = sqlite3_column_int64(st, 0);
            sqlite3_reset(st);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                return false;
        }
        if (row < 0)
            continue;
        const auto inPlaced = placedAt.find(row);
        if (inPlaced != placedAt.end()) {
            if (inPlaced->second >= i)
                return false;
            before[i] = before[inPlaced->second];
            continue;
        }
        // Any other row above is in the order as it was.
        if (size_t(row) >= m_rows || hasBit(moving, row))
            return false;
        before[i] = row;
        wanted[size_t(row) / 64] |= quint64(1) << (row % 64);
    }
    // The order without the rows that move, and where each row wanted ends
    // in it. From here a failure leaves the order to be read again.
    std::unordered_map<qint64, size_t> endOf;
    size_t kept = 0;
    for (size_t k = 0; k < m_order.size(); ++k) {
        const qint64 r = m_order[k];
        if (hasBit(moving, r))
            continue;
        m_order[kept++] = r;
        if (hasBit(wanted, r))
            endOf[r] = kept;
    }
    m_order.resize(kept);
    std::vector<size_t> at(placed.size(), 0);
    for (size_t i = 0; i < placed.size(); ++i) {
        if (before[i] >= 0) {
            const auto end = endOf.find(before[i]);
            if (end == endOf.end())
                return false;
            at[i] = end->second;
        }
        if (i > 0 && at[i] < at[i - 1])
            return false;
    }
    // Each goes in at its place, the rows after it moved up, from the end.
    m_order.resize(kept + placed.size());
    size_t from = kept, to = kept + placed.size();
    for (size_t i = placed.size(); i-- > 0;) {
        while (from > at[i])
            m_order[--to] = m_order[--from];
        m_order[--to] = placed[i].rowid;
    }
    return true;
}

bool SearchCache::update(LocalDbOpt::Impl* d, const std::vector<qint64>& rows, const QStringList& keys)
{
    // The resumes whose pool entries changed, as their search rows; their
    // places in the list stay unless their own rows changed too.
    std::vector<qint64> touched = rows;
    if (!keys.isEmpty()) {
        d->selectByIds(QStringLiteral("SELECT rowid FROM JS_Resume_Simple WHERE id IN (%1)"), keys,
                       [&](QSqlQuery& q) { touched.push_back(q.value(0).toLongLong()); });
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    if (touched.empty())
        return true;
    if (touched.front() < 0 || !grow(size_t(touched.back()) + 1))
        return false; // ids far past the rows: all is read again
    const size_t words = (m_rows + 63) / 64;
    std::vector<quint64> moving(words, 0);
    for (qint64 rowid : rows)
        if (rowid >= 0 && size_t(rowid) < m_rows)
            moving[size_t(rowid) / 64] |= quint64(1) << (rowid % 64);
    // Each touched row as it is now: its columns, its text for the kept
    // keywords, its set, its place; a row gone leaves nothing behind.
    QStringList columns;
    for (const auto& c : m_columns)
        if (c.second.usable)
            columns << c.first;
    const int firstColumn = 5;
    const QString sql = QStringLiteral(
                            "SELECT s.rowid, s.id, qk_ascii_lower(s.\"desc\"), "
                            "(SELECT r.set_id FROM QK_Pool_Resume r WHERE r.res_key = s.id AND r.listed = 1), "
                            "s.collectDate%1 FROM JS_Resume_Simple s WHERE s.rowid IN (%2)")
                            .arg(columns.isEmpty() ? QString() : QStringLiteral(", s.") + columns.join(", s."));
    std::vector<std::pair<std::string, std::vector<quint64>*>> kept;
    for (auto& w : m_words) {
        const QByteArray bytes = w.first.toUtf8();
        kept.emplace_back(asciiLower(bytes.constData(), size_t(bytes.size())), &w.second);
    }
    std::vector<Placed> placed;
    std::vector<char> seen(touched.size(), 0);
    const size_t perStatement = 256;
    for (size_t i = 0; i < touched.size(); i += perStatement) {
        const size_t n = std::min(perStatement, touched.size() - i);
        sqlite3_stmt* st = d->rawStatement(sql.arg(placeholders(int(n))));
        if (!st)
            return false;
        for (size_t k = 0; k < n; ++k)
            sqlite3_bind_int64(st, int(k) + 1, touched[i + k]);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(st, 0);
            const auto at = std::lower_bound(touched.begin(), touched.end(), rowid);
            if (at == touched.end() || *at != rowid)
                continue;
            seen[size_t(at - touched.begin())] = 1;
            setSetOf(rowid, sqlite3_column_type(st, 3) == SQLITE_NULL ? -1 : int(sqlite3_column_int64(st, 3)));
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            const std::string lowered(text ? text : "", text ? size_t(sqlite3_column_bytes(st, 2)) : 0);
            for (auto& w : kept) {
                quint64& bits = (*w.second)[size_t(rowid) / 64];
                const quint64 bit = quint64(1) << (rowid % 64);
                bits = containsWord(lowered, w.first) ? bits | bit : bits & ~bit;
            }
            for (int c = 0; c < columns.size(); ++c)
                setValue(m_columns[columns[c]], st, rowid, firstColumn + c);
            if (hasBit(moving, rowid)) {
                Placed p;
                p.rowid = rowid;
                p.id = orderValue(st, 1);
                p.date = orderValue(st, 4);
                placed.push_back(std::move(p));
            }
        }
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            return false;
    }
    for (size_t i = 0; i < touched.size(); ++i) {
        if (seen[i])
            continue;
        setSetOf(touched[i], -1);
        for (auto& c : m_columns)
            clearValue(c.second, touched[i]);
        for (auto& w : kept)
            (*w.second)[size_t(touched[i]) / 64] &= ~(quint64(1) << (touched[i] % 64));
    }
    // New, gone or moved rows: placed again, or else the list order is
    // read again (its index only).
    return rows.empty() || placeRows(d, placed, moving) || readOrder(d);
}

bool SearchCache::current(LocalDbOpt::Impl* d)
{
    if (m_built && m_generation == d->searchGeneration && !d->searchRowsOverflow) {
        if (d->searchRowsNoted.empty() && d->searchKeysNoted.isEmpty())
            return true;
        const std::vector<qint64> rows = std::move(d->searchRowsNoted);
        const QStringList keys = std::move(d->searchKeysNoted);
        d->searchRowsNoted.clear();
        d->searchKeysNoted.clear();
        if (update(d, rows, keys))
            return true;
    }
    d->searchRowsNoted.clear();
    d->searchKeysNoted.clear();
    d->searchRowsOverflow = false;
    m_generation = d->searchGeneration;
    if (build(d))
        return true;
    forget();
    return false;
}

void SearchCache::follow(LocalDbOpt::Impl* d)
{
    // What is to be built again waits for the next search.
    if (!g_used || !m_built || m_generation != d->searchGeneration || d->searchRowsOverflow
        || (d->searchRowsNoted.empty() && d->searchKeysNoted.isEmpty()))
        return;
    // Only what is committed: a transaction still open may yet go back.
    ThreadConn* c = d->conn();
    if (!c || !c->handle || !sqlite3_get_autocommit(c->handle))
        return;
    current(d);
}

bool SearchCache::warm(LocalDbOpt::Impl* d, const QString& name)
{
    if (!g_used || !current(d))
        return false;
    if (!name.isEmpty())
        return column(d, name);
    // The readers of a large pool's keywords open now and read the schema
    // and the indexes' structure, so that the first keyword waits for none
    // of it.
    const int parts = partsFor(m_rows);
    if (parts > 1 && openReaders(d, size_t(parts - 1))) {
        for (sqlite3* db : m_readers)
            sqlite3_exec(db,
                         "SELECT rowid FROM JS_Resume_Simple_Text WHERE JS_Resume_Simple_Text MATCH '\"qk-none\"';"
                         "SELECT rowid FROM JS_Resume_Simple_Pairs WHERE JS_Resume_Simple_Pairs MATCH 'qknone'",
                         nullptr, nullptr, nullptr);
    }
    return true;
}

bool SearchCache::answer(LocalDbOpt::Impl* d, const SearchQuery& q, qint64& total, Rows& rows)
{
    if (!g_used || !current(d))
        return false;
    qk::stepTrace("cache: current");
    const size_t words = (m_rows + 63) / 64;
    // Each condition as the rows of its column's values that pass; each
    // value decided once, on a row that holds it, by the condition itself.
    std::vector<std::vector<quint64>> filters;
    for (const SearchPart& part : q.parts) {
        const Column* c = column(d, part.column);
        if (!c)
            return false;
        std::vector<qint64> holders;
        std::unordered_map<qint64, size_t> valueOfRow;
        for (size_t v = 0; v < c->rowsOf.size(); ++v) {
            const qint64 r = c->rowsOf[v].any();
            if (r >= 0) {
                valueOfRow.emplace(r, v);
                holders.push_back(r);
            }
        }
        std::vector<quint64> passing(words, 0);
        const int perStatement = 256;
        for (size_t i = 0; i < holders.size(); i += perStatement) {
            const int n = int(std::min<size_t>(perStatement, holders.size() - i));
            QVariantList values;
            for (int k = 0; k < n; ++k)
                values << qlonglong(holders[i + size_t(k)]);
            // The rows by their ids: an index of the condition's column
            // would be walked whole.
            if (!d->select(QStringLiteral("SELECT s.rowid FROM JS_Resume_Simple s NOT INDEXED "
                                          "WHERE s.rowid IN (%1) AND (%2)")
                               .arg(placeholders(n), part.sql),
                           values + part.values, [&](QSqlQuery& row) {
                               auto v = valueOfRow.find(row.value(0).toLongLong());
                               if (v != valueOfRow.end())
                                   c->rowsOf[v->second].orInto(passing);
                           }))
                return false;
        }
        filters.push_back(std::move(passing));
    }
    qk::stepTrace("cache: filters");
    // The sets of the catalogues.
    std::vector<char> inSet;
    if (!d->select(QStringLiteral("SELECT set_id FROM QK_Pool_Set_Catalog WHERE tc_id IN (%1)").arg(q.catalogs.marks),
                   q.catalogs.values, [&](QSqlQuery& row) {
                       const qint64 set = row.value(0).toLongLong();
                       if (set < 0 || set > (qint64(1) << 24))
                           return;
                       if (size_t(set) >= inSet.size())
                           inSet.resize(size_t(set) + 1, 0);
                       inSet[size_t(set)] = 1;
                   }))
        return false;
    while (!inSet.empty() && !inSet.back())
        inSet.pop_back();
    // The rows of those sets, kept for the next search of the same sets.
    if (m_poolBits.empty() || inSet != m_poolSets) {
        m_poolSets = inSet;
        m_poolBits.assign(words, 0);
        for (size_t r = 0; r < m_rows; ++r) {
            const int set = m_setOf[r];
            if (set >= 0 && size_t(set) < inSet.size() && inSet[size_t(set)])
                m_poolBits[r / 64] |= quint64(1) << (r % 64);
        }
    }
    qk::stepTrace("cache: pool sets");
    std::vector<quint64> found = m_poolBits;
    // The keyword: the rows any of its words is found in.
    if (!q.words.isEmpty()) {
        std::vector<quint64> keyword(words, 0);
        for (const QString& word : q.words) {
            const std::vector<quint64>* bits = wordRows(d, word);
            if (!bits)
                return false;
            for (size_t i = 0; i < words && i < bits->size(); ++i)
                keyword[i] |= (*bits)[i];
        }
        andInto(found, keyword);
    }
    qk::stepTrace("cache: keyword");
    for (const std::vector<quint64>& f : filters)
        andInto(found, f);
    if (!q.excluded.values.isEmpty()
        && !d->select(QStringLiteral("SELECT rowid FROM JS_Resume_Simple WHERE id IN (%1)").arg(q.excluded.marks),
                      q.excluded.values, [&](QSqlQuery& row) {
                          const qint64 rowid = row.value(0).toLongLong();
                          if (rowid >= 0 && size_t(rowid) < m_rows)
                              found[size_t(rowid) / 64] &= ~(quint64(1) << (rowid % 64));
                      }))
        return false;
    qint64 n = 0;
    for (quint64 w : found)
        n += __builtin_popcountll(w);
    total = n;
    // The page, walking the list from its nearer end.
    std::vector<qint64> page;
    const qint64 first = q.offset;
    const qint64 count = q.limit < 0 ? std::max<qint64>(n - first, 0)
                                     : std::min(q.limit, std::max<qint64>(n - first, 0));
    if (count > 0) {
        if (first <= n - first - count) {
            qint64 k = 0;
            for (size_t at = 0; at < m_order.size() && qint64(page.size()) < count; ++at)
                if (hasBit(found, m_order[at]) && k++ >= first)
                    page.push_back(m_order[at]);
        } else {
            const qint64 skip = n - first - count;
            qint64 k = 0;
            for (size_t at = m_order.size(); at-- > 0 && qint64(page.size()) < count;)
                if (hasBit(found, m_order[at]) && k++ >= skip)
                    page.push_back(m_order[at]);
            std::reverse(page.begin(), page.end());
        }
    }
    qk::stepTrace("cache: page found");
    // The page's ids and dates.
    QHash<qint64, QPair<QString, QString>> byRow;
    const size_t perStatement = 256;
    for (size_t i = 0; i < page.size(); i += perStatement) {
        const size_t m = std::min(perStatement, page.size() - i);
        sqlite3_stmt* st = d->rawStatement(
            QStringLiteral("SELECT rowid, id, collectDate FROM JS_Resume_Simple WHERE rowid IN (%1)")
                .arg(placeholders(int(m))));
        if (!st)
            return false;
        for (size_t k = 0; k < m; ++k)
            sqlite3_bind_int64(st, int(k) + 1, page[i + k]);
        while (sqlite3_step(st) == SQLITE_ROW)
            byRow.insert(sqlite3_column_int64(st, 0), qMakePair(columnString(st, 1), columnString(st, 2)));
        sqlite3_reset(st);
    }
    for (qint64 r : page) {
        const auto entry = byRow.constFind(r);
        if (entry == byRow.constEnd())
            return false;
        rows << *entry;
    }
    ++g_answers;
    return true;
}

} // namespace localdb

void LocalDbOpt::useSearchCache(bool used)
{
    localdb::g_used = used;
}

quint64 LocalDbOpt::searchCacheAnswers()
{
    return localdb::g_answers.load();
}

void LocalDbOpt::splitKeywordReads(qint64 rows, int parts)
{
    localdb::g_splitFrom = rows;
    localdb::g_splitParts = parts;
}

quint64 LocalDbOpt::keywordRangedReads()
{
    return localdb::g_rangedReads.load();
}

quint64 LocalDbOpt::searchCacheWholeReads()
{
    return localdb::g_wholeReads.load();
}

void LocalDbOpt::warmSearch()
{
    // A step at a time: a reader waits for one step at most.
    const auto warmColumns = [this] {
        {
            std::lock_guard<localdb::TurnLock> lock(d->mutex);
            if (!d->refreshSearchData() || !d->searchCache.warm(d.get()))
                return;
        }
        for (const char* column : {"gender", "education", "work_long", "age", "isoversea", "has_comment",
                                   "expect_worknature", "expect_salary"}) {
            std::lock_guard<localdb::TurnLock> lock(d->mutex);
            if (!d->refreshSearchData() || !d->searchCache.warm(d.get(), QString::fromLatin1(column)))
                return;
        }
    };
    warmColumns();
    warmPoolRanks();
}

void LocalDbOpt::warmSearchLater()
{
    std::lock_guard<std::mutex> g(d->textIndexer.m);
    if (d->textIndexer.stopping)
        return;
    d->textIndexer.warm = true;
    d->wakeTextIndexer();
}

void LocalDbOpt::forgetSearchCache()
{
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    d->searchCache.forget();
}
