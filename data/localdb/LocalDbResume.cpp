// Saving and loading whole resumes and their parts.
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <sqlite3.h>
#include <vector>

#include "platform/StepTrace.h"
#include "convert/RecordText.h"
#include "data/SharedHelpers.h"
#include "data/localdb/LocalDbPrivate.h"

using namespace localdb;

namespace {

using Lock = std::lock_guard<localdb::TurnLock>;

// One column of a part table and the record field it stores.
template <class R>
struct Field
{
    // The four members of an entry belong together: the column's name and three pointers to a
    // record member, of which exactly one is set by T, N or D below.
    const char* column;
    // Tested first by the code that walks the fields; when set, the record's text goes to and from
    // the column unchanged.
    std::string R::*text;
    // Used when both `text` and `real` are null, without a test of its own, so an entry with all
    // three null would be followed through a null member pointer.
    int R::*number;
    // Tested after `text` and before `number`; it has a default so that T and N can leave it out.
    double R::*real = nullptr;
};

// A text column. The record type is deduced from the member pointer, so a list cannot mix members
// of two record types.
template <class R>
Field<R> T(const char* c, std::string R::*m)
{
    return Field<R>{c, m, nullptr};
}
// An integer column, stored as its decimal text and read back as 0 when the column holds no
// integer.
template <class R>
Field<R> N(const char* c, int R::*m)
{
    return Field<R>{c, nullptr, m};
}
// A floating-point column, written with up to 15 significant digits and read back as 0.0 when the
// column holds no number.
template <class R>
Field<R> D(const char* c, double R::*m)
{
    return Field<R>{c, nullptr, nullptr, m};
}

using W = WorkExperienceRecord;
// The order of a list is a contract: the same list gives the columns of the REPLACE and of the
// SELECT, the positions at which values are bound and the positions at which they are read. An
// entry added here is therefore saved and loaded with no other change, once the table has the
// column. `res_id` ties a row to its resume, and the loading and the clearing of parts go by it.
const std::vector<Field<W>> kWork = {T("id", &W::id),
                                     T("res_id", &W::resId),
                                     T("start_date", &W::startDate),
                                     T("end_date", &W::endDate),
                                     T("company_name", &W::companyName),
                                     N("industry_kind", &W::industryKind),
                                     T("of_industry", &W::ofIndustry),
                                     T("scale", &W::scale),
                                     T("company_nature", &W::companyNature),
                                     T("department", &W::department),
                                     N("position_kind", &W::positionKind),
                                     T("position", &W::position),
                                     T("position_description", &W::positionDescription),
                                     T("work_desc", &W::workDesc),
                                     T("report_to", &W::reportTo),
                                     N("sum_of_subordinate", &W::sumOfSubordinate),
                                     T("prove_people", &W::provePeople),
                                     T("reason_for_leaving", &W::reasonForLeaving),
                                     T("main_results", &W::mainResults),
                                     T("is_overseas", &W::isOverseas),
                                     T("is_secrecy", &W::isSecrecy),
                                     D("monthly_salary", &W::monthlySalary)};

using C = CertificateRecord;
// Column and member names differ in places, here `path` and localPath; the pairing in the list is
// what counts.
const std::vector<Field<C>> kCert = {T("id", &C::id),
                                     T("res_id", &C::resId),
                                     T("get_date", &C::getDate),
                                     T("cert_kind", &C::certKind),
                                     T("cert_name", &C::certName),
                                     T("cert_desc", &C::certDesc),
                                     T("score", &C::score),
                                     T("path", &C::localPath)};

using E = EducationalExperienceRecord;
// `education` is kept as text, though pickHighestEducation compares it as a number after loading.
const std::vector<Field<E>> kEdu = {T("id", &E::id),
                                    T("res_id", &E::resId),
                                    T("school_name", &E::schoolName),
                                    T("start_date", &E::startDate),
                                    T("end_date", &E::endDate),
                                    T("professional", &E::professional),
                                    T("education", &E::education),
                                    T("professional_desc", &E::professionalDesc),
                                    T("is_overseas", &E::isOverseas)};

using L = LanguageSkillRecord;
const std::vector<Field<L>> kLang = {T("id", &L::id),
                                     T("res_id", &L::resId),
                                     T("language_kind", &L::languageKind),
                                     T("proficiency", &L::proficiency),
                                     T("reading_writing", &L::readingWriting),
                                     T("listening_speaking", &L::listeningSpeaking)};

using Tr = TrainExperienceRecord;
const std::vector<Field<Tr>> kTrain = {T("id", &Tr::id),
                                       T("res_id", &Tr::resId),
                                       T("training_organization", &Tr::trainingOrganization),
                                       T("start_date", &Tr::startDate),
                                       T("end_date", &Tr::endDate),
                                       T("training_locations", &Tr::trainingLocations),
                                       T("training_course", &Tr::trainingCourse),
                                       T("get_cert", &Tr::getCert),
                                       T("detail_desc", &Tr::detailDesc),
                                       T("is_show", &Tr::isShow)};

using O = OtherRecord;
const std::vector<Field<O>> kOther = {T("id", &O::id), T("res_id", &O::resId), T("topic_kind", &O::topicKind),
                                      T("content", &O::content), T("is_show", &O::isShow)};

using P = ProjectExperienceRecord;
const std::vector<Field<P>> kProject = {T("id", &P::id),
                                        T("res_id", &P::resId),
                                        T("project_name", &P::projectName),
                                        T("start_date", &P::startDate),
                                        T("end_date", &P::endDate),
                                        T("project_desc", &P::projectDesc),
                                        T("project_responsibilities", &P::projectResponsibilities),
                                        T("soft_setting", &P::softSetting),
                                        T("hardware_setting", &P::hardwareSetting),
                                        T("develop_tool", &P::developTool)};

using S = SkillRecord;
const std::vector<Field<S>> kSkill = {T("id", &S::id),
                                      T("res_id", &S::resId),
                                      N("skill_kind", &S::skillKind),
                                      T("skill_name", &S::skillName),
                                      T("skill_desc", &S::skillDesc),
                                      N("used_month", &S::usedMonth),
                                      T("proficiency", &S::proficiency)};

using EI = ExpectIndustryRecord;
const std::vector<Field<EI>> kExpInd = {T("id", &EI::id), T("res_id", &EI::resId),
                                        T("expect_industry", &EI::expectIndustry),
                                        N("industry_kind", &EI::industryKind)};
using EL = ExpectLocationsRecord;
const std::vector<Field<EL>> kExpLoc = {T("id", &EL::id), T("res_id", &EL::resId),
                                        T("expect_locations", &EL::expectLocations)};
using EP = ExpectProfessionalRecord;
const std::vector<Field<EP>> kExpPro = {T("id", &EP::id), T("res_id", &EP::resId),
                                        T("expect_professional", &EP::expectProfessional),
                                        N("professional_kind", &EP::professionalKind)};

// A height nobody gave is stored as nothing, not as 0.
QString heightText(double high)
{
    // A height of 172.5 gives "172.5"; 0 and negative values give an empty text. Reading finds no
    // number in that and gives 0.0 again, so "not given" survives a save and a load.
    return high > 0 ? numText(high) : QString();
}

using J = JobSeekerRecord;
// `high` is the one floating-point column and is handled apart.
const std::vector<Field<J>> kSeekerBefore = {T("id", &J::id), T("name", &J::name), T("gender", &J::gender),
                                             T("email", &J::email), T("mobile_phone", &J::mobilePhone)};
// Split from kSeekerBefore so that `high` can be set between the two when the row is written. The
// loaders read `high` ahead of both lists instead.
const std::vector<Field<J>> kSeekerAfter = {T("birthday", &J::birthday),
                                            T("political_identity", &J::politicalIdentity),
                                            T("nation", &J::nation),
                                            T("household_registration_in", &J::householdRegistrationIn),
                                            T("cert_kind", &J::certKind),
                                            T("cert_no", &J::certNo),
                                            T("display_cert", &J::displayCert),
                                            T("now_address", &J::nowAddress),
                                            T("married", &J::married),
                                            T("post_code", &J::postCode),
                                            T("homepage", &J::homepage),
                                            T("display_homepage", &J::displayHomepage),
                                            T("address", &J::address),
                                            T("tmp_dovra_id", &J::tmpDovraId)};

using R = ResumeRecord;
// `id` has to stay the first entry: prepareResumeRows sets `id` and `js_id` itself and then adds
// this list from its second entry on. The loaders use the whole list, so `id` is selected twice
// there, once as the key of the row and once for the record.
const std::vector<Field<R>> kResumeMain = {T("id", &R::id), /* js_id follows */
                                           T("resume_no", &R::resumeNo),
                                           T("resume_name", &R::resumeName),
                                           T("email", &R::email),
                                           T("work_long", &R::workLong),
                                           T("year_salary", &R::yearSalary),
                                           T("currency", &R::currency),
                                           T("job_status", &R::jobStatus),
                                           T("mobile_phone", &R::mobilePhone),
                                           T("company_phone", &R::companyPhone),
                                           T("house_phone", &R::housePhone),
                                           T("key_word", &R::keyWord),
                                           T("photo", &R::photoPath),
                                           T("country_or_region", &R::countryOrRegion),
                                           T("qq", &R::qq),
                                           T("work_kind", &R::workKind),
                                           T("salary_expectations", &R::salaryExpectations),
                                           T("duty_time", &R::dutyTime),
                                           T("self_evaluation", &R::selfEvaluation),
                                           T("basic_salary", &R::basicSalary),
                                           T("annual_bonus", &R::annualBonus),
                                           T("subsidies_or_grants", &R::subsidiesOrGrants),
                                           T("stock", &R::stock),
                                           T("resume_language_kind", &R::resumeLanguageKind),
                                           T("has_appendix", &R::hasAppendix),
                                           T("has_photo", &R::hasPhoto),
                                           T("attention_flag", &R::attentionFlag),
                                           T("source_from", &R::sourceFrom),
                                           T("file_path", &R::filePath),
                                           T("completeness", &R::completeness)};
// Kept apart from kResumeMain because prepareResumeRows puts the two time columns between the
// lists.
const std::vector<Field<R>> kResumeTail = {
    T("expect_industry", &R::hopeIndustry), T("expect_position", &R::hopeProfessional),
    T("expect_workArea", &R::workLocations), T("kind", &R::kind), T("tmp_dovra_id", &R::tmpDovraId)};
// Read back beside the columns above (the saver's own times).
const std::vector<Field<R>> kResumeTimes = {T("create_time", &R::createTime),
                                            T("last_modify_time", &R::lastModifyTime)};

// Turns record members into column values, one setValue for each entry in list order. Columns that
// are in no list, such as the audit columns, are left to the caller.
template <class Rec>
void addFields(SqlReplaceRow& row, const std::vector<Field<Rec>>& fields, const Rec& r)
{
    for (const Field<Rec>& f : fields) {
        // Reals get 15 significant digits here, as numText would keep only 6: 12345678.9 is stored
        // as "12345678.9" and not as "1.23457e+07". writePartRow formats its numbers the same way,
        // so both ways of saving store the same text.
        if (f.text)
            row.setValue(QString::fromLatin1(f.column), r.*(f.text));
        else if (f.real)
            row.setValue(QString::fromLatin1(f.column), QString::number(r.*(f.real), 'g', 15));
        else
            row.setValue(QString::fromLatin1(f.column), numText(r.*(f.number)));
    }
}

template <class Rec>
QString columnList(const std::vector<Field<Rec>>& fields)
{
    // Gives the names quoted and joined by commas, as in "id","res_id", in list order. The readers
    // count on that order, since they find a field by its position and not by its name.
    QStringList cols;
    for (const Field<Rec>& f : fields)
        cols << QLatin1Char('"') + QString::fromLatin1(f.column) + QLatin1Char('"');
    return cols.join(QLatin1Char(','));
}

template <class Rec>
void readFields(const QSqlQuery& q, int offset, const std::vector<Field<Rec>>& fields, Rec& r)
{
    // Entry i is read from column offset + i, so the SELECT must hold columnList of the same list
    // starting at `offset`. The columns before it are the caller's keys.
    for (size_t i = 0; i < fields.size(); ++i) {
        const QVariant v = q.value(offset + int(i));
        if (fields[i].text)
            r.*(fields[i].text) = textOf(v);
        else if (fields[i].real)
            r.*(fields[i].real) = toDouble(v);
        else
            r.*(fields[i].number) = toInt(v);
    }
}

// A column read straight from SQLite as readFields reads it through QtSql
// (integers and reals as their text, NULL as "", numbers out of texts).
QString rawQString(sqlite3_stmt* st, int i)
{
    // The type is asked for before the value is fetched, because fetching a value as text may
    // convert the column and leave its type undefined. Texts and blobs both take the last branch
    // and are read as UTF-8.
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: return QString::number(sqlite3_column_double(st, i), 'g', QLocale::FloatingPointShortest);
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    }
}

