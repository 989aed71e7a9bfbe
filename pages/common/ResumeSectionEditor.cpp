#include "pages/common/ResumeSectionEditor.h"

#include "app/framework/CodeLists.h"
#include "app/framework/FormatStr.h"
#include "app/framework/InputChecks.h"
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

namespace {

using Fields = QMap<QString, QString>;

// A page value as record text.
std::string rec(const QString& value)
{
    return toRecordText(value);
}

std::string newId()
{
    return qk::toStdString(createUuidString());
}

DataCenterOpt& center()
{
    return *DataCenterOpt::instance();
}

// The choice text of a code list, its stored code selected. A value on
// file that the list lacks is offered too, selected, so that the page shows
// it and a save keeps it: work years are kept as years (6, 11), and the
// list names only the lower ends of its ranges. Unquoted in a row, so a
// list that cannot be read still gives a list.
QString combo(CodeKind kind, const std::string& selected)
{
    const QString value = fromRecordTextToQString(selected);
    FormatStr_MultiItem items;
    QVector<CodeItem*> list;
    if (center().getCodeList(kind, list) == ResultOk) {
        for (const CodeItem* item : list) {
            items.names << item->displayName;
            items.keys << item->key;
        }
    }
    if (!value.isEmpty() && !items.keys.contains(value)) {
        bool years = false;
        const int count = value.toInt(&years);
        years = years && kind == CodeWorkYears;
        // A number of years stands in its order among the ranges ("6年"
        // after "5-7年", before "8-9年"); anything else goes last.
        int at = items.keys.size();
        if (years) {
            for (int i = 0; i < items.keys.size(); ++i) {
                bool number = false;
                const int from = items.keys.at(i).toInt(&number);
                if (number && from > count) {
                    at = i;
                    break;
                }
            }
        }
        items.names.insert(at, years ? QStringLiteral("%1年").arg(value) : value);
        items.keys.insert(at, value);
    }
    items.selectedKey = value;
    items.format();
    return items.text;
}

QString pairs(CodeKind kind, const QString& codes)
{
    return center().getCodeNamePairs(kind, codes);
}

// The "key|name;" choices of an expectation kept only as its summary text.
QString summaryPairs(CodeKind kind, const std::string& summary)
{
    return pairs(kind, toQString(summary));
}

// The value the page sends back for "key|name;" choices left as they
// were shown: each key, or the name of a choice without one.
QString pairKeys(const QString& choices)
{
    QStringList keys;
    for (const QString& item : choices.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int bar = item.indexOf(QLatin1Char('|'));
        const QString key = bar < 0 ? item : item.left(bar);
        keys << (key.isEmpty() ? fromRecordTextToQString(qk::toStdString(item.mid(bar + 1))) : key);
    }
    return keys.join(QLatin1Char(';'));
}

// "category:code" of a code held with its category.
QString kindCoded(int category, const std::string& code)
{
    return QStringLiteral("%1:%2").arg(category).arg(toQString(code));
}

// A value "category:code" split at its first colon (at position 1 or later);
// otherwise category -1 and the whole value as the code.
void splitKindCoded(const QString& value, int& category, std::string& code)
{
    const int colon = value.indexOf(QLatin1Char(':'));
    if (colon >= 1) {
        category = value.left(colon).toInt();
        code = rec(value.mid(colon + 1));
    } else {
        category = -1;
        code = rec(value);
    }
}

double toDouble(const QString& value)
{
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? d : 0.0;
}

// Why a section or entry was refused: the field to point the recruiter
// to and the message.
struct Refusal
{
    const char* key = nullptr;
    QString message;
};

// Every rule whose field is empty, refused at once (the first field
// marked, each message on a line of its own); false then.
struct Required
{
    const char* key;
    const char* message;
};

bool passes(const Fields& f, std::initializer_list<Required> rules, Refusal& why)
{
    QStringList missing;
    for (const Required& r : rules) {
        if (!f.value(QString::fromUtf8(r.key)).isEmpty())
            continue;
        if (missing.isEmpty())
            why.key = r.key;
        missing << QString::fromUtf8(r.message);
    }
    if (missing.isEmpty())
        return true;
    why.message = missing.join(QLatin1Char('\n'));
    return false;
}

// The frame of every list save: the list emptied, one entry made per form
// text. Every entry is checked: when `check` refuses any, `refused` gets
// the first refused entry's index and the reasons of all of them (each
// numbered when more than one entry lacks something), and the save ends
// with false, the list holding every entry as typed.
// An entry of an id the list held keeps what the page does not show (a
// work entry's results, reasons for leaving, references, …).
template <class Entry, class Fill, class Check, class Refused>
bool saveList(std::vector<Entry>& list, const QString& entries, const std::string& resId, Fill fill, Check check,
              Refused refused)
{
    std::vector<Entry> before;
    before.swap(list);
    QStringList texts;
    ResumeSectionEditor::splitEntries(entries, texts);
    QVector<QPair<int, Refusal>> refusals;
    for (int index = 0; index < texts.size(); ++index) {
        Fields f;
        ResumeSectionEditor::parseFields(texts.at(index), f);
        Entry entry;
        const std::string id = rec(f.value(QStringLiteral("id")));
        for (const Entry& old : before) {
            if (!id.empty() && old.id == id) {
                entry = old;
                break;
            }
        }
        entry.resId = resId;
        fill(entry, f);
        Refusal why;
        if (!check(entry, f, why))
            refusals.append({index, why});
        list.push_back(entry);
    }
    if (refusals.isEmpty())
        return true;
    Refusal all = refusals.first().second;
    if (refusals.size() > 1) {
        QStringList lines;
        for (const auto& r : qAsConst(refusals))
            lines << QStringLiteral("第%1条：").arg(r.first + 1)
                         + QString(r.second.message).replace(QLatin1Char('\n'), QLatin1Char(' '));
        all.message = lines.join(QLatin1Char('\n'));
    }
    refused(refusals.first().first, all);
    return false;
}

template <class Entry>
Entry blankEntry(const std::string& resId)
{
    Entry e;
    e.id = newId();
    e.resId = resId;
    return e;
}

template <class Entry>
void removeById(std::vector<Entry>& list, const std::string& id)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id == id) {
            list.erase(it);
            return;
        }
    }
}

