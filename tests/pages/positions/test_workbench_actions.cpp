// The actions on the work bench's interview entries, logged in as hr_demo
// against the stand-in: the menu of recruitment steps moves the candidate
// on and back, eliminates with a reason, and sends an interview notice
// through the notice dialog; the lists show the change.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/ObjMsgType.h"
#include "app/widgets/DesktopLooks.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_InterviewRecord.h"
#include "pages/account/Obj_SycRec.h"
#include "pages/positions/Obj_WorkBench.h"
#include "pages/sharing/Obj_RsmShareMsg.h"
#include "pages/sharing/Obj_ShareRsm_SysRec.h"
#include "data/center/ConfigOpt.h"
#include "tests/support/DelayingProxy.h"
#include "tests/support/TestText.h"

#include <QDate>
#include <QSignalSpy>
#include <QUrl>
#include <QWebView>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
const char* const kToday = "y7000000-0000-4000-8000-000000060502"; // today's interview, first round

class WorkBenchActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        // Today's round at the day's first minute: its time has come
        // whatever the hour the test runs, so its outcome may be recorded.
        ASSERT_TRUE(client.serverExec(u("UPDATE interview_message SET interview_time = date('now', 'localtime') || "
                                        "' 00:00' WHERE pc_id = ?"),
                                      {u(kToday)}));
        client.center()->loadCompanyInfo();
        view.reset(new PageView(u("workbench")));
        ASSERT_TRUE(view->waitLoaded());
        ASSERT_TRUE(view->waitIdle());
        ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#today tr.row').length === 1")));
    }
    void TearDown() override { view.reset(); }

    Obj_WorkBench* bench() const { return view->object<Obj_WorkBench>(); }
    QString status() const
    {
        return client.serverValue(u("SELECT recruit_status FROM applicant WHERE id = ?"), {u(kToday)}).toString();
    }
    // The menu of today's entry, as the page shows it.
    QStringList menu()
    {
        if (!view->click(u("#today tr.row a.steps")))
            return {u("(no menu)")};
        return view->texts(u("#menu a"));
    }
    bool step(const QString& label)
    {
        menu();
        const int at = view->texts(u("#menu a")).indexOf(label);
        return at >= 0 && view->click(u("#menu a:nth-child(%1)").arg(at + 1)) && view->waitIdle();
    }
    QString progress() const { return view->text(u("#today tr.row td:nth-child(5)")); }

    OnlineClient client;
    QuietDialogs quiet;
    std::unique_ptr<PageView> view;
};
} // namespace

