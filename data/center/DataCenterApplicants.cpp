// Remote operations of the applicant resume and interview message
// services: position statistics and counters, position lists, applicants
// and candidates of a position, one resume in full, the recruitment status
// with its history, deletions with their per-resume outcome, forwarding,
// the import of a resume file into a position, interview and entry
// notifications with their letters, and interview outcomes.

#include "data/center/DataCenterOpt.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include "convert/OtherRecords.h"
#include "convert/PositionRecords.h"
#include "convert/RecordText.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"
#include "data/center/ApplicantResumeCalls.h"
#include "convert/AccountRecords.h"
#include "data/localdb/LocalDbOpt.h"
#include "data/center/DataCenterGroups.h"
#include "data/center/InterviewMessageCalls.h"
#include "data/center/SearchResumeCalls.h"
#include "data/center/VdManagerCalls.h"

using qk::toStdString;

namespace {

// The group may be null, so callers test the pointer before the call, and a missing group ends in
// the same failure path as a failed call. Fetch it inside each operation, as the methods below do,
// instead of keeping it between them.
ApplicantResumeCalls* applicantGroup(DataCenterCalls* calls)
{
    return callGroup(calls, &DataCenterCalls::applicantResumeCalls);
}

// The position state the page asks for, as the service names it.
std::string positionStateText(int kind)
{
    // The index is the page's kind and the text is the service's state, shifted by one: kind 0
    // gives "-1", kind 1 gives "0" and kind 4 gives "3". Any other kind gives an empty text. The
    // order of the table is therefore part of its meaning, and a new state needs the bound 5
    // raised with it.
    static const char* const states[] = {"-1", "0", "1", "2", "3"};
    return kind >= 0 && kind < 5 ? states[kind] : "";
}

const char* const kDeleteFailed = "删除失败";

// A failed write: unknown when its request went and no answer came; none
// when the platform had done it already.
int writeStatus(bool ok, DataCenterCalls* calls, int failed)
{
    if (ok)
        return ResultOk;
    // Tested before the unanswered case, so a write that the platform had already carried out is
    // reported as ResultAlreadyDone and not as a failure that invites a repeat. Only the two
    // interview notices go through this function; the other writes here call unansweredOr()
    // directly and so cannot return ResultAlreadyDone from it.
    if (calls && calls->lastCallAlreadyDone())
        return ResultAlreadyDone;
    return unansweredOr(false, calls, failed);
}

// "2031-05-06 9:05" and "2031-05-06 09:05:00" name the same minute.
QDateTime minuteOf(const QString& text)
{
    // Anchored at the start only: leading blanks are allowed and whatever follows the minute is
    // ignored, which is how the seconds drop out. One-digit months, days, hours and minutes match
    // too, so "2031-5-6 9:05" and "2031-05-06T09:05:59" both become 2031-05-06 09:05.
    static const QRegularExpression at(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})[ T]+(\\d{1,2}):(\\d{1,2})"));
    const QRegularExpressionMatch m = at.match(text);
    // Text of another shape gives an invalid QDateTime, and so does an impossible date such as
    // month 13. The notice checks below test isValid() on the asked time before they compare
    // anything with it.
    if (!m.hasMatch())
        return QDateTime();
    return QDateTime(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()),
                     QTime(m.captured(4).toInt(), m.captured(5).toInt()));
}

} // namespace

// --- statistics and counters ----------------------------------------------------------

int DataCenterOpt::getPositionStaticsCount(PositionRecord& out)
{
    // Cleared before the online check, so these five counters read zero on an early return instead
    // of showing figures left from an earlier call. The other fields of the record are not touched
    // here.
    out.planRecruitNums = 0;
    out.releasePositionNums = 0;
    out.applicantResumeNums = 0;
    out.interviewNums = 0;
    out.injobNums = 0;
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return callStatus(calls && calls->getPositionStaticsCount(u.takeOfficeId, out), ResultNotOnline);
}

