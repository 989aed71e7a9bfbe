// Code-list texts and pickers against the shipped local
// database and the real page dialogs.
#include "FrameworkTestSupport.h"

#include "app/framework/CodeLists.h"
#include "app/framework/FileActions.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"
#include "app/widgets/SelBox.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "tests/support/TestText.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <gtest/gtest.h>

#include <functional>

namespace {
// Follows code tables on their way to a page: as script text for drop-downs, as the answer of a
// picker, and as the field a picker fills. The suite prepares one temporary application folder and
// loads the tables once. The tests then take expected keys and names from those tables rather than
// fixed values, so they hold for whatever rows the database has. Picker tests queue the user's
// behaviour through SelBox::Seam first and only then make the call that opens the picker. Results
// are read back from the changed strings and from a real web view.
class PageCodes : public ::testing::Test
{
protected:
    // The order matters: the files must be in place before the context starts, and the code tables
    // are loaded only after that. A failed ASSERT leaves at once, so no later step runs on a
    // half-filled folder.
    static void SetUpTestSuite()
    {
        dir = new TempAppDir;
        ASSERT_TRUE(dir->copyFromBuild(u("qk_db_local.db")));
        ASSERT_TRUE(dir->copyFromBuild(u("ini/ui.xml")));
        ASSERT_TRUE(dir->copyFromBuild(u("html")));
        TestFactory::install();
        ASSERT_TRUE(AppContext::instance().init());
        DataCenterOpt::instance()->loadCodeTables();
    }
    static void TearDownTestSuite()
    {
        // The context shuts down while its folder still exists; the folder goes last.
        AppContext::instance().shutdown();
        delete dir;
    }
    // Evaluates a page text in a script engine and returns a field.
    static QVariant readInPage(const QString& text, const QString& expr)
    {
        QWebPage page;
        // The text is pasted in unquoted, so it must be a valid script expression. With the text
        // {rows:[]} and the expression d.rows.length the script is (function(){var
        // d={rows:[]};return d.rows.length;})() and gives 0. A text that does not parse gives an
        // invalid QVariant, which reads as 0, false or an empty string.
        return page.mainFrame()->evaluateJavaScript(u("(function(){var d=") + text + u(";return ") + expr + u(";})()"));
    }
    static TempAppDir* dir;
};
TempAppDir* PageCodes::dir = nullptr;
} // namespace

TEST_F(PageCodes, DropDownTextsComeFromTheCodeTables)
{
    RecordingObj obj;
    const QString education = obj.getComboxFormatString(u("education"));
    ASSERT_FALSE(education.isEmpty());
    // At least one row must exist, or the d.rows[0] lookups below have nothing to read.
    EXPECT_GT(readInPage(education, u("d.rows.length")).toInt(), 0);
    QVector<CodeItem*> list;
    ASSERT_EQ(DataCenterOpt::instance()->getCodeList(CodeEducation, list), ResultOk);
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(readInPage(education, u("d.rows[0].key")).toString(), list.first()->key);
    EXPECT_EQ(readInPage(education, u("d.rows[0].name")).toString(), list.first()->displayName);
    EXPECT_EQ(obj.getComboxFormatString(u("Education")), u("")); // exact match only

    const QString all = getCodeComboString(CodeImportResult, u("-1"));
    // An empty text skips both checks; otherwise the entry for all must come first and be
    // selected.
    if (!all.isEmpty()) {
        EXPECT_EQ(readInPage(all, u("d.rows[0].name")).toString(), u("全部"));
        EXPECT_TRUE(readInPage(all, u("d.rows[0].selected")).toBool());
    }
}

