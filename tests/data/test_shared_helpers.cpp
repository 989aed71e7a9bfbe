#include "data/SharedHelpers.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

TEST(SharedHelpers, DateAndTimeTextsHaveFixedForm)
{
    EXPECT_TRUE(
        QRegularExpression("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$").match(currentDateTimeString()).hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}$").match(currentDateString()).hasMatch());
    EXPECT_TRUE(currentDateTimeString().startsWith(currentDateString())
                || currentDateString() != QDate::currentDate().toString("yyyy-MM-dd"));
}

// The time text is the local clock's, and moves on with it from one second
// to the next.
TEST(SharedHelpers, TimeTextFollowsTheLocalClock)
{
    const QString pattern = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QString before = QDateTime::currentDateTime().toString(pattern);
    const QString first = currentDateTimeString();
    EXPECT_LE(before, first);
    EXPECT_LE(first, QDateTime::currentDateTime().toString(pattern));
    // The next second, at most one second away.
    QString next;
    do {
        QThread::msleep(10);
        next = QDateTime::currentDateTime().toString(pattern);
    } while (next == first);
    const QString later = currentDateTimeString();
    EXPECT_LE(next, later);
    EXPECT_LE(later, QDateTime::currentDateTime().toString(pattern));
}

TEST(SharedHelpers, UuidsAreBracedLowerCaseAndUnique)
{
    QSet<QString> seen;
    const QRegularExpression form("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$");
    for (int i = 0; i < 1000; ++i) {
        const QString id = createUuidString();
        ASSERT_EQ(id.size(), 38);
        ASSERT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000);
}

TEST(SharedHelpers, IsDateTimeNotBefore)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool expected;
    };
    const Case cases[] = {
        {"2015-01-01 00:00:00", "2015-01-01 00:00:00", true},
        {"2015-01-01 00:00:00", "2015-01-01 00:00:01", false},
        {"2015-01-01 00:00:01", "2015-01-01 00:00:00", true},
        {"2016-02-29 23:59:59", "2016-03-01 00:00:00", false},
        {"", "2015-01-01 00:00:00", false},
        {"2015-01-01 00:00:00", "garbage", true},
        {"garbage", "", true},
        {"2015-01-01", "2014-01-01 00:00:00", false}, // wrong pattern is invalid
    };
    for (const Case& c : cases)
        EXPECT_EQ(isDateTimeNotBefore(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

// An age counts from the birthday: a year is complete on the birthday,
// not on the first of January.
TEST(SharedHelpers, YearsSinceDate)
{
    const QDate today(2026, 12, 29);
    struct Case
    {
        QString in;
        QString expected;
    };
    const Case cases[] = {
        {"198", "198"},       {"", ""},
        {"2002-09-30", "24"}, // after this year's birthday
        {"2002-12-30", "23"}, // the day before it
        {"2002-12-29", "24"}, // on it
        {"2002-12", "24"},    // only the month known: counted from its start
        {"2003-01", "23"},    {"2002", "24"},
        {"2026-01-01", "1"},                      // under a year
        {"2025-12-31", "1"},  {"2026-12-31", ""}, // after today
        {"2027-01-01", ""},   {"abcd-01-01", "2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(yearsSinceDate(c.in, today), c.expected) << c.in.toStdString();
}

// Ages follow the platform's date: on a machine whose clock runs days
// ahead, a birthday the platform has not reached yet is not counted.
TEST(SharedHelpers, AgesFollowThePlatformsDate)
{
    const QDate here = QDate::currentDate();
    const QDate platform = here.addDays(-3);
    setPlatformClockOffset(-3 * 24 * 3600);
    EXPECT_EQ(platformDate(), platform);
    const QString birthday = platform.addDays(1).addYears(-24).toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(yearsSinceDate(birthday), QStringLiteral("23"));
    setPlatformClockOffset(0);
    EXPECT_EQ(platformDate(), here);
    EXPECT_EQ(yearsSinceDate(birthday), QStringLiteral("24"));
}

TEST(SharedHelpers, MachineDescriptions)
{
    EXPECT_FALSE(windowsVersionString().isEmpty());
    const QString mac = firstMacAddress();
    EXPECT_TRUE(mac.isEmpty() || QRegularExpression("^([0-9A-F]{2}:){5}[0-9A-F]{2}$").match(mac).hasMatch())
        << mac.toStdString();
    // Whatever the host resolves to, the result is an address or empty.
    const QString host = localHostAddress();
    EXPECT_TRUE(host.isEmpty() || host.contains('.') || host.contains(':')) << host.toStdString();
}
