#pragma once
// What the handlers of the recruitment services (applicant resumes,
// position pushes, updatable resumes, interview messages) share: who a
// request acts for and which positions it may touch, id lists, the stage
// history of applications, and resumes and positions as answer objects of
// any of the bindings (the classes differ per binding, the fields do not).

#include <QDateTime>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include "standin/HandlerSupport.h"

namespace qk::standin::recruit {

// ---- ids and the acting user -------------------------------------------

/// Ids joined with ";": blanks around them dropped, empty ones and
/// repeats skipped, order kept.
inline QStringList splitIds(const char* text)
{
    QStringList ids;
    QSet<QString> seen;
    for (const QString& part : toQString(text).split(QLatin1Char(';'))) {
        const QString id = part.trimmed();
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            ids << id;
        }
    }
    return ids;
}

/// The HR user a request acts for: the user its header names. Empty when
/// the request names another user than its header's, or has no header.
inline QString actingHr(const struct soap* soap, const QString& named)
{
    const QString own = requestHrId(soap);
    return own.isEmpty() || named.isEmpty() || named == own ? own : QString();
}

/// The company of the request's header user; empty without a header.
inline QString requestCompany(const struct soap* soap)
{
    const QString hr = requestHrId(soap);
    return hr.isEmpty() ? QString() : companyOfHr(hr);
}

/// Whether the request may act for that company: its header's user must
/// work for it (without a header, no).
inline bool mayActForCompany(const struct soap* soap, const QString& companyId)
{
    return !companyId.isEmpty() && requestCompany(soap) == companyId;
}

/// Display name of an HR user, for histories.
inline QString hrName(const QString& hrId)
{
    return scalar(QStringLiteral("SELECT real_name FROM account WHERE hr_user_id = ?"), {hrId}).toString();
}

// ---- positions -----------------------------------------------------------

/// A live position: id, company_id, hr_id, name, state, head_count.
struct Position
{
    QString id, companyId, hrId, name, state;
    int headCount = 0;
};

/// The live position of that id when the request may act on it: the
/// header's user must work for the position's company.
inline bool usablePosition(const struct soap* soap, const QString& id, Position* out = nullptr)
{
    QSqlQuery q(database());
    if (id.isEmpty()
        || !runQuery(q,
                     QStringLiteral("SELECT id, company_id, hr_id, name, state, head_count FROM position "
                                    "WHERE id = ? AND del_flag = '0'"),
                     {id})
        || !q.next())
        return false;
    Position p{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
               q.value(3).toString(), q.value(4).toString(), q.value(5).toInt()};
    if (requestCompany(soap) != p.companyId)
        return false;
    if (out)
        *out = p;
    return true;
}

/// Columns of a position with its recruiting figures, in this order: id,
/// company_id, hr_id, name, kind, work_location, salary, head_count,
/// education, work_long, description, state, release_time, end_time,
/// create_time, then the counts of its applications (all, unread applied,
/// candidates, first interview, second interview, eliminated, hired, those
/// that reached an interview), of the resumes it was pushed to, its
/// weeks in recruitment (the release week counted as the first, up to its
/// pause, its end or now, whichever came first; null before release), then
/// its details: key words, effective days, contact
/// person, e-mail, mobile and telephone (the editor opens a listed
/// position with them).
/// Select "<kPositionFigures> FROM position p <kPositionFigureJoins> WHERE ...".
inline const char* const kPositionFigures =
    "p.id, p.company_id, p.hr_id, p.name, p.kind, p.work_location, p.salary, p.head_count, p.education, "
    "p.work_long, p.description, p.state, p.release_time, p.end_time, p.create_time, "
    "IFNULL(s.total, 0), IFNULL(s.unread, 0), IFNULL(s.cand, 0), IFNULL(s.first, 0), IFNULL(s.second, 0), "
    "IFNULL(s.eliminated, 0), IFNULL(s.hired, 0), IFNULL(s.interviewed, 0), IFNULL(pp.pushed, 0), "
    "CAST((julianday(CASE WHEN p.state = '2' AND p.pause_time IS NOT NULL THEN p.pause_time "
    "ELSE min(datetime('now', 'localtime'), IFNULL(p.end_time, '9999')) END) - julianday(p.release_time)) / 7 "
    "AS INTEGER) + 1, "
    "d.keywords, d.effective_days, d.contact_person, d.email, d.mobile_phone, d.telephone, d.popularity, "
    // Updated by its last edit, release, refresh or restore, whichever came
    // last (the times compare as text).
    "NULLIF(max(IFNULL(d.last_modify_time, ''), IFNULL(p.refresh_time, ''), IFNULL(p.release_time, ''), "
    "IFNULL(p.create_time, '')), '')";
