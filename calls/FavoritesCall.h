#pragma once
// Calls of the favourites service (endpoint setting "FavoritesService"):
// favourites catalogues, the resumes kept in them and their statistics.

#include "calls/CallSupport.h"
#include "data/center/FavoritesCalls.h"

class FavoritesCall : public FavoritesCalls
{
public:
    explicit FavoritesCall(const qk::calls::CallContext& context) : m_context(context) {}

    bool deleteFavoritesCatalogById(const TalentCatalogRecord& catalog, bool deleteFlag) override;
    bool getFavoritesStats(const std::string& hrId, const std::string& catalogId, char kind, bool withChildren,
                           QVector<StatItemRecord>& lines) override;
    bool existResumes();
    bool moveResumes(const std::string& hrId, const std::string& resumeNos, const std::string& catalogId) override;
    bool getFavoritesCatalog();
    bool deleteResumes(const std::string& hrId, const std::string& resumeNos) override;
    bool saveToFavoritesFolder(const std::string& hrId, const std::string& resIds, const std::string& resumeNos,
                               const std::string& catalogId, const std::string& webFrom, const std::string& webResumeId,
                               const QVector<CookieRecord>& cookies, QVector<ExchangeResumeRecord>& outcomes) override;
    bool modifyFavoritesCatalog(const TalentCatalogRecord& catalog) override;
    bool createFavoritesCatalog(TalentCatalogRecord& catalog) override;
    bool searchFavoritesResumes(const std::string& hrId, const SearcherConditionRecord& condition,
                                SearcherQueryParam& page, QVector<ResumeRecord>& resumes, bool isSearch) override;
    bool getFavoritesCatalogListAll(const std::string& hrId, QVector<TalentCatalogRecord>& catalogs) override;

private:
    const qk::calls::CallContext& m_context;
};
