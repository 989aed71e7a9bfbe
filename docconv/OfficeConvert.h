#pragma once
#include <QString>

// Conversion through the word processor (LibreOffice, headless). Each run
// gets a private profile with macros and linked content switched off, its
// own work folder, no network, and limits on its time and memory; the
// result is moved into place only once it is complete. A document that
// needs more than the limits (one that expands to gigabytes) fails.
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
    // Address space of each of its processes; 0: none. A start with a new
    // profile needs about 600 MB, a document with large pictures little more.
    qint64 memoryBytes = qint64(1) << 30;
    // A network namespace of its own, empty. Where the system allows none
    // the conversion is refused (and says so in the debug output).
    bool isolateNetwork = true;
};

// Runs one conversion. True when the target holds the complete result; on
// any failure the target is left as it was, and *timedOut says whether the
// run was stopped for its time (a document that may convert when tried
// again) rather than failed.
bool runOffice(const OfficeJob& job, const OfficeOptions& options = {}, bool* timedOut = nullptr);

// Test seam: behaves as a system where no network namespace can be made.
void refuseNetworkNamespacesForTest(bool refuse);

} // namespace docconv
