// The talent pool's other tab views, logged in as hr_demo against the
// stand-in server: the shareable pool ("rsmShare"), the statistics
// ("talentStockRsmCount") and the refreshable resumes ("rsmCanRefresh").
#include "tests/pages/PageHarness.h"
#include "tests/pages/talentpool/PoolOnPlatform.h"

#include "app/framework/AppContext.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/talentpool/Obj_TalentStock_CanRefresh.h"
#include "pages/talentpool/Obj_TalentStock_RsmCount.h"
#include "pages/talentpool/Obj_TalentStock_Share.h"
#include "pages/PageFactory.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
const char* const kHr = "h0000000-0000-4000-8000-000000000001";
const char* const kTop = "k0000000-0000-4000-8000-000000000001";   // 我的人才库
const char* const kSales = "k0000000-0000-4000-8000-000000000003"; // 销售 (> 华南区)

QString node(const char* id)
{
    return u("#tree .node[data-id='%1']").arg(QLatin1String(id));
}

class PoolViews : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    // Opens a tab view and waits for its first data.
    std::unique_ptr<PageView> open(const char* key, const char* ready)
    {
        std::unique_ptr<PageView> view(new PageView(u(key)));
        EXPECT_TRUE(view->waitLoaded());
        EXPECT_TRUE(view->waitFor(u(ready)));
        EXPECT_TRUE(view->waitIdle());
        return view;
    }
    // Pool resumes the user has not shared yet.
    int shareable() const
    {
        const QStringList shared = client.serverColumn(
            u("SELECT resume_id FROM shared_resume WHERE hr_id = ? UNION SELECT x.resume_id FROM share_message_resume x "
              "JOIN share_message s ON s.id = x.msg_id WHERE s.send_hr_id = ? AND s.del_flag = '0'"),
            {u(kHr), u(kHr)});
        int n = 0;
        for (const QString& id :
             client.localColumn(u("SELECT DISTINCT res_id FROM HR_Talent_Pool_Resume WHERE del_flag = '0'")))
            n += shared.contains(id) ? 0 : 1;
        return n;
    }
    int poolSize() const
    {
        return client.localValue(u("SELECT COUNT(DISTINCT res_id) FROM HR_Talent_Pool_Resume WHERE del_flag = '0'"))
            .toInt();
    }

    QuietDialogs quiet;
    OnlineClient client;
};
} // namespace

