// Stand-in applicant resume service: the applications of a company's
// positions through their recruitment stages (applied "-1", candidate "0",
// first and second interview "10" and "11", eliminated "90", hired "91"),
// each change written to the application's history; moves between
// positions, forwards, deletions, the counters and statistics, interviews,
// letters and notices. Tables of sql/70_applicant.sql.
//
// A request acts for the user of its header: it touches only positions of
// that user's company and names no other user; without a header it is
// taken at its word.

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <functional>

#include "ApplicantResumeServiceServer.h"

#include "soap/common/Envelope.h"
#include "standin/HandlerSupport.h"
#include "standin/SearchCondition.h"
#include "standin/ParsedResumeVo.h"
#include "standin/StandinDb.h"
#include "standin/ResumeFiles.h"
#include "standin/handlers/RecruitSupport.h"
#include "standin/handlers/StoredResume.h"

QK_STANDIN_SERVICE(ApplicantResumeService::ApplicantResumeServiceSoap11BindingService,
                   ApplicantResumeService::serviceDescription,
                   "/hr/services/ApplicantResumeService.ApplicantResumeServiceHttpSoap11Endpoint/")

namespace ApplicantResumeService {
namespace {

using namespace qk::standin;
using namespace qk::standin::recruit;
using Service = ApplicantResumeServiceSoap11BindingService;

// Whole resumes read back from their rows (getPositionResume).
XmlStore g_storedResumes(serviceDescription);

/// Whether a request names a resume that the caller may not put at the
/// position: one outside the resume rule that is not there already.
bool namesOthersResume(const struct soap* soap, const char* relId, const char* resIds)
{
    const QString hr = requestHrId(soap);
    const QString position = toQString(relId);
    for (const QString& r : splitIds(resIds)) {
        Application a;
        if (!applicationOf(position, r, &a) && liveResume(r) && !mayUseResume(hr, r))
            return true;
    }
    return false;
}

/// Makes the listed resumes candidates of a position, all or none;
/// `pushedOnly`: only resumes pushed or recommended for it.
bool makeCandidates(struct soap* soap, const char* relId, const char* resIds, const QString& who,
                    bool pushedOnly = false)
{
    Position p;
    const QStringList resumes = splitIds(resIds);
    const QString byHr = requestHrId(soap);
    return usablePosition(soap, toQString(relId), &p) && !resumes.isEmpty() && inTransaction([&] {
               for (const QString& r : resumes) {
                   if (pushedOnly
                       && !exists(QStringLiteral("SELECT 1 FROM position_push WHERE position_id = ? AND resume_id = ? "
                                                 "AND del_flag = '0'"),
                                  {p.id, r}))
                       return false;
                   if (!makeCandidate(p, r, who, byHr, pushedOnly ? QStringLiteral("推荐简历") : QString()))
                       return false;
               }
               return true;
           });
}

// ---- answer objects ------------------------------------------------------

ns13__PositionVo* positionOf(struct soap* soap, const QSqlQuery& q)
{
    return fillPosition(soap, soap_new_ns13__PositionVo(soap), q);
}

/// A position with its figures; null when there is none of that id.
ns13__PositionVo* positionById(struct soap* soap, const QString& id)
{
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT %1 FROM position p %2 WHERE p.id = ?")
                      .arg(QLatin1String(kPositionFigures), QLatin1String(kPositionFigureJoins)),
                  {id})
        || !q.next())
        return nullptr;
    return positionOf(soap, q);
}

/// The interview of an application with the reason of its elimination
/// (kept with the application when it was eliminated without an
/// interview record); none when neither is there. `roundId`: that round
/// of the application, else its newest that was not cancelled (the last
/// one held, for a candidate out or hired), else its newest.
ns13__InterviewMessageVo* interviewOf(struct soap* soap, const QString& applicantId, const QString& roundId = {})
{
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT m.id, m.interview_time, m.interviewed_flag, "
                                 "coalesce(m.eliminated_reason, a.eliminated_reason), m.un_interview_reason "
                                 "FROM applicant a LEFT JOIN interview_message m ON m.id = IFNULL(?, (SELECT id FROM "
                                 "interview_message WHERE pc_id = a.id ORDER BY IFNULL(%1, 0), rowid DESC LIMIT 1)) "
                                 "WHERE a.id = ?")
                      .arg(QString::fromUtf8(kCancelledRound)),
                  {roundId.isEmpty() ? QVariant(QVariant::String) : QVariant(roundId), applicantId})
        || !q.next() || (q.value(0).isNull() && q.value(3).isNull()))
        return nullptr;
    auto* m = soap_new_ns13__InterviewMessageVo(soap);
    m->id = dupOrNull(soap, q.value(0));
    m->pcId = dup(soap, applicantId);
    m->interviewTime = dupOrNull(soap, q.value(1));
    m->interviewedFlag = dupOrNull(soap, q.value(2));
    m->eliminatedReason = dupOrNull(soap, q.value(3));
    m->unInterviewReason = dupOrNull(soap, q.value(4));
    return m;
}

/// The company a request's id names (a company id, or a user's take-office
/// id or HR user id, as the client sends it).
QString companyNamed(const char* id)
{
    return companyOfId(toQString(id).trimmed());
}

/// Columns of an application with its resume: the resume (kResumeColumns),
/// then the application's id, stage, apply time, position id and name.
QString applicationColumns()
{
    return resumeColumns(QStringLiteral("r")) + QStringLiteral(", a.id, a.recruit_status, a.apply_time, p.id, p.name");
}
const int kAppAt = 20;

/// The evaluations that the recruiters of the position's company wrote on
/// the resume, newest first: the candidate list shows them on each card.
int companyCommentsOf(struct soap* soap, const QString& resumeId, const QString& positionId,
                      ns14__CommentResumeVo*** out)
{
    return collect<ns14__CommentResumeVo>(
        soap,
        QStringLiteral("SELECT c.id, c.hr_id, c.resume_id, c.author, c.comment_time, c.content, c.score "
                       "FROM resume_comment c WHERE c.resume_id = ? AND c.del_flag = '0' AND c.hr_id IN "
                       "(SELECT u.hr_user_id FROM account u JOIN position p ON p.company_id = u.company_id "
                       "WHERE p.id = ? AND u.del_flag = '0') ORDER BY c.comment_time DESC, c.id"),
        {resumeId, positionId}, out, [soap](const QSqlQuery& r) {
            auto* c = soap_new_ns14__CommentResumeVo(soap);
            c->id = dupOrNull(soap, r.value(0));
            c->hrId = dupOrNull(soap, r.value(1));
            c->resId = dupOrNull(soap, r.value(2));
            c->author = dupOrNull(soap, r.value(3));
            c->commentTime = dupOrNull(soap, r.value(4));
            c->content = dupOrNull(soap, r.value(5));
            c->score = intOrNull(soap, r.value(6));
            return c;
        });
}

/// A resume of an application as the caller may see it (the resume rule:
/// the platform's resumes show their contact once exchanged).
ns6__HrResumeVo* hrResumeOf(struct soap* soap, const QSqlQuery& q)
{
    auto* vo = fillResume(soap, soap_new_ns6__HrResumeVo(soap), soap_new_ns12__JobSeekerVo(soap), q);
    keepContactsFor(soap, vo, requestHrId(soap));
    vo->applicantResumeId = dupOrNull(soap, q.value(kAppAt));
    vo->recruitmentStatus = dupOrNull(soap, q.value(kAppAt + 1));
    vo->putInTime = dupOrNull(soap, q.value(kAppAt + 2));
    vo->positionId = dupOrNull(soap, q.value(kAppAt + 3));
    vo->positionName = dupOrNull(soap, q.value(kAppAt + 4));
    vo->interviewMessageVo = interviewOf(soap, q.value(kAppAt).toString());
    vo->__sizecommentResumeVos = companyCommentsOf(soap, q.value(0).toString(), q.value(kAppAt + 3).toString(),
                                                   &vo->commentResumeVos);
    return vo;
}

ns12__ResumeVo* resumeOf(struct soap* soap, const QSqlQuery& q)
{
    auto* vo = fillResume(soap, soap_new_ns12__ResumeVo(soap), soap_new_ns12__JobSeekerVo(soap), q);
    vo->email = dupOrNull(soap, q.value(7));
    vo->maxSchool = dupOrNull(soap, q.value(9));
    vo->lastCompany = dupOrNull(soap, q.value(11));
    vo->recruitStatus = dupOrNull(soap, q.value(kAppAt + 1));
    keepContactsFor(soap, vo, requestHrId(soap));
    return vo;
}

ns3__ExchangeResumeVo* resultOf(struct soap* soap, const QString& resumeId, bool ok, const QString& cause = {})
{
    return fillResult(soap, soap_new_ns3__ExchangeResumeVo(soap), resumeId, ok, cause);
}

/// File bytes as the answer's base64 field.
xsd__base64Binary* fileOf(struct soap* soap, const QByteArray& bytes)
{
    return bytesOrNull(soap, QVariant(bytes), &soap_new_xsd__base64Binary);
}

// ---- lists of applications -----------------------------------------------

