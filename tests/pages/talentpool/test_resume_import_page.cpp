// The resume import ("rsmImport": seven pages with Obj_TalentStock_ImportRsm),
// logged in as hr_demo against the stand-in server and the loopback file
// server, driven as a recruiter would: real files chosen, uploaded, turned
// into resumes by the server, listed in the pool, corrected in the editor.
#include "tests/pages/PageHarness.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"
#include "app/widgets/SelBox.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/LocalDbOpt.h"
#include "pages/common/ResumeImportSteps.h"
#include "pages/resumes/Obj_RsmEdit.h"
#include "pages/talentpool/Obj_TalentStock_ImportRsm.h"
#include "tests/support/DelayingProxy.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ResumeFields.h"
#include "tests/support/TestText.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <signal.h>
#include <gtest/gtest.h>

using namespace qk::test;


namespace {
const char* const kSpare = "k5000000-0000-4000-8000-000000000007"; // 备用 (empty)

bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray html(const QString& body)
{
    return (u("<html><head><meta charset=\"utf-8\"><title>简历</title></head><body>") + body + u("</body></html>"))
        .toUtf8();
}

// A resume page of a candidate whose self-evaluation holds markup, quotes,
// a backslash and a line separator (as character references, so they are
// text of the page, not markup).
const char* const kHostileSelf =
    "&lt;img src=x onerror=&quot;window.hacked=1&quot;&gt; &quot;引号&quot; &#39;单引号&#39; C:\\temp&#x2028;结束";
const char* const kHostileSelfText = "<img src=x onerror=\"window.hacked=1\"> \"引号\" '单引号' C:\\temp";

// The word-processor documents the tests import, made by the word processor
// itself (soffice --convert-to "docx:MS Word 2007 XML") from web pages
// holding these lines:
//   zhao-xiaochuan: 姓名：赵小川 性别：男 手机：13600001111
//   zhou-wenjing:   姓名：周文静 性别：女 | 手机：13600002222 邮箱：zwj@example.com |
//                   现居住地：北京市海淀区 | 工作经历: 2018.03 - 至今 华东某贸易公司 | 销售经理,
//                   负责华东区渠道。| 教育经历: 2010.09 - 2014.06 复旦大学 市场营销 本科 |
//                   项目经验: 2019.05 - 2019.12 渠道数字化, 项目描述：搭建经销商系统。
// Kept made: each start of the word processor costs many seconds.
QString wordDocument(const char* name)
{
    return TempAppDir::sourceDir() + u("/tests/pages/talentpool/data/") + QLatin1String(name) + u(".docx");
}

class ResumeImportPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.ok());
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        ASSERT_TRUE(source.isValid());
        // The settings dialog makes the root folder it shows: one of this test.
        ASSERT_TRUE(
            client.serverExec(u("UPDATE auto_import_setting SET default_catalog = ?"), {source.path() + u("/auto")}));
        page.reset(new PageView(u("rsmImport")));
        ASSERT_TRUE(page->waitLoaded());
        ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#tree .node').length > 0")));
    }
    void TearDown() override { page.reset(); }

    Obj_TalentStock_ImportRsm* object() const
    {
        return qobject_cast<Obj_TalentStock_ImportRsm*>(AppContext::instance().registeredPageObject(u("rsmImport")));
    }
    // The view shows page n and its load hooks have run.
    bool onPage(int n, int ms = 20000)
    {
        return waitUntil([&] { return page->widget()->currentPage == n; }, ms) && page->waitLoaded(ms);
    }
    QString node(const char* id) const { return u("#tree .node[data-id='%1']").arg(QLatin1String(id)); }
    QString sourceFile(const QString& name) const { return source.path() + QLatin1Char('/') + name; }

    // The three resume files of a run: a web page, a web archive and a
    // word-processor document made by the word processor itself.
    QStringList makeResumes()
    {
        const QString lei = sourceFile(u("李雷_销售.htm"));
        writeFile(lei, html(u("<p>姓名：李雷　性别：男</p><p>手机：139-1111-2222　邮箱：lilei@example.com</p>"
                              "<p>期望职位：大客户经理</p><h3>自我评价</h3><p>")
                            + u(kHostileSelf)
                            + u("</p><h3>工作经历</h3>"
                                "<p>2018.03 - 至今 华东某贸易公司 | 销售经理</p><p>负责华东区渠道。</p>")));
        const QString mei = sourceFile(u("韩梅梅.mht"));
        writeFile(mei, "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\n--b\r\n"
                       "Content-Type: text/html; charset=\"utf-8\"\r\n\r\n"
                           + html(u("<p>姓名：韩梅梅 性别：女 手机：13722223333</p>")) + "\r\n--b--\r\n");
        const QString doc = sourceFile(u("赵小川.docx"));
        QFile::copy(wordDocument("zhao-xiaochuan"), doc);
        return {lei, mei, doc};
    }
    // Catalogue 备用 chosen and the files chosen: the run not yet begun.
    void chooseForSpare(const QStringList& paths)
    {
        ASSERT_TRUE(page->click(node(kSpare)));
        ASSERT_TRUE(page->click(u("#btnNext")));
        ASSERT_TRUE(onPage(1));
        FileChooser::queueAnswer(paths);
        ASSERT_TRUE(page->click(u("#btnChoose")));
        ASSERT_TRUE(onPage(2));
    }
    // Catalogue 备用 chosen, files chosen, the import run to its end.
    void importIntoSpare(const QStringList& paths)
    {
        ASSERT_NO_FATAL_FAILURE(chooseForSpare(paths));
        ASSERT_TRUE(page->click(u("#btnNext")));
        ASSERT_TRUE(onPage(4, 120000));
        ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    }

    QuietDialogs quiet;
    FileServer files;
    OnlineClient client{OnlineClient::LoggedIn, u("hr_demo"), u("demo1234"), &files};
    QTemporaryDir source;
    std::unique_ptr<PageView> page;
};
} // namespace

