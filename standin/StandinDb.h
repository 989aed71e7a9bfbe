#pragma once
// The stand-in server's own SQLite file: created from the SQL scripts under
// standin/sql/ (schema and seed data, in file-name order) when it is new.

#include <QString>

namespace qk::standin {

/// Opens (and when new, creates and seeds) the database file. False with a
/// message on failure.
bool openDatabase(const QString& path, QString* error);
void closeDatabase();

} // namespace qk::standin
