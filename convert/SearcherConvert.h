#pragma once
// Saved searchers and search conditions, both directions. A request's
// searcher and its condition are built separately; the call function links
// the condition object into the searcher.

#include "convert/ConvertFields.h"
#include "convert/SearchRecords.h"

// The condition texts both directions move; then those only sent (sort
// order, the searcher's own ids and the two "1" switches).
// clang-format off
#define QK_CONDITION_TEXTS(X)                                                                               \
    X(catalogId) X(collectEndDate) X(collectStartDate) X(education) X(gender) X(hasComment) X(hopeIndustry) \
    X(hopeProfessional) X(hopeSalary) X(hopeWorkCitys) X(householdRegistrationIn) X(hrId) X(id)            \
    X(isOverseas) X(keyWord) X(languageKind) X(lastCompany) X(name) X(nowAddress) X(nowIndustry)           \
    X(nowProfessional) X(position) X(professional) X(professionalName) X(reseId) X(resumeMark) X(resumeNo)  \
    X(skillLevel) X(updateEndDate) X(updateStartDate) X(workKind)
#define QK_CONDITION_SENT_TEXTS(X) X(order) X(orderBy) X(searcherId) X(searcherName) X(isContainChild) X(haveKey)
// clang-format on

// Cookies, hrIds, importDate, jobStauts, macAdd and type are not sent. The
// open bounds (-1) and withHigher are always sent.
template <class Vo>
bool convertRecordToSearcherConditionVo(SearcherConditionRecord& r, Vo* vo)
{
    QK_CONDITION_TEXTS(QK_TEXT_TO_REQUEST)
    QK_CONDITION_SENT_TEXTS(QK_TEXT_TO_REQUEST)
    vo->ageMax = &r.ageMax;
    vo->ageMin = &r.ageMin;
    vo->workLongMax = &r.workLongMax;
    vo->workLongMin = &r.workLongMin;
    vo->withHigher = &r.withHigher;
    return true;
}

// An absent bound is open (-1).
template <class Vo>
bool convertSearcherConditionVoToRecord(SearcherConditionRecord& r, const Vo* vo)
{
    QK_CONDITION_TEXTS(QK_TEXT_TO_RECORD)
    r.ageMax = toRecordInt(vo->ageMax, -1);
    r.ageMin = toRecordInt(vo->ageMin, -1);
    r.workLongMax = toRecordInt(vo->workLongMax, -1);
    r.workLongMin = toRecordInt(vo->workLongMin, -1);
    r.withHigher = toRecordShort(vo->withHigher);
    return true;
}

#undef QK_CONDITION_TEXTS
#undef QK_CONDITION_SENT_TEXTS

// searcherConditionVo is left for the call function to link.
template <class Vo>
bool convertRecordToSearcherVo(SearcherRecord& r, Vo* vo)
{
    vo->createTime = toRequestText(r.createTime);
    vo->createTimeEnd = toRequestText(r.createTimeEnd);
    vo->createTimeStart = toRequestText(r.createTimeStart);
    vo->hrId = toRequestText(r.hrId);
    vo->id = toRequestText(r.id);
    vo->searcherName = toRequestText(r.searcherName);
    return true;
}

// hrId is not read; an absent condition leaves the record's as it was.
template <class Vo>
bool convertSearcherVoToRecord(SearcherRecord& r, const Vo* vo)
{
    r.createTime = toRecordText(vo->createTime);
    r.createTimeEnd = toRecordText(vo->createTimeEnd);
    r.createTimeStart = toRecordText(vo->createTimeStart);
    r.id = toRecordText(vo->id);
    r.searcherName = toRecordText(vo->searcherName);
    if (vo->searcherConditionVo)
        convertSearcherConditionVoToRecord(r.searcherConditionVo, vo->searcherConditionVo);
    return true;
}
