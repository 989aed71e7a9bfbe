#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <deque>
#include <functional>
#include <memory>

#include "FakeResumeVos.h"
#include "convert/ResumeConvert.h"
#include "platform/AppDir.h"
#include "tests/support/TempAppDir.h"

using namespace FakeService;

namespace {

// Owns everything a fake answer points to, as the SOAP context would.
class Answer
{
public:
    char* text(const std::string& s)
    {
        m_texts.push_back(s);
        return &m_texts.back()[0];
    }
    template <class T>
    T* make()
    {
        auto p = std::make_shared<T>();
        m_objects.push_back(p);
        return p.get();
    }
    int* num(int v) { return &*m_ints.insert(m_ints.end(), v); }
    double* num(double v) { return &*m_doubles.insert(m_doubles.end(), v); }
    template <class T>
    T** array(std::vector<T*> entries)
    {
        auto p = std::make_shared<std::vector<T*>>(std::move(entries));
        m_objects.push_back(p);
        return p->data();
    }

private:
    std::deque<std::string> m_texts;
    std::deque<int> m_ints;
    std::deque<double> m_doubles;
    std::vector<std::shared_ptr<void>> m_objects;
};

// Every text a fake answer carries holds a quote and a line break, so each
// field check also checks the page-safe rule.
std::string sent(const std::string& tag) { return tag + "'\n"; }
std::string received(const std::string& tag) { return tag + "&#039;<br/>"; }

template <class Vo, class Rec>
struct TextField {
    const char* name;
    char* Vo::*vo;
    std::string Rec::*rec;
};

template <class Vo, class Rec>
using Fields = std::vector<TextField<Vo, Rec>>;

template <class Vo, class Rec>
void fill(Answer& a, Vo* vo, const Fields<Vo, Rec>& fields, const std::string& tag)
{
    for (const auto& f : fields)
        vo->*f.vo = a.text(sent(tag + "." + f.name));
}

template <class Vo, class Rec>
void expectFields(const Rec& rec, const Fields<Vo, Rec>& fields, const std::string& tag)
{
    for (const auto& f : fields)
        EXPECT_EQ(rec.*f.rec, received(tag + "." + f.name)) << tag << "." << f.name;
}

#define F(Vo, Rec, name) TextField<Vo, Rec>{#name, &Vo::name, &Rec::name}

const Fields<JobSeekerVo, JobSeekerRecord> kJobSeekerFields = {
    F(JobSeekerVo, JobSeekerRecord, birthday), F(JobSeekerVo, JobSeekerRecord, email),
    F(JobSeekerVo, JobSeekerRecord, gender), F(JobSeekerVo, JobSeekerRecord, householdRegistrationIn),
    F(JobSeekerVo, JobSeekerRecord, id), F(JobSeekerVo, JobSeekerRecord, mobilePhone),
    F(JobSeekerVo, JobSeekerRecord, name), F(JobSeekerVo, JobSeekerRecord, nation),
    F(JobSeekerVo, JobSeekerRecord, politicalIdentity), F(JobSeekerVo, JobSeekerRecord, tmpDovraId),
    F(JobSeekerVo, JobSeekerRecord, nowAddress), F(JobSeekerVo, JobSeekerRecord, address),
    F(JobSeekerVo, JobSeekerRecord, homepage), F(JobSeekerVo, JobSeekerRecord, married),
    F(JobSeekerVo, JobSeekerRecord, certKind), F(JobSeekerVo, JobSeekerRecord, certNo),
    F(JobSeekerVo, JobSeekerRecord, postCode),
};
const Fields<EducationalExperienceVo, EducationalExperienceRecord> kEducationFields = {
    F(EducationalExperienceVo, EducationalExperienceRecord, education),
    F(EducationalExperienceVo, EducationalExperienceRecord, endDate),
    F(EducationalExperienceVo, EducationalExperienceRecord, id),
    F(EducationalExperienceVo, EducationalExperienceRecord, isOverseas),
    F(EducationalExperienceVo, EducationalExperienceRecord, professional),
    F(EducationalExperienceVo, EducationalExperienceRecord, professionalDesc),
    F(EducationalExperienceVo, EducationalExperienceRecord, resId),
    F(EducationalExperienceVo, EducationalExperienceRecord, schoolName),
    F(EducationalExperienceVo, EducationalExperienceRecord, startDate),
};
const Fields<WorkExperienceVo, WorkExperienceRecord> kWorkFields = {
    F(WorkExperienceVo, WorkExperienceRecord, companyName), F(WorkExperienceVo, WorkExperienceRecord, companyNature),
    F(WorkExperienceVo, WorkExperienceRecord, department), F(WorkExperienceVo, WorkExperienceRecord, endDate),
    F(WorkExperienceVo, WorkExperienceRecord, id), F(WorkExperienceVo, WorkExperienceRecord, isOverseas),
    F(WorkExperienceVo, WorkExperienceRecord, isSecrecy), F(WorkExperienceVo, WorkExperienceRecord, mainResults),
    F(WorkExperienceVo, WorkExperienceRecord, ofIndustry), F(WorkExperienceVo, WorkExperienceRecord, position),
    F(WorkExperienceVo, WorkExperienceRecord, provePeople),
    F(WorkExperienceVo, WorkExperienceRecord, reasonForLeaving),
    F(WorkExperienceVo, WorkExperienceRecord, reportTo), F(WorkExperienceVo, WorkExperienceRecord, resId),
    F(WorkExperienceVo, WorkExperienceRecord, scale), F(WorkExperienceVo, WorkExperienceRecord, startDate),
    F(WorkExperienceVo, WorkExperienceRecord, workDesc),
};
const Fields<ProjectExperienceVo, ProjectExperienceRecord> kProjectFields = {
    F(ProjectExperienceVo, ProjectExperienceRecord, developTool),
    F(ProjectExperienceVo, ProjectExperienceRecord, endDate),
    F(ProjectExperienceVo, ProjectExperienceRecord, hardwareSetting),
    F(ProjectExperienceVo, ProjectExperienceRecord, id),
    F(ProjectExperienceVo, ProjectExperienceRecord, projectDesc),
    F(ProjectExperienceVo, ProjectExperienceRecord, projectName),
    F(ProjectExperienceVo, ProjectExperienceRecord, projectResponsibilities),
    F(ProjectExperienceVo, ProjectExperienceRecord, resId),
    F(ProjectExperienceVo, ProjectExperienceRecord, softSetting),
    F(ProjectExperienceVo, ProjectExperienceRecord, startDate),
};
const Fields<TrainExperienceVo, TrainExperienceRecord> kTrainFields = {
    F(TrainExperienceVo, TrainExperienceRecord, detailDesc), F(TrainExperienceVo, TrainExperienceRecord, endDate),
    F(TrainExperienceVo, TrainExperienceRecord, getCert), F(TrainExperienceVo, TrainExperienceRecord, id),
    F(TrainExperienceVo, TrainExperienceRecord, isShow), F(TrainExperienceVo, TrainExperienceRecord, resId),
    F(TrainExperienceVo, TrainExperienceRecord, startDate),
    F(TrainExperienceVo, TrainExperienceRecord, trainingCourse),
    F(TrainExperienceVo, TrainExperienceRecord, trainingLocations),
    F(TrainExperienceVo, TrainExperienceRecord, trainingOrganization),
};
const Fields<LanguageSkillVo, LanguageSkillRecord> kLanguageFields = {
    F(LanguageSkillVo, LanguageSkillRecord, id), F(LanguageSkillVo, LanguageSkillRecord, languageKind),
    F(LanguageSkillVo, LanguageSkillRecord, listeningSpeaking), F(LanguageSkillVo, LanguageSkillRecord, proficiency),
    F(LanguageSkillVo, LanguageSkillRecord, readingWriting), F(LanguageSkillVo, LanguageSkillRecord, resId),
};
const Fields<SkillVo, SkillRecord> kSkillFields = {
    F(SkillVo, SkillRecord, id), F(SkillVo, SkillRecord, proficiency), F(SkillVo, SkillRecord, resId),
    F(SkillVo, SkillRecord, skillDesc), F(SkillVo, SkillRecord, skillName),
};
// localPath is left out: its certificates carry server paths (see below).
const Fields<CertificateVo, CertificateRecord> kCertificateFields = {
    F(CertificateVo, CertificateRecord, certDesc), F(CertificateVo, CertificateRecord, certKind),
    F(CertificateVo, CertificateRecord, certName), F(CertificateVo, CertificateRecord, getDate),
    F(CertificateVo, CertificateRecord, id), F(CertificateVo, CertificateRecord, resId),
    F(CertificateVo, CertificateRecord, score),
};
const Fields<OtherVo, OtherRecord> kOtherFields = {
    F(OtherVo, OtherRecord, content), F(OtherVo, OtherRecord, id), F(OtherVo, OtherRecord, isShow),
    F(OtherVo, OtherRecord, resId), F(OtherVo, OtherRecord, topicKind),
};
const Fields<AppendixVo, AppendixRecord> kAppendixFields = {
    F(AppendixVo, AppendixRecord, appendixType), F(AppendixVo, AppendixRecord, author),
    F(AppendixVo, AppendixRecord, id), F(AppendixVo, AppendixRecord, owner),
    F(AppendixVo, AppendixRecord, ownerKey), F(AppendixVo, AppendixRecord, uploadTime),
    F(AppendixVo, AppendixRecord, url),
    TextField<AppendixVo, AppendixRecord>{"url_", &AppendixVo::url_x005f, &AppendixRecord::url_},
};
const Fields<CommentResumeVo, CommentResumeRecord> kCommentFields = {
    F(CommentResumeVo, CommentResumeRecord, id), F(CommentResumeVo, CommentResumeRecord, hrId),
    F(CommentResumeVo, CommentResumeRecord, resId), F(CommentResumeVo, CommentResumeRecord, author),
    F(CommentResumeVo, CommentResumeRecord, commentTime), F(CommentResumeVo, CommentResumeRecord, content),
    F(CommentResumeVo, CommentResumeRecord, attitude), F(CommentResumeVo, CommentResumeRecord, languageAbility),
    F(CommentResumeVo, CommentResumeRecord, leadership),
    F(CommentResumeVo, CommentResumeRecord, problemSolvingAbility),
    F(CommentResumeVo, CommentResumeRecord, professionalKnowledge),
    F(CommentResumeVo, CommentResumeRecord, interest), F(CommentResumeVo, CommentResumeRecord, challenging),
    F(CommentResumeVo, CommentResumeRecord, responsibility),
};
const Fields<NetCommentVo, NetCommentRecord> kNetCommentFields = {
    F(NetCommentVo, NetCommentRecord, id), F(NetCommentVo, NetCommentRecord, sresId),
    F(NetCommentVo, NetCommentRecord, commentTime), F(NetCommentVo, NetCommentRecord, comment),
    F(NetCommentVo, NetCommentRecord, content), F(NetCommentVo, NetCommentRecord, author),
    F(NetCommentVo, NetCommentRecord, visibleFlag), F(NetCommentVo, NetCommentRecord, isTruth),
};
const Fields<ExpectIndustryVo, ExpectIndustryRecord> kExpectIndustryFields = {
    F(ExpectIndustryVo, ExpectIndustryRecord, id), F(ExpectIndustryVo, ExpectIndustryRecord, resId),
    F(ExpectIndustryVo, ExpectIndustryRecord, expectIndustry),
};
const Fields<ExpectLocationsVo, ExpectLocationsRecord> kExpectLocationFields = {
    F(ExpectLocationsVo, ExpectLocationsRecord, id), F(ExpectLocationsVo, ExpectLocationsRecord, resId),
    F(ExpectLocationsVo, ExpectLocationsRecord, expectLocations),
};
const Fields<ExpectProfessionalVo, ExpectProfessionalRecord> kExpectProfessionalFields = {
    F(ExpectProfessionalVo, ExpectProfessionalRecord, id), F(ExpectProfessionalVo, ExpectProfessionalRecord, resId),
    F(ExpectProfessionalVo, ExpectProfessionalRecord, expectProfessional),
};
const Fields<InterviewMessageVo, InterviewMessageRecord> kInterviewFields = {
    F(InterviewMessageVo, InterviewMessageRecord, eliminatedReason),
    F(InterviewMessageVo, InterviewMessageRecord, id),
    F(InterviewMessageVo, InterviewMessageRecord, interviewTime),
    F(InterviewMessageVo, InterviewMessageRecord, interviewedFlag),
    F(InterviewMessageVo, InterviewMessageRecord, pcId),
    F(InterviewMessageVo, InterviewMessageRecord, unInterviewReason),
};
#undef F

#define H(element, field) TextField<HrResumeVo, ResumeRecord>{#element, &HrResumeVo::element, &ResumeRecord::field}
// Element -> record field of the HR resume's scalar texts; lastModifyTime fills two fields.
const Fields<HrResumeVo, ResumeRecord> kHrScalarFields = {
    H(annualBonus, annualBonus), H(attentionFlag, attentionFlag), H(basicSalary, basicSalary),
    H(companyPhone, companyPhone), H(countryOrRegion, countryOrRegion), H(currency, currency),
    H(dutyTime, dutyTime), H(filePath, filePath), H(hasAppendix, hasAppendix), H(hasPhoto, hasPhoto),
    H(hopeIndustry, hopeIndustry), H(hopeProfessional, hopeProfessional), H(housePhone, housePhone),
    H(id, id), H(jobStatus, jobStatus), H(keyWord, keyWord), H(kind, kind), H(mobilePhone, mobilePhone),
    H(photoPath, photoPath), H(putInTime, putInTime), H(lastModifyTime, lastModifyTime), H(qq, qq),
    H(resumeLanguageKind, resumeLanguageKind), H(resumeName, resumeName), H(resumeNo, resumeNo),
    H(salaryExpectations, salaryExpectations), H(selfEvaluation, selfEvaluation), H(sourceFrom, sourceFrom),
    H(stock, stock), H(subsidiesOrGrants, subsidiesOrGrants), H(tmpDovraId, tmpDovraId), H(workKind, workKind),
    H(workLocations, workLocations), H(workLong, workLong), H(yearSalary, yearSalary), H(pushDate, pushDate),
    H(importDate, importDate), H(sresId, sresId), H(isShareResume, isShareResume),
    H(isShowContact, isShowContact), H(collectDate, collectDate), H(affiliatedPeople, affiliatedPeople),
    H(completeness, completeness), H(createTime, createTime), H(recruitmentStatus, recruitmentStatus),
    H(lastModifyTime, hrLastModifyTime), H(webFrom, webFrom), H(webResumeId, webResumeId),
};
#undef H

#define R(element, field) TextField<ResumeVo, ResumeRecord>{#element, &ResumeVo::element, &ResumeRecord::field}
const Fields<ResumeVo, ResumeRecord> kResumeScalarFields = {
    R(annualBonus, annualBonus), R(attentionFlag, attentionFlag), R(basicSalary, basicSalary),
    R(companyPhone, companyPhone), R(countryOrRegion, countryOrRegion), R(currency, currency),
    R(dutyTime, dutyTime), R(filePath, filePath), R(hasAppendix, hasAppendix), R(hasPhoto, hasPhoto),
    R(hopeIndustry, hopeIndustry), R(hopeProfessional, hopeProfessional), R(housePhone, housePhone),
    R(id, id), R(jobStatus, jobStatus), R(keyWord, keyWord), R(kind, kind), R(mobilePhone, mobilePhone),
    R(photoPath, photoPath), R(lastModifyTime, lastModifyTime), R(qq, qq),
    R(resumeLanguageKind, resumeLanguageKind), R(resumeName, resumeName), R(resumeNo, resumeNo),
    R(salaryExpectations, salaryExpectations), R(selfEvaluation, selfEvaluation), R(sourceFrom, sourceFrom),
    R(stock, stock), R(subsidiesOrGrants, subsidiesOrGrants), R(tmpDovraId, tmpDovraId), R(workKind, workKind),
    R(workLocations, workLocations), R(workLong, workLong), R(yearSalary, yearSalary),
    R(completeness, completeness), R(createTime, createTime), R(importTime, importDate),
};
#undef R

// A file store like the data center's: photos under "downloads/head/".
class TestFileStore : public ResumeFileStore
{
public:
    bool savePhoto(const char* bytes, int length, const QString& name) override
    {
        const QString dir = platform::appDirPath() + "/downloads/head/";
        QDir().mkpath(dir);
        QFile f(dir + name);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(bytes, length);
        saved[name] = dir + name;
        return true;
    }
    QString photoPath(const QString& name) override { return saved.value(name); }
    void queueCertificateDownload(const QString& serverPath) override { queued << serverPath; }

