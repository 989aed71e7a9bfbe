// The account, notice and currency pages' remote operations: friends' new
// positions, system notices and their read marks, currency transactions and
// purchases, exchanged resumes and the automatic-import switch; and the
// rebate way and the paid services of the account.

#include "data/center/DataCenterOpt.h"

#include "convert/AccountRecords.h"
#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"
#include "data/center/DataCenterGroups.h"
#include "data/center/UserInfoCalls.h"

using qk::toStdString;

namespace {

// The rebate way of every failure.
const char* const kDefaultRebateWay = "1";

} // namespace

int DataCenterOpt::getNewMessage(FriendNewPositionMessageRecord& out)
{
    UserRecord user;
    UserInfoCalls* info = callGroup(m_serviceCall, &DataCenterCalls::userInfoCalls);
    if (!userCopy(user, true))
        return -1;
    return callStatus(info && info->getNewMessage(user.userInfoVo.id, out), 1);
}

int DataCenterOpt::getSystemNotice(const QString& startDate, const QString& endDate, SearcherQueryParam& page,
                                   QVector<ReceiveMessageRecord>& out)
{
    UserRecord user;
    UserInfoCalls* info = callGroup(m_serviceCall, &DataCenterCalls::userInfoCalls);
    if (!userCopy(user, false))
        return -1;
    if (m_loginMode != LoginModeOnline)
        return 1;
    return callStatus(info
                          && info->getSystemNotice(user.userInfoVo.id, toStdString(startDate), toStdString(endDate),
                                                   page, out),
                      1);
}

int DataCenterOpt::deleteSystemNotice(const QString& noticeId)
{
    UserRecord user;
    UserInfoCalls* info = callGroup(m_serviceCall, &DataCenterCalls::userInfoCalls);
    if (!userCopy(user, true))
        return -1;
    return callStatus(info && info->deleteSystemNotice(toStdString(noticeId)), -1);
}

int DataCenterOpt::modifyReadFlag(const QString& noticeId)
{
    UserRecord user;
    UserInfoCalls* info = callGroup(m_serviceCall, &DataCenterCalls::userInfoCalls);
    if (!userCopy(user, true))
        return -1;
    return callStatus(info && info->modifyReadFlag(toStdString(noticeId)), -1);
}

int DataCenterOpt::findTransactionDetails(const QString& startDate, const QString& endDate,
                                          SearcherQueryParam& page, QVector<TransactionDetailRecord>& out)
{
    UserRecord user;
    UserInfoCalls* info = callGroup(m_serviceCall, &DataCenterCalls::userInfoCalls);
    if (!userCopy(user, true))
        return -1;
    return callStatus(info
                          && info->findTransactionDetails(user.userInfoVo.id, toStdString(startDate),
                                                          toStdString(endDate), page, out),
                      -1);
}

int DataCenterOpt::purchaseCredits(int credits)
{
    UserRecord user;
    UserInfoCalls* info = callGroup(m_serviceCall, &DataCenterCalls::userInfoCalls);
    if (!userCopy(user, true))
        return -1;
    return callStatus(info && info->purchaseCredits(user.accountName, credits), -1);
}

int DataCenterOpt::getPurchaseResumeCount()
{
    UserRecord user;
    UserInfoCalls* info = callGroup(m_serviceCall, &DataCenterCalls::userInfoCalls);
    if (!userCopy(user, true) || !info)
        return 0;
    return info->getPurchaseResumeCount(user.userInfoVo.id);
}

bool DataCenterOpt::getAutoImportResumeFlag()
{
    UserRecord user;
    UserInfoCalls* info = callGroup(m_serviceCall, &DataCenterCalls::userInfoCalls);
    return userCopy(user, true) && info && info->getAutoImportResumeFlag(user.userInfoVo.id);
}

int DataCenterOpt::findExcangeResumes(int /*unused*/, SearcherQueryParam& page, QVector<ResumeRecord>& out)
{
    UserRecord user;
    UserInfoCalls* info = callGroup(m_serviceCall, &DataCenterCalls::userInfoCalls);
    if (!userCopy(user, true))
        return -1;
    return callStatus(info && info->findExcangeResumes(user.userInfoVo.id, page, out), -1);
}

// The reward and package services have no call group here: past the guard
// each of these counts as a failed call.

QString DataCenterOpt::getRebateWay()
{
    return QString::fromLatin1(kDefaultRebateWay);
}

int DataCenterOpt::updateRebateWay(const QString& /*way*/)
{
    return -1;
}

bool DataCenterOpt::isExportExcelService()
{
    return false;
}

int DataCenterOpt::isVipResumeService()
{
    return isOnlineUser() ? 1 : -1;
}

int DataCenterOpt::isEvaluation()
{
    return isOnlineUser() ? 1 : -1;
}
