#include "standin/StandinDb.h"
#include "platform/StepTrace.h"

#include "platform/PrivateFiles.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSqlResult>
#include <QStringList>
#include <QUuid>

#include <atomic>
#include <mutex>
#include <vector>

#include <sqlite3.h>

#include "standin/HandlerSupport.h"
#include "standin/LoginGuard.h"
#include "standin/PlatformZone.h"
#include "standin/RequestAnswers.h"
#include "standin/Sessions.h"
#include "standin/StandinRegistry.h"

// The scripts are a resource of a static library; make sure it is registered.
static void initScripts()
{
    Q_INIT_RESOURCE(standin_sql);
}

namespace qk::standin {
namespace {

// The file that every thread connects to.
std::mutex g_pathLock;
QString g_path;
std::atomic<int> g_connectionCount{0};

// A thread's connection and the statements prepared on it, by text. The
// texts are the handlers' own (values are bound), so they are few; the cap
// only guards against a handler that splices a varying list into its text.
struct ThreadConnection
{
    QString name;
    QSqlDatabase db;
    QHash<QString, QSqlQuery*> statements;
    QHash<QByteArray, sqlite3_stmt*> reads;
};
thread_local ThreadConnection* t_connection = nullptr;
const int kMaxStatements = 512;

// One writer at a time; the count of writers that have finished tells a
// reader whether anything was committed since it began.
std::mutex g_writer;
std::atomic<quint64> g_writes{0};

struct Request
{
    bool active = false;
    bool open = false;      // its transaction began
    bool writer = false;    // holds g_writer
    bool readFirst = false; // began as a reader
    bool conflict = false;
    bool committed = false; // commit() ended it
    quint64 seenWrites = 0;
    std::vector<std::function<void()>> undo; // when its writes are not kept
    std::vector<std::function<void()>> done; // once they are
};
thread_local Request t_request;

bool execute(const QString& sql)
{
    QSqlQuery* q = preparedStatement(sql);
    if (!q)
        return false;
    const bool ok = q->exec();
    q->finish();
    return ok;
}

// Splits a script into statements at semicolons that end a line.
QStringList statements(const QString& script)
{
    QStringList out;
    QString current;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("--")) && current.trimmed().isEmpty())
            continue;
        // The scripts run in one transaction of their own; a script that
        // brackets itself (the client's seed file) has its brackets dropped.
        if (current.trimmed().isEmpty() && (trimmed == QLatin1String("BEGIN;") || trimmed == QLatin1String("COMMIT;")))
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            out << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

bool runScripts(QSqlDatabase& db, QString* error)
{
    initScripts();
    QDir dir(QStringLiteral(":/standin/sql"));
    const QStringList files = dir.entryList(QStringList() << QStringLiteral("*.sql"), QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        *error = QStringLiteral("no SQL scripts in the program");
        return false;
    }
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(name);
            db.rollback();
            return false;
        }
        for (const QString& sql : statements(QString::fromUtf8(f.readAll()))) {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                *error = QStringLiteral("%1: %2").arg(name, q.lastError().text());
                db.rollback();
                return false;
            }
        }
    }
    return db.commit();
}

