// The resume search form of the position manager ("releasingPos" with
// Obj_PosMgr): the simple form beside the applicants and candidates, the
// advanced form on pages 2 and 5, and the keyword; each narrows the list
// the stand-in server returns.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"
#include "app/widgets/SelBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/positions/Obj_PosMgr.h"
#include "tests/support/TestText.h"

#include <QDate>
#include <QTest>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
class PositionManagerSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        client.center()->loadCompanyInfo();
        view.reset(new PageView(u("releasingPos")));
        ASSERT_TRUE(view->waitLoaded());
        ASSERT_TRUE(view->waitIdle());
        ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    }
    Obj_PosMgr* object() const { return view->object<Obj_PosMgr>(); }
    bool onPage(int n)
    {
        return waitUntil([&] { return view->widget()->currentPage == n; }, 60000) && view->waitLoaded()
               && view->waitIdle();
    }
    // Opens a list of the C++ position from its row: the applicants (column
    // 4) or the candidates (column 6).
    void openCpp(int column, int page)
    {
        const QStringList all = view->texts(u("#list tr.row td:nth-child(2)"));
        const QString row = u("#list tr.row:nth-child(%1)").arg(all.indexOf(u("C++开发工程师")) + 1);
        ASSERT_TRUE(view->click(row + u(" td:nth-child(%1) a").arg(column)));
        ASSERT_TRUE(onPage(page));
    }
    QStringList names() const
    {
        QStringList n = view->texts(u("#list tr.row .card .name"));
        n.sort();
        return n;
    }
    // The age the server gives someone born in that year.
    static QString age(int born) { return QString::number(QDate::currentDate().year() - born); }

    QuietDialogs quiet;
    OnlineClient client;
    std::unique_ptr<PageView> view;
};
} // namespace

// The search stays in force for the next position's lists: one that finds
// nothing there says so, not that the position has no resumes.
TEST_F(PositionManagerSearch, ASearchThatFindsNothingIsNotSaidToBeAnEmptyList)
{
    openCpp(4, 1);
    ASSERT_TRUE(view->type(u("#keyword"), u("张伟")));
    ASSERT_TRUE(view->click(u("#btnFind")));
    ASSERT_TRUE(view->waitIdle());
    ASSERT_EQ(names(), QStringList{u("张伟")});
    ASSERT_TRUE(view->click(u("#btnBack")));
    ASSERT_TRUE(onPage(0));
    const QStringList all = view->texts(u("#list tr.row td:nth-child(2)"));
    const QString java = u("#list tr.row:nth-child(%1)").arg(all.indexOf(u("Java开发工程师")) + 1);
    ASSERT_EQ(u("1"), view->text(java + u(" td:nth-child(4) a")));
    ASSERT_TRUE(view->click(java + u(" td:nth-child(4) a")));
    ASSERT_TRUE(onPage(1));
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.empty').length == 1")));
    EXPECT_EQ(u("没有符合搜索条件的简历，搜索条件仍在使用中。"), view->text(u("#list tr.empty")));
}

