#include "data/center/TalentPoolSync.h"

#include "convert/QtText.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterCalls.h"
#include "data/localdb/LocalDbOpt.h"

#include <QStringList>
#include <QVector>

namespace {

// The server's copy wins unless it is older than the local one.
bool serverWins(const std::string& serverTime, const std::string& localTime)
{
    return isDateTimeNotBefore(qk::toQString(serverTime), qk::toQString(localTime));
}

template <typename Record>
void markFromDeleteFlag(Record& r)
{
    r.opFlag = (r.delFlag == "1" || r.opFlag == 'D') ? 'D' : 'U';
}

} // namespace

TalentPoolSync::TalentPoolSync(DataCenterCalls* calls, LocalDbOpt& db, const QString& ownerId, Progress progress)
    : m_calls(calls), m_db(db), m_ownerId(ownerId), m_progress(std::move(progress))
{
}

void TalentPoolSync::report(int percent, const QString& count, const QString& message) const
{
    if (m_progress)
        m_progress(percent, count, message);
}

void TalentPoolSync::run()
{
    syncCatalogs();
    const std::map<std::string, std::string> collectDates = syncRelations();
    fetchMissingResumes(collectDates);
}

void TalentPoolSync::syncCatalogs()
{
    report(100, QString(), QStringLiteral("开始同步目录数据..."));
    QVector<TalentCatalogRecord> serverCatalogs;
    if (m_calls)
        m_calls->syncQueryCatalogs(m_ownerId, serverCatalogs);
    QVector<TalentCatalogRecord> localCatalogs;
    m_db.queryTalentCatalogs(m_ownerId, localCatalogs, true);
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
    if (!sendToServer.isEmpty() && m_calls)
        m_calls->syncUpdateCatalogs(sendToServer);
    if (!saveLocally.isEmpty())
        m_db.saveTalentCatalogs(saveLocally);
    report(100, QString(), QStringLiteral("目录数据同步完成!"));
}

std::map<std::string, std::string> TalentPoolSync::syncRelations()
{
    report(100, QString(), QStringLiteral("正在获取服务端简历数据..."));
    std::map<std::string, TalentCatalogPoolRecord> serverRelations;
    const bool fetched = m_calls && m_calls->syncQueryResumeIds(m_ownerId, serverRelations);
    std::map<std::string, TalentCatalogPoolRecord> localRelations;
    m_db.queryPoolResumeMap(m_ownerId, localRelations, true);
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
    if (!relationsToSend.isEmpty() && m_calls)
        m_calls->syncUpdateResumes(m_ownerId, relationsToSend);
    if (!relationsToSave.isEmpty())
        m_db.savePoolResumes(relationsToSave);
    report(100, QString(), QStringLiteral("开始同步简历数据..."));
    return collectDates;
}

void TalentPoolSync::fetchMissingResumes(const std::map<std::string, std::string>& collectDates)
{
    QVector<QString> ids;
    m_db.queryPoolResumeIdsNotModifiedBy(m_ownerId, &ids);
    const int n = ids.size();
    report(0, n ? QStringLiteral("0/%1").arg(n) : QString(), QStringLiteral("正在同步简历数据0/%1份").arg(n));
    const float step = n ? 100.0f / float(n) : 0.0f;
    int done = 0;
    for (int k = 1; k <= n; ++k) {
        QVector<ResumeRecord> resumes;
        const bool ok = m_calls && m_calls->syncQueryResumeById(m_ownerId, QStringList{ids[k - 1]}, resumes);
        for (ResumeRecord& r : resumes) {
            auto date = collectDates.find(r.id);
            r.collectDate = date == collectDates.end() ? std::string() : date->second;
        }
        bool saved = true;
        if (!resumes.isEmpty())
            saved = m_db.saveResumes(resumes);
        if (ok && saved)
            ++done;
        // The step is single precision, the product is not: with three
        // resumes the last request reports 99.
        const double scaled = double(step) * k;
        report(int(scaled), QStringLiteral("%1/%2").arg(done).arg(n),
               QStringLiteral("正在同步简历数据%1/%2份").arg(done).arg(n));
    }
    report(100, done ? QString::number(done) : QString(), QStringLiteral("同步完成,此次一共同步了%1份简历!").arg(done));
}
