#pragma once
// The recruitment road: interview and entry notices with the documents to
// bring, interview outcomes sent back, an applicant's history, the
// positions a resume applied to, and the company's assessment models.

#include "convert/OtherRecords.h"
#include "convert/RecordText.h"
#include "convert/SendText.h"

// The documents list (carryDocumentVo) is built by the call function.
template <class Vo>
bool convertRecordToNoticeVo(NoticeRecord& r, Vo* vo)
{
    vo->address = toRequestText(r.address);
    vo->pcId = toRequestText(r.pcId);
    vo->emailId = toRequestText(r.emailId);
    vo->hasCompanyProfile = toRequestText(r.hasCompanyProfile);
    vo->id = toRequestText(r.id);
    vo->noticeKind = toRequestText(r.noticeKind);
    vo->officeTime = toRequestText(r.officeTime);
    vo->sendType = toRequestText(r.sendType);
    vo->shortMsgId = toRequestText(r.shortMsgId);
    vo->telephone = toRequestText(r.telephone);
    vo->hasPositionProfile = toRequestText(r.hasPositionProfile);
    vo->station = toRequestText(r.station);
    vo->templateId = toRequestText(r.templateId);
    vo->contact = toRequestText(r.contact);
    vo->mobilephone = toRequestText(r.mobilephone);
    return true;
}

template <class Vo>
bool convertRecordToCarryDocumentVo(NoticeListItemRecord& r, Vo* vo)
{
    vo->doucments = toRequestText(r.doucments);
    vo->healthProof = toRequestText(r.healthProof);
    vo->id = toRequestText(r.id);
    vo->notId = toRequestText(r.notId);
    vo->photo = toRequestText(r.photo);
    vo->photoNum = &r.photoNum;
    return true;
}

template <class Vo>
bool convertRecordToInterviewMessageVo(InterviewMessageRecord& r, Vo* vo)
{
    vo->eliminatedReason = toRequestText(r.eliminatedReason);
    vo->id = toRequestText(r.id);
    vo->interviewTime = toRequestText(r.interviewTime);
    vo->interviewedFlag = toRequestText(r.interviewedFlag);
    vo->pcId = toRequestText(r.pcId);
    vo->unInterviewReason = toRequestText(r.unInterviewReason);
    return true;
}

// The position of an entry is the calling service's to fill (the talent
// pool fills it, the applicant service leaves it empty).
template <class Vo>
bool convertApplicantLogVoToRecord(ApplicantLogRecord& r, const Vo* vo)
{
    r.arId = toRecordText(vo->arId);
    r.candidateFlag = toRecordText(vo->candidateFlag);
    r.description = toRecordText(vo->description);
    r.applicantStatus = toRecordText(vo->applicantStatus);
    r.createTime = toRecordText(vo->createTime);
    r.operator_ = toRecordText(vo->operator_);
    return true;
}

template <class Vo>
bool convertResumeStatusVoToRecord(ResumeStatusRecord& r, const Vo* vo)
{
    r.relId = toRecordText(vo->relId);
    r.hrId = toRecordText(vo->hrId);
    r.positionName = toRecordText(vo->positionName);
    r.recruitStatus = toRecordText(vo->recruitStatus);
    r.applicantTime = toRecordText(vo->applicantTime);
    r.hrName = toRecordText(vo->hrName);
    r.description = toRecordText(vo->description);
    return true;
}

template <class Vo>
bool convertAbilityModelVoToRecord(AbilityModelRecord& r, const Vo* vo)
{
    r.modelId = toRecordText(vo->modelId);
    r.modelName = toRecordText(vo->modelName);
    r.companyId = toRecordText(vo->companyId);
    r.positionId = toRecordText(vo->positionId);
    r.detail = toRecordText(vo->detail);
    return true;
}
