// The interview and entry notice dialogs with their real pages against the
// stand-in: the form's checks and their messages, the preview, the send
// and what the server keeps of it, the templates and the input history.
#include "tests/pages/PageHarness.h"
#include "tests/pages/positions/RelayedPlatform.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/AccountRecords.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_NotifyTemp.h"
#include "pages/positions/Obj_EnterNotify.h"
#include "pages/positions/Obj_InterviewNotify.h"
#include "data/center/ConfigOpt.h"
#include "soap/common/Binding.h"
#include "tests/support/DelayingProxy.h"
#include "tests/support/TestText.h"
#include "tests/support/TimeZoneOverride.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QHostAddress>
#include <QSet>
#include <QTcpServer>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>
#include <csignal>
#include <functional>

using namespace qk::test;

namespace {
const char* const kPosition = "p0000000-0000-4000-8000-000000000001";
const QString kAlreadySent = u("这份面试通知已按所选方式发送过，这次没有再发送，也没有再收费。");

class NoticePages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        position.id = kPosition;
        // Three of the position's applicants.
        const QStringList ids = client.serverColumn(
            u("SELECT a.resume_id FROM applicant a WHERE a.position_id = ? AND a.del_flag = '0' ORDER BY a.id LIMIT 3"),
            {u(kPosition)});
        ASSERT_EQ(3, ids.size());
        for (const QString& id : ids) {
            ResumeRecord r;
            r.id = qk::toStdString(id);
            r.jobSeekerVo.name = toRecordText(
                client.serverValue(u("SELECT name FROM resume WHERE id = ?"), {id}).toString());
            resumes << r;
        }
    }
    // Runs a notice dialog as an opener does; `drive` works its page.
    template <class Notice, class Inputs>
    void run(const char* key, const Inputs& inputs, const std::function<void(PageView&, HtmlWidgetModel*)>& drive,
             bool* sent = nullptr)
    {
        HtmlWidgetModel dialog(u(key), nullptr);
        auto* notice = dialog.pageObject<Notice>();
        ASSERT_NE(nullptr, notice);
        notice->setInputs(inputs);
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            PageView page(dlg->widget());
            ASSERT_TRUE(page.waitLoaded());
            drive(page, dlg);
            if (!dlg->isClosedOnce())
                dlg->OnClose();
        });
        dialog.execPage();
        if constexpr (std::is_same_v<Notice, Obj_InterviewNotify>) {
            if (sent)
                *sent = notice->results().sent;
        }
    }
    // A complete form: everything the checks need.
    static void fill(PageView& page, bool interview)
    {
        page.type(u("#date"), u("2031-05-06"));
        page.type(u("#time"), u("9:05"));
        page.type(u("#place"), u("科技园 <2> 号 & \"东\"门"));
        page.type(u("#area"), u("0755"));
        page.type(u("#phone"), u("2345678"));
        if (interview)
            page.type(u("#contact"), u("王敏"));
    }
    // The interview form for the one candidate in row `row`, complete.
    static void interviewFormFor(PageView& page, int row)
    {
        ASSERT_TRUE(page.waitIdle());
        page.js(u("notice.checkAll(false)"));
        ASSERT_TRUE(page.click(u("#list tr.row:nth-child(%1) td.check input").arg(row)));
        fill(page, true);
    }
    // The first candidate's interview notices the platform stored from the
    // form that interviewFormFor fills.
    int interviewsStored() const
    {
        return client
            .serverValue(u("SELECT count(*) FROM applicant_notice WHERE position_id = ? AND resume_id = ? "
                           "AND notice_kind = '1' AND office_time = '2031-05-06 9:05'"),
                         {u(kPosition), qk::toQString(resumes.at(0).id)})
            .toInt();
    }
    int notices(const char* kind) const
    {
        return client.serverValue(u("SELECT count(*) FROM applicant_notice WHERE notice_kind = ?"), {u(kind)}).toInt();
    }

    OnlineClient client;
    QuietDialogs quiet;
    PositionRecord position;
    QVector<ResumeRecord> resumes;
};
} // namespace

TEST_F(NoticePages, TheFormsChecksSayWhatIsMissing)
{
    // Each case starts from a complete form and spoils one part.
    const struct
    {
        const char* script;
        const char* message;
    } cases[] = {
        {"notice.checkAll(false)", "请选择需要通知的对象!"},
        {"qk.$('byMail').checked = false; qk.$('bySms').checked = false", "请至少选择一种发送方式!"},
        {"qk.$('date').value = ''", "请选择面试日期!"},
        {"qk.$('date').value = 'abcd'", "面试日期有误,请按 年-月-日 输入!"},
        {"qk.$('date').value = '2031-02-30'", "面试日期有误,请按 年-月-日 输入!"},
        {"qk.$('time').value = '24:00'", "请按照示例输入正确的时间!"},
        {"qk.$('time').value = '9.30'", "请按照示例输入正确的时间!"},
        {"qk.$('place').value = ''", "请输入面试地点!"},
        {"qk.$('area').value = '10'", "请输入正确的联系电话!"},
        {"qk.$('docPhoto').checked = true; qk.$('photoCount').value = '0'", "请输入合适的照片张数!"},
        {"qk.$('docPhoto').checked = true; qk.$('photoCount').value = '两'", "请输入合适的照片张数!"},
        {"qk.$('contact').value = ''", "请输入联系人!"},
        {"qk.$('mobile').value = '1234567'", "手机号码输入有误,请重新输入!"},
    };
    const int before = notices("1");
    run<Obj_InterviewNotify>(
        "interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, true}, [&](PageView& page, HtmlWidgetModel*) {
            EXPECT_EQ(3, page.count(u("#list tr.row")));
            for (const auto& c : cases) {
                fill(page, true);
                page.js(u(c.script));
                const int shown = QuietDialogs::shownTexts().size();
                ASSERT_TRUE(page.click(u("#btnSend")));
                EXPECT_EQ(QuietDialogs::shownTexts().mid(shown), QStringList{u(c.message)}) << c.script;
                // A rejected attempt previews nothing.
                ASSERT_TRUE(page.click(u("#btnPreview")));
                EXPECT_FALSE(page.visible(u("#preview"))) << c.script;
                page.js(u("qk.$('docPhoto').checked = false; qk.$('mobile').value = '';"
                          "notice.checkAll(true); qk.$('byMail').checked = true"));
            }
        });
    EXPECT_EQ(before, notices("1"));
}

