// Stand-in position service: the life cycle of a company's positions
// (save, release, pause, end, restore, refresh, re-release, delete, find),
// position templates, contact persons, interview-notice templates,
// welfare labels, forum topics, the automatic-import catalogue and the
// popularity of ready-made descriptions. Tables in sql/62_position.sql.
//
// Positions and templates belong to a company. The client names it by an
// id of its own choosing (the company id, the user's take-office id or HR
// user id); a request whose header names a user acts only on that user's
// company. Operations that name only positions take several ids joined by
// ";" and change all of them or none.

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>

#include "PositionServiceServer.h"
#include "standin/HandlerSupport.h"
#include "standin/QueryText.h"
#include "standin/VoXml.h"

// Keeps positions and what hangs on them in SQL tables and turns them into SOAP value objects and
// back. An operation first works out the company or owner it acts for, then changes rows through a
// few shared helpers: storePosition for whole positions, moveEach for changes of state,
// setDeadline for the end time. A position is stored twice, as columns and as the XML of the
// object last sent; positionOf reads the XML and lays the columns over it, so columns changed
// later win. Objects read back live in the context of the shared g_xml, so the operations that
// return stored positions call its startRequest before they read. A refusal is mostly answered by
// false or an empty result, and by a fault in some of the lists.
QK_STANDIN_SERVICE(PositionService::PositionServiceSoap11BindingService, PositionService::serviceDescription,
                   "/hr/services/PositionService.PositionServiceHttpSoap11Endpoint/")
QK_STANDIN_SERVICE(PositionService::PositionServiceSoap11BindingService, PositionService::serviceDescription,
                   "/hr/services/PositionService")

