// The position manager ("releasingPos", "pausePos", "stopPos" with
// Obj_PosMgr), its re-release and forwarding dialogs and the position
// choice ("posSel"), logged in as hr_demo against the stand-in server.
#include "tests/pages/PageHarness.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/ObjMsgType.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "convert/SocialRecords.h"
#include "data/center/DataCenterOpt.h"
#include "pages/resumes/DetailDialogs.h"
#include "pages/common/ListRows.h"
#include "pages/positions/Obj_PosMgr.h"
#include "pages/positions/Obj_PosSel.h"
#include "pages/positions/Obj_ReReleasePosition.h"
#include "pages/positions/Obj_Retransmission.h"
#include "pages/positions/PositionLists.h"
#include "pages/resumes/Obj_FavoriteSel.h"
#include "pages/talentpool/Obj_TalentStockSel.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/TestText.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
const char* const kCpp = "p0000000-0000-4000-8000-000000000001";     // C++开发工程师, released
const char* const kJava = "p0000000-0000-4000-8000-000000000605";    // Java开发工程师, released
const char* const kHostile = "p6300000-0000-4000-8000-000000000001"; // released, markup in its texts

class PositionManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        client.center()->loadCompanyInfo(); // as the main window does after the login
        // A released position whose texts carry markup, script, quotes, a
        // backslash and a line separator, with one applicant.
        ASSERT_TRUE(client.serverExec(
            u("INSERT INTO position (id, company_id, hr_id, name, kind, work_location, salary, head_count, education, "
              "work_long, description, state, release_time, end_time, create_time) VALUES (?, "
              "'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001', ?, '1', '110000', "
              "'10000-15000', 1, '5', '1-3年', ?, '1', '2024-03-16 09:00:00', '2024-06-16 00:00:00', "
              "'2024-03-16 08:00:00')"),
            {u(kHostile), u("<b>测试</b><script>alert(1)</script>\"引号'\\反斜杠\u2028职位"),
             u("第一行<i>斜体</i>\r\n第二行")}));
        ASSERT_TRUE(client.serverExec(
            u("INSERT INTO applicant (id, position_id, resume_id, recruit_status, apply_time, status_time, read_flag) "
              "VALUES ('y6300000-0000-4000-8000-000000000001', ?, 'r0000000-0000-4000-8000-000000000605', '-1', "
              "'2024-03-17 10:00:00', '2024-03-17 10:00:00', '0')"),
            {u(kHostile)}));
        // Page dialogs that a test does not drive close at once.
        HtmlWidgetModel::Seam::setAutoAnswer(0);
        HtmlWidgetModelEx::Seam::setAutoAnswer(0);
    }
    void TearDown() override
    {
        HtmlWidgetModel::Seam::clearAutoAnswer();
        HtmlWidgetModelEx::Seam::clearAutoAnswer();
        HtmlWidgetModel::Seam::clearQueue();
    }
    void open(const char* key)
    {
        view.reset(new PageView(u(key)));
        ASSERT_TRUE(view->waitLoaded());
        ASSERT_TRUE(view->waitIdle());
    }
    Obj_PosMgr* object() const { return view->object<Obj_PosMgr>(); }
    bool onPage(int n)
    {
        return waitUntil([&] { return view->widget()->currentPage == n; }, 60000) && view->waitLoaded()
               && view->waitIdle();
    }
    QStringList names() const { return view->texts(u("#list tr.row td:nth-child(2)")); }
    // The row of the list whose position name is `name`, as a CSS selector.
    QString rowOf(const QString& name) const
    {
        const QStringList all = names();
        return u("#list tr.row:nth-child(%1)").arg(all.indexOf(name) + 1);
    }
    QString state(const char* id) const
    {
        return client.serverValue(u("SELECT state FROM position WHERE id = ?"), {u(id)}).toString();
    }
    QString status(const char* position, const QString& resumeName) const
    {
        return client
            .serverValue(u("SELECT a.recruit_status FROM applicant a JOIN resume r ON r.id = a.resume_id "
                           "WHERE a.position_id = ? AND r.name = ? AND a.del_flag = '0'"),
                         {u(position), resumeName})
            .toString();
    }
    bool tick(const QString& rowSelector) { return view->click(rowSelector + u(" td.check input")); }

    QuietDialogs quiet;
    OnlineClient client;
    std::unique_ptr<PageView> view;
};

// One candidate row, its code names read as a list reads them.
QString candidateRow(const ResumeRecord& resume, qint64 number, int stage)
{
    QVector<ResumeRecord> one{resume};
    return buildRows(
               one, number,
               [stage](RowNames& names, const ResumeRecord& r, qint64 n) { return ::candidateRow(names, r, n, stage); })
        .value(0);
}
} // namespace

TEST_F(PositionManager, ListsThePositionsOfEachStateWithTheirFigures)
{
    open("releasingPos");
    EXPECT_EQ(2, object()->listState);
    const QStringList released = names();
    EXPECT_TRUE(released.contains(u("C++开发工程师")));
    EXPECT_TRUE(released.contains(u("Java开发工程师")));
    EXPECT_FALSE(released.contains(u("市场专员")));
    // Hostile record text shows as written and runs nothing.
    const QString hostile = u("<b>测试</b><script>alert(1)</script>\"引号'\\反斜杠\u2028职位");
    EXPECT_TRUE(released.contains(hostile)) << released.join(u("|")).toStdString();
    EXPECT_EQ(0, view->count(u("#list b")));
    EXPECT_EQ(u("共 %1 个职位").arg(released.size()), view->text(u("#summary")));
    // Java: one application in each stage; the applicant count is the one
    // still at the first stage.
    const QString java = rowOf(u("Java开发工程师"));
    EXPECT_EQ(u("1"), view->text(java + u(" td:nth-child(4) a")));
    EXPECT_EQ(u("1"), view->text(java + u(" td:nth-child(6) a")));
    EXPECT_EQ(u("上海"), view->text(java + u(" td:nth-child(11)")).left(2));

    // A change made elsewhere shows when the list is shown again.
    ASSERT_TRUE(client.serverExec(u("UPDATE position SET name = 'Java高级工程师' WHERE id = ?"), {u(kJava)}));
    view->showPage(0);
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(view->waitFor(u("document.body.textContent.indexOf('Java高级工程师') >= 0")));
    ASSERT_TRUE(client.serverExec(u("UPDATE position SET name = 'Java开发工程师' WHERE id = ?"), {u(kJava)}));
    view->showPage(0);
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(view->waitFor(u("document.body.textContent.indexOf('Java开发工程师') >= 0")));

    PageView paused(u("pausePos"));
    ASSERT_TRUE(paused.waitLoaded() && paused.waitIdle());
    EXPECT_EQ(paused.texts(u("#list tr.row td:nth-child(2)")), (QStringList{u("UI设计师"), u("市场专员")}));
    EXPECT_TRUE(paused.visible(u("#btnRestore")));
    EXPECT_FALSE(paused.visible(u("#btnPause")));

    // Search by name; a reversed date range is refused and changes nothing.
    ASSERT_TRUE(view->type(u("#searchName"), u("Java")));
    ASSERT_TRUE(view->click(u("#btnSearch")));
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length == 1")));
    EXPECT_EQ(names(), QStringList{u("Java开发工程师")});
    ASSERT_TRUE(view->type(u("#dateFrom"), u("2024-03-10")));
    ASSERT_TRUE(view->type(u("#dateTo"), u("2024-03-01")));
    ASSERT_TRUE(view->click(u("#btnSearch")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("日期范围设置有误!")});
    EXPECT_EQ("Java", object()->positionSearch.searcherName);
    EXPECT_TRUE(object()->positionSearch.createTimeStart.empty());
    // The same day twice is a range of one day: searched, no message.
    ASSERT_TRUE(view->type(u("#searchName"), QString()));
    ASSERT_TRUE(view->type(u("#dateFrom"), u("2024-03-13")));
    ASSERT_TRUE(view->type(u("#dateTo"), u("2024-03-13")));
    ASSERT_TRUE(view->click(u("#btnSearch")));
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(view->waitFor(u("document.body.textContent.indexOf('前端开发工程师') >= 0")));
    EXPECT_EQ(names(), QStringList{u("前端开发工程师")});
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("日期范围设置有误!")});
    EXPECT_EQ("2024-03-13", object()->positionSearch.createTimeStart);
    EXPECT_EQ("2024-03-13", object()->positionSearch.createTimeEnd);
}

// The detail of a listed position shows everything it holds, by name.
// Shown again on a later page whose positions were paused elsewhere, the
// list shows its last page, not an empty one.
TEST_F(PositionManager, ALaterPageWhosePositionsWentShowsTheLastPage)
{
    for (int n = 1; n <= 12; ++n)
        ASSERT_TRUE(client.serverExec(
            u("INSERT INTO position (id, company_id, hr_id, name, kind, work_location, salary, head_count, education, "
              "work_long, description, state, release_time, end_time, create_time) VALUES (?, "
              "'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001', ?, '1', '110000', "
              "'10000-15000', 1, '5', '1-3年', '', '1', '2024-03-16 09:00:00', '2024-06-16 00:00:00', ?)"),
            {u("p6400000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')), u("批量职位%1").arg(n),
             u("2023-01-%1 08:00:00").arg(n, 2, 10, QLatin1Char('0'))}));
    open("releasingPos");
    ASSERT_TRUE(view->click(u("#pager .last")));
    ASSERT_TRUE(view->waitIdle());
    const int lastPage = object()->positionPage.pageNo;
    ASSERT_GE(lastPage, 2);
    const int left = int(object()->positionPage.totalCount) - 12;
    ASSERT_TRUE(client.serverExec(u("UPDATE position SET state = '2' WHERE id LIKE 'p6400000-%'")));
    const int pages = (left + 9) / 10;
    ASSERT_LT(pages, lastPage) << "the page shown is past the end now";
    view->showPage(0);
    ASSERT_TRUE(view->waitIdle());
    EXPECT_TRUE(view->waitFor(u("document.querySelector('#pager .at').textContent == '%1 / %1 页'").arg(pages)))
        << view->text(u("#pager .at")).toStdString();
    EXPECT_EQ(left - (pages - 1) * 10, view->count(u("#list tr.row")));
    EXPECT_EQ(u("共 %1 个职位").arg(left), view->text(u("#summary")));
}

TEST_F(PositionManager, PositionDetailNamesAllItHolds)
{
    open("releasingPos");
    QMap<QString, QString> shown;
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        PageView detail(dlg->widget());
        ASSERT_TRUE(waitUntil([&] { return dlg->widget()->currentPage == 2; }, 60000) && detail.waitLoaded());
        ASSERT_TRUE(detail.waitFor(u("document.querySelectorAll('#required tr').length > 10")));
        const QStringList labels = detail.texts(u("#required td.label"));
        const QStringList values = detail.texts(u("#required td.wrap"));
        for (int i = 0; i < labels.size() && i < values.size(); ++i)
            shown.insert(labels.at(i), values.at(i));
        dlg->pageObject()->close();
    });
    ASSERT_TRUE(view->clickAndWait(rowOf(u("C++开发工程师")) + u(" td:nth-child(2) a")));
    EXPECT_EQ(u("全职"), shown.value(u("工作性质")));
    EXPECT_EQ(u("C/C++开发工程师"), shown.value(u("职位类别")));
    EXPECT_EQ(u("计算机科学与技术;软件工程"), shown.value(u("专业要求")));
    EXPECT_EQ(u("20000元以上"), shown.value(u("月薪")));
    EXPECT_EQ(u("本科或者以上"), shown.value(u("学历")));
    EXPECT_EQ(u("3-4年"), shown.value(u("工作经验")));
    EXPECT_EQ(u("五险一金、免费班车"), shown.value(u("福利")));
    EXPECT_EQ(u("项目奖金"), shown.value(u("其他福利")));
}

