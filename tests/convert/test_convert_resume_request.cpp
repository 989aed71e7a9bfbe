// The resume sent to the talent pool with its person and part lists, failed
// imports and comments, both ways; and the answers that travel with
// resumes (the job seeker's one-line name, system recommendations, imported
// files, interview outcomes). On the sample service's generated classes,
// with SOAP round trips, and on hand-made classes for services not built.

#include <gtest/gtest.h>

#include <utility>

#include "ConvertTables.h"
#include "PendingVos.h"
#include "convert/CatalogConvert.h"
#include "convert/PartConverters.h"
#include "convert/RecruitmentConvert.h"
#include "convert/ResumeRequest.h"

using namespace convert_tables;
using namespace resume_fixtures;
using namespace SampleService;

namespace {

// The part tables: the texts of the resume fixtures, and the numbers.
template <class Vo, class Rec = JobSeekerRecord>
Table<Vo, Rec> jobSeekerTable()
{
    Table<Vo, Rec> t;
    t.texts = jobSeekerFields<Vo>();
    t.doubles = {QKT_NUM(high, 0.0)};
    return t;
}

template <class Vo, class Rec = WorkExperienceRecord>
Table<Vo, Rec> workTable()
{
    Table<Vo, Rec> t;
    t.texts = workFields<Vo>();
    t.ints = {QKT_KIND(industryKind), QKT_KIND(positionKind), QKT_NUM(sumOfSubordinate, 0)};
    t.doubles = {QKT_NUM(monthlySalary, 0.0)};
    return t;
}

// An absent skill kind converts to 0; a kind of -1 is not sent.
template <class Vo, class Rec = SkillRecord>
Table<Vo, Rec> skillTable()
{
    Table<Vo, Rec> t;
    t.texts = skillFields<Vo>();
    t.ints = {{"skillKind", &Vo::skillKind, &Rec::skillKind, 0, true}, QKT_NUM(usedMonth, 0)};
    return t;
}

template <class Vo, class Rec = ExpectIndustryRecord>
Table<Vo, Rec> industryTable()
{
    Table<Vo, Rec> t;
    t.texts = expectIndustryFields<Vo>();
    t.ints = {QKT_KIND(industryKind)};
    return t;
}

template <class Vo, class Rec = ExpectProfessionalRecord>
Table<Vo, Rec> professionTable()
{
    Table<Vo, Rec> t;
    t.texts = expectProfessionalFields<Vo>();
    t.ints = {QKT_KIND(professionalKind)};
    return t;
}

template <class Vo, class Rec>
Table<Vo, Rec> textTable(const Fields<Vo, Rec>& texts)
{
    Table<Vo, Rec> t;
    t.texts = texts;
    return t;
}

template <class Vo, class Rec = CommentResumeRecord>
Table<Vo, Rec> commentTable()
{
    Table<Vo, Rec> t;
    t.texts = commentFields<Vo>();
    t.ints = {QKT_NUM(score, 0)};
    return t;
}

template <class Vo, class Rec = ImportFailureRecord>
Table<Vo, Rec> importFailureTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(hrId),     QKT_TEXT(sourceFrom), QKT_TEXT(importTime),
               QKT_TEXT(file),     QKT_TEXT(localFile),  QKT_TEXT(reason)};
    t.doubles = {QKT_NUM(fileSize, 0.0)};
    return t;
}

TEST(ResumeRequest, ResumeTextsGoOutAndOnlyThey)
{
    ResumeRecord withParts;
    withParts.email = "kept@example.org";
    withParts.certificates.resize(1);
    withParts.appendixVos.resize(1);
    withParts.skills.resize(2);
    withParts.educationalExperienceVo.id = "e";
    expectToRequest(textTable(resumeScalarFields<ns11__ResumeVo>()), convertRecordToResumeVo<ns11__ResumeVo>, "res",
                    [](const ns11__ResumeVo& vo) {
                        // The call function sets the template, links the
                        // person and builds the lists; the rest never goes.
                        for (char* notSent : {vo.template_, vo.email, vo.recruitStatus, vo.cliId, vo.jsId,
                                              vo.webFrom, vo.webResumeId, vo.lastCompany, vo.selfEvaluationText})
                            EXPECT_EQ(notSent, nullptr);
                        EXPECT_TRUE(!vo.jobSeekerVo && !vo.educationalExperienceVo && !vo.workExperienceVo);
                        EXPECT_TRUE(!vo.photo && !vo.delFlag && !vo.searchResume);
                        for (int size : {vo.__sizecertificates, vo.__sizeappendixVos, vo.__sizeresumeImages,
                                         vo.__sizeskills, vo.__sizeworkExperiences, vo.__sizeawardsInfoVos})
                            EXPECT_EQ(size, 0);
                    },
                    withParts);
}

