// A recommendation message's events ("systemRec") and resumes
// ("systemRecRsm"), the image preview ("imagePreview") and the operation
// result list ("netOptRst"), with their page objects, logged in as hr_demo
// against the stand-in server.
#include "tests/pages/PageHarness.h"

#include "pages/resumes/DetailDialogs.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/AccountRecords.h"
#include "pages/account/Obj_Preview.h"
#include "pages/account/Obj_SycRec.h"
#include "pages/account/Obj_SycRecRsm.h"
#include "app/framework/AppContext.h"
#include "data/center/DataCenterOpt.h"
#include "pages/resumes/Obj_FavoriteSel.h"
#include "pages/resumes/ResumeActions.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
// The first id goes to the message page as its input. The other two name a position and an event
// for the page that lists resumes. The tests expect exact rows and texts for them, so they depend
// on the data the server starts with.
const char* const kRecommendation = "m9700000-0000-4000-8000-000000000001";
const char* const kOps = "p0000000-0000-4000-8000-000000000607"; // 运维工程师
const char* const kEvent = "e9700000-0000-4000-8000-000000000001";

// Each test gets its own fixture object, and with it a new client. Tests therefore compare server
// values within their own run and take nothing over from one another.
class RecommendationDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT returns from SetUp() before the opener is installed. GoogleTest then
        // skips the test body but still runs TearDown(), which only clears the hook and so works
        // in both cases.
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        installRecommendationOpener();
    }
    // AppContext is a singleton that outlives the fixture, so a hook left set would still be there
    // for the next test.
    void TearDown() override { AppContext::instance().openRecommendation = nullptr; }
    // Returns one value as text, whatever the column's type. Counts and flags are therefore
    // compared with strings such as "1", and callers that need arithmetic convert the result
    // themselves.
    QString server(const QString& sql, const QVariantList& values = {}) const
    {
        return client.serverValue(sql, values).toString();
    }

    // Declared before the client, so it is constructed first and destroyed last, and is in place
    // while the client starts and shuts down.
    QuietDialogs quiet;
    OnlineClient client;
};
} // namespace

TEST_F(RecommendationDialogs, AMessagesEventsLeadToTheirResumes)
{
    PageView view(u("systemRec"));
    auto* events = view.object<Obj_SycRec>();
    ASSERT_NE(nullptr, events);
    // The inputs are set before the wait for loading. Each test here that calls setInputs() keeps
    // this order, so the page has its data when it first fills the list.
    events->setInputs({u(kRecommendation)});
    ASSERT_TRUE(view.waitLoaded());
    // A fatal check, because the selectors below address rows 1 and 2 directly.
    ASSERT_EQ(2, view.count(u("#list tr.row")));
    EXPECT_EQ((QStringList{u("运维工程师"), u("北京市"), u("2024-03-27 至 2024-04-02"), u("1"), u("1")}),
              view.texts(u("#list tr.row:nth-child(2) td")));

    // The count beside each event is of its resumes still unread.
    EXPECT_EQ(u("未读"), view.text(u("#list th:nth-child(5)")));
    // nth-child(n+4) takes the cells from the fourth on, here the fourth and fifth: two resumes,
    // both unread. Reading one later lowers only the fifth.
    EXPECT_EQ((QStringList{u("2"), u("2")}), view.texts(u("#list tr.row:nth-child(1) td:nth-child(n+4)")));

    // Row 1 opens its event's resumes, handed the event; one read there
    // counts no longer as unread when they close.
    QString position;
    // Declared outside the action because the dialog is closed by the time the values are checked.
    QStringList names, states;
    // Queued before the click below, since that click returns only after the opened dialog has
    // been dealt with. Queued afterwards, the action would come too late to close it.
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView resumes(dlg->widget());
        ASSERT_TRUE(resumes.waitLoaded());
        position = resumes.text(u("#position"));
        names = resumes.texts(u("#list tr.row a.open"));
        EXPECT_TRUE(resumes.visible(u("#search")));
        // The resume's detail is a second dialog inside this one and has a queue of its own type.
        // Its action is queued just before the click that opens it.
        HtmlWidgetModelEx::Seam::queueAction([](HtmlWidgetModelEx* detail) { detail->OnClose(); });
        ASSERT_TRUE(resumes.clickAndWait(u("#list tr.row:nth-child(2) a.open")));
        states = resumes.texts(u("#list tr.row td:nth-child(3)"));
        dlg->OnClose();
    });
    ASSERT_TRUE(view.clickAndWait(u("#list tr.row:nth-child(1) a.open")));
    EXPECT_EQ(u("运维工程师"), position);
    EXPECT_EQ((QStringList{u("吴昊"), u("周婷")}), names);
    EXPECT_EQ((QStringList{u("未读"), u("已读")}), states);
    // Closing the resumes makes the event list load again, so the counts are read only once the
    // page is idle. Row 1 goes from 2 and 2 to 2 and 1.
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(2, view.count(u("#list tr.row")));
    EXPECT_EQ((QStringList{u("2"), u("1")}), view.texts(u("#list tr.row:nth-child(1) td:nth-child(n+4)")));
    // Rows that name no event open nothing.
    events->showRecommendDetail(u("0"));
    // Rows count from 1. With two events shown, 0 and 3 lie just outside the range on either side,
    // and "x" is no number at all.
    events->showRecommendDetail(u("3"));
    events->showRecommendDetail(u("x"));
}

