// Files that hold personal data are their owner's alone: the client's
// database (with the journals beside it) and its log, the stand-in's
// database, each 0600, and the folders that hold them 0700; a shared folder
// such as /tmp is left as it is.
#include "app/LogModule.h"
#include "data/localdb/LocalDbOpt.h"
#include "platform/PrivateFiles.h"
#include "StandinProcess.h"
#include "tests/support/TempAppDir.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

int modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

void setMode(const QString& path, int mode)
{
    ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), mode_t(mode))) << path.toStdString();
}

} // namespace

TEST(PrivateFiles, TheClientsDatabaseItsJournalsAndTheirFolder)
{
    TempAppDir app;
    ASSERT_TRUE(app.copyFromBuild(QStringLiteral("qk_db_local.db")));
    const QString db = app.filePath(QStringLiteral("qk_db_local.db"));
    // As a copy of the build, or an older client, left them.
    setMode(db, 0644);
    setMode(app.path(), 0755);
    {
        LocalDbOpt local;
        ASSERT_TRUE(local.open(QStringLiteral("1.0")));
        // A write: the engine makes its write-ahead log and shared memory.
        ASSERT_TRUE(local.savePersonCfg(QStringLiteral("h-1"), QStringLiteral("k"), QStringLiteral("v")));
        for (const char* file : {"qk_db_local.db", "qk_db_local.db-wal", "qk_db_local.db-shm"}) {
            ASSERT_TRUE(QFileInfo::exists(app.filePath(QLatin1String(file)))) << file;
            EXPECT_EQ(0600, modeOf(app.filePath(QLatin1String(file)))) << file;
        }
        EXPECT_EQ(0700, modeOf(app.path()));
    }
}

TEST(PrivateFiles, TheClientsLogAndItsFolder)
{
    TempAppDir app;
    const QDate d = QDate::currentDate();
    const QString name = QStringLiteral("log/%1-%2-%3.txt").arg(d.year()).arg(d.month()).arg(d.day());
    // Today's log of an older start, readable by all.
    ASSERT_TRUE(app.writeFile(name, "2024-1-1 0-0-0:before\n"));
    setMode(app.filePath(name), 0644);
    setMode(app.filePath(QStringLiteral("log")), 0755);
    LogModule log;
    ASSERT_TRUE(log.write(QStringLiteral("登录: hr_demo")));
    EXPECT_EQ(0600, modeOf(app.filePath(name)));
    EXPECT_EQ(0700, modeOf(app.filePath(QStringLiteral("log"))));

    // A new day's file is made private from the start.
    QFile::remove(app.filePath(name));
    LogModule fresh;
    ASSERT_TRUE(fresh.write(QStringLiteral("x")));
    EXPECT_EQ(0600, modeOf(app.filePath(name)));
}

TEST(PrivateFiles, TheStandinsDatabase)
{
    qk::test::StandinProcess server;
    ASSERT_TRUE(server.ok()) << server.errorOutput().constData();
    for (const char* companion : {"", "-wal", "-shm"}) {
        const QString file = server.databasePath() + QLatin1String(companion);
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        EXPECT_EQ(0600, modeOf(file)) << file.toStdString();
    }
}

TEST(PrivateFiles, FoldersOfOthersAreLeftAlone)
{
    QTemporaryDir dir;
    const QString shared = dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    setMode(shared, 01777);
    EXPECT_FALSE(platform::makePrivateFolder(shared));
    EXPECT_EQ(01777, modeOf(shared));
    // A link is not followed to make its target private.
    const QString target = dir.filePath(QStringLiteral("target.db"));
    ASSERT_TRUE(platform::createPrivateFile(target));
    setMode(target, 0644);
    ASSERT_TRUE(QFile::link(target, dir.filePath(QStringLiteral("link.db"))));
    EXPECT_FALSE(platform::makePrivateFile(dir.filePath(QStringLiteral("link.db"))));
    EXPECT_EQ(0644, modeOf(target));
}
