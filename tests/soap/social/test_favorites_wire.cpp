// The favourites binding on the wire (SOAP 1.2): every request compared
// element by element with hand-written XML, hand-written answers read into
// the right fields, the one-way setters, failing peers and the namespace
// table.

#include <gtest/gtest.h>

#include <functional>

#include "FavoritesServiceClient.h"
#include "SocialWire.h"

using namespace FavoritesService;
using namespace qk::test::social;
using qk::test::bodyElements;
using qk::test::expectedElements;
using qk::test::SoapTestPeer;

namespace {

const char* const kPath = "/hr/services/FavoritesService.FavoritesServiceHttpSoap11Endpoint/";

struct Favorites : qk::test::PeerBinding<FavoritesServiceSoap11BindingProxy>
{
    explicit Favorites(SoapTestPeer& peer) : PeerBinding(peer, serviceDescription(), kPath) {}
};

void answer(SoapTestPeer& peer, const std::string& body)
{
    reply(peer, kFavoritesSvc, body, 2);
}

TEST(FavoritesWire, RequestsOfEachFamily)
{
    int pageNo = 1, pageSize = -1;
    LONG64 zero = 0;
    ns10__HrPageVo page;
    page.pageNo = &pageNo;
    page.pageSize = &pageSize;
    page.totalCount = &zero;
    page.totalPages = &zero;
    const std::string paging = "<r:pageNo>1</r:pageNo><r:pageSize>-1</r:pageSize><r:totalCount>0</r:totalCount>"
                               "<r:totalPages>0</r:totalPages>";
    ns8__FavoritesCatalogVo catalog;
    catalog.catalogName = t("研发 & 测试");
    catalog.fatherCatalogId = t("");
    catalog.hrId = t("h1");
    ns6__CookieVo c1, c2;
    int session = 1;
    c1.name = t("sid");
    c1.value = t("x<y");
    c1.type = &session;
    c2.name = t("lang");
    ns6__CookieVo* cookies[] = {&c1, &c2};
    ns10__SearcherConditionVo condition;
    condition.catalogId = t("k1");
    condition.keyWord = t("C++");
    bool yes = true, no = false;

    struct Case
    {
        const char* op;
        std::function<int(FavoritesServiceSoap11BindingProxy&)> send;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"createFavoritesCatalog",
         [&](FavoritesServiceSoap11BindingProxy& p) {
             _ns1__createFavoritesCatalog r;
             r.favoritesCatalogVo = &catalog;
             _ns1__createFavoritesCatalogResponse a;
             return p.createFavoritesCatalog(&r, a);
         },
         "<s:favoritesCatalogVo xsi:type=\"fc:FavoritesCatalogVo\"><fc:catalogName>研发 &amp; 测试</fc:catalogName><fc:fatherCatalogId/>"
         "<fc:hrId>h1</fc:hrId></s:favoritesCatalogVo>"},
        {"modifyFavoritesCatalog",
         [&](FavoritesServiceSoap11BindingProxy& p) {
             ns8__FavoritesCatalogVo renamed = catalog;
             renamed.id = t("k1");
             _ns1__modifyFavoritesCatalog r;
             r.favoritesCatalogVo = &renamed;
             _ns1__modifyFavoritesCatalogResponse a;
             return p.modifyFavoritesCatalog(&r, a);
         },
         "<s:favoritesCatalogVo xsi:type=\"fc:FavoritesCatalogVo\"><fc:catalogName>研发 &amp; 测试</fc:catalogName><fc:fatherCatalogId/>"
         "<fc:hrId>h1</fc:hrId><fc:id>k1</fc:id></s:favoritesCatalogVo>"},
        {"deleteFavoritesCatalogById",
         [&](FavoritesServiceSoap11BindingProxy& p) {
             _ns1__deleteFavoritesCatalogById r;
             r.catalogId = t("k2");
             r.targetCatalogId = t("k1");
             r.delflag = &yes;
             _ns1__deleteFavoritesCatalogByIdResponse a;
             return p.deleteFavoritesCatalogById(&r, a);
         },
         "<s:catalogId>k2</s:catalogId><s:targetCatalogId>k1</s:targetCatalogId><s:delflag>true</s:delflag>"},
        {"getFavoritesCatalogListAll",
         [&](FavoritesServiceSoap11BindingProxy& p) {
             _ns1__getFavoritesCatalogListAll r;
             r.hrId = t("h1");
             r.pageVo = &page;
             _ns1__getFavoritesCatalogListAllResponse a;
             return p.getFavoritesCatalogListAll(&r, a);
         },
         "<s:hrId>h1</s:hrId><s:pageVo xsi:type=\"r:HrPageVo\">" + paging + "</s:pageVo>"},
        // One cookies element per entry, after the outside resume id.
        {"saveToFavoritesFolder",
         [&](FavoritesServiceSoap11BindingProxy& p) {
             _ns1__saveToFavoritesFolder r;
             r.hrId = t("h1");
             r.resIds = t("r1;r2");
             r.catalogId = t("k1");
             r.resumeNos = t("n1;n2");
             r.webFrom = t("1");
             r.webResumeId = t("");
             r.__sizecookies = 2;
             r.cookies = cookies;
             _ns1__saveToFavoritesFolderResponse a;
             return p.saveToFavoritesFolder(&r, a);
         },
         "<s:hrId>h1</s:hrId><s:resIds>r1;r2</s:resIds><s:catalogId>k1</s:catalogId><s:resumeNos>n1;n2</s:resumeNos>"
         "<s:webFrom>1</s:webFrom><s:webResumeId/>"
         "<s:cookies xsi:type=\"l:CookieVo\"><l:name>sid</l:name><l:type>1</l:type><l:value>x&lt;y</l:value></s:cookies>"
         "<s:cookies xsi:type=\"l:CookieVo\"><l:name>lang</l:name></s:cookies>"},
        // A count without an array writes no cookie.
        {"saveToFavoritesFolder",
         [&](FavoritesServiceSoap11BindingProxy& p) {
             _ns1__saveToFavoritesFolder r;
             r.hrId = t("h1");
             r.__sizecookies = 3;
             _ns1__saveToFavoritesFolderResponse a;
             return p.saveToFavoritesFolder(&r, a);
         },
         "<s:hrId>h1</s:hrId>"},
        {"getFavoritesCatalog",
         [&](FavoritesServiceSoap11BindingProxy& p) {
             _ns1__getFavoritesCatalog r;
             r.catalogId = t("k1");
             _ns1__getFavoritesCatalogResponse a;
             return p.getFavoritesCatalog(&r, a);
         },
         "<s:catalogId>k1</s:catalogId>"},
        // The condition before the page, as declared.
        {"searchFavoritesResumes",
         [&](FavoritesServiceSoap11BindingProxy& p) {
             _ns1__searchFavoritesResumes r;
             r.hrId = t("h1");
             r.conditionVo = &condition;
             r.pageVo = &page;
             r.isSearch = &yes;
             r.isSetWeight = &no;
             r.withWeights = &no;
             _ns1__searchFavoritesResumesResponse a;
             return p.searchFavoritesResumes(&r, a);
         },
         "<s:hrId>h1</s:hrId><s:conditionVo xsi:type=\"r:SearcherConditionVo\"><r:catalogId>k1</r:catalogId><r:keyWord>C++</r:keyWord></s:conditionVo>"
         "<s:pageVo xsi:type=\"r:HrPageVo\">"
             + paging
             + "</s:pageVo><s:isSearch>true</s:isSearch><s:isSetWeight>false</s:isSetWeight>"
               "<s:withWeights>false</s:withWeights>"},
        {"existResumes",
         [&](FavoritesServiceSoap11BindingProxy& p) {
             _ns1__existResumes r;
             _ns1__existResumesResponse a;
             return p.existResumes(&r, a);
         },
         ""},
        {"moveResumes",
         [&](FavoritesServiceSoap11BindingProxy& p) {
             _ns1__moveResumes r;
             r.hrId = t("h1");
             r.resumeNos = t("n1;n2;");
             r.catalogId = t("k3");
             _ns1__moveResumesResponse a;
             return p.moveResumes(&r, a);
         },
         "<s:hrId>h1</s:hrId><s:resumeNos>n1;n2;</s:resumeNos><s:catalogId>k3</s:catalogId>"},
        {"getFavoritesStats",
         [&](FavoritesServiceSoap11BindingProxy& p) {
             _ns1__getFavoritesStats r;
             r.hrId = t("h1");
             r.catalogId = t("k1");
             r.type = t("2");
             r.isContainChild = &no;
             _ns1__getFavoritesStatsResponse a;
             return p.getFavoritesStats(&r, a);
         },
         "<s:hrId>h1</s:hrId><s:catalogId>k1</s:catalogId><s:type>2</s:type><s:isContainChild>false</s:isContainChild>"},
        {"deleteResumes",
         [&](FavoritesServiceSoap11BindingProxy& p) {
             _ns1__deleteResumes r;
             r.hrId = t("");
             r.resumeNos = t("n1");
             _ns1__deleteResumesResponse a;
             return p.deleteResumes(&r, a);
         },
         "<s:hrId/><s:resumeNos>n1</s:resumeNos>"},
    };
    std::vector<qk::test::RequestCase<FavoritesServiceSoap11BindingProxy>> requests;
    for (const Case& c : cases)
        requests.push_back({c.op, c.send, "<s:" + std::string(c.op) + ">" + c.body + "</s:" + c.op + ">"});
    qk::test::expectRequests(serviceDescription(), kPath, handNamespaces(kFavoritesSvc), "s", requests);
}

