#pragma once
// The applicant resume service's conversions: its resumes (with the resume
// parts and interview outcomes), positions, the searcher and conditions of
// its searches, interview and entry notices with their documents, batch
// results, friends' profiles and user information, applicant logs, resume
// states and imported files.

#include "ApplicantResumeServiceH.h"
#include "convert/ApplicantResumeConvert.h"
#include "convert/ConversionInstance.h"
#include "convert/NoticeConvert.h"
#include "convert/PositionConvert.h"
#include "convert/RecruitmentConvert.h"
#include "convert/SearcherConvert.h"
#include "convert/SocialConvert.h"
#include "convert/UserConvert.h"

QK_TO_RECORD_INSTANCE(ApplicantResumeService, convertInterviewMessageVoToRecord, InterviewMessageRecord,
                      ns13__InterviewMessageVo)
QK_TO_RECORD_INSTANCE(ApplicantResumeService, convertImportResumeRecordVoToRecord, ImportResumeResultRecord,
                      ns12__ImportResumeRecordVo)
QK_TO_RECORD_INSTANCE(ApplicantResumeService, convertPositionVoToRecord, PositionRecord, ns13__PositionVo)
QK_TO_REQUEST_INSTANCE(ApplicantResumeService, convertRecordToSearcherVo, SearcherRecord, ns12__SearcherVo)
QK_TO_REQUEST_INSTANCE(ApplicantResumeService, convertRecordToSearcherConditionVo, SearcherConditionRecord,
                       ns12__SearcherConditionVo)
QK_TO_REQUEST_INSTANCE(ApplicantResumeService, convertRecordToNoticeVo, NoticeRecord, ns5__NoticeVo)
QK_TO_REQUEST_INSTANCE(ApplicantResumeService, convertRecordToCarryDocumentVo, NoticeListItemRecord,
                       ns9__CarryDocumentVo)
QK_TO_RECORD_INSTANCE(ApplicantResumeService, convertExchangeResumeVoToRecord, ExchangeResumeRecord,
                      ns3__ExchangeResumeVo)
QK_TO_RECORD_INSTANCE(ApplicantResumeService, convertUserInfoVoToRecord, UserInfoRecord, ns3__UserInfoVo)
QK_TO_RECORD_INSTANCE(ApplicantResumeService, convertFriendInfoVoToRecord, FriendInfoRecord, ns8__FriendInfoVo)
QK_TO_RECORD_INSTANCE(ApplicantResumeService, convertApplicantLogVoToRecord, ApplicantLogRecord, ns13__ApplicantLogVo)
QK_TO_RECORD_INSTANCE(ApplicantResumeService, convertResumeStatusVoToRecord, ResumeStatusRecord, ns13__ResumeStatusVo)
