// The resume editor ("rsmEditPreview", "posRsmEdit") with its page object,
// logged in as hr_demo against the stand-in server, opened as the import
// pages open it: one resume beside its source document (copied into the
// application's "temp" folder and shown in the confined view), edited and
// saved to the platform; the list of a position's imported resumes walked
// and its entries added and removed.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "convert/SearchRecords.h"
#include "data/center/DataCenterOpt.h"
#include "pages/resumes/Obj_RsmEdit.h"
#include "pages/resumes/SourceDocumentView.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWebFrame>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
const char* const kZhaoMin = "r5000000-0000-4000-8000-000000000001";
const char* const kZhaoMinRelation = "q5000000-0000-4000-8000-000000000001";
const char* const kZhaoMinCatalog = "k5000000-0000-4000-8000-000000000002";

class ResumeEditor : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }

    ResumeRecord fetched(const char* id)
    {
        ResumeRecord r;
        EXPECT_EQ(0, client.center()->getResumeDetail(u(id), QString(), QString(), QString(), {}, r));
        return r;
    }
    // Runs the editor modally as its openers do; steps drive the page, then
    // the dialog closes whatever they found.
    void run(const QString& viewKey, const Obj_RsmEdit::Inputs& data,
             std::function<void(PageView&, Obj_RsmEdit*)> steps, Obj_RsmEdit::Results* back = nullptr)
    {
        HtmlWidgetModel dialog(viewKey, nullptr);
        auto* editor = qobject_cast<Obj_RsmEdit*>(dialog.pageObject());
        ASSERT_NE(nullptr, editor);
        editor->setInputs(data);
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            {
                PageView page(dlg->widget());
                if (page.waitLoaded())
                    steps(page, editor);
                else
                    ADD_FAILURE() << "the editor did not load";
            }
            if (dlg->isVisible())
                dlg->OnClose();
        });
        dialog.execPage();
        if (back)
            *back = editor->results();
    }

    QuietDialogs quiet;
    OnlineClient client;
    QTemporaryDir docs;
};
} // namespace

