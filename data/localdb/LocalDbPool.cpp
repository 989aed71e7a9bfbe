// Talent-pool catalogues and entries: saves, queries, statistics and the
// local resume search.
#include <QSqlQuery>

#include "data/SharedHelpers.h"
#include "data/localdb/LocalDbPrivate.h"

using namespace localdb;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

QVariantList toValues(const QStringList& list)
{
    QVariantList v;
    v.reserve(list.size());
    for (const QString& s : list)
        v << s;
    return v;
}

QVariantList toValues(const QVector<QString>& list)
{
    QVariantList v;
    v.reserve(list.size());
    for (const QString& s : list)
        v << s;
    return v;
}

} // namespace

// ---- saves -------------------------------------------------------------------------------------

bool LocalDbOpt::saveTalentCatalog(const TalentCatalogRecord& r, int mode)
{
    Lock lock(d->mutex);
    if (mode == 0)
        return execSql(QStringLiteral("UPDATE HR_Talent_Catalog SET del_flag = '0' WHERE id = ?"), {qs(r.id)});
    if (mode != 3)
        return false;
    const bool deleted = r.opFlag == 'D';
    if (!execSql(QStringLiteral("SAVEPOINT save_catalog")))
        return false;
    SqlReplaceRow row(QStringLiteral("HR_Talent_Catalog"));
    row.setValue(QStringLiteral("id"), r.id);
    row.setValue(QStringLiteral("hr_id"), r.hrId);
    row.setValue(QStringLiteral("catalog_name"), r.catalogName);
    row.setValue(QStringLiteral("father_catalog"), r.fatherCatalogId);
    row.setValue(QStringLiteral("last_modify_by"), r.hrId);
    row.setValue(QStringLiteral("last_modify_time"), r.lastModifyTime);
    row.setValue(QStringLiteral("create_by"), r.hrId);
    row.setValue(QStringLiteral("create_time"), r.lastModifyTime);
    row.setValue(QStringLiteral("del_flag"), deleted ? "1" : "0");
    bool ok = execSql(row);
    // A deleted catalogue takes its entries with it; otherwise entries that
    // a restore made live again would still count in the pool.
    if (ok && deleted)
        ok = execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = '1' "
                                    "WHERE tc_id = ? AND del_flag <> '1'"),
                     {qs(r.id)});
    if (!ok)
        execSql(QStringLiteral("ROLLBACK TO save_catalog"));
    execSql(QStringLiteral("RELEASE save_catalog"));
    return ok;
}

bool LocalDbOpt::saveTalentCatalogs(const QVector<TalentCatalogRecord>& records)
{
    Lock lock(d->mutex);
    const bool began = beginTransaction();
    bool ok = true;
    for (const TalentCatalogRecord& r : records)
        ok = saveTalentCatalog(r, 3) && ok;
    if (began)
        ok = commit() && ok;
    return ok;
}

bool LocalDbOpt::savePoolResume(const TalentCatalogPoolRecord& r, int mode)
{
    Lock lock(d->mutex);
    if (mode == 0)
        return execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = '0' WHERE id = ?"), {qs(r.id)});
    if (mode != 3)
        return false;
    SqlReplaceRow row(QStringLiteral("HR_Talent_Pool_Resume"));
    row.setValue(QStringLiteral("id"), r.id);
    row.setValue(QStringLiteral("tc_id"), r.tcId);
    row.setValue(QStringLiteral("tp_id"), r.tpId);
    row.setValue(QStringLiteral("res_id"), r.resId);
    row.setValue(QStringLiteral("ir_id"), r.irId);
    row.setValue(QStringLiteral("create_by"), r.lastModifyBy);
    row.setValue(QStringLiteral("create_by_name"), r.lastModifyByName);
    row.setValue(QStringLiteral("create_time"), r.lastModifyTime);
    row.setValue(QStringLiteral("del_flag"), r.opFlag == 'D' ? "1" : "0");
    return execSql(row);
}

bool LocalDbOpt::savePoolResumes(const QVector<TalentCatalogPoolRecord>& records)
{
    Lock lock(d->mutex);
    const bool began = beginTransaction();
    bool ok = true;
    for (const TalentCatalogPoolRecord& r : records)
        ok = savePoolResume(r, 3) && ok;
    if (began)
        ok = commit() && ok;
    return ok;
}

