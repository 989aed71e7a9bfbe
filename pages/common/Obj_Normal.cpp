#include "pages/common/Obj_Normal.h"

#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/InputChecks.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "platform/AppDir.h"

#include <QPrinter>
#include <QSettings>
#include <QWebFrame>

namespace {

QString emailAnswerText(int answer)
{
    switch (answer) {
    case Obj_Normal::EmailFound: return QStringLiteral("该邮箱已注册账号，可按上面的步骤找回密码。");
    case Obj_Normal::EmailUnknown: return QStringLiteral("没有使用该邮箱注册的账号，请检查邮箱或注册新账号。");
    case Obj_Normal::EmailMalformed: return QStringLiteral("邮箱输入有误,请重新输入!");
    default: return QStringLiteral("网络不稳定!");
    }
}

} // namespace

void Obj_Normal::setInputs(const ResumeHandover& inputs)
{
    handedOver.resumes += inputs.resumes;
    handedOver.selectMode = inputs.selectMode;
    handedOver.loadOnShow = inputs.loadOnShow;
    handedOver.position = inputs.position;
    handedOver.fromPosition = inputs.fromPosition;
}

void Obj_Normal::findUserByEmail(QString email)
{
    email = email.trimmed();
    if (!isValidEmail(email)) {
        emit emailLookedUp(EmailMalformed, emailAnswerText(EmailMalformed));
        return;
    }
    if (loading())
        return; // one look-up at a time; the page's button waits for the answer
    EmailRun run;
    run.email = email;
    startLoad(
        std::move(run), [](EmailRun& r) { r.answer = DataCenterOpt::instance()->findUserByEmail(r.email); },
        [this](EmailRun& r) { emit emailLookedUp(r.answer, emailAnswerText(r.answer)); });
}

QStringList Obj_Normal::serviceContacts()
{
    static const char* const keys[][2] = {
        {"servicePhone", "客服电话"},
        {"serviceQQ", "客服QQ"},
        {"serviceEmail", "客服邮箱"},
        {"serviceTime", "服务时间"},
    };
    QSettings shipped(platform::appDirPath() + QStringLiteral("/ini/service.ini"), QSettings::IniFormat);
    shipped.setIniCodec("UTF-8");
    ConfigOpt& config = DataCenterOpt::instance()->config();
    QStringList pairs;
    for (const auto& key : keys) {
        const QString name = QLatin1String(key[0]);
        QString value = config.getValue(name).trimmed();
        if (value.isEmpty())
            value = shipped.value(QStringLiteral("service/") + name).toString().trimmed();
        if (!value.isEmpty())
            pairs << QString::fromUtf8(key[1]) << value;
    }
    return pairs;
}

void Obj_Normal::openSiteAccounts()
{
    {
        HtmlWidgetModel accounts(QStringLiteral("webRelated"), nullptr);
        accounts.execPage();
    }
    close();
}

int PagePrintDialog::exec()
{
    if (const auto answer = Seam::take(this)) {
        done(*answer);
        return *answer;
    }
    return QPrintDialog::exec();
}

void Obj_Normal::printPage()
{
    QWebFrame* frame = curFrame();
    if (!frame)
        return;
    QPrinter printer;
    PagePrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return;
    frame->print(&printer);
}
