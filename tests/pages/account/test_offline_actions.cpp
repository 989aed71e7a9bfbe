// Offline, what needs the platform is refused first, with one message that
// says so (no picker, no question, no blame on the user), and the pages that
// show the platform's data say that they cannot, instead of "nothing there".
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/Obj_Base.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <QMetaObject>
#include <functional>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

class OfflineActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        client.center()->setLoginMode(LoginModeOffline);
    }
    void TearDown() override
    {
        HtmlWidgetModel::Seam::clearQueue();
        HtmlWidgetModelEx::Seam::clearQueue();
    }

    QuietDialogs quiet;
    OnlineClient client;
};

bool call(Obj_Base* object, const char* slot, const QStringList& args)
{
    switch (args.size()) {
    case 0: return QMetaObject::invokeMethod(object, slot, Qt::DirectConnection);
    case 1: return QMetaObject::invokeMethod(object, slot, Qt::DirectConnection, Q_ARG(QString, args.at(0)));
    case 2:
        return QMetaObject::invokeMethod(object, slot, Qt::DirectConnection, Q_ARG(QString, args.at(0)),
                                         Q_ARG(QString, args.at(1)));
    case 6:
        return QMetaObject::invokeMethod(object, slot, Qt::DirectConnection, Q_ARG(QString, args.value(0)),
                                         Q_ARG(QString, args.value(1)), Q_ARG(QString, args.value(2)),
                                         Q_ARG(QString, args.value(3)), Q_ARG(QString, args.value(4)),
                                         Q_ARG(QString, args.value(5)));
    case 7:
        return QMetaObject::invokeMethod(object, slot, Qt::DirectConnection, Q_ARG(QString, args.value(0)),
                                         Q_ARG(QString, args.value(1)), Q_ARG(QString, args.value(2)),
                                         Q_ARG(QString, args.value(3)), Q_ARG(QString, args.value(4)),
                                         Q_ARG(QString, args.value(5)), Q_ARG(QString, args.value(6)));
    default:
        return QMetaObject::invokeMethod(
            object, slot, Qt::DirectConnection, Q_ARG(QString, args.value(0)), Q_ARG(QString, args.value(1)),
            Q_ARG(QString, args.value(2)), Q_ARG(QString, args.value(3)), Q_ARG(QString, args.value(4)),
            Q_ARG(QString, args.value(5)), Q_ARG(QString, args.value(6)), Q_ARG(QString, args.value(7)),
            Q_ARG(QString, args.value(8)), Q_ARG(QString, args.value(9)));
    }
}

} // namespace

