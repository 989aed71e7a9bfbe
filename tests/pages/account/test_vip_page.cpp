// The page object that shows the VIP page of its view when the account has
// the VIP resume service. No view key of the client makes it, so the test
// hosts it in a two-page view of its own, as an opener would.
#include "tests/pages/PageHarness.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_Vip.h"
#include "tests/support/TestText.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

AppContext::PageFactoryFn clientFactory = nullptr;

Obj_Base* makeWithVip(AppContext& context, const QString& key)
{
    if (key == QLatin1String("vipView"))
        return new Obj_Vip;
    return clientFactory(context, key);
}

// The client's registry with one view more: a plain page and the VIP page.
bool addVipView(const OnlineClient& client)
{
    const QString registry = client.appDir().filePath(u("ini/ui.xml"));
    QFile file(registry);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    text.replace(
        u("</ViewLst>"),
        u("<view key=\"vipView\" type=\"1\"><html>vipPlain.html,vipMember.html</html><title>简历</title></view>"
          "</ViewLst>"));
    const QByteArray page("<html><head><meta charset=\"utf-8\"><script src=\"js/qk-core.js\"></script></head>"
                          "<body>page</body></html>");
    return client.appDir().writeFile(u("ini/ui.xml"), text.toUtf8())
           && client.appDir().writeFile(u("html/vipPlain.html"), page)
           && client.appDir().writeFile(u("html/vipMember.html"), page) && AppContext::instance().loadViewConfig();
}

class VipPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        ASSERT_TRUE(addVipView(client));
        clientFactory = AppContext::instance().pageFactory();
        AppContext::instance().setPageFactory(&makeWithVip);
    }
    void TearDown() override { AppContext::instance().setPageFactory(clientFactory); }

    // The page the view shows once its object has heard the platform.
    int shownPage()
    {
        PageView view(u("vipView"));
        if (!view.waitLoaded() || !view.object<Obj_Vip>())
            return -1;
        return view.widget()->currentPage;
    }

    QuietDialogs quiet;
    OnlineClient client;
};

} // namespace

TEST_F(VipPage, TheVipPageIsShownOnlyToAnAccountWithTheService)
{
    EXPECT_EQ(1, shownPage());
    // The service ended: the first page stays.
    ASSERT_TRUE(client.serverExec(
        u("UPDATE pkg_service_package SET end_time = '2020-01-01 00:00:00' WHERE kind = 'vip_resume'")));
    EXPECT_EQ(0, shownPage());
    ASSERT_TRUE(client.serverExec(
        u("UPDATE pkg_service_package SET end_time = '2099-12-31 23:59:59' WHERE kind = 'vip_resume'")));
    EXPECT_EQ(1, shownPage());
    // No answer from the platform, and offline: the first page.
    client.stopServer();
    EXPECT_EQ(0, shownPage());
    client.center()->setLoginMode(LoginModeOffline);
    EXPECT_EQ(0, shownPage());
}
