#include <gtest/gtest.h>

#include "convert/Records.h"

TEST(Records, PartRecordDefaults)
{
    WorkExperienceRecord w;
    EXPECT_EQ(w.isOverseas, "0");
    EXPECT_EQ(w.isSecrecy, "0");
    EXPECT_EQ(w.positionKind, -1);
    EXPECT_EQ(w.industryKind, -1);
    EXPECT_EQ(w.sumOfSubordinate, 0);
    EXPECT_EQ(w.monthlySalary, 0.0);
    EXPECT_TRUE(w.companyName.empty() && w.workDesc.empty() && w.positionDescription.empty());

    JobSeekerRecord js;
    EXPECT_EQ(js.gender, "1");
    EXPECT_EQ(js.high, 0.0);
    EXPECT_EQ(SkillRecord().skillKind, -1);
    EXPECT_EQ(SkillRecord().usedMonth, 0);
    EXPECT_EQ(TrainExperienceRecord().isShow, "0");
    EXPECT_EQ(OtherRecord().isShow, "0");
    EXPECT_EQ(CommentResumeRecord().score, 0);
    EXPECT_EQ(ExpectIndustryRecord().industryKind, -1);
    EXPECT_EQ(ExpectProfessionalRecord().professionalKind, -1);
}

TEST(Records, ResumeDefaultsAndIndependentCopies)
{
    ResumeRecord r;
    EXPECT_TRUE(r.id.empty() && r.photoPath.empty() && r.certificates.empty() && r.historyRecords.empty());
    EXPECT_EQ(r.pushCount, 0);
    EXPECT_EQ(r.transmitNum, 0);
    EXPECT_EQ(r.weightGrade, 0.0);
    EXPECT_EQ(r.workExperienceVo.positionKind, -1);
    EXPECT_EQ(r.jobSeekerVo.gender, "1");

    r.certificates.resize(3);
    r.resumeName = "a";
    ResumeRecord c = r;
    c.certificates.push_back(CertificateRecord());
    c.resumeName = "b";
    c.workExperienceVo.companyName = "x";
    EXPECT_EQ(r.certificates.size(), 3u);
    EXPECT_EQ(r.resumeName, "a");
    EXPECT_TRUE(r.workExperienceVo.companyName.empty());

    ResumeRecord& self = r;
    r = self;
    EXPECT_EQ(r.certificates.size(), 3u);
    EXPECT_EQ(r.resumeName, "a");
}

TEST(Records, PositionResetKeepsSiteIdentifiers)
{
    PositionRecord p;
    for (int v : {p.candidateCount, p.effectiveDays, p.deliverCount, p.importCount, p.noreadCount, p.pushCount,
                  p.recruitNum, p.popularity, p.injobCount, p.completionRate, p.recruitWeek, p.planRecruitNums,
                  p.releasePositionNums, p.applicantResumeNums, p.interviewNums, p.injobNums})
        EXPECT_EQ(v, -1);
    EXPECT_EQ(p.fristInterviewCount + p.secondInterviewCount + p.outInterviewCount + p.saveAction, 0);
    EXPECT_EQ(p.naturePosition, "0");
    EXPECT_EQ(p.requiredGender, "0");

    p.cjolPosId = "c1";
    p.localPath = "/tmp/x";
    p.cjolFolderName = "f";
    p.recruitNum = 5;
    p.injobNums = 2;
    p.saveAction = 3;
    p.positionName = "dev";
    p.requiredGender = "2";
    p.positionWelfares.resize(3);
    PositionRecord copy = p;
    copy.positionWelfares.push_back(LabelRecord());
    EXPECT_EQ(p.positionWelfares.size(), 3u);

    p.reset();
    EXPECT_EQ(p.recruitNum, -1);
    EXPECT_EQ(p.injobNums, -1);
    EXPECT_EQ(p.saveAction, 0);
    EXPECT_TRUE(p.positionName.empty());
    EXPECT_EQ(p.requiredGender, "0");
    EXPECT_TRUE(p.positionWelfares.empty());
    EXPECT_EQ(p.cjolPosId, "c1");
    EXPECT_EQ(p.localPath, "/tmp/x");
    EXPECT_EQ(p.cjolFolderName, "f");
}

