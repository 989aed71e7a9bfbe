#pragma once
// Resume part conversions, and the answers that travel with resumes (system
// recommendations, imported files): one template per value object,
// instantiated for the generated class of each service namespace (the
// classes carry the same element names). The value object is never null:
// callers skip null array entries and absent sub-objects. Each conversion
// assigns exactly the fields it names; the others keep their values. The
// result is always true.

#include <cstring>

#include "convert/OtherRecords.h"
#include "convert/RecordText.h"
#include "convert/ResumeRecords.h"

namespace qkconvert_detail {
// Project dates arrive as the bare year "1970" when the service has none.
inline std::string projectDate(const char* text)
{
    return text && std::strcmp(text, "1970") == 0 ? std::string() : toRecordText(text);
}
} // namespace qkconvert_detail

template <class Vo>
bool convertJobSeekerVoToRecord(JobSeekerRecord& r, const Vo* vo)
{
    r.birthday = toRecordText(vo->birthday);
    r.email = toRecordText(vo->email);
    r.gender = toRecordText(vo->gender);
    r.high = toRecordDouble(vo->high);
    r.householdRegistrationIn = toRecordText(vo->householdRegistrationIn);
    r.id = toRecordText(vo->id);
    r.mobilePhone = toRecordText(vo->mobilePhone);
    r.name = toRecordTextOneLine(vo->name);
    r.nation = toRecordText(vo->nation);
    r.politicalIdentity = toRecordText(vo->politicalIdentity);
    r.tmpDovraId = toRecordText(vo->tmpDovraId);
    r.nowAddress = toRecordText(vo->nowAddress);
    r.address = toRecordText(vo->address);
    r.homepage = toRecordPathText(vo->homepage);
    r.married = toRecordText(vo->married);
    r.certKind = toRecordText(vo->certKind);
    r.certNo = toRecordText(vo->certNo);
    r.postCode = toRecordText(vo->postCode);
    r.displayCert = toRecordText(vo->displaycert);
    r.displayHomepage = toRecordText(vo->displayhomepage);
    return true;
}

template <class Vo>
bool convertEducationalExperienceVoToRecord(EducationalExperienceRecord& r, const Vo* vo)
{
    r.education = toRecordText(vo->education);
    r.endDate = toRecordText(vo->endDate);
    r.id = toRecordText(vo->id);
    r.isOverseas = toRecordText(vo->isOverseas);
    r.professional = toRecordText(vo->professional);
    r.professionalDesc = toRecordText(vo->professionalDesc);
    r.schoolName = toRecordText(vo->schoolName);
    r.startDate = toRecordText(vo->startDate);
    r.resId = toRecordText(vo->resId);
    return true;
}

template <class Vo>
bool convertWorkExperienceVoToRecord(WorkExperienceRecord& r, const Vo* vo)
{
    r.companyName = toRecordText(vo->companyName);
    r.companyNature = toRecordText(vo->companyNature);
    r.department = toRecordText(vo->department);
    r.startDate = toRecordText(vo->startDate);
    r.endDate = toRecordText(vo->endDate);
    r.id = toRecordText(vo->id);
    r.isOverseas = toRecordText(vo->isOverseas);
    r.mainResults = toRecordText(vo->mainResults);
    r.ofIndustry = toRecordText(vo->ofIndustry);
    r.industryKind = toRecordInt(vo->industryKind, -1);
    r.positionKind = toRecordInt(vo->positionKind, -1);
    r.position = toRecordText(vo->position);
    r.provePeople = toRecordText(vo->provePeople);
    r.reasonForLeaving = toRecordText(vo->reasonForLeaving);
    r.reportTo = toRecordText(vo->reportTo);
    r.scale = toRecordText(vo->scale);
    r.sumOfSubordinate = toRecordInt(vo->sumOfSubordinate);
    r.workDesc = toRecordText(vo->workDesc);
    r.resId = toRecordText(vo->resId);
    r.monthlySalary = toRecordDouble(vo->monthlySalary);
    r.isSecrecy = toRecordText(vo->isSecrecy);
    return true;
}

