// An applicant's interview record ("interviewRecord") and comments
// ("interviewComm") dialogs with their page objects, logged in as hr_demo
// against the stand-in server, handed the applicant's resume as the
// position manager hands it.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "app/framework/HtmlWidget.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_InterviewRecord.h"
#include "pages/positions/Obj_PosMgr.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/TestText.h"
#include "tests/support/TimeZoneOverride.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace qk::test;

namespace {
// An application without an interview yet, and one with an arranged one.
const char* const kNewApplication = "y0000000-0000-4000-8000-000000000002";
const char* const kArranged = "y7000000-0000-4000-8000-000000000102";
const char* const kArrangedMessage = "v7000000-0000-4000-8000-000000000102";
const char* const kHr = "h0000000-0000-4000-8000-000000000001";
const char* const kCommented = "r5000000-0000-4000-8000-000000000001";

class ApplicantDialogs : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    ResumeRecord applicant(const char* application) const
    {
        ResumeRecord r;
        r.applicantResumeId = application;
        r.id = client.serverValue(u("SELECT resume_id FROM applicant WHERE id = ?"), {u(application)})
                   .toString()
                   .toStdString();
        const QString message =
            client.serverValue(u("SELECT id FROM interview_message WHERE pc_id = ?"), {u(application)}).toString();
        r.interviewMessageVo.id = message.toStdString();
        return r;
    }
    // The record dialog on the arranged applicant, its round at the given
    // time; null when the dialog did not load.
    Obj_InterviewRecord* openArrangedAt(PageView& view, const QString& at) const
    {
        auto* record = view.object<Obj_InterviewRecord>();
        ResumeRecord arranged = applicant(kArranged);
        arranged.interviewMessageVo.interviewTime = at.toStdString();
        record->setInputs({arranged});
        return view.waitLoaded() ? record : nullptr;
    }
    QString interview(const char* application, const char* column) const
    {
        return client
            .serverValue(u("SELECT %1 FROM interview_message WHERE pc_id = ?").arg(QLatin1String(column)),
                         {u(application)})
            .toString();
    }
    // The resume's comments as the position manager's list holds them.
    ResumeRecord commented() const
    {
        ResumeRecord r;
        r.id = kCommented;
        const QStringList ids = client.serverColumn(
            u("SELECT id FROM resume_comment WHERE resume_id = ? AND del_flag = '0' ORDER BY comment_time"),
            {u(kCommented)});
        for (const QString& id : ids) {
            CommentResumeRecord c;
            c.id = id.toStdString();
            c.hrId = kHr;
            c.author = "王敏";
            c.content =
                client.serverValue(u("SELECT content FROM resume_comment WHERE id = ?"), {id}).toString().toStdString();
            c.commentTime = client.serverValue(u("SELECT comment_time FROM resume_comment WHERE id = ?"), {id})
                                .toString()
                                .toStdString();
            r.commentResumeVos.push_back(c);
        }
        CommentResumeRecord other;
        other.id = "cm-other";
        other.hrId = "h0000000-0000-4000-8000-000000000002";
        other.author = "陈静";
        other.content = "&lt;b&gt;可以&lt;/b&gt; &amp; &quot;再看看&quot;";
        other.commentTime = "2024-03-15";
        r.commentResumeVos.push_back(other);
        return r;
    }

    QuietDialogs quiet;
    OnlineClient client;
};
} // namespace

TEST_F(ApplicantDialogs, AnInterviewIsRecordedWithItsDateAndTime)
{
    PageView view(u("interviewRecord"));
    auto* record = view.object<Obj_InterviewRecord>();
    ASSERT_NE(nullptr, record);
    record->setInputs({applicant(kNewApplication)});
    ASSERT_TRUE(view.waitLoaded());
    // No date first, then the time's form.
    ASSERT_TRUE(view.type(u("#time"), u("25:00")));
    ASSERT_TRUE(view.clickAndWait(u("#btnOk")));
    ASSERT_TRUE(view.type(u("#date"), u("2099-05-06")));
    ASSERT_TRUE(view.clickAndWait(u("#btnOk")));
    EXPECT_EQ((QStringList{u("请选择面试日期!"), u("请输入正确的面试时间!")}), QuietDialogs::shownTexts());
    EXPECT_TRUE(interview(kNewApplication, "id").isEmpty());
    EXPECT_FALSE(record->results().changed);

    ASSERT_TRUE(view.type(u("#time"), u("9:5")));
    // An interview still to come has no result yet.
    ASSERT_TRUE(view.clickAndWait(u("#btnOk")));
    EXPECT_EQ(u("面试时间 2099-05-06 09:05 还没有到,不能记录为已面试!"), QuietDialogs::shownTexts().last());
    EXPECT_TRUE(interview(kNewApplication, "id").isEmpty());
    EXPECT_FALSE(record->results().changed);
    // Today at the day's first minute: held by now, whatever the hour the
    // test runs.
    const QString day = QDate::currentDate().toString(u("yyyy-MM-dd"));
    ASSERT_TRUE(view.type(u("#date"), day));
    ASSERT_TRUE(view.type(u("#time"), u("0:0")));
    ASSERT_TRUE(view.clickAndWait(u("#btnOk")));
    EXPECT_EQ(u("设置成功!"), QuietDialogs::shownTexts().last());
    EXPECT_TRUE(record->results().changed);
    EXPECT_FALSE(view.dialog()->isVisible());
    // A first interview gets an id of its own; "0": it took place. The
    // platform keeps the typed time in the form it sorts by.
    EXPECT_EQ(day + u(" 00:00|0"), interview(kNewApplication, "interview_time || '|' || interviewed_flag"));
    EXPECT_FALSE(interview(kNewApplication, "id").isEmpty());
}

