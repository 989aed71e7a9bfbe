#include "calls/SyncCall.h"

#include "SyncServiceClient.h"
#include "convert/CatalogConvert.h"
#include "convert/PartConverters.h"
#include "convert/Records.h"
#include "convert/SyncResumeConvert.h"

using namespace SyncService;

namespace {

using Proxy = SyncServiceSoap11BindingProxy;

struct Call : qk::calls::Binding<Proxy>
{
    explicit Call(const qk::calls::CallContext& c)
        : qk::calls::Binding<Proxy>(c, "SyncService", serviceDescription())
    {
    }
};

char* text(const std::string& s) { return const_cast<char*>(s.c_str()); }

bool answerFlag(int status, const bool* flag) { return status == SOAP_OK && flag && *flag; }

TalentCatalogPoolRecord relationOf(const ns4__TalentCatalogPoolVo* vo, const std::string& hrId)
{
    TalentCatalogPoolRecord r;
    convertTalentCatalogPoolVoToRecord(r, vo);
    if (r.lastModifyBy.empty())
        r.lastModifyBy = hrId;
    return r;
}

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
    if (b->getServerCurrTime(nullptr, nullptr, resp) != SOAP_OK || !resp.return_)
        return false;
    time = resp.return_;
    return true;
}

bool SyncCall::queryCatalogs(const std::string& hrId, QVector<TalentCatalogRecord>& catalogs)
{
    Call b(m_context);
    _ns1__queryCatalogs req;
    _ns1__queryCatalogsResponse resp;
    req.hrId = text(hrId);
    if (b->queryCatalogs(nullptr, nullptr, &req, resp) != SOAP_OK)
        return false;
    for (int i = 0; i < resp.__sizereturn_ && resp.return_; ++i) {
        const ns4__TalentCatalogVo* vo = resp.return_[i];
        if (!vo)
            continue;
        TalentCatalogRecord r;
        convertTalentCatalogVoToRecord(r, vo);
        r.lastModifyBy = toRecordText(vo->lastModifyBy);
        r.lastModifyTime = toRecordText(vo->lastModifyTime);
        r.opFlag = vo->opFlag ? vo->opFlag[0] : '\0';
        catalogs.append(r);
    }
    return true;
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
        vo->opFlag = text(flags[size_t(i)]);
    }
    Call b(m_context);
    _ns1__updateCatalogs req;
    _ns1__updateCatalogsResponse resp;
    req.__sizecatalogs = list.size();
    req.catalogs = list.data();
    const int status = b->updateCatalogs(nullptr, nullptr, &req, resp);
    return answerFlag(status, resp.return_);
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
    Call b(m_context);
    _ns1__queryResumeIds req;
    _ns1__queryResumeIdsResponse resp;
    req.hrId = text(hrId);
    if (b->queryResumeIds(nullptr, nullptr, &req, resp) != SOAP_OK)
        return false;
    for (int i = 0; i < resp.__sizereturn_ && resp.return_; ++i) {
        if (resp.return_[i])
            relations.append(relationOf(resp.return_[i], hrId));
    }
    return true;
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
        resume->id = text(r.resId); // already plain after the pool conversion
        ns7__SyncResumeVo* entry = entries.add();
        entry->resumeVo = resume;
        entry->talentCatalogPoolVo = pool;
    }
    Call b(m_context);
    _ns1__updateResumes req;
    _ns1__updateResumesResponse resp;
    req.hrId = text(hrId);
    req.__sizeresumes = entries.size();
    req.resumes = entries.data();
    const int status = b->updateResumes(nullptr, nullptr, &req, resp);
    return answerFlag(status, resp.return_);
}

bool SyncCall::queryResumeById(const std::string& hrId, const QVector<std::string>& resumeIds,
                               QVector<ResumeRecord>& resumes)
{
    if (resumeIds.isEmpty())
        return false;
    std::vector<char*> ids;
    for (const std::string& id : resumeIds)
        ids.push_back(text(id));
    Call b(m_context);
    _ns1__queryResumeById req;
    _ns1__queryResumeByIdResponse resp;
    req.hrId = text(hrId);
    req.__sizeresId = int(ids.size());
    req.resId = ids.data();
    if (b->queryResumeById(nullptr, nullptr, &req, resp) != SOAP_OK)
        return false;
    for (int i = 0; i < resp.__sizereturn_ && resp.return_; ++i) {
        const ns7__SyncResumeVo* entry = resp.return_[i];
        if (!entry || !entry->resumeVo)
            continue;
        ResumeRecord resume;
        convertResumeVoToRecord(resume, entry->resumeVo);
        resumes.append(resume);
    }
    return true;
}

void SyncCall::queryHrResumeByTprIds(const std::string& hrId, QVector<ResumeRecord>& resumes)
{
    std::vector<char*> ids;
    for (const ResumeRecord& r : resumes)
        ids.push_back(text(r.tprId));
    Call b(m_context);
    _ns1__queryHrResumeByTprIds req;
    _ns1__queryHrResumeByTprIdsResponse resp;
    req.__sizetprIds = int(ids.size());
    req.tprIds = ids.empty() ? nullptr : ids.data();
    req.hrId = text(hrId);
    if (b->queryHrResumeByTprIds(nullptr, nullptr, &req, resp) != SOAP_OK)
        return;
    for (int i = 0; i < resp.__sizereturn_ && resp.return_; ++i) {
        const ns7__SyncHrResumeVo* entry = resp.return_[i];
        if (!entry || !entry->resumeVo || !entry->resumeVo->id)
            continue;
        const ns7__HrResumeVo* vo = entry->resumeVo;
        for (ResumeRecord& r : resumes) {
            if (r.id != vo->id)
                continue;
            r.recruitmentStatus = qk::calls::receivedText(vo->recruitmentStatus);
            r.positionName = toRecordText(vo->positionName);
            if (vo->__sizecommentResumeVos > 0 && vo->commentResumeVos && vo->commentResumeVos[0])
                convertCommentResumeVoToRecord(r.commentResumeVo, vo->commentResumeVos[0]);
            break;
        }
    }
}
