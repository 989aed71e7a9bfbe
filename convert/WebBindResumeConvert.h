#pragma once
// The outside job-site binding service's resume conversion:
// WebBindResumeService::convertResumeVoToRecord (answers of searchWebResume,
// resumes found on the bound sites, with their pictures).

#include "WebBindResumeServiceH.h"
#include "convert/ResumeConvert.h"

QK_RESUME_CONVERSION(WebBindResumeService, ns7__ResumeVo, kWebBindResumeSteps)
