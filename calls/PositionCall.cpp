#include "calls/PositionCall.h"

#include "PositionServiceClient.h"
#include "calls/RecruitRequest.h"
#include "convert/PositionServiceConvert.h"
#include "convert/Records.h"
#include "data/center/CallSettings.h"

using namespace PositionService;
using qk::soapText;
using qk::calls::appendRecords;

namespace {

constexpr char kEndpointKey[] = "PositionService";
using Proxy = PositionServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;
using Position = qk::calls::PositionRequest<ns12__PositionVo>;
using PageRequest = qk::calls::PageRequest<ns11__HrPageVo>;

// One step of the life cycle: the position ids in `id`, the answer flag.
template <class Request, class Response>
bool moveLifeCycle(const qk::calls::CallContext& context,
                   int (Proxy::*op)(const char*, const char*, Request*, Response&), const std::string& ids)
{
    Request req;
    req.id = soapText(ids);
    return Call(context).flag(op, req);
}

} // namespace

// --- life cycle -------------------------------------------------------------

bool PositionCall::releasePosition(const std::string& /*companyId, not sent*/, const std::string& ids)
{
    return moveLifeCycle(m_context, &Proxy::releasePosition, ids);
}

bool PositionCall::pausePosition(const std::string& /*companyId, not sent*/, const std::string& ids)
{
    return moveLifeCycle(m_context, &Proxy::pausePosition, ids);
}

bool PositionCall::endPosition(const std::string& /*companyId, not sent*/, const std::string& ids)
{
    return moveLifeCycle(m_context, &Proxy::endPosition, ids);
}

bool PositionCall::restorePosition(const std::string& /*companyId, not sent*/, const std::string& ids)
{
    return moveLifeCycle(m_context, &Proxy::restorePosition, ids);
}

bool PositionCall::refreshPosition(const std::string& /*companyId, not sent*/, const std::string& ids,
                                   const QVector<CookieRecord>& cookies, const std::string& macAddress)
{
    qk::calls::CookieArray<ns8__CookieVo> cookieVos(cookies);
    _ns1__refreshPosition req;
    req.id = soapText(ids);
    req.__sizecookies = cookieVos.size();
    req.cookies = cookieVos.data();
    req.macAdd = soapText(macAddress);
    return Call(m_context).flag(&Proxy::refreshPosition, req);
}

bool PositionCall::deletePosition(const std::string& companyId, const std::string& ids)
{
    _ns1__deletePosition req;
    req.hrId = soapText(companyId);
    req.relId = soapText(ids);
    return Call(m_context).flag(&Proxy::deletePosition, req);
}

bool PositionCall::reReleasePosition(const std::string& ids, const PositionRecord& position, bool flag)
{
    Position vo(position);
    _ns1__reReleasePosition req;
    req.positionVo = &vo.vo;
    req.relIds = soapText(ids);
    req.flag = &flag;
    return Call(m_context).flag(&Proxy::reReleasePosition, req);
}

bool PositionCall::savePosition(PositionRecord& position, const std::string& type, const QVector<CookieRecord>& cookies,
                                QVector<PosAndMsgRecord>& results)
{
    qk::calls::PositionWithWelfareRequest<ns12__PositionVo, ns3__LabelVo> vo(position);
    qk::calls::CookieArray<ns8__CookieVo> cookieVos(cookies);
    _ns1__savePosition req;
    req.positionVo = &vo.vo;
    req.type = soapText(type);
    req.__sizecookies = cookieVos.size();
    req.cookies = cookieVos.data();
    results.clear();

    QVector<PosAndMsgRecord> answered;
    const bool ok = Call(m_context).read(&Proxy::savePosition, req, [&](const _ns1__savePositionResponse& answer) {
        appendRecords(answered, answer.__sizereturn_, answer.return_, convertPosAndMsgVoToRecord<ns8__PosAndMsgVo>);
    });
    if (!ok || answered.isEmpty())
        return false;
    // The platform's own entry carries the id the server gave the position.
    for (const PosAndMsgRecord& r : answered)
        if (r.type == 0)
            position.id = r.posId;
    results = answered;
    return true;
}

