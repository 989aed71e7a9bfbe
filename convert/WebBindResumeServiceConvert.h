#pragma once
// The outside job-site binding service's conversions: its resume (with the
// resume parts and pictures), a position sent to the bound sites with its
// welfare labels and the publishing result, the conditions of a search on
// the sites, the account on a site and the binding's error entries.

#include "WebBindResumeServiceH.h"
#include "convert/CompanyConvert.h"
#include "convert/ConversionInstance.h"
#include "convert/PositionConvert.h"
#include "convert/SearcherConvert.h"
#include "convert/UserConvert.h"
#include "convert/WebBindResumeConvert.h"

QK_TO_REQUEST_INSTANCE(WebBindResumeService, convertRecordToPositionVo, PositionRecord, ns8__PositionVo)
QK_TO_REQUEST_INSTANCE(WebBindResumeService, convertRecordToLabelVo, LabelRecord, ns3__LabelVo)
QK_TO_RECORD_INSTANCE(WebBindResumeService, convertPositionVoToRecord, PositionRecord, ns8__PositionVo)
QK_TO_RECORD_INSTANCE(WebBindResumeService, convertLabelVoToRecord, LabelRecord, ns3__LabelVo)
QK_TO_RECORD_INSTANCE(WebBindResumeService, convertPosAndMsgVoToRecord, PosAndMsgRecord, ns5__PosAndMsgVo)
QK_TO_REQUEST_INSTANCE(WebBindResumeService, convertRecordToSearcherConditionVo, SearcherConditionRecord,
                       ns7__SearcherConditionVo)
QK_TO_RECORD_INSTANCE(WebBindResumeService, convertRelatedUserInfoVoToRecord, RelatedUserInfoRecord,
                      ns5__RelatedUserInfoVo)
QK_TO_RECORD_INSTANCE(WebBindResumeService, convertExceptionVoToRecord, MyExceptionRecord, ns5__ExceptionVo)
