#include "calls/SyncCall.h"

#include "SyncServiceClient.h"
#include "convert/CatalogConvert.h"
#include "convert/PartConverters.h"
#include "convert/Records.h"
#include "convert/SyncResumeConvert.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

using namespace SyncService;

using qk::soapText;

namespace {

constexpr char kEndpointKey[] = "SyncService";
using Proxy = SyncServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

// The relation lists of the largest pools take minutes to come on a slow
// line; each wait for data keeps the binding's own limit.
const int kRelationCallSeconds = 30 * 60;

// A digest of an answer's body as it comes off the connection: every byte
// after the HTTP header, up to the body's end (a chunked body with its
// chunk lines: an answer cut into other chunks is merely read again).
class BodyDigest
{
public:
    explicit BodyDigest(struct soap* soap) : m_soap(soap), m_chained(soap->frecv), m_outer(t_active)
    {
        EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr);
        t_active = this;
        soap->frecv = &BodyDigest::receive;
    }
    ~BodyDigest()
    {
        m_soap->frecv = m_chained;
        t_active = m_outer;
    }
    BodyDigest(const BodyDigest&) = delete;
    BodyDigest& operator=(const BodyDigest&) = delete;

    /// Reads what is left of the body, as the HTTP header framed it.
    bool drain()
    {
        struct soap* soap = m_soap;
        if ((soap->mode & SOAP_IO) == SOAP_IO_CHUNK) {
            while (soap->ahead != EOF && soap_recv(soap) == SOAP_OK)
                soap->bufidx = soap->buflen;
            return true;
        }
        if (soap->length > 0) {
            while (m_body < soap->length) {
                soap->bufidx = soap->buflen;
                if (soap_recv(soap) != SOAP_OK)
                    return false;
            }
            soap->bufidx = soap->buflen;
            return true;
        }
        // Neither length nor chunks: the body ends with the connection.
        soap->bufidx = soap->buflen;
        while (soap_recv(soap) == SOAP_OK)
            soap->bufidx = soap->buflen;
        return true;
    }
    std::string result()
    {
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        EVP_DigestFinal_ex(m_context.get(), out, &n);
        return std::string(reinterpret_cast<const char*>(out), n);
    }

private:
    static size_t receive(struct soap* soap, char* data, size_t size)
    {
        BodyDigest* d = t_active;
        if (!d || d->m_soap != soap || !d->m_chained)
            return 0;
        const size_t n = d->m_chained(soap, data, size);
        d->add(data, n);
        return n;
    }
    void add(const char* data, size_t size)
    {
        size_t at = 0;
        // The header ends with its first empty line ("\r\n" or "\n").
        for (; !m_inBody && at < size; ++at) {
            const char c = data[at];
            if (c == '\n') {
                m_inBody = m_lineEmpty;
                m_lineEmpty = true;
            } else if (c != '\r') {
                m_lineEmpty = false;
            }
        }
        if (at < size) {
            EVP_DigestUpdate(m_context.get(), data + at, size - at);
            m_body += size - at;
        }
    }

    static thread_local BodyDigest* t_active;
    struct soap* m_soap;
    size_t (*m_chained)(struct soap*, char*, size_t);
    BodyDigest* m_outer;
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> m_context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
    bool m_inBody = false;
    bool m_lineEmpty = false; // the status line is not empty
    ULONG64 m_body = 0;
};

thread_local BodyDigest* BodyDigest::t_active = nullptr;

// Frees one relation read from the answer: its texts and the object.
void forget(struct soap* soap, ns4__TalentCatalogPoolVo* vo)
{
    for (char* text : {vo->createTime, vo->delFlag, vo->id, vo->irId, vo->lastModifyBy, vo->lastModifyByName,
                       vo->lastModifyTime, vo->resId, vo->tcId, vo->tpId, vo->__item})
        if (text)
            soap_dealloc(soap, text);
    soap_delete(soap, vo);
}

} // namespace

size_t SyncCall::relationLimit = SyncCall::kMaxRelations;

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
    Call b(m_context);
    b->maxoccurs = relationLimit;
    qk::soap::setCallLimit(&*b, kRelationCallSeconds);
    return b.keyedList(&Proxy::queryResumeIds, req, relations, toRecord,
                       [](const TalentCatalogPoolRecord& r) { return !r.id.empty() && !r.resId.empty(); });
}

