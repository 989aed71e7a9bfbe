#include "pages/positions/Obj_EnterNotify.h"

#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"

using qk::toQString;

const Obj_EnterNotify::Contract Obj_EnterNotify::contract;

Obj_EnterNotify::Obj_EnterNotify() : Obj_NoticeBase(contract, false) {}

void Obj_EnterNotify::setInputs(const Inputs& inputs)
{
    position = inputs.position;
    resumes += inputs.resumes;
}

void Obj_EnterNotify::pageLoaded()
{
    loadData(0);
}

void Obj_EnterNotify::send()
{
    // The dialog stays open either way: the same notice may go out again.
    if (DataCenterOpt::instance()->sendInJobInform(toQString(position.id), resumeIds, notice) == ResultOk)
        MsgBox::showSuccess(QStringLiteral("发送成功!"));
    else
        MsgBox::showTip(QStringLiteral("发送失败!"));
}
