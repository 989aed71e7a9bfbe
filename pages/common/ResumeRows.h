#pragma once
#include <QString>
#include <QVector>

#include <string>

class FormatStr_ListLine;
class RowNames;
struct ResumeRecord;

// Texts of the resume lists' rows (talent pool, shareable pool, refreshable
// resumes) and the row numbers that their pages send back. The rows are
// built with buildRows (ListRows.h), code names through its RowNames.

struct EducationalExperienceRecord;

// The first ten characters of a stored date or time ("yyyy-MM-dd").
QString dayOf(const std::string& dateTime);
// "start至end"; an entry without an end date lasts ("start至今"); one without
// a start has no period ("").
QString periodText(const std::string& start, const std::string& end);
// The highest education: the resume's own entry, or, for a resume read
// from the local pool (which keeps only the list), the entry of the list
// with the highest level.
const EducationalExperienceRecord& highestEducation(const ResumeRecord& resume);
// "schools|education|major|period" of the highest education; "" without a
// school. schoolNames and educationNames are the code names the row shows.
QString educationLine(const ResumeRecord& resume, const QString& schoolNames, const QString& educationNames);
// "period|company|department|position" of the last job; "" without a
// company. A position stored as a lone "'" is emptied in the record first.
QString workLine(RowNames& names, ResumeRecord& resume);
// The self evaluation on one line: CR becomes "<br/>", LF is dropped.
QString evaluationLine(const std::string& selfEvaluation);

// The fields every resume row begins with, quoted: "no" (the row number),
// "name", "gender" (as text, "" when not on file) and "age" (years since
// the birthday).
void addPersonFields(FormatStr_ListLine& row, int number, const ResumeRecord& resume);

// Where a resume came from, as the pool's statistics and the favourites
// name it: the outside site it was kept from, else its own source of the
// 简历来源 list (sourceFrom, else kind); "" when none is on file.
QString resumeSourceName(const ResumeRecord& resume);

// A person's gender by its code ("1" 男, "2" 女); one not on file shows
// nothing (toGenderText's "不限" is what a position or a filter asks for).
QString personGender(const std::string& code);

// Row numbers count from 1 across pages. The indexes into the page's list
// of the numbers in a ";"-separated text, in text order (a number given
// twice counts twice); numbers outside the page and non-numbers are
// skipped.
QVector<int> pageRowIndexes(const QString& rowNumbers, int pageNo, int pageSize, int rowsOnPage);
// The number of the first row of a page.
int firstRowNumber(int pageNo, int pageSize);
