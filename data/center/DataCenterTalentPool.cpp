// The talent pool: local reads, changes written locally first and then
// told to the server, imports written to the server first and then kept
// locally, and friends' shared resumes taken over.

#include "data/center/DataCenterOpt.h"
#include "platform/StepTrace.h"

#include "convert/AccountRecords.h"
#include "convert/LoginUserRecord.h"
#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "convert/SearchRecords.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterGroups.h"
#include "data/center/ShareResumeCalls.h"
#include "data/center/TalentpoolCalls.h"
#include "data/center/UpdatableResumeCalls.h"
#include "data/localdb/LocalDbOpt.h"

#include <QMutexLocker>

#include <algorithm>
#include <map>
#include <vector>

using qk::toQString;
using qk::toStdString;

bool DataCenterOpt::userCopy(UserRecord& user, bool onlineOnly) const
{
    QMutexLocker lock(&m_stateLock);
    if (!m_loginUser || (onlineOnly && m_loginMode != LoginModeOnline))
        return false;
    user = m_loginUser->user;
    return true;
}

// --- local reads ------------------------------------------------------------------

namespace {

// A loop in the fathers (left by an older run) would hide its catalogues
// and what they hold from every tree: one of it, the least id, shows under
// the top catalogue, as the next pass puts it.
void showLoopsUnderTop(QVector<TalentCatalogRecord>& catalogs)
{
    std::map<std::string, int> byId;
    std::string top;
    for (int i = 0; i < catalogs.size(); ++i) {
        byId.emplace(catalogs[i].id, i);
        if (top.empty() && catalogs[i].fatherCatalogId.empty())
            top = catalogs[i].id;
    }
    if (top.empty())
        return;
    for (int i = 0; i < catalogs.size(); ++i) {
        std::vector<int> path;
        std::map<int, size_t> at;
        for (auto up = byId.find(catalogs[i].id); up != byId.end();
             up = byId.find(catalogs[up->second].fatherCatalogId)) {
            const auto seen = at.find(up->second);
            if (seen != at.end()) {
                int least = path[seen->second];
                for (size_t k = seen->second; k < path.size(); ++k)
                    if (catalogs[path[k]].id < catalogs[least].id)
                        least = path[k];
                catalogs[least].fatherCatalogId = top;
                break;
            }
            at.emplace(up->second, path.size());
            path.push_back(up->second);
        }
    }
}
// Whose the local pool's rows are: a synchronisation brings them under
// the pool's owner (a group member's is the group's), and what is written
// here carries the user.
QString poolOwnerOf(const UserRecord& user)
{
    return toQString(user.dataOwnerId.empty() ? user.userInfoVo.id : user.dataOwnerId);
}
} // namespace

