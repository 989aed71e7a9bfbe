#pragma once
// Positions both ways, the results of publishing a position to outside
// job sites, the forum topics of a position, and the interview notice
// templates both ways. The welfare labels of a position are moved by the
// call layer (CompanyConvert.h), never by these.

#include "convert/ConvertFields.h"
#include "convert/PositionRecords.h"
#include "convert/SocialRecords.h"

// The texts both directions move, and the numbers: those that are -1 when
// absent, then those that are 0 when absent.
// clang-format off
#define QK_POSITION_TEXTS(X)                                                                             \
    X(posId) X(id) X(computerAbility) X(contactPerson) X(createTime) X(householdRegistrationIn)           \
    X(firstLanguage) X(secondLanguage) X(mobilePhone) X(naturePosition) X(otherBenefits) X(positionDesc)  \
    X(positionKind) X(position) X(positionName) X(positionStatus) X(professional) X(requiredAge)          \
    X(requiredEducation) X(requiredGender) X(resumeLanguage) X(salaryRange) X(hrId) X(telephone)         \
    X(withHigher) X(workExperience) X(workLocations) X(startDate) X(endDate) X(email) X(keywords)         \
    X(localPath) X(wyJobPosId) X(zhaoPinPosId) X(cjolPosId) X(cjolDepartmentId) X(cjolFolderId)          \
    X(cjolFolderName)
#define QK_POSITION_COUNTS(X)                                                                            \
    X(effectiveDays) X(candidateCount) X(deliverCount) X(importCount) X(noreadCount) X(pushCount)         \
    X(recruitNum) X(popularity) X(injobCount) X(completionRate) X(recruitWeek) X(planRecruitNums)         \
    X(releasePositionNums) X(applicantResumeNums) X(interviewNums)
#define QK_POSITION_TALLIES(X) X(injobNums) X(fristInterviewCount) X(secondInterviewCount) X(outInterviewCount)
// clang-format on

#define QK_COUNT_TO_RECORD(field) r.field = toRecordInt(vo->field, -1);
#define QK_TALLY_TO_RECORD(field) r.field = toRecordInt(vo->field);
#define QK_NUMBER_TO_REQUEST(field) vo->field = &r.field;

// A position without a modification time takes its creation time. The
// welfare list, the save action, releaseDate and sourceFrom are not moved.
template <class Vo>
bool convertPositionVoToRecord(PositionRecord& r, const Vo* vo)
{
    QK_POSITION_TEXTS(QK_TEXT_TO_RECORD)
    r.lastModifyTime = toRecordText(vo->lastModifyTime);
    QK_POSITION_COUNTS(QK_COUNT_TO_RECORD)
    QK_POSITION_TALLIES(QK_TALLY_TO_RECORD)
    if (r.lastModifyTime.empty())
        r.lastModifyTime = r.createTime;
    return true;
}

// Every number is sent, -1 included; lastModifyTime, releaseDate,
// sourceFrom and the welfare list are not.
template <class Vo>
bool convertRecordToPositionVo(PositionRecord& r, Vo* vo)
{
    QK_POSITION_TEXTS(QK_TEXT_TO_REQUEST)
    QK_POSITION_COUNTS(QK_NUMBER_TO_REQUEST)
    QK_POSITION_TALLIES(QK_NUMBER_TO_REQUEST)
    return true;
}

#undef QK_POSITION_TEXTS
#undef QK_POSITION_COUNTS
#undef QK_POSITION_TALLIES
#undef QK_COUNT_TO_RECORD
#undef QK_TALLY_TO_RECORD
#undef QK_NUMBER_TO_REQUEST

template <class Vo>
bool convertPosAndMsgVoToRecord(PosAndMsgRecord& r, const Vo* vo)
{
    r.errorCode = toRecordText(vo->errorCode);
    r.errorMessage = toRecordText(vo->errorMessage);
    r.posId = toRecordText(vo->posId);
    r.type = toRecordInt(vo->type);
    r.webPosId = toRecordText(vo->webPosId);
    return true;
}

template <class Vo>
bool convertTopicVoToRecord(TopicRecord& r, const Vo* vo)
{
    r.lastPostName = toRecordText(vo->lastPostName);
    r.lastPostTime = toRecordText(vo->lastPostTime);
    r.topicId = toRecordText(vo->topicId);
    r.topicTitle = toRecordText(vo->topicTitle);
    r.postNums = toRecordInt(vo->postNums);
    r.viewNums = toRecordInt(vo->viewNums);
    return true;
}

template <class Vo>
bool convertInterviewInformTemplateVoToRecord(InterviewInformTemplateRecord& r, const Vo* vo)
{
    r.id = toRecordText(vo->id);
    r.name = toRecordText(vo->name);
    r.content = toRecordText(vo->content);
    r.hrId = toRecordText(vo->hrId);
    r.type = toRecordText(vo->type);
    return true;
}

template <class Vo>
bool convertRecordToInterviewInformTemplateVo(InterviewInformTemplateRecord& r, Vo* vo)
{
    vo->id = toRequestText(r.id);
    vo->name = toRequestText(r.name);
    vo->content = toRequestText(r.content);
    vo->hrId = toRequestText(r.hrId);
    vo->type = toRequestText(r.type);
    return true;
}