// A released position's recommendations, asked for as the position editor
// asks after a release: the pop-up's 查看 opens them, with the count the
// platform recommended.
TEST_F(RecommendationDialogs, ThePopupOfANewRecommendationOpensIt)
{
    const char* const java = "p0000000-0000-4000-8000-000000000605";
    // Counted beforehand because the position may already have recommendations. Only the
    // difference belongs to this request: 3 before and 5 after would give 2.
    const int before = client
                           .serverValue(u("SELECT count(*) FROM position_push WHERE position_id = ? AND kind = '2' "
                                          "AND del_flag = '0'"),
                                        {u(java)})
                           .toInt();
    // The key identifies the new recommendation and is handed to the opener below just as it came
    // back. An empty key ends the test here.
    const QString key = client.center()->recommendPositionResume(u(java));
    ASSERT_FALSE(key.isEmpty());
    const int added = client
                          .serverValue(u("SELECT count(*) FROM position_push WHERE position_id = ? AND kind = '2' "
                                         "AND del_flag = '0'"),
                                       {u(java)})
                          .toInt()
                      - before;
    ASSERT_GT(added, 0);
    QStringList rows;
    QString empty;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        {
            // The inner block ends the PageView before its dialog is closed. Plain conditions are
            // used because a failed ASSERT would return from the lambda and skip OnClose().
            PageView events(dlg->widget());
            if (events.waitLoaded() && events.waitIdle()
                && events.waitFor(u("document.querySelectorAll('#list tr.row, #list tr.empty').length > 0"))) {
                // The wait above accepts either rows or the placeholder line. An empty list
                // therefore ends it too, and its text appears in the failure message below.
                rows = events.texts(u("#list tr.row"));
                empty = events.text(u("#list tr.empty"));
            }
        }
        dlg->OnClose();
    });
    // What the pop-up's 查看 does with the key it was given.
    AppContext::instance().openRecommendation(key);
    EXPECT_TRUE(empty.isEmpty()) << empty.toStdString();
    ASSERT_EQ(1, rows.size());
    EXPECT_TRUE(rows.first().contains(u("Java开发工程师"))) << rows.first().toStdString();
    EXPECT_TRUE(rows.first().contains(QString::number(added))) << rows.first().toStdString();
}

