/*
 * Gives SOAP handlers their common ground: text and number conversion between gSOAP and Qt, SQLite
 * access, the clock, and the question of whose data a request may touch. The small query helpers
 * scalar, exists and changed run through Statement, while Rows steps SQLite directly and TextRow
 * keeps a copy of one of its rows. watchRequestUser has to hook a soap context before the request
 * is parsed, since the two parsing callbacks fill the RequestUser that the permission checks read
 * later. A login runs issueRequestSession, then completeRequestSession, or withdrawRequestSession
 * to take the session back. The state shared between requests is the clock file's offset, the next
 * position deadline and the flag for credentials of an earlier run, each behind a mutex or an
 * atomic.
 */
#include "standin/HandlerSupport.h"
#include "standin/StandinDb.h"
#include "soap/common/Envelope.h"
#include "standin/Sessions.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QUuid>

#include <atomic>
#include <cstring>

#include <sqlite3.h>
#include <sys/stat.h>

namespace qk::standin {

// Null becomes a typed SQL NULL while "" stays an empty string, so the database can tell a missing
// value from a blank one.
QVariant orNull(const char* utf8)
{
    return utf8 ? QVariant(QString::fromUtf8(utf8)) : QVariant(QVariant::String);
}

// soap_strdup copies into memory that the soap context manages; the UTF-8 buffer it reads from is
// a temporary that dies with this statement.
char* dup(struct soap* soap, const QString& text)
{
    return soap_strdup(soap, text.toUtf8().constData());
}

// A NULL column, and the invalid QVariant that scalar gives for no row, both come back as nullptr;
// an empty text comes back as "".
char* dupOrNull(struct soap* soap, const QVariant& value)
{
    return value.isNull() ? nullptr : dup(soap, value.toString());
}

// Joins both codes into one column value: kind "12" with position "0305" is kept as "12:0305", and
// kind "12" alone as "12". A position without a kind is dropped and the column becomes NULL.
QVariant categoryColumn(const char* positionKind, const char* position)
{
    const QString kind = toQString(positionKind).trimmed();
    const QString code = toQString(position).trimmed();
    if (kind.isEmpty())
        return QVariant(QVariant::String);
    return code.isEmpty() ? kind : kind + QLatin1Char(':') + code;
}

// The reverse of categoryColumn, split at the first colon: "12:0305" gives "12" and "0305", while
// "12" leaves position null.
void splitCategory(struct soap* soap, const QVariant& column, char*& positionKind, char*& position)
{
    // Both outputs are cleared first, so a NULL column leaves no earlier pointer in the caller's
    // struct.
    positionKind = position = nullptr;
    if (column.isNull())
        return;
    const QString key = column.toString();
    const int colon = key.indexOf(QLatin1Char(':'));
    positionKind = dup(soap, colon < 0 ? key : key.left(colon));
    if (colon >= 0)
        position = dup(soap, key.mid(colon + 1));
}

// Blank and unknown codes both give an empty string. del_flag is not looked at, so a code that
// codeNames no longer lists still has its name here.
QString codeName(const QString& typeCode, const QString& code)
{
    if (code.trimmed().isEmpty())
        return QString();
    return scalar(QStringLiteral("SELECT name FROM QK_Code WHERE type_code = ? AND code = ?"),
                  {typeCode, code.trimmed()})
        .toString();
}

// The cast sorts codes by number, so "2" comes before "10"; codes of equal number fall back to
// text order. A failed query gives an empty list, just as a type without codes does.
QVector<QPair<QString, QString>> codeNames(const QString& typeCode)
{
    QVector<QPair<QString, QString>> out;
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT code, name FROM QK_Code WHERE type_code = ? AND del_flag = '0' "
                                 "ORDER BY CAST(code AS INTEGER), code"),
                  {typeCode}))
        return out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// Translates a list such as "A;B" piece by piece and keeps the order. A code without a name stays
// as it was given, so if only A is known the result is A's name, then ";B".
QString districtNames(const QString& codes)
{
    QStringList names;
    for (const QString& part : codes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = scalar(QStringLiteral("SELECT district_name FROM QK_District WHERE district_code = ?"),
                                    {part.trimmed()})
                                 .toString();
        names << (name.isEmpty() ? part : name);
    }
    return names.join(QLatin1Char(';'));
}

// Picks the entry with the highest code not above the given years: with codes 1, 3 and 5, an input
// of "4" gets the name of code 3. Text that is no whole number, or a number below the lowest code,
// is returned trimmed but otherwise unchanged.
QString workYearsName(const QString& years)
{
    const QString t = years.trimmed();
    if (t.isEmpty())
        return QString();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return t;
    // The descending order matters: scalar reads the first row only.
    const QString name = scalar(QStringLiteral("SELECT name FROM QK_Code WHERE type_code = '2343' "
                                               "AND CAST(code AS INTEGER) <= ? ORDER BY CAST(code AS INTEGER) DESC"),
                                {n})
                             .toString();
    return name.isEmpty() ? t : name;
}

// A NULL column stays a null pointer, so "not set" and 0 remain different in the answer.
double* doubleOrNull(struct soap* soap, const QVariant& column)
{
    return column.isNull() ? nullptr : value(soap, column.toDouble());
}

int* intOrNull(struct soap* soap, const QVariant& column)
{
    return column.isNull() ? nullptr : value(soap, column.toInt());
}

// Only exactly "1" gives "D"; null, "" and any other text give "U".
char* opFlag(struct soap* soap, const char* delFlag)
{
    return soap_strdup(soap, delFlag && std::strcmp(delFlag, "1") == 0 ? "D" : "U");
}

// A NULL column turns into "" on the way and so counts as "U".
char* opFlag(struct soap* soap, const QVariant& delFlag)
{
    return opFlag(soap, delFlag.toString().toUtf8().constData());
}

