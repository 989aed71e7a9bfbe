/*
 * Flattens a resume record into lines of text and compares two records by those lines. of() walks
 * the record in a fixed order on a scratch object: resume() passes the person, the work and
 * education records and the lists to helpers, and each value ends up in add(), which puts the
 * current prefix before its name. That prefix is shared state, so a helper or caller that sets it
 * must reset it before the next part. differences() runs the same walk on both records and matches
 * the lines by name. asEditorsKeepIt() stands apart and returns an adjusted copy of a record.
 */
#pragma once
// Every field of a resume record as "name=value" lines (entries numbered),
// so that two records compare field by field with a readable difference.

#include "convert/ResumeRecords.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace qk::test {

// An instance serves one of() call and carries just the prefix and the lines gathered so far;
// callers use the two static functions. A field added to a record type is compared only once it
// has an add() line here; until then a change to it goes unnoticed.
class ResumeFields
{
public:
    // wishIds: the ids of the wishes (expected professions, industries and
    // places) count too.
    static std::vector<std::string> of(const ResumeRecord& r, bool wishIds = true)
    {
        ResumeFields f;
        f.resume(r, wishIds);
        return f.m_lines;
    }

    // Each field whose value differs, "name: before -> after" (a field the
    // other lacks reads "<none>").
    static std::vector<std::string> differences(const ResumeRecord& before, const ResumeRecord& after,
                                                bool wishIds = true)
    {
        // Names must be unique within one record: of two lines with the same name the later would
        // replace the earlier in the map and hide its difference. The prefixes see to that, as
        // with "email" and "person.email".
        const auto named = [](const std::vector<std::string>& lines) {
            std::map<std::string, std::string> out;
            for (const std::string& line : lines) {
                // The first '=' ends the name, since no name holds one, and later ones belong to
                // the value: "keyWord=a=b" gives "keyWord" and "a=b". "qq=" gives an empty value,
                // which is not the same as a missing field.
                const size_t eq = line.find('=');
                out[line.substr(0, eq)] = line.substr(eq + 1);
            }
            return out;
        };
        // Both walks must take the same wishIds, or the wish ids would be reported as lacking on
        // one side.
        const std::map<std::string, std::string> a = named(of(before, wishIds)), b = named(of(after, wishIds));
        std::vector<std::string> out;
        // Fields changed or gone, in the map's text order, so "skills[10].id" comes before
        // "skills[2].id".
        for (const auto& [name, value] : a) {
            const auto there = b.find(name);
            if (there == b.end() || there->second != value)
                out.push_back(name + ": " + value + " -> " + (there == b.end() ? "<none>" : there->second));
        }
        // Fields that only the second record has. With a second skill added, the loop above
        // reports "skills.size: 1 -> 2" and this one each field of "skills[1]".
        for (const auto& [name, value] : b)
            if (!a.count(name))
                out.push_back(name + ": <none> -> " + value);
        return out;
    }

private:
    // Takes whatever an output stream can print. An empty text still yields a line, so the plain
    // fields are named in every walk whatever they hold.
    template <class T>
    void add(const std::string& name, const T& value)
    {
        std::ostringstream line;
        line << m_prefix << name << '=' << value;
        m_lines.push_back(line.str());
    }
    template <class Entry, class Fields>
    void list(const char* name, const std::vector<Entry>& entries, Fields fields)
    {
        // Written under the outer prefix, before any entry, so even an empty list leaves a line:
        // "skills.size=0".
        add(std::string(name) + ".size", entries.size());
        // Each entry's prefix starts from this one instead of growing from the previous entry's,
        // and it is put back at the end for the fields that follow.
        const std::string outer = m_prefix;
        for (size_t i = 0; i < entries.size(); ++i) {
            // Entries are matched by position: the first skill's kind is "skills[0].skillKind". An
            // entry inserted at the front shifts the rest, whose fields are then compared with
            // those of a different entry.
            m_prefix = outer + name + "[" + std::to_string(i) + "].";
            fields(entries[i]);
        }
        m_prefix = outer;
    }
    void person(const JobSeekerRecord& p)
    {
        // Set outright and cleared at the end, where list() extends and restores, so person() fits
        // only at the top level with an empty prefix.
        m_prefix = "person.";
        add("birthday", p.birthday);
        add("email", p.email);
        add("gender", p.gender);
        add("high", p.high);
        add("householdRegistrationIn", p.householdRegistrationIn);
        add("id", p.id);
        add("mobilePhone", p.mobilePhone);
        add("name", p.name);
        add("nation", p.nation);
        add("politicalIdentity", p.politicalIdentity);
        add("tmpDovraId", p.tmpDovraId);
        add("displayCert", p.displayCert);
        add("displayHomepage", p.displayHomepage);
        add("nowAddress", p.nowAddress);
        add("address", p.address);
        add("homepage", p.homepage);
        add("married", p.married);
        add("certKind", p.certKind);
        add("certNo", p.certNo);
        add("postCode", p.postCode);
        add("photoPath", p.photoPath);
        m_prefix.clear();
    }
    // Leaves the prefix to the caller, as work() does, so the same fields serve the single record
    // ("highestEducation.schoolName") and the list entries
    // ("educationalExperiences[0].schoolName").
    void education(const EducationalExperienceRecord& e)
    {
        add("education", e.education);
        add("endDate", e.endDate);
        add("id", e.id);
        add("isOverseas", e.isOverseas);
        add("professional", e.professional);
        add("professionalDesc", e.professionalDesc);
        add("resId", e.resId);
        add("schoolName", e.schoolName);
        add("startDate", e.startDate);
    }
    void work(const WorkExperienceRecord& e)
    {
        add("companyName", e.companyName);
        add("companyNature", e.companyNature);
        add("department", e.department);
        add("endDate", e.endDate);
        add("id", e.id);
        add("isOverseas", e.isOverseas);
        add("mainResults", e.mainResults);
        add("ofIndustry", e.ofIndustry);
        add("positionKind", e.positionKind);
        add("position", e.position);
        add("positionDescription", e.positionDescription);
        add("provePeople", e.provePeople);
        add("reasonForLeaving", e.reasonForLeaving);
        add("reportTo", e.reportTo);
        add("resId", e.resId);
        add("scale", e.scale);
        add("industryKind", e.industryKind);
        add("startDate", e.startDate);
        add("sumOfSubordinate", e.sumOfSubordinate);
        add("monthlySalary", e.monthlySalary);
        add("isSecrecy", e.isSecrecy);
        add("workDesc", e.workDesc);
    }
    void resume(const ResumeRecord& r, bool wishIds)
    {
        add("id", r.id);
        add("resumeName", r.resumeName);
        add("resumeNo", r.resumeNo);
        add("mobilePhone", r.mobilePhone);
        add("email", r.email);
        add("companyPhone", r.companyPhone);
        add("housePhone", r.housePhone);
        add("qq", r.qq);
        add("workLong", r.workLong);
        add("workKind", r.workKind);
        add("salaryExpectations", r.salaryExpectations);
        add("dutyTime", r.dutyTime);
        add("selfEvaluation", r.selfEvaluation);
        add("yearSalary", r.yearSalary);
        add("currency", r.currency);
        add("basicSalary", r.basicSalary);
        add("annualBonus", r.annualBonus);
        add("subsidiesOrGrants", r.subsidiesOrGrants);
        add("stock", r.stock);
        add("jobStatus", r.jobStatus);
        add("keyWord", r.keyWord);
        add("countryOrRegion", r.countryOrRegion);
        add("resumeLanguageKind", r.resumeLanguageKind);
        add("hopeIndustry", r.hopeIndustry);
        add("hopeProfessional", r.hopeProfessional);
        add("workLocations", r.workLocations);
        add("sourceFrom", r.sourceFrom);
        add("filePath", r.filePath);
        add("hasPhoto", r.hasPhoto);
        add("photoPath", r.photoPath);
        add("kind", r.kind);
        add("createTime", r.createTime);
        add("lastModifyTime", r.lastModifyTime);
        person(r.jobSeekerVo);
        // Replaced, not extended, for work() below, and cleared before the lists, whose names
        // would otherwise begin with "latestWork.".
        m_prefix = "highestEducation.";
        education(r.educationalExperienceVo);
        m_prefix = "latestWork.";
        work(r.workExperienceVo);
        m_prefix.clear();
        list("expectProfessionals", r.expectProfessionals, [&](const ExpectProfessionalRecord& e) {
            // Without wishIds just the wish's own id is left out; the size of the list, the resId
            // and the other fields still count.
            if (wishIds)
                add("id", e.id);
            add("resId", e.resId);
            add("professionalKind", e.professionalKind);
            add("expectProfessional", e.expectProfessional);
        });
        list("expectIndustrys", r.expectIndustrys, [&](const ExpectIndustryRecord& e) {
            if (wishIds)
                add("id", e.id);
            add("resId", e.resId);
            add("industryKind", e.industryKind);
            add("expectIndustry", e.expectIndustry);
        });
        list("expectLocations", r.expectLocations, [&](const ExpectLocationsRecord& e) {
            if (wishIds)
                add("id", e.id);
            add("resId", e.resId);
            add("expectLocations", e.expectLocations);
        });
        list("workExperiences", r.workExperiences, [&](const WorkExperienceRecord& e) { work(e); });
        // Entry types that occur in one list only name their fields in place; add() runs while
        // list() holds the entry's prefix.
        list("projectExperiences", r.projectExperiences, [&](const ProjectExperienceRecord& e) {
            add("developTool", e.developTool);
            add("endDate", e.endDate);
            add("hardwareSetting", e.hardwareSetting);
            add("id", e.id);
            add("projectDesc", e.projectDesc);
            add("projectName", e.projectName);
            add("projectResponsibilities", e.projectResponsibilities);
            add("resId", e.resId);
            add("softSetting", e.softSetting);
            add("startDate", e.startDate);
        });
        list("educationalExperiences", r.educationalExperiences,
             [&](const EducationalExperienceRecord& e) { education(e); });
        list("languageSkills", r.languageSkills, [&](const LanguageSkillRecord& e) {
            add("id", e.id);
            add("languageKind", e.languageKind);
            add("listeningSpeaking", e.listeningSpeaking);
            add("proficiency", e.proficiency);
            add("readingWriting", e.readingWriting);
            add("resId", e.resId);
        });
        list("trainExperiences", r.trainExperiences, [&](const TrainExperienceRecord& e) {
            add("detailDesc", e.detailDesc);
            add("endDate", e.endDate);
            add("getCert", e.getCert);
            add("id", e.id);
            add("isShow", e.isShow);
            add("resId", e.resId);
            add("startDate", e.startDate);
            add("trainingCourse", e.trainingCourse);
            add("trainingLocations", e.trainingLocations);
            add("trainingOrganization", e.trainingOrganization);
        });
        list("skills", r.skills, [&](const SkillRecord& e) {
            add("id", e.id);
            add("proficiency", e.proficiency);
            add("resId", e.resId);
            add("skillKind", e.skillKind);
            add("skillDesc", e.skillDesc);
            add("skillName", e.skillName);
            add("usedMonth", e.usedMonth);
        });
        list("others", r.others, [&](const OtherRecord& e) {
            add("content", e.content);
            add("id", e.id);
            add("isShow", e.isShow);
            add("resId", e.resId);
            add("topicKind", e.topicKind);
        });
        list("certificates", r.certificates, [&](const CertificateRecord& e) {
            add("certDesc", e.certDesc);
            add("certKind", e.certKind);
            add("certName", e.certName);
            add("getDate", e.getDate);
            add("id", e.id);
            add("score", e.score);
        });
    }

