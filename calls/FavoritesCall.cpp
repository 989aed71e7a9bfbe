#include "calls/FavoritesCall.h"

#include "FavoritesServiceClient.h"
#include "convert/FavoritesServiceConvert.h"
#include "convert/Records.h"

using namespace FavoritesService;
using qk::soapText;

namespace {

constexpr char kEndpointKey[] = "FavoritesService";
using Proxy = FavoritesServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

/// A catalogue request over a private copy of the caller's record.
struct CatalogRequest
{
    explicit CatalogRequest(const TalentCatalogRecord& catalog) : copy(catalog)
    {
        convertRecordToTalentCatalogVo(copy, &vo);
    }
    TalentCatalogRecord copy;
    ns8__FavoritesCatalogVo vo;
};

/// The name of a statistics line by its kind; empty for any other kind.
const char* statName(const ns13__TalentpoolStatsVo* vo, char kind)
{
    switch (kind) {
    case '1': return vo->sourceFromName;
    case '2': return vo->educationName;
    case '3': return vo->workLongName;
    default: return nullptr;
    }
}

} // namespace

bool FavoritesCall::deleteFavoritesCatalogById(const TalentCatalogRecord& catalog, bool deleteFlag)
{
    // The resumes go to the parent catalogue.
    _ns1__deleteFavoritesCatalogById req;
    req.catalogId = soapText(catalog.id);
    req.targetCatalogId = soapText(catalog.fatherCatalogId);
    req.delflag = &deleteFlag;
    return Call(m_context).flag(&Proxy::deleteFavoritesCatalogById, req);
}

bool FavoritesCall::getFavoritesStats(const std::string& hrId, const std::string& catalogId, char kind,
                                      bool withChildren, QVector<StatItemRecord>& lines)
{
    const std::string type(1, kind);
    _ns1__getFavoritesStats req;
    req.hrId = soapText(hrId);
    req.catalogId = soapText(catalogId);
    req.type = soapText(type);
    req.isContainChild = &withChildren;
    return Call(m_context).list(&Proxy::getFavoritesStats, req, lines,
                                [kind](StatItemRecord& line, const ns13__TalentpoolStatsVo* vo) {
                                    line.count = vo->typeCounts ? int(*vo->typeCounts) : 0;
                                    line.name = toRecordText(statName(vo, kind));
                                });
}

bool FavoritesCall::existResumes()
{
    _ns1__existResumes req;
    return Call(m_context).ok(&Proxy::existResumes, req);
}

bool FavoritesCall::moveResumes(const std::string& hrId, const std::string& resumeNos, const std::string& catalogId)
{
    _ns1__moveResumes req;
    req.hrId = soapText(hrId);
    req.resumeNos = soapText(resumeNos);
    req.catalogId = soapText(catalogId);
    return Call(m_context).flag(&Proxy::moveResumes, req);
}

bool FavoritesCall::getFavoritesCatalog()
{
    _ns1__getFavoritesCatalog req;
    return Call(m_context).ok(&Proxy::getFavoritesCatalog, req);
}

bool FavoritesCall::deleteResumes(const std::string& hrId, const std::string& resumeNos)
{
    _ns1__deleteResumes req;
    req.hrId = soapText(hrId);
    req.resumeNos = soapText(resumeNos);
    return Call(m_context).flag(&Proxy::deleteResumes, req);
}

bool FavoritesCall::saveToFavoritesFolder(const std::string& hrId, const std::string& resIds,
                                          const std::string& resumeNos, const std::string& catalogId,
                                          const std::string& webFrom, const std::string& webResumeId,
                                          const QVector<CookieRecord>& cookies, QVector<ExchangeResumeRecord>& outcomes)
{
    qk::calls::CookieArray<ns6__CookieVo> cookieArray(cookies);
    _ns1__saveToFavoritesFolder req;
    req.hrId = soapText(hrId);
    req.resIds = soapText(resIds);
    req.resumeNos = soapText(resumeNos);
    req.catalogId = soapText(catalogId);
    req.webFrom = soapText(webFrom);
    req.webResumeId = soapText(webResumeId);
    req.__sizecookies = cookieArray.size();
    req.cookies = cookieArray.data();
    return Call(m_context).list(&Proxy::saveToFavoritesFolder, req, outcomes,
                                convertExchangeResumeVoToRecord<ns3__ExchangeResumeVo>);
}

bool FavoritesCall::modifyFavoritesCatalog(const TalentCatalogRecord& catalog)
{
    CatalogRequest request(catalog);
    _ns1__modifyFavoritesCatalog req;
    req.favoritesCatalogVo = &request.vo;
    return Call(m_context).flag(&Proxy::modifyFavoritesCatalog, req);
}

bool FavoritesCall::createFavoritesCatalog(TalentCatalogRecord& catalog)
{
    CatalogRequest request(catalog);
    _ns1__createFavoritesCatalog req;
    req.favoritesCatalogVo = &request.vo;
    return Call(m_context).present(&Proxy::createFavoritesCatalog, req, [&](const char* id) { catalog.id = id; });
}

bool FavoritesCall::searchFavoritesResumes(const std::string& hrId, const SearcherConditionRecord& condition,
                                           SearcherQueryParam& page, QVector<ResumeRecord>& resumes, bool isSearch)
{
    SearcherConditionRecord copy = condition;
    ns10__SearcherConditionVo conditionVo;
    convertRecordToSearcherConditionVo(copy, &conditionVo);
    qk::calls::PageRequest<ns10__HrPageVo> pageRequest(page);
    bool no = false;
    _ns1__searchFavoritesResumes req;
    req.hrId = soapText(hrId);
    req.conditionVo = &conditionVo;
    req.pageVo = &pageRequest.vo;
    req.isSearch = &isSearch;
    req.isSetWeight = &no;
    req.withWeights = &no;
    const bool ok = Call(m_context).present(&Proxy::searchFavoritesResumes, req, [&](const ns10__HrPageVo* answer) {
        qk::calls::copyPageBack(*answer, page);
        qk::calls::appendRecords(resumes, answer->__sizeresumeVos, answer->resumeVos,
                                 [](ResumeRecord& r, const ns7__HrResumeVo* vo) { convertHrResumeVoToRecord(r, vo); });
    });
    qk::calls::applyEmptyPageRule(page);
    return ok;
}

bool FavoritesCall::getFavoritesCatalogListAll(const std::string& hrId, QVector<TalentCatalogRecord>& catalogs)
{
    // Every catalogue on one page; the answer's page numbers are not read.
    SearcherQueryParam all;
    all.pageNo = 1;
    all.pageSize = -1;
    qk::calls::PageRequest<ns10__HrPageVo> pageRequest(all);
    _ns1__getFavoritesCatalogListAll req;
    req.hrId = soapText(hrId);
    req.pageVo = &pageRequest.vo;
    return Call(m_context).read(
        &Proxy::getFavoritesCatalogListAll, req, [&](const _ns1__getFavoritesCatalogListAllResponse& answer) {
            if (!answer.return_)
                return;
            qk::calls::appendRecords(catalogs, answer.return_->__sizefavoritesCatalogVos,
                                     answer.return_->favoritesCatalogVos,
                                     [](TalentCatalogRecord& r, const ns8__FavoritesCatalogVo* vo) {
                                         r.opFlag = '\0';
                                         convertTalentCatalogVoToRecord(r, vo);
                                     });
        });
}
