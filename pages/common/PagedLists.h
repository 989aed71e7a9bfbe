#pragma once
#include "convert/SearchRecords.h"

#include <QtGlobal>

// The page a list shows when its pages change under it: a new page size
// (they follow the main window's) or rows gone since the page was shown.
//
//   resizePages(run.paging, run.maximized ? 15 : 10);
//   read(run.paging, run.rows);
//   if (pastTheLastPage(run.paging, run.rows.size()))
//       read(run.paging, run.rows);

// Pages of `pageSize` rows, on the one that holds the first row shown:
// maximising on a later page keeps its rows in view, rather than asking
// for a page past the end of the longer pages.
inline void resizePages(SearcherQueryParam& paging, int pageSize)
{
    if (paging.pageSize > 0 && pageSize > 0 && paging.pageSize != pageSize && paging.pageNo > 1)
        paging.pageNo = int(qint64(paging.pageNo - 1) * paging.pageSize / pageSize) + 1;
    paging.pageSize = pageSize;
}

// Whether a read found no row on a page past the end of a list that still
// has rows (they went since the page was shown, here or elsewhere); if so,
// paging now asks for the last page, to be read in its place.
inline bool pastTheLastPage(SearcherQueryParam& paging, qint64 rowsRead)
{
    if (rowsRead > 0 || paging.totalPages <= 0 || paging.pageNo <= paging.totalPages)
        return false;
    paging.pageNo = int(paging.totalPages);
    return true;
}
