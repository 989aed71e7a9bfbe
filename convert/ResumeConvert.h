#pragma once
// Service resumes into the client's ResumeRecord. Every service generates its
// own HrResumeVo / ResumeVo class (same element names, different layouts), so
// the conversions are templates over the class; each service adds its named
// instance with QK_HR_RESUME_CONVERSION / QK_RESUME_CONVERSION below.
//
// Generated shapes relied on: texts `char*` (null when absent), optional
// numbers `int*` / `double*`, single sub-objects as pointers, arrays as
// `int __size<name>` plus `<name>` (an array of entry pointers, entries may
// be null), the photo as a base64 object (`__ptr`, `__size`) held by pointer
// or by value.

#include <type_traits>
#include <vector>

#include "convert/PartConverters.h"
#include "convert/RecordList.h"
#include "convert/RecordText.h"
#include "convert/ResumeFiles.h"
#include "convert/ResumeRecords.h"

// Steps that only some services' conversions take.
enum ResumeConversionStep : unsigned {
    ResumeImagesStep = 1u << 0,        // resumeImages list
    CommentsStep = 1u << 1,            // netCommentVos and commentResumeVos (HR resumes only)
    CertificateDownloadStep = 1u << 2, // fetch certificate pictures
    InterviewMessageStep = 1u << 3,    // interviewMessageVo (HR resumes only)
};

// The steps of each service's instance.
constexpr unsigned kUserInfoHrResumeSteps = CommentsStep;
constexpr unsigned kUpdatableHrResumeSteps = CommentsStep | CertificateDownloadStep;
constexpr unsigned kSearchHrResumeSteps = ResumeImagesStep | CommentsStep;
constexpr unsigned kPushPositionsHrResumeSteps = CommentsStep;
constexpr unsigned kApplicantHrResumeSteps = ResumeImagesStep | CommentsStep | CertificateDownloadStep
                                             | InterviewMessageStep;
constexpr unsigned kShareHrResumeSteps = CommentsStep;
constexpr unsigned kFavoritesHrResumeSteps = CommentsStep;
constexpr unsigned kSyncResumeSteps = 0;
constexpr unsigned kTalentpoolResumeSteps = 0;
constexpr unsigned kApplicantResumeSteps = CertificateDownloadStep;
constexpr unsigned kWebBindResumeSteps = ResumeImagesStep;

// The text fields that both resume value objects carry under one name.
template <class Vo>
void convertCommonResumeTextFields(ResumeRecord& r, const Vo* vo)
{
    r.annualBonus = toRecordText(vo->annualBonus);
    r.attentionFlag = toRecordText(vo->attentionFlag);
    r.basicSalary = toRecordText(vo->basicSalary);
    r.companyPhone = toRecordText(vo->companyPhone);
    r.countryOrRegion = toRecordText(vo->countryOrRegion);
    r.currency = toRecordText(vo->currency);
    r.dutyTime = toRecordText(vo->dutyTime);
    r.filePath = toRecordPathText(vo->filePath);
    r.hasAppendix = toRecordText(vo->hasAppendix);
    r.hasPhoto = toRecordText(vo->hasPhoto);
    r.hopeIndustry = toRecordText(vo->hopeIndustry);
    r.hopeProfessional = toRecordText(vo->hopeProfessional);
    r.housePhone = toRecordText(vo->housePhone);
    r.id = toRecordText(vo->id);
    r.jobStatus = toRecordText(vo->jobStatus);
    r.keyWord = toRecordText(vo->keyWord);
    r.kind = toRecordText(vo->kind);
    r.mobilePhone = toRecordText(vo->mobilePhone);
    r.photoPath = toRecordPathText(vo->photoPath);
    r.lastModifyTime = toRecordText(vo->lastModifyTime);
    r.qq = toRecordText(vo->qq);
    r.resumeLanguageKind = toRecordText(vo->resumeLanguageKind);
    r.resumeName = toRecordText(vo->resumeName);
    r.resumeNo = toRecordText(vo->resumeNo);
    r.salaryExpectations = toRecordText(vo->salaryExpectations);
    r.selfEvaluation = toRecordText(vo->selfEvaluation);
    r.sourceFrom = toRecordText(vo->sourceFrom);
    r.stock = toRecordText(vo->stock);
    r.subsidiesOrGrants = toRecordText(vo->subsidiesOrGrants);
    r.tmpDovraId = toRecordText(vo->tmpDovraId);
    r.workKind = toRecordText(vo->workKind);
    r.workLocations = toRecordText(vo->workLocations);
    r.workLong = toRecordText(vo->workLong);
    r.yearSalary = toRecordText(vo->yearSalary);
    r.completeness = toRecordText(vo->completeness);
    r.createTime = toRecordText(vo->createTime);
}

