#pragma once
// What every stand-in service handler needs: text between the SOAP runtime
// and Qt, answer objects and arrays allocated in the request's context, the
// current time, bound-value queries, paging, the request's logged-in user
// and owner checks, and the lookups of seed data that several services
// share. Answers live in the context of the request being served (`this`
// in an operation body) and go away with it.
//
//   int Service::getUserCredits(_ns1__getUserCredits* req, _ns1__getUserCreditsResponse& resp)
//   {
//       resp.return_ = doubleOrNull(this, scalar(QStringLiteral("SELECT credits FROM account "
//                                                               "WHERE hr_user_id = ?"),
//                                                {toQString(req ? req->hrId : nullptr)}));
//       return SOAP_OK;
//   }

#include <QByteArray>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "convert/QtText.h"
#include "standin/StandinRegistry.h"
#include "stdsoap2.h"

struct sqlite3_stmt;

namespace qk::standin {

using qk::toQString;

// ---- text and values in the context ------------------------------------

/// A request field as a value to bind: a missing field stays SQL NULL.
QVariant orNull(const char* utf8);

/// A copy of the text in the context.
char* dup(struct soap* soap, const QString& text);
/// A copy of a column's text; SQL NULL gives a missing field.
char* dupOrNull(struct soap* soap, const QVariant& value);

/// A position's category as one column: the key of the client's category
/// list, "<positionKind>:<position>" (the list's type code and code), or
/// the bare first part when the second is missing.
QVariant categoryColumn(const char* positionKind, const char* position);
/// The two parts of a category column, null when the column is null.
void splitCategory(struct soap* soap, const QVariant& column, char*& positionKind, char*& position);

// ---- code names (the client's code lists, tables of 02_codes.sql) ------

/// The name of a code of a list of the client's QK_Code ("2345" salaries,
/// "1012" education levels ...); "" when the code has none.
QString codeName(const QString& typeCode, const QString& code);
/// The codes of a list of QK_Code with their names, in code order.
QVector<QPair<QString, QString>> codeNames(const QString& typeCode);
/// The names of ";"-separated district codes, joined by ";"; a part that is
/// no known code stays as written.
QString districtNames(const QString& codes);
/// SQL that holds while the HR users of two columns are still chat friends:
/// a recruiter friendship lists positions only while the friendship lasts
/// (a removed or blocked friend is no friend).
inline QString liveFriendsSql(const QString& hrColumn, const QString& friendHrColumn)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM friend lf JOIN account lfa ON lfa.id = lf.account_id "
                          "JOIN account lfb ON lfb.id = lf.friend_account_id WHERE lfa.hr_user_id = %1 "
                          "AND lfb.hr_user_id = %2 AND lf.del_flag = '0')")
        .arg(hrColumn, friendHrColumn);
}
/// SQL naming a column of ";"-joined keys of the client's code lists
/// ("510110:1002": the list's type code and the code), for what matches
/// names (key words, a position's name): the keys' names joined by ";",
/// else the column as it stands.
inline QString keyNamesSql(const QString& column)
{
    return QStringLiteral("coalesce((SELECT group_concat(k.name, ';') FROM QK_Code k WHERE instr(';' || %1 || ';', "
                          "';' || k.type_code || ':' || k.code || ';') > 0), %1)")
        .arg(column);
}
/// Work years as the client names them: a number of years by the range of
/// the work-years list ("2343") it falls in, a list code by its name; ""
/// for an empty text.
QString workYearsName(const QString& years);

/// A value in the context (for the optional number and flag fields).
template <class T>
T* value(struct soap* soap, T v)
{
    T* p = static_cast<T*>(soap_malloc(soap, sizeof(T)));
    if (p)
        *p = v;
    return p;
}

/// A column's number; SQL NULL gives a missing field.
double* doubleOrNull(struct soap* soap, const QVariant& column);
int* intOrNull(struct soap* soap, const QVariant& column);

/// A column's bytes as a base64 field, made by the service's own factory
/// (soap_new_xsd__base64Binary of its namespace); no bytes give a missing
/// field.
template <class Binary>
Binary* bytesOrNull(struct soap* soap, const QVariant& column, Binary* (*make)(struct soap*, int))
{
    const QByteArray bytes = column.toByteArray();
    if (bytes.isEmpty())
        return nullptr;
    Binary* b = make(soap, -1);
    b->__ptr = static_cast<unsigned char*>(soap_malloc(soap, size_t(bytes.size())));
    if (!b->__ptr)
        return nullptr;
    b->__size = bytes.size();
    std::copy(bytes.constBegin(), bytes.constEnd(), reinterpret_cast<char*>(b->__ptr));
    return b;
}