// Each owner's relation list has a revision, raised by every change to its
// relations or to the pool rows they are made from, so that a caller can
// be told the list is the one it holds without the list being read. Each
// relation keeps the revision that last changed it, and a removed one is
// kept as gone at its revision, so that a caller can be sent only what
// changed since the revision it holds. A resume changed here touches its
// live relations: the change reaches every pool that holds it. Files made
// before the revisions get them here (they start at 0).
bool keepRelationRevisions(QSqlDatabase& db, QString* error)
{
    QStringList statements = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS relation_revision ("
                       "owner_id TEXT PRIMARY KEY, revision INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS relation_gone (id TEXT PRIMARY KEY, "
                       "owner_id TEXT NOT NULL, catalog_id TEXT, resume_id TEXT, "
                       "gone_time TEXT, revision INTEGER NOT NULL)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_relation_gone_owner_revision "
                       "ON relation_gone (owner_id, revision)"),
        // What the tags of this file's lists begin with: a
        // tag handed out for another file never matches,
        // one of this file's outlasts the server's restart.
        QStringLiteral("CREATE TABLE IF NOT EXISTS relation_tag_origin (origin TEXT NOT NULL)"),
        QStringLiteral("INSERT INTO relation_tag_origin (origin) SELECT lower(hex(randomblob(8))) "
                       "WHERE NOT EXISTS (SELECT 1 FROM relation_tag_origin)")};
    {
        QSqlQuery columns(db);
        bool stamped = false;
        if (columns.exec(QStringLiteral("PRAGMA table_info(talent_pool_relation)")))
            while (columns.next())
                stamped = stamped || columns.value(1).toString() == QLatin1String("revision");
        if (!stamped)
            statements << QStringLiteral(
                "ALTER TABLE talent_pool_relation ADD COLUMN revision INTEGER NOT NULL DEFAULT 0");
    }
    statements << QStringLiteral("CREATE INDEX IF NOT EXISTS idx_relation_owner_revision "
                                 "ON talent_pool_relation (owner_id, revision)")
               << QStringLiteral("CREATE INDEX IF NOT EXISTS idx_relation_resume ON talent_pool_relation (resume_id)");
    const auto bump = [](const char* row) {
        return QStringLiteral("INSERT INTO relation_revision (owner_id, revision) VALUES (%1.owner_id, 1) "
                              "ON CONFLICT(owner_id) DO UPDATE SET revision = revision + 1;")
            .arg(QLatin1String(row));
    };
    const auto revisionOf = [](const char* row) {
        return QStringLiteral("(SELECT revision FROM relation_revision WHERE owner_id = %1.owner_id)")
            .arg(QLatin1String(row));
    };
    // The relation itself, once its owner's revision is raised. The stamp
    // changes the revision column only, which no trigger answers.
    const QString stamp =
        QStringLiteral("UPDATE talent_pool_relation SET revision = %1 WHERE id = NEW.id;").arg(revisionOf("NEW"));
    const QString now = QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");
    statements
        << QStringLiteral("DROP TRIGGER IF EXISTS talent_pool_relation_revision_insert")
        << QStringLiteral("DROP TRIGGER IF EXISTS talent_pool_relation_revision_update")
        << QStringLiteral("DROP TRIGGER IF EXISTS talent_pool_relation_revision_delete")
        << QStringLiteral("CREATE TRIGGER IF NOT EXISTS talent_pool_relation_stamp_insert AFTER INSERT ON "
                          "talent_pool_relation BEGIN %1 %2 DELETE FROM relation_gone WHERE id = NEW.id; END")
               .arg(bump("NEW"), stamp)
        << QStringLiteral("CREATE TRIGGER IF NOT EXISTS talent_pool_relation_stamp_update AFTER UPDATE ON "
                          "talent_pool_relation WHEN NEW.revision IS OLD.revision BEGIN %1 %2 %3 END")
               .arg(bump("OLD"), bump("NEW"), stamp)
        << QStringLiteral(
               "CREATE TRIGGER IF NOT EXISTS talent_pool_relation_stamp_delete AFTER DELETE ON "
               "talent_pool_relation BEGIN %1 DELETE FROM relation_gone WHERE id = OLD.id; INSERT INTO relation_gone (id, owner_id, "
               "catalog_id, resume_id, gone_time, revision) VALUES (OLD.id, OLD.owner_id, OLD.catalog_id, "
               "OLD.resume_id, %2, %3); END")
               .arg(bump("OLD"), now, revisionOf("OLD"));
    {
        const QString name = QStringLiteral("catalog_resume");
        statements << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_revision_insert AFTER INSERT ON %1 BEGIN %2 END")
                          .arg(name, bump("NEW"))
                   << QStringLiteral(
                          "CREATE TRIGGER IF NOT EXISTS %1_revision_update AFTER UPDATE ON %1 BEGIN %2 %3 END")
                          .arg(name, bump("OLD"), bump("NEW"))
                   << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_revision_delete AFTER DELETE ON %1 BEGIN %2 END")
                          .arg(name, bump("OLD"));
    }
    // (No statement of a trigger meets a conflict: the statement that fires
    // it would decide how the conflict is resolved.)
    // Pool rows that other services write are noted, so that the list
    // makes relations of those alone (the rows from before are noted once).
    statements << QStringLiteral("CREATE TABLE IF NOT EXISTS pool_row_pending (catalog_id TEXT NOT NULL, "
                                 "resume_id TEXT NOT NULL, PRIMARY KEY (catalog_id, resume_id)) WITHOUT ROWID")
               << QStringLiteral("INSERT OR IGNORE INTO pool_row_pending (catalog_id, resume_id) "
                                 "SELECT c.catalog_id, c.resume_id FROM catalog_resume c WHERE NOT EXISTS "
                                 "(SELECT 1 FROM talent_pool_relation t WHERE t.catalog_id = c.catalog_id "
                                 "AND t.resume_id = c.resume_id)");
    for (const char* when : {"INSERT", "UPDATE"})
        statements << QStringLiteral(
                          "CREATE TRIGGER IF NOT EXISTS catalog_resume_pending_%1 AFTER %2 ON catalog_resume "
                          "BEGIN INSERT INTO pool_row_pending (catalog_id, resume_id) SELECT NEW.catalog_id, "
                          "NEW.resume_id WHERE NOT EXISTS (SELECT 1 FROM pool_row_pending WHERE "
                          "catalog_id = NEW.catalog_id AND resume_id = NEW.resume_id); END")
                          .arg(QString::fromLatin1(when).toLower(), QLatin1String(when));
    // A changed resume moves its relations' time past what any client holds.
    QStringList changedColumns;
    for (const char* column : {"js_id",
                               "resume_name",
                               "name",
                               "gender",
                               "birthday",
                               "mobile_phone",
                               "email",
                               "max_edu",
                               "max_school",
                               "work_long",
                               "last_company",
                               "hope_professional",
                               "hope_industry",
                               "work_locations",
                               "self_evaluation",
                               "source_from",
                               "vo_xml",
                               "photo",
                               "last_modify_time",
                               "del_flag"})
        changedColumns << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(QLatin1String(column));
    statements << QStringLiteral(
                      "CREATE TRIGGER IF NOT EXISTS resume_touches_relations AFTER UPDATE ON resume WHEN %1 BEGIN "
                      "UPDATE talent_pool_relation SET last_modify_time = CASE WHEN last_modify_time IS NULL "
                      "OR last_modify_time < %2 THEN %2 ELSE ifnull(strftime('%Y-%m-%d %H:%M:%S', "
                      "last_modify_time, '+1 second'), %2) END WHERE resume_id = NEW.id AND del_flag = '0'; END")
                      .arg(changedColumns.join(QStringLiteral(" OR ")), now);
    // The recommendation line kept per user, with the count it says. The
    // pool rows that change after it was counted are noted with the wish
    // their resume had then (null when it was not in the pool), so that the
    // next count takes only those. Before triggers: they read the rows as
    // they were. Files from before the count get it empty (counted afresh).
    bool counted = false;
    bool positionsKept = false; // the positions it was counted for
    {
        QSqlQuery columns(db);
        if (columns.exec(QStringLiteral("PRAGMA table_info(recommend_line)")))
            while (columns.next()) {
                counted = counted || columns.value(1).toString() == QLatin1String("fitting");
                positionsKept = positionsKept || columns.value(1).toString() == QLatin1String("positions");
            }
    }
    statements << QStringLiteral("DROP TRIGGER IF EXISTS resume_moves_pool_fit")
               << QStringLiteral("DROP TABLE IF EXISTS pool_fit_revision")
               << QStringLiteral(
                      "CREATE TABLE IF NOT EXISTS recommend_line (hr_id TEXT PRIMARY KEY, basis TEXT NOT NULL, "
                      "answer TEXT NOT NULL)");
    if (!counted)
        statements << QStringLiteral("ALTER TABLE recommend_line ADD COLUMN fitting INTEGER");
    if (!positionsKept)
        statements << QStringLiteral("ALTER TABLE recommend_line ADD COLUMN positions TEXT");
    // The user's pool counted by wish at the last count (the resumes he
    // shared are counted one by one instead), moved by the noted rows.
    statements << QStringLiteral(
        "CREATE TABLE IF NOT EXISTS recommend_hope (owner_id TEXT NOT NULL, hope TEXT NOT NULL, "
        "n INTEGER NOT NULL, PRIMARY KEY (owner_id, hope)) WITHOUT ROWID");
    statements << QStringLiteral("CREATE TABLE IF NOT EXISTS recommend_pending (owner_id TEXT NOT NULL, "
                                 "resume_id TEXT NOT NULL, old_hope TEXT, PRIMARY KEY (owner_id, resume_id)) "
                                 "WITHOUT ROWID");
    // Notes a resume for the owners that `owners` selects, once until the
    // owner's line is counted again; only owners whose line is kept.
    const auto note = [](const QString& owners, const QString& resume) {
        return QStringLiteral(
                   "INSERT INTO recommend_pending (owner_id, resume_id, old_hope) SELECT o.owner_id, %2, "
                   "(SELECT r.hope_professional FROM resume r WHERE r.id = %2 AND r.owner_id = o.owner_id "
                   "AND r.del_flag = '0' AND EXISTS (SELECT 1 FROM catalog_resume c WHERE c.resume_id = r.id "
                   "AND c.owner_id = r.owner_id AND c.del_flag = '0')) FROM (%1) o WHERE o.owner_id IS NOT NULL "
                   "AND EXISTS (SELECT 1 FROM recommend_line l WHERE l.hr_id = o.owner_id) AND NOT EXISTS "
                   "(SELECT 1 FROM recommend_pending p WHERE p.owner_id = o.owner_id AND p.resume_id = %2);")
            .arg(owners, resume);
    };
    const QString oldOwner = QStringLiteral("SELECT OLD.owner_id AS owner_id");
    const QString newOwner = QStringLiteral("SELECT NEW.owner_id AS owner_id");
    statements
        // A row replaced by an insert goes without a delete trigger: its
        // owner is noted by the insert.
        << QStringLiteral("CREATE TRIGGER IF NOT EXISTS resume_notes_recommend_insert BEFORE INSERT ON resume BEGIN "
                          "%1 END")
               .arg(note(newOwner + QStringLiteral(" UNION SELECT owner_id FROM resume WHERE id = NEW.id"),
                         QStringLiteral("NEW.id")))
        << QStringLiteral("CREATE TRIGGER IF NOT EXISTS resume_notes_recommend_update BEFORE UPDATE OF id, "
                          "hope_professional, owner_id, del_flag ON resume WHEN OLD.id IS NOT NEW.id OR "
                          "OLD.hope_professional IS NOT NEW.hope_professional OR OLD.owner_id IS NOT NEW.owner_id "
                          "OR OLD.del_flag IS NOT NEW.del_flag BEGIN %1 %2 END")
               .arg(note(oldOwner, QStringLiteral("OLD.id")), note(newOwner, QStringLiteral("NEW.id")))
        << QStringLiteral("CREATE TRIGGER IF NOT EXISTS resume_notes_recommend_delete BEFORE DELETE ON resume BEGIN "
                          "%1 END")
               .arg(note(oldOwner, QStringLiteral("OLD.id")))
        << QStringLiteral("CREATE TRIGGER IF NOT EXISTS catalog_resume_notes_recommend_insert BEFORE INSERT ON "
                          "catalog_resume WHEN NOT EXISTS (SELECT 1 FROM catalog_resume WHERE catalog_id = "
                          "NEW.catalog_id AND resume_id = NEW.resume_id AND owner_id IS NEW.owner_id AND del_flag "
                          "IS NEW.del_flag) BEGIN %1 END")
               .arg(note(newOwner
                             + QStringLiteral(" UNION SELECT owner_id FROM catalog_resume WHERE catalog_id = "
                                              "NEW.catalog_id AND resume_id = NEW.resume_id"),
                         QStringLiteral("NEW.resume_id")))
        << QStringLiteral("CREATE TRIGGER IF NOT EXISTS catalog_resume_notes_recommend_update BEFORE UPDATE ON "
                          "catalog_resume WHEN OLD.resume_id IS NOT NEW.resume_id OR OLD.owner_id IS NOT "
                          "NEW.owner_id OR OLD.del_flag IS NOT NEW.del_flag BEGIN %1 %2 END")
               .arg(note(oldOwner, QStringLiteral("OLD.resume_id")), note(newOwner, QStringLiteral("NEW.resume_id")))
        << QStringLiteral("CREATE TRIGGER IF NOT EXISTS catalog_resume_notes_recommend_delete BEFORE DELETE ON "
                          "catalog_resume BEGIN %1 END")
               .arg(note(oldOwner, QStringLiteral("OLD.resume_id")));
    // The platform's own resumes (no owner) are searched and counted at
    // every login; an index of those rows alone keeps that from reading
    // every user's pool, and leaves the plans of the pools' own queries be.
    statements << QStringLiteral("CREATE INDEX IF NOT EXISTS idx_resume_platform_pool ON resume (create_time) "
                                 "WHERE owner_id IS NULL AND del_flag = '0'");
    for (const QString& sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

// An application keeps one interview row per round. Files made while it
// kept one row in all (pc_id unique) get the table rebuilt without that.
bool keepInterviewRounds(QSqlDatabase& db, QString* error)
{
    const auto unique = [&db] {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = "
                                     "'interview_message'"))
               && q.next() && q.value(0).toString().contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive);
    };
    if (!unique())
        return true;
    QSqlQuery begin(db);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        *error = begin.lastError().text();
        return false;
    }
    // Another connection may have done it meanwhile.
    if (!unique()) {
        QSqlQuery(db).exec(QStringLiteral("COMMIT"));
        return true;
    }
    const QStringList statements = {
        QStringLiteral("CREATE TABLE interview_message_rounds (id TEXT PRIMARY KEY, "
                       "pc_id TEXT NOT NULL REFERENCES applicant(id), interview_time TEXT, "
                       "interviewed_flag TEXT NOT NULL DEFAULT '0', eliminated_reason TEXT, "
                       "un_interview_reason TEXT, outcome_time TEXT)"),
        QStringLiteral("INSERT INTO interview_message_rounds SELECT id, pc_id, interview_time, interviewed_flag, "
                       "eliminated_reason, un_interview_reason, outcome_time FROM interview_message ORDER BY rowid"),
        QStringLiteral("DROP TABLE interview_message"),
        QStringLiteral("ALTER TABLE interview_message_rounds RENAME TO interview_message"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS interview_message_pc ON interview_message (pc_id)"),
        QStringLiteral("COMMIT")};
    for (const QString& sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            *error = q.lastError().text();
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    return true;
}

// Runs `sql` (a value, then an id) for each (id, value) row.
bool setEach(QSqlDatabase& db, const QString& sql, const QList<QPair<QString, QString>>& rows, QString* error)
{
    for (const auto& row : rows) {
        QSqlQuery u(db);
        u.prepare(sql);
        u.addBindValue(row.second);
        u.addBindValue(row.first);
        if (!u.exec()) {
            *error = u.lastError().text();
            return false;
        }
    }
    return true;
}

// Interview times kept as typed by earlier runs are kept in the one form.
bool keepInterviewTimes(QSqlDatabase& db, QString* error)
{
    QSqlQuery q(db);
    const QString kept = QStringLiteral("'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]");
    if (!q.exec(QStringLiteral("SELECT id, interview_time FROM interview_message WHERE interview_time NOT GLOB %1' "
                               "AND interview_time NOT GLOB %1:[0-9][0-9]'")
                    .arg(kept))) {
        *error = q.lastError().text();
        return false;
    }
    QList<QPair<QString, QString>> rows;
    while (q.next()) {
        const QString time = keptInterviewTime(q.value(1).toString());
        if (time != q.value(1).toString())
            rows.append({q.value(0).toString(), time});
    }
    q.finish();
    return setEach(db, QStringLiteral("UPDATE interview_message SET interview_time = ? WHERE id = ?"), rows, error);
}

// History lines sort by when they happened: each keeps that moment in UTC
// beside the platform's local time it shows, so that lines written by runs
// in other zones sort among each other. Lines written without it (the
// seed's, older files') take their local time as this run's zone reads it.
bool keepHistoryOrder(QSqlDatabase& db, QString* error)
{
    QSqlQuery columns(db);
    bool has = false;
    if (columns.exec(QStringLiteral("PRAGMA table_info(applicant_log)")))
        while (columns.next())
            has = has || columns.value(1).toString() == QLatin1String("happened_at");
    columns.finish();
    QSqlQuery q(db);
    if ((!has && !q.exec(QStringLiteral("ALTER TABLE applicant_log ADD COLUMN happened_at TEXT")))
        || !q.exec(QStringLiteral("UPDATE applicant_log SET happened_at = datetime(create_time, 'utc') "
                                  "WHERE happened_at IS NULL AND create_time IS NOT NULL"))
        || !q.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS applicant_log_happened AFTER INSERT ON applicant_log "
                                  "WHEN NEW.happened_at IS NULL BEGIN UPDATE applicant_log SET happened_at = "
                                  "datetime(NEW.create_time, 'utc') WHERE rowid = NEW.rowid; END"))) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

