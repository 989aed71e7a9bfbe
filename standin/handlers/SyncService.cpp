// Stand-in synchronisation service: the data owner's catalogues, relations
// and resumes with their modification times, both ways. A resume that a
// client stored is kept whole (its value object as XML) and handed back
// as it came; seeded resumes are built from their headline columns.

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <memory>
#include <sstream>
#include <vector>

#include "SyncServiceServer.h"
#include "standin/StandinRegistry.h"

QK_STANDIN_SERVICE(SyncService::SyncServiceSoap11BindingService, SyncService::serviceDescription,
                   "/hr/services/SyncService.SyncServiceHttpSoap11Endpoint/")

namespace SyncService {
namespace {

using Service = SyncServiceSoap11BindingService;

QString text(const char *s) { return s ? QString::fromUtf8(s) : QString(); }
QVariant orNull(const char *s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(QVariant::String); }

char *dup(struct soap *soap, const QVariant &v)
{
    return v.isNull() ? nullptr : soap_strdup(soap, v.toString().toUtf8().constData());
}

QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

bool deletedFlag(const char *flag) { return flag && (flag[0] == 'D' || flag[0] == '1'); }

template <class T> T **array(struct soap *soap, const std::vector<T *> &items)
{
    T **a = static_cast<T **>(soap_malloc(soap, sizeof(T *) * (items.size() + 1)));
    for (size_t i = 0; i < items.size(); ++i)
        a[i] = items[i];
    return a;
}

// Resumes are stored and read in contexts of their own, with the service's
// namespaces, so the stored XML reads back the same way whatever request
// is being served.
void prepare(struct soap *ctx)
{
    qk::soap::prepareBinding(ctx, serviceDescription());
    soap_set_omode(ctx, SOAP_XML_TREE);
}

QString resumeToXml(const ns5__ResumeVo *vo)
{
    struct soap *ctx = soap_new();
    prepare(ctx);
    std::ostringstream out;
    ctx->os = &out;
    const int rc = soap_write_ns5__ResumeVo(ctx, vo);
    soap_destroy(ctx);
    soap_end(ctx);
    soap_free(ctx);
    return rc == SOAP_OK ? QString::fromUtf8(out.str().c_str()) : QString();
}

// The reading context lives until the next request, when the answer built
// from it has long been sent (requests are served one at a time).
std::unique_ptr<struct soap, void (*)(struct soap *)> g_readContext(nullptr, [](struct soap *s) {
    soap_destroy(s);
    soap_end(s);
    soap_free(s);
});

struct soap *readContext()
{
    if (!g_readContext) {
        g_readContext.reset(soap_new());
        prepare(g_readContext.get());
    }
    return g_readContext.get();
}

ns5__ResumeVo *resumeFromXml(const QString &xml)
{
    struct soap *ctx = readContext();
    const std::string bytes = xml.toUtf8().toStdString();
    std::istringstream in(bytes);
    ctx->is = &in;
    auto *vo = soap_new_ns5__ResumeVo(ctx);
    const int rc = soap_read_ns5__ResumeVo(ctx, vo);
    ctx->is = nullptr;
    return rc == SOAP_OK ? vo : nullptr;
}

ns5__ResumeVo *resumeFromColumns(struct soap *soap, const QSqlQuery &q)
{
    auto *vo = soap_new_ns5__ResumeVo(soap);
    auto *js = soap_new_ns5__JobSeekerVo(soap);
    vo->id = dup(soap, q.value(0));
    vo->jsId = dup(soap, q.value(1));
    vo->resumeName = dup(soap, q.value(2));
    js->id = vo->jsId;
    js->name = dup(soap, q.value(3));
    js->gender = dup(soap, q.value(4));
    js->birthday = dup(soap, q.value(5));
    js->mobilePhone = vo->mobilePhone = dup(soap, q.value(6));
    js->email = vo->email = dup(soap, q.value(7));
    vo->maxEdu = dup(soap, q.value(8));
    vo->maxSchool = dup(soap, q.value(9));
    vo->workLong = dup(soap, q.value(10));
    vo->lastCompany = dup(soap, q.value(11));
    vo->hopeProfessional = dup(soap, q.value(12));
    vo->hopeIndustry = dup(soap, q.value(13));
    vo->workLocations = dup(soap, q.value(14));
    vo->selfEvaluation = dup(soap, q.value(15));
    vo->sourceFrom = dup(soap, q.value(16));
    vo->createTime = dup(soap, q.value(18));
    vo->lastModifyTime = dup(soap, q.value(19));
    vo->jobSeekerVo = js;
    return vo;
}

const char *const kResumeColumns =
    "id, js_id, resume_name, name, gender, birthday, mobile_phone, email, max_edu, max_school, work_long, "
    "last_company, hope_professional, hope_industry, work_locations, self_evaluation, source_from, vo_xml, "
    "create_time, last_modify_time";

ns4__TalentCatalogPoolVo *relationOf(struct soap *soap, const QSqlQuery &q)
{
    auto *r = soap_new_ns4__TalentCatalogPoolVo(soap);
    r->id = dup(soap, q.value(0));
    r->tcId = dup(soap, q.value(1));
    r->resId = dup(soap, q.value(2));
    r->tpId = dup(soap, q.value(3));
    r->irId = dup(soap, q.value(4));
    r->createTime = dup(soap, q.value(5));
    r->lastModifyBy = dup(soap, q.value(6));
    r->lastModifyByName = dup(soap, q.value(7));
    r->lastModifyTime = dup(soap, q.value(8));
    r->delFlag = soap_strdup(soap, q.value(9).toString() == QLatin1String("1") ? "D" : "U");
    return r;
}

const char *const kRelationColumns =
    "r.id, r.catalog_id, r.resume_id, r.tp_id, r.ir_id, r.create_time, r.last_modify_by, "
    "r.last_modify_by_name, r.last_modify_time, r.del_flag";

// Rows that other services put into catalog_resume get a relation row.
void adoptPoolRows(QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral(
        "INSERT OR IGNORE INTO talent_pool_relation (id, catalog_id, resume_id, owner_id, tp_id, create_time, "
        "last_modify_by, last_modify_time, del_flag) "
        "SELECT lower(hex(randomblob(16))), c.catalog_id, c.resume_id, c.owner_id, c.owner_id, c.create_time, "
        "c.owner_id, COALESCE(c.create_time, datetime('now', 'localtime')), c.del_flag FROM catalog_resume c"));
}

bool storeResume(QSqlDatabase &db, const QString &owner, const ns5__ResumeVo *vo)
{
    if (!vo || !vo->id || !*vo->id)
        return false;
    const ns5__JobSeekerVo *js = vo->jobSeekerVo;
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO resume (id, js_id, resume_name, name, gender, birthday, mobile_phone, email, "
        "max_edu, max_school, work_long, last_company, hope_professional, hope_industry, work_locations, "
        "self_evaluation, source_from, owner_id, vo_xml, create_time, last_modify_time, del_flag) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0') "
        // Updated in place: other tables refer to the resume. Another
        // owner's resume is left alone.
        "ON CONFLICT(id) DO UPDATE SET js_id = excluded.js_id, resume_name = excluded.resume_name, "
        "name = excluded.name, gender = excluded.gender, birthday = excluded.birthday, "
        "mobile_phone = excluded.mobile_phone, email = excluded.email, max_edu = excluded.max_edu, "
        "max_school = excluded.max_school, work_long = excluded.work_long, last_company = excluded.last_company, "
        "hope_professional = excluded.hope_professional, hope_industry = excluded.hope_industry, "
        "work_locations = excluded.work_locations, self_evaluation = excluded.self_evaluation, "
        "source_from = excluded.source_from, vo_xml = excluded.vo_xml, "
        "last_modify_time = excluded.last_modify_time, del_flag = '0' "
        "WHERE resume.owner_id IS NULL OR resume.owner_id = excluded.owner_id"));
    q.addBindValue(text(vo->id));
    q.addBindValue(orNull(vo->jsId));
    q.addBindValue(orNull(vo->resumeName));
    q.addBindValue(orNull(js ? js->name : nullptr));
    q.addBindValue(orNull(js ? js->gender : nullptr));
    q.addBindValue(orNull(js ? js->birthday : nullptr));
    q.addBindValue(orNull(vo->mobilePhone));
    q.addBindValue(orNull(vo->email));
    q.addBindValue(orNull(vo->maxEdu));
    q.addBindValue(orNull(vo->maxSchool));
    q.addBindValue(orNull(vo->workLong));
    q.addBindValue(orNull(vo->lastCompany));
    q.addBindValue(orNull(vo->hopeProfessional));
    q.addBindValue(orNull(vo->hopeIndustry));
    q.addBindValue(orNull(vo->workLocations));
    q.addBindValue(orNull(vo->selfEvaluation));
    q.addBindValue(orNull(vo->sourceFrom));
    q.addBindValue(owner);
    q.addBindValue(resumeToXml(vo));
    q.addBindValue(vo->createTime ? text(vo->createTime) : now());
    q.addBindValue(vo->lastModifyTime ? text(vo->lastModifyTime) : now());
    return q.exec() && q.numRowsAffected() > 0;
}

