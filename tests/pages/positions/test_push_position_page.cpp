// The position push ("pushPos" with Obj_PushPosition): a recruiter picks a
// released position, finds resumes of the talent pool, confirms the
// contact data, reads the letter and pushes; logged in as hr_demo against
// the stand-in server.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"
#include "app/widgets/SelBox.h"
#include "pages/positions/Obj_PosInfo.h"
#include "pages/positions/Obj_PushPosition.h"
#include "convert/RecordText.h"
#include "tests/support/DatabaseHolder.h"
#include "tests/support/TestText.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
const char* const kCpp = "p0000000-0000-4000-8000-000000000001"; // C++开发工程师, released
const QString kHr = QStringLiteral("h0000000-0000-4000-8000-000000000001");

class PushPositionPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        view.reset(new PageView(u("pushPos")));
        ASSERT_TRUE(view->waitLoaded());
        ASSERT_TRUE(view->waitIdle());
        ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    }
    Obj_PushPosition* object() const { return view->object<Obj_PushPosition>(); }
    bool onPage(int n)
    {
        return waitUntil([&] { return view->widget()->currentPage == n; }, 60000) && view->waitLoaded()
               && view->waitIdle();
    }
    QStringList rowTexts(const char* selector) const { return view->texts(u(selector)); }
    // The row of the list shown whose text in `cell` is `text`, as a selector.
    QString rowOf(const char* cell, const QString& text) const
    {
        return u("#list tr.row:nth-child(%1)").arg(view->texts(u("#list tr.row ") + u(cell)).indexOf(text) + 1);
    }
    // Page 0 -> 1 with the C++ position chosen, its resumes loaded.
    void chooseCppPosition()
    {
        ASSERT_TRUE(view->click(rowOf("td:nth-child(2)", u("C++开发工程师")) + u(" td.check input")));
        ASSERT_TRUE(view->click(u("#btnNext")));
        ASSERT_TRUE(onPage(1));
        ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    }
    QStringList resumeNames() const { return view->texts(u("#list tr.row .card .name")); }
    QString pushes(const QString& resumeName) const
    {
        return client
            .serverColumn(u("SELECT pp.send_type FROM position_push pp JOIN resume r ON r.id = pp.resume_id "
                            "WHERE pp.position_id = ? AND r.name = ? AND pp.kind = '1' AND pp.del_flag = '0'"),
                          {u(kCpp), resumeName})
            .join(u(","));
    }

    QuietDialogs quiet;
    OnlineClient client;
    std::unique_ptr<PageView> view;
};
} // namespace

