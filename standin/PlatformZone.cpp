#include "standin/PlatformZone.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTimeZone>
#include <QVariant>

#include <cstdlib>

#include "standin/StandinDb.h"

namespace qk::standin {
namespace {

const QString kMinutes = QStringLiteral("yyyy-MM-dd HH:mm");
const QString kSeconds = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A wall time in the kept form, or an invalid one. Its date and time of
// day as written, in no zone (this system's own may skip that hour).
QDateTime wallTimeOf(const QString& time, QString* format = nullptr)
{
    static const QRegularExpression wallTime(
        QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}(:[0-9]{2})?$"));
    if (time.contains(QLatin1Char('T')))
        return QDateTime();
    const QString text = keptInterviewTime(time);
    if (!wallTime.match(text).hasMatch())
        return QDateTime();
    const QString& f = text.size() > 16 ? kSeconds : kMinutes;
    if (format)
        *format = f;
    return QDateTime(QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")),
                     QTime::fromString(text.mid(11), f.mid(11)), Qt::UTC);
}

// The times inside a text: a history line's "…：<time>", or "…：3月9日
// 15:00" read in the year of the line; an element of a stored document
// whose whole text is a time.
const QRegularExpression& namedAtTheEnd()
{
    static const QRegularExpression re(
        QStringLiteral("^(.*：)\\s*(\\d{4}-\\d{1,2}-\\d{1,2}\\s+\\d{1,2}:\\d{1,2}(?::\\d{1,2})?)\\s*$"),
        QRegularExpression::DotMatchesEverythingOption);
    return re;
}
const QRegularExpression& dayNamedAtTheEnd()
{
    static const QRegularExpression re(
        QStringLiteral("^(.*：)\\s*(\\d{1,2})月(\\d{1,2})日\\s*(\\d{1,2}):(\\d{2})\\s*$"),
        QRegularExpression::DotMatchesEverythingOption);
    return re;
}
const QRegularExpression& elementTime()
{
    static const QRegularExpression re(QStringLiteral("<(\\w+)>(\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}(?::\\d{2})?)</"));
    return re;
}
const QRegularExpression& anyTime()
{
    static const QRegularExpression re(QStringLiteral("\\d{4}-\\d{1,2}-\\d{1,2}\\s+\\d{1,2}:\\d{1,2}(?::\\d{1,2})?"));
    return re;
}

// A wall time read in `was`, as the same moment in `here` in its form;
// "" for a text that is no wall time.
QString movedWallTime(const QString& time, const QTimeZone& was, const QTimeZone& here)
{
    QString format;
    const QDateTime wall = wallTimeOf(time, &format);
    if (!wall.isValid())
        return QString();
    return QDateTime(wall.date(), wall.time(), was).toTimeZone(here).toString(format);
}

// A day kept as a wall time, by what holds it: a deadline or a package's
// days as their first (or last) second, a certificate's or a birth date
// in a stored document as its midnight. The same date in every zone.
bool keptAsDay(const QString& name, const QString& time)
{
    const QString at = time.mid(11);
    const bool first = at == QLatin1String("00:00") || at == QLatin1String("00:00:00");
    if (name.endsWith(QLatin1String("end_time")))
        return first || at == QLatin1String("23:59:59");
    if (name.endsWith(QLatin1String("start_time")) || name.endsWith(QLatin1String("Date"))
        || name.compare(QLatin1String("birthday"), Qt::CaseInsensitive) == 0)
        return first;
    return false;
}

// A history line naming a time, that time moved; "" when it names none.
QString movedLine(const QString& line, const QString& loggedAt, const QTimeZone& was, const QTimeZone& here)
{
    QRegularExpressionMatch m = namedAtTheEnd().match(line);
    if (m.hasMatch()) {
        const QString moved = movedWallTime(m.captured(2), was, here);
        return moved.isEmpty() ? QString() : m.captured(1) + moved;
    }
    m = dayNamedAtTheEnd().match(line);
    if (!m.hasMatch())
        return QString();
    // The year the line leaves out: the one that puts the day nearest to
    // when the line was written.
    const QDate logged = QDate::fromString(loggedAt.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!logged.isValid())
        return QString();
    QDateTime best;
    for (int year = logged.year() - 1; year <= logged.year() + 1; ++year) {
        const QDateTime at(QDate(year, m.captured(2).toInt(), m.captured(3).toInt()),
                           QTime(m.captured(4).toInt(), m.captured(5).toInt()), Qt::UTC);
        if (at.isValid()
            && (!best.isValid() || std::llabs(at.date().daysTo(logged)) < std::llabs(best.date().daysTo(logged))))
            best = at;
    }
    if (!best.isValid())
        return QString();
    const QString moved = movedWallTime(best.toString(kMinutes), was, here);
    if (moved.isEmpty())
        return QString();
    return m.captured(1) + wallTimeOf(moved).toString(QStringLiteral("M月d日 HH:mm"));
}

// A stored document's times moved; "" when nothing moved.
QString movedDocument(const QString& text, const QTimeZone& was, const QTimeZone& here)
{
    QString out;
    int from = 0;
    bool any = false;
    auto it = elementTime().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString moved = keptAsDay(m.captured(1), m.captured(2)) ? QString()
                                                                      : movedWallTime(m.captured(2), was, here);
        out += text.mid(from, m.capturedStart(2) - from);
        out += moved.isEmpty() ? m.captured(2) : moved;
        any = any || !moved.isEmpty();
        from = m.capturedEnd(2);
    }
    return any ? out + text.mid(from) : QString();
}

// Runs the updates of one column, a value then a rowid each.
bool updateEach(QSqlDatabase& db, const QString& sql, const QList<QPair<QVariant, QVariantList>>& rows, QString* error)
{
    for (const auto& row : rows) {
        QSqlQuery u(db);
        u.prepare(sql);
        for (const QVariant& v : row.second)
            u.addBindValue(v);
        u.addBindValue(row.first);
        if (!u.exec()) {
            *error = u.lastError().text();
            return false;
        }
    }
    return true;
}

// The columns of each table that may hold a time (no integers).
bool textColumns(QSqlDatabase& db, QList<QPair<QString, QString>>* out, QString* error)
{
    QSqlQuery q(db);
    QStringList tables;
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                               "AND sql NOT LIKE '%WITHOUT ROWID%' ORDER BY name"))) {
        *error = q.lastError().text();
        return false;
    }
    while (q.next())
        tables << q.value(0).toString();
    q.finish();
    // A resume's times moving touch its pool rows with the present time
    // (a trigger): those rows move first, so that the present stays.
    if (tables.removeOne(QStringLiteral("talent_pool_relation")))
        tables.prepend(QStringLiteral("talent_pool_relation"));
    for (const QString& table : qAsConst(tables)) {
        if (!q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
            *error = q.lastError().text();
            return false;
        }
        while (q.next())
            if (!q.value(2).toString().contains(QLatin1String("INT"), Qt::CaseInsensitive))
                out->append({table, q.value(1).toString()});
        q.finish();
    }
    return true;
}

