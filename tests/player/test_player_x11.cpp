// Under a real X server the video is drawn into the play area's window.
#include "player/MainWindow.h"
#include "player/PlayerWidgets.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using player::MainWindow;

TEST(PlayerOnX11, VideoIsDrawnIntoThePlayArea)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Sound goes nowhere; the picture takes the normal road.
    MainWindow::setVlcArguments({"--aout=adummy", "--quiet"});

    // Three seconds of a light grey picture.
    QTemporaryDir dir;
    const QString clip = dir.filePath("grey.y4m");
    QByteArray data = "YUV4MPEG2 W64 H48 F10:1 Ip A1:1 C420jpeg\n";
    for (int i = 0; i < 30; ++i)
        data += "FRAME\n" + QByteArray(64 * 48, char(200)) + QByteArray(2 * 32 * 24, char(128));
    QFile f(clip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();

    MainWindow w(clip, 1);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QDeadlineTimer deadline(20000);
    while (w.seekBar()->value() < 1000 && w.hasPlayer() && !deadline.hasExpired())
        QTest::qWait(50);
    ASSERT_TRUE(w.hasPlayer()) << "ended before a picture was seen";

    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(w.playArea()->winId()).toImage();
    ASSERT_FALSE(shot.isNull());
    const QColor middle = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    EXPECT_GT(middle.lightness(), 150) << "play area shows " << middle.name().toStdString();
}
