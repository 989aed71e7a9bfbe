#pragma once
// The texts of the advanced search form and of the searcher editor as the
// searcher's condition keeps them.

#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "convert/SearchRecords.h"

#include <QString>
#include <QStringList>

#include <string>

namespace searchform {

// A bound of a range: -1 (open) for an empty text, else the number (0 when
// it is none).
inline int boundOf(const QString& text)
{
    return text.isEmpty() ? -1 : text.toInt();
}

// What the page typed, kept as record text like every text the records
// hold, so that it goes back to the server as typed.
inline std::string typed(const QString& text)
{
    return qk::toStdString(pageSafeText(text));
}

// The first half of the advanced form and of the searcher editor.
inline void writeFirstHalf(SearcherConditionRecord& c, const QStringList& p)
{
    c.hasComment = typed(p[0]);
    c.education = typed(p[1]);
    c.withHigher = short(p[2].toInt());
    c.workLongMin = boundOf(p[3]);
    c.workLongMax = boundOf(p[4]);
    c.languageKind = typed(p[5]);
    c.ageMin = boundOf(p[6]);
    c.ageMax = boundOf(p[7]);
    c.updateStartDate = typed(p[8]);
    c.updateEndDate = typed(p[9]);
}

inline void writeSecondHalf(SearcherConditionRecord& c, const QStringList& p)
{
    c.keyWord = typed(p[0]);
    c.resumeNo = typed(p[1]);
    c.skillLevel = typed(p[2]);
    c.name = typed(p[3]);
    c.gender = typed(p[4]);
    c.isOverseas = typed(p[5]);
    c.lastCompany = typed(p[6]);
    c.workKind = typed(p[7]);
    c.hopeSalary = typed(p[8]);
}

} // namespace searchform
