#include "pages/common/ResumeSectionEditor.h"
#include "pages/common/ResumeSectionSupport.h"

#include "app/framework/CodeLists.h"
#include "app/framework/FormatStr.h"
#include "app/framework/InputChecks.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "convert/ResumeRecords.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"

#include <QPair>
#include <QStringList>
#include <QVector>

#include <vector>

using qk::toQString;

using namespace resume_sections;

ResumeSectionEditor::ResumeSectionEditor(PageCall call) : m_call(std::move(call)) {}

QStringList ResumeSectionEditor::pageFunctions()
{
    return {QStringLiteral("setBasicInfo1"),   QStringLiteral("setBasicInfo2"),  QStringLiteral("expectIntent"),
            QStringLiteral("setSelfEvlation"), QStringLiteral("setWorkLong"),    QStringLiteral("setProjectExp"),
            QStringLiteral("setEducationExp"), QStringLiteral("setLangSkill"),   QStringLiteral("setTrainingExp"),
            QStringLiteral("setItTech"),       QStringLiteral("setCertificate"), QStringLiteral("setOther"),
            QStringLiteral("markField")};
}

void ResumeSectionEditor::refused(const char* section, int index, const char* key, const QString& message)
{
    if (m_gathering) {
        m_gathered.append({QString::fromLatin1(section), index, QString::fromLatin1(key), message});
        return;
    }
    call(QStringLiteral("markField"), {QString::fromLatin1(section), QString::number(index), QString::fromLatin1(key)});
    MsgBox::showTip(message);
}

void ResumeSectionEditor::startChecks()
{
    m_gathering = true;
    m_gathered.clear();
}

bool ResumeSectionEditor::finishChecks()
{
    m_gathering = false;
    if (m_gathered.isEmpty())
        return true;
    const Gathered first = m_gathered.first();
    QStringList messages;
    for (const Gathered& g : qAsConst(m_gathered))
        messages << g.message;
    m_gathered.clear();
    call(QStringLiteral("markField"), {first.section, QString::number(first.index), first.key});
    MsgBox::showTip(messages.join(QLatin1Char('\n')));
    return false;
}

void ResumeSectionEditor::follow()
{
    if (currentResume)
        resume = currentResume();
}

void ResumeSectionEditor::call(const QString& function, const QStringList& args) const
{
    if (m_captured) {
        *m_captured << function << args;
        return;
    }
    if (m_call)
        m_call(function, args);
}

void ResumeSectionEditor::splitEntries(const QString& text, QStringList& out)
{
    for (const QString& piece : text.split(QStringLiteral("@*@"))) {
        if (!piece.isEmpty())
            out << piece;
    }
}

void ResumeSectionEditor::parseFields(const QString& text, QMap<QString, QString>& out)
{
    for (const QString& piece : text.split(QStringLiteral("^*^"))) {
        const int colon = piece.indexOf(QLatin1Char(':'));
        if (colon >= 1)
            out[piece.left(colon)] = piece.mid(colon + 1);
    }
}

// ---- writing ---------------------------------------------------------------------

void ResumeSectionEditor::writeBasicInfo()
{
    if (!resume)
        return;
    const JobSeekerRecord& p = resume->jobSeekerVo;
    call(QStringLiteral("setBasicInfo1"),
         {toQString(resume->resumeName), toQString(p.name), toQString(p.gender), toQString(p.birthday),
          p.high > 0 ? QString::number(p.high, 'f', 0) : QString(), pairs(CodeDistrict, toQString(p.nowAddress)),
          pairs(CodeDistrict, toQString(p.householdRegistrationIn)),
          center().getCodeName(CodeEducation, toQString(resume->educationalExperienceVo.education)),
          combo(CodeWorkYears, resume->workLong)});
    call(QStringLiteral("setBasicInfo2"), {combo(CodeMarriage, p.married), combo(CodePolitics, p.politicalIdentity),
                                           combo(CodeIdType, p.certKind), toQString(p.certNo), toQString(p.mobilePhone),
                                           toQString(p.email), toQString(p.address), toQString(p.homepage)});
}

void ResumeSectionEditor::writeJobIntent()
{
    if (!resume)
        return;
    QString professions, locations, industries;
    for (const ExpectProfessionalRecord& e : resume->expectProfessionals) {
        professions += e.professionalKind == -1
                           ? QLatin1Char('|') + toQString(e.expectProfessional)
                           : pairs(CodePosition, kindCoded(e.professionalKind, e.expectProfessional));
        professions += QLatin1Char(';');
    }
    for (const ExpectLocationsRecord& e : resume->expectLocations)
        locations += toQString(e.expectLocations) + QLatin1Char(';');
    for (const ExpectIndustryRecord& e : resume->expectIndustrys) {
        industries += e.industryKind == -1 ? QLatin1Char('|') + toQString(e.expectIndustry)
                                           : pairs(CodeIndustry, kindCoded(e.industryKind, e.expectIndustry));
        industries += QLatin1Char(';');
    }
    // A resume kept without its expectation lists (an imported one) still
    // carries them as the summary texts its window and print show: codes
    // by their names, typed words as they stand.
    if (resume->expectProfessionals.empty())
        professions = summaryPairs(CodePosition, resume->hopeProfessional);
    if (resume->expectIndustrys.empty())
        industries = summaryPairs(CodeIndustry, resume->hopeIndustry);
    call(QStringLiteral("expectIntent"),
         {professions,
          resume->expectLocations.empty() ? summaryPairs(CodeDistrict, resume->workLocations)
                                          : pairs(CodeDistrict, locations),
          industries, combo(CodeWorkKind, resume->workKind), combo(CodeSalary, resume->salaryExpectations),
          combo(CodeArrivalTime, resume->dutyTime)});
}

