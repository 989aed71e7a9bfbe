// Where the resume search form's values go, for the position manager and
// for the push page, and when a search is taken.
#include "tests/pages/PageHarness.h"

#include "app/widgets/MsgBox.h"
#include "pages/positions/ResumeSearchForm.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace qk::test;

namespace {
// The numbers start at 1, so the value at index i ends in i + 1: numbered(3, "a") gives a1, a2,
// a3. A value found in a record therefore tells which list position it came from.
QStringList numbered(int n, const char* prefix)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << u("%1%2").arg(QLatin1String(prefix)).arg(i);
    return out;
}
} // namespace

TEST(ResumeSearchForm, EachOwnerPutsTheAdvancedFormsValuesInTheirFields)
{
    QuietDialogs quiet;
    // Texts for the text fields; the number fields get numbers.
    QStringList first = numbered(10, "a");
    // Indexes 0, 1 and 5 keep a1, a2 and a6, which is why those texts turn up in the manager's
    // record below.
    first[2] = u("1");  // withHigher
    first[3] = u("2");  // workLongMin
    first[4] = u("5");  // workLongMax
    first[6] = u("20"); // ageMin
    first[7] = u("30"); // ageMax
    // The same two dates serve both owners: the position manager takes them as the update range,
    // the push page as the collect range.
    first[8] = u("2024-01-01");
    first[9] = u("2024-02-01");

    ResumeSearchForm manager(ResumeSearchForm::PositionManager);
    manager.advancedFirst(first);
    manager.advancedSecond(numbered(9, "b"));
    // The manager's search is complete after two lists, so it is taken here; the push page below
    // has one more value to come and is taken by advancedLast.
    ASSERT_TRUE(manager.takeAdvanced());
    const SearcherConditionRecord& m = manager.activeCondition;
    EXPECT_EQ((std::vector<std::string>{m.hasComment, m.education, m.languageKind, m.updateStartDate, m.updateEndDate}),
              (std::vector<std::string>{"a1", "a2", "a6", "2024-01-01", "2024-02-01"}));
    EXPECT_EQ((std::vector<int>{m.withHigher, m.workLongMin, m.workLongMax, m.ageMin, m.ageMax}),
              (std::vector<int>{1, 2, 5, 20, 30}));
    // Shows that the dates went to the update range alone and did not also fill the collect range.
    EXPECT_TRUE(m.collectStartDate.empty());
    EXPECT_EQ((std::vector<std::string>{m.keyWord, m.resumeNo, m.skillLevel, m.name, m.gender, m.isOverseas,
                                        m.lastCompany, m.workKind, m.hopeSalary}),
              (std::vector<std::string>{"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9"}));

    ResumeSearchForm push(ResumeSearchForm::PushPage);
    push.advancedFirst(first);
    // The push page's second list opens with the update range, which shifts the texts by two:
    // keyWord is c3 rather than the first entry, workKind is c10, and hopeSalary no longer fits
    // and comes from advancedLast as d1.
    QStringList second = numbered(10, "c");
    second[0] = u("2024-03-01");
    second[1] = u("2024-04-01");
    push.advancedSecond(second);
    ASSERT_TRUE(push.advancedLast(u("d1")));
    const SearcherConditionRecord& p = push.activeCondition;
    EXPECT_EQ((std::vector<std::string>{p.collectStartDate, p.collectEndDate, p.updateStartDate, p.updateEndDate}),
              (std::vector<std::string>{"2024-01-01", "2024-02-01", "2024-03-01", "2024-04-01"}));
    EXPECT_EQ((std::vector<std::string>{p.keyWord, p.resumeNo, p.skillLevel, p.name, p.gender, p.isOverseas,
                                        p.lastCompany, p.workKind, p.hopeSalary}),
              (std::vector<std::string>{"c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10", "d1"}));
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());
}

