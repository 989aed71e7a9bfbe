// Remote operations of the applicant resume and interview message
// services: position statistics and counters, position lists, applicants
// and candidates of a position, one resume in full, the recruitment status
// with its history, deletions with their per-resume outcome, forwarding,
// the import of a resume file into a position, interview and entry
// notifications with their letters, and interview outcomes.

#include "data/center/DataCenterOpt.h"

#include "convert/OtherRecords.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"
#include "data/center/ApplicantResumeCalls.h"
#include "data/center/DataCenterRemote.h"
#include "data/center/InterviewMessageCalls.h"

using qk::center::status;
using qk::center::utf8;

namespace {

ApplicantResumeCalls* applicantGroup(DataCenterCalls* calls)
{
    return qk::center::group(calls, &DataCenterCalls::applicantResumeCalls);
}

// The position state the page asks for, as the service names it.
std::string positionStateText(int kind)
{
    static const char* const states[] = {"-1", "0", "1", "2", "3"};
    return kind >= 0 && kind < 5 ? states[kind] : "";
}

const char* const kDeleteFailed = "删除失败";

} // namespace

// --- statistics and counters ----------------------------------------------------------

int DataCenterOpt::getPositionStaticsCount(PositionRecord& out)
{
    out.planRecruitNums = 0;
    out.releasePositionNums = 0;
    out.applicantResumeNums = 0;
    out.interviewNums = 0;
    out.injobNums = 0;
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->getPositionStaticsCount(u.takeOfficeId, out));
}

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
    return status(calls && calls->setInterviewNum(u.hrId, number));
}

// --- position lists ---------------------------------------------------------------------

int DataCenterOpt::getRecruitStatistic(SearcherRecord& searcher, SearcherQueryParam& page, QVector<PositionRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    searcher.hrId = u.takeOfficeId;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->getRecruitStatistic(searcher, page, out));
}

int DataCenterOpt::getRecruitStatisticFile(SearcherRecord& searcher, const QString& fileName)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    searcher.hrId = u.takeOfficeId;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->getRecruitStatisticFile(searcher, utf8(fileName)));
}

int DataCenterOpt::getPositionListInfos(SearcherRecord& searcher, SearcherQueryParam& page, int stateKind,
                                        QVector<PositionRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    if (searcher.hrId.empty()) {
        searcher.hrId = u.takeOfficeId;
    } else if (m_serviceCall) {
        // Another HR user's positions belong to his take-office company.
        QString takeOffice;
        if (m_serviceCall->userInfoGetNewestTakeOfficeRecord(qk::toQString(searcher.hrId), takeOffice)
            && !takeOffice.isEmpty())
            searcher.hrId = utf8(takeOffice);
    }
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->getPositionListInfos(searcher, page, positionStateText(stateKind), out));
}

// --- applicants and candidates of a position ---------------------------------------------

int DataCenterOpt::getPositionCandicateFile(const QString& positionId, const QString& recruitStatus,
                                            SearcherConditionRecord& condition, SearcherQueryParam& page,
                                            const QString& fileName)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(
        calls
        && calls->getPositionCandicateFile(utf8(positionId), utf8(recruitStatus), condition, page, utf8(fileName)));
}

int DataCenterOpt::searchPositionResumes(const QString& positionId, SearcherConditionRecord& condition,
                                         SearcherQueryParam& page, QVector<ResumeRecord>& out, bool search)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    condition.hrId = u.takeOfficeId;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->searchPositionResumes(utf8(positionId), condition, page, out, search));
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
    return status(
        calls && calls->searchCandidateResumes(utf8(positionId), utf8(recruitStatus), condition, page, out, search));
}

int DataCenterOpt::getPendingInterviewResumeVos(const QString& date, QVector<InterviewResumeRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->getPendingInterviewResumeVos(u.takeOfficeId, utf8(date), out), ResultCallFailed);
}

int DataCenterOpt::getInterviewResumeVos(const QString& date, QVector<InterviewResumeRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->getInterviewResumeVos(u.takeOfficeId, utf8(date), out), ResultCallFailed);
}

int DataCenterOpt::searchFriendPositions(const QString& keyWord, const QString& startDate, const QString& endDate,
                                         QVector<FriendPositionRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->searchFriendPositions(u.hrId, utf8(keyWord), utf8(startDate), utf8(endDate), out),
                  ResultCallFailed);
}

int DataCenterOpt::getResumeDetail(const QString& resumeId, const QString& positionId, const QString& webSource,
                                   const QString& suffix, const QVector<CookieRecord>& cookies, ResumeRecord& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    if (!positionId.isEmpty()) {
        ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
        return status(calls && calls->getPositionResume(u.takeOfficeId, utf8(positionId), utf8(resumeId), out));
    }
    // A resume outside the positions comes from the resume search service.
    Q_UNUSED(webSource);
    Q_UNUSED(suffix);
    Q_UNUSED(cookies);
    return ResultNotOnline;
}