TEST_F(ResumeEditor, OneResumeBesideItsSourceIsEditedAndSaved)
{
    // The source: someone else's web page with a script that must not run.
    const QString source = docs.filePath(u("赵敏.简历.html"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1 id='t'>赵敏的原文</h1><script>document.title='ran'</script></body></html>");
    file.close();

    Obj_RsmEdit::Inputs data;
    data.resume = fetched(kZhaoMin);
    ASSERT_EQ("赵敏", data.resume.jobSeekerVo.name);
    data.dialogWidth = 1100;
    data.dialogHeight = 640;
    data.catalogId = u(kZhaoMinCatalog);
    data.tprId = u(kZhaoMinRelation);
    data.localFilePath = source;
    Obj_RsmEdit::Results back;
    run(
        u("rsmEditPreview"), data,
        [&](PageView& page, Obj_RsmEdit* editor) {
            ASSERT_TRUE(page.waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '赵敏'")));
            EXPECT_EQ(2, page.count(u("#sec-work .entry")));
            // The copy in "temp", shown in the confined view beside the page.
            ASSERT_TRUE(page.waitIdle());
            ASSERT_TRUE(page.waitFor(u("document.getElementById('sourceName').textContent == '赵敏.简历.html'")));
            EXPECT_EQ(u("../temp/赵敏.简历.html"), editor->sourcePath);
            EXPECT_TRUE(QFile::exists(client.appDir().filePath(u("temp/赵敏.简历.html"))));
            ASSERT_NE(nullptr, editor->sourceView());
            EXPECT_TRUE(editor->sourceView()->isVisible());
            EXPECT_GT(editor->sourceView()->width(), 100);
            EXPECT_NE(u("ran"), editor->sourceView()->page()->mainFrame()->title());

            // A work entry added and the one before removed, as a user does.
            ASSERT_TRUE(page.click(u("#add-work")));
            ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#sec-work .entry').length == 3")));
            EXPECT_EQ(3u, editor->resume.workExperiences.size());
            ASSERT_TRUE(page.click(u("#sec-work .entry:nth-child(3) .del")));
            ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#sec-work .entry').length == 2")));

            // Saving checks every section: a new entry lacks its fields.
            ASSERT_TRUE(page.click(u("#add-work")));
            ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#sec-work .entry').length == 3")));
            ASSERT_TRUE(page.type(u("#secBase [data-key=jsName]"), u("赵敏敏")));
            ASSERT_TRUE(page.click(u("#btnSave")));
            EXPECT_EQ(u("请选择工作时间!"), QuietDialogs::shownTexts().value(0));
            EXPECT_TRUE(page.widget()->isVisible());
            ASSERT_TRUE(page.click(u("#sec-work .entry:nth-child(3) .del")));
            ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#sec-work .entry').length == 2")));
            ASSERT_TRUE(page.click(u("#btnSave")));
            EXPECT_EQ(u("简历保存成功!"), QuietDialogs::shownTexts().last());
        },
        &back);
    EXPECT_EQ("赵敏敏", back.resume.jobSeekerVo.name);
    EXPECT_EQ(u("赵敏敏"), client.serverValue(u("SELECT name FROM resume WHERE id = ?"), {u(kZhaoMin)}).toString());
}

TEST_F(ResumeEditor, AMissingSourceClosesTheEditor)
{
    Obj_RsmEdit::Inputs data;
    data.resume = fetched(kZhaoMin);
    data.localFilePath = docs.filePath(u("gone.doc"));
    bool shownSections = true;
    run(u("rsmEditPreview"), data, [&](PageView& page, Obj_RsmEdit*) {
        ASSERT_TRUE(page.waitFor(u("true")));
        shownSections = page.js(u("document.querySelector('#secBase [data-key=jsName]').value != ''")).toBool();
    });
    EXPECT_EQ(QStringList{u("源文件已经被删除或移动!")}, QuietDialogs::shownTexts());
    EXPECT_FALSE(shownSections);
}

TEST_F(ResumeEditor, TheListOfAPositionsResumesIsWalked)
{
    Obj_RsmEdit::Inputs data;
    for (const char* name : {"甲", "乙", "丙"}) {
        ImportResumeResultRecord entry;
        entry.fileName = std::string(name) + ".doc";
        entry.resumeVo.resumeName = std::string(name) + "的简历";
        entry.resumeVo.jobSeekerVo.name = name;
        entry.resumeVo.jobSeekerVo.gender = "0";
        data.importedResumes << entry;
    }
    data.editMode = 2;
    data.currentResumeIndex = 1;
    data.sourceFiles = QStringList{docs.filePath(u("甲.doc"))};
    Obj_RsmEdit::Results back;
    run(
        u("posRsmEdit"), data,
        [&](PageView& page, Obj_RsmEdit* editor) {
            ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#resumes .item').length == 3")));
            EXPECT_EQ(u("乙的简历"), page.text(u("#resumes .item.on")));
            ASSERT_TRUE(page.waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '乙'")));
            // Every listed resume got ids; an unknown gender reads as female.
            for (const ImportResumeResultRecord& e : editor->importRecords) {
                EXPECT_FALSE(e.resumeVo.id.empty());
                EXPECT_FALSE(e.resumeVo.jobSeekerVo.id.empty());
                EXPECT_EQ("2", e.resumeVo.jobSeekerVo.gender);
            }
            ASSERT_TRUE(page.click(u("#resumes .item:nth-child(3)")));
            ASSERT_TRUE(page.waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '丙'")));
            EXPECT_EQ(2, editor->currentIndex);
            ASSERT_TRUE(page.click(u("#add-training")));
            ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#sec-training .entry').length == 1")));
            EXPECT_EQ("0", editor->resume.trainExperiences.at(0).isShow);
            // Previewing a resume whose source is not among the files opens
            // nothing; the page then shows that resume.
            ASSERT_TRUE(page.click(u("#resumes .item:nth-child(2)")));
            ASSERT_TRUE(page.waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '乙'")));
            ASSERT_TRUE(page.click(u("#btnPreview")));
            EXPECT_EQ(1, editor->currentIndex);
            ASSERT_TRUE(page.type(u("#secBase [data-key=resumeName]"), u("乙（已核对）")));
            ASSERT_TRUE(page.click(u("#btnClose")));
        },
        &back);
    EXPECT_EQ(1, back.currentResumeIndex);
    EXPECT_EQ("乙（已核对）", back.resume.resumeName);
    EXPECT_EQ(3, back.importedResumes.size());
}

TEST_F(ResumeEditor, AWordSourceGoesToTheToolAndTheEditorMayCloseMeanwhile)
{
    // The copy is named after the document; its HTML after the name up to
    // the first dot. The editor closes while the tool may still be working.
    const QString source = docs.filePath(u("简历.初稿.doc"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not really a Word file");
    file.close();
    Obj_RsmEdit::Inputs data;
    data.resume = fetched(kZhaoMin);
    data.localFilePath = source;
    bool started = false;
    run(u("rsmEditPreview"), data, [&](PageView& page, Obj_RsmEdit* editor) {
        started = waitUntil([&] { return editor->sourceLoaded; });
        EXPECT_TRUE(page.waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '赵敏'")));
    });
    EXPECT_TRUE(started);
    EXPECT_TRUE(QFile::exists(client.appDir().filePath(u("temp/简历.初稿.doc"))));
}
