#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Starting and stopping the companion programs ("Main", "Quorlent",
// "vidra_Player", "tool"). Never goes through a shell: programs get an
// argument list, and stopping works on process ids found under /proc.
namespace platform {

// The program file a name stands for. A bare name ("Main") is the program of
// the application folder; a path holding "/" ("./Main", "/opt/x/tool") is
// returned unchanged, so a relative one is taken from the working folder.
QString programPath(const QString& program);

// Ids of the running processes of this user whose executable is the named
// program of the application folder (a program file that was replaced while
// it ran still counts). The calling process is never listed.
QList<qint64> runningProcesses(const QString& program);

// Stops every process that runningProcesses() lists: SIGTERM first, SIGKILL
// to whatever still runs after graceMs, then waits up to killWaitMs for those
// to go. True when none is left running.
bool stopProgram(const QString& program, int graceMs = 3000, int killWaitMs = 2000);

// Starts a program on its own, not waited for, with the given arguments.
// An empty workDir keeps the caller's working folder. True when the program
// was started; its process id goes to *pid when asked for.
bool startDetached(const QString& program, const QStringList& arguments, const QString& workDir = QString(),
                   qint64* pid = nullptr);

// Runs a program and waits up to timeoutMs for it to end. Returns its exit
// code; -1 when it could not start, crashed or ran out of time (it is then
// killed).
int runAndWait(const QString& program, const QStringList& arguments, int timeoutMs = 30000,
               const QString& workDir = QString());

} // namespace platform
