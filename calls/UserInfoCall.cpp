#include "calls/UserInfoCall.h"

#include "UserInfoServiceClient.h"
#include "convert/CompanyConvert.h"
#include "convert/NoticeConvert.h"
#include "convert/Records.h"
#include "convert/UserConvert.h"
#include "convert/UserInfoResumeConvert.h"
#include "data/center/LocalFileOpt.h"

using namespace UserInfoService;
using qk::calls::Binding;

namespace {

const char* const kKey = "UserInfoService";
using Proxy = UserInfoServiceSoap11BindingProxy;

struct Call : Binding<Proxy>
{
    explicit Call(const qk::calls::CallContext& c) : Binding<Proxy>(c, kKey, serviceDescription()) {}
};

char* text(const std::string& s) { return const_cast<char*>(s.c_str()); }

// The user's value object of a request, built from a private copy of the
// caller's record; the copy lives as long as this object.
struct UserRequest
{
    explicit UserRequest(const UserRecord& user) : copy(user)
    {
        convertRecordToUserVo(copy, &userVo);
        convertRecordToUserInfoVo(copy.userInfoVo, &userInfoVo);
        userVo.userInfoVo = &userInfoVo;
    }
    UserRecord copy;
    ns4__UserVo userVo;
    ns4__UserInfoVo userInfoVo;
};

bool answerFlag(int status, const bool* flag) { return status == SOAP_OK && flag && *flag; }

} // namespace

const char* const UserInfoCall::kDefaultQkCompanyId = "8A3F5C2E9B1D4F6A0C7E2B5D8F1A3C6E";

// --- the user, the company and the login report ---------------------------

bool UserInfoCall::getNewestTakeOfficeRecord(const std::string& hrId, std::string& companyId)
{
    Call b(m_context);
    _ns1__getNewestTakeOfficeRecord req;
    _ns1__getNewestTakeOfficeRecordResponse resp;
    req.hrId = text(hrId);
    if (b->getNewestTakeOfficeRecord(nullptr, nullptr, &req, resp) != SOAP_OK || !resp.return_)
        return false;
    companyId = resp.return_;
    return true;
}

std::string UserInfoCall::getQkCompanyId(const std::string& companyId)
{
    std::string result = kDefaultQkCompanyId;
    Call b(m_context);
    _ns1__getQkCompanyId req;
    _ns1__getQkCompanyIdResponse resp;
    req.companyId = text(companyId);
    if (b->getQkCompanyId(nullptr, nullptr, &req, resp) == SOAP_OK && resp.return_)
        result = resp.return_;
    return result;
}

std::string UserInfoCall::findUserGroupAdminId(const std::string& hrId)
{
    Call b(m_context);
    _ns1__findUserGroupAdminId req;
    _ns1__findUserGroupAdminIdResponse resp;
    req.hrId = text(hrId);
    if (b->findUserGroupAdminId(nullptr, nullptr, &req, resp) == SOAP_OK && resp.return_)
        return resp.return_;
    return std::string();
}

bool UserInfoCall::getAutoImportResumeFlag(const std::string& hrId)
{
    Call b(m_context);
    _ns1__getAutoImportResumeFlag req;
    _ns1__getAutoImportResumeFlagResponse resp;
    req.hrId = text(hrId);
    const int status = b->getAutoImportResumeFlag(nullptr, nullptr, &req, resp);
    return answerFlag(status, resp.return_);
}

bool UserInfoCall::findCanSearch()
{
    Call b(m_context);
    _ns1__findCanSearch req;
    _ns1__findCanSearchResponse resp;
    return b->findCanSearch(nullptr, nullptr, &req, resp) == SOAP_OK;
}

bool UserInfoCall::loginSuccCallback(const std::string& clientId, const UserRecord& user)
{
    UserRequest vo(user);
    Call b(m_context);
    _ns1__loginSuccCallback req;
    _ns1__loginSuccCallbackResponse resp;
    req.userVo = &vo.userVo;
    req.ClientId = text(clientId);
    const int status = b->loginSuccCallback(nullptr, nullptr, &req, resp);
    return answerFlag(status, resp.return_);
}