// The count is returned directly, without a status: 0 can mean that there are no such positions,
// that the user is offline or that the call group is missing. The paused, released and
// new-applicant counters below work the same way, each keyed by the take-office id.
int DataCenterOpt::getExpiredPositionCount()
{
    const RemoteUser u = remoteUser();
    ApplicantResumeCalls* calls = u.online ? applicantGroup(m_serviceCall) : nullptr;
    return calls ? calls->getExpiredPositionCount(u.takeOfficeId) : 0;
}

int DataCenterOpt::getPausePositionCount()
{
    const RemoteUser u = remoteUser();
    ApplicantResumeCalls* calls = u.online ? applicantGroup(m_serviceCall) : nullptr;
    return calls ? calls->getPausePositionCount(u.takeOfficeId) : 0;
}

int DataCenterOpt::getReleasePositionCount()
{
    const RemoteUser u = remoteUser();
    ApplicantResumeCalls* calls = u.online ? applicantGroup(m_serviceCall) : nullptr;
    return calls ? calls->getReleasePositionCount(u.takeOfficeId) : 0;
}

int DataCenterOpt::getNewApplicantResumesCount()
{
    const RemoteUser u = remoteUser();
    ApplicantResumeCalls* calls = u.online ? applicantGroup(m_serviceCall) : nullptr;
    return calls ? calls->getNewApplicantResumesCount(u.takeOfficeId) : 0;
}

// Keyed by the HR user's own id, as setInterviewNum() is, and not by the take-office id of the
// counters above. Without a session or a call group it gives 1, where those counters give 0.
int DataCenterOpt::getInterviewNum()
{
    const RemoteUser u = remoteUser();
    ApplicantResumeCalls* calls = u.online ? applicantGroup(m_serviceCall) : nullptr;
    return calls ? calls->getInterviewNum(u.hrId) : 1;
}

int DataCenterOpt::setInterviewNum(int number)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    // Writes go through unansweredOr() with the service calls at hand, where reads use
    // callStatus(). The difference matters to the caller: after an unanswered write the platform
    // may already hold the change, so it must not be treated as a plain failure. An unanswered
    // read can simply be made again.
    return unansweredOr(calls && calls->setInterviewNum(u.hrId, number), m_serviceCall, ResultNotOnline);
}

// --- position lists ---------------------------------------------------------------------

int DataCenterOpt::getRecruitStatistic(SearcherRecord& searcher, SearcherQueryParam& page, QVector<PositionRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    // The search is bound to the signed-in user's take-office id, whatever the caller put in hrId.
    // The searcher is passed by reference, so the caller's own object carries this id afterwards.
    searcher.hrId = u.takeOfficeId;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return callStatus(calls && calls->getRecruitStatistic(searcher, page, out), ResultNotOnline);
}

int DataCenterOpt::getRecruitStatisticFile(SearcherRecord& searcher, const QString& fileName)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    searcher.hrId = u.takeOfficeId;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return callStatus(calls && calls->getRecruitStatisticFile(searcher, toStdString(fileName)), ResultNotOnline);
}

int DataCenterOpt::getPositionListInfos(SearcherRecord& searcher, SearcherQueryParam& page, int stateKind,
                                        QVector<PositionRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    // An empty hrId means the signed-in user, whose take-office id is already known from the
    // session. A filled one names another HR user and has to be translated by a lookup first.
    // Either way the result is written into the caller's searcher.
    if (searcher.hrId.empty()) {
        searcher.hrId = u.takeOfficeId;
    } else if (m_serviceCall) {
        // Another HR user's positions belong to his take-office company.
        QString takeOffice;
        // The id is replaced only when the lookup succeeds and names a company. Otherwise the
        // search goes on with the HR id as given, so a failed lookup does not by itself fail the
        // list.
        if (m_serviceCall->userInfoGetNewestTakeOfficeRecord(qk::toQString(searcher.hrId), takeOffice)
            && !takeOffice.isEmpty())
            searcher.hrId = toStdString(takeOffice);
    }
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return callStatus(calls && calls->getPositionListInfos(searcher, page, positionStateText(stateKind), out),
                      ResultNotOnline);
}

