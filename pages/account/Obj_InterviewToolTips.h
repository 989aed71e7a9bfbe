#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the interview hint over the position manager's candidate
// list ("interviewToolTips"): the user may switch the hint off for good.
class Obj_InterviewToolTips : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"interviewToolTips"}, "interviewToolTips", {"interviewToolTips.html"}) {}
    };
    static const Contract contract;

    Obj_InterviewToolTips();

public slots:
    // Ticked: never show the hint again. Unticking keeps a stored choice.
    void sel(bool bHide);
};
