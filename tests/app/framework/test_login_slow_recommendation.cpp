// An online login whose platform takes its time over the day's share
// recommendation (the push service behind a delaying relay, as a large pool
// makes it): the main window is there without waiting for that answer, its
// header names the account, its credits and its message count from the
// moment it shows (the first status refresh waits behind that answer), and
// the recommendation comes into the system message pop-up once it arrives.
#include "StandinAppSupport.h"

#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/LoginWnd.h"
#include "app/framework/MainViewWidget.h"
#include "app/framework/MainWnd.h"
#include "app/widgets/IconButton.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/StatusWidget.h"
#include "app/widgets/ToolWidget.h"
#include "app/widgets/UpdateW.h"
#include "data/center/ConfigOpt.h"
#include "convert/AccountRecords.h"
#include "data/center/DataCenterOpt.h"
#include "soap/common/Binding.h"
#include "StandinLogin.h"
#include "StandinProcess.h"
#include "tests/support/DelayingProxy.h"
#include "tests/support/TestText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// The header's three texts when the window is shown.
struct HeaderAtShow : QObject
{
    MainWnd* window = nullptr;
    QStringList texts;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (window && o == window && e->type() == QEvent::Show && texts.isEmpty() && window->toolBar) {
            AccountInfoWidget* panel = window->toolBar->accountPanel();
            texts << panel->baseInfoButton()->textLabel()->text() << panel->balanceButton()->textLabel()->text()
                  << panel->messageButton()->textLabel()->text();
        }
        return false;
    }
};

bool hasShareNote(const MainWnd& window)
{
    for (const SysMsgRecord& r : window.mainView->sysMsgWnd.messages)
        if (r.kind == 2 && !r.extra.isEmpty())
            return true;
    return false;
}

} // namespace

TEST(SlowRecommendation, TheWindowIsThereBeforeThePlatformAnswers)
{
    qk::test::StandinProcess standin;
    ASSERT_TRUE(standin.ok()) << standin.errorOutput().constData();
    StandinAppFolder app;
    ASSERT_NO_FATAL_FAILURE(app.layOut(standin.endpointSettings()));
    DataCenterOpt* center = DataCenterOpt::instance();
    ASSERT_TRUE(AppContext::instance().init());

    // Only the push service answers late; long enough that nothing of the
    // start-up's own could outlast it.
    qk::test::DelayingProxy slow(standin.port(), 8000);
    ASSERT_TRUE(slow.ok());
    ConfigOpt& config = center->config();
    QUrl endpoint(config.getValue(u("PushPositionsService")));
    ASSERT_TRUE(endpoint.isValid());
    endpoint.setPort(slow.port());
    config.setValue(u("PushPositionsService"), endpoint.toString());

    UpdateW::Seam::queueAnswer(0);
    queueDemoLogin();
    HeaderAtShow header;
    qApp->installEventFilter(&header);
    MainWnd window(nullptr);
    header.window = &window;
    ASSERT_EQ(window.exitCode, -1);
    ASSERT_TRUE(waitUntil([&] { return window.isVisible() && window.syncDialog; }, 20000));
    qApp->removeEventFilter(&header);
    // Shown, and the recommendation not yet there: the window did not wait.
    EXPECT_FALSE(hasShareNote(window));
    // The account as the login found it (the seeded account has unread
    // system messages).
    UserInfoRecord info;
    int notices = 0;
    ASSERT_TRUE(center->loginUserStatus(info, notices));
    EXPECT_GT(notices, 0);
    EXPECT_EQ(header.texts, (QStringList{QString::fromStdString(info.name), QString::number(info.credits, 'f', 2),
                                         QString::number(notices)}));
    EXPECT_NE(header.texts.value(0), u("正在加载..."));

    // It comes when the platform has answered.
    EXPECT_TRUE(waitUntil([&] { return hasShareNote(window); }, 30000));
    EXPECT_GE(slow.requests(), 1);

    QTimer::singleShot(0, &window, [&window] { window.shutdownWindow(); });
    QCoreApplication::exec();
    center->setServiceCalls(nullptr);
    standin.stop();
}

