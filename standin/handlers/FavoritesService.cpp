// Stand-in favourites service: the operations that the client calls, on
// the tables of sql/81_favorites.sql. Catalogues and entries belong to one
// HR user; a request whose user-name header names another user than the
// owner is refused with a fault, and a write that names another owner's
// catalogue or entry changes nothing and answers false. A resume may be
// kept when the resume rule lets the user use it (HandlerSupport.h). The
// one-way setters answer
// with the default fault.

#include <QSqlDatabase>
#include <QSqlQuery>

#include <vector>

#include "FavoritesServiceServer.h"
#include "ResumeExchange.h"
#include "SocialSupport.h"
#include "StoredResume.h"
#include "standin/SearchCondition.h"

QK_STANDIN_SERVICE(FavoritesService::FavoritesServiceSoap11BindingService, FavoritesService::serviceDescription,
                   "/hr/services/FavoritesService.FavoritesServiceHttpSoap11Endpoint/")
QK_STANDIN_SERVICE(FavoritesService::FavoritesServiceSoap11BindingService, FavoritesService::serviceDescription,
                   "/hr/services/FavoritesService")

namespace FavoritesService {
namespace {

using namespace qk::standin;
using namespace qk::standin::social;
using Service = FavoritesServiceSoap11BindingService;

XmlStore g_xml(serviceDescription);

QString text(const char* s)
{
    return toQString(s);
}

int refuse(struct soap* soap)
{
    return soap_sender_fault(soap, "Not your data", nullptr);
}

bool ownsCatalog(const QString& owner, const QString& catalogId)
{
    return ownsRow("favorites_catalog", "hr_id", catalogId, owner);
}

QString ownerOfCatalog(const QString& catalogId)
{
    return scalar(QStringLiteral("SELECT hr_id FROM favorites_catalog WHERE id = ? AND del_flag = '0'"), {catalogId})
        .toString();
}

/// The live catalogue and every live catalogue below it.
QStringList subtree(const QString& owner, const QString& catalogId)
{
    QStringList ids;
    QSqlQuery q(database());
    if (runQuery(
            q,
            QStringLiteral("WITH RECURSIVE t(id) AS (SELECT id FROM favorites_catalog WHERE id = ? AND hr_id = ? "
                           "AND del_flag = '0' UNION SELECT c.id FROM favorites_catalog c JOIN t ON c.father_id = t.id "
                           "WHERE c.del_flag = '0') SELECT id FROM t"),
            {catalogId, owner}))
        while (q.next())
            ids << q.value(0).toString();
    return ids;
}

/// "?, ?, ?" for n values.
QString marks(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

QVariantList asValues(const QStringList& list)
{
    QVariantList v;
    for (const QString& s : list)
        v << s;
    return v;
}

/// A new parent must be empty or one of the owner's catalogues outside the
/// catalogue's own subtree.
bool validFather(const QString& owner, const QString& father, const QString& self = QString())
{
    if (father.isEmpty())
        return true;
    return ownsCatalog(owner, father) && (self.isEmpty() || !subtree(owner, self).contains(father));
}

/// The user's live entries named by resume number (or resume id).
QStringList entriesOf(const QString& hrId, const QStringList& numbers, bool* allFound)
{
    QStringList ids;
    *allFound = !numbers.isEmpty();
    for (const QString& n : numbers) {
        QSqlQuery q(database());
        bool found = false;
        if (runQuery(q,
                     QStringLiteral("SELECT id FROM favorites_resume WHERE hr_id = ? AND del_flag = '0' AND "
                                    "(resume_no = ? OR resume_id = ?)"),
                     {hrId, n, n}))
            while (q.next()) {
                ids << q.value(0).toString();
                found = true;
            }
        *allFound = *allFound && found;
    }
    return ids;
}

ns8__FavoritesCatalogVo* catalogOf(struct soap* soap, const QSqlQuery& q)
{
    auto* c = soap_new_ns8__FavoritesCatalogVo(soap);
    c->id = dupOrNull(soap, q.value(0));
    c->catalogName = dupOrNull(soap, q.value(1));
    c->fatherCatalogId = dupOrNull(soap, q.value(2));
    c->hrId = dupOrNull(soap, q.value(3));
    return c;
}

const QString kCatalogColumns = QStringLiteral("id, name, father_id, hr_id");

} // namespace

// ---- catalogues ----------------------------------------------------------------

int Service::createFavoritesCatalog(_ns1__createFavoritesCatalog* req, _ns1__createFavoritesCatalogResponse& resp)
{
    resp.return_ = nullptr;
    const ns8__FavoritesCatalogVo* c = req ? req->favoritesCatalogVo : nullptr;
    const QString owner = text(c ? c->hrId : nullptr);
    if (!mayActFor(this, owner))
        return refuse(this);
    const QString name = text(c ? c->catalogName : nullptr).trimmed();
    const QString father = text(c ? c->fatherCatalogId : nullptr).trimmed();
    if (!isLiveHr(owner) || name.isEmpty() || name.size() > kMaxCatalogNameLength || !validFather(owner, father))
        return SOAP_OK;
    const QString id = newId();
    if (changed(QStringLiteral("INSERT INTO favorites_catalog (id, hr_id, name, father_id, create_time) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {id, owner, name, father.isEmpty() ? QVariant(QVariant::String) : QVariant(father), now()})
        == 1)
        resp.return_ = dup(this, id);
    return SOAP_OK;
}

int Service::modifyFavoritesCatalog(_ns1__modifyFavoritesCatalog* req, _ns1__modifyFavoritesCatalogResponse& resp)
{
    const ns8__FavoritesCatalogVo* c = req ? req->favoritesCatalogVo : nullptr;
    const QString id = text(c ? c->id : nullptr);
    const QString owner = ownerOfCatalog(id);
    if (!owner.isEmpty() && !mayActFor(this, owner))
        return refuse(this);
    const QString name = text(c ? c->catalogName : nullptr).trimmed();
    const QString father = text(c ? c->fatherCatalogId : nullptr).trimmed();
    const bool ok = !owner.isEmpty() && !name.isEmpty() && name.size() <= kMaxCatalogNameLength && father != id
                    && validFather(owner, father, id)
                    && changed(QStringLiteral("UPDATE favorites_catalog SET name = ?, father_id = ? WHERE id = ?"),
                               {name, father.isEmpty() ? QVariant(QVariant::String) : QVariant(father), id})
                           == 1;
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::deleteFavoritesCatalogById(_ns1__deleteFavoritesCatalogById* req,
                                        _ns1__deleteFavoritesCatalogByIdResponse& resp)
{
    // The catalogue and its sub-catalogues; their resumes go to the target
    // catalogue unless the flag asks to delete them (or there is no valid
    // target).
    const QString id = text(req ? req->catalogId : nullptr);
    const QString owner = ownerOfCatalog(id);
    if (!owner.isEmpty() && !mayActFor(this, owner))
        return refuse(this);
    bool ok = !owner.isEmpty();
    if (ok) {
        const QStringList gone = subtree(owner, id);
        const QString target = text(req->targetCatalogId).trimmed();
        const bool keep = !(req->delflag && *req->delflag) && ownsCatalog(owner, target) && !gone.contains(target);
        ok = inTransaction([&] {
            const QVariantList ids = asValues(gone);
            if (keep) {
                QVariantList values{target};
                values << ids;
                changed(QStringLiteral(
                            "UPDATE favorites_resume SET catalog_id = ? WHERE del_flag = '0' AND catalog_id IN (%1)")
                            .arg(marks(gone.size())),
                        values);
            } else {
                changed(QStringLiteral("UPDATE favorites_resume SET del_flag = '1' WHERE catalog_id IN (%1)")
                            .arg(marks(gone.size())),
                        ids);
            }
            return changed(QStringLiteral("UPDATE favorites_catalog SET del_flag = '1' WHERE id IN (%1)")
                               .arg(marks(gone.size())),
                           ids)
                   == gone.size();
        });
    }
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::getFavoritesCatalogListAll(_ns1__getFavoritesCatalogListAll* req,
                                        _ns1__getFavoritesCatalogListAllResponse& resp)
{
    // Every catalogue, whatever page the request names (the client asks for
    // all with a page size of -1).
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    auto* page = soap_new_ns10__HrPageVo(this);
    page->__sizefavoritesCatalogVos = collect<ns8__FavoritesCatalogVo>(
        this,
        QStringLiteral("SELECT %1 FROM favorites_catalog WHERE hr_id = ? AND del_flag = '0' ORDER BY create_time, id")
            .arg(kCatalogColumns),
        {hrId}, &page->favoritesCatalogVos, [this](const QSqlQuery& q) { return catalogOf(this, q); });
    const int total = page->__sizefavoritesCatalogVos;
    setPaging(this, page, Paging{1, qMax(total, 1)}, total);
    resp.return_ = page;
    return SOAP_OK;
}

int Service::getFavoritesCatalog(_ns1__getFavoritesCatalog* req, _ns1__getFavoritesCatalogResponse& resp)
{
    resp.return_ = nullptr;
    const QString id = text(req ? req->catalogId : nullptr);
    const QString owner = ownerOfCatalog(id);
    if (owner.isEmpty())
        return SOAP_OK;
    if (!mayActFor(this, owner))
        return refuse(this);
    QSqlQuery q(database());
    if (runQuery(q, QStringLiteral("SELECT %1 FROM favorites_catalog WHERE id = ?").arg(kCatalogColumns), {id})
        && q.next())
        resp.return_ = catalogOf(this, q);
    return SOAP_OK;
}

// ---- resumes -------------------------------------------------------------------

int Service::saveToFavoritesFolder(_ns1__saveToFavoritesFolder* req, _ns1__saveToFavoritesFolderResponse& resp)
{
    // One result per resume id; the resume numbers pair with the ids by
    // position (the id stands in for a missing number).
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    const QString catalog = text(req->catalogId);
    const bool catalogOk = ownsCatalog(hrId, catalog);
    const QStringList ids = idList(text(req->resIds));
    const QStringList numbers = idList(text(req->resumeNos));
    std::vector<ns3__ExchangeResumeVo*> results;
    for (int i = 0; i < ids.size(); ++i) {
        const QString& resumeId = ids[i];
        QString failure;
        if (!catalogOk)
            failure = QStringLiteral("收藏夹不存在");
        else if (!mayUseResume(hrId, resumeId))
            failure = QStringLiteral("简历不存在或无权收藏");
        else if (exists(QStringLiteral("SELECT 1 FROM favorites_resume WHERE catalog_id = ? AND resume_id = ? "
                                       "AND del_flag = '0'"),
                        {catalog, resumeId}))
            failure = QStringLiteral("简历已在该收藏夹中");
        else if (changed(QStringLiteral("INSERT INTO favorites_resume (id, catalog_id, hr_id, resume_id, resume_no, "
                                        "web_from, web_resume_id, collect_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {newId(), catalog, hrId, resumeId, i < numbers.size() ? numbers[i] : resumeId,
                          orNull(req->webFrom), orNull(req->webResumeId), now()})
                 != 1)
            failure = QStringLiteral("收藏失败");
        auto* r = soap_new_ns3__ExchangeResumeVo(this);
        r->resId = dup(this, resumeId);
        r->status = dup(this, failure.isEmpty() ? QStringLiteral("成功") : QStringLiteral("失败"));
        r->failureCause = failure.isEmpty() ? nullptr : dup(this, failure);
        results.push_back(r);
    }
    resp.__sizereturn_ = fillArray(this, results, &resp.return_);
    return SOAP_OK;
}

int Service::moveResumes(_ns1__moveResumes* req, _ns1__moveResumesResponse& resp)
{
    // All named entries move, or none; a resume already in the target
    // catalogue is not kept twice.
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    const QString target = text(req->catalogId);
    bool all = false;
    const QStringList entries = entriesOf(hrId, idList(text(req->resumeNos)), &all);
    const bool ok = all && ownsCatalog(hrId, target) && inTransaction([&] {
                        for (const QString& e : entries) {
                            const bool twice = exists(
                                QStringLiteral("SELECT 1 FROM favorites_resume t JOIN favorites_resume e "
                                               "ON e.resume_id = t.resume_id WHERE e.id = ? AND t.catalog_id = ? "
                                               "AND t.id <> e.id AND t.del_flag = '0'"),
                                {e, target});
                            if (changed(twice
                                            ? QStringLiteral("UPDATE favorites_resume SET del_flag = '1' WHERE id = ?")
                                            : QStringLiteral("UPDATE favorites_resume SET catalog_id = ? WHERE id = ?"),
                                        twice ? QVariantList{e} : QVariantList{target, e})
                                != 1)
                                return false;
                        }
                        return true;
                    });
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::deleteResumes(_ns1__deleteResumes* req, _ns1__deleteResumesResponse& resp)
{
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    bool all = false;
    const QStringList entries = entriesOf(hrId, idList(text(req->resumeNos)), &all);
    const bool ok = all && inTransaction([&] {
                        return changed(QStringLiteral("UPDATE favorites_resume SET del_flag = '1' WHERE id IN (%1)")
                                           .arg(marks(entries.size())),
                                       asValues(entries))
                               == entries.size();
                    });
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::existResumes(_ns1__existResumes* req, _ns1__existResumesResponse& resp)
{
    // Whether the catalogue (or, without one, the user's favourites) holds
    // a resume. Without a user there is nothing to look at.
    const QString hrId = text(req ? req->hrId : nullptr);
    const QString catalog = text(req ? req->catalogId : nullptr);
    if (!hrId.isEmpty() && !mayActFor(this, hrId))
        return refuse(this);
    resp.return_ = value(this, !hrId.isEmpty()
                                   && exists(QStringLiteral("SELECT 1 FROM favorites_resume WHERE hr_id = ? AND "
                                                            "del_flag = '0' AND (? = '' OR catalog_id = ?)"),
                                             {hrId, catalog, catalog}));
    return SOAP_OK;
}

int Service::searchFavoritesResumes(_ns1__searchFavoritesResumes* req, _ns1__searchFavoritesResumesResponse& resp)
{
    // The user's kept resumes, one row per resume, newest first; the
    // condition narrows by catalogue (with its sub-catalogues when it says
    // so) and by key word.
    g_xml.startRequest();
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    const ns10__SearcherConditionVo* cond = req->conditionVo;
    Where w;
    w.add(QStringLiteral("f.hr_id = ? AND f.del_flag = '0' AND r.del_flag = '0'"), {hrId});
    const QString catalog = text(cond ? cond->catalogId : nullptr).trimmed();
    if (!catalog.isEmpty()) {
        const QStringList catalogs = text(cond->isContainChild) == QLatin1String("1") ? subtree(hrId, catalog)
                                                                                      : QStringList{catalog};
        w.add(QStringLiteral("f.catalog_id IN (%1)")
                  .arg(catalogs.isEmpty() ? QStringLiteral("NULL") : marks(catalogs.size())),
              asValues(catalogs));
    }
    // The search forms' conditions; a resume was collected when it was kept.
    searchConditionOf(w, cond, QStringLiteral("f.collect_time"));
    const QString where = w.sql();
    const QVariantList values = w.values;
    const Paging p = pagingOf(req->pageVo);
    auto* page = soap_new_ns10__HrPageVo(this);
    const QString grouped = QStringLiteral("favorites_resume f JOIN resume r ON r.id = f.resume_id "
                                           "LEFT JOIN resume_search_index x ON x.resume_id = r.id WHERE ")
                            + where + QStringLiteral(" GROUP BY r.id");
    const qint64 total =
        scalar(QStringLiteral("SELECT count(*) FROM (SELECT r.id FROM %1)").arg(grouped), values).toLongLong();
    // The share's binds stand before the others in the statement: a resume
    // that came by a friend's share is 好友分享 for its keeper.
    QVariantList pageValues = cameByShareValues(hrId);
    pageValues << values << p.pageSize << p.offset();
    page->__sizeresumeVos = collect<ns7__HrResumeVo>(
        this,
        QStringLiteral("SELECT %1, min(f.resume_no), max(f.collect_time), min(f.web_from), min(f.web_resume_id), "
                       "%3 FROM %2 ORDER BY max(f.collect_time) DESC, r.id LIMIT ? OFFSET ?")
            .arg(QLatin1String(resumeRowColumns()), grouped, cameByShareSql()),
        pageValues, &page->resumeVos, [this, &hrId](const QSqlQuery& q) {
            auto* vo = fillHrResume(this, soap_new_ns7__HrResumeVo(this), soap_new_ns10__JobSeekerVo(this),
                                    soap_new_ns10__EducationalExperienceVo(this), soap_new_ns10__WorkExperienceVo(this),
                                    q);
            // Kept is not bought: the contact shows once the resume is exchanged.
            keepContactsFor(this, vo, hrId);
            const int at = kResumeRowColumnCount;
            vo->resumeNo = dupOrNull(this, q.value(at));
            vo->collectDate = dupOrNull(this, q.value(at + 1));
            vo->webFrom = dupOrNull(this, q.value(at + 2));
            vo->webResumeId = dupOrNull(this, q.value(at + 3));
            if (q.value(at + 4).toBool())
                vo->sourceFrom = soap_strdup(this, sharedResumeSource());
            // The coded profile (gender code, districts, highest education,
            // last job) as the pool's rows carry it.
            addResumeProfile(this, vo, &soap_new_ns10__EducationalExperienceVo, &soap_new_ns10__WorkExperienceVo);
            // A whole resume kept with the row gives its own, as the
            // search's rows and the resume's window show them.
            addStoredResume(g_xml, vo, storedResumeXml(toQString(vo->id)), false, &soap_new_ns7__HrResumeVo, true);
            return vo;
        });
    setPaging(this, page, p, total);
    resp.return_ = page;
    return SOAP_OK;
}

int Service::getFavoritesStats(_ns1__getFavoritesStats* req, _ns1__getFavoritesStatsResponse& resp)
{
    // Counts of the kept resumes by source ("1"), education ("2") or work
    // years ("3"), in the catalogue (with its sub-catalogues when asked) or
    // in all of them. Each kept resume is counted once, in the group its
    // row in the list shows: the site it was kept from, the education of its
    // profile where it has one, work years into the range of their code
    // ("18" is 10年以上); a
    // value stored as a code's name counts under that code; what names no
    // code is "其他". Groups come in the order of their codes.
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    const QString kind = text(req->type);
    const char* column =
        kind == QLatin1String("1")   ? "CASE WHEN %SHARED% THEN '5' ELSE trim(coalesce(r.source_from, '')) END"
        : kind == QLatin1String("2") ? "trim(coalesce(CASE WHEN p.resume_id IS NOT NULL THEN p.education "
                                       "ELSE r.max_edu END, ''))"
        : kind == QLatin1String("3")
            ? "CASE WHEN trim(coalesce(r.work_long, '')) = '' OR trim(r.work_long) GLOB '*[^0-9]*' "
              "THEN trim(coalesce(r.work_long, '')) WHEN CAST(r.work_long AS INTEGER) >= 10 THEN '10' "
              "WHEN CAST(r.work_long AS INTEGER) >= 8 THEN '8' WHEN CAST(r.work_long AS INTEGER) >= 5 THEN '5' "
              "WHEN CAST(r.work_long AS INTEGER) >= 3 THEN '3' ELSE CAST(CAST(r.work_long AS INTEGER) AS TEXT) END"
            : nullptr;
    if (!column)
        return SOAP_OK;
    QString where = QStringLiteral("f.hr_id = ? AND f.del_flag = '0' AND r.del_flag = '0'");
    // The source's binds (a shared resume's) stand first in the statement.
    QVariantList values;
    if (kind == QLatin1String("1"))
        values << cameByShareValues(hrId);
    values << hrId;
    const QString catalog = text(req->catalogId).trimmed();
    if (!catalog.isEmpty()) {
        const QStringList catalogs = req->isContainChild && *req->isContainChild ? subtree(hrId, catalog)
                                                                                 : QStringList{catalog};
        where += QStringLiteral(" AND f.catalog_id IN (%1)")
                     .arg(catalogs.isEmpty() ? QStringLiteral("NULL") : marks(catalogs.size()));
        values << asValues(catalogs);
    }
    values << kind;
    const QString catalogName =
        scalar(QStringLiteral("SELECT name FROM favorites_catalog WHERE id = ?"), {catalog}).toString();
    // The source of a kept resume is the one its row shows: the outside site
    // it was kept from (as the list reads it, the least of its entries'),
    // else the resume's own source.
    const bool bySource = kind == QLatin1String("1");
    const QString site = QStringLiteral("CASE g.site WHEN '1' THEN '中国人才热线' WHEN '2' THEN '智联招聘' "
                                        "WHEN '3' THEN '前程无忧' END");
    const QString name = bySource ? QStringLiteral("coalesce(%1, n.name, '其他')").arg(site)
                                  : QStringLiteral("coalesce(n.name, '其他')");
    const QString coded = bySource ? QStringLiteral("%1 IS NULL AND ").arg(site) : QString();
    resp.__sizereturn_ = collect<ns13__TalentpoolStatsVo>(
        this,
        QStringLiteral("SELECT coalesce(min(n.code), ''), %3 AS grp, count(*) FROM "
                       "(SELECT r.id, min(f.web_from) AS site, %1 AS value FROM favorites_resume f "
                       "JOIN resume r ON r.id = f.resume_id LEFT JOIN resume_profile p ON p.resume_id = r.id "
                       "WHERE %2 GROUP BY r.id) g "
                       "LEFT JOIN stat_code n ON %4n.kind = ? AND (n.code = g.value OR n.name = g.value) "
                       "GROUP BY grp ORDER BY min(n.code) IS NULL, grp = '其他', CAST(min(n.code) AS INTEGER), grp")
            .arg(QString::fromLatin1(column).replace(QStringLiteral("%SHARED%"), cameByShareSql()), where, name, coded),
        values, &resp.return_, [&](const QSqlQuery& q) {
            auto* s = soap_new_ns13__TalentpoolStatsVo(this);
            s->type = dup(this, kind);
            s->typeCounts = value(this, static_cast<LONG64>(q.value(2).toLongLong()));
            s->tcId = catalog.isEmpty() ? nullptr : dup(this, catalog);
            s->catalogName = catalogName.isEmpty() ? nullptr : dup(this, catalogName);
            char* code = dup(this, q.value(0).toString());
            char* name = dup(this, q.value(1).toString());
            if (kind == QLatin1String("1")) {
                s->sourceFrom = code;
                s->sourceFromName = name;
            } else if (kind == QLatin1String("2")) {
                s->education = code;
                s->educationName = name;
            } else {
                s->workLong = code;
                s->workLongName = name;
            }
            return s;
        });
    return SOAP_OK;
}

} // namespace FavoritesService