// Copies a text column straight into the record's UTF-8 string, with no detour through QString.
// Integers, reals and blobs go through rawQString, so that they come out as readFields would give
// them.
std::string rawText(sqlite3_stmt* st, int i)
{
    const int type = sqlite3_column_type(st, i);
    if (type == SQLITE_NULL)
        return std::string();
    if (type != SQLITE_TEXT)
        return qk::toStdString(rawQString(st, i));
    // The pointer belongs to SQLite and holds only until the statement moves on, hence the copy.
    // The length comes from SQLite too, so a zero byte inside the text does not cut it short.
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return std::string(text ? text : "", size_t(sqlite3_column_bytes(st, i)));
}

template <class Rec>
void readRawFields(sqlite3_stmt* st, int offset, const std::vector<Field<Rec>>& fields, Rec& r)
{
    // Does on a bare statement what readFields does on a QSqlQuery; the two must agree, because
    // the loaders fall back from one to the other.
    for (size_t i = 0; i < fields.size(); ++i) {
        const int column = offset + int(i);
        if (fields[i].text) {
            r.*(fields[i].text) = rawText(st, column);
            continue;
        }
        // Numbers are parsed out of the column's text, since they are saved as text. " 12 " gives
        // 12, while "" and, for an integer field, "3.5" give 0.
        bool ok = false;
        if (fields[i].real) {
            const double n = rawQString(st, column).trimmed().toDouble(&ok);
            r.*(fields[i].real) = ok ? n : 0.0;
        } else {
            const int n = rawQString(st, column).trimmed().toInt(&ok);
            r.*(fields[i].number) = ok ? n : 0;
        }
    }
}

// Used for mode 0 of the save methods: it touches only del_flag of the row with that id, so the
// other columns and the audit columns stay as they are.
const QString kReactivate = QStringLiteral("UPDATE %1 SET del_flag = '0' WHERE id = ?");

// Columns that files made before them lack: table, column, definition.
const char* const kLaterColumns[][3] = {
    {"JS_Resume", "tmp_dovra_id", "TEXT DEFAULT ''"},
    {"JS_Job_Seeker", "tmp_dovra_id", "TEXT DEFAULT ''"},
    {"JS_Work_Experience", "is_secrecy", "TEXT DEFAULT '0'"},
    {"JS_Work_Experience", "monthly_salary", "TEXT DEFAULT ''"},
    {"chat_history", "msg_id", "TEXT DEFAULT ''"},
    // Catalogues in the platform's order among their siblings.
    {"HR_Talent_Catalog", "sort_no", "INTEGER DEFAULT 0"},
    {"chat_history", "server_id", "TEXT DEFAULT ''"},
    // The recruiter's own place of residence, shown offline as well.
    {"HR_User_Info", "now_address", "TEXT DEFAULT ''"},
};

// Indexes on those columns, made once a file has them; and what a
// synchronisation leaves in the file for the next one (takeSyncMemo): any
// write to the pool entries or the resume rows, by this program or
// another, takes it away.
const char* const kLaterIndexes[] = {
    "CREATE INDEX IF NOT EXISTS idx_chat_message ON chat_history (from_id, msg_id)",
    "CREATE INDEX IF NOT EXISTS idx_chat_server_id ON chat_history (server_id)",
    "CREATE TABLE IF NOT EXISTS QK_Sync_Memo (owner_id TEXT NOT NULL, relations_tag BLOB NOT NULL)",
    "CREATE TABLE IF NOT EXISTS QK_Pool_Pending (kind TEXT NOT NULL, id TEXT NOT NULL, owner_id TEXT NOT NULL, "
    "op TEXT NOT NULL DEFAULT '', target TEXT NOT NULL DEFAULT '', change_time TEXT NOT NULL DEFAULT '', "
    "base TEXT NOT NULL DEFAULT '', base_name TEXT NOT NULL DEFAULT '', PRIMARY KEY (kind, id))",
    "CREATE TRIGGER IF NOT EXISTS qk_sync_memo_entry_added AFTER INSERT ON HR_Talent_Pool_Resume "
    "WHEN EXISTS (SELECT 1 FROM QK_Sync_Memo) BEGIN DELETE FROM QK_Sync_Memo; END",
    "CREATE TRIGGER IF NOT EXISTS qk_sync_memo_entry_changed AFTER UPDATE ON HR_Talent_Pool_Resume "
    "WHEN EXISTS (SELECT 1 FROM QK_Sync_Memo) BEGIN DELETE FROM QK_Sync_Memo; END",
    "CREATE TRIGGER IF NOT EXISTS qk_sync_memo_entry_removed AFTER DELETE ON HR_Talent_Pool_Resume "
    "WHEN EXISTS (SELECT 1 FROM QK_Sync_Memo) BEGIN DELETE FROM QK_Sync_Memo; END",
    "CREATE TRIGGER IF NOT EXISTS qk_sync_memo_resume_changed AFTER UPDATE OF id, last_modify_by ON JS_Resume "
    "WHEN EXISTS (SELECT 1 FROM QK_Sync_Memo) BEGIN DELETE FROM QK_Sync_Memo; END",
    "CREATE TRIGGER IF NOT EXISTS qk_sync_memo_resume_removed AFTER DELETE ON JS_Resume "
    "WHEN EXISTS (SELECT 1 FROM QK_Sync_Memo) BEGIN DELETE FROM QK_Sync_Memo; END",
};

} // namespace

