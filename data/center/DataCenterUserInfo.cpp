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
#include "data/localdb/LocalDbOpt.h"

#include "convert/LoginUserRecord.h"

#include <QMutexLocker>

using qk::toQString;
using qk::toStdString;

namespace {

// The rebate way of every failure.
const char* const kDefaultRebateWay = "1";

} // namespace

int DataCenterOpt::getNewMessage(FriendNewPositionMessageRecord& out)
{
    return remoteOperation(&DataCenterCalls::userInfoCalls, -1, 1, [&](UserInfoCalls& info, const UserRecord& user) {
        return info.getNewMessage(user.userInfoVo.id, out);
    });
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
    return remoteWrite(&DataCenterCalls::userInfoCalls, -1, -1, [&](UserInfoCalls& info, const UserRecord&) {
        return info.deleteSystemNotice(toStdString(noticeId));
    });
}

int DataCenterOpt::modifyReadFlag(const QString& noticeId)
{
    return remoteOperation(&DataCenterCalls::userInfoCalls, -1, -1, [&](UserInfoCalls& info, const UserRecord&) {
        return info.modifyReadFlag(toStdString(noticeId));
    });
}

int DataCenterOpt::findTransactionDetails(const QString& startDate, const QString& endDate, SearcherQueryParam& page,
                                          QVector<TransactionDetailRecord>& out)
{
    return remoteOperation(&DataCenterCalls::userInfoCalls, -1, -1, [&](UserInfoCalls& info, const UserRecord& user) {
        return info.findTransactionDetails(user.userInfoVo.id, toStdString(startDate), toStdString(endDate), page, out);
    });
}

int DataCenterOpt::purchaseCredits(int credits)
{
    return remoteWrite(&DataCenterCalls::userInfoCalls, -1, -1, [&](UserInfoCalls& info, const UserRecord& user) {
        return info.purchaseCredits(user.accountName, credits);
    });
}

double DataCenterOpt::getAccountBalance(bool* readNow)
{
    if (readNow)
        *readNow = false;
    UserRecord user;
    if (!userCopy(user, false))
        return 0.0;
    UserInfoCalls* info = callGroup(m_serviceCall, &DataCenterCalls::userInfoCalls);
    double balance = 0.0;
    if (m_loginMode != LoginModeOnline || !info || !info->getBalance(user.accountName, balance))
        return user.balance;
    if (readNow)
        *readNow = true;
    {
        QMutexLocker lock(&m_stateLock);
        if (m_loginUser)
            m_loginUser->user.balance = balance;
    }
    if (balance != user.balance)
        m_localDb->keepBalance(toQString(user.id), balance);
    return balance;
}

int DataCenterOpt::getBalanceCreditsRate()
{
    UserInfoCalls* info = callGroup(m_serviceCall, &DataCenterCalls::userInfoCalls);
    int rate = 0;
    if (m_loginMode != LoginModeOnline || !info || !info->getBalanceCreditsRate(rate))
        return 0;
    return rate;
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
    return remoteOperation(&DataCenterCalls::userInfoCalls, -1, -1, [&](UserInfoCalls& info, const UserRecord& user) {
        return info.findExcangeResumes(user.userInfoVo.id, page, out);
    });
}

QString DataCenterOpt::getRebateWay()
{
    UserRecord user;
    RewardCalls* reward = callGroup(m_serviceCall, &DataCenterCalls::rewardCalls);
    if (!userCopy(user, true) || !reward)
        return QString::fromLatin1(kDefaultRebateWay);
    return toQString(reward->getRebateWay(user.userInfoVo.id));
}

int DataCenterOpt::readRebateWay(QString& way)
{
    std::string answered;
    const int status = remoteOperation(&DataCenterCalls::rewardCalls, -1, -1,
                                       [&](RewardCalls& reward, const UserRecord& user) {
                                           return reward.readRebateWay(user.userInfoVo.id, answered);
                                       });
    if (status == ResultOk)
        way = toQString(answered);
    return status;
}

int DataCenterOpt::updateRebateWay(const QString& way)
{
    return remoteWrite(&DataCenterCalls::rewardCalls, -1, -1, [&](RewardCalls& reward, const UserRecord& user) {
        return reward.updateRebateWay(user.userInfoVo.id, toStdString(way));
    });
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
    return remoteOperation(&DataCenterCalls::packageConsumeDetailCalls, -1, 1,
                           [&](PackageConsumeDetailCalls& packages, const UserRecord& user) {
                               return packages.isVipResumeService(user.userInfoVo.id);
                           });
}

int DataCenterOpt::isEvaluation()
{
    return remoteOperation(&DataCenterCalls::packageConsumeDetailCalls, -1, 1,
                           [&](PackageConsumeDetailCalls& packages, const UserRecord& user) {
                               return packages.isEvaluation(user.userInfoVo.id);
                           });
}
