// The local search's answers from memory: the search rows in list order,
// the pool set of each, the values of the columns that conditions name and
// the rows each keyword is found in, kept while the rows stay as they were.
// A search with conditions then costs a pass over the candidate rows
// instead of a read of them; the keyword's rows come from the full-text
// indexes, which match exactly as LIKE does.
#include <QSqlQuery>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <unordered_map>

#include "data/localdb/LocalDbPrivate.h"

namespace localdb {

namespace {

// A column of more values than this is not kept: its conditions are read
// from the tables (names, dates, free texts).
const size_t kMaxValues = 4096;
// Keyword row sets kept at once.
const int kMaxWords = 16;
// Changes younger than this are read from the tables: a synchronisation
// writing batch after batch would make every search build the rows again.
std::atomic<int> g_settleMs{1000};
std::atomic<quint64> g_answers{0};

// Rows by id, a slice of ids at a time: fn(statement) for each.
template <class F>
bool rowsById(LocalDbOpt::Impl* d, const QString& sql, const std::vector<sqlite3_int64>& rowids, F&& fn)
{
    const size_t perStatement = 256;
    for (size_t i = 0; i < rowids.size(); i += perStatement) {
        const size_t n = std::min(perStatement, rowids.size() - i);
        sqlite3_stmt* st = d->rawStatement(sql.arg(placeholders(int(n))));
        if (!st)
            return false;
        for (size_t k = 0; k < n; ++k)
            sqlite3_bind_int64(st, int(k) + 1, rowids[i + k]);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            fn(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            return false;
    }
    return true;
}

QString columnString(sqlite3_stmt* st, int column)
{
    const unsigned char* text = sqlite3_column_text(st, column);
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text), sqlite3_column_bytes(st, column)) : QString();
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

} // namespace

struct SearchCache::Column
{
    bool usable = false;
    std::vector<quint16> valueAt;              // by position
    std::vector<sqlite3_int64> representative; // a row of each value
};

SearchCache::SearchCache() = default;
SearchCache::~SearchCache() = default;

void SearchCache::forget()
{
    m_generation = ~quint64(0);
    m_rowAt.clear();
    m_positionOf.clear();
    m_setAt.clear();
    m_columns.clear();
    m_words.clear();
    m_wordOrder.clear();
}

int SearchCache::positionOf(qint64 rowid) const
{
    if (rowid < 0 || rowid >= sqlite3_int64(m_positionOf.size()))
        return -1;
    return m_positionOf[size_t(rowid)];
}

bool SearchCache::build(LocalDbOpt::Impl* d)
{
    forget();
    sqlite3_stmt* st = d->rawStatement(QStringLiteral("SELECT ifnull(MAX(rowid), 0), COUNT(*) FROM JS_Resume_Simple"));
    if (!st || sqlite3_step(st) != SQLITE_ROW)
        return false;
    const sqlite3_int64 maxRowid = sqlite3_column_int64(st, 0);
    const sqlite3_int64 rows = sqlite3_column_int64(st, 1);
    sqlite3_reset(st);
    // Positions by row id straight from an array; a file of far more ids
    // than rows is read from the tables.
    if (maxRowid > 4 * rows + 1024 || maxRowid > (sqlite3_int64(1) << 28))
        return false;
    m_positionOf.assign(size_t(maxRowid) + 1, -1);
    m_rowAt.reserve(size_t(rows));
    st = d->rawStatement(QStringLiteral("SELECT rowid FROM JS_Resume_Simple INDEXED BY idx_js_simple_order "
                                        "ORDER BY collectDate DESC, id DESC"));
    if (!st)
        return false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const sqlite3_int64 rowid = sqlite3_column_int64(st, 0);
        if (rowid < 0 || rowid > maxRowid)
            continue;
        m_positionOf[size_t(rowid)] = int(m_rowAt.size());
        m_rowAt.push_back(rowid);
    }
    sqlite3_reset(st);
    // The pool set of each listed resume's search row.
    m_setAt.assign(m_rowAt.size(), -1);
    st = d->rawStatement(QStringLiteral("SELECT t.row, r.set_id FROM QK_Pool_Text t "
                                        "JOIN QK_Pool_Resume r ON r.res_key = t.res_key WHERE r.listed = 1"));
    if (!st)
        return false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int at = positionOf(sqlite3_column_int64(st, 0));
        if (at >= 0)
            m_setAt[size_t(at)] = int(sqlite3_column_int64(st, 1));
    }
    sqlite3_reset(st);
    m_generation = d->searchGeneration;
    return true;
}