TEST_F(ResumeImportPage, FilesBecomeResumesOfTheCatalogueAndShowInThePool)
{
    // The tip about the automatic import, closed for good.
    ASSERT_TRUE(page->visible(u("#tip")));
    ASSERT_TRUE(page->click(u("#noMore")));
    ASSERT_TRUE(page->click(u("#tipClose")));
    EXPECT_FALSE(page->visible(u("#tip")));
    EXPECT_EQ(u("1"), client.center()->getPersonalConfig(u("hideAutoImportTips")));

    // No catalogue chosen: refused.
    ASSERT_TRUE(page->click(u("#btnNext")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("请选择导入的目录!")});
    EXPECT_EQ(0, page->widget()->currentPage);

    ASSERT_TRUE(page->click(node(kSpare)));
    EXPECT_EQ(u(kSpare), object()->selectedCatalogId);
    ASSERT_TRUE(page->click(u("#btnNext")));
    ASSERT_TRUE(onPage(1));

    // Three resumes and one file that is gone before it can be sent.
    QStringList paths = makeResumes();
    paths << sourceFile(u("已删除.doc"));
    FileChooser::queueAnswer(paths);
    ASSERT_TRUE(page->click(u("#btnChoose")));
    ASSERT_TRUE(onPage(2));
    EXPECT_EQ(u("选择文件"), FileChooser::shownCaptions().value(0));
    EXPECT_EQ(u("简历 (*.doc *.docx *.htm *.html *.mht)"), FileChooser::shownFilters().value(0));
    EXPECT_EQ(u("4"), page->text(u("#count")));
    QStringList listed = page->texts(u("#list tr.row td:nth-child(2)"));
    EXPECT_EQ(listed, (QStringList{sourceFile(u("已删除.doc")), sourceFile(u("李雷_销售.htm")),
                                   sourceFile(u("赵小川.docx")), sourceFile(u("韩梅梅.mht"))}));
    // A file below 1 KB in bytes, as its import record shows it below.
    EXPECT_EQ(u("%1 B").arg(QFileInfo(sourceFile(u("韩梅梅.mht"))).size()),
              page->text(u("#list tr.row:nth-child(4) td:nth-child(3)")));
    EXPECT_EQ(paths.first(), Obj_Base::lastImportFilePath);

    // Choosing a file again replaces its entry.
    ASSERT_TRUE(page->click(u("#btnMore")));
    ASSERT_TRUE(onPage(1));
    FileChooser::queueAnswer({paths.first()});
    ASSERT_TRUE(page->click(u("#btnChoose")));
    ASSERT_TRUE(onPage(2));
    EXPECT_EQ(4, page->count(u("#list tr.row")));

    // The run: uploads, the server's import, the result per file.
    ASSERT_TRUE(page->click(u("#btnNext")));
    ASSERT_TRUE(onPage(4, 120000));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 4")));
    EXPECT_EQ(u("3"), page->text(u("#done")));
    EXPECT_EQ(u("1"), page->text(u("#failed")));
    const QStringList first = page->texts(u("#list tr.row:first-child td"));
    EXPECT_EQ(first.mid(1, 3), (QStringList{sourceFile(u("已删除.doc")), u("失败"), u("上传失败")}));

    // On the file server, one folder for the run.
    QStringList uploaded;
    QDirIterator it(files.uploadsOf() + u("/import"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        uploaded << QFileInfo(it.next()).fileName();
    uploaded.sort();
    EXPECT_EQ(uploaded, (QStringList{u("李雷_销售.htm"), u("赵小川.docx"), u("韩梅梅.mht")}));

    // The server read each file: the candidates with their own details.
    const QString inSpare = u("SELECT r.%1 FROM resume r JOIN talent_pool_relation t ON t.resume_id = r.id "
                              "WHERE t.catalog_id = ? AND t.del_flag = '0' ORDER BY r.name");
    EXPECT_EQ(client.serverColumn(inSpare.arg(u("name")), {u(kSpare)}),
              (QStringList{u("李雷"), u("赵小川"), u("韩梅梅")}));
    EXPECT_EQ(client.serverColumn(inSpare.arg(u("mobile_phone")), {u(kSpare)}),
              (QStringList{u("13911112222"), u("13600001111"), u("13722223333")}));
    EXPECT_TRUE(client.serverValue(u("SELECT self_evaluation FROM resume WHERE name = ?"), {u("李雷")})
                    .toString()
                    .startsWith(u(kHostileSelfText)));
    // The status rows of the run, the upload failure with its reason.
    EXPECT_EQ(
        u("12"),
        client.serverValue(u("SELECT reason FROM import_failure WHERE local_file = ?"), {sourceFile(u("已删除.doc"))})
            .toString());
    EXPECT_EQ(
        4,
        client.serverValue(u("SELECT COUNT(*) FROM import_failure WHERE local_file LIKE ?"), {source.path() + u("/%")})
            .toInt());
    // Each record keeps the file's real size, and the records' tab shows it:
    // a file below 1 KB is not "0".
    const qint64 meiBytes = QFileInfo(sourceFile(u("韩梅梅.mht"))).size();
    ASSERT_LT(meiBytes, 1024);
    EXPECT_DOUBLE_EQ(meiBytes / 1024.0, client
                                            .serverValue(u("SELECT file_size FROM import_failure WHERE local_file = ?"),
                                                         {sourceFile(u("韩梅梅.mht"))})
                                            .toDouble());
    ASSERT_TRUE(page->click(u("#tab1")));
    ASSERT_TRUE(onPage(5));
    ASSERT_TRUE(page->type(u("#name"), u("韩梅梅")));
    ASSERT_TRUE(page->click(u("#btnSearch")));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 1")));
    EXPECT_EQ(u("%1 B").arg(meiBytes), page->text(u("#list tr.row td:nth-child(3)")));
    ASSERT_TRUE(page->click(u("#tab0")));
    ASSERT_TRUE(onPage(4));
    // And the client's own copy of the pool.
    EXPECT_EQ(3, client
                     .localValue(u("SELECT COUNT(*) FROM HR_Talent_Pool_Resume WHERE tc_id = ? AND del_flag = '0'"),
                                 {u(kSpare)})
                     .toInt());

    // The talent pool lists them; the hostile text shows as text.
    PageView pool(u("talentStock"));
    ASSERT_TRUE(pool.waitLoaded());
    ASSERT_TRUE(pool.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    ASSERT_TRUE(pool.click(u("#tree .node[data-id='%1']").arg(u(kSpare))));
    ASSERT_TRUE(pool.waitFor(u("document.querySelectorAll('#list tr.row').length == 3")));
    QStringList names = pool.texts(u("#list tr.row .card .name"));
    names.sort();
    EXPECT_EQ(names, (QStringList{u("李雷"), u("赵小川"), u("韩梅梅")}));
    EXPECT_TRUE(pool.js(u("typeof window.hacked === 'undefined'")).toBool());

    // A new import begins at the catalogue with no files chosen.
    ASSERT_TRUE(page->click(u("#btnNext")));
    ASSERT_TRUE(onPage(0));
    EXPECT_TRUE(object()->selectedFiles.isEmpty());
}

TEST_F(ResumeImportPage, ImportedResumesAreCorrectedInTheEditorAndSaved)
{
    importIntoSpare(makeResumes());
    // The server reads the files in name order: 李雷, 赵小川, 韩梅梅.
    ASSERT_TRUE(page->click(u("#list tr.row:nth-child(1) a.edit")));
    ASSERT_TRUE(onPage(6));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#resumes .item').length == 3")));
    EXPECT_EQ(page->texts(u("#resumes .item")), (QStringList{u("李雷的简历"), u("赵小川的简历"), u("韩梅梅的简历")}));
    EXPECT_EQ(u("李雷的简历"), page->text(u("#resumes .item.on")));
    const auto value = [&](const QString& selector) {
        return page->js(u("document.querySelector(\"%1\").value").arg(selector)).toString();
    };
    EXPECT_EQ(u("李雷"), value(u("#secBase [data-key=jsName]")));
    EXPECT_EQ(u("13911112222"), value(u("#secBase [data-key=mobilephone]")));
    EXPECT_EQ(u("lilei@example.com"), value(u("#secBase [data-key=email]")));
    EXPECT_EQ(u("1"), value(u("#secBase [data-key=gender]")));
    // The position he wishes for, as his window and print show it.
    EXPECT_EQ(u("大客户经理"), value(u("#secIntent [data-key=expectPosition]")));
    // The hostile self-evaluation is text in the form, nothing runs.
    EXPECT_EQ(u(kHostileSelfText) + u("\n结束"), value(u("#secSelf [data-key=selfEvlation]")));
    EXPECT_TRUE(page->js(u("typeof window.hacked === 'undefined'")).toBool());
    EXPECT_EQ(0, page->count(u("#sections img")));
    // The work entry the server found, its position typed rather than coded.
    ASSERT_EQ(1, page->count(u("#sec-work .entry")));
    EXPECT_EQ(u("华东某贸易公司"), value(u("#sec-work [data-key=companyName]")));
    EXPECT_EQ(u("销售经理"), value(u("#sec-work [data-key=workPosition]")));
    EXPECT_EQ(u("2018-03-01"), value(u("#sec-work [data-key=workStartTime]")));

    // The field a refused save names is the one focused and marked, in
    // sight in the sections' scrolled column.
    const auto pointedTo = [&](const QString& selector) {
        return page
            ->js(u("(function () { var el = document.querySelector(\"%1\"), box = qk.$('sections');"
                   "  var r = el.getBoundingClientRect(), c = box.getBoundingClientRect();"
                   "  return document.activeElement === el && /\\bmissing\\b/.test(el.parentNode.className)"
                   "    && document.querySelectorAll('#sections .fld.missing').length === 1"
                   "    && r.top >= c.top && r.bottom <= c.bottom; })()")
                     .arg(selector))
            .toBool();
    };

    // Saving checks every section, and one refused save names all they
    // lack: the current address, and the work entry's company nature and
    // department. The first is pointed to.
    ASSERT_TRUE(page->type(u("#secBase [data-key=jsName]"), u("李雷雷")));
    page->js(u("qk.$('sections').scrollTop = qk.$('sections').scrollHeight;"));
    ASSERT_TRUE(page->click(u("#btnSave")));
    EXPECT_EQ(QuietDialogs::shownTexts(),
              QStringList{u("请输入现居地!\n请完善公司信息：请选择公司性质!\n请填写所在部门!")});
    EXPECT_TRUE(pointedTo(u("#secBase [data-key=nowAddress]")));
    // Picked in the district picker: 北京市.
    SelBox::Seam::queueAction([](SelBox* box) {
        box->grab();
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->itemRect(u("110000")).center());
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(page->click(u("#secBase [data-key=nowAddress]")));
    EXPECT_EQ(u("北京"), value(u("#secBase [data-key=nowAddress]")));
    // What is still missing is named again, the first pointed to.
    MsgBox::clearShownBoxes();
    page->js(u("qk.$('sections').scrollTop = 0;"));
    ASSERT_TRUE(page->click(u("#btnSave")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("请完善公司信息：请选择公司性质!\n请填写所在部门!")});
    EXPECT_TRUE(pointedTo(u("#sec-work .entry:nth-child(1) [data-key=workComNature]")));
    const QString nature =
        page->js(u("document.querySelector('#sec-work [data-key=workComNature]').options[1].value")).toString();
    ASSERT_TRUE(page->choose(u("#sec-work [data-key=workComNature]"), nature));
    EXPECT_EQ(0, page->js(u("document.querySelectorAll('#sections .fld.missing').length")).toInt());
    ASSERT_TRUE(page->type(u("#sec-work [data-key=workDept]"), u("渠道部")));

    // A project added and removed again on the way.
    ASSERT_TRUE(page->click(u("#add-project")));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#sec-project .entry').length == 1")));
    ASSERT_TRUE(page->click(u("#sec-project .entry .del")));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#sec-project .entry').length == 0")));
    EXPECT_EQ(u("渠道部"), value(u("#sec-work [data-key=workDept]"))); // kept across the redraw of others

    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("简历保存成功!")});
    const QString id = QString::fromStdString(object()->importedResumes.at(0).resumeVo.id);
    EXPECT_EQ(u("李雷雷"), client.serverValue(u("SELECT name FROM resume WHERE id = ?"), {id}).toString());
    const QString xml = client.serverValue(u("SELECT vo_xml FROM resume WHERE id = ?"), {id}).toString();
    EXPECT_TRUE(xml.contains(u("渠道部"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u("110000")));
    EXPECT_EQ(u("大客户经理"),
              client.serverValue(u("SELECT hope_professional FROM resume WHERE id = ?"), {id}).toString());
    EXPECT_EQ(u("李雷雷"), client
                               .localValue(u("SELECT name FROM JS_Job_Seeker j JOIN JS_Resume r ON r.js_id = j.id "
                                             "WHERE r.id = ?"),
                                           {id})
                               .toString());

    // Another resume of the list; the one before keeps its edits.
    ASSERT_TRUE(page->click(u("#resumes .item:nth-child(3)")));
    ASSERT_TRUE(page->waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '韩梅梅'")));
    EXPECT_EQ(u("2"), value(u("#secBase [data-key=gender]")));
    EXPECT_EQ(2, object()->currentResumeIndex);
    EXPECT_EQ("李雷雷", object()->importedResumes.at(0).resumeVo.jobSeekerVo.name);

    // Beside its source file: the editor dialog gets the resume, its file and
    // the import's ids, and what it gives back reaches this editor.
    Obj_RsmEdit::Inputs handed;
    QString viewKey;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dialog) {
        viewKey = dialog->widget()->viewKey;
        auto* editor = qobject_cast<Obj_RsmEdit*>(dialog->pageObject());
        ASSERT_NE(editor, nullptr);
        handed.localFilePath = editor->sourcePath;
        handed.catalogId = editor->tcId;
        handed.irId = editor->irId;
        handed.tprId = editor->tprId;
        handed.resume = editor->resume;
        handed.dialogWidth = editor->hostWidth;
        editor->resume.selfEvaluation = "对照原文改过";
        dialog->done(0);
    });
    ASSERT_TRUE(page->click(u("#btnPreview")));
    EXPECT_EQ(u("rsmEditPreview"), viewKey);
    // The source handed over, or already its converted copy in "temp".
    EXPECT_TRUE(handed.localFilePath == sourceFile(u("韩梅梅.mht")) || handed.localFilePath == u("../temp/韩梅梅.htm"))
        << handed.localFilePath.toStdString();
    EXPECT_EQ(u(kSpare), handed.catalogId);
    EXPECT_EQ(QString::fromStdString(object()->importJob.irId), handed.irId);
    EXPECT_FALSE(handed.irId.isEmpty());
    EXPECT_EQ(QString::fromStdString(object()->importedResumes.at(2).tprId), handed.tprId);
    EXPECT_EQ("韩梅梅", handed.resume.jobSeekerVo.name);
    EXPECT_GT(handed.dialogWidth, 0);
    EXPECT_EQ(u("对照原文改过"), value(u("#secSelf [data-key=selfEvlation]")));

    // Back to the results: the change handed back is not saved yet, so
    // leaving asks first; 不保存 goes.
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(1);
    ASSERT_TRUE(page->click(u("#btnBack")));
    ASSERT_TRUE(onPage(4));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("简历已修改,是否保存?")});
    EXPECT_EQ(3, page->count(u("#list tr.row")));
}

