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

// Where a job handed to the spooler stands.
enum class JobState {
    Waiting,   // pending, held or printing
    Completed, // printed
    Failed,    // stopped, cancelled or aborted
};
JobState jobState(const QString& printer, int job);

// What keeps the named queue from printing, for a message ("打印机…已停止"),
// empty while it is ready or printing.
QString printerTrouble(const QString& printer);

// Takes a job back from the spooler.
bool cancelJob(const QString& printer, int job);

} // namespace cupsprint
