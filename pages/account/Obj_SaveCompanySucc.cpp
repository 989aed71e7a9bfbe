#include "pages/account/Obj_SaveCompanySucc.h"

const Obj_SaveCompanySucc::Contract Obj_SaveCompanySucc::contract;

Obj_SaveCompanySucc::Obj_SaveCompanySucc() : Obj_Base(contract, nullptr) {}

void Obj_SaveCompanySucc::addPos()
{
    emit ObjMsg(ObjMessage(OM_AddPosition));
    close();
}