namespace {
// What a save through the editor must leave as the import stored it: the
// row's person and name, and the stored elements the form never shows.
struct KeptByASave
{
    QString jsId, resumeName;
    QMap<QString, QString> elements;
    // Every element of the stored resume's own level that holds a text,
    // by name (the time of the last change aside: every save moves it; and
    // the form a save sends it in, which the import names none).
    QMap<QString, QString> topLevel;
};

QMap<QString, QString> topLevelTexts(const QString& xml)
{
    QMap<QString, QString> texts;
    QXmlStreamReader reader(xml);
    int depth = 0;
    QString name, text;
    bool leaf = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 2) {
                name = reader.name().toString();
                text.clear();
                leaf = true;
            } else if (depth > 2) {
                leaf = false;
            }
        } else if (reader.isCharacters() && depth == 2) {
            text += reader.text();
        } else if (reader.isEndElement()) {
            // An empty element holds nothing: a save may write one where the
            // import wrote none.
            if (depth == 2 && leaf && !text.isEmpty() && name != QLatin1String("lastModifyTime")
                && name != QLatin1String("template"))
                texts.insert(name, text);
            --depth;
        }
    }
    return texts;
}

KeptByASave keptByASave(const OnlineClient& client, const QString& id)
{
    KeptByASave kept;
    kept.jsId = client.serverValue(u("SELECT js_id FROM resume WHERE id = ?"), {id}).toString();
    kept.resumeName = client.serverValue(u("SELECT resume_name FROM resume WHERE id = ?"), {id}).toString();
    const QString xml = client.serverValue(u("SELECT vo_xml FROM resume WHERE id = ?"), {id}).toString();
    for (const char* element : {"jsId", "lastCompany", "positionName", "professionalText", "schoolNameText"}) {
        const QRegularExpression re(u("<(?:\\w+:)?%1>([^<]*)<").arg(QLatin1String(element)));
        kept.elements[QLatin1String(element)] = re.match(xml).captured(1);
    }
    kept.topLevel = topLevelTexts(xml);
    return kept;
}
} // namespace

// A save, in the import's editor or beside the source file, changes what
// the recruiter changed and nothing else: the person stays linked (and
// reachable online), the platform's name stays, the names beside the
// codes stay.
TEST_F(ResumeImportPage, ASaveInTheEditorKeepsWhatTheRecruiterLeftAlone)
{
    const QString file = sourceFile(u("令狐冲.html"));
    ASSERT_TRUE(writeFile(file, html(u("<p>姓名：令狐冲 性别：男</p><p>手机：13600003333 邮箱：lhc@example.com</p>"
                                       "<p>现居住地：北京市海淀区</p><h3>工作经历</h3>"
                                       "<p>2018.03 - 至今 华山某科技公司 | 研发经理</p><p>负责研发。</p>"
                                       "<h3>教育经历</h3><p>2010.09 - 2014.06 复旦大学 市场营销 本科</p>"))));
    importIntoSpare({file});
    const QString id = QString::fromStdString(object()->importedResumes.at(0).resumeVo.id);
    ASSERT_FALSE(id.isEmpty());
    const KeptByASave imported = keptByASave(client, id);
    ASSERT_FALSE(imported.jsId.isEmpty());
    EXPECT_EQ(u("令狐冲的简历"), imported.resumeName);
    EXPECT_EQ(imported.jsId, imported.elements.value(u("jsId")));
    EXPECT_EQ(u("华山某科技公司"), imported.elements.value(u("lastCompany")));
    EXPECT_EQ(u("研发经理"), imported.elements.value(u("positionName")));
    EXPECT_EQ(u("市场营销"), imported.elements.value(u("professionalText")));
    EXPECT_EQ(u("复旦大学"), imported.elements.value(u("schoolNameText")));

    ASSERT_TRUE(page->click(u("#list tr.row:nth-child(1) a.edit")));
    ASSERT_TRUE(onPage(6));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#resumes .item').length == 1")));
    EXPECT_EQ(u("令狐冲的简历"), page->js(u("document.querySelector('#secBase [data-key=resumeName]').value")));
    // What the check asks for, and nothing else.
    SelBox::Seam::queueAction([](SelBox* box) {
        box->grab();
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->itemRect(u("110000")).center());
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(page->click(u("#secBase [data-key=nowAddress]")));
    const QString nature =
        page->js(u("document.querySelector('#sec-work [data-key=workComNature]').options[1].value")).toString();
    ASSERT_TRUE(page->choose(u("#sec-work [data-key=workComNature]"), nature));
    ASSERT_TRUE(page->type(u("#sec-work [data-key=workDept]"), u("研发部")));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    ASSERT_EQ(QuietDialogs::shownTexts(), QStringList{u("简历保存成功!")});
    const KeptByASave saved = keptByASave(client, id);
    EXPECT_EQ(imported.jsId, saved.jsId);
    EXPECT_EQ(imported.resumeName, saved.resumeName);
    EXPECT_EQ(imported.elements, saved.elements);
    EXPECT_EQ(u("lhc@example.com"), imported.topLevel.value(u("email")));
    EXPECT_EQ(imported.topLevel, saved.topLevel) << QStringList(saved.topLevel.keys()).join(u(",")).toStdString();
    EXPECT_TRUE(client.serverValue(u("SELECT vo_xml FROM resume WHERE id = ?"), {id}).toString().contains(u("研发部")));

    // The same beside the source file.
    MsgBox::clearShownBoxes();
    bool savedBeside = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dialog) {
        auto* editor = qobject_cast<Obj_RsmEdit*>(dialog->pageObject());
        ASSERT_NE(editor, nullptr);
        editor->resume.selfEvaluation = "对照原文核对过";
        editor->saveResume();
        savedBeside = true;
    });
    ASSERT_TRUE(page->click(u("#btnPreview")));
    ASSERT_TRUE(savedBeside);
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("简历保存成功!")});
    EXPECT_TRUE(client.serverValue(u("SELECT self_evaluation FROM resume WHERE id = ?"), {id})
                    .toString()
                    .contains(u("对照原文核对过")));
    const KeptByASave again = keptByASave(client, id);
    EXPECT_EQ(imported.jsId, again.jsId);
    EXPECT_EQ(imported.resumeName, again.resumeName);
    EXPECT_EQ(imported.elements, again.elements);
    // The one text changed, and nothing else of the resume's own.
    QMap<QString, QString> expected = imported.topLevel;
    expected[u("selfEvaluation")] = again.topLevel.value(u("selfEvaluation"));
    EXPECT_EQ(expected, again.topLevel) << QStringList(again.topLevel.keys()).join(u(",")).toStdString();
}

// Changes typed in the import's editor are never dropped without a word:
// every road out (the records tab, another resume, back to the results,
// logging out or quitting) asks first; 取消 stays with the change, 不保存
// drops it, 保存 stores it and goes on. An untouched resume goes at once.
TEST_F(ResumeImportPage, LeavingTheEditorWithChangesAsksToSaveThemFirst)
{
    const QString first = sourceFile(u("欧阳锋.htm")), second = sourceFile(u("黄药师.htm"));
    ASSERT_TRUE(writeFile(first, html(u("<p>姓名：欧阳锋 性别：男</p><p>手机：13755550001</p>"
                                        "<p>邮箱：oyf@example.com</p><p>现居住地：北京</p>"))));
    ASSERT_TRUE(writeFile(second, html(u("<p>姓名：黄药师 性别：男</p><p>手机：13755550002</p>"
                                         "<p>邮箱：hys@example.com</p><p>现居住地：上海</p>"))));
    importIntoSpare({first, second});
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    const QString firstId = QString::fromStdString(object()->importedResumes.at(0).resumeVo.id);
    const QString secondId = QString::fromStdString(object()->importedResumes.at(1).resumeVo.id);
    ASSERT_TRUE(page->click(u("#list tr.row:nth-child(1) a.edit")));
    ASSERT_TRUE(onPage(6));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#resumes .item').length == 2")));
    const QString self = u("#secSelf [data-key=selfEvlation]");
    const QString question = u("简历已修改,是否保存?");
    const auto stored = [&](const QString& id) {
        return client.serverValue(u("SELECT coalesce(self_evaluation, '') FROM resume WHERE id = ?"), {id}).toString();
    };
    const auto backToEditor = [&] {
        ASSERT_TRUE(page->click(u("#tab0")));
        ASSERT_TRUE(onPage(6));
    };

    // Untouched: the records tab opens at once.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->click(u("#tab1")));
    ASSERT_TRUE(onPage(5));
    EXPECT_EQ(QStringList(), QuietDialogs::shownTexts());
    backToEditor();

    // The records tab: 取消 stays with the text typed, as a question asks.
    ASSERT_TRUE(page->type(self, u("西毒")));
    MsgBox::queueAnswer(2);
    ASSERT_TRUE(page->click(u("#tab1")));
    EXPECT_EQ(QStringList{question}, QuietDialogs::shownTexts());
    ASSERT_EQ(1, MsgBox::shownBoxes().size());
    EXPECT_EQ(int(MsgIconQuestion), MsgBox::shownBoxes().first().icon);
    EXPECT_EQ(int(Obj_TalentStock_ImportRsm::EditorPage), page->widget()->currentPage);
    EXPECT_EQ(u("西毒"), page->js(u("document.querySelector('%1').value").arg(self)).toString());
    // 不保存: gone, and nothing stored.
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(1);
    ASSERT_TRUE(page->click(u("#tab1")));
    ASSERT_TRUE(onPage(5));
    EXPECT_EQ(QStringList{question}, QuietDialogs::shownTexts());
    backToEditor();
    EXPECT_EQ(QString(), page->js(u("document.querySelector('%1').value").arg(self)).toString());
    EXPECT_EQ(QString(), stored(firstId));
    // 保存: stored, then the records tab; back, the text is there.
    ASSERT_TRUE(page->type(self, u("西毒欧阳")));
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(0);
    ASSERT_TRUE(page->click(u("#tab1")));
    ASSERT_TRUE(onPage(5));
    EXPECT_EQ((QStringList{question, u("简历保存成功!")}), QuietDialogs::shownTexts());
    EXPECT_EQ(u("西毒欧阳"), stored(firstId));
    backToEditor();
    EXPECT_EQ(u("西毒欧阳"), page->js(u("document.querySelector('%1').value").arg(self)).toString());

    // Another resume: 取消 keeps this one open and marked, 不保存 goes.
    ASSERT_TRUE(page->type(self, u("改了又改")));
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(2);
    ASSERT_TRUE(page->click(u("#resumes .item:nth-child(2)")));
    EXPECT_EQ(QStringList{question}, QuietDialogs::shownTexts());
    EXPECT_EQ(0, object()->currentResumeIndex);
    EXPECT_EQ(u("欧阳锋的简历"), page->text(u("#resumes .item.on")));
    EXPECT_EQ(u("改了又改"), page->js(u("document.querySelector('%1').value").arg(self)).toString());
    MsgBox::queueAnswer(1);
    ASSERT_TRUE(page->click(u("#resumes .item:nth-child(2)")));
    ASSERT_TRUE(waitUntil([&] { return object()->currentResumeIndex == 1; }));
    EXPECT_EQ(u("西毒欧阳"), stored(firstId));
    EXPECT_EQ("西毒欧阳", object()->importedResumes.at(0).resumeVo.selfEvaluation);

    // Back to the results: 保存 stores it first.
    ASSERT_TRUE(page->type(self, u("东邪")));
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(0);
    ASSERT_TRUE(page->click(u("#btnBack")));
    ASSERT_TRUE(onPage(4));
    EXPECT_EQ((QStringList{question, u("简历保存成功!")}), QuietDialogs::shownTexts());
    EXPECT_EQ(u("东邪"), stored(secondId));

    // Logging out or quitting asks the pages first (as the main window
    // does): 取消 keeps the client open; 保存 stores, then goes on.
    ASSERT_TRUE(page->click(u("#list tr.row:nth-child(1) a.edit")));
    ASSERT_TRUE(onPage(6));
    ASSERT_TRUE(page->waitFor(u("document.querySelector('%1').value == '西毒欧阳'").arg(self)));
    int wentOn = 0;
    const auto goOn = [&wentOn] { ++wentOn; };
    EXPECT_TRUE(AppContext::instance().pageObjectsMayLeave(goOn));
    ASSERT_TRUE(page->type(self, u("白驼山")));
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(2);
    EXPECT_FALSE(AppContext::instance().pageObjectsMayLeave(goOn));
    EXPECT_EQ(QStringList{question}, QuietDialogs::shownTexts());
    MsgBox::queueAnswer(0);
    EXPECT_FALSE(AppContext::instance().pageObjectsMayLeave(goOn));
    ASSERT_TRUE(waitUntil([&] { return wentOn == 1; }));
    EXPECT_EQ(u("白驼山"), stored(firstId));
    EXPECT_EQ((QStringList{question, question, u("简历保存成功!")}), QuietDialogs::shownTexts());
    EXPECT_TRUE(AppContext::instance().pageObjectsMayLeave(goOn));
    // 不保存 lets go at once.
    ASSERT_TRUE(page->type(self, u("不要了")));
    MsgBox::queueAnswer(1);
    EXPECT_TRUE(AppContext::instance().pageObjectsMayLeave(goOn));
    EXPECT_EQ(u("白驼山"), stored(firstId));
    EXPECT_EQ(1, wentOn);
}