namespace PositionService {

using namespace qk::standin;
using Service = PositionServiceSoap11BindingService;

namespace {

// Shared by every operation here: it writes value objects as XML and owns the context in which the
// stored ones are read back. The objects from positionOf and templateOf are allocated there and
// not in the service's own context.
XmlStore g_xml(serviceDescription);

// Position states.
const QString kSaved = QStringLiteral("0");
// The UPDATE in storePosition spells this state out as '1' in its SQL text, so the two have to
// change together.
const QString kReleased = QStringLiteral("1");
// Reached from released only, by pausePosition; savePosition can also store it directly, as it
// takes any of the four states from the value object.
const QString kPaused = QStringLiteral("2");
// Not a final state: restorePosition and reReleasePosition both accept an ended position and
// release it again.
const QString kEnded = QStringLiteral("3");

// For ids, states and search words, which are compared or looked up, so stray blanks around them
// must not count. Texts that are stored for display go through given instead, which keeps their
// blanks.
QString text(const char* s)
{
    return toQString(s).trimmed();
}

/// A text field of a position as it came: a blank one is no value.
QVariant given(const char* s)
{
    // Trimming serves only the test: "  Clerk " is stored with its blanks, while "   " becomes a
    // NULL of string type. The UPDATE and INSERT texts rely on that NULL, for instance in
    // coalesce(?, name).
    const QString t = toQString(s);
    return t.trimmed().isEmpty() ? QVariant(QVariant::String) : QVariant(t);
}

QVariant intOrNullValue(const int* v)
{
    // A missing number and a 0 are different things here: for the effective days a null pointer is
    // stored as NULL (unknown) and 0 as 0 (unlimited).
    return v ? QVariant(*v) : QVariant(QVariant::Int);
}

bool hasHeaderUser(const struct soap* soap)
{
    return !requestUserName(soap).isEmpty();
}

/// Whether the request may act on that company's data.
bool mayActForCompany(const struct soap* soap, const QString& company)
{
    // An empty company is refused before the comparison. Otherwise an unknown position, whose
    // company is empty, would match a caller who has no company either. Callers lean on this and
    // pass the result of companyOfPosition without testing it.
    return !company.isEmpty() && company == companyOfHr(requestHrId(soap));
}

/// The company a request acts for: the one its id names, else the header
/// user's. Empty when it may not act on it.
QString actingCompany(const struct soap* soap, const char* given)
{
    // The parameter hides the function given() inside this body. An id that leads to no company is
    // treated like a missing one and falls back to the header user's company; an id that leads to
    // another company is not replaced and fails the check at the end.
    QString company = companyOfId(text(given));
    if (company.isEmpty() && hasHeaderUser(soap))
        company = companyOfHr(requestHrId(soap));
    return mayActForCompany(soap, company) ? company : QString();
}

/// Whether the request may act for that data owner (an HR user id or the
/// data-owner id of the header user's account).
bool mayActForOwner(const struct soap* soap, const QString& owner)
{
    // Both sides must be known, so a request without an HR user can act for nobody and an empty
    // owner belongs to nobody. The account table is asked only when the owner is not the HR user
    // himself.
    const QString hr = requestHrId(soap);
    if (owner.isEmpty() || hr.isEmpty())
        return false;
    return owner == hr
           || exists(
               QStringLiteral("SELECT 1 FROM account WHERE hr_user_id = ? AND data_owner_id = ? AND del_flag = '0'"),
               {hr, owner});
}

QStringList idsOf(const char* s)
{
    // " a;b; ;a" gives a and b: blanks are cut, empty parts dropped, and the first place of a
    // repeated id is kept.
    QStringList out;
    for (const QString& id : text(s).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!id.trimmed().isEmpty())
            out << id.trimmed();
    // A repeated id would make the whole request fail. Releasing "7;7" would move 7 to released in
    // the first round, and the second would no longer find it in the saved state; a deletion would
    // likewise change no row the second time.
    out.removeDuplicates();
    return out;
}

QString companyOfPosition(const QString& id)
{
    // Empty for an unknown id and for a deleted position alike, so callers cannot tell the two
    // apart and refuse both.
    return scalar(QStringLiteral("SELECT company_id FROM position WHERE id = ? AND del_flag = '0'"), {id}).toString();
}

/// One step of the life cycle for every position named: each must be a
/// live position of a company the request may act on, in one of the
/// states it may leave. `extra` is further SET text (fixed SQL, with
/// bound values). Runs inside the caller's transaction.
bool moveEach(const struct soap* soap, const QStringList& ids, const QSet<QString>& from, const QString& to,
              const QString& extra, const QVariantList& extraValues)
{
    // A request that names nothing is a failure, not a success with nothing to do.
    if (ids.isEmpty())
        return false;
    // Each position is checked and changed before the next is looked at, so a failure at the third
    // leaves two already changed. Returning false is what lets the surrounding transaction undo
    // them; calling this outside inTransaction would leave the list half moved.
    for (const QString& id : ids) {
        QSqlQuery q(database());
        if (!runQuery(q, QStringLiteral("SELECT company_id, state FROM position WHERE id = ? AND del_flag = '0'"), {id})
            || !q.next() || !mayActForCompany(soap, q.value(0).toString()) || !from.contains(q.value(1).toString()))
            return false;
        // The values follow the placeholders of the UPDATE: the new state, those of the extra
        // text, the id at the end. The extra text therefore has to begin with a comma and list its
        // placeholders in the order of extraValues.
        QVariantList v{to};
        v << extraValues << id;
        if (changed(QStringLiteral("UPDATE position SET state = ?") + extra + QStringLiteral(" WHERE id = ?"), v) != 1)
            return false;
    }
    return true;
}

/// moveEach for the ids of a request, all or none.
bool moveTo(const struct soap* soap, const char* idsText, const QSet<QString>& from, const QString& to,
            const QString& extra = QString(), const QVariantList& extraValues = {})
{
    const QStringList ids = idsOf(idsText);
    return inTransaction([&] { return moveEach(soap, ids, from, to, extra, extraValues); });
}

// ---- positions as value objects -----------------------------------------

// The first seven columns of positions and templates are the same ones
// (layShared).
const QString kPositionColumns = QStringLiteral(
    "p.id, p.company_id, p.name, p.kind, p.work_location, p.salary, p.description, p.head_count, p.education, "
    "p.work_long, p.state, p.release_time, p.refresh_time, p.end_time, p.create_time, d.effective_days, "
    "d.popularity, d.contact_person, d.email, d.mobile_phone, d.telephone, d.keywords, d.last_modify_time, d.vo_xml, "
    "(SELECT count(*) FROM applicant a WHERE a.position_id = p.id AND a.del_flag = '0'), "
    "d.nature, d.required_age, d.required_gender, d.with_higher, d.first_language, d.second_language, "
    "d.computer_ability, d.resume_language, d.professional, d.household, d.other_benefits");
// Also the index of the first column a query adds after kPositionColumns, since the positions run
// from 0 to 35. getAutoImportPositionResumeCatalogVo reads local_path there, so a column added to
// the list has to raise this number too.
const int kPositionColumnCount = 36;
// Ends with WHERE, so a caller appends its condition directly. The left join keeps positions that
// have no detail row; their d. columns are then NULL.
const QString kPositionFrom = QStringLiteral("position p LEFT JOIN position_detail d ON d.position_id = p.id WHERE ");

/// Sets a text from a column when the column has a value.
void keep(struct soap* soap, char*& field, const QVariant& column)
{
    // A NULL column leaves the field as the stored XML had it. Fields where NULL has a meaning of
    // its own, such as the end time of an unlimited position, are set with dupOrNull instead, so
    // that an old value from the XML disappears.
    if (!column.isNull())
        field = dup(soap, column.toString());
}

void keep(struct soap* soap, int*& field, const QVariant& column)
{
    if (!column.isNull())
        field = value(soap, column.toInt());
}

ns3__LabelVo* labelOf(struct soap* soap, const QSqlQuery& q)
{
    // Expects six columns in this order: id, name, type, detail, ticked, create type. The queries
    // that feed it read only live rows, hence the fixed delFlag of "0".
    auto* l = soap_new_ns3__LabelVo(soap);
    l->id = dupOrNull(soap, q.value(0));
    l->name = dupOrNull(soap, q.value(1));
    l->type = dupOrNull(soap, q.value(2));
    l->detail = dupOrNull(soap, q.value(3));
    l->isSelected = dupOrNull(soap, q.value(4));
    l->createType = dupOrNull(soap, q.value(5));
    l->delFlag = dup(soap, QStringLiteral("0"));
    return l;
}

/// A value object as last stored, or a new one, in the read-back context.
ns12__PositionVo* storedPosition(const QVariant& xml)
{
    auto* vo = soap_new_ns12__PositionVo(g_xml.context());
    g_xml.read(xml.toString(), vo);
    return vo;
}

/// Lays what positions and templates share over a value object: id,
/// company, name, kind, places, salary and description.
void layShared(struct soap* ctx, ns12__PositionVo* vo, const QSqlQuery& q)
{
    vo->id = dupOrNull(ctx, q.value(0));
    // Both fields point to the same text, not to two copies.
    vo->posId = vo->id;
    // The field named hrId carries the company id on the way out. It comes back in that form when
    // a client sends the object again, and actingCompany resolves it.
    vo->hrId = dupOrNull(ctx, q.value(1));
    keep(ctx, vo->positionName, q.value(2));
    // The kind column holds two fields in one; storePosition and the template save join them with
    // categoryColumn, and here they are split again.
    if (!q.value(3).isNull())
        splitCategory(ctx, q.value(3), vo->positionKind, vo->position);
    keep(ctx, vo->workLocations, q.value(4));
    keep(ctx, vo->salaryRange, q.value(5));
    keep(ctx, vo->positionDesc, q.value(6));
}

/// A position: the value object as last sent, with what the columns hold
/// laid over it.
ns12__PositionVo* positionOf(const QSqlQuery& q)
{
    struct soap* ctx = g_xml.context();
    // The XML has to be read first and the columns laid over it afterwards. It supplies the fields
    // that have no column, while a state, head count or number of days changed by a later
    // operation exists only in the columns.
    ns12__PositionVo* vo = storedPosition(q.value(23));
    layShared(ctx, vo, q);
    keep(ctx, vo->recruitNum, q.value(7));
    keep(ctx, vo->requiredEducation, q.value(8));
    keep(ctx, vo->workExperience, q.value(9));
    // The state and the times are set even when NULL. A position put back to saved has no
    // end_time, and the endDate in its XML must not show through.
    vo->positionStatus = dupOrNull(ctx, q.value(10));
    vo->releaseDate = dupOrNull(ctx, q.value(11));
    vo->endDate = dupOrNull(ctx, q.value(13));
    vo->createTime = dupOrNull(ctx, q.value(14));
    keep(ctx, vo->effectiveDays, q.value(15));
    keep(ctx, vo->popularity, q.value(16));
    keep(ctx, vo->contactPerson, q.value(17));
    keep(ctx, vo->email, q.value(18));
    keep(ctx, vo->mobilePhone, q.value(19));
    keep(ctx, vo->telephone, q.value(20));
    keep(ctx, vo->keywords, q.value(21));
    // Updated by its last edit, release, refresh or restore, whichever
    // came last (the times are "yyyy-MM-dd hh:mm:ss" and compare as text).
    QVariant modified = q.value(14);
    // Starts from the creation time and takes a later value from the detail's last edit (22), the
    // refresh (12) or the release (11). Edited at 09:00 and refreshed at 10:00 on the same day, it
    // shows 10:00; NULL columns are passed over.
    for (int column : {22, 12, 11})
        if (!q.value(column).isNull() && (modified.isNull() || q.value(column).toString() > modified.toString()))
            modified = q.value(column);
    vo->lastModifyTime = dupOrNull(ctx, modified);
    keep(ctx, vo->naturePosition, q.value(25));
    keep(ctx, vo->requiredAge, q.value(26));
    keep(ctx, vo->requiredGender, q.value(27));
    keep(ctx, vo->withHigher, q.value(28));
    keep(ctx, vo->firstLanguage, q.value(29));
    keep(ctx, vo->secondLanguage, q.value(30));
    keep(ctx, vo->computerAbility, q.value(31));
    keep(ctx, vo->resumeLanguage, q.value(32));
    keep(ctx, vo->professional, q.value(33));
    keep(ctx, vo->householdRegistrationIn, q.value(34));
    keep(ctx, vo->otherBenefits, q.value(35));
    // Counted by the query over the live applications, so a number the client sent in the XML is
    // replaced. The next field shares the pointer.
    vo->candidateCount = value(ctx, q.value(24).toInt());
    vo->applicantResumeNums = vo->candidateCount;
    // The labels come from their own table and not from the XML. Only ticked labels are ever
    // stored there, so the query can give '1' as the ticked value for every row.
    vo->__sizepositionWelfares = collect<ns3__LabelVo>(
        ctx,
        QStringLiteral("SELECT id, name, type, detail, '1', create_type FROM position_welfare "
                       "WHERE position_id = ? AND del_flag = '0' ORDER BY sort_no, id"),
        {q.value(0)}, &vo->positionWelfares, [ctx](const QSqlQuery& r) { return labelOf(ctx, r); });
    return vo;
}

ns12__PositionVo* findLivePosition(const QString& id)
{
    // The result lives in the context of g_xml, so the calling operation has to start the request
    // on it first.
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT ") + kPositionColumns + QStringLiteral(" FROM ") + kPositionFrom
                      + QStringLiteral("p.id = ? AND p.del_flag = '0'"),
                  {id})
        || !q.next())
        return nullptr;
    return positionOf(q);
}

