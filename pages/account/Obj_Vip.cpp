#include "pages/account/Obj_Vip.h"

#include "data/center/DataCenterOpt.h"

Obj_Vip::Obj_Vip() : Obj_Base(contract, nullptr) {}

void Obj_Vip::pageLoaded()
{
    struct Check
    {
        int answer = -1; // 0: the account has the service
    };
    startLoad(
        Check(), [](Check& c) { c.answer = DataCenterOpt::instance()->isVipResumeService(); },
        [this](Check& c) {
            if (c.answer == 0)
                emit ObjMsg(ShowPage{1});
        });
}