TEST_F(PoolViews, ShareablePoolSharesTheTickedResumes)
{
    auto share = open("rsmShare", "document.querySelectorAll('#tree .node').length > 0");
    auto* obj = share->object<Obj_TalentStock_Share>();
    // The top catalogue alone at first; with its sub-catalogues the whole pool.
    EXPECT_EQ(QVector<QString>{u(kTop)}, obj->selectedCatalogIds);
    EXPECT_FALSE(obj->includeSubCatalogs);
    ASSERT_TRUE(share->click(u("#withSub")));
    ASSERT_TRUE(share->waitIdle());
    const int before = shareable();
    EXPECT_EQ(u("共 %1 份可共享的简历").arg(before), share->text(u("#summary")));
    EXPECT_EQ(10, share->count(u("#list tr.row")));
    EXPECT_EQ(u("华倩<img src=x onerror=\"window.hacked=1\">"), share->text(u("#list tr.row td:nth-child(2)")));

    // Nothing ticked: the page says so.
    ASSERT_TRUE(share->click(u("#btnShare")));
    EXPECT_EQ(QStringList{u("请选择所需共享的简历!")}, QuietDialogs::shownTexts());

    // Two rows shared in one request; the message counts what the service
    // took, and what it took leaves the list.
    ASSERT_TRUE(share->click(u("#list tr.row:nth-child(2) td.check input")));
    ASSERT_TRUE(share->click(u("#list tr.row:nth-child(4) td.check input")));
    const QString ids = QString::fromStdString(obj->resumeList.at(1).id + ";" + obj->resumeList.at(3).id);
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(share->click(u("#btnShare")));
    ASSERT_TRUE(share->waitIdle());
    const int taken = client
                          .serverValue(u("SELECT COUNT(*) FROM shared_resume WHERE hr_id = ? AND resume_id IN (?, ?)"),
                                       {u(kHr), ids.section(u(";"), 0, 0), ids.section(u(";"), 1, 1)})
                          .toInt();
    const QString expected =
        taken == 2 ? u("共享成功!")
                   : u("共享2份简历,成功%1份,失败%2份!\n可能您共享的简历是别人共享过的简历!").arg(taken).arg(2 - taken);
    EXPECT_EQ(QStringList{expected}, QuietDialogs::shownTexts());
    EXPECT_EQ(u("共 %1 份可共享的简历").arg(shareable()), share->text(u("#summary")));
    EXPECT_EQ(before - taken, shareable());
    EXPECT_TRUE(share->js(u("typeof window.hacked === 'undefined'")).toBool());

    // The answer lost after the platform took it: unknown, not "成功0份",
    // and the list read again leaves it out.
    const QString endpoint = client.center()->config().getValue(u("ShareResumeService"));
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("ShareResumeService"), relay);
    relay.dropAnswers(1, {"urn:shareResumes\""});
    ASSERT_TRUE(share->click(u("#list tr.row:nth-child(1) td.check input")));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(share->click(u("#btnShare")));
    ASSERT_TRUE(waitUntil([&] { return relay.dropped() == 1; }));
    ASSERT_TRUE(share->waitIdle());
    EXPECT_EQ(QStringList{u("平台没有应答，不知道是否已共享；请查看刷新后的列表，再共享一次不会重复。")},
              QuietDialogs::shownTexts());
    EXPECT_EQ(before - taken - 1, shareable()) << "the platform took it";
    EXPECT_TRUE(share->waitFor(
        u("document.getElementById('summary').textContent == '共 %1 份可共享的简历'").arg(before - taken - 1)));

    // No platform to go to: nothing was asked, so no resume was found
    // shared by others.
    client.center()->config().setValue(u("ShareResumeService"), endpoint);
    client.stopServer();
    ASSERT_TRUE(share->click(u("#list tr.row:nth-child(1) td.check input")));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(share->click(u("#btnShare")));
    ASSERT_TRUE(share->waitIdle());
    EXPECT_EQ(u("共享失败：暂时无法连接平台，请稍后再试!"), QuietDialogs::shownTexts().value(0));
}

TEST_F(PoolViews, ShareablePoolKeepsItsOwnCataloguesAndSearch)
{
    auto share = open("rsmShare", "document.querySelectorAll('#tree .node').length > 0");
    // A catalogue made and named here; any name but an empty one is kept,
    // markup as text.
    ASSERT_TRUE(share->click(node(kSales)));
    ASSERT_TRUE(share->waitIdle());
    ASSERT_TRUE(share->click(u("#btnNewDir")));
    ASSERT_TRUE(share->type(u("#tree input.rename"), u("<b>猎头</b>")));
    share->press(Qt::Key_Return);
    ASSERT_TRUE(share->waitIdle());
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty()) << "no tip and no message here";
    const QString id = client
                           .serverValue(u("SELECT id FROM talent_catalog WHERE parent_id = ? AND name = ?"),
                                        {u(kSales), u("<b>猎头</b>")})
                           .toString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(u("<b>猎头</b>"), share->text(node(qPrintable(id)) + u(" .label")));
    ASSERT_TRUE(share->click(u("#btnRenameDir")));
    ASSERT_TRUE(share->type(u("#tree input.rename"), u("")));
    share->press(Qt::Key_Return);
    EXPECT_EQ(u("<b>猎头</b>"), share->text(node(qPrintable(id)) + u(" .label")));

    // The advanced search page is the talent pool's; its code lists come.
    ASSERT_TRUE(share->click(node(kTop)));
    ASSERT_TRUE(share->click(u("#withSub")));
    ASSERT_TRUE(share->waitIdle());
    ASSERT_TRUE(share->click(u("#btnAdvanced")));
    ASSERT_TRUE(share->waitLoaded());
    ASSERT_TRUE(share->waitFor(u("document.getElementById('hopeSalary').options.length > 1")));
    ASSERT_TRUE(share->choose(u("#gender"), u("1")));
    ASSERT_TRUE(share->click(u("#btnSearch")));
    ASSERT_TRUE(share->waitIdle());
    const QStringList genders = share->texts(u("#list tr.row td:nth-child(3)"));
    ASSERT_FALSE(genders.isEmpty());
    for (const QString& g : genders)
        EXPECT_EQ(u("男"), g);
}

