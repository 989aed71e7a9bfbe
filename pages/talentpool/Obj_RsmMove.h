#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"

#include <QVector>

// Page object of the move dialog ("rsmMove"): the opener sets the inputs
// (the target catalogues, the resumes offered, the kind of catalogues),
// runs the dialog and reloads its list when the results' moveResult is 0.
// All work on the GUI thread.
class Obj_RsmMove : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"rsmMove"}, "rsmMove", {"rsmMove.html"}) {}
        const PageFunction setCatalog{this, "setCatalog"};
        const PageFunction setData{this, "setData"};
    };
    static const Contract contract;

    Obj_RsmMove();

    void pageLoaded() override;
    void loadData(int) override;

    struct Inputs
    {
        QVector<TalentCatalogRecord> catalogList;
        QVector<ResumeRecord> resumeList;
        int moveKind = 0; // 0 talent-pool catalogues, 1 favourites catalogues
    };
    struct Results
    {
        int moveResult = -1; // 0 once a move succeeded
        QVector<ResumeRecord> movedResumes;
    };
    void setInputs(const Inputs& inputs) { m_inputs = inputs; }
    const Results& results() const { return m_results; }

public slots:
    void showNoSelectDir();
    void showNoSelect();
    void moveResume(QString p1, QString p2);

private:
    Inputs m_inputs;
    Results m_results;
    QString targetCatalogId;
};
