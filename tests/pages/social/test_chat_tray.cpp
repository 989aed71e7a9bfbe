// The chat window's tray notice, driven by the social actions that start
// and stop it and by its timers' ticks (sent directly, so nothing here
// depends on how fast the machine is).
#include "tests/pages/PageHarness.h"

#include "pages/social/ChatMain.h"
#include "pages/social/MsgWnd.h"
#include "tests/support/TestText.h"

#include <QIcon>
#include <QImage>
#include <QSystemTrayIcon>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

// One tick of a timer, as if its interval had passed.
void tick(QTimer& timer)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(&timer, "timeout"));
}

QImage shown(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

} // namespace

TEST(ChatTray, TheNoticeBlinksOnItsTimerAndKind14EndsIt)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    ChatMain window(nullptr);
    QSystemTrayIcon* tray = window.tray();
    QTimer& blink = window.trayBlinkTimer();
    QTimer& mouse = window.trayMouseTimer();
    EXPECT_FALSE(tray->isVisible());
    EXPECT_FALSE(blink.isActive());
    EXPECT_FALSE(mouse.isActive());

    const QString picture = u(":/img/toolBtn7.png");
    ASSERT_FALSE(shown(QIcon(picture)).isNull());
    emit window.socialAction(13, {picture, u("新消息")});
    EXPECT_TRUE(blink.isActive());
    EXPECT_EQ(500, blink.interval());
    EXPECT_TRUE(mouse.isActive());
    EXPECT_EQ(100, mouse.interval());
    EXPECT_EQ(u("新消息"), tray->toolTip());

    // Each blink shows the icon and flips it between empty and the picture.
    tick(blink);
    EXPECT_TRUE(tray->isVisible());
    const QIcon first = tray->icon();
    tick(blink);
    const QIcon second = tray->icon();
    EXPECT_NE(first.isNull(), second.isNull());
    EXPECT_EQ(shown(QIcon(picture)), shown(first.isNull() ? second : first));
    tick(blink);
    EXPECT_EQ(first.isNull(), tray->icon().isNull());
    EXPECT_TRUE(tray->isVisible());

    // The cursor is not on the icon: the check goes on and the pop-up
    // stays hidden.
    tick(mouse);
    EXPECT_TRUE(mouse.isActive());
    EXPECT_FALSE(window.popup().isVisible());

    // Kind 14 hides the icon and stops both timers.
    emit window.socialAction(14, {});
    EXPECT_FALSE(tray->isVisible());
    EXPECT_FALSE(blink.isActive());
    EXPECT_FALSE(mouse.isActive());

    // The next notice goes on from the phase the last one ended in.
    const bool lastEmpty = tray->icon().isNull();
    emit window.socialAction(13, {picture, u("另一条")});
    EXPECT_EQ(u("另一条"), tray->toolTip());
    EXPECT_TRUE(blink.isActive());
    tick(blink);
    EXPECT_NE(lastEmpty, tray->icon().isNull());
    emit window.socialAction(14, {});
    EXPECT_FALSE(tray->isVisible());
}