/// The search condition of a resume list as SQL on the resume alias r: the
/// resume search's criteria (key words, name, education, ages, years, codes,
/// dates; literal text, not patterns).
QString conditionSql(const ns12__SearcherConditionVo* c, QVariantList& values)
{
    if (!c)
        return QString();
    // The resume search's own condition over the applicant's resume.
    Where w;
    searchConditionOf(w, c, QStringLiteral("r.create_time"));
    if (w.parts.isEmpty())
        return QString();
    values << w.values;
    return QStringLiteral(" AND r.id IN (SELECT r.id FROM resume r LEFT JOIN resume_search_index x "
                          "ON x.resume_id = r.id WHERE ")
           + w.sql() + QStringLiteral(")");
}

/// One page of a position's applications in the stages that `stageSql`
/// admits, as HR resumes.
ns12__HrPageVo* applicationPage(struct soap* soap, const Position& p, const QString& stageSql,
                                const QVariantList& stageValues, const ns12__SearcherConditionVo* condition,
                                const ns12__HrPageVo* page)
{
    QVariantList values{p.id};
    values << stageValues;
    const QString where = QStringLiteral("a.position_id = ? AND a.del_flag = '0' AND ") + stageSql
                          + conditionSql(condition, values);
    const Paging paging = pagingOf(page);
    auto* out = soap_new_ns12__HrPageVo(soap);
    const qint64 total = readPage<ns6__HrResumeVo>(
        soap,
        {applicationColumns(),
         QStringLiteral("applicant a JOIN resume r ON r.id = a.resume_id JOIN position p ON p.id = a.position_id "
                        "WHERE ")
             + where,
         QStringLiteral("a.apply_time DESC, a.id"), values},
        paging, &out->resumeVos, &out->__sizeresumeVos, [soap](const QSqlQuery& q) { return hrResumeOf(soap, q); });
    setPaging(soap, out, paging, total);
    return out;
}

/// How a column of an exported table shows its value (codes by their names).
using CellText = std::function<QString(const QString&)>;

CellText named(const char* typeCode)
{
    return [typeCode](const QString& v) {
        const QString name = codeName(QLatin1String(typeCode), v);
        return name.isEmpty() ? v : name;
    };
}

QString genderName(const QString& v)
{
    return v == QLatin1String("1") ? QStringLiteral("男") : v == QLatin1String("2") ? QStringLiteral("女") : v;
}

/// A spreadsheet as the files are handed out: comma-separated values in
/// UTF-8 with a byte order mark (so spreadsheet programs read the Chinese
/// texts), CR LF line ends, every cell quoted; `cells` names the coded
/// columns (by index).
QByteArray table(const QStringList& header, const QString& sql, const QVariantList& values,
                 const QHash<int, CellText>& cells = {})
{
    auto quoted = [](QString t) {
        return QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    };
    QStringList lines;
    QStringList head;
    for (const QString& h : header)
        head << quoted(h);
    lines << head.join(QLatin1Char(','));
    QSqlQuery q(database());
    if (runQuery(q, sql, values))
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < header.size(); ++i) {
                const QString v = q.value(i).toString();
                row << quoted(cells.contains(i) ? cells.value(i)(v) : v);
            }
            lines << row.join(QLatin1Char(','));
        }
    return QByteArray("\xEF\xBB\xBF") + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

/// The positions of a statistics condition: the searcher's company, the
/// condition's key word in the name, the release time between the
/// searcher's two times.
QString statisticsWhere(const ns12__SearcherVo* s, QVariantList& values)
{
    values << companyNamed(s->hrId);
    QString sql = QStringLiteral("p.company_id = ? AND p.del_flag = '0' AND ")
                  + dateRange(QStringLiteral("IFNULL(p.release_time, p.create_time)"), toQString(s->createTimeStart),
                              toQString(s->createTimeEnd), values);
    // The lists' name filter (searcherName) and the condition's key word.
    for (const QString& key :
         {toQString(s->searcherName).trimmed(),
          s->searcherConditionVo ? toQString(s->searcherConditionVo->keyWord).trimmed() : QString()}) {
        if (!key.isEmpty()) {
            sql += QStringLiteral(" AND instr(p.name, ?) > 0");
            values << key;
        }
    }
    // The condition's category key ("kind:code", as the position keeps it).
    QString category = s->searcherConditionVo ? toQString(s->searcherConditionVo->nowProfessional).trimmed()
                                              : QString();
    if (category.endsWith(QLatin1Char(':')))
        category.chop(1);
    if (!category.isEmpty()) {
        sql += QStringLiteral(" AND p.kind = ?");
        values << category;
    }
    return sql;
}

// ---- notices ---------------------------------------------------------------

const char* const kDocuments[] = {"身份证", "学历证书", "学位证书", "离职证明"};

/// What the applicant is asked to bring, in words.
QString documentsText(const ns5__NoticeVo* n)
{
    QStringList items;
    for (int i = 0; n->carryDocumentVo && i < n->__sizecarryDocumentVo; ++i) {
        const ns9__CarryDocumentVo* d = n->carryDocumentVo[i];
        if (!d)
            continue;
        const int kind = toQString(d->doucments).toInt();
        if (kind >= 1 && kind <= 4)
            items << QString::fromUtf8(kDocuments[kind - 1]);
        if (d->photoNum && *d->photoNum > 0)
            items << QStringLiteral("%1张%2照片").arg(*d->photoNum).arg(toQString(d->photo));
        if (!toQString(d->healthProof).isEmpty())
            items << QStringLiteral("体检证明（%1）").arg(toQString(d->healthProof));
    }
    return items.join(QStringLiteral("、"));
}

enum class Letter { Interview, Entry };

/// The letter of a notice as the platform composes it: the recruiter's
/// template when the notice names one of theirs, else the platform's own
/// words; the texts the recruiter typed go in as they are.
QString letterOf(Letter kind, const QString& hrId, const Position& p, const ns5__NoticeVo* n)
{
    const QString time = toQString(n->officeTime), address = toQString(n->address);
    const QString contact = toQString(n->contact), mobile = toQString(n->mobilephone);
    const QString company = scalar(QStringLiteral("SELECT name FROM company WHERE id = ?"), {p.companyId}).toString();
    QString text = scalar(QStringLiteral("SELECT content FROM interview_template WHERE id = ? AND hr_id = ? "
                                         "AND del_flag = '0'"),
                          {toQString(n->templateId), hrId})
                       .toString();
    if (!text.isEmpty()) {
        text.replace(QLatin1String("{time}"), time)
            .replace(QLatin1String("{address}"), address)
            .replace(QLatin1String("{contact}"), contact);
    } else if (kind == Letter::Interview) {
        text = QStringLiteral("您好！\n感谢您应聘%1的“%2”职位，现邀请您于%3到%4参加面试。")
                   .arg(company, p.name, time, address);
        if (!contact.isEmpty() || !mobile.isEmpty())
            text += QStringLiteral("\n联系人：%1 %2").arg(contact, mobile).trimmed();
        if (!toQString(n->station).isEmpty())
            text += QStringLiteral("\n乘车路线：%1").arg(toQString(n->station));
    } else {
        text = QStringLiteral("您好！\n恭喜您通过%1“%2”职位的面试，请于%3到%4报到入职。")
                   .arg(company, p.name, time, address);
    }
    const QString docs = documentsText(n);
    if (!docs.isEmpty())
        text += QStringLiteral("\n请携带：%1。").arg(docs);
    if (!toQString(n->telephone).isEmpty())
        text += QStringLiteral("\n联系电话：%1").arg(toQString(n->telephone));
    if (toQString(n->hasCompanyProfile) == QLatin1String("1"))
        text +=
            QStringLiteral("\n公司简介：%1")
                .arg(scalar(QStringLiteral("SELECT description FROM company WHERE id = ?"), {p.companyId}).toString());
    if (kind == Letter::Interview && toQString(n->hasPositionProfile) == QLatin1String("1"))
        text += QStringLiteral("\n职位描述：%1")
                    .arg(scalar(QStringLiteral("SELECT description FROM position WHERE id = ?"), {p.id}).toString());
    return text + QStringLiteral("\n%1").arg(company);
}

bool isSendType(const QString& t)
{
    return t == QLatin1String("1") || t == QLatin1String("2") || t == QLatin1String("3");
}

/// The channels of a send type: "1" e-mail, "2" text message ("3" both).
QSet<QString> channelsOf(const QString& sendType)
{
    QSet<QString> out;
    if (sendType == QLatin1String("1") || sendType == QLatin1String("3"))
        out << QStringLiteral("1");
    if (sendType == QLatin1String("2") || sendType == QLatin1String("3"))
        out << QStringLiteral("2");
    return out;
}

QString sendTypeOf(const QSet<QString>& channels)
{
    return channels.size() == 2 ? QStringLiteral("3") : channels.isEmpty() ? QString() : *channels.begin();
}

