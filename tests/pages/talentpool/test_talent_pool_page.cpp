// The talent pool ("talentStock": talentStock.html and poolSearch.html with
// Obj_TalentStock_AllRsm), logged in as hr_demo against the stand-in
// server and driven as a recruiter would.
#include "tests/pages/PageHarness.h"
#include "tests/pages/talentpool/PoolOnPlatform.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "app/framework/FormatStr.h"
#include "app/widgets/NormalButton.h"
#include "app/widgets/SelBox.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/LocalDbOpt.h"
#include "pages/account/Obj_NormalNotify.h"
#include "pages/common/Obj_Normal.h"
#include "pages/positions/Obj_PosSel.h"
#include "pages/positions/Obj_RecruitStatus.h"
#include "pages/sharing/Obj_ShareDialogs.h"
#include "pages/talentpool/Obj_RsmMove.h"
#include "pages/talentpool/Obj_TalentStock_AllRsm.h"
#include "pages/common/ResumeRows.h"
#include "pages/resumes/DetailDialogs.h"
#include "pages/resumes/Obj_RsmShow.h"

#include "app/framework/AppContext.h"
#include "tests/support/DatabaseHolder.h"
#include "tests/support/DelayingProxy.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/TestText.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QWebView>
#include <QFile>
#include <QFileInfo>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
// The resume the one resume window shows ("" without one).
std::string shownResumeId()
{
    HtmlWidgetModelEx* window = resumeDetailWindow();
    auto* show = window ? window->pageObject<Obj_RsmShow>() : nullptr;
    return show ? show->resume.id : std::string();
}
} // namespace

namespace {
const char* const kOwner = "h0000000-0000-4000-8000-000000000001";
const char* const kResearch = "k0000000-0000-4000-8000-000000000002"; // 研发
const char* const kTesting = "k5000000-0000-4000-8000-000000000003";  // 研发 > 测试
const char* const kSpare = "k5000000-0000-4000-8000-000000000007";    // 备用 (empty)
const char* const kCpp = "k5000000-0000-4000-8000-000000000002";      // 研发 > 后端 > C++

// The talent pool as a recruiter opens it: logged in, page 0 with its rows.
class TalentPoolPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        pool.reset(new PageView(u("talentStock")));
        ASSERT_TRUE(pool->waitLoaded());
        ASSERT_TRUE(pool->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
        ASSERT_TRUE(pool->waitIdle());
    }

    Obj_TalentStock_AllRsm* object() const { return pool->object<Obj_TalentStock_AllRsm>(); }
    QStringList names() const { return pool->texts(u("#list tr.row .card .name")); }
    QString node(const char* id) const { return u("#tree .node[data-id='%1']").arg(QLatin1String(id)); }
    // Ticks the rows of the page at these positions (0 = first row shown).
    void tick(std::initializer_list<int> rows)
    {
        for (int r : rows)
            ASSERT_TRUE(pool->click(u("#list tr.row:nth-child(%1) td.check input").arg(r + 1)));
    }
    // Resume ids of the rows at these positions.
    QStringList idsOf(std::initializer_list<int> rows) const
    {
        QStringList ids;
        for (int r : rows)
            ids << QString::fromStdString(object()->resumeList.at(r).id);
        return ids;
    }
    int serverPoolCount(const QString& catalogId) const
    {
        return client
            .serverValue(u("SELECT COUNT(*) FROM talent_pool_relation WHERE catalog_id = ? AND del_flag = '0'"),
                         {catalogId})
            .toInt();
    }

    QuietDialogs quiet;
    OnlineClient client;
    std::unique_ptr<PageView> pool;
};
} // namespace

TEST_F(TalentPoolPage, FirstShowingListsTheWholePoolWithEveryTextAsWritten)
{
    // Every catalogue of the tree, sub-catalogues included, page 1 of 4.
    const QStringList tree = pool->texts(u("#tree .label"));
    for (const char* name :
         {"我的人才库", "研发", "后端", "C++", "测试", "销售", "华南区", "校园招聘", "2024届", "备用", "猎头推荐"})
        EXPECT_TRUE(tree.contains(u(name))) << name;
    EXPECT_TRUE(pool->js(u("document.getElementById('withSub').checked")).toBool());
    EXPECT_EQ(object()->selectedCatalogIds.size(), 11);
    EXPECT_EQ(10, pool->count(u("#list tr.row")));
    EXPECT_EQ(u("共 33 份简历"), pool->text(u("#summary")));
    EXPECT_EQ(u("1 / 4 页"), pool->text(u("#pager .at")));
    EXPECT_FALSE(pool->visible(u("#blank")));

    // The newest entry holds the seeded hostile texts: shown, never run.
    const QString first = u("#list tr.row:first-child");
    EXPECT_EQ(u("华倩<img src=x onerror=\"window.hacked=1\">"), pool->text(first + u(" .name")));
    EXPECT_TRUE(pool->text(first).contains(u("<b onmouseover=\"window.hacked=4\">评语</b> & '引号' \\ 结束")));
    EXPECT_TRUE(pool->text(first).contains(u("云南大学 | 中专 | 人力资源管理 | 2021-09-01至2025-07-01")));
    EXPECT_EQ(u("x\"); window.hacked=2; (\"' 反斜杠\\ 行分隔\u2028结束"),
              pool->js(u("document.querySelector('%1 .lines').title").arg(first)).toString());
    EXPECT_EQ(0, pool->count(u("#list img:not(.head), #list script, #list b")));
    // A part of the last job that is not on file leaves no empty place.
    EXPECT_EQ(u("2019-03-01至今 | 上海某科技公司 | 测试工程师"),
              pool->js(u("qk.workText({ work: '2019-03-01至今|上海某科技公司||测试工程师' })")).toString());
    EXPECT_FALSE(pool->text(u("#list")).contains(u("|  |")));

    // The last page numbers on across pages.
    ASSERT_TRUE(pool->click(u("#pager .last")));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(u("4 / 4 页"), pool->text(u("#pager .at")));
    EXPECT_EQ(3, pool->count(u("#list tr.row")));
    EXPECT_EQ(u("31"), pool->js(u("document.querySelector('#list tr.row').getAttribute('data-no')")).toString());

    // The senior with a hostile department, his lasting job and his comment.
    ASSERT_TRUE(pool->type(u("#keyword"), u("金波")));
    ASSERT_TRUE(pool->click(u("#btnSearch")));
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_EQ(1, pool->count(u("#list tr.row")));
    const QString row = pool->text(u("#list tr.row"));
    EXPECT_TRUE(
        row.contains(u("2004-07-01至今 | 酉科技 | 研发'中心\"</td><script>window.hacked=3</script>\\ | 软件架构师")))
        << row.toStdString();
    EXPECT_TRUE(row.contains(u("管理经验丰富，考虑 \"技术总监\" 岗。"))) << row.toStdString();
    EXPECT_TRUE(pool->js(u("typeof window.hacked === 'undefined'")).toBool());
}

TEST_F(TalentPoolPage, TheCommentColumnShowsTheNewestComment)
{
    // 赵敏 has two comments; the list shows the later one, whatever order
    // the platform sends them in.
    const QString zhao = u("r5000000-0000-4000-8000-000000000001");
    const QString newest = client
                               .serverValue(
                                   u("SELECT content FROM resume_comment WHERE resume_id = ? AND del_flag = '0' "
                                     "ORDER BY comment_time DESC LIMIT 1"),
                                   {zhao})
                               .toString();
    ASSERT_TRUE(newest.startsWith(u("二面"))) << newest.toStdString();
    ASSERT_TRUE(pool->type(u("#keyword"), u("赵敏")));
    ASSERT_TRUE(pool->click(u("#btnSearch")));
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_EQ(1, pool->count(u("#list tr.row")));
    EXPECT_TRUE(pool->text(u("#list tr.row")).contains(newest)) << pool->text(u("#list tr.row")).toStdString();
    EXPECT_FALSE(pool->text(u("#list tr.row")).contains(u("技术扎实，沟通顺畅。")));
}

TEST_F(TalentPoolPage, AnEvaluationSavedInTheResumeWindowShowsInItsRowAtOnce)
{
    ASSERT_TRUE(pool->type(u("#keyword"), u("赵敏")));
    ASSERT_TRUE(pool->click(u("#btnSearch")));
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_EQ(1, pool->count(u("#list tr.row")));
    ASSERT_TRUE(pool->click(u("#list tr.row a.name")));
    ASSERT_NE(nullptr, resumeDetailWindow());
    {
        PageView detail(resumeDetailWindow()->widget());
        ASSERT_TRUE(detail.waitLoaded());
        ASSERT_TRUE(detail.waitFor(u("document.getElementById('name').textContent != ''")));
        ASSERT_TRUE(detail.waitIdle());
        ASSERT_TRUE(detail.type(u("#evalContent"), u("三面通过，待定薪资")));
        ASSERT_TRUE(detail.clickAndWait(u("#btnEval")));
        EXPECT_EQ(u("保存成功!"), QuietDialogs::shownTexts().last());
    }
    // The list behind the window shows it without choosing anything again.
    EXPECT_TRUE(pool->waitFor(u("document.querySelector('#list tr.row').textContent.indexOf('三面通过') >= 0")))
        << pool->text(u("#list tr.row")).toStdString();
    resumeDetailWindow()->OnClose();
}

TEST_F(TalentPoolPage, KeywordAndFilterSearches)
{
    // A keyword narrows the whole pool; page 1 of the result.
    ASSERT_TRUE(pool->type(u("#keyword"), u("销售")));
    ASSERT_TRUE(pool->click(u("#btnSearch")));
    ASSERT_TRUE(pool->waitIdle());
    const QStringList sales = names();
    EXPECT_GE(sales.size(), 5);
    EXPECT_TRUE(sales.contains(u("韩勇")));
    EXPECT_FALSE(sales.contains(u("赵敏")));
    EXPECT_EQ(u("销售"), QString::fromStdString(object()->searchCondition.keyWord));

    // The filter: master and above, any age; the keyword field stays in.
    ASSERT_TRUE(pool->click(u("#btnFilter")));
    ASSERT_TRUE(pool->choose(u("#education"), u("6")));
    ASSERT_TRUE(pool->click(u("#withHigher")));
    ASSERT_TRUE(pool->click(u("#btnFilterSearch")));
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_FALSE(object()->resumeList.isEmpty());
    for (const ResumeRecord& r : object()->resumeList)
        EXPECT_GE(std::stoi(highestEducation(r).education), 6) << r.id;

    // Wrong input is refused with a message and searches nothing.
    const QStringList before = names();
    struct Case
    {
        const char* field;
        const char* text;
        const char* message;
    };
    for (const Case& c : {Case{"#ageMin", "abc", "年龄请填写整数"}, Case{"#dateFrom", "2024/3/1", "收藏日期请按"},
                          Case{"#ageMin", "40", "年龄范围输入有误!"}}) {
        MsgBox::clearShownBoxes();
        ASSERT_TRUE(pool->type(u("#ageMin"), u("")));
        ASSERT_TRUE(pool->type(u("#dateFrom"), u("")));
        ASSERT_TRUE(pool->type(u("#ageMax"), u("30")));
        ASSERT_TRUE(pool->type(u(c.field), u(c.text)));
        ASSERT_TRUE(pool->click(u("#btnFilterSearch")));
        ASSERT_TRUE(pool->waitIdle());
        ASSERT_EQ(1, QuietDialogs::shownTexts().size()) << c.field;
        EXPECT_TRUE(QuietDialogs::shownTexts().first().startsWith(u(c.message))) << c.field;
        EXPECT_EQ(before, names());
    }

    // A keyword search starts from a clean compact condition.
    ASSERT_TRUE(pool->type(u("#keyword"), u("")));
    ASSERT_TRUE(pool->click(u("#btnSearch")));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(u("共 33 份简历"), pool->text(u("#summary")));
    EXPECT_EQ("0", object()->searchCondition.education);
}