/// A released position's deadline: its release (or the given time) plus
/// its effective days; none when the days are 0 (unlimited) or unknown.
bool setDeadline(const QString& id, const QVariant& from = QVariant())
{
    // Release at noon with 30 effective days gives noon 30 days later. A CASE without ELSE yields
    // NULL for 0 or NULL days, and so does a missing detail row, which clears an earlier end time.
    // The result tells whether the position row was updated, not whether it now has a deadline.
    return changed(QStringLiteral("UPDATE position SET end_time = (SELECT CASE WHEN d.effective_days > 0 THEN "
                                  "datetime(coalesce(?, position.release_time), '+' || d.effective_days || ' days') "
                                  "END FROM position_detail d WHERE d.position_id = position.id) WHERE id = ?"),
                   {from.isNull() ? QVariant(QVariant::String) : from, id})
           == 1;
}

/// Stores a position's columns, details and welfare labels (a new row
/// when `id` is new).
bool storePosition(const QString& id, const QString& company, const QString& hrId, const ns12__PositionVo& vo,
                   const QString& state, bool isNew)
{
    // One time for the whole save, so creation, release and last edit of a position released at
    // once carry the same text.
    const QString time = now();
    // What decides the deadline, as it was before this save.
    QString wasState;
    QVariant wasDays;
    if (!isNew) {
        // Has to be read before the writes below, which overwrite both the state and the effective
        // days. Without the old values the end of this method could not tell a new release from an
        // edit of a released position.
        QSqlQuery q(database());
        if (runQuery(q,
                     QStringLiteral("SELECT p.state, d.effective_days FROM position p LEFT JOIN position_detail d "
                                    "ON d.position_id = p.id WHERE p.id = ?"),
                     {id})
            && q.next()) {
            wasState = q.value(0).toString();
            wasDays = q.value(1);
        }
    }
    bool ok;
    if (isNew) {
        // A position without a name is stored with an empty one here, whereas the update below
        // keeps the old name. The release time is set only when the position starts as released.
        ok = changed(QStringLiteral("INSERT INTO position (id, company_id, hr_id, name, kind, work_location, salary, "
                                    "head_count, education, work_long, description, state, release_time, create_time) "
                                    "VALUES (?, ?, ?, coalesce(?, ''), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {id, company, hrId.isEmpty() ? QVariant(QVariant::String) : QVariant(hrId), given(vo.positionName),
                      categoryColumn(vo.positionKind, vo.position), given(vo.workLocations), given(vo.salaryRange),
                      intOrNullValue(vo.recruitNum), given(vo.requiredEducation), given(vo.workExperience),
                      given(vo.positionDesc), state, state == kReleased ? QVariant(time) : QVariant(QVariant::String),
                      time})
             == 1;
    } else {
        // In an UPDATE the column names on the right stand for the values before the change, so
        // state <> '1' tests the old state although the state is set in the same statement. Only
        // the step into released gives a new release time; editing a released position keeps it.
        // The state is therefore bound twice, once to be stored and once for the test. Other blank
        // fields are cleared to NULL; the name alone keeps its value.
        ok = changed(QStringLiteral("UPDATE position SET name = coalesce(?, name), kind = ?, work_location = ?, "
                                    "salary = ?, head_count = ?, education = ?, work_long = ?, description = ?, "
                                    "state = ?, release_time = CASE WHEN ? = '1' AND state <> '1' THEN ? "
                                    "ELSE release_time END WHERE id = ?"),
                     {given(vo.positionName), categoryColumn(vo.positionKind, vo.position), given(vo.workLocations),
                      given(vo.salaryRange), intOrNullValue(vo.recruitNum), given(vo.requiredEducation),
                      given(vo.workExperience), given(vo.positionDesc), state, state, time, id})
             == 1;
    }
    // Replacing drops the old detail row, so every column not listed would be lost. The popularity
    // is not the client's to set and is carried over by the inner SELECT, which is why the id is
    // bound twice. For a new position it finds nothing and stores NULL.
    ok = ok
         && changed(
                QStringLiteral("INSERT OR REPLACE INTO position_detail (position_id, effective_days, popularity, "
                               "contact_person, email, mobile_phone, telephone, keywords, last_modify_time, vo_xml, "
                               "nature, required_age, required_gender, with_higher, first_language, "
                               "second_language, computer_ability, resume_language, professional, household, "
                               "other_benefits) "
                               "VALUES (?, ?, (SELECT popularity FROM position_detail WHERE position_id = ?), "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id,
                 intOrNullValue(vo.effectiveDays),
                 id,
                 given(vo.contactPerson),
                 given(vo.email),
                 given(vo.mobilePhone),
                 given(vo.telephone),
                 given(vo.keywords),
                 time,
                 g_xml.write(vo, "positionVo"),
                 given(vo.naturePosition),
                 given(vo.requiredAge),
                 given(vo.requiredGender),
                 given(vo.withHigher),
                 given(vo.firstLanguage),
                 given(vo.secondLanguage),
                 given(vo.computerAbility),
                 given(vo.resumeLanguage),
                 given(vo.professional),
                 given(vo.householdRegistrationIn),
                 given(vo.otherBenefits)})
                == 1;
    // The welfare labels are replaced as a whole; a label that names one of
    // the company's own keeps that link, and a label sent back as it was
    // listed (by the company label or the position's own row) keeps its row.
    QHash<QString, QString> rowOf;
    // The row ids must be collected before the DELETE. A row made from company label L5 is entered
    // as L5 to its row id, and a label of the position's own as its row id to itself. These are
    // the ids getPositionWelfare hands to the editor, so what comes back can be looked up
    // directly.
    if (ok) {
        QSqlQuery q(database());
        runQuery(q,
                 QStringLiteral("SELECT id, label_id FROM position_welfare WHERE position_id = ? AND del_flag = '0'"),
                 {id});
        while (q.next())
            rowOf.insert(q.value(1).isNull() ? q.value(0).toString() : q.value(1).toString(), q.value(0).toString());
        changed(QStringLiteral("DELETE FROM position_welfare WHERE position_id = ?"), {id});
    }
    // Counts only the labels that are stored, so the order has no gaps where unticked ones were
    // skipped.
    int sortNo = 0;
    // The ok in the condition stops the loop at the first label that could not be written, and the
    // caller's transaction then takes back the whole save.
    for (int i = 0; ok && vo.positionWelfares && i < vo.__sizepositionWelfares; ++i) {
        const ns3__LabelVo* l = vo.positionWelfares[i];
        // The editor sends every label it showed; the unticked ones are not
        // the position's.
        if (!l || text(l->isSelected) == QLatin1String("0"))
            continue;
        // An id that is not a live label of this company is stored with a NULL label_id, which
        // makes it a label of the position's own. A label sent without an id, or with one the
        // position did not have before, gets a new row id.
        const QString labelId = text(l->id);
        const QVariant companyLabel =
            exists(QStringLiteral("SELECT 1 FROM company_label WHERE id = ? AND company_id = ? AND del_flag = '0'"),
                   {labelId, company})
                ? QVariant(labelId)
                : QVariant(QVariant::String);
        const QString rowId = rowOf.value(labelId);
        ok = changed(QStringLiteral("INSERT INTO position_welfare (id, position_id, label_id, name, type, detail, "
                                    "create_type, sort_no) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {labelId.isEmpty() || rowId.isEmpty() ? newId() : rowId, id, companyLabel, given(l->name),
                      given(l->type), given(l->detail), given(l->createType), ++sortNo})
             == 1;
    }
    // A position released now, or whose effective days changed while
    // released, runs until its new deadline; a saved one has none.
    const bool daysChanged = wasDays.isNull() != (vo.effectiveDays == nullptr)
                             || (vo.effectiveDays && wasDays.toInt() != *vo.effectiveDays);
    // Editing the text of a released position leaves its deadline alone. Changing 30 days to 60
    // recomputes it from the release time, not from the moment of the edit, and removing the days
    // makes it unlimited. Paused and ended positions keep the end time they have.
    if (ok && state == kReleased && (isNew || wasState != kReleased || daysChanged))
        ok = setDeadline(id);
    else if (ok && state == kSaved)
        ok = changed(QStringLiteral("UPDATE position SET end_time = NULL WHERE id = ?"), {id}) == 1;
    return ok;
}