TEST_F(NoticePages, AnInterviewNoticeIsPreviewedSentAndRemembered)
{
    const auto money = [&] {
        return client
            .serverValue(u("SELECT balance FROM hr_profile WHERE hr_user_id = 'h0000000-0000-4000-8000-000000000001'"))
            .toDouble();
    };
    const double moneyBefore = money();
    bool sent = false;
    QString preview;
    bool closed = false;
    run<Obj_InterviewNotify>(
        "interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
        [&](PageView& page, HtmlWidgetModel* dlg) {
            // The templates: "默认" first, then the user's own.
            const QStringList templates = page.texts(u("#template option"));
            ASSERT_FALSE(templates.isEmpty());
            EXPECT_EQ(u("默认"), templates.first());
            EXPECT_GT(templates.size(), 1);
            // The template settings open for the interview templates.
            QString kind;
            HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* settings) {
                if (auto* t = settings->pageObject<Obj_NotifyTemp>())
                    kind = t->templateType();
                settings->OnClose();
            });
            ASSERT_TRUE(page.click(u("#lnkTemplates")));
            EXPECT_EQ(u("1"), kind);
            EXPECT_EQ(templates, page.texts(u("#template option")));
            // Only the second candidate; photographs and the health check.
            page.js(u("notice.checkAll(false)"));
            ASSERT_TRUE(page.click(u("#list tr.row:nth-child(2) td.check input")));
            fill(page, true);
            page.js(u("qk.$('docId').checked = true; qk.$('docPhoto').checked = true; qk.$('photoCount').value = '2';"
                      "qk.$('bySms').checked = true"));
            ASSERT_TRUE(page.type(u("#station"), u("地铁1号线")));
            ASSERT_TRUE(page.clickAndWait(u("#btnPreview")));
            ASSERT_TRUE(page.visible(u("#preview")));
            preview = page.text(u("#preview"));
            EXPECT_EQ(0, page.count(u("#preview b")));
            // By text message too: the price is asked first.
            MsgBox::queueAnswer(MsgBtnYes);
            ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
            closed = dlg->isClosedOnce();
        },
        &sent);
    // The letter shows what was typed, as text.
    EXPECT_TRUE(preview.contains(u("科技园 <2> 号 & \"东\"门"))) << preview.toStdString();
    EXPECT_TRUE(preview.contains(u("9:05")));
    EXPECT_TRUE(sent);
    EXPECT_TRUE(closed);
    EXPECT_EQ(u("发送成功!"), QuietDialogs::shownTexts().last());
    EXPECT_TRUE(QuietDialogs::shownTexts().contains(
        u("短信通知每份 0.10 元，本次 1 份共 0.10 元，从账户余额支付。\n确定发送吗?")));
    // Paid from the money as the price said.
    EXPECT_NEAR(moneyBefore - 0.10, money(), 1e-9);
    EXPECT_EQ(1, client
                     .serverValue(u("SELECT count(*) FROM transaction_detail WHERE trade_way = '5' AND "
                                    "remark LIKE '短信发送面试通知给%'"))
                     .toInt());
    // The server got the notice for the chosen candidate only, as typed.
    const QStringList rows = client.serverColumn(
        u("SELECT resume_id || '|' || send_type || '|' || office_time || '|' || address FROM applicant_notice "
          "WHERE position_id = ? AND notice_kind = '1' AND office_time = '2031-05-06 9:05'"),
        {u(kPosition)});
    EXPECT_EQ(rows, QStringList{qk::toQString(resumes.at(1).id) + u("|3|2031-05-06 9:05|科技园 <2> 号 & \"东\"门")});

    // The place and the station are offered next time.
    run<Obj_InterviewNotify>("interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
                             [&](PageView& page, HtmlWidgetModel*) {
                                 ASSERT_TRUE(page.type(u("#place"), u("科技")));
                                 ASSERT_TRUE(page.waitFor(u("qk.$('placeTips').childNodes.length === 1")));
                                 EXPECT_EQ(u("科技园 <2> 号 & \"东\"门"), page.text(u("#placeTips a")));
                                 ASSERT_TRUE(page.click(u("#placeTips a")));
                                 EXPECT_EQ(u("科技园 <2> 号 & \"东\"门"), page.js(u("qk.$('place').value")).toString());
                             });
}

// The template settings opened and closed read the templates again: the
// one chosen stays chosen while it is listed, so what is sent is what was
// previewed; one deleted there leaves 默认 chosen and takes its preview away.
TEST_F(NoticePages, TheChosenTemplateOutlivesItsSettingsOrGoesWithItsPreview)
{
    const QString second = u("i0000000-0000-4000-8000-000000000602");
    ASSERT_EQ(u("复试通知"), client.serverValue(u("SELECT name FROM interview_template WHERE id = ?"), {second}));
    QString kept, keptPreview, afterDelete;
    bool previewAfterDelete = true;
    run<Obj_InterviewNotify>(
        "interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
        [&](PageView& page, HtmlWidgetModel*) {
            interviewFormFor(page, 1);
            ASSERT_TRUE(page.choose(u("#template"), second));
            ASSERT_TRUE(page.clickAndWait(u("#btnPreview")));
            ASSERT_TRUE(page.visible(u("#preview")));
            ASSERT_TRUE(page.text(u("#preview")).contains(u("参加复试"))) << page.text(u("#preview")).toStdString();
            // Opened and closed without a change.
            HtmlWidgetModel::Seam::queueAction([](HtmlWidgetModel* settings) { settings->OnClose(); });
            ASSERT_TRUE(page.click(u("#lnkTemplates")));
            ASSERT_TRUE(page.waitIdle());
            kept = page.js(u("qk.$('template').value")).toString();
            keptPreview = page.visible(u("#preview")) ? page.text(u("#preview")) : QString();
            // Deleted while the settings are open.
            HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* settings) {
                client.serverExec(u("UPDATE interview_template SET del_flag = '1' WHERE id = ?"), {second});
                settings->OnClose();
            });
            ASSERT_TRUE(page.click(u("#lnkTemplates")));
            ASSERT_TRUE(page.waitIdle());
            afterDelete = page.js(u("qk.$('template').options[qk.$('template').selectedIndex].text")).toString();
            previewAfterDelete = page.visible(u("#preview"));
        });
    EXPECT_EQ(second, kept);
    EXPECT_TRUE(keptPreview.contains(u("参加复试"))) << keptPreview.toStdString();
    EXPECT_EQ(u("默认"), afterDelete);
    EXPECT_FALSE(previewAfterDelete);
}

