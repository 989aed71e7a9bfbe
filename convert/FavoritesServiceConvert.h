#pragma once
// The favourites service's conversions: its HR resume (with the resume
// parts), the conditions of a favourites search, favourites catalogues both
// ways and the results of saving resumes to a catalogue.

#include "FavoritesServiceH.h"
#include "convert/CatalogConvert.h"
#include "convert/ConversionInstance.h"
#include "convert/FavoritesResumeConvert.h"
#include "convert/NoticeConvert.h"
#include "convert/SearcherConvert.h"

QK_TO_REQUEST_INSTANCE(FavoritesService, convertRecordToSearcherConditionVo, SearcherConditionRecord,
                       ns10__SearcherConditionVo)
QK_TO_RECORD_INSTANCE(FavoritesService, convertTalentCatalogVoToRecord, TalentCatalogRecord, ns8__FavoritesCatalogVo)
QK_TO_REQUEST_INSTANCE(FavoritesService, convertRecordToTalentCatalogVo, TalentCatalogRecord, ns8__FavoritesCatalogVo)
QK_TO_RECORD_INSTANCE(FavoritesService, convertExchangeResumeVoToRecord, ExchangeResumeRecord, ns3__ExchangeResumeVo)
