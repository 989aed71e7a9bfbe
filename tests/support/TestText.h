#pragma once
#include <QString>

// The tests' texts are UTF-8 literals: u("人才库") is one as a QString.
inline QString u(const char* s)
{
    return QString::fromUtf8(s);
}
