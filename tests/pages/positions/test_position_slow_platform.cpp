// The position manager against a platform that takes two seconds to answer
// (the stand-in server behind a delaying relay): a state change runs off
// the GUI thread, the window goes on painting, and the list shows the new
// state once the answer is in.
#include "tests/pages/PageHarness.h"
#include "tests/pages/positions/RelayedPlatform.h"

#include "app/framework/Obj_Base.h"
#include "app/widgets/MsgBox.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_NotifyTemp.h"
#include "soap/common/Binding.h"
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

// The first saved (not yet released) position by name, on the platform.
QString firstSavedPosition(const OnlineClient& client)
{
    return client.serverValue(u("SELECT name FROM position WHERE state = '0' AND del_flag = '0' ORDER BY name LIMIT 1"))
        .toString();
}

} // namespace

TEST(SlowPositionPlatform, APauseRunsOffTheGuiThreadAndTheListShowsItsResult)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    DelayingProxy slow{client.server().port(), kDelayMs};
    ASSERT_TRUE(slow.ok());
    PageView view(u("releasingPos"));
    ASSERT_TRUE(view.waitLoaded() && view.waitIdle());
    // The position service (pause, end, refresh) behind the relay.
    ConfigOpt& config = client.center()->config();
    QUrl endpoint(config.getValue(u("PositionService")));
    ASSERT_TRUE(endpoint.isValid());
    endpoint.setPort(slow.port());
    config.setValue(u("PositionService"), endpoint.toString());

    const QStringList names = view.texts(u("#list tr.row td:nth-child(2)"));
    ASSERT_TRUE(names.contains(u("Java开发工程师")));
    ASSERT_TRUE(view.click(u("#list tr.row:nth-child(%1) td.check input").arg(names.indexOf(u("Java开发工程师")) + 1)));
    PaintCounter counter(view.view());
    view.js(u("var probe = document.body.appendChild(document.createElement('div'));"
              "setInterval(function () { probe.textContent = String(new Date().getTime()); }, 40);"));
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(40);

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(view.click(u("#btnPause")));
    Obj_Base* obj = view.object();
    ASSERT_TRUE(obj->actionRunning());
    const int paintsBefore = counter.paints;
    ASSERT_TRUE(waitUntil([&] { return clock.elapsed() > kDelayMs / 2; }, kDelayMs));
    ASSERT_TRUE(obj->actionRunning()) << "the platform has not answered yet";
    EXPECT_GE(ticks, 10) << "the GUI thread's timers fire";
    EXPECT_GE(counter.paints - paintsBefore, 5) << "the page is painted";
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());

    ASSERT_TRUE(view.waitIdle(kDelayMs * 5));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("职位暂停成功!")});
    EXPECT_EQ(1, slow.requests());
    EXPECT_EQ(u("2"), client.serverValue(u("SELECT state FROM position WHERE name = 'Java开发工程师'")).toString());
    EXPECT_FALSE(view.texts(u("#list tr.row td:nth-child(2)")).contains(u("Java开发工程师")));
}

// Releases and pauses whose answers are lost after the platform made them:
// read back, reported done, and the lists show the platform's state; when
// the platform cannot be read either, the recruiter is told that the
// outcome is unknown, never that it failed.
TEST(SlowPositionPlatform, AChangeWhoseAnswerIsLostIsReadBackBeforeItIsCalledFailed)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("PositionService"), relay);
    const QString saved = firstSavedPosition(client);
    ASSERT_FALSE(saved.isEmpty());
    const auto state = [&](const QString& name) {
        return client.serverValue(u("SELECT state FROM position WHERE name = ?"), {name}).toString();
    };
    const auto pick = [](PageView& view, const QString& name) {
        const QStringList names = view.texts(u("#list tr.row td:nth-child(2)"));
        return names.contains(name)
               && view.click(u("#list tr.row:nth-child(%1) td.check input").arg(names.indexOf(name) + 1));
    };

    // The release's answer is lost; the read back finds it released.
    {
        PageView view(u("unReleasingPos"));
        ASSERT_TRUE(view.waitLoaded() && view.waitIdle());
        ASSERT_TRUE(pick(view, saved));
        relay.dropAnswers(1, {"urn:releasePosition\"", "urn:findPosition\""});
        ASSERT_TRUE(view.clickAndWait(u("#btnRelease")));
        ASSERT_TRUE(view.waitIdle());
        EXPECT_EQ(QuietDialogs::shownTexts().last(), u("职位发布成功!"));
        EXPECT_EQ(u("1"), state(saved));
        EXPECT_FALSE(view.texts(u("#list tr.row td:nth-child(2)")).contains(saved));
    }
    // The pause's answer and the read back are lost: unknown, said so.
    {
        PageView view(u("releasingPos"));
        ASSERT_TRUE(view.waitLoaded() && view.waitIdle());
        ASSERT_TRUE(pick(view, saved));
        relay.dropAnswers(2, {"urn:pausePosition\"", "urn:findPosition\""});
        ASSERT_TRUE(view.clickAndWait(u("#btnPause")));
        ASSERT_TRUE(view.waitIdle());
        EXPECT_TRUE(QuietDialogs::shownTexts().last().startsWith(u("平台没有应答，不知道是否已完成")))
            << QuietDialogs::shownTexts().last().toStdString();
        EXPECT_EQ(u("2"), state(saved));
        // The list, read again, shows it paused.
        EXPECT_FALSE(view.texts(u("#list tr.row td:nth-child(2)")).contains(saved));
    }
    // A deletion that cannot be read back: its lost answer is unknown, and
    // the list, read again, shows what the platform did.
    {
        const QString other = client
                                  .serverValue(u("SELECT name FROM position WHERE state = '0' AND del_flag = '0' "
                                                 "AND name <> ? ORDER BY name LIMIT 1"),
                                               {saved})
                                  .toString();
        ASSERT_FALSE(other.isEmpty());
        PageView view(u("unReleasingPos"));
        ASSERT_TRUE(view.waitLoaded() && view.waitIdle());
        ASSERT_TRUE(pick(view, other));
        relay.dropAnswers(1, {"urn:deletePosition\""});
        MsgBox::queueAnswer(MsgBtnYes);
        ASSERT_TRUE(view.clickAndWait(u("#btnDelete")));
        ASSERT_TRUE(view.waitIdle());
        EXPECT_TRUE(QuietDialogs::shownTexts().last().startsWith(u("平台没有应答，不知道是否已完成")))
            << QuietDialogs::shownTexts().last().toStdString();
        EXPECT_FALSE(view.texts(u("#list tr.row td:nth-child(2)")).contains(other));
    }
    EXPECT_EQ(4, relay.dropped());
}

