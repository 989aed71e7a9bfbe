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
    QString answer; // the service's own words; the page shows the outcome
    const int rc = DataCenterOpt::instance()->webBind(siteNumber(site), pageSafeText(user), pageSafeText(username),
                                                      pageSafeText(password), answer);
    m_results.success = rc == 0;
    if (!m_results.success)
        MsgBox::showTip(QStringLiteral("关联失败!"));
    close();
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
