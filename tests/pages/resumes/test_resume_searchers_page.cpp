// Saved searchers of the resume search ("rsmSearch"), logged in as hr_demo
// against the stand-in server: chosen to fill the advanced form, saved from
// it, listed, filtered, edited, copied, created and deleted on the
// searcher pages, each change checked on the server.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/SelBox.h"
#include "data/localdb/CodeItem.h"
#include "data/center/DataCenterOpt.h"
#include "pages/resumes/Obj_RsmSearchMgr.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

using namespace qk::test;

namespace {

const char* const kHr = "h0000000-0000-4000-8000-000000000001";
const char* const kBeijing = "s0000000-0000-4000-8000-000000000601"; // 北京C++五年以上
const char* const kCanton = "s0000000-0000-4000-8000-000000000602";  // 广州销售

class Searchers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        page.reset(new PageView(u("rsmSearch")));
        ASSERT_TRUE(page->waitLoaded());
        ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#searcherSel option').length == 3")));
    }
    Obj_RsmSearchMgr* object() const { return page->object<Obj_RsmSearchMgr>(); }
    bool onPage(int index) const
    {
        return waitUntil([&] { return page->widget()->currentPage == index; }) && page->waitLoaded()
               && page->waitIdle();
    }
    QString value(const char* id) const
    {
        return page->js(u("document.getElementById('%1').value").arg(u(id))).toString();
    }
    int liveSearchers() const
    {
        return client.serverValue(u("SELECT count(*) FROM searcher WHERE hr_id = ? AND del_flag = '0'"), {u(kHr)})
            .toInt();
    }
    QString conditionOf(const QString& id) const
    {
        return client.serverValue(u("SELECT condition_xml FROM searcher WHERE id = ?"), {id}).toString();
    }
    // To the searcher list, its rows loaded.
    void openList(int rows)
    {
        ASSERT_TRUE(page->clickAndWait(u("#btnManage")));
        ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ListPage));
        ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == %1").arg(rows)));
    }

    QuietDialogs quiet;
    OnlineClient client;
    std::unique_ptr<PageView> page;
};

} // namespace

