/*
 * Finds companion programs by comparing each /proc entry's executable link with the program's
 * canonical path, and starts, stops or runs them. Stopping collects the process ids first, signals
 * them, then polls until they no longer show that executable. Names pass through one path rule, so
 * starting and searching agree on which file is meant. Nothing is cached between calls: each
 * search reads /proc afresh.
 */
#include "platform/ProcessControl.h"

#include "platform/AppDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace platform {
namespace {

// The executable path the kernel shows for the program, symbolic links
// resolved the same way /proc/<pid>/exe resolves them.
QString canonicalProgramFile(const QString& program)
{
    const QFileInfo info(programPath(program));
    const QString file = info.canonicalFilePath();
    if (!file.isEmpty())
        return file;
    // Gone from disk (replaced or deleted): resolve the folder alone.
    const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    // With /opt/x a link to /srv/x and Main missing, /opt/x/Main still gives /srv/x/Main, the form
    // the kernel shows.
    return (dir.isEmpty() ? info.absolutePath() : dir) + QLatin1Char('/') + info.fileName();
}

QByteArray exeOf(qint64 pid)
{
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    QByteArray buf(4096, '\0');
    const ssize_t n = ::readlink(link.constData(), buf.data(), size_t(buf.size()));
    // readlink cuts a long path silently, so a completely filled buffer counts as no answer rather
    // than as a partial path.
    if (n <= 0 || n >= buf.size())
        return QByteArray(); // gone, a zombie, or not ours to look at
    buf.truncate(int(n));
    return buf;
}

bool ownedByUs(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("Uid:")) {
            // The line holds real, effective, saved and file-system ids, in that order; "Uid: 1000
            // 1000 1000 1000" yields 1000 first, the real one.
            const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
            bool ok = false;
            const uint real = ids.value(0).toUInt(&ok);
            return ok && real == uint(::getuid());
        }
    }
    return false;
}

bool runsProgram(qint64 pid, const QByteArray& exe)
{
    const QByteArray shown = exeOf(pid);
    // The kernel adds " (deleted)" to the link once the file is unlinked, which is how a replaced
    // program is still recognised.
    return !shown.isEmpty() && (shown == exe || shown == exe + " (deleted)");
}

QList<qint64> stillRunning(const QList<qint64>& pids, const QByteArray& exe)
{
    QList<qint64> left;
    for (qint64 pid : pids) {
        if (runsProgram(pid, exe))
            left.append(pid);
    }
    return left;
}

QList<qint64> waitUntilGone(QList<qint64> pids, const QByteArray& exe, int ms)
{
    // The list is checked once before any sleep, so a wait of 0 ms still gives a current answer.
    // Negative values are raised to 0 because -1 would mean a deadline that never expires.
    QDeadlineTimer deadline(qMax(0, ms));
    pids = stillRunning(pids, exe);
    while (!pids.isEmpty() && !deadline.hasExpired()) {
        QThread::msleep(20);
        pids = stillRunning(pids, exe);
    }
    return pids;
}

} // namespace

QString programPath(const QString& program)
{
    if (program.contains(QLatin1Char('/')))
        return program;
    return appDirPath() + QLatin1Char('/') + program;
}

QList<qint64> runningProcesses(const QString& program)
{
    QList<qint64> found;
    if (program.isEmpty())
        return found;
    const QByteArray exe = canonicalProgramFile(program).toUtf8();
    const qint64 self = qint64(::getpid());
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        // /proc also holds entries such as "meminfo", which fail the number conversion.
        if (!isPid || pid <= 0 || pid == self)
            continue;
        if (runsProgram(pid, exe) && ownedByUs(pid))
            found.append(pid);
    }
    return found;
}

bool stopProgram(const QString& program, int graceMs, int killWaitMs)
{
    // Only processes found here are signalled and waited for; one started later is not noticed.
    const QList<qint64> pids = runningProcesses(program);
    if (pids.isEmpty())
        return true;
    const QByteArray exe = canonicalProgramFile(program).toUtf8();
    for (qint64 pid : pids)
        ::kill(pid_t(pid), SIGTERM);
    QList<qint64> left = waitUntilGone(pids, exe, graceMs);
    if (left.isEmpty())
        return true;
    // Checked again right before each signal, so a reused id is not hit.
    for (qint64 pid : stillRunning(left, exe))
        ::kill(pid_t(pid), SIGKILL);
    left = waitUntilGone(left, exe, killWaitMs);
    return left.isEmpty();
}

bool startDetached(const QString& program, const QStringList& arguments, const QString& workDir, qint64* pid)
{
    if (program.isEmpty())
        return false;
    qint64 started = 0;
    const bool ok = QProcess::startDetached(programPath(program), arguments, workDir, &started);
    // *pid is left untouched when the start fails.
    if (ok && pid)
        *pid = started;
    return ok;
}

int runAndWait(const QString& program, const QStringList& arguments, int timeoutMs, const QString& workDir)
{
    if (program.isEmpty())
        return -1;
    QProcess process;
    process.setProgram(programPath(program));
    process.setArguments(arguments);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // One deadline covers both starting and finishing: with 30000 ms, a start that takes 200 ms
    // leaves 29800 for the run. The lower bound of 1 below keeps an expired deadline from becoming
    // a zero wait.
    const QDeadlineTimer deadline(qMax(0, timeoutMs));
    process.start();
    if (!process.waitForStarted(int(qMax<qint64>(1, deadline.remainingTime()))))
        return -1;
    if (!process.waitForFinished(int(qMax<qint64>(1, deadline.remainingTime())))) {
        process.kill();
        // Gives the killed child up to two seconds to be collected before the QProcess object is
        // destroyed.
        process.waitForFinished(2000);
        return -1;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

} // namespace platform
