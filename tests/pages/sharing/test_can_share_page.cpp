// The day's shareable resumes ("canShare", Obj_CanShare) and the dialog
// for one friend ("canShare_dlg", Obj_CanShare_Dlg), logged in as hr_demo
// against the stand-in server, whose recommendation is 赵强's C++ position
// with the pool's C++ resumes.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/sharing/Obj_CanShare.h"
#include "pages/sharing/Obj_CanShare_Dlg.h"
#include "tests/pages/sharing/RivalFriend.h"
#include "tests/support/TestText.h"

#include <QDate>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
// Closes a dialog however its action ends, so that no failure leaves it
// waiting for a person.
struct Closer
{
    HtmlWidgetModel* dialog;
    ~Closer() { dialog->OnClose(); }
};

const char* const kRivalHr = "h0000000-0000-4000-8000-000000000601";
const char* const kRivalPosition = "p7000000-0000-4000-8000-000000000661";

QString monthDay(const QDate& d)
{
    return u("%1-%2").arg(d.month()).arg(d.day());
}

class CanShare : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    void open()
    {
        view.reset(new PageView(u("canShare")));
        ASSERT_TRUE(view->waitLoaded());
        ASSERT_TRUE(view->waitIdle());
    }
    void unfriendRival() { setRivalFriendship(client, false); }
    void befriendRival() { setRivalFriendship(client, true); }
    QStringList sharedToRival() const
    {
        return client.serverColumn(u("SELECT x.resume_id FROM share_message s JOIN share_message_resume x "
                                     "ON x.msg_id = s.id WHERE s.receive_hr_id = ? AND s.rel_id = ? "
                                     "ORDER BY s.share_time, x.sort_no"),
                                   {u(kRivalHr), u(kRivalPosition)});
    }
    // The resumes the recommendation proposes, in its order.
    QStringList proposed() const
    {
        QStringList ids;
        const auto& today = view->object<Obj_CanShare>()->today();
        for (const RecommendFriendsAndPositionRecord& e : today)
            if (e.positionVo.id == kRivalPosition)
                for (const ResumeRecord& r : e.resumeVos)
                    ids << QString::fromStdString(r.id);
        return ids;
    }

    OnlineClient client;
    QuietDialogs quiet;
    std::unique_ptr<PageView> view;
};
} // namespace

TEST_F(CanShare, ShowsTodaysFriendsAndTheTwoEarlierDays)
{
    // A friend's name (the real name on file) and position with markup and
    // quotes.
    ASSERT_TRUE(client.serverExec(u("UPDATE account SET real_name = ? WHERE hr_user_id = ?"),
                                  {u("Zhao \"<b>Q</b>\\'"), u(kRivalHr)}));
    ASSERT_TRUE(client.serverExec(u("UPDATE position SET name = ? WHERE id = ?"),
                                  {u("C++开发工程师<img src=x onerror=\"window.hacked=1\">"), u(kRivalPosition)}));
    open();
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('.day').length > 0")));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(u("%1-%2").arg(today.year()).arg(monthDay(today)), view->text(u("#today")));
    // The stand-in recommends the same position every day: today's group
    // and the two days before.
    EXPECT_EQ((QStringList{u("今天 ") + monthDay(today), monthDay(today.addDays(-1)), monthDay(today.addDays(-2))}),
              view->texts(u(".day .when")));
    EXPECT_EQ(1, view->count(u(".day.today")));
    EXPECT_EQ(1, view->count(u(".day.today .friend")));
    EXPECT_EQ(u("Zhao \"<b>Q</b>\\'"), view->text(u(".day.today .friend .name")));
    EXPECT_EQ(u("C++开发工程师<img src=x onerror=\"window.hacked=1\">"), view->text(u(".day.today .friend .pos")));
    EXPECT_TRUE(view->js(u("window.hacked === undefined")).toBool());
    // Only today's friends can be chosen.
    EXPECT_EQ(1, view->count(u(".day .friend input")));
    EXPECT_EQ(0, view->count(u(".day:not(.today) .pick")));
    ASSERT_GE(proposed().size(), 2) << "the pool's C++ resumes";
}

