// A page action against a platform that takes two seconds to answer (the
// stand-in server behind a delaying relay): the window goes on painting and
// taking keys while the call runs, a second click meanwhile is refused, the
// result comes back once, and a page closed during the call is safe.
#include "tests/pages/PageHarness.h"

#include "app/framework/Obj_Base.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "tests/support/DelayingProxy.h"
#include "tests/support/PaintCounter.h"
#include "tests/support/TestText.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QUrl>
#include <QWebView>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

const int kDelayMs = 2000;

class SlowPlatform : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        ASSERT_TRUE(slow.ok());
    }
    // The user-info service (the base information's save) behind the relay.
    void slowDown()
    {
        ConfigOpt& config = client.center()->config();
        QUrl endpoint(config.getValue(u("UserInfoService")));
        ASSERT_TRUE(endpoint.isValid());
        endpoint.setPort(slow.port());
        config.setValue(u("UserInfoService"), endpoint.toString());
    }
    std::unique_ptr<PageView> openBaseInfo()
    {
        std::unique_ptr<PageView> page(new PageView(u("baseInfo")));
        EXPECT_TRUE(page->waitLoaded());
        EXPECT_TRUE(page->waitIdle());
        return page;
    }
    QString realName() const
    {
        return client.serverValue(u("SELECT real_name FROM account WHERE id = 'a0000000-0000-4000-8000-000000000001'"))
            .toString();
    }

    QuietDialogs quiet;
    OnlineClient client;
    DelayingProxy slow{client.server().port(), kDelayMs};
};

} // namespace

TEST_F(SlowPlatform, TheWindowPaintsAndTakesKeysWhileTheSaveWaitsAndASecondClickIsRefused)
{
    std::unique_ptr<PageView> page = openBaseInfo();
    slowDown();
    // Something on the page that changes all the time, as a clock would.
    page->js(u("var probe = document.body.appendChild(document.createElement('div'));"
               "window.probeTicks = 0;"
               "setInterval(function () { probe.textContent = String(++window.probeTicks); }, 40);"));
    ASSERT_TRUE(page->type(u("#nickname"), u("王敏")));
    PaintCounter counter(page->view());
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(40);

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(page->click(u("#btnSave")));
    Obj_Base* obj = page->object();
    ASSERT_TRUE(obj->actionRunning());
    EXPECT_TRUE(page->js(u("document.body.className.indexOf('qk-busy') >= 0")).toBool()) << "the page shows it waits";

    // The window meanwhile: keys reach a field, and a second save is refused.
    ASSERT_TRUE(page->type(u("#address"), u("北京市朝阳区 1 号")));
    ASSERT_TRUE(page->click(u("#btnSave")));
    const int paintsBefore = counter.paints;
    const int pageTicksBefore = page->js(u("window.probeTicks")).toInt();
    ASSERT_TRUE(waitUntil([&] { return clock.elapsed() > kDelayMs / 2; }, kDelayMs));
    ASSERT_TRUE(obj->actionRunning()) << "the platform has not answered yet";
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());
    EXPECT_GE(ticks, 10) << "the GUI thread's timers fire";
    EXPECT_GE(counter.paints - paintsBefore, 5) << "the page is painted";
    EXPECT_GE(page->js(u("window.probeTicks")).toInt() - pageTicksBefore, 5) << "the page's own script runs";

    ASSERT_TRUE(page->waitIdle(kDelayMs * 5));
    EXPECT_GE(clock.elapsed(), kDelayMs);
    EXPECT_FALSE(page->js(u("document.body.className.indexOf('qk-busy') >= 0")).toBool());
    // Once, for the one call that went out.
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("修改成功!")});
    EXPECT_EQ(slow.requests(), 1);
    EXPECT_EQ(realName(), u("王敏"));
    QCoreApplication::processEvents();
    EXPECT_EQ(QuietDialogs::shownTexts().size(), 1);
}

TEST_F(SlowPlatform, APageClosedDuringTheCallDropsItsResult)
{
    std::unique_ptr<PageView> page = openBaseInfo();
    slowDown();
    ASSERT_TRUE(page->type(u("#nickname"), u("王敏敏")));
    ASSERT_TRUE(page->click(u("#btnSave")));
    ASSERT_TRUE(page->object()->actionRunning());
    ASSERT_TRUE(waitUntil([&] { return slow.requests() == 1; }, kDelayMs));
    page.reset(); // the view and its page object go while the call waits

    ASSERT_TRUE(Obj_Base::waitForActions(kDelayMs * 5));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty()) << "nobody is told";
    // The platform did what it was asked.
    EXPECT_EQ(realName(), u("王敏敏"));
}
