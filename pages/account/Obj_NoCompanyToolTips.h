#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the tips shown to a user whose account has no company yet
// ("noCompanyToolTips" after an online login, "noCompanyToolTips2" before
// a position is created): they lead to the company information page.
class Obj_NoCompanyToolTips : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        // Either view shows one page of its own at index 0.
        Contract() : PageContract({"noCompanyToolTips", "noCompanyToolTips2"}, "noCompanyToolTips", {}) {}
    };
    static const Contract contract;

    Obj_NoCompanyToolTips();

public slots:
    void editCompany();
};
