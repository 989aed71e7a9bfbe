// Code-list texts, pickers and the image preview against the shipped local
// database and the real page dialogs.
#include "FakeDialogPageFields.h"
#include "FrameworkTestSupport.h"

#include "app/framework/CodeLists.h"
#include "app/framework/FileActions.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/SelBox.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"

#include <QImage>
#include <QWebFrame>
#include <QWebPage>
#include <gtest/gtest.h>

int RecordingObj::alive = 0;
int RecordingObj::destroyed = 0;

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

class PageCodes : public ::testing::Test
{
protected:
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
        AppContext::instance().shutdown();
        delete dir;
    }
    // Evaluates a page text in a script engine and returns a field.
    static QVariant readInPage(const QString& text, const QString& expr)
    {
        QWebPage page;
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
    EXPECT_GT(readInPage(education, u("d.rows.length")).toInt(), 0);
    QVector<CodeItem*> list;
    ASSERT_EQ(DataCenterOpt::instance()->getCodeList(CodeEducation, list), ResultOk);
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(readInPage(education, u("d.rows[0].key")).toString(), list.first()->key);
    EXPECT_EQ(readInPage(education, u("d.rows[0].name")).toString(), list.first()->displayName);
    EXPECT_EQ(obj.getComboxFormatString(u("Education")), u(""));   // exact match only

    const QString all = getCodeComboString(CodeImportResult, u("-1"));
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

    SelBox::Seam::queueAnswer(SelBox::AnswerCancel);
    EXPECT_EQ(obj.showCommonCode(u("anything"), first->key, u("99")), u("-1"));

    SelBox::Seam::queueAnswer(SelBox::AnswerOk);
    EXPECT_EQ(obj.showCommonCode(u("anything"), first->key, u("99")),
              first->key + u("|") + first->displayName + u(";"));
}

TEST_F(PageCodes, ImagePreviewSizesTheDialogPage)
{
    struct Case { int w, h, pageW, pageH; };
    FakeDialogPageFields fields;
    for (const Case& c : {Case{100, 100, 320, 240}, Case{2000, 1000, 950, 640}, Case{500, 300, 500, 342}}) {
        const QString path = dir->filePath(u("img.png"));
        QImage img(c.w, c.h, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(path));
        HtmlWidgetModel::Seam::queueAnswer(0);
        previewImage(path);
        EXPECT_EQ(fields.width, c.pageW);
        EXPECT_EQ(fields.height, c.pageH);
        EXPECT_EQ(fields.path, path);
    }

    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(4);
    fields.calls.clear();
    previewImage(dir->filePath(u("missing.png")));
    EXPECT_TRUE(fields.calls.isEmpty());
    ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
    EXPECT_EQ(MsgBox::shownBoxes().first().text, u("图片不存在!"));
}

TEST_F(PageCodes, PrintingNeedsAnExistingFile)
{
    EXPECT_FALSE(printFile(dir->filePath(u("gone.pdf"))));
}

TEST_F(PageCodes, DetailDialogsHandTheirDataToThePage)
{
    FakeDialogPageFields fields;
    fields.result = 3;
    ResumeRecord resume;
    resume.id = "r-1";
    PositionRecord position;
    position.id = "p-1";
    HtmlWidgetModelEx::Seam::queueAnswer(0);
    EXPECT_EQ(execPositionResumeDetail(resume, position, u("applicants")), 3);
    EXPECT_EQ(fields.calls, (QStringList{u("setResume"), u("setPosition"), u("detailResult")}));
    EXPECT_EQ(fields.resume.id, "r-1");
    EXPECT_EQ(fields.position.id, "p-1");
    EXPECT_EQ(fields.context, u("applicants"));

    // Nobody logged in: the position information comes without a company.
    fields.calls.clear();
    HtmlWidgetModelEx::Seam::queueAnswer(0);
    showPositionInfo(position);
    EXPECT_EQ(fields.calls, QStringList{u("setPositionInfo")});
    EXPECT_FALSE(fields.hadCompany);
}