TEST_F(ApplicantDialogs, TimesOutsideTheDayAreRefused)
{
    PageView view(u("interviewRecord"));
    auto* record = view.object<Obj_InterviewRecord>();
    record->setInputs({applicant(kNewApplication)});
    ASSERT_TRUE(view.waitLoaded());
    const char* const refused[] = {"24:00", "23:60", "0930", "", "a:10", "-1:10"};
    for (const char* time : refused) {
        MsgBox::clearShownBoxes();
        record->interview(u("2024-05-06"), u(time));
        EXPECT_EQ(QStringList{u("请输入正确的面试时间!")}, QuietDialogs::shownTexts()) << time;
    }
    // Only the date's message when both are wrong.
    MsgBox::clearShownBoxes();
    record->interview(QString(), u("99:99"));
    EXPECT_EQ(QStringList{u("请选择面试日期!")}, QuietDialogs::shownTexts());
    // A date that is no calendar day is refused, nothing stored.
    for (const char* date : {"abcd", "2024-13-01", "2024-02-30", "2024/05/06", "24-05-06"}) {
        MsgBox::clearShownBoxes();
        record->interview(u(date), u("10:00"));
        EXPECT_EQ(QStringList{u("面试日期有误,请按 年-月-日 输入!")}, QuietDialogs::shownTexts()) << date;
    }
    EXPECT_TRUE(interview(kNewApplication, "id").isEmpty());
    // A short month and day are stored as the lists compare them (a day
    // gone by, confirmed).
    MsgBox::clearShownBoxes();
    MsgBox::Seam::queueAnswer(MsgBtnYes);
    record->interview(u("2025-5-6"), u("23:59"));
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(u("设置成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(u("2025-05-06 23:59"), interview(kNewApplication, "interview_time"));
}

// The reason of a missed interview is at most 200 characters: the form
// takes no more, and a longer one handed over is refused with a message.
TEST_F(ApplicantDialogs, AMissedInterviewsReasonHasALimit)
{
    PageView view(u("interviewRecord"));
    auto* record = view.object<Obj_InterviewRecord>();
    record->setInputs({applicant(kArranged)});
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.clickAndWait(u("#kindNot")));
    view.type(u("#reason"), QString(250, QChar(0x5fd9))); // the form keeps the first 200
    EXPECT_EQ(200, view.js(u("qk.$('reason').value.length")).toInt());
    record->unInterview(QString(201, QChar(0x5fd9)));
    EXPECT_EQ(QStringList{u("未面试原因不能超过200字!")}, QuietDialogs::shownTexts());
    EXPECT_NE(u("1"), interview(kArranged, "interviewed_flag"));
    ASSERT_TRUE(view.clickAndWait(u("#btnOk")));
    EXPECT_EQ(u("设置成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(QString(200, QChar(0x5fd9)), interview(kArranged, "un_interview_reason"));
}

TEST_F(ApplicantDialogs, AMissedInterviewKeepsItsIdAndGivesTheReason)
{
    PageView view(u("interviewRecord"));
    auto* record = view.object<Obj_InterviewRecord>();
    record->setInputs({applicant(kArranged)});
    ASSERT_TRUE(view.waitLoaded());
    const QString time = interview(kArranged, "interview_time");
    ASSERT_TRUE(view.clickAndWait(u("#kindNot")));
    ASSERT_TRUE(view.clickAndWait(u("#btnOk")));
    EXPECT_EQ(QStringList{u("请输入未面试原因!")}, QuietDialogs::shownTexts());

    // Refused by the server (the application is gone meanwhile): the
    // dialog says so and stays.
    ASSERT_TRUE(view.type(u("#reason"), u("候选人临时出差") + escapes()));
    ASSERT_TRUE(client.serverExec(u("UPDATE applicant SET del_flag = '1' WHERE id = ?"), {u(kArranged)}));
    ASSERT_TRUE(view.clickAndWait(u("#btnOk")));
    EXPECT_EQ(u("设置失败!"), QuietDialogs::shownTexts().last());
    EXPECT_TRUE(view.dialog()->isVisible());
    EXPECT_FALSE(record->results().changed);
    ASSERT_TRUE(client.serverExec(u("UPDATE applicant SET del_flag = '0' WHERE id = ?"), {u(kArranged)}));
    ASSERT_TRUE(view.clickAndWait(u("#btnOk")));
    EXPECT_EQ(u("设置成功!"), QuietDialogs::shownTexts().last());
    EXPECT_TRUE(record->results().changed);
    EXPECT_EQ(u(kArrangedMessage), interview(kArranged, "id"));
    EXPECT_EQ(u("1|候选人临时出差") + escapes() + u("|") + time,
              interview(kArranged, "interviewed_flag || '|' || un_interview_reason || '|' || interview_time"));
}

// Either outcome only once the round's time has come (to the minute, not
// the day), and none for a candidate out or hired until rolled back.
TEST_F(ApplicantDialogs, NoOutcomeBeforeTheRoundsTimeNorAtAFinalStage)
{
    PageView view(u("interviewRecord"));
    auto* record = view.object<Obj_InterviewRecord>();
    ResumeRecord arranged = applicant(kArranged);
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    const QString laterText = later.toString(u("yyyy-MM-dd HH:mm"));
    arranged.interviewMessageVo.interviewTime = laterText.toStdString();
    arranged.jobSeekerVo.name = "何丽";
    record->setInputs({arranged});
    ASSERT_TRUE(view.waitLoaded());
    const QString before = interview(kArranged, "interviewed_flag || '|' || IFNULL(outcome_time, '')");

    record->interview(later.toString(u("yyyy-MM-dd")), later.toString(u("HH:mm")));
    EXPECT_EQ(u("面试时间 %1 还没有到,不能记录为已面试!").arg(laterText), QuietDialogs::shownTexts().last());
    record->unInterview(u("候选人临时出差"));
    EXPECT_EQ(u("面试时间 %1 还没有到,不能记录为未面试!").arg(laterText), QuietDialogs::shownTexts().last());
    EXPECT_EQ(before, interview(kArranged, "interviewed_flag || '|' || IFNULL(outcome_time, '')"));
    EXPECT_FALSE(record->results().changed);

    // Out or hired: the record stands, whatever the time.
    const struct
    {
        const char* stage;
        const char* text;
    } finals[] = {{"90", "何丽已淘汰，面试记录不能再修改；如需更改，请先回退。"},
                  {"91", "何丽已录用入职，面试记录不能再修改；如需更改，请先回退。"}};
    for (const auto& f : finals) {
        ResumeRecord decided = arranged;
        decided.recruitmentStatus = f.stage;
        decided.interviewMessageVo.interviewTime = "2025-01-06 10:00";
        record->setInputs({decided});
        MsgBox::clearShownBoxes();
        record->interview(u("2025-01-06"), u("10:00"));
        record->unInterview(u("test"));
        EXPECT_EQ((QStringList{u(f.text), u(f.text)}), QuietDialogs::shownTexts()) << f.stage;
    }
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(before, interview(kArranged, "interviewed_flag || '|' || IFNULL(outcome_time, '')"));
    EXPECT_FALSE(record->results().changed);
}

// Another time than the arranged round's, while that round is still to
// come, replaces it: the recruiter is asked, the arranged time named.
TEST_F(ApplicantDialogs, AnotherTimeThanAnArrangedRoundStillToComeIsAskedFirst)
{
    PageView view(u("interviewRecord"));
    auto* record = view.object<Obj_InterviewRecord>();
    ResumeRecord arranged = applicant(kArranged);
    // Tomorrow at 10:00: still to come whatever the hour the test runs;
    // recorded as held today at the day's first minute.
    const QDate today = QDate::currentDate();
    const QString at = today.addDays(1).toString(u("yyyy-MM-dd")) + u(" 10:00");
    ASSERT_TRUE(client.serverExec(u("UPDATE interview_message SET interview_time = ? WHERE id = ?"),
                                  {at, u(kArrangedMessage)}));
    arranged.interviewMessageVo.interviewTime = at.toStdString();
    record->setInputs({arranged});
    ASSERT_TRUE(view.waitLoaded());
    const QString question =
        u("原定的面试时间 %1 还没有到。\n确定改为 %2 00:00 并记录为已面试吗?").arg(at, today.toString(u("yyyy-MM-dd")));
    MsgBox::queueAnswer(MsgBtnNo);
    record->interview(today.toString(u("yyyy-MM-dd")), u("00:00"));
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(question, QuietDialogs::shownTexts().last());
    EXPECT_EQ(at + u("|"), interview(kArranged, "interview_time || '|' || IFNULL(outcome_time, '')"));
    EXPECT_FALSE(record->results().changed);
    MsgBox::queueAnswer(MsgBtnYes);
    record->interview(today.toString(u("yyyy-MM-dd")), u("00:00"));
    ASSERT_TRUE(waitUntil([&] { return record->results().changed; }));
    EXPECT_EQ(today.toString(u("yyyy-MM-dd")) + u(" 00:00"), interview(kArranged, "interview_time"));
}

// A round whose time has come keeps its time: its outcome goes on file at
// that time, recorded or not before, and a record at another time is
// refused, by the dialog where it knows the round and by the platform where
// the dialog's copy did not.
TEST_F(ApplicantDialogs, ARoundWhoseTimeHasComeKeepsItsTime)
{
    const QDate today = QDate::currentDate();
    const QString day = today.addDays(-1).toString(u("yyyy-MM-dd"));
    const QString at = day + u(" 10:00");
    const QString said = u("原定的面试时间 %1 已经到了,不能改为其他时间;另行安排的面试请发送面试通知。").arg(at);
    const char* const outcome = "interview_time || '|' || interviewed_flag || '|' || (outcome_time IS NOT NULL)";
    const struct
    {
        const char* what;
        bool recorded; // its outcome already on file
        bool known;    // the dialog's copy holds the round's time
    } cases[] = {
        {"gone by, no outcome", false, true},
        {"gone by, not attended on file", true, true},
        {"the dialog's copy without the round's time", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(client.serverExec(u("UPDATE interview_message SET interview_time = ?, interviewed_flag = ?, "
                                        "outcome_time = ? WHERE id = ?"),
                                      {at, c.recorded ? u("1") : u("0"),
                                       c.recorded ? QVariant(day + u(" 12:00:00")) : QVariant(QVariant::String),
                                       u(kArrangedMessage)}));
        const QString before = interview(kArranged, outcome);
        PageView view(u("interviewRecord"));
        Obj_InterviewRecord* record = openArrangedAt(view, c.known ? at : QString());
        ASSERT_NE(nullptr, record);
        MsgBox::clearShownBoxes();
        // Today at the day's first minute: come too, whatever the hour.
        record->interview(today.toString(u("yyyy-MM-dd")), u("00:00"));
        ASSERT_TRUE(waitUntil([&] { return view.waitIdle() && !QuietDialogs::shownTexts().isEmpty(); }));
        EXPECT_EQ(c.known ? said : u("设置失败：") + said, QuietDialogs::shownTexts().last());
        EXPECT_EQ(before, interview(kArranged, outcome));
        EXPECT_FALSE(record->results().changed);
        // The form shows the round's time now; at it, the outcome goes on file.
        EXPECT_EQ(day, view.js(u("qk.$('date').value")).toString());
        EXPECT_EQ(u("10:00"), view.js(u("qk.$('time').value")).toString());
        ASSERT_TRUE(view.clickAndWait(u("#btnOk")));
        ASSERT_TRUE(waitUntil([&] { return record->results().changed; }));
        EXPECT_EQ(u("设置成功!"), QuietDialogs::shownTexts().last());
        EXPECT_EQ(at + u("|0|1"), interview(kArranged, outcome));
    }
}

// Not attended, from a copy that holds the round's old time (gone by)
// while a notice moved the round meanwhile: the round keeps the time the
// platform holds, the refusal names it, and the form shows it from then on.
TEST_F(ApplicantDialogs, AStaleCopysNotAttendedNeverMovesTheRoundBack)
{
    const QDate today = QDate::currentDate();
    const QString old = today.addDays(-1).toString(u("yyyy-MM-dd")) + u(" 10:00");
    const char* const outcome = "interview_time || '|' || interviewed_flag || '|' || (outcome_time IS NOT NULL)";
    const struct
    {
        const char* what;
        QString movedTo;
        QString refused;   // what the platform's refusal says
        QString nextTry;   // what a second 未面试 is told
        bool recordedNext; // the second one goes on file, at the round's time
    } cases[] = {
        {"to a time still to come", today.addDays(2).toString(u("yyyy-MM-dd")) + u(" 10:00"),
         u("设置失败：面试时间 %1 还没有到,不能记录面试结果!"), u("面试时间 %1 还没有到,不能记录为未面试!"), false},
        {"to a time come since", today.toString(u("yyyy-MM-dd")) + u(" 00:00"),
         u("设置失败：原定的面试时间 %1 已经到了,不能改为其他时间;另行安排的面试请发送面试通知。"), u("设置成功!"),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(client.serverExec(u("UPDATE interview_message SET interview_time = ?, interviewed_flag = '0', "
                                        "outcome_time = NULL WHERE id = ?"),
                                      {c.movedTo, u(kArrangedMessage)}));
        PageView view(u("interviewRecord"));
        Obj_InterviewRecord* record = openArrangedAt(view, old);
        ASSERT_NE(nullptr, record);
        MsgBox::clearShownBoxes();
        record->unInterview(u("候选人未到"));
        ASSERT_TRUE(waitUntil([&] { return view.waitIdle() && !QuietDialogs::shownTexts().isEmpty(); }));
        EXPECT_EQ(c.refused.arg(c.movedTo), QuietDialogs::shownTexts().last());
        EXPECT_EQ(c.movedTo + u("|0|0"), interview(kArranged, outcome));
        EXPECT_FALSE(record->results().changed);
        EXPECT_EQ(c.movedTo.left(10), view.js(u("qk.$('date').value")).toString());
        EXPECT_EQ(c.movedTo.mid(11), view.js(u("qk.$('time').value")).toString());
        MsgBox::clearShownBoxes();
        record->unInterview(u("候选人未到"));
        ASSERT_TRUE(waitUntil([&] { return view.waitIdle() && !QuietDialogs::shownTexts().isEmpty(); }));
        EXPECT_EQ(c.nextTry.contains(u("%1")) ? c.nextTry.arg(c.movedTo) : c.nextTry,
                  QuietDialogs::shownTexts().last());
        EXPECT_EQ(c.movedTo + (c.recordedNext ? u("|1|1") : u("|0|0")), interview(kArranged, outcome));
    }
}

// 已面试 from a stale copy while another session moved the round later (or
// arranged it, where the copy knew none): the round is read first, nothing
// is written, the recruiter is told its time now, and only a record he then
// confirms replaces it.
TEST_F(ApplicantDialogs, AStaleCopysHeldInterviewNeverMovesTheRoundBack)
{
    const QDate today = QDate::currentDate();
    const QString old = today.addDays(-1).toString(u("yyyy-MM-dd")) + u(" 10:00");
    const QString later = today.addDays(2).toString(u("yyyy-MM-dd")) + u(" 10:00");
    const char* const outcome = "interview_time || '|' || interviewed_flag || '|' || (outcome_time IS NOT NULL)";
    const struct
    {
        const char* what;
        bool knowsRound; // the copy holds the round (at its old time)
    } cases[] = {{"moved later", true}, {"arranged after the copy was read", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(client.serverExec(u("UPDATE interview_message SET interview_time = ?, interviewed_flag = '0', "
                                        "outcome_time = NULL WHERE id = ?"),
                                      {later, u(kArrangedMessage)}));
        PageView view(u("interviewRecord"));
        auto* record = view.object<Obj_InterviewRecord>();
        ResumeRecord stale = applicant(kArranged);
        if (c.knowsRound)
            stale.interviewMessageVo.interviewTime = old.toStdString();
        else
            stale.interviewMessageVo = InterviewMessageRecord();
        // As the position manager hands it: with its position.
        stale.positionId = client.serverValue(u("SELECT position_id FROM applicant WHERE id = ?"), {u(kArranged)})
                               .toString()
                               .toStdString();
        record->setInputs({stale});
        ASSERT_TRUE(view.waitLoaded());
        MsgBox::clearShownBoxes();
        // A day gone by with no round known is asked about first.
        if (!c.knowsRound)
            MsgBox::queueAnswer(MsgBtnYes);
        record->interview(old.left(10), old.mid(11));
        ASSERT_TRUE(waitUntil([&] {
            return view.waitIdle() && !QuietDialogs::shownTexts().isEmpty()
                   && !QuietDialogs::shownTexts().last().contains(u("已经过去"));
        }));
        EXPECT_EQ(u("面试安排已有变动：面试时间现为 %1,还没有到。请核对后再记录。").arg(later),
                  QuietDialogs::shownTexts().last());
        EXPECT_EQ(later + u("|0|0"), interview(kArranged, outcome));
        EXPECT_FALSE(record->results().changed);
        EXPECT_EQ(later.left(10), view.js(u("qk.$('date').value")).toString());
        EXPECT_EQ(later.mid(11), view.js(u("qk.$('time').value")).toString());
        // Asked now, naming the round's time; declined, nothing changes.
        MsgBox::queueAnswer(MsgBtnNo);
        record->interview(old.left(10), old.mid(11));
        ASSERT_TRUE(view.waitIdle());
        EXPECT_EQ(u("原定的面试时间 %1 还没有到。\n确定改为 %2 并记录为已面试吗?").arg(later, old),
                  QuietDialogs::shownTexts().last());
        EXPECT_EQ(later + u("|0|0"), interview(kArranged, outcome));
        // Confirmed, it is his to replace.
        MsgBox::queueAnswer(MsgBtnYes);
        record->interview(old.left(10), old.mid(11));
        ASSERT_TRUE(waitUntil([&] { return record->results().changed; }));
        EXPECT_EQ(old + u("|0|1"), interview(kArranged, outcome));
    }
}

// The platform's clock decides whether a round's time has come, also with
// the platform and the client in other zones: the client knows the
// platform's time and follows it.
TEST_F(ApplicantDialogs, ThePlatformsClockDecidesWhetherARoundsTimeHasCome)
{
    TimeZoneOverride zone;
    const struct
    {
        const char* platform;
        const char* client;
        int hours; // the round's time from the platform's now
        const char* said;
    } cases[] = {
        // The client's wall clock is 8 hours ahead: a round 2 hours away
        // on the platform looks past here.
        {"UTC", "Asia/Shanghai", 2, "面试时间 %1 还没有到,不能记录为已面试!"},
        // The client's wall clock is 8 hours behind: a round 2 hours ago
        // on the platform looks still to come here.
        {"Asia/Shanghai", "UTC", -2, "设置成功!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        zone.set(c.platform);
        ASSERT_TRUE(client.server().restart()) << client.server().errorOutput().constData();
        zone.set(c.client);
        // The connection check reads the platform's time, as the status bar's does.
        ASSERT_EQ(0, client.center()->checkServerConnection());
        const QDateTime platformNow = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(QByteArray(c.platform)));
        const QDateTime wall(platformNow.date(), platformNow.time());
        EXPECT_LE(qAbs(client.center()->platformNow().secsTo(wall)), 120);

        const QDateTime round = wall.addSecs(c.hours * 3600);
        const QString at = round.toString(u("yyyy-MM-dd HH:mm"));
        ASSERT_TRUE(client.serverExec(u("UPDATE interview_message SET interview_time = ?, outcome_time = NULL, "
                                        "interviewed_flag = '0' WHERE id = ?"),
                                      {at, u(kArrangedMessage)}));
        PageView view(u("interviewRecord"));
        Obj_InterviewRecord* record = openArrangedAt(view, at);
        ASSERT_NE(nullptr, record);
        MsgBox::clearShownBoxes();
        record->interview(round.toString(u("yyyy-MM-dd")), round.toString(u("HH:mm")));
        ASSERT_TRUE(waitUntil([&] { return !QuietDialogs::shownTexts().isEmpty() && view.waitIdle(); }));
        const QString said = u(c.said);
        EXPECT_EQ(said.contains(u("%1")) ? said.arg(at) : said, QuietDialogs::shownTexts().last());
    }
}

// A refusal of the platform whose clock says the round is still to come
// says so, with the round's time, also when this client's idea of the
// platform's time was wrong.
TEST_F(ApplicantDialogs, ARefusedRecordSaysTheRoundIsStillToCome)
{
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    const QString at = later.toString(u("yyyy-MM-dd HH:mm"));
    ASSERT_TRUE(client.serverExec(u("UPDATE interview_message SET interview_time = ? WHERE id = ?"),
                                  {at, u(kArrangedMessage)}));
    // Told three hours too late a time: the round looks held here.
    client.center()->notePlatformTime(
        QDateTime::currentDateTime().addSecs(3 * 3600).toString(u("yyyy-MM-dd hh:mm:ss")));
    PageView view(u("interviewRecord"));
    Obj_InterviewRecord* record = openArrangedAt(view, at);
    ASSERT_NE(nullptr, record);
    record->interview(later.toString(u("yyyy-MM-dd")), later.toString(u("HH:mm")));
    ASSERT_TRUE(waitUntil([&] { return view.waitIdle() && !QuietDialogs::shownTexts().isEmpty(); }));
    EXPECT_EQ(u("设置失败：面试时间 %1 还没有到,不能记录面试结果!").arg(at), QuietDialogs::shownTexts().last());
    EXPECT_LE(qAbs(client.center()->platformNow().secsTo(QDateTime::currentDateTime())), 120)
        << "the platform's time read again";
}

// A refused record says the platform's reason, not the one this client
// would guess: out on the platform meanwhile while this client takes the
// round for one still to come, or a day before the application the dialog
// did not know.
TEST_F(ApplicantDialogs, ARefusedRecordSaysThePlatformsReason)
{
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    const QString at = later.toString(u("yyyy-MM-dd HH:mm"));
    ASSERT_TRUE(client.serverExec(u("UPDATE interview_message SET interview_time = ? WHERE id = ?"),
                                  {at, u(kArrangedMessage)}));
    ASSERT_TRUE(client.serverExec(u("UPDATE applicant SET recruit_status = '90' WHERE id = ?"), {u(kArranged)}));
    client.center()->notePlatformTime(
        QDateTime::currentDateTime().addSecs(3 * 3600).toString(u("yyyy-MM-dd hh:mm:ss")));
    {
        PageView view(u("interviewRecord"));
        auto* record = view.object<Obj_InterviewRecord>();
        ResumeRecord arranged = applicant(kArranged);
        arranged.interviewMessageVo.interviewTime = at.toStdString();
        arranged.jobSeekerVo.name = "何丽";
        record->setInputs({arranged});
        ASSERT_TRUE(view.waitLoaded());
        record->interview(later.toString(u("yyyy-MM-dd")), later.toString(u("HH:mm")));
        ASSERT_TRUE(waitUntil([&] { return view.waitIdle() && !QuietDialogs::shownTexts().isEmpty(); }));
        EXPECT_EQ(u("何丽已淘汰，面试记录不能再修改；如需更改，请先回退。"), QuietDialogs::shownTexts().last());
        EXPECT_FALSE(record->results().changed);
    }
    ASSERT_TRUE(client.serverExec(u("UPDATE applicant SET recruit_status = '10' WHERE id = ?"), {u(kArranged)}));
    ASSERT_EQ(0, client.center()->checkServerConnection());

    // The dialog opened without the application's day: the platform knows it.
    const QString applied = client
                                .serverValue(u("SELECT substr(apply_time, 1, 10) FROM applicant WHERE id = ?"),
                                             {u(kNewApplication)})
                                .toString();
    ASSERT_FALSE(applied.isEmpty());
    const QDate before = QDate::fromString(applied, u("yyyy-MM-dd")).addDays(-1);
    PageView view(u("interviewRecord"));
    auto* record = view.object<Obj_InterviewRecord>();
    record->setInputs({applicant(kNewApplication)});
    ASSERT_TRUE(view.waitLoaded());
    MsgBox::clearShownBoxes();
    MsgBox::Seam::queueAnswer(MsgBtnYes); // a day gone by
    record->interview(before.toString(u("yyyy-MM-dd")), u("10:00"));
    ASSERT_TRUE(waitUntil([&] { return view.waitIdle() && QuietDialogs::shownTexts().size() == 2; }));
    EXPECT_EQ(u("面试日期不能早于应聘日期(%1)!").arg(applied), QuietDialogs::shownTexts().last());
    EXPECT_TRUE(interview(kNewApplication, "id").isEmpty());
}

// What the platform answered, in the recruiter's words: a known refusal in
// the dialog's own, words of its own when they are Chinese, never a code
// or an English text.
TEST(InterviewRecordRefusal, SaysThePlatformsReasonInChinese)
{
    ResumeRecord r;
    r.jobSeekerVo.name = "何丽";
    const struct
    {
        const char* refusal;
        const char* detail;
        const char* said;
    } cases[] = {
        {"Round still to come", "2031-01-02 9:05", "设置失败：面试时间 2031-01-02 09:05 还没有到,不能记录面试结果!"},
        {"Out or hired", "91", "何丽已录用入职，面试记录不能再修改；如需更改，请先回退。"},
        {"Before the application", "2024-03-21", "面试日期不能早于应聘日期(2024-03-21)!"},
        {"候选人已被其他同事处理", "", "设置失败：候选人已被其他同事处理"},
        {"Not your data", "", "设置失败!"},
        {"", "", "设置失败!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(u(c.said), Obj_InterviewRecord::refusalText(r, u(c.refusal), u(c.detail))) << c.refusal;
}

TEST_F(ApplicantDialogs, CommentsAreReadAddedAndDeletedByTheirAuthor)
{
    PageView view(u("interviewComm"));
    auto* comm = view.object<Obj_InterviewComm>();
    ASSERT_NE(nullptr, comm);
    comm->setInputs({commented()});
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_EQ(3, view.count(u("#list tr.row")));
    EXPECT_EQ((QStringList{u("技术扎实，沟通顺畅。"), u("王敏"), u("2024-03-10"), u("删除")}),
              view.texts(u("#list tr.row:nth-child(1) td")));
    EXPECT_EQ(u("<b>可以</b> & \"再看看\""), view.text(u("#list tr.row:nth-child(3) td")));

    // Another recruiter's comment: refused before any question.
    ASSERT_TRUE(view.clickAndWait(u("#list tr.row:nth-child(3) a.del")));
    EXPECT_EQ(QStringList{u("只能删除自己的评语!")}, QuietDialogs::shownTexts());
    // One's own: "no" keeps it, "yes" deletes it; the dialog stays.
    MsgBox::clearShownBoxes();
    MsgBox::Seam::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(view.clickAndWait(u("#list tr.row:nth-child(1) a.del")));
    EXPECT_EQ(3, view.count(u("#list tr.row")));
    const std::string first = comm->comments().front().id;
    MsgBox::Seam::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(view.clickAndWait(u("#list tr.row:nth-child(1) a.del")));
    EXPECT_EQ((QStringList{u("确定删除这条评语吗?"), u("确定删除这条评语吗?"), u("删除成功!")}),
              QuietDialogs::shownTexts());
    EXPECT_EQ(2, view.count(u("#list tr.row")));
    EXPECT_EQ(u("1"),
              client.serverValue(u("SELECT del_flag FROM resume_comment WHERE id = ?"), {QString::fromStdString(first)})
                  .toString());
    EXPECT_TRUE(comm->results().changed);
    EXPECT_TRUE(view.dialog()->isVisible());

    // A new comment: the text is asked for, then saved by its author.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(view.clickAndWait(u("#btnOk")));
    ASSERT_TRUE(view.type(u("#content"), u("复试表现 <稳定> & \"可靠\"") + escapes()));
    ASSERT_TRUE(view.clickAndWait(u("#btnOk")));
    EXPECT_EQ((QStringList{u("请输入评价内容!"), u("保存成功!")}), QuietDialogs::shownTexts());
    EXPECT_EQ(
        u("h0000000-0000-4000-8000-000000000001|王敏"), // signed with the name on file
        client
            .serverValue(u("SELECT hr_id || '|' || author FROM resume_comment WHERE resume_id = ? AND content = ?"),
                         {u(kCommented), u("复试表现 <稳定> & \"可靠\"") + escapes()})
            .toString());
    EXPECT_FALSE(view.dialog()->isVisible());
}

// A deletion whose answer is lost after the platform made it is told
// unknown, never failed: the row stays for a second try, which the platform
// answers with the first one's answer, and the opener reads them again.
TEST_F(ApplicantDialogs, ADeleteWhoseAnswerIsLostIsToldUnknownAndDoneAgainOnce)
{
    PageView view(u("interviewComm"));
    auto* comm = view.object<Obj_InterviewComm>();
    comm->setInputs({commented()});
    ASSERT_TRUE(view.waitLoaded());
    const QString first = QString::fromStdString(comm->comments().front().id);
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("CommentService"), relay);
    relay.dropAnswers(1, {"urn:deleteCommentResume\""});
    MsgBox::Seam::queueAnswer(MsgBtnYes);
    comm->del(0);
    ASSERT_TRUE(waitUntil([&] { return relay.dropped() == 1; }));
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(u("平台没有应答，不知道是否已删除这条评语；请稍后查看，再删除一次不会重复。"),
              QuietDialogs::shownTexts().last());
    EXPECT_EQ(u("1"), client.serverValue(u("SELECT del_flag FROM resume_comment WHERE id = ?"), {first}).toString());
    EXPECT_EQ(3, view.count(u("#list tr.row")));
    EXPECT_TRUE(comm->results().changed);

    MsgBox::Seam::queueAnswer(MsgBtnYes);
    comm->del(0);
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(u("删除成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(2, view.count(u("#list tr.row")));
}

TEST_F(ApplicantDialogs, AFailedDeleteLeavesTheCommentsAlone)
{
    PageView view(u("interviewComm"));
    auto* comm = view.object<Obj_InterviewComm>();
    comm->setInputs({commented()});
    ASSERT_TRUE(view.waitLoaded());
    comm->del(-1);
    comm->del(3);
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());
    client.stopServer();
    MsgBox::Seam::queueAnswer(MsgBtnYes);
    comm->del(0);
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(u("删除失败!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(3, view.count(u("#list tr.row")));
    EXPECT_EQ(3u, comm->comments().size());
    EXPECT_FALSE(comm->results().changed);
    comm->sure(u("写不进去"));
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(u("保存失败!"), QuietDialogs::shownTexts().last());
    EXPECT_TRUE(view.dialog()->isVisible());
}

TEST_F(ApplicantDialogs, NoCommentsSaySo)
{
    PageView view(u("interviewComm"));
    ASSERT_TRUE(view.waitLoaded());
    EXPECT_EQ(u("还没有评语"), view.text(u("#list tr.empty")));
}

TEST_F(ApplicantDialogs, ThePositionsFirstInterviewsOpenTheirRecordAndComments)
{
    // Java开发工程师's first-interview candidate, as the position manager
    // lists it.
    PageView view(u("releasingPos"));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    const QStringList names = view.texts(u("#list tr.row td:nth-child(2)"));
    const int java = names.indexOf(u("Java开发工程师")) + 1;
    ASSERT_GT(java, 0);
    ASSERT_TRUE(view.clickAndWait(u("#list tr.row:nth-child(%1) td:nth-child(6) a").arg(java)));
    ASSERT_TRUE(waitUntil([&] { return view.widget()->currentPage == 4; }, 60000));
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    ASSERT_TRUE(view.clickAndWait(u("#stage1")));
    ASSERT_TRUE(view.waitIdle());
    ASSERT_GT(view.count(u("#list tr.row")), 0);
    const auto* manager = view.object<Obj_PosMgr>();
    ASSERT_NE(nullptr, manager);

    // The comment link opens the comments with the candidate's resume. A
    // contact line, last, only when the contact is the recruiter's to see
    // (the platform's resumes once exchanged).
    const QString card = u("#list tr.row:nth-child(1) .card ");
    ASSERT_EQ(2, view.count(card + u("a.record")));
    const int contactLines = view.text(card + u(".line:last-child .label")) == u("联系") ? 1 : 0;
    const QString commentLine = card + u(".line:nth-last-child(%1)").arg(1 + contactLines);
    const QString interviewLine = card + u(".line:nth-last-child(%1)").arg(2 + contactLines);
    ASSERT_EQ(u("评语"), view.text(commentLine + u(" .label")));
    QString opened;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        opened = dlg->widget()->viewKey;
        [&] {
            PageView page(dlg->widget());
            ASSERT_TRUE(page.waitLoaded());
            ASSERT_TRUE(page.type(u("#content"), u("初试沟通顺畅")));
            ASSERT_TRUE(page.clickAndWait(u("#btnOk")));
        }();
        if (dlg->isVisible())
            dlg->OnClose();
    });
    ASSERT_TRUE(view.clickAndWait(commentLine + u(" a.record")));
    EXPECT_EQ(u("interviewComm"), opened);
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(u("保存成功!"), QuietDialogs::shownTexts().last());
    const QString resumeId =
        client.serverValue(u("SELECT resume_id FROM resume_comment WHERE content = ?"), {u("初试沟通顺畅")}).toString();
    ASSERT_FALSE(resumeId.isEmpty());
    // The list shown again carries the comment, and the comments open with it.
    EXPECT_EQ(u("初试沟通顺畅"), view.text(commentLine + u(" a.record")));
    QStringList shown;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        [&] {
            PageView page(dlg->widget());
            ASSERT_TRUE(page.waitLoaded());
            shown = page.texts(u("#list tr.row td:first-child"));
        }();
        if (dlg->isVisible())
            dlg->OnClose();
    });
    ASSERT_TRUE(view.clickAndWait(commentLine + u(" a.record")));
    EXPECT_TRUE(shown.contains(u("初试沟通顺畅"))) << shown.join(u("|")).toStdString();

    // The interview link opens the record with the candidate's application:
    // the arranged interview (today at 10:00) fills the form, the date of
    // the application is shown and no earlier day is taken. Another time
    // moves the round while it is still to come; once its time has come it
    // keeps it, and its outcome goes on file at that time.
    const bool ahead = QTime::currentTime() < QTime(10, 0);
    QStringList form;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        opened = dlg->widget()->viewKey;
        [&] {
            PageView page(dlg->widget());
            ASSERT_TRUE(page.waitLoaded());
            form << page.js(u("qk.$('date').value")).toString() << page.js(u("qk.$('time').value")).toString()
                 << page.text(u("#arranged")) << page.text(u("#applied"));
            ASSERT_TRUE(page.type(u("#date"), u("2024-03-20")));
            ASSERT_TRUE(page.clickAndWait(u("#btnOk")));
            ASSERT_TRUE(page.type(u("#date"), u("2024-06-01")));
            ASSERT_TRUE(page.type(u("#time"), u("10:30")));
            if (ahead)
                MsgBox::queueAnswer(MsgBtnYes);
            ASSERT_TRUE(page.clickAndWait(u("#btnOk")));
            if (ahead)
                return;
            ASSERT_TRUE(page.type(u("#date"), QDate::currentDate().toString(u("yyyy-MM-dd"))));
            ASSERT_TRUE(page.type(u("#time"), u("10:00")));
            ASSERT_TRUE(page.clickAndWait(u("#btnOk")));
        }();
        if (dlg->isVisible())
            dlg->OnClose();
    });
    ASSERT_EQ(u("面试"), view.text(interviewLine + u(" .label")));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(view.clickAndWait(interviewLine + u(" a.record")));
    EXPECT_EQ(u("interviewRecord"), opened);
    ASSERT_TRUE(view.waitIdle());
    const QString today = QDate::currentDate().toString(u("yyyy-MM-dd"));
    EXPECT_EQ((QStringList{today, u("10:00"), today + u(" 10:00"), u("2024-03-21")}), form);
    // Refused, then asked about (a round still to come moved) or refused (a
    // round whose time has come), then saved.
    const QStringList said = QuietDialogs::shownTexts();
    ASSERT_EQ(3, said.size()) << said.join(u("|")).toStdString();
    EXPECT_EQ(u("面试日期不能早于应聘日期(2024-03-21)!"), said.at(0));
    // The seeded round is at 10:00 today: before then it is still to come.
    if (ahead)
        EXPECT_EQ(u("原定的面试时间 %1 10:00 还没有到。\n确定改为 2024-06-01 10:30 并记录为已面试吗?").arg(today),
                  said.at(1));
    else
        EXPECT_EQ(u("原定的面试时间 %1 10:00 已经到了,不能改为其他时间;另行安排的面试请发送面试通知。").arg(today),
                  said.at(1));
    EXPECT_EQ(u("设置成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(ahead ? u("2024-06-01 10:30") : today + u(" 10:00"),
              client
                  .serverValue(u("SELECT m.interview_time FROM interview_message m JOIN applicant a ON a.id = m.pc_id "
                                 "WHERE a.resume_id = ? AND a.position_id = 'p0000000-0000-4000-8000-000000000605'"),
                               {resumeId})
                  .toString());
    // Held: the application's history says so.
    EXPECT_EQ(u("面试记录：已面试"),
              client
                  .serverValue(u("SELECT l.description FROM applicant_log l JOIN applicant a ON a.id = l.applicant_id "
                                 "WHERE a.resume_id = ? AND a.position_id = 'p0000000-0000-4000-8000-000000000605' "
                                 "ORDER BY l.create_time DESC, l.rowid DESC LIMIT 1"),
                               {resumeId})
                  .toString());
}
