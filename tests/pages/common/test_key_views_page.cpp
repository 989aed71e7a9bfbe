// The views opened by key alone and served by the fallback page object:
// the forgotten-password page ("getpwd") against the stand-in server.
#include "tests/pages/PageHarness.h"

#include "pages/common/Obj_Normal.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace qk::test;

TEST(KeyViews, GetPwdTellsWhetherAnAddressHasAnAccount)
{
    // Opened from the login window: nobody is logged in yet.
    OnlineClient client(OnlineClient::StartedOnly);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    const QString known = client.serverValue(u("SELECT email FROM account WHERE account_name = 'hr_demo'")).toString();
    ASSERT_FALSE(known.isEmpty());

    PageView page(u("getpwd"), QSize(520, 360));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_NE(page.object<Obj_Normal>(), nullptr);
    EXPECT_TRUE(page.text(u("#steps")).contains(u("重置密码")));

    struct Case
    {
        QString typed;
        QString answerClass;
        QString message;
    };
    const Case cases[] = {
        {known, u("found"), u("该邮箱已注册账号，可按上面的步骤找回密码。")},
        {u("  ") + known.toUpper() + u(" "), u("unknown"), u("没有使用该邮箱注册的账号，请检查邮箱或注册新账号。")},
        {u("nobody@nowhere.example.com"), u("unknown"), u("没有使用该邮箱注册的账号，请检查邮箱或注册新账号。")},
        {u("not-an-address"), u("error"), u("邮箱输入有误,请重新输入!")},
        {u("a@b"), u("error"), u("邮箱输入有误,请重新输入!")},
        {known.trimmed(), u("found"), u("该邮箱已注册账号，可按上面的步骤找回密码。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_TRUE(page.type(u("#email"), c.typed));
        ASSERT_TRUE(page.click(u("#btnFind")));
        ASSERT_TRUE(page.waitFor(u("document.getElementById('answer').textContent.length > 0")));
        ASSERT_TRUE(page.waitIdle());
        EXPECT_EQ(page.text(u("#answer")), c.message);
        EXPECT_EQ(page.js(u("document.getElementById('answer').className")).toString(), c.answerClass);
    }

    // Return in the field asks as the button does.
    ASSERT_TRUE(page.type(u("#email"), known));
    page.press(Qt::Key_Return);
    ASSERT_TRUE(page.waitFor(u("document.getElementById('answer').className == 'found'")));
    ASSERT_TRUE(page.waitIdle());
    keepScreenshot(page.grab(), u("getpwd"));
    EXPECT_GT(distinctColours(page.grab()), 8);

    // No server: the page says so and stays usable.
    client.stopServer();
    ASSERT_TRUE(page.type(u("#email"), known));
    ASSERT_TRUE(page.click(u("#btnFind")));
    ASSERT_TRUE(page.waitFor(u("document.getElementById('answer').className == 'error'"), 30000));
    EXPECT_EQ(page.text(u("#answer")), u("网络不稳定!"));
    ASSERT_TRUE(page.waitIdle());
}