// Every dialog and view the candidate pages open is reached by one of
// their controls: entry and interview notices, plain notices, sharing, the
// position's automatic import settings, and the ways to more resumes.
TEST_F(PositionManager, EveryDialogOfTheCandidatePagesHasAControl)
{
    open("releasingPos");
    QStringList opened;
    auto note = [&](HtmlWidgetModel* dlg) {
        opened << dlg->widget()->viewKey;
        dlg->pageObject()->close();
    };
    // The entry stage: 入职通知 for the ticked candidate.
    ASSERT_TRUE(view->click(rowOf(u("Java开发工程师")) + u(" td:nth-child(9) a")));
    ASSERT_TRUE(onPage(4));
    EXPECT_EQ(3, object()->candidateStage);
    ASSERT_TRUE(tick(u("#list tr.row:nth-child(1)")));
    HtmlWidgetModel::Seam::queueAction(note);
    ASSERT_TRUE(view->click(u("#btnInduction")));
    HtmlWidgetModel::Seam::queueAction(note);
    ASSERT_TRUE(view->click(u("#btnNotice")));
    HtmlWidgetModel::Seam::queueAction(note);
    ASSERT_TRUE(view->click(u("#btnShare")));
    // The first interviews: 面试通知.
    ASSERT_TRUE(view->click(u("#stage1")));
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(tick(u("#list tr.row:nth-child(1)")));
    HtmlWidgetModel::Seam::queueAction(note);
    ASSERT_TRUE(view->click(u("#btnInterview")));
    EXPECT_EQ(opened, (QStringList{u("enterNotify"), u("sendSimpleNotice"), u("rsmShareTck"), u("interviewNotify")}));

    // The applicants: the position's automatic import settings, and the
    // ways to more resumes.
    opened.clear();
    ASSERT_TRUE(view->click(u("#btnToApply")));
    ASSERT_TRUE(onPage(1));
    HtmlWidgetModel::Seam::queueAction(note);
    ASSERT_TRUE(view->click(u("#btnAutoImport")));
    EXPECT_EQ(opened, QStringList{u("autoImportSet_pos")});
    ASSERT_TRUE(view->click(u("#lnkRec")));
    ASSERT_TRUE(onPage(3));
    // From the recommendations back to the applicants and the candidates.
    ASSERT_TRUE(view->click(u("#lnkCandidates")));
    ASSERT_TRUE(onPage(4));
    ASSERT_TRUE(view->click(u("#btnToApply")));
    ASSERT_TRUE(onPage(1));
    QList<int> asked;
    QObject::connect(object(), &Obj_Base::ObjMsg, [&](const ObjMessage& m) { asked << m.type(); });
    for (const char* link : {"#lnkSearch", "#lnkTalent", "#lnkRecShare", "#lnkImport"})
        ASSERT_TRUE(view->click(u(link))) << link;
    EXPECT_EQ(asked, (QList<int>{OM_SearchResume, OM_ViewTalentStock, OM_ViewRecShareRsm, OM_ViewRsmImport}));
}

TEST_F(PositionManager, PauseEndRestoreAndDeleteStick)
{
    open("releasingPos");
    ASSERT_TRUE(tick(rowOf(u("C++开发工程师"))));
    ASSERT_TRUE(tick(rowOf(u("Java开发工程师"))));
    ASSERT_TRUE(view->clickAndWait(u("#btnPause")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("职位暂停成功!")});
    EXPECT_EQ(u("2"), state(kCpp));
    EXPECT_EQ(u("2"), state(kJava));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_FALSE(names().contains(u("C++开发工程师")));

    // The paused list shows them, and puts one back.
    PageView paused(u("pausePos"));
    ASSERT_TRUE(paused.waitLoaded() && paused.waitIdle());
    const QStringList pausedNames = paused.texts(u("#list tr.row td:nth-child(2)"));
    ASSERT_TRUE(pausedNames.contains(u("C++开发工程师")));
    ASSERT_TRUE(
        paused.click(u("#list tr.row:nth-child(%1) td.check input").arg(pausedNames.indexOf(u("C++开发工程师")) + 1)));
    ASSERT_TRUE(paused.clickAndWait(u("#btnRestore")));
    EXPECT_EQ(u("1"), state(kCpp));

    // Nothing ticked: the page says so and nothing is sent.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(paused.waitIdle());
    ASSERT_TRUE(paused.clickAndWait(u("#btnEnd")));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("请至少选择一个项目进行操作!"));

    // End, then delete from the ended list (asked first).
    ASSERT_TRUE(paused.click(u("#list tr.row:nth-child(1) td.check input")));
    const QString first = paused.texts(u("#list tr.row td:nth-child(2)")).first();
    const QString firstState =
        client.serverValue(u("SELECT state FROM position WHERE name = ? AND del_flag = '0'"), {first}).toString();
    MsgBox::queueAnswer(MsgBtnNo); // asked first: no ends nothing
    ASSERT_TRUE(paused.clickAndWait(u("#btnEnd")));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("确定结束选中的职位吗?结束后职位将停止招聘。"));
    EXPECT_EQ(
        firstState,
        client.serverValue(u("SELECT state FROM position WHERE name = ? AND del_flag = '0'"), {first}).toString());
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(paused.clickAndWait(u("#btnEnd")));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("职位结束成功!"));
    PageView stopped(u("stopPos"));
    ASSERT_TRUE(stopped.waitLoaded() && stopped.waitIdle());
    const QStringList ended = stopped.texts(u("#list tr.row td:nth-child(2)"));
    ASSERT_TRUE(ended.contains(first));
    ASSERT_TRUE(stopped.click(u("#list tr.row:nth-child(%1) td.check input").arg(ended.indexOf(first) + 1)));
    // The question names what the position holds and what becomes of it.
    const QString firstId =
        client.serverValue(u("SELECT id FROM position WHERE name = ? AND del_flag = '0'"), {first}).toString();
    const auto held = [&](const char* stage) {
        return client
            .serverValue(u("SELECT count(*) FROM applicant WHERE position_id = ? AND del_flag = '0' AND "
                           "(? = '' OR recruit_status = ?)"),
                         {firstId, u(stage), u(stage)})
            .toInt();
    };
    const int applications = held("");
    ASSERT_GT(applications, 0);
    const int hired = held("91");
    MsgBox::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(stopped.clickAndWait(u("#btnDelete")));
    const QString question = QuietDialogs::shownTexts().last();
    EXPECT_TRUE(question.contains(u("共有 %1 份简历的应聘记录").arg(applications))) << question.toStdString();
    // Its 应聘简历 are what the list's column of that name counts: the
    // total goes by another name.
    const QString column = stopped.text(u("#list tr.row:nth-child(%1) td:nth-child(4)").arg(ended.indexOf(first) + 1))
                               .section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(held("-1"), column.toInt()) << column.toStdString();
    EXPECT_TRUE(question.contains(u("应聘简历 %1 份").arg(column))) << question.toStdString();
    EXPECT_FALSE(question.contains(u("份应聘简历"))) << question.toStdString();
    EXPECT_TRUE(question.contains(u("已入职 %1 位").arg(hired))) << question.toStdString();
    EXPECT_TRUE(question.contains(u("仍在人才库中"))) << question.toStdString();
    EXPECT_EQ(applications, held(""));
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(stopped.clickAndWait(u("#btnDelete")));
    EXPECT_EQ(QuietDialogs::shownTexts().last(),
              u("职位删除成功! 其下 %1 份简历的应聘记录已随职位删除，简历仍在人才库中。").arg(applications));
    EXPECT_EQ(u("1"), client.serverValue(u("SELECT del_flag FROM position WHERE name = ?"), {first}).toString());
    // Its applications went with it.
    EXPECT_EQ(0, held(""));

    // A failed call says so and keeps the list.
    ASSERT_TRUE(stopped.waitIdle());
    ASSERT_TRUE(stopped.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    client.stopServer();
    ASSERT_TRUE(stopped.waitIdle());
    ASSERT_TRUE(stopped.click(u("#list tr.row:nth-child(1) td.check input")));
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(stopped.clickAndWait(u("#btnDelete")));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("职位删除失败!"));
    EXPECT_GT(stopped.count(u("#list tr.row")), 0);
}

// A re-release whose answer was lost after the platform released the
// position: said unknown, and once the dialog is closed the ended list
// shows what the platform holds, without the position.
TEST_F(PositionManager, AReReleaseWhoseAnswerIsLostShowsTheListAsThePlatformHoldsIt)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("PositionService"), relay);
    open("stopPos");
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length >= 2")));
    ASSERT_TRUE(tick(rowOf(u("实习生"))));
    QString said;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView dialog(dlg->widget());
        ASSERT_TRUE(dialog.waitLoaded());
        relay.dropAnswers(1, {"urn:reReleasePosition\""});
        ASSERT_TRUE(dialog.click(u("#btnOk")));
        ASSERT_TRUE(waitUntil([&] { return !dlg->pageObject<Obj_Base>()->actionRunning(); }, 60000));
        said = QuietDialogs::shownTexts().last();
        EXPECT_FALSE(dlg->isClosedOnce());
        dlg->OnClose();
    });
    ASSERT_TRUE(view->clickAndWait(u("#btnReRelease")));
    EXPECT_TRUE(said.startsWith(u("平台没有应答，不知道是否已重新发布"))) << said.toStdString();
    EXPECT_EQ(1, relay.dropped());
    EXPECT_EQ(u("1"), client.serverValue(u("SELECT state FROM position WHERE name = '实习生'")).toString());
    EXPECT_TRUE(view->waitFor(u("Array.prototype.every.call(document.querySelectorAll('#list tr.row td:nth-child(2)'), "
                                "function (c) { return c.textContent !== '实习生'; })")))
        << names().join(u(",")).toStdString();
}

TEST_F(PositionManager, ReReleaseAnEndedPosition)
{
    open("stopPos");
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length >= 2")));
    const QStringList ended = names();
    const QString intern = rowOf(u("实习生"));
    ASSERT_TRUE(tick(intern));
    bool closed = false;
    QStringList defaults;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView dialog(dlg->widget());
        ASSERT_TRUE(dialog.waitLoaded());
        defaults = QStringList{dialog.js(u("qk.$('days').value")).toString(),
                               dialog.js(u("qk.$('num').value")).toString(),
                               dialog.js(u("qk.$('noLimit').checked ? '1' : '0'")).toString()};
        // The editor's rule: what is no whole number from 0 to 999 is
        // refused with the range, the dialog stays; 0 is no limit.
        for (const char* days : {"", "abc", "-1", "1000", "2.5"}) {
            dialog.type(u("#days"), u(days));
            dialog.click(u("#btnOk"));
        }
        dialog.type(u("#days"), u("30"));
        dialog.type(u("#num"), u("1000"));
        dialog.click(u("#btnOk"));
        closed = dlg->isClosedOnce();
        dialog.type(u("#days"), u("0"));
        dialog.type(u("#num"), u("3"));
        dialog.click(u("#btnOk"));
    });
    ASSERT_TRUE(view->clickAndWait(u("#btnReRelease")));
    EXPECT_EQ(defaults, (QStringList{u("30"), u("5"), u("0")}));
    EXPECT_FALSE(closed);
    const QString days = u("有效期输入示例:0(不限)-999天!");
    EXPECT_EQ(QuietDialogs::shownTexts(),
              (QStringList{days, days, days, days, days, u("招聘人数输入示例:0(若干)-999人!"), u("重新发布成功")}));
    EXPECT_EQ(u("1"), client.serverValue(u("SELECT state FROM position WHERE name = '实习生'")).toString());
    // Released without a deadline, as 发布 takes 0.
    EXPECT_EQ(u("0 3 none"), client
                                 .serverValue(u("SELECT d.effective_days || ' ' || p.head_count || ' ' || "
                                                "coalesce(p.end_time, 'none') FROM position p JOIN position_detail d "
                                                "ON d.position_id = p.id WHERE p.name = '实习生'"))
                                 .toString());
    ASSERT_TRUE(view->waitIdle());
    EXPECT_FALSE(names().contains(u("实习生")));
    // The released list says it runs without a deadline.
    open("releasingPos");
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    ASSERT_TRUE(names().contains(u("实习生")));
    EXPECT_EQ(u("不限"), view->text(rowOf(u("实习生")) + u(" td:last-child")));
}