// A paused position keeps when it was paused: its weeks in recruitment end
// there. Files made before get the column (their paused positions count
// to their end or now).
bool keepPauseTimes(QSqlDatabase& db, QString* error)
{
    QSqlQuery columns(db);
    bool has = false;
    if (columns.exec(QStringLiteral("PRAGMA table_info(position)")))
        while (columns.next())
            has = has || columns.value(1).toString() == QLatin1String("pause_time");
    columns.finish();
    QSqlQuery q(db);
    if (!has && !q.exec(QStringLiteral("ALTER TABLE position ADD COLUMN pause_time TEXT"))) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

// A member's join is kept to the millisecond too (the chat server bounds
// what he reads by it). Files made before get the column; their members
// read from their join time's second.
bool keepJoinMoments(QSqlDatabase& db, QString* error)
{
    QSqlQuery columns(db);
    bool has = false;
    if (columns.exec(QStringLiteral("PRAGMA table_info(chat_group_member)")))
        while (columns.next())
            has = has || columns.value(1).toString() == QLatin1String("joined_ms");
    columns.finish();
    QSqlQuery q(db);
    if (!has && !q.exec(QStringLiteral("ALTER TABLE chat_group_member ADD COLUMN joined_ms INTEGER"))) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

// Account names are compared folded (LoginGuard.h): each account keeps its
// name's folded form, looked up by an index. Files made before get the
// column here, and rows written without it (the seed's), or folded as
// names were folded before, get their form.
bool keepFoldedNames(QSqlDatabase& db, QString* error)
{
    QSqlQuery columns(db);
    bool has = false;
    if (columns.exec(QStringLiteral("PRAGMA table_info(account)")))
        while (columns.next())
            has = has || columns.value(1).toString() == QLatin1String("folded_name");
    columns.finish();
    QSqlQuery q(db);
    if ((!has && !q.exec(QStringLiteral("ALTER TABLE account ADD COLUMN folded_name TEXT")))
        || !q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_account_folded ON account (folded_name)"))
        || !q.exec(QStringLiteral("SELECT id, account_name, folded_name FROM account"))) {
        *error = q.lastError().text();
        return false;
    }
    QList<QPair<QString, QString>> rows;
    while (q.next()) {
        const QString folded = foldedAccountName(q.value(1).toString());
        if (q.isNull(2) || q.value(2).toString() != folded)
            rows.append({q.value(0).toString(), folded});
    }
    q.finish();
    return setEach(db, QStringLiteral("UPDATE account SET folded_name = ? WHERE id = ?"), rows, error);
}

// A recruiter who saved a company took office there (saveLastCompany);
// files written before that was recorded get the record here.
bool keepOffices(QSqlDatabase& db, QString* error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT id FROM account WHERE ifnull(company_id, '') <> '' "
                               "AND ifnull(take_office_id, '') = ''"))) {
        *error = q.lastError().text();
        return false;
    }
    QList<QPair<QString, QString>> rows;
    while (q.next())
        rows.append({q.value(0).toString(), QUuid::createUuid().toString(QUuid::WithoutBraces)});
    q.finish();
    return setEach(db, QStringLiteral("UPDATE account SET take_office_id = ? WHERE id = ?"), rows, error);
}

