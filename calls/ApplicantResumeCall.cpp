#include "calls/ApplicantResumeCall.h"

#include "ApplicantResumeServiceClient.h"
#include "calls/RecruitRequest.h"
#include "convert/ApplicantResumeServiceConvert.h"
#include "convert/PartConverters.h"
#include "convert/Records.h"
#include "data/SharedHelpers.h"
#include "data/center/TalentpoolCalls.h"

using namespace ApplicantResumeService;
using qk::soapText;
using qk::calls::appendRecords;

namespace {

constexpr char kEndpointKey[] = "ApplicantResumeService";
using Proxy = ApplicantResumeServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;
using PageRequest = qk::calls::PageRequest<ns12__HrPageVo>;
using Searcher = qk::calls::SearcherRequest<ns12__SearcherVo, ns12__SearcherConditionVo>;
using Condition = qk::calls::ConditionRequest<ns12__SearcherConditionVo>;

// A notification built from a private copy of the page's record, with one
// document object per document to bring (none for an empty list).
struct NoticeRequest
{
    explicit NoticeRequest(const NoticeRecord& notice) : copy(notice)
    {
        convertRecordToNoticeVo(copy, &vo);
        for (NoticeListItemRecord& item : copy.carryDocumentVo)
            convertRecordToCarryDocumentVo(item, documents.add());
        vo.__sizecarryDocumentVo = documents.size();
        vo.carryDocumentVo = documents.data();
    }
    NoticeRequest(const NoticeRequest&) = delete;
    NoticeRequest& operator=(const NoticeRequest&) = delete;

    NoticeRecord copy;
    ns5__NoticeVo vo;
    qk::calls::RequestList<ns9__CarryDocumentVo> documents;
};

// What the two resume searches of a position send alike: the position, the
// condition and page from private copies, the search flag, and no weights
// and no cache.
struct ResumeSearch
{
    ResumeSearch(const SearcherConditionRecord& condition, const SearcherQueryParam& page)
        : conditionVo(condition), pageVo(page)
    {
    }
    template <class Request>
    void fill(Request& req, const std::string& positionId, bool& search)
    {
        req.posId = soapText(positionId);
        req.condition = &conditionVo.vo;
        req.page = &pageVo.vo;
        req.isSearch = &search;
        req.isSetWeight = &no;
        req.withWeights = &no;
        req.isCache = &no;
    }

