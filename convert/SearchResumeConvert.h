#pragma once
// The resume search service's HR resume conversion:
// SearchResumeService::convertHrResumeVoToRecord (the resumes of a search
// page and the answer of getResumeVoById).

#include "SearchResumeServiceH.h"
#include "convert/ResumeConvert.h"

QK_HR_RESUME_CONVERSION(SearchResumeService, ns6__HrResumeVo, kSearchHrResumeSteps)