// A send whose answer is lost after the platform stored it: the recruiter
// is told that the outcome is unknown, the platform's interviews tell, and
// no retry stores the notice twice.
TEST_F(NoticePages, AnInterviewNoticeWhoseAnswerIsLostIsCheckedAndNeverStoredTwice)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("ApplicantResumeService"), relay);
    QString checking;
    const auto sendOnce = [&](int drops, bool* closed) {
        run<Obj_InterviewNotify>(
            "interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
            [&](PageView& page, HtmlWidgetModel* dlg) {
                ASSERT_NO_FATAL_FAILURE(interviewFormFor(page, 1));
                // The send's answer (and the check's) are lost; whatever
                // else the page asks meanwhile (the rounds read before the
                // send too) is answered.
                std::vector<std::string> lost{"urn:sendTheInterviewInform\"", "urn:getInterviewResumeVos\""};
                lost.resize(drops);
                relay.dropAnswersInTurn(lost);
                // What the dialog says of its check, as it says it.
                page.js(u(
                    "var said = []; var own = setChecking;"
                    "setChecking = function (t) { said.push(t + '|' + (qk.$('checking') ? '' : 'none')); own(t); };"));
                ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
                ASSERT_TRUE(waitUntil([&] { return !dlg->pageObject<Obj_InterviewNotify>()->actionRunning(); }));
                *closed = dlg->isClosedOnce();
                checking = page.js(u("said.join(',')")).toString();
            });
    };
    const QString unknown = u("平台没有应答，不知道是否已发送；正在核对…");
    // The check begins at once, no box to click away first: the dialog says
    // it checks while it does, and stops saying so when it is done.
    const QString checked = unknown + u("|none,|");
    int seen = 0;
    const auto shown = [&] {
        const QStringList texts = QuietDialogs::shownTexts().mid(seen);
        seen = QuietDialogs::shownTexts().size();
        return texts;
    };

    // The send's answer is lost, the check's comes: sent.
    bool closed = false;
    sendOnce(1, &closed);
    EXPECT_EQ(shown(), (QStringList{u("发送成功!")}));
    EXPECT_EQ(checked, checking);
    EXPECT_TRUE(closed);
    EXPECT_EQ(1, interviewsStored());
    // Found sent, its key went: the same notice sent again is the
    // platform's to refuse as sent already, and the recruiter is told so,
    // not 发送成功! for a send that sent nothing.
    const QString sentAlready = u("这份面试通知已按所选方式发送过，这次没有再发送，也没有再收费。");
    sendOnce(0, &closed);
    EXPECT_EQ(shown(), QStringList{sentAlready});
    EXPECT_EQ(1, interviewsStored());

    // Both answers lost: still unknown, said so; the retry stores nothing
    // new: the platform knows it for the same send and answers the first
    // one's outcome (sent already).
    sendOnce(2, &closed);
    const QStringList lost = shown();
    ASSERT_EQ(1, lost.size());
    EXPECT_TRUE(lost.at(0).startsWith(u("平台仍没有应答"))) << lost.at(0).toStdString();
    EXPECT_EQ(checked, checking);
    EXPECT_FALSE(closed);
    sendOnce(0, &closed);
    EXPECT_EQ(shown(), QStringList{sentAlready});
    EXPECT_EQ(QString(), checking);
    EXPECT_EQ(1, interviewsStored());
    EXPECT_EQ(3, relay.dropped());
}

// A notice again for a round that already stands (by another channel, at
// the time the form offers) whose answer is lost: the round on file was
// there before the send and proves nothing, so the send is said done only
// once the platform has it, never while its request has not reached it.
TEST_F(NoticePages, ANoticeForARoundOnFileIsSaidSentOnlyOnceThePlatformHasIt)
{
    const auto stored = [&](int row) {
        return client
            .serverColumn(u("SELECT send_type FROM applicant_notice WHERE position_id = ? AND resume_id = ? AND "
                            "notice_kind = '1' AND office_time = '2031-05-06 9:05' ORDER BY rowid"),
                          {u(kPosition), qk::toQString(resumes.at(row - 1).id)})
            .join(u(","));
    };
    // What the recruiter is told last of a send by one channel.
    const auto sendBy = [&](int row, bool sms, const std::function<void()>& before, bool* closed) {
        const int seen = QuietDialogs::shownTexts().size();
        run<Obj_InterviewNotify>(
            "interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
            [&](PageView& page, HtmlWidgetModel* dlg) {
                ASSERT_NO_FATAL_FAILURE(interviewFormFor(page, row));
                page.js(u("qk.$('byMail').checked = %1; qk.$('bySms').checked = %2")
                            .arg(sms ? u("false") : u("true"), sms ? u("true") : u("false")));
                if (sms)
                    MsgBox::queueAnswer(MsgBtnYes);
                if (before)
                    before();
                ASSERT_TRUE(page.click(u("#btnSend")));
                ASSERT_TRUE(waitUntil([&] { return !dlg->pageObject<Obj_InterviewNotify>()->actionRunning(); }, 60000));
                *closed = dlg->isClosedOnce();
            });
        const QStringList said = QuietDialogs::shownTexts().mid(seen);
        return said.isEmpty() ? QString() : said.last();
    };
    bool closed = false;
    for (int row : {1, 2}) {
        ASSERT_EQ(u("发送成功!"), sendBy(row, false, nullptr, &closed));
        ASSERT_EQ(u("1"), stored(row));
    }

    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    const RoutedThrough routed(client.center()->config(), u("ApplicantResumeService"), relay);
    const ShortAnswerWait quick{2};
    // The text message's request is held on the way: unknown, the dialog
    // stays, and it lands once released.
    const QString held = sendBy(
        1, true, [&] { relay.holdRequests(1, {"urn:sendTheInterviewInform\""}); }, &closed);
    EXPECT_TRUE(held.startsWith(u("平台仍没有应答，不知道是否已发送"))) << held.toStdString();
    EXPECT_FALSE(closed);
    EXPECT_EQ(1, relay.held());
    EXPECT_EQ(u("1"), stored(1));
    relay.releaseHeld();
    EXPECT_TRUE(waitUntil([&] { return stored(1) == u("1,2"); }, 30000)) << stored(1).toStdString();

    // The platform stores it and the answer is lost: the history tells, sent.
    EXPECT_EQ(u("发送成功!"), sendBy(
                                  2, true, [&] { relay.dropAnswers(1, {"urn:sendTheInterviewInform\""}); }, &closed));
    EXPECT_TRUE(closed);
    EXPECT_EQ(1, relay.dropped());
    EXPECT_EQ(u("1,2"), stored(2));

    // The rounds on file cannot be read first: nothing goes, and it is said.
    const int sends = relay.requestsOf("sendTheInterviewInform");
    EXPECT_EQ(u("没能读到平台上的面试安排，面试通知没有发送，请稍后再试。"),
              sendBy(
                  3, true, [&] { relay.dropAnswers(1, {"urn:getInterviewResumeVos\""}); }, &closed));
    EXPECT_FALSE(closed);
    EXPECT_EQ(sends, relay.requestsOf("sendTheInterviewInform"));
    EXPECT_EQ(QString(), stored(3));

    // The rounds are read, then the platform can no longer be reached for
    // the send: nothing was asked, so it is the connection that is said,
    // not the balance.
    QTcpServer gone;
    ASSERT_TRUE(gone.listen(QHostAddress::LocalHost));
    QUrl nowhere(client.center()->config().getValue(u("ApplicantResumeService")));
    nowhere.setPort(gone.serverPort());
    gone.close();
    const int seen = QuietDialogs::shownTexts().size();
    run<Obj_InterviewNotify>(
        "interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
        [&](PageView& page, HtmlWidgetModel* dlg) {
            ASSERT_NO_FATAL_FAILURE(interviewFormFor(page, 3));
            page.js(u("qk.$('byMail').checked = false; qk.$('bySms').checked = true"));
            MsgBox::queueAnswer(MsgBtnYes);
            const int held = relay.held();
            relay.holdRequests(1, {"urn:getInterviewResumeVos\""});
            ASSERT_TRUE(page.click(u("#btnSend")));
            ASSERT_TRUE(waitUntil([&] { return relay.held() > held; }, 60000));
            client.center()->config().setValue(u("ApplicantResumeService"), nowhere.toString());
            relay.releaseHeld();
            ASSERT_TRUE(waitUntil([&] { return !dlg->pageObject<Obj_InterviewNotify>()->actionRunning(); }, 60000));
            closed = dlg->isClosedOnce();
        });
    // The price asked, then the outcome.
    const QStringList said = QuietDialogs::shownTexts().mid(seen);
    ASSERT_EQ(2, said.size()) << said.join(u("|")).toStdString();
    EXPECT_EQ(u("发送失败：暂时无法连接平台，请稍后再试!"), said.at(1));
    EXPECT_FALSE(closed);
    EXPECT_EQ(sends, relay.requestsOf("sendTheInterviewInform"));
    EXPECT_EQ(QString(), stored(3));
}

