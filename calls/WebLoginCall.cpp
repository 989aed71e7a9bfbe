#include "calls/WebLoginCall.h"

#include "WebLoginServiceClient.h"
#include "convert/Records.h"
#include "data/SharedHelpers.h"

using namespace WebLoginService;
using qk::soapText;

namespace {

constexpr char kEndpointKey[] = "WebLoginService";
using Proxy = WebLoginServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

} // namespace

// The user id and the site are not sent: the address names the picture.
bool WebLoginCall::getRelatedWebCheckCode(const std::string&, int, const std::string& url, std::string& path)
{
    _ns1__getRelatedWebCheckCode req;
    req.url = soapText(url);
    bool received = false;
    const bool ok = Call(m_context).read(
        &Proxy::getRelatedWebCheckCode, req, [&](const _ns1__getRelatedWebCheckCodeResponse& r) {
            received = r.return_ && r.return_->__size > 0;
            if (!received)
                return;
            // Every picture gets a file of its own.
            qk::calls::storeAnswerFile(m_context, r.return_->__ptr, r.return_->__size, createUuidString().toStdString(),
                                       SavedTempFile, path);
        });
    return ok && received;
}

bool WebLoginCall::login(const std::string& hrId, int type, const std::string& macAdd, const std::string& checkCode,
                         std::string& message, int& code, QVector<CookieRecord>& cookies)
{
    cookies.clear();
    const qk::calls::RequestText typedCode(checkCode);
    _ns1__login req;
    req.hrId = soapText(hrId);
    req.type = &type;
    req.macAdd = soapText(macAdd);
    req.checkcode = typedCode.get();
    bool accepted = false;
    const bool answered = Call(m_context).present(&Proxy::login, req, [&](const ns2__WebLoginResultVo* result) {
        accepted = result->returnCode && *result->returnCode == kLoggedIn;
        if (accepted) {
            qk::calls::appendRecords(cookies, result->__sizecookies, result->cookies,
                                     [](CookieRecord& c, const ns2__CookieVo* vo) {
                                         c.name = toRecordText(vo->name);
                                         c.value = toRecordPathText(vo->value);
                                         c.type = toRecordInt(vo->type);
                                     });
            return;
        }
        if (result->returnCode)
            code = *result->returnCode;
        message = toRecordText(result->returnMsg);
    });
    return answered && accepted;
}
