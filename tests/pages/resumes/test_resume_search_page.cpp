// The resume search ("rsmSearch") with its page object, logged in as
// hr_demo against the stand-in server: the advanced and the compact search
// over the platform's pool, paging, the source filter, opening a result in
// the resume window and saving results into the favourites; the hunter
// search of "vip_rsmSearch".
#include "tests/pages/PageHarness.h"

#include "app/framework/AppContext.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/positions/Obj_PosSel.h"
#include "pages/resumes/Obj_RsmSearchMgr.h"
#include "pages/resumes/ResumeActions.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

using namespace qk::test;

namespace {

class ResumeSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        page.reset(new PageView(u("rsmSearch")));
        ASSERT_TRUE(page->waitLoaded());
        // The view opens on the advanced form with the saved searchers.
        ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#searcherSel option').length == 3")));
    }
    void TearDown() override
    {
        if (resumeDetailWindow())
            resumeDetailWindow()->OnClose();
        page.reset();
    }
    Obj_RsmSearchMgr* object() const { return page->object<Obj_RsmSearchMgr>(); }
    bool onPage(int index) const
    {
        return waitUntil([&] { return page->widget()->currentPage == index; }) && page->waitLoaded()
               && page->waitIdle();
    }
    QStringList names() const { return page->texts(u("#list tr.row a.name")); }

    QuietDialogs quiet;
    OnlineClient client;
    std::unique_ptr<PageView> page;
};

} // namespace

TEST_F(ResumeSearch, TheAdvancedFormSearchesThePoolWithItsConditions)
{
    // No outside site is bound: none is offered and none is searched.
    EXPECT_EQ(u("true"), page->js(u("document.getElementById('cjol').disabled")).toString());
    // The sites are named, not coded.
    EXPECT_EQ(u("中国人才热线"), page->js(u("document.getElementById('cjol').parentNode.textContent")).toString());
    EXPECT_EQ(u("前程无忧"), page->js(u("document.getElementById('qcwy').parentNode.textContent")).toString());
    EXPECT_FALSE(object()->searchCjol || object()->searchZhaopin || object()->searchQcwy);

    // Wrong ranges are refused before anything is searched.
    ASSERT_TRUE(page->type(u("#workLongMin"), u("9")));
    ASSERT_TRUE(page->type(u("#workLongMax"), u("3")));
    ASSERT_TRUE(page->clickAndWait(u("#btnSearch")));
    EXPECT_EQ(u("工作年限输入有误!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(0, page->widget()->currentPage);

    // C++ with six years of work or more.
    ASSERT_TRUE(page->type(u("#keyWord"), u("C++")));
    ASSERT_TRUE(page->type(u("#workLongMin"), u("6")));
    page->js(u("document.getElementById('workLongMax').value = ''"));
    ASSERT_TRUE(page->clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ResultPage));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 3")));
    QStringList found = names();
    found.sort();
    EXPECT_EQ((QStringList{u("孙磊"), u("陈静"), u("高峰")}), found);
    EXPECT_EQ(u("共找到 3 份简历"), page->text(u("#summary")));
    EXPECT_EQ(std::string(), object()->activeCondition.type);
    EXPECT_EQ(6, object()->activeCondition.workLongMin);

    // Back on the form, what was typed is still there.
    ASSERT_TRUE(page->clickAndWait(u("#btnAdvanced")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::AdvancedPage));
    EXPECT_EQ(u("C++"), page->js(u("document.getElementById('keyWord').value")).toString());
}

TEST_F(ResumeSearch, SavingASearcherSearchesTheFormsConditions)
{
    // An older keyword in the compact form, and a filter behind it.
    ASSERT_TRUE(page->clickAndWait(u("#btnResults")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ResultPage));
    ASSERT_TRUE(page->clickAndWait(u("#btnFilter")));
    ASSERT_TRUE(page->type(u("#keyword"), u("销售")));
    ASSERT_TRUE(page->type(u("#ageMin"), u("20")));
    ASSERT_TRUE(page->clickAndWait(u("#btnFilterSearch")));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));

    // 鹭岛 with five to ten years, saved as the login's first searcher: the
    // results are that search's (nothing), not the whole pool.
    ASSERT_TRUE(page->clickAndWait(u("#btnAdvanced")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::AdvancedPage));
    ASSERT_TRUE(page->type(u("#keyWord"), u("鹭岛")));
    ASSERT_TRUE(page->type(u("#workLongMin"), u("5")));
    ASSERT_TRUE(page->type(u("#workLongMax"), u("10")));
    ASSERT_TRUE(page->type(u("#saveName"), u("鹭岛老手")));
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(u("保存成功"), QuietDialogs::shownTexts().last());
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ResultPage));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.empty').length == 1")));
    EXPECT_EQ(0, page->count(u("#list tr.row")));
    EXPECT_EQ(std::string("鹭岛"), object()->activeCondition.keyWord);
    EXPECT_EQ(10, object()->activeCondition.workLongMax);
    // The compact form shows the keyword searched, none of the older filter.
    EXPECT_EQ(u("鹭岛"), page->js(u("document.getElementById('keyword').value")).toString());
    EXPECT_EQ(QString(), page->js(u("document.getElementById('ageMin').value")).toString());

    // The plain advanced search of a newer keyword: the box follows it.
    ASSERT_TRUE(page->clickAndWait(u("#btnAdvanced")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::AdvancedPage));
    ASSERT_TRUE(page->type(u("#keyWord"), u("C++")));
    page->js(u("document.getElementById('workLongMin').value = ''; document.getElementById('workLongMax').value = ''"));
    ASSERT_TRUE(page->clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ResultPage));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    EXPECT_EQ(u("C++"), page->js(u("document.getElementById('keyword').value")).toString());
}

