#pragma once
// Talent-pool and favourites catalogues and resume-to-catalogue relations,
// both directions, and the files whose import failed, both directions (the
// request side is with the other talent-pool builders, ResumeRequest.h).

#include "convert/OtherRecords.h"
#include "convert/RecordText.h"
#include "convert/SearchRecords.h"
#include "convert/SendText.h"

// The four texts every catalogue class has; the call layer moves the rest.
template <class Vo>
bool convertTalentCatalogVoToRecord(TalentCatalogRecord& r, const Vo* vo)
{
    r.catalogName = toRecordText(vo->catalogName);
    r.fatherCatalogId = toRecordText(vo->fatherCatalogId);
    r.hrId = toRecordText(vo->hrId);
    r.id = toRecordText(vo->id);
    return true;
}

template <class Vo>
bool convertRecordToTalentCatalogVo(TalentCatalogRecord& r, Vo* vo)
{
    vo->id = toRequestText(r.id);
    vo->hrId = toRequestText(r.hrId);
    vo->fatherCatalogId = toRequestText(r.fatherCatalogId);
    vo->catalogName = toRequestText(r.catalogName);
    return true;
}

// The answer's delete flag becomes the one-character operation flag ('\0'
// when absent or empty); the record's delFlag text is not written.
template <class Vo>
bool convertTalentCatalogPoolVoToRecord(TalentCatalogPoolRecord& r, const Vo* vo)
{
    r.irId = toRecordText(vo->irId);
    r.resId = toRecordText(vo->resId);
    r.tpId = toRecordText(vo->tpId);
    r.tcId = toRecordText(vo->tcId);
    r.id = toRecordText(vo->id);
    r.lastModifyTime = toRecordText(vo->lastModifyTime);
    r.lastModifyBy = toRecordText(vo->lastModifyBy);
    r.lastModifyByName = toRecordText(vo->lastModifyByName);
    r.createTime = toRecordText(vo->createTime);
    r.opFlag = toRecordFlag(vo->delFlag);
    return true;
}

// delFlag is set by the call function; createTime and lastModifyByName are
// never sent.
template <class Vo>
bool convertRecordToTalentCatalogPoolVo(TalentCatalogPoolRecord& r, Vo* vo)
{
    vo->id = toRequestText(r.id);
    vo->tcId = toRequestText(r.tcId);
    vo->tpId = toRequestText(r.tpId);
    vo->resId = toRequestText(r.resId);
    vo->irId = toRequestText(r.irId);
    vo->lastModifyBy = toRequestText(r.lastModifyBy);
    vo->lastModifyTime = toRequestText(r.lastModifyTime);
    return true;
}

template <class Vo>
bool convertImportFailureRecordVoToRecord(ImportFailureRecord& r, const Vo* vo)
{
    r.hrId = toRecordText(vo->hrId);
    r.sourceFrom = toRecordText(vo->sourceFrom);
    r.importTime = toRecordText(vo->importTime);
    r.file = toRecordPathText(vo->file);
    r.localFile = toRecordPathText(vo->localFile);
    r.reason = toRecordText(vo->reason);
    r.fileSize = toRecordDouble(vo->fileSize);
    return true;
}