namespace {
// The clock file's path, and its offset as last read with the file's
// identity then (a rewrite is a new file or a new time).
struct ClockFile
{
    // Guards the fields below, which secondsAhead and setClockFile both change.
    QMutex lock;
    // In the file system's own encoding, as stat needs it.
    QByteArray path;
    struct stat seen = {};
    // False forces the next secondsAhead to read the file, whatever seen holds.
    bool known = false;
    // Seconds added to the system time; a negative value sets the clock back.
    qint64 ahead = 0;
};
ClockFile g_clock;
// Lets secondsAhead answer 0 without taking the lock when no clock file is set.
std::atomic<bool> g_clockFileSet{false};

// Checks the file's identity on each call but reads its text again only when that has changed.
qint64 secondsAhead()
{
    if (!g_clockFileSet.load(std::memory_order_acquire))
        return 0;
    QMutexLocker held(&g_clock.lock);
    struct stat at = {};
    // A file that is gone means no offset. Dropping known makes sure it is read again when it
    // comes back, even if its identity is the same.
    if (::stat(g_clock.path.constData(), &at) != 0) {
        g_clock.known = false;
        return g_clock.ahead = 0;
    }
    const struct stat& was = g_clock.seen;
    // The inode catches a file renamed over the old one; size and the time down to nanoseconds
    // catch a rewrite in place.
    if (!g_clock.known || at.st_ino != was.st_ino || at.st_size != was.st_size
        || at.st_mtim.tv_sec != was.st_mtim.tv_sec || at.st_mtim.tv_nsec != was.st_mtim.tv_nsec) {
        QFile file(QFile::decodeName(g_clock.path));
        bool ok = false;
        // At most 64 bytes count: "3600\n" is trimmed and gives 3600. If the file can't be opened
        // or the text is no number, ok stays false and the offset becomes 0.
        const qint64 ahead = file.open(QIODevice::ReadOnly) ? file.read(64).trimmed().toLongLong(&ok) : 0;
        // Beyond a century either way it is no clock.
        constexpr qint64 kCentury = 100LL * 366 * 86400;
        // The bound comes to 3,162,240,000 seconds, more than 32 bits hold, which is why it is
        // computed in 64 bits.
        g_clock.ahead = ok && ahead > -kCentury && ahead < kCentury ? ahead : 0;
        g_clock.seen = at;
        g_clock.known = true;
    }
    return g_clock.ahead;
}
} // namespace

// An empty name switches the offset off. The flag is stored last, with release order, so a thread
// that sees it set also finds the path in place.
void setClockFile(const QString& file)
{
    QMutexLocker held(&g_clock.lock);
    g_clock.path = QFile::encodeName(file);
    g_clock.known = false;
    g_clock.ahead = 0;
    g_clockFileSet.store(!file.isEmpty(), std::memory_order_release);
}

