#pragma once
// The user information service's HR resume conversion:
// UserInfoService::convertHrResumeVoToRecord (answers of findExcangeResumes).

#include "UserInfoServiceH.h"
#include "convert/ResumeConvert.h"

QK_HR_RESUME_CONVERSION(UserInfoService, ns5__HrResumeVo, kUserInfoHrResumeSteps)
