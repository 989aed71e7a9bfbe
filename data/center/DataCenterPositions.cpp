// Remote operations of the position service: the life cycle of positions,
// templates (with the company's template list kept in the user record),
// contact persons, interview-notice templates, welfare labels, the
// automatic-import catalogue and forum topics.

#include "data/center/DataCenterOpt.h"

#include <QMutexLocker>
#include <QRegularExpression>

#include "convert/LoginUserRecord.h"
#include "convert/PositionRecords.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"
#include "data/center/DataCenterGroups.h"
#include "data/center/PositionCalls.h"
#include "data/localdb/LocalDbOpt.h"

using qk::toStdString;

namespace {

PositionCalls* positionGroup(DataCenterCalls* calls)
{
    return callGroup(calls, &DataCenterCalls::positionCalls);
}

// A change of state whose answer did not come is read back: done when
// every position is in the state asked for, else unknown
// (ResultUnanswered): the change's own request may still land.
int confirmedState(bool ok, DataCenterCalls* all, PositionCalls* calls, const QString& ids, const char* state)
{
    if (ok)
        return ResultOk;
    if (!calls || !all || !all->lastCallUnanswered())
        return ResultNotOnline;
    const QStringList positions = ids.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts);
    return settleUnansweredWrite(all, [&] {
        for (const QString& id : positions) {
            PositionRecord p;
            if (!calls->findPosition(toStdString(id.trimmed()), p))
                return ReadBack::NoAnswer;
            if (p.positionStatus != state)
                return ReadBack::NotThere;
        }
        return ReadBack::Done;
    });
}

} // namespace

int DataCenterOpt::findTopicVoByPosId(const QString& positionId, QVector<TopicRecord>& out)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return callStatus(calls && calls->findTopicVoByPosId(toStdString(positionId), out), ResultCallFailed);
}

int DataCenterOpt::findPosition(const QString& positionId, PositionRecord& out)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return callStatus(calls && calls->findPosition(toStdString(positionId), out), ResultNotOnline);
}

int DataCenterOpt::addPopularity(const QString& descriptionId)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return callStatus(calls && calls->addPopularity(toStdString(descriptionId)), ResultNotOnline);
}

// --- life cycle ---------------------------------------------------------------

int DataCenterOpt::releasePosition(const QString& positionIds)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return confirmedState(calls && calls->releasePosition(u.takeOfficeId, toStdString(positionIds)), m_serviceCall,
                          calls, positionIds, "1");
}

int DataCenterOpt::pausePosition(const QString& positionIds)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return confirmedState(calls && calls->pausePosition(u.takeOfficeId, toStdString(positionIds)), m_serviceCall, calls,
                          positionIds, "2");
}

int DataCenterOpt::restorePosition(const QString& positionIds)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return confirmedState(calls && calls->restorePosition(u.takeOfficeId, toStdString(positionIds)), m_serviceCall,
                          calls, positionIds, "1");
}

int DataCenterOpt::endPosition(const QString& positionIds)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return confirmedState(calls && calls->endPosition(u.takeOfficeId, toStdString(positionIds)), m_serviceCall, calls,
                          positionIds, "3");
}

int DataCenterOpt::deletePosition(const QString& positionIds)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return unansweredOr(calls && calls->deletePosition(u.takeOfficeId, toStdString(positionIds)), m_serviceCall,
                        ResultNotOnline);
}

int DataCenterOpt::refreshPosition(const QString& positionIds, const QVector<CookieRecord>& cookies)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    const std::string mac = m_localDb->clientRecord().physicalIp;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return unansweredOr(calls && calls->refreshPosition(u.takeOfficeId, toStdString(positionIds), cookies, mac),
                        m_serviceCall, ResultNotOnline);
}

int DataCenterOpt::savePositionAndRelease(PositionRecord& position, const QString& type,
                                          const QVector<CookieRecord>& cookies, QVector<PosAndMsgRecord>& results)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    // A new position, or one that has a state, is published; an existing
    // one without a state keeps it empty.
    if (!position.positionStatus.empty() || position.id.empty())
        position.positionStatus = "1";
    position.hrId = u.takeOfficeId;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return unansweredOr(calls && calls->savePosition(position, toStdString(type), cookies, results), m_serviceCall,
                        ResultNotOnline);
}

int DataCenterOpt::savePositionUnreleased(PositionRecord& position, const QString& type,
                                          const QVector<CookieRecord>& cookies, QVector<PosAndMsgRecord>& results)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    // A paused position that is edited and saved stays paused; everything
    // else is saved unreleased.
    if (position.id.empty() || position.positionStatus != "2")
        position.positionStatus = "0";
    position.hrId = u.takeOfficeId;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return unansweredOr(calls && calls->savePosition(position, toStdString(type), cookies, results), m_serviceCall,
                        ResultNotOnline);
}

int DataCenterOpt::reReleasePosition(const QString& positionIds, PositionRecord& position, bool flag)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    position.hrId = u.takeOfficeId;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return unansweredOr(calls && calls->reReleasePosition(toStdString(positionIds), position, flag), m_serviceCall,
                        ResultNotOnline);
}

// --- templates ------------------------------------------------------------------

int DataCenterOpt::getPositionTemplates(SearcherRecord& searcher, SearcherQueryParam& page,
                                        QVector<PositionRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    searcher.hrId = u.takeOfficeId;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return callStatus(calls && calls->getPositionTemplates(searcher, page, out), ResultNotOnline);
}

