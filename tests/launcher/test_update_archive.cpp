#include "launcher/UpdateArchive.h"
#include "ZipFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// Every file below a folder, relative names.
QStringList filesBelow(const QString& root)
{
    QStringList names;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(root).relativeFilePath(it.next());
    names.sort();
    return names;
}

} // namespace

// Nested folders, a folder entry, a file that replaces a longer one, and an
// executable whose mode the archive carries; no temporary file stays behind.
TEST(ExtractZip, LaysNestedFilesAndReplacesLongerOnes)
{
    QTemporaryDir dest;
    QTemporaryDir pkg;
    ASSERT_TRUE(writeFile(dest.filePath("ini/ui.xml"), QByteArray(5000, 'x')));
    // Left staged by a run that was killed; a look-alike of another name stays.
    ASSERT_TRUE(writeFile(dest.filePath("ini/.update-Ab12Cd"), "half"));
    ASSERT_TRUE(writeFile(dest.filePath("ini/.update-notours"), "mine"));
    const QString archive = pkg.filePath("update.zip");
    const QFile::Permissions exec = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::ExeGroup;
    ASSERT_TRUE(zipfixture::write(archive, {
                                               {"data/", {}},
                                               {"data/a.txt", "alpha"},
                                               {"html/deep/nested/page.html", "<p>page</p>"},
                                               {"ini/ui.xml", "<ui/>"},
                                               {"Main", "new program", false, exec},
                                           }));

    EXPECT_TRUE(extractZip(archive, dest.path() + "/"));

    EXPECT_EQ(readFile(dest.filePath("data/a.txt")), "alpha");
    EXPECT_EQ(readFile(dest.filePath("html/deep/nested/page.html")), "<p>page</p>");
    EXPECT_EQ(readFile(dest.filePath("ini/ui.xml")), "<ui/>");
    EXPECT_EQ(QFileInfo(dest.filePath("ini/ui.xml")).size(), 5);
    EXPECT_TRUE(QFileInfo(dest.filePath("Main")).permissions() & QFile::ExeOwner);
    EXPECT_EQ(filesBelow(dest.path()),
              (QStringList{"Main", "data/a.txt", "html/deep/nested/page.html", "ini/.update-notours", "ini/ui.xml"}));
}

