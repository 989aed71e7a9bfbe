// Real playback through libvlc (dummy sound and picture output) of media
// files written by the test, and the player program as the client starts it.
#include "player/MainWindow.h"
#include "player/PlayerWidgets.h"
#include "platform/AppDir.h"
#include "platform/ProcessControl.h"
#include "tests/support/TempAppDir.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using player::MainWindow;

namespace {

// Silence as 8 kHz, 8-bit mono PCM: one byte per sample.
bool writeWav(const QString& path, int seconds)
{
    const quint32 rate = 8000;
    const quint32 bytes = rate * quint32(seconds);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + bytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << rate << quint16(1) << quint16(8);
    out.writeRawData("data", 4);
    out << bytes;
    const QByteArray silence(int(bytes), char(0x80));
    out.writeRawData(silence.constData(), silence.size());
    return out.status() == QDataStream::Ok;
}

// A one-second YUV4MPEG2 clip: ten grey 16x16 frames at 10 frames a second.
bool writeY4m(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray data = "YUV4MPEG2 W16 H16 F10:1 Ip A1:1 C420jpeg\n";
    for (int i = 0; i < 10; ++i) {
        data += "FRAME\n";
        data += QByteArray(16 * 16, char(40 + i * 20)); // luma
        data += QByteArray(2 * 8 * 8, char(128));       // chroma
    }
    return f.write(data) == data.size();
}

struct Sample
{
    QString text;
    int value;
    int maximum;
};

class Playback : public ::testing::Test
{
protected:
    void SetUp() override { MainWindow::setVlcArguments({"--aout=adummy", "--vout=vdummy", "--quiet"}); }

    QString timeText(const MainWindow& w) const { return w.statusBar()->timeLabel()->text(); }

    // Runs the event loop, noting what the window shows, until `done` holds
    // or the deadline passes.
    bool watch(MainWindow& w, const std::function<bool()>& done, int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(50);
            const Sample s{timeText(w), w.seekBar()->value(), w.seekBar()->maximum()};
            if (m_samples.isEmpty() || m_samples.last().text != s.text || m_samples.last().value != s.value)
                m_samples << s;
        }
        return true;
    }

    static bool ended(const MainWindow& w) { return !w.hasPlayer() && !w.isPlaying(); }

    static bool showsPicture(const NormalButton* button, const char* path)
    {
        return button->currentPixmap().toImage() == QPixmap(QString::fromLatin1(path)).toImage();
    }

    QTemporaryDir m_dir;
    QList<Sample> m_samples;
};

const QRegularExpression kTimeText(QStringLiteral(R"(^\d\d:\d\d:\d\d/\d\d:\d\d:\d\d$)"));

} // namespace

// A two-second sound plays to its end: the time text counts up to the total,
// the seek bar runs to a full bar, the button goes back to play, and a click
// plays it again from the start.
TEST_F(Playback, SoundPlaysToTheEndAndAgain)
{
    const QString wav = m_dir.filePath("voice note.wav");
    ASSERT_TRUE(writeWav(wav, 2));
    MainWindow w(wav, 2);
    w.show();
    EXPECT_TRUE(w.isPlaying());
    EXPECT_TRUE(showsPicture(w.statusBar()->playButton(), ":/skin/pause.png"));

    ASSERT_TRUE(watch(
        w, [&] { return ended(w); }, 30000))
        << timeText(w).toStdString();
    bool midway = false;
    for (const Sample& s : m_samples) {
        EXPECT_TRUE(kTimeText.match(s.text).hasMatch()) << s.text.toStdString();
        if (s.text.endsWith(QLatin1String("/00:00:02")) && s.text != "00:00:02/00:00:02") {
            midway = true;
            EXPECT_EQ(s.maximum, 2000);
            EXPECT_GE(s.value, 0);
            EXPECT_LT(s.value, 2000);
        }
    }
    EXPECT_TRUE(midway) << "no time text while playing";
    EXPECT_EQ(timeText(w), QStringLiteral("00:00:02/00:00:02"));
    EXPECT_EQ(w.seekBar()->maximum(), 2000);
    EXPECT_EQ(w.seekBar()->value(), 2000);
    EXPECT_TRUE(showsPicture(w.statusBar()->playButton(), ":/skin/play.png"));
    EXPECT_EQ(w.statusBar()->playButton()->toolTip(), QString::fromUtf8("播放"));

    // Once more from the start.
    w.OnPlay();
    EXPECT_TRUE(w.isPlaying());
    EXPECT_TRUE(w.hasPlayer());
    m_samples.clear();
    ASSERT_TRUE(watch(
        w, [&] { return ended(w); }, 30000));
    ASSERT_FALSE(m_samples.isEmpty());
    EXPECT_NE(m_samples.first().text, QStringLiteral("00:00:02/00:00:02"));
    EXPECT_EQ(timeText(w), QStringLiteral("00:00:02/00:00:02"));
}