TEST_F(ResumeSearch, ResultsArePagedFilteredAndOpened)
{
    ASSERT_TRUE(page->clickAndWait(u("#btnResults")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ResultPage));

    // Every resume of the pool: twelve, ten a page; the second company's
    // private resume is not among them.
    ASSERT_TRUE(page->clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 10")));
    EXPECT_EQ(u("共找到 12 份简历"), page->text(u("#summary")));
    EXPECT_FALSE(page->text(u("#list")).contains(u("钱多")));
    // Record texts show as text: markup and quotes stay what they are.
    EXPECT_TRUE(page->text(u("#list")).contains(u("Sean O'Brien")));
    EXPECT_EQ(0, page->js(u("document.querySelectorAll('#list script, #list b').length")).toInt());

    ASSERT_TRUE(page->clickAndWait(u("#pager a.next")));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    EXPECT_EQ((QStringList{u("11"), u("12")}),
              page->js(u("Array.prototype.map.call(document.querySelectorAll('#list tr.row'), "
                         "function (r) { return r.getAttribute('data-no'); }).join(',')"))
                  .toString()
                  .split(QLatin1Char(',')));

    // Row 12 is the second resume of page 2: it opens in the resume window.
    ASSERT_EQ(2, object()->resumes.size());
    ASSERT_TRUE(page->clickAndWait(u("#list tr.row:nth-child(2) a.name")));
    ASSERT_NE(nullptr, resumeDetailWindow());
    EXPECT_EQ(u("rsmDetail"), resumeDetailWindow()->widget()->viewKey);
    {
        PageView detail(resumeDetailWindow()->widget());
        ASSERT_TRUE(detail.waitLoaded());
        const QString person = QString::fromStdString(object()->resumes.at(1).jobSeekerVo.name);
        ASSERT_FALSE(person.isEmpty());
        EXPECT_TRUE(detail.waitFor(u("document.getElementById('name').textContent == '%1'").arg(person)))
            << person.toStdString();
    }
    resumeDetailWindow()->OnClose();

    // Shown again, the same result page marks the resume just read.
    EXPECT_EQ(0, page->count(u("#list .read")));
    ASSERT_TRUE(page->clickAndWait(u("#btnAdvanced")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::AdvancedPage));
    ASSERT_TRUE(page->clickAndWait(u("#btnResults")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ResultPage));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    EXPECT_EQ(1, page->count(u("#list .read")));
    EXPECT_EQ(1, page->count(u("#list tr.row:nth-child(2) .read")));

    // The platform's own resumes hidden: no rows, the count stays the search's.
    ASSERT_TRUE(page->clickAndWait(u("#showHr")));
    EXPECT_EQ(0, page->count(u("#list tr.row")));
    EXPECT_EQ(u("共找到 12 份简历"), page->text(u("#summary")));
    ASSERT_TRUE(page->clickAndWait(u("#showHr")));
    EXPECT_EQ(2, page->count(u("#list tr.row")));

    // The compact filter: wrong ranges refused, women only found.
    ASSERT_TRUE(page->clickAndWait(u("#btnFilter")));
    ASSERT_TRUE(page->type(u("#ageMin"), u("40")));
    ASSERT_TRUE(page->type(u("#ageMax"), u("20")));
    ASSERT_TRUE(page->clickAndWait(u("#btnFilterSearch")));
    EXPECT_EQ(u("年龄范围输入有误!"), QuietDialogs::shownTexts().last());
    ASSERT_TRUE(page->clickAndWait(u("#btnFilterReset")));
    ASSERT_TRUE(page->type(u("#keyword"), u("销售")));
    ASSERT_TRUE(page->clickAndWait(u("#btnFilterSearch")));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    QStringList found = names();
    found.sort();
    EXPECT_EQ((QStringList{u("何丽"), u("郑洁")}), found);

    // A keyword that nothing holds: the list says so.
    ASSERT_TRUE(page->type(u("#keyword"), u("没有这个人")));
    ASSERT_TRUE(page->clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.empty').length == 1")));
    EXPECT_EQ(u("没有找到符合条件的简历"), page->text(u("#list tr.empty")));

    // The server gone: an empty list, and the page still answers.
    client.stopServer();
    ASSERT_TRUE(page->type(u("#keyword"), u("陈静")));
    ASSERT_TRUE(page->clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(page->waitIdle(30000));
    EXPECT_EQ(1, page->count(u("#list tr.empty")));
    ASSERT_TRUE(page->clickAndWait(u("#btnAdvanced")));
    EXPECT_TRUE(onPage(Obj_RsmSearchMgr::AdvancedPage));
}

TEST_F(ResumeSearch, TickedResultsAreSavedIntoTheFavourites)
{
    ASSERT_TRUE(page->clickAndWait(u("#btnResults")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ResultPage));
    ASSERT_TRUE(page->type(u("#keyword"), u("陈静")));
    ASSERT_TRUE(page->clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 1")));

    // Nothing ticked.
    ASSERT_TRUE(page->clickAndWait(u("#btnFavorite")));
    EXPECT_EQ(u("请选择需要操作的简历!"), QuietDialogs::shownTexts().last());

    const QString catalog = u("fc000000-0000-4000-8000-000000000811");
    QString view;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        view = dlg->widget()->viewKey;
        {
            PageView picker(dlg->widget());
            if (picker.waitLoaded() && picker.waitFor(u("document.querySelectorAll('#tree .node').length > 0"))) {
                picker.click(u("#tree .node[data-id='%1']").arg(catalog));
                picker.click(u("#btnOk"));
            }
        }
        if (dlg->isVisible())
            dlg->OnClose();
    });
    ASSERT_TRUE(page->clickAndWait(u("#list tr.row td.check input")));
    ASSERT_TRUE(page->clickAndWait(u("#btnFavorite")));
    EXPECT_EQ(u("favouriteSel"), view);
    EXPECT_EQ(u("保存成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(1, client
                     .serverValue(u("SELECT count(*) FROM favorites_resume WHERE catalog_id = ? AND resume_id = ? "
                                    "AND del_flag = '0'"),
                                  {catalog, u("r0000000-0000-4000-8000-000000000601")})
                     .toInt());

    // Into the talent pool: its catalogue picker, then the save.
    const QString spare = u("k5000000-0000-4000-8000-000000000007");
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        view = dlg->widget()->viewKey;
        {
            PageView picker(dlg->widget());
            if (picker.waitLoaded() && picker.waitFor(u("document.querySelectorAll('#tree .node').length > 0"))) {
                picker.click(u("#tree .node[data-id='%1']").arg(spare));
                picker.click(u("#btnOk"));
            }
        }
        if (dlg->isVisible())
            dlg->OnClose();
    });
    MsgBox::queueAnswer(MsgBtnYes); // the price
    ASSERT_TRUE(page->clickAndWait(u("#btnTalent")));
    EXPECT_EQ(u("talentStockSel"), view);
    EXPECT_EQ(u("保存成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(1, client
                     .serverValue(u("SELECT count(*) FROM catalog_resume WHERE catalog_id = ? AND resume_id = ?"),
                                  {spare, u("r0000000-0000-4000-8000-000000000601")})
                     .toInt());

    // The list is read again and shows her bought; ticked anew, as
    // candidates: the position picker gets the ticked resume.
    ASSERT_TRUE(waitUntil(
        [&] { return object()->resumes.size() == 1 && !object()->resumes.first().jobSeekerVo.mobilePhone.empty(); }));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->clickAndWait(u("#list tr.row td.check input")));
    QStringList handed;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        view = dlg->widget()->viewKey;
        if (auto* positions = dlg->pageObject<Obj_PosSel>()) {
            for (const ResumeRecord& r : positions->resumes)
                handed << QString::fromStdString(r.id);
        }
        dlg->OnClose();
    });
    ASSERT_TRUE(page->clickAndWait(u("#btnCandidate")));
    EXPECT_EQ(u("posSel"), view);
    EXPECT_EQ(QStringList{u("r0000000-0000-4000-8000-000000000601")}, handed);
}