// Any entry that cannot be laid refuses the whole archive: names that leave
// the folder, a damaged entry, a read-only target, a file in a folder's way.
// Nothing is laid, and nothing stays behind.
TEST(ExtractZip, AnArchiveWithOneBadEntryLaysNothing)
{
    const QString unique = QUuid::createUuid().toString(QUuid::Id128);
    const QString absolute = QDir::tempPath() + "/abs-" + unique + ".txt";
    const QByteArray damaged = "DAMAGED-ENTRY-CONTENT-0123456789";
    struct Case
    {
        const char* what;
        QList<zipfixture::Entry> entries;
        bool damage = false;
    };
    const QList<Case> cases = {
        {"climbing", {{"html/good.html", "new"}, {"../escape.txt", "out"}}},
        {"climbing inside", {{"html/good.html", "new"}, {"html/../../sneak.txt", "out"}}},
        {"absolute", {{"html/good.html", "new"}, {absolute, "out"}}},
        {"bad checksum", {{"html/good.html", "new"}, {"ini/ui.xml", damaged, true}, {"html/later.html", "x"}}, true},
        {"read-only target", {{"html/good.html", "new"}, {"locked.txt", "new"}}},
        {"file in a folder's way", {{"html/good.html", "new"}, {"blocker/inner.txt", "2"}}},
        {"empty part", {{"html/good.html", "new"}, {"html//x.txt", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        const QString dest = root.filePath("app");
        ASSERT_TRUE(writeFile(dest + "/ini/ui.xml", "old settings"));
        ASSERT_TRUE(writeFile(dest + "/html/good.html", "old"));
        ASSERT_TRUE(writeFile(dest + "/blocker", "a file, not a folder"));
        ASSERT_TRUE(writeFile(dest + "/locked.txt", "keep me"));
        ASSERT_TRUE(QFile::setPermissions(dest + "/locked.txt", QFile::ReadOwner | QFile::ReadGroup));
        const QStringList before = filesBelow(root.path());
        const QString archive = root.filePath("update.zip");
        ASSERT_TRUE(zipfixture::write(archive, c.entries));
        if (c.damage) {
            ASSERT_TRUE(zipfixture::damageStored(archive, damaged));
        }

        QString why;
        EXPECT_FALSE(extractZip(archive, dest, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(readFile(dest + "/html/good.html"), "old");
        EXPECT_EQ(readFile(dest + "/ini/ui.xml"), "old settings");
        EXPECT_EQ(filesBelow(root.path()), (QStringList(before) << "update.zip")) << why.toStdString();
        EXPECT_FALSE(QFile::exists(absolute));
    }
}

// The archive's sizes bound what it may expand to, per entry and in total;
// an entry that reads longer than it declares is damaged.
TEST(ExtractZip, ExpansionIsBoundedAndARefusedArchiveLeavesNothing)
{
    QTemporaryDir dest;
    const QString archive = dest.filePath("update.zip");
    const QByteArray big(200 * 1024, 'z'); // compresses to almost nothing
    ASSERT_TRUE(zipfixture::write(archive, {{"a.bin", big}, {"b.bin", big}, {"c.bin", big}}));

    ExtractLimits entryLimit;
    entryLimit.entryBytes = 100 * 1024;
    ExtractLimits totalLimit;
    totalLimit.totalBytes = 500 * 1024;
    for (const ExtractLimits& limits : {entryLimit, totalLimit}) {
        QString why;
        EXPECT_FALSE(extractZip(archive, dest.filePath("app"), &why, limits));
        EXPECT_EQ(why, QStringLiteral("更新包解压后过大"));
        EXPECT_EQ(filesBelow(dest.path()), QStringList{"update.zip"});
    }

    // The directory says 1000 bytes; the data holds 200 KB.
    QFile f(archive);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray all = f.readAll();
    const QByteArray central("PK\x01\x02", 4);
    for (int at = all.indexOf(central); at >= 0; at = all.indexOf(central, at + 4)) {
        const char small[4] = {char(0xe8), char(0x03), 0, 0};
        all.replace(at + 24, 4, small, 4);
    }
    f.seek(0);
    ASSERT_EQ(f.write(all), all.size());
    f.close();
    EXPECT_FALSE(extractZip(archive, dest.filePath("app")));
    EXPECT_EQ(filesBelow(dest.path()), QStringList{"update.zip"});
}

// A name longer than the file system takes is refused, not cut; a long path
// of short parts is laid whole.
TEST(ExtractZip, NamesAreLaidAsTheyStandOrRefused)
{
    QTemporaryDir dest;
    const QString longPart = QString(300, 'n') + ".js";
    const QString archive = dest.filePath("update.zip");
    ASSERT_TRUE(zipfixture::write(archive, {{"html/a.js", "a"}, {"html/" + longPart, "cut?"}}));
    QString why;
    EXPECT_FALSE(extractZip(archive, dest.filePath("app"), &why));
    EXPECT_EQ(filesBelow(dest.path()), QStringList{"update.zip"});
    EXPECT_EQ(why, QStringLiteral("更新包中有无法按原名安装的文件名"));

    const QString deep = QString("html/") + QString(120, 'd') + "/" + QString(120, 'e') + "/page_script.js";
    ASSERT_TRUE(zipfixture::write(archive, {{deep, "whole"}}));
    EXPECT_TRUE(extractZip(archive, dest.filePath("app")));
    EXPECT_EQ(readFile(dest.filePath("app/" + deep)), "whole");
}

// A linked file in the folder is replaced, never written through; an
// entry's mode never makes a file writable by others; an archive's own link
// entry is refused.
TEST(ExtractZip, LinksAreReplacedNotFollowedAndNothingIsLaidWorldWritable)
{
    QTemporaryDir outside;
    QTemporaryDir dest;
    ASSERT_TRUE(writeFile(outside.filePath("victim.txt"), "outside"));
    ASSERT_TRUE(QFile::link(outside.filePath("victim.txt"), dest.filePath("ui.xml")));
    const QString archive = QDir::tempPath() + "/qk-links-" + QUuid::createUuid().toString(QUuid::Id128) + ".zip";
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                   | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                   | QFile::ExeOther;
    ASSERT_TRUE(
        zipfixture::write(archive, {{"ui.xml", "<ui/>"}, {"html/page.html", "page"}, {"Main", "prog", false, all}}));

    EXPECT_TRUE(extractZip(archive, dest.path()));
    QFile::remove(archive);
    EXPECT_EQ(readFile(outside.filePath("victim.txt")), "outside");
    EXPECT_FALSE(QFileInfo(dest.filePath("ui.xml")).isSymLink());
    EXPECT_EQ(readFile(dest.filePath("ui.xml")), "<ui/>");
    EXPECT_EQ(readFile(dest.filePath("html/page.html")), "page");
    const QFile::Permissions mode = QFileInfo(dest.filePath("Main")).permissions();
    EXPECT_TRUE(mode & QFile::ExeOwner);
    EXPECT_FALSE(mode & (QFile::WriteOther | QFile::WriteGroup));

    // A link entry (a Unix symlink recorded in the archive) is refused.
    QTemporaryDir made;
    const QString withLink = made.filePath("update.zip");
    ASSERT_TRUE(zipfixture::write(withLink, {{"a.txt", "a"}, {"link", "/etc/passwd", true, {}, 0120777}}));
    QString why;
    EXPECT_FALSE(extractZip(withLink, made.filePath("app"), &why));
    EXPECT_EQ(why, QStringLiteral("更新包中有链接或特殊文件"));
    EXPECT_FALSE(QFile::exists(made.filePath("app/a.txt")));
}

// A setup that keeps ini/ as a link: into a folder inside the application
// folder the release is laid there, the settings beside it kept; to a
// folder elsewhere the archive is refused whole, the link and what it
// points to untouched, and the reason said.
TEST(ExtractZip, ALinkedFolderIsLaidIntoWhenInsideAndRefusedOtherwise)
{
    QTemporaryDir dest;
    QTemporaryDir outside;
    const QStringList kept = {"system.ini", "system.default.ini", "update_public.pem"};
    for (const QString& name : kept) {
        ASSERT_TRUE(writeFile(dest.filePath("conf/" + name), name.toUtf8()));
        ASSERT_TRUE(writeFile(outside.filePath(name), name.toUtf8()));
    }
    const QString archive = dest.filePath("update.zip");
    ASSERT_TRUE(zipfixture::write(archive, {{"html/page.html", "page"}, {"ini/ui.xml", "<ui/>"}}));

    ASSERT_TRUE(QFile::link(dest.filePath("conf"), dest.filePath("ini")));
    EXPECT_TRUE(extractZip(archive, dest.path()));
    EXPECT_TRUE(QFileInfo(dest.filePath("ini")).isSymLink());
    EXPECT_EQ(readFile(dest.filePath("conf/ui.xml")), "<ui/>");
    for (const QString& name : kept)
        EXPECT_EQ(readFile(dest.filePath("conf/" + name)), name.toUtf8()) << name.toStdString();

    ASSERT_TRUE(QFile::remove(dest.filePath("ini")));
    ASSERT_TRUE(QFile::remove(dest.filePath("html/page.html")));
    ASSERT_TRUE(QFile::link(outside.path(), dest.filePath("ini")));
    QString why;
    EXPECT_FALSE(extractZip(archive, dest.path(), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("ini是指向程序文件夹以外的链接"))) << why.toStdString();
    EXPECT_TRUE(QFileInfo(dest.filePath("ini")).isSymLink());
    EXPECT_FALSE(QFile::exists(dest.filePath("html/page.html")));
    EXPECT_EQ(filesBelow(outside.path()), (QStringList{"system.default.ini", "system.ini", "update_public.pem"}));
}

// A release may carry files marked read-only; they are laid writable by
// their owner, so the next release that carries them replaces them.
TEST(ExtractZip, ReadOnlyEntriesDoNotBlockTheNextRelease)
{
    QTemporaryDir dest;
    const QString archive = dest.filePath("update.zip");
    const QFile::Permissions r = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions rx = r | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    for (const QByteArray& release : {QByteArray("one"), QByteArray("two")}) {
        SCOPED_TRACE(release.toStdString());
        ASSERT_TRUE(zipfixture::write(archive, {{"Main", release, false, rx}, {"ini/notes.txt", release, false, r}}));
        QString why;
        EXPECT_TRUE(extractZip(archive, dest.filePath("app"), &why)) << why.toStdString();
        EXPECT_EQ(readFile(dest.filePath("app/Main")), release);
        EXPECT_EQ(readFile(dest.filePath("app/ini/notes.txt")), release);
        EXPECT_EQ(QFileInfo(dest.filePath("app/Main")).permissions() & 0x7000,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_TRUE(QFileInfo(dest.filePath("app/ini/notes.txt")).permissions() & QFile::WriteOwner);
    }
}

// One path both a file and a folder of the package cannot be laid as it is
// named: refused before anything is laid, in whichever order it comes.
TEST(ExtractZip, APathThatIsBothAFileAndAFolderIsRefused)
{
    const QList<QList<zipfixture::Entry>> packages = {
        {{"html/a", "file"}, {"html/a/b.html", "below"}},
        {{"html/a/b.html", "below"}, {"html/a", "file"}},
        {{"html/a", "file"}, {"html/a/", {}}},
        {{"html/a/", {}}, {"html/ok.html", "ok"}, {"html/a", "file"}},
    };
    for (const QList<zipfixture::Entry>& package : packages) {
        SCOPED_TRACE(package.first().name.toStdString() + " then " + package.last().name.toStdString());
        QTemporaryDir dest;
        const QString archive = dest.filePath("update.zip");
        ASSERT_TRUE(zipfixture::write(archive, package));
        QString why;
        EXPECT_FALSE(extractZip(archive, dest.filePath("app"), &why));
        EXPECT_EQ(why, QStringLiteral("更新包中有无法按原名安装的文件名"));
        EXPECT_FALSE(QFile::exists(dest.filePath("app/html")));
    }
}

// The disk fills while the package is staged: what staging wrote goes, the
// folders it made too; the folders that were there stay.
TEST(ExtractZip, AFullDiskWhileStagingLeavesNoNewFolders)
{
    QTemporaryDir dest;
    ASSERT_TRUE(writeFile(dest.filePath("app/html/old.html"), "old"));
    const QString archive = dest.filePath("update.zip");
    QByteArray big(512 * 1024, 0);
    for (int i = 0; i < big.size(); ++i)
        big[i] = char((i * 7919) >> 3);
    ASSERT_TRUE(zipfixture::write(archive, {{"html/new/deeper/a.html", "a"}, {"data/fresh/big.bin", big}}));

    // No file may grow past 64 KB: the big entry's write fails as on a full
    // disk.
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString why;
    const bool laid = extractZip(archive, dest.filePath("app"), &why);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(laid);
    EXPECT_EQ(why, QStringLiteral("写入文件失败(磁盘空间不足或没有写入权限)"));
    EXPECT_EQ(filesBelow(dest.filePath("app")), QStringList{"html/old.html"});
    EXPECT_FALSE(QFile::exists(dest.filePath("app/html/new")));
    EXPECT_FALSE(QFile::exists(dest.filePath("app/data")));
}

// A file that cannot be replaced once the others are (here a file mounted
// over, which no rename can replace): what was laid before it is put back,
// so the folder holds the old release whole, as the refusal says, and not
// half of each.
TEST(ExtractZip, AFileThatCannotBeReplacedAtTheEndPutsBackWhatWasLaid)
{
    QTemporaryDir dest;
    ASSERT_TRUE(writeFile(dest.filePath("app/html/a.html"), "old a"));
    ASSERT_TRUE(writeFile(dest.filePath("app/ini/b.ini"), "old b"));
    ASSERT_TRUE(writeFile(dest.filePath("held.ini"), "old b"));
    const QString held = dest.filePath("app/ini/b.ini");
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), dest.filePath("held.ini"), held}) != 0)
        GTEST_SKIP() << "no right to mount";
    struct Unmount
    {
        QString path;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), path}); }
    } unmount{held};
    const QString archive = dest.filePath("update.zip");
    ASSERT_TRUE(
        zipfixture::write(archive, {{"html/a.html", "new a"}, {"html/fresh.html", "fresh"}, {"ini/b.ini", "new b"}}));

    QString why;
    EXPECT_FALSE(extractZip(archive, dest.filePath("app"), &why));
    EXPECT_EQ(why, QStringLiteral("写入文件失败(磁盘空间不足或没有写入权限)"));
    EXPECT_EQ(readFile(dest.filePath("app/html/a.html")), QByteArray("old a"));
    EXPECT_EQ(readFile(held), QByteArray("old b"));
    EXPECT_EQ(filesBelow(dest.filePath("app")), (QStringList{"html/a.html", "ini/b.ini"}));
}

