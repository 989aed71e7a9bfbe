// Resume sharing: the sharing service's calls are not built yet, so past
// the guard each operation counts as a failed call and gives the value
// its failure gives.

#include "data/center/DataCenterOpt.h"

#include <atomic>

namespace {

// Last good counts, for the whole process.
std::atomic<int> g_shareResumeRecordCount{0};
std::atomic<int> g_shareFriendResumeRecordCount{0};
std::atomic<int> g_canShareResumeCount{0};

// Not available: 0; a failed call: the last good count.
int keptCount(bool online, const std::atomic<int>& kept)
{
    return online ? kept.load() : 0;
}

} // namespace

int DataCenterOpt::getShareResumeRecordCount()
{
    return keptCount(isOnlineUser(), g_shareResumeRecordCount);
}

int DataCenterOpt::getShareFriendResumeRecordCount()
{
    return keptCount(isOnlineUser(), g_shareFriendResumeRecordCount);
}

int DataCenterOpt::getCanShareResumeCount()
{
    return keptCount(isOnlineUser(), g_canShareResumeCount);
}

int DataCenterOpt::shareResumes(const QString&)
{
    return 0;
}

int DataCenterOpt::shareAccountResumes(const QString&, const QString&, const QString&)
{
    return 1;
}

int DataCenterOpt::getShareAccResume(const QString&, SearcherQueryParam&, QVector<ResumeRecord>&)
{
    return 1;
}

int DataCenterOpt::shareResumesToFriend(const QString&, const QString&)
{
    return isOnlineUser() ? 1 : -1;
}

int DataCenterOpt::getPositionAndResumesBy(const QString&, const QString&, RecommendFriendsAndPositionRecord&)
{
    return isOnlineUser() ? 1 : -1;
}

int DataCenterOpt::getFriendsPositionVoBy(const QString&, RecommendFriendsAndPositionRecord&)
{
    return isOnlineUser() ? 1 : -1;
}

int DataCenterOpt::getPositionAndResumeVoBy(const QString&, RecommendFriendsAndPositionRecord&)
{
    return isOnlineUser() ? 1 : -1;
}

int DataCenterOpt::getShareRecordVos(const QString&, const QString&, const QString&, SearcherQueryParam&,
                                     QVector<ShareFriendResumeRecord>&)
{
    return isOnlineUser() ? 1 : -1;
}

int DataCenterOpt::getShareResumeRecordVos(const QString&, const QString&, const QString&, SearcherQueryParam&,
                                           QVector<ShareFriendResumeRecord>&)
{
    return isOnlineUser() ? 1 : -1;
}
