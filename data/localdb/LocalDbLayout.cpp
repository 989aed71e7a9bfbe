// The search layout of search.sql: an opened file that lacks any of it (an
// older file, or one whose tables a maintainer's script rebuilt) gets the
// missing indexes, tables and triggers and its derived rows, once; after
// that, what writes noted is carried into the pool summaries and the
// full-text index in one refresh.
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/StepTrace.h"
#include "data/localdb/LocalDbPrivate.h"

using namespace localdb;

static void initLayoutResource()
{
    Q_INIT_RESOURCE(localdb);
}

namespace {

struct Layout
{
    QStringList statements;
    QStringList objects; // what the statements create
    int version = 0;     // the user_version they set
};

// Layout version from which the search row holds plain text.
const int kPlainSearchRows = 2;
// ... and from which the full-text index matches exactly as LIKE does (4
// was reached without it too).
const int kExactSearchText = 5;
// Layout 6: the pair index also holds each text's end token.
const int kEndTokens = 6;
// Layout 7: ... and the token of each of its characters.
const int kCharTokens = 7;

const Layout& layout()
{
    static const Layout l = [] {
        initLayoutResource();
        Layout out;
        QFile file(QStringLiteral(":/localdb/search.sql"));
        if (!file.open(QIODevice::ReadOnly))
            return out;
        const QRegularExpression created(
            QStringLiteral("^CREATE\\s+(?:VIRTUAL\\s+)?(?:TABLE|INDEX|TRIGGER|VIEW)\\s+IF\\s+NOT\\s+EXISTS\\s+(\\w+)"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpression version(QStringLiteral("^PRAGMA\\s+user_version\\s*=\\s*(\\d+)"),
                                         QRegularExpression::CaseInsensitiveOption);
        QByteArray pending;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (pending.isEmpty() && (trimmed.isEmpty() || trimmed.startsWith("--")))
                continue;
            pending += line + '\n';
            if (!sqlite3_complete(pending.constData()))
                continue;
            const QString statement = QString::fromUtf8(pending).trimmed();
            pending.clear();
            out.statements << statement;
            const auto c = created.match(statement);
            if (c.hasMatch())
                out.objects << c.captured(1);
            const auto v = version.match(statement);
            if (v.hasMatch())
                out.version = v.captured(1).toInt();
        }
        return out;
    }();
    return l;
}

// The search row's free texts, decoded from the page-safe form that older
// files stored (the inverse of the record text escaping, "&amp;" last).
QString plainColumn(const QString& column)
{
    return QStringLiteral("replace(replace(replace(replace(replace(replace(%1, '<br/>', char(10)), "
                          "'&lt;', '<'), '&gt;', '>'), '&quot;', '\"'), '&#039;', ''''), '&amp;', '&')")
        .arg(column);
}

QString plainSearchRowsStatement()
{
    QStringList sets;
    for (const char* column : {"rsm_no", "rsm_name", "name", "key_word", "lastcompanyname", "\"desc\""})
        sets << QStringLiteral("%1 = %2").arg(QLatin1String(column), plainColumn(QLatin1String(column)));
    return QStringLiteral("UPDATE JS_Resume_Simple SET ") + sets.join(QStringLiteral(", "));
}

// ---- pairs of characters --------------------------------------------------------------------------

const char kHex[] = "0123456789abcdef";

// Bytes of the UTF-8 character that starts with c (a stray byte counts as one).
int charBytes(unsigned char c)
{
    return c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
}

// The token of the bytes [from, to): their hex digits, ASCII letters lowered
// first (LIKE compares them without case, and only them).
template <class Out>
void appendToken(Out& out, const unsigned char* from, const unsigned char* to)
{
    for (; from < to; ++from) {
        unsigned char b = *from;
        if (b >= 'A' && b <= 'Z')
            b = static_cast<unsigned char>(b + ('a' - 'A'));
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
}

// A pair's token in place: two characters of at most four bytes each.
struct PairToken
{
    char text[16];
    int size = 0;
    PairToken& operator+=(char c)
    {
        text[size++] = c;
        return *this;
    }
    bool operator<(const PairToken& o) const
    {
        const int c = std::memcmp(text, o.text, size_t(std::min(size, o.size)));
        return c < 0 || (c == 0 && size < o.size);
    }
    bool operator==(const PairToken& o) const { return size == o.size && std::memcmp(text, o.text, size_t(size)) == 0; }
};

// The distinct tokens of a text's pairs of neighbouring characters, sorted.
void textPairs(const unsigned char* text, int bytes, std::vector<PairToken>& tokens)
{
    tokens.clear();
    tokens.reserve(size_t(bytes));
    const unsigned char* previous = nullptr;
    for (int at = 0; at < bytes;) {
        const int n = std::min(charBytes(text[at]), bytes - at);
        if (previous) {
            tokens.emplace_back();
            appendToken(tokens.back(), previous, text + at + n);
        }
        previous = text + at;
        at += n;
    }
    std::sort(tokens.begin(), tokens.end());
    tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
}

// The token of a character alone: its digits, then "00" (no UTF-8 text
// holds a zero byte, so no pair's token is one). Every distinct character
// of a text has its token, so that a keyword of one character is a single
// token; files of layout 6 held only the last character's (the end token).
void charTokens(const unsigned char* text, int bytes, std::vector<PairToken>& tokens, bool withLast)
{
    const size_t from = tokens.size();
    const unsigned char* last = nullptr;
    for (int at = 0; at < bytes;) {
        const int n = std::min(charBytes(text[at]), bytes - at);
        tokens.emplace_back();
        appendToken(tokens.back(), text + at, text + at + n);
        tokens.back() += '0';
        tokens.back() += '0';
        last = text + at;
        at += n;
    }
    PairToken end;
    if (last && !withLast) {
        appendToken(end, last, text + bytes);
        end += '0';
        end += '0';
    }
    std::sort(tokens.begin() + long(from), tokens.end());
    tokens.erase(std::unique(tokens.begin() + long(from), tokens.end()), tokens.end());
    if (last && !withLast)
        tokens.erase(std::remove(tokens.begin() + long(from), tokens.end(), end), tokens.end());
}

// The tokens as a JSON array (NULL for NULL text).
void resultTokens(sqlite3_context* ctx, const std::vector<PairToken>& tokens);

// qk_pairs(text): the distinct tokens of the text's pairs of neighbouring
// characters as a JSON array (NULL for NULL); see search.sql. qk_text_tokens
// adds the tokens of its characters; qk_inner_char_tokens gives those of
// its characters but the last one's (what a file of layout 6 lacks).
template <bool pairs, bool chars, bool withLast>
void tokensFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const unsigned char* text = sqlite3_value_text(argv[0]);
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    std::vector<PairToken> tokens;
    if (pairs)
        textPairs(text, sqlite3_value_bytes(argv[0]), tokens);
    if (chars)
        charTokens(text, sqlite3_value_bytes(argv[0]), tokens, withLast);
    resultTokens(ctx, tokens);
}

void resultTokens(sqlite3_context* ctx, const std::vector<PairToken>& tokens)
{
    std::string json;
    json.reserve(2 + tokens.size() * 19);
    json += '[';
    for (const PairToken& t : tokens) {
        if (json.size() > 1)
            json += ',';
        json += '"';
        json.append(t.text, size_t(t.size));
        json += '"';
    }
    json += ']';
    sqlite3_result_text(ctx, json.data(), int(json.size()), SQLITE_TRANSIENT);
}

// qk_ascii_lower(text): the text with its ASCII letters lowered, nothing
// else changed (SQLite's own lower() may know more letters when built so).
void asciiLowerFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string lowered = localdb::asciiLower(text, size_t(sqlite3_value_bytes(argv[0])));
    sqlite3_result_text(ctx, lowered.data(), int(lowered.size()), SQLITE_TRANSIENT);
}

// Writes each counter through `write`, `bind(statement, key, n)` binding
// one; false when a statement failed.
template <typename Counts, typename Bind>
bool writeCounts(sqlite3* db, const char* write, const Counts& counts, Bind bind)
{
    if (counts.empty())
        return true;
    sqlite3_stmt* out = nullptr;
    if (sqlite3_prepare_v2(db, write, -1, &out, nullptr) != SQLITE_OK) {
        sqlite3_finalize(out);
        return false;
    }
    bool ok = true;
    for (const auto& c : counts) {
        bind(out, c.first, c.second);
        ok = sqlite3_step(out) == SQLITE_DONE && ok;
        sqlite3_reset(out);
    }
    sqlite3_finalize(out);
    return ok;
}

// A pair counter's key: its set and its pair's token.
struct PairKey
{
    sqlite3_int64 set;
    PairToken token;
    bool operator==(const PairKey& o) const { return set == o.set && token == o.token; }
};
struct PairKeyHash
{
    size_t operator()(const PairKey& k) const
    {
        size_t h = std::hash<sqlite3_int64>()(k.set);
        for (int i = 0; i < k.token.size; ++i)
            h = h * 131 + static_cast<unsigned char>(k.token.text[i]);
        return h;
    }
};

// The pair counters are kept here rather than through JSON in SQL: each
// noted listed resume's text is read once, its pairs counted per set, and
// each counter touched once. `read` gives (set_id, text) rows.
using PairCounts = std::unordered_map<PairKey, sqlite3_int64, PairKeyHash>;

// Adds `sign` for each pair of each text that `read` gives to `counts`;
// false when the statement failed.
bool tallyPairs(sqlite3* db, const char* read, int sign, PairCounts& counts)
{
    sqlite3_stmt* in = nullptr;
    if (sqlite3_prepare_v2(db, read, -1, &in, nullptr) != SQLITE_OK) {
        sqlite3_finalize(in);
        return false;
    }
    std::vector<PairToken> tokens;
    int rc;
    while ((rc = sqlite3_step(in)) == SQLITE_ROW) {
        const sqlite3_int64 set = sqlite3_column_int64(in, 0);
        const unsigned char* text = sqlite3_column_text(in, 1);
        if (!text)
            continue;
        textPairs(text, sqlite3_column_bytes(in, 1), tokens);
        for (const PairToken& t : tokens)
            counts[PairKey{set, t}] += sign;
    }
    sqlite3_finalize(in);
    return rc == SQLITE_DONE;
}

// The counters moved by what the old shares (counted negative) and the new
// ones (positive) leave: a resume saved again keeps most of its pairs and
// its set, and those counters are not touched. `lower` binds (n, pair,
// set_id) and takes n away; `raise` binds the same and adds it.
bool writePairCounts(sqlite3* db, const char* lower, const char* raise, PairCounts& counts)
{
    PairCounts down, up;
    for (const auto& c : counts) {
        if (c.second < 0)
            down.emplace(c.first, -c.second);
        else if (c.second > 0)
            up.emplace(c.first, c.second);
    }
    counts.clear();
    const auto bind = [](sqlite3_stmt* out, const PairKey& key, sqlite3_int64 n) {
        sqlite3_bind_int64(out, 1, n);
        sqlite3_bind_text(out, 2, key.token.text, key.token.size, SQLITE_STATIC);
        sqlite3_bind_int64(out, 3, key.set);
    };
    return writeCounts(db, lower, down, bind) && writeCounts(db, raise, up, bind);
}

// A set counter's key: its set, kind and value.
struct ShareKey
{
    sqlite3_int64 set;
    const char* kind;
    std::string value;
    bool operator==(const ShareKey& o) const { return set == o.set && kind == o.kind && value == o.value; }
};
struct ShareKeyHash
{
    size_t operator()(const ShareKey& k) const
    {
        return std::hash<sqlite3_int64>()(k.set) * 31 + std::hash<const void*>()(k.kind) * 7
               + std::hash<std::string>()(k.value);
    }
};

// What the noted resumes add to the counters of their sets, as
// QK_NOTED_SHARES counts it; `read` gives (set_id, listed, undated, live,
// counted, work_long, source_from, education), `write` binds (n, set_id,
// kind, value). False when a statement failed.
bool carryShareCounts(sqlite3* db, const char* read, const char* write)
{
    sqlite3_stmt* in = nullptr;
    if (sqlite3_prepare_v2(db, read, -1, &in, nullptr) != SQLITE_OK) {
        sqlite3_finalize(in);
        return false;
    }
    static const char* const kKinds[] = {"members", "listed", "undated", "live", "counted"};
    static const char* const kValueKinds[] = {"work_long", "source_from", "education"};
    std::unordered_map<ShareKey, sqlite3_int64, ShareKeyHash> counts;
    int rc;
    while ((rc = sqlite3_step(in)) == SQLITE_ROW) {
        const sqlite3_int64 set = sqlite3_column_int64(in, 0);
        const bool counted = sqlite3_column_int(in, 4) != 0;
        const bool facts[] = {true, sqlite3_column_int(in, 1) != 0,
                              sqlite3_column_int(in, 1) != 0 && sqlite3_column_int(in, 2) != 0,
                              sqlite3_column_int(in, 3) != 0, counted};
        for (size_t k = 0; k < std::size(kKinds); ++k)
            if (facts[k])
                ++counts[ShareKey{set, kKinds[k], std::string()}];
        if (!counted)
            continue;
        for (int k = 0; k < 3; ++k) {
            if (sqlite3_column_type(in, 5 + k) == SQLITE_NULL)
                continue;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(in, 5 + k));
            ++counts[ShareKey{set, kValueKinds[k], std::string(text, size_t(sqlite3_column_bytes(in, 5 + k)))}];
        }
    }
    sqlite3_finalize(in);
    return rc == SQLITE_DONE
           && writeCounts(db, write, counts, [](sqlite3_stmt* out, const ShareKey& key, sqlite3_int64 n) {
                  sqlite3_bind_int64(out, 1, n);
                  sqlite3_bind_int64(out, 2, key.set);
                  sqlite3_bind_text(out, 3, key.kind, -1, SQLITE_STATIC);
                  sqlite3_bind_text(out, 4, key.value.data(), int(key.value.size()), SQLITE_STATIC);
              });
}

