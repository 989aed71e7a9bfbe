#include "calls/SystemConfigCall.h"

#include <QDebug>
#include <QSet>

#include "SystemConfigServiceClient.h"
#include "data/center/ConfigOpt.h"

using namespace SystemConfigService;

bool SystemConfigCall::getHrClientSystemConfig()
{
    // Notice and e-mail kinds are the user's own choice; the server's values
    // for them are not taken.
    const QSet<QString> skipped{
        QStringLiteral("posNotice"),         QStringLiteral("activeEmail"),
        QStringLiteral("commonNotice"),      QStringLiteral("interviewNotice"),
        QStringLiteral("favouritePosition"), QStringLiteral("registerEmail"),
        QStringLiteral("transferResume"),    QStringLiteral("applyPosition"),
        QStringLiteral("recommendPosition"), QStringLiteral("outTransferResume"),
        QStringLiteral("subscribePosition"),
    };
    qk::calls::Binding<SystemConfigServiceSoap11BindingProxy> b(m_context, "SystemConfigService",
                                                                 serviceDescription());
    _ns1__getHrClientSystemConfigResponse resp;
    if (b->getHrClientSystemConfig(nullptr, nullptr, resp) != SOAP_OK)
        return false;
    for (int i = 0; i < resp.__sizereturn_ && resp.return_; ++i) {
        const ns2__SystemConfigVo* entry = resp.return_[i];
        if (!entry)
            continue;
        const QString name = QString::fromUtf8(entry->configName ? entry->configName : "");
        if (skipped.contains(name))
            continue;
        const QString value = QString::fromUtf8(entry->configValue ? entry->configValue : "");
        if (m_context.config)
            m_context.config->setValue(name, value);
        qDebug() << name << ":" << value;
    }
    return true;
}
