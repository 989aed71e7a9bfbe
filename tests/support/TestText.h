#pragma once
#include <QString>

// The tests' texts are UTF-8 literals: u("人才库") is one as a QString.
inline QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// The escapes of page-safe text as a person might type them: a form takes
// them as typed and gives them back unchanged, never decoded.
inline QString escapes()
{
    return QString::fromUtf8(" <br/> &quot; &#039; &amp;");
}
