// The automatic import settings of the talent pool ("autoImportSet": two
// pages with Obj_AutoImportSet), logged in as hr_demo against the stand-in
// server: read from the server, folders made on disk, saved back.
#include "tests/pages/PageHarness.h"

#include "SoapTestPeer.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/FileChooser.h"
#include "data/center/DataCenterOpt.h"
#include "pages/talentpool/Obj_AutoImportSet.h"
#include "tests/support/TestText.h"

#include <QDesktopServices>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <gtest/gtest.h>

using namespace qk::test;


namespace {
const char* const kOwner = "h0000000-0000-4000-8000-000000000001";
const char* const kSales = "k0000000-0000-4000-8000-000000000003"; // 销售
const char* const kCpp = "k5000000-0000-4000-8000-000000000002";   // 研发 > 后端 > C++
const char* const k2024 = "k5000000-0000-4000-8000-000000000006";  // 2024届

class AutoImportSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        ASSERT_TRUE(folders.isValid());
        // The recruiter's own folders, saved as this page saves them.
        QVector<TalentCatalogRecord> chosen(3);
        const char* const ids[] = {kSales, k2024, kCpp};
        const char* const paths[] = {"/销售", "/2024届", "/研发/后端/C++"};
        for (int i = 0; i < 3; ++i) {
            chosen[i].id = ids[i];
            chosen[i].localPath = (root() + u(paths[i])).toStdString();
        }
        ASSERT_EQ(0, client.center()->saveAutoImportResumeCatalogVo(true, root(), chosen));
    }
    void open()
    {
        dialog.reset(new PageView(u("autoImportSet")));
        ASSERT_TRUE(dialog->waitLoaded());
        ASSERT_TRUE(dialog->waitFor(u("document.getElementById('rootDir').textContent != ''")));
    }
    bool onPage(int n)
    {
        return waitUntil([&] { return dialog->widget()->currentPage == n; }) && dialog->waitLoaded();
    }
    Obj_AutoImportSet* object() const { return dialog->object<Obj_AutoImportSet>(); }
    QString root() const { return folders.path() + u("/简历"); }
    QString row(const char* name) const
    {
        return u("(function(){var r=document.querySelectorAll('#folders .row');for(var i=0;i<r.length;i++)"
                 "if(r[i].querySelector('.name').textContent=='%1')return r[i].getAttribute('data-id');return '';})()")
            .arg(u(name));
    }
    QString pathOf(const char* name) const
    {
        const QString id = dialog->js(row(name)).toString();
        return id.isEmpty() ? QStringLiteral("<none>") : dialog->text(u("#folders .row[data-id='%1'] .path").arg(id));
    }
    bool clickIn(const char* name, const char* link) const
    {
        return dialog->click(u("#folders .row[data-id='%1'] a.%2").arg(dialog->js(row(name)).toString(), u(link)));
    }

    QuietDialogs quiet;
    OnlineClient client;
    QTemporaryDir folders;
    std::unique_ptr<PageView> dialog;
};
} // namespace