bool storeRelation(QSqlDatabase &db, const QString &owner, const ns4__TalentCatalogPoolVo *r)
{
    if (!r || !r->id || !*r->id || !r->resId || !r->tcId)
        return false;
    const QString modified = r->lastModifyTime ? text(r->lastModifyTime) : now();
    const QString del = deletedFlag(r->delFlag) ? QStringLiteral("1") : QStringLiteral("0");
    QSqlQuery q(db);
    // A relation of the same catalogue and resume under another id is the
    // same relation: the client's id replaces it.
    q.prepare(QStringLiteral("DELETE FROM talent_pool_relation WHERE catalog_id = ? AND resume_id = ? AND id <> ? "
                             "AND owner_id = ?"));
    q.addBindValue(text(r->tcId));
    q.addBindValue(text(r->resId));
    q.addBindValue(text(r->id));
    q.addBindValue(owner);
    q.exec();
    q.prepare(QStringLiteral(
        "INSERT INTO talent_pool_relation (id, catalog_id, resume_id, owner_id, tp_id, ir_id, "
        "create_time, last_modify_by, last_modify_by_name, last_modify_time, del_flag) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT(id) DO UPDATE SET catalog_id = excluded.catalog_id, resume_id = excluded.resume_id, "
        "tp_id = excluded.tp_id, ir_id = excluded.ir_id, last_modify_by = excluded.last_modify_by, "
        "last_modify_by_name = excluded.last_modify_by_name, last_modify_time = excluded.last_modify_time, "
        "del_flag = excluded.del_flag WHERE talent_pool_relation.owner_id = excluded.owner_id"));
    q.addBindValue(text(r->id));
    q.addBindValue(text(r->tcId));
    q.addBindValue(text(r->resId));
    q.addBindValue(owner);
    q.addBindValue(r->tpId ? text(r->tpId) : owner);
    q.addBindValue(orNull(r->irId));
    q.addBindValue(r->createTime ? text(r->createTime) : modified);
    q.addBindValue(r->lastModifyBy ? text(r->lastModifyBy) : owner);
    q.addBindValue(orNull(r->lastModifyByName));
    q.addBindValue(modified);
    q.addBindValue(del);
    if (!q.exec() || q.numRowsAffected() == 0)
        return false; // another owner's relation
    // Mirror into the talent pool that the other services read.
    QSqlQuery m(db);
    m.prepare(QStringLiteral("INSERT OR REPLACE INTO catalog_resume (catalog_id, resume_id, owner_id, create_time, "
                             "del_flag) VALUES (?, ?, ?, ?, ?)"));
    m.addBindValue(text(r->tcId));
    m.addBindValue(text(r->resId));
    m.addBindValue(owner);
    m.addBindValue(r->createTime ? text(r->createTime) : modified);
    m.addBindValue(del);
    m.exec();
    return true;
}

} // namespace

