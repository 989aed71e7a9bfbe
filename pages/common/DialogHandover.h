#pragma once
#include "convert/OtherRecords.h"
#include "convert/ResumeRecords.h"

#include <QString>
#include <QStringList>

#include <QVector>

// The inputs (and results) of dialogs that several classes share or whose
// classes are still to come. A dialog class declares its own Inputs and
// Results (or `using Inputs = ResumeHandover;`) with setInputs() and
// results(); the opener sets and reads them through the class
// (HtmlWidgetModel::pageObject<Class>()). Until a view's class is built its
// fallback Obj_Normal keeps them.

// What a list page hands to the dialogs that act on its ticked resumes
// ("posSel", "sendSimpleNotice", "rsmShareTck", "recruitStatusRecord")
// before they run; nothing is read back.
struct ResumeHandover
{
    QVector<ResumeRecord> resumes; // appended to the dialog's resumes
    int selectMode = -1;           // "posSel": 0 sets them as candidates of the position picked
    bool loadOnShow = true;        // "recruitStatusRecord": false shows the resume given
};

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