TEST_F(WorkBenchActions, TheMenuMovesTheCandidateOnAndBack)
{
    ASSERT_EQ(u("10"), status());
    EXPECT_EQ(menu(),
              (QStringList{u("进入复试"), u("录用入职"), u("淘汰"), u("撤销上一步"), u("面试通知"), u("转发简历")}));

    ASSERT_TRUE(step(u("进入复试")));
    EXPECT_EQ(u("设置成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(u("11"), status());
    ASSERT_TRUE(view->waitFor(u("document.querySelector('#today tr.row td:nth-child(5)').textContent === '复试'")))
        << progress().toStdString();
    // In the second round there is no second round to go to.
    EXPECT_EQ(menu(), (QStringList{u("录用入职"), u("淘汰"), u("撤销上一步"), u("面试通知"), u("转发简历")}));

    ASSERT_TRUE(step(u("撤销上一步")));
    EXPECT_EQ(u("10"), status());

    // A step the server refuses (the application gone meanwhile) says so
    // and keeps the list.
    ASSERT_TRUE(client.serverExec(u("UPDATE applicant SET del_flag = '1' WHERE id = ?"), {u(kToday)}));
    ASSERT_TRUE(step(u("撤销上一步")));
    EXPECT_TRUE(QuietDialogs::shownTexts().last().startsWith(u("设置失败")))
        << QuietDialogs::shownTexts().last().toStdString();
    EXPECT_EQ(1, view->count(u("#today tr.row")));
    ASSERT_TRUE(client.serverExec(u("UPDATE applicant SET del_flag = '0' WHERE id = ?"), {u(kToday)}));

    // Eliminating: the dialog closed without a reason sends nothing.
    const int shown = QuietDialogs::shownTexts().size();
    HtmlWidgetModel::Seam::queueAction([](HtmlWidgetModel* dlg) { dlg->OnClose(); });
    ASSERT_TRUE(step(u("淘汰")));
    EXPECT_EQ(u("10"), status());
    EXPECT_EQ(shown, QuietDialogs::shownTexts().size());
    // With a reason the candidate is out, and the reason is kept; out of
    // the process, the candidate leaves the interview lists.
    HtmlWidgetModel::Seam::queueAction([](HtmlWidgetModel* dlg) {
        PageView reason(dlg->widget());
        ASSERT_TRUE(reason.waitLoaded());
        ASSERT_TRUE(reason.type(u("#reason"), u("期望薪资过高")));
        ASSERT_TRUE(reason.click(u("#btnOk")));
    });
    ASSERT_TRUE(step(u("淘汰")));
    EXPECT_EQ(u("90"), status());
    EXPECT_EQ(u("期望薪资过高"),
              client.serverValue(u("SELECT eliminated_reason FROM applicant WHERE id = ?"), {u(kToday)}).toString());
    EXPECT_TRUE(view->waitFor(u("document.querySelectorAll('#today tr.row').length === 0")));
}

// Hired is asked on every road; a step taken in the resume window opened
// from the bench moves the bench's lists at once, not when the recruiter
// leaves the screen.
TEST_F(WorkBenchActions, HiredIsAskedAndAStepInTheResumeWindowMovesTheLists)
{
    MsgBox::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(step(u("录用入职")));
    EXPECT_EQ(u("确定录用选中的简历入职吗?"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(u("10"), status());

    bool left = false;
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        {
            PageView window(dlg->widget());
            ASSERT_TRUE(window.waitLoaded());
            ASSERT_TRUE(window.waitFor(u("document.getElementById('stepLabel').textContent === '初试'")));
            MsgBox::queueAnswer(MsgBtnYes);
            ASSERT_TRUE(window.clickAndWait(u("#btnInjob")));
            EXPECT_EQ(u("91"), status());
            // The window is still open: the bench's list already followed.
            left = view->waitFor(u("document.querySelectorAll('#today tr.row').length === 0"));
        }
        dlg->OnClose();
    });
    bench()->showRsmDetail_today(0);
    EXPECT_TRUE(left);
    EXPECT_EQ(0, view->count(u("#today tr.row")));
}

// One change in the resume window opened from the bench (a step, a
// deletion) reloads each list of the bench once, and the lists show it.
TEST_F(WorkBenchActions, AChangeInTheResumeWindowReloadsTheListsOnce)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    ConfigOpt& config = client.center()->config();
    for (const char* service : {"ApplicantResumeService", "PushPositionsService"}) {
        QUrl endpoint(config.getValue(u(service)));
        endpoint.setPort(relay.port());
        config.setValue(u(service), endpoint.toString());
    }
    const struct
    {
        const char* button;
        const char* stage; // as the platform has it after the change
        const char* rows;  // the bench's today list after it
        bool asked;
    } changes[] = {
        {"#btnSecond", "11", "document.querySelector('#today tr.row td:nth-child(5)').textContent === '复试'", false},
        {"#btnDelete", "11", "document.querySelectorAll('#today tr.row').length === 0", true},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.button);
        const int today = relay.requestsOf("getInterviewResumeVos");
        const int pending = relay.requestsOf("getPendingInterviewResumeVos");
        const int recommended = relay.requestsOf("getDailyRecommendResumeBy");
        HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
            {
                PageView window(dlg->widget());
                ASSERT_TRUE(window.waitLoaded());
                ASSERT_TRUE(window.waitIdle());
                if (c.asked)
                    MsgBox::queueAnswer(MsgBtnYes);
                ASSERT_TRUE(window.clickAndWait(u(c.button)));
            }
            dlg->OnClose();
        });
        bench()->showRsmDetail_today(0);
        EXPECT_EQ(0, HtmlWidgetModelEx::Seam::pending());
        ASSERT_TRUE(view->waitFor(u(c.rows))) << progress().toStdString();
        ASSERT_TRUE(view->waitIdle());
        EXPECT_EQ(u(c.stage), status());
        EXPECT_EQ(today + 1, relay.requestsOf("getInterviewResumeVos"));
        EXPECT_EQ(pending + 1, relay.requestsOf("getPendingInterviewResumeVos"));
        EXPECT_EQ(recommended + 1, relay.requestsOf("getDailyRecommendResumeBy"));
    }
    EXPECT_EQ(u("1"), client.serverValue(u("SELECT del_flag FROM applicant WHERE id = ?"), {u(kToday)}).toString());
}