bool LocalDbOpt::saveTalentPoolRecord(const TalentPoolRecord& r, int mode)
{
    Lock lock(d->mutex);
    if (mode == 0)
        return execSql(QStringLiteral("UPDATE HR_Talent_Pool_Record SET del_flag = '0' WHERE id = ?"), {qs(r.id)});
    if (mode != 3 || !d->hasUser)
        return false;
    SqlReplaceRow row(QStringLiteral("HR_Talent_Pool_Record"));
    row.setValue(QStringLiteral("id"), r.id);
    row.setValue(QStringLiteral("tc_id"), r.tcId);
    row.setValue(QStringLiteral("put_in_time"), r.putInTime);
    row.setValue(QStringLiteral("td_id"), r.tdId);
    row.setValue(QStringLiteral("create_by"), d->user.hrUserId);
    row.setValue(QStringLiteral("create_time"), currentDateTimeString());
    row.setValue(QStringLiteral("del_flag"), QStringLiteral("0"));
    return execSql(row);
}

bool LocalDbOpt::saveInauguralHistoryRecord(const InauguralHistoryRecord& r, int mode)
{
    Lock lock(d->mutex);
    if (mode == 0)
        return execSql(QStringLiteral("UPDATE HR_Inaugural_History_Record SET del_flag = '0' WHERE id = ?"),
                       {qs(r.id)});
    if (mode != 3 || !d->hasUser)
        return false;
    const QString now = currentDateTimeString();
    SqlReplaceRow row(QStringLiteral("HR_Inaugural_History_Record"));
    row.setValue(QStringLiteral("id"), r.id);
    row.setValue(QStringLiteral("group_name"), r.groupName);
    row.setValue(QStringLiteral("position_name"), r.positionName);
    row.setValue(QStringLiteral("hr_id"), r.hrId);
    row.setValue(QStringLiteral("res_id"), r.resId);
    row.setValue(QStringLiteral("inaugural_time"), r.inauguralTime);
    row.setValue(QStringLiteral("leave_office_time"), r.leaveOfficeTime);
    row.setValue(QStringLiteral("purchaser"), r.purchaser);
    row.setValue(QStringLiteral("last_modify_by"), d->user.hrUserId);
    row.setValue(QStringLiteral("last_modify_time"), now);
    row.setValue(QStringLiteral("create_by"), d->user.hrUserId);
    row.setValue(QStringLiteral("create_time"), now);
    row.setValue(QStringLiteral("del_flag"), QStringLiteral("0"));
    row.setValue(QStringLiteral("inaugural_status"), r.inauguralStatus);
    return execSql(row);
}

bool LocalDbOpt::saveImportRecord(const ImportRecord& r, int mode)
{
    Lock lock(d->mutex);
    if (mode == 0)
        return execSql(QStringLiteral("UPDATE HR_Import_Record SET del_flag = '0' WHERE id = ?"), {qs(r.id)});
    if (mode != 3 || !d->hasUser)
        return false;
    SqlReplaceRow row(QStringLiteral("HR_Import_Record"));
    row.setValue(QStringLiteral("id"), r.id);
    row.setValue(QStringLiteral("hr_id"), r.hrId);
    row.setValue(QStringLiteral("import_num"), r.importNum);
    row.setValue(QStringLiteral("import_time"), r.importTime);
    row.setValue(QStringLiteral("create_by"), d->user.hrUserId);
    row.setValue(QStringLiteral("create_time"), currentDateTimeString());
    row.setValue(QStringLiteral("del_flag"), QStringLiteral("0"));
    return execSql(row);
}

// ---- pool entries --------------------------------------------------------------------------------

bool LocalDbOpt::movePoolResumes(const QString& createBy, const QStringList& resIds, const QString& catalogId,
                                 const QString& createTime)
{
    Lock lock(d->mutex);
    if (resIds.isEmpty())
        return isOpen();
    QVariantList v{catalogId, createTime, createBy};
    v += toValues(resIds);
    return execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = '0', tc_id = ?, create_time = ? "
                                  "WHERE create_by = ? AND res_id IN (%1)")
                       .arg(placeholders(resIds.size())),
                   v);
}

