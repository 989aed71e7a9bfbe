#pragma once
// The favourites service's HR resume conversion:
// FavoritesService::convertHrResumeVoToRecord (the resumes of a favourites
// search page).

#include "FavoritesServiceH.h"
#include "convert/ResumeConvert.h"

QK_HR_RESUME_CONVERSION(FavoritesService, ns7__HrResumeVo, kFavoritesHrResumeSteps)