// A send the platform gets late (after the client gave up waiting, and
// after the check read the platform's interviews) is never said failed:
// what the check finds while the send's own request may still land is no
// answer, and the platform stores the notice a moment later.
TEST_F(NoticePages, AnInterviewNoticeThePlatformGetsLateIsNeverSaidFailed)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("ApplicantResumeService"), relay);
    // The client waits two seconds for an answer.
    const ShortAnswerWait quick{2};
    const int seen = QuietDialogs::shownTexts().size();
    bool closed = true;
    run<Obj_InterviewNotify>(
        "interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
        [&](PageView& page, HtmlWidgetModel* dlg) {
            ASSERT_NO_FATAL_FAILURE(interviewFormFor(page, 1));
            relay.holdRequests(1, {"urn:sendTheInterviewInform\""});
            ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
            ASSERT_TRUE(waitUntil([&] { return !dlg->pageObject<Obj_InterviewNotify>()->actionRunning(); }, 60000));
            closed = dlg->isClosedOnce();
        });
    const QStringList said = QuietDialogs::shownTexts().mid(seen);
    ASSERT_EQ(1, said.size()) << said.join(u("|")).toStdString();
    EXPECT_TRUE(said.at(0).startsWith(u("平台仍没有应答，不知道是否已发送"))) << said.at(0).toStdString();
    EXPECT_FALSE(closed);
    EXPECT_EQ(1, relay.held());
    EXPECT_EQ(0, interviewsStored());
    // The send reaches the platform now: stored, as the recruiter was not
    // told otherwise.
    relay.releaseHeld();
    EXPECT_TRUE(waitUntil([&] { return interviewsStored() == 1; }, 30000));

    // The next candidate's send lands while the check waits to read again:
    // read again, it is found and said sent.
    const int before = QuietDialogs::shownTexts().size();
    run<Obj_InterviewNotify>(
        "interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
        [&](PageView& page, HtmlWidgetModel* dlg) {
            ASSERT_NO_FATAL_FAILURE(interviewFormFor(page, 2));
            const int reads = relay.requestsOf("getInterviewResumeVos");
            relay.holdRequests(1, {"urn:sendTheInterviewInform\""});
            ASSERT_TRUE(page.click(u("#btnSend")));
            // The rounds read before the send, then the check's read.
            ASSERT_TRUE(waitUntil([&] { return relay.requestsOf("getInterviewResumeVos") > reads + 1; }, 60000));
            relay.releaseHeld();
            ASSERT_TRUE(waitUntil([&] { return !dlg->pageObject<Obj_InterviewNotify>()->actionRunning(); }, 60000));
        });
    EXPECT_EQ(QuietDialogs::shownTexts().mid(before), QStringList{u("发送成功!")});

    // The platform itself stalls (paused) through the send's wait and goes
    // on while the check waits: both requests land together, and whichever
    // ends first, the notice is said sent.
    const int stalled = QuietDialogs::shownTexts().size();
    const pid_t platform = pid_t(client.server().pid());
    run<Obj_InterviewNotify>(
        "interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
        [&](PageView& page, HtmlWidgetModel* dlg) {
            ASSERT_NO_FATAL_FAILURE(interviewFormFor(page, 3));
            // The send reaches the platform once it has stalled.
            const int held = relay.held();
            relay.holdRequests(1, {"urn:sendTheInterviewInform\""});
            ASSERT_TRUE(page.click(u("#btnSend")));
            ASSERT_TRUE(waitUntil([&] { return relay.held() > held; }, 60000));
            ASSERT_EQ(0, ::kill(platform, SIGSTOP));
            relay.releaseHeld();
            const bool checking = page.waitFor(u("qk.$('checking') !== null"), 60000);
            ::kill(platform, SIGCONT);
            ASSERT_TRUE(checking);
            ASSERT_TRUE(waitUntil([&] { return !dlg->pageObject<Obj_InterviewNotify>()->actionRunning(); }, 60000));
        });
    EXPECT_EQ(QuietDialogs::shownTexts().mid(stalled), QStringList{u("发送成功!")});
}

