// The favourites ("favouriteRsm") with their page object, logged in as
// hr_demo against the stand-in server: the catalogue tree and the
// favourite resumes, searched, deleted and saved into the talent pool, the
// catalogues created and renamed, and the advanced search.
#include "tests/pages/PageHarness.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/resumes/Obj_Favorite_AllRsm.h"
#include "pages/resumes/Obj_Favorite_RsmCount.h"
#include "pages/resumes/DetailDialogs.h"
#include "pages/resumes/ResumeActions.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "SoapTestPeer.h"
#include "data/center/ConfigOpt.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
const char* const kTop = "fc000000-0000-4000-8000-000000000811";   // 重点候选人
const char* const kChild = "fc000000-0000-4000-8000-000000000812"; // 技术 & 研发
const char* const kSpare = "k5000000-0000-4000-8000-000000000007"; // the pool's 备用

class Favourites : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        // 陈静 of the platform's pool kept among the favourites too.
        ASSERT_TRUE(client.serverExec(
            u("INSERT INTO favorites_resume (id, catalog_id, hr_id, resume_id, resume_no, collect_time) VALUES "
              "('fr-test-601', ?, 'h0000000-0000-4000-8000-000000000001', "
              "'r0000000-0000-4000-8000-000000000601', 'QK2024040601', '2024-04-01 09:00:00')"),
            {u(kChild)}));
        page.reset(new PageView(u("favouriteRsm")));
        ASSERT_TRUE(page->waitLoaded());
        ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#tree .node').length == 2")));
        ASSERT_TRUE(page->waitIdle());
    }
    Obj_Favorite_AllRsm* object() const { return page->object<Obj_Favorite_AllRsm>(); }
    // Ticks the row of that person (false when there is none).
    bool tick(const QString& name) const
    {
        const QStringList shown = page->texts(u("#list tr.row a.name"));
        const int at = shown.indexOf(name);
        return at >= 0 && page->clickAndWait(u("#list tr.row:nth-child(%1) td.check input").arg(at + 1));
    }

    QuietDialogs quiet;
    OnlineClient client;
    std::unique_ptr<PageView> page;
};
} // namespace

TEST_F(Favourites, CataloguesListAndSearchTheFavouriteResumes)
{
    // At first every catalogue with those below it.
    ASSERT_EQ(3, page->count(u("#list tr.row")));
    EXPECT_EQ(u("技术 & 研发"), page->text(u("#tree .node[data-id='%1']").arg(u(kChild))));
    EXPECT_TRUE(page->text(u("#summary")).contains(u("3")));
    // A resume from an outside site names the site, never its code.
    EXPECT_TRUE(page->text(u("#list")).contains(u("中国人才热线"))) << page->text(u("#list")).toStdString();
    EXPECT_FALSE(page->text(u("#list")).contains(u("cjol"))) << page->text(u("#list")).toStdString();
    // Genders by their names, also for a resume kept without its profile.
    EXPECT_FALSE(page->text(u("#list")).contains(u("不限")));

    // The child catalogue alone.
    ASSERT_TRUE(page->clickAndWait(u("#tree .node[data-id='%1']").arg(u(kChild))));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));

    // A keyword that nothing holds: the list says that no favourite matches
    // the search, not that the catalogue is empty.
    ASSERT_TRUE(page->type(u("#keyword"), u("没有这个人")));
    ASSERT_TRUE(page->clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.empty').length == 1")));
    EXPECT_EQ(u("没有符合条件的收藏简历"), page->text(u("#list tr.empty")));

    // Wrong ranges in the filter are refused before any search.
    ASSERT_TRUE(page->clickAndWait(u("#btnFilter")));
    ASSERT_TRUE(page->type(u("#ageMin"), u("40")));
    ASSERT_TRUE(page->type(u("#ageMax"), u("20")));
    ASSERT_TRUE(page->clickAndWait(u("#btnFilterSearch")));
    EXPECT_EQ(u("年龄范围输入有误!"), QuietDialogs::shownTexts().last());

    // The advanced search runs on page 1 and shows its result on page 0.
    ASSERT_TRUE(page->clickAndWait(u("#btnAdvanced")));
    ASSERT_TRUE(waitUntil([&] { return page->widget()->currentPage == 1; }) && page->waitLoaded());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#education option').length > 1")));
    ASSERT_TRUE(page->type(u("#name"), u("陈静")));
    ASSERT_TRUE(page->clickAndWait(u("#btnSearch")));
    ASSERT_TRUE(waitUntil([&] { return page->widget()->currentPage == 0; }));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 1")));
    EXPECT_EQ(u("陈静"), page->text(u("#list tr.row a.name")));

    // Without a search, an empty catalogue says that it is empty.
    ASSERT_TRUE(client.serverExec(u("DELETE FROM favorites_resume WHERE catalog_id = ?"), {u(kChild)}));
    object()->searchByKeyword(QString());
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.empty').length == 1")));
    EXPECT_EQ(u("当前目录下没有收藏的简历"), page->text(u("#list tr.empty")));
}

