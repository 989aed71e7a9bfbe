#pragma once
#include "convert/PositionRecords.h"
#include "convert/SearchRecords.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What the contact person pages share: the dialog that adds or edits one,
// the list load and the deletion after the user's yes.

// Runs the "relativeAdd" dialog on the contact person (an empty one adds a
// new one); true when it stored the contact person.
bool runContactPersonDialog(const ContactPersonRecord& contact);
// The list rows the contact person pages show ("no", "name", "email"),
// numbered from firstNo.
QStringList contactPersonRows(const QVector<ContactPersonRecord>& contacts, qint64 firstNo);
// The contact person of a row number the page gives (1 for the first),
// null when the text names no row.
const ContactPersonRecord* contactOfRow(const QVector<ContactPersonRecord>& contacts, const QString& row);
// A read of one page of the user's contact persons (a load's run).
struct ContactPersonsRun
{
    SearcherQueryParam paging;             // in and out
    QVector<ContactPersonRecord> contacts; // out
    QString failure;                       // out: why the platform gave no list
};
void readContactPersons(ContactPersonsRun& run); // the work

// The deletion of one contact person (an action's run).
struct ContactPersonDeletion
{
    QString id;      // in
    int result = -1; // out
};
// Asks (GUI thread): the deletion of the row's contact person when the
// user said yes, else false.
bool askContactPersonDeletion(const QVector<ContactPersonRecord>& contacts, const QString& row,
                              ContactPersonDeletion& deletion);
void deleteContactPerson(ContactPersonDeletion& run); // the work
// Says how it went (GUI thread); true when the list should reload (it was
// deleted, or its answer did not come).
bool contactPersonDeleted(const ContactPersonDeletion& run);
