#include "data/center/TalentPoolSync.h"

#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterCalls.h"
#include "data/localdb/LocalDbOpt.h"
#include "platform/StepTrace.h"

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <unordered_map>
#include <unordered_set>

namespace {

// The server's copy wins unless it is older than the local one.
bool serverWins(const std::string& serverTime, const std::string& localTime)
{
    return isDateTimeNotBefore(qk::toQString(serverTime), qk::toQString(localTime));
}

// Saving the server's catalogue would write the row the local one has.
bool sameCatalog(const TalentCatalogRecord& server, const TalentCatalogRecord& local)
{
    return server.hrId == local.hrId && server.catalogName == local.catalogName
           && server.fatherCatalogId == local.fatherCatalogId && server.lastModifyTime == local.lastModifyTime
           && local.lastModifyBy == server.hrId && (server.opFlag == 'D') == (local.opFlag == 'D');
}

// The longest name the platform keeps.
constexpr int kMaxCatalogName = 30;

template <typename Record>
void markFromDeleteFlag(Record& r)
{
    r.opFlag = (r.delFlag == "1" || r.opFlag == 'D') ? 'D' : 'U';
}

// The catalogues of a list by id (those without one left out).
using CatalogIndex = std::unordered_map<std::string, const TalentCatalogRecord*>;
CatalogIndex catalogsById(const QVector<TalentCatalogRecord>& list)
{
    CatalogIndex index;
    for (const TalentCatalogRecord& c : list)
        if (!c.id.empty())
            index.emplace(c.id, &c);
    return index;
}

using CatalogTree = std::map<std::string, TalentCatalogRecord>;

// The catalogues as the pass will leave them: the platform's, the local
// ones over them, what the pass saves here over both.
CatalogTree catalogTree(const QVector<TalentCatalogRecord>& server, const QVector<TalentCatalogRecord>& local,
                        const QVector<TalentCatalogRecord>& saveLocally)
{
    CatalogTree tree;
    for (const TalentCatalogRecord& c : server)
        if (!c.id.empty())
            tree[c.id] = c;
    for (const TalentCatalogRecord& c : local)
        if (!c.id.empty())
            tree[c.id] = c;
    for (const TalentCatalogRecord& c : saveLocally)
        tree[c.id] = c;
    return tree;
}

bool liveIn(const CatalogTree& tree, const std::string& id)
{
    const auto at = tree.find(id);
    return at != tree.end() && at->second.opFlag != 'D';
}

// The top catalogue: the platform's first live one without a father, else
// the tree's; empty when there is none.
std::string topCatalog(const QVector<TalentCatalogRecord>& server, const CatalogTree& tree)
{
    for (const TalentCatalogRecord& c : server)
        if (c.fatherCatalogId.empty() && liveIn(tree, c.id))
            return c.id;
    for (const auto& [id, c] : tree)
        if (c.fatherCatalogId.empty() && c.opFlag != 'D')
            return id;
    return std::string();
}

} // namespace

QString TalentPoolSync::conflictRule()
{
    return QStringLiteral("规则:同一项在此处和平台上都改过时,保留较晚的改动,同一秒以平台为准;"
                          "简历总留在一个未删除的目录中,所在目录已被删除时留在「我的人才库」");
}

QString TalentPoolSync::Outcome::conflictReport() const
{
    return conflicts.isEmpty() ? QString()
                               : QStringLiteral("有%1项改动与平台上的改动相遇(%2):\n%3")
                                     .arg(conflicts.size())
                                     .arg(conflictRule(), conflicts.join(QLatin1Char('\n')));
}

QString TalentPoolSync::Outcome::message() const
{
    // What met a change made elsewhere is said with every ending.
    QString met = conflicts.isEmpty() ? QString() : QLatin1Char('\n') + conflictReport();
    // What waited here reached the platform: said, conflicts or not.
    if (changesSettled > 0)
        met.prepend(QStringLiteral("\n此处保存的%1项改动已与平台同步。").arg(changesSettled));
    if (complete())
        return QStringLiteral("同步完成,此次一共同步了%1份简历!").arg(resumesSaved) + met;
    QStringList lost;
    const auto add = [&](const QString& what, const QString& reason) {
        lost << (reason.isEmpty() ? what : QStringLiteral("%1(%2)").arg(what, reason));
    };
    if (catalogsLost)
        add(QStringLiteral("目录数据"), catalogsReason);
    if (relationsLost)
        add(QStringLiteral("目录简历关系"), relationsReason);
    if (resumesSaved < resumesToFetch)
        add(QStringLiteral("%1份简历").arg(resumesToFetch - resumesSaved), resumesReason);
    return QStringLiteral("同步未完成,此次同步了%1份简历,未能同步:%2!")
               .arg(resumesSaved)
               .arg(lost.join(QStringLiteral("、")))
           + met;
}

int TalentPoolSync::relationReportEvery = TalentPoolSync::kRelationReportEvery;

TalentPoolSync::TalentPoolSync(DataCenterCalls* calls, LocalDbOpt& db, const QString& ownerId, Progress progress,
                               Memo* memo, Clock clock)
    : m_calls(calls),
      m_db(db),
      m_ownerId(ownerId),
      m_progress(std::move(progress)),
      m_memo(memo),
      m_clock(std::move(clock))
{
}

void TalentPoolSync::report(int percent, const QString& count, const QString& message) const
{
    if (m_progress)
        m_progress(percent, count, message);
}

QString TalentPoolSync::lastCallFailure(std::string* detail) const
{
    return m_calls ? m_calls->lastCallFailure(detail) : QStringLiteral("未连接服务器");
}

void TalentPoolSync::noteCallFailure(QString& reason, const char* what)
{
    std::string detail;
    const QString why = lastCallFailure(&detail);
    noteFailure(reason, what, why, detail);
}

void TalentPoolSync::noteFailure(QString& reason, const char* what, const QString& why, const std::string& detail)
{
    if (reason.isEmpty())
        reason = why;
    m_outcome.details << QStringLiteral("%1: %2").arg(QLatin1String(what),
                                                      detail.empty() ? why : QString::fromStdString(detail));
}

