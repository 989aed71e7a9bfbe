// Position manager: the candidate list exported to a file with its resumes, and chosen resumes printed.
#pragma once
#include <QString>

class Obj_PosMgr;

// The position manager's candidates out of the program: the candidate list
// of the stage shown as a spreadsheet file, each candidate's resume beside
// it; the resumes chosen (rows: the list's row numbers joined by ";")
// printed. Both fetch off the GUI thread and say how it went. A part of its
// page object (GUI thread).
class CandidateExport
{
public:
    explicit CandidateExport(Obj_PosMgr& page) : m_page(page) {}

    // Asks for the file name first.
    void exportList();
    void print(const QString& rows);

private:
    struct ExportRun;
    static void exportCandidates(ExportRun& r); // worker

    Obj_PosMgr& m_page;
};
