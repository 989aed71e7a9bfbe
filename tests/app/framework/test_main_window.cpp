// The main window after an offline login, in a real X server: built by the
// same start-up steps as the program, shown only once its follow-up work is
// done, and painted (its screenshot is not blank).
#include "FrameworkTestSupport.h"

#include "app/framework/DesktopOpen.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/MainViewWidget.h"
#include "app/framework/MainWnd.h"
#include "app/framework/SysMsgWnd.h"
#include "pages/PageFactory.h"
#include "pages/social/MsgWnd.h"
#include "app/framework/LoginWnd.h"
#include "app/widgets/DesktopLooks.h"
#include "app/widgets/IconButton.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/StatusWidget.h"
#include "app/widgets/ToolTips.h"
#include "app/widgets/ToolWidget.h"
#include "app/widgets/UpdateW.h"
#include "app/widgets/WidgetResources.h"
#include "convert/LoginUserRecord.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/LocalDbOpt.h"
#include "tests/support/ClickTaker.h"
#include "tests/support/TestText.h"

#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTextDocument>
#include <QWebFrame>
#include <QWebView>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace qk::test;

namespace {
// Counts the paint events of a window itself and of the widgets in the
// parts it watches.
struct PaintCounter : QObject
{
    QWidget* window = nullptr;
    QList<QWidget*> parts;
    int paints = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint)
            return false;
        if (o == window)
            ++paints;
        for (QWidget* w : parts)
            if (o == w || (o->isWidgetType() && w->isAncestorOf(static_cast<QWidget*>(o))))
                ++paints;
        return false;
    }
};

// The header's three texts when the window is shown.
struct HeaderAtShow : QObject
{
    MainWnd* window = nullptr;
    QStringList texts;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == window && e->type() == QEvent::Show && texts.isEmpty() && window->toolBar) {
            AccountInfoWidget* panel = window->toolBar->accountPanel();
            texts << panel->baseInfoButton()->textLabel()->text() << panel->balanceButton()->textLabel()->text()
                  << panel->messageButton()->textLabel()->text();
        }
        return false;
    }
};

int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

// The pager's height as the shared stylesheet makes it, measured in a page
// the main view shows; 0 when none shows.
int pagerHeightIn(MainWnd& window)
{
    for (QWebView* v : window.mainView->findChildren<QWebView*>()) {
        if (!v->isVisible())
            continue;
        return v->page()
            ->mainFrame()
            ->evaluateJavaScript(QStringLiteral("(function () { var d = document.createElement('div'); "
                                                "d.className = 'pager'; document.body.appendChild(d); "
                                                "var h = d.offsetHeight; d.parentNode.removeChild(d); "
                                                "return h; })()"))
            .toInt();
    }
    return 0;
}
} // namespace

