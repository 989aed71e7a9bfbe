#pragma once
// The position service's conversions: positions and templates both ways,
// publishing results, topics, the searcher and condition of a template
// search, contact persons, welfare labels and interview notice templates.

#include "PositionServiceH.h"
#include "convert/CompanyConvert.h"
#include "convert/ConversionInstance.h"
#include "convert/PositionConvert.h"
#include "convert/SearcherConvert.h"

QK_TO_RECORD_INSTANCE(PositionService, convertPositionVoToRecord, PositionRecord, ns12__PositionVo)
QK_TO_REQUEST_INSTANCE(PositionService, convertRecordToPositionVo, PositionRecord, ns12__PositionVo)
QK_TO_RECORD_INSTANCE(PositionService, convertPosAndMsgVoToRecord, PosAndMsgRecord, ns8__PosAndMsgVo)
QK_TO_RECORD_INSTANCE(PositionService, convertTopicVoToRecord, TopicRecord, ns6__TopicVo)
QK_TO_REQUEST_INSTANCE(PositionService, convertRecordToSearcherVo, SearcherRecord, ns11__SearcherVo)
QK_TO_REQUEST_INSTANCE(PositionService, convertRecordToSearcherConditionVo, SearcherConditionRecord,
                       ns11__SearcherConditionVo)
QK_TO_RECORD_INSTANCE(PositionService, convertContactPersonVoToRecord, ContactPersonRecord, ns2__ContactPersonVo)
QK_TO_REQUEST_INSTANCE(PositionService, convertRecordToContactPersonVo, ContactPersonRecord, ns2__ContactPersonVo)
QK_TO_RECORD_INSTANCE(PositionService, convertLabelVoToRecord, LabelRecord, ns3__LabelVo)
QK_TO_REQUEST_INSTANCE(PositionService, convertRecordToLabelVo, LabelRecord, ns3__LabelVo)
QK_TO_RECORD_INSTANCE(PositionService, convertInterviewInformTemplateVoToRecord, InterviewInformTemplateRecord,
                      ns5__InterviewInformTemplateVo)
QK_TO_REQUEST_INSTANCE(PositionService, convertRecordToInterviewInformTemplateVo, InterviewInformTemplateRecord,
                       ns5__InterviewInformTemplateVo)
