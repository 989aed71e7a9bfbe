#include "calls/WorkBenchCall.h"

#include "WorkBenchServiceClient.h"

using namespace WorkBenchService;

namespace {

constexpr char kEndpointKey[] = "WorkBenchService";
using Proxy = WorkBenchServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

} // namespace

bool WorkBenchCall::findShareTalentPool()
{
    _ns1__findShareTalentPool req;
    return Call(m_context).ok(&Proxy::findShareTalentPool, req);
}

bool WorkBenchCall::shareTalentPool()
{
    _ns1__shareTalentPool req;
    return Call(m_context).ok(&Proxy::shareTalentPool, req);
}
