#include "calls/VdManagerCall.h"

#include "VdManagerServiceClient.h"
#include "convert/VdManagerServiceConvert.h"

using namespace VdManagerService;
using qk::soapText;

namespace {

constexpr char kEndpointKey[] = "VdManager";
using Proxy = VdManagerSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

} // namespace

bool VdManagerCall::getModelListByCompanyId(const std::string& companyId, QVector<AbilityModelRecord>& models)
{
    _ns2__getModelListByCompanyId req;
    req.companyId = soapText(companyId);
    return Call(m_context).read(&Proxy::getModelListByCompanyId, req,
                                [&](const _ns2__getModelListByCompanyIdResponse& answer) {
                                    qk::calls::appendRecords(models, answer.__sizemodelInfoList, answer.modelInfoList,
                                                             convertAbilityModelVoToRecord<ns3__AbilityModelVo>);
                                });
}
