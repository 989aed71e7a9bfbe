#pragma once
// The synchronisation service's conversions: its resume (with the resume
// parts), the first comment of a synchronised HR resume, catalogues and
// resume-to-catalogue relations both ways.

#include "SyncServiceH.h"
#include "convert/CatalogConvert.h"
#include "convert/ConversionInstance.h"
#include "convert/SyncResumeConvert.h"

QK_TO_RECORD_INSTANCE(SyncService, convertCommentResumeVoToRecord, CommentResumeRecord, ns4__CommentResumeVo)
QK_TO_RECORD_INSTANCE(SyncService, convertTalentCatalogVoToRecord, TalentCatalogRecord, ns4__TalentCatalogVo)
QK_TO_REQUEST_INSTANCE(SyncService, convertRecordToTalentCatalogVo, TalentCatalogRecord, ns4__TalentCatalogVo)
QK_TO_RECORD_INSTANCE(SyncService, convertTalentCatalogPoolVoToRecord, TalentCatalogPoolRecord,
                      ns4__TalentCatalogPoolVo)
QK_TO_REQUEST_INSTANCE(SyncService, convertRecordToTalentCatalogPoolVo, TalentCatalogPoolRecord,
                       ns4__TalentCatalogPoolVo)