// The page still loads for a message that has no events: it shows a placeholder row, and the
// object's own list stays empty.
TEST_F(RecommendationDialogs, AMessageWithoutEventsSendsNothing)
{
    PageView view(u("systemRec"));
    view.object<Obj_SycRec>()->setInputs({u("m0000000-0000-4000-8000-000000000001")});
    ASSERT_TRUE(view.waitLoaded());
    EXPECT_EQ(u("这条消息没有推荐"), view.text(u("#list tr.empty")));
    EXPECT_TRUE(view.object<Obj_SycRec>()->eventList().isEmpty());
}

// The steps share one page and build on each other: row 2 is opened, a purchase is declined, then
// row 1 is saved, which closes the dialog. Moving a step changes what the later ones find.
TEST_F(RecommendationDialogs, AnEventsResumesAreReadSearchedAndSaved)
{
    PageView view(u("systemRecRsm"));
    auto* list = view.object<Obj_SycRecRsm>();
    ASSERT_NE(nullptr, list);
    Obj_SycRecRsm::Inputs inputs;
    inputs.relId = u(kOps);
    // The name contains markup on purpose. The page must show the tags as plain characters, so the
    // text read back equals the input.
    inputs.positionName = u("运维<b>工程师</b>");
    inputs.eventId = u(kEvent);
    list->setInputs(inputs);
    ASSERT_TRUE(view.waitLoaded());
    EXPECT_EQ(u("运维<b>工程师</b>"), view.text(u("#position")));
    ASSERT_EQ(2, view.count(u("#list tr.row")));
    // Neither is in the pool: both are paid resumes, both unread.
    EXPECT_EQ((QStringList{u("付费简历"), u("付费简历")}), view.texts(u("#list tr.row td:nth-child(8)")));
    EXPECT_EQ((QStringList{u("未读"), u("未读")}), view.texts(u("#list tr.row td:nth-child(3)")));
    // The newer recommendation comes first. The row numbers used below depend on this order.
    EXPECT_EQ((QStringList{u("2024-04-09 09:00:00"), u("2024-04-08 09:00:00")}),
              view.texts(u("#list tr.row td:nth-child(7)")));
    // Their highest education and school are named as the resume's window
    // names them, not left blank.
    EXPECT_EQ((QStringList{u("本科"), u("大专")}), view.texts(u("#list tr.row td:nth-child(4)")));
    EXPECT_EQ((QStringList{u("上海交通大学"), u("北京邮电大学")}), view.texts(u("#list tr.row td:nth-child(5)")));

    // Opening a resume marks it read in the list it shows again, and
    // shows its detail.
    QString detailView;
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        detailView = dlg->widget()->viewKey;
        dlg->OnClose();
    });
    ASSERT_TRUE(view.clickAndWait(u("#list tr.row:nth-child(2) a.open")));
    EXPECT_EQ(u("rsmDetail"), detailView);
    EXPECT_EQ((QStringList{u("未读"), u("已读")}), view.texts(u("#list tr.row td:nth-child(3)")));
    // Checks the flag stored on the server as well, since the page could show a resume as read
    // without having saved it.
    EXPECT_EQ(u("1"),
              server(u("SELECT read_flag FROM position_push WHERE id = 'u9700000-0000-4000-8000-000000000001'")));

    // Actions need ticked rows; a candidate needs one resume whose contact
    // is still hidden. These are the platform's, never exchanged: one asks
    // for the price first (declined here: nothing is spent).
    ASSERT_TRUE(view.clickAndWait(u("#btnFavorite")));
    EXPECT_EQ(QStringList{u("请选择需要操作的简历!")}, QuietDialogs::shownTexts());
    // Shown texts add up until they are cleared, and the checks that follow count from zero.
    MsgBox::clearShownBoxes();
    // The argument holds row numbers counted from 1 and joined with semicolons. Two rows are too
    // many for this action, so it ends without a question or a message.
    list->setCandicate(u("1;2"));
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());
    const QString credits = server(u("SELECT credits FROM account WHERE hr_user_id = ?"),
                                   {u("h0000000-0000-4000-8000-000000000001")});
    // The answer has to be waiting before the call, because setCandicate() asks its question
    // before it returns.
    MsgBox::queueAnswer(MsgBtnNo);
    list->setCandicate(u("1"));
    ASSERT_EQ(1, QuietDialogs::shownTexts().size());
    EXPECT_TRUE(QuietDialogs::shownTexts().first().startsWith(u("设为候选人将扣除 1 个资源点")))
        << QuietDialogs::shownTexts().first().toStdString();
    EXPECT_EQ(credits, server(u("SELECT credits FROM account WHERE hr_user_id = ?"),
                              {u("h0000000-0000-4000-8000-000000000001")}));
    MsgBox::clearShownBoxes();

    // Saved to a favourites folder chosen in its picker; the dialog closes.
    const QString folder = server(u("SELECT id FROM favorites_catalog WHERE hr_id = ? AND del_flag = '0' LIMIT 1"),
                                  {u("h0000000-0000-4000-8000-000000000001")});
    // Any folder of this user that is not deleted will do. Without one the picker would have
    // nothing to return.
    ASSERT_FALSE(folder.isEmpty());
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        // The cast gives null if the open dialog holds a different page object. Nothing is chosen
        // then, and the checks after the click fail.
        if (auto* sel = qobject_cast<Obj_FavoriteSel*>(dlg->pageObject()))
            sel->chosenCatalogId = folder;
        dlg->OnClose();
    });
    // The same button that asked for a selection above now finds a ticked row and opens the
    // picker.
    ASSERT_TRUE(view.clickAndWait(u("#list tr.row:nth-child(1) td.check input")));
    ASSERT_TRUE(view.clickAndWait(u("#btnFavorite")));
    EXPECT_EQ(u("保存成功!"), QuietDialogs::shownTexts().last());
    // Row 1 on the page is element 0 of resumeList(). Exactly one entry must link that resume to
    // the chosen folder.
    EXPECT_EQ(1, client
                     .serverValue(u("SELECT count(*) FROM favorites_resume WHERE catalog_id = ? AND resume_id = ?"),
                                  {folder, QString::fromStdString(list->resumeList().at(0).id)})
                     .toInt());
    EXPECT_FALSE(view.dialog()->isVisible());
}

