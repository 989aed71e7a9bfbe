#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"

#include <QVector>

// Page object of the dialog that shares resumes to one friend's position
// ("shareRsm_sysRec"): the position and the resumes of the user's own pool
// that the platform proposes for it, fetched once the page has loaded; the
// chosen ones are shared to the friend for that position. Its pages call it
// "shareRsmToFrd", as the pages of sharing to all of a friend's positions
// call theirs.
class Obj_ShareRsm_SysRec : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"shareRsm_sysRec"}, "shareRsmToFrd", {"shareRsmSysRec.html"}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setNote{this, "setNote"};
    };
    static const Contract contract;

    Obj_ShareRsm_SysRec();

    // What the opener hands over before execPage().
    struct Inputs
    {
        PositionRecord position;
        QString friendAccountId;
        QString friendCompanyId;
        QString friendName;
        QString friendPicture; // an address the page can load
    };
    void setInputs(const Inputs& inputs) { m_inputs = inputs; }

    void pageLoaded() override;

    // The proposed resumes of the last good fetch, in the list's order.
    const QVector<ResumeRecord>& resumes() const { return recommendedResumes; }

public slots:
    void shareRsm();
    void share(QString p1);
    void showPos(int iIndex);
    void showRsm(int iIndex);

private:
    struct ListRun
    {
        QString positionId;            // in
        QVector<ResumeRecord> resumes; // in: the last list; out: the new one when the fetch succeeded
        Inputs inputs;                 // in: for the list's head and position row
        QString script;                // out: the setData call
    };
    static void fetch(ListRun& run); // worker thread

    Inputs m_inputs;
    QVector<ResumeRecord> recommendedResumes;
};
