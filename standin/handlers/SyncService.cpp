// Stand-in synchronisation service: the data owner's catalogues, relations
// and resumes with their modification times, both ways. A resume that a
// client stored is kept whole (its value object as XML) and handed back
// as it came; seeded resumes are built from their headline columns. The
// owner ("hrId") is the caller or its data owner; any other is refused.

#include <QDomDocument>
#include <QHash>
#include <QSqlDatabase>
#include <memory>
#include <sstream>

#include "SyncServiceServer.h"
#include "standin/HandlerSupport.h"

QK_STANDIN_SERVICE(SyncService::SyncServiceSoap11BindingService, SyncService::serviceDescription,
                   "/hr/services/SyncService.SyncServiceHttpSoap11Endpoint/")

namespace SyncService {
namespace {

using namespace qk::standin;
using Service = SyncServiceSoap11BindingService;

bool deletedFlag(const char* flag)
{
    return flag && (flag[0] == 'D' || flag[0] == '1');
}

/// The flag that the bindings carry for a row's del_flag column.

// Resumes are stored and read in contexts of their own, with the service's
// namespaces, so the stored XML reads back the same way whatever request
// is being served.
void prepare(struct soap* ctx)
{
    qk::soap::prepareBinding(ctx, serviceDescription());
    soap_set_omode(ctx, SOAP_XML_TREE);
}

QString resumeToXml(const ns5__ResumeVo* vo)
{
    struct soap* ctx = soap_new();
    prepare(ctx);
    std::ostringstream out;
    ctx->os = &out;
    const int rc = soap_write_ns5__ResumeVo(ctx, vo);
    soap_destroy(ctx);
    soap_end(ctx);
    soap_free(ctx);
    return rc == SOAP_OK ? QString::fromUtf8(out.str().c_str()) : QString();
}

// Each serving thread reads into a context of its own, which lives until
// the thread's next request, when the answer built from it has been sent.
thread_local std::unique_ptr<struct soap, void (*)(struct soap*)> g_readContext(nullptr, [](struct soap* s) {
    soap_destroy(s);
    soap_end(s);
    soap_free(s);
});

struct soap* readContext()
{
    if (!g_readContext) {
        // Element names only: a resume written under another platform
        // domain, or by hand in the seed, reads back the same.
        g_readContext.reset(soap_new1(SOAP_XML_IGNORENS));
        prepare(g_readContext.get());
    }
    return g_readContext.get();
}

ns5__ResumeVo* resumeFromXml(const QString& xml)
{
    struct soap* ctx = readContext();
    const std::string bytes = xml.toUtf8().toStdString();
    std::istringstream in(bytes);
    ctx->is = &in;
    auto* vo = soap_new_ns5__ResumeVo(ctx);
    const int rc = soap_read_ns5__ResumeVo(ctx, vo);
    ctx->is = nullptr;
    return rc == SOAP_OK ? vo : nullptr;
}

/// One expectation entry per ";"-joined part of a coded column: a key of
/// the client's lists ("5001:101") as its kind and code, any other text as
/// itself (kind -1).
template <class Entry>
int expectations(struct soap* soap, Entry* (*make)(struct soap*, int), const ns5__ResumeVo* vo, const QVariant& column,
                 const QString& tag, Entry*** out, char* Entry::*code, int* Entry::*kind)
{
    std::vector<Entry*> entries;
    for (const QString& part : column.toString().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        Entry* e = make(soap, -1);
        e->id = dup(soap, QStringLiteral("%1-%2%3").arg(toQString(vo->id), tag).arg(entries.size() + 1));
        e->resId = vo->id;
        const int colon = part.indexOf(QLatin1Char(':'));
        if (kind)
            e->*kind = value(soap, colon > 0 ? part.left(colon).toInt() : -1);
        e->*code = dup(soap, kind && colon > 0 ? part.mid(colon + 1) : part);
        entries.push_back(e);
    }
    return fillArray(soap, entries, out);
}

// The photo and the owner follow the resume's columns in a pool entry.
constexpr int kPhotoColumn = 20;
constexpr int kOwnerColumn = 21;

ns5__ResumeVo* resumeFromColumns(struct soap* soap, const TextRow& q)
{
    auto* vo = soap_new_ns5__ResumeVo(soap);
    auto* js = soap_new_ns5__JobSeekerVo(soap);
    vo->id = dupText(soap, q.text(0));
    vo->jsId = dupText(soap, q.text(1));
    vo->resumeName = dupText(soap, q.text(2));
    js->id = vo->jsId;
    js->name = dupText(soap, q.text(3));
    js->gender = dupText(soap, q.text(4));
    codeGender(soap, js);
    js->birthday = dupText(soap, q.text(5));
    js->mobilePhone = vo->mobilePhone = dupText(soap, q.text(6));
    js->email = vo->email = dupText(soap, q.text(7));
    vo->maxEdu = dupText(soap, q.text(8));
    vo->maxSchool = dupText(soap, q.text(9));
    vo->workLong = dupText(soap, q.text(10));
    vo->lastCompany = dupText(soap, q.text(11));
    vo->hopeProfessional = dupText(soap, q.text(12));
    vo->hopeIndustry = dupText(soap, q.text(13));
    vo->workLocations = dupText(soap, q.text(14));
    // The wishes as the resume's expectation sections too, which the
    // resume window lists by name.
    vo->__sizeexpectProfessionals = expectations(
        soap, &soap_new_ns5__ExpectProfessionalVo, vo, q.value(12), QStringLiteral("xp"), &vo->expectProfessionals,
        &ns5__ExpectProfessionalVo::expectProfessional, &ns5__ExpectProfessionalVo::professionalKind);
    vo->__sizeexpectIndustrys = expectations(
        soap, &soap_new_ns5__ExpectIndustryVo, vo, q.value(13), QStringLiteral("xi"), &vo->expectIndustrys,
        &ns5__ExpectIndustryVo::expectIndustry, &ns5__ExpectIndustryVo::industryKind);
    vo->__sizeexpectLocations = expectations(
        soap, &soap_new_ns5__ExpectLocationsVo, vo, q.value(14), QStringLiteral("xl"), &vo->expectLocations,
        &ns5__ExpectLocationsVo::expectLocations, static_cast<int * ns5__ExpectLocationsVo::*>(nullptr));
    vo->selfEvaluation = dupText(soap, q.text(15));
    vo->sourceFrom = dupText(soap, q.text(16));
    vo->createTime = dupText(soap, q.text(18));
    vo->lastModifyTime = dupText(soap, q.text(19));
    vo->jobSeekerVo = js;
    // The row's summary of the highest education and the latest job, then
    // the coded profile where the seed keeps one.
    addRowSummary(soap, vo, q, &soap_new_ns5__EducationalExperienceVo, &soap_new_ns5__WorkExperienceVo);
    addResumeProfile(soap, vo, &soap_new_ns5__EducationalExperienceVo, &soap_new_ns5__WorkExperienceVo);
    // The head picture of a seeded resume (sql/50_talentpool.sql).
    vo->photo = bytesOrNull(soap, q.value(kPhotoColumn), &soap_new_xsd__base64Binary);
    vo->hasPhoto = soap_strdup(soap, vo->photo ? "1" : "0");
    return vo;
}

/// The resume as a client stored it, else built from its columns.
ns5__ResumeVo* resumeOf(struct soap* soap, const TextRow& resume)
{
    const QString xml = resume.value(17).toString();
    ns5__ResumeVo* vo = xml.isEmpty() ? nullptr : resumeFromXml(xml);
    if (!vo)
        return resumeFromColumns(soap, resume);
    // The person's gender and districts the stored resume lacks are the
    // row's and its profile's, as the resume window shows them.
    const auto* js = vo->jobSeekerVo;
    if (!js || !js->gender || !*js->gender || !js->nowAddress || !*js->nowAddress) {
        const ns5__ResumeVo* row = resumeFromColumns(soap, resume);
        if (!vo->jobSeekerVo)
            vo->jobSeekerVo = row->jobSeekerVo;
        auto* person = vo->jobSeekerVo;
        const auto* from = row->jobSeekerVo;
        if (!person->gender || !*person->gender)
            person->gender = from->gender;
        if (!person->nowAddress || !*person->nowAddress)
            person->nowAddress = from->nowAddress;
        if (!person->householdRegistrationIn || !*person->householdRegistrationIn)
            person->householdRegistrationIn = from->householdRegistrationIn;
    }
    // A stored resume without a picture keeps the row's.
    if (!vo->photo) {
        vo->photo = bytesOrNull(soap, resume.value(kPhotoColumn), &soap_new_xsd__base64Binary);
        if (vo->photo)
            vo->hasPhoto = soap_strdup(soap, "1");
    }
    return vo;
}

/// A relation from a row of kRelationColumns (Rows or TextRow).
template <class Row>
ns4__TalentCatalogPoolVo* relationOf(struct soap* soap, const Row& q)
{
    auto* r = soap_new_ns4__TalentCatalogPoolVo(soap);
    r->id = dupText(soap, q.text(0));
    r->tcId = dupText(soap, q.text(1));
    r->resId = dupText(soap, q.text(2));
    r->tpId = dupText(soap, q.text(3));
    r->irId = dupText(soap, q.text(4));
    r->createTime = dupText(soap, q.text(5));
    r->lastModifyBy = dupText(soap, q.text(6));
    r->lastModifyByName = dupText(soap, q.text(7));
    r->lastModifyTime = dupText(soap, q.text(8));
    r->delFlag = opFlag(soap, q.text(9));
    return r;
}

// Rows that other services put into catalog_resume get a relation row.
// Only the rows noted since the last listing are looked at (most listings
// find none, and need neither the writer's turn nor a new id per row). No
// row meets a conflict, so the triggers raise the owner's revision.
void adoptPoolRows()
{
    if (!exists(QStringLiteral("SELECT 1 FROM pool_row_pending")))
        return;
    changed(QStringLiteral(
        "INSERT INTO talent_pool_relation (id, catalog_id, resume_id, owner_id, tp_id, create_time, "
        "last_modify_by, last_modify_time, del_flag) "
        "SELECT lower(hex(randomblob(16))), c.catalog_id, c.resume_id, c.owner_id, c.owner_id, c.create_time, "
        "c.owner_id, COALESCE(c.create_time, datetime('now', 'localtime')), c.del_flag "
        "FROM pool_row_pending p CROSS JOIN catalog_resume c ON c.catalog_id = p.catalog_id "
        "AND c.resume_id = p.resume_id WHERE NOT EXISTS (SELECT 1 FROM talent_pool_relation t "
        "WHERE t.catalog_id = c.catalog_id AND t.resume_id = c.resume_id)"));
    changed(QStringLiteral("DELETE FROM pool_row_pending"));
}

// The stored resume's elements that a sent one lacks, taken into it, and
// so into single elements such as the job seeker: a partial resume never
// blanks what is stored. A list comes whole or not at all.
void takeMissing(QDomElement into, const QDomElement& stored)
{
    QHash<QString, int> sent, kept;
    for (QDomElement e = into.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ++sent[e.tagName()];
    for (QDomElement e = stored.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ++kept[e.tagName()];
    for (QDomElement e = stored.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int n = sent.value(e.tagName());
        if (n == 0)
            into.appendChild(into.ownerDocument().importNode(e, true));
        else if (n == 1 && kept.value(e.tagName()) == 1 && !e.firstChildElement().isNull())
            takeMissing(into.firstChildElement(e.tagName()), e);
    }
}

/// The resume to store for one sent: the sent one completed from the
/// owner's stored one; null when it holds nothing but its id (older
/// clients send such a resume with every relation) and one is stored.
const ns5__ResumeVo* completed(const QString& owner, const ns5__ResumeVo* vo)
{
    // The stored resume of one of the owner's relations, live or deleted
    // (one sent with the deletion of its relation is completed too).
    Rows row(QStringLiteral("SELECT %1, photo, owner_id FROM resume r WHERE r.id = ? AND r.del_flag = '0' AND EXISTS "
                            "(SELECT 1 FROM talent_pool_relation t WHERE t.owner_id = ? AND t.resume_id = r.id)")
                 .arg(QLatin1String(kResumeColumns)),
             {toQString(vo->id), owner});
    if (!row.ok() || !row.next())
        return vo;
    const TextRow resume(row);
    QDomDocument sent, stored;
    if (!sent.setContent(resumeToXml(vo)) || !stored.setContent(resumeToXml(resumeOf(readContext(), resume))))
        return vo;
    const QDomElement first = sent.documentElement().firstChildElement();
    if (first.isNull() || (first.nextSiblingElement().isNull() && first.tagName().endsWith(QLatin1String(":id"))))
        return nullptr;
    takeMissing(sent.documentElement(), stored.documentElement());
    const ns5__ResumeVo* whole = resumeFromXml(sent.toString(-1));
    return whole ? whole : vo;
}

bool storeResume(const QString& owner, const ns5__ResumeVo* sent, const QString& hrId)
{
    if (!sent || !sent->id || !*sent->id)
        return false;
    const ns5__ResumeVo* vo = completed(owner, sent);
    if (!vo)
        return true;
    // Updated in place: other tables refer to the resume. Another owner's
    // resume is left alone; so is the platform's own (no owner), which the
    // relation may still name.
    const bool stored =
        changed(QStringLiteral(
                    "INSERT INTO resume (id, js_id, resume_name, name, gender, birthday, mobile_phone, email, "
                    "max_edu, max_school, work_long, last_company, hope_professional, hope_industry, work_locations, "
                    "self_evaluation, source_from, owner_id, vo_xml, create_time, last_modify_time, del_flag) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0') "
                    "ON CONFLICT(id) DO UPDATE SET js_id = excluded.js_id, resume_name = excluded.resume_name, "
                    "name = excluded.name, gender = excluded.gender, birthday = excluded.birthday, "
                    "mobile_phone = excluded.mobile_phone, email = excluded.email, max_edu = excluded.max_edu, "
                    "max_school = excluded.max_school, work_long = excluded.work_long, "
                    "last_company = excluded.last_company, hope_professional = excluded.hope_professional, "
                    "hope_industry = excluded.hope_industry, work_locations = excluded.work_locations, "
                    "self_evaluation = excluded.self_evaluation, source_from = excluded.source_from, "
                    "vo_xml = excluded.vo_xml, last_modify_time = excluded.last_modify_time, del_flag = '0' "
                    "WHERE resume.owner_id = excluded.owner_id"),
                resumeRowValues(toQString(vo->id), vo)
                    << owner << resumeToXml(vo) << (vo->createTime ? toQString(vo->createTime) : now())
                    << (vo->lastModifyTime ? toQString(vo->lastModifyTime) : now()))
        > 0;
    if (stored)
        claimUploadsFor(hrId, toQString(vo->id), resumeToXml(vo));
    return stored
           || exists(QStringLiteral("SELECT 1 FROM resume WHERE id = ? AND owner_id IS NULL"), {toQString(vo->id)});
}

bool storeRelation(const QString& owner, const ns4__TalentCatalogPoolVo* r)
{
    if (!r || !r->id || !*r->id || !r->resId || !r->tcId)
        return false;
    const QString id = toQString(r->id);
    const QString catalog = toQString(r->tcId);
    const QString resume = toQString(r->resId);
    const QString modified = r->lastModifyTime ? toQString(r->lastModifyTime) : now();
    const QString created = r->createTime ? toQString(r->createTime) : modified;
    const QString del = deletedFlag(r->delFlag) ? QStringLiteral("1") : QStringLiteral("0");
    // Only into the owner's own catalogues (deleted ones too: a client
    // sends the relations of a catalogue it deleted).
    if (!exists(QStringLiteral("SELECT 1 FROM talent_catalog WHERE id = ? AND owner_id = ?"), {catalog, owner}))
        return false;
    // A resume is never put into a deleted catalogue: nobody would see it
    // there (a client's tree read before the deletion offers it still).
    if (del == QLatin1String("0")
        && exists(QStringLiteral("SELECT 1 FROM talent_catalog WHERE id = ? AND del_flag <> '0'"), {catalog}))
        return false;
    // Only a resume the resume rule lets the owner use (a new one of the
    // client's comes with the relation and is stored as the owner's),
    // deleted or not; a deletion of a relation the owner holds is his to
    // send whatever became of the resume since.
    if (exists(QStringLiteral("SELECT 1 FROM resume WHERE id = ?"), {resume}) && !mayUseResume(owner, resume)
        && (del == QLatin1String("0")
            || !exists(QStringLiteral("SELECT 1 FROM talent_pool_relation WHERE owner_id = ? AND resume_id = ?"),
                       {owner, resume})))
        return false;
    // A relation of the same catalogue and resume under another id is the
    // same relation: the client's id replaces it.
    changed(QStringLiteral("DELETE FROM talent_pool_relation WHERE catalog_id = ? AND resume_id = ? AND id <> ? "
                           "AND owner_id = ?"),
            {catalog, resume, id, owner});
    // Where the relation was before: a moved resume leaves that catalogue.
    const QVariant before = scalar(
        QStringLiteral("SELECT catalog_id FROM talent_pool_relation WHERE id = ? AND owner_id = ? AND resume_id = ?"),
        {id, owner, resume});
    const int stored = changed(
        QStringLiteral(
            "INSERT INTO talent_pool_relation (id, catalog_id, resume_id, owner_id, tp_id, ir_id, "
            "create_time, last_modify_by, last_modify_by_name, last_modify_time, del_flag) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT(id) DO UPDATE SET catalog_id = excluded.catalog_id, resume_id = excluded.resume_id, "
            "tp_id = excluded.tp_id, ir_id = excluded.ir_id, last_modify_by = excluded.last_modify_by, "
            "last_modify_by_name = excluded.last_modify_by_name, last_modify_time = excluded.last_modify_time, "
            "del_flag = excluded.del_flag WHERE talent_pool_relation.owner_id = excluded.owner_id"),
        {id, catalog, resume, owner, r->tpId ? toQString(r->tpId) : owner, orNull(r->irId), created,
         r->lastModifyBy ? toQString(r->lastModifyBy) : owner, orNull(r->lastModifyByName), modified, del});
    if (stored == 0)
        return false; // another owner's relation
    // Mirror into the talent pool that the other services read. A resume
    // on file that the mirror cannot take is a write not kept.
    if (changed(QStringLiteral("INSERT OR REPLACE INTO catalog_resume (catalog_id, resume_id, owner_id, create_time, "
                               "del_flag) VALUES (?, ?, ?, ?, ?)"),
                {catalog, resume, owner, created, del})
            == 0
        && exists(QStringLiteral("SELECT 1 FROM resume WHERE id = ?"), {resume}))
        return false;
    if (!before.isNull() && before.toString() != catalog)
        changed(QStringLiteral("UPDATE catalog_resume SET del_flag = '1' WHERE catalog_id = ? AND resume_id = ? "
                               "AND owner_id = ?"),
                {before, resume, owner});
    return true;
}

/// A pool resume as the caller may see it (the resume rule); the pool
/// owner's own resumes, nearly all of a pool, need no look-up.
void keepContacts(struct soap* soap, ns5__ResumeVo* vo, const TextRow& resume, const QString& owner)
{
    if (resume.value(kOwnerColumn).toString() != owner)
        keepContactsFor(soap, vo, requestHrId(soap));
}

/// A pool resume that came by a friend's share is 好友分享 in the owner's
/// pool, as his favourites and the pool's statistics count it; the resume
/// itself (the sharer's) keeps its own source.
void keepSharedSource(struct soap* soap, ns5__ResumeVo* vo, const QString& owner)
{
    if (vo && vo->id && cameByShare(owner, toQString(vo->id)))
        vo->sourceFrom = soap_strdup(soap, sharedResumeSource());
}

// The tag of an owner's relation list as it stands (empty when the
// database keeps no revisions): the list is the same while its tag is. The
// database's own origin is part of it, so that a tag handed out for
// another database never matches, while one of this database holds
// across the server's restarts (the revisions are kept in the file).
const QString& serverRun()
{
    static const QString run = [] {
        const QString origin = scalar(QStringLiteral("SELECT origin FROM relation_tag_origin LIMIT 1"), {}).toString();
        return origin.isEmpty() ? randomHex(8) : origin;
    }();
    return run;
}

QString relationsTag(const QString& owner)
{
    const QVariant revision = scalar(
        QStringLiteral("SELECT ifnull((SELECT revision FROM relation_revision WHERE owner_id = ?), 0)"), {owner});
    return revision.isValid() ? QStringLiteral("\"%1-%2\"").arg(serverRun(), revision.toString()) : QString();
}

// The revision a tag of this run names, without its quotes; -1 for any
// other tag.
qint64 revisionOfTag(const QString& tag)
{
    const QString prefix = serverRun() + QLatin1Char('-');
    if (!tag.startsWith(prefix))
        return -1;
    bool ok = false;
    const qint64 revision = tag.mid(prefix.size()).toLongLong(&ok);
    return ok && revision >= 0 ? revision : -1;
}

// A relation taken out since the revision, as the list names it: deleted,
// at the time it went.
ns4__TalentCatalogPoolVo* goneRelationOf(struct soap* soap, const Rows& q, const QString& owner)
{
    auto* r = soap_new_ns4__TalentCatalogPoolVo(soap);
    r->id = dupText(soap, q.text(0));
    r->tcId = dupText(soap, q.text(1));
    r->resId = dupText(soap, q.text(2));
    r->createTime = dupText(soap, q.text(3));
    r->lastModifyTime = r->createTime;
    r->lastModifyBy = dup(soap, owner);
    r->delFlag = opFlag(soap, "1");
    return r;
}

// Answers built from stored resumes point into the reading context; it is
// emptied when the next such answer is built.
void clearReadContext()
{
    if (g_readContext) {
        soap_destroy(g_readContext.get());
        soap_end(g_readContext.get());
    }
}

} // namespace

int Service::getServerCurrTime(_ns1__getServerCurrTimeResponse& resp)
{
    resp.return_ = dup(this, now());
    return SOAP_OK;
}

int Service::queryCatalogs(_ns1__queryCatalogs* req, _ns1__queryCatalogsResponse& resp)
{
    if (!mayActForOwner(this, req ? toQString(req->hrId) : QString()))
        return notYours(this);
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT %1 FROM talent_catalog WHERE owner_id = ? ORDER BY sort_no, id")
                      .arg(QLatin1String(kCatalogColumns)),
                  {req ? toQString(req->hrId) : QString()}))
        return soap_receiverfault("Catalogues not readable", nullptr);
    std::vector<ns4__TalentCatalogVo*> items;
    while (q.next())
        items.push_back(catalogueOf(this, q, &soap_new_ns4__TalentCatalogVo));
    resp.__sizereturn_ = fillArray(this, items, &resp.return_);
    return SOAP_OK;
}

// Each catalogue is stored under its own id and owner ("hrId"); the flag
// 'D' deletes it. The modification time is the client's when it sends one.
// Nothing is stored when the list would leave a live catalogue under a
// deleted one, or a catalogue under itself.
int Service::updateCatalogs(_ns1__updateCatalogs* req, _ns1__updateCatalogsResponse& resp)
{
    for (int i = 0; req && i < req->__sizecatalogs; ++i)
        if (req->catalogs[i] && !mayActForOwner(this, toQString(req->catalogs[i]->hrId)))
            return notYours(this);
    const bool ok =
        req && inTransaction([req] {
            for (int i = 0; i < req->__sizecatalogs; ++i) {
                const ns4__TalentCatalogVo* c = req->catalogs[i];
                if (!c || !c->id || !*c->id || !c->hrId || !*c->hrId
                    || toQString(c->catalogName).trimmed().size() > kMaxCatalogNameLength)
                    return false;
                const QString modified = c->lastModifyTime ? toQString(c->lastModifyTime) : now();
                // None changed: another owner's catalogue. A new one comes
                // last among the owner's, as a created one does.
                if (changed(QStringLiteral("INSERT INTO talent_catalog (id, parent_id, name, owner_id, kind, sort_no, "
                                           "create_time, last_modify_time, del_flag) VALUES (?, ?, ?, ?, '1', "
                                           "(SELECT COALESCE(MAX(sort_no), 0) + 1 FROM talent_catalog WHERE "
                                           "owner_id = ?), ?, ?, ?) "
                                           "ON CONFLICT(id) DO UPDATE SET parent_id = excluded.parent_id, "
                                           "name = COALESCE(excluded.name, name), "
                                           "last_modify_time = excluded.last_modify_time, "
                                           "del_flag = excluded.del_flag WHERE owner_id = excluded.owner_id"),
                            // An empty father is none: the root sent back
                            // stays the root.
                            {toQString(c->id),
                             c->fatherCatalogId && *c->fatherCatalogId ? orNull(c->fatherCatalogId)
                                                                       : QVariant(QVariant::String),
                             // The name as it was checked.
                             c->catalogName ? toQString(c->catalogName).trimmed() : QString(), toQString(c->hrId),
                             toQString(c->hrId), modified, modified,
                             deletedFlag(c->opFlag) ? QStringLiteral("1") : QStringLiteral("0")})
                    == 0)
                    return false;
            }
            // A catalogue lives only under a live father of its owner: a
            // list that would leave one under a deleted catalogue, or a
            // deleted catalogue with a live one below it, is refused whole.
            for (int i = 0; i < req->__sizecatalogs; ++i) {
                const QString id = toQString(req->catalogs[i]->id);
                if (exists(QStringLiteral("SELECT 1 FROM talent_catalog c WHERE c.id = ? AND c.del_flag = '0' AND "
                                          "c.parent_id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM talent_catalog f "
                                          "WHERE f.id = c.parent_id AND f.owner_id = c.owner_id AND f.del_flag = '0')"),
                           {id})
                    || exists(QStringLiteral("SELECT 1 FROM talent_catalog f JOIN talent_catalog c ON c.parent_id = "
                                             "f.id AND c.del_flag = '0' WHERE f.id = ? AND f.del_flag <> '0'"),
                              {id})
                    // Nor one that would stand under itself.
                    || exists(QStringLiteral("WITH RECURSIVE up(id) AS (SELECT parent_id FROM talent_catalog WHERE "
                                             "id = ? UNION SELECT c.parent_id FROM talent_catalog c JOIN up ON "
                                             "c.id = up.id) SELECT 1 FROM up WHERE id = ?"),
                              {id, id}))
                    return false;
            }
            return true;
        });
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

// A caller that names the list's tag (If-None-Match) holds the list as it
// stands: it is told so (412, no body) instead of being sent it again. A
// caller that also takes changes (A-IM: changes) and names a tag of this
// run that is no longer the list's is sent only the relations changed
// since, removed ones as deleted, with "IM: changes" in the answer's
// header; any other caller gets the whole list. Every answer goes with the
// list's tag (ETag).
int Service::queryResumeIds(_ns1__queryResumeIds* req, _ns1__queryResumeIdsResponse& resp)
{
    const QString owner = req ? toQString(req->hrId) : QString();
    if (!mayActForOwner(this, owner))
        return notYours(this);
    // The tags compared without their quotes (the runtime may have taken
    // them off).
    const auto bare = [](QString tag) { return tag.remove(QLatin1Char('"')); };
    const QString held = bare(requestIfNoneMatch(this));
    if (!held.isEmpty() && held == bare(relationsTag(owner)))
        return soap_send_empty_response(this, 412);
    adoptPoolRows();
    // The tag first: a change made while the list is read comes again
    // with the next one.
    const QString tag = relationsTag(owner);
    qint64 since = requestTakesChanges(this) ? revisionOfTag(held) : -1;
    // A revision the list never reached (a database put back from a copy)
    // names no changes: the whole list goes.
    if (since > revisionOfTag(bare(tag)))
        since = -1;
    std::vector<ns4__TalentCatalogPoolVo*> items;
    if (since >= 0) {
        Rows gone(QStringLiteral("SELECT id, catalog_id, resume_id, gone_time FROM relation_gone "
                                 "WHERE owner_id = ? AND revision > ? ORDER BY id"),
                  {owner, since});
        if (!gone.ok())
            return soap_receiverfault("Relations not readable", nullptr);
        while (gone.next())
            items.push_back(goneRelationOf(this, gone, owner));
        if (gone.failed())
            return soap_receiverfault("Relations not readable", nullptr);
    }
    Rows q(QStringLiteral("SELECT %1 FROM talent_pool_relation r WHERE r.owner_id = ?%2 ORDER BY r.id")
               .arg(QLatin1String(kRelationColumns), since >= 0 ? QStringLiteral(" AND r.revision > ?") : QString()),
           since >= 0 ? QVariantList{owner, since} : QVariantList{owner});
    if (!q.ok())
        return soap_receiverfault("Relations not readable", nullptr);
    while (q.next())
        items.push_back(relationOf(this, q));
    if (q.failed())
        return soap_receiverfault("Relations not readable", nullptr);
    resp.__sizereturn_ = fillArray(this, items, &resp.return_);
    QString fields;
    if (!tag.isEmpty())
        fields = QStringLiteral("ETag: ") + tag;
    if (since >= 0)
        fields += QStringLiteral("\r\nIM: changes");
    if (!fields.isEmpty())
        http_extra_header = soap_strdup(this, fields.toLatin1().constData());
    return SOAP_OK;
}

// Stores each relation, and its resume when one comes with it.
int Service::updateResumes(_ns1__updateResumes* req, _ns1__updateResumesResponse& resp)
{
    const QString owner = req ? toQString(req->hrId) : QString();
    if (!mayActForOwner(this, owner))
        return notYours(this);
    clearReadContext();
    const QString hrId = requestHrId(this);
    // A new resume is stored before its relation, so that the pool the
    // other services read can hold it.
    const bool ok = req && !owner.isEmpty() && inTransaction([req, &owner, &hrId] {
                        for (int i = 0; i < req->__sizeresumes; ++i) {
                            const ns7__SyncResumeVo* s = req->resumes[i];
                            if (!s || (s->resumeVo && !storeResume(owner, s->resumeVo, hrId)))
                                return false;
                            if (!storeRelation(owner, s->talentCatalogPoolVo))
                                return false;
                        }
                        return true;
                    });
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

// Only resumes in the owner's pool are handed out.
int Service::queryResumeById(_ns1__queryResumeById* req, _ns1__queryResumeByIdResponse& resp)
{
    const QString owner = req ? toQString(req->hrId) : QString();
    if (!mayActForOwner(this, owner))
        return notYours(this);
    clearReadContext();
    std::vector<ns7__SyncResumeVo*> items;
    for (int i = 0; req && i < req->__sizeresId; ++i) {
        PoolEntry entry;
        if (!req->resId[i] || !poolEntryByResume(owner, toQString(req->resId[i]), &entry))
            continue;
        auto* s = soap_new_ns7__SyncResumeVo(this);
        s->resumeVo = resumeOf(this, entry.resume);
        keepContacts(this, s->resumeVo, entry.resume, owner);
        keepSharedSource(this, s->resumeVo, owner);
        s->talentCatalogPoolVo = relationOf(this, entry.relation);
        items.push_back(s);
    }
    resp.__sizereturn_ = fillArray(this, items, &resp.return_);
    return SOAP_OK;
}

// The HR resumes of the owner's relations: the resume with the state of
// its latest application (position and recruitment status).
int Service::queryHrResumeByTprIds(_ns1__queryHrResumeByTprIds* req, _ns1__queryHrResumeByTprIdsResponse& resp)
{
    const QString owner = req ? toQString(req->hrId) : QString();
    if (!mayActForOwner(this, owner))
        return notYours(this);
    clearReadContext();
    const QString company = companyOfHr(requestHrId(this));
    std::vector<ns7__SyncHrResumeVo*> items;
    for (int i = 0; req && i < req->__sizetprIds; ++i) {
        PoolEntry entry;
        if (!req->tprIds[i] || !poolEntryByRelation(owner, toQString(req->tprIds[i]), &entry))
            continue;
        ns5__ResumeVo* vo = resumeOf(this, entry.resume);
        keepContacts(this, vo, entry.resume, owner);
        keepSharedSource(this, vo, owner);
        auto* hr = soap_new_ns7__HrResumeVo(this);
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
        hr->trId = dupOrNull(this, entry.relation.value(0));
        hr->putInTime = dupOrNull(this, entry.relation.value(5));
        // The latest application at a live position of the owner's company.
        Statement latest(QStringLiteral("SELECT a.recruit_status, p.id, p.name FROM applicant a JOIN position p "
                                        "ON p.id = a.position_id WHERE a.resume_id = ? AND a.del_flag = '0' "
                                        "AND p.del_flag = '0' AND p.company_id = ? "
                                        "ORDER BY a.status_time DESC LIMIT 1"),
                         {entry.relation.value(2), company});
        QSqlQuery& a = latest.query();
        if (latest.ok() && a.next()) {
            hr->recruitmentStatus = dupOrNull(this, a.value(0));
            hr->positionId = dupOrNull(this, a.value(1));
            hr->positionName = dupOrNull(this, a.value(2));
        }
        // The recruiter's comments on the resume, first one first.
        hr->__sizecommentResumeVos = collect<ns4__CommentResumeVo>(
            this,
            QStringLiteral("SELECT id, resume_id, hr_id, author, content, comment_time, score FROM resume_comment "
                           "WHERE resume_id = ? AND hr_id = ? AND del_flag = '0' ORDER BY comment_time, id"),
            {entry.relation.value(2), owner}, &hr->commentResumeVos, [this](const QSqlQuery& c) {
                auto* vo = soap_new_ns4__CommentResumeVo(this);
                vo->id = dupOrNull(this, c.value(0));
                vo->resId = dupOrNull(this, c.value(1));
                vo->hrId = dupOrNull(this, c.value(2));
                vo->author = dupOrNull(this, c.value(3));
                vo->content = dupOrNull(this, c.value(4));
                vo->commentTime = dupOrNull(this, c.value(5));
                vo->score = intOrNull(this, c.value(6));
                return vo;
            });
        auto* s = soap_new_ns7__SyncHrResumeVo(this);
        s->resumeVo = hr;
        s->talentCatalogPoolVo = relationOf(this, entry.relation);
        items.push_back(s);
    }
    resp.__sizereturn_ = fillArray(this, items, &resp.return_);
    return SOAP_OK;
}

} // namespace SyncService
