#include "pages/account/Obj_BuyRsmCfg.h"

Obj_BuyRsmCfg::Obj_BuyRsmCfg() : Obj_Base(contract, nullptr) {}

void Obj_BuyRsmCfg::buyResume(QString p1)
{
    m_results.answered = true;
    m_results.showAgain = p1 == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    close();
}
