#pragma once
// Calls of the resume search service (endpoint setting
// "SearchResumeService"): the searches of the platform's pool and of the
// bound outside sites, the count of new resumes, saved searchers, one
// resume by id and the search weights.

#include "calls/CallSupport.h"
#include "data/center/SearchResumeCalls.h"

class SearchResumeCall : public SearchResumeCalls
{
public:
    explicit SearchResumeCall(const qk::calls::CallContext& context) : m_context(context) {}

    bool countNewSystemResume(const SearcherConditionRecord& condition, int& count) override;
    bool deleteSearcher(const std::string& searcherId) override;
    bool saveOrUpdateSearcher(const SearcherRecord& searcher) override;
    bool getAllSearcher(const SearcherRecord& filter, SearcherQueryParam& page,
                        QVector<SearcherRecord>& searchers) override;
    bool searchHunterResume(const SearcherConditionRecord& condition, SearcherQueryParam& page,
                            QVector<ResumeRecord>& resumes) override;
    bool searchSystemResume(const SearcherConditionRecord& condition, SearcherQueryParam& page,
                            QVector<ResumeRecord>& resumes) override;
    bool getResumeVoById(const std::string& hrId, const std::string& resId, const std::string& webFrom,
                         const std::string& suffix, const QVector<CookieRecord>& cookies,
                         ResumeRecord& resume) override;
    // Kept without a caller: empty requests.
    bool setSearchWeight();
    bool getSearchWeight();
    bool disabledOperation(const std::string& id, int number) override;

private:
    const qk::calls::CallContext& m_context;
};
