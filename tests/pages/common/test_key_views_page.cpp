// The views opened by key alone and served by the fallback page object:
// the forgotten-password page ("getpwd") against the stand-in server.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/MainViewWidget.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Obj_Normal.h"
#include "pages/sharing/Obj_WebRelated.h"
#include "tests/support/OpenedWebPages.h"
#include "tests/support/TestText.h"

#include <QDesktopServices>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace qk::test;

// Before login the platform tells nobody whether an address has an
// account: every well-formed address gets the same answer, which says
// what to do if it has one.
TEST(KeyViews, GetPwdAnswersAlikeForEveryAddressBeforeLogin)
{
    // Opened from the login window: nobody is logged in yet.
    OnlineClient client(OnlineClient::StartedOnly);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    // The address is read from the server's own data, so the first case is sure to be a registered
    // one.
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
    // The known address, the same one in capitals with spaces around it, and an unknown one share
    // one class and one text. A difference between these rows would reveal which addresses have
    // accounts. Just the malformed entries get the error class.
    const Case cases[] = {
        {known, u("found"), u("如该邮箱已注册账号，可按上面的步骤找回密码。")},
        {u("  ") + known.toUpper() + u(" "), u("found"), u("如该邮箱已注册账号，可按上面的步骤找回密码。")},
        {u("nobody@nowhere.example.com"), u("found"), u("如该邮箱已注册账号，可按上面的步骤找回密码。")},
        {u("not-an-address"), u("error"), u("邮箱输入有误,请重新输入!")},
        {u("a@b"), u("error"), u("邮箱输入有误,请重新输入!")},
        {known.trimmed(), u("found"), u("如该邮箱已注册账号，可按上面的步骤找回密码。")},
    };
    // All cases run on one page, one after another, so an error must also give way to a later good
    // answer, as in the last row.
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
    // A blank or half-drawn page would have just a few colours.
    EXPECT_GT(distinctColours(page.grab()), 8);

    // No server: the page says so and stays usable.
    client.stopServer();
    ASSERT_TRUE(page.type(u("#email"), known));
    ASSERT_TRUE(page.click(u("#btnFind")));
    // The answer before this one left the class at found, so error can come only from this
    // request. The longer limit leaves time for the connection to fail.
    ASSERT_TRUE(page.waitFor(u("document.getElementById('answer').className == 'error'"), 30000));
    EXPECT_EQ(page.text(u("#answer")), u("网络不稳定!"));
    ASSERT_TRUE(page.waitIdle());
}

TEST(KeyViews, LineServiceShowsTheContactsOfTheSettings)
{
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    // This file is the second source of the contacts, read where the settings hold no value.
    ASSERT_TRUE(client.appDir().copyFromBuild(u("ini/service.ini")));
    {
        // The application folder's contacts.
        PageView page(u("lineService"), QSize(520, 420));
        ASSERT_TRUE(page.waitLoaded());
        EXPECT_EQ(page.texts(u("#contacts td.name")),
                  (QStringList{u("客服电话"), u("客服QQ"), u("客服邮箱"), u("服务时间")}));
        // The value cells follow the order of the names above, so 0 is the phone and 3 the service
        // hours. QStringList::value gives an empty string for a missing row, so a short table
        // fails the comparison and does not crash.
        EXPECT_EQ(page.texts(u("#contacts td.value")).value(0), u("400-820-0000"));
        EXPECT_EQ(page.texts(u("#contacts td.value")).value(3), u("周一至周五 9:00-18:00"));
        EXPECT_FALSE(page.visible(u("#none")));
        keepScreenshot(page.grab(), u("line_service"));
        EXPECT_GT(distinctColours(page.grab()), 8);
    }
    {
        // A value of the settings (as the system configuration writes it)
        // comes first, and shows as text.
        const QString hostile = u("<b>x</b>\"'\\\u2028</td>");
        client.center()->config().setValue(u("servicePhone"), hostile);
        PageView page(u("lineService"), QSize(520, 420));
        ASSERT_TRUE(page.waitLoaded());
        EXPECT_EQ(page.texts(u("#contacts td.value")).value(0), hostile.trimmed());
        // A bold element here would mean the value had been parsed as markup.
        EXPECT_EQ(page.count(u("#contacts b")), 0);
        ASSERT_TRUE(page.click(u("#btnClose")));
    }
    {
        // Nothing anywhere: the page says so.
        for (const char* key : {"servicePhone", "serviceQQ", "serviceEmail", "serviceTime"})
            client.center()->config().setValue(QString::fromLatin1(key), QString());
        QFile::remove(client.appDir().filePath(u("ini/service.ini")));
        PageView page(u("lineService"), QSize(520, 420));
        ASSERT_TRUE(page.waitLoaded());
        EXPECT_EQ(page.count(u("#contacts tr")), 0);
        EXPECT_TRUE(page.visible(u("#none")));
    }
}

