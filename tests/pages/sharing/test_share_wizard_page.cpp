// The sharing wizard ("rsmShare_", Obj_TalentStock_RsmShare) over its three
// pages, logged in as hr_demo against the stand-in server, whose friends are
// 陈静 (hr_chen) and 周杰 (hr_zhou).
#include "tests/pages/PageHarness.h"

#include "app/framework/AppContext.h"
#include "data/center/DataCenterOpt.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"
#include "app/widgets/SelBox.h"
#include "convert/SocialRecords.h"
#include "pages/sharing/Obj_TalentStock_RsmShare.h"
#include "tests/pages/sharing/RivalFriend.h"
#include "tests/support/TestText.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
// A person has two ids here. The friends page and selectedFriendIds work with account ids ("a0…"),
// while the share tables hold recruiter ids ("h0…"), so a query given an account id would match no
// message and count 0.
const char* const kDemoHr = "h0000000-0000-4000-8000-000000000001";
const char* const kChenAccount = "a0000000-0000-4000-8000-000000000002";
const char* const kChenHr = "h0000000-0000-4000-8000-000000000002";

// The page isn't opened in SetUp because some tests must act first: the offline test switches the
// login mode before the wizard loads. Tests start with open(), or with toResumes() when the
// friends step isn't their subject.
class ShareWizard : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    void open()
    {
        view.reset(new PageView(u("rsmShare_")));
        ASSERT_TRUE(view->waitLoaded());
        ASSERT_TRUE(view->waitIdle());
    }
    // Returns bool, so it chains its waits with && instead of using ASSERT_ macros, which need a
    // void function. The page number is waited for first, for up to 60 seconds, so that loaded and
    // idle are asked of the page arrived at and not of the one being left.
    bool onPage(int n)
    {
        return waitUntil([&] { return view->widget()->currentPage == n; }, 60000) && view->waitLoaded()
               && view->waitIdle();
    }
    // Looked up through the view at each call, so open() must have run before.
    Obj_TalentStock_RsmShare* wizard() const { return view->object<Obj_TalentStock_RsmShare>(); }
    // Counts on the server, not in the client, and in one direction only: from the logged-in
    // recruiter to hr. Tests compare it with a count taken earlier, so messages already in the
    // seed data do no harm.
    int messagesTo(const char* hr) const
    {
        return client
            .serverValue(u("SELECT COUNT(*) FROM share_message WHERE send_hr_id = ? AND receive_hr_id = ?"),
                         {u(kDemoHr), u(hr)})
            .toInt();
    }
    // Page 1 with its rows, reached through page 0 with 陈静 chosen.
    void toResumes()
    {
        open();
        ASSERT_TRUE(view->click(u(".friend[data-no='%1']").arg(QLatin1String(kChenAccount))));
        ASSERT_TRUE(view->click(u("#btnNext")));
        ASSERT_TRUE(onPage(1));
        // More than two rows, because tests go on to tick row 3 or to read resumes.at(1) and
        // at(2).
        ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 2")));
    }

    // Members are destroyed in reverse order, so the view goes first, while the client and the
    // quiet message boxes it relies on still exist. Keep view last.
    QuietDialogs quiet;
    OnlineClient client;
    std::unique_ptr<PageView> view;
};
} // namespace

