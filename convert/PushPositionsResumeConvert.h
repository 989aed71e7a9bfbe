#pragma once
// The position push service's HR resume conversion:
// PushPositionsService::convertHrResumeVoToRecord (recommended, pushed and
// friends' resumes).

#include "PushPositionsServiceH.h"
#include "convert/ResumeConvert.h"

QK_HR_RESUME_CONVERSION(PushPositionsService, ns6__HrResumeVo, kPushPositionsHrResumeSteps)