bool UserInfoCall::saveUser(const UserRecord& user, SoapExceptionRecord& error)
{
    UserRequest vo(user);
    // The head picture: absent without a path, empty when the file cannot be read.
    std::unique_ptr<char[]> bytes;
    xsd__base64Binary photo;
    const QString path = fromRecordTextToQString(user.userInfoVo.photo);
    if (!path.isEmpty() && m_context.files) {
        char* buffer = nullptr;
        int size = 0;
        if (m_context.files->readFile(path, buffer, size) && buffer) {
            bytes.reset(buffer);
            photo.__ptr = reinterpret_cast<unsigned char*>(buffer);
            photo.__size = size;
        }
    }
    Call b(m_context);
    _ns1__saveUser req;
    _ns1__saveUserResponse resp;
    req.userVo = &vo.userVo;
    req.photo = path.isEmpty() ? nullptr : &photo;
    if (b->saveUser(nullptr, nullptr, &req, resp) != SOAP_OK || !resp.return_)
        return false;
    convertSoapExceptionToRecord(error, resp.return_);
    return error.errorNumber == "0";
}

bool UserInfoCall::getLastOfficeCompany(const std::string& hrId, CompanyRecord& company)
{
    Call b(m_context);
    _ns1__getLastOfficeCompany req;
    _ns1__getLastOfficeCompanyResponse resp;
    req.hrId = text(hrId);
    if (b->getLastOfficeCompany(nullptr, nullptr, &req, resp) != SOAP_OK || !resp.return_)
        return false;
    convertCompanyVoToRecord(company, resp.return_);
    return true;
}

bool UserInfoCall::saveLastCompany(const std::string& hrId, CompanyRecord& company)
{
    CompanyRecord copy = company;
    ns8__CompanyVo companyVo;
    convertRecordToCompanyVo(copy, &companyVo);
    qk::calls::RequestList<ns4__LabelVo> labels;
    for (LabelRecord& label : copy.companyWelfares)
        convertRecordToLabelVo(label, labels.add());
    companyVo.__sizecompanyWelfares = labels.size();
    companyVo.companyWelfares = labels.data();

    Call b(m_context);
    _ns1__saveLastCompany req;
    _ns1__saveLastCompanyResponse resp;
    req.hrId = text(hrId);
    req.companyVo = &companyVo;
    if (b->saveLastCompany(nullptr, nullptr, &req, resp) != SOAP_OK || !resp.return_)
        return false;
    company.id = resp.return_;
    return true;
}

bool UserInfoCall::getCompanyLabelVo(const std::string& companyId, std::vector<LabelRecord>& labels)
{
    Call b(m_context);
    _ns1__getCompanyLabelVo req;
    _ns1__getCompanyLabelVoResponse resp;
    req.companyId = text(companyId);
    if (b->getCompanyLabelVo(nullptr, nullptr, &req, resp) != SOAP_OK)
        return false;
    for (int i = 0; i < resp.__sizereturn_ && resp.return_; ++i) {
        if (!resp.return_[i])
            continue;
        LabelRecord label;
        convertLabelVoToRecord(label, resp.return_[i]);
        labels.push_back(label);
    }
    return true;
}

// --- credits, balance and payments ----------------------------------------

bool UserInfoCall::getUserCredits(const std::string& hrId, double& credits)
{
    Call b(m_context);
    _ns1__getUserCredits req;
    _ns1__getUserCreditsResponse resp;
    req.hrId = text(hrId);
    if (b->getUserCredits(nullptr, nullptr, &req, resp) != SOAP_OK)
        return false;
    if (resp.return_)
        credits = *resp.return_;
    return true;
}

bool UserInfoCall::purchaseCredits(const std::string& username, int credits)
{
    Call b(m_context);
    _ns1__purchaseCredits req;
    _ns1__purchaseCreditsResponse resp;
    req.username = text(username);
    req.credits = &credits;
    const int status = b->purchaseCredits(nullptr, nullptr, &req, resp);
    return answerFlag(status, resp.return_);
}

int UserInfoCall::getPurchaseResumeCount(const std::string& hrId)
{
    Call b(m_context);
    _ns1__getPurchaseResumeCount req;
    _ns1__getPurchaseResumeCountResponse resp;
    req.hrId = text(hrId);
    if (b->getPurchaseResumeCount(nullptr, nullptr, &req, resp) != SOAP_OK || !resp.return_)
        return 0;
    return *resp.return_;
}