// --- applicants and candidates of a position ---------------------------------------------

int DataCenterOpt::getPositionCandicateFile(const QString& positionId, const QString& recruitStatus,
                                            SearcherConditionRecord& condition, SearcherQueryParam& page,
                                            const QString& fileName)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return callStatus(calls
                          && calls->getPositionCandicateFile(toStdString(positionId), toStdString(recruitStatus),
                                                             condition, page, toStdString(fileName)),
                      ResultNotOnline);
}

// As in searchCandidateResumes() below, the hrId of the caller's condition is overwritten with the
// take-office id before the call, so a value set there by the page has no effect. The search flag
// is handed on unchanged.
int DataCenterOpt::searchPositionResumes(const QString& positionId, SearcherConditionRecord& condition,
                                         SearcherQueryParam& page, QVector<ResumeRecord>& out, bool search)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    condition.hrId = u.takeOfficeId;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return callStatus(calls && calls->searchPositionResumes(toStdString(positionId), condition, page, out, search),
                      ResultNotOnline);
}

int DataCenterOpt::searchCandidateResumes(const QString& positionId, const QString& recruitStatus,
                                          SearcherConditionRecord& condition, SearcherQueryParam& page,
                                          QVector<ResumeRecord>& out, bool search)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    condition.hrId = u.takeOfficeId;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return callStatus(calls
                          && calls->searchCandidateResumes(toStdString(positionId), toStdString(recruitStatus),
                                                           condition, page, out, search),
                      ResultNotOnline);
}

// This read, getInterviewResumeVos() and searchFriendPositions() give ResultCallFailed when the
// call fails online, so a caller can tell that from being offline. The position lists and resume
// searches above use ResultNotOnline for both cases.
int DataCenterOpt::getPendingInterviewResumeVos(const QString& date, QVector<InterviewResumeRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return callStatus(calls && calls->getPendingInterviewResumeVos(u.takeOfficeId, toStdString(date), out),
                      ResultCallFailed);
}

int DataCenterOpt::getInterviewResumeVos(const QString& date, QVector<InterviewResumeRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return callStatus(calls && calls->getInterviewResumeVos(u.takeOfficeId, toStdString(date), out), ResultCallFailed);
}

int DataCenterOpt::searchFriendPositions(const QString& keyWord, const QString& startDate, const QString& endDate,
                                         QVector<FriendPositionRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return callStatus(calls
                          && calls->searchFriendPositions(u.hrId, toStdString(keyWord), toStdString(startDate),
                                                          toStdString(endDate), out),
                      ResultCallFailed);
}

// The position id chooses the service. With one, the resume is read as an application, under the
// take-office id, and webSource, suffix and cookies are not used. Without one, it is read by the
// search service under the HR user's id, and those three go along. Only a successful read on that
// second path with an empty webSource stores the evaluations for offline use.
int DataCenterOpt::getResumeDetail(const QString& resumeId, const QString& positionId, const QString& webSource,
                                   const QString& suffix, const QVector<CookieRecord>& cookies, ResumeRecord& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    if (!positionId.isEmpty()) {
        ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
        return callStatus(
            calls && calls->getPositionResume(u.takeOfficeId, toStdString(positionId), toStdString(resumeId), out),
            ResultNotOnline);
    }
    // A resume outside the positions comes from the resume search service.
    SearchResumeCalls* search = callGroup(m_serviceCall, &DataCenterCalls::searchResumeCalls);
    const int result = callStatus(search
                                      && search->getResumeVoById(u.hrId, toStdString(resumeId), toStdString(webSource),
                                                                 toStdString(suffix), cookies, out),
                                  ResultNotOnline);
    // The user's evaluations as read now, for the offline detail.
    if (result == ResultOk && webSource.isEmpty())
        keepEvaluations(resumeId, out.commentResumeVos);
    return result;
}

