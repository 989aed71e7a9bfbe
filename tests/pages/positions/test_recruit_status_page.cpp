// The recruitment status dialog with its real page against the stand-in:
// the statuses offered after the current one, setting one and the history
// that follows; the talent pool's history mode.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/positions/Obj_RecruitStatus.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/DelayingProxy.h"
#include "tests/support/TestText.h"
#include "tests/support/TimeZoneOverride.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>

using namespace qk::test;

namespace {
const char* const kPosition = "p0000000-0000-4000-8000-000000000001";
const char* const kFirstRound = "y7000000-0000-4000-8000-000000000102"; // at the first interview

class RecruitStatusPage : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }

    ResumeRecord applicant(const char* applicationId) const
    {
        ResumeRecord r;
        const QString id =
            client.serverValue(u("SELECT resume_id FROM applicant WHERE id = ?"), {u(applicationId)}).toString();
        r.id = qk::toStdString(id);
        r.jobSeekerVo.name = toRecordText(
            client.serverValue(u("SELECT name FROM resume WHERE id = ?"), {id}).toString());
        r.recruitmentStatus = qk::toStdString(
            client.serverValue(u("SELECT recruit_status FROM applicant WHERE id = ?"), {u(applicationId)}).toString());
        // As the pool lists it: its own source (文件导入), no kind.
        r.sourceFrom = "2";
        return r;
    }
    void run(const Obj_RecruitStatus::Inputs& inputs, const std::function<void(PageView&)>& drive)
    {
        HtmlWidgetModel dialog(u("recruitStatusRecord"), nullptr);
        auto* status = dialog.pageObject<Obj_RecruitStatus>();
        ASSERT_NE(nullptr, status);
        status->setInputs(inputs);
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            PageView page(dlg->widget());
            ASSERT_TRUE(page.waitLoaded());
            drive(page);
            ASSERT_TRUE(page.click(u("#btnClose")));
        });
        dialog.execPage();
    }
    // 设置 clicked: its answer shown and the list read again.
    static bool clickSet(PageView& page)
    {
        const int before = QuietDialogs::shownTexts().size();
        return page.click(u("#btnSet")) && waitUntil([&] { return QuietDialogs::shownTexts().size() > before; })
               && page.waitIdle();
    }
    QString stage() const
    {
        return client.serverValue(u("SELECT recruit_status FROM applicant WHERE id = ?"), {u(kFirstRound)}).toString();
    }

    OnlineClient client;
    QuietDialogs quiet;
};
} // namespace

TEST_F(RecruitStatusPage, TheCandidateMovesOnThroughTheOfferedStatuses)
{
    // Two interview rounds: after the first only the second, and the
    // final statuses at any time.
    ASSERT_EQ(u("2"), client
                          .serverValue(u("SELECT interview_num FROM applicant_setting WHERE hr_id = "
                                         "'h0000000-0000-4000-8000-000000000001'"))
                          .toString());
    const ResumeRecord candidate = applicant(kFirstRound);
    run({candidate, u(kPosition), true}, [&](PageView& page) {
        EXPECT_EQ(qk::toQString(candidate.jobSeekerVo.name), page.text(u("#name")));
        EXPECT_EQ(u("文件导入"), page.text(u("#kind")));
        EXPECT_EQ(page.texts(u("#status option")), (QStringList{u("复试"), u("入职"), u("淘汰")}));
        const int history = page.count(u("#history tr.row"));
        EXPECT_GT(history, 0);
        EXPECT_TRUE(page.texts(u("#history tr.row")).join(u("|")).contains(u("进入初试")));

        ASSERT_TRUE(page.choose(u("#status"), u("11")));
        ASSERT_TRUE(clickSet(page));
        EXPECT_EQ(u("设置成功!"), QuietDialogs::shownTexts().last());
        EXPECT_EQ(u("11"), stage());
        // Shown again from the new status, with its step in the history.
        EXPECT_EQ(page.texts(u("#status option")), (QStringList{u("入职"), u("淘汰")}));
        EXPECT_EQ(history + 1, page.count(u("#history tr.row")));

        ASSERT_TRUE(page.choose(u("#status"), u("91")));
        MsgBox::queueAnswer(MsgBtnYes); // hired is asked first
        ASSERT_TRUE(page.click(u("#btnSet")));
        ASSERT_TRUE(waitUntil([&] { return QuietDialogs::shownTexts().last() == u("设置成功!"); }));
        ASSERT_TRUE(page.waitIdle());
        EXPECT_EQ(u("91"), stage());
        // Nothing follows a final status; choosing that sends nothing.
        EXPECT_EQ(page.texts(u("#status option")), QStringList{u("无状态可设")});
        const int shown = QuietDialogs::shownTexts().size();
        ASSERT_TRUE(page.click(u("#btnSet")));
        EXPECT_EQ(shown, QuietDialogs::shownTexts().size());
        EXPECT_EQ(u("91"), stage());
    });
}

