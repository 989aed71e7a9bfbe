// Adding a position ("addpos" with Obj_AddPosition over four pages), its
// label and description pickers ("posKeySel", "postDesc"), the position
// information dialog ("posInfo"), the unreleased positions
// ("unReleasingPos"), the templates ("posTemplate") and the recruitment
// statistics ("recruitStatusCount"), logged in as hr_demo against the
// stand-in server.
#include "tests/pages/PageHarness.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/ObjMsgType.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"
#include "app/widgets/SelBox.h"
#include "convert/AccountRecords.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/positions/LabelListText.h"
#include "pages/positions/Obj_AddPosition.h"
#include "pages/positions/Obj_PosInfo.h"
#include "pages/positions/Obj_PositionDesc.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/TestText.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

const char* const kCompany = "c0000000-0000-4000-8000-000000000001";

class AddPosition : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        client.center()->loadCompanyInfo(); // as the main window does after the login
        HtmlWidgetModel::Seam::setAutoAnswer(0);
        HtmlWidgetModelEx::Seam::setAutoAnswer(0);
        AppContext::instance().currentPosition = PositionRecord();
    }
    void TearDown() override
    {
        HtmlWidgetModel::Seam::clearAutoAnswer();
        HtmlWidgetModelEx::Seam::clearAutoAnswer();
        HtmlWidgetModel::Seam::clearQueue();
        SelBox::Seam::clearQueue();
    }
    void open()
    {
        view.reset(new PageView(u("addpos")));
        ASSERT_TRUE(view->waitLoaded());
        ASSERT_TRUE(view->waitFor(u("qk.$('template').options.length > 1")));
    }
    bool onPage(int n)
    {
        return waitUntil([&] { return view->widget()->currentPage == n; }, 60000) && view->waitLoaded();
    }
    Obj_AddPosition* object() const { return view->object<Obj_AddPosition>(); }
    // A second-level key of the position categories.
    QString categoryKey()
    {
        QVector<CodeItem*> list;
        client.center()->getCodeList(CodePosition, list);
        for (CodeItem* item : list) {
            if (item->key.count(QLatin1Char(':')) == 1 && !item->key.endsWith(QLatin1Char(':')))
                return item->key;
        }
        return QString();
    }
    void pickInNextBox(const QString& key)
    {
        SelBox::Seam::queueAction([key](SelBox* box) {
            box->preselect(key);
            QTest::mouseClick(box->okButton(), Qt::LeftButton);
        });
    }
    // Opens the template manager from the first step and edits the named
    // template there; the editor behind the dialog takes it over.
    bool editTemplate(const char* name)
    {
        HtmlWidgetModel::Seam::queueAction([this, name](HtmlWidgetModel* dlg) {
            PageView templates(dlg->widget());
            ASSERT_TRUE(templates.waitLoaded() && templates.waitIdle());
            const QStringList names = templates.texts(u("#list tr.row td:nth-child(2)"));
            ASSERT_TRUE(names.contains(u(name)));
            templates.click(u("#list tr.row:nth-child(%1) td.check input").arg(names.indexOf(u(name)) + 1));
            QObject::connect(dlg->pageObject(), &Obj_Base::ObjMsg, object(), [this](const ObjMessage& m) {
                if (m.type() == OM_EditPosition)
                    object()->pageShown();
            });
            templates.click(u("#btnEdit"));
            if (!dlg->isClosedOnce())
                dlg->pageObject()->close();
        });
        return view->clickAndWait(u("#btnTemplates"));
    }
    void toContactStep()
    {
        ASSERT_TRUE(view->click(u("#btnNext")));
        ASSERT_TRUE(onPage(1));
        ASSERT_TRUE(view->click(u("#btnNext")));
        ASSERT_TRUE(onPage(2));
    }
    void typeContact()
    {
        ASSERT_TRUE(view->type(u("#contactPerson"), u("王敏")));
        ASSERT_TRUE(view->type(u("#areaCode"), u("010")));
        ASSERT_TRUE(view->type(u("#phone"), u("12345678")));
    }

    QuietDialogs quiet;
    OnlineClient client;
    std::unique_ptr<PageView> view;
};
} // namespace

TEST(LabelListText, ItemsAndFields)
{
    struct Case
    {
        const char* text;
        QStringList items;
    };
    const Case cases[] = {
        {"", {}},
        {"@*@", {}},
        {"@*@a@*@@*@b@*@", {"a", "b"}},
        {"one", {"one"}},
    };
    for (const Case& c : cases) {
        QStringList out;
        splitItems(u(c.text), out);
        EXPECT_EQ(c.items, out) << c.text;
    }
    QMap<QString, QString> fields{{u("name"), u("old")}};
    parseItemFields(u("id:7^*^name:a:b^*^empty:^*^:skip^*^nocolon^*^^*^name:c:d^*^Type:1"), fields);
    const QMap<QString, QString> expected{
        {u("id"), u("7")}, {u("name"), u("c:d")}, {u("empty"), QString()}, {u("Type"), u("1")}};
    EXPECT_EQ(expected, fields);
}