bool LocalDbOpt::deletePoolResumes(const QString& createBy, const QStringList& resIds, const QString& createTime)
{
    Lock lock(d->mutex);
    if (resIds.isEmpty())
        return isOpen();
    QVariantList v{createTime, createBy};
    v += toValues(resIds);
    return execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = '1', create_time = ? "
                                  "WHERE create_by = ? AND res_id IN (%1)")
                       .arg(placeholders(resIds.size())),
                   v);
}

bool LocalDbOpt::restoreCatalogPoolResumes(const QString& catalogId)
{
    Lock lock(d->mutex);
    return execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = '0' WHERE tc_id = ?"), {catalogId});
}

bool LocalDbOpt::existsPoolResume(const QString& createBy, const QString& resId)
{
    Lock lock(d->mutex);
    bool found = false;
    d->select(QStringLiteral("SELECT 1 FROM HR_Talent_Pool_Resume WHERE create_by = ? AND res_id = ? "
                             "AND del_flag = '0' LIMIT 1"),
              {createBy, resId}, [&](QSqlQuery&) { found = true; });
    return found;
}

bool LocalDbOpt::updatePoolResumeResId(const QString& entryId, const QString& newResId)
{
    Lock lock(d->mutex);
    return execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET res_id = ? WHERE id = ?"), {newResId, entryId});
}

// Resumes that the owner's pool holds: live entries in live catalogues of
// live resumes, each resume once.
int LocalDbOpt::countHrPoolResumes(const QString& ownerId)
{
    Lock lock(d->mutex);
    int count = 0;
    d->select(QStringLiteral("SELECT COUNT(*) AS count FROM JS_Resume r WHERE r.del_flag = '0' AND r.id IN ("
                             "SELECT p.res_id FROM HR_Talent_Pool_Resume p JOIN HR_Talent_Catalog c ON c.id = p.tc_id "
                             "WHERE c.hr_id = ? AND c.del_flag = '0' AND p.del_flag = '0')"),
              {ownerId}, [&](QSqlQuery& q) { count = q.value(0).toInt(); });
    return count;
}

bool LocalDbOpt::queryPoolResumeCreatorName(const QString& createBy, const QString& resId, QString& name,
                                            QString& entryId)
{
    Lock lock(d->mutex);
    bool found = false;
    d->select(QStringLiteral("SELECT create_by_name, id FROM HR_Talent_Pool_Resume "
                             "WHERE res_id = ? AND create_by = ? LIMIT 1"),
              {resId, createBy}, [&](QSqlQuery& q) {
                  found = true;
                  name = q.value(0).toString();
                  entryId = q.value(1).toString();
              });
    return found;
}

bool LocalDbOpt::queryPoolResumeIdsNotModifiedBy(const QString& userId, QVector<QString>* resIds)
{
    Lock lock(d->mutex);
    QVector<QString> found;
    d->select(QStringLiteral("SELECT DISTINCT res_id FROM HR_Talent_Pool_Resume "
                             "WHERE create_by = ? AND del_flag = '0' "
                             "AND res_id NOT IN (SELECT id FROM JS_Resume WHERE last_modify_by = ?)"),
              {userId, userId}, [&](QSqlQuery& q) { found << q.value(0).toString(); });
    if (resIds)
        *resIds += found;
    return true;
}

// ---- catalogue and entry queries -------------------------------------------------------------------

static void fillCatalog(const QSqlQuery& q, TalentCatalogRecord& r, bool full)
{
    r.id = ss(q.value(0));
    r.hrId = ss(q.value(1));
    r.catalogName = ss(q.value(2));
    r.fatherCatalogId = ss(q.value(3));
    if (!full)
        return;
    r.lastModifyBy = ss(q.value(4));
    r.lastModifyTime = ss(q.value(5));
    r.delFlag = ss(q.value(6));
    r.opFlag = r.delFlag == "1" ? 'D' : 'U';
}

bool LocalDbOpt::queryTalentCatalogs(const QString& ownerId, QVector<TalentCatalogRecord>& out, bool includeDeleted)
{
    Lock lock(d->mutex);
    const QString sql = QStringLiteral("SELECT DISTINCT id, hr_id, catalog_name, father_catalog, last_modify_by, "
                                       "last_modify_time, del_flag FROM HR_Talent_Catalog WHERE hr_id = ?%1")
                            .arg(includeDeleted ? QString() : QStringLiteral(" AND del_flag = '0'"));
    d->select(sql, {ownerId}, [&](QSqlQuery& q) {
        TalentCatalogRecord r;
        fillCatalog(q, r, true);
        out << r;
    });
    return true;
}

