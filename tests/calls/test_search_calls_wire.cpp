// The comment and resume search calls against the recording peer: requests,
// answers, paging, the outside sites' paging blocks, and failures.

#include <gtest/gtest.h>

#include <algorithm>

#include "CommentServiceClient.h"
#include "SearchResumeServiceClient.h"
#include "WireTestSupport.h"
#include "convert/Records.h"

using qk::test::CallsWire;
using qk::test::elementCount;
using qk::test::elementText;
using qk::test::elementTexts;
using qk::test::Service;
using qk::test::t;

namespace {

using Comment = Service<CommentService::CommentServiceSoap11BindingProxy, CommentService::serviceDescription>;
using Search =
    Service<SearchResumeService::SearchResumeServiceSoap11BindingProxy, SearchResumeService::serviceDescription>;

bool g_true = true;

CommentResumeRecord sampleComment()
{
    CommentResumeRecord c;
    c.id = "cm1";
    c.hrId = "h1";
    c.resId = "r1";
    c.author = "王敏";
    c.content = "&quot;好&quot;<br/>沟通 &amp; 协作";
    c.score = 4;
    return c;
}

bool sameComment(const CommentResumeRecord& a, const CommentResumeRecord& b)
{
    return a.id == b.id && a.hrId == b.hrId && a.resId == b.resId && a.author == b.author && a.content == b.content
           && a.score == b.score;
}

} // namespace

// --- comments ----------------------------------------------------------------

TEST_F(CallsWire, CommentsGoOutPlainAndTheFirstComesBack)
{
    using namespace CommentService;
    CommentCall& comments = calls.commentCall();
    _ns1__saveCommentResumeResponse saved;
    saved.return_ = &g_true;
    respond<Comment>(saved, "ns1:saveCommentResumeResponse");
    const CommentResumeRecord comment = sampleComment();
    ASSERT_TRUE(comments.saveCommentResume(comment));
    std::string body = sentBody();
    EXPECT_EQ("\"好\"\n沟通 &amp; 协作", elementText(body, "content")) << "sent plain";
    EXPECT_EQ("4", elementText(body, "score"));
    EXPECT_TRUE(sameComment(sampleComment(), comment)) << "the caller's record stays as it was";

    _ns1__deleteCommentResumeResponse deleted;
    respond<Comment>(deleted, "ns1:deleteCommentResumeResponse");
    EXPECT_FALSE(comments.deleteCommentResume(comment)) << "accepted without return is no success";
    EXPECT_EQ("cm1", elementText(sentBody(), "id"));

    // Two comments: the first fills the record; an empty list leaves it.
    ns5__CommentResumeVo first, second;
    first.content = t("it's \"fine\"");
    first.author = t("王敏");
    second.content = t("second");
    ns5__CommentResumeVo* list[] = {&first, &second};
    ns5__CommentVo vo;
    vo.__sizecommentResumeVos = 2;
    vo.commentResumeVos = list;
    _ns1__getCommentResumeResponse got;
    got.return_ = &vo;
    respond<Comment>(got, "ns1:getCommentResumeResponse");
    CommentResumeRecord out;
    ASSERT_TRUE(comments.getCommentResume("h1", "r1", out));
    body = sentBody();
    EXPECT_EQ("h1", elementText(body, "hrId"));
    EXPECT_EQ("r1", elementText(body, "resId"));
    EXPECT_EQ("it&#039;s &quot;fine&quot;", out.content);
    EXPECT_EQ("王敏", out.author);

    vo.__sizecommentResumeVos = 0;
    respond<Comment>(got, "ns1:getCommentResumeResponse");
    out.content = "keep";
    EXPECT_FALSE(comments.getCommentResume("h1", "r1", out));
    EXPECT_EQ("keep", out.content);

    // The two kept without a caller: empty requests, any answer is fine.
    _ns1__saveNetCommentResponse net;
    respond<Comment>(net, "ns1:saveNetCommentResponse");
    EXPECT_TRUE(comments.saveNetComment());
    EXPECT_EQ(0u, elementCount(sentBody(), "netCommentVo"));
    _ns1__getCommentArrayResponse array;
    respond<Comment>(array, "ns1:getCommentArrayResponse");
    EXPECT_TRUE(comments.getCommentArray());
    EXPECT_EQ("<absent>", elementText(sentBody(), "resId"));
}