// Offline the favourites, which live on the platform only, give way to a
// note that says so, not to an empty catalogue.
TEST_F(Favourites, OfflineTheListSaysThatTheFavouritesNeedThePlatform)
{
    page.reset();
    client.center()->setLoginMode(LoginModeOffline);
    page.reset(new PageView(u("favouriteRsm")));
    ASSERT_TRUE(page->waitLoaded());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.empty').length == 1")));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(u("离线模式下无法查看收藏夹，请在线登录后再试。"), page->text(u("#list tr.empty")));
    // 新建 with no tree to put a catalogue in says why.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->click(u("#btnNewDir")));
    ASSERT_TRUE(waitUntil([] { return !QuietDialogs::shownTexts().isEmpty(); }));
    EXPECT_EQ(QStringList{u("离线模式下无法新建收藏夹目录，请在线登录后再试。")}, QuietDialogs::shownTexts());
    EXPECT_EQ(0, page->count(u("#tree .node")));
    // So does 重命名, rather than doing nothing.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->click(u("#btnRenameDir")));
    ASSERT_TRUE(waitUntil([] { return !QuietDialogs::shownTexts().isEmpty(); }, 5000));
    EXPECT_EQ(QStringList{u("离线模式下无法重命名收藏夹目录，请在线登录后再试。")}, QuietDialogs::shownTexts());
    // The list's actions say that the favourites need the platform, not
    // that no resume was ticked in a list that cannot be shown.
    for (const char* button : {"#btnPrint", "#btnDelete", "#btnMove", "#btnTalent", "#btnCandidate"}) {
        SCOPED_TRACE(button);
        MsgBox::clearShownBoxes();
        ASSERT_TRUE(page->click(u(button)));
        ASSERT_TRUE(waitUntil([] { return !QuietDialogs::shownTexts().isEmpty(); }, 5000));
        EXPECT_EQ(QStringList{u("离线模式下无法操作收藏夹，请在线登录后再试。")}, QuietDialogs::shownTexts());
    }
}

// Offline the statistics too say that the favourites need the platform,
// not that the chosen catalogue holds none.
TEST_F(Favourites, OfflineTheStatisticsSayThatTheFavouritesNeedThePlatform)
{
    page.reset();
    client.center()->setLoginMode(LoginModeOffline);
    PageView counts(u("favouriteRsmCount"));
    ASSERT_TRUE(counts.waitLoaded());
    ASSERT_TRUE(counts.waitFor(u("document.querySelectorAll('#stats .blank').length == 1")));
    ASSERT_TRUE(counts.waitIdle());
    EXPECT_EQ(u("离线模式下无法查看收藏夹统计，请在线登录后再试。"), counts.text(u("#stats .blank")));
    EXPECT_EQ(QString(), counts.text(u("#total")));
    // Another kind of count says the same.
    ASSERT_TRUE(counts.click(u("#byEducation")));
    ASSERT_TRUE(counts.waitIdle());
    EXPECT_EQ(u("离线模式下无法查看收藏夹统计，请在线登录后再试。"), counts.text(u("#stats .blank")));
}

// A kept resume whose last job and school carry no dates (王芳, from an
// outside site): no period is made up and no empty part is shown.
TEST_F(Favourites, PartsNotOnFileAreLeftOutOfTheRows)
{
    const QStringList names = page->texts(u("#list tr.row a.name"));
    const int at = names.indexOf(u("王芳"));
    ASSERT_GE(at, 0) << names.join(u(",")).toStdString();
    const QString row = page->text(u("#list tr.row:nth-child(%1)").arg(at + 1));
    EXPECT_TRUE(row.contains(u("丁公司"))) << row.toStdString();
    EXPECT_TRUE(row.contains(u("示例师范大学"))) << row.toStdString();
    EXPECT_FALSE(row.contains(u("至今"))) << row.toStdString();
    EXPECT_FALSE(row.contains(QRegularExpression(u("\\|\\s*\\|")))) << row.toStdString();
    EXPECT_FALSE(row.trimmed().endsWith(u("|"))) << row.toStdString();
}

