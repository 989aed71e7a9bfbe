#pragma once
// The outside job-site binding service's conversions: the resumes found on
// the bound sites, a bound site account's state, the exception entry, the
// position sent to a site with its welfare labels and the outcome, and the
// search condition of a site search.

#include "WebBindResumeServiceH.h"
#include "convert/CompanyConvert.h"
#include "convert/ConversionInstance.h"
#include "convert/PositionConvert.h"
#include "convert/SearcherConvert.h"
#include "convert/UserConvert.h"
#include "convert/WebBindResumeConvert.h"

QK_TO_RECORD_INSTANCE(WebBindResumeService, convertRelatedUserInfoVoToRecord, RelatedUserInfoRecord,
                      ns5__RelatedUserInfoVo)
QK_TO_RECORD_INSTANCE(WebBindResumeService, convertExceptionVoToRecord, MyExceptionRecord, ns5__ExceptionVo)
QK_TO_REQUEST_INSTANCE(WebBindResumeService, convertRecordToPositionVo, PositionRecord, ns8__PositionVo)
QK_TO_REQUEST_INSTANCE(WebBindResumeService, convertRecordToLabelVo, LabelRecord, ns3__LabelVo)
QK_TO_RECORD_INSTANCE(WebBindResumeService, convertPosAndMsgVoToRecord, PosAndMsgRecord, ns5__PosAndMsgVo)
QK_TO_REQUEST_INSTANCE(WebBindResumeService, convertRecordToSearcherConditionVo, SearcherConditionRecord,
                       ns7__SearcherConditionVo)
