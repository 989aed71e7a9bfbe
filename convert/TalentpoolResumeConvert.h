#pragma once
// The talent-pool service's resume conversion:
// TalentpoolService::convertResumeVoToRecord (the resumes of import answers).

#include "TalentpoolServiceH.h"
#include "convert/ResumeConvert.h"

QK_RESUME_CONVERSION(TalentpoolService, ns10__ResumeVo, kTalentpoolResumeSteps)
