// The launcher program run for real: a temporary application folder holds a
// copy of it and a stand-in Main that records how it was started.
#include "platform/ProcessControl.h"
#include "SigningFixture.h"
#include "StandinRecord.h"
#include "ZipFixture.h"
#include "tests/data/center/FtpTestServer.h"
#include "tests/support/TempAppDir.h"

#include <QCryptographicHash>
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
#include <csignal>
#include <poll.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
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
        ASSERT_TRUE(app.writeFile("ini/system.ini", "user=someone\nversion=1.0.5.0\nftp_port=21\n"));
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

    // The package with the version file the client kept for it, signed with
    // the application folder's key.
    bool writeSigned(const QList<zipfixture::Entry>& entries, const QByteArray& version = "1.0.5.1")
    {
        return zipfixture::write(app.filePath("update.zip"), entries) && signPackage(version);
    }
    bool signPackage(const QByteArray& version, const signing::KeyPair* by = nullptr)
    {
        const QByteArray text = signing::versionFile(version, signing::fileBytes(app.filePath("update.zip")));
        return (by ? by : &keys)->writeSigned(app.filePath("update.zip.manifest"), text);
    }
    QByteArray installedVersion() const
    {
        for (const QByteArray& line : readFile(app.filePath("ini/system.ini")).split('\n')) {
            if (line.startsWith("version="))
                return line.mid(8).trimmed();
        }
        return "<none>";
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
    EXPECT_FALSE(QFile::exists(app.filePath("update_error.txt"))) << note().toStdString();
    EXPECT_EQ(readFile(app.filePath("html/deep/nested/page.html")), "<p>new</p>");
    EXPECT_EQ(readFile(app.filePath("ini/ui.xml")), "<ui/>");
    EXPECT_EQ(readFile(mainPath()), programBytes(QK_STANDIN_V2));
    // The version is recorded once the files are laid, the other settings kept.
    EXPECT_EQ(installedVersion(), "1.0.5.1");
    EXPECT_TRUE(readFile(app.filePath("ini/system.ini")).startsWith("user=someone\n"));
    EXPECT_FALSE(QFile::exists(app.filePath("update.zip.manifest")));
    EXPECT_FALSE(QFile::exists(app.filePath("update.zip.manifest.sig")));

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
    ASSERT_TRUE(signPackage("1.0.5.1")); // signed as it is: the damage came before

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
    EXPECT_EQ(installedVersion(), "1.0.5.0");
}

// Only a package whose version file the release key signed, and whose
// bytes that file names, is laid: none without a signature, with another
// key's, with a signature of other bytes, with a package other than the
// signed one, or in a folder that ships no key. An update.sql it carries
// never arrives, and the installed version stays.
TEST_F(LauncherProgram, AnUnsignedOrWronglySignedPackageIsRefused)
{
    signing::KeyPair stranger;
    const QList<zipfixture::Entry> package = {{"update.sql", "CREATE TABLE planted(x);\n"},
                                              {"Main", programBytes(QK_STANDIN_V2), false, kExec}};
    const QString archive = app.filePath("update.zip");
    const QString manifest = app.filePath("update.zip.manifest");
    struct Case
    {
        const char* what;
        std::function<bool()> sign;
    };
    const QList<Case> cases = {
        {"no version file", [] { return true; }},
        {"no signature", [&] { return signPackage("1.0.5.1") && QFile::remove(manifest + ".sig"); }},
        {"another key", [&] { return signPackage("1.0.5.1", &stranger); }},
        {"other bytes",
         [&] {
             QFile sig(manifest + ".sig");
             return signPackage("1.0.5.1") && sig.open(QIODevice::WriteOnly)
                    && sig.write(keys.sign("something else")) == 64;
         }},
        {"truncated signature", [&] { return signPackage("1.0.5.1") && QFile::resize(manifest + ".sig", 63); }},
        {"another package",
         [&] { return keys.writeSigned(manifest, signing::versionFile("1.0.5.1", "the package that was signed")); }},
        {"the package signed alone, as before", [&] { return keys.signFile(archive); }},
        {"no public key",
         [&] { return signPackage("1.0.5.1") && QFile::remove(app.filePath("ini/update_public.pem")); }},
    };
    int started = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(keys.installPublicKey(app.path()));
        ASSERT_TRUE(zipfixture::write(archive, package));
        ASSERT_TRUE(c.sign());
        EXPECT_EQ(runLauncher(app.path()), 0);
        const QStringList lines = standin::waitForRecords(mainPath(), ++started);
        ASSERT_EQ(lines.size(), started);
        EXPECT_EQ(standin::withoutPid(lines.last()), "v1 no");
        EXPECT_FALSE(QFile::exists(app.filePath("update.sql")));
        EXPECT_EQ(readFile(mainPath()), programBytes(QK_STANDIN_V1));
        EXPECT_EQ(installedVersion(), "1.0.5.0");
        for (const QString& left : {archive, archive + ".sig", manifest, manifest + ".sig"})
            EXPECT_FALSE(QFile::exists(left)) << left.toStdString();
        EXPECT_TRUE(note().contains(QStringLiteral("签名无法验证"))) << note().toStdString();
        QFile::remove(app.filePath("update_error.txt"));
    }
}