// Maximised on its last page (pages of fifteen), the shareable pool shows
// the page that holds the rows shown, not an empty one past the end.
TEST_F(PoolViews, ShareablePoolKeepsALaterPagesRowsInViewWhenMaximised)
{
    auto share = open("rsmShare", "document.querySelectorAll('#tree .node').length > 0");
    auto* obj = share->object<Obj_TalentStock_Share>();
    ASSERT_TRUE(share->click(u("#withSub")));
    ASSERT_TRUE(share->waitIdle());
    const int total = shareable();
    ASSERT_GT(total, 20) << "three pages of ten at least";
    const auto pages = [total](int size) { return (total + size - 1) / size; };
    ASSERT_TRUE(share->click(u("#pager .last")));
    const QString last = u("%1 / %1 页").arg(pages(10));
    ASSERT_TRUE(share->waitFor(u("document.querySelector('#pager .at').textContent == '%1'").arg(last)));
    ASSERT_TRUE(share->waitIdle());
    std::string first = obj->resumeList.value(0).id;
    ASSERT_FALSE(first.empty());
    int row = (pages(10) - 1) * 10; // the first row shown, from 0

    struct Restore
    {
        ~Restore() { AppContext::instance().maximized = false; }
    } restore;
    const struct
    {
        bool maximized;
        int size;
    } steps[] = {{true, 15}, {false, 10}};
    for (const auto& step : steps) {
        AppContext::instance().maximized = step.maximized;
        AppContext::instance().notifyPageObjects(NoticeWindowResized, nullptr);
        const int at = row / step.size + 1;
        const QString pager = u("%1 / %2 页").arg(at).arg(pages(step.size));
        EXPECT_TRUE(share->waitFor(u("document.querySelector('#pager .at').textContent == '%1'").arg(pager)))
            << pager.toStdString() << ", shows " << share->text(u("#pager .at")).toStdString();
        ASSERT_TRUE(share->waitIdle());
        EXPECT_EQ(first, obj->resumeList.value(row - (at - 1) * step.size).id) << step.size;
        // The page shown holds the first row of the one before.
        first = obj->resumeList.value(0).id;
        row = (at - 1) * step.size;
    }
}

TEST_F(PoolViews, StatisticsCountTheChosenCatalogues)
{
    auto stats = open("talentStockRsmCount", "document.querySelectorAll('#stats .row').length > 0");
    auto* obj = stats->object<Obj_TalentStock_RsmCount>();
    // The whole pool by source at first.
    EXPECT_TRUE(obj->includeSubCatalogs);
    EXPECT_EQ(u(kTop), obj->currentCatalogId);
    const int all = poolSize();
    EXPECT_EQ(u("共 %1 份简历").arg(all), stats->text(u("#total")));
    const QStringList sources = stats->texts(u("#stats .name"));
    for (const char* name : {"手工录入", "文件导入", "招聘网站下载", "平台投递", "好友分享"})
        EXPECT_TRUE(sources.contains(u(name))) << name;
    double percent = 0;
    int counted = 0;
    for (const QString& n : stats->texts(u("#stats .num"))) {
        counted += n.section(u(" "), 0, 0).toInt();
        percent += n.section(u("("), 1).section(u("%"), 0, 0).toDouble();
    }
    EXPECT_EQ(all, counted);
    EXPECT_NEAR(100.0, percent, 0.05);

    // Education, then the sales catalogues alone; the source text is not
    // sent again.
    stats->js(u("window.sent = []; ['setSourceFormStatic', 'setEducationStatic', 'setWorklongStatic']"
                ".forEach(function (f) { var g = window[f]; window[f] = function (t) { sent.push(f); g(t); }; });"));
    ASSERT_TRUE(stats->click(u("#byEducation")));
    ASSERT_TRUE(stats->waitIdle());
    EXPECT_EQ(QStringList{u("setEducationStatic")}, stats->js(u("window.sent")).toStringList());
    EXPECT_TRUE(stats->texts(u("#stats .name")).contains(u("本科")));
    ASSERT_TRUE(stats->click(node(kSales)));
    ASSERT_TRUE(stats->waitIdle());
    const int sales =
        client
            .localValue(u("SELECT COUNT(DISTINCT res_id) FROM HR_Talent_Pool_Resume WHERE del_flag = '0' AND tc_id IN "
                          "(?, 'k5000000-0000-4000-8000-000000000004')"),
                        {u(kSales)})
            .toInt();
    EXPECT_EQ(u("共 %1 份简历").arg(sales), stats->text(u("#total")));
    ASSERT_TRUE(stats->click(u("#withSub")));
    ASSERT_TRUE(stats->waitIdle());
    EXPECT_EQ(QVector<QString>{u(kSales)}, obj->selectedCatalogIds);

    // The same catalogue again starts no count; an empty catalogue says so.
    ASSERT_TRUE(stats->click(node(kSales)));
    EXPECT_FALSE(obj->isRunning());
    ASSERT_TRUE(stats->click(node("k5000000-0000-4000-8000-000000000007")));
    ASSERT_TRUE(stats->waitIdle());
    EXPECT_EQ(u("所选目录中没有简历"), stats->text(u("#stats")));
    EXPECT_EQ(u("共 0 份简历"), stats->text(u("#total")));
}

