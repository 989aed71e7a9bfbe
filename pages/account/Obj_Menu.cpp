#include "pages/account/Obj_Menu.h"

#include "app/framework/PageText.h"
#include "convert/ColleagueName.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"

const Obj_Menu::Contract Obj_Menu::contract;

Obj_Menu::Obj_Menu() : Obj_Base(contract, nullptr) {}

void Obj_Menu::loadData(int)
{
    // Refreshes the points, the money balance and the notice count first
    // when online (offline: the figures of the last online login).
    startLoad(
        0.0,
        [](double& balance) {
            DataCenterOpt::instance()->getLoginUser();
            balance = DataCenterOpt::instance()->getAccountBalance();
        },
        [this](double& balance) { showUser(balance); });
}

void Obj_Menu::showUser(double balance)
{
    const LoginUserRecord* login = DataCenterOpt::instance()->loginUserRecord();
    if (!login)
        return;
    const UserRecord& user = login->user;
    const QString head = user.userInfoVo.photo.empty() ? QStringLiteral("../downloads/default/hr_head.png")
                                                       : toLocalFileUrl(qk::toQString(user.userInfoVo.photo));
    // Under the account name, the user's name as colleagues see it.
    const std::string name = qk::colleagueName(user.userInfoVo.name, user.nickname, user.accountName);
    // The counters are refreshed by page actions' workers: copied under the
    // data center's lock.
    UserInfoRecord info;
    int noticeCount = 0;
    if (!DataCenterOpt::instance()->loginUserStatus(info, noticeCount))
        return;
    // Offline the platform's message count is not known, not 0, and the
    // figures are the last login's: marked so, as the header marks them.
    const bool online = DataCenterOpt::instance()->getLoginMode() == LoginModeOnline;
    const QString notices = online ? QString::number(noticeCount) : QStringLiteral("-");
    const auto figure = [online](double value) {
        const QString text = QString::number(value, 'f', 2);
        return online ? text : text + QStringLiteral("(上次)");
    };
    // The points and the money are two figures, each under its own name.
    // The record's texts are page-safe; the page sets them as text.
    callPage(contract.setUserinfoSetting,
             {head, fromRecordTextToQString(user.accountName), fromRecordTextToQString(name), notices,
              figure(info.credits), figure(balance)});
}

void Obj_Menu::showUserinfo()
{
    emit ObjMsg(ObjMessage(OM_ShowUserinfo));
}

void Obj_Menu::showCompanyInfo()
{
    emit ObjMsg(ObjMessage(OM_ShowCompanyInfo));
}

void Obj_Menu::showNrmLinkManSetting()
{
    emit ObjMsg(ObjMessage(OM_ShowNrmLinkManSetting));
}

void Obj_Menu::showCatalogueSetting()
{
    emit ObjMsg(ObjMessage(OM_ShowCatalogueSetting));
}

void Obj_Menu::showRecruitSetting()
{
    emit ObjMsg(ObjMessage(OM_ShowRecruitSetting));
}

void Obj_Menu::showBalance()
{
    emit ObjMsg(ObjMessage(OM_ShowBalance));
}

void Obj_Menu::showRecharge()
{
    emit ObjMsg(ObjMessage(OM_ShowRecharge));
}

void Obj_Menu::showTransactionDetail()
{
    emit ObjMsg(ObjMessage(OM_ShowTransactionDetail));
}

void Obj_Menu::showSystemSetting()
{
    emit ObjMsg(ObjMessage(OM_ShowSystemSetting));
}

void Obj_Menu::showModifyPwd()
{
    emit ObjMsg(ObjMessage(OM_ShowModifyPwd));
}

void Obj_Menu::logout()
{
    emit ObjMsg(ObjMessage(OM_Logout));
}
