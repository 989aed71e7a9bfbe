// The talent pool's small dialogs with their page objects, logged in as
// hr_demo against the stand-in server: the catalogue picker
// ("talentStockSel"), the move dialog ("rsmMove"), the automatic-import
// question ("talentAutoImportQuestion") and the catalogue tip
// ("talentCreateTips").
#include "tests/pages/PageHarness.h"
#include "tests/pages/talentpool/PoolOnPlatform.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/resumes/Obj_FavoriteSel.h"
#include "pages/talentpool/Obj_RsmMove.h"
#include "pages/talentpool/Obj_TalentAutoImportQuestion.h"
#include "pages/talentpool/Obj_TalentCreateTips.h"
#include "pages/talentpool/Obj_TalentStockSel.h"
#include "data/center/ConfigOpt.h"
#include "tests/support/DatabaseHolder.h"
#include "tests/support/DelayingProxy.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QUrl>

using namespace qk::test;

namespace {
// Runs the pool's small dialogs through their page objects and compares what a dialog reports in
// results(), what the recruiter was told, and what the server's and the local database hold. The
// move tests share one path: setInputs() hands over the resumes, moveResume() takes row numbers
// and a target, and the outcome is read once the action has ended or its notice has appeared. Two
// of them point the TalentpoolService setting at a relay, so that a move can fail or hang on its
// way while the server's database can still be queried.
const char* const kSpare = "k5000000-0000-4000-8000-000000000007"; // 备用

class PoolDialogs : public ::testing::Test
{
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs without a
    // working client.
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    // Five resumes of the pool, as a list page hands them over.
    QVector<ResumeRecord> fiveResumes() const
    {
        // Only the id and the name are filled in. For n = 3 they are
        // r5000000-0000-4000-8000-000000000003 and "第3份"; the ids must be those of resumes on the
        // server, because catalogueOf() looks them up there.
        QVector<ResumeRecord> out;
        for (int n = 1; n <= 5; ++n) {
            ResumeRecord r;
            r.id = QString::asprintf("r5000000-0000-4000-8000-%012d", n).toStdString();
            r.jobSeekerVo.name = "第" + std::to_string(n) + "份";
            out << r;
        }
        return out;
    }
    // Asks the server's database, so it tells whether a move has reached the platform. The local
    // copy can differ and is read with localValue().
    QString catalogueOf(const ResumeRecord& r) const
    {
        return client
            .serverValue(u("SELECT catalog_id FROM talent_pool_relation WHERE resume_id = ? AND del_flag = '0'"),
                         {QString::fromStdString(r.id)})
            .toString();
    }

    // Declared before the client, so it is in place while the client logs in and until the client
    // is gone.
    QuietDialogs quiet;
    OnlineClient client;
};
} // namespace

TEST_F(PoolDialogs, CataloguePickerHandsTheConfirmedCatalogueToItsOpener)
{
    // As an opener runs it: modally, reading the choice afterwards.
    HtmlWidgetModel dialog(u("talentStockSel"), nullptr);
    // Queued before execPage(), which returns only when the dialog closes; the last click in the
    // action is what ends it.
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView picker(dlg->widget());
        ASSERT_TRUE(picker.waitLoaded());
        ASSERT_TRUE(picker.waitFor(u("document.querySelectorAll('#tree .node').length == 11")));
        // Confirming without a choice says so and stays.
        ASSERT_TRUE(picker.click(u("#btnOk")));
        EXPECT_EQ(QStringList{u("请选择人才库目录")}, QuietDialogs::shownTexts());
        ASSERT_TRUE(picker.click(u("#tree .node[data-id='%1']").arg(QLatin1String(kSpare))));
        ASSERT_TRUE(picker.click(u("#btnOk")));
    });
    dialog.execPage();
    auto* picker = qobject_cast<Obj_TalentStockSel*>(dialog.pageObject());
    ASSERT_NE(nullptr, picker);
    EXPECT_EQ(u(kSpare), picker->results().selectedCatalogId);
    EXPECT_EQ("备用", picker->results().selectedCatalog.catalogName);
    EXPECT_TRUE(picker->catalogList.isEmpty());
    EXPECT_FALSE(dialog.isVisible());

    // An id that no catalogue has closes all the same, with nothing chosen.
    PageView other(u("talentStockSel"));
    ASSERT_TRUE(other.waitLoaded());
    auto* second = other.object<Obj_TalentStockSel>();
    second->confirm(u("nowhere"));
    // The id comes back as given although nothing matched it. Only the empty selectedCatalog.id
    // tells an opener that no catalogue was found.
    EXPECT_EQ(u("nowhere"), second->results().selectedCatalogId);
    EXPECT_TRUE(second->results().selectedCatalog.id.empty());
    EXPECT_FALSE(other.dialog()->isVisible());
}

