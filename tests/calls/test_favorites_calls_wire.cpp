// The favourites and updatable-resume calls against the recording peer:
// requests, answers, paging and failures.

#include <gtest/gtest.h>

#include <algorithm>

#include "FavoritesServiceClient.h"
#include "UpdatableResumeServiceClient.h"
#include "WireTestSupport.h"
#include "convert/Records.h"

using qk::test::CallsWire;
using qk::test::elementCount;
using qk::test::elementText;
using qk::test::elementTexts;
using qk::test::returnList;
using qk::test::sampleCatalog;
using qk::test::Service;
using qk::test::t;

namespace {

using Favorites = Service<FavoritesService::FavoritesServiceSoap11BindingProxy, FavoritesService::serviceDescription>;
using Updatable = Service<UpdatableResumeService::UpdatableResumeServiceSoap11BindingProxy,
                          UpdatableResumeService::serviceDescription>;

bool g_true = true;

} // namespace

// --- favourites catalogues -----------------------------------------------------

TEST_F(CallsWire, FavoritesCataloguesCreatedRenamedDeletedListed)
{
    using namespace FavoritesService;
    FavoritesCall& favorites = calls.favoritesCall();

    // Creating: texts plain, the new id written into the record only.
    _ns1__createFavoritesCatalogResponse created;
    created.return_ = t("fc-<new>");
    respond<Favorites>(created, "ns1:createFavoritesCatalogResponse");
    TalentCatalogRecord fresh = sampleCatalog("", "&quot;急&quot; Java &amp; Go");
    ASSERT_TRUE(favorites.createFavoritesCatalog(fresh));
    std::string body = sentBody();
    EXPECT_EQ("\"急\" Java &amp; Go", elementText(body, "catalogName")) << "sent plain";
    EXPECT_EQ("<empty>", elementText(body, "id"));
    EXPECT_EQ("<absent>", elementText(body, "lastModifyTime"));
    EXPECT_EQ("fc-<new>", fresh.id) << "taken byte for byte";
    EXPECT_EQ("&quot;急&quot; Java &amp; Go", fresh.catalogName);
    _ns1__createFavoritesCatalogResponse noId;
    respond<Favorites>(noId, "ns1:createFavoritesCatalogResponse");
    TalentCatalogRecord refused = sampleCatalog("", "&quot;急&quot; Java &amp; Go");
    EXPECT_FALSE(favorites.createFavoritesCatalog(refused));
    EXPECT_EQ("", refused.id);

    _ns1__modifyFavoritesCatalogResponse modified;
    modified.return_ = &g_true;
    respond<Favorites>(modified, "ns1:modifyFavoritesCatalogResponse");
    const TalentCatalogRecord existing = sampleCatalog("fc1", "&quot;急&quot; Java &amp; Go");
    ASSERT_TRUE(favorites.modifyFavoritesCatalog(existing));
    EXPECT_EQ("fc1", elementText(sentBody(), "id"));
    EXPECT_EQ("&quot;急&quot; Java &amp; Go", existing.catalogName);

    // Deleting: the resumes go to the parent; the flag as given.
    _ns1__deleteFavoritesCatalogByIdResponse deleted;
    deleted.return_ = &g_true;
    respond<Favorites>(deleted, "ns1:deleteFavoritesCatalogByIdResponse");
    ASSERT_TRUE(favorites.deleteFavoritesCatalogById(existing, true));
    body = sentBody();
    EXPECT_EQ("fc1", elementText(body, "catalogId"));
    EXPECT_EQ("parent", elementText(body, "targetCatalogId"));
    EXPECT_EQ("true", elementText(body, "delflag"));

    // Listing every catalogue: page 1 of size -1, absent entries skipped,
    // the answer's paging not read.
    ns8__FavoritesCatalogVo a, b;
    a.id = t("fc1");
    a.catalogName = t("O'Neil");
    b.id = t("fc2");
    ns8__FavoritesCatalogVo* list[] = {&a, nullptr, &b};
    int page7 = 7;
    ns10__HrPageVo page;
    page.pageNo = &page7;
    page.__sizefavoritesCatalogVos = 3;
    page.favoritesCatalogVos = list;
    _ns1__getFavoritesCatalogListAllResponse all;
    all.return_ = &page;
    respond<Favorites>(all, "ns1:getFavoritesCatalogListAllResponse");
    QVector<TalentCatalogRecord> catalogs;
    ASSERT_TRUE(favorites.getFavoritesCatalogListAll("h1", catalogs));
    body = sentBody();
    EXPECT_EQ("1", elementText(body, "pageNo"));
    EXPECT_EQ("-1", elementText(body, "pageSize"));
    EXPECT_EQ("h1", elementText(body, "hrId"));
    ASSERT_EQ(2, catalogs.size());
    EXPECT_EQ("O&#039;Neil", catalogs[0].catalogName);
    EXPECT_EQ('\0', catalogs[0].opFlag);
    EXPECT_EQ("fc2", catalogs[1].id);
    _ns1__getFavoritesCatalogListAllResponse none;
    respond<Favorites>(none, "ns1:getFavoritesCatalogListAllResponse");
    EXPECT_TRUE(favorites.getFavoritesCatalogListAll("h1", catalogs));
    EXPECT_EQ(2, catalogs.size());

    // The two kept without a caller: empty requests, any answer will do.
    _ns1__existResumesResponse exist;
    respond<Favorites>(exist, "ns1:existResumesResponse");
    EXPECT_TRUE(favorites.existResumes());
    EXPECT_EQ("<absent>", elementText(sentBody(), "catalogId"));
    _ns1__getFavoritesCatalogResponse one;
    respond<Favorites>(one, "ns1:getFavoritesCatalogResponse");
    EXPECT_TRUE(favorites.getFavoritesCatalog());
    EXPECT_EQ("<absent>", elementText(sentBody(), "catalogId"));
}

