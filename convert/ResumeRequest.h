#pragma once
// Request builders of a resume sent to the talent pool (its own texts, the
// person and the ten part lists), of failed file imports and of a comment
// on a resume. The value object borrows the record (SendText.h), so the
// record must outlive the request; the call function builds the lists,
// links the person and sets the template text itself.

#include "convert/ConvertFields.h"
#include "convert/OtherRecords.h"
#include "convert/ResumeRecords.h"

// clang-format off
#define QK_RESUME_REQUEST_TEXTS(X)                                                                       \
    X(annualBonus) X(attentionFlag) X(basicSalary) X(companyPhone) X(countryOrRegion) X(currency)       \
    X(dutyTime) X(filePath) X(hasAppendix) X(hasPhoto) X(hopeIndustry) X(hopeProfessional)              \
    X(housePhone) X(id) X(jobStatus) X(keyWord) X(kind) X(mobilePhone) X(photoPath) X(lastModifyTime)  \
    X(qq) X(resumeLanguageKind) X(resumeName) X(resumeNo) X(salaryExpectations) X(selfEvaluation)      \
    X(sourceFrom) X(stock) X(subsidiesOrGrants) X(tmpDovraId) X(workKind) X(workLocations) X(workLong) \
    X(yearSalary) X(completeness) X(createTime)
// clang-format on

// The resume's own texts. The record keeps the import time as importDate.
// Certificates, attachments, pictures, comments and the single education
// and work entries are not part of this request.
template <class Vo>
bool convertRecordToResumeVo(ResumeRecord& r, Vo* vo)
{
    QK_RESUME_REQUEST_TEXTS(QK_TEXT_TO_REQUEST)
    vo->importTime = toRequestText(r.importDate);
    return true;
}
#undef QK_RESUME_REQUEST_TEXTS

// The display flags and the photo path stay local.
template <class Vo>
bool convertRecordToJobSeekerVo(JobSeekerRecord& r, Vo* vo)
{
    vo->birthday = toRequestText(r.birthday);
    vo->email = toRequestText(r.email);
    vo->gender = toRequestText(r.gender);
    // A height nobody gave is sent as none, not as 0.
    vo->high = r.high > 0 ? &r.high : nullptr;
    vo->householdRegistrationIn = toRequestText(r.householdRegistrationIn);
    vo->id = toRequestText(r.id);
    vo->mobilePhone = toRequestText(r.mobilePhone);
    vo->name = toRequestText(r.name);
    vo->nation = toRequestText(r.nation);
    vo->politicalIdentity = toRequestText(r.politicalIdentity);
    vo->tmpDovraId = toRequestText(r.tmpDovraId);
    vo->nowAddress = toRequestText(r.nowAddress);
    vo->address = toRequestText(r.address);
    vo->homepage = toRequestText(r.homepage);
    vo->married = toRequestText(r.married);
    vo->certKind = toRequestText(r.certKind);
    vo->certNo = toRequestText(r.certNo);
    vo->postCode = toRequestText(r.postCode);
    return true;
}

// The local position description is never sent.
template <class Vo>
bool convertRecordToWorkExperienceVo(WorkExperienceRecord& r, Vo* vo)
{
    vo->companyName = toRequestText(r.companyName);
    vo->companyNature = toRequestText(r.companyNature);
    vo->department = toRequestText(r.department);
    vo->startDate = toRequestText(r.startDate);
    vo->endDate = toRequestText(r.endDate);
    vo->id = toRequestText(r.id);
    vo->isOverseas = toRequestText(r.isOverseas);
    vo->mainResults = toRequestText(r.mainResults);
    vo->ofIndustry = toRequestText(r.ofIndustry);
    vo->industryKind = toRequestKind(r.industryKind);
    vo->positionKind = toRequestKind(r.positionKind);
    vo->position = toRequestText(r.position);
    vo->provePeople = toRequestText(r.provePeople);
    vo->reasonForLeaving = toRequestText(r.reasonForLeaving);
    vo->reportTo = toRequestText(r.reportTo);
    vo->scale = toRequestText(r.scale);
    vo->sumOfSubordinate = &r.sumOfSubordinate;
    vo->workDesc = toRequestText(r.workDesc);
    vo->resId = toRequestText(r.resId);
    // No salary stated sends none.
    vo->monthlySalary = r.monthlySalary > 0 ? &r.monthlySalary : nullptr;
    vo->isSecrecy = toRequestText(r.isSecrecy);
    return true;
}

template <class Vo>
bool convertRecordToProjectExperienceVo(ProjectExperienceRecord& r, Vo* vo)
{
    vo->developTool = toRequestText(r.developTool);
    vo->endDate = toRequestText(r.endDate);
    vo->startDate = toRequestText(r.startDate);
    vo->hardwareSetting = toRequestText(r.hardwareSetting);
    vo->id = toRequestText(r.id);
    vo->projectDesc = toRequestText(r.projectDesc);
    vo->projectName = toRequestText(r.projectName);
    vo->projectResponsibilities = toRequestText(r.projectResponsibilities);
    vo->softSetting = toRequestText(r.softSetting);
    vo->resId = toRequestText(r.resId);
    return true;
}

