// Stand-in system configuration service: the configuration entries of the
// system_config table, in their sort order.

#include <QSqlQuery>
#include <QVariant>
#include <vector>

#include "SystemConfigServiceServer.h"
#include "standin/StandinRegistry.h"

QK_STANDIN_SERVICE(SystemConfigService::SystemConfigServiceSoap11BindingService,
                   SystemConfigService::serviceDescription,
                   "/hr/services/SystemConfigService.SystemConfigServiceHttpSoap11Endpoint/")

namespace SystemConfigService {

int SystemConfigServiceSoap11BindingService::getHrClientSystemConfig(
    _ns1__getHrClientSystemConfigResponse &resp)
{
    QSqlQuery q(qk::standin::database());
    if (!q.exec(QStringLiteral("SELECT config_name, config_value, config_type, config_desc "
                               "FROM system_config ORDER BY sort_no, config_name")))
        return soap_receiverfault("Configuration not readable", nullptr);
    std::vector<ns2__SystemConfigVo *> items;
    auto dup = [this](const QVariant &v) {
        return v.isNull() ? nullptr : soap_strdup(this, v.toString().toUtf8().constData());
    };
    while (q.next()) {
        auto *c = soap_new_ns2__SystemConfigVo(this);
        c->configName = dup(q.value(0));
        c->configValue = dup(q.value(1));
        c->configType = dup(q.value(2));
        c->configDesc = dup(q.value(3));
        items.push_back(c);
    }
    resp.__sizereturn_ = int(items.size());
    resp.return_ = static_cast<ns2__SystemConfigVo **>(soap_malloc(this, sizeof(void *) * (items.size() + 1)));
    for (size_t i = 0; i < items.size(); ++i)
        resp.return_[i] = items[i];
    return SOAP_OK;
}

} // namespace SystemConfigService
