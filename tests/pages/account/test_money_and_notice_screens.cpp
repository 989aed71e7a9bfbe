// The currency, charge record, message, notice and applicant screens
// under a virtual X server with the stand-in
// server's seed data: each is painted, not blank, and kept as a picture
// under the build tree (tests/screenshots/*.png).
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "pages/account/Obj_InterviewRecord.h"
#include "pages/account/Obj_NormalNotify.h"
#include "pages/account/Obj_SycRec.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace qk::test;

namespace {
void keep(const PageView& page, const char* name)
{
    const QImage shot = page.grab();
    const QString path = keepScreenshot(shot, u(name));
    EXPECT_GT(distinctColours(shot), 40) << name << " looks blank: " << path.toStdString();
}
} // namespace

TEST(MoneyAndNoticeScreens, EveryScreenIsPainted)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();

    for (const char* key : {"mirt", "mirtTradeRecord", "systemMsg"}) {
        PageView page(u(key));
        page.widget()->show();
        ASSERT_TRUE(page.waitLoaded()) << key;
        ASSERT_TRUE(page.waitIdle()) << key;
        ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length > 0"))) << key;
        keep(page, key);
    }

    ResumeRecord first, second;
    first.id = "r5000000-0000-4000-8000-000000000001";
    first.jobSeekerVo.name = "张伟";
    second.id = "r5000000-0000-4000-8000-000000000002";
    second.jobSeekerVo.name = "李娜";
    {
        PageView notice(u("sendSimpleNotice"));
        notice.object<Obj_NormalNotify>()->setInputs({{first, second}});
        notice.dialog()->show();
        ASSERT_TRUE(notice.waitLoaded());
        keep(notice, "sendSimpleNotice");
    }
    {
        PageView templates(u("notifyTemplate"));
        templates.dialog()->show();
        ASSERT_TRUE(templates.waitLoaded());
        ASSERT_TRUE(templates.waitIdle());
        ASSERT_TRUE(templates.click(u("#list tr.row:nth-child(1) td")));
        keep(templates, "notifyTemplate");
    }
    {
        ResumeRecord commented = first;
        CommentResumeRecord c;
        c.author = "王敏";
        c.commentTime = "2024-03-10 15:00:00";
        c.content = "技术扎实，沟通顺畅。";
        commented.commentResumeVos.push_back(c);
        PageView comments(u("interviewComm"));
        comments.object<Obj_InterviewComm>()->setInputs({commented});
        comments.dialog()->show();
        ASSERT_TRUE(comments.waitLoaded());
        keep(comments, "interviewComm");
    }
    {
        PageView record(u("interviewRecord"));
        record.dialog()->show();
        ASSERT_TRUE(record.waitLoaded());
        keep(record, "interviewRecord");
    }
    {
        PageView events(u("systemRec"));
        events.object<Obj_SycRec>()->setInputs({u("m9700000-0000-4000-8000-000000000001")});
        events.dialog()->show();
        ASSERT_TRUE(events.waitLoaded());
        keep(events, "systemRec");
    }
}
