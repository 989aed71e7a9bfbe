#include "calls/SyncCall.h"

#include "SyncServiceClient.h"
#include "convert/CatalogConvert.h"
#include "convert/PartConverters.h"
#include "convert/Records.h"
#include "convert/SyncResumeConvert.h"

#include <algorithm>

using namespace SyncService;

using qk::soapText;

namespace {

constexpr char kEndpointKey[] = "SyncService";
using Proxy = SyncServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

} // namespace

bool SyncCall::getServerCurrTime(std::string& time)
{
    Call b(m_context);
    // The probe must not hang on a server that accepts and stays silent;
    // opening the connection keeps the binding's own limit.
    b->recv_timeout = 1;
    b->send_timeout = 1;
    b->accept_timeout = 1;
    _ns1__getServerCurrTimeResponse resp;
    if (!b.run(&Proxy::getServerCurrTime, resp) || !resp.return_)
        return false;
    time = resp.return_;
    return true;
}

bool SyncCall::queryCatalogs(const std::string& hrId, QVector<TalentCatalogRecord>& catalogs)
{
    _ns1__queryCatalogs req;
    req.hrId = soapText(hrId);
    const auto toRecord = [](TalentCatalogRecord& r, const ns4__TalentCatalogVo* vo) {
        convertTalentCatalogVoToRecord(r, vo);
        r.lastModifyBy = toRecordText(vo->lastModifyBy);
        r.lastModifyTime = toRecordText(vo->lastModifyTime);
        r.opFlag = vo->opFlag ? vo->opFlag[0] : '\0';
    };
    return Call(m_context).keyedList(&Proxy::queryCatalogs, req, catalogs, toRecord,
                                     [](const TalentCatalogRecord& r) { return !r.id.empty(); });
}

bool SyncCall::updateCatalogs(const std::string& /*hrId, not sent*/, const QVector<TalentCatalogRecord>& catalogs)
{
    QVector<TalentCatalogRecord> copy = catalogs;
    std::vector<std::string> flags(size_t(copy.size()));
    qk::calls::RequestList<ns4__TalentCatalogVo> list;
    for (int i = 0; i < copy.size(); ++i) {
        TalentCatalogRecord& r = copy[i];
        ns4__TalentCatalogVo* vo = list.add();
        convertRecordToTalentCatalogVo(r, vo);
        vo->lastModifyBy = toRequestText(r.lastModifyBy);
        vo->lastModifyTime = toRequestText(r.lastModifyTime);
        flags[size_t(i)] = std::string(1, r.opFlag);
        vo->opFlag = soapText(flags[size_t(i)]);
    }
    _ns1__updateCatalogs req;
    req.__sizecatalogs = list.size();
    req.catalogs = list.data();
    return Call(m_context).flag(&Proxy::updateCatalogs, req);
}

bool SyncCall::queryResumeIds(const std::string& hrId, std::map<std::string, TalentCatalogPoolRecord>& relations)
{
    QVector<TalentCatalogPoolRecord> list;
    if (!queryResumeIdsList(hrId, list))
        return false;
    // Keyed by relation id; a later entry of one id wins.
    for (const TalentCatalogPoolRecord& r : list)
        relations[r.id] = r;
    return true;
}

bool SyncCall::queryResumeIdsList(const std::string& hrId, QVector<TalentCatalogPoolRecord>& relations)
{
    _ns1__queryResumeIds req;
    req.hrId = soapText(hrId);
    const auto toRecord = [&](TalentCatalogPoolRecord& r, const ns4__TalentCatalogPoolVo* vo) {
        convertTalentCatalogPoolVoToRecord(r, vo);
        if (r.lastModifyBy.empty())
            r.lastModifyBy = hrId;
    };
    return Call(m_context).keyedList(
        &Proxy::queryResumeIds, req, relations, toRecord,
        [](const TalentCatalogPoolRecord& r) { return !r.id.empty() && !r.resId.empty(); });
}