/// An answer array in the context: sets *out and returns the count (null
/// and 0 when there are no items).
template <class T>
int fillArray(struct soap* soap, const std::vector<T*>& items, T*** out)
{
    *out = nullptr;
    if (items.empty())
        return 0;
    *out = static_cast<T**>(soap_malloc(soap, items.size() * sizeof(T*)));
    if (!*out)
        return 0;
    std::copy(items.begin(), items.end(), *out);
    return static_cast<int>(items.size());
}

/// "D" for a deleted row (del_flag "1"), "U" otherwise: the operation flag
/// that the pool services send with catalogues and relations.
char* opFlag(struct soap* soap, const QVariant& delFlag);
char* opFlag(struct soap* soap, const char* delFlag);

/// Local time as the platform writes it: "yyyy-MM-dd hh:mm:ss".
QString now();
/// For tests of another day: the time now() tells runs ahead of this
/// machine's clock by the whole seconds `file` holds (read again whenever
/// the file changes; none, or no file: this clock).
void setClockFile(const QString& file);
/// A new row id (a UUID without braces).
QString newId();

/// Ends the released and paused positions whose end date has passed by
/// now(): a deadline kept as a day's midnight at the end of that day, any
/// other at its moment. Runs at the first request of a platform day and
/// when the earliest deadline it saw last has come; otherwise it does
/// nothing. Call it outside a request.
void endPositionsPastTheirEndDate();

// ---- secrets (passwords and session tokens are stored only as hashes) ---

/// A fresh random salt or token: 2 * bytes hex digits from the system's
/// random source.
QString randomHex(int bytes = 16);
/// sha256(salt || secret), hex: how the stand-in keeps a password (with a
/// salt of its own per row) or a session token (high entropy, no salt).
QString saltedHash(const QString& salt, const QString& secret);
/// Compares two hashes in a time that does not tell how much matched.
bool sameHash(const QString& a, const QString& b);

// ---- queries (values are always bound, never spliced into the text) -----

/// Prepares and runs a statement; the query stands before its first row.
bool runQuery(QSqlQuery& query, const QString& sql, const QVariantList& values = {});

