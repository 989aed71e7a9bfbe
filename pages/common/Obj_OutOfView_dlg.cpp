#include "pages/common/Obj_OutOfView_dlg.h"

#include "app/widgets/MsgBox.h"
#include "convert/RecordText.h"

Obj_OutOfView_dlg::Obj_OutOfView_dlg() : Obj_Base(contract, nullptr) {}

void Obj_OutOfView_dlg::sure(QString p1)
{
    if (p1.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请输入淘汰原因!"));
        return;
    }
    m_results.reason = pageSafeText(p1); // record text, as the status request takes it
    close();
}