// The sessions that made room for newer logins of their account, as the
// logins that ended them wrote them: their holders hear so after a restart
// too.
bool keepEndedSessions(QSqlDatabase& db, QString* error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS session_ended (session_key TEXT PRIMARY KEY)"))
        || !q.exec(QStringLiteral("SELECT session_key FROM session_ended ORDER BY rowid DESC LIMIT %1")
                       .arg(kEndedSessionsKept))) {
        *error = q.lastError().text();
        return false;
    }
    QStringList keys;
    while (q.next())
        keys.prepend(q.value(0).toString());
    rememberEndedSessions(keys);
    return true;
}

void keepDeviceMark(const QString& hash, const QString& key, qint64 issued)
{
    changed(QStringLiteral("INSERT OR REPLACE INTO device_mark (mark_hash, account_key, issue_time) VALUES (?, ?, ?)"),
            {hash, key, issued});
}

void dropDeviceMark(const QString& hash)
{
    changed(QStringLiteral("DELETE FROM device_mark WHERE mark_hash = ?"), {hash});
}

// The device marks given before, kept with the data (by their hashes):
// after a restart their holders are judged by their own failures again,
// so that others' guessing keeps the owner's client out no more than
// before it.
bool keepDeviceMarks(QSqlDatabase& db, QString* error)
{
    setDeviceMarkStore(DeviceMarkStore());
    QSqlQuery q(db);
    const qint64 oldest = QDateTime::currentSecsSinceEpoch() - qint64(kDeviceMarkDays) * 24 * 3600;
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS device_mark (mark_hash TEXT PRIMARY KEY, "
                               "account_key TEXT NOT NULL, issue_time INTEGER NOT NULL)"))
        || !q.exec(QStringLiteral("DELETE FROM device_mark WHERE issue_time < %1").arg(oldest))
        || !q.exec(QStringLiteral("SELECT mark_hash, account_key, issue_time FROM device_mark ORDER BY issue_time"))) {
        *error = q.lastError().text();
        return false;
    }
    while (q.next())
        restoreDeviceMark(q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong());
    q.finish();
    DeviceMarkStore store;
    store.kept = keepDeviceMark;
    store.dropped = dropDeviceMark;
    setDeviceMarkStore(store);
    return true;
}