const SearchCache::Column* SearchCache::column(LocalDbOpt::Impl* d, const QString& name)
{
    auto found = m_columns.find(name);
    if (found != m_columns.end())
        return found->second.usable ? &found->second : nullptr;
    Column& c = m_columns[name];
    sqlite3_stmt* st = d->rawStatement(QStringLiteral("SELECT rowid, %1 FROM JS_Resume_Simple").arg(name));
    if (!st)
        return nullptr;
    std::unordered_map<std::string, quint16> ids;
    c.valueAt.assign(m_rowAt.size(), 0);
    bool usable = true;
    while (usable && sqlite3_step(st) == SQLITE_ROW) {
        const sqlite3_int64 rowid = sqlite3_column_int64(st, 0);
        const int at = positionOf(rowid);
        if (at < 0)
            continue;
        auto id = ids.emplace(valueKey(st, 1), quint16(ids.size()));
        if (id.second) {
            if (ids.size() > kMaxValues)
                usable = false;
            c.representative.push_back(rowid);
        }
        c.valueAt[size_t(at)] = id.first->second;
    }
    sqlite3_reset(st);
    c.usable = usable;
    if (!usable) {
        c.valueAt = std::vector<quint16>();
        c.representative.clear();
        return nullptr;
    }
    return &c;
}

const std::vector<quint64>* SearchCache::wordRows(LocalDbOpt::Impl* d, const QString& word)
{
    auto found = m_words.find(word);
    if (found != m_words.end())
        return &found->second;
    const int length = word.toUcs4().size();
    if (length < 2)
        return nullptr;
    QString sql, match;
    if (length == 2) {
        sql = QStringLiteral("SELECT rowid FROM JS_Resume_Simple_Pairs WHERE JS_Resume_Simple_Pairs MATCH ?");
        match = pairToken(word);
    } else {
        const QByteArray bytes = word.toUtf8();
        match = QString::fromStdString(asciiLower(bytes.constData(), size_t(bytes.size())));
        match = QLatin1Char('"') + match.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
        sql = QStringLiteral("SELECT rowid FROM JS_Resume_Simple_Text WHERE JS_Resume_Simple_Text MATCH ?");
    }
    sqlite3_stmt* st = d->rawStatement(sql);
    if (!st)
        return nullptr;
    const QByteArray text = match.toUtf8();
    sqlite3_bind_text(st, 1, text.constData(), text.size(), SQLITE_STATIC);
    std::vector<quint64> bits((m_rowAt.size() + 63) / 64, 0);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int at = positionOf(sqlite3_column_int64(st, 0));
        if (at >= 0)
            bits[size_t(at) / 64] |= quint64(1) << (at % 64);
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        return nullptr;
    if (int(m_wordOrder.size()) >= kMaxWords) {
        m_words.erase(m_wordOrder.front());
        m_wordOrder.erase(m_wordOrder.begin());
    }
    m_wordOrder.push_back(word);
    return &(m_words[word] = std::move(bits));
}