TEST_F(AddPosition, ReleaseANewPositionFromATemplateWithLabelsAndDescription)
{
    open();
    // The template fills page 0 but is not the position's identity.
    ASSERT_TRUE(view->choose(u("#template"), u("0")));
    const QString templateName = view->js(u("qk.$('positionName').value")).toString();
    EXPECT_FALSE(templateName.isEmpty());
    EXPECT_FALSE(templateName.endsWith(u("模板"))) << "named as the position, not the template";
    EXPECT_TRUE(object()->position.id.empty());

    // Step 1 checks: the first failure only.
    ASSERT_TRUE(view->type(u("#positionName"), u("桌面客户端工程师")));
    ASSERT_TRUE(view->type(u("#positionLabel"), QString()));
    ASSERT_TRUE(view->click(u("#btnNext")));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("职位关键字不能为空!"));
    EXPECT_EQ(0, view->widget()->currentPage);

    // Labels through the picker.
    HtmlWidgetModel::Seam::queueAction([](HtmlWidgetModel* dlg) {
        PageView picker(dlg->widget());
        ASSERT_TRUE(picker.waitLoaded());
        picker.click(u("#labels a:nth-child(1)"));
        picker.click(u("#labels a:nth-child(3)"));
        picker.click(u("#btnOk"));
    });
    ASSERT_TRUE(view->click(u("#btnLabel")));
    EXPECT_EQ(u("C++;Qt"), view->js(u("qk.$('positionLabel').value")).toString());

    // The category, then a description found by the picker: the category
    // of the company's Java position, which other positions do not share.
    const QString key = u("510110:1001");
    ASSERT_EQ(u("Java开发工程师"), client.center()->getCodeName(CodePosition, key));
    const auto positionNames = [&](const QString& where) {
        QStringList names;
        const int n = client
                          .serverValue(u("SELECT count(*) FROM position WHERE company_id = ? AND del_flag = '0' ")
                                           + where,
                                       {u(kCompany)})
                          .toInt();
        for (int i = 0; i < n && i < 10; ++i)
            names << client
                         .serverValue(u("SELECT name FROM position WHERE company_id = ? AND del_flag = '0' ") + where
                                          + u(" ORDER BY IFNULL(release_time, create_time) DESC, id LIMIT 1 OFFSET ?"),
                                      {u(kCompany), i})
                         .toString();
        return names;
    };
    const QStringList ofCategory = positionNames(u("AND kind = '510110:1001'"));
    ASSERT_FALSE(ofCategory.isEmpty());
    ASSERT_GT(positionNames(QString()).size(), ofCategory.size()) << "the company has positions of other categories";
    pickInNextBox(key);
    ASSERT_TRUE(view->click(u("#positionKind")));
    EXPECT_FALSE(view->js(u("qk.$('positionKind').value")).toString().isEmpty());
    QString searched;
    QStringList usesBefore, listedOfCategory;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView picker(dlg->widget());
        ASSERT_TRUE(picker.waitLoaded());
        searched = QString::fromStdString(
            picker.object<Obj_PositionDesc>()->searcher.searcherConditionVo.nowProfessional);
        // Without a key word: every position of the category, no other.
        picker.click(u("#btnSearch"));
        picker.waitFor(u("document.querySelectorAll('#list tr.row').length > 0"));
        listedOfCategory = picker.texts(u("#list tr.row td:nth-child(1)"));
        picker.type(u("#keyword"), u("Java"));
        picker.click(u("#btnSearch"));
        picker.waitFor(u("document.querySelectorAll('#list tr.row').length == 1"));
        usesBefore = picker.texts(u("#list tr.row td:nth-child(3)"));
        picker.click(u("#list tr.row a.use"));
    });
    ASSERT_TRUE(view->click(u("#btnDesc")));
    EXPECT_EQ(key, searched);
    EXPECT_EQ(ofCategory, listedOfCategory);
    // The uses counted so far, as stored.
    EXPECT_EQ(QStringList{u("5")}, usesBefore);
    EXPECT_EQ(u("负责平台服务端开发。"), view->js(u("qk.$('positionDesc').value")).toString());
    EXPECT_EQ(6, client
                     .serverValue(u("SELECT popularity FROM position_detail WHERE position_id = "
                                    "'p0000000-0000-4000-8000-000000000605'"))
                     .toInt());

    // Districts, numbers, on to page 1 and 2.
    pickInNextBox(u("110000"));
    ASSERT_TRUE(view->click(u("#positionDistrict")));
    ASSERT_TRUE(view->type(u("#effectiveDays"), u("1000")));
    ASSERT_TRUE(view->type(u("#recruitNum"), u("2")));
    ASSERT_TRUE(view->click(u("#btnNext")));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("有效期输入示例:0(不限)-999天!"));
    ASSERT_TRUE(view->type(u("#effectiveDays"), u("60")));
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(1));
    ASSERT_TRUE(view->waitFor(u("qk.$('requiredEducation').options.length > 1")));
    ASSERT_TRUE(view->choose(u("#requiredGender"), u("2")));
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(2));
    // The company's contact data fill the empty fields.
    const CompanyRecord company = client.center()->getLoginUser()->company;
    EXPECT_FALSE(company.ofEmail.empty());
    EXPECT_EQ(QString::fromStdString(company.ofEmail), view->js(u("qk.$('email').value")).toString());
    ASSERT_TRUE(view->type(u("#contactPerson"), u("王敏")));

    // Contact checks: the telephone is required.
    ASSERT_TRUE(view->type(u("#areaCode"), QString()));
    ASSERT_TRUE(view->click(u("#btnRelease")));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("电话区号不能为空,正确格式为:区号+xxxx xxxx!"));
    ASSERT_NO_FATAL_FAILURE(typeContact());
    ASSERT_TRUE(view->click(u("#btnRelease")));
    ASSERT_TRUE(onPage(3));
    EXPECT_EQ(u("发布成功"), view->text(u("#outcome-hr")));
    // A site's failure says why, in its own words or that it gave none.
    {
        const QVector<PosAndMsgRecord> kept = object()->releaseResults;
        PosAndMsgRecord refused, silent;
        refused.type = 2;
        refused.errorCode = "401";
        refused.errorMessage = "账号已过期 &lt;请续期&gt;";
        silent.type = 3;
        silent.errorCode = "500";
        object()->releaseResults << refused << silent;
        object()->pageShown();
        EXPECT_TRUE(view->text(u("#outcome-zhaopin")).startsWith(u("发布失败：账号已过期 <请续期>")));
        EXPECT_TRUE(view->text(u("#outcome-qcwy")).startsWith(u("发布失败：网站没有说明原因")));
        object()->releaseResults = kept;
    }
    // The step that released is no longer marked busy once the outcome shows.
    ASSERT_TRUE(view->waitIdle());
    EXPECT_FALSE(view->widget()
                     ->pages.at(2)
                     ->view->page()
                     ->mainFrame()
                     ->evaluateJavaScript(u("document.body.className"))
                     .toString()
                     .contains(u("qk-busy")));
    EXPECT_EQ(u("桌面客户端工程师"), view->text(u("#name")));

    // On the server: released, with what the pages took.
    const QString id = QString::fromStdString(object()->position.id);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(u("1"), client.serverValue(u("SELECT state FROM position WHERE id = ?"), {id}).toString());
    EXPECT_EQ(u("桌面客户端工程师"), client.serverValue(u("SELECT name FROM position WHERE id = ?"), {id}).toString());
    EXPECT_EQ(u("负责平台服务端开发。"),
              client.serverValue(u("SELECT description FROM position WHERE id = ?"), {id}).toString());
    EXPECT_EQ(u("C++;Qt"),
              client.serverValue(u("SELECT keywords FROM position_detail WHERE position_id = ?"), {id}).toString());

    // It is in the released list now.
    PageView released(u("releasingPos"));
    ASSERT_TRUE(released.waitLoaded() && released.waitIdle());
    EXPECT_TRUE(released.texts(u("#list tr.row td:nth-child(2)")).contains(u("桌面客户端工程师")));

    // Continue: a fresh form.
    ASSERT_TRUE(view->click(u("#btnContinue")));
    ASSERT_TRUE(onPage(0));
    EXPECT_TRUE(object()->position.positionName.empty());
}

TEST_F(AddPosition, SaveUnreleasedThenReleaseFromTheUnreleasedList)
{
    // Edit the saved position "测试工程师" from the unreleased list.
    PageView unreleased(u("unReleasingPos"));
    ASSERT_TRUE(unreleased.waitLoaded() && unreleased.waitIdle());
    const QStringList names = unreleased.texts(u("#list tr.row td:nth-child(2)"));
    ASSERT_TRUE(names.contains(u("测试工程师"))) << names.join(u(",")).toStdString();
    const int row = names.indexOf(u("测试工程师")) + 1;
    ASSERT_TRUE(unreleased.click(u("#list tr.row:nth-child(%1) td.check input").arg(row)));
    ASSERT_TRUE(unreleased.clickAndWait(u("#btnEdit")));
    EXPECT_EQ("测试工程师", AppContext::instance().currentPosition.positionName);

    open();
    EXPECT_EQ(u("测试工程师"), view->js(u("qk.$('positionName').value")).toString());
    EXPECT_EQ("p0000000-0000-4000-8000-000000000603", object()->position.id);
    EXPECT_TRUE(AppContext::instance().currentPosition.id.empty());
    ASSERT_TRUE(view->type(u("#positionName"), u("自动化测试工程师")));
    ASSERT_TRUE(view->type(u("#positionLabel"), u("测试")));
    pickInNextBox(categoryKey());
    ASSERT_TRUE(view->click(u("#positionKind")));
    pickInNextBox(u("110000"));
    ASSERT_TRUE(view->click(u("#positionDistrict")));
    ASSERT_TRUE(view->type(u("#effectiveDays"), u("30")));
    ASSERT_TRUE(view->type(u("#recruitNum"), u("1")));
    ASSERT_NO_FATAL_FAILURE(toContactStep());
    EXPECT_EQ(u("0"), view->js(u("qk.$('siteCjol').hasAttribute('hidden') ? '0' : '1'")).toString());
    ASSERT_TRUE(view->type(u("#contactPerson"), u("李华")));
    ASSERT_TRUE(view->type(u("#areaCode"), u("010")));
    ASSERT_TRUE(view->type(u("#phone"), u("12345678")));
    ASSERT_TRUE(view->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("职位保存成功!"));
    ASSERT_TRUE(onPage(0));
    EXPECT_EQ(u("自动化测试工程师"),
              client.serverValue(u("SELECT name FROM position WHERE id = 'p0000000-0000-4000-8000-000000000603'"))
                  .toString());
    EXPECT_EQ(u("0"),
              client.serverValue(u("SELECT state FROM position WHERE id = 'p0000000-0000-4000-8000-000000000603'"))
                  .toString());

    // The unreleased list shows the change when it is fetched again, and
    // releases it.
    ASSERT_TRUE(unreleased.click(u("#btnSearch")));
    ASSERT_TRUE(unreleased.waitIdle());
    const QStringList now = unreleased.texts(u("#list tr.row td:nth-child(2)"));
    ASSERT_TRUE(now.contains(u("自动化测试工程师")));
    ASSERT_TRUE(
        unreleased.click(u("#list tr.row:nth-child(%1) td.check input").arg(now.indexOf(u("自动化测试工程师")) + 1)));
    ASSERT_TRUE(unreleased.clickAndWait(u("#btnRelease")));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("职位发布成功!"));
    EXPECT_EQ(u("1"),
              client.serverValue(u("SELECT state FROM position WHERE id = 'p0000000-0000-4000-8000-000000000603'"))
                  .toString());
    ASSERT_TRUE(unreleased.waitIdle());
    EXPECT_FALSE(unreleased.texts(u("#list tr.row td:nth-child(2)")).contains(u("自动化测试工程师")));
}

