#pragma once
// The resume sharing service's conversions: its HR resume (with the resume
// parts), share messages and the positions of a friend.

#include "ShareResumeServiceH.h"
#include "convert/ConversionInstance.h"
#include "convert/PositionConvert.h"
#include "convert/ShareResumeConvert.h"
#include "convert/SocialConvert.h"

QK_TO_RECORD_INSTANCE(ShareResumeService, convertShareFriendResumeRecordVoToRecord, ShareFriendResumeRecord,
                      ns14__ShareFriendResumeRecordVo)
QK_TO_RECORD_INSTANCE(ShareResumeService, convertPositionVoToRecord, PositionRecord, ns16__PositionVo)