// The list text of one section: total and page size n, page 1 of 1.
template <class Entry, class Row>
QString listText(const std::vector<Entry>& list, Row row)
{
    FormatStr_List out;
    out.total = out.pageSize = int(list.size());
    out.pageNo = out.totalPages = 1;
    for (const Entry& e : list) {
        FormatStr_ListLine line;
        row(line, e);
        line.format();
        out.rows << line.text;
    }
    out.format();
    return out.text;
}

// The checks of the base information, in order; every one that fails is
// named (the first field marked).
bool baseInfoPasses(const Fields& f, Refusal& why)
{
    QStringList failed;
    const auto fail = [&failed, &why](const char* key, const QString& message) {
        if (failed.isEmpty())
            why.key = key;
        failed << message;
    };
    const auto value = [&f](const char* key) { return f.value(QString::fromLatin1(key)); };
    if (value("resumeName").isEmpty())
        fail("resumeName", QStringLiteral("请输入简历名称!"));
    if (value("jsName").isEmpty())
        fail("jsName", QStringLiteral("请输入姓名!"));
    if (value("nowAddress").isEmpty())
        fail("nowAddress", QStringLiteral("请输入现居地!"));
    if (value("mobilephone").isEmpty())
        fail("mobilephone", QStringLiteral("请输入手机号码!"));
    else if (!isValidMobile(value("mobilephone")))
        fail("mobilephone", QStringLiteral("手机号码输入有误,请重新输入!"));
    if (value("email").isEmpty())
        fail("email", QStringLiteral("请输入电子邮箱!"));
    else if (!isValidEmail(value("email")))
        fail("email", QStringLiteral("邮箱输入有误,请重新输入!"));
    // A height that is no number would be stored as 0: refused instead.
    const QString height = value("height").trimmed();
    bool number = height.isEmpty();
    if (!number) {
        const double h = height.toDouble(&number);
        number = number && h > 0 && h < 300;
    }
    if (!number)
        fail("height", QStringLiteral("身高输入有误,请输入数字!"));
    if (failed.isEmpty())
        return true;
    why.message = failed.join(QLatin1Char('\n'));
    return false;
}

} // namespace

ResumeSectionEditor::ResumeSectionEditor(PageCall call) : m_call(std::move(call)) {}

QStringList ResumeSectionEditor::pageFunctions()
{
    return {QStringLiteral("setBasicInfo1"),   QStringLiteral("setBasicInfo2"), QStringLiteral("expectIntent"),
            QStringLiteral("setSelfEvlation"), QStringLiteral("setWorkLong"),   QStringLiteral("setProjectExp"),
            QStringLiteral("setEducationExp"), QStringLiteral("setLangSkill"),  QStringLiteral("setTrainingExp"),
            QStringLiteral("setItTech"),       QStringLiteral("setOther"),      QStringLiteral("markField")};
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
                 l.addField(QStringLiteral("salary"), QString::number(e.monthlySalary, 'g'), true);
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
        if (addEntry)
            r.trainExperiences.push_back(blankEntry<TrainExperienceRecord>(r.id));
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
                 l.addField(QStringLiteral("skillName"),
                            e.skillKind == -1 ? QString() : pairs(CodeItSkill, kindCoded(e.skillKind, e.skillName)),
                            true);
                 l.addField(QStringLiteral("usedMonth"), QString::number(e.usedMonth), true);
                 l.addField(QStringLiteral("proficiency"), combo(CodeLanguageLevel, e.proficiency), false);
             })});
        break;
    case Other:
        if (addEntry)
            r.others.push_back(blankEntry<OtherRecord>(r.id));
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
    for (List list : {Work, Project, Education, Language, Training, ItSkill, Other})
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
    }
    writeList(list, false);
}