TEST_F(CallsWire, FavoritesStatisticsNameLinesByKind)
{
    using namespace FavoritesService;
    FavoritesCall& favorites = calls.favoritesCall();
    ns13__TalentpoolStatsVo sourced, educated;
    LONG64 three = 3, seven = 7;
    sourced.typeCounts = &three;
    sourced.sourceFromName = t("好友\"分享\"");
    sourced.educationName = t("本科");
    educated.typeCounts = &seven;
    educated.workLongName = t("3-5年");
    ns13__TalentpoolStatsVo* list[] = {&sourced, nullptr, &educated};
    _ns1__getFavoritesStatsResponse r;
    returnList(r, list);
    const struct
    {
        char kind;
        const char* first;
        const char* second;
    } kinds[] = {{'1', "好友&quot;分享&quot;", ""}, {'2', "本科", ""}, {'3', "", "3-5年"}, {'4', "", ""}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        respond<Favorites>(r, "ns1:getFavoritesStatsResponse");
        QVector<StatItemRecord> lines;
        ASSERT_TRUE(favorites.getFavoritesStats("h1", "fc1", k.kind, k.kind == '2', lines));
        const std::string body = sentBody();
        EXPECT_EQ(std::string(1, k.kind), elementText(body, "type")) << "one character";
        EXPECT_EQ(k.kind == '2' ? "true" : "false", elementText(body, "isContainChild"));
        ASSERT_EQ(2, lines.size());
        EXPECT_EQ(3, lines[0].count);
        EXPECT_EQ(k.first, lines[0].name);
        EXPECT_EQ(7, lines[1].count);
        EXPECT_EQ(k.second, lines[1].name);
        EXPECT_EQ(0, lines[1].value1);
        EXPECT_EQ(0, lines[1].value2);
    }
}