// A release's genuine package and version file offered again once a newer
// one is installed lays nothing and leaves the installed version as it is;
// the installed release's own package is no failure.
TEST_F(LauncherProgram, AnOlderSignedReleaseIsNeverLaidAgain)
{
    ASSERT_TRUE(app.writeFile("ini/system.ini", "version=1.0.6.0\n"));
    int started = 0;
    for (const QByteArray& old : {QByteArray("1.0.5.1"), QByteArray("1.0.6.0")}) {
        SCOPED_TRACE(old.toStdString());
        ASSERT_TRUE(writeSigned({{"Main", programBytes(QK_STANDIN_V2), false, kExec}}, old));
        EXPECT_EQ(runLauncher(app.path()), 0);
        const QStringList lines = standin::waitForRecords(mainPath(), ++started);
        ASSERT_EQ(lines.size(), started);
        EXPECT_EQ(standin::withoutPid(lines.last()), "v1 no");
        EXPECT_EQ(readFile(mainPath()), programBytes(QK_STANDIN_V1));
        EXPECT_EQ(installedVersion(), "1.0.6.0");
        EXPECT_FALSE(QFile::exists(app.filePath("update.zip")));
        if (old == "1.0.6.0")
            EXPECT_FALSE(QFile::exists(app.filePath("update_error.txt"))) << note().toStdString();
        else
            EXPECT_TRUE(note().contains(QStringLiteral("不比当前版本1.0.6.0新"))) << note().toStdString();
        QFile::remove(app.filePath("update_error.txt"));
    }
}

// What is laid is what was checked: an archive renamed over the package
// while the launcher hashes it is never laid. The launcher is stopped
// (SIGSTOP) the moment it has the package open and before it closed it,
// which the kernel's open/close events on the package tell; another
// archive then takes the name, and the launcher goes on.
TEST_F(LauncherProgram, AnArchiveRenamedOverThePackageWhileItIsCheckedIsNotLaid)
{
    const QString archive = app.filePath("update.zip");
    const QString other = app.filePath("other.zip");
    bool swapped = false;
    // The package is large enough that its hash takes a while; a busy
    // machine may still let the check end first, and then it is tried again.
    for (int attempt = 0; attempt < 5 && !swapped; ++attempt) {
        ASSERT_TRUE(writeSigned({{"Main", programBytes(QK_STANDIN_V2), false, kExec},
                                 {"html/filler.bin", QByteArray(64 << 20, 'f'), true}}));
        ASSERT_TRUE(zipfixture::write(other, {{"html/planted.txt", "not the checked package"}}));
        const int events = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(events, 0);
        ASSERT_GE(inotify_add_watch(events, QFile::encodeName(archive).constData(), IN_OPEN | IN_CLOSE), 0);
        QProcess launcher;
        launcher.setProgram(app.filePath("Quorlent"));
        launcher.setWorkingDirectory(app.path());
        launcher.start();
        ASSERT_TRUE(launcher.waitForStarted(30000));
        const pid_t pid = pid_t(launcher.processId());
        pollfd ready{events, POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 60000), 1) << "the launcher never opened the package";
        ::kill(pid, SIGSTOP);
        // Stopped for sure before the events are read.
        QDeadlineTimer stopped(30000);
        while (!readFile(QStringLiteral("/proc/%1/stat").arg(pid)).contains(") T ") && !stopped.hasExpired())
            QThread::msleep(1);
        int opens = 0;
        int closes = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(events, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                opens += (event->mask & IN_OPEN) ? 1 : 0;
                closes += (event->mask & IN_CLOSE) ? 1 : 0;
                at += sizeof(inotify_event) + event->len;
            }
        }
        ::close(events);
        swapped = opens == 1 && closes == 0
                  && ::rename(QFile::encodeName(other).constData(), QFile::encodeName(archive).constData()) == 0;
        ::kill(pid, SIGCONT);
        ASSERT_TRUE(launcher.waitForFinished(60000));
        const QStringList lines = standin::waitForRecords(mainPath(), attempt + 1);
        ASSERT_EQ(lines.size(), attempt + 1);
        if (!swapped)
            continue; // checked and laid before the swap: try again
        EXPECT_EQ(standin::withoutPid(lines.last()), "v2 yes") << note().toStdString();
        EXPECT_FALSE(QFile::exists(app.filePath("html/planted.txt")));
        EXPECT_EQ(readFile(mainPath()), programBytes(QK_STANDIN_V2));
        EXPECT_EQ(installedVersion(), "1.0.5.1");
    }
    EXPECT_TRUE(swapped) << "the check always ended before the swap";
}

