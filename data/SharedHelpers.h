#pragma once
#include <QDate>
#include <QString>
#include <QtGlobal>

// Small stateless helpers shared by the local database, the data center,
// the service calls and the page objects.

// "yyyy-MM-dd hh:mm:ss", local time.
QString currentDateTimeString();
// "yyyy-MM-dd", local date.
QString currentDateString();
// A new random UUID with braces, 38 characters, lower-case hex.
QString createUuidString();
// True unless a is earlier than b; both in "yyyy-MM-dd hh:mm:ss". An
// unparsable text counts as earlier than any valid one.
bool isDateTimeNotBefore(const QString& a, const QString& b);
// An age: whole years from a birthday ("yyyy-MM-dd", or "yyyy-MM" or
// "yyyy" where less is known) to `today`, one less before the birthday of
// that year; under one year counts as "1", a date after today gives "",
// texts of three characters or fewer come back unchanged.
QString yearsSinceDate(const QString& date, const QDate& today);
// The same up to the platform's date (platformDate()).
QString yearsSinceDate(const QString& date);
// The platform's date: this clock moved by the offset the platform's time
// was last found at (setPlatformClockOffset), this clock's before any.
QDate platformDate();
void setPlatformClockOffset(qint64 seconds);
// Text that names the operating system for the client registration row.
QString windowsVersionString();
// Hardware address of the first valid network interface, or "".
QString firstMacAddress();
// First address of the machine's own host name, or "" when it has none.
QString localHostAddress();