// Everything derived, dropped, and every pool resume and search row noted,
// so that the refresh computes it all again.
const char* const kRebuild[] = {
    "DELETE FROM QK_Pool_Resume",
    "DELETE FROM QK_Pool_Count",
    "DELETE FROM QK_Pool_Set_Catalog",
    "DELETE FROM QK_Pool_Set",
    "DELETE FROM QK_Pool_Changed",
    "DELETE FROM QK_Pool_Waiting",
    "INSERT INTO QK_Pool_Changed (res_key) "
    "SELECT DISTINCT ifnull(res_id, x'') FROM HR_Talent_Pool_Resume WHERE del_flag = '0'",
    "DELETE FROM QK_Pool_Text",
    "DELETE FROM QK_Pool_Pair_Count",
    "DELETE FROM QK_Pool_Rank",
    "DELETE FROM JS_Resume_Simple_Text",
    "INSERT INTO JS_Resume_Simple_Pairs (JS_Resume_Simple_Pairs) VALUES ('delete-all')",
    "DELETE FROM QK_Search_Text_Changed",
    "INSERT INTO QK_Search_Text_Changed (row) SELECT rowid FROM JS_Resume_Simple",
    "DELETE FROM QK_Search_Text_Lag",
};

// The summary rows of the noted resumes, read from the noted ones.
#define QK_NOTED_ROWS " FROM QK_Pool_Refresh f CROSS JOIN QK_Pool_Resume r USING (res_key) "
// What they add to the counters of their sets: (set_id, kind, value, cnt).
#define QK_NOTED_SHARES                                                                                                \
    "SELECT set_id, kind, value, COUNT(*) AS cnt FROM ("                                                               \
    "SELECT r.set_id, 'members' AS kind, '' AS value" QK_NOTED_ROWS                                                    \
    "UNION ALL SELECT r.set_id, 'listed', ''" QK_NOTED_ROWS "WHERE r.listed "                                          \
    "UNION ALL SELECT r.set_id, 'undated', ''" QK_NOTED_ROWS "WHERE r.listed AND r.collect_date IS NULL "              \
    "UNION ALL SELECT r.set_id, 'live', ''" QK_NOTED_ROWS "WHERE r.live "                                              \
    "UNION ALL SELECT r.set_id, 'counted', ''" QK_NOTED_ROWS "WHERE r.counted "                                        \
    "UNION ALL SELECT r.set_id, 'work_long', r.work_long" QK_NOTED_ROWS "WHERE r.counted AND r.work_long IS NOT NULL " \
    "UNION ALL SELECT r.set_id, 'source_from', r.source_from" QK_NOTED_ROWS                                            \
    "WHERE r.counted AND r.source_from IS NOT NULL "                                                                   \
    "UNION ALL SELECT r.set_id, 'education', r.education" QK_NOTED_ROWS "WHERE r.counted AND r.education IS NOT NULL"  \
    ") GROUP BY set_id, kind, value"

