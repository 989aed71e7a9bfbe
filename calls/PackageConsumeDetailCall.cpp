#include "calls/PackageConsumeDetailCall.h"

#include "PackageConsumeDetailServiceClient.h"

using namespace PackageConsumeDetailService;
using qk::soapText;

namespace {

constexpr char kEndpointKey[] = "PackageConsumeDetailService";
using Proxy = PackageConsumeDetailServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

// Whether the account has a package: the answer flag of an hrId request.
template <class Request, class Response>
bool hasPackage(const qk::calls::CallContext& context, int (Proxy::*op)(const char*, const char*, Request*, Response&),
                const std::string& hrId)
{
    Request req;
    req.hrId = soapText(hrId);
    return Call(context).flag(op, req);
}

} // namespace

bool PackageConsumeDetailCall::isExportExcelService(const std::string& hrId)
{
    return hasPackage(m_context, &Proxy::isExportExcelService, hrId);
}

bool PackageConsumeDetailCall::isVipResumeService(const std::string& hrId)
{
    return hasPackage(m_context, &Proxy::isVipResumeService, hrId);
}

bool PackageConsumeDetailCall::isEvaluation(const std::string& hrId)
{
    return hasPackage(m_context, &Proxy::isEvaluation, hrId);
}

bool PackageConsumeDetailCall::getPackageConsumeToResume()
{
    _ns1__getPackageConsumeToResume req;
    return Call(m_context).ok(&Proxy::getPackageConsumeToResume, req);
}