TEST_F(PushPositionPage, PushesAPositionToChosenResumesAndThePushSticks)
{
    // Page 0: the company's released positions only.
    const QStringList positions = rowTexts("#list tr.row td:nth-child(2)");
    EXPECT_TRUE(positions.contains(u("C++开发工程师")));
    EXPECT_TRUE(positions.contains(u("Java开发工程师")));
    EXPECT_FALSE(positions.contains(u("市场专员"))); // paused
    // Next without a choice says so and stays.
    ASSERT_TRUE(view->click(u("#btnNext")));
    EXPECT_EQ(QStringList{u("请至少选择一个项目进行操作!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(0, view->widget()->currentPage);

    // The letter carries the position's own texts; markup in them stays text.
    // Its work places are stored as district codes: the letter names them,
    // and keeps a text that is no code as written.
    ASSERT_TRUE(client.serverExec(
        u("UPDATE position SET description = ?, work_location = ? WHERE id = ?"),
        {u("负责<b>核心</b>模块\n<script>window.hacked=1</script>"), u(";110000;310115;东湖;"), u(kCpp)}));
    chooseCppPosition();
    EXPECT_EQ("C++开发工程师", object()->selectedPosition.positionName);
    // The whole pool, ten rows a page; hostile names show as text.
    EXPECT_EQ(10, view->count(u("#list tr.row")));
    EXPECT_EQ(u("共 33 份简历"), view->text(u("#summary")));

    // Three resumes, one of which already had the position.
    const QStringList names = resumeNames().mid(0, 3);
    ASSERT_EQ(3, names.size());
    ASSERT_TRUE(
        client.serverExec(u("INSERT INTO position_push (id, position_id, resume_id, kind, send_type, create_time) "
                            "SELECT 'u-test-1', ?, id, '1', '2', '2024-03-01 09:00:00' FROM resume WHERE name = ?"),
                          {u(kCpp), names.at(1)}));
    for (int row = 1; row <= 3; ++row)
        ASSERT_TRUE(view->click(u("#list tr.row:nth-child(%1) td.check input").arg(row)));
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(3));
    ASSERT_EQ(3, object()->selectedResumes.size());

    // Page 3: the position's contact data; a wrong mobile number stays here.
    ASSERT_TRUE(view->type(u("#contactPerson"), u("王经理") + escapes()));
    ASSERT_TRUE(view->type(u("#mobilePhone"), u("1861234")));
    ASSERT_TRUE(view->type(u("#areaCode"), u("010")));
    ASSERT_TRUE(view->type(u("#phoneNumber"), u("88886666")));
    ASSERT_TRUE(view->type(u("#email"), u("hr@example.com")));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(view->click(u("#btnNext")));
    EXPECT_EQ(QStringList{u("手机输入有误,正确格式为:186 xxxx xxxx!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(3, view->widget()->currentPage);
    ASSERT_TRUE(view->type(u("#mobilePhone"), u("18612345678")));
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(4));
    EXPECT_EQ("010-88886666", object()->selectedPosition.telephone);
    EXPECT_EQ(u("王经理") + escapes(), fromRecordTextToQString(object()->selectedPosition.contactPerson));

    // Page 4: the letter of the position, its lines kept.
    ASSERT_TRUE(view->waitFor(u("qk.$('letter').textContent.length > 0")));
    EXPECT_TRUE(view->text(u("#letter")).contains(u("C++开发工程师")));
    EXPECT_GT(view->js(u("qk.$('letter').querySelectorAll('br').length")).toInt(), 0);
    EXPECT_EQ(0, view->js(u("qk.$('letter').querySelectorAll(':not(br)').length")).toInt());
    EXPECT_TRUE(view->text(u("#letter")).contains(u("负责<b>核心</b>模块")));
    EXPECT_TRUE(view->text(u("#letter")).contains(u("工作地点：北京市;浦东新区;东湖")))
        << view->text(u("#letter")).toStdString();
    // The salary by its name in the client's list, never its code.
    EXPECT_TRUE(view->text(u("#letter")).contains(u("薪资：20000元以上"))) << view->text(u("#letter")).toStdString();
    EXPECT_FALSE(view->js(u("window.hacked === 1")).toBool());

    // Push by e-mail: the service takes two and refuses the one pushed
    // before. E-mail is free: nothing is taken and no cost is named.
    const auto balance = [&] {
        return client.serverValue(u("SELECT balance FROM hr_profile WHERE hr_user_id = ?"), {kHr}).toDouble();
    };
    const auto payments = [&] {
        return client.serverColumn(u("SELECT remark FROM transaction_detail WHERE hr_user_id = ? AND "
                                     "remark LIKE '短信推送%' ORDER BY trade_time"),
                                   {kHr});
    };
    const double money = balance();
    ASSERT_TRUE(view->click(u("#btnEmail")));
    ASSERT_TRUE(onPage(5));
    EXPECT_EQ(rowTexts("#list tr.row td:nth-child(2)"), names);
    EXPECT_EQ(rowTexts("#list tr.row td:nth-child(3)"), (QStringList{u("成功"), u("失败"), u("成功")}));
    EXPECT_EQ(u("0.00"), view->text(u("#summary .cost")));
    EXPECT_DOUBLE_EQ(money, balance());
    EXPECT_TRUE(payments().isEmpty());
    EXPECT_TRUE(view->text(u("#summary")).contains(u("推送给 2 份简历，1 份未推送")))
        << view->text(u("#summary")).toStdString();
    EXPECT_FALSE(view->visible(u("#balance")));
    EXPECT_EQ(u("1"), pushes(names.at(0)));
    EXPECT_EQ(u("2"), pushes(names.at(1))); // the earlier push, unchanged
    EXPECT_EQ(u("1"), pushes(names.at(2)));

    // Again, by short message, to the first (who has it now) and the
    // fourth: the balance shows, the one message sent is paid for and
    // written into the transactions, and the cost named is the one taken.
    ASSERT_TRUE(view->click(u("#btnContinue")));
    ASSERT_TRUE(onPage(0));
    chooseCppPosition();
    // The rows ticked before are still ticked: others this time.
    EXPECT_EQ(3, view->count(u("#list td.check input:checked")));
    ASSERT_TRUE(view->click(u("#list th.check input")));
    ASSERT_TRUE(view->click(u("#list th.check input")));
    const QString fourth = resumeNames().value(3);
    ASSERT_FALSE(fourth.isEmpty());
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(1) td.check input")));
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(4) td.check input")));
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(3));
    // The contact data are the position's own again.
    EXPECT_NE(u("王经理"), view->js(u("qk.$('contactPerson').value")).toString());
    ASSERT_TRUE(view->type(u("#contactPerson"), u("王经理")));
    ASSERT_TRUE(view->type(u("#mobilePhone"), u("18612345678")));
    ASSERT_TRUE(view->type(u("#areaCode"), u("010")));
    ASSERT_TRUE(view->type(u("#phoneNumber"), u("88886666")));
    ASSERT_TRUE(view->type(u("#email"), u("hr@example.com")));
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(4));
    // The price is asked first: not agreed, nothing goes and nothing is paid.
    ASSERT_TRUE(view->click(u("#btnSms")));
    EXPECT_EQ(u("短信推送每份 0.10 元，本次 2 份共 0.20 元，从账户余额支付。\n确定推送吗?"),
              QuietDialogs::shownTexts().last());
    EXPECT_EQ(4, view->widget()->currentPage);
    EXPECT_DOUBLE_EQ(money, balance());
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(view->click(u("#btnSms")));
    ASSERT_TRUE(onPage(5));
    EXPECT_EQ(rowTexts("#list tr.row td:nth-child(3)"), (QStringList{u("失败"), u("成功")}));
    EXPECT_EQ(rowTexts("#list tr.row td:nth-child(4)").value(0), u("已推送过该职位"));
    EXPECT_EQ(u("0.10"), view->text(u("#summary .cost")));
    // The summary counts what went out, and what did not.
    EXPECT_TRUE(view->text(u("#summary")).contains(u("已通过短信推送给 1 份简历，1 份未推送")))
        << view->text(u("#summary")).toStdString();
    EXPECT_TRUE(view->visible(u("#balance")));
    EXPECT_NEAR(money - 0.10, balance(), 1e-9);
    EXPECT_EQ(QStringList{u("短信推送职位“C++开发工程师”给%1，支付 0.10 元").arg(fourth)}, payments());
    // A money payment: its yuan with its own way, not 0 points.
    EXPECT_EQ(u("5|-0.1"), client
                               .serverValue(u("SELECT trade_way || '|' || change_credits FROM transaction_detail "
                                              "WHERE hr_user_id = ? AND remark LIKE '短信推送%'"),
                                            {kHr})
                               .toString());
    EXPECT_EQ(u("2"), pushes(fourth));

    // No money left for the text message: both ways, the free e-mail still
    // goes and says the text message did not; nothing paid.
    ASSERT_TRUE(client.serverExec(u("UPDATE hr_profile SET balance = 0.05 WHERE hr_user_id = ?"), {kHr}));
    ASSERT_TRUE(view->click(u("#btnContinue")));
    ASSERT_TRUE(onPage(0));
    chooseCppPosition();
    ASSERT_TRUE(view->click(u("#list th.check input")));
    ASSERT_TRUE(view->click(u("#list th.check input")));
    const QString fifth = resumeNames().value(4);
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(5) td.check input")));
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(3));
    ASSERT_TRUE(view->type(u("#contactPerson"), u("王经理")));
    ASSERT_TRUE(view->type(u("#mobilePhone"), u("18612345678")));
    ASSERT_TRUE(view->type(u("#areaCode"), u("010")));
    ASSERT_TRUE(view->type(u("#phoneNumber"), u("88886666")));
    ASSERT_TRUE(view->type(u("#email"), u("hr@example.com")));
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(4));
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(view->click(u("#btnBoth")));
    ASSERT_TRUE(onPage(5));
    EXPECT_EQ(rowTexts("#list tr.row td:nth-child(3)"), QStringList{u("成功")});
    EXPECT_EQ(rowTexts("#list tr.row td:nth-child(4)"),
              QStringList{u("已通过邮件推送；短信未发送：账户余额不足,请充值")});
    EXPECT_EQ(u("0.00"), view->text(u("#summary .cost")));
    EXPECT_TRUE(view->text(u("#summary")).contains(u("已通过邮件(其中 0 份同时发了短信)推送给 1 份简历")))
        << view->text(u("#summary")).toStdString();
    EXPECT_DOUBLE_EQ(0.05, balance());
    EXPECT_EQ(1, payments().size());
    EXPECT_EQ(u("1"), pushes(fifth)) << "kept as sent: by e-mail";
}