// Scalar fields of an HR resume: 51 record fields, each assigned once.
template <class Vo>
bool convertHrResumeVoFieldsToRecord(ResumeRecord& r, const Vo* vo)
{
    convertCommonResumeTextFields(r, vo);
    r.putInTime = toRecordText(vo->putInTime);
    r.weightGrade = toRecordDouble(vo->weightGrade);
    r.pushCount = toRecordInt(vo->pushCount);
    r.transmitNum = toRecordInt(vo->transmitNum);
    r.pushDate = toRecordText(vo->pushDate);
    r.importDate = toRecordText(vo->importDate);
    r.sresId = toRecordText(vo->sresId);
    r.isShareResume = toRecordText(vo->isShareResume);
    r.isShowContact = toRecordText(vo->isShowContact);
    r.collectDate = toRecordText(vo->collectDate);
    r.affiliatedPeople = toRecordText(vo->affiliatedPeople);
    r.recruitmentStatus = toRecordText(vo->recruitmentStatus);
    r.hrLastModifyTime = r.lastModifyTime;
    r.webFrom = toRecordText(vo->webFrom);
    r.webResumeId = toRecordText(vo->webResumeId);
    return true;
}

// Scalar fields of a resume: 38 text fields (the HR resume has no e-mail);
// numbers and the HR-only fields are left as they were.
template <class Vo>
bool convertResumeVoFieldsToRecord(ResumeRecord& r, const Vo* vo)
{
    convertCommonResumeTextFields(r, vo);
    r.importDate = toRecordText(vo->importTime);
    r.email = toRecordText(vo->email);
    return true;
}