TEST_F(CanShare, SharesEveryProposedResumeWithTheChosenFriends)
{
    open();
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('.day.today .friend').length == 1")));
    const QStringList resumes = proposed();
    ASSERT_FALSE(resumes.isEmpty());
    // The page says what the work bench's counter counts: the shares left
    // of the day's allowance.
    const int left = client.center()->getCanShareResumeCount();
    ASSERT_GT(left, resumes.size());
    EXPECT_EQ(u("今天还可以分享 %1 份简历").arg(left), view->text(u("#quota")));

    // Nobody ticked.
    ASSERT_TRUE(view->click(u("#btnShareAll")));
    EXPECT_EQ(QStringList{u("请选择需要分享的简历!")}, QuietDialogs::shownTexts());

    // 赵强 is no chat friend any more: the server refuses, the message says
    // why, nothing is reloaded.
    unfriendRival();
    ASSERT_TRUE(view->click(u(".day.today .friend input")));
    QSignalSpy loads(view->object<Obj_CanShare>(), &Obj_Base::started);
    ASSERT_TRUE(view->clickAndWait(u("#btnShareAll")));
    EXPECT_EQ(u("分享给赵强:C++开发工程师的简历失败,对方已不是您的好友"), QuietDialogs::shownTexts().value(1));
    EXPECT_TRUE(sharedToRival().isEmpty());
    EXPECT_EQ(0, loads.count());

    // Friends now: every proposed resume goes to him for his position, and
    // the page loads again.
    befriendRival();
    ASSERT_TRUE(view->js(u("document.querySelector('.day.today .friend input').checked")).toBool()) << "kept";
    ASSERT_TRUE(view->clickAndWait(u("#btnShareAll")));
    EXPECT_EQ(u("分享成功!"), QuietDialogs::shownTexts().value(2));
    EXPECT_EQ(resumes, sharedToRival());
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(1, loads.count());
    // Every proposed resume went to him: he is not proposed again today.
    EXPECT_EQ(0, view->count(u(".day.today .friend")));
    EXPECT_EQ(u("今天还可以分享 %1 份简历").arg(left - resumes.size()), view->text(u("#quota")));
}

TEST_F(CanShare, AFriendshipThatEndedIsNotOffered)
{
    // 赵强 blocked: the friendship ends and he is offered nowhere.
    ASSERT_TRUE(client.serverExec(u("INSERT INTO black_list (owner_account_id, blocked_account_id, create_time) "
                                    "VALUES (?, ?, '2024-03-20 09:00:00')"),
                                  {u(kDemoAccount), u(kRivalAccount)}));
    unfriendRival();
    open();
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#noFriend, .day').length > 0")));
    EXPECT_TRUE(proposed().isEmpty());
    EXPECT_FALSE(view->text(u("body")).contains(u("赵强")));
}

TEST_F(CanShare, APositionPastItsClosingDayIsNotOffered)
{
    // 赵强's position closed yesterday: offered on the days it was open only.
    const QDate today = QDate::currentDate();
    ASSERT_TRUE(client.serverExec(u("UPDATE position SET end_time = ? WHERE id = ?"),
                                  {today.addDays(-1).toString(u("yyyy-MM-dd 00:00:00")), u(kRivalPosition)}));
    open();
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('.day').length > 0")));
    EXPECT_EQ(0, view->count(u(".day.today")));
    EXPECT_TRUE(proposed().isEmpty());
    EXPECT_EQ((QStringList{monthDay(today.addDays(-1)), monthDay(today.addDays(-2))}), view->texts(u(".day .when")));

    // A dialog holding a position that has closed since refuses to share
    // to it, and says why.
    PageView dialog(u("canShare_dlg"));
    auto* object = dialog.object<Obj_CanShare_Dlg>();
    ASSERT_NE(nullptr, object);
    FriendInfoRecord rival;
    rival.accountId = "a0000000-0000-4000-8000-000000000601";
    PositionRecord closed;
    closed.id = kRivalPosition;
    closed.positionName = "C++开发工程师";
    closed.endDate = today.addDays(-1).toString(u("yyyy-MM-dd 00:00:00")).toStdString();
    ResumeRecord resume;
    resume.id = "r5000000-0000-4000-8000-000000000001";
    object->setInputs({rival, closed, {resume}});
    ASSERT_TRUE(dialog.waitLoaded());
    ASSERT_TRUE(dialog.waitIdle());
    object->share(u("0"));
    ASSERT_TRUE(dialog.waitIdle());
    EXPECT_EQ(QStringList{u("该职位已于%1截止招聘,不能再分享简历！").arg(today.addDays(-1).toString(u("yyyy-MM-dd")))},
              QuietDialogs::shownTexts());
    EXPECT_TRUE(sharedToRival().isEmpty());
}