    QMap<QString, QString> saved;
    QStringList queued;
};

class ResumeConvertTest : public ::testing::Test
{
protected:
    void SetUp() override { setResumeFileStore(&store); }
    void TearDown() override { setResumeFileStore(nullptr); }

    // One list of two entries with a null entry between them, each entry
    // filled through its field table and tagged with the list name and index.
    template <class Vo, class Rec>
    void fillList(Vo**& array, int& size, const Fields<Vo, Rec>& fields, const std::string& list)
    {
        Vo* first = a.make<Vo>();
        Vo* third = a.make<Vo>();
        fill(a, first, fields, list + "0");
        fill(a, third, fields, list + "2");
        array = a.array<Vo>({first, nullptr, third});
        size = 3;
    }

    template <class Vo, class Rec>
    void expectList(const std::vector<Rec>& list, const Fields<Vo, Rec>& fields, const std::string& name)
    {
        ASSERT_EQ(list.size(), 2u) << name;
        expectFields(list[0], fields, name + "0");
        expectFields(list[1], fields, name + "2");
    }

    // The lists, sub-objects and numbers both resume classes carry.
    template <class Vo>
    void fillParts(Vo* vo)
    {
        vo->jobSeekerVo = a.make<JobSeekerVo>();
        fill(a, vo->jobSeekerVo, kJobSeekerFields, "js");
        vo->jobSeekerVo->high = a.num(172.5);
        vo->educationalExperienceVo = a.make<EducationalExperienceVo>();
        fill(a, vo->educationalExperienceVo, kEducationFields, "edu");
        vo->workExperienceVo = a.make<WorkExperienceVo>();
        fill(a, vo->workExperienceVo, kWorkFields, "work");
        vo->workExperienceVo->industryKind = a.num(3);
        vo->workExperienceVo->positionKind = a.num(4);
        vo->workExperienceVo->sumOfSubordinate = a.num(12);
        vo->workExperienceVo->monthlySalary = a.num(8000.5);

        fillList(vo->appendixVos, vo->__sizeappendixVos, kAppendixFields, "appendix");
        fillList(vo->resumeImages, vo->__sizeresumeImages, kAppendixFields, "image");
        fillList(vo->certificates, vo->__sizecertificates, kCertificateFields, "cert");
        vo->certificates[0]->localPath = a.text("/files/cert/first.jpg");
        vo->certificates[2]->localPath = a.text("/files/R&D/second.png");
        fillList(vo->educationalExperiences, vo->__sizeeducationalExperiences, kEducationFields, "edus");
        fillList(vo->languageSkills, vo->__sizelanguageSkills, kLanguageFields, "lang");
        fillList(vo->others, vo->__sizeothers, kOtherFields, "other");
        fillList(vo->projectExperiences, vo->__sizeprojectExperiences, kProjectFields, "project");
        fillList(vo->skills, vo->__sizeskills, kSkillFields, "skill");
        vo->skills[0]->skillKind = a.num(2);
        vo->skills[0]->usedMonth = a.num(36);
        fillList(vo->workExperiences, vo->__sizeworkExperiences, kWorkFields, "works");
        fillList(vo->trainExperiences, vo->__sizetrainExperiences, kTrainFields, "train");
        fillList(vo->expectIndustrys, vo->__sizeexpectIndustrys, kExpectIndustryFields, "industry");
        vo->expectIndustrys[0]->industryKind = a.num(7);
        fillList(vo->expectLocations, vo->__sizeexpectLocations, kExpectLocationFields, "location");
        fillList(vo->expectProfessionals, vo->__sizeexpectProfessionals, kExpectProfessionalFields, "prof");
        vo->expectProfessionals[2]->professionalKind = a.num(9);
    }

