#pragma once
// What steers resume searches, and the talent-pool folders.

#include <cstdint>
#include <string>
#include <vector>

// One cookie of an outside job-site login.
struct CookieRecord
{
    std::string name;
    std::string value;
    int type = 0;
};

struct SearcherConditionRecord
{
    SearcherConditionRecord() { reset(); }

    // Every criterion back to its neutral value; createByName, type, cookies
    // and macAdd are kept.
    void reset();

    int ageMax = -1; // -1: no bound on that side
    int ageMin = -1;
    std::string catalogId;
    std::string collectEndDate;
    std::string collectStartDate;
    std::string education = "0";
    std::string gender = "0";
    std::string hasComment = "0";
    std::string hopeIndustry;
    std::string hopeProfessional;
    std::string hopeSalary = "0";
    std::string hopeWorkCitys;
    std::string householdRegistrationIn;
    std::string hrId;
    std::string id;
    std::string isOverseas = "0";
    std::string keyWord;
    std::string languageKind = "0";
    std::string lastCompany;
    std::string nowAddress;
    std::string nowIndustry;
    std::string nowProfessional;
    std::string order;
    std::string orderBy;
    std::string position;
    std::string professional;
    std::string professionalName;
    std::string reseId;
    std::string searcherId;
    std::string searcherName;
    std::string resumeMark;
    std::string resumeNo;
    std::string name;
    std::string skillLevel = "0";
    std::string updateEndDate;
    std::string updateStartDate;
    short withHigher = 0; // 1 widens an education criterion to every higher one
    std::string workKind = "0";
    std::string createByName; // kept by reset()
    int workLongMax = -1;
    int workLongMin = -1;
    // Ready-made comma-separated list of quoted resume ids that the local
    // talent-pool search leaves out.
    std::string excludedResumeIds;
    std::string isContainChild = "1";
    std::string haveKey = "1";
    std::string type;                  // kept by reset()
    std::vector<CookieRecord> cookies; // kept by reset()
    std::string macAdd;                // kept by reset()
};

// A saved searcher: a named search condition of an HR user.
struct SearcherRecord
{
    std::string createTimeStart;
    std::string createTimeEnd;
    std::string createTime;
    std::string hrId;
    std::string id;
    std::string searcherName;
    SearcherConditionRecord searcherConditionVo;
};

// Paging state of one outside job site (or the local store) in a system search.
struct SitePageState
{
    int currentPage = 0;
    int currentRecordNum = 0;
    int pageCount = 0;
    int pageSize = 0;
    int totalCount = 0;
    int removeNum = 0;
    bool notStarted = true; // no paging state is sent while true
};
using WebPageParam = SitePageState;

// Paging state of one paged list.
struct SearcherQueryParam
{
    int pageNo = 0;    // 0 is taken as the first page
    int pageSize = 10; // -1 asks for every entry on one page
    int64_t totalCount = 0;
    int64_t totalPages = 0;
    SitePageState cjolVo;
    SitePageState zhaopinVo;
    SitePageState wyJobVo;
    SitePageState localVo;
};

// A folder of the talent pool or of the favourites.
struct TalentCatalogRecord
{
    std::string catalogName;
    std::string fatherCatalogId;
    std::string hrId;
    std::string id;
    std::string lastModifyTime;
    std::string lastModifyBy;
    std::string delFlag;
    std::string localPath; // folder watched for the automatic import; never stored locally
    char opFlag = 'U';     // 'D' deleted, 'U' changed, 'C' created
};

// The relation of one resume to one talent-pool folder.
struct TalentCatalogPoolRecord
{
    std::string irId;
    std::string resId;
    std::string tpId;
    std::string tcId;
    std::string id;
    std::string lastModifyTime;
    std::string lastModifyBy;
    std::string lastModifyByName;
    std::string createTime;
    std::string delFlag;
    char opFlag = 'U'; // 'D' marks a deleted relation
};

// A row of the local talent-pool table.
struct TalentPoolRecord
{
    std::string putInTime;
    std::string tcId;
    std::string tdId;
    std::string id;
};