inline const char* const kPositionFigureJoins =
    "LEFT JOIN (SELECT a.position_id, count(*) AS total, "
    "sum(a.recruit_status = '-1' AND a.read_flag = '0') AS unread, sum(a.recruit_status = '0') AS cand, "
    "sum(a.recruit_status = '10') AS first, sum(a.recruit_status = '11') AS second, "
    "sum(a.recruit_status = '90') AS eliminated, sum(a.recruit_status = '91') AS hired, "
    "sum(a.recruit_status IN ('10', '11', '91') OR EXISTS (SELECT 1 FROM applicant_log l "
    "WHERE l.applicant_id = a.id AND l.applicant_status IN ('10', '11'))) AS interviewed "
    "FROM applicant a WHERE a.del_flag = '0' GROUP BY a.position_id) s ON s.position_id = p.id "
    "LEFT JOIN (SELECT position_id, count(*) AS pushed FROM position_push WHERE kind = '1' AND del_flag = '0' "
    "GROUP BY position_id) pp ON pp.position_id = p.id "
    "LEFT JOIN position_detail d ON d.position_id = p.id";

/// Fills a position answer object from a row of kPositionFigures.
template <class PositionVo, class Row>
PositionVo* fillPosition(struct soap* soap, PositionVo* vo, const Row& q)
{
    vo->id = vo->posId = dupOrNull(soap, q.value(0));
    vo->hrId = dupOrNull(soap, q.value(2));
    vo->positionName = dupOrNull(soap, q.value(3));
    splitCategory(soap, q.value(4), vo->positionKind, vo->position);
    vo->workLocations = dupOrNull(soap, q.value(5));
    vo->salaryRange = dupOrNull(soap, q.value(6));
    vo->recruitNum = vo->planRecruitNums = intOrNull(soap, q.value(7));
    vo->requiredEducation = dupOrNull(soap, q.value(8));
    vo->workExperience = dupOrNull(soap, q.value(9));
    vo->positionDesc = dupOrNull(soap, q.value(10));
    vo->positionStatus = dupOrNull(soap, q.value(11));
    vo->releaseDate = vo->startDate = dupOrNull(soap, q.value(12));
    vo->endDate = dupOrNull(soap, q.value(13));
    vo->createTime = dupOrNull(soap, q.value(14));
    const int total = q.value(15).toInt();
    const int hired = q.value(21).toInt();
    vo->deliverCount = vo->applicantResumeNums = value(soap, total);
    vo->noreadCount = value(soap, q.value(16).toInt());
    vo->candidateCount = value(soap, q.value(17).toInt());
    vo->fristInterviewCount = value(soap, q.value(18).toInt());
    vo->secondInterviewCount = value(soap, q.value(19).toInt());
    vo->outInterviewCount = value(soap, q.value(20).toInt());
    vo->injobCount = vo->injobNums = value(soap, hired);
    vo->interviewNums = value(soap, q.value(22).toInt());
    vo->pushCount = value(soap, q.value(23).toInt());
    const int plan = q.value(7).toInt();
    vo->completionRate = value(soap, plan > 0 ? qRound(hired * 100.0 / plan) : 0);
    vo->recruitWeek = intOrNull(soap, q.value(24));
    vo->keywords = dupOrNull(soap, q.value(25));
    vo->effectiveDays = intOrNull(soap, q.value(26));
    vo->contactPerson = dupOrNull(soap, q.value(27));
    vo->email = dupOrNull(soap, q.value(28));
    vo->mobilePhone = dupOrNull(soap, q.value(29));
    vo->telephone = dupOrNull(soap, q.value(30));
    vo->popularity = intOrNull(soap, q.value(31));
    vo->lastModifyTime = dupOrNull(soap, q.value(32));
    return vo;
}

/// Leaves out a position's recruiting figures (how many applied, are
/// unread, at each stage, hired or pushed): they stay its company's own.
template <class PositionVo>
void leaveOutFigures(PositionVo* vo)
{
    if (!vo)
        return;
    vo->deliverCount = vo->applicantResumeNums = vo->noreadCount = vo->candidateCount = nullptr;
    vo->fristInterviewCount = vo->secondInterviewCount = vo->outInterviewCount = nullptr;
    vo->injobCount = vo->injobNums = vo->interviewNums = vo->pushCount = vo->completionRate = nullptr;
}

/// A row read from column `at` on, for rows that carry several things.
struct RowAt
{
    const QSqlQuery& q;
    int at;
    QVariant value(int i) const { return q.value(at + i); }
};

