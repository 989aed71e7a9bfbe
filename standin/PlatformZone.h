#pragma once
// The platform's clock over its file: every time it keeps, in a column or
// inside a text (a history line, a letter, a stored document), is a wall
// time of the zone the file records. Started in another zone, the platform
// moves each to the same moment in its own.

#include <QString>

class QSqlDatabase;

namespace qk::standin {

/// Moves the file's times to this system's zone when it was written in
/// another one, and records this zone. A file without the record was
/// written in this zone.
bool keepTimesInThisZone(QSqlDatabase& db, QString* error);

/// A notice's history line and letter name the notice's own time: lines
/// and letters that earlier runs left naming it in a zone the platform
/// left (their notice moved, they did not) name it as the notice does.
bool keepNoticeTextsWithTheirTimes(QSqlDatabase& db, QString* error);

} // namespace qk::standin