// --- recruitment status and history ------------------------------------------------------

int DataCenterOpt::findResumeStatus(const QString& resumeId, QVector<ResumeStatusRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->findResumeStatus(u.hrId, utf8(resumeId), out));
}

int DataCenterOpt::getApplicantLog(const QString& positionId, const QString& resumeId, QVector<ApplicantLogRecord>& out)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->getApplicantLog(utf8(positionId), utf8(resumeId), out));
}

int DataCenterOpt::setRecruitStatus(const QString& positionId, const QString& resumeId, const QString& reason,
                                    const QString& recruitStatus)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(
        calls && calls->setRecruitStatus(u.hrId, utf8(positionId), utf8(resumeId), utf8(reason), utf8(recruitStatus)));
}

int DataCenterOpt::updateBackRecruitStatus(const QString& positionId, const QString& resumeId, QStringList& out)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    std::string answer;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    if (!calls || !calls->updateBackRecruitStatus(utf8(positionId), utf8(resumeId), answer))
        return ResultNotOnline;
    QStringList parts = qk::toQString(answer).split(QLatin1Char(';'));
    if (parts.last().isEmpty())
        parts.removeLast();
    out = parts;
    return ResultOk;
}

// --- candidates, deletions and forwarding -------------------------------------------------

int DataCenterOpt::setToARPositionCandidate(const QString& positionId, const QString& resumeId)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->setToARPositionCandidate(u.dataOwnerId, utf8(positionId), utf8(resumeId)));
}

int DataCenterOpt::deleteApplicantResume(const QString& positionId, const QString& resumeIds)
{
    return removePositionResumes(ResumeRemoval::Applicants, positionId, resumeIds);
}

int DataCenterOpt::deletePositionCandidate(const QString& positionId, const QString& resumeIds)
{
    return removePositionResumes(ResumeRemoval::Candidates, positionId, resumeIds);
}

int DataCenterOpt::removePositionResumes(ResumeRemoval what, const QString& positionId, const QString& resumeIds)
{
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
                            ? calls->deleteApplicantResume(utf8(positionId), utf8(resumeIds), results)
                            : calls->deletePositionCandidate(utf8(positionId), utf8(resumeIds), results));
    if (!ok) {
        setLastError(QString::fromUtf8(kDeleteFailed));
        return ResultNotOnline;
    }
    int failed = 0;
    for (const ExchangeResumeRecord& r : results)
        failed += r.status == "失败" ? 1 : 0;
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
    return status(calls && calls->importPositinResume(utf8(positionId), utf8(filePath), out));
}

int DataCenterOpt::transmitResumes(const QString& positionId, const QString& resumeIds, const QString& emails)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->transmitResumes(utf8(positionId), utf8(resumeIds), utf8(emails)));
}

int DataCenterOpt::transmitTheResumes(const QString& positionId, const QString& resumeId, const QString& emails)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->transmitTheResumes(u.hrId, utf8(positionId), utf8(resumeId), utf8(emails)));
}

// --- notifications and interview outcomes -------------------------------------------------

int DataCenterOpt::sendInterviewInform(const QString& positionId, const QString& resumeId, const NoticeRecord& notice)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->sendInterviewInform(u.hrId, utf8(positionId), utf8(resumeId), notice));
}

int DataCenterOpt::sendTheInterviewInform(const QString& positionId, const QString& resumeId,
                                          const NoticeRecord& notice)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->sendTheInterviewInform(u.hrId, utf8(positionId), utf8(resumeId), notice));
}

int DataCenterOpt::sendInJobInform(const QString& positionId, const QString& resumeId, const NoticeRecord& notice)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    return status(calls && calls->sendInJobInform(u.hrId, utf8(positionId), utf8(resumeId), notice));
}

int DataCenterOpt::interviewLetter(const QString& positionId, const NoticeRecord& notice, QString& letter)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    std::string text;
    ApplicantResumeCalls* calls = applicantGroup(m_serviceCall);
    if (calls && calls->interviewLetter(u.hrId, utf8(positionId), notice, text))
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
    if (calls && calls->injobLetter(u.hrId, utf8(positionId), notice, text))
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
    return status(calls && calls->sendNotice(u.hrId, utf8(resumeId), utf8(sendType), utf8(title), utf8(content)));
}

int DataCenterOpt::saveInterviewMessage(const InterviewMessageRecord& message)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    InterviewMessageCalls* calls = qk::center::group(m_serviceCall, &DataCenterCalls::interviewMessageCalls);
    return status(calls && calls->saveInterviewMessage(message), ResultCallFailed);
}
