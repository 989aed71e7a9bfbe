#include "pages/sharing/Obj_WebBindUnBind.h"

#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "convert/RecordText.h"

const Obj_WebBindUnBind::Contract Obj_WebBindUnBind::contract;

Obj_WebBindUnBind::Obj_WebBindUnBind() : Obj_Base(contract, nullptr) {}

int Obj_WebBindUnBind::siteNumber(const QString& site)
{
    if (site == QLatin1String("cjol"))
        return 1;
    if (site == QLatin1String("zhaopin"))
        return 2;
    if (site == QLatin1String("51job"))
        return 3;
    return 0;
}

void Obj_WebBindUnBind::pageLoaded()
{
    callPage(contract.setAttr, {m_site});
}

void Obj_WebBindUnBind::bind(QString site, QString user, QString username, QString password)
{
    // What is missing is said before the platform is asked; the form stays.
    const int number = siteNumber(site);
    if (number != 2 && user.trimmed().isEmpty()) {
        MsgBox::showTip(QStringLiteral("请输入会员名!"));
        return;
    }
    if (username.trimmed().isEmpty()) {
        MsgBox::showTip(QStringLiteral("请输入用户名!"));
        return;
    }
    if (password.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请输入密码!"));
        return;
    }
    QString answer; // the service's own words
    const int rc = DataCenterOpt::instance()->webBind(number, pageSafeText(user), pageSafeText(username),
                                                      pageSafeText(password), answer);
    m_results.success = rc == 0;
    if (m_results.success) {
        close();
        return;
    }
    // Refused: why, and the form keeps what was typed (but the password)
    // for another try.
    QString reason = rc == -1 ? QStringLiteral("请确认已登录平台并连接网络") : plainText(answer).simplified();
    if (reason.isEmpty())
        reason = QStringLiteral("平台没有回答,请稍后重试");
    MsgBox::showTip(QStringLiteral("关联失败,%1!").arg(reason));
}

void Obj_WebBindUnBind::unBind()
{
    QString answer;
    m_results.success = DataCenterOpt::instance()->webUnBind(siteNumber(m_site), answer) == 0;
    if (m_results.success)
        MsgBox::showSuccess(QStringLiteral("解除关联成功!"));
    else
        MsgBox::showTip(QStringLiteral("解除关联失败!"));
    close();
}
