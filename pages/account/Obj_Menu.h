#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the account menu under the user's head picture ("menu",
// script name "Menu"): the user's picture, names, unread notices and
// balance, and one request to the main view per entry.
class Obj_Menu : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"menu"}, "Menu", {"menu.html"}) {}
        // head picture address, account name, nickname, notice count, points,
        // money balance
        const PageFunction setUserinfoSetting{this, "setUserinfoSetting"};
    };
    static const Contract contract;

    Obj_Menu();

    void pageLoaded() override {}
    void pageShown() override { loadData(0); }
    void loadData(int) override;

public slots:
    void showUserinfo();
    void showCompanyInfo();
    void showNrmLinkManSetting();
    void showCatalogueSetting();
    void showRecruitSetting();
    void showBalance();
    void showRecharge();
    void showTransactionDetail();
    void showSystemSetting();
    void showModifyPwd();
    void logout();

private:
    void showUser(double balance);
};