bool openConnection(ThreadConnection* c, const QString& path, QString* error)
{
    c->name = QStringLiteral("standin-%1").arg(++g_connectionCount);
    c->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c->name);
    c->db.setDatabaseName(path);
    if (!c->db.open()) {
        *error = c->db.lastError().text();
        return false;
    }
    QSqlQuery pragma(c->db);
    pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // Writers wait for each other in g_writer; this only covers the file's
    // own upkeep (a checkpoint) and other programs reading it.
    pragma.exec(QStringLiteral("PRAGMA busy_timeout = 10000"));
    pragma.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    return true;
}

ThreadConnection* threadConnection()
{
    if (t_connection)
        return t_connection;
    QString path;
    {
        std::lock_guard<std::mutex> lock(g_pathLock);
        path = g_path;
    }
    if (path.isEmpty())
        return nullptr;
    auto* c = new ThreadConnection;
    QString error;
    if (!openConnection(c, path, &error))
        qWarning("standin: cannot open the database: %s", qUtf8Printable(error));
    t_connection = c;
    return c;
}

} // namespace

bool openDatabase(const QString& path, QString* error)
{
    QString dummy;
    if (!error)
        error = &dummy;
    closeThreadDatabase();
    const bool isNew = !QFile::exists(path) || QFileInfo(path).size() == 0;
    // Accounts, password hashes and candidates' contacts: the file and the
    // engine's files beside it (they take its mode) are the owner's alone.
    if (!QFile::exists(path) && !platform::createPrivateFile(path)) {
        *error = QStringLiteral("cannot create %1").arg(path);
        return false;
    }
    for (const char* companion : {"", "-journal", "-wal", "-shm"})
        platform::makePrivateFile(path + QLatin1String(companion));
    {
        std::lock_guard<std::mutex> lock(g_pathLock);
        g_path = path;
    }
    auto* c = new ThreadConnection;
    t_connection = c;
    if (!openConnection(c, path, error))
        return false;
    QSqlQuery wal(c->db);
    if (!wal.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !wal.next()
        || wal.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        *error = QStringLiteral("the database cannot be shared by readers and a writer (WAL): %1")
                     .arg(wal.lastError().text());
        return false;
    }
    wal.finish();
    if (isNew && !runScripts(c->db, error))
        return false;
    // The times move to this zone before the history's order is taken from
    // the lines that lack it.
    return keepRelationRevisions(c->db, error) && keepInterviewRounds(c->db, error) && keepInterviewTimes(c->db, error)
           && keepTimesInThisZone(c->db, error) && keepNoticeTextsWithTheirTimes(c->db, error)
           && keepFoldedNames(c->db, error) && keepOffices(c->db, error) && keepHistoryOrder(c->db, error)
           && keepPauseTimes(c->db, error) && keepJoinMoments(c->db, error) && keepEndedSessions(c->db, error)
           && keepDeviceMarks(c->db, error) && keepRequestAnswers(c->db, error);
}

