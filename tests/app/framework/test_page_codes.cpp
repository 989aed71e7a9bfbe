// Code-list texts, pickers and the image preview against the shipped local
// database and the real page dialogs.
#include "FrameworkTestSupport.h"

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
    ASSERT_EQ(DataCenterOpt::instance()->getCodeList(8, list), 0);
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(readInPage(education, u("d.rows[0].key")).toString(), list.first()->key);
    EXPECT_EQ(readInPage(education, u("d.rows[0].name")).toString(), list.first()->displayName);
    EXPECT_EQ(obj.getComboxFormatString(u("Education")), u(""));   // exact match only

    const QString all = obj.getCodeComboString(34, u("-1"));
    if (!all.isEmpty()) {
        EXPECT_EQ(readInPage(all, u("d.rows[0].name")).toString(), u("全部"));
        EXPECT_TRUE(readInPage(all, u("d.rows[0].selected")).toBool());
    }
}

TEST_F(PageCodes, CodePickerAnswersWithPairsOrMinusOne)
{
    RecordingObj obj;
    QVector<CodeItem*> districts;
    ASSERT_EQ(DataCenterOpt::instance()->getCodeList(3, districts), 0);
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
    static int gotW, gotH;
    static QString gotPath;
    Obj_Base::setPreviewFields = [](Obj_Base*, int w, int h, const QString& p) {
        gotW = w;
        gotH = h;
        gotPath = p;
    };
    for (const Case& c : {Case{100, 100, 320, 240}, Case{2000, 1000, 950, 640}, Case{500, 300, 500, 342}}) {
        const QString path = dir->filePath(u("img.png"));
        QImage img(c.w, c.h, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(path));
        HtmlWidgetModel::Seam::queueAnswer(0);
        Obj_Base::previewImage(path);
        EXPECT_EQ(gotW, c.pageW);
        EXPECT_EQ(gotH, c.pageH);
        EXPECT_EQ(gotPath, path);
    }
    Obj_Base::setPreviewFields = nullptr;

    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(4);
    Obj_Base::previewImage(dir->filePath(u("missing.png")));
    ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
    EXPECT_EQ(MsgBox::shownBoxes().first().text, u("图片不存在!"));
}

TEST_F(PageCodes, PrintingNeedsAnExistingFile)
{
    EXPECT_FALSE(Obj_Base::printFile(dir->filePath(u("gone.pdf"))));
}