// A notice said sent is sent: the same round's notice again by a channel it
// went by is said to be a repeat (nothing stored, nothing charged), another
// channel goes and is paid once, and after out and a step back the notice
// arranges the cancelled round again.
TEST_F(NoticePages, ANoticeAgainIsSaidToBeARepeatAndANewChannelOrAStepBackSends)
{
    const QString resume = qk::toQString(resumes.at(0).id);
    const auto money = [&] {
        return client
            .serverValue(u("SELECT balance FROM hr_profile WHERE hr_user_id = 'h0000000-0000-4000-8000-000000000001'"))
            .toDouble();
    };
    const auto stored = [&] {
        return client
            .serverColumn(u("SELECT send_type FROM applicant_notice WHERE position_id = ? AND resume_id = ? AND "
                            "notice_kind = '1' AND office_time = '2031-05-06 9:05' ORDER BY rowid"),
                          {u(kPosition), resume})
            .join(u(","));
    };
    const auto standingRounds = [&] {
        return client
            .serverValue(u("SELECT count(*) FROM interview_message m JOIN applicant a ON a.id = m.pc_id WHERE "
                           "a.position_id = ? AND a.resume_id = ? AND m.interview_time = '2031-05-06 09:05' AND "
                           "m.outcome_time IS NULL"),
                         {u(kPosition), resume})
            .toInt();
    };
    int seen = QuietDialogs::shownTexts().size();
    const auto sendBy = [&](bool mail, bool sms) {
        run<Obj_InterviewNotify>("interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
                                 [&](PageView& page, HtmlWidgetModel*) {
                                     ASSERT_NO_FATAL_FAILURE(interviewFormFor(page, 1));
                                     page.js(u("qk.$('byMail').checked = %1; qk.$('bySms').checked = %2")
                                                 .arg(mail ? u("true") : u("false"), sms ? u("true") : u("false")));
                                     if (sms)
                                         MsgBox::queueAnswer(MsgBtnYes);
                                     ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
                                 });
        const QStringList texts = QuietDialogs::shownTexts().mid(seen);
        seen = QuietDialogs::shownTexts().size();
        return texts.isEmpty() ? QString() : texts.last();
    };
    const double before = money();
    EXPECT_EQ(u("发送成功!"), sendBy(true, false));
    EXPECT_EQ(u("1"), stored());
    EXPECT_EQ(kAlreadySent, sendBy(true, false));
    // Both ticked: the text message goes, paid once; the e-mail does not.
    EXPECT_EQ(u("发送成功!"), sendBy(true, true));
    EXPECT_EQ(u("1,2"), stored());
    EXPECT_NEAR(before - 0.10, money(), 1e-9);
    EXPECT_EQ(kAlreadySent, sendBy(true, true));
    EXPECT_EQ(kAlreadySent, sendBy(false, true));
    EXPECT_EQ(u("1,2"), stored());
    EXPECT_NEAR(before - 0.10, money(), 1e-9);
    EXPECT_EQ(1, standingRounds());

    // Out cancels the round; after a step back the same notice arranges it again.
    ASSERT_EQ(0, client.center()->setRecruitStatus(u(kPosition), resume, QString(), u("90")));
    EXPECT_EQ(0, standingRounds());
    QStringList back;
    ASSERT_EQ(0, client.center()->updateBackRecruitStatus(u(kPosition), resume, back));
    EXPECT_EQ(u("发送成功!"), sendBy(true, false));
    EXPECT_EQ(u("1,2,1"), stored());
    EXPECT_EQ(1, standingRounds());
    QVector<InterviewResumeRecord> pending;
    ASSERT_EQ(0, client.center()->getPendingInterviewResumeVos(u("2031-05-01"), pending));
    EXPECT_TRUE(std::any_of(pending.begin(), pending.end(), [&](const InterviewResumeRecord& e) {
        return qk::toQString(e.resumeVo.id) == resume;
    })) << "back among the interviews to come";
}

TEST_F(NoticePages, AnEntryNoticeStaysOpenAndMaySendAgain)
{
    const int before = notices("2");
    run<Obj_EnterNotify>("enterNotify", Obj_EnterNotify::Inputs{position, resumes},
                         [&](PageView& page, HtmlWidgetModel* dlg) {
                             EXPECT_EQ(0, page.count(u("#contact")));
                             // The entry page's own words.
                             page.js(u("qk.$('place').value = ''"));
                             ASSERT_TRUE(page.click(u("#btnSend")));
                             EXPECT_EQ(u("请选择入职日期!"), QuietDialogs::shownTexts().last());
                             fill(page, false);
                             page.js(u("qk.$('place').value = ''"));
                             ASSERT_TRUE(page.click(u("#btnSend")));
                             EXPECT_EQ(u("请输入入职地点!"), QuietDialogs::shownTexts().last());
                             fill(page, false);
                             ASSERT_TRUE(page.clickAndWait(u("#btnPreview")));
                             EXPECT_TRUE(page.text(u("#preview")).contains(u("入职")));
                             ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
                             EXPECT_EQ(u("发送成功!"), QuietDialogs::shownTexts().last());
                             EXPECT_FALSE(dlg->isClosedOnce());
                             ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
                         });
    EXPECT_EQ(before + 6, notices("2"));

    // Without the server the user is told that the platform could not be
    // reached, by text message too: nothing was asked, so no balance is
    // to blame; nothing else changes.
    client.stopServer();
    for (const bool bySms : {false, true})
        run<Obj_EnterNotify>(
            "enterNotify", Obj_EnterNotify::Inputs{position, resumes}, [&](PageView& page, HtmlWidgetModel* dlg) {
                fill(page, false);
                if (bySms) {
                    page.js(u("qk.$('bySms').checked = true"));
                    MsgBox::queueAnswer(MsgBtnYes);
                }
                ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
                EXPECT_EQ(u("发送失败：暂时无法连接平台，请稍后再试!"), QuietDialogs::shownTexts().last())
                    << (bySms ? "by text message" : "by mail");
                EXPECT_FALSE(dlg->isClosedOnce());
            });
}

