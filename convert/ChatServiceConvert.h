#pragma once
// The chat service's conversions: users found by a search, friends and
// their profiles (with the profile's education, person and user
// information), chat groups and their position notices.

#include "ChatServiceH.h"
#include "convert/ConversionInstance.h"
#include "convert/PartConverters.h"
#include "convert/SocialConvert.h"
#include "convert/UserConvert.h"

QK_TO_RECORD_INSTANCE(ChatService, convertUserInfoVoToRecord, UserInfoRecord, ns2__UserInfoVo)
QK_TO_RECORD_INSTANCE(ChatService, convertUserVoToRecord, UserRecord, ns2__UserVo)
QK_TO_RECORD_INSTANCE(ChatService, convertFriendInfoVoToRecord, FriendInfoRecord, ns5__FriendInfoVo)
QK_TO_RECORD_INSTANCE(ChatService, convertEducationalExperienceVoToRecord, EducationalExperienceRecord,
                      ns4__EducationalExperienceVo)
QK_TO_RECORD_INSTANCE(ChatService, convertJobSeekerVoToRecord, JobSeekerRecord, ns4__JobSeekerVo)
QK_TO_RECORD_INSTANCE(ChatService, convertFriendVoToRecord, FriendRecord, ns3__FriendVo)
QK_TO_RECORD_INSTANCE(ChatService, convertChatGroupVoToRecord, ChatGroupRecord, ns3__ChatGroupVo)
QK_TO_RECORD_INSTANCE(ChatService, convertGroupNoticeVoToRecord, GroupNoticeRecord, ns3__GroupNoticeVo)
