#pragma once
// System notices, credit transactions, friends' new-position messages and
// the shared-resume exchange.

#include "convert/AccountRecords.h"
#include "convert/OtherRecords.h"
#include "convert/RecordText.h"
#include "convert/SendText.h"
#include "convert/SocialRecords.h"

template <class Vo>
bool convertReceiveMessageVoToRecord(ReceiveMessageRecord& r, const Vo* vo)
{
    r.id = toRecordText(vo->id);
    r.sendId = toRecordText(vo->sendId);
    r.receiveAccountId = toRecordText(vo->receiveAccountId);
    r.sendAccountId = toRecordText(vo->sendAccountId);
    r.sendAccountName = toRecordText(vo->sendAccountName);
    r.msgId = toRecordText(vo->msgId);
    r.msgKind = toRecordText(vo->msgKind);
    r.title = toRecordText(vo->title);
    r.content = toRecordText(vo->content);
    r.readFlag = toRecordText(vo->readFlag);
    r.viewTime = toRecordText(vo->viewTime);
    r.receiveTime = toRecordText(vo->receiveTime);
    r.relTotal = toRecordInt(vo->relTotal);
    return true;
}

template <class Vo>
bool convertTransactionDetailVoToRecord(TransactionDetailRecord& r, const Vo* vo)
{
    r.id = toRecordText(vo->id);
    r.hrId = toRecordText(vo->hrId);
    r.tradeTime = toRecordText(vo->tradeTime);
    r.changeCredits = toRecordDouble(vo->changeCredits);
    r.tradeWay = toRecordText(vo->tradeWay);
    r.remark = toRecordText(vo->remark);
    return true;
}

template <class Vo>
bool convertFriendNewPositionMessageVoToRecord(FriendNewPositionMessageRecord& r, const Vo* vo)
{
    r.comId = toRecordText(vo->comId);
    r.friendId = toRecordText(vo->friendId);
    r.friendName = toRecordText(vo->friendName);
    r.msgId = toRecordText(vo->msgId);
    r.positionId = toRecordText(vo->positionId);
    r.positionName = toRecordText(vo->positionName);
    return true;
}

// parentHrId is set by the call function.
template <class Vo>
bool convertRecordToExcangeResumeParameterVo(ExcangeResumeParameterRecord& r, Vo* vo)
{
    vo->cliId = toRequestText(r.cliId);
    vo->hrId = toRequestText(r.hrId);
    vo->relId = toRequestText(r.relId);
    vo->resId = toRequestText(r.resId);
    vo->tcId = toRequestText(r.tcId);
    vo->posFolder = toRequestText(r.posFolder);
    vo->resumeFolder = toRequestText(r.resumeFolder);
    vo->webFrom = toRequestText(r.webFrom);
    vo->webResumeId = toRequestText(r.webResumeId);
    return true;
}

template <class Vo>
bool convertExchangeResumeVoToRecord(ExchangeResumeRecord& r, const Vo* vo)
{
    r.resId = toRecordText(vo->resId);
    r.status = toRecordText(vo->status);
    r.failureCause = toRecordText(vo->failureCause);
    return true;
}
