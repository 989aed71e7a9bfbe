// Stand-in resume comment service: an HR user's evaluations of resumes
// (save, delete, read) and comments from the net. Tables in
// sql/61_comment.sql. An evaluation is changed or deleted only by the HR
// user who wrote it, and only on a resume that user may see. The four
// one-way setters hand the platform a manager object without content:
// they are acknowledged and change nothing.

#include "CommentServiceServer.h"
#include "standin/HandlerSupport.h"

// Serves the resume comment calls over SOAP, with the same service registered under two endpoint
// paths. Requests pass through one pattern: text fields are trimmed, the acting HR user is checked
// against the request header where the call names one, and a single SQL statement then reads or
// writes the table. Refusals are not SOAP faults: the methods still return SOAP_OK and report the
// outcome in the response, as false, a null result or an empty array. Evaluations live in
// resume_comment and are hidden by del_flag rather than removed, while net comments go to
// net_comment.
QK_STANDIN_SERVICE(CommentService::CommentServiceSoap11BindingService, CommentService::serviceDescription,
                   "/hr/services/CommentService.CommentServiceHttpSoap11Endpoint/")
QK_STANDIN_SERVICE(CommentService::CommentServiceSoap11BindingService, CommentService::serviceDescription,
                   "/hr/services/CommentService")

