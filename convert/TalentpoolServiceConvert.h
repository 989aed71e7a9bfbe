/*
 * Ties the shared field-by-field converters to the talent-pool service, one line per converter,
 * record type and value-object class. The TO_RECORD lines serve what the service answers, the
 * TO_REQUEST lines what is sent to it. Reading a resume has no line here, because
 * TalentpoolResumeConvert.h brings that direction for the same ns10__ResumeVo. The ns prefixes
 * belong to this service's own header and cannot be carried over: the catalogue is
 * ns16__TalentCatalogVo here but ns4__TalentCatalogVo in the synchronisation service.
 */
#pragma once
// The talent-pool service's conversions: its resume (with the resume parts)
// and the resume sent by an import with its person and part lists, imported
// files, failed imports both ways, catalogues both ways and applicant logs.

#include "TalentpoolServiceH.h"
#include "convert/CatalogConvert.h"
#include "convert/ConversionInstance.h"
#include "convert/RecruitmentConvert.h"
#include "convert/ResumeRequest.h"
#include "convert/TalentpoolResumeConvert.h"

// From here to the expected professionals come the resume and its parts, sent as separate
// value-object classes, so each has its own line and a new kind of part needs another. Texts built
// with toRequestText point into the record, which therefore has to stay alive and unmoved until
// the request has gone out.
QK_TO_REQUEST_INSTANCE(TalentpoolService, convertRecordToResumeVo, ResumeRecord, ns10__ResumeVo)
QK_TO_REQUEST_INSTANCE(TalentpoolService, convertRecordToJobSeekerVo, JobSeekerRecord, ns10__JobSeekerVo)
QK_TO_REQUEST_INSTANCE(TalentpoolService, convertRecordToWorkExperienceVo, WorkExperienceRecord, ns10__WorkExperienceVo)
QK_TO_REQUEST_INSTANCE(TalentpoolService, convertRecordToProjectExperienceVo, ProjectExperienceRecord,
                       ns10__ProjectExperienceVo)
QK_TO_REQUEST_INSTANCE(TalentpoolService, convertRecordToEducationalExperienceVo, EducationalExperienceRecord,
                       ns10__EducationalExperienceVo)
QK_TO_REQUEST_INSTANCE(TalentpoolService, convertRecordToLanguageSkillVo, LanguageSkillRecord, ns10__LanguageSkillVo)
QK_TO_REQUEST_INSTANCE(TalentpoolService, convertRecordToTrainExperienceVo, TrainExperienceRecord,
                       ns10__TrainExperienceVo)
QK_TO_REQUEST_INSTANCE(TalentpoolService, convertRecordToSkillVo, SkillRecord, ns10__SkillVo)
QK_TO_REQUEST_INSTANCE(TalentpoolService, convertRecordToOtherVo, OtherRecord, ns10__OtherVo)
QK_TO_REQUEST_INSTANCE(TalentpoolService, convertRecordToCertificateVo, CertificateRecord, ns10__CertificateVo)
QK_TO_REQUEST_INSTANCE(TalentpoolService, convertRecordToExpectIndustryVo, ExpectIndustryRecord, ns10__ExpectIndustryVo)
QK_TO_REQUEST_INSTANCE(TalentpoolService, convertRecordToExpectLocationsVo, ExpectLocationsRecord,
                       ns10__ExpectLocationsVo)
QK_TO_REQUEST_INSTANCE(TalentpoolService, convertRecordToExpectProfessionalVo, ExpectProfessionalRecord,
                       ns10__ExpectProfessionalVo)
QK_TO_RECORD_INSTANCE(TalentpoolService, convertImportResumeRecordVoToRecord, ImportResumeResultRecord,
                      ns10__ImportResumeRecordVo)
QK_TO_RECORD_INSTANCE(TalentpoolService, convertImportFailureRecordVoToRecord, ImportFailureRecord,
                      ns16__ImportFailureRecordVo)
QK_TO_REQUEST_INSTANCE(TalentpoolService, convertRecordToImportFailureRecordVo, ImportFailureRecord,
                       ns16__ImportFailureRecordVo)
QK_TO_RECORD_INSTANCE(TalentpoolService, convertTalentCatalogVoToRecord, TalentCatalogRecord, ns16__TalentCatalogVo)
QK_TO_REQUEST_INSTANCE(TalentpoolService, convertRecordToTalentCatalogVo, TalentCatalogRecord, ns16__TalentCatalogVo)
QK_TO_RECORD_INSTANCE(TalentpoolService, convertApplicantLogVoToRecord, ApplicantLogRecord, ns11__ApplicantLogVo)
