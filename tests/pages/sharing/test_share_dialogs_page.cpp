// The share dialogs, logged in as hr_demo against the stand-in server
// (friends 陈静, 周杰 and 赵强): the resumes of a list shared with ticked friends
// ("rsmShareTck"), the resume of the detail page shared ("shareRsm"), and
// the result of a share ("shareRst").
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "pages/sharing/Obj_ShareDialogs.h"
#include "tests/pages/sharing/RivalFriend.h"
#include "tests/support/TestText.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
// An hr id, the kind share_message keeps as sender and receiver; the two ids below are account
// ids, which the "shareRsm" page uses to name its friends.
const char* const kDemoHr = "h0000000-0000-4000-8000-000000000001";
const char* const kChenAccount = "a0000000-0000-4000-8000-000000000002";
const char* const kZhouAccount = "a0000000-0000-4000-8000-000000000003";

// GoogleTest builds a new fixture for each test, so a stopped server or a removed friendship stays
// within its test. The quiet member is built before the client and destroyed after it.
class ShareDialogs : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    // Pool resumes of hr_demo, as a list hands them over.
    static QVector<ResumeRecord> poolResumes(int n)
    {
        QVector<ResumeRecord> out;
        // Numbers start at 1 and are padded to twelve digits: i = 3 gives the id ending in
        // 000000000003 and the name 第3份.
        for (int i = 1; i <= n; ++i) {
            ResumeRecord r;
            r.id = QString::asprintf("r5000000-0000-4000-8000-%012d", i).toStdString();
            r.jobSeekerVo.name = "第" + std::to_string(i) + "份";
            out << r;
        }
        return out;
    }
    // What reached the server: the resumes of hr_demo's newest share, by receiver.
    QStringList lastShare() const
    {
        // The sender is bound twice, once for each placeholder. Messages with the same newest
        // share_time are all returned, so one share to several friends would come back whole, as
        // "account:resume" in the order of sort_no.
        return client.serverColumn(
            u("SELECT a.account_name || ':' || x.resume_id FROM share_message s JOIN share_message_resume x "
              "ON x.msg_id = s.id JOIN account a ON a.hr_user_id = s.receive_hr_id WHERE s.send_hr_id = ? "
              "AND s.share_time = (SELECT max(share_time) FROM share_message WHERE send_hr_id = ?) "
              "ORDER BY a.account_name, x.sort_no"),
            {u(kDemoHr), u(kDemoHr)});
    }
    int shareCount() const
    {
        // Counts messages, not resumes: a share to two friends adds two, however many resumes it
        // carries.
        return client.serverValue(u("SELECT COUNT(*) FROM share_message WHERE send_hr_id = ?"), {u(kDemoHr)}).toInt();
    }

    QuietDialogs quiet;
    OnlineClient client;
};
} // namespace

TEST_F(ShareDialogs, TickedResumesGoToTheTickedFriends)
{
    PageView dialog(u("rsmShareTck"));
    auto* obj = dialog.object<Obj_RsmShare>();
    ASSERT_NE(nullptr, obj);
    // The list comes from these records and not from the server, so it must be handed over before
    // the page is waited for.
    obj->setInputs({poolResumes(3)});
    ASSERT_TRUE(dialog.waitLoaded());
    ASSERT_TRUE(dialog.waitIdle());
    EXPECT_EQ(3, dialog.count(u("#list tr.row.checked")));
    ASSERT_EQ(3, dialog.count(u(".friend")));
    // Friends by their real names, though no page had met them before.
    EXPECT_EQ((QStringList{u("陈静"), u("周杰"), u("赵强")}), dialog.texts(u(".friend .name")));
    // Taken as a baseline, because the server's data already holds shares of hr_demo.
    const int before = shareCount();

    // Row numbers that name nothing, or no friend: nothing goes, nothing is said.
    for (const auto& rows : {std::pair{"5", "1"}, std::pair{"1", ""}, std::pair{"", "1"}, std::pair{"1", "9"}})
        obj->confirm(u(rows.first), u(rows.second));
    // Rows count from 1 here. With three resumes and three friends, 5 and 9 lie past the end, and
    // an empty string chooses nothing.
    EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty());
    EXPECT_EQ(before, shareCount());

    // Untick the second resume, tick 周杰.
    ASSERT_TRUE(dialog.click(u("#list tr.row:nth-child(2) td.check input")));
    // In this dialog data-no is the friend's row number, so 2 is 周杰; the "shareRsm" dialog puts
    // the account id there.
    ASSERT_TRUE(dialog.click(u(".friend[data-no='2']")));
    ASSERT_TRUE(dialog.clickAndWait(u("#btnOk")));
    EXPECT_EQ(QStringList{u("分享成功!")}, QuietDialogs::shownTexts());
    // The resumes came ticked, so the click on row 2 leaves 1 and 3, still in list order.
    EXPECT_EQ((QStringList{u("hr_zhou:r5000000-0000-4000-8000-000000000001"),
                           u("hr_zhou:r5000000-0000-4000-8000-000000000003")}),
              lastShare());
    EXPECT_FALSE(dialog.dialog()->isVisible());
}

