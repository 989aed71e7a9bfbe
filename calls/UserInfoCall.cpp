#include "calls/UserInfoCall.h"

#include "UserInfoServiceClient.h"
#include "calls/UserRequest.h"
#include "convert/CompanyConvert.h"
#include "convert/NoticeConvert.h"
#include "convert/Records.h"
#include "convert/UserConvert.h"
#include "convert/UserInfoResumeConvert.h"
#include "data/center/CallFileStore.h"

using namespace UserInfoService;
using qk::soapText;
using qk::calls::appendRecords;

namespace {

constexpr char kEndpointKey[] = "UserInfoService";
using Proxy = UserInfoServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;
using UserRequest = qk::calls::UserRequest<ns4__UserVo, ns4__UserInfoVo>;

} // namespace

const char* const UserInfoCall::kDefaultQkCompanyId = "8A3F5C2E9B1D4F6A0C7E2B5D8F1A3C6E";

// --- the user, the company and the login report ---------------------------

bool UserInfoCall::getNewestTakeOfficeRecord(const std::string& hrId, std::string& companyId)
{
    _ns1__getNewestTakeOfficeRecord req;
    req.hrId = soapText(hrId);
    return Call(m_context).present(&Proxy::getNewestTakeOfficeRecord, req, [&](const char* id) { companyId = id; });
}

std::string UserInfoCall::getQkCompanyId(const std::string& companyId)
{
    std::string result = kDefaultQkCompanyId;
    _ns1__getQkCompanyId req;
    req.companyId = soapText(companyId);
    Call(m_context).present(&Proxy::getQkCompanyId, req, [&](const char* id) { result = id; });
    return result;
}

std::string UserInfoCall::findUserGroupAdminId(const std::string& hrId)
{
    std::string result;
    _ns1__findUserGroupAdminId req;
    req.hrId = soapText(hrId);
    Call(m_context).present(&Proxy::findUserGroupAdminId, req, [&](const char* id) { result = id; });
    return result;
}

bool UserInfoCall::getAutoImportResumeFlag(const std::string& hrId)
{
    _ns1__getAutoImportResumeFlag req;
    req.hrId = soapText(hrId);
    return Call(m_context).flag(&Proxy::getAutoImportResumeFlag, req);
}

bool UserInfoCall::findCanSearch()
{
    _ns1__findCanSearch req;
    return Call(m_context).ok(&Proxy::findCanSearch, req);
}

bool UserInfoCall::loginSuccCallback(const std::string& clientId, const UserRecord& user)
{
    UserRequest vo(user);
    _ns1__loginSuccCallback req;
    req.userVo = &vo.userVo;
    req.ClientId = soapText(clientId);
    return Call(m_context).flag(&Proxy::loginSuccCallback, req);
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
    _ns1__saveUser req;
    req.userVo = &vo.userVo;
    req.photo = path.isEmpty() ? nullptr : &photo;
    return Call(m_context).present(&Proxy::saveUser, req, [&](const ns6__SoapException* e) {
        convertSoapExceptionToRecord(error, e);
    }) && error.errorNumber == "0";
}

bool UserInfoCall::getLastOfficeCompany(const std::string& hrId, CompanyRecord& company)
{
    _ns1__getLastOfficeCompany req;
    req.hrId = soapText(hrId);
    return Call(m_context).present(&Proxy::getLastOfficeCompany, req,
                                   [&](const ns8__CompanyVo* vo) { convertCompanyVoToRecord(company, vo); });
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

    _ns1__saveLastCompany req;
    req.hrId = soapText(hrId);
    req.companyVo = &companyVo;
    return Call(m_context).present(&Proxy::saveLastCompany, req, [&](const char* id) { company.id = id; });
}

bool UserInfoCall::getCompanyLabelVo(const std::string& companyId, std::vector<LabelRecord>& labels)
{
    _ns1__getCompanyLabelVo req;
    req.companyId = soapText(companyId);
    return Call(m_context).list(&Proxy::getCompanyLabelVo, req, labels, convertLabelVoToRecord<ns4__LabelVo>);
}