// Imported resumes keep the names the platform gave them, whatever their
// files are called (a leading dot, dots of their own); a save with another
// name shows in the editor's list at once.
TEST_F(ResumeImportPage, ResumesKeepThePlatformsNamesAndTheListFollowsASave)
{
    const QString hidden = sourceFile(u(".端木青.htm")), dotted = sourceFile(u("上官云.2024.v2.htm"));
    ASSERT_TRUE(writeFile(hidden, html(u("<p>姓名：端木青 性别：女</p><p>手机：13711112222</p>"
                                         "<p>邮箱：dmq@example.com</p><p>现居住地：北京</p>"))));
    ASSERT_TRUE(writeFile(dotted, html(u("<p>姓名：上官云 性别：男</p><p>手机：13722223333</p>"
                                         "<p>邮箱：sgy@example.com</p><p>现居住地：上海</p>"))));
    importIntoSpare({hidden, dotted});
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    EXPECT_EQ(u("2"), page->text(u("#done")));
    ASSERT_TRUE(page->click(u("#list tr.row:nth-child(1) a.edit")));
    ASSERT_TRUE(onPage(6));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#resumes .item').length == 2")));
    EXPECT_EQ(page->texts(u("#resumes .item")), (QStringList{u("端木青的简历"), u("上官云的简历")}));
    const QString name = u("document.querySelector('#secBase [data-key=resumeName]').value");
    EXPECT_EQ(u("端木青的简历"), page->js(name).toString());

    ASSERT_TRUE(page->type(u("#secBase [data-key=resumeName]"), u("端木青（已核对）")));
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("简历保存成功!")});
    EXPECT_EQ(page->texts(u("#resumes .item")), (QStringList{u("端木青（已核对）"), u("上官云的简历")}));
    EXPECT_EQ(u("端木青（已核对）"), page->text(u("#resumes .item.on")));
    ASSERT_TRUE(page->click(u("#resumes .item:nth-child(2)")));
    ASSERT_TRUE(page->waitFor(name + u(" == '上官云的简历'")));
}

// Every resume of the pool walked through the import's editor and left as
// it was keeps every field (the wishes get new ids, as any save of them
// gives), work years the list does not name (6, 11) among them.
TEST_F(ResumeImportPage, EverySeededResumeWalkedThroughTheEditorKeepsEveryField)
{
    const QStringList ids = client.serverColumn(u("SELECT c.resume_id FROM catalog_resume c JOIN resume r ON "
                                                  "r.id = c.resume_id WHERE c.owner_id = r.owner_id AND "
                                                  "c.owner_id = 'h0000000-0000-4000-8000-000000000001' AND "
                                                  "c.del_flag = '0' GROUP BY c.resume_id ORDER BY c.resume_id"));
    ASSERT_GT(ids.size(), 30);
    QVector<ImportResumeResultRecord> before;
    for (const QString& id : ids) {
        ImportResumeResultRecord entry;
        ASSERT_EQ(0, client.center()->getResumeDetail(id, QString(), QString(), QString(), {}, entry.resumeVo));
        entry.importState = true;
        before << entry;
    }
    object()->importedResumes = before;
    object()->editResume(u("1"));
    ASSERT_TRUE(onPage(6));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#resumes .item').length == %1").arg(ids.size())));
    for (int i = 1; i < ids.size(); ++i) {
        ASSERT_TRUE(page->click(u("#resumes .item:nth-child(%1)").arg(i + 1)));
        ASSERT_TRUE(waitUntil([&] { return object()->currentResumeIndex == i; })) << i;
    }
    // Back to the results keeps the edits of the one shown.
    ASSERT_TRUE(page->click(u("#btnBack")));
    ASSERT_TRUE(onPage(4));
    const QVector<ImportResumeResultRecord>& after = object()->importedResumes;
    ASSERT_EQ(ids.size(), after.size());
    for (int i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids.at(i).toStdString());
        const ResumeRecord expected = asEditorsKeepIt(before.at(i).resumeVo, [&](const std::string& school) {
            return client.center()->getCodeName(CodeSchool, u(school.c_str())).toStdString();
        });
        EXPECT_EQ(std::vector<std::string>(), ResumeFields::differences(expected, after.at(i).resumeVo, false));
    }
}

TEST_F(ResumeImportPage, AFailedFileIsListedInTheEditorWithItsReasonAndIsNoResume)
{
    QByteArray noise(2000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    const QString garbage = sourceFile(u("garbage.docx"));
    const QString lei = sourceFile(u("李雷.htm"));
    ASSERT_TRUE(writeFile(garbage, noise));
    ASSERT_TRUE(writeFile(lei, html(u("<p>姓名：李雷 性别：男</p><p>手机：13911112222</p>"))));
    importIntoSpare({garbage, lei});
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    // The server reads the files in name order: the failed one first.
    ASSERT_TRUE(page->click(u("#btnEdit")));
    ASSERT_TRUE(onPage(6));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#resumes .item').length == 2")));
    EXPECT_EQ(u("李雷的简历"), page->text(u("#resumes .item.on")));
    EXPECT_EQ(page->texts(u("#resumes .item.failed div")),
              (QStringList{u("garbage.docx"), u("导入失败：文件无法转换(已损坏或不是有效的文档)")}));
    ASSERT_TRUE(page->waitFor(u("document.querySelector('#secBase [data-key=jsName]').value == '李雷'")));

    // Clicking the failed file opens nothing, from the page or by its id.
    ASSERT_TRUE(page->click(u("#resumes .item.failed")));
    const QString failedId = QString::fromStdString(object()->importedResumes.at(0).resumeVo.id);
    object()->selectResume(failedId);
    EXPECT_EQ(1, object()->currentResumeIndex);
    EXPECT_EQ(u("李雷的简历"), page->text(u("#resumes .item.on")));
    EXPECT_EQ(u("李雷"), page->js(u("document.querySelector('#secBase [data-key=jsName]').value")).toString());
    // The failed row of the results opens the resume that exists.
    object()->currentResumeIndex = -1;
    object()->editResume(u("1"));
    EXPECT_EQ(1, object()->currentResumeIndex);
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty()) << QuietDialogs::shownTexts().join(u("|")).toStdString();

    // The import records give the reason whole, not cut off.
    ASSERT_TRUE(page->click(u("#tab1")));
    ASSERT_TRUE(onPage(5));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    EXPECT_TRUE(page->texts(u("#list tr.row td:nth-child(5)")).contains(u("文件无法转换(已损坏或不是有效的文档)")));
    EXPECT_TRUE(page->js(u("(function () { var cells = document.querySelectorAll('#list tr.row td:nth-child(5)');"
                           "  for (var i = 0; i < cells.length; i++)"
                           "    if (cells[i].scrollWidth > cells[i].clientWidth) return false;"
                           "  return true; })()"))
                    .toBool());
}

