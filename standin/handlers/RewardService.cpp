// Stand-in rebate service: the HR user's rebate way (sql/93_reward.sql).
// A user without a stored way answers without one; the client then uses
// "1". Only the codes of rebate_way_code may be chosen.

#include "RewardServiceServer.h"
#include "standin/HandlerSupport.h"

QK_STANDIN_SERVICE(RewardService::RewardServiceSoap11BindingService, RewardService::serviceDescription,
                   "/services/RewardService.RewardServiceHttpSoap11Endpoint/")
QK_STANDIN_SERVICE(RewardService::RewardServiceSoap11BindingService, RewardService::serviceDescription,
                   "/services/RewardService")

namespace RewardService {

using namespace qk::standin;
using Service = RewardServiceSoap11BindingService;

int Service::getRebateWay(_ns1__getRebateWay* req, _ns1__getRebateWayResponse& resp)
{
    const QString hrId = toQString(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return soap_senderfault("Not your data", nullptr);
    resp.return_ = dupOrNull(this,
                             scalar(QStringLiteral("SELECT rebate_way FROM rebate_way WHERE hr_user_id = ?"), {hrId}));
    return SOAP_OK;
}

// True when the way changed to a known code for a live HR user.
int Service::updateRebateWay(_ns1__updateRebateWay* req, _ns1__updateRebateWayResponse& resp)
{
    const QString hrId = toQString(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return soap_senderfault("Not your data", nullptr);
    const QString way = toQString(req ? req->rebateWay : nullptr);
    bool done = false;
    if (isLiveHr(hrId) && exists(QStringLiteral("SELECT 1 FROM rebate_way_code WHERE code = ?"), {way}))
        done = changed(QStringLiteral("INSERT INTO rebate_way (hr_user_id, rebate_way, modify_time) VALUES (?, ?, ?) "
                                      "ON CONFLICT (hr_user_id) DO UPDATE SET rebate_way = excluded.rebate_way, "
                                      "modify_time = excluded.modify_time"),
                       {hrId, way, now()})
               == 1;
    resp.return_ = value(this, done);
    return SOAP_OK;
}

} // namespace RewardService
