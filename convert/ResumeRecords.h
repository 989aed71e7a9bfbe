#pragma once
// The client's own, service-independent form of a resume and its parts.
// Plain value types: every member owned, copied member by member. Texts hold
// UTF-8; texts filled from a value object are page-safe (see RecordText.h).

#include <string>
#include <vector>

struct JobSeekerRecord
{
    std::string birthday;
    std::string email;
    std::string gender = "1";
    double high = 0.0;
    std::string householdRegistrationIn;
    std::string id;
    std::string mobilePhone;
    std::string name;
    std::string nation;
    std::string politicalIdentity;
    std::string tmpDovraId;
    std::string displayCert;
    std::string displayHomepage;
    std::string nowAddress;
    std::string address;
    std::string homepage;
    std::string married;
    std::string certKind;
    std::string certNo;
    std::string postCode;
    std::string photoPath; // set only by the friend-profile fetch
};

struct EducationalExperienceRecord
{
    std::string education;
    std::string endDate;
    std::string id;
    std::string isOverseas;
    std::string professional;
    std::string professionalDesc;
    std::string resId;
    std::string schoolName;
    std::string startDate;
};

struct WorkExperienceRecord
{
    std::string companyName;
    std::string companyNature;
    std::string department;
    std::string endDate;
    std::string id;
    std::string isOverseas = "0";
    std::string mainResults;
    std::string ofIndustry;
    int positionKind = -1;
    std::string position;
    std::string positionDescription; // local only, never sent
    std::string provePeople;
    std::string reasonForLeaving;
    std::string reportTo;
    std::string resId;
    std::string scale;
    int industryKind = -1;
    std::string startDate;
    int sumOfSubordinate = 0;
    double monthlySalary = 0.0; // travels to and from services, not stored locally
    std::string isSecrecy = "0";
    std::string workDesc;
};

struct ProjectExperienceRecord
{
    std::string developTool;
    std::string endDate;
    std::string hardwareSetting;
    std::string id;
    std::string projectDesc;
    std::string projectName;
    std::string projectResponsibilities;
    std::string resId;
    std::string softSetting;
    std::string startDate;
};

struct TrainExperienceRecord
{
    std::string detailDesc;
    std::string endDate;
    std::string getCert;
    std::string id;
    std::string isShow = "0";
    std::string resId;
    std::string startDate;
    std::string trainingCourse;
    std::string trainingLocations;
    std::string trainingOrganization;
};

struct LanguageSkillRecord
{
    std::string id;
    std::string languageKind;
    std::string listeningSpeaking;
    std::string proficiency;
    std::string readingWriting;
    std::string resId;
};

struct SkillRecord
{
    std::string id;
    std::string proficiency;
    std::string resId;
    int skillKind = -1; // a skill converted without a kind holds 0
    std::string skillDesc;
    std::string skillName;
    int usedMonth = 0;
};

struct CertificateRecord
{
    std::string certDesc;
    std::string certKind;
    std::string certName;
    std::string getDate;
    std::string id;
    std::string resId;
    std::string score;
    std::string localPath; // file-server path of the certificate's picture
};

struct OtherRecord
{
    std::string content;
    std::string id;
    std::string isShow = "0";
    std::string resId;
    std::string topicKind;
};

struct AppendixRecord
{
    std::string appendixType;
    std::string author;
    std::string id;
    std::string owner;
    std::string ownerKey;
    std::string uploadTime;
    std::string url;
    std::string url_;
};

struct CommentResumeRecord
{
    std::string id;
    std::string hrId;
    std::string resId;
    std::string author;
    std::string commentTime;
    std::string content;
    std::string attitude;
    std::string languageAbility;
    std::string leadership;
    std::string problemSolvingAbility;
    std::string professionalKnowledge;
    std::string interest;
    std::string challenging;
    std::string responsibility;
    int score = 0;
};