// ---- resumes ---------------------------------------------------------------

/// kResumeColumns with a table alias ("r.id, r.js_id, ...").
inline QString resumeColumns(const QString& alias)
{
    QStringList cols;
    for (const QString& c : QString::fromLatin1(kResumeColumns).split(QLatin1String(", ")))
        cols << alias + QLatin1Char('.') + c;
    return cols.join(QLatin1String(", "));
}

/// Fills the fields that every resume answer object carries, and its job
/// seeker, from kResumeColumns starting at column `at`.
template <class ResumeVo, class JobSeekerVo, class Row>
ResumeVo* fillResume(struct soap* soap, ResumeVo* vo, JobSeekerVo* js, const Row& q, int at = 0)
{
    return fillResumeRow(soap, vo, js, q, at, 18);
}

/// Whether a resume fits a position by its wished professions: one of them
/// is the position's category (keys of the client's list), or, for a wish
/// kept as a name, either name holds the other. SQL on the resume alias r
/// and the position's id bound once.
inline const QString kFitsPosition = QStringLiteral(
    "(r.hope_professional <> '' AND EXISTS (SELECT 1 FROM position fp WHERE fp.id = ? AND "
    "(instr(';' || r.hope_professional || ';', ';' || fp.kind || ';') > 0 "
    "OR instr(r.hope_professional, fp.name) > 0 OR instr(fp.name, r.hope_professional) > 0)))");

// ---- results and friends ---------------------------------------------------

/// The per-resume result of a batch ("成功" or "失败" with its cause).
template <class ExchangeResumeVo>
ExchangeResumeVo* fillResult(struct soap* soap, ExchangeResumeVo* r, const QString& resumeId, bool ok,
                             const QString& cause)
{
    r->resId = dup(soap, resumeId);
    r->status = dup(soap, ok ? QStringLiteral("成功") : QStringLiteral("失败"));
    if (!ok)
        r->failureCause = dup(soap, cause);
    return r;
}

/// Columns of a friend: the account a and its company c.
inline const char* const kFriendColumns =
    "a.id, a.account_name, c.id, c.name, c.address, a.nick_name, a.real_name, a.email, a.mobile_phone, a.hr_user_id";
const int kFriendColumnCount = 10;

/// Fills a friend and its user information from a row of kFriendColumns.
template <class FriendInfoVo, class UserInfoVo, class Row>
FriendInfoVo* fillFriend(struct soap* soap, FriendInfoVo* f, UserInfoVo* u, const Row& q)
{
    f->accountId = u->accountId = dupOrNull(soap, q.value(0));
    u->accountName = dupOrNull(soap, q.value(1));
    f->comId = u->companyId = dupOrNull(soap, q.value(2));
    f->comName = u->companyName = dupOrNull(soap, q.value(3));
    f->companyAddress = dupOrNull(soap, q.value(4));
    f->nickName = u->nickname = dupOrNull(soap, q.value(5));
    u->name = dupOrNull(soap, q.value(6));
    u->email = dupOrNull(soap, q.value(7));
    u->mobilePhone = dupOrNull(soap, q.value(8));
    u->id = dupOrNull(soap, q.value(9));
    f->isFriend = value(soap, true);
    f->userInfoVo = u;
    return f;
}

// ---- stage history -------------------------------------------------------


/// Appends one entry to an application's history.
inline bool logApplication(const QString& applicantId, const QString& stage, const QString& description,
                           const QString& operatorName)
{
    return changed(QStringLiteral("INSERT INTO applicant_log (id, applicant_id, applicant_status, candidate_flag, "
                                  "description, operator, create_time, happened_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {newId(), applicantId, stage,
                    stage == QLatin1String("-1") ? QStringLiteral("0") : QStringLiteral("1"), description, operatorName,
                    now(), QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))})
           == 1;
}

/// The history line of a step back.
inline const QString kStepBackText = QStringLiteral("回退到上一状态");

// ---- applications ----------------------------------------------------------

inline const QString kApplied = QStringLiteral("-1");
inline const QString kCandidate = QStringLiteral("0");

inline bool isFinal(const QString& stage)
{
    return stage == QLatin1String("90") || stage == QLatin1String("91");
}

/// Stages a recruiter may set, with the words of the history.
inline QString stageText(const QString& stage)
{
    if (stage == QLatin1String("0"))
        return QStringLiteral("设为候选人");
    if (stage == QLatin1String("10"))
        return QStringLiteral("进入初试");
    if (stage == QLatin1String("11"))
        return QStringLiteral("进入复试");
    if (stage == QLatin1String("90"))
        return QStringLiteral("淘汰");
    if (stage == QLatin1String("91"))
        return QStringLiteral("录用入职");
    return QString();
}