static void fillPoolEntry(const QSqlQuery& q, TalentCatalogPoolRecord& r, bool withTp)
{
    r.id = ss(q.value(0));
    r.resId = ss(q.value(1));
    r.tcId = ss(q.value(2));
    r.lastModifyBy = ss(q.value(3));
    r.lastModifyTime = ss(q.value(4));
    r.delFlag = ss(q.value(5));
    r.opFlag = r.delFlag == "1" ? 'D' : 'U';
    if (withTp)
        r.tpId = ss(q.value(6));
}

static const QString kPoolByCreator = QStringLiteral(
    "SELECT id, res_id, tc_id, create_by, create_time, del_flag, tp_id FROM HR_Talent_Pool_Resume WHERE create_by = ?%1");

bool LocalDbOpt::queryPoolResumeList(const QString& creatorId, QVector<TalentCatalogPoolRecord>& out,
                                     bool includeDeleted)
{
    Lock lock(d->mutex);
    d->select(kPoolByCreator.arg(includeDeleted ? QString() : QStringLiteral(" AND del_flag = '0'")), {creatorId},
              [&](QSqlQuery& q) {
                  TalentCatalogPoolRecord r;
                  fillPoolEntry(q, r, false);
                  out << r;
              });
    return true;
}

bool LocalDbOpt::queryPoolResumeMap(const QString& creatorId, std::map<std::string, TalentCatalogPoolRecord>& out,
                                    bool includeDeleted)
{
    Lock lock(d->mutex);
    d->select(kPoolByCreator.arg(includeDeleted ? QString() : QStringLiteral(" AND del_flag = '0'")), {creatorId},
              [&](QSqlQuery& q) {
                  TalentCatalogPoolRecord r;
                  fillPoolEntry(q, r, true);
                  out[r.id] = r;
              });
    return true;
}

bool LocalDbOpt::queryImportRecordsByIds(const QString& idList, QVector<ImportRecordRow>& out)
{
    Lock lock(d->mutex);
    const QStringList ids = splitQuotedIds(idList);
    if (ids.isEmpty())
        return true;
    d->select(QStringLiteral("SELECT import_time, import_num, hr_id, id FROM HR_Import_Record "
                             "WHERE del_flag = '0' AND id IN (%1)")
                  .arg(placeholders(ids.size())),
              toValues(ids), [&](QSqlQuery& q) {
                  ImportRecordRow r;
                  r.importTime = ss(q.value(0));
                  r.importNum = ss(q.value(1));
                  r.hrId = ss(q.value(2));
                  r.id = ss(q.value(3));
                  out << r;
              });
    return true;
}

bool LocalDbOpt::queryPoolResumesByIds(const QString& idList, QVector<TalentCatalogPoolRecord>& out)
{
    Lock lock(d->mutex);
    const QStringList ids = splitQuotedIds(idList);
    if (ids.isEmpty())
        return true;
    d->select(QStringLiteral("SELECT id, res_id, tc_id, tp_id, ir_id FROM HR_Talent_Pool_Resume "
                             "WHERE del_flag = '0' AND id IN (%1)")
                  .arg(placeholders(ids.size())),
              toValues(ids), [&](QSqlQuery& q) {
                  TalentCatalogPoolRecord r;
                  r.id = ss(q.value(0));
                  r.resId = ss(q.value(1));
                  r.tcId = ss(q.value(2));
                  r.tpId = ss(q.value(3));
                  r.irId = ss(q.value(4));
                  out << r;
              });
    return true;
}

bool LocalDbOpt::queryTalentCatalogsByIds(const QString& idList, QVector<TalentCatalogRecord>& out)
{
    Lock lock(d->mutex);
    const QStringList ids = splitQuotedIds(idList);
    if (ids.isEmpty())
        return true;
    d->select(QStringLiteral("SELECT id, hr_id, catalog_name, father_catalog FROM HR_Talent_Catalog WHERE id IN (%1)")
                  .arg(placeholders(ids.size())),
              toValues(ids), [&](QSqlQuery& q) {
                  TalentCatalogRecord r;
                  fillCatalog(q, r, false);
                  out << r;
              });
    return true;
}