    Condition conditionVo;
    PageRequest pageVo;
    bool no = false;
};

// A file of an answer, written under the caller's plain file name into the
// temporary downloads folder; false when nothing was written.
bool storeTempFile(const qk::calls::CallContext& context, const xsd__base64Binary* file, const std::string& name)
{
    return context.files
           && context.files->saveFile(reinterpret_cast<const char*>(file->__ptr), file->__ptr ? file->__size : 0,
                                      qk::toQString(name), SavedTempFile);
}

// One entry of the interview lists: each part present in the answer.
void interviewEntryToRecord(InterviewResumeRecord& r, const ns13__InterviewResumeVo* vo)
{
    if (vo->interviewMessageVo)
        convertInterviewMessageVoToRecord(r.interviewMessageVo, vo->interviewMessageVo);
    if (vo->positionVo)
        qk::calls::positionToRecord(r.positionVo, vo->positionVo);
    if (vo->resumeVo) {
        convertResumeVoToRecord(r.resumeVo, vo->resumeVo);
        if (vo->resumeVo->recruitStatus)
            r.resumeVo.recruitmentStatus = vo->resumeVo->recruitStatus;
    }
}

// The interview lists are rebuilt from the answer.
template <class Request, class Response>
bool interviewList(const qk::calls::CallContext& context,
                   int (Proxy::*op)(const char*, const char*, Request*, Response&), const std::string& hrId,
                   const std::string& date, QVector<InterviewResumeRecord>& entries)
{
    Request req;
    req.hrId = soapText(hrId);
    req.date = soapText(date);
    return qk::calls::replacingList(Call(context), op, req, entries, interviewEntryToRecord);
}

// A list about resumes of a position (relId, resId), appended to.
template <class Request, class Response, class List, class Convert>
bool positionResumeList(const qk::calls::CallContext& context,
                        int (Proxy::*op)(const char*, const char*, Request*, Response&), const std::string& relId,
                        const std::string& resIds, List& out, Convert convert)
{
    Request req;
    req.relId = soapText(relId);
    req.resId = soapText(resIds);
    return Call(context).list(op, req, out, convert);
}

// A counter of the work bench: the answer's number, else `absent`.
template <class Request, class Response>
int counter(const qk::calls::CallContext& context, int (Proxy::*op)(const char*, const char*, Request*, Response&),
            const std::string& hrId, int absent)
{
    Request req;
    req.hrId = soapText(hrId);
    int value = absent;
    Call(context).read(op, req, [&](const Response& answer) {
        if (answer.return_)
            value = *answer.return_;
    });
    return value;
}

// Sends one of the three notifications; the answer flag.
template <class Request, class Response>
bool sendInform(const qk::calls::CallContext& context, int (Proxy::*op)(const char*, const char*, Request*, Response&),
                const std::string& hrId, const std::string& relId, const std::string& resId, const NoticeRecord& notice)
{
    NoticeRequest vo(notice);
    Request req;
    req.hrId = soapText(hrId);
    req.relId = soapText(relId);
    req.noticeVo = &vo.vo;
    req.resId = soapText(resId);
    return Call(context).flag(op, req);
}

// A letter the server composes from a notification, page-safe.
template <class Request, class Response>
bool letter(const qk::calls::CallContext& context, int (Proxy::*op)(const char*, const char*, Request*, Response&),
            const std::string& hrId, const std::string& relId, const NoticeRecord& notice, std::string& text)
{
    NoticeRequest vo(notice);
    Request req;
    req.hrId = soapText(hrId);
    req.relId = soapText(relId);
    req.noticeVo = &vo.vo;
    return Call(context).present(op, req, [&](const char* answer) { text = toRecordText(answer); });
}

} // namespace

// --- resumes of a position ----------------------------------------------------------

bool ApplicantResumeCall::searchPositionResumes(const std::string& positionId, const SearcherConditionRecord& condition,
                                                SearcherQueryParam& page, QVector<ResumeRecord>& resumes, bool search)
{
    ResumeSearch parts(condition, page);
    _ns1__searchPositionResumes req;
    parts.fill(req, positionId, search);
    return qk::calls::pagedList(
        Call(m_context), &Proxy::searchPositionResumes, req, page, [&](const ns12__HrPageVo* answer) {
            appendRecords(resumes, answer->__sizeresumeVos, answer->resumeVos, convertHrResumeVoToRecord);
        });
}

bool ApplicantResumeCall::searchCandidateResumes(const std::string& positionId, const std::string& recruitStatus,
                                                 const SearcherConditionRecord& condition, SearcherQueryParam& page,
                                                 QVector<ResumeRecord>& resumes, bool search)
{
    ResumeSearch parts(condition, page);
    _ns1__searchCandidateResumes req;
    parts.fill(req, positionId, search);
    req.recruitStatus = soapText(recruitStatus);
    const bool ok = qk::calls::pagedList(
        Call(m_context), &Proxy::searchCandidateResumes, req, page, [&](const ns12__HrPageVo* answer) {
            appendRecords(resumes, answer->__sizeresumeVos, answer->resumeVos,
                          [](ResumeRecord& r, const ns6__HrResumeVo* vo) {
                              convertHrResumeVoToRecord(r, vo);
                              if (vo->applicantResumeId)
                                  r.applicantResumeId = toRecordText(vo->applicantResumeId);
                          });
        });
    // A page the answer numbers but that holds no candidate is no page.
    if (resumes.isEmpty()) {
        page.pageNo = 0;
        page.totalPages = 0;
    }
    return ok;
}

