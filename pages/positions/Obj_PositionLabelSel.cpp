#include "pages/positions/Obj_PositionLabelSel.h"

#include "convert/RecordText.h"

Obj_PositionLabelSel::Obj_PositionLabelSel() : Obj_Base(contract, nullptr) {}

void Obj_PositionLabelSel::selectLabel(QString p1)
{
    position.keywords = toRecordText(p1);
    close();
}
