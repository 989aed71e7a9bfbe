#include "calls/SearchResumeCall.h"

#include "SearchResumeServiceClient.h"
#include "convert/Records.h"
#include "convert/SearchResumeServiceConvert.h"

using namespace SearchResumeService;
using qk::soapText;
using qk::calls::PageRequest;

namespace {

constexpr char kEndpointKey[] = "SearchResumeService";
using Proxy = SearchResumeServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;
using Page = PageRequest<ns10__HrPageVo>;

/// A search condition over a private copy of the caller's record.
struct ConditionRequest
{
    explicit ConditionRequest(const SearcherConditionRecord& condition) : copy(condition)
    {
        convertRecordToSearcherConditionVo(copy, &vo);
    }
    SearcherConditionRecord copy;
    ns10__SearcherConditionVo vo;
};

/// A searcher with its condition, over a private copy.
struct SearcherRequest
{
    explicit SearcherRequest(const SearcherRecord& searcher) : copy(searcher)
    {
        convertRecordToSearcherVo(copy, &vo);
        convertRecordToSearcherConditionVo(copy.searcherConditionVo, &condition);
        vo.searcherConditionVo = &condition;
    }
    SearcherRecord copy;
    ns10__SearcherVo vo;
    ns10__SearcherConditionVo condition;
};

/// An outside site's paging block of a request, pointing into the copy.
void pointSitePageAt(ns10__WebPageVo& vo, SitePageState& site)
{
    vo.currentPage = &site.currentPage;
    vo.currentRecordNum = &site.currentRecordNum;
    vo.pageCount = &site.pageCount;
    vo.pageSize = &site.pageSize;
    vo.totalCount = &site.totalCount;
    vo.removeNum = &site.removeNum;
}

void copySitePageBack(const ns10__WebPageVo* vo, SitePageState& site)
{
    if (!vo)
        return;
    site.currentPage = toRecordInt(vo->currentPage);
    site.currentRecordNum = toRecordInt(vo->currentRecordNum);
    site.pageCount = toRecordInt(vo->pageCount);
    site.pageSize = toRecordInt(vo->pageSize);
    site.totalCount = toRecordInt(vo->totalCount);
    site.removeNum = toRecordInt(vo->removeNum);
    site.notStarted = false;
}

/// A page's resumes appended to the list; suffixes, when asked, page-safe.
void appendResumes(const ns10__HrPageVo* page, QVector<ResumeRecord>& resumes, bool withSuffix)
{
    qk::calls::appendRecords(resumes, page->__sizeresumeVos, page->resumeVos,
                             [withSuffix](ResumeRecord& r, const ns6__HrResumeVo* vo) {
                                 convertHrResumeVoToRecord(r, vo);
                                 if (withSuffix && vo->suffix)
                                     r.suffix = toRecordText(vo->suffix);
                             });
}

} // namespace

bool SearchResumeCall::countNewSystemResume(const SearcherConditionRecord& condition, int& count)
{
    ConditionRequest request(condition);
    _ns1__countNewSystemResume req;
    req.condition = &request.vo;
    return Call(m_context).read(&Proxy::countNewSystemResume, req,
                                [&](const _ns1__countNewSystemResumeResponse& answer) {
                                    if (answer.return_)
                                        count = *answer.return_;
                                });
}

bool SearchResumeCall::deleteSearcher(const std::string& searcherId)
{
    _ns1__deleteSearcher req;
    req.searcherId = soapText(searcherId);
    return Call(m_context).flag(&Proxy::deleteSearcher, req);
}

bool SearchResumeCall::saveOrUpdateSearcher(const SearcherRecord& searcher)
{
    SearcherRequest request(searcher);
    _ns1__saveOrUpdateSearcher req;
    req.searcherVo = &request.vo;
    return Call(m_context).flag(&Proxy::saveOrUpdateSearcher, req);
}

bool SearchResumeCall::getAllSearcher(const SearcherRecord& filter, SearcherQueryParam& page,
                                      QVector<SearcherRecord>& searchers)
{
    SearcherRequest request(filter);
    Page pageRequest(page);
    _ns1__getAllSearcher req;
    req.vo = &request.vo;
    req.page = &pageRequest.vo;
    const bool ok = Call(m_context).present(&Proxy::getAllSearcher, req, [&](const ns10__HrPageVo* answer) {
        qk::calls::copyPageBack(*answer, page);
        qk::calls::appendRecords(searchers, answer->__sizesearcherVos, answer->searcherVos,
                                 convertSearcherVoToRecord<ns10__SearcherVo>);
    });
    qk::calls::applyEmptyPageRule(page);
    return ok;
}

