// A chat contact's profile against the stand-in: a recruiter fetched from
// the chat service, the next contact shown in the same dialog, the shape
// of a job seeker's profile, and the pictures from the file server.
#include "tests/pages/PageHarness.h"
#include "tests/pages/social/ChatPeople.h"
#include "tests/pages/social/PictureDialog.h"

#include "app/framework/HtmlWidgetModel.h"
#include "data/center/DataCenterOpt.h"
#include "pages/social/Obj_FriendInfo.h"
#include "tests/support/TestText.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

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
    // Texts from the service show as written; the heading is the person's
    // name on file, never the nickname.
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
    EXPECT_EQ(u("陈静"), page.text(u("#nickname")));
    EXPECT_EQ(u("好友"), page.text(u("#relation")));
    EXPECT_EQ(u("招聘者"), page.text(u("#kind")));
    EXPECT_TRUE(page.texts(u("#details td")).contains(u("远航人力资源有限公司")));
    // The company's codes are named: its property, scale and industry.
    for (const QString& name : {u("民营公司"), u("50-150人"), u("专业服务/咨询")})
        EXPECT_TRUE(page.texts(u("#details td")).contains(name)) << name.toStdString();
    EXPECT_FALSE(page.visible(u("#btnResume")));

    // The dialog is reused for another contact, who is no friend.
    info->setAccountId(u(kZhou));
    info->loadData(0);
    ASSERT_TRUE(page.waitIdle());
    EXPECT_EQ(u("周杰"), page.text(u("#nickname")));
    EXPECT_EQ(u("陌生人"), page.text(u("#relation")));
    EXPECT_TRUE(page.texts(u("#details td")).contains(u("星河网络科技有限公司")));

    // A failed fetch shows an empty profile, not the previous contact.
    client.stopServer();
    info->setAccountId(u(kChen));
    info->loadData(0);
    ASSERT_TRUE(page.waitIdle());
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
         "{id:'js1',nickname:'王五',accountType:'3',photo:'../downloads/default/hr_head.png',isFriend:'1',"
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

namespace {

class FriendInfoPictures : public PictureDialog
{
protected:
    FriendInfoPictures() : PictureDialog("friendInfo") {}
    void SetUp() override
    {
        PictureDialog::SetUp();
        if (HasFatalFailure())
            return;
        info = dialog.pageObject<Obj_FriendInfo>();
        ASSERT_NE(nullptr, info);
    }
    // Shows the contact's profile and waits until its pictures are drawn.
    void show(const QString& accountId)
    {
        info->setAccountId(accountId);
        if (!page) {
            page = std::make_unique<PageView>(dialog.widget());
            dialog.show();
            ASSERT_TRUE(page->waitLoaded());
        } else {
            info->loadData(0);
            ASSERT_TRUE(page->waitIdle());
        }
        ASSERT_TRUE(page->waitFor(u("qk.$('nickname').textContent !== '' && Array.prototype.every.call("
                                    "document.images, function (i) { return i.complete; })")));
    }
    QString source(const QString& selector) const
    {
        return page->js(u("document.querySelector(\"%1\").getAttribute('src')").arg(selector)).toString();
    }

    Obj_FriendInfo* info = nullptr;
};

} // namespace

TEST_F(FriendInfoPictures, ARecruitersCompanyLogoShowsFromItsLocalCopy)
{
    show(u(kChen));
    const QString logo = u("../downloads/temp/company/c0000000-0000-4000-8000-000000000801_logo");
    EXPECT_EQ(logo, source(u("img.logo")));
    EXPECT_TRUE(QFile::exists(client.appDir().filePath(logo.mid(3))));
    EXPECT_EQ(0, broken());
    expectNoServerAddress();

    // A local copy that went from the mirror is fetched again.
    ASSERT_TRUE(QFile::remove(client.appDir().filePath(logo.mid(3))));
    show(u(kZhou));
    show(u(kChen));
    EXPECT_EQ(logo, source(u("img.logo")));
    EXPECT_TRUE(QFile::exists(client.appDir().filePath(logo.mid(3))));
    EXPECT_EQ(0, broken());

    // A logo the file server lacks: the default logo.
    ASSERT_TRUE(client.serverExec(u("UPDATE company SET company_logo = '/company/gone_logo' WHERE id = ?"),
                                  {u("c0000000-0000-4000-8000-000000000802")}));
    show(u(kZhou));
    EXPECT_EQ(u("../downloads/default/companylogo.png"), source(u("img.logo")));
    EXPECT_EQ(0, broken());
    expectNoServerAddress();
}

TEST_F(FriendInfoPictures, AJobSeekersPhotoShowsFromItsLocalCopy)
{
    const QString seeker = u("a0000000-0000-4000-8000-000000000971");
    const QString missing = u("a0000000-0000-4000-8000-000000000972");
    ASSERT_TRUE(addJobSeeker(client, seeker, u("赵敏"), u("rsm/photo/zhaomin.png")));
    ASSERT_TRUE(addJobSeeker(client, missing, u("钱多"), u("rsm/photo/missing.png")));

    show(seeker);
    EXPECT_EQ(u("求职者"), page->text(u("#kind")));
    const QString photo = u("../downloads/temp/rsm/photo/zhaomin.png");
    EXPECT_EQ(photo, source(u("#photo")));
    EXPECT_TRUE(QFile::exists(client.appDir().filePath(photo.mid(3))));
    EXPECT_EQ(0, broken());
    expectNoServerAddress();

    show(missing);
    EXPECT_EQ(u("../downloads/default/hr_head.png"), source(u("#photo")));
    EXPECT_EQ(0, broken());
    expectNoServerAddress();

    // A path that climbs out of the server's folders fetches nothing.
    const QString climber = u("a0000000-0000-4000-8000-000000000973");
    ASSERT_TRUE(addJobSeeker(client, climber, u("孙越"), u("../../rsm/photo/zhaomin.png")));
    show(climber);
    EXPECT_EQ(u("../downloads/default/hr_head.png"), source(u("#photo")));
    EXPECT_FALSE(QFile::exists(client.appDir().filePath(u("rsm/photo/zhaomin.png"))));
}
