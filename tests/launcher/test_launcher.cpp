// The launcher program run for real: a temporary application folder holds a
// copy of it and a stand-in Main that records how it was started.
#include "platform/ProcessControl.h"
#include "SigningFixture.h"
#include "StandinRecord.h"
#include "ZipFixture.h"
#include "tests/data/center/FtpTestServer.h"
#include "tests/support/TempAppDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUuid>

#include <QThread>
#include <algorithm>
#include <functional>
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
        ASSERT_TRUE(keys.installPublicKey(app.path()));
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
    QString note() const { return QString::fromUtf8(readFile(app.filePath("update_error.txt"))); }

    // The package, signed with the application folder's key.
    bool writeSigned(const QList<zipfixture::Entry>& entries)
    {
        return zipfixture::write(app.filePath("update.zip"), entries) && keys.signFile(app.filePath("update.zip"));
    }

    TempAppDir app;
    signing::KeyPair keys;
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
    ASSERT_TRUE(writeSigned({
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
    EXPECT_FALSE(QFile::exists(app.filePath("update.zip.sig")));
    EXPECT_FALSE(QFile::exists(app.filePath("update_error.txt")));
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

// An archive that cannot be laid whole lays nothing: it is removed, Main is
// told "no", and the client finds a note in Chinese saying what failed,
// that the old version stays and what to do.
TEST_F(LauncherProgram, ADamagedArchiveLaysNothingIsRemovedAndLeavesANote)
{
    const QString outside = "escaped-" + QUuid::createUuid().toString(QUuid::Id128) + ".txt";
    const QByteArray damaged = "DAMAGED-SETTINGS-0123456789ABCDEF";
    ASSERT_TRUE(app.writeFile("ini/ui.xml", "old settings"));
    const QString archive = app.filePath("update.zip");
    ASSERT_TRUE(zipfixture::write(archive, {
                                               {"html/fine.html", "fine"},
                                               {"ini/ui.xml", damaged, true},
                                               {"html/later.html", "later"},
                                           }));
    ASSERT_TRUE(zipfixture::damageStored(archive, damaged));
    ASSERT_TRUE(keys.signFile(archive)); // signed as it is: the damage came before

    EXPECT_EQ(runLauncher(app.path()), 0);
    const QStringList lines = standin::waitForRecords(mainPath(), 1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(standin::withoutPid(lines[0]), "v1 no");
    EXPECT_FALSE(QFile::exists(archive));
    EXPECT_FALSE(QFile::exists(archive + ".sig"));
    EXPECT_EQ(readFile(app.filePath("ini/ui.xml")), "old settings");
    EXPECT_FALSE(QFile::exists(app.filePath("html/fine.html")));
    EXPECT_FALSE(QFile::exists(app.filePath("html/later.html")));
    EXPECT_TRUE(note().contains(QStringLiteral("更新包已损坏或不完整"))) << note().toStdString();
    EXPECT_TRUE(note().contains(QStringLiteral("当前仍使用原来的版本")));
    EXPECT_TRUE(note().contains(QStringLiteral("请从软件下载页面下载安装最新版本")));
}

// Only a package signed by the release key is laid: none without a
// signature, with another key's, with a signature of other bytes, or in a
// folder that ships no key. An update.sql it carries never arrives.
TEST_F(LauncherProgram, AnUnsignedOrWronglySignedPackageIsRefused)
{
    signing::KeyPair stranger;
    const QList<zipfixture::Entry> package = {{"update.sql", "CREATE TABLE planted(x);\n"},
                                              {"Main", programBytes(QK_STANDIN_V2), false, kExec}};
    const QString archive = app.filePath("update.zip");
    struct Case
    {
        const char* what;
        std::function<bool()> sign;
    };
    const QList<Case> cases = {
        {"no signature", [] { return true; }},
        {"another key", [&] { return stranger.signFile(archive); }},
        {"other bytes",
         [&] {
             QFile sig(archive + ".sig");
             return sig.open(QIODevice::WriteOnly) && sig.write(keys.sign("something else")) == 64;
         }},
        {"truncated signature",
         [&] {
             if (!keys.signFile(archive))
                 return false;
             return QFile::resize(archive + ".sig", 63);
         }},
        {"no public key",
         [&] { return keys.signFile(archive) && QFile::remove(app.filePath("ini/update_public.pem")); }},
    };
    int started = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(zipfixture::write(archive, package));
        ASSERT_TRUE(c.sign());
        EXPECT_EQ(runLauncher(app.path()), 0);
        const QStringList lines = standin::waitForRecords(mainPath(), ++started);
        ASSERT_EQ(lines.size(), started);
        EXPECT_EQ(standin::withoutPid(lines.last()), "v1 no");
        EXPECT_FALSE(QFile::exists(app.filePath("update.sql")));
        EXPECT_EQ(readFile(mainPath()), programBytes(QK_STANDIN_V1));
        EXPECT_FALSE(QFile::exists(archive));
        EXPECT_TRUE(note().contains(QStringLiteral("签名无法验证"))) << note().toStdString();
        QFile::remove(app.filePath("update_error.txt"));
    }
}

// Started from another folder that holds an "update.zip" and a "Main": the
// running Main of the application folder is stopped, nothing is unpacked,
// and the application folder's Main is started again, never the other.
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
    const QStringList started = standin::waitForRecords(mainPath(), 2);
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(standin::withoutPid(started[1]), "v1 no");
    EXPECT_TRUE(standin::goneSoon(standin::pidOf(lines[0])));
    EXPECT_TRUE(standin::records(workMain).isEmpty());
    EXPECT_TRUE(QFile::exists(work.filePath("update.zip")));
    EXPECT_FALSE(QFile::exists(work.filePath("unpacked.txt")));
    EXPECT_FALSE(QFile::exists(app.filePath("unpacked.txt")));
}

// While one launcher holds the application folder, another leaves at once:
// it lays nothing and starts no second client.
TEST_F(LauncherProgram, ASecondLauncherLeavesWhileOneApplies)
{
    ASSERT_TRUE(writeSigned({{"Main", programBytes(QK_STANDIN_V2), false, kExec}}));
    {
        QLockFile held(app.filePath(".Quorlent.lock"));
        ASSERT_TRUE(held.tryLock(0));
        EXPECT_EQ(runLauncher(app.path()), 0);
        EXPECT_TRUE(launcherErrors.contains("another launcher")) << launcherErrors.toStdString();
        EXPECT_TRUE(QFile::exists(app.filePath("update.zip")));
        EXPECT_EQ(readFile(mainPath()), programBytes(QK_STANDIN_V1));
    }
    // The lock's owner is gone: the next launcher applies.
    EXPECT_EQ(runLauncher(app.path()), 0);
    const QStringList lines = standin::waitForRecords(mainPath(), 1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(standin::withoutPid(lines[0]), "v2 yes");
}

namespace {

bool fileHolds(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
}

// Waits (bounded) until the file holds the text.
bool waitForText(const QString& path, const QByteArray& text, int ms = 90000)
{
    QDeadlineTimer deadline(ms);
    while (!fileHolds(path, text)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace

// The whole road with the real client: Main finds 1.0.5.1 on a loopback
// FTP server, downloads the signed package, records the version and hands
// over to the launcher, which lays the package and starts Main again; that
// one finds nothing newer and stays at the login window.
TEST_F(LauncherProgram, TheUpdateRoadEndsAtTheLoginWindowWithTheNewVersionRecorded)
{
    FtpTestServer ftp(QStringLiteral("roadftp"), QStringLiteral("road-pw"));
    ASSERT_GT(ftp.port(), 0);
    ASSERT_TRUE(standin::install(QStringLiteral(QK_MAIN_PATH), mainPath()));
    for (const char* part : {"html", "ini/ui.xml", "ini/service.ini", "qk_db_local.db"})
        ASSERT_TRUE(app.copyFromBuild(QString::fromLatin1(part))) << part;
    const QString ini = QStringLiteral("ftp_addr=127.0.0.1\nftp_user=roadftp\nftp_pwd=road-pw\nftp_port=%1\n"
                                       "version=1.0.5.0\nversionfilepath=/update/version.txt\n"
                                       "updatebagpath=/update/update.zip\n")
                            .arg(ftp.port());
    ASSERT_TRUE(app.writeFile("ini/system.ini", ini.toUtf8()));

    QDir().mkpath(ftp.root() + "/update");
    const QString served = ftp.root() + "/update/update.zip";
    ASSERT_TRUE(zipfixture::write(served, {{"html/road/new_in_1051.txt", "laid"}}));
    ASSERT_TRUE(keys.signFile(served));
    QFile version(ftp.root() + "/update/version.txt");
    ASSERT_TRUE(version.open(QIODevice::WriteOnly));
    version.write("1.0.5.1\r\n");
    version.close();

    // Every program of the road writes to this one file.
    const QString log = app.filePath("road.log");
    QProcess client;
    client.setProgram(mainPath());
    client.setWorkingDirectory(app.path());
    client.setStandardOutputFile(log);
    client.setStandardErrorFile(log, QIODevice::Append);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    client.setProcessEnvironment(env);
    client.start();
    ASSERT_TRUE(client.waitForStarted(30000));
    EXPECT_TRUE(client.waitForFinished(90000)); // the first client hands over and ends

    ASSERT_TRUE(waitForText(log, "don't need update")) << readFile(log).toStdString();
    EXPECT_TRUE(fileHolds(log, "need update"));
    EXPECT_EQ(readFile(app.filePath("html/road/new_in_1051.txt")), "laid");
    const QList<QByteArray> settings = readFile(app.filePath("ini/system.ini")).split('\n');
    EXPECT_TRUE(std::any_of(settings.begin(), settings.end(),
                            [](const QByteArray& line) { return line.trimmed() == "version=1.0.5.1"; }));
    EXPECT_FALSE(QFile::exists(app.filePath("update.zip")));
    EXPECT_FALSE(QFile::exists(app.filePath("update_error.txt")));
    // One client, the second, waits at the login window.
    const QList<qint64> running = platform::runningProcesses("Main");
    EXPECT_EQ(running.size(), 1);
    EXPECT_EQ(readFile(log).count("need update"), 2) << readFile(log).toStdString();
}