bool ApplicantResumeCall::searchCandidateResumesWith()
{
    _ns1__searchCandidateResumesWith req;
    return Call(m_context).ok(&Proxy::searchCandidateResumesWith, req);
}

bool ApplicantResumeCall::getPositionResume(const std::string& torId, const std::string& relId,
                                            const std::string& resId, ResumeRecord& resume)
{
    _ns1__getPositionResume req;
    req.relId = soapText(relId);
    req.resId = soapText(resId);
    req.torId = soapText(torId);
    return Call(m_context).read(&Proxy::getPositionResume, req, [&](const _ns1__getPositionResumeResponse& answer) {
        if (!answer.return_)
            return;
        convertHrResumeVoToRecord(resume, answer.return_);
        if (answer.return_->accountId)
            resume.accountId = answer.return_->accountId;
    });
}

bool ApplicantResumeCall::getPositionCandicateFile(const std::string& positionId, const std::string& recruitStatus,
                                                   const SearcherConditionRecord& condition,
                                                   const SearcherQueryParam& page, const std::string& fileName)
{
    Condition conditionVo(condition);
    PageRequest pageVo(page);
    _ns1__getPositionCandicateFile req;
    req.posId = soapText(positionId);
    req.condition = &conditionVo.vo;
    req.page = &pageVo.vo;
    req.recruitStatus = soapText(recruitStatus);
    bool stored = false;
    const bool ok = Call(m_context).present(&Proxy::getPositionCandicateFile, req, [&](const xsd__base64Binary* file) {
        stored = storeTempFile(m_context, file, fileName);
    });
    return ok && stored;
}

bool ApplicantResumeCall::getPendingInterviewResumeVos(const std::string& hrId, const std::string& date,
                                                       QVector<InterviewResumeRecord>& entries)
{
    return interviewList(m_context, &Proxy::getPendingInterviewResumeVos, hrId, date, entries);
}

bool ApplicantResumeCall::getInterviewResumeVos(const std::string& hrId, const std::string& date,
                                                QVector<InterviewResumeRecord>& entries)
{
    return interviewList(m_context, &Proxy::getInterviewResumeVos, hrId, date, entries);
}

bool ApplicantResumeCall::importPositinResume(const std::string& relId, const std::string& filePath,
                                              ImportJobRecord& batch)
{
    _ns1__importPositinResume req;
    req.relId = soapText(relId);
    req.filePath = soapText(filePath);
    Call call(m_context);
    // The platform reads the file before it answers, as for a catalogue's
    // import: the answer is waited for as long, never less than the
    // settings allow.
    qk::soap::allowLongerCall(&*call, TalentpoolCalls::importAnswerSeconds(1));
    return call.present(&Proxy::importPositinResume, req, [&](const ns12__ImportResumeResultVo* vo) {
        batch.count = toRecordInt(vo->count);
        batch.currentImportNum = toRecordInt(vo->currentImportNum);
        batch.failNum = toRecordInt(vo->failNum);
        batch.successNum = toRecordInt(vo->successNum);
        batch.maxImportNum = toRecordInt(vo->maxImportNum);
        batch.repeatCount = toRecordInt(vo->repeatCount);
        batch.length = toRecordInt(vo->length);
        batch.flag = toRecordBool(vo->flag);
        // The batch id, as the talent pool's import gives it.
        if (vo->irId)
            batch.irId = vo->irId;
        const std::string readAt = qk::toStdString(currentDateTimeString());
        appendRecords(batch.resumeRecordVos, vo->__sizeresumeRecordVos, vo->resumeRecordVos,
                      [&](ImportResumeResultRecord& r, const ns12__ImportResumeRecordVo* entry) {
                          convertImportResumeRecordVoToRecord(r, entry);
                          if (entry->resumeVo)
                              convertResumeVoToRecord(r.resumeVo, entry->resumeVo);
                          if (entry->tprId)
                              r.tprId = entry->tprId;
                          r.importTime = readAt;
                      });
    });
}