TEST_F(ShareWizard, SharesTheTickedResumesWithTheChosenFriend)
{
    open();
    // The friends come with their names and pictures; none is ticked yet.
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('.friend').length == 3")));
    EXPECT_EQ(u("陈静"), view->text(u(".friend[data-no='%1'] .name").arg(QLatin1String(kChenAccount))));
    EXPECT_EQ(0, view->count(u(".friend.checked")));
    // The src property gives the resolved address, so "file:" shows that the picture is read from
    // the local disk and not fetched by the page.
    EXPECT_TRUE(view->js(u("document.querySelector('.friend img').src")).toString().startsWith(u("file:")));

    ASSERT_TRUE(view->click(u(".friend[data-no='%1']").arg(QLatin1String(kChenAccount))));
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(1));
    // The ids are one string, and with a single friend chosen it is exactly that friend's account
    // id.
    EXPECT_EQ(u(kChenAccount), wizard()->selectedFriendIds);
    // First showing: the whole pool, the sub-catalogue switch on.
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 2")));
    EXPECT_TRUE(wizard()->includeSubCatalogs);
    // The whole pool is expressed as every catalogue being selected, not as an empty selection.
    EXPECT_EQ(wizard()->catalogs.size(), wizard()->selectedCatalogIds.size());
    EXPECT_GT(view->count(u("#tree .node")), 1);
    EXPECT_GT(view->js(u("qk.$('education').options.length")).toInt(), 1);

    // A name opens the one resume window.
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(2) td:nth-child(2) a")));
    ASSERT_NE(nullptr, resumeDetailWindow());
    EXPECT_EQ(u("rsmDetail"), resumeDetailWindow()->widget()->viewKey);
    // The detail window is reached through a function of its own and doesn't belong to the view,
    // so it is closed here before the wizard goes on.
    resumeDetailWindow()->OnClose();

    const int before = messagesTo(kChenHr);
    // Table rows count from 1 and the vector from 0, so rows 1 and 3 ticked below are resumes 0
    // and 2. The ids are noted before sharing, to compare with what the server stored.
    const QString first = QString::fromStdString(wizard()->resumes.at(0).id);
    const QString third = QString::fromStdString(wizard()->resumes.at(2).id);
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(1) td.check input")));
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(3) td.check input")));
    ASSERT_TRUE(view->click(u("#btnShare")));
    ASSERT_TRUE(onPage(2));
    ASSERT_TRUE(view->waitFor(u("qk.$('count').textContent == '2'")));
    EXPECT_EQ(u("陈静"), view->text(u("#friendNames")));
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());

    // One message to 陈静 with both resumes, and her notice of it.
    EXPECT_EQ(before + 1, messagesTo(kChenHr));
    // The newest message comes first and its resumes follow by sort_no, so LIMIT 2 takes just the
    // two of this share. Comparing lists also checks that they were stored in row order.
    EXPECT_EQ(
        (QStringList{first, third}),
        client.serverColumn(u("SELECT r.resume_id FROM share_message_resume r JOIN share_message m ON m.id = r.msg_id "
                              "WHERE m.send_hr_id = ? AND m.receive_hr_id = ? ORDER BY m.share_time DESC, r.sort_no "
                              "LIMIT 2"),
                            {u(kDemoHr), u(kChenHr)}));
    // The column is named for an account, but the notice is found under the recruiter id, the same
    // one as in share_message.
    EXPECT_EQ(u("0"), client
                          .serverValue(u("SELECT read_flag FROM system_notice WHERE receive_account_id = ? "
                                         "ORDER BY receive_time DESC LIMIT 1"),
                                       {u(kChenHr)})
                          .toString());

    // Sharing with a friend from elsewhere (the chat, a friend's position)
    // while the result shows: the resumes step, that friend chosen.
    QString zhou = u("a0000000-0000-4000-8000-000000000003");
    // The notice carries a pointer to the id string, so zhou has to outlive the call. A true
    // result means that the notice was taken.
    EXPECT_TRUE(AppContext::instance().notifyPageObjects(NoticeShareWithFriends, &zhou));
    ASSERT_TRUE(onPage(1));
    EXPECT_EQ(zhou, wizard()->selectedFriendIds);
    // The two resumes counted by the share before are forgotten as the wizard returns to the
    // resumes step.
    EXPECT_EQ(0, wizard()->sharedCount);
    ASSERT_TRUE(view->click(u("#btnPrev")));
    ASSERT_TRUE(onPage(0));
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('.friend').length == 3")));
    // The friends step ticks its cards from selectedFriendIds. One name here shows that the notice
    // replaced the earlier choice and didn't add to it.
    EXPECT_EQ(QStringList{u("周杰")}, view->texts(u(".friend.checked .name")));
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(1));
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 2")));
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(1) td.check input")));
    ASSERT_TRUE(view->click(u("#btnShare")));
    ASSERT_TRUE(onPage(2));
    // The count belongs to this share alone: 1, not 3 with the two resumes shared before.
    ASSERT_TRUE(view->waitFor(u("qk.$('count').textContent == '1'")));
    EXPECT_EQ(u("周杰"), view->text(u("#friendNames")));

    // "继续分享" starts again with nobody chosen.
    ASSERT_TRUE(view->click(u("#btnContinue")));
    ASSERT_TRUE(onPage(0));
    EXPECT_TRUE(wizard()->selectedFriendIds.isEmpty());
    EXPECT_EQ(0, wizard()->sharedCount);
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('.friend').length == 3")));
    EXPECT_EQ(0, view->count(u(".friend.checked")));
}

