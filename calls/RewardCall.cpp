#include "calls/RewardCall.h"

#include "RewardServiceClient.h"

using namespace RewardService;
using qk::soapText;

namespace {

constexpr char kEndpointKey[] = "RewardService";
using Proxy = RewardServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

} // namespace

bool RewardCall::updateRebateWay(const std::string& hrId, const std::string& rebateWay)
{
    _ns1__updateRebateWay req;
    req.hrId = soapText(hrId);
    req.rebateWay = soapText(rebateWay);
    return Call(m_context).flag(&Proxy::updateRebateWay, req);
}

std::string RewardCall::getRebateWay(const std::string& hrId)
{
    std::string way = "1";
    readRebateWay(hrId, way);
    return way;
}

bool RewardCall::readRebateWay(const std::string& hrId, std::string& way)
{
    _ns1__getRebateWay req;
    req.hrId = soapText(hrId);
    return Call(m_context).read(&Proxy::getRebateWay, req, [&](const _ns1__getRebateWayResponse& answer) {
        way = answer.return_ ? qk::calls::receivedText(answer.return_) : std::string("1");
    });
}
