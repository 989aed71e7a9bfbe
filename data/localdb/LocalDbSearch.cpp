// The pool count, the talent-pool statistics and the local resume search.
//
// With the search layout in place (search.sql) the counts come from the
// per-set counters and the plain talent-pool list from the pool summary, in
// list order; searches with conditions read the search rows, driven by
// whichever is smallest: the pool entries of the catalogues, the full-text
// matches of the keywords, or all rows in list order. Without the layout
// (an old file that could not be brought up), or when the summaries cannot
// be brought up to date, the same answers come from the base tables.
#include <QSqlQuery>
#include <sqlite3.h>

#include "platform/StepTrace.h"
#include <algorithm>

#include "data/localdb/LocalDbPrivate.h"

using namespace localdb;

namespace {

using Lock = std::lock_guard<localdb::TurnLock>;

// The sets of catalogues that hold one of the catalogues of an IN list.
const QString kSetsOf = QStringLiteral("SELECT set_id FROM QK_Pool_Set_Catalog WHERE tc_id IN (%1)");

qint64 scalar(LocalDbOpt::Impl* d, const QString& sql, const QVariantList& values, qint64 otherwise = 0)
{
    qint64 n = otherwise;
    if (!d->select(sql, values, [&](QSqlQuery& q) { n = q.value(0).toLongLong(); }))
        return otherwise;
    return n;
}

} // namespace

// ---- pool count --------------------------------------------------------------------------------

// Resumes that the owner's pool holds: live entries in live catalogues of
// live resumes, each resume once.
int LocalDbOpt::countHrPoolResumes(const QString& ownerId)
{
    Lock lock(d->mutex);
    const QString sql =
        d->refreshSearchData()
            ? QStringLiteral("SELECT ifnull(SUM(n), 0) AS count FROM QK_Pool_Count "
                             "WHERE kind = 'live' AND value = '' AND set_id IN ("
                             "SELECT m.set_id FROM HR_Talent_Catalog c JOIN QK_Pool_Set_Catalog m ON m.tc_id = c.id "
                             "WHERE c.hr_id = ? AND c.del_flag = '0')")
            : QStringLiteral("SELECT COUNT(*) AS count FROM JS_Resume r WHERE r.del_flag = '0' AND r.id IN ("
                             "SELECT p.res_id FROM HR_Talent_Pool_Resume p JOIN HR_Talent_Catalog c ON c.id = p.tc_id "
                             "WHERE c.hr_id = ? AND c.del_flag = '0' AND p.del_flag = '0')");
    return int(scalar(d.get(), sql, {ownerId}));
}

// ---- statistics ------------------------------------------------------------------------------------
//
// The three statistics of a set of catalogues count the same resumes, each
// once and in exactly one group, so that their totals agree with each other
// and with the list: the resumes with a live pool entry in the catalogues
// that are live and of state "1". Work years are stored as years and fall
// into the range of the greatest code not above them ("18" into "10年以上");
// a resume without a value, or with one that names no code, is "其他".

namespace {

// Live entries of the given catalogues: "res_id IN (<this>)".
QString livePoolResumes(const InList& catalogs)
{
    return QStringLiteral("SELECT res_id FROM HR_Talent_Pool_Resume WHERE del_flag = '0' AND tc_id IN (%1)")
        .arg(catalogs.marks);
}

// The counted resumes of the catalogues: "id IN (<this>)".
QString countedResumes(const InList& catalogs)
{
    return QStringLiteral("SELECT id FROM JS_Resume WHERE del_flag = '0' AND state = '1' AND id IN (%1)")
        .arg(livePoolResumes(catalogs));
}

enum class StatKind { WorkLong, Source, Education };

// The group name of a value: the name of its code; for work years the range
// that holds it.
class GroupNames
{
public:
    GroupNames(LocalDbOpt::Impl* d, const char* typeCode, bool ranges) : ranges(ranges)
    {
        d->select(QStringLiteral("SELECT code, name FROM QK_Code WHERE type_code = ? ORDER BY id"),
                  {QLatin1String(typeCode)}, [&](QSqlQuery& q) {
                      const QString code = q.value(0).toString().trimmed();
                      if (!named.contains(code))
                          named.insert(code, textOf(q.value(1)));
                  });
    }