TEST_F(ShareDialogs, AFailedShareKeepsTheDialogOpen)
{
    PageView dialog(u("rsmShareTck"));
    auto* obj = dialog.object<Obj_RsmShare>();
    obj->setInputs({poolResumes(2)});
    ASSERT_TRUE(dialog.waitLoaded());
    ASSERT_TRUE(dialog.waitIdle());
    // Stopped after the friends have loaded, so that the failure falls on the share itself and not
    // on fetching them.
    client.stopServer();
    // Rows are joined by semicolons: both resumes go to the first friend, whatever is ticked on
    // the page.
    obj->confirm(u("1;2"), u("1"));
    ASSERT_TRUE(dialog.waitIdle());
    EXPECT_EQ(QStringList{u("分享失败,请检测网络是否通畅!")}, QuietDialogs::shownTexts());
    EXPECT_TRUE(dialog.dialog()->isVisible());

    // Without the server there are no friends: the resumes are still listed.
    PageView again(u("rsmShareTck"));
    again.object<Obj_RsmShare>()->setInputs({poolResumes(2)});
    ASSERT_TRUE(again.waitLoaded());
    ASSERT_TRUE(again.waitIdle());
    EXPECT_EQ(2, again.count(u("#list tr.row")));
    EXPECT_EQ(0, again.count(u(".friend")));
    // The friends' area shows one blank entry in place of the missing list.
    EXPECT_EQ(1, again.count(u("#friends .blank")));
}

