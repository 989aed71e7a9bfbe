#pragma once
// Job openings and the small records that travel with them.

#include <string>
#include <vector>

// A welfare tag of a position or of a company.
struct LabelRecord
{
    std::string createType;
    std::string delFlag;
    std::string detail;
    std::string id;
    std::string isSelected;
    std::string name;
    std::string type;
};

struct PositionRecord
{
    PositionRecord() { reset(); }

    // Back to the defaults, except the outside-site identifiers and the local
    // path, which survive the add-position page's resets.
    void reset();

    int candidateCount = -1;
    std::string computerAbility;
    std::string contactPerson;
    std::string createTime;
    int effectiveDays = -1;
    int deliverCount = -1;
    std::string householdRegistrationIn;
    std::string hrId;
    std::string id;
    int importCount = -1;
    std::string firstLanguage;
    std::string secondLanguage;
    std::string lastModifyTime;
    std::string position;
    std::string mobilePhone;
    std::string naturePosition = "0";
    int noreadCount = -1;
    std::string otherBenefits;
    std::string posId;
    std::string positionDesc;
    std::string positionKind;
    std::string positionName;
    std::string positionStatus;
    std::string professional;
    int pushCount = -1;
    int recruitNum = -1;
    int popularity = -1;
    std::string requiredAge;
    std::string requiredEducation;
    std::string requiredGender = "0";
    std::string resumeLanguage;
    std::string salaryRange;
    std::string telephone;
    std::string withHigher;
    std::string workExperience;
    std::string workLocations;
    std::string startDate;
    std::string endDate;
    std::string email;
    int injobCount = -1;
    int completionRate = -1;
    int recruitWeek = -1;
    int planRecruitNums = -1;
    int releasePositionNums = -1;
    int applicantResumeNums = -1;
    int interviewNums = -1;
    int injobNums = -1;
    int fristInterviewCount = 0;
    int secondInterviewCount = 0;
    int outInterviewCount = 0;
    std::string keywords;
    // 0 release, 1 save release, 2 preview, 3 save as template; never sent
    int saveAction = 0;
    std::vector<LabelRecord> positionWelfares;
    // Kept by reset():
    std::string localPath;
    std::string wyJobPosId;
    std::string zhaoPinPosId;
    std::string cjolPosId;
    std::string cjolDepartmentId;
    std::string cjolFolderId;
    std::string cjolFolderName;
};

// The result of publishing one opening to one outside job site.
struct PosAndMsgRecord
{
    std::string errorCode;
    std::string errorMessage;
    std::string posId;
    int type = 0;
    std::string webPosId;
};

struct ContactPersonRecord
{
    std::string id;
    std::string hrId;
    std::string name;
    std::string gender;
    std::string mobile;
    std::string telephone;
    std::string email;
    std::string qq;
    std::string msn;
    std::string address;
};

struct InterviewInformTemplateRecord
{
    std::string id;
    std::string name;
    std::string content;
    std::string hrId;
    std::string type;
};
