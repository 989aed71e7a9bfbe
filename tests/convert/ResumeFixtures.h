#pragma once
// Building full resume value objects and checking every field of the
// records converted from them. Templates over the value-object classes, so
// the same checks run on hand-made classes and on generated ones.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <deque>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "convert/ResumeConvert.h"
#include "platform/AppDir.h"

namespace resume_fixtures {

// Owns everything a hand-built value object points to.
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
    template <class T>
    T* num(T v)
    {
        auto p = std::make_shared<T>(v);
        m_objects.push_back(p);
        return p.get();
    }
    template <class T>
    T** array(std::vector<T*> entries)
    {
        auto p = std::make_shared<std::vector<T*>>(std::move(entries));
        m_objects.push_back(p);
        return p->data();
    }

private:
    std::deque<std::string> m_texts;
    std::vector<std::shared_ptr<void>> m_objects;
};

// Every text a test answer carries holds both quotes, markup, an escape
// that must not be taken for one and a line break, so each field check also
// checks the page-safe rule (and, going back, its decoding).
inline std::string sent(const std::string& tag)
{
    return tag + "'\"<b>&amp;\n";
}
inline std::string received(const std::string& tag)
{
    return tag + "&#039;&quot;&lt;b&gt;&amp;amp;<br/>";
}
// The same for a one-line field (a person's name): the line break is dropped.
inline std::string receivedOneLine(const std::string& tag)
{
    return tag + "&#039;&quot;&lt;b&gt;&amp;amp;";
}

