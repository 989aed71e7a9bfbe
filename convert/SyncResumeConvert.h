#pragma once
// The synchronisation service's resume conversion:
// SyncService::convertResumeVoToRecord (answers of queryResumeById).

#include "SyncServiceH.h"
#include "convert/ResumeConvert.h"

QK_RESUME_CONVERSION(SyncService, ns5__ResumeVo, kSyncResumeSteps)