// --- recruitment status and history ------------------------------------------------------

int DataCenterOpt::findResumeStatus(const QString& resumeId, QVector<ResumeStatusRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return callStatus(calls && calls->findResumeStatus(u.hrId, toStdString(resumeId), out), ResultNotOnline);
}

int DataCenterOpt::getApplicantLog(const QString& positionId, const QString& resumeId, QVector<ApplicantLogRecord>& out)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return callStatus(calls && calls->getApplicantLog(toStdString(positionId), toStdString(resumeId), out),
                      ResultNotOnline);
}

int DataCenterOpt::setRecruitStatus(const QString& positionId, const QString& resumeId, const QString& reason,
                                    const QString& recruitStatus)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return unansweredOr(calls
                            && calls->setRecruitStatus(u.hrId, toStdString(positionId), toStdString(resumeId),
                                                       toStdString(reason), toStdString(recruitStatus)),
                        m_serviceCall, ResultNotOnline);
}

// Moves a resume one step back and gives the steps named by the platform in out. When the request
// goes unanswered and the caller passed the stage it started from, the present stage is read back
// to find out whether the move happened. Without from there is nothing to compare with, and the
// result stays ResultUnanswered. Each path past the online check sets or clears the last error;
// out is filled only on success.
int DataCenterOpt::updateBackRecruitStatus(const QString& positionId, const QString& resumeId, QStringList& out,
                                           const QString& from)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    std::string answer;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    if (!calls || !calls->updateBackRecruitStatus(toStdString(positionId), toStdString(resumeId), answer)) {
        // Without a call group no request was sent, so the outcome is known and must not count as
        // unanswered. It follows that calls is not null inside the read-back below, which runs
        // only for ResultUnanswered.
        int status = calls ? unansweredOr(false, m_serviceCall, ResultNotOnline) : int(ResultNotOnline);
        if (status == ResultUnanswered && !from.isEmpty()) {
            QString now;
            status = settleUnansweredWrite(m_serviceCall, [&] {
                QVector<ResumeStatusRecord> stages;
                if (!calls->findResumeStatus(u.hrId, toStdString(resumeId), stages))
                    return ReadBack::NoAnswer;
                // The variable lives outside the lambda because the result is needed after it.
                // Clearing it for each read keeps a stage found by an earlier read from passing
                // for the present one.
                now.clear();
                // The answer lists the resume's stages at its different positions, so only the
                // entry whose relId is this position counts. If several match, the last one is
                // taken.
                for (const ResumeStatusRecord& s : qAsConst(stages))
                    if (qk::toQString(s.relId) == positionId)
                        now = qk::toQString(s.recruitStatus);
                if (now.isEmpty())
                    return ReadBack::NoAnswer; // no longer at the position: nothing to tell by
                // Any stage other than the starting one counts as proof that the step back took
                // effect. If from was "A" and the read gives "B", the write is done; if it still
                // gives "A", it did not arrive. The new stage is not checked to be the one before.
                return now != from ? ReadBack::Done : ReadBack::NotThere;
            });
            if (status == ResultOk) {
                setLastError(QString());
                out = QStringList{now};
                return ResultOk;
            }
        }
        setLastError(status == ResultUnanswered ? unansweredWriteError() : QStringLiteral("网络不稳定,请稍后重试。"));
        return status;
    }
    // The answer is a list separated by semicolons that may end in one. "3;" splits into "3" and
    // an empty part, which is dropped. An empty answer splits into a single empty part, so last()
    // is valid even then, and the list becomes empty after the removal.
    QStringList parts = qk::toQString(answer).split(QLatin1Char(';'));
    if (parts.last().isEmpty())
        parts.removeLast();
    // The platform names the step it went back to; naming none, it went
    // nowhere (a resume that came straight to its stage has no step before).
    if (parts.isEmpty()) {
        setLastError(QStringLiteral("平台没有可回退的上一步：简历是直接进入现在这一环节的(如从简历搜索设为候选人)，"
                                    "可以删除或淘汰。"));
        return ResultNotOnline;
    }
    setLastError(QString());
    out = parts;
    return ResultOk;
}

