#pragma once
// The resume search service's conversions: its HR resume (with the resume
// parts), saved searchers both ways and the search conditions.

#include "SearchResumeServiceH.h"
#include "convert/ConversionInstance.h"
#include "convert/SearchResumeConvert.h"
#include "convert/SearcherConvert.h"

QK_TO_RECORD_INSTANCE(SearchResumeService, convertSearcherVoToRecord, SearcherRecord, ns10__SearcherVo)
QK_TO_REQUEST_INSTANCE(SearchResumeService, convertRecordToSearcherVo, SearcherRecord, ns10__SearcherVo)
QK_TO_RECORD_INSTANCE(SearchResumeService, convertSearcherConditionVoToRecord, SearcherConditionRecord,
                      ns10__SearcherConditionVo)
QK_TO_REQUEST_INSTANCE(SearchResumeService, convertRecordToSearcherConditionVo, SearcherConditionRecord,
                       ns10__SearcherConditionVo)
