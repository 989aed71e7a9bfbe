#include "data/center/DataCenterOpt.h"

#include "convert/AccountRecords.h"
#include "convert/LoginUserRecord.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterCalls.h"
#include "data/localdb/LocalDbOpt.h"

#include <QMutexLocker>

#include <map>

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The server's copy wins unless it is older than the local one.
bool serverWins(const std::string& serverTime, const std::string& localTime)
{
    return isDateTimeNotBefore(qs(serverTime), qs(localTime));
}

template <typename Record>
void markFromDeleteFlag(Record& r)
{
    r.opFlag = (r.delFlag == "1" || r.opFlag == 'D') ? 'D' : 'U';
}

struct Reporter
{
    QObject* receiver;
    SyncProgressCallback callback;
    void operator()(int percent, const QString& count, const QString& message) const
    {
        if (callback)
            callback(receiver, percent, count, message);
    }
};

} // namespace

QString DataCenterOpt::serverOrLocalTime()
{
    QString time;
    if (m_loginMode == LoginModeOnline && m_serviceCall)
        m_serviceCall->syncGetServerCurrTime(time);
    if (time.isEmpty())
        time = currentDateTimeString();
    return time;
}

int DataCenterOpt::syncUserData(QObject* receiver, SyncProgressCallback callback)
{
    if (!isOnlineUser())
        return -1;
    QString ownerId;
    {
        QMutexLocker lock(&m_stateLock);
        ownerId = qs(m_loginUser->user.dataOwnerId);
    }
    const Reporter report{receiver, callback};
    DataCenterCalls* calls = m_serviceCall;

    // Phase 1: catalogues.
    report(100, QString(), QStringLiteral("开始同步目录数据..."));
    QVector<TalentCatalogRecord> serverCatalogs;
    if (calls)
        calls->syncQueryCatalogs(ownerId, serverCatalogs);
    QVector<TalentCatalogRecord> localCatalogs;
    m_localDb->queryTalentCatalogs(ownerId, localCatalogs, true);
    for (TalentCatalogRecord& c : localCatalogs)
        markFromDeleteFlag(c);
    report(100, QString(), QStringLiteral("同步用户数据,目录简历关系同步完成!"));

    QVector<TalentCatalogRecord> saveLocally, sendToServer;
    for (const TalentCatalogRecord& server : serverCatalogs) {
        bool matched = false;
        for (int i = 0; i < localCatalogs.size();) {
            if (localCatalogs[i].id != server.id) {
                ++i;
                continue;
            }
            if (serverWins(server.lastModifyTime, localCatalogs[i].lastModifyTime))
                saveLocally.append(server);
            else
                sendToServer.append(localCatalogs[i]);
            localCatalogs.removeAt(i);
            matched = true;
        }
        if (!matched && server.opFlag != 'D')
            saveLocally.append(server);
    }
    for (TalentCatalogRecord& local : localCatalogs) {
        if (local.opFlag == 'D')
            continue;
        local.opFlag = 'C';
        sendToServer.append(local);
    }
    if (!sendToServer.isEmpty() && calls)
        calls->syncUpdateCatalogs(sendToServer);
    if (!saveLocally.isEmpty())
        m_localDb->saveTalentCatalogs(saveLocally);
    report(100, QString(), QStringLiteral("目录数据同步完成!"));

    // Phase 2: resume-to-catalogue relations.
    report(100, QString(), QStringLiteral("正在获取服务端简历数据..."));
    std::map<std::string, TalentCatalogPoolRecord> serverRelations;
    const bool fetched = calls && calls->syncQueryResumeIds(ownerId, serverRelations);
    std::map<std::string, TalentCatalogPoolRecord> localRelations;
    m_localDb->queryPoolResumeMap(ownerId, localRelations, true);
    for (auto& entry : localRelations)
        markFromDeleteFlag(entry.second);
    report(100, QString(), QStringLiteral("正在匹配本地简历数据..."));

    std::map<std::string, std::string> collectDates;
    QVector<TalentCatalogPoolRecord> relationsToSave, relationsToSend;
    for (const auto& entry : serverRelations) {
        const TalentCatalogPoolRecord& server = entry.second;
        collectDates[server.resId] = server.createTime.substr(0, 10);
        auto local = localRelations.find(entry.first);
        if (local == localRelations.end()) {
            if (server.opFlag != 'D')
                relationsToSave.append(server);
            continue;
        }
        if (serverWins(server.lastModifyTime, local->second.lastModifyTime))
            relationsToSave.append(server);
        else
            relationsToSend.append(local->second);
        localRelations.erase(local);
    }
    // Relations the server no longer knows are gone there; only trust that
    // when the server's list actually arrived.
    if (fetched) {
        for (auto& entry : localRelations) {
            if (entry.second.opFlag == 'D')
                continue;
            entry.second.opFlag = 'D';
            relationsToSave.append(entry.second);
        }
    }
    if (!relationsToSend.isEmpty() && calls)
        calls->syncUpdateResumes(ownerId, relationsToSend);
    if (!relationsToSave.isEmpty())
        m_localDb->savePoolResumes(relationsToSave);
    report(100, QString(), QStringLiteral("开始同步简历数据..."));

    // Phase 3: the pool's resumes the local database lacks, one per request.
    QVector<QString> ids;
    m_localDb->queryPoolResumeIdsNotModifiedBy(ownerId, &ids);
    const int n = ids.size();
    report(0, n ? QStringLiteral("0/%1").arg(n) : QString(),
           QStringLiteral("正在同步简历数据0/%1份").arg(n));
    const float step = n ? 100.0f / float(n) : 0.0f;
    int done = 0;
    for (int k = 1; k <= n; ++k) {
        QVector<ResumeRecord> resumes;
        const bool ok = calls && calls->syncQueryResumeById(ownerId, QStringList{ids[k - 1]}, resumes);
        for (ResumeRecord& r : resumes) {
            auto date = collectDates.find(r.id);
            r.collectDate = date == collectDates.end() ? std::string() : date->second;
        }
        bool saved = true;
        if (!resumes.isEmpty())
            saved = m_localDb->saveResumes(resumes);
        if (ok && saved)
            ++done;
        // The step is single precision, the product is not: with three
        // resumes the last request reports 99.
        const double scaled = double(step) * k;
        report(int(scaled), QStringLiteral("%1/%2").arg(done).arg(n),
               QStringLiteral("正在同步简历数据%1/%2份").arg(done).arg(n));
    }
    report(100, done ? QString::number(done) : QString(),
           QStringLiteral("同步完成,此次一共同步了%1份简历!").arg(done));
    return 0;
}

int DataCenterOpt::saveTalentCatalog(TalentCatalogRecord& record)
{
    QString hrId;
    {
        QMutexLocker lock(&m_stateLock);
        if (!m_loginUser)
            return -1;
        hrId = qs(m_loginUser->user.userInfoVo.id);
    }
    if (record.id.empty()) {
        record.id = createUuidString().toStdString();
        record.lastModifyTime = serverOrLocalTime().toStdString();
        record.hrId = hrId.toStdString();
        record.lastModifyBy = record.hrId;
    }
    if (!m_localDb->saveTalentCatalog(record, 3))
        return -1;
    if (m_loginMode == LoginModeOnline && m_serviceCall)
        m_serviceCall->talentpoolCreateTalentCatalog(record);
    return 0;
}
