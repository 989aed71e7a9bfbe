#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the warm prompt ("warmPrompt"): its tick box switches the
// prompt off or on again (the setting showWarmPrompt, "1" shows it).
class Obj_WarmPrompt : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"warmPrompt"}, "warmPrompt", {"warmPrompt.html"}) {}
    };
    static const Contract contract;

    Obj_WarmPrompt();

public slots:
    // b: do not show the prompt again.
    void changeValue(bool b);
};