TEST_F(ResumeImportPage, FailureRecordsAreSearchedAndTheirFilesOpened)
{
    OpenedUrls opened;
    ASSERT_TRUE(page->click(u("#tab1")));
    ASSERT_TRUE(onPage(5));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 6")));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(u("全部"), page->texts(u("#status option")).value(0));
    const auto column = [&](int n) { return page->texts(u("#list tr.row td:nth-child(%1)").arg(n)); };
    // Newest first; the names as written, the sizes as numbers, the reasons
    // by the code list where it has them.
    EXPECT_EQ(u("/home/hr/简历/未命名 <1>.doc"), column(2).value(0));
    EXPECT_EQ(u("2048.5 KB"), column(3).value(2));
    EXPECT_EQ(column(5), (QStringList{u("文件已损坏"), u("简历已存在"), u("压缩包内无简历"), u("上传失败"),
                                      u("简历已存在"), u("无法识别的简历格式")}));
    EXPECT_EQ(0, page->count(u("#list b, #list img, #list script")));

    // A range the wrong way round is refused and changes nothing.
    ASSERT_TRUE(page->type(u("#from"), u("2024-03-10")));
    ASSERT_TRUE(page->type(u("#to"), u("2024-03-01")));
    ASSERT_TRUE(page->click(u("#btnSearch")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("日期范围设置有误!")});
    EXPECT_TRUE(object()->searchStartTime.isEmpty());
    // One end alone, a name, a status: each narrows.
    ASSERT_TRUE(page->type(u("#to"), QString()));
    ASSERT_TRUE(page->click(u("#btnSearch")));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(2, page->count(u("#list tr.row")));
    EXPECT_EQ(u("2024-03-10"), object()->searchStartTime);
    ASSERT_TRUE(page->type(u("#from"), QString()));
    ASSERT_TRUE(page->choose(u("#status"), u("3")));
    ASSERT_TRUE(page->click(u("#btnSearch")));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(2, page->count(u("#list tr.row")));
    EXPECT_EQ(u("3"), object()->searchStatus);
    ASSERT_TRUE(page->choose(u("#status"), u("-1")));
    ASSERT_TRUE(page->type(u("#name"), u("韩勇")));
    ASSERT_TRUE(page->click(u("#btnSearch")));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_EQ(1, page->count(u("#list tr.row")));
    EXPECT_TRUE(object()->searchStatus.isEmpty());

    // Its local file is gone and the file server has none: refused.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->clickAndWait(u("#list tr.row a.open")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("文件下载失败!")});
    EXPECT_TRUE(opened.paths.isEmpty());
    // Once the file server has it, it is fetched and opened.
    ASSERT_TRUE(writeFile(files.uploadsOf() + u("/import/2024-3-6(8-15-0-3)/韩勇.doc"), "doc"));
    ASSERT_TRUE(page->clickAndWait(u("#list tr.row a.open")));
    ASSERT_EQ(1, opened.paths.size());
    EXPECT_EQ(client.appDir().filePath(u("downloads/rsm/韩勇.doc")), opened.paths.at(0));
    // A record of a file this client imported, still there, opens that file.
    const QString local = sourceFile(u("本地.htm"));
    ASSERT_EQ(0, client.center()->setPersonalConfig(importedFileKey(u("/import/x/本地.htm")), local));
    ASSERT_TRUE(writeFile(local, html(u("<p>本地</p>"))));
    ASSERT_TRUE(client.serverExec(
        u("INSERT INTO import_failure (id, hr_id, file, file_size, import_time, local_file, reason, status) "
          "VALUES ('ff-local', 'h0000000-0000-4000-8000-000000000001', '/import/x/本地.htm', 1, "
          "'2024-04-01 08:00:00', ?, '0', '1')"),
        {local}));
    ASSERT_TRUE(page->type(u("#name"), u("本地")));
    ASSERT_TRUE(page->click(u("#btnSearch")));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(u("成功"), column(5).value(0));
    ASSERT_TRUE(page->click(u("#list tr.row a.open")));
    EXPECT_EQ(local, opened.paths.value(1));

    // Back to where the recruiter came from.
    ASSERT_TRUE(page->click(u("#tab0")));
    ASSERT_TRUE(onPage(0));
}

// Every row of a run is an import record, filed under the status it
// shows: searching by a status lists the records of that status and only
// those (the seeded records with this run's).
TEST_F(ResumeImportPage, ImportRecordsAreFoundUnderTheStatusTheyShow)
{
    const QString good = sourceFile(u("孔明.htm"));
    ASSERT_TRUE(writeFile(good, html(u("<p>姓名：孔明 性别：男 手机：13500003333</p>"))));
    importIntoSpare({good, sourceFile(u("已删除.doc"))});
    ASSERT_TRUE(page->click(u("#tab1")));
    ASSERT_TRUE(onPage(5));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 8")));
    ASSERT_TRUE(page->waitIdle());
    const struct
    {
        const char* status;
        QStringList files;
        QStringList shown;
    } cases[] = {
        {"1", {good}, {u("导入成功")}},
        {"12", {sourceFile(u("已删除.doc")), u("/home/hr/简历/销售/韩勇.doc")}, {u("上传失败"), u("上传失败")}},
        {"3",
         {u("/home/hr/简历/2024届/曹雨.pdf"), u("/home/hr/简历/测试/褚杰_测试(1).doc")},
         {u("简历已存在"), u("简历已存在")}},
        {"2",
         {u("/home/hr/简历/未命名 <1>.doc"), u("/home/hr/下载/简历汇总.zip"), u("/home/hr/简历/测试/扫描件.jpg")},
         {u("文件已损坏"), u("压缩包内无简历"), u("无法识别的简历格式")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        ASSERT_TRUE(page->choose(u("#status"), u(c.status)));
        ASSERT_TRUE(page->click(u("#btnSearch")));
        ASSERT_TRUE(page->waitIdle());
        EXPECT_EQ(c.files, page->texts(u("#list tr.row td:nth-child(2)")));
        EXPECT_EQ(c.shown, page->texts(u("#list tr.row td:nth-child(5)")));
    }
}

// The records opened again after another import list that import too.
TEST_F(ResumeImportPage, TheRecordsOpenedAgainShowTheLaterImport)
{
    const QString first = sourceFile(u("孔明.htm"));
    const QString second = sourceFile(u("周瑜.htm"));
    ASSERT_TRUE(writeFile(first, html(u("<p>姓名：孔明 性别：男 手机：13500003333</p>"))));
    ASSERT_TRUE(writeFile(second, html(u("<p>姓名：周瑜 性别：男 手机：13500004444</p>"))));
    importIntoSpare({first});
    ASSERT_TRUE(page->click(u("#tab1")));
    ASSERT_TRUE(onPage(5));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    ASSERT_TRUE(page->waitIdle());
    const int before = page->texts(u("#list tr.row td:nth-child(2)")).size();
    EXPECT_TRUE(page->texts(u("#list tr.row td:nth-child(2)")).contains(first));
    ASSERT_TRUE(page->click(u("#tab0")));
    ASSERT_TRUE(onPage(4));
    ASSERT_TRUE(page->click(u("#btnNext")));
    ASSERT_TRUE(onPage(0));
    importIntoSpare({second});
    ASSERT_TRUE(page->click(u("#tab1")));
    ASSERT_TRUE(onPage(5));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == %1").arg(before + 1)))
        << page->texts(u("#list tr.row td:nth-child(2)")).join(u("|")).toStdString();
    EXPECT_TRUE(page->texts(u("#list tr.row td:nth-child(2)")).contains(second));
}

// Beside each imported resume stands its own file, also when another
// chosen file's name holds its name (小张伟.htm holds 张伟.htm).
TEST_F(ResumeImportPage, EachResumeIsPreviewedBesideItsOwnFile)
{
    const QString zhang = sourceFile(u("张伟.htm"));
    const QString xiao = sourceFile(u("小张伟.htm"));
    ASSERT_TRUE(writeFile(zhang, html(u("<p>姓名：张伟 性别：男 手机：13500007777</p>"))));
    ASSERT_TRUE(writeFile(xiao, html(u("<p>姓名：张小伟 性别：男 手机：13500008888</p>"))));
    importIntoSpare({zhang, xiao});
    ASSERT_EQ(u("2"), page->text(u("#done")));
    for (const QString& file : {xiao, zhang}) {
        SCOPED_TRACE(file.toStdString());
        int row = 0;
        for (int i = 0; i < object()->importResults.size(); ++i)
            row = object()->importResults.at(i).localFile == file.toStdString() ? i + 1 : row;
        ASSERT_TRUE(onPage(4));
        ASSERT_TRUE(page->click(u("#list tr.row:nth-child(%1) a.edit").arg(row)));
        ASSERT_TRUE(onPage(6));
        QString handed;
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dialog) {
            if (auto* editor = qobject_cast<Obj_RsmEdit*>(dialog->pageObject()))
                handed = editor->sourcePath;
            dialog->done(0);
        });
        ASSERT_TRUE(page->click(u("#btnPreview")));
        EXPECT_TRUE(handed == file || handed == u("../temp/") + QFileInfo(file).fileName()) << handed.toStdString();
        ASSERT_TRUE(page->click(u("#btnBack")));
    }
}

// A file imported here leads from its import record to its resume: 编辑
// opens the resume editor beside its source and saves into the resume's
// own pool entry. Records of files that became no resume, and of a resume
// deleted from the pool since, offer none.
TEST_F(ResumeImportPage, AnImportedResumeIsCorrectedFromItsImportRecord)
{
    const QString file = sourceFile(u("欧阳青.htm"));
    ASSERT_TRUE(writeFile(file, html(u("<p>姓名：欧阳青 性别：女</p><p>手机：13600007771</p>"))));
    ASSERT_NO_FATAL_FAILURE(importIntoSpare({file}));
    const QString resumeId = client
                                 .localValue(u("SELECT r.id FROM JS_Resume r JOIN JS_Job_Seeker j ON j.id = r.js_id "
                                               "WHERE j.name = '欧阳青'"))
                                 .toString();
    ASSERT_FALSE(resumeId.isEmpty());
    const auto entries = [&] {
        return client.localColumn(u("SELECT id || '|' || tc_id || '|' || ir_id || '|' || del_flag "
                                    "FROM HR_Talent_Pool_Resume WHERE res_id = ?"),
                                  {resumeId});
    };
    const QStringList entry = entries();
    ASSERT_EQ(1, entry.size());
    ASSERT_TRUE(page->click(u("#btnRecords")));
    ASSERT_TRUE(onPage(5));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 7")));
    ASSERT_TRUE(page->waitIdle());
    // Only the new record's file became a resume.
    ASSERT_EQ(1, page->count(u("#list tr.row a.edit")));
    EXPECT_EQ(file, page->text(u("#list tr.row:nth-child(1) td:nth-child(2)")));
    EXPECT_EQ(1, page->count(u("#list tr.row:nth-child(1) a.edit")));

    const int before = QuietDialogs::shownTexts().size();
    bool edited = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dialog) {
        auto* editor = qobject_cast<Obj_RsmEdit*>(dialog->pageObject());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(u("rsmEditPreview"), dialog->widget()->viewKey);
        EXPECT_EQ("欧阳青", editor->resume.jobSeekerVo.name);
        EXPECT_TRUE(QFileInfo(editor->sourcePath).isFile()) << editor->sourcePath.toStdString();
        EXPECT_EQ(entry.first(), u("%1|%2|%3|0").arg(editor->tprId, editor->tcId, editor->irId));
        EXPECT_FALSE(editor->irId.isEmpty());
        editor->resume.selfEvaluation = "从导入记录改过。";
        editor->saveResume();
        edited = true;
    });
    ASSERT_TRUE(page->clickAndWait(u("#list tr.row:nth-child(1) a.edit")));
    ASSERT_TRUE(edited);
    EXPECT_EQ(QStringList{u("简历保存成功!")}, QuietDialogs::shownTexts().mid(before));
    EXPECT_EQ(u("从导入记录改过。"),
              client.serverValue(u("SELECT self_evaluation FROM resume WHERE id = ?"), {resumeId}).toString());
    EXPECT_EQ(u("从导入记录改过。"),
              client.localValue(u("SELECT self_evaluation FROM JS_Resume WHERE id = ?"), {resumeId}).toString());
    EXPECT_EQ(entry, entries());

    // Deleted from the pool: the record opens its file still, and edits
    // nothing.
    ResumeRecord gone;
    gone.id = resumeId.toStdString();
    ASSERT_EQ(0, client.center()->deleteTalentPoolResumes({gone}));
    ASSERT_TRUE(page->click(u("#btnSearch")));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_EQ(7, page->count(u("#list tr.row")));
    EXPECT_EQ(0, page->count(u("#list tr.row a.edit")));
    EXPECT_EQ(7, page->count(u("#list tr.row a.open")));
}