QString keptInterviewTime(const QString& time)
{
    static const QRegularExpression at(
        QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})[ T]+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch m = at.match(time);
    if (!m.hasMatch())
        return time;
    const QDateTime t(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()),
                      QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()));
    if (!t.isValid())
        return time;
    return t.toString(m.captured(6).isEmpty() ? QStringLiteral("yyyy-MM-dd HH:mm")
                                              : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void closeThreadDatabase()
{
    ThreadConnection* c = t_connection;
    if (!c)
        return;
    t_connection = nullptr;
    qDeleteAll(c->statements);
    c->statements.clear();
    // Before the close, which fails while statements of its own are left.
    for (sqlite3_stmt* s : qAsConst(c->reads))
        sqlite3_finalize(s);
    c->reads.clear();
    const QString name = c->name;
    if (c->db.isOpen())
        c->db.close();
    delete c; // drops the last handle before the connection is removed
    if (!name.isEmpty())
        QSqlDatabase::removeDatabase(name);
}

void closeDatabase()
{
    closeThreadDatabase();
    std::lock_guard<std::mutex> lock(g_pathLock);
    g_path.clear();
}

QSqlDatabase database()
{
    ThreadConnection* c = threadConnection();
    return c ? c->db : QSqlDatabase();
}

QSqlQuery* preparedStatement(const QString& sql)
{
    ThreadConnection* c = threadConnection();
    if (!c || !c->db.isOpen())
        return nullptr;
    if (QSqlQuery* q = c->statements.value(sql, nullptr))
        return q;
    if (c->statements.size() >= kMaxStatements)
        return nullptr;
    auto* q = new QSqlQuery(c->db);
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        delete q;
        return nullptr;
    }
    c->statements.insert(sql, q);
    return q;
}