TEST(MainWindow, ShowsAfterTheLoginsFollowUpWorkAndIsPainted)
{
    initWidgetResources();
    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild(u("ini/ui.xml")));
    ASSERT_TRUE(dir.copyFromBuild(u("html")));
    ASSERT_TRUE(dir.copyFromBuild(u("qk_db_local.db")));
    // The version the launcher recorded when it laid the last release.
    ASSERT_TRUE(dir.writeFile(u("ini/system.ini"), "version=1.0.5.3\n"));
    installPageFactory();
    AppContext& ctx = AppContext::instance();
    ASSERT_TRUE(ctx.init());

    // An account an earlier online login kept, logged in offline as the
    // login window does.
    {
        UserRecord kept;
        kept.id = "1";
        kept.accountName = "hr_offline";
        kept.password = "pw-offline";
        kept.enabled = true;
        kept.userId = "hr-1";
        kept.userInfoVo.id = "hr-1";
        kept.userInfoVo.name = "王敏";
        kept.userInfoVo.userType = "1";
        DataCenterOpt* dc = DataCenterOpt::instance();
        ASSERT_TRUE(dc->localDb().saveAccountInfo(kept, 3));
        ASSERT_TRUE(dc->localDb().saveUserInfo(kept.userInfoVo, 3));
        dc->setLoginMode(LoginModeOffline);
        QString message;
        ASSERT_EQ(0, dc->login(u("hr_offline"), u("pw-offline"), message)) << message.toStdString();
    }
    UpdateW::Seam::queueAnswer(0);  // no update
    LoginWnd::Seam::queueAnswer(4); // offline login
    HeaderAtShow header;
    qApp->installEventFilter(&header);
    MainWnd window(nullptr);
    header.window = &window;
    ASSERT_EQ(window.exitCode, -1);
    EXPECT_TRUE(window.loggedIn);
    // Hidden until the company job's completion has run on this thread.
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }));
    EXPECT_TRUE(window.companyLoaded);
    EXPECT_EQ(window.size(), QSize(935, 650));
    // The status bar names the installed version, not what a server says.
    EXPECT_EQ(window.statusBar->versionLabel()->text(), u("版本号:1.0.5.3"));
    ASSERT_NE(window.syncDialog, nullptr);
    EXPECT_FALSE(window.syncDialog->isVisible()); // offline: never brought up
    // The header's message count is the platform's: offline it is not
    // known, never 0.
    ASSERT_NE(window.toolBar, nullptr);
    QLabel* messages = window.toolBar->accountPanel()->messageButton()->textLabel();
    EXPECT_TRUE(waitUntil([&] { return messages->text() == u("-"); })) << messages->text().toStdString();
    // The header names the account from the moment the window shows, not
    // from the first status refresh on.
    qApp->removeEventFilter(&header);
    // Offline the credits are those of the last online login, and say so.
    EXPECT_EQ(header.texts, (QStringList{u("王敏"), u("0.00(上次)"), u("-")}));
    QLabel* credits = window.toolBar->accountPanel()->balanceButton()->textLabel();
    EXPECT_TRUE(waitUntil([&] { return credits->text() == u("0.00(上次)"); })) << credits->text().toStdString();
    EXPECT_EQ(credits->toolTip(), u("离线模式：资源点为上次在线登录时的数据"));

    // A status refresh that brings nothing new paints nothing (it comes
    // every few seconds while the client stands idle).
    {
        // After the first refresh, once the pages are there.
        ASSERT_TRUE(waitUntil([&] { return window.shownMsgCount == u("-"); }));
        PaintCounter counter;
        counter.window = &window;
        counter.parts = {window.toolBar, window.statusBar};
        waitUntil([] { return false; }, 1000);
        qApp->installEventFilter(&counter);
        for (int i = 0; i < 2; ++i) {
            window.refreshStatus(1, u("王敏"), u("0.00(上次)"), u("-"), QString());
            waitUntil([] { return false; }, 300);
        }
        qApp->removeEventFilter(&counter);
        EXPECT_EQ(counter.paints, 0);
    }
    // A longer figure shows whole, in the panel.
    {
        const QString longer = u("500.00(上次)");
        window.refreshStatus(1, u("王敏"), longer, u("-"), QString());
        IconButton* balance = window.toolBar->accountPanel()->balanceButton();
        const QWidget* panel = window.toolBar->accountPanel();
        EXPECT_GE(balance->width(), balance->iconLabel()->width() + credits->fontMetrics().horizontalAdvance(longer));
        EXPECT_TRUE(waitUntil([&] {
            return credits->text() != longer
                   || (credits->width() >= credits->fontMetrics().horizontalAdvance(longer)
                       && balance->geometry().right() < panel->width());
        })) << credits->width()
            << " " << panel->width();
        window.refreshStatus(1, u("王敏"), u("0.00(上次)"), u("-"), QString());
    }

    // A page that changed the header's figures (a message read) has them
    // read again at once, not at the next periodic read.
    // The periodic read an hour away: the next read after this one waits.
    QSignalSpy status(&window, &MainWnd::refreshStatus_s);
    window.statusIntervalMs = 3600 * 1000;
    ASSERT_TRUE(waitUntil([&] { return status.count() > 0; }, 30000));
    ASSERT_TRUE(waitUntil([&] { return window.statusTimer != 0; }, 30000));
    status.clear();
    window.ObjMsg(OM_RefreshStatus);
    EXPECT_TRUE(waitUntil([&] { return status.count() > 0; }, 30000));
    EXPECT_EQ(u("-"), messages->text());
    window.statusIntervalMs = 6000;

    // Maximise and restore: back to the old place at the normal size.
    window.move(20, 30);
    const QPoint before = window.pos();
    window.OnMax();
    EXPECT_TRUE(ctx.maximized.load());
    // Kept for the next login, which starts the client anew.
    EXPECT_EQ(u("1"), DataCenterOpt::instance()->getPersonalConfig(u("mainWindowMaximized")));
    window.resize(500, 400);
    window.OnMax();
    EXPECT_FALSE(ctx.maximized.load());
    EXPECT_EQ(u("0"), DataCenterOpt::instance()->getPersonalConfig(u("mainWindowMaximized")));
    EXPECT_EQ(window.size(), QSize(935, 650));
    EXPECT_EQ(window.pos(), before);

    // Maximised, the pop-ups of the lower right corner (a system notice, a
    // chat or position message, a progress bubble) leave the lists' pager
    // with its 跳转 and the status bar clear.
    {
        window.OnMax();
        ASSERT_TRUE(window.maximised);
        QCoreApplication::processEvents();
        const int pagerHeight = pagerHeightIn(window);
        ASSERT_GT(pagerHeight, 0);
        const QRect status(window.statusBar->mapToGlobal(QPoint(0, 0)), window.statusBar->size());
        const QRect band(QPoint(window.mainView->mapToGlobal(QPoint(0, 0)).x(),
                                window.mainView->mapToGlobal(QPoint(0, window.mainView->height())).y() - pagerHeight),
                         status.bottomRight());

        SysMsgRecord notice;
        notice.kind = 2;
        notice.text = u("您有新的可分享简历。");
        SysMsgWnd& sys = window.mainView->sysMsgWnd;
        MsgWnd message(u("msgShow"), nullptr, nullptr);
        // Each alone: together they stand above one another.
        const std::vector<std::pair<QWidget*, std::function<void()>>> popups{
            {&sys,
             [&] {
                 sys.addMessage(notice);
                 for (int i = 0; i < sys.height(); ++i)
                     sys.OnMove();
             }},
            {&message,
             [&] {
                 message.showPopup(true);
                 message.showPopup(false);
             }},
            {window.toolTips, [&] { window.ObjMsg(TrayPopup{{u("正在获取职位，请稍候...")}}); }},
        };
        const QRect screenArea = QGuiApplication::primaryScreen()->availableGeometry();
        for (const auto& [popup, show] : popups) {
            show();
            SCOPED_TRACE(popup->metaObject()->className());
            EXPECT_TRUE(popup->isVisible());
            EXPECT_TRUE(screenArea.contains(popup->frameGeometry()));
            EXPECT_FALSE(popup->frameGeometry().intersects(band))
                << popup->y() << "+" << popup->height() << " over " << band.top();
            // Still in the corner: right-hand edge, just above the band.
            EXPECT_GE(popup->frameGeometry().right(), screenArea.right() - 2);
            EXPECT_GT(popup->frameGeometry().bottom(), band.top() - 80);
            popup->hide();
        }
        window.OnMax();
    }

    // The notices (the synchronisation's dialog, a system notice, the chat
    // pop-up with a message, a friend request and a friend's new position,
    // a progress bubble) over the maximised window, on a 1024x768 screen
    // and on this one (1600x1000): each in the lower right corner, none
    // over another, over the title buttons or over the pager. The X server
    // sends a click on a notice, on its × and on its buttons to the notice,
    // and a click beside it to the window; the × and the buttons do what
    // they say.
    {
        HtmlWidgetModel* sync = window.syncDialog;
        ASSERT_NE(sync, nullptr);
        SysMsgWnd& sys = window.mainView->sysMsgWnd;
        SysMsgRecord notice;
        notice.kind = 2;
        notice.text = u("\n\n分享简历:\n      您有简历符合好友发布的招聘要求，将简历分享给好友。");
        QSignalSpy sysClicked(&sys, &SysMsgWnd::msgClicked);
        MsgWnd chat(u("msgShow"), nullptr, nullptr);
        bool chatLoaded = false;
        QObject::connect(chat.webView()->page()->mainFrame(), &QWebFrame::loadFinished,
                         [&](bool ok) { chatLoaded = ok; });
        ASSERT_TRUE(waitUntil([&] { return chatLoaded; }, 30000));
        QSignalSpy chatActions(&chat, &MsgWnd::socialAction);
        QStringList opened;
        DataCenterOpt::instance()->config().setValue(u("publicSiteUrl"), u("https://jobs.example"));
        desktop::setLauncher([&](const QUrl& url) {
            opened << url.toString();
            return true;
        });
        ToolTips* bubble = window.toolTips;
        const auto name = [](QWidget* w) { return std::string(w->metaObject()->className()); };
        const auto text = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
        };
        // The chat pop-up's child for the item of that kind.
        const auto childOf = [&](int kind) -> MsgWnd* {
            for (const SocialActionParam& item : chat.pendingItems())
                if (item.kind == kind)
                    return qobject_cast<MsgWnd*>(item.view.data());
            return nullptr;
        };
        const auto pageLoaded = [](MsgWnd* w) {
            return w
                   && waitUntil(
                       [&] {
                           return w->webView()->page()->mainFrame()->findAllElements(u(".pop-foot a, .prow")).count()
                                  > 0;
                       },
                       30000);
        };
        const auto showAll = [&] {
            sync->ObjMsg(ObjMessage(OM_CenterShow));
            sys.addMessage(notice);
            for (int i = 0; i < sys.height(); ++i)
                sys.OnMove();
            SocialActionParam message;
            message.kind = 5;
            message.key = u("alice");
            message.values = {{u("type"), u("1")},      {u("count"), u("1")},
                              {u("name"), u("艾丽")},   {u("msgType"), u("txt")},
                              {u("detail"), u("你好")}, {u("time"), u("2024-05-01 10:00:00")}};
            chat.addMessage(message);
            chat.showIfHidden();
            SocialActionParam request;
            request.kind = 3;
            request.key = u("zhoujie");
            request.values = {{u("name"), u("周杰")}};
            chat.addMessage(request);
            SocialActionParam position;
            position.kind = 7;
            position.key = u("zhaoqiang");
            position.values = {{u("name"), u("赵强")},
                               {u("frdid"), u("zhaoqiang")},
                               {u("posname"), u("C++开发工程师")},
                               {u("posid"), u("p1")},
                               {u("comid"), u("c1")}};
            chat.addMessage(position);
            window.ObjMsg(TrayPopup{{u("正在获取职位，请稍候..."), u("已获取 12 个职位")}});
            bubble->hideTimer.stop(); // stays for the checks
        };

        const QRect realArea = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect screens[] = {QRect(realArea.topLeft(), QSize(1024, 768)), realArea};
        // Not maximised, the window's right edge inside the column of the
        // widest notice (the synchronisation's dialog, 436 px): that dialog
        // stands above the window's status bar too.
        {
            const QRect screen = screens[1];
            setWorkAreaForTest(screen);
            const int width = std::max(window.minimumWidth(), 800);
            const QRect wanted(QPoint(screen.right() - 400 - width + 1, screen.top()), QSize(width, screen.height()));
            window.setGeometry(wanted);
            ASSERT_TRUE(waitUntil([&] { return window.frameGeometry().right() == wanted.right(); }))
                << text(window.frameGeometry());
            sync->ObjMsg(ObjMessage(OM_CenterShow));
            ASSERT_TRUE(waitUntil([&] { return sync->isVisible(); }));
            const QRect status(window.statusBar->mapToGlobal(QPoint(0, 0)), window.statusBar->size());
            EXPECT_GT(sync->frameGeometry().right(), window.frameGeometry().right());
            EXPECT_FALSE(sync->frameGeometry().intersects(status))
                << text(sync->frameGeometry()) << " over " << text(status);
            sync->hide();
        }
        for (const QRect& screen : screens) {
            SCOPED_TRACE(text(screen));
            setWorkAreaForTest(screen);
            ASSERT_FALSE(window.maximised);
            window.OnMax();
            ASSERT_TRUE(waitUntil([&] { return window.frameGeometry() == screen; })) << text(window.frameGeometry());
            showAll();
            MsgWnd* request = childOf(3);
            MsgWnd* position = childOf(7);
            ASSERT_TRUE(pageLoaded(&chat));
            ASSERT_TRUE(pageLoaded(request));
            ASSERT_TRUE(pageLoaded(position));
            ASSERT_TRUE(waitUntil([&] { return sync->isVisible(); }));
            const QVector<QWidget*> notices{sync, &sys, &chat, request, position, bubble};

            QVector<QRect> titleButtons;
            for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
                const QString tip = b->toolTip();
                if (b->isVisible() && (tip == u("最小化") || tip == u("最大化") || tip == u("关闭")))
                    titleButtons << QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
            }
            EXPECT_EQ(titleButtons.size(), 3);
            const QRect status(window.statusBar->mapToGlobal(QPoint(0, 0)), window.statusBar->size());
            // Where none stands: the window's bottom band (pager, status bar).
            const QRect band(QPoint(screen.left(), screen.bottom() - kPopupClearance + 1), screen.bottomRight());
            EXPECT_TRUE(band.contains(status)) << text(status);
            for (QWidget* n : notices) {
                SCOPED_TRACE(name(n) + " " + text(n->frameGeometry()));
                ASSERT_TRUE(n->isVisible());
                EXPECT_TRUE(screen.contains(n->frameGeometry()));
                EXPECT_FALSE(n->frameGeometry().intersects(band));
                for (const QRect& b : titleButtons)
                    EXPECT_FALSE(n->frameGeometry().intersects(b));
                for (QWidget* other : notices)
                    EXPECT_TRUE(other == n || !other->frameGeometry().intersects(n->frameGeometry()))
                        << name(other) << " " << text(other->frameGeometry());
                EXPECT_FALSE(n->windowFlags().testFlag(Qt::WindowTransparentForInput));
            }
            // The first of them in the very corner, above the band.
            EXPECT_TRUE(std::any_of(notices.begin(), notices.end(), [&](QWidget* n) {
                return n->frameGeometry().right() == screen.right() && n->frameGeometry().bottom() == band.top() - 1;
            }));
            {
                const QImage desktop = QGuiApplication::primaryScreen()
                                           ->grabWindow(0, screen.x(), screen.y(), screen.width(), screen.height())
                                           .toImage();
                const QString file = QStringLiteral("notices_%1.png").arg(screen.width());
                desktop.save(dir.filePath(u("log/") + file));
                if (!qEnvironmentVariableIsEmpty("QK_SCREENSHOT_DIR"))
                    desktop.save(qEnvironmentVariable("QK_SCREENSHOT_DIR") + u("/") + file);
            }
            // Who takes a click there: the notice, on it and on its ×; the
            // window, just beside it.
            const auto closeOf = [&](QWidget* n) -> QPoint {
                if (n == sync)
                    return elementOnScreen(sync->widget()->findChild<QWebView*>(), u("#close"));
                if (n == bubble)
                    return bubble->closeButton->mapToGlobal(bubble->closeButton->rect().center());
                auto* b = n->findChild<QPushButton*>(u("pushButton"));
                return b ? b->mapToGlobal(b->rect().center()) : QPoint();
            };
            for (QWidget* n : notices) {
                SCOPED_TRACE(name(n) + " " + text(n->frameGeometry()));
                const QRect f = n->frameGeometry();
                EXPECT_TRUE(waitUntil([&] { return windowTakingClickAt(f.center()) == n; }));
                const QPoint x = closeOf(n);
                ASSERT_FALSE(x.isNull());
                EXPECT_TRUE(f.contains(x));
                EXPECT_EQ(windowTakingClickAt(x), n);
                // Beside it, where no other notice stands.
                for (const QPoint& beside :
                     {QPoint(f.left() - 3, f.center().y()), QPoint(f.center().x(), f.top() - 3)}) {
                    if (std::none_of(notices.begin(), notices.end(),
                                     [&](QWidget* o) { return o->frameGeometry().contains(beside); })) {
                        EXPECT_EQ(windowTakingClickAt(beside), &window) << beside.x() << "," << beside.y();
                    }
                }
            }

            // Another window of the client comes up over the corner (the
            // chat window, a page dialog): the notices come up over it.
            {
                QWidget cover;
                cover.setWindowTitle(u("社交"));
                cover.setGeometry(screen.adjusted(100, 100, 0, 0));
                cover.show();
                ASSERT_TRUE(waitUntil(
                    [&] { return windowTakingClickAt(cover.geometry().topLeft() + QPoint(5, 5)) == &cover; }));
                for (QWidget* n : notices) {
                    EXPECT_TRUE(waitUntil([&] { return windowTakingClickAt(n->frameGeometry().center()) == n; }))
                        << name(n);
                }
            }

            // The buttons, clicked where the server sends the click.
            const QPoint look = sys.lookButton->mapToGlobal(sys.lookButton->rect().center());
            EXPECT_EQ(clickAt(look), sys.lookButton);
            EXPECT_FALSE(sys.isVisible());
            EXPECT_EQ(sysClicked.count(), 1);
            sysClicked.clear();
            const QPoint pos = elementOnScreen(position->webView(), u("#btnPos"));
            EXPECT_EQ(clickAt(pos), position->webView());
            EXPECT_TRUE(waitUntil([&] { return opened.size() == 1; }));
            EXPECT_EQ(opened, QStringList{u("https://jobs.example/findPosAndCom/c1/p1.html")});
            opened.clear();
            // The share dialog it opens runs modally: the other notices still
            // take their clicks meanwhile (the bubble's ×).
            bool shareOpened = false;
            bool bubbleClosed = false;
            HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dialog) {
                shareOpened = true;
                clickAt(closeOf(bubble));
                bubbleClosed = waitUntil([&] { return !bubble->isVisible(); }, 3000);
                dialog->OnClose();
            });
            EXPECT_EQ(clickAt(elementOnScreen(position->webView(), u("#btnShare"))), position->webView());
            EXPECT_TRUE(waitUntil([&] { return shareOpened; }));
            EXPECT_TRUE(bubbleClosed);
            EXPECT_TRUE(waitUntil([&] { return childOf(7) == nullptr; }));
            HtmlWidgetModel::Seam::clearQueue();
            chatActions.clear();
            EXPECT_EQ(widgetTakingClickAt(elementOnScreen(request->webView(), u("#btnAccept"))), request->webView());
            EXPECT_EQ(clickAt(elementOnScreen(request->webView(), u("#btnInfo"))), request->webView());
            EXPECT_TRUE(waitUntil([&] {
                return std::any_of(chatActions.begin(), chatActions.end(), [](const QList<QVariant>& a) {
                    return a.at(0).toUInt() == 10 && a.at(1).toStringList() == QStringList{u("zhoujie")};
                });
            }));
            EXPECT_EQ(clickAt(elementOnScreen(request->webView(), u("#btnRefuse"))), request->webView());
            EXPECT_TRUE(waitUntil([&] { return childOf(3) == nullptr; }));
            EXPECT_TRUE(std::any_of(chatActions.begin(), chatActions.end(), [](const QList<QVariant>& a) {
                return a.at(0).toUInt() == 6 && a.at(1).toStringList() == QStringList{u("zhoujie")};
            }));
            // The chat pop-up's row opens the conversation (the click does
            // not reach the list below).
            chatActions.clear();
            chat.showIfHidden();
            EXPECT_EQ(clickAt(elementOnScreen(chat.webView(), u(".prow"))), chat.webView());
            EXPECT_TRUE(waitUntil([&] { return chat.pendingItems().isEmpty(); }));
            EXPECT_TRUE(std::any_of(chatActions.begin(), chatActions.end(), [](const QList<QVariant>& a) {
                return a.at(0).toUInt() == 8 && a.at(1).toStringList() == QStringList{u("alice")};
            }));

            // Each ×, shown anew.
            showAll();
            ASSERT_TRUE(pageLoaded(&chat));
            ASSERT_TRUE(pageLoaded(childOf(3)));
            ASSERT_TRUE(pageLoaded(childOf(7)));
            ASSERT_TRUE(waitUntil([&] { return sync->isVisible(); }));
            for (QWidget* n : QVector<QWidget*>{childOf(3), childOf(7), &chat, &sys, bubble, sync}) {
                SCOPED_TRACE(name(n) + " " + text(n->frameGeometry()));
                const QPointer<QWidget> alive(n);
                ASSERT_TRUE(n->isVisible());
                const QPoint x = closeOf(n);
                EXPECT_NE(clickAt(x), nullptr);
                EXPECT_TRUE(waitUntil([&] { return !alive || !alive->isVisible(); }));
            }
            EXPECT_EQ(childOf(3), nullptr);
            EXPECT_EQ(childOf(7), nullptr);
            window.OnMax();
            ASSERT_TRUE(waitUntil([&] { return !window.maximised; }));
        }

        // Many notices at once, on a 1024x768 screen and on this one: none
        // covers the window's title bar and tool bar, its pager or its status
        // bar, nor another; a full column has the next one stand left of it,
        // and where the desktop has no room a notice waits out of sight and
        // comes when room comes. A dialog the recruiter works in (添加好友)
        // keeps its controls in sight: the notices keep off it while it is
        // the active window, and come back over it once the recruiter turns
        // to the main window.
        {
            const QRect status(window.statusBar->mapToGlobal(QPoint(0, 0)), window.statusBar->size());
            const int pagerHeight = pagerHeightIn(window);
            ASSERT_GT(pagerHeight, 0);
            // The window's bars, where it stands now.
            const auto bars = [&] {
                const QRect frame = window.frameGeometry();
                const QRect tools(window.toolBar->mapToGlobal(QPoint(0, 0)), window.toolBar->size());
                const QRect statusNow(window.statusBar->mapToGlobal(QPoint(0, 0)), window.statusBar->size());
                const int pagerTop = window.mainView->mapToGlobal(QPoint(0, window.mainView->height())).y()
                                     - pagerHeight;
                return QVector<QRect>{QRect(frame.topLeft(), QPoint(frame.right(), tools.bottom())),
                                      QRect(QPoint(frame.left(), pagerTop), QPoint(frame.right(), statusNow.bottom()))};
            };
            EXPECT_LE(window.frameGeometry().bottom() - (status.top() - pagerHeight - 1), kPopupClearance);
            std::vector<std::unique_ptr<QWidget>> fillers;
            const auto filler = [&](const QSize& size) {
                auto w = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
                w->resize(size);
                const QPoint at = noticePlace(w.get(), size);
                w->move(at);
                setNoticeRest(w.get(), QRect(at, size));
                w->show();
                fillers.push_back(std::move(w));
                return fillers.back().get();
            };
            const auto clearFillers = [&] {
                for (const auto& f : fillers)
                    f->hide();
                fillers.clear();
            };
            const auto inSight = [](QWidget* n) { return n->isVisible() && !isNoticeWaiting(n); };
            // Notices in sight over any of the rectangles, or over another
            // notice, or off the screen.
            const auto misplaced = [&](const QVector<QWidget*>& notices, const QVector<QRect>& kept,
                                       const QRect& screen) {
                int count = 0;
                for (QWidget* n : notices) {
                    if (!inSight(n))
                        continue;
                    const QRect f = n->frameGeometry();
                    bool wrong = !screen.contains(f);
                    for (const QRect& r : kept)
                        wrong = wrong || f.intersects(r);
                    for (QWidget* o : notices)
                        wrong = wrong || (o != n && inSight(o) && o->frameGeometry().intersects(f));
                    if (wrong) {
                        ++count;
                        ADD_FAILURE() << name(n) << " at " << text(f);
                    }
                }
                return count;
            };
            const auto settled = [&](const QVector<QWidget*>& notices) {
                return waitUntil([&] {
                    return std::all_of(notices.begin(), notices.end(), [&](QWidget* n) {
                        return !n->isVisible() || isNoticeWaiting(n) || n->pos() == noticeRest(n).topLeft();
                    });
                });
            };
            const auto showSync = [&] {
                sync->ObjMsg(ObjMessage(OM_CenterShow));
                return waitUntil([&] { return sync->isVisible(); });
            };
            const auto showSys = [&] {
                sys.addMessage(notice);
                for (int i = 0; i < sys.height(); ++i)
                    sys.OnMove();
            };
            const QRect realArea = QGuiApplication::primaryScreen()->availableGeometry();
            for (const QRect& screen : {QRect(realArea.topLeft(), QSize(1024, 768)), realArea}) {
                SCOPED_TRACE(text(screen));
                setWorkAreaForTest(screen);
                window.OnMax();
                ASSERT_TRUE(waitUntil([&] { return window.frameGeometry() == screen; }))
                    << text(window.frameGeometry());
                ASSERT_TRUE(window.isActiveWindow() || waitUntil([&] {
                                window.activateWindow();
                                return window.isActiveWindow();
                            }));
                // The talent pool in front, its pager shown as with a list of
                // many pages: 末页, the page box and 跳转 at the window's foot,
                // above the status bar with 系统消息 and the connection state.
                window.toolBar->clickTool(u("talent"));
                QWebView* pool = nullptr;
                ASSERT_TRUE(waitUntil(
                    [&] {
                        for (QWebView* v : window.mainView->findChildren<QWebView*>()) {
                            if (v->isVisible() && v->url().fileName() == u("talentStock.html")
                                && !v->page()->mainFrame()->findFirstElement(u("#pager .go")).isNull())
                                pool = v;
                        }
                        return pool != nullptr;
                    },
                    30000));
                pool->page()->mainFrame()->evaluateJavaScript(
                    u("qk.show('list', true); qk.show('blank', false); qk.show('pager', true); "
                      "var parts = document.querySelectorAll('#pager > :not(.note)'); "
                      "for (var i = 0; i < parts.length; i++) qk.show(parts[i], true);"));
                QVector<QRect> controls;
                for (const char* selector : {"#pager .last", "#pager .goto", "#pager .go"}) {
                    const QVariantList box = pool->page()
                                                 ->mainFrame()
                                                 ->findFirstElement(u(selector))
                                                 .evaluateJavaScript(
                                                     u("(function (r) { return [r.left, r.top, "
                                                       "r.width, r.height]; })(this.getBoundingClientRect())"))
                                                 .toList();
                    ASSERT_EQ(box.size(), 4) << selector;
                    const QRect r(pool->mapToGlobal(QPoint(box[0].toInt(), box[1].toInt())),
                                  QSize(box[2].toInt(), box[3].toInt()));
                    ASSERT_FALSE(r.isEmpty()) << selector;
                    EXPECT_TRUE(screen.contains(r)) << selector << " " << text(r);
                    controls << r;
                }
                for (QLabel* l : window.statusBar->findChildren<QLabel*>()) {
                    if (l->isVisible())
                        controls << QRect(l->mapToGlobal(QPoint(0, 0)), l->size());
                }
                // Where they stand: in the band of the window's foot no notice
                // covers.
                for (const QRect& r : controls)
                    EXPECT_GT(r.top(), window.frameGeometry().bottom() - kPopupClearance) << text(r);
                // The column fills, the next ones stand left of it, and the
                // desktop's room runs out.
                ASSERT_TRUE(showSync());
                showSys();
                // More than the desktop has room for.
                for (int i = 0; i < (screen.width() / 321 + 1) * (screen.height() / 150); ++i)
                    filler(QSize(321, 150));
                QVector<QWidget*> notices{sync, &sys};
                for (const auto& f : fillers)
                    notices << f.get();
                EXPECT_TRUE(settled(notices));
                EXPECT_EQ(misplaced(notices, bars() << controls, screen), 0);
                const int waiting = int(
                    std::count_if(notices.begin(), notices.end(), [](QWidget* n) { return isNoticeWaiting(n); }));
                EXPECT_GT(waiting, 0);
                EXPECT_TRUE(std::any_of(notices.begin(), notices.end(), [&](QWidget* n) {
                    return inSight(n) && n->frameGeometry().right() < screen.right() - 436;
                }));
                // A waiting notice takes no click: it is not on the desktop.
                for (QWidget* n : notices) {
                    if (isNoticeWaiting(n)) {
                        EXPECT_NE(windowTakingClickAt(n->frameGeometry().center()), n) << name(n);
                    }
                }
                // Room comes as the notices in sight go: the waiting ones come.
                EXPECT_TRUE(waitUntil([&] {
                    for (const auto& f : fillers) {
                        if (inSight(f.get()))
                            f->hide();
                    }
                    return std::none_of(notices.begin(), notices.end(), [](QWidget* n) { return isNoticeWaiting(n); });
                }));
                EXPECT_TRUE(settled(notices));
                EXPECT_EQ(misplaced(notices, bars(), screen), 0);
                for (QWidget* n : notices) {
                    if (n->isVisible()) {
                        EXPECT_TRUE(waitUntil([&] { return windowTakingClickAt(n->frameGeometry().center()) == n; }))
                            << name(n);
                    }
                }
                clearFillers();
                EXPECT_TRUE(waitUntil([&] {
                    return sync->frameGeometry().right() == screen.right()
                           || sys.frameGeometry().right() == screen.right();
                }));

                // The friend search, open where the notices stand (on the
                // small screen in its middle, where they find no other room),
                // and worked in.
                HtmlWidgetModel search(u("searchFriend"), nullptr);
                const QSize size = search.frameGeometry().size();
                search.move(screen.width() < 1200
                                ? screen.center() - QPoint(size.width() / 2, size.height() / 2)
                                : screen.bottomRight() - QPoint(size.width() + 40, size.height() + 120));
                search.show();
                // At once, before the window system gives it the focus (a
                // bare X server never does).
                const auto overSearch = [&](const QVector<QWidget*>& notices) {
                    return std::any_of(notices.begin(), notices.end(), [&](QWidget* n) {
                        return inSight(n) && n->frameGeometry().intersects(search.frameGeometry());
                    });
                };
                EXPECT_TRUE(waitUntil([&] { return !overSearch({sync, &sys}); }));
                ASSERT_TRUE(waitUntil([&] {
                    search.activateWindow();
                    return search.isActiveWindow();
                }));
                for (int i = 0; i < 2; ++i)
                    filler(QSize(321, 150));
                QVector<QWidget*> over{sync, &sys};
                for (const auto& f : fillers)
                    over << f.get();
                EXPECT_TRUE(settled(over));
                EXPECT_TRUE(waitUntil([&] { return !overSearch(over); }));
                EXPECT_EQ(misplaced(over, bars() << controls << search.frameGeometry(), screen), 0);
                const QPoint inSearch = search.frameGeometry().bottomRight() - QPoint(60, 60);
                EXPECT_TRUE(waitUntil([&] { return windowTakingClickAt(inSearch) == &search; }));
                // Back at the main window: the notices come back to the corner.
                ASSERT_TRUE(waitUntil([&] {
                    window.activateWindow();
                    return window.isActiveWindow();
                }));
                EXPECT_TRUE(waitUntil([&] {
                    return std::none_of(over.begin(), over.end(), [](QWidget* n) { return isNoticeWaiting(n); });
                }));
                EXPECT_TRUE(settled(over));
                EXPECT_EQ(misplaced(over, bars() << controls, screen), 0);
                // Opened again by a click on the main window, which the
                // window system brings to the front only after the click
                // opened the dialog (a bare X server does so): the dialog
                // is still the one worked in.
                search.hide();
                QDialog elsewhere;
                elsewhere.setGeometry(QRect(screen.topLeft() + QPoint(10, 120), QSize(120, 80)));
                elsewhere.show();
                ASSERT_TRUE(waitUntil([&] {
                    elsewhere.activateWindow();
                    return elsewhere.isActiveWindow();
                }));
                const QPoint onMain = window.mapToGlobal(QPoint(window.width() / 3, window.height() / 2));
                QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, window.mapFromGlobal(onMain));
                QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, window.mapFromGlobal(onMain));
                search.show();
                ASSERT_TRUE(waitUntil([&] {
                    window.activateWindow();
                    return window.isActiveWindow();
                }));
                EXPECT_TRUE(waitUntil([&] { return !overSearch(over); }));
                // A click back in the main window, which has the focus all
                // along: the recruiter turned to it, and the notices stand
                // where they stand for it, the search (where they stand)
                // no longer kept clear.
                QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, window.mapFromGlobal(onMain));
                QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, window.mapFromGlobal(onMain));
                EXPECT_TRUE(waitUntil([&] { return overSearch(over); }));
                elsewhere.hide();
                search.hide();
                clearFillers();
                sync->hide();
                sys.hide();
                window.OnMax();
                ASSERT_TRUE(waitUntil([&] { return !window.maximised; }));
            }

            // Not maximised, at the bottom of this screen left of the corner
            // column: a notice of the next column keeps off its pager and
            // its status bar.
            {
                const QRect screen = realArea;
                setWorkAreaForTest(screen);
                const QRect wanted(QPoint(screen.right() - 440 - 935 + 1, screen.bottom() - 650 + 1), QSize(935, 650));
                window.setGeometry(wanted);
                ASSERT_TRUE(waitUntil([&] { return window.frameGeometry() == wanted; }))
                    << text(window.frameGeometry());
                for (int i = 0; i < 6; ++i)
                    filler(QSize(321, 150));
                ASSERT_TRUE(showSync());
                QVector<QWidget*> notices{sync};
                for (const auto& f : fillers)
                    notices << f.get();
                EXPECT_TRUE(settled(notices));
                EXPECT_TRUE(inSight(sync));
                EXPECT_LE(sync->frameGeometry().right(), screen.right() - 321);
                EXPECT_EQ(misplaced(notices, bars(), screen), 0);
                clearFillers();
                sync->hide();
            }
        }
        chat.hide();
        desktop::setLauncher({});
        setWorkAreaForTest(QRect());
    }

    // Tray messages: null or empty parameters do nothing harmful.
    window.ObjMsg(OM_TrayTip);
    window.ObjMsg(TrayPopup{});
    // A progress pop-up stands on the screen, tray or not (offscreen has
    // none that says where it is), and shows its lines as plain text.
    window.ObjMsg(TrayPopup{{u("正在获取职位，请稍候..."), u("<b>不是标记</b>")}});
    ASSERT_NE(window.toolTips, nullptr);
    EXPECT_TRUE(window.toolTips->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window.toolTips->frameGeometry()))
        << window.toolTips->x() << "," << window.toolTips->y();
    window.toolTips->hide();
    window.ObjMsg(TrayTip{u("同步中")});
    ASSERT_NE(window.trayIcon, nullptr);
    EXPECT_EQ(window.trayIcon->toolTip(), u("同步中"));
    // A name that looks like markup shows as it reads.
    const QString named = u("简历「华倩<img src=x>」:此处移到了「研发&测试」");
    window.ObjMsg(TrayTip{named});
    QTextDocument shown;
    const QString tip = window.trayIcon->toolTip();
    if (Qt::mightBeRichText(tip))
        shown.setHtml(tip);
    else
        shown.setPlainText(tip);
    EXPECT_EQ(shown.toPlainText(), named) << tip.toStdString();

    // Closing answered with cancel leaves everything running.
    MsgBox::queueAnswer(8);
    window.OnClose();
    EXPECT_TRUE(window.isVisible());

    QCoreApplication::processEvents();
    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString out = dir.filePath(u("log/main_window.png"));
    shot.save(out);
    if (!qEnvironmentVariableIsEmpty("QK_SCREENSHOT_DIR"))
        shot.save(qEnvironmentVariable("QK_SCREENSHOT_DIR") + u("/main_window.png"));
    EXPECT_GT(distinctColours(shot), 8) << "screenshot looks blank";

    // The pages' calls made while they loaded waited for them: nothing
    // logged as run too early (no log at all is fine).
    {
        QFile logFile(ctx.logModule().path());
        const QString logged = logFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(logFile.readAll()) : QString();
        EXPECT_FALSE(logged.contains(u("page script before its page"))) << logged.toStdString();
        EXPECT_FALSE(logged.contains(u("ReferenceError"))) << logged.toStdString();
    }
    // Another window of the session (the chat window, a pop-up) goes with it.
    QWidget chatWindow;
    chatWindow.show();
    // The recruiter leaves the window maximised and logs out.
    window.OnMax();
    ASSERT_TRUE(window.maximised);
    window.shutdownWindow();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(chatWindow.isVisible());
    EXPECT_EQ(ctx.pageObjectCount(), 0);

    // Shut down, the window runs and completes no job of its own any more:
    // a late company job (kind 2) would call the data layer that is gone
    // and, completed, show the window again.
    window.postJob(2);
    EXPECT_TRUE(window.jobs.isIdle());
    window.jobs.stop();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());

    // Logged in again (退出登录 starts the program anew): the window comes
    // back maximised, with the lists' longer pages.
    ctx.maximized = false;
    ASSERT_TRUE(ctx.init());
    {
        DataCenterOpt* dc = DataCenterOpt::instance();
        dc->setLoginMode(LoginModeOffline);
        QString message;
        ASSERT_EQ(0, dc->login(u("hr_offline"), u("pw-offline"), message)) << message.toStdString();
    }
    UpdateW::Seam::queueAnswer(0);
    LoginWnd::Seam::queueAnswer(4);
    MainWnd again(nullptr);
    ASSERT_TRUE(waitUntil([&] { return again.isVisible(); }));
    EXPECT_TRUE(again.maximised);
    EXPECT_EQ(again.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_TRUE(ctx.maximized.load());
    again.shutdownWindow();
}

