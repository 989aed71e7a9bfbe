#include "pages/account/Obj_InterviewToolTips.h"

#include "data/center/DataCenterOpt.h"

const Obj_InterviewToolTips::Contract Obj_InterviewToolTips::contract;

Obj_InterviewToolTips::Obj_InterviewToolTips() : Obj_Base(contract, nullptr) {}

void Obj_InterviewToolTips::sel(bool bHide)
{
    if (bHide)
        DataCenterOpt::instance()->setPersonalConfig(QStringLiteral("hideInterviewToolTips"), QStringLiteral("1"));
}
