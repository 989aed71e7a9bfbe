#include "data/SharedHelpers.h"

#include <QDate>
#include <QDateTime>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QUuid>

#include <atomic>

namespace {
const char* const kDateTimePattern = "yyyy-MM-dd hh:mm:ss";

// The local time of the current second and its text. Turning the clock
// into local time reads the time zone on every call, which a save of
// thousands of rows, each stamped with the time, would repeat; the clock
// itself is cheap to read.
struct CurrentSecond
{
    qint64 second = -1;
    QDateTime local;
    QString text;
};

const CurrentSecond& currentSecond()
{
    thread_local CurrentSecond now;
    const qint64 second = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (second != now.second) {
        now.second = second;
        now.local = QDateTime::fromMSecsSinceEpoch(second * 1000);
        now.text = now.local.toString(kDateTimePattern);
    }
    return now;
}
} // namespace

QString currentDateTimeString()
{
    return currentSecond().text;
}

QString currentDateString()
{
    return currentSecond().local.date().toString("yyyy-MM-dd");
}

QString createUuidString()
{
    return QUuid::createUuid().toString();
}

bool isDateTimeNotBefore(const QString& a, const QString& b)
{
    const QDateTime da = QDateTime::fromString(a, kDateTimePattern);
    const QDateTime db = QDateTime::fromString(b, kDateTimePattern);
    // An invalid value lies before every valid one; two invalid are equal.
    if (!da.isValid())
        return !db.isValid();
    if (!db.isValid())
        return true;
    return !(da < db);
}

namespace {
std::atomic<qint64> g_platformOffset{0};
} // namespace

void setPlatformClockOffset(qint64 seconds)
{
    g_platformOffset.store(seconds);
}

QDate platformDate()
{
    // Both clocks as wall times: the offset carries the zones' difference.
    const QDateTime local = currentSecond().local;
    return QDateTime(local.date(), local.time(), Qt::UTC).addSecs(g_platformOffset.load()).date();
}

QString yearsSinceDate(const QString& date)
{
    return yearsSinceDate(date, platformDate());
}

QString yearsSinceDate(const QString& date, const QDate& today)
{
    if (date.length() <= 3)
        return date;
    bool ok = false;
    int year = date.left(4).toInt(&ok);
    if (!ok)
        year = 0;
    // The month and day where the text has them: before them in this
    // year, the year is not yet complete.
    const int month = date.length() >= 7 ? date.mid(5, 2).toInt() : 0;
    const int day = date.length() >= 10 ? date.mid(8, 2).toInt() : 0;
    int years = today.year() - year;
    if (ok && (today.month() < month || (today.month() == month && today.day() < day)))
        --years;
    if (year > today.year() || (year == today.year() && years < 0))
        return QString();
    return QString::number(qMax(years, 1));
}

QString windowsVersionString()
{
    return QSysInfo::prettyProductName();
}

QString firstMacAddress()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        if (iface.isValid())
            return iface.hardwareAddress();
    }
    return QString();
}

QString localHostAddress()
{
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    const auto addresses = info.addresses();
    if (addresses.isEmpty())
        return QString();
    return addresses.first().toString();
}
