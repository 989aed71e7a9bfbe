#include "pages/account/Obj_NoCompanyToolTips.h"

const Obj_NoCompanyToolTips::Contract Obj_NoCompanyToolTips::contract;

Obj_NoCompanyToolTips::Obj_NoCompanyToolTips() : Obj_Base(contract, nullptr) {}

void Obj_NoCompanyToolTips::editCompany()
{
    emit ObjMsg(ObjMessage(OM_ShowCompanyInfo));
    close();
}
