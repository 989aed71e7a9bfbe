#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the question whether to set up the automatic import
// ("talentAutoImportQuestion"): set() runs the settings and remembers that
// the question was answered.
class Obj_TalentAutoImportQuestion : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract()
            : PageContract({"talentAutoImportQuestion"}, "talentAutoImportQuestion", {"talentAutoImportQuestion.html"})
        {
        }
    };
    static const Contract contract;

    Obj_TalentAutoImportQuestion();

    void pageLoaded() override {}

public slots:
    void set();
};