template <class Vo>
bool convertRecordToEducationalExperienceVo(EducationalExperienceRecord& r, Vo* vo)
{
    vo->education = toRequestText(r.education);
    vo->endDate = toRequestText(r.endDate);
    vo->id = toRequestText(r.id);
    vo->isOverseas = toRequestText(r.isOverseas);
    vo->professional = toRequestText(r.professional);
    vo->professionalDesc = toRequestText(r.professionalDesc);
    vo->schoolName = toRequestText(r.schoolName);
    vo->startDate = toRequestText(r.startDate);
    vo->resId = toRequestText(r.resId);
    return true;
}

template <class Vo>
bool convertRecordToLanguageSkillVo(LanguageSkillRecord& r, Vo* vo)
{
    vo->id = toRequestText(r.id);
    vo->languageKind = toRequestText(r.languageKind);
    vo->listeningSpeaking = toRequestText(r.listeningSpeaking);
    vo->readingWriting = toRequestText(r.readingWriting);
    vo->resId = toRequestText(r.resId);
    vo->proficiency = toRequestText(r.proficiency);
    return true;
}

template <class Vo>
bool convertRecordToTrainExperienceVo(TrainExperienceRecord& r, Vo* vo)
{
    vo->detailDesc = toRequestText(r.detailDesc);
    vo->endDate = toRequestText(r.endDate);
    vo->getCert = toRequestText(r.getCert);
    vo->id = toRequestText(r.id);
    vo->isShow = toRequestText(r.isShow);
    vo->resId = toRequestText(r.resId);
    vo->startDate = toRequestText(r.startDate);
    vo->trainingCourse = toRequestText(r.trainingCourse);
    vo->trainingLocations = toRequestText(r.trainingLocations);
    vo->trainingOrganization = toRequestText(r.trainingOrganization);
    return true;
}

template <class Vo>
bool convertRecordToSkillVo(SkillRecord& r, Vo* vo)
{
    vo->id = toRequestText(r.id);
    vo->proficiency = toRequestText(r.proficiency);
    vo->skillKind = toRequestKind(r.skillKind);
    vo->skillDesc = toRequestText(r.skillDesc);
    vo->skillName = toRequestText(r.skillName);
    vo->usedMonth = &r.usedMonth;
    vo->resId = toRequestText(r.resId);
    return true;
}

// A certificate's picture (appendixVo) stays with the platform's copy.
template <class Vo>
bool convertRecordToCertificateVo(CertificateRecord& r, Vo* vo)
{
    vo->certDesc = toRequestText(r.certDesc);
    vo->certKind = toRequestText(r.certKind);
    vo->certName = toRequestText(r.certName);
    vo->getDate = toRequestText(r.getDate);
    vo->id = toRequestText(r.id);
    vo->resId = toRequestText(r.resId);
    vo->score = toRequestText(r.score);
    vo->localPath = toRequestText(r.localPath);
    return true;
}

template <class Vo>
bool convertRecordToOtherVo(OtherRecord& r, Vo* vo)
{
    vo->content = toRequestText(r.content);
    vo->id = toRequestText(r.id);
    vo->isShow = toRequestText(r.isShow);
    vo->topicKind = toRequestText(r.topicKind);
    vo->resId = toRequestText(r.resId);
    return true;
}

template <class Vo>
bool convertRecordToExpectIndustryVo(ExpectIndustryRecord& r, Vo* vo)
{
    vo->id = toRequestText(r.id);
    vo->resId = toRequestText(r.resId);
    vo->expectIndustry = toRequestText(r.expectIndustry);
    vo->industryKind = toRequestKind(r.industryKind);
    return true;
}

template <class Vo>
bool convertRecordToExpectLocationsVo(ExpectLocationsRecord& r, Vo* vo)
{
    vo->id = toRequestText(r.id);
    vo->resId = toRequestText(r.resId);
    vo->expectLocations = toRequestText(r.expectLocations);
    return true;
}

template <class Vo>
bool convertRecordToExpectProfessionalVo(ExpectProfessionalRecord& r, Vo* vo)
{
    vo->id = toRequestText(r.id);
    vo->resId = toRequestText(r.resId);
    vo->expectProfessional = toRequestText(r.expectProfessional);
    vo->professionalKind = toRequestKind(r.professionalKind);
    return true;
}

template <class Vo>
bool convertRecordToImportFailureRecordVo(ImportFailureRecord& r, Vo* vo)
{
    vo->hrId = toRequestText(r.hrId);
    vo->file = toRequestText(r.file);
    vo->localFile = toRequestText(r.localFile);
    vo->importTime = toRequestText(r.importTime);
    vo->reason = toRequestText(r.reason);
    vo->sourceFrom = toRequestText(r.sourceFrom);
    vo->fileSize = &r.fileSize;
    return true;
}

template <class Vo>
bool convertRecordToCommentResumeVo(CommentResumeRecord& r, Vo* vo)
{
    vo->attitude = toRequestText(r.attitude);
    vo->author = toRequestText(r.author);
    vo->challenging = toRequestText(r.challenging);
    vo->commentTime = toRequestText(r.commentTime);
    vo->content = toRequestText(r.content);
    vo->hrId = toRequestText(r.hrId);
    vo->id = toRequestText(r.id);
    vo->interest = toRequestText(r.interest);
    vo->languageAbility = toRequestText(r.languageAbility);
    vo->leadership = toRequestText(r.leadership);
    vo->problemSolvingAbility = toRequestText(r.problemSolvingAbility);
    vo->professionalKnowledge = toRequestText(r.professionalKnowledge);
    vo->resId = toRequestText(r.resId);
    vo->responsibility = toRequestText(r.responsibility);
    vo->score = &r.score;
    return true;
}
