#pragma once
// Calls of the position push service (endpoint setting
// "PushPositionsService").

#include "calls/CallSupport.h"
#include "data/center/PushPositionsCalls.h"

class PushPositionsCall : public PushPositionsCalls
{
public:
    explicit PushPositionsCall(const qk::calls::CallContext& context) : m_context(context) {}

    bool pushPosition(const PositionRecord& position, const std::string& sendType, const std::string& resIds,
                      QVector<ExchangeResumeRecord>& results) override;
    bool deletePushResume(const std::string& positionId, const std::string& resIds,
                          QVector<ExchangeResumeRecord>& results) override;
    std::string applicationLetter(const PositionRecord& position) override;
    std::string recommendPositionResume(const std::string& id, const std::string& companyId) override;
    bool getRecommendResumeMessage(const UserRecord& user, const std::string& date, std::string& message) override;
    bool updateRecommend(const std::string& recommendId) override;
    bool getSysRecommendResume(const std::string& messageId, QVector<SysRecommendResumeRecord>& events) override;
    bool getDailyRecommendResumeBy(const UserRecord& user, const std::string& date,
                                   QVector<ResumeRecord>& resumes) override;
    bool getHrResumeVos(const std::string& hrId, const std::string& id, QVector<ResumeRecord>& resumes) override;
    bool getRecommendFriendsAndPosition(const UserRecord& user, const std::string& date,
                                        QVector<RecommendFriendsAndPositionRecord>& entries) override;
    bool getResume(const std::string& id, const std::string& startDate, const std::string& endDate,
                   const std::string& eventId, SearcherQueryParam& page, QVector<ResumeRecord>& resumes) override;
    bool getPushPositionResumes(const std::string& positionId, const SearcherRecord& searcher, SearcherQueryParam& page,
                                QVector<ResumeRecord>& resumes) override;

private:
    const qk::calls::CallContext& m_context;
};