// A release the platform gets late (after the client gave up waiting and
// after the read back found the position as it was) is unknown, never
// failed: the platform releases it a moment later.
TEST(SlowPositionPlatform, AReleaseThePlatformGetsLateIsNeverSaidFailed)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("PositionService"), relay);
    const ShortAnswerWait quick{2};
    const QString saved = firstSavedPosition(client);
    ASSERT_FALSE(saved.isEmpty());
    const auto state = [&] {
        return client.serverValue(u("SELECT state FROM position WHERE name = ?"), {saved}).toString();
    };
    PageView view(u("unReleasingPos"));
    ASSERT_TRUE(view.waitLoaded() && view.waitIdle());
    const QStringList names = view.texts(u("#list tr.row td:nth-child(2)"));
    ASSERT_TRUE(names.contains(saved));
    ASSERT_TRUE(view.click(u("#list tr.row:nth-child(%1) td.check input").arg(names.indexOf(saved) + 1)));
    relay.holdRequests(1, {"urn:releasePosition\""});
    ASSERT_TRUE(view.clickAndWait(u("#btnRelease")));
    ASSERT_TRUE(view.waitIdle(60000));
    ASSERT_FALSE(QuietDialogs::shownTexts().isEmpty());
    EXPECT_TRUE(QuietDialogs::shownTexts().last().startsWith(u("平台没有应答，不知道是否已完成")))
        << QuietDialogs::shownTexts().join(u("|")).toStdString();
    EXPECT_FALSE(QuietDialogs::shownTexts().contains(u("职位发布失败!")));
    EXPECT_EQ(1, relay.held());
    EXPECT_EQ(u("0"), state());
    relay.releaseHeld();
    EXPECT_TRUE(waitUntil([&] { return state() == u("1"); }, 30000));
}

// Template deletions whose answers are lost after the platform made them:
// told unknown, never failed, and each list, read again, shows the
// template gone.
TEST(SlowPositionPlatform, ATemplateDeletionWhoseAnswerIsLostIsToldUnknownAndTheListReadAgain)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("PositionService"), relay);
    const auto deleted = [&](const char* table, const char* name) {
        return client.serverValue(u("SELECT del_flag FROM %1 WHERE name = ?").arg(QLatin1String(table)), {u(name)})
            .toString();
    };
    // A position template.
    {
        PageView view(u("posTemplate"));
        ASSERT_TRUE(view.waitLoaded() && view.waitIdle());
        const QStringList names = view.texts(u("#list tr.row td:nth-child(2)"));
        ASSERT_TRUE(names.contains(u("实习生模板")));
        ASSERT_TRUE(view.click(u("#list tr.row:nth-child(%1) td.check input").arg(names.indexOf(u("实习生模板")) + 1)));
        relay.dropAnswers(1, {"urn:deletePositionTemplate\""});
        MsgBox::queueAnswer(MsgBtnYes);
        ASSERT_TRUE(view.clickAndWait(u("#btnDelete")));
        ASSERT_TRUE(view.waitIdle());
        EXPECT_EQ(u("平台没有应答，不知道是否已删除；列表显示的是平台现有的模板，请稍后刷新查看，再删除一次不会重复。"),
                  QuietDialogs::shownTexts().last());
        EXPECT_EQ(u("1"), deleted("position_template", "实习生模板"));
        EXPECT_FALSE(view.texts(u("#list tr.row td:nth-child(2)")).contains(u("实习生模板")));
    }
    // An interview notice template.
    {
        PageView view(u("interviewNotifyTemplate"));
        auto* editor = view.object<Obj_NotifyTemp>();
        ASSERT_NE(nullptr, editor);
        editor->setTemplateType(u("1"));
        ASSERT_TRUE(view.waitLoaded() && view.waitIdle());
        ASSERT_EQ((QStringList{u("初试通知"), u("复试通知")}), view.texts(u("#list tr.row td")));
        relay.dropAnswers(1, {"urn:deleteInterviewInformTemplate\""});
        MsgBox::queueAnswer(MsgBtnYes);
        editor->delTempLate(QString::fromStdString(editor->templateList().last().id));
        ASSERT_TRUE(view.waitIdle());
        EXPECT_EQ(u("平台没有应答，不知道是否已删除；列表显示的是平台现有的模板，再删除一次不会重复。"),
                  QuietDialogs::shownTexts().last());
        EXPECT_EQ(u("1"), deleted("interview_template", "复试通知"));
        EXPECT_EQ(QStringList{u("初试通知")}, view.texts(u("#list tr.row td")));
    }
    EXPECT_EQ(2, relay.dropped());
}
