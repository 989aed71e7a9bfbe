// The media player and the print tool as the pages start them: stand-in
// programs in a temporary application folder record their arguments.
#include "app/framework/FileActions.h"
#include "platform/ProcessControl.h"
#include "StandinRecord.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/TestText.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class FileActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standin::install(u(QK_STANDIN_V1), player()));
        ASSERT_TRUE(standin::install(u(QK_STANDIN_V1), tool()));
    }
    void TearDown() override
    {
        QFile::remove(player() + u(".stay"));
        platform::stopProgram(u("vidra_Player"), 1000, 2000); // this folder's only
        platform::stopProgram(u("tool"), 1000, 2000);
    }
    QString player() const { return app.filePath(u("vidra_Player")); }
    QString tool() const { return app.filePath(u("tool")); }

    TempAppDir app;
};

} // namespace

// A running player is stopped before the new one starts with the location,
// the kind and the caller tag; without one the player simply starts.
TEST_F(FileActions, PlayMediaReplacesTheRunningPlayer)
{
    standin::touch(player() + u(".stay"));
    playMedia(2, u("/tmp/a b/voice's.mp3"));
    QStringList started = standin::waitForRecords(player(), 1);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(standin::argumentsOf(started[0]), (QStringList{u("/tmp/a b/voice's.mp3"), u("2"), u("quorlent")}));
    const qint64 old = standin::pidOf(started[0]);
    ASSERT_TRUE(standin::alive(old));

    // Both players would stay; only the new one runs, so the old one was
    // stopped before the new one started.
    playMedia(1, u("http://files.example/v.mp4"));
    started = standin::waitForRecords(player(), 2);
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(standin::argumentsOf(started[1]), (QStringList{u("http://files.example/v.mp4"), u("1"), u("quorlent")}));
    EXPECT_TRUE(standin::goneSoon(old));
    EXPECT_EQ(platform::runningProcesses(u("vidra_Player")), QList<qint64>{standin::pidOf(started[1])});
}

// Only an existing file goes to the print tool, as one argument whatever
// its name holds.
TEST_F(FileActions, PrintFileHandsOnlyExistingFilesToTheTool)
{
    const QString gone = app.filePath(u("gone.pdf"));
    const QString doc = app.filePath(u("简历 $(x); 'a'.doc"));
    ASSERT_TRUE(app.writeFile(u("简历 $(x); 'a'.doc"), QByteArray("doc")));

    EXPECT_FALSE(printFile(gone));
    EXPECT_TRUE(printFile(doc));
    const QStringList started = standin::waitForRecords(tool(), 1);
    ASSERT_EQ(started.size(), 1); // the missing file started nothing
    EXPECT_EQ(standin::argumentsOf(started[0]), (QStringList{u("Print"), doc}));
}