// The columns are added first and the indexes and triggers afterwards, because an index such as
// the one on msg_id can only be made once its column exists.
bool localdb::addLaterColumns(QSqlDatabase& db)
{
    bool ok = true;
    // One query object serves both the listing and the ALTER TABLE, so a table's columns are read
    // to the end before the table is changed.
    QSqlQuery q(db);
    for (const auto& c : kLaterColumns) {
        const QString table = QString::fromLatin1(c[0]), column = QString::fromLatin1(c[1]);
        bool tableFound = false, columnFound = false;
        // For a table that does not exist SQLite gives no rows and no error, so tableFound stays
        // false and the table is passed over. An error here ends the whole run.
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            return false;
        // Column 1 of table_info is the column's name. The comparison minds the case of letters.
        while (q.next()) {
            tableFound = true;
            columnFound = columnFound || q.value(1).toString() == column;
        }
        // The statement stands before `&& ok`, so the remaining columns are still tried after one
        // has failed, and the failure is remembered.
        if (tableFound && !columnFound)
            ok = q.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, QLatin1String(c[2])))
                 && ok;
    }
    // All of these say IF NOT EXISTS, so running them on a file that has them already changes
    // nothing. Unlike the columns above, an index or trigger on a table that is not there counts
    // as a failure.
    for (const char* index : kLaterIndexes)
        ok = q.exec(QString::fromLatin1(index)) && ok;
    return ok;
}

// The statement of a part table's row as savePart writes it: the text its
// SqlReplaceRow gives, so that both ways share the connection's statement.
template <class Rec>
static QString partRowSql(const char* table, const std::vector<Field<Rec>>& fields)
{
    // The values set here are empty because just the column names matter for the statement's text;
    // writePartRow binds the real ones.
    SqlReplaceRow row(QString::fromLatin1(table));
    for (const Field<Rec>& f : fields)
        row.setValue(QString::fromLatin1(f.column), "");
    // These five names must come in this order, after the fields: writePartRow binds by position
    // and gives user, time, user, time and "0".
    for (const char* audit : {"last_modify_by", "last_modify_time", "create_by", "create_time", "del_flag"})
        row.setValue(QString::fromLatin1(audit), "");
    return row.toSql();
}

// The row written straight from the record's fields onto the statement
// (a synchronisation writes many); false when the statement failed.
template <class Rec>
static bool writePartRow(sqlite3_stmt* st, LocalDbOpt::Impl* d, const std::vector<Field<Rec>>& fields, const Rec& r)
{
    // Keeps the texts of the numbers alive until the statement has run: they are bound with
    // SQLITE_STATIC, which makes SQLite keep the pointer and take no copy.
    std::vector<QByteArray> numbers;
    numbers.reserve(fields.size());
    // Raised before each use, so the first value goes to parameter 1, where SQLite starts
    // counting.
    int at = 0;
    const auto bind = [&](const char* data, int size) { sqlite3_bind_text(st, ++at, data, size, SQLITE_STATIC); };
    for (const Field<Rec>& f : fields) {
        if (f.text) {
            // An empty std::string still has a data pointer, so an empty field is bound as '' and
            // not as NULL. The record outlives the step, so its own bytes can be bound.
            const std::string& v = r.*(f.text);
            bind(v.data(), int(v.size()));
            continue;
        }
        numbers.push_back(f.real ? QString::number(r.*(f.real), 'g', 15).toUtf8() : numText(r.*(f.number)).toUtf8());
        bind(numbers.back().constData(), numbers.back().size());
    }
    // Both stay in scope until after the step for the same reason as `numbers`. The time is taken
    // once, so a row written here has equal create and modify times.
    const QByteArray by = d->user.hrUserId.toUtf8();
    const QByteArray now = currentDateTimeString().toUtf8();
    for (const QByteArray* v : {&by, &now, &by, &now})
        bind(v->constData(), v->size());
    // The value of del_flag: a row that is written counts as live.
    bind("0", 1);
    // A REPLACE gives no rows, so SQLITE_DONE is the one result that means it was written.
    const int rc = sqlite3_step(st);
    // The statement is cached for the connection and must be left ready for the next row. Its
    // bindings are cleared as well, as they point into the record and into locals that end with
    // this call.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
}

// One row of a part table: mode 3 writes it with the audit columns, mode 0
// makes it live again, any other mode does nothing.
template <class Rec>
static bool savePart(LocalDbOpt* db, LocalDbOpt::Impl* d, const char* table, const std::vector<Field<Rec>>& fields,
                     const Rec& r, int mode)
{
    // Mode 0 needs nothing of the record but its id, and no user either.
    if (mode == 0)
        return db->execSql(kReactivate.arg(QString::fromLatin1(table)), {qk::toQString(r.id)});
    // Writing a row needs a user, since the user's id goes into the audit columns.
    if (mode != 3 || !d->hasUser)
        return false;
    // Each record type has its one table; its statement is made once.
    static const std::string madeFor = table;
    // There is one such static for each record type, filled by the first call for it. The
    // comparison with madeFor below keeps the text from being used for another table that shares
    // the record type.
    static const QString sql = partRowSql(table, fields);
    if (madeFor == table) {
        // Once the statement is there its result is final: a row that fails here is not tried
        // again by the slower way below.
        if (sqlite3_stmt* st = d->rawStatement(sql))
            return writePartRow(st, d, fields, r);
    }
    // Taken when the statement cannot be prepared on the SQLite handle. It sets the same columns
    // in the same order as partRowSql, this time with the values, and lets execSql run the row.
    SqlReplaceRow row(QString::fromLatin1(table));
    addFields(row, fields, r);
    row.setValue(QStringLiteral("last_modify_by"), d->user.hrUserId);
    row.setValue(QStringLiteral("last_modify_time"), currentDateTimeString());
    row.setValue(QStringLiteral("create_by"), d->user.hrUserId);
    row.setValue(QStringLiteral("create_time"), currentDateTimeString());
    row.setValue(QStringLiteral("del_flag"), QStringLiteral("0"));
    return db->execSql(row);
}

// This and the ten save methods after it differ only in table and field list. saveResumeParts
// calls them while saveResume or saveResumeBatch already holds the lock, so they rely on a thread
// being able to take the lock again.
bool LocalDbOpt::saveWorkExperience(const WorkExperienceRecord& r, int mode)
{
    Lock lock(d->mutex);
    return savePart(this, d.get(), "JS_Work_Experience", kWork, r, mode);
}
bool LocalDbOpt::saveCertificate(const CertificateRecord& r, int mode)
{
    Lock lock(d->mutex);
    return savePart(this, d.get(), "JS_Certificate", kCert, r, mode);
}
bool LocalDbOpt::saveEducationalExperience(const EducationalExperienceRecord& r, int mode)
{
    Lock lock(d->mutex);
    return savePart(this, d.get(), "JS_Educational_Experience", kEdu, r, mode);
}
bool LocalDbOpt::saveLanguageSkill(const LanguageSkillRecord& r, int mode)
{
    Lock lock(d->mutex);
    return savePart(this, d.get(), "JS_Language_Skill", kLang, r, mode);
}
bool LocalDbOpt::saveTrainExperience(const TrainExperienceRecord& r, int mode)
{
    Lock lock(d->mutex);
    return savePart(this, d.get(), "JS_Train_Experience", kTrain, r, mode);
}
bool LocalDbOpt::saveOther(const OtherRecord& r, int mode)
{
    Lock lock(d->mutex);
    return savePart(this, d.get(), "JS_Other", kOther, r, mode);
}
bool LocalDbOpt::saveProjectExperience(const ProjectExperienceRecord& r, int mode)
{
    Lock lock(d->mutex);
    return savePart(this, d.get(), "JS_Project_Experience", kProject, r, mode);
}
bool LocalDbOpt::saveSkill(const SkillRecord& r, int mode)
{
    Lock lock(d->mutex);
    return savePart(this, d.get(), "JS_Skill", kSkill, r, mode);
}
bool LocalDbOpt::saveExpectIndustry(const ExpectIndustryRecord& r, int mode)
{
    Lock lock(d->mutex);
    return savePart(this, d.get(), "JS_Expect_Industry", kExpInd, r, mode);
}
bool LocalDbOpt::saveExpectLocation(const ExpectLocationsRecord& r, int mode)
{
    Lock lock(d->mutex);
    return savePart(this, d.get(), "JS_Expect_Locations", kExpLoc, r, mode);
}
bool LocalDbOpt::saveExpectProfessional(const ExpectProfessionalRecord& r, int mode)
{
    Lock lock(d->mutex);
    return savePart(this, d.get(), "JS_Expect_Professional", kExpPro, r, mode);
}