bool SearchResumeCall::searchHunterResume(const SearcherConditionRecord& condition, SearcherQueryParam& page,
                                          QVector<ResumeRecord>& resumes)
{
    ConditionRequest request(condition);
    Page pageRequest(page);
    bool isSearch = false;
    _ns1__searchHunterResume req;
    req.condition = &request.vo;
    req.page = &pageRequest.vo;
    req.isSearch = &isSearch;
    const bool ok = Call(m_context).present(&Proxy::searchHunterResume, req, [&](const ns10__HrPageVo* answer) {
        qk::calls::copyPageBack(*answer, page);
        appendResumes(answer, resumes, false);
    });
    qk::calls::applyEmptyPageRule(page);
    return ok;
}

bool SearchResumeCall::searchSystemResume(const SearcherConditionRecord& condition, SearcherQueryParam& page,
                                          QVector<ResumeRecord>& resumes)
{
    ConditionRequest request(condition);
    request.vo.macAdd = toRequestText(request.copy.macAdd);
    request.vo.type = toRequestText(request.copy.type);
    qk::calls::CookieArray<ns7__CookieVo> cookies(request.copy.cookies);
    request.vo.__sizecookies = cookies.size();
    request.vo.cookies = cookies.data();

    // A site's paging state goes out once the server has started its list.
    Page pageRequest(page);
    ns10__WebPageVo sites[4];
    SitePageState* const blocks[4] = {&pageRequest.copy.localVo, &pageRequest.copy.cjolVo, &pageRequest.copy.zhaopinVo,
                                      &pageRequest.copy.wyJobVo};
    ns10__WebPageVo** const fields[4] = {&pageRequest.vo.localVo, &pageRequest.vo.cjolVo, &pageRequest.vo.zhaopinVo,
                                         &pageRequest.vo.wyJobVo};
    for (int i = 0; i < 4; ++i) {
        if (blocks[i]->notStarted)
            continue;
        pointSitePageAt(sites[i], *blocks[i]);
        *fields[i] = &sites[i];
    }
    // These two sites are paged by the client from the first search on.
    page.zhaopinVo.notStarted = false;
    page.wyJobVo.notStarted = false;

    bool no = false;
    _ns1__searchSystemResume req;
    req.condition = &request.vo;
    req.page = &pageRequest.vo;
    req.isSearch = &no;
    req.isSetWeight = &no;
    req.withWeights = &no;
    const bool ok = Call(m_context).present(&Proxy::searchSystemResume, req, [&](const ns10__HrPageVo* answer) {
        qk::calls::copyPageBack(*answer, page);
        copySitePageBack(answer->localVo, page.localVo);
        copySitePageBack(answer->cjolVo, page.cjolVo);
        copySitePageBack(answer->wyJobVo, page.wyJobVo);
        copySitePageBack(answer->zhaopinVo, page.zhaopinVo);
        appendResumes(answer, resumes, true);
    });
    qk::calls::applyEmptyPageRule(page);
    return ok;
}

bool SearchResumeCall::getResumeVoById(const std::string& hrId, const std::string& resId, const std::string& webFrom,
                                       const std::string& suffix, const QVector<CookieRecord>& cookies,
                                       ResumeRecord& resume)
{
    qk::calls::CookieArray<ns7__CookieVo> cookieArray(cookies);
    _ns1__getResumeVoById req;
    req.hrId = soapText(hrId);
    req.resId = soapText(resId);
    req.webFrom = soapText(webFrom);
    req.suffix = suffix.empty() ? nullptr : soapText(suffix);
    req.__sizecookies = cookieArray.size();
    req.cookies = cookieArray.data();
    return Call(m_context).present(&Proxy::getResumeVoById, req, [&](const ns6__HrResumeVo* vo) {
        convertHrResumeVoToRecord(resume, vo);
        if (vo->accountId)
            resume.accountId = vo->accountId;
    });
}

bool SearchResumeCall::setSearchWeight()
{
    _ns1__setSearchWeight req;
    return Call(m_context).flag(&Proxy::setSearchWeight, req);
}

bool SearchResumeCall::getSearchWeight()
{
    _ns1__getSearchWeight req;
    return Call(m_context).ok(&Proxy::getSearchWeight, req);
}

bool SearchResumeCall::disabledOperation(const std::string& /*id*/, int /*number*/)
{
    return false;
}