// A platform that stops answering is shown so within a status read or two,
// even while another call of the window waits long for its answer (the
// recommendation behind a slow relay): the status has a queue of its own.
TEST(SlowRecommendation, TheStatusFollowsASilentPlatformWhileAnotherCallWaits)
{
    qk::test::StandinProcess standin;
    ASSERT_TRUE(standin.ok()) << standin.errorOutput().constData();
    StandinAppFolder app;
    ASSERT_NO_FATAL_FAILURE(app.layOut(standin.endpointSettings()));
    DataCenterOpt* center = DataCenterOpt::instance();
    ASSERT_TRUE(AppContext::instance().init());

    auto slow = std::make_unique<qk::test::DelayingProxy>(standin.port(), 120000);
    ASSERT_TRUE(slow->ok());
    ConfigOpt& config = center->config();
    QUrl push(config.getValue(u("PushPositionsService")));
    push.setPort(slow->port());
    config.setValue(u("PushPositionsService"), push.toString());

    UpdateW::Seam::queueAnswer(0);
    queueDemoLogin();
    MainWnd window(nullptr);
    ASSERT_EQ(window.exitCode, -1);
    ASSERT_TRUE(waitUntil([&] { return window.isVisible() && window.syncDialog; }, 20000));
    const auto shown = [&] { return window.statusBar->netState()->textLabel()->text(); };
    ASSERT_TRUE(waitUntil([&] { return shown() == u("已连接服务器"); }, 60000)) << shown().toStdString();

    // The status probe's service now goes to a platform that stays silent.
    QUrl sync(config.getValue(u("SyncService")));
    sync.setPort(slow->port());
    config.setValue(u("SyncService"), sync.toString());
    EXPECT_TRUE(waitUntil([&] { return shown() == u("网络不稳定"); }, 60000)) << shown().toStdString();
    EXPECT_FALSE(hasShareNote(window)) << "told before the waiting call ended";

    // The relay goes: the calls it held fail at once.
    slow.reset();
    QTimer::singleShot(0, &window, [&window] { window.shutdownWindow(); });
    QCoreApplication::exec();
    center->setServiceCalls(nullptr);
    standin.stop();
}