TEST_F(OfflineActions, EveryActionThatNeedsThePlatformSaysSoFirst)
{
    struct Case
    {
        const char* view;
        const char* slot;
        QStringList args;
        const char* message;
    };
    // The company as the last online login kept it: the position form opens.
    client.center()->setLoginMode(LoginModeOnline);
    client.center()->loadCompanyInfo();
    client.center()->setLoginMode(LoginModeOffline);
    // The last step of a new position, filled in.
    const QStringList contact = {u(""), u(""), u("王敏"), u(""), u("010"), u("12345678"), u("hr@example.com")};
    const Case cases[] = {
        {"talentStock", "setCandicate", {u("1")}, "离线模式下无法设为候选人!"},
        {"talentStock", "sendNotice", {u("1")}, "离线模式下无法发送通知!"},
        {"talentStock", "shareResume", {u("1")}, "离线模式下无法分享简历!"},
        {"rsmShare", "shareResume", {u("1")}, "离线模式下无法共享简历!"},
        {"rsmDetail", "saveFavorites", {}, "离线模式下无法收藏简历!"},
        {"rsmDetail", "setCandicate", {}, "离线模式下无法设为候选人!"},
        {"rsmDetail", "saveTalentlog", {}, "离线模式下无法保存简历到人才库!"},
        {"rsmDetail", "sendNotice", {}, "离线模式下无法发送通知!"},
        {"rsmDetail", "forwardResume", {}, "离线模式下无法转发简历!"},
        {"rsmDetail", "interviewNotice", {}, "离线模式下无法发送面试通知!"},
        {"rsmDetail", "shareRsm", {}, "离线模式下无法分享简历!"},
        {"companyIntro",
         "companyEdit2",
         {u("张经理"), u("010"), u("12345678"), u("13800001111"), u("a@b.cn"), u("")},
         "离线模式下无法修改公司信息!"},
        {"mirt", "buyBalance", {u("10")}, "离线模式下无法购买资源点!"},
        {"releasingPos", "sendNotice", {u("1")}, "离线模式下无法发送通知!"},
        {"releasingPos", "saveFavorites", {u("1")}, "离线模式下无法收藏简历!"},
        {"releasingPos", "saveTalentlog", {u("1")}, "离线模式下无法保存简历到人才库!"},
        // The sites' accounts are bound at the platform: not "no site bound".
        {"releasingPos", "getWebPos", {}, "离线模式下无法获取网站职位!"},
        {"releasingPos", "getWebRsm", {}, "离线模式下无法获取网站简历!"},
        {"systemRecRsm", "saveFavorites", {u("1")}, "离线模式下无法收藏简历!"},
        {"friendShareRec", "saveFavorites", {u("1")}, "离线模式下无法收藏简历!"},
        // The contact persons and the recruitment statistics are the
        // platform's: not "操作失败!", no file chooser first.
        {"normalRelative", "addContactPerson", {}, "离线模式下无法新增联系人!"},
        {"normalRelative", "del", {u("1")}, "离线模式下无法删除联系人!"},
        {"relativeAdd", "confirm", {u("张经理"), u("zhang@example.com")}, "离线模式下无法保存联系人!"},
        {"recruitStatusCount", "exportExcel", {}, "离线模式下无法导出招聘状态!"},
        {"recruitStatusCount", "print", {}, "离线模式下无法打印招聘状态!"},
        // The import settings are kept by the platform: not "check the network".
        {"autoImportSet", "confirm", {}, "离线模式下无法保存自动导入设置!"},
        {"autoImportSet_pos", "confirm", {}, "离线模式下无法保存职位的自动导入设置!"},
        // A position typed offline is kept on the form: not "职位保存失败!"
        // after every step, nor a site's question first.
        {"addpos", "saveReleasePosition", contact + QStringList{u(""), u(""), u("")}, "离线模式下无法保存职位!"},
        {"addpos", "releasePosition", contact + QStringList{u("1"), u("1"), u("1")}, "离线模式下无法发布职位!"},
        {"addpos", "savePositionTemplate", contact, "离线模式下无法保存职位模板!"},
    };
    // A dialog that opens anyway takes this and says which it was.
    QStringList opened;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.view) + "." + c.slot);
        HtmlWidgetModel::Seam::clearQueue();
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dialog) {
            opened << dialog->widget()->viewKey;
            dialog->done(0);
        });
        PageView page(u(c.view));
        ASSERT_TRUE(page.waitLoaded());
        // What the page said of its own load is another case's matter.
        ASSERT_TRUE(page.waitIdle());
        MsgBox::clearShownBoxes();
        ASSERT_TRUE(call(page.object(), c.slot, c.args));
        ASSERT_TRUE(page.waitIdle());
        EXPECT_EQ(QStringList{u(c.message)}, QuietDialogs::shownTexts());
        EXPECT_EQ(1, HtmlWidgetModel::Seam::pending()) << "a dialog opened";
    }
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u(", ")).toStdString();
}

TEST_F(OfflineActions, NothingTickedStillSaysThePlatformIsNeededFirst)
{
    const struct
    {
        const char* view;
        const char* button;
        const char* message;
    } cases[] = {
        {"talentStock", "#btnNotice", "离线模式下无法发送通知!"},
        {"talentStock", "#btnShare", "离线模式下无法分享简历!"},
        {"talentStock", "#btnCandidate", "离线模式下无法设为候选人!"},
        {"rsmShare", "#btnShare", "离线模式下无法共享简历!"},
        // The positions and templates are the platform's: no "请至少选择…"
        // in a list that cannot be shown.
        {"releasingPos", "#btnPause", "离线模式下无法操作职位，请在线登录后再试。"},
        {"pausePos", "#btnEnd", "离线模式下无法操作职位，请在线登录后再试。"},
        {"unReleasingPos", "#btnDelete", "离线模式下无法操作职位，请在线登录后再试。"},
        {"posTemplate", "#btnDelete", "离线模式下无法操作职位模板，请在线登录后再试。"},
        {"rsmCanRefresh", "#btnUpdate", "离线模式下无法更新简历!"},
        {"pushPos", "#btnNext", "离线模式下无法推送职位!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.button);
        MsgBox::clearShownBoxes();
        PageView page(u(c.view));
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.waitIdle());
        ASSERT_TRUE(page.click(u(c.button)));
        ASSERT_TRUE(page.waitIdle());
        EXPECT_EQ(QStringList{u(c.message)}, QuietDialogs::shownTexts());
    }
}