TEST_F(AddPosition, TemplatesPageCreatesAndDeletes)
{
    PageView templates(u("posTemplate"));
    ASSERT_TRUE(templates.waitLoaded() && templates.waitIdle());
    const QStringList names = templates.texts(u("#list tr.row td:nth-child(2)"));
    ASSERT_TRUE(names.contains(u("销售经理模板")));
    EXPECT_FALSE(names.contains(u("第二家公司的模板")));
    // Start a position from one.
    ASSERT_TRUE(
        templates.click(u("#list tr.row:nth-child(%1) td.check input").arg(names.indexOf(u("销售经理模板")) + 1)));
    ASSERT_TRUE(templates.click(u("#btnCreate")));
    // The position is named as the template's position, not as the template.
    const PositionRecord& handed = AppContext::instance().currentPosition;
    EXPECT_EQ("销售经理", handed.positionName);
    EXPECT_TRUE(handed.id.empty());
    open();
    EXPECT_EQ(u("销售经理"), view->js(u("qk.$('positionName').value")).toString());
    EXPECT_TRUE(object()->position.id.empty());

    // Delete two at once (asked first).
    templates.js(u("view.table.checkAll(false)"));
    ASSERT_TRUE(
        templates.click(u("#list tr.row:nth-child(%1) td.check input").arg(names.indexOf(u("实习生模板")) + 1)));
    ASSERT_TRUE(
        templates.click(u("#list tr.row:nth-child(%1) td.check input").arg(names.indexOf(u("销售经理模板")) + 1)));
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(templates.clickAndWait(u("#btnDelete")));
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("模板删除成功!"));
    for (const char* name : {"实习生模板", "销售经理模板"})
        EXPECT_EQ(u("1"),
                  client.serverValue(u("SELECT del_flag FROM position_template WHERE name = ?"), {u(name)}).toString())
            << name;
    ASSERT_TRUE(templates.waitIdle());
    EXPECT_FALSE(templates.texts(u("#list tr.row td:nth-child(2)")).contains(u("实习生模板")));
    EXPECT_FALSE(templates.texts(u("#list tr.row td:nth-child(2)")).contains(u("销售经理模板")));
}

// The template manager opens from the editor's first step; a template
// chosen there to start from fills the form, and one saved from the form
// is listed in the chooser at once.
TEST_F(AddPosition, TheTemplateManagerOpensFromTheEditor)
{
    open();
    bool closedByItself = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView templates(dlg->widget());
        ASSERT_TRUE(templates.waitLoaded() && templates.waitIdle());
        const QStringList names = templates.texts(u("#list tr.row td:nth-child(2)"));
        ASSERT_TRUE(names.contains(u("销售经理模板")));
        templates.click(u("#list tr.row:nth-child(%1) td.check input").arg(names.indexOf(u("销售经理模板")) + 1));
        // The main view answers the hand-over by showing the editor again.
        QObject::connect(dlg->pageObject(), &Obj_Base::ObjMsg, object(), [&](const ObjMessage& m) {
            if (m.type() == OM_CreateFromTemplate)
                object()->pageShown();
        });
        templates.click(u("#btnCreate"));
        // The choice ends the dialog: the form behind it shows the template.
        closedByItself = dlg->isClosedOnce();
        if (!closedByItself)
            dlg->pageObject()->close();
    });
    ASSERT_TRUE(view->clickAndWait(u("#btnTemplates")));
    EXPECT_TRUE(closedByItself);
    EXPECT_EQ(u("销售经理"), view->js(u("qk.$('positionName').value")).toString());
    EXPECT_EQ(u("销售经理"), view->js(u("qk.$('positionKind').value")).toString());
    EXPECT_TRUE(object()->position.id.empty());
    // The template holds no kind of work: the choice says 不限.
    EXPECT_EQ(u("不限"), view->js(u("(function (s) { return s.selectedIndex < 0 ? '' : "
                                    "s.options[s.selectedIndex].text; })(qk.$('naturePosition'))"))
                             .toString());

    // Saved as a template ("保存", not "发布"): the chooser lists it.
    ASSERT_TRUE(view->type(u("#positionName"), u("新模板职位")));
    ASSERT_TRUE(view->type(u("#positionLabel"), u("销售")));
    pickInNextBox(u("440100"));
    ASSERT_TRUE(view->click(u("#positionDistrict")));
    ASSERT_TRUE(view->type(u("#positionDesc"), u("负责区域销售。")));
    ASSERT_TRUE(view->type(u("#effectiveDays"), u("30")));
    ASSERT_TRUE(view->type(u("#recruitNum"), u("1")));
    ASSERT_NO_FATAL_FAILURE(toContactStep());
    ASSERT_NO_FATAL_FAILURE(typeContact());
    ASSERT_TRUE(view->clickAndWait(u("#btnTemplate")));
    EXPECT_EQ(u("职位模板保存成功!"), QuietDialogs::shownTexts().last());
    // The wizard stays on its step; back on the first, the chooser lists it.
    ASSERT_TRUE(onPage(2));
    ASSERT_TRUE(view->click(u("#btnPrev")));
    ASSERT_TRUE(onPage(1));
    ASSERT_TRUE(view->click(u("#btnPrev")));
    ASSERT_TRUE(onPage(0));
    ASSERT_TRUE(view->waitFor(u("qk.$('template').options.length > 1")));
    EXPECT_TRUE(view->texts(u("#template option")).contains(u("新模板职位")));
}

