#include "pages/sharing/Obj_WebBindUnBind.h"

#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "convert/RecordText.h"
#include "pages/common/Unanswered.h"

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
    struct Bind
    {
        int site = 0;
        QString user, username, password; // page-safe, as the call takes them
        QString answer;                   // the service's own words
        int result = -1;
    };
    startAction(
        Bind{number, pageSafeText(user), pageSafeText(username), pageSafeText(password), QString(), -1},
        [](Bind& b) {
            b.result = DataCenterOpt::instance()->webBind(b.site, b.user, b.username, b.password, b.answer);
        },
        [this](Bind& b, const QString&) {
            m_results.success = b.result == 0;
            m_results.unanswered = b.result == ResultUnanswered;
            if (m_results.success) {
                close();
                return;
            }
            if (m_results.unanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("关联"), QStringLiteral("请稍后查看关联状态"),
                                                    QStringLiteral("关联一次")));
                close();
                return;
            }
            // Refused: why, and the form keeps what was typed (but the
            // password) for another try.
            QString reason = b.result == -1 ? QStringLiteral("请确认已登录平台并连接网络")
                                            : plainText(b.answer).simplified();
            if (reason.isEmpty())
                reason = QStringLiteral("平台没有回答,请稍后重试");
            MsgBox::showTip(QStringLiteral("关联失败,%1!").arg(reason));
        });
}

void Obj_WebBindUnBind::unBind()
{
    struct UnBind
    {
        int site = 0;
        int result = -1;
    };
    startAction(
        UnBind{siteNumber(m_site), -1},
        [](UnBind& u) {
            QString answer;
            u.result = DataCenterOpt::instance()->webUnBind(u.site, answer);
        },
        [this](UnBind& u, const QString&) {
            m_results.success = u.result == 0;
            m_results.unanswered = u.result == ResultUnanswered;
            if (m_results.success)
                MsgBox::showSuccess(QStringLiteral("解除关联成功!"));
            else if (m_results.unanswered)
                MsgBox::showTip(unansweredWriteText(QStringLiteral("解除关联"), QStringLiteral("请稍后查看关联状态"),
                                                    QStringLiteral("解除一次")));
            else
                MsgBox::showTip(QStringLiteral("解除关联失败!"));
            close();
        });
}
