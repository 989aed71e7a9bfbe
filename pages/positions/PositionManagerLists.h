// Position manager: its list loads, run off the GUI thread on a copy of what they need.
#pragma once
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"

#include <QString>
#include <QVector>

// The position manager's list loads: what one load needs, copied from the
// page when it starts, its work (on the page object's thread, touching
// nothing of the page) and its results, handed back with the page's call
// that shows them.
namespace PositionManagerLists {

struct Run
{
    int tag = 0;
    int listState = 2;
    int stage = 0;
    bool maximized = false;
    SearcherRecord positionSearch;
    SearcherRecord pushSearch;
    SearcherConditionRecord condition;
    bool searchActive = false;
    QString positionId;
    SearcherQueryParam page;
    QVector<PositionRecord> positions;
    QVector<ResumeRecord> resumes;
    QString script;
};

// Page 0: the positions of the run's state.
void loadPositionList(Run& r);
// Pages 1, 3 and 4: the applicants, recommended resumes or candidates of
// one stage of the run's position.
void loadCandidateList(Run& r);

} // namespace PositionManagerLists