TEST(ResumeRequest, PartsBothWays)
{
    JobSeekerRecord local;
    local.displayCert = "1";
    local.displayHomepage = "0";
    local.photoPath = "/local/head.jpg";
    expectToRequest(jobSeekerTable<ns11__JobSeekerVo>(), convertRecordToJobSeekerVo<ns11__JobSeekerVo>, "js",
                    [](const ns11__JobSeekerVo& vo) {
                        for (char* notSent : {vo.displaycert, vo.displayhomepage, vo.photoPath, vo.nickName,
                                              vo.createTime, vo.birthdayText})
                            EXPECT_EQ(notSent, nullptr);
                        EXPECT_TRUE(!vo.photo && !vo.highInt && !vo.delFlag && vo.__sizeresumes == 0);
                    },
                    local);
    // The name goes out like any text; a new person sends gender "1" and height 0.
    JobSeekerRecord person;
    person.name = "Li<br/>Lei";
    ns11__JobSeekerVo vo;
    convertRecordToJobSeekerVo(person, &vo);
    EXPECT_STREQ(vo.name, "Li\nLei");
    EXPECT_STREQ(vo.gender, "1");
    EXPECT_EQ(*vo.high, 0.0);

    WorkExperienceRecord work;
    work.positionDescription = "local only";
    expectToRequest(workTable<ns11__WorkExperienceVo>(), convertRecordToWorkExperienceVo<ns11__WorkExperienceVo>,
                    "work", [](const ns11__WorkExperienceVo& vo) {
                        EXPECT_TRUE(!vo.positionDesc && !vo.positionName && !vo.createTime);
                    },
                    work);
    expectToRequest(textTable(projectFields<ns11__ProjectExperienceVo>()),
                    convertRecordToProjectExperienceVo<ns11__ProjectExperienceVo>, "project",
                    [](const ns11__ProjectExperienceVo& vo) { EXPECT_EQ(vo.createTime, nullptr); });
    expectToRequest(textTable(educationFields<ns11__EducationalExperienceVo>()),
                    convertRecordToEducationalExperienceVo<ns11__EducationalExperienceVo>, "edu",
                    [](const ns11__EducationalExperienceVo& vo) {
                        EXPECT_TRUE(!vo.createTime && !vo.professionalText && !vo.schoolNameText);
                    });
    expectToRequest(textTable(languageFields<ns11__LanguageSkillVo>()),
                    convertRecordToLanguageSkillVo<ns11__LanguageSkillVo>, "lang");
    expectToRequest(textTable(trainFields<ns11__TrainExperienceVo>()),
                    convertRecordToTrainExperienceVo<ns11__TrainExperienceVo>, "train");
    expectToRequest(skillTable<ns11__SkillVo>(), convertRecordToSkillVo<ns11__SkillVo>, "skill",
                    [](const ns11__SkillVo& vo) {
                        EXPECT_TRUE(!vo.skillKindText && !vo.skillNameText && !vo.usedTime && !vo.createTime);
                    });
    expectToRequest(textTable(otherFields<ns11__OtherVo>()), convertRecordToOtherVo<ns11__OtherVo>, "other");
    expectToRequest(industryTable<ns11__ExpectIndustryVo>(), convertRecordToExpectIndustryVo<ns11__ExpectIndustryVo>,
                    "industry");
    expectToRequest(textTable(expectLocationFields<ns11__ExpectLocationsVo>()),
                    convertRecordToExpectLocationsVo<ns11__ExpectLocationsVo>, "location");
    expectToRequest(professionTable<ns11__ExpectProfessionalVo>(),
                    convertRecordToExpectProfessionalVo<ns11__ExpectProfessionalVo>, "prof");

    // Failed imports and comments both ways.
    expectToRecord(importFailureTable<Pending::ImportFailureRecordVo>(),
                   convertImportFailureRecordVoToRecord<Pending::ImportFailureRecordVo>, "fail");
    expectToRequest(importFailureTable<Pending::ImportFailureRecordVo>(),
                    convertRecordToImportFailureRecordVo<Pending::ImportFailureRecordVo>, "fail");
    expectToRecord(commentTable<ns3__CommentResumeVo>(), convertCommentResumeVoToRecord<ns3__CommentResumeVo>,
                   "comment");
    expectToRequest(commentTable<ns3__CommentResumeVo>(), convertRecordToCommentResumeVo<ns3__CommentResumeVo>,
                    "comment");
}