// --- credits, balance and payments ----------------------------------------

bool UserInfoCall::getUserCredits(const std::string& hrId, double& credits)
{
    _ns1__getUserCredits req;
    req.hrId = soapText(hrId);
    return Call(m_context).read(&Proxy::getUserCredits, req, [&](const _ns1__getUserCreditsResponse& answer) {
        if (answer.return_)
            credits = *answer.return_;
    });
}

bool UserInfoCall::purchaseCredits(const std::string& username, int credits)
{
    _ns1__purchaseCredits req;
    req.username = soapText(username);
    req.credits = &credits;
    return Call(m_context).flag(&Proxy::purchaseCredits, req);
}

int UserInfoCall::getPurchaseResumeCount(const std::string& hrId)
{
    int count = 0;
    _ns1__getPurchaseResumeCount req;
    req.hrId = soapText(hrId);
    Call(m_context).present(&Proxy::getPurchaseResumeCount, req, [&](const int* n) { count = *n; });
    return count;
}

bool UserInfoCall::findTransactionDetails(const std::string& hrId, const std::string& startDate,
                                          const std::string& endDate, SearcherQueryParam& page,
                                          QVector<TransactionDetailRecord>& details)
{
    qk::calls::PageRequest<ns11__HrPageVo> pageVo(page);
    const std::string transationType;
    _ns1__findTransactionDetails req;
    req.pageVo = &pageVo.vo;
    req.startDate = soapText(startDate);
    req.endDate = soapText(endDate);
    req.transationType = soapText(transationType);
    req.hrId = soapText(hrId);
    const auto onPage = [&](const ns11__HrPageVo* answer) {
        qk::calls::copyPageBack(*answer, page);
        appendRecords(details, answer->__sizetransactionDetailVos, answer->transactionDetailVos,
                      convertTransactionDetailVoToRecord<ns4__TransactionDetailVo>);
    };
    const bool ok = Call(m_context).present(&Proxy::findTransactionDetails, req, onPage);
    qk::calls::applyEmptyPageRule(page);
    return ok;
}

bool UserInfoCall::getBalance(const std::string& username, double& balance)
{
    _ns1__getBalance req;
    req.username = soapText(username);
    return Call(m_context).read(&Proxy::getBalance, req, [&](const _ns1__getBalanceResponse& answer) {
        balance = answer.return_ ? *answer.return_ : 0.0;
    });
}