// Works from the record alone and takes no lock, so the rows can be made ready before the store is
// needed. What depends on the user or on the code tables is added when the rows are written, by
// writeResumeBase, writeJobSeeker and writeResumeSimple.
PreparedResumeRows LocalDbOpt::prepareResumeRows(const ResumeRecord& r)
{
    PreparedResumeRows p;
    // The resume keeps its own times; its user columns (the data owner) come
    // when it is written.
    p.base.setValue(QStringLiteral("id"), r.id);
    // The link from the resume to its person. loadBases puts it back into jobSeekerVo.id, where
    // loadSeekers looks for it.
    p.base.setValue(QStringLiteral("js_id"), r.jobSeekerVo.id);
    // The list without its first entry, as `id` is set already; copied once and kept.
    static const std::vector<Field<R>> afterId(kResumeMain.begin() + 1, kResumeMain.end());
    addFields(p.base, afterId, r);
    p.base.setValue(QStringLiteral("last_modify_time"), r.lastModifyTime);
    p.base.setValue(QStringLiteral("create_time"), r.createTime);
    addFields(p.base, kResumeTail, r);
    p.base.setValue(QStringLiteral("del_flag"), QStringLiteral("0"));

    const JobSeekerRecord& js = r.jobSeekerVo;
    // The same columns in the same order as saveJobSeeker sets them; writeJobSeeker adds the audit
    // columns in both cases.
    addFields(p.seeker, kSeekerBefore, js);
    p.seeker.setValue(QStringLiteral("high"), heightText(js.high));
    addFields(p.seeker, kSeekerAfter, js);

    const QString bar = QStringLiteral("|");
    // The search row holds the texts as the user reads them (the record's
    // page-safe escapes decoded), so that what the user types matches them.
    const auto plain = [](const std::string& recordText) { return fromRecordTextToQString(recordText); };
    SqlReplaceRow& row = p.simple;
    row.setValue(QStringLiteral("id"), r.id);
    row.setValue(QStringLiteral("rsm_no"), plain(r.resumeNo));
    row.setValue(QStringLiteral("rsm_name"), plain(r.resumeName));
    // The pieces of the `desc` text are gathered in descHead, descKeyWord and descTail, because
    // names of codes belong between them and those are looked up only in writeResumeSimple.
    // descHead ends up as resume name|person's name|address.
    p.descHead = plain(r.resumeName) + bar + plain(js.name);
    row.setValue(QStringLiteral("has_comment"), r.netCommentVos.empty() ? "0" : "1");
    row.setValue(QStringLiteral("work_long"), r.workLong);
    // Goes into its own column just as the record has it. The copy in p.nowAddress is kept for
    // writeResumeSimple, which looks up the names for it; the expected industry, position and
    // places below are treated alike.
    row.setValue(QStringLiteral("now_address"), js.nowAddress);
    p.descHead += bar + plain(js.nowAddress);
    p.nowAddress = qk::toQString(js.nowAddress);
    // The age is worked out from the birthday as of this moment, so rows prepared earlier carry
    // the age of that time.
    row.setValue(QStringLiteral("age"), yearsSinceDate(qk::toQString(js.birthday)));
    row.setValue(QStringLiteral("collectDate"), r.collectDate);
    row.setValue(QStringLiteral("importDate"), r.importDate);
    row.setValue(QStringLiteral("expect_industry"), r.hopeIndustry);
    p.hopeIndustry = qk::toQString(r.hopeIndustry);
    row.setValue(QStringLiteral("expect_pos"), r.hopeProfessional);
    p.hopeProfessional = qk::toQString(r.hopeProfessional);
    row.setValue(QStringLiteral("expect_local"), r.workLocations);
    p.workLocations = qk::toQString(r.workLocations);
    row.setValue(QStringLiteral("key_word"), plain(r.keyWord));
    p.descKeyWord = plain(r.keyWord);
    // One text for all education entries, each closed by a semicolon: two entries "A" and "B" give
    // "A;B;", and no entries give an empty text.
    QString professional;
    for (const EducationalExperienceRecord& e : r.educationalExperiences)
        professional += qk::toQString(e.professional) + QLatin1Char(';');
    row.setValue(QStringLiteral("professional"), professional);
    // Education and school come from the one entry in educationalExperienceVo, not from the list
    // walked above, so that entry must be set before the rows are prepared.
    row.setValue(QStringLiteral("education"), r.educationalExperienceVo.education);
    p.education = qk::toQString(r.educationalExperienceVo.education);
    p.schoolName = qk::toQString(r.educationalExperienceVo.schoolName);
    QString position, industry;
    bool overseas = false;
    // Each job adds its kind and its value: kind 2 with "05" gives "2:05;". The number is filled
    // in first and the text last, so a percent mark inside the text is not taken for a
    // placeholder.
    for (const WorkExperienceRecord& w : r.workExperiences) {
        industry += QStringLiteral("%1:%2;").arg(w.industryKind).arg(qk::toQString(w.ofIndustry));
        position += QStringLiteral("%1:%2;").arg(w.positionKind).arg(qk::toQString(w.position));
        if (w.isOverseas == "1")
            overseas = true;
    }
    row.setValue(QStringLiteral("position"), position);
    row.setValue(QStringLiteral("industry"), industry);
    row.setValue(QStringLiteral("house_address"), js.householdRegistrationIn);
    row.setValue(QStringLiteral("gender"), js.gender);
    // The column holds "1" or "2", not "1" or "0". One job marked "1" is enough; education abroad
    // does not count here.
    row.setValue(QStringLiteral("isoversea"), overseas ? "1" : "2");
    // Taken from the single current job in workExperienceVo, which pickCurrentJob sets on loading;
    // the list itself is not consulted.
    row.setValue(QStringLiteral("lastcompanyname"), plain(r.workExperienceVo.companyName));
    p.descTail = plain(r.workExperienceVo.companyName) + bar + plain(r.selfEvaluation);
    row.setValue(QStringLiteral("expect_worknature"), r.workKind);
    row.setValue(QStringLiteral("expect_salary"), r.salaryExpectations);
    row.setValue(QStringLiteral("name"), plain(js.name));
    return p;
}

// Completes a person's row whose record columns are set already and runs it. The callers check
// that there is a user. Both user columns get hrUserId, whereas the resume's own row gets the data
// owner.
bool LocalDbOpt::writeJobSeeker(SqlReplaceRow& row)
{
    row.setValue(QStringLiteral("last_modify_by"), d->user.hrUserId);
    row.setValue(QStringLiteral("last_modify_time"), currentDateTimeString());
    row.setValue(QStringLiteral("create_by"), d->user.hrUserId);
    row.setValue(QStringLiteral("create_time"), currentDateTimeString());
    row.setValue(QStringLiteral("del_flag"), QStringLiteral("0"));
    return execSql(row);
}

bool LocalDbOpt::writeResumeBase(SqlReplaceRow& row)
{
    // Counted before the row is written and whatever becomes of it, so a failed write can raise
    // the count as well.
    d->notePoolWrite();
    // Only the user columns are added here: unlike the person and the parts, the resume keeps the
    // times that prepareResumeRows took from the record.
    row.setValue(QStringLiteral("last_modify_by"), d->user.dataOwnerId);
    row.setValue(QStringLiteral("create_by"), d->user.dataOwnerId);
    return execSql(row);
}

bool LocalDbOpt::writeResumeSimple(PreparedResumeRows& p)
{
    const QString bar = QStringLiteral("|");
    // Joins twelve pieces with bars: resume name, person's name, address, the names for the
    // address, industry, position and places, the key words, the names for education and school,
    // then the last company and the self-evaluation. An empty piece still leaves its bar. The
    // address appears both as stored and by name.
    const QString desc = p.descHead + bar + codeNames(3, p.nowAddress) + bar + codeNames(1, p.hopeIndustry) + bar
                         + codeNames(4, p.hopeProfessional) + bar + codeNames(3, p.workLocations) + bar + p.descKeyWord
                         + bar + codeNames(8, p.education) + bar + codeNames(2, p.schoolName) + bar + p.descTail;
    p.simple.setValue(QStringLiteral("desc"), desc);
    p.simple.setValue(QStringLiteral("del_flag"), QStringLiteral("0"));
    return execSql(p.simple);
}

bool LocalDbOpt::saveJobSeeker(const JobSeekerRecord& r, int mode)
{
    Lock lock(d->mutex);
    // Making a person live again needs no user, so this comes before the check for one.
    if (mode == 0)
        return execSql(kReactivate.arg(QStringLiteral("JS_Job_Seeker")), {qk::toQString(r.id)});
    if (mode != 3 || !d->hasUser)
        return false;
    SqlReplaceRow row(QStringLiteral("JS_Job_Seeker"));
    // The lists are placed around `high` exactly as in prepareResumeRows, so a person saved alone
    // gets the same row as one saved with a resume.
    addFields(row, kSeekerBefore, r);
    row.setValue(QStringLiteral("high"), heightText(r.high));
    addFields(row, kSeekerAfter, r);
    return writeJobSeeker(row);
}

bool LocalDbOpt::saveResumeBase(const ResumeRecord& r, int mode)
{
    Lock lock(d->mutex);
    // Noted here and not only in writeResumeBase, because mode 0 changes the row without passing
    // through that method.
    d->notePoolWrite();
    if (mode == 0)
        return execSql(kReactivate.arg(QStringLiteral("JS_Resume")), {qk::toQString(r.id)});
    if (mode != 3 || !d->hasUser)
        return false;
    // The person's row and the search row are made as well and dropped; only the base row is used.
    PreparedResumeRows p = prepareResumeRows(r);
    return writeResumeBase(p.base);
}

bool LocalDbOpt::saveResumeSimple(const ResumeRecord& r, int mode)
{
    Lock lock(d->mutex);
    if (mode == 0)
        return execSql(kReactivate.arg(QStringLiteral("JS_Resume_Simple")), {qk::toQString(r.id)});
    // Any mode other than 0 writes the row, and no user is needed: the search row has no user
    // columns.
    PreparedResumeRows p = prepareResumeRows(r);
    return writeResumeSimple(p);
}

// A table's position here is its bit in the masks of partTablesOf and clearParts, so both must
// walk this same array. A new part table has to be added, or its old rows would stay when a resume
// is saved again.
static const char* const kPartTables[] = {"JS_Educational_Experience",
                                          "JS_Project_Experience",
                                          "JS_Expect_Locations",
                                          "JS_Expect_Industry",
                                          "JS_Expect_Professional",
                                          "JS_Work_Experience",
                                          "JS_Language_Skill",
                                          "JS_Other",
                                          "JS_Train_Experience",
                                          "JS_Skill",
                                          "JS_Certificate"};