/// The channels an interview notice for the application's round at that
/// minute already went by: none when no round of that minute stands (none
/// arranged, or the one arranged was cancelled, as out or hired does; a
/// notice after a step back arranges it again). Notices sent before such a
/// cancellation were for the round that was cancelled.
QSet<QString> channelsSent(const Application& a, const QString& positionId, const QString& resumeId,
                           const QString& minute)
{
    QSet<QString> sent;
    bool standing = false;
    QString cancelledAt;
    QSqlQuery rounds(database());
    if (!runQuery(rounds,
                  QStringLiteral("SELECT interview_time, %1, outcome_time FROM interview_message WHERE pc_id = ?")
                      .arg(QString::fromUtf8(kCancelledRound)),
                  {a.id}))
        return sent;
    while (rounds.next()) {
        if (keptInterviewTime(rounds.value(0).toString()).left(16) != minute)
            continue;
        if (rounds.value(1).toBool())
            cancelledAt = qMax(cancelledAt, rounds.value(2).toString());
        else
            standing = true;
    }
    if (!standing)
        return sent;
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT send_type, office_time, create_time FROM applicant_notice "
                                 "WHERE position_id = ? AND resume_id = ? AND notice_kind = '1'"),
                  {positionId, resumeId}))
        return sent;
    while (q.next())
        if (keptInterviewTime(q.value(1).toString()).left(16) == minute && q.value(2).toString() >= cancelledAt)
            sent += channelsOf(q.value(0).toString());
    return sent;
}

/// What became of a request of notices.
enum class Sent { Failed, Done, AlreadySent };

/// Sends an interview or entry notice to the applications of the listed
/// resumes at a position; an interview notice also arranges the interview.
/// `attach`: a resume not yet at the position becomes its candidate.
/// Answers AlreadySent when each one is a notice already sent by the
/// channels asked (nothing stored, nothing charged).
Sent sendNotices(struct soap* soap, Letter kind, const char* hrIdText, const char* relId, const ns5__NoticeVo* n,
                 const char* resIds, bool attach)
{
    const QString hr = actingHr(soap, toQString(hrIdText));
    Position p;
    const QStringList resumes = splitIds(resIds);
    if (hr.isEmpty() || !n || !usablePosition(soap, toQString(relId), &p) || companyOfHr(hr) != p.companyId
        || resumes.isEmpty() || !isSendType(toQString(n->sendType)) || toQString(n->officeTime).trimmed().isEmpty())
        return Sent::Failed;
    const QString letter = letterOf(kind, hr, p, n);
    const QString who = hrName(hr);
    const bool interview = kind == Letter::Interview;
    const QString minute = keptInterviewTime(toQString(n->officeTime)).left(16);
    int repeats = 0;
    const bool ok = inTransaction([&] {
        repeats = 0;
        for (const QString& resumeId : resumes) {
            Application a;
            if (!applicationOf(p.id, resumeId, &a)) {
                if (!attach || !makeCandidate(p, resumeId, who, hr) || !applicationOf(p.id, resumeId, &a))
                    return false;
            }
            // Hired or out takes no interview; no one is out of the entry
            // notice's reach but the eliminated; no interview before the
            // application.
            if ((interview && !mayInviteAt(a.stage)) || (!interview && a.stage == QLatin1String("90"))
                || (interview && !onOrAfterApplication(a.id, keptInterviewTime(toQString(n->officeTime)))))
                return false;
            // The round's notice again by a channel it went by (a retry
            // whose first answer was lost, or the recruiter's repeat) is
            // taken once; by another channel only that one goes.
            const QSet<QString> sentBy = interview ? channelsSent(a, p.id, resumeId, minute) : QSet<QString>();
            const QSet<QString> fresh = channelsOf(toQString(n->sendType)) - sentBy;
            if (fresh.isEmpty()) {
                ++repeats;
                continue;
            }
            const QString sendType = sendTypeOf(fresh);
            if (changed(QStringLiteral("INSERT INTO applicant_notice (id, hr_id, position_id, resume_id, notice_kind, "
                                       "send_type, title, content, office_time, address, template_id, create_time) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {newId(), hr, p.id, resumeId, interview ? QStringLiteral("1") : QStringLiteral("2"), sendType,
                         interview ? QStringLiteral("面试通知") : QStringLiteral("入职通知"), letter,
                         toQString(n->officeTime), toQString(n->address), orNull(n->templateId), now()})
                != 1)
                return false;
            // An arranged interview still to come moves to the new time; one
            // whose outcome is recorded, or whose time has come (its result
            // may still be recorded), stays as it is, and the notice
            // arranges the next. A round of this minute that stands is
            // already arranged.
            const bool arrange = interview && sentBy.isEmpty();
            bool recorded = false;
            const QString arranged = arrange ? currentInterview(a.id, &recorded) : QString();
            const QString arrangedAt =
                arranged.isEmpty()
                    ? QString()
                    : scalar(QStringLiteral("SELECT interview_time FROM interview_message WHERE id = ?"), {arranged})
                          .toString();
            const bool come = !arrangedAt.isEmpty() && keptInterviewTime(arrangedAt).left(16) <= now().left(16);
            if (arrange && !arranged.isEmpty() && !recorded && !come) {
                if (changed(QStringLiteral("UPDATE interview_message SET interview_time = ?, interviewed_flag = '0' "
                                           "WHERE id = ?"),
                            {keptInterviewTime(toQString(n->officeTime)), arranged})
                    != 1)
                    return false;
            } else if (arrange
                       && changed(QStringLiteral("INSERT INTO interview_message (id, pc_id, interview_time, "
                                                 "interviewed_flag) VALUES (?, ?, ?, '0')"),
                                  {newId(), a.id, keptInterviewTime(toQString(n->officeTime))})
                              != 1) {
                return false;
            }
            // Invited, an applicant or candidate is in the first round, by
            // whichever road the notice came.
            if (interview && (a.stage == kApplied || a.stage == kCandidate)) {
                if (!moveTo(a, QStringLiteral("10"), QString(), who))
                    return false;
                a.stage = QStringLiteral("10");
            }
            // By text message too: paid from the money, as a push is.
            if (fresh.contains(QStringLiteral("2"))
                && !paySmsFromBalance(
                    hr, QStringLiteral("短信发送%1给%2，支付 %3 元")
                            .arg(interview ? QStringLiteral("面试通知") : QStringLiteral("入职通知"),
                                 scalar(QStringLiteral("SELECT name FROM resume WHERE id = ?"), {resumeId}).toString(),
                                 QString::number(kSmsPrice, 'f', 2))))
                return false;
            if (!logApplication(a.id, a.stage,
                                (interview ? QStringLiteral("发送面试通知：") : QStringLiteral("发送入职通知："))
                                    + toQString(n->officeTime),
                                who))
                return false;
        }
        return true;
    });
    return !ok ? Sent::Failed : repeats == resumes.size() ? Sent::AlreadySent : Sent::Done;
}

/// The answer of a request of notices: a repeat of notices already sent is
/// said to be one, so that the recruiter is not told of a new one.
int noticeAnswer(struct soap* soap, Sent sent, bool* flag)
{
    if (sent == Sent::AlreadySent)
        return soap_sender_fault(soap, qk::soap::kAlreadySentFault, nullptr);
    *flag = sent == Sent::Done;
    return SOAP_OK;
}

/// The company's interviews of the applications that `whenSql` picks
/// (on the interview's time column m.interview_time, one bound date): one
/// entry per round, with that round's time and outcome, of applications
/// still in the process (neither out nor hired).
int interviewList(struct soap* soap, const char* companyId, const char* date, const QString& whenSql,
                  ns13__InterviewResumeVo*** out)
{
    *out = nullptr;
    const QString company = companyNamed(companyId);
    if (!mayActForCompany(soap, company))
        return 0;
    std::vector<ns13__InterviewResumeVo*> items;
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT %1, m.id FROM interview_message m "
                                 "JOIN applicant a ON a.id = m.pc_id AND a.del_flag = '0' "
                                 "AND a.recruit_status NOT IN ('90', '91') "
                                 "JOIN resume r ON r.id = a.resume_id JOIN position p ON p.id = a.position_id "
                                 "WHERE p.company_id = ? AND p.del_flag = '0' AND %2 "
                                 "ORDER BY m.interview_time, a.id, m.rowid")
                      .arg(applicationColumns(), whenSql),
                  {company, toQString(date)}))
        return 0;
    while (q.next()) {
        auto* e = soap_new_ns13__InterviewResumeVo(soap);
        e->interviewMessageVo = interviewOf(soap, q.value(kAppAt).toString(), q.value(kAppAt + 5).toString());
        e->resumeVo = resumeOf(soap, q);
        e->positionVo = positionById(soap, q.value(kAppAt + 3).toString());
        items.push_back(e);
    }
    return fillArray(soap, items, out);
}

