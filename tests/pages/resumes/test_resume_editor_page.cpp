// The resume editor ("rsmEditPreview", "posRsmEdit") with its page object,
// logged in as hr_demo against the stand-in server, opened as the import
// pages open it: one resume beside its source document (copied into the
// application's "temp" folder and shown in the confined view), edited and
// saved to the platform; the list of a position's imported resumes walked
// and its entries added and removed.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/SearchRecords.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "data/localdb/LocalDbOpt.h"
#include "pages/resumes/Obj_RsmEdit.h"
#include "pages/resumes/SourceDocumentView.h"
#include "tests/support/ResumeFields.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTest>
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
                // A Word source is shown once the tool has converted it, or
                // when the editor's own two minutes for it run out: on a
                // loaded machine that can take longer than a page's load.
                if (page.waitLoaded(130000))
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

    // A source document of the given bytes; its path, or nothing when it
    // could not be written.
    QString writtenSource(const QString& name, const QByteArray& bytes)
    {
        const QString path = docs.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }
    // 赵敏's resume from his catalogue, opened beside the source.
    Obj_RsmEdit::Inputs zhaoMinBeside(const QString& source)
    {
        Obj_RsmEdit::Inputs data;
        data.resume = fetched(kZhaoMin);
        data.catalogId = u(kZhaoMinCatalog);
        data.tprId = u(kZhaoMinRelation);
        data.localFilePath = source;
        return data;
    }

    QuietDialogs quiet;
    OnlineClient client;
    QTemporaryDir docs;
};
} // namespace