    // Empty at the top level, otherwise ending in a dot, as add() puts nothing between it and the
    // name.
    std::string m_prefix;
    std::vector<std::string> m_lines;
};

/// A resume as the resume editors give it back when nothing was changed:
/// one e-mail for the resume and its person, an unset overseas flag read as
/// "0" (a check box), and a school on file as its list code kept by its
/// name (schoolName: the code list's name of a school, or the text itself).
template <class SchoolName>
ResumeRecord asEditorsKeepIt(ResumeRecord r, SchoolName schoolName)
{
    // Only a missing e-mail is filled in; when both are set and differ, both stay.
    if (r.email.empty())
        r.email = r.jobSeekerVo.email;
    // r is a copy, so the caller's record is untouched. Only the list entries change:
    // workExperienceVo and educationalExperienceVo keep their values as given.
    for (WorkExperienceRecord& e : r.workExperiences)
        e.isOverseas = e.isOverseas.empty() ? "0" : e.isOverseas;
    // schoolName is called once for each entry, an empty name included, so it has to accept one.
    for (EducationalExperienceRecord& e : r.educationalExperiences) {
        e.isOverseas = e.isOverseas.empty() ? "0" : e.isOverseas;
        e.schoolName = schoolName(e.schoolName);
    }
    return r;
}

} // namespace qk::test