TEST_F(ResumeImportPage, AFileIsUploadedAsChosenEvenWithBackslashesInItsName)
{
    // On this system a backslash is part of a name, not a way up the tree.
    const QString tricky = sourceFile(u("x\\..\\..\\..\\..\\..\\etc\\hostname.htm"));
    const QByteArray mine = html(u("<p>姓名：斜杠 性别：男 手机：13500001111</p>"));
    ASSERT_TRUE(writeFile(tricky, mine));
    importIntoSpare({tricky});

    QStringList uploaded;
    QDirIterator it(files.uploadsOf() + u("/import"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        uploaded << it.next();
    ASSERT_EQ(1, uploaded.size());
    EXPECT_EQ(u("x_.._.._.._.._.._etc_hostname.htm"), QFileInfo(uploaded.at(0)).fileName());
    QFile arrived(uploaded.at(0));
    ASSERT_TRUE(arrived.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine, arrived.readAll());
    EXPECT_EQ(page->texts(u("#list tr.row td:nth-child(2)")), QStringList{tricky});
    EXPECT_EQ(u("1"), page->text(u("#done")));
}

TEST_F(ResumeImportPage, APoolOpenedBeforeAnImportListsItsResumesWhenShownAgain)
{
    // The pool's first page is full: nothing about its rows says it is old.
    PageView pool(u("talentStock"));
    ASSERT_TRUE(pool.waitLoaded());
    ASSERT_TRUE(pool.waitFor(u("document.querySelectorAll('#list tr.row').length == 10")));
    ASSERT_TRUE(pool.waitIdle());
    const int before = pool.text(u("#pager .total")).remove(u("共 ")).remove(u(" 条")).toInt();
    ASSERT_GT(before, 10);

    const QString file = sourceFile(u("新人.htm"));
    ASSERT_TRUE(writeFile(file, html(u("<p>姓名：新人 性别：女 手机：13500002222</p>"))));
    importIntoSpare({file});
    ASSERT_EQ(u("1"), page->text(u("#done")));

    pool.showPage(0);
    ASSERT_TRUE(pool.waitIdle());
    EXPECT_EQ(u("共 %1 条").arg(before + 1), pool.text(u("#pager .total")));
}

// The client's own disk full while the platform takes a resume: the run
// counts it (the platform has it), and its row says that this machine could
// not keep it for lack of space, never that it was deleted.
TEST_F(ResumeImportPage, AResumeTheLocalStoreCannotKeepIsSaidToBeOnThePlatformNotDeleted)
{
    QTemporaryDir place;
    ASSERT_TRUE(place.isValid());
    FullDisk disk(place.filePath(u("small")));
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString file = sourceFile(u("周文静.htm"));
    ASSERT_TRUE(writeFile(file, html(u("<p>姓名：周文静 性别：女 手机：13500003333 邮箱：zwj@example.com</p>"))));
    // The client's store on the small disk, which then fills up.
    LocalDbOpt& store = client.center()->localDb();
    const QString moved = place.filePath(u("small/qk_db_local.db"));
    ASSERT_TRUE(store.closeConnection());
    ASSERT_TRUE(QFile::copy(client.appDir().filePath(u("qk_db_local.db")), moved));
    ASSERT_TRUE(store.openFile(moved));
    disk.fill();

    importIntoSpare({file});
    EXPECT_EQ(u("1"), page->text(u("#done")));
    const QString id = QString::fromStdString(object()->importedResumes.at(0).resumeVo.id);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(1,
              client.serverValue(u("SELECT count(*) FROM catalog_resume WHERE resume_id = ? AND del_flag = '0'"), {id})
                  .toInt());
    EXPECT_FALSE(client.center()->inLocalTalentPool(id));
    EXPECT_NE(u("已删除"), page->text(u("#list tr.row td:nth-child(3)")));
    const QString said = page->text(u("#list tr.row td:nth-child(4)"));
    EXPECT_TRUE(said.contains(u("已导入平台的人才库"))) << said.toStdString();
    EXPECT_TRUE(said.contains(u("磁盘空间不足"))) << said.toStdString();
    EXPECT_FALSE(said.contains(u("删除"))) << said.toStdString();
    // Shown again, it still does not read as deleted.
    page->showPage(4);
    ASSERT_TRUE(page->waitIdle());
    EXPECT_NE(u("已删除"), page->text(u("#list tr.row td:nth-child(3)")));
    disk.emptied();
}

TEST_F(ResumeImportPage, AResumeDeletedFromThePoolAfterItsImportIsNotSavedBackIntoIt)
{
    const QString file = sourceFile(u("周文静.htm"));
    ASSERT_TRUE(writeFile(file, html(u("<p>姓名：周文静 性别：女 手机：13500003333 邮箱：zwj@example.com</p>"))));
    importIntoSpare({file});
    ASSERT_EQ(u("1"), page->text(u("#done")));
    const ResumeRecord imported = object()->importedResumes.at(0).resumeVo;
    const QString id = QString::fromStdString(imported.id);
    ASSERT_FALSE(id.isEmpty());

    // Deleted in the pool, as its 删除 does.
    ASSERT_EQ(0, client.center()->deleteTalentPoolResumes({imported}));
    const QString live = u("SELECT count(*) FROM catalog_resume WHERE resume_id = ? AND del_flag = '0'");
    ASSERT_EQ(0, client.serverValue(live, {id}).toInt());

    // Back on the import's result: the row says so and offers no editing.
    page->showPage(4);
    ASSERT_TRUE(page->waitFor(u("document.querySelector('#list tr.row td:nth-child(3)').textContent == '已删除'")));
    EXPECT_EQ(u("已从人才库删除"), page->text(u("#list tr.row td:nth-child(4)")));
    EXPECT_EQ(0, page->count(u("#list tr.row a.edit")));
    EXPECT_FALSE(page->visible(u("#btnEdit")));

    // The editor still open on it refuses to save, and so does the platform.
    object()->currentResumeIndex = 0;
    object()->saveResume();
    EXPECT_EQ(u("该简历已从人才库删除,不能保存!"), QuietDialogs::shownTexts().last());
    ResumeRecord again = imported;
    QString message;
    EXPECT_NE(0, client.center()->saveResumeByImport(u(kSpare), QString(),
                                                     QString::fromStdString(object()->importedResumes.at(0).tprId),
                                                     QString::fromStdString(object()->importJob.irId), message, again));
    EXPECT_EQ(u("该简历已从人才库删除,不能保存!"), message);
    EXPECT_EQ(0, client.serverValue(live, {id}).toInt());
    EXPECT_FALSE(client.center()->inLocalTalentPool(id));
}

TEST_F(ResumeImportPage, ImportRecordsOpenOnlyThisClientsFilesAndOnlyDocuments)
{
    OpenedUrls opened;
    const QString hrId = u("h0000000-0000-4000-8000-000000000001");
    const auto record = [&](const QString& id, const QString& file, const QString& localFile) {
        return client.serverExec(
            u("INSERT INTO import_failure (id, hr_id, file, file_size, import_time, local_file, reason, status) "
              "VALUES (?, ?, ?, 1, '2024-05-01 08:00:00', ?, '0', '1')"),
            {id, hrId, file, localFile});
    };
    const auto openRecord = [&](const QString& name) {
        MsgBox::clearShownBoxes();
        if (!page->type(u("#name"), name) || !page->click(u("#btnSearch")) || !page->waitIdle())
            return false;
        return page->count(u("#list tr.row")) == 1 && page->clickAndWait(u("#list tr.row a.open"));
    };
    ASSERT_TRUE(page->click(u("#tab1")));
    ASSERT_TRUE(onPage(5));
    ASSERT_TRUE(page->waitIdle());

    // The server names a launcher on this disk: it is not this client's
    // import, so only the server's file is fetched, and there is none.
    const QString launcher = sourceFile(u("启动器.desktop"));
    ASSERT_TRUE(writeFile(launcher, "[Desktop Entry]\nType=Application\nExec=touch /tmp/owned\n"));
    ASSERT_TRUE(record(u("r-launcher"), u("/import/x/启动器.htm"), launcher));
    ASSERT_TRUE(openRecord(u("启动器")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("文件下载失败!")});
    // A document of another's disk named by the server is not opened either.
    const QString elsewhere = sourceFile(u("别处.htm"));
    ASSERT_TRUE(writeFile(elsewhere, html(u("<p>别处</p>"))));
    ASSERT_TRUE(record(u("r-elsewhere"), u("/import/x/别处.htm"), elsewhere));
    ASSERT_TRUE(openRecord(u("别处")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("文件下载失败!")});

    // A launcher or a script fetched from the file server is not opened.
    ASSERT_TRUE(writeFile(files.uploadsOf() + u("/import/x/下载.desktop"), "[Desktop Entry]\nExec=true\n"));
    ASSERT_TRUE(record(u("r-fetched"), u("/import/x/下载.desktop"), QString()));
    ASSERT_TRUE(openRecord(u("下载")));
    EXPECT_EQ(QuietDialogs::shownTexts(),
              QStringList{u(
                  "只能打开文档文件(doc、docx、htm、html、mht、mhtml、pdf、rtf、txt、wps、zip、rar),此文件不能打开!")});

    // This client's own import: a document opens, a program does not, even
    // with a document's name.
    const QString mine = sourceFile(u("自己.htm"));
    ASSERT_TRUE(writeFile(mine, html(u("<p>自己</p>"))));
    ASSERT_TRUE(record(u("r-mine"), u("/import/y/自己.htm"), u("/etc/passwd")));
    ASSERT_EQ(0, client.center()->setPersonalConfig(importedFileKey(u("/import/y/自己.htm")), mine));
    ASSERT_TRUE(openRecord(u("自己")));
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());
    EXPECT_EQ(opened.paths, QStringList{mine});
    QFile program(mine);
    ASSERT_TRUE(program.setPermissions(program.permissions() | QFile::ExeUser));
    ASSERT_TRUE(openRecord(u("自己")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("此文件是可执行的程序,不能打开!")});
    EXPECT_EQ(opened.paths, QStringList{mine});
}

TEST_F(ResumeImportPage, RefusedChoicesAndFailedCallsLeaveThePageUsable)
{
    // The settings of the automatic import open from here.
    QString opened;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dialog) {
        opened = dialog->widget()->viewKey;
        dialog->done(0);
    });
    ASSERT_TRUE(page->click(u("#btnAutoImport")));
    EXPECT_EQ(u("autoImportSet"), opened);

    // Offline there is no import.
    client.center()->setLoginMode(LoginModeOffline);
    ASSERT_TRUE(page->click(node(kSpare)));
    ASSERT_TRUE(page->click(u("#btnNext")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("离线模式无法使用简历导入功能!")});
    EXPECT_EQ(0, page->widget()->currentPage);
    client.center()->setLoginMode(LoginModeOnline);
    ASSERT_TRUE(page->click(u("#btnNext")));
    ASSERT_TRUE(onPage(1));

    // A cancelled chooser changes nothing.
    FileChooser::queueAnswer({});
    ASSERT_TRUE(page->click(u("#btnChoose")));
    EXPECT_EQ(1, page->widget()->currentPage);
    EXPECT_TRUE(object()->selectedFiles.isEmpty());

    // 256 files are taken; a choice that would make 257 is refused whole,
    // though its one file is already in the list.
    QStringList many;
    for (int i = 0; i < 256; ++i)
        many << sourceFile(u("r%1.doc").arg(i, 3, 10, QLatin1Char('0')));
    FileChooser::queueAnswer(many);
    ASSERT_TRUE(page->click(u("#btnChoose")));
    ASSERT_TRUE(onPage(2));
    EXPECT_EQ(u("256"), page->text(u("#count")));
    ASSERT_TRUE(page->click(u("#btnMore")));
    ASSERT_TRUE(onPage(1));
    MsgBox::clearShownBoxes();
    FileChooser::queueAnswer({many.first()});
    ASSERT_TRUE(page->click(u("#btnChoose")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("至多只能选择256份简历!")});
    EXPECT_EQ(1, page->widget()->currentPage);
    EXPECT_EQ(256, object()->selectedFiles.size());
    object()->selectedFiles.clear();

    // 10240 KB is the largest file taken.
    const QString largest = sourceFile(u("largest.doc")), tooLarge = sourceFile(u("too large.doc"));
    for (const auto& f : {qMakePair(largest, 10486783), qMakePair(tooLarge, 10486784)}) {
        QFile file(f.first);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(f.second));
    }
    MsgBox::clearShownBoxes();
    FileChooser::queueAnswer({tooLarge, largest});
    ASSERT_TRUE(page->click(u("#btnChoose")));
    ASSERT_TRUE(onPage(2));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("您选择的文件超过10M,已忽略。\n  too large.doc")});
    EXPECT_EQ(page->texts(u("#list tr.row td:nth-child(3)")), QStringList{u("10241 KB")});
    EXPECT_EQ(u("10241 KB"), page->text(u("#size")));
    // Sizes read as the import records show them: a small file in bytes,
    // never "0 KB", and the total of a part of a KB with its fraction.
    const QString small = sourceFile(u("small.htm"));
    ASSERT_TRUE(writeFile(small, QByteArray(300, 'x')));
    FileChooser::queueAnswer({small});
    ASSERT_TRUE(page->click(u("#btnMore")));
    ASSERT_TRUE(onPage(1));
    ASSERT_TRUE(page->click(u("#btnChoose")));
    ASSERT_TRUE(onPage(2));
    EXPECT_EQ(page->texts(u("#list tr.row td:nth-child(3)")), (QStringList{u("10241 KB"), u("300 B")}));
    EXPECT_EQ(u("10241.29 KB"), page->text(u("#size")));
    object()->selectedFiles.remove(small);
    // Removed again: nothing to import.
    ASSERT_TRUE(page->click(u("#list tr.row a.del")));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 0")));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->click(u("#btnNext")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("请选择需要导入的简历!")});
    EXPECT_EQ(2, page->widget()->currentPage);

    // The server goes away after the upload: the run ends without results
    // and the page goes on.
    ASSERT_TRUE(page->click(u("#btnMore")));
    ASSERT_TRUE(onPage(1));
    const QStringList resumes = makeResumes();
    FileChooser::queueAnswer({resumes.at(0)});
    ASSERT_TRUE(page->click(u("#btnChoose")));
    ASSERT_TRUE(onPage(2));
    client.stopServer();
    ASSERT_TRUE(page->click(u("#btnNext")));
    ASSERT_TRUE(onPage(4, 120000));
    // The file sent is counted, a failure that says the answer is missing.
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 1")));
    EXPECT_EQ(u("1"), page->text(u("#count")));
    EXPECT_EQ(u("1"), page->text(u("#failed")));
    EXPECT_TRUE(page->text(u("#list tr.row td:nth-child(4)")).startsWith(u("没有收到服务器的导入结果")))
        << page->text(u("#list tr.row td:nth-child(4)")).toStdString();
    EXPECT_TRUE(object()->importedResumes.isEmpty());
    ASSERT_TRUE(page->click(u("#btnNext")));
    ASSERT_TRUE(onPage(0));
}