TEST_F(PoolViews, TheThreeStatisticsCountTheResumesOfTheCatalogueEachOnce)
{
    // Each group as the records give it: the catalogue's live resumes, each
    // once; work years as years into the range of the greatest code not
    // above them; what names no code is "其他".
    const QString counted = u("SELECT id, work_long, source_from, (SELECT MAX(education) FROM "
                              "JS_Educational_Experience e WHERE e.res_id = r.id) AS edu FROM JS_Resume r "
                              "WHERE r.del_flag = '0' AND r.state = '1' AND r.id IN (SELECT res_id FROM "
                              "HR_Talent_Pool_Resume WHERE del_flag = '0' AND tc_id IN (%1))");
    const auto expected = [&](const QString& catalogs, const char* column) {
        const QString named =
            QString::fromLatin1(column) == u("work_long")
                ? u("(SELECT name FROM QK_Code WHERE type_code = '2343' AND CAST(code AS INTEGER) <= "
                    "CAST(x.work_long AS INTEGER) AND x.work_long GLOB '[0-9]*' ORDER BY CAST(code AS INTEGER) DESC "
                    "LIMIT 1)")
            : QString::fromLatin1(column) == u("source_from")
                ? u("(SELECT name FROM QK_Code WHERE type_code = '1010' AND code = x.source_from LIMIT 1)")
                : u("(SELECT name FROM QK_Code WHERE type_code = '1012' AND code = x.edu LIMIT 1)");
        QMap<QString, int> groups;
        for (const QString& row : client.localColumn(
                 u("SELECT g || '|' || COUNT(*) FROM (SELECT ifnull(%1, '其他') AS g FROM (%2) x) GROUP BY g")
                     .arg(named, counted.arg(catalogs))))
            groups[row.section(u("|"), 0, 0)] += row.section(u("|"), 1).toInt();
        return groups;
    };
    const auto shown = [](PageView& page) {
        QMap<QString, int> groups;
        const QStringList names = page.texts(u("#stats .name"));
        const QStringList nums = page.texts(u("#stats .num"));
        for (int i = 0; i < names.size() && i < nums.size(); ++i)
            groups[names[i]] += nums[i].section(u(" "), 0, 0).toInt();
        return groups;
    };
    const auto sum = [](const QMap<QString, int>& groups) {
        int n = 0;
        for (int v : groups)
            n += v;
        return n;
    };

    auto stats = open("talentStockRsmCount", "document.querySelectorAll('#stats .row').length > 0");
    // The whole pool, then 销售 with 华南区.
    const struct
    {
        const char* node;
        QString catalogs;
    } choices[] = {
        {nullptr, u("SELECT id FROM HR_Talent_Catalog WHERE del_flag = '0'")},
        {kSales, u("'%1', 'k5000000-0000-4000-8000-000000000004'").arg(u(kSales))},
    };
    for (const auto& choice : choices) {
        if (choice.node) {
            ASSERT_TRUE(stats->click(node(choice.node)));
            ASSERT_TRUE(stats->waitIdle());
        }
        const int resumes = client.localValue(u("SELECT COUNT(*) FROM (%1)").arg(counted.arg(choice.catalogs))).toInt();
        ASSERT_GT(resumes, 0);
        const struct
        {
            const char* button;
            const char* column;
        } kinds[] = {{"#bySource", "source_from"}, {"#byEducation", "edu"}, {"#byWorkYears", "work_long"}};
        for (const auto& kind : kinds) {
            ASSERT_TRUE(stats->click(u(kind.button)));
            ASSERT_TRUE(stats->waitIdle());
            const QMap<QString, int> groups = shown(*stats);
            EXPECT_EQ(expected(choice.catalogs, kind.column), groups) << kind.column;
            EXPECT_EQ(resumes, sum(groups)) << kind.column;
            EXPECT_EQ(u("共 %1 份简历").arg(resumes), stats->text(u("#total"))) << kind.column;
        }
    }
    // The seeded 18 and 20 years are among "10年以上".
    ASSERT_TRUE(stats->click(node(kTop)));
    ASSERT_TRUE(stats->waitIdle());
    ASSERT_TRUE(stats->click(u("#byWorkYears")));
    ASSERT_TRUE(stats->waitIdle());
    const int decade = client
                           .localValue(
                               u("SELECT COUNT(*) FROM (%1) WHERE CAST(work_long AS INTEGER) >= 10")
                                   .arg(counted.arg(u("SELECT id FROM HR_Talent_Catalog WHERE del_flag = '0'"))))
                           .toInt();
    EXPECT_GE(decade, 2);
    EXPECT_EQ(decade, shown(*stats).value(u("10年以上")));
}