// A resume bought into the pool from the result list, or from its window
// opened there, shows bought on its row: its contact is there and the next
// action names no price. Also when the save's answer was lost after the
// platform kept it.
TEST_F(ResumeSearch, ARowBoughtIntoThePoolShowsBoughtAlsoWhenTheAnswerIsLost)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("UserInfoService"), relay);
    const QString spare = u("k5000000-0000-4000-8000-000000000007");
    const auto pickSpare = [&] {
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            {
                PageView picker(dlg->widget());
                if (picker.waitLoaded() && picker.waitFor(u("document.querySelectorAll('#tree .node').length > 0"))) {
                    picker.click(u("#tree .node[data-id='%1']").arg(spare));
                    picker.click(u("#btnOk"));
                }
            }
            if (dlg->isVisible())
                dlg->OnClose();
        });
    };
    const struct
    {
        const char* name;
        const char* id;
        bool fromWindow;
        int lost; // -1 answered, 0 cut, else the gateway's status
    } cases[] = {
        {"陈静", "r0000000-0000-4000-8000-000000000601", false, 0},
        {"吴昊", "r0000000-0000-4000-8000-000000000604", true, 504},
        {"周婷", "r0000000-0000-4000-8000-000000000603", true, -1},
    };
    ASSERT_TRUE(page->clickAndWait(u("#btnResults")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ResultPage));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(page->type(u("#keyword"), u(c.name)));
        ASSERT_TRUE(page->clickAndWait(u("#btnSearch")));
        ASSERT_TRUE(page->waitIdle());
        ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 1")));
        ASSERT_EQ(1, object()->resumes.size());
        ASSERT_EQ(c.id, object()->resumes.first().id);
        ASSERT_EQ(1, ResumeActions::exchangePrice(object()->resumes)) << "not bought yet";
        if (c.lost >= 0) {
            relay.answerDroppedWith(c.lost);
            relay.dropAnswers(1, {"urn:exchangeShareResumes\""});
        }
        pickSpare();
        MsgBox::queueAnswer(MsgBtnYes); // the price
        const int shown = QuietDialogs::shownTexts().size();
        if (c.fromWindow) {
            ASSERT_TRUE(page->click(u("#list tr.row a.name")));
            ASSERT_NE(nullptr, resumeDetailWindow());
            PageView detail(resumeDetailWindow()->widget());
            ASSERT_TRUE(detail.waitLoaded());
            ASSERT_TRUE(detail.waitIdle());
            ASSERT_TRUE(detail.clickAndWait(u("#btnBuy")));
            ASSERT_TRUE(detail.waitIdle());
            ASSERT_TRUE(detail.waitFor(u("document.getElementById('btnBuy').hidden"))) << "read back: bought";
        } else {
            ASSERT_TRUE(page->clickAndWait(u("#list tr.row td.check input")));
            ASSERT_TRUE(page->clickAndWait(u("#btnTalent")));
        }
        const QStringList told = QuietDialogs::shownTexts().mid(shown);
        ASSERT_FALSE(told.isEmpty());
        EXPECT_EQ(c.lost >= 0, told.last().startsWith(u("平台没有应答"))) << told.last().toStdString();
        EXPECT_EQ(1, client
                         .serverValue(u("SELECT count(*) FROM catalog_resume WHERE catalog_id = ? AND resume_id = ?"),
                                      {spare, u(c.id)})
                         .toInt())
            << "kept";
        // The row behind, without searching again.
        EXPECT_TRUE(waitUntil([&] {
            return object()->resumes.size() == 1 && !object()->resumes.first().jobSeekerVo.mobilePhone.empty();
        })) << "the row still without its contact";
        ASSERT_TRUE(page->waitIdle());
        EXPECT_EQ(0, ResumeActions::exchangePrice(object()->resumes));
        if (resumeDetailWindow())
            resumeDetailWindow()->OnClose();
    }
    EXPECT_EQ(2, relay.dropped());
}

