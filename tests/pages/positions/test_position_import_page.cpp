// The resume import of a position ("posImport": four pages with
// Obj_Pos_ImportRsm) and the positions' automatic import settings
// ("autoImportSet_pos"), logged in as hr_demo against the stand-in server
// and the loopback file server.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/FileChooser.h"
#include "data/center/DataCenterOpt.h"
#include "pages/positions/Obj_AutoImportSetPos.h"
#include "pages/resumes/Obj_RsmEdit.h"
#include "pages/positions/Obj_Pos_ImportRsm.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/TestText.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
const char* const kCpp = "p0000000-0000-4000-8000-000000000001";   // C++开发工程师
const char* const kSales = "p0000000-0000-4000-8000-000000000002"; // 销售经理
const char* const kCompany = "c0000000-0000-4000-8000-000000000001";

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool writeFile(const QString& path, const QString& text)
{
    return writeFile(path, text.toUtf8());
}

class PositionImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.ok());
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        ASSERT_TRUE(source.isValid());
        resumes = QStringList{source.filePath(u("郑凯.html")), source.filePath(u("冯雪.htm")),
                              source.filePath(u("缺失.doc"))};
        ASSERT_TRUE(writeFile(resumes[0], u("<html><body><p>姓名：郑凯 性别：男 手机：13512345678</p>"
                                            "<h3>工作经历</h3><p>2016.05 - 至今 北京某软件公司 | C++工程师</p>"
                                            "</body></html>")));
        ASSERT_TRUE(writeFile(resumes[1], u("<html><body><p>姓名：冯雪 性别：女</p></body></html>")));
    }
    // The dialog as the position manager opens it: the position set first.
    void open()
    {
        dialog.reset(new PageView(u("posImport")));
        ASSERT_TRUE(dialog->waitLoaded());
        Obj_Pos_ImportRsm::Inputs inputs;
        inputs.position.id = kCpp;
        object()->setInputs(inputs);
    }
    Obj_Pos_ImportRsm* object() const { return dialog->object<Obj_Pos_ImportRsm>(); }
    bool onPage(int n, int ms = 30000)
    {
        return waitUntil([&] { return dialog->widget()->currentPage == n; }, ms) && dialog->waitLoaded(ms);
    }
    QStringList applicants() const
    {
        return client.serverColumn(u("SELECT r.name FROM applicant a JOIN resume r ON r.id = a.resume_id "
                                     "WHERE a.position_id = ? AND a.recruit_status = '-1' ORDER BY r.name"),
                                   {u(kCpp)});
    }

    QuietDialogs quiet;
    FileServer files;
    OnlineClient client{OnlineClient::LoggedIn, u("hr_demo"), u("demo1234"), &files};
    QTemporaryDir source;
    QStringList resumes;
    std::unique_ptr<PageView> dialog;
};
} // namespace