// --- candidates, deletions and forwarding --------------------------------------------

bool ApplicantResumeCall::setToARPositionCandidate(const std::string& hrId, const std::string& relId,
                                                   const std::string& resId)
{
    _ns1__setToARPositionCandidate req;
    req.hrId = soapText(hrId);
    req.relId = soapText(relId);
    req.resId = soapText(resId);
    return Call(m_context).flag(&Proxy::setToARPositionCandidate, req);
}

bool ApplicantResumeCall::setToPositionCandidate(const std::string& relId, const std::string& resIds)
{
    _ns1__setToPositionCandidate req;
    req.relId = soapText(relId);
    req.resIds = soapText(resIds);
    return Call(m_context).flag(&Proxy::setToPositionCandidate, req);
}

bool ApplicantResumeCall::setToPushPositionCandidate()
{
    _ns1__setToPushPositionCandidate req;
    return Call(m_context).ok(&Proxy::setToPushPositionCandidate, req);
}

bool ApplicantResumeCall::deletePositionCandidate(const std::string& relId, const std::string& resIds,
                                                  QVector<ExchangeResumeRecord>& results)
{
    return positionResumeList(m_context, &Proxy::deletePositionCandidate, relId, resIds, results,
                              convertExchangeResumeVoToRecord<ns3__ExchangeResumeVo>);
}

bool ApplicantResumeCall::deleteApplicantResume(const std::string& relId, const std::string& resIds,
                                                QVector<ExchangeResumeRecord>& results)
{
    return positionResumeList(m_context, &Proxy::deleteApplicantResume, relId, resIds, results,
                              convertExchangeResumeVoToRecord<ns3__ExchangeResumeVo>);
}

bool ApplicantResumeCall::saveToTalentPool(const std::string& hrId, const std::string& resId,
                                           const std::string& catalogId, const std::string& cliId,
                                           QVector<ExchangeResumeRecord>& results)
{
    _ns1__saveToTalentPool req;
    req.hrId = soapText(hrId);
    req.resId = soapText(resId);
    req.catalogId = soapText(catalogId);
    req.cliId = soapText(cliId);
    return Call(m_context).list(&Proxy::saveToTalentPool, req, results,
                                convertExchangeResumeVoToRecord<ns3__ExchangeResumeVo>);
}

bool ApplicantResumeCall::transmitResumes(const std::string& relId, const std::string& resIds,
                                          const std::string& emails)
{
    _ns1__transmitResumes req;
    req.relId = soapText(relId);
    req.resIds = soapText(resIds);
    req.emails = soapText(emails);
    return Call(m_context).flag(&Proxy::transmitResumes, req);
}

bool ApplicantResumeCall::transmitTheResumes(const std::string& hrId, const std::string& relId,
                                             const std::string& resId, const std::string& emails)
{
    _ns1__transmitTheResumes req;
    req.relId = soapText(relId);
    req.resId = soapText(resId);
    req.emails = soapText(emails);
    req.hrId = soapText(hrId);
    // A forward the server refused (false) is not reported as done.
    return Call(m_context).flag(&Proxy::transmitTheResumes, req);
}

// --- recruitment status, history and counters ---------------------------------------

bool ApplicantResumeCall::setRecruitStatus(const std::string& hrId, const std::string& relId, const std::string& resId,
                                           const std::string& reason, const std::string& recruitStatus)
{
    const qk::calls::SentText reasonText(reason);
    _ns1__setRecruitStatus req;
    req.hrId = soapText(hrId);
    req.relId = soapText(relId);
    req.resId = soapText(resId);
    req.recruitStatus = soapText(recruitStatus);
    req.eliminatedReason = reasonText.field;
    return Call(m_context).flag(&Proxy::setRecruitStatus, req);
}