TEST_F(Favourites, TheEducationColumnIsTheHighestEducationOfTheResume)
{
    // 赵敏 kept too: her resume's highest education is 硕士.
    ASSERT_TRUE(client.serverExec(
        u("INSERT INTO favorites_resume (id, catalog_id, hr_id, resume_id, resume_no, collect_time) VALUES "
          "('fr-test-001', ?, 'h0000000-0000-4000-8000-000000000001', "
          "'r5000000-0000-4000-8000-000000000001', 'QK2024030001', '2024-04-02 09:00:00')"),
        {u(kTop)}));
    ASSERT_TRUE(page->clickAndWait(u("#tree .node[data-id='%1']").arg(u(kChild))));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->clickAndWait(u("#tree .node[data-id='%1']").arg(u(kTop))));
    ASSERT_TRUE(page->waitIdle());
    const auto& resumes = object()->resumeList;
    const QStringList names = page->texts(u("#list tr.row a.name"));
    ASSERT_EQ(names.size(), resumes.size());
    ASSERT_TRUE(names.contains(u("赵敏"))) << names.join(u(",")).toStdString();
    // Every row's education as the resume gives it (its highest level, by
    // name or by code).
    for (int i = 0; i < resumes.size(); ++i) {
        const QString id = QString::fromStdString(resumes[i].id);
        QString level = client.serverValue(u("SELECT max_edu FROM resume WHERE id = ?"), {id}).toString();
        if (!level.isEmpty() && level.at(0).isDigit())
            level = client.localValue(u("SELECT name FROM QK_Code WHERE type_code = '1012' AND code = ?"), {level})
                        .toString();
        const QString row = page->text(u("#list tr.row:nth-child(%1)").arg(i + 1));
        EXPECT_TRUE(row.contains(level)) << names.value(i).toStdString() << ": " << row.toStdString();
    }
    const int at = names.indexOf(u("赵敏"));
    EXPECT_FALSE(page->text(u("#list tr.row:nth-child(%1)").arg(at + 1)).contains(u("初中及以下")));
}

TEST_F(Favourites, CataloguesAreCreatedRenamedAndRefused)
{
    ASSERT_TRUE(page->clickAndWait(u("#tree .node[data-id='%1']").arg(u(kTop))));
    // A name a catalogue cannot have makes no catalogue; "新建节点" as it
    // stands does.
    const QString countAll = u("SELECT COUNT(*) FROM favorites_catalog");
    const int before = client.serverValue(countAll).toInt();
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->click(u("#btnNewDir")));
    ASSERT_TRUE(page->type(u("#tree input.rename"), QString(31, QChar(0x540D))));
    page->press(Qt::Key_Return);
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(QStringList{u("目录名称不能超过30个字!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(before, client.serverValue(countAll).toInt());
    EXPECT_EQ(2, page->count(u("#tree .node")));
    // Named, then left by a click elsewhere: nothing is made.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->click(u("#btnNewDir")));
    ASSERT_TRUE(page->type(u("#tree input.rename"), u("面试")));
    ASSERT_TRUE(page->click(u("#tree .node[data-id='%1']").arg(u(kTop))));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(2, page->count(u("#tree .node")));
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());
    EXPECT_EQ(before, client.serverValue(countAll).toInt());
    ASSERT_TRUE(page->click(u("#btnNewDir")));
    page->press(Qt::Key_Return);
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#tree .node').length == 3")));
    const QString id = client
                           .serverValue(u("SELECT id FROM favorites_catalog WHERE name = '新建节点' AND father_id = ? "
                                          "AND del_flag = '0'"),
                                        {u(kTop)})
                           .toString();
    ASSERT_FALSE(id.isEmpty());
    auto* obj = object();
    EXPECT_EQ(u("新建节点"), obj->editdirname(id, QString()));
    EXPECT_EQ(u("目录名不能为空！"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(u("新建节点"), obj->editdirname(id, u("a/b")));
    EXPECT_EQ(u("面试 & 二面"), obj->editdirname(id, u("面试 & 二面")));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(u("面试 & 二面"),
              client.serverValue(u("SELECT name FROM favorites_catalog WHERE id = ?"), {id}).toString());
    // A fourth level is refused.
    const int nodes = page->count(u("#tree .node"));
    EXPECT_EQ(QString(), obj->createDir(id, u("---")));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(u("最多只能有三级目录!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(nodes, page->count(u("#tree .node")));
}

// A catalogue created, renamed or deleted whose answer is lost after the
// platform made the change is told unknown, never failed, and the tree read
// again shows what the platform holds.
TEST_F(Favourites, ACatalogueChangeWhoseAnswerIsLostIsToldUnknownAndTheTreeIsReadAgain)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("FavoritesService"), relay);
    ASSERT_TRUE(page->clickAndWait(u("#tree .node[data-id='%1']").arg(u(kTop))));

    MsgBox::clearShownBoxes();
    relay.dropAnswers(1, {"urn:createFavoritesCatalog\""});
    ASSERT_TRUE(page->click(u("#btnNewDir")));
    ASSERT_TRUE(page->type(u("#tree input.rename"), u("断线目录")));
    page->press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return relay.dropped() == 1; }));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(QStringList{u("平台没有应答，不知道是否已创建目录；请查看刷新后的目录，再创建一次不会重复。")},
              QuietDialogs::shownTexts());
    const QString id =
        client.serverValue(u("SELECT id FROM favorites_catalog WHERE name = '断线目录' AND del_flag = '0'")).toString();
    ASSERT_FALSE(id.isEmpty()) << "the platform made it";
    const QString node = u("#tree .node[data-id='%1']").arg(id);
    EXPECT_TRUE(page->waitFor(u("!!document.querySelector(\"%1\")").arg(node))) << "read again";

    MsgBox::clearShownBoxes();
    relay.dropAnswers(1, {"urn:modifyFavoritesCatalog\""});
    object()->editdirname(id, u("断线改名"));
    ASSERT_TRUE(waitUntil([&] { return relay.dropped() == 2; }));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(QStringList{u("平台没有应答，不知道是否已修改名称；请查看刷新后的目录，再修改一次不会重复。")},
              QuietDialogs::shownTexts());
    EXPECT_EQ(u("断线改名"), client.serverValue(u("SELECT name FROM favorites_catalog WHERE id = ?"), {id}).toString());
    EXPECT_TRUE(page->waitFor(u("document.querySelector(\"%1\").textContent.indexOf('断线改名') >= 0").arg(node)));

    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->clickAndWait(node));
    ASSERT_TRUE(page->waitIdle());
    relay.dropAnswers(1, {"urn:deleteFavoritesCatalogById\""});
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page->clickAndWait(u("#btnDeleteDir")));
    ASSERT_TRUE(waitUntil([&] { return relay.dropped() == 3; }));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(u("平台没有应答，不知道是否已删除目录；请查看刷新后的目录，再删除一次不会重复。"),
              QuietDialogs::shownTexts().value(1));
    EXPECT_EQ(u("1"), client.serverValue(u("SELECT del_flag FROM favorites_catalog WHERE id = ?"), {id}).toString());
    EXPECT_TRUE(page->waitFor(u("!document.querySelector(\"%1\")").arg(node))) << "read again";
}

