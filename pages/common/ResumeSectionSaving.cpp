// The resume editors' saves: each section's form text checked (every
// missing field named at once) and written into the record.
#include "pages/common/ResumeSectionEditor.h"
#include "pages/common/ResumeSectionSupport.h"

#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"

using qk::toQString;
using namespace resume_sections;

// ---- saving ------------------------------------------------------------------------

bool ResumeSectionEditor::saveBaseInfo(const QString& text, bool check)
{
    // resume is tested only after follow(), here and in the other saves; with no record open the
    // save ends with false and writes nothing.
    follow();
    if (!resume)
        return false;
    Fields f;
    parseFields(text, f);
    if (check) {
        Refusal why;
        if (!baseInfoPasses(f, why)) {
            // The refusal comes before the first assignment, so a failed check leaves the record
            // as it was. The list saves differ: saveList has already stored the entries when it
            // refuses. Index 0 stands in because this section has no entries.
            refused("base", 0, why.key, why.message);
            return false;
        }
    }
    ResumeRecord& r = *resume;
    JobSeekerRecord& p = r.jobSeekerVo;
    // A key the form text lacks reads as an empty string from the map, so its record field is
    // cleared, not kept.
    const auto v = [&f](const char* key) { return rec(f.value(QString::fromLatin1(key))); };
    r.resumeName = v("resumeName");
    p.name = v("jsName");
    p.birthday = v("birthday");
    // Text that is no number becomes 0.0 here. With check on, baseInfoPasses has already refused
    // such text; an empty height passes it and is stored as 0.0.
    p.high = toDouble(f.value(QStringLiteral("height")));
    // Phone and email are held both in the resume and in its job seeker part; writing both in one
    // statement keeps the two copies equal.
    r.mobilePhone = p.mobilePhone = v("mobilephone");
    r.email = p.email = v("email");
    p.address = v("address");
    p.certNo = v("idtenty");
    p.homepage = v("blog");
    r.workLong = v("worklong");
    p.married = v("marry");
    p.politicalIdentity = v("poitical");
    p.certKind = v("idtentyType");
    p.nowAddress = v("nowAddress");
    p.householdRegistrationIn = v("household");
    p.gender = v("gender");
    return true;
}

