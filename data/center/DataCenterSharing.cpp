// Resume sharing: sending shares to accounts, friends and the platform, the
// sharing counters, share records and received shares, and the positions of
// friends with the resumes shared for them.

#include "data/center/DataCenterOpt.h"

#include "convert/AccountRecords.h"
#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterGroups.h"
#include "data/center/ShareResumeCalls.h"

#include <atomic>

using qk::toStdString;

namespace {

// Last good counts, for the whole process.
std::atomic<int> g_shareResumeRecordCount{0};
std::atomic<int> g_shareFriendResumeRecordCount{0};
std::atomic<int> g_canShareResumeCount{0};

// A counter with a kept value: a good call keeps its count, a failed one
// gives the count kept from the last good call.
template <class Read>
int keptCount(std::atomic<int>& kept, Read read)
{
    // The reader gets a local copy, and only a true result stores it. With 12 kept, a reader that
    // sets 0 and then returns false still leaves 12, while one that sets 15 and returns true gives
    // 15. Before the first good call the result is 0.
    int count = kept;
    if (read(count))
        kept = count;
    return kept;
}

} // namespace

int DataCenterOpt::getShareResumeRecordCount()
{
    UserRecord user;
    ShareResumeCalls* share = callGroup(m_serviceCall, &DataCenterCalls::shareResumeCalls);
    // Offline gives 0 instead of the kept count, and the kept count stays for the next login. The
    // other two counters do the same.
    if (!userCopy(user, true))
        return 0;
    return keptCount(g_shareResumeRecordCount,
                     [&](int& count) { return share && share->getShareResumeRecordCount(user.userInfoVo.id, count); });
}

int DataCenterOpt::getShareFriendResumeRecordCount()
{
    UserRecord user;
    ShareResumeCalls* share = callGroup(m_serviceCall, &DataCenterCalls::shareResumeCalls);
    if (!userCopy(user, true))
        return 0;
    // Asks with user.id, whereas getShareResumeRecordCount asks with user.userInfoVo.id. Both are
    // ids of the same user record but belong to different requests, so they must not be exchanged.
    return keptCount(g_shareFriendResumeRecordCount,
                     [&](int& count) { return share && share->getShareFriendResumeRecordCount(user.id, count); });
}

int DataCenterOpt::getCanShareResumeCount()
{
    UserRecord user;
    ShareResumeCalls* share = callGroup(m_serviceCall, &DataCenterCalls::shareResumeCalls);
    if (!userCopy(user, true))
        return 0;
    // The count is asked for one day, so the date is sent along. The lambda may capture this local
    // by reference because keptCount runs it before returning.
    const std::string today = toStdString(currentDateString());
    return keptCount(g_canShareResumeCount,
                     [&](int& count) { return share && share->getCanShareResumeCount(user.id, today, count); });
}

// Returns the number reported by the share call, not a status: 0 is the unsuccessful case here,
// unlike in the operations below. It covers being offline, a missing group, nothing shared and a
// missing answer; the optional flag singles out the last.
int DataCenterOpt::shareResumes(const QString& resumeIds, bool* unanswered)
{
    // Set before the early return, so the caller reads a defined false when nothing was sent.
    if (unanswered)
        *unanswered = false;
    UserRecord user;
    ShareResumeCalls* share = callGroup(m_serviceCall, &DataCenterCalls::shareResumeCalls);
    if (!userCopy(user, true) || !share)
        return 0;
    const int shared = share->shareResumes(user.userInfoVo.id, toStdString(resumeIds));
    // Asked only for 0, since a positive count is itself an answer. It refers to the last call, so
    // no other call may be placed between the sharing and this question. m_serviceCall is not null
    // here, because the group was obtained through it.
    if (unanswered && shared == 0)
        *unanswered = m_serviceCall->lastCallUnanswered();
    return shared;
}

