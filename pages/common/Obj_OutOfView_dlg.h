#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the elimination reason dialog ("outOfView_dlg"): the
// opener reads `reason` after the dialog (empty: closed without one).
class Obj_OutOfView_dlg : public Obj_Base
{
    Q_OBJECT
    Q_PROPERTY(QString reason MEMBER reason)
public:
    inline static const PageContract contract{"outOfView_dlg", {"outOfView_dlg.html"}};

    Obj_OutOfView_dlg();

    QString reason;

public slots:
    void sure(QString p1);
};