// A change whose answer was lost after the platform made it: said unknown,
// and the dialog goes on from the status the platform holds, offering
// what follows it, not the step already taken.
TEST_F(RecruitStatusPage, AChangeWhoseAnswerIsLostGoesOnFromThePlatformsStatus)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("ApplicantResumeService"), relay);
    run({applicant(kFirstRound), u(kPosition), true}, [&](PageView& page) {
        ASSERT_TRUE(page.waitIdle());
        ASSERT_EQ(page.texts(u("#status option")), (QStringList{u("复试"), u("入职"), u("淘汰")}));
        ASSERT_TRUE(page.choose(u("#status"), u("11")));
        relay.dropAnswers(1, {"urn:setRecruitStatus\""});
        ASSERT_TRUE(clickSet(page));
        EXPECT_TRUE(QuietDialogs::shownTexts().last().startsWith(u("平台没有应答")))
            << QuietDialogs::shownTexts().last().toStdString();
        EXPECT_EQ(u("11"), stage());
        EXPECT_TRUE(page.waitFor(u("document.querySelectorAll('#status option').length == 2")))
            << page.texts(u("#status option")).join(u(",")).toStdString();
        EXPECT_EQ(page.texts(u("#status option")), (QStringList{u("入职"), u("淘汰")}));
    });
    EXPECT_EQ(1, relay.dropped());
}