TalentPoolSync::Outcome TalentPoolSync::run()
{
    m_outcome = Outcome();
    m_changedResumes.clear();
    m_pending.clear();
    m_pendingResumes.clear();
    m_settled.clear();
    m_refused = 0;
    m_catalogLines.clear();
    m_treeLines.clear();
    m_pendingServer.clear();
    m_strays.clear();
    m_deletedHere.clear();
    m_takenByDeletion.clear();
    m_takenUnseen.clear();
    m_takenHere.clear();
    m_deletedThere.clear();
    m_unsettledDeletions.clear();
    m_unsettledDeletionTimes.clear();
    m_catalogsKnown = false;
    m_liveCatalogs.clear();
    m_deadCatalogs.clear();
    m_catalogNames.clear();
    m_platformNames.clear();
    m_rootCatalog.clear();
    m_passTime.clear();
    m_platformResumeNames.clear();
    m_unreadResumeNames.clear();
    m_db.queryPendingPoolChanges(m_ownerId, m_pending);
    for (const LocalDbOpt::PendingPoolChange& c : qAsConst(m_pending))
        if (c.kind == 'R')
            m_pendingResumes.emplace(c.id.toStdString(), c);
    // The run's calls share one connection per service.
    const std::shared_ptr<void> keep = m_calls ? m_calls->keepConnections() : nullptr;
    // A large pool's run reads most of the file once: mapped, all of it
    // would stay in the program's memory. The run reads through the file,
    // and lets go of what earlier reads of its thread mapped.
    struct Unmapped
    {
        LocalDbOpt& db;
        explicit Unmapped(LocalDbOpt& d) : db(d) { db.mapPages(false); }
        ~Unmapped() { db.mapPages(true); }
    } unmapped(m_db);
    // The run's own writes say nothing of what the recruiter changed here.
    const std::shared_ptr<void> syncRun = m_db.runAsSynchronisation();
    qk::stepTrace("sync: catalogues");
    syncCatalogs();
    CollectDates collectDates;
    {
        // The relations come before the resumes they name: a new entry's
        // summary is made once its resume is here, not once before it too.
        const std::shared_ptr<void> entriesWait = m_db.leaveNewEntriesForTheirResumes();
        qk::stepTrace("sync: relations");
        const bool relationsMoved = syncRelations(collectDates);
        qk::stepTrace("sync: resumes");
        if (relationsMoved)
            fetchMissingResumes(collectDates);
        else
            report(0, QString(), QStringLiteral("正在同步简历数据0/0份"));
    }
    nameFetchedResumes();
    qk::stepTrace("sync: named");
    m_outcome.conflicts.removeAll(QString());
    // What the run settled waits no more; a change made meanwhile does.
    // A catalogue's deletion also takes what stood in it: it waits until
    // the relations were settled too, or the next pass would see them as
    // put there by the platform.
    if (!m_outcome.catalogsLost)
        for (const LocalDbOpt::PendingPoolChange& c : qAsConst(m_pending))
            if (c.kind == 'C' && (c.op != QLatin1String("D") || !m_outcome.relationsLost))
                m_settled << c;
    if (!m_settled.isEmpty() && m_db.forgetPendingPoolChanges(m_settled))
        m_outcome.changesSettled = m_settled.size() - m_refused;
    // Only a complete run tells the next one what it may leave alone.
    if (m_memo)
        m_memo->valid = m_outcome.complete() && m_memo->ownerId == m_ownerId && !m_memo->relationsDigest.isEmpty();
    // And the file keeps it for a later login, unless something was written
    // here meanwhile.
    if (m_memo && m_memo->valid)
        m_db.keepSyncMemo(m_ownerId, m_memo->relationsDigest, m_memo->localMark);
    qk::stepTrace("sync: settled");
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
    if (!fetched)
        noteCallFailure(m_outcome.catalogsReason, "queryCatalogs");
    QVector<TalentCatalogRecord> localCatalogs;
    m_db.queryTalentCatalogs(m_ownerId, localCatalogs, true);
    report(100, QString(), QStringLiteral("同步用户数据,目录简历关系同步完成!"));
    std::unordered_map<std::string, const LocalDbOpt::PendingPoolChange*> pendingCatalogs;
    for (const LocalDbOpt::PendingPoolChange& c : qAsConst(m_pending))
        if (c.kind == 'C')
            pendingCatalogs.emplace(c.id.toStdString(), &c);
    for (const TalentCatalogRecord& c : qAsConst(localCatalogs))
        m_catalogNames[c.id] = c.catalogName;
    for (const TalentCatalogRecord& c : qAsConst(serverCatalogs))
        m_platformNames[c.id] = c.catalogName;
    // Catalogues deleted here whose deletion the platform's later change
    // undid: their resumes come back with them.
    QVector<QPair<QString, QString>> revived;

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
        const TalentCatalogRecord& here = localCatalogs[local->second];
        // Changed here since the platform's copy of `base`, and there too.
        const auto pending = pendingCatalogs.find(server.id);
        const LocalDbOpt::PendingPoolChange* changedHere = pending == pendingCatalogs.end() ? nullptr : pending->second;
        const bool platformToo = changedHere && !changedHere->base.isEmpty()
                                 && qk::toQString(server.lastModifyTime) != changedHere->base;
        if (sameCatalog(server, here)) {
            // Saving it would write the row it has.
        } else if (serverWins(server.lastModifyTime, here.lastModifyTime)) {
            saveLocally.append(server);
            const int lines = m_outcome.conflicts.size();
            if (platformToo)
                noteCatalogConflict(*changedHere, here, server, false);
            if (platformToo && server.opFlag == 'D' && here.opFlag != 'D')
                m_deletedThere[server.id] = DeletedThere{
                    server.lastModifyTime, false, {}, {}, m_outcome.conflicts.size() > lines ? lines : -1};
            if (changedHere && changedHere->op == QLatin1String("D") && here.opFlag == 'D' && server.opFlag != 'D')
                revived.append({qk::toQString(server.id), changedHere->time});
        } else {
            sendToServer.append(here);
            const int lines = m_outcome.conflicts.size();
            if (platformToo)
                noteCatalogConflict(*changedHere, here, server, true);
            // The later change here undoes the platform's deletion: what
            // that deletion took comes back with the catalogue.
            if (server.opFlag == 'D' && here.opFlag != 'D')
                m_deletedThere[server.id] = DeletedThere{
                    server.lastModifyTime, true, {}, {}, m_outcome.conflicts.size() > lines ? lines : -1};
        }
        matched[local->second] = true;
        localById.erase(local);
    }
    if (!m_deletedThere.empty())
        noteTakenWithRevivedFathers(serverCatalogs, localCatalogs);
    for (int i = 0; i < localCatalogs.size(); ++i) {
        TalentCatalogRecord& local = localCatalogs[i];
        if (matched[i] || local.opFlag == 'D' || local.id.empty())
            continue;
        local.opFlag = 'C';
        sendToServer.append(local);
    }
    if (fetched && !lost) {
        keepOutOfLoops(serverCatalogs, localCatalogs, saveLocally, sendToServer);
        keepUnderLiveFathers(serverCatalogs, localCatalogs, saveLocally, sendToServer);
        keepSiblingNamesApart(serverCatalogs, saveLocally, sendToServer);
    }
    if (!sendToServer.isEmpty() && !(m_calls && m_calls->syncUpdateCatalogs(sendToServer))) {
        // The platform refuses a list whole: each goes again on its own,
        // and what it still refuses is given up here rather than sent at
        // every pass. A lost answer leaves everything waiting.
        QVector<TalentCatalogRecord> refused;
        if (fetched && !lost && m_calls->lastCallAnswered() && sendCatalogsOneByOne(sendToServer, refused)) {
            keepPlatformsCatalogs(refused, serverCatalogs, localCatalogs, saveLocally, sendToServer, revived);
        } else {
            lost = true;
            noteCallFailure(m_outcome.catalogsReason, "updateCatalogs");
            // What was to go up waits for the next pass, which says it.
            for (const TalentCatalogRecord& c : qAsConst(sendToServer)) {
                const auto said = m_catalogLines.find(c.id);
                if (said != m_catalogLines.end())
                    withdrawLine(said->second);
            }
        }
    }
    // What this store holds in a catalogue the platform deleted:
    // - brought back on the platform, it is as of now, so a pass cut
    //   before the relations sends it up instead of taking the platform's
    //   older deletion;
    // - deleted here by this pass, it is what that deletion took out of it
    //   as this store held it (saving the deletion takes it here too).
    if (!m_deletedThere.empty()) {
        QVector<TalentCatalogPoolRecord> held, restamped;
        m_db.queryPoolResumeList(m_ownerId, held, false);
        for (TalentCatalogPoolRecord r : qAsConst(held)) {
            const auto there = m_deletedThere.find(r.tcId);
            if (there == m_deletedThere.end())
                continue;
            if (!there->second.revived) {
                there->second.heldHere.insert(r.id);
            } else if (!lost) {
                r.lastModifyTime = r.createTime = passTime();
                restamped << r;
            }
        }
        if (!restamped.isEmpty() && m_db.savePoolResumes(restamped))
            m_outcome.relationsWritten += restamped.size();
    }
    bool savedHere = true;
    if (!saveLocally.isEmpty()) {
        // A catalogue brought back comes with the resumes its deletion here
        // took, or neither is written: alone, it would send their deletion.
        const bool saved = m_db.writeTogether([&] {
            if (!m_db.saveTalentCatalogs(saveLocally))
                return false;
            for (const auto& [id, time] : qAsConst(revived))
                if (!m_db.restoreCatalogPoolResumesDeletedAt(id, time))
                    return false;
            return true;
        });
        if (saved) {
            m_outcome.catalogsWritten += saveLocally.size();
        } else {
            savedHere = false;
            lost = true;
            if (m_outcome.catalogsReason.isEmpty())
                m_outcome.catalogsReason = QStringLiteral("本地数据库写入失败");
            m_outcome.details << QStringLiteral("saveTalentCatalogs failed");
        }
    }
    // The platform's order, the ones it takes now after its own: every
    // client and every session lists siblings alike.
    if (fetched) {
        QStringList order;
        for (const TalentCatalogRecord& c : qAsConst(serverCatalogs))
            order << qk::toQString(c.id);
        for (const TalentCatalogRecord& c : qAsConst(sendToServer))
            if (c.opFlag == 'C')
                order << qk::toQString(c.id);
        m_db.keepCatalogOrder(order);
    }
    m_outcome.catalogsLost = lost;
    // The catalogues as the run leaves them, for the relations' phase.
    m_catalogsKnown = fetched && !lost;
    QVector<TalentCatalogRecord> after;
    m_db.queryTalentCatalogs(m_ownerId, after, true);
    for (const TalentCatalogRecord& c : qAsConst(after)) {
        (c.delFlag == "1" ? m_deadCatalogs : m_liveCatalogs).insert(c.id);
        m_catalogNames[c.id] = c.catalogName;
    }
    for (const TalentCatalogRecord& c : qAsConst(serverCatalogs)) {
        if (!m_liveCatalogs.count(c.id) && !m_deadCatalogs.count(c.id) && c.opFlag == 'D')
            m_deadCatalogs.insert(c.id);
        if (m_rootCatalog.empty() && c.fatherCatalogId.empty() && m_liveCatalogs.count(c.id))
            m_rootCatalog = c.id;
    }
    for (const TalentCatalogRecord& c : qAsConst(after))
        if (m_rootCatalog.empty() && c.fatherCatalogId.empty() && c.delFlag != "1")
            m_rootCatalog = c.id;
    if (m_catalogsKnown && !revived.isEmpty())
        noteDeletedWithRevivedFathers(revived, serverCatalogs, localCatalogs);
    // Only a catalogue phase that went through brings back what a deletion
    // on the platform took. A deletion this store took from the platform
    // all the same is named with what it took now: the next pass finds
    // nothing left to say.
    if (!m_catalogsKnown)
        for (auto at = m_deletedThere.begin(); at != m_deletedThere.end();)
            at = at->second.revived || !fetched || !savedHere ? m_deletedThere.erase(at) : std::next(at);
    // A deletion made here that this pass did not settle keeps what it
    // took out of the comparison, on both sides, for the next pass.
    if (!m_catalogsKnown)
        for (const LocalDbOpt::PendingPoolChange& c : qAsConst(m_pending))
            if (c.kind == 'C' && c.op == QLatin1String("D")) {
                m_unsettledDeletions.insert(qk::toStdString(c.id));
                m_unsettledDeletionTimes.insert(qk::toStdString(c.time));
            }
    // A deletion made here that stands takes what stood in the catalogue.
    if (m_catalogsKnown)
        for (const LocalDbOpt::PendingPoolChange& c : qAsConst(m_pending))
            if (c.kind == 'C' && c.op == QLatin1String("D") && m_deadCatalogs.count(qk::toStdString(c.id)))
                m_deletedHere.emplace(qk::toStdString(c.id), qk::toStdString(c.time));
    // And what it took out of the pool here, unless changed here since.
    for (const auto& [catalog, time] : m_deletedHere) {
        QStringList taken;
        m_db.queryResumesTakenByCatalogDeletion(m_ownerId, qk::toQString(catalog), qk::toQString(time), taken);
        for (const QString& resId : qAsConst(taken))
            if (!m_pendingResumes.count(qk::toStdString(resId)))
                m_takenHere.emplace(qk::toStdString(resId), TakenHere{catalog, time, {}});
    }
    report(100, QString(), lost ? QStringLiteral("目录数据同步失败!") : QStringLiteral("目录数据同步完成!"));
}

bool TalentPoolSync::sendCatalogsOneByOne(const QVector<TalentCatalogRecord>& send,
                                          QVector<TalentCatalogRecord>& refused)
{
    // Again while any goes through: a father may have to go before its
    // child, a child's deletion before its father's.
    QVector<TalentCatalogRecord> left = send;
    for (bool moved = true; moved && !left.isEmpty();) {
        moved = false;
        QVector<TalentCatalogRecord> again;
        for (const TalentCatalogRecord& c : qAsConst(left)) {
            if (m_calls->syncUpdateCatalogs({c})) {
                moved = true;
            } else if (m_calls->lastCallAnswered()) {
                again << c;
            } else {
                return false;
            }
        }
        left.swap(again);
    }
    refused = left;
    return true;
}

void TalentPoolSync::keepPlatformsCatalogs(const QVector<TalentCatalogRecord>& refused,
                                           const QVector<TalentCatalogRecord>& server,
                                           const QVector<TalentCatalogRecord>& local,
                                           QVector<TalentCatalogRecord>& saveLocally,
                                           QVector<TalentCatalogRecord>& sendToServer,
                                           QVector<QPair<QString, QString>>& revived)
{
    const CatalogIndex there = catalogsById(server), here = catalogsById(local);
    std::unordered_set<std::string> ids;
    for (const TalentCatalogRecord& c : refused) {
        ids.insert(c.id);
        const auto onPlatform = there.find(c.id);
        const auto mine = here.find(c.id);
        // The platform's copy, or none: one it does not hold goes here.
        TalentCatalogRecord kept;
        if (onPlatform != there.end()) {
            kept = *onPlatform->second;
        } else {
            kept = mine != here.end() ? *mine->second : c;
            kept.opFlag = 'D';
            kept.delFlag = "1";
            kept.lastModifyTime = passTime();
        }
        const auto same = std::find_if(saveLocally.begin(), saveLocally.end(),
                                       [&](const TalentCatalogRecord& r) { return r.id == c.id; });
        if (same != saveLocally.end())
            *same = kept;
        else
            saveLocally.append(kept);
        // Brought back here, it is not: what its deletion took stays taken.
        const auto deleted = m_deletedThere.find(c.id);
        if (deleted != m_deletedThere.end())
            deleted->second.revived = false;
        const auto pending = std::find_if(
            m_pending.begin(), m_pending.end(),
            [&](const LocalDbOpt::PendingPoolChange& p) { return p.kind == 'C' && p.id == qk::toQString(c.id); });
        const bool changedHere = pending != m_pending.end();
        // The recruiter's own name, not one the pass gave it to keep
        // siblings apart.
        const QString wanted = plainText(qk::toQString(mine != here.end() ? mine->second->catalogName : c.catalogName));
        // Named as the platform has it, else as it was before the change here.
        const QString before = onPlatform != there.end() ? plainText(qk::toQString(kept.catalogName))
                               : changedHere && !pending->baseName.isEmpty() ? plainText(pending->baseName)
                                                                             : wanted;
        QString hereDid;
        if (c.opFlag == 'D')
            hereDid = QStringLiteral("删除了它");
        else if (changedHere && pending->base.isEmpty())
            hereDid = QStringLiteral("新建了它");
        else if (wanted != before)
            hereDid = QStringLiteral("改名为「%1」").arg(wanted);
        else
            hereDid = QStringLiteral("移动了它");
        const QString now = onPlatform == there.end() ? QStringLiteral("平台上没有这个目录,此处也不再保留它")
                            : kept.opFlag == 'D' ? QStringLiteral("目录已删除")
                                                 : QStringLiteral("现名「%1」").arg(before);
        const QString line =
            QStringLiteral("目录「%1」:此处%2,平台拒绝了这项改动;保留了平台上的状态,%3。").arg(before, hereDid, now);
        // Said instead of a line that told the change here as kept.
        const auto said = m_catalogLines.find(c.id);
        if (said != m_catalogLines.end() && said->second < m_outcome.conflicts.size())
            m_outcome.conflicts[said->second] = line;
        else
            m_outcome.conflicts << line;
        // Nor did the pass move or rename it after all.
        const auto [from, to] = m_treeLines.equal_range(c.id);
        for (auto at = from; at != to; ++at)
            withdrawLine(at->second);
        // A deletion refused: the catalogue stays with what it took here.
        if (changedHere && c.opFlag == 'D' && kept.opFlag != 'D'
            && std::none_of(revived.begin(), revived.end(),
                            [&](const QPair<QString, QString>& r) { return r.first == pending->id; }))
            revived.append({pending->id, pending->time});
        // Settled with the other changes of the pass, but not taken.
        if (changedHere)
            ++m_refused;
    }
    sendToServer.erase(std::remove_if(sendToServer.begin(), sendToServer.end(),
                                      [&](const TalentCatalogRecord& r) { return ids.count(r.id) > 0; }),
                       sendToServer.end());
}

