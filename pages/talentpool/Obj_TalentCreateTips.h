#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the tip shown after a catalogue was created
// ("talentCreateTips", script name "talentCreateTip"): whether new
// catalogues get a local folder for the automatic import.
class Obj_TalentCreateTips : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"talentCreateTips"}, "talentCreateTip", {"talentCreateTips.html"}) {}
    };
    static const Contract contract;

    Obj_TalentCreateTips();

    void pageLoaded() override {}

public slots:
    void sure(QString p1);
};