bool UserInfoCall::findTransactionDetails(const std::string& hrId, const std::string& startDate,
                                          const std::string& endDate, SearcherQueryParam& page,
                                          QVector<TransactionDetailRecord>& details)
{
    bool result = false;
    {
        SearcherQueryParam copy = page;
        ns11__HrPageVo pageVo;
        qk::calls::pointPageAt(pageVo, copy);
        std::string transationType;
        Call b(m_context);
        _ns1__findTransactionDetails req;
        _ns1__findTransactionDetailsResponse resp;
        req.pageVo = &pageVo;
        req.startDate = text(startDate);
        req.endDate = text(endDate);
        req.transationType = text(transationType);
        req.hrId = text(hrId);
        if (b->findTransactionDetails(nullptr, nullptr, &req, resp) == SOAP_OK && resp.return_) {
            qk::calls::copyPageBack(*resp.return_, page);
            const ns11__HrPageVo& answer = *resp.return_;
            for (int i = 0; i < answer.__sizetransactionDetailVos && answer.transactionDetailVos; ++i) {
                if (!answer.transactionDetailVos[i])
                    continue;
                TransactionDetailRecord detail;
                convertTransactionDetailVoToRecord(detail, answer.transactionDetailVos[i]);
                details.append(detail);
            }
            result = true;
        }
    }
    qk::calls::applyEmptyPageRule(page);
    return result;
}

bool UserInfoCall::getBalance(const std::string& username, double& balance)
{
    Call b(m_context);
    _ns1__getBalance req;
    _ns1__getBalanceResponse resp;
    req.username = text(username);
    if (b->getBalance(nullptr, nullptr, &req, resp) != SOAP_OK)
        return false;
    balance = resp.return_ ? *resp.return_ : 0.0;
    return true;
}

// Operations the client keeps but never calls: every request field absent,
// the answer ignored.
#define QK_UNUSED_CALL(op)                                                                    \
    bool UserInfoCall::op()                                                                   \
    {                                                                                         \
        Call b(m_context);                                                                    \
        _ns1__##op req;                                                                       \
        _ns1__##op##Response resp;                                                            \
        return b->op(nullptr, nullptr, &req, resp) == SOAP_OK;                                \
    }
QK_UNUSED_CALL(getUserBalanceCash)
QK_UNUSED_CALL(checkCredits)
QK_UNUSED_CALL(applyPay)
QK_UNUSED_CALL(auditApplyPay)
QK_UNUSED_CALL(findPendingApplyPay)
QK_UNUSED_CALL(findApplyPayDetail)
QK_UNUSED_CALL(findApprovaledApplyPayRecord)
QK_UNUSED_CALL(getGroupMemberArray)
#undef QK_UNUSED_CALL

bool UserInfoCall::getBalanceCreditsRate()
{
    Call b(m_context);
    _ns1__getBalanceCreditsRateResponse resp;
    return b->getBalanceCreditsRate(nullptr, nullptr, resp) == SOAP_OK && resp.return_ && *resp.return_ != 0;
}

// --- notices, messages, group members and the resume exchange -------------

bool UserInfoCall::getSystemNotice(const std::string& hrId, const std::string& startDate,
                                   const std::string& endDate, SearcherQueryParam& page,
                                   QVector<ReceiveMessageRecord>& notices)
{
    bool ok = false;
    {
        SearcherQueryParam copy = page;
        ns15__PageVo pageVo;
        qk::calls::pointPageAt(pageVo, copy);
        Call b(m_context);
        _ns1__getSystemNotice req;
        _ns1__getSystemNoticeResponse resp;
        req.hrId = text(hrId);
        req.pageVo = &pageVo;
        req.startDate = text(startDate);
        req.endDate = text(endDate);
        ok = b->getSystemNotice(nullptr, nullptr, &req, resp) == SOAP_OK;
        if (ok) {
            notices.clear();
            if (const ns15__PageVo* answer = resp.return_) {
                qk::calls::copyPageBack(*answer, page);
                for (int i = 0; i < answer->__sizereceiveMessages && answer->receiveMessages; ++i) {
                    if (!answer->receiveMessages[i])
                        continue;
                    ReceiveMessageRecord notice;
                    convertReceiveMessageVoToRecord(notice, answer->receiveMessages[i]);
                    notices.append(notice);
                }
            }
        }
    }
    qk::calls::applyEmptyPageRule(page);
    return ok;
}

bool UserInfoCall::getSystemNoticeCount(const std::string& hrId, int& count)
{
    Call b(m_context);
    _ns1__getSystemNoticeCount req;
    _ns1__getSystemNoticeCountResponse resp;
    req.hrId = text(hrId);
    if (b->getSystemNoticeCount(nullptr, nullptr, &req, resp) != SOAP_OK)
        return false;
    if (resp.return_)
        count = *resp.return_;
    return true;
}