// Which part tables hold rows of a resume: bit i for kPartTables[i].
static qint64 partTablesOf(LocalDbOpt::Impl* d, const QString& resId)
{
    // Each table gives 0 or 1, shifted to its bit, and the bits are joined. A resume with rows
    // only in JS_Work_Experience (position 5) and JS_Skill (position 9) gives 32 + 512 = 544. The
    // text is built once.
    static const QString probe = [] {
        QStringList held;
        for (size_t i = 0; i < std::size(kPartTables); ++i)
            held << QStringLiteral("(EXISTS (SELECT 1 FROM %1 WHERE res_id = ?) << %2)")
                        .arg(QString::fromLatin1(kPartTables[i]))
                        .arg(i);
        return QStringLiteral("SELECT ") + held.join(QStringLiteral(" | "));
    }();
    qint64 tables = -1; // every table when the probe fails
    // Every EXISTS has its own placeholder, so the same id is bound once for each table.
    QVariantList ids;
    for (size_t i = 0; i < std::size(kPartTables); ++i)
        ids << resId;
    d->select(probe, ids, [&](QSqlQuery& q) { tables = q.value(0).toLongLong(); });
    return tables;
}

// The same for many resumes: one statement for all tables and all of them,
// the ids bound as one JSON array.
static QHash<QString, qint64> partTablesOf(LocalDbOpt::Impl* d, const QStringList& resIds)
{
    QHash<QString, qint64> held;
    // Each SELECT gives the resume's id and the number of its table. All of them use the one
    // parameter ?1, so a single value serves the whole statement.
    static const QString all = [] {
        QStringList parts;
        for (size_t i = 0; i < std::size(kPartTables); ++i)
            parts << QStringLiteral("SELECT res_id, %2 FROM %1 WHERE res_id IN (SELECT value FROM json_each(?1))")
                         .arg(QString::fromLatin1(kPartTables[i]))
                         .arg(i);
        return parts.join(QStringLiteral(" UNION ALL "));
    }();
    if (sqlite3_stmt* st = d->rawStatement(all)) {
        // One bound text for any number of ids, so the statement's text does not change with their
        // count. It must live until the stepping is over, as SQLite only keeps the pointer.
        const QByteArray ids = QJsonDocument(QJsonArray::fromStringList(resIds)).toJson(QJsonDocument::Compact);
        sqlite3_bind_text(st, 1, ids.constData(), ids.size(), SQLITE_STATIC);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // A resume with several rows in a table comes several times; setting the same bit
            // again changes nothing.
            held[QString::fromUtf8(id, sqlite3_column_bytes(st, 0))] |= qint64(1) << sqlite3_column_int(st, 1);
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        // Only a complete read may be used: a missing bit would make clearParts skip a table, and
        // old rows would stay beside the new ones. After an error the partial answer is dropped
        // and the tables are read one by one below.
        if (rc == SQLITE_DONE)
            return held;
        held.clear();
    }
    for (size_t i = 0; i < std::size(kPartTables); ++i) {
        const InList in(resIds);
        const bool read = d->select(QStringLiteral("SELECT DISTINCT res_id FROM %1 WHERE res_id IN (%2)")
                                        .arg(QString::fromLatin1(kPartTables[i]), in.marks),
                                    in.values, [&](QSqlQuery& q) { held[q.value(0).toString()] |= qint64(1) << i; });
        // -1 has all bits set, so every part table is cleared for these resumes. Nothing more can
        // be learned from the other tables, hence the break.
        if (!read) {
            for (const QString& id : resIds)
                held[id] = -1; // every table when the probe fails
            break;
        }
    }
    // Resumes without any part rows have no entry; writeResumeBatch takes that as 0.
    return held;
}

// Removes the part rows of a resume from the part tables named by `tables`
// (bits of partTablesOf; a resume saved for the first time has none, so
// that a save of many resumes runs no statement here); false when one of
// the deletions failed.
static bool clearParts(LocalDbOpt* db, const QString& resId, qint64 tables)
{
    bool ok = true;
    // A failed deletion does not stop the others. With a mask of 0 the loop runs no statement, and
    // with -1 it runs one for each table.
    for (size_t i = 0; i < std::size(kPartTables); ++i) {
        if (tables & (qint64(1) << i))
            ok = db->execSql(QStringLiteral("DELETE FROM %1 WHERE res_id = ?").arg(QString::fromLatin1(kPartTables[i])),
                             {resId})
                 && ok;
    }
    return ok;
}

bool LocalDbOpt::deleteResumeDetails(const QString& resId)
{
    // Only the rows of the part tables go; the resume's base row, its person and its search row
    // stay.
    Lock lock(d->mutex);
    clearParts(this, resId, partTablesOf(d.get(), resId));
    return true;
}

// A whole resume is written inside a savepoint: when any of its rows fails
// the resume is left exactly as it was before (no half-written resume).
bool LocalDbOpt::saveResume(const ResumeRecord& r, int mode)
{
    Lock lock(d->mutex);
    if (mode != 3 && mode != 0)
        return false;
    if (mode == 3 && !d->hasUser)
        return false;
    // Mode 3 replaces the parts, so it needs to know where old ones lie. Mode 0 only makes rows
    // live again and deletes nothing, so the probe is spared.
    const bool ok = saveResumeParts(r, mode, mode == 3 ? partTablesOf(d.get(), qk::toQString(r.id)) : 0);
    // Outside a transaction the save is committed here: the summaries and
    // the search's memory follow it now, as a commit makes them, so that
    // the next search waits for none of it.
    ThreadConn* c = d->conn();
    // Skipped inside a transaction, where nothing is committed yet, and while the search refresh
    // is deferred. The cache follows only after the summaries have been brought up to date.
    if (ok && c && c->transactionDepth == 0 && d->searchRefreshDeferred == 0 && d->refreshSearchData())
        d->searchCache.follow(d.get());
    return ok;
}

QVector<bool> LocalDbOpt::saveResumeBatch(const QVector<const ResumeRecord*>& records,
                                          const QVector<PreparedResumeRows*>& prepared)
{
    // One answer for each record, by position. All start as false, so an early return reports
    // whatever was not reached as not saved.
    QVector<bool> saved(records.size(), false);
    // A unique_lock and not a lock_guard, because the lock is given up between two slices.
    std::unique_lock<localdb::TurnLock> turn(d->mutex);
    if (!d->hasUser || records.isEmpty())
        return saved;
    ThreadConn* c = d->conn();
    // Inside a caller's transaction: each resume in its own savepoint.
    if (c && c->transactionDepth > 0) {
        // The transaction is the caller's, so it can be neither committed in slices nor rolled
        // back here. With no `enough` function the batch runs to its end under the lock, and a
        // failing resume undoes only its own savepoint.
        writeResumeBatch(records, prepared, true, 0, saved, nullptr);
        return saved;
    }
    // The whole batch first with no savepoint (one per resume costs about as
    // much as the rows themselves); only when a resume fails is the rest
    // written again, each resume in its savepoint, so that the failing one
    // alone is left out. When another thread waits for the store (a search
    // clicked meanwhile), what is written is committed and the store is
    // its for a turn: it waits for a slice of the batch, not all of it.
    const qint64 sliceNs = batchSliceSeam();
    // Started again for each slice, so the limit counts from the slice's beginning.
    QElapsedTimer slice;
    // While a run defers the search refresh, each slice brings the search
    // data up to its own rows before it commits, so that a search between
    // two slices finds nothing left to index on its own thread. Such a
    // slice is the whole batch unless a thread waits for the store: it is
    // then cut at once, after the resume being written, and the waiter
    // waits for the indexing of what was written when it came. Indexing
    // every few dozen resumes instead cost a third more (each pass has its
    // fixed statements and writes the full-text indexes a piece at a time).
    const bool indexEachSlice = d->searchRefreshDeferred > 0;
    // Asked after each resume. Normally a slice ends when its time is used up and a thread is
    // waiting; when slices are indexed, a waiting thread is enough. With nobody waiting the slice
    // just goes on.
    const auto othersWait = [&] {
        return (indexEachSlice || slice.nsecsElapsed() >= sliceNs) && d->mutex.waiting() > 0;
    };
    // Everything before this position is settled: committed, or marked as not saved.
    int from = 0;
    while (from < records.size()) {
        if (from > 0) {
            // Lets the waiting thread have its turn. It may write to the same resumes meanwhile,
            // which does no harm because writeResumeBatch reads again which part tables hold rows,
            // starting at `from`.
            turn.unlock();
            turn.lock();
        }
        slice.start();
        // Slices committed earlier keep their true; the rest is still false.
        if (!beginTransaction())
            return saved;
        // The position after the last resume written, or -1 when one failed and the whole
        // transaction has to go.
        const int next = writeResumeBatch(records, prepared, false, from, saved, othersWait);
        if (next >= 0) {
            qk::stepTrace("batch: slice written");
            // Done before the commit, so that the rows and what is derived from them become
            // visible together.
            if (indexEachSlice)
                d->refreshSearchData();
            qk::stepTrace("batch: slice indexed");
            const bool committed = commit();
            qk::stepTrace("batch: slice committed");
            // The marks were set while writing, before the commit was certain, so they are taken
            // back for this slice. The loop then goes on with the next one.
            if (!committed)
                std::fill(saved.begin() + from, saved.begin() + next, false);
            else if (indexEachSlice)
                d->searchCache.follow(d.get());
            qk::stepTrace("batch: cache followed");
            from = next;
            continue;
        }
        // Undoes only the current slice. Say 0 to 39 were committed and 60 fails: 40 to 60 are
        // undone and 40 to the end written again, each in its savepoint, so that 60 alone is
        // missing if the others succeed.
        rollback();
        // Resumes written before the failing one were already marked true and are gone with the
        // rollback.
        std::fill(saved.begin() + from, saved.end(), false);
        if (!beginTransaction())
            return saved;
        // No slices this time: the pass runs to the last record under the lock, which is why the
        // loop ends after it.
        writeResumeBatch(records, prepared, true, from, saved, nullptr);
        // Indexed too, or a search meanwhile would index it on its own.
        if (indexEachSlice)
            d->refreshSearchData();
        if (!commit())
            std::fill(saved.begin() + from, saved.end(), false);
        else if (indexEachSlice)
            d->searchCache.follow(d.get());
        break;
    }
    return saved;
}