TEST_F(CallsWire, FavoritesResumesMovedDeletedSavedAndSearched)
{
    using namespace FavoritesService;
    FavoritesCall& favorites = calls.favoritesCall();
    _ns1__moveResumesResponse moved;
    moved.return_ = &g_true;
    respond<Favorites>(moved, "ns1:moveResumesResponse");
    ASSERT_TRUE(favorites.moveResumes("h1", "N1;N2", "fc2"));
    EXPECT_EQ("N1;N2", elementText(sentBody(), "resumeNos"));
    EXPECT_EQ("fc2", elementText(sentBody(), "catalogId"));
    _ns1__deleteResumesResponse deleted;
    respond<Favorites>(deleted, "ns1:deleteResumesResponse");
    EXPECT_FALSE(favorites.deleteResumes("h1", "N1")) << "no return";
    EXPECT_EQ("N1", elementText(sentBody(), "resumeNos"));

    // Saving: the six texts, the cookies, one outcome per present answer.
    ns3__ExchangeResumeVo ok, failed;
    ok.resId = t("r1");
    ok.status = t("成功");
    failed.resId = t("r2");
    failed.status = t("失败");
    failed.failureCause = t("已收藏");
    ns3__ExchangeResumeVo* outcomes[] = {&ok, nullptr, &failed};
    _ns1__saveToFavoritesFolderResponse saved;
    returnList(saved, outcomes);
    respond<Favorites>(saved, "ns1:saveToFavoritesFolderResponse");
    QVector<ExchangeResumeRecord> results;
    ASSERT_TRUE(favorites.saveToFavoritesFolder("h1", "r1;r2", "N1;N2", "fc1", "2", "w9", {}, results));
    std::string body = sentBody();
    for (const auto& [field, value] : {std::pair{"resIds", "r1;r2"},
                                       {"resumeNos", "N1;N2"},
                                       {"catalogId", "fc1"},
                                       {"webFrom", "2"},
                                       {"webResumeId", "w9"}})
        EXPECT_EQ(value, elementText(body, field)) << field;
    EXPECT_EQ(0u, elementCount(body, "cookies"));
    ASSERT_EQ(2, results.size());
    EXPECT_EQ("成功", results[0].status);
    EXPECT_EQ("已收藏", results[1].failureCause);
    CookieRecord cookie;
    cookie.name = "sid";
    cookie.value = "1";
    respond<Favorites>(saved, "ns1:saveToFavoritesFolderResponse");
    ASSERT_TRUE(favorites.saveToFavoritesFolder("h1", "r1", "N1", "fc1", "", "", {cookie}, results));
    EXPECT_EQ(1u, elementCount(sentBody(), "cookies"));
    EXPECT_EQ("0", elementTexts(sentBody(), "type").back()) << "the cookie's type is always sent";

    // Searching: weights off, the flag as given, the empty-page rule.
    ns7__HrResumeVo found;
    found.id = t("r1");
    found.resumeName = t("A&B");
    ns7__HrResumeVo* resumes[] = {nullptr, &found};
    int one = 1;
    LONG64 total = 1, pages = 1;
    ns10__HrPageVo page;
    page.pageNo = &one;
    page.totalCount = &total;
    page.totalPages = &pages;
    page.__sizeresumeVos = 2;
    page.resumeVos = resumes;
    _ns1__searchFavoritesResumesResponse searched;
    searched.return_ = &page;
    respond<Favorites>(searched, "ns1:searchFavoritesResumesResponse");
    SearcherConditionRecord condition;
    condition.catalogId = "fc1";
    condition.keyWord = "A&amp;B";
    SearcherQueryParam asked;
    asked.pageNo = 1;
    asked.pageSize = 15;
    QVector<ResumeRecord> list;
    ASSERT_TRUE(favorites.searchFavoritesResumes("h1", condition, asked, list, true));
    body = sentBody();
    EXPECT_EQ("true", elementText(body, "isSearch"));
    EXPECT_EQ("false", elementText(body, "isSetWeight"));
    EXPECT_EQ("false", elementText(body, "withWeights"));
    EXPECT_EQ("A&amp;B", elementText(body, "keyWord")) << "sent plain: A&B";
    EXPECT_EQ("15", elementText(body, "pageSize"));
    ASSERT_EQ(1, list.size());
    EXPECT_EQ("A&amp;B", list[0].resumeName);
    EXPECT_EQ(0, asked.pageSize) << "an answer without a page size sets 0";
    EXPECT_EQ(1, asked.totalCount);

    total = 0;
    respond<Favorites>(searched, "ns1:searchFavoritesResumesResponse");
    ASSERT_TRUE(favorites.searchFavoritesResumes("h1", condition, asked, list, false));
    EXPECT_EQ("false", elementText(sentBody(), "isSearch"));
    EXPECT_EQ(0, asked.pageNo);
    EXPECT_EQ(0, asked.totalPages);
}

// --- updatable resumes ---------------------------------------------------------------