TEST_F(CanShare, TheSeededRecommendationIsSharedAsItStands)
{
    // A new user's first share from the page: today's recommended friend is
    // a friend the server takes shares to.
    open();
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('.day.today .friend').length == 1")));
    const QStringList resumes = proposed();
    ASSERT_FALSE(resumes.isEmpty());
    ASSERT_TRUE(view->click(u(".day.today .friend input")));
    ASSERT_TRUE(view->clickAndWait(u("#btnShareAll")));
    EXPECT_EQ(QStringList{u("分享成功!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(resumes, sharedToRival());
    ASSERT_TRUE(view->waitIdle());
}

TEST_F(CanShare, ShareAllSkipsWhatNamesNoFriendAndListsEachFailure)
{
    // The friend's position as its recruiter named it: the failure says it as written.
    ASSERT_TRUE(client.serverExec(u("UPDATE position SET name = ? WHERE id = ?"),
                                  {u("C++开发工程师 & \"QA\""), u(kRivalPosition)}));
    open();
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('.day.today .friend').length == 1")));
    auto* page = view->object<Obj_CanShare>();
    unfriendRival();
    struct Case
    {
        const char* selection;
        const char* message;
    };
    // Empty parts and rows past the list name nobody: nothing is sent and
    // that counts as done. A text that is no number names the first row,
    // whose friend is no friend any more: each refusal says so.
    const char* const gone = "分享给赵强:C++开发工程师 & \"QA\"的简历失败,对方已不是您的好友";
    const std::string twice = std::string(gone) + "\n" + gone;
    for (const Case& c :
         {Case{";;", "分享成功!"}, Case{"7;-1", "分享成功!"}, Case{"x", gone}, Case{"0;0", twice.c_str()}}) {
        MsgBox::clearShownBoxes();
        page->shareAll(u(c.selection));
        ASSERT_TRUE(view->waitIdle());
        EXPECT_EQ(QStringList{u(c.message)}, QuietDialogs::shownTexts()) << c.selection;
    }
    EXPECT_TRUE(sharedToRival().isEmpty());

    // Some friends shared and some not: each failure on a line of its own.
    befriendRival();
    const QStringList offered = proposed();
    ASSERT_TRUE(client.serverExec(u("UPDATE standin_meta SET value = ? WHERE key = 'daily_share_quota'"),
                                  {QString::number(offered.size())}));
    MsgBox::clearShownBoxes();
    page->shareAll(u("0;0;0"));
    ASSERT_TRUE(view->waitIdle());
    const QString line = u("分享给赵强:C++开发工程师 & \"QA\"的简历失败");
    EXPECT_EQ(QStringList{line + u("\n") + line}, QuietDialogs::shownTexts());
    EXPECT_TRUE(MsgBox::shownBoxes().last().plain) << "names are words, not markup";
    EXPECT_EQ(offered, sharedToRival());
    ASSERT_TRUE(view->waitIdle());
}

TEST_F(CanShare, WithoutFriendsOrPoolResumesThePageSaysWhatToDo)
{
    // Without friends on the platform: none to share with.
    ASSERT_TRUE(client.serverExec(u("UPDATE friend SET del_flag = '1' WHERE account_id = ? OR friend_account_id = ?"),
                                  {u(kDemoAccount), u(kDemoAccount)}));
    open();
    EXPECT_TRUE(view->visible(u("#noFriend")));
    EXPECT_FALSE(view->visible(u("#noRsm")));
    EXPECT_EQ(0, view->count(u(".day")));
    QSignalSpy social(view->object<Obj_CanShare>(), &Obj_Base::socialAction);
    ASSERT_TRUE(view->click(u("#btnAddFriend")));
    ASSERT_EQ(1, social.count());
    EXPECT_EQ(17u, social.at(0).at(0).toUInt());
    EXPECT_TRUE(social.at(0).at(1).toStringList().isEmpty());
}

// A server that does not answer is no "您还没有好友": the page says it
// could not read the friends.
TEST_F(CanShare, WithoutTheServerThePageSaysTheFriendsWereNotRead)
{
    client.stopServer();
    open();
    ASSERT_TRUE(view->waitFor(u("!document.getElementById('note').hidden")));
    EXPECT_TRUE(view->text(u("#note")).startsWith(u("未能从平台读取好友("))
                || view->text(u("#note")).startsWith(u("平台没有应答，未能读取好友(")))
        << view->text(u("#note")).toStdString();
    EXPECT_FALSE(view->visible(u("#noFriend")));
    EXPECT_EQ(0, view->count(u(".day")));
}

TEST_F(CanShare, AnEmptyPoolLeadsToTheImport)
{
    // 周杰 has no resumes in this client's pool.
    QString answer;
    ASSERT_EQ(0, client.center()->login(u("hr_zhou"), u("zhou1234"), answer)) << answer.toStdString();
    ASSERT_EQ(0, client.center()->getTalentPoolResumeCount());
    open();
    EXPECT_TRUE(view->visible(u("#noRsm")));
    EXPECT_FALSE(view->visible(u("#noFriend")));
    QSignalSpy messages(view->object<Obj_CanShare>(), &Obj_Base::ObjMsg);
    ASSERT_TRUE(view->click(u("#btnImport")));
    ASSERT_EQ(1, messages.count());
    EXPECT_EQ(int(OM_ViewRsmImport), messages.at(0).at(0).value<ObjMessage>().type());
}

TEST_F(CanShare, DialogSharesTheTickedResumesToTheFriendsPosition)
{
    open();
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('.day.today .pick').length == 1")));
    const QStringList resumes = proposed();
    ASSERT_EQ(2, resumes.size()) << "张伟 and 赵敏 hope for C++ work";
    bool ran = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        Closer closer{dlg};
        ran = true;
        PageView share(dlg->widget());
        ASSERT_TRUE(share.waitLoaded());
        ASSERT_TRUE(share.waitIdle());
        ASSERT_TRUE(share.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
        EXPECT_EQ(u("赵强"), share.text(u("#name")));
        EXPECT_EQ(u("C++开发工程师"), share.text(u("#posname")));
        EXPECT_EQ(QString::number(resumes.size()), share.text(u("#recCount")));
        EXPECT_EQ(resumes.size(), share.count(u("#list tr.row")));
        // Each row with the education and the place the pool's own row shows.
        const QString rows = share.text(u("#list"));
        EXPECT_TRUE(rows.contains(u("赵敏")) && rows.contains(u("硕士")) && rows.contains(u("海淀区")))
            << rows.toStdString();

        // Nothing ticked.
        ASSERT_TRUE(share.click(u("#btnShare")));
        EXPECT_EQ(QStringList{u("请选择需要分享的简历!")}, QuietDialogs::shownTexts());

        // A name opens the resume over this dialog, as a dialog of its own
        // (a window beside a modal dialog would take no input).
        QString opened;
        HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* detail) {
            opened = detail->widget()->viewKey;
            detail->OnClose();
        });
        ASSERT_TRUE(share.click(u("#list tr.row:nth-child(1) a.name")));
        EXPECT_EQ(u("rsmDetail"), opened);
        EXPECT_EQ(0, HtmlWidgetModelEx::Seam::pending());

        // The second ticked: shared, and the dialog closes: it cannot share
        // the same resume a second time.
        ASSERT_TRUE(share.click(u("#list tr.row:nth-child(2) td.check input")));
        ASSERT_TRUE(share.clickAndWait(u("#btnShare")));
        EXPECT_EQ(u("分享成功！"), QuietDialogs::shownTexts().value(1));
        EXPECT_EQ(QStringList{resumes.at(1)}, sharedToRival());
        EXPECT_FALSE(dlg->isVisible());
    });
    const int left = client.center()->getCanShareResumeCount();
    ASSERT_TRUE(view->click(u(".day.today .pick")));
    EXPECT_TRUE(ran);
    EXPECT_EQ(0, HtmlWidgetModel::Seam::pending());
    // The list is read again: the shared resume is not proposed any more,
    // and the allowance shows the share.
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(QStringList{resumes.at(0)}, proposed());
    EXPECT_EQ(u("今天还可以分享 %1 份简历").arg(left - 1), view->text(u("#quota")));

    // The selection rule: one part per listed resume, a part with a listed
    // row's number chooses its own resume.
    ran = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        Closer closer{dlg};
        ran = true;
        PageView share(dlg->widget());
        ASSERT_TRUE(share.waitLoaded());
        ASSERT_TRUE(share.waitIdle());
        auto* object = share.object<Obj_CanShare_Dlg>();
        const QStringList offered = proposed();
        struct Case
        {
            const char* selection;
            int shared;
        };
        for (const Case& c : {Case{"0;-1", 1}, Case{"9", 0}, Case{";", 1}}) {
            const QStringList before = sharedToRival();
            MsgBox::clearShownBoxes();
            object->share(u(c.selection));
            ASSERT_TRUE(share.waitIdle());
            EXPECT_EQ(offered.mid(0, c.shared), sharedToRival().mid(before.size())) << c.selection;
            EXPECT_EQ(c.shared ? QStringList{u("分享成功！")} : QStringList(), QuietDialogs::shownTexts())
                << c.selection;
        }

        // Refused by the server: the day's allowance is the reason given.
        ASSERT_TRUE(client.serverExec(u("UPDATE standin_meta SET value = '0' WHERE key = 'daily_share_quota'")));
        MsgBox::clearShownBoxes();
        object->share(u("0"));
        ASSERT_TRUE(share.waitIdle());
        EXPECT_EQ(QStringList{u("今天的分享名额已用完,请明天再分享!")}, QuietDialogs::shownTexts());

        // Rows outside the list open nothing.
        object->showDetail(-1);
        object->showDetail(offered.size());
    });
    ASSERT_TRUE(view->click(u(".day.today .pick")));
    EXPECT_TRUE(ran);
    ASSERT_TRUE(view->waitIdle());
}

TEST_F(CanShare, OffersOnlyResumesTheServerLetsTheUserShare)
{
    // 陈静's 赵磊 (C++) was kept in hr_demo's pool: the platform proposes
    // only the user's own resumes, so it is not offered.
    const QString chensResume = u("r0000000-0000-4000-8000-000000000802");
    ASSERT_TRUE(client.serverExec(
        u("INSERT INTO catalog_resume (catalog_id, resume_id, owner_id, create_time) VALUES "
          "('k0000000-0000-4000-8000-000000000002', ?, 'h0000000-0000-4000-8000-000000000001', '2024-04-01 09:00:00')"),
        {chensResume}));
    open();
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('.day.today .friend').length == 1")));
    const QStringList resumes = proposed();
    ASSERT_FALSE(resumes.isEmpty());
    EXPECT_FALSE(resumes.contains(chensResume));
    // What is offered is taken.
    ASSERT_TRUE(view->click(u(".day.today .friend input")));
    ASSERT_TRUE(view->clickAndWait(u("#btnShareAll")));
    EXPECT_EQ(QStringList{u("分享成功!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(resumes, sharedToRival());
}