// What the noted listed resumes add to the pair counters of their sets,
// from the text of the search row in QK_Pool_Text: the kept full-text copy
// `x` (before the refresh) or the row itself (after).
#define QK_NOTED_PAIRS(table, column)                                                                                  \
    "SELECT r.set_id, j.value AS pair, COUNT(*) AS cnt" QK_NOTED_ROWS "CROSS JOIN QK_Pool_Text t USING (res_key) "     \
    "CROSS JOIN " table " x ON x.rowid = t.row, json_each(qk_pairs(x." column ")) j WHERE r.listed "                   \
    "GROUP BY r.set_id, j.value"
// Each kept rank moved by the noted listed resumes that come before it in
// list order (`op` - as they leave, + as they come back). Their places are
// read once, not once a rank: a large pool keeps a rank per 256 entries,
// and a batch of the synchronisation refreshes every few dozen resumes.
#define QK_SHIFT_RANKS(op)                                                                                             \
    "WITH noted (collect_date, res_key) AS MATERIALIZED (SELECT r.collect_date, r.res_key" QK_NOTED_ROWS               \
    "WHERE r.listed AND r.collect_date IS NOT NULL) "                                                                  \
    "UPDATE QK_Pool_Rank SET pos = pos " op " (SELECT COUNT(*) FROM noted n "                                          \
    "WHERE n.collect_date > QK_Pool_Rank.collect_date "                                                                \
    "OR (n.collect_date = QK_Pool_Rank.collect_date AND n.res_key > QK_Pool_Rank.res_key)) "                           \
    "WHERE EXISTS (SELECT 1 FROM noted)"
// Beyond this many noted resumes, the ranks are made again when next used.
#define QK_RANK_MOVES "64"

// A step of the refresh on the pair counters: its statement, and the same
// done in the program (tallyPairs, writePairCounts) where the SQLite handle is
// at hand.
struct PairStep
{
    const char* sql;
    const char* read;
    const char* write;
};
#define QK_NOTED_TEXTS(table, column)                                                                                  \
    "SELECT r.set_id, x." column QK_NOTED_ROWS "CROSS JOIN QK_Pool_Text t USING (res_key) "                            \
    "CROSS JOIN " table " x ON x.rowid = t.row WHERE r.listed"
// The old share of the noted resumes taken out, from the kept full-text copy.
constexpr PairStep kPairsOut = {
    "UPDATE QK_Pool_Pair_Count SET n = QK_Pool_Pair_Count.n - g.cnt FROM (" QK_NOTED_PAIRS(
        "JS_Resume_Simple_Text",
        "search_text") ") g "
                       "WHERE QK_Pool_Pair_Count.pair = g.pair AND QK_Pool_Pair_Count.set_id = g.set_id",
    QK_NOTED_TEXTS("JS_Resume_Simple_Text", "search_text"),
    "UPDATE QK_Pool_Pair_Count SET n = n - ?1 WHERE pair = ?2 AND set_id = ?3",
};
// The new share added, from the search rows themselves.
constexpr PairStep kPairsIn = {
    "INSERT INTO QK_Pool_Pair_Count (pair, set_id, n) SELECT pair, set_id, cnt FROM (" QK_NOTED_PAIRS(
        "JS_Resume_Simple", "\"desc\"") ") "
                                        "WHERE true ON CONFLICT (pair, set_id) DO UPDATE SET n = n + excluded.n",
    QK_NOTED_TEXTS("JS_Resume_Simple", "\"desc\""),
    "INSERT INTO QK_Pool_Pair_Count (pair, set_id, n) VALUES (?2, ?3, ?1) "
    "ON CONFLICT (pair, set_id) DO UPDATE SET n = n + excluded.n",
};
#undef QK_NOTED_TEXTS

// A step of the refresh on the counters of the sets, done in the program
// where the SQLite handle is at hand (carryShareCounts): the noted
// resumes' summary rows read once, counted per set, kind and value, and
// each counter touched once. `read` gives the columns of QK_NOTED_ROW_FACTS.
struct CountStep
{
    const char* sql;
    const char* read;
    const char* write; // binds (n, set_id, kind, value)
};
#define QK_NOTED_ROW_FACTS                                                                                             \
    "SELECT r.set_id, r.listed, r.collect_date IS NULL, r.live, r.counted, r.work_long, r.source_from, r.education" QK_NOTED_ROWS
