#pragma once
// The applicant resume service's calls as the data center uses them: the
// applicants and candidates of a position, one applicant's resume, the
// interview lists, the import of a resume file into a position, candidate
// marking, deletions and forwarding, the recruitment status with its
// history and counters, the position lists and statistics, friends'
// positions, and the interview and entry notifications. Texts are UTF-8
// (resume ids joined with ";"); records passed in are read only; out-lists
// are appended to unless said. False when the call fails (outputs left as
// they were; paged calls still zero page number and pages of an empty
// list).

#include <QVector>

#include <string>

struct SearcherRecord;
struct SearcherConditionRecord;
struct SearcherQueryParam;
struct ResumeRecord;
struct PositionRecord;
struct InterviewResumeRecord;
struct ImportJobRecord;
struct ExchangeResumeRecord;
struct ResumeStatusRecord;
struct ApplicantLogRecord;
struct FriendPositionRecord;
struct NoticeRecord;

class ApplicantResumeCalls
{
public:
    virtual ~ApplicantResumeCalls() = default;

    // --- resumes of a position. Page-safe texts of the condition go out
    // plain; the candidates carry their application id.
    virtual bool searchPositionResumes(const std::string& positionId, const SearcherConditionRecord& condition,
                                       SearcherQueryParam& page, QVector<ResumeRecord>& resumes, bool search) = 0;
    virtual bool searchCandidateResumes(const std::string& positionId, const std::string& recruitStatus,
                                        const SearcherConditionRecord& condition, SearcherQueryParam& page,
                                        QVector<ResumeRecord>& resumes, bool search) = 0;
    // True for an ok call, with or without a resume in the answer.
    virtual bool getPositionResume(const std::string& torId, const std::string& relId, const std::string& resId,
                                   ResumeRecord& resume) = 0;
    // Stores the file under the plain file name in the temporary downloads
    // folder; true only when it was written.
    virtual bool getPositionCandicateFile(const std::string& positionId, const std::string& recruitStatus,
                                          const SearcherConditionRecord& condition, const SearcherQueryParam& page,
                                          const std::string& fileName) = 0;
    // The lists are replaced on success.
    virtual bool getPendingInterviewResumeVos(const std::string& hrId, const std::string& date,
                                              QVector<InterviewResumeRecord>& entries) = 0;
    virtual bool getInterviewResumeVos(const std::string& hrId, const std::string& date,
                                       QVector<InterviewResumeRecord>& entries) = 0;
    virtual bool importPositinResume(const std::string& relId, const std::string& filePath, ImportJobRecord& batch) = 0;

    // --- candidates, deletions and forwarding
    virtual bool setToARPositionCandidate(const std::string& hrId, const std::string& relId,
                                          const std::string& resId) = 0;
    virtual bool deletePositionCandidate(const std::string& relId, const std::string& resIds,
                                         QVector<ExchangeResumeRecord>& results) = 0;
    virtual bool deleteApplicantResume(const std::string& relId, const std::string& resIds,
                                       QVector<ExchangeResumeRecord>& results) = 0;
    // Applicants' resumes into a catalogue of the recruiter's pool, one
    // answer item per resume.
    virtual bool saveToTalentPool(const std::string& hrId, const std::string& resId, const std::string& catalogId,
                                  const std::string& cliId, QVector<ExchangeResumeRecord>& results)
    {
        (void)hrId, (void)resId, (void)catalogId, (void)cliId, (void)results;
        return false;
    }
    virtual bool transmitResumes(const std::string& relId, const std::string& resIds, const std::string& emails) = 0;
    virtual bool transmitTheResumes(const std::string& hrId, const std::string& relId, const std::string& resId,
                                    const std::string& emails) = 0;

    // --- recruitment status, history and counters
    virtual bool setRecruitStatus(const std::string& hrId, const std::string& relId, const std::string& resId,
                                  const std::string& reason, const std::string& recruitStatus) = 0;
    // The answer text as received, when the answer has one.
    virtual bool updateBackRecruitStatus(const std::string& relId, const std::string& resId, std::string& answer) = 0;
    virtual bool findResumeStatus(const std::string& hrId, const std::string& resId,
                                  QVector<ResumeStatusRecord>& statuses) = 0;
    virtual bool getApplicantLog(const std::string& relId, const std::string& resId,
                                 QVector<ApplicantLogRecord>& log) = 0;
    virtual bool setInterviewNum(const std::string& hrId, int number) = 0;
    // 1 when the call fails or the answer has no number.
    virtual int getInterviewNum(const std::string& hrId) = 0;
    // -1 (unknown) when the call fails or the answer has no number.
    virtual int getReleasePositionCount(const std::string& hrId) = 0;
    virtual int getPausePositionCount(const std::string& hrId) = 0;
    virtual int getExpiredPositionCount(const std::string& hrId) = 0;
    virtual int getNewApplicantResumesCount(const std::string& hrId) = 0;
    // The recruiter's figures as one position record.
    virtual bool getPositionStaticsCount(const std::string& hrId, PositionRecord& statistics) = 0;

    // --- position lists and statistics
    virtual bool getPositionListInfos(const SearcherRecord& searcher, SearcherQueryParam& page,
                                      const std::string& positionStatus, QVector<PositionRecord>& positions) = 0;
    virtual bool getRecruitStatistic(const SearcherRecord& searcher, SearcherQueryParam& page,
                                     QVector<PositionRecord>& positions) = 0;
    // As getPositionCandicateFile.
    virtual bool getRecruitStatisticFile(const SearcherRecord& searcher, const std::string& fileName) = 0;
    // The list is replaced on success; friends' head pictures are stored.
    virtual bool searchFriendPositions(const std::string& hrId, const std::string& keyWord,
                                       const std::string& startDate, const std::string& endDate,
                                       QVector<FriendPositionRecord>& positions) = 0;

    // --- interview and entry notifications: the flag of the answer; the
    // letters (page-safe) only when the answer carries one.
    virtual bool sendInterviewInform(const std::string& hrId, const std::string& relId, const std::string& resId,
                                     const NoticeRecord& notice) = 0;
    virtual bool sendTheInterviewInform(const std::string& hrId, const std::string& relId, const std::string& resId,
                                        const NoticeRecord& notice) = 0;
    virtual bool sendInJobInform(const std::string& hrId, const std::string& relId, const std::string& resId,
                                 const NoticeRecord& notice) = 0;
    virtual bool interviewLetter(const std::string& hrId, const std::string& relId, const NoticeRecord& notice,
                                 std::string& letter) = 0;
    virtual bool injobLetter(const std::string& hrId, const std::string& relId, const NoticeRecord& notice,
                             std::string& letter) = 0;
    virtual bool sendNotice(const std::string& hrId, const std::string& resId, const std::string& sendType,
                            const std::string& title, const std::string& content) = 0;
};