/// Deletes the listed resumes' applications at a position whose stage
/// `fits` admits; one result per resume.
template <class Fits>
int deleteApplications(struct soap* soap, const char* relId, const char* resIds, Fits fits, const QString& wrongStage,
                       ns3__ExchangeResumeVo*** out)
{
    Position p;
    std::vector<ns3__ExchangeResumeVo*> results;
    const bool usable = usablePosition(soap, toQString(relId), &p);
    const QString who = hrName(requestHrId(soap));
    for (const QString& resumeId : splitIds(resIds)) {
        Application a;
        if (!usable)
            results.push_back(resultOf(soap, resumeId, false, QStringLiteral("职位不存在或无权操作")));
        else if (!applicationOf(p.id, resumeId, &a))
            results.push_back(resultOf(soap, resumeId, false, QStringLiteral("简历不在该职位下")));
        else if (!fits(a.stage))
            results.push_back(resultOf(soap, resumeId, false, wrongStage));
        else
            results.push_back(resultOf(soap, resumeId,
                                       changed(QStringLiteral("UPDATE applicant SET del_flag = '1', status_time = ? "
                                                              "WHERE id = ?"),
                                               {now(), a.id})
                                               == 1
                                           && logApplication(a.id, a.stage, QStringLiteral("删除"), who),
                                       QStringLiteral("删除失败")));
    }
    return fillArray(soap, results, out);
}

/// A plain e-mail address (no blanks, one "@", a dot in the domain).
bool isEmail(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[^@\\s;]+@[^@\\s;]+\\.[^@\\s;]+$"));
    return re.match(s).hasMatch();
}

/// Forwards the listed resumes of a position to e-mail addresses.
bool forward(struct soap* soap, const QString& hr, const char* relId, const char* resIds, const char* emails)
{
    Position p;
    const QStringList resumes = splitIds(resIds), addresses = splitIds(emails);
    if (!usablePosition(soap, toQString(relId), &p) || resumes.isEmpty() || addresses.isEmpty())
        return false;
    for (const QString& e : addresses)
        if (!isEmail(e))
            return false;
    const QString who = hrName(hr.isEmpty() ? p.hrId : hr);
    return inTransaction([&] {
        for (const QString& resumeId : resumes) {
            if (!liveResume(resumeId))
                return false;
            for (const QString& e : addresses)
                if (changed(
                        QStringLiteral("INSERT INTO applicant_forward (id, hr_id, position_id, resume_id, email, "
                                       "create_time) VALUES (?, ?, ?, ?, ?, ?)"),
                        {newId(), hr.isEmpty() ? QVariant(QVariant::String) : QVariant(hr), p.id, resumeId, e, now()})
                    != 1)
                    return false;
            Application a;
            if (applicationOf(p.id, resumeId, &a)
                && !logApplication(a.id, a.stage, QStringLiteral("转发给：") + addresses.join(QLatin1Char(';')), who))
                return false;
        }
        return true;
    });
}

/// The letter of a notice without sending it; null when the notice cannot go out.
char* previewLetter(struct soap* soap, Letter kind, const char* hrIdText, const char* relId, const ns5__NoticeVo* n)
{
    const QString hr = actingHr(soap, toQString(hrIdText));
    Position p;
    if (hr.isEmpty() || !n || !usablePosition(soap, toQString(relId), &p) || companyOfHr(hr) != p.companyId)
        return nullptr;
    return dup(soap, letterOf(kind, hr, p, n));
}

/// One of the company counters.
int* companyCount(struct soap* soap, const char* companyId, const QString& sql)
{
    const QString company = companyNamed(companyId);
    if (!mayActForCompany(soap, company))
        return nullptr;
    return value(soap, scalar(sql, {company}).toInt());
}

} // namespace

// ---- moving, forwarding and deleting -------------------------------------

int Service::setToARPositionCandidate(_ns1__setToARPositionCandidate* req, _ns1__setToARPositionCandidateResponse& resp)
{
    // hrId is the data owner: the user itself, or a group member's admin.
    const QString owner = toQString(req ? req->hrId : nullptr);
    const QString self = requestHrId(this);
    const bool mayAct = !self.isEmpty()
                        && (owner == self
                            || owner
                                   == scalar(QStringLiteral("SELECT data_owner_id FROM account WHERE hr_user_id = ?"),
                                             {self})
                                          .toString());
    if (req && namesOthersResume(this, req->relId, req->resId))
        return notYourResume(this);
    resp.return_ = value(
        this, req && mayAct && makeCandidates(this, req->relId, req->resId, hrName(self.isEmpty() ? owner : self)));
    return SOAP_OK;
}

int Service::setToPositionCandidate(_ns1__setToPositionCandidate* req, _ns1__setToPositionCandidateResponse& resp)
{
    if (req && namesOthersResume(this, req->relId, req->resIds))
        return notYourResume(this);
    resp.return_ = value(this, req && makeCandidates(this, req->relId, req->resIds, hrName(requestHrId(this))));
    return SOAP_OK;
}

// Resumes pushed or recommended for the position become its candidates.
int Service::setToPushPositionCandidate(_ns1__setToPushPositionCandidate* req,
                                        _ns1__setToPushPositionCandidateResponse& resp)
{
    if (req && namesOthersResume(this, req->relId, req->resIds))
        return notYourResume(this);
    resp.return_ = value(this, req && makeCandidates(this, req->relId, req->resIds, hrName(requestHrId(this)), true));
    return SOAP_OK;
}

int Service::transmitResumes(_ns1__transmitResumes* req, _ns1__transmitResumesResponse& resp)
{
    if (req && namesOthersResume(this, req->relId, req->resIds))
        return notYourResume(this);
    resp.return_ = value(this, req && forward(this, requestHrId(this), req->relId, req->resIds, req->emails));
    return SOAP_OK;
}

int Service::transmitTheResumes(_ns1__transmitTheResumes* req, _ns1__transmitTheResumesResponse& resp)
{
    if (req && namesOthersResume(this, req->relId, req->resId))
        return notYourResume(this);
    const QString hr = req ? actingHr(this, toQString(req->hrId)) : QString();
    resp.return_ = value(this, req && !hr.isEmpty() && forward(this, hr, req->relId, req->resId, req->emails));
    return SOAP_OK;
}

int Service::deleteApplicantResume(_ns1__deleteApplicantResume* req, _ns1__deleteApplicantResumeResponse& resp)
{
    resp.__sizereturn_ = deleteApplications(
        this, req ? req->relId : nullptr, req ? req->resId : nullptr,
        [](const QString& stage) { return stage == kApplied; }, QStringLiteral("不是该职位的应聘简历"), &resp.return_);
    return SOAP_OK;
}

int Service::deletePositionCandidate(_ns1__deletePositionCandidate* req, _ns1__deletePositionCandidateResponse& resp)
{
    resp.__sizereturn_ = deleteApplications(
        this, req ? req->relId : nullptr, req ? req->resId : nullptr,
        [](const QString& stage) { return stage != kApplied; }, QStringLiteral("不是该职位的候选人"), &resp.return_);
    return SOAP_OK;
}

// Resumes of applications into a catalogue of the recruiter's talent pool.
int Service::saveToTalentPool(_ns1__saveToTalentPool* req, _ns1__saveToTalentPoolResponse& resp)
{
    const QString hr = req ? actingHr(this, toQString(req->hrId)) : QString();
    const QString catalog = req ? toQString(req->catalogId) : QString();
    const bool catalogOk = !hr.isEmpty() && ownsRow("talent_catalog", "owner_id", catalog, hr);
    std::vector<ns3__ExchangeResumeVo*> results;
    for (const QString& resumeId : splitIds(req ? req->resId : nullptr)) {
        if (!catalogOk || !liveResume(resumeId)) {
            results.push_back(resultOf(this, resumeId, false, QStringLiteral("人才库目录或简历不存在")));
            continue;
        }
        if (!mayUseResume(hr, resumeId)) {
            results.push_back(resultOf(this, resumeId, false, notYourResumeText()));
            continue;
        }
        const bool ok = changed(QStringLiteral("INSERT INTO catalog_resume (catalog_id, resume_id, owner_id, "
                                               "create_time) VALUES (?, ?, ?, ?) ON CONFLICT (catalog_id, resume_id) "
                                               "DO UPDATE SET del_flag = '0'"),
                                {catalog, resumeId, hr, now()})
                        == 1;
        results.push_back(resultOf(this, resumeId, ok, QStringLiteral("保存失败")));
    }
    resp.__sizereturn_ = fillArray(this, results, &resp.return_);
    return SOAP_OK;
}

// ---- resumes of a position -----------------------------------------------

int Service::searchPositionResumes(_ns1__searchPositionResumes* req, _ns1__searchPositionResumesResponse& resp)
{
    Position p;
    if (!req || !usablePosition(this, toQString(req->posId), &p)
        || (req->condition && req->condition->hrId && !mayActForCompany(this, companyNamed(req->condition->hrId))))
        return soap_senderfault("No such position of yours", nullptr);
    resp.return_ = applicationPage(this, p, QStringLiteral("a.recruit_status = ?"), {kApplied}, req->condition,
                                   req->page);
    return SOAP_OK;
}