TEST_F(Searchers, ASavedSearcherFillsTheFormWhichIsSavedAsANewOne)
{
    // The first searcher: its condition into the form, codes by name.
    ASSERT_TRUE(page->choose(u("#searcherSel"), u("0")));
    ASSERT_TRUE(page->waitFor(u("document.getElementById('keyWord').value == 'C++'")));
    EXPECT_EQ(u("5"), value("workLongMin"));
    EXPECT_EQ(u("5"), value("education"));
    const QString beijing = client.center()->getCodeNames(CodeDistrict, u("110000"));
    ASSERT_FALSE(beijing.isEmpty());
    EXPECT_EQ(beijing, value("expectDistrict"));

    // Saving needs a name.
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(u("搜索器名称不能为空!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(2, liveSearchers());
    // A name that would stretch the drop-down across the screen is refused.
    ASSERT_TRUE(page->type(u("#saveName"), QString(2000, QLatin1Char('x'))));
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(u("搜索器名称不能超过20个字!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(2, liveSearchers());

    // Saved under a name with markup and quotes: a new searcher with the
    // form's condition, and the results show.
    const QString name = u("C++ <b>北京</b> & \"老手\"");
    ASSERT_TRUE(page->type(u("#name"), u("O'Brien")));
    ASSERT_TRUE(page->type(u("#saveName"), name));
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(u("保存成功"), QuietDialogs::shownTexts().last());
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ResultPage));
    // The results are those of the conditions saved.
    EXPECT_EQ(std::string("C++"), object()->activeCondition.keyWord);
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(3, liveSearchers());
    const QString id = client.serverValue(u("SELECT id FROM searcher WHERE name = ?"), {name}).toString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_NE(u(kBeijing), id);
    const QString saved = conditionOf(id);
    EXPECT_TRUE(saved.contains(u("keyWord>C++</"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(u("110000"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(u("name>O'Brien</"))) << saved.toStdString();
    // Choices the saved searcher left open are sent as "no choice".
    EXPECT_TRUE(saved.contains(u("gender>0</"))) << saved.toStdString();

    // The chooser offers it as text when the form shows again.
    ASSERT_TRUE(page->clickAndWait(u("#btnAdvanced")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::AdvancedPage));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#searcherSel option').length == 4")));
    EXPECT_EQ(name, page->text(u("#searcherSel option:last-child")));
    EXPECT_EQ(0, page->js(u("document.querySelectorAll('#searcherSel b').length")).toInt());

    // Reset empties the form and the codes behind it.
    ASSERT_TRUE(page->clickAndWait(u("#btnReset")));
    EXPECT_EQ(QString(), value("expectDistrict"));
    EXPECT_EQ(std::string(), object()->advancedSearcher.searcherConditionVo.hopeWorkCitys);
}

TEST_F(Searchers, TheListEditsCopiesCreatesAndFilters)
{
    openList(2);
    EXPECT_EQ((QStringList{u("北京C++五年以上"), u("广州销售")}), page->texts(u("#list tr.row a.name")));

    // Edited: renamed, its keyword changed, the same searcher on the server.
    ASSERT_TRUE(page->clickAndWait(u("#list tr.row:nth-child(1) a.name")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::EditorPage));
    EXPECT_EQ(u("北京C++五年以上"), value("searcherName"));
    EXPECT_EQ(u("C++"), value("keyWord"));
    ASSERT_TRUE(page->type(u("#searcherName"), u("北京Qt")));
    ASSERT_TRUE(page->type(u("#keyWord"), u("Qt")));
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(u("保存成功"), QuietDialogs::shownTexts().last());
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ListPage));
    EXPECT_EQ(u("北京Qt"), client.serverValue(u("SELECT name FROM searcher WHERE id = ?"), {u(kBeijing)}).toString());
    EXPECT_TRUE(conditionOf(u(kBeijing)).contains(u("keyWord>Qt</")));
    ASSERT_TRUE(page->waitFor(u("document.querySelector('#list tr.row a.name').textContent == '北京Qt'")));

    // Copied: the second searcher is the template of a third; both stay.
    ASSERT_TRUE(page->clickAndWait(u("#list tr.row:nth-child(2) a.copy")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::EditorPage));
    EXPECT_EQ(u("广州销售"), value("searcherName"));
    ASSERT_TRUE(page->type(u("#searcherName"), u("广州销售 副本")));
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ListPage));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 3")));
    EXPECT_EQ(u("广州销售"), client.serverValue(u("SELECT name FROM searcher WHERE id = ?"), {u(kCanton)}).toString());
    const QString copy = client.serverValue(u("SELECT id FROM searcher WHERE name = '广州销售 副本'")).toString();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_TRUE(conditionOf(copy).contains(u("440100")));

    // Two ticked cannot both be the template.
    page->js(u("qk.$('list').querySelectorAll('td.check input')[0].click();"
               "qk.$('list').querySelectorAll('td.check input')[1].click();"));
    ASSERT_TRUE(page->clickAndWait(u("#btnNew")));
    EXPECT_EQ(u("只能选择一个作为创建模板！"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(Obj_RsmSearchMgr::ListPage, page->widget()->currentPage);
    page->js(u("qk.$('list').querySelectorAll('td.check input')[0].click();"
               "qk.$('list').querySelectorAll('td.check input')[1].click();"));

    // New: an empty editor, its defaults saved as a new searcher.
    ASSERT_TRUE(page->clickAndWait(u("#btnNew")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::EditorPage));
    EXPECT_EQ(QString(), value("searcherName"));
    EXPECT_EQ(QString(), value("keyWord"));
    EXPECT_EQ(QString(), value("expectDistrict"));
    EXPECT_EQ(u("0"), value("education"));
    ASSERT_TRUE(page->type(u("#searcherName"), u("全部简历")));
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ListPage));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 4")));
    EXPECT_EQ(4, liveSearchers());

    // The filter by name.
    ASSERT_TRUE(page->type(u("#filterName"), u("广州")));
    ASSERT_TRUE(page->clickAndWait(u("#btnFilter")));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));

    // Back to the form: the chooser shows the changes made here.
    ASSERT_TRUE(page->clickAndWait(u("#btnBack")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::AdvancedPage));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#searcherSel option').length == 5")));
    EXPECT_TRUE(page->texts(u("#searcherSel option")).contains(u("北京Qt")));
}