TEST_F(AutoImportSettings, TheServersSettingsAreShownChangedAndSavedBack)
{
    open();
    EXPECT_TRUE(dialog->js(u("document.getElementById('autoOn').checked")).toBool());
    EXPECT_EQ(root(), dialog->text(u("#rootDir")));
    EXPECT_TRUE(QFileInfo(root()).isDir()); // made when shown
    EXPECT_EQ(QSize(662 + 16, 384 + 16), dialog->dialog()->size());
    EXPECT_EQ(u("1"), client.center()->getPersonalConfig(u("autoImportTips")));

    // The folders page: the top catalogue and every level below it.
    ASSERT_TRUE(dialog->click(u("#btnFolders")));
    ASSERT_TRUE(onPage(1));
    ASSERT_TRUE(dialog->waitFor(u("document.querySelectorAll('#folders .row').length > 0")));
    EXPECT_EQ(QSize(662 + 16, 471 + 16), dialog->dialog()->size());
    EXPECT_EQ(root(), pathOf("我的人才库"));
    EXPECT_EQ(root() + u("/销售"), pathOf("销售"));
    EXPECT_EQ(root() + u("/2024届"), pathOf("2024届"));
    EXPECT_EQ(u("默认：根目录下的同名文件夹"), pathOf("后端"));
    EXPECT_EQ(root() + u("/研发/后端/C++"), pathOf("C++")); // the fourth level too
    EXPECT_TRUE(dialog
                    ->js(u("document.querySelector(\"#folders .row[data-id='%1']\").className")
                             .arg(dialog->js(row("C++")).toString()))
                    .toString()
                    .contains(u("level4")));

    // A catalogue without a folder of its own opens the like-named one
    // below the root, as its row says.
    {
        OpenedUrls opened;
        ASSERT_TRUE(QDir().mkpath(root() + u("/研发/后端")));
        ASSERT_TRUE(clickIn("后端", "open"));
        EXPECT_EQ(opened.paths, QStringList{root() + u("/研发/后端")});
    }

    // Default folders below the root, made on disk; the fourth level too.
    ASSERT_TRUE(dialog->click(u("#btnDefault")));
    ASSERT_TRUE(dialog->waitFor(u("document.querySelectorAll('#folders .path.none').length == 0")));
    EXPECT_EQ(root() + u("/销售/"), pathOf("销售"));
    EXPECT_EQ(root() + u("/研发/后端/"), pathOf("后端"));
    EXPECT_TRUE(QFileInfo(root() + u("/研发/后端")).isDir());
    // The fourth level nests below its parents, not beside them.
    EXPECT_TRUE(QFileInfo(root() + u("/研发/后端/C++")).isDir());
    EXPECT_FALSE(QFileInfo::exists(root() + u("/后端")));

    // One folder chosen by hand, and opened; a folder that is gone is not.
    OpenedUrls opened;
    const QString special = folders.path() + u("/销售简历");
    QDir().mkpath(special);
    FileChooser::queueAnswer({special});
    ASSERT_TRUE(clickIn("销售", "change"));
    EXPECT_EQ(special, pathOf("销售"));
    EXPECT_EQ(u("请选择文件夹"), FileChooser::shownCaptions().value(0));
    ASSERT_TRUE(clickIn("销售", "open"));
    EXPECT_EQ(opened.paths, QStringList{special});
    QDir(special).removeRecursively();
    ASSERT_TRUE(clickIn("销售", "open"));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("目录不存在!")});

    ASSERT_TRUE(dialog->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QuietDialogs::shownTexts().value(1), u("保存成功!"));
    EXPECT_TRUE(dialog->dialog()->isClosedOnce());
    EXPECT_EQ(u("1"),
              client.serverValue(u("SELECT auto_import_flag FROM auto_import_setting WHERE hr_id = ?"), {u(kOwner)})
                  .toString());
    EXPECT_EQ(root(),
              client.serverValue(u("SELECT default_catalog FROM auto_import_setting WHERE hr_id = ?"), {u(kOwner)})
                  .toString());
    const QString saved = u("SELECT local_path FROM auto_import_catalog WHERE hr_id = ? AND catalog_id = ?");
    EXPECT_EQ(special, client.serverValue(saved, {u(kOwner), u(kSales)}).toString());
    EXPECT_EQ(root() + u("/研发/后端/C++/"), client.serverValue(saved, {u(kOwner), u(kCpp)}).toString());

    // Opened again: what was saved, each catalogue once.
    dialog.reset();
    open();
    ASSERT_TRUE(dialog->click(u("#btnFolders")));
    ASSERT_TRUE(onPage(1));
    ASSERT_TRUE(dialog->waitFor(u("document.querySelectorAll('#folders .row').length > 0")));
    EXPECT_EQ(special, pathOf("销售"));
    const QStringList names = dialog->texts(u("#folders .name"));
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size());
}

