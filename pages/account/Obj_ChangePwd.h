#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the change-password dialog ("pwdModify", script name
// "modifyPassword").
class Obj_ChangePwd : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"pwdModify"}, "modifyPassword", {"pwdModify.html"}) {}
    };
    static const Contract contract;

    Obj_ChangePwd();

public slots:
    // p1 the current password, p2 the new one, p3 the new one again.
    void confirm(QString p1, QString p2, QString p3);
};