// A recruiter without any catalogue (hr_rival) is offered one by both
// pickers, as a shared resume's receiver saving or keeping it meets them:
// made at a click, and chosen.
TEST(CataloguePickers, WithoutACatalogueTheyOfferOneAndChooseIt)
{
    QuietDialogs quiet;
    OnlineClient client(OnlineClient::LoggedIn, u("hr_rival"), u("demo1234"));
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    const QString hr = u("h0000000-0000-4000-8000-000000000601");
    // Queues the clicks and then runs the dialog modally, so the results can be read as soon as
    // this returns.
    const auto pick = [](HtmlWidgetModel& dialog, const QString& offered) {
        HtmlWidgetModel::Seam::queueAction([offered](HtmlWidgetModel* dlg) {
            {
                // The view lives in a block of its own, so it is gone before the dialog may be
                // closed below.
                PageView picker(dlg->widget());
                // EXPECT and not ASSERT: a failed ASSERT would return from the action at once and
                // skip the closing below, leaving execPage() waiting.
                EXPECT_TRUE(picker.waitLoaded() && picker.waitFor(u("!!document.getElementById('btnCreate')")));
                EXPECT_EQ(u("新建“%1”并选择").arg(offered), picker.text(u("#btnCreate")));
                EXPECT_TRUE(picker.click(u("#btnCreate")) && waitUntil([dlg] { return !dlg->isVisible(); }));
            }
            // Whatever the checks found, no modal loop is left waiting.
            if (dlg->isVisible())
                dlg->OnClose();
        });
        dialog.execPage();
    };
    {
        HtmlWidgetModel dialog(u("talentStockSel"), nullptr);
        pick(dialog, u("我的人才库"));
        auto* picker = qobject_cast<Obj_TalentStockSel*>(dialog.pageObject());
        ASSERT_NE(nullptr, picker);
        const QString id = picker->results().selectedCatalogId;
        ASSERT_FALSE(id.isEmpty());
        EXPECT_EQ("我的人才库", picker->results().selectedCatalog.catalogName);
        // Asking for id and owner together shows that the catalogue was made on the server and for
        // this recruiter.
        EXPECT_EQ(u("我的人才库"),
                  client.serverValue(u("SELECT name FROM talent_catalog WHERE id = ? AND owner_id = ?"), {id, hr})
                      .toString());
    }
    {
        HtmlWidgetModel dialog(u("favouriteSel"), nullptr);
        pick(dialog, u("我的收藏"));
        auto* picker = qobject_cast<Obj_FavoriteSel*>(dialog.pageObject());
        ASSERT_NE(nullptr, picker);
        // This picker hands back its choice as chosenCatalogId, and its catalogues are in a table
        // of their own, keyed by hr_id.
        ASSERT_FALSE(picker->chosenCatalogId.isEmpty());
        EXPECT_EQ(u("我的收藏"), client
                                     .serverValue(u("SELECT name FROM favorites_catalog WHERE id = ? AND hr_id = ?"),
                                                  {picker->chosenCatalogId, hr})
                                     .toString());
    }
}

