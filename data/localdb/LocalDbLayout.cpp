// Bringing an opened database file up to the search layout of search.sql:
// older files (and files whose tables a maintainer's script rebuilt) get the
// missing indexes, tables and triggers and their derived rows, once.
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
            QStringLiteral("^CREATE\\s+(?:VIRTUAL\\s+)?(?:TABLE|INDEX|TRIGGER)\\s+IF\\s+NOT\\s+EXISTS\\s+(\\w+)"),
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

// The summaries and the full-text index, computed again from the tables.
const char* const kRebuild[] = {
    "DELETE FROM QK_Pool_Resume",
    "DELETE FROM QK_Pool_Count",
    "DELETE FROM QK_Pool_Set_Catalog",
    "DELETE FROM QK_Pool_Set",
    "DELETE FROM QK_Pool_Dirty",
    "INSERT INTO QK_Pool_Dirty (res_key) "
    "SELECT DISTINCT ifnull(res_id, x'') FROM HR_Talent_Pool_Resume WHERE del_flag = '0'",
    "UPDATE QK_Pool_Dirty SET done = 1",
    "DELETE FROM QK_Pool_Dirty",
    "DELETE FROM JS_Resume_Simple_Text",
    "INSERT INTO JS_Resume_Simple_Text (rowid, search_text) SELECT rowid, \"desc\" FROM JS_Resume_Simple",
};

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
    if (!ok)
        q.exec(QStringLiteral("ROLLBACK TO search_layout"));
    q.exec(QStringLiteral("RELEASE search_layout"));
    q.finish();
    searchReady = ok;
    return ok;
}
