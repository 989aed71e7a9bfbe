#include "calls/SystemConfigCall.h"

#include <QDebug>

#include "SystemConfigServiceClient.h"
#include "data/center/CallSettings.h"
#include "soap/sysconfig/ConfigKeys.h"

using namespace SystemConfigService;

namespace {

constexpr char kEndpointKey[] = "SystemConfigService";
using Proxy = SystemConfigServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

} // namespace

bool SystemConfigCall::getHrClientSystemConfig()
{
    Call b(m_context);
    _ns1__getHrClientSystemConfigResponse resp;
    if (!b.run(&Proxy::getHrClientSystemConfig, resp))
        return false;
    for (const ns2__SystemConfigVo* entry : qk::calls::entries(resp.__sizereturn_, resp.return_)) {
        // The answer is outside input: only the names on the allow-list
        // become settings (never endpoints, credentials, update paths or the
        // remembered login); the notice and e-mail switches are not on it.
        if (!qk::sysconfig::maySetSetting(entry->configName))
            continue;
        const QString name = qk::toQString(entry->configName);
        const QString value = qk::toQString(entry->configValue ? entry->configValue : "");
        if (m_context.settings)
            m_context.settings->setValue(name, value);
        qDebug() << name << ":" << value;
    }
    return true;
}
