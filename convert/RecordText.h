#pragma once
// Page-safe record text: what the converters put into records that pages
// show. `&` becomes "&amp;" first, then `<`, `>`, `"` and `'` become "&lt;",
// "&gt;", "&quot;" and "&#039;", and every line break (CR LF, LF CR, CR, LF)
// becomes "<br/>", so a page may insert the text as markup.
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

// A record text back to plain UTF-8, for requests and file names.
std::string fromRecordText(const std::string& recordText);
QString fromRecordTextToQString(const std::string& recordText);

// Optional numbers of a value object: the value, or zero when absent.
inline int toRecordInt(const int* value) { return value ? *value : 0; }
inline double toRecordDouble(const double* value) { return value ? *value : 0.0; }
