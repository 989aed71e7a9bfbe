#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SocialRecords.h"

#include <vector>

// Page object of the shareable-resume dialog ("canShare_dlg"): one of
// today's recommended friends with the friend's position and the resumes
// proposed for it; the chosen ones are shared to the friend for that
// position, and the dialog closes. The page's data is made by a background load once the page has
// loaded; the opener's inputs do not change while the dialog is open.
class Obj_CanShare_Dlg : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"canShare_dlg"}, "canShare_dlg", {"canShareDlg.html"}) {}
        const PageFunction setData{this, "setData"};
    };
    static const Contract contract;

    Obj_CanShare_Dlg();

    // What the opener hands over before execPage().
    struct Inputs
    {
        FriendInfoRecord friendInfo;
        PositionRecord position;
        std::vector<ResumeRecord> resumes; // proposed, in the service's order
    };
    void setInputs(const Inputs& inputs) { m_inputs = inputs; }

    void pageLoaded() override;

    // After execPage(): something was shared (the dialog closed then).
    bool shared() const { return m_shared; }

public slots:
    void showDetail(int iIndex);
    void share(QString p1);
    void showNoSelect();

private:
    struct DataRun
    {
        Inputs inputs;  // in
        QString script; // out: the setData call
    };
    static void build(DataRun& run); // worker thread

    Inputs m_inputs;
    bool m_shared = false;
};