TEST_F(PoolDialogs, MoveDialogMovesTheResumesNamedByTheirRows)
{
    PageView move(u("rsmMove"));
    auto* obj = move.object<Obj_RsmMove>();
    ASSERT_NE(nullptr, obj);
    // The result is not 0 from the start, so a dialog closed without a move cannot be taken for a
    // successful one.
    EXPECT_NE(0, obj->results().moveResult);
    const QVector<ResumeRecord> resumes = fiveResumes();
    Obj_RsmMove::Inputs inputs;
    inputs.resumeList = resumes;
    DataCenterOpt::instance()->getLocalTalentCatalogs(inputs.catalogList);
    obj->setInputs(inputs);
    ASSERT_TRUE(move.waitLoaded());
    obj->loadData(0);
    ASSERT_EQ(5, move.count(u("#list tr.row")));
    // The rows must keep the order of the list handed in, because moveResume() names resumes by
    // their place in it.
    EXPECT_EQ(u("第3份"), move.text(u("#list tr.row:nth-child(3) td:nth-child(2)")));

    // Numbers outside the list, or no target, move nothing and say nothing.
    const QString before = catalogueOf(resumes.at(0));
    // Rows count from 1 and the list has five, so 0 lies before the first and 7 beyond the last.
    obj->moveResume(u("0;7"), u(kSpare));
    obj->moveResume(u("1"), QString());
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());
    EXPECT_EQ(before, catalogueOf(resumes.at(0)));
    EXPECT_NE(0, obj->results().moveResult);

    // "2;;5" moves the second and the fifth, then closes the dialog.
    obj->moveResume(u("2;;5"), u(kSpare));
    // The move may still be running when moveResume() returns; its results are read only after
    // this wait.
    ASSERT_TRUE(move.waitIdle());
    EXPECT_EQ(0, obj->results().moveResult);
    // The empty part between the semicolons is skipped. Row 2 is index 1 and row 5 is index 4,
    // reported in the order they were named.
    ASSERT_EQ(2, obj->results().movedResumes.size());
    EXPECT_EQ(resumes.at(1).id, obj->results().movedResumes.at(0).id);
    EXPECT_EQ(resumes.at(4).id, obj->results().movedResumes.at(1).id);
    EXPECT_EQ(QStringList{u("移动成功!")}, QuietDialogs::shownTexts());
    for (int i : {1, 4})
        EXPECT_EQ(u(kSpare), catalogueOf(resumes.at(i)));
    EXPECT_EQ(before, catalogueOf(resumes.at(0)));
    EXPECT_FALSE(move.dialog()->isVisible());
}

TEST_F(PoolDialogs, FavouritesMoveFailsWithoutTheServerAndTheDialogStays)
{
    PageView move(u("rsmMove"));
    ASSERT_TRUE(move.waitLoaded());
    auto* obj = move.object<Obj_RsmMove>();
    // The last value selects the kind of catalogue: 1 for the favourites, 0 for the pool, as in
    // the second half. The catalogue list may stay empty, since the target is passed by its id.
    obj->setInputs({{}, fiveResumes(), 1});
    client.stopServer();
    obj->moveResume(u("1;2"), u("f0000000-0000-4000-8000-000000000001"));
    ASSERT_TRUE(move.waitIdle());
    EXPECT_EQ(QStringList{u("网络不稳定,请稍后重试!")}, QuietDialogs::shownTexts());
    EXPECT_NE(0, obj->results().moveResult);
    // The failed move leaves the dialog open, which lets the second half use the same page object
    // again.
    EXPECT_TRUE(move.dialog()->isVisible());

    // The pool's own catalogues move locally even so, and the recruiter is
    // told that the platform has not got it yet.
    MsgBox::clearShownBoxes();
    obj->setInputs({{}, fiveResumes(), 0});
    obj->moveResume(u("1"), u(kSpare));
    ASSERT_TRUE(move.waitIdle());
    EXPECT_EQ(QStringList{u("移动已保存在本机，平台暂未确认；平台应答后会自动同步到平台。")},
              QuietDialogs::shownTexts());
    // A move kept only on this machine counts as done, so 0 does not prove that the platform has
    // it.
    EXPECT_EQ(0, obj->results().moveResult);
    // Read from the local database, as the server has been stopped.
    EXPECT_EQ(u(kSpare),
              client
                  .localValue(u("SELECT tc_id FROM HR_Talent_Pool_Resume WHERE res_id = ? AND del_flag = '0'"),
                              {u("r5000000-0000-4000-8000-000000000001")})
                  .toString());
}