TEST_F(PoolViews, StatisticsFollowTheOrderOfTheirCodeLists)
{
    auto stats = open("talentStockRsmCount", "document.querySelectorAll('#stats .row').length > 0");
    const QStringList years{u("无工作经验"), u("1年"), u("2年"), u("3-4年"), u("5-7年"), u("8-9年"), u("10年以上")};
    ASSERT_TRUE(stats->click(u("#byWorkYears")));
    ASSERT_TRUE(stats->waitIdle());
    ASSERT_TRUE(stats->waitFor(u("document.querySelectorAll('#stats .row').length > 1")));
    const QStringList shown = stats->texts(u("#stats .name"));
    EXPECT_TRUE(shown.contains(u("10年以上"))) << shown.join(u(",")).toStdString();
    QStringList inListOrder;
    for (const QString& y : years)
        if (shown.contains(y))
            inListOrder << y;
    EXPECT_EQ(inListOrder, shown);
}

TEST_F(PoolViews, RefreshableResumesAreReplacedByTheirNewerVersions)
{
    auto refresh = open("rsmCanRefresh", "document.querySelectorAll('#list tr.row').length > 0");
    auto* obj = refresh->object<Obj_TalentStock_CanRefresh>();
    ASSERT_EQ(2, refresh->count(u("#list tr.row")));
    EXPECT_EQ((QStringList{u("张伟"), u("李娜")}), refresh->texts(u("#list tr.row .name")));
    const QString first = refresh->text(u("#list tr.row"));
    EXPECT_TRUE(first.contains(u("2016-01-01至今 | 甲公司 | 研发部 | C/C++开发工程师"))) << first.toStdString();
    EXPECT_TRUE(first.contains(u("示例大学 | 本科 | 2008-09-01至2012-07-01"))) << first.toStdString();
    // When the pool's resume was put into the pool.
    EXPECT_EQ(client
                  .serverValue(u("SELECT create_time FROM talent_pool_relation WHERE id = ?"),
                               {u("q0000000-0000-4000-8000-000000000001")})
                  .toString(),
              refresh->js(u("var c=document.querySelectorAll('#list tr.row:first-child td');c[c.length-1].textContent"))
                  .toString());

    // Nothing ticked, then 张伟's newer resume.
    ASSERT_TRUE(refresh->click(u("#btnUpdate")));
    EXPECT_EQ(QStringList{u("请选择需要操作的简历!")}, QuietDialogs::shownTexts());
    MsgBox::clearShownBoxes();
    const QString entry = QString::fromStdString(obj->updatableList.at(0).tprId);
    ASSERT_TRUE(refresh->click(u("#list tr.row:first-child td.check input")));
    ASSERT_TRUE(refresh->clickAndWait(u("#btnUpdate")));
    EXPECT_EQ(QStringList{u("更新成功!")}, QuietDialogs::shownTexts());
    EXPECT_EQ((QStringList{u("李娜")}), refresh->texts(u("#list tr.row .name")));
    EXPECT_EQ(u("r7000000-0000-4000-8000-000000000001"),
              client.localValue(u("SELECT res_id FROM HR_Talent_Pool_Resume WHERE id = ?"), {entry}).toString());
    EXPECT_EQ(
        u("张伟的简历（2024版）"),
        client.localValue(u("SELECT resume_name FROM JS_Resume WHERE id = 'r7000000-0000-4000-8000-000000000001'"))
            .toString());
    EXPECT_EQ(u("1"), client.serverValue(u("SELECT state FROM updatable_resume WHERE tpr_id = ?"), {entry}).toString());

    // With the server gone the update fails and the page stays.
    client.stopServer();
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(refresh->click(u("#list tr.row:first-child td.check input")));
    ASSERT_TRUE(refresh->clickAndWait(u("#btnUpdate")));
    EXPECT_EQ(QStringList{u("更新失败")}, QuietDialogs::shownTexts());
    EXPECT_EQ((QStringList{u("李娜")}), refresh->texts(u("#list tr.row .name")));
}