void TalentPoolSync::noteDeletedWithRevivedFathers(const QVector<QPair<QString, QString>>& revived,
                                                   const QVector<TalentCatalogRecord>& server,
                                                   const QVector<TalentCatalogRecord>& local)
{
    const CatalogIndex there = catalogsById(server), here = catalogsById(local);
    std::unordered_map<std::string, std::string> back;
    for (const auto& [id, time] : revived)
        back.emplace(qk::toStdString(id), qk::toStdString(time));
    // A catalogue deleted here with a father that came back, unchanged on
    // the platform since, stays deleted as deleted here: said with the
    // resumes it held.
    QVector<TalentCatalogPoolRecord> held;
    bool read = false;
    for (const LocalDbOpt::PendingPoolChange& c : qAsConst(m_pending)) {
        const std::string id = qk::toStdString(c.id), time = qk::toStdString(c.time);
        if (c.kind != 'C' || c.op != QLatin1String("D") || back.count(id) || !m_deadCatalogs.count(id))
            continue;
        const auto onPlatform = there.find(id);
        const auto mine = here.find(id);
        if (mine == here.end() || onPlatform == there.end() || onPlatform->second->opFlag == 'D'
            || qk::toQString(onPlatform->second->lastModifyTime) != c.base)
            continue;
        const TalentCatalogRecord* father = nullptr;
        std::unordered_set<std::string> walked{id};
        for (auto up = here.find(mine->second->fatherCatalogId); up != here.end() && walked.insert(up->first).second;
             up = here.find(up->second->fatherCatalogId)) {
            const auto came = back.find(up->first);
            if (came != back.end() && came->second == time) {
                father = up->second;
                break;
            }
        }
        if (!father)
            continue;
        if (!read) {
            read = true;
            m_db.queryPoolResumeList(m_ownerId, held, true);
        }
        std::set<std::string> resumes;
        for (const TalentCatalogPoolRecord& r : qAsConst(held))
            if (r.tcId == id && r.opFlag == 'D' && r.lastModifyTime == time)
                resumes.insert(r.resId);
        QStringList names;
        for (const std::string& r : resumes)
            names << QStringLiteral("「%1」").arg(resumeName(r));
        const QString then = plainText(qk::toQString(father->catalogName)), now = catalogName(father->id);
        m_outcome.conflicts << QStringLiteral("目录「%1」:此处随上级目录「%2」一起删除了它,平台上没有改动它;"
                                              "上级目录留了下来%3,它仍已删除%4。")
                                   .arg(plainText(qk::toQString(mine->second->catalogName)), then,
                                        then == now ? QString() : QStringLiteral("(现名「%1」)").arg(now),
                                        names.isEmpty() ? QString()
                                                        : QStringLiteral(",随它删除的%1份简历:%2")
                                                              .arg(names.size())
                                                              .arg(names.join(QStringLiteral("、"))));
    }
}

void TalentPoolSync::noteTakenWithRevivedFathers(const QVector<TalentCatalogRecord>& server,
                                                 const QVector<TalentCatalogRecord>& local)
{
    const CatalogIndex there = catalogsById(server), here = catalogsById(local);
    // A catalogue unchanged here that the platform deleted with a father
    // the later change here brings back stays deleted, as the platform
    // left it; only its line tells the recruiter what it took.
    for (const TalentCatalogRecord& c : server) {
        if (c.opFlag != 'D' || c.id.empty() || m_deletedThere.count(c.id))
            continue;
        const auto mine = here.find(c.id);
        if (mine == here.end() || mine->second->opFlag == 'D')
            continue;
        const TalentCatalogRecord* revived = nullptr;
        std::unordered_set<std::string> walked{c.id};
        for (auto up = there.find(c.fatherCatalogId); up != there.end() && walked.insert(up->first).second;
             up = there.find(up->second->fatherCatalogId)) {
            const auto father = m_deletedThere.find(up->first);
            if (father != m_deletedThere.end() && father->second.revived && father->second.time == c.lastModifyTime) {
                const auto kept = here.find(up->first);
                revived = kept == here.end() ? up->second : kept->second;
                break;
            }
        }
        if (!revived)
            continue;
        m_deletedThere[c.id] = DeletedThere{c.lastModifyTime, false, {}, {}, int(m_outcome.conflicts.size())};
        const QString now = plainText(qk::toQString(revived->catalogName));
        const auto before = there.find(revived->id);
        const QString then = before == there.end() ? now : plainText(qk::toQString(before->second->catalogName));
        m_outcome.conflicts << QStringLiteral("目录「%1」:平台上随上级目录「%2」一起删除了它,此处没有改动它;"
                                              "上级目录保留了此处较晚的改动%3,它仍已删除。")
                                   .arg(plainText(qk::toQString(mine->second->catalogName)), then,
                                        then == now ? QString() : QStringLiteral("(现名「%1」)").arg(now));
    }
}

void TalentPoolSync::keepOutOfLoops(const QVector<TalentCatalogRecord>& server,
                                    const QVector<TalentCatalogRecord>& local,
                                    QVector<TalentCatalogRecord>& saveLocally,
                                    QVector<TalentCatalogRecord>& sendToServer)
{
    // The tree as the pass leaves it, and each side's own copy.
    CatalogTree tree = catalogTree(server, local, saveLocally);
    const CatalogIndex there = catalogsById(server), here = catalogsById(local);
    const auto live = [&](const std::string& id) { return liveIn(tree, id); };
    const std::string top = topCatalog(server, tree);
    if (top.empty())
        return;
    // The loop a catalogue's fathers run into, or none.
    const auto loopAbove = [&](const std::string& from) {
        std::vector<std::string> path;
        std::unordered_map<std::string, size_t> at;
        for (std::string id = from; live(id); id = tree[id].fatherCatalogId) {
            const auto seen = at.find(id);
            if (seen != at.end())
                return std::vector<std::string>(path.begin() + long(seen->second), path.end());
            at.emplace(id, path.size());
            path.push_back(id);
        }
        return std::vector<std::string>();
    };
    std::set<std::string> placed;
    for (const auto& entry : std::map<std::string, TalentCatalogRecord>(tree)) {
        for (std::vector<std::string> loop = loopAbove(entry.first); !loop.empty(); loop = loopAbove(entry.first)) {
            // The earlier of the moves that closed it gives way, to where
            // the other side has it; one already put back, or a loop both
            // sides hold, goes under the top catalogue.
            std::string yielding, back;
            bool platformMove = false, moveMet = false;
            for (const std::string& id : loop) {
                const TalentCatalogRecord& c = tree[id];
                const auto p = there.find(id);
                const auto h = here.find(id);
                if (placed.count(id) || p == there.end() || h == here.end()
                    || p->second->fatherCatalogId == h->second->fatherCatalogId)
                    continue;
                if (!yielding.empty() && !serverWins(tree[yielding].lastModifyTime, c.lastModifyTime))
                    continue;
                yielding = id;
                moveMet = true;
                platformMove = c.fatherCatalogId == p->second->fatherCatalogId;
                back = platformMove ? h->second->fatherCatalogId : p->second->fatherCatalogId;
            }
            if (yielding.empty()) {
                moveMet = false;
                yielding = loop.front();
                for (const std::string& id : loop)
                    if (!placed.count(id) && (placed.count(yielding) || id < yielding))
                        yielding = id;
                back = top;
            }
            if (placed.count(yielding) || !live(back)) {
                moveMet = false;
                back = top;
            }
            placed.insert(yielding);
            TalentCatalogRecord& c = tree[yielding];
            const auto nameOf = [&](const std::string& id) {
                const auto at = tree.find(id);
                return at == tree.end() ? QString() : plainText(qk::toQString(at->second.catalogName));
            };
            const QString into = nameOf(c.fatherCatalogId);
            c.fatherCatalogId = back;
            c.lastModifyTime = passTime();
            c.lastModifyBy = c.hrId;
            if (c.opFlag != 'C')
                c.opFlag = 'U';
            bool sent = false;
            for (TalentCatalogRecord& r : sendToServer)
                if (r.id == c.id) {
                    const char flag = r.opFlag;
                    r = c;
                    r.opFlag = flag == 'C' ? 'C' : c.opFlag;
                    sent = true;
                }
            if (!sent)
                sendToServer.append(c);
            TalentCatalogRecord saved = c;
            saved.opFlag = 'U';
            bool kept = false;
            for (TalentCatalogRecord& r : saveLocally)
                if (r.id == c.id)
                    r = saved, kept = true;
            if (!kept)
                saveLocally.append(saved);
            const QString name = nameOf(yielding), stays = nameOf(back);
            m_treeLines.emplace(yielding, m_outcome.conflicts.size());
            m_outcome.conflicts << (moveMet ? QStringLiteral("目录「%1」:%2移到了「%3」下,而「%3」较晚移到了它的下面;"
                                                             "保留了较晚的改动,目录留在「%4」下。")
                                                  .arg(name,
                                                       platformMove ? QStringLiteral("平台上") : QStringLiteral("此处"),
                                                       into, stays)
                                            : QStringLiteral("目录「%1」:它在「%2」下,而「%2」又在它的下面;"
                                                             "目录留在「%3」下。")
                                                  .arg(name, into, stays));
        }
    }
}