bool PositionCall::updatePosition()
{
    _ns1__updatePosition req;
    return Call(m_context).flag(&Proxy::updatePosition, req);
}

bool PositionCall::findPosition(const std::string& id, PositionRecord& position)
{
    _ns1__findPosition req;
    req.relId = soapText(id);
    return Call(m_context).present(&Proxy::findPosition, req,
                                   [&](const ns12__PositionVo* vo) { qk::calls::positionToRecord(position, vo); });
}

bool PositionCall::addPopularity(const std::string& descriptionId)
{
    _ns1__addPopularity req;
    req.relId = soapText(descriptionId);
    return Call(m_context).flag(&Proxy::addPopularity, req);
}

// --- position templates ---------------------------------------------------------

bool PositionCall::getPositionTemplates(const SearcherRecord& searcher, SearcherQueryParam& page,
                                        QVector<PositionRecord>& templates)
{
    qk::calls::SearcherRequest<ns11__SearcherVo, ns11__SearcherConditionVo> searcherVo(searcher);
    PageRequest pageVo(page);
    _ns1__getPositionTemplates req;
    req.searcher = &searcherVo.vo;
    req.page = &pageVo.vo;
    return qk::calls::pagedList(Call(m_context), &Proxy::getPositionTemplates, req, page,
                                [&](const ns11__HrPageVo* answer) {
                                    appendRecords(templates, answer->__sizepositionVos, answer->positionVos,
                                                  qk::calls::positionToRecord<ns12__PositionVo>);
                                });
}

bool PositionCall::saveOrUpdatePositionTemplate(const PositionRecord& positionTemplate)
{
    Position vo(positionTemplate);
    _ns1__saveOrUpdatePositionTemplate req;
    req.positionVo = &vo.vo;
    return Call(m_context).flag(&Proxy::saveOrUpdatePositionTemplate, req);
}

bool PositionCall::deletePositionTemplate(const std::string& companyId, const std::string& id)
{
    _ns1__deletePositionTemplate req;
    req.hrId = soapText(companyId);
    req.id = soapText(id);
    return Call(m_context).flag(&Proxy::deletePositionTemplate, req);
}

// --- interview-notice templates -----------------------------------------------------

bool PositionCall::getInterviewInformTemplate(const std::string& id, InterviewInformTemplateRecord& notice)
{
    _ns1__getInterviewInformTemplate req;
    req.id = soapText(id);
    return Call(m_context).present(
        &Proxy::getInterviewInformTemplate, req,
        [&](const ns5__InterviewInformTemplateVo* vo) { convertInterviewInformTemplateVoToRecord(notice, vo); });
}

bool PositionCall::getInterviewInformTemplatesByHrId(const std::string& ownerId, const std::string& type,
                                                     QVector<InterviewInformTemplateRecord>& templates)
{
    _ns1__getInterviewInformTemplatesByHrId req;
    req.hrId = soapText(ownerId);
    req.type = soapText(type);
    return Call(m_context).list(&Proxy::getInterviewInformTemplatesByHrId, req, templates,
                                convertInterviewInformTemplateVoToRecord<ns5__InterviewInformTemplateVo>);
}

bool PositionCall::saveOrUpdateInterviewInformTemplate(const InterviewInformTemplateRecord& notice)
{
    InterviewInformTemplateRecord copy = notice;
    ns5__InterviewInformTemplateVo vo;
    convertRecordToInterviewInformTemplateVo(copy, &vo);
    _ns1__saveOrUpdateInterviewInformTemplate req;
    req.interviewInformTemplateVo = &vo;
    return Call(m_context).flag(&Proxy::saveOrUpdateInterviewInformTemplate, req);
}

bool PositionCall::deleteInterviewInformTemplate(const std::string& id)
{
    _ns1__deleteInterviewInformTemplate req;
    req.tId = soapText(id);
    return Call(m_context).flag(&Proxy::deleteInterviewInformTemplate, req);
}

// --- contact persons ------------------------------------------------------------------