TEST_F(PositionImport, FilesBecomeApplicantsOfThePosition)
{
    open();
    const QStringList before = applicants();

    // Offline the files chosen stay chosen and the dialog says why it stays.
    client.center()->setLoginMode(LoginModeOffline);
    FileChooser::queueAnswer(resumes);
    ASSERT_TRUE(dialog->click(u("#btnChoose")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("离线模式无法使用简历导入功能!")});
    EXPECT_EQ(0, dialog->widget()->currentPage);
    EXPECT_EQ(3, object()->selectedFiles.size());
    client.center()->setLoginMode(LoginModeOnline);
    ASSERT_TRUE(dialog->click(u("#btnNext")));
    ASSERT_TRUE(onPage(1));
    EXPECT_EQ(u("3"), dialog->text(u("#count")));

    // The run: every file gets its row, the one that cannot be sent first,
    // failed with its reason.
    ASSERT_TRUE(dialog->click(u("#btnNext")));
    ASSERT_TRUE(onPage(3, 120000));
    ASSERT_TRUE(dialog->waitFor(u("document.querySelectorAll('#list tr.row').length == 3")));
    EXPECT_EQ(u("3"), dialog->text(u("#count")));
    EXPECT_EQ(u("2"), dialog->text(u("#done")));
    EXPECT_EQ(u("1"), dialog->text(u("#failed")));
    EXPECT_EQ(dialog->texts(u("#list tr.row td:nth-child(2)")), (QStringList{resumes[2], resumes[1], resumes[0]}));
    EXPECT_EQ(dialog->texts(u("#list tr.row td:nth-child(3)")), (QStringList{u("失败"), u("成功"), u("成功")}));
    EXPECT_EQ(u("上传失败"), dialog->text(u("#list tr.row:nth-child(1) td:nth-child(4)")));
    EXPECT_TRUE(object()->results().importedAny);
    QStringList expected = before;
    expected << u("冯雪") << u("郑凯");
    expected.sort();
    EXPECT_EQ(applicants(), expected);
    EXPECT_EQ(u("北京某软件公司"),
              client.serverValue(u("SELECT last_company FROM resume WHERE name = '郑凯'")).toString());

    // The editor gets the whole list, from the first resume for a number
    // outside it; what it gives back replaces the list.
    Obj_RsmEdit::Inputs handed;
    QString viewKey;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* editorDialog) {
        viewKey = editorDialog->widget()->viewKey;
        auto* editor = qobject_cast<Obj_RsmEdit*>(editorDialog->pageObject());
        ASSERT_NE(editor, nullptr);
        handed.editMode = editor->editMode;
        handed.currentResumeIndex = editor->currentIndex;
        handed.importedResumes = editor->importRecords;
        handed.positionId = editor->relId;
        handed.sourceFiles = editor->sourceFiles;
        // The recruiter moves to the second resume and renames it.
        editor->currentIndex = 1;
        editor->resume = editor->importRecords[1].resumeVo;
        editor->resume.resumeName = "郑凯（已核对）";
        editorDialog->done(0);
    });
    dialog->js(u("qk.obj('pos_ImportRsm').editResume('7')"));
    EXPECT_EQ(u("posRsmEdit"), viewKey);
    EXPECT_EQ(2, handed.editMode);
    EXPECT_EQ(0, handed.currentResumeIndex);
    EXPECT_EQ(2, handed.importedResumes.size());
    EXPECT_EQ(u(kCpp), handed.positionId);
    EXPECT_EQ(handed.sourceFiles, (QStringList{resumes[1], resumes[2], resumes[0]}));
    EXPECT_EQ("郑凯（已核对）", object()->importedResumes.at(1).resumeVo.resumeName);
    EXPECT_EQ("冯雪的简历", object()->importedResumes.at(0).resumeVo.resumeName);
    // A row's 编辑 opens its own resume: the rows without one come first.
    int opened = -1;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* editorDialog) {
        if (auto* editor = qobject_cast<Obj_RsmEdit*>(editorDialog->pageObject()))
            opened = editor->currentIndex;
        editorDialog->done(0);
    });
    ASSERT_TRUE(dialog->click(u("#list tr.row:nth-child(3) a.edit")));
    EXPECT_EQ(1, opened);
    EXPECT_EQ(0, dialog->count(u("#list tr.row:nth-child(1) a.edit")));

    // A new import: files and resumes go, the last rows stay until it runs.
    ASSERT_TRUE(dialog->click(u("#btnNext")));
    ASSERT_TRUE(onPage(0));
    EXPECT_TRUE(object()->selectedFiles.isEmpty());
    EXPECT_TRUE(object()->importedResumes.isEmpty());
    EXPECT_EQ(3, object()->importResults.size());

    // The same candidates again: the server reports them, nothing is added.
    FileChooser::queueAnswer({resumes[0]});
    ASSERT_TRUE(dialog->click(u("#btnChoose")));
    ASSERT_TRUE(onPage(1));
    ASSERT_TRUE(dialog->click(u("#btnNext")));
    ASSERT_TRUE(onPage(3, 120000));
    ASSERT_TRUE(dialog->waitFor(u("document.querySelectorAll('#list tr.row').length == 1")));
    EXPECT_EQ(u("简历已存在"), dialog->text(u("#list tr.row td:nth-child(4)")));
    EXPECT_EQ(applicants(), expected);
}