// Every time of the file moved from `was` to `here`.
bool moveTimes(QSqlDatabase& db, const QTimeZone& was, const QTimeZone& here, QString* error)
{
    // A letter names its notice's time as typed: both move together.
    QList<QPair<QVariant, QVariantList>> letters;
    QSqlQuery q(db);
    if (!q.exec(
            QStringLiteral("SELECT rowid, office_time, content FROM applicant_notice WHERE office_time IS NOT NULL"))) {
        *error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        const QString typed = q.value(1).toString();
        const QString moved = movedWallTime(typed, was, here);
        if (moved.isEmpty())
            continue;
        QString letter = q.value(2).toString();
        if (!typed.trimmed().isEmpty() && letter.contains(typed))
            letter.replace(typed, moved);
        else
            letter.replace(keptInterviewTime(typed), moved);
        letters.append({q.value(0), {moved, q.isNull(2) ? QVariant() : QVariant(letter)}});
    }
    q.finish();
    if (!updateEach(db, QStringLiteral("UPDATE applicant_notice SET office_time = ?, content = ? WHERE rowid = ?"),
                    letters, error))
        return false;

    // History lines that name a time, in the year they were written.
    QList<QPair<QVariant, QVariantList>> lines;
    if (!q.exec(QStringLiteral("SELECT rowid, description, create_time FROM applicant_log "
                               "WHERE description LIKE '%：%' AND description GLOB '*[0-9]:[0-9]*'"))) {
        *error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        const QString moved = movedLine(q.value(1).toString(), q.value(2).toString(), was, here);
        if (!moved.isEmpty())
            lines.append({q.value(0), {moved}});
    }
    q.finish();
    if (!updateEach(db, QStringLiteral("UPDATE applicant_log SET description = ? WHERE rowid = ?"), lines, error))
        return false;

    QList<QPair<QString, QString>> columns;
    if (!textColumns(db, &columns, error))
        return false;
    for (const auto& column : qAsConst(columns)) {
        const QString& table = column.first;
        const QString& name = column.second;
        // The history's order is in UTC; the letters moved above.
        if ((table == QLatin1String("applicant_log") && name == QLatin1String("happened_at"))
            || (table == QLatin1String("applicant_notice")
                && (name == QLatin1String("office_time") || name == QLatin1String("content"))))
            continue;
        // A time, or one of the platform's stored documents (a whole
        // resume, a search's condition) with times in its elements.
        const bool document = name.endsWith(QLatin1String("_xml"));
        QSqlQuery rows(db);
        if (!rows.exec(QStringLiteral("SELECT rowid, \"%2\" FROM \"%1\" WHERE \"%2\" GLOB "
                                      "'[0-9][0-9][0-9][0-9]-*[0-9]:[0-9]*'%3")
                           .arg(table, name,
                                document
                                    ? QStringLiteral(" OR \"%1\" GLOB '*>[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] "
                                                     "[0-9][0-9]:[0-9][0-9]*</*'")
                                          .arg(name)
                                    : QString()))) {
            *error = rows.lastError().text();
            return false;
        }
        QList<QPair<QVariant, QVariantList>> moved;
        while (rows.next()) {
            const QString raw = rows.value(1).toString();
            const QString at = document && raw.startsWith(QLatin1Char('<')) ? movedDocument(raw, was, here)
                               : keptAsDay(name, raw)                       ? QString()
                                                                            : movedWallTime(raw, was, here);
            if (!at.isEmpty())
                moved.append({rows.value(0), {at}});
        }
        rows.finish();
        if (!updateEach(db, QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE rowid = ?").arg(table, name), moved,
                        error))
            return false;
    }
    return true;
}