    // Empty when the value falls into no group.
    std::string nameOf(const QString& value) const
    {
        const QString v = value.trimmed();
        const auto exact = named.constFind(v);
        if (exact != named.constEnd())
            return exact.value();
        bool isNumber = false;
        const double years = v.toDouble(&isNumber);
        if (!ranges || !isNumber)
            return {};
        std::string best;
        double bestLow = -1;
        for (auto it = named.constBegin(); it != named.constEnd(); ++it) {
            bool ok = false;
            const double low = it.key().toDouble(&ok);
            if (ok && low <= years && low > bestLow) {
                bestLow = low;
                best = it.value();
            }
        }
        return best;
    }

private:
    bool ranges;
    QHash<QString, std::string> named;
};

void addToGroup(QVector<StatItemRecord>& out, int from, const std::string& name, int count)
{
    for (int i = from; i < out.size(); ++i) {
        if (out[i].name == name) {
            out[i].count += count;
            return;
        }
    }
    StatItemRecord item;
    item.name = name;
    item.count = count;
    out << item;
}

void statGroups(LocalDbOpt::Impl* d, StatKind kind, const InList& catalogs, QVector<StatItemRecord>& out)
{
    const bool counters = d->refreshSearchData();
    const char* counter = kind == StatKind::WorkLong ? "work_long"
                          : kind == StatKind::Source ? "source_from"
                                                     : "education";
    QString groups;
    QString total;
    if (counters) {
        groups = QStringLiteral("SELECT value, SUM(n) FROM QK_Pool_Count WHERE kind = '%1' AND set_id IN (%2) "
                                "GROUP BY value")
                     .arg(QLatin1String(counter), kSetsOf.arg(catalogs.marks));
        total = QStringLiteral("SELECT ifnull(SUM(n), 0) FROM QK_Pool_Count WHERE kind = 'counted' AND value = '' "
                               "AND set_id IN (%1)")
                    .arg(kSetsOf.arg(catalogs.marks));
    } else {
        groups = kind == StatKind::Education
                     ? QStringLiteral("SELECT m, COUNT(*) FROM (SELECT res_id, MAX(education) AS m FROM "
                                      "JS_Educational_Experience WHERE res_id IN (%1) AND education IS NOT NULL "
                                      "GROUP BY res_id) GROUP BY m")
                           .arg(countedResumes(catalogs))
                     : QStringLiteral("SELECT %1, COUNT(*) FROM JS_Resume WHERE id IN (%2) AND %1 IS NOT NULL "
                                      "GROUP BY %1")
                           .arg(QLatin1String(counter), countedResumes(catalogs));
        total = QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(countedResumes(catalogs));
    }
    const long long resumes = scalar(d, total, catalogs.values, -1);
    if (resumes <= 0)
        return;
    const GroupNames names(d,
                           kind == StatKind::WorkLong ? "2343"
                           : kind == StatKind::Source ? "1010"
                                                      : "1012",
                           kind == StatKind::WorkLong);
    const int from = out.size();
    long long named = 0;
    d->select(groups, catalogs.values, [&](QSqlQuery& q) {
        const std::string name = names.nameOf(q.value(0).toString());
        const int count = q.value(1).toInt();
        if (name.empty() || count <= 0)
            return;
        addToGroup(out, from, name, count);
        named += count;
    });
    if (resumes > named) {
        // A list handed in that holds "其他" already takes the rest there.
        addToGroup(out, 0, "其他", int(resumes - named));
    }
}

} // namespace

bool LocalDbOpt::statPoolResumesByWorkLong(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out)
{
    Lock lock(d->mutex);
    if (catalogIds.isEmpty())
        return false;
    statGroups(d.get(), StatKind::WorkLong, InList(catalogIds), out);
    return true;
}

bool LocalDbOpt::statPoolResumesBySource(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out)
{
    Lock lock(d->mutex);
    if (catalogIds.isEmpty())
        return false;
    statGroups(d.get(), StatKind::Source, InList(catalogIds), out);
    return true;
}

bool LocalDbOpt::statPoolResumesByEducation(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out)
{
    Lock lock(d->mutex);
    if (catalogIds.isEmpty())
        return false;
    statGroups(d.get(), StatKind::Education, InList(catalogIds), out);
    return true;
}

// ---- local resume search ----------------------------------------------------------------------------

namespace {

// Conditions on the search row `s`, joined with AND, with their bound values.
struct Conditions
{
    QStringList parts;
    QVariantList values;
    QStringList words;    // of the keyword condition
    QStringList excluded; // resumes left out
    // The parts but the keyword, each on its one column of the search row
    // (for the search cache).
    QVector<SearchPart> columnParts;

