// The converters the calls use, on the generated value objects: what an
// absent element leaves in a record, and how record text goes back out.

#include <gtest/gtest.h>

#include "AccountServiceClient.h"
#include "SyncServiceClient.h"
#include "UserInfoServiceClient.h"
#include "convert/CatalogConvert.h"
#include "convert/CompanyConvert.h"
#include "convert/Records.h"
#include "convert/UserConvert.h"

namespace {
// The cast lets a literal stand in a generated object's non-const text field. Writing through such
// a pointer would be undefined behaviour. A null pointer passes through unchanged, which the
// relation test relies on.
char* t(const char* s)
{
    return const_cast<char*>(s);
}
} // namespace

TEST(CallConverters, UserWithoutUserInformationKeepsTheEmbeddedRecord)
{
    AccountService::ns1__userVo vo;
    // One text covers both rewrites: each quote becomes an entity, and the CR LF pair becomes a
    // single <br/>, not two.
    vo.accountName = t("hr \"a\"\r\nb");
    UserRecord r;
    // These start away from zero, false and empty, so the checks can tell a field that was reset
    // from one left untouched.
    r.balance = 7;
    r.viewNumber = 3;
    r.enabled = true;
    r.email = "old";
    r.userInfoVo.name = "kept";
    EXPECT_FALSE(convertUserVoToRecord(r, &vo));
    EXPECT_EQ("hr &quot;a&quot;<br/>b", r.accountName);
    EXPECT_EQ(0.0, r.balance);
    EXPECT_EQ(0, r.viewNumber);
    EXPECT_FALSE(r.enabled);
    EXPECT_EQ("", r.email) << "an absent text empties the field";
    EXPECT_EQ("kept", r.userInfoVo.name);
    EXPECT_EQ("1", r.userInfoVo.gender);

    UserInfoService::ns4__UserInfoVo info;
    info.name = t("王敏");
    UserInfoService::ns4__UserVo withInfo;
    // Only the address is linked, so info has to live until the conversion is done. With it
    // attached the converter returns true, and the name "kept" gives way to the new one.
    withInfo.userInfoVo = &info;
    r.userInfoVo.photo = "/path/kept";
    EXPECT_TRUE(convertUserVoToRecord(r, &withInfo));
    EXPECT_EQ("王敏", r.userInfoVo.name);
    EXPECT_EQ("/path/kept", r.userInfoVo.photo) << "the picture path is not the converter's";
}

TEST(CallConverters, RecordTextGoesOutPlainAndNumbersAlwaysGo)
{
    UserRecord r;
    r.accountName = "a &amp; &quot;b&quot;<br/>c";
    // The byte 0xff never occurs in valid UTF-8. It is replaced by the three bytes of U+FFFD, so
    // this three-byte text goes out as five.
    r.password = std::string("x\xff"
                             "y");
    r.viewNumber = -1;
    UserInfoService::ns4__UserVo vo;
    convertRecordToUserVo(r, &vo);
    EXPECT_STREQ("a & \"b\"\nc", vo.accountName);
    EXPECT_STREQ("x\xef\xbf\xbdy", vo.password) << "invalid UTF-8 goes as U+FFFD";
    // This compares addresses, not characters. Since the shared text is already the plain form,
    // the converter has unescaped the record in place: r must outlive vo, and its accountName no
    // longer holds the entities.
    EXPECT_EQ(r.accountName.c_str(), vo.accountName) << "the request borrows the record's text";
    ASSERT_NE(nullptr, vo.viewNumber);
    EXPECT_EQ(-1, *vo.viewNumber);
    ASSERT_NE(nullptr, vo.enabled);
    ASSERT_NE(nullptr, vo.balance);
    EXPECT_STREQ("", vo.grade) << "empty texts are present";
    EXPECT_EQ(nullptr, vo.token);
    EXPECT_EQ(nullptr, vo.userType);
    EXPECT_EQ(nullptr, vo.userInfoVo);

    AccountService::ns1__clientVo client;
    ClientInfoRecord c;
    c.os = "Linux";
    convertRecordToClientVo(c, &client);
    // The os set above is not passed on, while the unset id still goes out as an empty text.
    EXPECT_EQ(nullptr, client.os);
    EXPECT_STREQ("", client.id);
}

TEST(CallConverters, CompanyMovesItsTableOnly)
{
    UserInfoService::ns8__CompanyVo vo;
    vo.companyName = t("A'B");
    vo.city = t("ignored");
    CompanyRecord r;
    // Two entries must survive the conversion in, yet none is sent on the way out.
    r.companyWelfares.resize(2);
    convertCompanyVoToRecord(r, &vo);
    EXPECT_EQ("A&#039;B", r.companyName);
    EXPECT_EQ("", r.companyProperty) << "the constructor's \"1\" is overwritten";
    EXPECT_EQ(2u, r.companyWelfares.size());

    UserInfoService::ns8__CompanyVo out;
    // The same record goes back, so the apostrophe makes the round trip: A'B, A&#039;B, A'B.
    convertRecordToCompanyVo(r, &out);
    EXPECT_STREQ("A'B", out.companyName);
    EXPECT_STREQ("", out.businessLic);
    EXPECT_EQ(nullptr, out.city);
    EXPECT_EQ(nullptr, out.welfareIntro);
    EXPECT_EQ(0, out.__sizecompanyWelfares);
}

TEST(CallConverters, RelationDeleteFlagBecomesTheOperationFlag)
{
    struct Case
    {
        const char* delFlag;
        // In these cases the flag is the text's first character, so "Upper" gives 'U'; empty and
        // null both give '\0'.
        char opFlag;
    } cases[] = {{"D", 'D'}, {"Upper", 'U'}, {"", '\0'}, {nullptr, '\0'}};
    for (const Case& c : cases) {
        SyncService::ns4__TalentCatalogPoolVo vo;
        vo.delFlag = t(c.delFlag);
        vo.createTime = t("2024-01-01 10:00:00");
        TalentCatalogPoolRecord r;
        r.delFlag = "text kept";
        convertTalentCatalogPoolVoToRecord(r, &vo);
        EXPECT_EQ(c.opFlag, r.opFlag) << (c.delFlag ? c.delFlag : "null");
        EXPECT_EQ("text kept", r.delFlag);
        EXPECT_EQ("2024-01-01 10:00:00", r.createTime);
    }
    TalentCatalogPoolRecord r;
    // Filled in so that the null pointers below show these fields are left out even when the
    // record has text.
    r.createTime = "x";
    r.lastModifyByName = "y";
    SyncService::ns4__TalentCatalogPoolVo out;
    convertRecordToTalentCatalogPoolVo(r, &out);
    EXPECT_EQ(nullptr, out.createTime);
    EXPECT_EQ(nullptr, out.lastModifyByName);
    EXPECT_EQ(nullptr, out.delFlag);
    EXPECT_STREQ("", out.id);
}