// Ten newer logins of the account elsewhere end this window's session at the
// platform: the status and a message say so and what to do, once.
TEST(SlowRecommendation, ASessionEndedByNewerLoginsIsToldOnce)
{
    qk::test::StandinProcess standin;
    ASSERT_TRUE(standin.ok()) << standin.errorOutput().constData();
    StandinAppFolder app;
    ASSERT_NO_FATAL_FAILURE(app.layOut(standin.endpointSettings()));
    DataCenterOpt* center = DataCenterOpt::instance();
    ASSERT_TRUE(AppContext::instance().init());

    UpdateW::Seam::queueAnswer(0);
    queueDemoLogin();
    MainWnd window(nullptr);
    ASSERT_EQ(window.exitCode, -1);
    ASSERT_TRUE(waitUntil([&] { return window.isVisible() && window.syncDialog; }, 20000));
    const auto shown = [&] { return window.statusBar->netState()->textLabel()->text(); };
    ASSERT_TRUE(waitUntil([&] { return shown() == u("已连接服务器"); }, 60000)) << shown().toStdString();

    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(MsgBtnOk);
    const std::string url = standin.url("/common/services/AccountService");
    for (int i = 0; i < 10; ++i)
        ASSERT_FALSE(qk::test::sessionOf(url, "hr_demo").empty());
    EXPECT_TRUE(waitUntil([&] { return shown() == u("账号在别处登录"); }, 60000)) << shown().toStdString();
    const auto told = [] {
        int n = 0;
        for (const MsgBoxRecord& box : MsgBox::shownBoxes())
            n += box.text.startsWith(u("您的账号在别处登录")) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(1, told());
    EXPECT_EQ(0, center->sessionRenewals());

    // The platform restarts on its database: still ended, nothing logs in
    // again by itself, and the status keeps saying so.
    ASSERT_TRUE(standin.restart()) << standin.errorOutput().constData();
    const int reads = window.statusRefreshes;
    window.statusIntervalMs = 200;
    ASSERT_TRUE(waitUntil([&] { return window.statusRefreshes >= reads + 2; }, 60000));
    EXPECT_EQ(u("账号在别处登录"), shown());
    EXPECT_EQ(0, center->sessionRenewals());
    EXPECT_EQ(1, told());

    QTimer::singleShot(0, &window, [&window] { window.shutdownWindow(); });
    QCoreApplication::exec();
    center->setServiceCalls(nullptr);
    standin.stop();
}

// One operation's answer held by a relay while the status probe is answered:
// the status says 网络不稳定 within a few of that operation's usual answer
// times, and 已连接服务器 as soon as its answer comes.
TEST(SlowRecommendation, TheStatusSaysSoWhileACallWaitsPastItsUsualTime)
{
    qk::test::StandinProcess standin;
    ASSERT_TRUE(standin.ok()) << standin.errorOutput().constData();
    StandinAppFolder app;
    ASSERT_NO_FATAL_FAILURE(app.layOut(standin.endpointSettings()));
    DataCenterOpt* center = DataCenterOpt::instance();
    ASSERT_TRUE(AppContext::instance().init());
    qk::soap::forgetAnswerTimesForTests();
    qk::soap::setOverdueFloorForTests(300);

    UpdateW::Seam::queueAnswer(0);
    queueDemoLogin();
    MainWnd window(nullptr);
    ASSERT_EQ(window.exitCode, -1);
    ASSERT_TRUE(waitUntil([&] { return window.isVisible() && window.syncDialog; }, 20000));
    const auto shown = [&] { return window.statusBar->netState()->textLabel()->text(); };
    ASSERT_TRUE(waitUntil([&] { return shown() == u("已连接服务器"); }, 60000)) << shown().toStdString();

    qk::test::DelayingProxy held(standin.port(), 5000);
    ASSERT_TRUE(held.ok());
    ConfigOpt& config = center->config();
    QUrl info(config.getValue(u("UserInfoService")));
    info.setPort(held.port());
    config.setValue(u("UserInfoService"), info.toString());
    std::atomic<bool> done{false};
    std::thread call([&] {
        center->getSystemNoticeCount();
        done = true;
    });
    EXPECT_TRUE(waitUntil([&] { return shown() == u("网络不稳定"); }, 30000)) << shown().toStdString();
    EXPECT_FALSE(done) << "told while the call still waits";
    EXPECT_TRUE(waitUntil([&] { return done && shown() == u("已连接服务器"); }, 60000)) << shown().toStdString();
    call.join();

    qk::soap::setOverdueFloorForTests(3000);
    QTimer::singleShot(0, &window, [&window] { window.shutdownWindow(); });
    QCoreApplication::exec();
    center->setServiceCalls(nullptr);
    standin.stop();
}

// The platform goes silent, then a gateway in front of it answers every
// call with its 502 page: the status keeps saying 网络不稳定, never
// 已连接服务器 for the gateway's page, and says 已连接服务器 again once the
// platform answers. (The status probe is held meanwhile, so that no
// status read hides what the window's one-second look shows.)
TEST(SlowRecommendation, AGatewaysPageIsNotShownAsConnected)
{
    qk::test::StandinProcess standin;
    ASSERT_TRUE(standin.ok()) << standin.errorOutput().constData();
    qk::test::DelayingProxy gate(standin.port(), 0);
    ASSERT_TRUE(gate.ok());
    QString settings = standin.endpointSettings();
    settings.replace(QStringLiteral("127.0.0.1:%1/").arg(standin.port()),
                     QStringLiteral("127.0.0.1:%1/").arg(gate.port()));
    StandinAppFolder app;
    ASSERT_NO_FATAL_FAILURE(app.layOut(settings));
    DataCenterOpt* center = DataCenterOpt::instance();
    ASSERT_TRUE(AppContext::instance().init());

    UpdateW::Seam::queueAnswer(0);
    queueDemoLogin();
    MainWnd window(nullptr);
    ASSERT_EQ(window.exitCode, -1);
    ASSERT_TRUE(waitUntil([&] { return window.isVisible() && window.syncDialog; }, 20000));
    const auto shown = [&] { return window.statusBar->netState()->textLabel()->text(); };
    ASSERT_TRUE(waitUntil([&] { return shown() == u("已连接服务器"); }, 60000)) << shown().toStdString();

    const auto callThroughTheGate = [&] {
        std::atomic<bool> done{false};
        std::thread call([&] {
            center->getSystemNoticeCount();
            done = true;
        });
        const bool ended = waitUntil([&] { return done.load(); }, 30000);
        call.join();
        return ended;
    };
    gate.holdRequests(1 << 20, {"urn:getServerCurrTime\""});
    gate.answerDroppedWith(0);
    gate.dropAnswers(1 << 20);
    ASSERT_TRUE(callThroughTheGate());
    ASSERT_TRUE(waitUntil([&] { return shown() == u("网络不稳定"); }, 30000)) << shown().toStdString();

    gate.answerDroppedWith(502);
    const int dropped = gate.dropped();
    ASSERT_TRUE(callThroughTheGate());
    EXPECT_LT(dropped, gate.dropped());
    // The window's next look at the platform, after the gateway's page.
    QSignalSpy looks(&window.platformTimer, &QTimer::timeout);
    ASSERT_TRUE(looks.wait(10000));
    EXPECT_EQ(u("网络不稳定"), shown());
    EXPECT_FALSE(window.platformAnswered);

    // The platform answers again.
    gate.dropAnswers(0);
    gate.holdRequests(0, {});
    gate.releaseHeld();
    ASSERT_TRUE(callThroughTheGate());
    EXPECT_TRUE(waitUntil([&] { return shown() == u("已连接服务器"); }, 60000)) << shown().toStdString();

    QTimer::singleShot(0, &window, [&window] { window.shutdownWindow(); });
    QCoreApplication::exec();
    center->setServiceCalls(nullptr);
    standin.stop();
}
