#pragma once
#include "convert/ResumeRecords.h"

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
};

// Writes the handover into the dialog's page object. A view whose page
// class is not built yet has the fallback object, which keeps it
// (Obj_Normal::handedOver) so the dialog still opens with its data.
void handOver(Obj_Base* page, const ResumeHandover& data);