namespace qkconvert_detail {

// The photo element may be generated as a pointer or held by value.
template <class B>
const auto* optionalObject(const B& member)
{
    if constexpr (std::is_pointer_v<B>)
        return static_cast<const std::remove_pointer_t<B>*>(member);
    else
        return &member;
}

// A list is rebuilt, never merged: emptied, then one entry per non-null
// array entry, in array order.
template <class Rec, class Entry, class Fn>
void rebuildList(std::vector<Rec>& list, int count, Entry* const* array, Fn convert)
{
    list.clear();
    qk::appendConverted(list, count, array, convert);
}

#define QK_REBUILD_LIST(field, source, conversion)                                                                     \
    qkconvert_detail::rebuildList(target.field, (source)->__size##field, (source)->field,                              \
                                  [](auto& rec, const auto* e) { conversion(rec, e); })

// Photo, embedded parts and lists: the steps after the scalar fields.
template <unsigned Steps, class Vo>
void convertResumeParts(ResumeRecord& target, const Vo* source)
{
    if (const auto* photo = optionalObject(source->photo)) {
        if (photo->__ptr && photo->__size > 0)
            target.photoPath = storeResumePhoto(reinterpret_cast<const char*>(photo->__ptr), photo->__size, target.id);
    }

    if (source->jobSeekerVo)
        convertJobSeekerVoToRecord(target.jobSeekerVo, source->jobSeekerVo);
    if (source->educationalExperienceVo)
        convertEducationalExperienceVoToRecord(target.educationalExperienceVo, source->educationalExperienceVo);
    if (source->workExperienceVo)
        convertWorkExperienceVoToRecord(target.workExperienceVo, source->workExperienceVo);

    QK_REBUILD_LIST(appendixVos, source, convertAppendixVoToRecord);
    if constexpr ((Steps & ResumeImagesStep) != 0)
        QK_REBUILD_LIST(resumeImages, source, convertAppendixVoToRecord);
    rebuildList(target.certificates, source->__sizecertificates, source->certificates,
                [](CertificateRecord& rec, const auto* e) {
                    convertCertificateVoToRecord(rec, e);
                    if constexpr ((Steps & CertificateDownloadStep) != 0) {
                        if (!rec.localPath.empty())
                            queueCertificatePicture(rec.localPath);
                    }
                });
    QK_REBUILD_LIST(educationalExperiences, source, convertEducationalExperienceVoToRecord);
    QK_REBUILD_LIST(languageSkills, source, convertLanguageSkillVoToRecord);
    QK_REBUILD_LIST(others, source, convertOtherVoToRecord);
    QK_REBUILD_LIST(projectExperiences, source, convertProjectExperienceVoToRecord);
    QK_REBUILD_LIST(skills, source, convertSkillVoToRecord);
    QK_REBUILD_LIST(workExperiences, source, convertWorkExperienceVoToRecord);
    QK_REBUILD_LIST(trainExperiences, source, convertTrainExperienceVoToRecord);
    if constexpr ((Steps & CommentsStep) != 0)
        QK_REBUILD_LIST(netCommentVos, source, convertNetCommentVoToRecord);
    QK_REBUILD_LIST(expectIndustrys, source, convertExpectIndustryVoToRecord);
    QK_REBUILD_LIST(expectLocations, source, convertExpectLocationsVoToRecord);
    QK_REBUILD_LIST(expectProfessionals, source, convertExpectProfessionalVoToRecord);
    if constexpr ((Steps & CommentsStep) != 0)
        QK_REBUILD_LIST(commentResumeVos, source, convertCommentResumeVoToRecord);

    if constexpr ((Steps & InterviewMessageStep) != 0) {
        if (source->interviewMessageVo)
            convertInterviewMessageVoToRecord(target.interviewMessageVo, source->interviewMessageVo);
    }
}

#undef QK_REBUILD_LIST

} // namespace qkconvert_detail

// Whole-resume conversions; `source` is never null. Every text is copied, so
// the value objects may be freed as soon as these return.
template <unsigned Steps, class Vo>
void convertWholeHrResume(ResumeRecord& target, const Vo* source)
{
    convertHrResumeVoFieldsToRecord(target, source);
    qkconvert_detail::convertResumeParts<Steps>(target, source);
}

template <unsigned Steps, class Vo>
void convertWholeResume(ResumeRecord& target, const Vo* source)
{
    static_assert((Steps & (CommentsStep | InterviewMessageStep)) == 0, "a resume has no comments or interview");
    convertResumeVoFieldsToRecord(target, source);
    qkconvert_detail::convertResumeParts<Steps>(target, source);
}

// A service's named instances, declared in its own namespace, e.g.
//   QK_HR_RESUME_CONVERSION(FavoritesService, ns7__HrResumeVo, kFavoritesHrResumeSteps)
#define QK_HR_RESUME_CONVERSION(Namespace, VoClass, Steps)                                                             \
    namespace Namespace {                                                                                              \
    inline void convertHrResumeVoToRecord(ResumeRecord& target, const VoClass* source)                                 \
    {                                                                                                                  \
        ::convertWholeHrResume<Steps>(target, source);                                                                 \
    }                                                                                                                  \
    }
#define QK_RESUME_CONVERSION(Namespace, VoClass, Steps)                                                                \
    namespace Namespace {                                                                                              \
    inline void convertResumeVoToRecord(ResumeRecord& target, const VoClass* source)                                   \
    {                                                                                                                  \
        ::convertWholeResume<Steps>(target, source);                                                                   \
    }                                                                                                                  \
    }
