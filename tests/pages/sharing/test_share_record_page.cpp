// The share records ("shareRecord") and the detail dialog of one share
// ("shareRecordDetail"), both Obj_ShareRecord, logged in as hr_demo
// against the stand-in server: hr_demo shared two resumes with 陈静.
#include "tests/pages/PageHarness.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "data/center/ConfigOpt.h"
#include "pages/sharing/Obj_ShareRecord.h"
#include "tests/support/TestText.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
const char* const kSentMessage = "m0000000-0000-4000-8000-000000000801";
const char* const kChenCompany = "c0000000-0000-4000-8000-000000000801";

class ShareRecords : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    void TearDown() override
    {
        HtmlWidgetModel::Seam::clearQueue();
        HtmlWidgetModelEx::Seam::clearQueue();
    }

    QuietDialogs quiet;
    OnlineClient client;
};
} // namespace

TEST_F(ShareRecords, ListsTheSharesAndOpensOneInItsDetail)
{
    // A company name with markup and script shows as text.
    const QString hostile = u("<img src=x onerror=\"window.hit=1\">'\\\xe2\x80\xa8远航");
    ASSERT_TRUE(client.serverExec(u("UPDATE company SET name = ? WHERE id = ?"), {hostile, u(kChenCompany)}));

    PageView list(u("shareRecord"));
    ASSERT_TRUE(list.waitLoaded());
    ASSERT_TRUE(list.waitIdle());
    auto* records = list.object<Obj_ShareRecord>();
    ASSERT_NE(nullptr, records);
    EXPECT_FALSE(records->detailMode);
    ASSERT_EQ(1, list.count(u("#list tr.row")));
    EXPECT_EQ(u("陈静"), list.text(u("#list tr.row a.name")));
    EXPECT_EQ(u("2 份"), list.text(u("#list tr.row td:nth-child(3)")));
    EXPECT_EQ(u("2024-03-20 10:00:00"), list.text(u("#list tr.row td:nth-child(4)")));
    EXPECT_EQ(hostile.trimmed(), list.text(u("#list tr.row td:nth-child(2)")));
    EXPECT_EQ(0, list.count(u("#list img:not(.head)")));
    EXPECT_FALSE(list.js(u("window.hit === 1")).toBool());
    EXPECT_EQ(u("共 1 条分享记录"), list.text(u("#summary")));
    EXPECT_TRUE(list.js(u("document.querySelector('#list img.head').src")).toString().startsWith(u("file:")));

    // "查看" opens the detail dialog of that share.
    QString detailKey;
    QString friendName;
    QStringList rows;
    bool detailMode = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        detailKey = dlg->widget()->viewKey;
        PageView detail(dlg->widget());
        ASSERT_TRUE(detail.waitLoaded());
        ASSERT_TRUE(detail.waitIdle());
        detailMode = detail.object<Obj_ShareRecord>()->detailMode;
        friendName = detail.text(u("#frdname"));
        rows = detail.texts(u("#rows tr"));
        EXPECT_EQ(u("2024-03-20 10:00:00"), detail.text(u("#date")));
        EXPECT_EQ(hostile.trimmed(), detail.text(u("#companyname")));
        ASSERT_TRUE(detail.click(u("#btnClose")));
    });
    ASSERT_TRUE(list.click(u("#list tr.row a.detail")));
    EXPECT_EQ(u("shareRecordDetail"), detailKey);
    EXPECT_TRUE(detailMode);
    EXPECT_EQ(u("陈静"), friendName);
    // A plain share: one entry without a position, then its two resumes.
    ASSERT_EQ(3, rows.size()) << rows.join(u("|")).toStdString();
    EXPECT_TRUE(rows.at(0).contains(u("未指定职位")));
    EXPECT_TRUE(rows.at(1).startsWith(u("张"))) << rows.at(1).toStdString();
    // Each with where the person lives, as the pool shows it.
    EXPECT_TRUE(rows.at(1).contains(u("海淀区"))) << rows.at(1).toStdString();
    EXPECT_TRUE(rows.at(2).contains(u("徐汇区"))) << rows.at(2).toStdString();
    // And the position she hopes for, as her resume's summary gives it.
    EXPECT_TRUE(rows.at(2).contains(u("测试工程师"))) << rows.at(2).toStdString();

    // Shown again, the list has a share made meanwhile.
    ASSERT_EQ(0, client.center()->shareAccountResumes(u("r5000000-0000-4000-8000-000000000005"),
                                                      u("a0000000-0000-4000-8000-000000000003"), QString()));
    list.showPage(0);
    ASSERT_TRUE(list.waitIdle());
    ASSERT_EQ(2, list.count(u("#list tr.row")));
    EXPECT_EQ(u("周杰"), list.text(u("#list tr.row a.name")));

    // Row numbers outside the list open nothing.
    HtmlWidgetModel::Seam::queueAnswer(0);
    records->showDetail(u("-1"));
    records->showDetail(u("2"));
    records->showDetail(u("x"));
    EXPECT_EQ(1, HtmlWidgetModel::Seam::pending());
}

