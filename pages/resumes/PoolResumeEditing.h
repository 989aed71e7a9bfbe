#pragma once
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"

#include <QString>

// A resume of the user's talent pool corrected in the resume editor beside
// its source file, saved into its own pool entry (catalogue, relation and
// import). The resume window and the import records open it alike: the
// preparation runs on the opener's action thread, the editor on the GUI
// thread.
struct PoolResumeEdit
{
    QString resumeId;
    ResumeRecord resume; // in: as the opener holds it; read from the platform when fetch is set
    bool fetch = false;
    TalentCatalogPoolRecord entry; // out: its entry in this client's copy of the pool
    QString localFile;             // out: the source file downloaded
    QString refusal;               // out: why it cannot be edited; empty when it can
};

// Worker thread.
void preparePoolResumeEdit(PoolResumeEdit& edit);
// GUI thread: says why it cannot be edited, or runs the editor on it; true
// when a save went through.
bool execPoolResumeEdit(const PoolResumeEdit& edit);
