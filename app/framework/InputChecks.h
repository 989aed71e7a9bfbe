#pragma once
#include <QString>

struct SearcherConditionRecord;

// Checks of form input shared by the login window and the page objects.
// The check* functions fill `error` with the message to show and leave it
// alone when the input passes; the is* functions only answer.
bool checkUserName(const QString& name, QString& error);
bool checkPassword(const QString& pwd, QString& error);
bool checkRealName(const QString& name, QString& error);
bool isValidEmail(const QString& text);
bool isValidMobile(const QString& text);
bool isValidPhone(const QString& area, const QString& number);
bool isValidPostcode(const QString& text);
bool isValidTime(const QString& text);
// A calendar date written "yyyy-MM-dd" (single-digit month and day allowed).
bool isValidDate(const QString& text);
bool isAllDigits(const QString& text);
bool isValidFileName(const QString& name);
// Shows the message of the first range that is the wrong way round.
bool checkSearcherCondition(const SearcherConditionRecord& condition);
