#pragma once
#include <QString>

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
// Whole years from the year of a date text to the current year; a date in
// the current year counts as "1", a future year gives "", texts of three
// characters or fewer come back unchanged.
QString yearsSinceDate(const QString& date);
// Text that names the operating system for the client registration row.
QString windowsVersionString();
// Hardware address of the first valid network interface, or "".
QString firstMacAddress();
// First address of the machine's own host name, or "" when it has none.
QString localHostAddress();