// 设为候选人 for the Java position: 何丽 is at its second interview already,
// 郑洁 has no application there. The question names the one point the
// platform then takes (for 郑洁); 何丽 stays where she is and the answer
// says so. Alone, 何丽 costs nothing and no question comes.
TEST_F(ResumeSearch, AsCandidatesThePriceAskedIsThePriceTaken)
{
    const QString java = u("p0000000-0000-4000-8000-000000000605");
    const QString heLi = u("r0000000-0000-4000-8000-000000000610");
    const QString zhengJie = u("r0000000-0000-4000-8000-000000000605");
    const auto stage = [&](const QString& resume) {
        return client
            .serverValue(u("SELECT recruit_status FROM applicant WHERE position_id = ? AND resume_id = ? AND "
                           "del_flag = '0'"),
                         {java, resume})
            .toString();
    };
    const auto credits = [&] {
        return client.serverValue(u("SELECT credits FROM account WHERE account_name = 'hr_demo'")).toInt();
    };
    const int before = credits();
    ASSERT_EQ(u("11"), stage(heLi));
    ASSERT_TRUE(page->clickAndWait(u("#btnResults")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ResultPage));
    ASSERT_TRUE(page->type(u("#keyword"), u("销售")));
    ASSERT_TRUE(page->clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));

    // The position picker: Java开发工程师 chosen, confirmed; the result list
    // of two read, then the picker closed.
    QString outcome;
    const auto chooseJava = [&](HtmlWidgetModel* dlg) {
        {
            PageView picker(dlg->widget());
            if (picker.waitLoaded() && picker.waitIdle()) {
                const QStringList positions = picker.texts(u("#list tr.row td:nth-child(2)"));
                const int row = positions.indexOf(u("Java开发工程师"));
                if (row >= 0 && picker.click(u("#list tr.row:nth-child(%1) input").arg(row + 1))) {
                    picker.click(u("#btnOk"));
                    picker.waitIdle();
                }
            }
        }
        if (dlg->isVisible())
            dlg->OnClose();
    };
    HtmlWidgetModel::Seam::queueAction(chooseJava);
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        {
            PageView list(dlg->widget());
            if (list.waitLoaded() && list.waitIdle())
                outcome = list.text(u("body"));
        }
        dlg->OnClose();
    });
    MsgBox::queueAnswer(MsgBtnYes); // the price
    page->js(u("Array.prototype.forEach.call(document.querySelectorAll('#list tr.row td.check input'), "
               "function (c) { if (!c.checked) c.click(); })"));
    ASSERT_TRUE(page->clickAndWait(u("#btnCandidate")));
    const QStringList shown = QuietDialogs::shownTexts();
    ASSERT_EQ(1, shown.filter(u("资源点")).size()) << shown.join(u("|")).toStdString();
    // The points are named as the window's top left names them, not as 余额.
    EXPECT_EQ(
        u("设为候选人将扣除 1 个资源点(每份未获取联系方式的简历 1 个),当前资源点 %1 个。\n确定继续吗?").arg(before),
        shown.filter(u("资源点")).first());
    EXPECT_EQ(before - 1, credits());
    EXPECT_EQ(u("11"), stage(heLi));
    EXPECT_EQ(u("0"), stage(zhengJie));
    EXPECT_TRUE(outcome.contains(u("在此职位已进入复试，状态未改变"))) << outcome.toStdString();
    HtmlWidgetModelEx::Seam::clearQueue();
    // 郑洁 bought: her row is read again with her contact, and names no
    // price any more.
    const auto zhengJieRow = [&]() -> const ResumeRecord* {
        for (const ResumeRecord& r : object()->resumes)
            if (QString::fromStdString(r.id) == zhengJie)
                return &r;
        return nullptr;
    };
    EXPECT_TRUE(waitUntil([&] { return zhengJieRow() && !zhengJieRow()->jobSeekerVo.mobilePhone.empty(); }))
        << "her row still without her contact";
    ASSERT_TRUE(page->waitIdle());
    ASSERT_NE(nullptr, zhengJieRow());
    EXPECT_EQ(0, ResumeActions::exchangePrice({*zhengJieRow()}));

    // 何丽 alone: nothing to pay, nothing asked, and the answer names her.
    page->js(u("Array.prototype.forEach.call(document.querySelectorAll('#list tr.row td.check input'), "
               "function (c) { if (c.checked) c.click(); })"));
    const int row = names().indexOf(u("何丽"));
    ASSERT_GE(row, 0);
    ASSERT_TRUE(page->click(u("#list tr.row:nth-child(%1) td.check input").arg(row + 1)));
    HtmlWidgetModel::Seam::queueAction(chooseJava);
    const int asked = QuietDialogs::shownTexts().size();
    ASSERT_TRUE(page->clickAndWait(u("#btnCandidate")));
    const QStringList later = QuietDialogs::shownTexts().mid(asked);
    EXPECT_EQ(QStringList{u("何丽：在此职位已进入复试，状态未改变")}, later);
    EXPECT_EQ(before - 1, credits());
    EXPECT_EQ(u("11"), stage(heLi));
}

