#pragma once
#include "app/framework/Obj_Base.h"

// Page object ("vip") of a view whose second page is for accounts with the
// VIP resume service: once its page has loaded, that page is shown when the
// platform says the account has the service; otherwise (offline, no
// service, a failed call) the first page stays. No view key makes it; an
// opener hosts it with the view's pages.
class Obj_Vip : public Obj_Base
{
    Q_OBJECT
public:
    inline static const PageContract contract{{}, "vip", {}};

    Obj_Vip();

    void pageLoaded() override;
};
