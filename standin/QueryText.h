#pragma once
// Search text and paging as the search-like handlers take them: text that
// a user typed matches literally inside a column, and a page asked for
// with a negative size (the client's "all") gets every row.

#include <QString>

#include "standin/HandlerSupport.h"

namespace qk::standin {

/// A LIKE pattern that finds the text anywhere, its %, _ and \ taken
/// literally; use it with "LIKE ? ESCAPE '\'".
inline QString containing(const QString& text)
{
    QString e = text;
    e.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    e.replace(QLatin1Char('%'), QLatin1String("\\%"));
    e.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + e + QLatin1Char('%');
}

/// pagingOf, except that a negative page size asks for every row (up to
/// the helper's limit of 1000), from the first.
template <class Page>
Paging pagingOrAll(const Page* page)
{
    Paging p = pagingOf(page);
    if (page && page->pageSize && *page->pageSize < 0) {
        p.pageNo = 1;
        p.pageSize = 1000;
    }
    return p;
}

} // namespace qk::standin