// Calls nextStep_2 directly with the text the page would pass, row numbers joined by ";", to reach
// input that ticking rows can't produce.
TEST_F(ShareWizard, RowNumbersThatNameNoResumeSendNothing)
{
    toResumes();
    auto* w = wizard();
    const int before = messagesTo(kChenHr);
    struct Case
    {
        const char* rows;
        const char* message; // "" : none
        int counted;
    };
    const Case cases[] = {
        {"", "请选择需要分享的简历!", 0},
        {"11;12", "", 0}, // rows of the next page
        {";x;0", "", 0},
    };
    for (const Case& c : cases) {
        MsgBox::clearShownBoxes();
        // A value no case expects, so that the 0 found afterwards proves the call set the count
        // and didn't just leave it alone.
        w->sharedCount = 7;
        w->nextStep_2(u(c.rows));
        EXPECT_EQ(c.counted, w->sharedCount) << c.rows;
        // An empty message text must become an empty list. A list holding one empty string would
        // stand for a box shown without text.
        EXPECT_EQ(*c.message ? QStringList{u(c.message)} : QStringList(), QuietDialogs::shownTexts()) << c.rows;
        EXPECT_EQ(1, view->widget()->currentPage) << c.rows;
    }
    EXPECT_EQ(before, messagesTo(kChenHr));

    // Row numbers go on across pages: 11 is the first row of page 2.
    ASSERT_TRUE(view->click(u("#pager a.next")));
    ASSERT_TRUE(view->waitIdle());
    ASSERT_EQ(2, w->query.pageNo);
    EXPECT_EQ(u("11"), view->js(u("document.querySelector('#list tr.row').getAttribute('data-no')")).toString());
    // The vector holds only the page shown, so row 11 on page 2, after ten rows on page 1, is
    // resumes.at(0).
    const QString eleventh = QString::fromStdString(w->resumes.at(0).id);
    w->nextStep_2(u("11"));
    ASSERT_TRUE(onPage(2));
    EXPECT_EQ(before + 1, messagesTo(kChenHr));
    EXPECT_EQ(eleventh, client
                            .serverValue(u("SELECT r.resume_id FROM share_message_resume r JOIN share_message m "
                                           "ON m.id = r.msg_id WHERE m.receive_hr_id = ? ORDER BY m.share_time DESC "
                                           "LIMIT 1"),
                                         {u(kChenHr)})
                            .toString());
    w->preStep();
    ASSERT_TRUE(onPage(1));
    // Only rows of the page shown are accepted, as "11;12" showed above, so the list must be back
    // on page 1 before row 3 can be named.
    w->goToPage(u("1"));
    ASSERT_TRUE(view->waitIdle());

    // A row named twice goes twice, and counts twice.
    w->nextStep_2(u("3;3"));
    ASSERT_TRUE(onPage(2));
    ASSERT_TRUE(view->waitFor(u("qk.$('count').textContent == '2'")));
    // One message for each successful share, whatever the number of rows: row 11 made the first
    // and "3;3" the second.
    EXPECT_EQ(before + 2, messagesTo(kChenHr));

    // Back one page at a time; not before the first.
    w->preStep();
    ASSERT_TRUE(onPage(1));
    w->preStep();
    ASSERT_TRUE(onPage(0));
    w->preStep();
    // Gives a page change that was wrongly queued the time to happen. Without the wait the check
    // could pass too early.
    QTest::qWait(50);
    EXPECT_EQ(0, view->widget()->currentPage);
}

TEST_F(ShareWizard, AFailedShareSaysSoAndKeepsTheStep)
{
    toResumes();
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(2) td.check input")));
    // Stopped only after the list has loaded and a row is ticked, so that the share is the request
    // that fails.
    client.stopServer();
    ASSERT_TRUE(view->clickAndWait(u("#btnShare")));
    EXPECT_EQ(QStringList{u("分享失败,请检查网络是否畅通!")}, QuietDialogs::shownTexts());
    QTest::qWait(50);
    EXPECT_EQ(1, view->widget()->currentPage);
    // The friend and the ticked row both survive the failure, so the share can be tried again
    // without choosing anew.
    EXPECT_EQ(u(kChenAccount), wizard()->selectedFriendIds);
    EXPECT_EQ(1, view->count(u("#list tr.row.checked")));

    // Nothing ticked: the page says so itself.
    MsgBox::clearShownBoxes();
    // The server is still down, so getting this message and not the network one shows that the
    // check comes before any request. The text also differs from the one nextStep_2 gives for
    // empty input.
    view->js(u("list.table.checkAll(false)"));
    ASSERT_TRUE(view->click(u("#btnShare")));
    EXPECT_EQ(QStringList{u("请选择简历")}, QuietDialogs::shownTexts());
}