// --- searches ------------------------------------------------------------------

TEST_F(CallsWire, HunterSearchPagesAndEmptyPageRule)
{
    using namespace SearchResumeService;
    SearchResumeCall& search = calls.searchResumeCall();
    ns6__HrResumeVo a, c;
    a.id = t("r1");
    a.resumeName = t("A's");
    a.suffix = t("not read here");
    c.id = t("r3");
    ns6__HrResumeVo* list[] = {&a, nullptr, &c};
    int pageNo = 2, pageSize = 20;
    LONG64 total = 41, pages = 3;
    ns10__HrPageVo page;
    page.pageNo = &pageNo;
    page.pageSize = &pageSize;
    page.totalCount = &total;
    page.totalPages = &pages;
    page.__sizeresumeVos = 3;
    page.resumeVos = list;
    _ns1__searchHunterResumeResponse r;
    r.return_ = &page;
    respond<Search>(r, "ns1:searchHunterResumeResponse");

    SearcherConditionRecord condition;
    condition.keyWord = "C&amp;C++";
    condition.hrId = "h1";
    condition.type = "1;2;";
    condition.macAdd = "aa:bb";
    condition.cookies.resize(1);
    SearcherQueryParam asked;
    asked.pageNo = 2;
    asked.pageSize = 20;
    QVector<ResumeRecord> resumes(1);
    ASSERT_TRUE(search.searchHunterResume(condition, asked, resumes));
    const std::string body = sentBody();
    EXPECT_EQ("C&amp;C++", elementText(body, "keyWord")) << "sent plain: C&C++";
    EXPECT_EQ("false", elementText(body, "isSearch"));
    EXPECT_EQ("2", elementText(body, "pageNo"));
    EXPECT_EQ("20", elementText(body, "pageSize"));
    for (const char* absent : {"macAdd", "type", "cookies", "localVo", "cjolVo"})
        EXPECT_EQ(0u, elementCount(body, absent)) << absent;
    EXPECT_EQ("C&amp;C++", condition.keyWord) << "the caller's condition stays page-safe";
    EXPECT_EQ(41, asked.totalCount);
    EXPECT_EQ(3, asked.totalPages);
    ASSERT_EQ(3, resumes.size());
    EXPECT_EQ("A&#039;s", resumes[1].resumeName);
    EXPECT_EQ("", resumes[1].suffix);
    EXPECT_EQ("r3", resumes[2].id);

    // Nothing found: no page number, whatever the answer said.
    const struct
    {
        const char* name;
        LONG64* total;
    } empties[] = {{"total 0", new LONG64(0)}, {"no total", nullptr}};
    for (const auto& e : empties) {
        SCOPED_TRACE(e.name);
        pageNo = 3;
        page.totalCount = e.total;
        page.pageSize = nullptr;
        page.__sizeresumeVos = 0;
        respond<Search>(r, "ns1:searchHunterResumeResponse");
        ASSERT_TRUE(search.searchHunterResume(condition, asked, resumes));
        EXPECT_EQ(0, asked.pageNo);
        EXPECT_EQ(0, asked.totalPages);
        EXPECT_EQ(0, asked.pageSize) << "an absent page size is 0";
        delete e.total;
    }

    // An answer without a page is a failure; the empty-page rule still holds.
    _ns1__searchHunterResumeResponse none;
    respond<Search>(none, "ns1:searchHunterResumeResponse");
    asked.pageNo = 5;
    asked.totalPages = 7;
    asked.totalCount = 0;
    EXPECT_FALSE(search.searchHunterResume(condition, asked, resumes));
    EXPECT_EQ(0, asked.pageNo);
    EXPECT_EQ(0, asked.totalPages);
    asked.pageNo = 5;
    asked.totalCount = 9;
    EXPECT_FALSE(search.searchHunterResume(condition, asked, resumes));
    EXPECT_EQ(5, asked.pageNo) << "a page with rows keeps its numbers";
    EXPECT_EQ(3, resumes.size());
}

