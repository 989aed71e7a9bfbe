#include "pages/account/Obj_WarmPrompt.h"

#include "data/center/DataCenterOpt.h"

const Obj_WarmPrompt::Contract Obj_WarmPrompt::contract;

Obj_WarmPrompt::Obj_WarmPrompt() : Obj_Base(contract, nullptr) {}

void Obj_WarmPrompt::changeValue(bool b)
{
    DataCenterOpt::instance()->setSetting(SettingShowWarmPrompt, b ? QStringLiteral("0") : QStringLiteral("1"));
}