// --- candidates, deletions and forwarding -------------------------------------------------

int DataCenterOpt::setToARPositionCandidate(const QString& positionId, const QString& resumeId)
{
    // The candidate is set under the data owner's id, unlike the status changes above, which go
    // under the HR user's id. saveApplicantsToTalentPool() uses the data owner's id as well.
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return unansweredOr(
        calls && calls->setToARPositionCandidate(u.dataOwnerId, toStdString(positionId), toStdString(resumeId)),
        m_serviceCall, ResultNotOnline);
}

int DataCenterOpt::deleteApplicantResume(const QString& positionId, const QString& resumeIds)
{
    return removePositionResumes(ResumeRemoval::Applicants, positionId, resumeIds);
}

int DataCenterOpt::deletePositionCandidate(const QString& positionId, const QString& resumeIds)
{
    return removePositionResumes(ResumeRemoval::Candidates, positionId, resumeIds);
}

// Shared by both deletions, which differ only in the service call chosen by what. A successful
// call is not yet a successful deletion: the platform answers for each resume, and one failed
// resume is enough for a result other than ResultOk. The last error then tells a total failure
// from a partial one.
int DataCenterOpt::removePositionResumes(ResumeRemoval what, const QString& positionId, const QString& resumeIds)
{
    // With no user at all the method returns without setting an error text; with a user who is
    // offline it sets the deletion message. Both give ResultNotOnline.
    if (!hasUser())
        return ResultNotOnline;
    if (!remoteUser().online) {
        setLastError(QString::fromUtf8(kDeleteFailed));
        return ResultNotOnline;
    }
    QVector<ExchangeResumeRecord> results;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    const bool ok = calls
                    && (what == ResumeRemoval::Applicants
                            ? calls->deleteApplicantResume(toStdString(positionId), toStdString(resumeIds), results)
                            : calls->deletePositionCandidate(toStdString(positionId), toStdString(resumeIds), results));
    // The group is tested first because without it no request went out, and the state of the last
    // call would belong to some other operation. An unanswered deletion gets its own text and
    // status, since the resumes may already be gone.
    if (!ok && calls && m_serviceCall->lastCallUnanswered()) {
        setLastError(unansweredWriteError());
        return ResultUnanswered;
    }
    if (!ok) {
        setLastError(QString::fromUtf8(kDeleteFailed));
        return ResultNotOnline;
    }
    int failed = 0;
    // The status is compared with the exact text the service uses for a failure. Any other text,
    // an empty one included, counts as a success.
    for (const ExchangeResumeRecord& r : results)
        failed += r.status == "失败" ? 1 : 0;
    // This test has to come before the comparison with the size: for an empty result list both
    // counts are 0, and the order makes that a success and not a total failure. With five results
    // of which two failed, the text reports 3 deleted and 2 failed, and the status is still
    // ResultNotOnline.
    if (failed == 0)
        return ResultOk;
    if (failed == results.size())
        setLastError(QString::fromUtf8(kDeleteFailed));
    else
        setLastError(QString::fromUtf8("删除成功%1份,删除失败%2份").arg(results.size() - failed).arg(failed));
    return ResultNotOnline;
}

int DataCenterOpt::importPositinResume(const QString& positionId, const QString& filePath, ImportJobRecord& out)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return unansweredOr(calls && calls->importPositinResume(toStdString(positionId), toStdString(filePath), out),
                        m_serviceCall, ResultNotOnline);
}

