// The resume search operations against the stand-in server, as the
// logged-in client calls them through the generated proxy: searches with
// each kind of condition, hostile search text taken literally, paging and
// the site pages, one resume by id, saved searchers saved, reloaded and
// searched with again, search weights, the count of new resumes, and
// another owner's data refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SearchResumeServiceClient.h"
#include "StandinSession.h"

using namespace SearchResumeService;

namespace {

const char* const kHr = "h0000000-0000-4000-8000-000000000001";
const char* const kRivalHr = "h0000000-0000-4000-8000-000000000601";

char* s(const char* text)
{
    return const_cast<char*>(text);
}
std::string str(const char* p)
{
    return p ? std::string(p) : std::string("<null>");
}

/// Resume ids by the last digits that the seed gives them ("001" for
/// r0000000-0000-4000-8000-000000000001).
std::string shortId(const char* id)
{
    const std::string full = str(id);
    return full.size() > 3 ? full.substr(full.size() - 3) : full;
}

class SearchStandin : public qk::test::StandinSessionTest<SearchResumeServiceSoap11BindingProxy>
{
protected:
    SearchStandin()
        : StandinSessionTest(serviceDescription,
                             "/hr/services/SearchResumeService.SearchResumeServiceHttpSoap11Endpoint/")
    {
    }

