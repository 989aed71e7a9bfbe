#pragma once
// Private to the launcher's helper files: the trace lines they write and
// a small path helper. The trace names the helpers' original source file,
// which readers of the log look for.

#include <QDebug>
#include <QString>

namespace globalfun_detail {

// Trace lines go out as data: a "%" in a value is never read as a format.
inline void traceValue(const char* function, int line, const QString& name, const QString& value)
{
    qDebug().noquote() << QStringLiteral("[zip/globalfun.cpp,%1(),Line %2]-%3=%4")
                              .arg(QString::fromUtf8(function), QString::number(line), name, value);
}

inline void traceOnly(const char* function, int line)
{
    qDebug().noquote() << QStringLiteral("[zip/globalfun.cpp,%1(),Line %2]-Trace")
                              .arg(QString::fromUtf8(function), QString::number(line));
}

inline QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace globalfun_detail

#define GF_TRACE_VALUE(name, value) globalfun_detail::traceValue(__func__, __LINE__, QStringLiteral(name), (value))
#define GF_TRACE() globalfun_detail::traceOnly(__func__, __LINE__)