TEST_F(PositionImport, AnUnreadableFileIsAFailureWithItsReason)
{
    open();
    const QStringList before = applicants();
    // Random bytes under a document's name, beside a readable resume.
    QByteArray noise(2000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    const QString garbage = source.filePath(u("乱码.docx"));
    ASSERT_TRUE(writeFile(garbage, noise));
    FileChooser::queueAnswer({garbage, resumes[1]});
    ASSERT_TRUE(dialog->click(u("#btnChoose")));
    ASSERT_TRUE(onPage(1));
    ASSERT_TRUE(dialog->click(u("#btnNext")));
    ASSERT_TRUE(onPage(3, 120000));
    ASSERT_TRUE(dialog->waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    EXPECT_EQ(u("1"), dialog->text(u("#done")));
    EXPECT_EQ(u("1"), dialog->text(u("#failed")));
    QMap<QString, QStringList> rows;
    for (int i = 1; i <= 2; ++i) {
        const QStringList cells = dialog->texts(u("#list tr.row:nth-child(%1) td").arg(i));
        rows.insert(QFileInfo(cells.value(1)).fileName(), cells.mid(2, 2));
    }
    EXPECT_EQ(rows.value(u("乱码.docx")), (QStringList{u("失败"), u("文件无法转换(已损坏或不是有效的文档)")}));
    EXPECT_EQ(rows.value(u("冯雪.htm")).value(0), u("成功"));
    // The reason is shown whole, not cut off.
    EXPECT_TRUE(dialog
                    ->js(u("(function () { var cells = document.querySelectorAll('#list tr.row td:nth-child(4)');"
                           "  for (var i = 0; i < cells.length; i++)"
                           "    if (cells[i].scrollWidth > cells[i].clientWidth) return false;"
                           "  return true; })()"))
                    .toBool());
    QStringList expected = before;
    expected << u("冯雪");
    expected.sort();
    EXPECT_EQ(applicants(), expected);
}

// The pool's import rule holds here too: a person the talent pool holds
// already (name and mobile) is no second resume; the row says so.
TEST_F(PositionImport, APersonThePoolHoldsIsNotImportedAgain)
{
    open();
    const QString known = source.filePath(u("韩勇.html"));
    ASSERT_TRUE(writeFile(known, u("<html><body><p>姓名：韩勇 性别：男 手机：13700000014</p></body></html>")));
    const auto resumesOf = [&] {
        return client.serverValue(u("SELECT count(*) FROM resume WHERE name = '韩勇' AND del_flag = '0'")).toInt();
    };
    const int before = resumesOf();
    FileChooser::queueAnswer({known, resumes[1]});
    ASSERT_TRUE(dialog->click(u("#btnChoose")));
    ASSERT_TRUE(onPage(1));
    ASSERT_TRUE(dialog->click(u("#btnNext")));
    ASSERT_TRUE(onPage(3, 120000));
    ASSERT_TRUE(dialog->waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    QMap<QString, QStringList> rows;
    for (int i = 1; i <= 2; ++i) {
        const QStringList cells = dialog->texts(u("#list tr.row:nth-child(%1) td").arg(i));
        rows.insert(QFileInfo(cells.value(1)).fileName(), cells.mid(2, 2));
    }
    EXPECT_EQ(rows.value(u("韩勇.html")), (QStringList{u("失败"), u("简历已存在")}));
    EXPECT_EQ(rows.value(u("冯雪.htm")).value(0), u("成功"));
    EXPECT_EQ(before, resumesOf());
    EXPECT_FALSE(applicants().contains(u("韩勇")));
}

// Nothing set up yet: every position in recruitment is listed with its
// default folder, and one given a folder of its own is saved with it.
TEST_F(PositionImport, EveryPositionInRecruitmentCanGetAFolder)
{
    ASSERT_EQ(0, client.serverValue(u("SELECT count(*) FROM position_import_position")).toInt());
    PageView settings(u("autoImportSet_pos"));
    ASSERT_TRUE(settings.waitLoaded());
    ASSERT_TRUE(settings.waitFor(u("document.querySelectorAll('#folders .row').length == 4")))
        << settings.texts(u("#folders .row .name")).join(u("|")).toStdString();
    EXPECT_FALSE(settings.visible(u("#none")));
    // Each below the root, as a path is written.
    for (const QString& folder : settings.texts(u("#folders .row .path")))
        EXPECT_FALSE(folder.contains(u("//"))) << folder.toStdString();
    QStringList names = settings.texts(u("#folders .row .name"));
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{u("C++开发工程师"), u("Java开发工程师"), u("前端开发工程师"), u("运维工程师")}));
    const int java = names.indexOf(u("Java开发工程师"));
    const QString chosen = source.filePath(u("Java简历"));
    QDir().mkpath(chosen);
    FileChooser::queueAnswer({chosen});
    ASSERT_TRUE(settings.click(u("#folders .row[data-id='%1'] a.change").arg(java)));
    ASSERT_TRUE(settings.click(u("#btnSave")));
    ASSERT_TRUE(waitUntil([] { return !QuietDialogs::shownTexts().isEmpty(); }));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("保存成功!")});
    EXPECT_EQ(chosen, client
                          .serverValue(u("SELECT local_path FROM position_import_position WHERE position_id = ?"),
                                       {u("p0000000-0000-4000-8000-000000000605")})
                          .toString());
    EXPECT_EQ(4, client.serverValue(u("SELECT count(*) FROM position_import_position")).toInt());
}

