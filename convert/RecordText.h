#pragma once
// Page-safe record text: what the converters put into records that pages
// show. `&` becomes "&amp;" first, then `<`, `>`, `"` and `'` become "&lt;",
// "&gt;", "&quot;" and "&#039;", and every line break (CR LF, LF CR, CR, LF)
// becomes "<br/>", so a page may insert the text as markup. A text received
// from a server (the char* forms) also takes the written-out escape
// backslash-n for a line break, unless it holds a path, an address or a file
// name (toRecordPathText), where those two characters are part of the name.
// Text the recruiter typed (the QString and std::string forms) keeps them.
//
// Whenever record text goes back to a server or into a file path, decode it
// with fromRecordText() first, so nothing is escaped twice. Decoding gives
// the original text, except that every kind of line break comes back as LF.

#include <QString>
#include <string>

QString pageSafeText(const QString& text);
// The inverse of pageSafeText(); text that holds none of the six escapes
// comes back unchanged.
QString plainText(const QString& pageSafe);

// The converters' form: a value object's UTF-8 text (null when the element
// was absent) to a UTF-8 record text. Malformed UTF-8 becomes U+FFFD.
std::string toRecordText(const char* utf8);
std::string toRecordText(const std::string& utf8);
std::string toRecordText(const QString& text);
// The same for a one-line field (a person's name): every line break is
// dropped before the text is made page-safe.
std::string toRecordTextOneLine(const char* utf8);
// The same for a received path, address or file name: its backslash-n
// stays as it is ("C:\\new" is a folder, not a line break).
std::string toRecordPathText(const char* utf8);

// A record text back to plain UTF-8, for requests and file names.
std::string fromRecordText(const std::string& recordText);
QString fromRecordTextToQString(const std::string& recordText);

// Optional numbers and flags of a value object: the value, or the field's
// "absent" value (zero, false, or -1 where a field says "no kind").
inline int toRecordInt(const int* value, int absent = 0)
{
    return value ? *value : absent;
}
inline short toRecordShort(const short* value)
{
    return value ? *value : short(0);
}
inline double toRecordDouble(const double* value)
{
    return value ? *value : 0.0;
}
inline bool toRecordBool(const bool* value)
{
    return value ? *value : false;
}
// A one-character flag: the element's first byte as it came, '\0' when the
// element is absent or empty.
inline char toRecordFlag(const char* text)
{
    return text ? text[0] : '\0';
}
