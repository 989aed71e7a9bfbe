#pragma once
// Hand-made value objects shaped like the generated SOAP classes (texts as
// char*, optional numbers as pointers, arrays as __size<name> plus an array
// of entry pointers, base64 as __ptr/__size), for testing the conversion
// templates without a generated service.

namespace FakeService {

struct xsd__base64Binary
{
    unsigned char* __ptr = nullptr;
    int __size = 0;
};

struct JobSeekerVo
{
    char *address = nullptr, *birthday = nullptr, *certKind = nullptr, *certNo = nullptr, *email = nullptr,
         *gender = nullptr, *homepage = nullptr, *householdRegistrationIn = nullptr, *id = nullptr, *married = nullptr,
         *mobilePhone = nullptr, *name = nullptr, *nation = nullptr, *nowAddress = nullptr, *photoPath = nullptr,
         *politicalIdentity = nullptr, *postCode = nullptr, *tmpDovraId = nullptr, *displaycert = nullptr,
         *displayhomepage = nullptr;
    double* high = nullptr;
};

struct EducationalExperienceVo
{
    char *education = nullptr, *endDate = nullptr, *id = nullptr, *isOverseas = nullptr, *professional = nullptr,
         *professionalDesc = nullptr, *resId = nullptr, *schoolName = nullptr, *startDate = nullptr;
};

struct WorkExperienceVo
{
    char *companyName = nullptr, *companyNature = nullptr, *department = nullptr, *endDate = nullptr, *id = nullptr,
         *isOverseas = nullptr, *isSecrecy = nullptr, *mainResults = nullptr, *ofIndustry = nullptr,
         *position = nullptr, *provePeople = nullptr, *reasonForLeaving = nullptr, *reportTo = nullptr,
         *resId = nullptr, *scale = nullptr, *startDate = nullptr, *workDesc = nullptr;
    int *industryKind = nullptr, *positionKind = nullptr, *sumOfSubordinate = nullptr;
    double* monthlySalary = nullptr;
};

struct ProjectExperienceVo
{
    char *developTool = nullptr, *endDate = nullptr, *hardwareSetting = nullptr, *id = nullptr, *projectDesc = nullptr,
         *projectName = nullptr, *projectResponsibilities = nullptr, *resId = nullptr, *softSetting = nullptr,
         *startDate = nullptr;
};

struct TrainExperienceVo
{
    char *detailDesc = nullptr, *endDate = nullptr, *getCert = nullptr, *id = nullptr, *isShow = nullptr,
         *resId = nullptr, *startDate = nullptr, *trainingCourse = nullptr, *trainingLocations = nullptr,
         *trainingOrganization = nullptr;
};

struct LanguageSkillVo
{
    char *id = nullptr, *languageKind = nullptr, *listeningSpeaking = nullptr, *proficiency = nullptr,
         *readingWriting = nullptr, *resId = nullptr;
};

struct SkillVo
{
    char *id = nullptr, *proficiency = nullptr, *resId = nullptr, *skillDesc = nullptr, *skillName = nullptr;
    int *skillKind = nullptr, *usedMonth = nullptr;
};

struct CertificateVo
{
    char *certDesc = nullptr, *certKind = nullptr, *certName = nullptr, *getDate = nullptr, *id = nullptr,
         *localPath = nullptr, *resId = nullptr, *score = nullptr;
};

struct OtherVo
{
    char *content = nullptr, *id = nullptr, *isShow = nullptr, *resId = nullptr, *topicKind = nullptr;
};

struct AppendixVo
{
    char *appendixType = nullptr, *author = nullptr, *id = nullptr, *owner = nullptr, *ownerKey = nullptr,
         *uploadTime = nullptr, *url = nullptr, *url_x005f = nullptr;
};

struct CommentResumeVo
{
    char *attitude = nullptr, *author = nullptr, *challenging = nullptr, *commentTime = nullptr, *content = nullptr,
         *hrId = nullptr, *id = nullptr, *interest = nullptr, *languageAbility = nullptr, *leadership = nullptr,
         *problemSolvingAbility = nullptr, *professionalKnowledge = nullptr, *resId = nullptr,
         *responsibility = nullptr;
    int* score = nullptr;
};

struct NetCommentVo
{
    char *author = nullptr, *comment = nullptr, *commentTime = nullptr, *content = nullptr, *id = nullptr,
         *isTruth = nullptr, *sresId = nullptr, *visibleFlag = nullptr;
};

struct ExpectIndustryVo
{
    char *expectIndustry = nullptr, *id = nullptr, *resId = nullptr;
    int* industryKind = nullptr;
};

struct ExpectLocationsVo
{
    char *expectLocations = nullptr, *id = nullptr, *resId = nullptr;
};

struct ExpectProfessionalVo
{
    char *expectProfessional = nullptr, *id = nullptr, *resId = nullptr;
    int* professionalKind = nullptr;
};

struct InterviewMessageVo
{
    char *eliminatedReason = nullptr, *id = nullptr, *interviewTime = nullptr, *interviewedFlag = nullptr,
         *pcId = nullptr, *unInterviewReason = nullptr;
};

#define FAKE_ARRAY(Type, name)                                                                                         \
    int __size##name = 0;                                                                                              \
    Type** name = nullptr

// The lists and sub-objects both resume classes carry.
#define FAKE_RESUME_PARTS                                                                                              \
    xsd__base64Binary* photo = nullptr;                                                                                \
    JobSeekerVo* jobSeekerVo = nullptr;                                                                                \
    EducationalExperienceVo* educationalExperienceVo = nullptr;                                                        \
    WorkExperienceVo* workExperienceVo = nullptr;                                                                      \
    FAKE_ARRAY(AppendixVo, appendixVos);                                                                               \
    FAKE_ARRAY(AppendixVo, resumeImages);                                                                              \
    FAKE_ARRAY(CertificateVo, certificates);                                                                           \
    FAKE_ARRAY(EducationalExperienceVo, educationalExperiences);                                                       \
    FAKE_ARRAY(LanguageSkillVo, languageSkills);                                                                       \
    FAKE_ARRAY(OtherVo, others);                                                                                       \
    FAKE_ARRAY(ProjectExperienceVo, projectExperiences);                                                               \
    FAKE_ARRAY(SkillVo, skills);                                                                                       \
    FAKE_ARRAY(WorkExperienceVo, workExperiences);                                                                     \
    FAKE_ARRAY(TrainExperienceVo, trainExperiences);                                                                   \
    FAKE_ARRAY(ExpectIndustryVo, expectIndustrys);                                                                     \
    FAKE_ARRAY(ExpectLocationsVo, expectLocations);                                                                    \
    FAKE_ARRAY(ExpectProfessionalVo, expectProfessionals)

struct HrResumeVo
{
    char *accountId = nullptr, *affiliatedPeople = nullptr, *annualBonus = nullptr, *attentionFlag = nullptr,
         *basicSalary = nullptr, *collectDate = nullptr, *companyPhone = nullptr, *completeness = nullptr,
         *countryOrRegion = nullptr, *createTime = nullptr, *currency = nullptr, *dutyTime = nullptr,
         *filePath = nullptr, *hasAppendix = nullptr, *hasPhoto = nullptr, *hopeIndustry = nullptr,
         *hopeProfessional = nullptr, *housePhone = nullptr, *id = nullptr, *importDate = nullptr,
         *isShareResume = nullptr, *isShowContact = nullptr, *jobStatus = nullptr, *keyWord = nullptr, *kind = nullptr,
         *lastModifyTime = nullptr, *mobilePhone = nullptr, *photoPath = nullptr, *positionName = nullptr,
         *pushDate = nullptr, *putInTime = nullptr, *qq = nullptr, *recruitmentStatus = nullptr,
         *resumeLanguageKind = nullptr, *resumeName = nullptr, *resumeNo = nullptr, *salaryExpectations = nullptr,
         *selfEvaluation = nullptr, *sourceFrom = nullptr, *sresId = nullptr, *stock = nullptr,
         *subsidiesOrGrants = nullptr, *tmpDovraId = nullptr, *webFrom = nullptr, *webResumeId = nullptr,
         *workKind = nullptr, *workLocations = nullptr, *workLong = nullptr, *yearSalary = nullptr, *suffix = nullptr;
    int *pushCount = nullptr, *transmitNum = nullptr;
    double* weightGrade = nullptr;
    InterviewMessageVo* interviewMessageVo = nullptr;
    FAKE_ARRAY(NetCommentVo, netCommentVos);
    FAKE_ARRAY(CommentResumeVo, commentResumeVos);
    FAKE_RESUME_PARTS;
};

// The resume class: no comments, no interview message, importTime for importDate.
struct ResumeVo
{
    char *annualBonus = nullptr, *attentionFlag = nullptr, *basicSalary = nullptr, *companyPhone = nullptr,
         *completeness = nullptr, *countryOrRegion = nullptr, *createTime = nullptr, *currency = nullptr,
         *dutyTime = nullptr, *email = nullptr, *filePath = nullptr, *hasAppendix = nullptr, *hasPhoto = nullptr,
         *hopeIndustry = nullptr, *hopeProfessional = nullptr, *housePhone = nullptr, *id = nullptr,
         *importTime = nullptr, *jobStatus = nullptr, *keyWord = nullptr, *kind = nullptr, *lastModifyTime = nullptr,
         *mobilePhone = nullptr, *photoPath = nullptr, *qq = nullptr, *recruitStatus = nullptr,
         *resumeLanguageKind = nullptr, *resumeName = nullptr, *resumeNo = nullptr, *salaryExpectations = nullptr,
         *selfEvaluation = nullptr, *sourceFrom = nullptr, *stock = nullptr, *subsidiesOrGrants = nullptr,
         *tmpDovraId = nullptr, *workKind = nullptr, *workLocations = nullptr, *workLong = nullptr,
         *yearSalary = nullptr;
    FAKE_RESUME_PARTS;
};

#undef FAKE_RESUME_PARTS
#undef FAKE_ARRAY

} // namespace FakeService