int Service::getServerCurrTime(_ns1__getServerCurrTimeResponse &resp)
{
    resp.return_ = soap_strdup(this, now().toUtf8().constData());
    return SOAP_OK;
}

int Service::queryCatalogs(_ns1__queryCatalogs *req, _ns1__queryCatalogsResponse &resp)
{
    QSqlQuery q(qk::standin::database());
    q.prepare(QStringLiteral("SELECT id, parent_id, name, owner_id, last_modify_time, del_flag "
                             "FROM talent_catalog WHERE owner_id = ? ORDER BY sort_no, id"));
    q.addBindValue(req ? text(req->hrId) : QString());
    if (!q.exec())
        return soap_receiverfault("Catalogues not readable", nullptr);
    std::vector<ns4__TalentCatalogVo *> items;
    while (q.next()) {
        auto *c = soap_new_ns4__TalentCatalogVo(this);
        c->id = dup(this, q.value(0));
        c->fatherCatalogId = dup(this, q.value(1));
        c->catalogName = dup(this, q.value(2));
        c->hrId = dup(this, q.value(3));
        c->lastModifyBy = c->hrId;
        c->lastModifyTime = dup(this, q.value(4));
        c->opFlag = soap_strdup(this, q.value(5).toString() == QLatin1String("1") ? "D" : "U");
        items.push_back(c);
    }
    resp.__sizereturn_ = int(items.size());
    resp.return_ = array(this, items);
    return SOAP_OK;
}