TEST_F(PositionManagerSearch, TheSimpleFormAndTheKeywordNarrowTheApplicants)
{
    openCpp(4, 1);
    ASSERT_EQ(names(), (QStringList{u("张伟"), u("陈静")}));
    EXPECT_FALSE(object()->searchActive);

    // The keyword alone.
    ASSERT_TRUE(view->type(u("#keyword"), u("张伟")));
    ASSERT_TRUE(view->click(u("#btnFind")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(names(), QStringList{u("张伟")});
    EXPECT_TRUE(object()->searchActive);

    // The filter: ages up to 陈静's (born 1992), 张伟 (1990) is older.
    ASSERT_TRUE(view->type(u("#keyword"), u("")));
    ASSERT_TRUE(view->click(u("#btnFilter")));
    ASSERT_TRUE(view->waitFor(u("qk.$('education').options.length > 1")));
    ASSERT_TRUE(view->type(u("#ageMax"), age(1992)));
    ASSERT_TRUE(view->click(u("#btnFilterSearch")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(names(), QStringList{u("陈静")});
    EXPECT_EQ(-1, object()->form.activeCondition.ageMin);

    // Wrong ranges are refused with their message; the list stays.
    struct Case
    {
        const char* minField;
        const char* min;
        const char* maxField;
        const char* max;
        const char* message;
    };
    for (const Case& c : {Case{"#ageMin", "40", "#ageMax", "30", "年龄范围输入有误!"},
                          Case{"#workMin", "9", "#workMax", "3", "工作年限输入有误!"},
                          Case{"#dateFrom", "2024-05-01", "#dateTo", "2024-04-01", "更新日期范围选择有误!"}}) {
        ASSERT_TRUE(view->click(u("#btnFilterReset")));
        ASSERT_TRUE(view->type(u(c.minField), u(c.min)));
        ASSERT_TRUE(view->type(u(c.maxField), u(c.max)));
        MsgBox::clearShownBoxes();
        ASSERT_TRUE(view->click(u("#btnFilterSearch")));
        ASSERT_TRUE(view->waitIdle());
        EXPECT_EQ(QStringList{u(c.message)}, QuietDialogs::shownTexts()) << c.message;
        EXPECT_EQ(names(), QStringList{u("陈静")}) << c.message;
    }
    // Letters for a bound are no number: the page says so before anything is sent.
    ASSERT_TRUE(view->click(u("#btnFilterReset")));
    ASSERT_TRUE(view->type(u("#workMin"), u("abc")));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(view->click(u("#btnFilterSearch")));
    EXPECT_EQ(QStringList{u("工作年限请填写整数")}, QuietDialogs::shownTexts());

    // Everything empty: both applicants again, education left open.
    ASSERT_TRUE(view->click(u("#btnFilterReset")));
    ASSERT_TRUE(view->click(u("#btnFilterSearch")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(names(), (QStringList{u("张伟"), u("陈静")}));
    EXPECT_EQ(-1, object()->form.activeCondition.ageMax);
    EXPECT_TRUE(object()->form.activeCondition.education == "0" || object()->form.activeCondition.education.empty());
}

TEST_F(PositionManagerSearch, TheAdvancedFormNarrowsTheCandidatesAndComesBackToThem)
{
    openCpp(6, 4);
    ASSERT_EQ(names(), (QStringList{u("孙磊"), u("李娜"), u("郑浩")}));

    // From the candidates to their advanced form, and back without a search.
    ASSERT_TRUE(view->click(u("#btnAdvanced")));
    ASSERT_TRUE(onPage(5));
    ASSERT_TRUE(view->waitFor(u("qk.$('hopeSalary').options.length > 1")));
    EXPECT_TRUE(view->text(u("#posName")).contains(u("C++开发工程师")));
    ASSERT_TRUE(view->click(u("#btnBack")));
    ASSERT_TRUE(onPage(4));
    EXPECT_FALSE(object()->searchActive);

    // Born in 1991 or later: 孙磊 (1985) drops out; the candidates show again.
    ASSERT_TRUE(view->click(u("#btnAdvanced")));
    ASSERT_TRUE(onPage(5));
    ASSERT_TRUE(view->type(u("#ageMax"), age(1991)));
    ASSERT_TRUE(view->click(u("#btnSearch")));
    ASSERT_TRUE(onPage(4));
    EXPECT_EQ(names(), (QStringList{u("李娜"), u("郑浩")}));
    EXPECT_TRUE(object()->searchActive);

    // A code picked on the advanced form belongs to it; its reset empties
    // the form's codes and their fields.
    ASSERT_TRUE(view->click(u("#btnAdvanced")));
    ASSERT_TRUE(onPage(5));
    SelBox::Seam::queueAction([](SelBox* box) {
        box->grab();
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->itemRect(u("440000")).center());
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(view->click(u("#nowAddress")));
    EXPECT_EQ("440000", object()->form.advancedCondition.nowAddress);
    EXPECT_EQ("", object()->form.simpleCondition.nowAddress);
    EXPECT_FALSE(view->js(u("qk.$('nowAddress').value")).toString().isEmpty());
    ASSERT_TRUE(view->click(u("#btnReset")));
    EXPECT_EQ("", object()->form.advancedCondition.nowAddress);
    EXPECT_EQ(u(""), view->js(u("qk.$('nowAddress').value")).toString());
    ASSERT_TRUE(view->click(u("#btnBack")));
    ASSERT_TRUE(onPage(4));

    // A reversed range stays on the form with its message.
    ASSERT_TRUE(view->click(u("#btnAdvanced")));
    ASSERT_TRUE(onPage(5));
    ASSERT_TRUE(view->type(u("#ageMin"), u("50")));
    ASSERT_TRUE(view->type(u("#ageMax"), age(1991)));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(view->click(u("#btnSearch")));
    EXPECT_EQ(QStringList{u("年龄范围输入有误!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(5, view->widget()->currentPage);
    EXPECT_EQ(-1, object()->form.activeCondition.ageMin);

    // The condition in force goes with the other lists of the position too.
    ASSERT_TRUE(view->click(u("#btnBack")));
    ASSERT_TRUE(onPage(4));
    object()->toViewApply();
    ASSERT_TRUE(onPage(1));
    EXPECT_EQ(names(), QStringList{u("陈静")}); // 张伟 was born in 1990
}
