#pragma once
// The applicant resume service's resume conversions:
// ApplicantResumeService::convertHrResumeVoToRecord (the resumes of a
// position's applicant and candidate pages, one applicant's resume) and
// ApplicantResumeService::convertResumeVoToRecord (the resumes of the
// interview lists and of a position's import answer).

#include "ApplicantResumeServiceH.h"
#include "convert/ResumeConvert.h"

QK_HR_RESUME_CONVERSION(ApplicantResumeService, ns6__HrResumeVo, kApplicantHrResumeSteps)
QK_RESUME_CONVERSION(ApplicantResumeService, ns12__ResumeVo, kApplicantResumeSteps)