TEST(FavoritesWire, AnswersAreRead)
{
    SoapTestPeer peer;
    Favorites b(peer);
    // All catalogues: the page's catalogue list in document order, a nil
    // entry counted, other lists and unknown children passed over.
    answer(peer, "<s:getFavoritesCatalogListAllResponse><s:return>"
                 "<r:favoritesCatalogVos><fc:id>k1</fc:id><fc:catalogName>重点</fc:catalogName></r:favoritesCatalogVos>"
                 "<r:totalCount>2</r:totalCount><r:favoritesCatalogVos xsi:nil=\"true\"/><r:unknown/>"
                 "<r:favoritesCatalogVos><fc:fatherCatalogId>k1</fc:fatherCatalogId><fc:id>k2</fc:id>"
                 "<fc:hrId>h1</fc:hrId></r:favoritesCatalogVos></s:return></s:getFavoritesCatalogListAllResponse>");
    _ns1__getFavoritesCatalogListAll all;
    _ns1__getFavoritesCatalogListAllResponse allResp;
    ASSERT_EQ(SOAP_OK, b.proxy.getFavoritesCatalogListAll(&all, allResp)) << b.why();
    ASSERT_NE(nullptr, allResp.return_);
    ASSERT_EQ(3, allResp.return_->__sizefavoritesCatalogVos);
    EXPECT_EQ("重点", str(allResp.return_->favoritesCatalogVos[0]->catalogName));
    EXPECT_EQ(nullptr, allResp.return_->favoritesCatalogVos[1]);
    EXPECT_EQ("k1", str(allResp.return_->favoritesCatalogVos[2]->fatherCatalogId));
    EXPECT_EQ(2, *allResp.return_->totalCount);

    // Results of a save, one per resume.
    answer(peer, "<s:saveToFavoritesFolderResponse><s:return><u:resId>r1</u:resId><u:status>1</u:status></s:return>"
                 "<s:return><u:failureCause>简历已在该收藏夹中</u:failureCause><u:resId>r2</u:resId>"
                 "<u:status>0</u:status></s:return></s:saveToFavoritesFolderResponse>");
    _ns1__saveToFavoritesFolder save;
    _ns1__saveToFavoritesFolderResponse saved;
    ASSERT_EQ(SOAP_OK, b.proxy.saveToFavoritesFolder(&save, saved)) << b.why();
    ASSERT_EQ(2, saved.__sizereturn_);
    EXPECT_EQ(nullptr, saved.return_[0]->failureCause);
    EXPECT_EQ("简历已在该收藏夹中", str(saved.return_[1]->failureCause));

    // Statistics lines with their 64-bit counts.
    answer(peer, "<s:getFavoritesStatsResponse><s:return><tp:educationName>本科</tp:educationName>"
                 "<tp:typeCounts>5000000000</tp:typeCounts></s:return><s:return><tp:typeCounts>7</tp:typeCounts>"
                 "</s:return></s:getFavoritesStatsResponse>");
    _ns1__getFavoritesStats stats;
    _ns1__getFavoritesStatsResponse statsResp;
    ASSERT_EQ(SOAP_OK, b.proxy.getFavoritesStats(&stats, statsResp)) << b.why();
    ASSERT_EQ(2, statsResp.__sizereturn_);
    EXPECT_EQ(5000000000LL, *statsResp.return_[0]->typeCounts);
    EXPECT_EQ(nullptr, statsResp.return_[1]->educationName);

    // A found resume keeps its number, collection date and outside site.
    answer(peer, "<s:searchFavoritesResumesResponse><s:return><r:resumeVos><sy:id>r1</sy:id>"
                 "<sy:resumeNo>QK1</sy:resumeNo><sy:collectDate>2024-03-06</sy:collectDate>"
                 "<sy:webFrom>1</sy:webFrom><sy:jobSeekerVo><r:name>张伟</r:name></sy:jobSeekerVo></r:resumeVos>"
                 "<r:pageNo>1</r:pageNo></s:return></s:searchFavoritesResumesResponse>");
    _ns1__searchFavoritesResumes search;
    _ns1__searchFavoritesResumesResponse found;
    ASSERT_EQ(SOAP_OK, b.proxy.searchFavoritesResumes(&search, found)) << b.why();
    ASSERT_TRUE(found.return_ && found.return_->__sizeresumeVos == 1);
    const ns7__HrResumeVo* r = found.return_->resumeVos[0];
    EXPECT_EQ("QK1", str(r->resumeNo));
    EXPECT_EQ("1", str(r->webFrom));
    EXPECT_EQ("张伟", str(r->jobSeekerVo->name));

    // The new catalogue's id, a flag, and their absence.
    answer(peer, "<s:createFavoritesCatalogResponse><s:return>k9</s:return></s:createFavoritesCatalogResponse>");
    _ns1__createFavoritesCatalog create;
    _ns1__createFavoritesCatalogResponse created;
    ASSERT_EQ(SOAP_OK, b.proxy.createFavoritesCatalog(&create, created)) << b.why();
    EXPECT_EQ("k9", str(created.return_));
    answer(peer, "<s:createFavoritesCatalogResponse/>");
    ASSERT_EQ(SOAP_OK, b.proxy.createFavoritesCatalog(&create, created)) << b.why();
    EXPECT_EQ(nullptr, created.return_);
    answer(peer, "<s:moveResumesResponse><s:return>0</s:return></s:moveResumesResponse>");
    _ns1__moveResumes move;
    _ns1__moveResumesResponse moved;
    ASSERT_EQ(SOAP_OK, b.proxy.moveResumes(&move, moved)) << b.why();
    ASSERT_NE(nullptr, moved.return_);
    EXPECT_FALSE(*moved.return_);
}

