// Stand-in resume update service: the pairs of a resume in a recruiter's
// talent pool and a newer resume of the same person, counted, listed page
// by page and applied (the talent-pool entry then holds the newer resume).
// Tables of sql/72_updatable.sql.

#include "UpdatableResumeServiceServer.h"
#include "standin/HandlerSupport.h"
#include "standin/handlers/RecruitSupport.h"

QK_STANDIN_SERVICE(UpdatableResumeService::UpdatableResumeServiceSoap11BindingService,
                   UpdatableResumeService::serviceDescription,
                   "/hr/services/UpdatableResumeService.UpdatableResumeServiceHttpSoap11Endpoint/")

namespace UpdatableResumeService {
namespace {

using namespace qk::standin;
using namespace qk::standin::recruit;
using Service = UpdatableResumeServiceSoap11BindingService;

/// Pending pairs whose talent-pool entry is still live.
const QString kPending = QStringLiteral(
    "updatable_resume u JOIN talent_pool_relation t ON t.id = u.tpr_id AND t.owner_id = u.hr_id "
    "AND t.del_flag = '0' WHERE u.hr_id = ? AND u.state = '0'");

ns7__HrResumeVo* resumeById(struct soap* soap, const QString& id)
{
    QSqlQuery q(database());
    if (!runQuery(q, QStringLiteral("SELECT %1 FROM resume WHERE id = ?").arg(QLatin1String(kResumeColumns)), {id})
        || !q.next())
        return nullptr;
    auto* vo = fillResume(soap, soap_new_ns7__HrResumeVo(soap), soap_new_ns10__JobSeekerVo(soap), q);
    addResumeProfile(soap, vo, &soap_new_ns10__EducationalExperienceVo, &soap_new_ns10__WorkExperienceVo);
    // Its contacts as the resume rule lets the caller see them: a newer
    // resume of the person is not his for being newer.
    keepContactsFor(soap, vo, requestHrId(soap));
    return vo;
}

/// Applies one pair of the HR user: the entry's relation and catalogue row
/// change to the newer resume. The request's ids, when given, must match.
bool apply(const QString& hr, const ns12__UpdatableResumeVo* vo)
{
    QSqlQuery q(database());
    if (!vo
        || !runQuery(q,
                     QStringLiteral("SELECT u.tpr_id, u.res_id, u.target_res_id, t.catalog_id FROM ") + kPending
                         + QStringLiteral(" AND u.id = ?"),
                     {hr, toQString(vo->id)})
        || !q.next())
        return false;
    const QString tpr = q.value(0).toString(), from = q.value(1).toString(), to = q.value(2).toString();
    const QString catalog = q.value(3).toString();
    auto matches = [](const char* given, const QString& stored) { return !given || toQString(given) == stored; };
    if (!matches(vo->tprId, tpr) || !matches(vo->resId, from) || !matches(vo->targetResId, to))
        return false;
    if (changed(
            QStringLiteral("UPDATE talent_pool_relation SET resume_id = ?, last_modify_time = ?, last_modify_by = ? "
                           "WHERE id = ?"),
            {to, now(), hr, tpr})
        != 1)
        return false;
    // The catalogue row follows; when the catalogue already holds the newer
    // resume the older one leaves it.
    if (exists(QStringLiteral("SELECT 1 FROM catalog_resume WHERE catalog_id = ? AND resume_id = ?"), {catalog, to}))
        changed(QStringLiteral("UPDATE catalog_resume SET del_flag = '1' WHERE catalog_id = ? AND resume_id = ?"),
                {catalog, from});
    else
        changed(QStringLiteral("UPDATE catalog_resume SET resume_id = ? WHERE catalog_id = ? AND resume_id = ?"),
                {to, catalog, from});
    // The applications to the company's positions follow too, so that a
    // position lists the resume its pool entry holds; one that the newer
    // resume has already made stays the only one.
    const QString company = companyOfHr(hr);
    if (!company.isEmpty()) {
        changed(QStringLiteral("UPDATE applicant SET resume_id = ? WHERE resume_id = ? AND position_id IN "
                               "(SELECT id FROM position WHERE company_id = ?) AND NOT EXISTS (SELECT 1 FROM "
                               "applicant b WHERE b.resume_id = ? AND b.position_id = applicant.position_id)"),
                {to, from, company, to});
    }
    return changed(QStringLiteral("UPDATE updatable_resume SET state = '1', apply_time = ? WHERE id = ?"),
                   {now(), toQString(vo->id)})
           == 1;
}

} // namespace

int Service::getUpdatableResumeCount(_ns1__getUpdatableResumeCount* req, _ns1__getUpdatableResumeCountResponse& resp)
{
    const QString hr = req ? actingHr(this, toQString(req->hrId)) : QString();
    if (hr.isEmpty())
        return soap_senderfault("Not your data", nullptr);
    resp.return_ = value(this, scalar(QStringLiteral("SELECT count(*) FROM ") + kPending, {hr}).toInt());
    return SOAP_OK;
}

int Service::getUpdatableResume(_ns1__getUpdatableResume* req, _ns1__getUpdatableResumeResponse& resp)
{
    const QString hr = req ? actingHr(this, toQString(req->hrId)) : QString();
    if (hr.isEmpty())
        return soap_senderfault("Not your data", nullptr);
    const Paging paging = pagingOf(req->pageVo);
    auto* page = soap_new_ns10__HrPageVo(this);
    const qint64 total = readPage<ns12__UpdatableResumeVo>(
        this,
        {QStringLiteral("u.id, u.hr_id, u.tpr_id, u.res_id, u.target_res_id, t.create_time"),
         kPending,
         QStringLiteral("u.create_time, u.id"),
         {hr}},
        paging, &page->updatableResumeVos, &page->__sizeupdatableResumeVos, [this](const QSqlQuery& q) {
            auto* u = soap_new_ns12__UpdatableResumeVo(this);
            u->id = dupOrNull(this, q.value(0));
            u->hrId = dupOrNull(this, q.value(1));
            u->tprId = dupOrNull(this, q.value(2));
            u->resId = dupOrNull(this, q.value(3));
            u->targetResId = dupOrNull(this, q.value(4));
            u->needUpdateResumeVo = resumeById(this, q.value(3).toString());
            // The pool's resume was put into the pool when its entry was made.
            if (u->needUpdateResumeVo)
                u->needUpdateResumeVo->importDate = dupOrNull(this, q.value(5));
            u->canUpdateResumeVo = resumeById(this, q.value(4).toString());
            return u;
        });
    setPaging(this, page, paging, total);
    resp.return_ = page;
    return SOAP_OK;
}

// All pairs or none: each must be a pending pair of the acting user.
int Service::updateResume(_ns1__updateResume* req, _ns1__updateResumeResponse& resp)
{
    const bool ok = req && req->__sizeupdatableResumeVos > 0 && inTransaction([this, req] {
                        for (int i = 0; i < req->__sizeupdatableResumeVos; ++i) {
                            const ns12__UpdatableResumeVo* vo = req->updatableResumeVos[i];
                            const QString owner = vo ? scalar(QStringLiteral(
                                                                  "SELECT hr_id FROM updatable_resume WHERE id = ?"),
                                                              {toQString(vo->id)})
                                                           .toString()
                                                     : QString();
                            const QString hr = owner.isEmpty() ? QString() : actingHr(this, owner);
                            if (hr.isEmpty() || !apply(hr, vo))
                                return false;
                        }
                        return true;
                    });
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

} // namespace UpdatableResumeService
