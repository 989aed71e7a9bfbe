// Stand-in talent-pool service: the operations the client calls, and the
// listing and statistics operations a client of the pool needs, on the
// stand-in's database (talent_catalog, resume, catalog_resume and
// talent_pool_relation, shared with the synchronisation service, and the
// tables of sql/50_talentpool.sql).
//
// A request acts for the HR user its hrId names (or the owner of the row
// it names); a request whose user-name header names another user, and a
// request about another owner's catalogue or resume, changes nothing and
// is answered with false or nothing. Every change of a catalogue or of a
// resume's place in the pool is written to both pool tables with a new
// modification time, so the next synchronisation carries it.

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <sstream>

#include "TalentpoolServiceServer.h"
#include "standin/HandlerSupport.h"
#include "standin/ParsedResumeVo.h"
#include "standin/ResumeFiles.h"
#include "standin/VoXml.h"

QK_STANDIN_SERVICE(TalentpoolService::TalentpoolServiceSoap11BindingService, TalentpoolService::serviceDescription,
                   "/hr/services/TalentpoolService.TalentpoolServiceHttpSoap11Endpoint/")

namespace TalentpoolService {
namespace {

using Service = TalentpoolServiceSoap11BindingService;
using namespace qk::standin;

QString text(const char* s)
{
    return toQString(s);
}

/// The owner a request acts for: its hrId, when the request may act for
/// that user; empty otherwise.
QString ownerOf(const struct soap* soap, const char* hrId)
{
    const QString owner = text(hrId);
    return !owner.isEmpty() && mayActFor(soap, owner) ? owner : QString();
}

bool ownsCatalog(const QString& owner, const QString& catalogId)
{
    return ownsRow("talent_catalog", "owner_id", catalogId, owner);
}

/// The catalogue and every live catalogue below it.
QStringList subtree(const QString& owner, const QString& catalogId)
{
    QStringList ids;
    QSqlQuery q(database());
    if (runQuery(
            q,
            QStringLiteral("WITH RECURSIVE t(id) AS (SELECT id FROM talent_catalog WHERE id = ? AND owner_id = ? "
                           "AND del_flag = '0' UNION SELECT c.id FROM talent_catalog c JOIN t ON c.parent_id = t.id "
                           "WHERE c.del_flag = '0') SELECT id FROM t"),
            {catalogId, owner}))
        while (q.next())
            ids << q.value(0).toString();
    return ids;
}

/// "?, ?, ?" for n values.
QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

QVariantList variants(const QStringList& list)
{
    QVariantList out;
    for (const QString& s : list)
        out << s;
    return out;
}

/// Resume ids as the client joins them (";"; "," taken too), without
/// blanks and repeats.
QStringList splitIds(const char* joined)
{
    QStringList out;
    for (QString id : text(joined).split(QRegularExpression(QStringLiteral("[;,]")))) {
        id = id.trimmed();
        if (!id.isEmpty() && !out.contains(id))
            out << id;
    }
    return out;
}

// Pool membership: a live row of catalog_resume in a live catalogue of the
// owner.
const char* const kPoolJoin = "catalog_resume cr JOIN talent_catalog c ON c.id = cr.catalog_id AND c.del_flag = '0' "
                              "JOIN resume r ON r.id = cr.resume_id AND r.del_flag = '0' "
                              "WHERE cr.owner_id = ? AND cr.del_flag = '0'";

bool inPool(const QString& owner, const QString& resumeId)
{
    return exists(QStringLiteral("SELECT 1 FROM %1 AND cr.resume_id = ?").arg(QLatin1String(kPoolJoin)),
                  {owner, resumeId});
}

/// Puts a resume into a catalogue of the owner, or takes it out, in both
/// pool tables; returns the relation's id.
QString setRelation(const QString& owner, const QString& catalogId, const QString& resumeId, bool live,
                    const QString& irId = QString(), const QString& at = QString())
{
    const QString flag = live ? QStringLiteral("0") : QStringLiteral("1");
    const QString time = at.isEmpty() ? now() : at;
    // An import's relation names its import (irId), which the client's
    // copy of the pool keeps.
    changed(QStringLiteral("INSERT INTO talent_pool_relation (id, catalog_id, resume_id, owner_id, tp_id, ir_id, "
                           "create_time, last_modify_by, last_modify_time, del_flag) "
                           "VALUES (?, ?, ?, ?, ?, NULLIF(?, ''), ?, ?, ?, ?) "
                           "ON CONFLICT(catalog_id, resume_id) DO UPDATE SET del_flag = excluded.del_flag, "
                           "ir_id = coalesce(excluded.ir_id, talent_pool_relation.ir_id), "
                           "last_modify_by = excluded.last_modify_by, last_modify_time = excluded.last_modify_time "
                           "WHERE talent_pool_relation.owner_id = excluded.owner_id"),
            {newId(), catalogId, resumeId, owner, owner, irId, time, owner, time, flag});
    changed(QStringLiteral("INSERT INTO catalog_resume (catalog_id, resume_id, owner_id, create_time, del_flag) "
                           "VALUES (?, ?, ?, ?, ?) ON CONFLICT(catalog_id, resume_id) DO UPDATE SET "
                           "del_flag = excluded.del_flag WHERE catalog_resume.owner_id = excluded.owner_id"),
            {catalogId, resumeId, owner, time, flag});
    return scalar(QStringLiteral("SELECT id FROM talent_pool_relation WHERE catalog_id = ? AND resume_id = ? "
                                 "AND owner_id = ?"),
                  {catalogId, resumeId, owner})
        .toString();
}

/// Takes a resume out of every catalogue of the owner but one (none when
/// keep is empty); returns how many places it left.
int leaveCatalogs(const QString& owner, const QString& resumeId, const QString& keep)
{
    QStringList from;
    QSqlQuery q(database());
    if (runQuery(q,
                 QStringLiteral("SELECT catalog_id FROM catalog_resume WHERE owner_id = ? AND resume_id = ? "
                                "AND del_flag = '0' AND catalog_id <> ?"),
                 {owner, resumeId, keep.isNull() ? QStringLiteral("") : keep}))
        while (q.next())
            from << q.value(0).toString();
    for (const QString& catalogId : from)
        setRelation(owner, catalogId, resumeId, false);
    return from.size();
}

bool* truth(struct soap* soap, bool v)
{
    return value(soap, v);
}

// ---- catalogues -----------------------------------------------------------

ns16__TalentCatalogVo* catalogOf(struct soap* soap, const QSqlQuery& q)
{
    return catalogueOf(soap, q, &soap_new_ns16__TalentCatalogVo);
}

/// Creates a catalogue, or (existing and live) renames and moves it. A
/// parent must be a live catalogue of the same owner and not the catalogue
/// itself or one below it.
bool saveCatalog(const struct soap* soap, const ns16__TalentCatalogVo* vo, bool mayCreate)
{
    if (!vo)
        return false;
    const QString owner = ownerOf(soap, vo->hrId);
    if (owner.isEmpty())
        return false;
    const QString id = text(vo->id);
    const QVariant existing = id.isEmpty()
                                  ? QVariant()
                                  : scalar(QStringLiteral("SELECT owner_id FROM talent_catalog WHERE id = ?"), {id});
    if (existing.isValid() && existing.toString() != owner)
        return false; // another owner's catalogue
    if (!existing.isValid() && !mayCreate)
        return false;
    const QString name = text(vo->catalogName).trimmed();
    if (name.size() > kMaxCatalogNameLength)
        return false;
    const bool moving = vo->fatherCatalogId != nullptr;
    const QString parent = text(vo->fatherCatalogId);
    if (moving && !parent.isEmpty()) {
        if (!ownsCatalog(owner, parent))
            return false;
        if (existing.isValid() && subtree(owner, id).contains(parent))
            return false; // into itself or below itself
    }
    if (existing.isValid()) {
        // A catalogue deleted meanwhile, or one whose father was, is not
        // brought back by a change from a tree read before.
        if (!ownsCatalog(owner, id)
            || (!moving
                && exists(QStringLiteral("SELECT 1 FROM talent_catalog c JOIN talent_catalog f ON f.id = c.parent_id "
                                         "WHERE c.id = ? AND f.del_flag <> '0'"),
                          {id})))
            return false;
        return changed(QStringLiteral("UPDATE talent_catalog SET name = CASE WHEN ? = '' THEN name ELSE ? END, "
                                      "parent_id = CASE WHEN ? THEN NULLIF(?, '') ELSE parent_id END, "
                                      "last_modify_time = ? WHERE id = ? AND owner_id = ? AND del_flag = '0'"),
                       {name, name, moving, parent, now(), id, owner})
               > 0;
    }
    if (name.isEmpty())
        return false;
    const int sortNo =
        scalar(QStringLiteral("SELECT COALESCE(MAX(sort_no), 0) + 1 FROM talent_catalog WHERE owner_id = ?"), {owner})
            .toInt();
    const QString time = now();
    return changed(QStringLiteral("INSERT INTO talent_catalog (id, parent_id, name, owner_id, kind, sort_no, "
                                  "create_time, last_modify_time, del_flag) VALUES (?, NULLIF(?, ''), ?, ?, '1', ?, ?, "
                                  "?, '0')"),
                   {id.isEmpty() ? newId() : id, parent, name, owner, sortNo, time, time})
           > 0;
}

ns10__HrPageVo* catalogPage(struct soap* soap, const QString& where, const QVariantList& values)
{
    auto* page = soap_new_ns10__HrPageVo(soap);
    page->__sizetalentCatalogVos = collect<ns16__TalentCatalogVo>(
        soap,
        QStringLiteral("SELECT %1 FROM talent_catalog WHERE del_flag = '0' AND %2 ORDER BY sort_no, create_time, id")
            .arg(QLatin1String(kCatalogColumns), where),
        values, &page->talentCatalogVos, [soap](const QSqlQuery& q) { return catalogOf(soap, q); });
    Paging all;
    all.pageSize = std::max(1, page->__sizetalentCatalogVos);
    setPaging(soap, page, all, page->__sizetalentCatalogVos);
    return page;
}

// ---- resumes in pages -------------------------------------------------------

const QString kPageColumns = QLatin1String(resumeRowColumns())
                             + QStringLiteral(", r.photo, MIN(cr.create_time), cr.owner_id");


ns16__CommentResumeVo* commentOf(struct soap* soap, const QSqlQuery& q)
{
    auto* c = soap_new_ns16__CommentResumeVo(soap);
    c->id = dupOrNull(soap, q.value(0));
    c->resId = dupOrNull(soap, q.value(1));
    c->hrId = dupOrNull(soap, q.value(2));
    c->author = dupOrNull(soap, q.value(3));
    c->content = dupOrNull(soap, q.value(4));
    c->attitude = dupOrNull(soap, q.value(5));
    c->challenging = dupOrNull(soap, q.value(6));
    c->interest = dupOrNull(soap, q.value(7));
    c->languageAbility = dupOrNull(soap, q.value(8));
    c->leadership = dupOrNull(soap, q.value(9));
    c->problemSolvingAbility = dupOrNull(soap, q.value(10));
    c->professionalKnowledge = dupOrNull(soap, q.value(11));
    c->responsibility = dupOrNull(soap, q.value(12));
    c->score = intOrNull(soap, q.value(13));
    c->commentTime = dupOrNull(soap, q.value(14));
    return c;
}

const char* const kCommentColumns =
    "id, resume_id, hr_id, author, content, attitude, challenging, interest, language_ability, leadership, "
    "problem_solving_ability, professional_knowledge, responsibility, score, comment_time";

int commentsOf(struct soap* soap, const QString& owner, const QString& resumeId, ns16__CommentResumeVo*** out)
{
    return collect<ns16__CommentResumeVo>(
        soap,
        QStringLiteral("SELECT %1 FROM resume_comment WHERE hr_id = ? AND resume_id = ? AND del_flag = '0' "
                       "ORDER BY comment_time, id")
            .arg(QLatin1String(kCommentColumns)),
        {owner, resumeId}, out, [soap](const QSqlQuery& q) { return commentOf(soap, q); });
}

/// A pool resume as the caller may see it: a resume of the platform's, or
/// one shared to him, shows its contact only once he exchanged it (the
/// resume rule), whatever catalogue holds it.
ns8__HrResumeVo* hrResumeOf(struct soap* soap, const QSqlQuery& q)
{
    auto* vo = fillResumeRow(soap, soap_new_ns8__HrResumeVo(soap), soap_new_ns10__JobSeekerVo(soap), q);
    keepContactsFor(soap, vo, requestHrId(soap));
    const int at = kResumeRowColumnCount;
    vo->photo = bytesOrNull(soap, q.value(at), &soap_new_xsd__base64Binary);
    vo->hasPhoto = soap_strdup(soap, vo->photo ? "1" : "0");
    vo->putInTime = dupOrNull(soap, q.value(at + 1));
    vo->__sizecommentResumeVos = commentsOf(soap, q.value(at + 2).toString(), q.value(0).toString(),
                                            &vo->commentResumeVos);
    return vo;
}

/// One page of resumes (one row each, whatever number of catalogues holds
/// them), newest first. from holds the joins and conditions.
ns10__HrPageVo* resumePage(struct soap* soap, const QString& from, const QVariantList& values,
                           const ns10__HrPageVo* asked)
{
    const Paging paging = pagingOf(asked);
    const QString grouped = from + QStringLiteral(" GROUP BY r.id");
    auto* page = soap_new_ns10__HrPageVo(soap);
    const qint64 total =
        scalar(QStringLiteral("SELECT count(*) FROM (SELECT r.id FROM %1)").arg(grouped), values).toLongLong();
    QVariantList pageValues = values;
    pageValues << paging.pageSize << paging.offset();
    page->__sizeresumeVos = collect<ns8__HrResumeVo>(
        soap,
        QStringLiteral("SELECT %1 FROM %2 ORDER BY r.last_modify_time DESC, r.id LIMIT ? OFFSET ?")
            .arg(kPageColumns, grouped),
        pageValues, &page->resumeVos, [soap](const QSqlQuery& q) { return hrResumeOf(soap, q); });
    setPaging(soap, page, paging, total);
    return page;
}

/// The owner's pool resumes in the listed catalogues (all when none).
ns10__HrPageVo* poolPage(struct soap* soap, const QString& owner, const QStringList& catalogs,
                         const ns10__HrPageVo* asked)
{
    QString from = QLatin1String(kPoolJoin);
    QVariantList values{owner};
    if (!catalogs.isEmpty()) {
        from += QStringLiteral(" AND cr.catalog_id IN (%1)").arg(placeholders(catalogs.size()));
        values += variants(catalogs);
    }
    return resumePage(soap, from, values, asked);
}

/// A LIKE pattern that finds the part anywhere, its wildcards taken
/// literally (the statement escapes with a backslash).
QString containing(const QString& part)
{
    QString escaped = part;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// ---- imports ----------------------------------------------------------------

/// The talent pool's resume as XML, for the synchronisation service to
/// hand out whole (both services read the same namespaces).
QString resumeXml(const ns10__ResumeVo* vo)
{
    struct soap* ctx = soap_new();
    qk::soap::prepareBinding(ctx, serviceDescription());
    soap_set_omode(ctx, SOAP_XML_TREE);
    std::ostringstream out;
    ctx->os = &out;
    const int rc = soap_write_ns10__ResumeVo(ctx, vo);
    soap_destroy(ctx);
    soap_end(ctx);
    soap_free(ctx);
    return rc == SOAP_OK ? QString::fromStdString(out.str()) : QString();
}

/// Stores a resume of the owner (a new one, or an update of the owner's
/// own); false for another owner's resume.
bool storeResume(const QString& owner, const QString& id, const ns10__ResumeVo* vo)
{
    return storeResumeRow(owner, id, vo, resumeXml(vo));
}

struct ImportCounts
{
    int success = 0;
    int failed = 0;
    int repeated = 0;
};

/// One uploaded file of an import, read already: a new resume in the
/// catalogue, or the reason why it is none (its text could not be read, no
/// resume format, a candidate already there).
struct ReadFile
{
    ParsedResume parsed;
    QString unreadable; // why the file gave no text; empty when it did
};

ns10__ImportResumeRecordVo* importFile(struct soap* soap, const QString& owner, const QString& catalogId,
                                       const QString& irId, const QString& serverPath, const QFileInfo& file,
                                       const ReadFile& read, const QString& time, ImportCounts& counts)
{
    auto* rec = soap_new_ns10__ImportResumeRecordVo(soap);
    rec->fileName = dup(soap, serverPath);
    rec->fileSize = dup(soap, QString::number(double(file.size()) / 1024.0, 'g', 12));
    rec->sourceFrom = soap_strdup(soap, "2");
    // The file's own text names the candidate where it can; else its name.
    const ParsedResume& parsed = read.parsed;
    const QString& unreadable = read.unreadable;
    const QString name = parsed.name.isEmpty() ? nameOfResumeFile(file.fileName()) : parsed.name;
    QString description = QStringLiteral("导入成功");
    bool ok = false;
    if (!unreadable.isEmpty() || name.isEmpty()) {
        description = unreadable.isEmpty() ? QStringLiteral("无法识别的简历格式") : unreadable;
        ++counts.failed;
    } else if (QVariantList values{owner};
               exists(QStringLiteral("SELECT 1 FROM %1 AND %2")
                          .arg(QLatin1String(kPoolJoin), samePersonCondition(name, parsed, values)),
                      values)) {
        description = QStringLiteral("简历已存在");
        ++counts.failed;
        ++counts.repeated;
    } else {
        const QString id = newId();
        auto* vo = makeImportedResume(soap, parsed, id, name, rec, time, soap_new_ns10__ResumeVo,
                                      soap_new_ns10__JobSeekerVo, soap_new_ns10__WorkExperienceVo,
                                      soap_new_ns10__EducationalExperienceVo, soap_new_ns10__ProjectExperienceVo);
        // The source file as the platform keeps a resume's files.
        const QString source = keepSourceFile(file.filePath(), id);
        if (!source.isEmpty())
            vo->filePath = dup(soap, source);
        ok = storeResume(owner, id, vo);
        if (ok) {
            description = importedDescription(parsed);
            rec->tprId = dup(soap, setRelation(owner, catalogId, id, true, irId));
            rec->resumeId = vo->id;
            rec->resumeVo = vo;
            ++counts.success;
        } else {
            description = QStringLiteral("简历保存失败");
            ++counts.failed;
        }
    }
    rec->importState = value(soap, ok);
    rec->description = dup(soap, description);
    changed(
        QStringLiteral("INSERT INTO import_record_file (id, ir_id, file_name, file_size, import_state, resume_id, "
                       "relation_id, description, source_from, import_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '2', ?)"),
        {newId(), irId, serverPath, text(rec->fileSize), ok ? "1" : "0", orNull(rec->resumeId), orNull(rec->tprId),
         description, time});
    return rec;
}

} // namespace

// ---- catalogues ---------------------------------------------------------------

int Service::createTalentCatalog(_ns1__createTalentCatalog* req, _ns1__createTalentCatalogResponse& resp)
{
    resp.return_ = truth(this, req && saveCatalog(this, req->talentCatalogVo, true));
    return SOAP_OK;
}

int Service::modifyTalentCatalog(_ns1__modifyTalentCatalog* req, _ns1__modifyTalentCatalogResponse& resp)
{
    resp.return_ = truth(this, req && saveCatalog(this, req->talentCatalogVo, false));
    return SOAP_OK;
}

// Without the flag only an empty catalogue goes; with it the catalogue,
// everything below it and the resumes' places in them.
int Service::deleteTalentCatalogById(_ns1__deleteTalentCatalogById* req, _ns1__deleteTalentCatalogByIdResponse& resp)
{
    resp.return_ = truth(this, false);
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    const QString id = req ? text(req->catalogId) : QString();
    if (owner.isEmpty() || !ownsCatalog(owner, id))
        return SOAP_OK;
    const QStringList ids = subtree(owner, id);
    const bool withContent = req->flag && *req->flag;
    if (!withContent
        && (ids.size() > 1
            || exists(QStringLiteral("SELECT 1 FROM %1 AND cr.catalog_id = ?").arg(QLatin1String(kPoolJoin)),
                      {owner, id})))
        return SOAP_OK;
    *resp.return_ = inTransaction([&] {
        // One deletion, one time: what it took out is stamped as it is.
        const QString at = now();
        const QString in = placeholders(ids.size());
        QVariantList ownerAndIds = variants(ids);
        ownerAndIds.prepend(owner);
        QSqlQuery q(database());
        if (runQuery(q,
                     QStringLiteral("SELECT catalog_id, resume_id FROM catalog_resume WHERE owner_id = ? "
                                    "AND del_flag = '0' AND catalog_id IN (%1)")
                         .arg(in),
                     ownerAndIds))
            while (q.next())
                setRelation(owner, q.value(0).toString(), q.value(1).toString(), false, QString(), at);
        QVariantList timeOwnerAndIds = ownerAndIds;
        timeOwnerAndIds.prepend(at);
        changed(QStringLiteral("UPDATE talent_catalog SET del_flag = '1', last_modify_time = ? WHERE owner_id = ? "
                               "AND id IN (%1)")
                    .arg(in),
                timeOwnerAndIds);
        changed(QStringLiteral("DELETE FROM auto_import_catalog WHERE hr_id = ? AND catalog_id IN (%1)").arg(in),
                ownerAndIds);
        return true;
    });
    return SOAP_OK;
}

int Service::getTalentCatalog(_ns1__getTalentCatalog* req, _ns1__getTalentCatalogResponse& resp)
{
    const QString id = req ? text(req->talentCatalogId) : QString();
    QSqlQuery q(database());
    if (runQuery(q,
                 QStringLiteral("SELECT %1 FROM talent_catalog WHERE id = ? AND del_flag = '0'")
                     .arg(QLatin1String(kCatalogColumns)),
                 {id})
        && q.next() && mayActFor(this, q.value(3).toString()))
        resp.return_ = catalogOf(this, q);
    return SOAP_OK;
}

int Service::getTalentCatalogFlag(_ns1__getTalentCatalogFlag* req, _ns1__getTalentCatalogFlagResponse& resp)
{
    const QVariant owner = scalar(QStringLiteral("SELECT owner_id FROM talent_catalog WHERE id = ? AND del_flag = '0'"),
                                  {req ? text(req->catalogId) : QString()});
    resp.return_ = truth(this, owner.isValid() && mayActFor(this, owner.toString()));
    return SOAP_OK;
}

int Service::getTalentCatalogListAll(_ns1__getTalentCatalogListAll* req, _ns1__getTalentCatalogListAllResponse& resp)
{
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    if (!owner.isEmpty())
        resp.return_ = catalogPage(this, QStringLiteral("owner_id = ?"), {owner});
    return SOAP_OK;
}

// The catalogues directly below one (the top ones without a catalogue).
int Service::getTalentCatalogList(_ns1__getTalentCatalogList* req, _ns1__getTalentCatalogListResponse& resp)
{
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    if (owner.isEmpty())
        return SOAP_OK;
    const QString parent = text(req->catalogId);
    if (parent.isEmpty())
        resp.return_ = catalogPage(this, QStringLiteral("owner_id = ? AND parent_id IS NULL"), {owner});
    else if (ownsCatalog(owner, parent))
        resp.return_ = catalogPage(this, QStringLiteral("owner_id = ? AND parent_id = ?"), {owner, parent});
    return SOAP_OK;
}

// ---- resumes in catalogues ------------------------------------------------

// flag: with the catalogues below it.
int Service::getTalentCatalogResumesWithPage(_ns1__getTalentCatalogResumesWithPage* req,
                                             _ns1__getTalentCatalogResumesWithPageResponse& resp)
{
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    const QString id = req ? text(req->catalogId) : QString();
    if (owner.isEmpty() || !ownsCatalog(owner, id))
        return SOAP_OK;
    const QStringList catalogs = req->flag && *req->flag ? subtree(owner, id) : QStringList{id};
    resp.return_ = poolPage(this, owner, catalogs, req->pageVo);
    return SOAP_OK;
}

int Service::getAllTalentCatalogResumesWithPage(_ns1__getAllTalentCatalogResumesWithPage* req,
                                                _ns1__getAllTalentCatalogResumesWithPageResponse& resp)
{
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    if (!owner.isEmpty())
        resp.return_ = poolPage(this, owner, QStringList(), req->pageVo);
    return SOAP_OK;
}

int Service::findTalentPoolResume(_ns1__findTalentPoolResume* req, _ns1__findTalentPoolResumeResponse& resp)
{
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    resp.return_ = truth(this, !owner.isEmpty() && inPool(owner, text(req->resId)));
    return SOAP_OK;
}

// Whether the catalogue, or one below it, holds a resume.
int Service::existResumes(_ns1__existResumes* req, _ns1__existResumesResponse& resp)
{
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    const QString id = req ? text(req->catalogId) : QString();
    bool any = false;
    if (!owner.isEmpty() && ownsCatalog(owner, id)) {
        const QStringList ids = subtree(owner, id);
        QVariantList values = variants(ids);
        values.prepend(owner);
        any = exists(QStringLiteral("SELECT 1 FROM %1 AND cr.catalog_id IN (%2)")
                         .arg(QLatin1String(kPoolJoin), placeholders(ids.size())),
                     values);
    }
    resp.return_ = truth(this, any);
    return SOAP_OK;
}

// The owner's resumes among the ids leave the pool; ids outside it are
// passed over. True when at least one left.
int Service::deleteResumes(_ns1__deleteResumes* req, _ns1__deleteResumesResponse& resp)
{
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    resp.return_ = truth(this, !owner.isEmpty() && inTransaction([&] {
                             int removed = 0;
                             for (const QString& id : splitIds(req->resIds))
                                 if (inPool(owner, id) && leaveCatalogs(owner, id, QString()) > 0)
                                     ++removed;
                             return removed > 0;
                         }));
    return SOAP_OK;
}

// The owner's resumes among the ids move into the owner's target
// catalogue. True when at least one moved.
int Service::moveResumes(_ns1__moveResumes* req, _ns1__moveResumesResponse& resp)
{
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    const QString target = req ? text(req->targetCatalogId) : QString();
    resp.return_ = truth(this, !owner.isEmpty() && ownsCatalog(owner, target) && inTransaction([&] {
                             int moved = 0;
                             for (const QString& id : splitIds(req->resIds)) {
                                 if (!inPool(owner, id))
                                     continue;
                                 leaveCatalogs(owner, id, target);
                                 setRelation(owner, target, id, true);
                                 ++moved;
                             }
                             return moved > 0;
                         }));
    return SOAP_OK;
}

// Resumes the resume rule lets the owner use are added to a catalogue;
// one result per id.
int Service::saveToTalentPool(_ns1__saveToTalentPool* req, _ns1__saveToTalentPoolResponse& resp)
{
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    const QString catalogId = req ? text(req->catalogId) : QString();
    const bool catalogOk = !owner.isEmpty() && ownsCatalog(owner, catalogId);
    std::vector<ns4__ExchangeResumeVo*> results;
    for (const QString& id : req ? splitIds(req->resIds) : QStringList()) {
        auto* r = soap_new_ns4__ExchangeResumeVo(this);
        r->resId = dup(this, id);
        QString failure;
        if (!catalogOk)
            failure = QStringLiteral("目录不存在");
        else if (!exists(QStringLiteral("SELECT 1 FROM resume WHERE id = ? AND del_flag = '0'"), {id}))
            failure = QStringLiteral("简历不存在");
        else if (!mayUseResume(owner, id))
            failure = notYourResumeText();
        else if (exists(QStringLiteral("SELECT 1 FROM %1 AND cr.resume_id = ? AND cr.catalog_id = ?")
                            .arg(QLatin1String(kPoolJoin)),
                        {owner, id, catalogId}))
            failure = QStringLiteral("简历已在该目录中");
        else
            setRelation(owner, catalogId, id, true);
        r->status = soap_strdup(this, failure.isEmpty() ? "1" : "0");
        r->failureCause = failure.isEmpty() ? nullptr : dup(this, failure);
        results.push_back(r);
    }
    resp.__sizereturn_ = fillArray(this, results, &resp.return_);
    return SOAP_OK;
}

// Resumes of the pools shared with the asking user (the condition's hrId,
// else the request's user), narrowed by the condition's key word.
int Service::searchShareTalentpoolResumes(_ns1__searchShareTalentpoolResumes* req,
                                          _ns1__searchShareTalentpoolResumesResponse& resp)
{
    const ns10__SearcherConditionVo* cond = req ? req->conditionVo : nullptr;
    QString viewer = cond && cond->hrId ? text(cond->hrId) : requestHrId(this);
    if (!viewer.isEmpty() && !mayActFor(this, viewer))
        viewer.clear();
    QString from = QStringLiteral(
        "catalog_resume cr JOIN talent_catalog c ON c.id = cr.catalog_id AND c.del_flag = '0' "
        "JOIN resume r ON r.id = cr.resume_id AND r.del_flag = '0' "
        "JOIN talent_pool_share s ON s.owner_id = cr.owner_id AND s.user_id = ? WHERE cr.del_flag = '0'");
    QVariantList values{viewer};
    const QString key = cond ? text(cond->keyWord).trimmed() : QString();
    if (!key.isEmpty()) {
        from += QStringLiteral(" AND (r.resume_name LIKE ? ESCAPE '\\' OR r.name LIKE ? ESCAPE '\\' "
                               "OR %1 LIKE ? ESCAPE '\\')")
                    .arg(keyNamesSql(QStringLiteral("r.hope_professional")));
        const QString like = containing(key);
        values << like << like << like;
    }
    resp.return_ = resumePage(this, from, values, req ? req->pageVo : nullptr);
    return SOAP_OK;
}

// Counts of the owner's resumes by source (type 1), education (2) or work
// years (3), in one catalogue (with the ones below it when flag is set) or
// the whole pool.
int Service::getTalentpoolStats(_ns1__getTalentpoolStats* req, _ns1__getTalentpoolStatsResponse& resp)
{
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    if (owner.isEmpty())
        return SOAP_OK;
    const QString type = text(req->type);
    QString kind, column;
    if (type == QLatin1String("1") || type == QLatin1String("sourceFrom")) {
        kind = QStringLiteral("1");
        // A resume that came by a friend's share counts as 好友分享.
        column = QStringLiteral("CASE WHEN %1 THEN '%2' ELSE COALESCE(r.source_from, '') END")
                     .arg(cameByShareSql(), QLatin1String(sharedResumeSource()));
    } else if (type == QLatin1String("2") || type == QLatin1String("education")) {
        kind = QStringLiteral("2");
        column = QStringLiteral("COALESCE(r.max_edu, '')");
    } else if (type == QLatin1String("3") || type == QLatin1String("workLong")) {
        kind = QStringLiteral("3");
        // Years into the brackets of the work-years codes.
        column = QStringLiteral(
            "CASE WHEN r.work_long IS NULL OR r.work_long = '' THEN '' WHEN CAST(r.work_long AS INTEGER) >= 10 "
            "THEN '10' WHEN CAST(r.work_long AS INTEGER) >= 8 THEN '8' WHEN CAST(r.work_long AS INTEGER) >= 5 "
            "THEN '5' WHEN CAST(r.work_long AS INTEGER) >= 3 THEN '3' ELSE CAST(CAST(r.work_long AS INTEGER) AS TEXT) "
            "END");
    } else {
        return SOAP_OK;
    }
    const QString catalogId = text(req->catalogId);
    QString from = QLatin1String(kPoolJoin);
    // The source's binds stand first in the statement.
    QVariantList values = kind == QLatin1String("1") ? cameByShareValues(owner) : QVariantList();
    values << owner;
    QString catalogName;
    if (!catalogId.isEmpty()) {
        if (!ownsCatalog(owner, catalogId))
            return SOAP_OK;
        const QStringList ids = req->flag && *req->flag ? subtree(owner, catalogId) : QStringList{catalogId};
        from += QStringLiteral(" AND cr.catalog_id IN (%1)").arg(placeholders(ids.size()));
        values += variants(ids);
        catalogName = scalar(QStringLiteral("SELECT name FROM talent_catalog WHERE id = ?"), {catalogId}).toString();
    }
    values << kind;
    std::vector<ns16__TalentpoolStatsVo*> rowsOut;
    QSqlQuery q(database());
    if (runQuery(
            q,
            QStringLiteral("SELECT g.code, COALESCE(n.name, g.code), count(*) FROM (SELECT DISTINCT r.id, %1 AS code "
                           "FROM %2) g LEFT JOIN stat_code n ON n.kind = ? AND n.code = g.code "
                           "GROUP BY g.code ORDER BY count(*) DESC, g.code")
                .arg(column, from),
            values))
        while (q.next()) {
            auto* row = soap_new_ns16__TalentpoolStatsVo(this);
            row->type = dup(this, kind);
            row->typeCounts = value(this, static_cast<LONG64>(q.value(2).toLongLong()));
            row->tcId = catalogId.isEmpty() ? nullptr : dup(this, catalogId);
            row->catalogName = catalogId.isEmpty() ? nullptr : dup(this, catalogName);
            char* code = dup(this, q.value(0).toString());
            char* name = dup(this, q.value(1).toString());
            if (kind == QLatin1String("1")) {
                row->sourceFrom = code;
                row->sourceFromName = name;
            } else if (kind == QLatin1String("2")) {
                row->education = code;
                row->educationName = name;
            } else {
                row->workLong = code;
                row->workLongName = name;
            }
            rowsOut.push_back(row);
        }
    resp.__sizereturn_ = fillArray(this, rowsOut, &resp.return_);
    return SOAP_OK;
}

// ---- imports ------------------------------------------------------------------

// The files of the folder (one upload run's folder of the caller's, under
// the file server's folder) become resumes of the catalogue: one result
// per file; files of no resume format and candidates already in the pool
// are reported, not imported.
int Service::importResumeCatalog(_ns1__importResumeCatalog* req, _ns1__importResumeCatalogResponse& resp)
{
    auto* result = soap_new_ns10__ImportResumeResultVo(this);
    resp.return_ = result;
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    const QString catalogId = req ? text(req->id) : QString();
    // Only a folder of the caller's own upload: another's reads nothing.
    if (owner.isEmpty() || !ownsCatalog(owner, catalogId) || !mayImportFolder(text(req->filePath), owner)) {
        result->flag = truth(this, false);
        result->count = value(this, 0);
        return SOAP_OK;
    }
    QString folderName = text(req->filePath);
    if (!folderName.endsWith(QLatin1Char('/')))
        folderName += QLatin1Char('/');
    const QString folder = uploadedFolder(text(req->filePath), requestHrId(this));
    const QFileInfoList files = folder.isEmpty() ? QFileInfoList()
                                                 // Every file the client sent, a name that starts with a dot too.
                                                 : QDir(folder).entryInfoList(
                                                     QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    // A folder is imported, and so bound to its importer, once it holds the
    // files of an upload: a name claimed before its owner uploads would
    // keep the owner's own files from him.
    if (files.isEmpty()) {
        result->flag = truth(this, false);
        result->count = value(this, 0);
        return SOAP_OK;
    }
    const QString irId = newId();
    const QString time = now();
    ImportCounts counts;
    std::vector<ns10__ImportResumeRecordVo*> records;
    const int count = static_cast<int>(files.size());
    // Every file is read (word-processor files converted) before anything is
    // written, so that the database's one write slot is not held meanwhile.
    // Coded parts (a company type, a language) are kept by their codes.
    const ResumeCodeLists lists = resumeCodeLists();
    QVector<ReadFile> read;
    for (const QFileInfo& file : files) {
        ReadFile one;
        const QString fileText = resumeFileText(file.filePath(), &one.unreadable);
        if (one.unreadable.isEmpty())
            one.parsed = parseResumeText(fileText, lists);
        read << one;
    }
    const bool stored = inTransaction([&] {
        if (!claimImportFolder(text(req->filePath), owner))
            return false;
        for (int i = 0; i < count; ++i)
            records.push_back(importFile(this, owner, catalogId, irId, folderName + files.at(i).fileName(), files.at(i),
                                         read.at(i), time, counts));
        changed(QStringLiteral("INSERT INTO import_record (id, hr_id, catalog_id, file_path, cli_id, import_time, "
                               "count, success_num, fail_num, repeat_count) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {irId, owner, catalogId, text(req->filePath), orNull(req->cliId), time, count, counts.success,
                 counts.failed, counts.repeated});
        return true;
    });
    result->flag = truth(this, stored);
    result->irId = dup(this, irId);
    result->count = value(this, count);
    result->length = value(this, count);
    result->currentImportNum = value(this, count);
    result->maxImportNum = value(this, 500);
    result->successNum = value(this, stored ? counts.success : 0);
    result->failNum = value(this, stored ? counts.failed : count);
    result->repeatCount = value(this, counts.repeated);
    if (stored)
        result->__sizeresumeRecordVos = fillArray(this, records, &result->resumeRecordVos);
    return SOAP_OK;
}

/// The resumes stored before, read back for a save that sends a form.
XmlStore g_stored(serviceDescription);

bool sameText(const char* a, const char* b)
{
    return text(a) == text(b);
}

template <class Part>
const Part* storedPart(Part* const* parts, int size, const char* id)
{
    for (int i = 0; id && *id && i < size; ++i)
        if (parts[i] && sameText(parts[i]->id, id))
            return parts[i];
    return nullptr;
}

/// What a client's resume form does not carry, taken from the resume as
/// stored, so that a save changes only what the recruiter changed: the
/// person's id, the names beside the codes of the entries (the stored
/// name while its code stays, else the sent text), the position texts,
/// the certificates' pictures, attachments, pictures and the photo (the
/// certificates themselves are the form's: none sent is none kept). The stored
/// objects live in g_stored's context until the thread's next request.
void keepWhatTheFormLacks(struct soap* soap, ns10__ResumeVo* vo, const QString& resumeId)
{
    g_stored.startRequest();
    ns10__ResumeVo* stored = soap_new_ns10__ResumeVo(g_stored.context());
    const QString xml = scalar(QStringLiteral("SELECT vo_xml FROM resume WHERE id = ?"), {resumeId}).toString();
    const bool read = g_stored.read(xml, stored);
    ns10__JobSeekerVo* person = vo->jobSeekerVo;
    if (!vo->jsId || !*vo->jsId) {
        if (person && person->id && *person->id)
            vo->jsId = person->id;
        else if (read && stored->jsId)
            vo->jsId = stored->jsId;
        else
            vo->jsId = dup(soap,
                           scalar(QStringLiteral("SELECT js_id FROM resume WHERE id = ?"), {resumeId}).toString());
        if (vo->jsId && !*vo->jsId)
            vo->jsId = nullptr;
    }
    if (person && (!person->id || !*person->id))
        person->id = vo->jsId;
    // The resume's own e-mail, which the form edits as the person's: the
    // one sent, else the one stored.
    if (!vo->email || !*vo->email) {
        if (person && person->email && *person->email)
            vo->email = person->email;
        else if (read && stored->email && *stored->email)
            vo->email = stored->email;
    }
    for (int i = 0; i < vo->__sizeworkExperiences; ++i) {
        ns10__WorkExperienceVo* w = vo->workExperiences[i];
        if (!w)
            continue;
        const auto* was = read ? storedPart(stored->workExperiences, stored->__sizeworkExperiences, w->id) : nullptr;
        if (!w->positionName)
            w->positionName = was && sameText(was->position, w->position) ? was->positionName : w->position;
        if (was && !w->positionDesc)
            w->positionDesc = was->positionDesc;
        if (was && !w->createTime)
            w->createTime = was->createTime;
    }
    for (int i = 0; i < vo->__sizeeducationalExperiences; ++i) {
        ns10__EducationalExperienceVo* e = vo->educationalExperiences[i];
        if (!e)
            continue;
        const auto* was = read ? storedPart(stored->educationalExperiences, stored->__sizeeducationalExperiences, e->id)
                               : nullptr;
        if (!e->schoolNameText)
            e->schoolNameText = was && sameText(was->schoolName, e->schoolName) ? was->schoolNameText : e->schoolName;
        // A major picked from the list is a code: its name is not known here.
        static const QRegularExpression code(QStringLiteral("^[0-9,]+$"));
        if (!e->professionalText)
            e->professionalText = was && sameText(was->professional, e->professional) ? was->professionalText
                                  : code.match(text(e->professional)).hasMatch()      ? nullptr
                                                                                      : e->professional;
        if (was && !e->createTime)
            e->createTime = was->createTime;
    }
    if (!read)
        return;
    // A certificate sent keeps its picture, which the form does not carry.
    for (int i = 0; i < vo->__sizecertificates; ++i) {
        ns10__CertificateVo* c = vo->certificates[i];
        const auto* was = c ? storedPart(stored->certificates, stored->__sizecertificates, c->id) : nullptr;
        if (!was)
            continue;
        if (!c->appendixVo)
            c->appendixVo = was->appendixVo;
        if (!c->localPath)
            c->localPath = was->localPath;
        if (!c->createTime)
            c->createTime = was->createTime;
    }
    // A list the form never carries, sent empty, keeps the stored one.
    const auto keep = [](int& size, auto& items, int storedSize, auto storedItems) {
        if (size == 0) {
            size = storedSize;
            items = storedItems;
        }
    };
    keep(vo->__sizeappendixVos, vo->appendixVos, stored->__sizeappendixVos, stored->appendixVos);
    keep(vo->__sizeresumeImages, vo->resumeImages, stored->__sizeresumeImages, stored->resumeImages);
    keep(vo->__sizepracticeInSchools, vo->practiceInSchools, stored->__sizepracticeInSchools,
         stored->practiceInSchools);
    if (!vo->photo)
        vo->photo = stored->photo;
    if (person && stored->jobSeekerVo) {
        const ns10__JobSeekerVo* from = stored->jobSeekerVo;
        if (!person->photoPath)
            person->photoPath = from->photoPath;
        if (!person->displaycert)
            person->displaycert = from->displaycert;
        if (!person->displayhomepage)
            person->displayhomepage = from->displayhomepage;
        if (!person->createTime)
            person->createTime = from->createTime;
    }
}

// Stores one imported (and perhaps edited) resume in a catalogue of the
// owner. Refused: another owner's resume, a catalogue that is not the
// owner's, the same candidate (name and mobile phone) already in the pool.
int Service::saveResumeByImport(_ns1__saveResumeByImport* req, _ns1__saveResumeByImportResponse& resp)
{
    auto* rec = soap_new_ns10__ImportResumeRecordVo(this);
    resp.return_ = rec;
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    const QString catalogId = req ? text(req->tcId) : QString();
    ns10__ResumeVo* vo = req ? req->resumeVo : nullptr;
    QString failure;
    QString id = vo ? text(vo->id) : QString();
    if (owner.isEmpty() || !ownsCatalog(owner, catalogId))
        failure = QStringLiteral("目录不存在或无权操作");
    else if (!vo)
        failure = QStringLiteral("没有简历");
    else if (!id.isEmpty()
             && exists(QStringLiteral("SELECT 1 FROM resume WHERE id = ? AND (owner_id IS NULL OR owner_id <> ?)"),
                       {id, owner}))
        failure = QStringLiteral("无权修改该简历"); // another owner's, or the platform's
    // A resume of the owner's that is in no catalogue any more was deleted
    // from the pool: saving it again must not bring it back.
    const bool known = failure.isEmpty() && !id.isEmpty()
                       && exists(QStringLiteral("SELECT 1 FROM resume WHERE id = ? AND owner_id = ?"), {id, owner});
    if (known && !inPool(owner, id))
        failure = QStringLiteral("该简历已从人才库删除,不能保存!");
    else if (failure.isEmpty() && vo->jobSeekerVo && vo->jobSeekerVo->name && vo->mobilePhone && *vo->mobilePhone
             && exists(
                 QStringLiteral("SELECT 1 FROM %1 AND r.name = ? AND r.mobile_phone = ? AND r.id <> ?")
                     .arg(QLatin1String(kPoolJoin)),
                 {owner, text(vo->jobSeekerVo->name), text(vo->mobilePhone), id.isNull() ? QStringLiteral("") : id}))
        failure = QStringLiteral("简历已存在");
    if (vo) {
        rec->fileName = vo->filePath;
        rec->sourceFrom = vo->sourceFrom;
    }
    if (failure.isEmpty()) {
        if (id.isEmpty()) {
            id = newId();
            vo->id = dup(this, id);
        }
        if (known)
            keepWhatTheFormLacks(this, vo, id);
        completeResumeSummary(this, vo);
        // The latest job's company stands on its own too.
        if (vo->workExperienceVo && vo->workExperienceVo->companyName)
            vo->lastCompany = vo->workExperienceVo->companyName;
        const bool stored = inTransaction([&] {
            if (!storeResume(owner, id, vo))
                return false;
            claimUploadsFor(requestHrId(this), id, resumeXml(vo));
            // A resume already in the pool stays where it is (it may have
            // been moved since the import); a new one joins the catalogue.
            const QString kept = known
                                     ? scalar(QStringLiteral(
                                                  "SELECT id FROM talent_pool_relation WHERE owner_id = ? AND "
                                                  "resume_id = ? AND del_flag = '0' ORDER BY catalog_id = ? DESC, id"),
                                              {owner, id, catalogId})
                                           .toString()
                                     : QString();
            rec->tprId = dup(this, kept.isEmpty() ? setRelation(owner, catalogId, id, true) : kept);
            const QString irId = text(req->irId);
            if (exists(QStringLiteral("SELECT 1 FROM import_record WHERE id = ? AND hr_id = ?"), {irId, owner}))
                changed(QStringLiteral("INSERT INTO import_record_file (id, ir_id, file_name, import_state, resume_id, "
                                       "relation_id, description, source_from, import_time) "
                                       "VALUES (?, ?, ?, '1', ?, ?, '导入成功', ?, ?)"),
                        {newId(), irId, orNull(vo->filePath), id, text(rec->tprId), orNull(vo->sourceFrom), now()});
            return true;
        });
        if (!stored)
            failure = QStringLiteral("简历保存失败");
    }
    rec->importState = truth(this, failure.isEmpty());
    rec->description = dup(this, failure.isEmpty() ? QStringLiteral("导入成功") : failure);
    if (failure.isEmpty()) {
        rec->resumeId = vo->id;
        rec->resumeVo = vo;
    } else {
        rec->tprId = nullptr;
    }
    return SOAP_OK;
}

namespace {
// The import result (code list 2464) a record is searched by: what the
// platform itself recorded of that file's import into the owner's pool,
// else the record's reason when that is a code ("0" is a success), else
// what its description says (导入成功…, 简历已存在, any other a failure).
QString importResultCode(const QString& owner, const QString& file, const QString& reason)
{
    QSqlQuery q(database());
    if (!file.isEmpty()
        && runQuery(
            q,
            QStringLiteral("SELECT f.import_state, f.description FROM import_record_file f JOIN import_record r "
                           "ON r.id = f.ir_id WHERE r.hr_id = ? AND f.file_name = ? "
                           "ORDER BY f.import_time DESC, f.rowid DESC LIMIT 1"),
            {owner, file})
        && q.next()) {
        if (q.value(0).toString() == QLatin1String("1"))
            return QStringLiteral("1");
        return q.value(1).toString().contains(QStringLiteral("已存在")) ? QStringLiteral("3") : QStringLiteral("2");
    }
    static const QStringList codes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("12")};
    if (reason == QLatin1String("0"))
        return QStringLiteral("1");
    if (codes.contains(reason))
        return reason;
    if (reason.startsWith(QStringLiteral("导入成功")))
        return QStringLiteral("1");
    if (reason.contains(QStringLiteral("已存在")) || reason.contains(QStringLiteral("重复简历")))
        return QStringLiteral("3");
    return QStringLiteral("2");
}
} // namespace

// All records or none: each must name a user the request may act for. A
// file that never arrived (12) and is tried again is no new import: its
// record is the one the next try's outcome replaces, so the list keeps
// one record per file however often the upload was tried.
int Service::saveImportFailureRecord(_ns1__saveImportFailureRecord* req, _ns1__saveImportFailureRecordResponse& resp)
{
    resp.return_ = truth(
        this,
        req && inTransaction([&] {
            for (int i = 0; i < req->__sizevo; ++i) {
                const ns16__ImportFailureRecordVo* vo = req->vo[i];
                if (!vo)
                    continue;
                const QString owner = ownerOf(this, vo->hrId);
                if (owner.isEmpty())
                    return false;
                // The earlier tries' records (several, when kept before) give way:
                // an upload that failed, or a conversion that ran out of its time.
                const QString localFile = text(vo->localFile);
                QSqlQuery q(database());
                if (!localFile.isEmpty()
                    && !runQuery(q,
                                 QStringLiteral("DELETE FROM import_failure WHERE hr_id = ? AND local_file = ? "
                                                "AND (status = '12' OR reason = ?)"),
                                 {owner, localFile, QStringLiteral("文件转换超时")}))
                    return false;
                if (changed(
                        QStringLiteral("INSERT INTO import_failure (id, hr_id, file, file_size, import_time, "
                                       "local_file, reason, source_from, status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {newId(), owner, orNull(vo->file),
                         vo->fileSize ? QVariant(*vo->fileSize) : QVariant(QVariant::Double),
                         vo->importTime ? text(vo->importTime) : now(), orNull(vo->localFile), orNull(vo->reason),
                         orNull(vo->sourceFrom), importResultCode(owner, text(vo->file), text(vo->reason))})
                    == 0)
                    return false;
            }
            return true;
        }));
    return SOAP_OK;
}

namespace {
ns16__ImportFailureRecordVo* failureOf(struct soap* soap, const QSqlQuery& q)
{
    auto* vo = soap_new_ns16__ImportFailureRecordVo(soap);
    vo->file = dupOrNull(soap, q.value(0));
    vo->fileSize = doubleOrNull(soap, q.value(1));
    vo->hrId = dupOrNull(soap, q.value(2));
    vo->importTime = dupOrNull(soap, q.value(3));
    vo->localFile = dupOrNull(soap, q.value(4));
    vo->reason = dupOrNull(soap, q.value(5));
    vo->sourceFrom = dupOrNull(soap, q.value(6));
    return vo;
}
} // namespace

// Narrowed by a part of the file name, the import time and the result
// code (type 2464); empty criteria narrow nothing.
int Service::getImportFailureRecordToHr(_ns1__getImportFailureRecordToHr* req,
                                        _ns1__getImportFailureRecordToHrResponse& resp)
{
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    if (owner.isEmpty())
        return SOAP_OK;
    QVariantList values{owner};
    QString where = QStringLiteral("hr_id = ?");
    const QString name = text(req->resumeName).trimmed();
    if (!name.isEmpty()) {
        where += QStringLiteral(" AND file LIKE ? ESCAPE '\\'");
        values << containing(name);
    }
    where += QStringLiteral(" AND ")
             + dateRange(QStringLiteral("import_time"), text(req->startTime).trimmed(), text(req->endTime).trimmed(),
                         values);
    const QString status = text(req->status).trimmed();
    if (!status.isEmpty()) {
        where += QStringLiteral(" AND status = ?");
        values << status;
    }
    resp.__sizereturn_ = collect<ns16__ImportFailureRecordVo>(
        this,
        QStringLiteral(
            "SELECT file, file_size, hr_id, import_time, local_file, reason, source_from FROM import_failure "
            "WHERE %1 ORDER BY import_time DESC, id")
            .arg(where),
        values, &resp.return_, [this](const QSqlQuery& q) { return failureOf(this, q); });
    return SOAP_OK;
}

// ---- automatic import -----------------------------------------------------------

// The whole setting is replaced; every catalogue must be the owner's.
int Service::saveAutoImportResumeCatalogVo(_ns1__saveAutoImportResumeCatalogVo* req,
                                           _ns1__saveAutoImportResumeCatalogVoResponse& resp)
{
    resp.return_ = truth(this, false);
    const ns16__HrAutoImportResumeCatalogVo* vo = req ? req->vo : nullptr;
    const QString owner = vo ? ownerOf(this, vo->hrId) : QString();
    if (owner.isEmpty())
        return SOAP_OK;
    *resp.return_ = inTransaction([&] {
        changed(
            QStringLiteral("INSERT INTO auto_import_setting (hr_id, auto_import_flag, default_catalog) "
                           "VALUES (?, ?, ?) ON CONFLICT(hr_id) DO UPDATE SET "
                           "auto_import_flag = excluded.auto_import_flag, default_catalog = excluded.default_catalog"),
            {owner, orNull(vo->autoImportFlag), orNull(vo->defaultCatalog)});
        changed(QStringLiteral("DELETE FROM auto_import_catalog WHERE hr_id = ?"), {owner});
        for (int i = 0; i < vo->__sizetalentCatalogVos; ++i) {
            const ns16__TalentCatalogVo* c = vo->talentCatalogVos[i];
            if (!c)
                continue;
            if (!ownsCatalog(owner, text(c->id)))
                return false;
            changed(QStringLiteral("INSERT OR REPLACE INTO auto_import_catalog (hr_id, catalog_id, local_path) "
                                   "VALUES (?, ?, ?)"),
                    {owner, text(c->id), orNull(c->localPath)});
        }
        return true;
    });
    return SOAP_OK;
}

int Service::getAutoImportResumeCatalogVo(_ns1__getAutoImportResumeCatalogVo* req,
                                          _ns1__getAutoImportResumeCatalogVoResponse& resp)
{
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    if (owner.isEmpty())
        return SOAP_OK;
    auto* vo = soap_new_ns16__HrAutoImportResumeCatalogVo(this);
    vo->hrId = dup(this, owner);
    QSqlQuery q(database());
    if (runQuery(q, QStringLiteral("SELECT auto_import_flag, default_catalog FROM auto_import_setting WHERE hr_id = ?"),
                 {owner})
        && q.next()) {
        vo->autoImportFlag = dupOrNull(this, q.value(0));
        vo->defaultCatalog = dupOrNull(this, q.value(1));
    } else {
        vo->autoImportFlag = soap_strdup(this, "0");
    }
    vo->__sizetalentCatalogVos = collect<ns16__TalentCatalogVo>(
        this,
        QStringLiteral("SELECT c.id, c.parent_id, c.name, c.owner_id, c.last_modify_time, c.del_flag, a.local_path "
                       "FROM auto_import_catalog a JOIN talent_catalog c ON c.id = a.catalog_id AND c.del_flag = '0' "
                       "WHERE a.hr_id = ? ORDER BY c.sort_no, c.id"),
        {owner}, &vo->talentCatalogVos, [this](const QSqlQuery& row) {
            ns16__TalentCatalogVo* c = catalogOf(this, row);
            c->localPath = dupOrNull(this, row.value(6));
            return c;
        });
    resp.return_ = vo;
    return SOAP_OK;
}

int Service::deleteAutoImportResumeCatalog(_ns1__deleteAutoImportResumeCatalog* req,
                                           _ns1__deleteAutoImportResumeCatalogResponse& resp)
{
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    resp.return_ = truth(this, !owner.isEmpty()
                                   && changed(QStringLiteral("DELETE FROM auto_import_catalog WHERE hr_id = ? "
                                                             "AND catalog_id = ?"),
                                              {owner, text(req->catalogId)})
                                          > 0);
    return SOAP_OK;
}

// ---- applicant logs and comments ------------------------------------------------

// The history of the applications of the resume that a live pool relation
// holds, oldest first: at the positions of the caller's company only (a
// resume shared by a recruiter of another company keeps his steps his).
int Service::findApplicantLogByTprId(_ns1__findApplicantLogByTprId* req, _ns1__findApplicantLogByTprIdResponse& resp)
{
    QSqlQuery r(database());
    if (!req
        || !runQuery(r,
                     QStringLiteral("SELECT owner_id, resume_id FROM talent_pool_relation WHERE id = ? "
                                    "AND del_flag = '0'"),
                     {text(req->tprId)})
        || !r.next() || !mayActFor(this, r.value(0).toString()))
        return SOAP_OK;
    const QString company = companyOfHr(requestHrId(this));
    if (company.isEmpty())
        return SOAP_OK;
    resp.__sizereturn_ = collect<ns11__ApplicantLogVo>(
        this,
        QStringLiteral("SELECT l.applicant_status, l.applicant_id, l.candidate_flag, l.create_time, l.description, "
                       "l.operator, p.name FROM applicant_log l JOIN applicant a ON a.id = l.applicant_id "
                       "JOIN position p ON p.id = a.position_id WHERE a.resume_id = ? AND a.del_flag = '0' "
                       "AND p.company_id = ? ORDER BY l.happened_at, l.rowid"),
        {r.value(1), company}, &resp.return_, [this](const QSqlQuery& q) {
            auto* log = soap_new_ns11__ApplicantLogVo(this);
            log->applicantStatus = dupOrNull(this, q.value(0));
            log->arId = dupOrNull(this, q.value(1));
            log->candidateFlag = dupOrNull(this, q.value(2));
            log->createTime = dupOrNull(this, q.value(3));
            log->description = dupOrNull(this, q.value(4));
            log->operator_ = dupOrNull(this, q.value(5));
            log->position = dupOrNull(this, q.value(6));
            return log;
        });
    return SOAP_OK;
}

// A comment of the user on a resume of the user's pool (a new one, or the
// user's own comment of that id changed).
int Service::saveCommentResume(_ns1__saveCommentResume* req, _ns1__saveCommentResumeResponse& resp)
{
    const ns16__CommentResumeVo* c = req ? req->commentResumeVo : nullptr;
    const QString owner = c ? ownerOf(this, c->hrId) : QString();
    bool ok = !owner.isEmpty() && inPool(owner, text(c->resId));
    if (ok) {
        const QString id = c->id && *c->id ? text(c->id) : newId();
        ok = changed(
                 QStringLiteral(
                     "INSERT INTO resume_comment (id, resume_id, hr_id, author, content, attitude, challenging, "
                     "interest, language_ability, leadership, problem_solving_ability, professional_knowledge, "
                     "responsibility, score, comment_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                     "ON CONFLICT(id) DO UPDATE SET content = excluded.content, attitude = excluded.attitude, "
                     "challenging = excluded.challenging, interest = excluded.interest, "
                     "language_ability = excluded.language_ability, leadership = excluded.leadership, "
                     "problem_solving_ability = excluded.problem_solving_ability, "
                     "professional_knowledge = excluded.professional_knowledge, "
                     "responsibility = excluded.responsibility, score = excluded.score, "
                     "comment_time = excluded.comment_time "
                     "WHERE resume_comment.hr_id = excluded.hr_id AND resume_comment.resume_id = excluded.resume_id"),
                 {id, text(c->resId), owner, orNull(c->author), orNull(c->content), orNull(c->attitude),
                  orNull(c->challenging), orNull(c->interest), orNull(c->languageAbility), orNull(c->leadership),
                  orNull(c->problemSolvingAbility), orNull(c->professionalKnowledge), orNull(c->responsibility),
                  c->score ? QVariant(*c->score) : QVariant(QVariant::Int),
                  c->commentTime ? text(c->commentTime) : now()})
             > 0;
    }
    resp.return_ = truth(this, ok);
    return SOAP_OK;
}

int Service::getCommentResume(_ns1__getCommentResume* req, _ns1__getCommentResumeResponse& resp)
{
    auto* vo = soap_new_ns16__CommentVo(this);
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    if (!owner.isEmpty())
        vo->__sizecommentResumeVos = commentsOf(this, owner, text(req->resId), &vo->commentResumeVos);
    resp.return_ = vo;
    return SOAP_OK;
}

// ---- entry records ------------------------------------------------------------------

namespace {

ns4__InauguralRecordVo* inauguralOf(struct soap* soap, const QSqlQuery& q)
{
    auto* vo = soap_new_ns4__InauguralRecordVo(soap);
    vo->id = dupOrNull(soap, q.value(0));
    vo->hrId = dupOrNull(soap, q.value(1));
    vo->resId = dupOrNull(soap, q.value(2));
    vo->groupName = dupOrNull(soap, q.value(3));
    vo->inauguralStatus = dupOrNull(soap, q.value(4));
    vo->inauguralTime = dupOrNull(soap, q.value(5));
    vo->isLocked = dupOrNull(soap, q.value(6));
    vo->leaveOfficeTime = dupOrNull(soap, q.value(7));
    vo->lockStartDate = dupOrNull(soap, q.value(8));
    vo->lockEndDate = dupOrNull(soap, q.value(9));
    vo->positionName = dupOrNull(soap, q.value(10));
    return vo;
}

/// The last day another user holds the resume locked; empty when none.
QString lockedByOther(const QString& owner, const QString& resumeId)
{
    return scalar(QStringLiteral("SELECT MAX(lock_end_date) FROM inaugural_record WHERE res_id = ? AND hr_id <> ? "
                                 "AND is_locked = '1' AND lock_end_date >= date('now', 'localtime')"),
                  {resumeId, owner})
        .toString();
}

/// Saves (or, with lockOnly, changes the lock of) each record the request
/// may act for; one check result per record.
int saveInaugurals(struct soap* soap, ns4__InauguralRecordVo** records, int size, const char* clientId, bool lockOnly,
                   ns4__VerifiyInauguralRecordVo*** out)
{
    std::vector<ns4__VerifiyInauguralRecordVo*> results;
    for (int i = 0; records && i < size; ++i) {
        const ns4__InauguralRecordVo* r = records[i];
        if (!r)
            continue;
        auto* check = soap_new_ns4__VerifiyInauguralRecordVo(soap);
        check->resID = r->resId;
        const QString owner = ownerOf(soap, r->hrId);
        const QString resumeId = text(r->resId);
        // Only a resume the owner may use: another's lock says nothing to him.
        const bool usable = !owner.isEmpty() && mayUseResume(owner, resumeId);
        const QString lastDay = usable ? lockedByOther(owner, resumeId) : QString();
        bool ok = usable && lastDay.isEmpty();
        if (ok && lockOnly) {
            ok = changed(QStringLiteral("UPDATE inaugural_record SET is_locked = ?, lock_start_date = ?, "
                                        "lock_end_date = ?, client_id = ?, last_modify_time = ? "
                                        "WHERE id = ? AND hr_id = ?"),
                         {orNull(r->isLocked), orNull(r->lockStartDate), orNull(r->lockEndDate), orNull(clientId),
                          now(), text(r->id), owner})
                 > 0;
        } else if (ok) {
            const QString id = r->id && *r->id ? text(r->id) : newId();
            ok = changed(
                     QStringLiteral(
                         "INSERT INTO inaugural_record (id, hr_id, res_id, group_name, inaugural_status, "
                         "inaugural_time, is_locked, leave_office_time, lock_start_date, lock_end_date, "
                         "position_name, client_id, last_modify_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                         "ON CONFLICT(id) DO UPDATE SET group_name = excluded.group_name, "
                         "inaugural_status = excluded.inaugural_status, inaugural_time = excluded.inaugural_time, "
                         "is_locked = excluded.is_locked, leave_office_time = excluded.leave_office_time, "
                         "lock_start_date = excluded.lock_start_date, lock_end_date = excluded.lock_end_date, "
                         "position_name = excluded.position_name, client_id = excluded.client_id, "
                         "last_modify_time = excluded.last_modify_time WHERE inaugural_record.hr_id = excluded.hr_id"),
                     {id, owner, resumeId, orNull(r->groupName), orNull(r->inauguralStatus), orNull(r->inauguralTime),
                      orNull(r->isLocked), orNull(r->leaveOfficeTime), orNull(r->lockStartDate), orNull(r->lockEndDate),
                      orNull(r->positionName), orNull(clientId), now()})
                 > 0;
            if (ok)
                changed(QStringLiteral("INSERT INTO inaugural_history (id, record_id, hr_id, res_id, group_name, "
                                       "inaugural_status, inaugural_time, leave_office_time, position_name, purchaser, "
                                       "log_group, create_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"),
                        {newId(), id, owner, resumeId, orNull(r->groupName), orNull(r->inauguralStatus),
                         orNull(r->inauguralTime), orNull(r->leaveOfficeTime), orNull(r->positionName),
                         orNull(r->groupName), now()});
        }
        check->result = truth(soap, ok);
        check->verifiyLocked = truth(soap, !lastDay.isEmpty());
        check->lastDay = lastDay.isEmpty() ? nullptr : dup(soap, lastDay);
        results.push_back(check);
    }
    return fillArray(soap, results, out);
}

} // namespace

int Service::queryInauguralRecord(_ns1__queryInauguralRecord* req, _ns1__queryInauguralRecordResponse& resp)
{
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    if (!owner.isEmpty())
        resp.__sizereturn_ = collect<ns4__InauguralRecordVo>(
            this,
            QStringLiteral("SELECT id, hr_id, res_id, group_name, inaugural_status, inaugural_time, is_locked, "
                           "leave_office_time, lock_start_date, lock_end_date, position_name FROM inaugural_record "
                           "WHERE hr_id = ? AND res_id = ? ORDER BY inaugural_time, id"),
            {owner, text(req->resId)}, &resp.return_, [this](const QSqlQuery& q) { return inauguralOf(this, q); });
    return SOAP_OK;
}

int Service::saveInauguralRecord(_ns1__saveInauguralRecord* req, _ns1__saveInauguralRecordResponse& resp)
{
    if (req)
        resp.__sizereturn_ = saveInaugurals(this, req->inauguralRecordVo, req->__sizeinauguralRecordVo, req->clientId,
                                            false, &resp.return_);
    return SOAP_OK;
}

int Service::updateIsLocked(_ns1__updateIsLocked* req, _ns1__updateIsLockedResponse& resp)
{
    if (req)
        resp.__sizereturn_ = saveInaugurals(this, req->inauguralRecordVo, req->__sizeinauguralRecordVo, req->clientId,
                                            true, &resp.return_);
    return SOAP_OK;
}

int Service::queryInauguralHistoryRecordVo(_ns1__queryInauguralHistoryRecordVo* req,
                                           _ns1__queryInauguralHistoryRecordVoResponse& resp)
{
    const QString owner = req ? ownerOf(this, req->hrId) : QString();
    if (owner.isEmpty())
        return SOAP_OK;
    QString where = QStringLiteral("hr_id = ? AND res_id = ?");
    QVariantList values{owner, text(req->resId)};
    if (req->logGroup) {
        where += QStringLiteral(" AND log_group = ?");
        values << *req->logGroup;
    }
    resp.__sizereturn_ = collect<ns16__InauguralHistoryRecordVo>(
        this,
        QStringLiteral("SELECT id, hr_id, res_id, group_name, inaugural_status, inaugural_time, leave_office_time, "
                       "position_name, purchaser FROM inaugural_history WHERE %1 ORDER BY create_time, id")
            .arg(where),
        values, &resp.return_, [this](const QSqlQuery& q) {
            auto* vo = soap_new_ns16__InauguralHistoryRecordVo(this);
            vo->id = dupOrNull(this, q.value(0));
            vo->hrId = dupOrNull(this, q.value(1));
            vo->resId = dupOrNull(this, q.value(2));
            vo->groupName = dupOrNull(this, q.value(3));
            vo->inauguralStatus = dupOrNull(this, q.value(4));
            vo->inauguralTime = dupOrNull(this, q.value(5));
            vo->leaveOfficeTime = dupOrNull(this, q.value(6));
            vo->positionName = dupOrNull(this, q.value(7));
            vo->purchaser = dupOrNull(this, q.value(8));
            return vo;
        });
    return SOAP_OK;
}

} // namespace TalentpoolService