void TalentPoolSync::keepUnderLiveFathers(const QVector<TalentCatalogRecord>& server,
                                          const QVector<TalentCatalogRecord>& local,
                                          QVector<TalentCatalogRecord>& saveLocally,
                                          QVector<TalentCatalogRecord>& sendToServer)
{
    // The tree as the pass leaves it: the platform's catalogues, the local
    // ones over them, then what each side won.
    CatalogTree tree = catalogTree(server, local, saveLocally);
    const auto live = [&](const std::string& id) { return liveIn(tree, id); };
    const std::string top = topCatalog(server, tree);
    if (top.empty())
        return;
    const auto replace = [](QVector<TalentCatalogRecord>& list, const TalentCatalogRecord& c) {
        for (TalentCatalogRecord& r : list)
            if (r.id == c.id) {
                const char flag = r.opFlag;
                r = c;
                r.opFlag = flag == 'C' ? 'C' : c.opFlag;
                return;
            }
        list.append(c);
    };
    // A catalogue lives only under a live father: one whose father is gone
    // (deleted by one side while the other changed or made it) stays, with
    // what it holds, under the top catalogue, and the pass says so.
    for (auto& [id, c] : tree) {
        if (c.opFlag == 'D' || c.fatherCatalogId.empty() || live(c.fatherCatalogId))
            continue;
        const auto father = tree.find(c.fatherCatalogId);
        const QString fatherName = father == tree.end() || father->second.catalogName.empty()
                                       ? QStringLiteral("(未知目录)")
                                       : plainText(qk::toQString(father->second.catalogName));
        c.fatherCatalogId = top;
        c.lastModifyTime = passTime();
        c.lastModifyBy = c.hrId;
        if (c.opFlag != 'C')
            c.opFlag = 'U';
        replace(sendToServer, c);
        TalentCatalogRecord saved = c;
        saved.opFlag = 'U';
        replace(saveLocally, saved);
        m_treeLines.emplace(id, m_outcome.conflicts.size());
        m_outcome.conflicts << QStringLiteral("目录「%1」:上级目录「%2」已删除;目录留在「%3」下。")
                                   .arg(plainText(qk::toQString(c.catalogName)), fatherName,
                                        plainText(qk::toQString(tree[top].catalogName)));
    }
}

void TalentPoolSync::keepSiblingNamesApart(const QVector<TalentCatalogRecord>& server,
                                           QVector<TalentCatalogRecord>& saveLocally,
                                           QVector<TalentCatalogRecord>& sendToServer)
{
    // The tree as the pass leaves it, in the platform's order (what goes up
    // new after it), and what of it this side changed.
    std::map<std::string, const TalentCatalogRecord*> platform;
    for (const TalentCatalogRecord& c : server)
        if (!c.id.empty())
            platform[c.id] = &c;
    std::map<std::string, TalentCatalogRecord> tree;
    std::vector<std::string> order;
    const auto put = [&](const TalentCatalogRecord& c) {
        if (!tree.count(c.id))
            order.push_back(c.id);
        tree[c.id] = c;
    };
    for (const TalentCatalogRecord& c : server)
        if (!c.id.empty())
            put(c);
    for (const TalentCatalogRecord& c : qAsConst(saveLocally))
        put(c);
    std::set<std::string> changedHere;
    for (const TalentCatalogRecord& c : qAsConst(sendToServer)) {
        put(c);
        const auto there = platform.find(c.id);
        if (c.opFlag == 'C' || there == platform.end() || there->second->catalogName != c.catalogName
            || there->second->fatherCatalogId != c.fatherCatalogId)
            changedHere.insert(c.id);
    }
    // Live siblings by father and by name as shown.
    std::map<std::string, std::map<QString, std::vector<std::string>>> siblings;
    for (const std::string& id : order) {
        const TalentCatalogRecord& c = tree[id];
        if (c.opFlag != 'D')
            siblings[c.fatherCatalogId][plainText(qk::toQString(c.catalogName))].push_back(id);
    }
    for (auto& [father, byName] : siblings) {
        for (auto& [name, ids] : byName) {
            if (ids.size() < 2)
                continue;
            // The platform's keeps its name; of those changed here, the first
            // does when no other is the platform's.
            const bool platformOne = std::any_of(ids.begin(), ids.end(),
                                                 [&](const std::string& id) { return !changedHere.count(id); });
            bool first = !platformOne;
            for (const std::string& id : ids) {
                if (!changedHere.count(id) || std::exchange(first, false))
                    continue;
                TalentCatalogRecord& c = tree[id];
                const QString stored = qk::toQString(c.catalogName);
                QString renamed;
                for (int n = 2; renamed.isEmpty() || byName.count(renamed); ++n) {
                    const QString suffix = QStringLiteral("(%1)").arg(n);
                    renamed = name.left(kMaxCatalogName - suffix.size()) + suffix;
                }
                byName[renamed].push_back(id);
                c.catalogName = qk::toStdString(plainText(stored) == stored ? renamed : pageSafeText(renamed));
                c.lastModifyTime = passTime();
                c.lastModifyBy = c.hrId;
                for (TalentCatalogRecord& r : sendToServer)
                    if (r.id == id) {
                        const char flag = r.opFlag;
                        r = c;
                        r.opFlag = flag;
                    }
                TalentCatalogRecord saved = c;
                saved.opFlag = 'U';
                bool replaced = false;
                for (TalentCatalogRecord& r : saveLocally)
                    if (r.id == id)
                        r = saved, replaced = true;
                if (!replaced)
                    saveLocally.append(saved);
                const auto above = tree.find(father);
                m_treeLines.emplace(id, m_outcome.conflicts.size());
                m_outcome.conflicts << QStringLiteral(
                                           "目录「%1」:此处和平台上在「%2」下各有一个同名目录;此处的改名为「%3」。")
                                           .arg(name,
                                                above == tree.end()
                                                    ? QStringLiteral("(未知目录)")
                                                    : plainText(qk::toQString(above->second.catalogName)),
                                                renamed);
            }
        }
    }
}