namespace {
// A digest is the answer body's SHA-256, then the answer's entity tag.
const size_t kBodyDigestSize = 32;

// Sends the relation list's request; its answer is read by the caller.
bool sendResumeIdsRequest(Call& b, const std::string& hrId)
{
    _ns1__queryResumeIds req;
    req.hrId = soapText(hrId);
    qk::soap::setCallLimit(&*b, kRelationCallSeconds);
    if (b->send_queryResumeIds(nullptr, nullptr, &req) == SOAP_OK)
        return true;
    qk::calls::noteFailure(&*b);
    return false;
}

// The relations of an answer whose reading has begun, handed to take()
// one at a time as they arrive.
bool readResumeIds(struct soap* soap, BodyDigest& body, const std::string& hrId,
                   const std::function<void(TalentCatalogPoolRecord&)>& take, std::string* digest)
{
    // The answer's relations one at a time, as the generated reader of the
    // answer takes them, each forgotten once handed over.
    const char* const tag = "ns1:queryResumeIdsResponse";
    bool keyed = true;
    size_t count = 0;
    if (soap_envelope_begin_in(soap) || soap_recv_header(soap) || soap_body_begin_in(soap)) {
        qk::calls::noteFailure(soap);
        soap_closesock(soap);
        return false;
    }
    if (soap_element_begin_in(soap, tag, 0, nullptr)) {
        soap_recv_fault(soap, 0);
        qk::calls::noteFailure(soap);
        return false;
    }
    if (soap->body) {
        for (;;) {
            soap->error = SOAP_TAG_MISMATCH;
            if (!soap_element_begin_in(soap, "ns1:return", 1, nullptr)) {
                soap_revert(soap);
                ns4__TalentCatalogPoolVo* vo = nullptr;
                if (!soap_in_PointerTons4__TalentCatalogPoolVo(soap, "ns1:return", &vo, "ns4:TalentCatalogPoolVo"))
                    break;
                if (vo) {
                    if (++count > SyncCall::relationLimit) {
                        forget(soap, vo);
                        soap->error = SOAP_OCCURS;
                        break;
                    }
                    TalentCatalogPoolRecord r;
                    convertTalentCatalogPoolVoToRecord(r, vo);
                    forget(soap, vo);
                    if (r.lastModifyBy.empty())
                        r.lastModifyBy = hrId;
                    if (r.id.empty() || r.resId.empty()) {
                        keyed = false;
                        soap->error = SOAP_OK;
                        break;
                    }
                    take(r);
                }
                continue;
            }
            if (soap->error == SOAP_TAG_MISMATCH)
                soap->error = soap_ignore_element(soap);
            if (soap->error == SOAP_NO_TAG) {
                soap->error = SOAP_OK;
                break;
            }
            if (soap->error)
                break;
        }
    }
    if (!keyed) {
        qk::calls::noteFailure(QStringLiteral("服务器发来的数据不完整"), "a relation of the answer lacks its keys");
        soap_closesock(soap);
        return false;
    }
    if (soap->error || (soap->body && soap_element_end_in(soap, tag)) || soap_body_end_in(soap)
        || soap_envelope_end_in(soap) || soap_end_recv(soap) || !body.drain()) {
        qk::calls::noteFailure(soap);
        soap->keep_alive = 0;
        soap_closesock(soap);
        return false;
    }
    soap_closesock(soap);
    if (digest)
        *digest = body.result() + qk::soap::receivedEntityTag(soap);
    return true;
}

} // namespace

bool SyncCall::streamResumeIds(const std::string& hrId, const std::function<void(TalentCatalogPoolRecord&)>& take,
                               std::string* digest)
{
    Call b(m_context);
    struct soap* soap = &*b;
    if (!sendResumeIdsRequest(b, hrId))
        return false;
    BodyDigest body(soap);
    if (soap_begin_recv(soap)) {
        qk::calls::noteFailure(soap);
        soap_closesock(soap);
        return false;
    }
    return readResumeIds(soap, body, hrId, take, digest);
}