TEST_F(TalentPoolPage, AdvancedSearchRunsOnTheListPage)
{
    // Advanced fields sent while the list page is shown change nothing.
    object()->supersearch(u("1"), u("8"), u("1"), u("1"), u("2"), u("0"), u("20"), u("30"), u(""), u(""));
    EXPECT_EQ("0", object()->advancedCondition.hasComment);

    ASSERT_TRUE(pool->click(u("#btnAdvanced")));
    ASSERT_TRUE(pool->waitLoaded());
    EXPECT_EQ(1, pool->widget()->currentPage);
    ASSERT_TRUE(pool->waitFor(u("document.getElementById('education').options.length > 1")));
    ASSERT_TRUE(pool->choose(u("#gender"), u("2")));
    ASSERT_TRUE(pool->type(u("#ageMax"), u("30")));
    ASSERT_TRUE(pool->click(u("#btnSearch")));
    ASSERT_EQ(0, pool->widget()->currentPage);
    ASSERT_TRUE(pool->waitIdle());
    for (const QString& g : pool->texts(u("#list tr.row .facts span:first-child")))
        EXPECT_EQ(u("女"), g);
    EXPECT_GT(pool->count(u("#list tr.row")), 0);
    EXPECT_EQ("2", object()->searchCondition.gender);
    EXPECT_EQ(30, object()->searchCondition.ageMax);

    // Back on the form: a reversed range stays there with its message.
    ASSERT_TRUE(pool->click(u("#btnAdvanced")));
    ASSERT_TRUE(pool->waitLoaded());
    ASSERT_TRUE(pool->type(u("#ageMin"), u("35")));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(pool->click(u("#btnSearch")));
    EXPECT_EQ(QStringList{u("年龄范围输入有误!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(1, pool->widget()->currentPage);
    ASSERT_TRUE(pool->click(u("#btnBack")));
    EXPECT_EQ(0, pool->widget()->currentPage);
}

TEST_F(TalentPoolPage, AProvinceFindsTheResumesOfItsCitiesAndTheListSaysItIsFiltered)
{
    EXPECT_FALSE(pool->visible(u("#searchNote")));
    ASSERT_TRUE(pool->click(u("#btnAdvanced")));
    ASSERT_TRUE(pool->waitLoaded());
    // 广东 in the district picker.
    SelBox::Seam::queueAction([](SelBox* box) {
        box->grab();
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->itemRect(u("440000")).center());
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(pool->click(u("#nowAddress")));
    EXPECT_EQ("440000", object()->advancedCondition.nowAddress);
    ASSERT_TRUE(pool->click(u("#btnSearch")));
    ASSERT_EQ(0, pool->widget()->currentPage);
    ASSERT_TRUE(pool->waitIdle());

    // Every resume of the pool living in 广州, 深圳 or 东莞, and only those.
    const int inGuangdong = client
                                .localValue(
                                    u("SELECT COUNT(DISTINCT p.res_id) FROM HR_Talent_Pool_Resume p "
                                      "JOIN JS_Resume r ON r.id = p.res_id JOIN JS_Job_Seeker j ON j.id = r.js_id "
                                      "WHERE p.del_flag = '0' AND j.now_address IN ('440100', '440300', '441900')"))
                                .toInt();
    ASSERT_GT(inGuangdong, 2);
    EXPECT_EQ(u("共 %1 条").arg(inGuangdong), pool->text(u("#pager .total")));
    for (const ResumeRecord& r : object()->resumeList)
        EXPECT_TRUE(QString::fromStdString(r.jobSeekerVo.nowAddress).startsWith(u("44"))) << r.jobSeekerVo.nowAddress;
    // The list says it shows an advanced search, until another search.
    EXPECT_TRUE(pool->visible(u("#searchNote")));
    ASSERT_TRUE(pool->click(u("#btnSearch")));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_FALSE(pool->visible(u("#searchNote")));
}

// The wishes the advanced form picks (keys of the client's lists) find the
// pool's resumes that hold them: the seed keeps them in that form.
TEST_F(TalentPoolPage, WishedIndustryPositionAndPlaceFindTheResumesThatHoldThem)
{
    struct Case
    {
        const char* id;
        const char* code;
        const char* column; // of the local resume
    };
    const Case cases[] = {
        {"expectIndustry", "5001:101", "expect_industry"},    // 计算机软件
        {"expectPosition", "510330:3001", "expect_position"}, // 销售代表
        {"expectDistrict", "440100", "expect_workArea"},      // 广州
    };
    for (const Case& c : cases) {
        QStringList expected = client
                                   .localValue(u("SELECT group_concat(j.name, '|') FROM JS_Resume r "
                                                 "JOIN JS_Job_Seeker j ON j.id = r.js_id WHERE r.id IN "
                                                 "(SELECT res_id FROM HR_Talent_Pool_Resume WHERE del_flag = '0') "
                                                 "AND (';' || r.%1 || ';') LIKE ?")
                                                   .arg(u(c.column)),
                                               {u("%;%1;%").arg(u(c.code))})
                                   .toString()
                                   .split(u("|"), Qt::SkipEmptyParts);
        ASSERT_GT(expected.size(), 1) << c.id << ": the pool holds it";
        ASSERT_TRUE(pool->click(u("#btnAdvanced")));
        ASSERT_TRUE(pool->waitLoaded());
        ASSERT_TRUE(pool->waitFor(u("document.getElementById('education').options.length > 1")));
        const QString code = u(c.code);
        SelBox::Seam::queueAction([code](SelBox* box) {
            box->preselect(code);
            QTest::mouseClick(box->okButton(), Qt::LeftButton);
        });
        ASSERT_TRUE(pool->click(u("#") + u(c.id))) << c.id;
        SelBox::Seam::clearQueue();
        ASSERT_TRUE(pool->click(u("#btnSearch")));
        ASSERT_EQ(0, pool->widget()->currentPage);
        ASSERT_TRUE(pool->waitIdle());
        QStringList found = names();
        found.sort();
        expected.sort();
        EXPECT_EQ(expected, found) << c.id;
        // Back to the form, emptied for the next wish.
        ASSERT_TRUE(pool->click(u("#btnAdvanced")));
        ASSERT_TRUE(pool->waitLoaded());
        ASSERT_TRUE(pool->click(u("#btnReset")));
        ASSERT_TRUE(pool->click(u("#btnBack")));
        ASSERT_TRUE(pool->waitIdle());
    }
}

// The filter's two pickers (the list's search-form pickers): the codes
// picked go with the next search, which finds the resumes that hold them
// (销售代表 in any post, living in 广东), and show as names; emptying the
// filter forgets them.
TEST_F(TalentPoolPage, TheFiltersPickersGoWithTheNextSearch)
{
    struct Case
    {
        const char* id;
        const char* code;
        std::string SearcherConditionRecord::*field;
    };
    const Case cases[] = {
        {"nowAddress", "440000", &SearcherConditionRecord::nowAddress},
        {"position", "510330:3001", &SearcherConditionRecord::position},
    };
    ASSERT_TRUE(pool->click(u("#btnFilter")));
    for (const Case& c : cases) {
        const QString code = u(c.code);
        SelBox::Seam::queueAction([code](SelBox* box) {
            box->preselect(code);
            QTest::mouseClick(box->okButton(), Qt::LeftButton);
        });
        ASSERT_TRUE(pool->click(u("#") + u(c.id))) << c.id;
        EXPECT_EQ(0, SelBox::Seam::pending()) << c.id << ": no picker opened";
        SelBox::Seam::clearQueue();
    }
    EXPECT_EQ(u("广东"), pool->js(u("qk.$('nowAddress').value")).toString());
    EXPECT_EQ(u("销售代表"), pool->js(u("qk.$('position').value")).toString());
    ASSERT_TRUE(pool->click(u("#btnFilterSearch")));
    ASSERT_TRUE(pool->waitIdle());
    for (const Case& c : cases)
        EXPECT_EQ(c.code, object()->searchCondition.*(c.field)) << c.id;
    QStringList found = names();
    found.sort();
    EXPECT_EQ(found, (QStringList{u("刘洋"), u("朱斌")}));
    EXPECT_EQ(u("共 2 份简历"), pool->text(u("#summary")));

    ASSERT_TRUE(pool->click(u("#btnFilterReset")));
    ASSERT_TRUE(pool->waitIdle());
    for (const Case& c : cases) {
        EXPECT_EQ(u(""), pool->js(u("qk.$('%1').value").arg(u(c.id))).toString()) << c.id;
        EXPECT_EQ("", object()->searchCondition.*(c.field)) << c.id;
    }
    EXPECT_EQ(u("共 33 份简历"), pool->text(u("#summary")));
}

TEST_F(TalentPoolPage, CataloguesChooseTheRows)
{
    // 研发 with its sub-catalogues, then without them.
    ASSERT_TRUE(pool->click(node(kResearch)));
    ASSERT_TRUE(pool->waitIdle());
    int withSub = 0;
    for (const char* id : {kResearch, kTesting, kCpp, "k5000000-0000-4000-8000-000000000001"})
        withSub += serverPoolCount(u(id));
    EXPECT_EQ(u("共 %1 份简历").arg(withSub), pool->text(u("#summary")));
    const int direct = serverPoolCount(u(kResearch));
    EXPECT_GT(withSub, direct);
    ASSERT_TRUE(pool->click(u("#withSub")));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(u("共 %1 份简历").arg(direct), pool->text(u("#summary")));

    // The catalogue already chosen loads nothing; an empty one shows so.
    pool->js(u("window.loads = 0; var before = dataLoading; dataLoading = function () { window.loads++; before(); };"));
    ASSERT_TRUE(pool->click(node(kResearch)));
    EXPECT_EQ(0, pool->js(u("window.loads")).toInt());
    ASSERT_TRUE(pool->click(node(kSpare)));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(1, pool->js(u("window.loads")).toInt());
    EXPECT_EQ(u("当前目录下没有符合条件的简历"), pool->text(u("#list tr.empty")));
}

// The list applies the keyword its box shows: a keyword emptied from the
// box after a search lists the whole catalogue chosen next (the one shown
// too), and one typed but not searched applies to the catalogue chosen.
// Each list is the one a new 搜索 of the box as shown gives.
TEST_F(TalentPoolPage, TheListFollowsTheKeywordItsBoxShows)
{
    const char* const top = "k0000000-0000-4000-8000-000000000001";
    const auto setBox = [&](const char* text) {
        pool->js(u("document.getElementById('keyword').value = '%1'").arg(u(text)));
    };
    // The rows and their count as shown, then as a new search gives them.
    int differing = 0;
    const auto followsBox = [&](const char* step) {
        const QString summary = pool->text(u("#summary"));
        const QStringList rows = names();
        if (!pool->click(u("#btnSearch")) || !pool->waitIdle())
            return ::testing::AssertionFailure() << step << ": no new search";
        if (summary != pool->text(u("#summary")) || rows != names()) {
            ++differing;
            return ::testing::AssertionFailure() << step << ": " << summary.toStdString() << " shown, "
                                                 << pool->text(u("#summary")).toStdString() << " for the box";
        }
        return ::testing::AssertionSuccess();
    };
    const auto searched = [&](const char* keyword) {
        setBox(keyword);
        return pool->click(u("#btnSearch")) && pool->waitIdle();
    };

    ASSERT_TRUE(searched("赵敏"));
    ASSERT_EQ(1, names().size());
    setBox("");
    ASSERT_TRUE(pool->click(node(top)));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(u("共 33 份简历"), pool->text(u("#summary")));
    EXPECT_TRUE(followsBox("emptied, the catalogue shown again"));

    ASSERT_TRUE(searched("赵敏"));
    setBox("");
    ASSERT_TRUE(pool->click(node(kResearch)));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_GT(names().size(), 1);
    EXPECT_TRUE(followsBox("emptied, another catalogue"));

    setBox("金波");
    ASSERT_TRUE(pool->click(node(top)));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(QStringList{u("金波")}, names());
    EXPECT_TRUE(followsBox("typed, not searched"));
    EXPECT_EQ(0, differing) << "lists that differ from the search box shown";
}

TEST_F(TalentPoolPage, CataloguesAreCreatedRenamedAndDeleted)
{
    ASSERT_TRUE(pool->click(node(kResearch)));
    ASSERT_TRUE(pool->waitIdle());
    const QString countAll = u("SELECT COUNT(*) FROM talent_catalog");
    const int before = client.serverValue(countAll).toInt();
    // A new catalogue is named in the tree first: a name it cannot have is
    // refused before anything is made, and the new node goes.
    const QByteArray tooLong = QString(31, QChar(0x540D)).toUtf8();
    struct Refused
    {
        const char* name;
        const char* message;
    };
    for (const Refused& c :
         {Refused{tooLong.constData(), "目录名称不能超过30个字!"}, Refused{"a/b", "目录中不能含有以下特殊字符"},
          Refused{"后端", "同一目录下已有名为“后端”的目录,请换一个名称!"}}) {
        MsgBox::clearShownBoxes();
        ASSERT_TRUE(pool->click(u("#btnNewDir")));
        ASSERT_EQ(1, pool->count(u("#tree input.rename"))) << c.name;
        EXPECT_EQ(u("新建节点"), pool->js(u("document.querySelector('#tree input.rename').value")).toString());
        ASSERT_TRUE(pool->type(u("#tree input.rename"), u(c.name)));
        pool->press(Qt::Key_Return);
        ASSERT_TRUE(pool->waitIdle());
        ASSERT_EQ(1, QuietDialogs::shownTexts().size()) << c.name;
        EXPECT_TRUE(QuietDialogs::shownTexts().first().startsWith(u(c.message))) << c.name;
        EXPECT_EQ(0, pool->count(u("#tree .node[data-id^='new:']"))) << c.name;
        EXPECT_EQ(before, client.serverValue(countAll).toInt()) << c.name;
    }
    // An edit dropped, by Escape or by clicking elsewhere with the name
    // typed or not, makes nothing either.
    for (const char* typed : {"", "前端"}) {
        for (const QString& away : {QString(), node(kSpare), u("#summary")}) {
            MsgBox::clearShownBoxes();
            ASSERT_TRUE(pool->click(node(kResearch)));
            ASSERT_TRUE(pool->waitIdle());
            ASSERT_TRUE(pool->click(u("#btnNewDir")));
            ASSERT_EQ(1, pool->count(u("#tree input.rename")));
            if (*typed) {
                ASSERT_TRUE(pool->type(u("#tree input.rename"), u(typed)));
            }
            if (away.isEmpty())
                pool->press(Qt::Key_Escape);
            else
                ASSERT_TRUE(pool->click(away));
            ASSERT_TRUE(pool->waitIdle());
            EXPECT_EQ(0, pool->count(u("#tree .node[data-id^='new:']"))) << typed << away.toStdString();
            EXPECT_EQ(0, pool->count(u("#tree input.rename"))) << typed << away.toStdString();
            EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty()) << typed << away.toStdString();
            EXPECT_EQ(before, client.serverValue(countAll).toInt()) << typed << away.toStdString();
            EXPECT_FALSE(
                client.serverValue(u("SELECT 1 FROM talent_catalog WHERE name IN ('新建节点', '前端')")).isValid());
        }
    }
    ASSERT_TRUE(pool->click(node(kResearch)));
    ASSERT_TRUE(pool->waitIdle());

    // A name it may have makes it, with that name; the tip about local
    // folders comes, answered "no". Markup stays text.
    bool tipShown = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView tip(dlg->widget());
        tipShown = tip.waitLoaded() && tip.click(u("#btnNo"));
    });
    const QString typed = u("前端&'组' &quot; &#039; &amp;"); // no "/" in a catalogue's name
    ASSERT_TRUE(pool->click(u("#btnNewDir")));
    ASSERT_TRUE(pool->type(u("#tree input.rename"), typed));
    pool->press(Qt::Key_Return);
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_TRUE(tipShown);
    EXPECT_EQ(u("0"), client.center()->getPersonalConfig(u("isAutoCreateLocalDir")));
    EXPECT_EQ(before + 1, client.serverValue(countAll).toInt());
    const QString id = client
                           .serverValue(u("SELECT id FROM talent_catalog WHERE parent_id = ? AND name = ?"),
                                        {u(kResearch), typed})
                           .toString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(typed, pool->text(node(qPrintable(id)) + u(" .label")));
    EXPECT_EQ(0, pool->count(u("#tree .node[data-id^='new:']")));
    EXPECT_FALSE(client.serverValue(u("SELECT 1 FROM talent_catalog WHERE name = '新建节点'")).isValid());

    // Refused names keep the old one.
    struct Case
    {
        const char* name;
        const char* message;
    };
    // A sibling's name, and a name longer than a tree row shows, too.
    for (const Case& c : {Case{"a/b", "目录中不能含有以下特殊字符"}, Case{"", "目录名不能为空！"},
                          Case{"后端", "同一目录下已有名为“后端”的目录,请换一个名称!"},
                          Case{tooLong.constData(), "目录名称不能超过30个字!"}}) {
        MsgBox::clearShownBoxes();
        ASSERT_TRUE(pool->click(node(qPrintable(id))));
        ASSERT_TRUE(pool->waitIdle());
        ASSERT_TRUE(pool->click(u("#btnRenameDir")));
        ASSERT_TRUE(pool->type(u("#tree input.rename"), u(c.name)));
        pool->press(Qt::Key_Return);
        EXPECT_EQ(typed, pool->text(node(qPrintable(id)) + u(" .label"))) << c.name;
        ASSERT_EQ(1, QuietDialogs::shownTexts().size()) << c.name;
        EXPECT_TRUE(QuietDialogs::shownTexts().first().startsWith(u(c.message))) << c.name;
    }

    // Three levels below the top are the most: nothing is made below C++.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(pool->click(node(kCpp)));
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_TRUE(pool->click(u("#btnNewDir")));
    EXPECT_EQ(QStringList{u("最多只能有三级目录!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(0, pool->count(u("#tree input.rename")));
    EXPECT_EQ(before + 1, client.serverValue(countAll).toInt());

    // Deleting 研发 takes its sub-catalogues along after the question; a
    // "no" keeps everything.
    ASSERT_TRUE(pool->click(node(kResearch)));
    ASSERT_TRUE(pool->waitIdle());
    MsgBox::Seam::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(pool->click(u("#btnDeleteDir")));
    EXPECT_TRUE(pool->visible(node(kResearch)));
    MsgBox::clearShownBoxes();
    MsgBox::Seam::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(pool->click(u("#btnDeleteDir")));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(u("删除成功!"), QuietDialogs::shownTexts().value(1));
    for (const char* gone : {kResearch, kTesting, kCpp})
        EXPECT_FALSE(pool->visible(node(gone))) << gone;
    EXPECT_FALSE(pool->visible(node(qPrintable(id))));
    EXPECT_EQ(u("1"),
              client.serverValue(u("SELECT del_flag FROM talent_catalog WHERE id = ?"), {u(kResearch)}).toString());
    for (const char* gone : {kResearch, kTesting, kCpp})
        EXPECT_EQ(u("1"),
                  client.localValue(u("SELECT del_flag FROM HR_Talent_Catalog WHERE id = ?"), {u(gone)}).toString());
    // Every catalogue left is chosen again, and the rows are theirs.
    EXPECT_EQ(object()->selectedCatalogIds.size(), pool->count(u("#tree .node")));
    EXPECT_TRUE(pool->js(u("typeof window.hacked === 'undefined'")).toBool());
}

// With another program holding the local database, a catalogue made,
// renamed or deleted says the local store refused it, not the network;
// nothing changes here or on the platform and the tree shows what is.
TEST_F(TalentPoolPage, CatalogueChangesTheLocalStoreRefusesNameTheLocalStore)
{
    const QString busy = u("本地数据库正被其他程序占用,本机没有做任何改动");
    const QString countAll = u("SELECT COUNT(*) FROM talent_catalog");
    const int before = client.serverValue(countAll).toInt();
    ASSERT_TRUE(pool->click(node(kResearch)));
    ASSERT_TRUE(pool->waitIdle());
    DatabaseHolder holder;
    ASSERT_TRUE(holder.hold(client.appDir().filePath(u("qk_db_local.db")))) << holder.errors();

    // No question about a local folder for a catalogue that was not made.
    MsgBox::clearShownBoxes();
    HtmlWidgetModel::Seam::clearQueue();
    HtmlWidgetModel::Seam::queueAnswer(0);
    ASSERT_TRUE(pool->click(u("#btnNewDir")));
    ASSERT_TRUE(pool->type(u("#tree input.rename"), u("占用时新建")));
    pool->press(Qt::Key_Return);
    ASSERT_TRUE(pool->waitIdle(60000));
    EXPECT_EQ(1, HtmlWidgetModel::Seam::pending()) << "the folder question was asked";
    HtmlWidgetModel::Seam::clearQueue();
    ASSERT_EQ(1, QuietDialogs::shownTexts().size());
    EXPECT_EQ(u("目录创建失败:") + busy + u("。请关闭占用本地数据库的程序后重试!"), QuietDialogs::shownTexts().first());
    EXPECT_EQ(0, pool->count(u("#tree .node[data-id^='new:']")));

    MsgBox::clearShownBoxes();
    EXPECT_EQ(u("占用时改名"), object()->editdirname(u(kSpare), u("占用时改名")));
    ASSERT_TRUE(pool->waitIdle(60000));
    ASSERT_EQ(1, QuietDialogs::shownTexts().size());
    EXPECT_TRUE(QuietDialogs::shownTexts().first().startsWith(u("修改名称失败:") + busy))
        << QuietDialogs::shownTexts().first().toStdString();
    EXPECT_EQ(u("备用"), pool->text(node(kSpare) + u(" .label")));

    MsgBox::clearShownBoxes();
    object()->deleteDir(u(kSpare));
    ASSERT_TRUE(pool->waitIdle(60000));
    ASSERT_EQ(1, QuietDialogs::shownTexts().size());
    EXPECT_TRUE(QuietDialogs::shownTexts().first().startsWith(u("删除失败:") + busy))
        << QuietDialogs::shownTexts().first().toStdString();
    EXPECT_TRUE(pool->visible(node(kSpare)));
    ASSERT_TRUE(holder.release());

    EXPECT_EQ(before, client.serverValue(countAll).toInt());
    EXPECT_EQ(u("备用|0"),
              client.serverValue(u("SELECT name || '|' || del_flag FROM talent_catalog WHERE id = ?"), {u(kSpare)})
                  .toString());
    EXPECT_EQ(
        u("备用|0"),
        client.localValue(u("SELECT catalog_name || '|' || del_flag FROM HR_Talent_Catalog WHERE id = ?"), {u(kSpare)})
            .toString());
}

// A catalogue renamed to a name with entities in it gets its local folder
// named as typed, and the automatic import watches that folder, not one
// named with the text decoded once more.
TEST_F(TalentPoolPage, ARenamedCataloguesFolderIsNamedAsTyped)
{
    ASSERT_EQ(0, client.center()->setPersonalConfig(u("isAutoCreateLocalDir"), u("1")));
    const QString typed = u("x & 'a' &amp; &#039; end");
    ASSERT_TRUE(pool->click(node(kSpare)));
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_TRUE(pool->click(u("#btnRenameDir")));
    ASSERT_TRUE(pool->type(u("#tree input.rename"), typed));
    pool->press(Qt::Key_Return);
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_EQ(typed, client.serverValue(u("SELECT name FROM talent_catalog WHERE id = ?"), {u(kSpare)}).toString());
    // The folder the automatic import watches for it: below the pool's.
    const QString watched = client.appDir().filePath(u("我的人才库/") + typed);
    EXPECT_TRUE(QFileInfo(watched).isDir()) << watched.toStdString();
    EXPECT_FALSE(QFileInfo::exists(client.appDir().filePath(u("我的人才库/x & 'a' & ' end"))));
}

// With the recruiter's agreement a catalogue's folder is made where the
// tree puts it; a renamed catalogue's folder (with its files and the
// folders below) takes the new name, folders set for it in the settings
// follow; a deleted catalogue's empty folder goes, one holding files stays
// and the recruiter is told.
TEST_F(TalentPoolPage, CatalogueFoldersFollowTheTree)
{
    const char* const kBackEnd = "k5000000-0000-4000-8000-000000000001"; // 研发 > 后端
    QTemporaryDir folders;
    ASSERT_TRUE(folders.isValid());
    const QString root = folders.path() + u("/pool");
    const auto at = [&root](const QString& below) { return root + QLatin1Char('/') + below; };
    TalentCatalogRecord cpp;
    cpp.id = kCpp;
    cpp.localPath = (at(u("研发/后端/C++/"))).toStdString();
    ASSERT_EQ(0, client.center()->saveAutoImportResumeCatalogVo(true, root, {cpp}));
    ASSERT_TRUE(QDir().mkpath(at(u("研发/后端/C++"))));
    {
        QFile kept(at(u("研发/后端/C++/留着.htm")));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly) && kept.write("<p>x</p>") == 8);
    }
    ASSERT_EQ(0, client.center()->setPersonalConfig(u("isAutoCreateLocalDir"), u("1")));
    const auto registered = [&] {
        return client.serverValue(u("SELECT local_path FROM auto_import_catalog WHERE catalog_id = ?"), {u(kCpp)})
            .toString();
    };

    // 研发 > 后端 renamed: its folder moves, C++ and its file with it.
    ASSERT_TRUE(pool->click(node(kBackEnd)));
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_TRUE(pool->click(u("#btnRenameDir")));
    ASSERT_TRUE(pool->type(u("#tree input.rename"), u("服务端")));
    pool->press(Qt::Key_Return);
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_TRUE(QFileInfo::exists(at(u("研发/服务端/C++/留着.htm"))));
    EXPECT_FALSE(QFileInfo::exists(at(u("研发/后端"))));
    EXPECT_EQ(at(u("研发/服务端/C++/")), registered());

    // A new catalogue below it: its folder three levels down, not beside.
    ASSERT_TRUE(pool->click(u("#btnNewDir")));
    ASSERT_TRUE(pool->type(u("#tree input.rename"), u("网关")));
    pool->press(Qt::Key_Return);
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_TRUE(pool->waitFor(u("document.querySelectorAll(\"#tree .node[data-id^='new:']\").length == 0")));
    EXPECT_TRUE(QFileInfo(at(u("研发/服务端/网关"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(at(u("服务端"))));
    const QString gateway =
        client.serverValue(u("SELECT id FROM talent_catalog WHERE name = '网关' AND del_flag = '0'")).toString();
    ASSERT_FALSE(gateway.isEmpty());

    // Deleted while empty: its folder goes, nothing more is said.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(pool->click(node(qPrintable(gateway))));
    ASSERT_TRUE(pool->waitIdle());
    MsgBox::Seam::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(pool->click(u("#btnDeleteDir")));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(u("删除成功!"), QuietDialogs::shownTexts().value(1));
    EXPECT_EQ(2, QuietDialogs::shownTexts().size()) << QuietDialogs::shownTexts().join(u("|")).toStdString();
    EXPECT_FALSE(QFileInfo::exists(at(u("研发/服务端/网关"))));

    // Deleted with a file in the folder of a sub-catalogue: kept, and said.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(pool->click(node(kBackEnd)));
    ASSERT_TRUE(pool->waitIdle());
    MsgBox::Seam::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(pool->click(u("#btnDeleteDir")));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(u("删除成功!"), QuietDialogs::shownTexts().value(1));
    EXPECT_EQ(u("以下文件夹中还有文件,已保留:\n  %1").arg(at(u("研发/服务端"))), QuietDialogs::shownTexts().value(2));
    EXPECT_TRUE(QFileInfo::exists(at(u("研发/服务端/C++/留着.htm"))));
    // The settings keep no folder of a deleted catalogue.
    EXPECT_TRUE(registered().isEmpty());
    // 研发 itself and its other sub-catalogue keep theirs (none made here
    // was theirs to take).
    EXPECT_TRUE(QFileInfo(at(u("研发"))).isDir());
}

TEST_F(TalentPoolPage, ResumesMoveToAnotherCatalogue)
{
    tick({1, 2});
    const QStringList moved = idsOf({1, 2});
    const QStringList movedNames = QStringList{names().at(1), names().at(2)};
    QStringList offered;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView move(dlg->widget());
        ASSERT_TRUE(move.waitLoaded());
        ASSERT_TRUE(move.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
        offered = move.texts(u("#list tr.row td:nth-child(2)"));
        // Without a target the dialog says so and stays.
        ASSERT_TRUE(move.click(u("#btnMove")));
        EXPECT_EQ(QStringList{u("请选择操作目录!")}, QuietDialogs::shownTexts());
        ASSERT_TRUE(move.click(u("#tree .node[data-id='%1']").arg(QLatin1String(kSpare))));
        ASSERT_TRUE(move.click(u("#btnMove")));
    });
    ASSERT_TRUE(pool->click(u("#btnMove")));
    EXPECT_EQ(movedNames, offered);
    EXPECT_EQ(u("移动成功!"), QuietDialogs::shownTexts().value(1));
    ASSERT_TRUE(pool->waitIdle());
    for (const QString& id : moved) {
        EXPECT_EQ(u(kSpare), client
                                 .serverValue(u("SELECT catalog_id FROM talent_pool_relation WHERE resume_id = ? "
                                                "AND del_flag = '0'"),
                                              {id})
                                 .toString());
        EXPECT_EQ(u(kSpare), client
                                 .localValue(u("SELECT tc_id FROM HR_Talent_Pool_Resume WHERE res_id = ? "
                                               "AND del_flag = '0'"),
                                             {id})
                                 .toString());
    }
    ASSERT_TRUE(pool->click(node(kSpare)));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(movedNames.size(), pool->count(u("#list tr.row")));
}

// The platform's actions reach their object with nothing ticked (offline
// they say first that they need the platform); online they ask for a tick.
// The top catalogue with its sub-catalogues lists a resume moved into a
// sub-catalogue made after it was chosen (offline, where the local copy is
// all there is).
TEST_F(TalentPoolPage, AResumeMovedIntoANewSubCatalogueStaysInTheListOfItsParent)
{
    client.center()->setLoginMode(LoginModeOffline);
    const char* const top = "k0000000-0000-4000-8000-000000000001";
    ASSERT_TRUE(pool->click(node(top)));
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_TRUE(pool->js(u("document.getElementById('withSub').checked")).toBool());
    const QString total = pool->text(u("#summary"));
    ASSERT_EQ(u("共 33 份简历"), total);

    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView tip(dlg->widget());
        if (tip.waitLoaded())
            tip.click(u("#btnNo"));
    });
    ASSERT_TRUE(pool->click(u("#btnNewDir")));
    ASSERT_TRUE(pool->type(u("#tree input.rename"), u("离线子目录")));
    pool->press(Qt::Key_Return);
    ASSERT_TRUE(pool->waitIdle());
    const QString made = client
                             .localValue(
                                 u("SELECT id FROM HR_Talent_Catalog WHERE catalog_name = ? AND del_flag = '0'"),
                                 {u("离线子目录")})
                             .toString();
    ASSERT_FALSE(made.isEmpty());

    tick({1});
    const QString moved = names().at(1);
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView move(dlg->widget());
        ASSERT_TRUE(move.waitLoaded());
        ASSERT_TRUE(move.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
        ASSERT_TRUE(move.click(u("#tree .node[data-id='%1']").arg(made)));
        ASSERT_TRUE(move.click(u("#btnMove")));
    });
    ASSERT_TRUE(pool->click(u("#btnMove")));
    EXPECT_EQ(u("移动已保存在本机，将在下次在线登录时同步到平台。"), QuietDialogs::shownTexts().last());
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(total, pool->text(u("#summary")));
    EXPECT_TRUE(names().contains(moved)) << names().join(u(",")).toStdString();
}

TEST_F(TalentPoolPage, PlatformActionsWithNothingTickedAskForATick)
{
    for (const char* button : {"#btnCandidate", "#btnNotice", "#btnShare"}) {
        SCOPED_TRACE(button);
        MsgBox::clearShownBoxes();
        ASSERT_TRUE(pool->click(u(button)));
        ASSERT_TRUE(pool->waitIdle());
        // The words and the box every resume list uses for it.
        EXPECT_EQ(QStringList{u("请选择需要操作的简历!")}, QuietDialogs::shownTexts());
        EXPECT_EQ(u("温馨提示"), MsgBox::shownBoxes().value(0).title);
    }
}

TEST_F(TalentPoolPage, ResumesAreDeletedAfterTheQuestion)
{
    // Nothing ticked: the page says so.
    ASSERT_TRUE(pool->click(u("#btnDelete")));
    EXPECT_EQ(QStringList{u("请选择需要操作的简历!")}, QuietDialogs::shownTexts());

    tick({0});
    const QString id = idsOf({0}).first();
    const QString name = names().first();
    MsgBox::clearShownBoxes();
    MsgBox::Seam::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(pool->click(u("#btnDelete")));
    EXPECT_EQ(QStringList{u("确定删除选中的简历吗?")}, QuietDialogs::shownTexts());
    EXPECT_EQ(
        u("0"),
        client.serverValue(u("SELECT MIN(del_flag) FROM talent_pool_relation WHERE resume_id = ?"), {id}).toString());

    MsgBox::Seam::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(pool->click(u("#btnDelete")));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(u("删除成功!"), QuietDialogs::shownTexts().last());
    EXPECT_FALSE(names().contains(name));
    EXPECT_EQ(u("共 32 份简历"), pool->text(u("#summary")));
    EXPECT_EQ(
        0,
        client.serverValue(u("SELECT COUNT(*) FROM talent_pool_relation WHERE resume_id = ? AND del_flag = '0'"), {id})
            .toInt());
}

TEST_F(TalentPoolPage, DialogsOpenWithTheTickedResumes)
{
    // Each action opens its view with the ticked resumes and its select
    // mode; the views of later page work still show their placeholder.
    struct Case
    {
        const char* button;
        const char* view;
        int selectMode;
        bool loadOnShow;
        int rows;
    };
    const Case cases[] = {
        {"#btnCandidate", "posSel", 0, true, 2},
        {"#btnNotice", "sendSimpleNotice", -1, true, 2},
        {"#btnShare", "rsmShareTck", -1, true, 2},
        {"#list tr.row:nth-child(2) a.record", "recruitStatusRecord", -1, false, 1},
    };
    tick({1, 3});
    const QStringList ticked = idsOf({1, 3});
    for (const Case& c : cases) {
        QString view;
        struct
        {
            QVector<ResumeRecord> resumes;
            int selectMode = -1;
            bool loadOnShow = true;
        } handed;
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            view = dlg->widget()->viewKey;
            if (auto* share = qobject_cast<Obj_RsmShare*>(dlg->pageObject()))
                handed.resumes = share->resumes;
            if (auto* choice = qobject_cast<Obj_PosSel*>(dlg->pageObject())) {
                handed.resumes = choice->resumes;
                handed.selectMode = choice->mode;
            }
            if (auto* status = qobject_cast<Obj_RecruitStatus*>(dlg->pageObject())) {
                handed.resumes = {status->candidate()};
                handed.loadOnShow = status->statusMode();
            }
            if (auto* notice = qobject_cast<Obj_NormalNotify*>(dlg->pageObject()))
                handed.resumes = notice->receiverList();
            dlg->OnClose();
        });
        ASSERT_TRUE(pool->click(u(c.button))) << c.button;
        EXPECT_EQ(u(c.view), view);
        QStringList ids;
        for (const ResumeRecord& r : handed.resumes)
            ids << QString::fromStdString(r.id);
        EXPECT_EQ(c.rows == 2 ? ticked : QStringList{ticked.first()}, ids) << c.view;
        EXPECT_EQ(c.selectMode, handed.selectMode) << c.view;
        EXPECT_EQ(c.loadOnShow, handed.loadOnShow) << c.view;
    }

    // The automatic-import settings open as a dialog, the import as a view.
    QString view;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        view = dlg->widget()->viewKey;
        dlg->OnClose();
    });
    ASSERT_TRUE(pool->click(u("#btnAutoImport")));
    EXPECT_EQ(u("autoImportSet"), view);
    QSignalSpy messages(object(), &Obj_Base::ObjMsg);
    ASSERT_TRUE(pool->click(u("#btnImport")));
    ASSERT_EQ(1, messages.size());
    EXPECT_EQ(int(OM_ViewRsmImport), messages.first().first().value<ObjMessage>().type());

    // The name opens the one resume window with that resume.
    ASSERT_TRUE(pool->click(u("#list tr.row:nth-child(3) a.name")));
    EXPECT_EQ(object()->resumeList.at(2).id, shownResumeId());
    ASSERT_NE(nullptr, resumeDetailWindow());
    EXPECT_EQ(u("rsmDetail"), resumeDetailWindow()->widget()->viewKey);
    resumeDetailWindow()->OnClose();
}