    void expectParts(const ResumeRecord& r)
    {
        expectFields(r.jobSeekerVo, kJobSeekerFields, "js");
        EXPECT_EQ(r.jobSeekerVo.high, 172.5);
        EXPECT_TRUE(r.jobSeekerVo.photoPath.empty());
        expectFields(r.educationalExperienceVo, kEducationFields, "edu");
        expectFields(r.workExperienceVo, kWorkFields, "work");
        EXPECT_EQ(r.workExperienceVo.industryKind, 3);
        EXPECT_EQ(r.workExperienceVo.positionKind, 4);
        EXPECT_EQ(r.workExperienceVo.sumOfSubordinate, 12);
        EXPECT_EQ(r.workExperienceVo.monthlySalary, 8000.5);

        expectList(r.appendixVos, kAppendixFields, "appendix");
        expectList(r.certificates, kCertificateFields, "cert");
        EXPECT_EQ(r.certificates[0].localPath, "/files/cert/first.jpg");
        EXPECT_EQ(r.certificates[1].localPath, "/files/R&amp;D/second.png");
        expectList(r.educationalExperiences, kEducationFields, "edus");
        expectList(r.languageSkills, kLanguageFields, "lang");
        expectList(r.others, kOtherFields, "other");
        expectList(r.projectExperiences, kProjectFields, "project");
        expectList(r.skills, kSkillFields, "skill");
        EXPECT_EQ(r.skills[0].skillKind, 2);
        EXPECT_EQ(r.skills[0].usedMonth, 36);
        EXPECT_EQ(r.skills[1].skillKind, 0);  // absent kind converts to 0, not the default -1
        expectList(r.workExperiences, kWorkFields, "works");
        EXPECT_EQ(r.workExperiences[0].industryKind, -1);
        EXPECT_EQ(r.workExperiences[0].positionKind, -1);
        EXPECT_EQ(r.workExperiences[0].sumOfSubordinate, 0);
        expectList(r.trainExperiences, kTrainFields, "train");
        expectList(r.expectIndustrys, kExpectIndustryFields, "industry");
        EXPECT_EQ(r.expectIndustrys[0].industryKind, 7);
        EXPECT_EQ(r.expectIndustrys[1].industryKind, -1);
        expectList(r.expectLocations, kExpectLocationFields, "location");
        expectList(r.expectProfessionals, kExpectProfessionalFields, "prof");
        EXPECT_EQ(r.expectProfessionals[0].professionalKind, -1);
        EXPECT_EQ(r.expectProfessionals[1].professionalKind, 9);
    }