TEST_F(RecommendationDialogs, ResumesByIdSkipTheOnesThatCannotBeRead)
{
    PageView view(u("systemRecRsm"));
    auto* list = view.object<Obj_SycRecRsm>();
    Obj_SycRecRsm::Inputs inputs;
    inputs.positionName = u("分享的简历");
    // Four entries between the semicolons: a resume id, an empty one, an id that matches nothing,
    // and another resume id. Two rows remain, with no gap for those skipped.
    inputs.resumeIds = u("r0000000-0000-4000-8000-000000000603;;nowhere;r0000000-0000-4000-8000-000000000605");
    list->setInputs(inputs);
    ASSERT_TRUE(view.waitLoaded());
    EXPECT_EQ((QStringList{u("周婷"), u("郑洁")}), view.texts(u("#list tr.row a.open")));
    // The date search does not apply to a fixed list.
    EXPECT_FALSE(view.visible(u("#search")));
}

TEST_F(RecommendationDialogs, APictureIsPreviewedAtASizeThatFitsIt)
{
    QTemporaryDir dir;
    QVector<QSize> margins;
    struct Case
    {
        QSize picture;
        QString width, height;
    };
    // 100x100 is raised to 320 by 220 and 2000x1000 is held to 950 by 620, so both limits are
    // covered. 500x300 lies between them: it keeps its width and gets a height of 322, 22 more
    // than the picture's.
    const Case cases[] = {
        {{100, 100}, u("320"), u("220")}, {{2000, 1000}, u("950"), u("620")}, {{500, 300}, u("500"), u("322")}};
    for (const Case& c : cases) {
        QImage image(c.picture, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // Named after the width, which differs in each case, so no case overwrites another's file:
        // p100.png, p2000.png, p500.png.
        const QString path = dir.filePath(u("p%1.png").arg(c.picture.width()));
        ASSERT_TRUE(image.save(path));
        QStringList shown;
        QSize dialogSize;
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            PageView preview(dlg->widget());
            ASSERT_TRUE(preview.waitLoaded());
            // A loaded page does not mean a loaded picture, so the image element has to report
            // that it is finished before its style is read.
            ASSERT_TRUE(preview.waitFor(u("document.getElementById('picture').complete")));
            shown << preview.js(u("document.getElementById('picture').style.maxWidth")).toString()
                  << preview.text(u("#dlgBar .title"));
            // Copied before closing, along with the texts, because the checks run after the dialog
            // is done.
            dialogSize = dlg->size();
            dlg->OnClose();
        });
        previewImage(path);
        // An ASSERT that fails inside the action leaves only the lambda. The list then stays
        // empty, and this check stops the test before at(0) is reached.
        ASSERT_EQ(2, shown.size());
        EXPECT_EQ(c.width + u("px"), shown.at(0)) << c.picture.width();
        EXPECT_EQ(u("图片预览"), shown.at(1));
        // The dialog takes the page's size plus the same borders each time.
        margins << QSize(dialogSize.width() - c.width.toInt(), dialogSize.height() - c.height.toInt() - 20);
    }
    EXPECT_EQ(margins.first(), margins.at(1));
    EXPECT_EQ(margins.first(), margins.at(2));
    EXPECT_GE(margins.first().width(), 0);
    // No picture: the tip, no dialog.
    previewImage(dir.filePath(u("none.png")));
    EXPECT_EQ(u("图片不存在!"), QuietDialogs::shownTexts().last());
}