bool LocalDbOpt::queryTalentPoolRecordsByIds(const QString& idList, QVector<TalentPoolRecordRow>& out)
{
    Lock lock(d->mutex);
    const QStringList ids = splitQuotedIds(idList);
    if (ids.isEmpty())
        return true;
    d->select(QStringLiteral("SELECT put_in_time, tc_id, td_id, id FROM HR_Talent_Pool_Record WHERE id IN (%1)")
                  .arg(placeholders(ids.size())),
              toValues(ids), [&](QSqlQuery& q) {
                  TalentPoolRecordRow r;
                  r.putInTime = ss(q.value(0));
                  r.tcId = ss(q.value(1));
                  r.tdId = ss(q.value(2));
                  r.id = ss(q.value(3));
                  out << r;
              });
    return true;
}

// ---- statistics ------------------------------------------------------------------------------------

// Live entries of the given catalogues: "res_id IN (<this>)".
static QString livePoolResumes(int catalogCount)
{
    return QStringLiteral("SELECT res_id FROM HR_Talent_Pool_Resume WHERE del_flag = '0' AND tc_id IN (%1)")
        .arg(placeholders(catalogCount));
}

static bool statByColumn(LocalDbOpt::Impl* d, const char* column, const char* typeCode,
                         const QVector<QString>& catalogIds, QVector<StatItemRecord>& out)
{
    if (catalogIds.isEmpty())
        return false;
    const QString sql =
        QStringLiteral("SELECT c.name, g.cnt FROM (SELECT r.%1 AS v, COUNT(*) AS cnt FROM JS_Resume r "
                       "WHERE r.del_flag = '0' AND r.state = '1' AND r.id IN (%2) GROUP BY r.%1) g "
                       "JOIN QK_Code c ON c.type_code = '%3' AND c.code = g.v")
            .arg(QLatin1String(column), livePoolResumes(catalogIds.size()), QLatin1String(typeCode));
    d->select(sql, toValues(catalogIds), [&](QSqlQuery& q) {
        StatItemRecord item;
        item.name = ss(q.value(0));
        item.count = q.value(1).toInt();
        out << item;
    });
    return true;
}

bool LocalDbOpt::statPoolResumesByWorkLong(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out)
{
    Lock lock(d->mutex);
    return statByColumn(d.get(), "work_long", "2343", catalogIds, out);
}

bool LocalDbOpt::statPoolResumesBySource(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out)
{
    Lock lock(d->mutex);
    return statByColumn(d.get(), "source_from", "1010", catalogIds, out);
}

bool LocalDbOpt::statPoolResumesByEducation(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out)
{
    Lock lock(d->mutex);
    if (catalogIds.isEmpty())
        return false;
    const QVariantList ids = toValues(catalogIds);
    const QString sql =
        QStringLiteral("SELECT c.name, g.cnt FROM (SELECT m, COUNT(*) AS cnt FROM ("
                       "SELECT e.res_id, MAX(e.education) AS m FROM JS_Educational_Experience e "
                       "WHERE e.res_id IN (%1) GROUP BY e.res_id) GROUP BY m) g "
                       "JOIN QK_Code c ON c.type_code = '1012' AND c.code = g.m")
            .arg(livePoolResumes(catalogIds.size()));
    long long named = 0;
    d->select(sql, ids, [&](QSqlQuery& q) {
        StatItemRecord item;
        item.name = ss(q.value(0));
        item.count = q.value(1).toInt();
        named += item.count;
        out << item;
    });
    long long entries = -1;
    d->select(QStringLiteral("SELECT COUNT(*) FROM HR_Talent_Pool_Resume WHERE del_flag = '0' AND tc_id IN (%1)")
                  .arg(placeholders(catalogIds.size())),
              ids, [&](QSqlQuery& q) { entries = q.value(0).toLongLong(); });
    const long long rest = entries < 0 ? 0 : entries - named;
    if (rest > 0) {
        for (StatItemRecord& item : out) {
            if (item.name == "其他") {
                item.count += int(rest);
                return true;
            }
        }
        StatItemRecord other;
        other.name = "其他";
        other.count = int(rest);
        out << other;
    }
    return true;
}

