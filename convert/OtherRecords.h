#pragma once
// Notices, imports, applicant status and the remaining records.

#include <QMap>
#include <QString>
#include <string>
#include <vector>

#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/SocialRecords.h"

// One item of the things to bring that an entry notice lists.
struct NoticeListItemRecord
{
    std::string doucments; // document-kind code "1" to "4"
    std::string healthProof;
    std::string id;
    std::string notId;
    std::string photo;
    int photoNum = 0; // the notice pages start their items at -1
};

// An interview or entry notice to send.
struct NoticeRecord
{
    std::string address;
    std::vector<NoticeListItemRecord> carryDocumentVo;
    std::string pcId;
    std::string emailId;
    std::string hasCompanyProfile;
    std::string id;
    std::string noticeKind;
    std::string officeTime;
    std::string sendType;
    std::string shortMsgId;
    std::string telephone;
    std::string hasPositionProfile;
    std::string station;
    std::string templateId;
    std::string contact;
    std::string mobilephone;
};

// One entry of the interview lists.
struct InterviewResumeRecord
{
    InterviewMessageRecord interviewMessageVo;
    ResumeRecord resumeVo;
    PositionRecord positionVo;
};

// A talent-pool resume for which a newer version exists.
struct UpdatableResumeRecord
{
    ResumeRecord needUpdateResumeVo; // the resume held now
    ResumeRecord canUpdateResumeVo;  // the newer version
    std::string tprId;
    std::string id;
};

// The result for one imported resume file.
struct ImportResumeResultRecord
{
    std::string fileName;
    bool importState = false;
    std::string resumeId;
    ResumeRecord resumeVo;
    std::string fileSize;
    std::string description;
    std::string importTime; // "yyyy-MM-dd hh:mm:ss", set by the import calls
    std::string sourceFrom;
    std::string tprId;
    std::string irId; // the import it came with, where a run made several
};

// The answer to a resume-file import.
struct ImportJobRecord
{
    int count = 0;
    int currentImportNum = 0;
    int failNum = 0;
    int successNum = 0;
    int maxImportNum = 0;
    bool flag = false;
    int repeatCount = 0;
    int length = 0;
    std::string irId;
    std::vector<ImportResumeResultRecord> resumeRecordVos;
};
using ImportResumeBatchRecord = ImportJobRecord;

// A file whose import failed.
struct ImportFailureRecord
{
    std::string hrId;
    std::string sourceFrom;
    std::string importTime;
    std::string file;
    std::string localFile;
    std::string reason;
    double fileSize = 0.0; // KiB
    bool importState = false;
    std::string stateText;
};

// A row of the local table "HR_Import_Record".
struct ImportRecord
{
    std::string importTime;
    std::string importNum;
    std::string hrId;
    std::string id;
};

struct ResumeStatusRecord
{
    std::string relId;
    std::string hrId;
    std::string positionName;
    std::string recruitStatus;
    std::string applicantTime;
    std::string hrName;
    std::string description;
};

// One entry of an applicant's history.
struct ApplicantLogRecord
{
    std::string arId;
    std::string candidateFlag;
    std::string description;
    std::string applicantStatus;
    std::string createTime;
    std::string operator_;
    std::string position;
};

// The answer for one resume of a batch operation; status "成功" is success.
struct ExchangeResumeRecord
{
    std::string resId;
    std::string status;
    std::string failureCause;
};

struct TransactionDetailRecord
{
    std::string id;
    std::string hrId;
    std::string tradeTime;
    double changeCredits = 0.0;
    std::string tradeWay;
    std::string remark;
};

struct SysRecommendResumeRecord
{
    std::string relId;
    std::string positionName;
    std::string workLocation;
    std::string startTime;
    std::string endTime;
    int total = 0;
    int theCount = 0;
    std::string eventId;
};

struct AbilityModelRecord
{
    std::string modelId;
    std::string modelName;
    std::string companyId;
    std::string positionId;
    std::string detail;
};

// The HR user's account on a bound outside job site.
struct RelatedUserInfoRecord
{
    std::string accountValid;
    std::string downloadResume;
    std::string password;
    std::string publishJobPosition;
    std::string surplusJobPosition;
    std::string surplusResume;
    int type = 0;
    std::string user;
    std::string username;
};

// An error entry of the outside-site binding.
struct MyExceptionRecord
{
    int errorCode = 0;
    std::string hrId;
    std::string id;
    std::string macAddress;
    int type = 0; // site: 1 cjol, 2 zhaopin, 3 51job
    std::string url;
};
using WebRelatedSiteRecord = MyExceptionRecord;

struct CjolPosFolderRecord
{
    std::string code;
    std::string name;
};

struct CjolDepartmentRecord
{
    std::string code;
    std::string name;
    std::vector<CjolPosFolderRecord> cjolPosFolderVos;
};

// The error answer of the registration and of the user save.
struct SoapExceptionRecord
{
    std::string uri;
    std::string errorMessage;
    std::string errorNumber; // "0" means success
    std::string errorSource;
    std::string errorType;
};
using UserFormRecord = SoapExceptionRecord;

// A row of the local table "TempData".
struct TempDataRecord
{
    std::string type;
    std::string key;
    std::string value;
    std::string createtime;
    std::string delFlag;
};

// A friend with the positions he shares and their resumes.
struct ShareRecordPageState
{
    std::string accountId;
    std::string comId;
    std::string comName;
    std::string nikeName;
    std::string photo; // local path of the stored picture
    int shareCount = 0;
    int relCount = 0;
    int relTotal = 0;
    std::vector<RecommendFriendsAndPositionRecord> positionAndResumesVos;
};
using FriendsPositionRecord = ShareRecordPageState;

// One group of a statistic.
struct StatItemRecord
{
    int value1 = 0;
    int count = 0;
    int value2 = 0;
    std::string name;
};
using StatsItemRecord = StatItemRecord;

// Item lists of the view registry.
struct UiItem
{
    QString key;
    QMap<QString, QString> values;
};

struct UiItemList
{
    QString name;
    std::vector<UiItem> items;
};

// Owns an array of generated value objects built for one request; the
// request's array field points at `array` for the duration of the call.
template <class T>
class SoapVoArray
{
public:
    SoapVoArray() = default;
    explicit SoapVoArray(int n) : count(n > 0 ? n : 0), array(count ? new T*[count]() : nullptr) {}
    ~SoapVoArray() { clear(); }
    SoapVoArray(const SoapVoArray&) = delete;
    SoapVoArray& operator=(const SoapVoArray&) = delete;

    void clear()
    {
        if (array) {
            for (int i = 0; i < count; ++i) {
                delete array[i];
                array[i] = nullptr;
            }
            delete[] array;
        }
        array = nullptr;
        count = 0;
    }

    int count = 0;
    T** array = nullptr;
};

// One step of an entry record's history (local table of entry records).
struct InauguralHistoryRecord
{
    std::string id;
    std::string groupName;
    std::string positionName;
    std::string hrId;
    std::string resId;
    std::string inauguralStatus;
    std::string inauguralTime;
    std::string leaveOfficeTime;
    std::string purchaser;
};
