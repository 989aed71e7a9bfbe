#pragma once
#include <QVector>

#include <string>

struct TalentCatalogRecord;
struct StatItemRecord;
struct SearcherConditionRecord;
struct SearcherQueryParam;
struct ResumeRecord;
struct CookieRecord;
struct ExchangeResumeRecord;

// What the data center needs of the favourites service's calls. Resume
// numbers and ids travel joined with ";".
class FavoritesCalls
{
public:
    virtual ~FavoritesCalls() = default;

    // Catalogues. Deleting moves the resumes to the parent (the record's
    // fatherCatalogId); creating writes the new id into the record.
    virtual bool deleteFavoritesCatalogById(const TalentCatalogRecord& catalog, bool deleteFlag) = 0;
    virtual bool createFavoritesCatalog(TalentCatalogRecord& catalog) = 0;
    virtual bool modifyFavoritesCatalog(const TalentCatalogRecord& catalog) = 0;
    // Every catalogue of the user, appended.
    virtual bool getFavoritesCatalogListAll(const std::string& hrId, QVector<TalentCatalogRecord>& catalogs) = 0;

    // Counts by source ('1'), education ('2') or work years ('3'), appended.
    virtual bool getFavoritesStats(const std::string& hrId, const std::string& catalogId, char kind, bool withChildren,
                                   QVector<StatItemRecord>& lines) = 0;

    // Resumes in the catalogues (the answer's boolean for move and delete).
    virtual bool moveResumes(const std::string& hrId, const std::string& resumeNos, const std::string& catalogId) = 0;
    virtual bool deleteResumes(const std::string& hrId, const std::string& resumeNos) = 0;
    // One outcome per resume, appended.
    virtual bool saveToFavoritesFolder(const std::string& hrId, const std::string& resIds, const std::string& resumeNos,
                                       const std::string& catalogId, const std::string& webFrom,
                                       const std::string& webResumeId, const QVector<CookieRecord>& cookies,
                                       QVector<ExchangeResumeRecord>& outcomes) = 0;
    // One page of the catalogues' resumes, appended; the page takes the
    // answer's numbers (no page number when there is nothing).
    virtual bool searchFavoritesResumes(const std::string& hrId, const SearcherConditionRecord& condition,
                                        SearcherQueryParam& page, QVector<ResumeRecord>& resumes, bool isSearch) = 0;
};
