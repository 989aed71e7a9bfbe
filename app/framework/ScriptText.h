#pragma once
#include <QString>

// The one escaping function for text placed into a script string literal,
// single- or double-quoted: backslash, both quotes, CR, LF, U+2028, U+2029
// and "</" (so no value can end the literal or the surrounding <script>).
// Page-safe record text (&quot; &#039; <br/>) passes through unchanged.
QString escapeScriptString(const QString& text);