// ---- saving ------------------------------------------------------------------------

bool ResumeSectionEditor::saveBaseInfo(const QString& text, bool check)
{
    follow();
    if (!resume)
        return false;
    Fields f;
    parseFields(text, f);
    if (check) {
        Refusal why;
        if (!baseInfoPasses(f, why)) {
            refused("base", 0, why.key, why.message);
            return false;
        }
    }
    ResumeRecord& r = *resume;
    JobSeekerRecord& p = r.jobSeekerVo;
    const auto v = [&f](const char* key) { return rec(f.value(QString::fromLatin1(key))); };
    r.resumeName = v("resumeName");
    p.name = v("jsName");
    p.birthday = v("birthday");
    p.high = toDouble(f.value(QStringLiteral("height")));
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

bool ResumeSectionEditor::saveJobIntent(const QString& text, bool)
{
    follow();
    if (!resume)
        return false;
    Fields f;
    parseFields(text, f);
    ResumeRecord& r = *resume;
    const auto pieces = [&f](const char* key) {
        return f.value(QString::fromLatin1(key)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    };
    // An expectation shown from its summary text and sent back as it was
    // stays that summary: no list is made of it.
    const auto untouched = [&f](const char* key, CodeKind kind, bool listed, const std::string& summary) {
        return !listed && f.value(QString::fromLatin1(key)) == pairKeys(summaryPairs(kind, summary));
    };
    const bool keepLocations = untouched("expectWorkDistrict", CodeDistrict, !r.expectLocations.empty(),
                                         r.workLocations);
    const bool keepProfessions = untouched("expectPosition", CodePosition, !r.expectProfessionals.empty(),
                                           r.hopeProfessional);
    const bool keepIndustries = untouched("expectIndustry", CodeIndustry, !r.expectIndustrys.empty(), r.hopeIndustry);
    r.expectLocations.clear();
    for (const QString& piece : keepLocations ? QStringList() : pieces("expectWorkDistrict")) {
        ExpectLocationsRecord e;
        e.id = newId();
        e.resId = r.id;
        e.expectLocations = rec(piece);
        r.expectLocations.push_back(e);
    }
    r.expectProfessionals.clear();
    for (const QString& piece : keepProfessions ? QStringList() : pieces("expectPosition")) {
        ExpectProfessionalRecord e;
        e.id = newId();
        e.resId = r.id;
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
    return saveList(
        resume->workExperiences, entries, resume->id,
        [](WorkExperienceRecord& e, const Fields& f) {
            e.id = rec(f.value(QStringLiteral("id")));
            e.startDate = rec(f.value(QStringLiteral("workStartTime")));
            e.endDate = rec(f.value(QStringLiteral("workEndTime")));
            e.companyName = rec(f.value(QStringLiteral("companyName")));
            e.department = rec(f.value(QStringLiteral("workDept")));
            e.monthlySalary = toDouble(f.value(QStringLiteral("workSalary")));
            e.workDesc = rec(f.value(QStringLiteral("workDesc")));
            e.companyNature = rec(f.value(QStringLiteral("workComNature")));
            e.scale = rec(f.value(QStringLiteral("workComScale")));
            splitKindCoded(f.value(QStringLiteral("workIndustry")), e.industryKind, e.ofIndustry);
            e.isOverseas = rec(f.value(QStringLiteral("workOversea")));
            // The position: "category:code" from the picker, else the text typed.
            e.positionKind = -1;
            e.position.clear();
            const QString type = f.value(QStringLiteral("workPositionType"));
            const int colon = type.indexOf(QLatin1Char(':'));
            if (colon >= 1) {
                e.positionKind = type.left(colon).toInt();
                e.position = rec(type.mid(colon + 1));
            }
            if (e.position.empty())
                e.position = rec(f.value(QStringLiteral("workPosition")));
        },
        [check](const WorkExperienceRecord&, const Fields& f, Refusal& why) {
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
            splitKindCoded(f.value(QStringLiteral("skillName")), e.skillKind, e.skillName);
            e.proficiency = rec(f.value(QStringLiteral("skillProficiency")));
            e.usedMonth = f.value(QStringLiteral("usedMonth")).toInt();
        },
        [check](const SkillRecord& e, const Fields&, Refusal& why) {
            if (!check)
                return true;
            QStringList failed;
            if (e.skillName.empty()) {
                why.key = "skillName";
                failed << QStringLiteral("请选择IT技能!");
            }
            if (e.usedMonth == 0) {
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
            return !check || passes(f, {{"content", "请完善附加信息内容!"}}, why);
        },
        [this](int index, const Refusal& why) { refused("other", index, why.key, why.message); });
}
