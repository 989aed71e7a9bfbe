#pragma once
// A parsed resume file into a service's resume value objects. Each service
// has its own copy of the classes, so the part factories of that service
// (soap_new_<prefix>__WorkExperienceVo and its like) are passed in.

#include "standin/HandlerSupport.h"
#include "standin/ResumeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

#include <type_traits>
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

// A part copied (shallow, its texts shared): a summary must not alias an
// entry of a list, or the stored XML would hold a reference in its place.
template <class T>
T* summaryCopy(struct soap* soap, const T* from)
{
    return new (soap_malloc(soap, sizeof(T))) T(*from);
}

/// What the platform keeps of a resume beside its parts, completed from
/// them as it stores a resume a client sent (a client sends the parts
/// only): the highest education (the greatest education code) and the
/// latest job (the latest start). The row takes the school, the company
/// and the person's e-mail from them (resumeRowValues); only elements that
/// every service's resume knows go into the stored XML.
template <class Resume>
void completeResumeSummary(struct soap* soap, Resume* vo)
{
    // Without entries there is no highest education or latest job: what the
    // client's record still says of removed ones goes with them.
    if (vo->__sizeeducationalExperiences == 0) {
        vo->educationalExperienceVo = nullptr;
        vo->maxEdu = nullptr;
        vo->maxSchool = nullptr;
    }
    if (vo->__sizeworkExperiences == 0) {
        vo->workExperienceVo = nullptr;
        vo->lastCompany = nullptr;
    }
    if (vo->__sizeeducationalExperiences > 0) {
        decltype(vo->educationalExperienceVo) highest = nullptr;
        int best = -1;
        for (int i = 0; i < vo->__sizeeducationalExperiences; ++i) {
            auto* e = vo->educationalExperiences[i];
            const int level = e && e->education ? QString::fromUtf8(e->education).toInt() : 0;
            if (e && level > best) {
                best = level;
                highest = e;
            }
        }
        if (highest) {
            vo->educationalExperienceVo = summaryCopy(soap, highest);
            if (highest->education && *highest->education)
                vo->maxEdu = highest->education;
        }
    }
    if (vo->__sizeworkExperiences > 0) {
        decltype(vo->workExperienceVo) latest = nullptr;
        for (int i = 0; i < vo->__sizeworkExperiences; ++i) {
            auto* w = vo->workExperiences[i];
            if (!w)
                continue;
            const QString start = w->startDate ? QString::fromUtf8(w->startDate) : QString();
            if (!latest || start > (latest->startDate ? QString::fromUtf8(latest->startDate) : QString()))
                latest = w;
        }
        if (latest)
            vo->workExperienceVo = summaryCopy(soap, latest);
    }
}

/// The district code of a place named in a resume ("北京市海淀区", "上海"):
/// the most particular district whose name (with or without its 省/市/区)
/// the text holds; empty when none is known.
inline QString districtCodeOf(const QString& place)
{
    if (place.trimmed().isEmpty())
        return QString();
    QSqlQuery q(database());
    if (!runQuery(q, QStringLiteral("SELECT district_code, district_name FROM QK_District"), {}))
        return QString();
    static const QRegularExpression suffix(QStringLiteral("(省|市|区|县|自治区)$"));
    QString best;
    int bestRank = -1;
    while (q.next()) {
        const QString code = q.value(0).toString();
        QString name = q.value(1).toString();
        QString bare = name;
        bare.remove(suffix);
        if (!place.contains(name) && (bare.size() < 2 || !place.contains(bare)))
            continue;
        // A county or district before a city, a city before a province.
        const int rank = code.endsWith(QLatin1String("0000")) ? 0 : code.endsWith(QLatin1String("00")) ? 1 : 2;
        if (rank > bestRank) {
            bestRank = rank;
            best = code;
        }
    }
    return best;
}

/// The platform's code lists an imported resume is kept by.
inline ResumeCodeLists resumeCodeLists()
{
    ResumeCodeLists lists;
    lists.companyNatures = codeNames(QStringLiteral("2344"));
    lists.languages = codeNames(QStringLiteral("9"));
    lists.levels = codeNames(QStringLiteral("10"));
    lists.topics = codeNames(QStringLiteral("2339"));
    return lists;
}

