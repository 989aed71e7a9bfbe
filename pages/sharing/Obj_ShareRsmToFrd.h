#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/OtherRecords.h"

// Page object of the dialog that shares resumes to a friend's positions
// ("shareRsmToFrd"), one object for the view's four pages: 0 fetches the
// friend's positions (all, or the one the opener names) with the user's
// resumes for each, then shows 1 when there are none, 3 for the one named
// position, else 2 with all of them. The chosen resumes go to the friend
// grouped by position.
class Obj_ShareRsmToFrd : public Obj_Base
{
    Q_OBJECT
public:
    enum Page { LoadingPage = 0, NothingPage = 1, AllPositionsPage = 2, OnePositionPage = 3 };

    struct Contract : PageContract
    {
        Contract()
            : PageContract(
                {"shareRsmToFrd"}, "shareRsmToFrd",
                {"shareRsmToFrd.html", "shareRsmToFrdNone.html", "shareRsmToFrdList.html", "shareRsmToFrdList.html"})
        {
        }
        const PageFunction setData{this, "setData", {AllPositionsPage, OnePositionPage}};
        // why the friend's positions are not there (the platform did not give them)
        const PageFunction setNote{this, "setNote", {NothingPage}};
    };
    static const Contract contract;

    Obj_ShareRsmToFrd();

    // What the opener hands over before execPage(); an empty position id
    // means all of the friend's positions.
    struct Inputs
    {
        QString friendAccountId;
        QString friendName;
        QString positionId;
    };
    void setInputs(const Inputs& inputs) { m_inputs = inputs; }

    void pageLoaded() override;
    void pageShown() override;

    const FriendsPositionRecord& friendPositions() const { return m_friendPositions; }

public slots:
    void ThreadRunEnd() override;
    void importRsm();
    void shareRsm();
    void share(QString p1);
    void showPos(int iIndex);
    void showRsm(int iIndex);

private:
    struct PageRun
    {
        int page = 0;                 // in
        Inputs inputs;                // in
        FriendsPositionRecord record; // in: the last fetch's; out: page 0's fetch
        QString script;               // out: pages 2 and 3, the setData call
        QString failure;              // out: page 0's fetch failed, and why
    };
    static void work(PageRun& run); // worker thread
    // The resume of that running number (resumes counted across positions).
    const ResumeRecord* resumeAt(int number) const;

    Inputs m_inputs;
    FriendsPositionRecord m_friendPositions;
    int m_nextPage = -1; // page 0's fetch ended: the page to show next
    QString m_failure;   // why page 0's fetch gave no positions; empty when it did
};