template <class Vo, class Rec>
struct TextField
{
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

#define QKT_F(name)                                                                                                    \
    {                                                                                                                  \
#name, &Vo::name, &Rec::name                                                                                   \
    }

// The name is one line and is checked on its own (receivedOneLine).
template <class Vo, class Rec = JobSeekerRecord>
Fields<Vo, Rec> jobSeekerFields()
{
    return {QKT_F(birthday),   QKT_F(email),       QKT_F(gender),  QKT_F(householdRegistrationIn),
            QKT_F(id),         QKT_F(mobilePhone), QKT_F(nation),  QKT_F(politicalIdentity),
            QKT_F(tmpDovraId), QKT_F(nowAddress),  QKT_F(address), QKT_F(homepage),
            QKT_F(married),    QKT_F(certKind),    QKT_F(certNo),  QKT_F(postCode)};
}
template <class Vo, class Rec = EducationalExperienceRecord>
Fields<Vo, Rec> educationFields()
{
    return {QKT_F(education),        QKT_F(endDate), QKT_F(id),         QKT_F(isOverseas), QKT_F(professional),
            QKT_F(professionalDesc), QKT_F(resId),   QKT_F(schoolName), QKT_F(startDate)};
}
template <class Vo, class Rec = WorkExperienceRecord>
Fields<Vo, Rec> workFields()
{
    return {QKT_F(companyName), QKT_F(companyNature),    QKT_F(department),  QKT_F(endDate),    QKT_F(id),
            QKT_F(isOverseas),  QKT_F(isSecrecy),        QKT_F(mainResults), QKT_F(ofIndustry), QKT_F(position),
            QKT_F(provePeople), QKT_F(reasonForLeaving), QKT_F(reportTo),    QKT_F(resId),      QKT_F(scale),
            QKT_F(startDate),   QKT_F(workDesc)};
}
template <class Vo, class Rec = ProjectExperienceRecord>
Fields<Vo, Rec> projectFields()
{
    return {QKT_F(developTool), QKT_F(endDate),     QKT_F(hardwareSetting),         QKT_F(id),
            QKT_F(projectDesc), QKT_F(projectName), QKT_F(projectResponsibilities), QKT_F(resId),
            QKT_F(softSetting), QKT_F(startDate)};
}
template <class Vo, class Rec = TrainExperienceRecord>
Fields<Vo, Rec> trainFields()
{
    return {QKT_F(detailDesc),
            QKT_F(endDate),
            QKT_F(getCert),
            QKT_F(id),
            QKT_F(isShow),
            QKT_F(resId),
            QKT_F(startDate),
            QKT_F(trainingCourse),
            QKT_F(trainingLocations),
            QKT_F(trainingOrganization)};
}
template <class Vo, class Rec = LanguageSkillRecord>
Fields<Vo, Rec> languageFields()
{
    return {QKT_F(id),          QKT_F(languageKind),   QKT_F(listeningSpeaking),
            QKT_F(proficiency), QKT_F(readingWriting), QKT_F(resId)};
}
template <class Vo, class Rec = SkillRecord>
Fields<Vo, Rec> skillFields()
{
    return {QKT_F(id), QKT_F(proficiency), QKT_F(resId), QKT_F(skillDesc), QKT_F(skillName)};
}
// localPath is left out: the certificates carry server paths (see fillParts).
template <class Vo, class Rec = CertificateRecord>
Fields<Vo, Rec> certificateFields()
{
    return {QKT_F(certDesc), QKT_F(certKind), QKT_F(certName), QKT_F(getDate), QKT_F(id), QKT_F(resId), QKT_F(score)};
}
template <class Vo, class Rec = OtherRecord>
Fields<Vo, Rec> otherFields()
{
    return {QKT_F(content), QKT_F(id), QKT_F(isShow), QKT_F(resId), QKT_F(topicKind)};
}
// The element "url_" is the member url_x005f of the generated classes.
template <class Vo, class Rec = AppendixRecord>
Fields<Vo, Rec> appendixFields()
{
    return {QKT_F(appendixType), QKT_F(author),     QKT_F(id),  QKT_F(owner),
            QKT_F(ownerKey),     QKT_F(uploadTime), QKT_F(url), {"url_", &Vo::url_x005f, &Rec::url_}};
}
template <class Vo, class Rec = CommentResumeRecord>
Fields<Vo, Rec> commentFields()
{
    return {QKT_F(id),
            QKT_F(hrId),
            QKT_F(resId),
            QKT_F(author),
            QKT_F(commentTime),
            QKT_F(content),
            QKT_F(attitude),
            QKT_F(languageAbility),
            QKT_F(leadership),
            QKT_F(problemSolvingAbility),
            QKT_F(professionalKnowledge),
            QKT_F(interest),
            QKT_F(challenging),
            QKT_F(responsibility)};
}
template <class Vo, class Rec = NetCommentRecord>
Fields<Vo, Rec> netCommentFields()
{
    return {QKT_F(id),      QKT_F(sresId), QKT_F(commentTime), QKT_F(comment),
            QKT_F(content), QKT_F(author), QKT_F(visibleFlag), QKT_F(isTruth)};
}
template <class Vo, class Rec = ExpectIndustryRecord>
Fields<Vo, Rec> expectIndustryFields()
{
    return {QKT_F(id), QKT_F(resId), QKT_F(expectIndustry)};
}
template <class Vo, class Rec = ExpectLocationsRecord>
Fields<Vo, Rec> expectLocationFields()
{
    return {QKT_F(id), QKT_F(resId), QKT_F(expectLocations)};
}
template <class Vo, class Rec = ExpectProfessionalRecord>
Fields<Vo, Rec> expectProfessionalFields()
{
    return {QKT_F(id), QKT_F(resId), QKT_F(expectProfessional)};
}
template <class Vo, class Rec = InterviewMessageRecord>
Fields<Vo, Rec> interviewFields()
{
    return {QKT_F(eliminatedReason), QKT_F(id),   QKT_F(interviewTime),
            QKT_F(interviewedFlag),  QKT_F(pcId), QKT_F(unInterviewReason)};
}
#undef QKT_F

#define QKT_R(element, field)                                                                                          \
    {                                                                                                                  \
#element, &Vo::element, &ResumeRecord::field                                                                   \
    }
// Element -> record field of the HR resume's scalar texts; lastModifyTime fills two fields.
template <class Vo>
Fields<Vo, ResumeRecord> hrScalarFields()
{
    return {
        QKT_R(annualBonus, annualBonus),
        QKT_R(attentionFlag, attentionFlag),
        QKT_R(basicSalary, basicSalary),
        QKT_R(companyPhone, companyPhone),
        QKT_R(countryOrRegion, countryOrRegion),
        QKT_R(currency, currency),
        QKT_R(dutyTime, dutyTime),
        QKT_R(filePath, filePath),
        QKT_R(hasAppendix, hasAppendix),
        QKT_R(hasPhoto, hasPhoto),
        QKT_R(hopeIndustry, hopeIndustry),
        QKT_R(hopeProfessional, hopeProfessional),
        QKT_R(housePhone, housePhone),
        QKT_R(id, id),
        QKT_R(jobStatus, jobStatus),
        QKT_R(keyWord, keyWord),
        QKT_R(kind, kind),
        QKT_R(mobilePhone, mobilePhone),
        QKT_R(photoPath, photoPath),
        QKT_R(putInTime, putInTime),
        QKT_R(lastModifyTime, lastModifyTime),
        QKT_R(qq, qq),
        QKT_R(resumeLanguageKind, resumeLanguageKind),
        QKT_R(resumeName, resumeName),
        QKT_R(resumeNo, resumeNo),
        QKT_R(salaryExpectations, salaryExpectations),
        QKT_R(selfEvaluation, selfEvaluation),
        QKT_R(sourceFrom, sourceFrom),
        QKT_R(stock, stock),
        QKT_R(subsidiesOrGrants, subsidiesOrGrants),
        QKT_R(tmpDovraId, tmpDovraId),
        QKT_R(workKind, workKind),
        QKT_R(workLocations, workLocations),
        QKT_R(workLong, workLong),
        QKT_R(yearSalary, yearSalary),
        QKT_R(pushDate, pushDate),
        QKT_R(importDate, importDate),
        QKT_R(sresId, sresId),
        QKT_R(isShareResume, isShareResume),
        QKT_R(isShowContact, isShowContact),
        QKT_R(collectDate, collectDate),
        QKT_R(affiliatedPeople, affiliatedPeople),
        QKT_R(completeness, completeness),
        QKT_R(createTime, createTime),
        QKT_R(recruitmentStatus, recruitmentStatus),
        QKT_R(lastModifyTime, hrLastModifyTime),
        QKT_R(webFrom, webFrom),
        QKT_R(webResumeId, webResumeId),
    };
}
// The resume's 37 scalar texts; importTime fills importDate.
template <class Vo>
Fields<Vo, ResumeRecord> resumeScalarFields()
{
    return {
        QKT_R(annualBonus, annualBonus),
        QKT_R(attentionFlag, attentionFlag),
        QKT_R(basicSalary, basicSalary),
        QKT_R(companyPhone, companyPhone),
        QKT_R(countryOrRegion, countryOrRegion),
        QKT_R(currency, currency),
        QKT_R(dutyTime, dutyTime),
        QKT_R(filePath, filePath),
        QKT_R(hasAppendix, hasAppendix),
        QKT_R(hasPhoto, hasPhoto),
        QKT_R(hopeIndustry, hopeIndustry),
        QKT_R(hopeProfessional, hopeProfessional),
        QKT_R(housePhone, housePhone),
        QKT_R(id, id),
        QKT_R(jobStatus, jobStatus),
        QKT_R(keyWord, keyWord),
        QKT_R(kind, kind),
        QKT_R(mobilePhone, mobilePhone),
        QKT_R(photoPath, photoPath),
        QKT_R(lastModifyTime, lastModifyTime),
        QKT_R(qq, qq),
        QKT_R(resumeLanguageKind, resumeLanguageKind),
        QKT_R(resumeName, resumeName),
        QKT_R(resumeNo, resumeNo),
        QKT_R(salaryExpectations, salaryExpectations),
        QKT_R(selfEvaluation, selfEvaluation),
        QKT_R(sourceFrom, sourceFrom),
        QKT_R(stock, stock),
        QKT_R(subsidiesOrGrants, subsidiesOrGrants),
        QKT_R(tmpDovraId, tmpDovraId),
        QKT_R(workKind, workKind),
        QKT_R(workLocations, workLocations),
        QKT_R(workLong, workLong),
        QKT_R(yearSalary, yearSalary),
        QKT_R(completeness, completeness),
        QKT_R(createTime, createTime),
        QKT_R(importTime, importDate),
    };
}
#undef QKT_R

// The class of an array member's entries, and of a pointer member's object.
template <class Member>
using EntryOf = std::remove_pointer_t<std::remove_pointer_t<Member>>;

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

// Builds full value objects: every scalar text, every number, every
// sub-object and every list (two entries, with a null entry between them
// when `withNullEntries`; a SOAP answer cannot carry null entries).
class ResumeBuilder
{
public:
    explicit ResumeBuilder(bool withNullEntries = true) : m_nulls(withNullEntries) {}

