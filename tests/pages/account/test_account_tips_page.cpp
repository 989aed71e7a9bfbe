// The small tip dialogs of the account: no company yet (both views), the
// interview hint, the message after the company was saved, and the warm
// prompt, each with its page against the stand-in server.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidgetModel.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_InterviewToolTips.h"
#include "pages/account/Obj_NoCompanyToolTips.h"
#include "pages/account/Obj_SaveCompanySucc.h"
#include "pages/account/Obj_WarmPrompt.h"
#include "tests/support/TestText.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

class AccountTips : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so the tests use client without
    // checking it again.
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    // The one message the dialog's object sent before it closed.
    static int sentType(const QSignalSpy& sent)
    {
        // Returns the first type that is not OM_Close: OM_ShowCompanyInfo followed by OM_Close
        // gives OM_ShowCompanyInfo, while OM_Close alone, or no signal, gives -1.
        for (const auto& args : sent) {
            const int type = args.at(0).value<ObjMessage>().type();
            if (type != OM_Close)
                return type;
        }
        return -1;
    }
    // Declared before client, so it is constructed first and destroyed last and covers the
    // client's whole life.
    QuietDialogs quiet;
    OnlineClient client;
};

} // namespace

TEST_F(AccountTips, NoCompanyTipsLeadToTheCompanyPage)
{
    // Both view keys must yield the same object class, so one set of checks covers them.
    for (const char* key : {"noCompanyToolTips", "noCompanyToolTips2"}) {
        SCOPED_TRACE(key);
        PageView tip(u(key), QSize(400, 200));
        ASSERT_TRUE(tip.waitLoaded());
        ASSERT_NE(nullptr, tip.object<Obj_NoCompanyToolTips>());
        // A spy records only what is emitted after it is made, so it has to exist before the
        // click.
        QSignalSpy sent(tip.object(), &Obj_Base::ObjMsg);
        ASSERT_TRUE(tip.click(u("#btnEdit")));
        EXPECT_EQ(int(OM_ShowCompanyInfo), sentType(sent));
        EXPECT_FALSE(tip.dialog()->isVisible());
    }
    // "Later" only closes.
    PageView tip(u("noCompanyToolTips"), QSize(360, 200));
    ASSERT_TRUE(tip.waitLoaded());
    QSignalSpy sent(tip.object(), &Obj_Base::ObjMsg);
    ASSERT_TRUE(tip.click(u("#btnLater")));
    // Here -1 means no message besides a possible OM_Close.
    EXPECT_EQ(-1, sentType(sent));
    EXPECT_FALSE(tip.dialog()->isVisible());
}

TEST_F(AccountTips, TheInterviewHintIsSwitchedOffForGood)
{
    DataCenterOpt* dc = client.center();
    PageView tip(u("interviewToolTips"), QSize(400, 200));
    ASSERT_TRUE(tip.waitLoaded());
    ASSERT_NE(nullptr, tip.object<Obj_InterviewToolTips>());
    ASSERT_TRUE(tip.click(u("#hide")));
    EXPECT_EQ(u("1"), dc->getPersonalConfig(u("hideInterviewToolTips")));
    // Unticking keeps the choice; the box does not close by itself.
    ASSERT_TRUE(tip.click(u("#hide")));
    // Still 1 after the second click: clearing the tick does not write 0, unlike the box in the
    // warm prompt below, which writes both ways.
    EXPECT_EQ(u("1"), dc->getPersonalConfig(u("hideInterviewToolTips")));
    EXPECT_TRUE(tip.dialog()->isVisible());
    ASSERT_TRUE(tip.click(u("#btnOk")));
    EXPECT_FALSE(tip.dialog()->isVisible());
}

TEST_F(AccountTips, TheSavedCompanyMessageLeadsToANewPosition)
{
    PageView done(u("saveCompanySucc"), QSize(360, 200));
    ASSERT_TRUE(done.waitLoaded());
    ASSERT_NE(nullptr, done.object<Obj_SaveCompanySucc>());
    QSignalSpy sent(done.object(), &Obj_Base::ObjMsg);
    ASSERT_TRUE(done.click(u("#btnAddPos")));
    EXPECT_EQ(int(OM_AddPosition), sentType(sent));
    EXPECT_FALSE(done.dialog()->isVisible());
}

TEST_F(AccountTips, TheWarmPromptRemembersTheLastChoice)
{
    DataCenterOpt* dc = client.center();
    PageView prompt(u("warmPrompt"), QSize(420, 220));
    ASSERT_TRUE(prompt.waitLoaded());
    ASSERT_NE(nullptr, prompt.object<Obj_WarmPrompt>());
    // Reused for all three reads; each expected value differs from the one before (1, 0, 1), so a
    // read that left the string untouched would fail its check.
    QString shown;
    dc->getSetting(SettingShowWarmPrompt, shown);
    EXPECT_EQ(u("1"), shown);
    // The first click on noMore turns the setting from 1 to 0, the second brings 1 back. Each is
    // stored at the click, before btnOk.
    ASSERT_TRUE(prompt.click(u("#noMore")));
    dc->getSetting(SettingShowWarmPrompt, shown);
    EXPECT_EQ(u("0"), shown);
    ASSERT_TRUE(prompt.click(u("#noMore")));
    dc->getSetting(SettingShowWarmPrompt, shown);
    EXPECT_EQ(u("1"), shown);
    ASSERT_TRUE(prompt.click(u("#btnOk")));
    EXPECT_FALSE(prompt.dialog()->isVisible());
}