sqlite3_stmt* preparedRead(const QByteArray& sql, bool* own)
{
    *own = false;
    if (t_request.active && t_request.conflict)
        return nullptr;
    ThreadConnection* c = threadConnection();
    if (!c || !c->db.isOpen())
        return nullptr;
    sqlite3_stmt* kept = c->reads.value(sql, nullptr);
    if (kept && !sqlite3_stmt_busy(kept)) {
        sqlite3_clear_bindings(kept);
        return kept;
    }
    const QVariant handle = c->db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    sqlite3* db = *static_cast<sqlite3* const*>(handle.constData());
    sqlite3_stmt* s = nullptr;
    if (!db || sqlite3_prepare_v2(db, sql.constData(), int(sql.size()) + 1, &s, nullptr) != SQLITE_OK || !s)
        return nullptr;
    if (!sqlite3_stmt_readonly(s)) {
        sqlite3_finalize(s);
        return nullptr;
    }
    if (kept || c->reads.size() >= kMaxStatements)
        *own = true; // an enclosing reader is on the kept one, or too many are kept
    else
        c->reads.insert(sql, s);
    return s;
}

namespace {

bool writesData(const QSqlQuery& query)
{
    const QSqlResult* result = query.result();
    const QVariant handle = result ? result->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return false;
    sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
    return statement && !sqlite3_stmt_readonly(statement);
}

} // namespace

