#pragma once
#include <QString>

// The printer spooler (CUPS), as the tool uses it.
namespace cupsprint {

// Makes the named queue the user's default printer (what "lpoptions -d"
// does: written to the user's CUPS options). False for an empty or unknown
// name and when the options cannot be written.
bool setDefaultPrinter(const QString& name);

// The user's default printer; empty when there is none.
QString defaultPrinter();

// Whether the spooler knows any printer at all.
bool anyPrinter();

// Hands a file to the spooler for the named queue, the file's type left for
// the spooler to find out. Returns the job id, 0 when the spooler refused
// the job (unknown queue, missing file, a type it cannot print).
int printFile(const QString& printer, const QString& path, const QString& title, int copies = 1, bool collate = false);

} // namespace cupsprint
