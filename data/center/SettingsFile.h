#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// How "ini/system.ini" reads: the client's settings and the launcher's
// installed version come from the file through these alone, so both see
// the same value. Lines are key=value; a line that begins with ";" is a
// comment; "[...]" lines are no setting and group nothing; where a key is
// set more than once the last line wins.
namespace settingsfile {

// Every line of the file, line end kept, each cut at a zero byte; false
// when the file does not open.
bool readLines(const QString& path, QList<QByteArray>* lines);

// The setting one line makes: the key is what comes before the first "=",
// the value everything after it without the line end; a value written
// "?text" is unscrambled. False for a line without "=" or an empty one.
bool parseSetting(const QString& line, QString* key, QString* value);
// The same for a line as read from the file (UTF-8; a comment is none).
bool parseLine(const QByteArray& line, QString* key, QString* value);

// The index of the line whose value the reading takes for key; -1 when no
// line sets it.
int lineOf(const QList<QByteArray>& lines, const QString& key);

// The file holds text with at least one setting: one the client starts
// from rather than rebuilding it from the shipped defaults.
bool readableSettings(const QByteArray& bytes);

// The value of key as the client reads it; false when the file is missing,
// is one the client would not start from, or sets no such key.
bool readValue(const QString& path, const QString& key, QString* value);

// The reversible per-character scramble of values stored as "?text".
QString scramble(const QString& plain);
QString unscramble(const QString& scrambled);

} // namespace settingsfile
