/*
 * Turns the window's resume record into calls of its page functions. show() goes through the
 * record in a fixed order and changes codes into names through the data center on the way; the
 * small helpers above it settle what is shown when a code has no name. The evaluations and the
 * comments from the net have functions of their own, which show() calls and which need nothing but
 * the page object and its record. The paging figures of the net comments are kept in that page
 * object: showComments() reads page number and size from it and writes the totals back.
 */
#include "pages/resumes/ResumeSections.h"

#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "convert/ColleagueName.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/ResumeRows.h"
#include "pages/resumes/Obj_RsmShow.h"

using qk::toQString;

namespace {

DataCenterOpt& center()
{
    return *DataCenterOpt::instance();
}

// Code names of a ";" list; the raw text when it has no name at all.
QString names(CodeKind kind, const std::string& codes)
{
    return center().getCodeNames(kind, toQString(codes));
}
QString namesOrRaw(CodeKind kind, const std::string& codes)
{
    const QString n = names(kind, codes);
    return n.isEmpty() ? toQString(codes) : n;
}

// Each part of a ";" list by its code's name, else as it stands; every
// part ends in ";" as the expectation lists do.
QString namedParts(CodeKind kind, const std::string& text)
{
    // With "12; ;34", where 12 has the name N and 34 has none, the result is "N;34;": the blank
    // part is dropped and the unnamed one stays as text.
    QString out;
    for (const QString& part : toQString(text).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QString n = center().getCodeName(kind, trimmed);
        out += (n.isEmpty() ? trimmed : n) + QLatin1Char(';');
    }
    return out;
}

// A level kept by its code or by its name (as a row's summary may keep it):
// the code's name, else the word itself; a bare unknown code shows nothing.
QString nameOrWord(CodeKind kind, const std::string& value)
{
    const QString n = names(kind, value);
    if (!n.isEmpty())
        return n;
    // Only the form of the text decides here: an unnamed "本科" comes back as it is, while an
    // unnamed "99" parses as a number and gives an empty text. An empty value ends as an empty
    // text too.
    const QString word = toQString(value).trimmed();
    bool number = false;
    word.toLongLong(&number);
    return number ? QString() : word;
}

// Industries and positions are looked up by kind and value together, so callers build the key here
// instead of passing the value alone.
QString pair(int kind, const std::string& value)
{
    QString out;
    joinPair(out, QString::number(kind), toQString(value));
    return out;
}

// Carriage returns as line breaks of the page, line feeds dropped.
QString cleaned(const std::string& text)
{
    QString out = toQString(text);
    // Only the carriage return becomes a tag, so a "\r\n" line end gives one break and not two:
    // "a\r\nb" turns into "a<br/>b".
    out.replace(QLatin1Char('\r'), QStringLiteral("<br/>"));
    out.remove(QLatin1Char('\n'));
    return out;
}

QString period(const std::string& from, const std::string& to)
{
    // Without a start the period is unknown: nothing rather than a bare "至今".
    if (from.empty())
        return QString();
    QString out;
    toDateRangeText(out, toQString(from), toQString(to));
    return out;
}


// A file of the file server as the page may show it: fetched into the
// application folder over FTP; "" when it cannot be had.
QString localPicture(const std::string& relative)
{
    return fetchServerFileUrl(toFileServerPath(toQString(relative)));
}


// An evaluation is signed as its author is named everywhere else: the real
// name on file for the account that signed it; the user's own, unsigned,
// by the user's name.
std::string evaluationAuthor(const CommentResumeRecord& c)
{
    // The first three keys are left empty, so the signed account name alone decides whether a name
    // is found.
    const std::string named = qk::colleagueNameOf(std::string(), std::string(), std::string(), c.author);
    if (!named.empty())
        return named;
    const LoginUserRecord* user = center().loginUserRecord();
    // There may be no user record, and an empty hrId must not match a user whose id is empty as
    // well; both cases are ruled out before a name is taken. An evaluation that matches neither
    // way stays without a signature.
    if (user && !c.hrId.empty() && c.hrId == user->user.userInfoVo.id)
        return qk::colleagueName(user->user.userInfoVo);
    return std::string();
}

} // namespace

