#pragma once
#include "data/localdb/CodeItem.h"
#include "data/localdb/CodeNames.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <string>

// The row texts of the list pages (resumes, positions, applicants) with the
// code names they show read in one trip to the local database per load,
// not one per name and row:
//
//   const QStringList rows = buildRows(run.resumes, first, [](RowNames& names, ResumeRecord& r, int no) {
//       FormatStr_ListLine row;
//       row.addField(QStringLiteral("worklong"), names.names(CodeWorkYears, r.workLong), true);
//       ...
//       row.format();
//       return row.text;
//   });
//
// buildRows runs the row function twice over the records: the first pass
// only gathers the names asked (each answer is "" then), one batch reads
// them all, and the second pass answers them and makes the texts. Which
// names a row asks for must not depend on the names answered; a name the
// first pass did not ask is still right, at the cost of a trip of its own.

class RowNames
{
public:
    // One code's name, as DataCenterOpt::getCodeName gives it.
    QString name(CodeKind kind, const QString& code);
    QString name(CodeKind kind, const std::string& code);
    // The names of a ";"-separated code list, as DataCenterOpt::getCodeNames.
    QString names(CodeKind kind, const QString& codes);
    QString names(CodeKind kind, const std::string& codes);

    // The pass that gathers: every answer is "".
    bool gathering() const { return m_gathering; }
    // Reads what was gathered and starts answering.
    void read();

private:
    void readMissing();

    CodeNameBatch m_batch;
    bool m_gathering = true;
};

// The texts of `records`' rows: row(names, record, number) for each record,
// numbered on from firstNumber.
template <class Record, class RowFn>
QStringList buildRows(QVector<Record>& records, qint64 firstNumber, RowFn row)
{
    RowNames names;
    for (int i = 0; i < records.size(); ++i)
        row(names, records[i], firstNumber + i);
    names.read();
    QStringList texts;
    texts.reserve(records.size());
    for (int i = 0; i < records.size(); ++i)
        texts << row(names, records[i], firstNumber + i);
    return texts;
}
