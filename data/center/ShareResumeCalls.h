#pragma once
#include <QVector>

#include <string>

struct SearcherQueryParam;
struct ResumeRecord;
struct ShareFriendResumeRecord;
struct ShareRecordPageState;

// What the data center needs of the resume sharing service's calls. Lists
// of ids travel as one text, as the pages built it. The paged ones update
// the caller's page (no page number when nothing was found, also after a
// failed call).
class ShareResumeCalls
{
public:
    virtual ~ShareResumeCalls() = default;

    // Sending shares: the answer's boolean; shareResumes gives the number the
    // server shared (0 when the call fails).
    virtual bool shareAccountResumes(const std::string& resIds, const std::string& accountIds, const std::string& hrId,
                                     const std::string& relId) = 0;
    virtual bool shareResumesToFriend(const std::string& hrId, const std::string& friendAccountId,
                                      const std::string& positionResumeIds) = 0;
    virtual int shareResumes(const std::string& hrId, const std::string& resIds) = 0;
    // Ids of the resumes already shared, appended.
    virtual bool getHasSharedResumes(const std::string& hrId, QVector<std::string>& resumeIds) = 0;

    // Counters: unchanged when the answer has none.
    virtual bool getShareResumeRecordCount(const std::string& hrId, int& count) = 0;
    virtual bool getShareFriendResumeRecordCount(const std::string& accountId, int& count) = 0;
    virtual bool getCanShareResumeCount(const std::string& accountId, const std::string& date, int& count) = 0;

    // The user's share records: the list is replaced by a good answer.
    virtual bool getShareRecordVos(const std::string& hrId, const std::string& startTime, const std::string& endTime,
                                   const std::string& keyword, SearcherQueryParam& page,
                                   QVector<ShareFriendResumeRecord>& records) = 0;
    // Shares received, appended, with the senders' pictures stored.
    virtual bool getShareResumeRecordVos(const std::string& startTime, const std::string& endTime,
                                         const std::string& sendAccountName, const std::string& accountId,
                                         SearcherQueryParam& page, QVector<ShareFriendResumeRecord>& records) = 0;
    // The resumes of one share message, appended.
    virtual bool getShareAccResume(const std::string& msgId, SearcherQueryParam& page,
                                   QVector<ResumeRecord>& resumes) = 0;

    // A friend's positions with the resumes shared for each: by relation, by
    // friend, by message. A good answer replaces the positions; the friend's
    // texts and picture are set only when the answer has a friend.
    virtual bool getPositionAndResumesBy(const std::string& hrId, const std::string& relId,
                                         ShareRecordPageState& friendPositions) = 0;
    virtual bool getFriendsPositionVoBy(const std::string& hrId, const std::string& friendId,
                                        ShareRecordPageState& friendPositions) = 0;
    virtual bool getPositionAndResumeVoBy(const std::string& msgId, ShareRecordPageState& friendPositions) = 0;
};