// Each catalogue is stored under its own id and owner ("hrId"); the flag
// 'D' deletes it. The modification time is the client's when it sends one.
int Service::updateCatalogs(_ns1__updateCatalogs *req, _ns1__updateCatalogsResponse &resp)
{
    QSqlDatabase db = qk::standin::database();
    bool ok = req != nullptr;
    db.transaction();
    for (int i = 0; ok && i < req->__sizecatalogs; ++i) {
        const ns4__TalentCatalogVo *c = req->catalogs[i];
        if (!c || !c->id || !*c->id || !c->hrId || !*c->hrId) {
            ok = false;
            break;
        }
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "INSERT INTO talent_catalog (id, parent_id, name, owner_id, kind, create_time, last_modify_time, del_flag) "
            "VALUES (?, ?, ?, ?, '1', ?, ?, ?) ON CONFLICT(id) DO UPDATE SET parent_id = excluded.parent_id, "
            "name = COALESCE(excluded.name, name), last_modify_time = excluded.last_modify_time, "
            "del_flag = excluded.del_flag WHERE owner_id = excluded.owner_id"));
        const QString modified = c->lastModifyTime ? text(c->lastModifyTime) : now();
        q.addBindValue(text(c->id));
        q.addBindValue(orNull(c->fatherCatalogId));
        q.addBindValue(c->catalogName ? text(c->catalogName) : QString());
        q.addBindValue(text(c->hrId));
        q.addBindValue(modified);
        q.addBindValue(modified);
        q.addBindValue(deletedFlag(c->opFlag) ? QStringLiteral("1") : QStringLiteral("0"));
        ok = q.exec() && q.numRowsAffected() > 0; // none: another owner's catalogue
    }
    if (ok)
        db.commit();
    else
        db.rollback();
    resp.return_ = static_cast<bool *>(soap_malloc(this, sizeof(bool)));
    *resp.return_ = ok;
    return SOAP_OK;
}

int Service::queryResumeIds(_ns1__queryResumeIds *req, _ns1__queryResumeIdsResponse &resp)
{
    QSqlDatabase db = qk::standin::database();
    adoptPoolRows(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT %1 FROM talent_pool_relation r WHERE r.owner_id = ? ORDER BY r.id")
                  .arg(QLatin1String(kRelationColumns)));
    q.addBindValue(req ? text(req->hrId) : QString());
    if (!q.exec())
        return soap_receiverfault("Relations not readable", nullptr);
    std::vector<ns4__TalentCatalogPoolVo *> items;
    while (q.next())
        items.push_back(relationOf(this, q));
    resp.__sizereturn_ = int(items.size());
    resp.return_ = array(this, items);
    return SOAP_OK;
}

// Stores each relation, and its resume when one comes with it.
int Service::updateResumes(_ns1__updateResumes *req, _ns1__updateResumesResponse &resp)
{
    QSqlDatabase db = qk::standin::database();
    const QString owner = req ? text(req->hrId) : QString();
    bool ok = req != nullptr && !owner.isEmpty();
    db.transaction();
    for (int i = 0; ok && i < req->__sizeresumes; ++i) {
        const ns7__SyncResumeVo *s = req->resumes[i];
        if (!s || !storeRelation(db, owner, s->talentCatalogPoolVo)) {
            ok = false;
            break;
        }
        if (s->resumeVo)
            ok = storeResume(db, owner, s->resumeVo);
    }
    if (ok)
        db.commit();
    else
        db.rollback();
    resp.return_ = static_cast<bool *>(soap_malloc(this, sizeof(bool)));
    *resp.return_ = ok;
    return SOAP_OK;
}

// Only resumes in the owner's pool are handed out.
int Service::queryResumeById(_ns1__queryResumeById *req, _ns1__queryResumeByIdResponse &resp)
{
    if (g_readContext) {
        soap_destroy(g_readContext.get());
        soap_end(g_readContext.get());
    }
    QSqlDatabase db = qk::standin::database();
    const QString owner = req ? text(req->hrId) : QString();
    std::vector<ns7__SyncResumeVo *> items;
    for (int i = 0; req && i < req->__sizeresId; ++i) {
        if (!req->resId[i])
            continue;
        QSqlQuery r(db);
        r.prepare(QStringLiteral("SELECT %1 FROM talent_pool_relation r WHERE r.owner_id = ? AND r.resume_id = ? "
                                 "ORDER BY r.del_flag, r.last_modify_time DESC LIMIT 1")
                      .arg(QLatin1String(kRelationColumns)));
        r.addBindValue(owner);
        r.addBindValue(text(req->resId[i]));
        if (!r.exec() || !r.next())
            continue;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT %1 FROM resume WHERE id = ? AND del_flag = '0'")
                      .arg(QLatin1String(kResumeColumns)));
        q.addBindValue(text(req->resId[i]));
        if (!q.exec() || !q.next())
            continue;
        auto *s = soap_new_ns7__SyncResumeVo(this);
        const QString xml = q.value(17).toString();
        s->resumeVo = xml.isEmpty() ? nullptr : resumeFromXml(xml);
        if (!s->resumeVo)
            s->resumeVo = resumeFromColumns(this, q);
        s->talentCatalogPoolVo = relationOf(this, r);
        items.push_back(s);
    }
    resp.__sizereturn_ = int(items.size());
    resp.return_ = array(this, items);
    return SOAP_OK;
}

