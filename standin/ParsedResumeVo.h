#pragma once
// A parsed resume file into a service's resume value objects. Each service
// has its own copy of the classes, so the part factories of that service
// (soap_new_<prefix>__WorkExperienceVo and its like) are passed in.

#include "standin/HandlerSupport.h"
#include "standin/ResumeFiles.h"

#include <vector>

namespace qk::standin {

template <class Resume, class JobSeeker, class Work, class Education, class Project>
void fillParsedResume(struct soap* soap, const ParsedResume& parsed, const QString& resumeId, Resume* vo, JobSeeker* js,
                      Work* (*newWork)(struct soap*, int), Education* (*newEducation)(struct soap*, int),
                      Project* (*newProject)(struct soap*, int))
{
    auto text = [soap](const QString& s) { return s.isEmpty() ? nullptr : dup(soap, s); };
    char* resId = dup(soap, resumeId);
    js->gender = text(parsed.gender);
    js->birthday = text(parsed.birthday);
    js->mobilePhone = vo->mobilePhone = text(parsed.mobilePhone);
    js->email = vo->email = text(parsed.email);
    js->address = text(parsed.address);
    js->homepage = text(parsed.homepage);
    if (parsed.height > 0)
        js->high = value(soap, parsed.height);
    vo->workLong = text(parsed.workYears);
    vo->selfEvaluation = text(parsed.selfEvaluation);
    vo->maxEdu = text(parsed.highestEducation);

    std::vector<Work*> work;
    for (const ParsedWork& w : parsed.work) {
        Work* e = newWork(soap, -1);
        e->id = dup(soap, newId());
        e->resId = resId;
        e->startDate = text(w.startDate);
        e->endDate = text(w.endDate);
        e->companyName = text(w.companyName);
        e->position = e->positionName = text(w.position);
        e->department = text(w.department);
        e->workDesc = text(w.description);
        e->isOverseas = soap_strdup(soap, "0");
        e->isSecrecy = soap_strdup(soap, "0");
        work.push_back(e);
    }
    if (!work.empty())
        vo->lastCompany = work.front()->companyName;
    vo->__sizeworkExperiences = fillArray(soap, work, &vo->workExperiences);

    std::vector<Education*> education;
    for (const ParsedEducation& e : parsed.education) {
        Education* d = newEducation(soap, -1);
        d->id = dup(soap, newId());
        d->resId = resId;
        d->startDate = text(e.startDate);
        d->endDate = text(e.endDate);
        d->schoolName = d->schoolNameText = text(e.schoolName);
        d->professional = d->professionalText = text(e.major);
        d->education = text(e.education);
        d->isOverseas = soap_strdup(soap, "0");
        education.push_back(d);
    }
    vo->__sizeeducationalExperiences = fillArray(soap, education, &vo->educationalExperiences);
    // The highest education also stands on its own.
    for (Education* d : education) {
        if (d->education && parsed.highestEducation == QString::fromUtf8(d->education))
            vo->educationalExperienceVo = d;
    }

    std::vector<Project*> projects;
    for (const ParsedProject& p : parsed.projects) {
        Project* e = newProject(soap, -1);
        e->id = dup(soap, newId());
        e->resId = resId;
        e->startDate = text(p.startDate);
        e->endDate = text(p.endDate);
        e->projectName = text(p.projectName);
        e->projectDesc = text(p.description);
        e->projectResponsibilities = text(p.responsibilities);
        projects.push_back(e);
    }
    vo->__sizeprojectExperiences = fillArray(soap, projects, &vo->projectExperiences);
}

} // namespace qk::standin