// The second argument is unused: nothing in this section is required, so false only means that
// there is no record.
bool ResumeSectionEditor::saveJobIntent(const QString& text, bool)
{
    follow();
    if (!resume)
        return false;
    Fields f;
    parseFields(text, f);
    ResumeRecord& r = *resume;
    // Empty parts are skipped, so "a;;b;" gives the two pieces a and b, and an empty field gives
    // none, which leaves its list empty.
    const auto pieces = [&f](const char* key) {
        return f.value(QString::fromLatin1(key)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    };
    // An expectation shown from its summary text and sent back as it was
    // stays that summary: no list is made of it.
    const auto untouched = [&f](const char* key, CodeKind kind, bool listed, const std::string& summary) {
        // The summary is turned into the same choices and then into the keys the page would send
        // back. Choices "10|A;20|B;" give "10;20"; when the field holds just that, nothing was
        // changed. An expectation that already has list entries never counts as untouched, because
        // its list was the source.
        return !listed && f.value(QString::fromLatin1(key)) == pairKeys(summaryPairs(kind, summary));
    };
    // All three answers must be taken before the lists are cleared below: each one depends on
    // whether its list held entries, and after clear() every list would look empty.
    const bool keepLocations = untouched("expectWorkDistrict", CodeDistrict, !r.expectLocations.empty(),
                                         r.workLocations);
    const bool keepProfessions = untouched("expectPosition", CodePosition, !r.expectProfessionals.empty(),
                                           r.hopeProfessional);
    const bool keepIndustries = untouched("expectIndustry", CodeIndustry, !r.expectIndustrys.empty(), r.hopeIndustry);
    r.expectLocations.clear();
    for (const QString& piece : keepLocations ? QStringList() : pieces("expectWorkDistrict")) {
        ExpectLocationsRecord e;
        // Expectation entries are rebuilt on every save with a fresh id, also for a choice that
        // did not change, so their ids cannot be relied on from one save to the next.
        e.id = newId();
        e.resId = r.id;
        // A district is stored as the whole piece; only positions and industries carry a category
        // to split off.
        e.expectLocations = rec(piece);
        r.expectLocations.push_back(e);
    }
    r.expectProfessionals.clear();
    for (const QString& piece : keepProfessions ? QStringList() : pieces("expectPosition")) {
        ExpectProfessionalRecord e;
        e.id = newId();
        e.resId = r.id;
        // "3:0102" gives category 3 and code "0102"; a piece without a category, such as "0102",
        // gives -1 and the whole text.
        splitKindCoded(piece, e.professionalKind, e.expectProfessional);
        r.expectProfessionals.push_back(e);
    }
    r.expectIndustrys.clear();
    for (const QString& piece : keepIndustries ? QStringList() : pieces("expectIndustry")) {
        ExpectIndustryRecord e;
        e.id = newId();
        e.resId = r.id;
        splitKindCoded(piece, e.industryKind, e.expectIndustry);
        r.expectIndustrys.push_back(e);
    }
    r.salaryExpectations = rec(f.value(QStringLiteral("expectSalary")));
    r.workKind = rec(f.value(QStringLiteral("expectWorkNature")));
    r.dutyTime = rec(f.value(QStringLiteral("workTime")));
    return true;
}

// Nothing is checked here, and a form text without the field empties the stored evaluation.
bool ResumeSectionEditor::saveSelfEvaluation(const QString& text)
{
    follow();
    if (!resume)
        return false;
    Fields f;
    parseFields(text, f);
    resume->selfEvaluation = rec(f.value(QStringLiteral("selfEvlation")));
    return true;
}

bool ResumeSectionEditor::saveWork(const QString& entries, bool check)
{
    follow();
    if (!resume)
        return false;
    // saveList runs the three lambdas for this section: the first fills an entry from its fields,
    // the second judges it, the third reports the refusals once, after the last entry. A stored
    // entry missing from the form text is dropped from the list.
    return saveList(
        resume->workExperiences, entries, resume->id,
        [](WorkExperienceRecord& e, const Fields& f) {
            // The same value saveList used to look up the stored entry. With an empty id nothing
            // is looked up and the entry starts blank.
            e.id = rec(f.value(QStringLiteral("id")));
            e.startDate = rec(f.value(QStringLiteral("workStartTime")));
            e.endDate = rec(f.value(QStringLiteral("workEndTime")));
            e.companyName = rec(f.value(QStringLiteral("companyName")));
            e.department = rec(f.value(QStringLiteral("workDept")));
            // An empty or unreadable salary is stored as 0.0; the check below does not ask for
            // one.
            e.monthlySalary = toDouble(f.value(QStringLiteral("workSalary")));
            e.workDesc = rec(f.value(QStringLiteral("workDesc")));
            e.companyNature = rec(f.value(QStringLiteral("workComNature")));
            e.scale = rec(f.value(QStringLiteral("workComScale")));
            splitKindCoded(f.value(QStringLiteral("workIndustry")), e.industryKind, e.ofIndustry);
            e.isOverseas = rec(f.value(QStringLiteral("workOversea")));
            // The position: "category:code" from the picker, else the text typed.
            e.positionKind = -1;
            // The entry may be a copy of the stored one. Without this reset the old code would
            // survive, and the empty test further down would then ignore a newly typed position.
            e.position.clear();
            const QString type = f.value(QStringLiteral("workPositionType"));
            const int colon = type.indexOf(QLatin1Char(':'));
            // "5:0301" gives category 5 and code "0301". With no colon, or one at the very start,
            // there is no category and the typed text is used.
            if (colon >= 1) {
                e.positionKind = type.left(colon).toInt();
                e.position = rec(type.mid(colon + 1));
            }
            if (e.position.empty())
                e.position = rec(f.value(QStringLiteral("workPosition")));
        },
        [check](const WorkExperienceRecord&, const Fields& f, Refusal& why) {
            // With check off, passes() is not run and the entry is accepted as it is. The rules
            // look at the form fields, not at the record, and only for emptiness, so a single
            // space counts as filled. The end time and the position are not required.
            return !check
                   || passes(f,
                             {{"workStartTime", "请选择工作时间!"},
                              {"companyName", "请输入公司名称!"},
                              {"workComNature", "请完善公司信息：请选择公司性质!"},
                              {"workDept", "请填写所在部门!"},
                              {"workDesc", "请输入工作描述!"}},
                             why);
        },
        [this](int index, const Refusal& why) { refused("work", index, why.key, why.message); });
}

bool ResumeSectionEditor::saveProjects(const QString& entries, bool check)
{
    follow();
    if (!resume)
        return false;
    return saveList(
        resume->projectExperiences, entries, resume->id,
        [](ProjectExperienceRecord& e, const Fields& f) {
            e.id = rec(f.value(QStringLiteral("id")));
            e.startDate = rec(f.value(QStringLiteral("proStartTime")));
            e.endDate = rec(f.value(QStringLiteral("proEndTime")));
            e.projectName = rec(f.value(QStringLiteral("projectName")));
            e.softSetting = rec(f.value(QStringLiteral("softSetting")));
            e.hardwareSetting = rec(f.value(QStringLiteral("hardwareSetting")));
            e.developTool = rec(f.value(QStringLiteral("developTool")));
            e.projectDesc = rec(f.value(QStringLiteral("projectDesc")));
            e.projectResponsibilities = rec(f.value(QStringLiteral("projectResponsibilities")));
        },
        [check](const ProjectExperienceRecord&, const Fields& f, Refusal& why) {
            // The end time, the settings and the tools may stay empty; only the four fields listed
            // here are required.
            return !check
                   || passes(f,
                             {{"proStartTime", "请选择项目开始时间!"},
                              {"projectName", "请填写项目名称!"},
                              {"projectDesc", "请填写项目描述!"},
                              {"projectResponsibilities", "请填写责任描述!"}},
                             why);
        },
        [this](int index, const Refusal& why) { refused("project", index, why.key, why.message); });
}

bool ResumeSectionEditor::saveEducation(const QString& entries, bool check)
{
    follow();
    if (!resume)
        return false;
    // The rule table holds bare char pointers, so these bytes need an owner that lives until
    // saveList returns; a temporary inside the lambda's rule would be less plain to follow. They
    // are UTF-8 because passes() decodes messages as UTF-8.
    const QByteArray startMessage = educationStartMessage.toUtf8();
    return saveList(
        resume->educationalExperiences, entries, resume->id,
        [](EducationalExperienceRecord& e, const Fields& f) {
            e.id = rec(f.value(QStringLiteral("id")));
            e.startDate = rec(f.value(QStringLiteral("eduStartTime")));
            e.endDate = rec(f.value(QStringLiteral("eduEndTime")));
            e.professionalDesc = rec(f.value(QStringLiteral("professionalDesc")));
            e.education = rec(f.value(QStringLiteral("education")));
            // A school picked from the list comes as its code: the name is kept,
            // which every view and export prints.
            e.schoolName = rec(center().getCodeName(CodeSchool, f.value(QStringLiteral("schoolName"))));
            e.professional = rec(f.value(QStringLiteral("eduMajor")));
            e.isOverseas = rec(f.value(QStringLiteral("eOverseas")));
        },
        [check, &startMessage](const EducationalExperienceRecord&, const Fields& f, Refusal& why) {
            return !check
                   || passes(f,
                             {{"eduStartTime", startMessage.constData()},
                              {"schoolName", "请填写学校名称!"},
                              {"eduMajor", "请填写专业!"}},
                             why);
        },
        [this](int index, const Refusal& why) { refused("education", index, why.key, why.message); });
}

// The check accepts every entry, so the refusal callback never runs and false only means that
// there is no record.
bool ResumeSectionEditor::saveLanguages(const QString& entries)
{
    follow();
    if (!resume)
        return false;
    return saveList(
        resume->languageSkills, entries, resume->id,
        [](LanguageSkillRecord& e, const Fields& f) {
            e.id = rec(f.value(QStringLiteral("id")));
            e.languageKind = rec(f.value(QStringLiteral("langKind")));
            e.proficiency = rec(f.value(QStringLiteral("proficiency")));
        },
        [](const LanguageSkillRecord&, const Fields&, Refusal&) { return true; },
        [this](int index, const Refusal& why) { refused("language", index, why.key, why.message); });
}

bool ResumeSectionEditor::saveTraining(const QString& entries, bool check)
{
    follow();
    if (!resume)
        return false;
    return saveList(
        resume->trainExperiences, entries, resume->id,
        [](TrainExperienceRecord& e, const Fields& f) {
            e.id = rec(f.value(QStringLiteral("id")));
            e.startDate = rec(f.value(QStringLiteral("tStartTime")));
            e.endDate = rec(f.value(QStringLiteral("tEndTime")));
            e.trainingOrganization = rec(f.value(QStringLiteral("trainingOrganization")));
            e.trainingCourse = rec(f.value(QStringLiteral("trainingCourse")));
            e.getCert = rec(f.value(QStringLiteral("getCert")));
            e.isShow = rec(f.value(QStringLiteral("isShow")));
            e.detailDesc = rec(f.value(QStringLiteral("detailDesc")));
        },
        [check](const TrainExperienceRecord&, const Fields& f, Refusal& why) {
            // A certificate text is required too, while the end time, the details and the show
            // mark are not.
            return !check
                   || passes(f,
                             {{"tStartTime", "请培训经历开始时间!"},
                              {"trainingOrganization", "请填写培训机构名称!"},
                              {"trainingCourse", "请填写培训课程!"},
                              {"getCert", "请填写获得的证书!"}},
                             why);
        },
        [this](int index, const Refusal& why) { refused("training", index, why.key, why.message); });
}

bool ResumeSectionEditor::saveItSkills(const QString& entries, bool check)
{
    follow();
    if (!resume)
        return false;
    return saveList(
        resume->skills, entries, resume->id,
        [](SkillRecord& e, const Fields& f) {
            e.id = rec(f.value(QStringLiteral("id")));
            // The key textSkillPair makes for a skill kept as text, "-1:Git", splits back into
            // kind -1 and name "Git". Only the first colon parts the value, so later colons stay
            // in the name.
            splitKindCoded(f.value(QStringLiteral("skillName")), e.skillKind, e.skillName);
            e.proficiency = rec(f.value(QStringLiteral("skillProficiency")));
            // Text that is no whole number gives 0, the same as an empty field; the check tells
            // the two apart by looking at the form text again.
            e.usedMonth = f.value(QStringLiteral("usedMonth")).toInt();
        },
        [check](const SkillRecord& e, const Fields& f, Refusal& why) {
            // Unlike the other sections, this one also tests the filled entry, since the split
            // name and the parsed number decide, so it cannot use passes().
            if (!check)
                return true;
            QStringList failed;
            if (e.skillName.empty()) {
                why.key = "skillName";
                failed << QStringLiteral("请选择IT技能!");
            }
            // A skill a file named (of no list) may say no time; a time
            // typed is a number.
            const bool typed = !f.value(QStringLiteral("usedMonth")).trimmed().isEmpty();
            // With kind -1 and a name, an empty time passes, but "abc" or "-5" is refused. With
            // kind 3 an empty time is refused as well. Without a name both messages are given.
            if (e.usedMonth <= 0 && (typed || e.skillKind > 0 || e.skillName.empty())) {
                // The key stays on the skill name when that failed first, so the first faulty
                // field is the one marked.
                if (failed.isEmpty())
                    why.key = "usedMonth";
                failed << QStringLiteral("IT技能使用时间输入错误!");
            }
            why.message = failed.join(QLatin1Char('\n'));
            return failed.isEmpty();
        },
        [this](int index, const Refusal& why) { refused("itSkill", index, why.key, why.message); });
}

bool ResumeSectionEditor::saveOthers(const QString& entries, bool check)
{
    follow();
    if (!resume)
        return false;
    return saveList(
        resume->others, entries, resume->id,
        [](OtherRecord& e, const Fields& f) {
            e.id = rec(f.value(QStringLiteral("id")));
            e.topicKind = rec(f.value(QStringLiteral("topic")));
            e.content = rec(f.value(QStringLiteral("content")));
            e.isShow = rec(f.value(QStringLiteral("oIsShow")));
        },
        [check](const OtherRecord&, const Fields& f, Refusal& why) {
            // Only the content is required; an entry without a topic passes.
            return !check || passes(f, {{"content", "请完善附加信息内容!"}}, why);
        },
        [this](int index, const Refusal& why) { refused("other", index, why.key, why.message); });
}

bool ResumeSectionEditor::saveCertificates(const QString& entries, bool check)
{
    follow();
    if (!resume)
        return false;
    return saveList(
        resume->certificates, entries, resume->id,
        [](CertificateRecord& e, const Fields& f) {
            e.id = rec(f.value(QStringLiteral("id")));
            // A certificate of the list keeps its code while its name stays.
            const std::string name = rec(f.value(QStringLiteral("certName")));
            QString key;
            joinPair(key, toQString(e.certKind), toQString(e.certName));
            // While certKind is set, certName holds a code, so the name to compare has to be
            // looked up. With no certKind the stored text is already a plain name and no lookup is
            // made.
            const QString shown = e.certKind.empty() ? QString() : center().getCodeNames(CodeKeyName, key);
            // Both sides are compared as record text, since the form's name went through rec()
            // too. If they match, kind and code stay untouched; if the name differs or the lookup
            // gave nothing, the entry becomes a plain name without a kind.
            if (shown.isEmpty() || rec(shown) != name) {
                e.certKind.clear();
                e.certName = name;
            }
            // The date as the form shows it (its day); a stored time of that
            // day stays.
            const std::string day = rec(f.value(QStringLiteral("getDate")));
            // A stored "2020-05-06 08:30:00" is cut to "2020-05-06"; if the form sends that day,
            // the time is kept. Another day, or an emptied field, replaces the whole value.
            if (day != rec(toQString(e.getDate).left(10)))
                e.getDate = day;
            e.certDesc = rec(f.value(QStringLiteral("certDesc")));
        },
        [check](const CertificateRecord&, const Fields& f, Refusal& why) {
            // The form's name is tested, not the entry's, because the entry's certName may hold a
            // code.
            return !check || passes(f, {{"certName", "请填写证书名称!"}}, why);
        },
        [this](int index, const Refusal& why) { refused("cert", index, why.key, why.message); });
}
