#include "calls/SystemConfigCall.h"

#include <QDebug>

#include "SystemConfigServiceClient.h"
#include "data/center/ConfigOpt.h"
#include "soap/sysconfig/ConfigKeys.h"

using namespace SystemConfigService;

bool SystemConfigCall::getHrClientSystemConfig()
{
    qk::calls::Binding<SystemConfigServiceSoap11BindingProxy> b(m_context, "SystemConfigService",
                                                                 serviceDescription());
    _ns1__getHrClientSystemConfigResponse resp;
    if (b->getHrClientSystemConfig(nullptr, nullptr, resp) != SOAP_OK)
        return false;
    for (int i = 0; i < resp.__sizereturn_ && resp.return_; ++i) {
        const ns2__SystemConfigVo* entry = resp.return_[i];
        if (!entry)
            continue;
        // The answer is outside input: only the names on the allow-list
        // become settings (never endpoints, credentials, update paths or the
        // remembered login); the notice and e-mail switches are not on it.
        if (!qk::sysconfig::maySetSetting(entry->configName))
            continue;
        const QString name = QString::fromUtf8(entry->configName);
        const QString value = QString::fromUtf8(entry->configValue ? entry->configValue : "");
        if (m_context.config)
            m_context.config->setValue(name, value);
        qDebug() << name << ":" << value;
    }
    return true;
}