    template <class Vo, class Rec>
    void fillList(Vo**& array, int& size, const Fields<Vo, Rec>& fields, const std::string& list)
    {
        Vo* first = a.make<Vo>();
        Vo* last = a.make<Vo>();
        fill(a, first, fields, list + "0");
        fill(a, last, fields, list + "2");
        array = m_nulls ? a.array<Vo>({first, nullptr, last}) : a.array<Vo>({first, last});
        size = m_nulls ? 3 : 2;
    }

#define QKT_LIST(member, fields, tag)                                                                                  \
    fillList(vo->member, vo->__size##member, fields<EntryOf<decltype(vo->member)>>(), tag)
#define QKT_OBJECT(member, fields, tag)                                                                                \
    vo->member = a.make<EntryOf<decltype(vo->member)>>();                                                              \
    fill(a, vo->member, fields<EntryOf<decltype(vo->member)>>(), tag)

    // The lists, sub-objects and numbers both resume classes carry.
    template <class Vo>
    void fillParts(Vo* vo)
    {
        QKT_OBJECT(jobSeekerVo, jobSeekerFields, "js");
        vo->jobSeekerVo->name = a.text(sent("js.name"));
        vo->jobSeekerVo->high = a.num(172.5);
        QKT_OBJECT(educationalExperienceVo, educationFields, "edu");
        QKT_OBJECT(workExperienceVo, workFields, "work");
        vo->workExperienceVo->industryKind = a.num(3);
        vo->workExperienceVo->positionKind = a.num(4);
        vo->workExperienceVo->sumOfSubordinate = a.num(12);
        vo->workExperienceVo->monthlySalary = a.num(8000.5);

        QKT_LIST(appendixVos, appendixFields, "appendix");
        QKT_LIST(resumeImages, appendixFields, "image");
        QKT_LIST(certificates, certificateFields, "cert");
        vo->certificates[0]->localPath = a.text("/files/cert/first.jpg");
        vo->certificates[m_nulls ? 2 : 1]->localPath = a.text("/files/R&D/second.png");
        QKT_LIST(educationalExperiences, educationFields, "edus");
        QKT_LIST(languageSkills, languageFields, "lang");
        QKT_LIST(others, otherFields, "other");
        QKT_LIST(projectExperiences, projectFields, "project");
        QKT_LIST(skills, skillFields, "skill");
        vo->skills[0]->skillKind = a.num(2);
        vo->skills[0]->usedMonth = a.num(36);
        QKT_LIST(workExperiences, workFields, "works");
        QKT_LIST(trainExperiences, trainFields, "train");
        QKT_LIST(expectIndustrys, expectIndustryFields, "industry");
        vo->expectIndustrys[0]->industryKind = a.num(7);
        QKT_LIST(expectLocations, expectLocationFields, "location");
        QKT_LIST(expectProfessionals, expectProfessionalFields, "prof");
        vo->expectProfessionals[m_nulls ? 2 : 1]->professionalKind = a.num(9);
    }

    template <class Vo>
    Vo* fullHrResume()
    {
        Vo* vo = a.make<Vo>();
        fill(a, vo, hrScalarFields<Vo>(), "hr");
        vo->accountId = a.text("acc");
        vo->positionName = a.text("pos");
        vo->pushCount = a.num(3);
        vo->transmitNum = a.num(-2);
        vo->weightGrade = a.num(0.75);
        fillParts(vo);
        QKT_LIST(netCommentVos, netCommentFields, "net");
        QKT_LIST(commentResumeVos, commentFields, "comment");
        vo->commentResumeVos[0]->score = a.num(88);
        QKT_OBJECT(interviewMessageVo, interviewFields, "interview");
        return vo;
    }

    template <class Vo>
    Vo* fullResume()
    {
        Vo* vo = a.make<Vo>();
        fill(a, vo, resumeScalarFields<Vo>(), "res");
        vo->email = a.text("someone@example.org");
        vo->recruitStatus = a.text("5");
        fillParts(vo);
        return vo;
    }
#undef QKT_LIST
#undef QKT_OBJECT

    Answer a;

private:
    bool m_nulls;
};

template <class Rec, class Vo>
void expectList(const std::vector<Rec>& list, const Fields<Vo, Rec>& fields, const std::string& name)
{
    ASSERT_EQ(list.size(), 2u) << name;
    expectFields(list[0], fields, name + "0");
    expectFields(list[1], fields, name + "2");
}

// What fillParts() put into a resume of class Vo, as the converted record
// must hold it.
template <class Vo>
void expectParts(const ResumeRecord& r)
{
    using JobSeeker = EntryOf<decltype(Vo::jobSeekerVo)>;
    using Education = EntryOf<decltype(Vo::educationalExperienceVo)>;
    using Work = EntryOf<decltype(Vo::workExperienceVo)>;
    expectFields(r.jobSeekerVo, jobSeekerFields<JobSeeker>(), "js");
    EXPECT_EQ(r.jobSeekerVo.name, receivedOneLine("js.name"));
    EXPECT_EQ(r.jobSeekerVo.high, 172.5);
    EXPECT_TRUE(r.jobSeekerVo.photoPath.empty());
    expectFields(r.educationalExperienceVo, educationFields<Education>(), "edu");
    expectFields(r.workExperienceVo, workFields<Work>(), "work");
    EXPECT_EQ(r.workExperienceVo.industryKind, 3);
    EXPECT_EQ(r.workExperienceVo.positionKind, 4);
    EXPECT_EQ(r.workExperienceVo.sumOfSubordinate, 12);
    EXPECT_EQ(r.workExperienceVo.monthlySalary, 8000.5);

    expectList(r.appendixVos, appendixFields<EntryOf<decltype(Vo::appendixVos)>>(), "appendix");
    expectList(r.certificates, certificateFields<EntryOf<decltype(Vo::certificates)>>(), "cert");
    if (r.certificates.size() == 2) {
        EXPECT_EQ(r.certificates[0].localPath, "/files/cert/first.jpg");
        EXPECT_EQ(r.certificates[1].localPath, "/files/R&amp;D/second.png");
    }
    expectList(r.educationalExperiences, educationFields<Education>(), "edus");
    expectList(r.languageSkills, languageFields<EntryOf<decltype(Vo::languageSkills)>>(), "lang");
    expectList(r.others, otherFields<EntryOf<decltype(Vo::others)>>(), "other");
    expectList(r.projectExperiences, projectFields<EntryOf<decltype(Vo::projectExperiences)>>(), "project");
    expectList(r.skills, skillFields<EntryOf<decltype(Vo::skills)>>(), "skill");
    if (r.skills.size() == 2) {
        EXPECT_EQ(r.skills[0].skillKind, 2);
        EXPECT_EQ(r.skills[0].usedMonth, 36);
        EXPECT_EQ(r.skills[1].skillKind, 0); // absent kind converts to 0, not the default -1
    }
    expectList(r.workExperiences, workFields<Work>(), "works");
    if (r.workExperiences.size() == 2) {
        EXPECT_EQ(r.workExperiences[0].industryKind, -1);
        EXPECT_EQ(r.workExperiences[0].positionKind, -1);
        EXPECT_EQ(r.workExperiences[0].sumOfSubordinate, 0);
    }
    expectList(r.trainExperiences, trainFields<EntryOf<decltype(Vo::trainExperiences)>>(), "train");
    expectList(r.expectIndustrys, expectIndustryFields<EntryOf<decltype(Vo::expectIndustrys)>>(), "industry");
    if (r.expectIndustrys.size() == 2) {
        EXPECT_EQ(r.expectIndustrys[0].industryKind, 7);
        EXPECT_EQ(r.expectIndustrys[1].industryKind, -1);
    }
    expectList(r.expectLocations, expectLocationFields<EntryOf<decltype(Vo::expectLocations)>>(), "location");
    expectList(r.expectProfessionals, expectProfessionalFields<EntryOf<decltype(Vo::expectProfessionals)>>(), "prof");
    if (r.expectProfessionals.size() == 2) {
        EXPECT_EQ(r.expectProfessionals[0].professionalKind, -1);
        EXPECT_EQ(r.expectProfessionals[1].professionalKind, 9);
    }
}

// Everything an HR resume instance with every step fills (the applicant
// service's): scalars, numbers, parts, pictures, comments, interview.
template <class Vo>
void expectFullHrResume(const ResumeRecord& r, bool images, bool comments, bool interview)
{
    expectFields(r, hrScalarFields<Vo>(), "hr");
    EXPECT_EQ(r.pushCount, 3);
    EXPECT_EQ(r.transmitNum, -2);
    EXPECT_EQ(r.weightGrade, 0.75);
    expectParts<Vo>(r);
    if (images)
        expectList(r.resumeImages, appendixFields<EntryOf<decltype(Vo::resumeImages)>>(), "image");
    else
        EXPECT_TRUE(r.resumeImages.empty());
    if (comments) {
        expectList(r.netCommentVos, netCommentFields<EntryOf<decltype(Vo::netCommentVos)>>(), "net");
        expectList(r.commentResumeVos, commentFields<EntryOf<decltype(Vo::commentResumeVos)>>(), "comment");
        if (r.commentResumeVos.size() == 2) {
            EXPECT_EQ(r.commentResumeVos[0].score, 88);
            EXPECT_EQ(r.commentResumeVos[1].score, 0);
        }
    } else {
        EXPECT_TRUE(r.netCommentVos.empty() && r.commentResumeVos.empty());
    }
    if (interview)
        expectFields(r.interviewMessageVo, interviewFields<EntryOf<decltype(Vo::interviewMessageVo)>>(), "interview");
    else
        EXPECT_TRUE(r.interviewMessageVo.id.empty());
    // Elements no conversion reads leave no trace.
    EXPECT_TRUE(r.accountId.empty());
    EXPECT_TRUE(r.positionName.empty());
    EXPECT_TRUE(r.historyRecords.empty());
    EXPECT_TRUE(r.commentResumeVo.id.empty());
}

} // namespace resume_fixtures