bool TalentPoolSync::syncRelations(CollectDates& collectDates)
{
    report(100, QString(), QStringLiteral("正在获取服务端简历数据..."));
    // What the recruiter wrote here since the last run; given back unless
    // this run compares it with the platform's copy. The tag of the list
    // the last complete run compared comes from the file when nothing was
    // written to the pool since (another login, another run of the
    // program), else from this program's last run, whose journal then
    // names what was written. A file opened since, without it, proves
    // nothing.
    quint64 mark = 0;
    QByteArray stored;
    LocalDbOpt::PoolWrites written;
    const bool kept = m_db.takeSyncMemo(m_ownerId, &stored, &mark, &written);
    if (kept)
        written.opened = false;
    else if (written.opened)
        written.all = true;
    const bool remembered = m_memo && m_memo->valid && m_memo->ownerId == m_ownerId;
    const bool held = m_memo && m_calls && (kept || remembered);
    const QByteArray known = !held ? QByteArray() : kept ? stored : m_memo->relationsDigest;
    if (m_memo)
        *m_memo = Memo();
    // The run's own writes are no news for the next run.
    const std::shared_ptr<void> ownWrites = m_db.writeAsSynchronisation();

    // The local relations, ordered by id, read when a whole list comes;
    // those the list names are marked. A list of changes looks up the
    // relations it names instead.
    std::vector<PoolEntryState> local;
    std::vector<char> named;
    bool localRead = false;
    const auto findLocal = [&](const std::string& id) -> long {
        auto at = std::lower_bound(local.begin(), local.end(), id,
                                   [](const PoolEntryState& e, const std::string& key) { return e.id < key; });
        return at != local.end() && at->id == id ? long(at - local.begin()) : -1;
    };
    const auto localState = [&](const std::string& id, PoolEntryState& state) {
        QVector<TalentCatalogPoolRecord> rows;
        m_db.queryPoolEntries({QString::fromStdString(id)}, rows);
        for (const TalentCatalogPoolRecord& row : qAsConst(rows)) {
            if (QString::fromStdString(row.lastModifyBy) != m_ownerId)
                continue;
            state.createTime = row.lastModifyTime;
            state.deleted = row.delFlag == "1";
            LocalDbOpt::poolEntryDigest(row, state.digest);
            return true;
        }
        return false;
    };

    bool lost = false;
    bool keyless = false;
    QString saveFailure;
    QVector<TalentCatalogPoolRecord> toSave;
    QVector<QString> toSend;
    // The platform's copy of each, kept should it refuse the local one.
    std::unordered_map<std::string, TalentCatalogPoolRecord> sentOver;
    std::unordered_set<std::string> seen;
    // What a list of changes named.
    std::unordered_set<std::string> changedIds, changedResumes;
    int received = 0;
    // Whether the list being read is one of changes.
    bool changes = false;
    const auto flush = [&] {
        if (toSave.isEmpty())
            return;
        if (m_db.savePoolResumes(toSave))
            m_outcome.relationsWritten += toSave.size();
        else
            lost = true, saveFailure = QStringLiteral("savePoolResumes failed");
        toSave.clear();
    };
    const auto take = [&](TalentCatalogPoolRecord& server) {
        if (server.id.empty() || server.resId.empty()) {
            // Refused; and a list with such a record is no proof of what
            // the server no longer holds.
            keyless = true;
            return;
        }
        // A long list is under way (an intermediate percentage) only while
        // it brings something to write: a list that changes nothing is no
        // synchronisation to watch.
        if (++received % relationReportEvery == 0)
            report(m_outcome.relationsWritten > 0 || !toSave.isEmpty() ? 1 : 0, QString(),
                   QStringLiteral("正在获取服务端简历数据,已收到%1条...").arg(received));
        CollectDate& date = collectDates[server.resId];
        if (date.relationId.empty() || date.relationId <= server.id)
            date = {server.id, server.createTime.substr(0, 10)};

        // The local side of the relation: its row now when the list names
        // it twice (the later one is compared with what the first left).
        PoolEntryState state;
        bool here = false;
        if (changes) {
            changedIds.insert(server.id);
            changedResumes.insert(server.resId);
            flush();
            here = localState(server.id, state);
        } else if (!seen.insert(server.id).second) {
            flush();
            here = localState(server.id, state);
        } else {
            if (!localRead) {
                localRead = true;
                m_db.queryPoolEntryStates(m_ownerId, local);
                named.assign(local.size(), 0);
            }
            const long at = findLocal(server.id);
            if (at >= 0) {
                here = true;
                named[size_t(at)] = 1;
                state = local[size_t(at)];
            }
        }
        // A resume moved or deleted here is settled on its own, with all of
        // its relations; so is a relation into a catalogue deleted by now.
        if (!m_pendingResumes.empty() && m_pendingResumes.count(server.resId)) {
            m_pendingServer[server.resId].push_back(server);
            return;
        }
        if (!m_unsettledDeletions.empty()
            && (m_unsettledDeletions.count(server.tcId)
                || (here && state.deleted && m_unsettledDeletionTimes.count(state.createTime))))
            return;
        if (!m_deletedThere.empty() && server.opFlag == 'D') {
            // Taken out by the catalogue's deletion (stamped with its time).
            const auto there = m_deletedThere.find(server.tcId);
            if (there != m_deletedThere.end() && server.lastModifyTime == there->second.time
                && (there->second.revived || there->second.heldHere.count(server.id))) {
                there->second.took.push_back(server);
                if (there->second.revived)
                    return;
            }
        }
        if (!m_takenHere.empty()) {
            const auto taken = m_takenHere.find(server.resId);
            if (taken != m_takenHere.end())
                taken->second.server.push_back(server);
        }
        if (m_catalogsKnown && server.opFlag != 'D' && m_deadCatalogs.count(server.tcId)) {
            const auto deleted = m_deletedHere.find(server.tcId);
            // The entry this store held in the catalogue, taken by its
            // deletion: it stood there, whatever touched it since.
            bool takenWithIt = false;
            if (deleted != m_deletedHere.end() && here && state.deleted && state.createTime == deleted->second) {
                QVector<TalentCatalogPoolRecord> rows;
                m_db.queryPoolEntries({QString::fromStdString(server.id)}, rows);
                takenWithIt = std::any_of(rows.begin(), rows.end(),
                                          [&](const TalentCatalogPoolRecord& r) { return r.tcId == server.tcId; });
            }
            if (deleted != m_deletedHere.end() && stoodAtDeletion(server, deleted->second, here, takenWithIt)) {
                if (!here)
                    m_takenUnseen[server.tcId].insert(server.resId);
                m_takenByDeletion.push_back(server);
            } else
                m_strays.push_back(server);
            return;
        }
        if (!here) {
            if (server.opFlag != 'D')
                toSave.append(server);
        } else {
            quint64 digest[2];
            LocalDbOpt::poolEntryDigest(server, digest);
            if (digest[0] == state.digest[0] && digest[1] == state.digest[1]) {
                // The row holds this relation already.
            } else if (serverWins(server.lastModifyTime, state.createTime)) {
                // The platform touches a resume's relations when the resume
                // changes there: the copy held here is fetched again.
                if (server.opFlag != 'D')
                    m_changedResumes.insert(server.resId);
                toSave.append(server);
            } else {
                toSend.append(QString::fromStdString(server.id));
                sentOver[server.id] = server;
            }
        }
        if (toSave.size() >= kRelationChunk)
            flush();
    };
    // The list is received and read on a thread of its own while this one
    // compares and saves what has arrived; the reader waits while too much
    // waits for this thread. `since`: the list as the holder of `known`
    // asks for it.
    QByteArray digest;
    QString failure;
    std::string failureDetail;
    using RelationList = DataCenterCalls::RelationList;
    const auto receive = [&](bool since) {
        RelationList answer = RelationList::Failed;
        std::mutex m;
        std::condition_variable changed;
        std::vector<TalentCatalogPoolRecord> arrived;
        bool ended = false;
        bool kindKnown = false;
        digest.clear();
        std::thread reader([&] {
            const std::shared_ptr<void> keep = m_calls ? m_calls->keepConnections() : nullptr;
            std::vector<TalentCatalogPoolRecord> read;
            const auto handOver = [&] {
                std::unique_lock<std::mutex> lock(m);
                changed.wait(lock, [&] { return arrived.size() < size_t(kRelationsWaiting); });
                if (arrived.empty())
                    arrived.swap(read);
                else
                    std::move(read.begin(), read.end(), std::back_inserter(arrived));
                read.clear();
                changed.notify_all();
            };
            const auto collect = [&](TalentCatalogPoolRecord& r) {
                read.push_back(std::move(r));
                if (read.size() >= size_t(kRelationHandOver))
                    handOver();
            };
            const auto kind = [&](RelationList k) {
                std::lock_guard<std::mutex> lock(m);
                answer = k;
                kindKnown = true;
                changed.notify_all();
            };
            RelationList got = RelationList::Failed;
            if (m_calls && since)
                got = m_calls->syncStreamResumeIdsSince(m_ownerId, known, collect, &digest, kind);
            else if (m_calls)
                got = m_calls->syncStreamResumeIds(m_ownerId, collect, &digest) ? RelationList::Whole
                                                                                : RelationList::Failed;
            // The failure is this thread's to read.
            QString why;
            std::string detail;
            if (got == RelationList::Failed)
                why = lastCallFailure(&detail);
            handOver();
            std::lock_guard<std::mutex> lock(m);
            answer = got;
            kindKnown = true;
            failure = why;
            failureDetail = detail;
            ended = true;
            changed.notify_all();
        });
        std::vector<TalentCatalogPoolRecord> taking;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m);
                changed.wait(lock, [&] { return ended || !arrived.empty(); });
                if (arrived.empty())
                    break;
                taking.swap(arrived);
                // What the list is was told before its first relation.
                changes = kindKnown && answer == RelationList::Changes;
                changed.notify_all();
            }
            for (TalentCatalogPoolRecord& r : taking)
                take(r);
            taking.clear();
        }
        reader.join();
        flush();
        return answer;
    };
    // Changes waiting here are compared with every relation of theirs.
    const bool pendingHere = !m_pending.isEmpty();
    RelationList answer = receive(held && !pendingHere);
    // Changes the list does not name, or a list the platform still holds
    // as it was, say nothing of what was written here: the whole list
    // is compared.
    const auto named_ = [](const std::unordered_set<std::string>& names, const std::set<std::string>& ids) {
        return std::all_of(ids.begin(), ids.end(), [&](const std::string& id) { return names.count(id) > 0; });
    };
    const bool accounted = !pendingHere && !written.all && (written.empty() || answer == RelationList::Changes)
                           && named_(changedIds, written.entryIds) && named_(changedResumes, written.resIds);
    if (answer == RelationList::Unchanged && accounted) {
        report(100, QString(), QStringLiteral("正在匹配本地简历数据..."));
        report(100, QString(), QStringLiteral("开始同步简历数据..."));
        m_outcome.unchanged = true;
        if (m_memo) {
            m_memo->ownerId = m_ownerId;
            m_memo->relationsDigest = known;
            m_memo->localMark = mark;
        }
        return false;
    }
    if ((answer == RelationList::Unchanged || answer == RelationList::Changes) && !accounted) {
        changes = false;
        answer = receive(false);
    }
    bool fetched = answer != RelationList::Failed;
    if (!fetched) {
        lost = true;
        noteFailure(m_outcome.relationsReason, "queryResumeIds", failure, failureDetail);
    }
    if (keyless) {
        lost = true;
        fetched = false;
        if (m_outcome.relationsReason.isEmpty())
            m_outcome.relationsReason = QStringLiteral("服务器发来的数据不完整");
    }
    report(100, QString(), QStringLiteral("正在匹配本地简历数据..."));

    // Relations the server no longer knows are gone there; only trust that
    // when the server's whole list actually arrived.
    m_outcome.wholeList = fetched && answer == RelationList::Whole;
    if (fetched && answer == RelationList::Whole) {
        if (!localRead) {
            m_db.queryPoolEntryStates(m_ownerId, local);
            named.assign(local.size(), 0);
        }
        QVector<QString> gone;
        for (size_t i = 0; i < local.size(); ++i)
            if (!named[i] && !local[i].deleted && !local[i].id.empty())
                gone << QString::fromStdString(local[i].id);
        if (!gone.isEmpty()) {
            if (m_db.markPoolEntriesDeleted(gone))
                m_outcome.relationsWritten += gone.size();
            else
                lost = true, saveFailure = QStringLiteral("markPoolEntriesDeleted failed");
        }
    }
    // The local relations are not needed any more.
    std::vector<PoolEntryState>().swap(local);
    std::vector<char>().swap(named);
    // Only a whole list (the pending ones) or a list of what changed (the
    // strays) shows how each stands on the platform.
    if (fetched && answer == RelationList::Whole && !settlePendingResumes())
        lost = true;
    if (fetched && !settleTakenByDeletion())
        lost = true;
    if (fetched && answer == RelationList::Whole && !settleTakenHere())
        lost = true;
    if (fetched && !settleStrays())
        lost = true;
    if (fetched && !settleTakenThere())
        lost = true;
    if (!toSend.isEmpty()) {
        QVector<TalentCatalogPoolRecord> relationsToSend;
        m_db.queryPoolEntries(toSend, relationsToSend);
        if (!relationsToSend.isEmpty() && !(m_calls && m_calls->syncUpdateResumes(m_ownerId, relationsToSend))
            && !(m_calls && m_calls->lastCallAnswered() && keepRefusedRelations(relationsToSend, sentOver))) {
            lost = true;
            noteCallFailure(m_outcome.relationsReason, "updateResumes");
        }
    }
    if (!saveFailure.isEmpty()) {
        if (m_outcome.relationsReason.isEmpty())
            m_outcome.relationsReason = QStringLiteral("本地数据库写入失败");
        m_outcome.details << saveFailure;
    }
    m_outcome.relationsLost = lost;
    report(100, QString(), QStringLiteral("开始同步简历数据..."));
    if (m_memo && fetched && !lost && !digest.isEmpty()) {
        m_memo->ownerId = m_ownerId;
        m_memo->relationsDigest = digest;
        m_memo->localMark = mark;
    }
    if (!fetched || lost)
        m_db.keepPoolWrites(written);
    return true;
}

TalentPoolSync::Fetched TalentPoolSync::fetchResume(int k, const QString& id, const CollectDates& collectDates) const
{
    Fetched f;
    f.k = k;
    f.callOk = m_calls && m_calls->syncQueryResumeById(m_ownerId, QStringList{id}, f.resumes);
    if (!f.callOk)
        f.reason = lastCallFailure(&f.detail);
    for (ResumeRecord& r : f.resumes) {
        if (r.id.empty()) {
            f.callOk = false; // refused when saved
            f.reason = QStringLiteral("服务器发来的数据不完整");
            continue;
        }
        auto date = collectDates.find(r.id);
        r.collectDate = date == collectDates.end() ? std::string() : date->second.date;
    }
    return f;
}

QVector<TalentPoolSync::Fetched> TalentPoolSync::fetchResumes(int first, int count, const QVector<QString>& ids,
                                                              const CollectDates& collectDates) const
{
    QVector<Fetched> out;
    if (count == 1) {
        out.append(fetchResume(first, ids[first - 1], collectDates));
        return out;
    }
    const QStringList asked(ids.begin() + (first - 1), ids.begin() + (first - 1 + count));
    QVector<ResumeRecord> resumes;
    const bool ok = m_calls && m_calls->syncQueryResumeById(m_ownerId, asked, resumes)
                    && std::none_of(resumes.begin(), resumes.end(), [](const ResumeRecord& r) { return r.id.empty(); });
    if (!ok) {
        // Which id failed is not known: each again on its own.
        out.reserve(count);
        for (int i = 0; i < count; ++i)
            out.append(fetchResume(first + i, asked[i], collectDates));
        return out;
    }
    out.resize(count);
    std::unordered_map<std::string, int> position;
    for (int i = 0; i < count; ++i) {
        out[i].k = first + i;
        out[i].callOk = true;
        position.emplace(asked[i].toStdString(), i);
    }
    // Each resume goes with the id that asked for it (one nobody asked for
    // with the first).
    for (ResumeRecord& r : resumes) {
        const auto at = position.find(r.id);
        auto date = collectDates.find(r.id);
        r.collectDate = date == collectDates.end() ? std::string() : date->second.date;
        out[at == position.end() ? 0 : at->second].resumes.append(std::move(r));
    }
    return out;
}

