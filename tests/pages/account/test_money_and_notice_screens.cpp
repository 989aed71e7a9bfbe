// The currency, charge record, message, notice and applicant screens
// (the tab pages in the real main window) under a virtual X server with the stand-in
// server's seed data: each is painted, not blank, and kept as a picture
// under the build tree (tests/screenshots/*.png).
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/MainViewWidget.h"
#include "app/framework/MainWnd.h"
#include "pages/account/Obj_InterviewRecord.h"
#include "pages/account/Obj_NormalNotify.h"
#include "pages/account/Obj_SycRec.h"
#include "tests/support/Screens.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace qk::test;

// Logs in, opens the main window's pages one after another and then five separate dialogs, and
// stores a picture of each. Every page goes through the same steps: find or create the view, wrap
// it in a PageView, wait until it has loaded, then keep the picture. The main window pages also
// wait for at least one list row, so an empty list fails the test. The dialogs get their inputs
// set directly on their page objects, because no list page hands them over here.
TEST(MoneyAndNoticeScreens, EveryScreenIsPainted)
{
    ScreenLogin login;
    ASSERT_TRUE(login.open()) << login.error();
    MainWnd& window = login.window();
    MainViewWidget* main = window.findChild<MainViewWidget*>();
    ASSERT_NE(nullptr, main);

    // The currency page, and from it the charge records, in the main view.
    main->showBalance();
    HtmlWidget* currency = viewOf(window, "mirt");
    ASSERT_NE(nullptr, currency);
    {
        PageView page(currency);
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.waitIdle());
        ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
        keep(&window, "mirt");
        // This click opens the charge record view that is looked up next, so it has to come last
        // in the block, after the currency picture is taken.
        ASSERT_TRUE(page.click(u("#btnMore")));
    }
    HtmlWidget* records = viewOf(window, "mirtTradeRecord");
    ASSERT_NE(nullptr, records);
    // The view can exist before it is shown, so the test waits up to 60000 ms for it to become
    // visible before reading its page.
    ASSERT_TRUE(waitUntil([&] { return records->isVisible(); }, 60000));
    {
        PageView page(records);
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
        keep(&window, "mirtTradeRecord");
    }

    // The system messages behind the envelope.
    main->tabClicked(u("systemMsg"));
    HtmlWidget* messages = viewOf(window, "systemMsg");
    ASSERT_NE(nullptr, messages);
    {
        PageView page(messages);
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.waitIdle());
        ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
        keep(&window, "systemMsg");
    }

    ResumeRecord first, second;
    first.id = "r5000000-0000-4000-8000-000000000001";
    first.jobSeekerVo.name = "张伟";
    second.id = "r5000000-0000-4000-8000-000000000002";
    second.jobSeekerVo.name = "李娜";
    {
        PageView notice(u("sendSimpleNotice"));
        // The outer braces are the input list and the inner ones its single entry, a vector of
        // both resumes. It is set before the load is awaited, so the page can list the receivers.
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
        // Selecting the first row opens that template in the form, so the picture shows a filled
        // form.
        ASSERT_TRUE(templates.click(u("#list tr.row:nth-child(1) td")));
        keep(templates, "notifyTemplate");
    }
    {
        // A copy, so that the comment is added to this record alone and first stays as it was.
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
