#pragma once
// The position push service's calls as the data center uses them: pushing
// a position to resumes and taking pushes back, the application letter of
// a position, the recommendation texts and messages, the resumes the
// server recommends, recommended friends with their positions, and the
// resumes of a recommendation event or a pushed position. Texts are UTF-8
// (resume ids joined with ";"); records passed in are read only; out-lists
// are appended to unless said. False when the call fails (outputs left as
// they were; paged calls still zero page number and pages of an empty
// list).

#include <QVector>

#include <string>

struct PositionRecord;
struct UserRecord;
struct ResumeRecord;
struct SearcherRecord;
struct SearcherQueryParam;
struct ExchangeResumeRecord;
struct SysRecommendResumeRecord;
struct RecommendFriendsAndPositionRecord;

class PushPositionsCalls
{
public:
    virtual ~PushPositionsCalls() = default;

    // sendType "1" e-mail, "2" short message, "3" both.
    virtual bool pushPosition(const PositionRecord& position, const std::string& sendType, const std::string& resIds,
                              QVector<ExchangeResumeRecord>& results) = 0;
    virtual bool deletePushResume(const std::string& positionId, const std::string& resIds,
                                  QVector<ExchangeResumeRecord>& results) = 0;
    // Page-safe; empty when the call fails or the answer has none.
    virtual std::string applicationLetter(const PositionRecord& position) = 0;
    // As received; empty when the call fails or the answer has none.
    virtual std::string recommendPositionResume(const std::string& id, const std::string& companyId) = 0;
    // The account's recommendation message of a date, as received.
    virtual bool getRecommendResumeMessage(const UserRecord& user, const std::string& date, std::string& message) = 0;
    virtual bool updateRecommend(const std::string& recommendId) = 0;
    virtual bool getSysRecommendResume(const std::string& messageId, QVector<SysRecommendResumeRecord>& events) = 0;
    // Each resume names the position it is recommended for.
    virtual bool getDailyRecommendResumeBy(const UserRecord& user, const std::string& date,
                                           QVector<ResumeRecord>& resumes) = 0;
    // The two below replace the list on success.
    virtual bool getHrResumeVos(const std::string& hrId, const std::string& id, QVector<ResumeRecord>& resumes) = 0;
    virtual bool getRecommendFriendsAndPosition(const UserRecord& user, const std::string& date,
                                                QVector<RecommendFriendsAndPositionRecord>& entries) = 0;
    virtual bool getResume(const std::string& id, const std::string& startDate, const std::string& endDate,
                           const std::string& eventId, SearcherQueryParam& page, QVector<ResumeRecord>& resumes) = 0;
    virtual bool getPushPositionResumes(const std::string& positionId, const SearcherRecord& searcher,
                                        SearcherQueryParam& page, QVector<ResumeRecord>& resumes) = 0;
};