// ---- local resume search ----------------------------------------------------------------------------

namespace {

// Conditions of the search, joined with AND, with their bound values.
struct Where
{
    QStringList parts;
    QVariantList values;

    void add(const QString& cond, const QVariantList& v = {})
    {
        parts << cond;
        values += v;
    }
    // "<column> contains <text>": the text is matched literally.
    void contains(const QString& column, const QString& text)
    {
        add(column + QStringLiteral(" LIKE ? ESCAPE '\\'"), {QLatin1Char('%') + likeLiteral(text) + QLatin1Char('%')});
    }
    // One parenthesised OR group of "contains" over several texts.
    void containsAny(const QString& column, const QStringList& texts, bool noCase = false)
    {
        if (texts.isEmpty())
            return;
        QStringList ors;
        QVariantList v;
        for (const QString& t : texts) {
            ors << column + QStringLiteral(" LIKE ? ESCAPE '\\'")
                    + (noCase ? QStringLiteral(" COLLATE NOCASE") : QString());
            v << QLatin1Char('%') + likeLiteral(t) + QLatin1Char('%');
        }
        add(QLatin1Char('(') + ors.join(QStringLiteral(" OR ")) + QLatin1Char(')'), v);
    }
};

QStringList listParts(const QString& value)
{
    QStringList out;
    for (QString part : value.split(QLatin1Char(';'))) {
        part.remove(QLatin1Char(' '));
        if (!part.isEmpty())
            out << part;
    }
    return out;
}

void range(Where& w, const QString& column, int low, int high)
{
    if (low == -1 && high == -1)
        return;
    w.add(column + QStringLiteral(" BETWEEN ? AND ?"), {low == -1 ? 0 : low, high == -1 ? 99 : high});
}

} // namespace