int DataCenterOpt::searchTalentPoolResumes(const QVector<QString>& catalogIds, const QString& /*unused*/,
                                           SearcherConditionRecord& condition, SearcherQueryParam& page,
                                           QVector<ResumeRecord>& out,
                                           const std::function<void(QVector<ResumeRecord>&)>& atTurn)
{
    UserRecord user;
    if (!userCopy(user, false) || catalogIds.isEmpty()) {
        page.pageNo = 0;
        return -1;
    }
    condition.hrId = user.dataOwnerId;
    const auto recruitmentKey = [](const ResumeRecord& r) { return QStringLiteral("recruitment/") + toQString(r.id); };
    const QString hrId = toQString(user.userInfoVo.id);
    // The rows and what they keep in the settings come at one turn of the
    // store, and what of it changed is written at another: a search made
    // while a batch of the synchronisation is written waits for the batch
    // once or twice, not twice a row.
    QVector<ResumeRecord> found;
    QHash<QString, QString> kept;
    QSet<QString> read;
    {
        std::lock_guard<localdb::TurnLock> turn(m_localDb->mutex());
        qk::stepTrace("center: search");
        m_localDb->searchResumes(catalogIds, condition, page, found);
        qk::stepTrace("center: local rows");
        QStringList keys;
        for (const ResumeRecord& r : qAsConst(found))
            keys << recruitmentKey(r) << evaluationsKey(toQString(r.id));
        if (!keys.isEmpty())
            kept = m_localDb->queryPersonCfgValues(hrId, keys);
        read = QSet<QString>(keys.begin(), keys.end());
        if (atTurn)
            atTurn(found);
    }
    // The server adds what only it knows (recruitment state, position,
    // comment); without it the rows stay as found. Offline the newest
    // evaluation is the one last read online.
    const bool answered = !found.isEmpty() && m_serviceCall
                          && m_serviceCall->syncQueryHrResumeByTprIds(toQString(user.userInfoVo.id), found);
    qk::stepTrace("center: platform answered");
    // The load that asked was stopped with its call: nothing of it is kept.
    if (!answered && !found.isEmpty() && lastPlatformCallStopped())
        return -1;
    const bool online = getLoginMode() == LoginModeOnline;
    // An evaluation the platform filed under another resume's id.
    QStringList others;
    for (const ResumeRecord& r : qAsConst(found))
        if (online && !r.commentResumeVo.resId.empty()
            && !read.contains(evaluationsKey(toQString(r.commentResumeVo.resId))))
            others << evaluationsKey(toQString(r.commentResumeVo.resId));
    if (!others.isEmpty()) {
        const QHash<QString, QString> more = m_localDb->queryPersonCfgValues(hrId, others);
        for (auto it = more.begin(); it != more.end(); ++it)
            kept.insert(it.key(), it.value());
    }
    QHash<QString, QString> changed;
    const auto keep = [&](const QString& key, const QString& value) {
        kept.insert(key, value);
        changed.insert(key, value);
    };
    for (ResumeRecord& r : found) {
        // Offline the recruitment state and position are those last read
        // online.
        const QString keptKey = recruitmentKey(r);
        if (online && answered) {
            const QString state = r.recruitmentStatus.empty()
                                      ? QString()
                                      : toQString(r.recruitmentStatus) + QLatin1Char('\n') + toQString(r.positionName);
            if (kept.value(keptKey) != state)
                keep(keptKey, state);
        } else if (!online && r.recruitmentStatus.empty()) {
            const QString state = kept.value(keptKey);
            const int split = state.indexOf(QLatin1Char('\n'));
            if (split > 0) {
                r.recruitmentStatus = toStdString(state.left(split));
                if (r.positionName.empty())
                    r.positionName = toStdString(state.mid(split + 1));
            }
        }
        if (online && !r.commentResumeVo.id.empty()) {
            if (r.commentResumeVo.resId.empty())
                r.commentResumeVo.resId = r.id;
            const QString key = evaluationsKey(toQString(r.commentResumeVo.resId));
            QString text = kept.value(key);
            if (mergeEvaluation(text, r.commentResumeVo))
                keep(key, text);
        } else if (!online && r.commentResumeVo.content.empty()) {
            const std::vector<CommentResumeRecord> evaluations = evaluationsOf(
                kept.value(evaluationsKey(toQString(r.id))));
            if (!evaluations.empty())
                r.commentResumeVo = evaluations.back();
        }
    }
    if (!changed.isEmpty() && !hrId.isEmpty())
        m_localDb->savePersonCfgValues(hrId, changed);
    out += found;
    if (page.totalCount == 0)
        page.pageNo = 0;
    return 0;
}

int DataCenterOpt::searchShareableTalentPoolResumes(const QVector<QString>& catalogIds, const QString& /*unused*/,
                                                    SearcherConditionRecord& condition, SearcherQueryParam& page,
                                                    QVector<ResumeRecord>& out)
{
    UserRecord user;
    if (!userCopy(user, false) || catalogIds.isEmpty())
        return -1;
    // The resumes already shared are left out (in either mode; a failed call
    // gives none).
    QVector<std::string> shared;
    if (ShareResumeCalls* share = callGroup(m_serviceCall, &DataCenterCalls::shareResumeCalls))
        share->getHasSharedResumes(user.userInfoVo.id, shared);
    QStringList quoted;
    for (const std::string& id : shared)
        quoted << QLatin1Char('\'') + toQString(id) + QLatin1Char('\'');
    condition.excludedResumeIds = toStdString(quoted.join(QLatin1Char(',')));
    m_localDb->searchResumes(catalogIds, condition, page, out);
    if (page.totalCount == 0)
        page.pageNo = 0;
    return 0;
}

int DataCenterOpt::getLocalStatsByWorkLong(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out)
{
    m_localDb->statPoolResumesByWorkLong(catalogIds, out);
    return 0;
}

