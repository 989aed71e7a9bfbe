#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the message after the company information was saved
// ("saveCompanySucc"): it leads on to creating a position.
class Obj_SaveCompanySucc : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"saveCompanySucc"}, "saveCompanySucc", {"saveCompanySucc.html"}) {}
    };
    static const Contract contract;

    Obj_SaveCompanySucc();

public slots:
    void addPos();
};
