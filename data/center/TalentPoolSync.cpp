#include "data/center/TalentPoolSync.h"

#include "convert/QtText.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterCalls.h"
#include "data/localdb/LocalDbOpt.h"

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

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

QString TalentPoolSync::Outcome::message() const
{
    if (complete())
        return QStringLiteral("同步完成,此次一共同步了%1份简历!").arg(resumesSaved);
    QStringList lost;
    if (catalogsLost)
        lost << QStringLiteral("目录数据");
    if (relationsLost)
        lost << QStringLiteral("目录简历关系");
    if (resumesSaved < resumesToFetch)
        lost << QStringLiteral("%1份简历").arg(resumesToFetch - resumesSaved);
    return QStringLiteral("同步未完成,此次同步了%1份简历,未能同步:%2!")
        .arg(resumesSaved)
        .arg(lost.join(QStringLiteral("、")));
}

TalentPoolSync::TalentPoolSync(DataCenterCalls* calls, LocalDbOpt& db, const QString& ownerId, Progress progress)
    : m_calls(calls), m_db(db), m_ownerId(ownerId), m_progress(std::move(progress))
{
}

void TalentPoolSync::report(int percent, const QString& count, const QString& message) const
{
    if (m_progress)
        m_progress(percent, count, message);
}

TalentPoolSync::Outcome TalentPoolSync::run()
{
    m_outcome = Outcome();
    syncCatalogs();
    const std::map<std::string, std::string> collectDates = syncRelations();
    fetchMissingResumes(collectDates);
    // A run that lost something says what, and has no count: the count is
    // what announces a finished synchronisation.
    const int done = m_outcome.resumesSaved;
    report(100, m_outcome.complete() && done ? QString::number(done) : QString(), m_outcome.message());
    return m_outcome;
}

void TalentPoolSync::syncCatalogs()
{
    report(100, QString(), QStringLiteral("开始同步目录数据..."));
    QVector<TalentCatalogRecord> serverCatalogs;
    const bool fetched = m_calls && m_calls->syncQueryCatalogs(m_ownerId, serverCatalogs);
    QVector<TalentCatalogRecord> localCatalogs;
    m_db.queryTalentCatalogs(m_ownerId, localCatalogs, true);
    report(100, QString(), QStringLiteral("同步用户数据,目录简历关系同步完成!"));

    // Local catalogues by id; a matched one is taken out.
    std::unordered_map<std::string, int> localById;
    for (int i = 0; i < localCatalogs.size(); ++i) {
        markFromDeleteFlag(localCatalogs[i]);
        localById.emplace(localCatalogs[i].id, i);
    }
    QVector<bool> matched(localCatalogs.size(), false);
    bool lost = !fetched;
    QVector<TalentCatalogRecord> saveLocally, sendToServer;
    for (const TalentCatalogRecord& server : serverCatalogs) {
        if (server.id.empty()) {
            lost = true; // refused: a catalogue is known by its id only
            continue;
        }
        auto local = localById.find(server.id);
        if (local == localById.end()) {
            if (server.opFlag != 'D')
                saveLocally.append(server);
            continue;
        }
        if (serverWins(server.lastModifyTime, localCatalogs[local->second].lastModifyTime))
            saveLocally.append(server);
        else
            sendToServer.append(localCatalogs[local->second]);
        matched[local->second] = true;
        localById.erase(local);
    }
    for (int i = 0; i < localCatalogs.size(); ++i) {
        TalentCatalogRecord& local = localCatalogs[i];
        if (matched[i] || local.opFlag == 'D' || local.id.empty())
            continue;
        local.opFlag = 'C';
        sendToServer.append(local);
    }
    if (!sendToServer.isEmpty() && !(m_calls && m_calls->syncUpdateCatalogs(sendToServer)))
        lost = true;
    if (!saveLocally.isEmpty() && !m_db.saveTalentCatalogs(saveLocally))
        lost = true;
    m_outcome.catalogsLost = lost;
    report(100, QString(), lost ? QStringLiteral("目录数据同步失败!") : QStringLiteral("目录数据同步完成!"));
}

