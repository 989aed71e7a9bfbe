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
    _ns1__getRebateWay req;
    req.hrId = soapText(hrId);
    std::string way = "1";
    Call(m_context).present(&Proxy::getRebateWay, req,
                            [&](const char* answer) { way = qk::calls::receivedText(answer); });
    return way;
}