// Set up before: the positions in recruitment show their own folders, a
// position set up that is no longer in recruitment keeps its place.
TEST_F(PositionImport, FolderSettingsOfThePositions)
{
    const QString root = source.filePath(u("招聘"));
    ASSERT_TRUE(client.serverExec(u("UPDATE position_import_catalog SET default_catalog = ?"), {root}));
    ASSERT_TRUE(
        client.serverExec(u("INSERT OR REPLACE INTO position_import_position (company_id, position_id, local_path) "
                            "VALUES (?, ?, ?)"),
                          {u(kCompany), u(kCpp), source.filePath(u("cpp"))}));
    ASSERT_TRUE(client.serverExec(u("INSERT INTO position_import_position (company_id, position_id, local_path) "
                                    "VALUES (?, ?, NULL)"),
                                  {u(kCompany), u(kSales)}));
    PageView settings(u("autoImportSet_pos"));
    ASSERT_TRUE(settings.waitLoaded());
    ASSERT_TRUE(settings.waitFor(u("document.querySelectorAll('#folders .row').length == 5")));
    auto* object = settings.object<Obj_AutoImportSetPos>();
    EXPECT_EQ(root, settings.text(u("#rootDir")));
    const QStringList names = settings.texts(u("#folders .row .name"));
    const int cpp = names.indexOf(u("C++开发工程师")), sales = names.indexOf(u("销售经理"));
    ASSERT_EQ(4, sales) << names.join(u("|")).toStdString();
    ASSERT_GE(cpp, 0);
    const QString path = u("#folders .row[data-id='%1'] .path");
    EXPECT_EQ(source.filePath(u("cpp")), settings.text(path.arg(cpp)));
    EXPECT_EQ(root + u("/销售经理/"), settings.text(path.arg(sales)));
    // Shown folders are made; the default one is not the position's own.
    EXPECT_TRUE(QFileInfo(root + u("/销售经理")).isDir());
    EXPECT_TRUE(QFileInfo(root + u("/运维工程师")).isDir());
    EXPECT_TRUE(object->positions.at(sales).localPath.empty());

    // Indexes outside the list do nothing.
    settings.js(u("qk.obj('autoImportSetPos')['setDir(QString)']('-1');"
                  "qk.obj('autoImportSetPos')['setDir(QString)']('5');"
                  "qk.obj('autoImportSetPos')['openDir(QString)']('5')"));
    EXPECT_TRUE(FileChooser::shownCaptions().isEmpty());
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());

    // A folder chosen for 销售经理, C++ back to its default.
    const QString chosen = source.filePath(u("销售简历"));
    FileChooser::queueAnswer({chosen});
    ASSERT_TRUE(settings.click(u("#folders .row[data-id='%1'] a.change").arg(sales)));
    EXPECT_EQ(chosen, settings.text(path.arg(sales)));
    ASSERT_TRUE(settings.click(u("#btnDefault")));
    ASSERT_TRUE(settings.waitFor(u("document.querySelectorAll('#folders .row').length == 5")));
    EXPECT_EQ(root + u("/C++开发工程师/"), settings.text(path.arg(cpp)));
    EXPECT_EQ(root + u("/销售经理/"), settings.text(path.arg(sales)));
    FileChooser::queueAnswer({chosen});
    ASSERT_TRUE(settings.click(u("#folders .row[data-id='%1'] a.change").arg(sales)));

    ASSERT_TRUE(settings.click(u("#btnSave")));
    ASSERT_TRUE(waitUntil([] { return !QuietDialogs::shownTexts().isEmpty(); }));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("保存成功!")});
    EXPECT_TRUE(settings.dialog()->isClosedOnce());
    const QString stored = u("SELECT COALESCE(local_path, '') FROM position_import_position WHERE position_id = ?");
    EXPECT_EQ(QString(), client.serverValue(stored, {u(kCpp)}).toString()); // the default goes out empty
    EXPECT_EQ(chosen, client.serverValue(stored, {u(kSales)}).toString());
    EXPECT_EQ(root, client.serverValue(u("SELECT default_catalog FROM position_import_catalog")).toString());
}

