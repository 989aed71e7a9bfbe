/*
 * Stores the answer about local folders in the personal setting isAutoCreateLocalDir and closes;
 * an argument other than "1" is stored as "0".
 */
#include "pages/talentpool/Obj_TalentCreateTips.h"

#include "data/center/DataCenterOpt.h"

const Obj_TalentCreateTips::Contract Obj_TalentCreateTips::contract;

Obj_TalentCreateTips::Obj_TalentCreateTips() : Obj_Base(contract, nullptr) {}

void Obj_TalentCreateTips::sure(QString p1)
{
    DataCenterOpt::instance()->setPersonalConfig(QStringLiteral("isAutoCreateLocalDir"),
                                                 p1 == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
    close();
}