TEST_F(PageCodes, CodePickerAnswersWithPairsOrMinusOne)
{
    RecordingObj obj;
    QVector<CodeItem*> districts;
    ASSERT_EQ(DataCenterOpt::instance()->getCodeList(CodeDistrict, districts), ResultOk);
    ASSERT_FALSE(districts.isEmpty());
    CodeItem* first = districts.first();

    // The district's key is handed in as the preselection, yet cancelling answers -1 and not that
    // key.
    SelBox::Seam::queueAnswer(SelBox::AnswerCancel);
    EXPECT_EQ(obj.showCommonCode(u("anything"), first->key, u("99")), u("-1"));

    // OK without a click returns the preselected entry. A key K with the name N comes back as K|N;
    // with the closing semicolon even for a single pair.
    SelBox::Seam::queueAnswer(SelBox::AnswerOk);
    EXPECT_EQ(obj.showCommonCode(u("anything"), first->key, u("99")),
              first->key + u("|") + first->displayName + u(";"));
}

namespace {
// A page object whose current view shows the field a picker fills.
struct FieldPage
{
    FieldPage()
    {
        // The field starts as "old", so a field left alone can be told from one that was written
        // empty.
        view.page()->mainFrame()->setHtml(u("<html><body><input id='codes' value='old'/></body></html>"));
        obj.views.insert(0, &view);
    }
    QString field() const
    {
        // Reads the attribute and not the live value property. Script that set only the property
        // would leave the attribute at "old".
        return view.page()
            ->mainFrame()
            ->evaluateJavaScript(u("document.getElementById('codes').getAttribute('value')"))
            .toString();
    }
    // Declared before obj because obj.views holds its address: members are destroyed in reverse
    // order, so the view outlives the object that points to it.
    QWebView view;
    RecordingObj obj;
};

// Queues what the user does in the next picker: click these grid items,
// then OK or the close button.
void queuePicks(const QStringList& keys, bool cancel)
{
    // Keys and flag are captured by value, since the action runs later, when the picker is open
    // and this function has returned.
    SelBox::Seam::queueAction([keys, cancel](SelBox* box) {
        for (const QString& key : keys) {
            box->grab(); // hit areas are where the picker was painted
            const QRect r = box->itemRect(key);
            // EXPECT and not ASSERT: a missing item must not end the action early, because the
            // click that closes the box still has to follow.
            EXPECT_TRUE(r.isValid()) << key.toStdString();
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, r.center());
        }
        if (cancel)
            QTest::mouseClick(box->closeButton(), Qt::LeftButton);
        else
            QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. Three entries are
// required since the cases index up to edu[2]. The pointers are only borrowed; no test deletes
// them.
QVector<CodeItem*> codeList(CodeKind kind)
{
    QVector<CodeItem*> list;
    EXPECT_EQ(DataCenterOpt::instance()->getCodeList(kind, list), ResultOk);
    EXPECT_GE(list.size(), 3) << int(kind);
    return list;
}
} // namespace

TEST_F(PageCodes, MultiCodePickerWritesCodesAndNamesUnlessCancelled)
{
    const QVector<CodeItem*> edu = codeList(CodeEducation);
    const QVector<CodeItem*> districts = codeList(CodeDistrict);
    const QVector<CodeItem*> industries = codeList(CodeIndustry);
    // The last two cases click a parent entry. Both need children, or the difference between a
    // district that is picked and an industry that only opens would not be tested.
    ASSERT_FALSE(districts.first()->children.isEmpty());
    ASSERT_FALSE(industries.first()->children.isEmpty());
    const auto key = [&](int i) { return edu[i]->key; };
    const auto name = [&](int i) { return edu[i]->displayName; };
    // One picker run: codes is the string passed in, clicks are the keys hit in order, and the
    // want fields are the string and page field afterwards.
    struct Case
    {
        const char* what;
        CodeKind kind;
        QString codes;
        int maximum;
        QStringList clicks;
        bool cancel;
        QString wantCodes;
        QString wantField;
    };
    // Codes are joined by semicolons. In the third case "zz;;" plus key(1) splits into zz, an
    // empty part and key(1), and only the last survives. The industry case expects an empty field
    // rather than "old", which shows that OK writes the field even when nothing was picked.
    const Case cases[] = {
        {"preselected codes come back with their names",
         CodeEducation,
         key(0) + ";" + key(2),
         3,
         {},
         false,
         key(0) + ";" + key(2),
         name(0) + ";" + name(2)},
        {"a pick joins the preselection",
         CodeEducation,
         key(0),
         3,
         {key(1)},
         false,
         key(0) + ";" + key(1),
         name(0) + ";" + name(1)},
        {"unknown and empty parts are dropped", CodeEducation, u("zz;;") + key(1), 3, {}, false, key(1), name(1)},
        {"with one allowed a pick replaces", CodeEducation, key(0), 1, {key(2)}, false, key(2), name(2)},
        {"cancel changes nothing", CodeEducation, key(0), 3, {key(1)}, true, key(0), u("old")},
        {"a province with districts can be picked",
         CodeDistrict,
         u(""),
         3,
         {districts.first()->key},
         false,
         districts.first()->key,
         districts.first()->displayName},
        {"an industry with sub-industries only opens",
         CodeIndustry,
         u(""),
         3,
         {industries.first()->key},
         false,
         u(""),
         u("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldPage page;
        std::string codes = c.codes.toStdString();
        queuePicks(c.clicks, c.cancel);
        pickCodes(page.obj, c.kind, codes, u("codes"), c.maximum);
        // Proves the picker opened and used up the queued action. Without this the cancel case
        // would pass even if no picker had appeared, and a leftover action would reach the next
        // case.
        EXPECT_EQ(SelBox::Seam::pending(), 0);
        EXPECT_EQ(QString::fromStdString(codes), c.wantCodes);
        EXPECT_EQ(page.field(), c.wantField);
    }
}

TEST_F(PageCodes, PairCodePickerSplitsThePickedKey)
{
    const QVector<CodeItem*> industries = codeList(CodeIndustry);
    // The second industry is the held one, so it differs from the first, whose sub-industry gets
    // clicked.
    const CodeItem* top = industries.at(1);
    // The picker works with one key while the caller holds two strings. A type code A and a code
    // 12 make the key A:12, which is split again at the end.
    ASSERT_EQ(top->key, top->typeCode + u(":") + top->code);
    ASSERT_FALSE(industries.first()->children.isEmpty());
    const CodeItem* sub = industries.first()->children.first();
    struct Case
    {
        const char* what;
        std::string first, second;
        QStringList clicks;
        bool cancel;
        QString wantFirst, wantSecond, wantField;
    };
    const std::string type = top->typeCode.toStdString();
    const std::string code = top->code.toStdString();
    // Reaching a sub-industry takes two clicks: the parent opens, then the child is picked. With
    // the second half empty there is no preselection, so OK clears the first half as well.
    const Case cases[] = {
        {"the held pair is preselected", type, code, {}, false, top->typeCode, top->code, top->displayName},
        {"a picked sub-industry replaces it",
         type,
         code,
         {industries.first()->key, sub->key},
         false,
         sub->typeCode,
         sub->code,
         sub->displayName},
        {"half a pair preselects nothing", type, "", {}, false, u(""), u(""), u("")},
        {"cancel changes nothing",
         type,
         code,
         {industries.first()->key, sub->key},
         true,
         top->typeCode,
         top->code,
         u("old")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldPage page;
        std::string first = c.first;
        std::string second = c.second;
        queuePicks(c.clicks, c.cancel);
        pickCode(page.obj, CodeIndustry, first, second, u("codes"));
        EXPECT_EQ(SelBox::Seam::pending(), 0);
        EXPECT_EQ(QString::fromStdString(first), c.wantFirst);
        EXPECT_EQ(QString::fromStdString(second), c.wantSecond);
        EXPECT_EQ(page.field(), c.wantField);
    }
}

TEST_F(PageCodes, PrintingNeedsAnExistingFile)
{
    // Nothing in these tests creates this file, so the call must report failure.
    EXPECT_FALSE(printFile(dir->filePath(u("gone.pdf"))));
}
