// Position manager: the dialogs it opens over its resume lists (notices, hand-overs, detail, imports).
#pragma once
#include <QString>

class Obj_PosMgr;

// The dialogs the position manager opens over its resume lists, each by
// its page class and handed its inputs: the hand-overs and notices of the
// resumes chosen (rows: the list's row numbers joined by ";"), one
// resume's detail and interview records (row: its row number), the import
// of resumes into the position shown and the automatic import's settings.
// What a dialog changed has the list read again. A part of its page object
// (GUI thread).
class PositionManagerDialogs
{
public:
    explicit PositionManagerDialogs(Obj_PosMgr& page) : m_page(page) {}

    void share(const QString& rows);
    // Refused offline.
    void sendNotice(const QString& rows);
    void interviewNotice(const QString& rows);
    void inductionNotice(const QString& rows);
    void forward(const QString& rows);

    void showResumeDetail(const QString& row);
    void showInterviewRecord(const QString& row);
    void showInterviewComment(const QString& row);

    void importResumes();
    void autoImportSettings();

private:
    Obj_PosMgr& m_page;
};