/// One application: its row id and stage.
struct Application
{
    QString id, stage;
};

inline bool applicationOf(const QString& positionId, const QString& resumeId, Application* out)
{
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT id, recruit_status FROM applicant WHERE position_id = ? AND resume_id = ? "
                                 "AND del_flag = '0' ORDER BY apply_time DESC LIMIT 1"),
                  {positionId, resumeId})
        || !q.next())
        return false;
    *out = {q.value(0).toString(), q.value(1).toString()};
    return true;
}

inline bool liveResume(const QString& resumeId)
{
    return exists(QStringLiteral("SELECT 1 FROM resume WHERE id = ? AND del_flag = '0'"), {resumeId});
}

/// The stages an application reached, oldest first, as its history tells
/// them in the order it was written: a new stage is a step on, a step back
/// takes the last one off; notices and records at the same stage are none.
/// Ends with its current stage.
inline QStringList stagesReached(const Application& a)
{
    QStringList path;
    QSqlQuery q(database());
    if (runQuery(
            q,
            QStringLiteral("SELECT l.applicant_status, l.description FROM applicant_log l WHERE l.applicant_id = ? "
                           "ORDER BY l.happened_at, l.rowid"),
            {a.id}))
        while (q.next()) {
            const QString stage = q.value(0).toString();
            if (q.value(1).toString() == kStepBackText) {
                if (!path.isEmpty())
                    path.removeLast();
                if (path.isEmpty() || path.last() != stage)
                    path << stage;
            } else if (path.isEmpty() || path.last() != stage) {
                path << stage;
            }
        }
    if (path.isEmpty() || path.last() != a.stage)
        path << a.stage;
    return path;
}

/// Whether an application at this stage may be invited to an interview: not
/// once it is final (hired or out) until it is rolled back.
inline bool mayInviteAt(const QString& stage)
{
    return stage != QLatin1String("90") && stage != QLatin1String("91");
}

/// The application's current interview round (its newest row): its id, ""
/// when it has none; `recorded` whether its outcome is on file.
inline QString currentInterview(const QString& applicationId, bool* recorded)
{
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT id, outcome_time IS NOT NULL FROM interview_message WHERE pc_id = ? "
                                 "ORDER BY rowid DESC LIMIT 1"),
                  {applicationId})
        || !q.next()) {
        *recorded = false;
        return QString();
    }
    *recorded = q.value(1).toBool();
    return q.value(0).toString();
}

/// Whether an interview time ("yyyy-MM-dd hh:mm", or its date alone) lies
/// on or after the day of the application.
inline bool onOrAfterApplication(const QString& applicationId, const QString& time)
{
    const QString day = time.trimmed().left(10);
    return !day.isEmpty()
           && exists(QStringLiteral("SELECT 1 FROM applicant WHERE id = ? AND (apply_time IS NULL OR "
                                    "substr(apply_time, 1, 10) <= ?)"),
                     {applicationId, day});
}

/// What one text message costs (a position push or a notice, per
/// recipient), in yuan, paid from the account's money.
constexpr double kSmsPrice = 0.1;

inline bool mayPaySms(const QString& hrId, int count = 1)
{
    return exists(QStringLiteral("SELECT 1 FROM hr_profile WHERE hr_user_id = ? AND balance >= round(?, 2)"),
                  {hrId, kSmsPrice * count});
}

/// Takes one text message's price from the account's money and writes the
/// payment into the user's transactions ("5": a money payment, its amount
/// in yuan, not points).
inline bool paySmsFromBalance(const QString& hrId, const QString& remark)
{
    return changed(QStringLiteral("UPDATE hr_profile SET balance = round(balance - ?, 2) "
                                  "WHERE hr_user_id = ? AND balance >= ?"),
                   {kSmsPrice, hrId, kSmsPrice})
               == 1
           && changed(QStringLiteral("INSERT INTO transaction_detail (id, hr_user_id, change_credits, remark, "
                                     "trade_time, trade_way) VALUES (?, ?, ?, ?, ?, '5')"),
                      {newId(), hrId, -kSmsPrice, remark, now()})
                  == 1;
}

/// A round that out or hired called off stays on file as not held, with
/// this reason: its one wording, and the one condition that finds such a
/// round (on interview_message's own columns).
inline QString cancelledRoundReason(const QString& stage)
{
    return stage == QLatin1String("90") ? QStringLiteral("面试已取消（已淘汰）")
                                        : QStringLiteral("面试已取消（已入职）");
}
inline const char* const kCancelledRound = "(interviewed_flag = '1' AND un_interview_reason LIKE '面试已取消%')";
/// A round whose time had come when out or hired closed it, with no outcome
/// recorded: it may have been held, so it is not said to be called off.
inline const QString kResultNotRecorded = QStringLiteral("面试结果未记录");