int Service::searchCandidateResumes(_ns1__searchCandidateResumes* req, _ns1__searchCandidateResumesResponse& resp)
{
    Position p;
    if (!req || !usablePosition(this, toQString(req->posId), &p)
        || (req->condition && req->condition->hrId && !mayActForCompany(this, companyNamed(req->condition->hrId))))
        return soap_senderfault("No such position of yours", nullptr);
    const QString stage = toQString(req->recruitStatus);
    resp.return_ = stage.isEmpty() ? applicationPage(this, p, QStringLiteral("a.recruit_status <> ?"), {kApplied},
                                                     req->condition, req->page)
                                   : applicationPage(this, p, QStringLiteral("a.recruit_status = ?"), {stage},
                                                     req->condition, req->page);
    return SOAP_OK;
}

int Service::searchCandidateResumesWith(_ns1__searchCandidateResumesWith* req,
                                        _ns1__searchCandidateResumesWithResponse& resp)
{
    Position p;
    if (!req || !usablePosition(this, toQString(req->posId), &p))
        return soap_senderfault("No such position of yours", nullptr);
    const QString stage = toQString(req->recruitStatus);
    resp.return_ = applicationPage(this, p, QStringLiteral("a.recruit_status = ?"),
                                   {stage.isEmpty() ? kCandidate : stage}, req->condition, req->page);
    return SOAP_OK;
}

// One resume in the context of a position; reading an application marks it seen.
int Service::getPositionResume(_ns1__getPositionResume* req, _ns1__getPositionResumeResponse& resp)
{
    Position p;
    if (!req || !usablePosition(this, toQString(req->relId), &p)
        || (req->torId && !mayActForCompany(this, companyNamed(req->torId))))
        return soap_senderfault("No such position of yours", nullptr);
    const QString resumeId = toQString(req->resId);
    QSqlQuery q(database());
    if (runQuery(q,
                 QStringLiteral("SELECT %1 FROM applicant a JOIN resume r ON r.id = a.resume_id "
                                "JOIN position p ON p.id = a.position_id "
                                "WHERE a.position_id = ? AND a.resume_id = ? AND a.del_flag = '0'")
                     .arg(applicationColumns()),
                 {p.id, resumeId})
        && q.next()) {
        g_storedResumes.startRequest();
        resp.return_ = hrResumeOf(this, q);
        resp.return_->accountId = resp.return_->jsId;
        addResumeProfile(this, resp.return_, &soap_new_ns12__EducationalExperienceVo, &soap_new_ns12__WorkExperienceVo);
        // The person's further contact (the identity number) as the rule says.
        addStoredResume(g_storedResumes, resp.return_, q.value(17).toString(),
                        seesResumeContacts(requestHrId(this), resumeId), &soap_new_ns6__HrResumeVo);
        // The recruiter's own evaluations and the comments from the net, as
        // the detail of a searched resume carries them.
        ns6__HrResumeVo* vo = resp.return_;
        vo->__sizecommentResumeVos = collect<ns14__CommentResumeVo>(
            this,
            QStringLiteral("SELECT id, hr_id, resume_id, author, comment_time, content, score FROM resume_comment "
                           "WHERE resume_id = ? AND hr_id = ? AND del_flag = '0' ORDER BY comment_time DESC, id"),
            {resumeId, p.hrId}, &vo->commentResumeVos, [this](const QSqlQuery& r) {
                auto* c = soap_new_ns14__CommentResumeVo(this);
                c->id = dupOrNull(this, r.value(0));
                c->hrId = dupOrNull(this, r.value(1));
                c->resId = dupOrNull(this, r.value(2));
                c->author = dupOrNull(this, r.value(3));
                c->commentTime = dupOrNull(this, r.value(4));
                c->content = dupOrNull(this, r.value(5));
                c->score = intOrNull(this, r.value(6));
                return c;
            });
        vo->__sizenetCommentVos = collect<ns14__NetCommentVo>(
            this,
            QStringLiteral("SELECT id, sres_id, author, comment, comment_time, content, is_truth, visible_flag "
                           "FROM net_comment WHERE sres_id = ? ORDER BY comment_time, id"),
            {resumeId}, &vo->netCommentVos, [this](const QSqlQuery& r) {
                auto* c = soap_new_ns14__NetCommentVo(this);
                c->id = dupOrNull(this, r.value(0));
                c->sresId = dupOrNull(this, r.value(1));
                c->author = dupOrNull(this, r.value(2));
                c->comment = dupOrNull(this, r.value(3));
                c->commentTime = dupOrNull(this, r.value(4));
                c->content = dupOrNull(this, r.value(5));
                c->isTruth = dupOrNull(this, r.value(6));
                c->visibleFlag = dupOrNull(this, r.value(7));
                return c;
            });
        changed(QStringLiteral("UPDATE applicant SET read_flag = '1' WHERE id = ?"), {q.value(kAppAt)});
    }
    return SOAP_OK;
}

int Service::getPositionCandicateFile(_ns1__getPositionCandicateFile* req, _ns1__getPositionCandicateFileResponse& resp)
{
    Position p;
    if (!req || !usablePosition(this, toQString(req->posId), &p))
        return soap_senderfault("No such position of yours", nullptr);
    const QString stage = toQString(req->recruitStatus);
    // The contact columns as the resume rule shows them to the caller.
    QVariantList values = resumeContactsValues(requestHrId(this)) + resumeContactsValues(requestHrId(this));
    values << p.id << stage;
    const QString where = QStringLiteral("a.position_id = ? AND a.del_flag = '0' AND ")
                          + (stage.isEmpty() ? QStringLiteral("a.recruit_status <> '-1' AND ? = ''")
                                             : QStringLiteral("a.recruit_status = ?"))
                          + conditionSql(req->condition, values);
    resp.return_ = fileOf(
        this,
        table({QStringLiteral("姓名"), QStringLiteral("性别"), QStringLiteral("学历"), QStringLiteral("工作年限"),
               QStringLiteral("手机"), QStringLiteral("邮箱"), QStringLiteral("招聘状态"), QStringLiteral("应聘时间")},
              QStringLiteral("SELECT r.name, r.gender, r.max_edu, r.work_long, CASE WHEN %1 THEN r.mobile_phone END, "
                             "CASE WHEN %1 THEN r.email END, a.recruit_status, a.apply_time FROM applicant a ")
                      .arg(resumeContactsSql())
                  + QStringLiteral("JOIN resume r ON r.id = a.resume_id WHERE ") + where
                  + QStringLiteral(" ORDER BY a.apply_time DESC, a.id"),
              values, {{1, genderName}, {2, named("1012")}, {3, workYearsName}, {6, named("2430")}}));
    return SOAP_OK;
}

int Service::searchFriendPositions(_ns1__searchFriendPositions* req, _ns1__searchFriendPositionsResponse& resp)
{
    const QString hr = req ? actingHr(this, toQString(req->hrId)) : QString();
    if (hr.isEmpty())
        return soap_senderfault("Not your data", nullptr);
    QVariantList values{hr};
    QString sql = QStringLiteral("SELECT %1, %2 FROM recruit_friend rf "
                                 "JOIN account a ON a.hr_user_id = rf.friend_hr_id AND a.del_flag = '0' "
                                 "JOIN company c ON c.id = a.company_id "
                                 "JOIN position p ON p.company_id = c.id AND p.state = '1' %3 "
                                 "WHERE rf.hr_id = ? AND %4 AND p.del_flag = '0' AND ")
                      .arg(QLatin1String(kFriendColumns), QLatin1String(kPositionFigures),
                           QLatin1String(kPositionFigureJoins),
                           liveFriendsSql(QStringLiteral("rf.hr_id"), QStringLiteral("rf.friend_hr_id")))
                  + dateRange(QStringLiteral("p.release_time"), toQString(req->startDate), toQString(req->endDate),
                              values);
    const QString key = toQString(req->keyWord).trimmed();
    if (!key.isEmpty()) {
        sql += QStringLiteral(" AND instr(p.name, ?) > 0");
        values << key;
    }
    // A friend of another company shows the posting, not its figures.
    const QString company = requestCompany(this);
    resp.__sizereturn_ = collect<ns13__FriendPositionVo>(
        this, sql + QStringLiteral(" ORDER BY p.release_time DESC, p.id"), values, &resp.return_,
        [this, &company](const QSqlQuery& q) {
            auto* e = soap_new_ns13__FriendPositionVo(this);
            e->friendInfoVo = fillFriend(this, soap_new_ns8__FriendInfoVo(this), soap_new_ns3__UserInfoVo(this), q);
            e->positionVo = fillPosition(this, soap_new_ns13__PositionVo(this), RowAt{q, kFriendColumnCount});
            if (company.isEmpty() || q.value(2).toString() != company)
                leaveOutFigures(e->positionVo);
            return e;
        });
    return SOAP_OK;
}

