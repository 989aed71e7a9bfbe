// Sharing resumes to a friend's positions ("shareRsmToFrd",
// Obj_ShareRsmToFrd), logged in as hr_demo against the stand-in server:
// the dialog fetches the friend's positions with the resumes the user
// shared for each, shows the page that fits, and shares the ticked resumes
// grouped by position.
#include "tests/pages/PageHarness.h"

#include "SoapTestPeer.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"
#include "pages/sharing/Obj_ShareRsmToFrd.h"
#include "pages/sharing/Obj_TalentStock_RsmShare.h"
#include "tests/pages/sharing/RivalFriend.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <QDate>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
const char* const kChenAccount = "a0000000-0000-4000-8000-000000000002";
const char* const kChenHr = "h0000000-0000-4000-8000-000000000002";
const char* const kZhouAccount = "a0000000-0000-4000-8000-000000000003";
const char* const kProductPosition = "p0000000-0000-4000-8000-000000000801"; // 高级产品经理
const char* const kDataPosition = "p0000000-0000-4000-8000-000000000802";    // 数据分析师
const char* const kZhouPosition = "p0000000-0000-4000-8000-000000000803";
const char* const kResume1 = "r0000000-0000-4000-8000-000000000001";
const char* const kResume2 = "r0000000-0000-4000-8000-000000000002";
const char* const kResume3 = "r0000000-0000-4000-8000-000000000003";

class ShareToFriend : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        client.center()->config().setValue(u("publicSiteUrl"), u("http://jobs.example"));
    }
    // The dialog for a friend (and one position), on the page it ends on.
    void open(const char* friendAccount, const QString& positionId, int expectedPage)
    {
        view.reset(new PageView(u("shareRsmToFrd")));
        auto* object = view->object<Obj_ShareRsmToFrd>();
        ASSERT_NE(nullptr, object);
        messages.reset(new QSignalSpy(object, &Obj_Base::ObjMsg));
        object->setInputs({u(friendAccount), u("好友"), positionId});
        ASSERT_TRUE(waitUntil([&] { return view->widget()->currentPage == expectedPage; }))
            << "on page " << view->widget()->currentPage;
        ASSERT_TRUE(view->waitLoaded());
        ASSERT_TRUE(view->waitIdle());
    }
    // The page sizes the dialog was asked for, in order.
    QList<QSize> sizes() const
    {
        QList<QSize> out;
        for (const QList<QVariant>& m : *messages) {
            const ObjMessage message = m.at(0).value<ObjMessage>();
            if (const PageSize* s = message.data<PageSize>())
                out << QSize(s->width, s->height);
        }
        return out;
    }
    // (resume, position) of the newest message to 陈静.
    QStringList newestToChen() const
    {
        return client.serverColumn(u("SELECT x.resume_id || ' ' || coalesce(x.position_id, '') FROM "
                                     "share_message_resume x WHERE x.msg_id = (SELECT id FROM share_message "
                                     "WHERE receive_hr_id = ? ORDER BY share_time DESC, rowid DESC LIMIT 1) "
                                     "ORDER BY x.sort_no"),
                                   {u(kChenHr)});
    }

    OnlineClient client;
    QuietDialogs quiet;
    std::unique_ptr<PageView> view;
    std::unique_ptr<QSignalSpy> messages;
};
} // namespace

TEST_F(ShareToFriend, ListsEveryPositionWithItsResumesAndSharesGroupedByPosition)
{
    // Shared before: one resume for the product position, two for the data one.
    ASSERT_EQ(
        0, client.center()->shareResumesToFriend(
               u(kChenAccount),
               u("%1:%2;%3:%4,%5;").arg(u(kProductPosition), u(kResume1), u(kDataPosition), u(kResume2), u(kResume3))));
    open(kChenAccount, QString(), Obj_ShareRsmToFrd::AllPositionsPage);
    EXPECT_EQ((QList<QSize>{QSize(592, 220), QSize(667, 570)}), sizes());
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#rows tr.pos').length > 0")));

    // 陈静's open positions, newest first, each followed by its resumes.
    const QStringList positions = client.serverColumn(
        u("SELECT name FROM position WHERE hr_id = ? AND state = '1' AND del_flag = '0' "
          "ORDER BY release_time DESC, id"),
        {u(kChenHr)});
    EXPECT_EQ(positions, view->texts(u("#rows tr.pos .name")));
    EXPECT_TRUE(view->texts(u("#rows tr.pos .name")).last().contains(u("<script>window.hacked=1</script>")));
    EXPECT_TRUE(view->js(u("window.hacked === undefined")).toBool());
    EXPECT_EQ(u("陈静"), view->text(u("#friend .name")));
    EXPECT_EQ((QStringList{u("李娜"), u("刘洋"), u("张伟")}), view->texts(u("#rows tr.rsm .name")));
    // Counters: resumes shared with her, positions listed, and those of
    // them listed with resumes.
    EXPECT_EQ((QStringList{u("已分享简历 3 份"), u("职位 %1 个").arg(positions.size()), u("适合的职位 2 个")}),
              view->texts(u("#friend .line.small span")));

    // Nothing ticked.
    ASSERT_TRUE(view->click(u("#btnShare")));
    EXPECT_EQ(QStringList{u("请选择需要分享的简历!")}, QuietDialogs::shownTexts());

    // Running numbers 1 (the data position's second) and 2 (the product
    // position's): one message, the product position first (its id sorts
    // first), and the dialog closes.
    ASSERT_TRUE(view->click(u("#rows input[value='1']")));
    ASSERT_TRUE(view->click(u("#rows input[value='2']")));
    ASSERT_TRUE(view->clickAndWait(u("#btnShare")));
    EXPECT_EQ(u("分享成功!"), QuietDialogs::shownTexts().value(1));
    EXPECT_EQ((QStringList{u(kResume1) + u(" ") + u(kProductPosition), u(kResume3) + u(" ") + u(kDataPosition)}),
              newestToChen());
    EXPECT_FALSE(view->dialog()->isVisible());

    // 陈静 logs in and finds the message among the shares she received.
    QString answer;
    ASSERT_EQ(0, client.center()->login(u("hr_chen"), u("chen1234"), answer)) << answer.toStdString();
    const QString today = QDate::currentDate().toString(u("yyyy-MM-dd"));
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = 20;
    QVector<ShareFriendResumeRecord> received;
    ASSERT_EQ(0, client.center()->getShareResumeRecordVos(today, today, u("hr_demo"), page, received));
    QStringList resumeLists;
    for (const ShareFriendResumeRecord& r : received)
        resumeLists << QString::fromStdString(r.resIds);
    EXPECT_TRUE(resumeLists.contains(u(kResume1) + u(";") + u(kResume3))) << resumeLists.join(u(" ")).toStdString();
}

