#pragma once
// Calls of the user information service (endpoint setting "UserInfoService").

#include <QVector>

#include <string>

#include "calls/CallSupport.h"
#include "data/center/UserInfoCalls.h"

struct UserRecord;
struct CompanyRecord;
struct LabelRecord;
struct SoapExceptionRecord;
struct TransactionDetailRecord;
struct ReceiveMessageRecord;
struct FriendNewPositionMessageRecord;
struct ExcangeResumeParameterRecord;
struct ExchangeResumeRecord;
struct ResumeRecord;
struct CookieRecord;
struct SearcherQueryParam;

class UserInfoCall : public UserInfoCalls
{
public:
    explicit UserInfoCall(const qk::calls::CallContext& context) : m_context(context) {}

    /// Used when the service names no platform company.
    static const char* const kDefaultQkCompanyId;

    // The user, the company and the login report.
    bool getNewestTakeOfficeRecord(const std::string& hrId, std::string& companyId);
    std::string getQkCompanyId(const std::string& companyId);
    std::string findUserGroupAdminId(const std::string& hrId);
    bool getAutoImportResumeFlag(const std::string& hrId) override;
    bool findCanSearch();
    bool loginSuccCallback(const std::string& clientId, const UserRecord& user);
    bool saveUser(const UserRecord& user, SoapExceptionRecord& error);
    bool getLastOfficeCompany(const std::string& hrId, CompanyRecord& company);
    bool saveLastCompany(const std::string& hrId, CompanyRecord& company);
    bool getCompanyLabelVo(const std::string& companyId, std::vector<LabelRecord>& labels);

    // Credits, balance and payments.
    bool getUserCredits(const std::string& hrId, double& credits);
    bool purchaseCredits(const std::string& username, int credits) override;
    int getPurchaseResumeCount(const std::string& hrId) override;
    bool findTransactionDetails(const std::string& hrId, const std::string& startDate, const std::string& endDate,
                                SearcherQueryParam& page, QVector<TransactionDetailRecord>& details) override;
    bool getBalance(const std::string& username, double& balance) override;
    bool getUserBalanceCash();
    // False without a rate (or with 0).
    bool getBalanceCreditsRate(int& rate) override;
    bool checkCredits();
    bool applyPay();
    bool auditApplyPay();
    bool findPendingApplyPay();
    bool findApplyPayDetail();
    bool findApprovaledApplyPayRecord();

    // Notices, messages, group members and the resume exchange.
    bool getSystemNotice(const std::string& hrId, const std::string& startDate, const std::string& endDate,
                         SearcherQueryParam& page, QVector<ReceiveMessageRecord>& notices) override;
    bool getSystemNoticeCount(const std::string& hrId, int& count);
    bool deleteSystemNotice(const std::string& msgId) override;
    bool modifyReadFlag(const std::string& id) override;
    bool getNewMessage(const std::string& hrId, FriendNewPositionMessageRecord& message) override;
    bool exchangeShareResumes(const std::string& parentHrId, const ExcangeResumeParameterRecord& parameter,
                              const QVector<CookieRecord>& cookies, QVector<ExchangeResumeRecord>& results);
    bool findExcangeResumes(const std::string& hrId, SearcherQueryParam& page, QVector<ResumeRecord>& resumes) override;
    bool replyInvitation(const std::string& accountId, const std::string& msgId, const std::string& result);
    bool isGroupMember();
    bool findGroupMember();
    bool getGroupMemberArray();

private:
    const qk::calls::CallContext& m_context;
};