TEST(ResumeSearchForm, SimpleSearchBoundsAndWhatItKeeps)
{
    QuietDialogs quiet;
    struct Case
    {
        // By position: education, higher-education flag, update dates from and to, age from and
        // to, work years from and to, keyword. The tenth stays empty throughout this test.
        QStringList args;
        bool taken;
        // An empty bound is expected as -1, which differs from letters: "abc" to "3" gives 0 to 3.
        int ageMin, ageMax, workMin, workMax;
        short withHigher;
        // Read for refused cases only, so taken ones can leave it null.
        const char* message;
    };
    const QString e;
    const Case cases[] = {
        // Everything empty: open bounds, education empty rather than "0".
        {{e, e, e, e, e, e, e, e, e, e}, true, -1, -1, -1, -1, 0, nullptr},
        // An open minimum below a maximum is fine.
        {{u("5"), u("1"), e, e, e, u("20"), e, e, e, e}, true, -1, 20, -1, -1, 1, nullptr},
        // Letters read as 0; a non-numeric higher-education flag too.
        {{u("5"), u("x"), e, e, e, e, u("abc"), u("3"), e, e}, true, -1, -1, 0, 3, 0, nullptr},
        {{e, e, e, e, u("30"), u("20"), e, e, e, e}, false, 30, 20, -1, -1, 0, "年龄范围输入有误!"},
        {{e, e, e, e, e, e, u("9"), u("3"), e, e}, false, -1, -1, 9, 3, 0, "工作年限输入有误!"},
        {{e, e, u("2024-05-01"), u("2024-04-01"), e, e, e, e, e, e}, false, -1, -1, -1, -1, 0, "更新日期范围选择有误!"},
    };
    for (const Case& c : cases) {
        // The shown texts outlast a single case; without this the age message would still be there
        // when the work-years case expects exactly one text.
        MsgBox::clearShownBoxes();
        ResumeSearchForm form(ResumeSearchForm::PositionManager);
        // A copy, not a reference, so it still holds the state from before the search when a
        // refusal is checked.
        const SearcherConditionRecord before = form.activeCondition;
        EXPECT_EQ(c.taken, form.simpleSearch(c.args)) << c.args.join(u(",")).toStdString();
        const SearcherConditionRecord& s = form.simpleCondition; // keeps what was entered
        EXPECT_EQ((std::vector<int>{s.ageMin, s.ageMax, s.workLongMin, s.workLongMax, s.withHigher}),
                  (std::vector<int>{c.ageMin, c.ageMax, c.workMin, c.workMax, c.withHigher}))
            << c.args.join(u(",")).toStdString();
        if (c.taken) {
            EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());
            EXPECT_EQ(s.ageMax, form.activeCondition.ageMax);
            EXPECT_EQ(c.args.value(0).toStdString(), form.activeCondition.education);
        } else {
            EXPECT_EQ(QStringList{u(c.message)}, QuietDialogs::shownTexts());
            // A refused search leaves the active condition alone: with ages 30 to 20,
            // simpleCondition holds the 30 while activeCondition.ageMin stays as it was.
            EXPECT_EQ(before.ageMin, form.activeCondition.ageMin);
            EXPECT_EQ(before.updateStartDate, form.activeCondition.updateStartDate);
        }
    }

    // The position manager's simple search starts clean; the push page's
    // keeps the codes picked beside it. A keyword starts clean for both.
    const QStringList args{u("5"), u("0"), e, e, e, e, e, e, u("java"), e};
    for (auto owner : {ResumeSearchForm::PositionManager, ResumeSearchForm::PushPage}) {
        ResumeSearchForm form(owner);
        form.simpleCondition.nowAddress = "440000";
        ASSERT_TRUE(form.simpleSearch(args));
        EXPECT_EQ(owner == ResumeSearchForm::PushPage ? "440000" : "", form.activeCondition.nowAddress);
        EXPECT_EQ("java", form.activeCondition.keyWord);
        // Set again so that both owners have a code to lose, whatever the simple search left;
        // otherwise the empty address expected below could pass without the keyword search
        // clearing anything.
        form.simpleCondition.nowAddress = "440000";
        form.keywordSearch(u("c++"));
        EXPECT_EQ("", form.activeCondition.nowAddress);
        // The "5" of the simple search is gone too. A keyword search leaves "0" here, whereas a
        // simple search with no education leaves it empty.
        EXPECT_EQ("0", form.activeCondition.education);
        EXPECT_EQ("c++", form.activeCondition.keyWord);
    }
}