bool beginWriting()
{
    Request& r = t_request;
    if (!r.active)
        return true;
    if (r.conflict)
        return false;
    if (r.writer)
        return true;
    qk::stepTrace("standin: write waits");
    g_writer.lock();
    qk::stepTrace("standin: write holds");
    if (g_writes.load() != r.seenWrites) {
        // Another request wrote after this one began reading: what it read
        // may be out of date, so it must not write on it.
        g_writer.unlock();
        r.conflict = true;
        return false;
    }
    r.writer = true;
    return true;
}

void noteFailedStatement(const QSqlQuery& query)
{
    Request& r = t_request;
    if (!r.active || !r.readFirst || !r.writer || r.conflict)
        return;
    // g_writes counts this program's writers only. A read transaction that
    // another program wrote past (or is writing beside) cannot become the
    // writer: SQLite answers "busy" at once, without waiting. As the one
    // writer from the start the request waits its turn and reads afresh.
    bool number = false;
    const int code = query.lastError().nativeErrorCode().toInt(&number);
    if (number && (code & 0xff) == SQLITE_BUSY)
        r.conflict = true;
}

bool mayRun(const QSqlQuery& prepared)
{
    if (t_request.active && t_request.conflict)
        return false;
    return !writesData(prepared) || beginWriting();
}

RequestScope::RequestScope(bool asWriter)
{
    Request& r = t_request;
    r = Request();
    r.active = true;
    if (asWriter) {
        qk::stepTrace("standin: writer waits");
        g_writer.lock();
        qk::stepTrace("standin: writer holds");
        r.writer = true;
        r.open = execute(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        // Counted before the first read, so that no write between the two
        // goes unnoticed.
        r.seenWrites = g_writes.load();
        r.readFirst = true;
        r.open = execute(QStringLiteral("BEGIN"));
    }
}

RequestScope::~RequestScope()
{
    Request& r = t_request;
    if (!r.committed && r.open) {
        qk::stepTrace("standin: rolls back");
        execute(QStringLiteral("ROLLBACK"));
    }
    if (!r.committed) {
        for (auto it = r.undo.rbegin(); it != r.undo.rend(); ++it)
            (*it)();
    }
    if (r.writer) {
        ++g_writes;
        g_writer.unlock();
    }
    r = Request();
}

bool RequestScope::commit()
{
    Request& r = t_request;
    if (r.committed || r.conflict)
        return !r.conflict && r.committed;
    bool kept = true;
    if (r.open) {
        qk::stepTrace("standin: commits");
        kept = execute(QStringLiteral("COMMIT"));
        if (!kept) {
            execute(QStringLiteral("ROLLBACK"));
            r.open = false;
        }
        qk::stepTrace("standin: committed");
    } else if (r.writer) {
        // No transaction began: what it wrote went piecemeal, if at all.
        kept = false;
    }
    std::vector<std::function<void()>> done;
    done.swap(r.done);
    if (!kept) {
        for (auto it = r.undo.rbegin(); it != r.undo.rend(); ++it)
            (*it)();
        r.undo.clear();
        // A reader's failed commit lost nothing.
        kept = !r.writer;
    } else {
        for (const auto& f : done)
            f();
    }
    r.committed = true;
    r.open = false;
    return kept;
}

void onRollback(std::function<void()> undo)
{
    Request& r = t_request;
    if (r.active && undo)
        r.undo.push_back(std::move(undo));
}

void onCommit(std::function<void()> done)
{
    if (!done)
        return;
    Request& r = t_request;
    if (!r.active) {
        done();
        return;
    }
    r.done.push_back(std::move(done));
}

bool requestWrites()
{
    return t_request.active && t_request.writer;
}

quint64 writingRequests()
{
    return g_writes.load();
}

bool RequestScope::conflicted() const
{
    return t_request.conflict;
}

} // namespace qk::standin
