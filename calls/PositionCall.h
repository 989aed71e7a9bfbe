#pragma once
// Calls of the position service (endpoint setting "PositionService").

#include "calls/CallSupport.h"
#include "data/center/PositionCalls.h"

class PositionCall : public PositionCalls
{
public:
    explicit PositionCall(const qk::calls::CallContext& context) : m_context(context) {}

    // Life cycle.
    bool releasePosition(const std::string& companyId, const std::string& ids) override;
    bool pausePosition(const std::string& companyId, const std::string& ids) override;
    bool endPosition(const std::string& companyId, const std::string& ids) override;
    bool restorePosition(const std::string& companyId, const std::string& ids) override;
    bool refreshPosition(const std::string& companyId, const std::string& ids, const QVector<CookieRecord>& cookies,
                         const std::string& macAddress) override;
    bool deletePosition(const std::string& companyId, const std::string& ids) override;
    bool reReleasePosition(const std::string& ids, const PositionRecord& position, bool flag) override;
    bool savePosition(PositionRecord& position, const std::string& type, const QVector<CookieRecord>& cookies,
                      QVector<PosAndMsgRecord>& results) override;
    bool updatePosition();
    bool findPosition(const std::string& id, PositionRecord& position) override;
    bool addPopularity(const std::string& descriptionId) override;

    // Templates, contacts, labels, automatic import and topics.
    bool getPositionTemplates(const SearcherRecord& searcher, SearcherQueryParam& page,
                              QVector<PositionRecord>& templates) override;
    bool saveOrUpdatePositionTemplate(const PositionRecord& positionTemplate) override;
    bool deletePositionTemplate(const std::string& companyId, const std::string& id) override;
    bool getInterviewInformTemplate(const std::string& id, InterviewInformTemplateRecord& notice);
    bool getInterviewInformTemplatesByHrId(const std::string& ownerId, const std::string& type,
                                           QVector<InterviewInformTemplateRecord>& templates) override;
    bool saveOrUpdateInterviewInformTemplate(const InterviewInformTemplateRecord& notice) override;
    bool deleteInterviewInformTemplate(const std::string& id) override;
    bool getContactPersons(const std::string& hrId, SearcherQueryParam& page,
                           QVector<ContactPersonRecord>& contacts) override;
    bool saveOrUpdate(const ContactPersonRecord& contact) override;
    bool delContactPerson(const std::string& id) override;
    bool getPositionWelfare(const std::string& positionId, const std::string& companyId,
                            QVector<LabelRecord>& labels) override;
    bool saveAutoImportPositionResumeCatalog(const std::string& userId, const std::string& defaultCatalog,
                                             const QVector<PositionRecord>& positions) override;
    bool getAutoImportPositionResumeCatalogVo(const std::string& userId, std::string& defaultCatalog,
                                              QVector<PositionRecord>& positions) override;
    bool findTopicVoByPosId(const std::string& positionId, QVector<TopicRecord>& topics) override;

private:
    const qk::calls::CallContext& m_context;
};