TEST_F(ShareToFriend, OneNamedPositionAndItsLinks)
{
    open(kZhouAccount, u(kZhouPosition), Obj_ShareRsmToFrd::OnePositionPage);
    EXPECT_EQ((QList<QSize>{QSize(592, 220), QSize(667, 570)}), sizes());
    ASSERT_TRUE(view->waitFor(u("document.querySelectorAll('#rows tr.pos').length == 1")));
    EXPECT_EQ(u("测试开发工程师"), view->text(u("#rows tr.pos .name")));
    // The one position listed, with no resume under it.
    EXPECT_EQ(0, view->count(u("#rows tr.rsm")));
    EXPECT_EQ((QStringList{u("职位 1 个"), u("适合的职位 0 个")}), view->texts(u("#friend .line.small span")).mid(1));
    auto* object = view->object<Obj_ShareRsmToFrd>();

    // Items that match no resume still send the (empty) request, which the
    // server refuses; the dialog stays.
    for (const char* selection : {"0", "01", " 0"}) {
        MsgBox::clearShownBoxes();
        object->share(u(selection));
        ASSERT_TRUE(view->waitIdle());
        EXPECT_EQ(QStringList{u("分享失败!")}, QuietDialogs::shownTexts()) << selection;
    }
    EXPECT_TRUE(view->dialog()->isVisible());

    // The public page of the listed position only.
    OpenedUrls opened;
    ASSERT_TRUE(view->click(u("#rows tr.pos .name")));
    object->showPos(1);
    object->showPos(-1);
    ASSERT_EQ(1, opened.webAddresses.size());
    EXPECT_EQ(u("/findPosAndCom/c0000000-0000-4000-8000-000000000802/%1.html").arg(u(kZhouPosition)),
              opened.webAddresses.first().path());
    object->showRsm(-1);
    object->showRsm(0);

    // To the sharing wizard with this friend chosen: the main view is asked
    // to show it and the dialog closes.
    PageView wizard(u("rsmShare_"));
    ASSERT_TRUE(wizard.waitLoaded());
    messages->clear();
    ASSERT_TRUE(view->click(u("#btnPool")));
    EXPECT_EQ(u(kZhouAccount), wizard.object<Obj_TalentStock_RsmShare>()->selectedFriendIds);
    ASSERT_EQ(2, messages->count());
    EXPECT_EQ(int(OM_ViewRsmShare), messages->at(0).at(0).value<ObjMessage>().type());
    EXPECT_EQ(int(OM_Close), messages->at(1).at(0).value<ObjMessage>().type());
}

TEST_F(ShareToFriend, NoPositionsToShareTo)
{
    // 赵强, once no longer a chat friend: the fetch answers nothing.
    ASSERT_NO_FATAL_FAILURE(setRivalFriendship(client, false));
    open(kRivalAccount, QString(), Obj_ShareRsmToFrd::NothingPage);
    EXPECT_EQ((QList<QSize>{QSize(592, 220), QSize(592, 285)}), sizes());
    EXPECT_TRUE(view->visible(u("#nothing")));
    messages->clear();
    ASSERT_TRUE(view->click(u("#btnImport")));
    ASSERT_EQ(2, messages->count());
    EXPECT_EQ(int(OM_ViewRsmImport), messages->at(0).at(0).value<ObjMessage>().type());
    EXPECT_EQ(int(OM_Close), messages->at(1).at(0).value<ObjMessage>().type());
    ASSERT_NO_FATAL_FAILURE(setRivalFriendship(client, true));
}

// A friend's positions that the platform refuses or does not answer are
// said so on the page without positions, not "好友目前没有…职位".
TEST_F(ShareToFriend, PositionsThePlatformDoesNotGiveAreSaidSo)
{
    qk::test::SoapTestPeer peer;
    peer.setReply(qk::test::SoapTestPeer::refusal("数据库维护中，暂时无法读取", 2), 500);
    client.center()->config().setValue(u("ShareResumeService"), QString::fromStdString(peer.url("/services/Any")));
    const struct
    {
        qk::test::SoapTestPeer::Mode mode;
        QString positionId;
        const char* lead;
    } cases[] = {
        {qk::test::SoapTestPeer::Mode::Answer, QString(),
         "平台拒绝了读取好友可以分享简历的职位：数据库维护中，暂时无法读取"},
        {qk::test::SoapTestPeer::Mode::Close, u(kProductPosition), "平台没有应答，未能读取好友可以分享简历的职位("}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lead);
        peer.setMode(c.mode);
        open(kChenAccount, c.positionId, Obj_ShareRsmToFrd::NothingPage);
        EXPECT_TRUE(view->text(u("#nothing")).startsWith(u(c.lead))) << view->text(u("#nothing")).toStdString();
    }
}