// The favourites are the platform's alone: a list it refuses or does not
// answer is said so, with no count, not shown as an empty catalogue.
TEST_F(Favourites, AListNotReadFromThePlatformIsSaidSoNotShownEmpty)
{
    ASSERT_EQ(3, page->count(u("#list tr.row")));
    SoapTestPeer peer;
    peer.setReply(SoapTestPeer::refusal("数据库维护中，暂时无法读取", 2), 500);
    client.center()->config().setValue(u("FavoritesService"), QString::fromStdString(peer.url("/services/Any")));
    const struct
    {
        SoapTestPeer::Mode mode;
        const char* note;
    } answers[] = {{SoapTestPeer::Mode::Answer, "平台拒绝了读取收藏的简历：数据库维护中，暂时无法读取"},
                   {SoapTestPeer::Mode::Close, "平台没有应答，未能读取收藏的简历("}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.note);
        peer.setMode(a.mode);
        object()->searchByKeyword(QString());
        ASSERT_TRUE(page->waitIdle());
        EXPECT_TRUE(page->text(u("#list tr.empty")).startsWith(u(a.note)))
            << page->text(u("#list tr.empty")).toStdString();
        EXPECT_EQ(0, page->count(u("#list tr.row")));
        EXPECT_EQ(QString(), page->text(u("#summary")));
        EXPECT_TRUE(object()->resumeList.isEmpty()) << "no row to act on";
        // Their statistics too: no count of nothing.
        PageView counts(u("favouriteRsmCount"));
        ASSERT_TRUE(counts.waitLoaded());
        ASSERT_TRUE(counts.waitIdle());
        EXPECT_TRUE(counts.text(u("#stats")).startsWith(u(a.note).replace(u("收藏的简历"), u("收藏夹统计"))))
            << counts.text(u("#stats")).toStdString();
        EXPECT_EQ(QString(), counts.text(u("#total")));
    }
}

// A move or a deletion of favourites whose answer is lost after the
// platform made it is told unknown, never failed, and the list read again
// shows what the platform holds.
TEST_F(Favourites, AMoveOrDeletionWhoseAnswerIsLostIsToldUnknownAndTheListIsReadAgain)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("FavoritesService"), relay);
    ASSERT_TRUE(page->clickAndWait(u("#tree .node[data-id='%1']").arg(u(kChild))));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));

    MsgBox::clearShownBoxes();
    relay.dropAnswers(1, {"urn:moveResumes\""});
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView move(dlg->widget());
        if (move.waitLoaded() && move.waitFor(u("document.querySelectorAll('#list tr.row').length > 0"))) {
            move.click(u("#tree .node[data-id='%1']").arg(u(kTop)));
            move.click(u("#btnMove"));
            waitUntil([&] { return !dlg->isVisible() || !QuietDialogs::shownTexts().isEmpty(); });
        }
        if (dlg->isVisible())
            dlg->OnClose();
    });
    ASSERT_TRUE(tick(u("陈静")));
    ASSERT_TRUE(page->clickAndWait(u("#btnMove")));
    ASSERT_TRUE(waitUntil([&] { return relay.dropped() == 1; }));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(QStringList{u("平台没有应答，不知道是否已移动；请查看刷新后的列表，再移动一次不会重复。")},
              QuietDialogs::shownTexts());
    EXPECT_EQ(u(kTop),
              client.serverValue(u("SELECT catalog_id FROM favorites_resume WHERE id = 'fr-test-601'")).toString());
    EXPECT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 1"))) << "read again";

    MsgBox::clearShownBoxes();
    relay.dropAnswers(1, {"urn:deleteResumes\""});
    ASSERT_TRUE(page->clickAndWait(u("#list tr.row:nth-child(1) td.check input")));
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page->clickAndWait(u("#btnDelete")));
    ASSERT_TRUE(waitUntil([&] { return relay.dropped() == 2; }));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ((QStringList{u("确定删除选中的简历吗?"),
                           u("平台没有应答，不知道是否已删除；请查看刷新后的列表，再删除一次不会重复。")}),
              QuietDialogs::shownTexts());
    EXPECT_EQ(u("1"), client
                          .serverValue(u("SELECT del_flag FROM favorites_resume WHERE id = "
                                         "'fr000000-0000-4000-8000-000000000812'"))
                          .toString());
    EXPECT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 0"))) << "read again";
}

