// Recommendations of the platform and pushes of positions to resumes.

#include "data/center/DataCenterOpt.h"

#include "convert/AccountRecords.h"
#include "convert/LoginUserRecord.h"
#include "convert/OtherRecords.h"
#include "convert/PositionRecords.h"
#include "convert/QtText.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"
#include "data/center/DataCenterGroups.h"
#include "data/center/PushPositionsCalls.h"

#include <QDate>

using qk::toQString;
using qk::toStdString;

namespace {

// Gives the system's local date with month and day padded to two digits, so 7 March 2024 becomes
// "2024-03-07". The fixed width matters because this text is sent as the date of a request.
std::string today()
{
    const QDate d = QDate::currentDate();
    return toStdString(QString::asprintf("%4d-%02d-%02d", d.year(), d.month(), d.day()));
}

} // namespace

// The lambda runs inside remoteOperation, which hands it the call group and the user record. It
// can therefore fill out directly through its reference captures, and the date is converted to a
// std::string only when the call is made.
int DataCenterOpt::getDailyRecommendResumeBy(const QString& date, QVector<ResumeRecord>& out)
{
    return remoteOperation(&DataCenterCalls::pushPositionsCalls, -1, 1,
                           [&](PushPositionsCalls& push, const UserRecord& user) {
                               return push.getDailyRecommendResumeBy(user, toStdString(date), out);
                           });
}

int DataCenterOpt::getTodayRecommendFriendsAndPosition(QVector<RecommendFriendsAndPositionRecord>& out)
{
    // Same request as for a chosen date, with the local date filled in. today() gives a
    // std::string, so it is turned into a QString here and back again in
    // getRecommendFriendsAndPosition.
    return getRecommendFriendsAndPosition(toQString(today()), out);
}

int DataCenterOpt::getRecommendFriendsAndPosition(const QString& date, QVector<RecommendFriendsAndPositionRecord>& out)
{
    return remoteOperation(&DataCenterCalls::pushPositionsCalls, -1, 1,
                           [&](PushPositionsCalls& push, const UserRecord& user) {
                               return push.getRecommendFriendsAndPosition(user, toStdString(date), out);
                           });
}

// The first argument is ignored. The request is made from the id in the user's userInfoVo and the
// position id, so passing another value first changes nothing.
int DataCenterOpt::getHrResumeVos(const QString& /*unused*/, const QString& positionId, QVector<ResumeRecord>& out)
{
    return remoteOperation(&DataCenterCalls::pushPositionsCalls, -1, 1,
                           [&](PushPositionsCalls& push, const UserRecord& user) {
                               return push.getHrResumeVos(user.userInfoVo.id, toStdString(positionId), out);
                           });
}

int DataCenterOpt::getPushPositionResumes(const QString& positionId, const SearcherRecord& searcher,
                                          SearcherQueryParam& page, QVector<ResumeRecord>& out)
{
    PushPositionsCalls* push = callGroup(m_serviceCall, &DataCenterCalls::pushPositionsCalls);
    // Being offline gives -1 before anything is sent, while the value handed to callStatus for a
    // failed call is 1, so the two cases can be told apart here. In getResume and
    // getSysRecommendResume both values are -1.
    if (!isOnlineUser())
        return -1;
    return callStatus(push && push->getPushPositionResumes(toStdString(positionId), searcher, page, out), 1);
}

int DataCenterOpt::getResume(const QString& positionId, const QString& startDate, const QString& endDate,
                             const QString& eventId, SearcherQueryParam& page, QVector<ResumeRecord>& out)
{
    PushPositionsCalls* push = callGroup(m_serviceCall, &DataCenterCalls::pushPositionsCalls);
    if (!isOnlineUser())
        return -1;
    return callStatus(push
                          && push->getResume(toStdString(positionId), toStdString(startDate), toStdString(endDate),
                                             toStdString(eventId), page, out),
                      -1);
}

int DataCenterOpt::getSysRecommendResume(const QString& noticeId, QVector<SysRecommendResumeRecord>& out)
{
    PushPositionsCalls* push = callGroup(m_serviceCall, &DataCenterCalls::pushPositionsCalls);
    if (!isOnlineUser())
        return -1;
    return callStatus(push && push->getSysRecommendResume(toStdString(noticeId), out), -1);
}

