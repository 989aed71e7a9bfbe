#include "data/center/DataCenterOpt.h"

#include <QFile>
#include <QThread>

#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/SearchRecords.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterCalls.h"
#include "data/center/DataCenterGroups.h"
#include "data/center/TalentPoolSync.h"
#include "data/center/TalentpoolCalls.h"
#include "data/localdb/LocalDbOpt.h"
#include "platform/StepTrace.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

QString DataCenterOpt::platformTimeText() const
{
    return platformNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Both clocks read as wall times without a zone: the platform's own zone
// and this one's differ by whole hours that the offset carries. Both are
// taken to the second, so that the platform's time just told is never
// dated a second back.
void DataCenterOpt::notePlatformTime(const QString& time)
{
    QDateTime platform = QDateTime::fromString(time.trimmed().left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!platform.isValid())
        return;
    platform.setTimeSpec(Qt::UTC);
    const QDateTime local = QDateTime::currentDateTime();
    const QTime t = local.time();
    const QDateTime here(local.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
    const qint64 offset = here.secsTo(platform);
    m_platformOffset.store(offset);
    // Ages count to the platform's date too.
    setPlatformClockOffset(offset);
}

namespace {
const QString kPlatformOffsetKey = QStringLiteral("platformClockOffset");
} // namespace

void DataCenterOpt::keepPlatformOffset(const QString& hrId)
{
    // The connection check reads the clock every few seconds: the store is
    // written only when the offset moved by more than the second a read
    // may fall on.
    const qint64 offset = m_platformOffset.load();
    const qint64 kept = m_keptOffset.load();
    if (hrId.isEmpty() || (kept != std::numeric_limits<qint64>::min() && std::llabs(offset - kept) <= 1))
        return;
    if (m_localDb->savePersonCfg(hrId, kPlatformOffsetKey, QString::number(offset)))
        m_keptOffset.store(offset);
}

void DataCenterOpt::takeKeptPlatformOffset(const QString& hrId)
{
    bool read = false;
    const qint64 kept = m_localDb->queryPersonCfgValue(hrId, kPlatformOffsetKey).toLongLong(&read);
    if (!read)
        return;
    m_platformOffset.store(kept);
    m_keptOffset.store(kept);
    setPlatformClockOffset(kept);
}

QDateTime DataCenterOpt::platformNow() const
{
    // Offline the offset last read stands (none read: this clock), so that
    // changes made offline are dated as the platform dates its own.
    const QDateTime local = QDateTime::currentDateTime();
    const QDateTime shifted = QDateTime(local.date(), local.time(), Qt::UTC).addSecs(m_platformOffset.load());
    return QDateTime(shifted.date(), shifted.time());
}

int DataCenterOpt::syncUserData(QObject* receiver, SyncProgressCallback callback)
{
    if (!isOnlineUser())
        return -1;
    QString ownerId;
    {
        QMutexLocker lock(&m_stateLock);
        ownerId = qk::toQString(m_loginUser->user.dataOwnerId);
    }
    // One run at a time: the memo is the last run's.
    QMutexLocker lock(&m_syncLock);
    if (!m_syncMemo)
        m_syncMemo = std::make_shared<TalentPoolSync::Memo>();
    TalentPoolSync sync(
        m_serviceCall, *m_localDb, ownerId,
        [receiver, callback](int percent, const QString& count, const QString& message) {
            if (callback)
                callback(receiver, percent, count, message);
        },
        static_cast<TalentPoolSync::Memo*>(m_syncMemo.get()), [this] { return platformTimeText(); });
    // The keyword indexes of what the run writes are made once it is over,
    // its closing steps included: made meanwhile, each of those would wait
    // for them.
    std::shared_ptr<void> textLater = m_localDb->leaveSearchTextForLater();
    const TalentPoolSync::Outcome outcome = sync.run();
    {
        QMutexLocker state(&m_stateLock);
        m_syncSummary.complete = outcome.complete();
        m_syncSummary.wroteLocally = outcome.wroteLocally();
        m_syncSummary.wholeList = outcome.wholeList;
        m_syncSummary.message = outcome.message();
        m_syncSummary.details = outcome.details;
        m_syncSummary.conflicts = outcome.conflicts;
        m_syncSummary.conflictReport = outcome.conflictReport();
        m_syncSummary.changesSettled = outcome.changesSettled;
    }
    if (outcome.wroteLocally())
        ++m_poolRevision;
    // What follows reads the whole search table, through the file (see
    // TalentPoolSync::run).
    m_localDb->mapPages(false);
    // A file whose search rows older builds saved with new ids has them
    // numbered closely, once, a slice at a time, said where the run is
    // seen; until then its searches read the tables.
    bool told = false;
    m_localDb->compactSearchRows([&](qint64 done, qint64 total) {
        if (callback) {
            told = true;
            const int percent = int(std::min<qint64>(99, std::max<qint64>(1, done * 100 / std::max<qint64>(1, total))));
            callback(receiver, percent, QString(),
                     QString::fromUtf8("正在整理本地检索数据 %1/%2").arg(done).arg(total));
        }
        // A program that ends waits for one slice; the next run goes on.
        return !QThread::currentThread()->isInterruptionRequested();
    });
    qk::stepTrace("sync: rows numbered");
    // The run's own ending is the last word again (its count was told).
    if (told)
        callback(receiver, 100, QString(), outcome.message());
    m_localDb->mapPages(true);
    textLater.reset();
    // The pool's search is made ready while nobody waits for it: a large
    // pool's first search would otherwise read it all first.
    m_localDb->warmSearchLater();
    if (outcome.complete()) {
        // A recreated local copy is whole again.
        QFile::remove(LocalDbOpt::rebuildMarkerPath(m_localDb->filePath()));
        return 0;
    }
    // The next run fetches what this one lost.
    setLastError(outcome.message());
    return 1;
}

DataCenterOpt::SyncSummary DataCenterOpt::lastSyncSummary() const
{
    QMutexLocker lock(&m_stateLock);
    return m_syncSummary;
}

int DataCenterOpt::saveTalentCatalog(TalentCatalogRecord& record)
{
    QString hrId, ownerId;
    {
        QMutexLocker lock(&m_stateLock);
        if (!m_loginUser)
            return -1;
        hrId = qk::toQString(m_loginUser->user.userInfoVo.id);
        ownerId = qk::toQString(m_loginUser->user.dataOwnerId);
    }
    // A catalogue goes under itself or one below it nowhere: the
    // platform refuses that move, and here it would hide the catalogue.
    if (!record.id.empty() && !record.fatherCatalogId.empty()) {
        QVector<TalentCatalogRecord> tree;
        m_localDb->queryTalentCatalogs(ownerId.isEmpty() ? hrId : ownerId, tree, false);
        std::map<std::string, std::string> fathers;
        for (const TalentCatalogRecord& c : qAsConst(tree))
            fathers.emplace(c.id, c.fatherCatalogId);
        std::set<std::string> walked;
        for (std::string up = record.fatherCatalogId; !up.empty() && walked.insert(up).second;) {
            if (up == record.id)
                return ResultNotOnline;
            const auto at = fathers.find(up);
            up = at == fathers.end() ? std::string() : at->second;
        }
    }
    if (record.id.empty()) {
        record.id = qk::toStdString(createUuidString());
        record.hrId = qk::toStdString(hrId);
        record.lastModifyBy = record.hrId;
    }
    // Every change is newer than the copy it replaces: a rename made
    // offline wins at the next synchronisation instead of being undone.
    record.lastModifyTime = qk::toStdString(platformTimeText());
    // The mark for the next synchronisation goes with the row: a row not
    // written leaves an earlier change waiting as it was.
    if (!m_localDb->writeTogether([&] {
            return m_localDb->notePendingCatalog(ownerId.isEmpty() ? hrId : ownerId, record)
                   && m_localDb->saveTalentCatalog(record, 3);
        }))
        return ResultLocalStoreFailed;
    TalentpoolCalls* talentpool = callGroup(m_serviceCall, &DataCenterCalls::talentpoolCalls);
    if (m_loginMode == LoginModeOnline && talentpool && talentpool->createTalentCatalog(record))
        m_localDb->forgetPendingPoolChanges('C', {qk::toQString(record.id)});
    return 0;
}