int DataCenterOpt::getLocalStatsBySource(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out)
{
    m_localDb->statPoolResumesBySource(catalogIds, out);
    return 0;
}

int DataCenterOpt::getLocalStatsByEducation(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out)
{
    m_localDb->statPoolResumesByEducation(catalogIds, out);
    return 0;
}

int DataCenterOpt::getTalentPoolResumeCount()
{
    UserRecord user;
    userCopy(user, false);
    return m_localDb->countHrPoolResumes(toQString(user.dataOwnerId));
}

int DataCenterOpt::getLocalTalentCatalogs(QVector<TalentCatalogRecord>& out)
{
    UserRecord user;
    if (!userCopy(user, false))
        return -1;
    m_localDb->queryTalentCatalogs(toQString(user.dataOwnerId), out, false);
    showLoopsUnderTop(out);
    return 0;
}

bool DataCenterOpt::findTalentPoolResume(const QString& resumeId)
{
    UserRecord user;
    if (!userCopy(user, false))
        return false;
    if (m_loginMode != LoginModeOnline)
        return m_localDb->existsPoolResume(poolOwnerOf(user), resumeId)
               || m_localDb->existsPoolResume(toQString(user.userInfoVo.id), resumeId);
    TalentpoolCalls* talentpool = callGroup(m_serviceCall, &DataCenterCalls::talentpoolCalls);
    return talentpool && talentpool->findTalentPoolResume(user.dataOwnerId, toStdString(resumeId));
}

bool DataCenterOpt::inLocalTalentPool(const QString& resumeId)
{
    UserRecord user;
    return userCopy(user, false)
           && (m_localDb->existsPoolResume(poolOwnerOf(user), resumeId)
               || m_localDb->existsPoolResume(toQString(user.userInfoVo.id), resumeId));
}

bool DataCenterOpt::localPoolEntryOfResume(const QString& resumeId, TalentCatalogPoolRecord& out)
{
    UserRecord user;
    if (!userCopy(user, false) || resumeId.isEmpty())
        return false;
    // Entries written here carry the user, those a synchronisation brought
    // the pool's owner.
    QVector<TalentCatalogPoolRecord> entries;
    m_localDb->queryPoolEntriesOfResume(toQString(user.userInfoVo.id), resumeId, entries);
    if (user.dataOwnerId != user.userInfoVo.id)
        m_localDb->queryPoolEntriesOfResume(toQString(user.dataOwnerId), resumeId, entries);
    for (const TalentCatalogPoolRecord& e : qAsConst(entries)) {
        if (e.delFlag != "1" && !e.id.empty()) {
            out = e;
            return true;
        }
    }
    return false;
}

// --- changes written locally first -------------------------------------------------

int DataCenterOpt::deleteTalentCatalog(QVector<TalentCatalogRecord>& catalogs)
{
    UserRecord user;
    if (!userCopy(user, false) || catalogs.isEmpty())
        return -1;
    const std::string time = toStdString(platformTimeText());
    QStringList ids;
    // All of them or none, each with its mark for the next synchronisation:
    // what was not written here never goes to the platform, and the marks
    // of earlier changes stay as they were.
    const bool written = m_localDb->writeTogether([&] {
        for (TalentCatalogRecord& catalog : catalogs) {
            catalog.lastModifyTime = time;
            catalog.opFlag = 'D';
            // Its resumes leave the pool with it, here and (at once online,
            // at the next synchronisation offline) on the platform.
            if (!m_localDb->notePendingCatalog(toQString(user.dataOwnerId), catalog)
                || !m_localDb->deleteCatalogPoolResumes(toQString(catalog.id), toQString(time))
                || !m_localDb->saveTalentCatalog(catalog, 3))
                return false;
            ids << toQString(catalog.id);
        }
        return true;
    });
    if (!written)
        return ResultLocalStoreFailed;
    if (m_loginMode != LoginModeOnline)
        return ResultKeptOffline;
    // The platform deletes a catalogue with everything under it: each top
    // of what was deleted goes, whatever order the tree listed them in.
    TalentpoolCalls* talentpool = callGroup(m_serviceCall, &DataCenterCalls::talentpoolCalls);
    if (!talentpool)
        return ResultKeptLocally;
    for (const TalentCatalogRecord& catalog : qAsConst(catalogs)) {
        if (ids.contains(toQString(catalog.fatherCatalogId)))
            continue;
        if (!talentpool->deleteTalentCatalogById(catalog.hrId, catalog.id))
            return ResultKeptLocally;
    }
    m_localDb->forgetPendingPoolChanges('C', ids);
    return ResultOk;
}