bool SyncCall::updateResumes(const std::string& hrId, const QVector<TalentCatalogPoolRecord>& relations)
{
    QVector<TalentCatalogPoolRecord> copy = relations;
    qk::calls::RequestList<ns5__ResumeVo> resumeVos;
    qk::calls::RequestList<ns4__TalentCatalogPoolVo> poolVos;
    qk::calls::RequestList<ns7__SyncResumeVo> entries;
    for (TalentCatalogPoolRecord& r : copy) {
        ns4__TalentCatalogPoolVo* pool = poolVos.add();
        convertRecordToTalentCatalogPoolVo(r, pool);
        pool->delFlag = toRequestText(r.delFlag);
        ns5__ResumeVo* resume = resumeVos.add();
        resume->id = soapText(r.resId); // already plain after the pool conversion
        ns7__SyncResumeVo* entry = entries.add();
        entry->resumeVo = resume;
        entry->talentCatalogPoolVo = pool;
    }
    _ns1__updateResumes req;
    req.hrId = soapText(hrId);
    req.__sizeresumes = entries.size();
    req.resumes = entries.data();
    return Call(m_context).flag(&Proxy::updateResumes, req);
}

bool SyncCall::queryResumeById(const std::string& hrId, const QVector<std::string>& resumeIds,
                               QVector<ResumeRecord>& resumes)
{
    // No request names an empty id.
    if (resumeIds.isEmpty()
        || std::any_of(resumeIds.begin(), resumeIds.end(), [](const std::string& id) { return id.empty(); }))
        return false;
    std::vector<char*> ids;
    for (const std::string& id : resumeIds)
        ids.push_back(soapText(id));
    _ns1__queryResumeById req;
    req.hrId = soapText(hrId);
    req.__sizeresId = int(ids.size());
    req.resId = ids.data();
    // A resume without its id is refused, and the answer with it.
    QVector<ResumeRecord> received;
    bool keyed = true;
    const auto onAnswer = [&](const _ns1__queryResumeByIdResponse& answer) {
        received.reserve(qk::presentEntries(answer.__sizereturn_, answer.return_));
        for (const ns7__SyncResumeVo* entry : qk::calls::entries(answer.__sizereturn_, answer.return_)) {
            if (!entry->resumeVo)
                continue;
            received.resize(received.size() + 1);
            ResumeRecord& resume = received.last();
            convertResumeVoToRecord(resume, entry->resumeVo);
            keyed = keyed && !resume.id.empty();
        }
    };
    if (!Call(m_context).read(&Proxy::queryResumeById, req, onAnswer) || !keyed)
        return false;
    qk::appendMoved(resumes, received);
    return true;
}

void SyncCall::queryHrResumeByTprIds(const std::string& hrId, QVector<ResumeRecord>& resumes)
{
    std::vector<char*> ids;
    for (const ResumeRecord& r : resumes)
        ids.push_back(soapText(r.tprId));
    _ns1__queryHrResumeByTprIds req;
    req.__sizetprIds = int(ids.size());
    req.tprIds = ids.empty() ? nullptr : ids.data();
    req.hrId = soapText(hrId);
    const auto onAnswer = [&](const _ns1__queryHrResumeByTprIdsResponse& answer) {
        for (const ns7__SyncHrResumeVo* entry : qk::calls::entries(answer.__sizereturn_, answer.return_)) {
            const ns7__HrResumeVo* vo = entry->resumeVo;
            if (!vo || !vo->id)
                continue;
            // Only the first record of an id takes the answer.
            for (ResumeRecord& r : resumes) {
                if (r.id != vo->id)
                    continue;
                r.recruitmentStatus = qk::calls::receivedText(vo->recruitmentStatus);
                r.positionName = toRecordText(vo->positionName);
                // The list shows the newest comment, whatever order they come in.
                const auto* newest = vo->commentResumeVos && vo->__sizecommentResumeVos > 0 ? vo->commentResumeVos[0]
                                                                                            : nullptr;
                for (const auto* c : qk::calls::entries(vo->__sizecommentResumeVos, vo->commentResumeVos)) {
                    if (!newest
                        || qk::calls::receivedText(c->commentTime) >= qk::calls::receivedText(newest->commentTime))
                        newest = c;
                }
                if (newest)
                    convertCommentResumeVoToRecord(r.commentResumeVo, newest);
                break;
            }
        }
    };
    Call(m_context).read(&Proxy::queryHrResumeByTprIds, req, onAnswer);
}