TEST_F(ResumeEditor, OneResumeBesideItsSourceIsEditedAndSaved)
{
    // The source: someone else's web page with a script that must not run.
    const QString source = writtenSource(
        u("赵敏.简历.html"),
        "<html><body><h1 id='t'>赵敏的原文</h1><script>document.title='ran'</script></body></html>");
    ASSERT_FALSE(source.isEmpty());

    Obj_RsmEdit::Inputs data = zhaoMinBeside(source);
    ASSERT_EQ("赵敏", data.resume.jobSeekerVo.name);
    data.dialogWidth = 1100;
    data.dialogHeight = 640;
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
            // Beside the source the sections fit their column: no text box
            // runs past its right edge.
            EXPECT_TRUE(
                page
                    .js(u(
                        "(function () { var s = document.getElementById('sections');"
                        "  var boxes = s.querySelectorAll('textarea, input, select'), right = s.getBoundingClientRect().right;"
                        "  for (var i = 0; i < boxes.length; i++)"
                        "    if (boxes[i].getBoundingClientRect().right > right) return false;"
                        "  return true; })()"))
                    .toBool());

            // A work entry added and the one before removed, as a user does.
            ASSERT_TRUE(page.clickAndWait(u("#add-work")));
            ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#sec-work .entry').length == 3")));
            EXPECT_EQ(3u, editor->resume.workExperiences.size());
            ASSERT_TRUE(page.clickAndWait(u("#sec-work .entry:nth-child(3) .del")));
            ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#sec-work .entry').length == 2")));

            // Saving checks every section: a new entry lacks its fields.
            ASSERT_TRUE(page.clickAndWait(u("#add-work")));
            ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#sec-work .entry').length == 3")));
            ASSERT_TRUE(page.type(u("#secBase [data-key=jsName]"), u("赵敏敏")));
            // The height left empty is stored as none, not as 0.
            ASSERT_TRUE(page.type(u("#secBase [data-key=height]"), QString()));
            ASSERT_TRUE(page.clickAndWait(u("#btnSave")));
            // Every field the new entry lacks, named at once.
            EXPECT_EQ(u("请选择工作时间!\n请输入公司名称!\n请完善公司信息：请选择公司性质!\n请填写所在部门!\n"
                        "请输入工作描述!"),
                      QuietDialogs::shownTexts().value(0));
            EXPECT_TRUE(page.widget()->isVisible());
            ASSERT_TRUE(page.clickAndWait(u("#sec-work .entry:nth-child(3) .del")));
            ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#sec-work .entry').length == 2")));
            ASSERT_TRUE(page.clickAndWait(u("#btnSave")));
            EXPECT_EQ(u("简历保存成功!"), QuietDialogs::shownTexts().last());
        },
        &back);
    EXPECT_EQ("赵敏敏", back.resume.jobSeekerVo.name);
    EXPECT_EQ(u("赵敏敏"), client.serverValue(u("SELECT name FROM resume WHERE id = ?"), {u(kZhaoMin)}).toString());
    const QString stored = client.serverValue(u("SELECT vo_xml FROM resume WHERE id = ?"), {u(kZhaoMin)}).toString();
    EXPECT_FALSE(stored.contains(u("<high>0"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(u("<high>165"))) << stored.toStdString();
    EXPECT_EQ(0.0, back.resume.jobSeekerVo.high);
    // Opened again, the field is empty rather than "0".
    Obj_RsmEdit::Inputs again = data;
    again.resume = fetched(kZhaoMin);
    run(u("rsmEditPreview"), again, [&](PageView& page, Obj_RsmEdit*) {
        ASSERT_TRUE(page.waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '赵敏敏'")));
        EXPECT_EQ(QString(), page.js(u("document.querySelector('#secBase [data-key=height]').value")).toString());
    });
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
        entry.importState = true;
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
            // Every listed resume got ids; an unknown gender stays unstated.
            for (const ImportResumeResultRecord& e : editor->importRecords) {
                EXPECT_FALSE(e.resumeVo.id.empty());
                EXPECT_FALSE(e.resumeVo.jobSeekerVo.id.empty());
                EXPECT_EQ("0", e.resumeVo.jobSeekerVo.gender);
            }
            EXPECT_EQ(u(""), page.js(u("document.querySelector('#secBase [data-key=gender]').value")).toString());
            ASSERT_TRUE(page.clickAndWait(u("#resumes .item:nth-child(3)")));
            ASSERT_TRUE(page.waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '丙'")));
            EXPECT_EQ(2, editor->currentIndex);
            ASSERT_TRUE(page.clickAndWait(u("#add-training")));
            ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#sec-training .entry').length == 1")));
            // A new entry shows in the resume unless the recruiter unticks it.
            EXPECT_EQ("1", editor->resume.trainExperiences.at(0).isShow);
            // Previewing a resume whose source is not among the files opens
            // nothing; the page then shows that resume.
            ASSERT_TRUE(page.clickAndWait(u("#resumes .item:nth-child(2)")));
            ASSERT_TRUE(page.waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '乙'")));
            ASSERT_TRUE(page.clickAndWait(u("#btnPreview")));
            EXPECT_EQ(1, editor->currentIndex);
            ASSERT_TRUE(page.type(u("#secBase [data-key=resumeName]"), u("乙（已核对）")));
            ASSERT_TRUE(page.clickAndWait(u("#btnClose")));
        },
        &back);
    EXPECT_EQ(1, back.currentResumeIndex);
    EXPECT_EQ("乙（已核对）", back.resume.resumeName);
    ASSERT_EQ(3, back.importedResumes.size());
    // The training added to 丙 stayed with 丙 when the recruiter moved on.
    EXPECT_EQ(1u, back.importedResumes.at(2).resumeVo.trainExperiences.size());
}

TEST_F(ResumeEditor, AFailedFileOfAPositionsImportIsListedWithItsReasonAndOpensNothing)
{
    Obj_RsmEdit::Inputs data;
    for (const char* name : {"坏文件", "丁"}) {
        ImportResumeResultRecord entry;
        entry.fileName = std::string(name) + ".docx";
        entry.resumeVo.resumeName = name;
        entry.resumeVo.jobSeekerVo.name = name;
        data.importedResumes << entry;
    }
    data.importedResumes[0].description = "文件无法转换(已损坏或不是有效的文档)";
    data.importedResumes[1].importState = true;
    data.editMode = 2;
    data.currentResumeIndex = 0; // the failed one asked for
    run(u("posRsmEdit"), data, [&](PageView& page, Obj_RsmEdit* editor) {
        ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#resumes .item').length == 2")));
        EXPECT_EQ(u("丁"), page.text(u("#resumes .item.on")));
        EXPECT_EQ(page.texts(u("#resumes .item.failed div")),
                  (QStringList{u("坏文件.docx"), u("导入失败：文件无法转换(已损坏或不是有效的文档)")}));
        ASSERT_TRUE(page.waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '丁'")));
        ASSERT_TRUE(page.click(u("#resumes .item.failed")));
        editor->selectResume(QString::fromStdString(editor->importRecords.at(0).resumeVo.id));
        EXPECT_EQ(1, editor->currentIndex);
        EXPECT_EQ("丁", editor->resume.jobSeekerVo.name);
        EXPECT_EQ(u("丁"), page.js(u("document.querySelector('#secBase [data-key=jsName]').value")).toString());
    });
}

TEST_F(ResumeEditor, AWordSourceGoesToTheToolAndTheEditorMayCloseMeanwhile)
{
    // The copy is named after the document. The editor closes while the
    // tool may still be working.
    const QString source = writtenSource(u("简历.初稿.doc"), "not really a Word file");
    ASSERT_FALSE(source.isEmpty());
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

// A converted source is named after the whole name up to its suffix: a
// name that starts with a dot, or holds dots of its own, keeps them, and
// two versions of one person's document get a converted file each.
// Closing with changes not saved asks first: 保存 saves (checked as a
// save is), 不保存 drops them, 取消 stays; an untouched resume closes at
// once. The page's 关闭, its title bar's close and Escape all ask.
TEST_F(ResumeEditor, ChangesNotSavedAreAskedForBeforeTheEditorCloses)
{
    const QString source = writtenSource(u("赵敏.html"), "<html><body><p>赵敏</p></body></html>");
    ASSERT_FALSE(source.isEmpty());
    Obj_RsmEdit::Inputs data = zhaoMinBeside(source);
    const QString question = u("简历已修改,是否保存?");
    const QString nameShown = u("document.querySelector('#secBase [data-key=jsName]').value");
    const auto serverName = [&] {
        return client.serverValue(u("SELECT name FROM resume WHERE id = ?"), {u(kZhaoMin)}).toString();
    };
    const auto closed = [](PageView& page) { return waitUntil([&] { return !page.widget()->window()->isVisible(); }); };

    // Untouched: closed without a question.
    run(u("rsmEditPreview"), data, [&](PageView& page, Obj_RsmEdit*) {
        ASSERT_TRUE(page.waitFor(nameShown + u(" == '赵敏'")));
        MsgBox::clearShownBoxes();
        ASSERT_TRUE(page.click(u("#btnClose")));
        EXPECT_TRUE(closed(page));
        EXPECT_EQ(QStringList(), QuietDialogs::shownTexts());
    });

    // 取消 keeps the editor open with the change; 不保存 (after Escape)
    // hands the resume back as it was.
    Obj_RsmEdit::Results back;
    run(
        u("rsmEditPreview"), data,
        [&](PageView& page, Obj_RsmEdit*) {
            ASSERT_TRUE(page.waitFor(nameShown + u(" == '赵敏'")));
            ASSERT_TRUE(page.type(u("#secBase [data-key=jsName]"), u("赵敏敏")));
            MsgBox::clearShownBoxes();
            MsgBox::queueAnswer(2);
            ASSERT_TRUE(page.click(u("#btnClose")));
            EXPECT_EQ(QStringList{question}, QuietDialogs::shownTexts());
            // A question, with the question's icon and title.
            ASSERT_EQ(1, MsgBox::shownBoxes().size());
            EXPECT_EQ(int(MsgIconQuestion), MsgBox::shownBoxes().first().icon);
            EXPECT_EQ(u("疑问"), MsgBox::shownBoxes().first().title);
            EXPECT_TRUE(page.widget()->window()->isVisible());
            EXPECT_EQ(u("赵敏敏"), page.js(nameShown).toString());
            MsgBox::queueAnswer(1);
            QTest::keyClick(page.widget()->window(), Qt::Key_Escape);
            EXPECT_TRUE(closed(page));
            EXPECT_EQ((QStringList{question, question}), QuietDialogs::shownTexts());
        },
        &back);
    EXPECT_EQ("赵敏", back.resume.jobSeekerVo.name);
    EXPECT_EQ(u("赵敏"), serverName());

    // 保存 from the title bar's close: stored, then closed.
    run(
        u("rsmEditPreview"), data,
        [&](PageView& page, Obj_RsmEdit*) {
            ASSERT_TRUE(page.waitFor(nameShown + u(" == '赵敏'")));
            ASSERT_TRUE(page.type(u("#secBase [data-key=jsName]"), u("赵敏敏")));
            MsgBox::clearShownBoxes();
            MsgBox::queueAnswer(0);
            ASSERT_TRUE(page.click(u("#dlgBar .close")));
            EXPECT_TRUE(closed(page));
            EXPECT_EQ((QStringList{question, u("简历保存成功!")}), QuietDialogs::shownTexts());
        },
        &back);
    EXPECT_EQ("赵敏敏", back.resume.jobSeekerVo.name);
    EXPECT_EQ(u("赵敏敏"), serverName());
}

// One refused 保存 names everything every section lacks, the first field
// pointed to; nothing is stored.
TEST_F(ResumeEditor, OneRefusedSaveNamesEveryMissingFieldOfEverySection)
{
    const QString source = writtenSource(u("赵敏.html"), "<html><body><p>赵敏</p></body></html>");
    ASSERT_FALSE(source.isEmpty());
    Obj_RsmEdit::Inputs data = zhaoMinBeside(source);
    run(u("rsmEditPreview"), data, [&](PageView& page, Obj_RsmEdit*) {
        ASSERT_TRUE(page.waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '赵敏'")));
        ASSERT_TRUE(page.type(u("#secBase [data-key=email]"), QString()));
        ASSERT_TRUE(page.clickAndWait(u("#add-work")));
        ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#sec-work .entry').length == 3")));
        ASSERT_TRUE(page.type(u("#sec-work .entry:nth-child(3) [data-key=workStartTime]"), u("2024-01-01")));
        ASSERT_TRUE(page.type(u("#sec-work .entry:nth-child(3) [data-key=companyName]"), u("丙公司")));
        ASSERT_TRUE(page.type(u("#sec-work .entry:nth-child(3) [data-key=workDesc]"), u("开发")));
        ASSERT_TRUE(page.clickAndWait(u("#add-project")));
        ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#sec-project .entry').length == 3")));
        ASSERT_TRUE(page.type(u("#sec-project .entry:nth-child(3) [data-key=proStartTime]"), u("2024-01-01")));
        ASSERT_TRUE(page.type(u("#sec-project .entry:nth-child(3) [data-key=projectName]"), u("新项目")));
        ASSERT_TRUE(page.type(u("#sec-project .entry:nth-child(3) [data-key=projectDesc]"), u("说明")));
        MsgBox::clearShownBoxes();
        ASSERT_TRUE(page.clickAndWait(u("#btnSave")));
        EXPECT_EQ(QStringList{u("请输入电子邮箱!\n请完善公司信息：请选择公司性质!\n请填写所在部门!\n请填写责任描述!")},
                  QuietDialogs::shownTexts());
        EXPECT_TRUE(page.js(u("(function () { var el = document.querySelector('#secBase [data-key=email]');"
                              "  return document.activeElement === el && /\\bmissing\\b/.test(el.parentNode.className)"
                              "    && document.querySelectorAll('.fld.missing').length === 1; })()"))
                        .toBool());
    });
    EXPECT_EQ(u("user01@mail.example.com"),
              client.serverValue(u("SELECT email FROM resume WHERE id = ?"), {u(kZhaoMin)}).toString());
}

// A resume that keeps its wishes only as their summary texts, as an
// imported one does, shows them in the editor as its window and print
// show them: a coded position by its name, a typed one as written.
TEST_F(ResumeEditor, WishesKeptOnlyAsTheirSummaryAreShown)
{
    const QString source = writtenSource(u("吕琳.html"), "<html><body><p>吕琳</p></body></html>");
    ASSERT_FALSE(source.isEmpty());
    ResumeRecord coded = fetched("r5000000-0000-4000-8000-000000000021");
    ASSERT_TRUE(coded.expectProfessionals.empty());
    ASSERT_EQ("510330:3001", coded.hopeProfessional);
    ResumeRecord typed = coded;
    typed.hopeProfessional = "大客户经理";
    const QString codedName = client.center()->getCodeName(CodePosition, u("510330:3001"));
    ASSERT_FALSE(codedName.isEmpty());
    const struct
    {
        const ResumeRecord* resume;
        QString shown;
    } cases[] = {{&coded, codedName}, {&typed, u("大客户经理")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resume->hopeProfessional);
        Obj_RsmEdit::Inputs data;
        data.resume = *c.resume;
        data.localFilePath = source;
        run(u("rsmEditPreview"), data, [&](PageView& page, Obj_RsmEdit*) {
            ASSERT_TRUE(page.waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '吕琳'")));
            EXPECT_EQ(c.shown,
                      page.js(u("document.querySelector('#secIntent [data-key=expectPosition]').value")).toString());
            EXPECT_FALSE(page.js(u("document.querySelector('#secIntent [data-key=expectIndustry]').value"))
                             .toString()
                             .isEmpty());
            EXPECT_FALSE(page.js(u("document.querySelector('#secIntent [data-key=expectWorkDistrict]').value"))
                             .toString()
                             .isEmpty());
        });
    }
}

TEST_F(ResumeEditor, AConvertedSourceIsNamedAfterItsWholeFileName)
{
    const struct
    {
        const char* file;
        const char* shown;
    } cases[] = {
        {".端木青.mht", "../temp/.端木青.htm"},
        {"上官云.2024.v1.mht", "../temp/上官云.2024.v1.htm"},
        {"上官云.2024.v2.mht", "../temp/上官云.2024.v2.htm"},
        {"欧阳明.MHT", "../temp/欧阳明.htm"}, // the import takes it in any case
    };
    // The conversion tool and its library, as the application folder has them.
    ASSERT_TRUE(client.appDir().copyFromBuild(u("tool")));
    ASSERT_TRUE(client.appDir().copyFromBuild(u("libFendrel_MFC_u.so")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString source = writtenSource(
            u(c.file), "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\n--b\r\n"
                       "Content-Type: text/html; charset=\"utf-8\"\r\n\r\n<html><body><p>"
                           + QByteArray(c.file) + "</p></body></html>\r\n--b--\r\n");
        ASSERT_FALSE(source.isEmpty());
        Obj_RsmEdit::Inputs data;
        data.resume = fetched(kZhaoMin);
        data.localFilePath = source;
        // Closed once the converted file is there, as a recruiter reads it.
        const QString converted = client.appDir().filePath(u(c.shown).mid(3));
        run(u("rsmEditPreview"), data, [&](PageView& page, Obj_RsmEdit* editor) {
            EXPECT_TRUE(waitUntil(
                [&] { return editor->sourcePath.startsWith(u("../temp/")) && QFileInfo(converted).isFile(); }, 180000));
            EXPECT_EQ(u(c.shown), editor->sourcePath);
            // Labelled by the original's name, not the converted copy's.
            EXPECT_EQ(u(c.file), page.text(u("#sourceName")));
        });
    }
    // Each converted file holds its own document.
    for (const auto& c : cases) {
        QFile converted(client.appDir().filePath(u(c.shown).mid(3)));
        ASSERT_TRUE(converted.open(QIODevice::ReadOnly)) << c.shown;
        const QString text = QString::fromUtf8(converted.readAll());
        EXPECT_TRUE(text.contains(u(c.file))) << c.shown;
        for (const auto& other : cases)
            if (&other != &c) {
                EXPECT_FALSE(text.contains(u(other.file))) << c.shown << " holds " << other.file;
            }
    }
}

// Candidates' files often share a name (简历.doc): a source whose
// conversion fails shows nothing, never the converted copy of another
// candidate's file of that name.
TEST_F(ResumeEditor, ASourceThatCannotBeConvertedNeverShowsAnEarlierFileOfItsName)
{
    ASSERT_TRUE(client.appDir().copyFromBuild(u("tool")));
    ASSERT_TRUE(client.appDir().copyFromBuild(u("libFendrel_MFC_u.so")));
    const QString converted = client.appDir().filePath(u("temp/简历.htm"));
    QDir(docs.path()).mkpath(u("a"));
    QDir(docs.path()).mkpath(u("b"));
    const QString first = writtenSource(u("a/简历.mht"),
                                        "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\n"
                                        "--b\r\nContent-Type: text/html; charset=\"utf-8\"\r\n\r\n"
                                        "<html><body><p>甲的原文</p></body></html>\r\n--b--\r\n");
    const QString second = writtenSource(u("b/简历.doc"), "not really a Word file");
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    Obj_RsmEdit::Inputs data = zhaoMinBeside(first);
    run(u("rsmEditPreview"), data, [&](PageView&, Obj_RsmEdit* editor) {
        EXPECT_TRUE(
            waitUntil([&] { return editor->sourcePath == u("../temp/简历.htm") && editor->sourceView(); }, 180000));
        ASSERT_NE(nullptr, editor->sourceView());
        EXPECT_EQ(QFileInfo(converted).absoluteFilePath(), editor->sourceView()->documentPath());
    });
    data = zhaoMinBeside(second);
    run(u("rsmEditPreview"), data, [&](PageView& page, Obj_RsmEdit* editor) {
        EXPECT_TRUE(
            waitUntil([&] { return editor->sourcePath == u("../temp/简历.htm") && editor->sourceView(); }, 180000));
        EXPECT_EQ(u("简历.doc"), page.text(u("#sourceName")));
        ASSERT_NE(nullptr, editor->sourceView());
        EXPECT_EQ(QString(), editor->sourceView()->documentPath());
        // Said, not an empty view.
        EXPECT_EQ(u("文件无法转换(已损坏或不是有效的文档)"), page.text(u("#sourceNote")));
        EXPECT_TRUE(page.visible(u("#sourceNote")));
        EXPECT_FALSE(editor->sourceView()->isVisible());
    });
    QFile left(converted);
    EXPECT_FALSE(left.open(QIODevice::ReadOnly) && QString::fromUtf8(left.readAll()).contains(u("甲的原文")));
}

// A conversion that runs out of its time (shortened here) is said as a
// timeout, which the recruiter may try again, not shown as an empty view.
TEST_F(ResumeEditor, ASourceWhoseConversionRunsOutOfTimeSaysSo)
{
    ASSERT_TRUE(client.appDir().copyFromBuild(u("tool")));
    ASSERT_TRUE(client.appDir().copyFromBuild(u("libFendrel_MFC_u.so")));
    QTemporaryDir bin;
    QFile fake(bin.filePath(u("soffice")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("#!/bin/sh\nexec sleep 600\n");
    fake.close();
    ASSERT_TRUE(fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString source = writtenSource(u("慢.doc"), "{\\rtf1 Li Lei}");
    ASSERT_FALSE(source.isEmpty());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");
    qputenv("QK_CONVERSION_TIMEOUT_MS", "500");
    run(u("rsmEditPreview"), zhaoMinBeside(source), [&](PageView& page, Obj_RsmEdit* editor) {
        EXPECT_TRUE(waitUntil([&] { return editor->sourcePath == u("../temp/慢.htm"); }, 60000));
        EXPECT_TRUE(page.waitFor(u("qk.$('sourceNote').textContent !== ''")));
        EXPECT_EQ(u("原文转换超时，请关闭后重新打开再试"), page.text(u("#sourceNote")));
        EXPECT_EQ(u("慢.doc"), page.text(u("#sourceName")));
    });
    qunsetenv("QK_CONVERSION_TIMEOUT_MS");
    qputenv("PATH", path);
}

namespace {
// One form value: the section (scope selector), the field's key, its kind
// (text, combo, check or pair: a picked code list value) and the value.
struct FormValue
{
    const char* scope;
    const char* key;
    const char* kind;
    const char* value;
};

// Sets the fields as the recruiter leaves them (a picked value is set as
// the picker sets it: the codes kept, names shown).
void fillForm(PageView& page, std::initializer_list<FormValue> values)
{
    for (const FormValue& v : values) {
        const QString set = u("(function(){var e=document.querySelector(\"%1 [data-key='%2']\");if(!e)return false;"
                              "var k='%3',v='%4';if(k==='check')e.checked=v==='1';"
                              "else if(k==='pair'){e.setAttribute('data-keys',v);e.value=v;}"
                              "else{e.value=v;if(k==='combo'&&e.value!==v)return false;}return true;})()")
                                .arg(QLatin1String(v.scope), QLatin1String(v.key), QLatin1String(v.kind), u(v.value));
        EXPECT_TRUE(page.js(set).toBool()) << v.scope << " " << v.key;
    }
}

// Adds an entry to a list section; its fields are then under the scope
// "#sec-<name> .entry:last-child".
void addEntry(PageView& page, const char* name)
{
    const QString count = u("document.querySelectorAll('#sec-%1 .entry').length").arg(QLatin1String(name));
    const int before = page.js(count).toInt();
    ASSERT_TRUE(page.clickAndWait(u("#add-%1").arg(QLatin1String(name))));
    ASSERT_TRUE(page.waitFor(count + u(" == %1").arg(before + 1)));
}

// Every field the editor changed below, as a resume read back holds it.
// `before`: the resume as it was, whose entries stay before the new ones.
void expectEdited(const ResumeRecord& r, const ResumeRecord& before, const char* where)
{
    SCOPED_TRACE(where);
    const JobSeekerRecord& p = r.jobSeekerVo;
    EXPECT_EQ("赵敏（已核对）", r.resumeName);
    EXPECT_EQ("赵敏", p.name);
    EXPECT_EQ("", p.gender); // left unstated
    EXPECT_EQ("1992-04-15", p.birthday);
    EXPECT_EQ(168.0, p.high);
    EXPECT_EQ("120000", p.nowAddress);
    EXPECT_EQ("110000", p.householdRegistrationIn);
    EXPECT_EQ("5", r.workLong);
    EXPECT_EQ("2", p.married);
    EXPECT_EQ("3", p.politicalIdentity);
    EXPECT_EQ("1", p.certKind);
    EXPECT_EQ("110101199204150022", p.certNo);
    // Kept as they were: the contact details.
    EXPECT_EQ("13700000001", r.mobilePhone);
    EXPECT_EQ("13700000001", p.mobilePhone);
    EXPECT_EQ("user01@mail.example.com", p.email);
    // The platform's answer carries the e-mail with the person only.
    if (std::string(where) == "local") {
        EXPECT_EQ("user01@mail.example.com", r.email);
    }
    EXPECT_EQ("北京市海淀区中关村大街1号", p.address);
    EXPECT_EQ("https://blog.example.com/zhaomin", p.homepage);

    ASSERT_EQ(1u, r.expectProfessionals.size());
    EXPECT_EQ(510110, r.expectProfessionals[0].professionalKind);
    EXPECT_EQ("1001", r.expectProfessionals[0].expectProfessional);
    ASSERT_EQ(2u, r.expectLocations.size());
    EXPECT_EQ("110000", r.expectLocations[0].expectLocations);
    EXPECT_EQ("120000", r.expectLocations[1].expectLocations);
    ASSERT_EQ(1u, r.expectIndustrys.size());
    EXPECT_EQ(5001, r.expectIndustrys[0].industryKind);
    EXPECT_EQ("101", r.expectIndustrys[0].expectIndustry);
    EXPECT_EQ("2", r.workKind);
    EXPECT_EQ("4", r.salaryExpectations);
    EXPECT_EQ("3", r.dutyTime);
    EXPECT_EQ("认真负责，善于沟通。", r.selfEvaluation);

    ASSERT_EQ(before.workExperiences.size() + 1, r.workExperiences.size());
    const WorkExperienceRecord* w = &r.workExperiences.back();
    EXPECT_EQ("乙网络", w->companyName);
    EXPECT_EQ("2019-05-01", w->startDate);
    EXPECT_EQ("2021-06-30", w->endDate);
    EXPECT_EQ(5001, w->industryKind);
    EXPECT_EQ("103", w->ofIndustry);
    EXPECT_EQ("3", w->companyNature);
    EXPECT_EQ("2", w->scale);
    EXPECT_EQ("平台部", w->department);
    EXPECT_EQ(510110, w->positionKind);
    EXPECT_EQ("1001", w->position);
    EXPECT_EQ(18000.0, w->monthlySalary);
    EXPECT_EQ("1", w->isOverseas);
    EXPECT_EQ("负责后台服务。", w->workDesc);

    ASSERT_EQ(before.projectExperiences.size() + 1, r.projectExperiences.size());
    const ProjectExperienceRecord& pr = r.projectExperiences.back();
    EXPECT_EQ("2020-01-01", pr.startDate);
    EXPECT_EQ("2020-12-31", pr.endDate);
    EXPECT_EQ("订单系统", pr.projectName);
    EXPECT_EQ("Linux", pr.softSetting);
    EXPECT_EQ("x86 服务器", pr.hardwareSetting);
    EXPECT_EQ("Qt Creator", pr.developTool);
    EXPECT_EQ("重写订单服务。", pr.projectDesc);
    EXPECT_EQ("负责接口设计。", pr.projectResponsibilities);

    ASSERT_EQ(before.educationalExperiences.size() + 1, r.educationalExperiences.size());
    const EducationalExperienceRecord* e = &r.educationalExperiences.back();
    EXPECT_EQ("北京大学", e->schoolName); // picked from the list as 10001: its name is kept
    EXPECT_EQ("2014-09-01", e->startDate);
    EXPECT_EQ("2017-07-01", e->endDate);
    EXPECT_EQ("080902", e->professional);
    EXPECT_EQ("6", e->education);
    EXPECT_EQ("1", e->isOverseas);
    EXPECT_EQ("软件工程硕士。", e->professionalDesc);
    // The highest education follows the entries: the new master's degree.
    EXPECT_EQ("6", r.educationalExperienceVo.education);

    ASSERT_EQ(before.languageSkills.size() + 1, r.languageSkills.size());
    EXPECT_EQ("2", r.languageSkills.back().languageKind);
    EXPECT_EQ("3", r.languageSkills.back().proficiency);

    ASSERT_EQ(before.trainExperiences.size() + 1, r.trainExperiences.size());
    const TrainExperienceRecord& t = r.trainExperiences.back();
    EXPECT_EQ("2018-03-01", t.startDate);
    EXPECT_EQ("2018-04-01", t.endDate);
    EXPECT_EQ("某培训中心", t.trainingOrganization);
    EXPECT_EQ("项目管理", t.trainingCourse);
    EXPECT_EQ("PMP", t.getCert);
    EXPECT_EQ("1", t.isShow);
    EXPECT_EQ("四周课程。", t.detailDesc);

    ASSERT_EQ(before.skills.size() + 1, r.skills.size());
    EXPECT_EQ(243401, r.skills.back().skillKind);
    EXPECT_EQ("102", r.skills.back().skillName);
    EXPECT_EQ(24, r.skills.back().usedMonth);
    EXPECT_EQ("3", r.skills.back().proficiency);

    ASSERT_EQ(before.others.size() + 1, r.others.size());
    EXPECT_EQ("2", r.others.back().topicKind);
    EXPECT_EQ("市级优秀员工", r.others.back().content);
    EXPECT_EQ("1", r.others.back().isShow);
}
} // namespace

TEST_F(ResumeEditor, EverySectionEditedIsWhatTheResumeHoldsAfterSaveAndReload)
{
    const QString source = writtenSource(u("赵敏.html"), "<html><body>赵敏</body></html>");
    ASSERT_FALSE(source.isEmpty());
    Obj_RsmEdit::Inputs data = zhaoMinBeside(source);
    ASSERT_EQ("user01@mail.example.com", data.resume.jobSeekerVo.email);
    data.dialogWidth = 1100;
    data.dialogHeight = 640;
    const QString base = u("#secBase"), intent = u("#secIntent");
    run(u("rsmEditPreview"), data, [&](PageView& page, Obj_RsmEdit*) {
        ASSERT_TRUE(page.waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '赵敏'")));
        fillForm(page, {{"#secBase", "resumeName", "text", "赵敏（已核对）"},
                        {"#secBase", "gender", "combo", ""},
                        {"#secBase", "birthday", "text", "1992-04-15"},
                        {"#secBase", "nowAddress", "pair", "120000"},
                        {"#secBase", "household", "pair", "110000"},
                        {"#secBase", "worklong", "combo", "5"},
                        {"#secBase", "marry", "combo", "2"},
                        {"#secBase", "poitical", "combo", "3"},
                        {"#secBase", "idtentyType", "combo", "1"},
                        {"#secBase", "idtenty", "text", "110101199204150022"},
                        {"#secBase", "address", "text", "北京市海淀区中关村大街1号"},
                        {"#secBase", "blog", "text", "https://blog.example.com/zhaomin"},
                        {"#secIntent", "expectPosition", "pair", "510110:1001"},
                        {"#secIntent", "expectWorkDistrict", "pair", "110000;120000"},
                        {"#secIntent", "expectIndustry", "pair", "5001:101"},
                        {"#secIntent", "expectWorkNature", "combo", "2"},
                        {"#secIntent", "expectSalary", "combo", "4"},
                        {"#secIntent", "workTime", "combo", "3"},
                        {"#secSelf", "selfEvlation", "text", "认真负责，善于沟通。"}});
        // A height that is no number is refused, not stored as 0.
        fillForm(page, {{"#secBase", "height", "text", "abc"}});
        ASSERT_TRUE(page.clickAndWait(u("#btnSave")));
        EXPECT_EQ(u("身高输入有误,请输入数字!"), QuietDialogs::shownTexts().value(0));
        fillForm(page, {{"#secBase", "height", "text", "168"}});

        addEntry(page, "work");
        fillForm(page, {{"#sec-work .entry:last-child", "workStartTime", "text", "2019-05-01"},
                        {"#sec-work .entry:last-child", "workEndTime", "text", "2021-06-30"},
                        {"#sec-work .entry:last-child", "companyName", "text", "乙网络"},
                        {"#sec-work .entry:last-child", "workIndustry", "pair", "5001:103"},
                        {"#sec-work .entry:last-child", "workComNature", "combo", "3"},
                        {"#sec-work .entry:last-child", "workComScale", "combo", "2"},
                        {"#sec-work .entry:last-child", "workDept", "text", "平台部"},
                        {"#sec-work .entry:last-child", "workPositionType", "pair", "510110:1001"},
                        {"#sec-work .entry:last-child", "workSalary", "text", "18000"},
                        {"#sec-work .entry:last-child", "workOversea", "check", "1"},
                        {"#sec-work .entry:last-child", "workDesc", "text", "负责后台服务。"}});
        addEntry(page, "project");
        fillForm(page, {{"#sec-project .entry:last-child", "proStartTime", "text", "2020-01-01"},
                        {"#sec-project .entry:last-child", "proEndTime", "text", "2020-12-31"},
                        {"#sec-project .entry:last-child", "projectName", "text", "订单系统"},
                        {"#sec-project .entry:last-child", "softSetting", "text", "Linux"},
                        {"#sec-project .entry:last-child", "hardwareSetting", "text", "x86 服务器"},
                        {"#sec-project .entry:last-child", "developTool", "text", "Qt Creator"},
                        {"#sec-project .entry:last-child", "projectDesc", "text", "重写订单服务。"},
                        {"#sec-project .entry:last-child", "projectResponsibilities", "text", "负责接口设计。"}});
        addEntry(page, "education");
        fillForm(page, {{"#sec-education .entry:last-child", "eduStartTime", "text", "2014-09-01"},
                        {"#sec-education .entry:last-child", "eduEndTime", "text", "2017-07-01"},
                        {"#sec-education .entry:last-child", "schoolName", "pair", "10001"},
                        {"#sec-education .entry:last-child", "eduMajor", "pair", "080902"},
                        {"#sec-education .entry:last-child", "education", "combo", "6"},
                        {"#sec-education .entry:last-child", "eOverseas", "check", "1"},
                        {"#sec-education .entry:last-child", "professionalDesc", "text", "软件工程硕士。"}});
        addEntry(page, "language");
        fillForm(page, {{"#sec-language .entry:last-child", "langKind", "combo", "2"},
                        {"#sec-language .entry:last-child", "proficiency", "combo", "3"}});
        addEntry(page, "training");
        fillForm(page, {{"#sec-training .entry:last-child", "tStartTime", "text", "2018-03-01"},
                        {"#sec-training .entry:last-child", "tEndTime", "text", "2018-04-01"},
                        {"#sec-training .entry:last-child", "trainingOrganization", "text", "某培训中心"},
                        {"#sec-training .entry:last-child", "trainingCourse", "text", "项目管理"},
                        {"#sec-training .entry:last-child", "getCert", "text", "PMP"},
                        {"#sec-training .entry:last-child", "isShow", "check", "1"},
                        {"#sec-training .entry:last-child", "detailDesc", "text", "四周课程。"}});
        addEntry(page, "itSkill");
        fillForm(page, {{"#sec-itSkill .entry:last-child", "skillName", "pair", "243401:102"},
                        {"#sec-itSkill .entry:last-child", "usedMonth", "text", "24"},
                        {"#sec-itSkill .entry:last-child", "skillProficiency", "combo", "3"}});
        // The certificates too: the two on file, and one added.
        EXPECT_EQ(2, page.count(u("#sec-cert .entry")));
        addEntry(page, "cert");
        fillForm(page, {{"#sec-cert .entry:last-child", "certName", "text", "系统架构设计师"},
                        {"#sec-cert .entry:last-child", "getDate", "text", "2021-11-06"},
                        {"#sec-cert .entry:last-child", "certDesc", "text", "高级。"}});
        addEntry(page, "other");
        fillForm(page, {{"#sec-other .entry:last-child", "topic", "combo", "2"},
                        {"#sec-other .entry:last-child", "oIsShow", "check", "1"},
                        {"#sec-other .entry:last-child", "content", "text", "市级优秀员工"}});
        ASSERT_TRUE(page.clickAndWait(u("#btnSave")));
        EXPECT_EQ(u("简历保存成功!"), QuietDialogs::shownTexts().last());
    });

    // The platform's copy, as the detail and every other client read it.
    const ResumeRecord before = data.resume;
    expectEdited(fetched(kZhaoMin), before, "platform");
    const ResumeRecord saved = fetched(kZhaoMin);
    std::vector<std::string> certificates;
    for (const CertificateRecord& c : saved.certificates)
        certificates.push_back(c.certName + " " + c.getDate + " " + c.certDesc);
    EXPECT_EQ((std::vector<std::string>{"大学英语六级 2012-06-15 00:00:00 成绩 560。",
                                        "软件设计师 2015-11-20 00:00:00 中级。", "系统架构设计师 2021-11-06 高级。"}),
              certificates);
    // This client's own copy, as the pool and the offline detail read it.
    ResumeRecord local;
    ASSERT_TRUE(client.center()->localDb().loadResume(u(kZhaoMin), local));
    expectEdited(local, before, "local");

    // Opened again, the editor shows what was saved.
    data.resume = fetched(kZhaoMin);
    run(u("rsmEditPreview"), data, [&](PageView& page, Obj_RsmEdit*) {
        ASSERT_TRUE(page.waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '赵敏'")));
        const auto value = [&](const QString& scope, const char* key) {
            return page.js(u("document.querySelector(\"%1 [data-key='%2']\").value").arg(scope, QLatin1String(key)))
                .toString();
        };
        EXPECT_EQ(u(""), value(base, "gender"));
        EXPECT_EQ(u("168"), value(base, "height"));
        EXPECT_EQ(u("user01@mail.example.com"), value(base, "email"));
        EXPECT_EQ(u("硕士"), value(base, "education"));
        EXPECT_EQ(u("5"), value(base, "worklong"));
        EXPECT_EQ(u("4"), value(intent, "expectSalary"));
        EXPECT_EQ(u("天津市"), value(base, "nowAddress"));
    });
}

// Every resume of the pool walked through the editor's list and left as it
// was: each field of each resume is what it was before (the wishes get new
// ids, as any save of them gives), among them work years the list does not
// name (6, 11) and what a work entry holds beyond the form.
TEST_F(ResumeEditor, EverySeededResumeWalkedThroughTheEditorKeepsEveryField)
{
    const QStringList ids = client.serverColumn(u("SELECT c.resume_id FROM catalog_resume c JOIN resume r ON "
                                                  "r.id = c.resume_id WHERE c.owner_id = r.owner_id AND "
                                                  "c.owner_id = 'h0000000-0000-4000-8000-000000000001' AND "
                                                  "c.del_flag = '0' GROUP BY c.resume_id ORDER BY c.resume_id"));
    ASSERT_GT(ids.size(), 30);
    Obj_RsmEdit::Inputs data;
    for (const QString& id : ids) {
        ImportResumeResultRecord entry;
        entry.resumeVo = fetched(id.toUtf8().constData());
        ASSERT_EQ(id.toStdString(), entry.resumeVo.id);
        entry.importState = true;
        data.importedResumes << entry;
    }
    // A work entry as the platform may keep it, with what the form lacks.
    ASSERT_FALSE(data.importedResumes[0].resumeVo.workExperiences.empty());
    WorkExperienceRecord& kept = data.importedResumes[0].resumeVo.workExperiences[0];
    kept.mainResults = "上线三个版本";
    kept.reasonForLeaving = "寻求发展";
    kept.reportTo = "技术总监";
    kept.provePeople = "王经理";
    kept.sumOfSubordinate = 4;
    const auto sixYears = std::find_if(data.importedResumes.begin(), data.importedResumes.end(),
                                       [](const ImportResumeResultRecord& e) { return e.resumeVo.workLong == "6"; });
    ASSERT_NE(data.importedResumes.end(), sixYears);
    const int six = int(sixYears - data.importedResumes.begin());
    ASSERT_GT(six, 0);
    data.editMode = 2;
    data.currentResumeIndex = 0;
    Obj_RsmEdit::Results back;
    run(
        u("posRsmEdit"), data,
        [&](PageView& page, Obj_RsmEdit* editor) {
            ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#resumes .item').length == %1").arg(ids.size())));
            for (int i = 1; i < ids.size(); ++i) {
                ASSERT_TRUE(page.click(u("#resumes .item:nth-child(%1)").arg(i + 1)));
                ASSERT_TRUE(waitUntil([&] { return editor->currentIndex == i; })) << i;
                if (i == six) {
                    const QString shown = u("(function () { var s = document.querySelector('#secBase "
                                            "[data-key=worklong]'); return s.options[s.selectedIndex].text; })()");
                    // As the window and the print name it: the range that holds it.
                    EXPECT_TRUE(page.waitFor(shown + u(" == '5-7年'"))) << page.js(shown).toString().toStdString();
                }
            }
            // Closing keeps the edits of the one shown.
            ASSERT_TRUE(page.clickAndWait(u("#btnClose")));
        },
        &back);
    ASSERT_EQ(ids.size(), back.importedResumes.size());
    EXPECT_EQ(ids.size() - 1, back.currentResumeIndex);
    back.importedResumes.last().resumeVo = back.resume;
    for (int i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids.at(i).toStdString());
        const ResumeRecord expected = asEditorsKeepIt(
            data.importedResumes.at(i).resumeVo, [&](const std::string& school) {
                return client.center()->getCodeName(CodeSchool, u(school.c_str())).toStdString();
            });
        EXPECT_EQ(std::vector<std::string>(),
                  ResumeFields::differences(expected, back.importedResumes.at(i).resumeVo, false));
    }
}

// A part removed is gone for good: every entry of every list section
// deleted, as a recruiter deletes them, stays deleted on the platform and
// in this client's copy, and the editor opened again shows none.
TEST_F(ResumeEditor, EveryEntryRemovedStaysRemovedAfterSaveAndReopen)
{
    const QString source = writtenSource(u("赵敏.html"), "<html><body>赵敏</body></html>");
    ASSERT_FALSE(source.isEmpty());
    Obj_RsmEdit::Inputs data = zhaoMinBeside(source);
    const char* const sections[] = {"work", "project", "education", "language", "training", "itSkill", "cert", "other"};
    run(u("rsmEditPreview"), data, [&](PageView& page, Obj_RsmEdit*) {
        ASSERT_TRUE(page.waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '赵敏'")));
        for (const char* name : sections) {
            SCOPED_TRACE(name);
            const QString entries = u("#sec-%1 .entry").arg(QLatin1String(name));
            // Each section holds something to remove.
            ASSERT_GT(page.count(entries), 0);
            for (int left = page.count(entries); left > 0; --left) {
                ASSERT_TRUE(page.clickAndWait(entries + u(":first-child .del")));
                ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('%1').length == %2").arg(entries).arg(left - 1)));
            }
        }
        ASSERT_TRUE(page.clickAndWait(u("#btnSave")));
        EXPECT_EQ(u("简历保存成功!"), QuietDialogs::shownTexts().last());
    });
    const auto expectNone = [](const ResumeRecord& r, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_TRUE(r.workExperiences.empty());
        EXPECT_TRUE(r.projectExperiences.empty());
        EXPECT_TRUE(r.educationalExperiences.empty());
        EXPECT_TRUE(r.languageSkills.empty());
        EXPECT_TRUE(r.trainExperiences.empty());
        EXPECT_TRUE(r.skills.empty());
        EXPECT_TRUE(r.certificates.empty());
        EXPECT_TRUE(r.others.empty());
        // Nor is a removed part kept as the latest job or highest education.
        EXPECT_EQ("", r.workExperienceVo.companyName);
        EXPECT_EQ("", r.educationalExperienceVo.schoolName);
    };
    expectNone(fetched(kZhaoMin), "platform");
    ResumeRecord local;
    ASSERT_TRUE(client.center()->localDb().loadResume(u(kZhaoMin), local));
    expectNone(local, "local");

    data.resume = fetched(kZhaoMin);
    run(u("rsmEditPreview"), data, [&](PageView& page, Obj_RsmEdit*) {
        ASSERT_TRUE(page.waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '赵敏'")));
        for (const char* name : sections)
            EXPECT_EQ(0, page.count(u("#sec-%1 .entry").arg(QLatin1String(name)))) << name;
    });
}

// A source page that names no charset shows its Chinese text beside the
// editor, in UTF-8 or in the national charset a Windows machine saves in.
TEST_F(ResumeEditor, ASourcePageThatNamesNoCharsetShowsItsText)
{
    const QString text = u("姓名：赵敏的原文");
    const QString html = u("<html><body><p>") + text + u("</p></body></html>");
    const struct
    {
        const char* name;
        QByteArray bytes;
    } sources[] = {{"utf8.html", html.toUtf8()}, {"gbk.html", QTextCodec::codecForName("GB18030")->fromUnicode(html)}};
    for (const auto& s : sources) {
        SCOPED_TRACE(s.name);
        const QString source = writtenSource(u(s.name), s.bytes);
        ASSERT_FALSE(source.isEmpty());
        run(u("rsmEditPreview"), zhaoMinBeside(source), [&](PageView& page, Obj_RsmEdit* editor) {
            ASSERT_TRUE(page.waitIdle());
            const auto shown = [&] {
                return editor->sourceView() ? editor->sourceView()->page()->mainFrame()->toPlainText() : QString();
            };
            ASSERT_TRUE(waitUntil([&] { return !shown().isEmpty(); }));
            EXPECT_EQ(text, shown());
        });
    }
}
