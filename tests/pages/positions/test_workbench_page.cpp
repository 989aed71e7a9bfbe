// The home page ("workbench", Obj_WorkBench) logged in as hr_demo against
// the stand-in server: the counters show the account's numbers and the
// entry links switch to their views.
#include "tests/pages/PageHarness.h"
#include "tests/pages/positions/RelayedPlatform.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/ObjMsgType.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/positions/Obj_WorkBench.h"
#include "app/widgets/MsgBox.h"
#include "data/center/ConfigOpt.h"
#include "tests/soap/SoapTestPeer.h"
#include "tests/support/DelayingProxy.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <QDate>
#include <QSignalSpy>
#include <QUrl>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
const char* const kCompany = "c0000000-0000-4000-8000-000000000001";
const char* const kHr = "h0000000-0000-4000-8000-000000000001";
// hr_demo's received shares (bound: the receiver).
const QString kReceived = QStringLiteral("FROM share_message s JOIN system_notice n ON n.id = s.id "
                                         "WHERE s.receive_hr_id = ? AND s.del_flag = '0' AND n.del_flag = '0'");

class WorkBench : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        client.center()->loadCompanyInfo(); // as the main window does after the login
    }
    void open()
    {
        view.reset(new PageView(u("workbench")));
        ASSERT_TRUE(view->waitLoaded());
        ASSERT_TRUE(view->waitIdle());
        ASSERT_TRUE(view->waitFor(u("document.getElementById('numReleasing').textContent !== ''")));
    }
    // The gender a seeded resume keeps, as the seed writes it ("男", "女").
    QString seededGender(const QString& where, const QVariantList& values) const
    {
        return client.serverValue(u("SELECT gender FROM resume WHERE ") + where, values).toString();
    }
    // hr_demo's received shares, as the counter counts them.
    int receivedShares() const { return client.serverValue(u("SELECT count(*) ") + kReceived, {u(kHr)}).toInt(); }
    // Marks hr_demo's received shares read ("1") or unread ("0"): all of
    // them, or only the first by id.
    bool markReceivedShares(const char* readFlag, bool onlyFirst) const
    {
        const QString which = onlyFirst ? u("= (SELECT s.id %1 ORDER BY s.id LIMIT 1)").arg(kReceived)
                                        : u("IN (SELECT s.id %1)").arg(kReceived);
        return client.serverExec(u("UPDATE system_notice SET read_flag = ? WHERE id ") + which, {u(readFlag), u(kHr)});
    }
    int released() const
    {
        return client
            .serverValue(u("SELECT count(*) FROM position WHERE company_id = ? AND state = '1' AND del_flag = '0'"),
                         {u(kCompany)})
            .toInt();
    }

    OnlineClient client;
    QuietDialogs quiet;
    std::unique_ptr<PageView> view;
};
} // namespace

TEST_F(WorkBench, CountersShowTheAccountsNumbers)
{
    open();
    ASSERT_NE(nullptr, view->object<Obj_WorkBench>());
    const int releasedNow = released();
    ASSERT_GT(releasedNow, 0) << "the seed has released positions";
    EXPECT_EQ(QString::number(releasedNow), view->text(u("#numReleasing")));
    EXPECT_EQ(
        client.serverValue(u("SELECT count(*) FROM share_message WHERE send_hr_id = ? AND del_flag = '0'"), {u(kHr)})
            .toString(),
        view->text(u("#numShareRecord")));
    // The pool is counted in the local database the sync filled.
    const int pool = client.center()->getTalentPoolResumeCount();
    EXPECT_GT(pool, 0);
    EXPECT_EQ(QString::number(pool), view->text(u("#numTalentPool")));
    EXPECT_EQ(QString::number(client.center()->getCanShareResumeCount()), view->text(u("#numCanShare")));
    EXPECT_EQ(QString::number(client.center()->countNewSystemResume()), view->text(u("#numNewSystem")));

    // A position released elsewhere is counted when the page is shown again.
    ASSERT_TRUE(client.serverExec(
        u("INSERT INTO position (id, company_id, hr_id, name, kind, work_location, salary, head_count, education, "
          "work_long, description, state, release_time, end_time, create_time) VALUES "
          "('p3600000-0000-4000-8000-000000000001', ?, ?, '前台', '1', '110000', '3000-5000', 1, '5', '1-3年', "
          "'接待', '1', '2024-03-16 09:00:00', '2024-06-16 00:00:00', '2024-03-16 08:00:00')"),
        {u(kCompany), u(kHr)}));
    view->showPage(0);
    ASSERT_TRUE(view->waitFor(
        QStringLiteral("document.getElementById('numReleasing').textContent === '%1'").arg(releasedNow + 1)))
        << view->text(u("#numReleasing")).toStdString();
}