TEST_F(ResumeImportPage, EveryChosenFileIsCountedAndUnreadableFilesSayWhy)
{
    // A word-processor resume with its sections, as recruiters get them.
    const QString doc = sourceFile(u("周文静.docx"));
    ASSERT_TRUE(QFile::copy(wordDocument("zhou-wenjing"), doc));
    // Random bytes under a document's name, a page whose name starts with a
    // dot, and a PDF typed into the chooser.
    QByteArray noise(2000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    const QString garbage = sourceFile(u("garbage.docx"));
    const QString dotted = sourceFile(u(".孙悟.htm"));
    const QString pdf = sourceFile(u("cv.pdf"));
    ASSERT_TRUE(writeFile(garbage, noise));
    ASSERT_TRUE(writeFile(dotted, html(u("<p>姓名：孙悟 手机：13500005555</p>"))));
    ASSERT_TRUE(writeFile(pdf, "%PDF-1.4\n"));

    ASSERT_NO_FATAL_FAILURE(chooseForSpare({doc, garbage, dotted, pdf}));
    ASSERT_EQ(1, QuietDialogs::shownTexts().size());
    EXPECT_TRUE(QuietDialogs::shownTexts().first().endsWith(u("以下文件未导入:\n  cv.pdf")))
        << QuietDialogs::shownTexts().first().toStdString();
    EXPECT_EQ(u("3"), page->text(u("#count")));

    ASSERT_TRUE(page->click(u("#btnNext")));
    ASSERT_TRUE(onPage(4, 240000));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 3")));
    EXPECT_EQ(u("3"), page->text(u("#count")));
    EXPECT_EQ(u("2"), page->text(u("#done")));
    EXPECT_EQ(u("1"), page->text(u("#failed")));
    QMap<QString, QStringList> rows;
    for (int i = 1; i <= 3; ++i) {
        const QStringList cells = page->texts(u("#list tr.row:nth-child(%1) td").arg(i));
        rows.insert(QFileInfo(cells.value(1)).fileName(), cells.mid(2, 2));
    }
    EXPECT_EQ(rows.value(u("garbage.docx")), (QStringList{u("失败"), u("文件无法转换(已损坏或不是有效的文档)")}));
    EXPECT_EQ(rows.value(u(".孙悟.htm")).value(0), u("成功"));
    EXPECT_EQ(rows.value(u("周文静.docx")).value(0), u("成功"));
    // Nothing was made of the unreadable file.
    EXPECT_EQ(0, client.serverValue(u("SELECT COUNT(*) FROM resume WHERE name LIKE 'garbage%'")).toInt());

    // The document's sections and current address reach the resume.
    const ImportResumeResultRecord* zhou = nullptr;
    for (const ImportResumeResultRecord& r : object()->importedResumes) {
        if (r.resumeVo.jobSeekerVo.name == "周文静")
            zhou = &r;
    }
    ASSERT_NE(nullptr, zhou);
    const ResumeRecord& vo = zhou->resumeVo;
    ASSERT_EQ(1u, vo.workExperiences.size());
    EXPECT_EQ("华东某贸易公司", vo.workExperiences[0].companyName);
    EXPECT_EQ("销售经理", vo.workExperiences[0].position);
    ASSERT_EQ(1u, vo.educationalExperiences.size());
    EXPECT_EQ("复旦大学", vo.educationalExperiences[0].schoolName);
    ASSERT_EQ(1u, vo.projectExperiences.size());
    EXPECT_EQ("渠道数字化", vo.projectExperiences[0].projectName);
    EXPECT_EQ("110108", vo.jobSeekerVo.nowAddress);
}

TEST_F(ResumeImportPage, ClosingThePageDuringTheRunEndsTheRunFirst)
{
    const QStringList resumes = makeResumes();
    ASSERT_NO_FATAL_FAILURE(chooseForSpare(resumes));
    QPointer<Obj_TalentStock_ImportRsm> running = object();
    ASSERT_TRUE(page->click(u("#btnNext")));
    ASSERT_TRUE(waitUntil([&] { return running && running->isRunning(); }));
    page.reset(); // the tab closes
    EXPECT_TRUE(running.isNull());
    EXPECT_EQ(nullptr, AppContext::instance().registeredPageObject(u("rsmImport")));

    // Opened again: a new import from the start.
    page.reset(new PageView(u("rsmImport")));
    ASSERT_TRUE(page->waitLoaded());
    EXPECT_NE(nullptr, object());
    EXPECT_TRUE(object()->selectedFiles.isEmpty());
}

// A save whose answer is lost after the platform stored it: asked again
// (the resume is known by its id, so it is the same record written over),
// reported saved; with no answer at all, the outcome is said to be unknown.
TEST_F(ResumeImportPage, ASaveWhoseAnswerIsLostIsCheckedBeforeItIsCalledFailed)
{
    const QString file = sourceFile(u("岳灵珊.html"));
    ASSERT_TRUE(writeFile(file, html(u("<p>姓名：岳灵珊 性别：女</p><p>手机：13600004444</p>"))));
    importIntoSpare({file});
    const QString id = QString::fromStdString(object()->importedResumes.at(0).resumeVo.id);
    ASSERT_FALSE(id.isEmpty());
    DelayingProxy relay(client.server().port(), 0);
    ASSERT_TRUE(relay.ok());
    ConfigOpt& config = client.center()->config();
    QUrl endpoint(config.getValue(u("TalentpoolService")));
    endpoint.setPort(relay.port());
    config.setValue(u("TalentpoolService"), endpoint.toString());
    const auto saveWith = [&](const char* evaluation, int drops) {
        object()->importedResumes[0].resumeVo.selfEvaluation = evaluation;
        relay.dropAnswers(drops, {"urn:saveResumeByImport\""});
        MsgBox::clearShownBoxes();
        object()->saveResume();
        EXPECT_TRUE(waitUntil([&] { return !object()->actionRunning(); }));
        return QuietDialogs::shownTexts();
    };
    const auto stored = [&] {
        return client.serverValue(u("SELECT self_evaluation FROM resume WHERE id = ?"), {id}).toString();
    };
    const auto relations = [&] {
        return client
            .serverValue(u("SELECT count(*) FROM talent_pool_relation WHERE resume_id = ? AND del_flag = '0'"), {id})
            .toInt();
    };
    ASSERT_TRUE(page->click(u("#list tr.row:nth-child(1) a.edit")));
    ASSERT_TRUE(onPage(6));
    ASSERT_EQ(0, object()->currentResumeIndex);
    const int before = relations();

    EXPECT_EQ(saveWith("第一次保存", 1), QStringList{u("简历保存成功!")});
    EXPECT_TRUE(stored().contains(u("第一次保存")));
    const QStringList lost = saveWith("第二次保存", 2);
    ASSERT_EQ(1, lost.size());
    EXPECT_TRUE(lost.first().startsWith(u("平台没有应答，不知道简历是否已保存"))) << lost.first().toStdString();
    EXPECT_TRUE(stored().contains(u("第二次保存"))) << "the platform did store it";
    EXPECT_EQ(before, relations()) << "nothing stored twice";
    EXPECT_EQ(3, relay.dropped());
}

// The file server paused before the upload: the run says from the upload's
// start that it waits for the platform to take the file, and how long at
// most, and goes on once the server does.
// An import whose answer is lost after the platform made the file a
// resume: its row says unknown, never failed, and the same file imported
// again is no second resume.
TEST_F(ResumeImportPage, AnImportWhoseAnswerIsLostIsToldUnknownAndImportedAgainIsKeptOnce)
{
    const QString file = sourceFile(u("任盈盈.html"));
    ASSERT_TRUE(writeFile(file, html(u("<p>姓名：任盈盈 性别：女</p><p>手机：13600005555</p>"))));
    DelayingProxy relay(client.server().port(), 0);
    ASSERT_TRUE(relay.ok());
    ConfigOpt& config = client.center()->config();
    QUrl endpoint(config.getValue(u("TalentpoolService")));
    endpoint.setPort(relay.port());
    config.setValue(u("TalentpoolService"), endpoint.toString());
    const auto held = [&] {
        return client.serverValue(u("SELECT count(*) FROM resume WHERE name = '任盈盈'")).toInt();
    };
    relay.dropAnswers(1, {"urn:importResumeCatalog\""});
    importIntoSpare({file});
    EXPECT_EQ(1, relay.dropped());
    EXPECT_EQ(u("平台没有应答，不知道是否已导入；请稍后在人才库中查看，再导入一次不会重复。"),
              page->text(u("#list tr.row td:nth-child(4)")));
    EXPECT_EQ(1, held()) << "the platform made it a resume";
    // Its import record says the same, and is found among the imported.
    ASSERT_TRUE(page->click(u("#tab1")));
    ASSERT_TRUE(onPage(5));
    ASSERT_TRUE(page->type(u("#name"), u("任盈盈")));
    ASSERT_TRUE(page->choose(u("#status"), u("1")));
    ASSERT_TRUE(page->click(u("#btnSearch")));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(QStringList{u("平台没有应答，不知道是否已导入；请稍后在人才库中查看，再导入一次不会重复。")},
              page->texts(u("#list tr.row td:nth-child(5)")));
    ASSERT_TRUE(page->click(u("#tab0")));
    ASSERT_TRUE(onPage(4));
    ASSERT_TRUE(page->click(u("#btnNext")));
    ASSERT_TRUE(onPage(0));
    importIntoSpare({file});
    EXPECT_EQ(1, held()) << "imported once";
}

TEST_F(ResumeImportPage, AnUploadThatWaitsSaysForWhatAndHowLongAtMost)
{
    const QString a = sourceFile(u("丙.htm"));
    ASSERT_TRUE(writeFile(a, html(u("<p>姓名：丙三 手机：13500003333</p>"))));
    ASSERT_NO_FATAL_FAILURE(chooseForSpare({a}));
    ASSERT_EQ(0, ::kill(pid_t(files.pid()), SIGSTOP));
    ASSERT_TRUE(page->click(u("#btnNext")));
    EXPECT_TRUE(waitUntil([&] { return page->widget()->currentPage == 3; }, 60000));
    EXPECT_TRUE(
        page->waitFor(u("document.getElementById('waiting') && "
                        "document.getElementById('waiting').textContent.indexOf('正在等待平台接收第1份文件') === 0"),
                      60000));
    EXPECT_TRUE(page->text(u("#waiting")).contains(u("最多等待1分钟"))) << page->text(u("#waiting")).toStdString();
    EXPECT_EQ(u("0%"), page->text(u("#fileText")));
    ASSERT_EQ(0, ::kill(pid_t(files.pid()), SIGCONT));
    ASSERT_TRUE(onPage(4, 60000));
}

// The platform (not the file server) paused before the run: the file goes
// up at once, and the run says that it waits for the platform to read it,
// and how long at most; it goes on once the platform answers.
TEST_F(ResumeImportPage, ARunWaitingForAPausedPlatformSaysForWhatAndHowLongAtMost)
{
    const QString a = sourceFile(u("丁.htm"));
    ASSERT_TRUE(writeFile(a, html(u("<p>姓名：丁四 手机：13500004444</p>"))));
    ASSERT_NO_FATAL_FAILURE(chooseForSpare({a}));
    const pid_t platform = pid_t(client.server().pid());
    ASSERT_EQ(0, ::kill(platform, SIGSTOP));
    ASSERT_TRUE(page->click(u("#btnNext")));
    const bool said = page->waitFor(u("document.getElementById('waiting') && "
                                      "document.getElementById('waiting').textContent.indexOf("
                                      "'第1份文件已上传，正在等待平台将其识别为简历') === 0"),
                                    60000);
    const QString waiting = page->text(u("#waiting"));
    ASSERT_EQ(0, ::kill(platform, SIGCONT));
    EXPECT_TRUE(said) << waiting.toStdString();
    EXPECT_TRUE(waiting.contains(u("最多等待3分钟"))) << waiting.toStdString();
    ASSERT_TRUE(onPage(4, 200000));
}

TEST_F(ResumeImportPage, TheRunShowsItsProgressWhileThePlatformReadsTheFiles)
{
    // The talent-pool service answers after two seconds.
    DelayingProxy slow(client.server().port(), 2000);
    ASSERT_TRUE(slow.ok());
    ConfigOpt& config = client.center()->config();
    QUrl endpoint(config.getValue(u("TalentpoolService")));
    endpoint.setPort(slow.port());
    config.setValue(u("TalentpoolService"), endpoint.toString());
    const QString a = sourceFile(u("甲.htm"));
    const QString b = sourceFile(u("乙.htm"));
    ASSERT_TRUE(writeFile(a, html(u("<p>姓名：甲一 手机：13500001111</p>"))));
    ASSERT_TRUE(writeFile(b, html(u("<p>姓名：乙二 手机：13500002222</p>"))));

    ASSERT_NO_FATAL_FAILURE(chooseForSpare({a, b}));
    ASSERT_TRUE(page->click(u("#btnNext")));
    // The total moves as each file becomes a resume of the pool: at half of
    // it the first (in name order: 乙 before 甲) is stored and the platform
    // still reads the second, and the run page goes on answering meanwhile.
    ASSERT_TRUE(waitUntil([&] { return page->widget()->currentPage == 3; }, 60000));
    ASSERT_TRUE(page->waitFor(
        u("document.getElementById('totalText') && document.getElementById('totalText').textContent === '50%'"),
        60000));
    const QString stored = u("SELECT COUNT(*) FROM resume r JOIN talent_pool_relation t ON t.resume_id = r.id "
                             "WHERE t.catalog_id = ? AND t.del_flag = '0' AND r.name = ?");
    EXPECT_EQ(1, client.serverValue(stored, {u(kSpare), u("乙二")}).toInt());
    EXPECT_EQ(0, client.serverValue(stored, {u(kSpare), u("甲一")}).toInt());
    // While the platform reads the second file the page says what it waits
    // for, and how long at most.
    ASSERT_TRUE(
        page->waitFor(u("document.getElementById('waiting').textContent.indexOf('第2份文件已上传，正在等待平台')"
                        " === 0"),
                      60000));
    EXPECT_TRUE(page->text(u("#waiting")).contains(u("最多等待3分钟"))) << page->text(u("#waiting")).toStdString();
    EXPECT_EQ(3, page->widget()->currentPage);
    EXPECT_TRUE(object()->loading());
    EXPECT_EQ(u("2"), page->text(u("#count")));
    // Each percentage is what its bar shows at that moment, the full one
    // too: the bars are drawn at once, never eased behind their text.
    EXPECT_EQ(u("100|100%|0s|0s"),
              page->js(u("(function () { updateProgressFile('100');"
                         "  var f = document.getElementById('file'), t = document.getElementById('total');"
                         "  return Math.round(100 * f.offsetWidth / f.parentNode.clientWidth) + '|' +"
                         "    document.getElementById('fileText').textContent + '|' +"
                         "    getComputedStyle(f).webkitTransitionDuration + '|' +"
                         "    getComputedStyle(t).webkitTransitionDuration; })()"))
                  .toString());

    ASSERT_TRUE(onPage(4, 60000));
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    EXPECT_EQ(u("2"), page->text(u("#done")));
    EXPECT_GE(slow.requests(), 1);
}
