// Stand-in interview message service: the outcome of an application's
// interview (held or not, its time, the reasons), kept in the table
// interview_message of sql/70_applicant.sql, one row per round of an
// application (pcId).

#include "InterviewMessageServiceServer.h"
#include "soap/common/Envelope.h"
#include "standin/HandlerSupport.h"
#include "standin/StandinDb.h"
#include "standin/handlers/RecruitSupport.h"

QK_STANDIN_SERVICE(InterviewMessageService::InterviewMessageServiceSoap11BindingService,
                   InterviewMessageService::serviceDescription,
                   "/hr/services/InterviewMessageService.InterviewMessageServiceHttpSoap11Endpoint/")

namespace InterviewMessageService {

using namespace qk::standin;
using namespace qk::standin::recruit;
using Service = InterviewMessageServiceSoap11BindingService;

// The latest interview of the resume at a position of the user's company.
int Service::getInterviewMessage(_ns1__getInterviewMessage* req, _ns1__getInterviewMessageResponse& resp)
{
    const QString hr = req ? actingHr(this, toQString(req->hrId)) : QString();
    if (hr.isEmpty())
        return soap_senderfault("Not your data", nullptr);
    QSqlQuery q(database());
    if (runQuery(q,
                 QStringLiteral("SELECT m.id, m.pc_id, m.interview_time, m.interviewed_flag, m.eliminated_reason, "
                                "m.un_interview_reason FROM interview_message m JOIN applicant a ON a.id = m.pc_id "
                                "JOIN position p ON p.id = a.position_id WHERE a.resume_id = ? AND p.company_id = ? "
                                "AND a.del_flag = '0' ORDER BY m.interview_time DESC, m.rowid DESC LIMIT 1"),
                 {toQString(req->resId), companyOfHr(hr)})
        && q.next()) {
        auto* m = soap_new_ns2__InterviewMessageVo(this);
        m->id = dupOrNull(this, q.value(0));
        m->pcId = dupOrNull(this, q.value(1));
        m->interviewTime = dupOrNull(this, q.value(2));
        m->interviewedFlag = dupOrNull(this, q.value(3));
        m->eliminatedReason = dupOrNull(this, q.value(4));
        m->unInterviewReason = dupOrNull(this, q.value(5));
        resp.return_ = m;
    }
    return SOAP_OK;
}

namespace {

// A field left out or sent empty (the client sends every field) keeps what
// was recorded.
QVariant given(const char* text)
{
    return text && *text ? QVariant(QString::fromUtf8(text)) : QVariant(QVariant::String);
}

QVariant givenTime(const char* text)
{
    const QVariant time = given(text);
    return time.isNull() ? time : QVariant(keptInterviewTime(time.toString()));
}

} // namespace

// Records the outcome of an interview of its application (pcId): the round
// the id names, else the round still to be held, else a new round; fields
// left out or empty keep what was recorded. No outcome before the round's
// time nor before the application, no other time for a round whose time
// has come, and none at a final stage: each refused
// with its fault and detail (soap/common/Envelope.h); an application none
// of the caller's company's is answered false. The step goes into the
// application's history.
int Service::saveInterviewMessage(_ns1__saveInterviewMessage* req, _ns1__saveInterviewMessageResponse& resp)
{
    const ns2__InterviewMessageVo* m = req ? req->interviewMessageVo : nullptr;
    QSqlQuery a(database());
    const bool found = m
                       && runQuery(a,
                                   QStringLiteral("SELECT id, position_id, recruit_status FROM applicant "
                                                  "WHERE id = ? AND del_flag = '0'"),
                                   {toQString(m->pcId)})
                       && a.next();
    const QString flag = m ? toQString(m->interviewedFlag) : QString();
    // Why a refused outcome was refused, for the recruiter.
    const char* fault = nullptr;
    QString faultDetail;
    const auto save = [&] {
        const QString pc = a.value(0).toString();
        const QString named = toQString(m->id);
        QString round;
        if (!named.isEmpty()
            && exists(QStringLiteral("SELECT 1 FROM interview_message WHERE id = ? AND pc_id = ?"), {named, pc})) {
            round = named;
        } else {
            bool recorded = false;
            round = currentInterview(pc, &recorded);
            if (recorded)
                round.clear();
        }
        const QString sentTime = keptInterviewTime(toQString(m->interviewTime).trimmed());
        const QString keptTime =
            round.isEmpty()
                ? QString()
                : keptInterviewTime(
                      scalar(QStringLiteral("SELECT interview_time FROM interview_message WHERE id = ?"), {round})
                          .toString())
                      .left(16);
        // Not attended is the round as arranged: its time is the one on
        // file, whatever time a copy read before a notice moved it says.
        const QString time = (flag == QLatin1String("1") && !keptTime.isEmpty())
                                     || (sentTime.isEmpty() && !round.isEmpty())
                                 ? keptTime
                                 : sentTime;
        if (!sentTime.isEmpty() && !onOrAfterApplication(pc, sentTime)) {
            fault = qk::soap::kBeforeApplicationFault;
            faultDetail =
                scalar(QStringLiteral("SELECT substr(apply_time, 1, 10) FROM applicant WHERE id = ?"), {pc}).toString();
            return false;
        }
        // Either outcome only once the round's time has come, to the minute.
        if (!flag.isEmpty() && !time.isEmpty() && time > now().left(time.size())) {
            fault = qk::soap::kRoundStillToComeFault;
            faultDetail = time;
            return false;
        }
        // A round whose time has come keeps it, whatever became of it: only
        // one still to come moves.
        if (!sentTime.isEmpty() && !keptTime.isEmpty() && keptTime <= now().left(16) && sentTime.left(16) != keptTime) {
            fault = qk::soap::kRoundTimeCameFault;
            faultDetail = keptTime;
            return false;
        }
        const QVariant outcome = flag.isEmpty() ? QVariant(QVariant::String) : QVariant(now());
        const int rows =
            round.isEmpty() ? changed(
                QStringLiteral("INSERT INTO interview_message (id, pc_id, interview_time, interviewed_flag, "
                               "eliminated_reason, un_interview_reason, outcome_time) "
                               "VALUES (?, ?, ?, IFNULL(?, '0'), ?, ?, ?)"),
                {!named.isEmpty() && !exists(QStringLiteral("SELECT 1 FROM interview_message WHERE id = ?"), {named})
                     ? named
                     : newId(),
                 pc, givenTime(m->interviewTime), given(m->interviewedFlag), given(m->eliminatedReason),
                 given(m->unInterviewReason), outcome})
                            : changed(QStringLiteral("UPDATE interview_message SET "
                                                     "interview_time = IFNULL(?, interview_time), "
                                                     "interviewed_flag = IFNULL(?, interviewed_flag), "
                                                     "eliminated_reason = IFNULL(?, eliminated_reason), "
                                                     "un_interview_reason = IFNULL(?, un_interview_reason), "
                                                     "outcome_time = IFNULL(?, outcome_time) WHERE id = ?"),
                                      {givenTime(m->interviewTime), given(m->interviewedFlag),
                                       given(m->eliminatedReason), given(m->unInterviewReason), outcome, round});
        if (rows != 1)
            return false;
        // The client sends "0" for an interview that took place, "1" for one that did not.
        const QString what = flag == QLatin1String("0") ? QStringLiteral("已面试")
                             : flag == QLatin1String("1")
                                 ? QStringLiteral("未参加面试：") + toQString(m->unInterviewReason)
                                 : QStringLiteral("修改面试安排");
        return logApplication(pc, a.value(2).toString(), QStringLiteral("面试记录：") + what,
                              hrName(requestHrId(this)));
    };
    // None of the caller's: answered as for an id that names nothing.
    if (!found || !usablePosition(this, a.value(1).toString())) {
        resp.return_ = value(this, false);
        return SOAP_OK;
    }
    // Out or hired, the record stands until the step is rolled back.
    const QString stage = a.value(2).toString();
    if (!mayInviteAt(stage))
        return soap_sender_fault(this, qk::soap::kStageDecidedFault, soap_strdup(this, stage.toUtf8().constData()));
    const bool ok = (flag.isEmpty() || flag == QLatin1String("0") || flag == QLatin1String("1")) && inTransaction(save);
    if (!ok && fault)
        return soap_sender_fault(this, fault, soap_strdup(this, faultDetail.toUtf8().constData()));
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

} // namespace InterviewMessageService