TEST(FavoritesWire, OneWaySetters)
{
    SoapTestPeer peer;
    Favorites b(peer);
    peer.setReply("", 202, "text/plain");
    ns12__FavoritesCatalogManager manager;
    _ns1__setFavoritesCatalogManager req;
    req.favoritesCatalogManager = &manager;
    ASSERT_EQ(SOAP_OK, b.proxy.setFavoritesCatalogManager(&req)) << b.why();
    const auto sent = peer.lastRequest();
    EXPECT_NE(std::string::npos, sent.header("Content-Type").find("action=\"urn:setFavoritesCatalogManager\""));
    // A manager without content: an empty element with its schema type.
    EXPECT_EQ(
        expectedElements("<s:setFavoritesCatalogManager><s:favoritesCatalogManager "
                         "xsi:type=\"m:FavoritesCatalogManager\"/></s:setFavoritesCatalogManager>",
                         handNamespaces(kFavoritesSvc) + " xmlns:m=\"" + pkg("manager.favoritesCatalog.hr") + "\""),
        bodyElements(sent.body));
    peer.setReply("", 500, "text/plain");
    _ns1__setFavoritesResumeManager other;
    EXPECT_EQ(500, b.proxy.setFavoritesResumeManager(&other));
}

TEST(FavoritesWire, FailingPeersAndNamespaces)
{
    qk::test::expectPeerFailures(serviceDescription(), &FavoritesServiceSoap11BindingProxy::getFavoritesStats, kPath,
                                 "<s:getFavoritesStatsResponse xmlns:s=\"" + kFavoritesSvc + "\"/>");

    FavoritesServiceSoap11BindingProxy proxy;
    qk::test::prepareUnderDomain(proxy, serviceDescription());
    const std::string svc = "http://impl.service.favoritesCatalog.hr.corp.test";
    const auto p = [](const char* package) { return pkg(package, "corp.test"); };
    EXPECT_EQ(qk::test::soap12Table(
                  ownRows({"ns2 " + p("system.vo.business.qk"), "ns3 " + p("user.vo.business.qk"),
                           "ns4 " + p("resume.entity.business.qk"), "ns5 " + p("position.vo.business.qk"),
                           "ns6 " + p("logintrack.vo.business.qk"), "ns7 " + p("sychronous.vo.business.qk"),
                           "ns8 " + p("favoritesCatalog.vo.business.qk"), "ns9 " + p("entity.business.qk"),
                           "ns10 " + p("resume.vo.business.qk"), "ns11 " + p("recruitment.vo.business.qk"),
                           "ns12 " + p("manager.favoritesCatalog.hr"), "ns13 " + p("talentpool.vo.business.qk"),
                           "ns14 " + svc + "/FavoritesServiceSoap11Binding", "ns1 " + svc,
                           "ns15 " + svc + "/FavoritesServiceSoap12Binding"})),
              qk::test::namespaceRows(proxy));
    EXPECT_EQ(2, proxy.version);
}

} // namespace