    // A condition on the search row's column `column` ("s.<column>").
    void add(const QString& column, const QString& cond, const QVariantList& v = {})
    {
        parts << cond;
        values += v;
        if (!column.isEmpty())
            columnParts.append({column, cond, v});
    }
    // "<column> contains <text>": the text is matched literally.
    void contains(const QString& column, const QString& text)
    {
        add(column, QStringLiteral("s.") + column + QStringLiteral(" LIKE ? ESCAPE '\\'"),
            {QLatin1Char('%') + likeLiteral(text) + QLatin1Char('%')});
    }
    // One parenthesised OR group of "contains" over several texts.
    void containsAny(const QString& column, const QStringList& texts, bool noCase = false)
    {
        if (texts.isEmpty())
            return;
        QStringList ors;
        QVariantList v;
        for (const QString& t : texts) {
            ors << QStringLiteral("s.") + column + QStringLiteral(" LIKE ? ESCAPE '\\'")
                       + (noCase ? QStringLiteral(" COLLATE NOCASE") : QString());
            v << QLatin1Char('%') + likeLiteral(t) + QLatin1Char('%');
        }
        // The keyword's words are found through the full-text indexes.
        add(noCase ? QString() : column, QLatin1Char('(') + ors.join(QStringLiteral(" OR ")) + QLatin1Char(')'), v);
    }
    // "<column> holds one of <items>" for a column that lists one item per
    // work entry, each followed by ";": an item matches whole, in any entry.
    void holdsAny(const QString& column, const QStringList& items)
    {
        if (items.isEmpty())
            return;
        QStringList ors;
        QVariantList v;
        for (const QString& item : items) {
            ors << QStringLiteral("(';' || s.") + column + QStringLiteral(") LIKE ? ESCAPE '\\'");
            v << QStringLiteral("%;") + likeLiteral(item) + QStringLiteral(";%");
        }
        add(column, QLatin1Char('(') + ors.join(QStringLiteral(" OR ")) + QLatin1Char(')'), v);
    }
};

QStringList listParts(const QString& value)
{
    QStringList out;
    for (QString part : value.split(QLatin1Char(';'))) {
        part.remove(QLatin1Char(' '));
        if (!part.isEmpty())
            out << part;
    }
    return out;
}

void range(Conditions& w, const QString& column, int low, int high)
{
    if (low == -1 && high == -1)
        return;
    w.add(column, QStringLiteral("s.") + column + QStringLiteral(" BETWEEN ? AND ?"),
          {low == -1 ? 0 : low, high == -1 ? 99 : high});
}

// The search row holds plain text, so typed texts are compared as typed.
Conditions conditionsOf(LocalDbOpt* db, const SearcherConditionRecord& c)
{
    Conditions w;
    if (!c.resumeNo.empty())
        w.contains(QStringLiteral("rsm_no"), qk::toQString(c.resumeNo));
    if (c.hasComment == "1")
        w.add(QStringLiteral("has_comment"), QStringLiteral("s.has_comment = '1'"));
    range(w, QStringLiteral("work_long"), c.workLongMin, c.workLongMax);
    if (!c.nowAddress.empty()) {
        const QString value = qk::toQString(c.nowAddress);
        const QString names = db->codeNames(3, value);
        // A province stands for its cities and their districts, a city for
        // its districts (the district list's hierarchy).
        w.add(
            QStringLiteral("now_address"),
            QStringLiteral("(s.now_address LIKE ? ESCAPE '\\' OR s.now_address LIKE ? ESCAPE '\\' OR "
                           "s.now_address IN (SELECT district_code FROM QK_District WHERE province = ? OR city = ?))"),
            {QLatin1Char('%') + likeLiteral(names) + QLatin1Char('%'),
             QLatin1Char('%') + likeLiteral(value) + QLatin1Char('%'), value, value});
    }
    range(w, QStringLiteral("age"), c.ageMin, c.ageMax);
    if (!c.collectStartDate.empty() || !c.collectEndDate.empty())
        w.add(QStringLiteral("collectDate"), QStringLiteral("s.collectDate BETWEEN ? AND ?"),
              {c.collectStartDate.empty() ? QStringLiteral("1900-01-01") : qk::toQString(c.collectStartDate),
               c.collectEndDate.empty() ? QStringLiteral("2200-01-01") : qk::toQString(c.collectEndDate)});
    if (!c.hopeIndustry.empty())
        w.containsAny(QStringLiteral("expect_industry"), listParts(qk::toQString(c.hopeIndustry)));
    if (!c.hopeProfessional.empty())
        w.containsAny(QStringLiteral("expect_pos"), listParts(qk::toQString(c.hopeProfessional)));
    if (!c.hopeWorkCitys.empty())
        w.containsAny(QStringLiteral("expect_local"), listParts(qk::toQString(c.hopeWorkCitys)));
    if (!c.householdRegistrationIn.empty()) {
        const QString value = qk::toQString(c.householdRegistrationIn);
        w.add(QStringLiteral("house_address"),
              QStringLiteral("(s.house_address LIKE ? ESCAPE '\\' OR s.house_address LIKE ? ESCAPE '\\')"),
              {likeLiteral(db->codeNames(3, value)), QLatin1Char('%') + likeLiteral(value) + QLatin1Char('%')});
    }
    if (!c.name.empty())
        w.contains(QStringLiteral("name"), qk::toQString(c.name));
    // The code pickers give one "kind:code" key; the resume lists the key
    // of each of its work entries.
    if (!c.position.empty())
        w.holdsAny(QStringLiteral("position"), listParts(qk::toQString(c.position)));
    if (!c.nowIndustry.empty())
        w.holdsAny(QStringLiteral("industry"), listParts(qk::toQString(c.nowIndustry)));
    if (c.education != "0" && !c.education.empty()) {
        if (c.withHigher == 1)
            w.add(QStringLiteral("education"), QStringLiteral("s.education >= ? AND s.education < '9'"),
                  {qk::toQString(c.education)});
        else
            w.add(QStringLiteral("education"), QStringLiteral("s.education = ?"), {qk::toQString(c.education)});
    }
    if (c.gender != "0" && !c.gender.empty())
        w.add(QStringLiteral("gender"), QStringLiteral("s.gender = ?"), {qk::toQString(c.gender)});
    if (c.isOverseas != "0" && !c.isOverseas.empty())
        w.add(QStringLiteral("isoversea"), QStringLiteral("s.isoversea = ?"), {qk::toQString(c.isOverseas)});
    if (!c.lastCompany.empty())
        w.contains(QStringLiteral("lastcompanyname"), qk::toQString(c.lastCompany));
    if (c.workKind != "0" && !c.workKind.empty())
        w.add(QStringLiteral("expect_worknature"), QStringLiteral("s.expect_worknature = ?"),
              {qk::toQString(c.workKind)});
    if (c.hopeSalary != "0" && !c.hopeSalary.empty())
        w.add(QStringLiteral("expect_salary"), QStringLiteral("s.expect_salary = ?"), {qk::toQString(c.hopeSalary)});
    if (!c.keyWord.empty()) {
        w.words = qk::toQString(c.keyWord).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        w.containsAny(QStringLiteral("\"desc\""), w.words, true);
    }
    if (!c.excludedResumeIds.empty())
        w.excluded = splitQuotedIds(qk::toQString(c.excludedResumeIds));
    return w;
}

// Full-text queries that find the rows containing one of the words, as LIKE
// finds them (both indexes keep texts with their ASCII letters lowered):
// `triples` for the words of three or more characters, `pairs` for those of
// one or two. Each word of the trigram query
// is one quoted phrase, so quotes, "*", "OR", "NEAR" or "-" in it are text.
struct TextQuery
{
    bool indexed = false;
    QString triples, pairs;
};

TextQuery textQuery(const QStringList& words)
{
    TextQuery t;
    QStringList phrases, tokens;
    for (QString word : words) {
        const int length = word.toUcs4().size();
        if (length < 1)
            return t;
        if (length <= 2) {
            // One character: its own token.
            tokens << pairToken(word) + (length == 1 ? QStringLiteral("00") : QString());
        } else {
            const QByteArray bytes = word.toUtf8();
            word = QString::fromStdString(asciiLower(bytes.constData(), size_t(bytes.size())));
            phrases << QLatin1Char('"') + word.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
        }
    }
    t.indexed = !words.isEmpty();
    t.triples = phrases.join(QStringLiteral(" OR "));
    t.pairs = tokens.join(QStringLiteral(" OR "));
    return t;
}

// "SELECT rowid AS r ..." of the rows a text query finds, with its values.
QString textMatches(const TextQuery& t, QVariantList& values, const QString& rowLimit = QString())
{
    QStringList parts;
    if (!t.triples.isEmpty()) {
        parts << QStringLiteral("SELECT rowid AS r FROM JS_Resume_Simple_Text WHERE JS_Resume_Simple_Text MATCH ?")
                     + rowLimit;
        values << t.triples;
    }
    if (!t.pairs.isEmpty()) {
        parts << QStringLiteral("SELECT rowid AS r FROM JS_Resume_Simple_Pairs WHERE JS_Resume_Simple_Pairs MATCH ?")
                     + rowLimit;
        values << t.pairs;
    }
    return parts.join(QStringLiteral(" UNION "));
}

// How the matching rows are read: "SELECT <id>, <date> FROM <from> WHERE
// <where>", the list ordered by date, then id, both descending.
struct Selection
{
    QString id, date;
    QString countFrom, pageFrom; // the same rows; pageFrom may name an index
    QVariantList fromValues;
    QStringList where;
    QVariantList whereValues;
    bool inOrder = false; // pageFrom walks the rows in list order
    bool whole = false;   // every listed resume: pages come by the kept ranks
    qint64 undated = -1;  // listed resumes without a date (-1 unknown)