TEST_F(RecommendationDialogs, TheResultListNamesEachItem)
{
    HtmlWidgetModelEx dialog(u("netOptRst"), nullptr);
    auto* result = dialog.pageObject<Obj_DataOptRst>();
    ASSERT_NE(nullptr, result);
    // The detail text equals the word shown for success, which is why 成功 appears twice in a row in
    // the expected cells.
    OptResultItem ok{true, u("张三"), u("成功")};
    // Tags, an ampersand and quotes must reach the page as typed; unescaped, they would change the
    // cells that are read back.
    OptResultItem failed{false, u("<b>李四</b>"), u("资源点不足 & \"失败\"")};
    result->setInputs({{ok, failed}});
    QStringList rows;
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        PageView list(dlg->widget());
        ASSERT_TRUE(list.waitLoaded());
        // The cells come as one flat list, three to a row: name, outcome and detail. Two items
        // give six strings.
        rows = list.texts(u("#list tr.row td"));
        EXPECT_EQ(u("共 2 项，成功 1 项，失败 1 项"), list.text(u("#summary")));
        // The page's own button ends the dialog, which lets execPage() below return.
        ASSERT_TRUE(list.clickAndWait(u("#btnOk")));
    });
    dialog.execPage();
    EXPECT_EQ((QStringList{u("张三"), u("成功"), u("成功"), u("<b>李四</b>"), u("失败"), u("资源点不足 & \"失败\"")}),
              rows);

    // Nothing to list: the page is not called.
    PageView empty(u("netOptRst"));
    ASSERT_TRUE(empty.waitLoaded());
    EXPECT_EQ(u("没有结果"), empty.text(u("#list tr.empty")));
}

