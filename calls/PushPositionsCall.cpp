#include "calls/PushPositionsCall.h"

#include "PushPositionsServiceClient.h"
#include "calls/RecruitRequest.h"
#include "convert/PushPositionsServiceConvert.h"
#include "convert/Records.h"

using namespace PushPositionsService;
using qk::soapText;
using qk::calls::appendRecords;

namespace {

constexpr char kEndpointKey[] = "PushPositionsService";
using Proxy = PushPositionsServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;
using PageRequest = qk::calls::PageRequest<ns11__HrPageVo>;
using Position = qk::calls::PositionRequest<ns12__PositionVo>;

// The account id of the logged-in user's record (page-safe text).
struct AccountId
{
    explicit AccountId(const UserRecord& user) : id(fromRecordText(user.id)) {}
    std::string id;
};

void appendPageResumes(QVector<ResumeRecord>& resumes, const ns11__HrPageVo* page)
{
    appendRecords(resumes, page->__sizeresumeVos, page->resumeVos, convertHrResumeVoToRecord);
}

} // namespace

bool PushPositionsCall::pushPosition(const PositionRecord& position, const std::string& sendType,
                                     const std::string& resIds, QVector<ExchangeResumeRecord>& results)
{
    Position vo(position);
    _ns1__pushPosition req;
    req.positionVo = &vo.vo;
    req.resIds = soapText(resIds);
    req.sendType = soapText(sendType);
    return Call(m_context).list(&Proxy::pushPosition, req, results,
                                convertExchangeResumeVoToRecord<ns3__ExchangeResumeVo>);
}

bool PushPositionsCall::deletePushResume(const std::string& positionId, const std::string& resIds,
                                         QVector<ExchangeResumeRecord>& results)
{
    _ns1__deletePushResume req;
    req.relId = soapText(positionId);
    req.resId = soapText(resIds);
    return Call(m_context).list(&Proxy::deletePushResume, req, results,
                                convertExchangeResumeVoToRecord<ns3__ExchangeResumeVo>);
}

std::string PushPositionsCall::applicationLetter(const PositionRecord& position)
{
    Position vo(position);
    _ns1__applicationLetter req;
    req.positionVo = &vo.vo;
    std::string letter;
    Call(m_context).present(&Proxy::applicationLetter, req, [&](const char* text) { letter = toRecordText(text); });
    return letter;
}

std::string PushPositionsCall::recommendPositionResume(const std::string& id, const std::string& companyId)
{
    _ns1__recommendPositionResume req;
    req.hrId = soapText(companyId);
    req.relId = soapText(id);
    std::string text;
    Call(m_context).present(&Proxy::recommendPositionResume, req,
                            [&](const char* answer) { text = qk::calls::receivedText(answer); });
    return text;
}

bool PushPositionsCall::getRecommendResumeMessage(const UserRecord& user, const std::string& date, std::string& message)
{
    const AccountId account(user);
    _ns1__getRecommendResumeMessage req;
    req.accId = soapText(account.id);
    req.date = soapText(date);
    Call call(m_context);
    // Over a large pool the platform takes its time: that says nothing of
    // whether it answers.
    qk::soap::expectLongAnswer(&*call);
    return call.present(&Proxy::getRecommendResumeMessage, req,
                        [&](const char* answer) { message = qk::calls::receivedText(answer); });
}

bool PushPositionsCall::updateRecommend(const std::string& recommendId)
{
    _ns1__updateRecommend req;
    req.recommendId = soapText(recommendId);
    return Call(m_context).flag(&Proxy::updateRecommend, req);
}

bool PushPositionsCall::getSysRecommendResume(const std::string& messageId, QVector<SysRecommendResumeRecord>& events)
{
    _ns1__getSysRecommendResume req;
    req.receiveMessageId = soapText(messageId);
    return Call(m_context).list(&Proxy::getSysRecommendResume, req, events,
                                convertSysRecommendResumeVoToRecord<ns12__SysRecommendResumeVo>);
}

bool PushPositionsCall::getDailyRecommendResumeBy(const UserRecord& user, const std::string& date,
                                                  QVector<ResumeRecord>& resumes)
{
    const AccountId account(user);
    _ns1__getDailyRecommendResumeBy req;
    req.accId = soapText(account.id);
    req.date = soapText(date);
    return Call(m_context).list(&Proxy::getDailyRecommendResumeBy, req, resumes,
                                [](ResumeRecord& r, const ns6__HrResumeVo* vo) {
                                    convertHrResumeVoToRecord(r, vo);
                                    r.positionName = toRecordText(vo->positionName);
                                    r.positionId = toRecordText(vo->positionId);
                                });
}

bool PushPositionsCall::getHrResumeVos(const std::string& hrId, const std::string& id, QVector<ResumeRecord>& resumes)
{
    _ns1__getHrResumeVos req;
    req.hrId = soapText(hrId);
    req.relId = soapText(id);
    return qk::calls::replacingList(Call(m_context), &Proxy::getHrResumeVos, req, resumes, convertHrResumeVoToRecord);
}

bool PushPositionsCall::getRecommendFriendsAndPosition(const UserRecord& user, const std::string& date,
                                                       QVector<RecommendFriendsAndPositionRecord>& entries)
{
    const AccountId account(user);
    _ns1__getRecommendFriendsAndPosition req;
    req.accId = soapText(account.id);
    req.date = soapText(date);
    const auto toRecord = [this](RecommendFriendsAndPositionRecord& r, const ns11__RecommendFriendsAndPositionVo* vo) {
        if (vo->friendInfoVo)
            qk::calls::friendToRecord(r.friendInfoVo, vo->friendInfoVo, m_context.files);
        if (vo->positionVo)
            qk::calls::positionToRecord(r.positionVo, vo->positionVo);
        appendRecords(r.resumeVos, vo->__sizeresumeVos, vo->resumeVos, convertHrResumeVoToRecord);
    };
    return qk::calls::replacingList(Call(m_context), &Proxy::getRecommendFriendsAndPosition, req, entries, toRecord);
}

bool PushPositionsCall::getResume(const std::string& id, const std::string& startDate, const std::string& endDate,
                                  const std::string& eventId, SearcherQueryParam& page, QVector<ResumeRecord>& resumes)
{
    PageRequest pageVo(page);
    _ns1__getResume req;
    req.page = &pageVo.vo;
    req.relId = soapText(id);
    req.eventId = soapText(eventId);
    req.startDate = soapText(startDate);
    req.endDate = soapText(endDate);
    return qk::calls::pagedList(Call(m_context), &Proxy::getResume, req, page,
                                [&](const ns11__HrPageVo* answer) { appendPageResumes(resumes, answer); });
}

bool PushPositionsCall::getPushPositionResumes(const std::string& positionId, const SearcherRecord& searcher,
                                               SearcherQueryParam& page, QVector<ResumeRecord>& resumes)
{
    qk::calls::SearcherRequest<ns11__SearcherVo, ns11__SearcherConditionVo> searcherVo(searcher);
    PageRequest pageVo(page);
    _ns1__getPushPositionResumes req;
    req.posId = soapText(positionId);
    req.searcher = &searcherVo.vo;
    req.page = &pageVo.vo;
    return qk::calls::pagedList(Call(m_context), &Proxy::getPushPositionResumes, req, page,
                                [&](const ns11__HrPageVo* answer) { appendPageResumes(resumes, answer); });
}
