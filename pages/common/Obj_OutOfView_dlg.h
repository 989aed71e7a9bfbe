#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the elimination reason dialog ("outOfView_dlg"): the
// opener reads the reason after the dialog (empty: closed without one).
class Obj_OutOfView_dlg : public Obj_Base
{
    Q_OBJECT
public:
    inline static const PageContract contract{{"outOfView_dlg"}, "outOfView_dlg", {"outOfView_dlg.html"}};

    Obj_OutOfView_dlg();

    struct Results
    {
        QString reason;
    };
    const Results& results() const { return m_results; }

public slots:
    void sure(QString p1);

private:
    Results m_results;
};
