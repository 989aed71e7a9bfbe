// The chat window in the real main window under a virtual X server, with
// the stand-in server's seed data and file server: the main window's
// friend tool opens it, its panes are painted with the seeded friends and
// groups, and it is kept as a picture under the build tree
// (tests/screenshots/*.png).
#include "tests/pages/PageHarness.h"
#include "tests/pages/social/ChatDriver.h"

#include "app/framework/MainWnd.h"
#include "app/widgets/DesktopLooks.h"
#include "pages/social/ChatMain.h"
#include "tests/support/Screens.h"
#include "tests/support/TestText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

ChatMain* chatWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* chat = qobject_cast<ChatMain*>(w))
            return chat;
    return nullptr;
}

} // namespace

TEST(ChatScreens, TheFriendToolOpensThePaintedChatWindow)
{
    FileServer files;
    ScreenLogin login(&files);
    ASSERT_TRUE(login.open()) << login.error();
    MainWnd& window = login.window();
    ChatMain* chat = chatWindow();
    ASSERT_NE(nullptr, chat);
    EXPECT_FALSE(chat->isVisible());
    // Not maximised, the main window's title buttons stand inside the desktop.
    // Not maximised, at the desktop's right edge: its title buttons stand
    // where the chat window would first go.
    if (window.maximised)
        window.OnMax();
    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    window.move(desk.right() + 1 - window.frameGeometry().width(), desk.top() + 60);
    clickTool(window, "friend");
    ASSERT_TRUE(waitUntil([&] { return chat->isVisible(); }, 60000));

    ChatDriver friends(chat->pane(1));
    ASSERT_TRUE(friends.waitFor(u("document.querySelectorAll('#list .prow').length == 3")));
    ASSERT_TRUE(friends.waitFor(u(kImagesDone)));
    // The title is the user's nickname once the friend pane has loaded, and
    // the name the main window gives the user at its next status refresh,
    // which comes every few seconds: whichever came first, it ends so.
    EXPECT_TRUE(waitUntil([&] { return chat->title() == u("王敏"); }, 60000)) << chat->title().toStdString();
    keep(chat, "chat_main");

    // At 1280x1024 the chat window covers none of the main window's title
    // buttons, and the message pop-up covers no part of the chat window.
    const QRect panel = chat->frameGeometry();
    int buttons = 0;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (b->toolTip() != u("最小化") && b->toolTip() != u("最大化") && b->toolTip() != u("关闭"))
            continue;
        if (!b->isVisible() || b->mapTo(&window, QPoint(0, 0)).y() > 30)
            continue;
        ++buttons;
        const QRect onScreen(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_FALSE(panel.intersects(onScreen)) << b->toolTip().toStdString();
    }
    EXPECT_EQ(3, buttons);
    chat->popup().showPopup(false);
    EXPECT_FALSE(chat->popup().frameGeometry().intersects(panel));
    chat->popup().hide();
    // On a 1024x768 screen no corner is free of both windows: the pop-up
    // stands beside the chat window over the main one and lets the main
    // window take the clicks where it stands.
    {
        const QRect small(desk.topLeft(), QSize(1024, 768));
        setWorkAreaForTest(small);
        window.move(small.topLeft() + QPoint(40, 60));
        chat->move(small.right() + 1 - chat->frameGeometry().width(), small.top() + 50);
        ASSERT_TRUE(waitUntil([&] { return chat->frameGeometry().right() == small.right(); }));
        MsgWnd& popup = chat->popup();
        popup.showPopup(false);
        EXPECT_TRUE(small.contains(popup.frameGeometry()));
        EXPECT_FALSE(popup.frameGeometry().intersects(chat->frameGeometry()));
        EXPECT_TRUE(waitUntil([&] {
            QCoreApplication::processEvents();
            return QApplication::topLevelAt(popup.frameGeometry().center()) == &window;
        }));
        popup.hide();
        setWorkAreaForTest(QRect());
    }

    chat->showGroupList();
    ChatDriver groups(chat->pane(2));
    ASSERT_TRUE(groups.waitFor(u("document.querySelectorAll('#list .prow').length == 1")));
    ASSERT_TRUE(groups.waitFor(u(kImagesDone)));
    // The group's logo, fetched from the file server on the chat page
    // object's thread, shows from its local copy.
    EXPECT_EQ(u("../downloads/temp/upload/group/cg821.png"),
              groups.js(u("document.querySelector('#list .prow img').getAttribute('src')")).toString());
    EXPECT_GT(groups.js(u("document.querySelector('#list .prow img').naturalWidth")).toInt(), 0);
    keepScreenshot(chat->grab().toImage(), u("chat_groups"));
}