int DataCenterOpt::transmitResumes(const QString& positionId, const QString& resumeIds, const QString& emails)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return unansweredOr(
        calls && calls->transmitResumes(toStdString(positionId), toStdString(resumeIds), toStdString(emails)),
        m_serviceCall, ResultNotOnline);
}

int DataCenterOpt::transmitTheResumes(const QString& positionId, const QString& resumeId, const QString& emails)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return unansweredOr(
        calls && calls->transmitTheResumes(u.hrId, toStdString(positionId), toStdString(resumeId), toStdString(emails)),
        m_serviceCall, ResultNotOnline);
}

// --- notifications and interview outcomes -------------------------------------------------

int DataCenterOpt::sendInterviewInform(const QString& positionId, const QString& resumeId, const NoticeRecord& notice)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return writeStatus(
        calls && calls->sendInterviewInform(u.hrId, toStdString(positionId), toStdString(resumeId), notice),
        m_serviceCall, ResultNotOnline);
}

int DataCenterOpt::sendTheInterviewInform(const QString& positionId, const QString& resumeId,
                                          const NoticeRecord& notice)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return writeStatus(
        calls && calls->sendTheInterviewInform(u.hrId, toStdString(positionId), toStdString(resumeId), notice),
        m_serviceCall, ResultNotOnline);
}

// An opaque handle: a caller can keep it and hand it back, but cannot read it.
// interviewNoticeStored() takes a handle of this type to name the write it settles, which allows
// the sending and the settling to run on different threads.
std::shared_ptr<const void> DataCenterOpt::lastUnansweredWrite() const
{
    return m_serviceCall ? m_serviceCall->lastUnansweredWrite() : nullptr;
}

