#include "calls/AccountCall.h"

#include "AccountServiceClient.h"
#include "calls/UserInfoCall.h"
#include "calls/UserRequest.h"
#include "convert/Records.h"
#include "convert/UserConvert.h"
#include "data/center/CallSettings.h"
#include "soap/common/Binding.h"
#include "soap/common/Envelope.h"

#include <QCryptographicHash>
#include <QString>

#include <cstdlib>

using namespace AccountService;
using qk::soapText;

namespace {

constexpr char kEndpointKey[] = "AccountInfo";
using Proxy = AccountServiceImplServiceSoapBindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;
using UserRequest = qk::calls::UserRequest<ns1__userVo, ns1__userInfoVo>;

const char* const kUnstable = "网络不稳定!";
const char* const kWrongAccount = "账号或密码错误!";
const char* const kNotActivated = "账号未激活!";

/// The platform's refusal of a login that came too soon after wrong
/// passwords (each one makes the next check wait longer): a Client fault
/// "Login locked" whose detail is the seconds to wait. Empty otherwise.
std::string lockedMessage(struct soap* soap)
{
    if (qk::soap::faultReason(soap) != "Login locked")
        return std::string();
    const int seconds = std::atoi(qk::soap::faultDetail(soap).c_str());
    if (seconds <= 0)
        return "密码错误次数过多，登录已暂缓，请稍后再试。";
    const std::string wait = seconds < 60 ? std::to_string(seconds) + "秒"
                                          : std::to_string((seconds + 59) / 60) + "分钟";
    return "密码错误次数过多，登录已暂缓，请" + wait + "后再试。";
}

/// The setting that keeps the device mark the platform gave this client
/// for the account (a secret, kept protected with the settings).
QString deviceMarkKey(const std::string& username)
{
    const QByteArray name = QString::fromStdString(username).trimmed().toLower().toUtf8();
    return QStringLiteral("deviceMark_")
           + QString::fromLatin1(QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(24));
}

bool plainToken(const std::string& value)
{
    if (value.empty() || value.size() > 128)
        return false;
    for (const char c : value)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

/// Sends with the next request the device mark of an earlier right login of
/// the account here: a check of its password is then slowed by this
/// client's own wrong passwords only, whoever guesses it elsewhere.
void sendDeviceMark(const qk::calls::CallContext& context, struct soap* soap, const std::string& username)
{
    const std::string mark = context.settings ? context.settings->getValue(deviceMarkKey(username)).toStdString() : "";
    if (plainToken(mark))
        qk::soap::addNextRequestField(soap, std::string("Cookie: ") + qk::soap::kDeviceCookie + "=" + mark);
}

} // namespace

bool AccountCall::loginUser(const std::string& username, const std::string& password, const std::string& userType,
                            const std::string& accountType, const ClientInfoRecord& client, UserRecord& user,
                            std::string& message, int& code)
{
    ClientInfoRecord clientCopy = client;
    ns1__clientVo clientVo;
    convertRecordToClientVo(clientCopy, &clientVo);
    // A new login: the last one's session ends here, whatever this one gives.
    qk::soap::clearSessionProof();
    std::string session, device;
    const QString deviceKey = deviceMarkKey(username);
    {
        Call b(m_context);
        sendDeviceMark(m_context, &*b, username);
        ns1__loginUser req;
        ns1__loginUserResponse resp;
        req.username = soapText(username);
        req.password = soapText(password);
        req.accountType = soapText(accountType);
        req.clientVo = &clientVo;
        req.userType = soapText(userType);
        const bool answered = b.run(&Proxy::loginUser, req, resp);
        device = qk::soap::receivedDeviceCookie(&*b);
        if (m_context.settings && plainToken(device))
            m_context.settings->setValue(deviceKey, QString::fromStdString(device));
        if (!answered) {
            const std::string locked = lockedMessage(&*b);
            message = locked.empty() ? kUnstable : locked;
            code = 2;
            return false;
        }
        const ns1__userVo* answer = resp.return_;
        if (!answer) {
            message = kWrongAccount;
            code = 2;
            return false;
        }
        // The record holds the answer's user from here on, also when refused.
        convertUserVoToRecord(user, answer);
        user.chatToken = answer->token ? answer->token : std::string();
        user.uploadSecret = answer->auth ? answer->auth : std::string();
        if (user.accountType != "2" || user.id.empty()) {
            message = kWrongAccount;
            code = 3;
            return false;
        }
        if (user.activated == "0") {
            message = kNotActivated;
            code = 4;
            return false;
        }
        // The head picture is named after the user id.
        qk::calls::storeAnswerFile(m_context, answer->userInfoVo ? answer->userInfoVo->photo : nullptr, user.userId,
                                   SavedHeadPicture, user.userInfoVo.photo);
        session = qk::soap::receivedSessionCookie(&*b);
    } // the binding and its answer are gone before the report is made

    // The session proves every later request's user name, the report first.
    qk::soap::setSessionProof(session);
    qk::soap::setHeaderUserName(fromRecordText(user.accountName));
    m_userInfo.loginSuccCallback(client.id, user);
    code = 0;
    return true;
}

bool AccountCall::logout(const std::string& username, const std::string& password)
{
    // Without a session of a login there is nothing to end.
    if (!qk::soap::sessionProof())
        return false;
    // The session proves the caller; the password is not sent.
    (void)password;
    // A session the platform lost has nothing to end: no new login for it.
    qk::calls::NoSessionRenewal noRenewal;
    ns1__logout req;
    req.arg0 = soapText(username);
    ns1__logoutResponse resp;
    Call call(m_context);
    // The program may be ending with the platform silent: the logout does
    // not keep it for long (the session then ends at the platform's idle
    // limit).
    qk::soap::finishAtProgramEnd(&*call, 3);
    return call.run(&Proxy::logout, req, resp) && resp.return_;
}

bool AccountCall::registerUser(const UserRecord& user, SoapExceptionRecord& error)
{
    // A private copy: the caller's record keeps its page text.
    UserRequest vo(user);
    ns1__registerUser req;
    req.userVo = &vo.userVo;
    return Call(m_context).present(&Proxy::registerUser, req, [&](const ns1__soapException* e) {
        convertSoapExceptionToRecord(error, e);
    }) && error.errorNumber == "0";
}

bool AccountCall::modifyPassword(const UserRecord& user, const std::string& newPassword)
{
    UserRequest vo(user);
    ns1__modifyPassword req;
    req.userVo = &vo.userVo;
    req.newPassword = soapText(newPassword);
    Call call(m_context);
    sendDeviceMark(m_context, &*call, fromRecordText(user.accountName));
    return call.flag(&Proxy::modifyPassword, req);
}

bool AccountCall::validateUser(const std::string& username, const std::string& password, bool* right)
{
    ns1__validateUser req;
    req.username = soapText(username);
    req.password = soapText(password);
    req.accountType = soapText("2");
    ns1__validateUserResponse resp;
    Call call(m_context);
    sendDeviceMark(m_context, &*call, username);
    if (!call.run(&Proxy::validateUser, req, resp))
        return false;
    *right = resp.return_ != nullptr;
    return true;
}

bool AccountCall::sendActivateEmail(const std::string& accountId, const std::string& accountEmail)
{
    ns1__sendActivateEmail req;
    req.accountId = soapText(accountId);
    req.accountEmail = soapText(accountEmail);
    return Call(m_context).ok(&Proxy::sendActivateEmail, req);
}

bool AccountCall::findUserByEmail(const std::string& email, const std::string& accountType)
{
    ns1__findUserByEmail req;
    req.email = soapText(email);
    req.accountType = soapText(accountType);
    return Call(m_context).flag(&Proxy::findUserByEmail, req);
}

bool AccountCall::findUserByEmail(const std::string& email, const std::string& accountType, bool& found)
{
    ns1__findUserByEmail req;
    req.email = soapText(email);
    req.accountType = soapText(accountType);
    ns1__findUserByEmailResponse resp;
    Call call(m_context);
    if (!call.run(&Proxy::findUserByEmail, req, resp))
        return false;
    found = qk::calls::isTrue(resp.return_);
    return true;
}
