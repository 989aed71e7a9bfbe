#pragma once
#include "convert/OtherRecords.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"

#include <QString>
#include <QStringList>

#include <QVector>

class Obj_Base;

// What a list page hands to the dialogs that act on its ticked resumes
// ("posSel", "sendSimpleNotice", "rsmShareTck", "recruitStatusRecord")
// before they run; nothing is read back.
struct ResumeHandover
{
    QVector<ResumeRecord> resumes; // appended to the dialog's resumes
    int selectMode = -1;           // "posSel": 0 sets them as candidates of the position picked
    bool loadOnShow = true;        // "recruitStatusRecord": false shows the resume given
    QString posFolder;             // "posSel": the outside site's answers for the exchange
    QString resumeFolder;
    PositionRecord position;   // "rsmRetransmission", "interviewNotify": the position
    bool fromPosition = false; // ... and whether the opener was seen through it
};

// Writes the handover into the dialog's page object. A view whose page
// class is not built yet has the fallback object, which keeps it
// (Obj_Normal::handedOver) so the dialog still opens with its data.
void handOver(Obj_Base* page, const ResumeHandover& data);

// "posSel" run to choose one position (selectMode 2): the position chosen,
// its id empty when nothing was.
PositionRecord chosenPosition(Obj_Base* page);

// What the import pages hand to the resume editor ("rsmEditPreview",
// "posRsmEdit") before it runs, and read back after it has closed.
struct ResumeEditHandover
{
    ResumeRecord resume; // the resume edited; read back
    int dialogWidth = 0; // the host dialog's size
    int dialogHeight = 0;
    QString catalogId;                                 // the resume's talent-pool catalogue
    QString tprId;                                     // its pool relation
    QString irId;                                      // the import record
    QString localFilePath;                             // the source file shown beside it
    int editMode = 1;                                  // 2: a list of imported resumes
    QStringList sourceFiles;                           // the list's source files
    QVector<ImportResumeResultRecord> importedResumes; // the list; read back
    int currentResumeIndex = 0;                        // the entry edited; read back
    QString positionId;                                // the position imported for
};

// The fallback object of a view whose class is not built keeps what it is
// handed and gives it back unchanged.
void handOver(Obj_Base* page, const ResumeEditHandover& data);
void takeBack(Obj_Base* page, ResumeEditHandover& data);