// A missed interview keeps its time in the time column; the reason is
// said beside the progress.
TEST_F(WorkBenchActions, AMissedInterviewKeepsItsTimeAndSaysWhy)
{
    const QString time = view->text(u("#today tr.row td:nth-child(6)"));
    ASSERT_TRUE(time.startsWith(QDate::currentDate().toString(u("yyyy-MM-dd")))) << time.toStdString();
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        ASSERT_NE(nullptr, dlg->pageObject<Obj_InterviewRecord>());
        PageView record(dlg->widget());
        ASSERT_TRUE(record.waitLoaded());
        ASSERT_TRUE(record.click(u("#kindNot")));
        ASSERT_TRUE(record.type(u("#reason"), u("身体不适")));
        ASSERT_TRUE(record.clickAndWait(u("#btnOk")));
        if (!dlg->isClosedOnce())
            dlg->OnClose();
    });
    ASSERT_TRUE(view->click(u("#today tr.row a.record")));
    EXPECT_EQ(0, HtmlWidgetModel::Seam::pending());
    EXPECT_EQ(u("设置成功!"), QuietDialogs::shownTexts().last());
    ASSERT_TRUE(view->waitFor(u("document.querySelector('#today tr.row td:nth-child(5) .muted') !== null")))
        << progress().toStdString();
    EXPECT_EQ(time, view->text(u("#today tr.row td:nth-child(6)")));
    EXPECT_TRUE(progress().endsWith(u("未面试：身体不适"))) << progress().toStdString();
    EXPECT_FALSE(progress().startsWith(u("未面试"))) << "the stage comes first";
}