void ResumeSectionEditor::writeSelfEvaluation()
{
    if (resume)
        call(QStringLiteral("setSelfEvlation"), {toQString(resume->selfEvaluation)});
}

void ResumeSectionEditor::writeList(List list, bool addEntry)
{
    follow();
    if (!resume)
        return;
    ResumeRecord& r = *resume;
    const auto quoted = [](FormatStr_ListLine& l, const char* key, const std::string& value) {
        l.addField(QString::fromLatin1(key), value, true);
    };
    switch (list) {
    case Work: {
        if (addEntry)
            r.workExperiences.push_back(blankEntry<WorkExperienceRecord>(r.id));
        // An entry without the overseas flag is shown, and kept, as "0".
        for (WorkExperienceRecord& e : r.workExperiences) {
            if (e.isOverseas.empty())
                e.isOverseas = "0";
        }
        call(QStringLiteral("setWorkLong"),
             {listText(r.workExperiences, [&](FormatStr_ListLine& l, const WorkExperienceRecord& e) {
                 quoted(l, "id", e.id);
                 quoted(l, "wStartTime", e.startDate);
                 quoted(l, "wEndTime", e.endDate);
                 quoted(l, "companyName", e.companyName);
                 l.addField(QStringLiteral("companyIndustry"),
                            e.industryKind == -1 ? toQString(e.ofIndustry)
                                                 : pairs(CodeIndustry, kindCoded(e.industryKind, e.ofIndustry)),
                            true);
                 l.addField(QStringLiteral("companyNature"), combo(CodeCompanyNature, e.companyNature), false);
                 l.addField(QStringLiteral("companyScale"), combo(CodeCompanyScale, e.scale), false);
                 quoted(l, "department", e.department);
                 l.addField(QStringLiteral("positionType"), pairs(CodePosition, kindCoded(e.positionKind, e.position)),
                            true);
                 l.addField(QStringLiteral("position"), QString(), true);
                 // No salary on file shows an empty field, not "0".
                 l.addField(QStringLiteral("salary"),
                            e.monthlySalary > 0 ? QString::number(e.monthlySalary, 'g', 12) : QString(), true);
                 quoted(l, "desc", e.workDesc);
                 quoted(l, "wOversea", e.isOverseas);
             })});
        break;
    }
    case Project:
        if (addEntry)
            r.projectExperiences.push_back(blankEntry<ProjectExperienceRecord>(r.id));
        call(QStringLiteral("setProjectExp"),
             {listText(r.projectExperiences, [&](FormatStr_ListLine& l, const ProjectExperienceRecord& e) {
                 quoted(l, "id", e.id);
                 quoted(l, "pStartTime", e.startDate);
                 quoted(l, "pEndTime", e.endDate);
                 quoted(l, "projectName", e.projectName);
                 quoted(l, "softSetting", e.softSetting);
                 quoted(l, "hardwareSetting", e.hardwareSetting);
                 quoted(l, "developTool", e.developTool);
                 quoted(l, "projectDesc", e.projectDesc);
                 quoted(l, "projectDuty", e.projectResponsibilities);
             })});
        break;
    case Education:
        if (addEntry)
            r.educationalExperiences.push_back(blankEntry<EducationalExperienceRecord>(r.id));
        call(QStringLiteral("setEducationExp"),
             {listText(r.educationalExperiences, [&](FormatStr_ListLine& l, const EducationalExperienceRecord& e) {
                 quoted(l, "id", e.id);
                 quoted(l, "eStartTime", e.startDate);
                 quoted(l, "eEndTime", e.endDate);
                 l.addField(QStringLiteral("schoolName"), center().getCodeName(CodeSchool, toQString(e.schoolName)),
                            true);
                 l.addField(QStringLiteral("major"), pairs(CodeMajor, toQString(e.professional)), true);
                 l.addField(QStringLiteral("education"), combo(CodeEducation, e.education), false);
                 quoted(l, "desc", e.professionalDesc);
                 quoted(l, "eOverseas", e.isOverseas);
                 // The school's own code too: the name alone cannot be saved
                 // back, and a school typed as text has no name.
                 quoted(l, "schoolCode", e.schoolName);
             })});
        break;
    case Language:
        if (addEntry)
            r.languageSkills.push_back(blankEntry<LanguageSkillRecord>(r.id));
        call(QStringLiteral("setLangSkill"),
             {listText(r.languageSkills, [&](FormatStr_ListLine& l, const LanguageSkillRecord& e) {
                 quoted(l, "id", e.id);
                 l.addField(QStringLiteral("langKind"), combo(CodeLanguage, e.languageKind), false);
                 l.addField(QStringLiteral("proficiency"), combo(CodeLanguageLevel, e.proficiency), false);
             })});
        break;
    case Training:
        if (addEntry) {
            // A new entry shows in the resume unless the recruiter says not.
            r.trainExperiences.push_back(blankEntry<TrainExperienceRecord>(r.id));
            r.trainExperiences.back().isShow = "1";
        }
        call(QStringLiteral("setTrainingExp"),
             {listText(r.trainExperiences, [&](FormatStr_ListLine& l, const TrainExperienceRecord& e) {
                 quoted(l, "id", e.id);
                 quoted(l, "tStartTime", e.startDate);
                 quoted(l, "tEndTime", e.endDate);
                 quoted(l, "trainingOrganization", e.trainingOrganization);
                 quoted(l, "trainingCourse", e.trainingCourse);
                 quoted(l, "getCert", e.getCert);
                 quoted(l, "detailDesc", e.detailDesc);
                 quoted(l, "isShow", e.isShow);
             })});
        break;
    case ItSkill:
        if (addEntry)
            r.skills.push_back(blankEntry<SkillRecord>(r.id));
        call(QStringLiteral("setItTech"), {listText(r.skills, [&](FormatStr_ListLine& l, const SkillRecord& e) {
                 quoted(l, "id", e.id);
                 // A skill of no list (one a file named) is its text, kept
                 // as such: "<kind>:<text>" with the text as its name.
                 l.addField(QStringLiteral("skillName"),
                            e.skillKind == -1 || e.skillKind == 0
                                ? textSkillPair(e.skillKind, toQString(e.skillName))
                                : pairs(CodeItSkill, kindCoded(e.skillKind, e.skillName)),
                            true);
                 l.addField(QStringLiteral("usedMonth"), e.usedMonth > 0 ? QString::number(e.usedMonth) : QString(),
                            true);
                 l.addField(QStringLiteral("proficiency"), combo(CodeLanguageLevel, e.proficiency), false);
             })});
        break;
    case Certificate:
        if (addEntry)
            r.certificates.push_back(blankEntry<CertificateRecord>(r.id));
        call(QStringLiteral("setCertificate"),
             {listText(r.certificates, [&](FormatStr_ListLine& l, const CertificateRecord& e) {
                 quoted(l, "id", e.id);
                 // A certificate of the list by its name, else as written.
                 QString key;
                 joinPair(key, toQString(e.certKind), toQString(e.certName));
                 QString name = e.certKind.empty() ? QString() : center().getCodeNames(CodeKeyName, key);
                 l.addField(QStringLiteral("certName"), name.isEmpty() || name == key ? toQString(e.certName) : name,
                            true);
                 l.addField(QStringLiteral("getDate"), toQString(e.getDate).left(10), true);
                 quoted(l, "certDesc", e.certDesc);
             })});
        break;
    case Other:
        if (addEntry) {
            r.others.push_back(blankEntry<OtherRecord>(r.id));
            r.others.back().isShow = "1";
        }
        call(QStringLiteral("setOther"), {listText(r.others, [&](FormatStr_ListLine& l, const OtherRecord& e) {
                 quoted(l, "id", e.id);
                 l.addField(QStringLiteral("topic"), combo(CodeExtraTopic, e.topicKind), false);
                 quoted(l, "content", e.content);
                 quoted(l, "isShow", e.isShow);
             })});
        break;
    }
}

void ResumeSectionEditor::refresh()
{
    follow();
    writeBasicInfo();
    writeJobIntent();
    writeSelfEvaluation();
    // The other entries too: the page sends back only what it shows, so a
    // section left out would be emptied by the next save.
    for (List list : {Work, Project, Education, Language, Training, ItSkill, Certificate, Other})
        writeList(list, false);
}

QStringList ResumeSectionEditor::shownTexts()
{
    QStringList texts;
    m_captured = &texts;
    refresh();
    m_captured = nullptr;
    return texts;
}

void ResumeSectionEditor::removeEntry(List list, const QString& idText)
{
    follow();
    if (!resume)
        return;
    const std::string id = qk::toStdString(idText);
    switch (list) {
    case Work: removeById(resume->workExperiences, id); break;
    case Project: removeById(resume->projectExperiences, id); break;
    case Education: removeById(resume->educationalExperiences, id); break;
    case Language: removeById(resume->languageSkills, id); break;
    case Training: removeById(resume->trainExperiences, id); break;
    case ItSkill: removeById(resume->skills, id); break;
    case Other: removeById(resume->others, id); break;
    case Certificate: removeById(resume->certificates, id); break;
    }
    writeList(list, false);
}
