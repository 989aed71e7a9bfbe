#pragma once
#include <QVector>

#include <string>

struct FriendNewPositionMessageRecord;
struct ReceiveMessageRecord;
struct TransactionDetailRecord;
struct ResumeRecord;
struct SearcherQueryParam;

// What the data center's account, notice and currency pages need of the
// user information service's calls (the login road's calls are in
// DataCenterCalls). The paged ones update the caller's page.
class UserInfoCalls
{
public:
    virtual ~UserInfoCalls() = default;

    // A friend's newest position; the record is filled only when the answer
    // has one.
    virtual bool getNewMessage(const std::string& hrId, FriendNewPositionMessageRecord& message) = 0;
    // System notices between two dates; the list is replaced.
    virtual bool getSystemNotice(const std::string& hrId, const std::string& startDate, const std::string& endDate,
                                 SearcherQueryParam& page, QVector<ReceiveMessageRecord>& notices) = 0;
    // The answer's boolean.
    virtual bool deleteSystemNotice(const std::string& msgId) = 0;
    virtual bool modifyReadFlag(const std::string& id) = 0;
    // Currency transactions between two dates, appended.
    virtual bool findTransactionDetails(const std::string& hrId, const std::string& startDate,
                                        const std::string& endDate, SearcherQueryParam& page,
                                        QVector<TransactionDetailRecord>& details) = 0;
    virtual bool purchaseCredits(const std::string& username, int credits) = 0;
    // The account's money (yuan), and how many points one yuan buys.
    virtual bool getBalance(const std::string& username, double& balance) = 0;
    virtual bool getBalanceCreditsRate(int& rate) = 0;
    // 0 when the call fails.
    virtual int getPurchaseResumeCount(const std::string& hrId) = 0;
    // The automatic-import switch; false when the call fails.
    virtual bool getAutoImportResumeFlag(const std::string& hrId) = 0;
    // Resumes taken from friends' shares, appended.
    virtual bool findExcangeResumes(const std::string& hrId, SearcherQueryParam& page,
                                    QVector<ResumeRecord>& resumes) = 0;
};