template <class Vo>
bool convertProjectExperienceVoToRecord(ProjectExperienceRecord& r, const Vo* vo)
{
    r.developTool = toRecordText(vo->developTool);
    r.endDate = qkconvert_detail::projectDate(vo->endDate);
    r.startDate = qkconvert_detail::projectDate(vo->startDate);
    r.hardwareSetting = toRecordText(vo->hardwareSetting);
    r.id = toRecordText(vo->id);
    r.projectDesc = toRecordText(vo->projectDesc);
    r.projectName = toRecordText(vo->projectName);
    r.projectResponsibilities = toRecordText(vo->projectResponsibilities);
    r.softSetting = toRecordText(vo->softSetting);
    r.resId = toRecordText(vo->resId);
    return true;
}

template <class Vo>
bool convertTrainExperienceVoToRecord(TrainExperienceRecord& r, const Vo* vo)
{
    r.detailDesc = toRecordText(vo->detailDesc);
    r.endDate = toRecordText(vo->endDate);
    r.getCert = toRecordText(vo->getCert);
    r.id = toRecordText(vo->id);
    r.isShow = toRecordText(vo->isShow);
    r.resId = toRecordText(vo->resId);
    r.startDate = toRecordText(vo->startDate);
    r.trainingCourse = toRecordText(vo->trainingCourse);
    r.trainingLocations = toRecordText(vo->trainingLocations);
    r.trainingOrganization = toRecordText(vo->trainingOrganization);
    return true;
}

template <class Vo>
bool convertLanguageSkillVoToRecord(LanguageSkillRecord& r, const Vo* vo)
{
    r.id = toRecordText(vo->id);
    r.languageKind = toRecordText(vo->languageKind);
    r.listeningSpeaking = toRecordText(vo->listeningSpeaking);
    r.readingWriting = toRecordText(vo->readingWriting);
    r.resId = toRecordText(vo->resId);
    r.proficiency = toRecordText(vo->proficiency);
    return true;
}

template <class Vo>
bool convertSkillVoToRecord(SkillRecord& r, const Vo* vo)
{
    r.id = toRecordText(vo->id);
    r.proficiency = toRecordText(vo->proficiency);
    r.skillKind = toRecordInt(vo->skillKind);
    r.skillDesc = toRecordText(vo->skillDesc);
    r.skillName = toRecordText(vo->skillName);
    r.usedMonth = toRecordInt(vo->usedMonth);
    r.resId = toRecordText(vo->resId);
    return true;
}

template <class Vo>
bool convertCertificateVoToRecord(CertificateRecord& r, const Vo* vo)
{
    r.certDesc = toRecordText(vo->certDesc);
    r.certKind = toRecordText(vo->certKind);
    r.certName = toRecordText(vo->certName);
    r.getDate = toRecordText(vo->getDate);
    r.id = toRecordText(vo->id);
    r.score = toRecordText(vo->score);
    r.resId = toRecordText(vo->resId);
    r.localPath = toRecordPathText(vo->localPath);
    return true;
}

template <class Vo>
bool convertOtherVoToRecord(OtherRecord& r, const Vo* vo)
{
    r.content = toRecordText(vo->content);
    r.id = toRecordText(vo->id);
    r.isShow = toRecordText(vo->isShow);
    r.topicKind = toRecordText(vo->topicKind);
    r.resId = toRecordText(vo->resId);
    return true;
}

template <class Vo>
bool convertAppendixVoToRecord(AppendixRecord& r, const Vo* vo)
{
    r.appendixType = toRecordText(vo->appendixType);
    r.author = toRecordText(vo->author);
    r.id = toRecordText(vo->id);
    r.owner = toRecordText(vo->owner);
    r.ownerKey = toRecordText(vo->ownerKey);
    r.uploadTime = toRecordText(vo->uploadTime);
    r.url = toRecordPathText(vo->url);
    r.url_ = toRecordPathText(vo->url_x005f); // gSOAP's name for the element "url_"
    return true;
}