bool UserInfoCall::deleteSystemNotice(const std::string& msgId)
{
    Call b(m_context);
    _ns1__deleteSystemNotice req;
    _ns1__deleteSystemNoticeResponse resp;
    req.msgId = text(msgId);
    const int status = b->deleteSystemNotice(nullptr, nullptr, &req, resp);
    return answerFlag(status, resp.return_);
}

bool UserInfoCall::modifyReadFlag(const std::string& id)
{
    Call b(m_context);
    _ns1__modifyReadFlag req;
    _ns1__modifyReadFlagResponse resp;
    req.id = text(id);
    const int status = b->modifyReadFlag(nullptr, nullptr, &req, resp);
    return answerFlag(status, resp.return_);
}

bool UserInfoCall::getNewMessage(const std::string& hrId, FriendNewPositionMessageRecord& message)
{
    Call b(m_context);
    _ns1__getNewMessage req;
    _ns1__getNewMessageResponse resp;
    req.hrId = text(hrId);
    if (b->getNewMessage(nullptr, nullptr, &req, resp) != SOAP_OK)
        return false;
    if (resp.return_)
        convertFriendNewPositionMessageVoToRecord(message, resp.return_);
    return true;
}

bool UserInfoCall::exchangeShareResumes(const std::string& parentHrId,
                                        const ExcangeResumeParameterRecord& parameter,
                                        const QVector<CookieRecord>& cookies,
                                        QVector<ExchangeResumeRecord>& results)
{
    ExcangeResumeParameterRecord copy = parameter;
    ns4__ExcangeResumeParameterVo parameterVo;
    convertRecordToExcangeResumeParameterVo(copy, &parameterVo);
    parameterVo.parentHrId = text(parentHrId);
    qk::calls::CookieArray<ns10__CookieVo> cookieVos(cookies);

    Call b(m_context);
    _ns1__exchangeShareResumes req;
    _ns1__exchangeShareResumesResponse resp;
    req.excangeResumeParameterVo = &parameterVo;
    req.__sizecookies = cookieVos.size();
    req.cookies = cookieVos.data();
    if (b->exchangeShareResumes(nullptr, nullptr, &req, resp) != SOAP_OK)
        return false;
    for (int i = 0; i < resp.__sizereturn_ && resp.return_; ++i) {
        if (!resp.return_[i])
            continue;
        ExchangeResumeRecord r;
        convertExchangeResumeVoToRecord(r, resp.return_[i]);
        results.append(r);
    }
    return true;
}

bool UserInfoCall::findExcangeResumes(const std::string& hrId, SearcherQueryParam& page,
                                      QVector<ResumeRecord>& resumes)
{
    SearcherQueryParam copy = page;
    ns11__HrPageVo pageVo;
    qk::calls::pointPageAt(pageVo, copy);
    Call b(m_context);
    _ns1__findExcangeResumes req;
    _ns1__findExcangeResumesResponse resp;
    req.hrId = text(hrId);
    req.pageVo = &pageVo;
    if (b->findExcangeResumes(nullptr, nullptr, &req, resp) != SOAP_OK)
        return false;
    if (const ns11__HrPageVo* answer = resp.return_) {
        qk::calls::copyPageBack(*answer, page);
        for (int i = 0; i < answer->__sizeresumeVos && answer->resumeVos; ++i) {
            if (!answer->resumeVos[i])
                continue;
            ResumeRecord resume;
            convertHrResumeVoToRecord(resume, answer->resumeVos[i]);
            resumes.append(resume);
        }
    }
    return true;
}

bool UserInfoCall::replyInvitation(const std::string& accountId, const std::string& msgId,
                                   const std::string& result)
{
    Call b(m_context);
    _ns1__replyInvitation req;
    _ns1__replyInvitationResponse resp;
    req.accountId = text(accountId);
    req.msgId = text(msgId);
    req.result = text(result);
    return b->replyInvitation(nullptr, nullptr, &req, resp) == SOAP_OK && resp.return_;
}

bool UserInfoCall::isGroupMember()
{
    Call b(m_context);
    _ns1__isGroupMember req;
    _ns1__isGroupMemberResponse resp;
    const int status = b->isGroupMember(nullptr, nullptr, &req, resp);
    return answerFlag(status, resp.return_);
}

bool UserInfoCall::findGroupMember()
{
    Call b(m_context);
    _ns1__findGroupMember req;
    _ns1__findGroupMemberResponse resp;
    return b->findGroupMember(nullptr, nullptr, &req, resp) == SOAP_OK && resp.return_;
}
