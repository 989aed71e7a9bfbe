#include "pages/common/ResumeRows.h"

#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "convert/QtText.h"
#include "convert/ResumeRecords.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/ListRows.h"

#include <QStringList>

using qk::toQString;

QString dayOf(const std::string& dateTime)
{
    return toQString(dateTime).left(10);
}

QString periodText(const std::string& start, const std::string& end)
{
    // Without a start the period is unknown: nothing rather than a bare "至今".
    if (start.empty())
        return QString();
    return dayOf(start) + QStringLiteral("至") + (end.empty() ? QStringLiteral("今") : dayOf(end));
}

const EducationalExperienceRecord& highestEducation(const ResumeRecord& resume)
{
    if (!resume.educationalExperienceVo.schoolName.empty() || resume.educationalExperiences.empty())
        return resume.educationalExperienceVo;
    const EducationalExperienceRecord* best = &resume.educationalExperiences.front();
    for (const EducationalExperienceRecord& e : resume.educationalExperiences)
        if (toQString(e.education).toInt() > toQString(best->education).toInt())
            best = &e;
    return *best;
}

QString educationLine(const ResumeRecord& resume, const QString& schoolNames, const QString& educationNames)
{
    const EducationalExperienceRecord& e = highestEducation(resume);
    if (e.schoolName.empty())
        return QString();
    return QStringList{schoolNames, educationNames, toQString(e.professional), periodText(e.startDate, e.endDate)}.join(
        QLatin1Char('|'));
}

QString workLine(RowNames& names, ResumeRecord& resume)
{
    WorkExperienceRecord& w = resume.workExperienceVo;
    if (w.companyName.empty())
        return QString();
    if (w.position == "'")
        w.position.clear();
    QString position = toQString(w.position);
    if (w.positionKind != -1) {
        const QString key = QStringLiteral("%1:%2").arg(w.positionKind).arg(position);
        const QString named = names.names(CodePosition, key);
        if (named != key)
            position = named;
    }
    return QStringList{periodText(w.startDate, w.endDate), toQString(w.companyName), toQString(w.department), position}
        .join(QLatin1Char('|'));
}

QString evaluationLine(const std::string& selfEvaluation)
{
    QString text = toQString(selfEvaluation);
    text.replace(QLatin1Char('\r'), QStringLiteral("<br/>"));
    text.remove(QLatin1Char('\n'));
    return text;
}

void addPersonFields(FormatStr_ListLine& row, int number, const ResumeRecord& resume)
{
    const JobSeekerRecord& js = resume.jobSeekerVo;
    row.addField(QStringLiteral("no"), QString::number(number), true);
    row.addField(QStringLiteral("name"), js.name, true);
    row.addField(QStringLiteral("gender"), personGender(js.gender), true);
    row.addField(QStringLiteral("age"), yearsUntilNow(toQString(js.birthday)), true);
}

QString personGender(const std::string& code)
{
    const QString gender = toQString(code).trimmed();
    bool number = false;
    const int value = gender.toInt(&number);
    return number && (value == 1 || value == 2) ? toGenderText(gender) : QString();
}

int firstRowNumber(int pageNo, int pageSize)
{
    return (pageNo - 1) * pageSize + 1;
}

QVector<int> pageRowIndexes(const QString& rowNumbers, int pageNo, int pageSize, int rowsOnPage)
{
    QVector<int> out;
    for (const QString& part : rowNumbers.split(QLatin1Char(';'))) {
        bool ok = false;
        const int number = part.toInt(&ok);
        if (!ok)
            continue;
        const long long index = static_cast<long long>(number) - firstRowNumber(pageNo, pageSize);
        if (index >= 0 && index < rowsOnPage)
            out << static_cast<int>(index);
    }
    return out;
}

QString resumeSourceName(const ResumeRecord& r)
{
    static const char* const sites[] = {"中国人才热线", "智联招聘", "前程无忧"};
    const int site = qk::toQString(r.webFrom).toInt();
    if (site >= 1 && site <= 3)
        return QString::fromUtf8(sites[site - 1]);
    DataCenterOpt* dc = DataCenterOpt::instance();
    const QString own = dc->getCodeName(CodeResumeSource, qk::toQString(r.sourceFrom));
    return own.isEmpty() ? dc->getCodeName(CodeResumeSource, qk::toQString(r.kind)) : own;
}
