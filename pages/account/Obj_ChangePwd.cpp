#include "pages/account/Obj_ChangePwd.h"

#include "app/framework/InputChecks.h"
#include "app/widgets/MsgBox.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Unanswered.h"

const Obj_ChangePwd::Contract Obj_ChangePwd::contract;

Obj_ChangePwd::Obj_ChangePwd() : Obj_Base(contract, nullptr) {}

void Obj_ChangePwd::confirm(QString p1, QString p2, QString p3)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    const LoginUserRecord* login = dc->loginUserRecord();
    if (!login)
        return;
    // The password typed at login, replaced by each successful change.
    if (p1 != qk::toQString(login->user.password)) {
        MsgBox::showTip(QStringLiteral("请输入正确的原有密码!"));
        return;
    }
    QString error;
    if (!checkPassword(p2, error)) {
        MsgBox::showTip(error);
        return;
    }
    if (p2 != p3) {
        MsgBox::showTip(QStringLiteral("两次密码输入不一致!"));
        return;
    }
    struct Change
    {
        QString password; // in
        int result = -1;  // out
    };
    startAction(
        Change{p2, -1}, [](Change& c) { c.result = DataCenterOpt::instance()->modifyPassword(c.password); },
        [this](Change& c, const QString&) {
            // The platform may have the new password: never said to have failed.
            if (c.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("修改"), QStringLiteral("下次登录时请先试新密码"),
                                                    QStringLiteral("修改一次")));
                return;
            }
            if (c.result != 0) {
                MsgBox::showTip(QStringLiteral("密码修改失败!"));
                return;
            }
            close();
            MsgBox::showSuccess(QStringLiteral("密码修改成功!"));
        });
}