// A move whose request reaches no platform (the relay finds the server
// gone) is kept here, said so, and reaches the platform with the next
// synchronisation pass, without a new login.
TEST_F(PoolDialogs, AMoveThePlatformDidNotTakeGoesWithTheNextPass)
{
    // Listening without a port number lets the system pick a free one. The probe closes at the end
    // of the block, so nothing listens there any more and the relay cannot pass requests on.
    int gone = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        gone = probe.serverPort();
    }
    DelayingProxy nowhere{gone, 0};
    ASSERT_TRUE(nowhere.ok());
    ConfigOpt& config = client.center()->config();
    const QString direct = config.getValue(u("TalentpoolService"));
    QUrl endpoint(direct);
    // Only the port changes; host and path stay those of the service. The old address is kept in
    // "direct" to be restored later.
    endpoint.setPort(nowhere.port());
    config.setValue(u("TalentpoolService"), endpoint.toString());

    PageView move(u("rsmMove"));
    ASSERT_TRUE(move.waitLoaded());
    auto* obj = move.object<Obj_RsmMove>();
    const QVector<ResumeRecord> resumes = fiveResumes();
    obj->setInputs({{}, resumes, 0});
    const QString before = catalogueOf(resumes.at(2));
    // If the resume were in the target already, the checks below could not tell a move from none.
    ASSERT_NE(u(kSpare), before);
    obj->moveResume(u("3"), u(kSpare));
    ASSERT_TRUE(move.waitIdle());
    EXPECT_EQ(QStringList{u("移动已保存在本机，平台暂未确认；平台应答后会自动同步到平台。")},
              QuietDialogs::shownTexts());
    EXPECT_EQ(0, obj->results().moveResult);
    EXPECT_EQ(before, catalogueOf(resumes.at(2))) << "the platform has not got it";

    // The address must be restored before the pass, or the kept move would go to the dead relay
    // again.
    config.setValue(u("TalentpoolService"), direct);
    ASSERT_EQ(0, client.center()->syncUserData(nullptr, nullptr));
    EXPECT_EQ(u(kSpare), catalogueOf(resumes.at(2)));
}