// A counter whose answer is cut is unknown ("-"), as offline, never 0.
TEST_F(WorkBench, ACounterThatCouldNotBeReadShowsADash)
{
    open();
    ASSERT_EQ(QString::number(released()), view->text(u("#numReleasing")));
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    relay.dropAnswers(1000);
    routeThrough(client.center()->config(), u("ApplicantResumeService"), relay);
    view->showPage(0);
    ASSERT_TRUE(view->waitFor(u("document.getElementById('numReleasing').textContent === '-'")))
        << view->text(u("#numReleasing")).toStdString();
    EXPECT_GT(relay.dropped(), 0);
    ASSERT_TRUE(view->waitIdle());
}

// The platform's count of new resumes is asked when the page is shown, not
// again when the pool's pass or the message count refresh the others.
TEST_F(WorkBench, TheNewResumesAreCountedOncePerShowing)
{
    open();
    const QString shown = view->text(u("#numNewSystem"));
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("SearchResumeService"), relay);
    // Counts the page's counter calls.
    view->js(u("window.countsSet = 0; var counted = setData;"
               "setData = function () { ++window.countsSet; return counted.apply(this, arguments); };"));
    for (int notice : {int(NoticePoolSynchronised), int(NoticeSystemMessages)}) {
        SCOPED_TRACE(notice);
        const int before = view->js(u("window.countsSet")).toInt();
        AppContext::instance().notifyPageObjects(notice, nullptr);
        ASSERT_TRUE(view->waitFor(u("window.countsSet > %1").arg(before)));
        ASSERT_TRUE(view->waitIdle());
        EXPECT_EQ(0, relay.requests());
        EXPECT_EQ(shown, view->text(u("#numNewSystem")));
    }
    view->showPage(0);
    ASSERT_TRUE(view->waitFor(u("window.countsSet > 2")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(1, relay.requests());
    EXPECT_EQ(shown, view->text(u("#numNewSystem")));
}

// The received shares' counter is the count of the list it opens (read
// shares too), the unread ones said beside it.
TEST_F(WorkBench, TheReceivedSharesCounterCountsItsList)
{
    const int total = receivedShares();
    ASSERT_GE(total, 2) << "the seed has shares for hr_demo";
    // One share read, the others not.
    ASSERT_TRUE(markReceivedShares("0", false));
    ASSERT_TRUE(markReceivedShares("1", true));
    open();
    EXPECT_EQ(QString::number(total), view->text(u("#numFriendShared")));
    EXPECT_EQ(u("(未读%1)").arg(total - 1), view->text(u("#unreadFriendShared")));
    // It says it counts messages (one may hold several resumes), as its
    // list does.
    EXPECT_TRUE(view->text(u("#whatFriendShared")).startsWith(u("好友分享的消息")))
        << view->text(u("#whatFriendShared")).toStdString();
    QSignalSpy messages(view->object(), &Obj_Base::ObjMsg);
    ASSERT_TRUE(view->click(u("#cntFriendShared")));
    ASSERT_EQ(1, messages.size());
    EXPECT_EQ(int(OM_ViewRecShareRsm), messages.first().first().value<ObjMessage>().type());

    // Every share read: the total stays, nothing is said unread.
    ASSERT_TRUE(markReceivedShares("1", false));
    view->showPage(0);
    ASSERT_TRUE(view->waitFor(u("document.getElementById('unreadFriendShared').textContent === ''")))
        << view->text(u("#unreadFriendShared")).toStdString();
    EXPECT_EQ(QString::number(total), view->text(u("#numFriendShared")));
}

TEST_F(WorkBench, TheUnreadSharesFollowTheMessageCount)
{
    const int total = receivedShares();
    ASSERT_GE(total, 2) << "the seed has shares for hr_demo";
    ASSERT_TRUE(markReceivedShares("0", false));
    open();
    ASSERT_EQ(u("(未读%1)").arg(total), view->text(u("#unreadFriendShared")));

    // A share opened from the received list (the page stays shown): the
    // header's message count drops, and the counter follows it.
    ASSERT_TRUE(markReceivedShares("1", true));
    AppContext::instance().notifyPageObjects(NoticeSystemMessages, nullptr);
    const QString expected = total > 1 ? u("(未读%1)").arg(total - 1) : QString();
    EXPECT_TRUE(
        view->waitFor(u("document.getElementById('unreadFriendShared').textContent.trim() === '%1'").arg(expected)))
        << view->text(u("#unreadFriendShared")).toStdString();
    EXPECT_EQ(QString::number(total), view->text(u("#numFriendShared")));
}

TEST_F(WorkBench, EntryLinksOpenTheirViews)
{
    open();
    Obj_WorkBench* bench = view->object<Obj_WorkBench>();
    ASSERT_NE(nullptr, bench);
    const struct
    {
        const char* selector;
        ObjMsgType type;
    } links[] = {
        {"#cntReleasing", OM_ShowReleasingPos},
        {"#cntFriendShared", OM_ViewRecShareRsm},
        {"#cntNewSystem", OM_SearchResume},
        {"#cntTalentPool", OM_ViewTalentStock},
        {"#cntCanShare", OM_ViewCanShare},
        {"#cntShareRecord", OM_ViewShareRecord},
        {"#lnkCompany", OM_ShowCompanyInfo},
        {"#lnkRecharge", OM_ViewMirt},
        {"#lnkSysMsg", OM_ViewSystemMsg},
        {"#lnkAddPos", OM_AddPosition},
        {"#lnkImport", OM_ViewRsmImport},
        {"#lnkSearch", OM_SearchResume},
        {"#lnkPush", OM_ViewPushPos},
        {"#lnkApply", OM_ShowReleasingPos},
        {"#lnkPaused", OM_ViewPausePos},
        {"#lnkEnded", OM_ViewStopPos},
        {"#lnkRefresh", OM_ViewRsmCanRefresh},
        {"#lnkRecruit", OM_ViewRecruitStatusCount},
        {"#lnkStatics", OM_ViewTalentStockRsmCount},
        {"#lnkFriendPos", OM_ViewFriendPosition},
    };
    for (const auto& link : links) {
        QSignalSpy messages(bench, &Obj_Base::ObjMsg);
        ASSERT_TRUE(view->click(u(link.selector))) << link.selector;
        ASSERT_EQ(1, messages.size()) << link.selector;
        EXPECT_EQ(int(link.type), messages.first().first().value<ObjMessage>().type()) << link.selector;
    }
    // Adding a friend is the chat window's action.
    QSignalSpy social(bench, &Obj_Base::socialAction);
    ASSERT_TRUE(view->click(u("#lnkAddFriend")));
    ASSERT_EQ(1, social.size());
    EXPECT_EQ(17u, social.first().first().toUInt());
}

// 发布中的职位 and 应聘简历 open the list of positions, even when the
// position manager was left on the resumes of one position.
TEST_F(WorkBench, ThePositionLinksOpenTheListOfPositions)
{
    PageView manager(u("releasingPos"));
    ASSERT_TRUE(manager.waitLoaded());
    ASSERT_TRUE(manager.waitIdle());
    ASSERT_TRUE(manager.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    open();
    for (const char* link : {"#cntReleasing", "#lnkApply"}) {
        for (const char* drill : {"posMgr.forwardRecPosition('1')", "posMgr.forwardAppResume('1')"}) {
            manager.js(u(drill));
            ASSERT_TRUE(waitUntil([&] { return manager.widget()->currentPage != 0; })) << drill;
            ASSERT_TRUE(manager.waitLoaded());
            ASSERT_TRUE(view->click(u(link)));
            EXPECT_TRUE(waitUntil([&] { return manager.widget()->currentPage == 0; })) << link << " after " << drill;
            ASSERT_TRUE(manager.waitLoaded());
            ASSERT_TRUE(manager.waitIdle());
        }
    }
    EXPECT_TRUE(manager.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
}

// The new platform resumes' counter opens those resumes in the resume
// search (the main view's, here hosted beside the bench).
TEST_F(WorkBench, TheNewPlatformResumesCounterOpensThoseResumes)
{
    PageView search(u("rsmSearch"));
    ASSERT_TRUE(search.waitLoaded());
    ASSERT_TRUE(search.waitIdle());
    open();
    const int counted = view->text(u("#numNewSystem")).toInt();
    ASSERT_GT(counted, 0);
    ASSERT_TRUE(view->click(u("#cntNewSystem")));
    ASSERT_TRUE(waitUntil([&] { return search.widget()->currentPage == 1; }));
    ASSERT_TRUE(search.waitLoaded());
    ASSERT_TRUE(search.waitIdle());
    ASSERT_TRUE(search.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    EXPECT_EQ(counted, search.count(u("#list tr.row"))) << search.text(u("#summary")).toStdString();
}

TEST_F(WorkBench, WithoutACompanyThePageAsksForOne)
{
    open();
    EXPECT_FALSE(view->visible(u("#hint")));
    // The interview lists are not loaded: a tab change alone shows nothing.
    view->js(u("workBench.viewFocus(0)"));
    EXPECT_FALSE(view->visible(u("#hint")));
    // A user whose company is not filled in is always asked for it.
    client.center()->getLoginUser()->company.id.clear();
    view->js(u("workBench.viewFocus(1)"));
    ASSERT_TRUE(view->visible(u("#hint")));
    EXPECT_TRUE(view->text(u("#hint")).contains(u("公司信息")));
    QSignalSpy messages(view->object(), &Obj_Base::ObjMsg);
    ASSERT_TRUE(view->click(u("#hint a")));
    ASSERT_EQ(1, messages.size());
    EXPECT_EQ(int(OM_ShowCompanyInfo), messages.first().first().value<ObjMessage>().type());
    // Out of range: nothing.
    view->js(u("workBench.viewFocus(7)"));
}

TEST_F(WorkBench, InterviewListsShowTodaysAndPendingInterviews)
{
    // Today's interview is with a candidate whose name carries markup,
    // script, quotes, a backslash and a line separator.
    const QString hostile = u("<b>张</b><script>alert(1)</script>\"'\\\u2028三");
    const QString gender = seededGender(u("id = (SELECT resume_id FROM applicant "
                                          "WHERE id = 'y7000000-0000-4000-8000-000000060502')"),
                                        {});
    ASSERT_EQ(u("男"), gender); // 杨帆
    ASSERT_TRUE(client.serverExec(u("UPDATE resume SET name = ? WHERE id = (SELECT resume_id FROM applicant "
                                    "WHERE id = 'y7000000-0000-4000-8000-000000060502')"),
                                  {hostile}));
    open();
    const QString today = QDate::currentDate().toString(u("yyyy-MM-dd"));
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#today tr.row').length > 0")));
    const QStringList todayRows = view->texts(u("#today tr.row"));
    ASSERT_EQ(1, todayRows.size());
    EXPECT_TRUE(todayRows.first().contains(today + u(" 10:00"))) << todayRows.first().toStdString();
    EXPECT_EQ(hostile, view->text(u("#today tr.row td:first-child")));
    EXPECT_EQ(0, view->count(u("#today b, #today script")));
    // The seeded gender by its name, not "any".
    EXPECT_EQ(gender, view->text(u("#today tr.row td:nth-child(2)")));
    // The recruitment status by its name, not its code.
    const QString progress = view->text(u("#today tr.row td:nth-child(5)"));
    EXPECT_FALSE(progress.isEmpty());
    EXPECT_FALSE(progress.at(0).isDigit()) << progress.toStdString();
    EXPECT_FALSE(view->visible(u("#noRsm")));

    // The pending tab: tomorrow's interview among the rows.
    ASSERT_TRUE(view->click(u("#tabPending")));
    ASSERT_TRUE(view->visible(u("#pending")));
    const QString tomorrow = QDate::currentDate().addDays(1).toString(u("yyyy-MM-dd"));
    EXPECT_TRUE(view->texts(u("#pending tr.row")).join(u("|")).contains(tomorrow + u(" 14:30")));
    EXPECT_FALSE(view->visible(u("#today")));

    // A time as a notice stores what was typed, and one stored with
    // seconds, read as the others.
    ASSERT_TRUE(client.serverExec(u("UPDATE interview_message SET interview_time = ? "
                                    "WHERE substr(interview_time, 1, 10) = ?"),
                                  {today + u(" 9:5"), today}));
    ASSERT_TRUE(client.serverExec(u("UPDATE interview_message SET interview_time = ? "
                                    "WHERE substr(interview_time, 1, 10) = ?"),
                                  {tomorrow + u(" 14:30:00"), tomorrow}));
    view->showPage(0);
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(view->click(u("#tabToday")));
    ASSERT_TRUE(view->waitFor(u("document.getElementById('today').textContent.indexOf('%1 09:05') >= 0").arg(today)))
        << view->text(u("#today")).toStdString();
    ASSERT_TRUE(view->click(u("#tabPending")));
    EXPECT_TRUE(view->texts(u("#pending tr.row")).join(u("|")).contains(tomorrow + u(" 14:30")))
        << view->texts(u("#pending tr.row")).join(u("|")).toStdString();
    EXPECT_FALSE(view->texts(u("#pending tr.row")).join(u("|")).contains(u("14:30:00")));
    // The time column holds a whole time: none is cut off.
    EXPECT_TRUE(view->js(u("(function () { var c = document.querySelectorAll('#pending tr.row td:nth-child(6)');"
                           "  for (var i = 0; i < c.length; i++) if (c[i].scrollWidth > c[i].clientWidth) return false;"
                           "  return c.length > 0; })()"))
                    .toBool());

    // No interviews today any more: the tab says so when shown again.
    ASSERT_TRUE(client.serverExec(u("UPDATE interview_message SET interview_time = '2020-01-01 10:00' "
                                    "WHERE substr(interview_time, 1, 10) = ?"),
                                  {today}));
    view->showPage(0);
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(view->click(u("#tabToday")));
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#today tr.row').length === 0")));
    EXPECT_TRUE(view->visible(u("#noRsm")));
}

// A today's list the platform refused is not an empty one: the tab says it
// could not be read, in the platform's words, whose detail standard servers
// wrap in an element of its own.
TEST_F(WorkBench, AnInterviewListThePlatformRefusedSaysSoWithItsReason)
{
    SoapTestPeer peer;
    peer.setReply(SoapTestPeer::envelope("<soapenv:Fault><soapenv:Code><soapenv:Value>soapenv:Receiver"
                                         "</soapenv:Value></soapenv:Code><soapenv:Reason><soapenv:Text "
                                         "xml:lang=\"zh\">服务维护中</soapenv:Text></soapenv:Reason>"
                                         "<soapenv:Detail><ns:message xmlns:ns=\"urn:qk\">面试列表 &amp; 统计"
                                         "暂不可用</ns:message></soapenv:Detail></soapenv:Fault>",
                                         2),
                  500);
    ConfigOpt& config = client.center()->config();
    config.setValue(u("ApplicantResumeService"), QString::fromStdString(peer.url("/services/Any")));
    open();
    ASSERT_TRUE(view->click(u("#tabToday")));
    ASSERT_TRUE(view->waitFor(u("!document.getElementById('noRsm').hidden")));
    EXPECT_EQ(view->text(u("#noRsm")),
              u("今天的面试安排无法读取:服务器报告了错误:服务维护中(面试列表 & 统计暂不可用)"));
    EXPECT_FALSE(peer.requests().empty());
}

// A round that did not take place reads the same on the bench and in the
// position manager's list of her stage: missed, with or without a reason,
// or called off when she was hired (and stays so once stepped back).
TEST_F(WorkBench, ARoundNotHeldReadsTheSameInBothLists)
{
    const QString application = u("y7000000-0000-4000-8000-000000060502"); // today's round
    const QString name = client
                             .serverValue(
                                 u("SELECT r.name FROM applicant a JOIN resume r ON r.id = a.resume_id WHERE a.id = ?"),
                                 {application})
                             .toString();
    const QString position =
        client
            .serverValue(u("SELECT p.name FROM applicant a JOIN position p ON p.id = a.position_id WHERE a.id = ?"),
                         {application})
            .toString();
    const QString time = QDate::currentDate().toString(u("yyyy-MM-dd")) + u(" 10:00");
    PageView manager(u("releasingPos"));
    ASSERT_TRUE(manager.waitLoaded());
    ASSERT_TRUE(manager.waitIdle());
    const int row = manager.texts(u("#list tr.row td:nth-child(2)")).indexOf(position) + 1;
    ASSERT_GT(row, 0) << position.toStdString();
    ASSERT_TRUE(manager.clickAndWait(u("#list tr.row:nth-child(%1) td:nth-child(6) a").arg(row)));
    ASSERT_TRUE(waitUntil([&] { return manager.widget()->currentPage == 4; }, 60000));
    ASSERT_TRUE(manager.waitLoaded());
    ASSERT_TRUE(manager.waitIdle());
    open();
    // Her card's interview line in the manager's list.
    const QString note = u("(function () { var rows = document.querySelectorAll('#list tr.row');"
                           "  for (var i = 0; i < rows.length; i++) {"
                           "    if (rows[i].textContent.indexOf('%1') < 0) continue;"
                           "    var lines = rows[i].querySelectorAll('.line');"
                           "    for (var j = 0; j < lines.length; j++) {"
                           "      var label = lines[j].querySelector('.label'), a = lines[j].querySelector('a');"
                           "      if (label && a && label.textContent === '面试') return a.textContent;"
                           "    }"
                           "  } return ''; })()")
                             .arg(name);
    const struct
    {
        const char* reason; // null: none given
        const char* stage;
        const char* stageTab;
        const char* said;
        bool withTime; // the manager's note keeps the round's time
    } cases[] = {
        {nullptr, "10", "#stage1", "未面试：暂无原因", false},
        {"候选人临时出差", "10", "#stage1", "未面试：候选人临时出差", false},
        // Called off by hired, then stepped back to the second round.
        {"面试已取消（已入职）", "11", "#stage2", "面试已取消（已入职）", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        ASSERT_TRUE(client.serverExec(u("UPDATE interview_message SET interviewed_flag = '1', un_interview_reason = ?, "
                                        "outcome_time = datetime('now') WHERE pc_id = ?"),
                                      {c.reason ? QVariant(u(c.reason)) : QVariant(QVariant::String), application}));
        ASSERT_TRUE(
            client.serverExec(u("UPDATE applicant SET recruit_status = ? WHERE id = ?"), {u(c.stage), application}));
        view->showPage(0);
        ASSERT_TRUE(view->waitIdle());
        ASSERT_TRUE(view->waitFor(u("document.querySelector('#today tr.row td:nth-child(5) .muted') !== null")))
            << view->texts(u("#today tr.row")).join(u("|")).toStdString();
        const QString bench = view->text(u("#today tr.row td:nth-child(5) .muted"));
        EXPECT_EQ(u(c.said), bench);
        ASSERT_TRUE(manager.clickAndWait(u(c.stageTab)));
        ASSERT_TRUE(manager.waitIdle());
        ASSERT_TRUE(manager.waitFor(note + u(" !== ''")));
        EXPECT_EQ(c.withTime ? time + u(" ") + bench : bench, manager.js(note).toString());
    }
}

// A step back out of the interview stages keeps the rounds arranged (the
// candidate holds the invitation): the list of interviews to come still
// shows the round, and says the stage the candidate is at now.
TEST_F(WorkBench, AStepBackBeforeTheInterviewsKeepsTheRoundAndTheListSaysTheStage)
{
    const QString tomorrow = QDate::currentDate().addDays(1).toString(u("yyyy-MM-dd"));
    const QString application =
        client
            .serverValue(u("SELECT pc_id FROM interview_message WHERE substr(interview_time, 1, 10) = ? LIMIT 1"),
                         {tomorrow})
            .toString();
    ASSERT_FALSE(application.isEmpty());
    const QString positionId =
        client.serverValue(u("SELECT position_id FROM applicant WHERE id = ?"), {application}).toString();
    const QString resumeId =
        client.serverValue(u("SELECT resume_id FROM applicant WHERE id = ?"), {application}).toString();
    const QString name = client.serverValue(u("SELECT name FROM resume WHERE id = ?"), {resumeId}).toString();
    ASSERT_TRUE(client.serverExec(u("UPDATE applicant SET recruit_status = '0' WHERE id = ?"), {application}));
    ASSERT_EQ(0, client.center()->setRecruitStatus(positionId, resumeId, QString(), u("10")));
    QStringList back;
    ASSERT_EQ(0, client.center()->updateBackRecruitStatus(positionId, resumeId, back));
    ASSERT_EQ(1, back.size());
    const QString stage =
        client.serverValue(u("SELECT recruit_status FROM applicant WHERE id = ?"), {application}).toString();
    ASSERT_TRUE(stage == u("0") || stage == u("-1")) << stage.toStdString();
    open();
    ASSERT_TRUE(view->click(u("#tabPending")));
    const QString progress = u("(function () { var rows = document.querySelectorAll('#pending tr.row');"
                               "  for (var i = 0; i < rows.length; i++)"
                               "    if (rows[i].querySelector('td').textContent === '%1'"
                               "        && rows[i].querySelector('td:nth-child(6)').textContent === '%2 14:30')"
                               "      return rows[i].querySelector('td:nth-child(5)').textContent;"
                               "  return ''; })()")
                                 .arg(name, tomorrow);
    ASSERT_TRUE(view->waitFor(progress + u(" !== ''"))) << view->texts(u("#pending tr.row")).join(u("|")).toStdString();
    EXPECT_EQ(stage == u("0") ? u("候选人") : u("应聘"), view->js(progress).toString());
}

TEST_F(WorkBench, SideBlocksShowFriendsPositionsAndSystemMessages)
{
    // A system message whose text carries markup and script.
    ASSERT_TRUE(client.serverExec(
        u("INSERT INTO system_notice (id, receive_account_id, title, content, msg_kind, send_account_id, "
          "send_account_name, send_id, receive_time, read_flag) VALUES ('m3600000-0000-4000-8000-000000000001', "
          "?, '通知', ?, '1', 'system', '系统', 'system', '2099-01-01 09:00:00', '0')"),
        {u(kHr), u("<img src=x onerror=alert(1)>\"'\\\u2028消息")}));
    open();
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#sysmsg .item').length > 0")));
    const QStringList messages = view->texts(u("#sysmsg .item"));
    EXPECT_LE(messages.size(), 10);
    EXPECT_TRUE(messages.join(u("|")).contains(u("<img src=x onerror=alert(1)>\"'\\\u2028消息")))
        << messages.join(u("|")).toStdString();
    EXPECT_EQ(0, view->count(u("#sysmsg .line img")));
    // A friend's share names him as everywhere else.
    ASSERT_TRUE(view->waitFor(u("document.getElementById('sysmsg').textContent.indexOf('周杰向您分享') >= 0")));
    const QString senders = view->texts(u("#sysmsg .line .name")).join(u("|"));
    EXPECT_TRUE(senders.contains(u("周杰"))) << senders.toStdString();
    EXPECT_FALSE(senders.contains(u("hr_"))) << senders.toStdString();
    // Friends' positions: three at most.
    ASSERT_TRUE(view->waitFor(u("document.getElementById('friendPos').childNodes.length > 0")));
    EXPECT_LE(view->count(u("#friendPos .item")), 3);
    // Friends go by the names on file, never by their pinyin nicknames.
    const QString friends = view->texts(u("#friendPos .item")).join(u("|"));
    EXPECT_TRUE(friends.contains(u("陈静")) || friends.contains(u("周杰")) || friends.contains(u("赵强")))
        << friends.toStdString();
    for (const char* pinyin : {"Chen Jing", "Zhou Jie", "Zhao Qiang"})
        EXPECT_FALSE(friends.contains(u(pinyin))) << friends.toStdString();

    QSignalSpy links(view->object(), &Obj_Base::ObjMsg);
    ASSERT_TRUE(view->click(u("#moreSysMsg")));
    ASSERT_TRUE(view->click(u("#moreFriendPos")));
    ASSERT_EQ(2, links.size());
    EXPECT_EQ(int(OM_ViewSystemMsg), links.at(0).first().value<ObjMessage>().type());
    EXPECT_EQ(int(OM_ViewFriendPosition), links.at(1).first().value<ObjMessage>().type());
}

// Offline the side blocks say they need the platform, not that there is
// nothing; back online they list again.
TEST_F(WorkBench, OfflineTheSideBlocksSayTheyNeedThePlatform)
{
    client.center()->setLoginMode(LoginModeOffline);
    open();
    const struct
    {
        const char* box;
        const char* note;
    } blocks[] = {{"friendPos", "离线模式下无法查看好友职位，请在线登录后再试。"},
                  {"sysmsg", "离线模式下无法查看系统消息，请在线登录后再试。"}};
    for (const auto& b : blocks) {
        ASSERT_TRUE(view->waitFor(u("document.getElementById('%1').textContent !== ''").arg(u(b.box)))) << b.box;
        EXPECT_EQ(u(b.note), view->text(u("#%1").arg(u(b.box)))) << b.box;
        EXPECT_EQ(0, view->count(u("#%1 .item").arg(u(b.box)))) << b.box;
    }
    // Of the counters only the pool is kept here; the platform's are not
    // known, never 0.
    const int pool = client.center()->getTalentPoolResumeCount();
    EXPECT_GT(pool, 0);
    EXPECT_EQ(QString::number(pool), view->text(u("#numTalentPool")));
    for (const char* counter : {"numReleasing", "numFriendShared", "numNewSystem", "numCanShare", "numShareRecord"})
        EXPECT_EQ(u("-"), view->text(u("#%1").arg(u(counter)))) << counter;

    client.center()->setLoginMode(LoginModeOnline);
    view->showPage(0);
    for (const auto& b : blocks)
        ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#%1 .item').length > 0").arg(u(b.box)))) << b.box;
}

TEST_F(WorkBench, RecommendedResumeBecomesACandidate)
{
    open();
    ASSERT_TRUE(view->click(u("#tabRec")));
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#rec tr.row').length > 0")));
    ASSERT_TRUE(view->visible(u("#rec")));
    Obj_WorkBench* bench = view->object<Obj_WorkBench>();
    ASSERT_NE(nullptr, bench);
    const auto candidates = [&](const QString& name, const QString& position) {
        return client
            .serverValue(u("SELECT count(*) FROM applicant a JOIN resume r ON r.id = a.resume_id JOIN position p "
                           "ON p.id = a.position_id WHERE r.name = ? AND p.name = ? AND a.recruit_status = '0' "
                           "AND a.del_flag = '0'"),
                         {name, position})
            .toInt();
    };
    const int rows = view->count(u("#rec tr.row"));
    // Genders by their names, as the seed keeps them.
    int gendered = 0;
    for (int i = 1; i <= rows; ++i) {
        const QString row = u("#rec tr.row:nth-child(%1) ").arg(i + 1);
        const QString gender = seededGender(u("name = ? LIMIT 1"), {view->text(row + u("td:first-child"))});
        if (gender.isEmpty())
            continue;
        ++gendered;
        EXPECT_EQ(gender, view->text(row + u("td:nth-child(2)")));
    }
    EXPECT_GT(gendered, 0);
    // Education and current address by their names, from the coded profile.
    for (int i = 1; i <= rows; ++i) {
        const QString row = u("#rec tr.row:nth-child(%1) ").arg(i + 1);
        const QVariantList name{view->text(row + u("td:first-child"))};
        const QString edu = client
                                .serverValue(u("SELECT p.education FROM resume_profile p JOIN resume r "
                                               "ON r.id = p.resume_id WHERE r.name = ? LIMIT 1"),
                                             name)
                                .toString();
        const QString addr = client
                                 .serverValue(u("SELECT p.now_address FROM resume_profile p JOIN resume r "
                                                "ON r.id = p.resume_id WHERE r.name = ? LIMIT 1"),
                                              name)
                                 .toString();
        const QString eduName = client.center()->getCodeName(CodeEducation, edu);
        const QString addrName = client.center()->getCodeName(CodeDistrict, addr);
        ASSERT_FALSE(eduName.isEmpty() || eduName == edu) << name.first().toString().toStdString();
        ASSERT_FALSE(addrName.isEmpty() || addrName == addr) << name.first().toString().toStdString();
        EXPECT_EQ(eduName, view->text(row + u("td:nth-child(4)")));
        EXPECT_EQ(addrName, view->text(row + u("td:nth-child(6)")));
    }
    // A recommended resume that is not a candidate of its position yet.
    int row = 0;
    QString name, position;
    for (int i = 1; i <= rows && !row; ++i) {
        name = view->text(u("#rec tr.row:nth-child(%1) td:first-child").arg(i + 1));
        position = view->text(u("#rec tr.row:nth-child(%1) td:nth-child(7)").arg(i + 1));
        if (candidates(name, position) == 0)
            row = i + 1;
    }
    ASSERT_NE(0, row) << "the seed recommends a resume that is no candidate yet";
    QSignalSpy messages(bench, &Obj_Base::ObjMsg);
    ASSERT_TRUE(view->clickAndWait(u("#rec tr.row:nth-child(%1) a.opt").arg(row)));
    EXPECT_EQ(u("设置成功!"), QuietDialogs::shownTexts().value(0));
    EXPECT_EQ(1, candidates(name, position));
    ASSERT_EQ(1, messages.size());
    EXPECT_EQ(int(OM_UserDataReload), messages.first().first().value<ObjMessage>().type());
    ASSERT_TRUE(view->waitIdle());

    // Shown again, the row names the stage reached and offers nothing; asked
    // anyway, the bench says it is a candidate already and changes nothing.
    view->showPage(0);
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(view->click(u("#tabRec")));
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#rec tr.row').length > 0")));
    const QString again = u("#rec tr.row:nth-child(%1) ").arg(row);
    ASSERT_EQ(name, view->text(again + u("td:first-child")));
    EXPECT_EQ(0, view->count(again + u("a.opt")));
    EXPECT_EQ(u("候选人"), view->text(again + u("td:nth-child(8)")));
    MsgBox::clearShownBoxes();
    bench->setCandicate(row - 2);
    EXPECT_EQ(QStringList{u("该简历已是这个职位的候选人!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(1, candidates(name, position));
}

TEST_F(WorkBench, ClosedWhileItsFeedsAreBuilt)
{
    // The page goes while the worker still fetches: nothing is handed to
    // a page that is gone, nothing crashes.
    for (int i = 0; i < 3; ++i) {
        view.reset(new PageView(u("workbench")));
        ASSERT_TRUE(view->waitLoaded());
        view.reset();
    }
    open();
    EXPECT_FALSE(view->text(u("#numTalentPool")).isEmpty());
}

// The assessment page has its way in: the work bench's 职位测评.
TEST_F(WorkBench, TheAssessmentPageOpensFromItsLink)
{
    open();
    QString opened;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        opened = dlg->widget()->viewKey;
        dlg->pageObject()->close();
    });
    ASSERT_TRUE(view->click(u("#lnkTest")));
    EXPECT_EQ(u("test"), opened);
}

// What another client of the account or the platform changed shows on a
// bench that stays open: at the pass that checks the platform (a round
// arranged, a position deleted), and when a list's tab is clicked.
TEST_F(WorkBench, TheListsFollowThePlatformAtEachPassAndTab)
{
    const QString application = u("y7000000-0000-4000-8000-000000060502"); // today's round
    open();
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#today tr.row').length === 1")));
    const QString today = QDate::currentDate().toString(u("yyyy-MM-dd"));
    const QString later = QDate::currentDate().addDays(9).toString(u("yyyy-MM-dd")) + u(" 16:40");
    const int releasedBefore = released();
    ASSERT_TRUE(client.serverExec(u("INSERT INTO interview_message (id, pc_id, interview_time, interviewed_flag) "
                                    "VALUES ('round-elsewhere', ?, ?, '0')"),
                                  {application, today + u(" 23:59")}));
    ASSERT_TRUE(
        client.serverExec(u("UPDATE position SET del_flag = '1' WHERE id = (SELECT id FROM position "
                            "WHERE company_id = ? AND state = '1' AND del_flag = '0' ORDER BY id DESC LIMIT 1)"),
                          {u(kCompany)}));
    ASSERT_EQ(releasedBefore - 1, released());
    view->object<Obj_WorkBench>()->checkFun();
    EXPECT_TRUE(view->waitFor(u("document.querySelectorAll('#today tr.row').length === 2")))
        << view->texts(u("#today tr.row")).join(u("|")).toStdString();
    EXPECT_TRUE(view->waitFor(u("document.getElementById('numReleasing').textContent === '%1'").arg(released())))
        << view->text(u("#numReleasing")).toStdString();
    // Arranged after that pass: the tab clicked reads it.
    ASSERT_TRUE(client.serverExec(u("INSERT INTO interview_message (id, pc_id, interview_time, interviewed_flag) "
                                    "VALUES ('round-later', ?, ?, '0')"),
                                  {application, later}));
    ASSERT_TRUE(view->click(u("#tabPending")));
    EXPECT_TRUE(view->waitFor(u("document.getElementById('pending').textContent.indexOf('%1') >= 0").arg(later)))
        << view->texts(u("#pending tr.row")).join(u("|")).toStdString();
}