// A recommended resume taken as a candidate is paid with a point, and the
// header's points follow at once, not at their next periodic read.
TEST_F(RecommendationDialogs, ARecommendedResumeTakenAsACandidateHasTheHeadersPointsReadAgain)
{
    PageView view(u("systemRecRsm"));
    auto* list = view.object<Obj_SycRecRsm>();
    ASSERT_NE(nullptr, list);
    Obj_SycRecRsm::Inputs inputs;
    inputs.relId = u(kOps);
    inputs.positionName = u("运维工程师");
    inputs.eventId = u(kEvent);
    list->setInputs(inputs);
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_EQ(2, view.count(u("#list tr.row")));
    // Asks the server again on each call, so the same lambda serves before and after the purchase.
    const auto credits = [&] {
        return server(u("SELECT credits FROM account WHERE hr_user_id = ?"),
                      {u("h0000000-0000-4000-8000-000000000001")})
            .toInt();
    };
    const int before = credits();
    // Attached once the list has loaded, so messages sent during loading are not counted.
    QSignalSpy asked(list, &Obj_Base::ObjMsg);
    MsgBox::queueAnswer(MsgBtnYes);
    list->setCandicate(u("1"));
    ASSERT_TRUE(view.waitIdle());
    EXPECT_EQ(u("设置成功!"), QuietDialogs::shownTexts().last())
        << QuietDialogs::shownTexts().join(u("|")).toStdString();
    EXPECT_EQ(before - 1, credits());
    int refreshes = 0;
    // The signal carries other kinds of message too. Only refresh requests are counted, and there
    // must be exactly one.
    for (const auto& m : asked)
        refreshes += m.first().value<ObjMessage>().type() == OM_RefreshStatus ? 1 : 0;
    EXPECT_EQ(1, refreshes);
}

// 设为候选人 for a recommended resume whose answer was lost after the
// platform kept it: its row is read again with the contact bought, so the
// next action names no price again.
TEST_F(RecommendationDialogs, ARecommendedResumeTakenWithoutAnAnswerShowsBought)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    // Set before the page is created, so that its calls to this service already pass through the
    // relay.
    routeThrough(client.center()->config(), u("UserInfoService"), relay);
    PageView view(u("systemRecRsm"));
    auto* list = view.object<Obj_SycRecRsm>();
    ASSERT_NE(nullptr, list);
    Obj_SycRecRsm::Inputs inputs;
    inputs.relId = u(kOps);
    inputs.positionName = u("运维工程师");
    inputs.eventId = u(kEvent);
    list->setInputs(inputs);
    ASSERT_TRUE(view.waitLoaded());
    ASSERT_TRUE(view.waitIdle());
    ASSERT_EQ(2, list->resumeList().size());
    // Kept as a copy, because the list is read again later and the row has to be found by its id
    // rather than its position.
    const std::string id = list->resumeList().first().id;
    // Returns a copy of the record as it is now. If the row is absent, the result is an empty
    // record without a phone number, so the wait below simply goes on.
    const auto row = [&] {
        for (const ResumeRecord& r : list->resumeList())
            if (r.id == id)
                return r;
        return ResumeRecord();
    };
    ASSERT_EQ(1, ResumeActions::exchangePrice({row()})) << "not bought yet";

    // Armed only now, so the answers needed to load the list get through. The request itself still
    // reaches the server, which is how the purchase is kept while its answer is lost.
    relay.dropAnswers(1, {"urn:exchangeShareResumes\""});
    MsgBox::queueAnswer(MsgBtnYes); // the price
    list->setCandicate(u("1"));
    ASSERT_TRUE(view.waitIdle());
    // Shows that the answer really was dropped; otherwise the messages below would prove nothing
    // about a lost one.
    EXPECT_EQ(1, relay.dropped());
    EXPECT_TRUE(QuietDialogs::shownTexts().last().startsWith(u("平台没有应答")))
        << QuietDialogs::shownTexts().join(u("|")).toStdString();
    EXPECT_EQ(u("1"), server(u("SELECT count(*) FROM resume_exchange WHERE resume_id = ? AND hr_id = ?"),
                             {QString::fromStdString(id), u("h0000000-0000-4000-8000-000000000001")}))
        << "kept";

    // The phone number is filled in only when the row comes back with its contact bought. It is
    // polled for because the new read may finish after the message is shown.
    EXPECT_TRUE(waitUntil([&] { return !row().jobSeekerVo.mobilePhone.empty(); })) << "the row read again";
    ASSERT_TRUE(view.waitIdle());
    // The price for the same resume has gone from 1 to 0, so taking it again would cost nothing.
    EXPECT_EQ(0, ResumeActions::exchangePrice({row()}));
}