// A one-second video in the black play area plays to its end.
TEST_F(Playback, VideoPlaysToTheEnd)
{
    const QString clip = m_dir.filePath("clip.y4m");
    ASSERT_TRUE(writeY4m(clip));
    MainWindow w(clip, 1);
    w.show();
    EXPECT_EQ(w.playArea()->palette().color(QPalette::Window), QColor(Qt::black));
    ASSERT_TRUE(watch(
        w, [&] { return ended(w); }, 30000))
        << timeText(w).toStdString();
    EXPECT_EQ(timeText(w), QStringLiteral("00:00:01/00:00:01"));
    EXPECT_EQ(w.seekBar()->value(), w.seekBar()->maximum());
    EXPECT_EQ(w.seekBar()->maximum(), 1000);
}

// While paused the display stands still, a seek included; on resume the
// playback goes on from the new place: a minute-long sound, sought to 90 per
// cent, ends well before a minute has passed.
TEST_F(Playback, SeekWhilePausedGoesOnFromThereOnResume)
{
    const QString wav = m_dir.filePath("interview.wav");
    ASSERT_TRUE(writeWav(wav, 60));
    MainWindow w(wav, 2);
    w.show();
    ASSERT_TRUE(watch(
        w, [&] { return w.seekBar()->maximum() == 60000; }, 20000));

    w.OnPlay();
    EXPECT_FALSE(w.isPlaying());
    EXPECT_TRUE(w.hasPlayer());
    EXPECT_TRUE(showsPicture(w.statusBar()->playButton(), ":/skin/play.png"));
    const QString pausedText = timeText(w);
    const int pausedValue = w.seekBar()->value();
    w.OnProgress(90);
    QTest::qWait(1200);
    EXPECT_EQ(timeText(w), pausedText);
    EXPECT_EQ(w.seekBar()->value(), pausedValue);

    w.OnPlay();
    EXPECT_TRUE(w.isPlaying());
    m_samples.clear();
    ASSERT_TRUE(watch(
        w, [&] { return ended(w); }, 40000))
        << timeText(w).toStdString();
    // The first time shown after the resume is already past the seek target.
    QString resumed;
    for (const Sample& s : m_samples) {
        if (s.text != pausedText) {
            resumed = s.text;
            break;
        }
    }
    EXPECT_GE(resumed.left(8), QStringLiteral("00:00:53")) << resumed.toStdString();
    EXPECT_EQ(timeText(w), QStringLiteral("00:01:00/00:01:00"));
}

// A file that is gone, or bytes that are no media, end the playback with a
// message in place of the time text instead of standing at zero for ever; a
// click on play tries again and says so again.
TEST_F(Playback, MediaThatCannotBePlayedSaysSo)
{
    const QString gone = QString::fromUtf8("无法播放:文件不存在");
    const QString damaged = QString::fromUtf8("无法播放:文件已损坏或不是音频、视频文件");
    const struct
    {
        const char* name;
        QByteArray bytes; // null: no file
        int kind;
        QString said;
    } cases[] = {
        {"gone.wav", QByteArray(), 2, gone},
        {"resume.mp4", QByteArray("Curriculum vitae\r\nName: Li Lei\r\n").repeated(200), 1, damaged},
        {"cut.wav", QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16), 2, damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.filePath(QString::fromLatin1(c.name));
        if (!c.bytes.isNull()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(c.bytes), c.bytes.size());
        }
        MainWindow w(path, c.kind);
        w.show();
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_TRUE(watch(
                w, [&] { return ended(w); }, 20000))
                << timeText(w).toStdString();
            EXPECT_EQ(timeText(w), c.said);
            EXPECT_TRUE(showsPicture(w.statusBar()->playButton(), ":/skin/play.png"));
            w.OnPlay();
        }
    }
}

// The program as the client starts it (location, kind, caller tag) keeps
// its window open until it is stopped; without arguments it ends at once.
TEST(PlayerProgram, RunsUntilStoppedAsTheClientStartsIt)
{
    TempAppDir::buildAppDir();
    platform::setAppDirOverride(TempAppDir::buildAppDir());
    qint64 pid = 0;
    ASSERT_TRUE(platform::startDetached(
        QStringLiteral("vidra_Player"),
        {QStringLiteral("/nonexistent/clip.wav"), QStringLiteral("2"), QStringLiteral("quorlent")}, QString(), &pid));
    QDeadlineTimer deadline(10000);
    while (!platform::runningProcesses(QStringLiteral("vidra_Player")).contains(pid) && !deadline.hasExpired())
        QTest::qWait(20);
    QTest::qWait(500);
    EXPECT_TRUE(platform::runningProcesses(QStringLiteral("vidra_Player")).contains(pid));
    EXPECT_TRUE(platform::stopProgram(QStringLiteral("vidra_Player")));
    EXPECT_TRUE(platform::runningProcesses(QStringLiteral("vidra_Player")).isEmpty());

    EXPECT_EQ(platform::runAndWait(QStringLiteral("vidra_Player"), {}, 20000), 0);
    platform::setAppDirOverride(QString());
}