// What is laid is what was hashed, even when the same file's bytes change
// after the check: another program holds the package open for writing, and
// once the launcher has checked it, writes an unsigned archive (its entries
// and directory) over the file's last bytes, the size unchanged. The moment
// is made certain: the settings are a pipe, which the launcher opens right
// after its check and which holds it there until this test has written.
TEST_F(LauncherProgram, BytesWrittenIntoThePackageAfterItsCheckAreNotLaid)
{
    const QString archive = app.filePath("update.zip");
    ASSERT_TRUE(writeSigned(
        {{"Main", programBytes(QK_STANDIN_V2), false, kExec}, {"html/filler.bin", QByteArray(4 << 20, 'f'), true}}));
    const QString other = app.filePath("other.zip");
    ASSERT_TRUE(zipfixture::write(
        other, {{"Main", programBytes(QK_STANDIN_V1), false, kExec}, {"html/planted.txt", "not the checked package"}}));
    const QByteArray tail = readFile(other);
    QFile::remove(other);
    ASSERT_LT(tail.size(), QFileInfo(archive).size());

    QFile writer(archive);
    ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
    const QString settings = app.filePath("ini/system.ini");
    const QByteArray settingsText = readFile(settings);
    ASSERT_TRUE(app.writeFile("ini/system.ini.real", settingsText));
    ASSERT_TRUE(QFile::remove(settings));
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);

    QProcess launcher;
    launcher.setProgram(app.filePath("Quorlent"));
    launcher.setWorkingDirectory(app.path());
    launcher.start();
    ASSERT_TRUE(launcher.waitForStarted(30000));
    // The pipe opens for writing once the launcher opened it for reading.
    int pipe = -1;
    for (QDeadlineTimer deadline(60000); pipe < 0 && !deadline.hasExpired();) {
        pipe = ::open(QFile::encodeName(settings).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (pipe < 0)
            QThread::msleep(2);
    }
    ASSERT_GE(pipe, 0) << "the launcher never read its settings";

    ASSERT_TRUE(writer.seek(writer.size() - tail.size()));
    ASSERT_EQ(writer.write(tail), tail.size());
    ASSERT_TRUE(writer.flush());
    // The launcher's later reads (and its version write) meet a plain file.
    ASSERT_EQ(::rename(QFile::encodeName(app.filePath("ini/system.ini.real")).constData(),
                       QFile::encodeName(settings).constData()),
              0);
    ASSERT_EQ(::write(pipe, settingsText.constData(), size_t(settingsText.size())), ssize_t(settingsText.size()));
    ::close(pipe);
    writer.close();

    ASSERT_TRUE(launcher.waitForFinished(60000));
    const QStringList lines = standin::waitForRecords(mainPath(), 1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(standin::withoutPid(lines[0]), "v2 yes") << note().toStdString();
    EXPECT_FALSE(QFile::exists(app.filePath("html/planted.txt")));
    EXPECT_EQ(readFile(mainPath()), programBytes(QK_STANDIN_V2));
    EXPECT_EQ(installedVersion(), "1.0.5.1");
}

// A version file the release key signed but that is not one says what is
// wrong with it, not that its signature fails; a version line with more
// after it (a NUL, a space) is no version.
TEST_F(LauncherProgram, ASignedVersionFileThatIsMalformedSaysWhatIsWrong)
{
    const QString manifest = app.filePath("update.zip.manifest");
    const QByteArray package = "the package";
    const QByteArray tail = "\r\nsize=" + QByteArray::number(package.size()) + "\r\nsha256="
                            + QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex() + "\r\n";
    struct Case
    {
        const char* what;
        QByteArray text;
        QString said;
    };
    const QString notVersion = QStringLiteral("第一行不是版本号");
    const QList<Case> cases = {
        {"a NUL after the version", QByteArray("1.0.5.1\0", 8) + "9" + tail, notVersion},
        {"a NUL alone after the version", QByteArray("1.0.5.1\0", 8) + tail, notVersion},
        {"a space after the version", "1.0.5.1 " + tail, notVersion},
        {"three parts", "1.0.5" + tail, notVersion},
        {"no size", "1.0.5.1\r\nsha256=" + QByteArray(64, 'a') + "\r\n", QStringLiteral("没有可读的更新包大小")},
        {"no checksum", "1.0.5.1\r\nsize=11\r\n", QStringLiteral("没有可读的更新包校验值")},
    };
    int started = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(zipfixture::write(app.filePath("update.zip"), {{"html/planted.txt", "laid"}}));
        // The package's real bytes, so only the version file is at fault.
        QByteArray text = c.text;
        const QByteArray bytes = signing::fileBytes(app.filePath("update.zip"));
        text.replace("size=" + QByteArray::number(package.size()), "size=" + QByteArray::number(bytes.size()));
        text.replace(QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex(),
                     QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        ASSERT_TRUE(keys.writeSigned(manifest, text));
        EXPECT_EQ(runLauncher(app.path()), 0);
        const QStringList lines = standin::waitForRecords(mainPath(), ++started);
        ASSERT_EQ(lines.size(), started);
        EXPECT_EQ(standin::withoutPid(lines.last()), "v1 no");
        EXPECT_FALSE(QFile::exists(app.filePath("html/planted.txt")));
        EXPECT_EQ(installedVersion(), "1.0.5.0");
        EXPECT_TRUE(note().contains(c.said)) << note().toStdString();
        EXPECT_FALSE(note().contains(QStringLiteral("签名无法验证"))) << note().toStdString();
        QFile::remove(app.filePath("update_error.txt"));
        QFile::remove(app.filePath("html/planted.txt"));
    }
}

// A run ended after it recorded the version and before the package went
// leaves the laid release's package: the next run removes it and tells no
// failure. What a run ended earlier left of a release without its package
// (the version file, signatures) goes too.
TEST_F(LauncherProgram, WhatAnEndedRunLeftOfALaidReleaseGoesWithoutAFailure)
{
    ASSERT_TRUE(writeSigned({{"Main", programBytes(QK_STANDIN_V2), false, kExec}}));
    ASSERT_TRUE(app.writeFile("ini/system.ini", "user=someone\nversion=1.0.5.1\n"));
    EXPECT_EQ(runLauncher(app.path()), 0);
    QStringList lines = standin::waitForRecords(mainPath(), 1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(standin::withoutPid(lines[0]), "v1 no");
    EXPECT_FALSE(QFile::exists(app.filePath("update_error.txt"))) << note().toStdString();
    EXPECT_EQ(installedVersion(), "1.0.5.1");

    for (const char* left : {"update.zip.manifest", "update.zip.manifest.sig", "update.zip.sig"})
        ASSERT_TRUE(app.writeFile(left, "left by a run that was ended"));
    EXPECT_EQ(runLauncher(app.path()), 0);
    lines = standin::waitForRecords(mainPath(), 2);
    ASSERT_EQ(lines.size(), 2);
    for (const char* left : {"update.zip.manifest", "update.zip.manifest.sig", "update.zip.sig"})
        EXPECT_FALSE(QFile::exists(app.filePath(left))) << left;
    EXPECT_FALSE(QFile::exists(app.filePath("update_error.txt"))) << note().toStdString();
}

namespace {

// Makes a file unchangeable, for its owner and root alike (the tests may
// run as root, whom no mode stops); true when it took.
bool setImmutable(const QString& path, bool on)
{
    QProcess chattr;
    chattr.start("chattr", {on ? "+i" : "-i", path});
    return chattr.waitForFinished(10000) && chattr.exitStatus() == QProcess::NormalExit && chattr.exitCode() == 0;
}

} // namespace

// Laid, but the version cannot be recorded (the settings file can be read
// and not written): the client is told, and the note keeps its next start
// from fetching and laying the same release again.
TEST_F(LauncherProgram, AVersionThatCannotBeRecordedIsSaid)
{
    const QString settings = app.filePath("ini/system.ini");
    ASSERT_TRUE(writeSigned({{"Main", programBytes(QK_STANDIN_V2), false, kExec}}));
    if (!setImmutable(settings, true))
        GTEST_SKIP() << "no chattr +i here to make the settings file unwritable";
    const int code = runLauncher(app.path());
    ASSERT_TRUE(setImmutable(settings, false));
    EXPECT_EQ(code, 0);
    const QStringList lines = standin::waitForRecords(mainPath(), 1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(standin::withoutPid(lines[0]), "v2 yes");
    EXPECT_TRUE(note().contains(QStringLiteral("软件已更新到1.0.5.1,但版本号无法写入设置文件")))
        << note().toStdString();
    EXPECT_EQ(installedVersion(), "1.0.5.0");
    QFile::remove(app.filePath("update_error.txt"));

    // The same release again, the settings still unwritable: it is laid,
    // so nothing is laid again and nothing more is told.
    ASSERT_TRUE(writeSigned({{"Main", programBytes(QK_STANDIN_V1), false, kExec}}));
    ASSERT_TRUE(setImmutable(settings, true));
    const int again = runLauncher(app.path());
    ASSERT_TRUE(setImmutable(settings, false));
    EXPECT_EQ(again, 0);
    ASSERT_EQ(standin::waitForRecords(mainPath(), 2).size(), 2);
    EXPECT_EQ(readFile(mainPath()), programBytes(QK_STANDIN_V2));
    EXPECT_FALSE(QFile::exists(app.filePath("update.zip")));
    EXPECT_FALSE(QFile::exists(app.filePath("update_error.txt"))) << note().toStdString();

    // Writable again: the next start records the laid version.
    EXPECT_EQ(runLauncher(app.path()), 0);
    ASSERT_EQ(standin::waitForRecords(mainPath(), 3).size(), 3);
    EXPECT_EQ(installedVersion(), "1.0.5.1");
    EXPECT_FALSE(QFile::exists(app.filePath("update_laid.manifest")));
    EXPECT_FALSE(QFile::exists(app.filePath("update_laid.manifest.sig")));
}

// A refused package that cannot be deleted (an unchangeable file) is not
// said to be deleted.
TEST_F(LauncherProgram, APackageThatCannotBeDeletedIsNotSaidDeleted)
{
    ASSERT_TRUE(writeSigned({{"Main", programBytes(QK_STANDIN_V2), false, kExec}}, "1.0.4.0"));
    if (!setImmutable(app.filePath("update.zip"), true))
        GTEST_SKIP() << "no chattr +i here to make the package undeletable";
    const int code = runLauncher(app.path());
    ASSERT_TRUE(setImmutable(app.filePath("update.zip"), false));
    EXPECT_EQ(code, 0);
    ASSERT_EQ(standin::waitForRecords(mainPath(), 1).size(), 1);
    EXPECT_TRUE(QFile::exists(app.filePath("update.zip")));
    EXPECT_TRUE(note().contains(QStringLiteral("更新包无法删除"))) << note().toStdString();
    EXPECT_FALSE(note().contains(QStringLiteral("更新包已删除"))) << note().toStdString();
}

// With no version here that the client reads, a genuine release cannot be
// told newer from older: none is laid (an older one would be a downgrade
// passed as an update), the package goes and the note says why. The
// settings are left as they are.
TEST_F(LauncherProgram, NoReleaseIsLaidOverAnUnknownVersion)
{
    struct Case
    {
        const char* what;
        std::function<bool()> settings;
    };
    const QString ini = app.filePath("ini/system.ini");
    const QList<Case> cases = {
        {"no settings file", [&] { return QFile::remove(ini) || !QFileInfo::exists(ini); }},
        {"a folder in its place",
         [&] {
             QFile::remove(ini);
             return QDir().mkpath(ini);
         }},
        {"no version line", [&] { return app.writeFile("ini/system.ini", "user=someone\n"); }},
        {"no version", [&] { return app.writeFile("ini/system.ini", "version=1.0.5.0\nversion=1.0.x.0\n"); }},
        {"bytes that are no text",
         [&] { return app.writeFile("ini/system.ini", QByteArray("version=1.0.5.0\n\0", 17)); }},
    };
    int started = 0;
    for (const Case& c : cases) {
        for (const QByteArray& offered : {QByteArray("1.0.4.0"), QByteArray("1.0.5.1")}) {
            SCOPED_TRACE(std::string(c.what) + " " + offered.toStdString());
            QDir(ini).removeRecursively();
            ASSERT_TRUE(c.settings());
            const QByteArray before = readFile(ini);
            ASSERT_TRUE(writeSigned({{"Main", programBytes(QK_STANDIN_V2), false, kExec}}, offered));
            EXPECT_EQ(runLauncher(app.path()), 0);
            const QStringList lines = standin::waitForRecords(mainPath(), ++started);
            ASSERT_EQ(lines.size(), started);
            EXPECT_EQ(standin::withoutPid(lines.last()), "v1 no");
            EXPECT_EQ(readFile(mainPath()), programBytes(QK_STANDIN_V1));
            EXPECT_EQ(readFile(ini), before);
            EXPECT_FALSE(QFile::exists(app.filePath("update.zip")));
            EXPECT_FALSE(QFile::exists(app.filePath("update.zip.manifest")));
            EXPECT_TRUE(note().contains(QStringLiteral("没有可读的当前版本号,无法确认更新包的版本%1比当前版本新")
                                            .arg(QString::fromLatin1(offered))))
                << note().toStdString();
            QFile::remove(app.filePath("update_error.txt"));
        }
    }
}

// Started from another folder that holds an "update.zip" and a "Main": the
// running Main of the application folder is left alone, nothing is
// unpacked, and the application folder's Main is started, never the other.
TEST_F(LauncherProgram, ArchiveOnlyInTheWorkingFolderStopsNothingAndUnpacksNothing)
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
    EXPECT_TRUE(standin::alive(standin::pidOf(lines[0])));
    EXPECT_TRUE(standin::records(workMain).isEmpty());
    EXPECT_TRUE(QFile::exists(work.filePath("update.zip")));
    EXPECT_FALSE(QFile::exists(work.filePath("unpacked.txt")));
    EXPECT_FALSE(QFile::exists(app.filePath("unpacked.txt")));
}

// An update waiting in the application folder, the launcher started from
// elsewhere: the folder's running client is stopped before the files are
// replaced, and one client runs afterwards, the new one.
TEST_F(LauncherProgram, AnUpdateInTheApplicationFolderStopsItsClientWhereverTheLauncherStarts)
{
    QTemporaryDir work;
    standin::touch(mainPath() + ".stay");
    ASSERT_TRUE(platform::startDetached("Main", {"running"}));
    QStringList lines = standin::waitForRecords(mainPath(), 1);
    ASSERT_EQ(lines.size(), 1);
    ASSERT_TRUE(writeSigned({{"Main", programBytes(QK_STANDIN_V2), false, kExec}}));

    EXPECT_EQ(runLauncher(work.path()), 0);
    lines = standin::waitForRecords(mainPath(), 2);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(standin::withoutPid(lines[1]), "v2 yes");
    EXPECT_TRUE(standin::goneSoon(standin::pidOf(lines[0])));
    EXPECT_EQ(platform::runningProcesses("Main"), QList<qint64>{standin::pidOf(lines[1])});
}

// What the release script signs is what the launcher checks: a key pair and
// a version file made by scripts/sign-update.sh lay the package; a version
// that is no version is refused by the script.
TEST_F(LauncherProgram, TheReleaseScriptsSignatureLaysThePackage)
{
    QTemporaryDir release;
    const QString script = TempAppDir::sourceDir() + "/scripts/sign-update.sh";
    const auto run = [&](const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(release.path());
        p.start("bash", QStringList{script} + args);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    ASSERT_EQ(run({"--new-key", release.filePath("private.pem"), release.filePath("public.pem")}), 0);
    const QString package = release.filePath("update.zip");
    ASSERT_TRUE(zipfixture::write(package, {{"Main", programBytes(QK_STANDIN_V2), false, kExec}}));
    EXPECT_EQ(run({release.filePath("private.pem"), package, "1.0.5.x"}), 2);
    EXPECT_FALSE(QFile::exists(release.filePath("version.txt")));
    ASSERT_EQ(run({release.filePath("private.pem"), package, "1.0.5.1"}), 0);

    // The client keeps the version file beside the package it fetched.
    QFile::remove(app.filePath("ini/update_public.pem"));
    ASSERT_TRUE(QFile::copy(release.filePath("public.pem"), app.filePath("ini/update_public.pem")));
    ASSERT_TRUE(QFile::copy(package, app.filePath("update.zip")));
    ASSERT_TRUE(QFile::copy(release.filePath("version.txt"), app.filePath("update.zip.manifest")));
    ASSERT_TRUE(QFile::copy(release.filePath("version.txt.sig"), app.filePath("update.zip.manifest.sig")));
    EXPECT_EQ(runLauncher(app.path()), 0);
    const QStringList lines = standin::waitForRecords(mainPath(), 1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(standin::withoutPid(lines[0]), "v2 yes") << note().toStdString();
    EXPECT_EQ(installedVersion(), "1.0.5.1");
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

// The real client in the test's application folder, against a loopback FTP
// server that serves the update files; every program of the road writes
// to one log.
class Road
{
public:
    Road(TempAppDir& app, const signing::KeyPair& keys) : m_app(app), m_keys(keys) {}

    // The client's folder with the given installed version.
    ::testing::AssertionResult setUp(const QByteArray& installed)
    {
        if (ftp.port() <= 0)
            return ::testing::AssertionFailure() << "no FTP server";
        if (!standin::install(QStringLiteral(QK_MAIN_PATH), m_app.filePath("Main")))
            return ::testing::AssertionFailure() << "no client";
        for (const char* part : {"html", "ini/ui.xml", "ini/service.ini", "qk_db_local.db"}) {
            if (!m_app.copyFromBuild(QString::fromLatin1(part)))
                return ::testing::AssertionFailure() << part;
        }
        const QString ini = QStringLiteral("ftp_addr=127.0.0.1\nftp_user=roadftp\nftp_pwd=road-pw\nftp_port=%1\n"
                                           "version=%2\nversionfilepath=/update/version.txt\n"
                                           "updatebagpath=/update/update.zip\n")
                                .arg(ftp.port())
                                .arg(QString::fromLatin1(installed));
        QDir().mkpath(ftp.root() + "/update");
        return m_app.writeFile("ini/system.ini", ini.toUtf8()) ? ::testing::AssertionSuccess()
                                                               : ::testing::AssertionFailure() << "settings";
    }

    // The release on the server; its version file signed or not.
    bool serve(const QByteArray& version, const QList<zipfixture::Entry>& entries, bool sign = true)
    {
        const QString package = served("update.zip");
        QFile::remove(served("version.txt.sig"));
        if (!zipfixture::write(package, entries))
            return false;
        const QByteArray text = signing::versionFile(version, signing::fileBytes(package));
        // The package's own signature too, as the release script writes it
        // for clients of earlier releases.
        if (!m_keys.signFile(package))
            return false;
        if (sign)
            return m_keys.writeSigned(served("version.txt"), text);
        QFile file(served("version.txt"));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }
    QString served(const char* name) const { return ftp.root() + "/update/" + QLatin1String(name); }

    // Starts the client as a user does, from its folder.
    bool start()
    {
        client.setProgram(m_app.filePath("Main"));
        client.setWorkingDirectory(m_app.path());
        client.setStandardOutputFile(log(), QIODevice::Append);
        client.setStandardErrorFile(log(), QIODevice::Append);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        client.setProcessEnvironment(env);
        client.start();
        return client.waitForStarted(30000);
    }
    // Ends every client of the folder; the next start begins a new log part.
    void stopClients()
    {
        platform::stopProgram("Main", 1000, 2000);
        client.waitForFinished(5000);
        QFile::rename(log(), log() + "." + QString::number(++m_parts));
    }

    QString log() const { return m_app.filePath("road.log"); }
    QByteArray logText() const { return readFile(log()); }
    QByteArray installedVersion() const
    {
        for (const QByteArray& line : readFile(m_app.filePath("ini/system.ini")).split('\n')) {
            if (line.startsWith("version="))
                return line.mid(8).trimmed();
        }
        return "<none>";
    }

    FtpTestServer ftp{QStringLiteral("roadftp"), QStringLiteral("road-pw")};
    QProcess client;

private:
    TempAppDir& m_app;
    const signing::KeyPair& m_keys;
    int m_parts = 0;
};

} // namespace

// The whole road with the real client: Main finds 1.0.5.1, signed, on a
// loopback FTP server, downloads the package and hands over to the
// launcher, which lays the package, records the version and starts Main
// again; that one finds nothing newer and stays at the login window.
TEST_F(LauncherProgram, TheUpdateRoadEndsAtTheLoginWindowWithTheNewVersionRecorded)
{
    Road road(app, keys);
    ASSERT_TRUE(road.setUp("1.0.5.0"));
    ASSERT_TRUE(road.serve("1.0.5.1", {{"html/road/new_in_1051.txt", "laid"}}));
    ASSERT_TRUE(road.start());
    EXPECT_TRUE(road.client.waitForFinished(90000)); // the first client hands over and ends

    const QString log = road.log();
    ASSERT_TRUE(waitForText(log, "don't need update")) << road.logText().toStdString();
    EXPECT_TRUE(fileHolds(log, "need update"));
    EXPECT_EQ(readFile(app.filePath("html/road/new_in_1051.txt")), "laid");
    EXPECT_EQ(road.installedVersion(), "1.0.5.1");
    EXPECT_FALSE(QFile::exists(app.filePath("update.zip")));
    EXPECT_FALSE(QFile::exists(app.filePath("update.zip.manifest")));
    EXPECT_FALSE(QFile::exists(app.filePath("update_error.txt")));
    // One client, the second, waits at the login window.
    const QList<qint64> running = platform::runningProcesses("Main");
    EXPECT_EQ(running.size(), 1);
    EXPECT_EQ(road.logText().count("need update"), 2) << road.logText().toStdString();
}

// Whoever serves the update files cannot pass an old release off as a new
// one: an older genuine release is no update, a version file with an older
// release's signature is no update either (said, not acted on), and a
// major version whose signature is missing is a failed check that does not
// end the start. Nothing is laid,
// the installed version stays, and the client stays up.
TEST_F(LauncherProgram, TheUpdateRoadTakesNoReplayedOrUnsignedVersion)
{
    Road road(app, keys);
    ASSERT_TRUE(road.setUp("1.0.6.0"));
    const QList<zipfixture::Entry> oldBuild = {{"html/road/old_build.txt", "old"}};
    struct Case
    {
        const char* what;
        std::function<bool()> serve;
        QByteArray said;
    };
    const QList<Case> cases = {
        {"an older genuine release", [&] { return road.serve("1.0.5.1", oldBuild); }, "don't need update"},
        {"an older release's signature under a newer number",
         [&] {
             if (!road.serve("1.0.5.1", oldBuild))
                 return false;
             const QByteArray signature = signing::fileBytes(road.served("version.txt.sig"));
             QFile version(road.served("version.txt"));
             const QByteArray forged = signing::versionFile("1.0.9.0", signing::fileBytes(road.served("update.zip")));
             QFile sig(road.served("version.txt.sig"));
             return version.open(QIODevice::WriteOnly) && version.write(forged) == forged.size()
                    && sig.open(QIODevice::WriteOnly) && sig.write(signature) == 64;
         },
         "update not validly signed"},
        {"an unsigned major version", [&] { return road.serve("2.0.0.0", oldBuild, false); }, "update fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.serve());
        ASSERT_TRUE(road.start());
        EXPECT_TRUE(waitForText(road.log(), c.said)) << road.logText().toStdString();
        // Up at the login window or at the note, never handed over.
        EXPECT_FALSE(road.client.waitForFinished(1000));
        EXPECT_EQ(road.client.state(), QProcess::Running);
        EXPECT_EQ(road.logText().count("need update"), road.logText().count("don't need update"));
        EXPECT_FALSE(QFile::exists(app.filePath("html/road/old_build.txt")));
        EXPECT_FALSE(QFile::exists(app.filePath("update.zip")));
        EXPECT_EQ(road.installedVersion(), "1.0.6.0");
        road.stopClients();
    }
}

// A refused release is never taken for installed. A version file whose
// signature comes late is no update until it is there; a package the
// launcher refuses leaves the installed version, its note is shown by the
// one client it starts, which tries nothing more; the next start tries
// again and, once the server's files are right, updates.
TEST_F(LauncherProgram, TheUpdateRoadTriesARefusedReleaseAgainAtTheNextStart)
{
    Road road(app, keys);
    ASSERT_TRUE(road.setUp("1.0.5.0"));
    const QList<zipfixture::Entry> good = {{"html/road/new_in_1051.txt", "laid"}};

    // The signature is not there yet: the check fails.
    ASSERT_TRUE(road.serve("1.0.5.1", good, false));
    ASSERT_TRUE(road.start());
    ASSERT_TRUE(waitForText(road.log(), "update fail")) << road.logText().toStdString();
    EXPECT_EQ(road.installedVersion(), "1.0.5.0");
    road.stopClients();

    // Signed, but a package the launcher cannot lay ("ini" is a folder here).
    ASSERT_TRUE(road.serve("1.0.5.1", {{"html/road/new_in_1051.txt", "laid"}, {"ini", "not a folder"}}));
    ASSERT_TRUE(road.start());
    EXPECT_TRUE(road.client.waitForFinished(90000));
    ASSERT_TRUE(waitForText(road.log(), "update refused by the launcher")) << road.logText().toStdString();
    EXPECT_EQ(road.installedVersion(), "1.0.5.0");
    EXPECT_FALSE(QFile::exists(app.filePath("html/road/new_in_1051.txt")));
    EXPECT_EQ(platform::runningProcesses("Main").size(), 1);
    EXPECT_EQ(road.logText().count("need update"), 1) << road.logText().toStdString();
    road.stopClients();

    // The server's files are right now: the next start updates.
    ASSERT_TRUE(road.serve("1.0.5.1", good));
    ASSERT_TRUE(road.start());
    EXPECT_TRUE(road.client.waitForFinished(90000));
    ASSERT_TRUE(waitForText(road.log(), "don't need update")) << road.logText().toStdString();
    EXPECT_EQ(readFile(app.filePath("html/road/new_in_1051.txt")), "laid");
    EXPECT_EQ(road.installedVersion(), "1.0.5.1");
    EXPECT_EQ(platform::runningProcesses("Main").size(), 1);
}

// Without a launcher that can be started (none in the folder, or one that
// is not executable), the client that fetched and checked a release names
// the missing program and stays up with the installed version instead of
// ending without a window; the next start hands the package that waits
// over again without fetching it (the server no longer has it).
TEST_F(LauncherProgram, TheUpdateRoadWithoutItsLauncherNamesItAndFetchesThePackageOnce)
{
    Road road(app, keys);
    const QString launcher = app.filePath("Quorlent");
    const QList<zipfixture::Entry> release = {{"html/road/new_in_1051.txt", "laid"}};
    struct Case
    {
        const char* what;
        std::function<bool()> breakLauncher;
    };
    const QList<Case> cases = {
        {"no launcher", [&] { return QFile::remove(launcher); }},
        {"a launcher that is not executable",
         [&] {
             return standin::install(QStringLiteral(QK_LAUNCHER_PATH), launcher)
                    && QFile::setPermissions(launcher, QFile::ReadOwner | QFile::WriteOwner);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(road.setUp("1.0.5.0"));
        ASSERT_TRUE(c.breakLauncher());
        ASSERT_TRUE(road.serve("1.0.5.1", release));
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start == 0 ? "fetched" : "started again");
            ASSERT_TRUE(road.start());
            ASSERT_TRUE(waitForText(road.log(), "update launcher cannot be started")) << road.logText().toStdString();
            const QString said = QString::fromUtf8(road.logText());
            EXPECT_TRUE(said.contains(QString::fromUtf8("程序文件夹中缺少Quorlent"))) << said.toStdString();
            EXPECT_TRUE(said.contains(QString::fromUtf8("请从软件下载页面重新安装软件"))) << said.toStdString();
            EXPECT_TRUE(said.contains(QString::fromUtf8("当前仍使用版本1.0.5.0"))) << said.toStdString();
            // Up, at the note and then the login window: never ended.
            EXPECT_FALSE(road.client.waitForFinished(1000));
            EXPECT_EQ(road.client.state(), QProcess::Running);
            EXPECT_EQ(road.logText().count("need update"), start == 0 ? 1 : 0) << said.toStdString();
            EXPECT_EQ(road.logText().count("update package already here"), start == 0 ? 0 : 1);
            EXPECT_FALSE(road.logText().contains("update fail"));
            EXPECT_TRUE(QFile::exists(app.filePath("update.zip")));
            EXPECT_EQ(road.installedVersion(), "1.0.5.0");
            road.stopClients();
            // A second fetch would fail now.
            QFile::remove(road.served("update.zip"));
        }
        EXPECT_FALSE(QFile::exists(app.filePath("html/road/new_in_1051.txt")));
        for (const char* left : {"update.zip", "update.zip.manifest", "update.zip.manifest.sig"})
            QFile::remove(app.filePath(QLatin1String(left)));
    }
}