TEST(ExtractZip, ArchivesThatWriteNothingFail)
{
    QTemporaryDir dest;
    const QString folders = dest.filePath("folders.zip");
    ASSERT_TRUE(zipfixture::write(folders, {{"a/", {}}, {"a/b/", {}}}));
    EXPECT_FALSE(extractZip(folders, dest.filePath("out")));
    EXPECT_FALSE(QFile::exists(dest.filePath("out")));

    const QString garbage = dest.filePath("garbage.zip");
    ASSERT_TRUE(writeFile(garbage, "this is not a zip archive"));
    EXPECT_FALSE(extractZip(garbage, dest.filePath("g")));
    EXPECT_FALSE(extractZip(dest.filePath("missing.zip"), dest.filePath("m")));
    EXPECT_FALSE(QFile::exists(dest.filePath("g")));
    EXPECT_FALSE(QFile::exists(dest.filePath("m")));
}

// A relative destination is taken below the archive's folder, not the
// working folder.
TEST(ExtractZip, RelativeDestinationIsBelowTheArchiveFolder)
{
    QTemporaryDir root;
    const QString archive = root.filePath("pkg/update.zip");
    QDir().mkpath(root.filePath("pkg"));
    ASSERT_TRUE(zipfixture::write(archive, {{"a.txt", "A"}}));

    EXPECT_TRUE(extractZip(archive, "sub"));
    EXPECT_EQ(readFile(root.filePath("pkg/sub/a.txt")), "A");
}