// An update whose answer is lost after the platform made it is told
// unknown, not failed, and the list read again shows what is left to do.
TEST_F(PoolViews, ARefreshWhoseAnswerIsLostIsToldUnknownAndTheListIsReadAgain)
{
    auto refresh = open("rsmCanRefresh", "document.querySelectorAll('#list tr.row').length > 0");
    auto* obj = refresh->object<Obj_TalentStock_CanRefresh>();
    ASSERT_EQ(2, refresh->count(u("#list tr.row")));
    const QString entry = QString::fromStdString(obj->updatableList.at(0).tprId);
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("UpdatableResumeService"), relay);
    relay.dropAnswers(1, {"urn:updateResume\""});
    ASSERT_TRUE(refresh->click(u("#list tr.row:first-child td.check input")));
    ASSERT_TRUE(refresh->clickAndWait(u("#btnUpdate")));
    ASSERT_TRUE(waitUntil([&] { return relay.dropped() == 1; }));
    ASSERT_TRUE(refresh->waitIdle());
    EXPECT_EQ(QStringList{u("平台没有应答，不知道是否已更新；请查看刷新后的列表，再更新一次不会重复。")},
              QuietDialogs::shownTexts());
    EXPECT_EQ(u("1"), client.serverValue(u("SELECT state FROM updatable_resume WHERE tpr_id = ?"), {entry}).toString());
    EXPECT_TRUE(refresh->waitFor(u("document.querySelectorAll('#list tr.row').length == 1"))) << "read again";
    EXPECT_EQ((QStringList{u("李娜")}), refresh->texts(u("#list tr.row .name")));
}

// The refreshable resumes are the platform's list: offline, or when the
// platform does not answer, the page says why it shows none instead of
// saying that there are none.
TEST_F(PoolViews, RefreshableResumesNotAtHandAreSaidSoNotNone)
{
    const struct
    {
        bool offline; // else online with the platform gone
        const char* pattern;
    } cases[] = {{true, "^离线模式下无法查看可更新的简历，请在线登录后再试。$"},
                 // The cause met is named.
                 {false, "^未能从平台读取可更新的简历\\(.+\\)，请稍后再试。$"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offline ? "offline" : "platform gone");
        if (c.offline)
            client.center()->setLoginMode(LoginModeOffline);
        else
            client.stopServer();
        auto refresh = open("rsmCanRefresh", "document.querySelectorAll('#list tr.empty').length == 1");
        const QString note = refresh->text(u("#list tr.empty"));
        EXPECT_TRUE(QRegularExpression(u(c.pattern)).match(note).hasMatch()) << note.toStdString();
        EXPECT_EQ(QString(), refresh->text(u("#summary")));
        EXPECT_TRUE(refresh->object<Obj_TalentStock_CanRefresh>()->updatableList.isEmpty());
        client.center()->setLoginMode(LoginModeOnline);
    }
}

// A pass that brought the other client's changes (a catalogue made, one
// deleted with its resumes) redraws the open statistics: the tree and the
// count of the whole pool as the store now holds it.
TEST_F(PoolViews, OpenStatisticsFollowThePassThatChangedThePool)
{
    auto stats = open("talentStockRsmCount", "document.querySelectorAll('#stats .row').length > 0");
    const char* const kHunters = "k5000000-0000-4000-8000-000000000008"; // 猎头推荐
    ASSERT_NO_FATAL_FAILURE(deleteCatalogueOnPlatform(client, kHunters));
    const int before = poolSize();
    ASSERT_EQ(0, client.center()->syncUserData(nullptr, nullptr));
    ASSERT_LT(poolSize(), before);
    AppContext::instance().notifyPageObjects(NoticePoolSynchronised, nullptr);
    ASSERT_TRUE(stats->waitFor(u("document.getElementById('total').textContent == '共 %1 份简历'").arg(poolSize())))
        << stats->text(u("#total")).toStdString();
    EXPECT_FALSE(stats->texts(u("#tree .label")).contains(u("猎头推荐")));
}