/// An import's word on a file it stored: what of it the resume could not
/// hold, by name.
inline QString importedDescription(const ParsedResume& parsed)
{
    if (parsed.unstored.isEmpty())
        return QStringLiteral("导入成功");
    return QStringLiteral("导入成功，以下内容未能保存：") + parsed.unstored.join(QStringLiteral("；"));
}

/// The platform's copy of an imported file as the resume's source file:
/// "/httpd/rsm/source/<resume id>/<file name>" of the file server (a hard
/// link to the upload where it can be, else a copy), recorded as the
/// resume's own, so that every login that may read the resume reads its
/// source file through it (a receiver of a share, a colleague), as the
/// platform's files are read. Empty when it cannot be made.
inline QString keepSourceFile(const QString& uploaded, const QString& resumeId)
{
    static const QRegularExpression plainId(QStringLiteral("^[A-Za-z0-9-]{1,64}$"));
    const QString name = QFileInfo(uploaded).fileName();
    if (fileRoot().isEmpty() || !plainId.match(resumeId).hasMatch() || name.isEmpty()
        || name.startsWith(QLatin1Char('.')))
        return QString();
    const QString relative = QStringLiteral("rsm/source/%1/%2").arg(resumeId, name);
    const QString folder = fileRoot() + QStringLiteral("/httpd/rsm/source/") + resumeId;
    const QString target = folder + QLatin1Char('/') + name;
    if (!QDir().mkpath(folder))
        return QString();
    QFile::remove(target);
    if (::link(QFile::encodeName(uploaded).constData(), QFile::encodeName(target).constData()) != 0
        && !QFile::copy(uploaded, target))
        return QString();
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    if (changed(QStringLiteral("INSERT OR IGNORE INTO resume_file (path, resume_id) VALUES (?, ?)"),
                {relative, resumeId})
        < 0)
        return QString();
    return QStringLiteral("/httpd/") + relative;
}

/// Resumes imported before the platform kept their source files as its
/// own (the resume names the importer's upload, which nobody else may
/// read): each file kept so now, and the resume naming it.
inline void keepEarlierImportsSourceFiles()
{
    QSqlQuery q(database());
    if (fileRoot().isEmpty()
        || !runQuery(q,
                     QStringLiteral("SELECT id, owner_id, vo_xml FROM resume WHERE del_flag = '0' AND owner_id IS NOT "
                                    "NULL AND vo_xml LIKE '%filePath>/import/%'"),
                     {}))
        return;
    struct Earlier
    {
        QString id, owner, tag, path;
    };
    QVector<Earlier> earlier;
    // The element as the service that stored the resume wrote it ("filePath", "ns10:filePath").
    static const QRegularExpression named(QStringLiteral("<((?:\\w+:)?filePath)>(/import/[^<&]+)</\\1>"));
    while (q.next()) {
        const QRegularExpressionMatch m = named.match(q.value(2).toString());
        if (m.hasMatch())
            earlier.append({q.value(0).toString(), q.value(1).toString(), m.captured(1), m.captured(2)});
    }
    static const QRegularExpression plainId(QStringLiteral("^[A-Za-z0-9-]{1,64}$"));
    for (const Earlier& e : earlier) {
        if (!plainId.match(e.owner).hasMatch())
            continue;
        // Only a file in the importer's own uploads.
        const QString folder = fileRoot() + QStringLiteral("/users/") + e.owner;
        const QString root = QFileInfo(folder).canonicalFilePath();
        const QString file = QFileInfo(folder + e.path).canonicalFilePath();
        if (root.isEmpty() || file.isEmpty() || !file.startsWith(root + QLatin1Char('/')) || !QFileInfo(file).isFile())
            continue;
        const QString kept = keepSourceFile(file, e.id);
        if (!kept.isEmpty())
            changed(QStringLiteral("UPDATE resume SET vo_xml = replace(vo_xml, ?, ?) WHERE id = ?"),
                    {QStringLiteral("<%1>%2</%1>").arg(e.tag, e.path),
                     QStringLiteral("<%1>%2</%1>").arg(e.tag, kept.toHtmlEscaped()), e.id});
    }
}