// Local time plus the clock file's offset. The fixed-width form, largest unit first, makes plain
// string comparison follow time order; the deadline check below depends on that.
QString now()
{
    return QDateTime::currentDateTime().addSecs(secondsAhead()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

namespace {
// When the next position may end ("": at the next request).
QMutex g_endsLock;
// Guarded by g_endsLock, and in the same text form as now() so that the two can be compared.
QString g_nextEnd;
// The moment a deadline ends at, on the columns of position.
const char* const kEndsAt = "(CASE WHEN substr(end_time, 12) IN ('00:00', '00:00:00') "
                            "THEN datetime(substr(end_time, 1, 10), '+1 day') ELSE end_time END)";
} // namespace

// Closes overdue positions. Most calls cost one string comparison, because the database is asked
// only once the remembered moment has come. The lock is held throughout, so two requests don't run
// the update together.
void endPositionsPastTheirEndDate()
{
    const QString at = now();
    QMutexLocker held(&g_endsLock);
    // With the database closed g_nextEnd is left alone, so a later request does the work.
    if ((!g_nextEnd.isEmpty() && at < g_nextEnd) || !database().isOpen())
        return;
    const QString open = QStringLiteral("state IN ('1', '2') AND del_flag = '0' AND end_time IS NOT NULL");
    QString next;
    {
        // The minimum is read after the update in the same scope, so positions just closed no
        // longer count. Each early return leaves g_nextEnd as it was, which makes the next request
        // try again.
        RequestScope writer(true);
        QSqlQuery q(database());
        // A deadline at midnight includes its whole day: one on the 10th at 00:00 is moved to the
        // 11th at 00:00, while one on the 10th at 18:00 ends at that very time.
        if (!runQuery(q, QStringLiteral("UPDATE position SET state = '3' WHERE %1 AND %2 <= ?").arg(open, kEndsAt),
                      {at}))
            return;
        next = scalar(QStringLiteral("SELECT min(%2) FROM position WHERE %1").arg(open, kEndsAt)).toString();
        // Not kept (a full disk): the next request tries again.
        if (!writer.commit())
            return;
    }
    // The coming midnight is the latest moment for another look, even when no open position has a
    // deadline.
    const QString tomorrow = QDate::fromString(at.left(10), QStringLiteral("yyyy-MM-dd"))
                                 .addDays(1)
                                 .toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    // The earlier of the two wins: a deadline at 18:00 today is kept as it is, one next week gives
    // way to the coming midnight.
    g_nextEnd = next.isEmpty() || tomorrow < next ? tomorrow : next;
}

// A random UUID of 36 characters, with its hyphens but without braces.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Draws from the operating system's random source and gives two hex digits for each byte, so 16
// bytes make 32 characters. The array may start uninitialized because the loop writes each byte.
QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char& c : raw)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

// SHA-256 over the salt followed directly by the secret, both in UTF-8, as 64 lowercase hex
// digits. Changing the order or the encoding would change the hash of the same input, and hashes
// made before would stop matching.
QString saltedHash(const QString& salt, const QString& secret)
{
    const QByteArray data = salt.toUtf8() + secret.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// Compares the full length without stopping at the first difference, so the time taken does not
// tell how much of the hash matched.
bool sameHash(const QString& a, const QString& b)
{
    const QByteArray x = a.toLatin1(), y = b.toLatin1();
    if (x.size() != y.size())
        return false;
    unsigned char diff = 0;
    // Differences pile up and can't cancel out: 'a' against 'b' sets 0x61 ^ 0x62 = 3, and equal
    // characters after that add only 0.
    for (int i = 0; i < x.size(); ++i)
        diff |= static_cast<unsigned char>(x[i] ^ y[i]);
    return diff == 0;
}

// Runs the caller's own query, so the caller can go on reading its rows. Values bind in order and
// must match the placeholders one by one. A refusal by mayRun gives false with no failed statement
// noted.
bool runQuery(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    if (!query.prepare(sql) || !mayRun(query))
        return false;
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (query.exec())
        return true;
    noteFailedStatement(query);
    return false;
}

// Borrows the shared prepared statement for this SQL when it is free and otherwise makes one of
// its own. Check ok() before reading, as preparing, mayRun or execution may each have ended the
// work early.
Statement::Statement(const QString& sql, const QVariantList& values)
{
    m_query = preparedStatement(sql);
    if (m_query && m_query->isActive())
        m_query = nullptr; // an enclosing Statement is reading it
    if (!m_query) {
        // Also reached when preparedStatement returns null. Forward-only mode saves Qt from
        // caching rows already passed.
        m_own = std::make_unique<QSqlQuery>(database());
        m_own->setForwardOnly(true);
        m_query = m_own.get();
        if (!m_query->prepare(sql))
            return;
    }
    if (!mayRun(*m_query))
        return;
    // Binding by index overwrites what an earlier user of the shared statement left there;
    // appending would not start again at the first placeholder.
    for (int i = 0; i < values.size(); ++i)
        m_query->bindValue(i, values.at(i));
    m_ok = m_query->exec();
    if (!m_ok)
        noteFailedStatement(*m_query);
}

Statement::~Statement()
{
    // Makes a borrowed statement inactive, so the next Statement with the same SQL can take it,
    // and ends its read. m_query is set on each way out of the constructor, early returns
    // included.
    m_query->finish();
}

// Opens a savepoint inside the request's write transaction, so a group of steps can be undone
// without losing what was written before. beginWriting comes first because in SQLite a savepoint
// outside a transaction would start one of its own.
bool beginSteps()
{
    if (!beginWriting())
        return false;
    QSqlQuery q(database());
    return q.exec(QStringLiteral("SAVEPOINT steps"));
}

// True only when the steps were to be kept and the release worked; a failed release falls through
// to the undo.
bool endSteps(bool keep)
{
    QSqlQuery q(database());
    if (keep && q.exec(QStringLiteral("RELEASE steps")))
        return true;
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so the release below is needed
    // to remove it.
    q.exec(QStringLiteral("ROLLBACK TO steps"));
    q.exec(QStringLiteral("RELEASE steps"));
    return false;
}

namespace {

// Rebuilds a typed value from SQLite's type code and bytes, so "12" with type integer becomes the
// number 12. Rows and TextRow share it and therefore give the same types for the same column.
QVariant columnValue(int type, const char* text, int size)
{
    switch (type) {
    case SQLITE_NULL: return QVariant(QVariant::String);
    case SQLITE_INTEGER: return QByteArray(text, size).toLongLong();
    case SQLITE_FLOAT: return QByteArray(text, size).toDouble();
    case SQLITE_BLOB: return QByteArray(text, size);
    default: return QString::fromUtf8(text, size);
    }
}

} // namespace

// preparedRead reports through m_own whether this object owns the statement, which decides how the
// destructor lets go of it. Without a statement the object is still usable: next() is false and
// columns() is 0.
Rows::Rows(const QString& sql, const QVariantList& values)
{
    m_statement = preparedRead(sql.toUtf8(), &m_own);
    if (!m_statement)
        return;
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        int rc = SQLITE_OK;
        // Null is tested before the type, because a null of a number type would otherwise be bound
        // as 0.
        if (v.isNull()) {
            // SQLite counts parameters from 1, hence i + 1 here and in the other branches.
            rc = sqlite3_bind_null(m_statement, i + 1);
        } else if (v.type() == QVariant::Int || v.type() == QVariant::LongLong || v.type() == QVariant::UInt
                   || v.type() == QVariant::Bool) {
            rc = sqlite3_bind_int64(m_statement, i + 1, v.toLongLong());
        } else if (v.type() == QVariant::Double) {
            rc = sqlite3_bind_double(m_statement, i + 1, v.toDouble());
        } else if (v.type() == QVariant::ByteArray) {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy; the local buffer is gone before the
            // first step.
            rc = sqlite3_bind_blob(m_statement, i + 1, b.constData(), b.size(), SQLITE_TRANSIENT);
        } else {
            // Any other type is bound as the text its toString() gives.
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(m_statement, i + 1, t.constData(), t.size(), SQLITE_TRANSIENT);
        }
        // next() then refuses to step, so the query does not run with a parameter left unbound,
        // which SQLite would read as NULL.
        if (rc != SQLITE_OK) {
            m_failed = true;
            break;
        }
    }
}

// An owned statement is destroyed. A shared one is reset, which ends its read, and loses its
// bindings, so the next user starts without these values.
Rows::~Rows()
{
    if (!m_statement)
        return;
    if (m_own) {
        sqlite3_finalize(m_statement);
    } else {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
}

// False means either the end or an error, and m_failed tells which. Stop calling after the end: a
// further step would make SQLite start the query over.
bool Rows::next()
{
    if (!m_statement || m_failed)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    m_failed = rc != SQLITE_DONE;
    return false;
}

// Call it only while on a row. The pointer belongs to SQLite and lasts until the next step, reset
// or conversion of this column; a NULL column gives null.
const char* Rows::text(int column) const
{
    return reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
}

// The type has to be asked first: reading the column as text may convert it, and SQLite leaves the
// type undefined after that.
QVariant Rows::value(int column) const
{
    const int t = type(column);
    int size = 0;
    const char* b = bytes(column, &size);
    return columnValue(t, b, size);
}

int Rows::columns() const
{
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

int Rows::type(int column) const
{
    return sqlite3_column_type(m_statement, column);
}

// The pointer is fetched before the size, so that the size fits the converted form: the integer
// 1234 is returned as "1234" with size 4. Blobs skip the text conversion and keep their raw bytes.
const char* Rows::bytes(int column, int* size) const
{
    const char* b = sqlite3_column_type(m_statement, column) == SQLITE_BLOB
                        ? static_cast<const char*>(sqlite3_column_blob(m_statement, column))
                        : reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    *size = sqlite3_column_bytes(m_statement, column);
    return b;
}

// Copies the row that rows stands on, so it outlives the next step and the Rows object itself.
TextRow::TextRow(const Rows& rows)
{
    const int n = rows.columns();
    m_texts.resize(n);
    m_types.resize(n);
    for (int i = 0; i < n; ++i) {
        // Noted before bytes(), which may convert the column and make its type unreliable.
        m_types[i] = rows.type(i);
        int size = 0;
        const char* b = rows.bytes(i, &size);
        // SQLite gives a null pointer for NULL and for an empty blob. The text stays empty in both
        // cases, and m_types keeps them apart.
        if (b)
            m_texts[i].assign(b, size_t(size));
    }
}

// Null for a NULL column and for an index out of range. The pointer lasts as long as this TextRow
// keeps its texts.
const char* TextRow::text(int column) const
{
    if (column < 0 || column >= int(m_types.size()) || m_types[column] == SQLITE_NULL)
        return nullptr;
    return m_texts[column].c_str();
}

// An index out of range gives an invalid QVariant, a NULL column a valid but null string.
QVariant TextRow::value(int column) const
{
    if (column < 0 || column >= int(m_types.size()))
        return QVariant();
    const std::string& t = m_texts[column];
    return columnValue(m_types[column], t.data(), int(t.size()));
}

// Null passes through as null; otherwise the copy belongs to the soap context and outlives the row
// it came from.
char* dupText(struct soap* soap, const char* text)
{
    return text ? soap_strdup(soap, text) : nullptr;
}

// First column of the first row. A failed query and an empty result both give an invalid QVariant,
// whose toString() is empty, and many callers here rely on that.
QVariant scalar(const QString& sql, const QVariantList& values)
{
    Statement s(sql, values);
    if (!s.ok() || !s.query().next())
        return QVariant();
    return s.query().value(0);
}

// A failed query counts as "no", so a permission check built on this refuses when the database
// can't answer.
bool exists(const QString& sql, const QVariantList& values)
{
    Statement s(sql, values);
    return s.ok() && s.query().next();
}

// Zero stands for a failed statement as well as for one that matched no row.
int changed(const QString& sql, const QVariantList& values)
{
    Statement s(sql, values);
    return s.ok() ? s.query().numRowsAffected() : 0;
}

// Builds a condition and appends its values in placeholder order, so it must go into the statement
// behind the placeholders whose values are already in the list. The column name becomes part of
// the SQL text and must come from the code, not from a request.
QString dateRange(const QString& column, const QString& start, const QString& end, QVariantList& values)
{
    // Keeps the condition valid when both bounds are empty.
    QString sql = QStringLiteral("1 = 1");
    if (!start.isEmpty()) {
        sql += QStringLiteral(" AND %1 >= ?").arg(column);
        values << start;
    }
    if (!end.isEmpty()) {
        // A date bound covers the whole day: compare as many characters as
        // the bound has.
        sql += QStringLiteral(" AND substr(%1, 1, ?) <= ?").arg(column);
        // The length binds first, then the bound. With a ten-character day as bound, "<day>
        // 18:00:00" is cut to the day itself and is included; uncut, the longer text would sort
        // after the bound and drop out.
        values << end.size() << end;
    }
    return sql;
}

// ---- the request's user --------------------------------------------------

namespace {

// Null until watchRequestUser has run. The cast trusts soap->user to hold a RequestUser, so
// nothing else may be stored there on these contexts.
RequestUser* requestUserOf(const struct soap* soap)
{
    return soap ? static_cast<RequestUser*>(soap->user) : nullptr;
}

// Called by the runtime for each element that no type of the binding reads
// (the header struct has no members); takes the text of the user-name block
// and leaves every other element to be skipped.
int takeUserName(struct soap* soap, const char* tag)
{
    RequestUser* user = requestUserOf(soap);
    // The prefix is the client's choice, so only the part behind the colon is compared here; the
    // namespace URI below decides whether it is the right element.
    const char* colon = std::strchr(tag, ':');
    const char* local = colon ? colon + 1 : tag;
    // Returning SOAP_OK with nothing read leaves the element to the runtime's skipper. body is
    // zero for an element without content, which has no text to take.
    if (!user || soap->part != SOAP_IN_HEADER || !soap->body || std::strcmp(local, "username") != 0)
        return SOAP_OK;
    const char* uri = soap_current_namespace_tag(soap, tag);
    if (!uri || user->headerNamespace != uri)
        return SOAP_OK;
    // The element's start tag has been read; read its text and end tag here
    // as the skipper would, one level down.
    soap->level++;
    const char* name = soap_string_in(soap, 1, -1, -1, nullptr);
    // A null text without an error is an empty element; reading goes on and the name ends up
    // empty.
    if (!name && soap->error)
        return soap->error;
    if (soap_element_end_in(soap, nullptr))
        return soap->error;
    user->name = QString::fromUtf8(name ? name : "").trimmed();
    soap->body = 0; // nothing left for the skipper
    return SOAP_OK;
}

// Takes the session cookie of the request's HTTP header ("Cookie: a=1;
// QKSESSION=...") and the tags the caller holds, then lets the runtime
// read the field as it would.
int takeSessionCookie(struct soap* soap, const char* key, const char* value)
{
    RequestUser* user = requestUserOf(soap);
    // soap_tag_cmp returns 0 on a match and ignores letter case, as HTTP field names require. The
    // fields are only noted here and still reach the next handler below.
    if (user && key && value && !soap_tag_cmp(key, "If-None-Match"))
        user->ifNoneMatch = QString::fromLatin1(value).trimmed();
    if (user && key && value && !soap_tag_cmp(key, "A-IM"))
        user->acceptIm = QString::fromLatin1(value).trimmed();
    if (user && key && value && !soap_tag_cmp(key, qk::soap::kRequestKeyField))
        user->requestKey = QString::fromLatin1(value).trimmed();
    if (user && key && value && !soap_tag_cmp(key, "Cookie")) {
        const QString prefix = QLatin1String(qk::soap::kSessionCookie) + QLatin1Char('=');
        const QString devicePrefix = QLatin1String(qk::soap::kDeviceCookie) + QLatin1Char('=');
        // "a=1; QKSESSION=abc" splits into "a=1" and "QKSESSION=abc", which sets session to "abc".
        // Other cookies are ignored, and of two with the same name the later one wins.
        for (const QString& part : QString::fromLatin1(value).split(QLatin1Char(';'))) {
            const QString cookie = part.trimmed();
            if (cookie.startsWith(prefix))
                user->session = cookie.mid(prefix.size());
            else if (cookie.startsWith(devicePrefix))
                user->device = cookie.mid(devicePrefix.size());
        }
    }
    // The handler that was there before must still run: the runtime reads fields such as the
    // content length through it.
    return user && user->nextParseHeader ? user->nextParseHeader(soap, key, value) : SOAP_OK;
}

} // namespace

// Call this before the request is read; user must stay alive as long as the context may use it.
// takeSessionCookie must not be installed already, or it would be saved as its own successor and
// call itself without end.
void watchRequestUser(struct soap* soap, RequestUser* user)
{
    soap->user = user;
    soap->fignore = takeUserName;
    user->nextParseHeader = soap->fparsehdr;
    soap->fparsehdr = takeSessionCookie;
}

QString requestIfNoneMatch(const struct soap* soap)
{
    const RequestUser* user = requestUserOf(soap);
    return user ? user->ifNoneMatch : QString();
}

// Looks for "changes" in the comma-separated A-IM field, ignoring letter case and parameters:
// "gzip, changes;q=0.5" is true because its second entry, cut at the semicolon, is "changes".
bool requestTakesChanges(const struct soap* soap)
{
    const RequestUser* user = requestUserOf(soap);
    if (!user)
        return false;
    for (const QString& form : user->acceptIm.split(QLatin1Char(',')))
        if (form.section(QLatin1Char(';'), 0, 0).trimmed().compare(QLatin1String("changes"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The name as the header states it, empty without one. Whether the session belongs to that name is
// a separate question, answered by carriesSessionOf.
QString requestUserName(const struct soap* soap)
{
    const RequestUser* user = requestUserOf(soap);
    return user ? user->name : QString();
}

// Opens a session for the account and keeps it in the request's user, where completeRequestSession
// or withdrawRequestSession finds it. False means that no session was handed out.
bool issueRequestSession(struct soap* soap, const QString& accountName, bool chatOnly)
{
    RequestUser* user = requestUserOf(soap);
    if (!user)
        return false;
    user->issued = openSession(accountName, chatOnly);
    // A login whose rows are not kept hands out no session either.
    if (!user->issued.isEmpty()) {
        // Copied for the callback, because withdrawRequestSession may clear user->issued before a
        // rollback runs.
        const QString issued = user->issued;
        onRollback([issued] { endSession(issued); });
    }
    return !user->issued.isEmpty();
}

void completeRequestSession(struct soap* soap)
{
    RequestUser* user = requestUserOf(soap);
    if (!user || user->issued.isEmpty())
        return;
    // The sessions it outnumbers end only once the login is kept: a login
    // the disk did not keep never happened, and logs nobody out.
    const SessionRoom room = roomFor(user->issued);
    // room is captured by value since the callback outlives this function. The rows below are
    // written at once and share the fate of the transaction.
    onCommit([room] { makeRoom(room); });
    const QStringList& ended = room.ended;
    // Kept with the data, so that a restart does not make those sessions
    // unknown, which their holders would answer with a login of their own.
    for (const QString& key : ended) {
        changed(QStringLiteral("INSERT OR IGNORE INTO session_ended (session_key) VALUES (?)"), {key});
        // true files the credentials as superseded instead of revoked, so their holder can be told
        // the reason.
        endIssuedWith(key, true);
    }
    // Trims the oldest entries by rowid: with a largest rowid of 1500 and a limit of 1000, rows up
    // to 500 go.
    if (!ended.isEmpty())
        changed(QStringLiteral("DELETE FROM session_ended WHERE rowid <= "
                               "(SELECT max(rowid) FROM session_ended) - %1")
                    .arg(kEndedSessionsKept));
}

// Takes back what this request issued: the device mark, the session and the credentials tied to
// it. Clearing issued makes a later completeRequestSession do nothing.
void withdrawRequestSession(struct soap* soap)
{
    RequestUser* user = requestUserOf(soap);
    if (!user)
        return;
    user->issuedDevice.clear();
    if (user->issued.isEmpty())
        return;
    // Derived while the session value is still there, since issued is cleared at the end.
    const QString key = sessionKey(user->issued);
    endSession(user->issued);
    endIssuedWith(key);
    user->issued.clear();
}

// Ends the session the request carries, but only if it belongs to accountName; otherwise the
// result is empty. Credentials issued with the session are not touched here: the returned key is
// what endIssuedWith needs for that.
QString endRequestSession(struct soap* soap, const QString& accountName)
{
    if (!carriesSessionOf(soap, accountName))
        return QString();
    const RequestUser* user = requestUserOf(soap);
    endSession(user->session);
    return sessionKey(user->session);
}

namespace {

/// A database from before the table: it is made here.
void makeCredentialTables()
{
    // The three tables hold chat credentials that have left chat_credential: replaced by newer
    // logins, revoked, or left over from an earlier run. Only the first keeps the session key, so
    // a later end of that session can still find them.
    changed(QStringLiteral("CREATE TABLE IF NOT EXISTS chat_credential_superseded "
                           "(account_id TEXT NOT NULL, secret_hash TEXT NOT NULL, session_key TEXT)"),
            {});
    changed(QStringLiteral("CREATE TABLE IF NOT EXISTS chat_credential_revoked "
                           "(secret_hash TEXT NOT NULL, revoke_time TEXT NOT NULL)"),
            {});
    changed(QStringLiteral("CREATE TABLE IF NOT EXISTS chat_credential_earlier "
                           "(account_id TEXT NOT NULL, secret_hash TEXT NOT NULL, since TEXT NOT NULL)"),
            {});
}

/// Whether credentials of an earlier run may still be kept: every request
/// asks only then.
std::atomic<bool> g_earlierCredentials{false};

/// Credentials of an earlier run kept per account: a chat session still
/// open with one dates from before a restart, and a few restarts' worth is
/// more than an account's sessions outlive.
constexpr int kEarlierCredentialsKept = 10 * kMaxSessionsPerAccount;

} // namespace

// Ends the upload and chat credentials tied to a session key. For newer logins the chat
// credentials move to the superseded table; in any other case they are noted as revoked.
void endIssuedWith(const QString& key, bool forNewerLogins)
{
    if (key.isEmpty())
        return;
    makeCredentialTables();
    changed(QStringLiteral("DELETE FROM upload_credential WHERE session_key = ?"), {key});
    if (forNewerLogins) {
        // Kept (as many as an account has sessions) to tell its holder why.
        changed(
            QStringLiteral("INSERT INTO chat_credential_superseded (account_id, secret_hash, session_key) "
                           "SELECT account_id, secret_hash, session_key FROM chat_credential WHERE session_key = ?"),
            {key});
        // Comes after the copy above, which reads these very rows.
        changed(QStringLiteral("DELETE FROM chat_credential WHERE session_key = ?"), {key});
        // Keeps the newest rows of each account by rowid, not only those of the account at hand.
        changed(QStringLiteral("DELETE FROM chat_credential_superseded WHERE rowid NOT IN "
                               "(SELECT s.rowid FROM chat_credential_superseded s WHERE s.account_id = "
                               "chat_credential_superseded.account_id ORDER BY s.rowid DESC LIMIT %1)")
                    .arg(kMaxSessionsPerAccount),
                {});
        return;
    }
    // Noted as revoked for a while: the chat server ends the sessions open
    // with it.
    const QString when = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    // An hour back, by the real UTC clock and not by now(), so the clock file does not shift it.
    // Both times have the same ISO form and can be compared as text.
    const QString since = QDateTime::currentDateTimeUtc().addSecs(-3600).toString(Qt::ISODate);
    changed(QStringLiteral("DELETE FROM chat_credential_revoked WHERE revoke_time < ?"), {since});
    // The account's credentials of an earlier run go with it: the restart
    // ended their sessions without cutting the chat sessions open with
    // them, and nothing else would ever end those.
    const QString account = scalar(
                                QStringLiteral("SELECT account_id FROM chat_credential WHERE session_key = ? LIMIT 1"),
                                {key})
                                .toString();
    // The account had to be looked up before the loop below deletes the chat_credential rows that
    // name it. If no such row carries this key, the earlier credentials stay as they are.
    if (!account.isEmpty()) {
        changed(QStringLiteral("INSERT INTO chat_credential_revoked (secret_hash, revoke_time) "
                               "SELECT secret_hash, ? FROM chat_credential_earlier WHERE account_id = ?"),
                {when, account});
        changed(QStringLiteral("DELETE FROM chat_credential_earlier WHERE account_id = ?"), {account});
    }
    // Both tables are searched, because the session's credential may already have been superseded.
    // A table name can't be a bound value, so it is put into the text from this fixed list.
    for (const char* table : {"chat_credential", "chat_credential_superseded"}) {
        changed(QStringLiteral("INSERT INTO chat_credential_revoked (secret_hash, revoke_time) "
                               "SELECT secret_hash, ? FROM %1 WHERE session_key = ?")
                    .arg(QLatin1String(table)),
                {when, key});
        changed(QStringLiteral("DELETE FROM %1 WHERE session_key = ?").arg(QLatin1String(table)), {key});
    }
}

// Ends what idle sessions left behind, then the chat credentials kept from before a restart once
// they are too old.
void settleLapsedSessions()
{
    for (const QString& key : takeLapsedSessions())
        endIssuedWith(key);
    // A chat session open since before a restart lasts no longer than its
    // login's session could have lasted unused.
    if (!g_earlierCredentials)
        return;
    const QDateTime at = QDateTime::currentDateTimeUtc();
    // With an idle limit of 1800 seconds, at 12:00:00 everything kept since 11:30:00 or before is
    // due.
    const QString lapsed = at.addSecs(-sessionIdleSeconds()).toString(Qt::ISODate);
    // Usually nothing is due, and then nothing is written. The flag is refreshed on this path, so
    // later calls stop asking once the table is empty.
    if (!exists(QStringLiteral("SELECT 1 FROM chat_credential_earlier WHERE since <= ?"), {lapsed})) {
        g_earlierCredentials = exists(QStringLiteral("SELECT 1 FROM chat_credential_earlier"));
        return;
    }
    // Noted as revoked before the delete below removes the rows it reads. The flag stays set, and
    // a later call with nothing due corrects it.
    changed(QStringLiteral("INSERT INTO chat_credential_revoked (secret_hash, revoke_time) "
                           "SELECT secret_hash, ? FROM chat_credential_earlier WHERE since <= ?"),
            {at.toString(Qt::ISODate), lapsed});
    changed(QStringLiteral("DELETE FROM chat_credential_earlier WHERE since <= ?"), {lapsed});
}

// Empties the tables of live credentials, so it has to run at the start, before this run issues
// any of its own.
void endEarlierRunsSessions()
{
    makeCredentialTables();
    // Gone with the run that issued them. Not noted as revoked: the restart
    // itself cuts no chat session open with one; it only logs in no more,
    // and the account's next logout (or its session's idle end), or a
    // session's idle limit after the restart, ends it.
    changed(QStringLiteral("DELETE FROM upload_credential"), {});
    // Copies the rows that are deleted from chat_credential below, so the order matters. since is
    // the time of this restart, from which settleLapsedSessions counts the idle limit.
    changed(QStringLiteral("INSERT INTO chat_credential_earlier (account_id, secret_hash, since) "
                           "SELECT account_id, secret_hash, ? FROM chat_credential"),
            {QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
    changed(QStringLiteral("DELETE FROM chat_credential_earlier WHERE rowid NOT IN "
                           "(SELECT e.rowid FROM chat_credential_earlier e WHERE e.account_id = "
                           "chat_credential_earlier.account_id ORDER BY e.rowid DESC LIMIT %1)")
                .arg(kEarlierCredentialsKept),
            {});
    // Asks the table itself, so rows kept from still earlier restarts count too.
    g_earlierCredentials = exists(QStringLiteral("SELECT 1 FROM chat_credential_earlier"));
    changed(QStringLiteral("DELETE FROM chat_credential"), {});
    // A superseded credential is worth keeping only while its session is still listed as ended.
    // NULL keys are named separately because NOT IN is not true for NULL.
    changed(QStringLiteral("DELETE FROM chat_credential_superseded WHERE session_key IS NULL OR session_key NOT IN "
                           "(SELECT session_key FROM session_ended)"),
            {});
}

// The key of the session issued during this request, not of the one its cookie carried.
QString issuedSessionKey(const struct soap* soap)
{
    const RequestUser* user = requestUserOf(soap);
    return user ? sessionKey(user->issued) : QString();
}

// True only when the cookie's session is the named account's. The test for an empty name keeps it
// from matching an empty answer of sessionAccount.
bool carriesSessionOf(const struct soap* soap, const QString& accountName)
{
    const RequestUser* user = requestUserOf(soap);
    return user && !user->session.isEmpty() && !accountName.isEmpty() && sessionAccount(user->session) == accountName;
}

// Empty when the header gives no name or no live account has it.
QString requestHrId(const struct soap* soap)
{
    const QString name = requestUserName(soap);
    return name.isEmpty() ? QString() : hrIdOfAccount(name);
}

bool mayActFor(const struct soap* soap, const QString& hrId)
{
    // No header, no user: a call that names nobody acts for nobody.
    const QString own = requestHrId(soap);
    // Without the first test, a request without a user would match an empty hrId.
    return !own.isEmpty() && own == hrId;
}

// Looks up the account's own id, which is not the HR id that requestHrId gives; the two must not
// be mixed in comparisons.
QString requestAccountId(const struct soap* soap)
{
    const QString name = requestUserName(soap);
    return name.isEmpty()
               ? QString()
               : scalar(QStringLiteral("SELECT id FROM account WHERE account_name = ? AND del_flag = '0'"), {name})
                     .toString();
}

// Passes for the owner himself and for an HR user whose live account names ownerId as its data
// owner.
bool mayActForOwner(const struct soap* soap, const QString& ownerId)
{
    const QString own = requestHrId(soap);
    if (own.isEmpty() || ownerId.isEmpty())
        return false;
    return own == ownerId
           || exists(QStringLiteral("SELECT 1 FROM account WHERE hr_user_id = ? AND data_owner_id = ? "
                                    "AND del_flag = '0'"),
                     {own, ownerId});
}

// Not simply the opposite of mayActFor: an empty hrId names nobody, so the answer is false.
bool namesAnotherUser(const struct soap* soap, const QString& hrId)
{
    return !hrId.isEmpty() && !mayActFor(soap, hrId);
}

// Returns gSOAP's error code, so a handler can end with this call as its result.
int notYours(struct soap* soap)
{
    return soap_sender_fault(soap, "Not your data", nullptr);
}

bool mayActForAccount(const struct soap* soap, const QString& accountId)
{
    const QString own = requestAccountId(soap);
    return !own.isEmpty() && own == accountId;
}

// Table and column names become part of the SQL text, so they must be literals of the code. The
// table needs the columns id and del_flag; a deleted row belongs to nobody here.
bool ownsRow(const char* table, const char* ownerColumn, const QString& id, const QString& owner)
{
    if (id.isEmpty() || owner.isEmpty())
        return false;
    return exists(QStringLiteral("SELECT 1 FROM %1 WHERE id = ? AND %2 = ? AND del_flag = '0'")
                      .arg(QLatin1String(table), QLatin1String(ownerColumn)),
                  {id, owner});
}

// ---- the one resume rule --------------------------------------------------

namespace {

// The HR user's data owner and company, each bound once per use.
const char* const kDataOwnerOf = "(SELECT data_owner_id FROM account WHERE hr_user_id = ? AND del_flag = '0')";
// NULL when the user has no live account or company; a comparison with NULL is not true, so that
// clause then grants nothing.
const char* const kCompanyOf = "(SELECT company_id FROM account WHERE hr_user_id = ? AND del_flag = '0')";

} // namespace

// A resume may be used when it has no owner, belongs to the user or his data owner, was shared
// with him by a live message, or was sent to a live position of his company. It holds four
// placeholders, each for the HR id, so resumeUseValues must change together with it.
QString resumeUseSql(const QString& alias)
{
    return QStringLiteral("(%1.owner_id IS NULL OR %1.owner_id = ? OR %1.owner_id = %2 "
                          "OR EXISTS (SELECT 1 FROM share_message_resume ux JOIN share_message us ON us.id = ux.msg_id "
                          "WHERE ux.resume_id = %1.id AND us.receive_hr_id = ? AND us.del_flag = '0') "
                          "OR EXISTS (SELECT 1 FROM applicant ua JOIN position up ON up.id = ua.position_id "
                          "WHERE ua.resume_id = %1.id AND ua.del_flag = '0' AND up.del_flag = '0' "
                          "AND up.company_id = %3))")
        .arg(alias, QLatin1String(kDataOwnerOf), QLatin1String(kCompanyOf));
}

// Narrower than resumeUseSql: lacking an owner, being shared or having applied does not open the
// contacts, but a resume_exchange row of the user does. It has three placeholders, filled by
// resumeContactsValues.
QString resumeContactsSql(const QString& alias)
{
    return QStringLiteral("(%1.owner_id = ? OR %1.owner_id = %2 "
                          "OR EXISTS (SELECT 1 FROM resume_exchange ce WHERE ce.resume_id = %1.id AND ce.hr_id = ?))")
        .arg(alias, QLatin1String(kDataOwnerOf));
}

// True for a resume that is neither the keeper's nor his data owner's and reached him, or someone
// with the same data owner, by a live share. IS NOT is used because the data owner may be NULL,
// where <> would yield NULL and lose the row.
QString cameByShareSql(const QString& alias)
{
    return QStringLiteral("((%1.owner_id IS NULL OR (%1.owner_id <> ? AND %1.owner_id IS NOT %2)) AND EXISTS "
                          "(SELECT 1 FROM share_message_resume sx JOIN share_message ss ON ss.id = sx.msg_id "
                          "LEFT JOIN account sa ON sa.hr_user_id = ss.receive_hr_id AND sa.del_flag = '0' "
                          "WHERE sx.resume_id = %1.id AND ss.del_flag = '0' "
                          "AND (ss.receive_hr_id = ? OR sa.data_owner_id = %2)))")
        .arg(alias, QLatin1String(kDataOwnerOf));
}

// One for each placeholder in cameByShareSql: the owner test, the data owner lookup, the receiver,
// and the data owner lookup once more.
QVariantList cameByShareValues(const QString& keeperId)
{
    return {keeperId, keeperId, keeperId, keeperId};
}

bool cameByShare(const QString& keeperId, const QString& resumeId)
{
    QVariantList values = cameByShareValues(keeperId);
    // Last in the list because "r.id = ?" stands behind the share condition.
    values << resumeId;
    return exists(QStringLiteral("SELECT 1 FROM resume r WHERE %1 AND r.id = ?").arg(cameByShareSql()), values);
}

// Their number is also stored with the rule by publishFileRules, so it must equal the placeholders
// in resumeUseSql.
QVariantList resumeUseValues(const QString& hrId)
{
    return {hrId, hrId, hrId, hrId};
}

QVariantList resumeContactsValues(const QString& hrId)
{
    return {hrId, hrId, hrId};
}

bool publishFileRules()
{
    // A database from before the file rules gets the tables here.
    changed(QStringLiteral("CREATE TABLE IF NOT EXISTS file_rule (name TEXT PRIMARY KEY, condition TEXT NOT NULL, "
                           "binds INTEGER NOT NULL)"),
            {});
    // Who uploaded which path; claimUploadsFor and showUploadToAll accept an upload only through
    // this table.
    changed(QStringLiteral("CREATE TABLE IF NOT EXISTS file_owner (path TEXT PRIMARY KEY, hr_id TEXT NOT NULL)"), {});
    // The resume each file was stored for: the file server reads a
    // resume's files only through it, never through a path some other
    // resume names.
    changed(QStringLiteral("CREATE TABLE IF NOT EXISTS resume_file (path TEXT NOT NULL, resume_id TEXT NOT NULL, "
                           "PRIMARY KEY (path, resume_id))"),
            {});
    // New uploads the platform shows to every login (a group's logo).
    changed(QStringLiteral("CREATE TABLE IF NOT EXISTS shown_file (path TEXT PRIMARY KEY)"), {});
    // A resume really deleted owns its files no more.
    changed(QStringLiteral("CREATE TRIGGER IF NOT EXISTS resume_file_gone AFTER DELETE ON resume "
                           "BEGIN DELETE FROM resume_file WHERE resume_id = OLD.id; END"),
            {});
    static const char* const kSeedFiles[][2] = {
        {"rsm/photo/zhaomin.png", "r5000000-0000-4000-8000-000000000001"},
        {"rsm/images/zhaomin-1.png", "r5000000-0000-4000-8000-000000000001"},
        {"rsm/images/zhaomin-2.png", "r5000000-0000-4000-8000-000000000001"},
        {"rsm/media/zhaomin-intro.wav", "r5000000-0000-4000-8000-000000000001"},
        {"rsm/source/赵敏简历.html", "r5000000-0000-4000-8000-000000000001"},
        {"rsm/photo/chenjing.png", "r0000000-0000-4000-8000-000000000601"},
        {"rsm/media/chenjing-intro.wav", "r0000000-0000-4000-8000-000000000601"},
        {"rsm/photo/fengxue.png", "r0000000-0000-4000-8000-000000000607"},
    };
    // Selecting from resume adds a row only if that resume exists, and OR IGNORE lets repeated
    // runs pass without duplicates.
    for (const auto& file : kSeedFiles)
        changed(
            QStringLiteral("INSERT OR IGNORE INTO resume_file (path, resume_id) SELECT ?, id FROM resume WHERE id = ?"),
            {QString::fromUtf8(file[0]), QString::fromUtf8(file[1])});
    // REPLACE swaps a condition stored earlier for the current one. "-" is a dummy id: only the
    // length of the list counts, which is 4. The result tells whether this last row was written.
    return changed(QStringLiteral("INSERT OR REPLACE INTO file_rule (name, condition, binds) VALUES (?, ?, ?)"),
                   {QStringLiteral("resume_use"), resumeUseSql(QStringLiteral("r")),
                    int(resumeUseValues(QStringLiteral("-")).size())})
           == 1;
}

namespace {

// An upload's name as a field holds it: "temp/<name>" on its own or at the
// end of a file server address ("ftp://…/httpd/temp/<name>", whatever
// folder the settings name for "/httpd"). Only the caller's own uploads
// are taken, so a wider match takes nobody else's.
const char* const kUploadName = "(?:^|>|/)(temp/[A-Za-z0-9._-]{1,128})(?:<|$)";

} // namespace

// Ties the uploads named in a resume's XML to that resume. Names that hrId did not upload match no
// file_owner row and are passed over silently.
void claimUploadsFor(const QString& hrId, const QString& resumeId, const QString& xml)
{
    if (hrId.isEmpty() || resumeId.isEmpty())
        return;
    static const QRegularExpression named{QString::fromLatin1(kUploadName)};
    // In "<photo>temp/a1.png</photo>" the ">" and "<" around the name satisfy the pattern, and
    // captured(1) is "temp/a1.png". Each further match in the text is handled the same way.
    for (auto it = named.globalMatch(xml); it.hasNext();)
        changed(QStringLiteral("INSERT OR IGNORE INTO resume_file (path, resume_id) SELECT path, ? FROM file_owner "
                               "WHERE path = ? AND hr_id = ?"),
                {resumeId, it.next().captured(1), hrId});
}

// Takes only the first upload named in path, and only if hrId uploaded it; otherwise nothing is
// stored.
void showUploadToAll(const QString& hrId, const QString& path)
{
    static const QRegularExpression named{QString::fromLatin1(kUploadName)};
    const QRegularExpressionMatch m = named.match(path);
    if (hrId.isEmpty() || !m.hasMatch())
        return;
    changed(QStringLiteral("INSERT OR IGNORE INTO shown_file (path) SELECT path FROM file_owner WHERE path = ? "
                           "AND hr_id = ?"),
            {m.captured(1), hrId});
}

bool mayUseResume(const QString& hrId, const QString& resumeId)
{
    if (hrId.isEmpty() || resumeId.isEmpty())
        return false;
    // The resume's id comes first because its placeholder stands before those of the rule.
    QVariantList values{resumeId};
    values << resumeUseValues(hrId);
    Statement q(QStringLiteral("SELECT 1 FROM resume r WHERE r.id = ? AND r.del_flag = '0' AND ") + resumeUseSql(),
                values);
    return q.ok() && q.query().next();
}

// Uses the narrower contacts rule. Unlike mayUseResume it does not look at del_flag.
bool seesResumeContacts(const QString& hrId, const QString& resumeId)
{
    if (hrId.isEmpty() || resumeId.isEmpty())
        return false;
    QVariantList values{resumeId};
    values << resumeContactsValues(hrId);
    Statement q(QStringLiteral("SELECT 1 FROM resume r WHERE r.id = ? AND ") + resumeContactsSql(), values);
    return q.ok() && q.query().next();
}

// The detail lists the cases of resumeUseSql in words, so the two should change together.
int notYourResume(struct soap* soap)
{
    return soap_sender_fault(soap, "Not a resume of yours",
                             "The resume is neither yours, the platform's, shared with you nor applied to a position "
                             "of your company");
}

// The text says that there is no right to use this resume.
QString notYourResumeText()
{
    return QStringLiteral("无权使用该简历");
}

// ---- seed lookups --------------------------------------------------------

bool isLiveHr(const QString& hrId)
{
    return !hrId.isEmpty()
           && exists(QStringLiteral("SELECT 1 FROM account WHERE hr_user_id = ? AND del_flag = '0'"), {hrId});
}

// Empty for an unknown or deleted account, and also when the account has no HR id.
QString hrIdOfAccount(const QString& accountName)
{
    return scalar(QStringLiteral("SELECT hr_user_id FROM account WHERE account_name = ? AND del_flag = '0'"),
                  {accountName})
        .toString();
}

QString companyOfHr(const QString& hrId)
{
    return scalar(QStringLiteral("SELECT company_id FROM account WHERE hr_user_id = ? AND del_flag = '0'"), {hrId})
        .toString();
}

// Accepts an office id, an HR id or a company id. The first two lead to the company through a live
// account; anything else is returned unchanged if a company has that id, and gives an empty string
// if not.
QString companyOfId(const QString& id)
{
    if (id.isEmpty())
        return QString();
    const QVariant c = scalar(QStringLiteral("SELECT company_id FROM account WHERE del_flag = '0' "
                                             "AND (take_office_id = ? OR hr_user_id = ?)"),
                              {id, id});
    // No matching account gives an invalid value and an account without a company a null one; both
    // go on to the company table.
    if (c.isValid() && !c.isNull())
        return c.toString();
    return exists(QStringLiteral("SELECT 1 FROM company WHERE id = ?"), {id}) ? id : QString();
}

QString hrIdOfAccountId(const QString& accountId)
{
    return scalar(QStringLiteral("SELECT hr_user_id FROM account WHERE id = ? AND del_flag = '0'"), {accountId})
        .toString();
}

QString accountIdOfHr(const QString& hrId)
{
    return scalar(QStringLiteral("SELECT id FROM account WHERE hr_user_id = ? AND del_flag = '0'"), {hrId}).toString();
}

// The order is relied on: poolEntry reads the resume id as column 2. The "r." prefix requires that
// alias in the query.
const char* const kRelationColumns =
    "r.id, r.catalog_id, r.resume_id, r.tp_id, r.ir_id, r.create_time, r.last_modify_by, "
    "r.last_modify_by_name, r.last_modify_time, r.del_flag";

const char* const kCatalogColumns = "id, parent_id, name, owner_id, last_modify_time, del_flag";

// Twenty columns, 0 to 19. Readers go by position, so poolEntry puts its two extra columns behind
// them.
const char* const kResumeColumns =
    "id, js_id, resume_name, name, gender, birthday, mobile_phone, email, max_edu, max_school, work_long, "
    "last_company, hope_professional, hope_industry, work_locations, self_evaluation, source_from, vo_xml, "
    "create_time, last_modify_time";

namespace {

// The relation that the condition picks, then the live resume it names.
bool poolEntry(const QString& condition, const QVariantList& values, PoolEntry* out)
{
    // Both rows are found before out is written, so on false the caller's entry is unchanged.
    Rows relation(QStringLiteral("SELECT %1 FROM talent_pool_relation r WHERE %2")
                      .arg(QLatin1String(kRelationColumns), condition),
                  values);
    if (!relation.ok() || !relation.next())
        return false;
    // photo becomes column 20 and owner_id column 21. A relation whose resume is deleted counts as
    // not found.
    Rows resume(QStringLiteral("SELECT %1, photo, owner_id FROM resume WHERE id = ? AND del_flag = '0'")
                    .arg(QLatin1String(kResumeColumns)),
                {relation.value(2)});
    if (!resume.ok() || !resume.next())
        return false;
    // Copied because both Rows release their statements when this function returns.
    out->relation = TextRow(relation);
    out->resume = TextRow(resume);
    return true;
}

} // namespace

// If the owner filed the resume more than once, the relation changed last is taken.
bool poolEntryByResume(const QString& owner, const QString& resumeId, PoolEntry* out)
{
    return poolEntry(QStringLiteral("r.owner_id = ? AND r.resume_id = ? AND r.del_flag = '0' "
                                    "ORDER BY r.last_modify_time DESC LIMIT 1"),
                     {owner, resumeId}, out);
}

// The owner is part of the condition, so another owner's relation looks the same as one that does
// not exist.
bool poolEntryByRelation(const QString& owner, const QString& relationId, PoolEntry* out)
{
    return poolEntry(QStringLiteral("r.owner_id = ? AND r.id = ? AND r.del_flag = '0'"), {owner, relationId}, out);
}

} // namespace qk::standin
