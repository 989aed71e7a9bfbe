// The launcher program run for real: a temporary application folder holds a
// copy of it and a stand-in Main that records how it was started.
#include "platform/ProcessControl.h"
#include "StandinRecord.h"
#include "ZipFixture.h"
#include "tests/support/TempAppDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <QThread>
#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray programBytes(const char* path)
{
    return readFile(QString::fromUtf8(path));
}

const QFile::Permissions kExec = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                 | QFile::ExeGroup;

class LauncherProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standin::install(QStringLiteral(QK_LAUNCHER_PATH), app.filePath("Quorlent")));
        ASSERT_TRUE(standin::install(QStringLiteral(QK_STANDIN_V1), app.filePath("Main")));
    }

    void TearDown() override
    {
        QFile::remove(app.filePath("Main.stay"));
        platform::stopProgram("Main", 1000, 2000); // this folder's Main only
    }

    // Runs the launcher from the given working folder; its exit code.
    int runLauncher(const QString& workDir)
    {
        QProcess launcher;
        launcher.setProgram(app.filePath("Quorlent"));
        launcher.setWorkingDirectory(workDir);
        launcher.start();
        if (!launcher.waitForFinished(30000))
            return -100;
        launcherErrors = QString::fromUtf8(launcher.readAllStandardError());
        return launcher.exitStatus() == QProcess::NormalExit ? launcher.exitCode() : -101;
    }

    QString mainPath() const { return app.filePath("Main"); }

    TempAppDir app;
    QString launcherErrors;
};

} // namespace

// The update replaces Main while it runs: the old one is stopped, the files
// are laid, the archive goes, and the new Main starts with "yes". A later
// run without an archive leaves the running Main alone and passes "no".
TEST_F(LauncherProgram, AppliesAnUpdateThenStartsTheNewMain)
{
    standin::touch(mainPath() + ".stay");
    ASSERT_TRUE(platform::startDetached("Main", {"running"}));
    QStringList lines = standin::waitForRecords(mainPath(), 1);
    ASSERT_EQ(lines.size(), 1);
    const qint64 oldPid = standin::pidOf(lines[0]);

    ASSERT_TRUE(app.writeFile("ini/ui.xml", QByteArray(4000, 'o')));
    ASSERT_TRUE(zipfixture::write(app.filePath("update.zip"), {
                                                                  {"Main", programBytes(QK_STANDIN_V2), false, kExec},
                                                                  {"html/deep/nested/page.html", "<p>new</p>"},
                                                                  {"ini/ui.xml", "<ui/>"},
                                                              }));

    EXPECT_EQ(runLauncher(app.path()), 0);
    lines = standin::waitForRecords(mainPath(), 2);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(standin::withoutPid(lines[1]), "v2 yes");
    EXPECT_TRUE(standin::goneSoon(oldPid));
    EXPECT_FALSE(QFile::exists(app.filePath("update.zip")));
    EXPECT_EQ(readFile(app.filePath("html/deep/nested/page.html")), "<p>new</p>");
    EXPECT_EQ(readFile(app.filePath("ini/ui.xml")), "<ui/>");
    EXPECT_EQ(readFile(mainPath()), programBytes(QK_STANDIN_V2));

    const qint64 newPid = standin::pidOf(lines[1]);
    EXPECT_EQ(runLauncher(app.path()), 0);
    lines = standin::waitForRecords(mainPath(), 3);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(standin::withoutPid(lines[2]), "v2 no");
    EXPECT_TRUE(standin::alive(newPid));
}

// An archive that cannot be applied completely stays for the next attempt,
// nothing leaves the application folder, a damaged entry leaves its target
// as it was, and Main is told "no".
TEST_F(LauncherProgram, KeepsAnArchiveThatFailsAndStartsMainWithNo)
{
    const QString outside = "escaped-" + QUuid::createUuid().toString(QUuid::Id128) + ".txt";
    const QString absolute = QDir::tempPath() + "/abs-" + outside;
    const QByteArray damaged = "DAMAGED-SETTINGS-0123456789ABCDEF";
    ASSERT_TRUE(app.writeFile("ini/ui.xml", "old settings"));
    const QString archive = app.filePath("update.zip");
    ASSERT_TRUE(zipfixture::write(archive, {
                                               {"../" + outside, "x"},
                                               {absolute, "x"},
                                               {"ini/ui.xml", damaged, true},
                                               {"html/fine.html", "fine"},
                                           }));
    ASSERT_TRUE(zipfixture::damageStored(archive, damaged));

    EXPECT_EQ(runLauncher(app.path()), 0);
    const QStringList lines = standin::waitForRecords(mainPath(), 1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(standin::withoutPid(lines[0]), "v1 no");
    EXPECT_TRUE(QFile::exists(archive));
    EXPECT_TRUE(launcherErrors.contains("kept")) << launcherErrors.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(app.path()).absoluteFilePath("../" + outside)));
    EXPECT_FALSE(QFile::exists(absolute));
    EXPECT_EQ(readFile(app.filePath("ini/ui.xml")), "old settings");
    EXPECT_EQ(readFile(app.filePath("html/fine.html")), "fine"); // sound entries are laid
}

// Started from another folder that holds an "update.zip": the running Main
// of the application folder is stopped, nothing is unpacked, and "./Main"
// of the working folder is started with "no".
TEST_F(LauncherProgram, ArchiveOnlyInTheWorkingFolderStopsMainAndUnpacksNothing)
{
    QTemporaryDir work;
    const QString workMain = work.filePath("Main");
    ASSERT_TRUE(standin::install(QStringLiteral(QK_STANDIN_V2), workMain));
    ASSERT_TRUE(zipfixture::write(work.filePath("update.zip"), {{"unpacked.txt", "x"}}));

    standin::touch(mainPath() + ".stay");
    ASSERT_TRUE(platform::startDetached("Main", {"running"}));
    const QStringList lines = standin::waitForRecords(mainPath(), 1);
    ASSERT_EQ(lines.size(), 1);

    EXPECT_EQ(runLauncher(work.path()), 0);
    const QStringList started = standin::waitForRecords(workMain, 1);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(standin::withoutPid(started[0]), "v2 no");
    EXPECT_TRUE(standin::goneSoon(standin::pidOf(lines[0])));
    EXPECT_TRUE(QFile::exists(work.filePath("update.zip")));
    EXPECT_FALSE(QFile::exists(work.filePath("unpacked.txt")));
    EXPECT_FALSE(QFile::exists(app.filePath("unpacked.txt")));
}