int DataCenterOpt::moveTalentPoolResumes(const QVector<ResumeRecord>& resumes, const QString& targetCatalogId,
                                         const std::function<void()>& savedHere)
{
    UserRecord user;
    if (!userCopy(user, false))
        return -1;
    QStringList local;
    const std::string ids = joinedIds(resumes, &ResumeRecord::id, &local);
    const QString hrId = toQString(user.userInfoVo.id);
    const QString owner = toQString(user.dataOwnerId);
    const QString rowsOf = poolOwnerOf(user);
    // A resume always lies in a live catalogue: a tree read before the
    // target was deleted (here or by a synchronisation) offers it no more.
    QVector<TalentCatalogRecord> known;
    m_localDb->queryTalentCatalogs(owner, known, true);
    if (std::any_of(known.begin(), known.end(), [&](const TalentCatalogRecord& c) {
            return toQString(c.id) == targetCatalogId && c.delFlag == "1";
        }))
        return ResultCatalogDeleted;
    const QString time = platformTimeText();
    // What the move replaces, for a platform that refuses it outright.
    QVector<TalentCatalogPoolRecord> before;
    QVector<LocalDbOpt::PendingPoolChange> waiting;
    if (m_loginMode == LoginModeOnline) {
        for (const QString& id : qAsConst(local)) {
            m_localDb->queryPoolEntriesOfResume(rowsOf, id, before);
            if (rowsOf != hrId)
                m_localDb->queryPoolEntriesOfResume(hrId, id, before);
        }
        QVector<LocalDbOpt::PendingPoolChange> all;
        m_localDb->queryPendingPoolChanges(owner, all);
        for (const LocalDbOpt::PendingPoolChange& c : qAsConst(all))
            if (c.kind == 'R' && local.contains(c.id))
                waiting << c;
    }
    // The mark for the next synchronisation goes with the move, noted first
    // so that it keeps where the resumes were: a move not written here
    // leaves an earlier change of them waiting as it was.
    if (!m_localDb->writeTogether([&] {
            return m_localDb->notePendingResumes(owner, rowsOf, local, QStringLiteral("M"), targetCatalogId, time)
                   && m_localDb->movePoolResumes(rowsOf, local, targetCatalogId, time)
                   && (rowsOf == hrId || m_localDb->movePoolResumes(hrId, local, targetCatalogId, time));
        }))
        return ResultLocalStoreFailed;
    TalentpoolCalls* talentpool = callGroup(m_serviceCall, &DataCenterCalls::talentpoolCalls);
    if (m_loginMode != LoginModeOnline)
        return ResultKeptOffline;
    if (savedHere)
        savedHere();
    if (talentpool && talentpool->moveResumes(user.userInfoVo.id, ids, toStdString(targetCatalogId))) {
        m_localDb->forgetPendingPoolChanges('R', local);
        return ResultOk;
    }
    // Refused because the target was deleted on the platform (a tree read
    // before the other client deleted it): nothing moves, here either.
    QVector<TalentCatalogRecord> platform;
    const bool deletedThere = m_serviceCall && m_serviceCall->syncQueryCatalogs(owner, platform)
                              && std::any_of(platform.begin(), platform.end(), [&](const TalentCatalogRecord& c) {
                                     return toQString(c.id) == targetCatalogId && (c.opFlag == 'D' || c.delFlag == "1");
                                 });
    if (deletedThere && m_localDb->writeTogether([&] {
            QStringList fresh = local;
            for (const LocalDbOpt::PendingPoolChange& c : qAsConst(waiting))
                fresh.removeAll(c.id);
            bool ok = m_localDb->savePoolResumes(before) && m_localDb->forgetPendingPoolChanges('R', fresh);
            for (const LocalDbOpt::PendingPoolChange& c : qAsConst(waiting))
                ok = ok && m_localDb->notePendingResumes(owner, rowsOf, {c.id}, c.op, c.target, c.time);
            return ok;
        })) {
        // The trees offer the platform's deletions no more (those of
        // catalogues changed here wait for the pass, which weighs them).
        QVector<LocalDbOpt::PendingPoolChange> pending;
        m_localDb->queryPendingPoolChanges(owner, pending);
        QVector<TalentCatalogRecord> gone;
        for (TalentCatalogRecord& c : platform) {
            const QString id = toQString(c.id);
            const bool changedHere = std::any_of(pending.begin(), pending.end(),
                                                 [&](const auto& p) { return p.kind == 'C' && p.id == id; });
            if (!changedHere && (c.opFlag == 'D' || c.delFlag == "1")
                && std::any_of(known.begin(), known.end(),
                               [&](const TalentCatalogRecord& k) { return k.id == c.id && k.delFlag != "1"; })) {
                c.opFlag = 'D';
                gone << c;
            }
        }
        if (!gone.isEmpty())
            m_localDb->saveTalentCatalogs(gone);
        return ResultCatalogDeleted;
    }
    // Not taken by the platform now: the local change goes with the next
    // synchronisation pass.
    return ResultKeptLocally;
}