struct NetCommentRecord
{
    std::string id;
    std::string sresId;
    std::string commentTime;
    std::string comment;
    std::string content;
    std::string author;
    std::string visibleFlag;
    std::string isTruth;
};

struct ExpectIndustryRecord
{
    std::string id;
    std::string resId;
    std::string expectIndustry;
    int industryKind = -1;
};

struct ExpectLocationsRecord
{
    std::string id;
    std::string resId;
    std::string expectLocations;
};

struct ExpectProfessionalRecord
{
    std::string id;
    std::string resId;
    std::string expectProfessional;
    int professionalKind = -1;
};

struct InterviewMessageRecord
{
    std::string eliminatedReason;
    std::string id;
    std::string interviewTime;
    std::string interviewedFlag;
    std::string pcId;
    std::string unInterviewReason;
};

// Fourteen texts; nothing fills the list, the resume display page only walks it.
struct ResumeHistoryRecord
{
    std::string text1, text2, text3, text4, text5, text6, text7;
    std::string text8, text9, text10, text11, text12, text13, text14;
};

struct ResumeRecord
{
    std::string annualBonus;
    std::vector<AppendixRecord> appendixVos;
    std::vector<AppendixRecord> resumeImages;
    std::string attentionFlag;
    std::string basicSalary;
    std::vector<CertificateRecord> certificates;
    std::string companyPhone;
    std::string countryOrRegion;
    std::string currency;
    std::string dutyTime;
    std::vector<EducationalExperienceRecord> educationalExperiences;
    EducationalExperienceRecord educationalExperienceVo;
    std::string filePath;
    std::string hasAppendix;
    std::string hasPhoto;
    std::string hopeIndustry;
    std::string hopeProfessional;
    std::string housePhone;
    std::string id; // also the file name of the resume's stored photo
    std::string jobStatus;
    std::string keyWord;
    std::string kind;
    std::vector<LanguageSkillRecord> languageSkills;
    std::string mobilePhone;
    std::vector<OtherRecord> others;
    std::string photoPath;
    std::vector<ProjectExperienceRecord> projectExperiences;
    std::string putInTime;
    int pushCount = 0;
    std::string pushDate;
    std::string importDate;
    std::string recruitmentStatus;
    std::string collectDate;
    std::string hrLastModifyTime;
    std::string lastModifyTime;
    std::string qq;
    std::string resumeLanguageKind;
    std::string resumeName;
    std::string resumeNo;
    std::string salaryExpectations;
    std::string selfEvaluation;
    std::vector<SkillRecord> skills;
    std::string sourceFrom;
    std::string stock;
    std::string subsidiesOrGrants;
    std::string tmpDovraId;
    std::vector<TrainExperienceRecord> trainExperiences;
    double weightGrade = 0.0;
    std::vector<WorkExperienceRecord> workExperiences;
    WorkExperienceRecord workExperienceVo;
    std::string workKind;
    std::string workLocations;
    std::string workLong;
    std::string yearSalary;
    std::string email;
    std::string affiliatedPeople;
    std::string tprId;
    std::string positionName;
    std::string completeness;
    JobSeekerRecord jobSeekerVo;
    int transmitNum = 0;
    std::string accountId;
    std::string createTime;
    std::string sresId;
    std::string isShareResume;
    std::string isShowContact;
    CommentResumeRecord commentResumeVo;
    std::vector<CommentResumeRecord> commentResumeVos;
    std::vector<NetCommentRecord> netCommentVos;
    std::vector<ExpectIndustryRecord> expectIndustrys;
    std::vector<ExpectLocationsRecord> expectLocations;
    std::vector<ExpectProfessionalRecord> expectProfessionals;
    std::vector<ResumeHistoryRecord> historyRecords;
    std::string pcId;
    std::string applicantResumeId; // the application id, from the applicant service's candidate search
    std::string positionId;        // the position a recommended resume is recommended for
    InterviewMessageRecord interviewMessageVo;
    std::string webFrom;
    std::string webResumeId;
    std::string suffix;
};
