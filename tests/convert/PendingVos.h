#pragma once
// Hand-made value objects shaped like the generated classes (texts char*,
// optional values as pointers, lists as __size<name> plus entry pointers)
// for the types whose services have no generated binding yet. A test moves
// to the generated class as soon as its service's binding is built.

namespace Pending {

struct xsd__base64Binary {
    unsigned char* __ptr = nullptr;
    int __size = 0;
};

struct LabelVo {
    char *createType = nullptr, *delFlag = nullptr, *detail = nullptr, *id = nullptr, *isSelected = nullptr,
         *name = nullptr, *type = nullptr;
};

// The position as the position, push, applicant, sharing and web-binding
// services carry it (with cjolFolderName).
struct PositionVo {
    int *applicantResumeNums = nullptr, *candidateCount = nullptr;
    char *cjolDepartmentId = nullptr, *cjolFolderId = nullptr, *cjolFolderName = nullptr, *cjolPosId = nullptr;
    int* completionRate = nullptr;
    char *computerAbility = nullptr, *contactPerson = nullptr, *createTime = nullptr;
    int *deliverCount = nullptr, *effectiveDays = nullptr;
    char *email = nullptr, *endDate = nullptr, *firstLanguage = nullptr;
    int* fristInterviewCount = nullptr;
    char *householdRegistrationIn = nullptr, *hrId = nullptr, *id = nullptr;
    int *importCount = nullptr, *injobCount = nullptr, *injobNums = nullptr, *interviewNums = nullptr;
    char *keywords = nullptr, *lastModifyTime = nullptr, *localPath = nullptr, *mobilePhone = nullptr,
         *naturePosition = nullptr;
    int* noreadCount = nullptr;
    char* otherBenefits = nullptr;
    int *outInterviewCount = nullptr, *planRecruitNums = nullptr, *popularity = nullptr;
    char *posId = nullptr, *position = nullptr, *positionDesc = nullptr, *positionKind = nullptr,
         *positionName = nullptr, *positionStatus = nullptr;
    int __sizepositionWelfares = 0;
    LabelVo** positionWelfares = nullptr;
    char* professional = nullptr;
    int *pushCount = nullptr, *recruitNum = nullptr, *recruitWeek = nullptr;
    char* releaseDate = nullptr;
    int* releasePositionNums = nullptr;
    char *requiredAge = nullptr, *requiredEducation = nullptr, *requiredGender = nullptr, *resumeLanguage = nullptr,
         *salaryRange = nullptr;
    int* secondInterviewCount = nullptr;
    char *secondLanguage = nullptr, *sourceFrom = nullptr, *startDate = nullptr, *telephone = nullptr,
         *withHigher = nullptr, *workExperience = nullptr, *workLocations = nullptr, *wyJobPosId = nullptr,
         *zhaoPinPosId = nullptr;
};

struct TopicVo {
    char *lastPostName = nullptr, *lastPostTime = nullptr;
    int* postNums = nullptr;
    char *topicId = nullptr, *topicTitle = nullptr;
    int* viewNums = nullptr;
};

struct InterviewInformTemplateVo {
    char *content = nullptr, *hrId = nullptr, *id = nullptr, *name = nullptr, *type = nullptr;
};

struct ImportFailureRecordVo {
    char* file = nullptr;
    double* fileSize = nullptr;
    char *hrId = nullptr, *importTime = nullptr, *localFile = nullptr, *reason = nullptr, *sourceFrom = nullptr;
};

struct CarryDocumentVo {
    char *doucments = nullptr, *healthProof = nullptr, *id = nullptr, *notId = nullptr, *photo = nullptr;
    int* photoNum = nullptr;
};

struct NoticeVo {
    char* address = nullptr;
    int __sizecarryDocumentVo = 0;
    CarryDocumentVo** carryDocumentVo = nullptr;
    char *contact = nullptr, *emailId = nullptr, *hasCompanyProfile = nullptr, *hasPositionProfile = nullptr,
         *id = nullptr, *mobilephone = nullptr, *noticeKind = nullptr, *officeTime = nullptr, *pcId = nullptr,
         *sendType = nullptr, *shortMsgId = nullptr, *station = nullptr, *telephone = nullptr,
         *templateId = nullptr;
};

struct ResumeStatusVo {
    char *applicantTime = nullptr, *description = nullptr, *hrId = nullptr, *hrName = nullptr,
         *positionName = nullptr, *recruitStatus = nullptr, *relId = nullptr;
};

struct SysRecommendResumeVo {
    char *endTime = nullptr, *eventId = nullptr, *positionName = nullptr, *relId = nullptr, *startTime = nullptr;
    int *theCount = nullptr, *total = nullptr;
    char* workLocation = nullptr;
};

struct AbilityModelVo {
    char *modelId = nullptr, *modelName = nullptr, *companyId = nullptr, *positionId = nullptr, *detail = nullptr;
};

struct UserInfoVo {
    char* name = nullptr;
};

struct FriendVo {
    char *accountId = nullptr, *accountType = nullptr, *desc = nullptr;
    xsd__base64Binary* hrHead = nullptr;
    char *jsHead = nullptr, *nickName = nullptr, *userId = nullptr;
};

struct ChatGroupVo {
    bool* approval = nullptr;
    char *groupName = nullptr, *id = nullptr, *logo = nullptr;
    int* maxusers = nullptr;
    int __sizemembers = 0;
    FriendVo** members = nullptr;
    int* nowusers = nullptr;
    char* owner = nullptr;
    bool* public_ = nullptr;
};

struct GroupNoticeVo {
    char *accountId = nullptr, *content = nullptr, *district = nullptr, *id = nullptr, *noticeTime = nullptr,
         *positionName = nullptr;
    int* recruitNum = nullptr;
    char* relId = nullptr;
    UserInfoVo* userInfoVo = nullptr;
};

struct RelatedUserInfoVo {
    char *accountValid = nullptr, *downloadResume = nullptr, *password = nullptr, *publishJobPosition = nullptr,
         *surplusJobPosition = nullptr, *surplusResume = nullptr;
    int* type = nullptr;
    char *user = nullptr, *username = nullptr;
};

struct ExceptionVo {
    int* errorCode = nullptr;
    char *hrId = nullptr, *id = nullptr, *macAddress = nullptr;
    int* type = nullptr;
    char* url = nullptr;
};

}  // namespace Pending
