#pragma once
#include "app/framework/Obj_Base.h"
#include "pages/common/DialogHandover.h"

// Page object of views the factory has no class for: a plain page that can
// still use every slot of the base (move, close, message box).
class Obj_Normal : public Obj_Base
{
    Q_OBJECT
public:
    // Any page the registry gives the view; only the base's calls.
    inline static const PageContract contract{"normal", {}};

    Obj_Normal() : Obj_Base(contract, nullptr) {}

    // What openers hand to a view whose class is not built yet, kept for
    // it (the inputs that class will declare): the resumes of a list page's
    // dialogs, the resume editor's inputs and results.
    void setInputs(const ResumeHandover& inputs);
    void setInputs(const ResumeEditHandover& inputs) { editHandedOver = inputs; }
    const ResumeEditHandover& results() const { return editHandedOver; }

    // The factory's per-key values for the classes to come.
    void setListState(int state) { listState = state; }
    void setVip(bool on) { vip = on; }
    void setDetailMode(bool on) { detailMode = on; }

    QStringList answers;               // what the opener reads back
    int kind = 0;                      // set by the factory from the view key
    ResumeHandover handedOver;         // as handed over
    ResumeEditHandover editHandedOver; // as handed over; the editor's results
    int listState = 0;
    bool vip = false;
    bool detailMode = false;
};

inline void Obj_Normal::setInputs(const ResumeHandover& inputs)
{
    handedOver.resumes += inputs.resumes;
    handedOver.selectMode = inputs.selectMode;
    handedOver.loadOnShow = inputs.loadOnShow;
}
