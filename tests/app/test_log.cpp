/*
 * Writes log entries in a temporary app folder and reads the file back to pin its dated name, the
 * prefix of each entry, appending and locking. TempAppDir is made before LogModule in each test,
 * because the module settles its folder and path when it is constructed.
 */
#include "app/LogModule.h"
#include "tests/support/TempAppDir.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <vector>

namespace {

QString todaysLogName()
{
    // Month and day are not zero padded, so 5 March 2024 gives log/2024-3-5.txt.
    const QDate d = QDate::currentDate();
    return QString("log/%1-%2-%3.txt").arg(d.year()).arg(d.month()).arg(d.day());
}

// Drops the empty piece after the final newline, so the list size equals the number of lines. A
// file that cannot be opened gives an empty list.
QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    QStringList lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

const QRegularExpression kPrefix("^\\d{4}-\\d{1,2}-\\d{1,2} \\d{1,2}-\\d{1,2}-\\d{1,2}:");

} // namespace

TEST(LogModule, CreatesFolderAndFileNamedAfterStartDate)
{
    TempAppDir dir;
    QDir(dir.filePath("log")).removeRecursively();

    LogModule log;
    EXPECT_TRUE(QDir(dir.filePath("log")).exists());
    EXPECT_EQ(log.path(), dir.filePath(todaysLogName()));
    // Construction makes the folder but not the file; the first write creates it.
    EXPECT_FALSE(QFile::exists(log.path()));

    ASSERT_TRUE(log.write(QString::fromUtf8("read html cfg fail 中文")));
    const QStringList lines = readLines(log.path());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(kPrefix.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QString::fromUtf8(":read html cfg fail 中文")));
}

TEST(LogModule, SecondStartAppendsAndMultiLineTextKeepsOnePrefix)
{
    TempAppDir dir;
    {
        LogModule first;
        ASSERT_TRUE(first.write("one"));
    }
    LogModule second;
    ASSERT_TRUE(second.write("two\nthree"));
    const QStringList lines = readLines(second.path());
    // One line from the first module plus two from the second entry, whose inner newline is kept.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(":one"));
    EXPECT_TRUE(lines[1].endsWith(":two"));
    EXPECT_EQ(lines[2], "three");
    EXPECT_TRUE(kPrefix.match(lines[1]).hasMatch());
}

TEST(LogModule, UnopenableFileReportsFalse)
{
    TempAppDir dir;
    LogModule log;
    // A folder where the file should be cannot be opened for writing, even
    // for root.
    ASSERT_TRUE(QDir().mkpath(log.path()));
    EXPECT_FALSE(log.write("lost"));
}

TEST(LogModule, ConcurrentWritersNeverInterleave)
{
    TempAppDir dir;
    LogModule log;
    const int kThreads = 8;
    const int kLines = 200;
    std::vector<QThread*> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.push_back(QThread::create([&log, t] {
            for (int i = 0; i < kLines; ++i)
                log.write(QString("thread %1 line %2 ").arg(t).arg(i) + QString(50, QChar('x')));
        }));
        threads.back()->start();
    }
    for (QThread* th : threads) {
        th->wait();
        delete th;
    }
    const QStringList lines = readLines(log.path());
    ASSERT_EQ(lines.size(), kThreads * kLines);
    // Anchored at both ends, so a torn or merged line fails even if the total of 8 * 200 = 1600
    // lines is right.
    const QRegularExpression whole("^\\d{4}-\\d{1,2}-\\d{1,2} \\d{1,2}-\\d{1,2}-\\d{1,2}:thread \\d line \\d+ x{50}$");
    for (const QString& line : lines)
        ASSERT_TRUE(whole.match(line).hasMatch()) << line.toStdString();
}
