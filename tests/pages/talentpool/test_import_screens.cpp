// The resume import's screens and the automatic import settings under a
// virtual X server, with the stand-in server's seed data and a real import:
// each is painted, not blank, and kept as a picture under the build tree
// (tests/screenshots/*.png).
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/widgets/FileChooser.h"
#include "pages/positions/Obj_Pos_ImportRsm.h"
#include "tests/support/Screens.h"
#include "tests/support/TestText.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
// Walks the resume import, the automatic import settings and a position's import from page to page
// with one logged-in client, handing each screen it reaches to keep(). The steps build on one
// another: the two files written first are what the chooser returns, their import fills the
// result, editor and records pages, and the first of them is used again for the position. Before a
// picture of filled content the test waits for the page and then for its rows or text, since
// scripts fill these in after the load.
bool writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) > 0;
}
} // namespace

TEST(ImportScreens, EveryScreenOfTheImportIsPainted)
{
    QuietDialogs quiet;
    // Declared before the client, which is given its address, and so destroyed after it.
    FileServer files;
    ASSERT_TRUE(files.ok());
    OnlineClient client(OnlineClient::LoggedIn, u("hr_demo"), u("demo1234"), &files);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    QTemporaryDir source;
    // The settings dialog makes the root folder it shows: one of this test.
    ASSERT_TRUE(
        client.serverExec(u("UPDATE auto_import_setting SET default_catalog = ?"), {source.filePath(u("自动导入"))}));
    const QStringList resumes = {source.filePath(u("周杰_Java工程师.html")), source.filePath(u("吴芳.htm"))};
    ASSERT_TRUE(
        writeFile(resumes[0],
                  u("<html><head><meta charset='utf-8'></head><body>"
                    "<p>姓名：周杰 性别：男 出生日期：1991-04-02</p><p>手机：13812345678 邮箱：zhoujie@example.com</p>"
                    "<h3>自我评价</h3><p>五年后端开发经验，熟悉分布式系统。</p>"
                    "<h3>工作经历</h3><p>2019.07 - 至今 杭州某网络公司 | Java工程师</p><p>负责订单系统。</p>"
                    "<h3>教育经历</h3><p>2010.09-2014.06 浙江大学 计算机科学与技术 本科</p></body></html>")));
    // Unlike the first file this one declares no charset and holds a single line of data, yet it
    // must still get its row in the result.
    ASSERT_TRUE(writeFile(resumes[1], u("<html><body><p>姓名：吴芳 性别：女 手机：13987654321</p></body></html>")));

    PageView page(u("rsmImport"));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#tree .node').length > 0")));
    ASSERT_TRUE(page.click(u("#tree .node[data-id='k5000000-0000-4000-8000-000000000008']")));
    keep(page, "import_catalogue");

    // The page number is awaited before the load, so that the load meant is the new page's. Each
    // step may take up to 60 seconds, which the import itself, between pages 2 and 4, may need.
    const auto onPage = [&](int n) {
        return waitUntil([&] { return page.widget()->currentPage == n; }, 60000) && page.waitLoaded();
    };
    ASSERT_TRUE(page.click(u("#btnNext")));
    ASSERT_TRUE(onPage(1));
    keep(page, "import_choose");
    // The answer has to be queued before the click that asks for it. Choosing files leads straight
    // to page 2, without a click on the next button.
    FileChooser::queueAnswer(resumes);
    ASSERT_TRUE(page.click(u("#btnChoose")));
    ASSERT_TRUE(onPage(2));
    keep(page, "import_files");
    ASSERT_TRUE(page.click(u("#btnNext")));
    // Page 3 is not waited for: the test goes on only when page 4 is reached.
    ASSERT_TRUE(onPage(4));
    // Exactly two rows, one for each file chosen.
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    keep(page, "import_result");

    ASSERT_TRUE(page.click(u("#btnEdit")));
    ASSERT_TRUE(onPage(6));
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#resumes .item').length == 2")));
    keep(page, "import_editor");

    ASSERT_TRUE(page.click(u("#tab1")));
    ASSERT_TRUE(onPage(5));
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    ASSERT_TRUE(page.waitIdle());
    keep(page, "import_records");

    PageView settings(u("autoImportSet"));
    ASSERT_TRUE(settings.waitLoaded());
    ASSERT_TRUE(settings.waitFor(u("document.getElementById('rootDir').textContent != ''")));
    keep(settings, "auto_import_settings");
    ASSERT_TRUE(settings.click(u("#btnFolders")));
    ASSERT_TRUE(waitUntil([&] { return settings.widget()->currentPage == 1; }) && settings.waitLoaded());
    ASSERT_TRUE(settings.waitFor(u("document.querySelectorAll('#folders .row').length > 0")));
    keep(settings, "auto_import_folders");

    // A position's import, and the folders of the positions.
    ASSERT_TRUE(
        client.serverExec(u("UPDATE position_import_catalog SET default_catalog = ?"), {source.filePath(u("招聘"))}));
    ASSERT_TRUE(client.serverExec(
        u("INSERT OR REPLACE INTO position_import_position (company_id, position_id, local_path) "
          "VALUES ('c0000000-0000-4000-8000-000000000001', 'p0000000-0000-4000-8000-000000000001', ?)"),
        {source.filePath(u("招聘/C++开发工程师"))}));
    PageView position(u("posImport"));
    ASSERT_TRUE(position.waitLoaded());
    Obj_Pos_ImportRsm::Inputs inputs;
    inputs.position.id = "p0000000-0000-4000-8000-000000000001";
    // The cast is unchecked and relies on "posImport" having this page object. The position is
    // handed over after the load and before any file is chosen.
    static_cast<Obj_Pos_ImportRsm*>(position.object())->setInputs(inputs);
    FileChooser::queueAnswer({resumes[0]});
    ASSERT_TRUE(position.click(u("#btnChoose")));
    // This import numbers its pages differently: the files are on page 1 and the result on page 3,
    // against 2 and 4 above.
    ASSERT_TRUE(waitUntil([&] { return position.widget()->currentPage == 1; }) && position.waitLoaded());
    keep(position, "position_import_files");
    ASSERT_TRUE(position.click(u("#btnNext")));
    ASSERT_TRUE(waitUntil([&] { return position.widget()->currentPage == 3; }, 60000) && position.waitLoaded());
    ASSERT_TRUE(position.waitFor(u("document.querySelectorAll('#list tr.row').length == 1")));
    keep(position, "position_import_result");

    PageView folders(u("autoImportSet_pos"));
    ASSERT_TRUE(folders.waitLoaded());
    ASSERT_TRUE(folders.waitFor(u("document.querySelectorAll('#folders .row').length > 0")));
    keep(folders, "position_auto_import");
}