/// A statement run with the values bound, prepared once per text and kept
/// (lookups that a request makes once per resume would otherwise spend
/// most of their time preparing). Its rows are read forward only; it is
/// reset when it goes out of scope, so that no read stays open. A text
/// that an enclosing Statement is still reading gets a query of its own.
class Statement
{
public:
    explicit Statement(const QString& sql, const QVariantList& values = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Whether it ran.
    bool ok() const { return m_ok; }
    /// The query, before its first row.
    QSqlQuery& query() { return *m_query; }

private:
    QSqlQuery* m_query = nullptr;
    std::unique_ptr<QSqlQuery> m_own;
    bool m_ok = false;
};
/// A reading statement run straight on SQLite with the values bound,
/// prepared once per text and kept, for the lists and lookups of large
/// answers: the driver would build each row's fields and turn every text
/// into UTF-16 and back. Texts are read as the UTF-8 they are stored in.
/// Reset when it goes out of scope.
class Rows
{
public:
    explicit Rows(const QString& sql, const QVariantList& values = {});
    ~Rows();
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    /// Whether it prepared and its values were bound.
    bool ok() const { return m_statement != nullptr; }
    /// The next row; false after the last one or on an error (failed()).
    bool next();
    bool failed() const { return m_failed; }
    /// The column's text (as stored for a TEXT column); null for NULL.
    const char* text(int column) const;
    /// The column as the driver gives it (a null text for NULL).
    QVariant value(int column) const;
    int columns() const;
    /// SQLite's type of the column's value; read it before the text.
    int type(int column) const;
    /// The column's bytes as a blob (for a BLOB) or as text, and their size.
    const char* bytes(int column, int* size) const;

private:
    sqlite3_stmt* m_statement = nullptr;
    bool m_own = false;
    bool m_failed = false;
};

/// The current row of a Rows kept: each column's text and value.
class TextRow
{
public:
    TextRow() = default;
    explicit TextRow(const Rows& rows);
    const char* text(int column) const;
    QVariant value(int column) const;

private:
    std::vector<std::string> m_texts;
    std::vector<int> m_types; // SQLite's type of each column
};

/// A copy of a text in the context; null stays null.
char* dupText(struct soap* soap, const char* text);

/// First column of the first row; an invalid value when there is no row.
QVariant scalar(const QString& sql, const QVariantList& values = {});
/// Whether the query returns a row.
bool exists(const QString& sql, const QVariantList& values = {});
/// Rows changed by a statement; 0 when it fails.
int changed(const QString& sql, const QVariantList& values = {});

/// Begins steps that are kept or undone together (a savepoint: inside a
/// request, which has a transaction of its own, only the steps are undone).
/// False when they cannot begin; nothing is to be undone then.
bool beginSteps();
/// Keeps (keep) or undoes the steps; true when they were kept.
bool endSteps(bool keep);

/// Runs the steps (a callable returning bool) so that they are kept
/// together when they succeed, and undone together otherwise.
template <class Steps>
bool inTransaction(Steps steps)
{
    if (!beginSteps())
        return false;
    const bool ok = steps();
    return endSteps(ok) && ok;
}

/// One answer object per row (make: const QSqlQuery& -> T*).
template <class T, class Make>
std::vector<T*> rows(const QString& sql, const QVariantList& values, Make make)
{
    std::vector<T*> items;
    Statement s(sql, values);
    if (s.ok())
        while (s.query().next())
            items.push_back(make(s.query()));
    return items;
}

/// rows() straight into an answer array; returns the count.
template <class T, class Make>
int collect(struct soap* soap, const QString& sql, const QVariantList& values, T*** out, Make make)
{
    return fillArray(soap, rows<T>(sql, values, make), out);
}

// ---- paging --------------------------------------------------------------

/// The page a request asks for (first page of 10 when it asks for none;
/// at most 1000 rows).
struct Paging
{
    int pageNo = 1;
    int pageSize = 10;
    int offset() const { return (pageNo - 1) * pageSize; }
};

/// Reads pageNo/pageSize of any page object of the bindings.
template <class Page>
Paging pagingOf(const Page* page)
{
    Paging p;
    if (page && page->pageNo && *page->pageNo > 0)
        p.pageNo = *page->pageNo;
    if (page && page->pageSize && *page->pageSize > 0)
        p.pageSize = std::min(*page->pageSize, 1000);
    return p;
}

/// Writes the position and totals into a page object of the bindings.
template <class Page>
void setPaging(struct soap* soap, Page* page, const Paging& p, qint64 total)
{
    const qint64 pages = (total + p.pageSize - 1) / p.pageSize;
    page->pageNo = value(soap, p.pageNo);
    page->pageSize = value(soap, p.pageSize);
    page->totalCount = value(soap, static_cast<LONG64>(total));
    page->totalPages = value(soap, static_cast<LONG64>(pages));
    page->first = value(soap, p.offset() + 1);
    page->hasPre = value(soap, p.pageNo > 1);
    page->hasNext = value(soap, p.pageNo < pages);
    page->prePage = value(soap, p.pageNo > 1 ? p.pageNo - 1 : p.pageNo);
    page->nextPage = value(soap, p.pageNo < pages ? p.pageNo + 1 : p.pageNo);
    page->autoCount = value(soap, true);
}

/// The statement of a paged list: "SELECT <columns> FROM <from> ORDER BY
/// <order> LIMIT ? OFFSET ?", counted as "SELECT count(*) FROM <from>".
/// from holds the joins and the WHERE clause; values are its bound values.
struct PageSql
{
    QString columns;
    QString from;
    QString order;
    QVariantList values;
};

/// One page of rows into an answer array (count in *size); returns the
/// total number of rows.
template <class T, class Make>
qint64 readPage(struct soap* soap, const PageSql& sql, const Paging& paging, T*** out, int* size, Make make)
{
    const qint64 total = scalar(QStringLiteral("SELECT count(*) FROM ") + sql.from, sql.values).toLongLong();
    QVariantList values = sql.values;
    values << paging.pageSize << paging.offset();
    *size = collect<T>(
        soap, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT ? OFFSET ?").arg(sql.columns, sql.from, sql.order),
        values, out, make);
    return total;
}

/// Appends a condition on a text time column ("yyyy-MM-dd[ hh:mm:ss]"
/// compares as text) for an optional date range; returns the SQL.
QString dateRange(const QString& column, const QString& start, const QString& end, QVariantList& values);

// ---- the request's user and owner checks -------------------------------

/// The account name of the request's caller: the one its session proves
/// (its user-name header, when it has one, names the same account). Empty
/// for a caller without a live session; only operations open before login
/// are served then (see admitCaller in StandinRegistry.h).
QString requestUserName(const struct soap* soap);
/// The request's If-None-Match field as it came ("" when none).
QString requestIfNoneMatch(const struct soap* soap);
/// The request's A-IM field names "changes": the caller takes a list of
/// what changed since the tag it holds in place of the whole list.
bool requestTakesChanges(const struct soap* soap);
/// Opens a session for the account (a login) that the request's answer
/// hands to the client in its cookie; false when the server has none free.
/// A chat-only session (Sessions.h) serves a job seeker's logout alone.
/// It takes no other session's place until completeRequestSession, once
/// the login has filed all that goes with it.
bool issueRequestSession(struct soap* soap, const QString& accountName, bool chatOnly = false);
/// The login is whole: the account's (or the server's) sessions it
/// outnumbers end, as newer logins end them, once the request's writes are
/// kept (a login the disk does not keep ends none).
void completeRequestSession(struct soap* soap);
/// Ends the request's session when it is that account's (a logout);
/// returns the key of the session it ended (Sessions.h), empty when none.
QString endRequestSession(struct soap* soap, const QString& accountName);
/// Takes back the session this request issued (a login that could not
/// file what goes with it): it ends with what was filed under it, and the
/// answer hands out no cookie, neither the session's nor a device mark's.
void withdrawRequestSession(struct soap* soap);
/// The key of the session this request issued (a login); empty when none.
QString issuedSessionKey(const struct soap* soap);
/// Ends what was issued with the session of that key (its file identity
/// and chat credential), as the session ended: a logout or its own end
/// revokes the chat credential (the chat server ends what is open with
/// it); newer logins that took its place set it aside, which the chat
/// server names so.
void endIssuedWith(const QString& sessionKey, bool forNewerLogins = false);
/// endIssuedWith for every session that ended by itself since the last
/// call (idle, or given up for a full table): the server calls it now and
/// then, and every request does.
void settleLapsedSessions();
/// At the start: no session of an earlier run is live, nor anything it
/// issued.
void endEarlierRunsSessions();
/// Whether the request carries a live session of that account.
bool carriesSessionOf(const struct soap* soap, const QString& accountName);
/// The HR user id of the header's account; empty without a header or for
/// an unknown account.
QString requestHrId(const struct soap* soap);
/// Whether the request may act for that HR user: only a request whose
/// header names that user's account. Without the header, no (operations on
/// a user's data need it; those that touch nobody's data stay open).
bool mayActFor(const struct soap* soap, const QString& hrId);
/// The account id (account.id, which the chat and sharing services name
/// accId or accountId) of the header's account; empty without a header or
/// for an unknown account.
QString requestAccountId(const struct soap* soap);
/// mayActFor by account id.
bool mayActForAccount(const struct soap* soap, const QString& accountId);
/// Whether the request may act on the talent pool of that data owner: the
/// caller's own, or its data owner's (a group member works in its group
/// administrator's pool).
bool mayActForOwner(const struct soap* soap, const QString& ownerId);
/// Whether an HR user id that a request gives names another user than the
/// caller (an id left empty names no one).
bool namesAnotherUser(const struct soap* soap, const QString& hrId);
/// The answer for a request that names another user or another user's row.
int notYours(struct soap* soap);

/// Whether the live row (del_flag '0') of that id in a table belongs to the
/// owner. table and ownerColumn are names from the handler's own code, never
/// request text ("talent_catalog", "owner_id").
bool ownsRow(const char* table, const char* ownerColumn, const QString& id, const QString& owner);

// ---- the one resume rule --------------------------------------------------
//
// Every operation that takes a resume id follows it, whatever catalogue,
// position, push, favourite or share the resume is put in or read from:
// an HR user may attach or act on a live resume that is his own (or his
// data owner's, whose pool he works in), the platform's (no owner), one
// shared to him, or one that applied to a position of his company. He
// sees its contact details only when it is his own (or his data owner's)
// or when he exchanged it (bought it with resource points).

/// The rule's "may use" as an SQL condition on the resume alias, and the
/// values it binds for the HR user, in order.
QString resumeUseSql(const QString& alias = QStringLiteral("r"));
QVariantList resumeUseValues(const QString& hrId);
/// The rule's "sees the contacts" as an SQL condition on the resume alias,
/// and the values it binds for the HR user, in order.
QString resumeContactsSql(const QString& alias = QStringLiteral("r"));
QVariantList resumeContactsValues(const QString& hrId);
/// Keeps the rule's "may use" in the database (table file_rule, as
/// "resume_use": the condition on resume "r" and how often it binds the HR
/// id), where the file server reads it: a resume's files are read by
/// those who may read the resume.
bool publishFileRules();
/// The HR user's own new uploads (the file server's "temp/<name>", whose
/// uploader he is) that the resume's XML names become files of that
/// resume: its readers read them from now on. Anything else it names
/// stays as it was.
void claimUploadsFor(const QString& hrId, const QString& resumeId, const QString& xml);
/// The HR user's own new upload that the path names (a group's logo) is
/// shown to every login from now on.
void showUploadToAll(const QString& hrId, const QString& path);
/// A resume the keeper holds (in his favourites, or in the pool he works
/// in) that came by a friend's share, not one of his own or his data
/// owner's: its source for him is 好友分享 (code "5" of the resume
/// sources), in every list and statistic. A share to any recruiter who
/// works in the keeper's pool counts. As an SQL condition on the resume
/// alias and the values it binds for the keeper (an HR user, or a pool's
/// owner), in order.
QString cameByShareSql(const QString& alias = QStringLiteral("r"));
QVariantList cameByShareValues(const QString& keeperId);
bool cameByShare(const QString& keeperId, const QString& resumeId);
/// The resume source code of a friend's share.
inline const char* sharedResumeSource()
{
    return "5";
}
/// Whether the HR user may attach or act on the resume.
bool mayUseResume(const QString& hrId, const QString& resumeId);
/// Whether the HR user sees the resume's contact details.
bool seesResumeContacts(const QString& hrId, const QString& resumeId);
/// The answer for a request that names a resume outside the rule.
int notYourResume(struct soap* soap);
/// The cause a per-resume result gives for such a resume.
QString notYourResumeText();

namespace detail {
// Whether an answer class has a field of that name (the bindings' resume
// and person classes differ in the fields they carry).
#define QK_STANDIN_HAS_FIELD(field)                                                                                    \
    template <class T, class = void>                                                                                   \
    struct Has_##field : std::false_type                                                                               \
    {                                                                                                                  \
    };                                                                                                                 \
    template <class T>                                                                                                 \
    struct Has_##field<T, std::void_t<decltype(std::declval<T>().field)>> : std::true_type                             \
    {                                                                                                                  \
    };
QK_STANDIN_HAS_FIELD(email)
QK_STANDIN_HAS_FIELD(qq)
QK_STANDIN_HAS_FIELD(housePhone)
QK_STANDIN_HAS_FIELD(companyPhone)
QK_STANDIN_HAS_FIELD(certNo)
QK_STANDIN_HAS_FIELD(certKind)
QK_STANDIN_HAS_FIELD(address)
QK_STANDIN_HAS_FIELD(isShowContact)
QK_STANDIN_HAS_FIELD(isShareResume)
QK_STANDIN_HAS_FIELD(webFrom)
QK_STANDIN_HAS_FIELD(webResumeId)
QK_STANDIN_HAS_FIELD(resumeImages)
#undef QK_STANDIN_HAS_FIELD

} // namespace detail

/// Takes the contact details out of a resume answer (its own and its
/// person's: phones, e-mail, QQ, identity number and street address). The
/// kind of identity document stays only where the answer held a number of
/// it, so that it tells an identity number kept back from none.
template <class Vo>
void hideContacts(Vo* vo)
{
    vo->mobilePhone = nullptr;
    if constexpr (detail::Has_email<Vo>::value)
        vo->email = nullptr;
    if constexpr (detail::Has_qq<Vo>::value)
        vo->qq = nullptr;
    if constexpr (detail::Has_housePhone<Vo>::value)
        vo->housePhone = nullptr;
    if constexpr (detail::Has_companyPhone<Vo>::value)
        vo->companyPhone = nullptr;
    if (auto* js = vo->jobSeekerVo) {
        using Person = std::remove_pointer_t<decltype(js)>;
        js->mobilePhone = nullptr;
        js->email = nullptr;
        if constexpr (detail::Has_certNo<Person>::value && detail::Has_certKind<Person>::value) {
            if (!js->certNo || !*js->certNo)
                js->certKind = nullptr;
        }
        if constexpr (detail::Has_certNo<Person>::value)
            js->certNo = nullptr;
        if constexpr (detail::Has_address<Person>::value)
            js->address = nullptr;
    }
}

/// A resume answer as the viewer may see it (the resume rule): the contact
/// details only when the viewer sees them; the answer's flag, where it has
/// one, says which. Returns whether they stayed.
template <class Vo>
bool keepContactsFor(struct soap* soap, Vo* vo, const QString& viewer)
{
    const bool visible = vo && vo->id && seesResumeContacts(viewer, QString::fromUtf8(vo->id));
    if (!vo)
        return false;
    if (!visible)
        hideContacts(vo);
    if constexpr (detail::Has_isShowContact<Vo>::value)
        vo->isShowContact = soap_strdup(soap, visible ? "1" : "0");
    return visible;
}

/// The longest catalogue name (talent pool and favourites) the client lets
/// a user give; the platform stores none longer.
constexpr int kMaxCatalogNameLength = 30;

// ---- seed lookups shared by several services ---------------------------

/// Whether a live account has that HR user id.
bool isLiveHr(const QString& hrId);
/// HR user id of the live account of that name; empty when unknown.
QString hrIdOfAccount(const QString& accountName);
/// Company of an HR user's account; empty when none.
QString companyOfHr(const QString& hrId);
/// The company an id names: the take-office id or HR user id of a live
/// account (clients name their company either way), or a company id
/// itself; empty when it names none.
QString companyOfId(const QString& id);
/// HR user id of the live account with that account id, and the reverse;
/// empty when unknown.
QString hrIdOfAccountId(const QString& accountId);
QString accountIdOfHr(const QString& hrId);

/// Columns of talent_catalog, in this order: id, parent_id, name,
/// owner_id, last_modify_time, del_flag.
extern const char* const kCatalogColumns;

/// A catalogue row (kCatalogColumns first) as the service's
/// TalentCatalogVo, made by its own factory; the owner is also the last
/// modifier.
template <class Catalog>
Catalog* catalogueOf(struct soap* soap, const QSqlQuery& q, Catalog* (*make)(struct soap*, int))
{
    Catalog* c = make(soap, -1);
    c->id = dupOrNull(soap, q.value(0));
    c->fatherCatalogId = dupOrNull(soap, q.value(1));
    c->catalogName = dupOrNull(soap, q.value(2));
    c->hrId = dupOrNull(soap, q.value(3));
    c->lastModifyBy = c->hrId;
    c->lastModifyTime = dupOrNull(soap, q.value(4));
    c->opFlag = opFlag(soap, q.value(5));
    return c;
}

/// Columns of talent_pool_relation r, in this order: id, catalog_id,
/// resume_id, tp_id, ir_id, create_time, last_modify_by,
/// last_modify_by_name, last_modify_time, del_flag.
extern const char* const kRelationColumns;
/// Columns of resume, in this order: id, js_id, resume_name, name, gender,
/// birthday, mobile_phone, email, max_edu, max_school, work_long,
/// last_company, hope_professional, hope_industry, work_locations,
/// self_evaluation, source_from, vo_xml, create_time, last_modify_time.
extern const char* const kResumeColumns;

/// Columns of resume r as a resume answer reads them: kResumeColumns
/// without vo_xml. A query adds its own columns after them.
inline const char* resumeRowColumns()
{
    return "r.id, r.js_id, r.resume_name, r.name, r.gender, r.birthday, r.mobile_phone, r.email, r.max_edu, "
           "r.max_school, r.work_long, r.last_company, r.hope_professional, r.hope_industry, r.work_locations, "
           "r.self_evaluation, r.source_from, r.create_time, r.last_modify_time";
}
constexpr int kResumeRowColumnCount = 19;

/// The job seeker's gender as the platform's code ("1" male, "2" female)
/// where a resume row keeps it as a word, as the seed's rows do; codes and
/// anything else stay as they are.
template <class JobSeeker>
void codeGender(struct soap* soap, JobSeeker* js)
{
    if (!js || !js->gender)
        return;
    const QString g = QString::fromUtf8(js->gender);
    if (g == QStringLiteral("男"))
        js->gender = soap_strdup(soap, "1");
    else if (g == QStringLiteral("女"))
        js->gender = soap_strdup(soap, "2");
}

/// The fields that every resume answer carries, and its job seeker, from
/// a resume row that starts at column `at`: resumeRowColumns(), or
/// kResumeColumns with `timesAt` 18 (the two times after vo_xml).
template <class Vo, class JobSeeker, class Row>
Vo* fillResumeRow(struct soap* soap, Vo* vo, JobSeeker* js, const Row& q, int at = 0, int timesAt = 17)
{
    vo->id = dupOrNull(soap, q.value(at + 0));
    vo->jsId = js->id = dupOrNull(soap, q.value(at + 1));
    vo->resumeName = dupOrNull(soap, q.value(at + 2));
    js->name = dupOrNull(soap, q.value(at + 3));
    js->gender = dupOrNull(soap, q.value(at + 4));
    codeGender(soap, js);
    js->birthday = dupOrNull(soap, q.value(at + 5));
    vo->mobilePhone = js->mobilePhone = dupOrNull(soap, q.value(at + 6));
    js->email = dupOrNull(soap, q.value(at + 7));
    vo->maxEdu = dupOrNull(soap, q.value(at + 8));
    vo->workLong = dupOrNull(soap, q.value(at + 10));
    vo->hopeProfessional = dupOrNull(soap, q.value(at + 12));
    vo->hopeIndustry = dupOrNull(soap, q.value(at + 13));
    vo->workLocations = dupOrNull(soap, q.value(at + 14));
    vo->selfEvaluation = dupOrNull(soap, q.value(at + 15));
    vo->sourceFrom = dupOrNull(soap, q.value(at + 16));
    vo->createTime = dupOrNull(soap, q.value(at + timesAt));
    vo->lastModifyTime = dupOrNull(soap, q.value(at + timesAt + 1));
    vo->jobSeekerVo = js;
    return vo;
}

// The school of an education entry: its name as text, else its code.
template <class Education>
const char* schoolOf(const Education* e)
{
    if (!e)
        return nullptr;
    return e->schoolNameText && *e->schoolNameText ? e->schoolNameText : e->schoolName;
}

/// A resume answer's values of the resume columns id to source_from, in
/// the order of resumeRowColumns(), as an upsert of the row binds them.
/// The summaries a client does not send (school, last company, e-mail)
/// come from the highest education, the latest job and the person.
template <class Resume>
QVariantList resumeRowValues(const QVariant& id, const Resume* vo)
{
    const auto* js = vo->jobSeekerVo;
    const char* email = vo->email && *vo->email ? vo->email : js ? js->email : nullptr;
    const char* school = vo->maxSchool ? vo->maxSchool : schoolOf(vo->educationalExperienceVo);
    const char* company = vo->lastCompany        ? vo->lastCompany
                          : vo->workExperienceVo ? vo->workExperienceVo->companyName
                                                 : nullptr;
    return {id,
            orNull(vo->jsId),
            orNull(vo->resumeName),
            orNull(js ? js->name : nullptr),
            orNull(js ? js->gender : nullptr),
            orNull(js ? js->birthday : nullptr),
            orNull(vo->mobilePhone),
            orNull(email),
            orNull(vo->maxEdu),
            orNull(school),
            orNull(vo->workLong),
            orNull(company),
            orNull(vo->hopeProfessional),
            orNull(vo->hopeIndustry),
            orNull(vo->workLocations),
            orNull(vo->selfEvaluation),
            orNull(vo->sourceFrom)};
}

/// A resume in an owner's talent pool: the relation row and the resume row
/// (columns as above; the resume's photo and owner after them).
struct PoolEntry
{
    TextRow relation;
    TextRow resume;
};

/// The headline of a resume row into a generated resume and its job seeker:
/// the columns that `resume` and the other resume tables share
/// (resume_name, name, gender, birthday, mobile_phone, email, max_edu,
/// max_school, work_long, last_company, hope_professional, work_locations,
/// self_evaluation).
template <class Resume, class JobSeeker>
void fillResumeHeadline(struct soap* soap, const QSqlRecord& row, Resume* vo, JobSeeker* js)
{
    auto text = [soap, &row](const char* column) { return dupOrNull(soap, row.value(QLatin1String(column))); };
    vo->resumeName = text("resume_name");
    vo->mobilePhone = text("mobile_phone");
    vo->email = text("email");
    vo->maxEdu = text("max_edu");
    vo->maxSchool = text("max_school");
    vo->workLong = text("work_long");
    vo->lastCompany = text("last_company");
    vo->hopeProfessional = text("hope_professional");
    vo->workLocations = text("work_locations");
    vo->selfEvaluation = text("self_evaluation");
    js->name = text("name");
    js->gender = text("gender");
    codeGender(soap, js);
    js->birthday = text("birthday");
    js->mobilePhone = vo->mobilePhone;
    js->email = vo->email;
    vo->jobSeekerVo = js;
}

/// The summary a resume row keeps of the highest education (max_edu,
/// max_school) and the latest job (last_company), from a row that starts
/// with resumeRowColumns(), as the resume's single entry and one-entry list
/// of each; a summary that is not there adds nothing. The coded profile and
/// a stored whole resume take over where they are kept.
template <class Resume, class Education, class Work, class Row>
void addRowSummary(struct soap* soap, Resume* vo, const Row& q, Education* (*makeEducation)(struct soap*, int),
                   Work* (*makeWork)(struct soap*, int))
{
    auto given = [](const QVariant& v) { return !v.isNull() && !v.toString().trimmed().isEmpty(); };
    if (given(q.value(9))) {
        Education* edu = makeEducation(soap, -1);
        edu->id = dup(soap, toQString(vo->id) + QStringLiteral("-edu"));
        edu->resId = vo->id;
        edu->schoolName = dupOrNull(soap, q.value(9));
        edu->education = dupOrNull(soap, q.value(8));
        vo->educationalExperienceVo = edu;
        vo->__sizeeducationalExperiences = fillArray(soap, std::vector<Education*>{edu}, &vo->educationalExperiences);
    }
    if (given(q.value(11))) {
        Work* work = makeWork(soap, -1);
        work->id = dup(soap, toQString(vo->id) + QStringLiteral("-work"));
        work->resId = vo->id;
        work->companyName = dupOrNull(soap, q.value(11));
        vo->workExperienceVo = work;
        vo->__sizeworkExperiences = fillArray(soap, std::vector<Work*>{work}, &vo->workExperiences);
    }
}

/// The coded profile the seed keeps of a pool resume (resume_profile,
/// sql/50_talentpool.sql) added to a generated resume: the job seeker's
/// gender code and districts, the highest education and the last job, each
/// as the resume's single entry and as a one-entry list. A resume without
/// a profile is left as it is.
template <class Resume, class Education, class Work>
void addResumeProfile(struct soap* soap, Resume* vo, Education* (*makeEducation)(struct soap*, int),
                      Work* (*makeWork)(struct soap*, int))
{
    if (!vo || !vo->id)
        return;
    Rows q(QStringLiteral("SELECT gender_code, now_address, household, school, education, major, edu_start, "
                          "edu_end, company, department, work_start, work_end, position_kind, position "
                          "FROM resume_profile WHERE resume_id = ?"),
           {toQString(vo->id)});
    if (!q.ok() || !q.next())
        return;
    if (vo->jobSeekerVo) {
        vo->jobSeekerVo->gender = dupOrNull(soap, q.value(0));
        vo->jobSeekerVo->nowAddress = dupOrNull(soap, q.value(1));
        vo->jobSeekerVo->householdRegistrationIn = dupOrNull(soap, q.value(2));
    }
    Education* edu = makeEducation(soap, -1);
    edu->id = dup(soap, toQString(vo->id) + QStringLiteral("-edu"));
    edu->resId = vo->id;
    edu->schoolName = dupOrNull(soap, q.value(3));
    edu->education = dupOrNull(soap, q.value(4));
    edu->professional = dupOrNull(soap, q.value(5));
    edu->startDate = dupOrNull(soap, q.value(6));
    edu->endDate = dupOrNull(soap, q.value(7));
    vo->educationalExperienceVo = edu;
    vo->__sizeeducationalExperiences = fillArray(soap, std::vector<Education*>{edu}, &vo->educationalExperiences);
    if (q.value(8).isNull())
        return;
    Work* work = makeWork(soap, -1);
    work->id = dup(soap, toQString(vo->id) + QStringLiteral("-work"));
    work->resId = vo->id;
    work->companyName = dupOrNull(soap, q.value(8));
    work->department = dupOrNull(soap, q.value(9));
    work->startDate = dupOrNull(soap, q.value(10));
    work->endDate = dupOrNull(soap, q.value(11));
    work->positionKind = intOrNull(soap, q.value(12));
    work->position = dupOrNull(soap, q.value(13));
    vo->workExperienceVo = work;
    vo->__sizeworkExperiences = fillArray(soap, std::vector<Work*>{work}, &vo->workExperiences);
}

/// The owner's live relation of a resume (the latest) and the live
/// resume; false when either is missing.
bool poolEntryByResume(const QString& owner, const QString& resumeId, PoolEntry* out);
/// The owner's live relation of that id and its live resume; false when
/// either is missing.
bool poolEntryByRelation(const QString& owner, const QString& relationId, PoolEntry* out);

} // namespace qk::standin