// The record of today's interview from the bench: the arranged time fills
// the form, the application's date is looked up and no earlier day is
// taken; the round's time has come, so another day is refused and nothing
// is written; the arranged day itself is taken without a question.
TEST_F(WorkBenchActions, TheInterviewRecordShowsTheArrangementAndChecksTheDate)
{
    const QString today = QDate::currentDate().toString(u("yyyy-MM-dd"));
    const auto stored = [&] {
        return client
            .serverValue(u("SELECT interview_time || '|' || interviewed_flag FROM interview_message "
                           "WHERE pc_id = ?"),
                         {u(kToday)})
            .toString();
    };
    const QString before = stored();
    QStringList form;
    QStringList shownInDialog;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        [&] {
            PageView record(dlg->widget());
            ASSERT_TRUE(record.waitLoaded());
            ASSERT_TRUE(record.waitFor(u("qk.$('applied').textContent !== ''")));
            form << record.js(u("qk.$('date').value")).toString() << record.js(u("qk.$('time').value")).toString()
                 << record.text(u("#arranged")) << record.text(u("#applied"));
            ASSERT_TRUE(record.type(u("#date"), u("2020-01-01")));
            ASSERT_TRUE(record.clickAndWait(u("#btnOk")));
            EXPECT_EQ(before, stored());
            ASSERT_TRUE(record.type(u("#date"), u("2024-04-01")));
            ASSERT_TRUE(record.clickAndWait(u("#btnOk")));
            EXPECT_EQ(before, stored());
            EXPECT_TRUE(dlg->isVisible());
            shownInDialog = QuietDialogs::shownTexts();
            ASSERT_TRUE(record.type(u("#date"), today));
            ASSERT_TRUE(record.clickAndWait(u("#btnOk")));
        }();
        if (!dlg->isClosedOnce())
            dlg->OnClose();
    });
    ASSERT_TRUE(view->click(u("#today tr.row a.record")));
    EXPECT_EQ((QStringList{today, u("00:00"), today + u(" 00:00"), u("2024-03-21")}), form);
    ASSERT_EQ(2, shownInDialog.size()) << shownInDialog.join(u("|")).toStdString();
    EXPECT_EQ(u("面试日期不能早于应聘日期(2024-03-21)!"), shownInDialog.at(0));
    EXPECT_EQ(u("原定的面试时间 %1 00:00 已经到了,不能改为其他时间;另行安排的面试请发送面试通知。").arg(today),
              shownInDialog.at(1));
    EXPECT_EQ(u("设置成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(3, QuietDialogs::shownTexts().size());
    EXPECT_EQ(today + u(" 00:00|0"), stored());
}

TEST_F(WorkBenchActions, SystemMessagesOpenByTheirKind)
{
    const char* const hr = "h0000000-0000-4000-8000-000000000001";
    // The two newest messages: sharable resumes today, and a friend's share.
    ASSERT_TRUE(client.serverExec(
        u("INSERT INTO system_notice (id, receive_account_id, title, content, msg_kind, send_account_id, "
          "send_account_name, send_id, receive_time, read_flag) VALUES "
          "('m3600000-0000-4000-8000-000000000024', ?, '可分享', '今日可分享简历', '24', 'system', '系统', 'system', "
          "'2099-01-02 09:00:00', '0'), "
          "('m3600000-0000-4000-8000-000000000022', ?, '分享', '好友分享了简历', '22', 'a1', '陈静', 'a1', "
          "'2099-01-01 09:00:00', '0')"),
        {u(hr), u(hr)}));
    view->showPage(0);
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#sysmsg .item').length >= 2")));
    const auto readFlag = [&](const char* id) {
        return client.serverValue(u("SELECT read_flag FROM system_notice WHERE id = ?"), {u(id)}).toString();
    };
    // Kind 24 switches to the sharable resumes; seen, it is read.
    QSignalSpy messages(bench(), &Obj_Base::ObjMsg);
    const auto sent = [&] {
        QList<int> types;
        for (const QList<QVariant>& m : messages)
            types << m.first().value<ObjMessage>().type();
        return types;
    };
    ASSERT_TRUE(view->clickAndWait(u("#sysmsg .item:nth-child(1)")));
    ASSERT_TRUE(view->waitIdle());
    // Once read, the header's unread count is read again at once.
    EXPECT_EQ((QList<int>{OM_ViewCanShare, OM_RefreshStatus}), sent());
    EXPECT_EQ(u("1"), readFlag("m3600000-0000-4000-8000-000000000024"));
    // Kind 22 opens the share and marks it read.
    QString key;
    bool typed = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        key = dlg->widget()->viewKey;
        typed = dlg->pageObject<Obj_RsmShareMsg>() != nullptr;
        dlg->OnClose();
    });
    ASSERT_TRUE(view->clickAndWait(u("#sysmsg .item:nth-child(2)")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(u("friendShareRec"), key);
    EXPECT_TRUE(typed);
    EXPECT_EQ(u("1"), readFlag("m3600000-0000-4000-8000-000000000022"));
    EXPECT_EQ((QList<int>{OM_ViewCanShare, OM_RefreshStatus, OM_RefreshStatus}), sent());
}

TEST_F(WorkBenchActions, AFriendsPositionOpensTheShareDialogWithThatFriendAndPosition)
{
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#friendPos .item').length > 0")));
    const int shown = view->count(u("#friendPos .item"));
    for (int row = 1; row <= shown; ++row) {
        const QString card = u("#friendPos .item:nth-child(%1) ").arg(row);
        const QString friendName = view->text(card + u(".name"));
        const QString positionName = view->texts(card + u(".line")).value(1);
        ASSERT_FALSE(positionName.isEmpty());
        bool typed = false;
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            PageView share(dlg->widget());
            EXPECT_EQ(u("shareRsm_sysRec"), dlg->widget()->viewKey);
            typed = share.object<Obj_ShareRsm_SysRec>() != nullptr;
            if (share.waitLoaded() && share.waitIdle()) {
                EXPECT_EQ(friendName, share.text(u("#friend .name")));
                EXPECT_TRUE(share.text(u("#rows")).contains(positionName)) << share.text(u("#rows")).toStdString();
            } else {
                ADD_FAILURE() << "the share dialog did not load";
            }
            dlg->OnClose();
        });
        ASSERT_TRUE(view->click(card));
        EXPECT_TRUE(typed) << row;
    }
}