// The reference lets the slice length be changed while the program runs. saveResumeBatch reads it
// once at its start, so a change counts from the next batch. It starts at 10,000,000 ns, which is
// 10 ms.
std::atomic<qint64>& LocalDbOpt::batchSliceSeam()
{
    static std::atomic<qint64> ns{10 * 1000 * 1000};
    return ns;
}

int LocalDbOpt::writeResumeBatch(const QVector<const ResumeRecord*>& records,
                                 const QVector<PreparedResumeRows*>& prepared, bool eachInSavepoint, int from,
                                 QVector<bool>& saved, const std::function<bool()>& enough)
{
    // Ids of all records, also of those before `from`, so that one index fits both lists.
    QStringList ids;
    for (const ResumeRecord* r : records)
        ids << qk::toQString(r->id);
    // Which part tables hold rows of each resume, read for a slice of them
    // at a time as the writing reaches it.
    QHash<QString, qint64> held;
    // The position up to which `held` has been read; starting at `from`, it makes the first round
    // read the first slice. With 600 records from 0 the reads come at 0, 256 and 512.
    int heldTo = from;
    // The batch's resumes share most of their code lists.
    QHash<QPair<int, QString>, QString> names;
    // The memo is a local of this call, so the pointer must not outlive it: Forget takes it back
    // on every way out, the early returns included.
    d->codeNamesMemo = &names;
    struct Forget
    {
        LocalDbOpt::Impl* d;
        ~Forget() { d->codeNamesMemo = nullptr; }
    } forget{d.get()};
    // A resume that comes twice finds its first copy's rows.
    QSet<QString> written;
    for (int i = from; i < records.size(); ++i) {
        if (i == heldTo) {
            const QHash<QString, qint64> part = partTablesOf(d.get(), ids.mid(i, 256));
            // Joined with what is known already, as an id may appear in two slices.
            for (auto it = part.begin(); it != part.end(); ++it)
                held[it.key()] |= it.value();
            heldTo = std::min(i + 256, int(records.size()));
        }
        // The mask in `held` was read before the first copy of a repeated resume was written and
        // may lack that copy's tables, so the store is asked again for it.
        const qint64 parts = written.contains(ids[i]) ? partTablesOf(d.get(), ids[i]) : held.value(ids[i], 0);
        written.insert(ids[i]);
        // `prepared` may be shorter than `records` or empty; for a null entry saveResumeParts
        // makes the rows itself.
        saved[i] = saveResumeParts(*records[i], 3, parts, i < prepared.size() ? prepared[i] : nullptr, eachInSavepoint);
        // Without savepoints a failure spoils what this transaction wrote.
        if (!saved[i] && !eachInSavepoint)
            return -1;
        // Asked only between resumes, so a slice never ends in the middle of one.
        if (enough && enough())
            return i + 1;
    }
    return records.size();
}

bool LocalDbOpt::saveResumeParts(const ResumeRecord& r, int mode, qint64 heldParts, PreparedResumeRows* prepared,
                                 bool inSavepoint)
{
    std::unique_ptr<PreparedResumeRows> own;
    // `own` keeps the rows alive for this call when the caller brought none. The writers add
    // columns to the prepared rows, so a caller's rows are changed as well.
    if (mode == 3 && !prepared) {
        own = std::make_unique<PreparedResumeRows>(prepareResumeRows(r));
        prepared = own.get();
    }
    // On the connection's own statements: a batch runs these for each resume.
    if (inSavepoint && !d->execRow(QStringLiteral("SAVEPOINT save_resume"), {}))
        return false;
    bool ok = true;
    // Must come before the parts are written: it deletes by resume id and would otherwise take the
    // new rows too. Without it, parts that the record no longer has would remain.
    if (mode == 3)
        ok = clearParts(this, qk::toQString(r.id), heldParts);
    // Mode 3 writes the rows made ready beforehand (the same either way).
    const bool base = prepared && d->hasUser ? writeResumeBase(prepared->base) : saveResumeBase(r, mode);
    ok = base && ok;
    ok = (prepared && d->hasUser ? writeJobSeeker(prepared->seeker) : saveJobSeeker(r.jobSeekerVo, mode)) && ok;
    // In these loops the call stands before `&& ok`, so every entry is tried even after a failure;
    // the result is judged once at the end.
    for (const auto& e : r.certificates)
        ok = saveCertificate(e, mode) && ok;
    for (const auto& e : r.educationalExperiences)
        ok = saveEducationalExperience(e, mode) && ok;
    for (const auto& e : r.languageSkills)
        ok = saveLanguageSkill(e, mode) && ok;
    for (const auto& e : r.trainExperiences)
        ok = saveTrainExperience(e, mode) && ok;
    for (const auto& e : r.others)
        ok = saveOther(e, mode) && ok;
    for (const auto& e : r.projectExperiences)
        ok = saveProjectExperience(e, mode) && ok;
    for (const auto& e : r.skills)
        ok = saveSkill(e, mode) && ok;
    for (const auto& e : r.workExperiences)
        ok = saveWorkExperience(e, mode) && ok;
    for (const auto& e : r.expectIndustrys)
        ok = saveExpectIndustry(e, mode) && ok;
    for (const auto& e : r.expectLocations)
        ok = saveExpectLocation(e, mode) && ok;
    for (const auto& e : r.expectProfessionals)
        ok = saveExpectProfessional(e, mode) && ok;
    // No search row is written for a resume whose own row failed, or the search would list a
    // resume that cannot be loaded.
    if (base)
        ok = (prepared ? writeResumeSimple(*prepared) : saveResumeSimple(r, mode)) && ok;
    // There is no savepoint to go back to here; undoing is the caller's task, as saveResumeBatch
    // does with its rollback.
    if (!inSavepoint)
        return ok && base;
    if (!ok) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so it has to be released
        // as well.
        d->execRow(QStringLiteral("ROLLBACK TO save_resume"), {});
        d->execRow(QStringLiteral("RELEASE save_resume"), {});
        return false;
    }
    // Outside a transaction this release is the commit, so it can fail and its result counts.
    return d->execRow(QStringLiteral("RELEASE save_resume"), {}) && base;
}

bool LocalDbOpt::saveResumes(const QVector<ResumeRecord>& records)
{
    Lock lock(d->mutex);
    // One transaction around all of them spares a commit for each resume. Each still has its own
    // savepoint in saveResume, so one that fails does not undo the others. The commit below is run
    // only if the transaction was begun here.
    const bool began = beginTransaction();
    for (const ResumeRecord& r : records)
        saveResume(r, 3);
    if (began)
        commit();
    return true;
}

// ---- loading ---------------------------------------------------------------------------------