/// Moves an application to a stage and writes the step to its history. Out
/// or hired ends the rounds without an outcome: each still to come stays on
/// file as cancelled (not held, with the reason), each whose time had come
/// as one whose result was not recorded.
inline bool moveTo(const Application& a, const QString& stage, const QString& reason, const QString& operatorName)
{
    const QString text = stage == QLatin1String("90") && !reason.isEmpty()
                             ? stageText(stage) + QStringLiteral("：") + reason
                             : stageText(stage);
    const QString at = now();
    QSqlQuery gone(database()), cancel(database());
    if (!mayInviteAt(stage)
        && (!runQuery(gone,
                      QStringLiteral("UPDATE interview_message SET interviewed_flag = '1', un_interview_reason = ?, "
                                     "outcome_time = ? WHERE pc_id = ? AND outcome_time IS NULL "
                                     "AND interview_time IS NOT NULL AND interview_time <= ?"),
                      {kResultNotRecorded, at, a.id, at.left(16)})
            || !runQuery(cancel,
                         QStringLiteral("UPDATE interview_message SET interviewed_flag = '1', un_interview_reason = ?, "
                                        "outcome_time = ? WHERE pc_id = ? AND outcome_time IS NULL"),
                         {cancelledRoundReason(stage), at, a.id})))
        return false;
    return changed(QStringLiteral("UPDATE applicant SET recruit_status = ?, status_time = ?, eliminated_reason = ?, "
                                  "read_flag = '1' WHERE id = ?"),
                   {stage, now(), stage == QLatin1String("90") ? QVariant(reason) : QVariant(QVariant::String), a.id})
               == 1
           && logApplication(a.id, stage, text, operatorName);
}

/// The origin of a resume the recruiter took from his talent pool.
inline const QString kPoolOrigin = QStringLiteral("人才库");

/// Makes a resume a candidate of a position for the HR user `byHr`: an
/// application there moves on from "applied"; a resume without one (a
/// move from another position or from the talent pool) gets a new
/// application as candidate when the resume rule lets him use it.
/// `origin`: where the caller took the resume from ("简历搜索"), for the
/// history; without one, the company's position it reached last, if any.
inline bool makeCandidate(const Position& p, const QString& resumeId, const QString& operatorName, const QString& byHr,
                          const QString& origin = QString())
{
    Application a;
    if (applicationOf(p.id, resumeId, &a))
        return a.stage != kApplied || moveTo(a, kCandidate, QString(), operatorName);
    if (!liveResume(resumeId) || !mayUseResume(byHr, resumeId))
        return false;
    // Another company's positions are not this one's history.
    const QString from = origin.isEmpty()
                             ? scalar(QStringLiteral("SELECT p.name FROM applicant a JOIN position p ON "
                                                     "p.id = a.position_id WHERE a.resume_id = ? AND a.del_flag = '0' "
                                                     "AND a.position_id <> ? AND p.company_id = ? "
                                                     "ORDER BY a.status_time DESC LIMIT 1"),
                                      {resumeId, p.id, p.companyId})
                                   .toString()
                             : QString();
    // Not from another position, a resume of the recruiter's (or his data
    // owner's) talent pool came from there, by whichever list's road.
    const bool pooled =
        origin.isEmpty() && from.isEmpty()
        && exists(QStringLiteral("SELECT 1 FROM catalog_resume WHERE resume_id = ? AND del_flag = '0' AND owner_id IN "
                                 "(?, IFNULL((SELECT data_owner_id FROM account WHERE hr_user_id = ?), ''))"),
                  {resumeId, byHr, byHr});
    const QString text = origin == kPoolOrigin || pooled ? QStringLiteral("从人才库推荐")
                         : !origin.isEmpty()             ? QStringLiteral("从%1设为候选人").arg(origin)
                         : from.isEmpty()                ? stageText(kCandidate)
                                                         : QStringLiteral("从职位“%1”转为候选人").arg(from);
    const QString id = newId();
    return changed(QStringLiteral("INSERT INTO applicant (id, position_id, resume_id, recruit_status, apply_time, "
                                  "status_time, read_flag) VALUES (?, ?, ?, '0', ?, ?, '1')"),
                   {id, p.id, resumeId, now(), now()})
               == 1
           && logApplication(id, kCandidate, text, operatorName);
}

} // namespace qk::standin::recruit
