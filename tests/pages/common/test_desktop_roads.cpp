// The page objects' roads to the desktop that take their address from the
// settings: the chat's position links, the forum topic of a position, and
// the recharge page. Each goes through the one checked function: a missing
// site is named, ids stay in their place, nothing but http(s) is opened.
#include "app/framework/DesktopOpen.h"
#include "app/widgets/MsgBox.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Obj_Normal.h"
#include "pages/social/Obj_Social.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {

// Swaps the desktop's launcher for a recorder, so an opened address lands in handed and no browser
// starts. Boxes are answered with OK, which lets a refused call return to the test.
class DesktopRoads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MsgBox::clearShownBoxes();
        MsgBox::Seam::setAutoAnswer(MsgBtnOk);
        desktop::setLauncher([this](const QUrl& url) {
            handed << url.toString(QUrl::FullyEncoded);
            return true;
        });
    }
    void TearDown() override
    {
        // The launcher holds this fixture's pointer, so it is emptied here, before the fixture is
        // destroyed.
        desktop::setLauncher({});
        MsgBox::Seam::clearAutoAnswer();
        MsgBox::clearShownBoxes();
    }
    static void set(const char* key, const char* value)
    {
        DataCenterOpt::instance()->config().setValue(u(key), u(value));
    }
    // Reading also clears, so each check sees just the boxes shown since the call before it.
    static QStringList messages()
    {
        QStringList texts;
        for (const MsgBoxRecord& box : MsgBox::shownBoxes())
            texts << box.text;
        MsgBox::clearShownBoxes();
        return texts;
    }

    TempAppDir app;
    QStringList handed;
};

} // namespace

TEST_F(DesktopRoads, ChatPositionLinksNeedTheSiteAndKeepTheirIds)
{
    Obj_Social social;
    set("publicSiteUrl", "");
    social.showPosition(u("31"), u("7"));
    social.showAllPosition(u("7"), QString());
    EXPECT_TRUE(handed.isEmpty());
    const QString missing = u("没有设置平台网站地址,无法打开此页面!请联系管理员设置网站地址。");
    // One box per call: both roads name the missing site, and neither falls back to another.
    EXPECT_EQ((QStringList{missing, missing}), messages());

    set("publicSiteUrl", "javascript:alert(1)");
    // The setting is filled now, so this gets past the missing-site case and is stopped by its
    // scheme.
    social.showPosition(u("31"), u("7"));
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(1, messages().size());

    set("publicSiteUrl", "http://jobs.example");
    // The second argument comes first in the path. The slash, question mark and hash inside the
    // ids are percent-encoded: "7/.." becomes 7%2F.. and "../31?x#y" becomes ..%2F31%3Fx%23y, so
    // neither id can add a path step, a query or a fragment.
    social.showPosition(u("../31?x#y"), u("7/.."));
    social.showAllPosition(u("@evil.example"), QString());
    EXPECT_EQ((QStringList{u("http://jobs.example/findPosAndCom/7%2F../..%2F31%3Fx%23y.html"),
                           u("http://jobs.example/findPosAndCom/%40evil.example.html")}),
              handed);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(DesktopRoads, TheRechargePageUsesItsSettingOrTheShippedSite)
{
    set("accountSiteUrl", "");
    openPlatformSitePage("accountSiteUrl", "http://account.quorlent.com", "/individual/admin/bank_chongZhi");
    set("accountSiteUrl", "https://pay.example/");
    // The setting ends in a slash and the path begins with one; the address handed on has a single
    // slash there.
    openPlatformSitePage("accountSiteUrl", "http://account.quorlent.com", "/individual/admin/bank_chongZhi");
    set("accountSiteUrl", "file:///etc");
    // A filled but unusable setting is refused with a message. The shipped site stands in for an
    // empty setting, not for a wrong one, so handed stays at two entries.
    openPlatformSitePage("accountSiteUrl", "http://account.quorlent.com", "/individual/admin/bank_chongZhi");
    EXPECT_EQ((QStringList{u("http://account.quorlent.com/individual/admin/bank_chongZhi"),
                           u("https://pay.example/individual/admin/bank_chongZhi")}),
              handed);
    EXPECT_EQ(QStringList{u("账户网站地址设置有误,无法打开此页面!请联系管理员检查网站地址。")}, messages());
}