TEST(KeyViews, UnRelatedAnyLeadsToTheSiteAccounts)
{
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    PageView page(u("unRelatedAny"), QSize(400, 200));
    ASSERT_TRUE(page.waitLoaded());
    EXPECT_TRUE(page.text(u(".dlg-body")).contains(u("还没有绑定任何招聘网站账号")));
    keepScreenshot(page.grab(), u("unrelated_any"));
    EXPECT_GT(distinctColours(page.grab()), 8);

    QString opened;
    // Queued before the click, because the accounts dialog opens and closes while the click is
    // being handled. The action looks at the dialog and then closes it, which lets the click
    // return, so opened is already set on the line after it.
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView accounts(dlg->widget());
        ASSERT_TRUE(accounts.waitLoaded());
        opened = dlg->widget()->viewKey;
        dlg->OnClose();
    });
    ASSERT_TRUE(page.click(u("#btnBind")));
    EXPECT_EQ(opened, u("webRelated"));
    // Opening the accounts also ends the notice, and does so exactly once.
    EXPECT_TRUE(page.dialog()->isClosedOnce());
}

TEST(KeyViews, TheSiteAccountsMessageOpensTheAccountsDialogThroughTheMainView)
{
    // A page asking for the accounts page by message, with the main view
    // there to take it: the accounts page is a dialog, so it runs as one.
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    // Has to exist before the message is sent, since it is what opens the accounts page.
    MainViewWidget mainView(nullptr);
    PageView notice(u("unRelatedAny"), QSize(400, 200));
    ASSERT_TRUE(notice.waitLoaded());
    QString opened;
    bool real = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView accounts(dlg->widget());
        EXPECT_TRUE(accounts.waitLoaded());
        opened = dlg->widget()->viewKey;
        // The view key alone would also match if the fallback page object served the view; the
        // typed lookup shows that the accounts page's own object is behind it.
        real = accounts.object<Obj_WebRelated>() != nullptr;
        dlg->OnClose();
    });
    // Called on the page object directly, so this covers the message road without the page's
    // button.
    notice.object<Obj_Normal>()->toViewWebRelated();
    EXPECT_EQ(opened, u("webRelated"));
    EXPECT_TRUE(real);
    EXPECT_TRUE(notice.dialog()->isClosedOnce());
}

TEST(KeyViews, PersonServiceShowsAndPrintsTheAgreement)
{
    // Started without a login, so the agreement has to be readable before anyone has an account.
    OnlineClient client(OnlineClient::StartedOnly);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    PageView page(u("personService"), QSize(600, 480));
    ASSERT_TRUE(page.waitLoaded());
    EXPECT_TRUE(page.text(u("#agreement")).contains(u("协议")));
    EXPECT_GE(page.count(u("#agreement h3")), 5);
    keepScreenshot(page.grab(), u("person_service"));
    EXPECT_GT(distinctColours(page.grab()), 8);

    // Cancelled: nothing printed.
    PagePrintDialog::Seam::queueAnswer(QDialog::Rejected);
    ASSERT_TRUE(page.click(u("#btnPrint")));
    // The queued answer has been used up, which proves that the click did ask through the print
    // dialog.
    EXPECT_EQ(PagePrintDialog::Seam::pending(), 0);

    // Printed to a PDF file chosen in the dialog.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u("agreement.pdf"));
    // Stands in for the user: it points the dialog's printer at a PDF file and accepts. The page
    // must then print with that same printer for the file to appear.
    PagePrintDialog::Seam::queueAction([&](PagePrintDialog* dlg) {
        dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
        dlg->printer()->setOutputFileName(pdf);
        dlg->QDialog::done(QDialog::Accepted); // as chosen: no printer of this machine
    });
    ASSERT_TRUE(page.click(u("#btnPrint")));
    // The file is read straight after the click, so printing has to be finished by the time the
    // click returns.
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    // A PDF begins with the four characters checked above; the size rules out a file that is
    // little more than a header.
    EXPECT_GT(file.size(), 1000);
}

TEST(KeyViews, TheAccountMenusRechargeShowsTheRechargeViewThatLeadsToTheAccountSite)
{
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    client.center()->config().setValue(u("accountSiteUrl"), u("http://pay.example.test/"));
    MainViewWidget mainView(nullptr);
    // Collects the addresses sent to the desktop, so it must be in place before the recharge
    // button is clicked.
    OpenedWebPages opened;
    QString key, text;
    // Runs inside showRecharge, while the dialog is open. What the later checks need is copied out
    // to key and text, because the dialog is closed by the end of the action.
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        PageView recharge(dlg->widget());
        ASSERT_TRUE(recharge.waitLoaded());
        key = dlg->widget()->viewKey;
        text = recharge.text(u(".dlg-body"));
        keepScreenshot(recharge.grab(), u("recharge"));
        EXPECT_GT(distinctColours(recharge.grab()), 8);
        EXPECT_TRUE(recharge.click(u("#btnCharge")));
        // The close button still works after the recharge button, so going to the site leaves the
        // dialog open.
        EXPECT_TRUE(recharge.click(u("#btnClose")));
        EXPECT_TRUE(dlg->isClosedOnce());
    });
    mainView.showRecharge();
    EXPECT_EQ(key, u("addmirt"));
    EXPECT_TRUE(text.contains(u("前往充值"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u("尚未提供"))) << text.toStdString();
    // The window's top left shows the points, not the money charged.
    EXPECT_FALSE(text.contains(u("余额会显示在“账户余额”页面和窗口左上角"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("窗口左上角显示的是资源点"))) << text.toStdString();
    // One click gives one address. The setting's closing slash and the path's leading one are
    // joined into a single slash.
    EXPECT_EQ(opened.urls, QStringList{u("http://pay.example.test/individual/admin/bank_chongZhi")});
}