    HrResumeVo* fullHrResume()
    {
        HrResumeVo* vo = a.make<HrResumeVo>();
        fill(a, vo, kHrScalarFields, "hr");
        vo->accountId = a.text("acc");
        vo->positionName = a.text("pos");
        vo->suffix = a.text("doc");
        vo->pushCount = a.num(3);
        vo->transmitNum = a.num(-2);
        vo->weightGrade = a.num(0.75);
        fillParts(vo);
        fillList(vo->netCommentVos, vo->__sizenetCommentVos, kNetCommentFields, "net");
        fillList(vo->commentResumeVos, vo->__sizecommentResumeVos, kCommentFields, "comment");
        vo->commentResumeVos[0]->score = a.num(88);
        vo->interviewMessageVo = a.make<InterviewMessageVo>();
        fill(a, vo->interviewMessageVo, kInterviewFields, "interview");
        return vo;
    }

    ResumeVo* fullResume()
    {
        ResumeVo* vo = a.make<ResumeVo>();
        fill(a, vo, kResumeScalarFields, "res");
        vo->email = a.text("someone@example.org");
        vo->recruitStatus = a.text("5");
        fillParts(vo);
        return vo;
    }

    Answer a;
    TestFileStore store;
    TempAppDir appDir;
};

TEST_F(ResumeConvertTest, FullHrResumeFillsEveryField)
{
    HrResumeVo* vo = fullHrResume();
    ResumeRecord r;
    convertWholeHrResume<kApplicantHrResumeSteps>(r, vo);

    expectFields(r, kHrScalarFields, "hr");
    EXPECT_EQ(r.pushCount, 3);
    EXPECT_EQ(r.transmitNum, -2);
    EXPECT_EQ(r.weightGrade, 0.75);
    expectParts(r);
    expectList(r.resumeImages, kAppendixFields, "image");
    expectList(r.netCommentVos, kNetCommentFields, "net");
    expectList(r.commentResumeVos, kCommentFields, "comment");
    EXPECT_EQ(r.commentResumeVos[0].score, 88);
    EXPECT_EQ(r.commentResumeVos[1].score, 0);
    expectFields(r.interviewMessageVo, kInterviewFields, "interview");
    EXPECT_EQ(store.queued, QStringList({"/files/cert/first.jpg", "/files/R&D/second.png"}));

    // Elements no conversion reads leave no trace.
    EXPECT_TRUE(r.accountId.empty());
    EXPECT_TRUE(r.positionName.empty());
    EXPECT_TRUE(r.suffix.empty());
    EXPECT_TRUE(r.historyRecords.empty());
    EXPECT_TRUE(r.commentResumeVo.id.empty());
}

TEST_F(ResumeConvertTest, FullResumeFillsItsFieldsOnly)
{
    ResumeVo* vo = fullResume();
    ResumeRecord r;
    r.pushCount = 5;
    r.email = "kept@example.org";
    convertWholeResume<kApplicantResumeSteps>(r, vo);

    expectFields(r, kResumeScalarFields, "res");
    expectParts(r);
    EXPECT_EQ(store.queued.size(), 2);
    EXPECT_EQ(r.pushCount, 5);
    EXPECT_EQ(r.email, "kept@example.org");
    for (const std::string* hrOnly : {&r.putInTime, &r.pushDate, &r.recruitmentStatus, &r.collectDate,
                                      &r.hrLastModifyTime, &r.affiliatedPeople, &r.sresId, &r.isShareResume,
                                      &r.isShowContact, &r.webFrom, &r.webResumeId})
        EXPECT_TRUE(hrOnly->empty());
    EXPECT_EQ(r.transmitNum, 0);
    EXPECT_EQ(r.weightGrade, 0.0);
    EXPECT_TRUE(r.resumeImages.empty());
}

// Which optional steps each service's instance takes.
TEST_F(ResumeConvertTest, ServiceInstancesTakeTheirOwnSteps)
{
    struct Case {
        const char* service;
        std::function<void(ResumeRecord&)> convert;
        bool images, comments, download, interview;
    };
    HrResumeVo* hr = fullHrResume();
    ResumeVo* res = fullResume();
    const Case cases[] = {
        {"UserInfo", [&](ResumeRecord& r) { convertWholeHrResume<kUserInfoHrResumeSteps>(r, hr); }, false, true, false, false},
        {"Updatable", [&](ResumeRecord& r) { convertWholeHrResume<kUpdatableHrResumeSteps>(r, hr); }, false, true, true, false},
        {"Search", [&](ResumeRecord& r) { convertWholeHrResume<kSearchHrResumeSteps>(r, hr); }, true, true, false, false},
        {"PushPositions", [&](ResumeRecord& r) { convertWholeHrResume<kPushPositionsHrResumeSteps>(r, hr); }, false, true, false, false},
        {"Applicant HR", [&](ResumeRecord& r) { convertWholeHrResume<kApplicantHrResumeSteps>(r, hr); }, true, true, true, true},
        {"Share", [&](ResumeRecord& r) { convertWholeHrResume<kShareHrResumeSteps>(r, hr); }, false, true, false, false},
        {"Favorites", [&](ResumeRecord& r) { convertWholeHrResume<kFavoritesHrResumeSteps>(r, hr); }, false, true, false, false},
        {"Sync", [&](ResumeRecord& r) { convertWholeResume<kSyncResumeSteps>(r, res); }, false, false, false, false},
        {"Talentpool", [&](ResumeRecord& r) { convertWholeResume<kTalentpoolResumeSteps>(r, res); }, false, false, false, false},
        {"Applicant", [&](ResumeRecord& r) { convertWholeResume<kApplicantResumeSteps>(r, res); }, false, false, true, false},
        {"WebBind", [&](ResumeRecord& r) { convertWholeResume<kWebBindResumeSteps>(r, res); }, true, false, false, false},
    };
    for (const Case& c : cases) {
        store.queued.clear();
        ResumeRecord r;
        c.convert(r);
        EXPECT_EQ(r.resumeImages.size(), c.images ? 2u : 0u) << c.service;
        EXPECT_EQ(r.netCommentVos.size(), c.comments ? 2u : 0u) << c.service;
        EXPECT_EQ(r.commentResumeVos.size(), c.comments ? 2u : 0u) << c.service;
        EXPECT_EQ(store.queued.size(), c.download ? 2 : 0) << c.service;
        EXPECT_EQ(r.interviewMessageVo.id.empty(), !c.interview) << c.service;
        EXPECT_EQ(r.certificates.size(), 2u) << c.service;
    }
}

TEST_F(ResumeConvertTest, ConvertingIntoAFilledRecord)
{
    ResumeRecord r;
    r.skills.resize(4);
    r.resumeImages.resize(3);
    r.netCommentVos.resize(1);
    r.jobSeekerVo.name = "old name";
    r.workExperienceVo.companyName = "old company";
    for (std::string* outside : {&r.email, &r.tprId, &r.positionName, &r.accountId, &r.pcId, &r.suffix})
        *outside = "set by a page";
    r.commentResumeVo.id = "c1";
    r.pushCount = 9;
    r.weightGrade = 4.5;

    HrResumeVo* vo = a.make<HrResumeVo>();
    vo->id = a.text("7");
    fillList(vo->skills, vo->__sizeskills, kSkillFields, "skill");
    vo->workExperienceVo = a.make<WorkExperienceVo>();  // present but empty
    convertWholeHrResume<kFavoritesHrResumeSteps>(r, vo);

    EXPECT_EQ(r.skills.size(), 2u);         // handled list: only the new entries
    EXPECT_EQ(r.resumeImages.size(), 3u);   // not a step of this service: untouched
    EXPECT_TRUE(r.netCommentVos.empty());   // handled, and the answer has none
    EXPECT_EQ(r.jobSeekerVo.name, "old name");  // sub-object absent: kept
    EXPECT_TRUE(r.workExperienceVo.companyName.empty());
    EXPECT_EQ(r.workExperienceVo.positionKind, -1);
    for (const std::string* outside : {&r.email, &r.tprId, &r.positionName, &r.accountId, &r.pcId, &r.suffix})
        EXPECT_EQ(*outside, "set by a page");
    EXPECT_EQ(r.commentResumeVo.id, "c1");
    // Absent numbers overwrite with zero; absent texts empty their fields.
    EXPECT_EQ(r.pushCount, 0);
    EXPECT_EQ(r.weightGrade, 0.0);
    EXPECT_EQ(r.id, "7");

    ResumeRecord filled;
    convertWholeResume<kSyncResumeSteps>(filled, fullResume());
    convertWholeResume<kSyncResumeSteps>(filled, a.make<ResumeVo>());
    for (const auto& f : kResumeScalarFields)
        EXPECT_TRUE((filled.*f.rec).empty()) << f.name;
    EXPECT_TRUE(filled.certificates.empty());
    EXPECT_FALSE(filled.jobSeekerVo.name.empty());
}

TEST_F(ResumeConvertTest, PhotoIsStoredUnderThePlainResumeId)
{
    unsigned char bytes[] = {0x89, 'P', 'N', 'G', 0};
    auto withPhoto = [&](const char* id, int size) {
        HrResumeVo* vo = a.make<HrResumeVo>();
        vo->id = a.text(id);
        vo->photoPath = a.text("/srv/photos/x.jpg");
        vo->photo = a.make<xsd__base64Binary>();
        vo->photo->__ptr = bytes;
        vo->photo->__size = size;
        return vo;
    };

    ResumeRecord r;
    convertWholeHrResume<kFavoritesHrResumeSteps>(r, withPhoto("42", 5));
    const QString expected = appDir.path() + "/downloads/head/42";
    EXPECT_EQ(QString::fromStdString(r.photoPath), expected);
    QFile f(expected);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(reinterpret_cast<char*>(bytes), 5));
    f.close();

