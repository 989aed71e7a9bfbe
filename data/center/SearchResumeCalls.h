#pragma once
#include <QVector>

#include <string>

struct SearcherConditionRecord;
struct SearcherRecord;
struct SearcherQueryParam;
struct ResumeRecord;
struct CookieRecord;

// What the data center needs of the resume search service's calls. The
// paged ones update the caller's page: the answer's numbers, and no page
// number when nothing was found; lists are appended to.
class SearchResumeCalls
{
public:
    virtual ~SearchResumeCalls() = default;

    // New resumes of the platform matching the condition; count unchanged
    // when the answer has none.
    virtual bool countNewSystemResume(const SearcherConditionRecord& condition, int& count) = 0;
    // Saved searchers (the answer's boolean for the two changes).
    virtual bool saveOrUpdateSearcher(const SearcherRecord& searcher) = 0;
    virtual bool deleteSearcher(const std::string& searcherId) = 0;
    virtual bool getAllSearcher(const SearcherRecord& filter, SearcherQueryParam& page,
                                QVector<SearcherRecord>& searchers) = 0;
    // The condition search without outside sites, and the system search
    // with the bound outside sites (their cookies and paging blocks).
    virtual bool searchHunterResume(const SearcherConditionRecord& condition, SearcherQueryParam& page,
                                    QVector<ResumeRecord>& resumes) = 0;
    virtual bool searchSystemResume(const SearcherConditionRecord& condition, SearcherQueryParam& page,
                                    QVector<ResumeRecord>& resumes) = 0;
    // One resume in full; suffix is sent only when not empty.
    virtual bool getResumeVoById(const std::string& hrId, const std::string& resId, const std::string& webFrom,
                                 const std::string& suffix, const QVector<CookieRecord>& cookies,
                                 ResumeRecord& resume) = 0;
    // Never calls the server; always false.
    virtual bool disabledOperation(const std::string& id, int number) = 0;
};