int DataCenterOpt::deleteTalentPoolResumes(const QVector<ResumeRecord>& resumes)
{
    UserRecord user;
    if (!userCopy(user, false))
        return -1;
    QStringList local;
    const std::string ids = joinedIds(resumes, &ResumeRecord::id, &local);
    const QString hrId = toQString(user.userInfoVo.id);
    const QString time = platformTimeText();
    const QString owner = toQString(user.dataOwnerId);
    const QString rowsOf = poolOwnerOf(user);
    // As for a move: the mark and the deletion together or neither.
    if (!m_localDb->writeTogether([&] {
            return m_localDb->notePendingResumes(owner, rowsOf, local, QStringLiteral("D"), QString(), time)
                   && m_localDb->deletePoolResumes(rowsOf, local, time)
                   && (rowsOf == hrId || m_localDb->deletePoolResumes(hrId, local, time));
        }))
        return ResultLocalStoreFailed;
    if (m_loginMode != LoginModeOnline)
        return ResultKeptOffline;
    // Not taken by the platform now: the next synchronisation pass sends it.
    TalentpoolCalls* talentpool = callGroup(m_serviceCall, &DataCenterCalls::talentpoolCalls);
    if (!talentpool || !talentpool->deleteResumes(user.userInfoVo.id, ids, m_localDb->clientRecord().id))
        return ResultKeptLocally;
    m_localDb->forgetPendingPoolChanges('R', local);
    return ResultOk;
}

// --- server first, then the local copy --------------------------------------------

namespace {

// A live relation of a resume to a catalogue, as the local pool keeps it.
TalentCatalogPoolRecord newRelation(const std::string& id, const std::string& resId, const std::string& catalogId,
                                    const UserRecord& user)
{
    TalentCatalogPoolRecord relation;
    relation.id = id;
    relation.resId = resId;
    relation.tcId = catalogId;
    relation.lastModifyBy = user.userInfoVo.id;
    relation.lastModifyByName = user.accountName;
    relation.createTime = toStdString(currentDateTimeString());
    relation.delFlag = "0";
    return relation;
}

} // namespace

