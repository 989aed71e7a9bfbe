#pragma once
// Helpers around the stand-in program (standin_program.cpp) for tests that
// start and stop real processes.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

namespace standin {

// Copies the stand-in binary to `target` as an executable file.
inline bool install(const QString& binary, const QString& target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    if (!QFile::copy(binary, target))
        return false;
    return QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                             | QFile::ExeGroup);
}

inline void touch(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

// The lines the stand-in at `program` recorded so far.
inline QStringList records(const QString& program)
{
    QFile f(program + ".args");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Waits (bounded) until the stand-in at `program` recorded `count` lines.
inline QStringList waitForRecords(const QString& program, int count, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    QStringList lines = records(program);
    while (lines.size() < count && !deadline.hasExpired()) {
        QThread::msleep(20);
        lines = records(program);
    }
    return lines;
}

// A record is "<tag>\t<pid>\t<arg>\t<arg>...".
inline qint64 pidOf(const QString& record)
{
    return record.section(QLatin1Char('\t'), 1, 1).toLongLong();
}

inline QStringList argumentsOf(const QString& record)
{
    return record.split(QLatin1Char('\t')).mid(2);
}

// "<tag> <args...>" joined by blanks, for short comparisons.
inline QString withoutPid(const QString& record)
{
    QStringList parts = record.split(QLatin1Char('\t'));
    if (parts.size() > 1)
        parts.removeAt(1);
    return parts.join(QLatin1Char(' '));
}

// Alive and not a zombie waiting to be reaped.
inline bool alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) != "Z";
}

// A killed process may still be tearing down for a moment after its program
// link is gone; give it a short while to leave the table.
inline bool goneSoon(qint64 pid)
{
    for (int i = 0; i < 100 && alive(pid); ++i)
        QThread::msleep(20);
    return !alive(pid);
}

} // namespace standin