TEST_F(PositionManager, ApplicantsBecomeCandidatesAndMoveThroughTheStages)
{
    open("releasingPos");
    const QString java = rowOf(u("Java开发工程师"));
    ASSERT_TRUE(view->click(java + u(" td:nth-child(4) a")));
    ASSERT_TRUE(onPage(1));
    EXPECT_EQ(u("Java开发工程师"), view->text(u("#posName")));
    ASSERT_EQ(1, view->count(u("#list tr.row")));
    const QString applicant = view->text(u("#list tr.row .card .name"));
    EXPECT_EQ(u("-1"), status(kJava, applicant));

    // Into the candidates; the box's first button shows them.
    ASSERT_TRUE(tick(u("#list tr.row:nth-child(1)")));
    MsgBox::queueAnswer(0); // the box's view button
    ASSERT_TRUE(view->clickAndWait(u("#btnCandidate")));
    EXPECT_EQ(u("0"), status(kJava, applicant));
    ASSERT_TRUE(onPage(4));
    EXPECT_EQ(0, object()->candidateStage);
    EXPECT_TRUE(view->texts(u("#list tr.row .card .name")).contains(applicant));
    EXPECT_EQ(u("on"), view->js(u("qk.$('stage0').className")).toString());
    // The seeded gender by its name, not "any".
    const QString gender =
        client.serverValue(u("SELECT gender FROM resume WHERE name = ? LIMIT 1"), {applicant}).toString();
    ASSERT_FALSE(gender.isEmpty());
    EXPECT_EQ(gender, view->text(u("#list tr.row:nth-child(%1) .card .facts span:first-child")
                                     .arg(view->texts(u("#list tr.row .card .name")).indexOf(applicant) + 1)));

    // First interview: the page shows that stage's list.
    const int row = view->texts(u("#list tr.row .card .name")).indexOf(applicant) + 1;
    ASSERT_TRUE(tick(u("#list tr.row:nth-child(%1)").arg(row)));
    MsgBox::queueAnswer(0); // the box's view button
    ASSERT_TRUE(view->clickAndWait(u("#btnFirst")));
    EXPECT_EQ(u("10"), status(kJava, applicant));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(1, object()->candidateStage);
    EXPECT_TRUE(view->texts(u("#list tr.row .card .name")).contains(applicant));
    EXPECT_TRUE(object()->interviewTipShown);

    // Second interview, then back one step.
    ASSERT_TRUE(
        tick(u("#list tr.row:nth-child(%1)").arg(view->texts(u("#list tr.row .card .name")).indexOf(applicant) + 1)));
    MsgBox::queueAnswer(0); // the box's view button
    ASSERT_TRUE(view->clickAndWait(u("#btnSecond")));
    EXPECT_EQ(u("11"), status(kJava, applicant));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(2, object()->candidateStage);
    ASSERT_TRUE(
        tick(u("#list tr.row:nth-child(%1)").arg(view->texts(u("#list tr.row .card .name")).indexOf(applicant) + 1)));
    MsgBox::queueAnswer(0); // the box's view button
    ASSERT_TRUE(view->clickAndWait(u("#btnStepBack")));
    EXPECT_EQ(u("10"), status(kJava, applicant));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(1, object()->candidateStage);
    EXPECT_TRUE(QuietDialogs::shownTexts().contains(u("回退成功！")));

    // Hired.
    ASSERT_TRUE(
        tick(u("#list tr.row:nth-child(%1)").arg(view->texts(u("#list tr.row .card .name")).indexOf(applicant) + 1)));
    MsgBox::queueAnswer(MsgBtnNo); // asked first: no hires nobody
    ASSERT_TRUE(view->clickAndWait(u("#btnInjob")));
    EXPECT_EQ(u("确定录用选中的简历入职吗?"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(u("10"), status(kJava, applicant));
    MsgBox::queueAnswer(MsgBtnYes);
    MsgBox::queueAnswer(0); // the box's view button
    ASSERT_TRUE(view->clickAndWait(u("#btnInjob")));
    EXPECT_EQ(u("91"), status(kJava, applicant));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(3, object()->candidateStage);
    EXPECT_TRUE(view->texts(u("#list tr.row .card .name")).contains(applicant));

    // The stage tabs reload page 4 in place; back to the list.
    ASSERT_TRUE(view->click(u("#stage4")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(4, object()->candidateStage);
    EXPECT_EQ(4, view->widget()->currentPage);
    EXPECT_FALSE(view->text(u("#list tr.row .card")).isEmpty());
    ASSERT_TRUE(view->click(u("#btnBack")));
    ASSERT_TRUE(onPage(0));
}

TEST_F(PositionManager, DeleteForwardExportAndPrintCandidates)
{
    open("releasingPos");
    ASSERT_TRUE(view->click(rowOf(u("Java开发工程师")) + u(" td:nth-child(7) a")));
    ASSERT_TRUE(onPage(4));
    ASSERT_EQ(1, view->count(u("#list tr.row")));
    const QString name = view->text(u("#list tr.row .card .name"));

    // Forward by e-mail: a wrong address list stops it, a good one is sent.
    ASSERT_TRUE(tick(u("#list tr.row:nth-child(1)")));
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView dialog(dlg->widget());
        ASSERT_TRUE(dialog.waitLoaded());
        ASSERT_TRUE(dialog.waitFor(u("document.querySelectorAll('#list tr.row').length == 1")));
        // The list's row carries no school: the dialog reads the resume's
        // and shows it by its name, not a blank or a code.
        EXPECT_TRUE(dialog.waitFor(u("document.querySelector('#list tr.row td:nth-child(5)').textContent !== ''")));
        const QString school = dialog.text(u("#list tr.row td:nth-child(5)"));
        EXPECT_FALSE(school.isEmpty() || school.at(0).isDigit()) << school.toStdString();
        dialog.type(u("#email"), u("a@example.com; b@example.com"));
        dialog.click(u("#btnOk"));
        dialog.type(u("#email"), u("a@example.com;b@example.com;"));
        dialog.click(u("#btnOk"));
    });
    ASSERT_TRUE(view->clickAndWait(u("#btnForward")));
    EXPECT_EQ(QuietDialogs::shownTexts(), (QStringList{u("邮箱列表有误!"), u("转发成功!")}));
    EXPECT_EQ(client.serverColumn(u("SELECT f.email FROM applicant_forward f JOIN resume r ON r.id = f.resume_id "
                                    "WHERE f.position_id = ? AND r.name = ? ORDER BY f.email"),
                                  {u(kJava), name}),
              (QStringList{u("a@example.com"), u("b@example.com")}));

    // Export (first interviews): the sheet where the user chose it (a CSV
    // file with the stage by its name), the resume's file beside it.
    QTemporaryDir out;
    FileChooser::queueAnswer({out.filePath(u("候选人.xls"))});
    ASSERT_TRUE(view->clickAndWait(u("#btnExport")));
    // The result names the list and every resume file written beside it.
    const QString said = QuietDialogs::shownTexts().last();
    EXPECT_TRUE(said.startsWith(u("导出成功! 名单保存为 候选人.csv。"))) << said.toStdString();
    const QStringList resumeFiles = QDir(out.path()).entryList({name + u(".*")}, QDir::Files);
    ASSERT_EQ(1, resumeFiles.size());
    EXPECT_TRUE(said.contains(u("同一文件夹中另存了 1 份简历文件：%1").arg(resumeFiles.first()))) << said.toStdString();
    QFile sheet(out.filePath(u("候选人.csv")));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(sheet.readAll());
    EXPECT_TRUE(text.contains(u("\"初试\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(name));
    EXPECT_GE(QDir(out.path()).entryList(QDir::Files).size(), 2);
    // Without a resume number the resume's file is named after the person.
    EXPECT_EQ(1, QDir(out.path()).entryList({name + u(".*")}, QDir::Files).size())
        << QDir(out.path()).entryList(QDir::Files).join(u(",")).toStdString();

    // Print: a candidate's resume is printed (the print tool gets the
    // document); nothing to complain about.
    const int printedBefore = QuietDialogs::shownTexts().size();
    const int documents = QDir(client.appDir().filePath(u("downloads/temp"))).entryList(QDir::Files).size();
    ASSERT_TRUE(view->clickAndWait(u("#btnPrint")));
    EXPECT_EQ(printedBefore, QuietDialogs::shownTexts().size()) << QuietDialogs::shownTexts().last().toStdString();
    EXPECT_GT(QDir(client.appDir().filePath(u("downloads/temp"))).entryList(QDir::Files).size(), documents);
    // Cancelled: nothing.
    const int shown = QuietDialogs::shownTexts().size();
    FileChooser::queueAnswer({QString()});
    ASSERT_TRUE(view->clickAndWait(u("#btnExport")));
    EXPECT_EQ(shown, QuietDialogs::shownTexts().size());

    // Into a catalogue of the talent pool chosen in its dialog.
    const QString catalog = client
                                .serverValue(u("SELECT id FROM talent_catalog WHERE owner_id = "
                                               "'h0000000-0000-4000-8000-000000000001' AND del_flag = '0' "
                                               "ORDER BY id LIMIT 1"))
                                .toString();
    ASSERT_FALSE(catalog.isEmpty());
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        auto* choice = qobject_cast<Obj_TalentStockSel*>(dlg->pageObject());
        ASSERT_NE(choice, nullptr);
        QMetaObject::invokeMethod(choice, "confirm", Q_ARG(QString, catalog));
    });
    ASSERT_TRUE(view->clickAndWait(u("#btnTalent")));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("保存成功!"));
    EXPECT_EQ(1, client
                     .serverValue(u("SELECT COUNT(*) FROM catalog_resume c JOIN resume r ON r.id = c.resume_id "
                                    "WHERE c.catalog_id = ? AND r.name = ? AND c.del_flag = '0'"),
                                  {catalog, name})
                     .toInt());
    // A favourites folder chosen in its dialog.
    const QString folder =
        client
            .serverValue(u(
                "SELECT id FROM favorites_catalog WHERE hr_id = 'h0000000-0000-4000-8000-000000000001' AND del_flag = '0' ORDER BY id LIMIT 1"))
            .toString();
    if (!folder.isEmpty()) {
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            auto* choice = qobject_cast<Obj_FavoriteSel*>(dlg->pageObject());
            ASSERT_NE(choice, nullptr);
            QMetaObject::invokeMethod(choice, "confirm", Q_ARG(QString, folder));
        });
        ASSERT_TRUE(view->clickAndWait(u("#btnFavorite")));
        EXPECT_EQ(QuietDialogs::shownTexts().last(), u("保存成功!"));
    }
    // The choice dialog closed without a choice: nothing more.
    const int before = QuietDialogs::shownTexts().size();
    ASSERT_TRUE(view->clickAndWait(u("#btnTalent")));
    EXPECT_EQ(before, QuietDialogs::shownTexts().size());

    // Delete (asked first).
    view->js(u("view.table.checkAll(false)"));
    ASSERT_TRUE(tick(u("#list tr.row:nth-child(1)")));
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(view->clickAndWait(u("#btnDelete")));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("删除成功!"));
    EXPECT_TRUE(status(kJava, name).isEmpty());
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(0, view->count(u("#list tr.row")));
    EXPECT_EQ(1, view->count(u("#list tr.empty")));
    // The empty list's pager names no pages ("0 / 0 页") and offers none.
    EXPECT_EQ(u(""), view->text(u("#pager .at")));
    for (const char* part : {"#pager .at", "#pager .first", "#pager .next", "#pager .goto"})
        EXPECT_FALSE(view->visible(u(part))) << part;
}