TEST_F(CallsWire, SystemSearchCarriesSitesCookiesAndSuffixes)
{
    using namespace SearchResumeService;
    SearchResumeCall& search = calls.searchResumeCall();
    ns6__HrResumeVo found;
    found.id = t("w1");
    found.suffix = t("\"51\"\r\nline");
    ns6__HrResumeVo* list[] = {&found};
    int one = 1, page2 = 2, size = 10, removed = 4;
    LONG64 total = 30;
    ns10__WebPageVo cjol;
    cjol.currentPage = &page2;
    cjol.removeNum = &removed;
    ns10__HrPageVo page;
    page.pageNo = &one;
    page.pageSize = &size;
    page.totalCount = &total;
    page.cjolVo = &cjol;
    page.__sizeresumeVos = 1;
    page.resumeVos = list;
    _ns1__searchSystemResumeResponse r;
    r.return_ = &page;
    respond<Search>(r, "ns1:searchSystemResumeResponse");

    SearcherConditionRecord condition;
    condition.hrId = "h1";
    condition.type = "1;3;";
    condition.macAdd = "aa:bb:cc";
    CookieRecord cookie;
    cookie.name = "sid";
    cookie.value = "v&1";
    condition.cookies = {cookie, CookieRecord()};
    SearcherQueryParam asked; // a new search: every site starts anew
    QVector<ResumeRecord> resumes;
    ASSERT_TRUE(search.searchSystemResume(condition, asked, resumes));
    std::string body = sentBody();
    EXPECT_EQ("aa:bb:cc", elementText(body, "macAdd"));
    const auto types = elementTexts(body, "type"); // the condition's, and each cookie's
    EXPECT_EQ(1, std::count(types.begin(), types.end(), "1;3;"));
    EXPECT_EQ(2, std::count(types.begin(), types.end(), "0")) << "every cookie's type is sent";
    const auto names = elementTexts(body, "name"); // the condition's (empty), and each cookie's
    EXPECT_EQ(1, std::count(names.begin(), names.end(), "sid"));
    EXPECT_EQ("v&amp;1", elementText(body, "value")) << "the cookie's bytes: v&1";
    for (const char* site : {"localVo", "cjolVo", "zhaopinVo", "wyJobVo"})
        EXPECT_EQ(0u, elementCount(body, site)) << site;
    for (const char* flag : {"isSearch", "isSetWeight", "withWeights"})
        EXPECT_EQ("false", elementText(body, flag)) << flag;
    ASSERT_EQ(1, resumes.size());
    EXPECT_EQ("&quot;51&quot;<br/>line", resumes[0].suffix);
    // The answer's site block is taken; zhaopin and 51job page from now on.
    EXPECT_FALSE(asked.cjolVo.notStarted);
    EXPECT_EQ(2, asked.cjolVo.currentPage);
    EXPECT_EQ(4, asked.cjolVo.removeNum);
    EXPECT_EQ(0, asked.cjolVo.pageCount);
    EXPECT_FALSE(asked.zhaopinVo.notStarted);
    EXPECT_FALSE(asked.wyJobVo.notStarted);
    EXPECT_TRUE(asked.localVo.notStarted);

    // The second search sends the three started sites, not the local one.
    respond<Search>(r, "ns1:searchSystemResumeResponse");
    ASSERT_TRUE(search.searchSystemResume(condition, asked, resumes));
    body = sentBody();
    EXPECT_EQ(1u, elementCount(body, "cjolVo"));
    EXPECT_EQ(1u, elementCount(body, "zhaopinVo"));
    EXPECT_EQ(1u, elementCount(body, "wyJobVo"));
    EXPECT_EQ(0u, elementCount(body, "localVo"));
    EXPECT_EQ("4", elementText(body, "removeNum"));

    // A failed search still starts zhaopin and 51job paging.
    SearcherQueryParam fresh;
    _ns1__searchSystemResumeResponse none;
    respond<Search>(none, "ns1:searchSystemResumeResponse");
    EXPECT_FALSE(search.searchSystemResume(condition, fresh, resumes));
    EXPECT_FALSE(fresh.zhaopinVo.notStarted);
    EXPECT_FALSE(fresh.wyJobVo.notStarted);
    EXPECT_TRUE(fresh.cjolVo.notStarted);
}

