#pragma once
// The position service's calls as the data center uses them: the life
// cycle of positions, position templates, interview-notice templates,
// contact persons, welfare labels, the automatic-import catalogue of
// positions and the forum topics of a position. Texts are UTF-8; records
// and lists passed in are read only unless named out; out-lists are
// appended to. Every call blocks until the server answers; false when the
// call fails or the answer says no, with the outputs left as they were
// (paged calls still zero page number and pages of an empty list).

#include <QVector>

#include <string>

struct CookieRecord;
struct PositionRecord;
struct PosAndMsgRecord;
struct SearcherRecord;
struct SearcherQueryParam;
struct InterviewInformTemplateRecord;
struct ContactPersonRecord;
struct LabelRecord;
struct TopicRecord;

class PositionCalls
{
public:
    virtual ~PositionCalls() = default;

    // --- life cycle: several ids may be joined with ";". The company id of
    // the first five is not sent.
    virtual bool releasePosition(const std::string& companyId, const std::string& ids) = 0;
    virtual bool pausePosition(const std::string& companyId, const std::string& ids) = 0;
    virtual bool endPosition(const std::string& companyId, const std::string& ids) = 0;
    virtual bool restorePosition(const std::string& companyId, const std::string& ids) = 0;
    virtual bool refreshPosition(const std::string& companyId, const std::string& ids,
                                 const QVector<CookieRecord>& cookies, const std::string& macAddress) = 0;
    virtual bool deletePosition(const std::string& companyId, const std::string& ids) = 0;
    virtual bool reReleasePosition(const std::string& ids, const PositionRecord& position, bool flag) = 0;
    // Empties results first; on success one entry per site, and the
    // platform's entry (type 0) gives the position its id.
    virtual bool savePosition(PositionRecord& position, const std::string& type, const QVector<CookieRecord>& cookies,
                              QVector<PosAndMsgRecord>& results) = 0;
    virtual bool findPosition(const std::string& id, PositionRecord& position) = 0;
    virtual bool addPopularity(const std::string& descriptionId) = 0;

    // --- templates, contacts, labels, automatic import, topics
    virtual bool getPositionTemplates(const SearcherRecord& searcher, SearcherQueryParam& page,
                                      QVector<PositionRecord>& templates) = 0;
    virtual bool saveOrUpdatePositionTemplate(const PositionRecord& positionTemplate) = 0;
    virtual bool deletePositionTemplate(const std::string& companyId, const std::string& id) = 0;
    virtual bool getInterviewInformTemplatesByHrId(const std::string& ownerId, const std::string& type,
                                                   QVector<InterviewInformTemplateRecord>& templates) = 0;
    virtual bool saveOrUpdateInterviewInformTemplate(const InterviewInformTemplateRecord& notice) = 0;
    virtual bool deleteInterviewInformTemplate(const std::string& id) = 0;
    virtual bool getContactPersons(const std::string& hrId, SearcherQueryParam& page,
                                   QVector<ContactPersonRecord>& contacts) = 0;
    virtual bool saveOrUpdate(const ContactPersonRecord& contact) = 0;
    virtual bool delContactPerson(const std::string& id) = 0;
    virtual bool getPositionWelfare(const std::string& positionId, const std::string& companyId,
                                    QVector<LabelRecord>& labels) = 0;
    virtual bool saveAutoImportPositionResumeCatalog(const std::string& userId, const std::string& defaultCatalog,
                                                     const QVector<PositionRecord>& positions) = 0;
    // The default catalogue (page-safe) only when the answer names one.
    virtual bool getAutoImportPositionResumeCatalogVo(const std::string& userId, std::string& defaultCatalog,
                                                      QVector<PositionRecord>& positions) = 0;
    // Each topic's title is the forum address of the setting "forumGetTopics".
    virtual bool findTopicVoByPosId(const std::string& positionId, QVector<TopicRecord>& topics) = 0;
};