    QString whereText() const { return where.isEmpty() ? QStringLiteral("1") : where.join(QStringLiteral(" AND ")); }
    QVariantList values() const { return fromValues + whereValues; }
};

using Rows = QVector<QPair<QString, QString>>; // id, collectDate

// One kept rank every this many entries of the whole list; a page further
// than four times that from its rank has the ranks made again.
const qint64 kRankEvery = 256;

struct Rank
{
    qint64 pos = -1;
    QString date, key;
};

// The kept ranks made again: every kRankEvery-th dated listed resume in
// list order, read off the order index in that order (numbering every
// entry in a window first cost four times as much). The reading stops
// when `giveWay` says so (asked at each rank) and leaves the ranks as they
// were; false then, and when a statement fails.
bool makeRanks(LocalDbOpt::Impl* d, const std::function<bool()>& giveWay)
{
    sqlite3_stmt* walk = d->rawStatement(
        QStringLiteral("SELECT collect_date, res_key FROM QK_Pool_Resume INDEXED BY idx_qk_pool_resume_order "
                       "WHERE listed = 1 AND collect_date IS NOT NULL ORDER BY collect_date DESC, res_key DESC"));
    if (!walk)
        return false;
    // A kept column as it is stored (the key of an entry without a resume
    // is a blob).
    struct Value
    {
        bool blob = false;
        std::string bytes;
    };
    const auto value = [walk](int column) {
        Value v;
        v.blob = sqlite3_column_type(walk, column) == SQLITE_BLOB;
        const void* data = v.blob ? sqlite3_column_blob(walk, column) : sqlite3_column_text(walk, column);
        if (data)
            v.bytes.assign(static_cast<const char*>(data), size_t(sqlite3_column_bytes(walk, column)));
        return v;
    };
    const auto bind = [](sqlite3_stmt* st, int at, const Value& v) {
        if (v.blob)
            sqlite3_bind_blob(st, at, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
        else
            sqlite3_bind_text(st, at, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
    };
    struct Kept
    {
        qint64 pos;
        Value date, key;
    };
    std::vector<Kept> kept;
    qint64 pos = 0;
    int rc;
    bool stopped = false;
    while ((rc = sqlite3_step(walk)) == SQLITE_ROW) {
        if (pos % kRankEvery == 0) {
            if (LocalDbOpt::sliceEndSeam())
                LocalDbOpt::sliceEndSeam()(int(pos));
            if (giveWay && giveWay()) {
                stopped = true;
                break;
            }
            kept.push_back({pos, value(0), value(1)});
        }
        ++pos;
    }
    sqlite3_reset(walk);
    bool ok = !stopped && rc == SQLITE_DONE;
    sqlite3_stmt* put = ok ? d->rawStatement(
                            QStringLiteral("INSERT INTO QK_Pool_Rank (pos, collect_date, res_key) VALUES (?, ?, ?)"))
                           : nullptr;
    ok = put && d->exec(QStringLiteral("SAVEPOINT ranks"), {});
    if (ok) {
        ok = d->exec(QStringLiteral("DELETE FROM QK_Pool_Rank"), {});
        for (const Kept& k : kept) {
            if (!ok)
                break;
            sqlite3_bind_int64(put, 1, k.pos);
            bind(put, 2, k.date);
            bind(put, 3, k.key);
            ok = sqlite3_step(put) == SQLITE_DONE;
            sqlite3_reset(put);
        }
        sqlite3_clear_bindings(put);
        if (!ok)
            d->exec(QStringLiteral("ROLLBACK TO ranks"), {});
        d->exec(QStringLiteral("RELEASE ranks"), {});
    }
    return ok;
}

// The kept rank at or before `offset` of the whole list, made first where
// there are none or the nearest is too far; pos -1 when there is none (the
// file is read-only, the list has no dated entries, or `giveWay` stopped
// the making).
Rank rankBefore(LocalDbOpt::Impl* d, qint64 offset, const std::function<bool()>& giveWay = nullptr)
{
    Rank r;
    for (int attempt = 0; attempt < 2; ++attempt) {
        r = Rank();
        d->select(QStringLiteral("SELECT pos, collect_date, res_key FROM QK_Pool_Rank WHERE pos <= ? "
                                 "ORDER BY pos DESC LIMIT 1"),
                  {offset}, [&](QSqlQuery& q) {
                      r.pos = q.value(0).toLongLong();
                      r.date = q.value(1).toString();
                      r.key = q.value(2).toString();
                  });
        if (r.pos >= 0 && offset - r.pos <= 4 * kRankEvery)
            return r;
        if (attempt == 0 && !makeRanks(d, giveWay))
            return Rank();
    }
    return Rank();
}

// Rows [offset, offset + n) of the whole list of `total` listed resumes:
// the dated ones from the kept rank before the offset, then the undated
// ones (last in list order).
bool rankedRows(LocalDbOpt::Impl* d, qint64 total, qint64 undated, qint64 offset, qint64 n, Rows& rows)
{
    if (undated < 0)
        return false;
    const qint64 dated = total - undated;
    const auto add = [&](QSqlQuery& q) { rows << qMakePair(q.value(0).toString(), q.value(1).toString()); };
    if (offset < dated) {
        const Rank r = rankBefore(d, offset);
        if (r.pos < 0)
            return false;
        d->select(QStringLiteral("SELECT res_key, collect_date FROM QK_Pool_Resume INDEXED BY idx_qk_pool_resume_order "
                                 "WHERE listed = 1 AND (collect_date, res_key) <= (?, ?) "
                                 "ORDER BY collect_date DESC, res_key DESC LIMIT ? OFFSET ?"),
                  {r.date, r.key, std::min(n, dated - offset), offset - r.pos}, add);
    }
    if (rows.size() < n && offset + rows.size() >= dated)
        d->select(QStringLiteral("SELECT res_key, collect_date FROM QK_Pool_Resume INDEXED BY idx_qk_pool_resume_order "
                                 "WHERE listed = 1 AND collect_date IS NULL ORDER BY res_key DESC LIMIT ? OFFSET ?"),
                  {n - rows.size(), offset + rows.size() - dated}, add);
    return true;
}

// Rows [offset, offset + limit) of the `total` rows of the selection (limit
// -1: to the end). A selection that walks the list order starts from the
// nearer end, so the last pages cost what the first ones do; the whole list
// starts from its kept rank.
Rows pageRows(LocalDbOpt::Impl* d, const Selection& s, qint64 total, qint64 offset, qint64 limit)
{
    Rows rows;
    if (offset >= total)
        return rows;
    if (s.whole && limit > 0 && std::min(offset, total - offset) > 2 * kRankEvery) {
        if (rankedRows(d, total, s.undated, offset, std::min(limit, total - offset), rows))
            return rows;
        rows.clear();
    }
    const bool backwards = limit > 0 && s.inOrder && offset > total / 2;
    qint64 n = limit, skip = offset;
    if (backwards) {
        n = std::min(limit, total - offset);
        skip = total - offset - n;
    }
    const QString order = backwards ? QStringLiteral("ASC") : QStringLiteral("DESC");
    QVariantList values = s.values();
    values << n << skip;
    d->select(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %2 %5, %1 %5 LIMIT ? OFFSET ?")
                  .arg(s.id, s.date, s.pageFrom, s.whereText(), order),
              values, [&](QSqlQuery& q) { rows << qMakePair(q.value(0).toString(), q.value(1).toString()); });
    if (backwards)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

// The totals kept for the file as this thread's connection reads it now,
// emptied when anything may have changed since they were kept: another
// connection's commit (its data version), a write of this one (its count of
// changed rows; a write rolled back counts too) or a new layout. Null
// inside a transaction, whose writes may yet go back.
LocalDbOpt::Impl::KeptTotals* keptTotals(LocalDbOpt::Impl* d)
{
    ThreadConn* c = d->conn();
    if (!c || !c->handle || !sqlite3_get_autocommit(c->handle))
        return nullptr;
    sqlite3_stmt* st = d->rawStatement(QStringLiteral("PRAGMA data_version"));
    if (!st)
        return nullptr;
    const bool read = sqlite3_step(st) == SQLITE_ROW;
    const qint64 version = read ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_reset(st);
    if (!read)
        return nullptr;
    const qint64 changes = sqlite3_total_changes64(c->handle);
    LocalDbOpt::Impl::KeptTotals& k = d->keptTotals;
    if (k.connection != c->name || k.dataVersion != version || k.changes != changes
        || k.generation != d->searchGeneration) {
        k = LocalDbOpt::Impl::KeptTotals();
        k.connection = c->name;
        k.dataVersion = version;
        k.changes = changes;
        k.generation = d->searchGeneration;
    }
    return &k;
}

// Resumes of the catalogues with a search row, from the counters (or from
// `kept`, the totals kept for the file as it is).
qint64 listedIn(LocalDbOpt::Impl* d, const InList& catalogs, LocalDbOpt::Impl::KeptTotals* kept)
{
    QString key;
    if (kept) {
        for (const QVariant& v : catalogs.values)
            key += v.toString() + QLatin1Char('\n');
        const auto found = kept->listed.constFind(key);
        if (found != kept->listed.constEnd())
            return found.value();
    }
    const QString sql = QStringLiteral(
                            "SELECT ifnull(SUM(n), 0) FROM QK_Pool_Count WHERE kind = 'listed' AND value = '' "
                            "AND set_id IN (%1)")
                            .arg(kSetsOf.arg(catalogs.marks));
    qint64 n = 0;
    if (!d->select(sql, catalogs.values, [&](QSqlQuery& q) { n = q.value(0).toLongLong(); }))
        return 0;
    // A handful of catalogue lists are asked for in turn.
    if (kept && kept->listed.size() < 64)
        kept->listed.insert(key, n);
    return n;
}

// The talent-pool list without conditions, read from the pool summary. Its
// total comes from the counters; the page walks the summary in list order,
// or, when few resumes lie in the catalogues, collects them set by set.
Selection listSelection(LocalDbOpt::Impl* d, const InList& catalogs, const InList& excluded, qint64& total,
                        qint64 offset, qint64 limit)
{
    LocalDbOpt::Impl::KeptTotals* kept = keptTotals(d);
    total = listedIn(d, catalogs, kept);
    if (!excluded.values.isEmpty())
        total -= scalar(d,
                        QStringLiteral("SELECT COUNT(*) FROM QK_Pool_Resume WHERE res_key IN (%1) AND listed = 1 "
                                       "AND set_id IN (%2)")
                            .arg(excluded.marks, kSetsOf.arg(catalogs.marks)),
                        excluded.values + catalogs.values);
    // Walking the list reads about (rows passed) * listed / total entries;
    // collecting reads about total and sorts them.
    // All listed resumes, and those without a date, in one reading.
    qint64 listed = 0, undated = -1;
    if (kept && kept->allUndated >= 0) {
        listed = kept->allListed;
        undated = kept->allUndated;
    } else if (d->select(QStringLiteral("SELECT ifnull(SUM(CASE kind WHEN 'listed' THEN n END), 0), "
                                        "ifnull(SUM(CASE kind WHEN 'undated' THEN n END), 0) FROM QK_Pool_Count "
                                        "WHERE kind IN ('listed', 'undated') AND value = ''"),
                         {},
                         [&](QSqlQuery& q) {
                             listed = q.value(0).toLongLong();
                             undated = q.value(1).toLongLong();
                         })
               && kept) {
        kept->allListed = listed;
        kept->allUndated = undated;
    }
    const qint64 n = limit < 0 ? total : std::min(limit, std::max<qint64>(total - offset, 0));
    const qint64 passed = std::min(offset, std::max<qint64>(total - offset - n, 0)) + n;
    const bool walk = double(passed) * double(listed) <= 4.0 * double(total) * double(total);

    Selection s;
    s.id = QStringLiteral("r.res_key");
    s.date = QStringLiteral("r.collect_date");
    s.countFrom = QStringLiteral("QK_Pool_Resume r");
    s.pageFrom = walk ? QStringLiteral("QK_Pool_Resume r INDEXED BY idx_qk_pool_resume_order")
                      : QStringLiteral("QK_Pool_Resume r INDEXED BY idx_qk_pool_resume_set");
    s.inOrder = walk;
    s.where << QStringLiteral("r.listed = 1");
    // The catalogues may hold every listed resume (of every owner).
    s.whole = excluded.values.isEmpty() && total == listed;
    s.undated = undated;
    if (!s.whole) {
        s.where << QStringLiteral("r.set_id IN (%1)").arg(kSetsOf.arg(catalogs.marks));
        s.whereValues = catalogs.values;
    }
    if (!excluded.values.isEmpty()) {
        s.where << QStringLiteral("r.res_key NOT IN (%1)").arg(excluded.marks);
        s.whereValues += excluded.values;
    }
    return s;
}

// A search with conditions, over the search rows. The rows are driven by the
// smallest of: the pool entries of the catalogues, the full-text matches of
// the keywords, all rows in list order. With the count known (`known`), the
// rows passed to reach the page decide between the last two.
Selection searchSelection(LocalDbOpt::Impl* d, bool current, const Conditions& w, const InList& catalogs,
                          const QString& creator, const InList& excluded, qint64 known = -1, qint64 offset = 0,
                          qint64 limit = -1)
{
    enum { AllRows, PoolEntries, TextMatches } driver = AllRows;
    // Indexes that lag behind the rows would miss some: the rows are read.
    const TextQuery text = current && !d->searchTextLags ? textQuery(w.words) : TextQuery();
    if (current && known >= 0) {
        // Walking reads about (rows passed) * rows / known rows; the matches
        // are about `known`, each looked up, then sorted.
        const qint64 rows = scalar(d, QStringLiteral("SELECT ifnull(MAX(rowid), 0) FROM JS_Resume_Simple"), {});
        const qint64 n = limit < 0 ? known : std::min(limit, std::max<qint64>(known - offset, 0));
        const qint64 passed = std::min(offset, std::max<qint64>(known - offset - n, 0)) + n;
        if (text.indexed && double(passed) * double(rows) > 2.0 * double(known) * double(known))
            driver = TextMatches;
    } else if (current) {
        // Beyond a sixth of the rows, reading them in order is cheaper.
        const qint64 rows = scalar(d, QStringLiteral("SELECT ifnull(MAX(rowid), 0) FROM JS_Resume_Simple"), {});
        qint64 best = rows / 6;
        const qint64 pooled = listedIn(d, catalogs, keptTotals(d));
        if (pooled <= best) {
            driver = PoolEntries;
            best = pooled;
        }
        if (text.indexed) {
            // The matches among the first eighth of the rows, scaled up.
            const qint64 sample = std::max<qint64>(rows / 8, 1);
            QVariantList values;
            const QString matches = textMatches(text, values, QStringLiteral(" AND rowid <= ?"));
            for (int i = values.size(); i > 0; --i)
                values.insert(i, sample);
            values << best / 8 + 1;
            const qint64 found = scalar(
                d, QStringLiteral("SELECT COUNT(*) FROM (SELECT r FROM (%1) LIMIT ?)").arg(matches), values);
            if (found * rows / sample <= best)
                driver = TextMatches;
        }
    }

    Selection s;
    s.id = QStringLiteral("s.id");
    s.date = QStringLiteral("s.collectDate");
    const QString creatorCondition = creator.isEmpty() ? QString() : QStringLiteral(" AND p.create_by_name = ?");
    QVariantList poolValues = catalogs.values;
    if (!creator.isEmpty())
        poolValues << creator;
    switch (driver) {
    case PoolEntries:
        s.countFrom = QStringLiteral("(SELECT DISTINCT p.res_id AS id FROM HR_Talent_Pool_Resume p "
                                     "WHERE p.del_flag = '0' AND p.tc_id IN (%1)%2) m "
                                     "CROSS JOIN JS_Resume_Simple s ON s.id = m.id")
                          .arg(catalogs.marks, creatorCondition);
        s.pageFrom = s.countFrom;
        s.fromValues = poolValues;
        break;
    case TextMatches:
        s.countFrom = QStringLiteral("(%1) f CROSS JOIN JS_Resume_Simple s ON s.rowid = f.r")
                          .arg(textMatches(text, s.fromValues));
        s.pageFrom = s.countFrom;
        break;
    case AllRows:
        s.countFrom = QStringLiteral("JS_Resume_Simple s");
        s.pageFrom = d->searchReady ? QStringLiteral("JS_Resume_Simple s INDEXED BY idx_js_simple_order") : s.countFrom;
        s.inOrder = d->searchReady;
        break;
    }
    if (driver != PoolEntries) {
        // "+" keeps the catalogue list a filter on the resume's few entries.
        s.where << QStringLiteral("EXISTS (SELECT 1 FROM HR_Talent_Pool_Resume p WHERE p.res_id = s.id "
                                  "AND p.del_flag = '0' AND +p.tc_id IN (%1)%2)")
                       .arg(catalogs.marks, creatorCondition);
        s.whereValues += poolValues;
    }
    s.where += w.parts;
    s.whereValues += w.values;
    if (!excluded.values.isEmpty()) {
        s.where << QStringLiteral("s.id NOT IN (%1)").arg(excluded.marks);
        s.whereValues += excluded.values;
    }
    return s;
}

// The exact count of a keyword of two characters alone, from the pair
// counters; -1 when the conditions are anything else.
qint64 pairKeywordCount(LocalDbOpt::Impl* d, const Conditions& w, const InList& catalogs)
{
    if (w.parts.size() != 1 || w.words.size() != 1 || w.words.first().toUcs4().size() != 2 || d->searchTextLags
        || d->searchPairsLag)
        return -1;
    QVariantList values{pairToken(w.words.first())};
    values += catalogs.values;
    return scalar(d,
                  QStringLiteral("SELECT ifnull(SUM(n), 0) FROM QK_Pool_Pair_Count WHERE pair = ? AND set_id IN (%1)")
                      .arg(kSetsOf.arg(catalogs.marks)),
                  values, -1);
}

} // namespace

void LocalDbOpt::warmPoolRanks()
{
    // Nobody waits for these yet (only a deep page of the whole list reads
    // them, and makes them itself): a thread that comes for the store
    // meanwhile goes first, and they are made again after it, a few times
    // at most.
    bool gaveWay = false;
    const auto giveWay = [&] { return gaveWay = d->mutex.waiting() > 0; };
    for (int attempt = 0; attempt < 4; ++attempt) {
        Lock lock(d->mutex);
        if (!d->refreshSearchData())
            return;
        // Kept ranks are all there or none (a large change drops them):
        // asking for the last dated page makes them when they are not.
        const qint64 dated = scalar(
            d.get(),
            QStringLiteral("SELECT COUNT(*) FROM QK_Pool_Resume INDEXED BY idx_qk_pool_resume_order "
                           "WHERE listed = 1 AND collect_date IS NOT NULL"),
            {});
        gaveWay = false;
        if (dated <= 2 * kRankEvery || rankBefore(d.get(), dated - 1, giveWay).pos >= 0 || !gaveWay)
            return;
    }
}

bool LocalDbOpt::searchResumes(const QVector<QString>& catalogIds, const SearcherConditionRecord& c,
                               SearcherQueryParam& page, QVector<ResumeRecord>& results)
{
    qk::stepTrace("db: search waits");
    Lock lock(d->mutex);
    qk::stepTrace("db: search locked");
    if (catalogIds.isEmpty())
        return false;

    const Conditions w = conditionsOf(this, c);
    const InList catalogs(catalogIds);
    const InList excluded(w.excluded);
    const QString creator = qk::toQString(c.createByName);
    // A page size below 1 asks for every row on one page.
    const bool allRows = page.pageSize < 1;
    const int pageSize = allRows ? 1 : page.pageSize;
    const qint64 pageNo = page.pageNo == 0 ? 1 : page.pageNo;
    // Every row on one page is the first page; a later one is empty.
    qint64 offset = allRows ? 0 : std::max<qint64>(pageNo - 1, 0) * pageSize;
    const qint64 limit = allRows ? -1 : pageSize;

    qint64 total = 0;
    Selection s;
    const bool current = d->refreshSearchData();
    qk::stepTrace("db: refreshed");
    // Conditions the search cache knows, each on one column of the search
    // row, and the keyword, are answered from it.
    Rows rows;
    bool cached = false;
    // Its keywords' rows come from the full-text indexes.
    if (current && creator.isEmpty() && !w.parts.isEmpty() && (w.words.isEmpty() || !d->searchTextLags)
        && w.columnParts.size() + (w.words.isEmpty() ? 0 : 1) == w.parts.size()) {
        SearchQuery q;
        q.parts = w.columnParts;
        q.words = w.words;
        q.catalogs = catalogs;
        q.excluded = excluded;
        q.offset = offset;
        q.limit = allRows && pageNo != 1 ? 0 : limit;
        cached = d->searchCache.answer(d.get(), q, total, rows);
        if (!cached)
            rows.clear();
    }
    qk::stepTrace(cached ? "db: answered from memory" : "db: not from memory");
    const qint64 pairCount = !cached && current && creator.isEmpty() && excluded.values.isEmpty()
                                 ? pairKeywordCount(d.get(), w, catalogs)
                                 : -1;
    if (cached) {
    } else if (current && w.parts.isEmpty() && creator.isEmpty()) {
        s = listSelection(d.get(), catalogs, excluded, total, offset, limit);
    } else if (pairCount >= 0) {
        total = pairCount;
        s = searchSelection(d.get(), current, w, catalogs, creator, excluded, total, offset, limit);
    } else {
        s = searchSelection(d.get(), current, w, catalogs, creator, excluded);
        total = scalar(d.get(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(s.countFrom, s.whereText()),
                       s.values());
    }
    page.totalCount = total;
    page.totalPages = allRows ? (total ? 1 : 0) : total / pageSize + (total % pageSize ? 1 : 0);
    if (total == 0)
        return false;
    page.pageNo = int(pageNo);
    if (allRows && pageNo != 1)
        offset = total;
    if (!cached)
        rows = pageRows(d.get(), s, total, offset, limit);

    // The page's resumes, each table read once for all of them.
    QVector<ResumeRecord> records(rows.size());
    QVector<ResumeRecord*> targets;
    QStringList ids;
    for (int i = 0; i < rows.size(); ++i) {
        records[i].collectDate = qk::toStdString(rows[i].second);
        targets << &records[i];
        ids << rows[i].first;
    }
    qk::stepTrace("db: page rows");
    const QVector<bool> found = d->loadResumes(ids, targets);
    qk::stepTrace("db: resumes loaded");
    // Who put each resume into the pool: the creator's first entry of it.
    QHash<QString, QPair<std::string, std::string>> entries;
    d->selectByIds(QStringLiteral("SELECT res_id, create_by_name, id FROM HR_Talent_Pool_Resume "
                                  "WHERE create_by = ? AND res_id IN (%1) ORDER BY rowid"),
                   ids,
                   [&](QSqlQuery& q) {
                       const QString id = q.value(0).toString();
                       if (!entries.contains(id))
                           entries.insert(id, {textOf(q.value(1)), textOf(q.value(2))});
                   },
                   {qk::toQString(c.hrId)});
    for (int i = 0; i < records.size(); ++i) {
        if (!found[i])
            continue;
        const auto entry = entries.constFind(ids[i]);
        if (entry != entries.constEnd()) {
            records[i].affiliatedPeople = entry->first;
            records[i].tprId = entry->second;
        }
        results << records[i];
    }
    return true;
}