// The form starts with what is on file: the arranged interview time of the
// candidate, the company's address, telephone and contact; a date already
// gone is sent only when the recruiter says so.
TEST_F(NoticePages, TheFormStartsFilledAndAPastDateAsksFirst)
{
    client.center()->loadCompanyInfo();
    const CompanyRecord company = client.center()->loginUserRecord()->company;
    ASSERT_FALSE(company.address.empty());
    resumes[0].interviewMessageVo.interviewTime = "2031-06-07 14:30:00";
    const int before = notices("1");
    run<Obj_InterviewNotify>(
        "interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
        [&](PageView& page, HtmlWidgetModel*) {
            EXPECT_EQ(u("2031-06-07"), page.js(u("qk.$('date').value")).toString());
            EXPECT_EQ(u("14:30"), page.js(u("qk.$('time').value")).toString());
            EXPECT_EQ(fromRecordTextToQString(company.address), page.js(u("qk.$('place').value")).toString());
            EXPECT_EQ(fromRecordTextToQString(company.ofTelephone),
                      page.js(u("qk.$('area').value + '-' + qk.$('phone').value")).toString());
            EXPECT_EQ(fromRecordTextToQString(company.linkman), page.js(u("qk.$('contact').value")).toString());
            // A day gone by (after the applications): asked, and not sent
            // when the answer is no.
            page.type(u("#date"), QDate::currentDate().addDays(-1).toString(u("yyyy-MM-dd")));
            MsgBox::queueAnswer(MsgBtnNo);
            ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
            EXPECT_EQ(u("面试日期已经过去,仍要发送通知吗?"), QuietDialogs::shownTexts().last());
            EXPECT_EQ(before, notices("1"));
            MsgBox::queueAnswer(MsgBtnYes);
            ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
        });
    EXPECT_EQ(u("发送成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(before + 3, notices("1"));
}

// "A day already gone" is the platform's: with the platform a day behind
// this machine, its today is no day gone, at whatever hour.
TEST_F(NoticePages, ADayGoneIsThePlatformsDay)
{
    TimeZoneOverride zone;
    // 26 hours apart: the dates differ at every hour.
    zone.set("Etc/GMT+12");
    ASSERT_TRUE(client.server().restart()) << client.server().errorOutput().constData();
    zone.set("Pacific/Kiritimati");
    ASSERT_EQ(0, client.center()->checkServerConnection());
    const QDateTime there = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(QByteArray("Etc/GMT+12")));
    const QString platformToday = there.date().toString(u("yyyy-MM-dd"));
    ASSERT_LT(there.date(), QDate::currentDate());
    const int before = notices("1");
    run<Obj_InterviewNotify>("interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
                             [&](PageView& page, HtmlWidgetModel*) {
                                 ASSERT_TRUE(page.waitIdle());
                                 fill(page, true);
                                 page.type(u("#date"), platformToday);
                                 page.type(u("#time"), u("23:59"));
                                 ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
                             });
    EXPECT_FALSE(QuietDialogs::shownTexts().contains(u("面试日期已经过去,仍要发送通知吗?")))
        << QuietDialogs::shownTexts().join(u("|")).toStdString();
    EXPECT_EQ(u("发送成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(before + 3, notices("1"));
}

// An earlier hour of today is a time gone as a day gone is, by the
// platform's clock: asked, and nothing goes when the answer is no; a later
// hour of today is asked nothing. The platform runs in a zone where its
// hour leaves room on both sides, whatever the hour of the run.
TEST_F(NoticePages, AnEarlierHourOfTodayAsksAsADayGone)
{
    TimeZoneOverride zone;
    const char* platformZone =
        QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(QByteArray("Etc/GMT-6"))).time().hour() >= 2
                && QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(QByteArray("Etc/GMT-6"))).time().hour() <= 21
            ? "Etc/GMT-6"
            : "Etc/GMT+6";
    zone.set(platformZone);
    ASSERT_TRUE(client.server().restart()) << client.server().errorOutput().constData();
    // This machine a day apart: only the platform's clock can tell.
    zone.set("Pacific/Kiritimati");
    ASSERT_EQ(0, client.center()->checkServerConnection());
    const QDateTime there = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(QByteArray(platformZone)));
    ASSERT_GE(there.time().hour(), 2);
    ASSERT_LE(there.time().hour(), 21);
    const QString today = there.date().toString(u("yyyy-MM-dd"));
    const QString asked = u("面试日期已经过去,仍要发送通知吗?");
    const int before = notices("1");
    run<Obj_InterviewNotify>("interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
                             [&](PageView& page, HtmlWidgetModel*) {
                                 ASSERT_TRUE(page.waitIdle());
                                 fill(page, true);
                                 page.type(u("#date"), today);
                                 page.type(u("#time"), there.addSecs(-3600).toString(u("H:mm")));
                                 MsgBox::queueAnswer(MsgBtnNo);
                                 ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
                                 EXPECT_EQ(asked, QuietDialogs::shownTexts().last());
                                 EXPECT_EQ(before, notices("1"));
                                 // Later today: no question, it goes.
                                 const int shown = QuietDialogs::shownTexts().size();
                                 page.type(u("#time"), there.addSecs(3600).toString(u("H:mm")));
                                 ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
                                 EXPECT_FALSE(QuietDialogs::shownTexts().mid(shown).contains(asked));
                             });
    EXPECT_EQ(u("发送成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(before + 3, notices("1"));
    // The entry notice asks the same of its own time.
    const int entries = notices("2");
    run<Obj_EnterNotify>("enterNotify", Obj_EnterNotify::Inputs{position, resumes},
                         [&](PageView& page, HtmlWidgetModel*) {
                             fill(page, false);
                             page.type(u("#date"), today);
                             page.type(u("#time"), there.addSecs(-3600).toString(u("H:mm")));
                             MsgBox::queueAnswer(MsgBtnNo);
                             ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
                             EXPECT_EQ(u("入职日期已经过去,仍要发送通知吗?"), QuietDialogs::shownTexts().last());
                         });
    EXPECT_EQ(entries, notices("2"));
}

// The time offered is a round still to come that was not held: a round the
// platform holds an outcome for is none, even with a time ahead (its time
// changed after it was held), and a candidate's round still to come that
// the opener did not know of is offered.
TEST_F(NoticePages, TheOfferedTimeIsARoundStillToComeThatWasNotHeld)
{
    QStringList applications;
    for (const ResumeRecord& r : qAsConst(resumes))
        applications << client
                            .serverValue(u("SELECT id FROM applicant WHERE position_id = ? AND resume_id = ?"),
                                         {u(kPosition), qk::toQString(r.id)})
                            .toString();
    for (const QString& a : qAsConst(applications)) {
        ASSERT_TRUE(client.serverExec(u("DELETE FROM interview_message WHERE pc_id = ?"), {a}));
        ASSERT_TRUE(client.serverExec(u("UPDATE applicant SET recruit_status = '10' WHERE id = ?"), {a}));
    }
    const QDate held = QDate::currentDate().addDays(3), coming = QDate::currentDate().addDays(4);
    const QString heldAt = held.toString(u("yyyy-MM-dd")) + u(" 10:00");
    ASSERT_TRUE(client.serverExec(u("INSERT INTO interview_message (id, pc_id, interview_time, interviewed_flag, "
                                    "outcome_time) VALUES ('round-held', ?, ?, '0', '2026-01-05 10:30:00')"),
                                  {applications[0], heldAt}));
    // As the position manager's row hands it: the last round held.
    resumes[0].interviewMessageVo.id = "round-held";
    resumes[0].interviewMessageVo.interviewTime = qk::toStdString(heldAt);
    resumes[0].interviewMessageVo.interviewedFlag = "0";
    QDate next = QDate::currentDate().addDays(1);
    while (next.dayOfWeek() > 5)
        next = next.addDays(1);
    const auto offered = [&] {
        QString shown;
        run<Obj_InterviewNotify>("interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
                                 [&](PageView& page, HtmlWidgetModel*) {
                                     ASSERT_TRUE(page.waitIdle());
                                     shown = page.js(u("qk.$('date').value + ' ' + qk.$('time').value")).toString();
                                 });
        return shown;
    };
    EXPECT_EQ(next.toString(u("yyyy-MM-dd")) + u(" 09:30"), offered());
    ASSERT_TRUE(client.serverExec(u("INSERT INTO interview_message (id, pc_id, interview_time, interviewed_flag) "
                                    "VALUES ('round-coming', ?, ?, '0')"),
                                  {applications[1], coming.toString(u("yyyy-MM-dd")) + u(" 15:00")}));
    EXPECT_EQ(coming.toString(u("yyyy-MM-dd")) + u(" 15:00"), offered());
}

// A candidate who is out or hired is not invited, and no interview lies
// before the application: the form says why and nothing is sent.
TEST_F(NoticePages, AFinalStageOrADayBeforeTheApplicationIsRefused)
{
    const QString name = fromRecordTextToQString(resumes[0].jobSeekerVo.name);
    const QString applied =
        client
            .serverValue(u("SELECT substr(apply_time, 1, 10) FROM applicant WHERE position_id = ? AND resume_id = ?"),
                         {u(kPosition), qk::toQString(resumes[0].id)})
            .toString();
    ASSERT_FALSE(applied.isEmpty());
    const struct
    {
        const char* stage; // "" : the opener knows neither stage nor day
        const char* date;
        QString said;
    } cases[] = {
        {"90", "2031-05-06", name + u("已淘汰，不能再安排面试；如需更改，请先回退。")},
        {"91", "2031-05-06", name + u("已录用入职，不能再安排面试；如需更改，请先回退。")},
        {"10", "2020-01-01", u("面试日期不能早于%1的应聘日期(%2)!").arg(name, applied)},
        {"", "2020-01-01", u("面试日期不能早于%1的应聘日期(%2)!").arg(name, applied)},
    };
    const int before = notices("1");
    for (const auto& c : cases) {
        resumes[0].recruitmentStatus = c.stage;
        resumes[0].putInTime = *c.stage ? qk::toStdString(applied + u(" 09:00:00")) : std::string();
        run<Obj_InterviewNotify>("interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, true},
                                 [&](PageView& page, HtmlWidgetModel* dlg) {
                                     fill(page, true);
                                     page.type(u("#date"), u(c.date));
                                     // What the opener did not know is looked up meanwhile
                                     // (the platform refuses such a notice as well).
                                     EXPECT_TRUE(waitUntil([&] {
                                         MsgBox::Seam::clearQueue();
                                         MsgBox::Seam::queueAnswer(MsgBtnYes); // a day gone by: send
                                         return page.clickAndWait(u("#btnSend"))
                                                && QuietDialogs::shownTexts().last() == c.said;
                                     })) << c.stage
                                         << ": " << QuietDialogs::shownTexts().last().toStdString();
                                     MsgBox::Seam::clearQueue();
                                     EXPECT_FALSE(dlg->isClosedOnce());
                                 });
        EXPECT_EQ(before, notices("1")) << c.stage;
    }
}

// Without a time still to come on file, the form offers the next working
// day at 09:30, which the recruiter sees and may send as it stands; a time on
// file for any chosen candidate is offered instead.
TEST_F(NoticePages, TheInterviewTimeIsNeverLeftEmpty)
{
    QDate next = QDate::currentDate().addDays(1);
    while (next.dayOfWeek() > 5)
        next = next.addDays(1);
    const QString coming = QDate::currentDate().addDays(3).toString(u("yyyy-MM-dd"));
    const struct
    {
        const char* first;  // the first candidate's time on file
        QString second;     // the second's
        QString date, time; // offered
    } cases[] = {
        {"", QString(), next.toString(u("yyyy-MM-dd")), u("09:30")},
        {"2020-01-02 10:00", QString(), next.toString(u("yyyy-MM-dd")), u("09:30")}, // long gone
        {"", coming + u(" 9:5"), coming, u("09:05")},
        {"abc", coming + u(" 15:00:00"), coming, u("15:00")},
    };
    QSet<QString> offered;
    for (const auto& c : cases) {
        // The same notice at the same time is taken once, and said to be a repeat.
        const bool again = offered.contains(c.date + c.time);
        offered.insert(c.date + c.time);
        resumes[0].interviewMessageVo.interviewTime = c.first;
        resumes[1].interviewMessageVo.interviewTime = qk::toStdString(c.second);
        const int before = notices("1");
        bool sent = false;
        run<Obj_InterviewNotify>(
            "interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
            [&](PageView& page, HtmlWidgetModel*) {
                EXPECT_EQ(c.date, page.js(u("qk.$('date').value")).toString()) << c.first;
                EXPECT_EQ(c.time, page.js(u("qk.$('time').value")).toString()) << c.first;
                page.type(u("#place"), u("科技园"));
                page.type(u("#area"), u("0755"));
                page.type(u("#phone"), u("2345678"));
                page.type(u("#contact"), u("王敏"));
                ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
            },
            &sent);
        EXPECT_EQ(!again, sent) << c.first << " " << QuietDialogs::shownTexts().join(u("|")).toStdString();
        EXPECT_EQ(before + (again ? 0 : 3), notices("1"));
        EXPECT_EQ(c.date + u(" ") + c.time,
                  client
                      .serverValue(u("SELECT office_time FROM applicant_notice WHERE notice_kind = '1' "
                                     "ORDER BY create_time DESC, rowid DESC LIMIT 1"))
                      .toString());
    }
}

// A notice opened again from a window that read the round before a later
// notice moved it offers the time the platform holds now, so that a notice
// sent as offered never moves the round back.
TEST_F(NoticePages, ANoticeOpenedAgainOffersThePlatformsTimeNotTheOpenersCache)
{
    const QString day = QDate::currentDate().addDays(5).toString(u("yyyy-MM-dd"));
    const auto sendAt = [&](const QString& time) {
        run<Obj_InterviewNotify>("interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
                                 [&](PageView& page, HtmlWidgetModel*) {
                                     interviewFormFor(page, 1);
                                     page.type(u("#date"), day);
                                     page.type(u("#time"), time);
                                     ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
                                 });
        ASSERT_EQ(u("发送成功!"), QuietDialogs::shownTexts().last());
    };
    const auto round = [&] {
        return client.serverColumn(
            u("SELECT m.id || '|' || m.interview_time FROM interview_message m JOIN applicant a ON a.id = m.pc_id "
              "WHERE a.position_id = ? AND a.resume_id = ? ORDER BY m.rowid DESC LIMIT 1"),
            {u(kPosition), qk::toQString(resumes.at(0).id)});
    };
    sendAt(u("10:00"));
    const QStringList first = round();
    ASSERT_EQ(1, first.size());
    ASSERT_EQ(day + u(" 10:00"), first.at(0).section(QLatin1Char('|'), 1));
    // As the resume window kept it: the round's id, at 10:00.
    ResumeRecord cached = resumes.at(0);
    cached.interviewMessageVo.id = qk::toStdString(first.at(0).section(QLatin1Char('|'), 0, 0));
    cached.interviewMessageVo.interviewTime = qk::toStdString(day + u(" 10:00"));
    sendAt(u("11:00"));
    ASSERT_EQ(QStringList{first.at(0).section(QLatin1Char('|'), 0, 0) + u("|") + day + u(" 11:00")}, round());
    run<Obj_InterviewNotify>("interviewNotify", Obj_InterviewNotify::Inputs{position, {cached}, true},
                             [&](PageView& page, HtmlWidgetModel*) {
                                 ASSERT_TRUE(page.waitIdle());
                                 EXPECT_EQ(day + u(" 11:00"),
                                           page.js(u("qk.$('date').value + ' ' + qk.$('time').value")).toString());
                                 page.type(u("#place"), u("科技园"));
                                 page.type(u("#area"), u("0755"));
                                 page.type(u("#phone"), u("2345678"));
                                 page.type(u("#contact"), u("王敏"));
                                 ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
                             });
    EXPECT_EQ(QStringList{first.at(0).section(QLatin1Char('|'), 0, 0) + u("|") + day + u(" 11:00")}, round());
}

// A notice moves a round still to come; a round whose time has come keeps
// its time and its place in the day's list, so that its result can still
// be recorded, and the notice arranges a new round. A send whose answer is
// lost, and the recruiter's retry of it, change nothing more.
TEST_F(NoticePages, ANoticeNeverRewritesARoundWhoseTimeHasCome)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    const RoutedThrough routed(client.center()->config(), u("ApplicantResumeService"), relay);
    const QString application = client
                                    .serverValue(u("SELECT id FROM applicant WHERE position_id = ? AND resume_id = ?"),
                                                 {u(kPosition), qk::toQString(resumes.at(0).id)})
                                    .toString();
    const QDateTime now = client.center()->platformNow();
    const QString day = now.date().addDays(6).toString(u("yyyy-MM-dd"));
    const struct
    {
        const char* what;
        qint64 fromNow; // the round's time, seconds from the platform's now
        bool kept;      // the round keeps its time; the notice arranges another
    } cases[] = {
        {"gone by without a result", -30 * 60, true},
        {"this very minute", 0, true},
        {"still to come", 2 * 86400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(client.serverExec(u("DELETE FROM interview_message WHERE pc_id = ?"), {application}));
        const QString at = now.addSecs(c.fromNow).toString(u("yyyy-MM-dd HH:mm"));
        ASSERT_TRUE(client.serverExec(u("INSERT INTO interview_message (id, pc_id, interview_time, interviewed_flag) "
                                        "VALUES ('round-before', ?, ?, '0')"),
                                      {application, at}));
        const QString time = u("%1:%2").arg(9 + int(&c - cases)).arg(u("15"));
        const auto send = [&](bool answerLost) {
            run<Obj_InterviewNotify>(
                "interviewNotify", Obj_InterviewNotify::Inputs{position, resumes, false},
                [&](PageView& page, HtmlWidgetModel* dlg) {
                    interviewFormFor(page, 1);
                    page.type(u("#date"), day);
                    page.type(u("#time"), time);
                    if (answerLost)
                        relay.dropAnswers(1, {"urn:sendTheInterviewInform\""});
                    ASSERT_TRUE(page.clickAndWait(u("#btnSend")));
                    ASSERT_TRUE(waitUntil([&] { return !dlg->pageObject<Obj_InterviewNotify>()->actionRunning(); }));
                });
        };
        // Its answer lost: the check finds it sent; the retry is told sent
        // already.
        send(true);
        ASSERT_EQ(u("发送成功!"), QuietDialogs::shownTexts().last());
        send(false);
        EXPECT_EQ(kAlreadySent, QuietDialogs::shownTexts().last());
        const QStringList rounds = client.serverColumn(
            u("SELECT id || '|' || interview_time FROM interview_message WHERE pc_id = ? ORDER BY rowid"),
            {application});
        const QString moved = day + u(" ") + (time.size() == 4 ? u("0") + time : time);
        if (!c.kept) {
            EXPECT_EQ(QStringList{u("round-before|") + moved}, rounds);
            continue;
        }
        ASSERT_EQ(2, rounds.size()) << rounds.join(u(", ")).toStdString();
        EXPECT_EQ(u("round-before|") + at, rounds.at(0));
        EXPECT_EQ(moved, rounds.at(1).section(QLatin1Char('|'), 1));
        // Still in its day's list, and its result still goes on file.
        QVector<InterviewResumeRecord> thatDay;
        ASSERT_EQ(0, client.center()->getInterviewResumeVos(at.left(10), thatDay));
        EXPECT_TRUE(std::any_of(thatDay.begin(), thatDay.end(), [](const InterviewResumeRecord& e) {
            return e.interviewMessageVo.id == "round-before";
        }));
        InterviewMessageRecord held;
        held.id = "round-before";
        held.pcId = qk::toStdString(application);
        held.interviewedFlag = "0";
        EXPECT_EQ(0, client.center()->saveInterviewMessage(held));
        EXPECT_FALSE(
            client.serverValue(u("SELECT outcome_time FROM interview_message WHERE id = 'round-before'")).isNull());
    }
}
