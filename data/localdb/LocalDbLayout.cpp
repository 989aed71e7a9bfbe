// The search layout of search.sql: an opened file that lacks any of it (an
// older file, or one whose tables a maintainer's script rebuilt) gets the
// missing indexes, tables and triggers and its derived rows, once; after
// that, what writes noted is carried into the pool summaries and the
// full-text index in one refresh.
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <sqlite3.h>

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

// Everything derived, dropped, and every pool resume and search row noted,
// so that the refresh computes it all again.
const char* const kRebuild[] = {
    "DELETE FROM QK_Pool_Resume",
    "DELETE FROM QK_Pool_Count",
    "DELETE FROM QK_Pool_Set_Catalog",
    "DELETE FROM QK_Pool_Set",
    "DELETE FROM QK_Pool_Changed",
    "INSERT INTO QK_Pool_Changed (res_key) "
    "SELECT DISTINCT ifnull(res_id, x'') FROM HR_Talent_Pool_Resume WHERE del_flag = '0'",
    "DELETE FROM JS_Resume_Simple_Text",
    "DELETE FROM QK_Search_Text_Changed",
    "INSERT INTO QK_Search_Text_Changed (row) SELECT rowid FROM JS_Resume_Simple",
};

// The summary rows of the noted resumes, read from the noted ones.
#define QK_NOTED_ROWS " FROM QK_Pool_Refresh f CROSS JOIN QK_Pool_Resume r USING (res_key) "
// What they add to the counters of their sets: (set_id, kind, value, cnt).
#define QK_NOTED_SHARES                                                                                                \
    "SELECT set_id, kind, value, COUNT(*) AS cnt FROM ("                                                               \
    "SELECT r.set_id, 'members' AS kind, '' AS value" QK_NOTED_ROWS                                                    \
    "UNION ALL SELECT r.set_id, 'listed', ''" QK_NOTED_ROWS "WHERE r.listed "                                          \
    "UNION ALL SELECT r.set_id, 'live', ''" QK_NOTED_ROWS "WHERE r.live "                                              \
    "UNION ALL SELECT r.set_id, 'work_long', r.work_long" QK_NOTED_ROWS "WHERE r.counted AND r.work_long IS NOT NULL " \
    "UNION ALL SELECT r.set_id, 'source_from', r.source_from" QK_NOTED_ROWS                                            \
    "WHERE r.counted AND r.source_from IS NOT NULL "                                                                   \
    "UNION ALL SELECT r.set_id, 'education', r.education" QK_NOTED_ROWS "WHERE r.education IS NOT NULL"                \
    ") GROUP BY set_id, kind, value"

// The summaries of the noted resumes computed again from the tables, their
// old share of the counters taken out and the new one added; then the
// full-text entries of the noted search rows.
const char* const kRefresh[] = {
    "DELETE FROM QK_Pool_Refresh",
    "INSERT INTO QK_Pool_Refresh (res_key) SELECT DISTINCT res_key FROM QK_Pool_Changed WHERE res_key IS NOT NULL",
    "DELETE FROM QK_Pool_Changed",
    "UPDATE QK_Pool_Count SET n = QK_Pool_Count.n - g.cnt FROM (" QK_NOTED_SHARES ") g "
    "WHERE QK_Pool_Count.set_id = g.set_id AND QK_Pool_Count.kind = g.kind AND QK_Pool_Count.value = g.value",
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
    "INSERT INTO QK_Pool_Count (set_id, kind, value, n) SELECT set_id, kind, value, cnt FROM (" QK_NOTED_SHARES
    ") WHERE true ON CONFLICT (set_id, kind, value) DO UPDATE SET n = n + excluded.n",
    "DELETE FROM QK_Pool_Count WHERE n <= 0",
    "DELETE FROM QK_Pool_Set WHERE NOT EXISTS (SELECT 1 FROM QK_Pool_Count c WHERE c.set_id = QK_Pool_Set.id)",
    "DELETE FROM QK_Pool_Set_Catalog "
    "WHERE NOT EXISTS (SELECT 1 FROM QK_Pool_Set s WHERE s.id = QK_Pool_Set_Catalog.set_id)",
    "DELETE FROM QK_Pool_Refresh",
    "DELETE FROM JS_Resume_Simple_Text WHERE rowid IN (SELECT row FROM QK_Search_Text_Changed)",
    "INSERT INTO JS_Resume_Simple_Text (rowid, search_text) SELECT rowid, \"desc\" FROM JS_Resume_Simple "
    "WHERE rowid IN (SELECT row FROM QK_Search_Text_Changed)",
    "DELETE FROM QK_Search_Text_Changed",
};
#undef QK_NOTED_SHARES
#undef QK_NOTED_ROWS

} // namespace

bool LocalDbOpt::Impl::ensureSearchLayout()
{
    searchReady = false;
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
    for (const QString& name : l.objects)
        complete = complete && have.contains(name);
    if (complete) {
        searchReady = true;
        refreshSearchData(); // what other programs wrote meanwhile
        return true;
    }

    // Inside a savepoint, so it also works within a caller's transaction
    // and leaves nothing half done.
    if (!q.exec(QStringLiteral("SAVEPOINT search_layout")))
        return false;
    bool ok = true;
    for (const QString& statement : l.statements)
        ok = ok && q.exec(statement);
    if (ok && version < kPlainSearchRows)
        ok = q.exec(plainSearchRowsStatement());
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

bool LocalDbOpt::Impl::refreshSearchData()
{
    if (!searchReady)
        return false;
    bool pending = true;
    if (!select(QStringLiteral("SELECT EXISTS (SELECT 1 FROM QK_Pool_Changed) "
                               "OR EXISTS (SELECT 1 FROM QK_Search_Text_Changed)"),
                {}, [&](QSqlQuery& q) { pending = q.value(0).toBool(); }))
        return false;
    if (!pending)
        return true;
    // A savepoint, so that the refresh is whole also outside a transaction
    // and leaves the noted rows for the next try when it fails.
    bool ok = exec(QStringLiteral("SAVEPOINT search_refresh"), {});
    if (!ok)
        return false;
    for (const char* statement : kRefresh)
        ok = ok && exec(QString::fromLatin1(statement), {});
    if (!ok)
        exec(QStringLiteral("ROLLBACK TO search_refresh"), {});
    exec(QStringLiteral("RELEASE search_refresh"), {});
    return ok;
}