    bytes[1] = 'Q';  // a second answer for the same resume replaces the file
    convertWholeHrResume<kFavoritesHrResumeSteps>(r, withPhoto("42", 4));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\x89QNG", 4));

    // The id is decoded from its page-safe form before it names a file.
    ResumeRecord amp;
    convertWholeHrResume<kFavoritesHrResumeSteps>(amp, withPhoto("R&D", 4));
    EXPECT_EQ(amp.id, "R&amp;D");
    EXPECT_TRUE(store.saved.contains("R&D"));

    // No bytes: the service's path stays.
    for (int size : {0}) {
        ResumeRecord none;
        convertWholeHrResume<kFavoritesHrResumeSteps>(none, withPhoto("43", size));
        EXPECT_EQ(none.photoPath, "/srv/photos/x.jpg");
    }
    HrResumeVo* noPhoto = withPhoto("44", 4);
    noPhoto->photo = nullptr;
    ResumeRecord none;
    convertWholeHrResume<kFavoritesHrResumeSteps>(none, noPhoto);
    EXPECT_EQ(none.photoPath, "/srv/photos/x.jpg");

    // An id that is not one plain file name never names a file.
    for (const char* hostile : {"../../evil", "a/b", "a\\b", "..", ".", ""}) {
        ResumeRecord h;
        convertWholeHrResume<kFavoritesHrResumeSteps>(h, withPhoto(hostile, 4));
        EXPECT_TRUE(h.photoPath.empty()) << hostile;
    }
    EXPECT_EQ(store.saved.keys(), QStringList({"42", "R&D"}));
    EXPECT_FALSE(QFile::exists(appDir.path() + "/evil"));
}