TEST(HunterSearch, StartsOnItsOwnPageAndSearchesOnlyWhenAsked)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    PageView page(u("vip_rsmSearch"));
    ASSERT_TRUE(waitUntil([&] { return page.widget()->currentPage == Obj_RsmSearchMgr::VipPage; }));
    ASSERT_TRUE(page.waitLoaded());
    auto* obj = page.object<Obj_RsmSearchMgr>();
    ASSERT_NE(nullptr, obj);
    EXPECT_TRUE(obj->vip);

    // The results page alone searches nothing and knows no outside site.
    ASSERT_TRUE(page.clickAndWait(u("#btnStart")));
    ASSERT_TRUE(waitUntil([&] { return page.widget()->currentPage == Obj_RsmSearchMgr::ResultPage; }));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(0, page.count(u("#list tr.row, #list tr.empty")));

    ASSERT_TRUE(page.type(u("#keyword"), u("Qt")));
    ASSERT_TRUE(page.clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(page.waitIdle());
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    EXPECT_EQ(std::string(), obj->activeCondition.type);

    // The advanced form's search runs when the results show.
    ASSERT_TRUE(page.clickAndWait(u("#btnAdvanced")));
    ASSERT_TRUE(waitUntil([&] { return page.widget()->currentPage == Obj_RsmSearchMgr::AdvancedPage; }));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.type(u("#name"), u("周婷")));
    ASSERT_TRUE(page.clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(waitUntil([&] { return page.widget()->currentPage == Obj_RsmSearchMgr::ResultPage; }));
    ASSERT_TRUE(page.waitIdle());
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length == 1")));
    EXPECT_EQ(u("周婷"), page.text(u("#list tr.row a.name")));
}