TEST_F(Searchers, DeletingTakesTheTickedRowsOfThePageShownAfterAsking)
{
    // Thirteen searchers: the second page holds the 11th to the 13th.
    for (int i = 3; i <= 13; ++i) {
        ASSERT_TRUE(client.serverExec(u("INSERT INTO searcher (id, hr_id, name, condition_xml, create_time) VALUES "
                                        "(?, ?, ?, '<condition/>', ?)"),
                                      {u("s-test-%1").arg(i, 2, 10, QLatin1Char('0')), u(kHr),
                                       u("搜索器%1").arg(i, 2, 10, QLatin1Char('0')),
                                       u("2024-05-%1 10:00:00").arg(i, 2, 10, QLatin1Char('0'))}));
    }
    // One of them named with text that must stay text.
    const QString hostile = u("搜索器03 \\ \u2028 </script><b>粗</b> '\"");
    ASSERT_TRUE(client.serverExec(u("UPDATE searcher SET name = ? WHERE id = 's-test-03'"), {hostile}));
    openList(10);
    EXPECT_EQ(hostile,
              page->js(u("document.querySelector('#list tr.row:nth-child(3) a.name').textContent")).toString());
    EXPECT_EQ(0, page->js(u("document.querySelectorAll('#list b').length")).toInt());
    ASSERT_TRUE(page->clickAndWait(u("#pager a.next")));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 3")));
    ASSERT_TRUE(page->clickAndWait(u("#list tr.row:nth-child(2) td.check input")));
    ASSERT_TRUE(page->clickAndWait(u("#list tr.row:nth-child(3) td.check input")));

    // "否" sends nothing.
    MsgBox::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(page->clickAndWait(u("#btnDelete")));
    EXPECT_EQ(13, liveSearchers());

    // "是" deletes rows 12 and 13 in one go, the list shows what is left.
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page->clickAndWait(u("#btnDelete")));
    EXPECT_EQ(u("删除成功"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(11, liveSearchers());
    EXPECT_EQ((QStringList{u("1"), u("1")}),
              client.serverColumn(u("SELECT del_flag FROM searcher WHERE id IN ('s-test-12', 's-test-13')")));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 1")));

    // Nothing ticked: nothing asked, nothing sent.
    ASSERT_TRUE(page->clickAndWait(u("#btnDelete")));
    EXPECT_EQ(u("请选择要删除的搜索器"), QuietDialogs::shownTexts().last());

    // The answer lost after the platform deleted it: unknown, never failed,
    // and the list read again leaves it out.
    {
        ConfigOpt& config = client.center()->config();
        const QString endpoint = config.getValue(u("SearchResumeService"));
        DelayingProxy relay{client.server().port(), 0};
        ASSERT_TRUE(relay.ok());
        routeThrough(config, u("SearchResumeService"), relay);
        relay.dropAnswers(1, {"urn:deleteSearcher\""});
        ASSERT_TRUE(page->clickAndWait(u("#list tr.row:nth-child(1) td.check input")));
        MsgBox::queueAnswer(MsgBtnYes);
        ASSERT_TRUE(page->clickAndWait(u("#btnDelete")));
        ASSERT_TRUE(waitUntil([&] { return relay.dropped() == 1; }));
        ASSERT_TRUE(page->waitIdle());
        config.setValue(u("SearchResumeService"), endpoint);
        EXPECT_EQ(u("平台没有应答，不知道是否已删除；请查看刷新后的列表，再删除一次不会重复。"),
                  QuietDialogs::shownTexts().last());
        EXPECT_EQ(10, liveSearchers());
        // The page past the end shows the last one.
        EXPECT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 10")));
        EXPECT_FALSE(page->texts(u("#list tr.row a.name")).contains(u("搜索器11")));
    }

    // The server gone: the delete fails and says so.
    ASSERT_TRUE(page->clickAndWait(u("#list tr.row:nth-child(1) td.check input")));
    client.stopServer();
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page->clickAndWait(u("#btnDelete")));
    EXPECT_EQ(u("删除失败"), QuietDialogs::shownTexts().last());
}