TEST_F(AutoImportSettings, WithoutSettingsTheDefaultsHoldAndAFailedSaveKeepsTheDialog)
{
    ASSERT_TRUE(client.serverExec(u("DELETE FROM auto_import_setting")));
    ASSERT_TRUE(client.serverExec(u("DELETE FROM auto_import_catalog")));
    // A catalogue whose father is gone is neither shown nor saved.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), u("orphan"));
        db.setDatabaseName(client.appDir().filePath(u("qk_db_local.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(u("INSERT INTO HR_Talent_Catalog (id, hr_id, catalog_name, father_catalog, del_flag) "
                             "VALUES ('k-orphan', '%1', '孤儿目录', 'k-gone', '0')")
                               .arg(u(kOwner))));
    }
    QSqlDatabase::removeDatabase(u("orphan"));

    open();
    const QString defaultRoot = client.appDir().filePath(u("我的人才库")) + QLatin1Char('/');
    EXPECT_EQ(defaultRoot, dialog->text(u("#rootDir")));
    EXPECT_TRUE(QFileInfo(defaultRoot).isDir());
    EXPECT_FALSE(dialog->js(u("document.getElementById('autoOn').checked")).toBool());
    for (const TalentCatalogRecord& c : object()->catalogList)
        EXPECT_NE(c.id, "k-orphan");

    // The root chooser belongs to page 0 only.
    ASSERT_TRUE(dialog->click(u("#btnFolders")));
    ASSERT_TRUE(onPage(1));
    dialog->js(u("qk.obj('autoImportSet')['setDir()']()"));
    EXPECT_TRUE(FileChooser::shownCaptions().isEmpty());
    ASSERT_TRUE(dialog->click(u("#btnDefault")));
    ASSERT_TRUE(dialog->click(u("#btnBack")));
    ASSERT_TRUE(onPage(0));
    ASSERT_TRUE(dialog->click(u("#autoOn")));

    // The server away: the dialog says so and stays.
    client.stopServer();
    ASSERT_TRUE(dialog->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("      保存失败!\n请检查网络是否畅通。")});
    EXPECT_FALSE(dialog->dialog()->isClosedOnce());
    EXPECT_TRUE(object()->autoImportFlag);
    EXPECT_TRUE(object()->storedRootDir.isEmpty()); // the default goes out as ""
}

// Settings the platform refuses to give or to keep are said in its words:
// the dialog shows the defaults and says that they are not the platform's;
// a save it refuses says why, not that the network is at fault.
TEST_F(AutoImportSettings, SettingsThePlatformRefusesAreSaidInItsWords)
{
    SoapTestPeer peer;
    peer.setReply(SoapTestPeer::envelope("<soapenv:Fault><faultcode>soapenv:Server</faultcode>"
                                         "<faultstring>数据库维护中，暂时无法读取</faultstring></soapenv:Fault>"),
                  500);
    client.center()->config().setValue(u("TalentpoolService"), QString::fromStdString(peer.url("/services/Any")));
    open();
    ASSERT_TRUE(waitUntil([] { return !QuietDialogs::shownTexts().isEmpty(); }));
    EXPECT_EQ(QuietDialogs::shownTexts(), QStringList{u("平台拒绝了读取自动导入设置：数据库维护中，暂时无法读取\n"
                                                        "下面显示的是默认设置，保存会替换平台上的设置。")});
    EXPECT_FALSE(dialog->js(u("document.getElementById('autoOn').checked")).toBool());

    ASSERT_TRUE(dialog->clickAndWait(u("#btnSave")));
    ASSERT_EQ(QuietDialogs::shownTexts().size(), 2);
    EXPECT_EQ(QuietDialogs::shownTexts().at(1), u("保存失败!\n平台拒绝了：数据库维护中，暂时无法读取"));
    EXPECT_FALSE(dialog->dialog()->isClosedOnce());
    EXPECT_GE(peer.requests().size(), 2u);
}
