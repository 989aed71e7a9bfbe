#pragma once
// Who is logged in and from where.

#include <QString>
#include <string>
#include <vector>

#include "convert/PositionRecords.h"

struct UserInfoRecord
{
    std::string id;
    std::string name;
    std::string birthday;
    std::string gender = "1";
    std::string idCard;
    std::string mobilePhone;
    std::string telephone;
    std::string graduated;
    std::string professional;
    std::string email;
    std::string address;
    std::string nowAddress;
    std::string postCode;
    std::string photo; // local path of the head picture, never picture data
    int workLong = 0;
    double credits = 0.0;
    std::string nickname;
    std::string accountName;
    std::string companyName;
    std::string invitationStatus;
    std::string accountId;
    std::string userType;
};

struct UserRecord
{
    std::string id;
    std::string companyId; // the newest take-office record of the HR user
    std::string accountType;
    std::string grade;
    std::string nickname;
    std::string accountName;
    std::string referenceId;
    std::string password;
    double balance = 0.0;
    std::string lastLoginTime;
    int viewNumber = 0;
    std::string userId;
    std::string adNo;
    bool enabled = false;
    std::string activated;
    std::string email;
    UserInfoRecord userInfoVo;
    std::string registerTime;
    // The id under which the user's talent-pool data is kept: the user's own
    // HR id, or the group administrator's for a group member.
    std::string dataOwnerId;
    // The chat server's credential the platform issued with this login
    // (the answer's token); held for the run only: never stored or logged.
    std::string chatToken;
    // The file server's secret for this login's own upload folders (the
    // answer's auth; its account name is the user id); held for the run
    // only: never stored or logged.
    std::string uploadSecret;
};

struct CompanyRecord
{
    std::string id;
    std::string ofIndustry;
    std::string industryKind;
    std::string companyProperty = "1";
    std::string companyScale = "1";
    std::string companyName;
    std::string companyProfile;
    std::string homepage;
    std::string companyTelephone;
    std::string address;
    std::string postCode;
    std::string linkman;
    std::string ofMobilePhone;
    std::string ofTelephone;
    std::string ofEmail;
    std::string authentication;
    std::string companyMap;
    std::string companyLogo;
    std::string businessLic;
    std::vector<LabelRecord> companyWelfares;
};

// This installation of the client.
struct ClientInfoRecord
{
    std::string id;
    std::string ipNo;
    std::string physicalIp;
    std::string os; // not sent
    std::string setupTime;
    std::string version;
};

struct ExcangeResumeParameterRecord
{
    std::string cliId;
    std::string hrId;
    std::string relId;
    std::string resId;
    std::string tcId;
    std::string posFolder;
    std::string resumeFolder;
    std::string webFrom;
    std::string webResumeId;
};

// One item of a batch operation of the data center.
struct OptResultItem
{
    bool success = false;
    QString name;
    QString message;
};
