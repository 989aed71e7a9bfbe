#include "pages/positions/Obj_PositionLabelSel.h"

#include "convert/RecordText.h"

Obj_PositionLabelSel::Obj_PositionLabelSel() : Obj_Base(QStringLiteral("positionLabelSel"), nullptr) {}

void Obj_PositionLabelSel::selectLabel(QString p1)
{
    position.keywords = toRecordText(p1);
    close();
}