TEST_F(PositionManager, PositionChoiceMakesResumesCandidates)
{
    const QStringList resumes = client.serverColumn(
        u("SELECT id FROM resume WHERE id IN ('r0000000-0000-4000-8000-000000000610', "
          "'r0000000-0000-4000-8000-000000000611') ORDER BY id"));
    ASSERT_EQ(2, resumes.size());
    // Released again today after an older edit: today is its latest change.
    const QString today = QDate::currentDate().toString(u("yyyy-MM-dd"));
    ASSERT_TRUE(
        client.serverExec(u("UPDATE position SET release_time = ? WHERE id = ?"), {today + u(" 08:00:00"), u(kJava)}));
    PageView choice(u("posSel"));
    ASSERT_TRUE(choice.waitLoaded());
    auto* sel = choice.object<Obj_PosSel>();
    ASSERT_NE(sel, nullptr);
    for (const QString& id : resumes) {
        ResumeRecord r;
        r.id = id.toStdString();
        sel->resumes << r;
    }
    ASSERT_TRUE(choice.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    const QStringList names = choice.texts(u("#list tr.row td:nth-child(2)"));
    EXPECT_TRUE(names.contains(u("C++开发工程师")));
    EXPECT_FALSE(names.contains(u("市场专员")));
    ASSERT_TRUE(names.contains(u("Java开发工程师")));
    EXPECT_EQ(today, choice.texts(u("#list tr.row td:nth-child(8)")).value(names.indexOf(u("Java开发工程师"))));
    // 简历 counts each position's applications as its list of applicants
    // (the position manager's 应聘简历) does: no count the platform left out
    // ("-1") added in.
    const QStringList counts = choice.texts(u("#list tr.row td:nth-child(5)"));
    for (const char* id : {kCpp, kJava}) {
        const QString name = client.serverValue(u("SELECT name FROM position WHERE id = ?"), {u(id)}).toString();
        ASSERT_TRUE(names.contains(name)) << name.toStdString();
        EXPECT_EQ(client
                      .serverValue(u("SELECT count(*) FROM applicant WHERE position_id = ? AND recruit_status = '-1' "
                                     "AND del_flag = '0'"),
                                   {u(id)})
                      .toString(),
                  counts.value(names.indexOf(name)))
            << name.toStdString();
    }
    for (const QString& n : counts)
        EXPECT_GE(n.toInt(), 0) << n.toStdString();
    // Nothing chosen: the page says so.
    ASSERT_TRUE(choice.click(u("#btnOk")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("请至少选择一个项目进行操作!")});
    ASSERT_TRUE(choice.click(u("#list tr.row:nth-child(%1) input").arg(names.indexOf(u("C++开发工程师")) + 1)));
    ASSERT_TRUE(choice.click(u("#btnOk")));
    ASSERT_TRUE(waitUntil([] { return QuietDialogs::shownTexts().size() == 2; }));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("设置成功!"));
    EXPECT_TRUE(choice.dialog()->isClosedOnce());
    for (const QString& id : resumes) {
        EXPECT_EQ(u("0"), client
                              .serverValue(u("SELECT recruit_status FROM applicant WHERE position_id = ? AND "
                                             "resume_id = ? AND del_flag = '0'"),
                                           {u(kCpp), id})
                              .toString());
    }

    // Choose only: the position is handed back.
    PageView only(u("posSel"));
    ASSERT_TRUE(only.waitLoaded());
    only.object<Obj_PosSel>()->mode = 2;
    ASSERT_TRUE(only.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    ASSERT_TRUE(only.click(u("#list tr.row:nth-child(1) input")));
    ASSERT_TRUE(only.click(u("#btnOk")));
    EXPECT_FALSE(only.object<Obj_PosSel>()->position.id.empty());
    EXPECT_TRUE(only.dialog()->isClosedOnce());
}

// 更新日期 follows the platform's last change: a saved position released
// today and an ended one restored today show today, one untouched since
// its seed keeps its date.
TEST_F(PositionManager, PositionChoiceDatesAReleaseToday)
{
    const char* const saved = "p0000000-0000-4000-8000-000000000002"; // 销售经理, saved on 2024-02-28
    ASSERT_EQ(0, client.center()->releasePosition(u(saved)));
    ASSERT_EQ(0, client.center()->restorePosition(u("p0000000-0000-4000-8000-000000000610"))); // 实习生, ended
    PageView choice(u("posSel"));
    ASSERT_TRUE(choice.waitLoaded());
    ASSERT_TRUE(choice.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    const QStringList names = choice.texts(u("#list tr.row td:nth-child(2)"));
    const QStringList dates = choice.texts(u("#list tr.row td:nth-child(8)"));
    const QString today = QDate::currentDate().toString(u("yyyy-MM-dd"));
    for (const auto& c : {std::make_pair("销售经理", today), std::make_pair("实习生", today),
                          std::make_pair("C++开发工程师", u("2024-03-05"))}) {
        SCOPED_TRACE(c.first);
        ASSERT_TRUE(names.contains(u(c.first)));
        EXPECT_EQ(c.second, dates.value(names.indexOf(u(c.first))));
    }
}

// Candidates by the exchange (mode 1): several resumes the platform
// refuses show in the result dialog, one row each with its outcome; one
// refused resume says its own words.
TEST_F(PositionManager, CandidatesByExchangeShowEachOutcome)
{
    auto run = [&](const QStringList& ids, QStringList* rows, QString* summary) {
        PageView choice(u("posSel"));
        EXPECT_TRUE(choice.waitLoaded());
        auto* sel = choice.object<Obj_PosSel>();
        sel->mode = 1;
        for (const QString& id : ids) {
            ResumeRecord r;
            r.id = id.toStdString();
            r.jobSeekerVo.name = ("名" + id.right(1)).toStdString();
            sel->resumes << r;
        }
        EXPECT_TRUE(choice.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
        const QStringList names = choice.texts(u("#list tr.row td:nth-child(2)"));
        if (rows) {
            HtmlWidgetModelEx::Seam::queueAction([=](HtmlWidgetModelEx* dlg) {
                PageView result(dlg->widget());
                ASSERT_TRUE(result.waitLoaded());
                ASSERT_TRUE(result.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
                for (int i = 1; i <= result.count(u("#list tr.row")); ++i)
                    *rows << result.texts(u("#list tr.row:nth-child(%1) td").arg(i)).join(u("|"));
                *summary = result.text(u("#summary"));
                ASSERT_TRUE(result.click(u("#btnOk")));
            });
        }
        EXPECT_TRUE(choice.click(u("#list tr.row:nth-child(%1) input").arg(names.indexOf(u("C++开发工程师")) + 1)));
        // The exchange's price is asked first.
        MsgBox::queueAnswer(MsgBtnYes);
        EXPECT_TRUE(choice.clickAndWait(u("#btnOk")));
        EXPECT_FALSE(choice.dialog()->isClosedOnce()) << "a refusal keeps the choice open";
    };
    QStringList rows;
    QString summary;
    run({u("no-such-1"), u("no-such-2")}, &rows, &summary);
    EXPECT_EQ(0, HtmlWidgetModelEx::Seam::pending());
    ASSERT_EQ(2, rows.size()) << QuietDialogs::shownTexts().join(u("|")).toStdString();
    for (const QString& row : rows)
        EXPECT_TRUE(row.contains(u("失败")) && row.contains(u("简历不存在"))) << row.toStdString();
    EXPECT_EQ(u("共 2 项，成功 0 项，失败 2 项"), summary);
    // One resume: its message, with its name.
    MsgBox::clearShownBoxes();
    run({u("no-such-3")}, nullptr, nullptr);
    EXPECT_EQ(QuietDialogs::shownTexts().value(1), u("名3：简历不存在"))
        << QuietDialogs::shownTexts().join(u("|")).toStdString();
}

// An interview notice sent from the interview list sets the interview's
// time, and the list shows the new time at once.
TEST_F(PositionManager, TheInterviewListShowsTheTimeANoticeSet)
{
    open("releasingPos");
    ASSERT_TRUE(view->click(rowOf(u("C++开发工程师")) + u(" td:nth-child(7) a")));
    ASSERT_TRUE(onPage(4));
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    const QString name = view->text(u("#list tr.row:nth-child(1) .card .name"));
    ASSERT_TRUE(tick(u("#list tr.row:nth-child(1)")));
    const QString day = QDate::currentDate().addDays(10).toString(u("yyyy-MM-dd"));
    bool sent = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView notice(dlg->widget());
        ASSERT_TRUE(notice.waitLoaded());
        ASSERT_TRUE(notice.type(u("#date"), day));
        // Typed without the leading zero, as the dialog takes it.
        ASSERT_TRUE(notice.type(u("#time"), u("9:5")));
        ASSERT_TRUE(notice.clickAndWait(u("#btnSend")));
        sent = dlg->isClosedOnce();
        if (!sent)
            dlg->OnClose();
    });
    ASSERT_TRUE(view->clickAndWait(u("#btnInterview")));
    ASSERT_TRUE(sent) << QuietDialogs::shownTexts().join(u("|")).toStdString();
    ASSERT_TRUE(view->waitIdle());
    EXPECT_TRUE(view->waitFor(u("document.getElementById('list').textContent.indexOf('%1 09:05') >= 0").arg(day)))
        << name.toStdString() << ": " << view->text(u("#list")).toStdString();
    // The times on file from before (stored with seconds) read as the new one.
    ASSERT_GT(view->count(u("#list tr.row")), 1);
    const QString list = view->text(u("#list"));
    EXPECT_FALSE(list.contains(QRegularExpression(u("\\d{2}:\\d{2}:\\d{2}")))) << list.toStdString();
    EXPECT_TRUE(list.contains(QRegularExpression(u("\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}")))) << list.toStdString();
}

// Taking resumes over costs points once: the price is asked for the
// resumes not yet taken over, though the list's rows still show no
// contact, and not at all when none will cost. A candidate of the
// position already stays one and is said to be.
TEST_F(PositionManager, TheExchangePriceIsAskedOnlyForWhatWillCost)
{
    const QString chenJing = u("r0000000-0000-4000-8000-000000000601"),
                  luoJun = u("r0000000-0000-4000-8000-000000000611");
    const auto credits = [&] {
        return client
            .serverValue(u("SELECT credits FROM account WHERE hr_user_id = 'h0000000-0000-4000-8000-000000000001'"))
            .toInt();
    };
    const int start = credits();
    const struct
    {
        QStringList resumes; // as a search list holds them: no contact
        const char* position;
        const char* asked; // "" for no question
        int spent;         // in all, so far
        const char* said;  // the answer
    } steps[] = {
        {{chenJing}, "C++开发工程师", "设为候选人将扣除 1 个资源点", 1, "设置成功!"},
        {{chenJing, luoJun}, "前端开发工程师", "设为候选人将扣除 1 个资源点", 2, "设置成功!"},
        {{luoJun}, "C++开发工程师", "", 2, "设置成功!"},
        {{chenJing}, "C++开发工程师", "", 2, "已是此职位的候选人，状态未改变"},
    };
    for (const auto& step : steps) {
        MsgBox::clearShownBoxes();
        PageView choice(u("posSel"));
        ASSERT_TRUE(choice.waitLoaded());
        auto* sel = choice.object<Obj_PosSel>();
        sel->mode = 1;
        for (const QString& id : step.resumes) {
            ResumeRecord r;
            r.id = id.toStdString();
            r.isShowContact = "0";
            sel->resumes << r;
        }
        ASSERT_TRUE(choice.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
        const QStringList names = choice.texts(u("#list tr.row td:nth-child(2)"));
        ASSERT_TRUE(choice.click(u("#list tr.row:nth-child(%1) input").arg(names.indexOf(u(step.position)) + 1)));
        if (*step.asked)
            MsgBox::queueAnswer(MsgBtnYes);
        QSignalSpy messages(sel, &Obj_Base::ObjMsg);
        ASSERT_TRUE(choice.clickAndWait(u("#btnOk")));
        // The header's points follow the charge at once.
        int refreshes = 0;
        for (const auto& m : messages)
            refreshes += m.first().value<ObjMessage>().type() == OM_RefreshStatus ? 1 : 0;
        EXPECT_EQ(1, refreshes) << step.position;
        const QStringList shown = QuietDialogs::shownTexts();
        ASSERT_FALSE(shown.isEmpty()) << step.position;
        if (*step.asked)
            EXPECT_TRUE(shown.first().startsWith(u(step.asked))) << shown.join(u("|")).toStdString();
        else
            EXPECT_EQ(1, shown.size()) << "no question: " << shown.join(u("|")).toStdString();
        EXPECT_EQ(u(step.said), shown.last()) << step.position;
        EXPECT_EQ(start - step.spent, credits()) << step.position;
        for (const QString& id : step.resumes)
            EXPECT_EQ(u("0"), client
                                  .serverValue(u("SELECT a.recruit_status FROM applicant a JOIN position p ON "
                                                 "p.id = a.position_id WHERE p.name = ? AND a.resume_id = ? "
                                                 "AND a.del_flag = '0'"),
                                               {u(step.position), id})
                                  .toString())
                << step.position;
    }
}

// The recommended resumes are the platform's: a resume never exchanged
// shows no contact until the recruiter pays for it (设为候选人), then it
// does.
TEST_F(PositionManager, PushedResumesShowTheContactOnlyOnceExchanged)
{
    // 高峰, a platform resume, had the C++ position pushed to him.
    const QString gaoFeng = u("r0000000-0000-4000-8000-000000000612");
    ASSERT_TRUE(client.serverExec(
        u("INSERT INTO position_push (id, position_id, resume_id, kind, send_type, hr_id, create_time) VALUES "
          "('u6300000-0000-4000-8000-000000000001', ?, ?, '1', '1', 'h0000000-0000-4000-8000-000000000001', "
          "'2024-03-22 09:00:00')"),
        {u(kCpp), gaoFeng}));
    open("releasingPos");
    ASSERT_TRUE(view->click(rowOf(u("C++开发工程师")) + u(" td:nth-child(5) a")));
    ASSERT_TRUE(onPage(3));
    // The contact line of each card, by the resume's name.
    const auto contacts = [&] {
        const QStringList pairs = view->js(u("var out = [], cards = document.querySelectorAll('#list tr.row .card');"
                                             "for (var i = 0; i < cards.length; i++) {"
                                             "  var contact = '', lines = cards[i].querySelectorAll('.line.small');"
                                             "  for (var j = 0; j < lines.length; j++)"
                                             "    if (lines[j].querySelector('.label').textContent === '联系')"
                                             "      contact = lines[j].textContent.substring(2);"
                                             "  out.push(cards[i].querySelector('.name').textContent + '=' + contact);"
                                             "} out;"))
                                      .toStringList();
        QMap<QString, QString> out;
        for (const QString& pair : pairs)
            out.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1).trimmed());
        return out;
    };
    QMap<QString, QString> shown = contacts();
    ASSERT_TRUE(shown.contains(u("高峰"))) << QStringList(shown.keys()).join(u(" ")).toStdString();
    EXPECT_EQ(QString(), shown.value(u("高峰")));
    for (const QString& hidden : shown)
        EXPECT_FALSE(hidden.contains(u("@"))) << hidden.toStdString();

    // 设为候选人 for another position, paid with a point.
    PageView choice(u("posSel"));
    ASSERT_TRUE(choice.waitLoaded());
    auto* sel = choice.object<Obj_PosSel>();
    sel->mode = 1;
    ResumeRecord r;
    r.id = gaoFeng.toStdString();
    r.isShowContact = "0";
    sel->resumes << r;
    ASSERT_TRUE(choice.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    const QStringList positions = choice.texts(u("#list tr.row td:nth-child(2)"));
    ASSERT_TRUE(choice.click(u("#list tr.row:nth-child(%1) input").arg(positions.indexOf(u("前端开发工程师")) + 1)));
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(choice.clickAndWait(u("#btnOk")));
    ASSERT_TRUE(QuietDialogs::shownTexts().first().startsWith(u("设为候选人将扣除 1 个资源点")))
        << QuietDialogs::shownTexts().join(u("|")).toStdString();

    // The list reads its rows again on its own after the buy; a search
    // then shows the same.
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(view->clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(view->waitIdle());
    shown = contacts();
    EXPECT_EQ(u("13700000612  gaofeng@mail.example.com"), shown.value(u("高峰")));
}

// A pushed resume or an applicant bought elsewhere (here 设为候选人 for
// another position) shows its contact on its row at once, without a search
// again; also when the buy's answer was lost after the platform kept it.
TEST_F(PositionManager, ARowBoughtElsewhereShowsItsContactAlsoWhenTheAnswerIsLost)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("UserInfoService"), relay);
    const struct
    {
        const char* name;
        const char* id;
        int list; // 3 pushed, 1 applicants
        int lost; // -1 answered, 0 cut, else the gateway's status
    } cases[] = {
        {"高峰", "r0000000-0000-4000-8000-000000000612", 3, -1},
        {"冯雪", "r0000000-0000-4000-8000-000000000607", 3, 504},
        {"陈静", "r0000000-0000-4000-8000-000000000601", 1, 0},
    };
    // The pushes to the C++ position; 陈静 applied to it.
    int row = 0;
    for (const auto& c : cases) {
        if (c.list != 3)
            continue;
        ASSERT_TRUE(client.serverExec(
            u("INSERT INTO position_push (id, position_id, resume_id, kind, send_type, hr_id, create_time) VALUES "
              "(?, ?, ?, '1', '1', 'h0000000-0000-4000-8000-000000000001', '2024-03-22 09:00:00')"),
            {u("u6300000-0000-4000-8000-00000000010%1").arg(++row), u(kCpp), u(c.id)}));
    }
    open("releasingPos");
    // The contact line of the card of that name.
    const auto contact = [&](const char* name) {
        return view
            ->js(u("var cards = document.querySelectorAll('#list tr.row .card');"
                   "var out = null; for (var i = 0; i < cards.length; i++) {"
                   "  if (cards[i].querySelector('.name').textContent !== '%1') continue;"
                   "  out = ''; var lines = cards[i].querySelectorAll('.line.small');"
                   "  for (var j = 0; j < lines.length; j++)"
                   "    if (lines[j].querySelector('.label').textContent === '联系')"
                   "      out = lines[j].textContent.substring(2).trim();"
                   "} out;")
                     .arg(u(name)))
            .toString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (view->widget()->currentPage != 0) {
            view->showPage(0);
            ASSERT_TRUE(onPage(0));
        }
        ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
        ASSERT_TRUE(view->click(rowOf(u("C++开发工程师")) + u(" td:nth-child(%1) a").arg(c.list == 3 ? 5 : 4)));
        ASSERT_TRUE(onPage(c.list));
        ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
        ASSERT_TRUE(view->texts(u("#list tr.row .card .name")).contains(u(c.name)));
        ASSERT_EQ(QString(), contact(c.name)) << "not bought yet";

        // 设为候选人 for another position, from a window of its own.
        PageView choice(u("posSel"));
        ASSERT_TRUE(choice.waitLoaded());
        auto* sel = choice.object<Obj_PosSel>();
        sel->mode = 1;
        ResumeRecord r;
        r.id = c.id;
        r.isShowContact = "0";
        sel->resumes << r;
        ASSERT_TRUE(choice.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
        const QStringList positions = choice.texts(u("#list tr.row td:nth-child(2)"));
        ASSERT_TRUE(
            choice.click(u("#list tr.row:nth-child(%1) input").arg(positions.indexOf(u("前端开发工程师")) + 1)));
        if (c.lost >= 0) {
            relay.answerDroppedWith(c.lost);
            relay.dropAnswers(1, {"urn:exchangeShareResumes\""});
        }
        MsgBox::queueAnswer(MsgBtnYes); // the price
        ASSERT_TRUE(choice.clickAndWait(u("#btnOk")));
        ASSERT_TRUE(choice.waitIdle());
        EXPECT_TRUE(client
                        .serverValue(u("SELECT count(*) FROM resume_exchange WHERE resume_id = ? AND hr_id = "
                                       "(SELECT hr_user_id FROM account WHERE account_name = 'hr_demo')"),
                                     {u(c.id)})
                        .toInt()
                    > 0)
            << "kept";

        // The row behind, without searching again.
        EXPECT_TRUE(waitUntil([&] { return contact(c.name).contains(u("@")); }))
            << "the row still without its contact: " << contact(c.name).toStdString();
        ASSERT_TRUE(view->waitIdle());
    }
    EXPECT_EQ(2, relay.dropped());
}

// The pushes of a position and the platform's recommendations for it stay
// apart: 已推送 counts the resumes the position was pushed to and opens
// them; a recommendation is neither counted nor listed there, and a
// push never becomes a recommendation.
TEST_F(PositionManager, PushesAndRecommendationsStayApart)
{
    const auto kinds = [&](const char* kind) {
        return client
            .serverValue(u("SELECT count(*) FROM position_push WHERE position_id = ? AND kind = ? AND del_flag = '0'"),
                         {u(kJava), u(kind)})
            .toInt();
    };
    ASSERT_EQ(0, kinds("1"));
    ASSERT_GE(kinds("2"), 1) << "the seed recommends resumes for the Java position";
    open("releasingPos");
    const QString pushedCell = rowOf(u("Java开发工程师")) + u(" td:nth-child(5)");
    EXPECT_EQ(u("0"), view->text(pushedCell)) << "recommended, never pushed";

    // Pushed to two people, through the push service.
    PositionRecord java;
    java.id = kJava;
    java.positionName = "Java开发工程师";
    QVector<ResumeRecord> people(2);
    people[0].id = "r0000000-0000-4000-8000-000000000001";
    people[1].id = "r0000000-0000-4000-8000-000000000002";
    QVector<OptResultItem> results;
    ASSERT_EQ(0, client.center()->pushPosition(java, people, u("1"), results));
    const QStringList pushedNames = client.serverColumn(
        u("SELECT name FROM resume WHERE id IN ('r0000000-0000-4000-8000-000000000001', "
          "'r0000000-0000-4000-8000-000000000002') ORDER BY name"));
    view->showPage(0);
    ASSERT_TRUE(onPage(0));
    ASSERT_TRUE(view->waitFor(u("document.querySelector('%1').textContent === '2'").arg(pushedCell)))
        << view->text(pushedCell).toStdString();
    ASSERT_TRUE(view->click(pushedCell + u(" a")));
    ASSERT_TRUE(onPage(3));
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    QStringList listed = view->texts(u("#list tr.row .card .name"));
    listed.sort();
    EXPECT_EQ(pushedNames, listed);
    EXPECT_EQ(u("共 2 份简历"), view->text(u("#summary")));

    // The recommendations stay the platform's: the same ones as before.
    QVector<ResumeRecord> recommended;
    ASSERT_EQ(0, client.center()->getHrResumeVos(QString(), u(kJava), recommended));
    EXPECT_EQ(kinds("2"), recommended.size());
    for (const ResumeRecord& r : recommended)
        EXPECT_TRUE(r.id != people[0].id && r.id != people[1].id) << r.id;

    // The push page's 已推送 says the same.
    PageView push(u("pushPos"));
    ASSERT_TRUE(push.waitLoaded());
    ASSERT_TRUE(push.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    const QStringList names = push.texts(u("#list tr.row td:nth-child(2)"));
    EXPECT_EQ(u("2"),
              push.text(u("#list tr.row:nth-child(%1) td:nth-child(3)").arg(names.indexOf(u("Java开发工程师")) + 1)));
}

TEST_F(PositionManager, EliminateWithAReasonAndFetchFromOutsideSites)
{
    open("releasingPos");
    ASSERT_TRUE(view->click(rowOf(u("C++开发工程师")) + u(" td:nth-child(6) a")));
    ASSERT_TRUE(onPage(4));
    ASSERT_GT(view->count(u("#list tr.row")), 0);
    const QString name = view->text(u("#list tr.row:nth-child(1) .card .name"));
    ASSERT_TRUE(tick(u("#list tr.row:nth-child(1)")));
    bool refused = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView dialog(dlg->widget());
        ASSERT_TRUE(dialog.waitLoaded());
        dialog.click(u("#btnOk")); // no reason: refused, the dialog stays
        refused = !dlg->isClosedOnce();
        dialog.type(u("#reason"), u("期望薪资过高") + escapes());
        dialog.click(u("#btnOk"));
    });
    ASSERT_TRUE(view->clickAndWait(u("#btnOut")));
    EXPECT_TRUE(refused);
    EXPECT_TRUE(QuietDialogs::shownTexts().contains(u("请输入淘汰原因!")));
    EXPECT_EQ(u("90"), status(kCpp, name));
    EXPECT_EQ(u("期望薪资过高") + escapes(),
              client
                  .serverValue(u("SELECT a.eliminated_reason FROM applicant a JOIN resume r ON r.id = a.resume_id "
                                 "WHERE a.position_id = ? AND r.name = ?"),
                               {u(kCpp), name})
                  .toString());
    // The elimination list gives the reason.
    ASSERT_TRUE(view->waitIdle());
    object()->candidateStage = 4;
    object()->pageShown();
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    const QString eliminated = view->text(u("#list"));
    EXPECT_TRUE(eliminated.contains(u("淘汰原因")) && eliminated.contains(u("期望薪资过高") + escapes()))
        << eliminated.toStdString();

    // The outside sites: none bound, so nothing is fetched.
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(view->click(u("#btnBack")));
    ASSERT_TRUE(onPage(0));
    QStringList popups;
    QObject::connect(object(), &Obj_Base::ObjMsg, object(), [&](const ObjMessage& m) {
        if (const TrayPopup* p = m.data<TrayPopup>())
            popups << p->lines;
    });
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(view->click(u("#btnWebPos")));
    EXPECT_TRUE(popups.isEmpty());
    EXPECT_FALSE(object()->fetchingPositions);
    // One bound: the fetch runs on the queue and reloads the list at its end.
    AppContext::instance().zhaopinBinding.related = true;
    ASSERT_TRUE(view->click(u("#btnWebPos")));
    EXPECT_TRUE(object()->fetchingPositions);
    ASSERT_TRUE(view->click(u("#btnWebPos")));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("正在获取职位,请稍候!"));
    ASSERT_TRUE(view->click(u("#btnWebRsm")));
    ASSERT_TRUE(waitUntil([&] { return !object()->fetchingPositions && !object()->fetchingResumes; }, 60000));
    EXPECT_EQ(popups.mid(0, 2), (QStringList{u("正在获取职位，请稍候..."), u("正在获取简历，请稍候...")}));
    // Bound but not logged in: no position comes, and the resume fetch says why it failed.
    EXPECT_TRUE(popups.contains(u("获取职位结束,网站上没有可获取的职位!"))) << popups.join(u("|")).toStdString();
    EXPECT_EQ(popups.mid(popups.size() - 2), (QStringList{u("获取简历失败!"), u("未登录该网站")}));
    AppContext::instance().zhaopinBinding.related = false;
}

