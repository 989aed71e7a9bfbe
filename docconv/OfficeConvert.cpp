#include "docconv/OfficeConvert.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace docconv {
namespace {

// The exit status of a child that could not be cut off from the network.
constexpr int kNoNetworkBlockExit = 121;
const char kNoNetworkBlockMark[] = "docconv: no network namespace\n";

std::atomic<bool> g_refuseNamespaces{false};

// Writes a short text to a file of /proc; only calls that are safe between
// fork and exec.
bool writeProcFile(const char* path, const char* text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t size = ssize_t(std::strlen(text));
    const bool ok = ::write(fd, text, size_t(size)) == size;
    ::close(fd);
    return ok;
}

// "<id> <id> 1\n": the id keeps its number inside the new namespace.
void idMapLine(unsigned id, char* out)
{
    char digits[16];
    int n = 0;
    do {
        digits[n++] = char('0' + id % 10);
        id /= 10;
    } while (id && n < 15);
    char* p = out;
    for (int twice = 0; twice < 2; ++twice) {
        for (int i = n - 1; i >= 0; --i)
            *p++ = digits[i];
        *p++ = ' ';
    }
    *p++ = '1';
    *p++ = '\n';
    *p = '\0';
}

// The word processor runs in a session of its own so that a run that is out
// of time can be stopped with all its helper processes, and it dies with the
// process that started it. Its address space is bounded, and it gets a
// network of its own with nothing in it: whatever a document links to, no
// request leaves the machine or reaches a local service.
class OfficeProcess : public QProcess
{
public:
    OfficeProcess(qint64 memoryBytes, bool isolate)
        : m_memoryBytes(memoryBytes), m_isolate(isolate), m_uid(::getuid()), m_gid(::getgid())
    {
    }

protected:
    void setupChildProcess() override
    {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (m_memoryBytes > 0) {
            const rlimit limit{rlim_t(m_memoryBytes), rlim_t(m_memoryBytes)};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        if (m_isolate) {
            // A user namespace lets an ordinary user have a network
            // namespace; a privileged caller needs none.
            const bool refused = g_refuseNamespaces.load();
            if (!refused && ::unshare(CLONE_NEWUSER | CLONE_NEWNET | CLONE_NEWPID) == 0) {
                char line[48];
                writeProcFile("/proc/self/setgroups", "deny");
                idMapLine(m_uid, line);
                writeProcFile("/proc/self/uid_map", line);
                idMapLine(m_gid, line);
                writeProcFile("/proc/self/gid_map", line);
            } else if (refused || ::unshare(CLONE_NEWNET | CLONE_NEWPID) != 0) {
                // The word processor's own block does not cover everything
                // a document can load (a page's style sheet): it is not run
                // with the network open.
                const ssize_t n = ::write(2, kNoNetworkBlockMark, sizeof kNoNetworkBlockMark - 1);
                (void)n;
                ::_exit(kNoNetworkBlockExit);
            }
            guardProcesses();
        }
    }

private:
    // The word processor forks its converting process, which a kill of the
    // started program alone would leave running, without any time limit,
    // once the caller stops the conversion by killing this process. The
    // word processor therefore runs as the first process of a process
    // namespace of its own: when it dies, the kernel takes every process
    // in it. This process stays outside, waits for it and ends as it ends;
    // when this process is killed (its caller gone, or out of time), the
    // word processor is killed with it. Only calls that are safe between
    // fork and exec.
    static void guardProcesses()
    {
        const pid_t office = ::fork();
        if (office < 0)
            ::_exit(127);
        if (office == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            return; // goes on to start the word processor
        }
        // The file descriptors stay with the word processor: the starting
        // side sees the start once ours are closed.
        if (::syscall(SYS_close_range, 3u, ~0u, 0u) != 0) {
            for (int fd = 3; fd < 4096; ++fd)
                ::close(fd);
        }
        int status = 0;
        while (::waitpid(office, &status, 0) < 0) {
            if (errno != EINTR)
                ::_exit(127);
        }
        if (WIFSIGNALED(status)) {
            ::signal(WTERMSIG(status), SIG_DFL);
            ::kill(::getpid(), WTERMSIG(status));
        }
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
    }

    qint64 m_memoryBytes;
    bool m_isolate;
    uid_t m_uid;
    gid_t m_gid;
};

// Profile settings written before the first start: document macros never
// run, and linked pictures and other linked content of a document are not
// fetched (the word processor's own block, for where the process cannot be
// given a network of its own), whatever the document asks for.
const char kProfileSettings[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="DisableMacrosExecution" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="BlockUntrustedRefererLinks" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)";

bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// Moves the finished result into place: written beside the target under a
// temporary name and renamed over it, so nobody sees half a file.
bool placeResult(const QString& result, const QString& target)
{
    QFile in(result);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            break;
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            break;
    }
    return out.commit();
}

} // namespace

