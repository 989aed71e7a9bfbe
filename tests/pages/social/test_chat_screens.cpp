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
#include "pages/social/ZQConn.h"
#include "tests/support/ClickTaker.h"
#include "tests/support/Screens.h"
#include "tests/support/TestText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>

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
    // On a 1024x768 screen, the main window maximised and the chat window
    // at the right: the pop-up stands beside the chat window over the main
    // one, and the X server sends the clicks on it to it: its row opens the
    // conversation (nothing of the list below), its × closes it.
    {
        const QRect small(desk.topLeft(), QSize(1024, 768));
        setWorkAreaForTest(small);
        window.OnMax();
        chat->move(small.right() + 1 - chat->frameGeometry().width(), small.top() + 50);
        ASSERT_TRUE(waitUntil(
            [&] { return chat->frameGeometry().right() == small.right() && window.frameGeometry() == small; }));
        MsgWnd& popup = chat->popup();
        QSignalSpy actions(&popup, &MsgWnd::socialAction);
        const QString chen = u("a0000000-0000-4000-8000-000000000002");
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            // The second from someone whose conversation is not open.
            SocialActionParam message;
            message.kind = 5;
            message.key = round == 0 ? chen : u("a0000000-0000-4000-8000-000000000099");
            message.values = {{u("type"), u("1")},      {u("count"), u("1")},
                              {u("name"), u("陈静")},   {u("msgType"), u("txt")},
                              {u("detail"), u("在吗")}, {u("time"), u("2024-05-01 10:00:00")}};
            popup.addMessage(message);
            popup.showIfHidden();
            ChatDriver rows(popup.webView());
            ASSERT_TRUE(rows.waitFor(u("document.querySelectorAll('#list .prow').length == 1")));
            if (round == 1) {
                // The conversation opened in the first round is the window
                // worked in: the pop-up keeps off it, waiting where the
                // small desktop has no room beside it, and comes once the
                // recruiter turns to the main window.
                QWidget* talk = chat->connection();
                ASSERT_TRUE(waitUntil([&] { return talk->isVisible() && talk->isActiveWindow(); }, 30000));
                EXPECT_TRUE(waitUntil([&] {
                    return isNoticeWaiting(&popup) || !popup.frameGeometry().intersects(talk->frameGeometry());
                }));
                EXPECT_TRUE(windowTakingClickAt(talk->frameGeometry().center()) == talk);
                ASSERT_TRUE(waitUntil([&] {
                    window.activateWindow();
                    return window.isActiveWindow();
                }));
                EXPECT_TRUE(waitUntil([&] { return !isNoticeWaiting(&popup); }));
            }
            EXPECT_TRUE(small.contains(popup.frameGeometry()));
            EXPECT_FALSE(popup.frameGeometry().intersects(chat->frameGeometry()));
            EXPECT_TRUE(popup.frameGeometry().intersects(window.frameGeometry()));
            // (The conversation opened before comes up first, the pop-up then
            // over it.)
            EXPECT_TRUE(waitUntil([&] { return windowTakingClickAt(popup.frameGeometry().center()) == &popup; }));
            const QPoint row = elementOnScreen(popup.webView(), u("#list .prow"));
            EXPECT_TRUE(waitUntil([&] { return windowTakingClickAt(row) == &popup; }))
                << (windowTakingClickAt(row) ? windowTakingClickAt(row)->metaObject()->className() : "nobody");
            if (round == 0) {
                actions.clear();
                EXPECT_EQ(clickAt(row), popup.webView());
                EXPECT_TRUE(waitUntil([&] { return popup.pendingItems().isEmpty() && !popup.isVisible(); }));
                EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [&](const QList<QVariant>& a) {
                    return a.at(0).toUInt() == 8 && a.at(1).toStringList() == QStringList{chen};
                }));
                // The row's conversation comes up once the platform has
                // answered, in front: the next round's window worked in.
                // (Hidden here, it was hidden before it came up or after,
                // as the answer came.)
                ASSERT_TRUE(waitUntil(
                    [&] { return chat->connection()->isVisible() && chat->connection()->isActiveWindow(); }, 30000));
            } else {
                keepScreenshot(QGuiApplication::primaryScreen()
                                   ->grabWindow(0, small.x(), small.y(), small.width(), small.height())
                                   .toImage(),
                               u("chat_popup_1024"));
                auto* close = popup.findChild<QPushButton*>(u("pushButton"));
                ASSERT_NE(close, nullptr);
                const QPoint x = close->mapToGlobal(close->rect().center());
                EXPECT_TRUE(waitUntil([&] { return widgetTakingClickAt(x) == close; }));
                EXPECT_EQ(clickAt(close->mapToGlobal(close->rect().center())), close);
                EXPECT_TRUE(waitUntil([&] { return !popup.isVisible(); }));
            }
        }
        // The chat window further in (where it opens to keep the main
        // window's title buttons in sight): the pop-up keeps the corner, and
        // stands over none of the main window's tool buttons left of it.
        chat->move(small.left() + 300, small.top() + 50);
        ASSERT_TRUE(waitUntil([&] { return chat->frameGeometry().left() == small.left() + 300; }));
        SocialActionParam again;
        again.kind = 5;
        again.key = u("a0000000-0000-4000-8000-000000000098");
        again.values = {{u("type"), u("1")},      {u("count"), u("1")},     {u("name"), u("周杰")},
                        {u("msgType"), u("txt")}, {u("detail"), u("你好")}, {u("time"), u("2024-05-01 10:05:00")}};
        popup.addMessage(again);
        popup.showIfHidden();
        EXPECT_TRUE(waitUntil([&] { return popup.frameGeometry().right() == small.right(); }))
            << popup.frameGeometry().x() << "," << popup.frameGeometry().y();
        EXPECT_LT(popup.frameGeometry().bottom(), small.bottom() - kPopupClearance + 2);
        popup.removeAllOf(again.key);
        popup.hide();
        window.OnMax();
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
