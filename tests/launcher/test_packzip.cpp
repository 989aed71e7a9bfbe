#include "launcher/PackZip.h"
#include "launcher/UpdateArchive.h"
#include "ZipFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

QMap<QString, QByteArray> treeOf(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files.insert(QDir(root).relativeFilePath(path), f.readAll());
    }
    return files;
}

// Restores the working folder a test changes.
struct CurrentDirGuard
{
    QString saved = QDir::currentPath();
    ~CurrentDirGuard() { QDir::setCurrent(saved); }
};

} // namespace

// A tree packed by the packer comes back whole through the update unpacker,
// executable mode included.
TEST(PackZip, RoundTripsAFolderTree)
{
    QTemporaryDir root;
    const QString src = root.filePath("release");
    QByteArray binary(200 * 1024, '\0');
    QRandomGenerator rng(7);
    for (char& c : binary)
        c = char(rng.generate() & 0xff);
    ASSERT_TRUE(writeFile(src + "/a.txt", "alpha"));
    ASSERT_TRUE(writeFile(src + "/empty.txt", ""));
    ASSERT_TRUE(writeFile(src + "/sub/b.bin", binary));
    ASSERT_TRUE(writeFile(src + "/sub/deeper/c.txt", "gamma"));
    ASSERT_TRUE(writeFile(src + "/Main", "#!program"));
    QFile::setPermissions(src + "/Main", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_TRUE(packFolderToFolder(src, root.filePath("out")));
    const QString archive = root.filePath("out/release.zip");
    const QMap<QString, QByteArray> expected = treeOf(src);
    EXPECT_EQ(zipfixture::read(archive), expected);

    const QString back = root.filePath("back");
    EXPECT_TRUE(extractZip(archive, back));
    EXPECT_EQ(treeOf(back), expected);
    EXPECT_TRUE(QFileInfo(back + "/Main").permissions() & QFile::ExeOwner);
}

// Signals and the progress lines of the packer program for three files.
TEST(PackZip, ReportsProgressPerFile)
{
    QTemporaryDir root;
    const QString src = root.filePath("pkg");
    ASSERT_TRUE(writeFile(src + "/a.txt", "a"));
    ASSERT_TRUE(writeFile(src + "/b/c.txt", QByteArray(3000, 'c')));
    ASSERT_TRUE(writeFile(src + "/d.txt", ""));

    PackZip packer;
    packer.sourceDir = src + "/";
    packer.destDir = root.path() + "/";
    QSignalSpy status(&packer, &PackZip::Status);
    QSignalSpy end(&packer, &PackZip::ZipEnd);
    QSignalSpy error(&packer, &PackZip::ZipError);
    packer.pack();
    QList<int> percents;
    for (const QList<QVariant>& args : status)
        percents << args.at(0).toInt();
    EXPECT_EQ(percents, (QList<int>{0, 33, 66, 100}));
    ASSERT_EQ(end.size(), 1);
    EXPECT_EQ(end.at(0).at(0).toString(), root.filePath("pkg.zip"));
    EXPECT_EQ(error.size(), 0);
    EXPECT_EQ(packer.fileList, (QStringList{src + "/a.txt", src + "/b/c.txt", src + "/d.txt"}));

    QProcess program;
    program.start(QStringLiteral(QK_PACKZIP_PATH), {src, root.filePath("cli")});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Status. 0% a.txt Kb.1");
    EXPECT_EQ(lines[1], "Status. 33.3333% b/c.txt Kb.2");
    EXPECT_EQ(lines[2], "Status. 66.6667% d.txt Kb.0");
    EXPECT_TRUE(lines[3].startsWith("End file " + root.filePath("cli/pkg.zip") + " Kb."));
}

// An empty folder: the old archive of that name is removed, none is written,
// and the caller learns that nothing was packed.
TEST(PackZip, EmptyFolderRemovesTheOldArchiveAndFails)
{
    QTemporaryDir root;
    QDir().mkpath(root.filePath("empty"));
    ASSERT_TRUE(writeFile(root.filePath("out/empty.zip"), "old archive"));

    PackZip packer;
    packer.sourceDir = root.filePath("empty") + "/";
    packer.destDir = root.filePath("out") + "/";
    QSignalSpy error(&packer, &PackZip::ZipError);
    packer.pack();
    EXPECT_EQ(error.size(), 1);
    EXPECT_FALSE(QFile::exists(root.filePath("out/empty.zip")));

    EXPECT_FALSE(packFolderToFolder(root.filePath("empty"), root.filePath("out")));
    EXPECT_FALSE(packFolderToFolder(root.filePath("missing"), root.filePath("out2")));
    EXPECT_TRUE(QFileInfo(root.filePath("out2")).isDir()); // made before the check

    PackZip malformed;
    malformed.sourceDir = "no-slash";
    malformed.destDir = root.path() + "/";
    QSignalSpy malformedError(&malformed, &PackZip::ZipError);
    malformed.pack();
    EXPECT_EQ(malformedError.size(), 1);
}

// The archive written inside the packed folder does not pack itself, and an
// old archive of that name elsewhere in the tree stays out too.
TEST(PackZip, ArchiveInsideTheSourceIsLeftOut)
{
    QTemporaryDir root;
    const QString src = root.filePath("site");
    ASSERT_TRUE(writeFile(src + "/index.html", "i"));
    ASSERT_TRUE(writeFile(src + "/old/site.zip", "stale"));

    EXPECT_TRUE(packFolderToFolder(src, src));
    EXPECT_EQ(zipfixture::read(src + "/site.zip").keys(), QStringList{"index.html"});
}

// Relative source folders give entry names relative to the folder, and the
// working folder is the same afterwards.
TEST(PackZip, PackFolderToFileWithRelativeFolders)
{
    QTemporaryDir root;
    CurrentDirGuard guard;
    ASSERT_TRUE(writeFile(root.filePath("pkg/data/a.txt"), "A"));
    ASSERT_TRUE(writeFile(root.filePath("pkg/data/x/data/b.txt"), "B"));
    QDir::setCurrent(root.path());

    QString absoluteName = root.filePath("abs/out");
    QDir().mkpath(root.filePath("abs"));
    EXPECT_TRUE(packFolderToFile("pkg/data", absoluteName));
    EXPECT_EQ(absoluteName, root.filePath("abs/out.zip"));
    EXPECT_EQ(zipfixture::read(absoluteName).keys(), (QStringList{"a.txt", "x/data/b.txt"}));

    // Relative archive name: next to the packed folder.
    QString relativeName = "pkgdata.zip";
    EXPECT_TRUE(packFolderToFile("pkg/data", relativeName));
    EXPECT_EQ(zipfixture::read(root.filePath("pkg/pkgdata.zip")).keys(), (QStringList{"a.txt", "x/data/b.txt"}));

    // A one-level folder text has no parent folder to put the archive in.
    QDir::setCurrent(root.filePath("pkg"));
    QString name = "one";
    EXPECT_FALSE(packFolderToFile("data", name));
    EXPECT_EQ(name, "one.zip");
    EXPECT_FALSE(QFile::exists(root.filePath("pkg/one.zip")));
    EXPECT_EQ(QDir::currentPath(), QDir(root.filePath("pkg")).canonicalPath());
}

// The packer packs what the folder holds: hidden files and folders, empty
// folders, names flagged as UTF-8. A link is refused, never followed.
TEST(PackZip, PacksHiddenNamesAndEmptyFoldersFlagsUtf8AndRefusesLinks)
{
    QTemporaryDir root;
    const QString src = root.filePath("release");
    ASSERT_TRUE(writeFile(src + "/.hidden", "dot"));
    ASSERT_TRUE(writeFile(src + "/.cfg/settings", "cfg"));
    ASSERT_TRUE(writeFile(src + "/简历/说明.txt", "中文"));
    ASSERT_TRUE(QDir().mkpath(src + "/downloads/empty"));

    EXPECT_TRUE(packFolderToFolder(src, root.filePath("out")));
    const QString archive = root.filePath("out/release.zip");
    EXPECT_EQ(zipfixture::read(archive).keys(),
              (QStringList{".cfg/settings", ".hidden", "downloads/empty/", "简历/说明.txt"}));
    // Bit 11 of every central directory entry: the name is UTF-8.
    QFile f(archive);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QByteArray central("PK\x01\x02", 4);
    int entries = 0;
    for (int at = bytes.indexOf(central); at >= 0; at = bytes.indexOf(central, at + 4), ++entries)
        EXPECT_TRUE(quint8(bytes.at(at + 9)) & 0x08) << at;
    EXPECT_EQ(entries, 4);

    const QString back = root.filePath("back");
    EXPECT_TRUE(extractZip(archive, back));
    EXPECT_TRUE(QFileInfo(back + "/downloads/empty").isDir());
    QFile hidden(back + "/.hidden");
    ASSERT_TRUE(hidden.open(QIODevice::ReadOnly));
    EXPECT_EQ(hidden.readAll(), "dot");

    // A link to a file outside: the run fails and writes no archive.
    QTemporaryDir outside;
    ASSERT_TRUE(writeFile(outside.filePath("secret.txt"), "not to be packed"));
    ASSERT_TRUE(QFile::link(outside.filePath("secret.txt"), src + "/linked.txt"));
    PackZip packer;
    packer.sourceDir = src + "/";
    packer.destDir = root.filePath("out2") + "/";
    QDir().mkpath(root.filePath("out2"));
    QSignalSpy error(&packer, &PackZip::ZipError);
    packer.pack();
    EXPECT_EQ(error.size(), 1);
    EXPECT_FALSE(packer.succeeded());
    EXPECT_FALSE(QFile::exists(root.filePath("out2/release.zip")));
}

// What cannot be packed as it stands fails the run with a message, in
// whatever folder it is: a named pipe (it would hang the packer) and a name
// that is not UTF-8 (it would be left out unsaid).
TEST(PackZip, RefusesPipesAndNamesThatAreNotUtf8)
{
    struct Case
    {
        const char* what;
        QByteArray path; // below the packed folder, as the file system names it
        bool pipe;
    };
    const QList<Case> cases = {
        {"a named pipe", "html/pipe", true},
        {"a name in Latin-1", "html/caf\xe9.html", false},
        {"a name that is not UTF-8 alone in its folder", "empty/bad\xff\xfe", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        const QString src = root.filePath("release");
        ASSERT_TRUE(writeFile(src + "/html/index.html", "index"));
        ASSERT_TRUE(QDir().mkpath(src + "/empty"));
        const QByteArray at = QFile::encodeName(src) + "/" + c.path;
        ASSERT_TRUE(c.pipe ? ::mkfifo(at.constData(), 0600) == 0
                           : ::close(::open(at.constData(), O_CREAT | O_WRONLY, 0644)) == 0);
        QProcess program;
        program.start(QStringLiteral(QK_PACKZIP_PATH), {src, root.filePath("out")});
        const bool ended = program.waitForFinished(20000);
        if (!ended)
            program.kill();
        ASSERT_TRUE(ended);
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_TRUE(program.readAllStandardError().contains("it is not packed"));
        EXPECT_FALSE(QFile::exists(root.filePath("out/release.zip")));
        ::unlink(at.constData()); // a name Qt cannot remove
    }
}

TEST(PackZip, SizeText)
{
    const struct
    {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "Kb.0"},
        {1, "Kb.1"},
        {2047, "Kb.1"},
        {1024LL * 1024, "Kb.1024"},
        {1025LL * 1024, "MB.1"},
        {1024LL * 1024 * 1024, "MB.1024"},
        {1025LL * 1024 * 1024, "GB.1+"},
        {5LL * 1024 * 1024 * 1024, "GB.1+"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sizeText(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}
