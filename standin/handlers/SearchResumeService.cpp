// Stand-in resume search service: searches of the platform's resume pool
// (resumes without an owner) with the conditions the client sends, one
// resume by id, saved searchers and search weights. Tables in
// sql/60_search.sql. Every condition value is bound; search text matches
// literally (LIKE wildcards escaped).

#include <QRegularExpression>
#include <QStringList>

#include "SearchResumeServiceServer.h"
#include "standin/HandlerSupport.h"
#include "standin/QueryText.h"
#include "standin/SearchCondition.h"
#include "standin/VoXml.h"
#include "standin/handlers/ResumeExchange.h"
#include "standin/handlers/ResumeDocument.h"

// Registers the service under two paths and answers its SOAP operations from SQL queries. An
// operation settles which user it acts for through actingHr or mayActFor, collects SQL text and
// bound values side by side, and passes the rows to small mappers such as resumeOf and searcherOf,
// which depend on the column order of their SELECT. The operations that turn stored XML back into
// objects share g_xml and call its startRequest() before the first row is mapped. A request for
// another user ends in a fault in the searches, but in a plain false in the operations that write.
QK_STANDIN_SERVICE(SearchResumeService::SearchResumeServiceSoap11BindingService,
                   SearchResumeService::serviceDescription,
                   "/hr/services/SearchResumeService.SearchResumeServiceHttpSoap11Endpoint/")
QK_STANDIN_SERVICE(SearchResumeService::SearchResumeServiceSoap11BindingService,
                   SearchResumeService::serviceDescription, "/hr/services/SearchResumeService")

