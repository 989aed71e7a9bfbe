#pragma once
#include <QString>

// Conversion through the word processor (LibreOffice, headless). Each run
// gets a private profile with macros switched off, its own work folder and
// a time limit; the result is moved into place only once it is complete.
namespace docconv {

struct OfficeJob
{
    QString source;       // the file to load (only read, never written)
    QString target;       // where the result goes
    QString extension;    // extension of the result, e.g. "html"
    QString exportFilter; // e.g. "HTML (StarWriter)"
    QString importFilter; // empty: the word processor's own type detection
};

struct OfficeOptions
{
    QString program;        // empty: "soffice" from the search path
    int timeoutMs = 120000; // the whole run, start-up included
};

// Runs one conversion. True when the target holds the complete result; on
// any failure the target is left as it was.
bool runOffice(const OfficeJob& job, const OfficeOptions& options = {});

} // namespace docconv
