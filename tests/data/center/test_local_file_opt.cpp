/*
 * Checks how LocalFileOpt stores files under the download folders and reads them back, using real
 * files in a TempAppDir that each test creates for itself. The save tests write through saveFile,
 * then compare two results: the path getFilePath reports for the name, and the bytes on disk. The
 * read test covers the buffer that readFile hands to its caller.
 */
#include "data/center/LocalFileOpt.h"
#include "tests/support/TempAppDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    // The marker keeps a file that can't be opened distinct from one that is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

TEST(LocalFileOpt, SaveFileByKind)
{
    TempAppDir app;
    QDir(app.filePath("downloads")).removeRecursively(); // folders made on demand
    LocalFileOpt files;
    struct Case
    {
        SavedFileKind kind;
        QString name;
        QString expected; // relative path, "" when nothing may be written
    };
    const QVector<Case> cases = {
        {SavedResumePhoto, "photo1", "downloads/head/photo1"},
        {SavedHeadPicture, "head.jpg", "downloads/head/head.jpg"},
        {SavedTempFile, "export.xls", "downloads/temp/export.xls"},
        {SavedPrintDocument, "{uuid}", "downloads/temp/{uuid}.PDF"},
        {SavedFileKind(0), "zero", ""},
        {SavedFileKind(5), "five", ""},
        {SavedFileKind(-1), "neg", ""},
        // names from a server that would leave the mirror folder
        {SavedHeadPicture, "../escape", ""},
        {SavedHeadPicture, "a/b", ""},
        {SavedTempFile, "..", ""},
        {SavedHeadPicture, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1 name %2").arg(c.kind).arg(c.name).toStdString());
        // The bytes include the name, so content saved under another case's name would not match.
        const QByteArray data = "bytes of " + c.name.toUtf8();
        const bool ok = files.saveFile(data.constData(), data.size(), c.name, c.kind);
        EXPECT_EQ(ok, !c.expected.isEmpty());
        if (c.expected.isEmpty()) {
            // Names are unique across the cases, so an empty path here can't be hidden by an
            // earlier successful save.
            EXPECT_EQ(files.getFilePath(c.name), "");
            continue;
        }
        EXPECT_EQ(files.getFilePath(c.name), app.filePath(c.expected));
        EXPECT_EQ(readAll(app.filePath(c.expected)), data);
    }
    // From downloads/head, "../escape" resolves to downloads/escape; the next check covers one
    // level higher.
    EXPECT_FALSE(QFileInfo::exists(app.filePath("downloads/escape")));
    EXPECT_FALSE(QFileInfo::exists(app.filePath("escape")));
}

TEST(LocalFileOpt, LaterSaveReplacesAndFailedSaveKeepsEarlierPath)
{
    TempAppDir app;
    LocalFileOpt files;
    ASSERT_TRUE(files.saveFile("one", 3, "n", SavedHeadPicture));
    ASSERT_TRUE(files.saveFile("three", 5, "n", SavedTempFile)); // same name, other folder
    EXPECT_EQ(files.getFilePath("n"), app.filePath("downloads/temp/n"));
    EXPECT_EQ(readAll(app.filePath("downloads/temp/n")), QByteArray("three"));

    // The head folder cannot be made (a file stands in its place): nothing
    // is recorded and the earlier path stays.
    ASSERT_TRUE(QDir(app.filePath("downloads/head")).removeRecursively());
    ASSERT_TRUE(app.writeFile("downloads/head", "not a folder"));
    // Kind and name are both valid here, so only the blocked folder can make this save fail.
    EXPECT_FALSE(files.saveFile("x", 1, "n", SavedHeadPicture));
    EXPECT_EQ(files.getFilePath("n"), app.filePath("downloads/temp/n"));
}

TEST(LocalFileOpt, ReadFile)
{
    TempAppDir app;
    LocalFileOpt files;
    app.writeFile("empty.bin", QByteArray());
    app.writeFile("data.bin", QByteArray("ab\0cd", 5));

    // Sentinel values that show whether a failed read wrote to its output arguments; the pointer
    // must never be dereferenced or deleted.
    char* buffer = reinterpret_cast<char*>(0x1);
    int size = -7;
    EXPECT_FALSE(files.readFile(app.filePath("missing.bin"), buffer, size));
    EXPECT_EQ(buffer, reinterpret_cast<char*>(0x1)); // untouched
    EXPECT_EQ(size, -7);

    ASSERT_TRUE(files.readFile(app.filePath("empty.bin"), buffer, size));
    EXPECT_EQ(size, 0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer[0], '\0');
    // The caller owns the buffer, even for an empty file, and releases it with delete[].
    delete[] buffer;

    ASSERT_TRUE(files.readFile(app.filePath("data.bin"), buffer, size));
    // Reads one byte past size: the 5 data bytes, including the embedded zero, plus the terminator
    // make 6.
    EXPECT_EQ(QByteArray(buffer, size + 1), QByteArray("ab\0cd\0", 6));
    delete[] buffer;
}