// A resume made a candidate from the pool shows its new recruitment state
// in its row at once, without a search.
TEST_F(TalentPoolPage, ACandidateShowsItsNewStateAtOnce)
{
    const QStringList states = pool->texts(u("#list tr.row td:nth-child(3)"));
    const int row = states.indexOf(u("—"));
    ASSERT_GE(row, 0) << states.join(u("|")).toStdString();
    const QString id = idsOf({row}).first();
    ASSERT_TRUE(pool->click(u("#list tr.row:nth-child(%1) td.check input").arg(row + 1)));
    bool chosen = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        {
            PageView choice(dlg->widget());
            if (choice.waitLoaded() && choice.waitFor(u("document.querySelectorAll('#list tr.row').length > 0"))) {
                const QStringList positions = choice.texts(u("#list tr.row td:nth-child(2)"));
                const int cpp = positions.indexOf(u("C++开发工程师"));
                chosen = cpp >= 0 && choice.click(u("#list tr.row:nth-child(%1) input").arg(cpp + 1))
                         && choice.click(u("#btnOk")) && waitUntil([&] { return dlg->isClosedOnce(); }, 60000);
            }
        }
        if (dlg->isVisible())
            dlg->OnClose();
    });
    ASSERT_TRUE(pool->click(u("#btnCandidate")));
    ASSERT_TRUE(chosen);
    ASSERT_EQ(u("0"), client
                          .serverValue(u("SELECT recruit_status FROM applicant WHERE resume_id = ? AND del_flag = '0' "
                                         "AND position_id = 'p0000000-0000-4000-8000-000000000001'"),
                                       {id})
                          .toString());
    // Its row, wherever the reloaded list puts it.
    const auto shownState = [&] {
        for (int i = 0; i < object()->resumeList.size(); ++i)
            if (QString::fromStdString(object()->resumeList.at(i).id) == id)
                return pool->text(u("#list tr.row:nth-child(%1) td:nth-child(3)").arg(i + 1));
        return QString();
    };
    EXPECT_TRUE(waitUntil([&] { return shownState().contains(u("候选人")); }, 30000)) << shownState().toStdString();
}