namespace {

// Resumes loaded together, by id; each table is read once for all of them.
struct Batch
{
    Batch(const QStringList& resIds, const QVector<ResumeRecord*>& recs) : records(recs), found(recs.size(), false)
    {
        for (int i = 0; i < resIds.size(); ++i) {
            // An id that is asked for twice is read once and given to both records: "a", "b", "a"
            // makes ids a and b, with a at positions 0 and 2. Both lists must be of the same
            // length.
            QVector<int>& at = byId[resIds[i]];
            if (at.isEmpty())
                ids << resIds[i];
            at << i;
        }
    }
    QStringList ids;                   // each id once
    QHash<QString, QVector<int>> byId; // id -> positions in records
    QVector<ResumeRecord*> records;
    // Set by loadBases for the records whose JS_Resume row was read.
    QVector<bool> found;
};

// One part list of every resume of the batch, each in the order of its rows.
template <class Rec>
void loadLists(LocalDbOpt::Impl* d, const char* table, const std::vector<Field<Rec>>& fields,
               std::vector<Rec> ResumeRecord::*list, const Batch& batch)
{
    // Filling in two texts leaves "%3" in place, and selectByIds then puts the id marks there, as
    // arg replaces the lowest placeholder left. Ordering by rowid gives each list the order of its
    // rows in the table.
    const QString sql = QStringLiteral("SELECT res_id,%1 FROM %2 WHERE res_id IN (%3) ORDER BY rowid")
                            .arg(columnList(fields), QString::fromLatin1(table));
    d->selectByIds(sql, batch.ids, [&](QSqlQuery& q) {
        // Column 0 is the resume's id, so the fields start at 1. The entry is added to the end of
        // the list, behind anything the record already holds.
        Rec r;
        readFields(q, 1, fields, r);
        for (int i : batch.byId.value(q.value(0).toString()))
            (batch.records[i]->*list).push_back(r);
    });
}

// The ids of a batch a slice at a time, each slice padded with its last id
// to a power of two (so that few statements are prepared), as "?1, ?2, ..."
// and the UTF-8 values to bind.
template <class F>
void forIdSlices(const QStringList& ids, F&& fn)
{
    const int perStatement = 512;
    for (int from = 0; from < ids.size(); from += perStatement) {
        const QStringList slice = ids.mid(from, perStatement);
        // Five ids are padded to 8, and 600 ids become a slice of 512 and one of 88 padded to 128.
        // An id repeated inside IN (...) does not give its rows twice.
        int n = 1;
        while (n < slice.size())
            n *= 2;
        QStringList marks;
        std::vector<QByteArray> values;
        for (int i = 0; i < n; ++i) {
            // Numbered marks, so that a statement can use the list in several places and still
            // have it bound once, as loadAllLists does.
            marks << QStringLiteral("?%1").arg(i + 1);
            values.push_back(slice.at(std::min(i, int(slice.size()) - 1)).toUtf8());
        }
        fn(marks.join(QLatin1Char(',')), values);
    }
}

void bindAll(sqlite3_stmt* st, const std::vector<QByteArray>& values)
{
    // Bound without a copy: the values must stay until the statement has been stepped to its end,
    // so the callers do that inside the function they give to forIdSlices.
    for (size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(st, int(i) + 1, values[i].constData(), values[i].size(), SQLITE_STATIC);
}

// A part table read with the others in one statement.
struct ListPart
{
    const char* table;
    // Made by columnList from the same field list that `add` reads with.
    QString columns;
    // The number of columns, from which loadAllLists works out the padding.
    int count;
    std::function<void(sqlite3_stmt*, ResumeRecord&)> add; // the row's record, from column 3
};

template <class Rec>
ListPart listPart(const char* table, const std::vector<Field<Rec>>& fields, std::vector<Rec> ResumeRecord::*list)
{
    // The lambda holds the field list by reference, so the list must outlive the part; the lists
    // of this file last as long as the program.
    return {table, columnList(fields), int(fields.size()), [&fields, list](sqlite3_stmt* st, ResumeRecord& r) {
                Rec rec;
                readRawFields(st, 3, fields, rec);
                (r.*list).push_back(std::move(rec));
            }};
}

const std::vector<ListPart>& listParts()
{
    // A part's position here is the number its rows carry in the joined statement. It has nothing
    // to do with the bits of kPartTables, whose order is another one.
    static const std::vector<ListPart> parts = {
        listPart("JS_Certificate", kCert, &ResumeRecord::certificates),
        listPart("JS_Educational_Experience", kEdu, &ResumeRecord::educationalExperiences),
        listPart("JS_Language_Skill", kLang, &ResumeRecord::languageSkills),
        listPart("JS_Other", kOther, &ResumeRecord::others),
        listPart("JS_Project_Experience", kProject, &ResumeRecord::projectExperiences),
        listPart("JS_Skill", kSkill, &ResumeRecord::skills),
        listPart("JS_Train_Experience", kTrain, &ResumeRecord::trainExperiences),
        listPart("JS_Work_Experience", kWork, &ResumeRecord::workExperiences),
        listPart("JS_Expect_Industry", kExpInd, &ResumeRecord::expectIndustrys),
        listPart("JS_Expect_Locations", kExpLoc, &ResumeRecord::expectLocations),
        listPart("JS_Expect_Professional", kExpPro, &ResumeRecord::expectProfessionals),
    };
    return parts;
}

// Every part list of every resume of the batch in one statement, each list
// in the order of its rows; false when the statement cannot be made (a
// table of another layout), and nothing was read.
bool loadAllLists(LocalDbOpt::Impl* d, const Batch& batch)
{
    const std::vector<ListPart>& parts = listParts();
    // A UNION ALL needs the same number of columns in each SELECT, so narrower tables are filled
    // up with NULLs. JS_Work_Experience has 22 and is the widest; JS_Expect_Locations has 3 and
    // gets 19 more. The filling stands at the end, so the fields of each part start at column 3.
    int widest = 0;
    for (const ListPart& p : parts)
        widest = std::max(widest, p.count);
    bool ok = true;
    forIdSlices(batch.ids, [&](const QString& marks, const std::vector<QByteArray>& values) {
        // forIdSlices cannot be stopped from within, so later slices are passed over once a
        // statement could not be made.
        if (!ok)
            return;
        QStringList selects;
        for (size_t t = 0; t < parts.size(); ++t) {
            QString padding;
            for (int i = parts[t].count; i < widest; ++i)
                padding += QStringLiteral(",NULL");
            selects << QStringLiteral("SELECT %1,res_id,rowid,%2%3 FROM %4 WHERE res_id IN (%5)")
                           .arg(int(t))
                           .arg(parts[t].columns, padding, QString::fromLatin1(parts[t].table), marks);
        }
        // Sorted by part number and then by rowid, which gives each list the order that loadLists
        // would give. The text depends only on the padded number of ids, a power of two up to 512,
        // so there are at most ten different ones.
        sqlite3_stmt* st = d->rawStatement(selects.join(QStringLiteral(" UNION ALL "))
                                           + QStringLiteral(" ORDER BY 1, 3"));
        if (!st) {
            ok = false;
            return;
        }
        bindAll(st, values);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int t = sqlite3_column_int(st, 0);
            if (t < 0 || size_t(t) >= parts.size())
                continue;
            // The rows of several resumes come mixed; the id in column 1 tells which records get
            // this one.
            for (int i : batch.byId.value(rawQString(st, 1)))
                parts[size_t(t)].add(st, *batch.records[i]);
        }
        // Leaves the cached statement ready for its next use and ends its read of the file.
        sqlite3_reset(st);
    });
    return ok;
}

void loadBases(LocalDbOpt::Impl* d, Batch& batch)
{
    // Column 0 is the key and column 1 the person's id. With 30 main and 5 tail columns, the main
    // list starts at 2, the tail at 32 and the times at 37; the offsets below are computed from
    // the lists, so they follow when a list grows.
    const QString columns = QStringLiteral("id,js_id,%1,%2,%3")
                                .arg(columnList(kResumeMain), columnList(kResumeTail), columnList(kResumeTimes));
    // Hands a row to each record that asked for its id, and only once, so the first row read wins.
    const auto read = [&](const QString& id, const auto& fill) {
        for (int i : batch.byId.value(id)) {
            if (batch.found[i])
                continue;
            batch.found[i] = true;
            fill(*batch.records[i]);
        }
    };
    // Turns false when the statement cannot be prepared on the SQLite handle; later slices are
    // then skipped and the QtSql way below reads the ids.
    bool raw = true;
    forIdSlices(batch.ids, [&](const QString& marks, const std::vector<QByteArray>& values) {
        sqlite3_stmt* st = raw ? d->rawStatement(
                               QStringLiteral("SELECT %1 FROM JS_Resume WHERE id IN (%2)").arg(columns, marks))
                               : nullptr;
        if (!st) {
            raw = false;
            return;
        }
        bindAll(st, values);
        while (sqlite3_step(st) == SQLITE_ROW) {
            read(rawQString(st, 0), [&](ResumeRecord& record) {
                // loadSeekers finds the person by this id, so the bases have to be loaded first.
                record.jobSeekerVo.id = rawText(st, 1);
                readRawFields(st, 2, kResumeMain, record);
                readRawFields(st, 2 + int(kResumeMain.size()), kResumeTail, record);
                readRawFields(st, 2 + int(kResumeMain.size() + kResumeTail.size()), kResumeTimes, record);
            });
        }
        sqlite3_reset(st);
    });
    if (raw)
        return;
    // The second argument puts a "%1" back into the text, where selectByIds fills in the marks.
    // Records that were filled already are left alone by the check of `found`.
    d->selectByIds(QStringLiteral("SELECT %1 FROM JS_Resume WHERE id IN (%2)").arg(columns, QStringLiteral("%1")),
                   batch.ids, [&](QSqlQuery& q) {
                       read(q.value(0).toString(), [&](ResumeRecord& record) {
                           record.jobSeekerVo.id = textOf(q.value(1));
                           readFields(q, 2, kResumeMain, record);
                           readFields(q, 2 + int(kResumeMain.size()), kResumeTail, record);
                           readFields(q, 2 + int(kResumeMain.size() + kResumeTail.size()), kResumeTimes, record);
                       });
                   });
}

// The person of each record, by the id the record holds (found or not).
void loadSeekers(LocalDbOpt::Impl* d, const Batch& batch)
{
    // Grouped by the person's id and not by the resume's: two resumes of one person need one read
    // and both get the data.
    QHash<QString, QVector<int>> byId;
    QStringList ids;
    for (int i = 0; i < batch.records.size(); ++i) {
        const QString id = qk::toQString(batch.records[i]->jobSeekerVo.id);
        QVector<int>& at = byId[id];
        if (at.isEmpty())
            ids << id;
        at << i;
    }
    // `high` stands in column 1 ahead of the two lists, so kSeekerBefore starts at 2 and
    // kSeekerAfter, after its 5 columns, at 7.
    const QString columns = QStringLiteral("id,high,%1,%2").arg(columnList(kSeekerBefore), columnList(kSeekerAfter));
    // Plays the part that `found` has in loadBases, for the persons. A record whose person has no
    // row keeps what it holds.
    QVector<bool> read(batch.records.size(), false);
    const auto fill = [&](const QString& id, const auto& fn) {
        for (int i : byId.value(id)) {
            if (read[i])
                continue;
            read[i] = true;
            fn(batch.records[i]->jobSeekerVo);
        }
    };
    bool raw = true;
    forIdSlices(ids, [&](const QString& marks, const std::vector<QByteArray>& values) {
        sqlite3_stmt* st = raw ? d->rawStatement(
                               QStringLiteral("SELECT %1 FROM JS_Job_Seeker WHERE id IN (%2)").arg(columns, marks))
                               : nullptr;
        if (!st) {
            raw = false;
            return;
        }
        bindAll(st, values);
        while (sqlite3_step(st) == SQLITE_ROW) {
            fill(rawQString(st, 0), [&](JobSeekerRecord& js) {
                // The height is stored as text, and an empty one means that none was given; both
                // that and any other text that is no number give 0.0.
                bool ok = false;
                const double high = rawQString(st, 1).trimmed().toDouble(&ok);
                js.high = ok ? high : 0.0;
                readRawFields(st, 2, kSeekerBefore, js);
                readRawFields(st, 2 + int(kSeekerBefore.size()), kSeekerAfter, js);
            });
        }
        sqlite3_reset(st);
    });
    if (raw)
        return;
    // Same statement and same columns through QtSql, with the "%1" put back for selectByIds as in
    // loadBases.
    d->selectByIds(QStringLiteral("SELECT %1 FROM JS_Job_Seeker WHERE id IN (%2)").arg(columns, QStringLiteral("%1")),
                   ids, [&](QSqlQuery& q) {
                       fill(q.value(0).toString(), [&](JobSeekerRecord& js) {
                           js.high = toDouble(q.value(1));
                           readFields(q, 2, kSeekerBefore, js);
                           readFields(q, 2 + int(kSeekerBefore.size()), kSeekerAfter, js);
                       });
                   });
}

// The current job: the first entry with the greatest start date.
void pickCurrentJob(ResumeRecord& r)
{
    // The dates are compared as texts, which follows time as long as they are written year first:
    // "2019-03" comes after "2015-07". An entry without a start date is not chosen, and the strict
    // comparison keeps the earlier of two equal ones. The search begins from whatever
    // workExperienceVo already holds.
    for (const WorkExperienceRecord& w : r.workExperiences)
        if (w.startDate > r.workExperienceVo.startDate)
            r.workExperienceVo = w;
}

// The highest education: the entry with the greatest education code (the
// codes rank the degrees).
void pickHighestEducation(ResumeRecord& r)
{
    // Starting below 0 lets an entry whose code is no number, read as 0, be chosen when there is
    // nothing better. Codes "3", "5", "5" choose the first "5"; with no entries
    // educationalExperienceVo stays as it was.
    int best = -1;
    for (const EducationalExperienceRecord& e : r.educationalExperiences) {
        const int level = qk::toQString(e.education).toInt();
        if (level > best) {
            best = level;
            r.educationalExperienceVo = e;
        }
    }
}

void loadExpectationLists(LocalDbOpt::Impl* d, const Batch& batch)
{
    // Shared by the fallback of loadResumes and by loadExpectations, with one statement for each
    // table.
    loadLists(d, "JS_Expect_Industry", kExpInd, &ResumeRecord::expectIndustrys, batch);
    loadLists(d, "JS_Expect_Locations", kExpLoc, &ResumeRecord::expectLocations, batch);
    loadLists(d, "JS_Expect_Professional", kExpPro, &ResumeRecord::expectProfessionals, batch);
}

// A batch of one resume for the single loaders below.
template <class Rec>
void loadOneList(LocalDbOpt::Impl* d, const char* table, const std::vector<Field<Rec>>& fields,
                 std::vector<Rec> ResumeRecord::*list, const QString& resId, ResumeRecord& r)
{
    // The single loaders thus read a list exactly as a load of many resumes does when it reads the
    // tables one by one.
    loadLists(d, table, fields, list, Batch({resId}, {&r}));
}

} // namespace

