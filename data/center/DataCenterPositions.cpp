// Remote operations of the position service: the life cycle of positions,
// templates (with the company's template list kept in the user record),
// contact persons, interview-notice templates, welfare labels, the
// automatic-import catalogue and forum topics.

#include "data/center/DataCenterOpt.h"

#include <QMutexLocker>

#include "convert/LoginUserRecord.h"
#include "convert/PositionRecords.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"
#include "data/center/DataCenterRemote.h"
#include "data/center/PositionCalls.h"
#include "data/localdb/LocalDbOpt.h"

using qk::center::status;
using qk::center::utf8;

namespace {

PositionCalls* positionGroup(DataCenterCalls* calls)
{
    return qk::center::group(calls, &DataCenterCalls::positionCalls);
}

} // namespace

int DataCenterOpt::findTopicVoByPosId(const QString& positionId, QVector<TopicRecord>& out)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->findTopicVoByPosId(utf8(positionId), out), ResultCallFailed);
}

int DataCenterOpt::findPosition(const QString& positionId, PositionRecord& out)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->findPosition(utf8(positionId), out));
}

int DataCenterOpt::addPopularity(const QString& descriptionId)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->addPopularity(utf8(descriptionId)));
}

// --- life cycle ---------------------------------------------------------------

int DataCenterOpt::releasePosition(const QString& positionIds)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->releasePosition(u.takeOfficeId, utf8(positionIds)));
}

int DataCenterOpt::pausePosition(const QString& positionIds)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->pausePosition(u.takeOfficeId, utf8(positionIds)));
}

int DataCenterOpt::restorePosition(const QString& positionIds)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->restorePosition(u.takeOfficeId, utf8(positionIds)));
}

int DataCenterOpt::endPosition(const QString& positionIds)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->endPosition(u.takeOfficeId, utf8(positionIds)));
}

int DataCenterOpt::deletePosition(const QString& positionIds)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->deletePosition(u.takeOfficeId, utf8(positionIds)));
}

int DataCenterOpt::refreshPosition(const QString& positionIds, const QVector<CookieRecord>& cookies)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    const std::string mac = m_localDb->clientRecord().physicalIp;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->refreshPosition(u.takeOfficeId, utf8(positionIds), cookies, mac));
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
    return status(calls && calls->savePosition(position, utf8(type), cookies, results));
}

int DataCenterOpt::savePositionUnreleased(PositionRecord& position, const QString& type,
                                          const QVector<CookieRecord>& cookies, QVector<PosAndMsgRecord>& results)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    position.positionStatus = "0";
    position.hrId = u.takeOfficeId;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->savePosition(position, utf8(type), cookies, results));
}

int DataCenterOpt::reReleasePosition(const QString& positionIds, PositionRecord& position, bool flag)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    position.hrId = u.takeOfficeId;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->reReleasePosition(utf8(positionIds), position, flag));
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
    return status(calls && calls->getPositionTemplates(searcher, page, out));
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
        return ResultNotOnline;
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
    if (!calls || !calls->deletePositionTemplate(u.takeOfficeId, utf8(templateId)))
        return ResultNotOnline;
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
    return status(calls && calls->getContactPersons(u.hrId, page, out));
}

int DataCenterOpt::saveOrUpdateContactPerson(ContactPersonRecord& contact)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    contact.hrId = u.hrId;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->saveOrUpdate(contact));
}

int DataCenterOpt::delContactPerson(const QString& contactId)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->delContactPerson(utf8(contactId)));
}

int DataCenterOpt::getInterviewInformTemplatesByHrId(const QString& type, QVector<InterviewInformTemplateRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->getInterviewInformTemplatesByHrId(u.dataOwnerId, utf8(type), out));
}

int DataCenterOpt::saveOrUpdateInterviewInformTemplate(InterviewInformTemplateRecord& notice)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    notice.hrId = u.dataOwnerId;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->saveOrUpdateInterviewInformTemplate(notice));
}

int DataCenterOpt::deleteInterviewInformTemplate(const QString& templateId)
{
    if (!remoteUser().online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->deleteInterviewInformTemplate(utf8(templateId)));
}

// --- labels and automatic import -----------------------------------------------------

int DataCenterOpt::getPositionWelfare(const QString& positionId, QVector<LabelRecord>& out)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->getPositionWelfare(utf8(positionId), u.companyId, out));
}

int DataCenterOpt::saveAutoImportPositionResumeCatalog(const QString& defaultCatalog,
                                                       const QVector<PositionRecord>& positions)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    PositionCalls* calls = positionGroup(m_serviceCall);
    return status(calls && calls->saveAutoImportPositionResumeCatalog(u.takeOfficeId, utf8(defaultCatalog), positions),
                  ResultCallFailed);
}

int DataCenterOpt::getAutoImportPositionResumeCatalogVo(QString& defaultCatalog, QVector<PositionRecord>& positions)
{
    const RemoteUser u = remoteUser();
    if (!u.online)
        return ResultNotOnline;
    std::string catalog = utf8(defaultCatalog);
    PositionCalls* calls = positionGroup(m_serviceCall);
    if (!calls || !calls->getAutoImportPositionResumeCatalogVo(u.takeOfficeId, catalog, positions))
        return ResultCallFailed;
    defaultCatalog = qk::toQString(catalog);
    return ResultOk;
}