void TalentPoolSync::fetchMissingResumes(const CollectDates& collectDates)
{
    QVector<QString> ids;
    m_db.queryPoolResumeIdsNotModifiedBy(m_ownerId, &ids);
    // Then those held here whose relation the platform changed, once each.
    if (!m_changedResumes.empty()) {
        std::unordered_set<std::string> missing;
        for (const QString& id : qAsConst(ids))
            missing.insert(id.toStdString());
        for (const std::string& id : m_changedResumes)
            if (!missing.count(id))
                ids << QString::fromStdString(id);
    }
    // No request goes out without an id.
    ids.erase(std::remove_if(ids.begin(), ids.end(), [](const QString& id) { return id.isEmpty(); }), ids.end());
    const int n = ids.size();
    m_outcome.resumesToFetch = n;
    report(0, n ? QStringLiteral("0/%1").arg(n) : QString(), QStringLiteral("正在同步简历数据0/%1份").arg(n));
    const float step = n ? 100.0f / float(n) : 0.0f;

    // Fetching threads take the requests in order and keep their answers
    // until this thread takes them, never more than a window ahead of it.
    const int window = kInFlight * kIdsPerRequest + 3 * kBatchRequests;
    std::mutex m;
    std::condition_variable changed;
    int next = 1;  // the next request to send
    int taken = 0; // answers this thread has taken
    std::vector<Fetched> answers(size_t(std::min(n, window)));
    std::vector<bool> ready(answers.size(), false);
    // Saved batches, freed by the fetching threads (thousands of records
    // are work the saving thread need not do).
    std::vector<QVector<Fetched>> spent;
    // Under m: the size of the next request, and whether it fits the window.
    const auto nextSize = [&] { return std::min(kIdsPerRequest, n - next + 1); };
    const auto nextFits = [&] { return next <= n && next + nextSize() - 1 <= taken + window; };
    const auto fetching = [&] {
        const std::shared_ptr<void> keep = m_calls ? m_calls->keepConnections() : nullptr;
        for (;;) {
            int k, count;
            std::vector<QVector<Fetched>> toFree;
            {
                std::unique_lock<std::mutex> lock(m);
                toFree.swap(spent);
                changed.wait(lock, [&] { return next > n || nextFits(); });
                if (next > n)
                    return;
                k = next;
                count = nextSize();
                next += count;
            }
            toFree.clear();
            qk::stepTrace("sync: request");
            QVector<Fetched> got = fetchResumes(k, count, ids, collectDates);
            qk::stepTrace("sync: answered");
            // Off the saving thread, which is the one the run waits on.
            for (Fetched& f : got) {
                f.prepared.reserve(size_t(f.resumes.size()));
                for (const ResumeRecord& r : f.resumes)
                    f.prepared.push_back(LocalDbOpt::prepareResumeRows(r));
            }
            std::lock_guard<std::mutex> lock(m);
            for (Fetched& f : got) {
                const size_t slot = size_t((f.k - 1) % window);
                answers[slot] = std::move(f);
                ready[slot] = true;
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::min((n + kIdsPerRequest - 1) / kIdsPerRequest, kInFlight); ++t)
        threads.emplace_back(fetching);

    QVector<Fetched> batch;
    QElapsedTimer batchAge;
    // The list, its counts and a search find each batch as it is saved; the
    // keyword indexes of the run's rows are made after it, a slice at a time.
    std::shared_ptr<void> deferred = m_db.deferSearchRefresh();
    std::shared_ptr<void> textLater = m_db.leaveSearchTextForLater();
    int refreshedAt = 0;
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
            // Only a fetching thread whose next request now fits has
            // anything to do.
            if (nextFits())
                changed.notify_all();
        }
        if (batch.size() >= kBatchRequests || batchAge.elapsed() >= kBatchMillis || k == n) {
            qk::stepTrace("sync: batch taken");
            saveBatch(batch, step);
            {
                std::lock_guard<std::mutex> lock(m);
                spent.push_back(std::move(batch));
            }
            batch = QVector<Fetched>();
            if (k - refreshedAt >= kRefreshResumes && k < n) {
                qk::stepTrace("sync: relations refresh");
                m_db.refreshSearch();
                refreshedAt = k;
            }
        }
    }
    for (std::thread& t : threads)
        t.join();
    qk::stepTrace("sync: last refresh");
    // The last of them before the run says it has ended.
    deferred.reset();
    textLater.reset();
    qk::stepTrace("sync: resumes done");
}

void TalentPoolSync::saveBatch(QVector<Fetched>& batch, float step)
{
    QVector<bool> saved(batch.size(), true);
    // Every resume of the batch in one call, in request order.
    QVector<const ResumeRecord*> records;
    QVector<PreparedResumeRows*> prepared;
    QVector<int> request;
    for (int i = 0; i < batch.size(); ++i) {
        const bool ready = batch[i].prepared.size() == size_t(batch[i].resumes.size());
        for (int j = 0; j < batch[i].resumes.size(); ++j) {
            const ResumeRecord& r = batch[i].resumes[j];
            if (!r.id.empty()) {
                records << &r;
                prepared << (ready ? &batch[i].prepared[size_t(j)] : nullptr);
                request << i;
            }
        }
    }
    const QVector<bool> written = m_db.saveResumeBatch(records, prepared);
    for (int j = 0; j < records.size(); ++j)
        saved[request[j]] = written[j] && saved[request[j]];
    const int n = m_outcome.resumesToFetch;
    for (int i = 0; i < batch.size(); ++i) {
        if (batch[i].callOk && saved[i]) {
            ++m_outcome.resumesSaved;
        } else if (m_outcome.details.size() < 20) {
            // The first few of a failing run are enough for the log.
            const QString reason = batch[i].callOk ? QStringLiteral("本地数据库写入失败") : batch[i].reason;
            if (m_outcome.resumesReason.isEmpty())
                m_outcome.resumesReason = reason;
            m_outcome.details << QStringLiteral("queryResumeById %1: %2")
                                     .arg(batch[i].k)
                                     .arg(batch[i].detail.empty() ? reason : QString::fromStdString(batch[i].detail));
        } else if (m_outcome.resumesReason.isEmpty()) {
            m_outcome.resumesReason = batch[i].callOk ? QStringLiteral("本地数据库写入失败") : batch[i].reason;
        }
        const int done = m_outcome.resumesSaved;
        // The step is single precision, the product is not: with three
        // resumes the last request reports 99.
        const double scaled = double(step) * batch[i].k;
        report(int(scaled), QStringLiteral("%1/%2").arg(done).arg(n),
               QStringLiteral("正在同步简历数据%1/%2份").arg(done).arg(n));
    }
}

// --- changes that met changes made elsewhere ------------------------------------------

const std::string& TalentPoolSync::passTime()
{
    if (m_passTime.empty())
        m_passTime = qk::toStdString(m_clock ? m_clock() : currentDateTimeString());
    return m_passTime;
}

void TalentPoolSync::writtenByThisPass(TalentCatalogPoolRecord& r, bool live)
{
    r.opFlag = live ? 'U' : 'D';
    r.delFlag = live ? "0" : "1";
    r.lastModifyBy = qk::toStdString(m_ownerId);
    r.lastModifyTime = r.createTime = passTime();
    if (r.tpId.empty())
        r.tpId = r.lastModifyBy;
}

void TalentPoolSync::withdrawLine(int at)
{
    if (at >= 0 && at < m_outcome.conflicts.size())
        m_outcome.conflicts[at].clear();
}

void TalentPoolSync::addToLine(int at, const QString& opening, const QString& more)
{
    if (at < 0 || at >= m_outcome.conflicts.size() || m_outcome.conflicts[at].isEmpty()) {
        m_outcome.conflicts << opening + more;
        return;
    }
    QString& line = m_outcome.conflicts[at];
    if (line.endsWith(QStringLiteral("。")))
        line.chop(1);
    line += QStringLiteral(";") + more;
}

QString TalentPoolSync::catalogName(const std::string& id) const
{
    const auto at = m_catalogNames.find(id);
    return at == m_catalogNames.end() || at->second.empty() ? QStringLiteral("(未知目录)")
                                                            : plainText(qk::toQString(at->second));
}

QString TalentPoolSync::platformCatalogNames(const std::set<std::string>& ids) const
{
    QStringList names;
    for (const std::string& id : ids) {
        const QString now = catalogName(id);
        const auto then = m_platformNames.find(id);
        const QString there = then == m_platformNames.end() || then->second.empty()
                                  ? now
                                  : plainText(qk::toQString(then->second));
        names << (there == now ? QStringLiteral("「%1」").arg(now)
                               : QStringLiteral("「%1」(现名「%2」)").arg(there, now));
    }
    return names.join(QStringLiteral("、"));
}

QString TalentPoolSync::keptSide(bool keptHere, const std::string& hereTime, const std::string& thereTime)
{
    if (keptHere)
        return QStringLiteral("保留了此处较晚的改动");
    const QString here = qk::toQString(hereTime), there = qk::toQString(thereTime);
    if (!here.isEmpty() && !there.isEmpty() && isDateTimeNotBefore(here, there) && isDateTimeNotBefore(there, here))
        return QStringLiteral("两处改动在同一秒,保留了平台上的改动");
    return QStringLiteral("保留了平台上较晚的改动");
}

QString TalentPoolSync::catalogNames(const std::set<std::string>& ids) const
{
    QStringList names;
    for (const std::string& id : ids)
        names << QStringLiteral("「%1」").arg(catalogName(id));
    return names.join(QStringLiteral("、"));
}

namespace {
// Marks a resume a line names before the pass fetched it: named once the
// pass has ended (noncharacters, never in a name).
const QChar kResumeMark(0xFDD0), kResumeMarkEnd(0xFDD1);
} // namespace

QString TalentPoolSync::resumeName(const std::string& id) const
{
    // The store keeps it as pages show it; the lines are plain text.
    const QString name = plainText(m_db.resumePersonName(qk::toQString(id)));
    return name.isEmpty() ? kResumeMark + qk::toQString(id) + kResumeMarkEnd : name;
}

void TalentPoolSync::readPlatformResumeNames(const std::set<std::string>& ids)
{
    QStringList ask;
    for (const std::string& id : ids)
        if (!id.empty() && !m_platformResumeNames.count(id) && !m_unreadResumeNames.count(id)
            && m_db.resumePersonName(qk::toQString(id)).isEmpty())
            ask << qk::toQString(id);
    for (int at = 0; at < ask.size(); at += kIdsPerRequest) {
        const QStringList part = ask.mid(at, kIdsPerRequest);
        QVector<ResumeRecord> got;
        if (!m_calls || !m_calls->syncQueryResumeById(m_ownerId, part, got)) {
            for (const QString& id : part)
                m_unreadResumeNames.insert(id.toStdString());
            continue;
        }
        // One the answer leaves out is no longer in the pool there.
        for (const QString& id : part)
            m_platformResumeNames[id.toStdString()];
        for (const ResumeRecord& r : qAsConst(got)) {
            const auto known = m_platformResumeNames.find(r.id);
            if (known == m_platformResumeNames.end())
                continue;
            const std::string& name = r.jobSeekerVo.name.empty() ? r.resumeName : r.jobSeekerVo.name;
            known->second = plainText(qk::toQString(name));
        }
    }
}

void TalentPoolSync::nameFetchedResumes()
{
    // Those the store still lacks are read from the platform once, together.
    std::set<std::string> unnamed;
    for (const QString& line : qAsConst(m_outcome.conflicts)) {
        for (int at = line.indexOf(kResumeMark); at >= 0; at = line.indexOf(kResumeMark, at + 1)) {
            const int end = line.indexOf(kResumeMarkEnd, at);
            if (end < 0)
                break;
            unnamed.insert(line.mid(at + 1, end - at - 1).toStdString());
        }
    }
    if (!unnamed.empty())
        readPlatformResumeNames(unnamed);
    for (QString& line : m_outcome.conflicts) {
        for (int at = line.indexOf(kResumeMark); at >= 0; at = line.indexOf(kResumeMark, at)) {
            const int end = line.indexOf(kResumeMarkEnd, at);
            if (end < 0)
                break;
            const QString id = line.mid(at + 1, end - at - 1);
            QString shown = plainText(m_db.resumePersonName(id));
            if (shown.isEmpty()) {
                const auto read = m_platformResumeNames.find(id.toStdString());
                shown = read == m_platformResumeNames.end() ? QStringLiteral("(暂未读到名字的简历)")
                        : read->second.isEmpty()            ? QStringLiteral("(平台人才库中已没有的简历)")
                                                            : read->second;
            }
            line.replace(at, end - at + 1, shown);
            at += shown.size();
        }
    }
}