// ---- templates, contacts, interview notices --------------------------------

const QString kTemplateColumns = QStringLiteral(
    "id, company_id, name, kind, work_location, salary, description, vo_xml, create_time, last_modify_time");

ns12__PositionVo* templateOf(const QSqlQuery& q)
{
    // Expects the columns of kTemplateColumns: the first seven are laid by layShared, then come
    // the XML (7), the creation time (8) and the last edit (9).
    struct soap* ctx = g_xml.context();
    ns12__PositionVo* vo = storedPosition(q.value(7));
    layShared(ctx, vo, q);
    // The XML may carry a state, as the client sends the same kind of object for templates and
    // positions; it has to be cleared after the read.
    vo->positionStatus = nullptr; // a template has no state
    vo->createTime = dupOrNull(ctx, q.value(8));
    vo->lastModifyTime = dupOrNull(ctx, q.value(9));
    return vo;
}

// contactOf reads these by position, so the two must be changed together.
const QString kContactColumns = QStringLiteral("id, hr_id, name, gender, mobile, telephone, email, qq, msn, address");

ns2__ContactPersonVo* contactOf(struct soap* soap, const QSqlQuery& q)
{
    auto* c = soap_new_ns2__ContactPersonVo(soap);
    c->id = dupOrNull(soap, q.value(0));
    c->hrId = dupOrNull(soap, q.value(1));
    c->name = dupOrNull(soap, q.value(2));
    c->gender = dupOrNull(soap, q.value(3));
    c->mobile = dupOrNull(soap, q.value(4));
    c->telephone = dupOrNull(soap, q.value(5));
    c->email = dupOrNull(soap, q.value(6));
    c->qq = dupOrNull(soap, q.value(7));
    c->msn = dupOrNull(soap, q.value(8));
    c->address = dupOrNull(soap, q.value(9));
    return c;
}

// noticeOf reads these by position, and getInterviewInformTemplate takes the owner from column 1
// for its check before it builds the object.
const QString kNoticeColumns = QStringLiteral("id, hr_id, name, type, content");

ns5__InterviewInformTemplateVo* noticeOf(struct soap* soap, const QSqlQuery& q)
{
    auto* t = soap_new_ns5__InterviewInformTemplateVo(soap);
    t->id = dupOrNull(soap, q.value(0));
    t->hrId = dupOrNull(soap, q.value(1));
    t->name = dupOrNull(soap, q.value(2));
    t->type = dupOrNull(soap, q.value(3));
    t->content = dupOrNull(soap, q.value(4));
    return t;
}

} // namespace

// ---- life cycle -------------------------------------------------------------

// Saves a new or edited position for its company; the answer tells for the
// platform (type 0) and each outside site asked for how publishing went.
// The stand-in publishes on no outside site.
int Service::savePosition(_ns1__savePosition* req, _ns1__savePositionResponse& resp)
{
    // Has to come before storePosition, which writes the value object through the same store.
    g_xml.startRequest();
    resp.__sizereturn_ = 0;
    resp.return_ = nullptr;
    const ns12__PositionVo* vo = req ? req->positionVo : nullptr;
    if (!vo)
        return SOAP_OK;
    // The hrId of the value object may be any of the ids that lead to a company. Refusals from
    // here on leave the answer an empty list, while a successful save has at least the entry for
    // the platform.
    const QString company = actingCompany(this, vo->hrId);
    if (company.isEmpty())
        return SOAP_OK;
    QString id = text(vo->id);
    // Empty for a new position, but also when the id is unknown or its position deleted. Both
    // cases are saved as a new position under a fresh id; the id that was sent is not used and the
    // deleted row is not revived.
    const QString owner = id.isEmpty() ? QString() : companyOfPosition(id);
    if (!owner.isEmpty() && owner != company)
        return SOAP_OK; // another company's position
    const bool isNew = owner.isEmpty();
    if (isNew)
        id = newId();
    QString state = text(vo->positionStatus);
    // Without a state a new position becomes a saved draft and an existing one stays as it is. Any
    // other text than the four states is refused before anything is written.
    if (state.isEmpty())
        state = isNew ? kSaved : scalar(QStringLiteral("SELECT state FROM position WHERE id = ?"), {id}).toString();
    if (state != kSaved && state != kReleased && state != kPaused && state != kEnded)
        return SOAP_OK;
    // Recorded only when the position is created; the UPDATE for an existing one leaves its hr_id
    // alone.
    const QString hrId = hasHeaderUser(this) ? requestHrId(this) : QString();
    if (!inTransaction([&] { return storePosition(id, company, hrId, *vo, state, isNew); }))
        return SOAP_OK;
    std::vector<ns8__PosAndMsgVo*> results;
    auto* platform = soap_new_ns8__PosAndMsgVo(this);
    platform->posId = dup(this, id);
    platform->type = value(this, 0);
    results.push_back(platform);
    // A type of "1,3" gives three entries: 0 for the platform, without an error code, and then 1
    // and 3, each with an error.
    for (const QString& site : text(req->type).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        auto* r = soap_new_ns8__PosAndMsgVo(this);
        r->posId = dup(this, id);
        r->type = value(this, site.trimmed().toInt());
        r->errorCode = dup(this, QStringLiteral("1"));
        r->errorMessage = dup(this, QStringLiteral("演示服务器不发布到外部网站"));
        results.push_back(r);
    }
    resp.__sizereturn_ = fillArray(this, results, &resp.return_);
    return SOAP_OK;
}

// Changes an existing position's fields; its state stays as it is.
int Service::updatePosition(_ns1__updatePosition* req, _ns1__updatePositionResponse& resp)
{
    g_xml.startRequest();
    resp.return_ = value(this, false);
    const ns12__PositionVo* vo = req ? req->positionVo : nullptr;
    const QString id = vo ? text(vo->id) : QString();
    const QString company = id.isEmpty() ? QString() : companyOfPosition(id);
    // Also covers a missing value object: then the id and the company are empty, mayActForCompany
    // refuses, and vo is not touched. An hrId is optional here, but when it is sent it has to lead
    // to the position's own company.
    if (!mayActForCompany(this, company) || (vo->hrId && actingCompany(this, vo->hrId) != company))
        return SOAP_OK;
    // The stored state is passed on, so one in the value object has no effect. Since old and new
    // state agree, the release time stays, and the deadline moves only when the effective days
    // changed.
    const QString state = scalar(QStringLiteral("SELECT state FROM position WHERE id = ?"), {id}).toString();
    *resp.return_ = inTransaction([&] { return storePosition(id, company, QString(), *vo, state, false); });
    return SOAP_OK;
}

