#pragma once
// Calls of the resume sharing service (endpoint setting
// "ShareResumeService"): sending shares and the sharing counters; share
// records, shared resumes and friends' positions.

#include "calls/CallSupport.h"
#include "data/center/ShareResumeCalls.h"

class ShareResumeCall : public ShareResumeCalls
{
public:
    explicit ShareResumeCall(const qk::calls::CallContext& context) : m_context(context) {}

    // Sending shares and counters.
    bool shareAccountResumes(const std::string& resIds, const std::string& accountIds, const std::string& hrId,
                             const std::string& relId) override;
    bool shareResumesToFriend(const std::string& hrId, const std::string& friendAccountId,
                              const std::string& positionResumeIds) override;
    int shareResumes(const std::string& hrId, const std::string& resIds) override;
    bool getHasSharedResumes(const std::string& hrId, QVector<std::string>& resumeIds) override;
    bool getShareResumeRecordCount(const std::string& hrId, int& count) override;
    bool getShareFriendResumeRecordCount(const std::string& accountId, int& count) override;
    bool getCanShareResumeCount(const std::string& accountId, const std::string& date, int& count) override;
    // Kept without a caller: empty requests, the answer not read.
    bool shareSendResume();
    bool getGroupMemberMessage();

    // Share records, shared resumes and friends' positions.
    bool getShareRecordVos(const std::string& hrId, const std::string& startTime, const std::string& endTime,
                           const std::string& keyword, SearcherQueryParam& page,
                           QVector<ShareFriendResumeRecord>& records) override;
    bool getShareResumeRecordVos(const std::string& startTime, const std::string& endTime,
                                 const std::string& sendAccountName, const std::string& accountId,
                                 SearcherQueryParam& page, QVector<ShareFriendResumeRecord>& records) override;
    bool getShareAccResume(const std::string& msgId, SearcherQueryParam& page, QVector<ResumeRecord>& resumes) override;
    bool getPositionAndResumesBy(const std::string& hrId, const std::string& relId,
                                 ShareRecordPageState& friendPositions) override;
    bool getFriendsPositionVoBy(const std::string& hrId, const std::string& friendId,
                                ShareRecordPageState& friendPositions) override;
    bool getPositionAndResumeVoBy(const std::string& msgId, ShareRecordPageState& friendPositions) override;

private:
    const qk::calls::CallContext& m_context;
};
