#include "platform/AppDir.h"
#include "platform/ProcessControl.h"
#include "platform/StepTrace.h"
#include "StandinRecord.h"
#include "tests/support/TempAppDir.h"

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct Stray
{
    qint64 pid = 0;
    ~Stray()
    {
        if (pid > 0 && standin::alive(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
};

} // namespace

// The named program of this folder is stopped; the same binary under the
// same name in another folder is left alone. Arguments reach the program
// untouched (no shell reads them).
TEST(ProcessControl, StopsOnlyTheProgramOfTheApplicationFolder)
{
    TempAppDir app;
    QTemporaryDir elsewhere;
    const QString mine = app.filePath("Busy");
    const QString other = elsewhere.filePath("Busy");
    ASSERT_TRUE(standin::install(QStringLiteral(QK_STANDIN_V1), mine));
    ASSERT_TRUE(standin::install(QStringLiteral(QK_STANDIN_V1), other));
    standin::touch(mine + ".stay");
    standin::touch(other + ".stay");

    Stray otherProcess;
    ASSERT_TRUE(platform::startDetached(other, {"x"}, QString(), &otherProcess.pid));
    Stray mineProcess;
    ASSERT_TRUE(platform::startDetached("Busy", {"a;echo hi", "$(id)", "two words"}, QString(), &mineProcess.pid));
    const QStringList lines = standin::waitForRecords(mine, 1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(standin::argumentsOf(lines[0]), (QStringList{"a;echo hi", "$(id)", "two words"}));
    ASSERT_EQ(standin::waitForRecords(other, 1).size(), 1);

    const qint64 minePid = standin::pidOf(lines[0]);
    EXPECT_EQ(platform::runningProcesses("Busy"), QList<qint64>{minePid});
    EXPECT_TRUE(platform::runningProcesses("Other").isEmpty());

    EXPECT_TRUE(platform::stopProgram("Busy"));
    EXPECT_TRUE(standin::goneSoon(minePid));
    EXPECT_TRUE(platform::runningProcesses("Busy").isEmpty());
    EXPECT_TRUE(standin::alive(standin::pidOf(standin::records(other).value(0))));

    // Nothing left to stop is no failure.
    EXPECT_TRUE(platform::stopProgram("Busy"));
}

// A program that ignores SIGTERM is killed once the grace time is over.
TEST(ProcessControl, KillsAProgramThatIgnoresTerm)
{
    TempAppDir app;
    const QString path = app.filePath("Stubborn");
    ASSERT_TRUE(standin::install(QStringLiteral(QK_STANDIN_V1), path));
    standin::touch(path + ".stay");
    standin::touch(path + ".noterm");
    Stray process;
    ASSERT_TRUE(platform::startDetached("Stubborn", {}, QString(), &process.pid));
    const QStringList lines = standin::waitForRecords(path, 1);
    ASSERT_EQ(lines.size(), 1);
    const qint64 pid = standin::pidOf(lines[0]);

    EXPECT_TRUE(platform::stopProgram("Stubborn", 200, 3000));
    EXPECT_TRUE(standin::goneSoon(pid));
}

// A program file replaced while it runs (the update lays a new file by
// rename) is still recognised as that program.
TEST(ProcessControl, FindsAProgramWhoseFileWasReplaced)
{
    TempAppDir app;
    const QString path = app.filePath("Main");
    ASSERT_TRUE(standin::install(QStringLiteral(QK_STANDIN_V1), path));
    standin::touch(path + ".stay");
    Stray process;
    ASSERT_TRUE(platform::startDetached("Main", {}, QString(), &process.pid));
    const QStringList lines = standin::waitForRecords(path, 1);
    ASSERT_EQ(lines.size(), 1);
    const qint64 pid = standin::pidOf(lines[0]);

    ASSERT_TRUE(standin::install(QStringLiteral(QK_STANDIN_V1), path + ".new"));
    ASSERT_EQ(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()), 0);
    EXPECT_EQ(platform::runningProcesses("Main"), QList<qint64>{pid});
    EXPECT_TRUE(platform::stopProgram("Main"));
    EXPECT_TRUE(standin::goneSoon(pid));
}

TEST(ProcessControl, StartsRelativeToTheWorkingFolderAndReportsMissingPrograms)
{
    TempAppDir app;
    const QString path = app.filePath("Main");
    ASSERT_TRUE(standin::install(QStringLiteral(QK_STANDIN_V1), path));

    // "./Main" is taken from the given working folder, not the app folder.
    QTemporaryDir work;
    EXPECT_FALSE(platform::startDetached("./Main", {"no"}, work.path()));
    ASSERT_TRUE(platform::startDetached("./Main", {"yes"}, app.path()));
    const QStringList lines = standin::waitForRecords(path, 1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(standin::withoutPid(lines[0]), "v1 yes");

    EXPECT_FALSE(platform::startDetached("NotThere", {}));
    EXPECT_FALSE(platform::startDetached(QString(), {}));
}

TEST(ProcessControl, RunAndWaitGivesTheExitCodeAndEndsOverdueRuns)
{
    TempAppDir app;
    const QString path = app.filePath("tool");
    ASSERT_TRUE(standin::install(QStringLiteral(QK_STANDIN_V1), path));

    EXPECT_EQ(platform::runAndWait("tool", {"Print", "a b.doc"}), 0);
    EXPECT_EQ(standin::argumentsOf(standin::records(path).value(0)), (QStringList{"Print", "a b.doc"}));
    EXPECT_EQ(platform::runAndWait("/bin/false", {}), 1);
    EXPECT_EQ(platform::runAndWait("NotThere", {}), -1);

    standin::touch(path + ".stay");
    EXPECT_EQ(platform::runAndWait("tool", {}, 300), -1);
    EXPECT_TRUE(platform::runningProcesses("tool").isEmpty());
}

// A trace line longer than the line buffer is cut, but still ends its line,
// so the next mark is read as a mark of its own.
TEST(StepTrace, ALongDetailIsCutButEndsItsLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("trace.log"));
    ASSERT_EQ(0, ::setenv("QK_STEP_TRACE", QFile::encodeName(path).constData(), 1));
    const std::string longDetail(400, 'x');
    qk::stepTrace("long", longDetail.c_str());
    qk::stepTrace("next", "short");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(3, lines.size()); // two lines and the empty rest after the last newline
    EXPECT_TRUE(lines[0].startsWith("[step]"));
    EXPECT_TRUE(lines[0].contains(" long xxx"));
    EXPECT_TRUE(lines[1].startsWith("[step]"));
    EXPECT_TRUE(lines[1].endsWith(" next short"));
    EXPECT_TRUE(lines[2].isEmpty());
}