// Offline, with the platform out of reach, each row keeps the recruitment
// state and position it showed online (the cell shows both).
TEST_F(TalentPoolPage, RecruitmentStatesReadOnlineStayOffline)
{
    const auto shown = [&] {
        QMap<QString, QString> states;
        const QStringList texts = pool->texts(u("#list tr.row td:nth-child(3)"));
        for (int i = 0; i < texts.size() && i < object()->resumeList.size(); ++i)
            states[QString::fromStdString(object()->resumeList.at(i).id)] = texts.at(i);
        return states;
    };
    // Two rows of the page at 初试 and 淘汰 for the C++ position.
    const QStringList ids = idsOf({0, 1});
    const char* const states[] = {"10", "90"};
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(
            client.serverExec(u("INSERT INTO applicant (id, position_id, resume_id, recruit_status, apply_time, "
                                "status_time) VALUES (?, 'p0000000-0000-4000-8000-000000000001', ?, ?, "
                                "'2024-05-01 10:00:00', '2024-05-02 10:00:00')"),
                              {u("y9000000-0000-4000-8000-00000000000%1").arg(i), ids.at(i), u(states[i])}));
    ASSERT_TRUE(pool->click(u("#btnSearch")));
    ASSERT_TRUE(pool->waitIdle());
    const QMap<QString, QString> online = shown();
    ASSERT_EQ(u("初试C++开发工程师"), online.value(ids.at(0)));
    ASSERT_EQ(u("淘汰C++开发工程师"), online.value(ids.at(1)));

    client.center()->setLoginMode(LoginModeOffline);
    client.stopServer();
    ASSERT_TRUE(pool->click(u("#btnSearch")));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(online, shown());
}

