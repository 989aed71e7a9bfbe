#pragma once
// Calls of the applicant resume service (endpoint setting
// "ApplicantResumeService").

#include "calls/CallSupport.h"
#include "data/center/ApplicantResumeCalls.h"

class ApplicantResumeCall : public ApplicantResumeCalls
{
public:
    explicit ApplicantResumeCall(const qk::calls::CallContext& context) : m_context(context) {}

    // Resumes of a position.
    bool searchPositionResumes(const std::string& positionId, const SearcherConditionRecord& condition,
                               SearcherQueryParam& page, QVector<ResumeRecord>& resumes, bool search) override;
    bool searchCandidateResumes(const std::string& positionId, const std::string& recruitStatus,
                                const SearcherConditionRecord& condition, SearcherQueryParam& page,
                                QVector<ResumeRecord>& resumes, bool search) override;
    bool searchCandidateResumesWith();
    bool getPositionResume(const std::string& torId, const std::string& relId, const std::string& resId,
                           ResumeRecord& resume) override;
    bool getPositionCandicateFile(const std::string& positionId, const std::string& recruitStatus,
                                  const SearcherConditionRecord& condition, const SearcherQueryParam& page,
                                  const std::string& fileName) override;
    bool getPendingInterviewResumeVos(const std::string& hrId, const std::string& date,
                                      QVector<InterviewResumeRecord>& entries) override;
    bool getInterviewResumeVos(const std::string& hrId, const std::string& date,
                               QVector<InterviewResumeRecord>& entries) override;
    bool importPositinResume(const std::string& relId, const std::string& filePath, ImportJobRecord& batch) override;

    // Candidates, deletions and forwarding.
    bool setToARPositionCandidate(const std::string& hrId, const std::string& relId, const std::string& resId) override;
    bool setToPositionCandidate(const std::string& relId, const std::string& resIds);
    bool setToPushPositionCandidate();
    bool deletePositionCandidate(const std::string& relId, const std::string& resIds,
                                 QVector<ExchangeResumeRecord>& results) override;
    bool deleteApplicantResume(const std::string& relId, const std::string& resIds,
                               QVector<ExchangeResumeRecord>& results) override;
    bool saveToTalentPool(const std::string& hrId, const std::string& resId, const std::string& catalogId,
                          const std::string& cliId, QVector<ExchangeResumeRecord>& results) override;
    bool transmitResumes(const std::string& relId, const std::string& resIds, const std::string& emails) override;
    bool transmitTheResumes(const std::string& hrId, const std::string& relId, const std::string& resId,
                            const std::string& emails) override;

    // Recruitment status, history and counters.
    bool setRecruitStatus(const std::string& hrId, const std::string& relId, const std::string& resId,
                          const std::string& reason, const std::string& recruitStatus) override;
    bool updateBackRecruitStatus(const std::string& relId, const std::string& resId, std::string& answer) override;
    bool findResumeStatus(const std::string& hrId, const std::string& resId,
                          QVector<ResumeStatusRecord>& statuses) override;
    bool getApplicantLog(const std::string& relId, const std::string& resId, QVector<ApplicantLogRecord>& log) override;
    bool setInterviewNum(const std::string& hrId, int number) override;
    int getInterviewNum(const std::string& hrId) override;
    int getReleasePositionCount(const std::string& hrId) override;
    int getPausePositionCount(const std::string& hrId) override;
    int getExpiredPositionCount(const std::string& hrId) override;
    int getNewApplicantResumesCount(const std::string& hrId) override;
    bool getPositionStaticsCount(const std::string& hrId, PositionRecord& statistics) override;

    // Position lists and statistics.
    bool getPositionListInfos(const SearcherRecord& searcher, SearcherQueryParam& page,
                              const std::string& positionStatus, QVector<PositionRecord>& positions) override;
    bool getRecruitStatistic(const SearcherRecord& searcher, SearcherQueryParam& page,
                             QVector<PositionRecord>& positions) override;
    bool getRecruitStatisticFile(const SearcherRecord& searcher, const std::string& fileName) override;
    bool searchFriendPositions(const std::string& hrId, const std::string& keyWord, const std::string& startDate,
                               const std::string& endDate, QVector<FriendPositionRecord>& positions) override;

    // Interview and entry notifications.
    bool sendInterviewInform(const std::string& hrId, const std::string& relId, const std::string& resId,
                             const NoticeRecord& notice) override;
    bool sendTheInterviewInform(const std::string& hrId, const std::string& relId, const std::string& resId,
                                const NoticeRecord& notice) override;
    bool sendInJobInform(const std::string& hrId, const std::string& relId, const std::string& resId,
                         const NoticeRecord& notice) override;
    bool interviewLetter(const std::string& hrId, const std::string& relId, const NoticeRecord& notice,
                         std::string& letter) override;
    bool injobLetter(const std::string& hrId, const std::string& relId, const NoticeRecord& notice,
                     std::string& letter) override;
    bool sendNotice(const std::string& hrId, const std::string& resId, const std::string& sendType,
                    const std::string& title, const std::string& content) override;
    bool setOtherInterviewInform();

private:
    const qk::calls::CallContext& m_context;
};