TEST_F(Favourites, TickedResumesAreDeletedOrSavedIntoThePool)
{
    // Nothing ticked.
    ASSERT_TRUE(page->clickAndWait(u("#btnDelete")));
    EXPECT_EQ(u("请选择需要操作的简历!"), QuietDialogs::shownTexts().last());

    // Into the pool: the catalogue picker, then the save and its message.
    ASSERT_TRUE(tick(u("陈静")));
    const QString resumeId = u("r0000000-0000-4000-8000-000000000601");
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        {
            PageView picker(dlg->widget());
            if (picker.waitLoaded() && picker.waitFor(u("document.querySelectorAll('#tree .node').length > 0"))) {
                picker.click(u("#tree .node[data-id='%1']").arg(u(kSpare)));
                picker.click(u("#btnOk"));
            }
        }
        if (dlg->isVisible())
            dlg->OnClose();
    });
    MsgBox::queueAnswer(MsgBtnYes); // the price
    ASSERT_TRUE(page->clickAndWait(u("#btnTalent")));
    EXPECT_EQ(u("保存成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(1, client
                     .serverValue(u("SELECT count(*) FROM catalog_resume WHERE catalog_id = ? AND resume_id = ?"),
                                  {u(kSpare), resumeId})
                     .toInt());

    // The list is read again and shows her bought; ticked anew, deleting
    // asks first; "是" removes it from the favourites.
    ASSERT_TRUE(waitUntil([&] {
        for (const ResumeRecord& r : object()->resumeList)
            if (QString::fromStdString(r.id) == resumeId)
                return !r.jobSeekerVo.mobilePhone.empty();
        return false;
    }));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(tick(u("陈静")));
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page->clickAndWait(u("#btnDelete")));
    EXPECT_EQ(u("删除成功!"), QuietDialogs::shownTexts().last());
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    EXPECT_EQ(u("1"), client
                          .serverValue(u("SELECT del_flag FROM favorites_resume WHERE resume_id = ? AND hr_id = "
                                         "'h0000000-0000-4000-8000-000000000001'"),
                                       {resumeId})
                          .toString());
}

