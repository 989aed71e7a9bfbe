#pragma once
// The interview message service's conversion: an interview outcome sent.

#include "InterviewMessageServiceH.h"
#include "convert/ConversionInstance.h"
#include "convert/RecruitmentConvert.h"

QK_TO_REQUEST_INSTANCE(InterviewMessageService, convertRecordToInterviewMessageVo, InterviewMessageRecord,
                       ns2__InterviewMessageVo)