int DataCenterOpt::getCachedPositionTemplates(QVector<PositionRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    {
        QMutexLocker lock(&m_stateLock);
        if (m_loginUser && m_loginUser->templatesCached) {
            out = QVector<PositionRecord>(m_loginUser->templates.begin(), m_loginUser->templates.end());
            return ResultOk;
        }
    }
    SearcherRecord searcher;
    searcher.hrId = u.takeOfficeId;
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = -1; // every template on one page
    QVector<PositionRecord> fetched;
    PositionCalls* calls = positionGroup(m_serviceCall);
    if (!calls || !calls->getPositionTemplates(searcher, page, fetched))
        return ResultNotOnline;
    out = fetched;
    QMutexLocker lock(&m_stateLock);
    if (m_loginUser) {
        m_loginUser->templates.assign(fetched.begin(), fetched.end());
        m_loginUser->templatesCached = true;
    }
    return ResultOk;
}

int DataCenterOpt::saveOrUpdatePositionTemplate(PositionRecord& positionTemplate)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    positionTemplate.hrId = u.takeOfficeId;
    PositionCalls* calls = positionGroup(m_serviceCall);
    if (!calls || !calls->saveOrUpdatePositionTemplate(positionTemplate))
        return unansweredOr(false, m_serviceCall, ResultNotOnline);
    QMutexLocker lock(&m_stateLock);
    if (m_loginUser)
        m_loginUser->templatesCached = false;
    return ResultOk;
}

int DataCenterOpt::deletePositionTemplate(const QString& templateId)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    if (!calls || !calls->deletePositionTemplate(u.takeOfficeId, toStdString(templateId))) {
        const int status = unansweredOr(false, m_serviceCall, ResultNotOnline);
        // It may be gone: the next list is read anew.
        QMutexLocker lock(&m_stateLock);
        if (status == ResultUnanswered && m_loginUser)
            m_loginUser->templatesCached = false;
        return status;
    }
    QMutexLocker lock(&m_stateLock);
    if (m_loginUser)
        m_loginUser->templatesCached = false;
    return ResultOk;
}

// --- contact persons and interview-notice templates --------------------------------

int DataCenterOpt::getContactPersons(SearcherQueryParam& page, QVector<ContactPersonRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return callStatus(calls && calls->getContactPersons(u.hrId, page, out), ResultNotOnline);
}

int DataCenterOpt::saveOrUpdateContactPerson(ContactPersonRecord& contact)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    contact.hrId = u.hrId;
    const bool edit = !contact.id.empty();
    PositionCalls* calls = positionGroup(m_serviceCall);
    const int result = unansweredOr(calls && calls->saveOrUpdate(contact), m_serviceCall, ResultNotOnline);
    // The platform's no to an edit: the contact is no longer there.
    if (result == ResultNotOnline && edit && calls && m_serviceCall->lastCallAnswered())
        return ResultCallFailed;
    return result;
}

int DataCenterOpt::delContactPerson(const QString& contactId)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return unansweredOr(calls && calls->delContactPerson(toStdString(contactId)), m_serviceCall, ResultNotOnline);
}

int DataCenterOpt::getInterviewInformTemplatesByHrId(const QString& type, QVector<InterviewInformTemplateRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return callStatus(calls && calls->getInterviewInformTemplatesByHrId(u.dataOwnerId, toStdString(type), out),
                      ResultNotOnline);
}

int DataCenterOpt::saveOrUpdateInterviewInformTemplate(InterviewInformTemplateRecord& notice)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    notice.hrId = u.dataOwnerId;
    const bool edit = !notice.id.empty();
    PositionCalls* calls = positionGroup(m_serviceCall);
    const int result = unansweredOr(calls && calls->saveOrUpdateInterviewInformTemplate(notice), m_serviceCall,
                                    ResultNotOnline);
    // The platform's no to an edit: the template is no longer there.
    if (result == ResultNotOnline && edit && calls && m_serviceCall->lastCallAnswered())
        return ResultCallFailed;
    return result;
}

int DataCenterOpt::deleteInterviewInformTemplate(const QString& templateId)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return unansweredOr(calls && calls->deleteInterviewInformTemplate(toStdString(templateId)), m_serviceCall,
                        ResultNotOnline);
}

// --- labels and automatic import -----------------------------------------------------

int DataCenterOpt::getPositionWelfare(const QString& positionId, QVector<LabelRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return callStatus(calls && calls->getPositionWelfare(toStdString(positionId), u.companyId, out), ResultNotOnline);
}

int DataCenterOpt::saveAutoImportPositionResumeCatalog(const QString& defaultCatalog,
                                                       const QVector<PositionRecord>& positions)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return unansweredOr(
        calls && calls->saveAutoImportPositionResumeCatalog(u.takeOfficeId, toStdString(defaultCatalog), positions),
        m_serviceCall, ResultCallFailed);
}

int DataCenterOpt::getAutoImportPositionResumeCatalogVo(QString& defaultCatalog, QVector<PositionRecord>& positions)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    std::string catalog = toStdString(defaultCatalog);
    PositionCalls* calls = positionGroup(m_serviceCall);
    if (!calls || !calls->getAutoImportPositionResumeCatalogVo(u.takeOfficeId, catalog, positions))
        return ResultCallFailed;
    defaultCatalog = qk::toQString(catalog);
    return ResultOk;
}