// Hired and out are asked first on this road too: no leaves the candidate
// where she is, yes sets the status (out with no reason).
TEST_F(RecruitStatusPage, HiredAndOutAreAskedFirst)
{
    const struct
    {
        const char* status;
        const char* asked;
    } cases[] = {{"90", "确定淘汰选中的简历吗?"}, {"91", "确定录用选中的简历入职吗?"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(client.serverExec(u("UPDATE applicant SET recruit_status = '10' WHERE id = ?"), {u(kFirstRound)}));
        run({applicant(kFirstRound), u(kPosition), true}, [&](PageView& page) {
            ASSERT_TRUE(page.choose(u("#status"), u(c.status)));
            MsgBox::queueAnswer(MsgBtnNo);
            ASSERT_TRUE(clickSet(page));
            EXPECT_EQ(u(c.asked), QuietDialogs::shownTexts().last());
            EXPECT_EQ(u("10"), stage());
            MsgBox::queueAnswer(MsgBtnYes);
            ASSERT_TRUE(page.click(u("#btnSet")));
            ASSERT_TRUE(waitUntil([&] { return QuietDialogs::shownTexts().last() == u("设置成功!"); }));
            ASSERT_TRUE(page.waitIdle());
            EXPECT_EQ(u(c.status), stage());
            EXPECT_EQ(page.texts(u("#status option")), QStringList{u("无状态可设")});
        });
        EXPECT_EQ(
            QString(),
            client.serverValue(u("SELECT IFNULL(eliminated_reason, '') FROM applicant WHERE id = ?"), {u(kFirstRound)})
                .toString());
    }
}

// The platform restarted in another zone shows every time by its own
// clock: the history written before the restart and after it reads in the
// new zone and in the order it happened, the time a notice's line names
// too, and an application's time.
TEST_F(RecruitStatusPage, AfterThePlatformMovesZoneItsTimesReadByItsNewClock)
{
    TimeZoneOverride zone;
    zone.set("Asia/Shanghai");
    ASSERT_TRUE(client.server().restart()) << client.server().errorOutput().constData();
    ASSERT_EQ(0, client.center()->checkServerConnection());
    const ResumeRecord candidate = applicant(kFirstRound);
    const QString resumeId = qk::toQString(candidate.id);
    NoticeRecord notice;
    notice.address = "示例路1号";
    notice.officeTime = "2030-05-06 15:00";
    notice.sendType = "1";
    ASSERT_EQ(0, client.center()->sendInterviewInform(u(kPosition), resumeId, notice));
    ASSERT_EQ(0, client.center()->setRecruitStatus(u(kPosition), resumeId, QString(), u("11")));
    // Applied just now, as the platform writes it.
    ASSERT_TRUE(client.serverExec(u("UPDATE applicant SET apply_time = ? WHERE id = ?"),
                                  {QDateTime::currentDateTime().toString(u("yyyy-MM-dd hh:mm:ss")), u(kFirstRound)}));
    zone.set("UTC");
    ASSERT_TRUE(client.server().restart()) << client.server().errorOutput().constData();
    ASSERT_EQ(0, client.center()->checkServerConnection());
    QStringList unused;
    ASSERT_EQ(0, client.center()->updateBackRecruitStatus(u(kPosition), resumeId, unused));
    const QDateTime now = client.center()->platformNow();
    ASSERT_LT(qAbs(now.secsTo(QDateTime::currentDateTimeUtc().toLocalTime())), 600);
    const auto nearNow = [&](const QString& text) {
        const QDateTime at = QDateTime::fromString(text.left(16), u("yyyy-MM-dd hh:mm"));
        return at.isValid() && qAbs(at.secsTo(now)) < 600;
    };
    QVector<ResumeStatusRecord> statuses;
    ASSERT_EQ(0, client.center()->findResumeStatus(resumeId, statuses));
    bool found = false;
    for (const ResumeStatusRecord& st : qAsConst(statuses))
        if (st.relId == kPosition) {
            found = true;
            EXPECT_TRUE(nearNow(qk::toQString(st.applicantTime))) << st.applicantTime;
        }
    EXPECT_TRUE(found);
    run({candidate, u(kPosition), true}, [&](PageView& page) {
        const QStringList times = page.texts(u("#history tr.row td:first-child"));
        ASSERT_GE(times.size(), 2);
        // The step before the restart and the one after: both now, in order.
        const QStringList last = times.mid(times.size() - 2);
        for (const QString& t : last)
            EXPECT_TRUE(nearNow(t)) << t.toStdString() << " / " << now.toString().toStdString();
        EXPECT_LE(last.first(), last.last());
        // The notice sent at 15:00 Shanghai time names it by this clock.
        const QString history = page.texts(u("#history tr.row")).join(u("|"));
        EXPECT_TRUE(history.contains(u("发送面试通知：2030-05-06 07:00"))) << history.toStdString();
        EXPECT_FALSE(history.contains(u("2030-05-06 15:00"))) << history.toStdString();
    });
}

// The notices' lines name the interview time as the lists and the work
// bench show it, whether it was typed ("9:30") or stored with seconds.
// The heading names the resume's own source of the 简历来源 list, as the
// pool's statistics and the favourites do, never a channel of that code.
TEST_F(RecruitStatusPage, TheHeadingNamesTheResumesOwnSource)
{
    struct Case
    {
        const char* sourceFrom;
        const char* webFrom;
        const char* shown;
    };
    for (const Case& c : {Case{"1", "", "手工录入"}, Case{"2", "", "文件导入"}, Case{"5", "", "好友分享"},
                          Case{"", "2", "智联招聘"}, Case{"", "", ""}}) {
        ResumeRecord candidate = applicant(kFirstRound);
        candidate.sourceFrom = c.sourceFrom;
        candidate.webFrom = c.webFrom;
        run({candidate, u(kPosition), true},
            [&](PageView& page) { EXPECT_EQ(u(c.shown), page.text(u("#kind"))) << c.sourceFrom << c.webFrom; });
    }
}

TEST_F(RecruitStatusPage, TheHistoryNamesInterviewTimesAsTheListsDo)
{
    for (const auto& line : {std::make_pair("2026-12-21 9:30", "2026-12-19 08:00:00"),
                             std::make_pair("2026-12-28 11:00:00", "2026-12-19 08:00:01")})
        ASSERT_TRUE(client.serverExec(
            u("INSERT INTO applicant_log (id, applicant_id, applicant_status, candidate_flag, "
              "description, operator, create_time) VALUES (?, ?, '10', '1', ?, '王敏', ?)"),
            {u("l-") + u(line.second), u(kFirstRound), u("发送面试通知：") + u(line.first), u(line.second)}));
    run({applicant(kFirstRound), u(kPosition), true}, [&](PageView& page) {
        ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#history tr.row').length > 2")));
        const QString history = page.texts(u("#history tr.row")).join(u("|"));
        EXPECT_TRUE(history.contains(u("发送面试通知：2026-12-21 09:30"))) << history.toStdString();
        EXPECT_TRUE(history.contains(u("发送面试通知：2026-12-28 11:00"))) << history.toStdString();
        EXPECT_FALSE(history.contains(u("2026-12-28 11:00:00"))) << history.toStdString();
    });
}

TEST_F(RecruitStatusPage, AFailedChangeSaysSoAndAnEmptyStatusOffersEveryStep)
{
    ResumeRecord candidate = applicant(kFirstRound);
    candidate.recruitmentStatus.clear();
    run({candidate, u(kPosition), true}, [&](PageView& page) {
        // Read as 0: every status up to the ceiling and the final ones.
        EXPECT_EQ(page.texts(u("#status option")), (QStringList{u("初试"), u("复试"), u("入职"), u("淘汰")}));
        client.stopServer();
        ASSERT_TRUE(page.choose(u("#status"), u("11")));
        ASSERT_TRUE(clickSet(page));
        EXPECT_EQ(u("设置失败!"), QuietDialogs::shownTexts().last());
        EXPECT_EQ(4, page.texts(u("#status option")).size());
    });
}

TEST_F(RecruitStatusPage, ThePoolShowsAResumesHistoryWithItsPositions)
{
    // A pool resume with applications, opened without a position.
    const QString tpr = client
                            .serverValue(u("SELECT t.id FROM talent_pool_relation t JOIN applicant a "
                                           "ON a.resume_id = t.resume_id WHERE t.del_flag = '0' LIMIT 1"))
                            .toString();
    ASSERT_FALSE(tpr.isEmpty());
    ResumeRecord r;
    r.tprId = qk::toStdString(tpr);
    r.jobSeekerVo.name = toRecordText(u("<i>林</i>"));
    run({r, QString(), false}, [&](PageView& page) {
        EXPECT_FALSE(page.visible(u("#setter")));
        EXPECT_EQ(u("<i>林</i>"), page.text(u("#name")));
        EXPECT_EQ(0, page.count(u("#name i")));
        ASSERT_GT(page.count(u("#history tr.row")), 0);
        // Each step names its position.
        EXPECT_FALSE(page.text(u("#history tr.row td:nth-child(4)")).isEmpty());
    });
}

// A history that could not be read says so: offline, and with the platform
// gone, in both modes; never "没有招聘记录".
TEST_F(RecruitStatusPage, AHistoryNotReadSaysWhyInsteadOfNone)
{
    const QString tpr = client
                            .serverValue(u("SELECT t.id FROM talent_pool_relation t JOIN applicant a "
                                           "ON a.resume_id = t.resume_id WHERE t.del_flag = '0' LIMIT 1"))
                            .toString();
    ASSERT_FALSE(tpr.isEmpty());
    ResumeRecord pooled;
    pooled.tprId = qk::toStdString(tpr);
    pooled.jobSeekerVo.name = toRecordText(u("林"));
    const ResumeRecord atPosition = applicant(kFirstRound);
    const struct
    {
        const char* name;
        bool offline;
        bool statusMode;
        const char* note; // how the note starts
    } cases[] = {
        {"offline, the pool's history", true, false, "离线模式下无法读取招聘记录，请在线登录后再试。"},
        {"offline, a position's", true, true, "离线模式下无法读取招聘记录，请在线登录后再试。"},
        {"platform gone, the pool's history", false, false, "未能从平台读取招聘记录"},
        {"platform gone, a position's", false, true, "未能从平台读取招聘记录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.offline)
            client.center()->setLoginMode(LoginModeOffline);
        else
            client.stopServer();
        const Obj_RecruitStatus::Inputs inputs = c.statusMode
                                                     ? Obj_RecruitStatus::Inputs{atPosition, u(kPosition), true}
                                                     : Obj_RecruitStatus::Inputs{pooled, QString(), false};
        run(inputs, [&](PageView& page) {
            ASSERT_TRUE(page.waitIdle());
            EXPECT_EQ(0, page.count(u("#history tr.row")));
            const QString shown = page.text(u("#history tr.empty"));
            EXPECT_TRUE(shown.startsWith(u(c.note))) << shown.toStdString();
        });
        client.center()->setLoginMode(LoginModeOnline);
    }
}