// The catalogue counted without those below was deleted by a pass: the
// statistics are then the top catalogue's own, as the tree shows it chosen
// and the switch still says, not the whole pool's.
TEST_F(PoolViews, StatisticsOfACatalogueDeletedByAPassAreTheTopOnesAlone)
{
    auto stats = open("talentStockRsmCount", "document.querySelectorAll('#stats .row').length > 0");
    auto* obj = stats->object<Obj_TalentStock_RsmCount>();
    const char* const kHunters = "k5000000-0000-4000-8000-000000000008"; // 猎头推荐
    ASSERT_TRUE(stats->click(u("#withSub")));
    ASSERT_TRUE(stats->waitIdle());
    ASSERT_TRUE(stats->click(node(kHunters)));
    ASSERT_TRUE(stats->waitIdle());
    ASSERT_NO_FATAL_FAILURE(deleteCatalogueOnPlatform(client, kHunters));
    ASSERT_EQ(0, client.center()->syncUserData(nullptr, nullptr));
    AppContext::instance().notifyPageObjects(NoticePoolSynchronised, nullptr);
    ASSERT_TRUE(stats->waitFor(u("document.querySelector(\"%1\") == null").arg(node(kHunters))));
    ASSERT_TRUE(stats->waitIdle());
    const QString shown = stats->text(u("#total"));
    EXPECT_EQ(u(kTop), obj->currentCatalogId);
    EXPECT_FALSE(stats->js(u("document.getElementById('withSub').checked")).toBool());
    EXPECT_EQ(1, stats->count(node(kTop) + u(".selected")));

    // The top one chosen by hand, without those below, counts the same.
    ASSERT_TRUE(stats->click(node(kSales)));
    ASSERT_TRUE(stats->waitIdle());
    ASSERT_TRUE(stats->click(node(kTop)));
    ASSERT_TRUE(stats->waitIdle());
    EXPECT_EQ(QVector<QString>{u(kTop)}, obj->selectedCatalogIds);
    EXPECT_EQ(stats->text(u("#total")), shown);
    EXPECT_NE(u("共 %1 份简历").arg(poolSize()), shown);
}

// A pass's ending with many lines (what met the other client's changes)
// takes the synchronisation box's room once the pass is over, and scrolls:
// every line can be read until the box is closed.
TEST_F(PoolViews, TheSyncBoxGivesAPassEndingItsRoomAndScrolls)
{
    PageView box(u("rsmSync"), QSize(420, 160));
    ASSERT_TRUE(box.waitLoaded());
    QStringList lines{u("同步完成,此次一共同步了0份简历!"), u("有14项改动与平台上的改动相遇:")};
    for (int i = 1; i <= 14; ++i)
        lines << u("简历「第%1份」:此处随目录「甲」删除了它,平台上把它移到了「测试B」;保留了平台上较晚的改动。").arg(i);
    const auto height = [&](const char* what) {
        return box.js(u("document.getElementById('heading').%1").arg(u(what))).toInt();
    };
    box.js(u("setTxt('正在同步', '正在同步简历数据1/5份'); setPercent('40%%');"));
    const int running = height("clientHeight");
    EXPECT_TRUE(box.visible(u("#track")));
    box.js(u("setTxt(%1, ''); setPercent('100%%');").arg(u("'") + lines.join(u("\\n")) + u("'")));
    EXPECT_FALSE(box.visible(u("#track")));
    // One line's height while it runs: the ending shows five at once.
    EXPECT_GE(height("clientHeight"), 5 * running) << running;
    EXPECT_GT(height("scrollHeight"), height("clientHeight"));
    EXPECT_EQ(u("auto"), box.js(u("getComputedStyle(document.getElementById('heading')).overflowY")).toString());
    // The box's bottom holds the heading whole: nothing of it is cut off
    // below the window.
    EXPECT_LE(box.js(u("document.getElementById('heading').getBoundingClientRect().bottom")).toInt(),
              box.js(u("window.innerHeight")).toInt());
}
