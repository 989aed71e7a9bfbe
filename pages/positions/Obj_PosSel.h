#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"

#include <QVector>

// Page object of the position choice ("posSel"): the company's positions
// in recruitment, page by page. Picking one makes the opener's resumes its
// candidates (mode 0 by their ids, mode 1 through the exchange of shared
// or outside-site resumes) or only hands the position back (mode 2). All
// work on the GUI thread.
class Obj_PosSel : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"posSel"}, "posSel", {"posSel.html"}) {}
        const PageFunction setData{this, "setData"};
    };
    static const Contract contract;

    Obj_PosSel();

    // What the opener hands over before execPage(), and reads back after.
    struct Inputs
    {
        QVector<ResumeRecord> resumes; // appended to the dialog's resumes
        int selectMode = -1;           // 0: candidates by id, 1: by exchange, 2: only choose
        QString posFolder;             // the outside site's answers for the exchange
        QString resumeFolder;
    };
    struct Results
    {
        PositionRecord position; // selectMode 2: the choice (empty id: none)
        bool placed = false;     // some resume became a candidate: the opener's list is stale
    };
    void setInputs(const Inputs& inputs);
    Results results() const { return {position, placed}; }

    void pageLoaded() override;
    void loadData(int) override;

    int mode = 0;
    QVector<ResumeRecord> resumes;
    PositionRecord position; // mode 2: the choice (empty id: none)
    bool placed = false;
    QString cjolFolderId;
    QString buyType;
    SearcherQueryParam paging;
    SearcherRecord condition;
    QVector<PositionRecord> positions;

public slots:
    void goToPage(QString p1);
    void showNoSelect();
    void confirm(QString p1);

private:
    void showPositions();
    void placeByExchange(const QString& positionId);
    void exchangeAsCandidates(const QString& positionId);
};
