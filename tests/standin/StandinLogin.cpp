#include "StandinLogin.h"

#include "AccountServiceClient.h"
#include "soap/common/Binding.h"
#include "soap/common/Envelope.h"

namespace qk::test {

std::string seededPassword(const std::string& account)
{
    if (account == "hr_demo" || account == "hr_rival")
        return "demo1234";
    if (account == "hr_chen")
        return "chen1234";
    if (account == "hr_zhou")
        return "zhou1234";
    if (account == "hr_sub")
        return "sub12345";
    if (account == "13700000021")
        return "lin12345";
    if (account == "13900000001")
        return "wei12345";
    return std::string();
}

std::string serverOf(const std::string& url)
{
    const std::size_t scheme = url.find("://");
    const std::size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
}

namespace {

// One login: the answer and the session it set; nothing when refused.
LoginAnswer login(const std::string& url, const std::string& account, const std::string& password, std::string* why)
{
    const std::string endpoint = serverOf(url) + "/common/services/AccountService";
    AccountService::AccountServiceImplServiceSoapBindingProxy proxy;
    qk::soap::prepareProxy(proxy, AccountService::serviceDescription(), endpoint.c_str());
    AccountService::ns1__loginUser req;
    AccountService::ns1__loginUserResponse resp;
    std::string name = account;
    std::string pass = password.empty() ? seededPassword(account) : password;
    req.username = &name[0];
    req.password = &pass[0];
    LoginAnswer out;
    if (proxy.loginUser(&req, resp) != SOAP_OK) {
        if (why)
            *why = "login of " + account + " failed: " + qk::soap::errorText(&proxy);
        return out;
    }
    const std::string session = qk::soap::receivedSessionCookie(&proxy);
    if ((!resp.return_ || session.empty()) && why)
        *why = "login of " + account + " was refused";
    if (resp.return_) {
        const auto text = [](const char* t) { return t ? std::string(t) : std::string(); };
        out.answered = true;
        out.accountId = text(resp.return_->id);
        out.accountType = text(resp.return_->accountType);
        out.chatCredential = text(resp.return_->token);
        out.uploadSecret = text(resp.return_->auth);
        out.hrId = text(resp.return_->userId);
        out.session = session;
    }
    return out;
}

} // namespace

LoginAnswer loginAnswer(const std::string& url, const std::string& account, const std::string& password)
{
    // The login request itself goes without the current session.
    const auto session = qk::soap::sessionProof();
    qk::soap::clearSessionProof();
    LoginAnswer out = login(url, account, password, nullptr);
    if (session)
        qk::soap::setSessionProof(*session);
    return out;
}

bool loginAs(const std::string& url, const std::string& account, std::string* why, const std::string& password)
{
    const std::string session = login(url, account, password, why).session;
    if (session.empty())
        return false;
    qk::soap::setSessionProof(session);
    qk::soap::setHeaderUserName(account);
    return true;
}

bool logoutOf(const std::string& url, const std::string& account, const std::string& session)
{
    const auto kept = qk::soap::sessionProof();
    qk::soap::setSessionProof(session);
    const std::string endpoint = serverOf(url) + "/common/services/AccountService";
    AccountService::AccountServiceImplServiceSoapBindingProxy proxy;
    qk::soap::prepareProxy(proxy, AccountService::serviceDescription(), endpoint.c_str());
    AccountService::ns1__logout req;
    AccountService::ns1__logoutResponse resp;
    std::string name = account;
    req.arg0 = &name[0];
    const bool ended = proxy.logout(&req, resp) == SOAP_OK && resp.return_;
    if (kept)
        qk::soap::setSessionProof(*kept);
    else
        qk::soap::clearSessionProof();
    return ended;
}

std::string sessionOf(const std::string& url, const std::string& account)
{
    return loginAnswer(url, account).session;
}

} // namespace qk::test