bool SearchCache::answer(LocalDbOpt::Impl* d, const SearchQuery& q, qint64& total, Rows& rows)
{
    if (m_generation != d->searchGeneration) {
        if (std::chrono::steady_clock::now() - d->searchChangedAt < std::chrono::milliseconds(g_settleMs.load()))
            return false;
        if (!build(d)) {
            forget();
            return false;
        }
    }
    // The conditions, as the values of their columns that pass.
    struct Filter
    {
        const Column* column;
        std::vector<char> passes;
    };
    std::vector<Filter> filters;
    for (const SearchPart& part : q.parts) {
        const Column* c = column(d, part.column);
        if (!c)
            return false;
        // Each value decided once, on a row that holds it, by the
        // condition itself.
        Filter f{c, std::vector<char>(c->representative.size(), 0)};
        std::unordered_map<sqlite3_int64, quint16> valueOfRow;
        for (size_t v = 0; v < c->representative.size(); ++v)
            valueOfRow.emplace(c->representative[v], quint16(v));
        const int perStatement = 256;
        for (size_t i = 0; i < c->representative.size(); i += perStatement) {
            const int n = int(std::min<size_t>(perStatement, c->representative.size() - i));
            QVariantList values;
            for (int k = 0; k < n; ++k)
                values << qlonglong(c->representative[i + size_t(k)]);
            if (!d->select(QStringLiteral("SELECT s.rowid FROM JS_Resume_Simple s WHERE s.rowid IN (%1) AND (%2)")
                               .arg(placeholders(n), part.sql),
                           values + part.values, [&](QSqlQuery& row) {
                               auto v = valueOfRow.find(row.value(0).toLongLong());
                               if (v != valueOfRow.end())
                                   f.passes[v->second] = 1;
                           }))
                return false;
        }
        filters.push_back(std::move(f));
    }
    // The keyword: the rows any of its words is found in.
    std::vector<quint64> keyword;
    if (!q.words.isEmpty()) {
        keyword.assign((m_rowAt.size() + 63) / 64, 0);
        for (const QString& word : q.words) {
            const std::vector<quint64>* bits = wordRows(d, word);
            if (!bits)
                return false;
            for (size_t i = 0; i < keyword.size(); ++i)
                keyword[i] |= (*bits)[i];
        }
    }
    // The sets of the catalogues.
    std::vector<char> inSet;
    bool ok = d->select(
        QStringLiteral("SELECT set_id FROM QK_Pool_Set_Catalog WHERE tc_id IN (%1)").arg(q.catalogs.marks),
        q.catalogs.values, [&](QSqlQuery& row) {
            const qint64 set = row.value(0).toLongLong();
            if (set < 0 || set > (qint64(1) << 24))
                return;
            if (size_t(set) >= inSet.size())
                inSet.resize(size_t(set) + 1, 0);
            inSet[size_t(set)] = 1;
        });
    if (!ok)
        return false;
    std::vector<char> left(q.excluded.values.isEmpty() ? 0 : m_rowAt.size(), 0);
    if (!q.excluded.values.isEmpty()
        && !d->select(QStringLiteral("SELECT rowid FROM JS_Resume_Simple WHERE id IN (%1)").arg(q.excluded.marks),
                      q.excluded.values, [&](QSqlQuery& row) {
                          const int at = positionOf(row.value(0).toLongLong());
                          if (at >= 0)
                              left[size_t(at)] = 1;
                      }))
        return false;

    // One pass in list order: the count, and the rows of the page.
    const qint64 first = q.offset, end = q.limit < 0 ? std::numeric_limits<qint64>::max() : q.offset + q.limit;
    std::vector<sqlite3_int64> page;
    qint64 n = 0;
    const auto consider = [&](size_t at) {
        const int set = m_setAt[at];
        if (set < 0 || size_t(set) >= inSet.size() || !inSet[size_t(set)])
            return;
        if (!left.empty() && left[at])
            return;
        for (const Filter& f : filters)
            if (!f.passes[f.column->valueAt[at]])
                return;
        if (n >= first && n < end)
            page.push_back(m_rowAt[at]);
        ++n;
    };
    if (q.words.isEmpty()) {
        for (size_t at = 0; at < m_rowAt.size(); ++at)
            consider(at);
    } else {
        for (size_t word = 0; word < keyword.size(); ++word) {
            for (quint64 bits = keyword[word]; bits; bits &= bits - 1)
                consider(word * 64 + size_t(__builtin_ctzll(bits)));
        }
    }
    total = n;
    // The page's ids and dates.
    QHash<sqlite3_int64, QPair<QString, QString>> byRow;
    if (!rowsById(d, QStringLiteral("SELECT rowid, id, collectDate FROM JS_Resume_Simple WHERE rowid IN (%1)"), page,
                  [&](sqlite3_stmt* st) {
                      byRow.insert(sqlite3_column_int64(st, 0), qMakePair(columnString(st, 1), columnString(st, 2)));
                  }))
        return false;
    for (sqlite3_int64 r : page) {
        const auto found = byRow.constFind(r);
        if (found == byRow.constEnd())
            return false;
        rows << *found;
    }
    ++g_answers;
    return true;
}

} // namespace localdb

void LocalDbOpt::setSearchCacheSettleMs(int ms)
{
    localdb::g_settleMs = ms;
}

quint64 LocalDbOpt::searchCacheAnswers()
{
    return localdb::g_answers.load();
}

void LocalDbOpt::forgetSearchCache()
{
    std::lock_guard<std::recursive_mutex> lock(d->mutex);
    d->searchCache.forget();
}