TEST_F(TalentPoolPage, ExportAndPrintUseTheServersDocument)
{
    // Exporting more than one resume is refused by the page.
    tick({0, 1});
    ASSERT_TRUE(pool->clickAndWait(u("#btnExport")));
    EXPECT_EQ(QStringList{u("只能导出单份简历！")}, QuietDialogs::shownTexts());
    tick({1});

    // A cancelled file chooser asks the server nothing.
    MsgBox::clearShownBoxes();
    FileChooser::queueAnswer({});
    ASSERT_TRUE(pool->clickAndWait(u("#btnExport")));
    EXPECT_EQ(QStringList{u("请输入导出的文件名")}, FileChooser::shownCaptions());
    EXPECT_EQ(QStringList{u("PDF 文件 (*.PDF)")}, FileChooser::shownFilters());
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());

    // The print service's document of the resume, saved under the name chosen.
    const QString target = client.appDir().filePath(u("导出 'a'.pdf"));
    FileChooser::queueAnswer({target});
    ASSERT_TRUE(pool->clickAndWait(u("#btnExport")));
    EXPECT_EQ(QStringList{u("简历导出成功!")}, QuietDialogs::shownTexts());
    EXPECT_GT(QFileInfo(target).size(), 0);
    // An older file of that name is replaced whole.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(QByteArray(1 << 20, 'o')) == 1 << 20);
    old.close();
    MsgBox::clearShownBoxes();
    FileChooser::queueAnswer({target});
    ASSERT_TRUE(pool->clickAndWait(u("#btnExport")));
    EXPECT_EQ(QStringList{u("简历导出成功!")}, QuietDialogs::shownTexts());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_TRUE(old.readAll().startsWith("%PDF"));
    old.close();

    // A name typed without its kind becomes a PDF file.
    MsgBox::clearShownBoxes();
    FileChooser::queueAnswer({client.appDir().filePath(u("张伟简历"))});
    ASSERT_TRUE(pool->clickAndWait(u("#btnExport")));
    EXPECT_EQ(QStringList{u("简历导出成功!")}, QuietDialogs::shownTexts());
    EXPECT_GT(QFileInfo(client.appDir().filePath(u("张伟简历.pdf"))).size(), 0);
    EXPECT_FALSE(QFile::exists(client.appDir().filePath(u("张伟简历"))));

    // Without the server both report it and the page stays usable.
    client.stopServer();
    MsgBox::clearShownBoxes();
    FileChooser::queueAnswer({client.appDir().filePath(u("out.pdf"))});
    ASSERT_TRUE(pool->clickAndWait(u("#btnExport")));
    ASSERT_TRUE(pool->clickAndWait(u("#btnPrint")));
    EXPECT_EQ((QStringList{u("网络不稳定,请稍后重试!"), u("网络不稳定,请稍后重试!")}), QuietDialogs::shownTexts());
    EXPECT_FALSE(QFile::exists(client.appDir().filePath(u("out.pdf"))));
    ASSERT_TRUE(pool->click(u("#pager .next")));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(u("2 / 4 页"), pool->text(u("#pager .at")));
}