std::map<std::string, std::string> TalentPoolSync::syncRelations()
{
    report(100, QString(), QStringLiteral("正在获取服务端简历数据..."));
    std::map<std::string, TalentCatalogPoolRecord> serverRelations;
    bool fetched = m_calls && m_calls->syncQueryResumeIds(m_ownerId, serverRelations);
    std::map<std::string, TalentCatalogPoolRecord> localRelations;
    m_db.queryPoolResumeMap(m_ownerId, localRelations, true);
    for (auto& entry : localRelations)
        markFromDeleteFlag(entry.second);
    report(100, QString(), QStringLiteral("正在匹配本地简历数据..."));

    bool lost = !fetched;
    std::map<std::string, std::string> collectDates;
    QVector<TalentCatalogPoolRecord> relationsToSave, relationsToSend;
    for (const auto& entry : serverRelations) {
        const TalentCatalogPoolRecord& server = entry.second;
        if (server.id.empty() || server.resId.empty()) {
            // Refused; and a list with such a record is no proof of what
            // the server no longer holds.
            lost = true;
            fetched = false;
            continue;
        }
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
    relationsToSend.erase(std::remove_if(relationsToSend.begin(), relationsToSend.end(),
                                         [](const TalentCatalogPoolRecord& r) { return r.id.empty(); }),
                          relationsToSend.end());
    if (!relationsToSend.isEmpty() && !(m_calls && m_calls->syncUpdateResumes(m_ownerId, relationsToSend)))
        lost = true;
    if (!relationsToSave.isEmpty() && !m_db.savePoolResumes(relationsToSave))
        lost = true;
    m_outcome.relationsLost = lost;
    report(100, QString(), QStringLiteral("开始同步简历数据..."));
    return collectDates;
}

TalentPoolSync::Fetched TalentPoolSync::fetchResume(int k, const QString& id,
                                                    const std::map<std::string, std::string>& collectDates) const
{
    Fetched f;
    f.k = k;
    f.callOk = m_calls && m_calls->syncQueryResumeById(m_ownerId, QStringList{id}, f.resumes);
    for (ResumeRecord& r : f.resumes) {
        if (r.id.empty()) {
            f.callOk = false; // refused when saved
            continue;
        }
        auto date = collectDates.find(r.id);
        r.collectDate = date == collectDates.end() ? std::string() : date->second;
    }
    return f;
}

void TalentPoolSync::fetchMissingResumes(const std::map<std::string, std::string>& collectDates)
{
    QVector<QString> ids;
    m_db.queryPoolResumeIdsNotModifiedBy(m_ownerId, &ids);
    // No request goes out without an id.
    ids.erase(std::remove_if(ids.begin(), ids.end(), [](const QString& id) { return id.isEmpty(); }), ids.end());
    const int n = ids.size();
    m_outcome.resumesToFetch = n;
    report(0, n ? QStringLiteral("0/%1").arg(n) : QString(), QStringLiteral("正在同步简历数据0/%1份").arg(n));
    const float step = n ? 100.0f / float(n) : 0.0f;

    // Fetching threads take the requests in order and keep their answers
    // until this thread takes them, never more than a window ahead of it.
    const int window = kInFlight + kBatchRequests;
    std::mutex m;
    std::condition_variable changed;
    int next = 1;  // the next request to send
    int taken = 0; // answers this thread has taken
    std::vector<Fetched> answers(size_t(std::min(n, window)));
    std::vector<bool> ready(answers.size(), false);
    const auto fetching = [&] {
        for (;;) {
            int k;
            {
                std::unique_lock<std::mutex> lock(m);
                changed.wait(lock, [&] { return next > n || next <= taken + window; });
                if (next > n)
                    return;
                k = next++;
            }
            Fetched f = fetchResume(k, ids[k - 1], collectDates);
            std::lock_guard<std::mutex> lock(m);
            answers[size_t((k - 1) % window)] = std::move(f);
            ready[size_t((k - 1) % window)] = true;
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::min(n, kInFlight); ++t)
        threads.emplace_back(fetching);

    QVector<Fetched> batch;
    QElapsedTimer batchAge;
    for (int k = 1; k <= n; ++k) {
        if (batch.isEmpty())
            batchAge.start();
        {
            std::unique_lock<std::mutex> lock(m);
            const size_t slot = size_t((k - 1) % window);
            changed.wait(lock, [&] { return ready[slot]; });
            batch.append(std::move(answers[slot]));
            answers[slot] = Fetched();
            ready[slot] = false;
            taken = k;
            changed.notify_all();
        }
        if (batch.size() >= kBatchRequests || batchAge.elapsed() >= kBatchMillis || k == n)
            saveBatch(batch, step);
    }
    for (std::thread& t : threads)
        t.join();
}

void TalentPoolSync::saveBatch(QVector<Fetched>& batch, float step)
{
    QVector<bool> saved(batch.size(), true);
    // Every resume of the batch in one call, in request order.
    QVector<const ResumeRecord*> records;
    QVector<int> request;
    for (int i = 0; i < batch.size(); ++i) {
        for (const ResumeRecord& r : batch[i].resumes) {
            if (!r.id.empty()) {
                records << &r;
                request << i;
            }
        }
    }
    const bool began = m_db.beginTransaction();
    const QVector<bool> written = m_db.saveResumeBatch(records);
    for (int j = 0; j < records.size(); ++j)
        saved[request[j]] = written[j] && saved[request[j]];
    const bool committed = !began || m_db.commit();
    const int n = m_outcome.resumesToFetch;
    for (int i = 0; i < batch.size(); ++i) {
        if (batch[i].callOk && saved[i] && committed)
            ++m_outcome.resumesSaved;
        const int done = m_outcome.resumesSaved;
        // The step is single precision, the product is not: with three
        // resumes the last request reports 99.
        const double scaled = double(step) * batch[i].k;
        report(int(scaled), QStringLiteral("%1/%2").arg(done).arg(n),
               QStringLiteral("正在同步简历数据%1/%2份").arg(done).arg(n));
    }
    batch.clear();
}