namespace ResumeSections {

bool isMedia(const AppendixRecord& a)
{
    // show() labels 5 as video and everything else that passes here as audio, so a further type
    // added to this test needs a label of its own there.
    return a.appendixType == "5" || a.appendixType == "8";
}

void show(Obj_RsmShow& page)
{
    // These references point into the page's own record, so nothing may replace page.resume before
    // this function returns.
    const ResumeRecord& resume = page.resume;
    const JobSeekerRecord& js = resume.jobSeekerVo;
    const bool bought = page.bought;

    const QString hidden = QStringLiteral("购买可见");
    // The page function takes its values by position, so a value that is empty still keeps its
    // place in the list. The height is rounded to whole centimetres: 172.4 gives "172cm".
    page.callPage(Obj_RsmShow::contract.setBasicInfo1,
                  {QStringLiteral("2"), toQString(resume.resumeNo), toQString(js.name), personGender(js.gender),
                   toQString(js.birthday), QString::number(js.high, 'f', 0) + QStringLiteral("cm"),
                   namesOrRaw(CodeDistrict, js.nowAddress), namesOrRaw(CodeDistrict, js.householdRegistrationIn),
                   nameOrWord(CodeEducation, resume.educationalExperienceVo.education),
                   names(CodeWorkYears, resume.workLong)});
    QString email = toQString(js.email);
    email.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QString photo;
    // An empty path skips the fetch over FTP; a fetch that yields nothing ends with the same
    // default portrait.
    if (!resume.photoPath.empty())
        photo = localPicture(resume.photoPath);
    if (photo.isEmpty())
        photo = QStringLiteral("../downloads/default/hr_head.png");
    // The platform keeps an identity number back but names the kind of
    // document it holds: a resume without one shows no row for it.
    const bool holdsCertificate = !js.certNo.empty() || !js.certKind.empty();
    // On a resume not bought, phone and e-mail show the placeholder even when the record has none,
    // while the identity row shows it only if a number or a kind is on record. Example: a kind
    // without a number gives the placeholder before the purchase and an empty text after it.
    page.callPage(Obj_RsmShow::contract.setBasicInfo2,
                  {names(CodeMarriage, js.married), names(CodePolitics, js.politicalIdentity),
                   bought             ? toQString(js.certNo)
                   : holdsCertificate ? hidden
                                      : QString(),
                   bought ? toQString(js.mobilePhone) : hidden, bought ? email : hidden, toQString(js.address),
                   toQString(js.homepage), photo, toQString(resume.webFrom)});

    // Expectations.
    QString locations, industries, professions;
    for (const ExpectLocationsRecord& e : resume.expectLocations) {
        if (e.expectLocations.empty())
            continue;
        // A place without a code name keeps its raw text, so no wish is lost. Two places give
        // "A;B;", the same closing separator that namedParts() writes.
        const QString n = center().getCodeName(CodeDistrict, toQString(e.expectLocations));
        locations += (n.isEmpty() ? toQString(e.expectLocations) : n) + QLatin1Char(';');
    }
    for (const ExpectIndustryRecord& e : resume.expectIndustrys) {
        if (e.expectIndustry.empty())
            continue;
        // Kind -1 marks a value that is shown as it stands; with another kind, the kind is part of
        // the lookup key. The professions below follow the same rule.
        industries += e.industryKind == -1 ? toQString(e.expectIndustry)
                                           : center().getCodeName(CodeIndustry, pair(e.industryKind, e.expectIndustry));
        if (!industries.isEmpty())
            industries += QLatin1Char(';');
    }
    for (const ExpectProfessionalRecord& e : resume.expectProfessionals) {
        if (e.expectProfessional.empty())
            continue;
        professions += e.professionalKind == -1
                           ? toQString(e.expectProfessional)
                           : center().getCodeName(CodePosition, pair(e.professionalKind, e.expectProfessional));
        if (!professions.isEmpty())
            professions += QLatin1Char(';');
    }
    // A resume kept without its expectation lists still carries them as the
    // summary texts its row and its printout show.
    if (locations.isEmpty())
        locations = namedParts(CodeDistrict, resume.workLocations);
    if (industries.isEmpty())
        industries = namedParts(CodeIndustry, resume.hopeIndustry);
    if (professions.isEmpty())
        professions = namedParts(CodePosition, resume.hopeProfessional);
    page.callPage(Obj_RsmShow::contract.expectIntent,
                  {namesOrRaw(CodeWorkKind, resume.workKind), locations, industries, professions,
                   names(CodeSalary, resume.salaryExpectations), names(CodeArrivalTime, resume.dutyTime)});
    page.callPage(Obj_RsmShow::contract.setSelfEvlation, {cleaned(resume.selfEvaluation)});

    int n = 0;
    for (const WorkExperienceRecord& w : resume.workExperiences) {
        QString company = w.industryKind == -1
                              ? toQString(w.ofIndustry)
                              : names(CodeIndustry, qk::toStdString(pair(w.industryKind, w.ofIndustry)));
        // Industry, scale and nature share one argument, joined by "|". A part without a name adds
        // no separator, so industry A with nature C and no scale gives "A|C".
        const QString scale = names(CodeCompanyScale, w.scale);
        if (!scale.isEmpty())
            company += QLatin1Char('|') + scale;
        const QString nature = names(CodeCompanyNature, w.companyNature);
        if (!nature.isEmpty())
            company += QLatin1Char('|') + nature;
        QString positionText = center().getCodeName(CodePosition, pair(w.positionKind, w.position));
        // A position without a code name falls back to its raw value, so the row still says what
        // the work was.
        if (positionText.isEmpty())
            positionText = toQString(w.position);
        // Kept secret only when the resume says so; a salary nobody stated
        // shows nothing.
        QString salary;
        // Secrecy is tested first, so a stated salary does not show on a row marked secret. The
        // 'g' format drops needless decimals: 8000.0 gives "8000".
        if (w.isSecrecy == "1")
            salary = QStringLiteral("保密");
        else if (w.monthlySalary > 0)
            salary = QString::number(w.monthlySalary, 'g', 6);
        // The counter is raised inside the call, so the first row is number 1. The sections below
        // reuse it and must set it back to 0 first.
        page.callPage(Obj_RsmShow::contract.setWorklongExperience,
                      {QString::number(++n), period(w.startDate, w.endDate), toQString(w.companyName), company,
                       positionText, salary, toQString(w.workDesc), toQString(w.department)});
    }
    n = 0;
    for (const ProjectExperienceRecord& p : resume.projectExperiences)
        page.callPage(Obj_RsmShow::contract.setProjectExperience,
                      {QString::number(++n), period(p.startDate, p.endDate), toQString(p.projectName),
                       toQString(p.softSetting), toQString(p.hardwareSetting), toQString(p.developTool),
                       cleaned(p.projectDesc), cleaned(p.projectResponsibilities)});
    n = 0;
    for (const EducationalExperienceRecord& e : resume.educationalExperiences)
        page.callPage(Obj_RsmShow::contract.setEducationExperience,
                      {QString::number(++n), period(e.startDate, e.endDate), namesOrRaw(CodeSchool, e.schoolName),
                       namesOrRaw(CodeMajor, e.professional), nameOrWord(CodeEducation, e.education),
                       toQString(e.professionalDesc)});
    n = 0;
    for (const TrainExperienceRecord& t : resume.trainExperiences) {
        // Counted before the skip, so a number tells the place in the record and not on the page:
        // with the second of three trainings hidden, the page gets 1 and 3.
        ++n;
        if (t.isShow == "0")
            continue;
        page.callPage(Obj_RsmShow::contract.setTrainingExperience,
                      {QString::number(n), period(t.startDate, t.endDate), toQString(t.trainingOrganization),
                       toQString(t.trainingCourse), toQString(t.getCert), toQString(t.detailDesc)});
    }
    for (const LanguageSkillRecord& l : resume.languageSkills)
        page.callPage(Obj_RsmShow::contract.setLanguageAbility,
                      {names(CodeLanguage, l.languageKind), names(CodeLanguageLevel, l.proficiency)});
    for (const SkillRecord& s : resume.skills) {
        QString category, skill;
        // Kinds -1 and 0 are not looked up; the skill's own name fills both columns.
        if (s.skillKind == -1 || s.skillKind == 0) {
            category = skill = toQString(s.skillName);
        } else if (center().findCode(QString::number(s.skillKind), toQString(s.skillName), category, skill)
                   != ResultOk) {
            // Whatever a failed lookup left in the two texts must not reach the page. The row is
            // still sent, with its months and its level.
            category.clear();
            skill.clear();
        }
        page.callPage(Obj_RsmShow::contract.setItTechnology,
                      {category, skill, s.usedMonth > 0 ? QStringLiteral("%1个月").arg(s.usedMonth) : QString(),
                       names(CodeLanguageLevel, s.proficiency)});
    }
    for (const CertificateRecord& c : resume.certificates) {
        QString key;
        joinPair(key, toQString(c.certKind), toQString(c.certName));
        QString name = center().getCodeNames(CodeKeyName, key);
        // A result equal to the key counts as no name; without this test the joined pair itself
        // would show as the certificate's title.
        if (name == key)
            name = toQString(c.certName);
        QString picture;
        // This picture comes from a path on this computer and does not go through localPicture().
        // A missing path and an empty address both end with the default picture.
        if (!c.localPath.empty())
            picture = toLocalFileUrl(center().getTransferSourcePath(toQString(c.localPath)));
        if (picture.isEmpty())
            picture = QStringLiteral("../downloads/default/cert.png");
        // Ten characters keep the day and cut the time: "2015-06-01 00:00:00" becomes
        // "2015-06-01".
        page.callPage(Obj_RsmShow::contract.setLicsence,
                      {name, toQString(c.getDate).left(10), toQString(c.certDesc), picture});
    }
    for (const OtherRecord& o : resume.others) {
        if (o.isShow == "0" || o.content.empty())
            continue;
        const QString topic = names(CodeExtraTopic, o.topicKind);
        page.callPage(Obj_RsmShow::contract.setOther,
                      {topic.isEmpty() ? QStringLiteral("其他") : topic, cleaned(o.content)});
    }
    for (const ResumeHistoryRecord& h : resume.historyRecords)
        page.callPage(Obj_RsmShow::contract.setHistoryRecord,
                      {toQString(h.text4), toQString(h.text5), toQString(h.text7), toQString(h.text8)});

    if (bought) {
        // The section is opened before its rows are added; a resume not bought gets neither the
        // section nor the rows.
        page.callPage(Obj_RsmShow::contract.showEvaluation);
        for (const CommentResumeRecord& c : resume.commentResumeVos)
            appendEvaluation(page, c);
    }
    if (resume.isShareResume == "1")
        showComments(page);

    if (!resume.appendixVos.empty()) {
        int counter = 0;
        // The counter goes up for media only, unlike the one for trainings: appendices of the
        // types 5, 10, 8 give the media numbers 1 and 2.
        for (const AppendixRecord& a : resume.appendixVos) {
            if (!isMedia(a))
                continue;
            // Both values go into one arg() call, which replaces the markers in a single pass.
            // With two chained calls, an owner text containing "%2" would be filled in by the
            // second one.
            const QString label = (a.appendixType == "5" ? QStringLiteral("视频 %1 (%2)")
                                                         : QStringLiteral("音频 %1 (%2)"))
                                      .arg(toQString(a.owner), toQString(a.author));
            page.callPage(Obj_RsmShow::contract.setMedia, {QString::number(++counter), label, toQString(a.author)});
        }
        // Sent once after the rows whenever the resume has appendices, even when none of them was
        // media.
        page.callPage(Obj_RsmShow::contract.setMediaEnd);
    }
    // Each picture of type 10 costs a fetch over FTP while the loop runs. When the fetch fails the
    // row is still sent, with an empty address.
    for (const AppendixRecord& a : resume.resumeImages) {
        if (a.appendixType == "10")
            page.callPage(Obj_RsmShow::contract.setPictureResume, {toQString(a.owner), localPicture(a.url)});
    }
}

// show() calls this for every stored evaluation of a bought resume. The record's id goes along as
// the last argument, and an author who cannot be named gives an empty signature.
void appendEvaluation(Obj_RsmShow& page, const CommentResumeRecord& c)
{
    page.callPage(Obj_RsmShow::contract.setEvaluation, {toQString(c.content), toQString(evaluationAuthor(c)),
                                                        toQString(c.commentTime).left(10), toQString(c.id)});
}

void showComments(Obj_RsmShow& page)
{
    page.commentTotal = int(page.resume.netCommentVos.size());
    // Rounds up, so commentPageSize must be above zero. With 23 comments at 10 a page this gives
    // (23 + 9) / 10 = 3 pages; page 3 starts at index 20 and ends before min(30, 23) = 23, which
    // makes 3 rows. Page numbers count from 1.
    page.commentTotalPages = (page.commentTotal + page.commentPageSize - 1) / page.commentPageSize;
    const int start = (page.commentPageNo - 1) * page.commentPageSize;
    const int end = qMin(page.commentPageNo * page.commentPageSize, page.commentTotal);
    FormatStr_List list;
    // The bounds also cover a page number out of range: page 0 starts at -10 and stops at once,
    // and page 4 of the example starts at 30, behind the end. The list is then sent without rows
    // but with its totals.
    for (int i = start; i >= 0 && i < end; ++i) {
        const NetCommentRecord& c = page.resume.netCommentVos.at(size_t(i));
        FormatStr_ListLine row;
        row.addField(QStringLiteral("author"), c.author, true);
        row.addField(QStringLiteral("content"), c.content, true);
        row.addField(QStringLiteral("isTruth"), c.isTruth, true);
        row.addField(QStringLiteral("comment"), c.comment, true);
        row.addField(QStringLiteral("photo"), QStringLiteral("images/other/icon_img_002.png"), true);
        row.addField(QStringLiteral("commentTime"), c.commentTime, true);
        // The row's text is read only after format(), and so is the list's below; fields added
        // later would be missing from it.
        row.format();
        list.rows << row.text;
    }
    list.total = page.commentTotal;
    list.pageSize = page.commentPageSize;
    list.pageNo = page.commentPageNo;
    list.totalPages = page.commentTotalPages;
    list.format();
    page.callPage(Obj_RsmShow::contract.setCommentRecordData, {list.text});
}

} // namespace ResumeSections