// Whether two wall times lie apart as a move between zones leaves them:
// by whole quarters of an hour, at most the widest gap of two zones.
bool apartByAZoneMove(const QDateTime& a, const QDateTime& b)
{
    const qint64 apart = std::llabs(a.secsTo(b));
    return apart > 0 && apart % 900 == 0 && apart <= 26 * 3600;
}

} // namespace

bool keepTimesInThisZone(QSqlDatabase& db, QString* error)
{
    const auto fail = [&](const QString& text) {
        *error = text;
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    const QByteArray hereId = QTimeZone::systemTimeZoneId();
    const QTimeZone here = QTimeZone::systemTimeZone();
    const int hereOffset = QDateTime::currentDateTime().offsetFromUtc();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS platform_zone (zone TEXT NOT NULL, "
                               "utc_offset INTEGER NOT NULL)"))
        || !q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(q.lastError().text());
    if (!q.exec(QStringLiteral("SELECT zone, utc_offset FROM platform_zone LIMIT 1")))
        return fail(q.lastError().text());
    QByteArray wasId;
    int wasOffset = 0;
    const bool recorded = q.next();
    if (recorded) {
        wasId = q.value(0).toString().toUtf8();
        wasOffset = q.value(1).toInt();
    }
    q.finish();
    if (recorded && wasId == hereId)
        return q.exec(QStringLiteral("COMMIT")) || fail(q.lastError().text());
    if (recorded) {
        // A zone this system does not know any more: the offset it had.
        const QTimeZone was = QTimeZone::isTimeZoneIdAvailable(wasId) ? QTimeZone(wasId) : QTimeZone(wasOffset);
        QString moveError;
        if (!moveTimes(db, was, here, &moveError))
            return fail(moveError);
    }
    q.prepare(recorded ? QStringLiteral("UPDATE platform_zone SET zone = ?, utc_offset = ?")
                       : QStringLiteral("INSERT INTO platform_zone (zone, utc_offset) VALUES (?, ?)"));
    q.addBindValue(QString::fromUtf8(hereId));
    q.addBindValue(hereOffset);
    if (!q.exec() || !q.exec(QStringLiteral("COMMIT")))
        return fail(q.lastError().text());
    return true;
}