void TalentPoolSync::noteCatalogConflict(const LocalDbOpt::PendingPoolChange& pending, const TalentCatalogRecord& here,
                                         const TalentCatalogRecord& server, bool keptHere)
{
    const bool hereDeleted = here.opFlag == 'D', serverDeleted = server.opFlag == 'D';
    // Both sides came to the same catalogue: nothing was lost.
    if (hereDeleted == serverDeleted
        && (hereDeleted || (here.catalogName == server.catalogName && here.fatherCatalogId == server.fatherCatalogId)))
        return;
    const QString before = plainText(pending.baseName.isEmpty() ? qk::toQString(here.catalogName) : pending.baseName);
    const auto what = [&](const TalentCatalogRecord& c) {
        if (c.opFlag == 'D')
            return QStringLiteral("删除了它");
        if (plainText(qk::toQString(c.catalogName)) != before)
            return QStringLiteral("改名为「%1」").arg(plainText(qk::toQString(c.catalogName)));
        // Saved again where it stood: the record tells no more than that.
        if (c.fatherCatalogId == (&c == &here ? server : here).fatherCatalogId)
            return QStringLiteral("保存了它");
        return QStringLiteral("移动了它");
    };
    const TalentCatalogRecord& kept = keptHere ? here : server;
    m_catalogLines[here.id] = m_outcome.conflicts.size();
    m_outcome.conflicts << QStringLiteral("目录「%1」:此处%2,平台上%3;%4,%5。")
                               .arg(before, what(here), what(server),
                                    keptSide(keptHere, here.lastModifyTime, server.lastModifyTime),
                                    kept.opFlag == 'D'
                                        ? QStringLiteral("目录已删除")
                                        : QStringLiteral("现名「%1」").arg(plainText(qk::toQString(kept.catalogName))));
}

bool TalentPoolSync::settle(const QVector<TalentCatalogPoolRecord>& send, const QVector<TalentCatalogPoolRecord>& save)
{
    if (!send.isEmpty() && !(m_calls && m_calls->syncUpdateResumes(m_ownerId, send))) {
        noteCallFailure(m_outcome.relationsReason, "updateResumes");
        return false;
    }
    if (save.isEmpty())
        return true;
    if (!m_db.savePoolResumes(save)) {
        if (m_outcome.relationsReason.isEmpty())
            m_outcome.relationsReason = QStringLiteral("本地数据库写入失败");
        m_outcome.details << QStringLiteral("savePoolResumes failed");
        return false;
    }
    m_outcome.relationsWritten += save.size();
    return true;
}

bool TalentPoolSync::sendRefusing(const QVector<TalentCatalogPoolRecord>& send,
                                  std::unordered_set<std::string>& refused)
{
    if (send.isEmpty() || (m_calls && m_calls->syncUpdateResumes(m_ownerId, send)))
        return true;
    if (m_calls && m_calls->lastCallAnswered()) {
        bool answered = true;
        for (const TalentCatalogPoolRecord& r : send) {
            if (m_calls->syncUpdateResumes(m_ownerId, {r}))
                continue;
            if (!(answered = m_calls->lastCallAnswered()))
                break;
            refused.insert(r.id);
        }
        if (answered)
            return true;
    }
    noteCallFailure(m_outcome.relationsReason, "updateResumes");
    return false;
}

bool TalentPoolSync::settlePendingResumes()
{
    bool ok = true;
    for (const auto& [resId, pending] : m_pendingResumes) {
        static const std::vector<TalentCatalogPoolRecord> none;
        const auto listed = m_pendingServer.find(resId);
        const std::vector<TalentCatalogPoolRecord>& server = listed == m_pendingServer.end() ? none : listed->second;
        QVector<TalentCatalogPoolRecord> local;
        m_db.queryPoolEntriesOfResume(m_ownerId, pending.id, local);

        // Where the resume was when it was changed here, where the
        // platform has it now, and since when.
        std::set<std::string> base;
        for (const QString& id : pending.base.split(QLatin1Char(','), Qt::SkipEmptyParts))
            base.insert(qk::toStdString(id));
        std::set<std::string> there;
        std::string changedThere;
        for (const TalentCatalogPoolRecord& r : server) {
            const bool live = r.opFlag != 'D';
            if (live)
                there.insert(r.tcId);
            if (live != (base.count(r.tcId) > 0) && r.lastModifyTime > changedThere)
                changedThere = r.lastModifyTime;
        }
        // A move here into a catalogue deleted here afterwards, with its
        // resumes: the later change made here is the deletion.
        const std::string target = qk::toStdString(pending.target);
        const auto takenBy = pending.op == QLatin1String("M") ? m_deletedHere.find(target) : m_deletedHere.end();
        const bool takenHere = takenBy != m_deletedHere.end()
                               && isDateTimeNotBefore(qk::toQString(takenBy->second), pending.time);
        const std::string hereTime = takenHere ? takenBy->second : qk::toStdString(pending.time);
        std::set<std::string> wanted;
        if (pending.op == QLatin1String("M") && !takenHere)
            wanted.insert(target);
        const bool platformToo = there != base;
        // A platform that holds no relation of the resume any more took it
        // out of the pool altogether: nothing goes back.
        const bool keptHere = !server.empty()
                              && (!platformToo || changedThere.empty() || !serverWins(changedThere, hereTime));
        const std::set<std::string> result = keptHere ? wanted : there;
        // Never into a deleted catalogue: a resume in no live one stays in
        // the top one.
        std::set<std::string> placed;
        std::string deadOne;
        for (const std::string& c : result) {
            if (m_catalogsKnown && !m_liveCatalogs.count(c))
                deadOne = c;
            else
                placed.insert(c);
        }
        const bool rescued = placed.empty() && !deadOne.empty() && !m_rootCatalog.empty();
        if (rescued)
            placed.insert(m_rootCatalog);

        QVector<TalentCatalogPoolRecord> send, save;
        std::unordered_set<std::string> used;
        const auto live = [&](TalentCatalogPoolRecord r, const std::string& catalog) {
            if (r.id.empty())
                r.id = qk::toStdString(createUuidString());
            r.resId = resId;
            r.tcId = catalog;
            writtenByThisPass(r, true);
            used.insert(r.id);
            send << r;
            save << r;
        };
        for (const std::string& catalog : placed) {
            // The platform's relation there, else the one moved here, else
            // a new one.
            const auto onServer = std::find_if(server.begin(), server.end(), [&](const TalentCatalogPoolRecord& r) {
                return r.tcId == catalog && !used.count(r.id);
            });
            if (onServer != server.end()) {
                live(*onServer, catalog);
                continue;
            }
            const auto here = std::find_if(local.begin(), local.end(), [&](const TalentCatalogPoolRecord& r) {
                return r.tcId == catalog && !used.count(r.id);
            });
            live(here != local.end() ? *here : TalentCatalogPoolRecord(), catalog);
        }
        // Every other relation of the resume ends deleted on both sides.
        for (TalentCatalogPoolRecord r : server) {
            if (!used.insert(r.id).second)
                continue;
            const bool wasLive = r.opFlag != 'D';
            r.opFlag = 'D';
            r.delFlag = "1";
            if (wasLive) {
                r.lastModifyTime = r.createTime = passTime();
                send << r;
            }
            save << r;
        }
        for (TalentCatalogPoolRecord r : local) {
            if (!used.insert(r.id).second || r.opFlag == 'D')
                continue;
            r.opFlag = 'D';
            r.delFlag = "1";
            save << r;
        }
        if (!send.isEmpty() && !(m_calls && m_calls->syncUpdateResumes(m_ownerId, send))) {
            if (!m_calls || !m_calls->lastCallAnswered()) {
                noteCallFailure(m_outcome.relationsReason, "updateResumes");
                ok = false;
                continue;
            }
            // The platform refused the change (the resume is no longer one
            // this account may use there): its state is kept here, and
            // said, rather than asked again at every pass.
            if (!keepPlatformsRelations(server, local)) {
                ok = false;
                continue;
            }
            m_settled << pending;
            ++m_refused;
            std::set<std::string> now;
            for (const TalentCatalogPoolRecord& r : server)
                if (r.opFlag != 'D')
                    now.insert(r.tcId);
            const QString hereDid = pending.op == QLatin1String("M")
                                        ? QStringLiteral("移到了「%1」").arg(catalogName(target))
                                        : QStringLiteral("删除了它");
            m_outcome.conflicts << QStringLiteral("简历「%1」:此处%2,平台拒绝了这项改动;保留了平台上的状态,%3。")
                                       .arg(resumeName(resId), hereDid,
                                            now.empty() ? QStringLiteral("简历不在人才库中")
                                                        : QStringLiteral("现在在%1").arg(catalogNames(now)));
            continue;
        }
        if (!settle({}, save)) {
            ok = false;
            continue;
        }
        m_settled << pending;
        const QString name = resumeName(resId);
        if (platformToo && wanted != there) {
            const QString hereDid =
                takenHere ? QStringLiteral("随目录「%1」删除了它").arg(catalogName(target))
                : pending.op == QLatin1String("M")
                    ? QStringLiteral("移到了「%1」").arg(catalogName(wanted.empty() ? std::string() : *wanted.begin()))
                    : QStringLiteral("删除了它");
            const QString thereDid = there.empty() ? QStringLiteral("删除了它")
                                                   : QStringLiteral("把它放在%1").arg(platformCatalogNames(there));
            m_outcome.conflicts << QStringLiteral("简历「%1」:此处%2,平台上%3;%4,%5。")
                                       .arg(name, hereDid, thereDid, keptSide(keptHere, hereTime, changedThere),
                                            placed.empty() ? QStringLiteral("简历已删除")
                                                           : QStringLiteral("现在%1").arg(catalogNames(placed)));
        }
        if (rescued)
            m_outcome.conflicts << QStringLiteral("简历「%1」:目录「%2」已删除,简历留在「%3」。")
                                       .arg(name, catalogName(deadOne), catalogName(m_rootCatalog));
    }
    return ok;
}