TEST(Records, SearcherConditionResetKeepsSiteState)
{
    SearcherConditionRecord c;
    EXPECT_EQ(c.ageMin, -1);
    EXPECT_EQ(c.ageMax, -1);
    EXPECT_EQ(c.workLongMin, -1);
    EXPECT_EQ(c.workLongMax, -1);
    for (const std::string* s : {&c.education, &c.gender, &c.hasComment, &c.hopeSalary, &c.isOverseas, &c.languageKind,
                                 &c.skillLevel, &c.workKind})
        EXPECT_EQ(*s, "0");
    EXPECT_EQ(c.isContainChild, "1");
    EXPECT_EQ(c.haveKey, "1");
    EXPECT_EQ(c.withHigher, 0);
    EXPECT_TRUE(c.keyWord.empty() && c.cookies.empty());

    c.createByName = "bob";
    c.macAdd = "00:11";
    c.type = "2";
    c.cookies.push_back({"JSESSIONID", "abc", 1});
    c.keyWord = "java";
    c.ageMin = 20;
    c.withHigher = 1;
    c.isContainChild = "0";
    c.reset();
    EXPECT_TRUE(c.keyWord.empty());
    EXPECT_EQ(c.ageMin, -1);
    EXPECT_EQ(c.withHigher, 0);
    EXPECT_EQ(c.isContainChild, "1");
    EXPECT_EQ(c.createByName, "bob");
    EXPECT_EQ(c.macAdd, "00:11");
    EXPECT_EQ(c.type, "2");
    ASSERT_EQ(c.cookies.size(), 1u);
    EXPECT_EQ(c.cookies[0].value, "abc");

    EXPECT_EQ(SearcherRecord().searcherConditionVo.haveKey, "1");
}

TEST(Records, PagingAndAccountDefaults)
{
    SearcherQueryParam q;
    EXPECT_EQ(q.pageNo, 0);
    EXPECT_EQ(q.pageSize, 10);
    EXPECT_EQ(q.totalCount, 0);
    EXPECT_EQ(q.totalPages, 0);
    for (const SitePageState* s : {&q.cjolVo, &q.zhaopinVo, &q.wyJobVo, &q.localVo}) {
        EXPECT_TRUE(s->notStarted);
        EXPECT_EQ(s->currentPage + s->currentRecordNum + s->pageCount + s->pageSize + s->totalCount + s->removeNum, 0);
    }

    UserInfoRecord ui;
    EXPECT_EQ(ui.gender, "1");
    EXPECT_EQ(ui.workLong, 0);
    EXPECT_EQ(ui.credits, 0.0);
    UserRecord u;
    EXPECT_EQ(u.balance, 0.0);
    EXPECT_EQ(u.viewNumber, 0);
    EXPECT_FALSE(u.enabled);
    EXPECT_EQ(u.userInfoVo.gender, "1");

    CompanyRecord co;
    EXPECT_EQ(co.companyProperty, "1");
    EXPECT_EQ(co.companyScale, "1");
    co.companyWelfares.resize(2);
    CompanyRecord co2 = co;
    co2.companyWelfares.clear();
    EXPECT_EQ(co.companyWelfares.size(), 2u);

    LoginUserRecord lu;
    EXPECT_EQ(lu.noticeCount, 0);
    EXPECT_FALSE(lu.templatesCached || lu.favoritesCatalogsCached || lu.searchersCached);
}

namespace {
struct Counted
{
    static int alive;
    Counted() { ++alive; }
    virtual ~Counted() { --alive; }
};
int Counted::alive = 0;
} // namespace

TEST(Records, SoapVoArrayDestroysNonNullEntries)
{
    {
        SoapVoArray<Counted> a(3);
        a.array[0] = new Counted;
        a.array[2] = new Counted;
        EXPECT_EQ(Counted::alive, 2);
    }
    EXPECT_EQ(Counted::alive, 0);
    SoapVoArray<Counted> empty; // nothing to free
    EXPECT_EQ(empty.array, nullptr);
}

TEST(Records, SocialRecordDefaults)
{
    ChatGroupRecord g;
    EXPECT_FALSE(g.approval || g.public_);
    EXPECT_EQ(g.maxusers, 200);
    EXPECT_EQ(g.nowusers, 0);
    FriendRecord f;
    EXPECT_FALSE(f.friendInfo.isFriend);
    EXPECT_EQ(f.friendInfo.jobSeekerVo.gender, "1");
    SocialActionParam s;
    EXPECT_EQ(s.kind, 0);
    EXPECT_TRUE(s.view.isNull());

    RecommendFriendsAndPositionRecord rp;
    rp.resumeVos.resize(2);
    RecommendFriendsAndPositionRecord rp2 = rp;
    rp2.resumeVos.clear();
    EXPECT_EQ(rp.resumeVos.size(), 2u);
}
