// The advanced resume search forms of every list that has one: each field
// typed, chosen or picked on the form reaches the field of the same name
// in the condition the search puts in force, on every page that shows the
// form (the pages share the form, each object takes its values in its own
// order and number of calls, and hands out its own code pickers).
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/widgets/NormalButton.h"
#include "app/widgets/SelBox.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "convert/SearchRecords.h"
#include "pages/common/Obj_CatalogResumeList.h"
#include "pages/positions/Obj_PosMgr.h"
#include "pages/positions/Obj_PushPosition.h"
#include "pages/resumes/Obj_RsmSearchMgr.h"
#include "tests/support/TestText.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

using namespace qk::test;

namespace {

// The three waits run in this order on purpose: until currentPage is n, the page being left is
// still loaded and idle and would satisfy the other two. A step that fails ends the chain, and the
// caller gets false.
bool onPage(PageView& view, int n)
{
    return waitUntil([&] { return view.widget()->currentPage == n; }, 60000) && view.waitLoaded() && view.waitIdle();
}

// The list's row whose cell text is `text`, as a selector.
QString rowOf(PageView& view, const char* cell, const QString& text)
{
    // indexOf counts from 0 and nth-child from 1, so a text at index 2 gives nth-child(3). A text
    // that is not in the list gives -1 + 1 = 0, and nth-child(0) matches no row, so a wrong row is
    // not taken. This needs one matching cell per row.
    return u("#list tr.row:nth-child(%1)").arg(view.texts(u("#list tr.row ") + u(cell)).indexOf(text) + 1);
}

// What differs between the pages that show the form. The test body is the same for all of them and
// reaches a page's own steps through the two functions.
struct FormCase
{
    const char* view;
    // From the view as it opens to its advanced form; the form's page.
    std::function<void(PageView&)> open;
    // The condition in force once the search ran.
    std::function<SearcherConditionRecord(PageView&)> inForce;
    // False is a demand too: the form must then have no such inputs, and the condition's two dates
    // must stay empty.
    bool collectDates;
    bool updateDates;
    int expectDistricts; // how many expected districts the form takes
};

// The first n codes of a list that have no codes below them.
QStringList leafCodes(CodeKind kind, int n)
{
    // Walks the code tree depth first. With n = 3, a group holding a1 and a2 followed by one
    // holding b1 and b2 gives a1, a2, b1. A list with fewer leaves gives fewer keys, so the caller
    // checks the size.
    QVector<CodeItem*> list;
    EXPECT_EQ(ResultOk, DataCenterOpt::instance()->getCodeList(kind, list));
    QStringList keys;
    std::function<void(const QVector<CodeItem*>&)> walk = [&](const QVector<CodeItem*>& items) {
        for (const CodeItem* item : items) {
            // Tested before each item on every level, so once n keys are found the outer levels
            // stop as well.
            if (keys.size() == n)
                return;
            if (item->children.isEmpty())
                keys << item->key;
            else
                walk(item->children);
        }
    };
    walk(list);
    return keys;
}

SearcherConditionRecord ofCatalogList(PageView& v)
{
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has to return a record. The wait comes first so that the condition is read after the search
    // has led back to the list.
    EXPECT_TRUE(onPage(v, 0));
    return v.object<Obj_CatalogResumeList>()->searchCondition;
}

void catalogListSearch(PageView& v)
{
    // A fatal failure here leaves only this function; the test body asks for it after the call.
    ASSERT_TRUE(v.waitIdle());
    ASSERT_TRUE(v.click(u("#btnAdvanced")));
    ASSERT_TRUE(onPage(v, 1));
}

// The last three values of an entry are collectDates, updateDates and expectDistricts.
// favouriteRsm, for example, has the collect dates but no update dates, and releasingPos the
// reverse.
const FormCase kForms[] = {
    {"talentStock", catalogListSearch, ofCatalogList, true, true, 1},
    {"rsmShare", catalogListSearch, ofCatalogList, true, true, 1},
    {"favouriteRsm", catalogListSearch, ofCatalogList, true, false, 1},
    {"releasingPos",
     [](PageView& v) {
         // rowOf reads the cells at the moment it is called, so the rows have to be there first.
         ASSERT_TRUE(v.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
         ASSERT_TRUE(v.click(rowOf(v, "td:nth-child(2)", u("C++开发工程师")) + u(" td:nth-child(4) a")));
         ASSERT_TRUE(onPage(v, 1));
         ASSERT_TRUE(v.click(u("#btnAdvanced")));
         ASSERT_TRUE(onPage(v, 2));
     },
     [](PageView& v) {
         // This form is page 2, opened from the resume list on page 1, so a finished search shows
         // as a return to page 1.
         EXPECT_TRUE(onPage(v, 1));
         return v.object<Obj_PosMgr>()->form.activeCondition;
     },
     false, true, 1},
    {"pushPos",
     [](PageView& v) {
         ASSERT_TRUE(v.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
         // The position is ticked before the next step, since the resume list that offers the
         // advanced form is reached from the chosen position.
         ASSERT_TRUE(v.click(rowOf(v, "td:nth-child(2)", u("C++开发工程师")) + u(" td.check input")));
         ASSERT_TRUE(v.click(u("#btnNext")));
         ASSERT_TRUE(onPage(v, 1));
         ASSERT_TRUE(v.click(u("#btnAdvanced")));
         ASSERT_TRUE(onPage(v, 2));
     },
     [](PageView& v) {
         EXPECT_TRUE(onPage(v, 1));
         return v.object<Obj_PushPosition>()->form.activeCondition;
     },
     true, true, 1},
    {"rsmSearch",
     [](PageView& v) { ASSERT_TRUE(v.waitFor(u("document.querySelectorAll('#searcherSel option').length > 1"))); },
     [](PageView& v) {
         // Here the view opens with the form itself, so the search leads on to a result page
         // instead of back to a list.
         EXPECT_TRUE(onPage(v, Obj_RsmSearchMgr::ResultPage));
         return v.object<Obj_RsmSearchMgr>()->activeCondition;
     },
     false, true, 3},
};

} // namespace

// Each form gets a fresh view, is filled in completely, searched once, and its condition compared
// field by field. Distinct values make two swapped fields show up as two mismatches.
TEST(ResumeConditionForms, EveryFieldReachesItsPlaceInTheCondition)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    for (const FormCase& form : kForms) {
        SCOPED_TRACE(form.view);
        PageView view(u(form.view));
        ASSERT_TRUE(view.waitLoaded());
        form.open(view);
        // An ASSERT inside open() does not stop this function. Without this check the test would
        // go on typing into a page that is not the form.
        if (::testing::Test::HasFatalFailure())
            return;
        // More than one option means the code lists have arrived; before that, the last option
        // could be the neutral first one.
        ASSERT_TRUE(view.waitFor(u("qk.$('hopeSalary').options.length > 1 && qk.$('skillLevel').options.length > 1")));

        // Texts and numbers no two fields share, and the last choice of
        // every code list (none of them is the neutral first one).
        const std::map<std::string, const char*> typed = {
            {"keyWord", "kw-1"},
            {"name", "nm-2"},
            {"resumeNo", "rn-3"},
            {"lastCompany", "lc-4"},
            {"ageMin", "21"},
            {"ageMax", "39"},
            {"workLongMin", "2"},
            {"workLongMax", "8"},
            {"collectStartDate", "2023-01-02"},
            {"collectEndDate", "2023-01-30"},
            {"updateStartDate", "2023-02-03"},
            {"updateEndDate", "2023-02-27"},
        };
        for (const auto& [id, text] : typed) {
            const bool present = view.js(u("!!qk.$('%1')").arg(u(id.c_str()))).toBool();
            // rfind(prefix, 0) == 0 means "starts with": collectEndDate follows form.collectDates,
            // updateEndDate follows form.updateDates, and ageMin must be present on every form.
            const bool dated = id.rfind("collect", 0) == 0  ? form.collectDates
                               : id.rfind("update", 0) == 0 ? form.updateDates
                                                            : true;
            ASSERT_EQ(dated, present) << id;
            if (present) {
                ASSERT_TRUE(view.type(u("#") + u(id.c_str()), u(text))) << id;
            }
        }
        std::map<std::string, std::string> chosen;
        for (const char* id : {"education", "languageKind", "skillLevel", "workKind", "hopeSalary"}) {
            // The value is read from the page, so the test depends on no particular code, and is
            // kept in chosen for the comparison after the search.
            const QString last =
                view.js(u("(function (s) { return s.options[s.options.length - 1].value; })(qk.$('%1'))").arg(u(id)))
                    .toString();
            ASSERT_TRUE(view.choose(u("#") + u(id), last)) << id;
            chosen[id] = last.toStdString();
        }
        ASSERT_TRUE(view.choose(u("#gender"), u("2")));
        ASSERT_TRUE(view.choose(u("#isOverseas"), u("2")));
        ASSERT_TRUE(view.choose(u("#hasComment"), u("1")));
        ASSERT_TRUE(view.click(u("#withHigher")));

        // The code pickers: three codes picked in each; a field that takes
        // fewer keeps the last. The field shows names, never codes.
        struct Picker
        {
            const char* id;
            CodeKind kind;
            // A pointer to member, since the input's id and the record's field often differ: major
            // fills professional, expectPosition fills hopeProfessional.
            std::string SearcherConditionRecord::*field;
            int takes;
        };
        const Picker pickers[] = {
            {"nowAddress", CodeDistrict, &SearcherConditionRecord::nowAddress, 1},
            {"householdRegistrationIn", CodeDistrict, &SearcherConditionRecord::householdRegistrationIn, 1},
            {"major", CodeMajor, &SearcherConditionRecord::professional, 1},
            {"position", CodePosition, &SearcherConditionRecord::position, 1},
            {"industry", CodeIndustry, &SearcherConditionRecord::nowIndustry, 1},
            {"expectIndustry", CodeIndustry, &SearcherConditionRecord::hopeIndustry, 3},
            {"expectPosition", CodePosition, &SearcherConditionRecord::hopeProfessional, 3},
            {"expectDistrict", CodeDistrict, &SearcherConditionRecord::hopeWorkCitys, form.expectDistricts},
        };
        std::map<std::string, std::string> picked;
        for (const Picker& p : pickers) {
            const QStringList keys = leafCodes(p.kind, 3);
            ASSERT_EQ(3, keys.size()) << p.id;
            // Queued before the click, because the picker opens in answer to it and the action
            // must already be waiting. The keys are captured by value.
            SelBox::Seam::queueAction([keys](SelBox* box) {
                for (const QString& key : keys)
                    box->preselect(key);
                QTest::mouseClick(box->okButton(), Qt::LeftButton);
            });
            ASSERT_TRUE(view.click(u("#") + u(p.id))) << p.id;
            EXPECT_EQ(0, SelBox::Seam::pending()) << p.id << ": no picker opened";
            // An action left over from a picker that did not open would otherwise run in the next
            // one.
            SelBox::Seam::clearQueue();
            // With takes = 1, mid(2) leaves the third key alone; with takes = 3, mid(0) keeps all
            // three, joined by semicolons.
            picked[p.id] = keys.mid(3 - p.takes).join(QLatin1Char(';')).toStdString();
            const QString shown = view.js(u("qk.$('%1').value").arg(u(p.id))).toString();
            EXPECT_FALSE(shown.isEmpty()) << p.id;
            // The last key is the one to look for, as it is kept whether the field takes one code
            // or three.
            EXPECT_FALSE(shown.contains(keys.last())) << p.id << ": " << shown.toStdString();
        }

        // The position as a recruiter clicks it: a group, a second-level
        // entry that opens its positions in a picker of its own, a position
        // there and its 确定; the single choice closes both pickers.
        {
            QVector<CodeItem*> positions;
            ASSERT_EQ(ResultOk, DataCenterOpt::instance()->getCodeList(CodePosition, positions));
            const CodeItem* group = nullptr;
            const CodeItem* opener = nullptr;
            for (const CodeItem* g : positions) {
                for (const CodeItem* second : g->children) {
                    // The first second-level entry with children wins; the test of opener keeps
                    // later ones from replacing it, so group stays its parent.
                    if (!opener && !second->children.isEmpty()) {
                        group = g;
                        opener = second;
                    }
                }
            }
            ASSERT_NE(opener, nullptr);
            const CodeItem* leaf = opener->children.last();
            const auto clickKey = [](SelBox* box, const QString& key) {
                // grab() renders the box, so a paint has taken place before the entry's rectangle
                // is asked for.
                box->grab();
                const QRect r = box->itemRect(key);
                EXPECT_TRUE(r.isValid()) << key.toStdString();
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, r.center());
            };
            SelBox* outer = nullptr;
            bool nestedRan = false;
            // Two actions for two pickers: the click on the opener brings up the nested picker,
            // which takes the second action while the outer one is still open.
            SelBox::Seam::queueAction([&](SelBox* box) {
                outer = box;
                clickKey(box, group->key);
                clickKey(box, opener->key);
                // Reached with the box still visible only if the nested choice did not close it;
                // closing it here lets the click on the page return.
                if (box->isVisible())
                    QTest::mouseClick(box->closeButton(), Qt::LeftButton);
            });
            SelBox::Seam::queueAction([&](SelBox* nested) {
                nestedRan = nested != outer && outer && outer->isVisible();
                clickKey(nested, leaf->key);
                QTest::mouseClick(nested->okButton(), Qt::LeftButton);
            });
            ASSERT_TRUE(view.click(u("#position")));
            EXPECT_TRUE(nestedRan);
            EXPECT_EQ(0, SelBox::Seam::pending());
            SelBox::Seam::clearQueue();
            EXPECT_EQ(leaf->displayName, view.js(u("qk.$('position').value")).toString());
            // Replaces the code the loop above picked, because the later choice is the one in the
            // field.
            picked["position"] = leaf->key.toStdString();
        }

        ASSERT_TRUE(view.click(u("#btnSearch")));
        const SearcherConditionRecord c = form.inForce(view);
        // A search turned down with a message would show here, with the message's text in the
        // failure output.
        EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty()) << QuietDialogs::shownTexts().join(u(" | ")).toStdString();
        EXPECT_EQ("kw-1", c.keyWord);
        EXPECT_EQ("nm-2", c.name);
        EXPECT_EQ("rn-3", c.resumeNo);
        EXPECT_EQ("lc-4", c.lastCompany);
        EXPECT_EQ(21, c.ageMin);
        EXPECT_EQ(39, c.ageMax);
        EXPECT_EQ(2, c.workLongMin);
        EXPECT_EQ(8, c.workLongMax);
        EXPECT_EQ(form.collectDates ? "2023-01-02" : "", c.collectStartDate);
        EXPECT_EQ(form.collectDates ? "2023-01-30" : "", c.collectEndDate);
        EXPECT_EQ(form.updateDates ? "2023-02-03" : "", c.updateStartDate);
        EXPECT_EQ(form.updateDates ? "2023-02-27" : "", c.updateEndDate);
        EXPECT_EQ(chosen["education"], c.education);
        EXPECT_EQ(chosen["languageKind"], c.languageKind);
        EXPECT_EQ(chosen["skillLevel"], c.skillLevel);
        EXPECT_EQ(chosen["workKind"], c.workKind);
        EXPECT_EQ(chosen["hopeSalary"], c.hopeSalary);
        EXPECT_EQ("2", c.gender);
        EXPECT_EQ("2", c.isOverseas);
        EXPECT_EQ("1", c.hasComment);
        EXPECT_EQ(1, c.withHigher);
        for (const Picker& p : pickers)
            EXPECT_EQ(picked[p.id], c.*(p.field)) << p.id;
    }
}