TEST_F(TalentPoolPage, AnExportThatCannotBeWrittenSaysSoAndLeavesWhatWasThere)
{
    tick({1});
    // A folder of that name with a file in it, and a folder that is not there.
    const QString folder = client.appDir().filePath(u("已有.pdf"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile kept(folder + u("/keep.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
    kept.close();
    const QString missing = client.appDir().filePath(u("没有/这里/out.pdf"));
    for (const QString& target : {folder, missing}) {
        MsgBox::clearShownBoxes();
        FileChooser::queueAnswer({target});
        ASSERT_TRUE(pool->clickAndWait(u("#btnExport")));
        EXPECT_EQ(QStringList{u("简历导出失败!")}, QuietDialogs::shownTexts()) << target.toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ("kept", kept.readAll());
    EXPECT_FALSE(QFileInfo::exists(missing));
    // Nothing of a half copy is left beside them.
    EXPECT_EQ(QDir(client.appDir().path()).entryList({u("已有.pdf*")}, QDir::AllEntries | QDir::Hidden),
              QStringList{u("已有.pdf")});
}

TEST_F(TalentPoolPage, PagingNumbersRowsAcrossPagesAndMapsThemBack)
{
    // A page number that leads nowhere is said beside the box; the list stays.
    const QString pages = pool->text(u("#pager .at")).section(u(" / "), 1).section(u(" "), 0, 0);
    ASSERT_FALSE(pages.isEmpty());
    struct Typed
    {
        QString typed;
        QString note;
    };
    for (const Typed& c :
         {Typed{u("abc"), u("请输入页码（1-%1）").arg(pages)}, Typed{u("3abc"), u("请输入页码（1-%1）").arg(pages)},
          Typed{QString(), u("请输入页码（1-%1）").arg(pages)}, Typed{u("0"), u("没有第 0 页，共 %1 页").arg(pages)},
          Typed{u("99"), u("没有第 99 页，共 %1 页").arg(pages)}, Typed{u("1"), u("当前已是第 1 页")}}) {
        ASSERT_TRUE(pool->type(u("#pager .goto"), c.typed));
        ASSERT_TRUE(pool->click(u("#pager .go")));
        ASSERT_TRUE(pool->waitIdle());
        EXPECT_TRUE(pool->visible(u("#pager .note"))) << c.typed.toStdString();
        EXPECT_EQ(c.note, pool->text(u("#pager .note"))) << c.typed.toStdString();
        EXPECT_EQ(u("1 / %1 页").arg(pages), pool->text(u("#pager .at"))) << c.typed.toStdString();
    }
    ASSERT_TRUE(pool->type(u("#pager .goto"), u("3")));
    ASSERT_TRUE(pool->click(u("#pager .go")));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(u("21"), pool->js(u("document.querySelector('#list tr.row').getAttribute('data-no')")).toString());
    EXPECT_FALSE(pool->visible(u("#pager .note")));
    // Row 22 is the second of the page; 5 lies on another page.
    object()->showResumeDetail(u("22"));
    EXPECT_EQ(object()->resumeList.at(1).id, shownResumeId());
    const HtmlWidgetModelEx* window = resumeDetailWindow();
    object()->showResumeDetail(u("5"));
    EXPECT_EQ(window, resumeDetailWindow()) << "no new window";
    if (resumeDetailWindow())
        resumeDetailWindow()->OnClose();

    // A new search starts at its first page.
    ASSERT_TRUE(pool->type(u("#keyword"), u("销售")));
    ASSERT_TRUE(pool->click(u("#btnSearch")));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_TRUE(pool->text(u("#pager .at")).startsWith(u("1 /")));
}

namespace {
// The rows of the pool's list as they were built before the row builder,
// one code-name lookup (one trip to the local database) at a time.
QStringList rowsOneLookupAtATime(QVector<ResumeRecord> resumes, int first)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    QStringList rows;
    for (int i = 0; i < resumes.size(); ++i) {
        ResumeRecord& r = resumes[i];
        const JobSeekerRecord& js = r.jobSeekerVo;
        const EducationalExperienceRecord& edu = highestEducation(r);
        const QString schools = dc->getCodeNames(CodeSchool, text(edu.schoolName));
        const QString education = dc->getCodeNames(CodeEducation, text(edu.education));
        FormatStr_ListLine row;
        addPersonFields(row, first + i, r);
        row.addField(u("nowAddress"), dc->getCodeName(CodeDistrict, text(js.nowAddress)), true);
        row.addField(u("household"), dc->getCodeName(CodeDistrict, text(js.householdRegistrationIn)), true);
        row.addField(u("mobilephone"), r.mobilePhone, true);
        row.addField(u("worklong"), dc->getCodeNames(CodeWorkYears, text(r.workLong)), true);
        row.addField(u("importdate"), dayOf(r.importDate), true);
        row.addField(u("collectdate"), dayOf(r.collectDate), true);
        row.addField(u("modifyBy"), r.affiliatedPeople, true);
        row.addField(u("nearlypos"), r.positionName, true);
        row.addField(u("comm"), r.commentResumeVo.content, true);
        row.addField(u("recruitstatus"), dc->getCodeNames(CodeRecruitStatus, text(r.recruitmentStatus)), true);
        row.addField(u("headimg"), u("../downloads/default/hr_head.png"), true);
        row.addField(u("schoolname"), schools, true);
        row.addField(u("education"), education, true);
        row.addField(u("major"), dc->getCodeNames(CodeMajor, text(edu.professional)), true);
        row.addField(u("educational"), educationLine(r, schools, education), true);
        row.addField(u("selfEvaluation"), evaluationLine(r.selfEvaluation), true);
        QString work;
        WorkExperienceRecord& w = r.workExperienceVo;
        if (!w.companyName.empty()) {
            if (w.position == "'")
                w.position.clear();
            QString position = text(w.position);
            if (w.positionKind != -1) {
                const QString key = u("%1:%2").arg(w.positionKind).arg(position);
                const QString names = dc->getCodeNames(CodePosition, key);
                if (names != key)
                    position = names;
            }
            work = QStringList{periodText(w.startDate, w.endDate), text(w.companyName), text(w.department), position}
                       .join(QLatin1Char('|'));
        }
        row.addField(u("work"), work, true);
        row.format();
        rows << row.text;
    }
    return rows;
}

// The list text of a load (the object's own helper).
struct PoolList : Obj_TalentStock_AllRsm
{
    using Obj_CatalogResumeList::listText;
};
} // namespace

TEST_F(TalentPoolPage, APageOfTwentyRowsReadsItsCodeNamesInOneBatch)
{
    AppContext::instance().maximized = true;
    struct Restore
    {
        ~Restore() { AppContext::instance().maximized = false; }
    } restore;
    LocalDbOpt& db = client.center()->localDb();
    const quint64 before = db.codeNameTrips();
    ASSERT_TRUE(pool->click(u("#btnSearch")));
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_EQ(20, pool->count(u("#list tr.row")));
    EXPECT_EQ(1u, db.codeNameTrips() - before);

    // The rows are the ones that a lookup per name gave, to the byte, and
    // they do show names: of districts, schools, education, work years,
    // majors, recruitment states and positions.
    const auto& contract = Obj_TalentStock_AllRsm::contract;
    const PageFunction& function = client.center()->isGroupMemberUser() ? contract.setData2 : contract.setData;
    const QStringList expected = rowsOneLookupAtATime(object()->resumeList, 1);
    EXPECT_EQ(object()->listScript, Obj_Base::pageCallText(function, {PoolList::listText(object()->paging, expected)})
                                        + Obj_Base::pageCallText(contract.showSearchNote, {u("0")}));
    for (const char* name : {"北京", "大学", "本科", "年", "软件工程", "入职", "工程师"})
        EXPECT_TRUE(object()->listScript.contains(u(name))) << name;
}

// A search clicked while a writer holds the store (a synchronisation's
// batch) reads its rows and their names at one turn: it is not behind the
// writer's next slice again before its rows show.
TEST_F(TalentPoolPage, ASearchWaitingForTheStoreReadsItsRowNamesAtItsOwnTurn)
{
    AppContext::instance().maximized = true;
    struct Restore
    {
        ~Restore() { AppContext::instance().maximized = false; }
    } restore;
    LocalDbOpt& db = client.center()->localDb();
    localdb::TurnLock& store = db.mutex();
    const quint64 before = db.codeNameTrips();
    store.lock();
    ASSERT_TRUE(pool->click(u("#btnSearch")));
    const bool queued = waitUntil([&] { return store.waiting() == 1; });
    // The writer's next turn comes right after the search's first.
    store.unlock();
    store.lock();
    const quint64 atTurn = db.codeNameTrips() - before;
    store.unlock();
    ASSERT_TRUE(queued);
    EXPECT_EQ(1u, atTurn);
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_EQ(20, pool->count(u("#list tr.row")));
    // The recruitment states the platform added after it have their names.
    EXPECT_EQ(1u, db.codeNameTrips() - before);
    EXPECT_TRUE(object()->listScript.contains(u("入职")));
}

TEST_F(TalentPoolPage, ALinkInAResumeOrADroppedFileLoadsNothing)
{
    QTemporaryDir elsewhere;
    QFile file(elsewhere.filePath(u("resume.html")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><script>window.elsewhere = 1;</script>elsewhere</body></html>");
    file.close();
    const QUrl target = QUrl::fromLocalFile(file.fileName());
    QWebFrame* frame = pool->frame();
    const QUrl own = frame->url();
    QSignalSpy started(frame, &QWebFrame::loadStarted);
    pool->js(u("window.stillHere = 1;"));
    auto staysOnItsPage = [&](const char* what) {
        waitUntil([] { return false; }, 300);
        EXPECT_EQ(0, started.count()) << what;
        EXPECT_EQ(own, frame->url()) << what;
        EXPECT_EQ(1, pool->js(u("window.stillHere")).toInt()) << what;
    };

    // A link in a resume's text, as a page that showed the text as markup
    // would have it, and the same resume's link to a page of the client.
    for (const QString& href : {target.toString(), u("poolSearch.html")}) {
        pool->js(u("(function () { var a = document.createElement('a'); a.id = 'link'; a.href = '%1';"
                   "a.textContent = '我的主页'; var cell = document.querySelector('#list tr.row:first-child td.check');"
                   "var old = document.getElementById('link'); if (old) old.parentNode.removeChild(old);"
                   "cell.parentNode.cells[1].appendChild(a); })()")
                     .arg(href));
        ASSERT_TRUE(pool->click(u("#link")));
        staysOnItsPage(qPrintable(href));
    }

    // A resume file dropped on the list.
    QMimeData mime;
    mime.setUrls({target});
    const QPoint at = pool->view()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pool->view(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pool->view(), &move);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pool->view(), &drop);
    staysOnItsPage("a dropped file");

    // The page still works with its object.
    EXPECT_TRUE(pool->js(u("typeof window.elsewhere === 'undefined'")).toBool());
    ASSERT_TRUE(pool->click(u("#pager .next")));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(u("2 / 4 页"), pool->text(u("#pager .at")));
}

TEST_F(TalentPoolPage, PagesFollowTheMainWindowsSize)
{
    // Maximised: pages of twenty; restored: of ten again, without a reload
    // by hand.
    for (const bool maximized : {true, false}) {
        AppContext::instance().maximized = maximized;
        AppContext::instance().notifyPageObjects(NoticeWindowResized, nullptr);
        const int rows = maximized ? 20 : 10;
        EXPECT_TRUE(pool->waitFor(u("document.querySelectorAll('#list tr.row').length == %1").arg(rows))) << maximized;
        ASSERT_TRUE(pool->waitIdle());
        EXPECT_EQ(rows, object()->paging.pageSize);
    }

    // On a later page the rows shown stay in view: the third page of ten
    // (rows 21 to 30 of 33) becomes the second of twenty (rows 21 to 33),
    // not an empty third of two, and back again the third of ten.
    ASSERT_TRUE(pool->click(u("#pager .next")));
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_TRUE(pool->click(u("#pager .next")));
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_EQ(u("3 / 4 页"), pool->text(u("#pager .at")));
    const QString first = pool->text(u("#list tr.row:first-child .card .name"));
    ASSERT_FALSE(first.isEmpty());
    const struct
    {
        bool maximized;
        const char* at;
        int rows;
    } steps[] = {{true, "2 / 2 页", 13}, {false, "3 / 4 页", 10}};
    for (const auto& step : steps) {
        AppContext::instance().maximized = step.maximized;
        AppContext::instance().notifyPageObjects(NoticeWindowResized, nullptr);
        EXPECT_TRUE(pool->waitFor(u("document.querySelector('#pager .at').textContent == '%1'").arg(u(step.at))))
            << step.at << ", shows " << pool->text(u("#pager .at")).toStdString();
        ASSERT_TRUE(pool->waitIdle());
        EXPECT_EQ(step.rows, pool->count(u("#list tr.row"))) << step.at;
        EXPECT_EQ(first, pool->text(u("#list tr.row:first-child .card .name"))) << step.at;
    }
}

TEST_F(TalentPoolPage, OnlyThePagesOwnMenusAndTheTextFieldsMenuInChinese)
{
    QStringList offered;
    int menus = 0;
    WebView::menuSeam() = [&](QMenu& menu) {
        ++menus;
        offered.clear();
        for (QAction* a : menu.actions())
            if (!a->isSeparator())
                offered << a->text();
    };
    pool->js(u("window.menuAsked = 0; document.addEventListener('contextmenu', function () { menuAsked++; });"));
    const auto rightClick = [&](const QString& selector) {
        const QString where = pool->js(u("(function(){var r=document.querySelector('%1').getBoundingClientRect();"
                                         "return Math.floor(r.left+r.width/2)+','+Math.floor(r.top+r.height/2);})()")
                                           .arg(selector))
                                  .toString();
        const QPoint at(where.section(u(","), 0, 0).toInt(), where.section(u(","), 1, 1).toInt());
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, pool->view()->mapToGlobal(at));
        QApplication::sendEvent(pool->view(), &event);
    };
    // On the list: the page hears of it, the engine offers nothing.
    rightClick(u("#list tr.row .card"));
    EXPECT_EQ(0, menus);
    EXPECT_GE(pool->js(u("window.menuAsked")).toInt(), 1);
    // In a text field: cut, copy, paste in Chinese.
    rightClick(u("#keyword"));
    EXPECT_EQ(1, menus);
    EXPECT_EQ(offered, (QStringList{u("剪切"), u("复制"), u("粘贴"), u("全选")}));
    WebView::menuSeam() = nullptr;
}

TEST(TalentPoolPageLifetime, ClosingWhileTheListLoadsLeavesNothingBehind)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    for (int round = 0; round < 3; ++round) {
        QPointer<Obj_Base> object;
        {
            PageView pool(u("talentStock"));
            ASSERT_TRUE(pool.waitLoaded());
            object = pool.object();
            ASSERT_TRUE(object);
            object->loadData(0); // still running when the view goes
        }
        EXPECT_TRUE(object.isNull()) << "round " << round;
        EXPECT_EQ(nullptr, AppContext::instance().registeredPageObject(u("talentStock")));
        // The load's end finds nobody and does nothing.
        waitUntil([] { return false; }, 200);
    }
}

namespace {

// The platform's sync service reached through the relay; returns the direct
// address.
QString syncThrough(DataCenterOpt* center, const DelayingProxy& relay)
{
    const QString direct = center->config().getValue(u("SyncService"));
    QUrl endpoint(direct);
    endpoint.setPort(relay.port());
    center->config().setValue(u("SyncService"), endpoint.toString());
    return direct;
}

// A keyword search on the opened pool whose rows' platform details the
// relay holds: the list's load waits for them until the relay lets go.
void searchHeldByTheRelay(PageView& pool, DelayingProxy& relay)
{
    ASSERT_TRUE(pool.waitLoaded());
    ASSERT_TRUE(pool.waitIdle());
    relay.holdRequests(1, {"urn:queryHrResumeByTprIds\""});
    ASSERT_TRUE(pool.type(u("#keyword"), u("销售")));
    ASSERT_TRUE(pool.click(u("#btnSearch")));
    ASSERT_TRUE(waitUntil([&] { return relay.held() == 1; }, 30000));
}

// A new pool screen lists its rows, finds a resume by keyword and is the
// one registered.
void searchesAgain()
{
    PageView pool(u("talentStock"));
    ASSERT_TRUE(pool.waitLoaded());
    ASSERT_TRUE(pool.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    ASSERT_TRUE(pool.waitIdle());
    ASSERT_TRUE(pool.type(u("#keyword"), u("销售")));
    ASSERT_TRUE(pool.clickAndWait(u("#btnSearch")));
    EXPECT_TRUE(pool.texts(u("#list tr.row .card .name")).contains(u("韩勇")));
    EXPECT_EQ(pool.object(), AppContext::instance().registeredPageObject(u("talentStock")));
}

} // namespace

// A search whose load still waits for the platform when the recruiter logs
// out: the next login's pool opens, searches and shows its rows, whether
// the screen went before the logout ended the session or after it.
TEST(TalentPoolPageLifetime, ALogoutDuringASearchLeavesTheNextSessionsPoolWorking)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    DataCenterOpt* center = client.center();
    AppContext& context = AppContext::instance();
    for (const bool screenFirst : {true, false}) {
        SCOPED_TRACE(screenFirst ? "screen closed before the logout" : "screen closed after the logout");
        // The rows' platform details come through a relay that holds them.
        DelayingProxy relay(client.server().port(), 0);
        ASSERT_TRUE(relay.ok());
        syncThrough(center, relay);
        QPointer<Obj_Base> object;
        {
            auto pool = std::make_unique<PageView>(u("talentStock"));
            ASSERT_NO_FATAL_FAILURE(searchHeldByTheRelay(*pool, relay));
            object = pool->object();
            ASSERT_TRUE(object && object->loading());
            // The logout as the main window makes it: the platform's calls
            // cut, the page work ended, the session ended.
            center->endPlatformCalls();
            if (screenFirst)
                pool.reset();
            context.notifyPageObjects(NoticeShutdown, nullptr);
            context.shutdown();
            pool.reset();
            relay.releaseHeld();
        }
        EXPECT_TRUE(object.isNull());
        // What the last session left runs out now, if anything does.
        QCoreApplication::processEvents();
        // The next login, with the platform answering directly.
        ASSERT_TRUE(context.init());
        center->loadCodeTables();
        center->setLoginMode(LoginModeOnline);
        QString message;
        ASSERT_EQ(0, center->login(u("hr_demo"), u("demo1234"), message)) << message.toStdString();
        ASSERT_NO_FATAL_FAILURE(searchesAgain());
    }
}

// Closing the pool while its list waits for the platform: the screen goes
// at once, its call is cut (never waited for, its answer never taken), the
// platform is not said to be silent for it, and the pool opens and
// searches again.
TEST(TalentPoolPageLifetime, ClosingWhileTheListWaitsForThePlatformDoesNotWaitForIt)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    DataCenterOpt* center = client.center();
    DelayingProxy relay(client.server().port(), 0);
    ASSERT_TRUE(relay.ok());
    const QString direct = syncThrough(center, relay);

    QPointer<Obj_Base> object;
    {
        auto pool = std::make_unique<PageView>(u("talentStock"));
        ASSERT_NO_FATAL_FAILURE(searchHeldByTheRelay(*pool, relay));
        object = pool->object();
        ASSERT_TRUE(object && object->loading());
        // The relay holds the request until the test lets it go: the
        // release returns before, having cut the call.
        pool.reset();
    }
    EXPECT_TRUE(object.isNull());
    EXPECT_EQ(nullptr, AppContext::instance().registeredPageObject(u("talentStock")));
    EXPECT_TRUE(waitUntil([&] { return relay.heldCallersGone() == 1; }, 30000))
        << "the call was not cut: the screen went when it ended by itself";
    // The platform did nothing wrong: it is not said to be silent.
    EXPECT_TRUE(center->platformAnswering());
    relay.releaseHeld();

    center->config().setValue(u("SyncService"), direct);
    ASSERT_NO_FATAL_FAILURE(searchesAgain());
}

TEST(TalentPoolPageLifetime, AFailedServerLeavesThePageUsable)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    PageView pool(u("talentStock"));
    ASSERT_TRUE(pool.waitLoaded());
    ASSERT_TRUE(pool.waitIdle());
    client.stopServer();

    // The local copy still answers: the list, a search, a deletion.
    ASSERT_TRUE(pool.click(u("#pager .next")));
    ASSERT_TRUE(pool.waitIdle());
    EXPECT_EQ(10, pool.count(u("#list tr.row")));
    ASSERT_TRUE(pool.click(u("#list tr.row:first-child td.check input")));
    MsgBox::Seam::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(pool.click(u("#btnDelete")));
    ASSERT_TRUE(pool.waitIdle());
    EXPECT_EQ(u("删除已保存在本机，平台暂未确认；平台应答后会自动同步到平台。"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(u("共 32 份简历"), pool.text(u("#summary")));
}

TEST(TalentPoolPageLifetime, APoolEmptyAtFirstShowsItsRowsOnceTheyCome)
{
    // Opened right after the login, before the first synchronisation.
    QuietDialogs quiet;
    OnlineClient client(OnlineClient::StartedOnly);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    DataCenterOpt* center = client.center();
    center->setLoginMode(LoginModeOnline);
    QString message;
    ASSERT_EQ(0, center->login(u("hr_demo"), u("demo1234"), message)) << message.toStdString();
    PageView pool(u("talentStock"));
    ASSERT_TRUE(pool.waitLoaded());
    ASSERT_TRUE(pool.waitIdle());
    EXPECT_TRUE(pool.visible(u("#blank")));
    EXPECT_FALSE(pool.visible(u("#list")));

    // Any search afterwards finds the pool, its catalogues and rows.
    ASSERT_EQ(0, center->syncUserData(nullptr, nullptr));
    ASSERT_TRUE(pool.click(u("#btnSearch")));
    ASSERT_TRUE(pool.waitIdle());
    EXPECT_TRUE(pool.texts(u("#tree .label")).contains(u("研发")));
    EXPECT_FALSE(pool.visible(u("#blank")));
    EXPECT_EQ(10, pool.count(u("#list tr.row")));
}

// Deleting resumes while the platform is gone: they leave the list here,
// and the recruiter is told the platform has not confirmed it (never
// 删除成功!); the next pass with the platform back takes them off there.
TEST_F(TalentPoolPage, ResumesDeletedWhileThePlatformIsGoneAreSaidToBeKeptHere)
{
    tick({0, 1});
    const QStringList ids = idsOf({0, 1});
    const QString name = names().first();
    client.server().stop();
    MsgBox::clearShownBoxes();
    MsgBox::Seam::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(pool->click(u("#btnDelete")));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(
        (QStringList{u("确定删除选中的简历吗?"), u("删除已保存在本机，平台暂未确认；平台应答后会自动同步到平台。")}),
        QuietDialogs::shownTexts());
    EXPECT_FALSE(names().contains(name));
    const QString live = u("SELECT COUNT(*) FROM talent_pool_relation WHERE resume_id IN (?, ?) AND del_flag = '0'");
    ASSERT_TRUE(client.server().restart());
    EXPECT_EQ(2, client.serverValue(live, {ids.at(0), ids.at(1)}).toInt()) << "not yet at the platform";
    EXPECT_EQ(0, client.center()->syncUserData(nullptr, nullptr)) << client.center()->getLastError().toStdString();
    EXPECT_EQ(0, client.serverValue(live, {ids.at(0), ids.at(1)}).toInt());
}

TEST_F(TalentPoolPage, ACatalogueMadeOfflineIsKeptAndReachesThePlatformAtTheNextOnlineLogin)
{
    client.center()->setLoginMode(LoginModeOffline);
    ASSERT_TRUE(pool->click(node(kResearch)));
    ASSERT_TRUE(pool->waitIdle());
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView tip(dlg->widget());
        if (tip.waitLoaded())
            tip.click(u("#btnNo"));
    });
    ASSERT_TRUE(pool->click(u("#btnNewDir")));
    ASSERT_TRUE(pool->type(u("#tree input.rename"), u("离线新建")));
    pool->press(Qt::Key_Return);
    ASSERT_TRUE(pool->waitIdle());
    const QString id = client
                           .localValue(u("SELECT id FROM HR_Talent_Catalog WHERE catalog_name = ? AND del_flag = '0'"),
                                       {u("离线新建")})
                           .toString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(u("离线新建"), pool->text(node(qPrintable(id)) + u(" .label")));
    EXPECT_FALSE(client.serverValue(u("SELECT 1 FROM talent_catalog WHERE id = ?"), {id}).isValid());

    // An existing catalogue renamed, another deleted, a resume moved into
    // the new one: all while offline.
    const char* const kSouth = "k5000000-0000-4000-8000-000000000004";   // 华南区
    const char* const kHunters = "k5000000-0000-4000-8000-000000000008"; // 猎头推荐
    EXPECT_EQ(u("华南大区"), object()->editdirname(u(kSouth), u("华南大区")));
    ASSERT_TRUE(pool->click(node(kHunters)));
    ASSERT_TRUE(pool->waitIdle());
    MsgBox::Seam::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(pool->click(u("#btnDeleteDir")));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(u("删除已保存在本机，将在下次在线登录时同步到平台。"), QuietDialogs::shownTexts().last());
    const QString moved = u("r5000000-0000-4000-8000-000000000001");
    ResumeRecord resume;
    resume.id = moved.toStdString();
    ASSERT_EQ(ResultKeptOffline, client.center()->moveTalentPoolResumes({resume}, id));

    // The next online login synchronises the pool: the catalogue goes to
    // the platform and stays here.
    client.center()->setLoginMode(LoginModeOnline);
    EXPECT_EQ(0, client.center()->syncUserData(nullptr, nullptr)) << client.center()->getLastError().toStdString();
    EXPECT_EQ(
        u("离线新建"),
        client.serverValue(u("SELECT name FROM talent_catalog WHERE id = ? AND del_flag = '0'"), {id}).toString());
    EXPECT_EQ(u(kResearch),
              client.serverValue(u("SELECT parent_id FROM talent_catalog WHERE id = ?"), {id}).toString());
    EXPECT_EQ(u("离线新建"),
              client.localValue(u("SELECT catalog_name FROM HR_Talent_Catalog WHERE id = ? AND del_flag = '0'"), {id})
                  .toString());
    EXPECT_EQ(u("华南大区"),
              client.serverValue(u("SELECT name FROM talent_catalog WHERE id = ?"), {u(kSouth)}).toString());
    EXPECT_EQ(u("华南大区"),
              client.localValue(u("SELECT catalog_name FROM HR_Talent_Catalog WHERE id = ?"), {u(kSouth)}).toString());
    EXPECT_EQ(u("1"),
              client.serverValue(u("SELECT del_flag FROM talent_catalog WHERE id = ?"), {u(kHunters)}).toString());
    EXPECT_EQ(u("1"),
              client.localValue(u("SELECT del_flag FROM HR_Talent_Catalog WHERE id = ?"), {u(kHunters)}).toString());
    EXPECT_EQ(id, client
                      .serverValue(u("SELECT catalog_id FROM talent_pool_relation WHERE resume_id = ? AND "
                                     "del_flag = '0'"),
                                   {moved})
                      .toString());
    // And a second run changes nothing.
    EXPECT_EQ(0, client.center()->syncUserData(nullptr, nullptr));
    EXPECT_EQ(u("0"), client.localValue(u("SELECT del_flag FROM HR_Talent_Catalog WHERE id = ?"), {id}).toString());
}

// The other client of the account changed the pool on the platform (a
// catalogue renamed, one deleted with its resumes, one made): the pass that
// brings it here redraws the open tree, its rows and its count, and the
// move dialog no longer offers the deleted catalogue.
TEST_F(TalentPoolPage, AnOpenPoolFollowsThePassThatChangedItsStore)
{
    const char* const kHunters = "k5000000-0000-4000-8000-000000000008"; // 猎头推荐
    const char* const kMade = "k9000000-0000-4000-8000-000000000001";
    const QString now = u("datetime('now', 'localtime', '+1 minute')");
    ASSERT_TRUE(client.serverExec(
        u("UPDATE talent_catalog SET name = '备用二', last_modify_time = %1 WHERE id = ?").arg(now), {u(kSpare)}));
    ASSERT_NO_FATAL_FAILURE(deleteCatalogueOnPlatform(client, kHunters));
    ASSERT_TRUE(client.serverExec(u("INSERT INTO talent_catalog (id, parent_id, name, owner_id, kind, sort_no, "
                                    "create_time, last_modify_time, del_flag) VALUES (?, ?, '平台上新建', ?, '1', 99, "
                                    "%1, %1, '0')")
                                      .arg(now),
                                  {u(kMade), u("k0000000-0000-4000-8000-000000000001"), u(kOwner)}));
    const QString before = pool->text(u("#summary"));

    ASSERT_EQ(0, client.center()->syncUserData(nullptr, nullptr)) << client.center()->getLastError().toStdString();
    AppContext::instance().notifyPageObjects(NoticePoolSynchronised, nullptr);
    ASSERT_TRUE(pool->waitFor(u("document.querySelector(\"#tree .node[data-id='%1']\") != null").arg(u(kMade))));
    ASSERT_TRUE(pool->waitIdle());
    const QStringList tree = pool->texts(u("#tree .label"));
    EXPECT_TRUE(tree.contains(u("平台上新建")));
    EXPECT_TRUE(tree.contains(u("备用二")));
    EXPECT_FALSE(tree.contains(u("备用")));
    EXPECT_FALSE(tree.contains(u("猎头推荐")));
    const int count = client.center()->getTalentPoolResumeCount();
    EXPECT_EQ(u("共 %1 份简历").arg(count), pool->text(u("#summary")));
    EXPECT_NE(before, pool->text(u("#summary")));
    for (const TalentCatalogRecord& c : qAsConst(object()->catalogList))
        EXPECT_NE(c.id, kHunters) << "offered in the move dialog";
}

// The catalogue chosen without those below was deleted on the platform:
// after the pass the tree shows the top catalogue chosen, and the rows and
// the count are that catalogue's own, not an empty list of the one gone.
TEST_F(TalentPoolPage, AChosenCatalogueDeletedByAPassLeavesTheTopOneChosenAndListed)
{
    const char* const kHunters = "k5000000-0000-4000-8000-000000000008"; // 猎头推荐
    const char* const kTop = "k0000000-0000-4000-8000-000000000001";     // 我的人才库
    ASSERT_TRUE(pool->click(u("#withSub")));
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_TRUE(pool->click(node(kHunters)));
    ASSERT_TRUE(pool->waitIdle());
    ASSERT_EQ(u("共 %1 份简历").arg(serverPoolCount(u(kHunters))), pool->text(u("#summary")));
    const int top = serverPoolCount(u(kTop));
    ASSERT_GT(top, 0);

    ASSERT_NO_FATAL_FAILURE(deleteCatalogueOnPlatform(client, kHunters));
    ASSERT_EQ(0, client.center()->syncUserData(nullptr, nullptr)) << client.center()->getLastError().toStdString();
    AppContext::instance().notifyPageObjects(NoticePoolSynchronised, nullptr);
    ASSERT_TRUE(pool->waitFor(u("document.querySelector(\"%1\") == null").arg(node(kHunters))));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(1, pool->count(node(kTop) + u(".selected")));
    EXPECT_FALSE(pool->js(u("document.getElementById('withSub').checked")).toBool());
    EXPECT_EQ(u("共 %1 份简历").arg(top), pool->text(u("#summary")));
    EXPECT_EQ(top, pool->count(u("#list tr.row")));
    EXPECT_EQ(u(kTop), object()->currentCatalogId);
}

// A catalogue deleted under a tree read before (by a pass, with no notice
// to this view): a move into it from that tree is refused, said as such,
// the rows stay where they are, and the tree is read again without it.
TEST_F(TalentPoolPage, AMoveIntoACatalogueDeletedSinceTheTreeWasReadIsRefusedAndTheTreeReadAgain)
{
    tick({1});
    const QStringList moved = idsOf({1});
    const QString before = client
                               .localValue(u("SELECT tc_id FROM HR_Talent_Pool_Resume WHERE res_id = ? AND "
                                             "del_flag = '0'"),
                                           {moved.at(0)})
                               .toString();
    ASSERT_FALSE(before.isEmpty());
    TalentCatalogRecord spare;
    spare.id = kSpare;
    spare.hrId = kOwner;
    QVector<TalentCatalogRecord> doomed{spare};
    ASSERT_EQ(0, client.center()->deleteTalentCatalog(doomed));
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView move(dlg->widget());
        ASSERT_TRUE(move.waitLoaded());
        ASSERT_TRUE(move.click(u("#tree .node[data-id='%1']").arg(QLatin1String(kSpare))));
        ASSERT_TRUE(move.click(u("#btnMove")));
    });
    ASSERT_TRUE(pool->click(u("#btnMove")));
    EXPECT_EQ(u("该目录已被删除,请重新选择目录!"), QuietDialogs::shownTexts().value(0));
    ASSERT_TRUE(pool->waitFor(u("document.querySelector(\"#tree .node[data-id='%1']\") == null").arg(u(kSpare))));
    ASSERT_TRUE(pool->waitIdle());
    EXPECT_EQ(before, client
                          .localValue(u("SELECT tc_id FROM HR_Talent_Pool_Resume WHERE res_id = ? AND del_flag = '0'"),
                                      {moved.at(0)})
                          .toString());
    EXPECT_NE(u(kSpare), client
                             .serverValue(u("SELECT catalog_id FROM talent_pool_relation WHERE resume_id = ? AND "
                                            "del_flag = '0'"),
                                          {moved.at(0)})
                             .toString());
}