// The resume files of an uploaded folder become applications to the
// position: one result per file, each a resume read from the file, or the
// reason why it is none (its text could not be read, no resume format, the
// candidate already applied).
int Service::importPositinResume(_ns1__importPositinResume* req, _ns1__importPositinResumeResponse& resp)
{
    Position p;
    const QString name = req ? toQString(req->filePath) : QString();
    if (!req || !usablePosition(this, toQString(req->relId), &p))
        return soap_senderfault("No such position of yours", nullptr);
    // Only a folder of the caller's own upload.
    const QString importer = requestHrId(this).isEmpty() ? p.hrId : requestHrId(this);
    if (!mayImportFolder(name, importer))
        return soap_senderfault("Not a folder of your upload",
                                "An import reads one upload run's folder (/import/<run>/) of the caller's own");
    const QString folder = uploadedFolder(name, requestHrId(this));
    // Every file the client sent, a name that starts with a dot too.
    const QFileInfoList files = folder.isEmpty() ? QFileInfoList()
                                                 : QDir(folder).entryInfoList(
                                                     QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    // Bound to its importer only once it holds an upload's files (a name
    // claimed before would keep them from their owner): an empty or missing
    // folder imports nothing and is recorded nowhere.
    if (files.isEmpty()) {
        auto* r = soap_new_ns12__ImportResumeResultVo(this);
        r->flag = value(this, false);
        r->count = value(this, 0);
        r->successNum = value(this, 0);
        resp.return_ = r;
        return SOAP_OK;
    }
    const QString serverFolder = name.endsWith(QLatin1Char('/')) ? name : name + QLatin1Char('/');
    // Whose talent pool the importer works in (a group member's admin's).
    const QString poolOwner =
        scalar(QStringLiteral("SELECT IFNULL(NULLIF(data_owner_id, ''), hr_user_id) FROM account WHERE hr_user_id = ?"),
               {importer})
            .toString();
    const QString id = newId();
    const QString time = now();
    const QString who = hrName(p.hrId);
    int success = 0, repeated = 0;
    std::vector<ns12__ImportResumeRecordVo*> records;
    // Every file is read (word-processor files converted) before anything is
    // written, so that the database's one write slot is not held meanwhile.
    // A file whose text cannot be read is a failure with its reason, never
    // a resume named after the file.
    // Coded parts (a company type, a language) are kept by their codes.
    const ResumeCodeLists lists = resumeCodeLists();
    QVector<ParsedResume> read;
    QStringList unreadable;
    for (const QFileInfo& file : files) {
        QString failure;
        const QString fileText = resumeFileText(file.filePath(), &failure);
        read << (failure.isEmpty() ? parseResumeText(fileText, lists) : ParsedResume());
        unreadable << failure;
    }
    const bool claimed = inTransaction([&] {
        if (!claimImportFolder(name, importer))
            return false;
        changed(QStringLiteral(
                    "INSERT INTO applicant_import (id, position_id, file_path, create_time) VALUES (?, ?, ?, ?)"),
                {id, p.id, name, time});
        for (int i = 0; i < files.size(); ++i) {
            const QFileInfo& file = files.at(i);
            auto* rec = soap_new_ns12__ImportResumeRecordVo(this);
            rec->fileName = dup(this, serverFolder + file.fileName());
            rec->fileSize = dup(this, QString::number(file.size() / 1024));
            rec->sourceFrom = soap_strdup(this, "2");
            const ParsedResume& parsed = read.at(i);
            const QString candidate = parsed.name.isEmpty() ? nameOfResumeFile(file.fileName()) : parsed.name;
            QString description = QStringLiteral("导入成功");
            bool ok = false;
            if (!unreadable.at(i).isEmpty() || candidate.isEmpty()) {
                description = unreadable.at(i).isEmpty() ? QStringLiteral("无法识别的简历格式") : unreadable.at(i);
            } else if (QVariantList values{p.id}, pooled{poolOwner};
                       exists(QStringLiteral("SELECT 1 FROM applicant a JOIN resume r ON r.id = a.resume_id "
                                             "WHERE a.position_id = ? AND a.del_flag = '0' AND %1")
                                  .arg(samePersonCondition(candidate, parsed, values)),
                              values)
                       // The pool's import rule: a person the pool holds is not imported again.
                       || exists(QStringLiteral("SELECT 1 FROM catalog_resume cr JOIN talent_catalog c ON "
                                                "c.id = cr.catalog_id AND c.del_flag = '0' JOIN resume r ON "
                                                "r.id = cr.resume_id AND r.del_flag = '0' WHERE cr.owner_id = ? "
                                                "AND cr.del_flag = '0' AND %1")
                                     .arg(samePersonCondition(candidate, parsed, pooled)),
                                 pooled)) {
                description = QStringLiteral("简历已存在");
                ++repeated;
            } else {
                const QString resumeId = newId();
                auto* vo = makeImportedResume(this, parsed, resumeId, candidate, rec, time, soap_new_ns12__ResumeVo,
                                              soap_new_ns12__JobSeekerVo, soap_new_ns12__WorkExperienceVo,
                                              soap_new_ns12__EducationalExperienceVo,
                                              soap_new_ns12__ProjectExperienceVo);
                const QString source = keepSourceFile(file.filePath(), resumeId);
                if (!source.isEmpty())
                    vo->filePath = dup(this, source);
                const QString applicationId = newId();
                // A resume of the position's applicants, in nobody's pool: the
                // importing recruiter's own, not the platform's public one. Kept
                // whole, as the pool's import keeps it: the row alone holds no
                // section.
                ok = storeResumeRow(importer, resumeId, vo, g_storedResumes.write(*vo, "ns12:ResumeVo"))
                     && changed(QStringLiteral("INSERT INTO applicant (id, position_id, resume_id, recruit_status, "
                                               "apply_time, status_time, read_flag) VALUES (?, ?, ?, ?, ?, ?, '0')"),
                                {applicationId, p.id, resumeId, kApplied, time, time})
                            == 1
                     && logApplication(applicationId, kApplied, QStringLiteral("导入简历"), who);
                if (ok) {
                    description = importedDescription(parsed);
                    rec->resumeId = vo->id;
                    rec->resumeVo = vo;
                    ++success;
                } else {
                    description = QStringLiteral("简历保存失败");
                }
            }
            rec->importState = value(this, ok);
            rec->description = dup(this, description);
            records.push_back(rec);
        }
        return true;
    });
    if (!claimed)
        return soap_senderfault("Not a folder of your upload", nullptr);
    auto* r = soap_new_ns12__ImportResumeResultVo(this);
    const int count = static_cast<int>(files.size());
    r->irId = dup(this, id);
    r->flag = value(this, true);
    r->count = value(this, count);
    r->currentImportNum = value(this, count);
    r->length = value(this, count);
    r->successNum = value(this, success);
    r->failNum = value(this, count - success);
    r->repeatCount = value(this, repeated);
    r->maxImportNum = value(this, 100);
    r->__sizeresumeRecordVos = fillArray(this, records, &r->resumeRecordVos);
    resp.return_ = r;
    return SOAP_OK;
}

// ---- recruitment stages, history and statistics --------------------------

int Service::setRecruitStatus(_ns1__setRecruitStatus* req, _ns1__setRecruitStatusResponse& resp)
{
    const QString hr = req ? actingHr(this, toQString(req->hrId)) : QString();
    const QString stage = req ? toQString(req->recruitStatus) : QString();
    Position p;
    const QStringList resumes = splitIds(req ? req->resId : nullptr);
    const bool ok = !hr.isEmpty() && !stageText(stage).isEmpty() && usablePosition(this, toQString(req->relId), &p)
                    && companyOfHr(hr) == p.companyId && !resumes.isEmpty() && inTransaction([&] {
                           for (const QString& resumeId : resumes) {
                               Application a;
                               // A final stage stays until it is rolled back.
                               if (!applicationOf(p.id, resumeId, &a) || isFinal(a.stage)
                                   || !moveTo(a, stage, toQString(req->eliminatedReason), hrName(hr)))
                                   return false;
                           }
                           return true;
                       });
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

// Back to the stage reached before the current one, along the stages the
// application really passed: a step back is no stage reached, so the next
// one goes further back, never to where the last came from. The answer is
// the stage reached ("" when the application is at its first stage).
int Service::updateBackRecruitStatus(_ns1__updateBackRecruitStatus* req, _ns1__updateBackRecruitStatusResponse& resp)
{
    Position p;
    const QStringList resumes = splitIds(req ? req->resId : nullptr);
    if (!req || !usablePosition(this, toQString(req->relId), &p))
        return soap_senderfault("No such position of yours", nullptr);
    QString reached;
    const bool ok = !resumes.isEmpty() && inTransaction([&] {
        for (const QString& resumeId : resumes) {
            Application a;
            if (!applicationOf(p.id, resumeId, &a))
                return false;
            const QStringList path = stagesReached(a);
            if (path.size() < 2)
                return false;
            const QString back = path.at(path.size() - 2);
            if (changed(QStringLiteral("UPDATE applicant SET recruit_status = ?, status_time = ?, "
                                       "eliminated_reason = NULL WHERE id = ?"),
                        {back, now(), a.id})
                    != 1
                || !logApplication(a.id, back, kStepBackText, hrName(requestHrId(this))))
                return false;
            if (reached.isEmpty())
                reached = back;
        }
        return true;
    });
    resp.return_ = dup(this, ok ? reached : QString());
    return SOAP_OK;
}

// Every position of the asking user's company that the resume is at.
int Service::findResumeStatus(_ns1__findResumeStatus* req, _ns1__findResumeStatusResponse& resp)
{
    const QString hr = req ? actingHr(this, toQString(req->hrId)) : QString();
    if (hr.isEmpty())
        return soap_senderfault("Not your data", nullptr);
    resp.__sizereturn_ = collect<ns13__ResumeStatusVo>(
        this,
        QStringLiteral("SELECT a.apply_time, (SELECT description FROM applicant_log l WHERE l.applicant_id = a.id "
                       "ORDER BY l.happened_at DESC, l.rowid DESC LIMIT 1), p.hr_id, h.real_name, p.name, "
                       "a.recruit_status, p.id FROM applicant a JOIN position p ON p.id = a.position_id "
                       "LEFT JOIN account h ON h.hr_user_id = p.hr_id "
                       "WHERE a.resume_id = ? AND a.del_flag = '0' AND p.del_flag = '0' AND p.company_id = ? "
                       "ORDER BY a.apply_time, a.id"),
        {toQString(req->resId), companyOfHr(hr)}, &resp.return_, [this](const QSqlQuery& q) {
            auto* s = soap_new_ns13__ResumeStatusVo(this);
            s->applicantTime = dupOrNull(this, q.value(0));
            s->description = dupOrNull(this, q.value(1));
            s->hrId = dupOrNull(this, q.value(2));
            s->hrName = dupOrNull(this, q.value(3));
            s->positionName = dupOrNull(this, q.value(4));
            s->recruitStatus = dupOrNull(this, q.value(5));
            s->relId = dupOrNull(this, q.value(6));
            return s;
        });
    return SOAP_OK;
}

int Service::getApplicantLog(_ns1__getApplicantLog* req, _ns1__getApplicantLogResponse& resp)
{
    Position p;
    if (!req || !usablePosition(this, toQString(req->relId), &p))
        return soap_senderfault("No such position of yours", nullptr);
    resp.__sizereturn_ = collect<ns13__ApplicantLogVo>(
        this,
        QStringLiteral("SELECT l.applicant_status, a.id, l.candidate_flag, l.create_time, l.description, l.operator "
                       "FROM applicant_log l JOIN applicant a ON a.id = l.applicant_id "
                       "WHERE a.position_id = ? AND a.resume_id = ? ORDER BY l.happened_at, l.rowid"),
        {p.id, toQString(req->resId)}, &resp.return_, [this, &p](const QSqlQuery& q) {
            auto* l = soap_new_ns13__ApplicantLogVo(this);
            l->applicantStatus = dupOrNull(this, q.value(0));
            l->arId = dupOrNull(this, q.value(1));
            l->candidateFlag = dupOrNull(this, q.value(2));
            l->createTime = dupOrNull(this, q.value(3));
            l->description = dupOrNull(this, q.value(4));
            l->operator_ = dupOrNull(this, q.value(5));
            l->position = dup(this, p.name);
            return l;
        });
    return SOAP_OK;
}

int Service::getPositionListInfos(_ns1__getPositionListInfos* req, _ns1__getPositionListInfosResponse& resp)
{
    if (!req || !req->searcher)
        return soap_senderfault("Not your company", nullptr);
    const QString state = toQString(req->positionStatus);
    // Released positions are public (a friend's company shows them in the
    // chat); every other state belongs to the company's own users.
    const bool own = mayActForCompany(this, companyNamed(req->searcher->hrId));
    if (!own && state != QLatin1String("1"))
        return soap_senderfault("Not your company", nullptr);
    QVariantList values;
    QString where = statisticsWhere(req->searcher, values);
    if (!state.isEmpty() && state != QLatin1String("-1")) {
        where += QStringLiteral(" AND p.state = ?");
        values << state;
    }
    const Paging paging = pagingOf(req->page);
    auto* page = soap_new_ns12__HrPageVo(this);
    const qint64 total = readPage<ns13__PositionVo>(
        this,
        {QLatin1String(kPositionFigures),
         QStringLiteral("position p %1 WHERE %2").arg(QLatin1String(kPositionFigureJoins), where),
         QStringLiteral("IFNULL(p.release_time, p.create_time) DESC, p.id"), values},
        paging, &page->positionVos, &page->__sizepositionVos, [this, own](const QSqlQuery& q) {
            auto* vo = positionOf(this, q);
            // Another company's posting, without its recruiting figures.
            if (!own) {
                leaveOutFigures(vo);
                return vo;
            }
            // The list's applicant count is the applications still at the
            // first stage, the list it opens (the later stages have their
            // own counts; the statistics keep every application received).
            vo->applicantResumeNums = value(
                this, scalar(QStringLiteral("SELECT count(*) FROM applicant WHERE position_id = ? AND "
                                            "recruit_status = ? AND del_flag = '0'"),
                             {q.value(0), kApplied})
                          .toInt());
            return vo;
        });
    setPaging(this, page, paging, total);
    resp.return_ = page;
    return SOAP_OK;
}

// The positions that have been released, with their recruiting figures.
int Service::getRecruitStatistic(_ns1__getRecruitStatistic* req, _ns1__getRecruitStatisticResponse& resp)
{
    if (!req || !req->searcherVo || !mayActForCompany(this, companyNamed(req->searcherVo->hrId)))
        return soap_senderfault("Not your company", nullptr);
    QVariantList values;
    const QString where = statisticsWhere(req->searcherVo, values) + QStringLiteral(" AND p.release_time IS NOT NULL");
    const Paging paging = pagingOf(req->pageVo);
    auto* page = soap_new_ns12__HrPageVo(this);
    const qint64 total = readPage<ns13__PositionVo>(
        this,
        {QLatin1String(kPositionFigures),
         QStringLiteral("position p %1 WHERE %2").arg(QLatin1String(kPositionFigureJoins), where),
         QStringLiteral("p.release_time DESC, p.id"), values},
        paging, &page->positionVos, &page->__sizepositionVos,
        [this](const QSqlQuery& q) { return positionOf(this, q); });
    setPaging(this, page, paging, total);
    resp.return_ = page;
    return SOAP_OK;
}

int Service::getRecruitStatisticFile(_ns1__getRecruitStatisticFile* req, _ns1__getRecruitStatisticFileResponse& resp)
{
    if (!req || !req->searcherVo || !mayActForCompany(this, companyNamed(req->searcherVo->hrId)))
        return soap_senderfault("Not your company", nullptr);
    QVariantList values;
    const QString where = statisticsWhere(req->searcherVo, values) + QStringLiteral(" AND p.release_time IS NOT NULL");
    // The columns of the statistics list: name, release date, state, planned (不限 for none), received,
    // interviewed, hired, completion rate and weeks of recruitment.
    const CellText planned = [](const QString& v) { return v.toInt() < 1 ? QStringLiteral("不限") : v; };
    resp.return_ = fileOf(
        this,
        table({QStringLiteral("职位名称"), QStringLiteral("发布日期"), QStringLiteral("状态"),
               QStringLiteral("计划人数"), QStringLiteral("简历数"), QStringLiteral("面试数"), QStringLiteral("录用数"),
               QStringLiteral("完成率(%)"), QStringLiteral("招聘周数")},
              QStringLiteral("SELECT p.name, p.release_time, p.state, p.head_count, IFNULL(s.total, 0), "
                             "IFNULL(s.interviewed, 0), IFNULL(s.hired, 0), "
                             "CASE WHEN p.head_count > 0 THEN CAST(round(IFNULL(s.hired, 0) * 100.0 / p.head_count) "
                             "AS INTEGER) ELSE 0 END, "
                             "max(0, CAST((julianday(CASE WHEN p.state = '2' AND p.pause_time IS NOT NULL THEN "
                             "p.pause_time ELSE min(datetime('now', 'localtime'), IFNULL(p.end_time, '9999')) END) "
                             "- julianday(p.release_time)) / 7 AS INTEGER) + 1) FROM position p %1 WHERE %2 "
                             "ORDER BY p.release_time DESC, p.id")
                  .arg(QLatin1String(kPositionFigureJoins), where),
              values, {{2, named("2457")}, {3, planned}}));
    return SOAP_OK;
}

// The company's totals packed in one position.
int Service::getPositionStaticsCount(_ns1__getPositionStaticsCount* req, _ns1__getPositionStaticsCountResponse& resp)
{
    const QString company = req ? companyNamed(req->hrId) : QString();
    if (!mayActForCompany(this, company))
        return soap_senderfault("Not your company", nullptr);
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT IFNULL(sum(CASE WHEN p.state = '1' THEN p.head_count END), 0), "
                                 "IFNULL(sum(p.state = '1'), 0), IFNULL(sum(s.total), 0), "
                                 "IFNULL(sum(s.interviewed), 0), IFNULL(sum(s.hired), 0) FROM position p %1 "
                                 "WHERE p.company_id = ? AND p.del_flag = '0'")
                      .arg(QLatin1String(kPositionFigureJoins)),
                  {company})
        || !q.next())
        return soap_receiverfault("Statistics not readable", nullptr);
    auto* vo = soap_new_ns13__PositionVo(this);
    vo->hrId = dup(this, company);
    vo->planRecruitNums = value(this, q.value(0).toInt());
    vo->releasePositionNums = value(this, q.value(1).toInt());
    vo->applicantResumeNums = value(this, q.value(2).toInt());
    vo->interviewNums = value(this, q.value(3).toInt());
    vo->injobNums = value(this, q.value(4).toInt());
    resp.return_ = vo;
    return SOAP_OK;
}

