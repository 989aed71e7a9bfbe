#pragma once
// The process's time zone set for a test, the one it had put back when the
// override goes, so a failing check leaves no other test in a foreign zone.
#include <QByteArray>
#include <QtGlobal>

#include <ctime>

class TimeZoneOverride
{
public:
    TimeZoneOverride() : m_zone(qgetenv("TZ")) {}
    ~TimeZoneOverride() { set(nullptr); }
    TimeZoneOverride(const TimeZoneOverride&) = delete;
    TimeZoneOverride& operator=(const TimeZoneOverride&) = delete;

    // A zone name as TZ takes it; nullptr for the zone found at the start.
    void set(const char* tz)
    {
        if (tz)
            qputenv("TZ", tz);
        else if (m_zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_zone);
        tzset();
    }

private:
    const QByteArray m_zone;
};