int DataCenterOpt::saveResumeByImport(const QString& catalogId, const QString& relationId, const QString& poolRecordId,
                                      const QString& importRecordId, QString& message, ResumeRecord& resume)
{
    UserRecord user;
    TalentpoolCalls* talentpool = callGroup(m_serviceCall, &DataCenterCalls::talentpoolCalls);
    if (!userCopy(user, true) || !talentpool)
        return -1;
    resume.affiliatedPeople = user.userInfoVo.nickname;
    ImportResumeResultRecord result;
    const std::string catalog = toStdString(catalogId);
    const auto save = [&] {
        result = ImportResumeResultRecord();
        result.resumeVo = resume;
        result.tprId = toStdString(poolRecordId);
        return talentpool->saveResumeByImport(user.userInfoVo.id, catalog, toStdString(relationId),
                                              toStdString(importRecordId), result);
    };
    bool saved = save();
    // A save that names its resume writes the same record again when sent
    // again, so the platform's answer to that tells how it stands; a new
    // one could be stored twice, and stays unknown.
    if (!saved && !resume.id.empty() && m_serviceCall->lastCallUnanswered())
        saved = save();
    if (!saved)
        return m_serviceCall->lastCallUnanswered() ? ResultUnanswered : -1;
    if (!result.importState) {
        message = fromRecordTextToQString(result.description);
        return -1;
    }
    // A new resume gets its id from the server.
    if (!result.resumeVo.id.empty())
        resume.id = result.resumeVo.id;
    // The platform keeps the summaries in step with the parts (the highest
    // education, the latest job, the contact e-mail): the local copy takes
    // them from its answer.
    if (result.resumeVo.id == resume.id) {
        if (!result.resumeVo.educationalExperienceVo.id.empty()
            || !result.resumeVo.educationalExperienceVo.education.empty())
            resume.educationalExperienceVo = result.resumeVo.educationalExperienceVo;
        if (!result.resumeVo.workExperienceVo.id.empty() || !result.resumeVo.workExperienceVo.companyName.empty())
            resume.workExperienceVo = result.resumeVo.workExperienceVo;
        if (!result.resumeVo.email.empty())
            resume.email = result.resumeVo.email;
    }
    if (!result.tprId.empty()) {
        TalentCatalogPoolRecord relation = newRelation(toStdString(poolRecordId), resume.id, catalog, user);
        relation.tpId = result.tprId;
        // The entry keeps the import it came with.
        relation.irId = toStdString(importRecordId);
        if (relation.irId.empty()) {
            QVector<TalentCatalogPoolRecord> before;
            m_localDb->queryPoolResumesByIds(QLatin1Char('\'') + poolRecordId + QLatin1Char('\''), before);
            if (!before.isEmpty())
                relation.irId = before.first().irId;
        }
        m_localDb->savePoolResume(relation, 3);
        m_localDb->saveResume(resume, 3);
        ++m_poolRevision;
    }
    return 0;
}

int DataCenterOpt::importResumeCatalog(const QString& catalogId, const QString& filePath, ImportJobRecord& out,
                                       int files)
{
    UserRecord user;
    TalentpoolCalls* talentpool = callGroup(m_serviceCall, &DataCenterCalls::talentpoolCalls);
    if (!userCopy(user, true) || !talentpool)
        return -1;
    const std::string catalog = toStdString(catalogId);
    const size_t before = out.resumeRecordVos.size();
    if (!talentpool->importResumeCatalog(user.dataOwnerId, catalog, toStdString(filePath), m_localDb->clientRecord().id,
                                         out, files))
        return unansweredOr(false, m_serviceCall, -1);
    // The platform has them whatever happens here: a resume the local store
    // cannot keep is told as such (the next synchronisation brings it).
    bool kept = true;
    for (size_t i = before; i < out.resumeRecordVos.size(); ++i) {
        const ImportResumeResultRecord& file = out.resumeRecordVos[i];
        if (file.resumeVo.id.empty())
            continue;
        // The entry remembers the import it came with.
        TalentCatalogPoolRecord relation = newRelation(file.tprId, file.resumeVo.id, catalog, user);
        relation.irId = file.irId.empty() ? out.irId : file.irId;
        kept = m_localDb->savePoolResume(relation, 3) && m_localDb->saveResume(file.resumeVo, 3) && kept;
    }
    ++m_poolRevision;
    return kept ? ResultOk : ResultLocalStoreFailed;
}

int DataCenterOpt::exchangeShareResumesToTalentPool(const QVector<ResumeRecord>& resumes,
                                                    const QString& targetCatalogId, const QString& positionFolder,
                                                    const QString& resumeFolder, const QVector<CookieRecord>& cookies,
                                                    QVector<OptResultItem>& out)
{
    return exchangeShareResumes(true, targetCatalogId, resumes, positionFolder, resumeFolder, cookies, out);
}

int DataCenterOpt::exchangeShareResumesAsCandidates(const QString& positionId, const QVector<ResumeRecord>& resumes,
                                                    const QString& positionFolder, const QString& resumeFolder,
                                                    const QVector<CookieRecord>& cookies, QVector<OptResultItem>& out)
{
    return exchangeShareResumes(false, positionId, resumes, positionFolder, resumeFolder, cookies, out);
}