bool ApplicantResumeCall::updateBackRecruitStatus(const std::string& relId, const std::string& resId,
                                                  std::string& answer)
{
    _ns1__updateBackRecruitStatus req;
    req.relId = soapText(relId);
    req.resId = soapText(resId);
    return Call(m_context).read(&Proxy::updateBackRecruitStatus, req,
                                [&](const _ns1__updateBackRecruitStatusResponse& r) {
                                    if (r.return_)
                                        answer = r.return_;
                                });
}

bool ApplicantResumeCall::findResumeStatus(const std::string& hrId, const std::string& resId,
                                           QVector<ResumeStatusRecord>& statuses)
{
    _ns1__findResumeStatus req;
    req.resId = soapText(resId);
    req.hrId = soapText(hrId);
    return Call(m_context).list(&Proxy::findResumeStatus, req, statuses,
                                convertResumeStatusVoToRecord<ns13__ResumeStatusVo>);
}

bool ApplicantResumeCall::getApplicantLog(const std::string& relId, const std::string& resId,
                                          QVector<ApplicantLogRecord>& log)
{
    return positionResumeList(m_context, &Proxy::getApplicantLog, relId, resId, log,
                              convertApplicantLogVoToRecord<ns13__ApplicantLogVo>);
}

bool ApplicantResumeCall::setInterviewNum(const std::string& hrId, int number)
{
    _ns1__setInterviewNum req;
    req.hrId = soapText(hrId);
    req.interviewNum = &number;
    return Call(m_context).flag(&Proxy::setInterviewNum, req);
}

int ApplicantResumeCall::getInterviewNum(const std::string& hrId)
{
    return counter(m_context, &Proxy::getInterviewNum, hrId, 1);
}

int ApplicantResumeCall::getReleasePositionCount(const std::string& hrId)
{
    // Unread is unknown (-1), never none.
    return counter(m_context, &Proxy::getReleasePositionCount, hrId, -1);
}

int ApplicantResumeCall::getPausePositionCount(const std::string& hrId)
{
    return counter(m_context, &Proxy::getPausePositionCount, hrId, 0);
}

int ApplicantResumeCall::getExpiredPositionCount(const std::string& hrId)
{
    return counter(m_context, &Proxy::getExpiredPositionCount, hrId, 0);
}

int ApplicantResumeCall::getNewApplicantResumesCount(const std::string& hrId)
{
    return counter(m_context, &Proxy::getNewApplicantResumesCount, hrId, 0);
}

bool ApplicantResumeCall::getPositionStaticsCount(const std::string& hrId, PositionRecord& statistics)
{
    _ns1__getPositionStaticsCount req;
    req.hrId = soapText(hrId);
    return Call(m_context).read(&Proxy::getPositionStaticsCount, req,
                                [&](const _ns1__getPositionStaticsCountResponse& answer) {
                                    if (answer.return_)
                                        qk::calls::positionToRecord(statistics, answer.return_);
                                });
}

// --- position lists and statistics -----------------------------------------------------

bool ApplicantResumeCall::getPositionListInfos(const SearcherRecord& searcher, SearcherQueryParam& page,
                                               const std::string& positionStatus, QVector<PositionRecord>& positions)
{
    Searcher searcherVo(searcher);
    PageRequest pageVo(page);
    _ns1__getPositionListInfos req;
    req.searcher = &searcherVo.vo;
    req.positionStatus = soapText(positionStatus);
    req.page = &pageVo.vo;
    return qk::calls::pagedList(Call(m_context), &Proxy::getPositionListInfos, req, page,
                                [&](const ns12__HrPageVo* answer) {
                                    appendRecords(positions, answer->__sizepositionVos, answer->positionVos,
                                                  qk::calls::positionToRecord<ns13__PositionVo>);
                                });
}

bool ApplicantResumeCall::getRecruitStatistic(const SearcherRecord& searcher, SearcherQueryParam& page,
                                              QVector<PositionRecord>& positions)
{
    Searcher searcherVo(searcher);
    PageRequest pageVo(page);
    _ns1__getRecruitStatistic req;
    req.searcherVo = &searcherVo.vo;
    req.pageVo = &pageVo.vo;
    return qk::calls::pagedList(Call(m_context), &Proxy::getRecruitStatistic, req, page,
                                [&](const ns12__HrPageVo* answer) {
                                    appendRecords(positions, answer->__sizepositionVos, answer->positionVos,
                                                  qk::calls::positionToRecord<ns13__PositionVo>);
                                });
}