bool keepNoticeTextsWithTheirTimes(QSqlDatabase& db, QString* error)
{
    // A notice's line is written with the notice, in the same request.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "SELECT l.rowid, l.description, n.office_time FROM applicant_log l "
            "JOIN applicant a ON a.id = l.applicant_id "
            "JOIN applicant_notice n ON n.position_id = a.position_id AND n.resume_id = a.resume_id "
            "AND n.notice_kind = CASE WHEN l.description LIKE '发送面试通知：%' THEN '1' ELSE '2' END "
            "AND abs(julianday(n.create_time) - julianday(l.create_time)) * 86400 < 3 "
            "WHERE (l.description LIKE '发送面试通知：%' OR l.description LIKE '发送入职通知：%') "
            "AND n.office_time IS NOT NULL AND substr(l.description, 8) <> n.office_time ORDER BY l.rowid"))) {
        *error = q.lastError().text();
        return false;
    }
    // Per line: the times its notices name (one when it is unambiguous).
    QHash<qint64, QPair<QString, QStringList>> found;
    QList<qint64> order;
    while (q.next()) {
        const qint64 row = q.value(0).toLongLong();
        if (!found.contains(row))
            order << row;
        auto& entry = found[row];
        entry.first = q.value(1).toString();
        const QString time = keptInterviewTime(q.value(2).toString());
        if (!entry.second.contains(time))
            entry.second << time;
    }
    q.finish();
    QList<QPair<QVariant, QVariantList>> lines;
    for (const qint64 row : qAsConst(order)) {
        const auto& entry = found[row];
        const QString named = keptInterviewTime(entry.first.mid(7).trimmed());
        if (entry.second.size() != 1 || entry.second.contains(named))
            continue;
        const QDateTime lineAt = wallTimeOf(named), noticeAt = wallTimeOf(entry.second.first());
        if (lineAt.isValid() && noticeAt.isValid() && apartByAZoneMove(lineAt, noticeAt))
            lines.append({row, {entry.first.left(7) + entry.second.first()}});
    }
    if (!updateEach(db, QStringLiteral("UPDATE applicant_log SET description = ? WHERE rowid = ?"), lines, error))
        return false;

    // A letter that does not name its notice's time but one other time,
    // apart from it as a move leaves them, where its words put the time.
    if (!q.exec(QStringLiteral("SELECT n.rowid, n.office_time, n.content, t.content FROM applicant_notice n "
                               "LEFT JOIN interview_template t ON t.id = n.template_id "
                               "WHERE n.office_time IS NOT NULL AND n.content IS NOT NULL "
                               "AND instr(n.content, n.office_time) = 0"))) {
        *error = q.lastError().text();
        return false;
    }
    QList<QPair<QVariant, QVariantList>> letters;
    while (q.next()) {
        const QString office = q.value(1).toString();
        const QString letter = q.value(2).toString();
        if ((!q.isNull(3) && !q.value(3).toString().contains(QLatin1String("{time}")))
            || letter.contains(keptInterviewTime(office)))
            continue;
        QStringList named;
        auto it = anyTime().globalMatch(letter);
        while (it.hasNext()) {
            const QString t = it.next().captured(0);
            if (!named.contains(t))
                named << t;
        }
        const QDateTime noticeAt = wallTimeOf(office);
        if (named.size() != 1 || !noticeAt.isValid())
            continue;
        const QDateTime letterAt = wallTimeOf(named.first());
        if (letterAt.isValid() && apartByAZoneMove(letterAt, noticeAt))
            letters.append({q.value(0), {QString(letter).replace(named.first(), office)}});
    }
    q.finish();
    return updateEach(db, QStringLiteral("UPDATE applicant_notice SET content = ? WHERE rowid = ?"), letters, error);
}

} // namespace qk::standin
