#pragma once
// The data center's record of the current login.

#include <vector>

#include "convert/AccountRecords.h"
#include "convert/PositionRecords.h"
#include "convert/SearchRecords.h"

struct LoginUserRecord
{
    UserRecord user;
    CompanyRecord company;
    int noticeCount = 0;
    bool templatesCached = false;
    std::vector<PositionRecord> templates;
    bool favoritesCatalogsCached = false;
    std::vector<TalentCatalogRecord> favoritesCatalogs;
    bool searchersCached = false;
    std::vector<SearcherRecord> searchers;
};