/// A part of a resume (the kinds every service's resume has), in the
/// context's memory like the rest of the answer.
template <class T>
T* newResumePart(struct soap* soap)
{
    return new (soap_malloc(soap, sizeof(T))) T();
}

/// The lists of a resume that no summary stands for: training, languages,
/// skills, certificates and the additional information.
template <class Resume>
void fillParsedLists(struct soap* soap, const ParsedResume& parsed, char* resId, Resume* vo)
{
    auto text = [soap](const QString& s) { return s.isEmpty() ? nullptr : dup(soap, s); };
    using Training = std::remove_pointer_t<std::remove_pointer_t<decltype(vo->trainExperiences)>>;
    using Language = std::remove_pointer_t<std::remove_pointer_t<decltype(vo->languageSkills)>>;
    using Skill = std::remove_pointer_t<std::remove_pointer_t<decltype(vo->skills)>>;
    using Certificate = std::remove_pointer_t<std::remove_pointer_t<decltype(vo->certificates)>>;
    using Other = std::remove_pointer_t<std::remove_pointer_t<decltype(vo->others)>>;
    std::vector<Training*> training;
    for (const ParsedTraining& t : parsed.training) {
        auto* e = newResumePart<Training>(soap);
        e->id = dup(soap, newId());
        e->resId = resId;
        e->startDate = text(t.startDate);
        e->endDate = text(t.endDate);
        e->trainingOrganization = text(t.organization);
        e->trainingCourse = text(t.course);
        e->getCert = text(t.certificate);
        e->trainingLocations = text(t.place);
        e->detailDesc = text(t.description);
        e->isShow = soap_strdup(soap, "1");
        training.push_back(e);
    }
    vo->__sizetrainExperiences = fillArray(soap, training, &vo->trainExperiences);
    std::vector<Language*> languages;
    for (const ParsedLanguage& l : parsed.languages) {
        auto* e = newResumePart<Language>(soap);
        e->id = dup(soap, newId());
        e->resId = resId;
        e->languageKind = text(l.language);
        e->proficiency = text(l.level);
        languages.push_back(e);
    }
    vo->__sizelanguageSkills = fillArray(soap, languages, &vo->languageSkills);
    std::vector<Skill*> skills;
    for (const ParsedSkill& k : parsed.skills) {
        auto* e = newResumePart<Skill>(soap);
        e->id = dup(soap, newId());
        e->resId = resId;
        // A skill of no list: its name is its text (kind -1).
        e->skillKind = value(soap, -1);
        e->skillName = e->skillNameText = text(k.name);
        e->proficiency = text(k.level);
        if (k.months > 0)
            e->usedMonth = value(soap, k.months);
        skills.push_back(e);
    }
    vo->__sizeskills = fillArray(soap, skills, &vo->skills);
    std::vector<Certificate*> certificates;
    for (const ParsedCertificate& c : parsed.certificates) {
        auto* e = newResumePart<Certificate>(soap);
        e->id = dup(soap, newId());
        e->resId = resId;
        e->certName = text(c.name);
        e->getDate = text(c.date);
        certificates.push_back(e);
    }
    vo->__sizecertificates = fillArray(soap, certificates, &vo->certificates);
    std::vector<Other*> others;
    for (const ParsedOther& o : parsed.others) {
        auto* e = newResumePart<Other>(soap);
        e->id = dup(soap, newId());
        e->resId = resId;
        e->topicKind = text(o.topic);
        e->content = text(o.content);
        e->isShow = soap_strdup(soap, "1");
        others.push_back(e);
    }
    vo->__sizeothers = fillArray(soap, others, &vo->others);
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
    // A place of no district on the list is kept as it is written.
    const QString district = districtCodeOf(parsed.nowAddress);
    js->nowAddress = text(district.isEmpty() ? parsed.nowAddress.trimmed() : district);
    js->homepage = text(parsed.homepage);
    if (parsed.height > 0)
        js->high = value(soap, parsed.height);
    vo->workLong = text(parsed.workYears);
    vo->selfEvaluation = text(parsed.selfEvaluation);
    vo->hopeProfessional = text(parsed.hopeProfessional);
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
        e->companyNature = text(w.companyNature);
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
        d->professionalDesc = text(e.description);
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
    fillParsedLists(soap, parsed, resId, vo);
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
