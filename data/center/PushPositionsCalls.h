#pragma once
#include <QVector>

#include <string>

struct PositionRecord;
struct ResumeRecord;
struct UserRecord;
struct SearcherRecord;
struct SearcherQueryParam;
struct ExchangeResumeRecord;
struct SysRecommendResumeRecord;
struct RecommendFriendsAndPositionRecord;

// What the data center needs of the position push service's calls:
// pushing positions to resumes and the recommendations of the platform.
// Resume ids travel joined with ";"; lists are appended to unless said.
class PushPositionsCalls
{
public:
    virtual ~PushPositionsCalls() = default;

    // One outcome per resume ("成功" when done).
    virtual bool pushPosition(const PositionRecord& position, const std::string& sendType, const std::string& resIds,
                              QVector<ExchangeResumeRecord>& results) = 0;
    virtual bool deletePushResume(const std::string& positionId, const std::string& resIds,
                                  QVector<ExchangeResumeRecord>& results) = 0;
    // The letter, page-safe; "" when the call fails.
    virtual std::string applicationLetter(const PositionRecord& position) = 0;
    // The answer as received; "" when the call fails.
    virtual std::string recommendPositionResume(const std::string& id, const std::string& companyId) = 0;
    virtual bool updateRecommend(const std::string& recommendId) = 0; // the answer's boolean
    virtual bool getSysRecommendResume(const std::string& messageId, QVector<SysRecommendResumeRecord>& events) = 0;
    // By the user's account id.
    virtual bool getDailyRecommendResumeBy(const UserRecord& user, const std::string& date,
                                           QVector<ResumeRecord>& resumes) = 0;
    // These two replace the list on success.
    virtual bool getHrResumeVos(const std::string& hrId, const std::string& id, QVector<ResumeRecord>& resumes) = 0;
    virtual bool getRecommendFriendsAndPosition(const UserRecord& user, const std::string& date,
                                                QVector<RecommendFriendsAndPositionRecord>& entries) = 0;
    // Paged: the page takes the answer's numbers (no page number when empty).
    virtual bool getResume(const std::string& id, const std::string& startDate, const std::string& endDate,
                           const std::string& eventId, SearcherQueryParam& page, QVector<ResumeRecord>& resumes) = 0;
    virtual bool getPushPositionResumes(const std::string& positionId, const SearcherRecord& searcher,
                                        SearcherQueryParam& page, QVector<ResumeRecord>& resumes) = 0;
};
