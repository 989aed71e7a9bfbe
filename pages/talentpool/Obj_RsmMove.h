#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"

#include <QVector>

#include <atomic>
#include <memory>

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
    // How long a move written here waits for the platform before the
    // recruiter is told it is kept here and the dialog closes (the call
    // goes on; the next pass settles what it leaves).
    static constexpr int kTellKeptAfterMs = 3000;
    void setInputs(const Inputs& inputs) { m_inputs = inputs; }
    const Results& results() const { return m_results; }

public slots:
    void showNoSelectDir();
    void showNoSelect();
    void moveResume(QString p1, QString p2);

private:
    Inputs m_inputs;
    // The running move: written here, and told before the platform answered.
    std::shared_ptr<std::atomic<bool>> m_savedHere;
    bool m_toldKept = false;
    int m_moveNo = 0;
    Results m_results;
    QString targetCatalogId;
};
