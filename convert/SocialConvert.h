#pragma once
// Friends and their profiles, chat groups, group position notices and
// resume-sharing messages. Nested value objects and picture bytes are never
// read here: the call functions fill the embedded records and the local
// picture paths after the conversion.

#include "convert/RecordText.h"
#include "convert/SocialRecords.h"

// The embedded education, job seeker and user information are left alone.
template <class Vo>
bool convertFriendInfoVoToRecord(FriendInfoRecord& r, const Vo* vo)
{
    r.accountId = toRecordText(vo->accountId);
    r.comId = toRecordText(vo->comId);
    r.comName = toRecordText(vo->comName);
    r.nature = toRecordText(vo->nature);
    r.scale = toRecordText(vo->scale);
    r.companyAddress = toRecordText(vo->companyAddress);
    r.industry = toRecordText(vo->industry);
    r.nickName = toRecordText(vo->nickName);
    r.worklong = toRecordText(vo->worklong);
    r.position = toRecordText(vo->position);
    r.resId = toRecordText(vo->resId);
    r.companyLogo = toRecordPathText(vo->companyLogo);
    r.isFriend = toRecordBool(vo->isFriend);
    return true;
}

// The member list is not read; every number is written (0 when absent).
template <class Vo>
bool convertChatGroupVoToRecord(ChatGroupRecord& r, const Vo* vo)
{
    r.approval = toRecordBool(vo->approval);
    r.groupName = toRecordText(vo->groupName);
    r.id = toRecordText(vo->id);
    r.maxusers = toRecordInt(vo->maxusers);
    r.nowusers = toRecordInt(vo->nowusers);
    r.owner = toRecordText(vo->owner);
    r.logo = toRecordPathText(vo->logo);
    r.public_ = toRecordBool(vo->public_);
    return true;
}

// The sender's user information is left alone.
template <class Vo>
bool convertGroupNoticeVoToRecord(GroupNoticeRecord& r, const Vo* vo)
{
    r.content = toRecordText(vo->content);
    r.district = toRecordText(vo->district);
    r.id = toRecordText(vo->id);
    r.noticeTime = toRecordText(vo->noticeTime);
    r.positionName = toRecordText(vo->positionName);
    r.accountId = toRecordText(vo->accountId);
    r.recruitNum = toRecordInt(vo->recruitNum);
    r.relId = toRecordText(vo->relId);
    return true;
}

// hrHead (the stored head picture) and the embedded profile are left alone.
template <class Vo>
bool convertFriendVoToRecord(FriendRecord& r, const Vo* vo)
{
    r.accountId = toRecordText(vo->accountId);
    r.accountType = toRecordText(vo->accountType);
    r.desc = toRecordText(vo->desc);
    r.jsHead = toRecordPathText(vo->jsHead);
    r.nickName = toRecordText(vo->nickName);
    r.userId = toRecordText(vo->userId);
    return true;
}

// photo (the stored picture of the sharer) is left alone.
template <class Vo>
bool convertShareFriendResumeRecordVoToRecord(ShareFriendResumeRecord& r, const Vo* vo)
{
    r.content = toRecordText(vo->content);
    r.msgId = toRecordText(vo->msgId);
    r.readFlag = toRecordText(vo->readFlag);
    r.relId = toRecordText(vo->relId);
    r.resIds = toRecordText(vo->resIds);
    r.resNum = toRecordInt(vo->resNum);
    r.shareAccountName = toRecordText(vo->shareAccountName);
    r.shareNickName = toRecordText(vo->shareNickName);
    r.shareTime = toRecordText(vo->shareTime);
    r.title = toRecordText(vo->title);
    r.viewTime = toRecordText(vo->viewTime);
    r.msgKind = toRecordText(vo->msgKind);
    r.positionName = toRecordText(vo->positionName);
    r.companyName = toRecordText(vo->companyName);
    r.relTotal = toRecordInt(vo->relTotal);
    return true;
}