int DataCenterOpt::updateRecommend(const QString& recommendId)
{
    PushPositionsCalls* push = callGroup(m_serviceCall, &DataCenterCalls::pushPositionsCalls);
    if (!isOnlineUser())
        return -1;
    // This changes data on the platform, so its outcome goes through unansweredOr together with
    // m_serviceCall. The reading operations above use callStatus, which is given no call object to
    // ask about a missing answer.
    return unansweredOr(push && push->updateRecommend(toStdString(recommendId)), m_serviceCall, -1);
}

QString DataCenterOpt::applicationLetter(const PositionRecord& position)
{
    PushPositionsCalls* push = callGroup(m_serviceCall, &DataCenterCalls::pushPositionsCalls);
    // An offline user and a missing call group both give an empty text. The caller gets no status
    // beside it, so an empty result has to be handled as "no letter".
    if (!isOnlineUser() || !push)
        return QString();
    return toQString(push->applicationLetter(position));
}

QString DataCenterOpt::recommendPositionResume(const QString& positionId)
{
    // The whole user record is copied, where applicationLetter only checks the login, because the
    // company id from it is part of the request.
    UserRecord user;
    PushPositionsCalls* push = callGroup(m_serviceCall, &DataCenterCalls::pushPositionsCalls);
    if (!userCopy(user, true) || !push)
        return QString();
    // The take-office id (the company of the newest take-office record).
    return toQString(push->recommendPositionResume(toStdString(positionId), user.companyId));
}

int DataCenterOpt::pushPosition(const PositionRecord& position, const QVector<ResumeRecord>& resumes,
                                const QString& sendType, QVector<OptResultItem>& out)
{
    return pushBatch(true, &position, QString(), resumes, sendType, out);
}

int DataCenterOpt::deletePushResume(const QString& positionId, const QVector<ResumeRecord>& resumes,
                                    QVector<OptResultItem>& out)
{
    return pushBatch(false, nullptr, positionId, resumes, QString(), out);
}

// Shared body of pushPosition and deletePushResume. With push set, position must not be null
// because it is dereferenced, and positionId is ignored. Without it, only positionId is read, and
// position may be null and sendType empty, as deletePushResume passes them. Returns from here also
// leave the last error text in a matching state.
int DataCenterOpt::pushBatch(bool push, const PositionRecord* position, const QString& positionId,
                             const QVector<ResumeRecord>& resumes, const QString& sendType, QVector<OptResultItem>& out)
{
    const QString failure = push ? QStringLiteral("推荐失败!") : QStringLiteral("删除失败!");
    PushPositionsCalls* calls = callGroup(m_serviceCall, &DataCenterCalls::pushPositionsCalls);
    if (!isOnlineUser()) {
        setLastError(failure);
        return -1;
    }
    // Both calls take the resumes as one joined text of ids. The records themselves are needed
    // again at the end, when finishBatch gets them beside the answers.
    const std::string ids = joinedIds(resumes, &ResumeRecord::id);
    QVector<ExchangeResumeRecord> answers;
    const bool ok = calls
                    && (push ? calls->pushPosition(*position, toStdString(sendType), ids, answers)
                             : calls->deletePushResume(toStdString(positionId), ids, answers));
    // Tested before the plain failure because ok is false in both cases. Reporting a missing
    // answer as a failure would tell the user that nothing happened although the platform may have
    // carried out the request.
    if (!ok && m_serviceCall && m_serviceCall->lastCallUnanswered()) {
        setLastError(push ? QStringLiteral("平台没有应答，不知道是否已推荐；请稍后查看，再推荐一次不会重复发送或收费。")
                          : QStringLiteral("平台没有应答，不知道是否已删除；请稍后查看，再删除一次不会有别的影响。"));
        return ResultUnanswered;
    }
    if (!ok) {
        setLastError(failure);
        return -1;
    }
    // Clears the text of an earlier operation before finishBatch runs. Done afterwards, it would
    // wipe out an error that finishBatch had set for this batch.
    setLastError(QString());
    return finishBatch(answers, resumes, failure, out);
}