// A save whose answer is lost after the platform kept it is unknown, not
// failed; saving again keeps the same settings once.
TEST_F(PositionImport, FolderSettingsWhoseAnswerIsLostAreToldUnknown)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    RoutedThrough routed(client.center()->config(), u("PositionService"), relay);
    PageView settings(u("autoImportSet_pos"));
    ASSERT_TRUE(settings.waitLoaded());
    ASSERT_TRUE(settings.waitFor(u("document.querySelectorAll('#folders .row').length == 4")));
    const int java = settings.texts(u("#folders .row .name")).indexOf(u("Java开发工程师"));
    ASSERT_GE(java, 0);
    const QString chosen = source.filePath(u("Java简历"));
    QDir().mkpath(chosen);
    FileChooser::queueAnswer({chosen});
    ASSERT_TRUE(settings.click(u("#folders .row[data-id='%1'] a.change").arg(java)));

    relay.dropAnswers(1, {"urn:saveAutoImportPositionResumeCatalog\""});
    ASSERT_TRUE(settings.click(u("#btnSave")));
    ASSERT_TRUE(waitUntil([] { return !QuietDialogs::shownTexts().isEmpty(); }));
    EXPECT_EQ(1, relay.dropped());
    EXPECT_EQ(QuietDialogs::shownTexts(),
              QStringList{u("平台没有应答，不知道是否已保存；请稍后再打开设置查看，再保存一次不会重复。")});
    EXPECT_FALSE(settings.dialog()->isClosedOnce());
    const QString stored = u("SELECT local_path FROM position_import_position WHERE position_id = ?");
    EXPECT_EQ(chosen, client.serverValue(stored, {u("p0000000-0000-4000-8000-000000000605")}).toString());
    // Again: kept once, and said done.
    ASSERT_TRUE(settings.click(u("#btnSave")));
    ASSERT_TRUE(waitUntil([] { return QuietDialogs::shownTexts().size() == 2; }));
    EXPECT_EQ(u("保存成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(4, client.serverValue(u("SELECT count(*) FROM position_import_position")).toInt());
}

TEST_F(PositionImport, ARootThatIsNoFolderHereGivesTheDefault)
{
    // The seed's root names no folder of this machine.
    ASSERT_TRUE(
        client.serverExec(u("INSERT OR REPLACE INTO position_import_position (company_id, position_id, local_path) "
                            "VALUES (?, ?, ?)"),
                          {u(kCompany), u(kCpp), source.filePath(u("cpp"))}));
    PageView settings(u("autoImportSet_pos"));
    ASSERT_TRUE(settings.waitLoaded());
    ASSERT_TRUE(settings.waitFor(u("document.getElementById('rootDir').textContent != ''")));
    EXPECT_EQ(client.appDir().filePath(u("招聘")) + QLatin1Char('/'), settings.text(u("#rootDir")));
    EXPECT_TRUE(settings.object<Obj_AutoImportSetPos>()->storedRootDir.isEmpty());

    // The server away: saving fails and the dialog stays.
    client.stopServer();
    ASSERT_TRUE(settings.click(u("#btnSave")));
    ASSERT_TRUE(waitUntil([] { return !QuietDialogs::shownTexts().isEmpty(); }));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("      保存失败!\n请检查网络是否畅通。")});
    EXPECT_FALSE(settings.dialog()->isClosedOnce());
}