// Logged in on a site: the positions it holds are listed in the pop-up, and
// the resumes sent there to a position that came from the platform become
// applicants of that position, once, with the site's mark.
TEST_F(PositionManager, SiteFetchesListWhatCameAndAddTheApplicants)
{
    DataCenterOpt* dc = client.center();
    QString answer, message;
    ASSERT_EQ(0, dc->webBind(2, QString(), u("demo_zp"), u("Zp#2024"), answer)) << answer.toStdString();
    QVector<CookieRecord> cookies;
    ASSERT_EQ(6, dc->webLogin(2, QString(), message, cookies)) << message.toStdString();
    WebSiteState& zhaopin = AppContext::instance().zhaopinBinding;
    zhaopin.related = true;
    zhaopin.cookies = cookies;
    // The site's test position came from the platform's C++ position.
    ASSERT_TRUE(client.serverExec(u("UPDATE web_position SET pos_id = ? WHERE web_pos_id = 'ZP-5001'"), {u(kCpp)}));

    open("releasingPos");
    QStringList popups;
    QObject::connect(object(), &Obj_Base::ObjMsg, object(), [&](const ObjMessage& m) {
        if (const TrayPopup* p = m.data<TrayPopup>())
            popups = p->lines;
    });
    ASSERT_TRUE(view->click(u("#btnWebPos")));
    ASSERT_TRUE(waitUntil([&] { return !object()->fetchingPositions; }, 60000));
    // Where each one is: the one made from a platform position is that
    // position of the list; the other is the site's alone.
    EXPECT_EQ(popups,
              (QStringList{u("获取职位结束,共获取 2 个网站职位:"),
                           u("1 个是本平台职位列表中的职位在网站上的发布，其应聘简历用“获取网站简历”取回:"),
                           u("智联招聘：软件测试工程师"),
                           u("1 个只在网站上发布，本平台没有对应的职位，不列入职位列表:"), u("智联招聘：销售代表")}));

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(view->waitIdle());
        ASSERT_TRUE(view->click(u("#btnWebRsm")));
        ASSERT_TRUE(waitUntil([&] { return !object()->fetchingResumes; }, 60000));
        // What came, and where: the first fetch adds 孙悦 to the C++
        // position's applicants, the second finds nothing new.
        if (round == 0)
            EXPECT_EQ(popups, (QStringList{u("获取简历成功,新增 1 份应聘简历，已列入对应职位的应聘简历:"),
                                           u("C++开发工程师：1 份")}));
        else
            EXPECT_EQ(popups, (QStringList{u("获取简历成功,没有新的应聘简历。"),
                                           u("网站上的简历都已获取过，或不属于由本平台发布的职位。")}));
        EXPECT_EQ(u("-1"), status(kCpp, u("孙悦"))) << "round " << round;
        EXPECT_EQ(1, client
                         .serverValue(u("SELECT COUNT(*) FROM applicant a JOIN resume r ON r.id = a.resume_id "
                                        "WHERE a.position_id = ? AND r.name = '孙悦'"),
                                      {u(kCpp)})
                         .toInt());
    }
    // The library resume stays on the site's side.
    EXPECT_EQ(
        0,
        client.serverValue(u("SELECT COUNT(*) FROM resume WHERE id = '92200000-0000-4000-8000-000000000003'")).toInt());
    zhaopin = WebSiteState();
}