/// moveEach, then every position runs until its new deadline.
bool moveWithDeadline(const struct soap* soap, const QStringList& ids, const QSet<QString>& from, const QString& extra,
                      const QVariantList& extraValues, const QString& time)
{
    // The move goes first, so that no deadline is touched unless every position passed its checks.
    // Like moveEach, this needs the caller's transaction around it: a deadline that fails leaves
    // positions already moved.
    if (!moveEach(soap, ids, from, kReleased, extra, extraValues))
        return false;
    for (const QString& id : ids)
        if (!setDeadline(id, time))
            return false;
    return true;
}

int Service::releasePosition(_ns1__releasePosition* req, _ns1__releasePositionResponse& resp)
{
    // Taken once, so that all positions of the request share the same release, refresh and
    // deadline base.
    const QString time = now();
    const QStringList ids = idsOf(req ? req->id : nullptr);
    // Only saved positions are accepted; one that is already released makes the whole list fail.
    // Paused and ended ones go through restorePosition or reReleasePosition.
    resp.return_ = value(this, inTransaction([&] {
                             return moveWithDeadline(this, ids, {kSaved},
                                                     QStringLiteral(", release_time = ?, refresh_time = ?"),
                                                     {time, time}, time);
                         }));
    return SOAP_OK;
}

// Works on released positions only, and the list fails as a whole if one of them is in another
// state. The end time is left as it was; releasing the position again computes a new one.
int Service::pausePosition(_ns1__pausePosition* req, _ns1__pausePositionResponse& resp)
{
    // The pause ends its weeks in recruitment until it runs again.
    resp.return_ = value(
        this, moveTo(this, req ? req->id : nullptr, {kReleased}, kPaused, QStringLiteral(", pause_time = ?"), {now()}));
    return SOAP_OK;
}

// Overwrites the planned deadline with the actual end. The old one is not needed again, because a
// later release counts anew from its own time.
int Service::endPosition(_ns1__endPosition* req, _ns1__endPositionResponse& resp)
{
    resp.return_ = value(this, moveTo(this, req ? req->id : nullptr, {kReleased, kPaused}, kEnded,
                                      QStringLiteral(", end_time = ?"), {now()}));
    return SOAP_OK;
}

int Service::restorePosition(_ns1__restorePosition* req, _ns1__restorePositionResponse& resp)
{
    // The deadline counts from now and not from the first release, so a position with 30 days that
    // was paused after 20 gets the full 30 again. The release time itself stays, which is the
    // difference from reReleasePosition.
    const QString time = now();
    const QStringList ids = idsOf(req ? req->id : nullptr);
    resp.return_ = value(this, inTransaction([&] {
                             return moveWithDeadline(this, ids, {kPaused, kEnded},
                                                     QStringLiteral(", refresh_time = ?, pause_time = NULL"), {time},
                                                     time);
                         }));
    return SOAP_OK;
}

// A refresh keeps a released position released and marks it as new.
int Service::refreshPosition(_ns1__refreshPosition* req, _ns1__refreshPositionResponse& resp)
{
    // Moves from released to released, so only the refresh time changes. Neither the release time
    // nor the deadline does: refreshing does not make a position run longer.
    resp.return_ = value(this, moveTo(this, req ? req->id : nullptr, {kReleased}, kReleased,
                                      QStringLiteral(", refresh_time = ?"), {now()}));
    return SOAP_OK;
}

// Paused or ended positions are released again, with the validity (days)
// and number of people that the position value object carries.
int Service::reReleasePosition(_ns1__reReleasePosition* req, _ns1__reReleasePositionResponse& resp)
{
    resp.return_ = value(this, false);
    const ns12__PositionVo* vo = req ? req->positionVo : nullptr;
    // Refuses only an hrId that leads to no company the caller may act for. Whether the positions
    // are his is decided for each of them by moveEach, which also covers a request without a value
    // object.
    if (vo && vo->hrId && actingCompany(this, vo->hrId).isEmpty())
        return SOAP_OK;
    const QString time = now();
    // Refreshed too only when the recruiter ticked it (flag).
    const bool refresh = req && req->flag && *req->flag;
    QString extra = refresh ? QStringLiteral(", release_time = ?, refresh_time = ?, pause_time = NULL")
                            : QStringLiteral(", release_time = ?, pause_time = NULL");
    // Has to grow in step with the SET text. With the refresh ticked and 5 people wanted, the text
    // has three placeholders and the values are time, time, 5.
    QVariantList values{time};
    if (refresh)
        values << time;
    if (vo && vo->recruitNum) {
        extra += QStringLiteral(", head_count = ?");
        values << *vo->recruitNum;
    }
    const QStringList ids = idsOf(req ? req->relIds : nullptr);
    *resp.return_ = inTransaction([&] {
        if (!moveEach(this, ids, {kPaused, kEnded}, kReleased, extra, values))
            return false;
        // The days must be stored before setDeadline, which reads them from position_detail. The
        // conflict clause updates just two columns and so keeps contact, labels and XML of an
        // existing detail row, where a replace would lose them. The XML still holds the old days,
        // but positionOf lays the column over them.
        for (const QString& id : ids) {
            if (vo && vo->effectiveDays
                && changed(QStringLiteral("INSERT INTO position_detail (position_id, effective_days, last_modify_time) "
                                          "VALUES (?, ?, ?) ON CONFLICT(position_id) DO UPDATE SET "
                                          "effective_days = excluded.effective_days, "
                                          "last_modify_time = excluded.last_modify_time"),
                           {id, *vo->effectiveDays, time})
                       != 1)
                return false;
            if (!setDeadline(id, time))
                return false;
        }
        return true;
    });
    return SOAP_OK;
}

int Service::deletePosition(_ns1__deletePosition* req, _ns1__deletePositionResponse& resp)
{
    resp.return_ = value(this, false);
    // The company is part of the UPDATE below, so a position of another company changes no row and
    // the whole deletion fails, the same as for an unknown or already deleted one.
    const QString company = actingCompany(this, req ? req->hrId : nullptr);
    const QStringList ids = idsOf(req ? req->relId : nullptr);
    if (company.isEmpty() || ids.isEmpty())
        return SOAP_OK;
    // The applications go with their position: no list, count or resume
    // status names a deleted position any more.
    *resp.return_ = inTransaction([&] {
        // The two results are tested differently: exactly one position must change, while a
        // position without applicants is fine, so there only a negative result counts as failure.
        for (const QString& id : ids)
            if (changed(QStringLiteral("UPDATE position SET del_flag = '1' WHERE id = ? AND company_id = ? "
                                       "AND del_flag = '0'"),
                        {id, company})
                    != 1
                || changed(QStringLiteral("UPDATE applicant SET del_flag = '1', status_time = ? "
                                          "WHERE position_id = ? AND del_flag = '0'"),
                           {now(), id})
                       < 0)
                return false;
        return true;
    });
    return SOAP_OK;
}

int Service::findPosition(_ns1__findPosition* req, _ns1__findPositionResponse& resp)
{
    g_xml.startRequest();
    const QString id = text(req ? req->relId : nullptr);
    // An unknown, deleted or foreign position all end in the same empty answer, as
    // companyOfPosition gives nothing for the first two.
    resp.return_ = mayActForCompany(this, companyOfPosition(id)) ? findLivePosition(id) : nullptr;
    return SOAP_OK;
}