int Service::getReleasePositionCount(_ns1__getReleasePositionCount* req, _ns1__getReleasePositionCountResponse& resp)
{
    resp.return_ = companyCount(this, req ? req->hrId : nullptr,
                                QStringLiteral("SELECT count(*) FROM position WHERE company_id = ? AND state = '1' "
                                               "AND del_flag = '0'"));
    return SOAP_OK;
}

int Service::getPausePositionCount(_ns1__getPausePositionCount* req, _ns1__getPausePositionCountResponse& resp)
{
    resp.return_ = companyCount(this, req ? req->hrId : nullptr,
                                QStringLiteral("SELECT count(*) FROM position WHERE company_id = ? AND state = '2' "
                                               "AND del_flag = '0'"));
    return SOAP_OK;
}

// Ended positions, and released ones past their end date.
int Service::getExpiredPositionCount(_ns1__getExpiredPositionCount* req, _ns1__getExpiredPositionCountResponse& resp)
{
    resp.return_ = companyCount(this, req ? req->hrId : nullptr,
                                QStringLiteral("SELECT count(*) FROM position WHERE company_id = ? AND del_flag = '0' "
                                               "AND (state = '3' OR (state = '1' AND end_time < "
                                               "datetime('now', 'localtime')))"));
    return SOAP_OK;
}