TEST_F(ResumeConvertTest, CertificatePicturesAreQueuedOnlyForPlainFileNames)
{
    struct Case {
        const char* localPath;
        const char* queued;  // null: nothing queued
    };
    const Case cases[] = {
        {"", nullptr},
        {"/files/cert/a.jpg", "/files/cert/a.jpg"},
        {"cert\\b.jpg", "cert\\b.jpg"},
        {"/files/R&D/c.jpg", "/files/R&D/c.jpg"},  // decoded before it goes back to the server
        {"/files/..", nullptr},
        {"/files/cert/", nullptr},
        {"..", nullptr},
    };
    for (const Case& c : cases) {
        store.queued.clear();
        ResumeVo* vo = a.make<ResumeVo>();
        CertificateVo* cert = a.make<CertificateVo>();
        cert->localPath = a.text(c.localPath);
        vo->certificates = a.array<CertificateVo>({cert});
        vo->__sizecertificates = 1;
        ResumeRecord r;
        convertWholeResume<kApplicantResumeSteps>(r, vo);
        EXPECT_EQ(store.queued, c.queued ? QStringList({c.queued}) : QStringList()) << c.localPath;
        ASSERT_EQ(r.certificates.size(), 1u);
        EXPECT_EQ(r.certificates[0].localPath, toRecordText(c.localPath));
    }
    EXPECT_EQ(serverFileName("/files/cert/a.jpg"), "a.jpg");
}

