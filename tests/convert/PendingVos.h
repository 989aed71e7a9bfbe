#pragma once
// Hand-made value objects shaped like the generated classes (texts char*,
// optional values as pointers, lists as __size<name> plus entry pointers)
// for the types whose services have no generated binding yet. A test moves
// to the generated class as soon as its service's binding is built.

namespace Pending {

struct xsd__base64Binary
{
    unsigned char* __ptr = nullptr;
    int __size = 0;
};

struct CarryDocumentVo
{
    char *doucments = nullptr, *healthProof = nullptr, *id = nullptr, *notId = nullptr, *photo = nullptr;
    int* photoNum = nullptr;
};

struct NoticeVo
{
    char* address = nullptr;
    int __sizecarryDocumentVo = 0;
    CarryDocumentVo** carryDocumentVo = nullptr;
    char *contact = nullptr, *emailId = nullptr, *hasCompanyProfile = nullptr, *hasPositionProfile = nullptr,
         *id = nullptr, *mobilephone = nullptr, *noticeKind = nullptr, *officeTime = nullptr, *pcId = nullptr,
         *sendType = nullptr, *shortMsgId = nullptr, *station = nullptr, *telephone = nullptr, *templateId = nullptr;
};

struct ResumeStatusVo
{
    char *applicantTime = nullptr, *description = nullptr, *hrId = nullptr, *hrName = nullptr, *positionName = nullptr,
         *recruitStatus = nullptr, *relId = nullptr;
};

struct SysRecommendResumeVo
{
    char *endTime = nullptr, *eventId = nullptr, *positionName = nullptr, *relId = nullptr, *startTime = nullptr;
    int *theCount = nullptr, *total = nullptr;
    char* workLocation = nullptr;
};

struct UserInfoVo
{
    char* name = nullptr;
};

struct FriendVo
{
    char *accountId = nullptr, *accountType = nullptr, *desc = nullptr;
    xsd__base64Binary* hrHead = nullptr;
    char *jsHead = nullptr, *nickName = nullptr, *userId = nullptr;
};

struct ChatGroupVo
{
    bool* approval = nullptr;
    char *groupName = nullptr, *id = nullptr, *logo = nullptr;
    int* maxusers = nullptr;
    int __sizemembers = 0;
    FriendVo** members = nullptr;
    int* nowusers = nullptr;
    char* owner = nullptr;
    bool* public_ = nullptr;
};

struct GroupNoticeVo
{
    char *accountId = nullptr, *content = nullptr, *district = nullptr, *id = nullptr, *noticeTime = nullptr,
         *positionName = nullptr;
    int* recruitNum = nullptr;
    char* relId = nullptr;
    UserInfoVo* userInfoVo = nullptr;
};

struct RelatedUserInfoVo
{
    char *accountValid = nullptr, *downloadResume = nullptr, *password = nullptr, *publishJobPosition = nullptr,
         *surplusJobPosition = nullptr, *surplusResume = nullptr;
    int* type = nullptr;
    char *user = nullptr, *username = nullptr;
};

struct ExceptionVo
{
    int* errorCode = nullptr;
    char *hrId = nullptr, *id = nullptr, *macAddress = nullptr;
    int* type = nullptr;
    char* url = nullptr;
};

} // namespace Pending