namespace {

QSet<QString> noticeResumes(const QString& resumeIds)
{
    QSet<QString> asked;
    // Ids may be separated by semicolons or commas, and empty parts are skipped. The set removes
    // duplicates, so "12; 34,12" gives 12 and 34. That matters to interviewNoticeStored(), which
    // compares the size of this set with the number of resumes found.
    for (const QString& id : resumeIds.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        asked.insert(id.trimmed());
    return asked;
}

// The asked resumes whose interview at the position stands at that minute
// of its day; false without an answer.
bool roundsAt(ApplicantResumeCalls* calls, const std::string& takeOfficeId, const QString& positionId,
              const QSet<QString>& asked, const QDateTime& when, QSet<QString>& found)
{
    QVector<InterviewResumeRecord> day;
    // The service is asked for the whole day, and the minute is matched here. Found ids are added
    // to the set without clearing it, so the caller has to pass an empty one. A false return means
    // the question stays open, while true with nothing found means that no such round stands.
    if (!calls
        || !calls->getInterviewResumeVos(takeOfficeId, toStdString(when.toString(QStringLiteral("yyyy-MM-dd"))), day))
        return false;
    for (const InterviewResumeRecord& i : qAsConst(day)) {
        const QString resume = qk::toQString(i.resumeVo.id);
        if (asked.contains(resume) && qk::toQString(i.positionVo.id) == positionId
            && minuteOf(qk::toQString(i.interviewMessageVo.interviewTime)) == when)
            found.insert(resume);
    }
    return true;
}

// The interview notices of that minute in the history of a resume's
// application; -1 without an answer.
int noticesInHistory(ApplicantResumeCalls* calls, const QString& positionId, const QString& resumeId,
                     const QDateTime& when)
{
    QVector<ApplicantLogRecord> log;
    if (!calls || !calls->getApplicantLog(toStdString(positionId), toStdString(resumeId), log))
        return -1;
    int count = 0;
    for (const ApplicantLogRecord& l : qAsConst(log)) {
        // The entry must begin with the notice wording, and the time is read from what follows the
        // first full-width colon. The plain colon inside "09:05" is another character and does not
        // split the text. An entry for another minute is not counted, so notices for a different
        // appointment do not matter.
        const QString text = fromRecordTextToQString(l.description);
        if (text.startsWith(QStringLiteral("发送面试通知")) && minuteOf(text.section(QStringLiteral("："), 1)) == when)
            ++count;
    }
    return count;
}

} // namespace

// To be called before the notice is sent. It records which of the asked resumes already have a
// round at that minute and how many notices for it their history holds. interviewNoticeStored()
// needs this to tell a new notice from an old one with the same time.
int DataCenterOpt::interviewNoticeBefore(const QString& positionId, const QString& resumeIds,
                                         const NoticeRecord& notice, NoticeBefore& before)
{
    before = NoticeBefore();
    const RemoteUser u = remoteUser();
    const QDateTime when = minuteOf(qk::toQString(notice.officeTime));
    if (!u.online || !when.isValid())
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    QSet<QString> standing;
    if (!roundsAt(calls, u.takeOfficeId, positionId, noticeResumes(resumeIds), when, standing))
        return ResultCallFailed;
    for (const QString& resume : qAsConst(standing)) {
        const int count = noticesInHistory(calls, positionId, resume, when);
        if (count < 0)
            return ResultCallFailed;
        before.onFile.insert(resume, count);
    }
    // Set only after every read has succeeded. An early return may leave onFile partly filled, but
    // with known still false, and interviewNoticeStored() then answers ResultUnanswered instead of
    // judging by half a record.
    before.known = true;
    return ResultOk;
}

// Settles a notice whose send went unanswered by comparing the platform's present state with the
// record taken beforehand. For a resume without an earlier round, the round itself is the proof;
// for one that had it, the history must have grown. Example: A had a round with one notice and B
// had none. If both rounds now stand and A has two notices, the send is proved; if A still has
// one, it is not.
int DataCenterOpt::interviewNoticeStored(const QString& positionId, const QString& resumeIds,
                                         const NoticeRecord& notice, const NoticeBefore& before,
                                         const std::shared_ptr<const void>& sent)
{
    const RemoteUser u = remoteUser();
    const QDateTime when = minuteOf(qk::toQString(notice.officeTime));
    // Nothing to read it back with: unknown, as the notice may have gone.
    if (!u.online || !when.isValid() || !before.known)
        return ResultUnanswered;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    const QSet<QString> asked = noticeResumes(resumeIds);
    // The notice went on another thread: its key goes by the note taken
    // there.
    const int status = settleUnansweredWrite(nullptr, [&] {
        // Local to the lambda, so each read starts from an empty set; ids left from an earlier
        // read would otherwise count as found.
        QSet<QString> found;
        if (!roundsAt(calls, u.takeOfficeId, positionId, asked, when, found))
            return ReadBack::NoAnswer;
        // All asked resumes must have their round. If only some of them do, the notice as a whole
        // counts as not stored.
        if (found.size() != asked.size())
            return ReadBack::NotThere;
        // A round that stood before the send proves nothing of it: its
        // history tells.
        for (auto i = before.onFile.constBegin(); i != before.onFile.constEnd(); ++i) {
            const int now = noticesInHistory(calls, positionId, i.key(), when);
            // A history that cannot be read decides nothing, so it must be kept apart from a count
            // of zero, which would say that the notice is not there.
            if (now < 0)
                return ReadBack::NoAnswer;
            if (now <= i.value())
                return ReadBack::NotThere;
        }
        return ReadBack::Done;
    });
    // The note of the unanswered write is dropped only once the notice is proved stored. In every
    // other case it stays, because the outcome is still open or the notice has not arrived.
    if (status == ResultOk && m_serviceCall)
        m_serviceCall->forgetUnansweredWrite(sent);
    return status;
}

int DataCenterOpt::sendInJobInform(const QString& positionId, const QString& resumeId, const NoticeRecord& notice)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return unansweredOr(calls && calls->sendInJobInform(u.hrId, toStdString(positionId), toStdString(resumeId), notice),
                        m_serviceCall, ResultNotOnline);
}