// Operations the client keeps but never calls: every request field absent,
// the answer ignored.
#define QK_UNUSED_CALL(op)                                                                                             \
    bool UserInfoCall::op()                                                                                            \
    {                                                                                                                  \
        _ns1__##op req;                                                                                                \
        return Call(m_context).ok(&Proxy::op, req);                                                                    \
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

bool UserInfoCall::getBalanceCreditsRate(int& rate)
{
    Call b(m_context);
    _ns1__getBalanceCreditsRateResponse resp;
    if (!b.run(&Proxy::getBalanceCreditsRate, resp) || !resp.return_ || *resp.return_ == 0)
        return false;
    rate = *resp.return_;
    return true;
}

// --- notices, messages, group members and the resume exchange -------------

bool UserInfoCall::getSystemNotice(const std::string& hrId, const std::string& startDate, const std::string& endDate,
                                   SearcherQueryParam& page, QVector<ReceiveMessageRecord>& notices)
{
    qk::calls::PageRequest<ns15__PageVo> pageVo(page);
    _ns1__getSystemNotice req;
    req.hrId = soapText(hrId);
    req.pageVo = &pageVo.vo;
    req.startDate = soapText(startDate);
    req.endDate = soapText(endDate);
    const auto onAnswer = [&](const _ns1__getSystemNoticeResponse& r) {
        // This list is replaced, not appended to.
        notices.clear();
        if (const ns15__PageVo* answer = r.return_) {
            qk::calls::copyPageBack(*answer, page);
            appendRecords(notices, answer->__sizereceiveMessages, answer->receiveMessages,
                          convertReceiveMessageVoToRecord<ns4__ReceiveMessageVo>);
        }
    };
    const bool ok = Call(m_context).read(&Proxy::getSystemNotice, req, onAnswer);
    qk::calls::applyEmptyPageRule(page);
    return ok;
}

bool UserInfoCall::getSystemNoticeCount(const std::string& hrId, int& count)
{
    _ns1__getSystemNoticeCount req;
    req.hrId = soapText(hrId);
    return Call(m_context).read(&Proxy::getSystemNoticeCount, req,
                                [&](const _ns1__getSystemNoticeCountResponse& answer) {
                                    if (answer.return_)
                                        count = *answer.return_;
                                });
}

bool UserInfoCall::deleteSystemNotice(const std::string& msgId)
{
    _ns1__deleteSystemNotice req;
    req.msgId = soapText(msgId);
    return Call(m_context).flag(&Proxy::deleteSystemNotice, req);
}

bool UserInfoCall::modifyReadFlag(const std::string& id)
{
    _ns1__modifyReadFlag req;
    req.id = soapText(id);
    return Call(m_context).flag(&Proxy::modifyReadFlag, req);
}

bool UserInfoCall::getNewMessage(const std::string& hrId, FriendNewPositionMessageRecord& message)
{
    _ns1__getNewMessage req;
    req.hrId = soapText(hrId);
    return Call(m_context).read(&Proxy::getNewMessage, req, [&](const _ns1__getNewMessageResponse& answer) {
        if (answer.return_)
            convertFriendNewPositionMessageVoToRecord(message, answer.return_);
    });
}

bool UserInfoCall::exchangeShareResumes(const std::string& parentHrId, const ExcangeResumeParameterRecord& parameter,
                                        const QVector<CookieRecord>& cookies, QVector<ExchangeResumeRecord>& results)
{
    ExcangeResumeParameterRecord copy = parameter;
    ns4__ExcangeResumeParameterVo parameterVo;
    convertRecordToExcangeResumeParameterVo(copy, &parameterVo);
    parameterVo.parentHrId = soapText(parentHrId);
    qk::calls::CookieArray<ns10__CookieVo> cookieVos(cookies);

    _ns1__exchangeShareResumes req;
    req.excangeResumeParameterVo = &parameterVo;
    req.__sizecookies = cookieVos.size();
    req.cookies = cookieVos.data();
    return Call(m_context).list(&Proxy::exchangeShareResumes, req, results,
                                convertExchangeResumeVoToRecord<ns4__ExchangeResumeVo>);
}

bool UserInfoCall::findExcangeResumes(const std::string& hrId, SearcherQueryParam& page, QVector<ResumeRecord>& resumes)
{
    qk::calls::PageRequest<ns11__HrPageVo> pageVo(page);
    _ns1__findExcangeResumes req;
    req.hrId = soapText(hrId);
    req.pageVo = &pageVo.vo;
    // Unlike the notices: the list is appended to, and an empty page keeps
    // the numbers the answer gave.
    const auto onAnswer = [&](const _ns1__findExcangeResumesResponse& r) {
        if (const ns11__HrPageVo* answer = r.return_) {
            qk::calls::copyPageBack(*answer, page);
            appendRecords(resumes, answer->__sizeresumeVos, answer->resumeVos, convertHrResumeVoToRecord);
        }
    };
    return Call(m_context).read(&Proxy::findExcangeResumes, req, onAnswer);
}

bool UserInfoCall::replyInvitation(const std::string& accountId, const std::string& msgId, const std::string& result)
{
    _ns1__replyInvitation req;
    req.accountId = soapText(accountId);
    req.msgId = soapText(msgId);
    req.result = soapText(result);
    return Call(m_context).present(&Proxy::replyInvitation, req);
}

bool UserInfoCall::isGroupMember()
{
    _ns1__isGroupMember req;
    return Call(m_context).flag(&Proxy::isGroupMember, req);
}

bool UserInfoCall::findGroupMember()
{
    _ns1__findGroupMember req;
    return Call(m_context).present(&Proxy::findGroupMember, req);
}