// The old share of the noted resumes taken out.
constexpr CountStep kCountsOut = {
    "UPDATE QK_Pool_Count SET n = QK_Pool_Count.n - g.cnt FROM (" QK_NOTED_SHARES ") g "
    "WHERE QK_Pool_Count.set_id = g.set_id AND QK_Pool_Count.kind = g.kind AND QK_Pool_Count.value = g.value",
    QK_NOTED_ROW_FACTS,
    "UPDATE QK_Pool_Count SET n = n - ?1 WHERE set_id = ?2 AND kind = ?3 AND value = ?4",
};
// The new share added.
constexpr CountStep kCountsIn = {
    "INSERT INTO QK_Pool_Count (set_id, kind, value, n) SELECT set_id, kind, value, cnt FROM (" QK_NOTED_SHARES
    ") WHERE true ON CONFLICT (set_id, kind, value) DO UPDATE SET n = n + excluded.n",
    QK_NOTED_ROW_FACTS,
    "INSERT INTO QK_Pool_Count (set_id, kind, value, n) VALUES (?2, ?3, ?4, ?1) "
    "ON CONFLICT (set_id, kind, value) DO UPDATE SET n = n + excluded.n",
};
#undef QK_NOTED_ROW_FACTS

// What keeps the pair counters: the search row whose text each listed
// noted resume was counted with.
const char kPoolTextOut[] = "DELETE FROM QK_Pool_Text WHERE res_key IN (SELECT res_key FROM QK_Pool_Refresh)";
const char kPoolTextIn[] = "INSERT INTO QK_Pool_Text (res_key, row) SELECT f.res_key, x.rowid" QK_NOTED_ROWS
                           "CROSS JOIN JS_Resume_Simple x ON x.id = f.res_key WHERE r.listed";
// The full-text entries of the search rows in `rows` made again. The pair
// entries go with the text they were made from.
#define QK_TEXT_STEP_PAIRS_OUT(rows)                                                                                   \
    "INSERT INTO JS_Resume_Simple_Pairs (JS_Resume_Simple_Pairs, rowid, pairs) "                                       \
    "SELECT 'delete', rowid, qk_text_tokens(search_text) FROM JS_Resume_Simple_Text "                                  \
    "WHERE rowid IN (SELECT row FROM " rows ")"
#define QK_TEXT_STEP_TEXT_OUT(rows) "DELETE FROM JS_Resume_Simple_Text WHERE rowid IN (SELECT row FROM " rows ")"
#define QK_TEXT_STEP_TEXT_IN(rows)                                                                                     \
    "INSERT INTO JS_Resume_Simple_Text (rowid, search_text) SELECT rowid, qk_ascii_lower(\"desc\") "                   \
    "FROM JS_Resume_Simple WHERE rowid IN (SELECT row FROM " rows ")"
#define QK_TEXT_STEP_PAIRS_IN(rows)                                                                                    \
    "INSERT INTO JS_Resume_Simple_Pairs (rowid, pairs) SELECT rowid, qk_text_tokens(\"desc\") FROM JS_Resume_Simple "  \
    "WHERE rowid IN (SELECT row FROM " rows ")"
#define QK_TEXT_STEPS(rows)                                                                                            \
    {                                                                                                                  \
        QK_TEXT_STEP_PAIRS_OUT(rows), QK_TEXT_STEP_TEXT_OUT(rows), QK_TEXT_STEP_TEXT_IN(rows),                         \
            QK_TEXT_STEP_PAIRS_IN(rows)                                                                                \
    }
// Of the rows a refresh carries, and of a slice of the indexer's.
const char* const kTextSteps[] = QK_TEXT_STEPS("QK_Search_Text_Changed");
const char* const kTextSliceSteps[] = QK_TEXT_STEPS("temp.qk_text_slice");
#undef QK_TEXT_STEPS
#undef QK_TEXT_STEP_PAIRS_IN
#undef QK_TEXT_STEP_TEXT_IN
#undef QK_TEXT_STEP_TEXT_OUT
#undef QK_TEXT_STEP_PAIRS_OUT
// The noted rows left to the indexer; a row without a number says that the
// pair counters are to be made again.
const char kTextLater[] = "INSERT INTO QK_Search_Text_Lag (row) SELECT row FROM QK_Search_Text_Changed "
                          "UNION ALL SELECT NULL WHERE NOT EXISTS (SELECT 1 FROM QK_Search_Text_Lag WHERE row IS NULL)";

// Steps of the refresh that the full-text indexes or the pair counters
// take, or (kTextLater) that stand for them while those lag.
bool textStep(const char* statement)
{
    if (statement == kPairsOut.sql || statement == kPairsIn.sql || statement == kPoolTextOut || statement == kPoolTextIn
        || statement == kTextLater)
        return true;
    for (const char* step : kTextSteps)
        if (statement == step)
            return true;
    return false;
}

// Where pool entries wait for their resumes: made with the layout but not
// part of it, so that a file of the layout before it needs no rebuild.
const char kEntriesWaitTable[] = "CREATE TABLE IF NOT EXISTS QK_Pool_Waiting (res_key TEXT NOT NULL PRIMARY KEY) "
                                 "WITHOUT ROWID";
// Pool entries new to the summaries whose resumes are not stored yet, kept
// aside while a mark says that their resumes come next: those whose search
// rows were written since the last refresh are noted again; noted ones of
// resumes with no row anywhere, and no summary yet, wait. Such an entry
// adds to no list, count or statistic, so nothing read differs meanwhile.
const char* const kEntriesWait[] = {
    "INSERT INTO QK_Pool_Changed (res_key) SELECT w.res_key FROM QK_Search_Text_Changed c "
    "CROSS JOIN JS_Resume_Simple x ON x.rowid = c.row CROSS JOIN QK_Pool_Waiting w ON w.res_key = x.id",
    "DELETE FROM QK_Pool_Waiting WHERE res_key IN (SELECT res_key FROM QK_Pool_Changed)",
    "INSERT OR IGNORE INTO QK_Pool_Waiting (res_key) SELECT c.res_key FROM QK_Pool_Changed c "
    "WHERE typeof(c.res_key) = 'text' AND NOT EXISTS (SELECT 1 FROM QK_Pool_Resume r WHERE r.res_key = c.res_key) "
    "AND NOT EXISTS (SELECT 1 FROM JS_Resume_Simple x WHERE x.id = c.res_key) "
    "AND NOT EXISTS (SELECT 1 FROM JS_Resume j WHERE j.id = c.res_key)",
    "DELETE FROM QK_Pool_Changed WHERE res_key IN (SELECT res_key FROM QK_Pool_Waiting)",
};
// Without the mark (the last one gone, or the file opened after a run cut
// short), every waiting entry is noted.
const char* const kEntriesBack[] = {
    "INSERT INTO QK_Pool_Changed (res_key) SELECT res_key FROM QK_Pool_Waiting",
    "DELETE FROM QK_Pool_Waiting",
};

