#include "convert/PositionRecords.h"
#include "convert/SearchRecords.h"

void PositionRecord::reset()
{
    candidateCount = -1;
    computerAbility.clear();
    contactPerson.clear();
    createTime.clear();
    effectiveDays = -1;
    deliverCount = -1;
    householdRegistrationIn.clear();
    hrId.clear();
    id.clear();
    importCount = -1;
    firstLanguage.clear();
    secondLanguage.clear();
    lastModifyTime.clear();
    position.clear();
    mobilePhone.clear();
    naturePosition = "0";
    noreadCount = -1;
    otherBenefits.clear();
    posId.clear();
    positionDesc.clear();
    positionKind.clear();
    positionName.clear();
    positionStatus.clear();
    professional.clear();
    pushCount = -1;
    recruitNum = -1;
    popularity = -1;
    requiredAge.clear();
    requiredEducation.clear();
    requiredGender = "0";
    resumeLanguage.clear();
    salaryRange.clear();
    telephone.clear();
    withHigher.clear();
    workExperience.clear();
    workLocations.clear();
    startDate.clear();
    endDate.clear();
    email.clear();
    injobCount = -1;
    completionRate = -1;
    recruitWeek = -1;
    planRecruitNums = -1;
    releasePositionNums = -1;
    applicantResumeNums = -1;
    interviewNums = -1;
    injobNums = -1;
    fristInterviewCount = 0;
    secondInterviewCount = 0;
    outInterviewCount = 0;
    keywords.clear();
    saveAction = 0;
    positionWelfares.clear();
}

void SearcherConditionRecord::reset()
{
    ageMax = -1;
    ageMin = -1;
    catalogId.clear();
    collectEndDate.clear();
    collectStartDate.clear();
    education = "0";
    gender = "0";
    hasComment = "0";
    hopeIndustry.clear();
    hopeProfessional.clear();
    hopeSalary = "0";
    hopeWorkCitys.clear();
    householdRegistrationIn.clear();
    hrId.clear();
    id.clear();
    isOverseas = "0";
    keyWord.clear();
    languageKind = "0";
    lastCompany.clear();
    nowAddress.clear();
    nowIndustry.clear();
    nowProfessional.clear();
    order.clear();
    orderBy.clear();
    position.clear();
    professional.clear();
    professionalName.clear();
    reseId.clear();
    searcherId.clear();
    searcherName.clear();
    resumeMark.clear();
    resumeNo.clear();
    name.clear();
    skillLevel = "0";
    updateEndDate.clear();
    updateStartDate.clear();
    withHigher = 0;
    workKind = "0";
    workLongMax = -1;
    workLongMin = -1;
    excludedResumeIds.clear();
    isContainChild = "1";
    haveKey = "1";
}
