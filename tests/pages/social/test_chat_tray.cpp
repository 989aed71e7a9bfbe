// The chat window's tray notice, driven by the social actions that start
// and stop it and by its timers' ticks (sent directly, so nothing here
// depends on how fast the machine is).
#include "tests/pages/PageHarness.h"

#include "pages/social/ChatMain.h"
#include "pages/social/MsgWnd.h"
#include "convert/RecordText.h"
#include "tests/support/TestText.h"

#include <QIcon>
#include <QImage>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QLabel>
#include <QTextDocument>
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

namespace {

SocialActionParam chatItem(const char* id, const char* name, const char* time, const char* text)
{
    SocialActionParam item;
    item.kind = 5;
    item.key = u(id);
    item.values[u("time")] = u(time);
    item.values[u("detail")] = u(text);
    item.values[u("type")] = u("1");
    item.values[u("count")] = u("1");
    item.values[u("name")] = u(name);
    item.values[u("msgType")] = u("txt");
    return item;
}

QStringList keys(const MsgWnd& popup)
{
    QStringList out;
    for (const SocialActionParam& item : popup.pendingItems())
        out << item.key;
    return out;
}

} // namespace

TEST(ChatPopup, AMergedMessageTakesItsPlaceByTimeForTheTrayAndTheDoubleClick)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    ChatMain window(nullptr);
    MsgWnd& popup = window.popup();
    QStringList opened;
    QObject::connect(&popup, &MsgWnd::socialAction, [&](quint32 kind, const QStringList& args) {
        if (kind == 8)
            opened << args.value(0);
    });

    popup.addMessage(chatItem("alice", "艾丽", "2024-05-01 10:00:00", "第一条"));
    popup.addMessage(chatItem("bob", "鲍勃", "2024-05-01 10:01:00", "你好"));
    // A friend request in between: a child pop-up of its own.
    SocialActionParam request;
    request.kind = 3;
    request.key = u("carol");
    request.values[u("name")] = u("卡罗");
    popup.addMessage(request);
    popup.addMessage(chatItem("alice", "艾丽", "2024-05-01 10:02:00", "第二条"));

    // Alice's row merged and moved after Bob's: newest last.
    EXPECT_EQ((QStringList{u("carol"), u("bob"), u("alice")}), keys(popup));
    EXPECT_EQ(u("2"), popup.pendingItems().last().values.value(u("count")));
    EXPECT_EQ(u("第二条"), popup.pendingItems().last().values.value(u("detail")));
    // Each child pop-up knows its row after the moves.
    for (int i = 0; i < popup.pendingItems().size(); ++i) {
        if (auto* child = qobject_cast<MsgWnd*>(popup.pendingItems().at(i).view.data())) {
            EXPECT_EQ(i, child->itemIndex());
        }
    }
    // The tray names the newest sender, and a double click opens her.
    EXPECT_EQ(u("您收到来自 艾丽 的消息!"), window.tray()->toolTip());
    popup.openNewest();
    EXPECT_EQ(QStringList{u("alice")}, opened);
    EXPECT_EQ((QStringList{u("carol"), u("bob")}), keys(popup));

    // Each pop-up names itself in its title band.
    for (MsgWnd* shown : {&popup, qobject_cast<MsgWnd*>(popup.pendingItems().first().view.data())}) {
        ASSERT_NE(nullptr, shown);
        auto* caption = shown->findChild<QLabel*>(u("label"));
        ASSERT_NE(nullptr, caption);
        EXPECT_EQ(u("消息"), caption->text());
    }

    // Closing the request's own pop-up removes its row, not another.
    auto* child = qobject_cast<MsgWnd*>(popup.pendingItems().first().view.data());
    ASSERT_NE(nullptr, child);
    child->OnClose();
    EXPECT_EQ(QStringList{u("bob")}, keys(popup));
}

// The chat object keeps a sender's and a group's name as record text: the
// tray names them as written, never with the escapes.
TEST(ChatPopup, TheTrayNamesTheSenderAndTheGroupAsWritten)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    ChatMain window(nullptr);
    const QString sender = u("O'Neil & <Co>");
    const QString group = u("\"猎头\" & 伙伴");
    SocialActionParam person = chatItem("oneil", "", "2024-05-01 10:00:00", "你好");
    person.values[u("name")] = QString::fromStdString(toRecordText(sender));
    window.popup().addMessage(person);
    EXPECT_EQ(u("您收到来自 %1 的消息!").arg(sender).toStdString(), window.tray()->toolTip().toStdString());

    SocialActionParam inGroup = chatItem("171006120000999", "", "2024-05-01 10:01:00", "大家好");
    inGroup.values[u("type")] = u("2");
    inGroup.values[u("name")] = QString::fromStdString(toRecordText(sender));
    inGroup.values[u("groupname")] = QString::fromStdString(toRecordText(group));
    window.popup().addMessage(inGroup);
    EXPECT_EQ(u("您收到来自群 %1 的消息!").arg(group).toStdString(), window.tray()->toolTip().toStdString());
}

// A tool tip takes what looks like markup for markup: a sender's or a
// group's name that does shows in the tray as written all the same.
TEST(ChatPopup, TheTrayShowsANameThatLooksLikeMarkupAsWritten)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    ChatMain window(nullptr);
    const QString hostile[] = {u("<img src=x onerror=document.title='pwn'>"), u("<b>老板</b>"), u("a &lt; b &amp; c"),
                               u("<a href=\"javascript:alert(1)\">点我</a>"), u("\u202e<i>名</i> 😀")};
    int n = 0;
    for (const QString& name : hostile) {
        for (const bool group : {false, true}) {
            SocialActionParam item = chatItem("", "", "", "你好");
            // A sender or group of its own each time: nothing merges.
            item.key = (group ? u("17100612000099%1") : u("mallory%1")).arg(n);
            item.values[u("name")] = QString::fromStdString(toRecordText(name));
            if (group) {
                item.values[u("type")] = u("2");
                item.values[u("groupname")] = QString::fromStdString(toRecordText(name));
            }
            item.values[u("time")] = u("2024-05-01 10:%1:00").arg(++n, 2, 10, QLatin1Char('0'));
            window.popup().addMessage(item);
            const QString expected = (group ? u("您收到来自群 %1 的消息!") : u("您收到来自 %1 的消息!")).arg(name);
            // Read as a tool tip reads its text.
            const QString tip = window.tray()->toolTip();
            QTextDocument shown;
            if (Qt::mightBeRichText(tip))
                shown.setHtml(tip);
            else
                shown.setPlainText(tip);
            EXPECT_EQ(expected.toStdString(), shown.toPlainText().toStdString()) << tip.toStdString();
        }
    }
}
