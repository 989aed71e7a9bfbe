#include "calls/AccountCall.h"

#include "AccountServiceClient.h"
#include "calls/UserInfoCall.h"
#include "convert/Records.h"
#include "convert/ResumeFiles.h"
#include "convert/UserConvert.h"
#include "data/center/LocalFileOpt.h"
#include "soap/common/Envelope.h"

using namespace AccountService;

namespace {

using Proxy = AccountServiceImplServiceSoapBindingProxy;

struct Call : qk::calls::Binding<Proxy>
{
    explicit Call(const qk::calls::CallContext& c)
        : qk::calls::Binding<Proxy>(c, "AccountInfo", serviceDescription())
    {
    }
};

char* text(const std::string& s) { return const_cast<char*>(s.c_str()); }

const char* const kUnstable = "网络不稳定!";
const char* const kWrongAccount = "账号或密码错误!";
const char* const kNotActivated = "账号未激活!";

} // namespace

bool AccountCall::loginUser(const std::string& username, const std::string& password,
                            const std::string& userType, const std::string& accountType,
                            const ClientInfoRecord& client, UserRecord& user, std::string& message,
                            int& code)
{
    ClientInfoRecord clientCopy = client;
    ns1__clientVo clientVo;
    convertRecordToClientVo(clientCopy, &clientVo);
    {
        Call b(m_context);
        ns1__loginUser req;
        ns1__loginUserResponse resp;
        req.username = text(username);
        req.password = text(password);
        req.accountType = text(accountType);
        req.clientVo = &clientVo;
        req.userType = text(userType);
        if (b->loginUser(nullptr, nullptr, &req, resp) != SOAP_OK) {
            message = kUnstable;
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
        const xsd__base64Binary* photo = answer->userInfoVo ? answer->userInfoVo->photo : nullptr;
        if (photo && m_context.files) {
            // The file is named after the user id, and only a plain name will do.
            const QString name = fromRecordTextToQString(user.userId);
            if (isPlainFileName(name)) {
                m_context.files->saveFile(reinterpret_cast<const char*>(photo->__ptr), photo->__size, name,
                                          SavedHeadPicture);
                user.userInfoVo.photo = toRecordText(m_context.files->getFilePath(name));
            }
        }
    } // the binding and its answer are gone before the report is made

    m_userInfo.loginSuccCallback(client.id, user);
    code = 0;
    qk::soap::setHeaderUserName(fromRecordText(user.accountName));
    return true;
}

bool AccountCall::registerUser(const UserRecord& user, SoapExceptionRecord& error)
{
    // A private copy: the caller's record keeps its page text.
    UserRecord copy = user;
    ns1__userVo userVo;
    ns1__userInfoVo userInfoVo;
    convertRecordToUserVo(copy, &userVo);
    convertRecordToUserInfoVo(copy.userInfoVo, &userInfoVo);
    userVo.userInfoVo = &userInfoVo;
    Call b(m_context);
    ns1__registerUser req;
    ns1__registerUserResponse resp;
    req.userVo = &userVo;
    if (b->registerUser(nullptr, nullptr, &req, resp) != SOAP_OK || !resp.return_)
        return false;
    convertSoapExceptionToRecord(error, resp.return_);
    return error.errorNumber == "0";
}

bool AccountCall::modifyPassword(const UserRecord& user, const std::string& newPassword)
{
    UserRecord copy = user;
    ns1__userVo userVo;
    ns1__userInfoVo userInfoVo;
    convertRecordToUserVo(copy, &userVo);
    convertRecordToUserInfoVo(copy.userInfoVo, &userInfoVo);
    userVo.userInfoVo = &userInfoVo;
    Call b(m_context);
    ns1__modifyPassword req;
    ns1__modifyPasswordResponse resp;
    req.userVo = &userVo;
    req.newPassword = text(newPassword);
    return b->modifyPassword(nullptr, nullptr, &req, resp) == SOAP_OK && resp.return_;
}

bool AccountCall::sendActivateEmail(const std::string& accountId, const std::string& accountEmail)
{
    Call b(m_context);
    ns1__sendActivateEmail req;
    ns1__sendActivateEmailResponse resp;
    req.accountId = text(accountId);
    req.accountEmail = text(accountEmail);
    return b->sendActivateEmail(nullptr, nullptr, &req, resp) == SOAP_OK;
}

bool AccountCall::findUserByEmail(const std::string& email, const std::string& accountType)
{
    Call b(m_context);
    ns1__findUserByEmail req;
    ns1__findUserByEmailResponse resp;
    req.email = text(email);
    req.accountType = text(accountType);
    return b->findUserByEmail(nullptr, nullptr, &req, resp) == SOAP_OK && resp.return_;
}
