#include "data/SharedHelpers.h"

#include <QDate>
#include <QDateTime>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QUuid>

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

QString yearsSinceDate(const QString& date)
{
    if (date.length() <= 3)
        return date;
    bool ok = false;
    int year = date.left(4).toInt(&ok);
    if (!ok)
        year = 0;
    const int current = currentSecond().local.date().year();
    if (current == year)
        return "1";
    if (year > current)
        return QString();
    return QString::number(current - year);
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