TEST_F(PushPositionPage, ContactDataAreCheckedBeforeTheLetter)
{
    chooseCppPosition();
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(1) td.check input")));
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(3));
    struct Case
    {
        const char* person;
        const char* mobile;
        const char* area;
        const char* number;
        const char* email;
        const char* message;
    };
    const QString longName(51, QLatin1Char('x'));
    const Case cases[] = {
        {"", "18612345678", "010", "88886666", "hr@example.com", "联系人输入不能为空!"},
        {"LONG", "18612345678", "010", "88886666", "hr@example.com", "联系人长度过长(1-50字符)!"},
        {"王经理", "", "010", "88886666", "hr@example.com", "手机号码不能为空!"},
        {"王经理", "18612345678", "010", "", "hr@example.com", "电话区号不能为空,正确格式为:区号+xxxx xxxx!"},
        {"王经理", "18612345678", "010", "12", "hr@example.com", "电话输入有误,正确格式为:区号+xxxx xxxx!"},
        {"王经理", "18612345678", "010", "88886666", "", "邮箱内容不能为空,正确格式为:hr@example.com!"},
        {"王经理", "18612345678", "010", "88886666", "hr@", "邮箱输入有误,正确格式为:hr@example.com!"},
    };
    const std::string before = object()->selectedPosition.contactPerson;
    for (const Case& c : cases) {
        MsgBox::clearShownBoxes();
        // The page's own field limit stops at 50; the object is asked directly.
        object()->nextStep(qstrcmp(c.person, "LONG") == 0 ? longName : u(c.person), u(c.mobile), u(c.area), u(c.number),
                           u(c.email));
        EXPECT_EQ(QStringList{u(c.message)}, QuietDialogs::shownTexts()) << c.message;
        EXPECT_EQ(3, view->widget()->currentPage) << c.message;
        EXPECT_EQ(before, object()->selectedPosition.contactPerson) << c.message;
    }
    // Back and forth keeps the flow: 3 -> 1 -> 0.
    ASSERT_TRUE(view->click(u("#btnPrev")));
    ASSERT_TRUE(onPage(1));
    ASSERT_TRUE(view->click(u("#btnPrev")));
    ASSERT_TRUE(onPage(0));
}