bool LocalDbOpt::searchResumes(const QVector<QString>& catalogIds, const SearcherConditionRecord& c,
                               SearcherQueryParam& page, QVector<ResumeRecord>& results)
{
    Lock lock(d->mutex);
    if (catalogIds.isEmpty())
        return false;

    Where w;
    if (!c.resumeNo.empty())
        w.contains(QStringLiteral("s.rsm_no"), qs(c.resumeNo));
    if (c.hasComment == "1")
        w.add(QStringLiteral("s.has_comment = '1'"));
    range(w, QStringLiteral("s.work_long"), c.workLongMin, c.workLongMax);
    if (!c.nowAddress.empty()) {
        const QString value = qs(c.nowAddress);
        const QString names = codeNames(3, value);
        w.add(QStringLiteral("(s.now_address LIKE ? ESCAPE '\\' OR s.now_address LIKE ? ESCAPE '\\')"),
              {QLatin1Char('%') + likeLiteral(names) + QLatin1Char('%'),
               QLatin1Char('%') + likeLiteral(value) + QLatin1Char('%')});
    }
    range(w, QStringLiteral("s.age"), c.ageMin, c.ageMax);
    if (!c.collectStartDate.empty() || !c.collectEndDate.empty())
        w.add(QStringLiteral("s.collectDate BETWEEN ? AND ?"),
              {c.collectStartDate.empty() ? QStringLiteral("1900-01-01") : qs(c.collectStartDate),
               c.collectEndDate.empty() ? QStringLiteral("2200-01-01") : qs(c.collectEndDate)});
    if (!c.hopeIndustry.empty())
        w.containsAny(QStringLiteral("s.expect_industry"), listParts(qs(c.hopeIndustry)));
    if (!c.hopeProfessional.empty())
        w.containsAny(QStringLiteral("s.expect_pos"), listParts(qs(c.hopeProfessional)));
    if (!c.hopeWorkCitys.empty())
        w.containsAny(QStringLiteral("s.expect_local"), listParts(qs(c.hopeWorkCitys)));
    if (!c.householdRegistrationIn.empty()) {
        const QString value = qs(c.householdRegistrationIn);
        w.add(QStringLiteral("(s.house_address LIKE ? ESCAPE '\\' OR s.house_address LIKE ? ESCAPE '\\')"),
              {likeLiteral(codeNames(3, value)), QLatin1Char('%') + likeLiteral(value) + QLatin1Char('%')});
    }
    if (!c.name.empty())
        w.contains(QStringLiteral("s.name"), qs(c.name));
    if (!c.position.empty())
        w.add(QStringLiteral("s.position = ?"), {qs(c.position)});
    if (!c.nowIndustry.empty())
        w.add(QStringLiteral("s.industry = ?"), {qs(c.nowIndustry)});
    if (c.education != "0" && !c.education.empty()) {
        if (c.withHigher == 1)
            w.add(QStringLiteral("s.education >= ? AND s.education < '9'"), {qs(c.education)});
        else
            w.add(QStringLiteral("s.education = ?"), {qs(c.education)});
    }
    if (c.gender != "0" && !c.gender.empty())
        w.add(QStringLiteral("s.gender = ?"), {qs(c.gender)});
    if (c.isOverseas != "0" && !c.isOverseas.empty())
        w.add(QStringLiteral("s.isoversea = ?"), {qs(c.isOverseas)});
    if (!c.lastCompany.empty())
        w.contains(QStringLiteral("s.lastcompanyname"), qs(c.lastCompany));
    if (c.workKind != "0" && !c.workKind.empty())
        w.add(QStringLiteral("s.expect_worknature = ?"), {qs(c.workKind)});
    if (c.hopeSalary != "0" && !c.hopeSalary.empty())
        w.add(QStringLiteral("s.expect_salary = ?"), {qs(c.hopeSalary)});
    if (!c.keyWord.empty()) {
        QStringList words = qs(c.keyWord).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        w.containsAny(QStringLiteral("s.\"desc\""), words, true);
    }
    if (!c.excludedResumeIds.empty()) {
        const QStringList ids = splitQuotedIds(qs(c.excludedResumeIds));
        if (!ids.isEmpty())
            w.add(QStringLiteral("s.id NOT IN (%1)").arg(placeholders(ids.size())), toValues(ids));
    }

    // Pool entries first, then the conditions, in the order of the values.
    QString pool = QStringLiteral("s.id IN (SELECT p.res_id FROM HR_Talent_Pool_Resume p "
                                  "WHERE p.del_flag = '0' AND p.tc_id IN (%1)")
                       .arg(placeholders(catalogIds.size()));
    QVariantList values = toValues(catalogIds);
    if (!c.createByName.empty()) {
        pool += QStringLiteral(" AND p.create_by_name = ?");
        values << qs(c.createByName);
    }
    pool += QLatin1Char(')');
    QStringList all{pool};
    all += w.parts;
    values += w.values;
    const QString where = all.join(QStringLiteral(" AND "));

    long long total = 0;
    if (!d->select(QStringLiteral("SELECT COUNT(*) FROM JS_Resume_Simple s WHERE ") + where, values,
                   [&](QSqlQuery& q) { total = q.value(0).toLongLong(); }))
        total = 0;
    // A page size below 1 asks for every row on one page.
    const bool allRows = page.pageSize < 1;
    const int pageSize = allRows ? 1 : page.pageSize;
    page.totalCount = total;
    page.totalPages = allRows ? (total ? 1 : 0) : total / pageSize + (total % pageSize ? 1 : 0);
    if (total == 0)
        return false;
    if (page.pageNo == 0)
        page.pageNo = 1;

    QVector<QPair<QString, QString>> rows;
    QVariantList pageValues = values;
    if (allRows)
        pageValues << -1 << (page.pageNo == 1 ? 0 : total);
    else
        pageValues << pageSize << qlonglong(page.pageNo - 1) * pageSize;
    d->select(QStringLiteral("SELECT s.id, s.collectDate FROM JS_Resume_Simple s WHERE ") + where
                  + QStringLiteral(" ORDER BY s.collectDate DESC LIMIT ? OFFSET ?"),
              pageValues, [&](QSqlQuery& q) { rows << qMakePair(q.value(0).toString(), q.value(1).toString()); });

    const QString creator = qs(c.hrId);
    for (const auto& row : rows) {
        ResumeRecord r;
        r.collectDate = ss(row.second);
        if (!loadResume(row.first, r))
            continue;
        QString name, entryId;
        if (queryPoolResumeCreatorName(creator, row.first, name, entryId)) {
            r.affiliatedPeople = ss(name);
            r.tprId = ss(entryId);
        }
        results << r;
    }
    return true;
}