// The interview column of the lists: the time of an interview held, and
// for one missed that it was missed and why (never the reason as a time).
TEST(InterviewNote, NamesTheTimeOrWhyItWasMissed)
{
    const struct
    {
        const char* flag;
        const char* time;
        const char* reason;
        const char* shown;
    } cases[] = {
        {"0", "2031-01-02 10:00", "", "2031-01-02 10:00"},
        // As a notice stores a typed time, and as one stored with seconds.
        {"0", "2031-01-02 9:30", "", "2031-01-02 09:30"},
        {"0", "2031-01-02 11:00:00", "", "2031-01-02 11:00"},
        {"1", "2031-01-02 10:00", "候选人临时出差", "未面试：候选人临时出差"},
        {"1", "", "&lt;b&gt;", "未面试：&lt;b&gt;"},
        // Missed without a reason on file: still missed, as the bench says.
        {"1", "2031-01-02 10:00", "", "未面试：暂无原因"},
        // Called off by out or hired: not a missed interview.
        {"1", "2031-01-02 10:00", "面试已取消（已入职）", "2031-01-02 10:00 面试已取消（已入职）"},
        // Gone by when out or hired closed it, with no result on file.
        {"1", "2031-01-02 10:00", "面试结果未记录", "2031-01-02 10:00 面试结果未记录"},
        {"0", "", "", "暂无"},
        {"", "", "", "暂无"},
    };
    for (const auto& c : cases) {
        InterviewMessageRecord m;
        m.interviewedFlag = c.flag;
        m.interviewTime = c.time;
        m.unInterviewReason = c.reason;
        EXPECT_EQ(u(c.shown), interviewNote(m)) << c.flag << c.reason;
    }
}

TEST_F(PositionManager, RowNumbersRunOnAcrossPages)
{
    SearcherQueryParam page;
    page.pageNo = 2;
    page.pageSize = 10;
    struct Case
    {
        const char* number;
        int index;
    };
    for (const Case& c : {Case{"11", 0}, Case{"13", 2}, Case{"3", -1}, Case{"21", -1}, Case{"", -1}, Case{"abc", -1}})
        EXPECT_EQ(c.index, rowIndex(u(c.number), page, 5)) << c.number;
    EXPECT_EQ((QVector<int>{1}), rowIndexes(u("12;"), page, 5));
    page.pageSize = 15;
    EXPECT_EQ(16, rowNumber(page, 0));
    EXPECT_EQ(1, rowIndex(u("17"), page, 5));

    // The stage decides a candidate row's fields.
    ResumeRecord r;
    r.jobSeekerVo.name = "张三";
    r.webFrom = "2";
    r.selfEvaluation = "第一行\r\n第二行";
    r.interviewMessageVo.interviewedFlag = "0";
    r.interviewMessageVo.interviewTime = "2024-03-22 10:00";
    r.workExperienceVo.companyName = "示例公司";
    r.workExperienceVo.startDate = "2020-01-01 00:00:00";
    r.workExperienceVo.position = "工程师";
    const QString interview = candidateRow(r, 1, 2);
    EXPECT_TRUE(interview.contains(u("interviewNty:'2024-03-22 10:00'"))) << interview.toStdString();
    EXPECT_TRUE(interview.contains(u("interviewComm:'暂无'")));
    EXPECT_TRUE(interview.contains(u("zhaopin:'1'")));
    EXPECT_FALSE(interview.contains(u("age:")));
    EXPECT_TRUE(interview.contains(u("selfEvaluation:'第一行<br/>第二行'")));
    EXPECT_TRUE(interview.contains(u("work:'2020-01-01至今|示例公司||工程师'")));
    const QString fresh = candidateRow(r, 1, 0);
    EXPECT_TRUE(fresh.contains(u("age:")));
    EXPECT_TRUE(fresh.contains(u("educational:''")));
    r.webFrom = "4";
    EXPECT_FALSE(candidateRow(r, 1, 4).contains(u("cjol")));
    EXPECT_TRUE(candidateRow(r, 1, 4).contains(u("outJobComm:'暂无'")));

    // A row that says its contact is hidden shows none, even if it carries one.
    r.mobilePhone = "13700000001";
    r.jobSeekerVo.email = "zhang@mail.example.com";
    for (const char* flag : {"", "1", "0"}) {
        r.isShowContact = flag;
        const QString row = candidateRow(r, 1, 0);
        const bool shown = std::string(flag) != "0";
        EXPECT_EQ(shown, row.contains(u("13700000001"))) << flag;
        EXPECT_EQ(shown, row.contains(u("zhang@mail.example.com"))) << flag;
    }
}

