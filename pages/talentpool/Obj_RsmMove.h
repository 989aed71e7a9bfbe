#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"

#include <QVector>

// Page object of the move dialog ("rsmMove"): the opener sets the target
// catalogues, the resumes offered and the kind of catalogues, runs the
// dialog and reloads its list when moveResult is 0. All work on the GUI
// thread.
class Obj_RsmMove : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract("rsmMove", {"rsmMove.html"}) {}
        const PageFunction setCatalog{this, "setCatalog"};
        const PageFunction setData{this, "setData"};
    };
    static const Contract contract;

    Obj_RsmMove();

    void pageLoaded() override;
    void loadData(int) override;

    QVector<TalentCatalogRecord> catalogList;
    QVector<ResumeRecord> resumeList;
    QString targetCatalogId;
    QVector<ResumeRecord> movedResumes;
    int moveKind = 0;    // 0 talent-pool catalogues, 1 favourites catalogues
    int moveResult = -1; // 0 once a move succeeded

public slots:
    void showNoSelectDir();
    void showNoSelect();
    void moveResume(QString p1, QString p2);
};