// The forms' code pickers (the search-form pickers object): each field
// opens its code list on the condition its form edits, with what that
// condition holds picked, and shows the names; fields a form does not
// offer open nothing.
TEST_F(Searchers, TheFormsPickersOpenOnTheConditionTheFormEdits)
{
    struct Case
    {
        const char* element;
        CodeKind kind;
        std::string SearcherConditionRecord::*field;
    };
    const Case cases[] = {
        {"nowAddress", CodeDistrict, &SearcherConditionRecord::nowAddress},
        {"householdRegistrationIn", CodeDistrict, &SearcherConditionRecord::householdRegistrationIn},
        {"major", CodeMajor, &SearcherConditionRecord::professional},
        {"position", CodePosition, &SearcherConditionRecord::position},
        {"industry", CodeIndustry, &SearcherConditionRecord::nowIndustry},
        {"expectIndustry", CodeIndustry, &SearcherConditionRecord::hopeIndustry},
        {"expectPosition", CodePosition, &SearcherConditionRecord::hopeProfessional},
        {"expectDistrict", CodeDistrict, &SearcherConditionRecord::hopeWorkCitys},
    };
    DataCenterOpt* dc = client.center();
    // A code of each list, held by the condition before its picker opens.
    auto codeOf = [dc](CodeKind kind) {
        QVector<CodeItem*> list;
        EXPECT_EQ(ResultOk, dc->getCodeList(kind, list));
        return list.isEmpty() ? std::string() : list.last()->key.toStdString();
    };
    // Opens the field's picker as the user would and keeps what it holds.
    auto open = [&](const Case& c) {
        page->js(u("document.getElementById('%1').value = ''").arg(u(c.element)));
        SelBox::Seam::queueAnswer(SelBox::AnswerOk);
        EXPECT_TRUE(page->clickAndWait(u("#%1").arg(u(c.element)))) << c.element;
        const bool opened = SelBox::Seam::pending() == 0;
        SelBox::Seam::clearQueue();
        return opened;
    };

    // The advanced form: every field, on the form's searcher.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const std::string code = codeOf(c.kind);
        ASSERT_FALSE(code.empty());
        object()->advancedSearcher.searcherConditionVo.*(c.field) = code;
        ASSERT_TRUE(open(c));
        EXPECT_EQ(code, object()->advancedSearcher.searcherConditionVo.*(c.field));
        // The picked code's name, never the code.
        EXPECT_FALSE(value(c.element).isEmpty());
        EXPECT_NE(QString::fromStdString(code), value(c.element));
    }

    // The searcher editor: its searcher; no position there.
    ASSERT_TRUE(page->clickAndWait(u("#btnManage")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ListPage));
    ASSERT_TRUE(page->clickAndWait(u("#btnNew")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::EditorPage));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        if (!page->js(u("!!document.getElementById('%1')").arg(u(c.element))).toBool())
            continue;
        const std::string code = codeOf(c.kind);
        object()->editedSearcher.searcherConditionVo.*(c.field) = code;
        const bool opened = open(c);
        EXPECT_EQ(std::string(c.element) != "position", opened);
        EXPECT_EQ(opened, !value(c.element).isEmpty());
    }

    // The result page's filter: its two pickers, on the filter's condition.
    emit object()->ObjMsg(ShowPage{Obj_RsmSearchMgr::ResultPage});
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ResultPage));
    ASSERT_TRUE(page->clickAndWait(u("#btnFilter")));
    for (const Case& c : {cases[0], cases[3]}) {
        SCOPED_TRACE(c.element);
        const std::string code = codeOf(c.kind);
        object()->simpleCondition.*(c.field) = code;
        ASSERT_TRUE(open(c));
        EXPECT_EQ(code, object()->simpleCondition.*(c.field));
        EXPECT_FALSE(value(c.element).isEmpty());
    }
}