TEST_F(ShareDialogs, TheShownResumeGoesToTheTickedFriends)
{
    PageView dialog(u("shareRsm"));
    auto* obj = dialog.object<Obj_ShareRsm>();
    ASSERT_NE(nullptr, obj);
    // This dialog takes the id of a single resume, not records as "rsmShareTck" does.
    obj->setInputs({u("r5000000-0000-4000-8000-000000000004")});
    ASSERT_TRUE(dialog.waitLoaded());
    // Waits for the friends themselves, since the names checked next depend on their having
    // arrived.
    ASSERT_TRUE(dialog.waitFor(u("document.querySelectorAll('.friend').length == 3")));
    EXPECT_EQ((QStringList{u("陈静"), u("周杰"), u("赵强")}), dialog.texts(u(".friend .name")));
    // Nobody comes ticked: 分享 at once sends the resume to nobody.
    EXPECT_EQ(0, dialog.count(u(".friend.checked")));
    EXPECT_EQ(0, dialog.count(u(".friend input:checked")));

    const int before = shareCount();
    obj->sure(QString());
    EXPECT_EQ(before, shareCount());
    ASSERT_TRUE(dialog.click(u("#btnOk")));
    // The texts cover both the direct call with an empty choice and the click, so just one of the
    // two may speak.
    EXPECT_EQ(QStringList{u("请选择需要分享的好友!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(before, shareCount());

    // Shown texts pile up; without this the request to choose a friend would still stand before
    // the success message.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(dialog.click(u(".friend[data-no='%1']").arg(QLatin1String(kChenAccount))));
    ASSERT_TRUE(dialog.click(u(".friend[data-no='%1']").arg(QLatin1String(kZhouAccount))));
    ASSERT_TRUE(dialog.clickAndWait(u("#btnOk")));
    EXPECT_EQ(QStringList{u("分享成功!")}, QuietDialogs::shownTexts());
    // Two friends, one message for each: the count rises by 2 although a single resume was shared.
    EXPECT_EQ(before + 2, shareCount());
    EXPECT_FALSE(dialog.dialog()->isVisible());
}

TEST_F(ShareDialogs, AFriendRemovedWhileTheDialogIsOpenIsRefusedWithTheCause)
{
    PageView dialog(u("shareRsm"));
    auto* obj = dialog.object<Obj_ShareRsm>();
    obj->setInputs({u("r5000000-0000-4000-8000-000000000004")});
    ASSERT_TRUE(dialog.waitLoaded());
    ASSERT_TRUE(dialog.waitFor(u("document.querySelectorAll('.friend').length == 3")));
    // Done on the server once the page has its friends, so the dialog still offers 赵强 and the
    // refusal has to come from the server. The macro is needed because a fatal failure inside a
    // helper leaves just the helper, not the test.
    ASSERT_NO_FATAL_FAILURE(setRivalFriendship(client, false));
    const int before = shareCount();
    ASSERT_TRUE(dialog.click(u(".friend[data-no='%1']").arg(QLatin1String(kRivalAccount))));
    ASSERT_TRUE(dialog.clickAndWait(u("#btnOk")));
    ASSERT_TRUE(dialog.waitIdle());
    // The cause is named here, unlike the network message given when the server cannot be reached.
    EXPECT_EQ(QStringList{u("分享失败,对方已不是您的好友!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(before, shareCount());
    EXPECT_TRUE(dialog.dialog()->isVisible());

    // Opened again, he is not offered.
    PageView again(u("shareRsm"));
    again.object<Obj_ShareRsm>()->setInputs({u("r5000000-0000-4000-8000-000000000004")});
    ASSERT_TRUE(again.waitLoaded());
    ASSERT_TRUE(again.waitFor(u("document.querySelectorAll('.friend').length == 2")));
    EXPECT_EQ((QStringList{u("陈静"), u("周杰")}), again.texts(u(".friend .name")));
}

TEST_F(ShareDialogs, ResultShowsTheOutcome)
{
    struct Case
    {
        Obj_ShareRst::Inputs inputs;
        const char* state;
        const char* friendName;
        const char* count;
    };
    // A failure leaves friend and count blank even though both were given. A name with markup must
    // appear literally, and a count of -1 shows as nothing while the share still counts as done.
    const Case cases[] = {
        {{false, u("陈静"), 3}, "分享失败!", "", ""},
        {{true, u("<i>陈静</i>"), 3}, "分享成功!", "<i>陈静</i>", "3"},
        {{true, u("周杰"), -1}, "分享成功!", "周杰", ""},
    };
    for (const Case& c : cases) {
        PageView result(u("shareRst"));
        auto* obj = result.object<Obj_ShareRst>();
        ASSERT_NE(nullptr, obj);
        obj->setInputs(c.inputs);
        ASSERT_TRUE(result.waitLoaded());
        EXPECT_EQ(u(c.state), result.text(u("#state")));
        // The two blocks exclude each other: one is visible exactly when the other is hidden.
        EXPECT_EQ(c.inputs.succeeded, result.visible(u("#done")));
        EXPECT_EQ(!c.inputs.succeeded, result.visible(u("#failed")));
        EXPECT_EQ(u(c.friendName), result.text(u("#friend")));
        EXPECT_EQ(u(c.count), result.text(u("#count")));
        ASSERT_TRUE(result.click(u("#btnOk")));
        EXPECT_FALSE(result.dialog()->isVisible());
    }
}
