#include "launcher/UpdateArchive.h"
#include "ZipFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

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
    EXPECT_EQ(filesBelow(dest.path()), (QStringList{"Main", "data/a.txt", "html/deep/nested/page.html", "ini/ui.xml"}));
}

// Names that leave the folder are refused, a damaged entry never reaches its
// target, and the result says the update did not go through completely.
TEST(ExtractZip, RefusesEscapingAndDamagedEntriesWithoutTouchingTargets)
{
    QTemporaryDir root;
    const QString dest = root.filePath("app");
    ASSERT_TRUE(writeFile(dest + "/ini/ui.xml", "old settings"));
    const QString unique = QUuid::createUuid().toString(QUuid::Id128);
    const QString absolute = QDir::tempPath() + "/abs-" + unique + ".txt";
    const QByteArray damaged = "DAMAGED-ENTRY-CONTENT-0123456789";
    const QString archive = root.filePath("update.zip");
    ASSERT_TRUE(zipfixture::write(archive, {
                                               {"../escape.txt", "out"},
                                               {"html/../../sneak.txt", "out"},
                                               {absolute, "out"},
                                               {"ini/ui.xml", damaged, true},
                                               {"html/good.html", "good"},
                                           }));
    ASSERT_TRUE(zipfixture::damageStored(archive, damaged));

    EXPECT_FALSE(extractZip(archive, dest));

    EXPECT_FALSE(QFile::exists(root.filePath("escape.txt")));
    EXPECT_FALSE(QFile::exists(root.filePath("sneak.txt")));
    EXPECT_FALSE(QFile::exists(absolute));
    EXPECT_EQ(readFile(dest + "/ini/ui.xml"), "old settings");
    EXPECT_EQ(readFile(dest + "/html/good.html"), "good");
    EXPECT_EQ(filesBelow(root.path()), (QStringList{"app/html/good.html", "app/ini/ui.xml", "update.zip"}));
}

TEST(ExtractZip, ReadOnlyTargetIsKeptWhileTheOthersAreWritten)
{
    QTemporaryDir dest;
    ASSERT_TRUE(writeFile(dest.filePath("locked.txt"), "keep me"));
    ASSERT_TRUE(QFile::setPermissions(dest.filePath("locked.txt"), QFile::ReadOwner | QFile::ReadGroup));
    const QString archive = dest.filePath("update.zip");
    ASSERT_TRUE(zipfixture::write(archive, {{"locked.txt", "new"}, {"other.txt", "other"}}));

    EXPECT_FALSE(extractZip(archive, dest.path()));
    EXPECT_EQ(readFile(dest.filePath("locked.txt")), "keep me");
    EXPECT_EQ(readFile(dest.filePath("other.txt")), "other");
}

// A folder that cannot be made (a file is in its way) ends the walk.
TEST(ExtractZip, FolderThatCannotBeMadeStopsTheWalk)
{
    QTemporaryDir dest;
    ASSERT_TRUE(writeFile(dest.filePath("blocker"), "a file, not a folder"));
    const QString archive = dest.filePath("update.zip");
    ASSERT_TRUE(zipfixture::write(archive, {{"first.txt", "1"}, {"blocker/inner.txt", "2"}, {"later.txt", "3"}}));

    EXPECT_FALSE(extractZip(archive, dest.path()));
    EXPECT_EQ(readFile(dest.filePath("first.txt")), "1");
    EXPECT_EQ(readFile(dest.filePath("blocker")), "a file, not a folder");
    EXPECT_FALSE(QFile::exists(dest.filePath("later.txt")));
}

TEST(ExtractZip, ArchivesThatWriteNothingFail)
{
    QTemporaryDir dest;
    const QString folders = dest.filePath("folders.zip");
    ASSERT_TRUE(zipfixture::write(folders, {{"a/", {}}, {"a/b/", {}}}));
    EXPECT_FALSE(extractZip(folders, dest.filePath("out")));
    EXPECT_TRUE(QFileInfo(dest.filePath("out/a/b")).isDir());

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