// A move online with the platform silent (its request held on the way) is
// said kept here a few seconds after it was written, long before the call
// gives up, and the dialog closes. When the request gets through, the
// platform takes it with nothing more said; or, the target deleted there
// meanwhile, refuses it: undone here, said, and the lists read again.
TEST_F(PoolDialogs, AMoveThePlatformIsSilentOnIsSaidKeptHereAtOnce)
{
    DelayingProxy relay(client.server().port(), 0);
    ASSERT_TRUE(relay.ok());
    ConfigOpt& config = client.center()->config();
    QUrl endpoint(config.getValue(u("TalentpoolService")));
    endpoint.setPort(relay.port());
    config.setValue(u("TalentpoolService"), endpoint.toString());
    const QString kept = u("移动已保存在本机，平台暂未确认；平台应答后会自动同步到平台。");
    const QString here = u("SELECT tc_id FROM HR_Talent_Pool_Resume WHERE res_id = ? AND del_flag = '0'");
    const QVector<ResumeRecord> resumes = fiveResumes();
    // The rows count from 1, so row 4 is index 3. Each case needs a resume of its own, because the
    // first leaves its resume in the target. The case that deletes the target comes last, since
    // the other needs it to exist.
    const struct
    {
        const char* what;
        int row;
        bool deletedThere;
    } cases[] = {{"taken", 4, false}, {"target deleted on the platform meanwhile", 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MsgBox::clearShownBoxes();
        // Taken afresh in each round, so the check below counts only this round's request.
        const int held = relay.held();
        relay.holdRequests(1, {"moveResumes"});
        PageView move(u("rsmMove"));
        ASSERT_TRUE(move.waitLoaded());
        auto* obj = move.object<Obj_RsmMove>();
        obj->setInputs({{}, resumes, 0});
        const QString id = QString::fromStdString(resumes.at(c.row - 1).id);
        const QString before = catalogueOf(resumes.at(c.row - 1));
        ASSERT_NE(u(kSpare), before);
        QElapsedTimer clock;
        clock.start();
        obj->moveResume(QString::number(c.row), u(kSpare));
        // Waits for the notice and not for the action's end, which does not come while the request
        // is held.
        ASSERT_TRUE(waitUntil([&] { return QuietDialogs::shownTexts().contains(kept); }));
        // Written to the test report only; no limit is checked.
        RecordProperty("toldAfterMs", int(clock.elapsed()));
        EXPECT_EQ(held + 1, relay.held()) << "said while the platform still had not answered";
        // The action outlives the visible dialog, so the page object has to stay alive after the
        // closing.
        EXPECT_TRUE(obj->actionRunning());
        EXPECT_FALSE(move.dialog()->isVisible());
        EXPECT_EQ(0, obj->results().moveResult) << "the list reads the move";
        EXPECT_EQ(u(kSpare), client.localValue(here, {id}).toString());
        // At this point the two stores disagree: the target here, the old catalogue on the
        // platform.
        EXPECT_EQ(before, catalogueOf(resumes.at(c.row - 1)));

        if (c.deletedThere) {
            // A failed ASSERT inside the helper would only leave the helper; this wrapper ends the
            // test as well. The deletion has to come before the release, so that the request finds
            // its target gone.
            ASSERT_NO_FATAL_FAILURE(deleteCatalogueOnPlatform(client, kSpare));
        }
        relay.releaseHeld();
        ASSERT_TRUE(waitUntil([&] { return !obj->actionRunning(); }, 60000));
        if (c.deletedThere) {
            EXPECT_EQ(before, catalogueOf(resumes.at(c.row - 1)));
            EXPECT_EQ(before, client.localValue(here, {id}).toString()) << "undone here";
            EXPECT_EQ((QStringList{kept, u("平台未接受移动:该目录已被删除,简历仍在原目录。")}),
                      QuietDialogs::shownTexts());
            // The 0 reported at the closing is replaced when the refusal arrives, so an opener
            // that read it earlier has to be told again.
            EXPECT_EQ(ResultCatalogDeleted, obj->results().moveResult);
        } else {
            EXPECT_EQ(u(kSpare), catalogueOf(resumes.at(c.row - 1)));
            EXPECT_EQ(QStringList{kept}, QuietDialogs::shownTexts());
        }
    }
}

// A move the local store cannot take (another program holds the database)
// names the local cause, not the network; nothing moves and the dialog
// stays.
TEST_F(PoolDialogs, AMoveTheLocalStoreCannotTakeNamesTheLocalCause)
{
    PageView move(u("rsmMove"));
    ASSERT_TRUE(move.waitLoaded());
    auto* obj = move.object<Obj_RsmMove>();
    const QVector<ResumeRecord> resumes = fiveResumes();
    obj->setInputs({{}, resumes, 0});
    const QString before = catalogueOf(resumes.at(0));
    // The database is held only after the page has loaded and the inputs are set, so that it is
    // the move that meets the lock.
    DatabaseHolder holder;
    ASSERT_TRUE(holder.hold(client.appDir().filePath(u("qk_db_local.db")))) << holder.errors();
    obj->moveResume(u("1"), u(kSpare));
    ASSERT_TRUE(move.waitIdle(60000));
    // Released before the checks, as the last one reads the local database itself.
    ASSERT_TRUE(holder.release());
    ASSERT_EQ(1, QuietDialogs::shownTexts().size());
    // Only the beginning is compared; whatever follows the cause is left open.
    EXPECT_TRUE(QuietDialogs::shownTexts().first().startsWith(u("移动失败:本地数据库正被其他程序占用")))
        << QuietDialogs::shownTexts().first().toStdString();
    EXPECT_NE(0, obj->results().moveResult);
    EXPECT_TRUE(move.dialog()->isVisible());
    EXPECT_EQ(before, catalogueOf(resumes.at(0)));
    EXPECT_NE(u(kSpare),
              client
                  .localValue(u("SELECT tc_id FROM HR_Talent_Pool_Resume WHERE res_id = ? AND del_flag = '0'"),
                              {QString::fromStdString(resumes.at(0).id)})
                  .toString());
}

TEST_F(PoolDialogs, ALongMoveListIsOneListText)
{
    PageView move(u("rsmMove"));
    auto* obj = move.object<Obj_RsmMove>();
    Obj_RsmMove::Inputs inputs;
    for (int n = 0; n < 1200; ++n) {
        ResumeRecord r;
        r.jobSeekerVo.name = "简历" + std::to_string(n + 1);
        inputs.resumeList << r;
    }
    obj->setInputs(inputs);
    ASSERT_TRUE(move.waitLoaded());
    // Wraps the page's setData to record each text and still pass it on. It has to go in after the
    // load, which defines the function, and before loadData() calls it.
    move.js(u("window.lists = []; var keep = setData; setData = function (t) { lists.push(t); keep(t); };"));
    obj->loadData(0);
    const QString text = move.js(u("lists[0]")).toString();
    // All 1200 rows come in one text. The page size of 1000 does not split them: 1200 rows would
    // make two pages of that size, but totalpages is 1.
    EXPECT_TRUE(text.startsWith(u("{total:1200,pagesize:1000,pageno:1,totalpages:1,rows:[")));
    EXPECT_EQ(1200, move.count(u("#list tr.row")));
    // The numbering runs on to 1200 and does not start again after row 1000.
    EXPECT_EQ(u("1200"),
              move.js(u("document.querySelector('#list tr.row:last-child').getAttribute('data-no')")).toString());
}

TEST_F(PoolDialogs, ImportQuestionRunsTheSettingsAndRemembersTheAnswer)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    // Closed without an answer: nothing is remembered.
    {
        PageView question(u("talentAutoImportQuestion"));
        ASSERT_TRUE(question.waitLoaded());
        ASSERT_TRUE(question.click(u("#btnLater")));
        EXPECT_FALSE(question.dialog()->isVisible());
    }
    // A setting that was never stored reads as an empty string, which differs from a stored "0".
    EXPECT_EQ(QString(), dc->getPersonalConfig(u("autoImportTips")));

    // "立即设置" runs the settings; cancelled there, the answer still counts.
    PageView question(u("talentAutoImportQuestion"));
    ASSERT_TRUE(question.waitLoaded());
    QString opened;
    // Queued before the click, because the settings run modally inside it; without the OnClose()
    // the click would not return.
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        opened = dlg->widget()->viewKey;
        dlg->OnClose();
    });
    ASSERT_TRUE(question.click(u("#btnSet")));
    EXPECT_EQ(u("autoImportSet"), opened);
    EXPECT_EQ(u("1"), dc->getPersonalConfig(u("autoImportTips")));
    EXPECT_FALSE(question.dialog()->isVisible());
}

TEST_F(PoolDialogs, CatalogueTipStoresOnlyAnExactYes)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    struct Case
    {
        const char* answer;
        const char* stored;
    };
    for (const Case& c : {Case{"1", "1"}, Case{"0", "0"}, Case{"true", "0"}, Case{"", "0"}}) {
        PageView tip(u("talentCreateTips"));
        ASSERT_TRUE(tip.waitLoaded());
        tip.object<Obj_TalentCreateTips>()->sure(u(c.answer));
        EXPECT_EQ(u(c.stored), dc->getPersonalConfig(u("isAutoCreateLocalDir"))) << c.answer;
        EXPECT_FALSE(tip.dialog()->isVisible()) << c.answer;
    }
    // The page's own buttons.
    PageView tip(u("talentCreateTips"));
    ASSERT_TRUE(tip.waitLoaded());
    ASSERT_TRUE(tip.click(u("#btnYes")));
    // The last round above left "0", so a "1" here can only come from the button.
    EXPECT_EQ(u("1"), dc->getPersonalConfig(u("isAutoCreateLocalDir")));
}