namespace CommentService {

using namespace qk::standin;
using Service = CommentServiceSoap11BindingService;

namespace {

// Trims request text so that a field of blanks counts as empty in the checks below; " 42 " and
// "42" name the same id.
QString text(const char* s)
{
    return toQString(s).trimmed();
}

// The order is a contract with commentOf, which reads the columns by position: id is 0 and score,
// the fifteenth, is 14. A column added in the middle shifts the indexes after it.
const QString kColumns = QStringLiteral(
    "id, hr_id, resume_id, author, comment_time, content, attitude, language_ability, leadership, "
    "problem_solving_ability, professional_knowledge, interest, challenging, responsibility, score");

// Builds one reply object from the current row of a query that selected kColumns. The object is
// allocated in the soap context, which owns it and frees it with the request's other data, so
// callers must not delete it.
ns5__CommentResumeVo* commentOf(struct soap* soap, const QSqlQuery& q)
{
    auto* c = soap_new_ns5__CommentResumeVo(soap);
    c->id = dupOrNull(soap, q.value(0));
    c->hrId = dupOrNull(soap, q.value(1));
    c->resId = dupOrNull(soap, q.value(2));
    c->author = dupOrNull(soap, q.value(3));
    c->commentTime = dupOrNull(soap, q.value(4));
    c->content = dupOrNull(soap, q.value(5));
    c->attitude = dupOrNull(soap, q.value(6));
    c->languageAbility = dupOrNull(soap, q.value(7));
    c->leadership = dupOrNull(soap, q.value(8));
    c->problemSolvingAbility = dupOrNull(soap, q.value(9));
    c->professionalKnowledge = dupOrNull(soap, q.value(10));
    c->interest = dupOrNull(soap, q.value(11));
    c->challenging = dupOrNull(soap, q.value(12));
    c->responsibility = dupOrNull(soap, q.value(13));
    c->score = intOrNull(soap, q.value(14));
    return c;
}

/// The HR user's evaluations of one resume, newest first.
int commentsOf(struct soap* soap, const QString& resumeId, const QString& hrId, ns5__CommentResumeVo*** out)
{
    // Returns the number of rows and puts the array in out, the size and pointer pair that gSOAP
    // needs for a dynamic array. The id as second sort key keeps the order stable when two
    // evaluations share a comment_time.
    return collect<ns5__CommentResumeVo>(soap,
                                         QStringLiteral("SELECT ") + kColumns
                                             + QStringLiteral(" FROM resume_comment WHERE resume_id = ? AND hr_id = ? "
                                                              "AND del_flag = '0' ORDER BY comment_time DESC, id"),
                                         {resumeId, hrId}, out,
                                         [soap](const QSqlQuery& q) { return commentOf(soap, q); });
}

/// The HR user a read acts for; empty when the request names another user
/// than its header (or no one).
QString readerOf(const struct soap* soap, const char* given)
{
    // An id in the request takes precedence and the header's id only fills in for a missing one.
    // Either way the result must pass mayActFor, so callers need to test only for an empty string.
    QString hr = text(given);
    if (hr.isEmpty())
        hr = requestHrId(soap);
    return !hr.isEmpty() && mayActFor(soap, hr) ? hr : QString();
}

} // namespace

// A new evaluation is stored under its id (a new one when it has none); an
// existing one is replaced, but only by its author.
int Service::saveCommentResume(_ns1__saveCommentResume* req, _ns1__saveCommentResumeResponse& resp)
{
    // The answer is set to false first, so each early return below reports a refusal without
    // further work.
    resp.return_ = value(this, false);
    const ns5__CommentResumeVo* c = req ? req->commentResumeVo : nullptr;
    const QString hrId = text(c ? c->hrId : nullptr);
    const QString resId = text(c ? c->resId : nullptr);
    // The null test on c comes first, and the later code relies on it when it dereferences c. The
    // remaining tests need a named user who may act, is live and may use the resume.
    if (!c || hrId.isEmpty() || !mayActFor(this, hrId) || !isLiveHr(hrId) || !mayUseResume(hrId, resId))
        return SOAP_OK;
    QString id = text(c->id);
    // The lookup does not filter on del_flag, so a deleted evaluation still reserves its id for
    // its author. With an empty id there is nothing to look up, and author stays invalid and
    // passes the next check.
    const QVariant author = id.isEmpty()
                                ? QVariant()
                                : scalar(QStringLiteral("SELECT hr_id FROM resume_comment WHERE id = ?"), {id});
    if (author.isValid() && author.toString() != hrId)
        return SOAP_OK; // someone else's evaluation
    if (id.isEmpty())
        id = newId();
    // A blank time becomes the current one. The statement below inserts or, if the id exists,
    // overwrites the row and sets del_flag back to '0', so saving a deleted evaluation again
    // restores it. Its final WHERE repeats the author check inside the database: if another user's
    // row has the id, no row changes, the count is 0 and the answer is false. A missing score is
    // bound as a typed null, not as 0.
    const QString time = text(c->commentTime).isEmpty() ? now() : text(c->commentTime);
    *resp.return_ =
        changed(
            QStringLiteral("INSERT INTO resume_comment (id, hr_id, resume_id, author, comment_time, content, attitude, "
                           "language_ability, leadership, problem_solving_ability, professional_knowledge, interest, "
                           "challenging, responsibility, score, del_flag) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0') "
                           "ON CONFLICT(id) DO UPDATE SET resume_id = excluded.resume_id, author = excluded.author, "
                           "comment_time = excluded.comment_time, content = excluded.content, "
                           "attitude = excluded.attitude, language_ability = excluded.language_ability, "
                           "leadership = excluded.leadership, "
                           "problem_solving_ability = excluded.problem_solving_ability, "
                           "professional_knowledge = excluded.professional_knowledge, interest = excluded.interest, "
                           "challenging = excluded.challenging, responsibility = excluded.responsibility, "
                           "score = excluded.score, del_flag = '0' WHERE resume_comment.hr_id = excluded.hr_id"),
            {id, hrId, resId, orNull(c->author), time, orNull(c->content), orNull(c->attitude),
             orNull(c->languageAbility), orNull(c->leadership), orNull(c->problemSolvingAbility),
             orNull(c->professionalKnowledge), orNull(c->interest), orNull(c->challenging), orNull(c->responsibility),
             c->score ? QVariant(*c->score) : QVariant(QVariant::Int)})
        == 1;
    return SOAP_OK;
}

// Marks the row as deleted and answers true only if exactly one row changed. An unknown id,
// another user's evaluation or a second delete of the same one matches no row and gives false. The
// && chain keeps c->id from being read when c is null.
int Service::deleteCommentResume(_ns1__deleteCommentResume* req, _ns1__deleteCommentResumeResponse& resp)
{
    const ns5__CommentResumeVo* c = req ? req->commentResumeVo : nullptr;
    const QString hrId = text(c ? c->hrId : nullptr);
    resp.return_ = value(this, c && !hrId.isEmpty() && mayActFor(this, hrId)
                                   && changed(QStringLiteral("UPDATE resume_comment SET del_flag = '1' "
                                                             "WHERE id = ? AND hr_id = ? AND del_flag = '0'"),
                                              {text(c->id), hrId})
                                          == 1);
    return SOAP_OK;
}

// The resume's evaluations by the asking user (the client takes the first).
int Service::getCommentResume(_ns1__getCommentResume* req, _ns1__getCommentResumeResponse& resp)
{
    // A null result means that no reader or no resume was given. A valid request without
    // evaluations still gets a CommentVo, with a size of 0.
    resp.return_ = nullptr;
    const QString hrId = readerOf(this, req ? req->hrId : nullptr);
    const QString resId = text(req ? req->resId : nullptr);
    if (hrId.isEmpty() || resId.isEmpty())
        return SOAP_OK;
    auto* vo = soap_new_ns5__CommentVo(this);
    vo->__sizecommentResumeVos = commentsOf(this, resId, hrId, &vo->commentResumeVos);
    resp.return_ = vo;
    return SOAP_OK;
}

// Runs the same query as getCommentResume but returns the bare array without the wrapping object.
int Service::getCommentArray(_ns1__getCommentArray* req, _ns1__getCommentArrayResponse& resp)
{
    const QString hrId = readerOf(this, req ? req->hrId : nullptr);
    const QString resId = text(req ? req->resId : nullptr);
    // Size and pointer are cleared together, so a refused request is answered with a consistent
    // empty array.
    resp.__sizereturn_ = 0;
    resp.return_ = nullptr;
    if (!hrId.isEmpty() && !resId.isEmpty())
        resp.__sizereturn_ = commentsOf(this, resId, hrId, &resp.return_);
    return SOAP_OK;
}

// A comment from the net on a resume of the pool.
int Service::saveNetComment(_ns1__saveNetComment* req, _ns1__saveNetCommentResponse& resp)
{
    const ns5__NetCommentVo* c = req ? req->netCommentVo : nullptr;
    const QString resId = text(c ? c->sresId : nullptr);
    // Only a live resume without an owner is accepted. The result also proves that c is not null,
    // which the insert relies on.
    bool ok = c
              && exists(QStringLiteral("SELECT 1 FROM resume WHERE id = ? AND del_flag = '0' AND owner_id IS NULL"),
                        {resId});
    // Each call inserts under a new id, so sending the same comment twice stores two rows. A blank
    // time is replaced by the current one, while the other optional fields go through orNull.
    if (ok)
        ok = changed(QStringLiteral("INSERT INTO net_comment (id, sres_id, author, comment, comment_time, content, "
                                    "is_truth, visible_flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {newId(), resId, orNull(c->author), orNull(c->comment),
                      text(c->commentTime).isEmpty() ? QVariant(now()) : QVariant(text(c->commentTime)),
                      orNull(c->content), orNull(c->isTruth), orNull(c->visibleFlag)})
             == 1;
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

// One-way: the acknowledgement without content, whatever the manager.
int Service::setCandidateReviewManager(_ns1__setCandidateReviewManager*)
{
    // 202 is HTTP "Accepted", sent with an empty body. The parameter has no name because the
    // request is never read.
    return send_setCandidateReviewManager_empty_response(202);
}

int Service::setCommentResumeManager(_ns1__setCommentResumeManager*)
{
    return send_setCommentResumeManager_empty_response(202);
}

int Service::setGrantAccessManager(_ns1__setGrantAccessManager*)
{
    return send_setGrantAccessManager_empty_response(202);
}

// Like the other three setters, this sends its own reply and returns the result of that send, so a
// failed send reaches the caller as the error code.
int Service::setNetCommentManager(_ns1__setNetCommentManager*)
{
    return send_setNetCommentManager_empty_response(202);
}

} // namespace CommentService