TEST_F(CallsWire, UpdatablePairsCountedListedAndApplied)
{
    using namespace UpdatableResumeService;
    UpdatableResumeCall& updatable = calls.updatableResumeCall();
    int four = 4;
    _ns1__getUpdatableResumeCountResponse counted;
    counted.return_ = &four;
    respond<Updatable>(counted, "ns1:getUpdatableResumeCountResponse");
    EXPECT_EQ(4, updatable.getUpdatableResumeCount("h1"));
    EXPECT_EQ("h1", elementText(sentBody(), "hrId"));
    _ns1__getUpdatableResumeCountResponse none;
    respond<Updatable>(none, "ns1:getUpdatableResumeCountResponse");
    EXPECT_EQ(0, updatable.getUpdatableResumeCount("h1"));

    // Pairs: only complete ones, in answer order; the resumes page-safe,
    // the relation and pair ids as received.
    ns7__HrResumeVo held, newer, other;
    held.id = t("r-old");
    held.resumeName = t("Ann's");
    newer.id = t("r-new");
    other.id = t("r-x");
    ns12__UpdatableResumeVo complete, noNewer, noRelation;
    complete.id = t("u<1>");
    complete.tprId = t("q1");
    complete.needUpdateResumeVo = &held;
    complete.canUpdateResumeVo = &newer;
    noNewer.tprId = t("q2");
    noNewer.needUpdateResumeVo = &other;
    noRelation.needUpdateResumeVo = &other;
    noRelation.canUpdateResumeVo = &newer;
    ns12__UpdatableResumeVo* pairs[] = {&noNewer, &complete, nullptr, &noRelation};
    int pageNo = 3;
    LONG64 total = 3, pages = 1;
    ns10__HrPageVo page;
    page.pageNo = &pageNo;
    page.totalCount = &total;
    page.totalPages = &pages;
    page.__sizeupdatableResumeVos = 4;
    page.updatableResumeVos = pairs;
    _ns1__getUpdatableResumeResponse listed;
    listed.return_ = &page;
    respond<Updatable>(listed, "ns1:getUpdatableResumeResponse");
    SearcherQueryParam asked;
    asked.pageNo = 1;
    asked.pageSize = 20;
    QVector<UpdatableResumeRecord> list;
    ASSERT_TRUE(updatable.getUpdatableResume("h1", asked, list));
    EXPECT_EQ("20", elementText(sentBody(), "pageSize"));
    ASSERT_EQ(1, list.size());
    EXPECT_EQ("Ann&#039;s", list[0].needUpdateResumeVo.resumeName);
    EXPECT_EQ("r-new", list[0].canUpdateResumeVo.id);
    EXPECT_EQ("q1", list[0].tprId);
    EXPECT_EQ("u<1>", list[0].id);
    EXPECT_EQ(3, asked.pageNo);
    EXPECT_EQ(3, asked.totalCount);

    // Nothing to refresh: no page number, whatever the answer said.
    total = 0;
    respond<Updatable>(listed, "ns1:getUpdatableResumeResponse");
    ASSERT_TRUE(updatable.getUpdatableResume("h1", asked, list));
    EXPECT_EQ(0, asked.pageNo);
    EXPECT_EQ(0, asked.totalPages);
    EXPECT_EQ(0, asked.pageSize) << "absent in the answer";

    // Applying: the ids of both resumes, the relation and the pair.
    _ns1__updateResumeResponse applied;
    applied.return_ = &g_true;
    respond<Updatable>(applied, "ns1:updateResumeResponse");
    ASSERT_TRUE(updatable.updateResume("h1", list));
    const std::string body = sentBody();
    EXPECT_EQ("r-old", elementText(body, "resId"));
    EXPECT_EQ("r-new", elementText(body, "targetResId"));
    EXPECT_EQ("q1", elementText(body, "tprId"));
    EXPECT_EQ("u&lt;1&gt;", elementText(body, "id"));
    EXPECT_EQ("<absent>", elementText(body, "hrId")) << "the user id is not sent";
    EXPECT_EQ(0u, elementCount(body, "canUpdateResumeVo"));
    respond<Updatable>(applied, "ns1:updateResumeResponse");
    ASSERT_TRUE(updatable.updateResume("h1", {}));
    EXPECT_EQ(0u, elementCount(sentBody(), "updatableResumeVos"));
}

TEST_F(CallsWire, FavoritesAndUpdatableCallsFailWithoutTouchingTheirOutputs)
{
    const auto probe = [this] {
        TalentCatalogRecord catalog = sampleCatalog("", "&quot;急&quot; Java &amp; Go");
        EXPECT_FALSE(calls.favoritesCall().createFavoritesCatalog(catalog));
        EXPECT_EQ("", catalog.id);
        QVector<TalentCatalogRecord> catalogs;
        EXPECT_FALSE(calls.favoritesCall().getFavoritesCatalogListAll("h1", catalogs));
        EXPECT_TRUE(catalogs.isEmpty());
        SearcherQueryParam page;
        page.pageNo = 2;
        page.totalCount = 0;
        page.totalPages = 4;
        QVector<ResumeRecord> resumes;
        EXPECT_FALSE(
            calls.favoritesCall().searchFavoritesResumes("h1", SearcherConditionRecord(), page, resumes, false));
        EXPECT_EQ(0, page.pageNo) << "a page without rows has no number, also after a failure";
        EXPECT_EQ(0, page.totalPages);
        EXPECT_EQ(0, calls.updatableResumeCall().getUpdatableResumeCount("h1"));
        SearcherQueryParam pairsPage;
        pairsPage.pageNo = 2;
        pairsPage.totalCount = 5;
        QVector<UpdatableResumeRecord> pairs;
        EXPECT_FALSE(calls.updatableResumeCall().getUpdatableResume("h1", pairsPage, pairs));
        EXPECT_EQ(2, pairsPage.pageNo);
        EXPECT_FALSE(calls.updatableResumeCall().updateResume("h1", {}));
    };
    forEachFailure(2, probe);
    withSilentPeer([this] {
        QVector<StatItemRecord> lines;
        EXPECT_FALSE(calls.favoritesCall().getFavoritesStats("h1", "fc1", '1', false, lines));
        EXPECT_TRUE(lines.isEmpty());
    });
}
