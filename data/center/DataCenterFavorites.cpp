// Favourites: catalogues (kept in the user record after the first good
// read), the resumes in them, their statistics and saving resumes there.

#include "data/center/DataCenterOpt.h"

#include "convert/AccountRecords.h"
#include "convert/LoginUserRecord.h"
#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "convert/SearchRecords.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterGroups.h"
#include "data/center/FavoritesCalls.h"

#include <QMutexLocker>

#include <algorithm>
#include <set>

using qk::toQString;
using qk::toStdString;

void DataCenterOpt::forgetFavoritesCatalogs()
{
    QMutexLocker lock(&m_stateLock);
    if (m_loginUser)
        m_loginUser->favoritesCatalogsCached = false;
}

int DataCenterOpt::getCachedFavoritesCatalogs(QVector<TalentCatalogRecord>& out)
{
    UserRecord user;
    FavoritesCalls* favorites = callGroup(m_serviceCall, &DataCenterCalls::favoritesCalls);
    if (!userCopy(user, true))
        return -1;
    {
        QMutexLocker lock(&m_stateLock);
        if (!m_loginUser)
            return -1;
        if (m_loginUser->favoritesCatalogsCached) {
            out = QVector<TalentCatalogRecord>(m_loginUser->favoritesCatalogs.begin(),
                                               m_loginUser->favoritesCatalogs.end());
            return 0;
        }
    }
    // The caller gets exactly what is kept, as from the cache.
    QVector<TalentCatalogRecord> fetched;
    if (!favorites || !favorites->getFavoritesCatalogListAll(user.userInfoVo.id, fetched))
        return -1;
    out = fetched;
    QMutexLocker lock(&m_stateLock);
    if (m_loginUser) {
        m_loginUser->favoritesCatalogs.assign(fetched.begin(), fetched.end());
        m_loginUser->favoritesCatalogsCached = true;
    }
    return 0;
}

int DataCenterOpt::saveFavoritesCatalog(TalentCatalogRecord& catalog)
{
    UserRecord user;
    FavoritesCalls* favorites = callGroup(m_serviceCall, &DataCenterCalls::favoritesCalls);
    if (!userCopy(user, true))
        return -1;
    bool ok = false;
    if (catalog.id.empty()) {
        catalog.lastModifyTime = toStdString(currentDateTimeString());
        catalog.hrId = user.userInfoVo.id;
        catalog.lastModifyBy = catalog.hrId;
        ok = favorites && favorites->createFavoritesCatalog(catalog);
    } else {
        ok = favorites && favorites->modifyFavoritesCatalog(catalog);
    }
    const int result = unansweredOr(ok, m_serviceCall, -1);
    // Told unknown, the list is read from the platform again too.
    if (result != -1)
        forgetFavoritesCatalogs();
    return result;
}

int DataCenterOpt::deleteFavoritesCatalogById(const QVector<TalentCatalogRecord>& catalogs)
{
    FavoritesCalls* favorites = callGroup(m_serviceCall, &DataCenterCalls::favoritesCalls);
    if (!isOnlineUser() || catalogs.isEmpty())
        return -1;
    // The platform deletes a catalogue with its sub-catalogues: the one
    // whose father is not among them goes, wherever the tree listed it.
    std::set<std::string> ids;
    for (const TalentCatalogRecord& c : catalogs)
        ids.insert(c.id);
    const auto top = std::find_if(catalogs.begin(), catalogs.end(),
                                  [&](const TalentCatalogRecord& c) { return ids.count(c.fatherCatalogId) == 0; });
    const int result = unansweredOr(
        favorites && favorites->deleteFavoritesCatalogById(top != catalogs.end() ? *top : catalogs.front(), true),
        m_serviceCall, -1);
    if (result != -1)
        forgetFavoritesCatalogs();
    return result;
}