// Applications that the recruiter has not opened yet.
int Service::getNewApplicantResumesCount(_ns1__getNewApplicantResumesCount* req,
                                         _ns1__getNewApplicantResumesCountResponse& resp)
{
    resp.return_ = companyCount(
        this, req ? req->hrId : nullptr,
        QStringLiteral("SELECT count(*) FROM applicant a JOIN position p ON p.id = a.position_id "
                       "WHERE p.company_id = ? AND p.del_flag = '0' AND a.del_flag = '0' "
                       "AND a.recruit_status = '-1' AND a.read_flag = '0'"));
    return SOAP_OK;
}

// ---- interviews, letters and notices -------------------------------------

int Service::getInterviewNum(_ns1__getInterviewNum* req, _ns1__getInterviewNumResponse& resp)
{
    const QString hr = req ? actingHr(this, toQString(req->hrId)) : QString();
    if (hr.isEmpty())
        return soap_senderfault("Not your data", nullptr);
    resp.return_ = intOrNull(
        this, scalar(QStringLiteral("SELECT interview_num FROM applicant_setting WHERE hr_id = ?"), {hr}));
    return SOAP_OK;
}

int Service::setInterviewNum(_ns1__setInterviewNum* req, _ns1__setInterviewNumResponse& resp)
{
    const QString hr = req ? actingHr(this, toQString(req->hrId)) : QString();
    const bool ok = !hr.isEmpty() && req->interviewNum && *req->interviewNum >= 1 && *req->interviewNum <= 9
                    && changed(
                           QStringLiteral("INSERT INTO applicant_setting (hr_id, interview_num) VALUES (?, ?) "
                                          "ON CONFLICT (hr_id) DO UPDATE SET interview_num = excluded.interview_num"),
                           {hr, *req->interviewNum})
                           == 1;
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::getInterviewResumeVos(_ns1__getInterviewResumeVos* req, _ns1__getInterviewResumeVosResponse& resp)
{
    // The interviews of that day.
    resp.__sizereturn_ = interviewList(this, req ? req->hrId : nullptr, req ? req->date : nullptr,
                                       QStringLiteral("substr(m.interview_time, 1, 10) = ?"), &resp.return_);
    return SOAP_OK;
}

int Service::getPendingInterviewResumeVos(_ns1__getPendingInterviewResumeVos* req,
                                          _ns1__getPendingInterviewResumeVosResponse& resp)
{
    // The interviews of other days than that one whose outcome is not
    // recorded yet: those to come, and those gone by without a record, so
    // that a recruiter who did not record one finds it where it is recorded.
    resp.__sizereturn_ = interviewList(
        this, req ? req->hrId : nullptr, req ? req->date : nullptr,
        QStringLiteral("substr(m.interview_time, 1, 10) <> ? AND m.interviewed_flag = '0' AND m.outcome_time IS NULL"),
        &resp.return_);
    return SOAP_OK;
}

int Service::sendInterviewInform(_ns1__sendInterviewInform* req, _ns1__sendInterviewInformResponse& resp)
{
    bool sent = false;
    const int answer = req ? noticeAnswer(this,
                                          sendNotices(this, Letter::Interview, req->hrId, req->relId, req->noticeVo,
                                                      req->resId, false),
                                          &sent)
                           : SOAP_OK;
    resp.return_ = value(this, sent);
    return answer;
}

int Service::sendTheInterviewInform(_ns1__sendTheInterviewInform* req, _ns1__sendTheInterviewInformResponse& resp)
{
    if (req && namesOthersResume(this, req->relId, req->resId))
        return notYourResume(this);
    bool sent = false;
    const int answer = req ? noticeAnswer(
                           this,
                           sendNotices(this, Letter::Interview, req->hrId, req->relId, req->noticeVo, req->resId, true),
                           &sent)
                           : SOAP_OK;
    resp.return_ = value(this, sent);
    return answer;
}

int Service::sendInJobInform(_ns1__sendInJobInform* req, _ns1__sendInJobInformResponse& resp)
{
    bool sent = false;
    const int answer = req ? noticeAnswer(
                           this,
                           sendNotices(this, Letter::Entry, req->hrId, req->relId, req->noticeVo, req->resId, false),
                           &sent)
                           : SOAP_OK;
    resp.return_ = value(this, sent);
    return answer;
}

// Interviews that the recruiter arranged by other means: the applications
// get an interview (its time unknown) and a line in their history.
int Service::setOtherInterviewInform(_ns1__setOtherInterviewInform* req, _ns1__setOtherInterviewInformResponse& resp)
{
    const QString hr = req ? actingHr(this, toQString(req->hrId)) : QString();
    Position p;
    const QStringList resumes = splitIds(req ? req->resId : nullptr);
    const bool ok = !hr.isEmpty() && usablePosition(this, toQString(req->relId), &p) && companyOfHr(hr) == p.companyId
                    && !resumes.isEmpty() && inTransaction([&] {
                           for (const QString& resumeId : resumes) {
                               Application a;
                               if (!applicationOf(p.id, resumeId, &a) || !mayInviteAt(a.stage))
                                   return false;
                               // A round still to be held is that interview; after a
                               // recorded one this is the next.
                               bool recorded = false;
                               if ((currentInterview(a.id, &recorded).isEmpty() || recorded)
                                   && changed(QStringLiteral("INSERT INTO interview_message (id, pc_id) VALUES (?, ?)"),
                                              {newId(), a.id})
                                          != 1)
                                   return false;
                               if (!logApplication(a.id, a.stage, QStringLiteral("已另行通知面试"), hrName(hr)))
                                   return false;
                           }
                           return true;
                       });
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::interviewLetter(_ns1__interviewLetter* req, _ns1__interviewLetterResponse& resp)
{
    resp.return_ = req ? previewLetter(this, Letter::Interview, req->hrId, req->relId, req->noticeVo) : nullptr;
    return SOAP_OK;
}

int Service::injobLetter(_ns1__injobLetter* req, _ns1__injobLetterResponse& resp)
{
    resp.return_ = req ? previewLetter(this, Letter::Entry, req->hrId, req->relId, req->noticeVo) : nullptr;
    return SOAP_OK;
}

// A plain message to the job seekers of the listed resumes.
int Service::sendNotice(_ns1__sendNotice* req, _ns1__sendNoticeResponse& resp)
{
    const QString hr = req ? actingHr(this, toQString(req->hrId)) : QString();
    const QStringList resumes = splitIds(req ? req->resId : nullptr);
    for (const QString& resumeId : resumes)
        if (!hr.isEmpty() && liveResume(resumeId) && !mayUseResume(hr, resumeId))
            return notYourResume(this);
    const bool ok = !hr.isEmpty() && !resumes.isEmpty() && isSendType(toQString(req->sendType))
                    && !toQString(req->title).trimmed().isEmpty() && !toQString(req->content).trimmed().isEmpty()
                    && inTransaction([&] {
                           for (const QString& resumeId : resumes)
                               if (!liveResume(resumeId)
                                   || changed(QStringLiteral("INSERT INTO applicant_notice (id, hr_id, resume_id, "
                                                             "notice_kind, send_type, title, content, create_time) "
                                                             "VALUES (?, ?, ?, '3', ?, ?, ?, ?)"),
                                              {newId(), hr, resumeId, toQString(req->sendType), toQString(req->title),
                                               toQString(req->content), now()})
                                          != 1)
                                   return false;
                           return true;
                       });
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

} // namespace ApplicantResumeService
