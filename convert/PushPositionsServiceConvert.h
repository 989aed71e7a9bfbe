#pragma once
// The position push service's conversions: its HR resume (with the resume
// parts), system recommendations, positions both ways, the searcher and
// condition of a pushed-resume search, batch results, and the friends'
// profiles and user information of its recommendations.

#include "PushPositionsServiceH.h"
#include "convert/ConversionInstance.h"
#include "convert/NoticeConvert.h"
#include "convert/PartConverters.h"
#include "convert/PositionConvert.h"
#include "convert/PushPositionsResumeConvert.h"
#include "convert/SearcherConvert.h"
#include "convert/SocialConvert.h"
#include "convert/UserConvert.h"

QK_TO_RECORD_INSTANCE(PushPositionsService, convertSysRecommendResumeVoToRecord, SysRecommendResumeRecord,
                      ns12__SysRecommendResumeVo)
QK_TO_RECORD_INSTANCE(PushPositionsService, convertPositionVoToRecord, PositionRecord, ns12__PositionVo)
QK_TO_REQUEST_INSTANCE(PushPositionsService, convertRecordToPositionVo, PositionRecord, ns12__PositionVo)
QK_TO_REQUEST_INSTANCE(PushPositionsService, convertRecordToSearcherVo, SearcherRecord, ns11__SearcherVo)
QK_TO_REQUEST_INSTANCE(PushPositionsService, convertRecordToSearcherConditionVo, SearcherConditionRecord,
                       ns11__SearcherConditionVo)
QK_TO_RECORD_INSTANCE(PushPositionsService, convertExchangeResumeVoToRecord, ExchangeResumeRecord,
                      ns3__ExchangeResumeVo)
QK_TO_RECORD_INSTANCE(PushPositionsService, convertUserInfoVoToRecord, UserInfoRecord, ns3__UserInfoVo)
QK_TO_RECORD_INSTANCE(PushPositionsService, convertFriendInfoVoToRecord, FriendInfoRecord, ns8__FriendInfoVo)