TEST_F(PositionManager, AListClosedWhileItLoadsLeavesNothingBehind)
{
    // Each view goes while its first load may still run; the next one of
    // the same key starts clean.
    for (const char* key : {"releasingPos", "unReleasingPos", "recruitStatusCount", "releasingPos"}) {
        auto page = std::make_unique<PageView>(u(key));
        page.reset();
    }
    open("releasingPos");
    EXPECT_TRUE(names().contains(u("C++开发工程师")));
}

TEST_F(PositionManager, Screenshot)
{
    open("releasingPos");
    const QImage shot = view->grab();
    keepScreenshot(shot, u("position_manager"));
    EXPECT_GT(distinctColours(shot), 8);
    ASSERT_TRUE(view->click(rowOf(u("Java开发工程师")) + u(" td:nth-child(6) a")));
    ASSERT_TRUE(onPage(4));
    keepScreenshot(view->grab(), u("position_candidates"));
}

// The applicant count of a position opens the applicants it counts; its
// unread mark counts among them.
TEST_F(PositionManager, EachApplicantCountOpensTheApplicantsItCounts)
{
    open("releasingPos");
    for (const char* name : {"Java开发工程师", "C++开发工程师"}) {
        if (view->widget()->currentPage != 0) {
            view->showPage(0);
            ASSERT_TRUE(onPage(0));
        }
        const QString cell = rowOf(u(name)) + u(" td:nth-child(4)");
        const QString count = view->text(cell + u(" a"));
        ASSERT_FALSE(count.isEmpty()) << view->text(cell).toStdString();
        ASSERT_TRUE(view->click(cell + u(" a")));
        ASSERT_TRUE(onPage(1));
        EXPECT_EQ(u("共 %1 份简历").arg(count), view->text(u("#summary"))) << name;
        EXPECT_EQ(count.toInt(), view->count(u("#list tr.row"))) << name;
    }
}

// The applicant and recommendation lists show what an application holds,
// whichever stage the candidate pages showed last: no elimination line for
// a resume never eliminated.
TEST_F(PositionManager, OnlyTheEliminationListSaysWhyAResumeWasEliminated)
{
    open("releasingPos");
    ASSERT_TRUE(view->click(rowOf(u("C++开发工程师")) + u(" td:nth-child(6) a")));
    ASSERT_TRUE(onPage(4));
    ASSERT_TRUE(view->click(u("#stage4")));
    ASSERT_TRUE(view->waitIdle());
    ASSERT_EQ(u("on"), view->js(u("document.getElementById('stage4').className")).toString());
    const struct
    {
        const char* position;
        int column; // the counter's cell
        int page;
    } lists[] = {{"运维工程师", 4, 1}, {"Java开发工程师", 4, 1}, {"C++开发工程师", 5, 3}};
    for (const auto& l : lists) {
        view->showPage(0);
        ASSERT_TRUE(onPage(0));
        const QString counter = rowOf(u(l.position)) + u(" td:nth-child(%1) a").arg(l.column);
        ASSERT_TRUE(view->click(counter)) << l.position << " has resumes in that list";
        ASSERT_TRUE(onPage(l.page));
        ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 0"))) << l.position;
        const QString shown = view->text(u("#list"));
        EXPECT_FALSE(shown.contains(u("淘汰原因"))) << l.position << ": " << shown.toStdString();
        EXPECT_TRUE(shown.contains(u("岁"))) << l.position << ": the applicant's facts, " << shown.toStdString();
    }
}

// Deleting a position whose import folder is there asks what becomes of
// it: kept (its files named by the import from then on) or deleted.
TEST_F(PositionManager, DeletingAPositionAsksWhatBecomesOfItsImportFolder)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    ASSERT_EQ(0, client.center()->saveAutoImportPositionResumeCatalog(base.path(), {}));
    const struct
    {
        const char* id;
        const char* name;
        int choice;
        const char* said;
        bool folderLeft;
    } cases[] = {{kCpp, "C++开发工程师", 1, "导入文件夹已保留，其中的文件不会再导入。", true},
                 {kJava, "Java开发工程师", 0, "导入文件夹已删除。", false}};
    for (const auto& c : cases) {
        const QString folder = base.path() + u("/") + u(c.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + u("/简历.htm"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
        file.close();
        // Paused: a position in recruitment is not deleted.
        ASSERT_EQ(0, client.center()->pausePosition(u(c.id)));
        open("pausePos");
        ASSERT_TRUE(tick(rowOf(u(c.name))));
        MsgBox::queueAnswer(MsgBtnYes);
        MsgBox::queueAnswer(c.choice);
        ASSERT_TRUE(view->clickAndWait(u("#btnDelete")));
        const QStringList said = QuietDialogs::shownTexts();
        ASSERT_GE(said.size(), 2);
        EXPECT_TRUE(said.at(said.size() - 2).contains(QDir::toNativeSeparators(folder)))
            << said.at(said.size() - 2).toStdString();
        EXPECT_TRUE(said.last().startsWith(u("职位删除成功!")) && said.last().endsWith(u(c.said)))
            << said.last().toStdString();
        EXPECT_EQ(u("1"), client.serverValue(u("SELECT del_flag FROM position WHERE id = ?"), {u(c.id)}).toString());
        EXPECT_EQ(c.folderLeft, QFileInfo::exists(folder + u("/简历.htm"))) << c.name;
    }
}

// A candidate who came straight from the resume search has no step to go
// back to: the step back says so and why, and the row stays as it is.
TEST_F(PositionManager, AStepBackWithNoStepBeforeSaysWhy)
{
    const QString application = u("y6300000-0000-4000-8000-000000000002");
    ASSERT_TRUE(client.serverExec(
        u("INSERT INTO applicant (id, position_id, resume_id, recruit_status, apply_time, status_time, read_flag) "
          "VALUES (?, ?, 'r0000000-0000-4000-8000-000000000612', '0', '2024-03-30 10:00:00', "
          "'2024-03-30 10:00:00', '1')"),
        {application, u(kCpp)}));
    ASSERT_TRUE(client.serverExec(u("INSERT INTO applicant_log (id, applicant_id, applicant_status, candidate_flag, "
                                    "description, operator, create_time) VALUES ('g6300000-direct', ?, '0', '1', "
                                    "'从简历搜索设为候选人', '王敏', '2024-03-30 10:00:00')"),
                                  {application}));
    open("releasingPos");
    ASSERT_TRUE(view->click(rowOf(u("C++开发工程师")) + u(" td:nth-child(6) a")));
    ASSERT_TRUE(onPage(4));
    ASSERT_EQ(0, object()->candidateStage);
    const int row = view->texts(u("#list tr.row .card .name")).indexOf(u("高峰")) + 1;
    ASSERT_GT(row, 0);
    ASSERT_TRUE(tick(u("#list tr.row:nth-child(%1)").arg(row)));
    ASSERT_TRUE(view->clickAndWait(u("#btnStepBack")));
    const QString said = QuietDialogs::shownTexts().last();
    EXPECT_TRUE(said.startsWith(u("回退失败：")) && said.contains(u("没有可回退的上一步"))) << said.toStdString();
    EXPECT_FALSE(QuietDialogs::shownTexts().contains(u("回退成功！")));
    EXPECT_EQ(u("0"), status(kCpp, u("高峰")));
    EXPECT_EQ(
        1, client.serverValue(u("SELECT count(*) FROM applicant_log WHERE applicant_id = ?"), {application}).toInt());

    // With another who can: that one goes back, the one who cannot is
    // named with the reason.
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    const QStringList names = view->texts(u("#list tr.row .card .name"));
    ASSERT_TRUE(names.contains(u("李娜")));
    for (const QString& name : {u("高峰"), u("李娜")}) {
        const QString rowSelector = u("#list tr.row:nth-child(%1)").arg(names.indexOf(name) + 1);
        if (!view->js(u("document.querySelector('%1 td.check input').checked").arg(rowSelector)).toBool()) {
            ASSERT_TRUE(tick(rowSelector));
        }
    }
    ASSERT_TRUE(view->clickAndWait(u("#btnStepBack")));
    const QString both = QuietDialogs::shownTexts().last();
    EXPECT_TRUE(both.startsWith(u("已回退1份简历；以下1份简历未回退：\n高峰："))
                && both.contains(u("没有可回退的上一步")))
        << both.toStdString();
    EXPECT_EQ(u("-1"), status(kCpp, u("李娜")));
    EXPECT_EQ(u("0"), status(kCpp, u("高峰")));
}

// A step back whose answer is lost is read back by the stage on file: gone
// back, it is said done; its read back lost too, it is said unknown, never
// failed, and the list, read again, shows the platform's stage.
TEST_F(PositionManager, AStepBackWhoseAnswerIsLostIsReadBackOrToldUnknown)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("ApplicantResumeService"), relay);
    const struct
    {
        const char* position;
        const char* positionName;
        int drops; // the step's answer, and the read back's
        const char* said;
    } cases[] = {
        {kCpp, "C++开发工程师", 1, "回退成功！"},
        {kJava, "Java开发工程师", 2,
         "平台没有应答，不知道是否已回退；列表显示的是平台现有的状态，再回退一次不会重复。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.positionName);
        const QString candidate =
            client
                .serverValue(u("SELECT r.name FROM applicant a JOIN resume r ON r.id = a.resume_id WHERE "
                               "a.position_id = ? AND a.recruit_status = '0' AND a.del_flag = '0' ORDER BY r.name "
                               "LIMIT 1"),
                             {u(c.position)})
                .toString();
        ASSERT_FALSE(candidate.isEmpty());
        open("releasingPos");
        ASSERT_TRUE(view->click(rowOf(u(c.positionName)) + u(" td:nth-child(6) a")));
        ASSERT_TRUE(onPage(4));
        ASSERT_EQ(0, object()->candidateStage);
        const int row = view->texts(u("#list tr.row .card .name")).indexOf(candidate) + 1;
        ASSERT_GT(row, 0);
        ASSERT_TRUE(tick(u("#list tr.row:nth-child(%1)").arg(row)));
        relay.dropAnswers(c.drops, {"urn:updateBackRecruitStatus\"", "urn:findResumeStatus\""});
        MsgBox::clearShownBoxes();
        MsgBox::queueAnswer(1); // 关闭: the list is read again
        ASSERT_TRUE(view->clickAndWait(u("#btnStepBack")));
        ASSERT_TRUE(view->waitIdle());
        EXPECT_EQ(QStringList{u(c.said)}, QuietDialogs::shownTexts());
        EXPECT_EQ(u("-1"), status(c.position, candidate)) << "the platform took it back once";
        EXPECT_FALSE(view->texts(u("#list tr.row .card .name")).contains(candidate));
    }
    EXPECT_EQ(3, relay.dropped());
}

