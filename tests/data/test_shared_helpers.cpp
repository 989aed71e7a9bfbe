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

TEST(SharedHelpers, YearsSinceDate)
{
    const int year = QDate::currentDate().year();
    struct Case
    {
        QString in;
        QString expected;
    };
    const Case cases[] = {
        {"198", "198"},
        {"", ""},
        {QString("%1-05-01").arg(year - 5), "5"},
        {QString("%1-01-01").arg(year), "1"},
        {QString("%1-12-31").arg(year - 1), "1"},
        {QString("%1-12-31").arg(year - 2), "2"},
        {QString("%1-01-01").arg(year + 1), ""},
        {"abcd-01-01", QString::number(year)},
        {QString("%1").arg(year - 30), "30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(yearsSinceDate(c.in), c.expected) << c.in.toStdString();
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
