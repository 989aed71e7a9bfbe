// Stand-in system configuration service: the configuration entries of the
// system_config table, in their sort order.

#include "SystemConfigServiceServer.h"
#include "standin/HandlerSupport.h"

QK_STANDIN_SERVICE(SystemConfigService::SystemConfigServiceSoap11BindingService,
                   SystemConfigService::serviceDescription,
                   "/hr/services/SystemConfigService.SystemConfigServiceHttpSoap11Endpoint/")
// The client switches: read before login, also as the reachability check.
QK_STANDIN_OPEN_BEFORE_LOGIN(SystemConfigService::serviceDescription, "getHrClientSystemConfig")

namespace SystemConfigService {

using namespace qk::standin;

int SystemConfigServiceSoap11BindingService::getHrClientSystemConfig(_ns1__getHrClientSystemConfigResponse& resp)
{
    QSqlQuery q(database());
    if (!runQuery(q, QStringLiteral("SELECT config_name, config_value, config_type, config_desc "
                                    "FROM system_config ORDER BY sort_no, config_name")))
        return soap_receiverfault("Configuration not readable", nullptr);
    std::vector<ns2__SystemConfigVo*> items;
    while (q.next()) {
        auto* c = soap_new_ns2__SystemConfigVo(this);
        c->configName = dupOrNull(this, q.value(0));
        c->configValue = dupOrNull(this, q.value(1));
        c->configType = dupOrNull(this, q.value(2));
        c->configDesc = dupOrNull(this, q.value(3));
        items.push_back(c);
    }
    resp.__sizereturn_ = fillArray(this, items, &resp.return_);
    return SOAP_OK;
}

} // namespace SystemConfigService