// A template's 修改 renaming it to another template's name asks first; said
// yes, the edited one takes that name and place, and is not kept under its
// old name beside it.
TEST_F(AddPosition, ARenamedTemplateRenamesAndAsksBeforeItReplacesAnother)
{
    const char* const kIntern = "m0000000-0000-4000-8000-000000000603"; // 实习生模板
    const auto live = [&](const char* name) {
        return client.serverColumn(u("SELECT id FROM position_template WHERE name = ? AND del_flag = '0'"), {u(name)});
    };
    const QStringList sales = live("销售经理模板");
    ASSERT_EQ(1, sales.size());
    ASSERT_EQ(QStringList{u(kIntern)}, live("实习生模板"));
    open();
    ASSERT_TRUE(editTemplate("实习生模板"));
    ASSERT_EQ(u("实习生模板"), view->js(u("qk.$('positionName').value")).toString());
    ASSERT_TRUE(view->type(u("#positionName"), u("销售经理模板")));
    ASSERT_TRUE(view->type(u("#positionLabel"), u("实习")));
    ASSERT_TRUE(view->type(u("#positionDesc"), u("协助完成日常工作。")));
    ASSERT_TRUE(view->type(u("#effectiveDays"), u("30")));
    ASSERT_TRUE(view->type(u("#recruitNum"), u("1")));
    ASSERT_NO_FATAL_FAILURE(toContactStep());
    ASSERT_NO_FATAL_FAILURE(typeContact());
    // Said no: nothing changes.
    MsgBox::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(view->clickAndWait(u("#btnTemplate")));
    EXPECT_EQ(u("已有名为“销售经理模板”的职位模板，要用现在的内容替换它吗?"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(sales, live("销售经理模板"));
    EXPECT_EQ(QStringList{u(kIntern)}, live("实习生模板"));
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(view->clickAndWait(u("#btnTemplate")));
    EXPECT_EQ(u("职位模板保存成功!"), QuietDialogs::shownTexts().last());
    EXPECT_TRUE(onPage(2));
    EXPECT_EQ(1, live("销售经理模板").size());
    EXPECT_EQ(u("协助完成日常工作。"),
              client
                  .serverValue(u("SELECT description FROM position_template WHERE name = '销售经理模板' AND "
                                 "del_flag = '0'"))
                  .toString());
    EXPECT_TRUE(live("实习生模板").isEmpty()) << "renamed, not kept beside";
}

// A template's 修改 fills the editor with the template; released (or saved
// without release) from there, it becomes a position of its own with a new
// id, and the template stays a template, unchanged. 存为模板 still updates
// the template itself.
TEST_F(AddPosition, AnEditedTemplateReleasesANewPositionAndStaysATemplate)
{
    const char* const kTemplate = "m0000000-0000-4000-8000-000000000602"; // 销售经理模板
    const QString columns = u(
        "name || '|' || kind || '|' || work_location || '|' || salary || '|' || "
        "description || '|' || coalesce(vo_xml, '') || '|' || last_modify_time || '|' || del_flag");
    const QString templateBefore = client
                                       .serverValue(u("SELECT ") + columns + u(" FROM position_template WHERE id = ?"),
                                                    {u(kTemplate)})
                                       .toString();
    ASSERT_FALSE(templateBefore.isEmpty());
    const struct
    {
        const char* name;
        const char* button;
        const char* said;
        const char* state;
    } ways[] = {{"区域销售经理", "#btnRelease", "", "1"}, {"大区销售经理", "#btnSave", "职位保存成功!", "0"}};
    for (const auto& way : ways) {
        open();
        ASSERT_TRUE(editTemplate("销售经理模板"));
        ASSERT_EQ(u("销售经理模板"), view->js(u("qk.$('positionName').value")).toString());
        ASSERT_TRUE(view->type(u("#positionName"), u(way.name)));
        ASSERT_TRUE(view->type(u("#positionLabel"), u("销售")));
        ASSERT_TRUE(view->type(u("#effectiveDays"), u("30")));
        ASSERT_TRUE(view->type(u("#recruitNum"), u("1")));
        ASSERT_NO_FATAL_FAILURE(toContactStep());
        // As for a new position, the company's contact fills the empty fields.
        const CompanyRecord company = client.center()->getLoginUser()->company;
        EXPECT_EQ(QString::fromStdString(company.ofEmail), view->js(u("qk.$('email').value")).toString());
        ASSERT_NO_FATAL_FAILURE(typeContact());
        ASSERT_TRUE(view->clickAndWait(u(way.button)));
        if (*way.said)
            EXPECT_EQ(u(way.said), QuietDialogs::shownTexts().last());
        else
            EXPECT_TRUE(onPage(3)) << QuietDialogs::shownTexts().join(u("|")).toStdString();
        const QStringList made = client.serverColumn(
            u("SELECT id || '|' || state FROM position WHERE name = ? AND del_flag = '0'"), {u(way.name)});
        ASSERT_EQ(1, made.size()) << way.name;
        EXPECT_FALSE(made.first().startsWith(u(kTemplate))) << "a new id";
        EXPECT_TRUE(made.first().endsWith(u("|") + u(way.state))) << made.first().toStdString();
        EXPECT_FALSE(client.serverValue(u("SELECT 1 FROM position WHERE id = ?"), {u(kTemplate)}).isValid());
        EXPECT_EQ(templateBefore,
                  client.serverValue(u("SELECT ") + columns + u(" FROM position_template WHERE id = ?"), {u(kTemplate)})
                      .toString());
    }
}

// A release under the name of a position already in recruitment names it
// and goes ahead only when the recruiter says so.
TEST_F(AddPosition, ReleasingASecondPositionOfOneNameAsksFirst)
{
    const auto copies = [&] {
        return client
            .serverValue(u("SELECT count(*) FROM position WHERE name = 'C++开发工程师' AND state = '1' AND "
                           "del_flag = '0' AND company_id = 'c0000000-0000-4000-8000-000000000001'"))
            .toInt();
    };
    ASSERT_EQ(1, copies());
    open();
    ASSERT_TRUE(editTemplate("销售经理模板"));
    ASSERT_TRUE(view->type(u("#positionName"), u("C++开发工程师")));
    ASSERT_TRUE(view->type(u("#positionLabel"), u("开发")));
    ASSERT_TRUE(view->type(u("#effectiveDays"), u("30")));
    ASSERT_TRUE(view->type(u("#recruitNum"), u("1")));
    ASSERT_NO_FATAL_FAILURE(toContactStep());
    ASSERT_NO_FATAL_FAILURE(typeContact());
    MsgBox::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(view->clickAndWait(u("#btnRelease")));
    const QString question = QuietDialogs::shownTexts().last();
    EXPECT_TRUE(question.startsWith(u("已有1个名为“C++开发工程师”的在招职位"))) << question.toStdString();
    EXPECT_EQ(1, copies());
    EXPECT_EQ(2, view->widget()->currentPage);
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(view->clickAndWait(u("#btnRelease")));
    ASSERT_TRUE(onPage(3)) << QuietDialogs::shownTexts().join(u("|")).toStdString();
    EXPECT_EQ(2, copies());
}

// The outside sites at the last step: a bound site is offered for a new
// position; an edit offers none and says why, not that no site is bound.
TEST_F(AddPosition, TheLastStepSaysWhyNoSiteIsOffered)
{
    WebSiteState& zhaopin = AppContext::instance().zhaopinBinding;
    zhaopin.related = true;
    const auto stepThree = [&] {
        if (!view->click(u("#btnNext")) || !onPage(1) || !view->click(u("#btnNext")) || !onPage(2))
            return false;
        return view->waitIdle();
    };
    PositionRecord edited;
    ASSERT_EQ(0, client.center()->findPosition(u("p0000000-0000-4000-8000-000000000607"), edited));
    AppContext::instance().currentPosition = edited;
    open();
    ASSERT_TRUE(view->waitFor(u("qk.$('positionName').value === '运维工程师'")));
    ASSERT_TRUE(stepThree());
    EXPECT_FALSE(view->visible(u("#siteZhaopin")));
    ASSERT_TRUE(view->visible(u("#noSite")));
    EXPECT_TRUE(view->text(u("#noSite")).contains(u("不会同时发布到招聘网站")))
        << view->text(u("#noSite")).toStdString();
    EXPECT_FALSE(view->text(u("#noSite")).contains(u("绑定")));

    // A new position from the same form's values: 智联 is offered.
    object()->position.id.clear();
    object()->position.posId.clear();
    view->showPage(1);
    ASSERT_TRUE(onPage(1));
    view->showPage(2);
    ASSERT_TRUE(onPage(2) && view->waitIdle());
    EXPECT_TRUE(view->waitFor(u("!document.getElementById('siteZhaopin').hasAttribute('hidden')")));
    EXPECT_FALSE(view->visible(u("#noSite")));

    // Its account past its term: not offered, and the page says why.
    zhaopin.account.accountValid = "2024-01-31";
    view->showPage(1);
    ASSERT_TRUE(onPage(1));
    view->showPage(2);
    ASSERT_TRUE(onPage(2) && view->waitIdle());
    EXPECT_TRUE(view->waitFor(u("document.getElementById('siteZhaopin').hasAttribute('hidden')")));
    ASSERT_TRUE(view->visible(u("#noSite")));
    EXPECT_EQ(u("（智联招聘账号已过期(有效期至 2024-01-31)，不能同时发布，请先到该网站续期）"),
              view->text(u("#noSite")));
    zhaopin = WebSiteState();
}

// 存为模板 while editing a released position makes a new template and
// leaves the position being edited as it was: 发布 afterwards updates that
// position, no second copy appears.
TEST_F(AddPosition, ATemplateSavedFromAReleasedPositionLeavesThePositionBeingEdited)
{
    const QString java = u("p0000000-0000-4000-8000-000000000605");
    const auto copies = [&] {
        return client.serverValue(u("SELECT count(*) FROM position WHERE name = 'Java开发工程师' AND del_flag = '0'"))
            .toInt();
    };
    ASSERT_EQ(1, copies());
    {
        PageView list(u("releasingPos"));
        ASSERT_TRUE(list.waitLoaded() && list.waitIdle());
        const QStringList names = list.texts(u("#list tr.row td:nth-child(2)"));
        ASSERT_TRUE(names.contains(u("Java开发工程师")));
        ASSERT_TRUE(
            list.click(u("#list tr.row:nth-child(%1) td.check input").arg(names.indexOf(u("Java开发工程师")) + 1)));
        ASSERT_TRUE(list.clickAndWait(u("#btnEdit")));
    }
    open();
    ASSERT_NO_FATAL_FAILURE(toContactStep());
    ASSERT_TRUE(view->clickAndWait(u("#btnTemplate")));
    EXPECT_EQ(u("职位模板保存成功!"), QuietDialogs::shownTexts().last());
    ASSERT_TRUE(onPage(2));
    ASSERT_TRUE(view->click(u("#btnPrev")));
    ASSERT_TRUE(onPage(1));
    ASSERT_TRUE(view->click(u("#btnPrev")));
    ASSERT_TRUE(onPage(0));
    EXPECT_EQ(1, client
                     .serverValue(u("SELECT count(*) FROM position_template WHERE name = 'Java开发工程师' AND "
                                    "del_flag = '0'"))
                     .toInt());
    EXPECT_EQ(java.toStdString(), object()->position.id);
    EXPECT_EQ("1", object()->position.positionStatus);

    // Saved as a template again: one template of the name, replaced only
    // when the recruiter says so.
    const auto templates = [&] {
        return client
            .serverValue(u("SELECT count(*) || '|' || max(description) FROM position_template WHERE "
                           "name = 'Java开发工程师' AND del_flag = '0'"))
            .toString();
    };
    const QString first = templates();
    ASSERT_TRUE(view->type(u("#positionDesc"), u("负责后端服务的设计与开发。")));
    ASSERT_NO_FATAL_FAILURE(toContactStep());
    const QString question = u("已有名为“Java开发工程师”的职位模板，要用现在的内容替换它吗?");
    MsgBox::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(view->clickAndWait(u("#btnTemplate")));
    EXPECT_EQ(question, QuietDialogs::shownTexts().last());
    EXPECT_EQ(first, templates());
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(view->clickAndWait(u("#btnTemplate")));
    EXPECT_EQ(u("职位模板保存成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(u("1|负责后端服务的设计与开发。"), templates());
    ASSERT_TRUE(onPage(2));
    ASSERT_TRUE(view->click(u("#btnPrev")));
    ASSERT_TRUE(onPage(1));
    ASSERT_TRUE(view->click(u("#btnPrev")));
    ASSERT_TRUE(onPage(0));

    ASSERT_TRUE(view->type(u("#recruitNum"), u("4")));
    ASSERT_NO_FATAL_FAILURE(toContactStep());
    ASSERT_TRUE(view->clickAndWait(u("#btnRelease")));
    ASSERT_TRUE(onPage(3)) << QuietDialogs::shownTexts().join(u("|")).toStdString();
    EXPECT_EQ(1, copies());
    EXPECT_EQ(4, client.serverValue(u("SELECT head_count FROM position WHERE id = ?"), {java}).toInt());
    // A released position edited is changed, not released.
    EXPECT_EQ(u("修改成功"), view->text(u("#outcome-hr")));
}

TEST_F(AddPosition, PositionInformationDialog)
{
    PositionRecord position;
    position.id = "p6300000-0000-4000-8000-000000000001";
    position.positionName = "&lt;b&gt;职位&lt;/b&gt;";
    position.positionDesc = "第一行<br/>第二行";
    position.recruitNum = 0;
    position.withHigher = "1";
    PageView info(u("posInfo"));
    ASSERT_TRUE(info.waitLoaded());
    auto* object = info.object<Obj_PosInfo>();
    object->position = position;
    object->company.companyName = "示例科技";
    ASSERT_TRUE(waitUntil([&] { return info.widget()->currentPage == 2; }, 60000));
    ASSERT_TRUE(info.waitLoaded());
    info.object()->loadData(0);
    EXPECT_EQ(u("<b>职位</b>"), info.text(u("#positionName")));
    EXPECT_EQ(u("第一行\n第二行"), info.js(u("qk.$('posDesc').textContent")).toString());
    // Nothing on file reads as a word, never a blank row.
    const QStringList labels = info.texts(u("#required td.label"));
    const QStringList values = info.texts(u("#required td.wrap"));
    auto shown = [&](const QString& label) { return values.value(labels.indexOf(label)); };
    EXPECT_EQ(u("不限"), shown(u("招聘人数")));
    EXPECT_EQ(u("不限"), shown(u("专业要求")));
    EXPECT_EQ(u("无"), shown(u("福利")));
    // Requirements left at 不限 (the work kind as "0", the others as no
    // code) say so, never the code or a blank.
    for (const char* label : {"工作性质", "学历", "年龄", "户口", "工作经验", "外语", "计算机能力"})
        EXPECT_EQ(u("不限"), shown(u(label))) << label;
    EXPECT_EQ(u("无"), shown(u("其他福利")));
    // The company's positions in recruitment, and a row's details.
    ASSERT_TRUE(info.click(u("#tab1")));
    ASSERT_TRUE(waitUntil([&] { return info.widget()->currentPage == 1; }, 60000) && info.waitLoaded());
    ASSERT_TRUE(info.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    const QStringList names = info.texts(u("#list tr.row td:nth-child(1)"));
    EXPECT_TRUE(names.contains(u("C++开发工程师")));
    ASSERT_TRUE(info.click(u("#list tr.row:nth-child(%1) a.record").arg(names.indexOf(u("C++开发工程师")) + 1)));
    ASSERT_TRUE(waitUntil([&] { return info.widget()->currentPage == 2; }, 60000) && info.waitLoaded());
    EXPECT_EQ("C++开发工程师", object->position.positionName);
    // The row opens as the platform holds the position, not as listed.
    ASSERT_TRUE(info.waitFor(u("document.querySelectorAll('#required td.wrap').length > 0")));
    const QStringList rowLabels = info.texts(u("#required td.label"));
    const QStringList rowValues = info.texts(u("#required td.wrap"));
    EXPECT_EQ(u("25-30岁"), rowValues.value(rowLabels.indexOf(u("年龄"))));
    EXPECT_EQ(u("全职"), rowValues.value(rowLabels.indexOf(u("工作性质"))));
    // Its forum topics.
    ASSERT_TRUE(info.click(u("#tab3")));
    ASSERT_TRUE(waitUntil([&] { return info.widget()->currentPage == 3; }, 60000) && info.waitLoaded());
    ASSERT_TRUE(info.waitFor(u("document.querySelectorAll('#topicList a').length == 2")));
    EXPECT_EQ(2, object->topics.size());
}

TEST_F(AddPosition, RecruitmentStatisticsListExportAndPrint)
{
    PageView stats(u("recruitStatusCount"));
    ASSERT_TRUE(stats.waitLoaded() && stats.waitIdle());
    const QStringList names = stats.texts(u("#list tr.row td:nth-child(1)"));
    ASSERT_TRUE(names.contains(u("Java开发工程师"))) << names.join(u(",")).toStdString();
    // An ended position by its state's name.
    ASSERT_TRUE(names.contains(u("客服专员"))) << names.join(u(",")).toStdString();
    EXPECT_EQ(u("已结束"),
              stats.text(u("#list tr.row:nth-child(%1) td:nth-child(3)").arg(names.indexOf(u("客服专员")) + 1)));
    // The states by their names (the platform's codes), in a spreadsheet
    // file that spreadsheet programs open: CSV with its byte order mark,
    // named .csv whatever suffix was typed.
    const QStringList states = stats.texts(u("#list tr.row td:nth-child(3)"));
    EXPECT_TRUE(states.contains(u("招聘中"))) << states.join(u(",")).toStdString();
    EXPECT_FALSE(states.contains(u("未发布")));
    QTemporaryDir out;
    FileChooser::queueAnswer({out.filePath(u("统计.xls"))});
    ASSERT_TRUE(stats.clickAndWait(u("#btnExport")));
    ASSERT_FALSE(QuietDialogs::shownTexts().isEmpty());
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("导出成功!"));
    QFile file(out.filePath(u("统计.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF\"职位名称\","));
    const QString sheet = QString::fromUtf8(bytes);
    EXPECT_TRUE(sheet.contains(u("\"招聘中\"")));
    EXPECT_TRUE(sheet.contains(QRegularExpression(u("\"客服专员\",\"[^\"]*\",\"已结束\"")))) << sheet.toStdString();
    // The page's columns, completion rate and weeks among them.
    EXPECT_TRUE(sheet.section(u("\r\n"), 0, 0).endsWith(u("\"录用数\",\"完成率(%)\",\"招聘周数\"")))
        << sheet.section(u("\r\n"), 0, 0).toStdString();
    EXPECT_FALSE(QFileInfo::exists(out.filePath(u("统计.xls"))));
    // The printout is the table as a document (PDF), not the sheet's text.
    ASSERT_TRUE(stats.clickAndWait(u("#btnPrint")));
    QFile printed(client.appDir().path() + u("/downloads/temp/招聘状态.pdf"));
    ASSERT_TRUE(waitUntil([&] { return printed.size() > 0; }));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(5) == "%PDF-");
    // Search narrows the list.
    ASSERT_TRUE(stats.type(u("#searchName"), u("Java")));
    ASSERT_TRUE(stats.click(u("#btnSearch")));
    ASSERT_TRUE(stats.waitIdle());
    EXPECT_EQ(stats.texts(u("#list tr.row td:nth-child(1)")), QStringList{u("Java开发工程师")});
    keepScreenshot(stats.grab(), u("recruit_statistics"));
}

// One step at a time, a new position starts empty, numbers are numbers and
// a released position runs until its deadline.
TEST_F(AddPosition, StepsNumbersDeadlineAndANewPositionAfterAnEdit)
{
    open();
    // Effective days and head count: a text that is no whole number from 0
    // to 999 is refused, not taken as "unlimited".
    ASSERT_TRUE(view->type(u("#positionName"), u("数据工程师")));
    ASSERT_TRUE(view->type(u("#positionLabel"), u("数据")));
    // The category of the seeded operations position, whose description is looked up below.
    pickInNextBox(u("510112:1201"));
    ASSERT_TRUE(view->click(u("#positionKind")));
    pickInNextBox(u("110000"));
    ASSERT_TRUE(view->click(u("#positionDistrict")));
    ASSERT_TRUE(view->type(u("#positionDesc"), u("负责数据平台。")));
    // Reference descriptions count their uses; one never counted shows 0.
    ASSERT_TRUE(client.serverExec(u("UPDATE position_detail SET popularity = NULL WHERE position_id = "
                                    "'p0000000-0000-4000-8000-000000000607'")));
    QStringList uses;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView picker(dlg->widget());
        ASSERT_TRUE(picker.waitLoaded());
        picker.type(u("#keyword"), u("运维"));
        picker.click(u("#btnSearch"));
        picker.waitFor(u("document.querySelectorAll('#list tr.row').length == 1"));
        uses = picker.texts(u("#list tr.row td:nth-child(3)"));
        dlg->pageObject()->close();
    });
    ASSERT_TRUE(view->click(u("#btnDesc")));
    EXPECT_EQ(QStringList{u("0")}, uses);
    struct Case
    {
        const char* days;
        const char* people;
        const char* message;
    };
    const Case cases[] = {
        {"abc", "2", "有效期输入示例:0(不限)-999天!"},    {"-5", "2", "有效期输入示例:0(不限)-999天!"},
        {"1000", "2", "有效期输入示例:0(不限)-999天!"},   {"30", "abc", "招聘人数输入示例:0(若干)-999人!"},
        {"30", "1.5", "招聘人数输入示例:0(若干)-999人!"}, {"30", "", "招聘人数输入示例:0(若干)-999人!"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(view->type(u("#effectiveDays"), u(c.days)));
        ASSERT_TRUE(view->type(u("#recruitNum"), u(c.people)));
        ASSERT_TRUE(view->click(u("#btnNext")));
        EXPECT_EQ(u(c.message), QuietDialogs::shownTexts().last()) << c.days << " " << c.people;
        EXPECT_EQ(0, view->widget()->currentPage);
    }
    ASSERT_TRUE(view->type(u("#effectiveDays"), u("30")));
    ASSERT_TRUE(view->type(u("#recruitNum"), u("2")));
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(1));
    // Requirements read from the lowest up in the code list's order.
    const QStringList experience = view->texts(u("#workExperience option"));
    EXPECT_EQ(u("10年以上"), experience.last());
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(2));
    ASSERT_NO_FATAL_FAILURE(typeContact());
    ASSERT_TRUE(view->click(u("#btnRelease")));
    ASSERT_TRUE(onPage(3));
    // The result's actions stay clear of the lower right corner, where the
    // notices after a release (320 x 180) come up.
    for (const char* button : {"btnContinue", "btnView", "btnPush"})
        EXPECT_TRUE(view->js(u("(function () { var r = document.getElementById('%1').getBoundingClientRect();"
                               "return r.bottom < window.innerHeight - 180 || r.right < window.innerWidth - 320; })()")
                                 .arg(u(button)))
                        .toBool())
            << button;
    const QString id = QString::fromStdString(object()->position.id);
    // Released with 30 effective days: it runs until 30 days after its release.
    EXPECT_EQ(u("30"), client
                           .serverValue(u("SELECT CAST(julianday(end_time) - julianday(release_time) AS INTEGER) "
                                          "FROM position WHERE id = ?"),
                                        {id})
                           .toString());

    // 修改 of a released position while the view shows the release's
    // outcome: the first step alone is on screen, with that position.
    PositionRecord edited;
    ASSERT_EQ(0, client.center()->findPosition(u("p0000000-0000-4000-8000-000000000607"), edited));
    AppContext::instance().currentPosition = edited;
    view->widget()->hideView();
    view->widget()->showPage(-1);
    ASSERT_TRUE(onPage(0));
    int shown = 0;
    for (HtmlPage* page : view->widget()->pages)
        shown += page->view && page->view->isVisible() ? 1 : 0;
    EXPECT_EQ(1, shown);
    EXPECT_EQ(u("运维工程师"), view->js(u("qk.$('positionName').value")).toString());
    EXPECT_FALSE(view->js(u("qk.$('positionKind').value")).toString().isEmpty());

    // Leaving the view and coming back for a position: a new, empty one.
    view->widget()->hideView();
    view->widget()->showPage(-1);
    ASSERT_TRUE(onPage(0));
    EXPECT_TRUE(object()->position.id.empty());
    EXPECT_EQ(QString(), view->js(u("qk.$('positionName').value")).toString());
    EXPECT_EQ(QString(), view->js(u("qk.$('positionKind').value")).toString());
    // A new position being typed survives a visit elsewhere.
    ASSERT_TRUE(view->type(u("#positionName"), u("草稿职位")));
    ASSERT_TRUE(view->type(u("#positionLabel"), u("草稿")));
    ASSERT_TRUE(view->click(u("#btnNext"))); // stored, refused for its category
    view->widget()->hideView();
    view->widget()->showPage(-1);
    ASSERT_TRUE(onPage(0));
    EXPECT_EQ(u("草稿职位"), view->js(u("qk.$('positionName').value")).toString());

    // The same for a re-released position.
    ASSERT_TRUE(client.serverExec(u("UPDATE position SET state = '2' WHERE id = ?"), {id}));
    PositionRecord again;
    again.effectiveDays = 30;
    ASSERT_EQ(0, client.center()->reReleasePosition(u(";") + id, again, true));
    EXPECT_EQ(u("30"), client
                           .serverValue(u("SELECT CAST(julianday(end_time) - julianday(release_time) AS INTEGER) "
                                          "FROM position WHERE id = ?"),
                                        {id})
                           .toString());
}

namespace {

// Every stored column of a position, its details and its welfare rows, as
// one text per row; the modification time and the stored copy of the last
// request are left out (a save rightly renews them).
QStringList storedPosition(const OnlineClient& client, const QString& id)
{
    QStringList out;
    const struct
    {
        const char* table;
        const char* key;
        const char* order;
    } tables[] = {{"position", "id", "id"},
                  {"position_detail", "position_id", "position_id"},
                  {"position_welfare", "position_id", "sort_no, id"}};
    for (const auto& t : tables) {
        QStringList columns;
        for (const QString& c : client.serverColumn(u("SELECT name FROM pragma_table_info('%1')").arg(u(t.table)))) {
            if (c != u("last_modify_time") && c != u("vo_xml"))
                columns << u("quote(%1)").arg(c);
        }
        for (const QString& row :
             client.serverColumn(u("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                                     .arg(columns.join(u(" || '|' || ")), u(t.table), u(t.key), u(t.order)),
                                 {id}))
            out << u(t.table) + u(": ") + row;
    }
    return out;
}

} // namespace

// Every seeded position that a recruiter may edit opens in the editor with
// all it holds and, saved unchanged (released ones released again, the
// others saved), keeps every stored column.
TEST_F(AddPosition, SeededPositionsSavedUnchangedKeepEveryColumn)
{
    struct Case
    {
        const char* list;
        const char* id;
        const char* name;
        bool release;
    };
    const Case cases[] = {
        {"releasingPos", "p0000000-0000-4000-8000-000000000001", "C++开发工程师", true},
        {"releasingPos", "p0000000-0000-4000-8000-000000000605", "Java开发工程师", true},
        {"releasingPos", "p0000000-0000-4000-8000-000000000606", "前端开发工程师", true},
        {"releasingPos", "p0000000-0000-4000-8000-000000000607", "运维工程师", true},
        {"unReleasingPos", "p0000000-0000-4000-8000-000000000002", "销售经理", false},
        {"unReleasingPos", "p0000000-0000-4000-8000-000000000603", "测试工程师", false},
        {"unReleasingPos", "p0000000-0000-4000-8000-000000000604", "产品经理", false},
        {"pausePos", "p0000000-0000-4000-8000-000000000608", "市场专员", false},
        {"pausePos", "p0000000-0000-4000-8000-000000000609", "UI设计师", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = u(c.id);
        const QStringList before = storedPosition(client, id);
        ASSERT_GE(before.size(), 2);
        {
            PageView list(u(c.list));
            ASSERT_TRUE(list.waitLoaded() && list.waitIdle());
            const QStringList names = list.texts(u("#list tr.row td:nth-child(2)"));
            ASSERT_TRUE(names.contains(u(c.name))) << names.join(u(",")).toStdString();
            ASSERT_TRUE(list.click(u("#list tr.row:nth-child(%1) td.check input").arg(names.indexOf(u(c.name)) + 1)));
            ASSERT_TRUE(list.clickAndWait(u("#btnEdit")));
        }
        open();
        EXPECT_EQ(u(c.name), view->js(u("qk.$('positionName').value")).toString());
        // Codes reach the recruiter as names.
        const QString category = view->js(u("qk.$('positionKind').value")).toString();
        EXPECT_FALSE(category.isEmpty() || category.contains(QLatin1Char(':'))) << category.toStdString();
        EXPECT_NE(u("0"), view->js(u("qk.$('naturePosition').value")).toString());
        ASSERT_TRUE(view->click(u("#btnNext")));
        ASSERT_TRUE(onPage(1));
        EXPECT_NE(QString(), view->js(u("qk.$('workExperience').value")).toString());
        ASSERT_TRUE(view->click(u("#btnNext")));
        ASSERT_TRUE(onPage(2));
        ASSERT_TRUE(view->clickAndWait(c.release ? u("#btnRelease") : u("#btnSave")));
        if (c.release)
            ASSERT_TRUE(onPage(3));
        else
            EXPECT_EQ(u("职位保存成功!"), QuietDialogs::shownTexts().last());
        EXPECT_EQ(before, storedPosition(client, id));
        view.reset();
    }
}

// A position the platform did not give whole (its record or its welfare
// labels unread) is not opened in the editor: saved from there, what the
// list does not carry would be cleared on the platform. Read again, it
// opens with all it holds.
TEST_F(AddPosition, APositionNotReadWholeIsNotOpenedForAnEdit)
{
    const struct
    {
        const char* list;
        const char* name;
        const char* unread; // the read whose answer is lost
    } cases[] = {
        {"releasingPos", "C++开发工程师", "urn:findPosition\""},
        {"releasingPos", "C++开发工程师", "urn:getPositionWelfare\""},
        {"unReleasingPos", "销售经理", "urn:findPosition\""},
        {"unReleasingPos", "销售经理", "urn:getPositionWelfare\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.unread);
        AppContext::instance().currentPosition = PositionRecord();
        PageView list(u(c.list));
        ASSERT_TRUE(list.waitLoaded() && list.waitIdle());
        const QStringList names = list.texts(u("#list tr.row td:nth-child(2)"));
        ASSERT_TRUE(names.contains(u(c.name))) << names.join(u(",")).toStdString();
        ASSERT_TRUE(list.click(u("#list tr.row:nth-child(%1) td.check input").arg(names.indexOf(u(c.name)) + 1)));
        {
            DelayingProxy relay{client.server().port(), 0};
            ASSERT_TRUE(relay.ok());
            const RoutedThrough routed(client.center()->config(), u("PositionService"), relay);
            relay.dropAnswers(3, {c.unread});
            ASSERT_TRUE(list.clickAndWait(u("#btnEdit")));
            ASSERT_TRUE(list.waitIdle());
            EXPECT_GE(relay.dropped(), 1);
        }
        EXPECT_EQ(u("没能从平台读到这个职位的全部内容，现在修改会丢失没读到的内容。请检查网络后再修改。"),
                  QuietDialogs::shownTexts().value(QuietDialogs::shownTexts().size() - 1));
        EXPECT_TRUE(AppContext::instance().currentPosition.id.empty());
        EXPECT_TRUE(AppContext::instance().currentPosition.positionName.empty());

        ASSERT_TRUE(list.clickAndWait(u("#btnEdit")));
        ASSERT_TRUE(list.waitIdle());
        const PositionRecord& handed = AppContext::instance().currentPosition;
        EXPECT_EQ(c.name, handed.positionName);
        EXPECT_FALSE(handed.naturePosition.empty());
        EXPECT_FALSE(handed.positionWelfares.empty());
    }
}

// A position the platform did not give whole still opens for viewing,
// but says what it could not read: the listed record's blanks (no welfare
// labels, no requirements) are never shown as the position's values. Read
// again, it shows whole with no note.
TEST_F(AddPosition, APositionNotReadWholeSaysSoInItsDetail)
{
    const struct
    {
        const char* list;
        const char* name;
        const char* unread; // the read whose answer is lost
        const char* noteNames;
    } cases[] = {
        {"releasingPos", "C++开发工程师", "urn:findPosition\"", "这个职位的全部内容"},
        {"releasingPos", "C++开发工程师", "urn:getPositionWelfare\"", "这个职位的福利"},
        {"unReleasingPos", "销售经理", "urn:findPosition\"", "这个职位的全部内容"},
        {"unReleasingPos", "销售经理", "urn:getPositionWelfare\"", "这个职位的福利"},
    };
    struct Shown
    {
        bool opened = false;
        QString note;
        QString desc;
        QHash<QString, QString> values;
    };
    const auto openDetail = [&](PageView& list, int row, DelayingProxy* relay, const char* unread) {
        Shown shown;
        HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
            PageView info(dlg->widget());
            if (info.waitLoaded() && waitUntil([&] { return dlg->widget()->currentPage == 2; }, 60000)
                && info.waitLoaded() && info.waitFor(u("document.querySelectorAll('#required td.wrap').length > 0"))) {
                shown.opened = true;
                shown.note = info.js(u("qk.$('posNote').hidden ? '' : qk.$('posNote').textContent")).toString();
                shown.desc = info.js(u("qk.$('posDesc').textContent")).toString();
                const QStringList labels = info.texts(u("#required td.label"));
                const QStringList values = info.texts(u("#required td.wrap"));
                for (int i = 0; i < labels.size(); ++i)
                    shown.values.insert(labels.at(i), values.value(i));
            }
            dlg->OnClose();
        });
        if (relay)
            relay->dropAnswers(3, {unread});
        EXPECT_TRUE(list.click(u("#list tr.row:nth-child(%1) td:nth-child(2) a").arg(row)));
        EXPECT_TRUE(waitUntil([&] { return HtmlWidgetModelEx::Seam::pending() == 0; }, 60000));
        EXPECT_TRUE(list.waitIdle());
        HtmlWidgetModelEx::Seam::clearQueue();
        return shown;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.unread);
        PageView list(u(c.list));
        ASSERT_TRUE(list.waitLoaded() && list.waitIdle());
        const QStringList names = list.texts(u("#list tr.row td:nth-child(2)"));
        ASSERT_TRUE(names.contains(u(c.name))) << names.join(u(",")).toStdString();
        const int row = names.indexOf(u(c.name)) + 1;
        Shown partial;
        {
            DelayingProxy relay{client.server().port(), 0};
            ASSERT_TRUE(relay.ok());
            const RoutedThrough routed(client.center()->config(), u("PositionService"), relay);
            partial = openDetail(list, row, &relay, c.unread);
            EXPECT_GE(relay.dropped(), 1);
        }
        ASSERT_TRUE(partial.opened);
        EXPECT_TRUE(partial.note.startsWith(u("平台只给了这个职位的部分内容"))) << partial.note.toStdString();
        EXPECT_TRUE(partial.note.contains(u(c.noteNames))) << partial.note.toStdString();
        const Shown whole = openDetail(list, row, nullptr, nullptr);
        ASSERT_TRUE(whole.opened);
        EXPECT_EQ(QString(), whole.note);
        EXPECT_FALSE(whole.values.values().contains(u("未读到")));
        // Shown partly, each value is the position's or said unread: never
        // 不限, 无 or a blank where the position holds more.
        ASSERT_EQ(whole.values.keys().size(), partial.values.keys().size());
        for (auto it = whole.values.cbegin(); it != whole.values.cend(); ++it) {
            const QString shown = partial.values.value(it.key());
            EXPECT_TRUE(shown == it.value() || shown.contains(u("未读到")))
                << it.key().toStdString() << ": " << shown.toStdString() << " / " << it.value().toStdString();
        }
        if (QByteArray(c.unread).startsWith("urn:findPosition")) {
            for (const char* label : {"工作性质", "年龄", "专业要求", "其他福利"})
                EXPECT_EQ(u("未读到"), partial.values.value(u(label))) << label;
        } else {
            EXPECT_EQ(whole.desc, partial.desc);
            EXPECT_EQ(whole.values.value(u("工作性质")), partial.values.value(u("工作性质")));
        }
    }
}

TEST_F(AddPosition, Screenshot)
{
    open();
    keepScreenshot(view->grab(), u("add_position"));
    EXPECT_GT(distinctColours(view->grab()), 8);
}

// A position never released may hold applications as well (销售经理: 韩勇
// hired, one applicant): its deletion asks with what it holds, says what
// went, and its applications go with it.
TEST_F(AddPosition, DeletingAnUnreleasedPositionNamesWhatItHolds)
{
    PageView unreleased(u("unReleasingPos"));
    ASSERT_TRUE(unreleased.waitLoaded() && unreleased.waitIdle());
    const QStringList names = unreleased.texts(u("#list tr.row td:nth-child(2)"));
    ASSERT_TRUE(names.contains(u("销售经理"))) << names.join(u(",")).toStdString();
    const QString position = u("p0000000-0000-4000-8000-000000000002");
    const auto live = [&] {
        return client
            .serverValue(u("SELECT count(*) FROM applicant WHERE position_id = ? AND del_flag = '0'"), {position})
            .toInt();
    };
    const int applications = live();
    ASSERT_EQ(2, applications);
    // 韩勇's row in the talent pool, as the pool's list shows it.
    const auto poolRowOfHanYong = [&](ResumeRecord& out) {
        QVector<TalentCatalogRecord> catalogs;
        if (client.center()->getLocalTalentCatalogs(catalogs) != 0)
            return false;
        QVector<QString> ids;
        for (const TalentCatalogRecord& c : catalogs)
            ids << QString::fromStdString(c.id);
        SearcherConditionRecord condition;
        SearcherQueryParam all;
        all.pageSize = -1;
        QVector<ResumeRecord> rows;
        if (client.center()->searchTalentPoolResumes(ids, QString(), condition, all, rows) != 0)
            return false;
        for (const ResumeRecord& r : rows)
            if (r.id == "r5000000-0000-4000-8000-000000000014") {
                out = r;
                return true;
            }
        return false;
    };
    ResumeRecord before;
    ASSERT_TRUE(poolRowOfHanYong(before));
    ASSERT_EQ("销售经理", before.positionName);
    ASSERT_TRUE(unreleased.click(u("#list tr.row:nth-child(%1) td.check input").arg(names.indexOf(u("销售经理")) + 1)));
    MsgBox::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(unreleased.clickAndWait(u("#btnDelete")));
    const QString question = QuietDialogs::shownTexts().last();
    EXPECT_TRUE(question.contains(u("共有 2 份简历的应聘记录"))) << question.toStdString();
    EXPECT_TRUE(question.contains(u("已入职 1 位"))) << question.toStdString();
    EXPECT_EQ(applications, live());
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(unreleased.clickAndWait(u("#btnDelete")));
    ASSERT_TRUE(unreleased.waitIdle());
    EXPECT_EQ(QuietDialogs::shownTexts().last(),
              u("职位删除成功! 其下 2 份简历的应聘记录已随职位删除，简历仍在人才库中。"));
    EXPECT_EQ(0, live());
    EXPECT_FALSE(unreleased.texts(u("#list tr.row td:nth-child(2)")).contains(u("销售经理")));
    ResumeRecord after;
    ASSERT_TRUE(poolRowOfHanYong(after));
    EXPECT_TRUE(after.positionName.empty()) << after.positionName;
    EXPECT_TRUE(after.recruitmentStatus.empty()) << after.recruitmentStatus;
}

// A description search that could not run says why instead of asking for
// a key word again: offline, and with the platform away.
TEST_F(AddPosition, ADescriptionSearchNotRunSaysWhy)
{
    PageView picker(u("postDesc"));
    ASSERT_TRUE(picker.waitLoaded());
    const struct
    {
        const char* when;
        std::function<void()> make;
        const char* note;
    } cases[] = {
        {"offline", [&] { client.center()->setLoginMode(LoginModeOffline); },
         "离线模式下无法读取参考职位描述，请在线登录后再试。"},
        {"platform away",
         [&] {
             client.center()->setLoginMode(LoginModeOnline);
             client.stopServer();
         },
         "未能从平台读取参考职位描述"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        c.make();
        ASSERT_TRUE(picker.clickAndWait(u("#btnSearch")));
        ASSERT_TRUE(picker.waitIdle());
        EXPECT_EQ(0, picker.js(u("document.querySelectorAll('#list tr.row').length")).toInt());
        EXPECT_TRUE(picker.text(u("#list tr.empty")).startsWith(u(c.note)))
            << picker.text(u("#list tr.empty")).toStdString();
    }
}
