#pragma once
// The stand-in server's own SQLite file: created from the SQL scripts under
// standin/sql/ (schema and seed data, in file-name order) when it is new.

#include <QString>

class QSqlQuery;

namespace qk::standin {

/// Opens (and when new, creates and seeds) the database file. False with a
/// message on failure.
bool openDatabase(const QString& path, QString* error);
void closeDatabase();

/// The open database's statement of that text, prepared on first use and
/// kept until the database closes (HandlerSupport's Statement uses it); null
/// when it does not prepare or too many texts are kept already.
QSqlQuery* preparedStatement(const QString& sql);

} // namespace qk::standin