TEST(ResumeRequest, OverTheWire)
{
    EchoPeer peer;
    expectRoundTrip(peer, textTable(resumeScalarFields<ns11__ResumeVo>()), convertRecordToResumeVo<ns11__ResumeVo>,
                    convertResumeVoFieldsToRecord<ns11__ResumeVo>, "res");
    expectRoundTrip(peer, jobSeekerTable<ns11__JobSeekerVo>(), convertRecordToJobSeekerVo<ns11__JobSeekerVo>,
                    convertJobSeekerVoToRecord<ns11__JobSeekerVo>, "js");
    expectRoundTrip(peer, workTable<ns11__WorkExperienceVo>(), convertRecordToWorkExperienceVo<ns11__WorkExperienceVo>,
                    convertWorkExperienceVoToRecord<ns11__WorkExperienceVo>, "work");
    expectRoundTrip(peer, textTable(projectFields<ns11__ProjectExperienceVo>()),
                    convertRecordToProjectExperienceVo<ns11__ProjectExperienceVo>,
                    convertProjectExperienceVoToRecord<ns11__ProjectExperienceVo>, "project");
    expectRoundTrip(peer, textTable(educationFields<ns11__EducationalExperienceVo>()),
                    convertRecordToEducationalExperienceVo<ns11__EducationalExperienceVo>,
                    convertEducationalExperienceVoToRecord<ns11__EducationalExperienceVo>, "edu");
    expectRoundTrip(peer, textTable(languageFields<ns11__LanguageSkillVo>()),
                    convertRecordToLanguageSkillVo<ns11__LanguageSkillVo>,
                    convertLanguageSkillVoToRecord<ns11__LanguageSkillVo>, "lang");
    expectRoundTrip(peer, textTable(trainFields<ns11__TrainExperienceVo>()),
                    convertRecordToTrainExperienceVo<ns11__TrainExperienceVo>,
                    convertTrainExperienceVoToRecord<ns11__TrainExperienceVo>, "train");
    expectRoundTrip(peer, skillTable<ns11__SkillVo>(), convertRecordToSkillVo<ns11__SkillVo>,
                    convertSkillVoToRecord<ns11__SkillVo>, "skill");
    expectRoundTrip(peer, textTable(otherFields<ns11__OtherVo>()), convertRecordToOtherVo<ns11__OtherVo>,
                    convertOtherVoToRecord<ns11__OtherVo>, "other");
    expectRoundTrip(peer, industryTable<ns11__ExpectIndustryVo>(),
                    convertRecordToExpectIndustryVo<ns11__ExpectIndustryVo>,
                    convertExpectIndustryVoToRecord<ns11__ExpectIndustryVo>, "industry");
    expectRoundTrip(peer, textTable(expectLocationFields<ns11__ExpectLocationsVo>()),
                    convertRecordToExpectLocationsVo<ns11__ExpectLocationsVo>,
                    convertExpectLocationsVoToRecord<ns11__ExpectLocationsVo>, "location");
    expectRoundTrip(peer, professionTable<ns11__ExpectProfessionalVo>(),
                    convertRecordToExpectProfessionalVo<ns11__ExpectProfessionalVo>,
                    convertExpectProfessionalVoToRecord<ns11__ExpectProfessionalVo>, "prof");
    expectRoundTrip(peer, commentTable<ns3__CommentResumeVo>(), convertRecordToCommentResumeVo<ns3__CommentResumeVo>,
                    convertCommentResumeVoToRecord<ns3__CommentResumeVo>, "comment");
    expectRoundTrip(peer, textTable(interviewFields<ns20__InterviewMessageVo>()),
                    convertRecordToInterviewMessageVo<ns20__InterviewMessageVo>,
                    convertInterviewMessageVoToRecord<ns20__InterviewMessageVo>, "interview");

    // A name sent on two lines comes back as one.
    JobSeekerRecord person;
    person.name = "O&#039;Neil<br/>Li";
    ns11__JobSeekerVo vo;
    convertRecordToJobSeekerVo(person, &vo);
    const ns11__JobSeekerVo* back = peer.echo(&vo);
    ASSERT_NE(back, nullptr);
    JobSeekerRecord again;
    convertJobSeekerVoToRecord(again, back);
    EXPECT_EQ(again.name, "O&#039;NeilLi");
}