// A favourite bought into the pool from the list, or from its window opened
// there, shows bought on its row (its contact, no price for the next
// action), also when the save's answer was lost after the platform kept it.
TEST_F(Favourites, ARowBoughtIntoThePoolShowsBoughtAlsoWhenTheAnswerIsLost)
{
    ASSERT_TRUE(client.serverExec(
        u("INSERT INTO favorites_resume (id, catalog_id, hr_id, resume_id, resume_no, collect_time) VALUES "
          "('fr-test-604', ?, 'h0000000-0000-4000-8000-000000000001', "
          "'r0000000-0000-4000-8000-000000000604', 'QK2024040604', '2024-04-01 09:00:00')"),
        {u(kChild)}));
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("UserInfoService"), relay);
    ASSERT_TRUE(page->clickAndWait(u("#tree .node[data-id='%1']").arg(u(kChild))));
    ASSERT_TRUE(page->waitIdle());
    const auto row = [&](const char* id) -> const ResumeRecord* {
        for (const ResumeRecord& r : object()->resumeList)
            if (r.id == id)
                return &r;
        return nullptr;
    };
    const struct
    {
        const char* name;
        const char* id;
        bool fromWindow;
        int gateway; // 0: cut
    } cases[] = {
        {"陈静", "r0000000-0000-4000-8000-000000000601", false, 0},
        {"吴昊", "r0000000-0000-4000-8000-000000000604", true, 504},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(waitUntil([&] { return row(c.id) != nullptr; }));
        ASSERT_EQ(1, ResumeActions::exchangePrice({*row(c.id)})) << "not bought yet";
        relay.answerDroppedWith(c.gateway);
        relay.dropAnswers(1, {"urn:exchangeShareResumes\""});
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            {
                PageView picker(dlg->widget());
                if (picker.waitLoaded() && picker.waitFor(u("document.querySelectorAll('#tree .node').length > 0"))) {
                    picker.click(u("#tree .node[data-id='%1']").arg(u(kSpare)));
                    picker.click(u("#btnOk"));
                }
            }
            if (dlg->isVisible())
                dlg->OnClose();
        });
        MsgBox::queueAnswer(MsgBtnYes); // the price
        const int shown = QuietDialogs::shownTexts().size();
        const QStringList names = page->texts(u("#list tr.row a.name"));
        const int at = names.indexOf(u(c.name));
        ASSERT_GE(at, 0);
        if (c.fromWindow) {
            ASSERT_TRUE(page->click(u("#list tr.row:nth-child(%1) a.name").arg(at + 1)));
            ASSERT_NE(nullptr, resumeDetailWindow());
            PageView detail(resumeDetailWindow()->widget());
            ASSERT_TRUE(detail.waitLoaded());
            ASSERT_TRUE(detail.waitIdle());
            ASSERT_TRUE(detail.clickAndWait(u("#btnBuy")));
            ASSERT_TRUE(detail.waitIdle());
            ASSERT_TRUE(detail.waitFor(u("document.getElementById('btnBuy').hidden"))) << "read back: bought";
        } else {
            ASSERT_TRUE(tick(u(c.name)));
            ASSERT_TRUE(page->clickAndWait(u("#btnTalent")));
        }
        const QStringList told = QuietDialogs::shownTexts().mid(shown);
        ASSERT_FALSE(told.isEmpty());
        EXPECT_TRUE(told.last().startsWith(u("平台没有应答"))) << told.last().toStdString();
        EXPECT_EQ(1, client
                         .serverValue(u("SELECT count(*) FROM catalog_resume WHERE catalog_id = ? AND resume_id = ?"),
                                      {u(kSpare), u(c.id)})
                         .toInt())
            << "kept";
        // The row, without searching again.
        EXPECT_TRUE(waitUntil([&] { return row(c.id) && !row(c.id)->jobSeekerVo.mobilePhone.empty(); }))
            << "the row still without its contact";
        ASSERT_TRUE(page->waitIdle());
        ASSERT_NE(nullptr, row(c.id));
        EXPECT_EQ(0, ResumeActions::exchangePrice({*row(c.id)}));
        if (resumeDetailWindow())
            resumeDetailWindow()->OnClose();
    }
    EXPECT_EQ(2, relay.dropped());
}

TEST_F(Favourites, TheCountsGroupTheFavouritesOfTheChosenCatalogues)
{
    // The favourites page's 统计 opens them, with the total of the list.
    QString shownTotal;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        {
            PageView shown(dlg->widget());
            if (shown.waitLoaded() && dlg->pageObject<Obj_Favorite_RsmCount>()
                && shown.waitFor(u("document.getElementById('total').textContent != ''")))
                shownTotal = shown.text(u("#total"));
        }
        dlg->OnClose();
    });
    ASSERT_TRUE(page->clickAndWait(u("#btnStatistics")));
    EXPECT_EQ(u("共 3 份简历"), shownTotal);

    PageView counts(u("favouriteRsmCount"));
    ASSERT_TRUE(counts.waitLoaded());
    auto* obj = counts.object<Obj_Favorite_RsmCount>();
    ASSERT_NE(nullptr, obj);
    // At first every catalogue, the last top-level one chosen.
    ASSERT_TRUE(counts.waitFor(u("document.getElementById('total').textContent == '共 3 份简历'")));
    EXPECT_EQ(u(kTop), obj->currentCatalogId);
    EXPECT_TRUE(obj->includeChildren);
    EXPECT_EQ(2, counts.count(u("#tree .node")));
    // Shares as whole per cent.
    for (const QString& num : counts.texts(u("#stats .num")))
        EXPECT_FALSE(num.contains(u("."))) << num.toStdString();

    ASSERT_TRUE(counts.click(u("#byEducation")));
    ASSERT_TRUE(waitUntil([&] { return !obj->educationText.isEmpty(); }));
    EXPECT_TRUE(obj->educationText.startsWith(u("{total:3,rows:[")));
    // The child catalogue alone: its two resumes, still by education.
    ASSERT_TRUE(counts.click(u("#tree .node[data-id='%1']").arg(u(kChild))));
    ASSERT_TRUE(counts.waitFor(u("document.getElementById('total').textContent == '共 2 份简历'")));
    EXPECT_EQ(1, obj->statsKind);
}

