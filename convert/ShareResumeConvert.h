#pragma once
// The resume sharing service's HR resume conversion:
// ShareResumeService::convertHrResumeVoToRecord (the resumes of a share
// message and of a friend's positions).

#include "ShareResumeServiceH.h"
#include "convert/ResumeConvert.h"

QK_HR_RESUME_CONVERSION(ShareResumeService, ns10__HrResumeVo, kShareHrResumeSteps)