SyncCall::ListAnswer SyncCall::streamResumeIdsSince(const std::string& hrId, const std::string& known,
                                                    const std::function<void(TalentCatalogPoolRecord&)>& take,
                                                    std::string* digest,
                                                    const std::function<void(bool changes)>& begins)
{
    const std::string held = known.size() > kBodyDigestSize ? known.substr(kBodyDigestSize) : std::string();
    if (held.empty()) {
        // A platform without tags: the digest of its answer tells.
        std::string now;
        if (!known.empty() && resumeIdsDigest(hrId, known, now) && now == known) {
            if (digest)
                *digest = known;
            return ListAnswer::Unchanged;
        }
        if (begins)
            begins(false);
        return streamResumeIds(hrId, take, digest) ? ListAnswer::Whole : ListAnswer::Failed;
    }
    Call b(m_context);
    struct soap* soap = &*b;
    // The runtime hands the tag over without its quotes.
    qk::soap::addNextRequestField(soap, "If-None-Match: " + (held.front() == '"' ? held : '"' + held + '"')
                                            + "\r\nA-IM: changes");
    if (!sendResumeIdsRequest(b, hrId))
        return ListAnswer::Failed;
    BodyDigest body(soap);
    const int received = soap_begin_recv(soap);
    if (soap->status == 412) {
        // No body follows: the connection stays as the answer's header says.
        soap->keep_alive = qk::soap::answerKeepsConnection(soap) && soap->length == 0 ? 1 : 0;
        soap->error = SOAP_OK;
        soap_closesock(soap);
        if (digest)
            *digest = known;
        return ListAnswer::Unchanged;
    }
    if (received) {
        qk::calls::noteFailure(soap);
        soap_closesock(soap);
        return ListAnswer::Failed;
    }
    // The answer's header is read: what kind of list it is.
    const bool changes = qk::soap::answerIsChanges(soap);
    if (begins)
        begins(changes);
    if (!readResumeIds(soap, body, hrId, take, digest))
        return ListAnswer::Failed;
    return changes ? ListAnswer::Changes : ListAnswer::Whole;
}

bool SyncCall::resumeIdsDigest(const std::string& hrId, const std::string& known, std::string& digest)
{
    Call b(m_context);
    struct soap* soap = &*b;
    // The platform tells a list it has not changed since it tagged it
    // (412) instead of sending it again.
    const std::string held = known.size() > kBodyDigestSize ? known.substr(kBodyDigestSize) : std::string();
    // The runtime hands the tag over without its quotes.
    if (!held.empty())
        qk::soap::addNextRequestField(soap, "If-None-Match: " + (held.front() == '"' ? held : '"' + held + '"'));
    if (!sendResumeIdsRequest(b, hrId))
        return false;
    BodyDigest body(soap);
    const int received = soap_begin_recv(soap);
    if (!held.empty() && soap->status == 412) {
        // No body follows: the connection stays as the answer's header says
        // (the runtime gives it up on any status but success).
        soap->keep_alive = qk::soap::answerKeepsConnection(soap) && soap->length == 0 ? 1 : 0;
        soap->error = SOAP_OK;
        soap_closesock(soap);
        digest = known;
        return true;
    }
    // A fault comes with another status; only a whole answer counts.
    if (received || soap->status != 200 || !body.drain()) {
        if (!soap->error)
            soap->error = soap->status ? soap->status : SOAP_EOF;
        qk::calls::noteFailure(soap);
        soap->keep_alive = 0;
        soap_closesock(soap);
        return false;
    }
    soap_closesock(soap);
    digest = body.result() + qk::soap::receivedEntityTag(soap);
    return true;
}

bool SyncCall::updateResumes(const std::string& hrId, const QVector<TalentCatalogPoolRecord>& relations)
{
    QVector<TalentCatalogPoolRecord> copy = relations;
    qk::calls::RequestList<ns4__TalentCatalogPoolVo> poolVos;
    qk::calls::RequestList<ns7__SyncResumeVo> entries;
    for (TalentCatalogPoolRecord& r : copy) {
        ns4__TalentCatalogPoolVo* pool = poolVos.add();
        convertRecordToTalentCatalogPoolVo(r, pool);
        pool->delFlag = toRequestText(r.delFlag);
        // A relation change carries no resume: the relation names it by its
        // resId, and a resume of nothing but its id would read as an empty one.
        ns7__SyncResumeVo* entry = entries.add();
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

bool SyncCall::queryHrResumeByTprIds(const std::string& hrId, QVector<ResumeRecord>& resumes)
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
    return Call(m_context).read(&Proxy::queryHrResumeByTprIds, req, onAnswer);
}