int Service::addPopularity(_ns1__addPopularity* req, _ns1__addPopularityResponse& resp)
{
    // A ready-made description, or a position of the caller's company
    // whose description was reused.
    const QString id = text(req ? req->relId : nullptr);
    // Tried first and without a company check, because the ready-made descriptions belong to no
    // company. Only when no such row exists is the id taken for a position.
    bool ok = changed(QStringLiteral("UPDATE position_description SET popularity = popularity + 1 WHERE id = ?"), {id})
              == 1;
    if (!ok && mayActForCompany(this, companyOfPosition(id))) {
        // A position without a detail row gets one that holds just the count of 1; one whose
        // popularity is NULL also goes to 1, and 4 becomes 5. storePosition carries the number
        // over when the position is saved later.
        ok = changed(QStringLiteral("INSERT INTO position_detail (position_id, popularity) VALUES (?, 1) "
                                    "ON CONFLICT (position_id) DO UPDATE SET popularity = IFNULL(popularity, 0) + 1"),
                     {id})
             == 1;
    }
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

// ---- templates --------------------------------------------------------------

int Service::getPositionTemplates(_ns1__getPositionTemplates* req, _ns1__getPositionTemplatesResponse& resp)
{
    g_xml.startRequest();
    const ns11__SearcherVo* searcher = req ? req->searcher : nullptr;
    const QString company = actingCompany(this, searcher ? searcher->hrId : nullptr);
    if (company.isEmpty())
        return soap_senderfault("Not your company's templates", nullptr);
    // Each condition below appends its placeholder and its value together, so text and list stay
    // in the same order.
    QVariantList v{company};
    QString from = QStringLiteral("position_template WHERE company_id = ? AND del_flag = '0'");
    const ns11__SearcherConditionVo* c = searcher ? searcher->searcherConditionVo : nullptr;
    // The searcher name and the keyword both filter the template's name; when both are sent, a
    // template has to match both.
    for (const QString& key : {searcher ? text(searcher->searcherName) : QString(), c ? text(c->keyWord) : QString()}) {
        if (!key.isEmpty()) {
            from += QStringLiteral(" AND name LIKE ? ESCAPE '\\'");
            v << containing(key);
        }
    }
    if (searcher && !text(searcher->createTimeStart).isEmpty()) {
        from += QStringLiteral(" AND substr(create_time, 1, 10) >= ?");
        v << text(searcher->createTimeStart);
    }
    // Compares only the first ten characters, the day, so a template made at 23:59 on the last day
    // is still included. Comparing the full time would drop everything after midnight of that day.
    if (searcher && !text(searcher->createTimeEnd).isEmpty()) {
        from += QStringLiteral(" AND substr(create_time, 1, 10) <= ?");
        v << text(searcher->createTimeEnd);
    }
    const Paging p = pagingOrAll(req->page);
    auto* page = soap_new_ns11__HrPageVo(this);
    // The page belongs to the service's context, while the templates in it live in that of g_xml.
    const qint64 total = readPage<ns12__PositionVo>(
        this, {kTemplateColumns, from, QStringLiteral("create_time, id"), v}, p, &page->positionVos,
        &page->__sizepositionVos, [](const QSqlQuery& q) { return templateOf(q); });
    setPaging(this, page, p, total);
    resp.return_ = page;
    return SOAP_OK;
}

int Service::saveOrUpdatePositionTemplate(_ns1__saveOrUpdatePositionTemplate* req,
                                          _ns1__saveOrUpdatePositionTemplateResponse& resp)
{
    resp.return_ = value(this, false);
    const ns12__PositionVo* vo = req ? req->positionVo : nullptr;
    const QString company = vo ? actingCompany(this, vo->hrId) : QString();
    if (company.isEmpty())
        return SOAP_OK;
    QString id = text(vo->id);
    // Looks at deleted templates too, so the id of another company's deleted template cannot be
    // taken over. An id that is not known at all passes and is used for the new row.
    const QVariant owner = id.isEmpty()
                               ? QVariant()
                               : scalar(QStringLiteral("SELECT company_id FROM position_template WHERE id = ?"), {id});
    if (owner.isValid() && owner.toString() != company)
        return SOAP_OK;
    // One live template of a name per company.
    if (exists(QStringLiteral("SELECT 1 FROM position_template WHERE company_id = ? AND del_flag = '0' AND "
                              "trim(name) = trim(?) AND id <> ?"),
               {company, text(vo->positionName), id}))
        return SOAP_OK;
    if (id.isEmpty())
        id = newId();
    // Bound twice, for creation and last edit. On a conflict the creation time is not in the
    // update list and stays. Saving a deleted template of the same company brings it back, since
    // del_flag is set to '0' again.
    const QString time = now();
    *resp.return_ = changed(
                        QStringLiteral(
                            "INSERT INTO position_template (id, company_id, name, kind, work_location, salary, "
                            "description, vo_xml, create_time, last_modify_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                            "ON CONFLICT(id) DO UPDATE SET name = excluded.name, kind = excluded.kind, "
                            "work_location = excluded.work_location, salary = excluded.salary, "
                            "description = excluded.description, vo_xml = excluded.vo_xml, "
                            "last_modify_time = excluded.last_modify_time, del_flag = '0' "
                            "WHERE position_template.company_id = excluded.company_id"),
                        {id, company, orNull(vo->positionName), categoryColumn(vo->positionKind, vo->position),
                         orNull(vo->workLocations), orNull(vo->salaryRange), orNull(vo->positionDesc),
                         g_xml.write(*vo, "positionVo"), time, time})
                    == 1;
    return SOAP_OK;
}

int Service::deletePositionTemplate(_ns1__deletePositionTemplate* req, _ns1__deletePositionTemplateResponse& resp)
{
    // One id, or several joined by ";" (all of them or none).
    const QString company = actingCompany(this, req ? req->hrId : nullptr);
    const QStringList ids = idsOf(req ? req->id : nullptr);
    // The checks come before inTransaction in the chain, so a request without a company or an id
    // is answered with false and opens no transaction.
    resp.return_ = value(this, !company.isEmpty() && !ids.isEmpty() && inTransaction([&] {
                             for (const QString& id : ids)
                                 if (changed(QStringLiteral("UPDATE position_template SET del_flag = '1' "
                                                            "WHERE id = ? AND company_id = ? AND del_flag = '0'"),
                                             {id, company})
                                     != 1)
                                     return false;
                             return true;
                         }));
    return SOAP_OK;
}

// ---- contact persons --------------------------------------------------------

int Service::getContactPersons(_ns1__getContactPersons* req, _ns1__getContactPersonsResponse& resp)
{
    // Without an id the caller gets his own contact persons; with one he needs the right to act
    // for that user.
    QString hrId = text(req ? req->hrId : nullptr);
    if (hrId.isEmpty())
        hrId = requestHrId(this);
    if (hrId.isEmpty() || !mayActFor(this, hrId))
        return soap_senderfault("Not your contact persons", nullptr);
    const Paging p = pagingOrAll(req->pageVo);
    auto* page = soap_new_ns11__HrPageVo(this);
    const qint64 total = readPage<ns2__ContactPersonVo>(
        this,
        {kContactColumns,
         QStringLiteral("contact_person WHERE hr_id = ? AND del_flag = '0'"),
         QStringLiteral("create_time, id"),
         {hrId}},
        p, &page->contactPersonVos, &page->__sizecontactPersonVos,
        [this](const QSqlQuery& q) { return contactOf(this, q); });
    setPaging(this, page, p, total);
    resp.return_ = page;
    return SOAP_OK;
}

int Service::saveOrUpdate(_ns1__saveOrUpdate* req, _ns1__saveOrUpdateResponse& resp)
{
    resp.return_ = value(this, false);
    const ns2__ContactPersonVo* c = req ? req->contactPersonVo : nullptr;
    const QString hrId = text(c ? c->hrId : nullptr);
    // Besides the right to act, the HR user must be a live one, so no contacts are stored for an
    // account that is gone.
    if (!c || hrId.isEmpty() || !mayActFor(this, hrId) || !isLiveHr(hrId))
        return SOAP_OK;
    QString id = text(c->id);
    // Finds deleted contacts as well, so an id of another HR user is refused in either state. An
    // own deleted one passes here and is stopped by the WHERE of the upsert, which then changes no
    // row and makes the answer false.
    const QVariant owner = id.isEmpty() ? QVariant()
                                        : scalar(QStringLiteral("SELECT hr_id FROM contact_person WHERE id = ?"), {id});
    if (owner.isValid() && owner.toString() != hrId)
        return SOAP_OK;
    if (id.isEmpty())
        id = newId();
    *resp.return_ = changed(
                        QStringLiteral(
                            "INSERT INTO contact_person (id, hr_id, name, gender, mobile, telephone, email, qq, msn, "
                            "address, create_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                            // A field the request leaves out keeps its stored value.
                            "ON CONFLICT(id) DO UPDATE SET name = coalesce(excluded.name, name), "
                            "gender = coalesce(excluded.gender, gender), mobile = coalesce(excluded.mobile, mobile), "
                            "telephone = coalesce(excluded.telephone, telephone), "
                            "email = coalesce(excluded.email, email), qq = coalesce(excluded.qq, qq), "
                            "msn = coalesce(excluded.msn, msn), address = coalesce(excluded.address, address) "
                            // A contact deleted meanwhile stays deleted: the edit is refused.
                            "WHERE contact_person.hr_id = excluded.hr_id AND contact_person.del_flag = '0'"),
                        {id, hrId, orNull(c->name), orNull(c->gender), orNull(c->mobile), orNull(c->telephone),
                         orNull(c->email), orNull(c->qq), orNull(c->msn), orNull(c->address), now()})
                    == 1;
    return SOAP_OK;
}

int Service::delContactPerson(_ns1__delContactPerson* req, _ns1__delContactPersonResponse& resp)
{
    // The request names only the contact, so its owner is looked up and checked. A contact already
    // deleted has no owner here, and a second deletion answers false.
    const QString id = text(req ? req->id : nullptr);
    const QString owner =
        scalar(QStringLiteral("SELECT hr_id FROM contact_person WHERE id = ? AND del_flag = '0'"), {id}).toString();
    resp.return_ = value(
        this, !owner.isEmpty() && mayActFor(this, owner)
                  && changed(QStringLiteral("UPDATE contact_person SET del_flag = '1' WHERE id = ?"), {id}) == 1);
    return SOAP_OK;
}

// ---- interview-notice templates ---------------------------------------------

int Service::getInterviewInformTemplatesByHrId(_ns1__getInterviewInformTemplatesByHrId* req,
                                               _ns1__getInterviewInformTemplatesByHrIdResponse& resp)
{
    const QString owner = text(req ? req->hrId : nullptr);
    // Unlike the contact persons, an empty id does not fall back to the caller: mayActForOwner
    // refuses it. That also ends a request without a body before req is used below.
    if (!mayActForOwner(this, owner))
        return soap_senderfault("Not your templates", nullptr);
    QVariantList v{owner};
    QString sql = QStringLiteral("SELECT ") + kNoticeColumns
                  + QStringLiteral(" FROM interview_template WHERE hr_id = ? AND del_flag = '0'");
    if (!text(req->type).isEmpty()) {
        sql += QStringLiteral(" AND type = ?");
        v << text(req->type);
    }
    resp.__sizereturn_ = collect<ns5__InterviewInformTemplateVo>(
        this, sql + QStringLiteral(" ORDER BY create_time, id"), v, &resp.return_,
        [this](const QSqlQuery& q) { return noticeOf(this, q); });
    return SOAP_OK;
}

int Service::getInterviewInformTemplate(_ns1__getInterviewInformTemplate* req,
                                        _ns1__getInterviewInformTemplateResponse& resp)
{
    resp.return_ = nullptr;
    QSqlQuery q(database());
    // The owner is known only after the row is read, so the check comes last. A template of
    // someone else gives the same empty answer as one that does not exist.
    if (runQuery(q,
                 QStringLiteral("SELECT ") + kNoticeColumns
                     + QStringLiteral(" FROM interview_template WHERE id = ? AND del_flag = '0'"),
                 {text(req ? req->id : nullptr)})
        && q.next() && mayActForOwner(this, q.value(1).toString()))
        resp.return_ = noticeOf(this, q);
    return SOAP_OK;
}

int Service::saveOrUpdateInterviewInformTemplate(_ns1__saveOrUpdateInterviewInformTemplate* req,
                                                 _ns1__saveOrUpdateInterviewInformTemplateResponse& resp)
{
    resp.return_ = value(this, false);
    const ns5__InterviewInformTemplateVo* t = req ? req->interviewInformTemplateVo : nullptr;
    const QString owner = text(t ? t->hrId : nullptr);
    if (!t || !mayActForOwner(this, owner))
        return SOAP_OK;
    QString id = text(t->id);
    // An id that is in use must belong to the same owner; an unknown one is used for the new row.
    // In contrast to saveOrUpdate for contacts, a field left out of an edit is not kept but
    // overwritten.
    const QVariant stored = id.isEmpty()
                                ? QVariant()
                                : scalar(QStringLiteral("SELECT hr_id FROM interview_template WHERE id = ?"), {id});
    if (stored.isValid() && stored.toString() != owner)
        return SOAP_OK;
    if (id.isEmpty())
        id = newId();
    *resp.return_ = changed(
                        QStringLiteral("INSERT INTO interview_template (id, hr_id, name, type, content, create_time) "
                                       "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT(id) DO UPDATE SET "
                                       "name = excluded.name, type = excluded.type, content = excluded.content "
                                       // A template deleted meanwhile stays deleted: the edit is refused.
                                       "WHERE interview_template.hr_id = excluded.hr_id "
                                       "AND interview_template.del_flag = '0'"),
                        {id, owner, orNull(t->name), orNull(t->type), orNull(t->content), now()})
                    == 1;
    return SOAP_OK;
}

int Service::deleteInterviewInformTemplate(_ns1__deleteInterviewInformTemplate* req,
                                           _ns1__deleteInterviewInformTemplateResponse& resp)
{
    const QString id = text(req ? req->tId : nullptr);
    const QString owner =
        scalar(QStringLiteral("SELECT hr_id FROM interview_template WHERE id = ? AND del_flag = '0'"), {id}).toString();
    // An unknown or deleted template has an empty owner, which mayActForOwner refuses, so the
    // UPDATE runs only for a live template of the caller.
    resp.return_ = value(
        this, mayActForOwner(this, owner)
                  && changed(QStringLiteral("UPDATE interview_template SET del_flag = '1' WHERE id = ?"), {id}) == 1);
    return SOAP_OK;
}

// ---- labels, topics, automatic import -----------------------------------------

// The company's labels, ticked when the position carries them (or as the
// company ticks them by default when no position is named), then the
// position's labels of its own.
int Service::getPositionWelfare(_ns1__getPositionWelfare* req, _ns1__getPositionWelfareResponse& resp)
{
    const QString company = actingCompany(this, req ? req->companyId : nullptr);
    if (company.isEmpty())
        return soap_senderfault("Not your company's labels", nullptr);
    QString position = text(req->posId);
    // A position of another company, or one that is gone, is treated as if none had been named:
    // the company's labels come back with their default ticks.
    if (!position.isEmpty() && companyOfPosition(position) != company)
        position.clear();
    // Without a position the join finds no row and is_selected decides. With one, a label the
    // position carries is ticked and shows the detail and create type stored with the position,
    // and the others are unticked. The id is the company label's in both cases, which
    // storePosition needs to find the row again.
    std::vector<ns3__LabelVo*> labels = rows<ns3__LabelVo>(
        QStringLiteral("SELECT l.id, l.name, l.type, CASE WHEN w.id IS NULL THEN l.detail ELSE w.detail END, "
                       "CASE WHEN ? = '' THEN l.is_selected WHEN w.id IS NOT NULL THEN '1' ELSE '0' END, "
                       "CASE WHEN w.id IS NULL THEN l.create_type ELSE w.create_type END FROM company_label l "
                       "LEFT JOIN position_welfare w ON w.position_id = ? AND w.label_id = l.id AND w.del_flag = '0' "
                       "WHERE l.company_id = ? AND l.del_flag = '0' ORDER BY l.sort_no, l.id"),
        {position, position, company}, [this](const QSqlQuery& q) { return labelOf(this, q); });
    // Labels without a link to a company label go out under their own row id, so saving them again
    // keeps that row. They are appended, so they stand after the company's labels whatever their
    // sort number.
    const std::vector<ns3__LabelVo*> own = rows<ns3__LabelVo>(
        QStringLiteral("SELECT id, name, type, detail, '1', create_type FROM position_welfare "
                       "WHERE position_id = ? AND label_id IS NULL AND del_flag = '0' ORDER BY sort_no, id"),
        {position}, [this](const QSqlQuery& q) { return labelOf(this, q); });
    labels.insert(labels.end(), own.begin(), own.end());
    resp.__sizereturn_ = fillArray(this, labels, &resp.return_);
    return SOAP_OK;
}

int Service::findTopicVoByPosId(_ns1__findTopicVoByPosId* req, _ns1__findTopicVoByPosIdResponse& resp)
{
    // The topics of the caller's company's positions.
    if (!mayActForCompany(this, companyOfPosition(text(req ? req->relId : nullptr))))
        return SOAP_OK;
    // The latest discussion comes first; topics with the same time are ordered by id, so the order
    // is stable between calls.
    resp.__sizereturn_ = collect<ns6__TopicVo>(
        this,
        QStringLiteral(
            "SELECT topic_id, title, last_post_name, last_post_time, post_nums, view_nums FROM position_topic "
            "WHERE position_id = ? ORDER BY last_post_time DESC, topic_id"),
        {text(req ? req->relId : nullptr)}, &resp.return_, [this](const QSqlQuery& q) {
            auto* t = soap_new_ns6__TopicVo(this);
            t->topicId = dupOrNull(this, q.value(0));
            t->topicTitle = dupOrNull(this, q.value(1));
            t->lastPostName = dupOrNull(this, q.value(2));
            t->lastPostTime = dupOrNull(this, q.value(3));
            t->postNums = intOrNull(this, q.value(4));
            t->viewNums = intOrNull(this, q.value(5));
            return t;
        });
    return SOAP_OK;
}

int Service::getAutoImportPositionResumeCatalogVo(_ns1__getAutoImportPositionResumeCatalogVo* req,
                                                  _ns1__getAutoImportPositionResumeCatalogVoResponse& resp)
{
    g_xml.startRequest();
    const QString company = actingCompany(this, req ? req->hrId : nullptr);
    if (company.isEmpty())
        return soap_senderfault("Not your company's settings", nullptr);
    auto* vo = soap_new_ns11__AutoImportPositionResumeCatalogVo(this);
    // The id goes back as the client sent it, only trimmed, and not as the company it led to.
    vo->hrId = dup(this, text(req->hrId));
    vo->defaultCatalog = dupOrNull(
        this,
        scalar(QStringLiteral("SELECT default_catalog FROM position_import_catalog WHERE company_id = ?"), {company}));
    // kPositionFrom already contains its WHERE, so the link between the two tables stands in the
    // condition and not in an ON. Positions deleted since the setting was saved are left out.
    vo->__sizepositionVos = collect<ns12__PositionVo>(
        this,
        QStringLiteral("SELECT ") + kPositionColumns
            + QStringLiteral(", i.local_path FROM position_import_position i "
                             "JOIN ")
            + kPositionFrom
            + QStringLiteral("p.id = i.position_id AND i.company_id = ? AND p.del_flag = '0' ORDER BY p.id"),
        {company}, &vo->positionVos, [](const QSqlQuery& q) {
            ns12__PositionVo* p = positionOf(q);
            p->localPath = dupOrNull(g_xml.context(), q.value(kPositionColumnCount));
            return p;
        });
    resp.return_ = vo;
    return SOAP_OK;
}

// The default catalogue and the positions whose resumes are imported,
// replaced as a whole; every position must be one of the company's.
int Service::saveAutoImportPositionResumeCatalog(_ns1__saveAutoImportPositionResumeCatalog* req,
                                                 _ns1__saveAutoImportPositionResumeCatalogResponse& resp)
{
    resp.return_ = value(this, false);
    const ns11__AutoImportPositionResumeCatalogVo* vo = req ? req->vo : nullptr;
    const QString company = vo ? actingCompany(this, vo->hrId) : QString();
    if (company.isEmpty())
        return SOAP_OK;
    // The default (the client keeps its base folder there) never names
    // another's catalogue: only one of the caller's own pool (or his data
    // owner's, whose pool he works in) is stored.
    const QString catalog = text(vo->defaultCatalog);
    // An empty default is allowed and clears the setting. A text that matches no catalogue row
    // passes too; only a catalogue that exists and belongs to someone else is refused.
    if (!catalog.isEmpty()) {
        QSqlQuery q(database());
        if (!runQuery(q, QStringLiteral("SELECT owner_id FROM talent_catalog WHERE id = ?"), {catalog}))
            return SOAP_OK;
        if (q.next() && !mayActForOwner(this, q.value(0).toString()))
            return SOAP_OK;
    }
    *resp.return_ = inTransaction([&] {
        if (changed(QStringLiteral(
                        "INSERT OR REPLACE INTO position_import_catalog (company_id, default_catalog) VALUES (?, ?)"),
                    {company, orNull(vo->defaultCatalog)})
            != 1)
            return false;
        // The old list goes first, inside the transaction, so if a position below is refused the
        // previous settings remain.
        changed(QStringLiteral("DELETE FROM position_import_position WHERE company_id = ?"), {company});
        for (int i = 0; vo->positionVos && i < vo->__sizepositionVos; ++i) {
            const ns12__PositionVo* p = vo->positionVos[i];
            if (!p)
                continue;
            // companyOfPosition finds live positions only, so one deleted position in the list
            // makes the whole save fail, just as a foreign one does. Null entries are skipped and
            // do no harm.
            if (companyOfPosition(text(p->id)) != company
                || changed(QStringLiteral("INSERT OR REPLACE INTO position_import_position (company_id, position_id, "
                                          "local_path) VALUES (?, ?, ?)"),
                           {company, text(p->id), orNull(p->localPath)})
                       != 1)
                return false;
        }
        return true;
    });
    return SOAP_OK;
}

} // namespace PositionService
