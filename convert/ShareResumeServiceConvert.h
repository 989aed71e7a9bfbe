#pragma once
// The resume sharing service's conversions: its HR resume (with the resume
// parts), the positions of friends' shares and the share messages.

#include "ShareResumeServiceH.h"
#include "convert/ConversionInstance.h"
#include "convert/PositionConvert.h"
#include "convert/ShareResumeConvert.h"
#include "convert/SocialConvert.h"

QK_TO_RECORD_INSTANCE(ShareResumeService, convertPositionVoToRecord, PositionRecord, ns16__PositionVo)
QK_TO_RECORD_INSTANCE(ShareResumeService, convertShareFriendResumeRecordVoToRecord, ShareFriendResumeRecord,
                      ns14__ShareFriendResumeRecordVo)