int DataCenterOpt::searchFavoritesResumes(const QVector<QString>& catalogIds, bool withChildren,
                                          SearcherConditionRecord& condition, SearcherQueryParam& page,
                                          QVector<ResumeRecord>& out, bool searchFlag)
{
    UserRecord user;
    FavoritesCalls* favorites = callGroup(m_serviceCall, &DataCenterCalls::favoritesCalls);
    if (!userCopy(user, true) || catalogIds.isEmpty())
        return -1;
    condition.hrId = user.userInfoVo.id;
    condition.catalogId = toStdString(catalogIds.front());
    condition.isContainChild = withChildren ? "1" : "0";
    return callStatus(
        favorites && favorites->searchFavoritesResumes(user.userInfoVo.id, condition, page, out, searchFlag), -1);
}

int DataCenterOpt::favoritesStats(char kind, const QVector<QString>& catalogIds, QVector<StatItemRecord>& out)
{
    UserRecord user;
    FavoritesCalls* favorites = callGroup(m_serviceCall, &DataCenterCalls::favoritesCalls);
    if (!userCopy(user, true) || catalogIds.isEmpty())
        return -1;
    // Only the first catalogue is named; more than one means its children too.
    return callStatus(favorites
                          && favorites->getFavoritesStats(user.userInfoVo.id, toStdString(catalogIds.front()), kind,
                                                          catalogIds.size() > 1, out),
                      -1);
}

int DataCenterOpt::getFavoritesStatsType1(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out)
{
    return favoritesStats('1', catalogIds, out);
}

int DataCenterOpt::getFavoritesStatsType2(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out)
{
    return favoritesStats('2', catalogIds, out);
}

int DataCenterOpt::getFavoritesStatsType3(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out)
{
    return favoritesStats('3', catalogIds, out);
}

int DataCenterOpt::moveFavoritesResumes(const QVector<ResumeRecord>& resumes, const QString& targetCatalogId)
{
    UserRecord user;
    FavoritesCalls* favorites = callGroup(m_serviceCall, &DataCenterCalls::favoritesCalls);
    if (!userCopy(user, true))
        return -1;
    // A move whose answer did not come may have been made: unknown.
    return unansweredOr(favorites
                            && favorites->moveResumes(user.userInfoVo.id, joinedIds(resumes, &ResumeRecord::resumeNo),
                                                      toStdString(targetCatalogId)),
                        m_serviceCall, 1);
}

int DataCenterOpt::deleteFavoritesResumes(const QVector<ResumeRecord>& resumes)
{
    UserRecord user;
    FavoritesCalls* favorites = callGroup(m_serviceCall, &DataCenterCalls::favoritesCalls);
    if (!userCopy(user, true))
        return -1;
    return unansweredOr(
        favorites && favorites->deleteResumes(user.userInfoVo.id, joinedIds(resumes, &ResumeRecord::resumeNo)),
        m_serviceCall, 1);
}

int DataCenterOpt::saveToFavoritesFolder(const QVector<ResumeRecord>& resumes, const QString& catalogId,
                                         const QVector<CookieRecord>& cookies, QVector<OptResultItem>& out)
{
    const QString failure = QStringLiteral("保存失败!");
    UserRecord user;
    FavoritesCalls* favorites = callGroup(m_serviceCall, &DataCenterCalls::favoritesCalls);
    if (!userCopy(user, true)) {
        setLastError(failure);
        return -1;
    }
    // The outside site of the last resume speaks for the batch.
    const ResumeRecord last = resumes.isEmpty() ? ResumeRecord() : resumes.back();
    QVector<ExchangeResumeRecord> answers;
    if (!favorites
        || !favorites->saveToFavoritesFolder(user.userInfoVo.id, joinedIds(resumes, &ResumeRecord::id),
                                             joinedIds(resumes, &ResumeRecord::resumeNo), toStdString(catalogId),
                                             last.webFrom, last.webResumeId, cookies, answers)) {
        const bool unanswered = m_serviceCall && m_serviceCall->lastCallUnanswered();
        setLastError(unanswered ? unansweredWriteError() : failure);
        return unanswered ? int(ResultUnanswered) : -1;
    }
    return finishBatch(answers, resumes, failure, out);
}