QVector<bool> LocalDbOpt::Impl::loadResumes(const QStringList& resIds, const QVector<ResumeRecord*>& records)
{
    Batch batch(resIds, records);
    // The order matters: the bases bring the persons' ids that loadSeekers goes by.
    loadBases(this, batch);
    loadSeekers(this, batch);
    // The expectations are read back too, so that a loaded resume saved
    // again keeps them.
    if (!loadAllLists(this, batch)) {
        // One statement for each table when the joined one cannot be made. A part added to
        // listParts has to be added here too, or it would be missing from resumes loaded this way.
        loadLists(this, "JS_Certificate", kCert, &ResumeRecord::certificates, batch);
        loadLists(this, "JS_Educational_Experience", kEdu, &ResumeRecord::educationalExperiences, batch);
        loadLists(this, "JS_Language_Skill", kLang, &ResumeRecord::languageSkills, batch);
        loadLists(this, "JS_Other", kOther, &ResumeRecord::others, batch);
        loadLists(this, "JS_Project_Experience", kProject, &ResumeRecord::projectExperiences, batch);
        loadLists(this, "JS_Skill", kSkill, &ResumeRecord::skills, batch);
        loadLists(this, "JS_Train_Experience", kTrain, &ResumeRecord::trainExperiences, batch);
        loadLists(this, "JS_Work_Experience", kWork, &ResumeRecord::workExperiences, batch);
        loadExpectationLists(this, batch);
    }
    for (ResumeRecord* r : records) {
        // Only after all lists are filled, as both choose among their entries. Records without a
        // base row pass through here as well, since the lists go by the resume's id and not by
        // what was found.
        pickCurrentJob(*r);
        pickHighestEducation(*r);
    }
    return batch.found;
}

bool LocalDbOpt::loadResumeBase(const QString& resId, ResumeRecord& record)
{
    Lock lock(d->mutex);
    // Of the person only the id is filled in; loadJobSeeker reads the rest with it.
    Batch batch({resId}, {&record});
    loadBases(d.get(), batch);
    return batch.found.front();
}

bool LocalDbOpt::loadJobSeeker(ResumeRecord& record)
{
    Lock lock(d->mutex);
    // The resume id of the batch is left empty, because loadSeekers goes by the person's id that
    // the record already holds, usually from loadResumeBase.
    loadSeekers(d.get(), Batch({QString()}, {&record}));
    return true;
}

void LocalDbOpt::loadCertificates(const QString& resId, ResumeRecord& r)
{
    Lock lock(d->mutex);
    loadOneList(d.get(), "JS_Certificate", kCert, &ResumeRecord::certificates, resId, r);
}
void LocalDbOpt::loadEducationalExperiences(const QString& resId, ResumeRecord& r)
{
    Lock lock(d->mutex);
    loadOneList(d.get(), "JS_Educational_Experience", kEdu, &ResumeRecord::educationalExperiences, resId, r);
    // Needs the entries just read, and makes this loader give the same choice as a load of the
    // whole resume.
    pickHighestEducation(r);
}
void LocalDbOpt::loadLanguageSkills(const QString& resId, ResumeRecord& r)
{
    Lock lock(d->mutex);
    loadOneList(d.get(), "JS_Language_Skill", kLang, &ResumeRecord::languageSkills, resId, r);
}
void LocalDbOpt::loadOthers(const QString& resId, ResumeRecord& r)
{
    Lock lock(d->mutex);
    loadOneList(d.get(), "JS_Other", kOther, &ResumeRecord::others, resId, r);
}
void LocalDbOpt::loadProjectExperiences(const QString& resId, ResumeRecord& r)
{
    Lock lock(d->mutex);
    loadOneList(d.get(), "JS_Project_Experience", kProject, &ResumeRecord::projectExperiences, resId, r);
}
void LocalDbOpt::loadSkills(const QString& resId, ResumeRecord& r)
{
    Lock lock(d->mutex);
    loadOneList(d.get(), "JS_Skill", kSkill, &ResumeRecord::skills, resId, r);
}
void LocalDbOpt::loadTrainExperiences(const QString& resId, ResumeRecord& r)
{
    Lock lock(d->mutex);
    loadOneList(d.get(), "JS_Train_Experience", kTrain, &ResumeRecord::trainExperiences, resId, r);
}
void LocalDbOpt::loadWorkExperiences(const QString& resId, ResumeRecord& r)
{
    Lock lock(d->mutex);
    loadOneList(d.get(), "JS_Work_Experience", kWork, &ResumeRecord::workExperiences, resId, r);
    // As in loadResumes, the current job is chosen once the list is there.
    pickCurrentJob(r);
}
void LocalDbOpt::loadExpectations(const QString& resId, ResumeRecord& r)
{
    Lock lock(d->mutex);
    // Adds to the three expectation lists; they are loaded so that saving the resume again does
    // not lose them, as a save clears their tables first.
    loadExpectationLists(d.get(), Batch({resId}, {&r}));
}

bool LocalDbOpt::loadResume(const QString& resId, ResumeRecord& record)
{
    Lock lock(d->mutex);
    // A batch of one. False means that JS_Resume has no row with this id; the record may still
    // have been given parts or a person's data.
    return d->loadResumes({resId}, {&record}).front();
}
