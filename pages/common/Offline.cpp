#include "pages/common/Offline.h"

#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"

bool workingOffline()
{
    return DataCenterOpt::instance()->getLoginMode() != LoginModeOnline;
}

bool refusedOffline(const QString& action)
{
    if (!workingOffline())
        return false;
    MsgBox::showTip(QStringLiteral("离线模式下无法%1!").arg(action));
    return true;
}