// Every stage's actions, the export among them, fit one row of the
// toolbar in the main window's first size, beside the count.
TEST_F(PositionManager, EachStagesActionsFitOneRow)
{
    open("releasingPos");
    view->widget()->resize(933, 560);
    ASSERT_TRUE(view->clickAndWait(rowOf(u("C++开发工程师")) + u(" td:nth-child(6) a")));
    ASSERT_TRUE(onPage(4));
    const QString rows = u("(function () { var tops = {}, n = 0, b = document.querySelectorAll('#actions .btn');"
                           "for (var i = 0; i < b.length; ++i) { if (!b[i].offsetWidth) continue;"
                           "var t = Math.round(b[i].getBoundingClientRect().top);"
                           "if (!tops[t]) { tops[t] = 1; ++n; } } return n; })()");
    for (int stage = 0; stage < 5; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_TRUE(view->clickAndWait(u("#stage%1").arg(stage)));
        ASSERT_TRUE(view->waitFor(u("qk.$('stage%1').className == 'on'").arg(stage)));
        EXPECT_TRUE(view->visible(u("#btnExport")));
        EXPECT_EQ(1, view->js(rows).toInt());
        EXPECT_LT(view->js(u("qk.$('summary').offsetHeight")).toInt(), 24);
    }
}

// A position ends at its end date by the platform's clock: on that day it
// is still released; the day after it is among the ended, out of the
// released list and the bench's count, and a friend's position ended so
// is offered for sharing no more.
TEST_F(PositionManager, APositionEndsAtItsEndDate)
{
    const QString cpp = client.serverValue(u("SELECT name FROM position WHERE id = ?"), {u(kCpp)}).toString();
    const QString friendsPosition = u("p0000000-0000-4000-8000-000000000802"); // 陈静's 数据分析师
    const QDate end = QDate::fromString(
        client.serverValue(u("SELECT substr(end_time, 1, 10) FROM position WHERE id = ?"), {u(kCpp)}).toString(),
        u("yyyy-MM-dd"));
    ASSERT_GT(end, QDate::currentDate()) << "the seed's released positions run on";
    ASSERT_TRUE(client.serverExec(u("UPDATE position SET end_time = ? WHERE id = ?"),
                                  {end.toString(u("yyyy-MM-dd 00:00:00")), friendsPosition}));
    const struct
    {
        QDateTime at; // the platform's time
        bool ended;
    } cases[] = {
        {QDateTime(end, QTime(23, 50)), false},
        {QDateTime(end.addDays(1), QTime(0, 10)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.toString().toStdString());
        ASSERT_TRUE(client.moveServerClock(QDateTime::currentDateTime().secsTo(c.at)));
        open("releasingPos");
        EXPECT_EQ(!c.ended, names().contains(cpp)) << names().join(u("|")).toStdString();
        EXPECT_EQ(c.ended ? u("3") : u("1"), state(kCpp));
        EXPECT_EQ(u("1"), state(kJava)); // its end date still to come
        const int released =
            client
                .serverValue(
                    u("SELECT count(*) FROM position WHERE company_id = 'c0000000-0000-4000-8000-000000000001' "
                      "AND state = '1' AND del_flag = '0'"))
                .toInt();
        EXPECT_EQ(released, client.center()->getReleasePositionCount());
        QVector<FriendPositionRecord> offered;
        ASSERT_EQ(0, client.center()->searchFriendPositions(QString(), QString(), QString(), offered));
        EXPECT_EQ(!c.ended, std::any_of(offered.begin(), offered.end(), [&](const FriendPositionRecord& f) {
            return qk::toQString(f.positionVo.id) == friendsPosition;
        }));
        PageView stopped(u("stopPos"));
        ASSERT_TRUE(stopped.waitLoaded());
        ASSERT_TRUE(stopped.waitIdle());
        EXPECT_EQ(c.ended, stopped.texts(u("#list tr.row td:nth-child(2)")).contains(cpp));
    }
}

// A deletion of applicants that did not all go (one moved on meanwhile), or
// a deletion or a move to the candidates whose answer was lost, shows the
// list as the platform holds it then: no row of a resume deleted, none of
// one no longer an applicant.
TEST_F(PositionManager, AnApplicantsChangeNotWhollyDoneOrUnansweredShowsTheListAsThePlatformHoldsIt)
{
    for (const char* r : {"607", "608", "609"})
        ASSERT_TRUE(client.serverExec(
            u("INSERT INTO applicant (id, position_id, resume_id, recruit_status, apply_time, status_time, read_flag) "
              "VALUES (?, ?, ?, '-1', '2024-03-21 10:00:00', '2024-03-21 10:00:00', '0')"),
            {u("y6400000-0000-4000-8000-000000000%1").arg(u(r)), u(kCpp),
             u("r0000000-0000-4000-8000-000000000%1").arg(u(r))}));
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("ApplicantResumeService"), relay);
    open("releasingPos");
    ASSERT_TRUE(view->click(rowOf(u("C++开发工程师")) + u(" td:nth-child(4) a")));
    ASSERT_TRUE(onPage(1));
    const auto shownNames = [&] { return view->texts(u("#list tr.row .card .name")); };
    const int listed = view->count(u("#list tr.row"));
    ASSERT_GE(listed, 4);
    const auto nameAt = [&](int i) { return fromRecordTextToQString(object()->candidates.at(i).jobSeekerVo.name); };

    // Two ticked; the second was made a candidate elsewhere meanwhile.
    const QString deleted = nameAt(0), moved = nameAt(1);
    ASSERT_TRUE(tick(u("#list tr.row:nth-child(1)")));
    ASSERT_TRUE(tick(u("#list tr.row:nth-child(2)")));
    ASSERT_TRUE(
        client.serverExec(u("UPDATE applicant SET recruit_status = '0' WHERE position_id = ? AND resume_id = ?"),
                          {u(kCpp), qk::toQString(object()->candidates.at(1).id)}));
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(view->clickAndWait(u("#btnDelete")));
    EXPECT_EQ(u("删除成功1份,删除失败1份"), QuietDialogs::shownTexts().last());
    EXPECT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length == %1").arg(listed - 2)))
        << shownNames().join(u(",")).toStdString();
    EXPECT_FALSE(shownNames().contains(deleted));
    EXPECT_FALSE(shownNames().contains(moved));

    // The answer lost after the platform deleted it: unknown, and the list
    // shows it gone.
    const QString gone = nameAt(0);
    view->js(u("view.table.checkAll(false)"));
    ASSERT_TRUE(tick(u("#list tr.row:nth-child(1)")));
    relay.dropAnswers(1, {"urn:deleteApplicantResume\""});
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(view->clickAndWait(u("#btnDelete")));
    EXPECT_EQ(u("平台没有应答，不知道是否已完成；请稍后查看，再做一次不会重复。"), QuietDialogs::shownTexts().last());
    EXPECT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length == %1").arg(listed - 3)))
        << shownNames().join(u(",")).toStdString();
    EXPECT_FALSE(shownNames().contains(gone));
    EXPECT_EQ(1, relay.dropped());

    // Made a candidate, the answer lost: the applicants read again.
    const QString moved2 = nameAt(0);
    view->js(u("view.table.checkAll(false)"));
    ASSERT_TRUE(tick(u("#list tr.row:nth-child(1)")));
    relay.dropAnswers(1, {"urn:setToARPositionCandidate\""});
    ASSERT_TRUE(view->clickAndWait(u("#btnCandidate")));
    EXPECT_TRUE(QuietDialogs::shownTexts().last().startsWith(u("平台没有应答，不知道是否已设置")))
        << QuietDialogs::shownTexts().last().toStdString();
    EXPECT_EQ(u("0"), status(kCpp, moved2));
    EXPECT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length == %1").arg(listed - 4)))
        << shownNames().join(u(",")).toStdString();
    EXPECT_FALSE(shownNames().contains(moved2));
    EXPECT_EQ(2, relay.dropped());
}

// An interview notice whose outcome stayed unknown lands after all: the
// list is read again when its dialog closes, so it shows the interview time
// the notice set, not the time from before.
TEST_F(PositionManager, AnInterviewNoticeOfUnknownOutcomeReadsTheListAgain)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("ApplicantResumeService"), relay);
    open("releasingPos");
    ASSERT_TRUE(view->click(rowOf(u("C++开发工程师")) + u(" td:nth-child(7) a")));
    ASSERT_TRUE(onPage(4));
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    ASSERT_TRUE(tick(u("#list tr.row:nth-child(1)")));
    const QString resume = qk::toQString(object()->candidates.at(0).id);
    const QString day = QDate::currentDate().addDays(12).toString(u("yyyy-MM-dd"));
    const auto storedNotices = [&] {
        return client
            .serverValue(u("SELECT count(*) FROM applicant_notice WHERE position_id = ? AND resume_id = ? AND "
                           "office_time LIKE ?"),
                         {u(kCpp), resume, day + u("%")})
            .toInt();
    };
    QString said;
    {
        const ShortAnswerWait quick{2};
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            PageView notice(dlg->widget());
            ASSERT_TRUE(notice.waitLoaded());
            ASSERT_TRUE(notice.type(u("#date"), day));
            ASSERT_TRUE(notice.type(u("#time"), u("9:05")));
            relay.holdRequests(1, {"urn:sendTheInterviewInform\""});
            ASSERT_TRUE(notice.click(u("#btnSend")));
            ASSERT_TRUE(waitUntil([&] { return !dlg->pageObject<Obj_Base>()->actionRunning(); }, 60000));
            said = QuietDialogs::shownTexts().last();
            // It reaches the platform before the dialog is closed.
            relay.releaseHeld();
            ASSERT_TRUE(waitUntil([&] { return storedNotices() == 1; }, 30000));
            dlg->OnClose();
        });
        ASSERT_TRUE(view->clickAndWait(u("#btnInterview")));
    }
    EXPECT_TRUE(said.startsWith(u("平台仍没有应答，不知道是否已发送"))) << said.toStdString();
    EXPECT_TRUE(view->waitFor(u("document.getElementById('list').textContent.indexOf('%1 09:05') >= 0").arg(day)))
        << view->text(u("#list")).toStdString();
}

// A pushed resume's deletion whose answer was lost after the platform made
// it: said unknown, and the pushed list shows it gone.
TEST_F(PositionManager, APushedResumesDeletionWhoseAnswerIsLostReadsTheListAgain)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("PushPositionsService"), relay);
    open("releasingPos");
    ASSERT_TRUE(view->click(rowOf(u("C++开发工程师")) + u(" td:nth-child(5) a")));
    ASSERT_TRUE(onPage(3));
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    const int listed = view->count(u("#list tr.row"));
    ASSERT_TRUE(tick(u("#list tr.row:nth-child(1)")));
    relay.dropAnswers(1, {"urn:deletePushResume\""});
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(view->clickAndWait(u("#btnDelete")));
    EXPECT_TRUE(QuietDialogs::shownTexts().last().startsWith(u("平台没有应答，不知道是否已删除")))
        << QuietDialogs::shownTexts().last().toStdString();
    EXPECT_EQ(1, relay.dropped());
    EXPECT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length == %1").arg(listed - 1)));
}
