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
    // Their names; a value that is no code at all (a major or a place a
    // file gave as text) as it stands.
    QString namesOrText(CodeKind kind, const std::string& codes);

    // Every code of a small list, for codes that rows get later.
    void askAll(CodeKind kind) { m_batch.askAll(kind); }

    // The pass that gathers: every answer is "".
    bool gathering() const { return m_gathering; }
    // Gathers again, keeping what was read.
    void gather() { m_gathering = true; }
    // Reads what was gathered and not read before (no trip when nothing
    // is new) and starts answering.
    void read();

private:
    void readMissing();

    CodeNameBatch m_batch;
    bool m_gathering = true;
};

// The names that `records`' rows ask for, read (a search calls this at its
// own turn of the store, so that the rows' names cost no other).
template <class Record, class RowFn>
void readRowNames(RowNames& names, QVector<Record>& records, qint64 firstNumber, RowFn row)
{
    names.gather();
    for (int i = 0; i < records.size(); ++i)
        row(names, records[i], firstNumber + i);
    names.read();
}

// The texts of `records`' rows: row(names, record, number) for each record,
// numbered on from firstNumber; `names` may hold names read before.
template <class Record, class RowFn>
QStringList buildRows(QVector<Record>& records, qint64 firstNumber, RowFn row, RowNames& names)
{
    readRowNames(names, records, firstNumber, row);
    QStringList texts;
    texts.reserve(records.size());
    for (int i = 0; i < records.size(); ++i)
        texts << row(names, records[i], firstNumber + i);
    return texts;
}

template <class Record, class RowFn>
QStringList buildRows(QVector<Record>& records, qint64 firstNumber, RowFn row)
{
    RowNames names;
    return buildRows(records, firstNumber, row, names);
}