TEST(BoundSites, TheSearchCarriesTheChosenSitesAndTheirLogins)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    AppContext& ctx = AppContext::instance();
    struct Restore
    {
        AppContext& ctx;
        ~Restore()
        {
            for (WebSiteState* site : {&ctx.cjolBinding, &ctx.zhaopinBinding, &ctx.qcwyBinding}) {
                site->related = false;
                site->cookies.clear();
            }
        }
    } restore{ctx};
    // Bound to cjol and qcwy, each with the cookie of its login there.
    ctx.cjolBinding.related = true;
    ctx.cjolBinding.cookies = {CookieRecord{"cjol_sid", "c1", 1}};
    ctx.qcwyBinding.related = true;
    ctx.qcwyBinding.cookies = {CookieRecord{"qcwy_sid", "q1", 3}};
    ctx.zhaopinBinding.cookies = {CookieRecord{"zhaopin_sid", "z1", 2}};

    PageView page(u("rsmSearch"));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#searcherSel option').length == 3")));
    auto* obj = page.object<Obj_RsmSearchMgr>();
    ASSERT_NE(nullptr, obj);
    // The unbound site is neither offered nor searched; the bound ones are.
    EXPECT_EQ(u("true"), page.js(u("document.getElementById('zhaopin').disabled")).toString());
    EXPECT_EQ(u("true"), page.js(u("document.getElementById('cjol').checked")).toString());
    EXPECT_FALSE(obj->searchZhaopin);

    // qcwy left out by the user: only cjol is searched, with its cookie.
    ASSERT_TRUE(page.clickAndWait(u("#qcwy")));
    ASSERT_TRUE(page.type(u("#keyWord"), u("Qt")));
    ASSERT_TRUE(page.clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(waitUntil([&] { return page.widget()->currentPage == Obj_RsmSearchMgr::ResultPage; }));
    ASSERT_TRUE(page.waitLoaded() && page.waitIdle());
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    EXPECT_EQ(std::string("1;"), obj->activeCondition.type);
    ASSERT_EQ(1u, obj->activeCondition.cookies.size());
    EXPECT_EQ(std::string("cjol_sid"), obj->activeCondition.cookies.front().name);
    EXPECT_FALSE(obj->resultPaging.cjolVo.notStarted); // the server paged cjol
    EXPECT_EQ(u("true"), page.js(u("document.getElementById('showCjol').checked")).toString());
    EXPECT_EQ(u("false"), page.js(u("document.getElementById('showQcwy').checked")).toString());

    // Both bound sites again: cjol first, then qcwy.
    ASSERT_TRUE(page.clickAndWait(u("#btnAdvanced")));
    ASSERT_TRUE(waitUntil([&] { return page.widget()->currentPage == Obj_RsmSearchMgr::AdvancedPage; }));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.clickAndWait(u("#qcwy")));
    ASSERT_TRUE(page.clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(waitUntil([&] { return page.widget()->currentPage == Obj_RsmSearchMgr::ResultPage; }));
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(std::string("1;3;"), obj->activeCondition.type);
    ASSERT_EQ(2u, obj->activeCondition.cookies.size());
    EXPECT_EQ(std::string("cjol_sid"), obj->activeCondition.cookies.at(0).name);
    EXPECT_EQ(std::string("qcwy_sid"), obj->activeCondition.cookies.at(1).name);
}
