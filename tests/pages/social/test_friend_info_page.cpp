// A chat contact's profile against the stand-in: a recruiter fetched from
// the chat service, the next contact shown in the same dialog, and the
// shape of a job seeker's profile.
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidgetModel.h"
#include "pages/social/Obj_FriendInfo.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace qk::test;

namespace {

const char* const kChen = "a0000000-0000-4000-8000-000000000002";
const char* const kZhou = "a0000000-0000-4000-8000-000000000003";

class FriendInfo : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    QuietDialogs quiet;
    OnlineClient client;
};

} // namespace

TEST_F(FriendInfo, ARecruiterIsShownWithCompanyAndTheNextContactReplacesIt)
{
    // Texts from the service show as written.
    const QString hostile = u("<b>陈</b> 'x\" \\ \u2028end");
    ASSERT_TRUE(client.serverExec(u("UPDATE account SET nick_name = ? WHERE id = ?"), {hostile, u(kChen)}));
    ASSERT_TRUE(client.serverExec(u("UPDATE friend SET del_flag = '1' WHERE friend_account_id = ? OR account_id = ?"),
                                  {u(kZhou), u(kZhou)}));

    HtmlWidgetModel dialog(u("friendInfo"), nullptr);
    auto* info = dialog.pageObject<Obj_FriendInfo>();
    ASSERT_NE(nullptr, info);
    info->setAccountId(u(kChen));
    PageView page(dialog.widget());
    dialog.show();
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitFor(u("qk.$('nickname').textContent !== ''")));
    EXPECT_EQ(hostile.trimmed(), page.text(u("#nickname")));
    EXPECT_EQ(u("好友"), page.text(u("#relation")));
    EXPECT_EQ(u("招聘者"), page.text(u("#kind")));
    EXPECT_TRUE(page.texts(u("#details td")).contains(u("远航人力资源有限公司")));
    EXPECT_FALSE(page.visible(u("#btnResume")));

    // The dialog is reused for another contact, who is no friend.
    info->setAccountId(u(kZhou));
    info->loadData(0);
    EXPECT_EQ(u("Zhou Jie"), page.text(u("#nickname")));
    EXPECT_EQ(u("陌生人"), page.text(u("#relation")));
    EXPECT_TRUE(page.texts(u("#details td")).contains(u("星河网络科技有限公司")));

    // A failed fetch shows an empty profile, not the previous contact.
    client.stopServer();
    info->setAccountId(u(kChen));
    info->loadData(0);
    EXPECT_EQ(QString(), page.text(u("#nickname")));
    EXPECT_FALSE(page.texts(u("#details td")).contains(u("星河网络科技有限公司")));
    EXPECT_EQ(u("../downloads/default/hr_head.png"), page.js(u("qk.$('photo').getAttribute('src')")).toString());
}

TEST_F(FriendInfo, TheProfileShapeFollowsTheJobSeekerPart)
{
    struct Case
    {
        const char* gender;
        const char* photo;
        const char* expected;
    };
    const Case cases[] = {
        {"1", "",
         "{id:'js1',nickname:'小王',accountType:'3',photo:'../downloads/default/hr_head.png',isFriend:'1',"
         "jobseeker:{name:'王五',gender:'男',age:'',birthplace:'',workyear:'',education:'',school:'',"
         "major:'',resident:'',company:'某公司'}}"},
        {"2", "", "gender:'女'"},
        {"", "", "gender:'女'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gender);
        FriendRecord contact;
        contact.accountId = "js1";
        contact.friendInfo.nickName = "小王";
        contact.friendInfo.isFriend = true;
        contact.friendInfo.comName = "某公司";
        contact.friendInfo.jobSeekerVo.id = "j1";
        contact.friendInfo.jobSeekerVo.name = "王五";
        contact.friendInfo.jobSeekerVo.gender = c.gender;
        contact.friendInfo.jobSeekerVo.photoPath = c.photo;
        // A filled user part does not make a job seeker a recruiter.
        contact.friendInfo.userInfoVo.name = "HR";
        EXPECT_TRUE(Obj_FriendInfo::profileText(contact).contains(u(c.expected)))
            << Obj_FriendInfo::profileText(contact).toStdString();
    }

    // A recruiter without a company logo gets the default logo.
    FriendRecord hr;
    hr.accountId = "hr1";
    EXPECT_EQ(u("{id:'hr1',nickname:'',accountType:'2',photo:'../downloads/default/hr_head.png',isFriend:'0',"
                "userinfo:{name:'',logo:'../downloads/default/companylogo.png',companyName:'',nature:'',scale:'',"
                "industry:'',address:''}}"),
              Obj_FriendInfo::profileText(hr));
}
