#include "player/MainWindow.h"
#include "player/PlayerWidgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <gtest/gtest.h>

using player::MainWindow;
using player::QProgressBarEx;
using player::StatusWidget;
using player::TitleWidget;

namespace {

bool showsPicture(const NormalButton* button, const char* path)
{
    return button->currentPixmap().toImage() == QPixmap(QString::fromLatin1(path)).toImage();
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class PlayerWidgets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Nothing is played here; no sound or picture leaves the test.
        MainWindow::setVlcArguments({"--aout=adummy", "--vout=vdummy", "--quiet"});
    }
};

} // namespace

// Only the area left of the button strip (the rightmost 90 pixels) drags the
// window or maximises it on a double click.
TEST_F(PlayerWidgets, TitleBarDragAndDoubleClickZones)
{
    QWidget window;
    auto* title = new TitleWidget(&window);
    window.resize(400, 100);
    title->setGeometry(0, 0, 400, 32);
    window.move(100, 100);
    QSignalSpy maximise(title, &TitleWidget::OnMax);

    const struct
    {
        int x;
        bool counts;
    } clicks[] = {{10, true}, {309, true}, {310, false}, {399, false}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.x);
        maximise.clear();
        sendMouse(title, QEvent::MouseButtonDblClick, {c.x, 10}, Qt::LeftButton);
        EXPECT_EQ(maximise.count(), c.counts ? 1 : 0);

        sendMouse(title, QEvent::MouseButtonPress, {c.x, 10}, Qt::LeftButton);
        sendMouse(title, QEvent::MouseMove, {c.x - 5, 20}, Qt::LeftButton);
        sendMouse(title, QEvent::MouseButtonRelease, {c.x - 5, 20}, Qt::NoButton);
        EXPECT_EQ(window.pos(), c.counts ? QPoint(95, 110) : QPoint(100, 100));
        window.move(100, 100);
    }

    // After the release, or without the left button, a move drags nothing.
    sendMouse(title, QEvent::MouseMove, {50, 20}, Qt::LeftButton);
    EXPECT_EQ(window.pos(), QPoint(100, 100));
    sendMouse(title, QEvent::MouseButtonPress, {20, 10}, Qt::LeftButton);
    sendMouse(title, QEvent::MouseMove, {50, 20}, Qt::NoButton);
    EXPECT_EQ(window.pos(), QPoint(100, 100));
}

// The buttons show the picture and tool tip of the state they lead to.
TEST_F(PlayerWidgets, ButtonsFollowTheirState)
{
    StatusWidget status;
    NormalButton* play = status.playButton();
    EXPECT_EQ(status.timeLabel()->text(), QStringLiteral("00:00/00:00"));
    EXPECT_TRUE(showsPicture(play, ":/skin/pause.png"));
    EXPECT_EQ(play->toolTip(), QString::fromUtf8("播放"));
    status.setPlayState(true);
    EXPECT_TRUE(showsPicture(play, ":/skin/pause.png"));
    EXPECT_EQ(play->toolTip(), QString::fromUtf8("暂停"));
    status.setPlayState(false);
    EXPECT_TRUE(showsPicture(play, ":/skin/play.png"));
    EXPECT_EQ(play->toolTip(), QString::fromUtf8("播放"));

    QSignalSpy clicked(&status, &StatusWidget::OnPlay);
    sendMouse(play, QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton);
    sendMouse(play, QEvent::MouseButtonRelease, {3, 3}, Qt::NoButton);
    EXPECT_EQ(clicked.count(), 1);

    TitleWidget title;
    title.setMaxButtonState(true);
    EXPECT_TRUE(showsPicture(title.maxButton(), ":/skin/restore.png"));
    EXPECT_EQ(title.maxButton()->toolTip(), QString::fromUtf8("还原"));
    title.setMaxButtonState(false);
    EXPECT_TRUE(showsPicture(title.maxButton(), ":/skin/max.png"));
    EXPECT_EQ(title.maxButton()->toolTip(), QString::fromUtf8("最大化"));
}

// A click asks for the per cent under the pointer, not clamped; the bar
// itself does not move.
TEST_F(PlayerWidgets, SeekBarAsksForThePlaceUnderThePointer)
{
    QProgressBarEx bar;
    bar.resize(800, 3);
    bar.setRange(0, 100);
    bar.setValue(10);
    QSignalSpy seek(&bar, &QProgressBarEx::gotoProgress);
    const struct
    {
        int x;
        int percent;
    } cases[] = {{400, 50}, {0, 0}, {799, 99}, {-20, -2}, {820, 102}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        seek.clear();
        sendMouse(&bar, QEvent::MouseButtonPress, {c.x, 1}, Qt::LeftButton);
        EXPECT_EQ(seek.count(), 0);
        sendMouse(&bar, QEvent::MouseButtonRelease, {c.x, 1}, Qt::NoButton);
        ASSERT_EQ(seek.count(), 1);
        EXPECT_EQ(seek.at(0).at(0).toInt(), c.percent);
        EXPECT_EQ(bar.value(), 10);
    }
}

TEST_F(PlayerWidgets, ClockText)
{
    const struct
    {
        qint64 ms;
        const char* text;
    } cases[] = {{0, "00:00:00"},       {999, "00:00:00"},     {4000, "00:00:04"},
                 {3723000, "01:02:03"}, {3723999, "01:02:03"}, {360000000, "100:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(MainWindow::clockText(c.ms), QString::fromLatin1(c.text)) << c.ms;
}

// The play area: black for a video, the picture for a sound, the style's
// colour for any other kind.
TEST_F(PlayerWidgets, PlayAreaFollowsTheKind)
{
    const QColor plain = QWidget().palette().color(QPalette::Window);
    const struct
    {
        int kind;
        QColor colour;
        QString style;
    } cases[] = {
        {1, Qt::black, {}},
        {2, plain, QStringLiteral("border-image: url(:/skin/playarea_bk.png)")},
        {3, plain, {}},
        {0, plain, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        MainWindow window(QStringLiteral("/nonexistent/clip.wav"), c.kind);
        EXPECT_EQ(window.playArea()->palette().color(QPalette::Window), c.colour);
        EXPECT_EQ(window.playArea()->styleSheet(), c.style);
        EXPECT_EQ(window.size(), QSize(867, 562));
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8("多媒体播放器"));
        EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    }
}

// Maximising fills the available desktop from (0, 0); restoring goes back to
// the normal size at the place the window had.
TEST_F(PlayerWidgets, MaximiseAndRestore)
{
    MainWindow window(QStringLiteral("/nonexistent/clip.wav"), 2);
    window.move(40, 30);
    window.show();
    window.OnMax();
    EXPECT_TRUE(window.isMaximised());
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    EXPECT_EQ(window.size(), QGuiApplication::primaryScreen()->availableGeometry().size());
    EXPECT_TRUE(showsPicture(window.titleBar()->maxButton(), ":/skin/restore.png"));

    window.OnMax();
    EXPECT_FALSE(window.isMaximised());
    EXPECT_EQ(window.pos(), QPoint(40, 30));
    EXPECT_EQ(window.size(), QSize(867, 562));
    EXPECT_TRUE(showsPicture(window.titleBar()->maxButton(), ":/skin/max.png"));
    EXPECT_EQ(window.playArea()->palette().color(QPalette::Window), QColor(Qt::black));
}