template <class Vo>
bool convertCommentResumeVoToRecord(CommentResumeRecord& r, const Vo* vo)
{
    r.hrId = toRecordText(vo->hrId);
    r.id = toRecordText(vo->id);
    r.resId = toRecordText(vo->resId);
    r.author = toRecordText(vo->author);
    r.commentTime = toRecordText(vo->commentTime);
    r.content = toRecordText(vo->content);
    r.attitude = toRecordText(vo->attitude);
    r.languageAbility = toRecordText(vo->languageAbility);
    r.leadership = toRecordText(vo->leadership);
    r.problemSolvingAbility = toRecordText(vo->problemSolvingAbility);
    r.professionalKnowledge = toRecordText(vo->professionalKnowledge);
    r.interest = toRecordText(vo->interest);
    r.challenging = toRecordText(vo->challenging);
    r.responsibility = toRecordText(vo->responsibility);
    r.score = toRecordInt(vo->score);
    return true;
}

template <class Vo>
bool convertNetCommentVoToRecord(NetCommentRecord& r, const Vo* vo)
{
    r.sresId = toRecordText(vo->sresId);
    r.id = toRecordText(vo->id);
    r.commentTime = toRecordText(vo->commentTime);
    r.comment = toRecordText(vo->comment);
    r.content = toRecordText(vo->content);
    r.author = toRecordText(vo->author);
    r.visibleFlag = toRecordText(vo->visibleFlag);
    r.isTruth = toRecordText(vo->isTruth);
    return true;
}

template <class Vo>
bool convertExpectIndustryVoToRecord(ExpectIndustryRecord& r, const Vo* vo)
{
    r.id = toRecordText(vo->id);
    r.resId = toRecordText(vo->resId);
    r.expectIndustry = toRecordText(vo->expectIndustry);
    // A kind of 50 is kept as no kind, like an absent one.
    const int kind = toRecordInt(vo->industryKind, -1);
    r.industryKind = kind == 50 ? -1 : kind;
    return true;
}

template <class Vo>
bool convertExpectLocationsVoToRecord(ExpectLocationsRecord& r, const Vo* vo)
{
    r.id = toRecordText(vo->id);
    r.resId = toRecordText(vo->resId);
    r.expectLocations = toRecordText(vo->expectLocations);
    return true;
}

template <class Vo>
bool convertExpectProfessionalVoToRecord(ExpectProfessionalRecord& r, const Vo* vo)
{
    r.id = toRecordText(vo->id);
    r.resId = toRecordText(vo->resId);
    r.expectProfessional = toRecordText(vo->expectProfessional);
    r.professionalKind = toRecordInt(vo->professionalKind, -1);
    return true;
}

template <class Vo>
bool convertInterviewMessageVoToRecord(InterviewMessageRecord& r, const Vo* vo)
{
    r.eliminatedReason = toRecordText(vo->eliminatedReason);
    r.id = toRecordText(vo->id);
    r.interviewTime = toRecordText(vo->interviewTime);
    r.interviewedFlag = toRecordText(vo->interviewedFlag);
    r.pcId = toRecordText(vo->pcId);
    r.unInterviewReason = toRecordText(vo->unInterviewReason);
    return true;
}

template <class Vo>
bool convertSysRecommendResumeVoToRecord(SysRecommendResumeRecord& r, const Vo* vo)
{
    r.relId = toRecordText(vo->relId);
    r.positionName = toRecordText(vo->positionName);
    r.workLocation = toRecordText(vo->workLocation);
    r.startTime = toRecordText(vo->startTime);
    r.endTime = toRecordText(vo->endTime);
    r.total = toRecordInt(vo->total);
    r.theCount = toRecordInt(vo->theCount);
    r.eventId = toRecordText(vo->eventId);
    return true;
}

// One imported file. The embedded resume, the import time and the pool id
// (kept as the service sent it) are the calling import's to fill.
template <class Vo>
bool convertImportResumeRecordVoToRecord(ImportResumeResultRecord& r, const Vo* vo)
{
    r.fileName = toRecordPathText(vo->fileName);
    r.importState = toRecordBool(vo->importState);
    r.resumeId = toRecordText(vo->resumeId);
    r.fileSize = toRecordText(vo->fileSize);
    r.description = toRecordText(vo->description);
    r.sourceFrom = toRecordText(vo->sourceFrom);
    return true;
}