bool TalentPoolSync::keepRefusedRelations(const QVector<TalentCatalogPoolRecord>& sent,
                                          const std::unordered_map<std::string, TalentCatalogPoolRecord>& platform)
{
    // Which of them the platform refuses: each again on its own.
    std::map<std::string, std::vector<const TalentCatalogPoolRecord*>> refused;
    for (const TalentCatalogPoolRecord& r : sent) {
        if (m_calls->syncUpdateResumes(m_ownerId, {r}))
            continue;
        if (!m_calls->lastCallAnswered())
            return false;
        refused[r.resId].push_back(&r);
    }
    bool ok = true;
    for (const auto& [resId, relations] : refused) {
        QVector<TalentCatalogPoolRecord> save;
        std::set<std::string> putHere, takenHere, there;
        for (const TalentCatalogPoolRecord* r : relations) {
            (r->opFlag == 'D' || r->delFlag == "1" ? takenHere : putHere).insert(r->tcId);
            const auto kept = platform.find(r->id);
            if (kept == platform.end())
                continue;
            save << kept->second;
        }
        if (!settle({}, save)) {
            ok = false;
            continue;
        }
        QVector<TalentCatalogPoolRecord> now;
        m_db.queryPoolEntriesOfResume(m_ownerId, qk::toQString(resId), now);
        for (const TalentCatalogPoolRecord& r : qAsConst(now))
            if (r.opFlag != 'D' && r.delFlag != "1")
                there.insert(r.tcId);
        QStringList hereDid;
        if (!putHere.empty())
            hereDid << QStringLiteral("把它放在%1").arg(catalogNames(putHere));
        if (!takenHere.empty())
            hereDid << QStringLiteral("把它移出了%1").arg(catalogNames(takenHere));
        m_outcome.conflicts << QStringLiteral("简历「%1」:此处%2,平台拒绝了这项改动;保留了平台上的状态,%3。")
                                   .arg(resumeName(resId), hereDid.join(QStringLiteral("、")),
                                        there.empty() ? QStringLiteral("简历不在人才库中")
                                                      : QStringLiteral("现在在%1").arg(catalogNames(there)));
    }
    return ok;
}

bool TalentPoolSync::keepPlatformsRelations(const std::vector<TalentCatalogPoolRecord>& server,
                                            const QVector<TalentCatalogPoolRecord>& local)
{
    QVector<TalentCatalogPoolRecord> save;
    std::unordered_set<std::string> there;
    for (const TalentCatalogPoolRecord& r : server) {
        there.insert(r.id);
        save << r;
    }
    // What only this store held (the move made here) goes.
    for (TalentCatalogPoolRecord r : local) {
        if (there.count(r.id) || r.opFlag == 'D')
            continue;
        r.opFlag = 'D';
        r.delFlag = "1";
        save << r;
    }
    return settle({}, save);
}

bool TalentPoolSync::stoodAtDeletion(const TalentCatalogPoolRecord& server, const std::string& deletedAt,
                                     bool knownHere, bool takenWithIt)
{
    // A resume changed on the platform since touches its relations there.
    if (takenWithIt)
        return true;
    const QString changed = qk::toQString(server.lastModifyTime), deleted = qk::toQString(deletedAt);
    if (!isDateTimeNotBefore(changed, deleted))
        return true;
    // The same second: what this store held when it deleted the catalogue
    // stood there; anything else the platform may have put there after.
    return knownHere && isDateTimeNotBefore(deleted, changed);
}

bool TalentPoolSync::settleTakenByDeletion()
{
    if (m_takenByDeletion.empty())
        return true;
    QVector<TalentCatalogPoolRecord> send;
    for (TalentCatalogPoolRecord r : m_takenByDeletion) {
        r.opFlag = 'D';
        r.delFlag = "1";
        r.lastModifyBy = qk::toStdString(m_ownerId);
        r.lastModifyTime = r.createTime = m_deletedHere[r.tcId];
        if (r.tpId.empty())
            r.tpId = r.lastModifyBy;
        send << r;
    }
    m_takenByDeletion.clear();
    // What never showed here is named as the platform's pool has it, read
    // while it still holds it.
    if (!m_takenUnseen.empty()) {
        std::set<std::string> unseen;
        for (const auto& taken : m_takenUnseen)
            unseen.insert(taken.second.begin(), taken.second.end());
        readPlatformResumeNames(unseen);
    }
    if (!settle(send, send))
        return false;
    // What never showed here does not go unsaid.
    for (const auto& [catalog, resumes] : m_takenUnseen) {
        QStringList names;
        for (const std::string& id : resumes)
            names << QStringLiteral("「%1」").arg(resumeName(id));
        const QString took = QStringLiteral("随它删除的还有平台上放进的%1份简历(此处未曾有过):%2。")
                                 .arg(names.size())
                                 .arg(names.join(QStringLiteral("、")));
        const auto said = m_catalogLines.find(catalog);
        addToLine(said != m_catalogLines.end() ? said->second : -1,
                  QStringLiteral("目录「%1」:此处删除了它,").arg(catalogName(catalog)), took);
    }
    m_takenUnseen.clear();
    return true;
}

bool TalentPoolSync::settleTakenHere()
{
    bool ok = true;
    for (auto& [resId, taken] : m_takenHere) {
        // Where the platform holds it live, and since when; and whether it
        // still stood in the catalogue (it went with it, and the platform
        // put it elsewhere too).
        std::vector<TalentCatalogPoolRecord> live;
        std::set<std::string> there;
        std::string changedThere;
        bool stood = false;
        for (const TalentCatalogPoolRecord& r : taken.server) {
            if (r.opFlag == 'D')
                continue;
            if (r.tcId == taken.catalog) {
                stood = true;
            } else if (!m_catalogsKnown || m_liveCatalogs.count(r.tcId)) {
                live.push_back(r);
                there.insert(r.tcId);
                changedThere = std::max(changedThere, r.lastModifyTime);
            }
        }
        if (live.empty())
            continue;
        const QString head =
            QStringLiteral("简历「%1」:此处随目录「%2」删除了它,").arg(resumeName(resId), catalogName(taken.catalog));
        if (stood) {
            m_outcome.conflicts << head
                                       + QStringLiteral("平台上又把它放进了%1;简历留在%2。")
                                             .arg(platformCatalogNames(there), catalogNames(there));
            continue;
        }
        const bool keptHere = !serverWins(changedThere, taken.time);
        if (keptHere) {
            QVector<TalentCatalogPoolRecord> gone;
            for (TalentCatalogPoolRecord r : live) {
                writtenByThisPass(r, false);
                gone << r;
            }
            if (!settle(gone, gone)) {
                ok = false;
                continue;
            }
        }
        m_outcome.conflicts << head
                                   + QStringLiteral("平台上把它移到了%1;%2%3。")
                                         .arg(platformCatalogNames(there), keptSide(keptHere, taken.time, changedThere),
                                              keptHere ? QStringLiteral(",简历已删除") : QString());
    }
    m_takenHere.clear();
    return ok;
}

bool TalentPoolSync::settleTakenThere()
{
    bool ok = true;
    for (auto& [catalog, deletion] : m_deletedThere) {
        if (deletion.took.empty())
            continue;
        std::set<std::string> resumes;
        QVector<TalentCatalogPoolRecord> back;
        for (TalentCatalogPoolRecord r : deletion.took) {
            if (deletion.revived) {
                writtenByThisPass(r, true);
                back << r;
            }
            resumes.insert(r.resId);
        }
        // One the platform no longer lets come back (its resume taken
        // down there meanwhile) stays out, here too, and is said.
        std::unordered_set<std::string> refused;
        if (deletion.revived && !sendRefusing(back, refused)) {
            ok = false;
            continue;
        }
        std::set<std::string> stayOut;
        if (!refused.empty()) {
            QVector<TalentCatalogPoolRecord> saved;
            for (const TalentCatalogPoolRecord& r : deletion.took)
                saved << r;
            for (const TalentCatalogPoolRecord& r : qAsConst(back))
                if (!refused.count(r.id))
                    std::replace_if(
                        saved.begin(), saved.end(), [&](const TalentCatalogPoolRecord& t) { return t.id == r.id; }, r);
                else
                    stayOut.insert(r.resId);
            back = saved;
        }
        if (deletion.revived && !settle({}, back)) {
            ok = false;
            continue;
        }
        if (resumes.empty())
            continue;
        QStringList names, outNames;
        for (const std::string& id : resumes)
            (stayOut.count(id) ? outNames : names) << QStringLiteral("「%1」").arg(resumeName(id));
        QString took = !deletion.revived ? QStringLiteral("平台上删除它时移出了%1份简历:%2。")
                                               .arg(resumes.size())
                                               .arg(names.join(QStringLiteral("、")))
                       : names.isEmpty() ? QString()
                                         : QStringLiteral("平台上删除它时移出的%1份简历随目录回来:%2。")
                                               .arg(names.size())
                                               .arg(names.join(QStringLiteral("、")));
        if (!outNames.isEmpty())
            took += QStringLiteral("平台上删除它时移出的%1份简历未能回来(平台拒绝了这项改动),仍不在这个目录中:%2。")
                        .arg(outNames.size())
                        .arg(outNames.join(QStringLiteral("、")));
        addToLine(deletion.line, QStringLiteral("目录「%1」:").arg(catalogName(catalog)), took);
    }
    m_deletedThere.clear();
    return ok;
}

bool TalentPoolSync::settleStrays()
{
    std::map<std::string, std::vector<TalentCatalogPoolRecord>> byResume;
    for (TalentCatalogPoolRecord& r : m_strays)
        byResume[r.resId].push_back(std::move(r));
    m_strays.clear();
    bool ok = true;
    for (auto& [resId, strays] : byResume) {
        // In another live catalogue here (the pool mirrors the platform's
        // other relations by now), it stays there alone.
        QVector<TalentCatalogPoolRecord> local;
        m_db.queryPoolEntriesOfResume(m_ownerId, qk::toQString(resId), local);
        std::set<std::string> elsewhere;
        for (const TalentCatalogPoolRecord& r : qAsConst(local))
            if (r.opFlag != 'D' && m_liveCatalogs.count(r.tcId)
                && std::none_of(strays.begin(), strays.end(),
                                [&](const TalentCatalogPoolRecord& s) { return s.id == r.id; }))
                elsewhere.insert(r.tcId);
        const bool toTop = elsewhere.empty() && !m_rootCatalog.empty();
        QVector<TalentCatalogPoolRecord> send;
        std::set<std::string> from;
        for (size_t i = 0; i < strays.size(); ++i) {
            TalentCatalogPoolRecord r = strays[i];
            from.insert(r.tcId);
            r.lastModifyBy = qk::toStdString(m_ownerId);
            r.lastModifyTime = r.createTime = passTime();
            if (r.tpId.empty())
                r.tpId = r.lastModifyBy;
            if (toTop && i == 0) {
                r.tcId = m_rootCatalog;
            } else {
                r.opFlag = 'D';
                r.delFlag = "1";
            }
            send << r;
        }
        std::unordered_set<std::string> refused;
        if (!sendRefusing(send, refused)) {
            ok = false;
            continue;
        }
        if (!refused.empty()) {
            // The platform no longer lets this account keep the resume
            // (taken down there meanwhile): nowhere live is left for it,
            // and it leaves the deleted catalogue too.
            for (int i = 0; i < send.size(); ++i) {
                send[i].tcId = strays[size_t(i)].tcId;
                send[i].opFlag = 'D';
                send[i].delFlag = "1";
            }
            if (!settle(send, send)) {
                ok = false;
                continue;
            }
            m_outcome.conflicts << QStringLiteral("简历「%1」:平台上放进了目录%2,而该目录已删除;平台拒绝把它留在%3,"
                                                  "简历不在人才库中。")
                                       .arg(resumeName(resId), platformCatalogNames(from),
                                            catalogNames({m_rootCatalog}));
            continue;
        }
        if (!settle({}, send)) {
            ok = false;
            continue;
        }
        m_outcome.conflicts << QStringLiteral("简历「%1」:平台上放进了目录%2,而该目录已删除;简历留在%3。")
                                   .arg(resumeName(resId), platformCatalogNames(from),
                                        catalogNames(toTop ? std::set<std::string>{m_rootCatalog} : elsewhere));
    }
    return ok;
}