TEST_F(ResumeConvertTest, PartConversionRules)
{
    struct DateCase {
        const char* sent;
        const char* kept;
    };
    for (const DateCase& c : {DateCase{"1970", ""}, DateCase{"1970-01", "1970-01"}, DateCase{"2001", "2001"}}) {
        ProjectExperienceVo vo;
        vo.startDate = const_cast<char*>(c.sent);
        vo.endDate = const_cast<char*>(c.sent);
        ProjectExperienceRecord r;
        convertProjectExperienceVoToRecord(r, &vo);
        EXPECT_EQ(r.startDate, c.kept);
        EXPECT_EQ(r.endDate, c.kept);
    }

    struct KindCase {
        int* sent;
        int kept;
    };
    int fifty = 50, seven = 7, zero = 0;
    for (const KindCase& c : {KindCase{nullptr, -1}, KindCase{&fifty, -1}, KindCase{&seven, 7}, KindCase{&zero, 0}}) {
        ExpectIndustryVo vo;
        vo.industryKind = c.sent;
        ExpectIndustryRecord r;
        r.industryKind = 3;
        convertExpectIndustryVoToRecord(r, &vo);
        EXPECT_EQ(r.industryKind, c.kept);
    }

    // Fields a part conversion does not name keep their values.
    JobSeekerVo js;
    JobSeekerRecord jr;
    jr.photoPath = "/local/p.jpg";
    jr.displayCert = "1";
    jr.high = 180;
    convertJobSeekerVoToRecord(jr, &js);
    EXPECT_EQ(jr.photoPath, "/local/p.jpg");
    EXPECT_EQ(jr.displayCert, "1");
    EXPECT_EQ(jr.high, 0.0);
    EXPECT_TRUE(jr.gender.empty());  // assigned even when absent

    WorkExperienceRecord wr;
    wr.positionDescription = "kept";
    WorkExperienceVo wv;
    convertWorkExperienceVoToRecord(wr, &wv);
    EXPECT_EQ(wr.positionDescription, "kept");
    EXPECT_EQ(wr.monthlySalary, 0.0);
    EXPECT_TRUE(wr.isSecrecy.empty());
}

}  // namespace
