#pragma once
// A parsed resume file into a service's resume value objects. Each service
// has its own copy of the classes, so the part factories of that service
// (soap_new_<prefix>__WorkExperienceVo and its like) are passed in.

#include "standin/HandlerSupport.h"
#include "standin/ResumeFiles.h"

#include <vector>

namespace qk::standin {

/// Stores a resume row of the owner (a new one, or an update of the
/// owner's own; a null owner for a resume of nobody's pool) with the whole
/// value object as XML; false for another owner's resume, and for an owner
/// on a resume of nobody's pool.
template <class Resume>
bool storeResumeRow(const QString& owner, const QString& id, const Resume* vo, const QString& xml)
{
    const QString time = now();
    return changed(
               QStringLiteral(
                   "INSERT INTO resume (id, js_id, resume_name, name, gender, birthday, mobile_phone, email, "
                   "max_edu, max_school, work_long, last_company, hope_professional, hope_industry, work_locations, "
                   "self_evaluation, source_from, owner_id, vo_xml, create_time, last_modify_time, photo, del_flag) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0') "
                   "ON CONFLICT(id) DO UPDATE SET js_id = excluded.js_id, resume_name = excluded.resume_name, "
                   "name = excluded.name, gender = excluded.gender, birthday = excluded.birthday, "
                   "mobile_phone = excluded.mobile_phone, email = excluded.email, max_edu = excluded.max_edu, "
                   "max_school = excluded.max_school, work_long = excluded.work_long, "
                   "last_company = excluded.last_company, hope_professional = excluded.hope_professional, "
                   "hope_industry = excluded.hope_industry, work_locations = excluded.work_locations, "
                   "self_evaluation = excluded.self_evaluation, source_from = excluded.source_from, "
                   "owner_id = excluded.owner_id, vo_xml = excluded.vo_xml, "
                   "last_modify_time = excluded.last_modify_time, photo = COALESCE(excluded.photo, photo), "
                   "del_flag = '0' WHERE resume.owner_id IS excluded.owner_id"),
               resumeRowValues(id, vo) << owner << xml << (vo->createTime ? toQString(vo->createTime) : time) << time
                                       << (vo->photo && vo->photo->__size > 0 ? QVariant(QByteArray(
                                               reinterpret_cast<const char*>(vo->photo->__ptr), vo->photo->__size))
                                                                              : QVariant(QVariant::ByteArray)))
           > 0;
}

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

/// The resume an imported file gives: the candidate named, the file's
/// parts, the server path and the time of the import. `record` is the
/// file's answer entry (its fileName and sourceFrom are taken over).
template <class Resume, class JobSeeker, class Record, class Work, class Education, class Project>
Resume* makeImportedResume(struct soap* soap, const ParsedResume& parsed, const QString& id, const QString& name,
                           const Record* record, const QString& time, Resume* (*newResume)(struct soap*, int),
                           JobSeeker* (*newJobSeeker)(struct soap*, int), Work* (*newWork)(struct soap*, int),
                           Education* (*newEducation)(struct soap*, int), Project* (*newProject)(struct soap*, int))
{
    Resume* vo = newResume(soap, -1);
    JobSeeker* js = newJobSeeker(soap, -1);
    vo->id = dup(soap, id);
    vo->jsId = js->id = dup(soap, newId());
    js->name = dup(soap, name);
    vo->resumeName = dup(soap, name + QStringLiteral("的简历"));
    vo->sourceFrom = record->sourceFrom;
    vo->filePath = record->fileName;
    vo->importTime = dup(soap, time);
    vo->jobSeekerVo = js;
    fillParsedResume(soap, parsed, id, vo, js, newWork, newEducation, newProject);
    return vo;
}

} // namespace qk::standin
