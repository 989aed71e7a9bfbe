#pragma once
// What every call function shares: the endpoint lookup, a binding that lives
// for one call, the paging steps and the cookie array of a request.

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "convert/SearchRecords.h"
#include "soap/common/Binding.h"

class ConfigOpt;
class LocalFileOpt;

namespace qk::calls {

/// Where the call functions find the settings and the local file store.
/// Both belong to the data center in the running client; tests pass their
/// own. Not owned.
struct CallContext
{
    ConfigOpt* config = nullptr;
    LocalFileOpt* files = nullptr;

    /// The endpoint setting as UTF-8; empty when the key is absent. Read
    /// afresh for every call.
    std::string endpoint(const char* key) const;
};

/// One service binding for the length of one call: endpoint text, proxy and
/// every deserialised answer go away together when it is destroyed. The
/// runtime context is large, so it lives on the heap.
template <class Proxy>
class Binding
{
public:
    Binding(const CallContext& context, const char* endpointKey,
            const qk::soap::ServiceDescription& service)
        : m_endpoint(context.endpoint(endpointKey)), m_proxy(new Proxy)
    {
        qk::soap::prepareProxy(*m_proxy, service, m_endpoint.c_str());
    }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    Proxy* operator->() { return m_proxy.get(); }
    Proxy& operator*() { return *m_proxy; }

private:
    std::string m_endpoint; // declared first: outlives the proxy
    std::unique_ptr<Proxy> m_proxy;
};

/// Value objects a call function allocates for a request list, freed with
/// the list. data()/size() are what the request's array and count take.
template <class Vo>
class RequestList
{
public:
    Vo* add()
    {
        m_objects.emplace_back(new Vo);
        m_pointers.push_back(m_objects.back().get());
        return m_pointers.back();
    }
    Vo** data() { return m_pointers.empty() ? nullptr : m_pointers.data(); }
    int size() const { return int(m_pointers.size()); }

private:
    std::vector<std::unique_ptr<Vo>> m_objects;
    std::vector<Vo*> m_pointers;
};

/// A request's cookie array, built from a private copy of the caller's list:
/// name and value as UTF-8, type always sent.
template <class CookieVo>
class CookieArray
{
public:
    template <class List>
    explicit CookieArray(const List& cookies) : m_copy(cookies.begin(), cookies.end())
    {
        for (CookieRecord& c : m_copy) {
            CookieVo* vo = m_list.add();
            vo->name = const_cast<char*>(c.name.c_str());
            vo->value = const_cast<char*>(c.value.c_str());
            vo->type = &c.type;
        }
    }
    CookieVo** data() { return m_list.data(); }
    int size() const { return m_list.size(); }

private:
    std::vector<CookieRecord> m_copy;
    RequestList<CookieVo> m_list;
};

/// Paging steps 1 and 2: the request's page points into a private copy.
template <class PageVo>
void pointPageAt(PageVo& vo, SearcherQueryParam& copy)
{
    vo.pageNo = &copy.pageNo;
    vo.pageSize = &copy.pageSize;
    vo.totalCount = reinterpret_cast<decltype(vo.totalCount)>(&copy.totalCount);
    vo.totalPages = reinterpret_cast<decltype(vo.totalPages)>(&copy.totalPages);
    static_assert(sizeof(*vo.totalCount) == sizeof(copy.totalCount), "64-bit page counters");
}

/// Paging step 3: the answer's page numbers (absent ones as 0).
template <class PageVo>
void copyPageBack(const PageVo& vo, SearcherQueryParam& page)
{
    page.pageNo = vo.pageNo ? *vo.pageNo : 0;
    page.pageSize = vo.pageSize ? *vo.pageSize : 0;
    page.totalCount = vo.totalCount ? *vo.totalCount : 0;
    page.totalPages = vo.totalPages ? *vo.totalPages : 0;
}

/// Paging step 4: an empty list has no page.
inline void applyEmptyPageRule(SearcherQueryParam& page)
{
    if (page.totalCount == 0) {
        page.pageNo = 0;
        page.totalPages = 0;
    }
}

/// Answer texts handed out as they were received (UTF-8, not escaped).
inline std::string receivedText(const char* text) { return text ? std::string(text) : std::string(); }

} // namespace qk::calls