// By source, the statistics group the kept resumes as their rows name their
// source (the site a resume was kept from, else its own source), for the
// whole tree and for one catalogue.
TEST_F(Favourites, TheStatisticsBySourceCountTheSourcesTheRowsShow)
{
    PageView counts(u("favouriteRsmCount"));
    ASSERT_TRUE(counts.waitLoaded());
    auto* stats = counts.object<Obj_Favorite_RsmCount>();
    ASSERT_NE(nullptr, stats);
    const struct
    {
        const char* catalogue; // nullptr: every catalogue
        int resumes;
    } cases[] = {{nullptr, 3}, {kChild, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.catalogue ? c.catalogue : "every catalogue");
        if (c.catalogue) {
            ASSERT_TRUE(page->clickAndWait(u("#tree .node[data-id='%1']").arg(u(c.catalogue))));
            ASSERT_TRUE(page->waitIdle());
            ASSERT_TRUE(counts.click(u("#tree .node[data-id='%1']").arg(u(c.catalogue))));
        }
        ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == %1").arg(c.resumes)));
        const QStringList sources =
            page->js(u("Array.prototype.map.call(document.querySelectorAll('#list tr.row'), function (tr) {"
                       "  var lines = tr.querySelectorAll('.line.small');"
                       "  for (var i = 0; i < lines.length; i++) {"
                       "    var label = lines[i].querySelector('.label');"
                       "    if (label && label.textContent == '来源')"
                       "      return lines[i].textContent.substring(label.textContent.length);"
                       "  }"
                       "  return '';"
                       "})"))
                .toStringList();
        QMap<QString, int> fromRows;
        for (const QString& source : sources) {
            EXPECT_FALSE(source.isEmpty()) << "every row names its source";
            ++fromRows[source];
        }
        EXPECT_TRUE(fromRows.contains(u("中国人才热线")));

        ASSERT_TRUE(counts.waitFor(u("document.getElementById('total').textContent == '共 %1 份简历'").arg(c.resumes)));
        EXPECT_EQ(0, stats->statsKind);
        const QStringList names = counts.texts(u("#stats .row .name"));
        const QStringList nums = counts.texts(u("#stats .row .num"));
        ASSERT_EQ(names.size(), nums.size());
        QMap<QString, int> grouped;
        for (int i = 0; i < names.size(); ++i)
            grouped[names.at(i)] += nums.at(i).section(QLatin1Char(' '), 0, 0).toInt();
        EXPECT_EQ(fromRows, grouped);
    }
}

TEST_F(Favourites, ADeletedCatalogueTakesItsResumesOffTheListAndAnEmptiedFilterShowsAllAgain)
{
    ASSERT_EQ(3, page->count(u("#list tr.row")));
    // The filter narrows the list; 清空 empties it and the list is whole again.
    ASSERT_TRUE(page->clickAndWait(u("#btnFilter")));
    ASSERT_TRUE(page->type(u("#dateFrom"), u("2024-03-30")));
    ASSERT_TRUE(page->clickAndWait(u("#btnFilterSearch")));
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 1")));
    ASSERT_TRUE(page->clickAndWait(u("#btnFilterReset")));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 3")));
    EXPECT_EQ(u(""), page->js(u("document.getElementById('dateFrom').value")).toString());

    // 技术 & 研发 deleted: its two resumes leave the list with it.
    ASSERT_TRUE(page->clickAndWait(u("#tree .node[data-id='%1']").arg(u(kChild))));
    ASSERT_TRUE(page->waitIdle());
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page->clickAndWait(u("#btnDeleteDir")));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(u("删除成功!"), QuietDialogs::shownTexts().last());
    EXPECT_FALSE(page->visible(u("#tree .node[data-id='%1']").arg(u(kChild))));
    EXPECT_TRUE(page->waitFor(u("document.querySelectorAll('#list tr.row').length == 1")));
    EXPECT_EQ(u("共 1 份简历"), page->text(u("#summary")));
}