// The summaries of the noted resumes computed again from the tables, their
// old share of the counters taken out and the new one added; then the
// full-text entries of the noted search rows.
const char* const kRefresh[] = {
    "DELETE FROM QK_Pool_Refresh",
    "INSERT INTO QK_Pool_Refresh (res_key) SELECT DISTINCT res_key FROM QK_Pool_Changed WHERE res_key IS NOT NULL",
    "DELETE FROM QK_Pool_Changed",
    kCountsOut.sql,
    kPairsOut.sql,
    kPoolTextOut,
    "DELETE FROM QK_Pool_Rank WHERE (SELECT COUNT(*) FROM QK_Pool_Refresh) > " QK_RANK_MOVES,
    QK_SHIFT_RANKS("-"),
    "DELETE FROM QK_Pool_Resume WHERE res_key IN (SELECT res_key FROM QK_Pool_Refresh)",
    // The catalogues of each resume's live entries, one per entry, sorted.
    "UPDATE QK_Pool_Refresh SET members = (SELECT nullif(json_group_array(tc_id), '[]') FROM ("
    "SELECT tc_id FROM HR_Talent_Pool_Resume WHERE res_id IS nullif(QK_Pool_Refresh.res_key, x'') "
    "AND del_flag = '0' AND tc_id IS NOT NULL ORDER BY tc_id))",
    "INSERT INTO QK_Pool_Set (members) SELECT DISTINCT f.members FROM QK_Pool_Refresh f "
    "WHERE f.members IS NOT NULL AND NOT EXISTS (SELECT 1 FROM QK_Pool_Set s WHERE s.members = f.members)",
    "INSERT INTO QK_Pool_Set_Catalog (set_id, tc_id, entries) "
    "SELECT s.id, j.value, COUNT(*) FROM QK_Pool_Set s, json_each(s.members) j "
    "WHERE s.members IN (SELECT members FROM QK_Pool_Refresh) "
    "AND NOT EXISTS (SELECT 1 FROM QK_Pool_Set_Catalog c WHERE c.set_id = s.id) GROUP BY s.id, j.value",
    "INSERT INTO QK_Pool_Resume (res_key, set_id, listed, collect_date, live, counted, work_long, source_from, "
    "education) "
    "SELECT f.res_key, s.id, x.id IS NOT NULL, x.collectDate, "
    "EXISTS (SELECT 1 FROM JS_Resume WHERE id = f.res_key AND del_flag = '0'), "
    "r.id IS NOT NULL, r.work_long, r.source_from, "
    "(SELECT MAX(education) FROM JS_Educational_Experience WHERE res_id = f.res_key) "
    "FROM QK_Pool_Refresh f CROSS JOIN QK_Pool_Set s ON s.members = f.members "
    "LEFT JOIN JS_Resume_Simple x ON x.id = f.res_key "
    "LEFT JOIN JS_Resume r ON r.id = f.res_key AND r.del_flag = '0' AND r.state = '1'",
    QK_SHIFT_RANKS("+"),
    kPoolTextIn,
    kPairsIn.sql,
    kCountsIn.sql,
    "DELETE FROM QK_Pool_Count WHERE n <= 0",
    "DELETE FROM QK_Pool_Set WHERE NOT EXISTS (SELECT 1 FROM QK_Pool_Count c WHERE c.set_id = QK_Pool_Set.id)",
    "DELETE FROM QK_Pool_Set_Catalog "
    "WHERE NOT EXISTS (SELECT 1 FROM QK_Pool_Set s WHERE s.id = QK_Pool_Set_Catalog.set_id)",
    "DELETE FROM QK_Pool_Refresh",
    kTextSteps[0],
    kTextSteps[1],
    kTextSteps[2],
    kTextSteps[3],
    // While the indexes lag, the noted rows wait for the indexer instead,
    // and the pair counters are made again once it has caught up.
    kTextLater,
    "DELETE FROM QK_Search_Text_Changed",
};
#undef QK_RANK_MOVES
#undef QK_SHIFT_RANKS
#undef QK_NOTED_PAIRS
#undef QK_NOTED_SHARES
#undef QK_NOTED_ROWS

} // namespace