bool PositionCall::getContactPersons(const std::string& hrId, SearcherQueryParam& page,
                                     QVector<ContactPersonRecord>& contacts)
{
    PageRequest pageVo(page);
    _ns1__getContactPersons req;
    req.hrId = soapText(hrId);
    req.pageVo = &pageVo.vo;
    return qk::calls::pagedList(Call(m_context), &Proxy::getContactPersons, req, page,
                                [&](const ns11__HrPageVo* answer) {
                                    appendRecords(contacts, answer->__sizecontactPersonVos, answer->contactPersonVos,
                                                  convertContactPersonVoToRecord<ns2__ContactPersonVo>);
                                });
}

bool PositionCall::saveOrUpdate(const ContactPersonRecord& contact)
{
    ContactPersonRecord copy = contact;
    ns2__ContactPersonVo vo;
    convertRecordToContactPersonVo(copy, &vo);
    _ns1__saveOrUpdate req;
    req.contactPersonVo = &vo;
    return Call(m_context).flag(&Proxy::saveOrUpdate, req);
}

bool PositionCall::delContactPerson(const std::string& id)
{
    _ns1__delContactPerson req;
    req.id = soapText(id);
    return Call(m_context).flag(&Proxy::delContactPerson, req);
}

// --- labels, automatic import, topics -----------------------------------------------

bool PositionCall::getPositionWelfare(const std::string& positionId, const std::string& companyId,
                                      QVector<LabelRecord>& labels)
{
    _ns1__getPositionWelfare req;
    req.companyId = soapText(companyId);
    req.posId = soapText(positionId);
    return Call(m_context).list(&Proxy::getPositionWelfare, req, labels, convertLabelVoToRecord<ns3__LabelVo>);
}

bool PositionCall::saveAutoImportPositionResumeCatalog(const std::string& userId, const std::string& defaultCatalog,
                                                       const QVector<PositionRecord>& positions)
{
    const qk::calls::SentText catalog(defaultCatalog);
    QVector<PositionRecord> copies = positions;
    qk::calls::RequestList<ns12__PositionVo> positionVos;
    for (PositionRecord& p : copies)
        convertRecordToPositionVo(p, positionVos.add());
    ns11__AutoImportPositionResumeCatalogVo vo;
    vo.defaultCatalog = catalog.field;
    vo.hrId = soapText(userId);
    vo.__sizepositionVos = positionVos.size();
    vo.positionVos = positionVos.data();
    _ns1__saveAutoImportPositionResumeCatalog req;
    req.vo = &vo;
    return Call(m_context).flag(&Proxy::saveAutoImportPositionResumeCatalog, req);
}

bool PositionCall::getAutoImportPositionResumeCatalogVo(const std::string& userId, std::string& defaultCatalog,
                                                        QVector<PositionRecord>& positions)
{
    _ns1__getAutoImportPositionResumeCatalogVo req;
    req.hrId = soapText(userId);
    return Call(m_context).present(&Proxy::getAutoImportPositionResumeCatalogVo, req,
                                   [&](const ns11__AutoImportPositionResumeCatalogVo* vo) {
                                       if (vo->defaultCatalog)
                                           defaultCatalog = toRecordText(vo->defaultCatalog);
                                       appendRecords(positions, vo->__sizepositionVos, vo->positionVos,
                                                     qk::calls::positionToRecord<ns12__PositionVo>);
                                   });
}

bool PositionCall::findTopicVoByPosId(const std::string& positionId, QVector<TopicRecord>& topics)
{
    _ns1__findTopicVoByPosId req;
    req.relId = soapText(positionId);
    // The page links each topic to the forum address; the titles are not kept.
    return Call(m_context).list(
        &Proxy::findTopicVoByPosId, req, topics, [this](TopicRecord& r, const ns6__TopicVo* vo) {
            convertTopicVoToRecord(r, vo);
            const QString forum = m_context.settings ? m_context.settings->getValue(QStringLiteral("forumGetTopics"))
                                                     : QString();
            r.topicTitle = toRecordText(forum);
        });
}