// A release fetched and checked while the launcher is missing from the
// folder: the start names the missing program and goes on to the login
// with the installed version (the status bar says it). 退出登录 then says
// the same and brings the login window back through the client itself.
TEST(MainWindow, WithoutItsLauncherTheStartGoesOnToTheLoginAndTheLogoutComesBack)
{
    initWidgetResources();
    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild(u("ini/ui.xml")));
    ASSERT_TRUE(dir.copyFromBuild(u("html")));
    ASSERT_TRUE(dir.copyFromBuild(u("qk_db_local.db")));
    ASSERT_TRUE(dir.writeFile(u("ini/system.ini"), "version=1.0.5.3\n"));
    // The client the logout starts: it records how it was started.
    ASSERT_TRUE(dir.writeFile(u("Main"), "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/restarted.tmp\"\n"
                                         "mv \"$(dirname \"$0\")/restarted.tmp\" \"$(dirname \"$0\")/restarted\"\n"));
    ASSERT_TRUE(QFile::setPermissions(dir.filePath(u("Main")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    installPageFactory();
    AppContext& ctx = AppContext::instance();
    ASSERT_TRUE(ctx.init());
    {
        UserRecord kept;
        kept.id = "1";
        kept.accountName = "hr_offline";
        kept.password = "pw-offline";
        kept.enabled = true;
        kept.userId = "hr-1";
        kept.userInfoVo.id = "hr-1";
        kept.userInfoVo.name = "王敏";
        kept.userInfoVo.userType = "1";
        DataCenterOpt* dc = DataCenterOpt::instance();
        ASSERT_TRUE(dc->localDb().saveAccountInfo(kept, 3));
        ASSERT_TRUE(dc->localDb().saveUserInfo(kept.userInfoVo, 3));
        dc->setLoginMode(LoginModeOffline);
        QString message;
        ASSERT_EQ(0, dc->login(u("hr_offline"), u("pw-offline"), message)) << message.toStdString();
    }
    MsgBox::clearShownBoxes();
    UpdateW::Seam::queueAnswer(1); // a package checked and waiting
    MsgBox::queueAnswer(MsgBtnOk);
    LoginWnd::Seam::queueAnswer(4);
    MainWnd window(nullptr);
    ASSERT_EQ(window.exitCode, -1);
    EXPECT_EQ(LoginWnd::Seam::pending(), 0); // the login came
    EXPECT_TRUE(window.loggedIn);
    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }));
    EXPECT_EQ(window.statusBar->versionLabel()->text(), u("版本号:1.0.5.3"));
    ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
    const QString said = MsgBox::shownBoxes().first().text;
    EXPECT_TRUE(said.contains(u("程序文件夹中缺少Quorlent"))) << said.toStdString();
    EXPECT_TRUE(said.contains(u("当前仍使用版本1.0.5.3"))) << said.toStdString();
    EXPECT_TRUE(said.contains(u("请从软件下载页面重新安装软件"))) << said.toStdString();

    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(MsgBtnYes); // 确定要退出登录吗?
    MsgBox::queueAnswer(MsgBtnOk);
    window.OnLogOut();
    EXPECT_TRUE(window.shutDown);
    ASSERT_EQ(MsgBox::shownBoxes().size(), 2);
    EXPECT_TRUE(MsgBox::shownBoxes().at(1).text.contains(u("缺少Quorlent")))
        << MsgBox::shownBoxes().at(1).text.toStdString();
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(dir.filePath(u("restarted"))); }, 30000));
    QFile restarted(dir.filePath(u("restarted")));
    ASSERT_TRUE(restarted.open(QIODevice::ReadOnly));
    EXPECT_EQ(restarted.readAll().trimmed(), "no");
}
