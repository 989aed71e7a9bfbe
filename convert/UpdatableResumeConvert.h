#pragma once
// The resume update service's HR resume conversion:
// UpdatableResumeService::convertHrResumeVoToRecord (both resumes of each
// pair of getUpdatableResume).

#include "UpdatableResumeServiceH.h"
#include "convert/ResumeConvert.h"

QK_HR_RESUME_CONVERSION(UpdatableResumeService, ns7__HrResumeVo, kUpdatableHrResumeSteps)