namespace localdb {

sqlite3* handleOf(QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

void addFunctions(QSqlDatabase& db)
{
    sqlite3* handle = handleOf(db);
    if (!handle)
        return;
    sqlite3_create_function_v2(handle, "qk_pairs", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               tokensFunction<true, false, false>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "qk_text_tokens", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               nullptr, tokensFunction<true, true, true>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "qk_char_tokens", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               nullptr, tokensFunction<false, true, true>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "qk_inner_char_tokens", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               nullptr, tokensFunction<false, true, false>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "qk_ascii_lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               nullptr, asciiLowerFunction, nullptr, nullptr, nullptr);
}

std::string asciiLower(const char* text, size_t size)
{
    std::string out(text, size);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
    return out;
}

QString pairToken(const QString& twoCharacters)
{
    const QByteArray bytes = twoCharacters.toUtf8();
    std::string token;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    appendToken(token, data, data + bytes.size());
    return QString::fromLatin1(token.data(), int(token.size()));
}

} // namespace localdb

bool LocalDbOpt::Impl::ensureSearchLayout()
{
    searchReady = false;
    noteSearchChange();
    ThreadConn* c = conn();
    const Layout& l = layout();
    if (!c || l.statements.isEmpty())
        return false;
    QSqlQuery q(c->db);
    int version = 0;
    if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next())
        version = q.value(0).toInt();
    QSet<QString> have;
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master")))
        return false;
    while (q.next())
        have.insert(q.value(0).toString());
    q.finish();
    bool complete = version >= l.version;
    bool objects = true;
    for (const QString& name : l.objects)
        objects = objects && have.contains(name);
    complete = complete && objects;
    // A file of layout 5 or 6: the tokens of its texts' characters join the
    // pair index, without making the rest again (layout 6 has the last
    // character's already).
    if (!complete && objects && (version == kEndTokens - 1 || version == kEndTokens) && l.version == kCharTokens) {
        const QString tokens = version == kEndTokens ? QStringLiteral("qk_inner_char_tokens")
                                                     : QStringLiteral("qk_char_tokens");
        bool ok = q.exec(QStringLiteral("SAVEPOINT char_tokens"))
                  && q.exec(QStringLiteral("INSERT INTO JS_Resume_Simple_Pairs (rowid, pairs) "
                                           "SELECT rowid, %1(search_text) FROM JS_Resume_Simple_Text")
                                .arg(tokens))
                  && q.exec(QStringLiteral("PRAGMA user_version = %1").arg(kCharTokens));
        if (!ok)
            q.exec(QStringLiteral("ROLLBACK TO char_tokens"));
        q.exec(QStringLiteral("RELEASE char_tokens"));
        q.finish();
        complete = ok;
    }
    // The rows the full-text indexes lag behind by (refreshSearchData):
    // made here rather than with the layout, so that a file of the layout
    // before it needs no rebuild.
    if (complete && !q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS QK_Search_Text_Lag (row INTEGER)")))
        return false;
    if (complete) {
        // Entries waiting for their resumes (refreshSearchData), made here
        // too; a file that cannot take it summarises every entry at once.
        entriesCanWait = q.exec(QString::fromLatin1(kEntriesWaitTable));
        searchReady = true;
        // What other programs wrote meanwhile. Ids grown with older saves
        // are numbered later, a slice at a time (compactSearchRows): the
        // whole at once keeps the window from showing for a minute.
        refreshSearchData();
        return true;
    }

    // Inside a savepoint, so it also works within a caller's transaction
    // and leaves nothing half done.
    if (!q.exec(QStringLiteral("SAVEPOINT search_layout")))
        return false;
    bool ok = true;
    // An index made with another tokenizer is made again.
    if (version < kExactSearchText)
        ok = q.exec(QStringLiteral("DROP TABLE IF EXISTS JS_Resume_Simple_Text"));
    for (const QString& statement : l.statements)
        ok = ok && q.exec(statement);
    ok = ok && q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS QK_Search_Text_Lag (row INTEGER)"))
         && q.exec(QString::fromLatin1(kEntriesWaitTable));
    entriesCanWait = ok;
    if (ok && version < kPlainSearchRows)
        ok = q.exec(plainSearchRowsStatement());
    // Ids grown with older saves are numbered closely before the rebuild
    // indexes every row (left as they are if that fails).
    if (ok)
        compactSearchRowIds();
    for (const char* statement : kRebuild)
        ok = ok && q.exec(QString::fromLatin1(statement));
    q.finish();
    // The first refresh fills what the rebuild emptied; a file it fails on
    // is left as it was.
    searchReady = ok;
    ok = ok && refreshSearchData();
    if (!ok)
        q.exec(QStringLiteral("ROLLBACK TO search_layout"));
    q.exec(QStringLiteral("RELEASE search_layout"));
    q.finish();
    searchReady = ok;
    return ok;
}

// Search rows numbered 1..n again, in the order of their ids; the rebuild
// that follows makes the full-text entries and text pointers from them.
const char* const kRenumber[] = {
    "CREATE TEMP TABLE IF NOT EXISTS qk_row_renumber (old INTEGER PRIMARY KEY, new INTEGER NOT NULL)",
    "DELETE FROM temp.qk_row_renumber",
    "INSERT INTO temp.qk_row_renumber (old, new) "
    "SELECT rowid, ROW_NUMBER() OVER (ORDER BY rowid) FROM JS_Resume_Simple",
    // Through the negative ids, so that no new id meets an old one.
    "UPDATE JS_Resume_Simple SET rowid = -(SELECT new FROM temp.qk_row_renumber WHERE old = JS_Resume_Simple.rowid)",
    "UPDATE JS_Resume_Simple SET rowid = -rowid",
    "DELETE FROM temp.qk_row_renumber",
};

namespace {

// Files written before search rows kept their ids on a save have ids far
// beyond their rows. Past what the search's memory holds (as
// SearchCache::build takes them) every search reads the tables.
bool idsGrown(qint64 maxRowid, qint64 rows)
{
    return maxRowid > 4 * rows + 4096;
}

} // namespace

bool LocalDbOpt::Impl::compactSearchRowIds()
{
    qint64 maxRowid = 0, rows = 0;
    if (!select(QStringLiteral("SELECT ifnull(MAX(rowid), 0), COUNT(*) FROM JS_Resume_Simple"), {}, [&](QSqlQuery& q) {
            maxRowid = q.value(0).toLongLong();
            rows = q.value(1).toLongLong();
        }))
        return false;
    if (!idsGrown(maxRowid, rows))
        return true;
    if (!exec(QStringLiteral("SAVEPOINT renumber"), {}))
        return false;
    bool ok = true;
    for (const char* statement : kRenumber)
        ok = ok && exec(QString::fromLatin1(statement), {});
    if (!ok)
        exec(QStringLiteral("ROLLBACK TO renumber"), {});
    exec(QStringLiteral("RELEASE renumber"), {});
    if (ok)
        noteSearchChange();
    return ok;
}

bool LocalDbOpt::compactSearchRows(const std::function<bool(qint64, qint64)>& progress, int sliceRows)
{
    quint64 generation = 0;
    qint64 total = 0;
    {
        std::lock_guard<localdb::TurnLock> lock(d->mutex);
        if (d->searchRowsSettled)
            return true;
        // Without the layout the search reads the tables anyway.
        if (!d->searchReady)
            return false;
        qint64 maxRowid = 0;
        if (!d->select(QStringLiteral("SELECT ifnull(MAX(rowid), 0), COUNT(*) FROM JS_Resume_Simple"), {},
                       [&](QSqlQuery& q) {
                           maxRowid = q.value(0).toLongLong();
                           total = q.value(1).toLongLong();
                       }))
            return false;
        if (!idsGrown(maxRowid, total)) {
            d->searchRowsSettled = true;
            return true;
        }
        std::lock_guard<std::mutex> g(d->registry->m);
        generation = d->registry->generation;
    }
    // Rows are taken in the order of their ids, each moved to its place
    // in that order: every id past `done` is at least its place, so the
    // places of a slice are free and the order stays. A row-id change
    // fires no trigger: the full-text entries are noted by hand, and the
    // refresh in the same savepoint moves them, so that every search
    // between two slices finds what it found before.
    const qint64 kSliceMs = 40;
    const qint64 least = std::max(1, std::min(64, sliceRows));
    qint64 done = 0, reported = 0, rows = std::max<qint64>(least, std::min(sliceRows, 256));
    for (;;) {
        bool finished = false;
        {
            std::lock_guard<localdb::TurnLock> lock(d->mutex);
            {
                std::lock_guard<std::mutex> g(d->registry->m);
                if (!d->registry->open || d->registry->generation != generation)
                    return false;
            }
            ThreadConn* c = d->conn();
            if (!c || !c->handle || c->transactionDepth > 0 || !d->searchReady)
                return false;
            QElapsedTimer slice;
            slice.start();
            if (!d->exec(QStringLiteral("SAVEPOINT compact_rows"), {}))
                return false;
            std::vector<qint64> taken;
            sqlite3_stmt* next = d->rawStatement(
                QStringLiteral("SELECT rowid FROM JS_Resume_Simple WHERE rowid > ? ORDER BY rowid LIMIT ?"));
            bool ok = next != nullptr;
            if (ok) {
                sqlite3_bind_int64(next, 1, done);
                sqlite3_bind_int64(next, 2, rows);
                int rc;
                while ((rc = sqlite3_step(next)) == SQLITE_ROW)
                    taken.push_back(sqlite3_column_int64(next, 0));
                sqlite3_reset(next);
                ok = rc == SQLITE_DONE;
            }
            finished = ok && qint64(taken.size()) < rows;
            sqlite3_stmt* move = ok ? d->rawStatement(QStringLiteral("UPDATE JS_Resume_Simple SET rowid = ?1 "
                                                                     "WHERE rowid = ?2"))
                                    : nullptr;
            // The text pointer of the row's resume, once the row is moved.
            sqlite3_stmt* text = move ? d->rawStatement(QStringLiteral(
                                     "UPDATE QK_Pool_Text SET row = ?1 "
                                     "WHERE res_key = (SELECT id FROM JS_Resume_Simple WHERE rowid = ?1) "
                                     "AND row = ?2"))
                                      : nullptr;
            sqlite3_stmt* note = text ? d->rawStatement(QStringLiteral("INSERT INTO QK_Search_Text_Changed (row) "
                                                                       "VALUES (?1), (?2)"))
                                      : nullptr;
            ok = ok && note;
            qint64 place = done;
            for (const qint64 row : taken) {
                // A slice of rows that cost more than they seemed to ends
                // early (the refresh after it takes about as long).
                if (!ok || (place > done && slice.elapsed() > kSliceMs / 2)) {
                    finished = false;
                    break;
                }
                ++place;
                if (row == place)
                    continue;
                for (sqlite3_stmt* st : {move, text, note}) {
                    sqlite3_bind_int64(st, 1, place);
                    sqlite3_bind_int64(st, 2, row);
                    ok = ok && sqlite3_step(st) == SQLITE_DONE;
                    sqlite3_reset(st);
                }
            }
            ok = ok && d->refreshSearchData();
            if (!ok)
                d->exec(QStringLiteral("ROLLBACK TO compact_rows"), {});
            d->exec(QStringLiteral("RELEASE compact_rows"), {});
            if (!ok)
                return false;
            done = place;
            d->searchCache.follow(d.get());
            // Slices of about the same time, whatever a row costs here.
            const qint64 ms = std::max<qint64>(1, slice.elapsed());
            rows = std::max<qint64>(least, std::min<qint64>(sliceRows, rows * kSliceMs / ms));
        }
        if (progress && !(finished && done == reported) && !progress(std::min(done, total), total))
            return false;
        reported = done;
        if (finished)
            break;
    }
    // What the renumbering wrote goes into the file, and the log is
    // emptied rather than left at the size the slices grew it to; a copy
    // under way on the checkpointer's thread or a reader of an older state
    // holds that off a moment.
    for (int attempt = 0; attempt < 100; ++attempt) {
        {
            std::lock_guard<localdb::TurnLock> lock(d->mutex);
            ThreadConn* c = d->conn();
            if (!c || !c->handle
                || sqlite3_wal_checkpoint_v2(c->handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr)
                       != SQLITE_BUSY)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::lock_guard<localdb::TurnLock> lock(d->mutex);
    d->searchRowsSettled = true;
    return true;
}

bool LocalDbOpt::Impl::refreshSearchData()
{
    if (!searchReady)
        return false;
    bool pending = true, lagging = false, pairsLag = false, waiting = false;
    const bool entriesWait = entriesCanWait && entriesWaitMarks > 0;
    if (!select(QStringLiteral("SELECT EXISTS (SELECT 1 FROM QK_Pool_Changed) "
                               "OR EXISTS (SELECT 1 FROM QK_Search_Text_Changed), "
                               "EXISTS (SELECT 1 FROM QK_Search_Text_Lag WHERE row IS NULL OR row > 0), "
                               "EXISTS (SELECT 1 FROM QK_Search_Text_Lag WHERE row = -1), %1")
                    .arg(entriesCanWait && !entriesWait ? QLatin1String("EXISTS (SELECT 1 FROM QK_Pool_Waiting)")
                                                        : QLatin1String("0")),
                {}, [&](QSqlQuery& q) {
                    pending = q.value(0).toBool();
                    lagging = q.value(1).toBool();
                    pairsLag = q.value(2).toBool();
                    waiting = q.value(3).toBool();
                }))
        return false;
    pending = pending || waiting;
    searchTextLags = lagging;
    searchPairsLag = pairsLag;
    if (!pending) {
        if (lagging || pairsLag)
            indexSearchTextLater();
        return true;
    }
    // The indexes already lag, or a long run of writes leaves them for
    // later: the noted search rows join the indexer's.
    const bool textLater = lagging || searchTextDeferred > 0;
    // A savepoint, so that the refresh is whole also outside a transaction
    // and leaves the noted rows for the next try when it fails.
    bool ok = exec(QStringLiteral("SAVEPOINT search_refresh"), {});
    if (!ok)
        return false;
    // The entries that wait or stop waiting, before the noted resumes are
    // read: one noted again is the search cache's to read again too.
    if (entriesWait)
        for (const char* statement : kEntriesWait)
            ok = ok && exec(QString::fromLatin1(statement), {});
    else if (waiting)
        for (const char* statement : kEntriesBack)
            ok = ok && exec(QString::fromLatin1(statement), {});
    // What the search cache reads again.
    const size_t kNotedMost = 20000;
    if (ok && !searchRowsOverflow) {
        select(QStringLiteral("SELECT row FROM QK_Search_Text_Changed LIMIT ?"), {qlonglong(kNotedMost + 1)},
               [&](QSqlQuery& q) { searchRowsNoted.push_back(q.value(0).toLongLong()); });
        select(QStringLiteral("SELECT DISTINCT res_key FROM QK_Pool_Changed WHERE typeof(res_key) = 'text' LIMIT ?"),
               {qlonglong(kNotedMost + 1)}, [&](QSqlQuery& q) { searchKeysNoted << q.value(0).toString(); });
        if (searchRowsNoted.size() + size_t(searchKeysNoted.size()) > kNotedMost) {
            searchRowsOverflow = true;
            searchRowsNoted.clear();
            searchKeysNoted.clear();
        }
    }
    sqlite3* handle = conn() ? conn()->handle : nullptr;
    PairCounts pairCounts;
    for (const char* statement : kRefresh) {
        if (!ok)
            break;
        if (textStep(statement) && (statement == kTextLater) != textLater)
            continue;
        const PairStep* pairs = statement == kPairsOut.sql  ? &kPairsOut
                                : statement == kPairsIn.sql ? &kPairsIn
                                                            : nullptr;
        const CountStep* shares = statement == kCountsOut.sql  ? &kCountsOut
                                  : statement == kCountsIn.sql ? &kCountsIn
                                                               : nullptr;
        // The old shares are tallied before the summaries change and set
        // against the new ones after.
        if (pairs == &kPairsOut && handle)
            ok = tallyPairs(handle, pairs->read, -1, pairCounts);
        else if (pairs && handle)
            ok = tallyPairs(handle, pairs->read, 1, pairCounts)
                 && writePairCounts(handle, kPairsOut.write, kPairsIn.write, pairCounts);
        else if (shares && handle)
            ok = carryShareCounts(handle, shares->read, shares->write);
        else
            ok = exec(QString::fromLatin1(statement), {});
        qk::stepTrace("refresh: step", statement);
    }
    if (!ok)
        exec(QStringLiteral("ROLLBACK TO search_refresh"), {});
    exec(QStringLiteral("RELEASE search_refresh"), {});
    if (ok && textLater) {
        searchTextLags = true;
        indexSearchTextLater();
    }
    return ok;
}

namespace {
// Search rows a slice of the indexer makes the entries of (about 20 ms).
const int kTextSliceRows = 512;
} // namespace

const char* LocalDbOpt::Impl::catchUpSearchTextSlice(int rows)
{
    // The summaries first: the pair counters are made from them.
    if (!refreshSearchData())
        return nullptr;
    if (!searchTextLags && !searchPairsLag)
        return "";
    ThreadConn* c = conn();
    sqlite3* handle = c ? c->handle : nullptr;
    if (!handle || !exec(QStringLiteral("SAVEPOINT search_text"), {}))
        return nullptr;
    // The slice: the first lagging rows in the order they were noted (a row
    // noted again later is made again then, as it is by then).
    qint64 last = 0;
    bool ok = exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS qk_text_slice (row INTEGER PRIMARY KEY)"), {})
              && exec(QStringLiteral("DELETE FROM temp.qk_text_slice"), {})
              && select(QStringLiteral("SELECT ifnull(MAX(id), 0) FROM (SELECT rowid AS id FROM QK_Search_Text_Lag "
                                       "WHERE row > 0 ORDER BY rowid LIMIT ?)"),
                        {rows}, [&](QSqlQuery& q) { last = q.value(0).toLongLong(); });
    const char* step = "text: slice indexed";
    if (ok && last > 0) {
        ok = exec(QStringLiteral("INSERT OR IGNORE INTO temp.qk_text_slice (row) SELECT row FROM QK_Search_Text_Lag "
                                 "WHERE rowid <= ? AND row > 0"),
                  {last});
        for (const char* statement : kTextSliceSteps)
            ok = ok && exec(QString::fromLatin1(statement), {});
        ok = ok && exec(QStringLiteral("DELETE FROM QK_Search_Text_Lag WHERE rowid <= ? AND row > 0"), {last})
             && exec(QStringLiteral("DELETE FROM temp.qk_text_slice"), {});
    } else if (ok && searchTextLags) {
        // Every row indexed. The pair counters were left as they were
        // meanwhile: they are counted again, a slice of resumes at a time;
        // a refresh in between carries those it touches as usual (-1: the
        // resumes without a text pointer are not counted yet).
        step = "text: pairs cleared";
        ok = exec(QStringLiteral("DELETE FROM QK_Pool_Text"), {})
             && exec(QStringLiteral("DELETE FROM QK_Pool_Pair_Count"), {})
             && exec(QStringLiteral("DELETE FROM QK_Search_Text_Lag"), {})
             && exec(QStringLiteral("INSERT INTO QK_Search_Text_Lag (row) VALUES (-1)"), {});
        pairsCountedTo.clear();
    } else if (ok) {
        step = "text: pairs counted";
        QString to;
        PairCounts counts;
        ok = exec(QStringLiteral(
                      "CREATE TEMP TABLE IF NOT EXISTS qk_pair_slice (res_key TEXT PRIMARY KEY, row INTEGER)"),
                  {})
             && exec(QStringLiteral("DELETE FROM temp.qk_pair_slice"), {})
             && exec(QStringLiteral("INSERT INTO temp.qk_pair_slice (res_key, row) SELECT r.res_key, x.rowid "
                                    "FROM QK_Pool_Resume r CROSS JOIN JS_Resume_Simple x ON x.id = r.res_key "
                                    "WHERE r.res_key > ? AND r.listed "
                                    "AND NOT EXISTS (SELECT 1 FROM QK_Pool_Text t WHERE t.res_key = r.res_key) "
                                    "ORDER BY r.res_key LIMIT ?"),
                     {pairsCountedTo.isEmpty() ? QStringLiteral("") : pairsCountedTo, rows})
             && select(QStringLiteral("SELECT ifnull(MAX(res_key), '') FROM temp.qk_pair_slice"), {},
                       [&](QSqlQuery& q) { to = q.value(0).toString(); });
        if (ok && to.isEmpty()) {
            ok = exec(QStringLiteral("DELETE FROM QK_Search_Text_Lag"), {});
        } else if (ok) {
            ok = exec(QStringLiteral(
                          "INSERT INTO QK_Pool_Text (res_key, row) SELECT res_key, row FROM temp.qk_pair_slice"),
                      {})
                 && tallyPairs(handle,
                               "SELECT r.set_id, x.\"desc\" FROM temp.qk_pair_slice p CROSS JOIN QK_Pool_Resume r "
                               "USING (res_key) CROSS JOIN JS_Resume_Simple x ON x.rowid = p.row",
                               1, counts)
                 && writePairCounts(handle, kPairsOut.write, kPairsIn.write, counts);
        }
        ok = ok && exec(QStringLiteral("DELETE FROM temp.qk_pair_slice"), {});
        if (ok)
            pairsCountedTo = to;
    }
    if (!ok)
        exec(QStringLiteral("ROLLBACK TO search_text"), {});
    exec(QStringLiteral("RELEASE search_text"), {});
    qk::stepTrace(step);
    // What is left, as the file has it now.
    return ok && refreshSearchData() ? step : nullptr;
}

void LocalDbOpt::Impl::indexSearchTextLater()
{
    // A run that holds them back wakes it when its last mark goes.
    if (searchTextDeferred > 0)
        return;
    std::lock_guard<std::mutex> g(textIndexer.m);
    if (!textIndexer.stopping)
        wakeTextIndexer();
}

void LocalDbOpt::Impl::wakeTextIndexer()
{
    if (!textIndexer.thread.joinable())
        textIndexer.thread = std::thread([this] { runTextIndexer(); });
    textIndexer.due = true;
    textIndexer.busy = true;
    textIndexer.wake.notify_all();
}

void LocalDbOpt::Impl::runTextIndexer()
{
    // What the indexer reads goes through the file rather than into the
    // program's memory (see kMappedBytes): a large pool's rows are read once.
    ThreadConn* unmapped = nullptr;
    const auto unmap = [&] {
        ThreadConn* c = conn();
        if (c && unmapped != c) {
            QSqlQuery(c->db).exec(QStringLiteral("PRAGMA mmap_size=0"));
            unmapped = c;
        }
        return c;
    };
    std::unique_lock<std::mutex> g(textIndexer.m);
    for (;;) {
        textIndexer.wake.wait(g, [&] { return textIndexer.due || textIndexer.stopping; });
        if (textIndexer.stopping)
            break;
        textIndexer.due = false;
        const bool warm = std::exchange(textIndexer.warm, false);
        g.unlock();
        if (warm) {
            {
                std::lock_guard<localdb::TurnLock> lock(mutex);
                unmap();
            }
            owner->warmSearch();
        }
        // A slice at a time, each its own turn of the lock: whoever comes for
        // the store meanwhile waits for one slice at most.
        for (bool done = false; !done;) {
            {
                std::lock_guard<std::mutex> stop(textIndexer.m);
                if (textIndexer.stopping)
                    break;
            }
            const char* step = nullptr;
            {
                std::lock_guard<localdb::TurnLock> lock(mutex);
                {
                    std::lock_guard<std::mutex> r(registry->m);
                    if (!registry->open)
                        break;
                }
                if (!unmap() || !searchReady || searchTextDeferred > 0)
                    break;
                step = catchUpSearchTextSlice(kTextSliceRows);
                if (!step)
                    break;
                done = !searchTextLags && !searchPairsLag;
            }
            if (const auto& seam = LocalDbOpt::textSliceSeam())
                seam(step);
        }
        // Nothing of the file stays open on this thread while it waits.
        {
            std::lock_guard<localdb::TurnLock> lock(mutex);
            dropThreadConn();
            unmapped = nullptr;
        }
        g.lock();
        if (!textIndexer.due) {
            textIndexer.busy = false;
            textIndexer.wake.notify_all();
        }
    }
}