int DataCenterOpt::shareAccountResumes(const QString& resumeIds, const QString& accountIds, const QString& relationId)
{
    return remoteWrite(&DataCenterCalls::shareResumeCalls, 1, 1, [&](ShareResumeCalls& share, const UserRecord& user) {
        // All four arguments are texts, so the compiler does not notice a wrong order: resume ids,
        // account ids, the user's id, then the relation. shareResumesToFriend takes the user's id
        // first.
        return share.shareAccountResumes(toStdString(resumeIds), toStdString(accountIds), user.userInfoVo.id,
                                         toStdString(relationId));
    });
}

int DataCenterOpt::getShareAccResume(const QString& messageId, SearcherQueryParam& page, QVector<ResumeRecord>& out)
{
    // The message id alone selects the shared resumes, so the user record is left unnamed and
    // unused. getPositionAndResumeVoBy works the same way.
    return remoteOperation(&DataCenterCalls::shareResumeCalls, 1, 1, [&](ShareResumeCalls& share, const UserRecord&) {
        return share.getShareAccResume(toStdString(messageId), page, out);
    });
}

int DataCenterOpt::shareResumesToFriend(const QString& friendAccountId, const QString& positionResumeIds)
{
    // Sharing goes through remoteWrite because it changes data on the platform; the operations
    // that only fetch use remoteOperation.
    return remoteWrite(&DataCenterCalls::shareResumeCalls, -1, 1, [&](ShareResumeCalls& share, const UserRecord& user) {
        return share.shareResumesToFriend(user.userInfoVo.id, toStdString(friendAccountId),
                                          toStdString(positionResumeIds));
    });
}

// The first argument is ignored; the request uses the logged-in user's id and the relation id.
int DataCenterOpt::getPositionAndResumesBy(const QString& /*unused*/, const QString& relationId,
                                           ShareRecordPageState& out)
{
    return remoteOperation(&DataCenterCalls::shareResumeCalls, -1, 1,
                           [&](ShareResumeCalls& share, const UserRecord& user) {
                               return share.getPositionAndResumesBy(user.userInfoVo.id, toStdString(relationId), out);
                           });
}

int DataCenterOpt::getFriendsPositionVoBy(const QString& friendId, ShareRecordPageState& out)
{
    return remoteOperation(&DataCenterCalls::shareResumeCalls, -1, 1,
                           [&](ShareResumeCalls& share, const UserRecord& user) {
                               return share.getFriendsPositionVoBy(user.userInfoVo.id, toStdString(friendId), out);
                           });
}

int DataCenterOpt::getPositionAndResumeVoBy(const QString& messageId, ShareRecordPageState& out)
{
    return remoteOperation(&DataCenterCalls::shareResumeCalls, -1, 1, [&](ShareResumeCalls& share, const UserRecord&) {
        return share.getPositionAndResumeVoBy(toStdString(messageId), out);
    });
}

int DataCenterOpt::getShareRecordVos(const QString& startTime, const QString& endTime, const QString& keyword,
                                     SearcherQueryParam& page, QVector<ShareFriendResumeRecord>& out)
{
    return remoteOperation(&DataCenterCalls::shareResumeCalls, -1, 1,
                           [&](ShareResumeCalls& share, const UserRecord& user) {
                               // Here the id from userInfoVo comes first, followed by the time
                               // range and the keyword. getShareResumeRecordVos differs in both
                               // respects, so its argument list cannot be copied from this one.
                               return share.getShareRecordVos(user.userInfoVo.id, toStdString(startTime),
                                                              toStdString(endTime), toStdString(keyword), page, out);
                           });
}

int DataCenterOpt::getShareResumeRecordVos(const QString& startTime, const QString& endTime, const QString& senderName,
                                           SearcherQueryParam& page, QVector<ShareFriendResumeRecord>& out)
{
    return remoteOperation(&DataCenterCalls::shareResumeCalls, -1, 1,
                           [&](ShareResumeCalls& share, const UserRecord& user) {
                               // The user goes after the sender name and is user.id, not the id in
                               // userInfoVo. The page is passed by reference, so the call can
                               // update the caller's paging state.
                               return share.getShareResumeRecordVos(toStdString(startTime), toStdString(endTime),
                                                                    toStdString(senderName), user.id, page, out);
                           });
}
