#include "pages/common/Offline.h"

#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"

bool workingOffline()
{
    return DataCenterOpt::instance()->getLoginMode() != LoginModeOnline;
}

QString keptHereNotice(int result, const QString& action)
{
    if (result == ResultKeptLocally)
        return QStringLiteral("%1已保存在本机，平台暂未确认；平台应答后会自动同步到平台。").arg(action);
    if (result == ResultKeptOffline)
        return QStringLiteral("%1已保存在本机，将在下次在线登录时同步到平台。").arg(action);
    return QString();
}

bool toldKeptHere(int result, const QString& action)
{
    const QString notice = keptHereNotice(result, action);
    if (notice.isEmpty())
        return false;
    MsgBox::showTip(notice);
    return true;
}

bool refusedOffline(const QString& action)
{
    if (!workingOffline())
        return false;
    MsgBox::showTip(QStringLiteral("离线模式下无法%1!").arg(action));
    return true;
}