// The answers that travel with resumes.
template <class Vo, class Rec = SysRecommendResumeRecord>
Table<Vo, Rec> recommendTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(relId), QKT_TEXT(positionName), QKT_TEXT(workLocation), QKT_TEXT(startTime),
               QKT_TEXT(endTime), QKT_TEXT(eventId)};
    t.ints = {QKT_NUM(total, 0), QKT_NUM(theCount, 0)};
    return t;
}

template <class Vo, class Rec = ImportResumeResultRecord>
Table<Vo, Rec> importTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(fileName), QKT_TEXT(resumeId), QKT_TEXT(fileSize), QKT_TEXT(description),
               QKT_TEXT(sourceFrom)};
    t.bools = {QKT_NUM(importState, false)};
    return t;
}

TEST(ResumeAnswers, RecommendationsImportsAndInterviews)
{
    expectToRecord(recommendTable<Pending::SysRecommendResumeVo>(),
                   convertSysRecommendResumeVoToRecord<Pending::SysRecommendResumeVo>, "rec");

    // The embedded resume, the import time and the pool id are the caller's.
    ImportResumeResultRecord callers;
    callers.resumeVo.id = "r1";
    callers.importTime = "2026-01-02 03:04:05";
    callers.tprId = "tpr";
    Answer a;
    ns11__ImportResumeRecordVo* withResume = a.make<ns11__ImportResumeRecordVo>();
    withResume->resumeVo = a.make<ns11__ResumeVo>();
    withResume->resumeVo->id = a.text("other");
    withResume->tprId = a.text("tpr2");
    const auto out = expectToRecord(importTable<ns11__ImportResumeRecordVo>(),
                                    convertImportResumeRecordVoToRecord<ns11__ImportResumeRecordVo>, "imp", callers);
    ImportResumeResultRecord withResumeRecord = callers;
    convertImportResumeRecordVoToRecord(withResumeRecord, withResume);
    for (const ImportResumeResultRecord* rec : {&out.full, &out.absent, &std::as_const(withResumeRecord)}) {
        EXPECT_EQ(rec->resumeVo.id, "r1");
        EXPECT_EQ(rec->importTime, "2026-01-02 03:04:05");
        EXPECT_EQ(rec->tprId, "tpr");
    }

    expectToRecord(textTable(interviewFields<ns20__InterviewMessageVo>()),
                   convertInterviewMessageVoToRecord<ns20__InterviewMessageVo>, "interview");
    expectToRequest(textTable(interviewFields<ns20__InterviewMessageVo>()),
                    convertRecordToInterviewMessageVo<ns20__InterviewMessageVo>, "interview");
}

TEST(ResumeAnswers, JobSeekerNameIsOneLine)
{
    struct Case {
        const char *sent, *kept;
    };
    const Case cases[] = {
        {"Li\r\nLei", "LiLei"},
        {"Li\n\rLei\rX\nY", "LiLeiXY"},
        {"O'Neil \"Jr\"", "O&#039;Neil &quot;Jr&quot;"},
        {"C:\\new", "C:\\new"},
        {"<b>A&B</b>\n", "&lt;b&gt;A&amp;B&lt;/b&gt;"},
        {"\xe5\xbc\xa0\xe4\xb8\x89", "\xe5\xbc\xa0\xe4\xb8\x89"},
        {"", ""},
    };
    for (const Case& c : cases) {
        ns11__JobSeekerVo vo;
        vo.name = const_cast<char*>(c.sent);
        vo.address = const_cast<char*>(c.sent);
        JobSeekerRecord r;
        convertJobSeekerVoToRecord(r, &vo);
        EXPECT_EQ(r.name, c.kept) << c.sent;
        EXPECT_EQ(r.address, toRecordText(c.sent)) << "other fields keep their line breaks";
    }
}

}  // namespace
