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
#include "data/center/PackageConsumeDetailCalls.h"
#include "data/center/RewardCalls.h"
#include "data/center/UserInfoCalls.h"

using qk::toQString;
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
    return callStatus(
        info && info->getSystemNotice(user.userInfoVo.id, toStdString(startDate), toStdString(endDate), page, out), 1);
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

int DataCenterOpt::findTransactionDetails(const QString& startDate, const QString& endDate, SearcherQueryParam& page,
                                          QVector<TransactionDetailRecord>& out)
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

QString DataCenterOpt::getRebateWay()
{
    UserRecord user;
    RewardCalls* reward = callGroup(m_serviceCall, &DataCenterCalls::rewardCalls);
    if (!userCopy(user, true) || !reward)
        return QString::fromLatin1(kDefaultRebateWay);
    return toQString(reward->getRebateWay(user.userInfoVo.id));
}

int DataCenterOpt::updateRebateWay(const QString& way)
{
    UserRecord user;
    RewardCalls* reward = callGroup(m_serviceCall, &DataCenterCalls::rewardCalls);
    if (!userCopy(user, true))
        return -1;
    return callStatus(reward && reward->updateRebateWay(user.userInfoVo.id, toStdString(way)), -1);
}

// Asked for the data owner, whose packages the account uses.
bool DataCenterOpt::isExportExcelService()
{
    UserRecord user;
    PackageConsumeDetailCalls* packages = callGroup(m_serviceCall, &DataCenterCalls::packageConsumeDetailCalls);
    return userCopy(user, true) && packages && packages->isExportExcelService(user.dataOwnerId);
}

int DataCenterOpt::isVipResumeService()
{
    UserRecord user;
    PackageConsumeDetailCalls* packages = callGroup(m_serviceCall, &DataCenterCalls::packageConsumeDetailCalls);
    if (!userCopy(user, true))
        return -1;
    return callStatus(packages && packages->isVipResumeService(user.userInfoVo.id), 1);
}

int DataCenterOpt::isEvaluation()
{
    UserRecord user;
    PackageConsumeDetailCalls* packages = callGroup(m_serviceCall, &DataCenterCalls::packageConsumeDetailCalls);
    if (!userCopy(user, true))
        return -1;
    return callStatus(packages && packages->isEvaluation(user.userInfoVo.id), 1);
}