TEST_F(ShareWizard, AFriendRemovedSinceTheWizardOpenedIsRefusedWithTheCause)
{
    // 赵强 chosen, then no friend any more: the platform answers and
    // refuses, and the message says why rather than blaming the network.
    open();
    ASSERT_TRUE(view->click(u(".friend[data-no='%1']").arg(QLatin1String(kRivalAccount))));
    ASSERT_TRUE(view->click(u("#btnNext")));
    ASSERT_TRUE(onPage(1));
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#list tr.row').length > 2")));
    // The friendship ends after the friend was chosen and the resumes were listed, so the client
    // still holds the old state. The wrapper is needed because a failed ASSERT_ inside the helper
    // leaves only the helper, not this test.
    ASSERT_NO_FATAL_FAILURE(setRivalFriendship(client, false));
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(2) td.check input")));
    ASSERT_TRUE(view->clickAndWait(u("#btnShare")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(QStringList{u("分享失败,对方已不是您的好友!")}, QuietDialogs::shownTexts());
    // A plain 0 and not a difference: no message to this recruiter may exist at all.
    EXPECT_EQ(0, client
                     .serverValue(u("SELECT COUNT(*) FROM share_message WHERE send_hr_id = ? AND receive_hr_id = "
                                    "'h0000000-0000-4000-8000-000000000601'"),
                                  {u(kDemoHr)})
                     .toInt());
    EXPECT_EQ(1, view->widget()->currentPage);
}

// A resume deleted on the platform since the list was read: the platform
// answers and refuses the share, and the recruiter is told so, not that
// the network failed.
TEST_F(ShareWizard, AResumeGoneSinceTheListWasReadIsRefusedWithTheCause)
{
    toResumes();
    const QString gone = QString::fromStdString(wizard()->resumes.at(1).id);
    // The row is only flagged as deleted, and behind the client's back, so the list on screen
    // still offers it as row 2, which is resumes.at(1).
    ASSERT_TRUE(client.serverExec(u("UPDATE resume SET del_flag = '1' WHERE id = ?"), {gone}));
    const int before = messagesTo(kChenHr);
    ASSERT_TRUE(view->click(u("#list tr.row:nth-child(2) td.check input")));
    ASSERT_TRUE(view->clickAndWait(u("#btnShare")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(QStringList{u("分享失败,所选简历已不在您的人才库中,请刷新列表后重新选择!")}, QuietDialogs::shownTexts());
    // The refused share must leave no message behind, not even one without resumes.
    EXPECT_EQ(before, messagesTo(kChenHr));
    EXPECT_EQ(1, view->widget()->currentPage);
}

TEST_F(ShareWizard, CatalogueChoiceAndSearchNarrowTheList)
{
    toResumes();
    auto* w = wizard();
    const int all = int(w->query.totalCount);
    // A catalogue without its sub-catalogues, then with them.
    QString top;
    QString withChildren;
    // The root is the catalogue without a father. The loops after it look for a direct child of
    // the root that has a child itself, because only such a node gives different selections with
    // the sub-catalogue switch on and off.
    for (const TalentCatalogRecord& c : w->catalogs) {
        if (c.fatherCatalogId.empty())
            top = QString::fromStdString(c.id);
    }
    for (const TalentCatalogRecord& c : w->catalogs) {
        if (QString::fromStdString(c.fatherCatalogId) == top) {
            for (const TalentCatalogRecord& d : w->catalogs)
                if (d.fatherCatalogId == c.id)
                    withChildren = QString::fromStdString(c.id);
        }
    }
    ASSERT_FALSE(withChildren.isEmpty());
    ASSERT_TRUE(view->click(u("#tree .node[data-id='%1']").arg(withChildren)));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_GT(w->selectedCatalogIds.size(), 1);
    // The clicked catalogue leads the selection and its sub-catalogues follow.
    EXPECT_EQ(withChildren, w->selectedCatalogIds.first());
    const int withSub = int(w->query.totalCount);
    ASSERT_TRUE(view->click(u("#withSub")));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(QVector<QString>{withChildren}, w->selectedCatalogIds);
    // Compared with "at most", since sub-catalogues may hold no further resumes. Together the two
    // checks say: one catalogue ≤ with its sub-catalogues ≤ the whole pool.
    EXPECT_LE(int(w->query.totalCount), withSub);
    EXPECT_LE(withSub, all);

    // An age range upside down: the checker's message and the list stays.
    const QVector<ResumeRecord> shown = w->resumes;
    ASSERT_TRUE(view->click(u("#btnFilter")));
    ASSERT_TRUE(view->type(u("#ageMin"), u("40")));
    ASSERT_TRUE(view->type(u("#ageMax"), u("30")));
    ASSERT_TRUE(view->click(u("#btnFilterSearch")));
    EXPECT_EQ(QStringList{u("年龄范围输入有误!")}, QuietDialogs::shownTexts());
    // The form is copied into the condition before it is checked, so the refused 40 is already
    // there. What the refusal prevents is the search, and the list keeps its size.
    EXPECT_EQ(40, w->condition.ageMin);
    EXPECT_EQ(shown.size(), w->resumes.size());

    // A picked district narrows the filter's search over the whole pool;
    // "清空" forgets it.
    MsgBox::clearShownBoxes();
    // A second click turns the sub-catalogue switch on again, so that choosing the root next
    // selects the whole pool.
    ASSERT_TRUE(view->click(u("#withSub")));
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(view->click(u("#tree .node[data-id='%1']").arg(top)));
    ASSERT_TRUE(view->waitIdle());
    EXPECT_EQ(w->catalogs.size(), w->selectedCatalogIds.size());
    // The upside-down ages are still in the form and would have the next search refused too.
    ASSERT_TRUE(view->type(u("#ageMin"), QString()));
    ASSERT_TRUE(view->type(u("#ageMax"), QString()));
    // Queued before the click that opens the box, as the action has to be waiting when the box
    // comes up. The box is painted once by grab() before itemRect is asked where the district
    // lies.
    SelBox::Seam::queueAction([](SelBox* box) {
        box->grab();
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->itemRect(u("440000")).center());
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(view->click(u("#nowAddress")));
    EXPECT_EQ("440000", w->condition.nowAddress);
    EXPECT_FALSE(view->js(u("qk.$('nowAddress').value")).toString().isEmpty());
    ASSERT_TRUE(view->click(u("#btnFilterSearch")));
    ASSERT_TRUE(view->waitIdle());
    // The loop below would pass on an empty list without checking anything.
    ASSERT_GT(w->resumes.size(), 0);
    // The district matches by its leading digits and not by equality, so any address beginning
    // with "44" belongs to "440000".
    for (const ResumeRecord& r : w->resumes)
        EXPECT_TRUE(QString::fromStdString(r.jobSeekerVo.nowAddress).startsWith(u("44"))) << r.jobSeekerVo.nowAddress;
    ASSERT_TRUE(view->click(u("#btnFilterReset")));
    EXPECT_TRUE(w->condition.nowAddress.empty());
    EXPECT_TRUE(view->js(u("qk.$('nowAddress').value")).toString().isEmpty());

    // Empty bounds are open; a keyword that matches nothing empties the list.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(view->type(u("#ageMin"), QString()));
    ASSERT_TRUE(view->type(u("#ageMax"), QString()));
    ASSERT_TRUE(view->type(u("#keyword"), u("没有这个关键字")));
    ASSERT_TRUE(view->click(u("#btnSearch")));
    ASSERT_TRUE(view->waitIdle());
    // An empty age field is stored as -1, meaning no bound, and so isn't taken for an age of 0 or
    // an upside-down range.
    EXPECT_EQ(-1, w->condition.ageMin);
    EXPECT_EQ(-1, w->condition.ageMax);
    // An empty result is drawn as one placeholder row of class "empty", which the row count by
    // "tr.row" leaves out.
    EXPECT_EQ(1, view->count(u("#list tr.empty")));
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());
}

// A search or another catalogue asked for from a later page keeps its page
// number while the new list reaches it, and shows the new list's last page
// where it ends before: never an empty page of a list that has rows.
TEST_F(ShareWizard, ASearchFromALaterPageNeverShowsAnEmptyPage)
{
    toResumes();
    auto* w = wizard();
    ASSERT_GE(w->query.totalPages, 2);
    const struct
    {
        const char* what;
        std::function<void()> search;
        // Where it is true the page number may change, so only the general rules are checked.
        // Where it is false the number must stay the same.
        bool shorter; // the new list ends before the page shown
    } searches[] = {
        {"the same keyword", [&] { w->searchByKeyword(QString()); }, false},
        {"a keyword of fewer resumes", [&] { w->searchByKeyword(u("示例")); }, true},
        {"the form",
         [&] {
             w->simpleSearch(QString(), u("0"), QString(), QString(), QString(), QString(), QString(), QString(),
                             QString(), QString());
         },
         false},
        {"the sub-catalogues left out", [&] { ASSERT_TRUE(view->click(u("#withSub"))); }, true},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.what);
        // Each round starts from the full list on its last page, so that a shorter result really
        // ends before the page shown. For example, from page 3 a result of one page must come up
        // as page 1.
        w->searchByKeyword(QString());
        ASSERT_TRUE(view->waitIdle());
        ASSERT_TRUE(view->click(u("#pager a.last")));
        ASSERT_TRUE(view->waitIdle());
        const int shown = w->query.pageNo;
        ASSERT_GE(shown, 2);
        s.search();
        ASSERT_TRUE(view->waitIdle());
        if (!s.shorter) {
            EXPECT_EQ(shown, w->query.pageNo);
        }
        // With no matches at all there is no page with rows to land on, so the checks below don't
        // apply.
        if (w->query.totalCount == 0)
            continue;
        EXPECT_LE(w->query.pageNo, w->query.totalPages);
        EXPECT_EQ(u("%1 / %2 页").arg(w->query.pageNo).arg(w->query.totalPages), view->text(u("#pager .at")));
        EXPECT_LT(0, view->count(u("#list tr.row")));
    }
}

TEST_F(ShareWizard, NoticesGiveTheFriendsAndPreselectOne)
{
    open();
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('.friend').length == 3")));
    AppContext& ctx = AppContext::instance();

    // Two friend lists in a row: the second alone counts, recruiters only.
    auto friendOf = [](const char* id, const char* type, const char* nick) {
        FriendRecord f;
        f.accountId = id;
        f.accountType = type;
        f.nickName = nick;
        return f;
    };
    const QVector<FriendRecord> first{friendOf("x1", "2", "甲")};
    // (an account without a card: the nickname is all there is of him)
    const QVector<FriendRecord> second{friendOf("x2", "2", "<b>周&amp;\"杰'\\</b>\xe2\x80\xa8"),
                                       friendOf("js-1", "1", "求职者")};
    EXPECT_TRUE(ctx.notifyPageObjects(NoticeFriendList, const_cast<QVector<FriendRecord>*>(&first)));
    EXPECT_TRUE(ctx.notifyPageObjects(NoticeFriendList, const_cast<QVector<FriendRecord>*>(&second)));
    // A notice without a list is turned down, and the list received before stays.
    EXPECT_FALSE(ctx.notifyPageObjects(NoticeFriendList, nullptr));
    // Only "x2" is left: "x1" went with the first list and "js-1" is no recruiter.
    ASSERT_EQ(1, wizard()->friendList().size());

    // A preselection marks the friend and moves on to the resumes, once.
    QString ids = u("x2");
    EXPECT_TRUE(ctx.notifyPageObjects(NoticeShareWithFriends, &ids));
    wizard()->loadData(0);
    ASSERT_TRUE(onPage(1));
    // The flag is used up by the jump. Were it still set, showing page 0 below would lead straight
    // to the resumes again.
    EXPECT_FALSE(wizard()->jumpToResumes);
    view->widget()->showPage(0);
    ASSERT_TRUE(onPage(0));
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('.friend').length == 1")));
    EXPECT_EQ(1, view->count(u(".friend.checked")));
    // Markup in a name shows as text and runs nothing.
    EXPECT_EQ(u("<b>周&\"杰'\\</b>\xe2\x80\xa8").trimmed(), view->text(u(".friend .name")));
    EXPECT_EQ(0, view->count(u(".friend .name b")));
    QTest::qWait(50);
    EXPECT_EQ(0, view->widget()->currentPage);
}

TEST_F(ShareWizard, OfflineTheFriendsStepSaysItNeedsThePlatform)
{
    // Set before open(), because the friends step finds out while loading whether it can offer
    // friends.
    client.center()->setLoginMode(LoginModeOffline);
    open();
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#friends .blank').length == 1")));
    EXPECT_EQ(u("离线模式下无法分享简历，请在线登录后再试。"), view->text(u("#friends .blank")));
    EXPECT_EQ(0, view->count(u(".friend")));
    // The button still answers offline: it shows a message box with a text of its own and the
    // wizard stays on the first page.
    ASSERT_TRUE(view->clickAndWait(u("#btnNext")));
    EXPECT_EQ(QStringList{u("离线模式下无法分享简历!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(0, view->widget()->currentPage);
}