bool ApplicantResumeCall::getRecruitStatisticFile(const SearcherRecord& searcher, const std::string& fileName)
{
    Searcher searcherVo(searcher);
    _ns1__getRecruitStatisticFile req;
    req.searcherVo = &searcherVo.vo;
    bool stored = false;
    const bool ok = Call(m_context).present(&Proxy::getRecruitStatisticFile, req, [&](const xsd__base64Binary* file) {
        stored = storeTempFile(m_context, file, fileName);
    });
    return ok && stored;
}

bool ApplicantResumeCall::searchFriendPositions(const std::string& hrId, const std::string& keyWord,
                                                const std::string& startDate, const std::string& endDate,
                                                QVector<FriendPositionRecord>& positions)
{
    const qk::calls::SentText key(keyWord);
    _ns1__searchFriendPositions req;
    req.hrId = soapText(hrId);
    req.keyWord = key.field;
    req.startDate = soapText(startDate);
    req.endDate = soapText(endDate);
    return qk::calls::replacingList(Call(m_context), &Proxy::searchFriendPositions, req, positions,
                                    [this](FriendPositionRecord& r, const ns13__FriendPositionVo* vo) {
                                        if (vo->friendInfoVo)
                                            qk::calls::friendToRecord(r.friendInfoVo, vo->friendInfoVo,
                                                                      m_context.files);
                                        if (vo->positionVo)
                                            qk::calls::positionToRecord(r.positionVo, vo->positionVo);
                                    });
}

// --- interview and entry notifications ---------------------------------------------------

bool ApplicantResumeCall::sendInterviewInform(const std::string& hrId, const std::string& relId,
                                              const std::string& resId, const NoticeRecord& notice)
{
    return sendInform(m_context, &Proxy::sendInterviewInform, hrId, relId, resId, notice);
}

bool ApplicantResumeCall::sendTheInterviewInform(const std::string& hrId, const std::string& relId,
                                                 const std::string& resId, const NoticeRecord& notice)
{
    return sendInform(m_context, &Proxy::sendTheInterviewInform, hrId, relId, resId, notice);
}

bool ApplicantResumeCall::sendInJobInform(const std::string& hrId, const std::string& relId, const std::string& resId,
                                          const NoticeRecord& notice)
{
    return sendInform(m_context, &Proxy::sendInJobInform, hrId, relId, resId, notice);
}

bool ApplicantResumeCall::interviewLetter(const std::string& hrId, const std::string& relId, const NoticeRecord& notice,
                                          std::string& text)
{
    return letter(m_context, &Proxy::interviewLetter, hrId, relId, notice, text);
}

bool ApplicantResumeCall::injobLetter(const std::string& hrId, const std::string& relId, const NoticeRecord& notice,
                                      std::string& text)
{
    return letter(m_context, &Proxy::injobLetter, hrId, relId, notice, text);
}

bool ApplicantResumeCall::sendNotice(const std::string& hrId, const std::string& resId, const std::string& sendType,
                                     const std::string& title, const std::string& content)
{
    const qk::calls::SentText titleText(title);
    const qk::calls::SentText contentText(content);
    _ns1__sendNotice req;
    req.hrId = soapText(hrId);
    req.resId = soapText(resId);
    req.sendType = soapText(sendType);
    req.title = titleText.field;
    req.content = contentText.field;
    return Call(m_context).flag(&Proxy::sendNotice, req);
}

bool ApplicantResumeCall::setOtherInterviewInform()
{
    _ns1__setOtherInterviewInform req;
    return Call(m_context).ok(&Proxy::setOtherInterviewInform, req);
}