namespace SearchResumeService {

using namespace qk::standin;
using Service = SearchResumeServiceSoap11BindingService;

namespace {

// One store for all operations of this service. Objects read through it belong to its own context
// and not to the request's soap, so they have to stay alive until the answer that points to them
// is written.
XmlStore g_xml(serviceDescription);

// Absent fields arrive here as null pointers and the callers only test the result with isEmpty().
// Because of the trimming, a field holding nothing but blanks counts as not given.
QString text(const char* s)
{
    return toQString(s).trimmed();
}

// Ends in WHERE, so at least one condition has to follow; poolOf or the del_flag test provides it.
// The LEFT JOIN keeps resumes without an index row, whose x columns are then null.
const QString kSearchFrom = QStringLiteral("resume r LEFT JOIN resume_search_index x ON x.resume_id = r.id WHERE ");

/// The resumes a search looks at: the platform's pool (resumes without an
/// owner). An HR user's own resumes are searched in its talent pool.
void poolOf(Where& w)
{
    w.add(QStringLiteral("r.del_flag = '0'"));
    w.add(QStringLiteral("r.owner_id IS NULL"));
}

// Called even when the request carries no condition, so c may be null; the search then covers the
// whole pool.
void conditionOf(Where& w, const ns10__SearcherConditionVo* c)
{
    searchConditionOf(w, c, QStringLiteral("r.create_time"));
}

/// Sort order from the condition's names; anything else sorts by the
/// last update, newest first.
QString orderOf(const ns10__SearcherConditionVo* c)
{
    // A column name cannot be bound as a value, so the client's word is only compared with known
    // names and the SQL text comes from the fixed strings below.
    const QString by = c ? text(c->orderBy) : QString();
    QString column = QStringLiteral("r.last_modify_time");
    // The cast for "education" makes the codes compare as numbers; as text, "10" would sort before
    // "9".
    if (by == QLatin1String("workLong"))
        column = kWorkYears;
    else if (by == QLatin1String("createTime"))
        column = QStringLiteral("r.create_time");
    else if (by == QLatin1String("education"))
        column = QStringLiteral("CAST(x.education_code AS INTEGER)");
    // Only "asc", in upper or lower case, sorts upwards; a missing condition, an empty order or
    // another word gives descending.
    const bool ascending = c && text(c->order).compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0;
    // The id settles ties. Without it, rows with the same time or education could change places
    // between two page requests, so that one resume shows up twice and another not at all.
    return column + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")) + QStringLiteral(", r.id");
}

// The resume id has to stay the first column, since getResumeVoById binds q.value(0) as the resume
// id in its comment queries. owner_id is added at the end so that the positions of the shared
// columns do not move.
const QString kResumeColumns = QLatin1String(resumeRowColumns()) + QStringLiteral(", r.owner_id");

/// A resume as a search answers it, with the highest education and the
/// latest job of the whole resume when one is kept (`whole`: every part);
/// the contact data only for the viewer's own resumes and those it
/// exchanged.
ns6__HrResumeVo* resumeOf(struct soap* soap, const QSqlQuery& q, const QString& viewer, bool whole = false)
{
    // Set by resumeDocument, which decides whether this viewer sees the contact data;
    // isShowContact below only passes that decision on to the client.
    bool visible = false;
    auto* vo = resumeDocument(soap, g_xml, q, viewer, &soap_new_ns6__HrResumeVo, &soap_new_ns10__JobSeekerVo,
                              &soap_new_ns10__EducationalExperienceVo, &soap_new_ns10__WorkExperienceVo, whole,
                              &visible);
    // Both fields point to the same string, so changing its characters through one changes the
    // other; assign a new string instead.
    vo->accountId = vo->jsId;
    vo->isShowContact = dup(soap, visible ? QStringLiteral("1") : QStringLiteral("0"));
    return vo;
}

/// The HR user a request acts for: the given id, else the header's user.
/// Empty when the request names someone else than its header.
QString actingHr(const struct soap* soap, const char* given, bool* refused)
{
    // An id given in the request wins over the header's, but is then checked against it with
    // mayActFor.
    QString hr = text(given);
    if (hr.isEmpty())
        hr = requestHrId(soap);
    *refused = !hr.isEmpty() && !mayActFor(soap, hr);
    // An empty result has two meanings: refused, or no user named at all. Callers must therefore
    // look at the refused flag first; with the flag false and no id, the searches go on without a
    // viewer.
    return *refused ? QString() : hr;
}

/// One page of a search into a new page object; returns the total.
ns10__HrPageVo* searchPage(struct soap* soap, const ns10__SearcherConditionVo* condition, const ns10__HrPageVo* asked,
                           const QString& hrId, qint64* total)
{
    Where w;
    poolOf(w);
    // The conditions add their placeholders and their values in the same step, which keeps
    // w.values in the order of the question marks in w.sql().
    conditionOf(w, condition);
    const Paging p = pagingOrAll(asked);
    auto* page = soap_new_ns10__HrPageVo(soap);
    *total = readPage<ns6__HrResumeVo>(soap, {kResumeColumns, kSearchFrom + w.sql(), orderOf(condition), w.values}, p,
                                       &page->resumeVos, &page->__sizeresumeVos,
                                       [soap, hrId](const QSqlQuery& q) { return resumeOf(soap, q, hrId); });
    // searchSystemResume dereferences pageNo, pageSize and totalPages of the returned page, so the
    // paging has to be filled in before the page leaves this function, even when no row was found.
    setPaging(soap, page, p, *total);
    return page;
}

// The numbers are easy to swap, as nearly all are int: rows is the count on this page, pages the
// number of pages, total the matches over all pages. With 45 matches and a page size of 20, page 3
// has rows 5, pages 3 and total 45.
ns10__WebPageVo* webPage(struct soap* soap, int pageNo, int pageSize, int rows, int pages, qint64 total)
{
    auto* w = soap_new_ns10__WebPageVo(soap);
    w->currentPage = value(soap, pageNo);
    w->currentRecordNum = value(soap, rows);
    w->pageCount = value(soap, pages);
    w->pageSize = value(soap, pageSize);
    w->removeNum = value(soap, 0);
    w->totalCount = value(soap, static_cast<int>(total));
    return w;
}

// Reads by position, in the order of the resume_comment SELECT in getResumeVoById; a column added
// or moved there has to be followed here.
ns13__CommentResumeVo* commentOf(struct soap* soap, const QSqlQuery& q)
{
    auto* c = soap_new_ns13__CommentResumeVo(soap);
    c->id = dupOrNull(soap, q.value(0));
    c->hrId = dupOrNull(soap, q.value(1));
    c->resId = dupOrNull(soap, q.value(2));
    c->author = dupOrNull(soap, q.value(3));
    c->commentTime = dupOrNull(soap, q.value(4));
    c->content = dupOrNull(soap, q.value(5));
    c->score = intOrNull(soap, q.value(6));
    return c;
}

// Tied in the same way to the net_comment SELECT. The order differs from commentOf: here the
// column comment is at 3, the time at 4 and content at 5.
ns13__NetCommentVo* netCommentOf(struct soap* soap, const QSqlQuery& q)
{
    auto* c = soap_new_ns13__NetCommentVo(soap);
    c->id = dupOrNull(soap, q.value(0));
    c->sresId = dupOrNull(soap, q.value(1));
    c->author = dupOrNull(soap, q.value(2));
    c->comment = dupOrNull(soap, q.value(3));
    c->commentTime = dupOrNull(soap, q.value(4));
    c->content = dupOrNull(soap, q.value(5));
    c->isTruth = dupOrNull(soap, q.value(6));
    c->visibleFlag = dupOrNull(soap, q.value(7));
    return c;
}

// Expects the columns of kSearcherColumns. The condition's XML sits at 3, between the name and the
// creation time, and is handled last.
ns10__SearcherVo* searcherOf(struct soap* soap, const QSqlQuery& q)
{
    auto* s = soap_new_ns10__SearcherVo(soap);
    s->id = dupOrNull(soap, q.value(0));
    s->hrId = dupOrNull(soap, q.value(1));
    s->searcherName = dupOrNull(soap, q.value(2));
    s->createTime = dupOrNull(soap, q.value(4));
    // Allocated in the store's context and not in the request's, unlike the searcher that will
    // point to it.
    auto* c = soap_new_ns10__SearcherConditionVo(g_xml.context());
    // If the stored text cannot be read as a condition, the searcher is still returned with its
    // id, name and time, just without the condition.
    if (g_xml.read(q.value(3).toString(), c))
        s->searcherConditionVo = c;
    return s;
}

// searcherOf reads these by position and getBySearcherId takes the owner from position 1, so the
// order is part of the contract.
const QString kSearcherColumns = QStringLiteral("id, hr_id, name, condition_xml, create_time");

} // namespace

// ---- searches -------------------------------------------------------------

int Service::searchSystemResume(_ns1__searchSystemResume* req, _ns1__searchSystemResumeResponse& resp)
{
    // Has to come before searchPage, whose row mapper reads stored resumes through g_xml.
    g_xml.startRequest();
    const ns10__SearcherConditionVo* c = req ? req->condition : nullptr;
    bool refused = false;
    const QString hrId = actingHr(this, c ? c->hrId : nullptr, &refused);
    if (refused)
        return soap_senderfault("The search names another user", nullptr);
    qint64 total = 0;
    // hrId does not narrow the search; it only decides for which rows the contact data is shown,
    // and may be empty.
    ns10__HrPageVo* page = searchPage(this, c, req ? req->page : nullptr, hrId, &total);
    // The platform's own pool, and the outside sites the condition names:
    // the stand-in has no resumes of theirs, only their empty pages.
    page->localVo = webPage(this, *page->pageNo, *page->pageSize, page->__sizeresumeVos,
                            static_cast<int>(*page->totalPages), total);
    // Codes other than 1, 2 and 3 are ignored, and a repeated code just sets its field again. A
    // condition naming 1 and 3 gets two empty site pages, while the field for 2 is not set.
    for (const QString& site : codes(c ? c->type : nullptr)) {
        ns10__WebPageVo* empty = webPage(this, 1, *page->pageSize, 0, 0, 0);
        if (site == QLatin1String("1"))
            page->cjolVo = empty;
        else if (site == QLatin1String("2"))
            page->zhaopinVo = empty;
        else if (site == QLatin1String("3"))
            page->wyJobVo = empty;
    }
    resp.return_ = page;
    return SOAP_OK;
}

// The same search, conditions and paging as searchSystemResume, answered without the per-site
// pages.
int Service::searchHunterResume(_ns1__searchHunterResume* req, _ns1__searchHunterResumeResponse& resp)
{
    g_xml.startRequest();
    const ns10__SearcherConditionVo* c = req ? req->condition : nullptr;
    bool refused = false;
    const QString hrId = actingHr(this, c ? c->hrId : nullptr, &refused);
    if (refused)
        return soap_senderfault("The search names another user", nullptr);
    qint64 total = 0;
    resp.return_ = searchPage(this, c, req ? req->page : nullptr, hrId, &total);
    return SOAP_OK;
}

// New resumes: those matching the condition that came in during the last
// week, or since the condition's own collection or import date.
int Service::countNewSystemResume(_ns1__countNewSystemResume* req, _ns1__countNewSystemResumeResponse& resp)
{
    const ns10__SearcherConditionVo* c = req ? req->condition : nullptr;
    bool refused = false;
    const QString hrId = actingHr(this, c ? c->hrId : nullptr, &refused);
    if (refused)
        return soap_senderfault("The count names another user", nullptr);
    Where w;
    poolOf(w);
    conditionOf(w, c);
    // The default week applies only when both dates are blank; with either one given, conditionOf
    // alone sets the limits. The comparison is between texts, so create_time has to be kept in
    // local time in the form that SQLite's datetime() returns.
    if (!c || (text(c->collectStartDate).isEmpty() && text(c->importDate).isEmpty()))
        w.add(QStringLiteral("r.create_time >= datetime('now', 'localtime', '-7 day')"));
    resp.return_ = value(this,
                         scalar(QStringLiteral("SELECT count(*) FROM ") + kSearchFrom + w.sql(), w.values).toInt());
    return SOAP_OK;
}

// One resume with the viewer's own comments and the comments from the net;
// another owner's private resume is not handed out.
int Service::getResumeVoById(_ns1__getResumeVoById* req, _ns1__getResumeVoByIdResponse& resp)
{
    g_xml.startRequest();
    bool refused = false;
    const QString hrId = actingHr(this, req ? req->hrId : nullptr, &refused);
    if (refused)
        return soap_senderfault("The request names another user", nullptr);
    // A resume the resume rule lets the viewer use.
    Where w;
    // poolOf is not used here, because a viewer may also open resumes that have an owner. Without
    // a viewer the lookup falls back to ownerless ones.
    w.add(QStringLiteral("r.del_flag = '0'"));
    if (hrId.isEmpty())
        w.add(QStringLiteral("r.owner_id IS NULL"));
    else
        w.add(resumeUseSql(), resumeUseValues(hrId));
    w.add(QStringLiteral("r.id = ?"), {text(req ? req->resId : nullptr)});
    QSqlQuery q(database());
    // A failed query, an unknown id and a resume the viewer may not use all give the same answer,
    // null without a fault, so the client cannot tell them apart.
    if (!runQuery(q, QStringLiteral("SELECT ") + kResumeColumns + QStringLiteral(" FROM ") + kSearchFrom + w.sql(),
                  w.values)
        || !q.next()) {
        resp.return_ = nullptr;
        return SOAP_OK;
    }
    // Asks for every part of the resume, where the search rows carry only the summary.
    ns6__HrResumeVo* vo = resumeOf(this, q, hrId, true);
    // For its receiver a friend's resume came by the share, as his pool
    // and favourites count it.
    if (vo->id && cameByShare(hrId, toQString(vo->id)))
        vo->sourceFrom = soap_strdup(this, sharedResumeSource());
    // collect fills the array and returns its length, and the two must be stored together. q still
    // stands on the resume's row here, so q.value(0) is the resume id. These comments come newest
    // first, those from the net oldest first.
    vo->__sizecommentResumeVos = collect<ns13__CommentResumeVo>(
        this,
        QStringLiteral("SELECT id, hr_id, resume_id, author, comment_time, content, score FROM resume_comment "
                       "WHERE resume_id = ? AND hr_id = ? AND del_flag = '0' ORDER BY comment_time DESC, id"),
        {q.value(0), hrId}, &vo->commentResumeVos, [this](const QSqlQuery& r) { return commentOf(this, r); });
    vo->__sizenetCommentVos = collect<ns13__NetCommentVo>(
        this,
        QStringLiteral("SELECT id, sres_id, author, comment, comment_time, content, is_truth, visible_flag "
                       "FROM net_comment WHERE sres_id = ? ORDER BY comment_time, id"),
        {q.value(0)}, &vo->netCommentVos, [this](const QSqlQuery& r) { return netCommentOf(this, r); });
    resp.return_ = vo;
    return SOAP_OK;
}

// ---- saved searchers ------------------------------------------------------

int Service::saveOrUpdateSearcher(_ns1__saveOrUpdateSearcher* req, _ns1__saveOrUpdateSearcherResponse& resp)
{
    // Set before the checks, so that each early return answers false rather than a fault.
    resp.return_ = value(this, false);
    const ns10__SearcherVo* s = req ? req->searcherVo : nullptr;
    const QString hrId = text(s ? s->hrId : nullptr);
    if (!s || hrId.isEmpty() || !mayActFor(this, hrId) || !isLiveHr(hrId))
        return SOAP_OK;
    // A searcher sent without a condition binds a null text. On an update this clears the
    // condition stored before; it does not keep it.
    const QVariant condition = s->searcherConditionVo ? QVariant(g_xml.write(*s->searcherConditionVo, "condition"))
                                                      : QVariant(QVariant::String);
    const QString id = text(s->id);
    // An invalid value means there is no such row and leads to the insert. The lookup does not
    // filter on del_flag, so the id of a deleted searcher is found too, and saving it again brings
    // it back through del_flag = '0' in the update.
    const QVariant owner = id.isEmpty() ? QVariant()
                                        : scalar(QStringLiteral("SELECT hr_id FROM searcher WHERE id = ?"), {id});
    // If searcher "A" belongs to user 1, a save of "A" by user 1 updates it, while one by user 2
    // returns false and never reaches the insert. An id that is not stored yet is inserted as the
    // client sent it.
    if (owner.isValid()) {
        // An update: only the searcher's owner may change it.
        *resp.return_ = owner.toString() == hrId
                        && changed(QStringLiteral("UPDATE searcher SET name = ?, condition_xml = ?, del_flag = '0' "
                                                  "WHERE id = ? AND hr_id = ?"),
                                   {orNull(s->searcherName), condition, id, hrId})
                               == 1;
        return SOAP_OK;
    }
    *resp.return_ = changed(QStringLiteral("INSERT INTO searcher (id, hr_id, name, condition_xml, create_time) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {id.isEmpty() ? newId() : id, hrId, orNull(s->searcherName), condition, now()})
                    == 1;
    return SOAP_OK;
}

int Service::getAllSearcher(_ns1__getAllSearcher* req, _ns1__getAllSearcherResponse& resp)
{
    g_xml.startRequest();
    const ns10__SearcherVo* filter = req ? req->vo : nullptr;
    bool refused = false;
    const QString hrId = actingHr(this, filter ? filter->hrId : nullptr, &refused);
    // Unlike the searches, a list of searchers makes no sense without a user, so an empty id is a
    // fault as well, with its own message.
    if (refused || hrId.isEmpty())
        return soap_senderfault(refused ? "The request names another user" : "No user given", nullptr);
    // The values must follow the order of the question marks: the user first, then the name
    // pattern, then whatever dateRange appends.
    QVariantList v{hrId};
    QString where = QStringLiteral("searcher WHERE hr_id = ? AND del_flag = '0'");
    if (filter && !text(filter->searcherName).isEmpty()) {
        where += QStringLiteral(" AND name LIKE ? ESCAPE '\\'");
        v << containing(text(filter->searcherName));
    }
    // The AND is added whether or not dates were sent, so dateRange has to return a usable
    // condition even when both ends are empty.
    if (filter)
        where += QStringLiteral(" AND ")
                 + dateRange(QStringLiteral("create_time"), text(filter->createTimeStart), text(filter->createTimeEnd),
                             v);
    const Paging p = pagingOrAll(req ? req->page : nullptr);
    auto* page = soap_new_ns10__HrPageVo(this);
    // Oldest first, with the id as tie-breaker so that pages do not overlap.
    const qint64 total = readPage<ns10__SearcherVo>(
        this, {kSearcherColumns, where, QStringLiteral("create_time, id"), v}, p, &page->searcherVos,
        &page->__sizesearcherVos, [this](const QSqlQuery& q) { return searcherOf(this, q); });
    setPaging(this, page, p, total);
    resp.return_ = page;
    return SOAP_OK;
}

int Service::getBySearcherId(_ns1__getBySearcherId* req, _ns1__getBySearcherIdResponse& resp)
{
    g_xml.startRequest();
    resp.return_ = nullptr;
    QSqlQuery q(database());
    // The owner is checked after loading, on the row's own hr_id. An unknown or deleted searcher
    // and one of another user all leave the answer null, without a fault.
    if (runQuery(q,
                 QStringLiteral("SELECT ") + kSearcherColumns
                     + QStringLiteral(" FROM searcher WHERE id = ? AND del_flag = '0'"),
                 {text(req ? req->searcherId : nullptr)})
        && q.next() && mayActFor(this, q.value(1).toString()))
        resp.return_ = searcherOf(this, q)->searcherConditionVo;
    return SOAP_OK;
}

int Service::deleteSearcher(_ns1__deleteSearcher* req, _ns1__deleteSearcherResponse& resp)
{
    // One id or several joined with ";": all of them go, or none.
    QStringList ids;
    // "a; b;;a" gives the two ids a and b: blanks are trimmed, empty parts skipped and repeats
    // dropped.
    for (const QString& part : text(req ? req->searcherId : nullptr).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Repeats have to go: the second round for the same id would find the row already deleted,
        // take it for unknown and undo the whole request.
        if (!part.trimmed().isEmpty() && !ids.contains(part.trimmed()))
            ids << part.trimmed();
    }
    // An empty list answers false without opening a transaction.
    const bool ok = !ids.isEmpty() && inTransaction([&] {
        for (const QString& id : ids) {
            const QString owner =
                scalar(QStringLiteral("SELECT hr_id FROM searcher WHERE id = ? AND del_flag = '0'"), {id}).toString();
            // One bad id stops everything. With "a;b" and b unknown, a is already marked when b
            // fails, and returning false from the transaction takes that mark back.
            if (owner.isEmpty() || !mayActFor(this, owner)
                || changed(QStringLiteral("UPDATE searcher SET del_flag = '1' WHERE id = ? AND hr_id = ?"), {id, owner})
                       != 1)
                return false;
        }
        return true;
    });
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

// ---- search weights -------------------------------------------------------

// The user's own weights, or the platform's when the user has none.
int Service::getSearchWeight(_ns1__getSearchWeight* req, _ns1__getSearchWeightResponse& resp)
{
    bool refused = false;
    const QString hrId = actingHr(this, req ? req->hrId : nullptr, &refused);
    if (refused)
        return soap_senderfault("The request names another user", nullptr);
    // Decides between two complete sets, which are never mixed: a user with a single row of its
    // own gets just that row and none of the platform's. The list of bound values below has to
    // match the chosen condition, one value or none.
    const bool own = !hrId.isEmpty() && exists(QStringLiteral("SELECT 1 FROM search_weight WHERE hr_id = ?"), {hrId});
    resp.__sizereturn_ = collect<ns12__SearchWeightVo>(
        this,
        QStringLiteral("SELECT id, weight, weight_item, weight_item_name, weight_name FROM search_weight WHERE ")
            + (own ? QStringLiteral("hr_id = ?") : QStringLiteral("hr_id IS NULL"))
            + QStringLiteral(" ORDER BY sort_no, id"),
        own ? QVariantList{hrId} : QVariantList{}, &resp.return_, [this](const QSqlQuery& q) {
            // Positions follow the SELECT above, where the number comes second, before the item's
            // code and names.
            auto* w = soap_new_ns12__SearchWeightVo(this);
            w->id = dupOrNull(this, q.value(0));
            w->weight = intOrNull(this, q.value(1));
            w->weightItem = dupOrNull(this, q.value(2));
            w->weightItemName = dupOrNull(this, q.value(3));
            w->weightName = dupOrNull(this, q.value(4));
            return w;
        });
    return SOAP_OK;
}

// The user's weights are replaced as a whole.
int Service::setSearchWeight(_ns1__setSearchWeight* req, _ns1__setSearchWeightResponse& resp)
{
    resp.return_ = value(this, false);
    bool refused = false;
    const QString hrId = actingHr(this, req ? req->hrId : nullptr, &refused);
    // Answers false and leaves the stored weights untouched; no fault is raised, not even for
    // another user's id.
    if (refused || hrId.isEmpty() || !isLiveHr(hrId))
        return SOAP_OK;
    *resp.return_ = inTransaction([&] {
        // The number of deleted rows is not checked, since a user who saves weights for the first
        // time has none.
        changed(QStringLiteral("DELETE FROM search_weight WHERE hr_id = ?"), {hrId});
        // With no weights sent, only the delete takes effect, and getSearchWeight then falls back
        // to the platform's set.
        for (int i = 0; req->weights && i < req->__sizeweights; ++i) {
            const ns12__SearchWeightVo* w = req->weights[i];
            // Null entries are skipped but still use up their index as sort_no: for A, null, B the
            // rows get 0 and 2, which keeps the order sent. A failed insert returns false, which
            // also undoes the delete, so the old weights stay.
            if (w
                && changed(QStringLiteral("INSERT INTO search_weight (id, hr_id, weight_item, weight_item_name, "
                                          "weight_name, weight, sort_no) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {newId(), hrId, orNull(w->weightItem), orNull(w->weightItemName), orNull(w->weightName),
                            w->weight ? QVariant(*w->weight) : QVariant(QVariant::Int), i})
                       != 1)
                return false;
        }
        return true;
    });
    return SOAP_OK;
}

} // namespace SearchResumeService