TEST_F(PushPositionPage, TheSearchFormNarrowsTheResumes)
{
    chooseCppPosition();
    // A keyword; hostile record text shows as text and runs nothing.
    ASSERT_TRUE(view->type(u("#keyword"), u("华倩")));
    ASSERT_TRUE(view->click(u("#btnSearch")));
    ASSERT_TRUE(view->waitIdle());
    ASSERT_EQ(1, view->count(u("#list tr.row")));
    EXPECT_EQ(u("华倩<img src=x onerror=\"window.hacked=1\">"), resumeNames().value(0));
    EXPECT_EQ(0, view->count(u("#list img:not(.head)")));
    EXPECT_FALSE(view->js(u("window.hacked === 1")).toBool());

    // The filter: a reversed age range is refused, the list stays.
    ASSERT_TRUE(view->type(u("#keyword"), u("")));
    ASSERT_TRUE(view->click(u("#btnFilter")));
    ASSERT_TRUE(view->type(u("#ageMin"), u("40")));
    ASSERT_TRUE(view->type(u("#ageMax"), u("30")));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(view->click(u("#btnFilterSearch")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(QStringList{u("年龄范围输入有误!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(1, view->count(u("#list tr.row")));
    EXPECT_EQ("华倩", object()->form.activeCondition.keyWord.substr(0, 6));

    // Working years from 15: the pool's four seniors.
    ASSERT_TRUE(view->type(u("#ageMin"), u("")));
    ASSERT_TRUE(view->type(u("#ageMax"), u("")));
    ASSERT_TRUE(view->type(u("#workMin"), u("15")));
    ASSERT_TRUE(view->click(u("#btnFilterSearch")));
    ASSERT_TRUE(view->waitIdle());
    QStringList seniors = resumeNames();
    seniors.sort();
    EXPECT_EQ(seniors, (QStringList{u("何鹏"), u("金波"), u("韩勇"), u("魏然")}));
    EXPECT_EQ(15, object()->form.activeCondition.workLongMin);
    EXPECT_EQ(-1, object()->form.activeCondition.workLongMax);

    // A district picked beside the list takes part in the next search.
    SelBox::Seam::queueAction([](SelBox* box) {
        box->grab();
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->itemRect(u("440000")).center());
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(view->click(u("#nowAddress")));
    EXPECT_EQ("440000", object()->form.simpleCondition.nowAddress);
    EXPECT_EQ("", object()->form.activeCondition.nowAddress); // not before a search
    ASSERT_TRUE(view->type(u("#workMin"), u("")));
    ASSERT_TRUE(view->click(u("#btnFilterSearch")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ("440000", object()->form.activeCondition.nowAddress);
    ASSERT_GT(view->count(u("#list tr.row")), 0);
    for (const ResumeRecord& r : object()->resumes)
        EXPECT_TRUE(QString::fromStdString(r.jobSeekerVo.nowAddress).startsWith(u("44"))) << r.jobSeekerVo.nowAddress;
    // Emptied, it is gone from the form and from the next search.
    ASSERT_TRUE(view->click(u("#btnFilterReset")));
    EXPECT_EQ(u(""), view->js(u("qk.$('nowAddress').value")).toString());
    EXPECT_EQ("", object()->form.simpleCondition.nowAddress);
}

TEST_F(PushPositionPage, TheAdvancedSearchReturnsToTheListWithItsResult)
{
    chooseCppPosition();
    EXPECT_FALSE(view->visible(u("#searchNote")));
    // A district picked in the filter beside the list, searched.
    ASSERT_TRUE(view->click(u("#btnFilter")));
    SelBox::Seam::queueAction([](SelBox* box) {
        box->grab();
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->itemRect(u("440000")).center());
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(view->click(u("#nowAddress")));
    ASSERT_TRUE(view->click(u("#btnFilterSearch")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_FALSE(view->visible(u("#searchNote")));
    ASSERT_TRUE(view->click(u("#btnAdvanced")));
    ASSERT_TRUE(onPage(2));
    ASSERT_TRUE(view->waitFor(u("document.getElementById('education').options.length > 1")));
    // The advanced parts count only from the list's page.
    object()->supersearch(u("1"), u("8"), u("1"), u("1"), u("2"), u("0"), u("20"), u("30"), u(""), u(""));
    EXPECT_EQ("0", object()->form.advancedCondition.hasComment);
    object()->reset(); // a reset of the advanced form, nothing else
    EXPECT_EQ(-1, object()->form.advancedCondition.ageMin);

    ASSERT_TRUE(view->choose(u("#gender"), u("2")));
    ASSERT_TRUE(view->type(u("#ageMax"), u("30")));
    ASSERT_TRUE(view->click(u("#btnSearch")));
    ASSERT_TRUE(onPage(1));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_FALSE(object()->searchRequested);
    EXPECT_EQ("2", object()->form.activeCondition.gender);
    EXPECT_EQ(30, object()->form.activeCondition.ageMax);
    ASSERT_GT(view->count(u("#list tr.row")), 0);
    for (const QString& g : view->texts(u("#list tr.row .facts span:first-child")))
        EXPECT_EQ(u("女"), g);
    // The filter still shows its district, which this list ignores: the
    // list says it is the advanced search's result, until another search.
    EXPECT_EQ("", object()->form.activeCondition.nowAddress);
    EXPECT_TRUE(view->visible(u("#searchNote")));
    EXPECT_EQ(u("列表为高级搜索的结果"), view->texts(u("#searchNote")).value(0));

    // A reversed range: the message, back on the list as it was.
    const QStringList before = resumeNames();
    ASSERT_TRUE(view->click(u("#btnAdvanced")));
    ASSERT_TRUE(onPage(2));
    ASSERT_TRUE(view->type(u("#ageMin"), u("35")));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(view->click(u("#btnSearch")));
    EXPECT_EQ(QStringList{u("年龄范围输入有误!")}, QuietDialogs::shownTexts());
    ASSERT_TRUE(onPage(1));
    EXPECT_EQ(before, resumeNames());
    EXPECT_EQ(30, object()->form.activeCondition.ageMax);
    EXPECT_EQ(-1, object()->form.activeCondition.ageMin);
    EXPECT_TRUE(view->visible(u("#searchNote")));

    ASSERT_TRUE(view->click(u("#btnSearch")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_FALSE(view->visible(u("#searchNote")));
    // The keyword search starts afresh: the filter no longer shows the
    // district it forgot.
    EXPECT_EQ("", object()->form.simpleCondition.nowAddress);
    EXPECT_EQ(u(""), view->js(u("qk.$('nowAddress').value")).toString());
}

TEST_F(PushPositionPage, CataloguesChooseTheResumesAndCanBeMadeAndRemoved)
{
    chooseCppPosition();
    // 研发 without its sub-catalogues, then with them.
    const QString research = u("#tree .node[data-id='k0000000-0000-4000-8000-000000000002']");
    ASSERT_TRUE(view->click(u("#withSub")));
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(view->click(research));
    ASSERT_TRUE(view->waitIdle());
    const int alone = int(object()->resumePage.totalCount);
    ASSERT_TRUE(view->click(u("#withSub")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_GT(object()->resumePage.totalCount, alone);
    EXPECT_GT(object()->selectedCatalogueIds.size(), 1);

    // A new catalogue under 研发: named in the tree first; a name it cannot
    // have makes nothing, the typed one is stored with it and shown.
    const QString countAll = u("SELECT COUNT(*) FROM talent_catalog");
    const int before = client.serverValue(countAll).toInt();
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(view->click(u("#btnNewDir")));
    ASSERT_TRUE(view->type(u("#tree input.rename"), QString(31, QChar(0x540D))));
    view->press(Qt::Key_Return);
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(QStringList{u("目录名称不能超过30个字!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(before, client.serverValue(countAll).toInt());
    EXPECT_EQ(0, view->count(u("#tree .node[data-id^='new:']")));
    ASSERT_TRUE(view->click(u("#btnNewDir")));
    ASSERT_TRUE(view->type(u("#tree input.rename"), u("新目录")));
    view->press(Qt::Key_Return);
    ASSERT_TRUE(view->waitIdle());
    const QString id = client
                           .serverValue(u("SELECT id FROM talent_catalog WHERE name = ? AND parent_id = ? "
                                          "AND del_flag = '0'"),
                                        {u("新目录"), u("k0000000-0000-4000-8000-000000000002")})
                           .toString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(before + 1, client.serverValue(countAll).toInt());
    const QString node = u("#tree .node[data-id='%1']").arg(id);
    EXPECT_EQ(u("新目录"), view->text(node + u(" .label")));
    // Renamed: a name too long is refused and the tree keeps the old one.
    MsgBox::clearShownBoxes();
    EXPECT_EQ(u("新目录"), object()->editdirname(id, QString(31, QChar(0x540D))));
    EXPECT_EQ(QStringList{u("目录名称不能超过30个字!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(u("新目录"), client.serverValue(u("SELECT name FROM talent_catalog WHERE id = ?"), {id}).toString());
    // A fourth level is refused.
    object()->createDir(id, u("---"));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("最多只能有三级目录!"));

    // Deleted (asked first): gone, and the whole pool is chosen again.
    MsgBox::queueAnswer(MsgBtnYes);
    EXPECT_TRUE(object()->question());
    object()->deleteDir(id);
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(QuietDialogs::shownTexts().last(), u("删除成功!"));
    EXPECT_EQ(u("1"), client.serverValue(u("SELECT del_flag FROM talent_catalog WHERE id = ?"), {id}).toString());
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(object()->catalogues.size(), object()->selectedCatalogueIds.size());
}

// With another program holding the local database, a catalogue made,
// renamed or deleted here says the local store refused it; a refused
// rename is taken back in the tree instead of passing silently.
TEST_F(PushPositionPage, CatalogueChangesTheLocalStoreRefusesAreSaidAndTakenBack)
{
    chooseCppPosition();
    const QString spare = u("k5000000-0000-4000-8000-000000000007"); // 备用
    const QString node = u("#tree .node[data-id='%1']").arg(spare);
    const QString busy = u("本地数据库正被其他程序占用,本机没有做任何改动");
    const QString countAll = u("SELECT COUNT(*) FROM talent_catalog");
    const int before = client.serverValue(countAll).toInt();
    ASSERT_TRUE(view->click(u("#tree .node[data-id='k0000000-0000-4000-8000-000000000002']")));
    ASSERT_TRUE(view->waitIdle());
    DatabaseHolder holder;
    ASSERT_TRUE(holder.hold(client.appDir().filePath(u("qk_db_local.db")))) << holder.errors();

    MsgBox::clearShownBoxes();
    ASSERT_TRUE(view->click(u("#btnNewDir")));
    ASSERT_TRUE(view->type(u("#tree input.rename"), u("占用时新建")));
    view->press(Qt::Key_Return);
    ASSERT_TRUE(view->waitIdle(60000));
    ASSERT_EQ(1, QuietDialogs::shownTexts().size());
    EXPECT_TRUE(QuietDialogs::shownTexts().first().startsWith(u("目录创建失败:") + busy))
        << QuietDialogs::shownTexts().first().toStdString();
    EXPECT_EQ(0, view->count(u("#tree .node[data-id^='new:']")));

    MsgBox::clearShownBoxes();
    EXPECT_EQ(u("占用时改名"), object()->editdirname(spare, u("占用时改名")));
    ASSERT_TRUE(view->waitIdle(60000));
    ASSERT_EQ(1, QuietDialogs::shownTexts().size());
    EXPECT_TRUE(QuietDialogs::shownTexts().first().startsWith(u("修改名称失败:") + busy))
        << QuietDialogs::shownTexts().first().toStdString();
    EXPECT_EQ(u("备用"), view->text(node + u(" .label")));

    MsgBox::clearShownBoxes();
    object()->deleteDir(spare);
    ASSERT_TRUE(view->waitIdle(60000));
    ASSERT_EQ(1, QuietDialogs::shownTexts().size());
    EXPECT_TRUE(QuietDialogs::shownTexts().first().startsWith(u("删除失败:") + busy))
        << QuietDialogs::shownTexts().first().toStdString();
    ASSERT_TRUE(holder.release());

    EXPECT_EQ(before, client.serverValue(countAll).toInt());
    EXPECT_EQ(
        u("备用|0"),
        client.serverValue(u("SELECT name || '|' || del_flag FROM talent_catalog WHERE id = ?"), {spare}).toString());
}

TEST_F(PushPositionPage, WithoutTheServerThePushEndsWithAnEmptyResult)
{
    chooseCppPosition();
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(1) td.check input")));
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(3));
    client.stopServer();
    object()->nextStep(u("王经理"), u("18612345678"), u("010"), u("88886666"), u("hr@example.com"));
    ASSERT_TRUE(onPage(4));
    // No letter: the page says so; the push still answers.
    EXPECT_TRUE(view->text(u("#letter")).startsWith(u("暂时无法生成推荐信")));
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(view->click(u("#btnBoth")));
    ASSERT_TRUE(onPage(5));
    EXPECT_EQ(0, view->count(u("#list tr.row")));
    EXPECT_EQ(u("没有推送结果"), view->text(u("#list tr.empty")));
    EXPECT_EQ(u("0.00"), view->text(u("#summary .cost")));
    EXPECT_TRUE(view->text(u("#summary")).contains(u("短信和邮件")));
    // The page stays usable: back to the start.
    ASSERT_TRUE(view->click(u("#btnContinue")));
    ASSERT_TRUE(onPage(0));
}

TEST_F(PushPositionPage, ClosingThePageWhileItsListLoadsLeavesNothingBehind)
{
    ASSERT_TRUE(view->click(rowOf("td:nth-child(2)", u("C++开发工程师")) + u(" td.check input")));
    ASSERT_TRUE(view->click(u("#btnNext")));
    // The resume list is on its way: the view goes.
    view.reset();
    QTest::qWait(200);
    PageView again(u("pushPos"));
    ASSERT_TRUE(again.waitLoaded());
    ASSERT_TRUE(again.waitIdle());
    EXPECT_GT(again.count(u("#list tr.row")), 0);
}

TEST_F(PushPositionPage, APositionsNameOpensItsInformation)
{
    QString shown;
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        PageView info(dlg->widget());
        EXPECT_TRUE(info.waitLoaded());
        auto* object = info.object<Obj_PosInfo>();
        EXPECT_TRUE(object && object->position.positionName == "C++开发工程师");
        // As the platform holds it, not as listed.
        EXPECT_TRUE(waitUntil([&] { return dlg->widget()->currentPage == 2; }, 60000) && info.waitLoaded());
        EXPECT_TRUE(info.waitFor(u("document.querySelectorAll('#required td.wrap').length > 0")));
        const QStringList labels = info.texts(u("#required td.label"));
        const QStringList values = info.texts(u("#required td.wrap"));
        EXPECT_EQ(u("25-30岁"), values.value(labels.indexOf(u("年龄"))));
        EXPECT_EQ(u("全职"), values.value(labels.indexOf(u("工作性质"))));
        shown = dlg->widget()->viewKey;
        dlg->OnClose();
    });
    ASSERT_TRUE(view->click(rowOf("td:nth-child(2)", u("C++开发工程师")) + u(" td:nth-child(2) a")));
    EXPECT_TRUE(waitUntil([&] { return !shown.isEmpty(); }, 60000));
    EXPECT_EQ(u("posInfo"), shown);
    HtmlWidgetModelEx::Seam::clearQueue();
    // The choice on the list is untouched: still page 0, nothing chosen.
    EXPECT_EQ(0, view->widget()->currentPage);
    EXPECT_TRUE(object()->selectedPosition.positionName.empty());
}

TEST_F(PushPositionPage, RowNumbersRunAcrossPagesAndNameTheRowsShown)
{
    // Eleven released positions, one with markup and script in its name.
    const QString hostile = u("<b>粗体</b><script>window.hacked=1</script>\"引号'\\职位");
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(client.serverExec(
            u("INSERT INTO position (id, company_id, hr_id, name, kind, work_location, salary, head_count, "
              "education, work_long, description, state, release_time, end_time, create_time) VALUES (?, "
              "'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001', ?, '1', '110000', "
              "'1-2', 1, '5', '1-3年', '', '1', ?, '2024-09-01 00:00:00', '2024-01-01 08:00:00')"),
            {u("p7700000-0000-4000-8000-00000000000%1").arg(i), i == 0 ? hostile : u("职位%1").arg(i),
             u("2024-02-0%1 09:00:00").arg(i + 1)}));
    ASSERT_TRUE(view->click(u("#btnSearch")));
    ASSERT_TRUE(view->waitIdle());
    ASSERT_EQ(11, object()->positionPage.totalCount);

    // Page 2 holds row 11 alone (the earliest, the hostile name shown as
    // text); row 1 names nothing there.
    ASSERT_TRUE(view->click(u("#pager .next")));
    ASSERT_TRUE(view->waitIdle());
    ASSERT_EQ(1, view->count(u("#list tr.row")));
    EXPECT_EQ(hostile, view->text(u("#list tr.row td:nth-child(2)")));
    EXPECT_EQ(0, view->count(u("#list b")));
    EXPECT_FALSE(view->js(u("window.hacked === 1")).toBool());
    EXPECT_EQ(u("11"), view->js(u("document.querySelector('#list tr.row').getAttribute('data-no')")).toString());
    const std::string last = object()->positions.at(0).positionName;
    object()->nextStep(u("1"));
    EXPECT_EQ(0, view->widget()->currentPage);
    ASSERT_TRUE(view->click(u("#list tr.row td.check input")));
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(1));
    EXPECT_EQ(last, object()->selectedPosition.positionName);

    // Resume rows as given, a row named twice counts twice; none: none.
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length == 10")));
    object()->nextStep(u("3;1;3;x;;99"));
    ASSERT_TRUE(onPage(3));
    ASSERT_EQ(3, object()->selectedResumes.size());
    EXPECT_EQ(object()->selectedResumes.at(0).id, object()->selectedResumes.at(2).id);
    EXPECT_EQ(object()->resumes.at(0).id, object()->selectedResumes.at(1).id);
    ASSERT_TRUE(view->click(u("#btnPrev")));
    ASSERT_TRUE(onPage(1));
    object()->nextStep(u(""));
    ASSERT_TRUE(onPage(3));
    EXPECT_TRUE(object()->selectedResumes.isEmpty());
}
