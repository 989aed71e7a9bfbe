#pragma once
#include "convert/PositionRecords.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What the contact person pages share: the dialog that adds or edits one
// and the deletion after the user's yes. GUI thread.

// Runs the "relativeAdd" dialog on the contact person (an empty one adds a
// new one); true when it stored the contact person.
bool runContactPersonDialog(const ContactPersonRecord& contact);
// The list rows the contact person pages show ("no", "name", "email"),
// numbered from firstNo.
QStringList contactPersonRows(const QVector<ContactPersonRecord>& contacts, qint64 firstNo);
// The contact person of a row number the page gives (1 for the first),
// null when the text names no row.
const ContactPersonRecord* contactOfRow(const QVector<ContactPersonRecord>& contacts, const QString& row);
// Asks, then deletes the contact person of the row; true when it was
// deleted (the list should reload).
bool deleteContactPersonOfRow(const QVector<ContactPersonRecord>& contacts, const QString& row);