void refuseNetworkNamespacesForTest(bool refuse)
{
    g_refuseNamespaces.store(refuse);
}

bool runOffice(const OfficeJob& job, const OfficeOptions& options, bool* timedOut)
{
    if (timedOut)
        *timedOut = false;
    if (job.source.isEmpty() || job.target.isEmpty() || job.extension.isEmpty())
        return false;
    const QString program = options.program.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("soffice"))
                                                      : options.program;
    if (program.isEmpty()) {
        qDebug() << "docconv: no word processor found";
        return false;
    }

    QTemporaryDir work;
    if (!work.isValid())
        return false;
    const QString profile = work.filePath(QStringLiteral("profile"));
    if (!writeFile(profile + QStringLiteral("/user/registrymodifications.xcu"), kProfileSettings))
        return false;

    // The word processor reads a copy under a plain name: a source name can
    // then never be taken for an option, and no lock file lands beside the
    // user's document.
    const QString suffix = QFileInfo(job.source).suffix();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    const QString input = work.filePath(QStringLiteral("in/document"))
                          + (plain.match(suffix).hasMatch() ? QLatin1Char('.') + suffix : QString());
    QDir().mkpath(QFileInfo(input).absolutePath());
    if (!QFile::copy(job.source, input))
        return false;
    const QString outDir = work.filePath(QStringLiteral("out"));

    QStringList args{
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
        QStringLiteral("--headless"),
        QStringLiteral("--invisible"),
        QStringLiteral("--nologo"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nolockcheck"),
        QStringLiteral("--nodefault"),
        QStringLiteral("--convert-to"),
        job.extension + QLatin1Char(':') + job.exportFilter,
        QStringLiteral("--outdir"),
        outDir,
    };
    if (!job.importFilter.isEmpty())
        args << QStringLiteral("--infilter=") + job.importFilter;
    args << input;

    // The word processor's own temporary files (a document's unpacked
    // parts, hundreds of megabytes for some) go into the work folder, which
    // goes with the conversion even when the word processor is killed for
    // its limits and cannot clean up itself.
    const QString temp = work.filePath(QStringLiteral("tmp"));
    QDir().mkpath(temp);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp);

    OfficeProcess process(options.memoryBytes, options.isolateNetwork);
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.setArguments(args);
    process.setWorkingDirectory(work.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QDeadlineTimer deadline(options.timeoutMs);
    process.start();
    if (!process.waitForStarted(int(qMax<qint64>(1, deadline.remainingTime())))) {
        qDebug() << "docconv: cannot start" << program;
        return false;
    }
    if (!process.waitForFinished(int(qMax<qint64>(1, deadline.remainingTime())))) {
        qDebug() << "docconv: out of time, stopping the word processor";
        ::kill(-pid_t(process.processId()), SIGKILL);
        process.waitForFinished(5000);
        if (timedOut)
            *timedOut = true;
        return false;
    }
    const QByteArray output = process.readAll();
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == kNoNetworkBlockExit
        && output.contains(kNoNetworkBlockMark)) {
        qDebug() << "docconv: conversion refused: the word processor could not be given a network namespace of its"
                    " own (the system allows none), and it is not run with the network open";
        return false;
    }

    // The word processor reports most failures ("source file could not be
    // loaded") only in its output; the result file is what counts.
    const QString result = outDir + QStringLiteral("/document.") + job.extension;
    const QFileInfo info(result);
    if (process.exitStatus() != QProcess::NormalExit || !info.isFile() || info.size() == 0) {
        qDebug() << "docconv: conversion failed:" << output.trimmed();
        return false;
    }
    return placeResult(result, job.target);
}

} // namespace docconv
