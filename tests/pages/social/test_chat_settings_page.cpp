// The chat settings dialog against the stand-in: what the page shows of the
// stored per-user settings and what its buttons store.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidgetModel.h"
#include "data/center/DataCenterOpt.h"
#include "pages/social/Obj_SocialSet.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace qk::test;

namespace {

// Checks the chat settings page against the store in both directions. Each test gets its own
// fixture, so its own signed-in client. A test opens the page, reads its four controls as one
// string through shown(), clicks or calls the page object, then compares the raw values from
// stored() or the text that Obj_SocialSet builds from them.
class ChatSettings : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs on a client that failed
    // to start.
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    QString stored(const char* key) { return client.center()->getPersonalConfig(u(key)); }
    // The page's controls, in the order online, friends, groups, strangers.
    static QString shown(const PageView& page)
    {
        return page
            .js(u("[qk.$('stateOnline').checked, qk.$('groupMessage').checked, qk.$('conversation').checked, "
                  "qk.$('temporaryConversation').checked].join(',')"))
            .toString();
    }
    // Declared before the client, so it is destroyed after it and still in place while the client
    // shuts down.
    QuietDialogs quiet;
    OnlineClient client;
};

} // namespace

TEST_F(ChatSettings, AUserWithoutStoredSettingsSeesTheDefaults)
{
    EXPECT_EQ(u("{state:'0',notification:[{groupMessage:'1',conversation:'1'}],temporaryConversation:'1'}"),
              Obj_SocialSet::settingsText());
    PageView page(u("setting"), QSize(420, 260));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_NE(nullptr, page.object<Obj_SocialSet>());
    EXPECT_EQ(u("true,true,true,true"), shown(page));
}

TEST_F(ChatSettings, WhatTheUserSavesIsStoredAndShownNextTime)
{
    {
        // The inner block destroys this page before the second one opens, so what that one shows
        // has to come from the store.
        PageView page(u("setting"), QSize(420, 260));
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.click(u("#stateOffline")));
        // The boxes start checked, so one click clears each: groupMessage and
        // temporaryConversation end as 0, while conversation, not clicked, stays 1.
        ASSERT_TRUE(page.click(u("#groupMessage")));
        ASSERT_TRUE(page.click(u("#temporaryConversation")));
        ASSERT_TRUE(page.click(u("#btnOk")));
        EXPECT_FALSE(page.dialog()->isVisible());
    }
    // The page's "groupMessage" is the pop-up for friends' messages.
    EXPECT_EQ(u("1"), stored("zq_default_state"));
    EXPECT_EQ(u("0"), stored("chatting_msg"));
    EXPECT_EQ(u("1"), stored("groupNty_msg"));
    EXPECT_EQ(u("0"), stored("tempchatting_msg"));

    PageView again(u("setting"), QSize(420, 260));
    ASSERT_TRUE(again.waitLoaded());
    EXPECT_EQ(u("false,false,true,false"), shown(again));

    // Cancel stores nothing.
    ASSERT_TRUE(again.click(u("#stateOnline")));
    // Had Cancel stored the click on stateOnline, zq_default_state would now read 0 instead of 1.
    ASSERT_TRUE(again.click(u("#btnCancel")));
    EXPECT_EQ(u("1"), stored("zq_default_state"));
}

TEST_F(ChatSettings, EmptyValuesAreStoredAndReadAsTheDefaults)
{
    PageView page(u("setting"), QSize(420, 260));
    ASSERT_TRUE(page.waitLoaded());
    auto* settings = page.object<Obj_SocialSet>();
    ASSERT_NE(nullptr, settings);
    // Values other than the defaults go in first; otherwise the defaults read at the end could not
    // be told from a store that change() never touched.
    settings->change(u("2"), u("0"), u("0"), u("0"));
    EXPECT_EQ(u("{state:'2',notification:[{groupMessage:'0',conversation:'0'}],temporaryConversation:'0'}"),
              Obj_SocialSet::settingsText());
    settings->change(QString(), QString(), QString(), QString());
    // The store itself keeps the empty values, so the defaults are filled in by settingsText() on
    // reading. QString() compares equal to an empty string, so null and empty both pass.
    for (const char* key : {"zq_default_state", "chatting_msg", "groupNty_msg", "tempchatting_msg"})
        EXPECT_EQ(QString(), stored(key)) << key;
    EXPECT_EQ(u("{state:'0',notification:[{groupMessage:'1',conversation:'1'}],temporaryConversation:'1'}"),
              Obj_SocialSet::settingsText());
}
