#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"

// Page object of the label picker ("posKeySel"): the opener puts its
// position in and reads position.keywords back. GUI thread only.
class Obj_PositionLabelSel : public Obj_Base
{
    Q_OBJECT
public:
    inline static const PageContract contract{{"posKeySel"}, "positionLabelSel", {"posKeySel.html"}};

    Obj_PositionLabelSel();

    void pageLoaded() override {}

    PositionRecord position;

public slots:
    void selectLabel(QString p1);
};