TEST_F(WorkBenchActions, ARecommendationMessageOpensItsEvents)
{
    // The seeded recommendation message, made the newest and unread.
    const char* const recommendation = "m9700000-0000-4000-8000-000000000001";
    ASSERT_TRUE(client.serverExec(
        u("UPDATE system_notice SET receive_time = '2099-01-03 09:00:00', read_flag = '0' WHERE id = ?"),
        {u(recommendation)}));
    view->showPage(0);
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#sysmsg .item').length >= 1")));
    QString key;
    int events = -1;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        key = dlg->widget()->viewKey;
        PageView page(dlg->widget());
        auto* rec = page.object<Obj_SycRec>();
        if (rec && page.waitLoaded() && page.waitIdle())
            events = rec->eventList().size();
        dlg->OnClose();
    });
    ASSERT_TRUE(view->clickAndWait(u("#sysmsg .item:nth-child(1)")));
    EXPECT_EQ(u("systemRec"), key);
    EXPECT_GT(events, 0) << "the dialog was not told its message";
    EXPECT_EQ(
        u("1"),
        client.serverValue(u("SELECT read_flag FROM system_notice WHERE id = ?"), {u(recommendation)}).toString());
}

TEST_F(WorkBenchActions, WrongEntriesDoNothing)
{
    QSignalSpy messages(bench(), &Obj_Base::ObjMsg);
    const struct
    {
        int list;
        int row;
        const char* items;
    } cases[] = {{0, 0, "0:1:2:3:4:5"}, {2, 0, "3:4:5"}, {0, 1, "3:4:5"}, {0, -1, "3:4:5"}, {1, 99, "3:4:5"}};
    for (const auto& c : cases)
        EXPECT_EQ(u(c.items), bench()->getMenuItemLst(c.list, c.row)) << c.list << "," << c.row;
    // An unknown item, a row out of its list, a list that is none.
    bench()->menuClick(u("0"), u("0"), u("item9"));
    bench()->menuClick(u("0"), u("5"), u("item0"));
    bench()->menuClick(u("3"), u("0"), u("item0"));
    bench()->showRsmDetail_today(7);
    bench()->showInterviewNty(0, u("x7"));
    bench()->showSysMsg(u("-1"));
    bench()->showPosition(99, QString());
    EXPECT_EQ(u("10"), status());
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());
    EXPECT_EQ(0, messages.size());
}

