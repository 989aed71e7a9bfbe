#pragma once
// A resume search condition (SearcherConditionVo of any binding) as SQL
// over a resume row r and its coded search columns x
// (resume r LEFT JOIN resume_search_index x ON x.resume_id = r.id): the
// parts are fixed SQL, every value is bound, and text a user typed matches
// literally. Used by the resume search, the favourites search and the
// candidate lists.

#include <QRegularExpression>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "standin/HandlerSupport.h"
#include "standin/QueryText.h"

namespace qk::standin {

/// The WHERE clause of a search: the parts are fixed SQL, the values bound.
struct Where
{
    QStringList parts;
    QVariantList values;
    void add(const QString& sql, const QVariantList& v = {})
    {
        parts << sql;
        values << v;
    }
    QString sql() const { return parts.join(QStringLiteral(" AND ")); }
};

/// A list of codes as the client joins them (";" or ","); "0" and empty
/// entries mean no choice. A code key of the client's code lists
/// ("510110:1002": the code type, a colon and the code) counts by its code.
inline QStringList codes(const char* s)
{
    QStringList out;
    for (const QString& c :
         toQString(s).trimmed().split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        const QString t = c.trimmed().section(QLatin1Char(':'), -1).trimmed();
        if (!t.isEmpty() && t != QLatin1String("0"))
            out << t;
    }
    return out;
}

inline QString placeholders(int n)
{
    QStringList q;
    for (int i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QStringLiteral(", "));
}

/// The text of a person's field in the kept whole resume (r.vo_xml, any
/// namespace prefix; the first such element), else NULL.
inline QString keptField(const QString& element)
{
    const QString open = element + QLatin1Char('>');
    const QString from = QStringLiteral("instr(r.vo_xml, '%1') + %2").arg(open).arg(open.size());
    return QStringLiteral("CASE WHEN instr(r.vo_xml, '%1') > 0 THEN trim(substr(r.vo_xml, %2, "
                          "instr(substr(r.vo_xml, %2), '<') - 1)) END")
        .arg(open, from);
}

/// A district of the person (nowAddress, householdRegistrationIn): the kept
/// whole resume's, else the coded profile's column.
inline QString personDistrict(const QString& element, const QString& profileColumn)
{
    return QStringLiteral("coalesce(nullif(%1, ''), (SELECT p.%2 FROM resume_profile p WHERE p.resume_id = r.id))")
        .arg(keptField(element), profileColumn);
}

/// "district is one of the codes", each matched whole; with `below`, a
/// province also stands for its cities and districts, a city for its
/// districts (as the talent pool's own search takes the place of living).
inline void districtIn(Where& w, const QString& district, const QStringList& codes, bool below)
{
    if (codes.isEmpty())
        return;
    QStringList any;
    QVariantList v;
    for (const QString& c : codes) {
        any << QStringLiteral("SELECT ?");
        v << c;
        if (below) {
            any << QStringLiteral("SELECT district_code FROM QK_District WHERE province = ? OR city = ?");
            v << c << c;
        }
    }
    w.add(district + QStringLiteral(" IN (%1)").arg(any.join(QStringLiteral(" UNION "))), v);
}

/// Resumes kept whole with a job abroad (a work entry marked isOverseas 1;
/// an education abroad does not count), as the talent pool's own search
/// reads "overseas experience".
inline QVariantList resumesWorkingAbroad()
{
    static const QRegularExpression work(QStringLiteral("<(\\w+:)?workExperiences>(.*?)</(\\w+:)?workExperiences>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression abroad(QStringLiteral("isOverseas>\\s*1\\s*<"));
    QVariantList ids;
    QSqlQuery q(database());
    if (!runQuery(q, QStringLiteral("SELECT id, vo_xml FROM resume WHERE vo_xml LIKE '%isOverseas>%'")))
        return ids;
    while (q.next()) {
        auto blocks = work.globalMatch(q.value(1).toString());
        while (blocks.hasNext()) {
            if (blocks.next().captured(2).contains(abroad)) {
                ids << q.value(0);
                break;
            }
        }
    }
    return ids;
}

/// Years of work of a resume: its coded years, else its own text.
inline const QString kWorkYears = QStringLiteral("coalesce(x.work_years, CAST(r.work_long AS INTEGER))");

/// The condition's choices. `collectedColumn` is the time a resume came to
/// the list searched (when it was created, or when it was kept).
template <class Condition>
void searchConditionOf(Where& w, const Condition* c, const QString& collectedColumn)
{
    if (!c)
        return;
    auto text = [](const char* s) { return toQString(s).trimmed(); };
    // Every word of the keywords somewhere in the resume's texts.
    for (const QString& word : text(c->keyWord).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const QString p = containing(word);
        w.add(QStringLiteral("(r.name LIKE ? ESCAPE '\\' OR r.resume_name LIKE ? ESCAPE '\\' OR "
                             "r.last_company LIKE ? ESCAPE '\\' OR %1 LIKE ? ESCAPE '\\' OR "
                             "r.self_evaluation LIKE ? ESCAPE '\\' OR r.max_school LIKE ? ESCAPE '\\')")
                  .arg(keyNamesSql(QStringLiteral("r.hope_professional"))),
              {p, p, p, p, p, p});
    }
    if (!text(c->name).isEmpty())
        w.add(QStringLiteral("r.name LIKE ? ESCAPE '\\'"), {containing(text(c->name))});
    if (!text(c->resumeNo).isEmpty())
        w.add(keptField(QStringLiteral("resumeNo")) + QStringLiteral(" LIKE ? ESCAPE '\\'"),
              {containing(text(c->resumeNo))});
    if (text(c->hasComment) == QLatin1String("1"))
        w.add(QStringLiteral("EXISTS (SELECT 1 FROM resume_comment m WHERE m.resume_id = r.id AND m.del_flag = '0')"));
    // Overseas work: "1" some job abroad, "2" none.
    const QString overseas = text(c->isOverseas);
    if (overseas == QLatin1String("1") || overseas == QLatin1String("2")) {
        const QVariantList abroad = resumesWorkingAbroad();
        const QString in = abroad.isEmpty() ? QStringLiteral("(NULL)")
                                            : QLatin1Char('(') + placeholders(abroad.size()) + QLatin1Char(')');
        w.add(QStringLiteral("r.id ")
                  + (overseas == QLatin1String("1") ? QStringLiteral("IN ") : QStringLiteral("NOT IN ")) + in,
              abroad);
    }
    const QString workKind = text(c->workKind);
    if (!workKind.isEmpty() && workKind != QLatin1String("0"))
        w.add(keptField(QStringLiteral("workKind")) + QStringLiteral(" = ?"), {workKind});
    if (!text(c->lastCompany).isEmpty())
        w.add(QStringLiteral("r.last_company LIKE ? ESCAPE '\\'"), {containing(text(c->lastCompany))});
    // Education: the coded level, else the resume's own (a talent-pool
    // resume keeps the code itself).
    const QString education = text(c->education);
    const QString level = QStringLiteral("CAST(coalesce(x.education_code, r.max_edu) AS INTEGER)");
    if (!education.isEmpty() && education != QLatin1String("0")) {
        // withHigher 1: that level or a higher one.
        if (c->withHigher && *c->withHigher == 1)
            w.add(level + QStringLiteral(" >= CAST(? AS INTEGER)"), {education});
        else
            w.add(level + QStringLiteral(" = CAST(? AS INTEGER)"), {education});
    }
    const QString gender = text(c->gender);
    if (gender == QLatin1String("1") || gender == QLatin1String("2"))
        w.add(QStringLiteral("coalesce(x.gender_code, CASE r.gender WHEN '男' THEN '1' WHEN '女' THEN '2' "
                             "ELSE r.gender END) = ?"),
              {gender});
    const QString salary = text(c->hopeSalary);
    if (!salary.isEmpty() && salary != QLatin1String("0"))
        w.add(QStringLiteral("x.salary_code = ?"), {salary});
    if (c->workLongMin && *c->workLongMin >= 0)
        w.add(kWorkYears + QStringLiteral(" >= ?"), {*c->workLongMin});
    if (c->workLongMax && *c->workLongMax >= 0)
        w.add(kWorkYears + QStringLiteral(" <= ?"), {*c->workLongMax});
    const QString age = QStringLiteral(
        "(CAST(strftime('%Y', 'now') AS INTEGER) - CAST(substr(r.birthday, 1, 4) AS INTEGER))");
    if (c->ageMin && *c->ageMin >= 0)
        w.add(age + QStringLiteral(" >= ?"), {*c->ageMin});
    if (c->ageMax && *c->ageMax >= 0)
        w.add(age + QStringLiteral(" <= ?"), {*c->ageMax});
    // Districts: any of the wished places.
    const QStringList districts = codes(c->hopeWorkCitys);
    if (!districts.isEmpty()) {
        QStringList any;
        QVariantList v;
        for (const QString& d : districts) {
            any << QStringLiteral("x.district_codes LIKE ? ESCAPE '\\'");
            v << containing(QLatin1Char(';') + d + QLatin1Char(';'));
        }
        w.add(QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')'), v);
    }
    // Where the person lives (a province finds its cities and districts)
    // and is registered (the code itself).
    districtIn(w, personDistrict(QStringLiteral("nowAddress"), QStringLiteral("now_address")), codes(c->nowAddress),
               true);
    districtIn(w, personDistrict(QStringLiteral("householdRegistrationIn"), QStringLiteral("household")),
               codes(c->householdRegistrationIn), false);
    // Positions and industries: any of the chosen codes.
    QStringList positions = codes(c->position) + codes(c->hopeProfessional) + codes(c->nowProfessional);
    positions.removeDuplicates();
    if (!positions.isEmpty())
        w.add(QStringLiteral("x.profession_code IN (%1)").arg(placeholders(positions.size())),
              QVariant(positions).toList());
    // Majors: a kept whole resume that names the major.
    const QStringList majors = codes(c->professional);
    if (!majors.isEmpty()) {
        QStringList any;
        QVariantList v;
        for (const QString& m : majors) {
            any << QStringLiteral("r.vo_xml LIKE ? ESCAPE '\\'");
            v << containing(QLatin1Char('>') + m + QLatin1Char('<'));
        }
        w.add(QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')'), v);
    }
    QStringList industries = codes(c->hopeIndustry) + codes(c->nowIndustry);
    industries.removeDuplicates();
    if (!industries.isEmpty())
        w.add(QStringLiteral("x.industry_code IN (%1)").arg(placeholders(industries.size())),
              QVariant(industries).toList());
    // Dates: last update, and when the resume came in.
    QVariantList v;
    QString range = dateRange(QStringLiteral("r.last_modify_time"), text(c->updateStartDate), text(c->updateEndDate),
                              v);
    range += QStringLiteral(" AND ")
             + dateRange(collectedColumn, text(c->collectStartDate), text(c->collectEndDate), v);
    if (!text(c->importDate).isEmpty()) {
        range += QStringLiteral(" AND r.create_time >= ?");
        v << text(c->importDate);
    }
    w.add(range, v);
}

} // namespace qk::standin