// The HR resumes of the owner's relations: the resume with the state of
// its latest application (position and recruitment status).
int Service::queryHrResumeByTprIds(_ns1__queryHrResumeByTprIds *req, _ns1__queryHrResumeByTprIdsResponse &resp)
{
    if (g_readContext) {
        soap_destroy(g_readContext.get());
        soap_end(g_readContext.get());
    }
    QSqlDatabase db = qk::standin::database();
    const QString owner = req ? text(req->hrId) : QString();
    std::vector<ns7__SyncHrResumeVo *> items;
    for (int i = 0; req && i < req->__sizetprIds; ++i) {
        if (!req->tprIds[i])
            continue;
        QSqlQuery r(db);
        r.prepare(QStringLiteral("SELECT %1 FROM talent_pool_relation r WHERE r.owner_id = ? AND r.id = ? "
                                 "AND r.del_flag = '0'")
                      .arg(QLatin1String(kRelationColumns)));
        r.addBindValue(owner);
        r.addBindValue(text(req->tprIds[i]));
        if (!r.exec() || !r.next())
            continue;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT %1 FROM resume WHERE id = ? AND del_flag = '0'")
                      .arg(QLatin1String(kResumeColumns)));
        q.addBindValue(r.value(2));
        if (!q.exec() || !q.next())
            continue;
        const QString xml = q.value(17).toString();
        const ns5__ResumeVo *vo = xml.isEmpty() ? nullptr : resumeFromXml(xml);
        if (!vo)
            vo = resumeFromColumns(this, q);
        auto *hr = soap_new_ns7__HrResumeVo(this);
        hr->id = vo->id;
        hr->jsId = vo->jsId;
        hr->resumeName = vo->resumeName;
        hr->jobSeekerVo = vo->jobSeekerVo;
        hr->maxEdu = vo->maxEdu;
        hr->mobilePhone = vo->mobilePhone;
        hr->hopeIndustry = vo->hopeIndustry;
        hr->hopeProfessional = vo->hopeProfessional;
        hr->workLocations = vo->workLocations;
        hr->workLong = vo->workLong;
        hr->selfEvaluation = vo->selfEvaluation;
        hr->sourceFrom = vo->sourceFrom;
        hr->createTime = vo->createTime;
        hr->lastModifyTime = vo->lastModifyTime;
        hr->__sizeskills = vo->__sizeskills;
        hr->skills = vo->skills;
        hr->__sizeworkExperiences = vo->__sizeworkExperiences;
        hr->workExperiences = vo->workExperiences;
        hr->__sizeeducationalExperiences = vo->__sizeeducationalExperiences;
        hr->educationalExperiences = vo->educationalExperiences;
        hr->trId = dup(this, r.value(0));
        hr->putInTime = dup(this, r.value(5));
        QSqlQuery a(db);
        a.prepare(QStringLiteral("SELECT a.recruit_status, p.id, p.name FROM applicant a JOIN position p "
                                 "ON p.id = a.position_id WHERE a.resume_id = ? AND a.del_flag = '0' "
                                 "ORDER BY a.status_time DESC LIMIT 1"));
        a.addBindValue(r.value(2));
        if (a.exec() && a.next()) {
            hr->recruitmentStatus = dup(this, a.value(0));
            hr->positionId = dup(this, a.value(1));
            hr->positionName = dup(this, a.value(2));
        }
        auto *s = soap_new_ns7__SyncHrResumeVo(this);
        s->resumeVo = hr;
        s->talentCatalogPoolVo = relationOf(this, r);
        items.push_back(s);
    }
    resp.__sizereturn_ = int(items.size());
    resp.return_ = array(this, items);
    return SOAP_OK;
}

} // namespace SyncService