// A later page stays within the list when its pages change under it: the
// window maximised (pages of fifteen) or every row of the last page deleted.
TEST_F(Favourites, ALaterPageStaysWithinTheListWhenItsPagesChange)
{
    // Twenty more favourites: 23 rows, pages of ten 10, 10 and 3.
    ASSERT_TRUE(client.serverExec(
        u("INSERT INTO favorites_resume (id, catalog_id, hr_id, resume_id, resume_no, collect_time) "
          "SELECT 'fr-page-' || id, ?, 'h0000000-0000-4000-8000-000000000001', id, 'QKP-' || id, "
          "'2023-01-01 00:00:00' FROM resume WHERE del_flag = '0' AND id NOT IN (SELECT resume_id FROM "
          "favorites_resume WHERE hr_id = 'h0000000-0000-4000-8000-000000000001' AND del_flag = '0') "
          "ORDER BY id LIMIT 20"),
        {u(kTop)}));
    object()->searchByKeyword(QString());
    ASSERT_TRUE(page->waitFor(u("document.querySelector('#pager .at').textContent == '1 / 3 页'")))
        << page->text(u("#pager .at")).toStdString();
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->click(u("#pager .last")));
    ASSERT_TRUE(page->waitFor(u("document.querySelector('#pager .at').textContent == '3 / 3 页'")));
    ASSERT_TRUE(page->waitIdle());
    std::string first = object()->resumeList.value(0).id;
    ASSERT_FALSE(first.empty());

    // Each page shown holds the first row of the one before: rows 21 to 23
    // are on the second page of fifteen (16 to 23), not on an empty third;
    // restored, row 16 is on the second of ten.
    struct Restore
    {
        ~Restore() { AppContext::instance().maximized = false; }
    } restore;
    const struct
    {
        bool maximized;
        const char* at;
        int rows;
        int firstAt; // where the first row shown before is now
    } steps[] = {{true, "2 / 2 页", 8, 5}, {false, "2 / 3 页", 10, 5}};
    for (const auto& step : steps) {
        AppContext::instance().maximized = step.maximized;
        AppContext::instance().notifyPageObjects(NoticeWindowResized, nullptr);
        EXPECT_TRUE(page->waitFor(u("document.querySelector('#pager .at').textContent == '%1'").arg(u(step.at))))
            << step.at << ", shows " << page->text(u("#pager .at")).toStdString();
        ASSERT_TRUE(page->waitIdle());
        EXPECT_EQ(step.rows, page->count(u("#list tr.row"))) << step.at;
        EXPECT_EQ(first, object()->resumeList.value(step.firstAt).id) << step.at;
        first = object()->resumeList.value(0).id;
    }

    // The last page's three rows deleted: the second page, now the last.
    ASSERT_TRUE(page->click(u("#pager .last")));
    ASSERT_TRUE(page->waitFor(u("document.querySelector('#pager .at').textContent == '3 / 3 页'")));
    ASSERT_TRUE(page->waitIdle());
    for (int row = 1; row <= 3; ++row)
        ASSERT_TRUE(page->click(u("#list tr.row:nth-child(%1) td.check input").arg(row)));
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page->clickAndWait(u("#btnDelete")));
    EXPECT_EQ(u("删除成功!"), QuietDialogs::shownTexts().last());
    EXPECT_TRUE(page->waitFor(u("document.querySelector('#pager .at').textContent == '2 / 2 页'")))
        << page->text(u("#pager .at")).toStdString();
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(10, page->count(u("#list tr.row")));
    EXPECT_EQ(u("共 20 条"), page->text(u("#pager .total")));

    // A search from a later page starts at the first page of its result.
    object()->searchByKeyword(QString());
    EXPECT_TRUE(page->waitFor(u("document.querySelector('#pager .at').textContent == '1 / 2 页'")))
        << page->text(u("#pager .at")).toStdString();
}

TEST_F(Favourites, SavingAResumeNotYetExchangedNamesItsPriceFirstAndTheChargeIsATransaction)
{
    const QString resumeId = u("r0000000-0000-4000-8000-000000000601");
    const QString hr = u("h0000000-0000-4000-8000-000000000001");
    // Kept among the favourites is not exchanged: no contact on the row.
    ASSERT_TRUE(tick(u("陈静")));
    const auto pickSpare = [&] {
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            {
                PageView picker(dlg->widget());
                if (picker.waitLoaded() && picker.waitFor(u("document.querySelectorAll('#tree .node').length > 0"))) {
                    picker.click(u("#tree .node[data-id='%1']").arg(u(kSpare)));
                    picker.click(u("#btnOk"));
                }
            }
            if (dlg->isVisible())
                dlg->OnClose();
        });
    };
    const QString question = u(
        "保存到人才库将扣除 1 个资源点(每份未获取联系方式的简历 1 个),当前资源点 500 个。\n确定继续吗?");
    // Declined: nothing charged, nothing saved.
    pickSpare();
    MsgBox::queueAnswer(MsgBtnNo);
    ASSERT_TRUE(page->clickAndWait(u("#btnTalent")));
    EXPECT_EQ(QStringList{question}, QuietDialogs::shownTexts());
    EXPECT_EQ(u("500"), client.serverValue(u("SELECT credits FROM account WHERE hr_user_id = ?"), {hr}).toString());
    EXPECT_EQ(0, client
                     .serverValue(u("SELECT count(*) FROM catalog_resume WHERE catalog_id = ? AND resume_id = ?"),
                                  {u(kSpare), resumeId})
                     .toInt());
    // Agreed: one point, and the charge is a line of the transactions.
    MsgBox::clearShownBoxes();
    pickSpare();
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page->clickAndWait(u("#btnTalent")));
    EXPECT_EQ((QStringList{question, u("保存成功!")}), QuietDialogs::shownTexts());
    EXPECT_EQ(u("499"), client.serverValue(u("SELECT credits FROM account WHERE hr_user_id = ?"), {hr}).toString());
    PageView records(u("mirtTradeRecord"));
    ASSERT_TRUE(records.waitLoaded());
    ASSERT_TRUE(records.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    const QStringList first = records.texts(u("#list tr.row:nth-child(1) td"));
    EXPECT_TRUE(first.contains(u("-1.00"))) << first.join(u(" | ")).toStdString();
    EXPECT_TRUE(first.contains(u("交换简历：陈静"))) << first.join(u(" | ")).toStdString();
}