namespace {

// The SOAP 1.2 twin binding (ns15) sends through its own wrappers, to the
// default endpoint when given none, the same messages as the first: a
// catalogue with its type named, and a one-way setter.
TEST(FavoritesWire, TwinBindingSendsTheSameMessages)
{
    ns8__FavoritesCatalogVo catalog;
    catalog.catalogName = t("研发");
    catalog.hrId = t("h1");
    qk::test::expectTwinSendsAlike<FavoritesServiceSoap11BindingProxy, FavoritesServiceSoap12BindingProxy>(
        serviceDescription(),
        SoapTestPeer::envelope(
            "<s:modifyFavoritesCatalogResponse><s:return>true</s:return></s:modifyFavoritesCatalogResponse>", 2,
            handNamespaces(kFavoritesSvc)),
        200, [&](auto& proxy) {
            _ns1__modifyFavoritesCatalog r;
            r.favoritesCatalogVo = &catalog;
            _ns1__modifyFavoritesCatalogResponse a;
            const int rc = proxy.modifyFavoritesCatalog(&r, a);
            return rc == SOAP_OK && !(a.return_ && *a.return_) ? SOAP_NO_DATA : rc;
        });
    qk::test::expectTwinSendsAlike<FavoritesServiceSoap11BindingProxy, FavoritesServiceSoap12BindingProxy>(
        serviceDescription(), "", 202, [](auto& proxy) {
            ns12__FavoritesCatalogManager manager;
            _ns1__setFavoritesCatalogManager r;
            r.favoritesCatalogManager = &manager;
            return proxy.setFavoritesCatalogManager(&r);
        });
}

} // namespace
