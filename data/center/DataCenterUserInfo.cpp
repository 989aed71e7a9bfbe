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
    QK_REMOTE_OPERATION(UserInfoCalls, userInfoCalls, -1, 1, getNewMessage(user.userInfoVo.id, out))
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
    QK_REMOTE_OPERATION(UserInfoCalls, userInfoCalls, -1, -1, deleteSystemNotice(toStdString(noticeId)))
}

int DataCenterOpt::modifyReadFlag(const QString& noticeId)
{
    QK_REMOTE_OPERATION(UserInfoCalls, userInfoCalls, -1, -1, modifyReadFlag(toStdString(noticeId)))
}

int DataCenterOpt::findTransactionDetails(const QString& startDate, const QString& endDate, SearcherQueryParam& page,
                                          QVector<TransactionDetailRecord>& out)
{
    QK_REMOTE_OPERATION(
        UserInfoCalls, userInfoCalls, -1, -1,
        findTransactionDetails(user.userInfoVo.id, toStdString(startDate), toStdString(endDate), page, out))
}

int DataCenterOpt::purchaseCredits(int credits)
{
    QK_REMOTE_OPERATION(UserInfoCalls, userInfoCalls, -1, -1, purchaseCredits(user.accountName, credits))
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

int DataCenterOpt::findExcangeResumes(int /*unused*/, SearcherQueryParam& page, QVector<ResumeRecord>& out){
    QK_REMOTE_OPERATION(UserInfoCalls, userInfoCalls, -1, -1, findExcangeResumes(user.userInfoVo.id, page, out))}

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
    QK_REMOTE_OPERATION(RewardCalls, rewardCalls, -1, -1, updateRebateWay(user.userInfoVo.id, toStdString(way)))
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
    QK_REMOTE_OPERATION(PackageConsumeDetailCalls, packageConsumeDetailCalls, -1, 1,
                        isVipResumeService(user.userInfoVo.id))
}

int DataCenterOpt::isEvaluation()
{
    QK_REMOTE_OPERATION(PackageConsumeDetailCalls, packageConsumeDetailCalls, -1, 1, isEvaluation(user.userInfoVo.id))
}