TEST_F(ShareRecords, SearchChecksTheDateRangeAndKeepsThePage)
{
    PageView list(u("shareRecord"));
    ASSERT_TRUE(list.waitLoaded());
    ASSERT_TRUE(list.waitIdle());
    auto* records = list.object<Obj_ShareRecord>();

    // The end before the start: the message, nothing stored, no load.
    ASSERT_TRUE(list.type(u("#dateFrom"), u("2024-03-01")));
    ASSERT_TRUE(list.type(u("#dateTo"), u("2024-02-01")));
    ASSERT_TRUE(list.click(u("#btnSearch")));
    EXPECT_EQ(QStringList{u("日期范围设置有误!")}, QuietDialogs::shownTexts());
    EXPECT_TRUE(records->startTime.isEmpty());
    EXPECT_FALSE(records->loading());

    struct Case
    {
        const char* from;
        const char* to;
        const char* keyword;
        int rows;
    };
    const Case cases[] = {
        {"2024-03-20", "2024-03-20", "", 1}, // the same day passes the check
        {"2024-03-20", "", "", 1},           {"", "2024-03-01", "", 0}, {"", "", "Chen", 1}, {"", "", "周杰", 0},
    };
    for (const Case& c : cases) {
        MsgBox::clearShownBoxes();
        ASSERT_TRUE(list.type(u("#dateFrom"), u(c.from)));
        ASSERT_TRUE(list.type(u("#dateTo"), u(c.to)));
        ASSERT_TRUE(list.type(u("#keyword"), u(c.keyword)));
        ASSERT_TRUE(list.click(u("#btnSearch")));
        ASSERT_TRUE(list.waitIdle());
        EXPECT_TRUE(QuietDialogs::shownTexts().isEmpty()) << c.from << c.to;
        EXPECT_EQ(c.rows, list.count(u("#list tr.row"))) << c.from << "-" << c.to << " " << c.keyword;
        EXPECT_EQ(u(c.keyword), records->keyWord);
    }
    EXPECT_EQ(1, list.count(u("#list tr.empty")));

    // A search keeps the page number, unless its result ends before it:
    // then its last page shows; a page that is no number is page 0.
    records->query.pageNo = 3;
    records->search(QString(), QString(), QString());
    ASSERT_TRUE(list.waitIdle());
    EXPECT_EQ(records->query.totalPages, records->query.pageNo);
    EXPECT_LT(0, list.count(u("#list tr.row")));
    records->goToPage(u("abc"));
    EXPECT_EQ(0, records->query.pageNo);
    ASSERT_TRUE(list.waitIdle());
}

TEST_F(ShareRecords, DetailOpensPositionsAndResumesByTheirIndexes)
{
    // hr_demo shares for 陈静's position: the detail names it.
    ASSERT_TRUE(
        client.serverExec(u("UPDATE share_message_resume SET position_id = 'p0000000-0000-4000-8000-000000000801' "
                            "WHERE msg_id = ? AND sort_no = 2"),
                          {u(kSentMessage)}));
    // 张伟's gender is not on file: it is left out, never shown as "不限".
    ASSERT_TRUE(
        client.serverExec(u("UPDATE resume SET gender = '' WHERE id = 'r0000000-0000-4000-8000-000000000001'")));
    ASSERT_TRUE(client.serverExec(
        u("UPDATE resume_profile SET gender_code = '' WHERE resume_id = 'r0000000-0000-4000-8000-000000000001'")));
    PageView detail(u("shareRecordDetail"));
    auto* obj = detail.object<Obj_ShareRecord>();
    ASSERT_NE(nullptr, obj);
    obj->setInputs({u(kSentMessage), u("2024-03-20 10:00:00")});
    ASSERT_TRUE(detail.waitLoaded());
    ASSERT_TRUE(detail.waitIdle());
    ASSERT_EQ(2, detail.count(u("#rows tr.pos")));
    ASSERT_EQ(2, detail.count(u("#rows tr.row")));
    EXPECT_EQ(u("高级产品经理"), detail.text(u("#rows tr.pos a.pos-link")));
    const QString endDate = client
                                .serverValue(u("SELECT substr(end_time, 1, 10) FROM position "
                                               "WHERE id = 'p0000000-0000-4000-8000-000000000801'"))
                                .toString();
    ASSERT_FALSE(endDate.isEmpty());
    EXPECT_TRUE(detail.text(u("#rows tr.pos:nth-child(3)")).contains(endDate));
    EXPECT_TRUE(detail.text(u("#rows")).contains(u("张伟")));
    EXPECT_FALSE(detail.text(u("#rows")).contains(u("不限"))) << detail.text(u("#rows")).toStdString();

    // The position opens its public page; out of range, nothing.
    client.center()->config().setValue(u("publicSiteUrl"), u("http://site.example/"));
    OpenedUrls urls;
    obj->showPos(-1);
    obj->showPos(2);
    EXPECT_TRUE(urls.webAddresses.isEmpty());
    ASSERT_TRUE(detail.click(u("#rows tr.pos a.pos-link")));
    EXPECT_EQ(
        QList<QUrl>{QUrl(
            u("http://site.example/findPosAndCom/%1/p0000000-0000-4000-8000-000000000801.html").arg(u(kChenCompany)))},
        urls.webAddresses);

    // Resumes count over all positions: index 1 is the resume of the second.
    QStringList shown;
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        shown << dlg->widget()->viewKey;
        dlg->OnClose();
    });
    obj->showRsm(2);
    obj->showRsm(-1);
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_TRUE(detail.click(u("#rows tr.row:nth-child(4) a.rsm-link")));
    EXPECT_EQ(QStringList{u("rsmDetail")}, shown);
}