    /// Every resume of a hunter search with the condition, sorted by id;
    /// {"<fault>"} when the search fails.
    std::vector<std::string> search(ns10__SearcherConditionVo& cond)
    {
        int one = 1, size = 100;
        ns10__HrPageVo page;
        page.pageNo = &one;
        page.pageSize = &size;
        _ns1__searchHunterResume req;
        req.condition = &cond;
        req.page = &page;
        _ns1__searchHunterResumeResponse resp;
        if (proxy.searchHunterResume(&req, resp) != SOAP_OK || !resp.return_)
            return {"<fault>"};
        std::vector<std::string> ids;
        for (int i = 0; i < resp.return_->__sizeresumeVos; ++i)
            ids.push_back(shortId(resp.return_->resumeVos[i]->id));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

using Ids = std::vector<std::string>;

TEST_F(SearchStandin, ConditionsSelectTheMatchingResumes)
{
    short higher = 1;
    int eight = 8, ten = 10, five = 5;
    struct Case
    {
        const char* what;
        std::function<void(ns10__SearcherConditionVo&)> set;
        Ids expected;
    } cases[] = {
        // The platform's pool: twelve resumes without an owner; neither the
        // user's own nor the other company's private ones.
        {"no condition",
         [](ns10__SearcherConditionVo&) {},
         {"601", "602", "603", "604", "605", "606", "607", "608", "609", "610", "611", "612"}},
        {"keyword", [](ns10__SearcherConditionVo& c) { c.keyWord = s("Qt"); }, {"601", "612"}},
        {"two keywords, both needed", [](ns10__SearcherConditionVo& c) { c.keyWord = s("Qt  多媒体"); }, {"612"}},
        {"education", [](ns10__SearcherConditionVo& c) { c.education = s("6"); }, {"602", "606"}},
        {"education or higher",
         [&](ns10__SearcherConditionVo& c) {
             c.education = s("6");
             c.withHigher = &higher;
         },
         {"602", "606", "610"}},
        {"education 0 is no choice",
         [](ns10__SearcherConditionVo& c) { c.education = s("0"); },
         {"601", "602", "603", "604", "605", "606", "607", "608", "609", "610", "611", "612"}},
        {"work years",
         [&](ns10__SearcherConditionVo& c) {
             c.workLongMin = &eight;
             c.workLongMax = &ten;
         },
         {"604", "606"}},
        {"one district",
         [](ns10__SearcherConditionVo& c) { c.hopeWorkCitys = s("440100"); },
         {"604", "605", "608", "611"}},
        {"any of two districts",
         [](ns10__SearcherConditionVo& c) { c.hopeWorkCitys = s("440100;310000"); },
         {"602", "603", "604", "605", "606", "608", "609", "611"}},
        {"position", [](ns10__SearcherConditionVo& c) { c.position = s("1002"); }, {"601", "602", "609", "612"}},
        {"industry", [](ns10__SearcherConditionVo& c) { c.hopeIndustry = s("201"); }, {"605", "608", "610"}},
        {"salary", [](ns10__SearcherConditionVo& c) { c.hopeSalary = s("8"); }, {"606", "612"}},
        {"gender", [](ns10__SearcherConditionVo& c) { c.gender = s("2"); }, {"601", "603", "605", "607", "608", "610"}},
        {"update dates, end day included",
         [](ns10__SearcherConditionVo& c) {
             c.updateStartDate = s("2024-04-05");
             c.updateEndDate = s("2024-04-08");
         },
         {"605", "606", "607", "608"}},
        {"name", [](ns10__SearcherConditionVo& c) { c.name = s("O'Brien"); }, {"606"}},
        {"everything together",
         [&](ns10__SearcherConditionVo& c) {
             c.position = s("1002");
             c.hopeWorkCitys = s("110000");
             c.workLongMin = &five;
             c.education = s("5");
             c.withHigher = &higher;
         },
         {"601", "602", "612"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ns10__SearcherConditionVo cond;
        cond.hrId = s(kHr);
        c.set(cond);
        EXPECT_EQ(c.expected, search(cond));
    }
}

// Search text is data: quotes, LIKE wildcards, SQL and markup match only
// where the resumes hold them literally, and the pool is intact after.
TEST_F(SearchStandin, HostileSearchTextMatchesLiterally)
{
    struct Case
    {
        const char* keyWord;
        Ids expected;
    } cases[] = {
        {"O'Brien", {"606"}},
        {"100%", {"605", "606"}},
        {"100%_", {"605"}},
        {"%", {"605", "606"}},
        {"_", {"605", "609"}},
        {"\"data\"", {"606"}},
        {"<b>Android</b>", {"607"}},
        {"<script>alert(1)</script>", {"607"}},
        {"'; DROP TABLE resume; --", {"608"}},
        {"' OR '1'='1", {}},
        {"\\", {}},
        {"%' OR 1=1 --", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyWord);
        ns10__SearcherConditionVo cond;
        cond.hrId = s(kHr);
        cond.keyWord = s(c.keyWord);
        EXPECT_EQ(c.expected, search(cond));
    }
    ns10__SearcherConditionVo all;
    all.hrId = s(kHr);
    EXPECT_EQ(12u, search(all).size());
}

TEST_F(SearchStandin, SystemSearchPagesAndSitePages)
{
    int two = 2, four = 4;
    LONG64 zero = 0;
    ns10__SearcherConditionVo cond;
    cond.hrId = s(kHr);
    cond.type = s("1;2;");
    cond.macAdd = s("00-1A-2B-3C-4D-5E");
    ns10__HrPageVo page;
    page.pageNo = &two;
    page.pageSize = &four;
    page.totalCount = &zero;
    page.totalPages = &zero;
    bool no = false;
    _ns1__searchSystemResume req;
    req.condition = &cond;
    req.page = &page;
    req.isSearch = req.isSetWeight = req.withWeights = &no;
    _ns1__searchSystemResumeResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.searchSystemResume(&req, resp)) << why();
    ASSERT_NE(nullptr, resp.return_);
    const ns10__HrPageVo* got = resp.return_;
    EXPECT_EQ(2, *got->pageNo);
    EXPECT_EQ(4, *got->pageSize);
    EXPECT_EQ(12, *got->totalCount);
    EXPECT_EQ(3, *got->totalPages);
    ASSERT_EQ(4, got->__sizeresumeVos);
    // Newest update first: the two resumes of the last days, then April.
    EXPECT_EQ("608", shortId(got->resumeVos[0]->id));
    ASSERT_NE(nullptr, got->localVo);
    EXPECT_EQ(12, *got->localVo->totalCount);
    EXPECT_EQ(4, *got->localVo->currentRecordNum);
    // The outside sites asked for answer empty pages; the one not asked for
    // is absent.
    ASSERT_NE(nullptr, got->cjolVo);
    EXPECT_EQ(0, *got->cjolVo->totalCount);
    ASSERT_NE(nullptr, got->zhaopinVo);
    EXPECT_EQ(nullptr, got->wyJobVo);
    // A platform resume shows no contact data to a searcher.
    EXPECT_EQ("0", str(got->resumeVos[0]->isShowContact));
    EXPECT_EQ(nullptr, got->resumeVos[0]->mobilePhone);
}

TEST_F(SearchStandin, AnotherOwnersResumesAndSearchesAreRefused)
{
    ns10__SearcherConditionVo cond;
    cond.hrId = s(kHr);
    cond.keyWord = s("RivalOnly");
    EXPECT_EQ(Ids{}, search(cond));
    // Searching in the other user's name is refused outright.
    cond.hrId = s(kRivalHr);
    EXPECT_EQ(Ids{"<fault>"}, search(cond));

    _ns1__getResumeVoById req;
    req.hrId = s(kHr);
    req.resId = s("r0000000-0000-4000-8000-000000000661");
    _ns1__getResumeVoByIdResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.getResumeVoById(&req, resp)) << why();
    EXPECT_EQ(nullptr, resp.return_);

    // Its owner reads it, with contact data.
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_rival"));
    req.hrId = s(kRivalHr);
    ASSERT_EQ(SOAP_OK, proxy.getResumeVoById(&req, resp)) << why();
    ASSERT_NE(nullptr, resp.return_);
    EXPECT_EQ("1", str(resp.return_->isShowContact));
    EXPECT_EQ("13700000661", str(resp.return_->mobilePhone));
}

TEST_F(SearchStandin, ResumeByIdWithTheViewersComments)
{
    _ns1__getResumeVoById req;
    req.hrId = s(kHr);
    req.resId = s("r0000000-0000-4000-8000-000000000601");
    req.webFrom = s("");
    _ns1__getResumeVoByIdResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.getResumeVoById(&req, resp)) << why();
    const ns6__HrResumeVo* r = resp.return_;
    ASSERT_NE(nullptr, r);
    EXPECT_EQ("陈静的简历", str(r->resumeName));
    EXPECT_EQ("j0000000-0000-4000-8000-000000000601", str(r->accountId));
    ASSERT_NE(nullptr, r->jobSeekerVo);
    EXPECT_EQ("陈静", str(r->jobSeekerVo->name));
    EXPECT_EQ(nullptr, r->jobSeekerVo->mobilePhone);
    // Only the viewer's own evaluation, not the other company's.
    ASSERT_EQ(1, r->__sizecommentResumeVos);
    EXPECT_EQ("可约二面；期望薪资\"偏高\"。", str(r->commentResumeVos[0]->content));
    ASSERT_EQ(1, r->__sizenetCommentVos);
    EXPECT_EQ("靠谱", str(r->netCommentVos[0]->comment));

    req.resId = s("no such resume");
    ASSERT_EQ(SOAP_OK, proxy.getResumeVoById(&req, resp)) << why();
    EXPECT_EQ(nullptr, resp.return_);
}

TEST_F(SearchStandin, SearcherIsSavedReloadedAndSearchedWithAgain)
{
    auto listAll = [&](std::vector<const ns10__SearcherVo*>* out) {
        int one = 1, all = -1;
        ns10__SearcherVo filter;
        filter.hrId = s(kHr);
        ns10__HrPageVo page;
        page.pageNo = &one;
        page.pageSize = &all;
        _ns1__getAllSearcher req;
        req.vo = &filter;
        req.page = &page;
        _ns1__getAllSearcherResponse resp;
        ASSERT_EQ(SOAP_OK, proxy.getAllSearcher(&req, resp)) << why();
        ASSERT_NE(nullptr, resp.return_);
        out->clear();
        for (int i = 0; i < resp.return_->__sizesearcherVos; ++i)
            out->push_back(resp.return_->searcherVos[i]);
    };
    std::vector<const ns10__SearcherVo*> list;
    listAll(&list);
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("北京C++五年以上", str(list[0]->searcherName));
    ASSERT_NE(nullptr, list[0]->searcherConditionVo);
    EXPECT_EQ("C++", str(list[0]->searcherConditionVo->keyWord));
    ASSERT_NE(nullptr, list[0]->searcherConditionVo->workLongMin);
    EXPECT_EQ(5, *list[0]->searcherConditionVo->workLongMin);

    // Save a searcher whose name and condition carry hostile text.
    int three = 3;
    ns10__SearcherConditionVo cond;
    cond.keyWord = s("100%_");
    cond.hopeWorkCitys = s("440100");
    cond.workLongMin = &three;
    ns10__SearcherVo searcher;
    searcher.hrId = s(kHr);
    searcher.searcherName = s("广州 <销售> & \"完成率\"");
    searcher.searcherConditionVo = &cond;
    _ns1__saveOrUpdateSearcher save;
    save.searcherVo = &searcher;
    _ns1__saveOrUpdateSearcherResponse saved;
    ASSERT_EQ(SOAP_OK, proxy.saveOrUpdateSearcher(&save, saved)) << why();
    ASSERT_NE(nullptr, saved.return_);
    EXPECT_TRUE(*saved.return_);

    // Reloaded, its condition is the one saved, and it finds the same.
    listAll(&list);
    ASSERT_EQ(3u, list.size());
    const ns10__SearcherVo* mine = list[2];
    EXPECT_EQ("广州 <销售> & \"完成率\"", str(mine->searcherName));
    ASSERT_NE(nullptr, mine->searcherConditionVo);
    ns10__SearcherConditionVo reloaded = *mine->searcherConditionVo;
    EXPECT_EQ("100%_", str(reloaded.keyWord));
    EXPECT_EQ("440100", str(reloaded.hopeWorkCitys));
    EXPECT_EQ(3, *reloaded.workLongMin);
    const std::string id = str(mine->id);
    reloaded.hrId = s(kHr);
    EXPECT_EQ(Ids{"605"}, search(reloaded));

    _ns1__getBySearcherId byId;
    byId.searcherId = s(id.c_str());
    _ns1__getBySearcherIdResponse got;
    ASSERT_EQ(SOAP_OK, proxy.getBySearcherId(&byId, got)) << why();
    ASSERT_NE(nullptr, got.return_);
    EXPECT_EQ("100%_", str(got.return_->keyWord));

    // Renamed under its id.
    searcher.id = s(id.c_str());
    searcher.searcherName = s("广州销售");
    ASSERT_EQ(SOAP_OK, proxy.saveOrUpdateSearcher(&save, saved)) << why();
    EXPECT_TRUE(*saved.return_);
    listAll(&list);
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ("广州销售", str(list[2]->searcherName));

    // Another user's searcher: not changed, not deleted, not read.
    ns10__SearcherVo theirs;
    theirs.id = s("s0000000-0000-4000-8000-000000000661");
    theirs.hrId = s(kHr);
    theirs.searcherName = s("taken over");
    save.searcherVo = &theirs;
    ASSERT_EQ(SOAP_OK, proxy.saveOrUpdateSearcher(&save, saved)) << why();
    EXPECT_FALSE(*saved.return_);
    theirs.id = nullptr;
    theirs.hrId = s(kRivalHr);
    ASSERT_EQ(SOAP_OK, proxy.saveOrUpdateSearcher(&save, saved)) << why();
    EXPECT_FALSE(*saved.return_);
    _ns1__deleteSearcher del;
    del.searcherId = s("s0000000-0000-4000-8000-000000000661");
    _ns1__deleteSearcherResponse deleted;
    ASSERT_EQ(SOAP_OK, proxy.deleteSearcher(&del, deleted)) << why();
    EXPECT_FALSE(*deleted.return_);
    byId.searcherId = s("s0000000-0000-4000-8000-000000000661");
    ASSERT_EQ(SOAP_OK, proxy.getBySearcherId(&byId, got)) << why();
    EXPECT_EQ(nullptr, got.return_);

    // Deleted: gone from the list; a second delete finds nothing.
    del.searcherId = s(id.c_str());
    ASSERT_EQ(SOAP_OK, proxy.deleteSearcher(&del, deleted)) << why();
    EXPECT_TRUE(*deleted.return_);
    ASSERT_EQ(SOAP_OK, proxy.deleteSearcher(&del, deleted)) << why();
    EXPECT_FALSE(*deleted.return_);
    listAll(&list);
    EXPECT_EQ(2u, list.size());
}

TEST_F(SearchStandin, WeightsAndTheCountOfNewResumes)
{
    auto weights = [&](const char* hrId) {
        _ns1__getSearchWeight req;
        req.hrId = s(hrId);
        _ns1__getSearchWeightResponse resp;
        std::vector<std::string> out;
        EXPECT_EQ(SOAP_OK, proxy.getSearchWeight(&req, resp)) << why();
        for (int i = 0; i < resp.__sizereturn_; ++i)
            out.push_back(str(resp.return_[i]->weightItem) + "=" + std::to_string(*resp.return_[i]->weight));
        return out;
    };
    // The platform's weights until the user sets its own (no hrId: the
    // header's user).
    EXPECT_EQ((std::vector<std::string>{"keyWord=40", "workLong=30", "education=20", "updateTime=10"}),
              weights(nullptr));
    int sixty = 60, forty = 40;
    ns12__SearchWeightVo w1, w2;
    w1.weightItem = s("keyWord");
    w1.weight = &sixty;
    w2.weightItem = s("workLong");
    w2.weight = &forty;
    ns12__SearchWeightVo* list[] = {&w1, nullptr, &w2};
    _ns1__setSearchWeight set;
    set.__sizeweights = 3;
    set.weights = list;
    _ns1__setSearchWeightResponse done;
    ASSERT_EQ(SOAP_OK, proxy.setSearchWeight(&set, done)) << why();
    EXPECT_TRUE(*done.return_);
    EXPECT_EQ((std::vector<std::string>{"keyWord=60", "workLong=40"}), weights(kHr));
    set.hrId = s(kRivalHr); // not for another user
    ASSERT_EQ(SOAP_OK, proxy.setSearchWeight(&set, done)) << why();
    EXPECT_FALSE(*done.return_);

    // New resumes: those of the last week that match.
    auto count = [&](const char* position) {
        ns10__SearcherConditionVo cond;
        cond.hrId = s(kHr);
        cond.position = s(position);
        _ns1__countNewSystemResume req;
        req.condition = &cond;
        _ns1__countNewSystemResumeResponse resp;
        EXPECT_EQ(SOAP_OK, proxy.countNewSystemResume(&req, resp)) << why();
        return resp.return_ ? *resp.return_ : -1;
    };
    EXPECT_EQ(2, count(nullptr));
    EXPECT_EQ(1, count("1002"));
    EXPECT_EQ(0, count("30"));
}

} // namespace