TEST_F(WorkBenchActions, AnInterviewNoticeIsSentFromTheBench)
{
    const QString place = u("<b>创新园</b> 3号楼 \"A\"座");
    const QString tomorrow = QDate::currentDate().addDays(1).toString(u("yyyy-MM-dd"));
    QStringList candidates;
    QString offered;
    bool closed = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView notice(dlg->widget());
        ASSERT_TRUE(notice.waitLoaded());
        candidates = notice.texts(u("#list tr.row td:nth-child(2)"));
        offered = notice.js(u("qk.$('date').value + ' ' + qk.$('time').value")).toString();
        ASSERT_TRUE(notice.type(u("#date"), tomorrow));
        ASSERT_TRUE(notice.type(u("#time"), u("9:30")));
        ASSERT_TRUE(notice.type(u("#place"), place));
        ASSERT_TRUE(notice.type(u("#area"), u("010")));
        ASSERT_TRUE(notice.type(u("#phone"), u("62345678")));
        ASSERT_TRUE(notice.type(u("#contact"), u("王敏")));
        ASSERT_TRUE(notice.clickAndWait(u("#btnSend"))); // sent off the GUI thread
        closed = dlg->isClosedOnce();
        if (!closed)
            dlg->OnClose();
    });
    ASSERT_TRUE(step(u("面试通知")));
    EXPECT_EQ(1, candidates.size());
    // The entry's round at the day's first minute is gone by: no time to
    // offer again; the next working day is.
    QDate next = QDate::currentDate().addDays(1);
    while (next.dayOfWeek() > 5)
        next = next.addDays(1);
    EXPECT_EQ(next.toString(u("yyyy-MM-dd")) + u(" 09:30"), offered);
    EXPECT_TRUE(closed);
    EXPECT_EQ(u("发送成功!"), QuietDialogs::shownTexts().last());
    // The notice as typed reached the candidate's application.
    const QString resume =
        client.serverValue(u("SELECT resume_id FROM applicant WHERE id = ?"), {u(kToday)}).toString();
    EXPECT_EQ(place,
              client
                  .serverValue(u("SELECT address FROM applicant_notice WHERE resume_id = ? AND notice_kind = '1' "
                                 "ORDER BY create_time DESC LIMIT 1"),
                               {resume})
                  .toString());
    // The time typed as "9:30", kept by the platform in the form it sorts
    // by, as a new round: today's, whose time has come, keeps its time and
    // its place in today's list, for its result to be recorded.
    EXPECT_EQ((QStringList{QDate::currentDate().toString(u("yyyy-MM-dd")) + u(" 00:00"), tomorrow + u(" 09:30")}),
              client.serverColumn(u("SELECT interview_time FROM interview_message WHERE pc_id = ? ORDER BY rowid"),
                                  {u(kToday)}));
    // The lists are fetched again: the new round waits among the others.
    ASSERT_TRUE(view->waitFor(
        u("document.getElementById('pending').textContent.indexOf('%1') >= 0").arg(tomorrow + u(" 09:30"))));
    EXPECT_EQ(1, view->js(u("document.querySelectorAll('#today tr.row').length")).toInt());
}

// The entries' menu is the page's own, drawn in the view: while it is open
// no notice stands over it (a desktop whose corner lies under the menu),
// and the notice comes back to the corner once it closed.
TEST_F(WorkBenchActions, NoNoticeStaysOverTheOpenMenu)
{
    const auto menuOnScreen = [&] {
        const QVariantList r = view
                                   ->js(u(
                                       "(function () { var b = document.getElementById('menu').getBoundingClientRect();"
                                       "return [b.left, b.top, b.width, b.height]; })()"))
                                   .toList();
        return r.size() == 4 ? QRect(view->view()->mapToGlobal(QPoint(r[0].toInt(), r[1].toInt())),
                                     QSize(r[2].toInt(), r[3].toInt()))
                             : QRect();
    };
    ASSERT_FALSE(menu().isEmpty());
    const QRect shown = menuOnScreen();
    ASSERT_FALSE(shown.isEmpty());
    view->js(u("closeMenu()"));
    const QRect desk(shown.center() - QPoint(900, 700), shown.center());
    setWorkAreaForTest(desk);
    QWidget notice(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    notice.resize(200, 120);
    const QPoint corner = noticePlace(&notice, notice.size());
    notice.move(corner);
    setNoticeRest(&notice, QRect(corner, notice.size()));
    notice.show();
    ASSERT_TRUE(notice.frameGeometry().intersects(shown));
    ASSERT_FALSE(menu().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return !notice.frameGeometry().intersects(menuOnScreen()); }))
        << notice.frameGeometry().x() << "," << notice.frameGeometry().y();
    EXPECT_TRUE(desk.contains(notice.frameGeometry()));
    view->js(u("closeMenu()"));
    EXPECT_TRUE(waitUntil([&] { return notice.pos() == corner; }));
    setWorkAreaForTest(QRect());
}