int DataCenterOpt::exchangeShareResumes(bool toPool, const QString& target, const QVector<ResumeRecord>& resumes,
                                        const QString& positionFolder, const QString& resumeFolder,
                                        const QVector<CookieRecord>& cookies, QVector<OptResultItem>& out)
{
    const QString failure = toPool ? QStringLiteral("保存失败!") : QStringLiteral("设置失败!");
    UserRecord user;
    if (!userCopy(user, true) || resumes.isEmpty() || !m_serviceCall) {
        setLastError(failure);
        return -1;
    }
    ExcangeResumeParameterRecord parameter;
    parameter.cliId = m_localDb->clientRecord().id;
    parameter.hrId = user.userInfoVo.id;
    parameter.resId = joinedIds(resumes, &ResumeRecord::id);
    parameter.posFolder = toStdString(positionFolder);
    parameter.resumeFolder = toStdString(resumeFolder);
    parameter.webFrom = resumes.front().webFrom;
    parameter.webResumeId = resumes.front().webResumeId;
    (toPool ? parameter.tcId : parameter.relId) = toStdString(target);
    QVector<ExchangeResumeRecord> answers;
    if (!m_serviceCall->userInfoExchangeShareResumes(toQString(user.dataOwnerId), parameter, cookies, answers)) {
        if (m_serviceCall->lastCallUnanswered()) {
            // It may have been done (and charged): the same again is done once.
            setLastError(QStringLiteral("平台没有应答，不知道是否已完成；请稍后查看，再做一次不会重复扣资源点。"));
            return ResultUnanswered;
        }
        setLastError(failure);
        return -1;
    }
    setLastError(QString());
    if (answers.size() == 1 && answers.front().status == "失败"
        && answers.front().failureCause == "资源点不足!请及时充值...") {
        setLastError(QStringLiteral("资源点不足,请及时充值!"));
        return -1;
    }
    {
        QMutexLocker lock(&m_stateLock);
        for (const ExchangeResumeRecord& answer : qAsConst(answers)) {
            if (answer.status == "成功")
                m_takenOver.insert(answer.resId);
        }
    }
    return finishBatch(answers, resumes, failure, out);
}

bool DataCenterOpt::tookOver(const std::string& resumeId) const
{
    QMutexLocker lock(&m_stateLock);
    return m_takenOver.count(resumeId) > 0;
}

// --- updatable resumes ---------------------------------------------------------------

int DataCenterOpt::getUpdatableResume(SearcherQueryParam& page, QVector<UpdatableResumeRecord>& out)
{
    UserRecord user;
    UpdatableResumeCalls* updatable = callGroup(m_serviceCall, &DataCenterCalls::updatableResumeCalls);
    if (!userCopy(user, true))
        return -1;
    return updatable && updatable->getUpdatableResume(user.userInfoVo.id, page, out) ? 0 : -1;
}

int DataCenterOpt::getUpdatableResumeCount()
{
    UserRecord user;
    UpdatableResumeCalls* updatable = callGroup(m_serviceCall, &DataCenterCalls::updatableResumeCalls);
    if (!userCopy(user, true) || !updatable)
        return 0;
    return updatable->getUpdatableResumeCount(user.userInfoVo.id);
}

int DataCenterOpt::updateResume(const QVector<UpdatableResumeRecord>& pairs)
{
    UserRecord user;
    UpdatableResumeCalls* updatable = callGroup(m_serviceCall, &DataCenterCalls::updatableResumeCalls);
    if (!userCopy(user, true) || !updatable)
        return -1;
    // Without an answer it may have been made: unknown, and nothing here
    // changes before the platform is read again.
    if (!updatable->updateResume(user.userInfoVo.id, pairs))
        return unansweredOr(false, m_serviceCall, -1);
    for (const UpdatableResumeRecord& pair : pairs) {
        m_localDb->beginTransaction();
        m_localDb->saveResume(pair.canUpdateResumeVo, 3);
        m_localDb->updatePoolResumeResId(toQString(pair.tprId), toQString(pair.canUpdateResumeVo.id));
        m_localDb->commit();
    }
    return 0;
}

int DataCenterOpt::finishBatch(const QVector<ExchangeResumeRecord>& answers, const QVector<ResumeRecord>& resumes,
                               const QString& failure, QVector<OptResultItem>& out)
{
    const int succeeded = appendOutcomes(answers, namesById(resumes), out);
    if (succeeded == 0) {
        setLastError(failure);
        return 1;
    }
    return succeeded == answers.size() ? 0 : 1;
}