// ResultOk says only that the user is online. The letter is written when the call succeeds and
// otherwise keeps what the caller put into it, so a failure shows in the text and not in the
// status. injobLetter() below follows the same rule.
int DataCenterOpt::interviewLetter(const QString& positionId, const NoticeRecord& notice, QString& letter)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    std::string text;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    if (calls && calls->interviewLetter(u.hrId, toStdString(positionId), notice, text))
        letter = qk::toQString(text);
    return ResultOk;
}

int DataCenterOpt::injobLetter(const QString& positionId, const NoticeRecord& notice, QString& letter)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    std::string text;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    if (calls && calls->injobLetter(u.hrId, toStdString(positionId), notice, text))
        letter = qk::toQString(text);
    return ResultOk;
}

int DataCenterOpt::sendNotice(const QString& resumeId, const QString& sendType, const QString& title,
                              const QString& content)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return unansweredOr(calls
                            && calls->sendNotice(u.hrId, toStdString(resumeId), toStdString(sendType),
                                                 toStdString(title), toStdString(content)),
                        m_serviceCall, ResultNotOnline);
}

int DataCenterOpt::getModelListByCompanyId(const QString& companyId, QVector<AbilityModelRecord>& out)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    VdManagerCalls* models = callGroup(m_serviceCall, &DataCenterCalls::vdManagerCalls);
    return callStatus(models && models->getModelListByCompanyId(toStdString(companyId), out), ResultNotOnline);
}

// Both texts are optional and are emptied first, even when the user is offline, so that a refusal
// from an earlier attempt is not shown again. They are filled only after a failed save; the status
// then tells an unanswered request from a call that failed.
int DataCenterOpt::saveInterviewMessage(const InterviewMessageRecord& message, QString* refusal, QString* detail)
{
    if (refusal)
        refusal->clear();
    if (detail)
        detail->clear();
    if (!remoteUser().online)
        return ResultNotOnline;
    InterviewMessageCalls* calls = callGroup(m_serviceCall, &DataCenterCalls::interviewMessageCalls);
    if (calls && calls->saveInterviewMessage(message))
        return ResultOk;
    // Read at once: the thread's next call has its own.
    if (m_serviceCall && (refusal || detail)) {
        std::string faultDetail;
        const std::string fault = m_serviceCall->lastCallRefusal(&faultDetail);
        if (refusal)
            *refusal = QString::fromStdString(fault);
        if (detail)
            *detail = QString::fromStdString(faultDetail);
    }
    return unansweredOr(false, m_serviceCall, ResultCallFailed);
}

// Saves the resumes to a talent pool folder in one call, under the data owner's id and with the id
// of the local client record. The platform answers for each resume, and finishBatch() turns those
// answers, together with the resumes sent, into out and the returned status.
int DataCenterOpt::saveApplicantsToTalentPool(const QVector<ResumeRecord>& resumes, const QString& catalogId,
                                              QVector<OptResultItem>& out)
{
    const QString failure = QStringLiteral("保存失败!");
    const RemoteUser u = remoteUser();
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    if (!u.online || !calls) {
        setLastError(failure);
        return ResultNotOnline;
    }
    QVector<ExchangeResumeRecord> answers;
    if (!calls->saveToTalentPool(u.dataOwnerId, joinedIds(resumes, &ResumeRecord::id), toStdString(catalogId),
                                 m_localDb->clientRecord().id, answers)) {
        // Whether the call went unanswered decides both the text and the status, so it is read
        // once, straight after the failure. out is not filled here, as there are no answers to
        // match with the resumes.
        const bool unanswered = m_serviceCall->lastCallUnanswered();
        setLastError(unanswered ? unansweredWriteError() : failure);
        return unanswered ? int(ResultUnanswered) : int(ResultNotOnline);
    }
    // The error is cleared before finishBatch() and not after it, so that a message set while the
    // answers are evaluated is not wiped.
    setLastError(QString());
    return finishBatch(answers, resumes, failure, out);
}
