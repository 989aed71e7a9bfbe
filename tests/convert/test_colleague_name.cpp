// The one naming rule for colleagues: real name, else nickname, else
// account name; records that lack the real name are named from the names
// on file for their account.
#include "convert/ColleagueName.h"

#include <gtest/gtest.h>

using namespace qk;

TEST(ColleagueName, RealNameThenNicknameThenAccountName)
{
    struct Case
    {
        const char* real;
        const char* nick;
        const char* account;
        const char* shown;
    };
    const Case cases[] = {
        {"周杰", "Zhou Jie", "hr_zhou", "周杰"},
        {"", "Zhou Jie", "hr_zhou", "Zhou Jie"},
        {"  ", "", "hr_zhou", "hr_zhou"},
        {" 周杰 ", "", "", "周杰"},
        {"", "", "", ""},
        {"&lt;陈&gt;", "x", "y", "&lt;陈&gt;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, colleagueName(c.real, c.nick, c.account)) << c.real << "|" << c.nick << "|" << c.account;
}

TEST(ColleagueName, RecordsWithoutRealNameUseTheNamesOnFile)
{
    forgetColleagues();
    FriendRecord contact;
    contact.accountId = "a3";
    contact.nickName = "Zhou Jie";
    EXPECT_EQ("Zhou Jie", colleagueName(contact));

    // A profile met later (friend positions, a search, a group notice).
    FriendInfoRecord profile;
    profile.accountId = "a3";
    profile.nickName = "Zhou Jie";
    profile.userInfoVo.name = "周杰";
    profile.userInfoVo.accountName = "hr_zhou";
    EXPECT_EQ("周杰", colleagueName(profile));
    rememberColleague(profile);
    EXPECT_EQ("周杰", colleagueName(contact));
    // By account name alone (a message that names only the sender's account).
    EXPECT_EQ("周杰", colleagueNameOf("", "", "", "hr_zhou"));
    EXPECT_EQ("hr_other", colleagueNameOf("", "", "", "hr_other"));
    // A real name of the record itself wins over the one on file.
    UserInfoRecord user;
    user.accountId = "a3";
    user.name = "周先生";
    EXPECT_EQ("周先生", colleagueName(user));
    forgetColleagues();
    EXPECT_EQ("Zhou Jie", colleagueName(contact));
}