TEST_F(OfflineActions, PagesOfThePlatformsDataSayTheyNeedIt)
{
    // No "您还没有好友": the recommendations need the platform.
    PageView canShare(u("canShare"));
    ASSERT_TRUE(canShare.waitLoaded());
    canShare.object()->pageShown();
    ASSERT_TRUE(canShare.waitIdle());
    EXPECT_TRUE(canShare.visible(u("#offline")));
    EXPECT_FALSE(canShare.visible(u("#noFriend")));
    EXPECT_FALSE(canShare.visible(u("#noRsm")));

    // No "您还没有填写公司信息": the company is not at hand offline.
    PageView company(u("companyIntro"));
    ASSERT_TRUE(company.waitLoaded());
    ASSERT_TRUE(company.waitIdle());
    EXPECT_TRUE(company.visible(u("#offlineNote")));
    EXPECT_TRUE(company.text(u("#offlineNote")).startsWith(u("离线模式下无法查看和修改公司信息")));

    // The base information is the copy the last online login kept: said
    // before anything is typed, as the company's is.
    PageView base(u("baseInfo"));
    ASSERT_TRUE(base.waitLoaded());
    ASSERT_TRUE(base.waitIdle());
    EXPECT_TRUE(base.visible(u("#offlineNote")));
    EXPECT_TRUE(base.text(u("#offlineNote")).startsWith(u("离线模式"))) << base.text(u("#offlineNote")).toStdString();

    // The import's first step offers no catalogue and no 下一步.
    PageView import(u("rsmImport"));
    ASSERT_TRUE(import.waitLoaded());
    import.object()->pageShown();
    ASSERT_TRUE(import.waitIdle());
    EXPECT_EQ(u("离线模式下无法导入简历，请在线登录后再试。"), import.text(u("#offlineNote")));
    EXPECT_TRUE(import.visible(u("#offlineNote")));
    EXPECT_FALSE(import.visible(u("#btnNext")));
    EXPECT_FALSE(import.visible(u("#tree")));

    // No "还没有分享记录", "没有找到好友发布的职位", "没有系统消息" or "没有职位": the
    // lists are the platform's.
    const std::pair<const char*, const char*> lists[] = {
        {"shareRecord", "离线模式下无法查看分享记录，请在线登录后再试。"},
        {"friendPosition", "离线模式下无法查看好友职位，请在线登录后再试。"},
        {"systemMsg", "离线模式下无法查看系统消息，请在线登录后再试。"},
        {"mirtTradeRecord", "离线模式下无法查看交易记录，请在线登录后再试。"},
        {"releasingPos", "离线模式下无法查看职位，请在线登录后再试。"},
        {"pausePos", "离线模式下无法查看职位，请在线登录后再试。"},
        {"stopPos", "离线模式下无法查看职位，请在线登录后再试。"},
        {"unReleasingPos", "离线模式下无法查看职位，请在线登录后再试。"},
        {"posTemplate", "离线模式下无法查看职位模板，请在线登录后再试。"},
        {"pushPos", "离线模式下无法推送职位，请在线登录后再试。"},
        {"recruitStatusCount", "离线模式下无法查看招聘状态，请在线登录后再试。"},
        {"normalRelative", "离线模式下无法查看常用联系人，请在线登录后再试。"},
    };
    for (const auto& c : lists) {
        PageView list(u(c.first));
        ASSERT_TRUE(list.waitLoaded()) << c.first;
        list.object()->pageShown();
        ASSERT_TRUE(list.waitIdle()) << c.first;
        EXPECT_EQ(u(c.second), list.text(u("#list tr.empty"))) << c.first;
        EXPECT_EQ(QString(), list.text(u("#summary"))) << c.first;
        EXPECT_EQ(QString(), list.text(u("#pager .total"))) << c.first; // no "共 0 条"
    }

    // No site shown as 未绑定: the bindings are the platform's.
    PageView sites(u("webRelated"));
    ASSERT_TRUE(sites.waitLoaded());
    ASSERT_TRUE(sites.waitIdle());
    for (const char* key : {"cjol", "zhaopin", "51job"}) {
        EXPECT_EQ(u("离线"), sites.text(u("#state_%1").arg(u(key)))) << key;
        EXPECT_TRUE(sites.text(u("#info_%1").arg(u(key))).startsWith(u("离线模式下无法查看和绑定"))) << key;
    }

    // No "没有找到符合条件的简历" or "还没有保存的搜索器": the resume search and
    // the saved searchers are the platform's; saving one says so first.
    PageView search(u("rsmSearch"));
    ASSERT_TRUE(search.waitLoaded());
    ASSERT_TRUE(search.waitIdle());
    EXPECT_EQ(QStringList{u("离线模式下无法查看搜索器")}, search.texts(u("#searcherSel option")));
    EXPECT_EQ(QString(), search.text(u("#searcherNote")));
    const int shown = QuietDialogs::shownTexts().size();
    ASSERT_TRUE(search.type(u("#keyWord"), u("C++")));
    ASSERT_TRUE(search.type(u("#saveName"), u("离线的搜索器")));
    ASSERT_TRUE(search.clickAndWait(u("#btnSave")));
    EXPECT_EQ(QStringList{u("离线模式下无法保存搜索器!")}, QuietDialogs::shownTexts().mid(shown));
    const struct
    {
        const char* button; // on the page before
        int page;
        const char* note;
    } searchPages[] = {{"#btnSearch", 1, "离线模式下无法搜索简历，请在线登录后再试。"},
                       {"#btnAdvanced", 0, nullptr},
                       {"#btnManage", 2, "离线模式下无法查看搜索器，请在线登录后再试。"}};
    for (const auto& p : searchPages) {
        SCOPED_TRACE(p.button);
        ASSERT_TRUE(search.clickAndWait(u(p.button)));
        ASSERT_TRUE(waitUntil([&] { return search.widget()->currentPage == p.page; }));
        ASSERT_TRUE(search.waitLoaded() && search.waitIdle());
        if (!p.note)
            continue;
        EXPECT_EQ(u(p.note), search.text(u("#list tr.empty")));
        EXPECT_EQ(QString(), search.text(u("#summary")));
    }

    PageView workbench(u("workbench"));
    ASSERT_TRUE(workbench.waitLoaded());
    ASSERT_TRUE(workbench.waitFor(u("document.getElementById('hint').textContent.length > 0")));
    EXPECT_TRUE(workbench.text(u("#hint")).startsWith(u("离线模式"))) << workbench.text(u("#hint")).toStdString();
    EXPECT_FALSE(workbench.text(u("#hint")).contains(u("公司信息")));
}

// The import settings are the platform's: offline the dialogs cannot read
// them, and settings that are on must not silently show as off.
TEST_F(OfflineActions, TheImportSettingsSayTheyCouldNotBeRead)
{
    const std::pair<const char*, const char*> dialogs[] = {
        {"autoImportSet", "离线模式下无法读取自动导入设置，请在线登录后再试。\n下面显示的是默认设置。"},
        {"autoImportSet_pos", "离线模式下无法读取职位的自动导入设置，请在线登录后再试。\n下面显示的是默认设置。"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.first);
        const int shown = QuietDialogs::shownTexts().size();
        PageView dialog(u(d.first));
        ASSERT_TRUE(dialog.waitLoaded());
        ASSERT_TRUE(waitUntil([&] { return QuietDialogs::shownTexts().size() > shown; }));
        EXPECT_EQ(QStringList{u(d.second)}, QuietDialogs::shownTexts().mid(shown));
    }
}
