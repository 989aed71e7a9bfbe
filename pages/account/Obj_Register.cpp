#include "pages/account/Obj_Register.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/InputChecks.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "convert/RecordText.h"
#include "pages/common/Obj_Normal.h"

#include <QRandomGenerator>

const Obj_Register::Contract Obj_Register::contract;

Obj_Register::Obj_Register() : Obj_Base(contract, nullptr) {}

void Obj_Register::showService()
{
    PageDialogEx<Obj_Normal> dialog("personService");
    dialog.execPage();
}

void Obj_Register::getValidateNum()
{
    m_validateNum = int(QRandomGenerator::global()->bounded(1000, 10000));
    callPage(contract.setValidateNum, {QString::number(m_validateNum)});
}

QString Obj_Register::userRegister(QString param1, QString param2, QString param3, QString param4, QString param5,
                                   QString param6, QString param7, bool param8)
{
    // Every refused form gets a new verification number before its message.
    auto refuse = [this](const QString& message) {
        getValidateNum();
        MsgBox::showTip(message);
        return QString();
    };
    QString error;
    if (!checkUserName(param1, error) || !checkRealName(param2, error) || !checkPassword(param4, error))
        return refuse(error);
    if (param4 != param5)
        return refuse(QStringLiteral("两次密码输入不一致!"));
    if (!isValidEmail(param6))
        return refuse(QStringLiteral("电子邮箱输入有误!"));
    bool isNumber = false;
    const int code = param7.toInt(&isNumber, 10);
    if ((isNumber ? code : 0) != m_validateNum)
        return refuse(QStringLiteral("验证码输入有误!"));
    if (!param8) {
        getValidateNum();
        MsgBox::askYesNo(QStringLiteral("您不同意个人会员服务协议吗?"));
        return QString();
    }
    struct Registration
    {
        QString userName, realName, password, email, referrer; // in
        QString message;                                       // out: the server's text
        int result = -1;                                       // out
    };
    startAction(
        // The texts as record text, as the request takes them.
        Registration{param1, pageSafeText(param2), param5, pageSafeText(param6), pageSafeText(param3), QString(), -1},
        [](Registration& r) {
            r.result = DataCenterOpt::instance()->registerUser(r.userName, r.realName, r.password, r.email, r.referrer,
                                                               r.message);
        },
        [this, password = param4](Registration& r, const QString& error) {
            // Maybe registered: said so (the data center's words), and the
            // form stays for a login to try it.
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(error);
                getValidateNum();
                return;
            }
            if (r.result != 0) {
                MsgBox::showError(error);
                getValidateNum();
                return;
            }
            m_userName = r.userName;
            m_password = password;
            DataCenterOpt* dc = DataCenterOpt::instance();
            callPage(contract.setClientKey,
                     {dc->getConfigValue(QStringLiteral("clientKey")), dc->getConfigValue(QStringLiteral("clientId")),
                      dc->getConfigValue(QStringLiteral("clientSecret"))});
            callPage(contract.registered, {r.message});
        });
    // The answer comes with "registered" once the platform has given it.
    return QString();
}

void Obj_Register::registerRst(QString p1)
{
    AppContext::instance().log(m_userName + QStringLiteral(" zq register ") + p1);
    MsgBox::showSuccess(tr("      注册成功!\n请前往注册邮箱激活此账号."));
    emit ObjMsg(ObjMessage(RegisteredAccount{m_userName, m_password}));
    close();
}