TEST_F(CallsWire, ResumeByIdCountAndSearchers)
{
    using namespace SearchResumeService;
    SearchResumeCall& search = calls.searchResumeCall();
    ns6__HrResumeVo vo;
    vo.id = t("r1");
    vo.accountId = t("acc<1>");
    _ns1__getResumeVoByIdResponse byId;
    byId.return_ = &vo;
    respond<Search>(byId, "ns1:getResumeVoByIdResponse");
    ResumeRecord resume;
    ASSERT_TRUE(search.getResumeVoById("h1", "r1", "2", "", {}, resume));
    std::string body = sentBody();
    EXPECT_EQ(0u, elementCount(body, "suffix"));
    EXPECT_EQ(0u, elementCount(body, "cookies"));
    EXPECT_EQ("2", elementText(body, "webFrom"));
    EXPECT_EQ("acc<1>", resume.accountId) << "as received";
    CookieRecord cookie;
    cookie.name = "sid";
    respond<Search>(byId, "ns1:getResumeVoByIdResponse");
    ASSERT_TRUE(search.getResumeVoById("h1", "r1", "2", "s&1", {cookie}, resume));
    EXPECT_EQ("s&amp;1", elementText(sentBody(), "suffix"));
    EXPECT_EQ(1u, elementCount(sentBody(), "cookies"));

    // The count: an answer without a number keeps the count and is a success.
    _ns1__countNewSystemResumeResponse counted;
    respond<Search>(counted, "ns1:countNewSystemResumeResponse");
    int count = 7;
    SearcherConditionRecord condition;
    condition.hrId = "h1";
    EXPECT_TRUE(search.countNewSystemResume(condition, count));
    EXPECT_EQ(7, count);
    EXPECT_EQ("h1", elementText(sentBody(), "hrId"));
    int twelve = 12;
    counted.return_ = &twelve;
    respond<Search>(counted, "ns1:countNewSystemResumeResponse");
    EXPECT_TRUE(search.countNewSystemResume(condition, count));
    EXPECT_EQ(12, count);

    // Searchers: the whole list asks for page size -1 unchanged.
    ns10__SearcherConditionVo savedCondition;
    savedCondition.keyWord = t("Qt & C++");
    int maxAge = 35;
    savedCondition.ageMax = &maxAge;
    ns10__SearcherVo one;
    one.id = t("s1");
    one.searcherName = t("C++ \"senior\"");
    one.searcherConditionVo = &savedCondition;
    ns10__SearcherVo* searchers[] = {nullptr, &one};
    LONG64 total = 1;
    ns10__HrPageVo page;
    page.totalCount = &total;
    page.__sizesearcherVos = 2;
    page.searcherVos = searchers;
    _ns1__getAllSearcherResponse all;
    all.return_ = &page;
    respond<Search>(all, "ns1:getAllSearcherResponse");
    SearcherRecord filter;
    filter.hrId = "h1";
    SearcherQueryParam everything;
    everything.pageNo = 1;
    everything.pageSize = -1;
    QVector<SearcherRecord> list;
    ASSERT_TRUE(search.getAllSearcher(filter, everything, list));
    body = sentBody();
    EXPECT_EQ("-1", elementText(body, "pageSize"));
    const auto hrIds = elementTexts(body, "hrId");
    EXPECT_EQ(1, std::count(hrIds.begin(), hrIds.end(), "h1"));
    ASSERT_EQ(1, list.size());
    EXPECT_EQ("C++ &quot;senior&quot;", list[0].searcherName);
    EXPECT_EQ("Qt &amp; C++", list[0].searcherConditionVo.keyWord);
    EXPECT_EQ(35, list[0].searcherConditionVo.ageMax);

    _ns1__saveOrUpdateSearcherResponse saved;
    saved.return_ = &g_true;
    respond<Search>(saved, "ns1:saveOrUpdateSearcherResponse");
    SearcherRecord searcher = list[0];
    ASSERT_TRUE(search.saveOrUpdateSearcher(searcher));
    body = sentBody();
    EXPECT_EQ("C++ \"senior\"", elementTexts(body, "searcherName").back()) << "the searcher's own, sent plain";
    const auto keyWords = elementTexts(body, "keyWord");
    EXPECT_EQ(1, std::count(keyWords.begin(), keyWords.end(), "Qt &amp; C++"))
        << "sent plain (Qt & C++) in the condition inside the searcher";
    EXPECT_EQ(1u, elementCount(body, "searcherConditionVo"));

    _ns1__deleteSearcherResponse deleted;
    respond<Search>(deleted, "ns1:deleteSearcherResponse");
    EXPECT_FALSE(search.deleteSearcher("s1")) << "no return";
    EXPECT_EQ("s1", elementText(sentBody(), "searcherId"));

    // Weights: empty requests; the disabled operation sends nothing.
    _ns1__setSearchWeightResponse weights;
    weights.return_ = &g_true;
    respond<Search>(weights, "ns1:setSearchWeightResponse");
    EXPECT_TRUE(search.setSearchWeight());
    EXPECT_EQ(0u, elementCount(sentBody(), "weights"));
    _ns1__getSearchWeightResponse got;
    respond<Search>(got, "ns1:getSearchWeightResponse");
    EXPECT_TRUE(search.getSearchWeight());
    EXPECT_EQ("<absent>", elementText(sentBody(), "hrId"));
    peer.clearRequests();
    EXPECT_FALSE(search.disabledOperation("x", 1));
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(CallsWire, SearchAndCommentCallsFailWithoutTouchingTheirOutputs)
{
    const auto probe = [this] {
        CommentResumeRecord comment;
        comment.content = "keep";
        EXPECT_FALSE(calls.commentCall().getCommentResume("h1", "r1", comment));
        EXPECT_EQ("keep", comment.content);
        EXPECT_FALSE(calls.commentCall().saveCommentResume(sampleComment()));
        int count = 3;
        EXPECT_FALSE(calls.searchResumeCall().countNewSystemResume(SearcherConditionRecord(), count));
        EXPECT_EQ(3, count);
        SearcherQueryParam page;
        page.pageNo = 4;
        page.totalCount = 12;
        QVector<ResumeRecord> resumes;
        EXPECT_FALSE(calls.searchResumeCall().searchSystemResume(SearcherConditionRecord(), page, resumes));
        EXPECT_EQ(4, page.pageNo);
        EXPECT_TRUE(resumes.isEmpty());
        ResumeRecord resume;
        resume.id = "keep";
        EXPECT_FALSE(calls.searchResumeCall().getResumeVoById("h1", "r1", "", "", {}, resume));
        EXPECT_EQ("keep", resume.id);
    };
    forEachFailure(2, probe);
    withSilentPeer([this] {
        QVector<SearcherRecord> searchers;
        SearcherQueryParam page;
        EXPECT_FALSE(calls.searchResumeCall().getAllSearcher(SearcherRecord(), page, searchers));
        EXPECT_TRUE(searchers.isEmpty());
    });
}
