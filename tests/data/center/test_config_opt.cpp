#include "data/center/ConfigOpt.h"
#include "launcher/UpdateManifest.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempAppDir.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray userDat(const QByteArray& block, qint32 lengthWord)
{
    char word[4];
    qToLittleEndian<qint32>(lengthWord, word);
    return QByteArray(word, 4) + block;
}

QByteArray blockField(const QByteArray& file, int offsetInFile, int width)
{
    const QByteArray raw = file.mid(offsetInFile, width);
    const int zero = raw.indexOf('\0');
    return zero < 0 ? raw : raw.left(zero);
}

} // namespace

TEST(ConfigOpt, ParsesSettingLines)
{
    struct Case
    {
        QString line;
        bool isSetting;
        QString key;
        QString value;
    };
    const QString scrambled = "?" + ConfigOpt::scramble("s3cret=pass word");
    const QVector<Case> cases = {
        {"key=value", true, "key", "value"},
        {"key=value\r\n", true, "key", "value"},
        {" sp = v ", true, " sp ", " v "},
        {"url=http://h/p?a=b&c=d", true, "url", "http://h/p?a=b&c=d"},
        {"empty=", true, "empty", ""},
        {"secret=" + scrambled, true, "secret", "s3cret=pass word"},
        {"novalue", false, "", ""},
        {"", false, "", ""},
        {"\r\n", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        ConfigOpt cfg;
        EXPECT_EQ(cfg.parseLine(c.line), c.isSetting);
        if (c.isSetting) {
            EXPECT_EQ(cfg.getValue(c.key), c.value);
        }
    }
}

TEST(ConfigOpt, ScrambleIsReversibleAndPositionDependent)
{
    const QString plain = QString::fromUtf8("aaaa ftp://Host:21/路径?x=1;~");
    const QString s = ConfigOpt::scramble(plain);
    EXPECT_NE(s, plain);
    EXPECT_EQ(ConfigOpt::unscramble(s), plain);
    EXPECT_NE(s.at(0), s.at(1)); // the same letter scrambles differently by position
    for (QChar c : s)
        EXPECT_TRUE(c != '\n' && c != '\r');
}

TEST(ConfigOpt, MissingFilesLeaveEverySettingEmpty)
{
    TempAppDir app;
    ConfigOpt cfg;
    EXPECT_TRUE(cfg.load());
    EXPECT_EQ(cfg.getValue("UserInfoService"), "");
    EXPECT_EQ(cfg.getValue("ftp_port"), "");
    EXPECT_EQ(cfg.getValue("user"), "");
    EXPECT_EQ(cfg.getValue("pwd"), "");
    EXPECT_EQ(cfg.getValue("rememberUser"), "0");
    EXPECT_EQ(cfg.getValue("showWarmPrompt"), "1");
}

TEST(ConfigOpt, SystemIniRoundTripRewritesOnlyTheChangedLine)
{
    TempAppDir app;
    const QString scrambledLine = "ftp_addr=?" + ConfigOpt::scramble("ftp.example.org");
    const QByteArray original = (";user=commented\n"
                                 "ftp_user=ftpman\n"
                                 "user=alice\n"
                                 + scrambledLine
                                 + "\n"
                                   "appKey=?"
                                 + ConfigOpt::scramble("ak")
                                 + "\n"
                                   "url=http://a/b?c=d\n"
                                   "garbage line\n"
                                   "user=bob\n")
                                    .toUtf8();
    app.writeFile("ini/system.ini", original);

    ConfigOpt cfg;
    cfg.load();
    EXPECT_EQ(cfg.getValue("user"), "bob"); // a later line wins
    EXPECT_EQ(cfg.getValue("ftp_addr"), "ftp.example.org");
    EXPECT_EQ(cfg.getValue("url"), "http://a/b?c=d");

    cfg.setValue("user", "carol");
    cfg.setValue("appKey", "new-ak");
    cfg.setValue("neverInAFile", "x");
    EXPECT_EQ(cfg.getValue("neverInAFile"), "x");
    ASSERT_TRUE(cfg.save());

    const QByteArray expected = (";user=commented\n"
                                 "ftp_user=ftpman\n"
                                 "user=carol\r\n"
                                 + scrambledLine
                                 + "\n"
                                   "appKey=new-ak\r\n"
                                   "url=http://a/b?c=d\n"
                                   "garbage line\n"
                                   "user=carol\r\n")
                                    .toUtf8();
    EXPECT_EQ(readAll(app.filePath("ini/system.ini")), expected);

    ConfigOpt again;
    again.load();
    EXPECT_EQ(again.getValue("appKey"), "new-ak");
    // A key the file held twice: the change outlives the restart.
    EXPECT_EQ(again.getValue("user"), "carol");
    EXPECT_EQ(again.getValue("ftp_addr"), "ftp.example.org");
    EXPECT_EQ(again.getValue("neverInAFile"), "");
}

TEST(ConfigOpt, UnchangedSettingsLeaveSystemIniAlone)
{
    TempAppDir app;
    app.writeFile("ini/system.ini", "a=1\n");
    ConfigOpt cfg;
    cfg.load();
    cfg.setValue("brandNew", "2"); // a key the file does not hold
    cfg.setValue("user", "dave");  // goes to the block
    QFile::setPermissions(app.filePath("ini/system.ini"), QFileDevice::ReadOwner);
    ASSERT_TRUE(cfg.save());
    EXPECT_EQ(readAll(app.filePath("ini/system.ini")), QByteArray("a=1\n"));
    ConfigOpt again;
    again.load();
    EXPECT_EQ(again.getValue("user"), "dave");
    EXPECT_EQ(again.getValue("brandNew"), "");
}

// A device mark the platform gave is kept at once, without a save, and
// only in its protected form; a later start reads it back, and a newer
// mark replaces it.
TEST(ConfigOpt, DeviceMarksAreKeptAtOnceAndProtected)
{
    TempAppDir app;
    app.writeFile("ini/system.ini", "a=1");
    const QString mark = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    {
        ConfigOpt cfg;
        cfg.load();
        cfg.setValue("deviceMark_0011aabb", mark);
    }
    const QByteArray ini = readAll(app.filePath("ini/system.ini"));
    EXPECT_TRUE(ini.startsWith("a=1\r\ndeviceMark_0011aabb=")) << ini.constData();
    EXPECT_FALSE(ini.contains(mark.toUtf8()));
    ConfigOpt again;
    again.load();
    EXPECT_EQ(again.getValue("a"), "1");
    EXPECT_EQ(again.getValue("deviceMark_0011aabb"), mark);
    again.setValue("deviceMark_0011aabb", QStringLiteral("ffff"));
    ConfigOpt third;
    third.load();
    EXPECT_EQ(third.getValue("deviceMark_0011aabb"), "ffff");
    EXPECT_EQ(1, readAll(app.filePath("ini/system.ini")).count("deviceMark_"));
}

TEST(ConfigOpt, UserDatBlockRoundTripKeepsThePasswordProtected)
{
    TempAppDir app;
    const QString password = QString::fromUtf8("p@ss 密码=1");
    {
        ConfigOpt cfg;
        cfg.load();
        cfg.setValue("rememberUser", "1");
        cfg.setValue("user", QString::fromUtf8("王小明"));
        cfg.setValue("pwd", password);
        cfg.setValue("showWarmPrompt", "0");
        EXPECT_EQ(cfg.getValue("pwd"), password);
        ASSERT_TRUE(cfg.save());
    }
    const QByteArray file = readAll(app.filePath("ini/user.dat"));
    ASSERT_EQ(file.size(), 412);
    EXPECT_EQ(qFromLittleEndian<qint32>(file.constData()), 408);
    EXPECT_EQ(blockField(file, 4, 8), QByteArray("1"));
    EXPECT_EQ(blockField(file, 12, 128), QString::fromUtf8("王小明").toUtf8());
    EXPECT_EQ(blockField(file, 396, 8), QByteArray("0"));
    EXPECT_EQ(blockField(file, 404, 8), QByteArray("0"));
    EXPECT_EQ(file.mid(268, 128), QByteArray(128, '\0'));
    const QByteArray storedPwd = blockField(file, 140, 128);
    EXPECT_FALSE(storedPwd.isEmpty());
    EXPECT_FALSE(file.contains(password.toUtf8()));
    EXPECT_FALSE(file.contains("p@ss"));

    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(ConfigOpt::keyFilePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ConfigOpt again;
    again.load();
    EXPECT_EQ(again.getValue("rememberUser"), "1");
    EXPECT_EQ(again.getValue("user"), QString::fromUtf8("王小明"));
    EXPECT_EQ(again.getValue("pwd"), password);

    // Without its key the stored form is useless: it reads as empty, never
    // as the scrambled bytes.
    QFile::remove(ConfigOpt::keyFilePath());
    EXPECT_EQ(again.getValue("pwd"), "");
}

TEST(ConfigOpt, PasswordLineInSystemIniIsStoredProtected)
{
    TempAppDir app;
    app.writeFile("ini/system.ini", "pwd=\nftp_user=x\n");
    ConfigOpt cfg;
    cfg.load();
    cfg.setValue("pwd", "hunter2");
    EXPECT_EQ(cfg.getValue("pwd"), "hunter2");
    ASSERT_TRUE(cfg.save());
    const QByteArray ini = readAll(app.filePath("ini/system.ini"));
    EXPECT_FALSE(ini.contains("hunter2"));
    EXPECT_TRUE(ini.startsWith("pwd="));
    EXPECT_TRUE(ini.endsWith("\r\nftp_user=x\n"));
    ConfigOpt again;
    again.load();
    EXPECT_EQ(again.getValue("pwd"), "hunter2");
}

static QString fileMode(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return "missing";
    return QString::number(st.st_mode & 0777, 8);
}

// Secret settings written in clear (by hand, by a deployment script or by
// an older version) work on the first read and are protected in the file
// from then on; the other lines stay as they were.
TEST(ConfigOpt, ClearSecretsAreProtectedOnFirstRead)
{
    TempAppDir app;
    const QByteArray original = "ftp_addr=127.0.0.1\n"
                                "ftp_pwd=Ftp-Pa55word\n"
                                ";ftp_pwd=commented-out\n"
                                "clientSecret=?"
                                + ConfigOpt::scramble("cs-9f8e7d6c").toUtf8()
                                + "\r\n"
                                  "chatPassword=chatpwd123456\n"
                                  "clientKey=clientk654321\n"
                                  "appKey=org#app\n"
                                  "pwd=remembered-pw\n";
    app.writeFile("ini/system.ini", original);
    {
        ConfigOpt cfg;
        cfg.load();
        EXPECT_EQ(cfg.getValue("ftp_pwd"), "Ftp-Pa55word");
        EXPECT_EQ(cfg.getValue("clientSecret"), "cs-9f8e7d6c");
        EXPECT_EQ(cfg.getValue("chatPassword"), "chatpwd123456");
        EXPECT_EQ(cfg.getValue("clientKey"), "clientk654321");
        EXPECT_EQ(cfg.getValue("pwd"), "remembered-pw");

        // Protected already, before the shutdown save.
        const QByteArray ini = readAll(app.filePath("ini/system.ini"));
        for (const char* secret : {"Ftp-Pa55word", "cs-9f8e7d6c", "chatpwd123456", "clientk654321", "remembered-pw"})
            EXPECT_FALSE(ini.contains(secret)) << secret << "\n" << ini.constData();
        EXPECT_FALSE(ini.contains(ConfigOpt::scramble("cs-9f8e7d6c").toUtf8()));
        EXPECT_TRUE(ini.startsWith("ftp_addr=127.0.0.1\nftp_pwd="));
        EXPECT_TRUE(ini.contains("\n;ftp_pwd=commented-out\n"));
        EXPECT_TRUE(ini.contains("\nappKey=org#app\n"));
        ASSERT_TRUE(cfg.save());
    }
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const QByteArray before = readAll(app.filePath("ini/system.ini"));
        ConfigOpt again;
        again.load();
        EXPECT_EQ(again.getValue("ftp_pwd"), "Ftp-Pa55word");
        EXPECT_EQ(again.getValue("clientSecret"), "cs-9f8e7d6c");
        EXPECT_EQ(again.getValue("pwd"), "remembered-pw");
        ASSERT_TRUE(again.save());
        // Once protected, a value is not rewritten on every start.
        EXPECT_EQ(readAll(app.filePath("ini/system.ini")), before);
    }

    // Setting a secret keeps it protected, and without the key the stored
    // form reads as empty, never as the protected text.
    ConfigOpt cfg;
    cfg.load();
    cfg.setValue("ftp_pwd", "next-pw");
    EXPECT_EQ(cfg.getValue("ftp_pwd"), "next-pw");
    ASSERT_TRUE(cfg.save());
    EXPECT_FALSE(readAll(app.filePath("ini/system.ini")).contains("next-pw"));
    QFile::remove(ConfigOpt::keyFilePath());
    ConfigOpt keyless;
    keyless.load();
    EXPECT_EQ(keyless.getValue("ftp_pwd"), "");
    EXPECT_EQ(keyless.getValue("ftp_addr"), "127.0.0.1");
}

TEST(ConfigOpt, FilesWithSecretsAreTheOwnersAlone)
{
    TempAppDir app;
    app.writeFile("ini/user.dat", userDat(QByteArray(408, '\0'), 408));
    QFile::setPermissions(app.filePath("ini/user.dat"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    app.writeFile("ini/system.ini", "ftp_pwd=clear\n");
    ConfigOpt cfg;
    cfg.load();
    cfg.setValue("pwd", "pw");
    ASSERT_TRUE(cfg.save());
    EXPECT_EQ(fileMode(app.filePath("ini/user.dat")), "600");
    EXPECT_EQ(fileMode(ConfigOpt::keyFilePath()), "600");

    // A first save creates the file with the same mode.
    QFile::remove(app.filePath("ini/user.dat"));
    ASSERT_TRUE(cfg.save());
    EXPECT_EQ(fileMode(app.filePath("ini/user.dat")), "600");
}

TEST(ConfigOpt, UserDatLengthWordAndShortFiles)
{
    TempAppDir app;
    QByteArray block(408, '\0');
    block.replace(0, 1, "1");
    block.replace(8, 3, "eve");
    block.replace(392, 1, "0");

    // A length word above the block reads the block and ignores the rest.
    app.writeFile("ini/user.dat", userDat(block + QByteArray(600, 'x'), 1000));
    ConfigOpt big;
    big.load();
    EXPECT_EQ(big.getValue("user"), "eve");
    EXPECT_EQ(big.getValue("showWarmPrompt"), "0");

    // A length word of 100: the front comes from the file, the rest keeps
    // its defaults even though the file has more bytes.
    app.writeFile("ini/user.dat", userDat(block, 100));
    ConfigOpt front;
    front.load();
    EXPECT_EQ(front.getValue("rememberUser"), "1");
    EXPECT_EQ(front.getValue("user"), "eve");
    EXPECT_EQ(front.getValue("showWarmPrompt"), "1");

    // A file cut short inside the block, and a length word of zero.
    app.writeFile("ini/user.dat", userDat(block.left(20), 408));
    ConfigOpt cut;
    cut.load();
    EXPECT_EQ(cut.getValue("user"), "eve");
    EXPECT_EQ(cut.getValue("showWarmPrompt"), "1");
    app.writeFile("ini/user.dat", userDat(block, 0));
    ConfigOpt zero;
    zero.load();
    EXPECT_EQ(zero.getValue("user"), "");
    EXPECT_EQ(zero.getValue("rememberUser"), "0");
}

TEST(ConfigOpt, ValuesTooLongForTheirFieldNeverSpill)
{
    TempAppDir app;
    ConfigOpt cfg;
    cfg.load();
    cfg.setValue("rememberUser", "1");
    cfg.setValue("user", "u");
    cfg.setValue("user", QString(200, 'u'));    // refused, field emptied
    cfg.setValue("pwd", QString(120, 'p'));     // protected form too long
    cfg.setValue("showWarmPrompt", "12345678"); // 8 bytes do not fit 7
    EXPECT_EQ(cfg.getValue("user"), "");
    EXPECT_EQ(cfg.getValue("pwd"), "");
    EXPECT_EQ(cfg.getValue("showWarmPrompt"), "");
    EXPECT_EQ(cfg.getValue("rememberUser"), "1");
    cfg.setValue("pwd", QString(60, 'p')); // short enough to protect
    EXPECT_EQ(cfg.getValue("pwd"), QString(60, 'p'));
    ASSERT_TRUE(cfg.save());
    const QByteArray file = readAll(app.filePath("ini/user.dat"));
    ASSERT_EQ(file.size(), 412);
    EXPECT_EQ(file.mid(268, 128), QByteArray(128, '\0'));
    EXPECT_EQ(blockField(file, 404, 8), QByteArray("0"));
}

// A settings file that is missing, or that no client could start from, is
// rebuilt from the application folder's shipped defaults (a damaged one is
// kept aside) and the recruiter is told; a readable one stays as it is, and
// without shipped defaults nothing is made up.
TEST(ConfigOpt, MissingOrGarbledSystemIniIsRebuiltFromTheShippedDefaults)
{
    struct Case
    {
        const char* name;
        bool present;
        QByteArray content;
        bool rebuilt;
        const char* notice;
    };
    const QByteArray readable = "AccountInfo=http://elsewhere/a\r\n";
    const Case cases[] = {
        {"missing", false, QByteArray(), true, "缺失"},
        {"binary", true,
         QByteArray("\x7f"
                    "ELF\0\0\x01\x02garbage",
                    16),
         true, "已损坏"},
        {"not UTF-8", true, QByteArray("AccountInfo=\xff\xfe\xfd\n"), true, "已损坏"},
        {"no setting", true, QByteArray("just some words\nand more\n"), true, "已损坏"},
        {"empty", true, QByteArray(), true, "已损坏"},
        {"readable", true, readable, false, ""},
    };
    const QByteArray defaults = "; shipped\nAccountInfo=http://127.0.0.1:8080/common/services/AccountService\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempAppDir app;
        ASSERT_TRUE(app.writeFile("ini/system.default.ini", defaults));
        if (c.present) {
            ASSERT_TRUE(app.writeFile("ini/system.ini", c.content));
        }
        ConfigOpt cfg;
        cfg.load();
        EXPECT_EQ(c.rebuilt, !cfg.rebuiltNotice().isEmpty());
        EXPECT_TRUE(cfg.rebuiltNotice().contains(QString::fromUtf8(c.notice))) << cfg.rebuiltNotice().toStdString();
        EXPECT_EQ(c.rebuilt ? defaults : c.content, readAll(app.filePath("ini/system.ini")));
        EXPECT_EQ(QString::fromUtf8(c.rebuilt ? "http://127.0.0.1:8080/common/services/AccountService"
                                              : "http://elsewhere/a"),
                  cfg.getValue("AccountInfo"));
        const QStringList kept = QDir(app.filePath("ini")).entryList({"system.ini.damaged-*"}, QDir::Files);
        if (c.rebuilt && c.present) {
            ASSERT_EQ(1, kept.size());
            EXPECT_EQ(c.content, readAll(app.filePath("ini/" + kept.first()))) << "kept as it was";
        } else {
            EXPECT_TRUE(kept.isEmpty());
        }
        if (c.rebuilt) {
            struct stat st;
            ASSERT_EQ(0, ::stat(QFile::encodeName(app.filePath("ini/system.ini")).constData(), &st));
            EXPECT_EQ(0600u, st.st_mode & 0777u);
        }
    }

    TempAppDir bare;
    ConfigOpt cfg;
    cfg.load();
    EXPECT_TRUE(cfg.rebuiltNotice().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(bare.filePath("ini/system.ini")));
}

// The client and the launcher read the installed version from the same
// files the same way: the last line that sets it, in any section, with the
// client's rules for comments, a byte order mark, white space and a
// scrambled value; a file the client would rebuild gives none. A version
// the launcher records is the one the client then reads.
TEST(ConfigOpt, TheClientAndTheLauncherReadOneInstalledVersion)
{
    struct Case
    {
        const char* name;
        QByteArray content;
        const char* version; // "" for none
        bool readable;       // a file the client starts from
    };
    const Case cases[] = {
        {"one line", "user=a\nversion=1.0.5.0\nftp_port=21\n", "1.0.5.0", true},
        {"set twice", "version=1.0.4.0\nuser=a\nversion=1.0.6.0\n", "1.0.6.0", true},
        {"under two sections", "[General]\nversion=1.0.6.0\n[old]\nversion=1.0.4.0\n", "1.0.4.0", true},
        {"a byte order mark first", "\xEF\xBB\xBFversion=1.0.5.0\r\nuser=a\r\n", "1.0.5.0", true},
        {"white space around the value", "version= 1.0.5.0 \r\n", "1.0.5.0", true},
        {"white space in the key", "version =1.0.5.0\n", "", true},
        {"commented out", "version=1.0.5.0\n;version=1.0.9.0\n", "1.0.5.0", true},
        {"scrambled", "version=?" + ConfigOpt::scramble("1.0.5.0").toUtf8() + "\n", "1.0.5.0", true},
        {"the last one no version", "version=1.0.5.0\nversion=1.0.x.0\n", "", true},
        {"none", "user=a\n", "", true},
        {"bytes that are no text", QByteArray("version=1.0.5.0\n\0\0\n", 19), "", false},
    };
    const auto clientReads = [] {
        ConfigOpt cfg;
        cfg.load();
        Version v{};
        return parseVersion(cfg.getValue("version"), &v) ? versionText(v) : QString();
    };
    const auto launcherReads = [](const QString& path) {
        Version v{};
        return readInstalledVersion(path, &v) ? versionText(v) : QString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempAppDir app;
        const QString ini = app.filePath("ini/system.ini");
        ASSERT_TRUE(app.writeFile("ini/system.default.ini", "AccountInfo=http://127.0.0.1/a\n"));
        ASSERT_TRUE(app.writeFile("ini/system.ini", c.content));
        // The launcher runs first, before the client may rebuild the file.
        EXPECT_EQ(launcherReads(ini), QString::fromLatin1(c.version));
        EXPECT_EQ(clientReads(), QString::fromLatin1(c.version));
        if (!c.readable)
            continue;

        ASSERT_TRUE(app.writeFile("ini/system.ini", c.content));
        ASSERT_TRUE(writeInstalledVersion(ini, {1, 0, 7, 0}));
        EXPECT_EQ(launcherReads(ini), "1.0.7.0");
        EXPECT_EQ(clientReads(), "1.0.7.0");
    }
}

// The folder the build lays records the project's version: the settings a
// client rebuilds from the shipped ones give it to the client and to the
// launcher alike, as four numbers an offered release can be compared with.
TEST(ConfigOpt, TheBuildsFolderRecordsTheProjectsVersion)
{
    TempAppDir app;
    ASSERT_TRUE(app.copyFromBuild("ini/system.default.ini"));
    ConfigOpt cfg;
    cfg.load();
    ASSERT_FALSE(cfg.rebuiltNotice().isEmpty());
    EXPECT_EQ(QStringLiteral(QK_PROJECT_VERSION), cfg.getValue("version"));
    Version v{};
    ASSERT_TRUE(readInstalledVersion(app.filePath("ini/system.ini"), &v));
    EXPECT_EQ(QStringLiteral(QK_PROJECT_VERSION), versionText(v));
    // The service addresses came along.
    EXPECT_FALSE(cfg.getValue("AccountInfo").isEmpty());
}

// A full disk under ini/ fails a save, and the settings stay as they were:
// the client's (its service addresses, its secrets, the installed version)
// and the launcher's version line alike, never an empty file in their place.
TEST(ConfigOpt, AFullDiskLeavesTheSettingsAsTheyWere)
{
    TempAppDir app;
    qk::test::FullDisk disk(app.filePath("ini"));
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QByteArray settings = "AccountInfo=http://127.0.0.1/a\nversion=1.0.5.0\nuser=alice\n";
    ASSERT_TRUE(app.writeFile("ini/system.ini", settings));
    ASSERT_TRUE(app.writeFile("ini/system.default.ini", "AccountInfo=http://127.0.0.1/a\n"));
    ConfigOpt cfg;
    cfg.load();
    ASSERT_EQ(cfg.getValue("user"), "alice");
    disk.fill();

    cfg.setValue("user", "carol");
    EXPECT_FALSE(cfg.save());
    EXPECT_EQ(readAll(app.filePath("ini/system.ini")), settings);
    EXPECT_FALSE(writeInstalledVersion(app.filePath("ini/system.ini"), {1, 0, 5, 1}));
    EXPECT_EQ(readAll(app.filePath("ini/system.ini")), settings);

    disk.emptied();
    ConfigOpt again;
    again.load();
    EXPECT_EQ(again.getValue("AccountInfo"), "http://127.0.0.1/a");
    EXPECT_EQ(again.getValue("version"), "1.0.5.0");
    EXPECT_TRUE(again.rebuiltNotice().isEmpty());
}
